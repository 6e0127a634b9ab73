#pragma once

#include "engine/base/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace gc::test {

// Takes the log's lines while it lives, in place of stderr, so that a test can look at what was said.
class LogCapture {
public:
    struct Line {
        Log::Level level;
        std::string tag;
        std::string text;
    };

    LogCapture() {
        Log::setSink([this](Log::Level level, std::string_view tag, std::string_view text) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back({level, std::string(tag), std::string(text)});
        });
    }
    ~LogCapture() { Log::setSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    // Every line as "tag: text\n".
    std::string text() const {
        std::string all;
        for (const Line& line : lines()) {
            all += line.tag + ": " + line.text + "\n";
        }
        return all;
    }
    // The lines said at that level.
    std::size_t count(Log::Level level) const {
        std::size_t n = 0;
        for (const Line& line : lines()) {
            n += line.level == level ? 1 : 0;
        }
        return n;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};

} // namespace gc::test
