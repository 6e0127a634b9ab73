#pragma once

#include <string>

namespace gc {

class DesktopJavaBridge;

// Plays the Android activity's part on the desktop: registers its four static methods on the
// desktop bridge. Analytics goes to the automation trace; the two web pages open the addresses kept
// in settings (nothing when unset); hiding the launch image does nothing, there is none.
class ActivityStandIn {
public:
    static constexpr const char* kCommentPageKey = "DESKTOP_COMMENT_URL";
    static constexpr const char* kDeveloperPageKey = "DESKTOP_DEVELOPER_URL";

    static void registerOn(DesktopJavaBridge& bridge, const std::string& activityClass);
};

} // namespace gc
