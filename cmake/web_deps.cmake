# The header-only libraries for a WebAssembly build. Their Debian packages live under /usr/include,
# which must not be on a WebAssembly compile's include path (it holds the host's C library
# headers), so each library's own folder is linked into a staging folder of its own.
set(SOMA_WEB_HEADERS ${PROJECT_BINARY_DIR}/third-party)
file(MAKE_DIRECTORY ${SOMA_WEB_HEADERS})
foreach(folder nlohmann glm stb CLI)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "web build: /usr/include/${folder} not found (run scripts/install-deps)")
  endif()
  if(NOT EXISTS ${SOMA_WEB_HEADERS}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${SOMA_WEB_HEADERS}/${folder} SYMBOLIC)
  endif()
endforeach()
# The glTF reader is one header directly under /usr/include.
if(NOT EXISTS ${SOMA_WEB_HEADERS}/tiny_gltf.h)
  file(CREATE_LINK /usr/include/tiny_gltf.h ${SOMA_WEB_HEADERS}/tiny_gltf.h SYMBOLIC)
endif()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${SOMA_WEB_HEADERS})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${SOMA_WEB_HEADERS})
add_library(Threads::Threads INTERFACE IMPORTED)
set(GLM_INCLUDE_DIR ${SOMA_WEB_HEADERS})
set(STB_INCLUDE_DIR ${SOMA_WEB_HEADERS}/stb)
