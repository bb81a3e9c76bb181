# Unity builds by folder. The sources of a target that stand in one folder
# compile as one translation unit, so the headers they share, and the
# templates of the JSON and test libraries they instantiate, are compiled
# once per folder instead of once per file. Registration units (sources with
# their own compile definitions, cmake/Registration.cmake) keep a unit of
# their own, as CMake leaves such sources out of unity builds.
#
# The files of a folder share one unit: helpers in their anonymous namespaces
# need names of their own within the folder (a clash fails to compile at once,
# in the folder it is made in). BOMBRUN_UNITY_BUILD=OFF compiles file by file.
#
#   bombrun_unity_by_folder(<target> <sources>...)
option(BOMBRUN_UNITY_BUILD "Compile the engine and the tests one folder at a time" ON)

function(bombrun_unity_by_folder target)
  if(NOT BOMBRUN_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC warns when a class derives from a type of an anonymous namespace that a
  # header declares, as two files including that header would see two types.
  # In a unity unit the sources are the "headers": each is included once, so
  # a test fixture in a file's anonymous namespace is what it was on its own.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  foreach(src ${ARGN})
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    string(MAKE_C_IDENTIFIER "${rel}" group)
    set_property(SOURCE ${src} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${group})
  endforeach()
endfunction()
