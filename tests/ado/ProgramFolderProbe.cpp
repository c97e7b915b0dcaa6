// program-folder-probe [FLAG]: prints ado::ProgramFile::Folder(), or "error: <description>".
// With FLAG, first waits until that file exists, so that a test can move or delete the program
// while it runs.

#include <unistd.h>

#include <iostream>
#include <string>

#include "ado/Error.h"
#include "ado/ProgramFile.h"

int main(int argc, char **argv)
{
    if (argc > 1) {
        for (int i = 0; i < 30000 && ::access(argv[1], F_OK) != 0; ++i) {
            ::usleep(1000);
        }
    }
    try {
        std::cout << ado::ProgramFile::Folder() << '\n';
        return 0;
    } catch (const ado::Error &e) {
        std::cout << "error: " << e.Description() << '\n';
        return 1;
    }
}
