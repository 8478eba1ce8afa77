# SPDX-License-Identifier: MIT
# What the exact fuzz target shares with these tests: a tree's value at high
# precision. Included by tests/exact and fuzz/.
if(NOT TARGET kemvar_exact_test_helpers)
  add_library(kemvar_exact_test_helpers INTERFACE)
  kemvar_stage_headers(kemvar_exact_test_helpers ${CMAKE_CURRENT_LIST_DIR} tests/exact)
  target_link_libraries(kemvar_exact_test_helpers INTERFACE kemvar_expr_headers)
endif()
