#pragma once

#include <string>

namespace gc {

// Opens a web address in the user's browser through SDL_OpenURL, which starts the platform's opener
// without a shell in between, so the address cannot run anything. Only the addresses WebAddress
// allows are opened.
class BrowserLauncher {
public:
    static bool isOpenable(const std::string& url);
    // Returns whether the browser was started; nothing happens for an empty or refused address.
    static bool open(const std::string& url);
};

} // namespace gc
