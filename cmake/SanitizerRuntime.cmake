# Builds whose flags ask for AddressSanitizer (the "asan" preset). clang links
# the sanitizer runtime into executables only, which leaves a shared library
# linked with --no-undefined (libOrvaleControl) unable to resolve it: with
# clang every target links the shared runtime instead, found at run time
# through the rpath. GCC links its shared runtime already. (The fuzz build
# keeps the static runtime libFuzzer wants and builds only its own targets.)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-runtime-dir
                  OUTPUT_VARIABLE _orvale_sanitizer_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  add_link_options(-shared-libsan "LINKER:-rpath,${_orvale_sanitizer_runtime}")
  # An uninstrumented program loading an instrumented library (the Python
  # interpreter loading the bindings) needs the runtime loaded first.
  set(ORVALE_SANITIZER_PRELOAD ${_orvale_sanitizer_runtime}/libclang_rt.asan-x86_64.so)
endif()
