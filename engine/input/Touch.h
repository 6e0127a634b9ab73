#pragma once

#include "engine/base/Vec2.h"

namespace gc {

// One finger on the screen, from touch-down to lift. Locations are world design units (origin lower
// left, y up) unless the name says otherwise.
class Touch {
public:
    Touch(int id, Vec2 location, float viewHeight);

    int id() const { return m_id; }
    Vec2 location() const { return m_location; }
    Vec2 previousLocation() const { return m_previous; }
    Vec2 startLocation() const { return m_start; }
    // Design units with the origin at the top left of the visible area and y growing downwards.
    Vec2 locationInView() const { return {m_location.x, m_viewHeight - m_location.y}; }
    Vec2 previousLocationInView() const { return {m_previous.x, m_viewHeight - m_previous.y}; }
    Vec2 delta() const { return m_location - m_previous; }

    // The finger moved: the current location becomes the previous one.
    void moveTo(Vec2 location);

private:
    int m_id;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
    float m_viewHeight;
};

} // namespace gc
