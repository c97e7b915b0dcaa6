#pragma once

#include <string>
#include <vector>

#include "window/MessageBoxes.h"

/// Records the viewer's message boxes instead of showing them, in the order they were shown.
class MessageLog : public MessageBoxes
{
public:
    struct Entry
    {
        std::string text;
        MainModule::MsgBoxStyle style;
    };

    void Show(const std::string &text, MainModule::MsgBoxStyle style) override
    {
        entries.push_back(Entry{text, style});
    }

    std::vector<Entry> entries;
};
