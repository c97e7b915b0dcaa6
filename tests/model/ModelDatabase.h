#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ado/Connection.h"

/// A product database for one test program: written by our Jet writer from readable SQL, opened
/// like the viewer opens qedo.mdb, and installed as MainModule::gConnection while it lives.
class ModelDatabase
{
public:
    /// Writes `sql` (SQLite's dialect: CREATE TABLE / INSERT) to a new Jet 3 file named after
    /// `name`, opens it with the lookup indexes and sets gConnection. Throws on failure.
    ModelDatabase(const std::string &name, const std::string &sql);
    /// Drops gConnection and removes the file.
    ~ModelDatabase();
    ModelDatabase(const ModelDatabase &) = delete;
    ModelDatabase &operator=(const ModelDatabase &) = delete;

    ado::Connection &Connection() { return *m_connection; }
    /// Queries run on the connection so far.
    std::uint64_t Queries() const { return m_connection->ExecuteCount(); }

    /// CREATE TABLE statements for every table the model reads, with the declared types of the
    /// real database (setup tables JS0VR000 and JS3VR000 included).
    static std::string Tables();

private:
    std::string m_path;
    std::shared_ptr<ado::Connection> m_connection;
};
