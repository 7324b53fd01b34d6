/*
 * Turns the typed values into the file's JSON text, one object per key holding a type name and a
 * value, and gives single values and JSON errors as text for dumps and logs.
 */
#include "engine/prefs/StoreFormat.h"

#include <charconv>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine::prefs {
namespace {

using Json = nlohmann::json;

Json ToJson(const Values& values) {
    Json root = Json::object();
    for (const auto& [key, value] : values) {
        Json entry = Json::object();
        entry["type"] = TypeName(value);
        if (const int* i = std::get_if<int>(&value)) {
            entry["value"] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            // JSON has no NaN or infinity and the library would write null, so these go as text
            // under type "float".
            if (std::isfinite(*f)) {
                entry["value"] = static_cast<double>(*f);
            } else {
                entry["value"] = FloatText(*f);
            }
        } else {
            entry["value"] = std::get<std::string>(value);
        }
        root[key] = std::move(entry);
    }
    return root;
}

}  // namespace

const char* TypeName(const Value& value) {
    // Positions in the Value variant; StoredType casts the same index to Preferences::Type, so the
    // orders must agree.
    switch (value.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "string";
    }
}

std::string FloatText(float value) {
    if (std::isnan(value)) return kNaNText;
    if (std::isinf(value)) return value > 0 ? kInfinityText : kMinusInfinityText;
    char buffer[64];
    // Shortest text that reads back as the same float (0.1f gives 0.1); no terminator is written,
    // hence result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FileText(const Values& values) {
    const Json root = ToJson(values);
    std::string text = root.dump(2) + "\n";
    if (text.size() <= kMostFileBytes) return text;
    // May still pass the limit; StoreFile checks the size again.
    return root.dump() + "\n";
}

std::string JsonString(const std::string& text) { return Json(text).dump(); }

std::string ShortJsonError(const std::exception& e) {
    std::string text = e.what();
    if (!text.empty() && text.front() == '[') {
        auto end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

}  // namespace engine::prefs
