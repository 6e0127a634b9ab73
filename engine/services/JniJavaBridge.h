#pragma once

#include "engine/services/JavaBridge.h"

#include <string_view>

// The JNI types, as jni.h declares them, so that this header does not need jni.h on the include path.
struct _JavaVM;
class _jobject;
typedef _JavaVM JavaVM;
typedef _jobject* jobject;

namespace gc {

// The bridge on a real Java virtual machine through JNI (the Android activity's VM, or the JDK's on the
// desktop). Works from any thread: the calling thread is attached to the VM when it is not yet. Every
// pending Java exception that a lookup or a call leaves is cleared.
class JniJavaBridge : public JavaBridge {
public:
    explicit JniJavaBridge(JavaVM* vm);
    ~JniJavaBridge() override;
    JniJavaBridge(const JniJavaBridge&) = delete;
    JniJavaBridge& operator=(const JniJavaBridge&) = delete;

    // Resolves classes through this java.lang.ClassLoader (kept as a global reference) instead of
    // FindClass: threads that the VM did not start see only the system classes through FindClass, the
    // application's classes only through its loader. Null goes back to FindClass.
    void setClassLoader(jobject loader);

    JavaMethod findStaticMethod(std::string_view className, std::string_view name,
                                std::string_view signature) override;
    JavaRef newString(std::string_view utf8) override;
    void deleteLocalRef(JavaRef ref) override;

protected:
    void invokeStaticVoid(const JavaMethod& method, const std::vector<JavaValue>& args) override;

private:
    void* environment();
    jobject findClass(void* env, std::string_view className);

    JavaVM* m_vm;
    jobject m_classLoader = nullptr;
    void* m_loadClass = nullptr;
};

} // namespace gc
