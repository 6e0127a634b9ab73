#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gc::test {

// Runs part of a test in a forked child, for what must not touch the test program itself: a file-size
// limit, an ignored signal, or the rights of a plain user. The child's failed expectations are printed
// as usual and fail the test through its exit status.
struct InChild {
    // Run as a plain user: root may write anywhere, so read-only files and folders only hold for
    // others. Under root the child becomes "nobody", and 'owned' (files and folders the child must
    // own, to make them read-only itself) is handed to that user first.
    bool asPlainUser = false;
    std::vector<std::string> owned;

    // The exit status: 0 when the body ran through with no failure.
    int run(const std::function<void()>& body) const {
        uid_t uid = 0;
        gid_t gid = 0;
        const bool drop = asPlainUser && geteuid() == 0;
        if (drop) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody) {
                ADD_FAILURE() << "no user 'nobody' to run as";
                return -1;
            }
            uid = nobody->pw_uid;
            gid = nobody->pw_gid;
            for (const std::string& path : owned) {
                for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
                    (void)!chown(entry.path().c_str(), uid, gid);
                }
                (void)!chown(path.c_str(), uid, gid);
            }
        }
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t child = fork();
        if (child < 0) {
            ADD_FAILURE() << "cannot fork";
            return -1;
        }
        if (child == 0) {
            if (drop && (setgid(gid) != 0 || setuid(uid) != 0)) {
                _exit(90);
            }
            body();
            std::fflush(stdout);
            std::fflush(stderr);
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) {
            return 128 + WTERMSIG(status);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

} // namespace gc::test
