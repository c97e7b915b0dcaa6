// The window in English, German and French: the language comes from the user's languages or
// the kept choice; menus, the load buttons' accessible names, the detail captions, a message
// box, a report's columns and notes and the Reports menu read back in each language; every
// detail caption fits its label at the default font; CSV keeps the English names, XLSX speaks
// the language with its figures as numbers; the comparison speaks the language while its files
// keep the English change words.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "CompareFixtures.h"
#include "Fixtures.h"
#include "ModelDatabase.h"
#include "RecordingMessageBoxes.h"
#include "ReportFiles.h"
#include "ReportFixtures.h"
#include "ReportViews.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "ViewWalk.h"
#include "WindowSession.h"
#include "language/Language.h"
#include "reports/ReportCatalogue.h"
#include "start/MainModule.h"
#include "window/DetailRowTable.h"
#include "window/charts/ChartView.h"
#include "window/frmMain.h"
#include "window/reports/CompareDialog.h"
#include "window/reports/ReportTableModel.h"
#include "window/reports/ReportTranslation.h"
#include "window/reports/ReportWindow.h"
#include "window/shell/AboutBox.h"
#include "window/shell/MainMenu.h"
#include "window/shell/QtMessageBoxes.h"

namespace {

/// Speaks `language` for the object's lifetime, English again after.
class Speaking
{
public:
    explicit Speaking(const QString &language) { EXPECT_TRUE(Language::Use(language)); }
    ~Speaking() { Language::Use(QStringLiteral("en")); }
    Speaking(const Speaking &) = delete;
    Speaking &operator=(const Speaking &) = delete;
};

/// What one language shows, written out by hand.
struct Shown
{
    QString language;
    QStringList menus;              // the menu bar's titles
    QStringList reports;            // the first entries of the Reports menu
    QStringList loadButtons;        // cmdLoad(0), cmdLoad(1) accessible names
    QStringList partCaptions;       // the detail captions for a part
    QStringList operationCaptions;  // and for an operation
    QString missingFile;            // a data-layer message in a message box
    QString qtCancel;               // Qt's own standard button
    QStringList routingColumns;     // the routing report's headings
    QString routingFirstNote;       // its first note
    QString explosionTitle;         // the explosion window's title for T
    QString manufactured;           // the explosion's Kind of a manufactured part
    QString loopNote;               // a tree node's accessible description on a loop
    QString startHint;              // a start-up message with the demo database's hint
    QString aboutNone;              // the About box's line without a database
};

const Shown AllLanguages[] = {
    {"en",
     {"&File", "&View", "&Reports", "&Help"},
     {"&Explosion", "&Summarized Materials", "&Where Used", "&Routing Totals"},
     {"Load piece list with operations", "Load piece list"},
     {"Part ID", "Description", "Part Type", "Quantity", "Quantity on hand"},
     {"Operation ID", "Description", "Setup Time", "Cycle Time", "Resources"},
     "cmdLoad_Click: The database file /nowhere/x.mdb does not exist.",
     "Cancel",
     {"Resource", "Operations", "Setup time (min)", "Run time (min)", "Not parsed", "Note"},
     "Times are in minutes; a number without a unit is taken as minutes (2 such time texts).",
     "Explosion of T",
     "manufactured",
     "purchased part. Loop: X is already used above this place in its own bill of materials.",
     "The database file /a/qedo.mdb does not exist.\n\nThe demo database is installed as "
     "/d/qedo.mdb; open it with\n    vantorel /d/qedo.mdb\nor name your own database file or "
     "server connection text the same way (vantorel --help).",
     "Database: none open"},
    {"de",
     {"&Datei", "&Ansicht", "&Berichte", "&Hilfe"},
     {"&Strukturstückliste", "&Mengenübersicht", "&Verwendungsnachweis", "&Arbeitsplansummen"},
     {"Stückliste mit Arbeitsgängen laden", "Stückliste laden"},
     {"Sachnummer", "Benennung", "Teileart", "Menge", "Bestand"},
     {"Arbeitsgang", "Benennung", "Rüstzeit", "Stückzeit", "Ressourcen"},
     "cmdLoad_Click: Die Datenbankdatei /nowhere/x.mdb gibt es nicht.",
     "Abbrechen",
     {"Ressource", "Arbeitsgänge", "Rüstzeit (min)", "Ausführungszeit (min)", "Nicht lesbar",
      "Hinweis"},
     "Zeiten in Minuten; eine Zahl ohne Einheit gilt als Minuten (2 solche Zeitangaben).",
     "Strukturstückliste von T",
     "Fertigungsteil",
     "Kaufteil. Schleife: X wird über dieser Stelle in der eigenen Stückliste schon "
     "verwendet.",
     "Die Datenbankdatei /a/qedo.mdb gibt es nicht.\n\nDie Demo-Datenbank ist als /d/qedo.mdb "
     "installiert; öffnen mit\n    vantorel /d/qedo.mdb\noder die eigene Datenbankdatei oder den "
     "Verbindungstext eines Servers ebenso angeben (vantorel --help).",
     "Datenbank: keine geöffnet"},
    {"fr",
     {"&Fichier", "&Affichage", "&Rapports", "A&ide"},
     {"&Nomenclature éclatée", "Nomenclature &récapitulative", "&Cas d'emploi", "&Totaux de gamme"},
     {"Charger la nomenclature avec les opérations", "Charger la nomenclature"},
     {"Référence", "Désignation", "Type d'article", "Quantité", "Stock disponible"},
     {"Opération", "Désignation", "Temps de réglage", "Temps unitaire", "Ressources"},
     "cmdLoad_Click: Le fichier de base de données /nowhere/x.mdb n'existe pas.",
     "Annuler",
     {"Ressource", "Opérations", "Temps de réglage (min)", "Temps d'exécution (min)", "Non lus",
      "Remarque"},
     "Temps en minutes ; un nombre sans unité est compté en minutes (2 temps de ce genre).",
     "Nomenclature éclatée de T",
     "fabriqué",
     "article acheté. Boucle : X est déjà utilisé au-dessus de cet emplacement dans sa propre "
     "nomenclature.",
     "Le fichier de base de données /a/qedo.mdb n'existe pas.\n\nLa base de démonstration est "
     "installée sous /d/qedo.mdb ; ouvrez-la avec\n    vantorel /d/qedo.mdb\nou donnez de même "
     "votre propre fichier de base de données ou texte de connexion (vantorel --help).",
     "Base de données : aucune ouverte"},
};

void PrintTo(const Shown &shown, std::ostream *os)
{
    *os << shown.language.toStdString();
}

class Languages : public testing::TestWithParam<Shown>
{
};

QStringList Captions(frmMain &form)
{
    QStringList captions;
    for (int i = 0; i < DetailRowTable::Rows; ++i)
        captions << form.findChild<QLabel *>(QStringLiteral("lblDetail(%1)").arg(i))->text();
    return captions;
}

TEST_P(Languages, TheWindowSpeaksTheLanguage)
{
    const Shown &shown = GetParam();
    Speaking speaking(shown.language);
    WindowSession session("language_window", StructureSql());
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();

    QStringList menus;
    for (QAction *action : form.Menu()->actions())
        if (action->menu())
            menus << action->text();
    EXPECT_EQ(menus, shown.menus);
    // Other reports may follow; these come first.
    const auto *reportsMenu = form.findChild<QMenu *>(QStringLiteral("mnuReports"));
    ASSERT_NE(reportsMenu, nullptr);
    QStringList reports;
    for (QAction *action : reportsMenu->actions())
        if (reports.size() < shown.reports.size())
            reports << action->text();
    EXPECT_EQ(reports, shown.reports);

    QStringList buttons;
    for (int i = 0; i < 2; ++i)
        buttons << form.findChild<QAbstractButton *>(QStringLiteral("cmdLoad(%1)").arg(i))
                       ->accessibleName();
    EXPECT_EQ(buttons, shown.loadButtons);

    session.Load("T", 0);
    EXPECT_EQ(Captions(form), shown.partCaptions);
    // The first operation of T's plan is the root's first child after its parts.
    const int operation = [&] {
        for (int index = 1; index < 40; ++index) {
            session.ClickByHandler(index);
            if (Captions(form) != shown.partCaptions)
                return index;
        }
        return 0;
    }();
    ASSERT_NE(operation, 0);
    EXPECT_EQ(Captions(form), shown.operationCaptions);
    EXPECT_TRUE(session.Messages().calls.empty());
}

TEST_P(Languages, MessageBoxesAndQtsOwnTextsSpeakTheLanguage)
{
    const Shown &shown = GetParam();
    Speaking speaking(shown.language);
    const std::string message = "cmdLoad_Click: The database file /nowhere/x.mdb does not exist.";
    EXPECT_EQ(QtMessageBoxes::Text(message), shown.missingFile);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), shown.qtCancel);
    EXPECT_TRUE(AboutBox::Text(QString(), QString()).contains(shown.aboutNone));
    const QString english = AllLanguages[0].startHint;
    EXPECT_EQ(QtMessageBoxes::Text(english.toStdString()), shown.startHint);

    // The real box, read back while it is open.
    // Polled from inside the box's own loop until the box is shown; a box that never comes
    // is closed at the deadline, so that the test fails instead of waiting.
    QString read;
    QTimer poll;
    const QDeadlineTimer deadline(std::chrono::seconds(60));
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget);
                box && box->isVisible() && box->objectName() == QLatin1String("MsgBox")) {
                read = box->text();
                poll.stop();
                box->accept();
                return;
            }
        if (deadline.hasExpired()) {
            poll.stop();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    poll.start(10);
    QtMessageBoxes().Show(message, MainModule::MsgBoxStyle::Exclamation);
    EXPECT_EQ(read, shown.missingFile);
}

TEST_P(Languages, AReportsTitleColumnsAndNotesSpeakTheLanguageAndCsvKeepsEnglish)
{
    const Shown &shown = GetParam();
    Speaking speaking(shown.language);
    ModelDatabase db("language_report", StructureSql());
    RecordingMessageBoxes messages;

    ReportWindow routing(reports::ReportKind::Routing, "T", MainModule::gConnection, messages);
    ASSERT_TRUE(routing.Refresh());
    QStringList columns;
    for (int c = 0; c < routing.View()->model()->columnCount(); ++c)
        columns << routing.View()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(columns, shown.routingColumns);
    const QString notes = routing.findChild<QPlainTextEdit *>()->toPlainText();
    EXPECT_EQ(notes.section(QLatin1Char('\n'), 0, 0), shown.routingFirstNote);

    ReportWindow explosion(reports::ReportKind::Explode, "T", MainModule::gConnection, messages);
    ASSERT_TRUE(explosion.Refresh());
    EXPECT_EQ(explosion.windowTitle(), shown.explosionTitle);
    const QAbstractItemModel *model = explosion.View()->model();
    EXPECT_EQ(model->index(0, 1).data().toString(), shown.manufactured);

    // Programs read CSV by its English names, whatever the language.
    testsupport::TempDir folder;
    const std::string csv = folder.File("routing.csv");
    ASSERT_TRUE(routing.ExportCsv(QString::fromStdString(csv)));
    std::ifstream in(csv);
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_EQ(file.str().rfind("Routing totals of T,", 0), 0u) << file.str();
    EXPECT_NE(file.str().find("\nPart,T,"), std::string::npos) << file.str();
    EXPECT_NE(file.str().find("\nResource,Operations,Setup time (min),Run time (min),Not "
                              "parsed,Note\r\n"),
              std::string::npos)
        << file.str();
    EXPECT_TRUE(messages.calls.empty());
}

// A screen reader hears the node's kind and its note on a loop in the language too.
TEST_P(Languages, TheTreesNotesSpeakTheLanguage)
{
    const Shown &shown = GetParam();
    Speaking speaking(shown.language);
    WindowSession session("language_loop", LoopSql());
    ASSERT_TRUE(session.Start());
    session.Load("L", 1);
    QStringList notes;
    WalkView(*session.Form()->PieceListView()->model(), [&](const QModelIndex &index, int) {
        const QString note = index.data(Qt::ToolTipRole).toString();
        if (!note.isEmpty())
            notes << index.data(Qt::AccessibleDescriptionRole).toString();
    });
    EXPECT_TRUE(notes.contains(shown.loopNote)) << notes.join(QLatin1Char('\n')).toStdString();
}

// German and French captions are longer: the labels keep their places and sizes, so each
// caption must fit its label at the default font (the translation shortens it otherwise).
TEST_P(Languages, EveryDetailCaptionFitsItsLabel)
{
    const Shown &shown = GetParam();
    Speaking speaking(shown.language);
    WindowSession session("language_fit", StructureSql());
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    for (int i = 0; i < DetailRowTable::Rows; ++i) {
        const QLabel *label = form.findChild<QLabel *>(QStringLiteral("lblDetail(%1)").arg(i));
        const QFontMetrics metrics(label->font());
        const int room = label->contentsRect().width() - 2 * label->margin() - label->indent();
        for (const char *caption :
             {DetailRowTable::Table()[static_cast<std::size_t>(i)].partCaption,
              DetailRowTable::Table()[static_cast<std::size_t>(i)].operationCaption}) {
            const QString text = DetailRowTable::Caption(caption);
            EXPECT_LE(metrics.horizontalAdvance(text), room)
                << text.toStdString() << " in " << room << " pixels";
        }
    }
}

/// What one language shows of the View menu's later entries, the report windows' filters and
/// charts and the database check, written out by hand.
struct ShownLater
{
    QString language;
    QStringList viewEntries;   // Expand to Level, Columns, Structure Graph, Show Critical Path
    QString allKinds;          // the kind filter's first entry
    QString material;          // the summary's Kind of a material, as the filter offers it
    QString filteredTitle;     // the summary's title for people, filtered by that kind
    QString chartTitle;        // the summary's shortage chart
    QStringList checkColumns;  // the database check's headings
};

const ShownLater LaterInAllLanguages[] = {
    {"en",
     {"Expand to &Level", "Colu&mns", "Structure &Graph...", "Show C&ritical Path"},
     "All kinds",
     "material",
     "Summarized materials of T (filtered: kind material)",
     "Shortage per material of T, 1 unit (the 30 largest)",
     {"Severity", "Kind", "Table", "Rows", "Meaning"}},
    {"de",
     {"Bis &Stufe aufklappen", "Spa&lten", "Struktur&graph...", "K&ritischen Pfad zeigen"},
     "Alle Arten",
     "Material",
     "Mengenübersicht von T (gefiltert: Art Material)",
     "Fehlmenge je Material von T, 1 Einheit (die 30 größten)",
     {"Schwere", "Art", "Tabelle", "Zeilen", "Bedeutung"}},
    {"fr",
     {"Développer jusqu'au &niveau", "Colo&nnes", "&Graphe de structure...",
      "Afficher le chemin c&ritique"},
     "Toutes natures",
     "matière",
     "Nomenclature récapitulative de T (filtré : nature matière)",
     "Manquant par matière de T, 1 unité (les 30 plus grands)",
     {"Gravité", "Nature", "Table", "Lignes", "Signification"}},
};

void PrintTo(const ShownLater &shown, std::ostream *os)
{
    *os << shown.language.toStdString();
}

class LaterLanguages : public testing::TestWithParam<ShownLater>
{
};

// The View menu's later entries, the kind filter (offered in the language, filtering by the
// report's own word), the filtered title people read (CSV and JSON keep the English one), the
// chart's title and the database check's headings in each language.
TEST_P(LaterLanguages, FiltersChartsAndLaterMenusSpeakTheLanguage)
{
    const ShownLater &shown = GetParam();
    Speaking speaking(shown.language);
    {
        WindowSession session("language_later_menus", StructureSql());
        ASSERT_TRUE(session.Start());
        frmMain &form = *session.Form();
        const auto *levels = form.findChild<QMenu *>(QStringLiteral("mnuExpandToLevel"));
        const auto *columns = form.findChild<QMenu *>(QStringLiteral("mnuColumns"));
        const auto *graph = form.findChild<QAction *>(QStringLiteral("actStructureGraph"));
        const auto *critical = form.findChild<QAction *>(QStringLiteral("actShowCriticalPath"));
        ASSERT_TRUE(levels && columns && graph && critical);
        EXPECT_EQ(QStringList({levels->title(), columns->title(), graph->text(), critical->text()}),
                  shown.viewEntries);
    }

    ModelDatabase db("language_later_reports", StructureSql());
    RecordingMessageBoxes messages;
    ReportWindow summary(reports::ReportKind::Summary, "T", MainModule::gConnection, messages);
    ASSERT_TRUE(summary.Refresh());
    QComboBox *kinds = summary.KindChooser();
    EXPECT_EQ(kinds->itemText(0), shown.allKinds);
    const int material = kinds->findData(QStringLiteral("material"));
    ASSERT_GT(material, 0);
    EXPECT_EQ(kinds->itemText(material), shown.material);
    int materials = 0;
    const reports::Report &english = summary.Model().Report();
    const int kindColumn = english.ColumnIndex("Kind");
    for (const reports::Row &row : english.rows)
        materials += reports::CellText(row.cells[std::size_t(kindColumn)]) == "material";
    ASSERT_GT(materials, 0);
    ASSERT_LT(materials, static_cast<int>(english.rows.size()));
    kinds->setCurrentIndex(material);
    EXPECT_EQ(summary.View()->model()->rowCount(), materials);
    EXPECT_EQ(summary.ShownReport(true).title, shown.filteredTitle.toStdString());
    EXPECT_EQ(summary.ShownReport().title, "Summarized materials of T (filtered: kind material)");
    ASSERT_NE(summary.Chart(), nullptr);
    ASSERT_TRUE(summary.Chart()->Chart().has_value());
    EXPECT_EQ(summary.Chart()->Chart()->title, shown.chartTitle.toStdString());

    ReportWindow check(reports::ReportKind::Check, std::string(), MainModule::gConnection,
                       messages);
    ASSERT_TRUE(check.Refresh());
    QStringList headings;
    for (int c = 0; c < check.View()->model()->columnCount(); ++c)
        headings << check.View()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings, shown.checkColumns);
    EXPECT_TRUE(messages.calls.empty());
}

/// What one language shows of the comparison of the two revisions of CompareFixtures.h,
/// written out by hand.
struct ShownComparison
{
    QString language;
    QString title;                  // the window's title
    QStringList columns;            // by line
    QStringList firstRow;           // the changed quantity of M1 under A
    QString loopNote;               // the Note of T added below L (a loop)
    QString firstNote;              // the notes' first line, up to the first file's folder
    QStringList boxes;              // Summarized, Changes only
    QString notInTree;              // the status of a row whose node is not in the tree
    QStringList summarizedColumns;  // Summarized
    QString summarizedNote;         // its second note
    QString summarizedLoop;         // T's Note there
    QString onlyByLine;             // the status of a summarized row's double-click
    QStringList kindField;          // Field, Before, After of a changed kind
    QString dialogTitle;            // the dialog asking for the other side
    QString dialogProblem;          // a file chosen without its name
};

const ShownComparison ComparisonInAllLanguages[] = {
    {"en",
     "Comparison of T in before.mdb with T in after.mdb",
     {"Change", "Level", "Kind", "ID", "Quantity", "Description", "Field", "Before", "After",
      "Nodes", "Path", "Note"},
     {"changed", "2", "purchased", "M1", "5", "Sheet", "Quantity", "4", "5", "", "T/A/M1", ""},
     "Loop: T is already used above this place in its own bill of materials.",
     "Before: T in ",
     {"Summarized", "Changes only"},
     "This row's node is not in the tree of the main window.",
     {"Change", "Kind", "ID", "Description", "Before", "After", "Difference", "Shortage before",
      "Shortage after", "Note"},
     "Summarized totals for 1 units.",
     "loop",
     "Only the rows of a comparison by line are in the tree.",
     {"Kind", "manufactured", "purchased"},
     "Compare T With",
     "Choose the database file."},
    {"de",
     "Vergleich von T in before.mdb mit T in after.mdb",
     {"Änderung", "Stufe", "Art", "Nummer", "Menge", "Benennung", "Merkmal", "Vorher", "Nachher",
      "Knoten", "Pfad", "Hinweis"},
     {"geändert", "2", "Kaufteil", "M1", "5", "Sheet", "Menge", "4", "5", "", "T/A/M1", ""},
     "Schleife: T wird über dieser Stelle in der eigenen Stückliste schon verwendet.",
     "Vorher: T in ",
     {"Summiert", "Nur Änderungen"},
     "Der Knoten dieser Zeile ist nicht im Baum des Hauptfensters.",
     {"Änderung", "Art", "Nummer", "Benennung", "Vorher", "Nachher", "Differenz",
      "Fehlmenge vorher", "Fehlmenge nachher", "Hinweis"},
     "Summen der Mengenübersicht für 1 Einheiten.",
     "Schleife",
     "Nur die Zeilen eines Vergleichs nach Positionen stehen im Baum.",
     {"Art", "Fertigungsteil", "Kaufteil"},
     "T vergleichen mit",
     "Die Datenbankdatei wählen."},
    {"fr",
     "Comparaison de T dans before.mdb avec T dans after.mdb",
     {"Modification", "Niveau", "Nature", "Référence", "Quantité", "Désignation", "Attribut",
      "Avant", "Après", "Nœuds", "Chemin", "Remarque"},
     {"modifié", "2", "acheté", "M1", "5", "Sheet", "Quantité", "4", "5", "", "T/A/M1", ""},
     "Boucle : T est déjà utilisé au-dessus de cet emplacement dans sa propre nomenclature.",
     "Avant : T dans ",
     {"Récapitulé", "Modifications seulement"},
     "Le nœud de cette ligne n'est pas dans l'arbre de la fenêtre principale.",
     {"Modification", "Nature", "Référence", "Désignation", "Avant", "Après", "Écart",
      "Manquant avant", "Manquant après", "Remarque"},
     "Totaux récapitulés pour 1 unités.",
     "boucle",
     "Seules les lignes d'une comparaison par ligne de nomenclature sont dans l'arbre.",
     {"Nature", "fabriqué", "acheté"},
     "Comparer T avec",
     "Choisissez le fichier de base de données."},
};

void PrintTo(const ShownComparison &shown, std::ostream *os)
{
    *os << shown.language.toStdString();
}

class ComparisonLanguages : public testing::TestWithParam<ShownComparison>
{
};

QStringList Headings(const ReportWindow &window)
{
    QStringList headings;
    for (int c = 0; c < window.View()->model()->columnCount(); ++c)
        headings << window.View()->model()->headerData(c, Qt::Horizontal).toString();
    return headings;
}

QStringList RowTexts(const std::vector<std::string> &row)
{
    QStringList texts;
    for (const std::string &text : row)
        texts << QString::fromStdString(text);
    return texts;
}

// The comparison's title, columns, change words, fields, notes, check boxes, row statuses and
// dialog in each language, the rows tinted by the report's own change; CSV and XLSX keep the
// English change words that scripts and filters look for (CSV its English names too).
TEST_P(ComparisonLanguages, TheComparisonSpeaksTheLanguageAndFilesKeepTheChangeWords)
{
    const ShownComparison &shown = GetParam();
    Speaking speaking(shown.language);
    const testsupport::TempDir dir;
    const std::string before =
        fixtures::Write(dir, CompareBeforeSql(), jet::Format::Jet4, "before.mdb");
    const std::string after =
        fixtures::Write(dir, CompareAfterSql(), jet::Format::Jet4, "after.mdb");
    RecordingMessageBoxes messages;
    ReportWindow window(reports::ReportKind::Compare, "T",
                        MainModule::OpenConnection(MainModule::ConnectionStringForFile(before)),
                        messages);
    window.SetOtherSide(MainModule::OpenConnection(MainModule::ConnectionStringForFile(after)), "");
    EXPECT_EQ(window.windowTitle(), shown.title);
    ASSERT_TRUE(window.SummarizedBox() && window.ChangesOnlyBox());
    EXPECT_EQ(QStringList({window.SummarizedBox()->text(), window.ChangesOnlyBox()->text()}),
              shown.boxes);
    ASSERT_TRUE(window.Refresh());
    EXPECT_EQ(Headings(window), shown.columns);
    const auto view = ReportViewTexts(window);
    ASSERT_EQ(view.size(), 12u);
    EXPECT_EQ(RowTexts(view[0]), shown.firstRow);
    const int path = window.Model().Report().ColumnIndex("Path");
    const int note = window.Model().Report().ColumnIndex("Note");
    QString loopNote;
    for (const auto &row : view)
        if (row[static_cast<std::size_t>(path)] == "T/L/T")
            loopNote = QString::fromStdString(row[static_cast<std::size_t>(note)]);
    EXPECT_EQ(loopNote, shown.loopNote);
    EXPECT_TRUE(window.findChild<QPlainTextEdit *>()->toPlainText().startsWith(
        shown.firstNote + QString::fromStdString(dir.File("before.mdb"))));
    // Each row tinted by its English change, whatever the language shows (the English report
    // in the view's order).
    const reports::Report english = window.ShownReport();
    for (int r = 0; r < window.View()->model()->rowCount(); ++r) {
        const std::string change = reports::CellText(english.rows[std::size_t(r)].cells[0]);
        ASSERT_TRUE(ReportTableModel::ChangeTint(change).isValid()) << change;
        EXPECT_EQ(window.View()->model()->index(r, 3).data(Qt::BackgroundRole).value<QColor>(),
                  ReportTableModel::ChangeTint(change))
            << r;
    }
    EXPECT_FALSE(window.ActivateRow(0));  // no main window's tree here
    EXPECT_EQ(window.StatusLine()->text(), shown.notInTree);

    // CSV in English; XLSX for people, but with the English change words.
    const std::string csvFile = dir.File("compare.csv");
    const std::string xlsxFile = dir.File("compare.xlsx");
    ASSERT_TRUE(window.ExportCsv(QString::fromStdString(csvFile)));
    ASSERT_TRUE(window.ExportXlsx(QString::fromStdString(xlsxFile)));
    const std::string csv = testsupport::ReadFile(csvFile);
    EXPECT_NE(csv.find("\nChange,Level,Kind,ID,Quantity,Description,Field,Before,After,Nodes,"
                       "Path,Note\r\nchanged,2,purchased,M1,5,Sheet,Quantity,4,5,,T/A/M1,\r\n"),
              std::string::npos)
        << csv;
    const QJsonObject xlsx = ReadXlsx(xlsxFile);
    ASSERT_FALSE(xlsx.isEmpty()) << "python3 with openpyxl (scripts/bootstrap --test installs it)";
    const auto sheet = XlsxTexts(xlsx["rows"].toArray());
    std::size_t header = 0;
    while (header < sheet.size() &&
           (sheet[header].empty() || QString::fromStdString(sheet[header][0]) != shown.columns[0]))
        ++header;
    ASSERT_EQ(sheet.size(), header + 1 + view.size());
    EXPECT_EQ(RowTexts(sheet[header]), shown.columns);
    for (std::size_t r = 0; r < view.size(); ++r) {
        std::vector<std::string> expected = view[r];
        expected[0] = reports::CellText(english.rows[r].cells[0]);
        EXPECT_EQ(sheet[header + 1 + r], expected) << r;
    }

    // Summarized: its columns, notes and words.
    window.SummarizedBox()->setChecked(true);
    EXPECT_EQ(Headings(window), shown.summarizedColumns);
    const QStringList notes = window.findChild<QPlainTextEdit *>()->toPlainText().split('\n');
    ASSERT_GE(notes.size(), 2);
    EXPECT_EQ(notes[1], shown.summarizedNote);
    const auto totals = ReportViewTexts(window);
    const int id = window.Model().Report().ColumnIndex("ID");
    const int totalNote = window.Model().Report().ColumnIndex("Note");
    QString loop;
    for (const auto &row : totals)
        if (row[static_cast<std::size_t>(id)] == "T")
            loop = QString::fromStdString(row[static_cast<std::size_t>(totalNote)]);
    EXPECT_EQ(loop, shown.summarizedLoop);
    EXPECT_FALSE(window.ActivateRow(0));
    EXPECT_EQ(window.StatusLine()->text(), shown.onlyByLine);
    EXPECT_TRUE(messages.calls.empty());

    // A changed kind: Before and After are the report's words, the other fields the data's.
    reports::Report changedKind = english;
    changedKind.rows.resize(2);
    const int field = english.ColumnIndex("Field");
    const int was = english.ColumnIndex("Before");
    const int is = english.ColumnIndex("After");
    for (auto [row, name, from, to] : {std::tuple{0, "Kind", "manufactured", "purchased"},
                                       std::tuple{1, "Description", "manufactured", "purchased"}}) {
        reports::Row &changed = changedKind.rows[std::size_t(row)];
        changed.cells = english.rows[0].cells;
        changed.cells[std::size_t(field)] = std::string(name);
        changed.cells[std::size_t(was)] = std::string(from);
        changed.cells[std::size_t(is)] = std::string(to);
    }
    const reports::Report translated = ReportTranslation::Translated(changedKind);
    QStringList kindField;
    for (const int c : {field, was, is})
        kindField << QString::fromStdString(
            reports::CellText(translated.rows[0].cells[std::size_t(c)]));
    EXPECT_EQ(kindField, shown.kindField);
    EXPECT_EQ(reports::CellText(translated.rows[1].cells[std::size_t(was)]), "manufactured");

    CompareDialog dialog("T", QStringLiteral("before.mdb"));
    EXPECT_EQ(dialog.windowTitle(), shown.dialogTitle);
    dialog.FileChoice()->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.Problem()->text(), shown.dialogProblem);
}

INSTANTIATE_TEST_SUITE_P(Window, ComparisonLanguages, testing::ValuesIn(ComparisonInAllLanguages),
                         [](const testing::TestParamInfo<ShownComparison> &param) {
                             return param.param.language.toStdString();
                         });

INSTANTIATE_TEST_SUITE_P(Window, LaterLanguages, testing::ValuesIn(LaterInAllLanguages),
                         [](const testing::TestParamInfo<ShownLater> &param) {
                             return param.param.language.toStdString();
                         });

INSTANTIATE_TEST_SUITE_P(Window, Languages, testing::ValuesIn(AllLanguages),
                         [](const testing::TestParamInfo<Shown> &param) {
                             return param.param.language.toStdString();
                         });

// The first of the user's languages that the program has wins; a kept choice wins over them.
TEST(LanguageChoice, FollowsTheUsersLanguagesUnlessOneIsChosen)
{
    struct Case
    {
        QString chosen;
        QStringList user;
        QString expected;
    };
    const Case cases[] = {
        {"", {"de-DE", "en-US"}, "de"},
        {"", {"fr_CH.UTF-8"}, "fr"},
        {"", {"it-IT", "fr-FR"}, "fr"},
        {"", {"C"}, "en"},
        {"", {}, "en"},
        {"", {"en-GB", "de"}, "en"},
        {"de", {"fr-FR"}, "de"},
        {"en", {"de-DE"}, "en"},
        {"xx", {"fr"}, "fr"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Language::Choose(c.chosen, c.user), c.expected)
            << c.chosen.toStdString() << " " << c.user.join(QLatin1Char(',')).toStdString();
}

// Every report of the catalogue, a new one too, has its menu entry, title, context-menu entry
// and help line translated.
TEST(LanguageChoice, EveryReportOfTheCatalogueIsTranslated)
{
    for (const char *language : {"de", "fr"}) {
        const Speaking speaking{QString::fromLatin1(language)};
        for (const reports::ReportEntry &entry : reports::ReportCatalogue()) {
            for (const char *text : {entry.menuText, entry.title, entry.contextText, entry.help}) {
                if (text != nullptr) {
                    EXPECT_NE(Language::Text("Reports", text), QString::fromUtf8(text))
                        << language << ": " << text;
                }
            }
        }
    }
}

// A composed text is translated by its pattern, its parts kept as they are even when they look
// like the pattern's own markers; a text without a translation, and every text in English,
// comes back unchanged.
TEST(LanguageChoice, ComposedTextsKeepTheirParts)
{
    const std::string missing =
        "The database file /a%2b %1.mdb cannot be read (Permission denied).";
    const std::string unknown = "Something nobody translated: %1.";
    EXPECT_EQ(Language::Text("Messages", missing), QString::fromStdString(missing));
    Speaking german(QStringLiteral("de"));
    EXPECT_EQ(
        Language::Text("Messages", missing),
        QStringLiteral("Die Datenbankdatei /a%2b %1.mdb kann nicht gelesen werden (Permission "
                       "denied)."));
    EXPECT_EQ(Language::Text("Messages", unknown), QString::fromStdString(unknown));
    // Parts that are known words are translated with the text.
    EXPECT_EQ(Language::Text("Reports", "Setup time (min)"), QStringLiteral("Rüstzeit (min)"));
    EXPECT_EQ(Language::Text("Reports",
                             "Times are in hours; a number without a unit is taken as "
                             "hours (0 such time texts)."),
              QStringLiteral("Zeiten in Stunden; eine Zahl ohne Einheit gilt als Stunden (0 "
                             "solche Zeitangaben)."));
}

// Help > Language keeps the choice in the settings, where the next start reads it; "As the
// Desktop Says" forgets it. The menu is checked at the kept choice.
TEST(LanguageChoice, HelpLanguageKeepsTheChoiceForTheNextStart)
{
    WindowSession session("language_menu", StructureSql());
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    auto *menu = form.findChild<QMenu *>(QStringLiteral("mnuLanguage"));
    ASSERT_NE(menu, nullptr);
    auto action = [&](const char *name) { return menu->findChild<QAction *>(QLatin1String(name)); };
    EXPECT_EQ(Language::Setting(), QString());
    ASSERT_TRUE(action("actLanguage_desktop")->isChecked());
    action("actLanguage_fr")->trigger();
    EXPECT_EQ(Language::Setting(), QStringLiteral("fr"));
    EXPECT_EQ(Language::FromEnvironment(Language::Setting()), QStringLiteral("fr"));
    EXPECT_TRUE(action("actLanguage_fr")->isChecked());
    action("actLanguage_desktop")->trigger();
    EXPECT_EQ(Language::Setting(), QString());
    // What is spoken now stays until the next start.
    EXPECT_EQ(Language::Current(), QStringLiteral("en"));
}

}  // namespace
