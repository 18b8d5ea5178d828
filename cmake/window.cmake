# The SDL2 window player and the OpenGL renderer it draws with. Built into `soma` when SDL2
# and OpenGL are found; without them `soma` still builds and runs the terminal player.
find_package(SDL2 CONFIG QUIET)

if(SDL2_FOUND AND SOMA_RENDER_FOUND AND NOT EMSCRIPTEN)
  file(GLOB SOMA_WINDOW_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/player/window/window_player*.cpp)
  list(FILTER SOMA_WINDOW_SOURCES EXCLUDE REGEX ".*/window_player_(scene|ui)_view\\.cpp$")  # in soma_frame
  target_sources(soma PRIVATE ${SOMA_WINDOW_SOURCES})
  target_link_libraries(soma PRIVATE soma_frame soma_window_core)
  if(TARGET SDL2::SDL2)
    target_link_libraries(soma PRIVATE SDL2::SDL2)
  else()
    target_include_directories(soma PRIVATE ${SDL2_INCLUDE_DIRS})
    target_link_libraries(soma PRIVATE ${SDL2_LIBRARIES})
  endif()
  target_compile_definitions(soma PRIVATE SOMA_HAS_WINDOW)
  message(STATUS "soma: window player on (SDL2 ${SDL2_VERSION})")
else()
  message(STATUS "soma: window player off (SDL2 or OpenGL not found)")
endif()
