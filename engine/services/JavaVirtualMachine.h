#pragma once

#include "engine/services/JavaBridge.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace gc {

// Starts a Java virtual machine inside the process from the JDK's libjvm, loaded at run time so that the
// game never links it. For the desktop build and the tests; on Android the platform's VM is handed to
// the library instead. A process holds at most one VM and it lives until the process ends.
class JavaVirtualMachine {
public:
    // Receives every message the VM would print (its warnings, -Xcheck:jni's reports), as vfprintf would.
    using OutputHook = int (*)(FILE* stream, const char* format, va_list args);

    struct Options {
        // libjvm.so to load; empty tries $JAVA_HOME, then /usr/lib/jvm/default-java, then any JDK
        // under /usr/lib/jvm.
        std::string libraryPath;
        std::string classPath;
        // Further VM options, such as "-Xmx64m".
        std::vector<std::string> extraOptions;
        // Null leaves the VM's messages on its own standard streams.
        OutputHook output = nullptr;
    };

    // The running VM (a JavaVM*), started now when there is none (the options of a later call are then
    // ignored). Null, with the reason in 'error', when no VM can be started.
    static JavaVmHandle start(const Options& options, std::string* error = nullptr);
    static JavaVmHandle running();
    // The libjvm files that start() would try, in order.
    static std::vector<std::string> libraryCandidates(const std::string& explicitPath);
};

} // namespace gc
