#pragma once

#include <exception>

/// Runs one step of a handler that skips what fails and goes on with the next step: whatever
/// `step` throws (a std::exception) is swallowed; the caller carries on.
template <typename Step>
void Skipping(Step &&step)
{
    try {
        step();
    } catch (const std::exception &) {
        // Skipped by design: the handler carries on with its next step.
    }
}
