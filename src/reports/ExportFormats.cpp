/*
 * Keeps one table that describes each export format, and looks up and runs the entries in it.
 * Small adapters give the text writers one common signature, so that the table can hold them as
 * plain function pointers. WriteExport then picks the route from which pointer an entry sets: a
 * file writer is handed the path itself, while a text writer fills a string that WholeFile puts on
 * disk.
 */
#include "ExportFormats.h"

#include <sstream>

#include "HtmlPieceList.h"
#include "WholeFile.h"
#include "ado/Translatable.h"

namespace reports {

namespace {

void Text(const Report &report, std::ostream &out, const CsvOptions &)
{
    WriteText(report, out);
}

void Csv(const Report &report, std::ostream &out, const CsvOptions &options)
{
    WriteCsv(report, out, options);
}

void Json(const Report &report, std::ostream &out, const CsvOptions &)
{
    WriteJson(report, out);
}

void Html(const Report &report, std::ostream &out, const CsvOptions &)
{
    WriteHtmlPieceList(report, out);
}

// Each entry sets exactly one of writeText and writeFile, and WriteExport calls writeText
// unchecked whenever writeFile is null.
constexpr ExportFormat Formats[] = {
    {.name = "text",
     .suffix = "txt",
     .filter = VANTOREL_TEXT("Reports", "Text files (*.txt)"),
     .menuText = nullptr,
     .help = VANTOREL_TEXT("Reports", "text (default)"),
     .writeText = &Text,
     .writeFile = nullptr},
    {.name = "csv",
     .suffix = "csv",
     .filter = VANTOREL_TEXT("Reports", "CSV files (*.csv)"),
     .menuText = "CSV...",
     .help = "csv (RFC 4180)",
     .writeText = &Csv,
     .writeFile = nullptr},
    {.name = "json",
     .suffix = "json",
     .filter = VANTOREL_TEXT("Reports", "JSON files (*.json)"),
     .menuText = nullptr,
     .help = "json",
     .writeText = &Json,
     .writeFile = nullptr},
    {.name = "xlsx",
     .suffix = "xlsx",
     .filter = VANTOREL_TEXT("Reports", "Excel workbooks (*.xlsx)"),
     .menuText = "XLSX...",
     .help = VANTOREL_TEXT("Reports", "xlsx (needs --output)"),
     .writeText = nullptr,
     .writeFile = &WriteXlsx},
    {.name = "html",
     .suffix = "html",
     .filter = VANTOREL_TEXT("Reports", "HTML pages (*.html)"),
     .menuText = "HTML...",
     .help = VANTOREL_TEXT("Reports", "html (one page to browse offline)"),
     .writeText = &Html,
     .writeFile = nullptr},
};

}  // namespace

// The table has static storage, so the span and the pointers ExportFormatNamed returns stay valid
// as long as the program runs.
std::span<const ExportFormat> ExportFormats()
{
    return Formats;
}

const ExportFormat *ExportFormatNamed(const std::string &name)
{
    for (const ExportFormat &format : Formats) {
        if (name == format.name) {
            return &format;
        }
    }
    return nullptr;
}

void WriteExport(const ExportFormat &format, const Report &report, const std::string &path,
                 const CsvOptions &options)
{
    if (format.writeFile != nullptr) {
        format.writeFile(report, path);
        return;
    }
    // The text is made completely in memory first, so a writer that throws does so before
    // WholeFile is called for the path.
    std::ostringstream text;
    format.writeText(report, text, options);
    WholeFile::Write(path, text.str());
}

}  // namespace reports
