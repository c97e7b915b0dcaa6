/*
 * Writes the product data as a Jet file in two stages: an SQLite file under a unique temporary
 * name, which the Jet writer then converts.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "productgen/ProductDatabase.h"

namespace productgen {

void ProductDatabase::WriteMdb(const std::string &mdbPath, jet::Format format) const
{
    std::string pattern = (std::filesystem::temp_directory_path() / "productgen-XXXXXX").string();
    // mkstemp fills in the X's in place, so pattern now holds the created file's name.
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        throw std::runtime_error("cannot create a temporary file in " +
                                 std::filesystem::temp_directory_path().string());
    }
    close(descriptor);
    struct Remover
    {
        std::string path;
        ~Remover()
        {
            // Without the error_code overload, a failed removal could throw during unwinding and
            // end the program.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    } remover{pattern};

    WriteSqlite(pattern);
    jet::WriteFromSqliteFile(pattern, mdbPath, format);
}

}  // namespace productgen
