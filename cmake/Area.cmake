# The game libraries, lowest first. An area includes from and links only
# itself, the areas before it and the platform; tools/check_includes.cmake
# fails the tests on any #include against this order. A lower area that must
# reach a higher one owns a small interface or registration that the higher
# one installs at start-up (docs/architecture.md lists them).
set(VANTAGE_AREA_ORDER core analytics skins shooting chunks cover meta ui flow services
    CACHE INTERNAL "game libraries, lowest first")

# Folders below src/ of the areas that are not one folder each: the analytics
# facade, ads and SDK bridge sit low; the rest of services (store grants,
# debug menu) at the top.
set(VANTAGE_AREA_DIRS_analytics services/analytics services/ads services/sdk CACHE INTERNAL "")
set(VANTAGE_AREA_DIRS_services services CACHE INTERNAL "")
set(VANTAGE_AREA_EXCLUDE_services services/analytics services/ads services/sdk CACHE INTERNAL "")
if(NOT VANTAGE_DEBUG_MENU)
  set(VANTAGE_AREA_EXCLUDE_services ${VANTAGE_AREA_EXCLUDE_services} services/debug CACHE INTERNAL "")
endif()

# vantage_area(NAME): one library vantage_NAME (static, or shared with VANTAGE_SHARED_LIBS) of every .cpp in the
# area's folders, linked to the platform and to every area before it.
function(vantage_area name)
  set(dirs ${name})
  if(DEFINED VANTAGE_AREA_DIRS_${name})
    set(dirs ${VANTAGE_AREA_DIRS_${name}})
  endif()
  set(sources "")
  foreach(d ${dirs})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${d}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(x ${VANTAGE_AREA_EXCLUDE_${name}})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/${x}/")
  endforeach()

  set(earlier "")
  foreach(a ${VANTAGE_AREA_ORDER})
    if(a STREQUAL name)
      break()
    endif()
    list(APPEND earlier vantage_${a})
  endforeach()

  if(NOT sources)
    # An area with headers only for now still gets a target others can link.
    add_library(vantage_${name} INTERFACE)
    target_include_directories(vantage_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(vantage_${name} INTERFACE vantage_platform ${earlier})
    return()
  endif()
  add_library(vantage_${name} ${VANTAGE_LIB_TYPE} ${sources})
  if(name STREQUAL "core" AND VANTAGE_DEBUG_MENU)
    # The one file that decides whether the stored debug keys are read.
    set_source_files_properties(${CMAKE_SOURCE_DIR}/src/core/settings/DebugGate.cpp PROPERTIES COMPILE_DEFINITIONS VANTAGE_DEBUG_MENU=1)
  endif()
  target_include_directories(vantage_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(vantage_${name} PUBLIC vantage_platform ${earlier})
endfunction()

# vantage_tests(DIR LIBS ...): the .cpp files directly in tests/DIR become one
# test executable registered with CTest.
function(vantage_tests dir)
  cmake_parse_arguments(ARG "" "" "LIBS;EXTRA" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" exe "${dir}_tests")
  add_executable(${exe} ${sources} ${ARG_EXTRA})
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # One value per property: a list here would be split into separate arguments,
  # and only the first variable would reach the tests. The GL drivers' own
  # allocations are not ours to report, hence no leak checks.
  gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT SDL_AUDIODRIVER=dummy
               ENVIRONMENT_MODIFICATION ASAN_OPTIONS=set:detect_leaks=0)
endfunction()

# vantage_game_libs(OUT): every game library, highest first, then the platform.
function(vantage_game_libs out)
  set(libs "")
  foreach(area ${VANTAGE_AREA_ORDER})
    list(PREPEND libs vantage_${area})
  endforeach()
  list(APPEND libs vantage_platform)
  set(${out} ${libs} PARENT_SCOPE)
endfunction()
