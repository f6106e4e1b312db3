# The Windows runtime is built by a second configuration of this same source tree with the
# mingw-w64 toolchain, when that compiler is installed. QV_WINDOWS_RUNTIME_FILE names the stripped
# Quorvex.exe it produces (empty when there is none).
find_program(QV_MINGW_CXX x86_64-w64-mingw32-g++-posix)
set(qv_windows_runtime_default OFF)
if(QV_MINGW_CXX AND NOT QV_SANITIZE AND NOT QV_FUZZ)
  set(qv_windows_runtime_default ON)
endif()
option(QV_WINDOWS_RUNTIME "Cross-build the Windows runtime Quorvex.exe" ${qv_windows_runtime_default})
set(QV_WINDOWS_RUNTIME_FILE "")
# The one Wine prefix of this build tree that the Wine tests and benchmarks share.
set(QV_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
if(QV_WINDOWS_RUNTIME)
  include(ExternalProject)
  set(qv_win64_dir ${CMAKE_BINARY_DIR}/win64)
  set(QV_WINDOWS_RUNTIME_FILE ${qv_win64_dir}/bin/Quorvex.exe)
  ExternalProject_Add(qvwin64
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${qv_win64_dir}
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/toolchains/mingw-w64-x86_64.cmake
      -DCMAKE_BUILD_TYPE=MinSizeRel
      -DQV_WIN32_RUNTIME_ONLY=ON
      -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
      -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${qv_win64_dir} --target Quorvex
    INSTALL_COMMAND ""
    # The inner build knows its own dependencies; asking it every time costs a Ninja no-op.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${QV_WINDOWS_RUNTIME_FILE})
endif()
