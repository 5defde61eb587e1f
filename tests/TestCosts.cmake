# Included by CTest after the discovered test lists: the tests that play the
# game in real time or run whole roads start first, so that a parallel run
# does not end on one of them alone. A later run orders by the times CTest
# measured itself.
set(vantage_costly_tests
  "^WindowRun\\."    100
  "^WindowMouse\\."   60
  "^WindowPictures\\." 30
  "^GoldenReplay\\." 100
  "^RestartKeepsProgress\\." 40
  "^Road\\."          30
  "^BadInput\\."      20
  "^RunGameScript\\." 20
  "^BusyClassicFrame\\." 20
  "^Reachability\\."  20
  "^EventCity\\."     20
  "^WholeRoad\\."     100
  "^WholeRoadKillLoop\\." 300)

# gtest_discover_tests leaves each program's tests in <target>_TESTS.
set(vantage_all_tests ${app_tests_TESTS} ${integration_tests_TESTS} ${frame_tests_TESTS} ${content_tests_TESTS})
list(LENGTH vantage_costly_tests n)
math(EXPR last "${n} - 1")
foreach(t IN LISTS vantage_all_tests)
  foreach(i RANGE 0 ${last} 2)
    list(GET vantage_costly_tests ${i} pattern)
    if(t MATCHES "${pattern}")
      math(EXPR j "${i} + 1")
      list(GET vantage_costly_tests ${j} cost)
      set_tests_properties("${t}" PROPERTIES COST ${cost})
      break()
    endif()
  endforeach()
endforeach()
