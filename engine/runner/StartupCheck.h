#pragma once

#include <string>
#include <vector>

namespace gc {

// What the game cannot start without, looked at before a window opens, so that a missing install or
// an unusable data folder ends with a message saying where the game looked and what it lacked, instead
// of a black window.
class StartupCheck {
public:
    // Empty when every file of 'required' (paths relative to 'assets') is there; otherwise the message.
    static std::string resourceProblem(const std::string& assets, const std::vector<std::string>& required);
    // Empty when no resource folder was found; 'searched' names where the game looked, in order.
    static std::string noResourceFolder(const std::vector<std::string>& searched);
    // Makes the data folder when missing and proves that a file can be written in it; empty when it
    // can, otherwise the message.
    static std::string dataDirProblem(const std::string& dataDir);
};

} // namespace gc
