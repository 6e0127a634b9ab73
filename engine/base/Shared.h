#pragma once

namespace gc {

// Base of every engine object that is shared by reference counting.
//
// The rule: a freshly made object starts with one reference that is handed to the frame's release pool,
// so it lives until the end of the current frame unless something keeps it (a parent, a Handle, a
// running action). Parents hold their children; observers hold a WeakHandle, which lets go by itself.
class Shared {
public:
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    void retain();
    // Drops one reference; deletes the object when none is left.
    void release();
    // Drops one reference at the end of the current frame (when FrameReleasePool drains).
    Shared* releaseAtFrameEnd();

    int referenceCount() const { return m_references; }

    // What the weak handles of an object share: the object while it lives, null once it is going.
    struct WeakLink {
        Shared* object;
        int holders;
    };
    // Made on first use; WeakHandle is its only user, and drops each hold it took.
    WeakLink* weakLink();
    static void dropWeakLink(WeakLink* link);

protected:
    Shared() = default;
    virtual ~Shared();

private:
    void cutWeakLink();

    int m_references = 1;
    WeakLink* m_weakLink = nullptr;
};

// Two-phase construction for engine objects: allocate, run init(args...), and hand the object to the
// frame's release pool; a failed init deletes it and yields null.
template <class T, class... Args> T* makeShared(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        object->release();
        return nullptr;
    }
    object->releaseAtFrameEnd();
    return object;
}

} // namespace gc
