/*
 * Creates multi-touch listeners through makeShared, without any handlers set.
 */
#include "engine/input/MultiTouchListener.h"

namespace gc {

MultiTouchListener* MultiTouchListener::create() {
    return makeShared<MultiTouchListener>();
}

} // namespace gc
