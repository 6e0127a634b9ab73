/*
 * Answers the game's calls to its Java activity by tying method names and signatures to functions
 * on the bridge. Analytics calls become trace events. The two page calls read their address from
 * the settings when they are called, not at registration, so a setting changed in between counts.
 */
#include "engine/runner/ActivityStandIn.h"

#include "engine/base/Trace.h"
#include "engine/runner/WebAddress.h"
#include "engine/services/DesktopJavaBridge.h"
#include "engine/services/SettingsStore.h"

#include <variant>

namespace gc {

namespace {

// An index past the end or an argument of another type gives an empty text, so an event is still
// sent with that field blank.
std::string textAt(const std::vector<DesktopJavaBridge::Argument>& args, std::size_t i) {
    if (i < args.size()) {
        if (const auto* s = std::get_if<std::string>(&args[i])) {
            return *s;
        }
    }
    return {};
}

// Falls back to 0 in the cases where textAt() gives an empty text.
int32_t numberAt(const std::vector<DesktopJavaBridge::Argument>& args, std::size_t i) {
    if (i < args.size()) {
        if (const auto* n = std::get_if<int32_t>(&args[i])) {
            return *n;
        }
    }
    return 0;
}

void openPageFromSetting(const ActivityStandIn::PageOpener& openPage, const char* key) {
    const std::string url = SettingsStore::instance().getString(key);
    if (WebAddress::isOpenable(url)) {
        openPage(url);
    }
}

} // namespace

void ActivityStandIn::registerOn(DesktopJavaBridge& bridge, const std::string& activityClass,
                                 PageOpener openPage) {
    // The signature stands for three strings and an int, returning nothing, so indexes 0 to 2 are
    // read as text and 3 as a number.
    bridge.registerMethod(activityClass, "analytics",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                          [](const std::vector<DesktopJavaBridge::Argument>& args) {
                              Trace::event("analytics")
                                  .field("category", textAt(args, 0))
                                  .field("action", textAt(args, 1))
                                  .field("label", textAt(args, 2))
                                  .field("value", numberAt(args, 3))
                                  .send();
                          });
    // The opener is captured by copy because the function is called after registerOn() has
    // returned.
    bridge.registerMethod(activityClass, "gotoComment", "()V",
                          [openPage](const std::vector<DesktopJavaBridge::Argument>&) {
                              openPageFromSetting(openPage, kCommentPageKey);
                          });
    bridge.registerMethod(activityClass, "gotoDevelopmentWeb", "()V",
                          [openPage](const std::vector<DesktopJavaBridge::Argument>&) {
                              openPageFromSetting(openPage, kDeveloperPageKey);
                          });
    bridge.registerMethod(activityClass, "setLoadingHide", "()V",
                          [](const std::vector<DesktopJavaBridge::Argument>&) {});
}

} // namespace gc
