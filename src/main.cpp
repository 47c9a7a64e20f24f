// stack-demo: pushes and pops one fixed sequence through a stack of ten
// integers and prints each value that comes off it.

#include <cstdint>
#include <cstdio>
#include <type_traits>

// Values are printed with %d, which takes an int.
static_assert(std::is_same_v<std::int32_t, int>, "%d prints a stack value only if it is an int");

// The one stack. Slot 0 holds the oldest element; `top` counts the elements
// held, so it is also the slot the next push fills.
constexpr std::int32_t capacity = 10;
std::int32_t stack[capacity];
std::int32_t top;

void push(std::int32_t val)
{
    if (top == capacity) {
        std::puts("ERRor FULL stack!");
        return;
    }
    stack[top] = val;
    ++top;
}

// Popping an empty stack is reported and yields 0; the stack stays empty.
std::int32_t pop()
{
    if (top == 0) {
        std::puts("ERRor empty stack!");
        return 0;
    }
    std::int32_t p = stack[top - 1];
    --top;
    return p;
}

// pop without the message, for callers that know the stack is not empty.
// One that is wrong gets 0 and an empty stack, never a read below slot 0.
std::int32_t pop2()
{
    if (top == 0) {
        return 0;
    }
    --top;
    return stack[top];
}

// Standard output's buffer. It is static, so it needs no allocation and is there
// even when memory is short. It is BUFSIZ bytes, at least 256 on every C library,
// which holds the whole transcript with every value at its widest. All of it
// then leaves in one write, on a file, a pipe or a terminal alike, and a failed
// write loses all of it, never a line from the middle.
static char stdout_buffer[BUFSIZ];

// A transcript nobody received must not end in success. Some file systems (NFS,
// FUSE) report a failed write only when the file is closed, so close standard
// output while the exit status can still say so. errno then holds the cause.
static int close_stdout()
{
    const bool failed_earlier = std::ferror(stdout) != 0;
    if (std::fclose(stdout) != 0 || failed_earlier) {
        std::perror("stack-demo: write error");
        return 1;
    }
    return 0;
}

int main()
{
    std::setvbuf(stdout, stdout_buffer, _IOFBF, sizeof stdout_buffer);
    std::puts("Hello world!");

    push(11);
    push(2);
    push(444);
    push(5);
    push(6666);
    push(6525252);

    std::int32_t p = pop();
    std::printf(" %d\n", p);

    push(-33);
    for (int i = 0; i < 5; ++i) {
        p = pop();
        std::printf(" %d\n", p);
    }

    return close_stdout();
}
