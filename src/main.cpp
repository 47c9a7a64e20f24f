// stack-demo: pushes and pops one fixed sequence through a bounded stack of
// integers and prints each value that comes off it.

#include <cstdint>
#include <cstdio>
#include <type_traits>

// Values are printed with %d, which takes an int.
static_assert(std::is_same_v<std::int32_t, int>, "%d prints a stack value only if it is an int");

// Standard output's buffer. It is static, so it needs no allocation and is there
// even when memory is short. It is BUFSIZ bytes, at least 256 on every C library,
// which holds the whole transcript with every value at its widest. Where the C
// library sends a full buffer out whole, as glibc and musl do, all of it leaves
// in one write, on a file, a pipe or a terminal alike.
static char stdout_buffer[BUFSIZ];

// Every line goes out through these two. Once a write to standard output has
// failed, nothing more goes there: what arrived is then always the start of
// the transcript, whatever the C library sends out and when, never the
// transcript with a hole where the failed write was.
static void put_line(const char* text)
{
    if (std::ferror(stdout) == 0) {
        std::puts(text);
    }
}

static void put_value(std::int32_t value)
{
    if (std::ferror(stdout) == 0) {
        std::printf(" %d\n", value);
    }
}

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

// The one stack. Slot 0 holds the oldest element; `top` counts the elements
// held, so it is also the slot the next push fills.
constexpr std::int32_t capacity = 10;
std::int32_t stack[capacity];
std::int32_t top;

void push(std::int32_t val)
{
    if (top == capacity) {
        put_line("ERRor FULL stack!");
        return;
    }
    stack[top] = val;
    ++top;
}

// Popping an empty stack is reported and yields 0; the stack stays empty.
std::int32_t pop()
{
    if (top == 0) {
        put_line("ERRor empty stack!");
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

int main()
{
    std::setvbuf(stdout, stdout_buffer, _IOFBF, sizeof stdout_buffer);
    put_line("Hello world!");

    push(11);
    push(2);
    push(444);
    push(5);
    push(6666);
    push(6525252);

    std::int32_t p = pop();
    put_value(p);

    push(-33);
    for (int i = 0; i < 5; ++i) {
        p = pop();
        put_value(p);
    }

    return close_stdout();
}
