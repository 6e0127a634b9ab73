#pragma once

#include <cstdio>
#include <string>

namespace gc {

// Where the automation trace goes: a file (truncated at start) or standard output for "-". Each line is
// flushed at once, so a watcher sees events as they happen and a killed run keeps what it wrote.
class TraceFile {
public:
    TraceFile() = default;
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    bool open(const std::string& target);
    void close();

private:
    std::FILE* m_file = nullptr;
    bool m_ownsFile = false;
};

} // namespace gc
