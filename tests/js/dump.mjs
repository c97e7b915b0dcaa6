// Dumps user tables of a Jet file to JSON on stdout, read with mdb-reader:
// {"tables": {"Name": {"rowCount", "columns": [{"name", "type", "size"}], "rows": [[...]]}}}.
// usage: node dump.mjs FILE.mdb [--rows OFFSET:LIMIT] [TABLE...]
//        node dump.mjs FILE.mdb --delimited TABLE
// Doubles are written as their 16 hex digits (IEEE, big-endian) so that no value is rounded;
// everything else as JSON. Exit status 1 with a message on stderr when the file cannot be read.
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

function encode(value, type) {
    if (value === null || value === undefined) {
        return null;
    }
    if (type === "double" || type === "float") {
        const buf = Buffer.alloc(8);
        buf.writeDoubleBE(value);
        return { double: buf.toString("hex") };
    }
    if (value instanceof Date) {
        return { date: value.toISOString() };
    }
    if (Buffer.isBuffer(value)) {
        return { binary: value.toString("hex") };
    }
    return value;
}

const [path, ...rest] = process.argv.slice(2);
if (!path) {
    process.stderr.write("usage: node dump.mjs FILE.mdb [--rows OFFSET:LIMIT] [TABLE...]\n");
    process.exit(1);
}
// --delimited: one table in mdb-export's form as the real-file tests call it: fields separated
// by 0x1F, rows by 0x1E, no header, Null as <NULL>, Yes/No as 1/0, Large Number as its decimal
// text, dates as YYYY-MM-DD HH:MM:SS (UTC, as stored), binary as <BINARY>.
function delimited(value) {
    if (value === null || value === undefined) {
        return "<NULL>";
    }
    if (typeof value === "boolean") {
        return value ? "1" : "0";
    }
    if (value instanceof Date) {
        return value.toISOString().slice(0, 19).replace("T", " ");
    }
    if (Buffer.isBuffer(value) || typeof value === "object") {
        return "<BINARY>";
    }
    return String(value);
}

const range = {};
const only = [];
let asDelimited = false;
for (let i = 0; i < rest.length; ++i) {
    if (rest[i] === "--delimited") {
        asDelimited = true;
    } else if (rest[i] === "--rows" && i + 1 < rest.length) {
        const [offset, limit] = rest[++i].split(":").map(Number);
        range.rowOffset = offset;
        range.rowLimit = limit;
    } else {
        only.push(rest[i]);
    }
}
try {
    const reader = new MDBReader(readFileSync(path));
    if (asDelimited) {
        const table = reader.getTable(only[0]);
        const columns = table.getColumns();
        const lines = table.getData().map((row) => columns.map((c) => delimited(row[c.name])).join("\x1f"));
        // No process.exit here: it would cut the output short on a pipe.
        process.stdout.write(lines.join("\x1e"));
    } else {
        dumpJson(reader);
    }
} catch (e) {
    process.stderr.write(`dump.mjs: ${path}: ${e.message}\n`);
    process.exit(1);
}

function dumpJson(reader) {
    const names = only.length > 0 ? only : reader.getTableNames();
    const out = { tables: {} };
    for (const name of names) {
        const table = reader.getTable(name);
        const columns = table.getColumns();
        const rows = table.getData(range).map((row) => columns.map((c) => encode(row[c.name], c.type)));
        out.tables[name] = {
            rowCount: table.rowCount,
            columns: columns.map((c) => ({ name: c.name, type: c.type, size: c.size })),
            rows,
        };
    }
    process.stdout.write(JSON.stringify(out));
}
