#pragma once

#include <stdexcept>
#include <string>

#include "window/shell/MessageBoxes.h"

namespace bench {

/// A load that shows a message box has failed: the benchmark says so instead of timing it.
class FailingMessageBoxes : public MessageBoxes
{
public:
    void Show(const std::string &text, MainModule::MsgBoxStyle) override
    {
        throw std::runtime_error("the window reported: " + text);
    }
};

}  // namespace bench
