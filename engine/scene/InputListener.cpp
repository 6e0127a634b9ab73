/*
 * Answers from the owning node's current state whether a listener hears events.
 */
#include "engine/scene/InputListener.h"

#include "engine/scene/Node.h"

namespace gc {

bool InputListener::isLive() const {
    return m_enabled && m_node && m_node->isRunning() && !m_node->isPaused();
}

} // namespace gc
