#pragma once

#include <jni.h>
#include <jvmti.h>

#include <string>

namespace gc::test {

// Counts the JNI local references that the calling thread holds, through the VM's tool interface: its
// heap walk reports every local reference of every thread as a root of its own, tagged with the thread.
// The count is the VM's, not a message of it, so it does not change with the JDK's wording.
class LocalReferenceCounter {
public:
    explicit LocalReferenceCounter(JavaVM* vm, JNIEnv* env) : m_env(env) {
        if (vm->GetEnv(reinterpret_cast<void**>(&m_tools), JVMTI_VERSION_1_2) != JNI_OK || !m_tools) {
            m_error = "the VM offers no tool interface";
            return;
        }
        jvmtiCapabilities wanted{};
        wanted.can_tag_objects = 1;
        if (m_tools->AddCapabilities(&wanted) != JVMTI_ERROR_NONE) {
            m_error = "the VM cannot tag objects";
            return;
        }
        jthread self = nullptr;
        if (m_tools->GetCurrentThread(&self) != JVMTI_ERROR_NONE ||
            m_tools->SetTag(self, kThreadTag) != JVMTI_ERROR_NONE) {
            m_error = "cannot tag the calling thread";
        }
        m_env->DeleteLocalRef(self);
    }
    ~LocalReferenceCounter() {
        if (m_tools) {
            m_tools->DisposeEnvironment();
        }
    }
    LocalReferenceCounter(const LocalReferenceCounter&) = delete;
    LocalReferenceCounter& operator=(const LocalReferenceCounter&) = delete;

    // Empty when counting works, else why it does not.
    const std::string& error() const { return m_error; }

    // The calling thread's live local references now; -1 when they cannot be counted.
    int count() {
        if (!m_error.empty()) {
            return -1;
        }
        jvmtiHeapCallbacks callbacks{};
        callbacks.heap_reference_callback = &onReference;
        int found = 0;
        if (m_tools->FollowReferences(0, nullptr, nullptr, &callbacks, &found) != JVMTI_ERROR_NONE) {
            return -1;
        }
        return found;
    }

private:
    static constexpr jlong kThreadTag = 0x6c6f63616c; // "local"

    static jint JNICALL onReference(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo* info, jlong,
                                    jlong, jlong, jlong*, jlong*, jint, void* found) {
        if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL && info && info->jni_local.thread_tag == kThreadTag) {
            ++*static_cast<int*>(found);
        }
        // Only the roots matter: the objects they reach are not walked.
        return 0;
    }

    JNIEnv* m_env = nullptr;
    jvmtiEnv* m_tools = nullptr;
    std::string m_error;
};

} // namespace gc::test
