// The test program. Each test skips where the table of tests/skips.cmake
// says, and nowhere else (POSIX; on Windows none skips). Run by ctest with
// --skip-notes before the tests, it says which of them will skip here, and
// why, in ctest's own output: a skipped test's own words are shown only with -V.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#ifndef _WIN32
#include "skips.h"
#endif

int main(int argc, char** argv)
{
#ifndef _WIN32
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): main's own arguments
    if (argc == 2 && std::string(argv[1]) == "--skip-notes") {
        std::fputs(skips::notes().c_str(), stdout);
        return 0;
    }
#endif
    testing::InitGoogleTest(&argc, argv);
#ifndef _WIN32
    skips::skip_by_the_table();
#endif
    return RUN_ALL_TESTS();
}
