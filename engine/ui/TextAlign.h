#pragma once

namespace gc {

// Where the lines of a text sit inside its box.
enum class TextAlign { Left, Center, Right };

} // namespace gc
