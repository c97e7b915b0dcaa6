/*
 * Lists the libraries for display: SQLite's version is asked at run time, the others come from
 * build macros, or read "unknown" without them.
 */
#include "Libraries.h"

#include <sqlite3.h>

#ifndef VANTOREL_LIBMDB_VERSION
#define VANTOREL_LIBMDB_VERSION "unknown"
#endif
#ifndef VANTOREL_GLIB_VERSION
#define VANTOREL_GLIB_VERSION "unknown"
#endif

namespace ado {

std::vector<LibraryInfo> Libraries()
{
    return {
        {"SQLite", sqlite3_libversion(), "public domain"},
        {"libmdb (MDB Tools)", VANTOREL_LIBMDB_VERSION, "LGPL 2.0 or later"},
        {"GLib", VANTOREL_GLIB_VERSION, "LGPL 2.1 or later"},
    };
}

}  // namespace ado
