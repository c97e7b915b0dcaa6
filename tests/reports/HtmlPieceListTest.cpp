// The HTML page's data as the writer makes it: shared sub-trees once, the level limit, extended
// quantities computed along the path only where the report's figures follow from the
// quantities, texts that cannot end the script, and figures beyond the range of numbers. The
// page in a browser is html_page.py's.

#include <cmath>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "reports/HtmlPieceList.h"
#include "reports/ReportFormats.h"

namespace {

using reports::Cell;
using reports::Report;

/// An explosion's columns; rows as (level, ID, description, quantity, extended).
Report Explosion(const std::vector<std::tuple<int, std::string, std::string, double, double>> &rows)
{
    Report report;
    report.name = "explode";
    report.title = "Explosion of T";
    report.part = "T";
    report.source = "plant.mdb";
    report.columns = {{"Level", true},        {"Kind", false},    {"ID", false},
                      {"Description", false}, {"Quantity", true}, {"Extended quantity", true},
                      {"Note", false}};
    for (const auto &[level, id, description, quantity, extended] : rows) {
        report.rows.push_back(
            {level,
             {Cell(double(level)), Cell(std::string("purchased")), Cell(id), Cell(description),
              level == 0 ? Cell() : Cell(quantity), Cell(extended), Cell(std::string())}});
    }
    return report;
}

std::string Page(const Report &report, const reports::HtmlPieceListOptions &options = {})
{
    std::ostringstream out;
    reports::WriteHtmlPieceList(report, out, options);
    return out.str();
}

/// The text of the page's data element.
std::string DataText(const std::string &page)
{
    const std::string open = "id=\"piece-list-data\">";
    const std::size_t start = page.find(open) + open.size();
    return page.substr(start, page.find("</script>", start) - start);
}

QJsonObject Data(const std::string &page)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(DataText(page))).object();
}

TEST(HtmlPieceList, WritesASharedSubTreeOnce)
{
    // T uses S twice with the same quantity and once with another; S uses M.
    const Report report = Explosion({{0, "T", "Top", 0, 1},
                                     {1, "S", "Sub", 2, 2},
                                     {2, "M", "Mat", 3, 6},
                                     {1, "S", "Sub", 2, 2},
                                     {2, "M", "Mat", 3, 6},
                                     {1, "S", "Sub", 5, 5},
                                     {2, "M", "Mat", 3, 15}});
    const QJsonObject data = Data(Page(report));
    EXPECT_TRUE(data["derived"].toBool());
    // M once, S with 2 once, S with 5 once, T: four records for seven rows.
    const QJsonArray records = data["records"].toArray();
    ASSERT_EQ(records.size(), 4);
    const QJsonArray top = data["top"].toArray()[0].toArray();
    const QJsonArray root = records[top[0].toInt()].toArray();
    EXPECT_EQ(root[0].toInt(), 2 * 3);
    EXPECT_EQ(root[1].toInt(), root[2].toInt());
    EXPECT_NE(root[1].toInt(), root[3].toInt());
    EXPECT_EQ(top[1].toDouble(), 1);
}

TEST(HtmlPieceList, KeepsTheFiguresWhenTheyDoNotFollowTheQuantities)
{
    // Sorted by a column, the rows' levels no longer give each row its parent's figure.
    const Report report = Explosion({{0, "T", "Top", 0, 1}, {1, "M", "Mat", 3, 7}});
    const QJsonObject data = Data(Page(report));
    EXPECT_FALSE(data["derived"].toBool());
    EXPECT_TRUE(DataText(Page(report)).find(",7") != std::string::npos);
}

TEST(HtmlPieceList, LeavesOutRowsBelowTheLevelLimitAndSaysSo)
{
    const Report report =
        Explosion({{0, "T", "Top", 0, 1}, {1, "S", "Sub", 2, 2}, {2, "M", "Mat", 3, 6}});
    reports::HtmlPieceListOptions options;
    options.levels = 1;
    const QJsonObject data = Data(Page(report, options));
    EXPECT_EQ(data["records"].toArray().size(), 2);
    EXPECT_EQ(data["notes"].toArray().last().toString(), "Rows below level 1 are left out.");
    EXPECT_EQ(Data(Page(report))["records"].toArray().size(), 3);
}

TEST(HtmlPieceList, KeepsEveryTextFromEndingTheScriptOrBecomingMarkup)
{
    const std::string hostile[] = {"</script><script>alert(1)</script>",
                                   "<!-- <script>",
                                   "a\u2028b\u2029c",
                                   "<b>&amp;</b>",
                                   "\"quoted\" \\ back",
                                   "{{data}} {{title}}"};
    for (const std::string &text : hostile) {
        SCOPED_TRACE(text);
        Report report = Explosion({{0, "T", text, 0, 1}});
        report.title = "Explosion of " + text;
        report.source = text;
        const std::string page = Page(report);
        const std::string data = DataText(page);
        for (const char *sequence : {"<", ">", "&", "\u2028", "\u2029"}) {
            EXPECT_EQ(data.find(sequence), std::string::npos) << sequence;
        }
        // Two scripts, each ended once; the title's text escaped.
        std::size_t ends = 0;
        for (std::size_t at = 0; (at = page.find("</script>", at)) != std::string::npos; ++at) {
            ++ends;
        }
        EXPECT_EQ(ends, 2U);
        if (text.find_first_of("<>&\"") != std::string::npos) {
            EXPECT_EQ(page.find("<title>Explosion of " + text), std::string::npos);
        }
        bool found = false;
        for (const auto value : Data(page)["strings"].toArray()) {
            found = found || value.toString().toStdString() == text;
        }
        EXPECT_TRUE(found);
    }
}

TEST(HtmlPieceList, RefusesFiguresBeyondTheRangeOfNumbersBeforeWriting)
{
    const Report report = Explosion({{0, "T", "Top", 0, 1}, {1, "M", "Mat", 1, INFINITY}});
    std::ostringstream out;
    EXPECT_THROW(reports::WriteHtmlPieceList(report, out), reports::NumberOutOfRange);
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
