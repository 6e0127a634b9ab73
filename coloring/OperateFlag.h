#pragma once

namespace gc::game {

// What GameScene::operateAllSchedulerAndActions does to a subtree while a dialog is open and after it.
enum class OperateFlag : int {
    Pause = 0,
    Resume = 1,
};

} // namespace gc::game
