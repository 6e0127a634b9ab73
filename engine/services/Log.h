#pragma once

#include <string_view>

namespace gc {

// The platform log. On the desktop a line goes to stderr as "D/tag: text".
class Log {
public:
    static void debug(std::string_view tag, std::string_view text);
};

} // namespace gc
