# The JDK's jni.h and libjvm for the Java bridge's real-JVM back end. A headless JDK has no AWT, so only
# the JVM part is asked for; CMake before 3.24 knows no components and insists on AWT, so there the
# pieces FindJNI located are checked one by one instead.
include_guard(GLOBAL)
if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.24)
  find_package(JNI REQUIRED COMPONENTS JVM)
else()
  find_package(JNI QUIET)
  if(NOT JAVA_INCLUDE_PATH OR NOT JAVA_INCLUDE_PATH2 OR NOT JAVA_JVM_LIBRARY)
    message(FATAL_ERROR "GC_JNI needs a JDK (jni.h and libjvm); install default-jdk-headless")
  endif()
  set(JNI_INCLUDE_DIRS ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
endif()
