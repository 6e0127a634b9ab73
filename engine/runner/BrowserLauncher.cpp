#include "engine/runner/BrowserLauncher.h"

#include "engine/runner/WebAddress.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace gc {

bool BrowserLauncher::isOpenable(const std::string& url) {
    return WebAddress::isOpenable(url);
}

bool BrowserLauncher::open(const std::string& url) {
    if (!isOpenable(url)) {
        return false;
    }
    // Double fork: the browser launcher is reparented to init, so no zombie is left to reap.
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        if (fork() == 0) {
            const char* argv[] = {"xdg-open", url.c_str(), nullptr};
            execvp(argv[0], const_cast<char* const*>(argv));
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return true;
}

} // namespace gc
