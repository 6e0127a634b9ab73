/*
 * Runs JniJavaBridge against a real Java VM inside the test process and reads static fields of the
 * Java classes back through JNI to see what arrived. The activity class appends each call it
 * receives to its static `calls` text, which the tests compare line by line. That text outlives a
 * test, so SetUp empties it. TearDown then expects no pending exception and no VM output.
 * References that helpers hand out go through keep() and live until TearDown. The two
 * JavaVirtualMachine tests at the end work without the fixture.
 */
#include "engine/services/JniJavaBridge.h"

#include "engine/services/JavaVirtualMachine.h"

#include "tests/engine/services/LocalReferenceCounter.h"
#include "tests/engine/services/TestJavaVm.h"
#include "tests/engine/services/TraceRecorder.h"

#include <jni.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace gc {
namespace {

using test::kActivityClass;
using test::TestJavaVm;

// JNI descriptor for three Strings and an int, returning void. The argument list given with it
// must have the same order and kinds: three string_views, then an int32_t.
constexpr const char* kAnalytics = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V";

// The calls of the game's services object, as it makes them.
struct GameCall {
    const char* method;
    const char* signature;
    bool hasArguments;
};
// The order matters: tests walk this table and compare the recorded calls and the trace with texts
// in the same order.
const GameCall kGameCalls[] = {
    {"analytics", kAnalytics, true},
    {"gotoComment", "()V", false},
    {"gotoDevelopmentWeb", "()V", false},
    {"setLoadingHide", "()V", false},
};

// Supplies fixed arguments for the one entry that takes them, so its record is predictable:
// HomeScene|startgame|startgame|0. The result is the bridge's own, true when the call was made.
bool makeCall(JavaBridge& bridge, const GameCall& call) {
    if (call.hasArguments) {
        return bridge.call(kActivityClass, call.method, call.signature,
                           {std::string_view("HomeScene"), std::string_view("startgame"),
                            std::string_view("startgame"), int32_t{0}});
    }
    return bridge.call(kActivityClass, call.method, call.signature);
}

// Copies the UTF-16 code units as Java holds them. JNI's UTF-8 functions use a modified encoding
// for U+0000 and for characters above U+FFFF, so comparing through them would blur the cases of
// interest. U+1F3A8, for example, is compared as the two units D83C DFA8.
std::u16string units(JNIEnv* env, jstring text) {
    if (!text) {
        return u"<null>";
    }
    const jchar* chars = env->GetStringChars(text, nullptr);
    // The length has to be passed: JNI does not promise a terminator after these characters, and
    // one of the tested texts contains a zero unit. The copy must be complete before the release
    // below.
    std::u16string out(reinterpret_cast<const char16_t*>(chars),
                       static_cast<std::size_t>(env->GetStringLength(text)));
    env->ReleaseStringChars(text, chars);
    return out;
}

// Enough for plain ASCII records such as `calls`. A null field gives "<null>", so it cannot be
// mistaken for an empty string.
std::string utf8(JNIEnv* env, jstring text) {
    if (!text) {
        return "<null>";
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

class JniJavaBridgeTest : public ::testing::Test {
protected:
    // Clearing the output comes last, so that whatever the VM printed before or during this setup
    // is not charged to the test. A failed ASSERT here skips the test body, but TearDown still
    // runs.
    void SetUp() override {
        m_env = TestJavaVm::env();
        ASSERT_NE(m_env, nullptr);
        m_activity = m_env->FindClass(test::kActivityPath);
        ASSERT_NE(m_activity, nullptr);
        setCalls(m_activity, "");
        TestJavaVm::clearOutput();
    }
    void TearDown() override {
        if (m_env) {
            EXPECT_FALSE(m_env->ExceptionCheck()) << "a Java exception was left pending";
            // Cleared once reported: the next test uses the same thread and would otherwise start
            // with this exception pending.
            m_env->ExceptionClear();
            for (jobject ref : m_refs) {
                m_env->DeleteLocalRef(ref);
            }
            m_env->DeleteLocalRef(m_activity);
            // -Xcheck:jni reports a JNI call made with an exception pending, and leaked local references.
            EXPECT_EQ(TestJavaVm::output(), "");
        }
    }

    // Takes over a local reference until TearDown. The test is not a native method called from
    // Java, so no return to Java frees its references. Callers must not delete what they pass in
    // here.
    jobject keep(jobject ref) {
        m_refs.push_back(ref);
        return ref;
    }
    // The field is looked up in the class given, so a class of the same name from another loader
    // yields its own static value, not the activity's on the class path.
    jstring staticString(jclass cls, const char* field) {
        jfieldID id = m_env->GetStaticFieldID(cls, field, "Ljava/lang/String;");
        EXPECT_NE(id, nullptr) << field;
        return static_cast<jstring>(keep(m_env->GetStaticObjectField(cls, id)));
    }
    std::string calls(jclass cls) { return utf8(m_env, staticString(cls, "calls")); }
    // Deletes its string at once instead of using keep(), since the reference-counting test calls
    // this just before it compares counts.
    void setCalls(jclass cls, const char* text) {
        jstring value = m_env->NewStringUTF(text);
        m_env->SetStaticObjectField(cls, m_env->GetStaticFieldID(cls, "calls", "Ljava/lang/String;"), value);
        m_env->DeleteLocalRef(value);
    }
    // Calls a static VmProbe method that takes one String and returns an object; the signature
    // must say so. The exception check comes before further JNI work, and the result stays valid
    // until TearDown.
    jobject probeCall(const char* method, const char* signature, const char* argument) {
        jclass probe = m_env->FindClass("gctest/VmProbe");
        EXPECT_NE(probe, nullptr);
        jmethodID id = m_env->GetStaticMethodID(probe, method, signature);
        jstring text = m_env->NewStringUTF(argument);
        jobject result = m_env->CallStaticObjectMethod(probe, id, text);
        EXPECT_FALSE(m_env->ExceptionCheck());
        m_env->DeleteLocalRef(text);
        m_env->DeleteLocalRef(probe);
        return keep(result);
    }
    // A class loader that sees only the classes under one of the test's class folders.
    jobject isolatedLoader(const std::string& set) {
        return probeCall("isolatedLoader", "(Ljava/lang/String;)Ljava/lang/ClassLoader;",
                         test::javaClassesDir(set).c_str());
    }
    // The name is in the dotted form that ClassLoader.loadClass expects, unlike the slashed form
    // FindClass takes above. loadClass throws when it finds nothing, hence the exception check.
    jclass classThrough(jobject loader, const char* name) {
        jclass loaderClass = m_env->FindClass("java/lang/ClassLoader");
        jmethodID loadClass =
            m_env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        // A method ID is no reference: it stays valid while its class is loaded, so the class
        // reference can go before the ID is used.
        m_env->DeleteLocalRef(loaderClass);
        jstring text = m_env->NewStringUTF(name);
        jobject found = m_env->CallObjectMethod(loader, loadClass, text);
        EXPECT_FALSE(m_env->ExceptionCheck());
        m_env->DeleteLocalRef(text);
        return static_cast<jclass>(keep(found));
    }
    // Takes the environment as a parameter because a JNIEnv belongs to one thread and worker
    // threads call this too. For the same reason it deletes its references itself: m_refs belongs
    // to the test's thread and has no lock.
    int threadsNamed(JNIEnv* env, const char* name) {
        jclass probe = env->FindClass("gctest/VmProbe");
        jmethodID id = env->GetStaticMethodID(probe, "threadsNamed", "(Ljava/lang/String;)I");
        jstring text = env->NewStringUTF(name);
        const jint count = env->CallStaticIntMethod(probe, id, text);
        // Asked although the answer is not used: -Xcheck:jni also warns when a Java call is
        // followed by another JNI call with no exception check between them, and TearDown expects
        // no output.
        env->ExceptionCheck();
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(probe);
        return count;
    }

    JNIEnv* m_env = nullptr;
    jclass m_activity = nullptr;
    std::vector<jobject> m_refs;
};

TEST_F(JniJavaBridgeTest, TheActivitysStaticMethodsAreCalledWithTheirArguments) {
    JniJavaBridge bridge(TestJavaVm::vm());
    test::TraceRecorder trace;
    EXPECT_TRUE(bridge.call(kActivityClass, "analytics", kAnalytics,
                            {std::string_view("ASSEMBLE"), std::string_view("ASSEMBLESTEP"),
                             std::string_view("sjl_step_3.csb"), int32_t{3}}));
    // The smallest int32_t, written as a subtraction so that each literal fits an int. It must
    // arrive with its sign, as -2147483648.
    EXPECT_TRUE(bridge.call(kActivityClass, "analytics", kAnalytics,
                            {std::string_view("GAME_OVER"), std::string_view("ENTER"),
                             std::string_view("SCORE"), int32_t{-2147483647 - 1}}));
    // analytics was called twice above with its own arguments, so just the calls without arguments
    // follow.
    for (const GameCall& call : kGameCalls) {
        if (!call.hasArguments) {
            EXPECT_TRUE(makeCall(bridge, call)) << call.method;
        }
    }
    EXPECT_EQ(calls(m_activity), "analytics|[ASSEMBLE]|[ASSEMBLESTEP]|[sjl_step_3.csb]|3\n"
                                 "analytics|[GAME_OVER]|[ENTER]|[SCORE]|-2147483648\n"
                                 "gotoComment\n"
                                 "gotoDevelopmentWeb\n"
                                 "setLoadingHide\n");
    std::vector<std::string> traced;
    for (const auto& event : trace.of("bridge")) {
        traced.push_back(event["method"]);
    }
    EXPECT_EQ(traced, (std::vector<std::string>{"analytics", "analytics", "gotoComment", "gotoDevelopmentWeb",
                                                "setLoadingHide"}));
}

TEST_F(JniJavaBridgeTest, AnEmptyLabelIsPassedAsAnEmptyJavaString) {
    JniJavaBridge bridge(TestJavaVm::vm());
    EXPECT_TRUE(bridge.call(
        kActivityClass, "analytics", kAnalytics,
        {std::string_view("GAME_OVER"), std::string_view("RESTART"), std::string_view(""), int32_t{0}}));
    EXPECT_EQ(calls(m_activity), "analytics|[GAME_OVER]|[RESTART]|[]|0\n");
    // units() turns a null into "<null>", so this equality shows that Java got a real, empty
    // String.
    EXPECT_EQ(units(m_env, staticString(m_activity, "lastLabel")), u"");
}

TEST_F(JniJavaBridgeTest, TextArrivesAsTheSameCharacters) {
    struct Case {
        std::string utf8;
        std::u16string expected;
    };
    // The last four inputs are an overlong form of zero, an encoded surrogate, a euro sign cut
    // short and a value above U+10FFFF. Each has one U+FFFD per input byte, so the two bytes E2 82
    // give two. The text with an embedded zero carries an explicit length, as the literal alone
    // would end at "a".
    const Case cases[] = {
        {"pavo_image_1.png", u"pavo_image_1.png"},
        {"Gr\xC3\xBCn \xE2\x82\xAC", u"Gr\u00FCn \u20AC"},
        {"\xF0\x9F\x8E\xA8 art", u"\U0001F3A8 art"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        // Bytes that are not UTF-8 each become a replacement character.
        {"\xFF"
         "x",
         u"\uFFFDx"},
        {"\xC0\x80", u"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xE2\x82", u"\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    JniJavaBridge bridge(TestJavaVm::vm());
    for (const Case& c : cases) {
        EXPECT_TRUE(bridge.call(
            kActivityClass, "analytics", kAnalytics,
            {std::string_view("pavo"), std::string_view("pavo_draw"), std::string_view(c.utf8), int32_t{0}}));
        EXPECT_EQ(units(m_env, staticString(m_activity, "lastLabel")), c.expected) << c.utf8;
    }
}

TEST_F(JniJavaBridgeTest, AnActivityLackingOneMethodMakesOnlyThatCallANoOp) {
    JniJavaBridge bridge(TestJavaVm::vm());
    jobject loader = isolatedLoader("lacking");
    ASSERT_NE(loader, nullptr);
    bridge.setClassLoader(loader);
    jclass lacking = classThrough(loader, kActivityClass);
    ASSERT_NE(lacking, nullptr);
    // The loader must have produced a class of its own. Were it the class-path activity, the two
    // records checked below would be one and the same.
    ASSERT_FALSE(m_env->IsSameObject(lacking, m_activity));

    test::TraceRecorder trace;
    std::vector<std::string> made;
    for (const GameCall& call : kGameCalls) {
        // True means that the method was found and invoked, even if it then threw. So
        // gotoDevelopmentWeb belongs in the list, and gotoComment, which this class lacks, does
        // not.
        if (makeCall(bridge, call)) {
            made.push_back(call.method);
        }
        EXPECT_FALSE(m_env->ExceptionCheck()) << call.method;
    }
    EXPECT_EQ(made, (std::vector<std::string>{"analytics", "gotoDevelopmentWeb", "setLoadingHide"}));
    // gotoDevelopmentWeb threw after recording; the call after it still went through.
    EXPECT_EQ(calls(lacking),
              "analytics|HomeScene|startgame|startgame|0\ngotoDevelopmentWeb\nsetLoadingHide\n");
    EXPECT_EQ(calls(m_activity), "");
    // The trace agrees with the result: three events for four attempts, none for the method that
    // was not found.
    EXPECT_EQ(trace.of("bridge").size(), 3u);
}

TEST_F(JniJavaBridgeTest, WhatCannotBeFoundIsSkippedSilently) {
    JniJavaBridge bridge(TestJavaVm::vm());
    test::TraceRecorder trace;
    // Each of these four calls fails at a different point: an unknown class, a known method with
    // another signature, an unknown method, and an empty class name.
    EXPECT_FALSE(bridge.call("com.briotoys.gearcolors.stonebright.Missing", "gotoComment", "()V"));
    EXPECT_FALSE(bridge.call(kActivityClass, "analytics", "(Ljava/lang/String;)V", {std::string_view("x")}));
    EXPECT_FALSE(bridge.call(kActivityClass, "rateUs", "()V"));
    EXPECT_FALSE(bridge.call("", "gotoComment", "()V"));
    EXPECT_FALSE(m_env->ExceptionCheck());

    // A loader that has no activity class at all.
    bridge.setClassLoader(isolatedLoader("support"));
    for (const GameCall& call : kGameCalls) {
        EXPECT_FALSE(makeCall(bridge, call)) << call.method;
    }
    // Back to FindClass, which sees the class path.
    bridge.setClassLoader(nullptr);
    EXPECT_TRUE(bridge.call(kActivityClass, "gotoComment", "()V"));
    EXPECT_EQ(calls(m_activity), "gotoComment\n");
    // One event for the single call that succeeded; the eight failed ones before it left no trace.
    // That success also shows that failed lookups do not stick once the loader changes.
    EXPECT_EQ(trace.of("bridge").size(), 1u);

    JniJavaBridge withoutVm(nullptr);
    EXPECT_FALSE(withoutVm.call(kActivityClass, "gotoComment", "()V"));
}

TEST_F(JniJavaBridgeTest, ManyCallsLeaveNoLocalReferenceBehind) {
    JniJavaBridge bridge(TestJavaVm::vm());
    jobject ownLoader = probeCall("isolatedLoader", "(Ljava/lang/String;)Ljava/lang/ClassLoader;",
                                  test::javaClassesDir("full").c_str());
    // Created after ownLoader, so that the loader's reference is already part of the baseline
    // taken below.
    test::LocalReferenceCounter references(TestJavaVm::vm(), m_env);
    ASSERT_EQ(references.error(), "");
    const int before = references.count();
    // Guards against an empty proof: a counter that saw nothing would report 0 before and after.
    // At least m_activity must show up.
    ASSERT_GE(before, 1) << "the test's own references are not seen";
    for (int round = 0; round < 2; ++round) {
        // Both ways of finding the class: FindClass, then a class loader.
        bridge.setClassLoader(round == 0 ? nullptr : ownLoader);
        for (int i = 0; i < 500; ++i) {
            for (const GameCall& call : kGameCalls) {
                ASSERT_TRUE(makeCall(bridge, call));
            }
            // The failing lookup is repeated as well, because that path also obtains references,
            // such as the class, before it gives up.
            bridge.call(kActivityClass, "missing", "()V");
        }
        setCalls(m_activity, "");
        EXPECT_EQ(references.count(), before)
            << (round == 0 ? "through FindClass" : "through the class loader");
    }
    bridge.setClassLoader(nullptr);

    // The count sees a leak of the kind a forgotten DeleteLocalRef makes: more references to one class.
    constexpr int kKept = 40;
    // JNI promises room for 16 local references unless more is requested, and 40 are about to be
    // held at once. Zero means success.
    ASSERT_EQ(m_env->EnsureLocalCapacity(kKept + 16), 0);
    std::vector<jobject> kept;
    for (int i = 0; i < kKept; ++i) {
        kept.push_back(m_env->NewLocalRef(m_activity));
    }
    EXPECT_EQ(references.count(), before + kKept);
    for (jobject ref : kept) {
        m_env->DeleteLocalRef(ref);
    }
    EXPECT_EQ(references.count(), before);
}

TEST_F(JniJavaBridgeTest, OtherThreadsAreAttachedForTheirCallsAndDetachedWhenTheyEnd) {
    JniJavaBridge bridge(TestJavaVm::vm());
    constexpr int kThreads = 4;
    constexpr int kCallsEach = 50;
    // One slot per thread: each worker writes its own element and the vector is read after the
    // joins, so no lock is needed.
    std::vector<int> attachedSeen(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCallsEach; ++i) {
                bridge.call(kActivityClass, "gotoDevelopmentWeb", "()V");
            }
            // Looked at after the calls while the thread still runs. A worker counts at least
            // itself, but how many others are attached depends on timing, so the check below is
            // for 1 or more.
            if (JNIEnv* env = TestJavaVm::env()) {
                attachedSeen[static_cast<std::size_t>(t)] =
                    threadsNamed(env, JniJavaBridge::kAttachedThreadName);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int seen : attachedSeen) {
        EXPECT_GE(seen, 1);
    }
    // Meaningful just because the joins came first: a thread detaches as it ends, so the number
    // settles at 0 once they are all gone.
    EXPECT_EQ(threadsNamed(m_env, JniJavaBridge::kAttachedThreadName), 0);
    const std::string recorded = calls(m_activity);
    // Lines are counted, since all threads write the same text: 4 threads with 50 calls each must
    // leave 200, none lost.
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), '\n'), kThreads * kCallsEach);
}

// A later start() with different options hands back the VM that is already running, so the
// unusable class path here has no effect.
TEST(JavaVirtualMachineTest, OneVmServesTheWholeProcess) {
    JavaVM* vm = TestJavaVm::vm();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(JavaVirtualMachine::running(), vm);
    JavaVirtualMachine::Options other;
    other.classPath = "/nowhere";
    EXPECT_EQ(JavaVirtualMachine::start(other), vm);
}

TEST(JavaVirtualMachineTest, TheGivenLibraryIsTriedFirstAndMissingFilesNotAtAll) {
    const auto candidates = JavaVirtualMachine::libraryCandidates(GC_JVM_LIBRARY);
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.front(), GC_JVM_LIBRARY);
    const auto withoutMissing = JavaVirtualMachine::libraryCandidates("/nowhere/libjvm.so");
    EXPECT_EQ(std::count(withoutMissing.begin(), withoutMissing.end(), "/nowhere/libjvm.so"), 0);
}

} // namespace
} // namespace gc
