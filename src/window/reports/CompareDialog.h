#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

/// Reports > Compare... and the piece list's Compare With...: asks for the other side of a
/// comparison, the other database (the one shown, a file, a recent file or a server's
/// connection text) and the other part (by default the same ID). Modal; opens nothing itself.
/// OK with a file, recent file or server chosen but its text empty, or an empty part, stays
/// open and says what is missing.
class CompareDialog : public QDialog
{
    Q_OBJECT

public:
    /// What was chosen: `database` empty for the one shown, else a file's path or a server's
    /// connection text as typed; `part` the other part.
    struct Choice
    {
        std::string database;
        std::string part;
    };

    /// For comparing `part` of the database `shownName` (as a title names it); the recent
    /// files are offered as RecentFiles keeps them.
    CompareDialog(const std::string &part, const QString &shownName, QWidget *parent = nullptr);

    Choice Chosen() const;

    QRadioButton *ShownChoice() const { return m_shown; }
    QRadioButton *FileChoice() const { return m_file; }
    QRadioButton *RecentChoice() const { return m_recent; }
    QRadioButton *ServerChoice() const { return m_server; }
    QLineEdit *FileField() const { return m_filePath; }
    QComboBox *RecentList() const { return m_recentFiles; }
    QLineEdit *ServerField() const { return m_serverText; }
    QLineEdit *PartField() const { return m_part; }
    QLabel *Problem() const { return m_problem; }

    void accept() override;

private:
    QRadioButton *m_shown = nullptr;
    QRadioButton *m_file = nullptr;
    QRadioButton *m_recent = nullptr;
    QRadioButton *m_server = nullptr;
    QLineEdit *m_filePath = nullptr;
    QComboBox *m_recentFiles = nullptr;
    QLineEdit *m_serverText = nullptr;
    QLineEdit *m_part = nullptr;
    QLabel *m_problem = nullptr;
};
