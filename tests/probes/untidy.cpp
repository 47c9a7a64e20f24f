// Returns 1 given an argument, else 0 by reaching main's end.
int main(int argc, char**)
{
    if (argc > 1) return 1;
}
