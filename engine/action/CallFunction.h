#pragma once

#include "engine/action/IntervalAction.h"

#include <functional>

namespace gc {

// Calls a function once, at its place in a sequence (or on the first step when run on its own).
class CallFunction : public IntervalAction {
public:
    static CallFunction* create(std::function<void()> function) {
        return makeShared<CallFunction>(std::move(function));
    }
    bool init(std::function<void()> function);
    void start(Node* target) override;
    void update(float t) override;

private:
    std::function<void()> m_function;
    bool m_called = false;
};

} // namespace gc
