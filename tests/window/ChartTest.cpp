// The reports' bar charts: the routing totals' setup and run time per resource and the summary's
// shortage per material (the 30 largest), their bars read back from the SVG drawing and compared
// with the report's numbers; the chart in the report window, its exports, and its page in the
// report's PDF.

#include <QByteArray>
#include <QImage>
#include <QLineEdit>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelDatabase.h"
#include "RecordingMessageBoxes.h"
#include "ReportFiles.h"
#include "ReportFixtures.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "reports/ReportChart.h"
#include "reports/ReportKind.h"
#include "start/MainModule.h"
#include "window/charts/BarChartPainter.h"
#include "window/charts/ChartView.h"
#include "window/reports/ReportWindow.h"

namespace {

/// The structure of ReportFixtures.h and SHORT, using 35 materials S1 ... S35 of no stock, Si
/// i times, so that 35 materials are short.
std::string ChartSql()
{
    // The first row is written together with the INSERT so that the loop can put a comma before
    // each further one: i = 2 adds ", ('SHORT', 'S2', 2)". The statement is closed after the loop.
    std::string sql = StructureSql() + "INSERT INTO BOM000 VALUES ('SHORT', 'S1', 1)";
    for (int i = 2; i <= 35; ++i) {
        sql += ", ('SHORT', 'S" + std::to_string(i) + "', " + std::to_string(i) + ")";
    }
    return sql + ";\n";
}

/// A bar as an SVG drawing shows it: its label, its segments' widths (in the series' order) and
/// the total written at its end.
struct DrawnBar
{
    std::string label;
    // Holds the rectangles found, so a value of zero that was not drawn has no entry, and a
    // position here is not always the series' number.
    std::vector<double> widths;
    std::string total;
};

/// Reads the bars back from a chart's SVG: the rectangles filled in a series' colour after the
/// legend's swatches, grouped by their row, and the texts of each row left and right of them.
std::vector<DrawnBar> BarsInSvg(const QByteArray &svg, int series)
{
    // Keyed by the colour's name as "#rrggbb", the form in which the fill attributes are compared.
    // The lookup below needs only to know whether a fill belongs to a series.
    std::map<QString, int> seriesOfColour;
    for (int s = 0; s < series; ++s) {
        seriesOfColour[BarChartPainter::SeriesColour(s).name()] = s;
    }
    struct Segment
    {
        double x, y, width, height;
    };
    std::vector<Segment> segments;
    struct Text
    {
        double x, y;
        std::string text;
    };
    std::vector<Text> texts;
    // One entry per open g element, the innermost last. A group without a fill of its own repeats
    // the enclosing group's, so back() is the fill that applies to a rectangle inside it.
    std::vector<QString> fills;
    int swatches = 0;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Must mirror the push for each opening g, or later rectangles would be given the fill of
        // a group already closed.
        if (token == QXmlStreamReader::EndElement && reader.name() == QStringLiteral("g")) {
            fills.pop_back();
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes a = reader.attributes();
        auto number = [&](const char *name) { return a.value(QLatin1String(name)).toDouble(); };
        if (reader.name() == QStringLiteral("g")) {
            fills.push_back(a.hasAttribute(QStringLiteral("fill"))
                                ? a.value(QStringLiteral("fill")).toString()
                                : (fills.empty() ? QString() : fills.back()));
        } else if (reader.name() == QStringLiteral("rect") && !fills.empty() &&
                   seriesOfColour.count(fills.back()) != 0) {
            // Relies on the legend being drawn before the bars: with two series the first two
            // matching rectangles are skipped and the third is the first bar's first segment.
            if (swatches++ < series) {
                continue;  // the legend
            }
            segments.push_back({number("x"), number("y"), number("width"), number("height")});
        } else if (reader.name() == QStringLiteral("text")) {
            const double x = number("x");
            const double y = number("y");
            // readElementText moves the reader on to the element's end tag, which is why the
            // position is read before it.
            texts.push_back({x, y, reader.readElementText().toStdString()});
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    std::vector<DrawnBar> bars;
    std::vector<std::pair<double, double>> rows;  // top and bottom of each bar
    for (const Segment &segment : segments) {
        // Segments of one bar share their top edge, so a different y starts a new bar. The
        // comparison is with the latest bar alone, so the drawing must finish one bar before it
        // begins the next.
        if (rows.empty() || std::abs(segment.y - rows.back().first) > 0.01) {
            bars.emplace_back();
            rows.emplace_back(segment.y, segment.y + segment.height);
        }
        bars.back().widths.push_back(segment.width);
    }
    for (std::size_t b = 0; b < bars.size(); ++b) {
        // The first segment's x serves as the left edge of all bars: a text that starts left of it
        // is a label, any other is a total. The loop runs only when there are bars, so front() has
        // a segment to return.
        const double left = segments.front().x;
        for (const Text &text : texts) {
            // An SVG text's y is its baseline, so it may lie up to 4 units below the bar. Should
            // two texts on one side match, the later one wins.
            if (text.y >= rows[b].first && text.y <= rows[b].second + 4) {
                (text.x < left ? bars[b].label : bars[b].total) = text.text;
            }
        }
    }
    return bars;
}

// The database is written once and shared by the suite's tests, which reach it through
// MainModule::gConnection, so a test must not change it. The message recorder is new for each
// test, since GoogleTest builds a fresh fixture object every time.
class Charts : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<ModelDatabase>("charts", ChartSql()); }
    static void TearDownTestSuite() { s_db.reset(); }

    static reports::Report Run(reports::ReportKind kind, const std::string &part, double units)
    {
        reports::ReportOptions options;
        options.units = units;
        return reports::RunReport(kind, MainModule::gConnection, part, options);
    }

    static inline std::unique_ptr<ModelDatabase> s_db;
    RecordingMessageBoxes m_messages;
};

/// The bars a report should give, taken from its rows by hand: routing, (resource, setup, run);
/// summary, (material, shortage) of the short materials; largest total first, at most `most`.
std::vector<reports::ReportChart::Bar> ExpectedBars(const reports::Report &report, std::size_t most)
{
    std::vector<reports::ReportChart::Bar> bars;
    for (const reports::Row &row : report.rows) {
        // Cells are found by column caption and read with std::get, which throws when the cell
        // holds another type. A renamed or retyped column therefore shows up here and not as a
        // wrong bar.
        auto cell = [&](const char *name) { return row.cells[report.ColumnIndex(name)]; };
        if (report.name == "routing") {
            bars.push_back({std::get<std::string>(cell("Resource")),
                            {std::get<double>(cell("Setup time (min)")),
                             std::get<double>(cell("Run time (min)"))}});
        } else if (std::get<std::string>(cell("Kind")) == "material" &&
                   std::get<double>(cell("Shortage")) > 0) {
            bars.push_back(
                {std::get<std::string>(cell("ID")), {std::get<double>(cell("Shortage"))}});
        }
    }
    // Stable, so bars with equal totals keep the order of the report's rows; the chart under test
    // has to break ties the same way.
    std::stable_sort(bars.begin(), bars.end(),
                     [](const auto &a, const auto &b) { return a.Total() > b.Total(); });
    // Cutting after the sort keeps the largest: of SHORT's 35 materials, whose shortages are 1 to
    // 35 for one unit, S35 down to S6 remain with a limit of 30. The min keeps a shorter list from
    // being padded with empty bars.
    bars.resize(std::min(bars.size(), most));
    return bars;
}

// Checks in two steps: the chart's data against bars worked out from the report's rows, then the
// SVG read back against those same bars. A failure in the first step points at ChartOf, one in the
// second at the painter.
TEST_F(Charts, TheBarsDrawnAreTheReportsNumbers)
{
    struct Case
    {
        reports::ReportKind kind;
        const char *part;
        double units;
        std::size_t bars;
    };
    // The bar counts are written out so that the chart and ExpectedBars cannot agree on a wrong
    // number unnoticed. SHORT is the case that reaches the limit, 35 materials giving 30 bars.
    const Case cases[] = {{reports::ReportKind::Routing, "T", 20, 5},
                          {reports::ReportKind::Routing, "T", 1, 5},
                          {reports::ReportKind::Summary, "T", 20, 3},
                          {reports::ReportKind::Summary, "SHORT", 1, 30}};
    for (const Case &c : cases) {
        const reports::Report report = Run(c.kind, c.part, c.units);
        const std::string name = report.name + " of " + c.part;
        const std::optional<reports::ReportChart> chart = reports::ChartOf(report);
        ASSERT_TRUE(chart) << name;
        const auto expected = ExpectedBars(report, reports::MaxShortageBars);
        ASSERT_EQ(chart->bars.size(), c.bars) << name;
        ASSERT_EQ(expected.size(), c.bars) << name;
        for (std::size_t b = 0; b < expected.size(); ++b) {
            EXPECT_EQ(chart->bars[b].label, expected[b].label) << name;
            EXPECT_EQ(chart->bars[b].values, expected[b].values) << name;
        }

        const std::vector<DrawnBar> drawn =
            BarsInSvg(BarChartPainter::Svg(*chart), static_cast<int>(chart->series.size()));
        ASSERT_EQ(drawn.size(), expected.size()) << name;
        // The widths' scale is that of the largest bar (the first).
        double firstWidth = 0;
        for (double width : drawn[0].widths) {
            firstWidth += width;
        }
        // Drawing units per report unit, taken from the largest bar. If that bar were 300 wide for
        // a total of 150, the scale would be 2 and a segment 40 wide would have to stand for 20.
        const double scale = firstWidth / expected[0].Total();
        for (std::size_t b = 0; b < drawn.size(); ++b) {
            EXPECT_EQ(drawn[b].label, expected[b].label) << name << " bar " << b;
            EXPECT_EQ(drawn[b].total, reports::CellText(expected[b].Total()))
                << name << " bar " << b;
            // A value of zero gets no rectangle, so zeros are dropped before widths and values are
            // paired: {0, 12} leaves one width, to be compared with 12. The series number in the
            // failure message counts the drawn segments.
            std::vector<double> values;
            for (std::size_t s = 0; s < expected[b].values.size(); ++s) {
                if (expected[b].values[s] > 0) {
                    values.push_back(expected[b].values[s]);
                }
            }
            ASSERT_EQ(drawn[b].widths.size(), values.size()) << name << " bar " << b;
            for (std::size_t s = 0; s < values.size(); ++s) {
                // The tolerance is a thousandth of the largest total for every bar, as all share
                // one scale: with a largest total of 1800 a segment may be off by 1.8.
                EXPECT_NEAR(drawn[b].widths[s] / scale, values[s], expected[0].Total() * 1e-3)
                    << name << " bar " << b << " series " << s;
            }
        }
    }
    EXPECT_FALSE(reports::ChartOf(Run(reports::ReportKind::Explode, "T", 1)));
    EXPECT_FALSE(reports::ChartOf(Run(reports::ReportKind::WhereUsed, "M2", 1)));
}

TEST(BarCharts, AChartOfThousandsOfBarsStaysWithinWhatTheFilesHold)
{
    reports::ReportChart chart;
    chart.title = "Many";
    chart.series = {"Setup time", "Run time"};
    // With 2000 rows the height is by far the longer side, so the height is expected to meet the
    // limit and the width to stay under it.
    for (int i = 0; i < 2000; ++i) {
        chart.bars.push_back({"R" + std::to_string(i), {1.0 * i, 2.0}});
    }
    const QImage png = QImage::fromData(BarChartPainter::Png(chart));
    EXPECT_EQ(png.height(), 16384);
    EXPECT_LT(png.width(), 16384);
    const testsupport::TempDir dir;
    const std::string pdf = dir.File("many.pdf");
    {
        // The inner block closes the stream, so that all bytes are in the file before pdfinfo
        // opens it.
        std::ofstream out(pdf, std::ios::binary);
        const QByteArray bytes = BarChartPainter::Pdf(chart);
        out.write(bytes.data(), bytes.size());
    }
    const std::string info = testsupport::RunCommand("pdfinfo " + testsupport::ShellQuoted(pdf));
    const std::size_t at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info << " (pdfinfo from poppler-utils)";
    double width = 0;
    double height = 0;
    // A blank in the sscanf format matches any run of blanks, so the padding pdfinfo puts after
    // the colon does not matter. Both numbers must be read for the result to be 2.
    ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height), 2) << info;
    EXPECT_NEAR(height, 14400, 1);
    EXPECT_LT(width, 14400);
}

TEST_F(Charts, TicksAreRoundAndReachTheLargestValue)
{
    struct Case
    {
        double maximum;
        std::vector<double> ticks;
    };
    // The last tick is the first round step at or above the maximum: 295 goes by 50 up to 300,
    // while 1800 goes by 200 and ends on itself. A maximum of 0 still has to give two ticks, so
    // that the axis has a length.
    const std::vector<Case> cases = {
        {0, {0, 1}},
        {1, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
        {7, {0, 1, 2, 3, 4, 5, 6, 7}},
        {295, {0, 50, 100, 150, 200, 250, 300}},
        {1800, {0, 200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800}},
    };
    for (const Case &c : cases) {
        const std::vector<double> ticks = BarChartPainter::Ticks(c.maximum);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.maximum;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            // Compared with a tolerance because multiples of a step such as 0.1 have no exact
            // binary value.
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9) << c.maximum;
        }
    }
}

TEST_F(Charts, TheReportWindowShowsExportsAndPrintsTheChart)
{
    const testsupport::TempDir dir;
    ReportWindow routing(reports::ReportKind::Routing, "T", MainModule::gConnection, m_messages);
    routing.UnitsField()->setText(QStringLiteral("20"));
    // The units typed above count once Refresh() has run, and its result is asserted because
    // everything below reads the computed chart.
    ASSERT_TRUE(routing.Refresh());
    ASSERT_NE(routing.Chart(), nullptr);
    ASSERT_TRUE(routing.Chart()->Chart());
    // The exports below are compared with this chart, so the window must not be refreshed in
    // between.
    const reports::ReportChart &shown = *routing.Chart()->Chart();
    EXPECT_EQ(shown.bars.size(), 5u);
    EXPECT_EQ(shown.bars[0].label, ExpectedBars(routing.ShownReport(), 30)[0].label);
    EXPECT_EQ(shown.title, "Setup and run time per resource of T, 20 units");

    const QString svg = QString::fromStdString(dir.File("chart.svg"));
    const QString png = QString::fromStdString(dir.File("chart.png"));
    const QString pdf = QString::fromStdString(dir.File("chart.pdf"));
    ASSERT_TRUE(routing.ExportChart(svg));
    ASSERT_TRUE(routing.ExportChart(png));
    ASSERT_TRUE(routing.ExportChart(pdf));
    // Byte for byte: the exported file has to be just what the painter gives for the chart shown.
    EXPECT_EQ(QByteArray::fromStdString(testsupport::ReadFile(svg.toStdString())),
              BarChartPainter::Svg(shown));
    // The PNG has twice the preferred size in both directions.
    EXPECT_EQ(QImage(png).size(), (BarChartPainter::PreferredSize(shown) * 2).toSize());
    EXPECT_EQ(PdfPages(pdf.toStdString()), 1) << "pdfinfo from poppler-utils";
    // No message may have come from the three good exports, so the single one counted next belongs
    // to the refused .txt.
    EXPECT_TRUE(m_messages.calls.empty());
    EXPECT_FALSE(routing.ExportChart(QString::fromStdString(dir.File("chart.txt"))));
    ASSERT_EQ(m_messages.calls.size(), 1u);
    EXPECT_NE(m_messages.calls[0].text.find("a chart is written as .svg, .png or .pdf"),
              std::string::npos);
    // Three entries are the svg, png and pdf; the refused export must not leave even an empty file
    // behind.
    EXPECT_EQ(dir.Entries().size(), 3u) << "nothing else written";

    // The report's PDF: the table's page, then the chart's.
    const std::string report = dir.File("report.pdf");
    ASSERT_TRUE(routing.ExportPdf(QString::fromStdString(report)));
    EXPECT_EQ(PdfPages(report), 2);
    // "-f 2 -l 2" limits pdftotext to the second page and the final "-" sends the text to standard
    // output, so a title found here cannot come from the table's page.
    const std::string chartPage =
        testsupport::RunCommand("pdftotext -f 2 -l 2 " + testsupport::ShellQuoted(report) + " -");
    EXPECT_NE(chartPage.find("Setup and run time per resource of T"), std::string::npos)
        << chartPage;
    EXPECT_NE(chartPage.find("Page 2 of 2"), std::string::npos) << chartPage;

    // A kind without a chart has a null Chart(), so callers must test the pointer or ask HasChart,
    // which needs no window.
    ReportWindow explode(reports::ReportKind::Explode, "T", MainModule::gConnection, m_messages);
    EXPECT_EQ(explode.Chart(), nullptr);
    EXPECT_FALSE(ReportWindow::HasChart(reports::ReportKind::WhereUsed));
    EXPECT_TRUE(ReportWindow::HasChart(reports::ReportKind::Summary));
}

}  // namespace
