#include "engine/prefs/StoreReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::prefs {
namespace {

using Json = nlohmann::json;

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
    Values values;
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

}  // namespace

std::optional<std::string> ParseStore(const std::string& text, Values& out) {
    StoreReader reader;
    Json::sax_parse(text, &reader);
    if (!reader.stop.empty()) return reader.stop;
    if (!reader.topIsObject) return "the top level is not an object";
    if (!reader.invalid.empty()) return reader.invalid;
    out = std::move(reader.values);
    return std::nullopt;
}

}  // namespace engine::prefs
