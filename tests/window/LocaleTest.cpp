// Numbers in the user's locale: in a German one the window shows "2,5" everywhere (details,
// report tables, the units field) and Copy puts it so on the clipboard, while the files (CSV,
// JSON, XLSX) keep '.'. Run as part of the window tests with the toolkit's locale set to German,
// and as window.locale_de_DE in a German session (LANG=de_DE.UTF-8), where the C library's
// number formatting is German too.

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <clocale>
#include <cstdlib>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ReportFiles.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "WindowSession.h"
#include "reports/ReportFormats.h"
#include "window/reports/ReportWindow.h"

namespace {

/// The toolkit's default locale German for the object's lifetime, unless it is already.
class GermanLocale
{
public:
    GermanLocale()
    {
        if (QLocale().language() != QLocale::German)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~GermanLocale() { QLocale::setDefault(m_saved); }
    GermanLocale(const GermanLocale &) = delete;
    GermanLocale &operator=(const GermanLocale &) = delete;

private:
    QLocale m_saved;
};

/// The texts of the view's row whose ID column reads `id`.
QStringList ViewRow(const ReportWindow &window, const QString &id)
{
    const QAbstractItemModel *model = window.View()->model();
    const int idColumn = window.Model().Report().ColumnIndex("ID");
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, idColumn).data().toString().trimmed() != id)
            continue;
        QStringList texts;
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->index(r, c).data().toString().trimmed();
        return texts;
    }
    return {};
}

TEST(Locale, TheWindowShowsNumbersInTheUsersLocaleAndTheFilesKeepTheDot)
{
    const char *lang = std::getenv("LANG");
    if (lang != nullptr && std::string(lang).rfind("de_DE", 0) == 0) {
        const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
        if (numeric.rfind("de_DE", 0) != 0)
            GTEST_SKIP() << "the locale de_DE.UTF-8 is not generated (scripts/bootstrap --test)";
    }
    const GermanLocale german;
    WindowSession session("locale", WindowSession::Tables() + R"sql(
INSERT INTO PART000 VALUES ('P', 'Pump', 'P');
INSERT INTO MATL001 VALUES ('M', 'Steel', 12.5);
INSERT INTO BOM000 VALUES ('P', 'M', 2.5);
)sql");
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    session.Load("P", 1);
    form.tvwPieceList_NodeClick(form.PieceListNodes().Item(2));
    EXPECT_EQ(form.DetailText(3)->text(), QStringLiteral("2,5"));
    EXPECT_EQ(form.DetailText(4)->text(), QStringLiteral("12,5"));

    ReportWindow window(reports::ReportKind::Explode, "P", form.Connection(), session.Messages());
    window.UnitsField()->setText(QStringLiteral("1.5"));  // either separator is taken
    ASSERT_TRUE(window.Refresh());
    EXPECT_EQ(window.UnitsField()->text(), QStringLiteral("1,5"));
    const QStringList row = ViewRow(window, QStringLiteral("M"));
    const reports::Report &report = window.Model().Report();
    ASSERT_EQ(row.size(), static_cast<int>(report.columns.size()));
    EXPECT_EQ(row[report.ColumnIndex("Quantity")], QStringLiteral("2,5"));
    EXPECT_EQ(row[report.ColumnIndex("Extended quantity")], QStringLiteral("3,75"));
    EXPECT_EQ(row[report.ColumnIndex("On hand")], QStringLiteral("12,5"));

    // Copy is for pasting into a spreadsheet of the user's locale: as the view shows them.
    window.Copy();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("\t2,5\t3,75\t12,5\t"))) << copied.toStdString();
    EXPECT_FALSE(copied.contains(QStringLiteral("2.5"))) << copied.toStdString();

    const testsupport::TempDir dir;
    const std::string csv = dir.File("explosion.csv");
    ASSERT_TRUE(window.ExportCsv(QString::fromStdString(csv)));
    const std::string csvText = testsupport::ReadFile(csv);
    EXPECT_NE(csvText.find(",2.5,3.75,12.5,"), std::string::npos) << csvText;
    EXPECT_EQ(csvText.find("2,5"), std::string::npos) << csvText;

    std::ostringstream json;
    reports::WriteJson(window.ShownReport(), json);
    EXPECT_NE(json.str().find("2.5, 3.75, 12.5"), std::string::npos) << json.str();
    EXPECT_NE(json.str().find("\"units\": 1.5"), std::string::npos) << json.str();

    const std::string xlsx = dir.File("explosion.xlsx");
    ASSERT_TRUE(window.ExportXlsx(QString::fromStdString(xlsx)));
    const QJsonArray rows = ReadXlsx(xlsx)["rows"].toArray();
    const int column = static_cast<int>(report.ColumnIndex("Extended quantity"));
    // The title, the part and the units stand above the header row.
    qsizetype header = 0;
    while (header < rows.size() &&
           rows[header].toArray()[column].toString() != QStringLiteral("Extended quantity")) {
        ++header;
    }
    ASSERT_GE(rows.size(), header + 3)
        << "python3 with openpyxl (scripts/bootstrap --test installs it)";
    const QJsonValue extended = rows[header + 2].toArray()[column];
    EXPECT_TRUE(extended.isDouble());
    EXPECT_EQ(extended.toDouble(), 3.75);
    EXPECT_TRUE(session.Messages().calls.empty());
}

}  // namespace
