#include "Lookup.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "BulkRead.h"
#include "LookupCache.h"
#include "start/MainModule.h"

namespace lookup {

namespace {

struct Shapes
{
    std::mutex lock;  // commands are made on whichever thread first needs them
    std::unordered_map<std::string, Shape> byCommand;
};

Shapes &KnownShapes()
{
    static Shapes shapes;
    return shapes;
}

}  // namespace

const Shape *ShapeOf(const std::string &commandText)
{
    Shapes &shapes = KnownShapes();
    const std::lock_guard<std::mutex> hold(shapes.lock);
    const auto found = shapes.byCommand.find(commandText);
    // Entries are never removed: the address stays valid.
    return found != shapes.byCommand.end() ? &found->second : nullptr;
}

std::string Trimmed(const std::string &column)
{
    return "TRIM(" + column + ")";
}

std::string FilterColumn(const std::string &filter)
{
    constexpr std::string_view prefix = "TRIM(";
    if (filter.size() > prefix.size() + 1 && filter.compare(0, prefix.size(), prefix) == 0 &&
        filter.back() == ')') {
        return filter.substr(prefix.size(), filter.size() - prefix.size() - 1);
    }
    return filter;
}

std::string Select(const std::vector<std::string> &columns, const std::string &table,
                   const std::vector<std::string> &filters, bool firstRowOnly)
{
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i == 0 ? "" : ", ") + columns[i];
    }
    sql += " FROM \"" + table + "\"";
    for (std::size_t i = 0; i < filters.size(); ++i) {
        sql += (i == 0 ? " WHERE " : " AND ") + filters[i] + " = ?";
    }
    if (firstRowOnly) {
        // Only the first row is ever read; the limit keeps a result of many duplicates small
        // and, without an ORDER BY, does not change which row comes first.
        sql += " LIMIT 1";
    }
    Shapes &shapes = KnownShapes();
    const std::lock_guard<std::mutex> hold(shapes.lock);
    shapes.byCommand.emplace(sql, Shape{columns, table, filters, firstRowOnly});
    return sql;
}

std::shared_ptr<ado::Recordset> Run(ado::Connection *connection, const std::string &commandText,
                                    const std::vector<std::string> &parameters)
{
    if (connection == nullptr) {
        return nullptr;
    }
    try {
        return connection->Execute(commandText, parameters);
    } catch (const std::exception &) {
        // Every lookup falls back to its default; the failure itself is not reported.
        return nullptr;
    }
}

std::optional<ado::FieldValue> Value(const ado::Recordset *result, int index)
{
    // Testing for a row first gives the same answer as reading and failing, without the cost of
    // an exception on every lookup that finds nothing (most parts have no process plan).
    if (result == nullptr || result->Eof() || index < 0 || index >= result->ColumnCount()) {
        return std::nullopt;
    }
    try {
        return result->ValueAt(index);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::string TrimSpaces(const std::string &text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string TrimmedText(const std::optional<ado::FieldValue> &value)
{
    return value ? TrimmedText(*value) : std::string();
}

std::string TrimmedText(const ado::FieldValue &value)
{
    if (value.IsText()) {
        return TrimSpaces(value.Text());  // NullToDefault gives a text back unchanged
    }
    const ado::FieldValue v = MainModule::NullToDefault(value, ado::FieldValue::FromText({}));
    return TrimSpaces(v.ToText().value_or(std::string()));
}

double Number(const std::optional<ado::FieldValue> &value)
{
    if (!value) {
        return 0.0;
    }
    const ado::FieldValue v = MainModule::NullToDefault(*value, ado::FieldValue::FromInt16(0));
    return v.ToDouble().value_or(0.0);
}

std::int16_t Int16(const std::optional<ado::FieldValue> &value)
{
    if (!value) {
        return 0;
    }
    const ado::FieldValue v = MainModule::NullToDefault(*value, ado::FieldValue::FromInt16(0));
    return v.ToInt16().value_or(std::int16_t{0});
}

namespace {

std::string UncachedFirstText(ado::Connection *connection, const std::string &commandText,
                              const std::vector<std::string> &parameters)
{
    const std::shared_ptr<ado::Recordset> result = Run(connection, commandText, parameters);
    if (result && !result->Eof() && result->ColumnCount() > 0) {
        // Most lookups give a text: trimmed straight from the result, without copies.
        const ado::FieldValue &value = result->ValueAt(0);
        if (value.IsText()) {
            return TrimSpaces(value.Text());
        }
    }
    return TrimmedText(Value(result.get()));
}

std::optional<UserAction::Cache::Key> KeyFor(UserAction::Cache &cache,
                                             const std::vector<std::string> &parameters)
{
    return cache.KeyOf(parameters);
}

std::optional<UserAction::Cache::Key> KeyFor(UserAction::Cache &cache,
                                             const IdentParameters &parameters)
{
    return cache.KeyOf(*parameters.first, parameters.second);
}

const std::vector<std::string> &TextsOf(const std::vector<std::string> &parameters)
{
    return parameters;
}

std::vector<std::string> TextsOf(const IdentParameters &parameters)
{
    return parameters.Texts();
}

using Answer = UserAction::Cache::Answer;

/// True when the action reads the table of the command whole (see
/// ado::Connection::ReadsWhole).
bool ReadsWhole(const ado::Connection &connection, const std::string &commandText)
{
    const Shape *shape = ShapeOf(commandText);
    return shape != nullptr && connection.ReadsWhole(shape->table);
}

/// After a lookup of the command found no kept answer: true when the command's answers are all
/// kept (read in bulk now or before), so that the key finds no row.
bool AllKept(UserAction::Cache &cache, UserAction::Cache::Answers &answers,
             ado::Connection *connection, const std::string &commandText, Answer answer)
{
    using State = UserAction::Cache::CommandState;
    const UserAction::BulkReads mode = UserAction::BulkReadMode();
    if (connection == nullptr || mode == UserAction::BulkReads::Never) {
        return false;
    }
    // Reading the whole table costs about as much as looking up a quarter of its rows one by
    // one. An action that has looked up an eighth of them is likely to go on (measured: a
    // million-node load is a fifth faster than with a quarter); one that stops there has paid
    // at most about 2.6 times what the lookups alone would have cost. Never for a few keys.
    constexpr std::uint32_t kFirstTry = 2048;
    constexpr std::uint64_t kRowsPerMiss = 8;
    const bool always = mode == UserAction::BulkReads::Always;
    State &state = answers.states[static_cast<int>(answer)];
    if (state.nextTry == 0) {
        // A table the action reads whole is read at the first miss: from the rows kept as it
        // was mirrored, or at the cost of its indexes, which then need not be built.
        state.nextTry = always || ReadsWhole(*connection, commandText) ? 1 : kFirstTry;
    }
    if (state.complete) {
        return true;
    }
    if (++state.misses < state.nextTry) {
        return false;
    }
    state.nextTry = std::numeric_limits<std::uint32_t>::max();
    if (!always && !ReadsWhole(*connection, commandText)) {
        const std::optional<std::uint64_t> rows = BulkRead::TableRows(*connection, commandText);
        if (!rows) {
            return false;
        }
        if (*rows > kRowsPerMiss * state.misses) {
            state.nextTry = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(state.nextTry, (*rows + kRowsPerMiss - 1) / kRowsPerMiss));
            return false;
        }
    }
    state.complete = BulkRead::Fill(cache, answers, *connection, commandText, answer);
    return state.complete;
}

/// The kept answer for the lookup, or the one `compute` gives, kept for the action; `noRow`
/// for a key that a command answered in bulk does not have.
template <typename Value, typename Parameters, typename Compute>
Value Cached(ado::Connection *connection,
             UserAction::Cache::Map<Value> UserAction::Cache::Answers::*map, Answer kind,
             const Value &noRow, const std::string &commandText, const Parameters &parameters,
             Compute &&compute)
{
    UserAction::Cache *cache = UserAction::ActiveCache(connection);
    if (cache == nullptr) {
        return compute(nullptr);
    }
    const std::optional<UserAction::Cache::Key> key = KeyFor(*cache, parameters);
    if (!key) {
        return compute(cache);
    }
    UserAction::Cache::Answers &kept = cache->Of(commandText);
    UserAction::Cache::Map<Value> &answers = kept.*map;
    if (const Value *found = answers.Find(*key)) {
        return *found;
    }
    if (AllKept(*cache, kept, connection, commandText, kind)) {
        const Value *found = answers.Find(*key);
        return found != nullptr ? *found : noRow;
    }
    return answers.Insert(*key, compute(cache));
}

/// The number of the one parameter of a lookup (see UserAction::Cache::ParameterNumber), or
/// std::nullopt for a lookup of none or of two.
std::optional<std::uint32_t> SingleNumber(UserAction::Cache &cache,
                                          const std::vector<std::string> &parameters)
{
    if (parameters.size() != 1)
        return std::nullopt;
    return cache.ParameterNumber(parameters[0]);
}

std::optional<std::uint32_t> SingleNumber(UserAction::Cache &cache,
                                          const IdentParameters &parameters)
{
    if (parameters.second != nullptr)
        return std::nullopt;
    return cache.ParameterNumber(*parameters.first);
}

/// CachedFirstText for a lookup of one parameter, whose answers are kept by its number.
template <typename Parameters>
std::string NumberedFirstText(UserAction::Cache &cache, ado::Connection *connection,
                              const std::string &commandText, const Parameters &parameters,
                              std::uint32_t number)
{
    using Cache = UserAction::Cache;
    Cache::Answers &kept = cache.Of(commandText);
    if (const char *found = Cache::TextByNumber(kept, number))
        return std::string(TextArena::Counted(found));
    if (AllKept(cache, kept, connection, commandText, Answer::Text))
        return std::string(TextArena::Counted(Cache::TextByNumber(kept, number)));
    std::string text = UncachedFirstText(connection, commandText, TextsOf(parameters));
    cache.KeepTextByNumber(kept, number, text);
    return text;
}

template <typename Parameters>
std::string CachedFirstText(ado::Connection *connection, const std::string &commandText,
                            const Parameters &parameters)
{
    UserAction::Cache *cache = UserAction::ActiveCache(connection);
    if (cache != nullptr) {
        if (const std::optional<std::uint32_t> number = SingleNumber(*cache, parameters))
            return NumberedFirstText(*cache, connection, commandText, parameters, *number);
    }
    const std::optional<UserAction::Cache::Key> key =
        cache != nullptr ? KeyFor(*cache, parameters) : std::nullopt;
    if (!key) {
        return UncachedFirstText(connection, commandText, TextsOf(parameters));
    }
    UserAction::Cache::Answers &kept = cache->Of(commandText);
    if (const char *const *found = kept.texts.Find(*key)) {
        return std::string(TextArena::Counted(*found));
    }
    if (AllKept(*cache, kept, connection, commandText, Answer::Text)) {
        const char *const *found = kept.texts.Find(*key);
        return found != nullptr ? std::string(TextArena::Counted(*found)) : std::string();
    }
    std::string text = UncachedFirstText(connection, commandText, TextsOf(parameters));
    kept.texts.Insert(*key, kept.textBytes.KeepCounted(text));
    return text;
}

template <typename Parameters>
std::optional<ado::FieldValue> CachedFirstValue(ado::Connection *connection,
                                                const std::string &commandText,
                                                const Parameters &parameters)
{
    static const std::optional<ado::FieldValue> noRow;
    return Cached(connection, &UserAction::Cache::Answers::values, Answer::Value, noRow,
                  commandText, parameters, [&](UserAction::Cache *) {
                      const std::shared_ptr<ado::Recordset> result =
                          Run(connection, commandText, TextsOf(parameters));
                      return Value(result.get());
                  });
}

template <typename Parameters>
std::shared_ptr<const std::vector<Ident>> CachedFirstRowIdents(ado::Connection *connection,
                                                               const std::string &commandText,
                                                               const Parameters &parameters)
{
    static const std::shared_ptr<const std::vector<Ident>> noRow =
        std::make_shared<const std::vector<Ident>>();
    return Cached(connection, &UserAction::Cache::Answers::rowIdents, Answer::RowIdents, noRow,
                  commandText, parameters, [&](UserAction::Cache *cache) {
                      std::vector<std::string> texts;
                      const std::shared_ptr<ado::Recordset> result =
                          Run(connection, commandText, TextsOf(parameters));
                      if (result != nullptr && !result->Eof()) {
                          for (int column = 0; column < result->ColumnCount(); ++column) {
                              std::string text = TrimmedText(Value(result.get(), column));
                              if (!text.empty())
                                  texts.push_back(std::move(text));
                          }
                      }
                      return RowIdents(cache, texts);
                  });
}

template <typename Parameters>
std::shared_ptr<const std::vector<Ident>> CachedColumnIdents(ado::Connection *connection,
                                                             const std::string &commandText,
                                                             const Parameters &parameters)
{
    static const std::shared_ptr<const std::vector<Ident>> noRow =
        std::make_shared<const std::vector<Ident>>();
    return Cached(
        connection, &UserAction::Cache::Answers::columns, Answer::Column, noRow, commandText,
        parameters, [&](UserAction::Cache *cache) {
            auto idents = std::make_shared<std::vector<Ident>>();
            const std::shared_ptr<ado::Recordset> result =
                Run(connection, commandText, TextsOf(parameters));
            try {
                while (result != nullptr && !result->Eof()) {
                    const std::string text = TrimmedText(Value(result.get()));
                    idents->push_back(cache != nullptr ? cache->Intern(text) : Ident(text));
                    result->MoveNext();
                }
            } catch (const std::exception &) {
                // A result that cannot move on ends its rows there, as reading it forward would.
            }
            return std::shared_ptr<const std::vector<Ident>>(std::move(idents));
        });
}

}  // namespace

std::vector<std::string> IdentParameters::Texts() const
{
    std::vector<std::string> texts{first->Text()};
    if (second != nullptr) {
        texts.push_back(second->Text());
    }
    return texts;
}

std::string FirstText(ado::Connection *connection, const std::string &commandText,
                      const std::vector<std::string> &parameters)
{
    return CachedFirstText(connection, commandText, parameters);
}

std::string FirstText(ado::Connection *connection, const std::string &commandText,
                      const IdentParameters &parameters)
{
    return CachedFirstText(connection, commandText, parameters);
}

std::optional<ado::FieldValue> FirstValue(ado::Connection *connection,
                                          const std::string &commandText,
                                          const std::vector<std::string> &parameters)
{
    return CachedFirstValue(connection, commandText, parameters);
}

std::optional<ado::FieldValue> FirstValue(ado::Connection *connection,
                                          const std::string &commandText,
                                          const IdentParameters &parameters)
{
    return CachedFirstValue(connection, commandText, parameters);
}

std::shared_ptr<const std::vector<Ident>> RowIdents(UserAction::Cache *cache,
                                                    const std::vector<std::string> &texts)
{
    auto idents = std::make_shared<std::vector<Ident>>();
    idents->reserve(texts.size());
    for (const std::string &text : texts)
        idents->push_back(cache != nullptr ? cache->Intern(text) : Ident(text));
    return idents;
}

std::shared_ptr<const std::vector<Ident>> FirstRowIdents(ado::Connection *connection,
                                                         const std::string &commandText,
                                                         const std::vector<std::string> &parameters)
{
    return CachedFirstRowIdents(connection, commandText, parameters);
}

std::shared_ptr<const std::vector<Ident>> FirstRowIdents(ado::Connection *connection,
                                                         const std::string &commandText,
                                                         const IdentParameters &parameters)
{
    return CachedFirstRowIdents(connection, commandText, parameters);
}

std::shared_ptr<const std::vector<Ident>> ColumnIdents(ado::Connection *connection,
                                                       const std::string &commandText,
                                                       const std::vector<std::string> &parameters)
{
    return CachedColumnIdents(connection, commandText, parameters);
}

std::shared_ptr<const std::vector<Ident>> ColumnIdents(ado::Connection *connection,
                                                       const std::string &commandText,
                                                       const IdentParameters &parameters)
{
    return CachedColumnIdents(connection, commandText, parameters);
}

void Forget(ado::Connection *connection, const std::string &commandText)
{
    if (UserAction::Cache *cache = UserAction::ActiveCache(connection)) {
        cache->Forget(commandText);
    }
}

Ident Intern(ado::Connection *connection, const std::string &text)
{
    UserAction::Cache *cache = UserAction::ActiveCache(connection);
    return cache != nullptr ? cache->Intern(text) : Ident(text);
}

}  // namespace lookup
