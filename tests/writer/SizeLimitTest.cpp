// A database that would outgrow the largest file Jet opens is refused, not truncated. The
// limit is lowered here so that a few hundred rows reach it.

#include <gtest/gtest.h>

#include "TempDir.h"
#include "jetwriter/JetFileWriter.h"

using testsupport::TempDir;
using namespace jet::detail;

namespace {

class RepeatedRows : public RowSource
{
public:
    explicit RepeatedRows(int count) : m_left(count) {}
    bool next(std::vector<Value> &row) override
    {
        if (m_left-- <= 0) {
            return false;
        }
        row = {Value::fromText(m_text)};
        return true;
    }

private:
    int m_left;
    std::string m_text = std::string(255, 'x');
};

TEST(SizeLimit, RefusedWithTheTableNamedAndNoFileLeft)
{
    for (const jet::Format format : {jet::Format::Jet3, jet::Format::Jet4}) {
        TempDir dir;
        const std::vector<TableDefinition> tables = {
            {"Wide", false, {{"t", ColumnType::Text, 255}}}};
        const auto rows = [](int count) {
            return [count](std::size_t) { return std::make_unique<RepeatedRows>(count); };
        };
        // Within the limit the same table is written.
        EXPECT_NO_THROW(JetFileWriter(dir.File("small.mdb"), format, 40).write(tables, rows(20)));
        try {
            JetFileWriter(dir.File("big.mdb"), format, 40).write(tables, rows(2000));
            ADD_FAILURE() << "no WriteError";
        } catch (const jet::WriteError &e) {
            EXPECT_NE(std::string(e.what()).find("table \"Wide\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("largest file Jet opens"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"small.mdb"});
    }
}

}  // namespace
