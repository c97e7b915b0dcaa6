/*
 * Searches node texts, ignoring case, by stepping through the indexes as a ring until one matches.
 */
#include "window/piecelist/NodeFinder.h"

#include "window/piecelist/Nodes.h"

std::int32_t NodeFinder::Next(Nodes &nodes, std::int32_t from, const QString &text, bool backward)
{
    const std::int32_t count = nodes.Count();
    if (text.isEmpty() || count == 0)
        return 0;
    if (from < 1 || from > count)
        from = backward ? count + 1 : 0;
    // 64-bit steps: count + 1 may not fit the index type's range near its end.
    const std::int64_t n = count;
    for (std::int64_t step = 1; step <= n; ++step) {
        const std::int64_t raw = backward ? from - step : from + step;
        // Adding n keeps backward steps in range: with n = 5, from 2 and step 3, raw is -1 and the
        // index 4.
        const auto index = static_cast<std::int32_t>(((raw - 1) % n + n) % n + 1);
        if (nodes.Item(index).Text().contains(text, Qt::CaseInsensitive))
            return index;
    }
    return 0;
}
