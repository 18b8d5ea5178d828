# Link options of the programs (soma, soma-window): only the shared libraries they call, and
# no run path. soma_platform links the JVM for the Java bridge's JNI backend, which only the
# tests start; the programs never call it, so --as-needed leaves it out with every toolchain,
# and the run path that came with it would only make the loader search the JVM's folder for
# every library at each start, and the current folder too (the build tree's run path ends in
# an empty entry), where a planted library would be loaded.
foreach(program soma soma-window)
  if(TARGET ${program})
    target_link_options(${program} PRIVATE -Wl,--as-needed)
    set_target_properties(${program} PROPERTIES SKIP_BUILD_RPATH ON INSTALL_RPATH "" INSTALL_RPATH_USE_LINK_PATH OFF)
  endif()
endforeach()
