#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace gc {

class InputListener;
class Node;
class TouchListener;

// A finger in an input event: its id and its location in world design units.
struct TouchPoint {
    int id = 0;
    Vec2 location;
};

// Turns platform input into listener calls over the running scene. Listeners are asked topmost first
// (the reverse of the drawing order, z-order and order of arrival included); a node's own listeners in
// the order they were added. Only listeners of running, unpaused nodes hear anything; visibility does
// not matter. Single-touch listeners go first, then multi-touch listeners with the touches nobody
// swallowed. Handlers may change the scene freely: each event walks a snapshot of the listeners and
// skips the ones that have been dropped since.
class InputDispatcher {
public:
    // root: the tree whose listeners hear the events now (the running scene), null for none;
    // visibleHeight: the visible area's height in design units, for the touches' view locations.
    InputDispatcher(std::function<Node*()> root, std::function<float()> visibleHeight);
    ~InputDispatcher();
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;

    // Events of several fingers at once (a move event may carry all fingers that moved).
    void touchesBegan(const std::vector<TouchPoint>& points);
    void touchesMoved(const std::vector<TouchPoint>& points);
    void touchesEnded(const std::vector<TouchPoint>& points);
    void touchesCancelled(const std::vector<TouchPoint>& points);
    void touchBegan(int id, Vec2 world) { touchesBegan({{id, world}}); }
    void touchMoved(int id, Vec2 world) { touchesMoved({{id, world}}); }
    void touchEnded(int id, Vec2 world) { touchesEnded({{id, world}}); }
    void touchCancelled(int id, Vec2 world) { touchesCancelled({{id, world}}); }
    // Ends every finger that is down as cancelled (the window lost focus, the scene changed hands).
    void cancelAllTouches();

    void keyPressed(int keyCode);
    void keyReleased(int keyCode);

    std::size_t activeTouchCount() const { return m_touches.size(); }
    bool isTouchActive(int id) const { return m_touches.count(id) != 0; }

    // The live listeners under 'root' in dispatch order, topmost first.
    static std::vector<Handle<InputListener>> listenersInDispatchOrder(Node* root);

private:
    struct ActiveTouch {
        std::shared_ptr<Touch> touch;
        std::vector<Handle<TouchListener>> claimants;
        bool swallowed = false;
    };
    enum class Phase { Moved, Ended, Cancelled };
    void followUp(const std::vector<TouchPoint>& points, Phase phase);
    std::vector<Handle<InputListener>> currentListeners() const;

    std::function<Node*()> m_root;
    std::function<float()> m_visibleHeight;

    std::map<int, ActiveTouch> m_touches;
};

} // namespace gc
