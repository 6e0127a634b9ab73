#pragma once

#include <string>

namespace gc {

// Opens a web address in the user's browser (xdg-open), without a shell in between so that the
// address cannot run anything. Only the addresses WebAddress allows are opened.
class BrowserLauncher {
public:
    static bool isOpenable(const std::string& url);
    // Returns whether the browser was started; nothing happens for an empty or refused address.
    static bool open(const std::string& url);
};

} // namespace gc
