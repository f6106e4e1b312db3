# Under Wine: from start to the shown window of the Windows viewer, a package of 2,000 icons
# against one of 1, in the prefix the Wine tests share.
if(TARGET qvwin64 AND TARGET qv_test_support)
  qv_add_bench(bench_windows_runtime
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/WindowsViewerStartBench.cpp ${PROJECT_SOURCE_DIR}/tests/wine/WinePrefix.cpp
            ${PROJECT_SOURCE_DIR}/tests/e2e/XvfbDisplay.cpp
    LIBS quorcomp qv_test_support qvplatform)
  target_compile_definitions(bench_windows_runtime PRIVATE QV_WINE_PREFIX="${QV_WINE_PREFIX}")
  add_dependencies(bench_windows_runtime qvwin64 quorcomp)
endif()
