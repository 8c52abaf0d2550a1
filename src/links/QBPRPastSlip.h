#pragma once
// TFMQBPRPastSlip: "ＱＢ２データの仕訳リスト" of the posted journals, each
// journal followed by the slip lines it was made from; a journal with an odd
// number of lines is closed by a blank row, and the list ends with the
// closing mark. It prints the lists of the TDMPastSlip handed in.
#include "links/QBDMPastSlip.h"
#include "links/QBPRKWSLIP.h"

#include <QHash>
#include <QList>

// One printed row of the posted journal list.
struct TPrtImage_Rec {
    char16_t sPrtKbn; // 'S' journal, 'M' slip line, 'L' blank row, 'X' end mark
    int iJidoSiwake;
    char16_t sDenID[18];
    int iMeiNo;
    int iTorihikibi;
    char16_t sKazeiKbn[3];
    int iJigyoKbn;
    char16_t sKari_Nm[25];
    int iKari_CD;
    char16_t sKari_H_CD[4];
    char16_t sKari_Koza[33];
    char16_t sKasi_Nm[25];
    int iKasi_CD;
    char16_t sKasi_H_CD[4];
    char16_t sKasi_Koza[33];
    Currency cTrdGak;
    Currency cCmtxGak;
    Currency cZeiritu;
    int iZei_Keri_Kbn;
    int iQBKazei_Kbn;
    int iDen_Kbn;
    int iBumon_CD;
    char16_t sDenNo[7];
    char16_t sToriKbn[13];
};

class TFMQBPRPastSlip : public TFMQBPRKWListBase {
public:
    explicit TFMQBPRPastSlip(TComponent* AOwner = nullptr);
    ~TFMQBPRPastSlip() override;

    // 0 when the module holds no journal (nothing printed), else 13 printed
    // or 3 cancelled.
    Word Execute(TDMPastSlip* LK_DMPastSlip, const TAPPastMeisaiRec& LK_KensakuRec);

    // The print image of the module's lists.
    static QList<TPrtImage_Rec> MakeImage(const TDMPastSlip& DM);
    // The texts of a row by item name (what the bands print).
    static QHash<QString, QString> RowTexts(const TPrtImage_Rec& R, bool TaxShown);

    TssQRBand* qbndColHead = nullptr;
    TssQRBand* qbndDetail = nullptr;
    TssQRChildBand* qbndSiwake = nullptr;
    TssQRChildBand* qbndMeisai = nullptr;
    TssQRLabel* qlbPeriod = nullptr;

    QList<TPrtImage_Rec> PrtImageList;
    TAPPastMeisaiRec KensakuRec;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

private:
    int FRow = -1;
    bool FTaxShown = false;
    QHash<QString, TssQRLabel*> FItems;
    void Item(TssQRControl* Band, const QString& Name, int Left, int Top, int Width, TAlignment A, int Size = 8);
    void FillRow(const TPrtImage_Rec& R);
};
