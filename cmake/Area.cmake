# vantage_area(NAME DEPENDS a b ...): one static library per game area, made of
# every .cpp below src/NAME. Game areas may call each other (the core calls
# analytics, analytics reads core data), so cycles between them are allowed;
# CMake links cyclic static libraries correctly.
function(vantage_area name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    # An area with headers only for now still gets a target others can link.
    add_library(vantage_${name} INTERFACE)
    target_include_directories(vantage_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(vantage_${name} INTERFACE vantage_platform)
    return()
  endif()
  add_library(vantage_${name} STATIC ${sources})
  # The areas call each other in cycles; repeat them on the link line until
  # every reference between them resolves.
  set_property(TARGET vantage_${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
  target_include_directories(vantage_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(vantage_${name} PUBLIC vantage_platform)
  foreach(dep ${ARG_DEPENDS})
    if(TARGET vantage_${dep} OR EXISTS "${CMAKE_SOURCE_DIR}/src/${dep}/CMakeLists.txt")
      target_link_libraries(vantage_${name} PUBLIC vantage_${dep})
    endif()
  endforeach()
endfunction()

# vantage_tests(DIR LIBS ...): the .cpp files directly in tests/DIR become one
# test executable registered with CTest.
function(vantage_tests dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" exe "${dir}_tests")
  add_executable(${exe} ${sources})
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${exe} PRIVATE VANTAGE_ASSETS_DIR="${VANTAGE_ASSETS_DIR}")
  gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
endfunction()

# vantage_game_libs(OUT): the platform and every game area library that exists.
function(vantage_game_libs out)
  set(libs vantage_platform)
  foreach(area core flow shooting chunks skins cover ui meta services)
    if(TARGET vantage_${area})
      list(APPEND libs vantage_${area})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()
