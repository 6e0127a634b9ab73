#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace gc {

// The automation trace: one JSON object a line, each with the game time "t" and an "event".
// Engine services report what a tester needs to see (scene changes, sounds, settings writes, bridge
// calls); nothing is built or written while no sink is set.
class Trace {
public:
    using Sink = std::function<void(const std::string& line)>;
    static void setSink(Sink sink);
    static bool enabled();
    static void setGameTime(double seconds);
    static double gameTime();

    // Builds one line: Trace::event("music").field("action", "start").send();
    class Line {
    public:
        explicit Line(std::string_view event);
        Line& field(std::string_view key, std::string_view value);
        Line& field(std::string_view key, const char* value) { return field(key, std::string_view(value)); }
        Line& field(std::string_view key, const std::string& value) {
            return field(key, std::string_view(value));
        }
        Line& field(std::string_view key, int64_t value);
        Line& field(std::string_view key, int value) { return field(key, static_cast<int64_t>(value)); }
        Line& field(std::string_view key, double value);
        Line& field(std::string_view key, bool value);
        // A value that is already JSON text (an array or an object).
        Line& rawField(std::string_view key, std::string_view json);
        void send();

    private:
        void key(std::string_view k);
        std::string m_text;
        bool m_active;
    };
    static Line event(std::string_view name) { return Line(name); }

    // JSON text of a string (bytes that are not UTF-8 replaced by U+FFFD) and of a number (null for NaN
    // and infinities), for writers of other JSON output.
    static std::string quote(std::string_view text);
    static std::string number(double value);
};

} // namespace gc
