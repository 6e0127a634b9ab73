#pragma once

#include "engine/services/JavaBridge.h"

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace gc {

// A bridge without Java: static methods are native handlers registered under the class name, method
// name and signature that the game looks up. The desktop build registers the activity's methods here;
// a method nobody registered is missing, just as on a device whose activity lacks it. Strings and class
// references are tracked, so a leaked local reference can be seen.
class DesktopJavaBridge : public JavaBridge {
public:
    using Argument = std::variant<std::string, int32_t>;
    using Handler = std::function<void(const std::vector<Argument>& args)>;

    DesktopJavaBridge();
    ~DesktopJavaBridge() override;

    // Replaces an earlier handler of the same method.
    void registerMethod(const std::string& className, const std::string& name, const std::string& signature,
                        Handler handler);
    void unregisterMethod(const std::string& className, const std::string& name,
                          const std::string& signature);

    JavaMethod findStaticMethod(std::string_view className, std::string_view name,
                                std::string_view signature) override;
    JavaRef newString(std::string_view utf8) override;
    void deleteLocalRef(JavaRef ref) override;
    // References made and not deleted yet.
    std::size_t liveReferences() const { return m_refs.size(); }

protected:
    void invokeStaticVoid(const JavaMethod& method, const std::vector<JavaValue>& args) override;

private:
    struct Entry {
        // Never reused, so a method found before an unregister cannot reach a later registration.
        uintptr_t serial = 0;
        Handler handler;
    };
    // A live reference: a string's text, or a class's name when it is a class.
    struct Ref {
        std::string text;
        bool isClass = false;
    };
    using Key = std::tuple<std::string, std::string, std::string>;

    JavaRef makeRef(Ref ref);

    std::map<Key, Entry> m_methods;
    uintptr_t m_nextSerial = 1;
    std::map<uintptr_t, Ref> m_refs;
    uintptr_t m_nextRef = 1;
};

} // namespace gc
