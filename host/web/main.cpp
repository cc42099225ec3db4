// The tombvale program in a web page (see host/web/WebHost.h).
#include <string>
#include <vector>

#include "host/web/WebHost.h"

int main(int argc, char** argv) { return host::web::runInPage(std::vector<std::string>(argv + 1, argv + argc)); }
