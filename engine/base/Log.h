#pragma once

#include <functional>
#include <string_view>

namespace gc {

// The one log of the engine and the game, with levels. On the desktop a line goes to stderr as
// "<level letter>/tag: text" ("E/settings: ..."), on Android to the system log.
class Log {
public:
    enum class Level { Debug, Info, Warning, Error };

    static void write(Level level, std::string_view tag, std::string_view text);
    static void debug(std::string_view tag, std::string_view text) { write(Level::Debug, tag, text); }
    static void info(std::string_view tag, std::string_view text) { write(Level::Info, tag, text); }
    static void warning(std::string_view tag, std::string_view text) { write(Level::Warning, tag, text); }
    static void error(std::string_view tag, std::string_view text) { write(Level::Error, tag, text); }

    // A call the engine ignores because it cannot be meant (a child added to a second parent): an
    // error line in debug builds, where the mistake is looked for; nothing in release builds.
    static void misuse(std::string_view tag, std::string_view text);
    static constexpr bool kReportsMisuse =
#ifdef NDEBUG
        false;
#else
        true;
#endif

    // Receives every line in place of the platform log while set (tests look at what was said); null
    // brings the platform log back. Lines may come from any thread; the sink is called one at a time
    // (so it must not log itself).
    using Sink = std::function<void(Level level, std::string_view tag, std::string_view text)>;
    static void setSink(Sink sink);
};

} // namespace gc
