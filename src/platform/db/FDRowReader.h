#pragma once
// The values of the rows that TFDQuery::ForEachRow hands to its reader,
// read straight from the engine's buffers.
#include "platform/db/FDStatement.h"
#include "platform/rtl/Currency.h"

#include <QString>

// A value of such a row read as a field of the same column reads it: NULL
// as 0 or empty, CHAR without its padding, scaled numbers through the
// double of their scale; values of other kinds converted as the fields
// convert them (raising for a value that is no number).
int FDRowInteger(const TFDFetchedRow& Row, int Col);
qint64 FDRowLargeInt(const TFDFetchedRow& Row, int Col);
double FDRowFloat(const TFDFetchedRow& Row, int Col);
Currency FDRowCurrency(const TFDFetchedRow& Row, int Col);
QString FDRowString(const TFDFetchedRow& Row, int Col);
// The text FDRowString gives, written into the fixed field Field of MaxLen
// characters and its terminator (cut at MaxLen, the rest zero), without
// making a string for it.
void FDRowFixed(const TFDFetchedRow& Row, int Col, char16_t* Field, int MaxLen);
