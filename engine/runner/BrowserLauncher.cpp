#include "engine/runner/BrowserLauncher.h"

#include "engine/runner/WebAddress.h"

#include <SDL.h>

namespace gc {

bool BrowserLauncher::isOpenable(const std::string& url) {
    return WebAddress::isOpenable(url);
}

bool BrowserLauncher::open(const std::string& url) {
    if (!isOpenable(url)) {
        return false;
    }
    // SDL hands the address to the platform's own opener (xdg-open on Linux, ShellExecute on Windows,
    // the browser's window.open on the web) as one argument, with no shell in between.
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace gc
