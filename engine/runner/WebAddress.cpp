/*
 * Accepts an address by its prefix, in lower case only, and then by its bytes.
 */
#include "engine/runner/WebAddress.h"

namespace gc {

bool WebAddress::isOpenable(const std::string& url) {
    const bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!http) {
        return false;
    }
    // Read as unsigned, so that bytes from 0x80 up are not taken for negative values.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

} // namespace gc
