#pragma once
// Scenario scripts: one command a line, parsed in full before anything runs,
// so a malformed line anywhere stops the run before its first step.
//
// Lexical rules:
// - `#` at the start of a line, or after whitespace, starts a comment; a `#`
//   glued to a word ("Score#1") is text. The comment and the whitespace
//   before it go, and so does trailing whitespace (a CRLF file reads the same).
// - Tokens are separated by spaces or tabs; a PATH is one token.
// - NETWORK is `mediation` or `second`; FORMAT one of banner, banner2, mrec,
//   interstitial, rewarded, appopen (the second network: banner, interstitial,
//   appopen; its shows are close or fail); CODE an error code by name (NoFill) or number.
// - TEXT (and a string VALUE, a button NAME) runs to the end of the line: the
//   single space after the previous token is dropped, the rest kept as it is.
//   It may not be empty.
// - `expect quoted` gives its text as one JSON string ("a\nb", "", " x "): a
//   `#` inside the quotes is text, and the escapes are decoded.
// - In every PATH a step may carry an index, `Name#N`: the N-th (0-based)
//   object of that name at that level.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"

namespace app {

// Every command, one kind each. Its name, how a line of it is written, its rules and
// what runs it: its row in the table of CommandTable.cpp.
enum class CommandKind {
    // --- set-up
    Seed,
    PrefsClear,
    PrefsSet,
    PrefsDelete,
    Online,
    Memory,
    ClockSet,
    ClockAdvance,
    ClockZone,
    // --- scenes and time
    Start,
    Load,
    Frames,
    Seconds,
    TimeScale,
    // --- input
    Click,
    Tap,
    TapAt,
    Axis,
    Press,
    Release,
    Key,
    Focus,
    // --- the world
    Place,
    PlaceAt,
    Activate,
    Kill,
    KillAfterSave,
    // --- expectations
    ExpectLog,
    ExpectNoLog,
    ExpectLogCount,
    ExpectText,
    ExpectActive,
    ExpectExists,
    ExpectPref,
    ExpectCoins,
    ExpectSaves,
    ExpectNear,
    ExpectRot,
    ExpectScale,
    ExpectChildren,
    ExpectAnim,
    ExpectFill,
    ExpectInteractable,
    ExpectEnabled,
    ExpectQuoted,
    ExpectLight,
    ExpectHit,
    // --- what the player hears and sees
    SoundsClear,
    ExpectSound,
    ExpectSoundCount,
    ExpectNoSound,
    ExpectSoundVolume,
    ExpectSkybox,
    ExpectMaterial,
    ExpectSprite,
    ExpectPlaying,
    ExpectOpened,
    ExpectNoOpened,
    ExpectScene,
    ExpectTimeScale,
    ExpectLine,
    ExpectOrder,
    // --- output
    PrintCoins,
    PrintPrefs,
    PrintLog,
    PrintTree,
    PrintText,
    PrintPos,
    Screenshot,
    PrintSounds,
    // --- the simulated outside services: ad networks, remote configuration, their journal
    AdsLoad,
    AdsShow,
    AdsReady,
    AdsEvent,
    AdsRevenue,
    AdsClick,
    Adapter,
    RemoteValue,
    RemoteOrigin,
    RemoteFail,
    ExpectSdk,
    ExpectSdkCount,
    PrintSdk,
};

enum class PrefType { Int, Float, String };

// One parsed line. Only the fields its kind uses are set; the rest keep their defaults.
struct Command {
    CommandKind kind = CommandKind::Start;
    int line = 0;                // 1-based line in the file
    std::string source{};        // the command as written, comment and outer blanks removed

    std::string path{};          // PATH (click, tap at, place, activate, the expectations on objects, prints), screenshot FILE
    std::string target{};        // PATH2 of `place PATH at PATH2`, TEXT2 of `expect order`, an ad FORMAT
    std::string name{};          // SCENE, pref KEY, axis or button NAME, animator PARAM, component TYPE, light kind,
                                 // an ad NETWORK
    std::string text{};          // TEXT, a pref or animator VALUE as written, the decoded quoted text, clock time or
                                 // zone, the NAME of a sound, skybox, material or sprite
    PrefType prefType = PrefType::Int;
    long long count = 0;         // seed, MB, frames N, logcount N, coins N, saves N, children N, int pref value,
                                 // clock SECONDS, soundcount N, the zone's offset in seconds
    double number = 0;           // seconds S, axis VALUE, float pref value, radius R, fill V, timescale X, light V,
                                 // soundvolume V, revenue VALUE
    std::optional<double> dt{};  // DT of frames and seconds when given
    bool flag = false;           // online, focus gained, activate, expect active/exists/interactable/enabled/playing
    engine::Vector3 point{};     // tap X Y (z = 0), place X Y Z, expect near/rot/scale X Y Z
    engine::KeyCode key = engine::KeyCode::None;

    bool operator==(const Command&) const = default;
};

struct ParseError {
    int line = 0;
    std::string reason;
    std::string source;  // the line as written
    // "ERROR line N: <reason>: <line>"
    std::string Message() const;
};

struct ParseResult {
    std::vector<Command> commands;
    std::vector<ParseError> errors;  // every malformed line, in file order
    bool ok() const { return errors.empty(); }
};

// --- parsing
// The whole script; blank and comment-only lines produce nothing.
ParseResult ParseScenario(std::string_view script);
// The scenario's own name for a command kind ("expect logcount", "tap at").
const char* CommandName(CommandKind kind);
// A readable dump of every field, for test failures and debugging.
std::string Describe(const Command& command);

}  // namespace app
