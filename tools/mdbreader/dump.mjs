// Prints what the mdb-reader package reads of an Access file, as stable text
// the tests compare: every table (system and linked ones too) with its
// columns and its rows in stored order. Binary values are hex, dates ISO
// 8601, everything else JSON.
//
//   node dump.mjs FILE [--rows-of TABLE]... [TABLE...]
//
// TABLE names limit the tables dumped; --rows-of (repeatable) limits the
// tables whose rows are dumped (the others show their columns only).
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

function text(value) {
    if (value === null || value === undefined) return "null";
    if (Buffer.isBuffer(value)) return "0x" + value.toString("hex");
    if (value instanceof Date) return isNaN(value) ? "InvalidDate" : value.toISOString();
    if (typeof value === "bigint") return value.toString();
    if (Array.isArray(value)) return "[" + value.map(text).join(",") + "]";
    if (typeof value === "object") return JSON.stringify(value, (k, v) => (Buffer.isBuffer(v) ? "0x" + v.toString("hex") : v));
    return JSON.stringify(value);
}

const args = process.argv.slice(2);
const file = args.shift();
const only = [];
const rowsOf = new Set();
while (args.length) {
    const a = args.shift();
    if (a === "--rows-of" && args.length) rowsOf.add(args.shift());
    else only.push(a);
}
if (!file) {
    process.stderr.write("usage: node dump.mjs FILE [--rows-of TABLE]... [TABLE...]\n");
    process.exit(2);
}
const reader = new MDBReader(readFileSync(file));
const names = only.length ? only : reader.getTableNames({ normalTables: true, systemTables: true, linkedTables: true });
// Written a table at a time: one string for a whole large file would pass
// the longest string the engine holds.
let out = [];
const flush = () => {
    if (out.length) process.stdout.write(out.join("\n") + "\n");
    out = [];
};
for (const name of names) {
    flush();
    let table;
    try {
        table = reader.getTable(name);
    } catch (e) {
        out.push(`table ${JSON.stringify(name)} unreadable: ${e.message}`);
        continue;
    }
    out.push(`table ${JSON.stringify(name)} rows=${table.rowCount} columns=${table.columnCount}`);
    let columns;
    try {
        columns = table.getColumns();
    } catch (e) {
        out.push(`  columns unreadable: ${e.message}`);
        continue;
    }
    for (const c of columns) {
        out.push(`  column ${JSON.stringify(c.name)} type=${c.type} size=${c.size} fixed=${c.fixedLength} nullable=${c.nullable}`);
    }
    if (rowsOf.size && !rowsOf.has(name)) continue;
    let rows;
    try {
        rows = table.getData();
    } catch (e) {
        out.push(`  rows unreadable: ${e.message}`);
        continue;
    }
    const columnNames = table.getColumnNames();
    for (const row of rows) {
        out.push("  row " + columnNames.map((n) => `${n}=${text(row[n])}`).join(" | "));
        if (out.length >= 10000) flush();
    }
}
flush();
