/*
 * Checks the options for generating products and predicts how large a product they give. Validate
 * goes through the fields in order and returns the first problem as text, then checks the size of
 * all products together. For that last check it adds up the target node counts, or uses
 * NominalNodes when there are none.
 */
#include "productgen/Options.h"

#include <sstream>

namespace productgen {

namespace {

// Takes long long so that both the int fields and the 64-bit node counts fit.
std::string OutOfRange(const char *name, long long value, long long low, long long high)
{
    std::ostringstream message;
    message << name << " must be between " << low << " and " << high << ", not " << value;
    return message.str();
}

}  // namespace

std::int64_t NominalNodes(const Options &options)
{
    std::int64_t size = 1;  // a purchased material
    for (int level = 1; level < options.depth; ++level) {
        // One node for the part, one per step, and fanout subtrees of the level below. Depth 4,
        // fanout 4 and 4 steps give 1, 9, 41, 169. Working in double allows the limit test before
        // the value is cast back.
        const double next = 1.0 + options.steps + static_cast<double>(options.fanout) * size;
        if (next > static_cast<double>(MaxNodes)) {
            return MaxNodes + 1;
        }
        size = static_cast<std::int64_t>(next);
    }
    return size;
}

std::string Validate(const Options &options)
{
    if (options.products < 1 || options.products > MaxProducts) {
        return OutOfRange("products", options.products, 1, MaxProducts);
    }
    if (options.depth < 2 || options.depth > MaxDepth) {
        return OutOfRange("depth", options.depth, 2, MaxDepth);
    }
    if (options.fanout < 1 || options.fanout > MaxFanout) {
        return OutOfRange("fanout", options.fanout, 1, MaxFanout);
    }
    if (!(options.shared >= 0.0 && options.shared <= 1.0)) {  // also refuses NaN
        std::ostringstream message;
        message << "shared must be a fraction between 0 and 1, not " << options.shared;
        return message.str();
    }
    if (!(options.revise >= 0.0 && options.revise <= 1.0)) {  // also refuses NaN
        std::ostringstream message;
        message << "revise must be a fraction between 0 and 1, not " << options.revise;
        return message.str();
    }
    if (options.steps < 0 || options.steps > MaxSteps) {
        return OutOfRange("steps", options.steps, 0, MaxSteps);
    }
    if (options.types < 1 || options.types > MaxTypes) {
        return OutOfRange("types", options.types, 1, MaxTypes);
    }
    if (options.textLength < 1 || options.textLength > MaxTextLength) {
        return OutOfRange("text length", options.textLength, 1, MaxTextLength);
    }
    std::int64_t total = 0;
    for (const std::int64_t target : options.targetNodes) {
        if (target < 2 || target > MaxNodes) {
            return OutOfRange("target nodes", target, 2, MaxNodes);
        }
    }
    if (options.targetNodes.empty()) {
        const std::int64_t nominal = NominalNodes(options);
        // A saturated NominalNodes exceeds the limit even for one product. The product stays near
        // 2e11 at most, well within 64 bits.
        if (nominal * options.products > MaxNodes) {
            std::ostringstream message;
            message << "depth " << options.depth << " with fanout " << options.fanout << " and "
                    << options.steps << " steps gives more than " << MaxNodes
                    << " nodes in all; lower them or give target nodes";
            return message.str();
        }
    } else {
        for (int i = 0; i < options.products; ++i) {
            // Targets repeat in turn: 100 and 200 for three products add up to 400. The list is
            // not empty in this branch, so the modulo is defined.
            total += options.targetNodes[static_cast<std::size_t>(i) % options.targetNodes.size()];
        }
        if (total > MaxNodes) {
            std::ostringstream message;
            message << "the products' target nodes add up to " << total << ", more than "
                    << MaxNodes;
            return message.str();
        }
    }
    return {};
}

}  // namespace productgen
