/*
 * Checks how command line arguments become runner options, and which addresses the browser
 * launcher agrees to open. Parsing yields either a complete set of options or an empty result with
 * a message in the error string, so the tests look at both outcomes. The launcher is only given
 * addresses it must refuse when open is called, so no browser starts during a run.
 */
#include "engine/runner/BrowserLauncher.h"
#include "engine/runner/RunnerOptions.h"

#include <gtest/gtest.h>

namespace gc {
namespace {

TEST(RunnerOptionsTest, DefaultsAreTheDesktopWindow) {
    std::string error;
    const auto o = RunnerOptions::parse({}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->frameWidth, 512);
    EXPECT_EQ(o->frameHeight, 384);
    EXPECT_FALSE(o->headless);
    EXPECT_FALSE(o->frameSizeGiven);
}

TEST(RunnerOptionsTest, ReadsEveryFlag) {
    std::string error;
    // A setting is written kind:key=value and split at the first equals sign, so "string:NAME=a=b
    // c" gives the key NAME and the text "a=b c". The seed is the largest 32-bit unsigned value,
    // 4294967295.
    const auto o = RunnerOptions::parse(
        {"--headless", "--frame-size", "1920x1080", "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--script",
         "s.txt", "--trace", "-", "--setting", "int:assemble_completed_index=3", "--setting",
         "bool:is_assemble_completed=true", "--setting", "string:NAME=a=b c", "--seed", "4294967295"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frameWidth, 1920);
    EXPECT_EQ(o->frameHeight, 1080);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->assetsDir, "/tmp/a");
    EXPECT_EQ(o->scriptFile, "s.txt");
    EXPECT_EQ(o->traceFile, "-");
    ASSERT_EQ(o->settings.size(), 3u);
    EXPECT_EQ(o->settings[0].kind, PresetSetting::Kind::Int);
    EXPECT_EQ(o->settings[0].intValue, 3);
    EXPECT_EQ(o->settings[1].kind, PresetSetting::Kind::Bool);
    EXPECT_TRUE(o->settings[1].boolValue);
    EXPECT_EQ(o->settings[2].key, "NAME");
    EXPECT_EQ(o->settings[2].text, "a=b c");
    EXPECT_EQ(o->seed, 4294967295u);
}

TEST(RunnerOptionsTest, RejectsBadArguments) {
    // Covers a missing value, a malformed or zero size, values that do not fit their kind, an
    // unknown kind, an empty key and an unknown flag. The seed 4294967296 is one past the 32-bit
    // range and must be refused rather than wrap to 0, and "7x" must not be read as 7.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--frame-size", "1024"},
             {"--frame-size", "0x768"},
             {"--frame-size"},
             {"--setting", "int:KEY=many"},
             {"--setting", "bool:KEY=yes"},
             {"--setting", "float:KEY=1"},
             {"--setting", "int:=1"},
             {"--bogus"},
             {"--seed", "-1"},
             {"--seed", "4294967296"},
             {"--seed", "7x"},
         }) {
        std::string error;
        EXPECT_FALSE(RunnerOptions::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(BrowserLauncherTest, OpensOnlyPlainWebAddresses) {
    EXPECT_TRUE(BrowserLauncher::isOpenable("https://example.org/rate?id=1"));
    EXPECT_TRUE(BrowserLauncher::isOpenable("http://example.org"));
    // Besides other schemes, this refuses text that looks like a command line option and addresses
    // with a space or line break in them.
    for (const char* refused : {"", "file:///etc/passwd", "javascript:alert(1)", "--help", "https://a b",
                                "https://a\nb", "ftp://example.org"}) {
        EXPECT_FALSE(BrowserLauncher::isOpenable(refused)) << refused;
        EXPECT_FALSE(BrowserLauncher::open(refused)) << refused;
    }
}

} // namespace
} // namespace gc
