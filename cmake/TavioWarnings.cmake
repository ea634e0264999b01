# Warnings every target of ours compiles with.
function(tavio_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
endfunction()

# A library of ours: sources, warnings and the src/ include root. CORE marks a
# window-free library: it joins tavio_core, which the player and tavio-tool share.
function(tavio_library name)
  cmake_parse_arguments(ARG "CORE" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tavio_warnings(${name})
  if(ARG_CORE)
    set_property(GLOBAL APPEND PROPERTY TAVIO_CORE_LIBRARIES ${name})
  endif()
endfunction()

# A module the player loads beside its program (see base/PlayerModule.h):
# built into the run directory, exporting only its entry point, every symbol
# resolved at link time. Its sources are listed by add_library(name MODULE ...).
function(tavio_player_module name)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES PREFIX "" AUTOMOC OFF LIBRARY_OUTPUT_DIRECTORY ${TAVIO_RUN_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  tavio_warnings(${name})
endfunction()

# The player's stand-in for a module: an object library built from SOURCE
# that loads MODULE when first needed, linked in place of LIBRARY's own build.
function(tavio_module_stand_in name)
  cmake_parse_arguments(ARG "" "SOURCE;MODULE;LIBRARY" "" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCE})
  target_link_libraries(${name} PUBLIC ${ARG_LIBRARY})
  tavio_warnings(${name})
  add_dependencies(${name} ${ARG_MODULE})
endfunction()

# One test executable per subsystem; each TEST becomes a CTest case.
function(tavio_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  tavio_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# A libFuzzer target over one parser.
function(tavio_fuzzer name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  tavio_warnings(${name})
endfunction()
