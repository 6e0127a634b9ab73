/*
 * Turns SDL events into the engine's touches and its Back key, with places converted to world
 * coordinates. Mouse, wheel and screen fingers use separate finger ids and reach the same
 * dispatcher. Mouse and wheel input is passed on at once, while finger moves are stored and sent
 * together by flushFingerMoves(), which must run before a landing or lift is reported to keep the
 * order. Losing focus drops all held state, and later events of those fingers or that button are
 * then ignored until a new press.
 */
#include "engine/desktop/SdlInputMapper.h"

#include "engine/app/Application.h"
#include "engine/app/View.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/KeyCode.h"

#include <SDL.h>

#include <cmath>
#include <set>
#include <vector>

namespace gc {

namespace {

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}

} // namespace

SdlInputMapper::SdlInputMapper(View& view, InputDispatcher& input) : m_view(view), m_input(input) {}

// Mouse places come in window units, which can differ from frame pixels on high-density screens:
// in a window 800 wide with a frame of 1600, x = 100 becomes 200 before viewToWorld(). A window
// side of zero gives a scale of 1 instead of a division by zero.
Vec2 SdlInputMapper::mouseToWorld(float x, float y, Size windowSize) const {
    const Size frame = m_view.frameSize();
    const float sx = windowSize.width > 0.0f ? frame.width / windowSize.width : 1.0f;
    const float sy = windowSize.height > 0.0f ? frame.height / windowSize.height : 1.0f;
    return m_view.viewToWorld({x * sx, y * sy});
}

// SDL gives finger places as fractions of the window, so 0.5 is the middle of the frame and no
// window size is needed.
Vec2 SdlInputMapper::fingerToWorld(float x, float y) const {
    const Size frame = m_view.frameSize();
    return m_view.viewToWorld({x * frame.width, y * frame.height});
}

// Gives an SDL finger the lowest free engine id and keeps it until the finger lifts. If three
// fingers hold the first three ids and the second lifts, the next new finger gets that second id
// again.
int SdlInputMapper::fingerFor(int64_t sdlFinger) {
    auto found = m_fingers.find(sdlFinger);
    if (found != m_fingers.end()) {
        return found->second;
    }
    std::set<int> taken;
    for (const auto& entry : m_fingers) {
        taken.insert(entry.second);
    }
    int id = kFirstScreenFinger;
    while (taken.count(id)) {
        ++id;
    }
    m_fingers.emplace(sdlFinger, id);
    return id;
}

// Plays a whole two-finger gesture within one wheel event, so no pinch finger stays down
// afterwards. The fingers start kPinchSpread apart around the centre and end at that distance
// times kPinchStep to the power of notches: one notch multiplies it by the step, minus one divides
// it, and fractions from smooth wheels fall between.
void SdlInputMapper::pinch(Vec2 centre, float notches) {
    const float half = kPinchSpread / 2.0f;
    const float spread = half * std::pow(kPinchStep, notches);
    const Vec2 a0{centre.x - half, centre.y};
    const Vec2 b0{centre.x + half, centre.y};
    const Vec2 a1{centre.x - spread, centre.y};
    const Vec2 b1{centre.x + spread, centre.y};
    m_input.touchesBegan({{kPinchFingerA, a0}, {kPinchFingerB, b0}});
    m_input.touchesMoved({{kPinchFingerA, a1}, {kPinchFingerB, b1}});
    m_input.touchesEnded({{kPinchFingerA, a1}, {kPinchFingerB, b1}});
}

void SdlInputMapper::handle(const SDL_Event& event, Size windowSize) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(event, windowSize);
        break;
    case SDL_MOUSEMOTION:
        mouseMoved(event, windowSize);
        break;
    case SDL_MOUSEWHEEL:
        wheelTurned(event, windowSize);
        break;
    case SDL_FINGERDOWN:
        fingerDown(event);
        break;
    case SDL_FINGERMOTION:
        fingerMoved(event);
        break;
    case SDL_FINGERUP:
        fingerUp(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(event);
        break;
    case SDL_QUIT:
        m_view.requestQuit();
        break;
    case SDL_WINDOWEVENT:
        windowChanged(event);
        break;
    default:
        break;
    }
}

void SdlInputMapper::mouseButton(const SDL_Event& event, Size windowSize) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // SDL can also make mouse events out of touches; those are dropped because the finger events
    // already report them. The last test drops a repeated press, and a release whose press was
    // cancelled by cancelAll().
    if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID ||
        m_mouseDown == down) {
        return;
    }
    m_mouseDown = down;
    m_lastMouse = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    const Vec2 at = mouseToWorld(m_lastMouse.x, m_lastMouse.y, windowSize);
    if (down) {
        m_input.touchBegan(kMouseFinger, at);
    } else {
        m_input.touchEnded(kMouseFinger, at);
    }
}

void SdlInputMapper::mouseMoved(const SDL_Event& event, Size windowSize) {
    if (event.motion.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    // The place is stored even with no button held, but hovering sends no touch.
    m_lastMouse = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
    if (m_mouseDown) {
        m_input.touchMoved(kMouseFinger, mouseToWorld(m_lastMouse.x, m_lastMouse.y, windowSize));
    }
}

void SdlInputMapper::wheelTurned(const SDL_Event& event, Size windowSize) {
    if (event.wheel.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    // preciseY carries fractions of a notch; the whole-number y is used when it is zero.
    float notches = event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
    // A flipped wheel reports the opposite sign, so it is turned back to keep one direction for
    // zooming in.
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
    }
    if (notches == 0.0f) {
        return;
    }
    m_lastMouse = {static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)};
    pinch(mouseToWorld(m_lastMouse.x, m_lastMouse.y, windowSize), notches);
}

void SdlInputMapper::fingerDown(const SDL_Event& event) {
    // These finger events are made by SDL from the mouse, which mouseButton() and mouseMoved()
    // already handle.
    if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    // Moves before a landing or a lift come before it, as they happened.
    flushFingerMoves();
    const int id = fingerFor(event.tfinger.fingerId);
    const Vec2 at = fingerToWorld(event.tfinger.x, event.tfinger.y);
    m_fingerPlaces[id] = at;
    m_input.touchBegan(id, at);
}

void SdlInputMapper::fingerMoved(const SDL_Event& event) {
    // A finger unknown to m_fingers, such as one still down after cancelAll(), is ignored: it has
    // no touch in progress to move.
    if (event.tfinger.touchId != SDL_MOUSE_TOUCHID && m_fingers.count(event.tfinger.fingerId)) {
        // A newer place replaces the stored one, so several motions of a finger between two
        // flushes become a single move to the last place.
        m_fingerPlaces[m_fingers[event.tfinger.fingerId]] = fingerToWorld(event.tfinger.x, event.tfinger.y);
        m_fingersMoved = true;
    }
}

void SdlInputMapper::fingerUp(const SDL_Event& event) {
    if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    auto found = m_fingers.find(event.tfinger.fingerId);
    if (found == m_fingers.end()) {
        return;
    }
    // The flush comes before the erasing, while the lifting finger still has its stored place;
    // otherwise its last move would be lost.
    flushFingerMoves();
    const int id = found->second;
    m_fingers.erase(found);
    m_fingerPlaces.erase(id);
    m_input.touchEnded(id, fingerToWorld(event.tfinger.x, event.tfinger.y));
}

void SdlInputMapper::key(const SDL_Event& event) {
    if (!isBackKey(event.key.keysym.sym)) {
        return;
    }
    if (event.type == SDL_KEYUP) {
        m_input.keyReleased(KeyCode::Back);
    } else if (!event.key.repeat) {
        // Holding the key down makes SDL repeat the event; only the first press is passed on.
        m_input.keyPressed(KeyCode::Back);
    }
}

void SdlInputMapper::windowChanged(const SDL_Event& event) {
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        m_view.requestQuit();
    } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Fingers and buttons held while the window lost focus never come up here.
        cancelAll();
    } else if (Application* app = Application::instance()) {
        // A minimised window is the desktop's background: the game stops its frame loop.
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            app->onEnteredBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
            app->onWillEnterForeground();
        }
    }
}

void SdlInputMapper::flushFingerMoves() {
    if (!m_fingersMoved) {
        return;
    }
    m_fingersMoved = false;
    std::vector<TouchPoint> points;
    // Every finger now down is sent, including those that have not moved, each with its latest
    // place.
    for (const auto& [id, at] : m_fingerPlaces) {
        points.push_back({id, at});
    }
    m_input.touchesMoved(points);
}

// Forgets the held button and fingers as well as cancelling their touches. Without that, a release
// arriving later would end a touch already cancelled, and the next mouse press would be dropped as
// a repeat.
void SdlInputMapper::cancelAll() {
    m_mouseDown = false;
    m_fingers.clear();
    m_fingerPlaces.clear();
    m_fingersMoved = false;
    m_input.cancelAllTouches();
}

} // namespace gc
