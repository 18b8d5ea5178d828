# The sanitizer flags, in one place: addresses and undefined behaviour, with float-to-integer
# overflow named (GCC's undefined-behaviour checks leave it out, so this needs clang), and every
# finding fatal. SOMA_SANITIZE=ON applies them to everything built after this file; the fuzz
# build adds libFuzzer's instrumentation on top.
option(SOMA_SANITIZE "Build everything with the address and undefined-behaviour sanitizers (clang)" OFF)
set(SOMA_SANITIZERS address,undefined,float-cast-overflow)
if(SOMA_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "SOMA_SANITIZE needs clang (float-cast-overflow); found ${CMAKE_CXX_COMPILER_ID}")
  endif()
  add_compile_options(-fsanitize=${SOMA_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${SOMA_SANITIZERS})
endif()
