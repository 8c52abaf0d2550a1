#pragma once
// TFMQBPRGeppo1: the printed page-break monthly report - customers
// (suppliers) by staff member or category, goods by goods group, staff by
// department. Each group prints from a new page and closes with its
// subtotal; after the last group follow the subtotal of all rows listed,
// the others row and the total. The code range chooses groups.
#include "reports/QBPRGeppo.h"

class TFMQBPRGeppo1 : public TFMQBPRGeppo {
public:
    explicit TFMQBPRGeppo1(TComponent* AOwner = nullptr);
    ~TFMQBPRGeppo1() override;

    bool Execute(int LK_Mode, TAPGeppoRec LK_APGeppoRec);
    bool BuildReport(int LK_Mode, const TAPGeppoRec& LK_APGeppoRec);

    int iSonotaCnt = 0;
    bool FOthersHasFigures = false;

    QString GroupSubtotalName() const;
    virtual QString AllSubtotalName() const;
    QString PageBreakOthersName(int Count) const;
    QString GroupWord() const;

protected:
    int RowKeyKind() const override;
    bool QuantityLayout() const override;
    bool IsOutOfList(const TCFGeppoRec& Row) const override;
    void SetGroupCaption() override;
    bool BreaksAfter(const TCFGeppoRec& Row) const override;
    Currency ShareBase() const override;
    QString FormatCumShare(const TCFGeppoRec& Row) override;
    virtual void MakeGroupList(TGeppoList& List, QList<int>& Ranks);
};
