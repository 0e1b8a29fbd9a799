// Eightfold: with no arguments opens the game window and plays; flags run it headless
// for tests, tools and bug reports (see --help).
#include <cstdio>

#include "app/Runner.h"
#include "app/RunnerOptions.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = eightfold::RunnerOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "eightfold: %s\n%s", error.c_str(), eightfold::RunnerOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(eightfold::RunnerOptions::Usage(), stdout);
        return 0;
    }
    return eightfold::Runner(std::move(*options)).Run();
}
