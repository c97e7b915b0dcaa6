#include "Lookup.h"

#include <exception>

#include "LookupCache.h"
#include "start/MainModule.h"

namespace lookup {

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
    if (!value) {
        return {};
    }
    if (value->IsText()) {
        return TrimSpaces(value->Text());  // NullToDefault gives a text back unchanged
    }
    const ado::FieldValue v = MainModule::NullToDefault(*value, ado::FieldValue::FromText({}));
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
                                             const std::string &commandText,
                                             const std::vector<std::string> &parameters)
{
    return cache.KeyOf(commandText, parameters);
}

std::optional<UserAction::Cache::Key> KeyFor(UserAction::Cache &cache,
                                             const std::string &commandText,
                                             const IdentParameters &parameters)
{
    return cache.KeyOf(commandText, *parameters.first, parameters.second);
}

const std::vector<std::string> &TextsOf(const std::vector<std::string> &parameters)
{
    return parameters;
}

std::vector<std::string> TextsOf(const IdentParameters &parameters)
{
    return parameters.Texts();
}

/// The kept answer for the lookup, or the one `compute` gives, kept for the action.
template <typename Value, typename Parameters, typename Compute>
Value Cached(ado::Connection *connection, UserAction::Cache::Map<Value> UserAction::Cache::*map,
             const std::string &commandText, const Parameters &parameters, Compute &&compute)
{
    UserAction::Cache *cache = UserAction::ActiveCache(connection);
    if (cache == nullptr) {
        return compute(nullptr);
    }
    const std::optional<UserAction::Cache::Key> key = KeyFor(*cache, commandText, parameters);
    if (!key) {
        return compute(cache);
    }
    UserAction::Cache::Map<Value> &answers = cache->*map;
    if (const Value *found = answers.Find(*key)) {
        return *found;
    }
    return answers.Insert(*key, compute(cache));
}

template <typename Parameters>
std::string CachedFirstText(ado::Connection *connection, const std::string &commandText,
                            const Parameters &parameters)
{
    UserAction::Cache *cache = UserAction::ActiveCache(connection);
    const std::optional<UserAction::Cache::Key> key =
        cache != nullptr ? KeyFor(*cache, commandText, parameters) : std::nullopt;
    if (!key) {
        return UncachedFirstText(connection, commandText, TextsOf(parameters));
    }
    if (const std::string_view *found = cache->texts.Find(*key)) {
        return std::string(*found);
    }
    std::string text = UncachedFirstText(connection, commandText, TextsOf(parameters));
    cache->texts.Insert(*key, cache->textBytes.Keep(text));
    return text;
}

template <typename Parameters>
std::optional<ado::FieldValue> CachedFirstValue(ado::Connection *connection,
                                                const std::string &commandText,
                                                const Parameters &parameters)
{
    return Cached(connection, &UserAction::Cache::values, commandText, parameters,
                  [&](UserAction::Cache *) {
                      const std::shared_ptr<ado::Recordset> result =
                          Run(connection, commandText, TextsOf(parameters));
                      return Value(result.get());
                  });
}

template <typename Parameters>
std::shared_ptr<const std::vector<std::string>> CachedFirstRowTexts(ado::Connection *connection,
                                                                    const std::string &commandText,
                                                                    const Parameters &parameters)
{
    return Cached(connection, &UserAction::Cache::rowTexts, commandText, parameters,
                  [&](UserAction::Cache *) {
                      auto texts = std::make_shared<std::vector<std::string>>();
                      const std::shared_ptr<ado::Recordset> result =
                          Run(connection, commandText, TextsOf(parameters));
                      if (result != nullptr && !result->Eof()) {
                          for (int column = 0; column < result->ColumnCount(); ++column) {
                              std::string text = TrimmedText(Value(result.get(), column));
                              if (!text.empty()) {
                                  texts->push_back(std::move(text));
                              }
                          }
                      }
                      return std::shared_ptr<const std::vector<std::string>>(std::move(texts));
                  });
}

template <typename Parameters>
std::shared_ptr<const std::vector<Ident>> CachedColumnIdents(ado::Connection *connection,
                                                             const std::string &commandText,
                                                             const Parameters &parameters)
{
    return Cached(
        connection, &UserAction::Cache::columns, commandText, parameters,
        [&](UserAction::Cache *cache) {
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

std::shared_ptr<const std::vector<std::string>> FirstRowTexts(
    ado::Connection *connection, const std::string &commandText,
    const std::vector<std::string> &parameters)
{
    return CachedFirstRowTexts(connection, commandText, parameters);
}

std::shared_ptr<const std::vector<std::string>> FirstRowTexts(ado::Connection *connection,
                                                              const std::string &commandText,
                                                              const IdentParameters &parameters)
{
    return CachedFirstRowTexts(connection, commandText, parameters);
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

Ident Intern(ado::Connection *connection, const std::string &text)
{
    UserAction::Cache *cache = UserAction::ActiveCache(connection);
    return cache != nullptr ? cache->Intern(text) : Ident(text);
}

}  // namespace lookup
