#pragma once
// TFMQBSTSLIP: the data module behind the transaction inquiry, the
// transaction detail list and the daily totals by trade kind. For a slip
// inquiry condition it opens the slip list (qryDen, one row per slip head)
// or the slip-and-line list (qryMei, one row per line with its head), gives
// the shown columns their display texts (DenText, MeiText of the current
// row), looks up the bill of a bill line, marks the selected slips printed
// on the input monitor, and builds the day list of the daily totals.
//
// The caller's condition record is never changed: every operation works on
// its own copy in LK_APIPDT.
#include "core/QBMasterRecords.h"
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

class TFDQuery;
class TFDConnection;
class TField;

// The counts and amounts of one group of goods lines of a day: sales (or
// purchases) proper, discounts, returns, incidental charges, outside tax,
// all lines, tax inside tax-included lines, and the number of slips.
#define QB_DAY_GOODS_FIELDS(P, S)                                                                                      \
    int P##_##S##_Cnt = 0;                                                                                            \
    Currency P##_##S##_Gak;                                                                                           \
    int P##_Ne_Cnt = 0;                                                                                               \
    Currency P##_Ne_Gak;                                                                                              \
    int P##_Mo_Cnt = 0;                                                                                               \
    Currency P##_Mo_Gak;                                                                                              \
    int P##_Cost_Cnt = 0;                                                                                             \
    Currency P##_Cost_Gak;                                                                                            \
    Currency P##_Cmtx_Gak;                                                                                            \
    int P##_Ttl_Cnt = 0;                                                                                              \
    Currency P##_Ttl_Gak;                                                                                             \
    Currency P##_Uti_Cmtx_Gak;                                                                                        \
    int P##_Den_Cnt = 0;

// The eight count-and-amount pairs of receipts (P Nyu) or payments (Sih).
#define QB_DAY_MONEY_FIELDS(P)                                                                                         \
    int P##_Cas_Cnt = 0;                                                                                              \
    Currency P##_Cas_Gak;                                                                                             \
    int P##_Touza_Cnt = 0;                                                                                            \
    Currency P##_Touza_Gak;                                                                                           \
    int P##_Futu_Cnt = 0;                                                                                             \
    Currency P##_Futu_Gak;                                                                                            \
    int P##_Yubin_Cnt = 0;                                                                                            \
    Currency P##_Yubin_Gak;                                                                                           \
    int P##_Tyotiku_Cnt = 0;                                                                                          \
    Currency P##_Tyotiku_Gak;                                                                                         \
    int P##_Drf_Cnt = 0;                                                                                              \
    Currency P##_Drf_Gak;                                                                                             \
    int P##_Densai_Cnt = 0;                                                                                           \
    Currency P##_Densai_Gak;                                                                                          \
    int P##_Else_Cnt = 0;                                                                                             \
    Currency P##_Else_Gak;

// The slips an output read for what it printed, by side (the DENPYO_IDs
// of QB_URDENPYO and of QB_SIDENPYO, each once, in reading order). The
// printed marks go to exactly these slips, so a slip stored by another
// workstation between the print and the marking stays unmarked.
struct TQBPrintedSlips {
    QStringList Ur;
    QStringList Si;
    bool IsEmpty() const { return Ur.isEmpty() && Si.isEmpty(); }
    void Clear()
    {
        Ur.clear();
        Si.clear();
    }
};

// One day of the daily totals by trade kind.
struct TDay_Rec {
    int Proc_YM = 0;
    int Proc_YMD = 0;
    int Is_Prt = 0;
    Currency Ara_Gak;
    QB_DAY_GOODS_FIELDS(Ucs, Ur)
    QB_DAY_GOODS_FIELDS(Urk, Ur)
    QB_DAY_GOODS_FIELDS(Scs, Si)
    QB_DAY_GOODS_FIELDS(Kak, Si)
    QB_DAY_MONEY_FIELDS(Nyu)
    QB_DAY_MONEY_FIELDS(Sih)
};

// Adds every count and amount of Day (Ara_Gak too) to Sum; the month, day
// and printed flag of Sum stay as they are.
void AddDayRec(TDay_Rec& Sum, const TDay_Rec& Day);

class TFMQBSTSLIP : public TDM_001 {
public:
    explicit TFMQBSTSLIP(TComponent* AOwner = nullptr);
    ~TFMQBSTSLIP() override;

    TFDQuery* qryDen = nullptr;
    TFDQuery* qryMei = nullptr;
    TFDQuery* qryTeg = nullptr;
    TFDQuery* qrySelMoni = nullptr;
    TFDQuery* qryUpdate = nullptr;
    TFDQuery* qryDay = nullptr;

    TLK_APIPDT LK_APIPDT;
    // The last bill lookup (MeiText of DRFT_YMD) found a bill.
    bool bTegata = false;

    // The slip list, first row current.
    void Execute1(const TLK_APIPDT& pLK_APIPDT);
    // The slip-and-line list, first row current, read forward (qryMei
    // holds its current row only; First reads the list again).
    void Execute2(const TLK_APIPDT& pLK_APIPDT);
    // The same columns over another pair of slip tables of the same layout
    // (the work tables of read peer data): FromWhereOrder is the caller's
    // fixed FROM (heads D, lines M, bank history H, trade kinds K), WHERE
    // and ORDER BY text with its bound values; IsSI the purchase side's
    // wording; WorkBills: bills are looked up in QB_WKDRFT.
    void OpenLines(const TQBSqlText& FromWhereOrder, bool IsSI, bool WorkBills);
    // The slips the last transaction detail list (TFMQBPRSLIP) read for its
    // pages; the list sets them.
    TQBPrintedSlips MoniIds;
    // Marks the slips of MoniIds printed on the input monitor (0 to 1) in
    // one transaction; slips already marked are not written. Answers
    // whether it committed (a failure was shown and rolled back).
    bool UpDateMoni();

    // Display texts of the current row of qryDen / qryMei for a column
    // name; a column without a text rule shows its value. MeiText of
    // "DRFT_YMD" also looks up the bill (bTegata, qryTeg), which
    // "DRFT_NO" and "KND_STL" then show.
    QString DenText(const QString& Field);
    QString MeiText(const QString& Field);

    // ---- daily totals by trade kind ----
    QList<TDay_Rec> lstDay;
    int iStYMD = 0;
    int iEdYMD = 0;
    int iPrt_Nikkei = -1;
    // The slips of the print range not yet printed in the daily totals that
    // the last ExecuteNikeihyo read for a printed day.
    TQBPrintedSlips NikkeiIds;
    // Builds the day list for the condition; plstDay points at the module's
    // own list (valid until the next call or the module's end).
    void ExecuteNikeihyo(const TLK_APIPDT& pLK_APIPDT, QList<TDay_Rec>*& plstDay);
    // Marks the slips of NikkeiIds printed in the daily totals (0 to 1) in
    // one transaction; answers whether it committed.
    bool UpDateNikkei();

    // The lines the transaction detail list reads, kept for the daily
    // totals of the same print run: with KeepDayLines set, Execute2 reads
    // the line figures the totals add up as well, and KeepDayLine (called
    // by the list's reader on every line it passes) keeps them by slip.
    // The next ExecuteNikeihyo then reads only the heads of its range and
    // adds a kept slip's lines from here; the lines of the slips the list
    // did not read (other kinds, days printed before, a void slip) are
    // still read from the database. Cleared by ClearKeptDayLines.
    bool KeepDayLines = false;
    void KeepDayLine();
    void ClearKeptDayLines();
    // The slips kept, by side (0 sales, 1 purchases).
    int KeptDaySlips(int Side) const { return int(FKept[Side].Slips.size()); }

    // The slip-kind text of the lists ("掛売上　" ...), empty for others.
    static QString SlipKindText(int Kind);
    // The tax-rate text of a line (for CMTX_RIT and a KND_REC 5 outline).
    static QString TaxRateText(int QbWtax, int SlipKind, double Rate);

    TFDConnection* Conn() const;

private:
    enum TMeiCol {
        mcDENPYO_ID, mcTRD_YMD, mcSLIP_NO, mcKND_DENPYO_INP, mcCSTM_NM, mcBRANCH_NM, mcKW_TRD_GAK, mcDENPYO_OTLN,
        mcIS_PRT_MONI, mcR_SEQNO, mcINP_DATE, mcIS_MUKO, mcSOTO_TRD_GAK, mcSOTO_CMTX_GAK, mcCSTM_CD, mcUTI_TRD_GAK,
        mcUTI_CMTX_GAK, mcDSP_CSTM_CD, mcARARI_GAK, mcARARI_RIT, mcTANTO_NM, mcIS_NOHINJI_ARI, mcIS_UTIZEI_ARI,
        mcDENPYO_SEQ, mcIS_SEIKYUJI_ARI, mcIS_HIKAZEI_ARI, mcCLSS_NM, mcBANK_NM, mcTRADE_NM, mcKIND, mcGOODS_CD,
        mcGOODS_NM, mcTRD_SU, mcKND_REC, mcTRD_PRC1, mcTRD_PRC2, mcMEI_TRD_GAK, mcMEISAI_NO, mcQB_WTAX, mcGOODS_TYPE,
        mcGOODS_UNIT, mcMEISAI_OTLN, mcKND_CMTX_SHIFT, mcCMTX_RIT, mcTRADE_TYPE, mcGOODS_SEQ, mcMEI_CMTX_GAK,
        mcCount
    };
    static const char* const kMeiCols[mcCount];
    std::vector<TField*> FMei;
    QHash<QString, int> FMeiIndex;
    // The column of a name the readers asked before (-1: none of the
    // list's), kept with a copy of the name's string: a reader asks each
    // text of every line with the same name strings, and one that shares
    // its characters with a slot's copy is found without a lookup.
    struct TNameSlot {
        QString Name;
        int Col = -1;
    };
    TNameSlot FNameSlots[64]; // 2^6: the slot is the top 6 bits of a hash
    int MeiColumnOf(const QString& Field);
    // The last labelled amount text of each column with what it was made
    // of: the lines of one slip show the same head amounts.
    struct TLabeledText {
        const char16_t* Label = nullptr;
        const char16_t* Tail = nullptr;
        int Decimals = -1;
        double Value = 0;
        QString Text;
    };
    TLabeledText FLabeled[mcCount];
    QString Labeled(int Col, const char16_t* Label, double Value, const char16_t* Tail = u"", int Decimals = 0);
    int FUrSuKeta = 0, FSiSuKeta = 0, FUrPrcKeta = 0, FSiPrcKeta = 0;
    QString FKindNames[7];
    // Era dates of the list's trade dates, formatted once per date.
    QHash<int, QString> FEraDates;
    bool FIsSI = false;
    QString FBillTable;

    void OpenMei(const TQBSqlText& FromWhereOrder, bool IsSI, const QString& BillTable, bool Forward, bool Keep = false);
    QString OrderText(bool Lines) const;
    bool HeadRule() const;
    QString MeiTextOf(int Col);
    QString LookupBill();
    void AddLine(TDay_Rec& Day, bool Sales, int TradeType, int Yokin, int MeisaiNo, Currency A, Currency T, int Shift,
                 Currency Arari);
    // One kept line: what AddLine takes of it beside the slip's account.
    struct TKeptLine {
        int TradeType = 0;
        int MeisaiNo = 0;
        int Shift = 0;
        Currency Gak;
        Currency Tax;
        Currency Arari;
    };
    // The kept lines of one side: each slip's lines lie together in Lines
    // from First, Count of them.
    struct TKeptSide {
        struct TRange {
            qsizetype First = 0;
            qsizetype Count = 0;
        };
        QHash<QString, TRange> Slips;
        std::vector<TKeptLine> Lines;
        // The slip of the line kept last, and its range (null for a void
        // slip, which adds nothing); valid until the next slip is added.
        QString LastId;
        bool Started = false;
        TRange* Last = nullptr;
    };
    TKeptSide FKept[2];
    // The line figures Execute2 reads beside the list's own columns while
    // keeping (null when not keeping).
    TField* FKeepTax = nullptr;
    TField* FKeepArari = nullptr;
    void AddKeptLines(TDay_Rec& Day, bool Sales, int Yokin, const TKeptSide::TRange& R);
    // The daily totals of one side from the heads of its range, the kept
    // lines and the lines of the slips not kept.
    void ReadDaySideHeads(bool Sales, const TLK_APIPDT& Cond, QList<QPair<QString, int>>& Cands);
    // What the daily totals take of one slip head: its day (an index of
    // lstDay, -1 outside them), whether it is a candidate for the marks,
    // whether its day shows it, whether its lines count, whether its day
    // prints.
    struct TDayHead {
        int Day = -1;
        bool Candidate = false;
        bool Shown = false;
        bool Counts = false;
        bool Prints = false;
    };
    // The head columns both reads of the daily totals take, with what
    // their rules need beside them.
    struct TDayHeadCols {
        TField *Id = nullptr, *Ymd = nullptr, *Yokin = nullptr, *Mark = nullptr, *Temp = nullptr, *Muko = nullptr;
        bool Peer = false;
        QDate First; // the first day of lstDay
    };
    // Opens qryDay on the head columns followed by Rest (further columns
    // and the FROM of Where's text), Where's values bound.
    TDayHeadCols OpenDayRead(const QString& Rest, const TQBSqlText& Where);
    TDayHead DayHeadOf(const TDayHeadCols& C) const;
    // The condition of one side's slips for the daily totals.
    static TLK_APIPDT DaySideCond(bool Sales, const TLK_APIPDT& Cond);
    // Cands: the unprinted slips of the print range read, with the index
    // of their day in lstDay.
    void ReadDaySide(bool Sales, const TLK_APIPDT& Cond, QList<QPair<QString, int>>& Cands);
    // Sets Column 1 on the slips Ids of Table that still have 0.
    void MarkSlips(const QStringList& Ids, const QString& Table, const QString& Column);
    // Both sides of Ids marked in one transaction; errors shown with ErrDup
    // and ErrChanged.
    bool MarkPrinted(const TQBPrintedSlips& Ids, const QString& Column, int ErrDup, int ErrChanged);
};
