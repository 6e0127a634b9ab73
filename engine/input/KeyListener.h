#pragma once

#include "engine/scene/InputListener.h"

#include <functional>

namespace gc {

// Hears key presses and releases (see KeyCode). Every live key listener hears every key.
class KeyListener : public InputListener {
public:
    static KeyListener* create();
    bool init() { return true; }

    std::function<void(int keyCode)> onPressed;
    std::function<void(int keyCode)> onReleased;

    KeyListener() : InputListener(Kind::Key) {}
};

} // namespace gc
