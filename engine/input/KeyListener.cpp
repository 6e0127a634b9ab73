/*
 * Creates key listeners through makeShared; their handlers start out empty.
 */
#include "engine/input/KeyListener.h"

namespace gc {

KeyListener* KeyListener::create() {
    return makeShared<KeyListener>();
}

} // namespace gc
