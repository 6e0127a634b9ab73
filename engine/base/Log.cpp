/*
 * Sends each line to the sink if one is set, otherwise to the platform's log. The sink and its
 * mutex are made on first use and shared by the calling threads.
 */
#include "engine/base/Log.h"

#include <mutex>
#include <string>
#include <utility>

#ifdef __ANDROID__
#include <android/log.h>
#else
#include <cstdio>
#endif

namespace gc {

namespace {

// Never deleted, so static destructors can still log while the process exits.
std::mutex& sinkMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

Log::Sink& sink() {
    static Log::Sink* installed = new Log::Sink();
    return *installed;
}

void platformWrite(Log::Level level, std::string_view tag, std::string_view text) {
#ifdef __ANDROID__
    // Indexed by the value of Level, so the order must match that enum.
    static constexpr int kPriorities[] = {ANDROID_LOG_DEBUG, ANDROID_LOG_INFO, ANDROID_LOG_WARN,
                                          ANDROID_LOG_ERROR};
    // A string_view need not end in a null character, which the C function requires.
    const std::string tagText(tag);
    const std::string message(text);
    __android_log_write(kPriorities[static_cast<int>(level)], tagText.c_str(), message.c_str());
#else
    static constexpr char kLetters[] = {'D', 'I', 'W', 'E'};
    // One write per line, so lines from two threads do not interleave.
    std::string line(1, kLetters[static_cast<int>(level)]);
    line.append("/").append(tag).append(": ").append(text).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
#endif
}

} // namespace

void Log::write(Level level, std::string_view tag, std::string_view text) {
    {
        // Held while the sink runs, so once setSink returns, the previous sink is no longer being
        // called.
        std::lock_guard<std::mutex> lock(sinkMutex());
        if (sink()) {
            sink()(level, tag, text);
            return;
        }
    }
    platformWrite(level, tag, text);
}

void Log::misuse(std::string_view tag, std::string_view text) {
    if (kReportsMisuse) {
        error(tag, text);
    }
}

void Log::setSink(Sink replacement) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink() = std::move(replacement);
}

} // namespace gc
