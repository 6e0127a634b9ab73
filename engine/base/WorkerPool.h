#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace gc {

// A few worker threads for work that may run beside the game thread (decoding pictures). Tasks wait
// in a bounded queue: submitting to a full queue waits until a worker takes one, so a screen that
// asks for many pictures never holds more than the queue's worth of them undecoded in memory.
// Threads start as tasks come, never more than asked for, and are joined when the pool goes.
//
// A pool of no threads runs each task on the caller's thread as it is submitted, with the same
// results: the web build has no threads (no SharedArrayBuffer, so that any static host serves it).
class WorkerPool {
public:
    WorkerPool(unsigned threads, std::size_t queueCapacity);
    // Finishes what is queued, then joins the workers.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The pool of the engine's background work: a few threads on the desktop, none on the web.
    static WorkerPool& shared();
    // Before the first use of shared(); by default a few threads, as many as the machine has cores,
    // at most kDefaultThreads.
    static void setSharedThreads(unsigned threads);
    static constexpr unsigned kDefaultThreads = 4;
    static constexpr std::size_t kDefaultQueueCapacity = 16;

    template <class F> std::future<std::invoke_result_t<F>> submit(F task) {
        using Result = std::invoke_result_t<F>;
        auto packaged = std::make_shared<std::packaged_task<Result()>>(std::move(task));
        std::future<Result> result = packaged->get_future();
        enqueue([packaged] { (*packaged)(); });
        return result;
    }

    unsigned threadCount() const { return m_threadLimit; }
    std::size_t queueCapacity() const { return m_capacity; }
    // Threads started so far (never more than threadCount()).
    std::size_t startedThreads() const;

private:
    void enqueue(std::function<void()> job);
    void work();

    const unsigned m_threadLimit;
    const std::size_t m_capacity;
    mutable std::mutex m_mutex;
    std::condition_variable m_hasWork;
    std::condition_variable m_hasRoom;
    std::deque<std::function<void()>> m_queue;
    std::size_t m_idle = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace gc
