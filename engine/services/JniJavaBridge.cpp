/*
 * Carries out the bridge's primitives through JNI. Each operation first asks environment() for the
 * calling thread's JNIEnv, which attaches the thread if need be, and gives up quietly when there
 * is none. Lookups go through the class loader when one is set and through FindClass otherwise,
 * and text is converted from UTF-8 to UTF-16 before Java sees it. Lookups and new strings yield
 * local references, which JNI ties to the thread that made them, so finding, calling and deleting
 * belong on one thread.
 */
#include "engine/services/JniJavaBridge.h"

#include <jni.h>

#include <string>

namespace gc {

namespace {

JNIEnv* asEnv(void* env) {
    return static_cast<JNIEnv*>(env);
}

JavaVM* asVm(JavaVmHandle vm) {
    return static_cast<JavaVM*>(vm);
}

// Detaches, when its thread ends, a thread that the bridge attached: a thread that ends while still
// attached keeps a dead entry in the VM (and aborts the process on Android).
struct AttachedThread {
    // Stays null on threads that the bridge did not attach, so those are not detached by it.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local AttachedThread t_attached;

// Clears a pending exception; true when there was one. Called right after every JNI function that can
// throw: JNI allows no other call while an exception is pending, and -Xcheck:jni reports one made
// before the check.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

// FindClass wants "com/example/Activity" where callers pass "com.example.Activity".
std::string slashed(std::string_view dotted) {
    std::string name(dotted);
    for (char& c : name) {
        if (c == '.') {
            c = '/';
        }
    }
    return name;
}

// Reads one code point from UTF-8; a byte that does not start a well-formed sequence (overlong,
// surrogate, beyond U+10FFFF, cut short) reads as U+FFFD and is skipped on its own.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's high bits give the sequence length and its low bits the top of the code
    // point. 'smallest' is the lowest value that needs that length, used to reject overlong forms.
    int length = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        point = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        point = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        point = lead & 0x07u;
        smallest = 0x10000;
    } else {
        // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above.
        ++at;
        return kReplacement;
    }
    // Must precede the loop, which would otherwise read past the end of a text cut short.
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3, then (3 << 6) | 0x29 gives
        // 0xE9.
        point = (point << 6) | (next & 0x3Fu);
    }
    // C0 80 decodes to 0, below 0x80, so it is refused. Only C0 is skipped; 80 is then read on its
    // own and gives a second U+FFFD.
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += static_cast<std::size_t>(length);
    return point;
}

std::u16string utf16From(std::string_view utf8) {
    std::u16string out;
    // Enough for the whole result: no sequence yields more units than it has bytes, the longest
    // being four bytes for two units.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t point = nextCodePoint(utf8, at);
        if (point < 0x10000) {
            out.push_back(static_cast<char16_t>(point));
        } else {
            // Splits 20 bits over a surrogate pair: U+1F600 has offset 0xF600, whose upper part
            // 0x3D gives D83D and lower part 0x200 gives DE00.
            const char32_t offset = point - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    return out;
}

} // namespace

JniJavaBridge::JniJavaBridge(JavaVmHandle vm) : m_vm(vm) {}

JniJavaBridge::~JniJavaBridge() {
    // Frees the global reference, which would otherwise keep the loader alive in the VM. The VM
    // must therefore still exist at this point.
    setClassLoader(nullptr);
}

void* JniJavaBridge::environment() {
    JavaVM* vm = asVm(m_vm);
    if (!vm) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return env;
    }
    // Only a detached thread can be helped by attaching; other states, such as an unsupported
    // version, count as no environment.
    if (state != JNI_EDETACHED) {
        return nullptr;
    }
    JavaVMAttachArgs args{};
    args.version = JNI_VERSION_1_6;
    args.name = const_cast<char*>(kAttachedThreadName);
    args.group = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        return nullptr;
    }
    // Arms the detach for this thread's end. Reached only after an attach made here, since a
    // thread the VM already knew returned earlier.
    t_attached.vm = vm;
    return env;
}

void JniJavaBridge::setClassLoader(JavaRef loader) {
    // Returns before environment(), so a bridge without a loader does not attach a thread just to
    // clear nothing.
    if (!m_classLoader && !loader) {
        return;
    }
    JNIEnv* env = asEnv(environment());
    if (!env) {
        return;
    }
    // The old loader goes first, so if a later step fails the bridge is left without one and
    // findClass uses FindClass.
    if (m_classLoader) {
        env->DeleteGlobalRef(static_cast<jobject>(m_classLoader));
        m_classLoader = nullptr;
        m_loadClass = nullptr;
    }
    if (!loader) {
        return;
    }
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (clearException(env) || !loaderClass) {
        return;
    }
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    const bool failed = clearException(env) || !loadClass;
    env->DeleteLocalRef(loaderClass);
    if (failed) {
        return;
    }
    // The global reference stays valid across threads and after the caller drops its own. The
    // method id needs no reference: it holds as long as the ClassLoader class stays loaded.
    m_classLoader = env->NewGlobalRef(static_cast<jobject>(loader));
    m_loadClass = loadClass;
}

// Returns a local reference that the caller must delete, or null with no exception left pending.
JavaRef JniJavaBridge::findClass(void* environmentPointer, std::string_view className) {
    JNIEnv* env = asEnv(environmentPointer);
    if (m_classLoader) {
        // ClassLoader.loadClass takes the dotted binary name.
        jstring name = env->NewStringUTF(std::string(className).c_str());
        if (clearException(env) || !name) {
            return nullptr;
        }
        jobject found = env->CallObjectMethod(static_cast<jobject>(m_classLoader),
                                              static_cast<jmethodID>(m_loadClass), name);
        // A missing class throws ClassNotFoundException; it is cleared before any other JNI call.
        const bool failed = clearException(env);
        env->DeleteLocalRef(name);
        return failed ? nullptr : found;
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
    // A missing method leaves NoSuchMethodError pending.
    if (clearException(env) || !id) {
        // On failure the class reference is released here, so an invalid result has no owner to
        // delete.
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
    const std::u16string units = utf16From(utf8);
    // The cast below reads char16_t units as jchar, which works only while both have the same
    // size.
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring text =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearException(env)) {
        return nullptr;
    }
    return text;
}

void JniJavaBridge::deleteLocalRef(JavaRef ref) {
    if (!ref) {
        return;
    }
    // Matters most on attached native threads: with no return to Java, their local references
    // would pile up until the thread detaches.
    if (JNIEnv* env = asEnv(environment())) {
        env->DeleteLocalRef(static_cast<jobject>(ref));
    }
}

void JniJavaBridge::invokeStaticVoid(const JavaMethod& method, const std::vector<JavaValue>& args) {
    JNIEnv* env = asEnv(environment());
    if (!env || !method.owner) {
        return;
    }
    // JNI reads each jvalue by the type in the method's signature, without checking, so the
    // number, order and kind of 'args' must match it.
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
