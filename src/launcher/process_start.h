// Starting another program of the install (the game, the update helper) as a new process that
// runs on its own: the launcher does not wait for it and may exit at once. A fork that succeeds
// says nothing about whether the program runs, so the start also learns whether the exec went
// through. Fails (false) when the process cannot be created, the folder cannot be entered, or
// the program cannot be executed (missing, a folder, no execute permission); a child that
// failed has already ended and has been waited for.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vn {

// Runs `program` in `folder` with `arguments` after its own file name, the environment
// inherited. True when the program is running in the new process.
bool startProgram(const std::filesystem::path& folder, const std::filesystem::path& program,
                  const std::vector<std::string>& arguments);

}  // namespace vn
