# Project helpers: warnings, test and benchmark registration with the conventions tools rely on.

# orbek_warnings(target): warnings on for our own code.
function(orbek_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# orbek_library(name SOURCES ... [LINK ...]): a static library of one folder, PIC so the shared
# deliverables can link it.
function(orbek_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LINK})
  orbek_warnings(${name})
endfunction()

# orbek_test(name LABEL folder SOURCES ... [LINK ...]): one GoogleTest executable, registered with
# ctest under the label of its top folder. Its tests get a fresh database cloned from the template
# on first use (see tests/support), so every executable runs against its own data.
function(orbek_test name)
  cmake_parse_arguments(A "" "LABEL" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE orbek_testsupport ${A_LINK})
  orbek_warnings(${name})
  # One ctest test per executable: the executable's cases share the one database it clones.
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    LABELS ${A_LABEL}
    TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# orbek_bench(area SOURCES ... [LINK ...]): the benchmark executable bench_<area>.
function(orbek_bench area)
  cmake_parse_arguments(A "" "" "SOURCES;LINK" ${ARGN})
  add_executable(bench_${area} ${A_SOURCES})
  target_link_libraries(bench_${area} PRIVATE orbek_benchsupport ${A_LINK})
  orbek_warnings(bench_${area})
endfunction()

# orbek_folder_library(name [LINK ...]): the static library of a subsystem folder, made of every
# .cpp in the folder (helpers working on different units never edit the same list). Platform
# layers that exist are linked when named in LINK and present as targets.
function(orbek_folder_library name)
  cmake_parse_arguments(A "" "" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(links)
  foreach(l IN LISTS A_LINK)
    if(TARGET ${l} OR NOT l MATCHES "^orbek_")
      list(APPEND links ${l})
    endif()
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${links})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${links})
  endif()
  if(sources)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    orbek_warnings(${name})
  else()
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()
