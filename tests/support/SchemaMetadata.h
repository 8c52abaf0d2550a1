#pragma once
// The metadata of a company database as sorted text lines, read from the
// engine's RDB$ system tables, so that two databases that must have the same
// schema (one converted from an older version, one made new) can be
// compared line by line: tables and views, columns with type, length,
// scale, character set, nullability, default and position, user domains,
// indexes, keys and foreign keys, check constraints, generators, triggers,
// procedures with their parameters, functions and exceptions. Names the
// engine makes up (RDB$PRIMARY12, INTEG_34, RDB$123) are shown as "*", so
// that only what a statement asked for counts.
#include <QStringList>

class TFDConnection;

QStringList SchemaMetadata(TFDConnection& Conn);

// The lines of A missing from B ("- ") and of B missing from A ("+ "),
// empty when both are the same.
QStringList SchemaMetadataDiff(const QStringList& A, const QStringList& B);

// Every row of every table of the database, as "TABLE|COL=value|..." lines
// over the columns each table has now (sorted): what a conversion must keep.
QStringList TableRows(TFDConnection& Conn);
// The same, restricted to the columns listed in Columns ("TABLE.COL", as
// TableColumns answers), so that rows read before a conversion compare with
// the rows after it although it added columns.
QStringList TableRows(TFDConnection& Conn, const QStringList& Columns);
// "TABLE.COL" of every column of every user table.
QStringList TableColumns(TFDConnection& Conn);
