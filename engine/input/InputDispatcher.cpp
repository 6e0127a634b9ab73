/*
 * Keeps a table of the fingers that are down and turns each platform event into calls on the
 * listeners of the running scene. A touch has to begin here first: that pass records who claimed
 * it and whether it was swallowed, and the later moves, end or cancellation go by that record
 * through one shared routine. Keys have no such state and go straight to the listeners. Handlers
 * may re-enter the dispatcher or change the scene, so handles, touches and handler functions are
 * copied before a call, and liveness is checked again just before it.
 */
#include "engine/input/InputDispatcher.h"

#include "engine/input/KeyListener.h"
#include "engine/input/MultiTouchListener.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

namespace gc {

namespace {
// Children with a negative z-order come before their parent, the others after it. Children at -1,
// 0 and 2 give: -1, parent, 0, 2; dispatch reads this backwards, so the child at 2 is asked first
// and the one at -1 last. The split relies on the children arriving sorted by z-order.
void collectInDrawOrder(Node* node, std::vector<Node*>& out) {
    const std::vector<Node*> children = node->childrenInDrawOrder();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) {
        collectInDrawOrder(children[i], out);
    }
    out.push_back(node);
    for (; i < children.size(); ++i) {
        collectInDrawOrder(children[i], out);
    }
}

// The kind check is what makes the static_cast valid. Liveness is asked again because an earlier
// handler of the same event may have dropped the listener.
template <class Listener> Listener* live(const Handle<InputListener>& listener, InputListener::Kind kind) {
    if (listener->kind() != kind || !listener->isLive()) {
        return nullptr;
    }
    return static_cast<Listener*>(listener.get());
}
} // namespace

InputDispatcher::InputDispatcher(std::function<Node*()> root, std::function<float()> visibleHeight)
    : m_root(std::move(root)), m_visibleHeight(std::move(visibleHeight)) {}
InputDispatcher::~InputDispatcher() = default;

std::vector<Handle<InputListener>> InputDispatcher::listenersInDispatchOrder(Node* root) {
    std::vector<Handle<InputListener>> listeners;
    if (!root) {
        return listeners;
    }
    std::vector<Node*> nodes;
    collectInDrawOrder(root, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        for (const auto& listener : (*it)->inputListeners()) {
            if (listener->isLive()) {
                listeners.push_back(listener);
            }
        }
    }
    return listeners;
}

std::vector<Handle<InputListener>> InputDispatcher::currentListeners() const {
    return listenersInDispatchOrder(m_root ? m_root() : nullptr);
}

// Each touch is offered down the whole listener list before the next one; only then do multi-touch
// listeners get what is left, in one call.
void InputDispatcher::touchesBegan(const std::vector<TouchPoint>& points) {
    const float viewHeight = m_visibleHeight ? m_visibleHeight() : 0.0f;
    std::vector<std::shared_ptr<Touch>> began;
    for (const TouchPoint& point : points) {
        if (m_touches.count(point.id)) {
            // A finger that is down again without having been lifted: the old touch is over.
            touchesCancelled({point});
        }
        auto touch = std::make_shared<Touch>(point.id, point.location, viewHeight);
        m_touches[point.id].touch = touch;
        began.push_back(touch);
    }
    // Taken after the cancellations above, whose handlers may have changed the scene.
    const auto listeners = currentListeners();
    for (const auto& touch : began) {
        for (const auto& listener : listeners) {
            auto* single = live<TouchListener>(listener, InputListener::Kind::Touch);
            if (!single || !single->onBegan) {
                continue;
            }
            // A copy, so a handler that replaces or clears its own onBegan does not destroy the
            // function that is running.
            auto call = single->onBegan;
            if (!call(*touch)) {
                continue;
            }
            // Looked up afresh, since the handler may have erased the entry or begun another touch
            // with the same id; comparing the pointers tells the two apart.
            auto it = m_touches.find(touch->id());
            if (it == m_touches.end() || it->second.touch != touch) {
                break; // the handler ended the touch
            }
            it->second.claimants.emplace_back(single);
            // A claim without swallowing lets listeners further down claim the same touch too.
            if (single->swallow) {
                it->second.swallowed = true;
                break;
            }
        }
    }
    std::vector<Touch*> open;
    for (const auto& touch : began) {
        auto it = m_touches.find(touch->id());
        if (it != m_touches.end() && it->second.touch == touch && !it->second.swallowed) {
            open.push_back(touch.get());
        }
    }
    if (open.empty()) {
        return;
    }
    for (const auto& listener : listeners) {
        auto* multi = live<MultiTouchListener>(listener, InputListener::Kind::MultiTouch);
        if (multi && multi->onBegan) {
            multi->onBegan(open);
        }
    }
}

void InputDispatcher::touchesMoved(const std::vector<TouchPoint>& points) {
    followUp(points, Phase::Moved);
}

void InputDispatcher::touchesEnded(const std::vector<TouchPoint>& points) {
    followUp(points, Phase::Ended);
}

void InputDispatcher::touchesCancelled(const std::vector<TouchPoint>& points) {
    followUp(points, Phase::Cancelled);
}

// Updates every touch before calling anyone, so a handler sees the new locations of all fingers in
// the event. Ids that are not down are ignored.
void InputDispatcher::followUp(const std::vector<TouchPoint>& points, Phase phase) {
    struct Moving {
        std::shared_ptr<Touch> touch;
        std::vector<Handle<TouchListener>> claimants;
        bool swallowed;
    };
    std::vector<Moving> moving;
    for (const TouchPoint& point : points) {
        auto it = m_touches.find(point.id);
        if (it == m_touches.end()) {
            continue;
        }
        it->second.touch->moveTo(point.location);
        // Claimants are copied because the entry may be erased below or by a handler.
        moving.push_back({it->second.touch, it->second.claimants, it->second.swallowed});
        if (phase != Phase::Moved) {
            // Forgotten before the handlers run, so that a handler may start a new touch of that id.
            m_touches.erase(it);
        }
    }
    if (moving.empty()) {
        return;
    }
    for (Moving& m : moving) {
        for (const auto& claimant : m.claimants) {
            if (!claimant->isLive()) {
                continue;
            }
            const auto& handler = phase == Phase::Moved   ? claimant->onMoved
                                  : phase == Phase::Ended ? claimant->onEnded
                                                          : claimant->onCancelled;
            if (handler) {
                auto call = handler;
                call(*m.touch);
            }
        }
    }
    std::vector<Touch*> open;
    for (Moving& m : moving) {
        if (!m.swallowed) {
            open.push_back(m.touch.get());
        }
    }
    if (open.empty()) {
        return;
    }
    // Fetched only now, so a multi-touch listener added by a claimant's handler already hears this
    // event.
    for (const auto& listener : currentListeners()) {
        auto* multi = live<MultiTouchListener>(listener, InputListener::Kind::MultiTouch);
        if (!multi) {
            continue;
        }
        const auto& handler = phase == Phase::Moved   ? multi->onMoved
                              : phase == Phase::Ended ? multi->onEnded
                                                      : multi->onCancelled;
        if (handler) {
            auto call = handler;
            call(open);
        }
    }
}

// The points are gathered first because cancelling erases from the map. Each touch is moved to
// where it already is, so its delta is zero in onCancelled.
void InputDispatcher::cancelAllTouches() {
    std::vector<TouchPoint> points;
    for (const auto& [id, active] : m_touches) {
        points.push_back({id, active.touch->location()});
    }
    touchesCancelled(points);
}

void InputDispatcher::keyPressed(int keyCode) {
    for (const auto& listener : currentListeners()) {
        auto* key = live<KeyListener>(listener, InputListener::Kind::Key);
        if (key && key->onPressed) {
            auto call = key->onPressed;
            call(keyCode);
        }
    }
}

void InputDispatcher::keyReleased(int keyCode) {
    for (const auto& listener : currentListeners()) {
        auto* key = live<KeyListener>(listener, InputListener::Kind::Key);
        if (key && key->onReleased) {
            auto call = key->onReleased;
            call(keyCode);
        }
    }
}

} // namespace gc
