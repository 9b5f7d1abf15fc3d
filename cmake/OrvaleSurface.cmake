# Checks of the public surface of libOrvaleControl, included from the top
# CMakeLists.txt once the library and its public headers are known:
#
# - the ABI baseline (OrvaleAbi.cmake, abi/OrvaleControl.abi): the test suite
#   compares the library with it; `cmake --build <build> --target
#   abi-baseline` writes it anew when a change of the public ABI is meant;
# - the API documentation (the `docs` target, Doxygen over the public
#   headers), which the test suite builds with every warning an error.
set(ORVALE_ABI_BASELINE ${CMAKE_SOURCE_DIR}/abi/OrvaleControl.abi)
list(JOIN ORVALE_PUBLIC_HEADERS "\n" _orvale_header_lines)
file(WRITE ${CMAKE_BINARY_DIR}/abi/public-headers.txt "${_orvale_header_lines}\n")
set(ORVALE_ABI_ARGS
  -DLIBRARY=$<TARGET_FILE:OrvaleControl> -DBASELINE=${ORVALE_ABI_BASELINE} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
  -DHEADERS_FILE=${CMAKE_BINARY_DIR}/abi/public-headers.txt -DWORK_DIR=${CMAKE_BINARY_DIR}/abi
  -P ${CMAKE_CURRENT_LIST_DIR}/OrvaleAbi.cmake)
add_custom_target(abi-baseline
  COMMAND ${CMAKE_COMMAND} -DMODE=write ${ORVALE_ABI_ARGS}
  DEPENDS OrvaleControl
  COMMENT "Writing the ABI baseline of the public surface"
  VERBATIM)

# The test: the baseline holds GCC's view of a build with debug information,
# which is what the default preset builds (other compilers describe the same
# types differently, and a build without -g has nothing to read).
if(ORVALE_BUILD_TESTS)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$")
    add_test(NAME PublicAbi.MatchesTheBaseline COMMAND ${CMAKE_COMMAND} -DMODE=check ${ORVALE_ABI_ARGS})
  else()
    message(STATUS "PublicAbi.MatchesTheBaseline left out: it needs GCC and a Debug or RelWithDebInfo build")
  endif()
endif()

# The API documentation, from the installed headers and the pages of its
# tasks (docs/pages/): HTML, and the Qt help file where qhelpgenerator (Qt's
# documentation tools) is there. Built with the rest and installed into the
# documentation folder (share/doc/Orvale/html, share/doc/Orvale/orvale.qch).
find_program(ORVALE_DOXYGEN doxygen)
find_program(ORVALE_QHELPGENERATOR qhelpgenerator HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS}
             /usr/lib/qt6/libexec)
set(ORVALE_DOCS_DIR ${CMAKE_BINARY_DIR}/docs)
file(GLOB ORVALE_DOCS_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/pages/*.md)
list(JOIN ORVALE_PUBLIC_HEADERS " " ORVALE_DOCS_INPUT)
list(JOIN ORVALE_DOCS_PAGES " " _orvale_pages_input)
string(APPEND ORVALE_DOCS_INPUT " ${_orvale_pages_input}")
if(ORVALE_QHELPGENERATOR)
  set(ORVALE_DOCS_QHP YES)
  set(_orvale_docs_outputs ${ORVALE_DOCS_DIR}/html/index.html ${ORVALE_DOCS_DIR}/orvale.qch)
else()
  set(ORVALE_DOCS_QHP NO)
  set(ORVALE_QHELPGENERATOR "")
  set(_orvale_docs_outputs ${ORVALE_DOCS_DIR}/html/index.html)
  message(WARNING "qhelpgenerator not found: the documentation is made without its Qt help file (scripts/deps.sh installs qt6-documentation-tools)")
endif()
configure_file(${CMAKE_SOURCE_DIR}/docs/Doxyfile.in ${ORVALE_DOCS_DIR}/Doxyfile @ONLY)
if(ORVALE_DOXYGEN)
  add_custom_command(OUTPUT ${_orvale_docs_outputs}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ORVALE_DOCS_DIR}/html
    COMMAND ${ORVALE_DOXYGEN} ${ORVALE_DOCS_DIR}/Doxyfile
    DEPENDS ${ORVALE_PUBLIC_HEADERS} ${ORVALE_DOCS_PAGES} ${ORVALE_DOCS_DIR}/Doxyfile
    WORKING_DIRECTORY ${ORVALE_DOCS_DIR}
    COMMENT "API documentation in ${ORVALE_DOCS_DIR}/html"
    VERBATIM)
  add_custom_target(docs ALL DEPENDS ${_orvale_docs_outputs})
  install(DIRECTORY ${ORVALE_DOCS_DIR}/html/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/html COMPONENT documentation
          PATTERN index.qhp EXCLUDE)
  if(ORVALE_DOCS_QHP)
    install(FILES ${ORVALE_DOCS_DIR}/orvale.qch DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT documentation)
  endif()
  if(ORVALE_BUILD_TESTS)
    add_test(NAME ApiDocs.EveryPublicMemberIsDocumented
             COMMAND ${ORVALE_DOXYGEN} ${ORVALE_DOCS_DIR}/Doxyfile
             WORKING_DIRECTORY ${ORVALE_DOCS_DIR})
  endif()
else()
  message(WARNING "doxygen not found: no docs target and no documentation test (scripts/deps.sh installs it)")
endif()
