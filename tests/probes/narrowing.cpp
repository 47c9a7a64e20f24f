// One plain warning, on purpose: a value converted to a narrower type. A
// strict build must stop on it.
int narrowed(long long value) { return value; }
