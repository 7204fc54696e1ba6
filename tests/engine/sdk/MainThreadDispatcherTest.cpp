/*
 * Exercises a queue that takes callables from many threads and runs them later on the thread that
 * drains it, through either the engine's frame or a direct Drain. Each test builds a clock, an
 * engine on it and a dispatcher on that engine, so the dispatcher is destroyed first. Posters are
 * handles that worker threads can hold and that may outlive the dispatcher.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::MainThreadDispatcher;

TEST(MainThreadDispatcherTest, ActionsFromOtherThreadsRunOnTheMainLoopInTheOrderEachThreadPosted) {
  engine::VirtualClock clock;
  engine::Engine engine(clock);
  MainThreadDispatcher dispatcher(engine);
  const std::thread::id mainThread = std::this_thread::get_id();
  // Needs no lock: the workers only post, and the appends happen inside Frame on the main thread
  // after the workers are joined.
  std::vector<std::pair<int, int>> seen;  // (thread, sequence)
  std::atomic<bool> offMainThread{false};
  constexpr int kThreads = 4;
  constexpr int kPerThread = 250;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t, poster = dispatcher.GetPoster()] {
      for (int i = 0; i < kPerThread; ++i)
        poster.Post([&, t, i] {
          if (std::this_thread::get_id() != mainThread) offMainThread = true;
          seen.emplace_back(t, i);
        });
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_TRUE(seen.empty()) << "nothing runs before the frame";

  engine.Frame();
  ASSERT_EQ(seen.size(), static_cast<size_t>(kThreads * kPerThread));
  EXPECT_FALSE(offMainThread);
  // next[t] is the sequence number expected next from thread t. Interleaving between threads is
  // left free: (0,0), (2,0), (0,1) passes, while (0,1) before (0,0) fails.
  std::vector<int> next(kThreads, 0);
  for (auto [thread, sequence] : seen) EXPECT_EQ(sequence, next[thread]++) << "thread " << thread;
}

TEST(MainThreadDispatcherTest, PostsMadeWhileDrainingWaitForTheNextFrameAndAThrowingActionStopsNothing) {
  testing_support::LogRecorder recorder;
  engine::VirtualClock clock;
  engine::Engine engine(clock);
  MainThreadDispatcher dispatcher(engine);
  std::vector<int> order;
  dispatcher.Post([&] {
    order.push_back(1);
    dispatcher.Post([&] { order.push_back(3); });
  });
  dispatcher.Post([] { throw std::runtime_error("callback broke"); });
  dispatcher.Post([&] { order.push_back(2); });

  // The count includes the action that throws. The action posted from inside the first one stays
  // queued, so 3 appears only after the following Frame.
  EXPECT_EQ(dispatcher.Drain(), 3u);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "callback broke"));
  EXPECT_EQ(dispatcher.Pending(), 1u);
  engine.Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadDispatcherTest, APosterKeptPastTheDispatcherDropsItsPostsAndQueuedActionsNeverRun) {
  engine::VirtualClock clock;
  engine::Engine engine(clock);
  bool ran = false;
  MainThreadDispatcher::Poster poster;
  EXPECT_FALSE(poster.Post([] {})) << "an empty poster posts nowhere";
  {
    MainThreadDispatcher dispatcher(engine);
    EXPECT_EQ(MainThreadDispatcher::Current(), &dispatcher);
    poster = dispatcher.GetPoster();
    // Still queued when the scope closes, so the later Frame must not run it.
    EXPECT_TRUE(poster.Post([&] { ran = true; }));
  }
  EXPECT_EQ(MainThreadDispatcher::Current(), nullptr);
  EXPECT_FALSE(poster.Post([&] { ran = true; }));
  engine.Frame();
  EXPECT_FALSE(ran);
}

}  // namespace
