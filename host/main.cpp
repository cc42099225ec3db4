// The tombvale program (see host/Program.h).
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "host/Program.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures are decoded into large buffers that live a moment. Given their own mappings,
    // they go back to the system when freed instead of staying in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    return host::runProgram(std::vector<std::string>(argv + 1, argv + argc));
}
