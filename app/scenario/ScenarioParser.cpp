#include "app/scenario/ScenarioParser.h"

#include "app/scenario/CommandTable.h"
#include "app/scenario/NumberToken.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/platform/WallClock.h"
#include "sdk/kelvane/Kelvane.h"
#include "sdk/zentara/Zentara.h"

namespace app {
namespace {

// Thrown inside one line's parse; ParseScenario turns it into a ParseError.
struct Malformed {
    std::string reason;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

struct Token {
    std::string_view text;
    size_t begin = 0;
    size_t end = 0;
};

// Whether the line is an `expect quoted` command, whose JSON string may hold a '#'.
bool IsQuotedExpect(std::string_view raw) {
    auto word = [&](size_t& at) {
        while (at < raw.size() && IsBlank(raw[at])) ++at;
        size_t begin = at;
        while (at < raw.size() && !IsBlank(raw[at])) ++at;
        return raw.substr(begin, at - begin);
    };
    size_t at = 0;
    return word(at) == "expect" && word(at) == "quoted";
}

// The command part of a raw line: comment, trailing and leading blanks removed.
std::string_view CommandPart(std::string_view raw) {
    const bool quoted = IsQuotedExpect(raw);
    bool inString = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (quoted && inString && raw[i] == '\\') {
            ++i;  // an escaped character never ends the string
            continue;
        }
        if (quoted && raw[i] == '"') inString = !inString;
        if (inString) continue;
        if (raw[i] == '#' && (i == 0 || IsBlank(raw[i - 1]))) {
            raw = raw.substr(0, i);
            break;
        }
    }
    while (!raw.empty() && IsBlank(raw.back())) raw.remove_suffix(1);
    while (!raw.empty() && IsBlank(raw.front())) raw.remove_prefix(1);
    return raw;
}

std::vector<Token> Tokenize(std::string_view line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) break;
        size_t begin = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        tokens.push_back({line.substr(begin, i - begin), begin, i});
    }
    return tokens;
}

const char* Usage(CommandKind kind) { return SpecOf(kind).usage; }

// One line's tokens and the helpers that read them.
class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line), tokens_(Tokenize(line)) {}

    size_t size() const { return tokens_.size(); }
    std::string_view operator[](size_t i) const { return tokens_[i].text; }

    // Everything after token `i - 1`, less the one blank that separates them.
    std::string Rest(size_t i) const {
        if (i >= tokens_.size()) return {};
        size_t from = tokens_[i - 1].end + 1;
        return std::string(line_.substr(from));
    }
    // Tokens first..last (inclusive) as written, inner spacing kept.
    std::string Span(size_t first, size_t last) const {
        return std::string(line_.substr(tokens_[first].begin, tokens_[last].end - tokens_[first].begin));
    }

private:
    std::string_view line_;
    std::vector<Token> tokens_;
};

void NeedCount(const LineReader& r, CommandKind kind, size_t min, size_t max) {
    if (r.size() < min || r.size() > max) throw Malformed{fmt::format("expected '{}'", Usage(kind))};
}

void NeedRest(const std::string& rest, CommandKind kind) {
    if (rest.empty()) throw Malformed{fmt::format("expected '{}'", Usage(kind))};
}

long long Whole(std::string_view token, long long min, long long max) {
    long long value = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size())
        throw Malformed{fmt::format("'{}' is not a whole number", token)};
    if (value < min || value > max)
        throw Malformed{fmt::format("{} is out of range ({} to {})", token, min, max)};
    return value;
}

// The shared readers of NumberToken.h, refusing as a malformed line.
double Accepted(const NumberToken& read) {
    if (!read.value) throw Malformed{read.error};
    return *read.value;
}

// A float the engine can hold: finite after narrowing to 32 bits.
double FloatNumber(std::string_view token) { return Accepted(ReadFloatNumber(token)); }

bool TrueFalse(std::string_view token) {
    if (token == "true") return true;
    if (token == "false") return false;
    throw Malformed{fmt::format("'{}' is not true or false", token)};
}

constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kIntMax = std::numeric_limits<int>::max();
constexpr long long kClockSecondsMax = 100LL * 366 * 24 * 3600;  // a clock moved by at most a century
constexpr long long kZoneSecondsMax = 18LL * 3600;  // the widest offset a time zone may have
constexpr double kRevenueMax = 1e6;                // US dollars of one paid event

void ParsePrefs(const LineReader& r, Command& c) {
    if (r.size() < 2) throw Malformed{"expected 'prefs clear', 'prefs set ...' or 'prefs delete KEY'"};
    std::string_view sub = r[1];
    if (sub == "clear") {
        c.kind = CommandKind::PrefsClear;
        NeedCount(r, c.kind, 2, 2);
    } else if (sub == "delete") {
        c.kind = CommandKind::PrefsDelete;
        NeedCount(r, c.kind, 3, 3);
        c.name = r[2];
    } else if (sub == "set") {
        c.kind = CommandKind::PrefsSet;
        NeedCount(r, c.kind, 5, std::numeric_limits<size_t>::max());
        c.name = r[2];
        std::string_view type = r[3];
        if (type == "int") {
            NeedCount(r, c.kind, 5, 5);
            c.prefType = PrefType::Int;
            c.count = Whole(r[4], kIntMin, kIntMax);
        } else if (type == "float") {
            NeedCount(r, c.kind, 5, 5);
            c.prefType = PrefType::Float;
            c.number = FloatNumber(r[4]);
        } else if (type == "string") {
            c.prefType = PrefType::String;
            c.text = r.Rest(4);
        } else {
            throw Malformed{fmt::format("unknown preference type '{}' (int, float or string)", type)};
        }
        if (c.prefType != PrefType::String) c.text = std::string(r[4]);
    } else {
        throw Malformed{fmt::format("unknown prefs command '{}'", sub)};
    }
}

// --- the simulated outside services
bool OneOf(std::string_view token, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (token == w) return true;
    return false;
}

long long ErrorCodeToken(const LineReader& r, size_t i, CommandKind kind) {
    if (i >= r.size()) throw Malformed{fmt::format("expected '{}'", Usage(kind))};
    auto code = zentara::ParseErrorCode(r[i]);
    if (!code) throw Malformed{fmt::format("'{}' is not an error code (a name such as NoFill, or a number)", r[i])};
    return static_cast<long long>(*code);
}

// The events that a live network raises on its own: a repeated reward, a revenue, a click.
void ParseAdsRaise(const LineReader& r, Command& c) {
    if (r[3] == "event") {
        c.kind = CommandKind::AdsEvent;
        NeedCount(r, c.kind, 5, 5);
        if (c.name != "mediation" || c.target != "rewarded" || r[4] != "reward")
            throw Malformed{"the only event raised on its own is 'ads mediation rewarded event reward'"};
        c.text = r[4];
    } else if (r[3] == "revenue") {
        c.kind = CommandKind::AdsRevenue;
        NeedCount(r, c.kind, 5, 5);
        c.number = Accepted(ReadNumber(r[4]));
        if (c.number < 0 || c.number > kRevenueMax)
            throw Malformed{fmt::format("revenue {} is out of range (0 to {})", r[4], kRevenueMax)};
    } else {
        c.kind = CommandKind::AdsClick;
        NeedCount(r, c.kind, 4, 4);
    }
}

void ParseAds(const LineReader& r, Command& c) {
    if (r.size() < 3) throw Malformed{"expected 'ads NETWORK FORMAT load|show ...' or 'ads mediation ready true|false'"};
    if (r[1] != "mediation" && r[1] != "second")
        throw Malformed{fmt::format("unknown ad network '{}' (mediation or second)", r[1])};
    c.name = r[1];
    const bool second = c.name == "second";
    if (r[2] == "ready") {
        if (second) throw Malformed{"the second network reports its adapters: use 'adapter NAME ready|notready|other'"};
        c.kind = CommandKind::AdsReady;
        NeedCount(r, c.kind, 4, 4);
        c.flag = TrueFalse(r[3]);
        return;
    }
    if (second ? !kelvane::Script::IsSlot(r[2]) : !zentara::Script::IsSlot(r[2]))
        throw Malformed{second ? fmt::format("unknown ad format '{}' of the second network (banner, interstitial, appopen)", r[2])
                               : fmt::format("unknown ad format '{}' (banner, banner2, mrec, interstitial, rewarded, appopen)", r[2])};
    c.target = r[2];
    if (r.size() >= 4 && (r[3] == "event" || r[3] == "revenue" || r[3] == "click")) return ParseAdsRaise(r, c);
    if (r.size() < 4 || (r[3] != "load" && r[3] != "show"))
        throw Malformed{"expected 'ads NETWORK FORMAT load|show|revenue|click ...'"};
    c.kind = r[3] == "load" ? CommandKind::AdsLoad : CommandKind::AdsShow;
    NeedCount(r, c.kind, 5, 6);
    c.text = r[4];
    if (c.kind == CommandKind::AdsLoad && !OneOf(c.text, {"ok", "fail", "never"}))
        throw Malformed{fmt::format("'{}' is not ok, fail or never", c.text)};
    if (c.kind == CommandKind::AdsShow && !OneOf(c.text, {"reward", "reward-late", "close", "fail"}))
        throw Malformed{fmt::format("'{}' is not reward, reward-late, close or fail", c.text)};
    if (c.kind == CommandKind::AdsShow && OneOf(c.target, {"banner", "banner2", "mrec"}))
        throw Malformed{fmt::format("a {} has no show outcome (only full-screen ads do)", c.target)};
    if (c.kind == CommandKind::AdsShow && second && c.text != "close" && c.text != "fail")
        throw Malformed{"a second-network ad has no reward: its show is 'close' or 'fail CODE'"};
    if (c.text == "fail") c.count = ErrorCodeToken(r, 5, c.kind);
    else NeedCount(r, c.kind, 5, 5);
}

void ParseAdapter(const LineReader& r, Command& c) {
    c.kind = CommandKind::Adapter;
    NeedCount(r, c.kind, 3, 3);
    c.name = r[1];
    if (!OneOf(r[2], {"ready", "notready", "other"}))
        throw Malformed{fmt::format("'{}' is not ready, notready or other", r[2])};
    c.text = r[2];
}

void ParseServices(const LineReader& r, Command& c) {
    if (r[0] == "ads") return ParseAds(r, c);
    if (r[0] == "adapter") return ParseAdapter(r, c);
    if (r.size() >= 2 && r[1] == "origin") {
        c.kind = CommandKind::RemoteOrigin;
        NeedCount(r, c.kind, 3, 3);
        if (!OneOf(r[2], {"default", "cached", "remote"}))
            throw Malformed{fmt::format("'{}' is not default, cached or remote", r[2])};
        c.text = r[2];
    } else if (r.size() >= 2 && r[1] == "fail") {
        c.kind = CommandKind::RemoteFail;
        c.text = r.Rest(2);
        NeedRest(c.text, c.kind);
    } else {
        c.kind = CommandKind::RemoteValue;
        NeedCount(r, c.kind, 3, std::numeric_limits<size_t>::max());
        c.name = r[1];
        c.text = r.Rest(2);
    }
}

void ParseSdkExpect(const LineReader& r, Command& c) {
    if (r[1] == "sdk") {
        c.kind = CommandKind::ExpectSdk;
        c.text = r.Rest(2);
        NeedRest(c.text, c.kind);
    } else {
        c.kind = CommandKind::ExpectSdkCount;
        NeedCount(r, c.kind, 4, std::numeric_limits<size_t>::max());
        c.count = Whole(r[2], 0, kIntMax);
        c.text = r.Rest(3);
    }
}

// --- what the player hears and sees
bool IsObserveExpect(std::string_view sub) {
    return OneOf(sub, {"sound", "soundcount", "nosound", "soundvolume", "skybox", "material", "sprite", "playing",
                       "opened", "noopened", "scene", "timescale", "line", "order"});
}

// NAME or TEXT: the rest of the line after token `i - 1`, not empty.
std::string RestOf(const LineReader& r, size_t i, CommandKind kind) {
    std::string rest = r.Rest(i);
    NeedRest(rest, kind);
    return rest;
}

void ParseObserveExpect(const LineReader& r, Command& c) {
    std::string_view sub = r[1];
    if (sub == "sound" || sub == "nosound") {
        c.kind = sub == "sound" ? CommandKind::ExpectSound : CommandKind::ExpectNoSound;
        c.text = RestOf(r, 2, c.kind);
    } else if (sub == "soundcount") {
        c.kind = CommandKind::ExpectSoundCount;
        NeedCount(r, c.kind, 4, std::numeric_limits<size_t>::max());
        c.count = Whole(r[2], 0, kIntMax);
        c.text = r.Rest(3);
    } else if (sub == "soundvolume") {
        c.kind = CommandKind::ExpectSoundVolume;
        NeedCount(r, c.kind, 4, std::numeric_limits<size_t>::max());
        c.number = FloatNumber(r[2]);
        c.text = r.Rest(3);
    } else if (sub == "skybox" || sub == "opened" || sub == "line") {
        c.kind = sub == "skybox"   ? CommandKind::ExpectSkybox
                 : sub == "opened" ? CommandKind::ExpectOpened
                                   : CommandKind::ExpectLine;
        c.text = RestOf(r, 2, c.kind);
    } else if (sub == "material" || sub == "sprite") {
        c.kind = sub == "material" ? CommandKind::ExpectMaterial : CommandKind::ExpectSprite;
        NeedCount(r, c.kind, 4, std::numeric_limits<size_t>::max());
        c.path = r[2];
        c.text = r.Rest(3);
    } else if (sub == "playing") {
        c.kind = CommandKind::ExpectPlaying;
        NeedCount(r, c.kind, 4, 4);
        c.path = r[2];
        c.flag = TrueFalse(r[3]);
    } else if (sub == "noopened") {
        c.kind = CommandKind::ExpectNoOpened;
        NeedCount(r, c.kind, 2, 2);
    } else if (sub == "scene") {
        c.kind = CommandKind::ExpectScene;
        NeedCount(r, c.kind, 3, 3);
        c.name = r[2];
    } else if (sub == "timescale") {
        c.kind = CommandKind::ExpectTimeScale;
        NeedCount(r, c.kind, 3, 3);
        c.number = FloatNumber(r[2]);
    } else {
        c.kind = CommandKind::ExpectOrder;
        const std::string both = RestOf(r, 2, c.kind);
        constexpr std::string_view kSplit = " || ";
        const size_t split = both.find(kSplit);
        if (split == std::string::npos || split == 0 || split + kSplit.size() == both.size())
            throw Malformed{"expected 'expect order TEXT1 || TEXT2'"};
        c.text = both.substr(0, split);
        c.target = both.substr(split + kSplit.size());
    }
}

void ParseExpect(const LineReader& r, Command& c) {
    if (r.size() < 2)
        throw Malformed{"expected 'expect log|nolog|logcount|line|order|text|quoted|active|exists|pref|coins|near|"
                        "rot|scale|children|anim|fill|hit|interactable|enabled|light|sdk|sdkcount|sound|soundcount|"
                        "nosound|soundvolume|skybox|material|sprite|playing|opened|noopened|scene|timescale ...'"};
    std::string_view sub = r[1];
    if (sub == "log" || sub == "nolog") {
        c.kind = sub == "log" ? CommandKind::ExpectLog : CommandKind::ExpectNoLog;
        c.text = r.Rest(2);
        NeedRest(c.text, c.kind);
    } else if (sub == "logcount") {
        c.kind = CommandKind::ExpectLogCount;
        NeedCount(r, c.kind, 4, std::numeric_limits<size_t>::max());
        c.count = Whole(r[2], 0, kIntMax);
        c.text = r.Rest(3);
    } else if (sub == "text") {
        c.kind = CommandKind::ExpectText;
        NeedCount(r, c.kind, 4, std::numeric_limits<size_t>::max());
        c.path = r[2];
        c.text = r.Rest(3);
    } else if (sub == "active" || sub == "exists") {
        c.kind = sub == "active" ? CommandKind::ExpectActive : CommandKind::ExpectExists;
        NeedCount(r, c.kind, 4, 4);
        c.path = r[2];
        c.flag = TrueFalse(r[3]);
    } else if (sub == "pref") {
        c.kind = CommandKind::ExpectPref;
        NeedCount(r, c.kind, 4, std::numeric_limits<size_t>::max());
        c.name = r[2];
        c.text = r.Rest(3);
    } else if (sub == "sdk" || sub == "sdkcount") {
        ParseSdkExpect(r, c);
    } else if (sub == "coins") {
        c.kind = CommandKind::ExpectCoins;
        NeedCount(r, c.kind, 3, 3);
        c.count = Whole(r[2], kIntMin, kIntMax);
    } else if (sub == "saves") {
        c.kind = CommandKind::ExpectSaves;
        NeedCount(r, c.kind, 3, 3);
        c.count = Whole(r[2], 0, kIntMax);
    } else if (sub == "near" || sub == "rot" || sub == "scale") {
        c.kind = sub == "near" ? CommandKind::ExpectNear : sub == "rot" ? CommandKind::ExpectRot : CommandKind::ExpectScale;
        NeedCount(r, c.kind, 7, 7);
        c.path = r[2];
        c.point = {static_cast<float>(FloatNumber(r[3])), static_cast<float>(FloatNumber(r[4])),
                   static_cast<float>(FloatNumber(r[5]))};
        c.number = FloatNumber(r[6]);
        if (c.number < 0) throw Malformed{fmt::format("radius {} must not be negative", r[6])};
    } else if (sub == "children") {
        c.kind = CommandKind::ExpectChildren;
        NeedCount(r, c.kind, 4, 4);
        c.path = r[2];
        c.count = Whole(r[3], 0, kIntMax);
    } else if (sub == "anim") {
        c.kind = CommandKind::ExpectAnim;
        NeedCount(r, c.kind, 5, 5);
        c.path = r[2];
        c.name = r[3];
        c.text = r[4];
        if (c.text != "true" && c.text != "false") FloatNumber(r[4]);
    } else if (sub == "light") {
        c.kind = CommandKind::ExpectLight;
        NeedCount(r, c.kind, 4, 4);
        c.name = r[2];
        if (c.name != "sun" && c.name != "ambient" && c.name != "reflection")
            throw Malformed{fmt::format("light '{}' is not sun, ambient or reflection", r[2])};
        c.number = FloatNumber(r[3]);
    } else if (sub == "fill") {
        c.kind = CommandKind::ExpectFill;
        NeedCount(r, c.kind, 4, 4);
        c.path = r[2];
        c.number = FloatNumber(r[3]);
    } else if (sub == "hit") {
        c.kind = CommandKind::ExpectHit;
        NeedCount(r, c.kind, 3, 3);
        c.path = r[2];
    } else if (sub == "interactable") {
        c.kind = CommandKind::ExpectInteractable;
        NeedCount(r, c.kind, 4, 4);
        c.path = r[2];
        c.flag = TrueFalse(r[3]);
    } else if (sub == "enabled") {
        c.kind = CommandKind::ExpectEnabled;
        NeedCount(r, c.kind, 5, 5);
        c.path = r[2];
        c.name = r[3];
        c.flag = TrueFalse(r[4]);
    } else if (sub == "quoted") {
        c.kind = CommandKind::ExpectQuoted;
        NeedCount(r, c.kind, 4, std::numeric_limits<size_t>::max());
        c.path = r[2];
        std::string json = r.Rest(3);
        nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
        if (value.is_discarded() || !value.is_string())
            throw Malformed{fmt::format("{} is not one JSON string", json)};
        c.text = value.get<std::string>();
    } else if (IsObserveExpect(sub)) {
        ParseObserveExpect(r, c);
    } else {
        throw Malformed{fmt::format("unknown expectation '{}'", sub)};
    }
}

void ParsePrint(const LineReader& r, Command& c) {
    if (r.size() < 2) throw Malformed{"expected 'print coins|prefs|log|sdk|sounds|tree [PATH]|text PATH|pos PATH'"};
    std::string_view sub = r[1];
    if (sub == "sdk" || sub == "sounds") {
        c.kind = sub == "sdk" ? CommandKind::PrintSdk : CommandKind::PrintSounds;
        NeedCount(r, c.kind, 2, 2);
    } else if (sub == "coins" || sub == "prefs" || sub == "log") {
        c.kind = sub == "coins"   ? CommandKind::PrintCoins
                 : sub == "prefs" ? CommandKind::PrintPrefs
                                  : CommandKind::PrintLog;
        NeedCount(r, c.kind, 2, 2);
    } else if (sub == "tree") {
        c.kind = CommandKind::PrintTree;
        NeedCount(r, c.kind, 2, 3);
        if (r.size() == 3) c.path = r[2];
    } else if (sub == "text" || sub == "pos") {
        c.kind = sub == "text" ? CommandKind::PrintText : CommandKind::PrintPos;
        NeedCount(r, c.kind, 3, 3);
        c.path = r[2];
    } else {
        throw Malformed{fmt::format("unknown print '{}'", sub)};
    }
}

// "+HH:MM" or "-HH:MM" as seconds east of UTC, at most kZoneSecondsMax either way.
long long ZoneOffset(std::string_view token) {
    const Malformed bad{fmt::format("'{}' is not a zone offset +HH:MM or -HH:MM", token)};
    auto digit = [&](size_t i) {
        if (!std::isdigit(static_cast<unsigned char>(token[i]))) throw bad;
        return token[i] - '0';
    };
    if (token.size() != 6 || (token[0] != '+' && token[0] != '-') || token[3] != ':') throw bad;
    const long long hours = digit(1) * 10 + digit(2), minutes = digit(4) * 10 + digit(5);
    if (minutes > 59) throw bad;
    const long long seconds = hours * 3600 + minutes * 60;
    if (seconds > kZoneSecondsMax)
        throw Malformed{fmt::format("zone offset {} is out of range (-18:00 to +18:00)", token)};
    return token[0] == '-' ? -seconds : seconds;
}

void ParseStepping(const LineReader& r, Command& c) {
    NeedCount(r, c.kind, 2, 3);
    if (c.kind == CommandKind::Frames) {
        c.count = Whole(r[1], 0, kIntMax);
    } else {
        c.number = Accepted(ReadSeconds(r[1]));
    }
    if (r.size() == 3) c.dt = Accepted(ReadFrameTime(r[2]));
}

Command ParseCommand(const LineReader& r) {
    Command c;
    std::string_view word = r[0];
    if (word == "seed") {
        c.kind = CommandKind::Seed;
        NeedCount(r, c.kind, 2, 2);
        c.count = Whole(r[1], 0, std::numeric_limits<uint32_t>::max());
    } else if (word == "prefs") {
        ParsePrefs(r, c);
    } else if (word == "online") {
        c.kind = CommandKind::Online;
        NeedCount(r, c.kind, 2, 2);
        c.flag = TrueFalse(r[1]);
    } else if (word == "memory") {
        c.kind = CommandKind::Memory;
        NeedCount(r, c.kind, 2, 2);
        c.count = Whole(r[1], 0, kIntMax);
    } else if (word == "start") {
        c.kind = CommandKind::Start;
        NeedCount(r, c.kind, 1, 1);
    } else if (word == "load") {
        c.kind = CommandKind::Load;
        NeedCount(r, c.kind, 2, 2);
        c.name = r[1];
    } else if (word == "frames" || word == "seconds") {
        c.kind = word == "frames" ? CommandKind::Frames : CommandKind::Seconds;
        ParseStepping(r, c);
    } else if (word == "click") {
        c.kind = CommandKind::Click;
        NeedCount(r, c.kind, 2, 2);
        c.path = r[1];
    } else if (word == "tap") {
        if (r.size() >= 2 && r[1] == "at") {
            c.kind = CommandKind::TapAt;
            NeedCount(r, c.kind, 3, 3);
            c.path = r[2];
        } else {
            c.kind = CommandKind::Tap;
            NeedCount(r, c.kind, 3, 3);
            c.point = {static_cast<float>(FloatNumber(r[1])), static_cast<float>(FloatNumber(r[2])), 0};
        }
    } else if (word == "axis") {
        c.kind = CommandKind::Axis;
        NeedCount(r, c.kind, 3, std::numeric_limits<size_t>::max());
        c.name = r.Span(1, r.size() - 2);
        c.number = FloatNumber(r[r.size() - 1]);
    } else if (word == "press" || word == "release") {
        c.kind = word == "press" ? CommandKind::Press : CommandKind::Release;
        c.name = r.Rest(1);
        NeedRest(c.name, c.kind);
    } else if (word == "key") {
        c.kind = CommandKind::Key;
        NeedCount(r, c.kind, 2, 2);
        auto code = engine::ParseKeyCode(r[1]);
        if (!code) throw Malformed{fmt::format("unknown key code '{}'", r[1])};
        c.key = *code;
    } else if (word == "focus") {
        c.kind = CommandKind::Focus;
        NeedCount(r, c.kind, 2, 2);
        if (r[1] != "gained" && r[1] != "lost") throw Malformed{fmt::format("'{}' is not gained or lost", r[1])};
        c.flag = r[1] == "gained";
    } else if (word == "place") {
        if (r.size() >= 3 && r[2] == "at") {
            c.kind = CommandKind::PlaceAt;
            NeedCount(r, c.kind, 4, 4);
            c.path = r[1];
            c.target = r[3];
        } else {
            c.kind = CommandKind::Place;
            NeedCount(r, c.kind, 5, 5);
            c.path = r[1];
            c.point = {static_cast<float>(FloatNumber(r[2])), static_cast<float>(FloatNumber(r[3])),
                       static_cast<float>(FloatNumber(r[4]))};
        }
    } else if (word == "activate") {
        c.kind = CommandKind::Activate;
        NeedCount(r, c.kind, 3, 3);
        c.path = r[1];
        c.flag = TrueFalse(r[2]);
    } else if (word == "timescale") {
        c.kind = CommandKind::TimeScale;
        NeedCount(r, c.kind, 2, 2);
        c.number = FloatNumber(r[1]);
        if (c.number < 0) throw Malformed{fmt::format("time scale {} must not be negative", r[1])};
        if (c.number > engine::Time::kMaxTimeScale)
            throw Malformed{fmt::format("time scale {} is above the largest, {}", r[1], engine::Time::kMaxTimeScale)};
    } else if (word == "clock") {
        const std::string sub = r.size() > 1 ? std::string(r[1]) : std::string();
        if (sub == "set") {
            c.kind = CommandKind::ClockSet;
            NeedCount(r, c.kind, 3, 3);
            c.text = r[2];
            if (!engine::WallClock::ParseUtc(c.text))
                throw Malformed{fmt::format("'{}' is not a UTC time YYYY-MM-DDTHH:MM:SSZ", r[2])};
        } else if (sub == "advance") {
            c.kind = CommandKind::ClockAdvance;
            NeedCount(r, c.kind, 3, 3);
            c.count = Whole(r[2], -kClockSecondsMax, kClockSecondsMax);
        } else if (sub == "zone") {
            c.kind = CommandKind::ClockZone;
            NeedCount(r, c.kind, 3, 3);
            c.text = r[2];
            c.count = ZoneOffset(r[2]);
        } else {
            throw Malformed{"clock needs set, advance or zone"};
        }
    } else if (word == "sounds") {
        c.kind = CommandKind::SoundsClear;
        NeedCount(r, c.kind, 2, 2);
        if (r[1] != "clear") throw Malformed{fmt::format("unknown sounds command '{}' (only 'sounds clear')", r[1])};
    } else if (word == "kill" && r.size() > 1 && r[1] == "after") {
        c.kind = CommandKind::KillAfterSave;
        NeedCount(r, c.kind, 4, 4);
        if (r[2] != "save") throw Malformed{"kill after needs save N"};
        c.count = Whole(r[3], 1, kIntMax);
    } else if (word == "kill") {
        c.kind = CommandKind::Kill;
        NeedCount(r, c.kind, 1, 1);
    } else if (word == "ads" || word == "remote" || word == "adapter") {
        ParseServices(r, c);
    } else if (word == "screenshot") {
        c.kind = CommandKind::Screenshot;
        NeedCount(r, c.kind, 2, 2);
        c.path = r[1];
    } else if (word == "expect") {
        ParseExpect(r, c);
    } else if (word == "print") {
        ParsePrint(r, c);
    } else {
        throw Malformed{fmt::format("unknown command '{}'", word)};
    }
    return c;
}

}  // namespace

std::string ParseError::Message() const { return fmt::format("ERROR line {}: {}: {}", line, reason, source); }

ParseResult ParseScenario(std::string_view script) {
    ParseResult result;
    int number = 0;
    size_t at = 0;
    for (;;) {
        ++number;
        size_t newline = script.find('\n', at);
        std::string_view raw = script.substr(at, newline == std::string_view::npos ? std::string_view::npos
                                                                                     : newline - at);
        std::string_view line = CommandPart(raw);
        if (!line.empty()) {
            try {
                Command c = ParseCommand(LineReader(line));
                c.line = number;
                c.source = std::string(line);
                result.commands.push_back(std::move(c));
            } catch (const Malformed& m) {
                if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
                result.errors.push_back({number, m.reason, std::string(raw)});
            }
        }
        if (newline == std::string_view::npos) break;
        at = newline + 1;
    }
    return result;
}

const char* CommandName(CommandKind kind) { return SpecOf(kind).name; }

std::string Describe(const Command& c) {
    static const char* const kPrefTypes[] = {"int", "float", "string"};
    std::string out = fmt::format("{{{} line={}", CommandName(c.kind), c.line);
    if (!c.path.empty()) out += fmt::format(" path='{}'", c.path);
    if (!c.target.empty()) out += fmt::format(" target='{}'", c.target);
    if (!c.name.empty()) out += fmt::format(" name='{}'", c.name);
    if (!c.text.empty()) out += fmt::format(" text='{}'", c.text);
    if (c.kind == CommandKind::PrefsSet) out += fmt::format(" type={}", kPrefTypes[static_cast<int>(c.prefType)]);
    if (c.count != 0) out += fmt::format(" count={}", c.count);
    if (c.number != 0) out += fmt::format(" number={}", c.number);
    if (c.dt) out += fmt::format(" dt={}", *c.dt);
    if (c.flag) out += " flag=true";
    if (c.point != engine::Vector3{}) out += fmt::format(" point=({}, {}, {})", c.point.x, c.point.y, c.point.z);
    if (c.key != engine::KeyCode::None) out += fmt::format(" key={}", engine::ToString(c.key));
    out += "}";
    return out;
}

}  // namespace app
