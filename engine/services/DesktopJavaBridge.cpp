/*
 * Stands in for Java with two tables: handlers under class, method name and signature, and live
 * references under a number. Finding a method yields the serial of its registration, and invoking
 * looks that serial up again, so the two calls need not see the same table.
 */
#include "engine/services/DesktopJavaBridge.h"

namespace gc {

DesktopJavaBridge::DesktopJavaBridge() = default;

DesktopJavaBridge::~DesktopJavaBridge() = default;

void DesktopJavaBridge::registerMethod(const std::string& className, const std::string& name,
                                       const std::string& signature, Handler handler) {
    // Registering the same key again overwrites the entry with a new serial, so methods found
    // earlier no longer match it.
    m_methods[Key{className, name, signature}] = Entry{m_nextSerial++, std::move(handler)};
}

void DesktopJavaBridge::unregisterMethod(const std::string& className, const std::string& name,
                                         const std::string& signature) {
    m_methods.erase(Key{className, name, signature});
}

// The handle is just a counter dressed as a pointer and must not be dereferenced. Counting starts
// at 1, so the first handle differs from null.
JavaRef DesktopJavaBridge::makeRef(Ref ref) {
    const uintptr_t id = m_nextRef++;
    m_refs.emplace(id, std::move(ref));
    return reinterpret_cast<JavaRef>(id);
}

JavaMethod DesktopJavaBridge::findStaticMethod(std::string_view className, std::string_view name,
                                               std::string_view signature) {
    JavaMethod method;
    const auto found = m_methods.find(Key{std::string(className), std::string(name), std::string(signature)});
    if (found == m_methods.end()) {
        return method;
    }
    // Each successful lookup makes a new class reference, which counts as live until
    // deleteLocalRef gets it.
    method.owner = makeRef({std::string(className), true});
    method.id = reinterpret_cast<void*>(found->second.serial);
    method.name = std::string(name);
    method.signature = std::string(signature);
    return method;
}

JavaRef DesktopJavaBridge::newString(std::string_view utf8) {
    return makeRef({std::string(utf8), false});
}

// Deleting an unknown or already deleted reference does nothing.
void DesktopJavaBridge::deleteLocalRef(JavaRef ref) {
    m_refs.erase(reinterpret_cast<uintptr_t>(ref));
}

void DesktopJavaBridge::invokeStaticVoid(const JavaMethod& method, const std::vector<JavaValue>& args) {
    // The method may have been unregistered or replaced since it was found: then nothing is called.
    const auto serial = reinterpret_cast<uintptr_t>(method.id);
    Handler handler;
    // The table is ordered by key, not serial, hence the full scan. A null id gives serial 0,
    // which no registration receives.
    for (const auto& [key, entry] : m_methods) {
        if (entry.serial == serial) {
            handler = entry.handler;
        }
    }
    if (!handler) {
        return;
    }
    std::vector<Argument> values;
    for (const JavaValue& arg : args) {
        if (!arg.isObject) {
            values.emplace_back(arg.number);
            continue;
        }
        const auto ref = m_refs.find(reinterpret_cast<uintptr_t>(arg.ref));
        // A deleted or foreign reference reaches the handler as an empty string (Java would see null).
        values.emplace_back(ref == m_refs.end() || ref->second.isClass ? std::string() : ref->second.text);
    }
    // A copy: the handler may unregister itself while it runs.
    handler(values);
}

} // namespace gc
