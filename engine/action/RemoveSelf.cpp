#include "engine/action/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace gc {

void RemoveSelf::update(float) {
    // Clean-up stops this action, which clears the target: the removal happens once.
    if (Node* node = target()) {
        node->removeFromParent(true);
    }
}

} // namespace gc
