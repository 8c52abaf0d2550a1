#pragma once
// TfmQBMkSeikyuDom: prints the invoices of a run with a designed layout.
// It reads the layout row, builds the data document - for every invoice
// copy, every page and every detail line the value or the visibility of
// each named control of the layout - and hands layout and data to the
// layout renderer. The invoice engine prepared the invoices; everything
// derived here (cover totals, running balances, sub-customer subtotals,
// per-slip tax sums, page numbers) lives only in the document.
//
// Detail lines keep the band id they were read with, whether or not the
// layout has that band; a layout without a line count is refused with the
// error box (code 325) before any page is counted.
#include "documents/QBMkDataDom.h"
#include "documents/invoices/QBDMSEIKYU.h"

#include <QList>

class TfmQBMkSeikyuDom : public TfmQBMkDataDom {
    Q_OBJECT

public:
    explicit TfmQBMkSeikyuDom(TComponent* AOwner = nullptr);
    ~TfmQBMkSeikyuDom() override;

    enum TKndShorui { IsFutei = 0, IsSeikyu = 1, IsSeiHikae = 2, IsSeiKari = 3 };

    struct TDenInfoRec {
        int iKndRec = 0;
        Currency cSotoKei, cUtiKei, cHikaKei, cSotoZei, cUtiZei;
        bool bkazei = false, bHikazei = false, bFukazei = false, bKaigai = false;
    };
    struct TBilDetailRec {
        int BandID = 0;
        int DenIdx = 0;
        int MeiIdx = 0;
        int KotIdx = 0;
        Currency Zandaka;
        Currency Kotkei;
        TDenInfoRec DenClc;
    };

    // 3 when nothing was printed or the run failed, else the renderer's
    // result (13 when the job finished).
    Word Execute(int LK_LayoutSeq, int LK_IS_PRT_OVERLAY, bool LK_IS_PRT_HIKAE, TDMQBDMSEIKYU* LK_DMSEIKYU,
                 TssQRPreview* LK_QRPreview, const TQrpInfoRec& LK_QrpInfo);

    // ---- pieces (public for the tests) ----
    // Everything of Execute but the printing: the data document of the
    // engine's print list on layout LayoutSeq (raises on failure).
    QDomDocument BuildDocument(int LayoutSeq, bool IsPrtHikae, TDMQBDMSEIKYU* E);
    // BuildDocument in its two steps: the engine's list and the layout row
    // (false: no invoice), then the document of the prepared run.
    bool PrepareDocument(int LayoutSeq, bool IsPrtHikae, TDMQBDMSEIKYU* E);
    QDomDocument BuildPreparedDocument();
    void ReadBandIDs();
    QDomDocument MakeDataDom();
    void PrepareBilDetail();
    TDenInfoRec MakeDenInfo(int& MeiIdx);
    void MakeDtListMeisai();
    void MakeDtListGoukei();
    void MakeDocNode(QDomDocument& D, QDomElement DocGr);
    void MakeDataGr(QDomDocument& D, QDomNode Parent, int Level, int BandID);
    bool IsDocKindMatch(const QString& LinkDoc) const;
    QDomDocument PackSofuHikae(const QDomDocument& Src);

    QString GetItemValue(const QString& Name) const;
    bool IsItemPrintable(const QString& Name) const;
    static bool IsDocLevelItem(const QString& Name);

    // ---- state ----
    TDMQBDMSEIKYU* DMSeikyu = nullptr;
    TPrtInfoRec PrtInfo;
    TKndShorui KndShorui = IsFutei;
    bool FIsPrtSofu = false;
    bool IsPrt_Hikae = false;
    int Now_DocCnt = 0;
    int Now_PageCnt = 0;
    int F_TotalPage = 0;
    QList<TBilDetailRec> DtList;
    TBilList_Rec BRec;
    TDenpyoList_Rec DRec;
    TMeisaiList_Rec MRec;
    TKotokuList_Rec KRec;
    TBilDetailRec dtRec;
    QList<TBilList_Rec> MyBilList;
    QList<TDenpyoList_Rec> MyDenList;
    QList<TMeisaiList_Rec> MyMeiList;
    QList<TKotokuList_Rec> MyKotList;
    int ID_UriMei = -2, ID_UriSotoUti = -2, ID_UriDenKei = -2, ID_UriSoto = -2, ID_UriUti = -2, ID_NyuKin = -2,
        ID_Ikkatu = -2, ID_IkaYohaku = -2, ID_KotTitle = -2, ID_KotKei = -2, ID_UriKonZai0 = -2, ID_UriKonZai1 = -2;
    Currency cKgmKurikosi, cKgmShokei1, cKgmShokei2, cKgmShokei3, cKgmGoukei, cKgmGoukei1, cKgmGoukei2, cKgmGoukei3;
    Word wReturn = 3;

private:
    void ResetBandIDs();
    void BreakKotoku(int& CurrCstm, int I, Currency& Subtotal, int& KotIdx);
    void LoadLineRecords(const TBilDetailRec& R);
    bool IsVrm() const { return PrtInfo.IS_VRM_FORM == 1; }
    int Style() const { return BRec.iKnd_Bil_Style; }
    QString Amount(Currency V) const;
    QString Quantity(Currency V, int Keta, bool Price) const;
    QString RcvNeMsg() const;
    QString CstmItem(const QString& Suffix, bool Billing) const;
};
