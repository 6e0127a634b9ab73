/*
 * Keeps the scene tree and carries entry, exit, clean-up and drawing down through it. Children are
 * held by handles while the link to the parent is a plain pointer, so attaching and detaching must
 * update both together. Callbacks may change the tree at nearly every step, which is why loops
 * that call out walk a copy of the child list and check again whether a child still belongs here.
 * Actions and scheduled callbacks live in the shared NodeClock, keyed by the node's address.
 * Transforms and draw order are worked out on demand, never cached.
 */
#include "engine/scene/Node.h"

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/InputListener.h"
#include "engine/scene/NodeClock.h"

#include <algorithm>
#include <cmath>
#include <regex>

namespace gc {

namespace {
// One counter serves all parents. It is raised before use, so the first child added gets 1 and 0
// marks a node never added.
unsigned s_nextArrival = 0;
// Shares the key space of schedule(); the leading control character keeps it apart from ordinary
// text keys.
const std::string s_updateKey = "\x01update";

// Each parent's matches first, then the same search below each child in turn.
bool searchDescendants(const Node& parent, const std::regex& expression,
                       const std::function<bool(Node*)>& visit) {
    // The copied handles keep the children alive and the loop valid if visit removes nodes.
    std::vector<Handle<Node>> children = parent.children();
    for (const auto& child : children) {
        if (std::regex_match(child->name(), expression) && visit(child.get())) {
            return true;
        }
    }
    for (const auto& child : children) {
        if (searchDescendants(*child, expression, visit)) {
            return true;
        }
    }
    return false;
}
} // namespace

Node::Node() = default;

// Children may outlive their parent through other handles, so their back pointers are cleared
// first. No onExit or cleanup() runs from here.
Node::~Node() {
    for (auto& child : m_children) {
        child->m_parent = nullptr;
    }
    dropInputListeners();
    NodeClock& clock = NodeClock::instance();
    // The scheduler stores a plain pointer to its target, so nothing may stay registered once this
    // node's memory is gone.
    clock.actions().removeAllFor(this);
    clock.scheduler().unscheduleAll(this);
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->m_zOrder : 0);
}

void Node::addChild(Node* child, int zOrder) {
    insertChild(child, zOrder);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // The same test as in insertChild, made beforehand so that a refused child keeps its old tag.
    if (child && !child->m_parent && child != this) {
        child->m_tag = tag;
    }
    insertChild(child, zOrder);
}

void Node::addChild(Node* child, int zOrder, const std::string& name) {
    if (child && !child->m_parent && child != this) {
        child->m_name = name;
    }
    insertChild(child, zOrder);
}

void Node::insertChild(Node* child, int zOrder) {
    // A node has one parent; adding it elsewhere first needs a removal.
    if (!child) {
        return;
    }
    if (child->m_parent || child == this) {
        Log::misuse("Node", std::string("a ") + child->className() + " named \"" + child->m_name +
                                "\" is not added to a " + className() +
                                (child == this ? ": it is the node itself" : ": it already has a parent"));
        return;
    }
    m_children.emplace_back(child);
    child->m_parent = this;
    child->m_zOrder = zOrder;
    // Adding a node again gives it a new number, so it is drawn after siblings of equal z that
    // were there before.
    child->m_orderOfArrival = ++s_nextArrival;
    child->onParentChanged();
    if (m_running) {
        // onEnter may remove the child and with it the last reference; this handle keeps it valid
        // for the check below.
        Handle<Node> keep(child);
        child->onEnter();
        // onEnter may already have taken the child out again.
        if (child->m_parent == this && m_running) {
            child->onEntryFinished();
        }
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->m_parent == this) {
        detachChild(child, cleanup);
    }
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) {
        // The parent's list may hold the last reference, so this node may be destroyed when the
        // call returns. Touch no member afterwards.
        m_parent->removeChild(this, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // removeChild checks the parent again, so a child that a callback has already moved is
    // skipped. Children added meanwhile stay.
    std::vector<Handle<Node>> children = m_children;
    for (const auto& child : children) {
        removeChild(child.get(), cleanup);
    }
}

// The order matters: onExit and cleanup() run while the child still has its parent, and
// onParentChanged runs once the link is gone. The handle keeps the child alive after the list lets
// go of it.
void Node::detachChild(Node* child, bool cleanup) {
    Handle<Node> keep(child);
    if (child->m_running) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // onExit may have moved the child already.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) {
        return;
    }
    m_children.erase(it);
    child->m_parent = nullptr;
    child->onParentChanged();
}

std::vector<Node*> Node::childrenInDrawOrder() const {
    std::vector<Node*> ordered;
    ordered.reserve(m_children.size());
    for (const auto& child : m_children) {
        ordered.push_back(child.get());
    }
    // Children added with z 1, 0, 0 come out as second, third, first.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Node* a, const Node* b) {
        if (a->m_zOrder != b->m_zOrder) {
            return a->m_zOrder < b->m_zOrder;
        }
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    return ordered;
}

Node* Node::childByName(const std::string& name) const {
    for (const auto& child : m_children) {
        if (child->m_name == name) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::childByTag(int tag) const {
    for (const auto& child : m_children) {
        if (child->m_tag == tag) {
            return child.get();
        }
    }
    return nullptr;
}

void Node::enumerateChildren(const std::string& pattern, const std::function<bool(Node*)>& visit) const {
    const bool recursive = pattern.rfind("//", 0) == 0;
    std::regex expression;
    try {
        // The "//" is only a marker and is cut off before compiling: "//a.*" searches all
        // descendants for names matching "a.*".
        expression = std::regex(recursive ? pattern.substr(2) : pattern, std::regex::ECMAScript);
    } catch (const std::regex_error&) {
        return;
    }
    if (recursive) {
        searchDescendants(*this, expression, visit);
        return;
    }
    std::vector<Handle<Node>> children = m_children;
    for (const auto& child : children) {
        if (std::regex_match(child->name(), expression) && visit(child.get())) {
            return;
        }
    }
}

void Node::setLocalZOrder(int z) {
    // Takes effect at the next visit, which sorts afresh. The arrival number stays, so ties are
    // still settled by when the node was added.
    m_zOrder = z;
}

void Node::setPosition(Vec2 p) {
    m_position = p;
}

void Node::setAnchor(Vec2 a) {
    m_anchor = a;
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    m_scaleX = sx;
    m_scaleY = sy;
}

void Node::setScaleX(float s) {
    m_scaleX = s;
}

void Node::setScaleY(float s) {
    m_scaleY = s;
}

void Node::setRotation(float degreesClockwise) {
    m_rotation = degreesClockwise;
}

void Node::setContentSize(Size s) {
    m_contentSize = s;
}

float Node::displayedOpacity() const {
    float opacity = m_opacity;
    for (const Node* p = m_parent; p; p = p->m_parent) {
        // Only ancestors are turned into fractions, so the result stays on the 0..255 scale: own
        // opacity 128 under a parent of 51 gives 128 * 0.2 = 25.6.
        opacity *= p->m_opacity / 255.0f;
    }
    return opacity;
}

Affine Node::nodeToParent() const {
    const float radians = m_rotation * 3.14159265358979323846f / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Clockwise-positive rotation in a y-up space turns +x towards -y.
    Affine m{m_scaleX * cosine, -m_scaleX * sine, m_scaleY * sine, m_scaleY * cosine, 0.0f, 0.0f};
    // The translation is chosen so that the anchor point lands exactly on m_position. With size
    // 100 x 50, anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), the anchor point
    // (50, 25) becomes (100, 50), which leaves a translation of (100, 50).
    const Vec2 anchorPoint{m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    const Vec2 shifted = m.apply(anchorPoint);
    m.tx = m_position.x - shifted.x;
    m.ty = m_position.y - shifted.y;
    return m;
}

Affine Node::nodeToWorld() const {
    Affine m = nodeToParent();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        // Each ancestor multiplies from the left, so a point passes through this node's placement
        // first and the root's last.
        m = p->nodeToParent() * m;
    }
    return m;
}

Affine Node::worldToNode() const {
    return nodeToWorld().inverted();
}

Vec2 Node::toWorld(Vec2 local) const {
    return nodeToWorld().apply(local);
}

Vec2 Node::toNode(Vec2 world) const {
    return worldToNode().apply(world);
}

Vec2 Node::toNodeFromAnchor(Vec2 world) const {
    // With size 100 x 50 and anchor (0.5, 0.5), the local point (60, 30) becomes (10, 5).
    return toNode(world) - Vec2{m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
}

Rect Node::boundingBox() const {
    // Children do not count, even where they reach outside. A 100 x 50 node turned by 90 degrees
    // gives a box 50 wide and 100 high.
    return nodeToParent().apply(Rect{0.0f, 0.0f, m_contentSize.width, m_contentSize.height});
}

void Node::onEnter() {
    // Set before the callback, so that a child added by it is entered at once by insertChild. The
    // loop below skips such children because they already run, and so none is entered twice.
    m_running = true;
    if (m_onEnterCallback) {
        m_onEnterCallback();
    }
    std::vector<Handle<Node>> children = m_children;
    for (const auto& child : children) {
        if (child->m_parent == this && !child->m_running) {
            child->onEnter();
        }
    }
}

void Node::onEntryFinished() {
    std::vector<Handle<Node>> children = m_children;
    for (const auto& child : children) {
        if (child->m_parent == this && child->m_running) {
            child->onEntryFinished();
        }
    }
}

// Mirror image of onEnter: the children leave first, while this node still counts as running, and
// the exit callback runs last and sees it stopped.
void Node::onExit() {
    std::vector<Handle<Node>> children = m_children;
    for (const auto& child : children) {
        if (child->m_parent == this && child->m_running) {
            child->onExit();
        }
    }
    m_running = false;
    if (m_onExitCallback) {
        m_onExitCallback();
    }
}

// Leaves the tree and the running state alone, so it also works on a node that stays attached.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    dropInputListeners();
    std::vector<Handle<Node>> children = m_children;
    for (const auto& child : children) {
        child->cleanup();
    }
}

Action* Node::runAction(Action* action) {
    NodeClock::instance().actions().add(action, this);
    return action;
}

void Node::stopAllActions() {
    NodeClock::instance().actions().removeAllFor(this);
}

void Node::stopAction(Action* action) {
    // An action that runs on another node is left alone.
    if (action && action->target() == this) {
        NodeClock::instance().actions().remove(action);
    }
}

std::size_t Node::runningActionCount() const {
    return NodeClock::instance().actions().countFor(this);
}

void Node::schedule(Callback callback, const std::string& key, float interval, int repeat, float delay) {
    NodeClock::instance().scheduler().schedule(this, std::move(callback), key, interval, repeat, delay);
}

void Node::scheduleOnce(std::function<void()> callback, float delay, const std::string& key) {
    // The wrapper below is never empty, so the scheduler's own check could not catch an empty
    // callback.
    if (!callback) {
        return;
    }
    schedule([f = std::move(callback)](float) { f(); }, key, 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) {
    NodeClock::instance().scheduler().unschedule(this, key);
}

void Node::unscheduleAll() {
    NodeClock::instance().scheduler().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
    return NodeClock::instance().scheduler().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    // The plain this stays valid because the destructor unschedules it and the scheduler holds a
    // handle during the call. Calling this twice still gives one update per frame, since the key
    // is replaced.
    schedule([this](float dt) { update(dt); }, s_updateKey);
}

void Node::unscheduleUpdate() {
    unschedule(s_updateKey);
}

void Node::update(float) {}

void Node::pause() {
    // Only a flag: the scheduler and InputListener::isLive read it each time, so elapsed times are
    // kept for resume().
    m_paused = true;
}

void Node::resume() {
    m_paused = false;
}

void Node::pauseSubtree() {
    m_paused = true;
    for (const auto& child : m_children) {
        child->pauseSubtree();
    }
}

void Node::resumeSubtree() {
    // Clears the flag on every descendant, including those paused on their own before
    // pauseSubtree.
    m_paused = false;
    for (const auto& child : m_children) {
        child->resumeSubtree();
    }
}

void Node::addInputListener(InputListener* listener) {
    if (!listener) {
        return;
    }
    // A listener already on this very node is refused too, so it cannot be in the list twice.
    if (listener->m_node) {
        Log::misuse("Node", std::string("an input listener of a ") + listener->m_node->className() +
                                " is not added to a " + className() + ": a listener has one node");
        return;
    }
    listener->m_node = this;
    m_listeners.emplace_back(listener);
}

void Node::removeInputListener(InputListener* listener) {
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) {
        return;
    }
    // Cleared before the erase, which may destroy the listener. Null or another node's listener
    // was not found above and changes nothing.
    listener->m_node = nullptr;
    m_listeners.erase(it);
}

void Node::dropInputListeners() {
    // A dispatch in progress holds its own references; it sees the listeners fall silent.
    for (auto& listener : m_listeners) {
        listener->m_node = nullptr;
    }
    m_listeners.clear();
}

void Node::visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity) {
    if (!m_visible) {
        return;
    }
    const Affine toWorld = parentToWorld * nodeToParent();
    // Here opacity is a fraction: a parent at 0.5 and an own value of 51 give 0.5 * 0.2 = 0.1.
    const float opacity = parentOpacity * (m_opacity / 255.0f);
    if (m_children.empty()) {
        draw(renderer, toWorld, opacity);
        return;
    }
    // Drawing must not change the tree, but the order is taken up front all the same.
    const std::vector<Node*> ordered = childrenInDrawOrder();
    // Both loops share the index, so the node is drawn between its children: z values -1, 0, 2
    // give the child at -1, this node, then 0 and 2.
    std::size_t i = 0;
    for (; i < ordered.size() && ordered[i]->m_zOrder < 0; ++i) {
        ordered[i]->visit(renderer, toWorld, opacity);
    }
    draw(renderer, toWorld, opacity);
    for (; i < ordered.size(); ++i) {
        ordered[i]->visit(renderer, toWorld, opacity);
    }
}

void Node::draw(Renderer&, const Affine&, float) {}

} // namespace gc
