#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace gc::test {

// Sends the process's stderr (the file descriptor, so C and C++ writers alike) to a file while it lives;
// text() ends the capture and gives what was written.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        char name[] = "/tmp/gc-stderr-XXXXXX";
        m_fd = mkstemp(name);
        m_path = name;
        m_saved = dup(STDERR_FILENO);
        if (m_fd < 0 || m_saved < 0 || dup2(m_fd, STDERR_FILENO) < 0) {
            ADD_FAILURE() << "cannot capture stderr";
        }
    }
    ~StderrCapture() {
        restore();
        unlink(m_path.c_str());
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string text() {
        restore();
        std::ifstream in(m_path);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    void restore() {
        if (m_saved < 0) {
            return;
        }
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        close(m_fd);
        m_saved = -1;
    }

    std::string m_path;
    int m_fd = -1;
    int m_saved = -1;
};

} // namespace gc::test
