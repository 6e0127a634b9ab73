#include "engine/services/DesktopJavaBridge.h"

#include "tests/engine/services/TraceRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gc {
namespace {

constexpr const char* kActivity = "com.briotoys.gearcolors.stonebright.AppActivity";
// In JNI notation, three strings and an int go in and nothing comes back. The bridge compares this
// text when it looks a method up.
constexpr const char* kAnalytics = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V";

using Arguments = std::vector<DesktopJavaBridge::Argument>;

class DesktopJavaBridgeTest : public ::testing::Test {
protected:
    // Registers a method that records each call's arguments under its name.
    void record(const std::string& className, const std::string& name, const std::string& signature) {
        // The name is copied into the handler, which outlives this call; the handler also keeps
        // the fixture's address to reach the list.
        m_bridge.registerMethod(className, name, signature, [this, name](const Arguments& args) {
            m_calls.push_back({name, args});
        });
    }

    struct Call {
        std::string method;
        Arguments args;
    };
    DesktopJavaBridge m_bridge;
    std::vector<Call> m_calls;
};

TEST_F(DesktopJavaBridgeTest, RegisteredHandlersReceiveTheArgumentsInOrder) {
    record(kActivity, "analytics", kAnalytics);
    record(kActivity, "setLoadingHide", "()V");
    // Strings go in as views and are expected below as owned strings, so a recorded call stays
    // readable after the caller's text is gone.
    EXPECT_TRUE(m_bridge.call(
        kActivity, "analytics", kAnalytics,
        {std::string_view("ASSEMBLE"), std::string_view("ASSEMBLEEND"), std::string_view(""), int32_t{0}}));
    EXPECT_TRUE(m_bridge.call(kActivity, "setLoadingHide", "()V"));
    ASSERT_EQ(m_calls.size(), 2u);
    EXPECT_EQ(m_calls[0].method, "analytics");
    EXPECT_EQ(m_calls[0].args,
              (Arguments{std::string("ASSEMBLE"), std::string("ASSEMBLEEND"), std::string(""), int32_t{0}}));
    EXPECT_EQ(m_calls[1].method, "setLoadingHide");
    EXPECT_TRUE(m_calls[1].args.empty());
    // A call has to release the references it made for the class and the strings by itself.
    EXPECT_EQ(m_bridge.liveReferences(), 0u);
}

TEST_F(DesktopJavaBridgeTest, OnlyTheExactClassNameAndSignatureFindAMethod) {
    record(kActivity, "gotoComment", "()V");
    struct Case {
        const char* className;
        const char* name;
        const char* signature;
    };
    // The first three cases each differ from the registered method in one part: the class, the
    // case of one letter, the signature. The last has every part empty.
    const Case misses[] = {
        {"com.briotoys.gearcolors.stonebright.Other", "gotoComment", "()V"},
        {kActivity, "gotocomment", "()V"},
        {kActivity, "gotoComment", "(I)V"},
        {"", "", ""},
    };
    test::TraceRecorder trace;
    for (const Case& c : misses) {
        EXPECT_FALSE(m_bridge.findStaticMethod(c.className, c.name, c.signature).valid()) << c.name;
        EXPECT_FALSE(m_bridge.call(c.className, c.name, c.signature)) << c.name;
    }
    EXPECT_TRUE(m_calls.empty());
    EXPECT_TRUE(trace.of("bridge").empty());
    // Failed lookups must not leave a reference behind either, as the caller gets nothing it could
    // delete.
    EXPECT_EQ(m_bridge.liveReferences(), 0u);
}

TEST_F(DesktopJavaBridgeTest, EveryCallThatReachesAMethodIsTraced) {
    record(kActivity, "gotoComment", "()V");
    record(kActivity, "gotoDevelopmentWeb", "()V");
    test::TraceRecorder trace;
    m_bridge.call(kActivity, "gotoDevelopmentWeb", "()V");
    m_bridge.call(kActivity, "gotoComment", "()V");
    // Not registered in this test, so it reaches no handler and must not appear in the trace.
    m_bridge.call(kActivity, "setLoadingHide", "()V");
    const JavaMethod found = m_bridge.findStaticMethod(kActivity, "gotoComment", "()V");
    m_bridge.callStaticVoid(found);
    // Whoever looks a method up also owns the reference to its class and has to delete it; the
    // one-step call does this on its own.
    m_bridge.deleteLocalRef(found.owner);
    const auto events = trace.of("bridge");
    // Two one-step calls and one call through a looked-up method: both ways are traced alike.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["method"], "gotoDevelopmentWeb");
    EXPECT_EQ(events[1]["method"], "gotoComment");
    EXPECT_EQ(events[2]["method"], "gotoComment");
    EXPECT_EQ(m_calls.size(), 3u);
}

TEST_F(DesktopJavaBridgeTest, AMethodFoundBeforeItWasReplacedOrRemovedCallsNothing) {
    record(kActivity, "gotoComment", "()V");
    const JavaMethod stale = m_bridge.findStaticMethod(kActivity, "gotoComment", "()V");
    ASSERT_TRUE(stale.valid());
    int replacementCalls = 0;
    // Same class, name and signature as before, so this replaces the first handler and makes the
    // method found above stale.
    m_bridge.registerMethod(kActivity, "gotoComment", "()V", [&](const Arguments&) { ++replacementCalls; });
    // A stale method must run neither handler: the replacement's count stays 0, and the list
    // checked at the end shows the old one was not run.
    m_bridge.callStaticVoid(stale);
    EXPECT_EQ(replacementCalls, 0);
    EXPECT_TRUE(m_bridge.call(kActivity, "gotoComment", "()V"));
    EXPECT_EQ(replacementCalls, 1);

    m_bridge.unregisterMethod(kActivity, "gotoComment", "()V");
    EXPECT_FALSE(m_bridge.call(kActivity, "gotoComment", "()V"));
    EXPECT_EQ(replacementCalls, 1);
    EXPECT_TRUE(m_calls.empty());
    // The reference outlives the registration it came from, so it still has to be deleted for the
    // count to reach zero.
    m_bridge.deleteLocalRef(stale.owner);
    EXPECT_EQ(m_bridge.liveReferences(), 0u);
}

TEST_F(DesktopJavaBridgeTest, ReferencesMadeForCallsAreAllDeleted) {
    record(kActivity, "analytics", kAnalytics);
    // Each round makes one call that succeeds and one that fails, so even a single reference lost
    // per round would show as 1000.
    for (int i = 0; i < 1000; ++i) {
        m_bridge.call(kActivity, "analytics", kAnalytics,
                      {std::string_view("pavo"), std::string_view("pavo_draw"),
                       std::string_view("pavo_image_2.png"), int32_t{i}});
        m_bridge.call(kActivity, "missing", "()V");
    }
    EXPECT_EQ(m_calls.size(), 1000u);
    // The int is the fourth argument, and the last round passed 999.
    EXPECT_EQ(std::get<int32_t>(m_calls.back().args[3]), 999);
    EXPECT_EQ(m_bridge.liveReferences(), 0u);

    // The count does see references that are kept.
    const JavaRef kept = m_bridge.newString("kept");
    EXPECT_EQ(m_bridge.liveReferences(), 1u);
    m_bridge.deleteLocalRef(kept);
    EXPECT_EQ(m_bridge.liveReferences(), 0u);
}

TEST_F(DesktopJavaBridgeTest, TheInstalledBridgeIsTheCurrentOneUntilItGoes) {
    {
        // Lives only in this block, so that its destruction while installed is part of the test.
        DesktopJavaBridge installed;
        bool called = false;
        installed.registerMethod(kActivity, "setLoadingHide", "()V",
                                 [&](const Arguments&) { called = true; });
        JavaBridge::install(&installed);
        // Compares addresses, as the installed object itself must be used and not a copy of it.
        EXPECT_EQ(&JavaBridge::current(), &installed);
        EXPECT_TRUE(JavaBridge::current().call(kActivity, "setLoadingHide", "()V"));
        EXPECT_TRUE(called);
    }
    // Without one, every lookup fails.
    EXPECT_FALSE(JavaBridge::current().call(kActivity, "setLoadingHide", "()V"));
    JavaBridge::install(&m_bridge);
    EXPECT_EQ(&JavaBridge::current(), &m_bridge);
    // Removes the bridge by hand while it still exists, the other way for a current bridge to go.
    JavaBridge::install(nullptr);
    EXPECT_NE(&JavaBridge::current(), &m_bridge);
}

} // namespace
} // namespace gc
