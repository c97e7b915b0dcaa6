#pragma once

#include <QString>

#include "window/shell/MessageBoxes.h"

/// Real message boxes: a modal QMessageBox with an OK button, the critical or warning icon and
/// the application title ApplicationInfo::Title() as caption, its text in the program's
/// language (Text()).
class QtMessageBoxes : public MessageBoxes
{
public:
    void Show(const std::string &text, MainModule::MsgBoxStyle style) override;
    /// `text` as the box shows it: translated whole (Language::Text, context "Messages"), or
    /// paragraph by paragraph (a message and its hint below a blank line), or, when it starts
    /// with a name and ": " ("cmdLoad_Click: ...", a report's title), that name as it is and
    /// the rest translated the same way. In English, and for a text without
    /// a translation, `text` as it is.
    static QString Text(const std::string &text);
};
