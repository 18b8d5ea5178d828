# The WebAssembly build. `soma` itself becomes a program for Node.js with the real file system
# (NODERAWFS), so that `soma play` runs every session exactly as the desktop build does; the
# browser page is a separate target over the same libraries.
target_link_options(soma PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
