# The ABI of libOrvaleControl's public surface, as libabigail's abidw reads it
# from the library's debug information, in two baselines beside each other in
# the source tree (abi/):
#
# - OrvaleControl.abi: the exported functions and variables and, in full, the
#   types of the public headers (layouts, offsets, virtual tables), compared
#   by abidiff. Types from elsewhere (Qt's, the standard library's) are left
#   out of it, so that an update of Qt's own insides does not look like a
#   change of ours; there a function returning one reads as returning void.
# - OrvaleControl.signatures: every exported function with its whole type and
#   every data member and type alias of the public types with its type (and
#   offset), as the compiler wrote them, Qt's and the standard library's
#   types by their names: a function that returned QString and now returns
#   QByteArray, or a member that changes from one Qt type to another, differs
#   here. A line a line, sorted.
#
# A change to the public ABI shows as a difference from either.
#
#   cmake -DMODE=check|write -DLIBRARY=<.so> -DBASELINE=<.abi> -DSOURCE_DIR=<dir>
#         -DHEADERS_FILE=<file naming the public headers, one a line> -DWORK_DIR=<dir>
#         [-DNAMESPACE=orv] [-DEXPECT_CLASS=Orvale] [-DABIDW=<path>] [-DABIDIFF=<path>]
#         -P OrvaleAbi.cmake
#
# The signatures' baseline is BASELINE with .signatures for .abi. NAMESPACE is
# the namespace of the public API; EXPECT_CLASS a class the description must
# hold (to tell a build without debug information).
#
# check: fails, printing abidiff's report and the signatures that differ, when
# the library's ABI differs from the baselines, or when the libraries it needs
# do. write: replaces the baselines (the `abi-baseline` target).
cmake_minimum_required(VERSION 3.25)

foreach(v MODE LIBRARY BASELINE SOURCE_DIR HEADERS_FILE WORK_DIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "OrvaleAbi.cmake: ${v} is not set")
  endif()
endforeach()
if(NOT NAMESPACE)
  set(NAMESPACE orv)
endif()
if(NOT EXPECT_CLASS)
  set(EXPECT_CLASS Orvale)
endif()
string(REGEX REPLACE "\\.abi$" ".signatures" SIGNATURES "${BASELINE}")
string(LENGTH "${NAMESPACE}" _ns_length)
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
if(NOT _abi MATCHES "<class-decl name='${EXPECT_CLASS}'")
  message(FATAL_ERROR "abidw found no description of the public classes in ${LIBRARY}: "
                      "it needs the debug information of a build with -g (Debug or RelWithDebInfo)")
endif()
set(_current ${WORK_DIR}/current.abi)
file(WRITE ${_current} "${_abi}")

# The signatures: abidw describing every type, Qt's too, with each artifact
# annotated by its C++ declaration and located in its header, from which the
# lines of the public API are kept: the namespace's exported functions, and
# the data members and type aliases the public headers declare.
set(_annotated ${WORK_DIR}/current.annotated.abi)
execute_process(
  COMMAND ${ABIDW} --annotate --no-corpus-path --no-comp-dir-path --no-architecture
          --drop-private-types --exported-interfaces-only ${_header_args} --out-file ${_annotated} ${LIBRARY}
  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "abidw failed (${_rc}) on ${LIBRARY}:\n${_err}")
endif()
file(STRINGS ${_annotated} _lines
     REGEX "<!-- |<function-decl |<data-member |<(typedef|enum)-decl |<(class|union)-decl |</(class|union)-decl>")
set(_public_header "/(${_alternatives})\\.h'")
# The names of the types the public headers declare (templates by their own
# name): a member or alias line naming another type of the namespace belongs
# to an instance of a public template over an inner type (the engines'
# Result<T>) and is none of the public surface.
set(_public_types)
foreach(_line IN LISTS _lines)
  if(_line MATCHES "${_public_header}" AND _line MATCHES "<(class|enum|typedef|union)-decl name='([A-Za-z_0-9]+)")
    list(APPEND _public_types "${CMAKE_MATCH_2}")
  endif()
endforeach()
list(REMOVE_DUPLICATES _public_types)
function(_orv_names_only_public line result)
  string(REGEX MATCHALL "${NAMESPACE}::[A-Za-z_0-9]+" _named "${line}")
  foreach(_n IN LISTS _named)
    string(REGEX REPLACE "^${NAMESPACE}::" "" _n "${_n}")
    if(NOT _n IN_LIST _public_types)
      set(${result} FALSE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${result} TRUE PARENT_SCOPE)
endfunction()
set(_signatures)
set(_comment "")
set(_offset "")
set(_scopes) # for each class or union entered: 1 when a public header declares it, else 0
# Mangled names of the namespace's functions (members too, const and
# ref-qualified ones) and of the C entry points.
set(_ours "^(_ZN[KVRO]*${_ns_length}${NAMESPACE}|Dll)")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "<!-- (.*) -->")
    set(_comment "${CMAKE_MATCH_1}")
  elseif(_line MATCHES "<function-decl [^>]*mangled-name='([^']*)'")
    if(CMAKE_MATCH_1 MATCHES "${_ours}")
      list(APPEND _signatures "${_comment}")
    endif()
  elseif(_line MATCHES "<(class|union)-decl ")
    if(NOT _line MATCHES "/>$")
      if(_line MATCHES "${_public_header}")
        list(APPEND _scopes 1)
      else()
        list(APPEND _scopes 0)
      endif()
    endif()
  elseif(_line MATCHES "</(class|union)-decl>")
    list(POP_BACK _scopes)
  elseif(_line MATCHES "<data-member ")
    # The member's own declaration is the comment that follows; its offset
    # (none for a static member) is here.
    set(_offset "static")
    if(_line MATCHES "layout-offset-in-bits='([0-9]+)'")
      set(_offset "${CMAKE_MATCH_1}")
    endif()
    list(LENGTH _scopes _depth)
    if(_depth GREATER 0)
      list(GET _scopes -1 _in_public)
    else()
      set(_in_public 0)
    endif()
    set(_member_pending ${_in_public})
    continue()
  elseif(_line MATCHES "<typedef-decl " AND _line MATCHES "${_public_header}")
    _orv_names_only_public("${_comment}" _keep)
    if(_keep)
      list(APPEND _signatures "${_comment}")
    endif()
  endif()
  if(_member_pending AND _line MATCHES "<!-- (.*) -->")
    _orv_names_only_public("${_comment}" _keep)
    if(_keep)
      list(APPEND _signatures "${_comment} @${_offset}")
    endif()
  endif()
  set(_member_pending 0)
endforeach()
list(REMOVE_DUPLICATES _signatures)
list(SORT _signatures)
list(JOIN _signatures "\n" _signature_text)
set(_current_signatures ${WORK_DIR}/current.signatures)
file(WRITE ${_current_signatures} "${_signature_text}\n")
if(NOT _signatures MATCHES "${EXPECT_CLASS}")
  message(FATAL_ERROR "abidw annotated no function of ${EXPECT_CLASS} in ${LIBRARY}")
endif()

if(MODE STREQUAL "write")
  file(COPY_FILE ${_current} ${BASELINE})
  file(COPY_FILE ${_current_signatures} ${SIGNATURES})
  message(STATUS "ABI baseline written: ${BASELINE}, ${SIGNATURES}")
  return()
endif()

if(NOT EXISTS ${BASELINE} OR NOT EXISTS ${SIGNATURES})
  message(FATAL_ERROR "No ABI baseline at ${BASELINE} and ${SIGNATURES}; write them with the abi-baseline target")
endif()
# The signatures first: their report names what changed in the terms of the
# headers.
file(STRINGS ${SIGNATURES} _baseline_signatures)
set(_gone ${_baseline_signatures})
set(_new ${_signatures})
if(_signatures)
  list(REMOVE_ITEM _gone ${_signatures})
endif()
if(_baseline_signatures)
  list(REMOVE_ITEM _new ${_baseline_signatures})
endif()
if(_gone OR _new)
  list(JOIN _gone "\n  - " _gone_text)
  list(JOIN _new "\n  + " _new_text)
  message(FATAL_ERROR
    "The public signatures of ${LIBRARY} differ from the baseline ${SIGNATURES}.\n"
    "In the baseline only:\n  - ${_gone_text}\nIn the library only:\n  + ${_new_text}\n"
    "If the change is meant, write the baseline anew (cmake --build <build> --target abi-baseline), "
    "check the difference with git diff, and commit it; an incompatible change also needs a new "
    "minor version while the version is 0.x.")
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
