#pragma once
// TFMQBPRDRFT: the printed list of the bills the bills inquiry shows
// ("受取手形一覧表" / "支払手形一覧表"), B4 landscape on the ruled list
// base, one line per bill in the inquiry's order with the inquiry's texts.
#include "report/QBPR_0xx.h"
#include "slips/QBCFDRFT.h"

#include <QList>
#include <QStringList>

class TFMQBPRDRFT : public TFMQBPR_015 {
public:
    explicit TFMQBPRDRFT(TComponent* AOwner = nullptr);
    ~TFMQBPRDRFT() override;

    // Prints (or previews, as the print state says) LK_ROWS; 13, or 3 when
    // the run was cancelled.
    Word Execute(const QList<TDrftRow>& LK_ROWS, int LK_KND_DRFT, int LK_DRFT_YMD);

    TssQRLabel* qlblSubTitle;
    TssQRLabel* qlblYmd_T;
    TssQRLabel* qlblNo_T;
    TssQRLabel* qlblKessai_T;
    TssQRLabel* qlblAmnt_T;
    TssQRLabel* qlblName_T;
    TssQRBand* ssQRBand1;
    TssQRLabel* qlblYmd;
    TssQRLabel* qlblNo;
    TssQRLabel* qlblKessai;
    TssQRLabel* qlblAmnt;
    TssQRLabel* qlblName;
    TssQRLabel* qlblCode;

    int iKndDrft = 1;
    int iDrftYMD = 0;
    Word RetKey = 0;
    // Every printed line as "date|number|kind|amount|name|code" (tests).
    QStringList PrintedRows;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseCancelPrint(TObject* Sender) override;
    void ssQRBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand);

private:
    QList<TDrftRow> FRows;
    int FPos = 0;
};
