#pragma once
// TDMQBSTMOTO: the ledger builder behind every printed customer ledger and
// supplier ledger. A caller fills the condition fields and calls one
// operation; the builder decides the partners (List_Cstm), builds a
// partner's slip and line lists with their texts and running balance
// (List_Denpyo, List_Meisai), runs the reports and records each printed
// issue in QB_MTRIREKI.
//
// An issue is recorded only after its report really went out (printer, PDF
// file, or printing from the preview): the reports collect the issues of a
// run (QueueIssue) and the builder writes them once the output ended
// (WriteQueuedIssues), each in its own short transaction with the
// serialising lock row. A preview or a cancelled run writes nothing. Two
// issues of one partner in one run chain their balance, date and pages in
// memory, since the earlier one is not stored yet while the later is built.
#include "core/QBMasterRecords.h"
#include "util/TDM_001.h"
#include "inquiry/QBMotoRecords.h"
#include "inquiry/QBPackedList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TFDQuery;
class TFDConnection;

class TDMQBSTMOTO : public TDM_001 {
public:
    explicit TDMQBSTMOTO(TComponent* AOwner = nullptr);
    ~TDMQBSTMOTO() override;

    // ---- condition fields ----
    TLK_APIPDT LK_APIPDT;
    int IS_TOKUISAKI = 1;
    // 1 detail, 2 totals, 3 detail list, 4 totals list, -1 summary only
    int KND_CHOHYO = 1;
    bool IS_PRT_SOKATU = false;
    // 1 batch over a range, 2 not yet printed, 3 reprint (4 inside only)
    int KND_PRT = 1;
    bool IS_ONLY_TEISEI = false;
    bool IS_CSTM_ALL = true;
    QStringList LIST_CSTM_CD;
    int ST_TRD_YMD = 0;
    int ED_TRD_YMD = 0;
    QString ORDER = QStringLiteral("CSTM_CD");
    bool IS_PRT_11 = true, IS_PRT_10 = true, IS_PRT_01 = true, IS_PRT_00 = false;
    bool IS_GENURI_ARI = false;
    bool IS_PRT_VLINE = true;
    bool IS_ZEINUKI_PRT = false;
    bool PrintedFlg = false;
    int Lastpage = 0;

    QList<TMTRIREKI> List_Cstm;
    // The slips and lines, packed (a long ledger's records are mostly
    // empty texts).
    TQBPackedList<TMoto_Denpyo> List_Denpyo;
    TQBPackedList<TMoto_Meisai> List_Meisai;
    // The number of lines of each slip of List_Denpyo (same order).
    QList<int> List_LineCount;

    // The menu id the builder acts for (normally its owning screen's).
    void SetMenuString(const QString& Value) { FMenuString = Value; }

    // ---- operations ----
    void DataModuleCreate(TObject* Sender);
    void MakeCstmList(int LK_Knd_Prt);
    bool MakeDenpyoListIkkatu(TMTRIREKI& LK_MTRIREKI);
    bool MakeDenpyoListSyuturyoku(int LK_Index, TMTRIREKI& LK_MTRIREKI);
    bool MakeListFromGamen(TMTRIREKI& LK_MTRIREKI);
    // Writes one issue inside the caller's transaction (see the class note).
    void MakeMtrireki(TMTRIREKI& LK_MTRIREKI);
    void UpdatePRTTORIHIKI();
    Word ExecuteSiteiPrint();
    Word ExecuteGamenPrint();
    bool IsDspCstm(int code);
    bool IsDspGepo() const;

    // ---- helpers the reports share ----
    // The print pattern of an entry whose lists are built ("11" ...).
    QString PrintPattern(const TMTRIREKI& Rec) const;
    QStringList PrintPatterns() const;
    // Loads entry Index and builds its lists; true when its pattern is
    // printed. SetCstm: which partner field of LK_APIPDT the report sets
    // (0 by the detail ledger's rule, 1 Bil_Cstm_CD, 2 Cstm_CD).
    bool LoadPartner(int Index, TMTRIREKI& Rec, int SetCstm);
    // An issue the current report has printed: its entry is updated at
    // once (pages, IS_KOUSIN, IS_SOUKATU_PRT) and, for report kinds 1 and 2
    // with print kinds 2 and 3, it is queued for the history.
    void QueueIssue(int Index, const TMTRIREKI& Rec);
    void ClearQueuedIssues() { FQueue.clear(); }
    int QueuedIssueCount() const { return int(FQueue.size()); }
    // Writes the queued issues (after the output went out). ErrDup and
    // ErrChanged: error numbers of the report for the two known failures.
    // While another workstation holds the serialising row the user is
    // asked to try again; an issue given up stays unrecorded.
    void WriteQueuedIssues(int ErrDup, int ErrChanged);
    // Marks the transaction statements of the partners listed as printed
    // when the report now ending is a statement list of a not-yet-printed
    // or reprint run (the report calls it once its output went out, which
    // may be from the preview window's print); otherwise does nothing.
    void StatementListPrinted();
    // The side's section of QBKANYO.INI.
    QString GetSectionName() const;
    bool IsUriageCho() const;
    TFDConnection* Conn() const;

    // ---- texts ----
    int iJisyaUrTan = 0, iJisyaSiTan = 0, iJisyaGoodsSyousu = 0;
    QString sSiItemNMofTax, sSiItemCDofTax, sTkItemNMofTax, sTkItemCDofTax;
    bool bIsDspTokuGepo = false, bIsDspSireGepo = false;
    qint64 FiLogSeq = 0;
    QString FsTitleList;

    // Replaces the report runs (tests): Kind "MEISAI", "MEISAI2", "GOKEI",
    // "SOKATU"; answers the report's word. Empty: the real reports.
    using TReportFunc = std::function<Word(const QString& Kind, TDMQBSTMOTO* DM)>;
    static void SetReportFunc(TReportFunc Func);

    // The hidden-partner condition text for the partner list.
    QString HiddenCond() const;
    // The columns of the slip-and-line statement the lists are built from.
    QString SlipColumns() const;

private:
    struct TQueued {
        int Index;
        TMTRIREKI Rec;
    };
    QList<TQueued> FQueue;
    // Set while the statement list of a not-yet-printed or reprint run is
    // out: its print marks the slips, the summary after it does not.
    bool FMarkSlipsOnPrint = false;
    TMoto_Denpyo FDen;
    Currency FAccDc, FAccDcTax, FAccCc, FAccCcTax, FAccFuri, FAccTesu;
    // The line numbers FAccFuri and FAccTesu were taken from: a slip's
    // last transfer and fee lines count.
    int FFuriNo = 0, FTesuNo = 0;
    bool FAccTax = false;
    bool FAnyLine = false;
    // The last number a line's text was made of and that text, per kind of
    // text: a long list repeats a few rates, quantities and prices, each
    // formatted once per run of equal ones (the digits and settings do not
    // change within a list).
    struct TLastText {
        bool Made = false;
        int Digits = 0;
        double Value = 0;
        QString Text;
    };
    TLastText FRitText, FSuText, FPrcText;
    int FLineCount = 0;

    // The order of a list's slips: by trade date and slip id or by slip
    // id alone, ascending or descending; a slip's lines by their numbers.
    struct TSlipOrder {
        bool ByDate = true;
        bool Descending = false;
    };
    // The lists of the rows of Q (a statement of SlipColumns without an
    // ORDER BY), put into Order.
    void BuildSlipLists(TFDQuery* Q, TMTRIREKI& Issue, TSlipOrder Order);
    struct TRowFields;
    void FillSlipRecord(const TRowFields& F);
    void FillLineRecord(const TRowFields& F, TMoto_Meisai& M);
    void CloseSlip(TMTRIREKI& Issue);
    Currency GetMonthToDateBalance();
    void SumPartnerAmounts(TMTRIREKI& Rec);
    void MakeSummaryAmounts();
    void MarkPrintedSlips();
    Word RunReport(const QString& Kind);
    void AddEntry(TFDQuery* Q, int Kind, bool Reprint);
};

// The detail ledger's lists of slips and lines, formatted "#,##0".
QString MotoGak(Currency Value);
