#pragma once
// TFMQBPRGeppo2: the printed two-key monthly report. For each value of the
// outer key (the group key) the rows of the inner key with their subtotal,
// the rows not shown in detail and the group total, each group from a new
// page; on request a last page with the total of the groups printed, the
// rest of the company and the company total.
#include "reports/QBPRGeppo.h"

class TFMQBPRGeppo2 : public TFMQBPRGeppo {
public:
    explicit TFMQBPRGeppo2(TComponent* AOwner = nullptr);
    ~TFMQBPRGeppo2() override;

    // Execute (of the frame) prints; this builds the groups.
    bool BuildReport(TCallingReport LK_CallingReport, int LK_Mode, const TAPGeppoRec& LK_APGeppoRec) override;

    // Output total ("L") and the others total ("Q").
    TCFGeppoRec TotalRec[2]{};
    int FGokeiIdx = 0;

    // The words of a mode: group total, output total, note word.
    QString GroupTotalName() const;
    QString OutputTotalName() const;
    QString NoteWord() const;
    QString GroupWord() const;
    QString DetailOthersName(int Count) const;

protected:
    int RowKeyKind() const override;
    bool QuantityLayout() const override;
    bool IsOutOfList(const TCFGeppoRec& Row) const override;
    void SetGroupCaption() override;
    bool BreaksAfter(const TCFGeppoRec& Row) const override;
    QString FootNote() const override;
    Currency ShareBase() const override;
    QString FormatCumShare(const TCFGeppoRec& Row) override;
    void GroupStarted() override;
    void MakeGroupList(TGeppoList& List, QList<int>& Ranks);
    bool MakeOtherTotal();
};
