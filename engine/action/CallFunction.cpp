#include "engine/action/CallFunction.h"

#include "engine/base/Handle.h"

namespace gc {

bool CallFunction::init(std::function<void()> function) {
    m_function = std::move(function);
    return initDuration(0.0f);
}

void CallFunction::start(Node* target) {
    IntervalAction::start(target);
    m_called = false;
}

void CallFunction::update(float) {
    if (m_called || !target()) {
        return;
    }
    m_called = true;
    if (m_function) {
        // The function may stop this very action and so drop the last reference to it.
        Handle<CallFunction> keep(this);
        std::function<void()> function = m_function;
        function();
    }
}

} // namespace gc
