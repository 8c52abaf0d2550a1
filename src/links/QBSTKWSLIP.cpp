/*
 * Turns pending sales and purchase slip lines into journal entries with their slip lines,
 * department splits and day totals. MakeList runs CollectSide for sales, then for purchases, and
 * SortAndNumber afterwards replaces the provisional entry numbers by final ones in all lists.
 * TKwSlipBuilder holds the open entry and day and shares the counters iTempNo, iMeisaiNo and iClss
 * with the module. CheckTairyu and GetTrdYMD query the database for pending slips without touching
 * the lists. Make_SumTrd_List walks the sorted entries one day per call, so it needs SortAndNumber
 * first and Init_PrtIdx_ImgList to reset its position.
 */
#include "links/QBSTKWSLIP.h"
#include "util/ssAppDate.h"

#include "links/QBSTKWSLIP_Lines.h"

#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/win/Folders.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "util/ssStrUtils.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

TFDConnection* kwConnection() { return FDManager()->FindConnection(DMConnectionName()); }

int kwCtrl(const char* Column) { return DM_CTRLINFO->AsInteger(QString::fromLatin1(Column)); }

// Compares two fixed texts as the list sort does.
int kwCmpText(const char16_t* A, const char16_t* B)
{
    // Compares code unit by code unit, so a text that is the start of another comes first: "12"
    // before "123". The loop ends at a difference or a common zero, so both texts need a
    // terminator.
    for (;; ++A, ++B) {
        if (*A != *B)
            return *A < *B ? -1 : 1;
        if (*A == 0)
            return 0;
    }
}

template <class T>
int kwCmp(T A, T B)
{
    // Needs just operator<, and unlike a subtraction of two ints it cannot overflow.
    return A < B ? -1 : (B < A ? 1 : 0);
}

// Record of one old provisional number and its new numbers.
struct TKW_SIWAKENO {
    // -1 marks a slot of the number table in SortAndNumber that no entry uses.
    int OLD_TEMP_NO;
    int SIWAK_NO;
    int NEW_TEMP_NO;
};

bool kwIsReturnTrade(int TradeType)
{
    // CollectSide turns the sign of the amounts for these types.
    switch (TradeType) {
    case 110: case 120: case 210: case 220: case 510: case 520: case 610: case 620: return true;
    default: return false;
    }
}

bool kwIsPLRealCode(int Code)
{
    // Both ranges include their ends. A line with such a code on either side gets a department in
    // CollectSide; other lines get none.
    return (Code >= 50000000 && Code <= 69999999) || (Code >= 80000000 && Code <= 89999999);
}

// The summary slot of a trade type within its kind (index from 0), -1 when
// the kind has none for it. Kind: 0 cash sales, 1 credit sales, 2 receipts,
// 3 cash purchases, 4 credit purchases, 5 payments.
int kwTradeSlot(int TradeType, int& Kind)
{
    // The position in the array is the slot, so the order here must match the cells in TKW_TRADE.
    // Type 110 gives kind 0, slot 3.
    static const int urGen[] = {101, 102, 103, 110, 120, 130};
    static const int urKake[] = {201, 202, 203, 210, 220, 230, 290};
    static const int siGen[] = {501, 502, 503, 510, 520, 530};
    static const int siKake[] = {601, 602, 603, 610, 620, 630, 690};
    auto find = [&](const int* Types, int N, int K) {
        for (int i = 0; i < N; ++i)
            if (Types[i] == TradeType) {
                // Kind is written on a hit alone; a failed search leaves it for the next one.
                Kind = K;
                return i;
            }
        return -1;
    };
    int s;
    // Slot 0 is a valid hit, hence the tests for >= 0. The chain stops at the first array that
    // holds the type, with s and Kind already set.
    if ((s = find(urGen, 6, 0)) >= 0 || (s = find(urKake, 7, 1)) >= 0 || (s = find(siGen, 6, 3)) >= 0 ||
        (s = find(siKake, 7, 4)) >= 0)
        return s;
    // Set ahead of the switch that may return; replaced further down when neither switch knows the
    // type.
    Kind = 2;
    switch (TradeType) {
    case 401: return 0;
    case 402: return 1;
    case 410: case 411: return 2;
    case 421: return 3;
    case 422: return 4;
    case 423: return 5;
    case 424: return 6;
    case 425: return 7;
    default: break;
    }
    Kind = 5;
    switch (TradeType) {
    case 801: return 0;
    case 802: return 1;
    case 810: case 811: return 2;
    case 821: return 3;
    // The slots do not follow the type numbers: 827 takes slot 4, while 822 and 828 share slot 5.
    case 827: return 4;
    case 822: case 828: return 5;
    case 823: return 6;
    case 824: return 7;
    case 826: return 8;
    default: break;
    }
    Kind = -1;
    return -1;
}

TKW_TRADE_JISSEKI* kwTradeKind(TKW_TRADE& T, int Kind, TKW_TRADE_JISSEKI*& Total)
{
    // Both the returned array and Total point into T, so the caller changes the day record itself.
    // Any kind outside 0 to 4 lands on the payments, so the kind must come from a successful
    // kwTradeSlot.
    switch (Kind) {
    case 0: Total = &T.UR_GEN_KEI; return T.UR_GEN;
    case 1: Total = &T.UR_KAKE_KEI; return T.UR_KAKE;
    case 2: Total = &T.NYUKIN_KEI; return T.NYUKIN;
    case 3: Total = &T.SI_GEN_KEI; return T.SI_GEN;
    case 4: Total = &T.SI_KAKE_KEI; return T.SI_KAKE;
    default: Total = &T.SIHARAI_KEI; return T.SIHARAI;
    }
}

// Orders the slip lines by entry position and line number as the list's
// compare function does, in one pass instead of a sort: every entry's lines
// were added together, numbered up from 1, so each position from 1 to
// Entries takes its run of lines in the order they stand. False (nothing
// changed) when the lines are not so; the caller sorts then.
bool kwOrderLinesByEntry(TObj_List& Lines, int Entries)
{
    const int n = Lines.Count();
    // Counts are stored one place up, so that the running sum turns them into starts. With two
    // entries of 2 and 3 lines, first becomes 0, 0, 2, 5: entry 1 starts at 0 and entry 2 at 2.
    std::vector<int> first(static_cast<std::size_t>(Entries) + 2, 0); // counts, then starts
    for (int i = 0; i < n; ++i) {
        const auto* d = static_cast<const TKW_DENPYO*>(Lines.ItemPtr(i));
        // Also guards the indexing below. The list has not been written to at this point.
        if (d->TEMP_NO < 1 || d->TEMP_NO > Entries)
            return false;
        ++first[static_cast<std::size_t>(d->TEMP_NO) + 1];
    }
    for (std::size_t t = 1; t < first.size(); ++t)
        first[t] += first[t - 1];
    std::vector<TKW_DENPYO> ordered(static_cast<std::size_t>(n));
    // A moving copy of the starts: each line placed advances the position of its entry by one.
    std::vector<int> next(first.begin(), first.end() - 1);
    for (int i = 0; i < n; ++i) {
        const auto* d = static_cast<const TKW_DENPYO*>(Lines.ItemPtr(i));
        ordered[static_cast<std::size_t>(next[static_cast<std::size_t>(d->TEMP_NO)]++)] = *d;
    }
    // The pass keeps the order within a position, as the sort keeps the
    // order of equal records: the two agree when each run is in line order.
    for (int i = 1; i < n; ++i) {
        const TKW_DENPYO& a = ordered[static_cast<std::size_t>(i - 1)];
        const TKW_DENPYO& b = ordered[static_cast<std::size_t>(i)];
        if (a.TEMP_NO == b.TEMP_NO && a.MEISAI_NO > b.MEISAI_NO)
            return false;
    }
    // Written back after the checks have passed, so that a false result leaves the list as it was.
    // The records are copied as raw bytes and must stay plain fixed-size data.
    for (int i = 0; i < n; ++i)
        std::memcpy(Lines.ItemPtr(i), &ordered[static_cast<std::size_t>(i)], sizeof(TKW_DENPYO));
    // The lines now stand as the list's compare function would put them, so a later lookup needs
    // no sort.
    Lines.SetSorted(true);
    return true;
}

} // namespace

// The value that goes with the :CD parameter of KwLinkRestriction.
int KwLoginLinkCode() { return TLK_EXEINFO.LinkCd; }


// ---- the per-row work of MakeList ------------------------------------------------

// The grouping state of one side's pass.
struct TKwSlipBuilder {
    TDMQBSTKWSLIP& DM;
    TKW_SLIP Cur{};
    TKW_CLSS CurClss{};
    bool HasEntry = false;
    // The fields that follow from the entry's keys are still to be filled.
    bool KeysPending = true;
    // keys of the current entry
    int KDate = -1, KSeq = -1, KKind = 0, KCmtxAcc = 0, KCstm = 0, KDc = -1, KCc = -1;
    QString KDcS, KCcS, KWtax, KDenpyo;
    Currency KRit;
    // the day record
    bool HasDay = false;
    TKW_TRADE Day{};
    // Decides in StoreDay whether a day is appended or merged into an existing one.
    bool Sales = true;

    explicit TKwSlipBuilder(TDMQBSTKWSLIP& D) : DM(D) { ClearEntry(); }

    void ClearEntry()
    {
        // Amounts start at zero, but 0 is a possible department code, so the empty split slots are
        // marked with -1 afterwards.
        std::memset(static_cast<void*>(&Cur), 0, sizeof Cur);
        std::memset(static_cast<void*>(&CurClss), 0, sizeof CurClss);
        for (auto& s : CurClss.CLSS_REC)
            s.CLSS_CD = -1;
        CurClss.TEMP_NO = -1;
        // These two counters live in the module but count within the open entry, so they restart
        // together with it.
        DM.iMeisaiNo = 0;
        DM.iClss = 0;
        HasEntry = false;
        KeysPending = true;
    }

    void Flush()
    {
        // Without an open entry nothing is stored and no number is used up, so the first row and
        // the end of an empty side can call this freely.
        if (!HasEntry)
            return;
        // The lines of this entry already carry the same iTempNo, so the number may rise only
        // after the entry and its split are stored.
        Cur.TEMP_NO = DM.iTempNo;
        Cur.BUMON_SU = DM.iClss;
        // A single department goes straight onto the entry. With none or several the field is -1,
        // and several get their own split record below.
        Cur.BUMON_CD = DM.iClss == 1 ? CurClss.CLSS_REC[0].CLSS_CD : -1;
        Cur.MEISAI_SU = DM.iMeisaiNo;
        DM.lstSiwak->Add(Cur);
        if (DM.iClss > 1) {
            CurClss.TEMP_NO = DM.iTempNo;
            DM.lstClss->Add(CurClss);
        }
        ++DM.iTempNo;
        ClearEntry();
    }

    void StoreDay()
    {
        // Makes the call harmless before the first row and at the end of an empty side.
        if (!HasDay)
            return;
        if (Sales) {
            DM.lstTrade->Add(Day);
        } else {
            // the purchase side joins the sales side's day when it had one
            bool found = false;
            // Relies on the sales pass having finished, so that its days are already in the list.
            for (int i = 0; i < DM.lstTrade->Count(); ++i) {
                TKW_TRADE t = DM.lstTrade->Item<TKW_TRADE>(i);
                if (t.TRD_YMD != Day.TRD_YMD)
                    continue;
                // Adds count, amount and tax cell by cell; the totals go through the same code as
                // arrays of length 1.
                auto merge = [](TKW_TRADE_JISSEKI* A, const TKW_TRADE_JISSEKI* B, int N) {
                    for (int k = 0; k < N; ++k) {
                        A[k].KENSU += B[k].KENSU;
                        A[k].TRD_GAK += B[k].TRD_GAK;
                        A[k].ZEI_GAK += B[k].ZEI_GAK;
                    }
                };
                merge(t.SI_GEN, Day.SI_GEN, 6);
                merge(&t.SI_GEN_KEI, &Day.SI_GEN_KEI, 1);
                merge(t.SI_KAKE, Day.SI_KAKE, 7);
                merge(&t.SI_KAKE_KEI, &Day.SI_KAKE_KEI, 1);
                merge(t.SIHARAI, Day.SIHARAI, 9);
                merge(&t.SIHARAI_KEI, &Day.SIHARAI_KEI, 1);
                // t is a copy, so the sums reach the list through this call.
                DM.lstTrade->Update(i, t);
                found = true;
                break;
            }
            // A day without sales is appended behind the sales days; SortAndNumber puts the dates
            // in order later.
            if (!found)
                DM.lstTrade->Add(Day);
        }
        HasDay = false;
    }

    void AddTrade(int TradeType, bool FirstLine, Currency H, Currency M, bool Changed)
    {
        // A changed row takes its amounts back but still counts as a line: 1000 with tax 100 adds
        // -1000, -100 and a count of 1.
        if (Changed) {
            H = -H;
            M = -M;
        }
        int kind = -1;
        const int slot = kwTradeSlot(TradeType, kind);
        // Types without a slot do not enter the day summary.
        if (slot < 0)
            return;
        TKW_TRADE_JISSEKI* total = nullptr;
        TKW_TRADE_JISSEKI* cells = kwTradeKind(Day, kind, total);
        cells[slot].KENSU += 1;
        // The cell counts lines, the total counts slips: a slip with three lines adds 3 to the
        // cells and 1 to the total.
        if (FirstLine)
            total->KENSU += 1;
        cells[slot].TRD_GAK += H;
        total->TRD_GAK += H;
        // For 290 and 690 the tax is left out, as CollectSide does for the entry.
        if (TradeType != 290 && TradeType != 690) {
            cells[slot].ZEI_GAK += M;
            total->ZEI_GAK += M;
        }
    }
};

// ---- the module -------------------------------------------------------------------

TDMQBSTKWSLIP::TDMQBSTKWSLIP(TComponent* AOwner) : TDM_001(AOwner)
{
    // Dates are plain integers: 5 March 2024 gives 20240305. NowDate and NowTime read the system
    // clock, AppDate and AppTime go through GetNow.
    NowDate = [] {
        const QDate d = QDate::currentDate();
        return d.year() * 10000 + d.month() * 100 + d.day();
    };
    NowTime = [] {
        const QTime t = QTime::currentTime();
        // Eight digits with the last two at 00: 14:05:09 gives 14050900.
        return t.hour() * 1000000 + t.minute() * 10000 + t.second() * 100;
    };
    AppDate = [] {
        const QDate d = ssDateTimeToQDateTime(GetNow()).date();
        return d.year() * 10000 + d.month() * 100 + d.day();
    };
    AppTime = [] {
        const QTime t = ssDateTimeToQDateTime(GetNow()).time();
        return t.hour() * 1000000 + t.minute() * 10000 + t.second() * 100;
    };
    // Called from the constructor, so the lists, settings and work folders exist as soon as the
    // object does.
    DataModuleCreate(this);
}

TDMQBSTKWSLIP::~TDMQBSTKWSLIP() { DataModuleDestroy(this); }

void TDMQBSTKWSLIP::DataModuleCreate(TObject* Sender)
{
    TDM_001::DataModuleCreate(Sender);
    // Each list is made for the size of one record type; adding or reading another type through it
    // would misread the memory.
    lstSiwak = new TObj_List(sizeof(TKW_SLIP));
    lstClss = new TObj_List(sizeof(TKW_CLSS));
    lstDenpyo = new TObj_List(sizeof(TKW_DENPYO));
    lstTrade = new TObj_List(sizeof(TKW_TRADE));
    lstSiwakeNo = new TObj_List(sizeof(TKW_SIWAKENO));
    PrtImageList = new TObj_List(sizeof(TKW_PRTIMAGE));
    SumTradeList = new TObj_List(sizeof(TSumTrd_Rec));
    TokuListKW = new TStringList();
    SireListKW = new TStringList();
    ClssListKW = new TStringList();
    // Needed before FillWorkPaths, which builds the work file name from it.
    KanyoCD = TLK_EXEINFO.CompanyCd;
    // Must come before iStYMD is set, which is taken from the settings read here.
    ReadSettings();
    iStYMD = recRendo.JIDOS_ST_YMD;
    iEdYMD = 0;
    iTempNo = 1;
    FillWorkPaths();
}

void TDMQBSTKWSLIP::DataModuleDestroy(TObject* Sender)
{
    TDM_001::DataModuleDestroy(Sender);
    // The work and build folders are this module's own.
    for (const QString& f : {stPath, FBuildPath})
        if (!f.isEmpty())
            QDir(f).removeRecursively();
    delete lstSiwak;
    delete lstClss;
    delete lstDenpyo;
    delete lstTrade;
    delete lstSiwakeNo;
    delete PrtImageList;
    delete SumTradeList;
    delete TokuListKW;
    delete SireListKW;
    delete ClssListKW;
    // With null pointers a second run would delete nothing twice.
    lstSiwak = lstClss = lstDenpyo = lstTrade = lstSiwakeNo = PrtImageList = SumTradeList = nullptr;
    TokuListKW = SireListKW = ClssListKW = nullptr;
}

void TDMQBSTKWSLIP::ReadSettings()
{
    DM_CTRLINFO->Refresh();
    recRendo.JIDOS_ST_YMD = kwCtrl("RENDO_START_YMD");
    recRendo.UNYOU_KBN = kwCtrl("KND_RENDO");
    recRendo.QB_LAST_YMD = kwCtrl("LAST_PROC_YMD");
    recRendo.QB_ST_INP_YMD = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
    recRendo.QB_ED_INP_YMD = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    // These six values are the posting rules; CollectSide picks one of them by the input kind of
    // each slip.
    recRendo.QB_KND_UR_CAS = kwCtrl("KND_UR_CAS_SLIP");
    recRendo.QB_KND_UR_URK = kwCtrl("KND_UR_URK_SLIP");
    recRendo.QB_KND_UR_RCV = kwCtrl("KND_UR_RCV_SLIP");
    recRendo.QB_KND_SI_CAS = kwCtrl("KND_SI_CAS_SLIP");
    recRendo.QB_KND_SI_KAK = kwCtrl("KND_SI_KAK_SLIP");
    recRendo.QB_KND_SI_PAY = kwCtrl("KND_SI_PAY_SLIP");
    recRendo.KND_RENDO_SYSTEM = kwCtrl("KND_RENDO_SYSTEM");
    recRendo.KW_ST_INP_YMD = -1;
    recRendo.KW_ED_INP_YMD = -1;
    recRendo.KW_ZENGETU_YMD = -1;
}

void TDMQBSTKWSLIP::FillWorkPaths()
{
    // One folder per module below the user's work folders: two sessions
    // never write over each other's work file, and emptying a folder never
    // touches another feature's files.
    if (stPath.isEmpty()) {
        // Counts the modules of this process, so that two of them get different folders: the
        // process id followed by -0, then -1.
        static QAtomicInt serial;
        const QString session =
            QStringLiteral("KWSLIP-%1-%2").arg(QCoreApplication::applicationPid()).arg(serial.fetchAndAddRelaxed(1));
        auto own = [&session](int Kind) {
            QString f = GetWorkFolder(Kind);
            if (!f.endsWith(QLatin1Char('/')))
                f += QLatin1Char('/');
            f += session + QLatin1Char('/');
            // Clears what an earlier process with the same id may have left, before the folder is
            // made anew.
            QDir(f).removeRecursively();
            ForcePrivateFolder(f);
            return f;
        };
        stPath = own(0);
        FBuildPath = own(1);
    }
    // Runs on each call, while the folders above are made once. KanyoCD 7 gives the extension 007.
    stFile = stPath + QStringLiteral("KW1JIDOS.") + ZeroPadNumber(KanyoCD, 3);
    recRendo.FLDER_NAME = stPath;
}

QString TDMQBSTKWSLIP::BuildFolder() const { return FBuildPath; }

void TDMQBSTKWSLIP::ClearLists()
{
    // The two print lists are not touched here; the check-list methods empty them themselves.
    for (TObj_List* l : {lstSiwak, lstClss, lstDenpyo, lstTrade, lstSiwakeNo})
        l->Clear();
    // Starts at 0 because CollectSide raises it with std::max.
    recRendo.QB_TRD_YMD = 0;
    iTempNo = 1;
    iMeisaiNo = 0;
    iClss = 0;
    // -1 means that the side had no row; SortAndNumber tests for it.
    iUrYMD = iSiYMD = -1;
}

QString TDMQBSTKWSLIP::RestrictionWhere(bool Sales) const
{
    return KwLinkRestriction(Sales);
}

QString KwLinkRestriction(bool Sales)
{
    // Setting 1 looks at the department, category or staff code, whichever the slip's own
    // KND_CLSS_CD_SLIP names; the codes 999 and 999999 and the kind 0 pass without a link. Setting
    // 2 goes by customer or supplier. Any other setting gives an empty text without :CD, which is
    // why callers look for :CD before adding its value.
    switch (kwCtrl("KND_RENDO_LINK")) {
    case 1:
        return QStringLiteral(
            " AND (D.KND_CLSS_CD_SLIP = 0"
            " OR (D.KND_CLSS_CD_SLIP = 1 AND (D.CLSS_CD = 999 OR EXISTS (SELECT 1 FROM QB_CLSSLINK CLL"
            " WHERE CLL.LINK_CD = :CD AND CLL.CLSS_CD = D.CLSS_CD)))"
            " OR (D.KND_CLSS_CD_SLIP = 2 AND (D.CSTM_CAT = 999 OR EXISTS (SELECT 1 FROM QB_CATELINK CTL"
            " WHERE CTL.LINK_CD = :CD AND CTL.CSTM_CAT = D.CSTM_CAT)))"
            " OR (D.KND_CLSS_CD_SLIP = 3 AND (D.TANTO_CD = 999999 OR EXISTS (SELECT 1 FROM QB_TANTLINK TNL"
            " WHERE TNL.LINK_CD = :CD AND TNL.TANTO_CD = D.TANTO_CD))))");
    case 2:
        if (!Sales)
            return QStringLiteral(" AND EXISTS (SELECT 1 FROM QB_SIRELINK SL WHERE SL.CSTM_CD = D.CSTM_CD AND SL.LINK_CD = :CD)");
        // With setting 1 the billing customer decides, in line with the partner that CollectSide
        // puts on the entry.
        return kwCtrl("KND_CSTM_CD_SLIP") == 1
                   ? QStringLiteral(" AND EXISTS (SELECT 1 FROM QB_TOKULINK TL WHERE TL.CSTM_CD = D.BIL_CSTM_CD AND TL.LINK_CD = :CD)")
                   : QStringLiteral(" AND EXISTS (SELECT 1 FROM QB_TOKULINK TL WHERE TL.CSTM_CD = D.CSTM_CD AND TL.LINK_CD = :CD)");
    default: return QString();
    }
}

QString TDMQBSTKWSLIP::PendingSql(bool Sales, const QString& Select) const
{
    // A slip with KND_KW_CNV 1 is pending even when IS_MUKO is 1; one with 0 is pending only when
    // it is not. The restriction is empty or begins with its own AND, so it can be appended as it
    // is.
    return QStringLiteral("SELECT %1 FROM %2 D WHERE D.TRD_YMD BETWEEN :ST_YMD AND :ED_YMD"
                          " AND ((D.KND_KW_CNV = 0 AND D.IS_MUKO <> 1) OR D.KND_KW_CNV = 1)%3")
        .arg(Select, Sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO"), RestrictionWhere(Sales));
}

bool TDMQBSTKWSLIP::MakeList(int LK_LastYMD)
{
    // Settings come first, since CollectSide takes the posting rules from them.
    ReadSettings();
    ClearLists();
    // Sales go first: the purchase pass looks for the sales days in lstTrade to join them.
    CollectSide(true, LK_LastYMD);
    CollectSide(false, LK_LastYMD);
    SortAndNumber();
    // False means that neither side had a line; the lists are then empty but already sorted and
    // usable.
    return lstDenpyo->Count() > 0;
}

void TDMQBSTKWSLIP::CollectSide(bool Sales, int LastYMD)
{
    // Emptied for each side, so that without DMQB_MASTER no codes of an earlier pass remain.
    TokuListKW->Clear();
    SireListKW->Clear();
    ClssListKW->Clear();
    if (DMQB_MASTER)
        DMQB_MASTER->GetKWRENDOMRLList(TokuListKW, SireListKW, ClssListKW);
    // Both links must have started before department codes are translated below.
    const bool linkQB = DMQB_MRL && DMQB_MRL->IsLinkStart(KanyoCD, QB);
    const bool linkKW = DMQB_MRL && DMQB_MRL->IsLinkStart(KanyoCD, KW);

    // Must outlive the loop, since L, H and the texts taken from them are references into it.
    TKwPendingLines pending;
    pending.Read(DMConnectionName(), Sales, iStYMD, LastYMD, RestrictionWhere(Sales), KwLoginLinkCode());

    const int kndCstm = kwCtrl("KND_CSTM_CD_SLIP");
    const int kndDrft = kwCtrl("KND_DRFT_RENDO");
    const int kndOtln = kwCtrl("KND_RENDO_OTLN");

    // A fresh builder per side resets the entry state, but iTempNo runs on, so provisional numbers
    // stay unique across both sides.
    TKwSlipBuilder b(*this);
    b.Sales = Sales;
    bool first = true;
    for (const TKwLine& L : pending.Lines) {
        const TKwHead& H = *L.Head;
        const int trdYmd = H.TrdYmd;
        // The first row's date stands for the side when SortAndNumber looks for the earliest day,
        // so the lines must arrive in date order. The day totals depend on that order too, as a
        // day is stored when the date changes.
        if (first) {
            (Sales ? iUrYMD : iSiYMD) = trdYmd;
            first = false;
        }
        const int kndInp = H.Inp;
        const int tradeType = L.TradeType;
        const int updDel = H.UpdDel;
        const int kwCnv = H.KwCnv;
        const QString& wtax = L.WTax;
        const bool billOrDensai = IsBillTradeKind(tradeType) || IsDensaiTradeKind(tradeType);
        // 1. orientation
        const bool reverse = (billOrDensai && (updDel == 3 || updDel == 5 || kwCnv == 1)) ||
                             (tradeType == 290 && wtax == QLatin1String("11"));
        // A reversal swaps item, real code, sub-item and name together, so that each side stays
        // consistent. Apart from type 290 with wtax 11, trades other than bills and densai keep
        // their sides here; with kwCnv 1 their amounts change sign further down.
        const int dcItem = reverse ? L.CcItemCd : L.DcItemCd;
        const int ccItem = reverse ? L.DcItemCd : L.CcItemCd;
        const int dcReal = reverse ? L.CcReal : L.DcReal;
        const int ccReal = reverse ? L.DcReal : L.CcReal;
        const QString& dcSitm = reverse ? L.CcSitm : L.DcSitm;
        const QString& ccSitm = reverse ? L.DcSitm : L.CcSitm;
        const QString& dcName = reverse ? L.CcItemNm : L.DcItemNm;
        const QString& ccName = reverse ? L.DcItemNm : L.CcItemNm;
        // 2. posting rule
        int rule = 0;
        // The rule steers the grouping below: 2 and 3 put the partner on the entry, and 3 also
        // keeps each slip in an entry of its own. Input kinds not listed get 0.
        switch (kndInp) {
        case 1: rule = recRendo.QB_KND_UR_CAS; break;
        case 2: rule = recRendo.QB_KND_UR_URK; break;
        case 4: rule = recRendo.QB_KND_UR_RCV; break;
        case 5: rule = recRendo.QB_KND_SI_CAS; break;
        case 6: rule = recRendo.QB_KND_SI_KAK; break;
        case 8: rule = recRendo.QB_KND_SI_PAY; break;
        default: rule = 0; break;
        }
        // 4. partner code (needed for the grouping test)
        int qbCode = H.Cstm;
        QString cstmNm = H.CstmNm;
        const int bilCstm = H.BilCstm;
        // Applies when a slip of input kind 2 is billed to somebody else. Setting 1 posts to the
        // billing customer and keeps the slip's name if no other is found, 3 posts to code 0, and
        // other settings keep the slip's customer.
        if (kndInp == 2 && bilCstm != qbCode) {
            if (kndCstm == 1) {
                qbCode = bilCstm;
                QString nm, branch;
                if (DMQB_MASTER && DMQB_MASTER->GetName_TOKUMSTR(bilCstm, nm, branch, false))
                    cstmNm = nm;
            } else if (kndCstm == 3) {
                qbCode = 0;
            }
        }
        int kwCode = 0;
        if (DMQB_MASTER)
            kwCode = DMQB_MASTER->GetKWCode(kndInp == 1 || kndInp == 2 || kndInp == 4 ? TokuListKW : SireListKW,
                                             kndInp == 1 || kndInp == 2 || kndInp == 4, qbCode);
        const int changeFlg = kwCode != 0 ? 1 : 0;
        // 0 means that no counterpart was found, so the own code is used. The flag above is set
        // first, because after this step the two cases look alike.
        if (kwCode == 0)
            kwCode = qbCode;
        // 3. grouping
        const int seq = L.TradeSeq;
        const int kind = L.KindCd;
        const Currency rit = L.Rit;
        const int cmtxAcc = H.CmtxAcc;
        const int cstmCd = H.Cstm;
        const QString& denpyoId = H.DenpyoId;
        bool newEntry = !b.HasEntry;
        // The finished day is stored before the block below clears the record for the new date.
        if (trdYmd != b.KDate) {
            newEntry = true;
            b.StoreDay();
        }
        if (!b.HasDay) {
            std::memset(static_cast<void*>(&b.Day), 0, sizeof b.Day);
            b.Day.TRD_YMD = trdYmd;
            b.HasDay = true;
        }
        // A different partner splits the entry only where the partner matters: under rules 2 and
        // 3, or for bills and densai when kndDrft is 1. Under rule 1 slips of several customers
        // with equal accounts share one entry.
        if (seq != b.KSeq || dcItem != b.KDc || ccItem != b.KCc || dcSitm != b.KDcS || ccSitm != b.KCcS || wtax != b.KWtax ||
            kind != b.KKind || rit != b.KRit || cmtxAcc != b.KCmtxAcc)
            newEntry = true;
        else if (cstmCd != b.KCstm && (rule == 2 || rule == 3 || (kndDrft == 1 && billOrDensai)))
            newEntry = true;
        // Rule 3 starts an entry for each slip. Rule 2 does so for customer 999999 alone and
        // otherwise gathers the slips of one partner.
        if (!newEntry && denpyoId != b.KDenpyo && (rule == 3 || (rule == 2 && cstmCd == 999999)))
            newEntry = true;
        if (newEntry) {
            // Closes the old entry and raises iTempNo, so that the line added below carries the
            // number of the new one.
            b.Flush();
            b.KDate = trdYmd;
            b.KSeq = seq;
            b.KDc = dcItem;
            b.KCc = ccItem;
            b.KDcS = dcSitm;
            b.KCcS = ccSitm;
            b.KWtax = wtax;
            b.KKind = kind;
            b.KRit = rit;
            b.KCmtxAcc = cmtxAcc;
            b.KCstm = cstmCd;
        }
        // Set on each row, not just on a new entry, so that a slip is compared with the one
        // directly before it.
        b.KDenpyo = denpyoId;
        // 5. trade summary
        const Currency lineGak = L.Gak;
        const Currency lineZei = L.Zei;
        const int meisaiNo = L.MeisaiNo;
        // Gets the amounts before the sign changes below, so returns count as positive figures in
        // their own cells.
        b.AddTrade(tradeType, meisaiNo == 1, lineGak, lineZei, kwCnv == 1);
        // 6. the row into the current entry
        TKW_SLIP& e = b.Cur;
        // True after a Flush as well as on the first row. The slip id and line number of this
        // first row later break ties in the entry sort.
        if (!b.HasEntry) {
            b.HasEntry = true;
            StrToFixed(e.DENPYO_ID, 17, denpyoId);
            e.MEISAI_NO = meisaiNo;
            e.TORI_CD = 0;
            StrToFixed(e.TORI_NAME, 32, QString());
            // Under other rules the partner stays 0 and blank, as the entry may cover several.
            if (rule == 2 || rule == 3) {
                e.TORI_CD = kwCode;
                StrToFixed(e.TORI_NAME, 32, cstmNm);
                e.KWCHANGE_KBN = changeFlg;
            }
        }
        Currency h = lineGak;
        Currency m = (tradeType == 290 || tradeType == 690) ? Currency() : lineZei;
        // Kept before any sign change; the slip line at the end stores the amounts as they were
        // read.
        const Currency hUnsigned = h, mUnsigned = m;
        // The link amounts follow kwCnv alone, while TORI_GAKU also follows the sign changes
        // below. Make_SumTrd_List adds up the link amounts.
        if (kwCnv == 1) {
            e.KW_TRD_GAK -= h;
            e.KW_CMTX_GAK -= m;
        } else {
            e.KW_TRD_GAK += h;
            e.KW_CMTX_GAK += m;
        }
        if (billOrDensai ? (updDel == 3 || updDel == 5) : kwCnv == 1) {
            h = -h;
            m = -m;
        }
        // Independent of the turn above, so the two can cancel out: a return of type 110 with
        // kwCnv 1 goes from 1000 to -1000 and back to 1000.
        if (kwIsReturnTrade(tradeType) || (tradeType == 290 && wtax == QLatin1String("11"))) {
            h = -h;
            m = -m;
        }
        // department split
        int clssCd = -1;
        if (kwIsPLRealCode(dcReal) || kwIsPLRealCode(ccReal)) {
            switch (H.ClssSlip) {
            case 1: {
                clssCd = H.Clss;
                if (linkQB && linkKW && DMQB_MASTER) {
                    // A negative result means no translation, and the own code stays.
                    const int t = DMQB_MASTER->GetKWClssCode(ClssListKW, clssCd);
                    if (t >= 0)
                        clssCd = t;
                }
                break;
            }
            case 2: clssCd = H.CstmCat; break;
            // Keeps the last three digits: 12345 becomes 345.
            case 3: clssCd = H.Tanto % 1000; break;
            default: break;
            }
        }
        // -1 means no department, and the split is left alone.
        if (clssCd >= 0) {
            int slot = -1;
            for (int i = 0; i < iClss; ++i)
                if (b.CurClss.CLSS_REC[i].CLSS_CD == clssCd)
                    slot = i;
            if (slot < 0) {
                if (iClss >= kKwClssSlots) {
                    // a full split: this row starts the next entry
                    TKW_SLIP keep = e;
                    // e refers to b.Cur, which Flush clears, so the partner is put back from the
                    // copy. Flush also sets KeysPending, so the accounts are filled in again
                    // below. The grouping keys stay, so the next rows still join this entry.
                    b.Flush();
                    b.HasEntry = true;
                    StrToFixed(b.Cur.DENPYO_ID, 17, denpyoId);
                    b.Cur.MEISAI_NO = meisaiNo;
                    b.Cur.TORI_CD = keep.TORI_CD;
                    std::memcpy(b.Cur.TORI_NAME, keep.TORI_NAME, sizeof keep.TORI_NAME);
                    b.Cur.KWCHANGE_KBN = keep.KWCHANGE_KBN;
                    // The row's link amounts stay with the entry flushed,
                    // so that the check list counts them once.
                }
                // Read after a possible Flush, which sets iClss to 0, so the first department of a
                // new entry takes slot 0.
                slot = iClss++;
                b.CurClss.CLSS_REC[slot].CLSS_CD = clssCd;
            }
            b.CurClss.CLSS_REC[slot].GAKU += h;
            b.CurClss.CLSS_REC[slot].ZEI += m;
            // The amount without tax: 1100 with tax 100 adds 1000.
            b.CurClss.CLSS_REC[slot].NUKI += h - m;
        }
        TKW_SLIP& c = b.Cur;
        c.TORI_GAKU += h;
        c.ZEI_GAKU += m;
        c.KEIJO_YMD = trdYmd;
        // Ends up as the latest date over both sides, since ClearLists resets it just once per
        // MakeList.
        recRendo.QB_TRD_YMD = std::max(recRendo.QB_TRD_YMD, trdYmd);
        if (b.KeysPending) {
            // what follows from the entry's keys, the same on all its rows
            StrToFixed(c.WTAX, 2, PadText(wtax, 2, false));
            c.TRADE_SEQ = seq;
            c.DSP_ORDER = L.Kind->DspOrder;
            c.JIGYO_KBN = kind;
            c.ZEI_RITU = rit;
            // Zero padding lets the text comparison in SortAndNumber follow the numbers: 0101
            // sorts before 1001.
            StrToFixed(c.DC_KCD, 4, ZeroPadNumber(dcItem, 4));
            StrToFixed(c.CC_KCD, 4, ZeroPadNumber(ccItem, 4));
            StrToFixed(c.DC_HCD, 3, PadText(dcSitm, 3, false));
            StrToFixed(c.CC_HCD, 3, PadText(ccSitm, 3, false));
            b.KeysPending = false;
        }
        // This and the fields below are written on each row, so the last row of an entry decides
        // them.
        c.TRADE_TYPE = tradeType;
        StrToFixed(c.DC_ITEM_NM, 24, dcName);
        StrToFixed(c.CC_ITEM_NM, 24, ccName);
        c.KEIZYO_KBN = rule;
        c.QB_WTAX = L.QbWtax;
        c.QB_CMTXACC = cmtxAcc;
        c.KND_INP = kndInp;
        // The slip's own text is used under rule 3 alone, where an entry holds no more than one
        // slip; otherwise the text of the trade kind fits all its lines.
        const QString otln = (kndOtln == 2 && rule == 3) ? CopyByWidth(H.DenpyoOtln, 1, 40) : L.Kind->Otln;
        StrToFixed(c.TEKIYO, 40, otln);
        if (tradeType == 402)
            StrToFixed(c.DC_KOUZA_NM, 42, H.BankNm);
        if (tradeType == 802)
            StrToFixed(c.CC_KOUZA_NM, 42, H.BankNm);
        // A due date makes sense for one slip, hence rule 3 and the input kinds 2 and 6; other
        // entries get 0.
        c.RCV_PAY_YOTEI_YMD = (rule == 3 && (kndInp == 2 || kndInp == 6)) ? H.RcvPayYmd : 0;
        // the slip line
        TKW_DENPYO d{};
        // The provisional number that Flush will give to the open entry; SortAndNumber replaces
        // it.
        d.TEMP_NO = iTempNo;
        // Counts from 1 within the entry, which kwOrderLinesByEntry relies on.
        d.MEISAI_NO = ++iMeisaiNo;
        StrToFixed(d.DENPYO_ID, 17, denpyoId);
        d.QB_MEISAI_NO = meisaiNo;
        d.TRD_YMD = trdYmd;
        StrToFixed(d.QB_SLIP_NO, 6, H.SlipNo);
        d.CSTM_CD = cstmCd;
        StrToFixed(d.CSTM_NM, 32, H.CstmNm);
        d.CLSS_CD = clssCd;
        StrToFixed(d.TRD_NM, 12, L.Kind->TradeNm);
        StrToFixed(d.MEISAI_OTLN, 40,
                   (kndInp == 4 || kndInp == 8) ? H.DenpyoOtln : L.MeisaiOtln);
        d.KW_TRD_GAK = hUnsigned;
        d.KW_CMTX_GAK = mUnsigned;
        d.QB_WTAX = c.QB_WTAX;
        d.QB_CMTXACC = cmtxAcc;
        d.KND_INP = kndInp;
        d.KEIZYO_KBN = rule;
        lstDenpyo->Add(d);
    }
    // The last day and the last entry are still open when the loop ends.
    b.StoreDay();
    b.Flush();
}


void TDMQBSTKWSLIP::SortAndNumber()
{
    lstTrade->SetCompareItemsOf<TKW_TRADE>([](const TKW_TRADE& A, const TKW_TRADE& B) { return kwCmp(A.TRD_YMD, B.TRD_YMD); });
    lstTrade->Sort();
    lstSiwak->SetCompareItemsOf<TKW_SLIP>([](const TKW_SLIP& A, const TKW_SLIP& B) {
        int r;
        // The date must lead, because Make_SumTrd_List stops at the first entry of another day.
        // Slip id and line number come last to settle entries that agree in all else.
        if ((r = kwCmp(A.KEIJO_YMD, B.KEIJO_YMD)) || (r = kwCmp(A.KND_INP, B.KND_INP)) || (r = kwCmp(A.DSP_ORDER, B.DSP_ORDER)) ||
            (r = kwCmpText(A.DC_KCD, B.DC_KCD)) || (r = kwCmpText(A.DC_HCD, B.DC_HCD)) || (r = kwCmpText(A.CC_KCD, B.CC_KCD)) ||
            (r = kwCmpText(A.CC_HCD, B.CC_HCD)) || (r = kwCmpText(A.WTAX, B.WTAX)) || (r = kwCmp(A.JIGYO_KBN, B.JIGYO_KBN)) ||
            (r = kwCmp(A.ZEI_RITU, B.ZEI_RITU)) || (r = kwCmp(A.TORI_CD, B.TORI_CD)) || (r = kwCmp(A.BUMON_CD, B.BUMON_CD)) ||
            (r = kwCmpText(A.DENPYO_ID, B.DENPYO_ID)))
            return r;
        return kwCmp(A.MEISAI_NO, B.MEISAI_NO);
    });
    lstSiwak->Sort();
    // numbering: 1 .. 999999, then on with 1
    DM_CTRLINFO->Refresh();
    int n = kwCtrl("LAST_JIDOSIWAKE_NO");
    // The new numbers by provisional number (1 up to the entries made).
    std::vector<TKW_SIWAKENO> byOld(static_cast<std::size_t>(std::max(iTempNo, 1)), TKW_SIWAKENO{-1, 0, 0});
    // Gives null for a number that no entry used, and the callers then leave the record as it is.
    auto numbersOf = [&byOld](int Old) -> const TKW_SIWAKENO* {
        if (Old < 0 || Old >= static_cast<int>(byOld.size()) || byOld[static_cast<std::size_t>(Old)].OLD_TEMP_NO < 0)
            return nullptr;
        return &byOld[static_cast<std::size_t>(Old)];
    };
    for (int i = 0; i < lstSiwak->Count(); ++i) {
        auto* e = static_cast<TKW_SLIP*>(lstSiwak->ItemPtr(i));
        // Goes on from the last number used and skips 0 at the wrap: 999998 gives 999999, and
        // 999999 gives 1000001 % 1000000 = 1.
        n = (n == 999999 ? n + 2 : n + 1) % 1000000;
        if (e->TEMP_NO >= static_cast<int>(byOld.size()))
            byOld.resize(static_cast<std::size_t>(e->TEMP_NO) + 1, TKW_SIWAKENO{-1, 0, 0});
        // The old number is noted here before it is overwritten below. If provisional entry 3
        // sorts first and the last number was 41, it becomes number 42 at position 1.
        if (e->TEMP_NO >= 0)
            byOld[static_cast<std::size_t>(e->TEMP_NO)] = TKW_SIWAKENO{e->TEMP_NO, n, i + 1};
        e->SIWAK_NO = n;
        e->TEMP_NO = i + 1;
    }
    // The loop changed SIWAK_NO and TEMP_NO, which the compare function does not look at, so the
    // order still holds.
    lstSiwak->SetSorted(true);
    // byOld is indexed by the old number, so the records are added in ascending order and need no
    // sort.
    for (const TKW_SIWAKENO& no : byOld)
        if (no.OLD_TEMP_NO >= 0)
            lstSiwakeNo->Add(no);
    lstSiwakeNo->SetSorted(true);
    for (int i = 0; i < lstDenpyo->Count(); ++i) {
        auto* d = static_cast<TKW_DENPYO*>(lstDenpyo->ItemPtr(i));
        if (const TKW_SIWAKENO* no = numbersOf(d->TEMP_NO)) {
            d->SIWAK_NO = no->SIWAK_NO;
            d->TEMP_NO = no->NEW_TEMP_NO;
        }
    }
    for (int i = 0; i < lstClss->Count(); ++i) {
        auto* c = static_cast<TKW_CLSS*>(lstClss->ItemPtr(i));
        if (const TKW_SIWAKENO* no = numbersOf(c->TEMP_NO)) {
            c->SIWAK_NO = no->SIWAK_NO;
            c->TEMP_NO = no->NEW_TEMP_NO;
        }
    }
    // Entries are ordered by their position in the entry list, so that the
    // wrap after 999999 keeps lines and splits beside their entry.
    lstDenpyo->SetCompareItemsOf<TKW_DENPYO>([](const TKW_DENPYO& A, const TKW_DENPYO& B) {
        const int r = kwCmp(A.TEMP_NO, B.TEMP_NO);
        return r ? r : kwCmp(A.MEISAI_NO, B.MEISAI_NO);
    });
    // The quick pass needs positions from 1 to the number of entries, which the renumbering has
    // just given to the lines.
    if (!kwOrderLinesByEntry(*lstDenpyo, lstSiwak->Count()))
        lstDenpyo->Sort();
    lstClss->SetCompareItemsOf<TKW_CLSS>([](const TKW_CLSS& A, const TKW_CLSS& B) { return kwCmp(A.TEMP_NO, B.TEMP_NO); });
    lstClss->Sort();
    // The earlier first date of both sides. A side without rows has -1, which must not win the
    // minimum; with both empty the result is -1.
    recRendo.QB_TAIRYU_YMD = iUrYMD == -1 ? iSiYMD : (iSiYMD == -1 ? iUrYMD : std::min(iUrYMD, iSiYMD));
    FillWorkPaths();
}

const TKW_CLSS* TDMQBSTKWSLIP::SplitOf(int TempNo) const
{
    // The splits are sorted by position once numbered: a bisection.
    if (lstClss->Count() == 0)
        return nullptr;
    // The compare function reads TEMP_NO alone, so the rest of the key can stay empty. An entry
    // with fewer than two departments has no split record and gives null. The result points into
    // the list and is not the caller's to delete.
    TKW_CLSS key{};
    key.TEMP_NO = TempNo;
    const int i = lstClss->IndexOf(key);
    return i < 0 ? nullptr : static_cast<const TKW_CLSS*>(lstClss->ItemPtr(i));
}

// ---- pending check -----------------------------------------------------------------

bool TDMQBSTKWSLIP::CheckTairyu(bool LK_ISHDCHECK)
{
    DM_CTRLINFO->Refresh();
    const int st = kwCtrl("RENDO_START_YMD");
    // Without a start date nothing can be pending.
    if (st == 0)
        return false;
    if (kwCtrl("KND_RENDO") == 1 && !LK_ISHDCHECK)
        return false;
    ShowWaitMessage(this, QStringLiteral("ＫＷ仕訳データ"), QStringLiteral("滞留仕訳チェック中"));
    bool pending = false;
    // The wait message must go away when a query fails too; the exception is then passed on.
    try {
        for (bool sales : {true, false}) {
            // The values follow the order of :ST_YMD and :ED_YMD in PendingSql, with the link code
            // last if the text asks for it.
            QVariantList params{st, kwCtrl("LAST_PROC_YMD")};
            const QString sql = PendingSql(sales, QStringLiteral("COUNT(DISTINCT D.DENPYO_ID) AS CNT"));
            if (sql.contains(QStringLiteral(":CD")))
                params << KwLoginLinkCode();
            if (kwConnection()->ExecSQLScalar(sql, params).toInt() > 0) {
                pending = true;
                // One pending slip settles the answer, so purchases are not queried after a hit in
                // sales.
                break;
            }
        }
    } catch (...) {
        CloseWaitMessage();
        throw;
    }
    CloseWaitMessage();
    return pending;
}

TKW_TRDYMD TDMQBSTKWSLIP::GetTrdYMD()
{
    DM_CTRLINFO->Refresh();
    TKW_TRDYMD r;
    int mins[2] = {0, 0}, maxs[2] = {0, 0};
    for (int s = 0; s < 2; ++s) {
        QVariantList params{kwCtrl("RENDO_START_YMD"), kwCtrl("LAST_PROC_YMD")};
        // Fetches both dates with one scalar query as text, for example 20240401,20240430. A side
        // without slips gives 0,0.
        const QString sql = PendingSql(s == 0, QStringLiteral("COALESCE(MIN(D.TRD_YMD), 0) || ',' || COALESCE(MAX(D.TRD_YMD), 0)"));
        if (sql.contains(QStringLiteral(":CD")))
            params << KwLoginLinkCode();
        const QStringList v = kwConnection()->ExecSQLScalar(sql, params).toString().split(QLatin1Char(','));
        mins[s] = v.value(0).toInt();
        maxs[s] = v.value(1).toInt();
    }
    // 0 means an empty side and would win the minimum, so it is sorted out first; the maximum
    // below needs no such care. With both sides empty both dates are 0.
    if (mins[0] == 0)
        r.FIRST_YMD = mins[1];
    else if (mins[1] == 0)
        r.FIRST_YMD = mins[0];
    else
        r.FIRST_YMD = std::min(mins[0], mins[1]);
    r.LAST_YMD = std::max(maxs[0], maxs[1]);
    return r;
}

// ---- check-list support --------------------------------------------------------------

void TDMQBSTKWSLIP::Init_PrtIdx_ImgList()
{
    // Make_SumTrd_List starts again with the first day.
    Idx_Prt = 0;
    PrtImageList->Clear();
    int lineNo = 0;
    auto add = [&](int Kind, int LSeq, const QString& LText, const QString& LMark, int RSeq, const QString& RText,
                   const QString& RMark) {
        TKW_PRTIMAGE p{};
        p.LineKind = Kind;
        // A spacer (kind 0) repeats the number of the line before it, so spacers leave no gap in
        // the count.
        p.LineNo = Kind == 0 ? lineNo : ++lineNo;
        p.LeftSeq = LSeq;
        StrToFixed(p.LeftText, 16, LText);
        StrToFixed(p.LeftMark, 16, LMark);
        p.RightSeq = RSeq;
        StrToFixed(p.RightText, 16, RText);
        StrToFixed(p.RightMark, 16, RMark);
        PrtImageList->Add(p);
    };
    struct TPair {
        int Left, Right;
        const char* LHead;
        const char* RHead;
        int LRule, RRule;
    };
    const TPair pairs[] = {
        {1, 5, "【現金売上取引】", "【現金仕入取引】", recRendo.QB_KND_UR_CAS, recRendo.QB_KND_SI_CAS},
        {2, 6, "【掛売上取引】", "【掛仕入取引】", recRendo.QB_KND_UR_URK, recRendo.QB_KND_SI_KAK},
        {4, 8, "【入金取引】", "【支払取引】", recRendo.QB_KND_UR_RCV, recRendo.QB_KND_SI_PAY},
    };
    auto kinds = [](int Sel) {
        std::vector<std::pair<int, QString>> v;
        std::unique_ptr<TFDQuery> q(new TFDQuery());
        q->ConnectionName = DMConnectionName();
        q->SQL->SetText(QStringLiteral("SELECT TRADE_SEQ, TRADE_NM FROM QB_TRADKIND WHERE KND_SEL_TRADE = :K "
                                       "ORDER BY DSP_ORDER, TRADE_SEQ"));
        q->ParamByName(QStringLiteral("K"))->SetAsInteger(Sel);
        q->Open();
        for (; !q->Eof(); q->Next())
            v.emplace_back(q->FieldByName(QStringLiteral("TRADE_SEQ"))->GetAsInteger(),
                           q->FieldByName(QStringLiteral("TRADE_NM"))->GetAsString());
        return v;
    };
    for (const TPair& p : pairs) {
        add(0, 0, QString(), QString(), 0, QString(), QString());
        // An asterisk marks a heading whose posting rule is 0.
        add(1, 0, QString::fromUtf8(p.LHead), p.LRule == 0 ? QStringLiteral("*") : QString(), 0, QString::fromUtf8(p.RHead),
            p.RRule == 0 ? QStringLiteral("*") : QString());
        const auto l = kinds(p.Left), r = kinds(p.Right);
        // The shorter side is filled up with number 0 and blank text: 6 kinds beside 4 give 6
        // lines.
        for (std::size_t i = 0; i < std::max(l.size(), r.size()); ++i)
            add(2, i < l.size() ? l[i].first : 0, i < l.size() ? l[i].second : QString(), QString(),
                i < r.size() ? r[i].first : 0, i < r.size() ? r[i].second : QString(), QString());
        add(3, 0, QStringLiteral("［計］"), QString(), 0, QStringLiteral("［計］"), QString());
    }
    // Added only when the last page still has room; a page that is exactly full gets no such line.
    if (PrtImageList->Count() % PrtLinesPerPage != 0)
        add(4, 0, QStringLiteral("－以下余白－"), QString(), 0, QString(), QString());
}

int TDMQBSTKWSLIP::Make_SumTrd_List()
{
    SumTradeList->Clear();
    // 0 tells the caller that all days have been read.
    if (Idx_Prt >= lstSiwak->Count())
        return 0;
    const int ymd = static_cast<const TKW_SLIP*>(lstSiwak->ItemPtr(Idx_Prt))->KEIJO_YMD;
    TSumTrd_Rec cur{};
    bool has = false;
    while (Idx_Prt < lstSiwak->Count()) {
        const auto* e = static_cast<const TKW_SLIP*>(lstSiwak->ItemPtr(Idx_Prt));
        // Idx_Prt stays on this entry, so the next call begins with its day.
        if (e->KEIJO_YMD != ymd)
            break;
        // The flag is needed for the first entry, because the empty cur already holds a Trd_Seq of
        // 0.
        if (!has || e->TRADE_SEQ != cur.Trd_Seq) {
            if (has)
                SumTradeList->Add(cur);
            cur = TSumTrd_Rec{e->TRADE_SEQ, Currency(), Currency()};
            has = true;
        }
        cur.TRD_GAK += e->KW_TRD_GAK;
        cur.ZEI_GAK += e->KW_CMTX_GAK;
        ++Idx_Prt;
    }
    // The last sum of the day is still open after the loop.
    if (has)
        SumTradeList->Add(cur);
    SumTradeList->SetCompareItemsOf<TSumTrd_Rec>([](const TSumTrd_Rec& A, const TSumTrd_Rec& B) { return kwCmp(A.Trd_Seq, B.Trd_Seq); });
    SumTradeList->Sort();
    return ymd;
}

TSumTrd_Rec TDMQBSTKWSLIP::GetSumRec(int ASeq) const
{
    // Serves the day read last by Make_SumTrd_List. A trade kind without entries gives a record of
    // zeros, so the caller can print it without a test.
    for (int i = 0; i < SumTradeList->Count(); ++i) {
        const auto* r = static_cast<const TSumTrd_Rec*>(SumTradeList->ItemPtr(i));
        if (r->Trd_Seq == ASeq)
            return *r;
    }
    return TSumTrd_Rec{0, Currency(), Currency()};
}
