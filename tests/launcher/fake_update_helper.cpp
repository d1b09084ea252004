// Stand-in for the outside update helper: writes its working directory and each argument, one
// per line, to "helper_args.txt" in the directory it was started in, then exits.
#include <unistd.h>

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    char cwd[4096] = {};
    if (!getcwd(cwd, sizeof cwd)) return 1;
    std::ofstream out("helper_args.part");
    out << cwd << '\n';
    for (int i = 0; i < argc; ++i) out << argv[i] << '\n';
    out.close();
    // Renamed into place whole, so a reader never sees half a file.
    return std::rename("helper_args.part", "helper_args.txt") == 0 ? 0 : 1;
}
