// What the viewer holds is bounded absolutely, not only relative to the file: a small file whose
// long values all point at one long value would otherwise make gigabytes. Past the bound a
// table gives "holds more data than Vantorel can read", within seconds, and its memory is
// given back.

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Fixtures.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "ado/Recordset.h"
#include "ado/SqliteMirror.h"

namespace {

constexpr std::size_t PageSize = 2048;  // Jet 3
constexpr char RowsPlaceholder[] = "@@@@@@@@@@@@";
constexpr char TooLongPlaceholder[] = "############";

void Put32(std::string &bytes, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

/// A Jet 3 file whose tables MEMOS (`rows` rows) and FEWMEMOS (`fewRows` rows) have a Memo column
/// NOTE whose values all point at one long value of `pages` data pages (2,032 bytes of text
/// each), and whose table TOOLONG holds one value that claims 9 MiB. Written by our writer with
/// a 12-byte text standing for each long-value header, then patched: the column type becomes
/// Memo, the placeholders become headers, the long value's pages are appended.
std::string CraftedMemoFile(const testsupport::TempDir &dir, int rows, int fewRows, int pages)
{
    std::string sql;
    for (const auto &[table, count, placeholder] :
         {std::tuple<const char *, int, const char *>{"MEMOS", rows, RowsPlaceholder},
          {"FEWMEMOS", fewRows, RowsPlaceholder},
          {"TOOLONG", 1, TooLongPlaceholder}}) {
        sql += std::string("CREATE TABLE ") + table + " (ID INTEGER, NOTE TEXT(12));";
        for (int i = 0; i < count; ++i) {
            sql += std::string("INSERT INTO ") + table + " VALUES (" + std::to_string(i) + ", '" +
                   placeholder + "');";
        }
    }
    const std::string path = fixtures::Write(dir, sql, jet::Format::Jet3);
    std::string bytes = testsupport::ReadFile(path);

    // Table definitions without indexes: column entries (18 bytes) from offset 43, then the
    // names. The second column of each of the three tables becomes a Memo (0x0C).
    static const std::string names = std::string("\x02ID\x04NOTE", 8);
    int patchedColumns = 0;
    for (std::size_t page = 0; page * PageSize < bytes.size(); ++page) {
        const std::size_t at = page * PageSize;
        if (bytes[at] == 0x02 && bytes.compare(at + 43 + 2 * 18, names.size(), names) == 0 &&
            bytes[at + 43 + 18] == 0x0A) {
            bytes[at + 43 + 18] = 0x0C;
            ++patchedColumns;
        }
    }
    EXPECT_EQ(patchedColumns, 3);

    // The long value: a chain of data pages, one row each: the next page's pointer, then text.
    const auto first = static_cast<std::uint32_t>(bytes.size() / PageSize);
    for (int i = 0; i < pages; ++i) {
        std::string page(PageSize, 'x');
        page.replace(0, 12, std::string(12, '\0'));
        page[0] = 0x01;
        page[1] = 0x01;
        page[8] = 1;    // one row
        page[10] = 12;  // starting at 12, to the page's end
        const auto number = first + static_cast<std::uint32_t>(i);
        Put32(page, 12, i + 1 < pages ? (number + 1) << 8 : 0);
        bytes += page;
    }
    const std::uint32_t length = static_cast<std::uint32_t>(pages) * (PageSize - 16);
    for (const auto &[placeholder, claimed] :
         {std::pair<const char *, std::uint32_t>{RowsPlaceholder, length},
          {TooLongPlaceholder, 9u << 20}}) {
        std::string header(12, '\0');
        Put32(header, 0, claimed);  // flags 0: the value lies on a chain of pages
        Put32(header, 4, first << 8);
        for (std::size_t at = bytes.find(placeholder); at != std::string::npos;
             at = bytes.find(placeholder, at)) {
            bytes.replace(at, 12, header);
        }
    }
    testsupport::WriteFile(path, bytes);
    return path;
}

/// This process's resident memory, current and peak since the last ResetPeak, in bytes.
std::uint64_t StatusBytes(const std::string &key)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::stoull(line.substr(key.size() + 1)) * 1024;
        }
    }
    return 0;
}

bool ResetPeak()
{
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

TEST(MemoryBound, LongValuesAllPointingAtOneGiveTheMessageAndTheirMemoryBack)
{
    constexpr std::uint64_t LimitMiB = 24;
    ::setenv("VANTOREL_MIRROR_LIMIT_MB", std::to_string(LimitMiB).c_str(), 1);
    testsupport::TempDir dir;
    // 60 values of 1 MiB from a file of 1.1 MB: under the bound relative to the file (64 times
    // its size), over the absolute one.
    const std::string path = CraftedMemoFile(dir, 60, 16, 516);
    auto conn = ado::Connection::Create();
    conn->Open(fixtures::ConnectionTextFor(path));
    if (!ResetPeak()) {
        GTEST_SKIP() << "/proc/self/clear_refs cannot be written: the peak cannot be measured";
    }
    const std::uint64_t before = StatusBytes("VmRSS");
    const auto started = std::chrono::steady_clock::now();
    try {
        conn->Execute("SELECT COUNT(*) FROM MEMOS");
        ADD_FAILURE() << "the table was mirrored whole";
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.Description(),
                  "The database file " + path + " holds more data than Vantorel can read (MEMOS).");
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::uint64_t peak = StatusBytes("VmHWM");
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("peakGrowthMiB", std::to_string((peak - before) >> 20));
    // The mirror stays within the limit; beside it the reader's stream holds one value. (The
    // address sanitizer keeps freed memory in quarantine: there the figure says nothing.)
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(peak - before, (LimitMiB + 4) << 20);
#endif

    // The failed table's memory was given back: 16 MiB more fit under the 24 MiB limit.
    EXPECT_EQ(
        conn->Execute("SELECT COUNT(*), SUM(LENGTH(NOTE)) FROM FEWMEMOS")->Fields().Item(1).Value(),
        ado::FieldValue::FromInt32(16 * 516 * 2032));
    ::unsetenv("VANTOREL_MIRROR_LIMIT_MB");
}

TEST(MemoryBound, AValueLongerThanTheReaderTakesGivesTheMessage)
{
    testsupport::TempDir dir;
    const std::string path = CraftedMemoFile(dir, 1, 1, 2);
    auto conn = ado::Connection::Create();
    conn->Open(fixtures::ConnectionTextFor(path));
    try {
        conn->Execute("SELECT COUNT(*) FROM TOOLONG");
        ADD_FAILURE() << "a value of 9 MiB was read";
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.Description(), "The database file " + path +
                                       " holds more data than Vantorel can read (TOOLONG).");
    }
    EXPECT_EQ(conn->Execute("SELECT LENGTH(NOTE) FROM MEMOS")->Fields().Item(0).Value(),
              ado::FieldValue::FromInt32(2 * 2032));
}

/// The bytes this process's allocator has handed out and not got back.
std::uint64_t HeapInUse()
{
    return static_cast<std::uint64_t>(mallinfo2().uordblks);
}

TEST(MemoryBound, AMirroredTableLeavesOnlyASmallCacheInMemory)
{
    testsupport::TempDir dir;
    // 32 values of 1 MiB: the table's copy takes three times the cache kept.
    constexpr int Values = 32;
    static_assert(Values * (1u << 20) > 3 * ado::SqliteMirror::KeptCacheBytes);
    const std::string path = CraftedMemoFile(dir, 1, Values, 516);
    auto conn = ado::Connection::Create();
    conn->Open(fixtures::ConnectionTextFor(path));
    [[maybe_unused]] const std::uint64_t before = HeapInUse();
    const auto result = conn->Execute("SELECT COUNT(*), SUM(LENGTH(NOTE)) FROM FEWMEMOS");
    EXPECT_EQ(result->Fields().Item(1).Value(), ado::FieldValue::FromInt32(Values * 516 * 2032));
    [[maybe_unused]] const std::uint64_t after = HeapInUse();
    // (The address sanitizer's allocator keeps no such figure.)
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(after, before + ado::SqliteMirror::KeptCacheBytes + (4u << 20))
        << "the table's copy stayed in memory";
#endif
    // Read back from the file: every value whole.
    EXPECT_EQ(conn->Execute("SELECT MIN(LENGTH(NOTE)), MAX(LENGTH(NOTE)) FROM FEWMEMOS")
                  ->Fields()
                  .Item(0)
                  .Value(),
              ado::FieldValue::FromInt32(516 * 2032));
}

TEST(MemoryBound, NoRoomForTheWorkingCopyIsSaidAndTheTableCanBeReadLater)
{
    testsupport::TempDir dir;
    const std::string path = CraftedMemoFile(dir, 1, 16, 516);
    auto conn = ado::Connection::Create();
    conn->Open(fixtures::ConnectionTextFor(path));

    // No file of this process may grow beyond 1 MiB: the temporary file cannot take the table.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1u << 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        conn->Execute("SELECT COUNT(*) FROM FEWMEMOS");
    } catch (const ado::Error &e) {
        message = e.Description();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(message.rfind("The database file " + path +
                                " could not be read (table FEWMEMOS): its working copy cannot be "
                                "written to the temporary folder (",
                            0),
              0u)
        << message;

    // Nothing of the table stayed: with room again it is read whole.
    EXPECT_EQ(
        conn->Execute("SELECT COUNT(*), SUM(LENGTH(NOTE)) FROM FEWMEMOS")->Fields().Item(1).Value(),
        ado::FieldValue::FromInt32(16 * 516 * 2032));
}

}  // namespace
