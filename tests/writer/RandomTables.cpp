/*
 * Generates tables from a seed and can store them in a SQLite file. A generator object draws the
 * table count, then each table's columns, and then a cell for every column of every row, so the
 * cells always follow the column types and text lengths chosen before. The tables it returns serve
 * both as the source for the SQLite file and as the expected result when a reader's output is
 * compared. Writing takes place in one transaction with one prepared insert per table.
 */
#include "RandomTables.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace writertest {

namespace {

// Encodes a character of up to 16 bits in one, two or three bytes: U+00E4 becomes C3 A4 and U+20AC
// becomes E2 82 AC. There is no four-byte branch, so characters above U+FFFF must not be passed.
std::string utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return s;
}

// Characters both formats store, including the Windows-1252 range 0x80..0x9F.
const char32_t kLatin[] = {U'ä', U'ö', U'ü', U'ß', U'é', U'è', U'ç', U'€', U'Ä',  U'Ö',
                           U'Ü', U'ñ', U'ø', U'å', U'„', U'“', U'”', U'–', U'—',  U'…',
                           U'‰', U'Š', U'Œ', U'™', U'ÿ', U'©', U'°', U'µ', U'\t', U'\''};
// Jet 4 only, some with a zero low byte (U+0100, U+4E00), which compressed text cannot hold.
const char32_t kBmp[] = {U'α', U'β', U'Ω', U'ж', U'Я', U'Ѐ',  U'一', U'中', U'文', U'Ā',
                         U'Ł', U'ğ', U'ש', U'ع', U'ก', U'한', U'ﬁ',  U'‡',  U'€',  U'\uFFFD'};

// All choices draw from one random engine, so their order is part of the result. Adding, removing
// or moving a draw changes everything generated after it for a given seed.
class Generator
{
public:
    Generator(std::uint32_t seed, jet::Format format)
        : m_rng(seed), m_jet3(format == jet::Format::Jet3)
    {
    }

    std::vector<GeneratedTable> tables()
    {
        std::vector<GeneratedTable> out;
        // One run in ten gets 40 tables, the others one to six.
        const int count = chance(10) ? 40 : pick(1, 6);
        for (int t = 0; t < count; ++t) {
            out.push_back(table(t, count));
        }
        return out;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    // The index at the end keeps names distinct when the base names repeat after seven tables: 0
    // gives "Teile 0" and 7 gives "Teile 7". In Jet 4, every fifth table, starting with index 4,
    // gets a Cyrillic name instead.
    std::string tableName(int index)
    {
        static const char *const kBase[] = {"Teile",      "Umsätze", "Größe",  "Café",
                                            "Stückliste", "Plan Ü",  "Kosten€"};
        std::string name = kBase[index % 7];
        if (!m_jet3 && index % 5 == 4) {
            name = utf8(U'Т') + utf8(U'а') + utf8(U'б');
        }
        return name + " " + std::to_string(index);
    }

    GeneratedTable table(int index, int tableCount)
    {
        GeneratedTable t;
        t.name = tableName(index);
        const bool wide = chance(15);
        const int columns = wide ? pick(150, 250) : pick(1, 16);
        // Keep the longest possible row within a page: text lengths come out of a budget.
        int budget = m_jet3 ? 1700 : 3600;
        // Jet 4 text is budgeted at its uncompressed size of two bytes per character.
        const int bytesPerChar = m_jet3 ? 1 : 2;
        for (int c = 0; c < columns; ++c) {
            GeneratedColumn col;
            col.name = (c % 7 == 3 ? "Maß_" : "col_") + std::to_string(c);
            // Three of the six outcomes fall to the default branch, so about half of the columns
            // are text.
            switch (pick(0, 5)) {
                case 0:
                    col.declared = "SMALLINT", col.jetType = 3;
                    budget -= 2;
                    break;
                case 1:
                    col.declared = "INTEGER", col.jetType = 4;
                    budget -= 4;
                    break;
                case 2:
                    col.declared = chance(50) ? "DOUBLE" : "REAL", col.jetType = 7;
                    budget -= 8;
                    break;
                default: {
                    int length = wide ? pick(1, 6) : (chance(30) ? 255 : pick(1, 80));
                    // Caps the length by what is left of the budget. With 100 bytes left in Jet 4,
                    // the cap is (100 - 8) / 2 - 4 = 42 characters, which then cost 42 * 2 + 4 =
                    // 88 bytes. The lower bound keeps the declared length at 1 or more when the
                    // budget has run low.
                    length = std::max(1, std::min(length, (budget - 8) / bytesPerChar - 4));
                    budget -= length * bytesPerChar + 4;
                    col.declared =
                        (chance(50) ? "TEXT(" : "VARCHAR(") + std::to_string(length) + ")";
                    col.jetType = 10;
                    col.textLength = length;
                }
            }
            // Charged for each column whatever its type, on top of the data bytes.
            budget -= 2;
            t.columns.push_back(col);
        }
        // Zero is a possible result, so empty tables occur too.
        int rows = pick(0, 120);
        // Long tables are limited to runs with few tables, which keeps the total amount of data
        // bounded.
        if (tableCount <= 6 && chance(25)) {
            rows = pick(2000, 5000);  // many data pages
        }
        // Comes last on purpose of precedence: a wide table gets 5 to 40 rows even if a long one
        // was drawn above.
        if (wide) {
            rows = pick(5, 40);
        }
        for (int r = 0; r < rows; ++r) {
            std::vector<Cell> row;
            for (const GeneratedColumn &col : t.columns) {
                row.push_back(value(col));
            }
            t.rows.push_back(std::move(row));
        }
        return t;
    }

    // Nulls come first and with the same chance for every type; after that the Jet type decides.
    // One integer in five is taken from the list of edge values.
    Cell value(const GeneratedColumn &col)
    {
        if (chance(12)) {
            return Cell::null();
        }
        switch (col.jetType) {
            case 3: {
                static const int kEdges[] = {-32768, 32767, 0, -1, 1};
                return Cell::ofInteger(chance(20) ? kEdges[pick(0, 4)] : pick(-32768, 32767));
            }
            case 4: {
                static const std::int64_t kEdges[] = {INT32_MIN, INT32_MAX, 0, -1, 65536};
                // Reinterpreting the engine's 32 bits as signed covers the whole INTEGER range,
                // negative values included.
                return Cell::ofInteger(chance(20) ? kEdges[pick(0, 4)]
                                                  : static_cast<std::int32_t>(m_rng()));
            }
            case 7:
                return Cell::ofDouble(number());
            default:
                return Cell::ofText(text(col.textLength));
        }
    }

    double number()
    {
        static const double kEdges[] = {0.0,           1.0,     -1.0,     0.1,
                                        1e308,         -1e-308, 4.9e-324, 1.7976931348623157e308,
                                        123456789.125, -2.5};
        if (chance(30)) {
            return kEdges[pick(0, 9)];
        }
        for (;;) {
            // Random bits instead of a uniform range spread the values over all exponents, from
            // tiny to huge. Rejected patterns are simply drawn again; zero still occurs through
            // the edge list.
            std::uint64_t bits = (static_cast<std::uint64_t>(m_rng()) << 32) | m_rng();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            // SQLite turns NaN into NULL and may store -0.0 as the integer 0.
            if (std::isfinite(d) && d != 0.0) {
                return d;
            }
        }
    }

    // Builds a text whose length counts characters, not UTF-8 bytes. Of ten kinds, 0 is empty, 1
    // has the column's full length and 2 has a blank at both ends; the rest are ordinary texts of
    // at most 40 characters.
    std::string text(int maxLength)
    {
        const int kind = pick(0, 9);
        if (kind == 0) {
            return "";
        }
        int length = kind == 1 ? maxLength : pick(1, std::min(maxLength, 40));
        std::string s;
        // Needs three characters so that something stands between the two blanks.
        const bool padded = kind == 2 && length >= 3;
        for (int i = 0; i < length; ++i) {
            if (padded && (i == 0 || i == length - 1)) {
                s += ' ';
                continue;
            }
            // Half of the characters are printable ASCII. In Jet 4, three tenths come from kLatin
            // and two tenths from kBmp; in Jet 3, the whole other half comes from kLatin.
            const int k = pick(0, 9);
            if (k < 5) {
                s += static_cast<char>(pick(0x20, 0x7E));
            } else if (k < 8 || m_jet3) {
                s += utf8(kLatin[pick(0, std::size(kLatin) - 1)]);
            } else {
                s += utf8(kBmp[pick(0, std::size(kBmp) - 1)]);
            }
        }
        return s;
    }

    std::mt19937 m_rng;
    bool m_jet3;
};

// Makes an SQL identifier, doubling quotes inside it: a"b becomes "a""b". The quotes also let
// names contain blanks.
std::string quoted(const std::string &name)
{
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

}  // namespace

std::vector<GeneratedTable> RandomTables::generate(std::uint32_t seed, jet::Format format)
{
    return Generator(seed, format).tables();
}

bool RandomTables::writeSqlite(const std::vector<GeneratedTable> &tables, const std::string &path,
                               std::string &error)
{
    // A file left from an earlier run would make CREATE TABLE fail on names that already exist.
    std::remove(path.c_str());
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        error = "cannot create " + path;
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // as well.
        sqlite3_close(db);
        return false;
    }
    // Reads the message before closing, because it belongs to the connection. Closing without a
    // commit also rolls back the rows inserted so far.
    const auto fail = [&](const std::string &what) {
        error = what + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return false;
    };
    // Without an explicit transaction, SQLite would commit every single insert by itself, which is
    // far slower.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const GeneratedTable &t : tables) {
        std::string create = "CREATE TABLE " + quoted(t.name) + " (";
        std::string insert = "INSERT INTO " + quoted(t.name) + " VALUES (";
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            create += (i ? ", " : "") + quoted(t.columns[i].name) + " " + t.columns[i].declared;
            // Adds one placeholder per column, so three columns give "?, ?, ?".
            insert += i ? ", ?" : "?";
        }
        if (sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            return fail(create);
        }
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            return fail(insert);
        }
        for (const auto &row : t.rows) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                const Cell &c = row[i];
                // SQLite numbers parameters from 1.
                const int p = static_cast<int>(i) + 1;
                switch (c.kind) {
                    case Cell::Kind::Null:
                        sqlite3_bind_null(stmt, p);
                        break;
                    case Cell::Kind::Integer:
                        sqlite3_bind_int64(stmt, p, c.integer);
                        break;
                    case Cell::Kind::Double: {
                        double d;
                        // Copies the stored bits back into a double without changing them.
                        std::memcpy(&d, &c.doubleBits, sizeof d);
                        sqlite3_bind_double(stmt, p, d);
                        break;
                    }
                    case Cell::Kind::Text:
                        // The length is given in bytes, and SQLITE_TRANSIENT makes SQLite take its
                        // own copy of the text.
                        sqlite3_bind_text(stmt, p, c.text.data(), static_cast<int>(c.text.size()),
                                          SQLITE_TRANSIENT);
                        break;
                }
            }
            if (sqlite3_step(stmt) != SQLITE_DONE) {
                // The statement must go before fail closes the connection, since sqlite3_close
                // refuses while one is still open.
                sqlite3_finalize(stmt);
                return fail("insert into " + t.name);
            }
            // A stepped statement must be reset before new values can be bound. Old bindings
            // survive the reset, but the next row overwrites all of them because it has a cell for
            // every column.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

}  // namespace writertest
