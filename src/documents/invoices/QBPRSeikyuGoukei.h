#pragma once
// TFMQBPRSeikyuGoukei ("請求書（合計型）"): the totals invoice. Like the
// detailed invoice every page carries the cover and message blocks, but the
// 17 lines between them hold one line per slip (its total with its tax),
// one line per receipt slip, the invoice-time tax, and the headings and
// subtotals of covered customers.
#include "documents/invoices/QBPR_021.h"

#include <QList>
#include <vector>

class TFMQBPRSeikyuGoukei : public TFMQBPR_021 {
public:
    explicit TFMQBPRSeikyuGoukei(TComponent* AOwner = nullptr);
    ~TFMQBPRSeikyuGoukei() override;

    static constexpr int kLines = 17;

    struct TPrtImage_Rec {
        int iDenIdx = -1;
        int iMeiIdx = -1;
        int iKotoNm = -1;
        Currency cKotoSyokei = Currency(-1);
        int iSyohizei = -1;
        int iDenSyokei = -1;
        int iDenTeki = -1;
        int iSpace = -1;
        int iType = 0;
        Currency cTrdGakSoto = Currency(-1), cTrdGakUti = Currency(-1), cTrdGakHika = Currency(-1),
                 cCmtxGakSoto = Currency(-1), cCmtxGakUti = Currency(-1);
        bool bHikazei = false, bHukazei = false, bKaigai = false;
    };

    // 0 printed, 3 cancelled.
    Word Execute(TDMQBDMSEIKYU* E, const TLayoutRec& Layout);

    static std::vector<TPrtImage_Rec> BuildLines(const TBilList_Rec& B, const QList<TDenpyoList_Rec>& D,
                                                 const QList<TMeisaiList_Rec>& M, int KotokuCount);

    // ---- components ----
    TssQRLabel *LblMeisaiNouhin, *LblOkaiageTitle;
    TssQRBand* ssQRBand3;
    TssQRLabel *lblHiduke, *lblDen_No, *lblKubun_Ue, *lblKubun_Sita, *lblTekiyou_Ue, *lblTekiyou_Sita, *lblOkaiage_Ue,
        *lblOkaiage_Sita, *lblKakko_Mae_Ue, *lblKakko_Ato_Ue, *lblKakko_Mae_Sita, *lblKakko_Ato_Sita, *lblGonyukin,
        *lblBikou_Tekiyo_Ue, *lblBikou_Tekiyo_Sita, *lblBikou_Gaku_Ue, *lblBikou_Gaku_Sita, *LblKotoSyogo;

    // "page|type|upper desc|lower desc|upper amount|lower amount|upper memo|lower memo" (tests).
    QStringList PrintedLines;
    QStringList PageTitles;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

protected:
    void SetLineFonts(const TBilList_Rec& R) override;

private:
    void PageHeaderBeforePrint(bool& PrintBand);
    void DetailBeforePrint(bool& PrintBand);
    void ClearLine();
    void PrintLine(const TPrtImage_Rec& P);
    void PrintSlipLine(const TPrtImage_Rec& P);
    void LoadInvoice(int Index);

    std::vector<TPrtImage_Rec> PrtImageList;
    QList<TDenpyoList_Rec> FDen;
    QList<TMeisaiList_Rec> FMei;
    QList<TKotokuList_Rec> FKoto;
    int idx_Seikyu = -1;
    int idx_Meisai = 0;
    int Page_Cnt = 0;
};
