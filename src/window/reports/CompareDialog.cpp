/*
 * Builds a form with four sources for the other side of a comparison and a field for its part, and
 * turns the state of the widgets into a Choice. Chosen reads the widgets afresh on each call, and
 * accept uses the same reading to decide whether OK may close the dialog. Using a source's own
 * input also checks its radio button, so that an entry is not passed over because another source
 * was still checked. A typed path or connection text is only tested for being empty.
 */
#include "window/reports/CompareDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "window/shell/RecentFiles.h"

CompareDialog::CompareDialog(const std::string &part, const QString &shownName, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CompareDialog"));
    setWindowTitle(tr("Compare %1 With").arg(QString::fromStdString(part)));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout();
    layout->addWidget(new QLabel(tr("Compare with the part in:"), this));
    layout->addLayout(grid);

    // The four radio buttons share the dialog as parent, which makes them exclusive without a
    // button group; with this one checked from the start, one of them is always checked.
    m_shown = new QRadioButton(tr("The database shown (%1)").arg(shownName), this);
    m_shown->setObjectName(QStringLiteral("optShown"));
    m_shown->setChecked(true);
    grid->addWidget(m_shown, 0, 0, 1, 3);

    m_file = new QRadioButton(tr("A &file:"), this);
    m_file->setObjectName(QStringLiteral("optFile"));
    m_filePath = new QLineEdit(this);
    m_filePath->setObjectName(QStringLiteral("txtFile"));
    m_filePath->setAccessibleName(tr("File"));
    auto *browse = new QPushButton(tr("&Browse..."), this);
    grid->addWidget(m_file, 1, 0);
    grid->addWidget(m_filePath, 1, 1);
    grid->addWidget(browse, 1, 2);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, tr("Compare With"), QString(), tr("Databases (*.mdb *.accdb);;All files (*)"));
        // Cancelling the file dialog gives an empty path and leaves the earlier path and choice
        // alone. setText does not emit textEdited, so the radio button has to be checked here as
        // well.
        if (!path.isEmpty()) {
            m_filePath->setText(path);
            m_file->setChecked(true);
        }
    });
    connect(m_filePath, &QLineEdit::textEdited, this, [this] { m_file->setChecked(true); });

    m_recent = new QRadioButton(tr("A &recent file:"), this);
    m_recent->setObjectName(QStringLiteral("optRecent"));
    m_recentFiles = new QComboBox(this);
    m_recentFiles->setObjectName(QStringLiteral("cboRecent"));
    m_recentFiles->setAccessibleName(tr("Recent file"));
    m_recentFiles->addItems(RecentFiles::Files());
    // Without recent files the choice is disabled, so the user cannot check it with nothing to
    // pick.
    m_recent->setEnabled(m_recentFiles->count() > 0);
    m_recentFiles->setEnabled(m_recentFiles->count() > 0);
    grid->addWidget(m_recent, 2, 0);
    grid->addWidget(m_recentFiles, 2, 1, 1, 2);
    // activated reports only a pick by the user, so filling the list above does not move the
    // choice away from the database shown.
    connect(m_recentFiles, &QComboBox::activated, this, [this] { m_recent->setChecked(true); });

    m_server = new QRadioButton(tr("A &server:"), this);
    m_server->setObjectName(QStringLiteral("optServer"));
    m_serverText = new QLineEdit(this);
    m_serverText->setObjectName(QStringLiteral("txtServer"));
    m_serverText->setAccessibleName(tr("Server connection text"));
    m_serverText->setPlaceholderText(QStringLiteral("Provider=PostgreSQL;host=...;dbname=..."));
    grid->addWidget(m_server, 3, 0);
    grid->addWidget(m_serverText, 3, 1, 1, 2);
    connect(m_serverText, &QLineEdit::textEdited, this, [this] { m_server->setChecked(true); });

    auto *partLabel = new QLabel(tr("&Part:"), this);
    m_part = new QLineEdit(QString::fromStdString(part), this);
    m_part->setObjectName(QStringLiteral("txtPart"));
    m_part->setAccessibleName(tr("Part"));
    partLabel->setBuddy(m_part);
    grid->addWidget(partLabel, 4, 0);
    grid->addWidget(m_part, 4, 1, 1, 2);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("lblProblem"));
    layout->addWidget(m_problem);
    auto *buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CompareDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CompareDialog::reject);
}

// The shown database needs no branch: none of the three applies and `database` stays empty. A
// typed path or connection text loses the blanks at its ends, while the part is returned exactly
// as typed.
CompareDialog::Choice CompareDialog::Chosen() const
{
    Choice choice;
    if (m_file->isChecked()) {
        choice.database = m_filePath->text().trimmed().toStdString();
    } else if (m_recent->isChecked()) {
        choice.database = m_recentFiles->currentText().toStdString();
    } else if (m_server->isChecked()) {
        choice.database = m_serverText->text().trimmed().toStdString();
    }
    choice.part = m_part->text().toStdString();
    return choice;
}

void CompareDialog::accept()
{
    const Choice choice = Chosen();
    // An empty `database` alone is ambiguous, as it stands both for the database shown and for a
    // source left blank, so the radio button decides.
    if (!m_shown->isChecked() && choice.database.empty()) {
        m_problem->setText(m_server->isChecked() ? tr("Enter the server's connection text.")
                                                 : tr("Choose the database file."));
        return;
    }
    if (choice.part.empty()) {
        m_problem->setText(tr("Enter the part to compare with."));
        return;
    }
    QDialog::accept();
}
