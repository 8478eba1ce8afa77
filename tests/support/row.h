#pragma once

// Where a table row is written, so that its failure names the file and line:
// every row starts with KEMVAR_ROW, and the test reports row.where, e.g. with
// gtest's ScopedTrace.

namespace kemvar::test {

struct Where {
    const char* file = "";
    int line = 0;
};

} // namespace kemvar::test

#define KEMVAR_ROW (::kemvar::test::Where{__FILE__, __LINE__})
