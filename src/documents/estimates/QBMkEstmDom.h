#pragma once
// TfmQBMkEstmDom: prints one estimate - its pages or its cover sheet - with
// a layout made in the designer. It reads the layout row, builds the data
// document (the value or the visibility of each named control of the
// layout, per document, page and estimate line) and hands layout and data
// to the layout renderer.
//
// It works on its own copy of the estimate's lines: set components left
// out of the print never leave the estimate on screen. A layout without a
// line count cannot be paged and is refused with the error box (code 322)
// before anything is printed.
#include "documents/QBMkDataDom.h"
#include "documents/estimates/QBEstmPrintRecs.h"
#include "masters/QBSlipRecords.h"

#include <QList>

class TDMQBPRMSLIP;

class TfmQBMkEstmDom : public TfmQBMkDataDom {
    Q_OBJECT

public:
    explicit TfmQBMkEstmDom(TComponent* AOwner = nullptr);
    ~TfmQBMkEstmDom() override;

    // 3 when the slip model is empty or the run failed, else the renderer's
    // result (13 when the print job finished).
    Word Execute(int LK_IS_PRT_OVERLAY, int LK_LayoutSeq, const TTKRIREKI_Rec& LK_Cstm_Rec,
                 const estm::TJisha_Rec& LK_Jisha_Rec, const estm::TEsStyle_Rec& LK_Style_Rec,
                 const estm::TBank_Rec& LK_Bank_Rec, TDMQBPRMSLIP* LK_PRMSLIP, bool LK_Is_Hyosi);

    // ---- pieces (public for the tests) ----
    // Everything of Execute but the printing: the data document of the
    // model's estimate on layout LayoutSeq (raises on failure; a null
    // document for an empty model).
    QDomDocument BuildDocument(int LayoutSeq);
    void ReadBandIDs();
    QDomDocument MakeDataDom();
    QString GetItemValue(const QString& Name) const;
    bool IsItemPrintable(const QString& Name) const;
    static bool IsDocLevelItem(const QString& Name);
    // The valid-until text read as a date (yyyymmdd), 0 when it cannot be
    // read: an era name at the front (none: the table's first era), then
    // era year, "年", month, "月", day, "日" in two display columns each.
    static int YukoYmd(const QString& Text);

    // ---- state ----
    TTKRIREKI_Rec Cstm_Rec{};
    estm::TJisha_Rec Jisha_Rec{};
    estm::TEsStyle_Rec Style_Rec{};
    estm::TBank_Rec Bank_Rec{};
    TDMQBPRMSLIP* PRMSLIP = nullptr;
    bool Is_Hyosi = false;
    TPrtInfoRec PrtInfo;
    TSlip_Rec Slip_Rec{};
    // The lines printed: a copy of the estimate's lines.
    QList<TMeisai_Rec> Meisai_List;
    TMeisai_Rec Meisai_Rec{};
    int CurrIdx = -1;
    int ID_Meisai = -2;
    int ID_Yohaku = -2;
    Currency wk_Cmtx_Gak, wk_Hontai_Gak, wk_Soto_Nuki_Gak;
    int Uti_Mei_Cnt = 0;
    int Now_PageCnt = 0;
    int F_TotalPage = 0;
    Word wReturn = 3;

private:
    void MakeDocNode(QDomDocument& D, QDomElement DocGr);
    void MakeDataGr(QDomDocument& D, QDomNode Parent, int Level, int BandID);
    bool ContactRule() const;
    bool HasBranch() const;
};
