#pragma once
// Preferences: the process-wide store of small player values (coins, settings,
// flags) that survives between runs. Main thread only.
//
// Each key holds one typed value: int, float or string. Writes change the
// in-memory store at once; Save (or Flush on quit) writes the whole store to
// one JSON file. Until UseFile is called the store lives in memory only, so
// tests and headless runs never touch the player's real file by accident.
//
// While a file is in use the store holds an advisory lock on "<file>.lock";
// a second game on the same file reads it but never saves there.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Preferences {
public:
    enum class Type { Int, Float, String };

    // --- values
    // Reading a missing key, or a key that holds another type, gives `def`;
    // the first read of a key as another type logs a warning naming both.
    // A write returns false, logging why, when it refuses a key or value that
    // is not valid UTF-8; the store is then unchanged.
    static int GetInt(const std::string& key, int def = 0);
    static bool SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static bool SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static bool SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    // The type of the stored value; nullopt when the key is missing.
    static std::optional<Type> StoredType(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // --- storage
    // Loads `file` as the store (a missing file is an empty store). A corrupt
    // or unreadable file is moved aside to "<file>.corrupt-<N>" with an error
    // in the log, and the store starts empty; when no such name can be had
    // (one too long for the folder, say) an error says so and the store starts
    // empty and never saves over the file. Something that is not a regular
    // file (a folder, a pipe, a device), a file over 16 MiB, or one whose
    // values would take more than that when saved is neither loaded nor
    // moved: an error says so, and the store starts empty and never saves
    // over it. Takes the lock first; without it (another game holds it) an
    // error says so and the store never saves. With it, temporary files that
    // an interrupted save left beside the file are removed. Unsaved writes to
    // the previous store are dropped: Flush first to keep them.
    static void UseFile(const std::filesystem::path& file);
    // No file at all: Save only counts. This is the state at process start.
    static void UseMemory();
    // $GARDEN_PREFS, else $XDG_DATA_HOME/garden/prefs.json, else
    // $HOME/.local/share/garden/prefs.json.
    static std::filesystem::path DefaultPath();

    // --- saving
    // The file is indented JSON, compact when only that fits in 16 MiB.
    // Writes a temporary file beside the file under a name of its own
    // ("<file>.tmp-<process>-<n>"), syncs it and renames it over the file, so a
    // crash leaves either the old file or the new one. A failure is logged and
    // keeps both the in-memory values and the old file.
    static void Save();
    // Saves only when there are unsaved writes (called on quit).
    static void Flush();
    static bool Dirty();
    // Saves completed since the last UseFile or UseMemory.
    static int SaveCount();

    // Holds saves back for one action whose changes must reach the file together
    // (coins spent and what they bought, a reward paid and its claim): while any
    // scope lives, Save and Flush only note that a save is due, and the end of the
    // outermost scope saves once when one was asked for. Scopes nest; a kill at
    // any instant then finds both halves in the file or neither.
    class SaveScope {
    public:
        SaveScope();
        ~SaveScope();
        SaveScope(const SaveScope&) = delete;
        SaveScope& operator=(const SaveScope&) = delete;
    };
    // A scope is open: saves are held back.
    static bool SavesHeld();

    // --- inspection
    static std::vector<std::string> Keys();  // sorted
    // One "KEY=VALUE (type)" line per key, sorted by key. Text values are JSON
    // strings ("Rosa", "a\nb"), and a key's line breaks and quotes are escaped
    // the same way, so every key keeps to its one line.
    static std::string Describe();

    // --- testing
    // Save writes the temporary file and stops there, as if the process died
    // before the rename.
    static void SetCrashBeforeRenameForTesting(bool on);
    // After `saves` more completed saves (1 or more) the store acts as a process
    // killed right then: no later save or flush writes anything until the next
    // UseFile or UseMemory. 0 disarms it.
    static void SetKillAfterSavesForTesting(int saves);
    // The kill armed above has come.
    static bool KilledForTesting();
};

}  // namespace engine
