/*
 * Keeps the process-wide pointer to the bridge in use and builds the two kinds of static call on
 * the virtual primitives that a concrete bridge supplies. callStaticVoid takes a method already
 * looked up and leaves its references to the caller, while call() does lookup, string making,
 * invocation and clean-up in one go. The pointer has no lock.
 */
#include "engine/services/JavaBridge.h"

#include "engine/base/Trace.h"
#include "engine/services/DesktopJavaBridge.h"

namespace gc {

namespace {

JavaBridge* s_installed = nullptr;

} // namespace

JavaBridge::~JavaBridge() {
    // Avoids a dangling pointer when the installed bridge dies; one installed later in its place
    // is left alone.
    if (s_installed == this) {
        s_installed = nullptr;
    }
}

JavaBridge& JavaBridge::current() {
    if (s_installed) {
        return *s_installed;
    }
    // Nothing registered: every lookup fails and every call is a no-op.
    static DesktopJavaBridge* empty = new DesktopJavaBridge();
    return *empty;
}

void JavaBridge::install(JavaBridge* bridge) {
    s_installed = bridge;
}

void JavaBridge::callStaticVoid(const JavaMethod& method, std::initializer_list<JavaValue> args) {
    if (!method.valid()) {
        return;
    }
    Trace::event("bridge").field("method", method.name).send();
    invokeStaticVoid(method, std::vector<JavaValue>(args));
}

bool JavaBridge::call(std::string_view className, std::string_view name, std::string_view signature,
                      std::initializer_list<Argument> args) {
    JavaMethod method = findStaticMethod(className, name, signature);
    if (!method.valid()) {
        if (method.owner) {
            deleteLocalRef(method.owner);
        }
        return false;
    }
    std::vector<JavaValue> values;
    std::vector<JavaRef> made;
    bool complete = true;
    for (const Argument& arg : args) {
        if (const auto* text = std::get_if<std::string_view>(&arg)) {
            JavaRef string = newString(*text);
            complete = complete && string != nullptr;
            // Nulls are recorded too, and the clean-up loop skips them, so strings made before or
            // after a failed one are still deleted.
            made.push_back(string);
            values.push_back(JavaValue::object(string));
        } else {
            values.push_back(JavaValue::integer(std::get<int32_t>(arg)));
        }
    }
    // A string that could not be made (out of memory in the VM) would reach Java as null; skip instead.
    if (complete) {
        Trace::event("bridge").field("method", method.name).send();
        invokeStaticVoid(method, values);
    }
    for (JavaRef ref : made) {
        if (ref) {
            deleteLocalRef(ref);
        }
    }
    if (method.owner) {
        deleteLocalRef(method.owner);
    }
    return complete;
}

} // namespace gc
