# The SDL2 + OpenGL window player.
