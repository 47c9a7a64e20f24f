// A bad memory access on purpose: a read past the end of a heap block. A
// sanitized build must stop on it with the sanitizer's report.
int main(int argc, char**)
{
    int* block = new int[2]{};
    volatile int past_the_end = block[argc + 1];
    delete[] block;
    return past_the_end * 0;
}
