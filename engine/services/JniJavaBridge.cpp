#include "engine/services/JniJavaBridge.h"

#include <jni.h>

#include <string>

namespace gc {

namespace {

JNIEnv* asEnv(void* env) {
    return static_cast<JNIEnv*>(env);
}

// Clears a pending exception; true when there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

std::string slashed(std::string_view dotted) {
    std::string name(dotted);
    for (char& c : name) {
        if (c == '.') {
            c = '/';
        }
    }
    return name;
}

} // namespace

JniJavaBridge::JniJavaBridge(JavaVM* vm) : m_vm(vm) {}

JniJavaBridge::~JniJavaBridge() {
    setClassLoader(nullptr);
}

void* JniJavaBridge::environment() {
    if (!m_vm) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint state = m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_EDETACHED) {
        // The game thread is not one the VM started; once attached it stays attached for its life.
        if (m_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            return nullptr;
        }
    } else if (state != JNI_OK) {
        return nullptr;
    }
    return env;
}

void JniJavaBridge::setClassLoader(jobject loader) {
    JNIEnv* env = asEnv(environment());
    if (!env) {
        return;
    }
    if (m_classLoader) {
        env->DeleteGlobalRef(m_classLoader);
        m_classLoader = nullptr;
        m_loadClass = nullptr;
    }
    if (!loader) {
        return;
    }
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (!loaderClass) {
        clearException(env);
        return;
    }
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    env->DeleteLocalRef(loaderClass);
    if (!loadClass) {
        clearException(env);
        return;
    }
    m_classLoader = env->NewGlobalRef(loader);
    m_loadClass = loadClass;
}

jobject JniJavaBridge::findClass(void* environmentPointer, std::string_view className) {
    JNIEnv* env = asEnv(environmentPointer);
    if (m_classLoader) {
        // ClassLoader.loadClass takes the dotted binary name.
        jstring name = env->NewStringUTF(std::string(className).c_str());
        if (!name) {
            clearException(env);
            return nullptr;
        }
        jobject found = env->CallObjectMethod(m_classLoader, static_cast<jmethodID>(m_loadClass), name);
        env->DeleteLocalRef(name);
        if (clearException(env)) {
            return nullptr;
        }
        return found;
    }
    jclass found = env->FindClass(slashed(className).c_str());
    if (clearException(env)) {
        return nullptr;
    }
    return found;
}

JavaMethod JniJavaBridge::findStaticMethod(std::string_view className, std::string_view name,
                                           std::string_view signature) {
    JavaMethod method;
    JNIEnv* env = asEnv(environment());
    if (!env) {
        return method;
    }
    auto cls = static_cast<jclass>(findClass(env, className));
    if (!cls) {
        return method;
    }
    jmethodID id = env->GetStaticMethodID(cls, std::string(name).c_str(), std::string(signature).c_str());
    if (!id || clearException(env)) {
        clearException(env);
        env->DeleteLocalRef(cls);
        return method;
    }
    method.owner = cls;
    method.id = id;
    method.name = std::string(name);
    method.signature = std::string(signature);
    return method;
}

JavaRef JniJavaBridge::newString(std::string_view utf8) {
    JNIEnv* env = asEnv(environment());
    if (!env) {
        return nullptr;
    }
    // NewStringUTF wants modified UTF-8 without embedded zeros; plain text of the game is both.
    jstring text = env->NewStringUTF(std::string(utf8).c_str());
    if (clearException(env)) {
        return nullptr;
    }
    return text;
}

void JniJavaBridge::deleteLocalRef(JavaRef ref) {
    JNIEnv* env = asEnv(environment());
    if (env && ref) {
        env->DeleteLocalRef(static_cast<jobject>(ref));
    }
}

void JniJavaBridge::invokeStaticVoid(const JavaMethod& method, const std::vector<JavaValue>& args) {
    JNIEnv* env = asEnv(environment());
    if (!env || !method.owner) {
        return;
    }
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].isObject) {
            values[i].l = static_cast<jobject>(args[i].ref);
        } else {
            values[i].i = args[i].number;
        }
    }
    env->CallStaticVoidMethodA(static_cast<jclass>(method.owner), static_cast<jmethodID>(method.id),
                               values.empty() ? nullptr : values.data());
    // An exception thrown by the activity must not stay pending into the next JNI call.
    clearException(env);
}

} // namespace gc
