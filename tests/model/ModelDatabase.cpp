/*
 * Turns a SQL script into a temporary Jet 3 file and makes it the model's global connection; the
 * process number in the path keeps test programs running side by side apart.
 */
#include "ModelDatabase.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "ProductTables.h"
#include "jetwriter/JetWriter.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

ModelDatabase::ModelDatabase(const std::string &name, const std::string &sql)
    : m_path(testing::TempDir() + "vantorel_model_" + name + "_" + std::to_string(::getpid()) +
             ".mdb")
{
    jet::WriteFromSqlScript(sql, m_path, jet::Format::Jet3);
    m_connection = ado::Connection::Create();
    m_connection->SetLookupIndexes(schema::LookupIndexes());
    m_connection->Open("Provider=Microsoft.Jet.OLEDB.3.51;Data Source=" + m_path + ";");
    MainModule::gConnection = m_connection;
}

ModelDatabase::~ModelDatabase()
{
    MainModule::gConnection.reset();
    m_connection.reset();
    // With an error code, remove() reports a failed deletion here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}

std::string ModelDatabase::Tables()
{
    return ProductTables({0, 3});
}
