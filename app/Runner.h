#pragma once
// The executable's body: sets up the engine, the data folders and the display, loads
// the build's scenes and runs frames until the window closes or the frame count ends.
#include <string>

#include "app/RunnerOptions.h"

namespace eightfold {

class Runner {
public:
    explicit Runner(RunnerOptions options) : _options(std::move(options)) {}
    /// The process exit code: 0 on success, 1 when a file could not be read or written.
    int Run();

private:
    bool Prepare(std::string& error);

    RunnerOptions _options;
};

}  // namespace eightfold
