# vornwin_tests(<target> [ALONE] SOURCES <files...> LIBS <libraries...>)
# One GoogleTest executable; every test in it becomes a CTest test. ALONE:
# each runs with no other test beside it (tests that keep the PC busy on
# purpose, so that they slow no other test and none slows them more).
function(vornwin_tests target)
  cmake_parse_arguments(T "ALONE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  set(solo "")
  if(T_ALONE)
    set(solo RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 ${solo})
endfunction()

# vornwin_library(<name> <sources...>): the plain-C++ library of one folder.
function(vornwin_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# vornwin_folder(<library> [LIBS <libraries...>] [TEST_LIBS <libraries...>])
# The library of one folder from every .cpp in it, and one test program
# from every .cpp in its tests/ folder. Adding a file needs no CMake edit.
function(vornwin_folder name)
  cmake_parse_arguments(F "" "" "LIBS;TEST_LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  vornwin_library(${name} ${sources})
  target_link_libraries(${name} PUBLIC ${F_LIBS})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tests)
    vornwin_tests(${name}_tests SOURCES ${tests} LIBS ${name} ${F_TEST_LIBS} vornwin_platform_testing)
  endif()
endfunction()
