/*
 * Walks the tables of a Jet file through libmdb and turns the raw field bytes into cells. Both
 * entry points open the file, read its catalog and hand a table to the same row walk, which cracks
 * each row, decodes its fields by column type and passes the cells to a callback. The full read
 * stores the cells, while the count only increments a number and keeps the requested samples. Data
 * that cannot be decoded becomes a marker text in angle brackets, so it shows up as a differing
 * value in a comparison.
 */
#include "LibmdbReader.h"

#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>

#include <cstring>
#include <memory>

namespace writertest {

namespace {

std::string convert(const char *from, const std::string &bytes)
{
    iconv_t cd = iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return "<iconv " + std::string(from) + " unavailable>";
    }
    // One CP1252 byte or one two-byte unit needs at most three bytes in UTF-8, so four per input
    // byte is enough. The extra four keep the buffer non-empty for an empty text.
    std::string out(bytes.size() * 4 + 4, '\0');
    char *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = bytes.size();
    char *o = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1)) {
        return "<undecodable " + std::string(from) + ">";
    }
    // Cuts off the unused tail; outLeft is what iconv did not fill.
    out.resize(out.size() - outLeft);
    return out;
}

std::string decodeText(const unsigned char *p, int size, bool jet3)
{
    std::string bytes(reinterpret_cast<const char *>(p), static_cast<std::size_t>(size));
    if (jet3) {
        return convert("CP1252", bytes);
    }
    if (size >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        // Compressed: one byte per character until a 00 switches to two, and back.
        std::string ucs2;
        bool compressed = true;
        // Expands to plain UCS-2LE. The bytes FF FE 41 00 B1 03 00 42 become 41 00, B1 03, 42 00,
        // which is "AαB". In two-byte mode only the first byte of a pair is tested for the switch,
        // so a zero second byte is ordinary data.
        for (int i = 2; i < size;) {
            if (p[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                ucs2.push_back(static_cast<char>(p[i++]));
                ucs2.push_back('\0');
            } else if (i + 1 < size) {
                ucs2.push_back(static_cast<char>(p[i]));
                ucs2.push_back(static_cast<char>(p[i + 1]));
                i += 2;
            } else {
                break;
            }
        }
        bytes = ucs2;
    }
    return convert("UCS-2LE", bytes);
}

Cell decode(const MdbColumn *col, const MdbField &f, bool jet3)
{
    if (f.is_null) {
        return Cell::null();
    }
    const auto *p = static_cast<const unsigned char *>(f.value);
    switch (col->col_type) {
        case MDB_INT:
            // Joins the bytes in little-endian order and reinterprets the sign: 00 80 becomes
            // 0x8000 and thus -32768.
            return Cell::ofInteger(static_cast<std::int16_t>(p[0] | (p[1] << 8)));
        case MDB_LONGINT: {
            std::uint32_t u = 0;
            for (int i = 3; i >= 0; --i) {
                u = (u << 8) | p[i];
            }
            return Cell::ofInteger(static_cast<std::int32_t>(u));
        }
        case MDB_DOUBLE: {
            std::uint64_t u = 0;
            for (int i = 7; i >= 0; --i) {
                u = (u << 8) | p[i];
            }
            // The bit pattern is stored as read, without passing through a floating-point
            // conversion.
            Cell c = Cell::ofDouble(0);
            c.doubleBits = u;
            return c;
        }
        case MDB_TEXT:
            return Cell::ofText(decodeText(p, f.siz, jet3));
        default:
            return Cell::ofText("<type " + std::to_string(col->col_type) + ">");
    }
}

struct HandleCloser
{
    void operator()(MdbHandle *h) const { mdb_close(h); }
};
using Handle = std::unique_ptr<MdbHandle, HandleCloser>;

/// Walks a table's rows, calling onRow(cells) for each.
template <typename F>
bool walk(MdbHandle *mdb, MdbCatalogEntry *entry, ReadTable *shape, F onRow)
{
    MdbTableDef *table = mdb_read_table(entry);
    if (!table) {
        return false;
    }
    mdb_read_columns(table);
    const bool jet3 = IS_JET3(mdb);
    // A null shape means the caller wants only the rows, as countRows does.
    if (shape) {
        shape->rowCount = table->num_rows;
        for (unsigned i = 0; i < table->num_cols; ++i) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
            shape->columns.push_back({col->name, col->col_type, col->col_size});
        }
    }
    mdb_rewind_table(table);
    // A Jet table has at most 255 columns, so this holds every field of a cracked row.
    std::vector<MdbField> fields(256);
    std::vector<Cell> cells;
    while (mdb_fetch_row(table)) {
        // The bind API cannot tell NULL from an empty text: crack the row again for the flags.
        int start = 0;
        std::size_t len = 0;
        // cur_row already stands one past the row just fetched, hence the minus one. Only the low
        // 13 bits of start are used as the row's offset.
        if (mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &len) != 0 ||
            !mdb_crack_row(table, start & 0x1fff, len, fields.data())) {
            mdb_free_tabledef(table);
            return false;
        }
        // The vector is reused for every row, so a callback that wants to keep the cells must copy
        // them.
        cells.clear();
        for (unsigned i = 0; i < table->num_cols; ++i) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
            cells.push_back(decode(col, fields[i], jet3));
        }
        onRow(cells);
    }
    mdb_free_tabledef(table);
    return true;
}

}  // namespace

bool LibmdbReader::read(const std::string &path, ReadDatabase &out, std::string &error)
{
    Handle mdb(mdb_open(path.c_str(), MDB_NOFLAGS));
    if (!mdb) {
        error = "mdb_open failed";
        return false;
    }
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) {
        error = "mdb_read_catalog failed";
        return false;
    }
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry)) {
            continue;
        }
        // The entry is created before the walk, so after a failure out may hold a partly filled
        // table.
        ReadTable &t = out[entry->object_name];
        if (!walk(mdb.get(), entry, &t,
                  [&t](const std::vector<Cell> &cells) { t.rows.push_back(cells); })) {
            error = std::string("cannot read table ") + entry->object_name;
            return false;
        }
    }
    return true;
}

long long LibmdbReader::countRows(const std::string &path, const std::string &tableName,
                                  long long spotEvery, std::vector<std::vector<Cell>> *spot)
{
    Handle mdb(mdb_open(path.c_str(), MDB_NOFLAGS));
    if (!mdb || !mdb_read_catalog(mdb.get(), MDB_TABLE)) {
        return -1;
    }
    MdbCatalogEntry *entry = mdb_get_catalogentry_by_name(mdb.get(), tableName.c_str());
    if (!entry) {
        return -1;
    }
    long long n = 0;
    const bool ok = walk(mdb.get(), entry, nullptr, [&](const std::vector<Cell> &cells) {
        // n is still the zero-based index here, so the first row is part of every sample. The test
        // for a positive spotEvery also avoids a division by zero with the default argument.
        if (spot && spotEvery > 0 && n % spotEvery == 0) {
            spot->push_back(cells);
        }
        ++n;
    });
    // A walk that breaks off midway gives -1, not the count reached so far.
    return ok ? n : -1;
}

}  // namespace writertest
