#include "BulkRead.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Lookup.h"
#include "ado/Connection.h"
#include "ado/Recordset.h"

std::optional<std::uint64_t> BulkRead::TableRows(ado::Connection &connection,
                                                 const std::string &commandText)
{
    const lookup::Shape *shape = lookup::ShapeOf(commandText);
    if (shape == nullptr)
        return std::nullopt;
    try {
        return connection.CountRows(shape->table);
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
    const int keys = static_cast<int>(shape->filters.size());
    const std::size_t columns = std::size_t(keys) + shape->columns.size();
    // The filter columns, then the answer's columns; a trimmed filter keys each row by its
    // value trimmed, as the lookup compares it.
    std::vector<std::string> names;
    bool trimmed[2] = {false, false};
    for (int k = 0; k < keys; ++k) {
        const std::string &filter = shape->filters[std::size_t(k)];
        names.push_back(lookup::FilterColumn(filter));
        trimmed[k] = names.back() != filter;
    }
    names.insert(names.end(), shape->columns.begin(), shape->columns.end());
    const auto accept = [&](const std::vector<std::string> &types) {
        // A bound text matches exactly the equal texts only in a column of texts.
        for (int k = 0; k < keys; ++k) {
            if (types[std::size_t(k)] != "JET_TEXT")
                return false;
        }
        return std::none_of(types.begin(), types.end(),
                            [](const std::string &type) { return type.empty(); });
    };

    // The rows of each key, for an answer of all rows; gathered in order, kept at the end.
    using Idents = std::vector<Ident>;
    std::vector<std::pair<UserAction::Cache::Key, std::shared_ptr<Idents>>> gathered;
    UserAction::Cache::Map<std::size_t> gatheredAt;
    std::vector<std::string> rowTexts;  // one row's, reused
    // Rows of one key often follow one another (the lines of a plan, the steps of a plan):
    // a parameter equal to the row before's keeps its key without being looked up again.
    std::string previous[2];
    const void *previousKey[2] = {nullptr, nullptr};
    // A text answer of one parameter is kept by the parameter's number (Answers::textsByNumber).
    const bool byNumber = answer == Answer::Text && keys == 1;
    std::uint32_t previousNumber = 0;
    std::size_t previousAt = 0;  // for an answer of all rows: the row before's list
    std::string trimmedKey[2];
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
            const std::string &text =
                trimmed[k] ? (trimmedKey[k] = lookup::TrimSpaces(value.Text())) : value.Text();
            const std::size_t at = std::size_t(k);
            if (previousKey[at] == nullptr || text != previous[at]) {
                repeated = false;
                previous[at] = text;
                if (byNumber) {
                    previousNumber = cache.ParameterNumber(text);
                    previousKey[at] = &previousNumber;  // any address but nullptr
                } else {
                    previousKey[at] = cache.ParameterKey(text);
                }
            }
            (k == 0 ? key.first : key.second) = previousKey[at];
        }
        if (repeated && answer != Answer::Column)
            return;  // a later row of the key just answered
        const ado::FieldValue &first = row[std::size_t(keys)];
        switch (answer) {
            case Answer::Text:
                if (byNumber) {
                    if (UserAction::Cache::TextByNumber(answers, previousNumber) == nullptr)
                        cache.KeepTextByNumber(answers, previousNumber, lookup::TrimmedText(first));
                    break;
                }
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
                // The rows of one key mostly follow one another: a repeated key's list is the
                // row before's.
                const std::size_t at = repeated ? previousAt : gatheredAt.FindOrAdd(key, [&] {
                    gathered.emplace_back(key, std::make_shared<Idents>());
                    return gathered.size() - 1;
                });
                previousAt = at;
                gathered[at].second->push_back(cache.Intern(lookup::TrimmedText(first)));
                break;
            }
        }
    };
    try {
        if (!connection.ReadWholeTable(shape->table, names, accept, onRow))
            return false;
    } catch (const std::exception &) {
        return false;  // what was kept is each key's first row: right, but not all
    }
    for (auto &[key, idents] : gathered) {
        if (answers.columns.Find(key) == nullptr)
            answers.columns.Insert(key, std::move(idents));
    }
    return true;
}
