// File > Export Piece List...: the shown piece list as the HTML page of its explosion, with or
// without operations as the last load had them, and a file that cannot be written.

#include <QAction>
#include <QMenu>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ReportFixtures.h"
#include "TempDir.h"
#include "WindowSession.h"
#include "reports/HtmlPieceList.h"
#include "reports/ReportKind.h"
#include "start/MainModule.h"
#include "window/frmMain.h"
#include "window/shell/MainMenu.h"

namespace {

std::string FileText(const std::string &path)
{
    // Binary mode keeps line ends as written. A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The page's data element, which holds everything but the title's date.
std::string DataOf(const std::string &page)
{
    const std::string open = "id=\"piece-list-data\">";
    const std::size_t start = page.find(open);
    // The result begins with the marker itself. Without a closing tag, find gives npos and the
    // text runs to the end of the page.
    return start == std::string::npos ? std::string()
                                      : page.substr(start, page.find("</script>", start) - start);
}

TEST(PieceListExport, WritesTheShownPieceListAsTheLastLoadHadIt)
{
    WindowSession session("piece_list_export", StructureSql());
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    // Searches only the File menu's own children, so an action of the same name in a submenu would
    // not do.
    const QAction *action = form.Menu()->FileMenu()->findChild<QAction *>(
        QStringLiteral("actExportPieceList"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Export Piece &List..."));

    const testsupport::TempDir dir;
    const std::string path = dir.File("T explode.html");
    EXPECT_FALSE(form.ExportPieceList(QString::fromStdString(path)));  // nothing shown yet
    EXPECT_FALSE(std::filesystem::exists(path));

    // Index 0 loads with operations and index 1 without. Both passes write to the same path, so
    // the second also shows that an existing file is replaced.
    for (const int index : {0, 1}) {
        SCOPED_TRACE(index);
        session.LoadByHandler("T", index);
        ASSERT_NE(form.RootPart(), nullptr);
        ASSERT_TRUE(form.ExportPieceList(QString::fromStdString(path)));
        reports::ReportOptions options;
        // Must follow the load button, or the expected page would hold other rows than the window
        // shows.
        options.operations = index == 0;
        std::ostringstream expected;
        reports::WriteHtmlPieceList(
            reports::RunReport(reports::ReportKind::Explode, MainModule::gConnection, "T", options),
            expected);
        const std::string page = FileText(path);
        // Guards the next comparison: two pages without a data element would both give an empty
        // string and compare equal.
        EXPECT_FALSE(DataOf(page).empty());
        EXPECT_EQ(DataOf(page), DataOf(expected.str()));
        // The quoted word is looked for in the data only, and must be there after button 0 and
        // absent after button 1.
        EXPECT_EQ(DataOf(page).find("\"operation\"") != std::string::npos, index == 0);
        // The title lies outside the compared data, so it is checked on its own. The escaped bytes
        // are the UTF-8 form of a long dash.
        EXPECT_NE(page.find("<title>Explosion of T \xE2\x80\x94 qedo.mdb</title>"),
                  std::string::npos);
    }
    EXPECT_TRUE(session.Messages().calls.empty());

    // The parent folder is never created, so the file cannot be opened for writing.
    const std::string unwritable = dir.File("no such folder/T.html");
    EXPECT_FALSE(form.ExportPieceList(QString::fromStdString(unwritable)));
    ASSERT_EQ(session.Messages().calls.size(), 1U);
    // A result of 0 from rfind with position 0 means that the text starts with this prefix; what
    // follows the path is left open.
    EXPECT_EQ(
        session.Messages().calls[0].text.rfind("Export Piece List: Cannot write " + unwritable, 0),
        0U)
        << session.Messages().calls[0].text;
}

}  // namespace
