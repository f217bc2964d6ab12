# Helpers shared by every folder's CMakeLists.txt.

# pz_engine(<subsystem> [SHARED] [OUTPUT_NAME <name>] LIBS <libs...>)
# A subsystem's engine: every source of its engine/ folder in the target pz_<subsystem>. Plain C++:
# an engine links the platform's non-Qt layers and the engines below it, never Qt.
function(pz_engine name)
  cmake_parse_arguments(E "SHARED" "OUTPUT_NAME" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/engine/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/engine/*.h)
  if(E_SHARED)
    add_library(pz_${name} SHARED ${sources})
  else()
    add_library(pz_${name} STATIC ${sources})
  endif()
  if(E_OUTPUT_NAME)
    set_target_properties(pz_${name} PROPERTIES OUTPUT_NAME ${E_OUTPUT_NAME})
  endif()
  target_include_directories(pz_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_features(pz_${name} PUBLIC cxx_std_20)
  target_link_libraries(pz_${name} PUBLIC ${E_LIBS})
endfunction()

# pz_windows(<subsystem> LIBS <libs...>)
# A subsystem's windows: every source of its windows/ folder in the target pz_<subsystem>_windows,
# Qt Widgets with moc. Windows link their subsystem's engine, the windows below them and Qt.
function(pz_windows name)
  cmake_parse_arguments(W "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.h)
  add_library(pz_${name}_windows STATIC ${sources})
  target_include_directories(pz_${name}_windows PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(pz_${name}_windows PUBLIC ${W_LIBS} Qt6::Widgets)
  set_target_properties(pz_${name}_windows PROPERTIES AUTOMOC ON)
endfunction()

# pz_test_environment(<out-var> [QT | XCB] [MACHINE_FONTS])
# The environment a test runs in. QT: the offscreen platform; XCB: the X platform. Every test gets
# the tests' own font configuration (tests/CMakeLists.txt) unless MACHINE_FONTS, which leaves the
# machine's fonts.
function(pz_test_environment out)
  cmake_parse_arguments(E "QT;XCB;MACHINE_FONTS" "" "" ${ARGN})
  set(env "PZ_DATA_DIR=${PZ_DATA_DIR};PZ_BUILD_DIR=${CMAKE_BINARY_DIR};PZ_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  # LeakSanitizer runs in every sanitized test: a leak fails the test. Leaks inside third-party
  # libraries (fontconfig's caches, which the window tests reach) are not the tests' own and are
  # suppressed.
  if(PZ_SANITIZE)
    list(APPEND env "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1")
  endif()
  list(APPEND env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan_suppressions.txt")
  if(DEFINED PZ_TEST_RUNTIME_DIR)
    list(APPEND env "XDG_RUNTIME_DIR=${PZ_TEST_RUNTIME_DIR}")
  endif()
  if(DEFINED PZ_TEST_FONTCONFIG AND NOT E_MACHINE_FONTS)
    list(APPEND env "FONTCONFIG_FILE=${PZ_TEST_FONTCONFIG}")
  endif()
  if(E_QT)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  elseif(E_XCB)
    list(APPEND env "QT_QPA_PLATFORM=xcb")
  endif()
  set(${out} "${env}" PARENT_SCOPE)
endfunction()

# pz_test(NAME <target> SOURCES <files...> LIBS <libs...> [QT | XCB])
# One GoogleTest executable; every test in it is registered with CTest.
# QT tests run on the offscreen platform. XCB tests (the journeys) run on the X platform and bring
# their own main (which starts their X server). Both under the tests' own fonts.
function(pz_test)
  cmake_parse_arguments(T "QT;XCB" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} pz_test_support GTest::gtest GTest::gmock)
  if(NOT T_XCB)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  endif()
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_QT)
    pz_test_environment(env QT)
  elseif(T_XCB)
    pz_test_environment(env XCB)
  else()
    pz_test_environment(env)
  endif()
  # The environment goes through "cmake -E env" as the tests' launcher: a list value given to
  # gtest_discover_tests(PROPERTIES ENVIRONMENT ...) keeps only its first entry.
  set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${env}")
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60)
endfunction()

# pz_bench(NAME <target> SOURCES <files...> LIBS <libs...>)
function(pz_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
