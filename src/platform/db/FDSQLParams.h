#pragma once
// Named parameters in SQL text. Statements are written with ":NAME" markers;
// the engine takes "?" markers bound by position. The text is scanned the
// way the engine reads it, so a colon inside a string literal, a quoted
// identifier or a comment stays as it is. "::" stands for one literal colon
// (as a PSQL block needs for its ":variable"s).
#include <QString>
#include <QStringList>

struct TFDParsedSQL {
    QString Text;      // the statement with "?" in place of each marker
    QStringList Names; // the name of each marker in order, repeats included
};

TFDParsedSQL FDParseSQLParams(const QString& sql);
// The distinct names in order of first appearance, compared without case.
QStringList FDUniqueParamNames(const QStringList& names);

// Table and column names go into statement texts as they stand, so they
// must be plain identifiers; this raises EFDException naming one that is not.
void FDCheckIdentifier(const QString& name);
