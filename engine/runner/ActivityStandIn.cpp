#include "engine/runner/ActivityStandIn.h"

#include "engine/base/Trace.h"
#include "engine/runner/BrowserLauncher.h"
#include "engine/services/DesktopJavaBridge.h"
#include "engine/services/SettingsStore.h"

#include <variant>

namespace gc {

namespace {

std::string textAt(const std::vector<DesktopJavaBridge::Argument>& args, std::size_t i) {
    if (i < args.size()) {
        if (const auto* s = std::get_if<std::string>(&args[i])) {
            return *s;
        }
    }
    return {};
}

int32_t numberAt(const std::vector<DesktopJavaBridge::Argument>& args, std::size_t i) {
    if (i < args.size()) {
        if (const auto* n = std::get_if<int32_t>(&args[i])) {
            return *n;
        }
    }
    return 0;
}

void openPageFromSetting(const char* key) {
    const std::string url = SettingsStore::instance().getString(key);
    BrowserLauncher::open(url);
}

} // namespace

void ActivityStandIn::registerOn(DesktopJavaBridge& bridge, const std::string& activityClass) {
    bridge.registerMethod(activityClass, "analytics", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                          [](const std::vector<DesktopJavaBridge::Argument>& args) {
                              Trace::event("analytics")
                                  .field("category", textAt(args, 0))
                                  .field("action", textAt(args, 1))
                                  .field("label", textAt(args, 2))
                                  .field("value", numberAt(args, 3))
                                  .send();
                          });
    bridge.registerMethod(activityClass, "gotoComment", "()V",
                          [](const std::vector<DesktopJavaBridge::Argument>&) { openPageFromSetting(kCommentPageKey); });
    bridge.registerMethod(activityClass, "gotoDevelopmentWeb", "()V",
                          [](const std::vector<DesktopJavaBridge::Argument>&) { openPageFromSetting(kDeveloperPageKey); });
    bridge.registerMethod(activityClass, "setLoadingHide", "()V", [](const std::vector<DesktopJavaBridge::Argument>&) {});
}

} // namespace gc
