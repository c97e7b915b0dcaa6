#include "ServerFixture.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "ado/DatabaseFile.h"
#include "ado/FieldValue.h"
#include "ado/JetReader.h"
#include "ado/Recordset.h"
#include "importer/ServerImport.h"
#include "jetwriter/JetWriter.h"
#include "model/TPart.h"
#include "model/TProc.h"
#include "schema/Schema.h"

namespace serverfixture {

testsupport::PgServer *Server()
{
    static const std::unique_ptr<testsupport::PgServer> server = [] {
        return testsupport::PgServer::Available() ? std::make_unique<testsupport::PgServer>()
                                                  : nullptr;
    }();
    return server.get();
}

const testsupport::TempDir &Files()
{
    static const testsupport::TempDir dir;
    return dir;
}

std::string WriteJet(const std::string &name, const std::string &sql)
{
    const std::string path = Files().File(name + ".mdb");
    jet::WriteFromSqlScript(sql, path, jet::Format::Jet4);
    return path;
}

void Import(const std::string &path, const std::string &schema, const std::string &user)
{
    importer::ServerImport(path, Server()->ConnectionText(schema, user), schema).Run({});
}

std::unique_ptr<testsupport::PgServer> Standby(const std::string &schema)
{
    auto standby = std::make_unique<testsupport::PgServer>(Server());
    const std::string query = "SELECT counter FROM " + schema + ".vantorel_changes";
    const std::string counter = Server()->Value(query);
    for (int i = 0; i < 300 && standby->Value(query) != counter; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return standby;
}

std::string ReplicaText(const testsupport::PgServer &standby, const std::string &schema)
{
    return "Provider=PostgreSQL;host=" + Server()->Host() + "," + standby.Host() +
           ";port=5432;dbname=postgres;user=postgres;target_session_attrs=prefer-standby;"
           "options='-csearch_path=" +
           schema + "'";
}

std::shared_ptr<ado::Connection> Open(const std::string &text, bool everyTable)
{
    auto c = ado::Connection::Create();
    c->SetLookupIndexes(schema::LookupIndexes());
    if (!everyTable) {
        c->SetNeededTables(schema::Tables());
    }
    c->Open(text);
    return c;
}

std::string DemoFile()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "qedo.mdb").string();
}

std::vector<std::string> JetTables(const std::string &path)
{
    const ado::DatabaseFile file = ado::DatabaseFile::Check(path);
    std::vector<std::string> names;
    for (const ado::CatalogTable &t : ado::JetReader(file).ReadCatalog()) {
        names.push_back(t.name);
    }
    return names;
}

namespace {

std::string ValueText(const ado::FieldValue &v)
{
    char buf[64];
    switch (v.kind()) {
        case ado::FieldValue::Kind::Empty:
            return "empty";
        case ado::FieldValue::Kind::Null:
            return "null";
        case ado::FieldValue::Kind::Int16:
            return "i16:" + std::to_string(v.Int16());
        case ado::FieldValue::Kind::Int32:
            return "i32:" + std::to_string(v.Int32());
        case ado::FieldValue::Kind::Int64:
            return "i64:" + std::to_string(v.Int64());
        case ado::FieldValue::Kind::Double:
            std::snprintf(buf, sizeof buf, "dbl:%.17g", v.Double());
            return buf;
        case ado::FieldValue::Kind::Text:
            return "txt:'" + v.Text() + "'";
    }
    return "?";
}

std::string Quoted(const std::string &name)
{
    std::string q = "\"";
    for (char c : name) {
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return q + "\"";
}

}  // namespace

std::string TableText(ado::Connection &connection, const std::string &table)
{
    std::string text;
    const std::shared_ptr<ado::Recordset> rs = connection.Execute("SELECT * FROM " + Quoted(table));
    while (!rs->Eof()) {
        for (int i = 0; i < rs->ColumnCount(); ++i) {
            text += (i ? " | " : "") + ValueText(rs->ValueAt(i));
        }
        text += "\n";
        rs->MoveNext();
    }
    return text;
}

std::string ModelText(const std::shared_ptr<ado::Connection> &connection, const std::string &id,
                      bool operations)
{
    std::string text;
    {
        const std::shared_ptr<TPart> root = TPart::Create(connection);
        root->SetID(id);
        connection->BeginConsistentRead();
        root->Load(operations);
        std::vector<std::pair<BomItem, int>> pending;
        pending.emplace_back(BomItem(root), 0);
        while (!pending.empty()) {
            const auto [item, depth] = pending.back();
            pending.pop_back();
            text += std::string(2 * depth, ' ') + item.TypeName() + " '" + item.ID() + "' '" +
                    item.Description() + "' " + std::to_string(item.Tag());
            if (const auto &part = item.Part()) {
                text += " " + part->PartType() + " q=" + std::to_string(part->Quantity()) +
                        " oh=" + std::to_string(part->QuantityOnHand());
                for (auto it = part->BOM().rbegin(); it != part->BOM().rend(); ++it) {
                    pending.emplace_back(*it, depth + 1);
                }
            } else {
                const auto &op = item.Proc();
                text += " type=" + std::to_string(op->ProcType()) + " setup='" + op->Setup() +
                        "' step='" + op->Step() + "'";
            }
            text += item.LoopNote().empty() ? "\n" : " (loop)\n";
        }
        connection->CheckConsistentRead();
        connection->EndConsistentRead();
    }
    return text;
}

}  // namespace serverfixture
