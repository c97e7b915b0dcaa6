// The database file damaged or removed under the open viewer: the next load says what is
// wrong, keeps the tree it showed, and the window goes on working.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>

#include <gtest/gtest.h>

#include "FaultFixture.h"
#include "WindowSession.h"
#include "WindowTexts.h"

namespace {

namespace fs = std::filesystem;

// There are no process plan rows, so loading with operations and without gives the same tree. The
// test relies on this when it compares both loads with one string.
const std::string Before = FaultFixture::Tables() +
                           "INSERT INTO PART000 VALUES ('P', 'Pump', 'P');"
                           "INSERT INTO BOM000 VALUES ('P', 'M1', 1), ('P', 'M2', 2);"
                           "INSERT INTO MATL001 VALUES ('M1', 'Bolt', 10);";

std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct DamageCase
{
    const char *name;
    // Called with the database's path while the window is open; it may delete, shorten or replace
    // what is there.
    std::function<void(const std::string &path)> damage;
};

void PrintTo(const DamageCase &c, std::ostream *os)
{
    *os << c.name;
}

class FileDamagedWhileOpen : public testing::TestWithParam<DamageCase>
{
};

TEST_P(FileDamagedWhileOpen, NextLoadSaysWhatIsWrongKeepsTheTreeAndTheWindowWorks)
{
    FaultFixture fixture(GetParam().name, Before);
    // Kept in memory because the damage hits the only copy on disk; it is written back further
    // down.
    const std::string intact = ReadAll(fixture.DatabasePath());
    WindowSession session(fixture.Folder());
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    session.LoadByHandler("P", 0);
    const std::string tree = TreeText(form, TreeFormat::ImageLoop);
    ASSERT_EQ(tree, "1 P, Pump\n  2 M1, Bolt\n  2 M2, M2\n");

    GetParam().damage(fixture.DatabasePath());
    session.LoadByHandler("P", 0);

    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(session.Messages().calls.size(), 1u);
    const RecordingMessageBoxes::Call &message = session.Messages().calls.front();
    EXPECT_EQ(message.style, MainModule::MsgBoxStyle::Exclamation);
    // rfind with start position 0 can match only at the very beginning, so this tests for a
    // prefix.
    EXPECT_EQ(message.text.rfind("cmdLoad_Click: ", 0), 0u) << message.text;
    EXPECT_NE(message.text.find(fixture.DatabasePath()), std::string::npos) << message.text;
    EXPECT_EQ(TreeText(form, TreeFormat::ImageLoop), tree);

    // Clicking the old nodes still works, quietly; once the file is back, so does loading.
    session.ClickByHandler(2);
    EXPECT_EQ(session.Messages().calls.size(), 1u);
    // remove_all copes with each state the damage leaves: a file, a folder, or nothing at all.
    fs::remove_all(fixture.DatabasePath());
    std::ofstream(fixture.DatabasePath(), std::ios::binary) << intact;
    session.LoadByHandler("P", 1);
    EXPECT_EQ(TreeText(form, TreeFormat::ImageLoop), tree);
    // Still the one box from the failed load: neither the click nor the load of the restored file
    // added another.
    EXPECT_EQ(session.Messages().calls.size(), 1u);
}

void Truncate(const std::string &path, std::uintmax_t size)
{
    fs::resize_file(path, size);
}

// The fixture writes Jet 3 by default, with pages of 2048 bytes. Half of a whole number of pages
// plus one byte is odd and so never a page boundary: 40960 bytes would be cut to 20481. Three
// pages, 6144 bytes, end exactly on a boundary instead.
INSTANTIATE_TEST_SUITE_P(
    Faults, FileDamagedWhileOpen,
    testing::Values(DamageCase{"deleted", [](const std::string &p) { fs::remove(p); }},
                    DamageCase{"emptied", [](const std::string &p) { Truncate(p, 0); }},
                    DamageCase{"cut_inside_a_page",
                               [](const std::string &p) { Truncate(p, fs::file_size(p) / 2 + 1); }},
                    DamageCase{"cut_to_three_pages",
                               [](const std::string &p) { Truncate(p, 3 * 2048); }},
                    DamageCase{"replaced_by_a_foreign_file",
                               [](const std::string &p) {
                                   // Removing first creates a new file under the name instead of
                                   // overwriting the one the window may still hold open.
                                   fs::remove(p);
                                   std::ofstream(p, std::ios::binary) << std::string(8192, 'x');
                               }},
                    DamageCase{"replaced_by_a_folder",
                               [](const std::string &p) {
                                   // The file has to go first, since a directory cannot be created
                                   // where a file of that name exists.
                                   fs::remove(p);
                                   fs::create_directory(p);
                               }}),
    [](const testing::TestParamInfo<DamageCase> &p) { return std::string(p.param.name); });

}  // namespace
