/*
 * Takes the table names from the schema's constants and puts a path, unescaped, into an OLE DB
 * connection text.
 */
#include "LoadTables.h"

#include "schema/Schema.h"

namespace bench {

std::vector<std::string> LoadTables()
{
    using namespace schema;
    return {part000::Table, matl001::Table, bom000::Table, procpln000::Table, jobstep000::Table};
}

std::string ConnectionTextFor(const std::string &path)
{
    return "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=" + path + ";";
}

}  // namespace bench
