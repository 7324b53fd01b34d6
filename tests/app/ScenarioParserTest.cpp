// Scenario scripts: what each well-formed line parses to, and which lines are
// malformed (and where).

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/scenario/ScenarioParser.h"
#include "engine/input/KeyCode.h"

namespace app {
// Readable failures for the Command comparisons below.
void PrintTo(const Command& c, std::ostream* os) { *os << Describe(c); }
}  // namespace app

namespace {

using app::Command;
using app::CommandKind;
using app::ParseScenario;
using app::PrefType;
using engine::KeyCode;

// --- well-formed lines

struct WellFormed {
    const char* line;
    // Members a row doesn't name keep the defaults of Command, so the row also claims that the
    // parser left them alone. "frames 0" names no count for that reason: zero is the default. The
    // designated initializers have to follow the declaration order of Command, not the order of
    // the words, which is why an "expect order" row gives target, the right-hand text, before
    // text, the left-hand one.
    Command expected;  // line and source are checked separately
};

// Some rows pin a conversion. "clock zone +05:30" keeps its text and stores 5 * 3600 + 30 * 60 =
// 19800 seconds in count, and -18:00 gives -64800. "prefs set coins int -250" likewise fills both
// text and count. "axis" takes the last word as the value and everything before it as the name, so
// "Joystick Move X" needs no quotes. In "expect quoted", the C++ \\n is a backslash and an n in
// the script, which the parser decodes to a line feed, and a '#' inside the quotes does not start
// a comment.
const WellFormed kWellFormed[] = {
    // set-up
    {"seed 42", {.kind = CommandKind::Seed, .count = 42}},
    {"seed 4294967295", {.kind = CommandKind::Seed, .count = 4294967295LL}},
    {"prefs clear", {.kind = CommandKind::PrefsClear}},
    {"prefs set coins int -250",
     {.kind = CommandKind::PrefsSet, .name = "coins", .text = "-250", .prefType = PrefType::Int, .count = -250}},
    {"prefs set volume float 0.25",
     {.kind = CommandKind::PrefsSet, .name = "volume", .text = "0.25", .prefType = PrefType::Float, .number = 0.25}},
    // A string value is the rest of the line: one separating space dropped, the rest kept.
    {"prefs set player string  Ada  Lovelace ",
     {.kind = CommandKind::PrefsSet, .name = "player", .text = " Ada  Lovelace", .prefType = PrefType::String}},
    {"prefs delete coins", {.kind = CommandKind::PrefsDelete, .name = "coins"}},
    {"online true", {.kind = CommandKind::Online, .flag = true}},
    {"online false", {.kind = CommandKind::Online, .flag = false}},
    {"memory 512", {.kind = CommandKind::Memory, .count = 512}},
    // scenes and time
    {"start", {.kind = CommandKind::Start}},
    {"load GamePlay", {.kind = CommandKind::Load, .name = "GamePlay"}},
    {"frames 10", {.kind = CommandKind::Frames, .count = 10}},
    {"frames 0", {.kind = CommandKind::Frames}},
    {"frames\t3\t0.5", {.kind = CommandKind::Frames, .count = 3, .dt = 0.5}},
    {"seconds 1.5", {.kind = CommandKind::Seconds, .number = 1.5}},
    {"seconds 2 0.1", {.kind = CommandKind::Seconds, .number = 2, .dt = 0.1}},
    {"seconds 1000000 1000", {.kind = CommandKind::Seconds, .number = 1e6, .dt = 1000}},
    {"frames 1 0.000001", {.kind = CommandKind::Frames, .count = 1, .dt = 1e-6}},
    // input
    {"click Canvas/Shop/Buy", {.kind = CommandKind::Click, .path = "Canvas/Shop/Buy"}},
    {"tap 100 200.5", {.kind = CommandKind::Tap, .point = {100, 200.5f, 0}}},
    {"tap at Garden/Plot1", {.kind = CommandKind::TapAt, .path = "Garden/Plot1"}},
    {"axis Joystick Move X -0.5", {.kind = CommandKind::Axis, .name = "Joystick Move X", .number = -0.5}},
    {"axis Mouse  Y 1", {.kind = CommandKind::Axis, .name = "Mouse  Y", .number = 1}},
    {"press Jump", {.kind = CommandKind::Press, .name = "Jump"}},
    {"release Fire Button", {.kind = CommandKind::Release, .name = "Fire Button"}},
    {"key Escape", {.kind = CommandKind::Key, .key = KeyCode::Escape}},
    {"key Alpha1", {.kind = CommandKind::Key, .key = KeyCode::Alpha1}},
    {"focus gained", {.kind = CommandKind::Focus, .flag = true}},
    {"focus lost", {.kind = CommandKind::Focus, .flag = false}},
    // the world
    {"place Player 1 2.5 -3", {.kind = CommandKind::Place, .path = "Player", .point = {1, 2.5f, -3}}},
    {"place Player at Spawn/Point", {.kind = CommandKind::PlaceAt, .path = "Player", .target = "Spawn/Point"}},
    // expectations
    {"expect log Coins: 5", {.kind = CommandKind::ExpectLog, .text = "Coins: 5"}},
    {"expect nolog Failure in", {.kind = CommandKind::ExpectNoLog, .text = "Failure in"}},
    {"expect logcount 0 Saved", {.kind = CommandKind::ExpectLogCount, .text = "Saved", .count = 0}},
    {"expect logcount 2 Saved  twice", {.kind = CommandKind::ExpectLogCount, .text = "Saved  twice", .count = 2}},
    {"expect text Canvas/Coins 250 coins", {.kind = CommandKind::ExpectText, .path = "Canvas/Coins", .text = "250 coins"}},
    // A '#' glued to a word is text, not a comment.
    {"expect text Board/Rank#1 Best#2", {.kind = CommandKind::ExpectText, .path = "Board/Rank#1", .text = "Best#2"}},
    {"expect active Canvas/Shop false", {.kind = CommandKind::ExpectActive, .path = "Canvas/Shop", .flag = false}},
    {"expect exists Enemy(Clone) true", {.kind = CommandKind::ExpectExists, .path = "Enemy(Clone)", .flag = true}},
    {"expect pref name Ada Lovelace", {.kind = CommandKind::ExpectPref, .name = "name", .text = "Ada Lovelace"}},
    {"expect pref coins (none)", {.kind = CommandKind::ExpectPref, .name = "coins", .text = "(none)"}},
    {"expect coins -3", {.kind = CommandKind::ExpectCoins, .count = -3}},
    // output
    {"expect near Player 1 0 -2.5 0.1", {.kind = CommandKind::ExpectNear, .path = "Player", .number = 0.1, .point = {1, 0, -2.5f}}},
    {"expect rot Player 0 350 0 1", {.kind = CommandKind::ExpectRot, .path = "Player", .number = 1, .point = {0, 350, 0}}},
    {"expect scale Plant#2 1 1 1 0", {.kind = CommandKind::ExpectScale, .path = "Plant#2", .number = 0, .point = {1, 1, 1}}},
    {"expect children Canvas/Panel 3", {.kind = CommandKind::ExpectChildren, .path = "Canvas/Panel", .count = 3}},
    {"expect anim Player Speed 0.5", {.kind = CommandKind::ExpectAnim, .path = "Player", .name = "Speed", .text = "0.5"}},
    {"expect anim Player isHolding true", {.kind = CommandKind::ExpectAnim, .path = "Player", .name = "isHolding", .text = "true"}},
    {"expect fill Enemy/healthFill 0.6", {.kind = CommandKind::ExpectFill, .path = "Enemy/healthFill", .number = 0.6}},
    {"expect interactable Canvas/Buy false", {.kind = CommandKind::ExpectInteractable, .path = "Canvas/Buy", .flag = false}},
    {"expect enabled Player ThirdPersonController true",
     {.kind = CommandKind::ExpectEnabled, .path = "Player", .name = "ThirdPersonController", .flag = true}},
    {"expect quoted Canvas/Label \"\"", {.kind = CommandKind::ExpectQuoted, .path = "Canvas/Label", .text = ""}},
    {"expect quoted Canvas/Label \" a # b\\n\"  # comment",
     {.kind = CommandKind::ExpectQuoted, .path = "Canvas/Label", .text = " a # b\n"}},
    {"activate Canvas/Shop true", {.kind = CommandKind::Activate, .path = "Canvas/Shop", .flag = true}},
    {"timescale 0", {.kind = CommandKind::TimeScale, .number = 0}},
    {"timescale 0.5", {.kind = CommandKind::TimeScale, .number = 0.5}},
    {"timescale 100", {.kind = CommandKind::TimeScale, .number = 100}},
    {"kill", {.kind = CommandKind::Kill}},
    {"kill after save 2", {.kind = CommandKind::KillAfterSave, .count = 2}},
    {"expect saves 0", {.kind = CommandKind::ExpectSaves, .count = 0}},
    {"expect light sun 1.2", {.kind = CommandKind::ExpectLight, .name = "sun", .number = 1.2}},
    {"expect light reflection 0.4", {.kind = CommandKind::ExpectLight, .name = "reflection", .number = 0.4}},
    {"clock set 2024-02-29T23:59:59Z", {.kind = CommandKind::ClockSet, .text = "2024-02-29T23:59:59Z"}},
    {"clock advance 86400", {.kind = CommandKind::ClockAdvance, .count = 86400}},
    {"clock advance -1", {.kind = CommandKind::ClockAdvance, .count = -1}},
    {"print coins", {.kind = CommandKind::PrintCoins}},
    {"print prefs", {.kind = CommandKind::PrintPrefs}},
    {"print log", {.kind = CommandKind::PrintLog}},
    {"print tree", {.kind = CommandKind::PrintTree}},
    {"print tree Canvas/Shop", {.kind = CommandKind::PrintTree, .path = "Canvas/Shop"}},
    {"print text Canvas/Coins", {.kind = CommandKind::PrintText, .path = "Canvas/Coins"}},
    {"print pos Player", {.kind = CommandKind::PrintPos, .path = "Player"}},
    {"expect hit UIManager/shopButton", {.kind = CommandKind::ExpectHit, .path = "UIManager/shopButton"}},
    {"screenshot out/menu.png", {.kind = CommandKind::Screenshot, .path = "out/menu.png"}},
    // what the player hears and sees
    {"sounds clear", {.kind = CommandKind::SoundsClear}},
    {"expect sound Click", {.kind = CommandKind::ExpectSound, .text = "Click"}},
    {"expect sound Big  Bell", {.kind = CommandKind::ExpectSound, .text = "Big  Bell"}},
    {"expect soundcount 0 coin", {.kind = CommandKind::ExpectSoundCount, .text = "coin", .count = 0}},
    {"expect soundcount 40 Click", {.kind = CommandKind::ExpectSoundCount, .text = "Click", .count = 40}},
    {"expect nosound sold", {.kind = CommandKind::ExpectNoSound, .text = "sold"}},
    {"expect soundvolume 0.15 Click", {.kind = CommandKind::ExpectSoundVolume, .text = "Click", .number = 0.15}},
    {"print sounds", {.kind = CommandKind::PrintSounds}},
    {"expect skybox NightSkybox", {.kind = CommandKind::ExpectSkybox, .text = "NightSkybox"}},
    {"expect skybox (none)", {.kind = CommandKind::ExpectSkybox, .text = "(none)"}},
    {"expect material Player TabbyFur", {.kind = CommandKind::ExpectMaterial, .path = "Player", .text = "TabbyFur"}},
    {"expect sprite Services/AdPanels/adBreakPanel/countdownImage Count 3",
     {.kind = CommandKind::ExpectSprite, .path = "Services/AdPanels/adBreakPanel/countdownImage", .text = "Count 3"}},
    {"expect playing Shot/Trail true", {.kind = CommandKind::ExpectPlaying, .path = "Shot/Trail", .flag = true}},
    {"expect playing Shot/Trail false", {.kind = CommandKind::ExpectPlaying, .path = "Shot/Trail", .flag = false}},
    {"expect opened garden.example/privacy", {.kind = CommandKind::ExpectOpened, .text = "garden.example/privacy"}},
    {"expect noopened", {.kind = CommandKind::ExpectNoOpened}},
    {"expect scene GamePlay2", {.kind = CommandKind::ExpectScene, .name = "GamePlay2"}},
    {"expect timescale 0", {.kind = CommandKind::ExpectTimeScale, .number = 0}},
    {"expect timescale 0.5", {.kind = CommandKind::ExpectTimeScale, .number = 0.5}},
    {"expect line Coins:  5 ", {.kind = CommandKind::ExpectLine, .text = "Coins:  5"}},
    // The first " || " splits; "||" without the spaces is text.
    {"expect order a||b || c || d", {.kind = CommandKind::ExpectOrder, .target = "c || d", .text = "a||b"}},
    {"expect order Rewarded ad loaded || Reward Zentara Will Display",
     {.kind = CommandKind::ExpectOrder, .target = "Reward Zentara Will Display", .text = "Rewarded ad loaded"}},
    {"clock zone +05:30", {.kind = CommandKind::ClockZone, .text = "+05:30", .count = 19800}},
    {"clock zone -18:00", {.kind = CommandKind::ClockZone, .text = "-18:00", .count = -64800}},
    {"clock zone +00:00", {.kind = CommandKind::ClockZone, .text = "+00:00"}},
    // what a live network raises on its own
    {"ads mediation rewarded event reward",
     {.kind = CommandKind::AdsEvent, .target = "rewarded", .name = "mediation", .text = "reward"}},
    {"ads mediation rewarded revenue 0", {.kind = CommandKind::AdsRevenue, .target = "rewarded", .name = "mediation"}},
    {"ads mediation banner revenue 0.0123",
     {.kind = CommandKind::AdsRevenue, .target = "banner", .name = "mediation", .number = 0.0123}},
    {"ads second interstitial revenue 1000000",
     {.kind = CommandKind::AdsRevenue, .target = "interstitial", .name = "second", .number = 1e6}},
    {"ads mediation mrec click", {.kind = CommandKind::AdsClick, .target = "mrec", .name = "mediation"}},
    {"ads second banner click", {.kind = CommandKind::AdsClick, .target = "banner", .name = "second"}},
    {"ads mediation appopen load fail NoFill",
     {.kind = CommandKind::AdsLoad, .target = "appopen", .name = "mediation", .text = "fail", .count = 204}},
    // a word that picks another command elsewhere in the line is a PATH or a name here
    {"place at 1 2 3", {.kind = CommandKind::Place, .path = "at", .point = {1, 2, 3}}},
};

// Parses each row as a script of its own, so that one row can't influence another. Several rows
// sit exactly on a limit whose far side is in kMalformed: seed 4294967295 against 4294967296,
// timescale 100 against 100.5, a frame time of 1000 against 1001. Change both tables together when
// a limit moves.
TEST(ScenarioParserTest, WellFormedLinesParseToTheirCommand) {
    for (const WellFormed& c : kWellFormed) {
        // The table shares one loop body, so a failure message would not tell which row it belongs
        // to without this trace.
        SCOPED_TRACE(c.line);
        auto parsed = ParseScenario(c.line);
        // The streamed part is evaluated only when the assertion fails, so front() isn't called on
        // the empty error list of a good line. An ASSERT also leaves the test at once, and the
        // rows after a failing one are then not tried.
        ASSERT_TRUE(parsed.ok()) << parsed.errors.front().Message();
        // Has to be an ASSERT, because front() on an empty vector is undefined.
        ASSERT_EQ(parsed.commands.size(), 1u);
        // A copy, since line and source are reset below before the comparison.
        Command got = parsed.commands.front();
        // Checked here for all rows alike, which saves each row from stating it.
        EXPECT_EQ(got.line, 1);
        // Back to the value that an expected command has when its row doesn't name a line. Without
        // this reset the comparison below would see 1 against 0.
        got.line = 0;
        // The source would only repeat the row's own text. What it keeps and drops is tested in
        // CommentsBlankLinesAndLineEndsAreNotCommands.
        got.source.clear();
        // A mismatch is printed through app::PrintTo above. GoogleTest finds it by
        // argument-dependent lookup, so it has to stay in the namespace of Command.
        EXPECT_EQ(got, c.expected);
    }
}

TEST(ScenarioParserTest, CommentsBlankLinesAndLineEndsAreNotCommands) {
    const char* script =
        "# expect-exit: 0\n"
        "\n"
        "   \t\n"
        "  start   # boot the game\r\n"
        "    # indented comment\n"
        "expect log  spaced#text # trailing comment \r\n"
        "frames 2";  // no final newline
    // The result is kept whole, because both its error state and the order of its commands are
    // checked.
    auto parsed = ParseScenario(script);
    ASSERT_TRUE(parsed.ok());
    // Guards the indexing below: with fewer than three commands, the accesses up to [2] would run
    // past the end.
    ASSERT_EQ(parsed.commands.size(), 3u);

    // Commands come out in script order, so index 0 is the first line that isn't skipped.
    EXPECT_EQ(parsed.commands[0].kind, CommandKind::Start);
    EXPECT_EQ(parsed.commands[0].line, 4);
    // The leading blanks, the comment with the blanks before it, and the \r are all gone from the
    // source.
    EXPECT_EQ(parsed.commands[0].source, "start");

    // TEXT keeps inner text as written but loses the comment and the blanks before it.
    EXPECT_EQ(parsed.commands[1].line, 6);
    // Two blanks follow "log". The first separates the word from TEXT and is dropped, the second
    // belongs to TEXT and stays. The '#' in "spaced#text" has no blank before it and is therefore
    // text, whereas the next one has a blank before it and starts the comment.
    EXPECT_EQ(parsed.commands[1].text, " spaced#text");
    // Inner blanks survive in the source too: both of those after "log" are still there, although
    // text has just one of them.
    EXPECT_EQ(parsed.commands[1].source, "expect log  spaced#text");

    // The last line has no line end, and it must neither be lost nor be numbered differently.
    EXPECT_EQ(parsed.commands[2].line, 7);
    // Shows that the final digit was read although the script stops right after it.
    EXPECT_EQ(parsed.commands[2].count, 2);
}

// A script without commands is valid, not an error. Callers therefore can't take an empty command
// list as a sign of failure and have to ask ok().
TEST(ScenarioParserTest, AnEmptyScriptHasNoCommands) {
    // Three ways to have nothing to do: no characters at all, line ends alone, and a comment
    // alone.
    for (const char* script : {"", "\n\n", "# only a comment\n"}) {
        auto parsed = ParseScenario(script);
        EXPECT_TRUE(parsed.ok());
        EXPECT_TRUE(parsed.commands.empty());
    }
}

// --- malformed lines

struct MalformedLine {
    const char* line;
    // Found anywhere in the reason, so a row can give just the telling part. "expected 'expect
    // log" matches the start of a longer usage text this way. Keep fragments long enough to tell
    // one cause from another.
    const char* reason;  // a fragment of the reported reason
};

// A wrong number of words is answered with the usage line, a wrong value with the word itself.
// Near neighbours show which check speaks first: "+05:60" is refused for its form, while "-99:00"
// has the right form and is refused for its range. 1e400 doesn't fit a double and is "not a
// number"; 1e39 fits a double but not a float and is "too large" where a float is stored. Names
// are case-sensitive, hence the rows with Start, True and escape. 2023-02-29 is refused because
// 2023 is no leap year; kWellFormed accepts the same day in 2024.
const MalformedLine kMalformed[] = {
    // unknown commands and sub-commands
    {"jump 3", "unknown command 'jump'"},
    {"Start", "unknown command 'Start'"},
    {"prefs reset", "unknown prefs command 'reset'"},
    {"prefs", "expected 'prefs clear'"},
    {"expect banana 3", "unknown expectation 'banana'"},
    {"expect", "expected 'expect log"},
    {"print everything", "unknown print 'everything'"},
    {"prefs set a double 1", "unknown preference type 'double'"},
    // argument count
    {"start now", "expected 'start'"},
    {"frames", "expected 'frames N [DT]'"},
    {"frames 1 0.5 2", "expected 'frames N [DT]'"},
    {"seconds", "expected 'seconds S [DT]'"},
    {"load", "expected 'load SCENE'"},
    {"click", "expected 'click PATH'"},
    {"click A B", "expected 'click PATH'"},
    {"expect hit", "expected 'expect hit PATH'"},
    {"expect hit A B", "expected 'expect hit PATH'"},
    {"screenshot", "expected 'screenshot FILE'"},
    {"screenshot a b", "expected 'screenshot FILE'"},
    {"tap 1", "expected 'tap X Y'"},
    {"tap at", "expected 'tap at PATH'"},
    {"tap at A B", "expected 'tap at PATH'"},
    {"axis Jump", "expected 'axis NAME VALUE'"},
    {"press", "expected 'press NAME'"},
    {"release   ", "expected 'release NAME'"},
    {"key", "expected 'key CODE'"},
    {"place A 1 2", "expected 'place PATH X Y Z'"},
    {"place A at", "expected 'place PATH at PATH2'"},
    {"place A at B C", "expected 'place PATH at PATH2'"},
    {"prefs set a int", "expected 'prefs set KEY int|float|string VALUE'"},
    {"prefs set a string", "expected 'prefs set KEY int|float|string VALUE'"},
    {"prefs set a int 1 2", "expected 'prefs set KEY int|float|string VALUE'"},
    {"prefs delete", "expected 'prefs delete KEY'"},
    {"prefs clear all", "expected 'prefs clear'"},
    {"expect log", "expected 'expect log TEXT'"},
    {"expect log   # only a comment", "expected 'expect log TEXT'"},
    {"expect logcount 2", "expected 'expect logcount N TEXT'"},
    {"expect text Canvas/Coins", "expected 'expect text PATH TEXT'"},
    {"expect active A", "expected 'expect active PATH true|false'"},
    {"expect pref coins", "expected 'expect pref KEY VALUE'"},
    {"expect coins", "expected 'expect coins N'"},
    {"print tree A B", "expected 'print tree [PATH]'"},
    {"expect light moon 1", "light 'moon' is not sun, ambient or reflection"},
    {"expect light sun", "expected 'expect light sun|ambient|reflection V'"},
    {"clock set 2023-02-29T10:00:00Z", "'2023-02-29T10:00:00Z' is not a UTC time YYYY-MM-DDTHH:MM:SSZ"},
    {"clock set 2024-01-01T24:00:00Z", "'2024-01-01T24:00:00Z' is not a UTC time YYYY-MM-DDTHH:MM:SSZ"},
    {"clock set 2024-01-01 10:00:00", "expected 'clock set YYYY-MM-DDTHH:MM:SSZ'"},
    {"clock advance 1.5", "'1.5' is not a whole number"},
    {"print pos", "expected 'print pos PATH'"},
    {"print coins now", "expected 'print coins'"},
    {"expect near A 1 2 3", "expected 'expect near PATH X Y Z R'"},
    {"expect rot A 1 2 3 4 5", "expected 'expect rot PATH X Y Z R'"},
    {"expect children A", "expected 'expect children PATH N'"},
    {"expect anim A Speed", "expected 'expect anim PATH PARAM VALUE'"},
    {"expect fill A", "expected 'expect fill PATH V'"},
    {"expect interactable A", "expected 'expect interactable PATH true|false'"},
    {"expect enabled A true", "expected 'expect enabled PATH TYPE true|false'"},
    {"expect quoted A", "expected 'expect quoted PATH \"TEXT\"'"},
    {"expect quoted A plain", "is not one JSON string"},
    {"expect quoted A \"open", "is not one JSON string"},
    {"expect quoted A \"a\" \"b\"", "is not one JSON string"},
    {"activate A", "expected 'activate PATH true|false'"},
    {"timescale", "expected 'timescale X'"},
    {"kill now", "expected 'kill'"},
    {"kill after", "expected 'kill after save N'"},
    {"kill after 1", "expected 'kill after save N'"},
    {"kill after saves 1", "kill after needs save N"},
    {"kill after save 0", "0 is out of range"},
    {"kill after save 1 2", "expected 'kill after save N'"},
    {"expect saves", "expected 'expect saves N'"},
    {"expect saves -1", "-1 is out of range"},
    // bad numbers
    {"expect near A 1 2 3 -1", "radius -1 must not be negative"},
    {"expect children A -1", "-1 is out of range"},
    {"expect anim A Speed fast", "'fast' is not a number"},
    {"timescale -1", "time scale -1 must not be negative"},
    {"timescale 100.5", "time scale 100.5 is above the largest, 100"},
    {"timescale 1e30", "time scale 1e30 is above the largest, 100"},
    {"frames ten", "'ten' is not a whole number"},
    {"frames 1.5", "'1.5' is not a whole number"},
    {"frames +3", "'+3' is not a whole number"},
    {"frames -1", "-1 is out of range"},
    {"frames 2 0", "frame time 0 must be above 0"},
    {"frames 2 -0.1", "frame time -0.1 must be above 0"},
    {"seconds -1", "seconds -1 must not be negative"},
    {"seconds nan", "'nan' is not a number"},
    // Huge, tiny and non-finite numbers never reach a conversion.
    {"seconds 1e30", "seconds 1e30 is out of range (0 to 1000000)"},
    {"seconds 1000001", "is out of range (0 to 1000000)"},
    {"seconds 1 1e-40", "frame time 1e-40 is out of range (1e-06 to 1000 s)"},
    {"frames 3 1e-7", "frame time 1e-7 is out of range"},
    {"frames 3 1001", "frame time 1001 is out of range"},
    {"seconds 1e400", "'1e400' is not a number"},
    {"seconds 1 inf", "'inf' is not a number"},
    {"frames 1 -nan", "'-nan' is not a number"},
    {"prefs set a float nan", "'nan' is not a number"},
    {"prefs set a float -infinity", "'-infinity' is not a number"},
    {"axis Mouse X NaN", "'NaN' is not a number"},
    {"place A 0 inf 0", "'inf' is not a number"},
    {"tap 1e39 0", "1e39 is too large"},
    {"tap inf 0", "'inf' is not a number"},
    {"tap 1 2x", "'2x' is not a number"},
    {"axis Joystick Move X fast", "'fast' is not a number"},
    {"place A 1 2 z", "'z' is not a number"},
    {"seed -1", "-1 is out of range"},
    {"seed 4294967296", "4294967296 is out of range"},
    {"memory lots", "'lots' is not a whole number"},
    {"prefs set a int 1.5", "'1.5' is not a whole number"},
    {"prefs set a int 3000000000", "3000000000 is out of range"},
    {"prefs set a float 1e39", "1e39 is too large"},
    {"expect logcount -1 x", "-1 is out of range"},
    {"expect coins many", "'many' is not a whole number"},
    // bad true/false and choices
    {"online maybe", "'maybe' is not true or false"},
    {"online True", "'True' is not true or false"},
    {"expect active A yes", "'yes' is not true or false"},
    {"expect exists A 1", "'1' is not true or false"},
    {"activate A on", "'on' is not true or false"},
    {"expect enabled A Button yes", "'yes' is not true or false"},
    {"focus sideways", "'sideways' is not gained or lost"},
    // what the player hears and sees
    {"sounds", "expected 'sounds clear'"},
    {"sounds clear all", "expected 'sounds clear'"},
    {"sounds reset", "unknown sounds command 'reset'"},
    {"expect sound", "expected 'expect sound NAME'"},
    {"expect nosound   # only a comment", "expected 'expect nosound NAME'"},
    {"expect soundcount 2", "expected 'expect soundcount N NAME'"},
    {"expect soundcount -1 Click", "-1 is out of range"},
    {"expect soundcount many Click", "'many' is not a whole number"},
    {"expect soundvolume Click", "expected 'expect soundvolume V NAME'"},
    {"expect soundvolume loud Click", "'loud' is not a number"},
    {"expect soundvolume nan Click", "'nan' is not a number"},
    {"print sounds now", "expected 'print sounds'"},
    {"expect skybox", "expected 'expect skybox NAME'"},
    {"expect material Player", "expected 'expect material PATH NAME'"},
    {"expect sprite Image", "expected 'expect sprite PATH NAME'"},
    {"expect playing Trail", "expected 'expect playing PATH true|false'"},
    {"expect playing Trail yes", "'yes' is not true or false"},
    {"expect opened", "expected 'expect opened TEXT'"},
    {"expect noopened garden", "expected 'expect noopened'"},
    {"expect scene", "expected 'expect scene NAME'"},
    {"expect scene Game Play", "expected 'expect scene NAME'"},
    {"expect timescale", "expected 'expect timescale V'"},
    {"expect timescale inf", "'inf' is not a number"},
    {"expect line", "expected 'expect line TEXT'"},
    {"expect order a then b", "expected 'expect order TEXT1 || TEXT2'"},
    {"expect order a||b", "expected 'expect order TEXT1 || TEXT2'"},
    {"expect order  || b", "expected 'expect order TEXT1 || TEXT2'"},
    {"expect order a ||", "expected 'expect order TEXT1 || TEXT2'"},
    {"clock zone", "expected 'clock zone +HH:MM|-HH:MM'"},
    {"clock zone 05:30", "'05:30' is not a zone offset +HH:MM or -HH:MM"},
    {"clock zone +5:30", "'+5:30' is not a zone offset"},
    {"clock zone +05:60", "'+05:60' is not a zone offset"},
    {"clock zone +0a:00", "'+0a:00' is not a zone offset"},
    {"clock zone +18:01", "zone offset +18:01 is out of range (-18:00 to +18:00)"},
    {"clock zone -99:00", "zone offset -99:00 is out of range"},
    {"clock zone +05:30 UTC", "expected 'clock zone +HH:MM|-HH:MM'"},
    {"clock stop", "clock needs set, advance or zone"},
    // what a live network raises on its own
    {"ads mediation interstitial event reward", "the only event raised on its own is 'ads mediation rewarded event reward'"},
    {"ads mediation rewarded event hidden", "the only event raised on its own"},
    {"ads mediation rewarded event", "expected 'ads mediation rewarded event reward'"},
    {"ads mediation rewarded revenue", "expected 'ads NETWORK FORMAT revenue VALUE'"},
    {"ads mediation rewarded revenue -0.01", "revenue -0.01 is out of range (0 to 1000000)"},
    {"ads mediation rewarded revenue 1e7", "revenue 1e7 is out of range"},
    {"ads mediation rewarded revenue nan", "'nan' is not a number"},
    {"ads mediation rewarded revenue 0.1 USD", "expected 'ads NETWORK FORMAT revenue VALUE'"},
    {"ads mediation banner click now", "expected 'ads NETWORK FORMAT click'"},
    {"ads second rewarded click", "unknown ad format 'rewarded' of the second network"},
    {"ads mediation rewarded tap", "expected 'ads NETWORK FORMAT load|show|revenue|click ...'"},
    // the line's words pick the command the closest: `ready` in third place before a later word
    {"ads mediation ready load", "'load' is not true or false"},
    {"ads bogus banner load ok", "unknown ad network 'bogus'"},
    {"ads mediation bogus", "unknown ad format 'bogus'"},
    // key codes are the exact enumerator names
    {"key Banana", "unknown key code 'Banana'"},
    {"key escape", "unknown key code 'escape'"},
};

// Each row has to give exactly one error and no command. The first problem found ends the work on
// a line, so a row with several faults would pin the order of the checks as well as the message.
TEST(ScenarioParserTest, MalformedLinesAreReportedWithTheirReason) {
    for (const MalformedLine& c : kMalformed) {
        // Names the row in a failure message, as many rows share the same reason.
        SCOPED_TRACE(c.line);
        auto parsed = ParseScenario(c.line);
        // A bad line must not leave a half-filled command behind, which a caller could run by
        // mistake.
        EXPECT_TRUE(parsed.commands.empty());
        // Stops before errors[0] is read from an empty list, and also refuses a second error for
        // the same line.
        ASSERT_EQ(parsed.errors.size(), 1u);
        EXPECT_EQ(parsed.errors[0].line, 1);
        EXPECT_NE(parsed.errors[0].reason.find(c.reason), std::string::npos) << parsed.errors[0].reason;
    }
}

// The parser goes on after a bad line, so one run reports all mistakes of a script. The bad lines
// are mixed with good, empty and comment lines, so that a count of errors or commands can't pass
// for a line number.
TEST(ScenarioParserTest, EveryMalformedLineIsReportedWithItsLineNumber) {
    const char* script =
        "start\n"
        "# comment\n"
        "jump 3\n"
        "frames 10\n"
        "\n"
        "online maybe # why not\r\n"
        "expect log fine\n"
        "key Banana";
    auto parsed = ParseScenario(script);
    // Both an error for a good line and a stop after the first bad one would show here, before the
    // list is indexed.
    ASSERT_EQ(parsed.errors.size(), 3u);
    EXPECT_EQ(parsed.errors[0].line, 3);
    EXPECT_EQ(parsed.errors[1].line, 6);
    EXPECT_EQ(parsed.errors[2].line, 8);
    // The message quotes the line as written, comment included, without the line end.
    EXPECT_EQ(parsed.errors[0].Message(), "ERROR line 3: unknown command 'jump': jump 3");
    // The format is "ERROR line N: ", the reason, ": " and the line. The comment is kept here,
    // unlike in the source of a parsed command, which drops it. The \r is left out, as it would
    // garble a terminal.
    EXPECT_EQ(parsed.errors[1].Message(), "ERROR line 6: 'maybe' is not true or false: online maybe # why not");
    // One bad line is enough to make the whole result not ok, even though the good lines around it
    // parse.
    EXPECT_FALSE(parsed.ok());
}

}  // namespace
