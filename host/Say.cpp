#include "host/Say.h"

#include <cstdarg>
#include <cstdio>

namespace host {

void say(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::printf("[device] %s\n", buffer);
    std::fflush(stdout);
}

}  // namespace host
