#pragma once
// Reading the code a field holds. Screens take master codes, ranges and
// numbers from their fields in one of two ways, and each way lives here once.
#include "controls/ssEdit.h"

// The field's trimmed text read as a whole number; IfNone when the field is
// blank or holds anything that is not one (a range end left open, a code
// typed half-way).
inline int CodeOf(const TssEdit* E, int IfNone = -1)
{
    bool ok = false;
    const int v = E->Text().trimmed().toInt(&ok);
    return ok ? v : IfNone;
}

// The value of a numeric field read through its own number format
// (AsInteger); IfEmpty when the field is blank.
inline int NumberCodeOf(const TssEdit* E, int IfEmpty)
{
    return E->AsString().trimmed().isEmpty() ? IfEmpty : E->AsInteger();
}
