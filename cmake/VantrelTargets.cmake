# Helpers shared by every folder's CMakeLists.

# One precompiled header of the standard headers most library files include, made by the core
# library (every tree builds it first) and reused by every other library: parsing these headers
# was more than half of a typical file's compile time. The libraries' compile flags are the same,
# as reusing a precompiled header requires.
option(VANTREL_LIBRARY_PCH "Precompile the common standard headers once for every library" ON)
set(VANTREL_LIBRARY_PCH_HEADERS <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint>
    <cstring> <filesystem> <fstream> <functional> <limits> <map> <memory> <mutex> <numbers> <optional>
    <random> <span> <sstream> <string> <string_view> <thread> <unordered_map> <utility> <vector>)

# GCC 12 forgets that precompiled standard headers are system headers and reports its false
# positive bounds and overflows inside std::string copies there (none without the header).
# Every target compiled against a precompiled header takes these.
set(VANTREL_PCH_WARNING_OPTIONS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(VANTREL_PCH_WARNING_OPTIONS -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)
endif()

# vn_use_library_pch(target [WITH header...]): WITH gives the target a precompiled header of its
# own, the common one plus the headers nearly all of its files include.
function(vn_use_library_pch target)
  cmake_parse_arguments(ARG "" "" "WITH" ${ARGN})
  if(NOT VANTREL_LIBRARY_PCH)
    return()
  endif()
  if(target STREQUAL "vantrel_core" OR ARG_WITH)
    target_precompile_headers(${target} PRIVATE ${VANTREL_LIBRARY_PCH_HEADERS} ${ARG_WITH})
  else()
    target_precompile_headers(${target} REUSE_FROM vantrel_core)
  endif()
  target_compile_options(${target} PRIVATE ${VANTREL_PCH_WARNING_OPTIONS})
endfunction()

# vn_library(NAME folder-name LIBS ... [PCH header...] [ALONE file...]): one static library per
# source folder, from every .cpp in it except the program entry files listed in EXCLUDE; PCH names
# headers of the folder to precompile with the common ones; ALONE names files compiled outside the
# batches (their local helpers share names with another file's), by their path in the folder;
# SUBFOLDERS names folders under it whose .cpp files join the library as its own.
function(vn_library)
  cmake_parse_arguments(ARG "" "NAME" "LIBS;EXCLUDE;PCH;ALONE;SUBFOLDERS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARG_SUBFOLDERS)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  foreach(skip IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${skip})
  endforeach()
  if(NOT sources)
    # A folder whose code has not been written yet still gives a target to link.
    add_library(vantrel_${ARG_NAME} INTERFACE)
    target_include_directories(vantrel_${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(vantrel_${ARG_NAME} INTERFACE ${ARG_LIBS})
    return()
  endif()
  add_library(vantrel_${ARG_NAME} STATIC ${sources})
  target_include_directories(vantrel_${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vantrel_${ARG_NAME} PUBLIC ${ARG_LIBS})
  list(TRANSFORM ARG_PCH PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  vn_use_library_pch(vantrel_${ARG_NAME} WITH ${ARG_PCH})
  # Batches of eight files, one unit each, as the test programs are built: most of a library
  # file's compile time went on the headers every file of the folder repeats. Helpers local to a
  # file therefore need names of their own within the folder. VANTREL_LIBRARY_BATCH=OFF compiles
  # each file alone.
  if(VANTREL_LIBRARY_BATCH)
    set_target_properties(vantrel_${ARG_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    list(TRANSFORM ARG_ALONE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set_source_files_properties(${ARG_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# vn_family(): a family's folder under src/game holds the files of one family of screens in all
# three game libraries, told apart by name: X_game.cpp is game-object glue (vantrel_game), X_read.cpp
# is a service request (vantrel_game_service), any other file is a headless rule (vantrel_rules).
# tools/check_layers.py reads the folder's files by the same names.
function(vn_family)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(stem ${source} NAME_WE)
    if(stem MATCHES "_game$")
      target_sources(vantrel_game PRIVATE ${source})
    elseif(stem MATCHES "_read$")
      target_sources(vantrel_game_service PRIVATE ${source})
    else()
      target_sources(vantrel_rules PRIVATE ${source})
    endif()
  endforeach()
endfunction()

# vn_family_tests(): a family's tests under tests/game join the program of the library each tests,
# by the same names: X_game_test.cpp the game's (game_tests), X_read_test.cpp the service's
# (game_service_tests), any other the headless rules' (rules_tests), which link no window or GL;
# those in its e2e/ folder drive the real game under a display (game_e2e_tests).
function(vn_family_tests)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB e2e_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/e2e/*_test.cpp)
  foreach(source IN LISTS sources e2e_sources)
    get_filename_component(stem ${source} NAME_WE)
    if(source IN_LIST e2e_sources)
      set(program game_e2e_tests)
    elseif(stem MATCHES "_game_test$")
      set(program game_tests)
    elseif(stem MATCHES "_read_test$")
      set(program game_service_tests)
    else()
      set(program rules_tests)
    endif()
    # A tree that builds only some programs (the ThreadSanitizer tree) leaves the others out.
    if(TARGET ${program})
      target_sources(${program} PRIVATE ${source})
    endif()
  endforeach()
endfunction()

# vn_test(NAME name LIBS ... [GUI] [THREADS] [SHARDS n] [COST c]): one test program from every *_test.cpp
# in the folder. GUI tests need a display (Xvfb in CI) and carry the "gui" label; THREADS tests
# exercise code that runs on more than one thread and are the ones the ThreadSanitizer tree builds
# and runs. A GUI program runs as SHARDS processes (4 unless given), each a GoogleTest shard: a
# process start with its GL driver costs about as much as a GUI test, so one per test would
# double their time, while shards still spread over the cores. SUBFOLDERS names folders under
# it whose *_test.cpp files join the program too.
if(NOT TARGET vantrel_thread_tests)
  add_custom_target(vantrel_thread_tests)
endif()
function(vn_test)
  cmake_parse_arguments(ARG "GUI;THREADS" "NAME;SHARDS;COST" "LIBS;SUBFOLDERS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(folder IN LISTS ARG_SUBFOLDERS)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  if(NOT sources)
    return()
  endif()
  if(VANTREL_SANITIZE STREQUAL "thread" AND NOT ARG_THREADS)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} vantrel_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${ARG_NAME} PRIVATE ${VANTREL_TEST_OPTIONS})
  # A test program compiles its files in batches of eight, one unit each: alone, a test file spent
  # about half its compile time on what every test file repeats (the GoogleTest templates it
  # instantiates and compiles again), and a batch builds in about half the time of its files.
  # Helpers local to a file therefore need names of their own within the folder; shared ones
  # live in the folder's headers. VANTREL_TEST_BATCH=OFF compiles each file alone.
  if(VANTREL_TEST_BATCH)
    set_target_properties(${ARG_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  if(TARGET vantrel_test_pch)
    target_precompile_headers(${ARG_NAME} REUSE_FROM vantrel_test_pch)
    target_compile_options(${ARG_NAME} PRIVATE ${VANTREL_TEST_PCH_OPTIONS})
  endif()
  # One label per program: gtest_discover_tests flattens list-valued properties.
  set(label unit)
  if(ARG_GUI)
    set(label gui)
  endif()
  if(ARG_THREADS)
    set(label threads)
    add_dependencies(vantrel_thread_tests ${ARG_NAME})
  endif()
  if(ARG_GUI)
    if(NOT ARG_SHARDS)
      set(ARG_SHARDS 4)
    endif()
    if(NOT ARG_COST)
      set(ARG_COST 100)
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${ARG_NAME}_shard${shard} COMMAND ${ARG_NAME} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
      # COST: the GUI shards are the longest tests, so they start first rather than leave one
      # core running the last of them alone; a program whose shards run longest (COST given)
      # starts before the shorter ones, which then fill the cores at the end.
      # SDL_AUDIO_DEVICE_SAMPLE_FRAMES: each game a GUI test starts opens the audio device, and
      # SDL's dummy device sleeps out its queued blocks as it closes: 60 ms a test with the default
      # 1024 frames, about 15 ms with 256. The game itself sets no block size.
      set_tests_properties(${ARG_NAME}_shard${shard} PROPERTIES LABELS ${label} TIMEOUT 1200 COST ${ARG_COST}
        ENVIRONMENT "VANTREL_SOURCE_DIR=${PROJECT_SOURCE_DIR};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard};SDL_AUDIO_DEVICE_SAMPLE_FRAMES=256")
    endforeach()
  elseif(VANTREL_SANITIZE OR NOT VANTREL_TEST_EACH)
    # Sanitizer trees run each program whole: one process start per program instead of one per
    # test keeps them affordable on a small machine.
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS ${label} TIMEOUT 1200
                         ENVIRONMENT VANTREL_SOURCE_DIR=${PROJECT_SOURCE_DIR})
  else()
    gtest_discover_tests(${ARG_NAME}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS ${label} TIMEOUT 120
                 ENVIRONMENT VANTREL_SOURCE_DIR=${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# vn_fuzzer(NAME name SOURCE file LIBS ...): a libFuzzer target, run by tools/test.sh over
# tests/fuzz/corpus/<name> for a bounded time.
function(vn_fuzzer)
  cmake_parse_arguments(ARG "" "NAME;SOURCE" "LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCE})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS})
  target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
endfunction()
