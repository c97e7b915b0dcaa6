#include "BomCommandLine.h"

#include <cmath>
#include <cstdlib>

namespace {

/// The most units a report is computed for, as in the report window: more are no count of
/// things, and the figures would soon leave the range of numbers.
constexpr double kMaxUnits = 1e15;

std::optional<double> PositiveNumber(const std::string &text)
{
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
        return std::nullopt;
    }
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string BomCommandLine::Usage()
{
    return "Usage: vantorel-bom [--database FILE] COMMAND [ARGS] [--units N]\n"
           "                    [--format text|csv|json|xlsx] [--output FILE]\n"
           "                    [--csv-title] [--csv-raw]\n"
           "\n"
           "Engineering reports on a product database (a Jet file, read only).\n"
           "\n"
           "Commands:\n"
           "  parts                        the manufactured parts (those with BOM lines)\n"
           "  explode PART [--operations]  the indented explosion, with operations if asked\n"
           "  summary PART                 summarized materials with shortage\n"
           "  where-used PART              where the part is used, up to the top parts\n"
           "  routing PART [--bare-unit s|min|h]\n"
           "                               routing totals per resource; numbers without a\n"
           "                               unit are taken in the bare unit (default min)\n"
           "\n"
           "Options:\n"
           "  --database FILE  the database (default: qedo.mdb beside this program)\n"
           "  --units N        number of units of PART (default 1, at most 1e15)\n"
           "  --format F       text (default), csv (RFC 4180), json, or xlsx (needs --output)\n"
           "  --output FILE    write to FILE instead of standard output (whole or not at all)\n"
           "  --csv-title      csv: the title, the part and the units above the header row\n"
           "  --csv-raw        csv: texts as they are; without it a text starting with\n"
           "                   = + - @, a tab or a CR gets a leading ' (a spreadsheet would run\n"
           "                   it as a formula); numbers are never changed\n"
           "  --help, --version\n"
           "\n"
           "Exit status: 0 success, 2 usage error, 3 the database cannot be opened or read,\n"
           "4 the part is not in the database, 1 the output cannot be written.\n";
}

BomCommandLine BomCommandLine::Parse(const std::vector<std::string> &arguments)
{
    BomCommandLine line;
    std::vector<std::string> words;
    bool operations = false;
    std::optional<std::string> bareUnit;
    auto fail = [&line](const std::string &message) {
        if (line.error.empty()) {
            line.error = message;
        }
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0 || argument == "--") {
            if (!argument.empty() && argument[0] == '-' && argument != "-") {
                fail("unknown option " + argument);
            } else {
                words.push_back(argument);
            }
            continue;
        }
        std::optional<std::string> inlineValue;
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            inlineValue = argument.substr(equals + 1);
            argument.resize(equals);
        }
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
        } else if (argument == "--database") {
            if (auto v = value()) {
                line.database = *v;
                if (v->empty()) {
                    fail("--database needs a file name");
                }
            }
        } else if (argument == "--units") {
            if (auto v = value()) {
                if (const std::optional<double> units = PositiveNumber(*v)) {
                    line.options.units = *units;
                    if (*units > kMaxUnits) {
                        fail("--units takes at most 1e15 units, not \"" + *v + "\"");
                    }
                } else {
                    fail("--units needs a positive number, not \"" + *v + "\"");
                }
            }
        } else if (argument == "--format") {
            if (auto v = value()) {
                if (*v == "text") {
                    line.format = Format::Text;
                } else if (*v == "csv") {
                    line.format = Format::Csv;
                } else if (*v == "json") {
                    line.format = Format::Json;
                } else if (*v == "xlsx") {
                    line.format = Format::Xlsx;
                } else {
                    fail("unknown format \"" + *v + "\" (text, csv, json or xlsx)");
                }
            }
        } else if (argument == "--output") {
            if (auto v = value()) {
                line.output = *v;
                if (v->empty()) {
                    fail("--output needs a file name");
                }
            }
        } else if (argument == "--bare-unit") {
            if (auto v = value()) {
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
    if (line.help || line.version) {
        line.error.clear();
        return line;
    }
    if (!line.error.empty()) {
        return line;
    }
    if (words.empty()) {
        fail("no command given");
        return line;
    }
    line.command = words[0];
    if (line.command == "parts") {
        if (words.size() > 1) {
            fail("parts takes no part");
        }
    } else if ((line.report = reports::ReportKindNamed(line.command))) {
        if (words.size() < 2) {
            fail(line.command + " needs a part");
        } else if (words.size() > 2) {
            fail("unexpected argument \"" + words[2] + "\"");
        } else {
            line.part = words[1];
        }
    } else {
        fail("unknown command \"" + line.command + "\"");
    }
    if (operations) {
        if (line.report != reports::ReportKind::Explode) {
            fail("--operations belongs to explode");
        }
        line.options.operations = true;
    }
    if (bareUnit && line.report != reports::ReportKind::Routing) {
        fail("--bare-unit belongs to routing");
    }
    if ((line.csvTitle || line.csvRaw) && line.format != Format::Csv) {
        fail(std::string(line.csvTitle ? "--csv-title" : "--csv-raw") + " belongs to --format csv");
    }
    if (line.format == Format::Xlsx && line.output.empty()) {
        fail("--format xlsx needs --output FILE");
    }
    return line;
}
