#pragma once
// The plan the engine chooses for a statement, as it words it: whether a
// read starts from an index or from every row of a table.
#include <QString>

class TFDConnection;

// Sql as the engine takes it (parameters as "?"); "not prepared" when it is
// refused.
QString EnginePlan(TFDConnection& Conn, const QString& Sql);
