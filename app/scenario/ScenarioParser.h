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

enum class CommandKind {
    // --- set-up
    Seed,          // seed N
    PrefsClear,    // prefs clear
    PrefsSet,      // prefs set KEY int|float|string VALUE
    PrefsDelete,   // prefs delete KEY
    Online,        // online true|false
    Memory,        // memory MB
    ClockSet,      // clock set YYYY-MM-DDTHH:MM:SSZ: the wall clock, in UTC, standing still
    ClockAdvance,  // clock advance SECONDS: moves the wall clock by whole seconds (negative: back)
    ClockZone,     // clock zone +HH:MM|-HH:MM: the local offset from UTC that the game sees (up to 18:00 either way)
    // --- scenes and time
    Start,         // start
    Load,          // load SCENE
    Frames,        // frames N [DT]
    Seconds,       // seconds S [DT]
    // --- input
    Click,         // click PATH
    Tap,           // tap X Y
    TapAt,         // tap at PATH
    Axis,          // axis NAME VALUE
    Press,         // press NAME
    Release,       // release NAME
    Key,           // key CODE
    Focus,         // focus gained|lost
    TimeScale,     // timescale X: the game's time scale, 0 to 100
    // --- the world
    Place,         // place PATH X Y Z
    PlaceAt,       // place PATH at PATH2
    Activate,      // activate PATH true|false: the object's own active flag
    Kill,          // kill: ends the run as a killed process (no quit, no flush of the preferences)
    KillAfterSave, // kill after save N: the same, right after the N-th save of the preferences from here on
    // --- expectations
    ExpectLog,       // expect log TEXT
    ExpectNoLog,     // expect nolog TEXT
    ExpectLogCount,  // expect logcount N TEXT
    ExpectText,      // expect text PATH TEXT
    ExpectActive,    // expect active PATH true|false
    ExpectExists,    // expect exists PATH true|false
    ExpectPref,      // expect pref KEY VALUE
    ExpectCoins,     // expect coins N
    ExpectSaves,     // expect saves N: preference saves since the previous `expect saves` (or the run's start)
    ExpectNear,      // expect near PATH X Y Z R: world position within R (R >= 0)
    ExpectRot,       // expect rot PATH X Y Z R: each world Euler angle within R degrees, the short way round
    ExpectScale,     // expect scale PATH X Y Z R: local scale within R
    ExpectChildren,  // expect children PATH N: children whose own active flag is set
    ExpectAnim,      // expect anim PATH PARAM VALUE: animator parameter, a number or true/false
    ExpectFill,      // expect fill PATH V: the image's fill amount within 0.01
    ExpectInteractable,  // expect interactable PATH true|false: the button on the object
    ExpectEnabled,   // expect enabled PATH TYPE true|false: the first component of that type name
                     // (a namespace before it is allowed; "Collider" is any 3D collider)
    ExpectQuoted,    // expect quoted PATH "TEXT": a label's text as one JSON string
    ExpectLight,     // expect light sun|ambient|reflection V: the sun's, ambient or reflection intensity within 0.01
    ExpectHit,       // expect hit PATH: a press at the centre of PATH's rect reaches PATH or an element inside it
    // --- what the player hears and sees
    // A play is a source's Play (a music change too), a one-shot or a clip played
    // at a point; a stop is no play. NAME is a clip name, the rest of the line.
    SoundsClear,        // sounds clear: forgets the plays so far
    ExpectSound,        // expect sound NAME: played at least once since the last `sounds clear` (or the start)
    ExpectSoundCount,   // expect soundcount N NAME: played exactly N times since then
    ExpectNoSound,      // expect nosound NAME: not played since then
    ExpectSoundVolume,  // expect soundvolume V NAME: played since then, every time at V (within 0.001):
                        // the source's volume for a Play, the volume scale of a one-shot
    ExpectSkybox,       // expect skybox NAME: the skybox in use, as `print tree` shows it ("(none)" for none)
    ExpectMaterial,     // expect material PATH NAME: the first material of the renderer on the object itself
    ExpectSprite,       // expect sprite PATH NAME: the sprite of the image on the object ("(none)" for none)
    ExpectPlaying,      // expect playing PATH true|false: the particle system on the object is playing
    ExpectOpened,       // expect opened TEXT: a web address the game had opened contains TEXT
    ExpectNoOpened,     // expect noopened: the game had no web address opened
    ExpectScene,        // expect scene NAME: the active scene
    ExpectTimeScale,    // expect timescale V: the game's time scale within 0.001
    ExpectLine,         // expect line TEXT: a log line whose text (without "[info] " and the like) is TEXT
    ExpectOrder,        // expect order TEXT1 || TEXT2: a line containing TEXT1, and a later line containing
                        // TEXT2; " || " (spaces around) splits the two, at its first occurrence
    // --- output
    PrintCoins,    // print coins
    PrintPrefs,    // print prefs
    PrintLog,      // print log
    PrintTree,     // print tree [PATH]
    PrintText,     // print text PATH
    PrintPos,      // print pos PATH
    Screenshot,    // screenshot FILE: the window's frame as a PNG (a headless run refuses it, exit 2)
    PrintSounds,   // print sounds: one line per play since the last `sounds clear`: clip, volume, object
    // --- the simulated outside services: ad networks, remote configuration, their journal
    AdsLoad,         // ads NETWORK FORMAT load ok|fail CODE|never   (text: ok|fail|never, count: CODE)
    AdsShow,         // ads NETWORK FORMAT show reward|reward-late|close|fail CODE
    AdsReady,        // ads mediation ready true|false
    // What a live network raises on its own; each fails the run (exit 1) when
    // there is nothing for it to belong to.
    AdsEvent,        // ads mediation rewarded event reward: one more reward event, for the video on
                     // screen or else the last one shown (a network that sends it twice)
    AdsRevenue,      // ads NETWORK FORMAT revenue VALUE: the revenue in US dollars of that format's next
                     // paid event, 0 to 1000000 (0 included)
    AdsClick,        // ads NETWORK FORMAT click: the player clicks that format's ad on screen
    Adapter,         // adapter NAME ready|notready|other   (the second network's adapter map)
    RemoteValue,     // remote KEY VALUE
    RemoteOrigin,    // remote origin default|cached|remote
    RemoteFail,      // remote fail MESSAGE
    ExpectSdk,       // expect sdk TEXT
    ExpectSdkCount,  // expect sdkcount N TEXT
    PrintSdk,        // print sdk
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
