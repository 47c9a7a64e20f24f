/* The floor for a whole run: the same seven lines through the same two calls. */
#include <stdio.h>

int main(void)
{
    puts("Hello world!");
    printf(" %d\n", 6525252);
    printf(" %d\n", -33);
    printf(" %d\n", 6666);
    printf(" %d\n", 5);
    printf(" %d\n", 444);
    printf(" %d\n", 2);
    return 0;
}
