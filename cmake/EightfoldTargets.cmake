# Helpers that turn a folder into a library: every .cpp of the folder is a source, so a
# new class needs a new file pair and nothing else.

set(EIGHTFOLD_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

# eightfold_precompiled_header(<target> <header>): the first target of a kind (shared
# library, archive, program) to ask for <header> precompiles it; every later target of
# that kind reuses its file. The targets of a kind share their compile options, so one
# precompiled header fits them all, and a clean build parses the JSON library and the
# test framework once instead of once per library and per test program: on a two-core
# machine that alone was minutes. Should one ever not fit, GCC reads the header as text;
# clang refuses a header made with other flags (the fuzz build gives only some libraries
# its own), so under clang every target keeps its own.
function(eightfold_precompiled_header target header)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    # Nothing reads the per-library <target>_EXPORTS macro, and a macro that differs
    # between libraries would make the shared header unfit for all but its owner.
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
  endif()
  string(MAKE_C_IDENTIFIER "EIGHTFOLD_PCH_${header}_${type}" owner_key)
  get_property(owner GLOBAL PROPERTY ${owner_key})
  if(owner AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${EIGHTFOLD_ROOT}/cmake/pch/${header})
    set_property(GLOBAL PROPERTY ${owner_key} ${target})
  endif()
endfunction()

# Unity builds (the CI's sanitizer build turns them on): each target's .cpp files are
# compiled EIGHTFOLD_UNITY_BATCH at a time as one translation unit, so the inline code of
# the headers they share (the JSON library, glm, the engine's templates) is instrumented,
# compiled and written into debug sections once per batch instead of once per file.
#
# The files of a batch share one scope, so two .cpp files of one target that each define a
# file-local helper of the same name (in an anonymous namespace or static) collide: the
# build fails with "conflicting declaration", "redefinition" or "reference to ... is
# ambiguous", naming both files. Give the helpers distinct names (or put one in a namespace
# named after its file). Should a file truly need its own translation unit, keep it out of
# the batches in the CMakeLists.txt that makes its target:
#   set_source_files_properties(core/Odd.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# Normal builds stay file by file, so every file must still include what it uses.
option(EIGHTFOLD_UNITY "Compile each target's sources in batches (unity build)" OFF)
# 0 puts all of a target's files in one batch: the least repeated work, and a clash fails
# whichever files are added, not only when two files happen to fall into the same batch.
# The CI's sanitizer build (the debug-asan preset) does that.
set(EIGHTFOLD_UNITY_BATCH 16 CACHE STRING "Source files per unity batch (0: the whole target)")

# eightfold_hot_sources(<files...>): files of the calling folder whose inner loops run so
# often that, unoptimised, they dominate a run: the pictures painted pixel by pixel through
# small vector functions every level start paints. With EIGHTFOLD_OPTIMISE_HOT (the CI's
# sanitizer build turns it on) they are compiled optimised, still instrumented, so the
# sanitizers check them as before while every test that starts a level stops paying seconds
# for its pictures. (Such a file leaves its target's unity batch, as it has options of its
# own, and reads its headers as text: a header precompiled unoptimised does not fit it.)
option(EIGHTFOLD_OPTIMISE_HOT "Compile the hottest loops optimised in Debug builds too" OFF)
function(eightfold_hot_sources)
  if(EIGHTFOLD_OPTIMISE_HOT)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -O2 SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# eightfold_common_options(<target> [PCH <header>]): warnings, sanitizers, unity batches
# and the precompiled headers (cmake/pch/Common.h unless another is named).
function(eightfold_common_options target)
  cmake_parse_arguments(ARG "" "PCH" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(EIGHTFOLD_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${EIGHTFOLD_UNITY_BATCH})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # A class that holds a type of its own file's anonymous namespace is fine in a .cpp
      # file; GCC only warns because in a batch the .cpp file reads as an included header.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  if(EIGHTFOLD_PCH)
    if(NOT ARG_PCH)
      set(ARG_PCH Common.h)
    endif()
    eightfold_precompiled_header(${target} ${ARG_PCH})
  endif()
  if(EIGHTFOLD_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(EIGHTFOLD_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# eightfold_module(<target> <folders> DEPS <targets...>); <folders> is one folder or a
# ;-list of folders compiled into the same library.
function(eightfold_module target folders)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(sources)
  foreach(folder ${folders})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  if(NOT sources)
    # A module that is only headers so far.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${EIGHTFOLD_ROOT})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  # Shared by default, so that the static registrars of component types always run. With
  # EIGHTFOLD_STATIC_LIBS the modules are archives instead, and every program links each
  # of them whole (eightfold_link_whole): a plain archive link would drop an object file
  # nobody references, and with it the component types it registers.
  if(EIGHTFOLD_STATIC_LIBS)
    add_library(${target} STATIC ${sources})
    set_property(GLOBAL APPEND PROPERTY EIGHTFOLD_STATIC_MODULES ${target})
  else()
    add_library(${target} SHARED ${sources})
  endif()
  target_include_directories(${target} PUBLIC ${EIGHTFOLD_ROOT})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  eightfold_common_options(${target})
endfunction()

# eightfold_link_whole(<target>): the project's archives that <target> links are linked
# whole (nothing when the modules are shared libraries).
function(eightfold_link_whole target)
  get_property(modules GLOBAL PROPERTY EIGHTFOLD_STATIC_MODULES)
  if(modules)
    list(JOIN modules "," listed)
    set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${listed}")
  endif()
endfunction()

# How CTest runs a test program. Each GoogleTest test as a CTest test of its own (the
# default) lets `ctest -R <test name>` pick single tests, but starts the program once per
# test: under the sanitizers every start maps the whole game, and the first level a
# program loads paints the shop's pictures, so most of a game suite's time went into
# start-up. With EIGHTFOLD_TEST_PER_PROGRAM (the CI's sanitizer build turns it on) every
# program that tests in-process runs its tests in one process, as one CTest test named
# after the program; GoogleTest's own summary in the output names each failing test. A
# program whose tests each start the game executable (EACH_TEST) pays that start per test
# anyway, so it stays one CTest test per test and its long runs spread over the cores.
option(EIGHTFOLD_TEST_PER_PROGRAM "Register each in-process test program as one CTest test" OFF)

# eightfold_test_suite(<name> <folder> [EACH_TEST] DEPS <targets...>): one test program per
# folder.
function(eightfold_test_suite name folder)
  cmake_parse_arguments(ARG "EACH_TEST" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_link_options(${name} PRIVATE -Wl,--no-as-needed)
  target_include_directories(${name} PRIVATE ${EIGHTFOLD_ROOT} ${EIGHTFOLD_ROOT}/tests)
  target_compile_definitions(${name} PRIVATE EIGHTFOLD_SOURCE_DIR="${EIGHTFOLD_ROOT}")
  eightfold_common_options(${name} PCH Tests.h)
  eightfold_link_whole(${name})
  if(EIGHTFOLD_TEST_PER_PROGRAM AND NOT ARG_EACH_TEST)
    # The full GoogleTest output, not --gtest_brief: when a test crashes or the sanitizer
    # aborts the program, its last "[ RUN ]" line is what names the test that did it. A
    # whole program may take as long as all its tests together, hence its own time limit.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen" TIMEOUT 1500)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen")
  endif()
endfunction()

# eightfold_bench(<name> <source> DEPS <targets...>)
function(eightfold_bench name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_link_options(${name} PRIVATE -Wl,--no-as-needed)
  target_include_directories(${name} PRIVATE ${EIGHTFOLD_ROOT})
  eightfold_common_options(${name})
  eightfold_link_whole(${name})
endfunction()
