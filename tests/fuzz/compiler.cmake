# The compiler's reading of a whole project (project file, info, languages, texts, version block,
# banner and icons), built into a package inside a temporary folder.
qv_add_fuzzer(fuzz_project_build
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzProjectBuild.cpp
  LIBS qvcompiler
  SEEDS ${PROJECT_SOURCE_DIR}/tests/data/valid/fuzz-project)
