#pragma once
// The demo company's banking: firm banking in use, a branch of the demo bank
// for the suppliers' accounts, the first supplier paid on the next business
// day when its payment day is no business day, and its destination account
// paid from the company's main account - all a cashier needs to take the
// supplier's payment plan to transfer data. Stored through the screens'
// own stores, after the own bank account (StoreDemoMasters).
#include <QString>
#include <QStringList>

// Why a step could not be stored (with the session's last box when
// Messages are given); empty on success.
QString StoreDemoBanking(const QStringList* Messages);
