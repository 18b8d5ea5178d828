# The WebAssembly build. `soma` itself becomes a program for Node.js with the real file system
# (NODERAWFS), so that `soma play` runs every session exactly as the desktop build does; the
# browser page is a separate target over the same libraries.
target_link_options(soma PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

# The browser page: build/web/ under the checkout holds everything a static web server needs.
set(SOMA_SITE ${PROJECT_SOURCE_DIR}/build/web)
add_executable(soma_page src/web_main.cpp)
target_link_libraries(soma_page PRIVATE soma_web soma_frame soma_app soma_warnings)
set_target_properties(soma_page PROPERTIES OUTPUT_NAME soma-app RUNTIME_OUTPUT_DIRECTORY ${SOMA_SITE})
target_link_options(soma_page PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -lidbfs.js -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/scenes@/soma/scenes"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/soma/assets"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/soma/content"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/config@/soma/config")
# The data is packed at link time: relink when it changes.
file(GLOB_RECURSE SOMA_PAGE_DATA CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/scenes/* ${PROJECT_SOURCE_DIR}/assets/* ${PROJECT_SOURCE_DIR}/content/* ${PROJECT_SOURCE_DIR}/config/*)
set_property(TARGET soma_page APPEND PROPERTY LINK_DEPENDS ${SOMA_PAGE_DATA})

# Our own page, its glue, the manifest, the service worker and the icons beside the app.
set(SOMA_PAGE_FILES
  ${PROJECT_SOURCE_DIR}/src/player/web/page/index.html
  ${PROJECT_SOURCE_DIR}/src/player/web/page/soma-page.js
  ${PROJECT_SOURCE_DIR}/src/player/web/page/sw.js
  ${PROJECT_SOURCE_DIR}/src/player/web/page/manifest.webmanifest
  ${PROJECT_SOURCE_DIR}/assets/web/icon-192.png
  ${PROJECT_SOURCE_DIR}/assets/web/icon-512.png)
set(SOMA_PAGE_COPIES)
foreach(file ${SOMA_PAGE_FILES})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${SOMA_SITE}/${name} DEPENDS ${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${SOMA_SITE}/${name})
  list(APPEND SOMA_PAGE_COPIES ${SOMA_SITE}/${name})
endforeach()
add_custom_target(soma_page_files DEPENDS ${SOMA_PAGE_COPIES})
add_dependencies(soma_page soma_page_files)
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/web_main.cpp PROPERTIES COMPILE_OPTIONS -Wno-dollar-in-identifier-extension)
