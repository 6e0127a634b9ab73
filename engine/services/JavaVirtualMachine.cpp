/*
 * Finds a JDK library on disk, loads it and obtains a Java VM from it, keeping the result in a
 * process-wide pointer. start() walks the candidate files until one offers the creation function,
 * adopts a VM that already exists in the process, and only then creates its own. Failures before
 * the creation call can be retried, whereas a failed creation is final. The state has no lock.
 */
#include "engine/services/JavaVirtualMachine.h"

#include <jni.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace gc {

namespace {

// Set once a VM was adopted or created and never cleared, so later start() calls return at once.
JavaVM* s_vm = nullptr;
// Set once a creation was tried: the JDK's libjvm cannot create a second VM in one process, not even
// after a failed first one.
bool s_tried = false;

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);
using CreatedJavaVms = jint (*)(JavaVM**, jsize, jsize*);

// The JDK's library, loaded for good: the VM lives as long as the process.
void* loadLibrary(const std::string& path, std::string& error) {
#if defined(_WIN32)
    void* library = reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
    if (!library) {
        error = path + ": cannot be loaded (error " + std::to_string(GetLastError()) + ")";
    }
#else
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        error = dlerror();
    }
#endif
    return library;
}

// Looks up an exported function by name and casts it to the caller's type; null when the library
// does not export it. Nothing checks the type, so Function must match the real signature.
template <class Function> Function symbol(void* library, const char* name) {
#if defined(_WIN32)
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name)));
#else
    return reinterpret_cast<Function>(dlsym(library, name));
#endif
}

#if defined(_WIN32)
constexpr const char* kJvmInJdk = "/bin/server/jvm.dll";
#else
constexpr const char* kJvmInJdk = "/lib/server/libjvm.so";
#endif

// The error code overload makes a missing or unreadable path count as "not a file" instead of
// throwing.
void addIfFile(std::vector<std::string>& out, const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        out.push_back(path);
    }
}

} // namespace

std::vector<std::string> JavaVirtualMachine::libraryCandidates(const std::string& explicitPath) {
    std::vector<std::string> candidates;
    if (!explicitPath.empty()) {
        addIfFile(candidates, explicitPath);
    }
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) {
        addIfFile(candidates, std::string(home) + kJvmInJdk);
    }
    addIfFile(candidates, "/usr/lib/jvm/default-java/lib/server/libjvm.so");
    std::error_code error;
    // Without the directory the iterator starts at its end and the loop adds nothing. The order of
    // entries is unspecified, and default-java can appear a second time here.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/jvm", error)) {
        addIfFile(candidates, entry.path().string() + kJvmInJdk);
    }
    return candidates;
}

JavaVmHandle JavaVirtualMachine::running() {
    return s_vm;
}

JavaVmHandle JavaVirtualMachine::start(const Options& options, std::string* error) {
    if (s_vm) {
        return s_vm;
    }
    const auto fail = [error](std::string reason) -> JavaVmHandle {
        if (error) {
            *error = std::move(reason);
        }
        return nullptr;
    };
    const std::vector<std::string> candidates = libraryCandidates(options.libraryPath);
    if (candidates.empty()) {
        return fail("no JDK library found (set JAVA_HOME)");
    }
    void* library = nullptr;
    CreateJavaVm create = nullptr;
    std::string lastError;
    // Stops at the first library that has the entry point. A file that fails to load, such as one
    // for another architecture, just moves on to the next, and lastError keeps the reason of the
    // latest failure.
    for (const std::string& path : candidates) {
        library = loadLibrary(path, lastError);
        if (!library) {
            continue;
        }
        create = symbol<CreateJavaVm>(library, "JNI_CreateJavaVM");
        if (create) {
            break;
        }
        lastError = path + " has no JNI_CreateJavaVM";
    }
    if (!create) {
        return fail(lastError);
    }
    // A process that already hosts a VM (a Java program that loaded this library) keeps using it.
    if (auto created = symbol<CreatedJavaVms>(library, "JNI_GetCreatedJavaVMs")) {
        JavaVM* existing = nullptr;
        jsize count = 0;
        if (created(&existing, 1, &count) == JNI_OK && count > 0 && existing) {
            s_vm = existing;
            return s_vm;
        }
    }
    // Checked after the search for an existing VM, so one created elsewhere in the process since
    // the failed attempt is still adopted.
    if (s_tried) {
        return fail("an earlier attempt to start the VM failed, and a process gets only one");
    }
    // Set before the attempt, so the failure return below needs no bookkeeping of its own.
    s_tried = true;

    std::vector<std::string> texts;
    if (!options.classPath.empty()) {
        texts.push_back("-Djava.class.path=" + options.classPath);
    }
    texts.insert(texts.end(), options.extraOptions.begin(), options.extraOptions.end());
    std::vector<JavaVMOption> vmOptions(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The VM options point into these strings, so 'texts' must not grow or change from here
        // until the creation call returns.
        vmOptions[i].optionString = texts[i].data();
        vmOptions[i].extraInfo = nullptr;
    }
    std::string hookName = "vfprintf";
    if (options.output) {
        // JNI takes the hook as the extra pointer of a "vfprintf" option.
        vmOptions.push_back({hookName.data(), reinterpret_cast<void*>(options.output)});
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.empty() ? nullptr : vmOptions.data();
    // An option the VM does not know makes the creation fail, and that uses up the single attempt.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    const jint result = create(&vm, &env, &args);
    if (result != JNI_OK || !vm) {
        return fail("JNI_CreateJavaVM failed with " + std::to_string(result));
    }
    s_vm = vm;
    return s_vm;
}

} // namespace gc
