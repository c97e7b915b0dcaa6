#pragma once

#include <string>

#include <QStringList>

#include "TableData.h"

namespace writertest {

/// Reads a Jet file with the independent JavaScript reader (mdb-reader, run by node through
/// tests/js/dump.mjs).
class NodeReader
{
public:
    /// Why the reader cannot run here (node or the npm packages missing), or empty.
    static std::string unavailableReason();

    /// Reads all user tables. Returns false and sets error (the reader's message) on failure.
    static bool read(const std::string &path, ReadDatabase &out, std::string &error);

    /// Reads rows [offset, offset + limit) of one table (and its row count).
    static bool readRows(const std::string &path, const std::string &table, long long offset,
                         long long limit, ReadDatabase &out, std::string &error);

private:
    static bool run(const QStringList &arguments, ReadDatabase &out, std::string &error);
};

}  // namespace writertest
