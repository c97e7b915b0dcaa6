#include "window/shell/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

#include "window/shell/ApplicationInfo.h"

void QtMessageBoxes::Show(const std::string &text, MainModule::MsgBoxStyle style)
{
    const QMessageBox::Icon icon =
        style == MainModule::MsgBoxStyle::Critical ? QMessageBox::Critical : QMessageBox::Warning;
    QMessageBox box(icon, ApplicationInfo::Title(), QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MsgBox"));
    box.exec();
}
