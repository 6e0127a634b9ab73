#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <map>

union SDL_Event;

namespace gc {

class InputDispatcher;
class View;

// Turns SDL input events into the stage's touches and keys, in design units:
// - the left mouse button is finger 0 (events SDL makes up from touches are ignored: fingers come
//   on their own);
// - touch-screen fingers are fingers 1, 2, ... (the smallest free number when a finger lands); their
//   moves come as one event of every finger that is down, with the latest places, once per poll (SDL
//   reports each finger on its own; a device's system, and the game's pinch, take them together);
// - each mouse-wheel event is a whole pinch of fingers 100 and 101 about the pointer: they land
//   kPinchSpread apart, move apart (wheel up) or together by kPinchStep per notch, and lift;
// - Escape (or the Android back key) is the back key;
// - a quit request or a closed window asks the view to quit.
class SdlInputMapper {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kFirstScreenFinger = 1;
    static constexpr int kPinchFingerA = 100;
    static constexpr int kPinchFingerB = 101;
    // Design units between the two pinch fingers when they land, and the factor per wheel notch.
    static constexpr float kPinchSpread = 200.0f;
    static constexpr float kPinchStep = 1.1f;

    SdlInputMapper(View& view, InputDispatcher& input);

    // 'windowSize' in SDL window coordinates, which mouse events use; the view's frame may differ
    // (a zoomed window).
    void handle(const SDL_Event& event, Size windowSize);
    // Lifts what is down as cancelled (the window went away).
    void cancelAll();
    // Hands on the fingers' moves gathered since the last call; the view calls it after each poll.
    void flushFingerMoves();

private:
    Vec2 mouseToWorld(float x, float y, Size windowSize) const;
    Vec2 fingerToWorld(float x, float y) const;
    void pinch(Vec2 centre, float notches);
    int fingerFor(int64_t sdlFinger);
    // One kind of event each, from handle().
    void mouseButton(const SDL_Event& event, Size windowSize);
    void mouseMoved(const SDL_Event& event, Size windowSize);
    void wheelTurned(const SDL_Event& event, Size windowSize);
    void fingerDown(const SDL_Event& event);
    void fingerMoved(const SDL_Event& event);
    void fingerUp(const SDL_Event& event);
    void key(const SDL_Event& event);
    void windowChanged(const SDL_Event& event);

    View& m_view;
    InputDispatcher& m_input;
    bool m_mouseDown = false;
    Vec2 m_lastMouse; // window coordinates
    std::map<int64_t, int> m_fingers;
    std::map<int, Vec2> m_fingerPlaces; // by game finger number, design units
    bool m_fingersMoved = false;
};

} // namespace gc
