# Cross-compiles for 64-bit Windows with Debian's mingw-w64 toolchain. With CORVANE_WINDOWS_PREFIX
# (the folder scripts/install-windows-deps prints), the libraries are looked up there too: Qt,
# QCoro, SQLite, libsodium, libharu, OpenSSL and GoogleTest built for Windows; with
# CORVANE_WINDOWS_GRPC_PREFIX (scripts/install-windows-grpc --prefix), gRPC and protobuf too.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CORVANE_MINGW_TRIPLE x86_64-w64-mingw32)
# The POSIX thread model: the win32 one has no std::mutex, which GoogleTest and Qt need.
set(CMAKE_C_COMPILER ${CORVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CORVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CORVANE_MINGW_TRIPLE}-windres)
set(CMAKE_AR /usr/bin/${CORVANE_MINGW_TRIPLE}-gcc-ar-posix)
set(CMAKE_RANLIB /usr/bin/${CORVANE_MINGW_TRIPLE}-gcc-ranlib-posix)

set(CMAKE_FIND_ROOT_PATH /usr/${CORVANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The checks CMake compiles in scratch projects read this file again: they need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CORVANE_WINDOWS_PREFIX CORVANE_WINDOWS_GRPC_PREFIX)
if(CORVANE_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${CORVANE_WINDOWS_PREFIX} ${CORVANE_WINDOWS_GRPC_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${CORVANE_WINDOWS_PREFIX} ${CORVANE_WINDOWS_GRPC_PREFIX})
  # moc, rcc and uic are Debian's, of the same Qt version.
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
