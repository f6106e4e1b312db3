# Cross build of the Windows runtime with Debian's mingw-w64 (posix threads), linked statically so
# that the program imports only system DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(qv_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${qv_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${qv_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${qv_mingw}-windres)
set(CMAKE_STRIP ${qv_mingw}-strip CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH /usr/${qv_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
