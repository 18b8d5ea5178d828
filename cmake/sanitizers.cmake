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

# Tests that start the window player: the display and sound libraries it loads (X, GL drivers,
# D-Bus) keep allocations to the end, some from modules already unloaded, so leak checking
# stays off in those processes; addresses and undefined behaviour are still checked.
set(SOMA_WINDOW_TEST_ENVIRONMENT "")
if(SOMA_SANITIZE)
  set(SOMA_WINDOW_TEST_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
