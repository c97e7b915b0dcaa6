#include "window/reports/ReportTranslation.h"

#include <QString>

#include "language/Language.h"
#include "reports/ReportCatalogue.h"

namespace {

/// The columns whose texts are the report's own words (the rest are the data's).
bool HoldsWords(const std::string &column)
{
    return column == "Kind" || column == "Top" || column == "Note" || column == "Resource" ||
           column == "Severity";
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
    if (entry != nullptr && !report.part.empty())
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
    for (std::string &note : translated.notes)
        note = Language::Bytes("Reports", note);
    return translated;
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
