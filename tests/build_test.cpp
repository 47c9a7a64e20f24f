// What this build promises (STACK_DEMO_PROMISES, which its preset sets, and
// STACK_DEMO_STATIC), held against what it is. A preset whose options fell
// off would otherwise still pass, only no longer as what its name says.

#include "child.h"

#include <gtest/gtest.h>

#include <string>

#if defined(STACK_DEMO_ASKED_STATIC) && !defined(_WIN32)
#include "skips.h"
#endif

namespace {

#ifdef STACK_DEMO_PROMISED_OPTIMISED
// GCC and Clang say so; MSVC's Release, which optimises, defines NDEBUG.
#if defined(__OPTIMIZE__) || (defined(_MSC_VER) && defined(NDEBUG))
constexpr bool optimised = true;
#else
constexpr bool optimised = false;
#endif

TEST(Build, IsOptimised)
{
    EXPECT_TRUE(optimised)
        << "this build promises to be optimised, and the compiler was not asked to";
}
#endif

#ifdef STACK_DEMO_PROMISED_RELEASE
TEST(Build, IsRelease)
{
    EXPECT_STREQ(STACK_DEMO_CONFIG, "Release")
        << "this build promises to be a Release build, and was built as another";
}
#endif

#ifdef STACK_DEMO_PROMISED_CLANG
#ifdef __clang__
constexpr bool clang = true;
#else
constexpr bool clang = false;
#endif

TEST(Build, IsClang)
{
    EXPECT_TRUE(clang) << "this build promises clang++, and another compiler built it";
}
#endif

#ifdef STACK_DEMO_PROMISED_SANITIZERS
// A probe built as this build builds, which must stop with the sanitizer's report.
void expect_stopped(const char* probe, const std::string& report)
{
    const child::Ran r = child::run({probe});
    EXPECT_NE(r.status, 0) << probe << " ran on past its fault:\n" << r.err;
    EXPECT_NE(r.err.find(report), std::string::npos) << r.err;
}

TEST(Build, StopsOnUndefinedBehaviour)
{
    expect_stopped(STACK_DEMO_UNDEFINED_PROBE, "runtime error:");
}

TEST(Build, StopsOnABadMemoryAccess)
{
    expect_stopped(STACK_DEMO_BAD_ACCESS_PROBE, "AddressSanitizer: heap-buffer-overflow");
}
#endif

#if defined(STACK_DEMO_ASKED_STATIC) && !defined(_WIN32)
TEST(Build, IsStatic)
{
    EXPECT_TRUE(skips::holds(skips::Fact::linked_static))
        << "asked to be static, the program still asks for a dynamic loader";
}
#endif

} // namespace
