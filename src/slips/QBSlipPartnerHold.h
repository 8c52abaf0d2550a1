#pragma once
// TQBSlipPartnerHold: the partners a slip screen holds for its workstation
// while a slip of theirs is typed (its session's partner rows under the
// screen's menu). Another workstation's bulk deletion, partner deletion or
// invoice run leaves such a partner alone instead of deleting or billing it
// under the typed slip. Every slip screen that types a partner, the goods
// slips and the money slips alike, holds its partners through one of these.
//
// Hold takes the codes given and frees the ones held before that are no
// longer among them; 0, 999999 and repeats are skipped. A partner another
// workstation holds is not taken here: the store asks about it and says so.
// The store's own partner rows (under its own menu) leave these alone.
// Release frees them all (the slip stored, cleared, closed, only shown);
// so does the destructor.
#include <QList>
#include <QString>

class TQBSlipPartnerHold {
public:
    TQBSlipPartnerHold() = default;
    ~TQBSlipPartnerHold();
    TQBSlipPartnerHold(const TQBSlipPartnerHold&) = delete;
    TQBSlipPartnerHold& operator=(const TQBSlipPartnerHold&) = delete;

    // Customer: the customer side, else suppliers; Menu: the lock menu the
    // rows are filed under (never a store's own).
    void Hold(bool Customer, const QList<int>& Codes, const QString& Menu);
    void Release();
    const QList<int>& Codes() const { return FCodes; }

private:
    void Free(const QList<int>& Codes);

    bool FCustomer = false;
    QList<int> FCodes;
    QString FMenu;
};
