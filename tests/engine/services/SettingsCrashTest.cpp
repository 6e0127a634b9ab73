#include "engine/services/SettingsStore.h"

#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gc {
namespace {

// The writes of the child's loop: odd writes count rounds in an integer, even writes name the round in
// a text, so the state after any number of completed writes is known.
struct Snapshot {
    int32_t counter;
    std::string label;
    bool operator==(const Snapshot&) const = default;
};

Snapshot afterWrites(int writes) {
    return {static_cast<int32_t>((writes + 1) / 2), writes >= 2 ? "round " + std::to_string(writes / 2) : ""};
}

void performWrite(SettingsStore& settings, int write) {
    if (write % 2 == 1) {
        settings.setInt("counter", afterWrites(write).counter);
    } else {
        settings.setString("label", afterWrites(write).label);
    }
}

// Runs in the child until it is killed: each completed write is reported through the pipe.
[[noreturn]] void writeUntilKilled(const std::string& path, int reportFd) {
    SettingsStore settings(path);
    for (int write = 1; write < 1000000; ++write) {
        performWrite(settings, write);
        if (::write(reportFd, &write, sizeof write) != sizeof write) {
            _exit(2);
        }
    }
    _exit(3);
}

bool readReport(int fd, int& write) {
    return ::read(fd, &write, sizeof write) == sizeof write;
}

TEST(SettingsCrashTest, AWriterKilledAtAnyPointLeavesTheLastCompletedWrite) {
    for (const int killAfter : {1, 2, 3, 8, 21, 55, 144, 377}) {
        SCOPED_TRACE("killed after write " + std::to_string(killAfter));
        test::TempDir dir;
        const std::string path = dir.file(SettingsStore::kFileName);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(path, fds[1]);
        }
        close(fds[1]);
        int reported = 0;
        int write = 0;
        while (reported < killAfter && readReport(fds[0], write)) {
            reported = write;
        }
        // Straight away: the child is somewhere inside its next write.
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";
        while (readReport(fds[0], write)) {
            reported = write;
        }
        close(fds[0]);
        ASSERT_GE(reported, killAfter);

        SettingsStore settings(path);
        ASSERT_TRUE(settings.isPersistent());
        const Snapshot found{settings.getInt("counter"), settings.getString("label")};
        // One more write than reported may have completed right before the kill, without its report.
        EXPECT_TRUE(found == afterWrites(reported) || found == afterWrites(reported + 1))
            << "counter " << found.counter << ", label '" << found.label << "' after " << reported
            << " reported writes";
    }
}

} // namespace
} // namespace gc
