#pragma once
// The demo company reads other systems' trade files: the trade import is
// on the menu (I7_2) and this computer has a folder for the files, a
// folder "取引データ" below the user's data folder, made here. Stored the
// way the administrator stores them: through the import settings' own
// store (TFMQBWNImpoertTrdCSV). The kinds of trade data read are left for
// the user to tick in the system control settings.
#include <QString>
#include <QStringList>

// In the current program context (a TDemoSession, or a test's); why the
// settings could not be stored (with Messages, the boxes of the session,
// when given), empty on success.
QString StoreDemoTradeImport(const QStringList* Messages = nullptr);
