#pragma once

#include <atomic>
#include <mutex>

namespace gc {

// The slot behind a service's instance(): the object installed there (not owned), else a default made
// on first use and kept for the rest of the process (never destroyed: it may be used while static
// objects are torn down). A test or a platform back end installs its own object and later puts the
// previous one back (ScopedInstall); installing null brings back the default.
template <class T> class Installed {
public:
    constexpr Installed() = default;
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    // makeDefault runs at most once per process, also when several threads ask at the same time.
    template <class MakeDefault> T& get(MakeDefault makeDefault) {
        if (T* object = m_installed.load(std::memory_order_acquire)) {
            return *object;
        }
        std::call_once(m_made, [&] { m_default.store(makeDefault(), std::memory_order_release); });
        return *m_default.load(std::memory_order_acquire);
    }
    // Returns what was installed before (null when that was the default).
    T* install(T* object) { return m_installed.exchange(object, std::memory_order_acq_rel); }
    T* installed() const { return m_installed.load(std::memory_order_acquire); }
    // The default, when it has been made.
    T* madeDefault() const { return m_default.load(std::memory_order_acquire); }

private:
    std::atomic<T*> m_installed{nullptr};
    std::atomic<T*> m_default{nullptr};
    std::once_flag m_made;
};

// Installs an object for the life of this guard, then puts back what was installed before.
template <class T> class ScopedInstall {
public:
    explicit ScopedInstall(T& object) : m_previous(T::install(&object)) {}
    ~ScopedInstall() { T::install(m_previous); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    T* m_previous;
};

} // namespace gc
