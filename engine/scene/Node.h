#pragma once

#include "engine/base/Color.h"
#include "engine/base/Handle.h"
#include "engine/base/Rect.h"
#include "engine/base/Shared.h"
#include "engine/scene/Affine.h"

#include <functional>
#include <string>
#include <vector>

namespace gc {

class Action;
class Renderer;
class InputListener;

// The element of the scene graph. A node holds its children (they live while they are in the list),
// has a local z-order (ties keep the order of arrival), a tag (-1 when unset) and a name, and a placement
// (position of its anchor in the parent, anchor as a fraction of its content size, scale, rotation in
// degrees clockwise). Opacity cascades to the children; the color tint applies to this node only.
//
// Running state: a node runs while it is in the tree of the running scene. onEnter / onEntryFinished /
// onExit are called on the way in and out; a removed node with clean-up loses its actions, scheduled
// callbacks and input listeners. Pausing stops this node's actions, scheduled callbacks and listeners.
class Node : public Shared {
public:
    static Node* create() { return makeShared<Node>(); }
    Node();
    ~Node() override;
    virtual bool init() { return true; }
    // The class's own name, for traces and debugging; every game class overrides it.
    virtual const char* className() const { return "Node"; }

    // Tree.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* parent() const { return m_parent; }
    // Children in the order they were added (not sorted by z).
    const std::vector<Handle<Node>>& children() const { return m_children; }
    // Children sorted by z-order, ties in order of arrival: the order in which they are drawn.
    std::vector<Node*> childrenInDrawOrder() const;
    Node* childByName(const std::string& name) const;
    Node* childByTag(int tag) const;
    // Calls visit for every child whose whole name matches the ECMAScript regular expression. A leading
    // "//" searches all descendants: the node's children in list order, then, for each child in turn,
    // the same search below it (each parent's matches first, then depth first). The node itself is never
    // tested. visit returns true to stop the search. An invalid expression matches nothing.
    void enumerateChildren(const std::string& pattern, const std::function<bool(Node*)>& visit) const;

    int localZOrder() const { return m_zOrder; }
    void setLocalZOrder(int z);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    // Placement.
    Vec2 position() const { return m_position; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 anchor() const { return m_anchor; }
    void setAnchor(Vec2 a);
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    // The uniform scale; meaningful when both axes agree (returns scaleX).
    float scale() const { return m_scaleX; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float s);
    void setScaleY(float s);
    float rotation() const { return m_rotation; }
    void setRotation(float degreesClockwise);
    Size contentSize() const { return m_contentSize; }
    virtual void setContentSize(Size s);

    // Appearance.
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool v) { m_visible = v; }
    Color3B color() const { return m_color; }
    virtual void setColor(Color3B c) { m_color = c; }
    uint8_t opacity() const { return m_opacity; }
    virtual void setOpacity(uint8_t o) { m_opacity = o; }
    // Opacity times the opacities of all ancestors, 0..255.
    float displayedOpacity() const;

    // Transforms and boxes.
    Affine nodeToParent() const;
    Affine nodeToWorld() const;
    Affine worldToNode() const;
    Vec2 toWorld(Vec2 local) const;
    Vec2 toNode(Vec2 world) const;
    // Local point measured from the anchor point rather than the lower-left corner.
    Vec2 toNodeFromAnchor(Vec2 world) const;
    // The content rectangle after this node's own placement, axis-aligned, in the parent's coordinates.
    Rect boundingBox() const;

    // Life cycle in the running scene. Overrides must call the base version, which passes the call on
    // to the children.
    bool isRunning() const { return m_running; }
    virtual void onEnter();
    virtual void onEntryFinished();
    virtual void onExit();
    // Stops actions and scheduled callbacks and drops listeners of this node and its subtree.
    virtual void cleanup();
    // Called on entry callbacks set from outside (for nodes the game does not subclass).
    void setOnEnter(std::function<void()> f) { m_onEnterCallback = std::move(f); }
    void setOnExit(std::function<void()> f) { m_onExitCallback = std::move(f); }

    // Actions (advanced by the stage each frame unless the node is paused).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    std::size_t runningActionCount() const;

    // Scheduled callbacks. The key names a callback so that it can be replaced or cancelled.
    using Callback = std::function<void(float dt)>;
    // interval 0 = every frame; delay before the first call; repeat counts the calls after the first
    // one (0 calls once, 2 calls three times, -1 forever). Scheduling a key again replaces it. The
    // callback receives the time since its previous call; time passes only while the node runs unpaused.
    void schedule(Callback callback, const std::string& key, float interval = 0.0f, int repeat = -1,
                  float delay = 0.0f);
    void scheduleOnce(std::function<void()> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame while running and not paused.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // Pausing: this node only, or the whole subtree.
    void pause();
    void resume();
    void pauseSubtree();
    void resumeSubtree();
    bool isPaused() const { return m_paused; }

    // Input listeners belong to their node: dispatched in reverse draw order while the node runs and is
    // not paused, dropped with the node (or on cleanup).
    void addInputListener(InputListener* listener);
    void removeInputListener(InputListener* listener);
    const std::vector<Handle<InputListener>>& inputListeners() const { return m_listeners; }

    // Drawing: visit draws this node and its children (children with z < 0 first); an invisible node
    // draws nothing of its subtree. Opacities are fractions in [0, 1]: parentOpacity is the displayed
    // opacity of the parent, and draw receives this node's displayed opacity. The base draws nothing.
    void visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity);
    virtual void draw(Renderer& renderer, const Affine& nodeToWorld, float opacity);

    // Order in which siblings with the same z arrived; also used to sort listeners.
    unsigned orderOfArrival() const { return m_orderOfArrival; }

protected:
    // Called when the node is attached to or detached from a parent.
    virtual void onParentChanged() {}

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    void dropInputListeners();

    Node* m_parent = nullptr;
    std::vector<Handle<Node>> m_children;
    std::vector<Handle<InputListener>> m_listeners;
    std::string m_name;
    int m_tag = -1;
    int m_zOrder = 0;
    unsigned m_orderOfArrival = 0;

    Vec2 m_position;
    Vec2 m_anchor;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    Size m_contentSize;
    bool m_visible = true;
    Color3B m_color;
    uint8_t m_opacity = 255;

    bool m_running = false;
    bool m_paused = false;
    std::function<void()> m_onEnterCallback;
    std::function<void()> m_onExitCallback;
};

} // namespace gc
