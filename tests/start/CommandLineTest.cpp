// The command line `vantorel [OPTIONS] [FILE]` as parsed, before any window exists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "start/CommandLine.h"

namespace {

using Action = CommandLine::Action;

struct LineCase
{
    const char *name;
    std::vector<std::string> arguments;
    Action action;
    std::optional<std::string> file;
    bool ask;
    const char *errorPart;  // part of the error line, for Action::Error
};

class CommandLineParse : public testing::TestWithParam<LineCase>
{
};

TEST_P(CommandLineParse, GivesTheActionFileAndMessage)
{
    const LineCase &c = GetParam();
    const CommandLine line = CommandLine::Parse(c.arguments);
    EXPECT_EQ(line.GetAction(), c.action);
    EXPECT_EQ(line.File(), c.file);
    EXPECT_EQ(line.Ask(), c.ask);
    if (c.action == Action::Error) {
        EXPECT_NE(line.Error().find(c.errorPart), std::string::npos) << line.Error();
        EXPECT_EQ(line.Error().find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(line.Error().rfind("vantorel: ", 0), 0u) << line.Error();
    } else {
        EXPECT_TRUE(line.Error().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Start, CommandLineParse,
    testing::Values(
        LineCase{"nothing", {}, Action::Run, std::nullopt, false, ""},
        LineCase{"file", {"parts.mdb"}, Action::Run, "parts.mdb", false, ""},
        LineCase{"accdb_with_spaces",
                 {"/data/my parts.accdb"},
                 Action::Run,
                 "/data/my parts.accdb",
                 false,
                 ""},
        LineCase{"ask", {"--ask"}, Action::Run, std::nullopt, true, ""},
        LineCase{"ask_and_file", {"--ask", "a.mdb"}, Action::Run, "a.mdb", true, ""},
        LineCase{"help", {"--help"}, Action::Help, std::nullopt, false, ""},
        LineCase{"help_short", {"-h"}, Action::Help, std::nullopt, false, ""},
        LineCase{"version", {"--version"}, Action::Version, std::nullopt, false, ""},
        LineCase{"version_short", {"-V"}, Action::Version, std::nullopt, false, ""},
        LineCase{"help_after_file", {"a.mdb", "--help"}, Action::Help, std::nullopt, false, ""},
        LineCase{"unknown_long",
                 {"--frobnicate"},
                 Action::Error,
                 std::nullopt,
                 false,
                 "unknown option '--frobnicate'"},
        LineCase{"unknown_short",
                 {"-x", "a.mdb"},
                 Action::Error,
                 std::nullopt,
                 false,
                 "unknown option '-x'"},
        LineCase{"qt_option_is_unknown",
                 {"-platform", "xcb"},
                 Action::Error,
                 std::nullopt,
                 false,
                 "'-platform'"},
        LineCase{
            "option_with_value", {"--ask=yes"}, Action::Error, std::nullopt, false, "'--ask=yes'"},
        LineCase{"two_files",
                 {"a.mdb", "b.mdb"},
                 Action::Error,
                 std::nullopt,
                 false,
                 "'b.mdb' follows 'a.mdb'"},
        LineCase{"empty_file", {""}, Action::Error, std::nullopt, false, "empty"},
        LineCase{"dash_file_after_end", {"--", "-odd.mdb"}, Action::Run, "-odd.mdb", false, ""},
        LineCase{"help_after_end_is_a_file", {"--", "--help"}, Action::Run, "--help", false, ""},
        LineCase{"single_dash_is_a_file", {"-"}, Action::Run, "-", false, ""}),
    [](const testing::TestParamInfo<LineCase> &p) { return std::string(p.param.name); });

TEST(CommandLineTexts, HelpNamesEveryOptionAndVersionTheNumber)
{
    const std::string help = CommandLine::HelpText();
    EXPECT_EQ(help.rfind("Usage: vantorel [OPTIONS] [FILE]\n", 0), 0u);
    for (const char *option : {"--ask", "--help", "--version", "-h", "-V"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_FALSE(CommandLine::Version().empty());
    EXPECT_EQ(CommandLine::VersionText(), "vantorel " + CommandLine::Version() + "\n");
}

}  // namespace
