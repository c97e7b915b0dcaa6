#pragma once

#include <QString>
#include <memory>

#include "start/MainModule.h"

class MessageBoxes;
class frmMain;

/// What MainModule needs from the toolkit, on Qt: the executable's folder, loading and
/// unloading the main window, message boxes.
class AppPlatform : public MainModule::Platform
{
public:
    /// Message boxes go to `messageBoxes` (which must outlive the platform). `appPath` is the
    /// folder where qedo.mdb is looked for; by default the executable's own folder.
    explicit AppPlatform(MessageBoxes &messageBoxes, QString appPath = QString());
    ~AppPlatform() override;

    /// The given folder, else the executable's (ApplicationInfo::Path, which may throw).
    std::string AppPath() const override;
    /// Creates frmMain and runs its Form_Load, which shows it. When Form_Load throws, the
    /// window is destroyed again and the error passes on.
    void LoadMainForm() override;
    /// Closes frmMain, which runs its Form_Unload; no effect while it is already unloading or
    /// when there is none.
    void UnloadMainForm() override;
    void MsgBox(const std::string &text, MainModule::MsgBoxStyle style) override;

    /// The loaded main window, or nullptr.
    frmMain *MainForm() const { return m_form.get(); }

private:
    MessageBoxes &m_messageBoxes;
    QString m_appPath;
    std::unique_ptr<frmMain> m_form;
};
