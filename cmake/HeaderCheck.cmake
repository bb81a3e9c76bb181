# Every header of the tree compiles on its own: one generated source per
# header includes it twice (the second time checks its include guard) and
# nothing else. Not part of the default build; scripts/test.sh builds it:
#   cmake --build build --target header_check
set(HEADER_CHECK_DIRS engine foundation run combat gameui progression base shop devtools app tests tools bench)
set(HEADER_CHECK_SOURCES)
foreach(dir ${HEADER_CHECK_DIRS})
  file(GLOB_RECURSE dir_headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  # The front end's test headers need SDL2: frontend/CMakeLists.txt checks them.
  list(FILTER dir_headers EXCLUDE REGEX "^(tests|bench)/frontend/")
  foreach(header ${dir_headers})
    set(check_source ${CMAKE_BINARY_DIR}/header_check/${header}.cpp)
    file(CONFIGURE OUTPUT ${check_source} CONTENT "#include \"${header}\"\n#include \"${header}\"\n" @ONLY)
    list(APPEND HEADER_CHECK_SOURCES ${check_source})
  endforeach()
endforeach()
if(HEADER_CHECK_SOURCES)
  add_library(header_check OBJECT EXCLUDE_FROM_ALL ${HEADER_CHECK_SOURCES})
  target_link_libraries(header_check PRIVATE project_deps GTest::gtest GTest::gmock)
  # Whether a header compiles on its own does not depend on the optimiser or
  # on debug information; without them the check takes a fifth less.
  target_compile_options(header_check PRIVATE -O0 -g0)
  if(TARGET benchmark::benchmark)
    target_link_libraries(header_check PRIVATE benchmark::benchmark)
  endif()
  target_compile_definitions(header_check PRIVATE
    BOMBRUN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BOMBRUN_BINARY_DIR="${CMAKE_BINARY_DIR}")
endif()
