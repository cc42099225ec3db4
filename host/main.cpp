// The tombvale program (see host/Program.h).
#include <string>
#include <vector>

#include "host/Program.h"

int main(int argc, char** argv) { return host::runProgram(std::vector<std::string>(argv + 1, argv + argc)); }
