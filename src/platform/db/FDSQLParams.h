#pragma once
// Named parameters in SQL text. Statements are written with ":NAME" markers;
// the engine takes "?" markers bound by position. The text is scanned the
// way the engine reads it, so a colon inside a string literal, a quoted
// identifier or a comment stays as it is. "::" stands for one literal colon
// (as a PSQL block needs for its ":variable"s).
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

struct TFDParsedSQL {
    QString Text;      // the statement with "?" in place of each marker
    QStringList Names; // the name of each marker in order, repeats included
};

TFDParsedSQL FDParseSQLParams(const QString& sql);
// An engine's text cut at its "?" markers (those inside literals, quoted
// identifiers and comments are text): one segment more than markers.
QStringList FDSplitAtMarkers(const QString& sql);
// The distinct names in order of first appearance, compared without case.
QStringList FDUniqueParamNames(const QStringList& names);

// A statement text as the layer runs it, parsed once: the engine's text,
// the distinct parameter names, which of them each marker takes, and
// whether the statement changes rows (only those are counted).
struct TFDStatementText {
    QString Source;            // the text as written
    QString Text;              // the engine's text ("?" markers)
    QStringList Names;         // distinct names, in order of first appearance
    std::vector<int> Markers;  // per marker: its index in Names
    bool ChangesRows = false;  // INSERT, UPDATE, DELETE, MERGE, EXECUTE
    // The index in Names of a name (compared without case), or -1.
    int IndexOf(const QString& name) const;

    QHash<QString, int> Exact; // name as written -> index
    QHash<QString, int> Upper; // upper-case name -> index
};
// The parsed form of sql, shared by every holder of the same text (a
// bounded cache per thread). Without ParamCreate the text is sent as it
// stands and has no parameters.
std::shared_ptr<const TFDStatementText> FDStatementTextOf(const QString& sql, bool ParamCreate = true);
// Whether a statement changes rows (INSERT, UPDATE, DELETE, MERGE or
// EXECUTE, after any leading comments).
bool FDChangesRows(const QString& sql);
// The first word of a statement after any leading comments, in upper case.
QString FDLeadingWord(const QString& sql);

// The markers of an IN list of bound values (":P0, :P1, ..." with Prefix
// P) for Values, which grows to the next power of two by repeating its last
// value, so that lists of any length make few distinct statement texts
// (each prepared once). Values must not be empty.
QString FDInMarkers(const QString& Prefix, QVariantList& Values);

// Table and column names go into statement texts as they stand, so they
// must be plain identifiers; this raises EFDException naming one that is not.
void FDCheckIdentifier(const QString& name);
