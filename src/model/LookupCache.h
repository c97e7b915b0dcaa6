#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Ident.h"
#include "UserAction.h"
#include "ado/FieldValue.h"

/// The lookup answers one UserAction keeps, by command text and parameters (see lookup).
class UserAction::Cache
{
public:
    /// The key of a lookup: the command text and the parameters, each closed by a separator
    /// that no text of the database holds.
    static std::string Key(const std::string &commandText,
                           const std::vector<std::string> &parameters);

    /// The one identifier of this action for `text`.
    Ident Intern(const std::string &text);

    std::unordered_map<std::string, std::string> texts;
    std::unordered_map<std::string, std::optional<ado::FieldValue>> values;
    std::unordered_map<std::string, std::shared_ptr<const std::vector<std::string>>> rowTexts;
    std::unordered_map<std::string, std::shared_ptr<const std::vector<Ident>>> columns;

private:
    std::unordered_map<std::string_view, Ident> m_interned;  // views into the identifiers
};
