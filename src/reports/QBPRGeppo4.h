#pragma once
// TFMQBPRGeppo4: the printed monthly customer (supplier) report split by
// department (modes 132 and 232). Each department - the department of the
// partner's staff member - starts on a new page; inside it the partners
// are listed per staff member, each staff member closing with a subtotal
// and ranked afresh, and the department closes with its subtotal. After
// the last department follow the total of the departments printed, the
// partners left out and the grand total.
#include "reports/QBPRGeppo1.h"

class TFMQBPRGeppo4 : public TFMQBPRGeppo1 {
public:
    explicit TFMQBPRGeppo4(TComponent* AOwner = nullptr);
    ~TFMQBPRGeppo4() override;

    // The staff subtotal's name: "担当者計  " and the staff name, or
    // "担当者：" for the partners without staff.
    static QString StaffSubtotalName(int TantoCd);

protected:
    QString AllSubtotalName() const override;
    void MakeGroupList(TGeppoList& List, QList<int>& Ranks) override;
    QString FormatCumShare(const TCFGeppoRec& Row) override;
    // Neither staff code 0 nor 999999 is printed beside the branch name.
    bool PrintsStaffCode(int TantoCd) const override { return TantoCd != 0 && TantoCd != 999999; }
};
