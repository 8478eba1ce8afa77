# SPDX-License-Identifier: MIT
# The LaTeX balance check, compiled once for the steps tests and the exact fuzz
# target. Included by tests/steps and fuzz/.
if(NOT TARGET kemvar_steps_test_balance)
  add_library(kemvar_steps_test_balance STATIC ${CMAKE_CURRENT_LIST_DIR}/balance.cpp)
  kemvar_stage_headers(kemvar_steps_test_balance ${CMAKE_CURRENT_LIST_DIR} tests/steps)
endif()
