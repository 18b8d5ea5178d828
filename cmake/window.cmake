# The SDL2 window player and the OpenGL renderer it draws with: an executable of its own,
# soma-window, which `soma` starts when it opens a window, so that only it loads SDL, OpenGL
# and their libraries and every headless command (play, lint, the terminal) starts lean.
# Without SDL2 and OpenGL `soma` still builds and runs the terminal player.
find_package(SDL2 CONFIG QUIET)

if(SDL2_FOUND AND SOMA_RENDER_FOUND AND NOT EMSCRIPTEN)
  file(GLOB SOMA_WINDOW_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/player/window/window_player*.cpp)
  list(FILTER SOMA_WINDOW_SOURCES EXCLUDE REGEX ".*/window_player_(scene|ui)_view\\.cpp$")  # in soma_frame
  add_executable(soma-window src/window_main.cpp ${SOMA_WINDOW_SOURCES})
  target_link_libraries(soma-window PRIVATE soma_app soma_scripts soma_frame soma_window_core
                                            soma_warnings CLI11::CLI11)
  if(TARGET SDL2::SDL2)
    target_link_libraries(soma-window PRIVATE SDL2::SDL2)
  else()
    target_include_directories(soma-window PRIVATE ${SDL2_INCLUDE_DIRS})
    target_link_libraries(soma-window PRIVATE ${SDL2_LIBRARIES})
  endif()
  # soma offers the window and starts soma-window from its own folder.
  target_compile_definitions(soma PRIVATE SOMA_HAS_WINDOW)
  add_dependencies(soma soma-window)
  message(STATUS "soma: window player on (SDL2 ${SDL2_VERSION}), in soma-window")
else()
  message(STATUS "soma: window player off (SDL2 or OpenGL not found)")
endif()
