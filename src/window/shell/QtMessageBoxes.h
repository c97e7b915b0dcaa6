#pragma once

#include "window/shell/MessageBoxes.h"

/// Real message boxes: a modal QMessageBox with an OK button, the critical or warning icon and
/// the application title ApplicationInfo::Title() as caption.
class QtMessageBoxes : public MessageBoxes
{
public:
    void Show(const std::string &text, MainModule::MsgBoxStyle style) override;
};
