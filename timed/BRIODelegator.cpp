/*
 * Defines the virtual destructor, so implementers can be destroyed through a BRIODelegator
 * pointer.
 */
#include "timed/BRIODelegator.h"

namespace gc::game {

BRIODelegator::~BRIODelegator() = default;

} // namespace gc::game
