#pragma once

#include "engine/services/JavaVirtualMachine.h"

#include <jni.h>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace gc::test {

inline constexpr const char* kActivityClass = "com.briotoys.gearcolors.stonebright.AppActivity";
inline constexpr const char* kActivityPath = "com/briotoys/gearcolors/stonebright/AppActivity";

inline std::string javaClassesDir(const std::string& set) {
    return std::string(GC_JAVA_CLASSES_DIR) + "/" + set;
}

// The JDK's VM for the tests of one process, started at first use with the test classes on its class
// path and -Xcheck:jni, whose reports (a leaked local reference, a JNI call with an exception still
// pending) are collected instead of printed.
class TestJavaVm {
public:
    static JavaVM* vm() {
        static JavaVM* started = start();
        return started;
    }
    // The calling thread's environment; the thread that started the VM is attached for good.
    static JNIEnv* env() {
        JNIEnv* env = nullptr;
        if (!vm() || vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
            return nullptr;
        }
        return env;
    }
    static std::string output() {
        std::lock_guard<std::mutex> lock(mutex());
        return text();
    }
    static void clearOutput() {
        std::lock_guard<std::mutex> lock(mutex());
        text().clear();
    }

private:
    static JavaVM* start() {
#if defined(__SANITIZE_ADDRESS__)
        // The leak checker's scan at exit faults on the VM's guard pages, so this process is checked
        // for leaks now, before the VM exists, and not again at exit.
        __lsan_do_leak_check();
#endif
        JavaVirtualMachine::Options options;
        options.libraryPath = GC_JVM_LIBRARY;
        options.classPath = javaClassesDir("full") + ":" + javaClassesDir("support");
        // -Xrs leaves the process's signals (a test runner's interrupt) alone.
        options.extraOptions = {"-Xcheck:jni", "-Xrs", "-Xmx64m", "-XX:+UseSerialGC",
                                "-XX:TieredStopAtLevel=1"};
        options.output = &collect;
        std::string error;
        JavaVmHandle vm = JavaVirtualMachine::start(options, &error);
        if (!vm) {
            ADD_FAILURE() << "no Java VM: " << error;
        }
        return static_cast<JavaVM*>(vm);
    }
    static int collect(FILE*, const char* format, va_list args) {
        char buffer[2048];
        const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
        std::lock_guard<std::mutex> lock(mutex());
        text() += buffer;
        return written;
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::string& text() {
        static std::string t;
        return t;
    }
};

} // namespace gc::test
