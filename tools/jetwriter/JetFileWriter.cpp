/*
 * Writes a complete Jet database file page by page. Definition pages are numbered first, because
 * each table's catalog row and data pages carry the number of its first one; the rows follow,
 * packed into one shared page buffer. Once the data pages are known, the usage maps are built and
 * placed, and only then are the definitions written, since they hold the row count and the
 * pointers to the maps. The header and the global map go last, then the file is committed. A
 * TableState carries what belongs to one table, while the page counter is shared by all steps.
 */
#include "JetFileWriter.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "PageFile.h"
#include "Rc4.h"
#include "RowEncoder.h"
#include "TextCodec.h"

namespace jet::detail {

namespace {

constexpr std::uint32_t kTablesContainerId = 0x0F000001;
constexpr std::uint32_t kDatabasesContainerId = 0x0F000002;
constexpr std::uint32_t kRootId = 0x0F000000;
constexpr std::uint32_t kSystemFlags = 0x80000000;
constexpr std::size_t kMaxRowsPerPage = 255;  // a row pointer keeps the row number in one byte

TableDefinition systemTable(std::string name, std::vector<ColumnDefinition> columns)
{
    return TableDefinition{std::move(name), true, std::move(columns)};
}

ColumnDefinition col(const char *name, ColumnType type, int textLength = 0)
{
    return ColumnDefinition{name, type, textLength};
}

// The system tables of a new Access database, with the columns (in this order) that real
// files give them.
std::vector<TableDefinition> systemTables(Format format)
{
    using T = ColumnType;
    // The order matters: write() puts the catalog rows into the first table, and definition pages
    // are numbered in this order from 2, which gives MSysObjects page 2. Its first eight columns
    // must also keep step with the values in addObject.
    std::vector<TableDefinition> tables;
    tables.push_back(systemTable(
        "MSysObjects",
        {col("Id", T::Long), col("ParentId", T::Long), col("Name", T::Text, 255),
         col("Type", T::Integer), col("DateCreate", T::DateTime), col("DateUpdate", T::DateTime),
         col("Owner", T::Binary), col("Flags", T::Long), col("Database", T::Memo),
         col("Connect", T::Memo), col("ForeignName", T::Text, 255), col("RmtInfoShort", T::Binary),
         col("RmtInfoLong", T::Ole), col("Lv", T::Ole), col("LvProp", T::Ole),
         col("LvModule", T::Ole), col("LvExtra", T::Ole)}));
    tables.push_back(
        systemTable("MSysACEs", {col("ObjectId", T::Long), col("SID", T::Binary),
                                 col("ACM", T::Long), col("FInheritable", T::Boolean)}));
    std::vector<ColumnDefinition> queries = {col("ObjectId", T::Long),   col("Attribute", T::Byte),
                                             col("Order", T::Binary),    col("Name1", T::Text, 255),
                                             col("Name2", T::Text, 255), col("Expression", T::Memo),
                                             col("Flag", T::Integer)};
    if (format != Format::Jet3) {
        queries.push_back(col("LvExtra", T::Long));
    }
    tables.push_back(systemTable("MSysQueries", std::move(queries)));
    tables.push_back(systemTable(
        "MSysRelationships",
        {col("szRelationship", T::Text, 255), col("grbit", T::Long), col("ccolumn", T::Long),
         col("icolumn", T::Long), col("szObject", T::Text, 255), col("szColumn", T::Text, 255),
         col("szReferencedObject", T::Text, 255), col("szReferencedColumn", T::Text, 255)}));
    return tables;
}

/// Rows held in memory: the catalog's and the (empty) other system tables'.
class MemoryRows : public RowSource
{
public:
    // A deque does not move its elements on push_back, so earlier values stay valid as names are
    // added; a growing vector would move its strings.
    std::deque<std::string> strings;  // the texts the values point into
    std::vector<std::vector<Value>> rows;

    bool next(std::vector<Value> &row) override
    {
        if (m_next >= rows.size()) {
            return false;
        }
        row = rows[m_next++];
        return true;
    }

private:
    std::size_t m_next = 0;
};

/// The creation time stamped into the catalog: now, or the time SOURCE_DATE_EPOCH gives (the
/// reproducible-builds convention), so that the same input can give the same bytes.
double oleDateNow()
{
    using namespace std::chrono;
    double seconds =
        duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
    if (const char *epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char *end = nullptr;
        const long long fixed = std::strtoll(epoch, &end, 10);
        if (end != epoch && *end == '\0' && fixed >= 0) {
            seconds = static_cast<double>(fixed);
        }
    }
    // Whole days plus the time of day as a fraction: 129600 seconds give 25569 + 1.5 = 25570.5.
    return 25569.0 + seconds / 86400.0;  // 1970-01-01 is day 25569 after 1899-12-30
}

}  // namespace

// What write() gathers about one table: definition pages first, then data pages and the row count
// from writeRows, then the two usage maps with their pointers.
struct JetFileWriter::TableState
{
    TableState(const TableDefinition &s, const JetLayout &layout)
        : definition(s), encoder(definition, layout)
    {
    }

    TableDefinition definition;
    // Built from the member `definition`, which must stay declared above it, as members are
    // initialised in declaration order.
    RowEncoder encoder;
    std::vector<std::uint32_t> tdefPages;
    std::vector<std::uint32_t> dataPages;
    std::uint64_t rowCount = 0;
    MapRow owned;
    MapRow free;
};

JetFileWriter::JetFileWriter(std::string path, Format format, std::uint32_t maxPages)
    : m_path(std::move(path)), m_layout(JetLayout::of(format)), m_maxPages(maxPages)
{
}

// Numbers only go up and are never given back, which keeps each table's dataPages ascending. With
// the default limit the last one handed out is 524287.
std::uint32_t JetFileWriter::allocatePage()
{
    if (m_nextPage >= m_maxPages) {
        throw WriteError("the database would exceed the largest file Jet opens (" +
                         std::to_string(m_maxPages) + " pages of " +
                         std::to_string(m_layout.pageSize) + " bytes)");
    }
    return m_nextPage++;
}

// Defined here, where PageFile is complete; the unique_ptr member needs the full type to delete
// it.
JetFileWriter::~JetFileWriter() = default;

namespace {

// Length of the definition that writeTableDefinition will build, needed early to reserve its
// pages, so the two must agree byte for byte. In Jet 4, two columns with encoded names of 4 and 8
// bytes give 63 + 50 + 6 + 10 + 2 = 131.
std::size_t tdefSize(const RowEncoder &enc, const JetLayout &layout)
{
    std::size_t size = layout.tdefColumnsStart + enc.columns().size() * layout.columnEntrySize;
    for (const auto &c : enc.columns()) {
        size += (layout.jet3() ? 1 : 2) + c.encodedName.size();
    }
    return size + 2;
}

}  // namespace

void JetFileWriter::write(const std::vector<TableDefinition> &tables,
                          const RowSourceFactory &openRows)
{
    std::vector<TableDefinition> all = systemTables(m_layout.format);
    const std::size_t systemCount = all.size();
    for (const TableDefinition &t : tables) {
        const std::string what = "table \"" + t.name + "\"";
        RowEncoder::encodeName(t.name, m_layout, what);
        for (const TableDefinition &other : all) {
            if (TextCodec::sameIgnoringCase(other.name, t.name)) {
                throw WriteError(what + (other.system ? ": the name is a system table's"
                                                      : ": the name is used twice"));
            }
        }
        all.push_back(t);
    }
    std::vector<std::unique_ptr<TableState>> states;
    states.reserve(all.size());
    for (const TableDefinition &t : all) {
        states.push_back(std::make_unique<TableState>(t, m_layout));
    }

    m_file = std::make_unique<PageFile>(m_path, m_layout.pageSize);
    m_nextPage = 2;  // 0 is the header, 1 the global usage map
    for (auto &s : states) {
        const std::size_t size = tdefSize(s->encoder, m_layout);
        // The first page takes pageSize bytes, each further one 8 fewer, and the division rounds
        // up. For Jet 4, 5000 bytes leave 904 over: (904 + 4087) / 4088 = 1, so 2 pages in all.
        const std::size_t pages =
            size <= m_layout.pageSize
                ? 1
                : 1 + (size - m_layout.pageSize + m_layout.pageSize - 9) / (m_layout.pageSize - 8);
        for (std::size_t i = 0; i < pages; ++i) {
            s->tdefPages.push_back(allocatePage());
        }
    }

    // The catalog: containers, the database object, then one row per table.
    MemoryRows catalog;
    const double now = oleDateNow();
    // Adds one MSysObjects row. The values follow that table's column order up to Flags, and
    // resize pads the row to all 17 columns. The name is copied first because the text value must
    // point at a string that outlives this call.
    const auto addObject = [&](std::uint32_t id, std::uint32_t parent, const std::string &name,
                               int type, std::uint32_t flags) {
        catalog.strings.push_back(name);
        catalog.rows.push_back({Value::fromInteger(static_cast<std::int32_t>(id)),
                                Value::fromInteger(static_cast<std::int32_t>(parent)),
                                Value::fromText(catalog.strings.back()), Value::fromInteger(type),
                                Value::fromReal(now), Value::fromReal(now), Value::null(),
                                Value::fromInteger(static_cast<std::int32_t>(flags))});
        catalog.rows.back().resize(17);
    };
    addObject(kTablesContainerId, kRootId, "Tables", 3, kSystemFlags);
    addObject(kDatabasesContainerId, kRootId, "Databases", 3, kSystemFlags);
    addObject(0x0F000003, kRootId, "Relationships", 3, kSystemFlags);
    addObject(0x10000000, kDatabasesContainerId, "MSysDb", 2, kSystemFlags);
    for (std::size_t i = 0; i < states.size(); ++i) {
        addObject(states[i]->tdefPages[0], kTablesContainerId, states[i]->definition.name, 1,
                  i < systemCount ? kSystemFlags : 0);
        // Puts the remaining containers between the last system table and the first user table.
        // Their ids run from 0x80000000 to 0x80000004, far above the page numbers that tables use
        // as ids.
        if (i + 1 == systemCount) {
            const char *containers[] = {"Forms", "Modules", "Reports", "Scripts", "SysRel"};
            std::uint32_t id = 0x80000000;
            for (const char *c : containers) {
                addObject(id++, kRootId, c, 3, 0);
            }
        }
    }

    // writeRows expects a zeroed page, and flushDataPage leaves one behind, so the gap between
    // offsets and rows holds zeros.
    m_page.assign(m_layout.pageSize, 0);
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (i == 0) {
            writeRows(*states[i], catalog);
        } else if (i < systemCount) {
            MemoryRows none;
            writeRows(*states[i], none);
        } else {
            // The factory counts user tables only: with 4 system tables, i = 4 asks for table 0.
            // Each source is destroyed before the next is opened.
            std::unique_ptr<RowSource> rows = openRows(i - systemCount);
            try {
                writeRows(*states[i], *rows);
            } catch (const WriteError &e) {
                const std::string message = e.what();
                // A message that already starts with a table name passes unchanged; others, such
                // as the size limit from allocatePage, get the name put in front.
                if (message.rfind("table \"", 0) == 0) {
                    throw;
                }
                throw WriteError("table \"" + states[i]->definition.name + "\": " + message);
            }
        }
    }

    std::vector<MapRow *> mapRows;
    for (auto &s : states) {
        s->owned.bytes = ownedPagesMap(*s);
        s->free.bytes = emptyMap();
        mapRows.push_back(&s->owned);
        mapRows.push_back(&s->free);
    }
    placeMapRows(mapRows);
    for (auto &s : states) {
        writeTableDefinition(*s);
    }
    writeHeaderPage();
    writeGlobalMapPage();
    m_file->commit();
    m_file.reset();
}

// Packs rows into m_page. m_pageFree is the gap between the offset table and m_rowTop, so each row
// costs its size plus 2. Jet 4 starts with 4096 - 14 = 4082 bytes: a 100-byte row goes to 3996,
// its offset to byte 14, and 3980 remain.
void JetFileWriter::writeRows(TableState &table, RowSource &rows)
{
    std::vector<Value> row;
    m_pageRows = 0;
    m_pageFree = m_layout.pageSize - m_layout.dataHeaderSize();
    m_rowTop = m_layout.pageSize;
    std::uint64_t number = 0;
    while (rows.next(row)) {
        ++number;
        table.encoder.encode(row, number, m_row);
        // The full page goes out before the new row is placed; that row waits in m_row and opens
        // the next page. Short rows can meet the row limit first: 255 rows of 10 bytes leave 1022
        // bytes free in Jet 4.
        if (m_pageRows == kMaxRowsPerPage || m_row.size() + 2 > m_pageFree) {
            flushDataPage(table);
        }
        // Rows fill the page from its end downward; the offset table grows after the header.
        const std::size_t rowStart = m_rowTop - m_row.size();
        std::memcpy(m_page.data() + rowStart, m_row.data(), m_row.size());
        put16(m_page.data() + m_layout.dataHeaderSize() + 2 * m_pageRows,
              static_cast<std::uint32_t>(rowStart));
        m_rowTop = rowStart;
        ++m_pageRows;
        m_pageFree -= m_row.size() + 2;
    }
    // Writes the part-filled last page. A table without rows gets no data page, and ownedPagesMap
    // then returns an empty map.
    if (m_pageRows > 0) {
        flushDataPage(table);
    }
    table.rowCount = number;
}

// Completes the header of m_page, writes the page and resets the fill state for the next row. As
// nothing else allocates while a table's rows are written, its data pages are consecutive.
void JetFileWriter::flushDataPage(TableState &table)
{
    std::uint8_t *p = m_page.data();
    p[0] = 0x01;
    p[1] = 0x01;
    put16(p + 2, static_cast<std::uint32_t>(m_pageFree));
    put32(p + 4, table.tdefPages[0]);
    put16(p + m_layout.dataRowCountOffset, static_cast<std::uint32_t>(m_pageRows));
    const std::uint32_t page = allocatePage();
    m_file->write(page, p);
    table.dataPages.push_back(page);
    m_page.assign(m_layout.pageSize, 0);
    m_pageRows = 0;
    m_pageFree = m_layout.pageSize - m_layout.dataHeaderSize();
    m_rowTop = m_layout.pageSize;
}

// A type 0 map: a type byte, four bytes for the first page covered, then the bitmap. All zeros, it
// names no page.
std::vector<std::uint8_t> JetFileWriter::emptyMap() const
{
    return std::vector<std::uint8_t>(5 + m_layout.inlineMapBytes, 0);
}

// Builds the map of a table's data pages as a row for placeMapRows. It relies on dataPages being
// ascending: the ends of the list give the range, and the bitmap loop walks it once.
std::vector<std::uint8_t> JetFileWriter::ownedPagesMap(const TableState &table)
{
    std::vector<std::uint8_t> map = emptyMap();
    if (table.dataPages.empty()) {
        return map;
    }
    const std::uint32_t first = table.dataPages.front();
    const std::uint32_t last = table.dataPages.back();
    // The inline bitmap spans 1024 pages in Jet 3 and 512 in Jet 4, counted from `first`. With
    // first = 40, page 49 is bit 9: byte 5 + 1, mask 0x02.
    if (last - first < m_layout.inlineMapBytes * 8) {
        put32(map.data() + 1, first);
        for (std::uint32_t p : table.dataPages) {
            map[5 + (p - first) / 8] |= static_cast<std::uint8_t>(1u << ((p - first) % 8));
        }
        return map;
    }
    // Type 1: pointers to bitmap pages, pointer i covering pages from i * bitsPerPage on.
    const std::uint32_t bitsPerPage = static_cast<std::uint32_t>((m_layout.pageSize - 4) * 8);
    const std::uint32_t lastIndex = last / bitsPerPage;
    // Pointers start at page 0, not at `first`, so the length depends on where the table ends in
    // the file. A Jet 4 bitmap page covers 4092 * 8 = 32736 pages; a last page of 40000 gives
    // index 1 and a map of 1 + 8 = 9 bytes.
    map.assign(1 + 4 * (static_cast<std::size_t>(lastIndex) + 1), 0);
    map[0] = 0x01;
    if (map.size() > m_layout.maxRowSize()) {
        throw WriteError("table \"" + table.definition.name +
                         "\" has too many pages for its usage map");
    }
    std::vector<std::uint8_t> bitmap(m_layout.pageSize);
    std::size_t next = 0;
    // Pointers below the first bitmap needed stay 0. `next` carries over from one bitmap to the
    // following one, so each data page is visited once.
    for (std::uint32_t index = first / bitsPerPage; index <= lastIndex; ++index) {
        std::fill(bitmap.begin(), bitmap.end(), 0);
        bitmap[0] = 0x05;
        bitmap[1] = 0x01;
        const std::uint32_t base = index * bitsPerPage;
        while (next < table.dataPages.size() && table.dataPages[next] < base + bitsPerPage) {
            const std::uint32_t bit = table.dataPages[next++] - base;
            bitmap[4 + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
        }
        const std::uint32_t page = allocatePage();
        m_file->write(page, bitmap.data());
        put32(map.data() + 1 + 4 * index, page);
    }
    return map;
}

// Packs the maps into pages and records in each MapRow where it went. The page number goes into
// those pointers, so it is allocated with a page's first row, not when the page is written. Jet 4
// inline maps take 69 + 2 bytes; 57 fit on a page.
void JetFileWriter::placeMapRows(std::vector<MapRow *> &rows)
{
    // Usage maps are rows of ordinary data pages that belong to no table.
    std::vector<std::uint8_t> page(m_layout.pageSize, 0);
    std::size_t count = 0;
    std::size_t free = m_layout.pageSize - m_layout.dataHeaderSize();
    std::uint32_t pageNumber = 0;
    const auto flush = [&]() {
        page[0] = 0x01;
        page[1] = 0x01;
        put16(page.data() + 2, static_cast<std::uint32_t>(free));
        put16(page.data() + m_layout.dataRowCountOffset, static_cast<std::uint32_t>(count));
        m_file->write(pageNumber, page.data());
        std::fill(page.begin(), page.end(), 0);
        count = 0;
        free = m_layout.pageSize - m_layout.dataHeaderSize();
    };
    for (MapRow *row : rows) {
        if (count > 0 && (count == kMaxRowsPerPage || row->bytes.size() + 2 > free)) {
            flush();
        }
        if (count == 0) {
            pageNumber = allocatePage();
        }
        // Map bytes already on the page, worked back from `free`. After one 69-byte map in Jet 4
        // this is 4096 - 14 - 4011 - 2 = 69, so the next map starts at 3958.
        const std::size_t used = m_layout.pageSize - m_layout.dataHeaderSize() - free - 2 * count;
        const std::size_t start = m_layout.pageSize - used - row->bytes.size();
        std::memcpy(page.data() + start, row->bytes.data(), row->bytes.size());
        put16(page.data() + m_layout.dataHeaderSize() + 2 * count,
              static_cast<std::uint32_t>(start));
        // The row number has 8 bits, which the row limit respects. Page 300, row 3 gives 300 * 256
        // + 3 = 76803.
        row->pointer = (pageNumber << 8) | static_cast<std::uint32_t>(count);
        ++count;
        free -= row->bytes.size() + 2;
    }
    if (count > 0) {
        flush();
    }
}

// Builds the definition in `b` as one run of bytes, then cuts it into the pages reserved for it.
// placeMapRows must have set the map pointers before.
void JetFileWriter::writeTableDefinition(const TableState &table)
{
    const JetLayout &L = m_layout;
    const RowEncoder &enc = table.encoder;
    std::vector<std::uint8_t> b(L.tdefColumnsStart, 0);
    b[0] = 0x02;
    b[1] = 0x01;
    if (L.jet3()) {
        b[2] = 'V';
        b[3] = 'C';
    }
    put32(b.data() + L.tdefRowCount, static_cast<std::uint32_t>(table.rowCount));
    b[L.tdefTableType] = table.definition.system ? 0x53 : 0x4E;
    const auto numCols = static_cast<std::uint32_t>(enc.columns().size());
    put16(b.data() + L.tdefMaxCols, numCols);
    put16(b.data() + L.tdefMaxCols + 2, static_cast<std::uint32_t>(enc.varColumnCount()));
    put16(b.data() + L.tdefMaxCols + 4, numCols);
    // num_idx and num_real_idx stay 0: no indexes.
    put32(b.data() + L.tdefMaxCols + 14, table.owned.pointer);
    put32(b.data() + L.tdefMaxCols + 18, table.free.pointer);

    for (const auto &c : enc.columns()) {
        std::uint8_t e[25] = {};
        const bool text = c.type == ColumnType::Text;
        // Flags as real files have them: 0x01 fixed length, 0x02 nullable, and 0x10 on the
        // columns of system tables. Real files repeat the column number at 5 (Jet 3) or 9
        // (Jet 4) in user tables only.
        const std::uint8_t flags = static_cast<std::uint8_t>(
            (c.fixed ? 0x03 : 0x02) | (table.definition.system ? 0x10 : 0x00));
        const std::uint32_t numberAgain =
            table.definition.system ? 0 : static_cast<std::uint32_t>(c.number);
        e[0] = static_cast<std::uint8_t>(c.type);
        if (L.jet3()) {
            put16(e + 1, static_cast<std::uint32_t>(c.number));
            put16(e + 3, static_cast<std::uint32_t>(c.varIndex));
            put16(e + 5, numberAgain);
            put16(e + 9, 0x0409);  // General sort order
            put16(e + 11, 1252);
            e[13] = flags;
            put16(e + 14, static_cast<std::uint32_t>(c.fixedOffset));
            put16(e + 16, static_cast<std::uint32_t>(c.size));
        } else {
            put16(e + 5, static_cast<std::uint32_t>(c.number));
            put16(e + 7, static_cast<std::uint32_t>(c.varIndex));
            put16(e + 9, numberAgain);
            put16(e + 11, 0x0409);
            e[15] = flags;
            e[16] = text && !table.definition.system ? 0x01 : 0x00;  // compressed unicode allowed
            put16(e + 21, static_cast<std::uint32_t>(c.fixedOffset));
            put16(e + 23, static_cast<std::uint32_t>(c.size));
        }
        b.insert(b.end(), e, e + L.columnEntrySize);
    }
    for (const auto &c : enc.columns()) {
        const std::size_t n = c.encodedName.size();
        b.push_back(static_cast<std::uint8_t>(n));
        if (!L.jet3()) {
            b.push_back(static_cast<std::uint8_t>(n >> 8));
        }
        b.insert(b.end(), c.encodedName.begin(), c.encodedName.end());
    }
    b.push_back(0xFF);
    b.push_back(0xFF);
    // Set last, when the length is known; it includes the header and the two closing bytes.
    put32(b.data() + 8, static_cast<std::uint32_t>(b.size()));

    // The first page holds the header; continuation pages repeat the 8-byte page header.
    std::vector<std::uint8_t> page(L.pageSize);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < table.tdefPages.size(); ++i) {
        std::fill(page.begin(), page.end(), 0);
        std::size_t at = 0;
        if (i > 0) {
            page[0] = 0x02;
            page[1] = 0x01;
            if (L.jet3()) {
                page[2] = 'V';
                page[3] = 'C';
            }
            at = 8;
        }
        const std::size_t n = std::min(L.pageSize - at, b.size() - pos);
        std::memcpy(page.data() + at, b.data() + pos, n);
        pos += n;
        const std::uint32_t next = i + 1 < table.tdefPages.size() ? table.tdefPages[i + 1] : 0;
        // Links to the next page, with 0 ending the chain. On the first page this lands on bytes 4
        // to 7 of `b`, which were left 0.
        put32(page.data() + 4, next);
        if (!L.jet3()) {
            put16(page.data() + 2, static_cast<std::uint32_t>(L.pageSize - at - n));
        }
        m_file->write(table.tdefPages[i], page.data());
    }
}

void JetFileWriter::writeHeaderPage()
{
    const JetLayout &L = m_layout;
    std::vector<std::uint8_t> p(L.pageSize, 0);
    p[1] = 0x01;
    // Access 2007 files differ from Jet 4 ones on page 0 only in the signature and version
    // (checked against real .accdb files: header fields, page and table layout are Jet 4's).
    const bool ace = L.format == Format::Ace12;
    std::memcpy(p.data() + 4, ace ? "Standard ACE DB" : "Standard Jet DB", 16);
    p[0x14] = L.jet3() ? 0 : (ace ? 2 : 1);
    // The encoded region as real files have it: a short counting sequence, the sort order and
    // the code page; the database key at 0x3E stays 0 (pages are not encoded) and so does the
    // password.
    for (std::uint32_t i = 0; i < 6; ++i) {
        put32(p.data() + 0x18 + 4 * i, i == 1 ? 0x0101 : (i == 0 ? 0x0100 : i));
    }
    if (L.jet3()) {
        put16(p.data() + 0x3A, 0x0409);
    } else {
        put16(p.data() + 0x6E, 0x0409);
        // Creation date 0: the password mask derived from it is then 0 too.
    }
    put16(p.data() + 0x3C, 1252);
    // Has to follow the writes to 0x3A, 0x3C and 0x6E, which lie in the range it covers. RC4 XORs
    // a key stream over the bytes, so applying it again with the same key gives the fields back.
    Rc4::apply({0xC7, 0xDA, 0x39, 0x6B}, p.data() + 0x18, L.jet3() ? 126 : 128);
    m_file->write(0, p.data());
}

// Page 1 does not come from allocatePage, whose numbers start at 2. Both rows stay zero; only the
// header and offsets are set. In Jet 4 the 69-byte rows start at 4027 and 3958, leaving 4096 - 14
// - 142 = 3940 bytes free.
void JetFileWriter::writeGlobalMapPage()
{
    // Readers ignore the global usage map; real files hold a data page of two map rows here.
    std::vector<std::uint8_t> p(m_layout.pageSize, 0);
    const std::size_t rowSize = 5 + m_layout.inlineMapBytes;
    p[0] = 0x01;
    p[1] = 0x01;
    put16(p.data() + 2, static_cast<std::uint32_t>(m_layout.pageSize - m_layout.dataHeaderSize() -
                                                   2 * (rowSize + 2)));
    put32(p.data() + 4, 1);
    put16(p.data() + m_layout.dataRowCountOffset, 2);
    put16(p.data() + m_layout.dataHeaderSize(),
          static_cast<std::uint32_t>(m_layout.pageSize - rowSize));
    put16(p.data() + m_layout.dataHeaderSize() + 2,
          static_cast<std::uint32_t>(m_layout.pageSize - 2 * rowSize));
    m_file->write(1, p.data());
}

}  // namespace jet::detail
