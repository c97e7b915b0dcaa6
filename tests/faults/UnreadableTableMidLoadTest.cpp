// A load either shows the whole piece list or reports why it cannot: a table that cannot be read
// in the middle of a load leaves the tree, the objects behind it and the details as they were.

#include <sys/stat.h>

#include <QLabel>
#include <QLineEdit>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "FaultFixture.h"
#include "WindowSession.h"
#include "WindowTexts.h"
#include "ado/ReaderProcess.h"
#include "model/TPart.h"

namespace {

const std::string Sql = FaultFixture::Tables() +
                        "INSERT INTO PART000 VALUES ('P', 'Pump', 'P'), ('A', 'Housing', 'A');"
                        "INSERT INTO BOM000 VALUES ('P', 'A', 1), ('A', 'M1', 2);"
                        "INSERT INTO MATL001 VALUES ('M1', 'Bolt', 10);"
                        "INSERT INTO PROCPLN000 VALUES ('P', 'J1'), ('A', 'K1');"
                        "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, TYPE, RESID1) VALUES"
                        " ('P', 'J1', 'Saw', 3, 'R1'), ('A', 'K1', 'Drill', 3, 'R2');"
                        "INSERT INTO JS3VR000 VALUES ('P', 'J1', '5 min');";

/// Installs, while it lives, a reader helper that fails for the rows of one table and reads
/// everything else with the real helper.
class FailingTable
{
public:
    FailingTable(const std::string &folder, const std::string &table)
        : m_script(folder + "/failing-reader.sh")
    {
        std::ofstream(m_script) << "#!/bin/sh\n"
                                << "if [ \"$1\" = rows ] && [ \"$4\" = '" << table << "' ]; then\n"
                                << "  echo 'simulated read failure' >&2; exit 3\n"
                                << "fi\n"
                                << "exec '" << ado::ReaderProcess::HelperPath() << "' \"$@\"\n";
        ::chmod(m_script.c_str(), 0755);
        ::setenv("VANTOREL_JETREADER", m_script.c_str(), 1);
    }
    ~FailingTable() { ::unsetenv("VANTOREL_JETREADER"); }
    FailingTable(const FailingTable &) = delete;
    FailingTable &operator=(const FailingTable &) = delete;

private:
    std::string m_script;
};

TEST(UnreadableTableMidLoad, ATableUnreadableMidLoadIsReportedAndTheShownTreeStays)
{
    FaultFixture fixture("all_or_nothing", Sql);
    WindowSession session(fixture.Folder());
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    // Without operations the job steps are never read.
    session.LoadByHandler("P", 1);
    session.ClickByHandler(2);
    const std::string tree = TreeText(form, TreeFormat::ImageLoop);
    ASSERT_EQ(tree, "1 P, Pump\n  1 A, Housing\n    2 M1, Bolt\n");
    const std::shared_ptr<TPart> root = form.RootPart();
    const QStringList details = DetailCaptionsAndTexts(form);
    const long parts = TPart::LiveCount();

    {
        const FailingTable failing(fixture.Folder(), "JOBSTEP000");
        session.LoadByHandler("P", 0);
    }
    ASSERT_EQ(session.Messages().calls.size(), 1u);
    const std::string &message = session.Messages().calls[0].text;
    EXPECT_EQ(message.rfind("cmdLoad_Click: ", 0), 0u) << message;
    // The stand-in reader fails on its own account, and is named as the one at fault.
    EXPECT_NE(message.find("failing-reader.sh"), std::string::npos) << message;
    EXPECT_EQ(session.Messages().calls[0].style, MainModule::MsgBoxStyle::Exclamation);
    EXPECT_EQ(TreeText(form, TreeFormat::ImageLoop), tree);
    EXPECT_EQ(form.RootPart(), root);
    EXPECT_EQ(DetailCaptionsAndTexts(form), details);
    EXPECT_EQ(TPart::LiveCount(), parts);  // nothing of the failed load is kept
    // The nodes shown still name their objects.
    session.ClickByHandler(3);
    EXPECT_EQ(form.DetailText(0)->text(), "M1");

    // Readable again: the next load shows the whole structure.
    session.Messages().calls.clear();
    session.LoadByHandler("P", 0);
    EXPECT_TRUE(session.Messages().calls.empty());
    EXPECT_EQ(TreeText(form, TreeFormat::ImageLoop),
              "1 P, Pump\n  1 A, Housing\n    2 M1, Bolt\n    3 K1, Drill\n"
              "  3 J1, Saw\n");
}

}  // namespace
