# The renderer (OpenGL 3.3 core on the desktop; OpenGL ES 3.0 / WebGL 2 with SOMA_GLES in the
# browser build) and the frame drawing that every host with a GL context shares. Neither
# includes a window system. Sets SOMA_RENDER_FOUND.
set(SOMA_RENDER_FOUND OFF)
if(EMSCRIPTEN)
  set(SOMA_RENDER_FOUND ON)
else()
  set(OpenGL_GL_PREFERENCE GLVND)
  find_package(OpenGL QUIET)
  if(OpenGL_FOUND)
    set(SOMA_RENDER_FOUND ON)
  endif()
endif()

if(SOMA_RENDER_FOUND)
  file(GLOB SOMA_RENDER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/render/*.cpp)
  list(FILTER SOMA_RENDER_SOURCES EXCLUDE REGEX ".*/canvas_(view|batch)\\.cpp$")
  add_library(soma_render STATIC ${SOMA_RENDER_SOURCES})
  soma_include_root(soma_render render)
  target_link_libraries(soma_render PUBLIC soma_platform soma_text soma_canvas PRIVATE soma_warnings)
  if(EMSCRIPTEN)
    target_compile_definitions(soma_render PRIVATE SOMA_GLES)
  elseif(TARGET OpenGL::OpenGL)
    target_link_libraries(soma_render PUBLIC OpenGL::OpenGL)
  else()
    target_link_libraries(soma_render PUBLIC OpenGL::GL)
  endif()

  # The frame from what the engine shows: models, UI layer, GUI buttons, ads.
  add_library(soma_frame STATIC
    ${PROJECT_SOURCE_DIR}/src/player/window/window_frame.cpp
    ${PROJECT_SOURCE_DIR}/src/player/window/window_part_view.cpp
    ${PROJECT_SOURCE_DIR}/src/player/window/window_player_scene_view.cpp
    ${PROJECT_SOURCE_DIR}/src/player/window/window_player_ui_view.cpp)
  soma_include_root(soma_frame player/window)
  target_link_libraries(soma_frame PUBLIC soma_render soma_window_core PRIVATE soma_warnings)
endif()
