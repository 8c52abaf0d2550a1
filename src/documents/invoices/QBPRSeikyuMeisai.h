#pragma once
// TFMQBPRSeikyuMeisai ("請求書（明細型）"): the detailed invoice. Every page
// of an invoice repeats the cover block at the top and the message block at
// the foot; between them 17 detail lines of two text rows carry the
// invoice's slips line by line - goods and receipt lines, the tax lines and
// totals of each slip, and for a parent customer billed for its covered
// customers a heading and a subtotal per customer. Each invoice starts on a
// page of its own; its amounts stand on its first page.
#include "documents/invoices/QBPR_021.h"

#include <QList>
#include <vector>

class TFMQBPRSeikyuMeisai : public TFMQBPR_021 {
public:
    explicit TFMQBPRSeikyuMeisai(TComponent* AOwner = nullptr);
    ~TFMQBPRSeikyuMeisai() override;

    static constexpr int kLines = 17;

    // One print line; integers a kind does not use hold -1, amounts -1 yen.
    struct TPrtImage_Rec {
        int iDenIdx = -1;
        int iMeiIdx = -1;
        int iKotoNm = -1;
        Currency cKotoSyokei = Currency(-1);
        int iOyaSyokei = -1;
        int iSyohizei = -1;
        int iDenSyokei = -1;
        int iDenTeki = -1;
        int iSpace = -1;
        int iType = 0;
        Currency cTrdGakSoto = Currency(-1), cTrdGakUti = Currency(-1), cTrdGakHika = Currency(-1),
                 cCmtxGakSoto = Currency(-1), cCmtxGakUti = Currency(-1);
    };

    // 0 printed, 3 cancelled.
    Word Execute(TDMQBDMSEIKYU* E, const TLayoutRec& Layout);

    // The print lines of one invoice from its slips, lines and the number
    // of its covered customers.
    static std::vector<TPrtImage_Rec> BuildLines(const TBilList_Rec& B, const QList<TDenpyoList_Rec>& D,
                                                 const QList<TMeisaiList_Rec>& M, int KotokuCount);
    // " 5.31".
    static QString MonthDayText(int Ymd);

    // ---- components ----
    TssQRLabel *LblMeisaiNouhin, *LblMeisaiSyohin;
    TssQRBand* ssQRBand3;
    TssQRLabel *lblNouhinbi, *lblNouhinbi_Sita, *lblDen_No, *lblDen_No_Sita, *lblKubun, *lblKubun_Sita,
        *lblSyouhinMei_Ue, *lblSyouhinMei_Sita, *LblNyukinKubun, *lblSuu_Ryou, *lblTan_i, *lblTanka_Zei, *lblTanka,
        *lblKingaku_Ue, *lblKingaku_Sita, *LblKingakuMaeK, *LblKingakuUsiroK, *lblBiko_Ue_1, *lblBiko_Ue_K,
        *lblBiko_Sita_1, *lblBiko_Sita_K, *LblKotoSyogo;

    // Every printed line as "page|type|upper name|lower name|lower amount|memo" (tests).
    QStringList PrintedLines;
    // The titles printed per page (tests).
    QStringList PageTitles;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

protected:
    void SetLineFonts(const TBilList_Rec& R) override;

private:
    void PageHeaderBeforePrint(bool& PrintBand);
    void DetailBeforePrint(bool& PrintBand);
    void DetailAfterPrint();
    void ClearLine();
    void PrintLine(const TPrtImage_Rec& P);
    void PrintGoods(const TPrtImage_Rec& P);
    void PrintReceipt(const TPrtImage_Rec& P);
    void LoadInvoice(int Index);

    std::vector<TPrtImage_Rec> PrtImageList;
    QList<TDenpyoList_Rec> FDen;
    QList<TMeisaiList_Rec> FMei;
    QList<TKotokuList_Rec> FKoto;
    int idx_Seikyu = -1;
    int idx_Meisai = 0;
    int Page_Cnt = 0;
    bool bKaigai = false;
};
