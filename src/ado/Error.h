#pragma once

#include <stdexcept>
#include <string>

namespace ado {

/// An error raised by the data-access layer. Its description is a complete sentence meant for
/// the user (with the database's full path where a file is concerned); it is shown as it stands.
class Error : public std::runtime_error
{
public:
    explicit Error(const std::string &description) : std::runtime_error(description) {}
    std::string Description() const { return what(); }
};

}  // namespace ado
