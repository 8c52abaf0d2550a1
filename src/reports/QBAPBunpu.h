#pragma once
// TFMAPBunpu ("戦略グラフ・表示条件の設定"): the conditions of the
// distribution charts and of the rankings - the base month (the base date,
// one or two months back), the months averaged and whether items without
// any activity are left out. OK remembers them in the subject's section of
// the company settings file.
//
// The helpers beside it read the remembered conditions and turn them into
// the period; the charts, the rankings and the supplier ranking share them.
#include "reports/F_Senryaku.h"
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TssButton;
class TssCheckBox;
class TssRadioButton;

namespace QBBunpuConds {

// The settings number of a subject word: 得意先 100, 仕入先 200, 商品 300,
// 担当者 400, 商品組 500; 0 for any other word.
int SettingsNo(const QString& Title);
// The section of the remembered conditions: "TFMCFBUNPU/" + the number.
QString Section(int SettingsNo);
// The remembered conditions ("Origin" 1, "Months" 6 and every item shown
// when absent; "ExZero" leaves items out only when it is "0"). In the
// top-management mode with a month, Origin follows that month's processing
// index: 62 gives 0, 61 gives 1, any other 2.
TAPBunpuRec Read(int SettingsNo);
void Write(int SettingsNo, const TAPBunpuRec& Rec);
// The base date (yyyymmdd): the last processing date, or the first day of
// the current open month when that date lies in an earlier month. The
// month and control records are refreshed first.
int BaseYmd();
// The months of the period: the month of BaseYmd moved back Origin months,
// and Months - 1 months before it (yyyymm).
void Period(int BaseYmd, const TAPBunpuRec& Rec, int& BeginYM, int& EndYM);
// The period caption " <begin> ～ <end>" in era year and month.
QString PeriodCaption(int BeginYM, int EndYM);
// " 平均月商： " + "当月の月商のみ", "過去３か月平均", "過去６か月平均" or
// "過去１２か月平均".
QString MonthsCaption(int Months);

} // namespace QBBunpuConds

class TFMAPBunpu : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPBunpu(TComponent* AOwner = nullptr);
    ~TFMAPBunpu() override;

    // Modal: 13 after OK (Rec holds the new conditions, also remembered),
    // 3 after cancel (Rec unchanged).
    Word Execute(const QString& LK_Title, TAPBunpuRec& LK_APBunpuRec);

    QGroupBox* gbDate = nullptr;
    TssRadioButton* rbtOrigin0 = nullptr;
    TssRadioButton* rbtOrigin1 = nullptr;
    TssRadioButton* rbtOrigin2 = nullptr;
    QGroupBox* gbMonths = nullptr;
    TssRadioButton* rbtMonths1 = nullptr;
    TssRadioButton* rbtMonths3 = nullptr;
    TssRadioButton* rbtMonths6 = nullptr;
    TssRadioButton* rbtMonths12 = nullptr;
    TssCheckBox* chkExZero = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    void FormShow(TObject* Sender) override;

private:
    QString FTitle;
    TAPBunpuRec FRec;
    Word FResult = 3;
    void btnOKClick();
};
