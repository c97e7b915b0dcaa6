#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "reports/Report.h"

// Reading back the files the reports are exported to. Needs VANTOREL_PYTHON (Debian's python3,
// with python3-openpyxl) and VANTOREL_XLSX_ROWS (support/xlsx_rows.py) defined by the build.

/// The number of pages of a PDF file as pdfinfo (poppler-utils) counts them; -1 when it cannot.
inline int PdfPages(const std::string &path)
{
    int status = -1;
    const std::string info =
        testsupport::RunCommand("pdfinfo " + testsupport::ShellQuoted(path), &status);
    const std::size_t at = info.find("Pages:");
    return status == 0 && at != std::string::npos ? std::atoi(info.c_str() + at + 6) : -1;
}

/// RFC 4180 records of a CSV text.
inline std::vector<std::vector<std::string>> ParseCsv(const std::string &text)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record.push_back(field);
            field.clear();
            records.push_back(record);
            record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.empty() && record.empty()) << "the last record has no CRLF";
    return records;
}

/// The first sheet of an XLSX file as read by openpyxl (support/xlsx_rows.py): {"rows": [[...]],
/// "frozen": "A6", "sheets": [...], "widths": [...], "notes": [[...]], "cells": {"<sheet>":
/// [[...]]}}; an empty object when it
/// could not be read.
inline QJsonObject ReadXlsx(const std::string &path)
{
    int status = -1;
    const std::string json = testsupport::RunCommand(
        testsupport::ShellQuoted(VANTOREL_PYTHON) + " " +
            testsupport::ShellQuoted(VANTOREL_XLSX_ROWS) + " " + testsupport::ShellQuoted(path),
        &status);
    if (status != 0) {
        return {};
    }
    return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
}

/// The rows of a sheet (ReadXlsx's "rows") as texts: numbers as reports::CellText gives them, an
/// empty cell as "".
inline std::vector<std::vector<std::string>> XlsxTexts(const QJsonArray &rows)
{
    std::vector<std::vector<std::string>> texts;
    for (const QJsonValue &row : rows) {
        std::vector<std::string> cells;
        for (const QJsonValue &cell : row.toArray()) {
            cells.push_back(cell.isDouble() ? reports::CellText(cell.toDouble())
                                            : cell.toString().toStdString());
        }
        texts.push_back(cells);
    }
    return texts;
}

/// The records above the header row of a CSV or XLSX export of `report`: its title; "Part" and
/// the part, "Units" and the units (for a report of a part); an empty record.
inline std::vector<std::vector<std::string>> ExportHeading(const reports::Report &report)
{
    std::vector<std::vector<std::string>> heading = {{report.title}};
    if (!report.part.empty()) {
        heading.push_back({"Part", report.part});
        heading.push_back({"Units", reports::CellText(report.units)});
    }
    heading.push_back({});
    return heading;
}

/// `records` without the empty fields at the end of each, for comparing with ExportHeading.
inline std::vector<std::vector<std::string>> Trimmed(std::vector<std::vector<std::string>> records)
{
    for (std::vector<std::string> &record : records) {
        while (!record.empty() && record.back().empty()) {
            record.pop_back();
        }
    }
    return records;
}
