#pragma once

#include "engine/base/Shared.h"

namespace gc {

class Node;

// Base of the listeners a node registers with Node::addInputListener. The node owns its listeners; a
// listener hears events only while its node runs in the current scene and is not paused, and falls
// silent for good once its node drops it (removal, clean-up or destruction).
class InputListener : public Shared {
public:
    enum class Kind { Touch, MultiTouch, Key };

    Kind kind() const { return m_kind; }
    // The owning node, or null once the listener has been dropped.
    Node* node() const { return m_node; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // True while the listener would receive an event now.
    bool isLive() const;

protected:
    explicit InputListener(Kind kind) : m_kind(kind) {}

private:
    friend class Node;
    Kind m_kind;
    Node* m_node = nullptr;
    bool m_enabled = true;
};

} // namespace gc
