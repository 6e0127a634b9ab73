/*
 * Captures stderr to check the exact form of a debug line: level letter, tag, message and a
 * closing newline.
 */
#include "engine/base/Log.h"

#include "tests/engine/services/StderrCapture.h"

#include <gtest/gtest.h>

namespace gc {
namespace {

TEST(LogTest, ADebugLineGoesToStderrWithItsTag) {
    test::StderrCapture errors;
    Log::debug("main", "nativeStartup");
    EXPECT_EQ(errors.text(), "D/main: nativeStartup\n");
}

} // namespace
} // namespace gc
