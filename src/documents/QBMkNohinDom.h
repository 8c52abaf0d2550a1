#pragma once
// TfmQBMkNohinDom: prints a list of delivery notes with one designed
// layout. Every note gives one data document per copy of its set (the
// copies outermost: all delivery notes, then all receipts ...), each with
// its pages of CNT_LINES rows: the sales lines and, for tax charged at
// delivery, the tax row. Which layout controls get which values, and which
// are hidden, follows the layout's DataName, LinkData and LinkDoc.
#include "documents/QBMkDataDom.h"
#include "documents/QBNohinRecords.h"

#include <QSet>

enum class TKndShorui { IsNohin, IsJuryo, IsHikae, IsSeikyuMeisai, IsFutei };

class TfmQBMkNohinDom : public TfmQBMkDataDom {
    Q_OBJECT

public:
    explicit TfmQBMkNohinDom(TComponent* AOwner = nullptr);
    ~TfmQBMkNohinDom() override;

    // 13 all output, 3 nothing printed (empty list, error, cancel), 0
    // otherwise. Errors are shown (error number 324).
    Word Execute(int LK_LayoutSeq, int LK_IS_PRT_OVERLAY, const TNohin_DenpyoList& LK_DenpyoList,
                 TssQRPreview* LK_QRPreview, const TQrpInfoRec& LK_QrpInfo);

    // ---- pieces (public for the tests) ----
    // Builds the data document of the list on the layout loaded last
    // (GetPrtStyle, MakeLayoutDom ... done); regrouped when asked.
    QDomDocument BuildDataDom(const QDomDocument& Layout, const TNohin_DenpyoList& List);
    // The copies of the list's set.
    QList<TKndShorui> Passes(const TNohin_Denpyo& First) const;
    QString GetItemValue(const QString& Name);
    bool IsItemShown(const QString& Name);
    bool IsKindMatched(const QString& LinkDoc) const;
    static bool IsDocumentLevelName(const QString& Name);
    // Plain decimal text: no grouping, decimals only when not zero.
    static QString PlainNumber(double Value);

    TPrtInfoRec PrtInfo;
    TKndShorui KndShorui = TKndShorui::IsNohin;
    int Now_DocCnt = 1;
    int Now_PageCnt = 0;
    int F_TotalPage = 0;
    Currency wk_Soto_Trd_Gak;
    Currency wk_Goukei_Su;
    TNohin_Denpyo Now_Denpyo;
    TNohin_Meisai Now_Meisai;
    bool HasMeisai = false;
    int ID_Uriage = -2;
    int ID_SotoCmtx = -2;
    Word wReturn = 3;

private:
    enum TLevel { lvDoc, lvPage, lvBand };
    void ReadDetailBands();
    void MakeDocument(QDomDocument& D, QDomElement DocGr);
    void WriteItems(QDomDocument& D, QDomElement DataGr, TLevel Level, int BandID);
    void AddPage(QDomDocument& D, QDomElement PageGr, QDomElement& BandGr);
    void AddBand(QDomDocument& D, QDomElement BandGr, int BandID);
    QDomDocument RepackByPrintOrder(const QDomDocument& Src);
    QString TitleValue(int No) const;
    bool IsVrm() const { return PrtInfo.IS_VRM_FORM != 0; }

    QSet<QString> FLayoutDataNames;
};
