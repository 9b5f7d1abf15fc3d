# Included by the top-level CMakeLists.txt before any target when
# ORVALE_BUILD_FUZZ is on: every target of the build is instrumented for
# libFuzzer's coverage and runs under AddressSanitizer and
# UndefinedBehaviorSanitizer, so a finding anywhere below an entry is caught.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ORVALE_BUILD_FUZZ needs clang (libFuzzer): configure with "
                      "-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14, or use the \"fuzz\" preset")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer -gline-tables-only)
add_link_options(-fsanitize=address,undefined)
