#pragma once

#include <string>

namespace gc {

// The addresses the game may open outside itself: http and https only, nothing that could be read as
// more than one address (spaces, control characters).
class WebAddress {
public:
    static bool isOpenable(const std::string& url);
};

} // namespace gc
