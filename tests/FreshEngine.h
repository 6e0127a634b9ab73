#pragma once

#include "engine/app/Stage.h"
#include "engine/base/FrameReleasePool.h"
#include "engine/base/Installed.h"
#include "engine/scene/NodeClock.h"

namespace gc::test {

// The frame's objects of one test: a stage, the nodes' clock and the release pool, installed while
// this lives. At the end the stage shuts down (its scene ends, pending work is dropped, the view goes)
// and what was installed before comes back, so that no test sees what another one left.
class FreshEngine {
public:
    FreshEngine() = default;
    ~FreshEngine() {
        m_stage.shutdown();
        m_pool.drain();
    }
    FreshEngine(const FreshEngine&) = delete;
    FreshEngine& operator=(const FreshEngine&) = delete;

    Stage& stage() { return m_stage; }

private:
    FrameReleasePool m_pool;
    ScopedInstall<FrameReleasePool> m_poolInstalled{m_pool};
    NodeClock m_clock;
    ScopedInstall<NodeClock> m_clockInstalled{m_clock};
    Stage m_stage;
    ScopedInstall<Stage> m_stageInstalled{m_stage};
};

} // namespace gc::test
