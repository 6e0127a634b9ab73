/*
 * Owns one reference per non-null handle, counted by the object itself through retain and release,
 * so separate handles may be built from the same raw pointer. Assignments build a temporary and
 * swap with it, and the temporary's destructor releases the old object.
 */
#pragma once

#include "engine/base/Shared.h"

#include <utility>

namespace gc {

// An owning reference to a Shared object (retains on copy, releases on reset or destruction).
template <class T> class Handle {
public:
    Handle() = default;
    // Adds a reference of its own; it does not take over one the caller holds.
    Handle(T* object) : m_object(object) {
        if (m_object) {
            m_object->retain();
        }
    }
    Handle(const Handle& other) : Handle(other.m_object) {}
    Handle(Handle&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U> Handle(const Handle<U>& other) : Handle(other.get()) {}
    ~Handle() { reset(); }

    Handle& operator=(const Handle& other) {
        // The new object is retained before the old one is released, so self-assignment can't
        // destroy it.
        Handle(other).swap(*this);
        return *this;
    }
    Handle& operator=(Handle&& other) noexcept {
        Handle(std::move(other)).swap(*this);
        return *this;
    }
    Handle& operator=(T* object) {
        Handle(object).swap(*this);
        return *this;
    }

    void reset() {
        // Cleared before the release, so a destructor that reaches back to this handle finds it
        // null.
        if (T* object = std::exchange(m_object, nullptr)) {
            object->release();
        }
    }
    void swap(Handle& other) noexcept { std::swap(m_object, other.m_object); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const Handle& other) const { return m_object == other.m_object; }
    bool operator==(const T* other) const { return m_object == other; }

private:
    T* m_object = nullptr;
};

} // namespace gc
