#pragma once

namespace gc::game {

// What the build preview and each build step tell the scene that runs the build: they are done, and
// the next step (or the end of the build) may come. The scene owns them; they only point back at it.
class AssembleDelegator {
public:
    virtual void nextStep() = 0;

protected:
    AssembleDelegator() = default;
    AssembleDelegator(const AssembleDelegator&) = default;
    AssembleDelegator& operator=(const AssembleDelegator&) = default;
    // Never deleted through this interface: the delegator is always some engine object.
    ~AssembleDelegator() = default;
};

} // namespace gc::game
