/*
 * Carries the start module's requests to Qt: it finds the folder, owns the main window and passes
 * messages on. The window lives in m_form from a successful load until it is replaced or the
 * platform is destroyed; closing it does not empty m_form.
 */
#include "window/shell/AppPlatform.h"

#include "window/frmMain.h"
#include "window/shell/ApplicationInfo.h"
#include "window/shell/MessageBoxes.h"

AppPlatform::AppPlatform(MessageBoxes &messageBoxes, QString appPath)
    : m_messageBoxes(messageBoxes), m_appPath(std::move(appPath))
{
}

AppPlatform::~AppPlatform() = default;

std::string AppPlatform::AppPath() const
{
    return m_appPath.isEmpty() ? ApplicationInfo::Path() : m_appPath.toStdString();
}

void AppPlatform::LoadMainForm()
{
    // Held locally until Form_Load returns, so MainForm() does not give the new window while it is
    // still loading.
    auto form = std::make_unique<frmMain>(m_messageBoxes);
    form->Form_Load();
    m_form = std::move(form);
}

void AppPlatform::UnloadMainForm()
{
    if (m_form && !m_form->IsUnloading())
        m_form->close();
}

void AppPlatform::MsgBox(const std::string &text, MainModule::MsgBoxStyle style)
{
    m_messageBoxes.Show(text, style);
}
