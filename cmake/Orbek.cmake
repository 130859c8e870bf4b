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
  orbek_use_pch(${name} TEST)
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

# orbek_folder_library(name [PLAIN] [SUBFOLDERS ...] [LINK ...]): the static library of a subsystem
# folder, made of every .cpp in the folder and in the subfolders named (helpers working on different
# units never edit the same list). Platform layers that exist are linked when named in LINK and
# present as targets. PLAIN: a folder without Qt (no moc, no shared precompiled header).
function(orbek_folder_library name)
  cmake_parse_arguments(A "PLAIN" "" "LINK;SUBFOLDERS" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS A_SUBFOLDERS)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  set(links)
  foreach(l IN LISTS A_LINK)
    if(TARGET ${l} OR NOT l MATCHES "^orbek_")
      list(APPEND links ${l})
    endif()
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${links})
    if(NOT A_PLAIN)
      set_target_properties(${name} PROPERTIES AUTOMOC ON)
      orbek_use_pch(${name})
    endif()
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

# Shared precompiled headers: two targets compile them once; every Qt target reuses one of them
# (orbek_use_pch), instead of each target parsing Qt and the screen kit again. Same flags as their
# users: static (PIC) libraries linking only what every user links (Qt Widgets, libpq, GoogleTest):
# GCC refuses a precompiled header made with a macro its user lacks or defines otherwise
# (QT_PRINTSUPPORT_LIB, QT_TESTCASE_BUILDDIR), so the headers of such modules stay out of it.
option(ORBEK_PCH "Shared precompiled headers" ON)
function(orbek_pch_targets)
  if(NOT ORBEK_PCH OR TARGET orbek_pch)
    return()
  endif()
  add_library(orbek_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/pch_anchor.cpp)
  target_include_directories(orbek_pch PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(orbek_pch PRIVATE Qt6::Widgets deps::pq)
  target_precompile_headers(orbek_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/orbek_pch.h)
  set_target_properties(orbek_pch PROPERTIES UNITY_BUILD OFF)
  orbek_warnings(orbek_pch)
  add_library(orbek_pch_test STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/pch_anchor.cpp)
  target_include_directories(orbek_pch_test PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(orbek_pch_test PRIVATE Qt6::Widgets deps::pq GTest::gtest GTest::gmock)
  target_precompile_headers(orbek_pch_test PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/orbek_pch_test.h)
  set_target_properties(orbek_pch_test PROPERTIES UNITY_BUILD OFF)
  orbek_warnings(orbek_pch_test)
  # Never taken from the compiler cache: a precompiled header records the absolute paths of the
  # headers it holds, so one made in another checkout of the same sources makes every header it
  # holds look new to this checkout ("redefinition of class ..."). Its users are still cached.
  set_target_properties(orbek_pch orbek_pch_test PROPERTIES C_COMPILER_LAUNCHER "" CXX_COMPILER_LAUNCHER "")
endfunction()

# orbek_use_pch(target [TEST]): the target reuses the shared precompiled header.
function(orbek_use_pch target)
  cmake_parse_arguments(A "TEST" "" "" ${ARGN})
  if(NOT ORBEK_PCH)
    return()
  endif()
  orbek_pch_targets()
  if(A_TEST)
    target_precompile_headers(${target} REUSE_FROM orbek_pch_test)
  else()
    target_precompile_headers(${target} REUSE_FROM orbek_pch)
  endif()
endfunction()
