# The layers of the app, each a static library that sees only the folders it owns and the
# layers it links: every folder is reached through a per-target include root that links just
# those folders, so an include that crosses a layer the wrong way fails to build.
#
#   platform ──► scripts (shell screens organs labels viewing ads) ──► app ──► players, lint
#   platform ──► learn (search and practice) ──► app, session runner, soma
#
# soma_include_root(TARGET path...): TARGET (and what links it) reaches src/<path> for each
# path, a folder ("platform", "player/session") or a single header, and nothing else of src/.
function(soma_include_root name)
  set(root ${PROJECT_BINARY_DIR}/layers/${name})
  foreach(path ${ARGN})
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${path})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${path} ${root}/${path} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${name} PUBLIC ${root})
endfunction()

# soma_layer(NAME FOLDERS folder... [PUBLIC target...] [PRIVATE target...])
#   folders are under src/ ("platform", "player/session"); their .cpp files are the sources.
function(soma_layer name)
  cmake_parse_arguments(LAYER "" "" "FOLDERS;PUBLIC;PRIVATE" ${ARGN})
  set(sources)
  foreach(folder ${LAYER_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  soma_include_root(${name} ${LAYER_FOLDERS})
  target_link_libraries(${name} PUBLIC ${LAYER_PUBLIC} PRIVATE soma_warnings ${LAYER_PRIVATE})
endfunction()

# Warnings for our own code only. Designated initializers that leave fields at their defaults
# are how configs are written here.
add_library(soma_warnings INTERFACE)
target_compile_options(soma_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# Header-only third-party libraries, as system includes so their warnings are not ours.
add_library(soma_third_party INTERFACE)
target_include_directories(soma_third_party SYSTEM INTERFACE ${GLM_INCLUDE_DIR} ${STB_INCLUDE_DIR})

# The one definition of the source tree's folder, for tests, benchmarks and fuzzing only: the
# program finds its data from where it is (app/app_paths.cpp), never from a path built in.
add_library(soma_source_dir INTERFACE)
target_compile_definitions(soma_source_dir INTERFACE SOMA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

soma_layer(soma_platform FOLDERS platform
  PUBLIC nlohmann_json::nlohmann_json Threads::Threads soma_third_party)
soma_layer(soma_scripts FOLDERS shell screens organs labels viewing ads
  PUBLIC soma_platform)
soma_layer(soma_learn FOLDERS learn
  PUBLIC soma_platform)
soma_layer(soma_app FOLDERS app
  PUBLIC soma_platform PRIVATE soma_scripts soma_learn)
soma_layer(soma_lint FOLDERS lint
  PUBLIC soma_platform PRIVATE soma_text)
# The lint matches schema patterns with a linear-time regular expression library; the
# WebAssembly build has none, and its lint says that it leaves patterns unchecked.
if(NOT EMSCRIPTEN)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(RE2 REQUIRED IMPORTED_TARGET re2)
  target_link_libraries(soma_lint PRIVATE PkgConfig::RE2)
  target_compile_definitions(soma_lint PRIVATE SOMA_HAS_RE2)
endif()
soma_layer(soma_session FOLDERS player/session
  PUBLIC soma_platform PRIVATE soma_learn)
soma_layer(soma_terminal FOLDERS player/terminal
  PUBLIC soma_platform PRIVATE soma_window_core soma_reading)

# Text without a GPU: UTF-8, the TrueType font, layout, the glyph atlas and the type table;
# the renderer draws with it and the lint checks that texts fit with it.
soma_layer(soma_text FOLDERS render/text
  PUBLIC soma_platform soma_third_party)

# The window player's parts that need no window or GL (camera, UI layer, models, ads view,
# pinch), tested headless.
# Where the portrait canvas sits in a window or a page, and the 2D draw list: no GL.
add_library(soma_canvas STATIC ${PROJECT_SOURCE_DIR}/src/render/canvas_view.cpp ${PROJECT_SOURCE_DIR}/src/render/canvas_batch.cpp)
soma_include_root(soma_canvas render/canvas_view.hpp render/canvas_batch.hpp)
target_link_libraries(soma_canvas PUBLIC soma_platform PRIVATE soma_warnings)

file(GLOB SOMA_WINDOW_CORE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/player/window/window_*.cpp)
# The window player itself and the frame's drawing (soma_frame) are not part of it.
list(FILTER SOMA_WINDOW_CORE_SOURCES EXCLUDE REGEX ".*/window_(player.*|frame|part_view)\\.cpp$")
add_library(soma_window_core STATIC ${SOMA_WINDOW_CORE_SOURCES})
soma_include_root(soma_window_core player/window)
target_link_libraries(soma_window_core PUBLIC soma_platform soma_canvas PRIVATE soma_warnings)

# The screen as a reader takes it in, and the browser page's host (no browser API in either).
soma_layer(soma_reading FOLDERS player/reading
  PUBLIC soma_platform PRIVATE soma_window_core)
soma_layer(soma_web FOLDERS player/web
  PUBLIC soma_platform soma_reading soma_window_core)
