#include "engine/runner/ActivityStandIn.h"

#include "engine/services/DesktopJavaBridge.h"
#include "engine/services/ResourceFiles.h"
#include "engine/services/SettingsStore.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gc::test {
namespace {

constexpr const char* kActivity = "com.example.Activity";

// The rating and more-games pages open through the platform's opener (the desktop's browser, a new
// tab on the web) with the address from settings, and only an http or https one.
TEST(ActivityStandInTest, OpensOnlyWebAddressesFromTheSettings) {
    TempDir dir;
    ASSERT_TRUE(ResourceFiles::instance().setWritableDir(dir.path()));
    SettingsStore& settings = SettingsStore::instance();
    std::vector<std::string> opened;
    DesktopJavaBridge bridge;
    ActivityStandIn::registerOn(bridge, kActivity, [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const auto call = [&](const char* method) { return bridge.call(kActivity, method, "()V", {}); };

    EXPECT_TRUE(call("gotoComment")); // unset: nothing opens
    settings.setString(ActivityStandIn::kCommentPageKey, "https://example.org/rate?id=1");
    settings.setString(ActivityStandIn::kDeveloperPageKey, "http://example.org/games");
    EXPECT_TRUE(call("gotoComment"));
    EXPECT_TRUE(call("gotoDevelopmentWeb"));
    for (const char* refused :
         {"javascript:alert(1)", "file:///etc/passwd", "https://a b", "ftp://example.org"}) {
        settings.setString(ActivityStandIn::kDeveloperPageKey, refused);
        EXPECT_TRUE(call("gotoDevelopmentWeb"));
    }
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.org/rate?id=1", "http://example.org/games"}));
}

} // namespace
} // namespace gc::test
