/*
 * All locations start equal, so delta is zero until the first move.
 */
#include "engine/input/Touch.h"

namespace gc {

Touch::Touch(int id, Vec2 location, float viewHeight)
    : m_id(id), m_location(location), m_previous(location), m_start(location), m_viewHeight(viewHeight) {}

void Touch::moveTo(Vec2 location) {
    m_previous = m_location;
    m_location = location;
}

} // namespace gc
