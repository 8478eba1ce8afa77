# SPDX-License-Identifier: MIT
# What the number fuzz target shares with these tests: the pasted forms a text is
# retyped in, and the check that a formatted number reads back. Included by
# tests/numbers and fuzz/.
if(NOT TARGET kemvar_numbers_test_helpers)
  add_library(kemvar_numbers_test_helpers INTERFACE)
  kemvar_stage_headers(kemvar_numbers_test_helpers ${CMAKE_CURRENT_LIST_DIR} tests/numbers)
  target_link_libraries(kemvar_numbers_test_helpers INTERFACE kemvar_numbers)
endif()
