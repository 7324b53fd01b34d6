#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

// JSON has no number for these, so a non-finite float is stored as text.
constexpr const char* kNaNText = "NaN";
constexpr const char* kInfinityText = "Infinity";
constexpr const char* kMinusInfinityText = "-Infinity";

struct PrefsState {
    std::map<std::string, Value> values;
    std::optional<fs::path> file;  // empty: memory only
    bool dirty = false;
    int saveCount = 0;
    bool crashBeforeRename = false;
    // Set when a corrupt file could not be moved aside: saving would
    // overwrite the only copy of it.
    bool saveBlocked = false;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

const char* TypeName(const Value& value) {
    switch (value.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "string";
    }
}

std::string ErrnoText(int err) { return std::generic_category().message(err); }

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        size_t length = 0;
        uint32_t codePoint = 0;
        uint32_t minimum = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            codePoint = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            codePoint = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            codePoint = c & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (n - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (s[i + k] & 0x3F);
        }
        if (codePoint < minimum || codePoint > 0x10FFFF) return false;
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return false;
        i += length;
    }
    return true;
}

bool CheckKey(const std::string& key) {
    if (IsValidUtf8(key)) return true;
    Log::Error("Preferences: a key is not valid UTF-8; the value was not stored");
    return false;
}

template <typename T>
std::optional<T> Read(const std::string& key) {
    const auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return std::nullopt;
}

void Store(const std::string& key, Value value) {
    auto& state = State();
    state.values[key] = std::move(value);
    state.dirty = true;
}

std::string FloatText(float value) {
    if (std::isnan(value)) return kNaNText;
    if (std::isinf(value)) return value > 0 ? kInfinityText : kMinusInfinityText;
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// --- reading the file

struct ReadResult {
    bool missing = false;
    std::string text;
    std::string error;  // non-empty: unreadable
};

ReadResult ReadWholeFile(const fs::path& file) {
    ReadResult result;
    std::error_code ec;
    fs::file_status status = fs::symlink_status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        result.missing = true;
        return result;
    }
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            result.missing = true;  // e.g. a symlink pointing nowhere
        } else {
            result.error = ErrnoText(errno);
        }
        return result;
    }
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = ErrnoText(errno);
            break;
        }
        if (got == 0) break;
        result.text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return result;
}

std::string ShortJsonError(const std::exception& e) {
    // Drop the library's "[json.exception.kind.NNN] " prefix.
    std::string text = e.what();
    if (!text.empty() && text.front() == '[') {
        auto end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

// Parses the whole file or nothing: any bad entry fails the load.
std::optional<std::string> Parse(const std::string& text, std::map<std::string, Value>& out) {
    // The parser keeps only the last of repeated keys; spot them so that no
    // entry is dropped without notice.
    std::vector<std::set<std::string>> openObjects;
    std::string duplicate;
    bool hasDuplicate = false;
    auto watchKeys = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            openObjects.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            if (!openObjects.empty()) openObjects.pop_back();
        } else if (event == Json::parse_event_t::key && !openObjects.empty()) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!openObjects.back().insert(key).second && !hasDuplicate) {
                hasDuplicate = true;
                duplicate = key;
            }
        }
        return true;
    };

    Json root;
    try {
        root = Json::parse(text, watchKeys);
    } catch (const Json::exception& e) {
        return ShortJsonError(e);
    }
    if (hasDuplicate) return "key \"" + duplicate + "\" appears more than once";
    if (!root.is_object()) return "the top level is not an object";

    std::map<std::string, Value> values;
    for (const auto& [key, entry] : root.items()) {
        const std::string where = "entry \"" + key + "\"";
        if (!entry.is_object()) return where + " is not an object";
        if (entry.size() != 2 || !entry.contains("type") || !entry.contains("value")) {
            return where + " must have exactly \"type\" and \"value\"";
        }
        const Json& type = entry["type"];
        const Json& value = entry["value"];
        if (!type.is_string()) return where + " has a type that is not text";
        const auto& typeName = type.get_ref<const std::string&>();
        if (typeName == "int") {
            if (!value.is_number_integer()) return where + " has an int value that is not an integer";
            bool fits = value.is_number_unsigned()
                            ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                            : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                  value.get<int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) return where + " has an int value out of range";
            values[key] = static_cast<int>(value.get<int64_t>());
        } else if (typeName == "float") {
            if (value.is_string()) {
                const auto& word = value.get_ref<const std::string&>();
                if (word == kNaNText) {
                    values[key] = std::numeric_limits<float>::quiet_NaN();
                } else if (word == kInfinityText) {
                    values[key] = std::numeric_limits<float>::infinity();
                } else if (word == kMinusInfinityText) {
                    values[key] = -std::numeric_limits<float>::infinity();
                } else {
                    return where + " has a float value that is not a number";
                }
            } else if (value.is_number()) {
                double d = value.get<double>();
                if (!(std::fabs(d) <= std::numeric_limits<float>::max())) {
                    return where + " has a float value out of range";
                }
                values[key] = static_cast<float>(d);
            } else {
                return where + " has a float value that is not a number";
            }
        } else if (typeName == "string") {
            if (!value.is_string()) return where + " has a string value that is not text";
            values[key] = value.get<std::string>();
        } else {
            return where + " has an unknown type \"" + typeName + "\"";
        }
    }
    out = std::move(values);
    return std::nullopt;
}

// Keeps a corrupt file whole under the first free "<file>.corrupt-<N>".
void MoveAside(const fs::path& file, const std::string& reason) {
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
        std::error_code ec;
        if (fs::symlink_status(aside, ec).type() == fs::file_type::not_found) break;
    }
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        State().saveBlocked = true;
        Log::Error("Preferences: " + file.string() + " is corrupt (" + reason + "); could not move it to " +
                   aside.string() + " (" + ErrnoText(errno) + "); starting from defaults and not saving over it");
        return;
    }
    Log::Error("Preferences: " + file.string() + " is corrupt (" + reason + "); moved to " + aside.string() +
               "; starting from defaults");
}

void Load(const fs::path& file) {
    ReadResult read = ReadWholeFile(file);
    if (read.missing) return;
    if (!read.error.empty()) {
        MoveAside(file, "unreadable: " + read.error);
        return;
    }
    if (auto error = Parse(read.text, State().values)) MoveAside(file, *error);
}

// --- writing the file

Json ToJson(const std::map<std::string, Value>& values) {
    Json root = Json::object();
    for (const auto& [key, value] : values) {
        Json entry = Json::object();
        entry["type"] = TypeName(value);
        if (const int* i = std::get_if<int>(&value)) {
            entry["value"] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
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

// Returns an error text, or nothing on success.
std::optional<std::string> WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return ErrnoText(errno);
        }
        done += static_cast<size_t>(wrote);
    }
    return std::nullopt;
}

void SyncDirectory(const fs::path& directory) {
    // Makes the rename itself durable; not every file system allows it.
    int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

enum class SaveOutcome { Saved, Stopped, Failed };

SaveOutcome SaveToFile(const fs::path& file, const std::string& text) {
    auto fail = [&](const std::string& reason) {
        Log::Error("Preferences: could not save " + file.string() + ": " + reason);
        return SaveOutcome::Failed;
    };
    const fs::path directory = file.parent_path();
    if (!directory.empty()) {
        std::error_code ec;
        fs::create_directories(directory, ec);
        if (ec) return fail(ec.message());
    }

    const fs::path temp = WithSuffix(file, ".tmp");
    std::error_code ignored;
    fs::remove(temp, ignored);  // a leftover from a crash, or a symlink planted there
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(ErrnoText(errno));
    std::optional<std::string> error = WriteAll(fd, text);
    if (!error && ::fsync(fd) != 0) error = ErrnoText(errno);
    if (::close(fd) != 0 && !error) error = ErrnoText(errno);
    if (error) {
        ::unlink(temp.c_str());
        return fail(*error);
    }
    if (State().crashBeforeRename) return SaveOutcome::Stopped;
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string reason = ErrnoText(errno);
        ::unlink(temp.c_str());
        return fail(reason);
    }
    SyncDirectory(directory);
    return SaveOutcome::Saved;
}

void Reset(std::optional<fs::path> file) {
    auto& state = State();
    state.values.clear();
    state.file = std::move(file);
    state.dirty = false;
    state.saveCount = 0;
    state.saveBlocked = false;
}

}  // namespace

// --- values

int Preferences::GetInt(const std::string& key, int def) { return Read<int>(key).value_or(def); }

void Preferences::SetInt(const std::string& key, int value) {
    if (CheckKey(key)) Store(key, value);
}

float Preferences::GetFloat(const std::string& key, float def) { return Read<float>(key).value_or(def); }

void Preferences::SetFloat(const std::string& key, float value) {
    if (CheckKey(key)) Store(key, value);
}

std::string Preferences::GetString(const std::string& key, const std::string& def) {
    return Read<std::string>(key).value_or(def);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    if (!CheckKey(key)) return;
    if (!IsValidUtf8(value)) {
        Log::Error("Preferences: the value for " + key + " is not valid UTF-8; it was not stored");
        return;
    }
    Store(key, value);
}

bool Preferences::HasKey(const std::string& key) { return State().values.count(key) > 0; }

void Preferences::DeleteKey(const std::string& key) {
    if (State().values.erase(key) > 0) State().dirty = true;
}

void Preferences::DeleteAll() {
    auto& state = State();
    if (state.values.empty()) return;
    state.values.clear();
    state.dirty = true;
}

// --- storage

void Preferences::UseFile(const std::filesystem::path& file) {
    Reset(file);
    Load(file);
}

void Preferences::UseMemory() { Reset(std::nullopt); }

std::filesystem::path Preferences::DefaultPath() {
    auto env = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (std::string prefs = env("GARDEN_PREFS"); !prefs.empty()) return prefs;
    // Relative data homes are invalid and are ignored, as other programs do.
    if (fs::path data = env("XDG_DATA_HOME"); data.is_absolute()) return data / "garden" / "prefs.json";
    if (std::string home = env("HOME"); !home.empty()) {
        return fs::path(home) / ".local" / "share" / "garden" / "prefs.json";
    }
    return fs::path("garden") / "prefs.json";
}

// --- saving

void Preferences::Save() {
    auto& state = State();
    if (!state.file) {
        state.dirty = false;
        ++state.saveCount;
        return;
    }
    if (state.saveBlocked) {
        Log::Error("Preferences: could not save " + state.file->string() +
                   ": the corrupt file there could not be moved aside");
        return;
    }
    std::string text;
    try {
        text = ToJson(state.values).dump(2) + "\n";
    } catch (const Json::exception& e) {
        Log::Error("Preferences: could not save " + state.file->string() + ": " + ShortJsonError(e));
        return;
    }
    if (SaveToFile(*state.file, text) == SaveOutcome::Saved) {
        state.dirty = false;
        ++state.saveCount;
    }
}

void Preferences::Flush() {
    if (State().dirty) Save();
}

bool Preferences::Dirty() { return State().dirty; }

int Preferences::SaveCount() { return State().saveCount; }

// --- inspection

std::vector<std::string> Preferences::Keys() {
    std::vector<std::string> keys;
    for (const auto& entry : State().values) keys.push_back(entry.first);
    return keys;
}

std::string Preferences::Describe() {
    std::string text;
    for (const auto& [key, value] : State().values) {
        text += key;
        text += '=';
        if (const int* i = std::get_if<int>(&value)) {
            text += std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            text += FloatText(*f);
        } else {
            text += std::get<std::string>(value);
        }
        text += " (";
        text += TypeName(value);
        text += ")\n";
    }
    return text;
}

// --- testing

void Preferences::SetCrashBeforeRenameForTesting(bool on) { State().crashBeforeRename = on; }

}  // namespace engine
