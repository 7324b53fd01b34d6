/*
 * Exercises a static callback queue: threads post work, and the test thread runs it by calling
 * Drain, which returns how many callbacks it took. Since the queue is shared by the whole process,
 * the fixture empties it around each test. The callbacks capture locals of the test by reference,
 * so they have to be run or dropped rather than left for a later test.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

class MainThreadQueueTest : public ::testing::Test {
protected:
    // Clearing on both sides matters: a failed ASSERT can leave a test early, with callbacks still
    // queued that refer to locals already gone.
    void SetUp() override { MainThreadQueue::Clear(); }
    void TearDown() override { MainThreadQueue::Clear(); }
};

TEST_F(MainThreadQueueTest, DrainRunsInPostOrder) {
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i) MainThreadQueue::Post([&ran, i] { ran.push_back(i); });
    EXPECT_EQ(MainThreadQueue::Drain(), 5);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(MainThreadQueue::Drain(), 0);
}

TEST_F(MainThreadQueueTest, PostsFromManyThreadsAllRunInEachThreadsOrder) {
    const int threads = 4;
    const int perThread = 1000;
    std::vector<std::vector<int>> ran(threads);  // only touched on the main thread
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&ran, t] {
            // The worker only queues the inner lambda; push_back happens inside Drain, so ran
            // needs no lock.
            for (int i = 0; i < perThread; ++i) MainThreadQueue::Post([&ran, t, i] { ran[t].push_back(i); });
        });
    }
    int total = 0;
    // Drain while the workers are still posting, as the frame loop would.
    for (int frame = 0; frame < 50; ++frame) total += MainThreadQueue::Drain();
    // Joining first means no post can arrive after the last Drain, which would leave total short
    // of 4000.
    for (auto& worker : workers) worker.join();
    total += MainThreadQueue::Drain();

    EXPECT_EQ(total, threads * perThread);
    for (int t = 0; t < threads; ++t) {
        ASSERT_EQ(ran[t].size(), static_cast<size_t>(perThread));
        for (int i = 0; i < perThread; ++i) ASSERT_EQ(ran[t][i], i);
    }
}

TEST_F(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    std::vector<int> ran;
    MainThreadQueue::Post([&ran] {
        ran.push_back(1);
        MainThreadQueue::Post([&ran] { ran.push_back(3); });
    });
    MainThreadQueue::Post([&ran] { ran.push_back(2); });
    // The nested post is not counted here: this drain takes the two callbacks queued before it
    // began, and the third waits.
    EXPECT_EQ(MainThreadQueue::Drain(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainThreadQueue::Drain(), 1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadQueueTest, ThrowingCallbackIsLoggedAndTheRestRun) {
    std::vector<int> ran;
    MainThreadQueue::Post([&ran] { ran.push_back(1); });
    MainThreadQueue::Post([] { throw std::runtime_error("reward lookup failed"); });
    // An int is not a std::exception and carries no message, so only the level of its log line is
    // checked below.
    MainThreadQueue::Post([] { throw 5; });
    MainThreadQueue::Post([&ran] { ran.push_back(4); });
    LogCapture log;
    // Callbacks that threw still count as taken, hence 4 although ran gets two entries.
    EXPECT_EQ(MainThreadQueue::Drain(), 4);
    EXPECT_EQ(ran, (std::vector<int>{1, 4}));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "Failure in main-thread callback: reward lookup failed");
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Error);
}

TEST_F(MainThreadQueueTest, ClearDropsPendingWork) {
    int ran = 0;
    MainThreadQueue::Post([&ran] { ++ran; });
    MainThreadQueue::Post([&ran] { ++ran; });
    MainThreadQueue::Clear();
    EXPECT_EQ(MainThreadQueue::Drain(), 0);
    EXPECT_EQ(ran, 0);
}

// The engine drops it on its own, whether or not any SDK has hooked the reset.
TEST_F(MainThreadQueueTest, AResetDropsWorkPostedForThePreviousRun) {
    int ran = 0;
    MainThreadQueue::Post([&ran] { ++ran; });
    Runtime::Reset();
    Runtime::Step(1.0f / 60.0f);
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace engine
