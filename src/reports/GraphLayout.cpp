/*
 * Runs DOT text through Graphviz in memory and returns the SVG, turning any failure into one
 * exception. A process-wide mutex covers the whole call, since the error text, the error handler
 * and the context are shared. While it is held, Graphviz's messages are collected in a string,
 * from which Fail builds the exception's reason.
 */
#include "GraphLayout.h"

#include <graphviz/gvc.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include "ado/Translatable.h"

namespace reports {

namespace {

std::mutex gGraphvizMutex;
/// What Graphviz said during the call holding gGraphvizMutex.
std::string gGraphvizErrors;

// Appends, because one failure may be reported in several pieces.
int CollectError(char *message)
{
    gGraphvizErrors += message;
    return 0;
}

// Call it with gGraphvizMutex held, as it reads the collected messages. Line breaks become blanks
// to keep the reason on one line; the fallback serves when Graphviz said nothing.
[[noreturn]] void Fail(const std::string &fallback)
{
    std::string reason = gGraphvizErrors;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) {
        reason.pop_back();
    }
    for (char &c : reason) {
        if (c == '\n') {
            c = ' ';
        }
    }
    throw std::runtime_error(
        "The structure graph cannot be laid out: " + (reason.empty() ? fallback : reason) + ".");
}

}  // namespace

std::string GraphLayout::Svg(const std::string &dot)
{
    const std::lock_guard<std::mutex> lock(gGraphvizMutex);
    gGraphvizErrors.clear();
    const agusererrf previousHandler = agseterrf(&CollectError);
    // Keeps warnings out of the collected text, and so out of the exception's reason.
    const agerrlevel_t previousLevel = agseterr(AGERR);
    // Being a destructor, this also runs when Fail throws, and before the lock is released, as it
    // is declared after it.
    struct Restore
    {
        agusererrf handler;
        agerrlevel_t level;
        ~Restore()
        {
            agseterrf(handler);
            agseterr(level);
        }
    } restore{previousHandler, previousLevel};

    // One context for the process, made at the first layout: each context Graphviz makes reads
    // its plugins' configuration anew and does not free all of it again.
    static GVC_t *const context = gvContext();
    if (context == nullptr) {
        Fail(VANTOREL_TEXT("Messages", "Graphviz could not start"));
    }
    const std::unique_ptr<Agraph_t, int (*)(Agraph_t *)> graph(agmemread(dot.c_str()), &agclose);
    if (!graph) {
        Fail(VANTOREL_TEXT("Messages", "the graph text does not parse"));
    }
    if (gvLayout(context, graph.get(), "dot") != 0) {
        Fail(VANTOREL_TEXT("Messages", "the dot layout failed"));
    }
    char *data = nullptr;
    unsigned int length = 0;
    const int rendered = gvRenderData(context, graph.get(), "svg", &data, &length);
    std::string svg;
    if (rendered == 0 && data != nullptr) {
        svg.assign(data, length);
    }
    // The SVG has been copied by now. The layout must be freed while the graph still exists; the
    // graph itself is closed on leaving the function.
    gvFreeRenderData(data);
    gvFreeLayout(context, graph.get());
    if (rendered != 0 || svg.empty()) {
        Fail(VANTOREL_TEXT(
            "Messages",
            "Graphviz has no SVG renderer (its plugins are not installed or not configured)"));
    }
    return svg;
}

}  // namespace reports
