/*
 * Sends trace lines to a file or to standard output. open installs a sink that keeps its own copy
 * of the file pointer, so close must remove the sink before it closes the file.
 */
#include "engine/runner/TraceFile.h"

#include "engine/base/Trace.h"

namespace gc {

TraceFile::~TraceFile() {
    close();
}

bool TraceFile::open(const std::string& target) {
    // Opening again first ends the earlier target.
    close();
    if (target == "-") {
        m_file = stdout;
        m_ownsFile = false;
    } else {
        m_file = std::fopen(target.c_str(), "w");
        // Standard output is not ours to close; a file opened here is.
        m_ownsFile = true;
        if (!m_file) {
            return false;
        }
    }
    std::FILE* file = m_file;
    Trace::setSink([file](const std::string& line) {
        std::fputs(line.c_str(), file);
        std::fputc('\n', file);
        std::fflush(file);
    });
    return true;
}

void TraceFile::close() {
    if (!m_file) {
        return;
    }
    Trace::setSink(nullptr);
    if (m_ownsFile) {
        std::fclose(m_file);
    }
    m_file = nullptr;
}

} // namespace gc
