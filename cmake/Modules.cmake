# One static library per top-level folder. A module's DEPS name the folders it includes from; they
# point down the layer table (cmake/layers.txt, checked by the "layers" test), so they never form
# a cycle. Executables and test programs link the module and the closure of its dependencies as
# whole archives: a subsystem that registers itself at static initialisation (save participants,
# templates, scene components) has no caller that would otherwise make the linker keep it.
# With SKYREND_SHARED_MODULES each module is a shared library instead, loaded whole by every
# program that links it: the sanitizer build would otherwise copy every module into each of some
# thirty test programs, twenty gigabytes on the disk.

set(SKYREND_WARNINGS -Wall -Wextra)
# GCC 12's optimiser reports std::string concatenation and vector comparison inside the
# standard library as overlapping or over-long copies (a known false positive of that release).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND SKYREND_WARNINGS -Wno-restrict -Wno-stringop-overread)
endif()

# Precompiled headers: the standard containers, JSON and the engine's object core (and, for the
# test programs, GoogleTest) cost seconds of parsing in each of some 1,800 files. One header is
# built for the modules, by platform, and one for the test programs, by skyrend_test_pch (a
# target of one empty file, so that building one test program does not build another); every
# other module and test program reuses it. Both compilers take a reused header when the flags
# match: the only difference between the targets of a group is the definitions some add
# (the owner's are in every target of its group), and those come on top of the header. The
# shared modules are position-independent code and the test programs not, hence two groups.
set(SKYREND_PCH_HEADERS
  <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <set> <string>
  <string_view> <unordered_map> <utility> <vector>
  <platform/net/Json.h> <platform/core/GameObject.h> <platform/core/Log.h>)
set(SKYREND_TEST_PCH_HEADERS ${SKYREND_PCH_HEADERS} <gtest/gtest.h>)

# skyrend_use_pch(target module|test): gives the target its group's precompiled header; the
# group's first target builds it. The engine's headers are named from the source root (on every
# target's include path), not by their full path: the generated header then reads the same in
# every checkout, and so does every file the compiler cache compiles with it.
function(skyrend_use_pch target group)
  if(NOT SKYREND_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY SKYREND_PCH_OWNER_${group})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  elseif(group STREQUAL "test")
    target_precompile_headers(${target} PRIVATE ${SKYREND_TEST_PCH_HEADERS})
    set_property(GLOBAL PROPERTY SKYREND_PCH_OWNER_${group} ${target})
  else()
    target_precompile_headers(${target} PRIVATE ${SKYREND_PCH_HEADERS})
    set_property(GLOBAL PROPERTY SKYREND_PCH_OWNER_${group} ${target})
  endif()
endfunction()

function(skyrend_collect_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$")
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# skyrend_module(NAME [DEPS other modules...] [LIBS external targets...])
function(skyrend_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
  skyrend_collect_sources(srcs "${dir}")
  if(name STREQUAL "platform")
    set(target platform)
  else()
    set(target game_${name})
  endif()
  if(srcs)
    if(SKYREND_SHARED_MODULES)
      add_library(${target} SHARED ${srcs})
    else()
      add_library(${target} STATIC ${srcs})
    endif()
    target_compile_options(${target} PRIVATE ${SKYREND_WARNINGS})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    skyrend_use_pch(${target} module)
    if(NOT name STREQUAL "platform")
      target_link_libraries(${target} PUBLIC platform)
    endif()
    if(M_LIBS)
      target_link_libraries(${target} PUBLIC ${M_LIBS})
    endif()
    if(SKYREND_SHARED_MODULES)
      # The loader then starts the modules below before this one, as a static link would run
      # their initialisers in some order too; recorded here, it is the layers' order.
      _skyrend_closure(below ${M_DEPS})
      get_property(linkable GLOBAL PROPERTY SKYREND_LINKABLE)
      foreach(m IN LISTS below)
        if(m IN_LIST linkable AND NOT m STREQUAL "platform")
          target_link_libraries(${target} PRIVATE game_${m})
        endif()
      endforeach()
    endif()
    set_property(GLOBAL APPEND PROPERTY SKYREND_LINKABLE ${name})
  endif()
  set_property(GLOBAL APPEND PROPERTY SKYREND_MODULES ${name})
  set_property(GLOBAL PROPERTY SKYREND_DEPS_${name} ${M_DEPS})
  set_property(GLOBAL PROPERTY SKYREND_DIR_${name} "${dir}")
endfunction()

# The test files of a program include the same fixture headers and instantiate the same
# templates: compiled a batch at a time, that work is done once a batch instead of once a file.
# File-scope names are unique within a program (the test_names test); a file that must not see
# the others is listed in its folder with skyrend_test_alone(). The batches are generated sources
# that name their files from the source root, as the precompiled header does (see above), so that
# they read the same in every checkout; the build's own batches would name each file by its full
# path. _skyrend_test_batches(out module dir files...) sets out to the batches and the files
# compiled alone.
function(_skyrend_test_batches out m dir)
  get_property(alone GLOBAL PROPERTY SKYREND_TEST_ALONE_${m})
  list(TRANSFORM alone PREPEND "${dir}/")
  set(files ${ARGN})
  if(alone)
    list(REMOVE_ITEM files ${alone})
  endif()
  set(sources "")
  set(batch "")
  set(count 0)
  set(number 0)
  list(LENGTH files left)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${file}")
    string(APPEND batch "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR left "${left} - 1")
    if(count EQUAL SKYREND_UNITY_BATCH OR left EQUAL 0)
      set(path "${CMAKE_BINARY_DIR}/unity/${m}_tests/batch_${number}.cpp")
      file(CONFIGURE OUTPUT "${path}" @ONLY CONTENT "// Generated by cmake/Modules.cmake.\n${batch}")
      list(APPEND sources "${path}")
      math(EXPR number "${number} + 1")
      set(batch "")
      set(count 0)
    endif()
  endforeach()
  foreach(file IN LISTS ARGN)
    if(file IN_LIST alone)
      list(APPEND sources "${file}")
    endif()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(_skyrend_closure out)
  set(result "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue m)
    if(m IN_LIST result)
      continue()
    endif()
    list(APPEND result ${m})
    get_property(deps GLOBAL PROPERTY SKYREND_DEPS_${m})
    list(APPEND queue ${deps})
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The link line for a set of modules: the game modules as whole archives, then platform.
function(skyrend_link_modules target)
  _skyrend_closure(mods ${ARGN})
  get_property(linkable GLOBAL PROPERTY SKYREND_LINKABLE)
  set(libs "")
  foreach(m IN LISTS mods)
    if(m IN_LIST linkable AND NOT m STREQUAL "platform")
      list(APPEND libs game_${m})
    endif()
  endforeach()
  if(libs AND SKYREND_SHARED_MODULES)
    # A module that only registers itself has no symbol the program calls: keep it anyway.
    target_link_options(${target} PRIVATE LINKER:--no-as-needed)
    target_link_libraries(${target} PRIVATE ${libs})
  elseif(libs)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${libs}>")
  endif()
  target_link_libraries(${target} PRIVATE platform)
endfunction()

function(skyrend_all_modules out)
  get_property(linkable GLOBAL PROPERTY SKYREND_LINKABLE)
  list(REMOVE_ITEM linkable platform localserver)
  if(NOT SKYREND_DEVELOPER_TOOLS)
    list(REMOVE_ITEM linkable devtools)
  endif()
  set(${out} ${linkable} PARENT_SCOPE)
endfunction()

# One test program per module folder, labelled with the folder name.
function(skyrend_finalize)
  if(NOT SKYREND_TESTS)
    return()
  endif()
  if(SKYREND_PCH)
    # Built with the flags every test program has: the test helpers', platform's and these.
    set(empty "${CMAKE_BINARY_DIR}/skyrend_test_pch.cpp")
    if(NOT EXISTS "${empty}")
      file(WRITE "${empty}" "")
    endif()
    add_library(skyrend_test_pch OBJECT "${empty}")
    target_compile_options(skyrend_test_pch PRIVATE ${SKYREND_WARNINGS})
    target_link_libraries(skyrend_test_pch PRIVATE platform GTest::gtest)
    skyrend_use_pch(skyrend_test_pch test)
  endif()
  get_property(modules GLOBAL PROPERTY SKYREND_MODULES)
  foreach(m IN LISTS modules)
    get_property(dir GLOBAL PROPERTY SKYREND_DIR_${m})
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${dir}/*_test.cpp")
    if(NOT tests)
      continue()
    endif()
    list(LENGTH tests files)
    if(SKYREND_UNITY_TESTS)
      _skyrend_test_batches(tests ${m} "${dir}" ${tests})
    endif()
    add_executable(${m}_tests ${tests})
    target_compile_options(${m}_tests PRIVATE ${SKYREND_WARNINGS})
    target_include_directories(${m}_tests PRIVATE "${CMAKE_SOURCE_DIR}")
    skyrend_link_modules(${m}_tests ${m})
    if(TARGET skyrend_testing AND NOT m STREQUAL "testing")
      target_link_libraries(${m}_tests PRIVATE skyrend_testing)
    endif()
    target_link_libraries(${m}_tests PRIVATE GTest::gtest GTest::gmock GTest::gtest_main
      skyrend_tree_paths)
    skyrend_use_pch(${m}_tests test)
    get_property(test_libs GLOBAL PROPERTY SKYREND_TEST_LIBS_${m})
    if(test_libs)
      target_link_libraries(${m}_tests PRIVATE ${test_libs})
    endif()
    get_property(extra GLOBAL PROPERTY SKYREND_TEST_DEPS_${m})
    if(extra)
      add_dependencies(${m}_tests ${extra})
    endif()
    get_property(cost GLOBAL PROPERTY SKYREND_TEST_COST_${m})
    if(NOT cost)
      set(cost 0)
    endif()
    get_property(filter GLOBAL PROPERTY SKYREND_TEST_FILTER_${m})
    set(filter_args "")
    if(filter)
      set(filter_args TEST_FILTER ${filter})
    endif()
    if(SKYREND_TEST_FILES_A_PROCESS GREATER 0 AND cost EQUAL 0)
      # GoogleTest's shards: each process runs every n-th test of the program, so that the long
      # ones spread over the processes.
      math(EXPR shards "(${files} + ${SKYREND_TEST_FILES_A_PROCESS} - 1) / ${SKYREND_TEST_FILES_A_PROCESS}")
      math(EXPR last "${shards} - 1")
      math(EXPR timeout "${SKYREND_TEST_TIMEOUT} * 2")
      set(filter_flag "")
      if(filter)
        set(filter_flag "--gtest_filter=${filter}")
      endif()
      foreach(i RANGE ${last})
        add_test(NAME ${m}_tests/${i} COMMAND ${m}_tests ${filter_flag})
        set_tests_properties(${m}_tests/${i} PROPERTIES LABELS ${m} TIMEOUT ${timeout}
          ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
      endforeach()
    else()
      gtest_discover_tests(${m}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${filter_args}
        PROPERTIES LABELS ${m} TIMEOUT ${SKYREND_TEST_TIMEOUT} COST ${cost})
    endif()
  endforeach()
endfunction()

# skyrend_test_needs(MODULE targets...): the module's test program is built after these targets
# (for example a test that starts skyrend-server).
function(skyrend_test_needs name)
  set_property(GLOBAL APPEND PROPERTY SKYREND_TEST_DEPS_${name} ${ARGN})
endfunction()

# skyrend_test_cost(MODULE cost): ctest starts the module's tests before those of a lower cost,
# so that a long one does not begin last and hold up the end of a parallel run. A clean build
# has no timings of its own yet.
function(skyrend_test_cost name cost)
  set_property(GLOBAL PROPERTY SKYREND_TEST_COST_${name} ${cost})
endfunction()

# skyrend_test_filter(MODULE filter): ctest discovers only the module's tests that match this
# --gtest_filter (each runs in a process of its own); the module adds the others its own way.
function(skyrend_test_filter name filter)
  set_property(GLOBAL PROPERTY SKYREND_TEST_FILTER_${name} ${filter})
endfunction()

# skyrend_test_libs(MODULE libraries...): the module's test program also links these (for test
# code that calls a library the module itself only opens at run time).
function(skyrend_test_libs name)
  set_property(GLOBAL APPEND PROPERTY SKYREND_TEST_LIBS_${name} ${ARGN})
endfunction()

# skyrend_test_alone(MODULE files...): these test files (relative to the module's folder) are
# compiled on their own, outside the test program's batches (see SKYREND_UNITY_TESTS).
function(skyrend_test_alone name)
  set_property(GLOBAL APPEND PROPERTY SKYREND_TEST_ALONE_${name} ${ARGN})
endfunction()
