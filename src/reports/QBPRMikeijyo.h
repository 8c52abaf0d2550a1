#pragma once
// TFMPRMikeijyo: the printed unposted consumption tax table
// ("未計上消費税等計算表") of one month on B4 landscape: per customer a
// customer line, its tax-group lines and a total line with a blank line
// after it, then the totals per tax group and a two-line grand total; with
// TotalOnly only the group totals and the grand total. One detail band
// serves every kind of line; NeedData picks the kind of the next line.
// Every preparation of the report starts from a fresh copy of the list,
// so a preview and a print give the same pages.
#include "report/QBPR_011.h"
#include "report/QBReportConds.h"
#include "reports/QBDMMikeijyo.h"

#include <QList>

class TFMPRMikeijyo : public TFMQBPR_011 {
public:
    explicit TFMPRMikeijyo(TComponent* AOwner = nullptr);
    ~TFMPRMikeijyo() override;

    // Computes the list of the conditions and prints it through the report
    // base (preview, PDF or printer by the marks the caller set); false
    // only when the print was cancelled or refused at its start.
    bool Execute(bool LK_FromMenu, const TAPMikeijyoRec& LK_APMikeijyoRec);

    TDMMikeijyo* DMMikeijyo = nullptr;
    QList<TCFMikeijyoRec> MikeijyoList;
    QList<TCFMikeijyoRec> tmpList;
    TAPMikeijyoRec FAPMikeijyoRec{};
    bool FFromMenu = false;
    QBMikeijyo::TTotals FTotals;
    TCFMikeijyoRec ZentaiKei{};

    // The kind of the next line: 0 tax group, 1 customer, 2 customer total,
    // 3 tax-group total, 4 grand total, 8 blank line.
    int PrFLG = 8;
    int OldCstmCd = 0;
    int Count_Soukei = 0;
    bool MoreTTLLine = false;
    QString OldZeiRit;
    bool bLast = false;

    TssQRLabel* qrlSort = nullptr;
    TssQRBand* ssQRBand1 = nullptr;
    TssQRLabel* qrlZeiritsu = nullptr;
    TssQRLabel* qrlJigyo = nullptr;
    TssQRLabel* qrlSouUri = nullptr;
    TssQRLabel* qrlNebiki = nullptr;
    TssQRLabel* qrlJunUri = nullptr;
    TssQRLabel* qrlTax = nullptr;
    TssQRLabel* qrlIkkatsu = nullptr;
    TssQRLabel* qrlMikeijyoUri = nullptr;
    TssQRLabel* qrlMikeijyoTax = nullptr;
    TssQRLabel* qrlMikeijyoZeikomi = nullptr;
    TssQRLabel* qrlTouZan = nullptr;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseStartPage(TssQuickRep* Sender) override;
    void qrpBaseNeedData(bool& MoreData);
    void ssQRBand1BeforePrint(bool& PrintBand);
    void PageFooterBand1BeforePrint(bool& PrintBand);

private:
    bool FConsumed = false;
    bool FNeedPrt = false;
    QList<TssQRLabel*> Values() const;
    void ClearLine();
    void SetAmounts(const TCFMikeijyoRec& R);
    void SetTokuiLine();
    bool SetMeisaiLine();
    void SetTokuiKeiLine();
    bool SetSouKeiLine();
    void SetZentaiKeiLine();
    void ConsumeTotalOnly();
};
