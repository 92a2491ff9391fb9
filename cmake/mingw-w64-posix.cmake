# Cross-compiling for 64-bit Windows with Debian's mingw-w64, the posix thread model (the
# win32 one has no std::thread or std::mutex). Libraries are found in the compiler's own
# root and in the cross-built dependencies (scripts/windows_deps.sh), never on the host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
if(DEFINED ENV{GRUMBO_WINDOWS_DEPS})
  set(GRUMBO_WINDOWS_DEPS $ENV{GRUMBO_WINDOWS_DEPS})
else()
  get_filename_component(GRUMBO_WINDOWS_DEPS
                         ${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps/prefix ABSOLUTE)
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${GRUMBO_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
