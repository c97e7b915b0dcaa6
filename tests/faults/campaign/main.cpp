// fault-campaign: opens thousands of damaged Jet files through the viewer's start-up path and
// counts what happened to each (see CampaignCoordinator and CampaignWorker).
//
//   fault-campaign [--count N] [--seed S] [--jobs J] [--batch B] [--hang-seconds T]
//                  [--work DIR] [--save DIR]
//   fault-campaign make SEED INDEX OUT.mdb      writes damaged file INDEX of campaign SEED
//   fault-campaign worker FOLDER BASES SEED FROM TO      (started by the campaign; BASES is the
//                                                        folder of the intact files)

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "BaseDatabases.h"
#include "CampaignCoordinator.h"
#include "CampaignWorker.h"
#include "FileMutator.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro, while Clang is asked through __has_feature. That
// test is nested because a compiler without __has_feature could not parse it in a combined
// condition.
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

// A file that cannot be opened yields an empty string, not an exception.
std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: fault-campaign [--count N] [--seed S] [--jobs J] [--batch B] "
                 "[--hang-seconds T] [--work DIR] [--save DIR]\n"
                 "       fault-campaign make SEED INDEX OUT.mdb\n");
    return 2;
}

int Worker(int argc, char **argv)
{
    // The program name, the word "worker" and its five arguments make seven.
    if (argc != 7)
        return Usage();
    // Caps the address space at 4 GiB, before Qt and the viewer allocate anything. A sanitized
    // build is exempt because AddressSanitizer reserves far more address space than that for its
    // shadow memory.
    if (!Sanitized) {
        // Memory that grows without bound ends in a failed allocation, not in a swapping host.
        const rlimit limit{4ull << 30, 4ull << 30};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    // Must come before the QApplication, whose constructor loads the platform plugin. A platform
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name, not the worker's arguments. QApplication keeps a reference to
    // this variable, so it must live as long as the application object.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // Each file opens and closes a window of its own; closing one must not ask the application to
    // quit while more files follow.
    QApplication::setQuitOnLastWindowClosed(false);
    std::vector<std::string> bases;
    // The order must be kept, since the mutator derives the page size and the format name from a
    // base's position.
    for (const std::string &name : BaseDatabases::FileNames())
        bases.push_back(ReadFile(std::string(argv[3]) + "/" + name));
    const FileMutator mutator(std::move(bases));
    CampaignWorker worker(argv[2], mutator, std::stoull(argv[4]));
    // 3 tells a failed write of the result lines from the 2 used for wrong usage and exceptions.
    return worker.Run(std::stoull(argv[5]), std::stoull(argv[6])) ? 0 : 3;
}

int Make(int argc, char **argv)
{
    if (argc != 5)
        return Usage();
    // The process id keeps runs at the same time out of each other's folder.
    const std::string work = std::filesystem::temp_directory_path().string() +
                             "/fault-campaign-make-" + std::to_string(::getpid());
    std::filesystem::create_directories(work);
    const std::vector<std::string> bases = BaseDatabases::Write(work);
    // The bases are held in memory by now, so the folder can go before the damage is done.
    std::filesystem::remove_all(work);
    const FileMutator::Result damaged =
        FileMutator(bases).Mutate(std::stoull(argv[2]), std::stoull(argv[3]));
    std::ofstream(argv[4], std::ios::binary) << damaged.bytes;
    std::printf("%s\n", damaged.description.c_str());
    return 0;
}

}  // namespace

// The first argument selects the mode; anything but "worker" or "make" is read as campaign
// options. Numbers that cannot be parsed throw and end in the handler below with 2.
int main(int argc, char **argv)
{
    try {
        if (argc >= 2 && std::string(argv[1]) == "worker")
            return Worker(argc, argv);
        if (argc >= 2 && std::string(argv[1]) == "make")
            return Make(argc, argv);

        CampaignCoordinator::Options options;
        // hardware_concurrency may return 0 when the number is unknown.
        options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        // Resolves the link to a real path, because /proc/self/exe means a different program in
        // each process that opens it.
        options.program = std::filesystem::canonical("/proc/self/exe").string();
        bool keepWork = false;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            // Every option takes a value, so a last argument standing alone is an error whatever
            // its name.
            if (i + 1 >= argc)
                return Usage();
            const std::string value = argv[++i];
            if (arg == "--count")
                options.count = std::stoull(value);
            else if (arg == "--seed")
                options.seed = std::stoull(value);
            else if (arg == "--jobs")
                options.jobs = std::max(1, std::stoi(value));
            else if (arg == "--batch")
                options.batch = std::max<std::uint64_t>(1, std::stoull(value));
            else if (arg == "--hang-seconds")
                options.hangSeconds = std::max(1, std::stoi(value));
            else if (arg == "--work") {
                // A folder named by the user is left in place at the end; only the default one is
                // removed.
                options.workDir = value;
                keepWork = true;
            } else if (arg == "--save")
                options.saveDir = value;
            else
                return Usage();
        }
        if (options.workDir.empty())
            options.workDir = std::filesystem::temp_directory_path().string() + "/fault-campaign-" +
                              std::to_string(::getpid());
        const int rc = CampaignCoordinator(options).Run();
        if (!keepWork) {
            // With an error code, a failed removal does not throw, so the campaign's own result is
            // still returned.
            std::error_code ignored;
            std::filesystem::remove_all(options.workDir, ignored);
        }
        return rc;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "fault-campaign: %s\n", e.what());
        return 2;
    }
}
