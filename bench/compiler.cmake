qv_add_bench(bench_compiler SOURCES ${CMAKE_CURRENT_LIST_DIR}/CompilePackageBench.cpp
  LIBS quorcomp qvcompiler qvformat qvplatform)
# The Windows package is built from the library's Windows runtime, or, where the library has none,
# from the small program the tests build with the MinGW tools.
target_compile_definitions(bench_compiler PRIVATE QV_PE_STUB_DIR="${CMAKE_BINARY_DIR}/pe-stubs")
if(TARGET qv_pe_stubs)
  add_dependencies(bench_compiler qv_pe_stubs)
endif()
add_dependencies(bench_compiler ${QV_PACKAGE_RUNTIME})
add_dependencies(bench_compiler quorcomp_cli)
# The library's compressor on a package of 2,000 drawn icons against gzip -6 and xz -6 of it and
# the installers makeself and NSIS make of the same icons. The icons are made once (their PNG
# images through Qt) into the build folder's cache.
if(QV_GUI AND TARGET qv_test_support)
  qv_add_bench(bench_compress SOURCES ${CMAKE_CURRENT_LIST_DIR}/CompressPackageBench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TBenchIconSet.cpp ${CMAKE_CURRENT_LIST_DIR}/TIconArt.cpp
    LIBS quorcomp qv_test_support qvplatform Qt6::Gui)
  target_compile_definitions(bench_compress PRIVATE QV_BENCH_CACHE_DIR="${CMAKE_BINARY_DIR}/bench-cache")
  add_dependencies(bench_compress ${QV_PACKAGE_RUNTIME})
endif()
