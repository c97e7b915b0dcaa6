#include "WindowSession.h"

#include <unistd.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "ProductTables.h"
#include "jetwriter/JetWriter.h"
#include "start/MainModule.h"

namespace {
std::atomic<int> g_sessions{0};
}

WindowSession::WindowSession(const std::string &name, const std::optional<std::string> &sql)
    : m_folder(testing::TempDir() + "vantorel_window_" + name + "_" + std::to_string(::getpid()) +
               "_" + std::to_string(g_sessions++))
{
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    if (sql)
        jet::WriteFromSqlScript(*sql, m_folder + "/qedo.mdb", jet::Format::Jet3);
    m_platform = std::make_unique<AppPlatform>(m_messages, QString::fromStdString(m_folder));
    MainModule::SetPlatform(m_platform.get());
}

WindowSession::~WindowSession()
{
    if (frmMain *form = Form(); form != nullptr && !form->IsUnloading())
        form->close();
    MainModule::gConnection.reset();
    MainModule::SetPlatform(nullptr);
    m_platform.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

bool WindowSession::Start()
{
    return MainModule::Main();
}

void WindowSession::Load(const std::string &text, int index)
{
    frmMain &form = *Form();
    form.PartChooser()->setEditText(QString::fromStdString(text));
    QTest::mouseClick(form.LoadButton(index), Qt::LeftButton);
}

std::string WindowSession::Tables()
{
    return ProductTables();
}

std::string TreeText(frmMain &form)
{
    Nodes &nodes = form.PieceListNodes();
    std::string out;
    // Walk the widget's items so that the text shows the tree as the user sees it.
    std::vector<std::pair<QTreeWidgetItem *, int>> pending;
    QTreeWidget *tree = form.PieceList();
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i)
        pending.emplace_back(tree->topLevelItem(i), 0);
    while (!pending.empty()) {
        auto [item, depth] = pending.back();
        pending.pop_back();
        const std::int32_t index = nodes.IndexOf(item);
        Node node = nodes.Item(index);
        out += std::string(std::size_t(depth) * 2, ' ') + std::to_string(index) + " [" +
               std::to_string(node.Image()) + "] " + node.Text().toStdString() +
               (node.Expanded() ? " +" : "") + "\n";
        for (int c = item->childCount() - 1; c >= 0; --c)
            pending.emplace_back(item->child(c), depth + 1);
    }
    return out;
}
