#pragma once
// Reading the rows of a query without keeping them: for a reader that makes
// records of its own from many rows, each row goes from the engine's
// buffers to the reader as it is fetched, without the query's row store,
// its fields and their lookups by name.
#include "platform/db/FDStatement.h"
#include "platform/rtl/Currency.h"

#include <QString>

class TFDQuery;

// Runs the statement of Q with the values of its parameters, on its
// connection (opened when closed) and in its transaction as Open would,
// and hands each row to OnRow. Q is closed first and stays closed.
void FDForEachRow(TFDQuery& Q, const TFDRowSink& OnRow);

// A value of such a row read as a field of the same column reads it: NULL
// as 0 or empty, CHAR without its padding, scaled numbers through the
// double of their scale; values of other kinds converted as the fields
// convert them (raising for a value that is no number).
int FDRowInteger(const TFDFetchedRow& Row, int Col);
qint64 FDRowLargeInt(const TFDFetchedRow& Row, int Col);
Currency FDRowCurrency(const TFDFetchedRow& Row, int Col);
QString FDRowString(const TFDFetchedRow& Row, int Col);
