# `orvale records`: record sets printed as CSV (included from app/CMakeLists.txt).
add_library(OrvaleRecordsCli STATIC
  ${CMAKE_CURRENT_LIST_DIR}/records.h
  ${CMAKE_CURRENT_LIST_DIR}/records.cpp
)
target_include_directories(OrvaleRecordsCli PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(OrvaleRecordsCli PUBLIC Qt6::Core PRIVATE OrvaleForms OrvaleData)
