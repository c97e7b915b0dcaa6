#include "window/reports/ReportTranslation.h"

#include <QString>

#include "language/Language.h"
#include "reports/ReportCatalogue.h"

namespace {

/// The columns whose texts are the report's own words (the rest are the data's).
bool HoldsWords(const std::string &column)
{
    return column == "Kind" || column == "Top" || column == "Note" || column == "Resource" ||
           column == "Severity" || column == "Change" || column == "Field";
}

/// Whether a comparison's Before and After hold the report's own words in this row: the kind
/// of a part or the notes, not the data's values.
bool ComparesWords(const reports::Report &report, const reports::Row &row)
{
    const int field = report.ColumnIndex("Field");
    if (field < 0)
        return false;
    const std::string name = reports::CellText(row.cells[static_cast<std::size_t>(field)]);
    return name == "Kind" || name == "Note";
}

/// Each of the "; "-joined notes of a cell translated on its own.
std::string Words(const std::string &text)
{
    std::string translated;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find("; ", from);
        if (end == std::string::npos)
            end = text.size();
        if (!translated.empty() || from > 0)
            translated += "; ";
        // The report's own words, else the walk's notes shared with the tree.
        const std::string part = text.substr(from, end - from);
        const std::string report = Language::Bytes("Reports", part);
        translated += report != part ? report : Language::Bytes("Messages", part);
        from = end + 2;
    }
    return translated;
}

}  // namespace

reports::Report ReportTranslation::Translated(const reports::Report &report)
{
    if (Language::Current() == QLatin1String("en"))
        return report;
    reports::Report translated = report;
    const reports::ReportEntry *entry = reports::CatalogueEntryNamed(report.name);
    if (entry != nullptr && entry->comparesTwo)
        // "Comparison of P in X with Q in Y", by its pattern.
        translated.title = Language::Bytes("Reports", report.title);
    else if (entry != nullptr && !report.part.empty())
        translated.title = QString::fromStdString(Language::Bytes("Reports", entry->title))
                               .arg(QString::fromStdString(report.part))
                               .toStdString();
    for (std::size_t c = 0; c < report.columns.size(); ++c) {
        translated.columns[c].name = Language::Bytes("Reports", report.columns[c].name);
        if (!HoldsWords(report.columns[c].name))
            continue;
        for (reports::Row &row : translated.rows)
            if (auto *text = std::get_if<std::string>(&row.cells[c]); text && !text->empty())
                // A resource's name is the data's; only the report's "(none)" is its own.
                *text = report.columns[c].name != "Resource" ? Words(*text)
                        : *text == "(none)"                  ? Language::Bytes("Reports", *text)
                                                             : *text;
    }
    const int before = report.ColumnIndex("Before");
    const int after = report.ColumnIndex("After");
    if (before >= 0 && after >= 0)
        for (std::size_t r = 0; r < report.rows.size(); ++r)
            if (ComparesWords(report, report.rows[r]))
                for (const int c : {before, after})
                    if (auto *text = std::get_if<std::string>(
                            &translated.rows[r].cells[static_cast<std::size_t>(c)]);
                        text && !text->empty())
                        *text = Words(*text);
    for (std::string &note : translated.notes)
        note = Language::Bytes("Reports", note);
    return translated;
}

void ReportTranslation::KeepChangeWords(reports::Report &translated, const reports::Report &english)
{
    const int change = english.ColumnIndex("Change");
    if (change < 0 || translated.rows.size() != english.rows.size())
        return;
    for (std::size_t r = 0; r < english.rows.size(); ++r)
        translated.rows[r].cells[static_cast<std::size_t>(change)] =
            english.rows[r].cells[static_cast<std::size_t>(change)];
}

std::string ReportTranslation::Title(reports::ReportKind kind, const std::string &part)
{
    if (Language::Current() == QLatin1String("en"))
        return reports::ReportTitle(kind, part);
    return QString::fromStdString(Language::Bytes("Reports", reports::CatalogueEntry(kind).title))
        .arg(QString::fromStdString(part))
        .toStdString();
}

std::optional<reports::ReportChart> ReportTranslation::Chart(const reports::Report &report)
{
    std::optional<reports::ReportChart> chart = reports::ChartOf(report);
    if (!chart || Language::Current() == QLatin1String("en"))
        return chart;
    for (std::string *text : {&chart->title, &chart->valueAxis, &chart->empty})
        *text = Language::Bytes("Reports", *text);
    for (std::string &series : chart->series)
        series = Language::Bytes("Reports", series);
    return chart;
}
