# The SDL2 window player and the OpenGL renderer it draws with: an executable of its own,
# soma-window, which `soma` starts when it opens a window, so that only it loads SDL, OpenGL
# and their libraries and every headless command (play, lint, the terminal) starts lean.
# Without SDL2 and OpenGL `soma` still builds and runs the terminal player.
find_package(SDL2 CONFIG QUIET)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL QUIET)

if(SDL2_FOUND AND OpenGL_FOUND)
  # The renderer: OpenGL 3.3 core here, GLES 3 / WebGL 2 with SOMA_GLES. It includes no SDL.
  file(GLOB SOMA_RENDER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/render/*.cpp)
  list(FILTER SOMA_RENDER_SOURCES EXCLUDE REGEX ".*/canvas_view\\.cpp$")
  add_library(soma_render STATIC ${SOMA_RENDER_SOURCES})
  target_include_directories(soma_render PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(soma_render PUBLIC soma_platform soma_text soma_window_core PRIVATE soma_warnings)
  if(TARGET OpenGL::OpenGL)
    target_link_libraries(soma_render PUBLIC OpenGL::OpenGL)
  else()
    target_link_libraries(soma_render PUBLIC OpenGL::GL)
  endif()

  file(GLOB SOMA_WINDOW_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/player/window/window_player*.cpp)
  add_executable(soma-window src/window_main.cpp ${SOMA_WINDOW_SOURCES})
  target_link_libraries(soma-window PRIVATE soma_app soma_scripts soma_render soma_window_core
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
