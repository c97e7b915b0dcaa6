#include "window/shell/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

#include "language/Language.h"
#include "window/shell/ApplicationInfo.h"

void QtMessageBoxes::Show(const std::string &text, MainModule::MsgBoxStyle style)
{
    const QMessageBox::Icon icon =
        style == MainModule::MsgBoxStyle::Critical ? QMessageBox::Critical : QMessageBox::Warning;
    QMessageBox box(icon, ApplicationInfo::Title(), Text(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MsgBox"));
    box.exec();
}

QString QtMessageBoxes::Text(const std::string &text)
{
    QString whole = Language::Text("Messages", text);
    if (whole != QString::fromStdString(text))
        return whole;
    // A message with a hint below it: each paragraph on its own.
    if (const std::size_t gap = text.find("\n\n"); gap != std::string::npos)
        return Text(text.substr(0, gap)) + QStringLiteral("\n\n") + Text(text.substr(gap + 2));
    // The name before the first ": " is a procedure's or a window's, shown as it is.
    const std::size_t colon = text.find(": ");
    if (colon == std::string::npos || colon == 0)
        return whole;
    return QString::fromStdString(text.substr(0, colon + 2)) + Text(text.substr(colon + 2));
}
