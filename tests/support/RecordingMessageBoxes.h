#pragma once

#include <string>
#include <vector>

#include "window/shell/MessageBoxes.h"

/// Stands in for the real message boxes: records each call instead of showing a modal box.
class RecordingMessageBoxes : public MessageBoxes
{
public:
    struct Call
    {
        std::string text;
        MainModule::MsgBoxStyle style;
    };

    void Show(const std::string &text, MainModule::MsgBoxStyle style) override
    {
        calls.push_back(Call{text, style});
    }

    std::vector<Call> calls;
};
