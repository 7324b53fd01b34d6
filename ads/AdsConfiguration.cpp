#include "ads/AdsConfiguration.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/SmallFile.h"

namespace {

using nlohmann::json;

// The file holds a key and a dozen identifiers: anything this large is not one.
constexpr std::size_t kMostFileBytes = 1024 * 1024;

// Thrown while reading; Load turns it into the reason.
struct Bad {
    std::string reason;
};

bool AllOf(const std::string& text, int (*test)(int)) {
    return std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

const json& Member(const json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) throw Bad{fmt::format("{} has no \"{}\"", where, key)};
    return object.at(key);
}

std::string Text(const json& object, const char* key, const std::string& where) {
    const json& value = Member(object, key, where);
    if (!value.is_string() || value.get<std::string>().empty())
        throw Bad{fmt::format("{}.{} must be a non-empty text", where, key)};
    return value.get<std::string>();
}

std::string SdkKey(const json& mediation) {
    std::string key = Text(mediation, "sdkKey", "mediation");
    if (key.size() != 86 || !AllOf(key, std::isalnum)) throw Bad{"mediation.sdkKey must be 86 letters and digits"};
    return key;
}

std::string MediationUnit(const json& units, const char* slot) {
    std::string id = Text(units, slot, "mediation.adUnits");
    if (id.size() != 16 || !AllOf(id, std::isxdigit))
        throw Bad{fmt::format("mediation.adUnits.{} must be 16 hexadecimal digits", slot)};
    return id;
}

std::string SecondId(const json& object, const char* key, const std::string& where) {
    std::string id = Text(object, key, where);
    if (!AllOf(id, std::isgraph)) throw Bad{fmt::format("{}.{} must not hold spaces", where, key)};
    return id;
}

std::filesystem::path& FolderSlot() {
    static std::filesystem::path folder = "config";
    return folder;
}

}  // namespace

std::variant<AdsConfiguration, std::string> AdsConfiguration::Load(const std::filesystem::path& file) {
    const engine::SmallFile read = engine::SmallFile::Read(file, kMostFileBytes);
    if (!read.ok()) return fmt::format("cannot read {}: it {}", file.string(), read.reason);
    try {
        json root = json::parse(read.text, nullptr, false);
        if (root.is_discarded()) return fmt::format("{} is not valid JSON", file.string());
        AdsConfiguration c;
        const json& mediation = Member(root, "mediation", "the file");
        c.sdkKey = SdkKey(mediation);
        const json& units = Member(mediation, "adUnits", "mediation");
        c.banner = MediationUnit(units, "banner");
        c.banner2 = MediationUnit(units, "banner2");
        c.mrec = MediationUnit(units, "mrec");
        c.interstitial = MediationUnit(units, "interstitial");
        c.rewarded = MediationUnit(units, "rewarded");
        c.appOpen = MediationUnit(units, "appopen");
        const json& second = Member(root, "second", "the file");
        c.secondAppId = SecondId(second, "appId", "second");
        const json& secondUnits = Member(second, "adUnits", "second");
        c.secondBanner = SecondId(secondUnits, "banner", "second.adUnits");
        c.secondInterstitial = SecondId(secondUnits, "interstitial", "second.adUnits");
        c.secondAppOpen = SecondId(secondUnits, "appopen", "second.adUnits");
        return c;
    } catch (const Bad& bad) {
        return fmt::format("{}: {}", file.string(), bad.reason);
    } catch (const std::exception& e) {
        // Whatever the file holds, the reason goes back to the caller: a builder never stops half-way.
        return fmt::format("{} cannot be used ({})", file.string(), e.what());
    }
}

void AdsConfiguration::UseFolder(const std::filesystem::path& folder) { FolderSlot() = folder; }

const std::filesystem::path& AdsConfiguration::Folder() { return FolderSlot(); }
