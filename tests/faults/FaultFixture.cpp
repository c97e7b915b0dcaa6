#include "FaultFixture.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include <gtest/gtest.h>

namespace {
std::atomic<int> g_fixtures{0};
}

FaultFixture::FaultFixture(const std::string &name, const std::optional<std::string> &sql,
                           jet::Format format)
    : m_folder(testing::TempDir() + "vantorel_faults_" + name + "_" + std::to_string(::getpid()) +
               "_" + std::to_string(g_fixtures++))
{
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    if (sql)
        jet::WriteFromSqlScript(*sql, DatabasePath(), format);
}

FaultFixture::~FaultFixture()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string FaultFixture::Tables()
{
    return R"sql(
CREATE TABLE PART000 (PARTID TEXT(20), DESCR TEXT(50), PROCPLANID TEXT(20));
CREATE TABLE MATL001 (MATERIALID TEXT(20), DESCR TEXT(50), QUONHAND DOUBLE);
CREATE TABLE BOM000 (PROCPLANID TEXT(20), MATERIALID TEXT(20), QUANTITY DOUBLE);
CREATE TABLE PROCPLN000 (PROCPLANID TEXT(20), FIRSTJS TEXT(20));
CREATE TABLE JOBSTEP000 (PROCPLANID TEXT(20), JSID TEXT(20), DESCR TEXT(50), NEXTJSID TEXT(20),
  TYPE SMALLINT, STEPEXP TEXT(20), RESID1 TEXT(20), RESID2 TEXT(20), RESID3 TEXT(20),
  RESID4 TEXT(20), RESID5 TEXT(20), RESID6 TEXT(20));
CREATE TABLE JS3VR000 (PROCPLANID TEXT(20), JSID TEXT(20), STIMEXP TEXT(20));
)sql";
}
