#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gc {

// An opaque reference to a Java object made by a bridge (a JNI local reference); the maker deletes it.
using JavaRef = void*;
// A JavaVM* of JNI, passed as an opaque pointer: Android's and the JDK's jni.h name the VM type
// differently, so these headers neither include jni.h nor declare its types themselves.
using JavaVmHandle = void*;

// A static method found by JavaBridge::findStaticMethod. An invalid one (the lookup failed) can still be
// called: the call does nothing.
struct JavaMethod {
    JavaRef owner = nullptr; // the class, a reference the caller deletes
    void* id = nullptr;
    std::string name;
    std::string signature;
    bool valid() const { return id != nullptr; }
};

// One argument of a static call: an object reference (such as a string from newString) or an int.
struct JavaValue {
    static JavaValue object(JavaRef ref) { return {ref, 0, true}; }
    static JavaValue integer(int32_t number) { return {nullptr, number, false}; }
    JavaRef ref = nullptr;
    int32_t number = 0;
    bool isObject = false;
};

// The way into the static methods of the platform's Java classes (the Android activity). Failures are
// silent on purpose: a class or method that is not there makes an invalid method, and calling that does
// nothing, so a missing platform feature simply stays off. Each call that reaches a method is reported
// as a "bridge" event to the automation trace.
class JavaBridge {
public:
    // An argument of call(): a text (made into a Java string for the call) or an int.
    using Argument = std::variant<std::string_view, int32_t>;

    virtual ~JavaBridge();

    // The installed bridge, or a built-in one on which every lookup fails.
    static JavaBridge& current();
    // Not owned; null brings back the built-in one.
    static void install(JavaBridge* bridge);

    // className is dotted ("com.example.Activity"); signature in JNI form ("()V").
    virtual JavaMethod findStaticMethod(std::string_view className, std::string_view name,
                                        std::string_view signature) = 0;
    // A new Java string from UTF-8 text; null when it cannot be made.
    virtual JavaRef newString(std::string_view utf8) = 0;
    virtual void deleteLocalRef(JavaRef ref) = 0;
    // Calls a static void method; an invalid method is a no-op.
    void callStaticVoid(const JavaMethod& method, std::initializer_list<JavaValue> args = {});

    // The whole round: finds the method, makes the strings, calls, and deletes every reference it made.
    // Returns whether the method was found and called.
    bool call(std::string_view className, std::string_view name, std::string_view signature,
              std::initializer_list<Argument> args = {});

protected:
    virtual void invokeStaticVoid(const JavaMethod& method, const std::vector<JavaValue>& args) = 0;
};

} // namespace gc
