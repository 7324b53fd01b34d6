// The scenario commands that observe what the player hears and sees: the
// sounds played, the skybox, materials, sprites, particles, the addresses
// opened, the active scene, the time scale and exact log lines, and what each
// reports when it fails.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/ScenarioTest.h"

namespace {

using scenariotest::Failing;

// Runs short scenario scripts through the runner and checks the exit code and the printed text.
// Three tests cover the passing side: each hands one script to Run, compares the result with
// app::kScenarioPassed and streams Output() so that a failure shows what the run printed. The
// fourth feeds a table of scripts whose last line has to fail. Order matters within a script,
// because an expectation sees just what the clicks above it have caused.
class ObserveCommandsTest : public scenariotest::ScenarioTest {};

TEST_F(ObserveCommandsTest, TheSoundJournalCountsPlaysSinceTheLastClear) {
    // The adjacent literals join into a single string, so each piece needs its own \n. Without
    // one, two commands would merge into one script line.
    EXPECT_EQ(Run("start\n"
                  "expect nosound Chime\n"
                  "click Studio/Ring\n"
                  "click Studio/Ring\n"
                  "click Studio/Music\n"
                  "click Studio/Walk\n"
                  "expect sound Chime\n"
                  "expect soundcount 2 Chime\n"
                  "expect soundvolume 0.15 Chime\n"
                  "expect soundcount 1 Tune\n"  // played and stopped: one play
                  "expect soundvolume 0.7 Tune\n"  // a Play goes by the source's volume
                  "expect soundvolume 0.5 Step\n"
                  "print sounds\n"
                  "sounds clear\n"
                  "expect soundcount 0 Chime\n"
                  "print sounds\n"
                  "click Studio/Loud\n"
                  "expect soundvolume 1 Chime\n"
                  "expect nosound Step\n"),
              app::kScenarioPassed)
        << Output();
    // The first four lines come from the print before the clear, in the order of the clicks. The
    // last comes from the print after it. Loud plays after both prints, so no line shows volume 1.
    EXPECT_TRUE(Printed("sound: Chime volume 0.15 on Studio/Speaker\n"
                        "sound: Chime volume 0.15 on Studio/Speaker\n"
                        "sound: Tune volume 0.7 on Studio/Speaker\n"
                        "sound: Step volume 0.5 at a point\n"
                        "(no sounds)\n"))
        << Output();
}

// The skybox and the time scale are checked both before and after the click that changes them,
// which proves that the click caused the change. Slow leaves the scale at 0.25, so 0.2505 is off
// by 0.0005 and passes, while the failure table has 0.998 against 1, off by 0.002, and fails.
TEST_F(ObserveCommandsTest, WhatIsSeenIsReadFromTheEnginesState) {
    // Refused has to be clicked before Visit: once an address has been opened, "expect noopened"
    // fails. "expect opened" needs just a part of the address, so the script leaves out the
    // scheme.
    EXPECT_EQ(Run("start\n"
                  "expect scene RunnerBoot\n"
                  "expect skybox (none)\n"
                  "click Studio/Night\n"
                  "expect skybox NightSkybox\n"
                  "expect material Studio/Cat TabbyFur\n"  // the first slot only
                  "expect sprite Studio/Countdown Count 3\n"
                  "expect sprite Studio/Blank (none)\n"
                  "expect playing Studio/Trail true\n"
                  "expect playing Studio/Still false\n"
                  "expect timescale 1\n"
                  "click Studio/Slow\n"
                  "expect timescale 0.2505\n"  // within 0.001
                  "expect noopened\n"
                  "click Studio/Refused\n"
                  "expect noopened\n"  // refused addresses are never opened
                  "click Studio/Visit\n"
                  "expect opened garden.example/privacy\n"
                  "load RunnerLevel\n"
                  "expect scene RunnerLevel\n"),
              app::kScenarioPassed)
        << Output();
}

// The log holds rang, bought, rang. "order" takes the first line with the left text and accepts
// any later line with the right one, so "bought || rang" passes on the third line although the
// first rang precedes bought. "rang || rang" needs two separate lines: the failure table shows
// "bought || bought" refused after a single purchase.
TEST_F(ObserveCommandsTest, LinesMatchExactlyWithoutTheirLevelAndOrderTakesAnyEarlierLine) {
    EXPECT_EQ(Run("start\n"
                  "click Studio/Ring\n"
                  "click Canvas/Buy\n"
                  "click Studio/Ring\n"
                  "expect line bought\n"
                  "expect line rang\n"
                  "expect order rang || bought\n"
                  "expect order bought || rang\n"  // the second ring came later
                  "expect order rang || rang\n"
                  "expect order ran || ought\n"),  // each text is a part of its line
              app::kScenarioPassed)
        << Output();
}

// --- failures

const Failing kFailing[] = {
    {"start\nexpect sound Chime", "FAIL line 2: expect sound Chime", "no sound was played"},
    {"start\nclick Studio/Ring\nexpect sound Tune", "FAIL line 3: expect sound Tune",
     "not played; 1 sound was played: Chime"},
    {"start\nclick Studio/Ring\nclick Studio/Ring\nexpect soundcount 1 Chime", "FAIL line 4: expect soundcount 1 Chime",
     "played 2 times"},
    {"start\nclick Studio/Ring\nexpect nosound Chime", "FAIL line 3: expect nosound Chime",
     "played once, the first at volume 0.15 on Studio/Speaker"},
    {"start\nclick Studio/Walk\nexpect nosound Step", "FAIL line 3: expect nosound Step",
     "played once, the first at volume 0.5 at a point"},
    {"start\nclick Studio/Ring\nclick Studio/Loud\nexpect soundvolume 0.15 Chime",
     "FAIL line 4: expect soundvolume 0.15 Chime", "played 2 times, one at volume 1 on Studio/Speaker"},
    {"start\nexpect soundvolume 1 Chime", "FAIL line 2: expect soundvolume 1 Chime", "no sound was played"},
    {"start\nclick Studio/Ring\nsounds clear\nexpect sound Chime", "FAIL line 4: expect sound Chime",
     "no sound was played"},
    {"start\nexpect skybox NightSkybox", "FAIL line 2: expect skybox NightSkybox", "(none)"},
    {"start\nclick Studio/Night\nexpect skybox DaySkybox", "FAIL line 3: expect skybox DaySkybox", "NightSkybox"},
    {"start\nexpect material Studio/Cat Bow", "FAIL line 2: expect material Studio/Cat Bow", "\"TabbyFur\""},
    {"start\nexpect material Studio/Bare Fur", "FAIL line 2: expect material Studio/Bare Fur",
     "its Renderer has no material"},
    {"start\nexpect material Studio Fur", "FAIL line 2: expect material Studio Fur", "'Studio' has no Renderer"},
    {"start\nexpect material Nowhere Fur", "FAIL line 2: expect material Nowhere Fur", "no object at 'Nowhere'"},
    {"start\nexpect sprite Studio/Countdown Count 2", "FAIL line 2: expect sprite Studio/Countdown Count 2",
     "\"Count 3\""},
    {"start\nexpect sprite Studio/Blank Count 2", "FAIL line 2: expect sprite Studio/Blank Count 2", "(none)"},
    {"start\nexpect sprite Studio/Cat Count 2", "FAIL line 2: expect sprite Studio/Cat Count 2",
     "'Studio/Cat' has no Image"},
    {"start\nexpect playing Studio/Trail false", "FAIL line 2: expect playing Studio/Trail false", "playing"},
    {"start\nexpect playing Studio/Still true", "FAIL line 2: expect playing Studio/Still true", "not playing"},
    {"start\nexpect playing Studio/Cat true", "FAIL line 2: expect playing Studio/Cat true",
     "'Studio/Cat' has no ParticleSystem"},
    {"start\nexpect opened privacy", "FAIL line 2: expect opened privacy", "no address was opened"},
    {"start\nclick Studio/Refused\nexpect opened passwd", "FAIL line 3: expect opened passwd", "no address was opened"},
    {"start\nclick Studio/Visit\nexpect opened store", "FAIL line 3: expect opened store",
     "1 address opened: https://garden.example/privacy"},
    {"start\nclick Studio/Visit\nexpect noopened", "FAIL line 3: expect noopened",
     "1 address opened: https://garden.example/privacy"},
    {"start\nexpect scene RunnerLevel", "FAIL line 2: expect scene RunnerLevel", "\"RunnerBoot\""},
    {"expect scene RunnerBoot", "FAIL line 1: expect scene RunnerBoot", "no active scene"},
    {"start\nclick Studio/Slow\nexpect timescale 0.2", "FAIL line 3: expect timescale 0.2", "0.25"},
    {"start\nexpect timescale 0.998", "FAIL line 2: expect timescale 0.998", "1"},
    {"start\nclick Canvas/Buy\nexpect line bough", "FAIL line 3: expect line bough",
     "no line is exactly it; 1 line contains it, the first: [info] bought"},
    {"start\nexpect line bought", "FAIL line 2: expect line bought", "lines logged is it"},
    {"start\nclick Canvas/Buy\nclick Studio/Ring\nexpect order rang || bought",
     "FAIL line 4: expect order rang || bought", "the first line with \"rang\" is line"},
    {"start\nclick Canvas/Buy\nexpect order bought || bought", "FAIL line 3: expect order bought || bought",
     "the first line with \"bought\""},
    {"start\nclick Canvas/Buy\nexpect order sold || bought", "FAIL line 3: expect order sold || bought",
     "no line contains \"sold\""},
    {"start\nclick Canvas/Buy\nexpect order bought || rang", "FAIL line 3: expect order bought || rang",
     "no line contains \"rang\""},
};

TEST_F(ObserveCommandsTest, FailedExpectationsReportWhatWasFound) { ExpectEachFails(kFailing); }

}  // namespace
