#pragma once
// The demo company's journal link with the accounting product: the account
// items that the journals of its trade kinds name, those accounts on the
// trade kinds of sales, purchases, receipts and payments, and the link
// switched on from the company's first open month through the store of the
// link's settings screen (separate PCs, the settings otherwise as stored).
#include <QString>
#include <QStringList>

// Answers why the link could not be set up (with Messages, the boxes of the
// session, when given), empty on success.
QString StoreDemoAccountingLink(const QStringList* Messages = nullptr);
