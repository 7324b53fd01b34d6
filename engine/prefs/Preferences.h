#pragma once
// Preferences: the process-wide store of small player values (coins, settings,
// flags) that survives between runs. Main thread only.
//
// Each key holds one typed value: int, float or string. Writes change the
// in-memory store at once; Save (or Flush on quit) writes the whole store to
// one JSON file. Until UseFile is called the store lives in memory only, so
// tests and headless runs never touch the player's real file by accident.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Preferences {
public:
    // --- values
    // Reading a missing key, or a key that holds another type, gives `def`.
    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // --- storage
    // Loads `file` as the store (a missing file is an empty store). A corrupt
    // or unreadable file is moved aside to "<file>.corrupt-<N>" with an error
    // in the log, and the store starts empty. Unsaved writes to the previous
    // store are dropped: Flush first to keep them.
    static void UseFile(const std::filesystem::path& file);
    // No file at all: Save only counts. This is the state at process start.
    static void UseMemory();
    // $GARDEN_PREFS, else $XDG_DATA_HOME/garden/prefs.json, else
    // $HOME/.local/share/garden/prefs.json.
    static std::filesystem::path DefaultPath();

    // --- saving
    // Writes "<file>.tmp", syncs it and renames it over the file, so a crash
    // leaves either the old file or the new one. A failure is logged and
    // keeps both the in-memory values and the old file.
    static void Save();
    // Saves only when there are unsaved writes (called on quit).
    static void Flush();
    static bool Dirty();
    // Saves completed since the last UseFile or UseMemory.
    static int SaveCount();

    // --- inspection
    static std::vector<std::string> Keys();  // sorted
    // One "KEY=VALUE (type)" line per key, sorted by key.
    static std::string Describe();

    // --- testing
    // Save writes the temporary file and stops there, as if the process died
    // before the rename.
    static void SetCrashBeforeRenameForTesting(bool on);
};

}  // namespace engine
