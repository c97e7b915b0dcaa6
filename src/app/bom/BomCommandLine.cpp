/*
 * Turns the program's arguments into a BomCommandLine and builds the help text that describes
 * them. Parsing runs in two stages: a loop over the arguments collects options and plain words in
 * whatever order they come, then the command, its words and the options are checked against each
 * other. Problems go into the result's error field, where the first one stays, so a caller has to
 * look at error, help and version before relying on the rest. Help and checks both read the report
 * catalogue and the list of export formats, so a report's flags there decide its synopsis as well
 * as the options it accepts.
 */
#include "BomCommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ado/Translatable.h"
#include "reports/DemandList.h"
#include "reports/ReportCatalogue.h"

namespace {

/// The most units a report is computed for, as in the report window: more are no count of
/// things, and the figures would soon leave the range of numbers.
constexpr double kMaxUnits = 1e15;

// Reads a finite decimal number above zero, or gives std::nullopt. "2.5" and "20" pass; "0", "-3",
// "1e3" and an empty text do not.
std::optional<double> PositiveNumber(const std::string &text)
{
    // The character test comes first because strtod alone would also take leading blanks, signs,
    // exponents, hexadecimal, "inf" and "nan".
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
        return std::nullopt;
    }
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Digits and points can still be no number: for "1.2.3" strtod stops at the second point, and
    // for "." it converts nothing, so end falls short of the text's end. A digit string too long
    // for a double comes back as infinity and is refused here too.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0) {
        return std::nullopt;
    }
    return value;
}

/// "PMP-100=20": the part before the last '=' (an ID may hold one) and its units, when both are
/// there and the units are a positive number; std::nullopt for a bare part ("=P" too).
std::optional<reports::ReportOptions::Demand> WithUnits(const std::string &word)
{
    const std::size_t equals = word.rfind('=');
    double units = 0;
    // The npos test has to stay before the substr: npos + 1 wraps to 0, so a bare word such as
    // "20" would otherwise be read as its own units.
    if (equals == std::string::npos || equals == 0 ||
        !reports::DemandList::Units(word.substr(equals + 1), units)) {
        return std::nullopt;
    }
    return reports::ReportOptions::Demand{word.substr(0, equals), units};
}

/// "explode PART [--operations]": the report's command with the options it takes.
std::string ReportSynopsis(const reports::ReportEntry &entry)
{
    // Built from the same catalogue flags that Parse checks, so the help offers an option for the
    // reports that accept it. A new flag needs its line here and its check in Parse.
    std::string synopsis = std::string(entry.name);
    if (entry.argument != nullptr) {
        synopsis +=
            entry.takesDemand ? std::string(" PART[=UNITS]...") : std::string(" ") + entry.argument;
    }
    if (entry.takesOperations) {
        synopsis += " [--operations]";
    }
    if (entry.takesBareUnit) {
        synopsis += " [--bare-unit s|min|h]";
    }
    if (entry.takesLevels) {
        synopsis += " [--levels N]";
    }
    if (entry.takesDemand) {
        synopsis += " [--demand FILE] [--by-product]";
    }
    if (entry.kind == reports::ReportKind::Explode) {
        synopsis += " [--sheet-per-assembly]";
    }
    // This assigns instead of appending: a report comparing two databases drops whatever was put
    // together above and shows its own fixed form.
    if (entry.comparesTwo) {
        synopsis = std::string(entry.name) + " PART --with Y [--with-part B]";
    }
    return synopsis;
}

/// "  <text>" padded with blanks to `width` characters after the indent, at least two blanks
/// after it; a longer text ends its line, and the next starts at that column.
std::string Column(const std::string &text, std::size_t width)
{
    // With width 29 a text of up to 27 characters stays on the line: "parts" gets 24 blanks, so
    // what follows starts after 31 characters. A text of 28 or more ends its line, and the next
    // one begins with those same 31 blanks.
    if (text.size() + 2 > width) {
        return "  " + text + "\n" + std::string(width + 2, ' ');
    }
    return "  " + text + std::string(width - text.size(), ' ');
}

/// The formats' `field` texts, ", " between them and `last` before the last one.
std::string Listed(const char *reports::ExportFormat::*field, const std::string &last)
{
    // The field is a pointer to member, so one loop can list names or another text of the format.
    // Names a, b and c with " or " as `last` give "a, b or c"; a single format gets no separator,
    // because the i == 0 case is tested first.
    const auto formats = reports::ExportFormats();
    std::string list;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        list += (i == 0                    ? ""
                 : i + 1 == formats.size() ? last
                                           : ", ") +
                std::string(formats[i].*field);
    }
    return list;
}

/// `lead` and then `text` broken at blanks into lines of at most kWidth characters, the
/// further lines indented by `indent` blanks; each line ends in '\n'.
std::string Wrapped(const std::string &lead, const std::string &text, std::size_t indent)
{
    // The widest line of the help text written by hand has 83 characters.
    constexpr std::size_t kWidth = 83;
    // The lead counts towards the first line's length, while lineEmpty starts as true so that the
    // first word follows the lead without an extra blank.
    std::string result = lead;
    std::size_t lineLength = lead.size();
    bool lineEmpty = true;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further blank, find returns npos and min turns that into the end of the text;
        // start then becomes size + 1, which ends the loop.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        // The 1 is the blank before the word: a line of 80 characters still takes a word of 2, but
        // one of 3 moves to the next line. On an empty line the test is skipped, so a word wider
        // than the limit stands alone and overruns it instead of breaking forever.
        if (!lineEmpty && lineLength + 1 + word.size() > kWidth) {
            result += "\n" + std::string(indent, ' ');
            lineLength = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            result += ' ';
            ++lineLength;
        }
        result += word;
        lineLength += word.size();
        lineEmpty = false;
        start = end + 1;
    }
    return result + "\n";
}

/// The names of the reports taking an option ("explode"), " or " between them.
std::string ReportsTaking(bool reports::ReportEntry::*option)
{
    // Used for messages of the form "--levels belongs to ...", so they follow the catalogue's
    // flags without being edited. The result is empty when no report has the flag.
    std::string names;
    for (const reports::ReportEntry &entry : reports::ReportCatalogue()) {
        if (entry.*option) {
            names += (names.empty() ? "" : " or ") + std::string(entry.name);
        }
    }
    return names;
}

}  // namespace

// Builds the help in pieces: the format names, one block per command and the wrapped format help
// are made first, then put into the translated frame text at its numbered markers.
std::string BomCommandLine::Usage(const Translate &translate)
{
    // An empty translate leaves the English text. The context has to match the one the text was
    // marked with: "Reports" for the catalogue's and the formats' help, "BomCommandLine" for the
    // texts written here.
    const auto text = [&translate](const char *context, const std::string &english) {
        return translate ? translate(context, english) : english;
    };
    std::string formatNames;
    for (const reports::ExportFormat &format : reports::ExportFormats()) {
        formatNames += (formatNames.empty() ? "" : "|") + std::string(format.name);
    }
    std::string commands =
        Column("parts", 29) +
        text("BomCommandLine",
             VANTOREL_TEXT("BomCommandLine", "the manufactured parts (those with BOM lines)")) +
        "\n";
    for (const reports::ReportEntry &entry : reports::ReportCatalogue()) {
        commands += Column(ReportSynopsis(entry), 29);
        const std::string help = text("Reports", entry.help);
        // Splits the help at its line breaks: the first line follows the synopsis column, the
        // others get 31 blanks, the 2 + 29 characters that Column fills. The <= lets an empty help
        // through once, so that its command still ends in a line break. If the column width
        // changes, the 31 has to change with it.
        for (std::size_t start = 0; start <= help.size();) {
            const std::size_t end = std::min(help.find('\n', start), help.size());
            commands +=
                (start == 0 ? "" : std::string(31, ' ')) + help.substr(start, end - start) + "\n";
            start = end + 1;
        }
    }
    const std::string graphHelp =
        text("BomCommandLine", VANTOREL_TEXT("BomCommandLine",
                                             "the structure as a graph (--format dot or svg):\n"
                                             "each distinct part once, an edge per line"));
    // The loop above covers only the catalogue's reports, so graph, like parts, is written out by
    // hand. At 38 characters its synopsis is too long for the column, so Column puts the help on
    // the next line.
    commands += Column("graph PART [--operations] [--levels N]", 29);
    for (std::size_t start = 0; start <= graphHelp.size();) {
        const std::size_t end = std::min(graphHelp.find('\n', start), graphHelp.size());
        commands +=
            (start == 0 ? "" : std::string(31, ' ')) + graphHelp.substr(start, end - start) + "\n";
        start = end + 1;
    }
    const auto formats = reports::ExportFormats();
    std::string formatHelp;
    // Joins like Listed, but each format's help and the last separator go through the translation,
    // which Listed does not do.
    for (std::size_t i = 0; i < formats.size(); ++i) {
        formatHelp += (i == 0 ? ""
                       : i + 1 == formats.size()
                           ? text("BomCommandLine", VANTOREL_TEXT("BomCommandLine", ", or "))
                           : ", ") +
                      text("Reports", formats[i].help);
    }
    // %1 the formats' names, %2 the commands, %3 the formats' help: filled in after the
    // translation, so that a translation lays out its own words around them.
    std::string usage = text(
        "BomCommandLine",
        VANTOREL_TEXT(
            "BomCommandLine",
            "Usage: vantorel-bom [--database FILE] COMMAND [ARGS] [--units N]\n"
            "                    [--format %1] [--output FILE]\n"
            "                    [--csv-title] [--csv-raw]\n"
            "\n"
            "Engineering reports on a product database, read only: a Jet / Access file or\n"
            "its copy on a PostgreSQL server.\n"
            "\n"
            "Commands:\n"
            "%2"
            "\n"
            "Options:\n"
            "  --database FILE  the database (default: qedo.mdb beside this program): a Jet /\n"
            "                   Access file (.mdb, .accdb), or a PostgreSQL server's connection\n"
            "                   text (\"Provider=PostgreSQL;host=...;dbname=...\") or\n"
            "                   postgresql:// URI\n"
            "  --units N        number of units of PART (default 1, at most 1e15)\n"
            "%3"
            "  --output FILE    write to FILE instead of standard output (whole or not at all)\n"
            "  --levels N       explode, summary, where-used: down to level N only (0: the part\n"
            "                   alone); a part with lines beyond is noted \"cut\"; graph: the\n"
            "                   parts up to N lines below PART (1 to 99; default all)\n"
            "  --demand FILE    summary: the mix from a CSV of part,units records\n"
            "  --by-product     summary: a column per product with its share of each total\n"
            "  --sheet-per-assembly\n"
            "                   explode in xlsx: a sheet per manufactured part, its own lines\n"
            "  --csv-title      csv: the title, the part and the units above the header row\n"
            "  --csv-raw        csv: texts as they are; without it a text starting with\n"
            "                   = + - @, a tab or a CR gets a leading ' (a spreadsheet would run\n"
            "                   it as a formula); numbers are never changed\n"
            "  --with Y         compare: the other database (a file or a server's connection\n"
            "                   text); --with-part B: its part (default: the same ID);\n"
            "                   --summarized: summarized totals instead of lines; --all: the\n"
            "                   unchanged rows too; --exit-code: exit 5 when they differ\n"
            "  --help, --version\n"
            "\n"
            "Exit status: 0 success, 2 usage error or a bad --demand file, 3 the database\n"
            "cannot be opened or read, 4 the part is not in the database, 1 the output cannot\n"
            "be written, 6 check found something (its findings are the report); compare with\n"
            "--exit-code: 0 the two are the same, 5 they differ.\n"
            "\n"
            "Example: vantorel-bom --database old.mdb compare P100 --with new.mdb --format csv\n"));
    // The entry at index i replaces marker %(i + 1), so the order here is fixed. The commands and
    // the wrapped format help bring their own final line break, which is why %2 and %3 have none
    // after them in the frame. The 19 is the length of the lead, so wrapped lines start under the
    // first word.
    const std::string parts[] = {formatNames, commands,
                                 Wrapped("  --format F       ", formatHelp, 19)};
    // Goes from %3 down to %1: in the English frame the markers stand in rising order, so text
    // already inserted lies behind the marker searched next, and a "%1" or "%2" within it is not
    // taken for the marker.
    for (int i = 2; i >= 0; --i) {
        const std::string marker = "%" + std::to_string(i + 1);
        // A marker that a translation leaves out is skipped, and its text is then missing from the
        // help; a marker used twice is filled in once.
        if (const std::size_t at = usage.find(marker); at != std::string::npos) {
            usage.replace(at, marker.size(), parts[i]);
        }
    }
    return usage;
}

// Reads the whole argument list before judging it, because what an option may mean depends on the
// command, which can come after it. Options whose validity depends on the command are therefore
// held in locals such as levels and formatName until the command is known.
BomCommandLine BomCommandLine::Parse(const std::vector<std::string> &arguments)
{
    BomCommandLine line;
    std::vector<std::string> words;
    bool operations = false;
    bool unitsGiven = false;
    std::optional<std::string> levels;
    std::optional<std::string> formatName;
    std::optional<std::string> bareUnit;
    bool byProduct = false;
    std::vector<std::string> compareOptions;
    // Keeps the first message and ignores later ones, so the code can go on after a failure and
    // the user still sees the earliest cause.
    auto fail = [&line](const std::string &message) {
        if (line.error.empty()) {
            line.error = message;
        }
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        // Takes whatever is not a "--name" option. "-" and an empty argument count as words, while
        // "-x" and a lone "--" are refused as unknown options. A part ID starting with '-'
        // therefore cannot be given as a plain word.
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0 || argument == "--") {
            if (!argument.empty() && argument[0] == '-' && argument != "-") {
                fail("unknown option " + argument);
            } else {
                words.push_back(argument);
            }
            continue;
        }
        std::optional<std::string> inlineValue;
        // Splits at the first '=', unlike WithUnits, since a value may hold more of them:
        // "--database=Provider=PostgreSQL;host=h" gives the name "--database" and the value
        // "Provider=PostgreSQL;host=h".
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            inlineValue = argument.substr(equals + 1);
            argument.resize(equals);
        }
        // Prefers the value after '=', even an empty one, and otherwise takes the next argument
        // whatever it begins with. It moves the loop's own i forward, so that argument is not read
        // again as a word or option; call it at most once per option.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) {
                return inlineValue;
            }
            if (i + 1 < arguments.size()) {
                return arguments[++i];
            }
            fail(argument + " needs a value");
            return std::nullopt;
        };
        auto flag = [&]() {
            if (inlineValue) {
                fail(argument + " takes no value");
            }
        };
        if (argument == "--help") {
            flag();
            line.help = true;
        } else if (argument == "--version") {
            flag();
            line.version = true;
        } else if (argument == "--csv-title") {
            flag();
            line.csvTitle = true;
        } else if (argument == "--csv-raw") {
            flag();
            line.csvRaw = true;
        } else if (argument == "--operations") {
            flag();
            operations = true;
        } else if (argument == "--by-product") {
            flag();
            byProduct = true;
        } else if (argument == "--sheet-per-assembly") {
            flag();
            line.sheetPerAssembly = true;
        } else if (argument == "--demand") {
            if (auto v = value()) {
                line.demandFile = *v;
                // An empty name has to be refused here, because the checks after the loop read an
                // empty demandFile as "no --demand given". The same holds for --with and --output.
                if (v->empty()) {
                    fail(VANTOREL_TEXT("BomCommandLine", "--demand needs a file name"));
                }
            }
        } else if (argument == "--summarized") {
            flag();
            line.options.summarized = true;
            // Records the option as typed, so that the check after the loop can name the first one
            // when the command does not compare.
            compareOptions.push_back(argument);
        } else if (argument == "--all") {
            flag();
            line.options.all = true;
            compareOptions.push_back(argument);
        } else if (argument == "--exit-code") {
            flag();
            line.exitCode = true;
            compareOptions.push_back(argument);
        } else if (argument == "--with" || argument == "--with-part") {
            compareOptions.push_back(argument);
            if (auto v = value()) {
                if (v->empty()) {
                    fail(argument == "--with"
                             ? VANTOREL_TEXT("BomCommandLine", "--with needs a database")
                             : VANTOREL_TEXT("BomCommandLine", "--with-part needs a part"));
                }
                (argument == "--with" ? line.with : line.options.withPart) = *v;
            }
        } else if (argument == "--database") {
            if (auto v = value()) {
                line.database = *v;
                if (v->empty()) {
                    fail(VANTOREL_TEXT("BomCommandLine", "--database needs a file name"));
                }
            }
        } else if (argument == "--units") {
            unitsGiven = true;
            if (auto v = value()) {
                if (const std::optional<double> units = PositiveNumber(*v)) {
                    unitsGiven = true;
                    line.options.units = *units;
                    // The limit itself is allowed: 1e15 units pass, written out in digits, since
                    // PositiveNumber refuses an exponent.
                    if (*units > kMaxUnits) {
                        fail("--units takes at most 1e15 units, not \"" + *v + "\"");
                    }
                } else {
                    fail("--units needs a positive number, not \"" + *v + "\"");
                }
            }
        } else if (argument == "--format") {
            // Checked once the command is known: the graph has formats of its own.
            if (auto v = value()) {
                formatName = *v;
            }
        } else if (argument == "--levels") {
            if (auto v = value()) {
                levels = *v;
            }
        } else if (argument == "--output") {
            if (auto v = value()) {
                line.output = *v;
                if (v->empty()) {
                    fail(VANTOREL_TEXT("BomCommandLine", "--output needs a file name"));
                }
            }
        } else if (argument == "--bare-unit") {
            if (auto v = value()) {
                // Kept beside the parsed unit only to show that the option was given, which is
                // checked once the report is known.
                bareUnit = *v;
                if (*v == "s") {
                    line.options.bareUnit = reports::TimeUnit::Seconds;
                } else if (*v == "min") {
                    line.options.bareUnit = reports::TimeUnit::Minutes;
                } else if (*v == "h") {
                    line.options.bareUnit = reports::TimeUnit::Hours;
                } else {
                    fail("unknown bare unit \"" + *v + "\" (s, min or h)");
                }
            }
        } else {
            fail("unknown option " + argument);
        }
    }
    // Help and version win over errors found so far, so "--bogus --help" still shows the help.
    // This is also why the loop does not stop at its first failure.
    if (line.help || line.version) {
        line.error.clear();
        return line;
    }
    // Values that failed in the loop end the parse here, so the checks below work only with
    // options that were read in full.
    if (!line.error.empty()) {
        return line;
    }
    if (words.empty()) {
        fail(VANTOREL_TEXT("BomCommandLine", "no command given"));
        return line;
    }
    line.command = words[0];
    line.graph = line.command == "graph";
    // The graph's formats are not export formats, so line.format keeps its default for a graph and
    // only the svg flag tells "svg" from "dot".
    if (formatName && line.graph) {
        if (*formatName == "dot" || *formatName == "svg") {
            line.svg = *formatName == "svg";
        } else {
            fail("unknown graph format \"" + *formatName + "\" (dot or svg)");
        }
    } else if (formatName) {
        if (const reports::ExportFormat *format = reports::ExportFormatNamed(*formatName)) {
            line.format = format;
        } else {
            fail("unknown format \"" + *formatName + "\" (" +
                 Listed(&reports::ExportFormat::name, " or ") + ")");
        }
    }
    // The next condition in this chain assigns line.report as well as testing it, so the later
    // branches and the checks after the chain depend on that assignment. The parts command is
    // handled before it.
    if (line.command == "parts") {
        if (words.size() > 1) {
            fail(VANTOREL_TEXT("BomCommandLine", "parts takes no part"));
        }
    } else if ((line.report = reports::ReportKindNamed(line.command)) &&
               reports::CatalogueEntry(*line.report).takesDemand &&
               (words.size() > 2 || !line.demandFile.empty() ||
                (words.size() == 2 && WithUnits(words[1])))) {
        // A mix: PART=UNITS words, bare parts with --units, the file's products added by
        // RunBomTool.
        bool bare = false;
        // "A=2 B --units 3" becomes 2 of A and 3 of B. With a --demand file there may be no words
        // at all, and the loop then adds nothing. A single bare part without a file does not come
        // here but is stored as line.part below.
        for (std::size_t w = 1; w < words.size(); ++w) {
            if (const std::optional<reports::ReportOptions::Demand> product = WithUnits(words[w])) {
                reports::DemandList::Add(line.options.demand, product->part, product->units);
            } else {
                bare = true;
                reports::DemandList::Add(line.options.demand, words[w], line.options.units);
            }
        }
        // Units apply to bare parts only. With "A=2 --units 3" there is no part the 3 could belong
        // to, so this is an error rather than a silently ignored option.
        if (unitsGiven && !bare) {
            fail(
                VANTOREL_TEXT("BomCommandLine",
                              "--units belongs to a bare PART; a mix gives each product's units as "
                              "PART=UNITS or in the --demand file"));
        }
    } else if (line.report) {
        // A null argument marks a report on the whole database, which takes no word after its
        // name. Otherwise the text also decides whether the message asks for a part or a resource.
        const char *argument = reports::CatalogueEntry(*line.report).argument;
        if (argument == nullptr) {
            if (words.size() > 1) {
                fail(line.command + " takes no argument");
            }
        } else if (words.size() < 2) {
            fail(line.command +
                 (std::string(argument) == "PART" ? " needs a part" : " needs a resource"));
        } else if (words.size() > 2) {
            // Reached only by reports that take no demand; for the others a third word has already
            // made the command a mix.
            fail("unexpected argument \"" + words[2] + "\"");
        } else {
            line.part = words[1];
        }
    } else if (line.graph) {
        if (words.size() < 2) {
            fail(VANTOREL_TEXT("BomCommandLine", "graph needs a part"));
        } else if (words.size() > 2) {
            fail("unexpected argument \"" + words[2] + "\"");
        } else {
            line.part = words[1];
        }
        if (levels) {
            // Reading the text as a number and comparing it with its floor accepts "2" and "2.0"
            // but not "2.5"; 0 fails in PositiveNumber. The range of 1 to 99 makes the cast to int
            // exact.
            const std::optional<double> number = PositiveNumber(*levels);
            if (!number || *number != std::floor(*number) || *number > 99) {
                fail("--levels needs a whole number from 1 to 99, not \"" + *levels + "\"");
            } else {
                line.levels = static_cast<int>(*number);
            }
        }
        if (unitsGiven) {
            fail(VANTOREL_TEXT("BomCommandLine", "--units does not belong to graph"));
        }
    } else {
        fail("unknown command \"" + line.command + "\"");
    }
    // Null for parts, graph and an unknown command, so the checks below test it before reading a
    // flag. After an unknown command they may fail as well, but fail keeps the earlier message.
    const reports::ReportEntry *entry =
        line.report ? &reports::CatalogueEntry(*line.report) : nullptr;
    if (operations) {
        if ((entry == nullptr || !entry->takesOperations) && !line.graph) {
            fail("--operations belongs to " +
                 ReportsTaking(&reports::ReportEntry::takesOperations) + " or graph");
        }
        line.options.operations = true;
    }
    if (unitsGiven && entry != nullptr && entry->argument == nullptr) {
        fail(line.command + " takes no --units: it checks the whole database");
    }
    const bool compares = entry != nullptr && entry->comparesTwo;
    if (!compareOptions.empty() && !compares) {
        fail(compareOptions.front() + " belongs to " +
             ReportsTaking(&reports::ReportEntry::comparesTwo));
    }
    // Only presence is checked here; an empty value given to --with was already refused in the
    // loop.
    if (compares && line.with.empty()) {
        fail(line.command + " needs --with DATABASE");
    }
    if (bareUnit && (entry == nullptr || !entry->takesBareUnit)) {
        fail("--bare-unit belongs to " + ReportsTaking(&reports::ReportEntry::takesBareUnit));
    }
    // Report levels follow other rules than the graph's: digits only, so "2.0" is refused, and 0
    // is allowed. At most 9 digits keeps the largest value, 999999999, within a 32-bit int, so
    // std::stoi cannot throw for overflow.
    if (levels && !line.graph) {
        // Checked once the command is known: the graph counts its levels from 1.
        if (entry == nullptr || !entry->takesLevels) {
            fail("--levels belongs to " + ReportsTaking(&reports::ReportEntry::takesLevels) +
                 " or graph");
        } else if (levels->empty() || levels->size() > 9 ||
                   levels->find_first_not_of("0123456789") != std::string::npos) {
            fail("--levels needs a whole number of levels (0 for the part alone), not " +
                 reports::DemandList::Quoted(*levels));
        } else {
            line.options.levels = std::stoi(*levels);
        }
    }
    // When both options are given, the message names --by-product.
    if ((byProduct || !line.demandFile.empty()) && (entry == nullptr || !entry->takesDemand)) {
        fail(std::string(byProduct ? "--by-product" : "--demand") + " belongs to " +
             ReportsTaking(&reports::ReportEntry::takesDemand));
    }
    line.options.byProduct = byProduct;
    // Formats are compared by address, here and for csv below, so ExportFormatNamed has to return
    // the same pointer for a name on every call.
    if (line.sheetPerAssembly && (entry == nullptr || entry->kind != reports::ReportKind::Explode ||
                                  line.format != reports::ExportFormatNamed("xlsx"))) {
        fail(VANTOREL_TEXT("BomCommandLine",
                           "--sheet-per-assembly belongs to explode with --format xlsx"));
    }
    if ((line.csvTitle || line.csvRaw) && line.format != reports::ExportFormatNamed("csv")) {
        fail(std::string(line.csvTitle ? "--csv-title" : "--csv-raw") + " belongs to --format csv");
    }
    // A format without writeText cannot go to standard output and needs a file. The graph is left
    // out because it does not use line.format. The pointer is read without a test, so its default
    // has to be a real format, as it stays in place when no --format is given.
    if (line.format->writeText == nullptr && line.output.empty() && !line.graph) {
        fail("--format " + std::string(line.format->name) + " needs --output FILE");
    }
    return line;
}
