// productgen: writes a synthetic product database for the benchmarks.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>

#include "productgen/ProductDatabase.h"

namespace {

const char *const Usage =
    "usage: productgen [options] OUTPUT\n"
    "  --seed N            seed; equal options and seed give the same file (default 1)\n"
    "  --products N        number of products (default 3)\n"
    "  --depth N           bill-of-materials levels, product and materials included (default 4)\n"
    "  --fanout N          components per manufactured part, on average (default 4)\n"
    "  --shared F          fraction 0..1 of component lines reusing a part (default 0.3)\n"
    "  --steps N           job steps per process plan, on average (default 4)\n"
    "  --types N           job step types, each with its setup table (default 5)\n"
    "  --text-length N     maximum description length in characters (default 40)\n"
    "  --target-nodes N[,N...]  piece-list nodes per product, with operations; product i\n"
    "                      takes the (i mod count)-th value\n"
    "  --jet3 | --jet4 | --ace12\n"
    "                      file format: Jet 3, Jet 4 or Access 2007 (default --jet3)\n"
    "  --sqlite            write an SQLite database instead of a Jet file\n"
    "  --revise F          fraction 0..1 of component lines whose quantity is one more: the\n"
    "                      same structure as without it, a later revision (default 0)\n"
    "Prints one line per product: its part identifier and its piece-list node counts.\n";

// Signals an unusable command line. main catches it around the parsing stage and answers with the
// message, the usage text and exit code 2; failures in the later stage give exit code 1 without
// the usage text.
class UsageError : public std::exception
{
public:
    explicit UsageError(std::string message) : m_message(std::move(message)) {}
    const char *what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// Converts the whole of text with from_chars, which ignores the locale and accepts neither leading
// blanks nor a plus sign; for an unsigned Number, such as the seed, a minus sign fails too. The
// option name is used just for the error message.
template <typename Number>
Number Parse(std::string_view option, std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports success even when it stops early, so end has to be compared as well:
    // "12x" yields 12 with end at the x, and is refused here.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw UsageError(std::string(option) + ": not a valid number: '" + std::string(text) + "'");
    }
    return value;
}

// Parses as long long and narrows only after the range check, so 3000000000 is reported as out of
// range instead of changing its value in the cast. Whether a number suits its option is left to
// Validate.
int ParseInt(std::string_view option, std::string_view text)
{
    const auto value = Parse<long long>(option, text);
    if (value < -1'000'000'000LL || value > 1'000'000'000LL) {
        throw UsageError(std::string(option) + ": out of range: " + std::string(text));
    }
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char **argv)
{
    // Equal options must give an equal file; the writer stamps its catalog with a time, which
    // by the reproducible-builds convention it takes from SOURCE_DATE_EPOCH when that is set.
    setenv("SOURCE_DATE_EPOCH", "946684800", 0);  // 2000-01-01, unless the caller chose one

    productgen::Options options;
    jet::Format format = jet::Format::Jet3;
    bool sqlite = false;
    std::string output;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string_view argument = argv[i];
            // Takes the next argument as the current option's value and moves i onto it, so the
            // loop's own increment then steps past it; a branch must therefore call this once. The
            // argument is taken whatever it looks like: in "--seed --jet4", "--jet4" becomes the
            // seed's text and Parse refuses it.
            auto value = [&]() -> std::string_view {
                if (i + 1 >= argc) {
                    throw UsageError(std::string(argument) + ": missing value");
                }
                return argv[++i];
            };
            if (argument == "-h" || argument == "--help") {
                std::fputs(Usage, stdout);
                return 0;
            } else if (argument == "--seed") {
                options.seed = Parse<std::uint64_t>(argument, value());
            } else if (argument == "--products") {
                options.products = ParseInt(argument, value());
            } else if (argument == "--depth") {
                options.depth = ParseInt(argument, value());
            } else if (argument == "--fanout") {
                options.fanout = ParseInt(argument, value());
            } else if (argument == "--shared") {
                options.shared = Parse<double>(argument, value());
            } else if (argument == "--revise") {
                options.revise = Parse<double>(argument, value());
            } else if (argument == "--steps") {
                options.steps = ParseInt(argument, value());
            } else if (argument == "--types") {
                options.types = ParseInt(argument, value());
            } else if (argument == "--text-length") {
                options.textLength = ParseInt(argument, value());
            } else if (argument == "--target-nodes") {
                // A repeated option replaces the earlier list instead of extending it.
                options.targetNodes.clear();
                std::string_view list = value();
                while (true) {
                    // For "500,2000" the first pass parses "500" and drops four characters; the
                    // second finds no comma, so substr takes the whole rest and the loop ends. An
                    // empty piece, as in "500,", reaches Parse and is refused.
                    const auto comma = list.find(',');
                    options.targetNodes.push_back(
                        Parse<std::int64_t>(argument, list.substr(0, comma)));
                    if (comma == std::string_view::npos) {
                        break;
                    }
                    list.remove_prefix(comma + 1);
                }
            } else if (argument == "--jet3") {
                // The format options overwrite each other, so the last one given counts; with
                // --sqlite the format is not used.
                format = jet::Format::Jet3;
            } else if (argument == "--jet4") {
                format = jet::Format::Jet4;
            } else if (argument == "--ace12") {
                format = jet::Format::Ace12;
            } else if (argument == "--sqlite") {
                sqlite = true;
            } else if (argument.starts_with("-") || !output.empty()) {
                // Reached by unknown options and by a second output name. An output name that
                // begins with a dash has to be given with a path, such as "./-name".
                throw UsageError("unexpected argument: " + std::string(argument));
            } else {
                output = argument;
            }
        }
        if (output.empty()) {
            throw UsageError("no output file given");
        }
        // Generate throws for the same problems, but that would end in the second handler; asking
        // first gives the usage text and exit code 2.
        const std::string problem = productgen::Validate(options);
        if (!problem.empty()) {
            throw UsageError(problem);
        }
    } catch (const UsageError &error) {
        std::fprintf(stderr, "productgen: %s\n%s", error.what(), Usage);
        return 2;
    }

    try {
        using Clock = std::chrono::steady_clock;
        // A steady clock does not jump when the system time is adjusted, so the differences below
        // cannot be negative.
        const auto start = Clock::now();
        const auto database = productgen::ProductDatabase::Generate(options);
        const auto generated = Clock::now();
        if (sqlite) {
            database.WriteSqlite(output);
        } else {
            database.WriteMdb(output, format);
        }
        // Taken before the report is printed, so that console output does not count as writing
        // time.
        const auto written = Clock::now();
        // The report starts only once the output is written, so a run that fails in generating or
        // writing prints no product lines.
        for (const auto &product : database.Products()) {
            std::printf("product %s nodes %lld nodes-without-operations %lld\n",
                        product.partId.c_str(), static_cast<long long>(product.nodes),
                        static_cast<long long>(product.nodesWithoutOperations));
        }
        const auto counts = database.Counts();
        std::printf(
            "tables parts %lld materials %lld bom-lines %lld shared-lines %lld job-steps %lld "
            "setup-rows %lld\n",
            static_cast<long long>(counts.parts), static_cast<long long>(counts.materials),
            static_cast<long long>(counts.bomLines), static_cast<long long>(counts.sharedLines),
            static_cast<long long>(counts.jobSteps), static_cast<long long>(counts.setupRows));
        // duration_cast cuts off fractions: 1.9 ms is shown as 1, and a stage shorter than a
        // millisecond as 0.
        auto ms = [](Clock::duration d) {
            return static_cast<long long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
        };
        std::printf("time generate-ms %lld write-ms %lld\n", ms(generated - start),
                    ms(written - generated));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "productgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
