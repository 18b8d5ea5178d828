# The end-to-end sessions, for the desktop build and the WebAssembly build alike.

# End-to-end sessions: each tests/sessions/*.session runs the real scenes through `soma play`.
file(GLOB SOMA_SESSIONS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sessions/*.session)
foreach(session ${SOMA_SESSIONS})
  get_filename_component(name ${session} NAME_WE)
  add_test(NAME session.${name} COMMAND soma --root ${PROJECT_SOURCE_DIR} play ${session})
endforeach()

# Fixture sessions: tests/fixtures/<area>/*.session run against the scene files of their own folder.
file(GLOB SOMA_FIXTURE_SESSIONS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/*/*.session)
foreach(session ${SOMA_FIXTURE_SESSIONS})
  get_filename_component(name ${session} NAME_WE)
  get_filename_component(folder ${session} DIRECTORY)
  get_filename_component(area ${folder} NAME)
  add_test(NAME session.${area}.${name} COMMAND soma --root ${PROJECT_SOURCE_DIR} --scenes ${folder} play ${session})
endforeach()

# The options of the session language's own usage line: folders given after the session file.
add_test(NAME session.options_after_the_file
  COMMAND soma play ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/navigation/menu_and_twins.session
          --scenes ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/navigation --root ${PROJECT_SOURCE_DIR} --seed 7 --dt 0.0166666667)
