// Undefined behaviour on purpose: an int that overflows. A sanitized build
// must stop on it with the sanitizer's report.
#include <climits>
int main(int argc, char**)
{
    volatile int overflowed = INT_MAX - 1 + argc;
    overflowed = overflowed + 1;
    return 0;
}
