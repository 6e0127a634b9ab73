/*
 * Runs tasks through the worker pool and checks their results, the thread they run on, the limits
 * on threads and queue, and the shutdown. A pool with no threads runs a task inside submit.
 * Otherwise tasks pass through a bounded queue, and submit blocks while that is full.
 */
#include "engine/base/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace gc::test {
namespace {

// A task with a result that depends on its input only, heavy enough that tasks overlap on workers.
uint64_t checksum(int n) {
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < 20000 + n; ++i) {
        // With the 100 tasks used here the int product peaks at 20098 * 99 = 1989702, far from
        // overflow; the unsigned hash wraps the same way on every thread.
        h = (h ^ static_cast<uint64_t>(i * n)) * 1099511628211ull;
    }
    return h;
}

std::vector<uint64_t> runOn(WorkerPool& pool, int tasks) {
    std::vector<std::future<uint64_t>> futures;
    for (int n = 0; n < tasks; ++n) {
        futures.push_back(pool.submit([n] { return checksum(n); }));
    }
    std::vector<uint64_t> results;
    for (auto& f : futures) {
        // Reading the futures in submission order makes the results comparable with the serial
        // ones, whichever task finishes first.
        results.push_back(f.get());
    }
    return results;
}

TEST(WorkerPoolTest, ResultsEqualTheSerialOnesWithAndWithoutThreads) {
    std::vector<uint64_t> serial;
    for (int n = 0; n < 100; ++n) {
        serial.push_back(checksum(n));
    }
    for (unsigned threads : {0u, 1u, 3u}) {
        WorkerPool pool(threads, 4);
        EXPECT_EQ(runOn(pool, 100), serial) << threads << " threads";
    }
}

TEST(WorkerPoolTest, WithoutThreadsEveryTaskRunsOnTheCallersThreadAtOnce) {
    WorkerPool pool(0, 4);
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    std::future<void> done = pool.submit([&] { ranOn = std::this_thread::get_id(); });
    // A wait of zero seconds only asks for the state, so the task must have finished before submit
    // returned.
    EXPECT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(ranOn, caller);
    EXPECT_EQ(pool.startedThreads(), 0u);
}

TEST(WorkerPoolTest, NeverRunsMoreThreadsOrQueuesMoreTasksThanAsked) {
    constexpr unsigned kThreads = 3;
    constexpr std::size_t kCapacity = 2;
    WorkerPool pool(kThreads, kCapacity);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    std::atomic<bool> release{false};
    std::atomic<int> submitted{0};
    std::vector<std::future<void>> futures;
    // Tasks hold their worker until released: the submitter must stop once the workers and the queue
    // are full.
    std::thread submitter([&] {
        for (int n = 0; n < 20; ++n) {
            futures.push_back(pool.submit([&] {
                const int now = ++running;
                int most = mostRunning.load();
                // A failed exchange reloads most, so the loop ends once this count is stored or
                // another task has stored one at least as high.
                while (now > most && !mostRunning.compare_exchange_weak(most, now)) {
                }
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    seen.insert(std::this_thread::get_id());
                }
                while (!release) {
                    std::this_thread::yield();
                }
                --running;
            }));
            ++submitted;
        }
    });
    // Waits (by polling, without timing anything) until the submitter is blocked on the full queue.
    while (submitted < static_cast<int>(kThreads + kCapacity) || running < static_cast<int>(kThreads)) {
        std::this_thread::yield();
    }
    // Here 3 tasks run and 2 are queued, 5 in all. The pause gives a sixth submit time to slip
    // through if the limit did not hold.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(submitted.load(), static_cast<int>(kThreads + kCapacity));
    // Must come before the join: the submitter is blocked in submit until a worker is freed, and
    // the join would never return.
    release = true;
    submitter.join();
    // Only the submitter touches the vector until it is joined, so it needs no lock.
    for (auto& f : futures) {
        f.get();
    }
    EXPECT_EQ(submitted.load(), 20);
    EXPECT_LE(mostRunning.load(), static_cast<int>(kThreads));
    EXPECT_LE(seen.size(), kThreads);
    EXPECT_EQ(pool.startedThreads(), kThreads);
}

TEST(WorkerPoolTest, FinishesQueuedTasksBeforeItGoes) {
    std::atomic<int> done{0};
    {
        // The inner scope destroys the pool before the count is read. No future is kept, so the
        // pool's destructor has to see all 8 tasks through, though only 2 can run at a time.
        WorkerPool pool(2, 8);
        for (int n = 0; n < 8; ++n) {
            pool.submit([&] {
                checksum(50);
                ++done;
            });
        }
    }
    EXPECT_EQ(done.load(), 8);
}

} // namespace
} // namespace gc::test
