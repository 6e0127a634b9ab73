/*
 * Binds an action to its node and unbinds it by clearing the pointer.
 */
#include "engine/scene/Action.h"

namespace gc {

void Action::start(Node* target) {
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

} // namespace gc
