#pragma once

#include <functional>
#include <string>

namespace gc {

class DesktopJavaBridge;

// Plays the Android activity's part on the desktop and the web: registers its four static methods on
// the desktop bridge. Analytics goes to the automation trace; the two web pages open the addresses
// kept in settings (nothing when unset or not http/https) through the platform's page opener (the
// desktop's browser, a new tab of the web page); hiding the launch image does nothing, there is none.
class ActivityStandIn {
public:
    static constexpr const char* kCommentPageKey = "DESKTOP_COMMENT_URL";
    static constexpr const char* kDeveloperPageKey = "DESKTOP_DEVELOPER_URL";

    using PageOpener = std::function<bool(const std::string& url)>;
    static void registerOn(DesktopJavaBridge& bridge, const std::string& activityClass, PageOpener openPage);
};

} // namespace gc
