/*
 * Runs a node script on a Jet file and turns the JSON it prints into the same table structures
 * that the libmdb reader fills. Both public reads only build an argument list; a shared runner
 * starts the process, checks how it ended, parses its standard output and converts columns and
 * cells. Callers ask for the unavailable reason first, since the runner itself does not check the
 * installation.
 */
#include "NodeReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace writertest {

namespace {

// Gives the numbers that GeneratedColumn::jetType uses, so columns compare directly. An unknown
// name gives -1, which matches no generated column.
int typeCode(const QString &type)
{
    if (type == "integer") {
        return 3;
    }
    if (type == "long") {
        return 4;
    }
    if (type == "double") {
        return 7;
    }
    if (type == "text") {
        return 10;
    }
    return -1;
}

Cell toCell(const QJsonValue &v)
{
    if (v.isNull()) {
        return Cell::null();
    }
    if (v.isString()) {
        return Cell::ofText(v.toString().toStdString());
    }
    // Plain JSON numbers are taken as integers. JSON numbers are held as doubles, which represent
    // every 32-bit integer exactly.
    if (v.isDouble()) {
        return Cell::ofInteger(static_cast<std::int64_t>(v.toDouble()));
    }
    // Doubles arrive as an object with their 64 bits in hexadecimal, so no decimal rounding can
    // occur: "3ff0000000000000" is 1.0.
    if (v.isObject() && v.toObject().contains("double")) {
        Cell c = Cell::ofDouble(0);
        c.doubleBits = v.toObject().value("double").toString().toULongLong(nullptr, 16);
        return c;
    }
    return Cell::ofText("<unexpected " + QJsonDocument(QJsonArray{v}).toJson().toStdString() + ">");
}

}  // namespace

std::string NodeReader::unavailableReason()
{
    if (QString(WRITER_NODE_EXECUTABLE).isEmpty()) {
        return "node is not installed";
    }
    if (!QFile::exists(QString(WRITER_JS_DIR) + "/node_modules/mdb-reader/package.json")) {
        return "mdb-reader is not installed in tests/js/node_modules (npm ci)";
    }
    return {};
}

bool NodeReader::read(const std::string &path, ReadDatabase &out, std::string &error)
{
    return run({QString::fromStdString(path)}, out, error);
}

bool NodeReader::readRows(const std::string &path, const std::string &table, long long offset,
                          long long limit, ReadDatabase &out, std::string &error)
{
    // The range travels as one argument, so offset 1234567 with limit 3 is passed as "1234567:3".
    return run({QString::fromStdString(path), "--rows", QString("%1:%2").arg(offset).arg(limit),
                QString::fromStdString(table)},
               out, error);
}

bool NodeReader::run(const QStringList &arguments, ReadDatabase &out, std::string &error)
{
    QProcess node;
    node.setWorkingDirectory(WRITER_JS_DIR);
    node.start(WRITER_NODE_EXECUTABLE,
               QStringList{QString(WRITER_JS_DIR) + "/dump.mjs"} + arguments);
    // Gives up after two minutes. The exit status is tested besides the exit code because a
    // crashed process has no meaningful code.
    if (!node.waitForFinished(120000) || node.exitStatus() != QProcess::NormalExit ||
        node.exitCode() != 0) {
        error = "node failed: " + node.readAllStandardError().toStdString();
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(node.readAllStandardOutput(), &parseError);
    if (doc.isNull()) {
        error = "bad JSON from dump.mjs: " + parseError.errorString().toStdString();
        return false;
    }
    const QJsonObject tables = doc.object().value("tables").toObject();
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        ReadTable &t = out[it.key().toStdString()];
        const QJsonObject o = it.value().toObject();
        t.rowCount = o.value("rowCount").toInteger();
        for (const QJsonValue &c : o.value("columns").toArray()) {
            const QJsonObject co = c.toObject();
            t.columns.push_back({co.value("name").toString().toStdString(),
                                 typeCode(co.value("type").toString()), co.value("size").toInt()});
        }
        // Rows are appended in the order of the JSON array, which the comparisons by index depend
        // on.
        for (const QJsonValue &r : o.value("rows").toArray()) {
            std::vector<Cell> row;
            for (const QJsonValue &v : r.toArray()) {
                row.push_back(toCell(v));
            }
            t.rows.push_back(std::move(row));
        }
    }
    return true;
}

}  // namespace writertest
