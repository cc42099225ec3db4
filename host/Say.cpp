/*
 * Formats a printf-style message and prints it behind "[device]", flushing so a piped reader sees
 * it at once.
 */
#include "host/Say.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/Format.h"

namespace host {

void say(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = engine::formatv(format, args);
    va_end(args);
    std::printf("[device] %s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace host
