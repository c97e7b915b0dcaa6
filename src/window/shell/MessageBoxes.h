#pragma once

#include <string>

#include "start/MainModule.h"

/// Shows the program's message boxes: modal, with a single OK button, the given icon and the
/// application title as caption. The window and the start-up code reach message boxes only
/// through this interface, so that tests can record the calls instead of showing a box.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    /// Shows `text` with the critical or exclamation icon and returns when the box is closed.
    virtual void Show(const std::string &text, MainModule::MsgBoxStyle style) = 0;
};
