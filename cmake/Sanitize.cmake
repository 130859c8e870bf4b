# AddressSanitizer and UndefinedBehaviorSanitizer over the whole tree (scripts/sanitize.sh builds
# it in its own folder). Undefined behaviour stops the run like a memory fault does: nothing is
# only reported and left to go on. A real number cast to an integer it does not fit is among it
# (the compilers leave that check out of "undefined").
option(ORBEK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ORBEK_SANITIZE)
  set(_orbek_sanitize -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow
                       -fno-omit-frame-pointer)
  add_compile_options(${_orbek_sanitize})
  add_link_options(${_orbek_sanitize})
endif()

# The fuzz targets (fuzz/, scripts/fuzz.sh): clang only, every library instrumented for libFuzzer
# and both sanitizers, the targets linked with libFuzzer's driver.
option(ORBEK_FUZZ "Build the libFuzzer targets (clang)" OFF)
if(ORBEK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORBEK_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow
                      -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
