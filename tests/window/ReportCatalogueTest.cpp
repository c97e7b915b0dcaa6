// The report catalogue and the format table are the one place a report or a format is added:
// every entry is in the window's Reports menu (text, shortcut, order), titles its window and
// gives it the controls of its options, is in vantorel-bom --help and its man page and runs on
// the command line with exactly the options it takes; every format is in --help and the man
// page, writes on the command line, and where the window offers it, in its Export menu.

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BomRun.h"
#include "ModelDatabase.h"
#include "RecordingMessageBoxes.h"
#include "ReportFixtures.h"
#include "TestSupport.h"
#include "reports/ExportFormats.h"
#include "reports/ReportCatalogue.h"
#include "start/MainModule.h"
#include "window/reports/ReportWindow.h"
#include "window/reports/ReportsMenu.h"

namespace {

// Walks the two tables entry by entry and compares each entry with what the window classes, the
// command's output and the man page really show. Both tests share one database, built once for the
// suite; Db() takes its data source from the global connection, so the command runs on the same
// data as the windows opened here. Texts such as the help and the man page are fetched once before
// the loops, and each loop then looks up its entry in them. Message boxes are recorded by an
// object that is new for each test.
class Catalogue : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_db = std::make_unique<ModelDatabase>("report_catalogue", StructureSql());
    }
    static void TearDownTestSuite() { s_db.reset(); }

    static std::string Db()
    {
        // Quoted because the data source is pasted into a command line as one argument.
        return testsupport::ShellQuoted(MainModule::gConnection->DataSource());
    }

    /// The man page's text as written (roff, '-' as "\-").
    static std::string ManPage() { return testsupport::ReadFile(VANTOREL_BOM_MAN); }

    /// `text` as roff writes it: every '-' as "\-".
    static std::string Roff(const std::string &text)
    {
        std::string roff;
        for (const char c : text) {
            // For example, --format becomes \-\-format, which is the form to search for in the
            // unrendered man page.
            roff += c == '-' ? std::string("\\-") : std::string(1, c);
        }
        return roff;
    }

    // Released in TearDownTestSuite rather than at program exit, when the order of destruction
    // among statics of different files is not defined.
    static inline std::unique_ptr<ModelDatabase> s_db;
    RecordingMessageBoxes m_messages;
};

TEST_F(Catalogue, EveryReportIsInTheMenuTheWindowTheHelpAndTheManPageAndRunsOnTheCommandLine)
{
    // Has to refer to the table itself and not to a copy of it, since the loop compares the
    // addresses of its entries with those that CatalogueEntry returns.
    const auto catalogue = reports::ReportCatalogue();
    ASSERT_FALSE(catalogue.empty());
    QWidget owner;
    const std::string part = "T";
    const std::string resource = "R1";
    // The callbacks hold part and resource by reference, so both are declared before the menus and
    // outlive them.
    ReportsMenu menus(
        &owner, m_messages, [&] { return part; }, [] { return MainModule::gConnection; });
    // Supplies R1 to the reports whose argument is RES; the window title checked below must
    // contain it.
    menus.SetCurrentResource([&] { return resource; });
    std::unique_ptr<QMenu> menu(menus.CreateMenu(nullptr));
    const QList<QAction *> actions = menu->actions();
    // Stops the test on a mismatch, because the loop uses one index for both the catalogue and the
    // actions.
    ASSERT_EQ(static_cast<std::size_t>(actions.size()), catalogue.size());
    QMenu context;
    menus.AddNodeEntries(context, part);
    QStringList contextTexts;
    for (const QAction *action : context.actions()) {
        contextTexts << action->text();
    }
    const std::string help = testsupport::RunBom("--help").out;
    const std::string man = ManPage();

    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const reports::ReportEntry &entry = catalogue[i];
        const std::string name = entry.name;
        // A report of a part, of a resource, or of the whole database (no argument).
        const std::string argument = entry.argument == nullptr              ? std::string()
                                     : std::string(entry.argument) == "RES" ? resource
                                                                            : part;
        const std::string title = reports::ReportTitle(entry.kind, argument);
        EXPECT_EQ(&reports::CatalogueEntry(entry.kind), &entry) << name << ": one entry a kind";
        EXPECT_EQ(reports::ReportKindNamed(name), entry.kind) << name;
        EXPECT_EQ(title.find("%1"), std::string::npos) << name << ": the title names the part";
        // For a report of the whole database the argument is empty, and an empty string is found
        // in any title, so this checks only the reports that take one.
        EXPECT_NE(title.find(argument), std::string::npos) << name;

        // The Reports menu, in the catalogue's order, opens the report's window.
        QAction *action = actions[static_cast<int>(i)];
        EXPECT_EQ(action->text().toStdString(), entry.menuText) << name;
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(entry.shortcut))) << name;
        EXPECT_FALSE(action->shortcut().isEmpty()) << name;
        // The count before the trigger shows that exactly one window was opened, which makes
        // back() the window of this entry.
        const std::size_t before = menus.Windows().size();
        action->trigger();
        ASSERT_EQ(menus.Windows().size(), before + 1) << name;
        ReportWindow *window = menus.Windows().back();
        EXPECT_EQ(window->Kind(), entry.kind) << name;
        EXPECT_EQ(window->windowTitle().toStdString(), title) << name;
        EXPECT_EQ(window->OperationsBox() != nullptr, entry.takesOperations) << name;
        EXPECT_EQ(window->BareUnitChooser() != nullptr, entry.takesBareUnit) << name;
        EXPECT_EQ(window->LevelsField() != nullptr, entry.takesLevels) << name;
        EXPECT_EQ(window->Demand() != nullptr, entry.takesDemand) << name;
        // An entry without a context text looks for the empty string and must not find it. An
        // action without text, such as a separator, would therefore fail here.
        EXPECT_EQ(
            contextTexts.contains(QString::fromUtf8(entry.contextText ? entry.contextText : "")),
            entry.contextText != nullptr)
            << name;

        // vantorel-bom --help and the man page list the command.
        const std::string synopsis =
            entry.argument == nullptr ? name : name + " " + std::string(entry.argument);
        // The line break and two spaces tie the match to the start of a help line, so a mention of
        // the name in running text does not count.
        EXPECT_NE(help.find("\n  " + synopsis), std::string::npos) << name << "\n" << help;
        // Only the first line of the entry's help is searched for; without a line break, find
        // gives npos and substr keeps the whole text.
        const std::string firstHelpLine =
            std::string(entry.help).substr(0, std::string(entry.help).find('\n'));
        EXPECT_NE(help.find(firstHelpLine), std::string::npos) << name;
        // A command with no argument stands alone on a .B line. With one, .BI sets the name bold
        // and the argument italic; the macro joins its words without a space, so the quoted name
        // carries its own.
        EXPECT_NE(man.find(entry.argument == nullptr
                               ? "\n.B " + Roff(name) + "\n"
                               : "\n.BI \"" + Roff(name) + " \" " + std::string(entry.argument)),
                  std::string::npos)
            << name << ": no .B or .BI line in the man page's COMMANDS";

        // It runs on the command line, with the options it takes and only with them.
        const std::string run = "--database " + Db() + " " + name + " " + argument;
        const testsupport::BomResult result = testsupport::RunBom(run);
        // The fixture has findings for the check, which exits with its status for them.
        EXPECT_EQ(result.status, entry.rowsStatus) << name << ": " << result.err;
        // rfind with position 0 can match only at the very start, so the output has to begin with
        // the title.
        EXPECT_EQ(result.out.rfind(title, 0), 0u) << name << ": " << result.out;
        // Pairs each option, with a sample value where it needs one, with the entry's flag for it.
        const struct
        {
            const char *option;
            bool taken;
        } options[] = {{"--operations", entry.takesOperations},
                       {"--bare-unit h", entry.takesBareUnit},
                       {"--levels 1", entry.takesLevels},
                       {"--by-product", entry.takesDemand}};
        // Each option is added alone to the run that worked without it, so a changed status comes
        // from that option. One the report does not take must end in status 2 and a message saying
        // what it belongs to.
        for (const auto &[option, taken] : options) {
            const testsupport::BomResult withOption = testsupport::RunBom(run + " " + option);
            EXPECT_EQ(withOption.status, taken ? entry.rowsStatus : 2)
                << name << " " << option << ": " << withOption.err;
            if (!taken) {
                EXPECT_NE(withOption.err.find(" belongs to "), std::string::npos) << withOption.err;
            }
        }
    }
    // The loop showed that each context text is in the menu; equal counts show that the menu holds
    // nothing beyond them.
    EXPECT_EQ(static_cast<std::size_t>(contextTexts.size()),
              static_cast<std::size_t>(std::count_if(
                  catalogue.begin(), catalogue.end(),
                  [](const reports::ReportEntry &entry) { return entry.contextText != nullptr; })));
    for (ReportWindow *window : menus.Windows()) {
        window->close();
    }
    // Handles the events that closing the windows posted while the menus and their owner still
    // exist.
    QApplication::processEvents();
}

TEST_F(Catalogue, EveryFormatIsInTheHelpAndTheManPageWritesOnTheCommandLineAndInTheWindow)
{
    const auto formats = reports::ExportFormats();
    ASSERT_FALSE(formats.empty());
    const testsupport::TempDir dir;
    const std::string help = testsupport::RunBom("--help").out;
    // The man page's synopsis: ".RB [ \-\-format" and then ".BR text | csv | ... ]".
    const std::string man = ManPage();
    const std::string formatOption = "\n.RB [ \\-\\-format\n.BR ";
    const std::size_t synopsisAt = man.find(formatOption);
    ASSERT_NE(synopsisAt, std::string::npos);
    const std::size_t namesAt = synopsisAt + formatOption.size();
    // Takes the rest of the .BR line and pads it with spaces, so that a name at either end can
    // still be matched as a whole word between two spaces.
    const std::string synopsisFormats =
        " " + man.substr(namesAt, man.find('\n', namesAt) - namesAt) + " ";
    // One computed summary serves the window exports of all formats in the loop.
    ReportWindow window(reports::ReportKind::Summary, "T", MainModule::gConnection, m_messages);
    ASSERT_TRUE(window.Refresh());
    // The menu is reached through the button's label, so renaming the button makes the assertion
    // below fail.
    QMenu *exportMenu = nullptr;
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Export")) {
            exportMenu = button->menu();
        }
    }
    ASSERT_NE(exportMenu, nullptr);
    QStringList offered;
    for (const QAction *action : exportMenu->actions()) {
        offered << action->text();
    }
    // Filled in the loop in table order, then compared as a whole with the texts the menu offers.
    QStringList expected;

    for (const reports::ExportFormat &format : formats) {
        const std::string name = format.name;
        EXPECT_EQ(reports::ExportFormatNamed(name), &format) << name;
        EXPECT_NE(std::string(format.filter).find(std::string("(*.") + format.suffix + ")"),
                  std::string::npos)
            << name << ": the filter shows the suffix";
        // Comparing the two null tests demands that exactly one writer is set: both or neither
        // would make them equal.
        EXPECT_NE((format.writeText == nullptr), (format.writeFile == nullptr))
            << name << ": one writer";
        EXPECT_NE(help.find(format.help), std::string::npos) << name << "\n" << help;
        EXPECT_NE(synopsisFormats.find(" " + Roff(name) + " "), std::string::npos)
            << name << ": not in the man page's synopsis: " << synopsisFormats;

        const std::string file = dir.File(std::string("report.") + format.suffix);
        const std::string run = "--database " + Db() + " summary T --format " + name;
        const testsupport::BomResult toFile =
            testsupport::RunBom(run + " --output " + testsupport::ShellQuoted(file));
        EXPECT_EQ(toFile.status, 0) << name << ": " << toFile.err;
        // file_size throws when the file is missing, so this checks both that it exists and that
        // it has content.
        EXPECT_GT(std::filesystem::file_size(file), 0u) << name;
        // The window exports to the same path further down; without the removal, the command's
        // file could satisfy that size check.
        std::filesystem::remove(file);
        // The same run without --output: a text format goes to standard output, while a format
        // that has only a file writer must be refused with status 2.
        const testsupport::BomResult toOutput = testsupport::RunBom(run);
        if (format.writeText != nullptr) {
            EXPECT_EQ(toOutput.status, 0) << name << ": " << toOutput.err;
            EXPECT_FALSE(toOutput.out.empty()) << name;
        } else {
            EXPECT_EQ(toOutput.status, 2) << name;
            EXPECT_NE(toOutput.err.find("--format " + name + " needs --output FILE"),
                      std::string::npos)
                << toOutput.err;
        }

        // A format without a menu text is left to the command line, so it is neither expected in
        // the menu nor exported through the window.
        if (format.menuText != nullptr) {
            expected << QString::fromUtf8(format.menuText);
            EXPECT_TRUE(window.Export(format, QString::fromStdString(file))) << name;
            EXPECT_GT(std::filesystem::file_size(file), 0u) << name;
        }
    }
    // The window offers its formats in the table's order, then its own PDF.
    expected << QStringLiteral("PDF...");
    // List equality covers order and number too, so an extra, missing or moved menu item fails.
    EXPECT_EQ(offered, expected);
    EXPECT_TRUE(m_messages.calls.empty());
}

}  // namespace
