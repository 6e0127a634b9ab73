#pragma once

#include "engine/services/JavaBridge.h"

#include <string_view>

namespace gc {

// The bridge on a real Java virtual machine through JNI (the Android activity's VM, or the JDK's on the
// desktop). Works from any thread: a thread that the VM does not know yet is attached at its first call
// and detached again when it ends. Every Java exception that a lookup or a call leaves pending is
// cleared, so the next JNI call starts clean.
class JniJavaBridge : public JavaBridge {
public:
    // Name under which threads attached by the bridge show in the VM's thread list.
    static constexpr const char* kAttachedThreadName = "gc-native";

    explicit JniJavaBridge(JavaVmHandle vm);
    ~JniJavaBridge() override;
    JniJavaBridge(const JniJavaBridge&) = delete;
    JniJavaBridge& operator=(const JniJavaBridge&) = delete;

    // Resolves classes through this java.lang.ClassLoader (kept as a global reference) instead of
    // FindClass: on Android, threads that the VM did not start see only the system classes through
    // FindClass and the application's classes only through its loader. Null goes back to FindClass.
    void setClassLoader(JavaRef loader);

    JavaMethod findStaticMethod(std::string_view className, std::string_view name,
                                std::string_view signature) override;
    // The text is decoded from UTF-8 (bytes that are not UTF-8 become U+FFFD), so characters outside
    // the basic plane and embedded zeros reach Java intact, which JNI's modified UTF-8 would not allow.
    JavaRef newString(std::string_view utf8) override;
    void deleteLocalRef(JavaRef ref) override;

protected:
    void invokeStaticVoid(const JavaMethod& method, const std::vector<JavaValue>& args) override;

private:
    // The calling thread's JNIEnv*, attaching the thread when needed; null without a usable VM.
    void* environment();
    JavaRef findClass(void* env, std::string_view className);

    JavaVmHandle m_vm;
    JavaRef m_classLoader = nullptr; // a global reference
    void* m_loadClass = nullptr;     // the jmethodID of ClassLoader.loadClass
};

} // namespace gc
