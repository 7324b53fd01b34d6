#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsText.h"
#include "engine/prefs/StoreFile.h"
#include "engine/prefs/StoreFormat.h"

#include <cstdlib>
#include <optional>
#include <type_traits>
#include <unordered_set>
#include <utility>

// The store itself: values in memory, the saves asked of it, and the file (if
// any) they go to. The pieces below it: PrefsText (what may be stored, text in
// the log), StoreFormat and StoreReader (the file's text), StoreFile (the lock,
// reading, moving aside and writing).

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs::Escaped;
using prefs::Value;

struct PrefsState {
    prefs::Values values;
    std::optional<prefs::StoreFile> file;  // empty: memory only
    bool dirty = false;
    int saveCount = 0;
    bool crashBeforeRename = false;
    int heldScopes = 0;        // SaveScopes alive
    bool heldSave = false;     // a Save was asked for while they held saves back
    int killAfterSaves = 0;    // the testing kill: completed saves still to come, 0 = unarmed
    bool killed = false;       // the testing kill has come: nothing more is written
    std::unordered_set<std::string> mismatchWarned;  // keys already warned about
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

template <typename T>
constexpr const char* TypeNameOf() {
    if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else return "string";
}

template <typename T>
std::optional<T> Read(const std::string& key) {
    auto& state = State();
    auto it = state.values.find(key);
    if (it == state.values.end()) return std::nullopt;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    // Said once per key, or a read every frame would flood the log.
    if (state.mismatchWarned.insert(key).second) {
        Log::Warning("Preferences: \"" + Escaped(key) + "\" holds a value of type " + prefs::TypeName(it->second) +
                     ", read as type " + TypeNameOf<T>() + "; the default is used until a write replaces it");
    }
    return std::nullopt;
}

void Store(const std::string& key, Value value) {
    auto& state = State();
    state.values[key] = std::move(value);
    state.dirty = true;
}

// Lets go of the store in use (and of its file's lock).
void Reset() {
    auto& state = State();
    state.file.reset();
    state.values.clear();
    state.dirty = false;
    state.saveCount = 0;
    state.mismatchWarned.clear();
    state.heldSave = false;  // the scopes still open hold saves of the new store
    state.killAfterSaves = 0;
    state.killed = false;
}

// The end of one save that reached its target: the testing kill counts it.
void Saved(PrefsState& state) {
    state.dirty = false;
    ++state.saveCount;
    if (state.killAfterSaves > 0 && --state.killAfterSaves == 0) state.killed = true;
}

}  // namespace

// --- values

int Preferences::GetInt(const std::string& key, int def) { return Read<int>(key).value_or(def); }

bool Preferences::SetInt(const std::string& key, int value) {
    if (!prefs::StorableKey(key)) return false;
    Store(key, value);
    return true;
}

float Preferences::GetFloat(const std::string& key, float def) { return Read<float>(key).value_or(def); }

bool Preferences::SetFloat(const std::string& key, float value) {
    if (!prefs::StorableKey(key)) return false;
    Store(key, value);
    return true;
}

std::string Preferences::GetString(const std::string& key, const std::string& def) {
    return Read<std::string>(key).value_or(def);
}

bool Preferences::SetString(const std::string& key, const std::string& value) {
    if (!prefs::StorableKey(key) || !prefs::StorableText(key, value)) return false;
    Store(key, value);
    return true;
}

bool Preferences::HasKey(const std::string& key) { return State().values.count(key) > 0; }

std::optional<Preferences::Type> Preferences::StoredType(const std::string& key) {
    const auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return static_cast<Type>(it->second.index());
}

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
    Reset();
    auto& state = State();
    state.values = state.file.emplace(file).Open();
}

void Preferences::UseMemory() { Reset(); }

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
    if (state.killed) return;
    if (state.heldScopes > 0) {
        state.heldSave = true;
        return;
    }
    if (!state.file) {
        Saved(state);
        return;
    }
    if (state.file->Save(state.values, state.crashBeforeRename)) Saved(state);
}

void Preferences::Flush() {
    if (State().dirty) Save();
}

bool Preferences::Dirty() { return State().dirty; }

int Preferences::SaveCount() { return State().saveCount; }

Preferences::SaveScope::SaveScope() { ++State().heldScopes; }

Preferences::SaveScope::~SaveScope() {
    auto& state = State();
    if (--state.heldScopes > 0 || !state.heldSave) return;
    state.heldSave = false;
    Save();
}

bool Preferences::SavesHeld() { return State().heldScopes > 0; }

// --- inspection

std::vector<std::string> Preferences::Keys() {
    std::vector<std::string> keys;
    for (const auto& entry : State().values) keys.push_back(entry.first);
    return keys;
}

std::string Preferences::Describe() {
    // Text as JSON strings (quoted, escaped), so a line break in a key or a value never
    // splits its line. Both are valid UTF-8, so the dump cannot throw.
    std::string text;
    for (const auto& [key, value] : State().values) {
        const std::string shownKey = prefs::JsonString(key);
        text.append(shownKey, 1, shownKey.size() - 2);  // the key unquoted, as before
        text += '=';
        if (const int* i = std::get_if<int>(&value)) {
            text += std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            text += prefs::FloatText(*f);
        } else {
            text += prefs::JsonString(std::get<std::string>(value));
        }
        text += " (";
        text += prefs::TypeName(value);
        text += ")\n";
    }
    return text;
}

// --- testing

void Preferences::SetCrashBeforeRenameForTesting(bool on) { State().crashBeforeRename = on; }

void Preferences::SetKillAfterSavesForTesting(int saves) {
    auto& state = State();
    state.killAfterSaves = saves > 0 ? saves : 0;
    state.killed = false;
}

bool Preferences::KilledForTesting() { return State().killed; }

}  // namespace engine
