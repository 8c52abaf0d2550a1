#pragma once

#include "report/ssquickrpt.h"

// A grouped list's due page break, made from the report's need-data step:
// there the engine has not yet made room for the group's first row, so the
// break opens the group's page itself. Made while the row prints, it would
// follow the page the room check may already have opened, leaving that page
// with its heads alone. When Due is set: clears it, starts the new page and
// answers true (the caller restarts its row numbers).
inline bool StartDueGroupPage(TssQuickRep* Report, bool& Due)
{
    if (!Due)
        return false;
    Due = false;
    Report->NewPage();
    return true;
}
