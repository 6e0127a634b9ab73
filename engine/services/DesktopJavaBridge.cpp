#include "engine/services/DesktopJavaBridge.h"

namespace gc {

DesktopJavaBridge::DesktopJavaBridge() = default;

DesktopJavaBridge::~DesktopJavaBridge() = default;

void DesktopJavaBridge::registerMethod(const std::string& className, const std::string& name,
                                       const std::string& signature, Handler handler) {
    m_methods[Key{className, name, signature}] = std::make_shared<Entry>(Entry{std::move(handler)});
}

void DesktopJavaBridge::unregisterMethod(const std::string& className, const std::string& name,
                                         const std::string& signature) {
    m_methods.erase(Key{className, name, signature});
}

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
    method.owner = makeRef({std::string(className), true});
    method.id = found->second.get();
    method.name = std::string(name);
    method.signature = std::string(signature);
    return method;
}

JavaRef DesktopJavaBridge::newString(std::string_view utf8) {
    return makeRef({std::string(utf8), false});
}

void DesktopJavaBridge::deleteLocalRef(JavaRef ref) {
    m_refs.erase(reinterpret_cast<uintptr_t>(ref));
}

void DesktopJavaBridge::invokeStaticVoid(const JavaMethod& method, const std::vector<JavaValue>& args) {
    // The method may have been unregistered since it was found: look its entry up again.
    const Entry* target = static_cast<const Entry*>(method.id);
    std::shared_ptr<Entry> entry;
    for (const auto& [key, candidate] : m_methods) {
        if (candidate.get() == target) {
            entry = candidate;
        }
    }
    if (!entry || !entry->handler) {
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
    entry->handler(values);
}

} // namespace gc
