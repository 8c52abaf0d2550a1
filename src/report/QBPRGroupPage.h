#pragma once

#include "report/ssquickrpt.h"

// A grouped list's due page break, made from the report's need-data step:
// there the engine has not yet made room for the group's first row, so the
// break opens the group's page itself. Made while the row prints, it would
// follow the page the room check may already have opened, leaving that page
// with its heads alone. When Due is set: clears it, starts the new page and
// answers true (the caller restarts its row numbers).
// A page a report turns itself, with its column heads: from the last column
// a new column is a new page, and a new column prints the column header.
inline void StartPageWithColumnHeads(TssQuickRep* Report)
{
    do {
        Report->NewColumn();
    } while (Report->CurrentColumn != 1);
}

inline bool StartDueGroupPage(TssQuickRep* Report, bool& Due)
{
    if (!Due)
        return false;
    Due = false;
    StartPageWithColumnHeads(Report);
    return true;
}
