# Module helpers. Layering is enforced by include roots: engine targets see only
# `engine/...` headers (build/include/engine holds a link named `engine`), game targets
# also see `game/...`. An engine file that includes a game header does not compile.

set(OREVEIN_ENGINE_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include/engine)
set(OREVEIN_GAME_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include/game)
file(MAKE_DIRECTORY ${OREVEIN_ENGINE_INCLUDE_ROOT} ${OREVEIN_GAME_INCLUDE_ROOT})
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/engine ${OREVEIN_ENGINE_INCLUDE_ROOT}/engine SYMBOLIC)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/game ${OREVEIN_GAME_INCLUDE_ROOT}/game SYMBOLIC)

add_library(orevein_warnings INTERFACE)
target_compile_options(orevein_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  -Wimplicit-fallthrough)
if(OREVEIN_WERROR)
  target_compile_options(orevein_warnings INTERFACE -Werror)
endif()
if(OREVEIN_SANITIZE)
  # Every check is on and fatal. g++ 12's dynamic-type (vptr) instrumentation miscompiles
  # two shapes of code, checking `this` from a register that was set on another path (a
  # wrong-type or misaligned report, or a crash in the check itself): a co_await on an
  # awaiter reached through a member (`co_await *m_wait;`, checked again after the resume)
  # and a member-function-pointer call on a member inherited from a base class
  # (`(m_obj->*fn)(1)`, non-virtual targets). Bind the operand to a local reference first, as
  # PhysicsCollectable::GroundCheck and PanelGPTest do; clang 14 compiles both correctly.
  target_compile_options(orevein_warnings INTERFACE -fsanitize=address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(orevein_warnings INTERFACE -fsanitize=address,undefined)
endif()

add_library(orevein_engine_includes INTERFACE)
target_include_directories(orevein_engine_includes INTERFACE ${OREVEIN_ENGINE_INCLUDE_ROOT})
target_link_libraries(orevein_engine_includes INTERFACE orevein_warnings)

add_library(orevein_game_includes INTERFACE)
target_include_directories(orevein_game_includes INTERFACE ${OREVEIN_GAME_INCLUDE_ROOT})
target_link_libraries(orevein_game_includes INTERFACE orevein_engine_includes)

function(orevein_add_subdirectories parent)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/${parent} ${CMAKE_SOURCE_DIR}/${parent}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${parent}/${child}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${parent}/${child})
    endif()
  endforeach()
endfunction()

# orevein_engine_module(core SOURCES a.cpp ... ENGINE core jobs PUBLIC_LIBS glm::glm PRIVATE_LIBS SDL2::SDL2)
# Makes target engine_<name>. PUBLIC_LIBS are libraries whose types may appear in the
# module's public headers (only header-only maths and logging); everything else is PRIVATE.
function(orevein_engine_module name)
  cmake_parse_arguments(M "" "" "SOURCES;ENGINE;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(engine_${name} STATIC ${M_SOURCES})
  set(deps)
  foreach(dep ${M_ENGINE})
    list(APPEND deps engine_${dep})
  endforeach()
  target_link_libraries(engine_${name} PUBLIC orevein_engine_includes ${deps} ${M_PUBLIC_LIBS} PRIVATE ${M_PRIVATE_LIBS})
endfunction()

# orevein_game_module(state SOURCES ... ENGINE core store GAME util PRIVATE_LIBS nlohmann_json::nlohmann_json)
# Makes target game_<name>. Game modules never link platform libraries directly.
function(orevein_game_module name)
  cmake_parse_arguments(M "" "" "SOURCES;ENGINE;GAME;PRIVATE_LIBS" ${ARGN})
  add_library(game_${name} STATIC ${M_SOURCES})
  set(deps)
  foreach(dep ${M_ENGINE})
    list(APPEND deps engine_${dep})
  endforeach()
  foreach(dep ${M_GAME})
    list(APPEND deps game_${dep})
  endforeach()
  target_link_libraries(game_${name} PUBLIC orevein_game_includes ${deps} PRIVATE ${M_PRIVATE_LIBS})
endfunction()

# orevein_test(name [USES_GL] SOURCES ... LIBS ...): one GoogleTest executable, its cases
# registered with CTest. Tests run from the source root so they can read data/. USES_GL marks
# tests that open a GL context: the leak checker cannot read the stacks of the GL driver,
# which is unloaded before it reports, so the sanitizer run checks those for memory errors only.
include(GoogleTest)
function(orevein_test name)
  cmake_parse_arguments(T "USES_GL" "" "SOURCES;LIBS" ${ARGN})
  set(labels "unit")
  if(T_USES_GL)
    set(labels "gl")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE orevein_game_includes ${T_LIBS} GTest::gmock GTest::gtest_main)
  # Header-only helpers shared by tests of several folders are included as "support/...".
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Paths are compiled in: a discovered test's ENVIRONMENT keeps only one variable.
  target_compile_definitions(${name} PRIVATE
    OREVEIN_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" OREVEIN_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "OREVEIN_SOURCE_DIR=${CMAKE_SOURCE_DIR}" LABELS "${labels}")
endfunction()

# orevein_test_support(name SOURCES ... LIBS ... [PRIVATE_LIBS ...]): a fixture library shared by
# tests of several folders (tests/support). Its headers are included as "support/...";
# LIBS are public, for libraries whose types the fixture's headers show.
function(orevein_test_support name)
  cmake_parse_arguments(S "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${S_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PUBLIC ${S_LIBS} GTest::gtest PRIVATE orevein_warnings ${S_PRIVATE_LIBS})
  target_compile_definitions(${name} PRIVATE
    OREVEIN_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" OREVEIN_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
endfunction()

# orevein_bench(name SOURCES ... LIBS ...): a Google Benchmark program in build/bin.
function(orevein_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE orevein_game_includes ${B_LIBS} benchmark::benchmark)
endfunction()
