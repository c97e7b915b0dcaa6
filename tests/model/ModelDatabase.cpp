#include "ModelDatabase.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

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
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}

std::string ModelDatabase::Tables()
{
    return R"sql(
CREATE TABLE PART000 (PARTID TEXT(20), DESCR TEXT(50), PROCPLANID TEXT(20));
CREATE TABLE MATL001 (MATERIALID TEXT(20), DESCR TEXT(50), QUONHAND DOUBLE);
CREATE TABLE BOM000 (PROCPLANID TEXT(20), MATERIALID TEXT(20), QUANTITY DOUBLE);
CREATE TABLE PROCPLN000 (PROCPLANID TEXT(20), FIRSTJS TEXT(20));
CREATE TABLE JOBSTEP000 (PROCPLANID TEXT(20), JSID TEXT(20), DESCR TEXT(50), NEXTJSID TEXT(20),
  TYPE SMALLINT, STEPEXP TEXT(20), RESID1 TEXT(20), RESID2 TEXT(20), RESID3 TEXT(20),
  RESID4 TEXT(20), RESID5 TEXT(20), RESID6 TEXT(20));
CREATE TABLE JS0VR000 (PROCPLANID TEXT(20), JSID TEXT(20), STIMEXP TEXT(20));
CREATE TABLE JS3VR000 (PROCPLANID TEXT(20), JSID TEXT(20), STIMEXP TEXT(20));
)sql";
}
