// vantorel-jetreader: reads a Jet file with libmdb and writes its catalog or the rows of one
// table to standard output in the stream format of ado/StreamFormat.h.
//
//   vantorel-jetreader catalog <file>
//   vantorel-jetreader rows <file> <catalog-index> <table-name>
//
// It runs as a separate, resource-limited process because libmdb can loop, crash or allocate
// without bound on a damaged file. Every fault of the file is reported with an exit code of
// StreamFormat.h and a "jetreader: " line on standard error, a crash while reading included;
// the viewer blames the file only for those. The file is opened read-only. Values are taken from
// the raw row bytes, not from libmdb's bound text, which cannot tell Null from the empty text and
// formats numbers in the current locale.

#include <fcntl.h>
#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "JetNumbers.h"
#include "JetText.h"
#include "ado/StreamFormat.h"

namespace {

using namespace ado::stream;

// Large Number (Access 2016 and later); libmdb 1.0 has no name for it.
constexpr int BigIntType = 0x13;

[[noreturn]] void Die(int code, const std::string &message)
{
    std::fprintf(stderr, "jetreader: %s\n", message.c_str());
    std::fflush(stderr);
    std::_Exit(code);
}

/// A crash while reading is caused by the file's data (libmdb on damaged pages), the processor
/// limit by a loop in it, an abort by an allocation beyond the memory limit: each is reported
/// as the file's, with a fixed text (only async-signal-safe calls here).
extern "C" void OnFatalSignal(int sig)
{
    const char *text = "jetreader: its data crashed the reader\n";
    if (sig == SIGXCPU) {
        text = "jetreader: the reader used too much processor time\n";
    } else if (sig == SIGABRT) {
        text = "jetreader: the reader aborted, possibly out of memory\n";
    }
    [[maybe_unused]] const ssize_t n = ::write(2, text, std::strlen(text));
    ::_exit(ExitDataFault);
}

void CatchFatalSignals()
{
    // Its own stack: a crash may come from a stack overflow.
    static std::vector<char> altStack(64 * 1024);
    stack_t ss{};
    ss.ss_sp = altStack.data();
    ss.ss_size = altStack.size();
    ::sigaltstack(&ss, nullptr);
    struct sigaction sa
    {
    };
    sa.sa_handler = OnFatalSignal;
    sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (const int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGXCPU}) {
        ::sigaction(sig, &sa, nullptr);
    }
}

/// Test builds only: VANTOREL_JETREADER_PAUSE=<request>:<point> makes the first helper that
/// reaches <point> ("start" before the file is opened, "row" once the first row is written,
/// "end" once everything is written) of <request> ("catalog" or a table name) create the file
/// "paused" (holding its process id) in $VANTOREL_JETREADER_PAUSE_DIR and wait there until a
/// file "go" appears beside it. Tests change the file or the helper at exactly that moment.
void PauseAt([[maybe_unused]] const char *request, [[maybe_unused]] const char *point)
{
#if defined(VANTOREL_TEST_HOOKS)
    const char *want = std::getenv("VANTOREL_JETREADER_PAUSE");
    const char *dir = std::getenv("VANTOREL_JETREADER_PAUSE_DIR");
    if (!want || !dir || std::string(want) != std::string(request) + ":" + point) {
        return;
    }
    const std::string paused = std::string(dir) + "/paused";
    const std::string go = std::string(dir) + "/go";
    const int fd = ::open(paused.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;  // another helper paused already
    }
    const std::string pid = std::to_string(::getpid());
    [[maybe_unused]] const ssize_t n = ::write(fd, pid.data(), pid.size());
    ::close(fd);
    while (::access(go.c_str(), F_OK) != 0) {
        ::usleep(2000);
    }
#endif
}

/// Buffered writer of the stream to standard output.
class Output
{
public:
    Output() { m_buf.reserve(Capacity); }
    ~Output() = default;

    void U8(std::uint8_t v)
    {
        m_buf.push_back(static_cast<char>(v));
        MaybeFlush();
    }
    void U16(std::uint16_t v) { Little(v, 2); }
    void U32(std::uint32_t v) { Little(v, 4); }
    void U64(std::uint64_t v) { Little(v, 8); }
    void F64(double d)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        U64(bits);
    }
    void Bytes(const char *p, std::size_t n)
    {
        m_buf.append(p, n);
        MaybeFlush();
    }
    void Name(const std::string &s)
    {
        const std::size_t n = s.size() > static_cast<std::size_t>(MaxNameBytes)
                                  ? static_cast<std::size_t>(MaxNameBytes)
                                  : s.size();
        U16(static_cast<std::uint16_t>(n));
        Bytes(s.data(), n);
    }
    void Flush()
    {
        std::size_t done = 0;
        while (done < m_buf.size()) {
            const ssize_t n = ::write(1, m_buf.data() + done, m_buf.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                Die(ExitWriteFailed, "cannot write the output");
            }
            done += static_cast<std::size_t>(n);
        }
        m_buf.clear();
    }

private:
    // Small writes let the viewer start inserting while the rest is read.
    static constexpr std::size_t Capacity = 32 * 1024;
    /// The `size` low bytes of `v`, least significant first, in one append.
    void Little(std::uint64_t v, int size)
    {
        char bytes[8];
        for (int i = 0; i < size; ++i) {
            bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
        m_buf.append(bytes, static_cast<std::size_t>(size));
        MaybeFlush();
    }
    void MaybeFlush()
    {
        if (m_buf.size() >= Capacity) {
            Flush();
        }
    }
    std::string m_buf;
};

struct Database
{
    MdbHandle *mdb = nullptr;
    std::vector<MdbCatalogEntry *> tables;  // user tables in catalog order
};

Database Open(const char *path)
{
    Database db;
    db.mdb = mdb_open(path, MDB_NOFLAGS);
    if (!db.mdb) {
        Die(ExitOpenFailed, "the file could not be opened as a Jet database");
    }
    if (!mdb_read_catalog(db.mdb, MDB_TABLE)) {
        Die(ExitCatalogFailed, "its catalog could not be read");
    }
    for (unsigned int i = 0; i < db.mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(db.mdb->catalog, i));
        if (entry && entry->object_type == MDB_TABLE && !mdb_is_system_table(entry)) {
            db.tables.push_back(entry);
        }
    }
    return db;
}

/// "table NAME" for a message; a damaged catalog can give an entry without a name.
std::string TableName(const MdbCatalogEntry *entry)
{
    if (entry->object_name[0] == '\0') {
        return "a table without a name";
    }
    return std::string("table ") + entry->object_name;
}

MdbTableDef *ReadTable(MdbCatalogEntry *entry)
{
    MdbTableDef *table = mdb_read_table(entry);
    if (!table) {
        Die(ExitCatalogFailed, "the definition of " + TableName(entry) + " could not be read");
    }
    if (!mdb_read_columns(table) || table->num_cols > static_cast<unsigned>(MaxColumns) ||
        !table->columns || table->columns->len != table->num_cols) {
        Die(ExitCatalogFailed, "the columns of " + TableName(entry) + " could not be read");
    }
    return table;
}

int WriteCatalog(const char *path)
{
    PauseAt("catalog", "start");
    Database db = Open(path);
    Output out;
    out.Bytes(Magic, sizeof Magic);
    for (MdbCatalogEntry *entry : db.tables) {
        MdbTableDef *table = ReadTable(entry);
        out.U8(TableRecord);
        out.Name(entry->object_name);
        out.U32(table->num_rows);
        out.U16(static_cast<std::uint16_t>(table->num_cols));
        for (unsigned int c = 0; c < table->num_cols; ++c) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
            out.Name(col->name);
            out.U8(static_cast<std::uint8_t>(col->col_type));
        }
        mdb_free_tabledef(table);
    }
    out.U8(EndRecord);
    out.U32(static_cast<std::uint32_t>(db.tables.size()));
    out.Flush();
    mdb_close(db.mdb);
    return ExitOk;
}

std::int64_t Int64At(const unsigned char *p)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = (v << 8) | p[i];
    }
    return static_cast<std::int64_t>(v);
}

std::uint32_t U32At(const unsigned char *p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

class RowWriter
{
public:
    RowWriter(MdbHandle *mdb, MdbTableDef *table, Output &out)
        : m_mdb(mdb), m_table(table), m_out(out), m_jet4(mdb->f->jet_version != MDB_VER_JET3)
    {
        const unsigned int cp = mdb->f->code_page;
        if (!m_jet4 && cp != 0 && cp != 1252) {
            const std::string name = "CP" + std::to_string(cp);
            m_iconv = iconv_open("UTF-8", name.c_str());
        }
    }
    ~RowWriter()
    {
        if (m_iconv != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(m_iconv);
        }
    }
    RowWriter(const RowWriter &) = delete;
    RowWriter &operator=(const RowWriter &) = delete;

    void Write(const MdbField *fields, std::uint64_t rowNumber)
    {
        m_out.U8(RowRecord);
        for (unsigned int c = 0; c < m_table->num_cols; ++c) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(m_table->columns, c));
            WriteValue(col, fields[c], rowNumber);
        }
    }

private:
    [[noreturn]] void Damaged(const MdbColumn *col, std::uint64_t row)
    {
        Die(ExitReadFailed, "row " + std::to_string(row) + ", column " + col->name + " is damaged");
    }

    [[noreturn]] void TooLong(const MdbColumn *col, std::uint64_t row)
    {
        Die(ExitTooLong, "row " + std::to_string(row) + ", column " + col->name +
                             " holds more than " + std::to_string(MaxMemoBytes) + " bytes");
    }

    void Text(const std::string &s)
    {
        m_out.U8(static_cast<std::uint8_t>(ValueTag::Text));
        m_out.U32(static_cast<std::uint32_t>(s.size()));
        m_out.Bytes(s.data(), s.size());
    }

    void DecodeText(const unsigned char *p, std::size_t n, std::string &s)
    {
        s.clear();
        if (m_jet4) {
            jetreader::AppendJet4Text(p, n, s);
        } else if (m_iconv == reinterpret_cast<iconv_t>(-1)) {
            jetreader::AppendWindows1252(p, n, s);
        } else {
            ConvertWithIconv(p, n, s);
        }
    }

    void ConvertWithIconv(const unsigned char *p, std::size_t n, std::string &s)
    {
        iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(reinterpret_cast<const char *>(p));
        std::size_t inLeft = n;
        std::string buf(n * 4 + 4, '\0');
        char *outp = buf.data();
        std::size_t outLeft = buf.size();
        while (inLeft > 0) {
            if (iconv(m_iconv, &in, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1)) {
                if (outLeft < 1) {
                    break;
                }
                *outp++ = '?';  // a byte the code page does not define
                --outLeft;
                ++in;
                --inLeft;
            }
        }
        s.assign(buf.data(), static_cast<std::size_t>(outp - buf.data()));
    }

    // Memo: a 12-byte header in the row (length with flags in the top bits, then the page and
    // row of the long-value data), the text inline, on one page or on a chain of pages.
    void Memo(const MdbColumn *col, const unsigned char *p, std::size_t n, std::uint64_t row)
    {
        if (n < MDB_MEMO_OVERHEAD) {
            Damaged(col, row);
        }
        const std::uint32_t head = U32At(p);
        const std::size_t length = head & 0x3FFFFFFF;
        if (length > MaxMemoBytes) {
            TooLong(col, row);
        }
        m_memo.clear();
        if (head & 0x80000000u) {
            m_memo.assign(reinterpret_cast<const char *>(p) + MDB_MEMO_OVERHEAD,
                          n - MDB_MEMO_OVERHEAD);
        } else if (head & 0x40000000u) {
            void *buf = nullptr;
            int off = 0;
            std::size_t len = 0;
            if (mdb_find_pg_row(m_mdb, static_cast<int>(U32At(p + 4)), &buf, &off, &len) != 0 ||
                off < 0 ||
                static_cast<std::size_t>(off) + len >
                    static_cast<std::size_t>(m_mdb->fmt->pg_size)) {
                Damaged(col, row);
            }
            m_memo.assign(static_cast<const char *>(buf) + off, len);
        } else if ((head & 0xC0000000u) == 0) {
            std::uint32_t pgRow = U32At(p + 4);
            while (pgRow >> 8) {
                void *buf = nullptr;
                int off = 0;
                std::size_t len = 0;
                if (mdb_find_pg_row(m_mdb, static_cast<int>(pgRow), &buf, &off, &len) != 0 ||
                    off < 0 || len <= 4 ||
                    static_cast<std::size_t>(off) + len >
                        static_cast<std::size_t>(m_mdb->fmt->pg_size)) {
                    Damaged(col, row);
                }
                if (m_memo.size() + len - 4 > MaxMemoBytes) {
                    TooLong(col, row);  // also ends a cyclic chain: every link adds bytes
                }
                const auto *chunk = static_cast<const unsigned char *>(buf) + off;
                m_memo.append(reinterpret_cast<const char *>(chunk) + 4, len - 4);
                pgRow = U32At(chunk);
            }
        } else {
            Damaged(col, row);
        }
        if (m_memo.size() > length && length > 0) {
            m_memo.resize(length);
        }
        DecodeText(reinterpret_cast<const unsigned char *>(m_memo.data()), m_memo.size(), m_text);
        Text(m_text);
    }

    void WriteValue(const MdbColumn *col, const MdbField &f, std::uint64_t row)
    {
        const auto tag = [&](ValueTag t) { m_out.U8(static_cast<std::uint8_t>(t)); };
        if (col->col_type == MDB_BOOL) {
            // A Boolean is stored as its null bit: set means True (-1 in Jet).
            tag(ValueTag::Int16);
            m_out.U16(f.is_null ? 0 : 0xFFFF);
            return;
        }
        if (f.is_null) {
            tag(ValueTag::Null);
            return;
        }
        if (f.start < 0 || f.siz < 0 ||
            static_cast<std::size_t>(f.start) + static_cast<std::size_t>(f.siz) >
                static_cast<std::size_t>(m_mdb->fmt->pg_size)) {
            Damaged(col, row);
        }
        const unsigned char *p = m_mdb->pg_buf + f.start;
        const auto n = static_cast<std::size_t>(f.siz);
        const auto need = [&](std::size_t k) {
            if (n < k) {
                Damaged(col, row);
            }
        };
        switch (col->col_type) {
            case MDB_BYTE:
                need(1);
                tag(ValueTag::Int16);
                m_out.U16(p[0]);
                return;
            case MDB_INT:
                need(2);
                tag(ValueTag::Int16);
                m_out.U16(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
                return;
            case MDB_LONGINT:
                need(4);
                tag(ValueTag::Int32);
                m_out.U32(U32At(p));
                return;
            case MDB_FLOAT: {
                need(4);
                const std::uint32_t bits = U32At(p);
                float v;
                std::memcpy(&v, &bits, sizeof v);
                tag(ValueTag::Double);
                m_out.F64(static_cast<double>(v));
                return;
            }
            case MDB_DOUBLE: {
                need(8);
                const std::int64_t bits = Int64At(p);
                double v;
                std::memcpy(&v, &bits, sizeof v);
                tag(ValueTag::Double);
                m_out.F64(v);
                return;
            }
            case MDB_MONEY:
                need(8);
                tag(ValueTag::Double);
                m_out.F64(static_cast<double>(Int64At(p)) / 10000.0);
                return;
            case MDB_NUMERIC:
                // libmdb 1.0 swaps the names: col_prec holds the scale, col_scale the precision.
                need(17);
                tag(ValueTag::Double);
                m_out.F64(jetreader::DecimalValue(p, col->col_prec));
                return;
            case BigIntType:
                // Large Number: libmdb cannot format it, but the 8 bytes are in the row.
                need(8);
                tag(ValueTag::Int64);
                m_out.U64(static_cast<std::uint64_t>(Int64At(p)));
                return;
            case MDB_DATETIME: {
                need(8);
                const std::int64_t bits = Int64At(p);
                double v;
                std::memcpy(&v, &bits, sizeof v);
                // libmdb's own conversion gives no date before 1899-12-30 or after 4637.
                if (!jetreader::DateTimeText(v, m_text)) {
                    Damaged(col, row);
                }
                Text(m_text);
                return;
            }
            case MDB_TEXT:
                DecodeText(p, n, m_text);
                Text(m_text);
                return;
            case MDB_MEMO:
                Memo(col, p, n, row);
                return;
            default:
                // OLE objects, binary, replication ids and complex columns are not read.
                tag(ValueTag::Null);
                return;
        }
    }

    MdbHandle *m_mdb;
    MdbTableDef *m_table;
    Output &m_out;
    bool m_jet4;
    iconv_t m_iconv = reinterpret_cast<iconv_t>(-1);
    std::string m_text;
    std::string m_memo;
};

int WriteRows(const char *path, const char *indexText, const char *name)
{
    char *end = nullptr;
    const long index = std::strtol(indexText, &end, 10);
    PauseAt(name, "start");
    Database db = Open(path);
    if (!end || *end || index < 0 || static_cast<std::size_t>(index) >= db.tables.size() ||
        std::strcmp(db.tables[static_cast<std::size_t>(index)]->object_name, name) != 0) {
        Die(ExitNoSuchTable, std::string("table ") + name + " is no longer in the catalog");
    }
    MdbTableDef *table = ReadTable(db.tables[static_cast<std::size_t>(index)]);
    Output out;
    out.Bytes(Magic, sizeof Magic);
    RowWriter writer(db.mdb, table, out);
    std::vector<MdbField> fields(256);
    std::uint64_t rows = 0;
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        int start = 0;
        std::size_t len = 0;
        if (table->cur_row == 0 ||
            mdb_find_row(db.mdb, static_cast<int>(table->cur_row) - 1, &start, &len) != 0) {
            Die(ExitReadFailed, "row " + std::to_string(rows + 1) + " could not be located");
        }
        start &= 0x1FFF;
        if (static_cast<std::size_t>(start) + len >
                static_cast<std::size_t>(db.mdb->fmt->pg_size) ||
            !mdb_crack_row(table, start, len, fields.data())) {
            Die(ExitReadFailed, "row " + std::to_string(rows + 1) + " is damaged");
        }
        ++rows;
        writer.Write(fields.data(), rows);
        if (rows == 1) {
            out.Flush();
            PauseAt(name, "row");
        }
        if (rows >= 0xFFFFFFFFu) {
            Die(ExitReadFailed, "the table holds too many rows");
        }
    }
    out.U8(EndRecord);
    out.U32(static_cast<std::uint32_t>(rows));
    out.Flush();
    PauseAt(name, "end");
    mdb_free_tabledef(table);
    mdb_close(db.mdb);
    return ExitOk;
}

}  // namespace

int main(int argc, char **argv)
{
    CatchFatalSignals();
    if (argc == 3 && std::strcmp(argv[1], "catalog") == 0) {
        return WriteCatalog(argv[2]);
    }
    if (argc == 5 && std::strcmp(argv[1], "rows") == 0) {
        return WriteRows(argv[2], argv[3], argv[4]);
    }
    std::fprintf(stderr,
                 "usage: vantorel-jetreader catalog <file>\n"
                 "       vantorel-jetreader rows <file> <catalog-index> <table-name>\n");
    return ExitUsage;
}
