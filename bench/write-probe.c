/* Known input for bench/run's write count: one write and one writev to
 * standard output, so that a count that missed either says 1, not 2. */
#include <sys/uio.h>
#include <unistd.h>

int main(void)
{
    char first[] = "one write\n";
    char second[] = "and one writev\n";
    struct iovec piece = {second, sizeof second - 1};
    if (write(1, first, sizeof first - 1) < 0 || writev(1, &piece, 1) < 0) {
        return 1;
    }
    return 0;
}
