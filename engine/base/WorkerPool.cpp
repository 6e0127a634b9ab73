/*
 * Passes jobs from submitters to worker threads through one bounded queue. enqueue() waits for
 * room, adds the job and may start a thread; work() takes jobs from the front and runs them
 * outside the lock. One mutex guards the queue, the idle count and the stop flag, while two
 * condition variables signal work and room.
 */
#include "engine/base/WorkerPool.h"

#include <algorithm>

namespace gc {

namespace {

unsigned& sharedThreads() {
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    static unsigned threads =
        std::clamp(std::thread::hardware_concurrency(), 1u, WorkerPool::kDefaultThreads);
    return threads;
}

} // namespace

WorkerPool::WorkerPool(unsigned threads, std::size_t queueCapacity)
    : m_threadLimit(threads), m_capacity(std::max<std::size_t>(queueCapacity, 1)) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_hasWork.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

WorkerPool& WorkerPool::shared() {
    // Never destroyed: its threads must not be joined during static destruction.
    static WorkerPool* pool = new WorkerPool(sharedThreads(), kDefaultQueueCapacity);
    return *pool;
}

void WorkerPool::setSharedThreads(unsigned threads) {
    sharedThreads() = threads;
}

std::size_t WorkerPool::startedThreads() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_threads.size();
}

void WorkerPool::enqueue(std::function<void()> job) {
    if (m_threadLimit == 0) {
        job();
        return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_hasRoom.wait(lock, [this] { return m_queue.size() < m_capacity; });
    m_queue.push_back(std::move(job));
    // A new worker only when every started one is busy.
    if (m_idle == 0 && m_threads.size() < m_threadLimit) {
        // The new worker cannot enter its loop until the lock is released below. Its wait tests
        // the queue before sleeping, so a notify sent too early for it loses nothing.
        m_threads.emplace_back([this] { work(); });
    }
    lock.unlock();
    m_hasWork.notify_one();
}

void WorkerPool::work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_hasWork.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        --m_idle;
        // The test is on the queue, not on m_stopping, so jobs still queued at shutdown run before
        // the workers leave.
        if (m_queue.empty()) {
            return; // stopping, and nothing left to do
        }
        std::function<void()> job = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        m_hasRoom.notify_one();
        job();
        lock.lock();
    }
}

} // namespace gc
