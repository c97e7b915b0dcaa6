#pragma once

#include <QString>
#include <array>

class TPart;
class TProc;

/// The rows of the details panel, one entry per row: its caption and value for a part and for
/// an operation. The window makes one label and one text box per entry, in this order, and
/// fills them from here; a detail row is added here and nowhere else (the window's rows, their
/// tab order and accessible names follow the table's size).
///
/// A value function reads the object and may throw what its lookup throws; the window then
/// leaves that row's text as it was and goes on with the next row. An operation row without a
/// value function has its text box hidden: the resource list stands in its place.
class DetailRowTable
{
public:
    struct Row
    {
        /// The captions in English, marked for translation; shown through Caption().
        const char *partCaption;
        QString (*partValue)(const TPart &);
        const char *operationCaption;
        QString (*operationValue)(const TProc &);  // nullptr: the box is hidden
    };

    static constexpr int Rows = 5;

    /// The rows, top to bottom.
    static const std::array<Row, Rows> &Table();
    /// A row's caption in the program's language.
    static QString Caption(const char *caption);
};
