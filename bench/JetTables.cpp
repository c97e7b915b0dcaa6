/*
 * Lists a Jet file's user tables and reads chosen ones into memory through libmdb. Each call opens
 * its own handle, and nothing of libmdb's is left in the results, which are copies. A read binds
 * every column to a text buffer, lets each fetch overwrite those buffers, and turns the texts into
 * typed cells by the column's Jet type.
 */
#include "JetTables.h"

#include <glib.h>
#include <iconv.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <mdbtools.h>

namespace bench {

namespace {

// Owns the open file for one call, so that an exception in the middle of a read still closes it.
struct Handle
{
    MdbHandle *mdb = nullptr;
    explicit Handle(const std::string &path)
    {
        mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
        if (!mdb || !mdb_read_catalog(mdb, MDB_TABLE)) {
            // The destructor does not run when the constructor throws, so a file that opened but
            // has no readable catalog is closed here.
            if (mdb)
                mdb_close(mdb);
            throw std::runtime_error("libmdb cannot read " + path);
        }
    }
    ~Handle() { mdb_close(mdb); }
};

// Decides which bound texts become numbers. Types not listed, currency and dates among them, stay
// text.
bool IsNumeric(int type)
{
    switch (type) {
        case MDB_BOOL:
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
        case MDB_FLOAT:
        case MDB_DOUBLE:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::vector<std::string> UserTables(const std::string &path)
{
    Handle h(path);
    std::vector<std::string> names;
    for (unsigned i = 0; i < h.mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(h.mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            names.emplace_back(entry->object_name);
    }
    return names;
}

std::vector<TableData> ReadWithLibmdbText(const std::string &path,
                                          const std::vector<std::string> &tables, bool keep)
{
    Handle h(path);
    std::vector<TableData> result;
    for (const std::string &name : tables) {
        MdbCatalogEntry *entry = mdb_get_catalogentry_by_name(h.mdb, name.c_str());
        if (!entry)
            throw std::runtime_error("no table " + name);
        MdbTableDef *table = mdb_read_table(entry);
        if (!table)
            throw std::runtime_error("cannot read table " + name);
        mdb_read_columns(table);
        mdb_rewind_table(table);

        TableData data;
        data.name = name;
        const unsigned ncols = table->num_cols;
        // libmdb keeps pointers into both vectors until the last fetch, so they get their full
        // size here and must not grow afterwards.
        std::vector<std::unique_ptr<char[]>> buffers(ncols);
        std::vector<int> lengths(ncols);
        for (unsigned c = 0; c < ncols; ++c) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
            data.columns.emplace_back(col->name);
            data.jetTypes.push_back(col->col_type);
            buffers[c] = std::make_unique<char[]>(h.mdb->bind_size);
            // libmdb numbers bound columns from 1.
            mdb_bind_column(table, static_cast<int>(c + 1), buffers[c].get(), &lengths[c]);
        }
        while (mdb_fetch_row(table)) {
            // The fetch has already converted the row. Without keep, the table still comes back
            // with its column names and types, but with no rows and bytes at 0.
            if (!keep)
                continue;
            std::vector<Cell> row(ncols);
            for (unsigned c = 0; c < ncols; ++c) {
                // An empty text cannot be told from Null here: both have length 0 and become
                // monostate.
                if (lengths[c] == 0) {
                    row[c] = std::monostate{};
                } else if (IsNumeric(data.jetTypes[c])) {
                    // Going through double loses nothing for the integer types, which have at most
                    // 32 bits. An integer and a five-byte text together add 13 to bytes.
                    const double v = std::strtod(buffers[c].get(), nullptr);
                    if (data.jetTypes[c] == MDB_FLOAT || data.jetTypes[c] == MDB_DOUBLE)
                        row[c] = v;
                    else
                        row[c] = static_cast<std::int64_t>(v);
                    data.bytes += 8;
                } else {
                    row[c] = std::string(buffers[c].get(), static_cast<std::size_t>(lengths[c]));
                    data.bytes += static_cast<std::size_t>(lengths[c]);
                }
            }
            data.rows.push_back(std::move(row));
        }
        mdb_free_tabledef(table);
        result.push_back(std::move(data));
    }
    return result;
}

}  // namespace bench
