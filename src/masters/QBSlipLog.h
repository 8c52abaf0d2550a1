#pragma once
// The operation log that the slip stores and the goods list's history rows
// write inside their transactions. The internal control that keeps the log
// is installed by the program at start-up (the slip library and the masters
// call it only through this writer): it takes the user id, the menu id, the
// object (0), the note and the process kind. Without one nothing is written.
#include <QString>
#include <functional>

using TQBSlipLogWriter =
    std::function<void(const QString& UserID, const QString& MenuID, int Obj, const QString& Note, int ProcKind)>;
void SetQBSlipLogWriter(TQBSlipLogWriter Writer);
const TQBSlipLogWriter& QBSlipLogWriter();
