#pragma once
// TFMGRSireRank ("仕入先仕入順位表"): the suppliers the user sees ranked by
// their net purchases of a period, with the discounts beside them, the
// share of purchases and a bar chart of both beside the rows. Every
// activation reads the database again, over the period fixed when it
// opened. Enter hands the supplier to the controller (key 13), which
// opens its purchases graph.
#include "reports/QBCFJuni.h"
#include "reports/QBDMSireRank.h"

namespace QBJuni {
// The suppliers: left out under ExZero when their purchases are 0 in
// thousand yen; 999999 and (unless every supplier is shown) hidden ones
// go to the others row; IsCntZero stays true while only 999999 went
// there.
TJuniList BuildSireList(const std::vector<TJuniSource>& Rows, bool ExZero, bool IsDspGepo);
} // namespace QBJuni

class TFMGRSireRank : public TFMCFJuni {
    Q_OBJECT

public:
    explicit TFMGRSireRank(TComponent* AOwner = nullptr);

    void Execute(TDMSireRank* LK_DMGR, bool LK_GraphRtn, int LK_Code, const TAPBunpuRec& LK_APBunpuRec);
    // The last key; for 13 the code of the selected supplier and the
    // conditions.
    Word Return(int& LK_Code, TAPBunpuRec& LK_APBunpuRec);

    bool ChgFlg = true;
    bool IsCntZero() const { return FList.IsCntZero; }

protected:
    void Activate() override;
    TJuniSubject Subject() const override { return TJuniSubject::jsCstm; }
    void ReloadList() override;
    void SetButtons() override;
    void ShowSortMode() override;
    void ShowList() override;
    QString NameOf(const TJuniItem& Item) const override;
    QString AmountCaption(int Which) const override;
    QString OthersRowCaption() const override;
    QString TotalRowCaption() const override;
    QString ItemShare(const TJuniItem& Item) const override;
    QString OthersShare() const override;
    QString TotalShare() const override;
    QString PeriodText() const override;
    // Nothing listed leaves the totals grid without amounts.
    bool TotalsWithoutRows() const override { return false; }
    int PeriodBaseYmd() const override { return FBaseYmd; }

private:
    TDMSireRank* FDMGR = nullptr;
    bool FIsDspGepo = false;
    // Fixed when the ranking opens: a processing run elsewhere while it
    // is open does not move the period on a re-read.
    int FBaseYmd = 0;
};
