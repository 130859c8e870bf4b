# What a build costs: unity batches, compiler cache, linker, debug information.
# Every warning and every test stays; these only change how the same code is compiled.

# Unity builds: each target compiles its sources in batches, so the heavy Qt, libpq and
# GoogleTest headers are parsed once per batch instead of once per file. File-local names
# (static functions, anonymous namespaces) must therefore be unique within a folder.
option(ORBEK_UNITY_BUILD "Compile each target's sources in batches" ON)
set(ORBEK_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")
if(ORBEK_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${ORBEK_UNITY_BATCH_SIZE})
endif()

# Compiler cache when installed. Its folder is ccache's own (outside the tree), so a later build
# on the same machine, of this or another checkout, reuses it. Paths under the checkout are hashed
# relative to it, so two checkouts share entries.
option(ORBEK_CCACHE "Use ccache when installed" ON)
find_program(ORBEK_CCACHE_PROGRAM ccache)
if(ORBEK_CCACHE AND ORBEK_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(_ccache ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${ORBEK_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${_ccache})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_ccache})
endif()

# A faster linker for the many test executables: mold, else lld, else the default.
set(ORBEK_LINKER "auto" CACHE STRING "Linker: auto, mold, lld or default")
if(ORBEK_LINKER STREQUAL "auto")
  find_program(ORBEK_MOLD_PROGRAM mold)
  find_program(ORBEK_LLD_PROGRAM ld.lld)
  if(ORBEK_MOLD_PROGRAM)
    set(ORBEK_LINKER mold)
  elseif(ORBEK_LLD_PROGRAM)
    set(ORBEK_LINKER lld)
  else()
    set(ORBEK_LINKER default)
  endif()
endif()
if(NOT ORBEK_LINKER STREQUAL "default")
  add_link_options(-fuse-ld=${ORBEK_LINKER})
endif()

# Debug information: full for developers; line tables only where nobody debugs (CI), which keeps
# file and line in a crash's backtrace.
set(ORBEK_DEBUG_INFO "full" CACHE STRING "Debug information: full, lines or none")
if(ORBEK_DEBUG_INFO STREQUAL "lines")
  set(_g -g1)
elseif(ORBEK_DEBUG_INFO STREQUAL "none")
  set(_g -g0)
endif()
if(DEFINED _g)
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-g[0-9]?( |$)" " " CMAKE_${lang}_FLAGS_RELWITHDEBINFO "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
    string(REGEX REPLACE "(^| )-g[0-9]?( |$)" " " CMAKE_${lang}_FLAGS_DEBUG "${CMAKE_${lang}_FLAGS_DEBUG}")
    string(APPEND CMAKE_${lang}_FLAGS_RELWITHDEBINFO " ${_g}")
    string(APPEND CMAKE_${lang}_FLAGS_DEBUG " ${_g}")
  endforeach()
endif()
