#pragma once

namespace gc {

// Key codes delivered to key listeners. Back is the platform's back key (Escape on the desktop).
namespace KeyCode {
inline constexpr int Back = 6;
} // namespace KeyCode

} // namespace gc
