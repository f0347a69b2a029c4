// The convoy program: everything happens in Launcher, so tests can run it as a library too.
#include <iostream>
#include <string>
#include <vector>

#include "app/launcher.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return app::Launcher(std::cin, std::cout, std::cerr).run(args);
}
