/*
 * Compares tables read back from a Jet file with the generated tables that were written to it.
 * Each table is looked up by name, then its shape is checked before its cells. A fatal assertion
 * leaves only the function it stands in, so a failed comparison of the first reader's result still
 * lets the second reader run.
 */
#include "ExpectSame.h"

#include <gtest/gtest.h>

namespace writertest {

/// Compares what a reader gave back with what was written; reports at most a few differing
/// values per table.
void expectSame(const std::vector<GeneratedTable> &written, const ReadDatabase &read,
                jet::Format format, const std::string &reader)
{
    SCOPED_TRACE(reader);
    ASSERT_EQ(read.size(), written.size()) << "number of user tables";
    for (const GeneratedTable &t : written) {
        SCOPED_TRACE("table " + t.name);
        const auto it = read.find(t.name);
        // Without this stop, the next line would dereference the end iterator; the tables after
        // the missing one are not compared.
        ASSERT_NE(it, read.end()) << "table missing";
        const ReadTable &r = it->second;
        EXPECT_EQ(r.rowCount, static_cast<long long>(t.rows.size())) << "row count in definition";
        ASSERT_EQ(r.columns.size(), t.columns.size());
        for (std::size_t c = 0; c < t.columns.size(); ++c) {
            const GeneratedColumn &g = t.columns[c];
            EXPECT_EQ(r.columns[c].name, g.name);
            EXPECT_EQ(r.columns[c].type, g.jetType) << g.name;
            if (g.jetType == 10) {
                // Sizes are in bytes: a text column of 40 characters must report 40 in Jet 3 and
                // 80 in Jet 4.
                EXPECT_EQ(r.columns[c].size,
                          format == jet::Format::Jet3 ? g.textLength : 2 * g.textLength)
                    << g.name;
            }
        }
        // The loops below index both row lists with the same number, so unequal counts must end
        // the comparison here.
        ASSERT_EQ(r.rows.size(), t.rows.size());
        int reported = 0;
        for (std::size_t row = 0; row < t.rows.size() && reported < 5; ++row) {
            for (std::size_t c = 0; c < t.columns.size() && reported < 5; ++c) {
                if (!(r.rows[row][c] == t.rows[row][c])) {
                    ++reported;
                    ADD_FAILURE() << "row " << row + 1 << ", column " << t.columns[c].name
                                  << ": wrote " << t.rows[row][c] << ", read " << r.rows[row][c];
                }
            }
        }
    }
}

void expectBothReadersAgree(const std::vector<GeneratedTable> &tables, jet::Format format,
                            const std::string &mdbPath)
{
    ReadDatabase viaLibmdb;
    std::string error;
    ASSERT_TRUE(LibmdbReader::read(mdbPath, viaLibmdb, error)) << error;
    expectSame(tables, viaLibmdb, format, "libmdb");
    if (!NodeReader::unavailableReason().empty()) {
        return;  // the caller reports the skip
    }
    ReadDatabase viaNode;
    ASSERT_TRUE(NodeReader::read(mdbPath, viaNode, error)) << error;
    expectSame(tables, viaNode, format, "mdb-reader");
}

}  // namespace writertest
