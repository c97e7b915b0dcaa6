#pragma once

#include <optional>
#include <string>

#include "jetwriter/JetWriter.h"

/// A folder of its own for one test, holding qedo.mdb written by our Jet writer from readable
/// SQL; removed with the fixture.
class FaultFixture
{
public:
    /// Writes `sql` as the folder's qedo.mdb (none for std::nullopt). Throws jet::WriteError.
    FaultFixture(const std::string &name, const std::optional<std::string> &sql,
                 jet::Format format = jet::Format::Jet3);
    ~FaultFixture();
    FaultFixture(const FaultFixture &) = delete;
    FaultFixture &operator=(const FaultFixture &) = delete;

    const std::string &Folder() const { return m_folder; }
    std::string DatabasePath() const { return m_folder + "/qedo.mdb"; }

    /// The CREATE TABLE statements of every table the viewer reads, with the setup table of
    /// job step type 3.
    static std::string Tables();

private:
    std::string m_folder;
};
