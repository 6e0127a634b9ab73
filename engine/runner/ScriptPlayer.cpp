/*
 * Drives the running stage from a parsed script, one command at a time. beforeFrame hands the
 * current command to its handler, which feeds input for this frame and calls next() once the
 * command is over; m_frame tells the handler how far it has come. Screenshots and dumps need a
 * drawn frame, so beforeFrame only marks them and afterFrame writes them and moves on. The two
 * must therefore be called in turn, around each frame. A failure leaves its message in m_error and
 * the command index where it was.
 */
#include "engine/runner/ScriptPlayer.h"

#include "engine/app/Application.h"
#include "engine/app/FixedStep.h"
#include "engine/app/View.h"
#include "engine/base/Trace.h"
#include "engine/image/Image.h"
#include "engine/image/PngFileWriter.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/ui/TextLabel.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <optional>

namespace gc {

namespace {

// Touch ids: taps and drags share one finger, and a pinch uses two others.
constexpr int kMouseTouch = 0;
constexpr int kPinchFirst = 1;
constexpr int kPinchSecond = 2;

// At least one frame, so that callers can divide by the result: at 60 steps a second, 0.5 s gives
// 30 and 0 s gives 1.
int framesFor(float seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * kStepsPerSecond)));
}

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

// Two decimals are finer than a design unit needs and keep dumps readable.
double rounded(float value) {
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

// Describes a node and, by recursion, its whole subtree. Hidden nodes are included with "visible"
// false, unlike in findVisibleNode. The box is the content rectangle carried into world space, so
// for a rotated node it is the upright box around it.
nlohmann::ordered_json dumpNode(const Node* n) {
    const Rect box = n->nodeToWorld().apply(Rect(Vec2{}, n->contentSize()));
    const Color3B c = n->color();
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const Node* child : n->childrenInDrawOrder()) {
        children.push_back(dumpNode(child));
    }
    nlohmann::ordered_json node = {
        {"name", n->name()},
        {"class", n->className()},
        {"tag", n->tag()},
        {"visible", n->isVisible()},
        {"opacity", n->opacity()},
        {"color", {c.r, c.g, c.b}},
        {"box",
         {rounded(box.origin.x), rounded(box.origin.y), rounded(box.size.width), rounded(box.size.height)}}};
    // Added before "children", since ordered_json keeps the order of insertion and the text would
    // otherwise follow the whole subtree.
    if (const auto* label = dynamic_cast<const TextLabel*>(n)) {
        node["text"] = label->text();
    }
    node["children"] = std::move(children);
    return node;
}

} // namespace

ScriptPlayer::ScriptPlayer(Script script) : m_script(std::move(script)) {}

const ScriptCommand* ScriptPlayer::current() const {
    return m_index < m_script.commands().size() ? &m_script.commands()[m_index] : nullptr;
}

void ScriptPlayer::next() {
    ++m_index;
    m_frame = 0;
}

// Returns false so that a caller can report and leave in one statement. It names the current
// command, so it must run before next().
bool ScriptPlayer::fail(const std::string& message) {
    const ScriptCommand* c = current();
    m_error = c ? "script line " + std::to_string(c->line) + " ('" + c->text + "'): " + message : message;
    return false;
}

// Tests a node before its children, so a parent wins over a descendant of the same name. A hidden
// node ends the search of its whole branch.
Node* ScriptPlayer::findVisibleNode(Node* root, const std::string& name) {
    if (!root || !root->isVisible()) {
        return nullptr;
    }
    if (root->name() == name) {
        return root;
    }
    for (Node* child : root->childrenInDrawOrder()) {
        if (Node* found = findVisibleNode(child, name)) {
            return found;
        }
    }
    return nullptr;
}

std::string ScriptPlayer::dumpTree(Node* root) {
    // Node names come from scene files: bytes that are not UTF-8 become U+FFFD, NaN boxes null.
    const nlohmann::ordered_json tree = root ? dumpNode(root) : nlohmann::ordered_json();
    // An indent of -1 writes the tree on a single line; without a root the result is the JSON
    // value null.
    return tree.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Gives the centre of the node's world box: an origin of (100, 50) and a size of 40 by 20 resolve
// to (120, 60).
bool ScriptPlayer::resolveTarget(const std::string& name, Vec2& out) {
    Node* node = findVisibleNode(Stage::instance().runningScene(), name);
    if (!node) {
        return fail("no visible node named '" + name + "'");
    }
    const Rect box = node->nodeToWorld().apply(Rect(Vec2{}, node->contentSize()));
    out = {box.midX(), box.midY()};
    return true;
}

// Goes through commands until one takes the frame. A handler that returns nothing has already
// called next(), which is what lets this loop move on: after "wait 0" the following tap lands in
// the same frame.
ScriptPlayer::Status ScriptPlayer::beforeFrame() {
    for (;;) {
        const ScriptCommand* c = current();
        if (!c || m_quit) {
            return Status::Finished;
        }
        if (const std::optional<Status> status = play(*c)) {
            return *status;
        }
    }
}

std::optional<ScriptPlayer::Status> ScriptPlayer::play(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
    case K::Wait:
        return playWait(c);
    case K::TapAt:
    case K::TapNode:
        return playTap(c);
    case K::DragAt:
    case K::DragNodes:
        return playDrag(c);
    case K::Pinch:
        return playPinch(c);
    case K::KeyBack:
        return playKeyBack();
    case K::Background:
        return playBackground();
    case K::Shot:
    case K::Dump:
        // Taken after the frame has been drawn.
        m_pendingAfter = true;
        return Status::Running;
    case K::Quit:
        m_quit = true;
        return Status::Finished;
    }
    fail("unknown command");
    return Status::Failed;
}

// At 60 steps a second "wait 0.5" takes 30 frames and ends at the 31st call without using that
// frame; "wait 0" takes none.
std::optional<ScriptPlayer::Status> ScriptPlayer::playWait(const ScriptCommand& c) {
    if (m_frame >= static_cast<int>(std::lround(c.seconds * kStepsPerSecond))) {
        // Done: the next command goes on in this frame.
        next();
        return std::nullopt;
    }
    ++m_frame;
    return Status::Running;
}

// Lasts steps + 2 frames: frame 0 lands, frames 1 to 'steps' move, and the next one lifts. A tap
// passes 0 steps, so it lands in one frame and lifts in the following one with no move between.
ScriptPlayer::Status ScriptPlayer::playGesture(int steps, const std::vector<TouchPoint>& touches) {
    InputDispatcher& input = Stage::instance().input();
    if (m_frame == 0) {
        input.touchesBegan(touches);
    } else if (m_frame <= steps) {
        input.touchesMoved(touches);
    } else {
        input.touchesEnded(touches);
        next();
        return Status::Running;
    }
    ++m_frame;
    return Status::Running;
}

ScriptPlayer::Status ScriptPlayer::playTap(const ScriptCommand& c) {
    // The name is looked up once, before the finger lands. The lift then uses the same place even
    // if the node has moved or gone meanwhile.
    if (m_frame == 0) {
        m_from = c.from;
        if (c.kind == ScriptCommand::Kind::TapNode && !resolveTarget(c.name, m_from)) {
            return Status::Failed;
        }
    }
    return playGesture(0, {{kMouseTouch, m_from}});
}

ScriptPlayer::Status ScriptPlayer::playDrag(const ScriptCommand& c) {
    const int steps = framesFor(c.seconds);
    // Both ends are fixed before the touch begins, so a missing second node fails the command with
    // no finger left down.
    if (m_frame == 0) {
        m_from = c.from;
        m_to = c.to;
        if (c.kind == ScriptCommand::Kind::DragNodes &&
            (!resolveTarget(c.name, m_from) || !resolveTarget(c.name2, m_to))) {
            return Status::Failed;
        }
    }
    // With 30 steps from x = 0 to x = 60, frame 15 is at 30 and frame 30 at 60; the lifting frame,
    // 31, stays at the end point.
    Vec2 at = m_to;
    if (m_frame <= steps) {
        at = m_frame == 0 ? m_from
                          : lerp(m_from, m_to, static_cast<float>(m_frame) / static_cast<float>(steps));
    }
    return playGesture(steps, {{kMouseTouch, at}});
}

ScriptPlayer::Status ScriptPlayer::playPinch(const ScriptCommand& c) {
    const int steps = framesFor(c.seconds);
    // The lifting frame is steps + 1, where the plain quotient would exceed 1 and push the fingers
    // past distanceTo.
    const float t = std::min(1.0f, static_cast<float>(m_frame) / static_cast<float>(steps));
    // The distance is between the two fingers, so each stands half of it from the centre: halfway
    // from 100 to 200 it is 150, and the fingers are 75 to the left and right.
    const float half = (c.distanceFrom + (c.distanceTo - c.distanceFrom) * t) / 2;
    return playGesture(steps,
                       {{kPinchFirst, c.from - Vec2{half, 0}}, {kPinchSecond, c.from + Vec2{half, 0}}});
}

ScriptPlayer::Status ScriptPlayer::playKeyBack() {
    InputDispatcher& input = Stage::instance().input();
    input.keyPressed(KeyCode::Back);
    input.keyReleased(KeyCode::Back);
    next();
    return Status::Running;
}

ScriptPlayer::Status ScriptPlayer::playBackground() {
    // As when the player switches to another app and back (the window minimised and restored).
    if (Application* app = Application::instance()) {
        app->onEnteredBackground();
        app->onWillEnterForeground();
    }
    // The command uses up its frame even when there is no application to notify.
    next();
    return Status::Running;
}

// Has work only when beforeFrame met a shot or dump. The index has not moved since then, so
// current() is that same command and cannot be null. next() waits until the file is written, so a
// failure still names the right line.
ScriptPlayer::Status ScriptPlayer::afterFrame() {
    if (!m_pendingAfter) {
        return current() ? Status::Running : Status::Finished;
    }
    m_pendingAfter = false;
    const ScriptCommand* c = current();
    const bool ok = c->kind == ScriptCommand::Kind::Shot ? writeShot(c->file) : writeDump(c->file);
    if (!ok) {
        return Status::Failed;
    }
    next();
    return current() ? Status::Running : Status::Finished;
}

bool ScriptPlayer::writeShot(const std::string& file) {
    View* view = Stage::instance().view();
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    // std::copy below writes as many bytes as rgba holds, so the size must first match four bytes
    // a pixel: 786432 for 512 by 384.
    if (!view || !view->readPixels(rgba, width, height) || rgba.size() != std::size_t(width) * height * 4) {
        return fail("cannot read the frame");
    }
    Image frame(width, height);
    std::copy(rgba.begin(), rgba.end(), frame.pixels());
    if (!PngFileWriter::write(file, frame)) {
        return fail("cannot write " + file);
    }
    return true;
}

bool ScriptPlayer::writeDump(const std::string& file) {
    std::ofstream out(file, std::ios::trunc);
    out << dumpTree(Stage::instance().runningScene()) << "\n";
    if (!out) {
        return fail("cannot write " + file);
    }
    return true;
}

} // namespace gc
