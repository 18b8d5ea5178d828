# The SDL2 + OpenGL window player. Built into `soma` when SDL2 and OpenGL are found;
# without them `soma` still builds and runs the terminal player.
find_package(SDL2 CONFIG QUIET)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL QUIET)

if(SDL2_FOUND AND OpenGL_FOUND)
  file(GLOB SOMA_WINDOW_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/player/window/window_player*.cpp)
  target_sources(soma PRIVATE ${SOMA_WINDOW_SOURCES})
  # The window player still sits in src/player/ beside the layer folders; it sees src/ whole.
  target_include_directories(soma PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(soma PRIVATE soma_window_core)
  if(TARGET SDL2::SDL2)
    target_link_libraries(soma PRIVATE SDL2::SDL2 OpenGL::GL)
  else()
    target_include_directories(soma PRIVATE ${SDL2_INCLUDE_DIRS})
    target_link_libraries(soma PRIVATE ${SDL2_LIBRARIES} OpenGL::GL)
  endif()
  target_compile_definitions(soma PRIVATE SOMA_HAS_WINDOW)
  message(STATUS "soma: window player on (SDL2 ${SDL2_VERSION})")
else()
  message(STATUS "soma: window player off (SDL2 or OpenGL not found)")
endif()
