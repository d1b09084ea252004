// A tiny program the path tests copy into a temporary install directory and run there, so
// that the directory of the running executable is one the test controls. It runs the legacy
// save copy and prints the install and user data directories, one per line.
#include <cstdio>

#include "core/app_paths.h"

int main() {
    vn::migrateLegacySaveFiles();
    std::printf("%s\n%s\n", vn::installDir().c_str(), vn::userDataDir().c_str());
    return 0;
}
