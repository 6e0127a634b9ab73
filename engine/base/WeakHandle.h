#pragma once

#include "engine/base/Shared.h"

#include <utility>

namespace gc {

// A reference to a Shared object that does not keep it: get() is null once the object has gone (its
// last owner let go). For observers, which must never own what they watch. Main thread only, like the
// objects themselves.
template <class T> class WeakHandle {
public:
    WeakHandle() = default;
    WeakHandle(T* object) : m_link(object ? object->weakLink() : nullptr) {
        if (m_link) {
            ++m_link->holders;
        }
    }
    WeakHandle(const WeakHandle& other) : m_link(other.m_link) {
        if (m_link) {
            ++m_link->holders;
        }
    }
    WeakHandle(WeakHandle&& other) noexcept : m_link(std::exchange(other.m_link, nullptr)) {}
    ~WeakHandle() { reset(); }

    WeakHandle& operator=(const WeakHandle& other) {
        WeakHandle(other).swap(*this);
        return *this;
    }
    WeakHandle& operator=(WeakHandle&& other) noexcept {
        WeakHandle(std::move(other)).swap(*this);
        return *this;
    }
    WeakHandle& operator=(T* object) {
        WeakHandle(object).swap(*this);
        return *this;
    }

    void reset() {
        if (Shared::WeakLink* link = std::exchange(m_link, nullptr)) {
            Shared::dropWeakLink(link);
        }
    }
    void swap(WeakHandle& other) noexcept { std::swap(m_link, other.m_link); }

    // The object while it lives, else null.
    T* get() const { return m_link && m_link->object ? static_cast<T*>(m_link->object) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    Shared::WeakLink* m_link = nullptr;
};

} // namespace gc
