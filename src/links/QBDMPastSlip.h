#pragma once
// TDMPastSlip: the journals already passed to the accounting product,
// rebuilt from the slip lines that carry an automatic journal number. Only
// that number and the history row of the journal file are kept of a posted
// journal, so the module rebuilds both lists every time it is asked:
//   SiwakeList  TPastSiwakeRec  one journal (ordered by its number)
//   MeisaiList  TPastMeisaiRec  one slip line (number, slip id, line)
// The inquiry, its printed list and the history screen read them.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <map>
#include <utility>

class TFDQuery;
class TObj_List;

// The search conditions.
struct TAPPastMeisaiRec {
    int START_YMD = 0;
    int END_YMD = 0;
    int START_NO = 0; // 0 = open
    int END_NO = 0;   // 0 = open
    int REC_NO = 0;   // QB_SLIPFILE row whose journals are shown; 0 = search
};

// One posted journal.
struct TPastSiwakeRec {
    int JIDO_SIWAKE_NO;
    int TRD_YMD;
    char16_t WTAX[3];
    int KIND;
    char16_t DC_ITEM_NM[25];
    char16_t DC_ITEM_KOZA[43];
    int DC_ITEM_CD;
    char16_t DC_SITM_CD[4];
    char16_t CC_ITEM_NM[25];
    char16_t CC_ITEM_KOZA[43];
    int CC_ITEM_CD;
    char16_t CC_SITM_CD[4];
    Currency TRD_GAK;
    Currency CMTX_GAK;
    Currency CMTX_RIT;
    int KND_CMTXACC;
    int QB_WTAX;
    int KND_DENPYO_INP;
    int TOP_DENPYO_IDX;
};

// One slip line of a posted journal.
struct TPastMeisaiRec {
    char16_t DENPYO_ID[18];
    int MEISAI_NO;
    int JIDO_SIWAKE_NO;
    int CLSS_CD; // -1 = none
    char16_t DENPYO_NO[7];
    int TRD_YMD;
    int TRADE_SEQ;
    char16_t TRADE_NM[13];
    Currency TRD_GAK;  // as stored
    Currency CMTX_GAK; // as stored (0 for 290 and 690)
    Currency CMTX_RIT;
    int KND_CMTXACC;
    int QB_WTAX;
    int KND_DENPYO_INP;
};

class TDMPastSlip : public TDM_001 {
public:
    explicit TDMPastSlip(TComponent* AOwner = nullptr);
    ~TDMPastSlip() override;

    void DataModuleCreate(TObject* Sender);
    void DataModuleDestroy(TObject* Sender);

    // The month before last to the end of the current month, no numbers.
    void InitAPRec(TAPPastMeisaiRec& ARec) const;
    // Keeps REC_NO and takes the period and numbers of that history row
    // (all 0 when the row is missing).
    void SetAPRecByRecNO(TAPPastMeisaiRec& ARec) const;
    // Rebuilds the journals for the conditions; MeisaiList is emptied until
    // ReadLines.
    void MakeJournals(const TAPPastMeisaiRec& APRec);
    // MakeJournals, then every line read.
    void MakeList(const TAPPastMeisaiRec& APRec);
    // Reads the lines of the journals made last: every line (ANo 0), or only
    // those of journal ANo. Nothing is read again that is already there.
    void ReadLines(int ANo = 0);
    // First and last index in MeisaiList of journal ANo's lines; both -1
    // when the journal is not listed or its lines are not read.
    void GetMeisaiIdx(int ANo, int& SIdx, int& EIdx) const;

    // The selection of one side's posted lines for the conditions (the
    // parameters are set by ReadLines).
    static QString SelectionSql(bool Sales, const TAPPastMeisaiRec& APRec, const QString& Restriction);
    // The journals of one side for the conditions: one row for each journal,
    // slip, trade kind and tax kind with its sums, count and last line.
    static QString JournalSql(bool Sales, const TAPPastMeisaiRec& APRec, const QString& Restriction);

    TObj_List* SiwakeList = nullptr;
    TObj_List* MeisaiList = nullptr;

private:
    // A journal as listed: its number, then the side and department kind of
    // its slips (0-3 sales, 4-7 purchases).
    using TPastJournalKey = std::pair<int, int>;
    struct TPastJournalSum {
        TPastSiwakeRec Rec;
        int Lines = 0;
    };
    static QString PostedLinesWhere(const TAPPastMeisaiRec& APRec, const QString& Restriction);
    // The data-group restriction of the posted slips (alias D, parameter CD).
    static QString PostedLinkRestriction();
    static void BindConditions(TFDQuery& Q, const TAPPastMeisaiRec& APRec);
    void CollectJournals(bool Sales, const TAPPastMeisaiRec& APRec, const QString& Restriction,
                         std::map<TPastJournalKey, TPastJournalSum>& Journals);
    void CollectLines(bool Sales, int ANo, const QString& Restriction);

    TAPPastMeisaiRec FCond;
    int FLinesOf = -1; // lines read: -1 none, 0 all, else that journal's
};

// The sign and sides of a posted line: whether debit and credit are taken
// crosswise, and whether the line lowers the journal's sum.
bool PastSlipCrosswise(int TradeType, int UpdDel, int KwCnv, const QString& WTax);
bool PastSlipNegated(int TradeType, int UpdDel, int KwCnv, const QString& WTax);
// The order of journal lines: journal number, slip id (a 17-character
// field), line number.
int KwCompareJournalLines(int ANo, const char16_t* AId, int ALine, int BNo, const char16_t* BId, int BLine);
