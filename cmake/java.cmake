# Java bridge: the JNI backend and the Java stand-ins are built when a JDK is found.
# Without one, the app's Java calls go to the recording bridge only.
find_package(Java 11 COMPONENTS Development)
if(Java_FOUND AND NOT JAVA_HOME)
  # Take the VM of the same JDK as the compiler, so classes and VM agree.
  get_filename_component(_soma_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
  get_filename_component(JAVA_HOME "${_soma_javac}/../.." ABSOLUTE)
endif()
find_package(JNI COMPONENTS JVM)

if(Java_FOUND AND JNI_FOUND)
  include(UseJava)
  file(GLOB_RECURSE SOMA_JAVA_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/java/*.java)
  set(CMAKE_JAVA_COMPILE_FLAGS --release 11 -Xlint:all -Werror)
  add_jar(soma_java SOURCES ${SOMA_JAVA_SOURCES} OUTPUT_NAME soma-java OUTPUT_DIR ${PROJECT_BINARY_DIR}/java)
  get_target_property(SOMA_JAVA_JAR soma_java JAR_FILE)
  add_dependencies(soma_platform soma_java)
  target_include_directories(soma_platform SYSTEM PUBLIC ${JNI_INCLUDE_DIRS})
  target_link_libraries(soma_platform PUBLIC JNI::JVM)
  target_compile_definitions(soma_platform PUBLIC SOMA_HAS_JNI=1 SOMA_JAVA_CLASS_PATH="${SOMA_JAVA_JAR}")
  # Tests that start a VM: the VM takes SIGSEGV for itself, so the sanitizer must leave it be
  # (the VM's own memory is kept out of the leak check in tests/platform/java_bridge_jni_test.cpp).
  set(SOMA_JVM_TEST_ENVIRONMENT "ASAN_OPTIONS=handle_segv=0")
  message(STATUS "Java bridge: JNI backend over ${JAVA_JVM_LIBRARY}")
else()
  message(STATUS "Java bridge: no JDK found, the recording backend only")
endif()
