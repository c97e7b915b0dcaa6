#include "BulkRead.h"

#include <cctype>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Lookup.h"
#include "ado/Connection.h"
#include "ado/Recordset.h"

namespace {

bool SameName(const std::string &a, const std::string &b)
{
    // As SQLite resolves names: equal in any ASCII case.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

const std::string &ColumnTypesCommand()
{
    static const std::string command = "SELECT name, type FROM pragma_table_info(?)";
    return command;
}

/// The query over the whole table: the filter columns, then the answer's columns, in the
/// order the rows are stored; empty when it cannot be formed with the same answers.
std::string WholeTableQuery(ado::Connection &connection, const lookup::Shape &shape)
{
    const std::shared_ptr<ado::Recordset> columns =
        connection.Execute(ColumnTypesCommand(), {shape.table});
    std::vector<std::pair<std::string, std::string>> declared;  // name, type
    while (!columns->Eof()) {
        const ado::FieldValue &name = columns->ValueAt(0);
        const ado::FieldValue &type = columns->ValueAt(1);
        declared.emplace_back(name.IsText() ? name.Text() : std::string(),
                              type.IsText() ? type.Text() : std::string());
        columns->MoveNext();
    }
    const auto typeOf = [&](const std::string &column) -> const std::string * {
        for (const auto &[name, type] : declared) {
            if (SameName(name, column))
                return &type;
        }
        return nullptr;
    };
    // A trimmed filter is selected trimmed too: its rows are those of the key so trimmed.
    for (const std::string &filter : shape.filters) {
        const std::string *type = typeOf(lookup::FilterColumn(filter));
        if (type == nullptr || *type != "JET_TEXT")
            return {};
    }
    // A column of the file may carry one of the names of the row number.
    std::string order;
    for (const char *alias : {"rowid", "_rowid_", "oid"}) {
        if (typeOf(alias) == nullptr) {
            order = alias;
            break;
        }
    }
    if (order.empty())
        return {};
    std::string sql = "SELECT ";
    const char *separator = "";
    for (const std::vector<std::string> *names : {&shape.filters, &shape.columns}) {
        for (const std::string &name : *names) {
            sql += separator + name;
            separator = ", ";
        }
    }
    return sql + " FROM \"" + shape.table + "\" ORDER BY " + order;
}

}  // namespace

std::optional<std::uint64_t> BulkRead::TableRows(ado::Connection &connection,
                                                 const std::string &commandText)
{
    const lookup::Shape *shape = lookup::ShapeOf(commandText);
    if (shape == nullptr)
        return std::nullopt;
    try {
        const std::shared_ptr<ado::Recordset> result =
            connection.Execute("SELECT count(*) FROM \"" + shape->table + "\"", {});
        const std::optional<ado::FieldValue> count = lookup::Value(result.get());
        if (!count || count->IsNull())
            return std::nullopt;
        const std::optional<double> rows = count->ToDouble();
        if (!rows || *rows < 0)
            return std::nullopt;
        return static_cast<std::uint64_t>(*rows);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

bool BulkRead::Fill(UserAction::Cache &cache, UserAction::Cache::Answers &answers,
                    ado::Connection &connection, const std::string &commandText,
                    UserAction::Cache::Answer answer)
{
    using Answer = UserAction::Cache::Answer;
    const lookup::Shape *shape = lookup::ShapeOf(commandText);
    if (shape == nullptr || shape->filters.empty() || shape->filters.size() > 2 ||
        shape->columns.empty())
        return false;
    std::string sql;
    try {
        sql = WholeTableQuery(connection, *shape);
    } catch (const std::exception &) {
        return false;
    }
    if (sql.empty())
        return false;
    const int keys = static_cast<int>(shape->filters.size());
    const std::size_t columns = std::size_t(keys) + shape->columns.size();

    // The rows of each key, for an answer of all rows; gathered in order, kept at the end.
    using Idents = std::vector<Ident>;
    std::vector<std::pair<UserAction::Cache::Key, std::shared_ptr<Idents>>> gathered;
    UserAction::Cache::Map<std::size_t> gatheredAt;
    std::vector<std::string> rowTexts;  // one row's, reused
    // Rows of one key often follow one another (the lines of a plan, the steps of a plan):
    // a parameter equal to the row before's keeps its key without being looked up again.
    std::string previous[2];
    const void *previousKey[2] = {nullptr, nullptr};
    const auto onRow = [&](const std::vector<ado::FieldValue> &row) {
        if (row.size() != columns)
            throw std::length_error("the whole-table query gave other columns");
        UserAction::Cache::Key key{nullptr, nullptr};
        bool repeated = true;
        for (int k = 0; k < keys; ++k) {
            const ado::FieldValue &value = row[std::size_t(k)];
            if (!value.IsText()) {
                // No text parameter matches a Null or a binary value. The keys noted so far
                // may mix this row with the one before: the next row looks its keys up again.
                previousKey[0] = previousKey[1] = nullptr;
                return;
            }
            const std::string &text = value.Text();
            const std::size_t at = std::size_t(k);
            if (previousKey[at] == nullptr || text != previous[at]) {
                repeated = false;
                previous[at] = text;
                previousKey[at] = cache.ParameterKey(text);
            }
            (k == 0 ? key.first : key.second) = previousKey[at];
        }
        if (repeated && answer != Answer::Column)
            return;  // a later row of the key just answered
        const ado::FieldValue &first = row[std::size_t(keys)];
        switch (answer) {
            case Answer::Text:
                answers.texts.FindOrAdd(
                    key, [&] { return answers.textBytes.KeepCounted(lookup::TrimmedText(first)); });
                break;
            case Answer::Value:
                answers.values.FindOrAdd(key,
                                         [&] { return std::optional<ado::FieldValue>(first); });
                break;
            case Answer::RowIdents:
                answers.rowIdents.FindOrAdd(key, [&] {
                    rowTexts.clear();
                    for (std::size_t column = std::size_t(keys); column < columns; ++column) {
                        std::string text = lookup::TrimmedText(row[column]);
                        if (!text.empty())
                            rowTexts.push_back(std::move(text));
                    }
                    return lookup::RowIdents(&cache, rowTexts);
                });
                break;
            case Answer::Column: {
                const std::size_t at = gatheredAt.FindOrAdd(key, [&] {
                    gathered.emplace_back(key, std::make_shared<Idents>());
                    return gathered.size() - 1;
                });
                gathered[at].second->push_back(cache.Intern(lookup::TrimmedText(first)));
                break;
            }
        }
    };
    try {
        connection.ExecuteEach(sql, {}, onRow);
    } catch (const std::exception &) {
        return false;  // what was kept is each key's first row: right, but not all
    }
    for (auto &[key, idents] : gathered) {
        if (answers.columns.Find(key) == nullptr)
            answers.columns.Insert(key, std::move(idents));
    }
    return true;
}
