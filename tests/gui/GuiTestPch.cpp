// Compiles the precompiled header the window and dialog tests share.
