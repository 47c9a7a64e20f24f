// One plain warning, on purpose: a strict build must stop on it. It is built
// only by the test that expects it to fail, never by the build.
int narrowed(long long value) { return value; }
