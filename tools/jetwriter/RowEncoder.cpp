/*
 * Converts a row of values to the bytes of one Jet row, or throws a WriteError that says where the
 * value stands. The constructor fixes each column's place, either an offset in the fixed area or
 * an index among the variable columns, and encode() relies on these numbers for each row. encode()
 * reuses m_text and m_varOffsets between calls, so one encoder must not serve two threads at once.
 * It also keeps a reference to the table definition, which must outlive it.
 */
#include "RowEncoder.h"

#include <cmath>
#include <limits>

#include "TextCodec.h"
#include "jetwriter/JetWriter.h"

namespace jet::detail {

namespace {

// Counted in decoded characters, not in UTF-8 bytes.
constexpr std::size_t kMaxNameLength = 64;
// Keeps the 32-byte mask in encode() large enough, as 255 columns need (255 + 7) / 8 = 32 bytes,
// and lets the Jet 3 trailer hold the variable column count in one byte.
constexpr int kMaxColumns = 255;

// Gives the bytes a type takes in the fixed area. The constructor reads a negative result as
// variable length, while 0 still means a fixed column.
int fixedSizeOf(ColumnType t)
{
    switch (t) {
        case ColumnType::Boolean:
            return 0;  // the value is the null-mask bit
        case ColumnType::Byte:
            return 1;
        case ColumnType::Integer:
            return 2;
        case ColumnType::Long:
            return 4;
        case ColumnType::Double:
        case ColumnType::DateTime:
            return 8;
        default:
            return -1;  // variable length
    }
}

std::string quoted(const std::string &name)
{
    return "\"" + name + "\"";
}

const char *kindName(Value::Kind k)
{
    switch (k) {
        case Value::Kind::Integer:
            return "an integer";
        case Value::Kind::Real:
            return "a real number";
        case Value::Kind::Text:
            return "a text";
        case Value::Kind::Blob:
            return "binary data";
        case Value::Kind::Null:
            break;
    }
    return "NULL";
}

}  // namespace

// Decodes first, so that the length limit counts characters, then encodes for the format. The what
// argument is the prefix of the messages and has no effect on the result.
std::string RowEncoder::encodeName(const std::string &utf8, const JetLayout &layout,
                                   const std::string &what)
{
    std::u32string chars;
    if (!TextCodec::decodeUtf8(utf8, chars)) {
        throw WriteError(what + ": the name is not valid UTF-8");
    }
    if (chars.empty() || chars.size() > kMaxNameLength) {
        throw WriteError(what + ": a name must have 1 to 64 characters");
    }
    std::string out;
    const long bad =
        layout.jet3() ? TextCodec::appendCp1252(chars, out) : TextCodec::appendUcs2(chars, out);
    if (bad >= 0) {
        throw WriteError(what + ": the name has a character that " +
                         (layout.jet3() ? "Windows-1252" : "UCS-2") + " cannot represent");
    }
    return out;
}

// The content of out is usable only when the result is None. For Malformed, characters keeps its
// old value, because the count comes from the decoded text.
RowEncoder::TextProblem RowEncoder::encodeText(std::string_view utf8, const JetLayout &layout,
                                               bool compress, std::string &out,
                                               std::size_t &characters, long &badIndex)
{
    // Kept per thread, so that repeated calls can reuse its memory.
    thread_local std::u32string chars;
    out.clear();
    badIndex = -1;
    if (!TextCodec::decodeUtf8(utf8, chars)) {
        return TextProblem::Malformed;
    }
    characters = chars.size();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // A NUL ends the text for C readers; refuse it rather than store a value read back
        // shortened.
        if (chars[i] == 0) {
            badIndex = static_cast<long>(i);
            return TextProblem::Nul;
        }
    }
    if (layout.jet3()) {
        badIndex = TextCodec::appendCp1252(chars, out);
        return badIndex < 0 ? TextProblem::None : TextProblem::Unmappable;
    }
    // Compressed form: FF FE, then one byte per character. A character whose low byte is 0
    // would read as a mode switch, so only texts of U+0001..U+00FF are compressed.
    bool compressible = compress && !chars.empty();
    // One character above U+00FF puts the whole text in UCS-2. Otherwise "Abc" becomes FF FE 41 62
    // 63, five bytes instead of six. An empty text gets no FF FE mark.
    for (char32_t c : chars) {
        if (c > 0xFF) {
            compressible = false;
            break;
        }
    }
    if (compressible) {
        out.push_back(static_cast<char>(0xFF));
        out.push_back(static_cast<char>(0xFE));
        for (char32_t c : chars) {
            out.push_back(static_cast<char>(c));
        }
        return TextProblem::None;
    }
    badIndex = TextCodec::appendUcs2(chars, out);
    return badIndex < 0 ? TextProblem::None : TextProblem::Unmappable;
}

// Assigns places in column order. For Long, Text, Double, Text the Long gets fixed offset 0 and
// the Double 4, the fixed area is 12 bytes long, and the texts get varIndex 0 and 1. The Double
// has varIndex 1, since one variable column stands before it.
RowEncoder::RowEncoder(const TableDefinition &table, const JetLayout &layout)
    : m_table(table), m_layout(layout)
{
    const std::string tableWhat = "table " + quoted(table.name);
    if (table.columns.empty() || table.columns.size() > kMaxColumns) {
        throw WriteError(tableWhat + ": a table must have 1 to 255 columns");
    }
    int fixedOffset = 0;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnDefinition &definition = table.columns[i];
        const std::string what = tableWhat + ", column " + quoted(definition.name);
        for (std::size_t j = 0; j < i; ++j) {
            // Jet compares names without regard to case.
            if (TextCodec::sameIgnoringCase(table.columns[j].name, definition.name)) {
                throw WriteError(what + ": the name is used twice");
            }
        }
        Column c;
        c.type = definition.type;
        c.number = static_cast<int>(i);
        c.encodedName = encodeName(definition.name, layout, what);
        const int fixedSize = fixedSizeOf(definition.type);
        c.fixed = fixedSize >= 0;
        if (c.fixed) {
            c.varIndex = m_varCount;
            // A Yes/No column takes no room in the row; real files give it offset 0, size 1.
            const bool boolean = definition.type == ColumnType::Boolean;
            c.fixedOffset = boolean ? 0 : fixedOffset;
            c.size = boolean ? 1 : fixedSize;
            fixedOffset += fixedSize;
        } else {
            c.varIndex = m_varCount++;
            c.fixedOffset = 0;
            if (definition.type == ColumnType::Text) {
                if (definition.textLength < 1 || definition.textLength > 255) {
                    throw WriteError(what + ": a text column must have 1 to 255 characters, not " +
                                     std::to_string(definition.textLength));
                }
                // UCS-2 takes two bytes per character, so TEXT(50) has size 100. The limit that
                // encode() checks is textLength, in characters.
                c.size = layout.jet3() ? definition.textLength : 2 * definition.textLength;
            } else if (definition.type == ColumnType::Binary) {
                c.size = layout.jet3() ? 255 : 510;
            } else {
                c.size = 0;  // Memo and OLE hold their data outside the row
            }
        }
        m_columns.push_back(std::move(c));
    }
    m_fixedSize = fixedOffset;
    // One slot more than there are variable columns, for the end of the data.
    m_varOffsets.resize(static_cast<std::size_t>(m_varCount) + 1);
}

// A column index past the last column leaves the column out of the message; the row length check
// in encode() uses this.
void RowEncoder::fail(std::uint64_t rowNumber, std::size_t column, const std::string &what) const
{
    std::string message = "table " + quoted(m_table.name) + ", row " + std::to_string(rowNumber);
    if (column < m_table.columns.size()) {
        message += ", column " + quoted(m_table.columns[column].name);
    }
    throw WriteError(message + ": " + what);
}

// Matches values to columns by position. The steps depend on their order: offsets are taken from
// out.size() while variable values are appended, and the trailer is then built from these offsets.
// After a throw, out holds a partial row.
void RowEncoder::encode(const std::vector<Value> &row, std::uint64_t rowNumber,
                        std::vector<std::uint8_t> &out)
{
    const std::size_t numCols = m_columns.size();
    const std::size_t head = m_layout.rowCountSize();
    const std::size_t maskSize = (numCols + 7) / 8;
    std::uint8_t mask[32] = {};

    // The fixed area is laid out in full and zeroed, so a null fixed column leaves zero bytes and
    // the columns after it keep their offsets.
    out.assign(head + static_cast<std::size_t>(m_fixedSize), 0);
    out[0] = static_cast<std::uint8_t>(numCols);
    if (head == 2) {
        out[1] = static_cast<std::uint8_t>(numCols >> 8);
    }

    for (std::size_t i = 0; i < numCols; ++i) {
        const Column &col = m_columns[i];
        const Value &v = i < row.size() ? row[i] : Value{};
        // Recorded before the null check, because a null variable column needs an offset too. It
        // adds no bytes, so the next offset is the same and its length reads as 0.
        if (!col.fixed) {
            m_varOffsets[static_cast<std::size_t>(col.varIndex)] =
                static_cast<std::uint32_t>(out.size());
        }
        if (v.kind == Value::Kind::Null) {
            continue;
        }
        // Computed anew for each column, since appending variable data may move the buffer of out.
        std::uint8_t *fixedAt = out.data() + head + col.fixedOffset;
        const auto wrongKind = [&](const char *columnKind) {
            const std::string kind = columnKind;
            const bool vowel = kind.find_first_of("AEIOU") == 0;
            fail(rowNumber, i,
                 std::string(kindName(v.kind)) + " does not fit " + (vowel ? "an " : "a ") + kind +
                     " column");
        };
        switch (col.type) {
            case ColumnType::Boolean:
                if (v.kind != Value::Kind::Integer) {
                    wrongKind("Yes/No");
                }
                if (v.integer == 0) {
                    continue;  // false is a clear bit
                }
                break;
            case ColumnType::Byte:
            case ColumnType::Integer:
            case ColumnType::Long: {
                const char *name = col.type == ColumnType::Byte      ? "Byte"
                                   : col.type == ColumnType::Integer ? "SMALLINT (Integer)"
                                                                     : "INTEGER (Long Integer)";
                if (v.kind != Value::Kind::Integer) {
                    wrongKind(name);
                }
                const std::int64_t lo = col.type == ColumnType::Byte ? 0
                                        : col.type == ColumnType::Integer
                                            ? -32768
                                            : std::numeric_limits<std::int32_t>::min();
                const std::int64_t hi = col.type == ColumnType::Byte ? 255
                                        : col.type == ColumnType::Integer
                                            ? 32767
                                            : std::numeric_limits<std::int32_t>::max();
                if (v.integer < lo || v.integer > hi) {
                    fail(rowNumber, i,
                         std::to_string(v.integer) + " is out of the range of a " + name +
                             " column (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
                }
                // The range check above makes the narrowing exact. For example, -2 becomes
                // FFFFFFFE, of which a two-byte column stores FFFE.
                const auto u = static_cast<std::uint32_t>(static_cast<std::int32_t>(v.integer));
                if (col.size == 1) {
                    fixedAt[0] = static_cast<std::uint8_t>(u);
                } else if (col.size == 2) {
                    put16(fixedAt, u & 0xFFFF);
                } else {
                    put32(fixedAt, u);
                }
                break;
            }
            case ColumnType::Double:
            case ColumnType::DateTime:
                if (v.kind == Value::Kind::Integer) {
                    putDouble(fixedAt, static_cast<double>(v.integer));
                } else if (v.kind == Value::Kind::Real) {
                    putDouble(fixedAt, v.real);
                } else {
                    wrongKind(col.type == ColumnType::Double ? "DOUBLE" : "Date/Time");
                }
                break;
            case ColumnType::Text: {
                if (v.kind != Value::Kind::Text) {
                    wrongKind("text");
                }
                const int limit = m_table.columns[i].textLength;
                // No character takes more than 4 bytes of UTF-8: a longer value cannot fit, and
                // is refused before it is decoded (values may be up to a gigabyte).
                if (v.bytes.size() > 4 * static_cast<std::size_t>(limit)) {
                    fail(rowNumber, i,
                         "a text of " + std::to_string(v.bytes.size()) +
                             " bytes is longer than the column's " + std::to_string(limit) +
                             " characters");
                }
                std::size_t characters = 0;
                long bad = -1;
                // System tables keep their text uncompressed, as real files do.
                switch (encodeText(v.bytes, m_layout, !m_table.system, m_text, characters, bad)) {
                    case TextProblem::None:
                        break;
                    case TextProblem::Malformed:
                        // fail() does not return, so this case and the next ones need no break.
                        fail(rowNumber, i, "the text is not valid UTF-8");
                    case TextProblem::Nul:
                        fail(rowNumber, i,
                             "character " + std::to_string(bad + 1) + " of the text is a NUL");
                    case TextProblem::Unmappable:
                        fail(rowNumber, i,
                             "character " + std::to_string(bad + 1) + " of the text " +
                                 (m_layout.jet3()
                                      ? "has no Windows-1252 code"
                                      : "is outside UCS-2 (the Basic Multilingual Plane)"));
                }
                // In Jet 4, characters outside the Basic Multilingual Plane have been refused by
                // now, so this count is also the number of UCS-2 units.
                if (characters > static_cast<std::size_t>(limit)) {
                    fail(rowNumber, i,
                         "a text of " + std::to_string(characters) +
                             " characters is longer than the column's " + std::to_string(limit));
                }
                out.insert(out.end(), m_text.begin(), m_text.end());
                break;
            }
            case ColumnType::Binary:
                if (v.kind != Value::Kind::Blob) {
                    wrongKind("binary");
                }
                if (v.bytes.size() > 255) {
                    fail(rowNumber, i, "binary data longer than 255 bytes");
                }
                out.insert(out.end(), v.bytes.begin(), v.bytes.end());
                break;
            case ColumnType::Memo:
            case ColumnType::Ole:
                // Reached only by a non-null value; a null Memo or OLE column is stored with a
                // clear mask bit.
                fail(rowNumber, i, "long values are not supported");
        }
        // A set bit means that the column has a value: column 10 is bit 2 of byte 1. Nulls and
        // false Yes/No values have left the loop body before this line.
        mask[col.number / 8] |= static_cast<std::uint8_t>(1u << (col.number % 8));
    }

    const std::size_t nv = static_cast<std::size_t>(m_varCount);
    if (nv > 0) {
        std::size_t eod = out.size();
        m_varOffsets[nv] = static_cast<std::uint32_t>(eod);
        if (m_layout.jet3()) {
            // One-byte offsets: entry k of the jump table names the first offset at or past
            // 256 * (k + 1). Readers derive the table's length from the row length and skip
            // one surplus entry at most; a further one is consulted, and its 0xFF filler
            // matches the end-of-data index of a table with 255 variable columns. When the
            // trailer alone would need two surplus entries, the variable data (which may start
            // anywhere after the fixed area) is moved up to a 256-byte boundary, leaving one.
            const std::size_t trailer = (nv + 1) + 1 + maskSize;
            // Finds the smallest j, from e / 256 upwards, that is not below (row length - 1) /
            // 256, where the row length includes the j jump bytes themselves. With e = 254 and a
            // trailer of 5, j = 0 gives 258 / 256 = 1, and j = 1 gives 259 / 256 = 1, so one entry
            // is used although no offset reaches 256.
            const auto jumpsFor = [trailer](std::size_t e) {
                std::size_t j = e / 256;
                for (;;) {
                    const std::size_t t = (e + trailer + j - 1) / 256;
                    if (t <= j) {
                        return j;
                    }
                    j = t;
                }
            };
            std::size_t jumps = jumpsFor(eod);
            // With 255 variable columns the trailer is 256 + 1 + 32 = 289 bytes. Data ending at
            // 230 would need two entries, neither of them real, so 26 bytes of padding move the
            // end to 256. Two entries are still needed, but one of them is now real.
            if (jumps > eod / 256 + 1) {
                const std::size_t pad = (256 - eod % 256) % 256;
                const std::size_t varStart = head + static_cast<std::size_t>(m_fixedSize);
                out.insert(out.begin() + static_cast<std::ptrdiff_t>(varStart), pad, 0);
                // The end offset is in this vector too. All entries move by the same amount, so
                // the value lengths stay as they were.
                for (auto &o : m_varOffsets) {
                    o += static_cast<std::uint32_t>(pad);
                }
                eod += pad;
                jumps = jumpsFor(eod);
            }
            const std::size_t real = eod / 256;
            // Offsets are stored backwards, the end of data first and the first variable column
            // last. Only the low bytes go here; the jump table supplies the part above 255.
            out.push_back(static_cast<std::uint8_t>(eod & 0xFF));
            for (std::size_t i = nv; i-- > 0;) {
                out.push_back(static_cast<std::uint8_t>(m_varOffsets[i] & 0xFF));
            }
            for (std::size_t k = jumps; k-- > 0;) {
                std::uint8_t entry = 0xFF;
                if (k < real) {
                    std::size_t i = 0;
                    // Stops at index nv at the latest, because k < real means that the end offset
                    // is at least 256 * (k + 1). Offsets 5 and 205 with an end of 305 give entry 0
                    // the value 2.
                    while (m_varOffsets[i] < 256 * (k + 1)) {
                        ++i;
                    }
                    entry = static_cast<std::uint8_t>(i);
                }
                out.push_back(entry);
            }
            out.push_back(static_cast<std::uint8_t>(nv));
        } else {
            const auto push16 = [&out](std::size_t v16) {
                out.push_back(static_cast<std::uint8_t>(v16 & 0xFF));
                out.push_back(static_cast<std::uint8_t>(v16 >> 8));
            };
            for (std::size_t i = nv + 1; i-- > 0;) {
                // An offset past 65535 would be cut here, but such a row is longer than a page and
                // is refused by the check at the end.
                push16(m_varOffsets[i]);
            }
            push16(nv);
        }
    }
    // The mask closes the row in both formats. Without variable columns it follows the fixed area
    // directly, with no offsets and no count between them.
    out.insert(out.end(), mask, mask + maskSize);

    // Checked last, because the trailer, the mask and any Jet 3 padding count towards the length.
    if (out.size() > m_layout.maxRowSize()) {
        fail(rowNumber, m_columns.size(),
             "the row takes " + std::to_string(out.size()) + " bytes, more than a page holds (" +
                 std::to_string(m_layout.maxRowSize()) + ")");
    }
}

}  // namespace jet::detail
