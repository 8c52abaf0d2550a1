#pragma once
// TFMQBPRGeppo: the printed monthly report with one key. Each key prints a
// line pair - the selected month over the term to date, each against the
// same span a year earlier - with ratios, composition ratios and a rank or
// line number; the list closes with the subtotal, the others row (the keys
// not listed) and the total. Sixteen line pairs fill a page.
//
// It is also the frame of the two-key report (TFMQBPRGeppo2) and the
// page-break report (TFMQBPRGeppo1): the print list is a list of groups,
// each printed from a new page, and the derived reports build the groups,
// their captions and their composition ratios.
#include "report/QBPR_0xx.h"
#include "report/QBReportConds.h"
#include "reports/QBDMGepo.h"

#include <QList>

class TFMQBPRGeppo : public TFMQBPR_012 {
public:
    explicit TFMQBPRGeppo(TComponent* AOwner = nullptr);
    ~TFMQBPRGeppo() override;

    // True when there was nothing to print or the report was printed,
    // previewed or written; false when cancelled or refused at its start.
    bool Execute(TCallingReport LK_CallingReport, int LK_Mode, TAPGeppoRec LK_APGeppoRec);
    // Reads and builds the print list; false when there is nothing to print.
    virtual bool BuildReport(TCallingReport LK_CallingReport, int LK_Mode, const TAPGeppoRec& LK_APGeppoRec);

    TCallingReport FCallingReport = crIndividual;
    int FMode = 101;
    TAPGeppoRec FAPGeppoRec{};
    int FIsTokuisaki = 1;
    bool FIsUseTanto = false;
    bool FIsUseClss = false;
    bool FIsUseCat = false;
    bool FIsUseGr = false;
    int FKimatu = 0;
    int FKisyu = 0;
    int FZenNengetu = 0;
    int FZenKimatu = 0;
    int FZenKisyu = 0;
    TDMGepo* DMGepo = nullptr;
    TGeppoList FList;
    TCFGeppoRec FSumRec[3]{}; // subtotal, others, total

    // The print list: one list per group (one list in this report) and the
    // rank of each row (0: no rank shown).
    QList<TGeppoList> FListAry;
    QList<QList<int>> FRankAry;
    int FRecCnt = 0;
    // Print cursor.
    int FNowListNo = 0;
    int FIndex = 1;
    int FCount = 1;
    bool FNewPage = false;
    Currency FRuikeiKoseihi;
    // The key kind has no second name line: the name sits mid-row.
    bool FNameMiddle = false;

    // ---- labels ----
    TssQRLabel* qrlKikan = nullptr;
    TssQRLabel* qrlSortName = nullptr;
    TssQRLabel* qrlCd = nullptr;
    TssQRLabel* qrlNm = nullptr;
    TssQRLabel* qrlRank = nullptr;
    TssQRLabel* qrlCodeHead = nullptr;
    TssQRLabel* qrlNameTop = nullptr;
    TssQRLabel* qrlNameButtom = nullptr;
    TssQRBand* ssQRBand1 = nullptr;
    TssQRLabel* qrlRowNo = nullptr;
    TssQRLabel* qrlCode = nullptr;
    TssQRLabel* qrlName = nullptr;
    TssQRLabel* qrlKikaku = nullptr;
    TssQRLabel* qrlTan_i = nullptr;
    TssQRLabel* qrlTougetu = nullptr;
    TssQRLabel* qrlRuikei = nullptr;
    // The twelve figure columns: caption(s), month value, term value.
    static constexpr int kColumns = 12;
    TssQRLabel* qrlHead[kColumns] = {};
    TssQRLabel* qrlHead2 = nullptr; // "累計構成" under "構成比"
    TssQRLabel* qrlMonth[kColumns] = {};
    TssQRLabel* qrlTerm[kColumns] = {};

    // ---- report events ----
    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;
    void qrpBaseNeedData(bool& MoreData);
    void ssQRBand1BeforePrint(bool& PrintBand);
    void PageFooterBand1BeforePrint(bool& PrintBand);

    // ---- texts (public for tests) ----
    QString MakeKikanText() const;
    QString OthersName(int Count) const;
    static QString FootNoteWord(int Mode, TGeppoSortMode SortMode);

protected:
    void SetTermMonths();
    void ReadUseFlags();
    void SetColumnCaptions();
    void SetColumnLayout();
    void ReadGepoRows();
    void MakePrintList();
    // The key kind of the printed rows (GetReportGroup: 0 customer, 1 goods,
    // 2 goods group, 3 staff, 4 department, 5 category).
    virtual int RowKeyKind() const;
    // Whether the quantity columns are printed.
    virtual bool QuantityLayout() const;
    virtual bool IsOtherKey(const TCFGeppoRec& Row) const;
    virtual bool IsOutOfList(const TCFGeppoRec& Row) const;
    QBGeppo::TZeroTest ZeroTest() const;
    QBGeppo::TGeppoSpans Spans() const;
    void SortPrintList(TGeppoList& List) const;
    // The group caption of the page (empty here).
    virtual void SetGroupCaption();
    // Whether the next group starts on a new page after Row.
    virtual bool BreaksAfter(const TCFGeppoRec& Row) const;
    virtual QString FootNote() const;
    // Whether a partner row prints its staff code beside the branch name
    // (staff are used and the code names a staff member).
    virtual bool PrintsStaffCode(int TantoCd) const { return TantoCd != 999999; }
    // Composition ratio texts of a row; Cum moves the running sum.
    virtual Currency ShareBase() const;
    virtual QString FormatCumShare(const TCFGeppoRec& Row);
    QString FormatShare(const TCFGeppoRec& Row) const;
    // Called when a new group starts printing.
    virtual void GroupStarted() {}
    int NextGroupIndex(int From) const;
    const TCFGeppoRec* CurrentRow() const;
    static bool IsKeyRow(const TCFGeppoRec& Row);
    static QString Flag(const TCFGeppoRec& Row);
    static void SetFlagAndName(TCFGeppoRec& Row, const QString& Flag, const QString& Name);
    QString CatNm() const;
    void PrintRow(const TCFGeppoRec& Row, int Rank, int Number);
};
