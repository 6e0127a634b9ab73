#include "engine/services/Log.h"

#include <string>

#ifdef __ANDROID__
#include <android/log.h>
#else
#include <cstdio>
#endif

namespace gc {

void Log::debug(std::string_view tag, std::string_view text) {
#ifdef __ANDROID__
    const std::string tagText(tag);
    const std::string message(text);
    __android_log_write(ANDROID_LOG_DEBUG, tagText.c_str(), message.c_str());
#else
    // One write per line, so lines from two threads do not interleave.
    std::string line = "D/";
    line.append(tag).append(": ").append(text).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
#endif
}

} // namespace gc
