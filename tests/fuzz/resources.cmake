# The overlay and .res readers, and the ELF section finder, on arbitrary bytes. The readers live
# in qvplatform, so that library is built with coverage for the fuzzer to steer by.
target_compile_options(qvplatform PRIVATE -fsanitize=fuzzer-no-link)
qv_add_fuzzer(fuzz_resources
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/FuzzResources.cpp
  LIBS qvplatform
  SEEDS ${PROJECT_SOURCE_DIR}/tests/data/valid/resources ${PROJECT_SOURCE_DIR}/tests/data/invalid/resources)

# The Windows program reader and the resource section writer; the MinGW-built stubs, when the
# cross compiler is installed, are the seeds.
set(qv_pe_seeds ${CMAKE_BINARY_DIR}/pe-stubs)
file(MAKE_DIRECTORY ${qv_pe_seeds})
qv_add_fuzzer(fuzz_pe_image
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/FuzzPeImage.cpp
  LIBS qvplatform
  SEEDS ${qv_pe_seeds})
if(TARGET qv_pe_stubs)
  add_dependencies(fuzz_pe_image qv_pe_stubs)
endif()

# The compressed set's index and block reader; the seeds are a small compressed overlay's stream.
qv_add_fuzzer(fuzz_compressed_set
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/FuzzCompressedSet.cpp
  LIBS qvplatform
  SEEDS ${PROJECT_SOURCE_DIR}/tests/data/valid/compressed-set)
