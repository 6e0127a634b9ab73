/*
 * Creates touch listeners through makeShared, not swallowing until told to.
 */
#include "engine/input/TouchListener.h"

namespace gc {

TouchListener* TouchListener::create() {
    return makeShared<TouchListener>();
}

} // namespace gc
