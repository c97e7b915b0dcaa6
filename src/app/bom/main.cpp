// vantorel-bom: the engineering reports of the viewer on the command line.

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "BomCommandLine.h"
#include "BomTool.h"

namespace {

std::string DefaultDatabase(const char *argv0)
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        self = std::filesystem::absolute(argv0, error);
    }
    return (self.parent_path() / "qedo.mdb").string();
}

}  // namespace

int main(int argc, char *argv[])
{
    const BomCommandLine line =
        BomCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (line.help) {
        std::cout << BomCommandLine::Usage();
        return 0;
    }
    if (line.version) {
        std::cout << "vantorel-bom " << VANTOREL_VERSION << "\n";
        return 0;
    }
    if (!line.error.empty()) {
        std::cerr << "vantorel-bom: " << line.error << "\n"
                  << "Try 'vantorel-bom --help' for more information.\n";
        return 2;
    }
    return RunBomTool(line, DefaultDatabase(argc > 0 ? argv[0] : "vantorel-bom"), std::cout,
                      std::cerr, ::isatty(STDERR_FILENO) == 1);
}
