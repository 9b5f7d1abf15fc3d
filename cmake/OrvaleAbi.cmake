# The ABI of libOrvaleControl's public surface, as libabigail's abidw reads it
# from the library's debug information: the exported functions and variables
# and, in full, the types of the public headers. abi/OrvaleControl.abi in the
# source tree is the baseline; a change to the public ABI shows as a
# difference from it.
#
# Types from elsewhere (Qt's, the standard library's) are left out, so that
# an update of Qt's headers does not look like a change of ours; a function
# returning one of them reads as returning void here. Their use as
# parameters is still seen, through the exported symbols' names.
#
#   cmake -DMODE=check|write -DLIBRARY=<.so> -DBASELINE=<.abi> -DSOURCE_DIR=<dir>
#         -DHEADERS_FILE=<file naming the public headers, one a line> -DWORK_DIR=<dir>
#         [-DABIDW=<path>] [-DABIDIFF=<path>] -P OrvaleAbi.cmake
#
# check: fails, printing abidiff's report, when the library's ABI differs from
# the baseline, or when the libraries it needs do. write: replaces the baseline (the `abi-baseline` target).
cmake_minimum_required(VERSION 3.25)

foreach(v MODE LIBRARY BASELINE SOURCE_DIR HEADERS_FILE WORK_DIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "OrvaleAbi.cmake: ${v} is not set")
  endif()
endforeach()
if(NOT ABIDW)
  find_program(ABIDW abidw REQUIRED)
endif()
if(NOT ABIDIFF)
  find_program(ABIDIFF abidiff REQUIRED)
endif()

file(STRINGS ${HEADERS_FILE} HEADERS)
# Only the public headers' types are described in full.
list(TRANSFORM HEADERS REPLACE ".*/" "" OUTPUT_VARIABLE _names)
list(TRANSFORM _names REPLACE "\\.h$" "")
list(JOIN _names "|" _alternatives)
file(MAKE_DIRECTORY ${WORK_DIR})
set(_suppressions ${WORK_DIR}/private-types.suppr)
file(WRITE ${_suppressions}
  "[suppress_type]\n"
  "  source_location_not_regexp = .*/(${_alternatives})\\.h$\n"
  "  drop = yes\n")
set(_header_args)
foreach(h IN LISTS HEADERS)
  list(APPEND _header_args --header-file ${h})
endforeach()

set(_raw ${WORK_DIR}/current.raw.abi)
execute_process(
  COMMAND ${ABIDW} --no-corpus-path --no-comp-dir-path --no-show-locs --no-architecture
          --drop-private-types --exported-interfaces-only --suppressions ${_suppressions}
          ${_header_args} --out-file ${_raw} ${LIBRARY}
  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "abidw failed (${_rc}) on ${LIBRARY}:\n${_err}")
endif()
# The translation units are named by their paths: relative to the source
# tree, so the file is the same in every checkout.
file(READ ${_raw} _abi)
string(REPLACE "path='${SOURCE_DIR}/" "path='" _abi "${_abi}")
if(NOT _abi MATCHES "<class-decl name='Orvale'")
  message(FATAL_ERROR "abidw found no description of the public classes in ${LIBRARY}: "
                      "it needs the debug information of a build with -g (Debug or RelWithDebInfo)")
endif()
set(_current ${WORK_DIR}/current.abi)
file(WRITE ${_current} "${_abi}")

if(MODE STREQUAL "write")
  file(COPY_FILE ${_current} ${BASELINE})
  message(STATUS "ABI baseline written: ${BASELINE}")
  return()
endif()

if(NOT EXISTS ${BASELINE})
  message(FATAL_ERROR "No ABI baseline at ${BASELINE}; write one with the abi-baseline target")
endif()
# abidiff leaves the libraries the library needs out of its report, and a
# baseline naming one the library no longer loads (or missing a new one) says
# something untrue about the package: compare that list on its own.
file(READ ${BASELINE} _baseline)
string(REGEX MATCH "<elf-needed>.*</elf-needed>" _needed_baseline "${_baseline}")
string(REGEX MATCH "<elf-needed>.*</elf-needed>" _needed_current "${_abi}")
if(NOT _needed_baseline STREQUAL _needed_current)
  message(FATAL_ERROR
    "The libraries ${LIBRARY} needs differ from those of the baseline ${BASELINE}.\n"
    "baseline: ${_needed_baseline}\ncurrent: ${_needed_current}\n"
    "If the change is meant, write the baseline anew (cmake --build <build> --target abi-baseline), "
    "check the difference with git diff, and commit it.")
endif()
execute_process(COMMAND ${ABIDIFF} --no-show-locs --harmless ${BASELINE} ${_current}
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _report ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR
    "The public ABI of ${LIBRARY} differs from the baseline ${BASELINE} (abidiff status ${_rc}).\n"
    "${_report}${_err}\n"
    "If the change is meant, write the baseline anew (cmake --build <build> --target abi-baseline), "
    "check the difference with git diff, and commit it; an incompatible change also needs a new "
    "minor version while the version is 0.x.")
endif()
message(STATUS "The public ABI matches ${BASELINE}")
