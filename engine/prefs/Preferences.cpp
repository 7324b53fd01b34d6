#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/SmallFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <unordered_set>
#include <string_view>
#include <system_error>
#include <type_traits>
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

// A file larger than this is refused rather than read: a preferences file
// holds small values, and 100,000 ordinary entries take about 7 MB.
constexpr size_t kMostFileBytes = 16 * 1024 * 1024;

struct PrefsState {
    std::map<std::string, Value> values;
    std::optional<fs::path> file;  // empty: memory only
    bool dirty = false;
    int saveCount = 0;
    bool crashBeforeRename = false;
    int heldScopes = 0;        // SaveScopes alive
    bool heldSave = false;     // a Save was asked for while they held saves back
    int killAfterSaves = 0;    // the testing kill: completed saves still to come, 0 = unarmed
    bool killed = false;       // the testing kill has come: nothing more is written
    // Non-empty when saving would destroy something (a corrupt file that could
    // not be moved aside, a path that is not a regular file): said on every save.
    std::string saveBlocked;
    // The advisory lock on "<file>.lock", held while this store is in use.
    int lockFd = -1;
    // Another instance holds the lock: this one reads the file and never writes there.
    bool lockedOut = false;
    int tempCounter = 0;                       // makes each save's temporary name unique
    std::unordered_set<std::string> mismatchWarned;  // keys already warned about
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

// Text from a file or the command line as it may go into the log: valid UTF-8
// stays readable, control characters, stray bytes and backslashes are escaped.
std::string Escaped(std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = s[i];
        size_t length = Utf8SequenceLength(s + i, text.size() - i);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (length == 0 || c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            length = 1;
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string Shown(const fs::path& file) { return Escaped(file.native()); }

bool CheckKey(const std::string& key) {
    if (IsValidUtf8(key)) return true;
    Log::Error("Preferences: a key is not valid UTF-8; the value was not stored");
    return false;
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
        Log::Warning("Preferences: \"" + Escaped(key) + "\" holds a value of type " + TypeName(it->second) +
                     ", read as type " + TypeNameOf<T>() + "; the default is used until a write replaces it");
    }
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

// --- the lock and stale temporary files

// Takes the advisory lock of the store at `file`. Without it another instance
// is running on the file: this one reads it and never writes there.
void TakeLock(const fs::path& file) {
    auto& state = State();
    const fs::path directory = file.parent_path();
    std::error_code ec;
    if (!directory.empty()) fs::create_directories(directory, ec);
    const fs::path lock = WithSuffix(file, ".lock");
    // Non-blocking and no symlink followed, whatever was planted at the name.
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        // A read-only folder: saving fails there too and says so then.
        Log::Warning("Preferences: could not open the lock " + Shown(lock) + " (" + ErrnoText(errno) +
                     "); another instance would not be noticed");
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            state.lockedOut = true;
            Log::Error("Preferences: another instance of the game is using " + Shown(file) +
                       "; running without saving");
        } else {
            Log::Warning("Preferences: could not lock " + Shown(lock) + " (" + ErrnoText(err) +
                         "); another instance would not be noticed");
        }
        return;
    }
    state.lockFd = fd;
}

void ReleaseLock() {
    auto& state = State();
    if (state.lockFd >= 0) ::close(state.lockFd);  // closing drops the lock
    state.lockFd = -1;
    state.lockedOut = false;
}

// "<file>.tmp" (older builds) and "<file>.tmp-..." are this store's temporary files.
bool IsTemporaryName(const std::string& name, const std::string& base) {
    if (name.size() < base.size() + 4 || name.compare(0, base.size(), base) != 0) return false;
    std::string_view rest = std::string_view(name).substr(base.size());
    return rest == ".tmp" || rest.starts_with(".tmp-");
}

// Removes what a save that died before its rename left behind. Only the lock
// holder does this: another instance's save in progress is never touched.
void RemoveStaleTemporaryFiles(const fs::path& file) {
    const fs::path directory = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string base = file.filename().native();
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsTemporaryName(it->path().filename().native(), base)) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);  // a folder with something in it stays
    }
}

// --- reading the file

std::string ShortJsonError(const std::exception& e) {
    // Drop the library's "[json.exception.kind.NNN] " prefix.
    std::string text = e.what();
    if (!text.empty() && text.front() == '[') {
        auto end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

// The keys of one open object, to spot a key written twice (the parser would
// keep only the last). Entries have two keys; the top level may have 100,000.
class KeySet {
public:
    bool Insert(const std::string& key) {
        if (many_.empty() && few_.size() < kFew) {
            if (std::find(few_.begin(), few_.end(), key) != few_.end()) return false;
            few_.push_back(key);
            return true;
        }
        if (many_.empty()) many_.insert(std::make_move_iterator(few_.begin()), std::make_move_iterator(few_.end()));
        return many_.insert(key).second;
    }

private:
    static constexpr size_t kFew = 8;
    std::vector<std::string> few_;
    std::unordered_set<std::string> many_;
};

// A member of an entry as read: its JSON kind and value.
struct Member {
    enum class Kind { Integer, Unsigned, Float, Text, Other } kind = Kind::Other;
    int64_t integer = 0;
    uint64_t whole = 0;
    double number = 0;
    std::string text;
};

// Reads the file in one pass, building the store as it goes: no tree of the
// whole file, each key looked at once, so the time grows with the file's size.
// A syntax error or a repeated key stops the read and is what is reported;
// otherwise the first entry that is not a typed value is.
class StoreReader final : public Json::json_sax_t {
public:
    std::map<std::string, Value> values;
    std::string stop;     // syntax error or repeated key
    std::string invalid;  // the first bad entry; reading goes on, so a later syntax error wins
    bool topIsObject = false;

    bool null() override { return Scalar(Member{}); }
    bool boolean(bool) override { return Scalar(Member{}); }
    bool number_integer(number_integer_t value) override {
        return Scalar(Member{Member::Kind::Integer, value, 0, static_cast<double>(value), {}});
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Scalar(Member{Member::Kind::Unsigned, 0, value, static_cast<double>(value), {}});
    }
    bool number_float(number_float_t value, const string_t&) override {
        return Scalar(Member{Member::Kind::Float, 0, 0, value, {}});
    }
    bool string(string_t& value) override { return Scalar(Member{Member::Kind::Text, 0, 0, 0, std::move(value)}); }
    bool binary(binary_t&) override { return Scalar(Member{}); }

    bool start_object(std::size_t) override {
        if (open_.empty()) {
            topIsObject = true;
        } else if (InTop()) {
            entry_ = Entry{};  // an entry begins
            entry_.key = key_;
        } else {
            Scalar(Member{});  // an object where a value was expected
        }
        open_.push_back(true);
        keys_.emplace_back();
        return true;
    }
    bool key(string_t& key) override {
        // The top level's keys are those kept so far and those of bad entries.
        const bool repeated = InTop() ? values.count(key) > 0 || badKeys_.count(key) > 0
                                      : !keys_.back().Insert(key);
        if (repeated) {
            stop = "key \"" + key + "\" appears more than once";
            return false;
        }
        if (InTop()) key_ = key;
        if (InEntry()) {
            member_ = key;
            ++entry_.members;
        }
        return true;
    }
    bool end_object() override {
        const bool closesEntry = InEntry();
        open_.pop_back();
        keys_.pop_back();
        if (closesEntry) Finish();
        return true;
    }
    bool start_array(std::size_t) override {
        if (!open_.empty()) Scalar(Member{});
        open_.push_back(false);
        return true;
    }
    bool end_array() override {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        stop = ShortJsonError(e);
        return false;
    }

private:
    struct Entry {
        std::string key;
        int members = 0;
        std::optional<Member> type;
        std::optional<Member> value;
    };

    bool InTop() const { return open_.size() == 1 && topIsObject; }
    bool InEntry() const { return open_.size() == 2 && topIsObject && open_[1]; }

    // A value read where the store has a use for it: an entry, or a member of one.
    bool Scalar(Member member) {
        if (InTop()) {
            badKeys_.insert(key_);
            Invalid("entry \"" + key_ + "\" is not an object");
        } else if (InEntry()) {
            if (member_ == "type") entry_.type = std::move(member);
            if (member_ == "value") entry_.value = std::move(member);
        }
        return true;
    }

    void Invalid(std::string reason) {
        if (invalid.empty()) invalid = std::move(reason);
    }

    // Keeps the entry just closed, or notes why it cannot be kept.
    void Finish() {
        if (std::optional<std::string> problem = Check()) {
            badKeys_.insert(entry_.key);
            Invalid("entry \"" + entry_.key + "\" " + *problem);
        }
    }

    // The entry's value into the store; what is wrong with it otherwise.
    std::optional<std::string> Check() {
        if (entry_.members != 2 || !entry_.type || !entry_.value) return "must have exactly \"type\" and \"value\"";
        if (entry_.type->kind != Member::Kind::Text) return "has a type that is not text";
        const std::string& typeName = entry_.type->text;
        Member& value = *entry_.value;
        using Kind = Member::Kind;
        if (typeName == "int") {
            if (value.kind != Kind::Integer && value.kind != Kind::Unsigned) return "has an int value that is not an integer";
            const bool fits = value.kind == Kind::Unsigned
                                  ? value.whole <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                  : value.integer >= std::numeric_limits<int>::min() &&
                                        value.integer <= std::numeric_limits<int>::max();
            if (!fits) return "has an int value out of range";
            Keep(static_cast<int>(value.kind == Kind::Unsigned ? static_cast<int64_t>(value.whole) : value.integer));
        } else if (typeName == "float") {
            if (value.kind == Kind::Text) {
                if (value.text == kNaNText) {
                    Keep(std::numeric_limits<float>::quiet_NaN());
                } else if (value.text == kInfinityText) {
                    Keep(std::numeric_limits<float>::infinity());
                } else if (value.text == kMinusInfinityText) {
                    Keep(-std::numeric_limits<float>::infinity());
                } else {
                    return "has a float value that is not a number";
                }
                return std::nullopt;
            }
            if (value.kind == Kind::Other) return "has a float value that is not a number";
            if (!(std::fabs(value.number) <= std::numeric_limits<float>::max())) return "has a float value out of range";
            Keep(static_cast<float>(value.number));
        } else if (typeName == "string") {
            if (value.kind != Kind::Text) return "has a string value that is not text";
            Keep(std::move(value.text));
        } else {
            return "has an unknown type \"" + typeName + "\"";
        }
        return std::nullopt;
    }

    void Keep(Value value) { values.emplace_hint(values.end(), entry_.key, std::move(value)); }

    std::vector<bool> open_;     // each open container: object (true) or array
    std::vector<KeySet> keys_;   // the keys of each open object below the top level
    std::unordered_set<std::string> badKeys_;  // top-level keys of entries that were not kept
    std::string key_;            // the key of the top-level value being read
    std::string member_;         // the key of the entry member being read
    Entry entry_;
};

// Parses the whole file or nothing: any bad entry fails the load.
std::optional<std::string> Parse(const std::string& text, std::map<std::string, Value>& out) {
    StoreReader reader;
    Json::sax_parse(text, &reader);
    if (!reader.stop.empty()) return reader.stop;
    if (!reader.topIsObject) return "the top level is not an object";
    if (!reader.invalid.empty()) return reader.invalid;
    out = std::move(reader.values);
    return std::nullopt;
}

// Keeps a corrupt file whole under the first free "<file>.corrupt-<N>".
void MoveAside(const fs::path& file, const std::string& reason) {
    const std::string why = Shown(file) + " is corrupt (" + Escaped(reason) + ")";
    if (State().lockedOut) {
        Log::Error("Preferences: " + why + "; left as it is while another instance uses it; starting from defaults");
        return;
    }
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
        std::error_code ec;
        const fs::file_type type = fs::symlink_status(aside, ec).type();
        if (type == fs::file_type::not_found) break;
        // Only a taken name moves on to the next: any other answer (a name too long, a folder
        // that cannot be searched) would be the same for every number.
        if (ec || n == std::numeric_limits<int>::max()) {
            State().saveBlocked = "the corrupt file there could not be moved aside";
            Log::Error("Preferences: " + why + "; found no free name to move it to (" + Shown(aside) + ": " +
                       (ec ? ec.message() : std::string("every number is taken")) +
                       "); starting from defaults and not saving over it");
            return;
        }
    }
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        State().saveBlocked = "the corrupt file there could not be moved aside";
        Log::Error("Preferences: " + why + "; could not move it to " + Shown(aside) + " (" + ErrnoText(errno) +
                   "); starting from defaults and not saving over it");
        return;
    }
    Log::Error("Preferences: " + why + "; moved to " + Shown(aside) + "; starting from defaults");
}

// Refuses what is at `file` for good: it stays as it is and nothing is saved over it.
void LeaveAsItIs(const fs::path& file, const std::string& reason, std::string saveBlocked) {
    State().values.clear();
    State().saveBlocked = std::move(saveBlocked);
    Log::Error("Preferences: " + Shown(file) + " " + reason +
               "; left as it is; starting from defaults and not saving over it");
}

std::string FileText(const std::map<std::string, Value>& values);

void Load(const fs::path& file) {
    const SmallFile read = SmallFile::Read(file, kMostFileBytes);
    switch (read.outcome) {
        case SmallFile::Outcome::Missing: return;
        case SmallFile::Outcome::NotAFile: return LeaveAsItIs(file, read.reason, "it is not a regular file");
        case SmallFile::Outcome::TooLarge: return LeaveAsItIs(file, read.reason, "the file there is too large to load");
        case SmallFile::Outcome::Failed: return MoveAside(file, "unreadable: " + ErrnoText(read.error));
        case SmallFile::Outcome::Read: break;
    }
    if (auto error = Parse(read.text, State().values)) return MoveAside(file, *error);
    // What loads must save: a store whose file text would pass the limit could never be
    // written again, and every save of the session would fail. Only a file over half the
    // limit can: written compact, keys, texts and ints never grow, and the smallest float
    // entry (29 bytes) grows by at most 23, so nothing grows 1.8 times. Loaded text is
    // valid UTF-8, so the dump cannot throw.
    if (read.text.size() <= kMostFileBytes / 2) return;
    if (const std::string text = FileText(State().values); text.size() > kMostFileBytes) {
        LeaveAsItIs(file,
                    "would take " + std::to_string(text.size()) + " bytes when saved, more than the " +
                        std::to_string(kMostFileBytes) + " a file may hold to be loaded again",
                    "the file there is too large to save again");
    }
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

// The file's text: indented for reading while that fits the limit, compact when
// only the compact form does. Throws Json::exception for what JSON cannot hold.
std::string FileText(const std::map<std::string, Value>& values) {
    const Json root = ToJson(values);
    std::string text = root.dump(2) + "\n";
    if (text.size() <= kMostFileBytes) return text;
    return root.dump() + "\n";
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

// Creates a temporary file beside `file` under a name no other save uses, so
// two saves (of this process or another) never write or rename each other's.
int CreateTemporary(const fs::path& file, fs::path& temp) {
    auto& state = State();
    for (;;) {
        temp = WithSuffix(file, ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(state.tempCounter++));
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;  // taken: an earlier process with the same id left it
    }
}

SaveOutcome SaveToFile(const fs::path& file, const std::string& text) {
    auto fail = [&](const std::string& reason) {
        Log::Error("Preferences: could not save " + Shown(file) + ": " + reason);
        return SaveOutcome::Failed;
    };
    if (text.size() > kMostFileBytes) {
        return fail("the store would take " + std::to_string(text.size()) + " bytes, more than the " +
                    std::to_string(kMostFileBytes) + " a file may hold to be loaded again");
    }
    const fs::path directory = file.parent_path();
    if (!directory.empty()) {
        std::error_code ec;
        fs::create_directories(directory, ec);
        if (ec) return fail(ec.message());
    }

    fs::path temp;
    int fd = CreateTemporary(file, temp);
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
    ReleaseLock();
    state.values.clear();
    state.file = std::move(file);
    state.dirty = false;
    state.saveCount = 0;
    state.saveBlocked.clear();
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
    if (!CheckKey(key)) return false;
    Store(key, value);
    return true;
}

float Preferences::GetFloat(const std::string& key, float def) { return Read<float>(key).value_or(def); }

bool Preferences::SetFloat(const std::string& key, float value) {
    if (!CheckKey(key)) return false;
    Store(key, value);
    return true;
}

std::string Preferences::GetString(const std::string& key, const std::string& def) {
    return Read<std::string>(key).value_or(def);
}

bool Preferences::SetString(const std::string& key, const std::string& value) {
    if (!CheckKey(key)) return false;
    if (!IsValidUtf8(value)) {
        Log::Error("Preferences: the value for " + Escaped(key) + " is not valid UTF-8; it was not stored");
        return false;
    }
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
    Reset(file);
    TakeLock(file);
    if (State().lockFd >= 0) RemoveStaleTemporaryFiles(file);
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
    if (state.killed) return;
    if (state.heldScopes > 0) {
        state.heldSave = true;
        return;
    }
    if (!state.file) {
        Saved(state);
        return;
    }
    if (state.lockedOut) return;  // said once, when the store was opened
    if (!state.saveBlocked.empty()) {
        Log::Error("Preferences: could not save " + Shown(*state.file) + ": " + state.saveBlocked);
        return;
    }
    std::string text;
    try {
        text = FileText(state.values);
    } catch (const Json::exception& e) {
        Log::Error("Preferences: could not save " + Shown(*state.file) + ": " + ShortJsonError(e));
        return;
    }
    if (SaveToFile(*state.file, text) == SaveOutcome::Saved) Saved(state);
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
    auto quoted = [](const std::string& text) { return Json(text).dump(); };
    std::string text;
    for (const auto& [key, value] : State().values) {
        const std::string shownKey = quoted(key);
        text.append(shownKey, 1, shownKey.size() - 2);  // the key unquoted, as before
        text += '=';
        if (const int* i = std::get_if<int>(&value)) {
            text += std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            text += FloatText(*f);
        } else {
            text += quoted(std::get<std::string>(value));
        }
        text += " (";
        text += TypeName(value);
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
