#include "app/scenario/CommandTable.h"

#include <cstdlib>

#include "app/scenario/CommandGroups.h"

namespace app {
namespace {

// Every scenario command. The lexical rules (TEXT, PATH, NETWORK, ...) are in ScenarioParser.h.
constexpr CommandSpec kCommands[] = {
    // --- set-up
    {CommandKind::Seed, "seed", "seed N", ParseSetUpCommand, RunSetUpCommand},
    {CommandKind::PrefsClear, "prefs clear", "prefs clear", ParseSetUpCommand, RunSetUpCommand},
    {CommandKind::PrefsSet, "prefs set", "prefs set KEY int|float|string VALUE", ParseSetUpCommand, RunSetUpCommand},
    {CommandKind::PrefsDelete, "prefs delete", "prefs delete KEY", ParseSetUpCommand, RunSetUpCommand},
    {CommandKind::Online, "online", "online true|false", ParseSetUpCommand, RunSetUpCommand},
    {CommandKind::Memory, "memory", "memory MB", ParseSetUpCommand, RunSetUpCommand},
    // The wall clock, in UTC, standing still.
    {CommandKind::ClockSet, "clock set", "clock set YYYY-MM-DDTHH:MM:SSZ", ParseSetUpCommand, RunSetUpCommand},
    // Moves the wall clock by whole seconds (negative: back).
    {CommandKind::ClockAdvance, "clock advance", "clock advance SECONDS", ParseSetUpCommand, RunSetUpCommand},
    // The local offset from UTC that the game sees (up to 18:00 either way).
    {CommandKind::ClockZone, "clock zone", "clock zone +HH:MM|-HH:MM", ParseSetUpCommand, RunSetUpCommand},
    // --- scenes and time
    {CommandKind::Start, "start", "start", ParseTimeCommand, RunTimeCommand},
    {CommandKind::Load, "load", "load SCENE", ParseTimeCommand, RunTimeCommand},
    {CommandKind::Frames, "frames", "frames N [DT]", ParseTimeCommand, RunTimeCommand},
    {CommandKind::Seconds, "seconds", "seconds S [DT]", ParseTimeCommand, RunTimeCommand},
    // The game's time scale, 0 to 100.
    {CommandKind::TimeScale, "timescale", "timescale X", ParseTimeCommand, RunTimeCommand},
    // --- input
    {CommandKind::Click, "click", "click PATH", ParseInputCommand, RunInputCommand},
    {CommandKind::Tap, "tap", "tap X Y", ParseInputCommand, RunInputCommand},
    {CommandKind::TapAt, "tap at", "tap at PATH", ParseInputCommand, RunInputCommand},
    {CommandKind::Axis, "axis", "axis NAME VALUE", ParseInputCommand, RunInputCommand},
    {CommandKind::Press, "press", "press NAME", ParseInputCommand, RunInputCommand},
    {CommandKind::Release, "release", "release NAME", ParseInputCommand, RunInputCommand},
    {CommandKind::Key, "key", "key CODE", ParseInputCommand, RunInputCommand},
    {CommandKind::Focus, "focus", "focus gained|lost", ParseInputCommand, RunInputCommand},
    // --- the world
    {CommandKind::Place, "place", "place PATH X Y Z", ParseWorldCommand, RunWorldCommand},
    {CommandKind::PlaceAt, "place at", "place PATH at PATH2", ParseWorldCommand, RunWorldCommand, "place _ at"},
    // The object's own active flag.
    {CommandKind::Activate, "activate", "activate PATH true|false", ParseWorldCommand, RunWorldCommand},
    // Ends the run as a killed process (no quit, no flush of the preferences).
    {CommandKind::Kill, "kill", "kill", ParseWorldCommand, RunWorldCommand},
    // The same, right after the N-th save of the preferences from here on.
    {CommandKind::KillAfterSave, "kill after save", "kill after save N", ParseWorldCommand, RunWorldCommand, "kill after"},
    // --- expectations
    {CommandKind::ExpectLog, "expect log", "expect log TEXT", ParseExpectCommand, RunExpectCommand},
    {CommandKind::ExpectNoLog, "expect nolog", "expect nolog TEXT", ParseExpectCommand, RunExpectCommand},
    {CommandKind::ExpectLogCount, "expect logcount", "expect logcount N TEXT", ParseExpectCommand, RunExpectCommand},
    {CommandKind::ExpectText, "expect text", "expect text PATH TEXT", ParseExpectObjectCommand, RunExpectObjectCommand},
    {CommandKind::ExpectActive, "expect active", "expect active PATH true|false", ParseExpectObjectCommand, RunExpectObjectCommand},
    {CommandKind::ExpectExists, "expect exists", "expect exists PATH true|false", ParseExpectObjectCommand, RunExpectObjectCommand},
    {CommandKind::ExpectPref, "expect pref", "expect pref KEY VALUE", ParseExpectCommand, RunExpectCommand},
    {CommandKind::ExpectCoins, "expect coins", "expect coins N", ParseExpectCommand, RunExpectCommand},
    // Preference saves since the previous `expect saves` (or the run's start).
    {CommandKind::ExpectSaves, "expect saves", "expect saves N", ParseExpectCommand, RunExpectCommand},
    // World position within R (R >= 0).
    {CommandKind::ExpectNear, "expect near", "expect near PATH X Y Z R", ParseExpectObjectCommand, RunExpectObjectCommand},
    // Each world Euler angle within R degrees, the short way round.
    {CommandKind::ExpectRot, "expect rot", "expect rot PATH X Y Z R", ParseExpectObjectCommand, RunExpectObjectCommand},
    // Local scale within R.
    {CommandKind::ExpectScale, "expect scale", "expect scale PATH X Y Z R", ParseExpectObjectCommand, RunExpectObjectCommand},
    // Children whose own active flag is set.
    {CommandKind::ExpectChildren, "expect children", "expect children PATH N", ParseExpectObjectCommand, RunExpectObjectCommand},
    // Animator parameter, a number or true/false.
    {CommandKind::ExpectAnim, "expect anim", "expect anim PATH PARAM VALUE", ParseExpectObjectCommand, RunExpectObjectCommand},
    // The image's fill amount within 0.01.
    {CommandKind::ExpectFill, "expect fill", "expect fill PATH V", ParseExpectObjectCommand, RunExpectObjectCommand},
    // The button on the object.
    {CommandKind::ExpectInteractable, "expect interactable", "expect interactable PATH true|false", ParseExpectObjectCommand, RunExpectObjectCommand},
    // The first component of that type name (a namespace before it is allowed; "Collider" is any 3D collider).
    {CommandKind::ExpectEnabled, "expect enabled", "expect enabled PATH TYPE true|false", ParseExpectObjectCommand, RunExpectObjectCommand},
    // A label's text as one JSON string.
    {CommandKind::ExpectQuoted, "expect quoted", "expect quoted PATH \"TEXT\"", ParseExpectObjectCommand, RunExpectObjectCommand},
    // The sun's, ambient or reflection intensity within 0.01.
    {CommandKind::ExpectLight, "expect light", "expect light sun|ambient|reflection V", ParseExpectCommand, RunExpectCommand},
    // A press at the centre of PATH's rect reaches PATH or an element inside it.
    {CommandKind::ExpectHit, "expect hit", "expect hit PATH", ParseExpectObjectCommand, RunExpectObjectCommand},
    // --- what the player hears and sees
    // A play is a source's Play (a music change too), a one-shot or a clip played
    // at a point; a stop is no play. NAME is a clip name, the rest of the line.
    // Forgets the plays so far.
    {CommandKind::SoundsClear, "sounds clear", "sounds clear", ParseObserveCommand, RunObserveCommand, "sounds"},
    // Played at least once since the last `sounds clear` (or the start).
    {CommandKind::ExpectSound, "expect sound", "expect sound NAME", ParseObserveCommand, RunObserveCommand},
    // Played exactly N times since then.
    {CommandKind::ExpectSoundCount, "expect soundcount", "expect soundcount N NAME", ParseObserveCommand, RunObserveCommand},
    // Not played since then.
    {CommandKind::ExpectNoSound, "expect nosound", "expect nosound NAME", ParseObserveCommand, RunObserveCommand},
    // Played since then, every time at V (within 0.001): the source's volume for a Play, the volume scale of a
    // one-shot.
    {CommandKind::ExpectSoundVolume, "expect soundvolume", "expect soundvolume V NAME", ParseObserveCommand, RunObserveCommand},
    // The skybox in use, as `print tree` shows it ("(none)" for none).
    {CommandKind::ExpectSkybox, "expect skybox", "expect skybox NAME", ParseObserveCommand, RunObserveCommand},
    // The first material of the renderer on the object itself.
    {CommandKind::ExpectMaterial, "expect material", "expect material PATH NAME", ParseObserveCommand, RunObserveCommand},
    // The sprite of the image on the object ("(none)" for none).
    {CommandKind::ExpectSprite, "expect sprite", "expect sprite PATH NAME", ParseObserveCommand, RunObserveCommand},
    // The particle system on the object is playing.
    {CommandKind::ExpectPlaying, "expect playing", "expect playing PATH true|false", ParseObserveCommand, RunObserveCommand},
    // A web address the game had opened contains TEXT.
    {CommandKind::ExpectOpened, "expect opened", "expect opened TEXT", ParseObserveCommand, RunObserveCommand},
    // The game had no web address opened.
    {CommandKind::ExpectNoOpened, "expect noopened", "expect noopened", ParseObserveCommand, RunObserveCommand},
    // The active scene.
    {CommandKind::ExpectScene, "expect scene", "expect scene NAME", ParseObserveCommand, RunObserveCommand},
    // The game's time scale within 0.001.
    {CommandKind::ExpectTimeScale, "expect timescale", "expect timescale V", ParseObserveCommand, RunObserveCommand},
    // A log line whose text (without "[info] " and the like) is TEXT.
    {CommandKind::ExpectLine, "expect line", "expect line TEXT", ParseObserveCommand, RunObserveCommand},
    // A line containing TEXT1, and a later line containing TEXT2; " || " (spaces around) splits the two, at its
    // first occurrence.
    {CommandKind::ExpectOrder, "expect order", "expect order TEXT1 || TEXT2", ParseObserveCommand, RunObserveCommand},
    // One line per play since the last `sounds clear`: clip, volume, object.
    {CommandKind::PrintSounds, "print sounds", "print sounds", ParseObserveCommand, RunObserveCommand},
    // --- output
    {CommandKind::PrintCoins, "print coins", "print coins", ParseOutputCommand, RunOutputCommand},
    {CommandKind::PrintPrefs, "print prefs", "print prefs", ParseOutputCommand, RunOutputCommand},
    {CommandKind::PrintLog, "print log", "print log", ParseOutputCommand, RunOutputCommand},
    {CommandKind::PrintTree, "print tree", "print tree [PATH]", ParseOutputCommand, RunOutputCommand},
    {CommandKind::PrintText, "print text", "print text PATH", ParseOutputCommand, RunOutputCommand},
    {CommandKind::PrintPos, "print pos", "print pos PATH", ParseOutputCommand, RunOutputCommand},
    // The window's frame as a PNG (a headless run refuses it, exit 2).
    {CommandKind::Screenshot, "screenshot", "screenshot FILE", ParseOutputCommand, RunOutputCommand},
    // --- the simulated outside services: ad networks, remote configuration, their journal
    // The command's text is ok, fail or never; its count the CODE.
    {CommandKind::AdsLoad, "ads load", "ads NETWORK FORMAT load ok|fail CODE|never", ParseServiceCommand, RunServiceCommand, "ads _ _ load"},
    {CommandKind::AdsShow, "ads show", "ads NETWORK FORMAT show reward|reward-late|close|fail CODE", ParseServiceCommand, RunServiceCommand, "ads _ _ show"},
    {CommandKind::AdsReady, "ads ready", "ads mediation ready true|false", ParseServiceCommand, RunServiceCommand, "ads _ ready"},
    // What a live network raises on its own; each fails the run (exit 1) when
    // there is nothing for it to belong to.
    // One more reward event, for the video on screen or else the last one shown (a network that sends it
    // twice).
    {CommandKind::AdsEvent, "ads event", "ads mediation rewarded event reward", ParseServiceCommand, RunServiceCommand, "ads _ _ event"},
    // The revenue in US dollars of that format's next paid event, 0 to 1000000 (0 included).
    {CommandKind::AdsRevenue, "ads revenue", "ads NETWORK FORMAT revenue VALUE", ParseServiceCommand, RunServiceCommand, "ads _ _ revenue"},
    // The player clicks that format's ad on screen.
    {CommandKind::AdsClick, "ads click", "ads NETWORK FORMAT click", ParseServiceCommand, RunServiceCommand, "ads _ _ click"},
    // The second network's adapter map.
    {CommandKind::Adapter, "adapter", "adapter NAME ready|notready|other", ParseServiceCommand, RunServiceCommand},
    {CommandKind::RemoteValue, "remote", "remote KEY VALUE", ParseServiceCommand, RunServiceCommand},
    {CommandKind::RemoteOrigin, "remote origin", "remote origin default|cached|remote", ParseServiceCommand, RunServiceCommand},
    {CommandKind::RemoteFail, "remote fail", "remote fail MESSAGE", ParseServiceCommand, RunServiceCommand},
    {CommandKind::ExpectSdk, "expect sdk", "expect sdk TEXT", ParseServiceCommand, RunServiceCommand},
    {CommandKind::ExpectSdkCount, "expect sdkcount", "expect sdkcount N TEXT", ParseServiceCommand, RunServiceCommand},
    {CommandKind::PrintSdk, "print sdk", "print sdk", ParseServiceCommand, RunServiceCommand},
};

}  // namespace

std::span<const CommandSpec> CommandTable() { return kCommands; }

const CommandSpec& SpecOf(CommandKind kind) {
    for (const CommandSpec& spec : kCommands)
        if (spec.kind == kind) return spec;
    std::abort();  // a kind without its row
}

}  // namespace app
