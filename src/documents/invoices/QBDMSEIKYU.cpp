// The invoice engine: lifecycle, cached configuration, the list build and
// the orders of the list.
#include "documents/invoices/QBDMSEIKYU.h"

#include "shell/QBTraceLog.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "documents/invoices/QBDMSEIKYU_Util.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBSystemIni.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QCoreApplication>
#include <QDate>
#include <QSet>
#include <algorithm>

using namespace seikyu;

namespace {

const QString kIniSection = QStringLiteral("TDMQBDMSEIKYU");

// Compares instead of subtracting, so values far apart cannot overflow into the wrong sign. The
// result is exactly -1, 0 or 1.
int CompareInt(int A, int B) { return A < B ? -1 : (A > B ? 1 : 0); }

// The list orders (ties fall to the next key).
enum TSortKind { skCode, skBilCD, skInitial, skTantCD, skTantoInitial, skTantoCode };

// Gives a three-way result for one of the list orders. Each case compares its leading keys and
// returns at the first difference. What is still equal falls through to the shared tail, customer
// code and then sequence number, so two invoices of one customer on the same date keep a fixed
// order. Only skCode returns directly and looks at nothing but the customer code.
int CompareBil(const TBilList_Rec& A, const TBilList_Rec& B, int Kind)
{
    int c = 0;
    auto initial = [](const TBilList_Rec& R) { return FixedToStr(R.sInitial, 3); };
    switch (Kind) {
    case skCode:
        return CompareInt(A.iBilCstmCD, B.iBilCstmCD);
    case skInitial:
        if ((c = CompareInt(A.iBilDateNew, B.iBilDateNew)) != 0)
            return c;
        // The string comparison may return a number of any size, so it is cut down to -1 or 1 like
        // the other keys.
        if ((c = initial(A).compare(initial(B))) != 0)
            return c < 0 ? -1 : 1;
        break;
    case skTantCD:
        if ((c = CompareInt(A.iBilDateNew, B.iBilDateNew)) != 0)
            return c;
        if ((c = CompareInt(A.iTantoCD, B.iTantoCD)) != 0)
            return c;
        break;
    case skTantoInitial:
        if ((c = CompareInt(A.iTantoCD, B.iTantoCD)) != 0)
            return c;
        if ((c = CompareInt(A.iBilDateNew, B.iBilDateNew)) != 0)
            return c;
        if ((c = initial(A).compare(initial(B))) != 0)
            return c < 0 ? -1 : 1;
        break;
    case skTantoCode:
        if ((c = CompareInt(A.iTantoCD, B.iTantoCD)) != 0)
            return c;
        if ((c = CompareInt(A.iBilDateNew, B.iBilDateNew)) != 0)
            return c;
        break;
    default: // skBilCD
        if ((c = CompareInt(A.iBilDateNew, B.iBilDateNew)) != 0)
            return c;
        break;
    }
    if ((c = CompareInt(A.iBilCstmCD, B.iBilCstmCD)) != 0)
        return c;
    return CompareInt(A.iBilSeqNo, B.iBilSeqNo);
}

// Chosen codes reach the statements only as integers: text that is no
// integer is left out, each code a bound value of its own.
QString IntInList(const QStringList& Codes, const QString& Prefix, QVariantMap& Params)
{
    // For codes "12", "abc" and " 7" with prefix CSEL the result is "(:CSEL0,:CSEL1)", and Params
    // gains CSEL0 = 12 and CSEL1 = 7. The number comes from the names kept so far, so a skipped
    // code leaves no gap. Two lists that share one Params map need different prefixes, as
    // HistorySql does with CSEL and TSEL, or the second would overwrite the values of the first.
    QStringList names;
    for (const QString& s : Codes) {
        bool ok = false;
        const int v = s.trimmed().toInt(&ok);
        if (!ok)
            continue;
        const QString n = QStringLiteral("%1%2").arg(Prefix).arg(names.size());
        Params.insert(n, v);
        names << QLatin1Char(':') + n;
    }
    // An empty IN () is not valid SQL, and leaving the condition out would select every customer.
    // A comparison with NULL is never true, so a selection without one usable code yields no rows.
    if (names.isEmpty())
        return QStringLiteral("(NULL)"); // matches nothing
    return QLatin1Char('(') + names.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace

TDMQBDMSEIKYU::TDMQBDMSEIKYU(TComponent* AOwner) : TDM_001(AOwner)
{
    // Called from a constructor, this runs the version of this class, even if a derived class were
    // to override it.
    DataModuleCreate(this);
}

TDMQBDMSEIKYU::~TDMQBDMSEIKYU()
{
    DataModuleDestroy(this);
}

// Looks the connection up by name at each call and throws when it is missing, so callers can use
// the pointer without a null test.
TFDConnection* TDMQBDMSEIKYU::Conn() const
{
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    if (!C)
        throw Exception(QStringLiteral("Connection [%1] does not exist").arg(DMConnectionName()));
    return C;
}

// Builds the state that lives as long as the module: the record lists, the month limits, the
// switches and cached master data, and the prepared history insert. The lists must exist before
// LoadConfig, which clears and fills several of them.
void TDMQBDMSEIKYU::DataModuleCreate(TObject* Sender)
{
    TDM_001::DataModuleCreate(Sender);
    // Each list is told the size of its record type here, so Add, Item and ItemPtr must be used
    // with that same type later on. DataModuleDestroy deletes these lists, and a list added here
    // has to be added there too.
    BilList = new TObj_List(sizeof(TBilList_Rec));
    BilPrtList = new TObj_List(sizeof(TBilList_Rec));
    UnDisp_BilList = new TObj_List(sizeof(TBilList_Rec));
    FHeldBefore = new TObj_List(sizeof(TBilList_Rec));
    DenpyoList = new TObj_List(sizeof(TDenpyoList_Rec));
    MeisaiList = new TObj_List(sizeof(TMeisaiList_Rec));
    KotokuList = new TObj_List(sizeof(TKotokuList_Rec));
    BmList = new TObj_List(sizeof(TBmList_Rec));
    SalesList = new TObj_List(sizeof(TSalesList_Rec));
    BankList = new TObj_List(sizeof(TBankList_Rec));
    StyleList = new TObj_List(sizeof(TBilList_Rec));
    DlvStyleList = new TObj_List(sizeof(TDlvStyle_Rec));
    LayoutList = new TObj_List(sizeof(TLayoutRec));
    LayoutDspList = new TObj_List(sizeof(TLayoutRec));
    CmtxList = new TObj_List(sizeof(TCmtxRec));
    ListDspNm = new TObj_List(sizeof(TDspNm_Rec));
    // This is only the starting order. SortBy installs another comparison before each of its
    // sorts.
    BilList->SetCompareItemsOf<TBilList_Rec>(
        [](const TBilList_Rec& A, const TBilList_Rec& B) { return CompareBil(A, B, skCode); });
    SalesList->SetCompareItemsOf<TSalesList_Rec>([](const TSalesList_Rec& A, const TSalesList_Rec& B) {
        const int c = CompareInt(A.iDspOdr, B.iDspOdr);
        return c ? c : CompareInt(A.iCmtxRit, B.iCmtxRit);
    });
    // Another workstation's month or year update may have moved the months
    // since they were read: every run starts from the rows as they stand.
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    iDenSQLMode = IsNone;
    iMinTrdDate = 0;
    // Zero and 99999999 together mean no limit on the trade date. MakeBilList tests for exactly
    // this pair to decide whether the detail rows have to be searched at all.
    iMaxTrdDate = 99999999;
    if (DM_MOSINFO) {
        iMos60StYMD = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
        // The last day of the last closed fiscal year: the month before the
        // first month of the fiscal year that holds month 60.
        const int kisyu = DM_MOSINFO->GetKisyuIndex(60);
        iLastMoYMD = DM_MOSINFO->AsInteger(kisyu - 1, QStringLiteral("ED_YMD"));
    }
    LoadSwitches();
    LoadConfig();
    MakeCmtxTemplates();
    Is_Complete_Lock = false;
    Is_Need_Not_Lock = false;
    if (DMQB_MASTER)
        FViewStartIdx = DMQB_MASTER->GetViewStartIdx();
    if (DM_CTRLINFO)
        FIsKiriageEX = DM_CTRLINFO->AsInteger(QStringLiteral("IS_KIRIAGE_EX")) == 1;
    bTestPrtHikae = bTestPrtKari = bLastOnly = bDspUtiwake = false;

    // The history insert: every column but the free trade-name columns,
    // parameters named like the columns.
    qryInsBLRIREKI = new TFDQuery(this);
    qryInsBLRIREKI->ConnectionName = DMConnectionName();
    if (DMQB_MASTER) {
        // The history row with BIL_SEQ 0 is opened only as the source from which the insert
        // statement is made. The names gathered in ex are the columns to leave out.
        auto src = NewQuery(QStringLiteral("SELECT  *  FROM  QB_BLRIREKI  WHERE  BIL_SEQ  =  0"));
        src->Open();
        TStringList ex;
        for (const char* n : {"PP_TRADE_UR1_NM", "PP_TRADE_UR2_NM", "PP_TRADE_UR3_NM", "PP_TRADE_NE_NM",
                              "PP_TRADE_MO_NM", "PP_TRADE_SHOKAKARI_NM", "PP_TRADE_RCV"})
            ex.Add(QString::fromLatin1(n));
        DMQB_MASTER->MakeInsertSQL_Ex(src.get(), qryInsBLRIREKI, QStringLiteral("QB_BLRIREKI"), &ex);
    }
    // The default cancel test asks the wait window. The member can be replaced, and PollCancel
    // also copes with an empty one.
    OnCancelPoll = [] { return IsCancelRequested(); };
}

void TDMQBDMSEIKYU::DataModuleDestroy(TObject* Sender)
{
    // An issue whose output never ended was not output.
    if (FIssueHeld) {
        // This runs from the destructor, where an exception that escapes would end the program.
        // Both clean-up steps therefore swallow their errors, and a failure in the first does not
        // keep the second from running. They come before the deletes, while the lists still exist.
        try {
            EndHeldIssue(false);
        } catch (...) {
        }
    }
    if (Is_Complete_Lock && DMQB_LOCK) {
        try {
            DMQB_LOCK->UnLockCstm_MENU(QStringLiteral("SEIMN"), TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
        } catch (...) {
        }
    }
    // The loop goes over the addresses of the members rather than their values, so that each
    // member itself can be set to null after its list is deleted.
    for (TObj_List** L : {&BilList, &BilPrtList, &UnDisp_BilList, &FHeldBefore, &DenpyoList, &MeisaiList, &KotokuList, &BmList,
                          &SalesList, &BankList, &StyleList, &DlvStyleList, &LayoutList, &LayoutDspList, &CmtxList,
                          &ListDspNm}) {
        delete *L;
        *L = nullptr;
    }
    TDM_001::DataModuleDestroy(Sender);
}

bool TDMQBDMSEIKYU::PollCancel()
{
    // Once a cancel has been seen it stays set, and the callback is not asked again. MakeBilList
    // clears the flag at the start of a build, so all the loops of one run agree on the outcome.
    if (FCancelled)
        return true;
    if (OnCancelPoll && OnCancelPoll())
        FCancelled = true;
    return FCancelled;
}

// ---- configuration -----------------------------------------------------------

void TDMQBDMSEIKYU::LoadSwitches()
{
    // A missing or blank entry gives the default. Otherwise only the number 1 counts as on: "0",
    // "2" and text that is no number all give false.
    auto flag = [](const char* Key, bool Default) {
        const QString v = ReadCompanyIni(kIniSection, QString::fromLatin1(Key)).trimmed();
        if (v.isEmpty())
            return Default;
        return v.toInt() == 1;
    };
    bChkNoBilPrt = flag("ChkNoBilPrt", false);
    bUpdNoBilPrt = flag("UpdNoBilPrt", true);
    bChkNoTradeZanZero = flag("ChkNoTrade", true);
}

// The check menu MORE has its own switch, and the other menus share the second one. The value is
// written to the settings as well as to the member, because MakeBilList calls LoadSwitches and
// would otherwise bring back the old value.
void TDMQBDMSEIKYU::SetIncludeNoBilPrt(const QString& sMenu, bool bInclude)
{
    const QString v = bInclude ? QStringLiteral("1") : QStringLiteral("0");
    if (sMenu == QLatin1String("MORE")) {
        bChkNoBilPrt = bInclude;
        WriteCompanyIni(kIniSection, QStringLiteral("ChkNoBilPrt"), v);
    } else {
        bUpdNoBilPrt = bInclude;
        WriteCompanyIni(kIniSection, QStringLiteral("UpdNoBilPrt"), v);
    }
}

void TDMQBDMSEIKYU::SetIncludeNoTradeZanZero(const QString& sMenu, bool bInclude)
{
    // Only the check run drops customers without trade, so for another menu neither the member nor
    // the setting is touched.
    if (sMenu != QLatin1String("MORE"))
        return;
    bChkNoTradeZanZero = bInclude;
    WriteCompanyIni(kIniSection, QStringLiteral("ChkNoTrade"), bInclude ? QStringLiteral("1") : QStringLiteral("0"));
}

// Reads the company settings, accounts, layouts and styles again. It runs at creation and again in
// each list build, so changes made to the masters in between reach the next list. The lists it
// fills are cleared first, or a second call would double their rows.
void TDMQBDMSEIKYU::LoadConfig()
{
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        Jisha.iKndCmtxShift = DM_CTRLINFO->AsInteger(QStringLiteral("KND_CMTX_SHIFT"));
        Jisha.iKndCmtxHasu = DM_CTRLINFO->AsInteger(QStringLiteral("KND_CMTX_HASU"));
        Jisha.iIsPrtHikae = DM_CTRLINFO->AsInteger(QStringLiteral("IS_PRT_BIL_HIKAE"));
    }
    BankList->Clear();
    {
        auto Q = OpenQuery(QStringLiteral(
            "SELECT BANK_SEQ, BANK_NAME, KND_YOKIN, KOUZA_NO, KOUZA_KANA, BANK_HIST_SEQ FROM QB_BANKMSTR ORDER BY BANK_SEQ"));
        for (Q->First(); !Q->Eof(); Q->Next()) {
            TBankList_Rec B;
            B.iBankSeq = ColInt(Q.get(), "BANK_SEQ");
            SetT(B.sBankNM, ColStr(Q.get(), "BANK_NAME"));
            if (DMQB_MASTER)
                SetT(B.sYokinNM, DMQB_MASTER->KouzaNameSeikyu(ColInt(Q.get(), "KND_YOKIN")));
            SetT(B.sKozaNo, ColStr(Q.get(), "KOUZA_NO"));
            SetT(B.UKETORI_KANA, ColStr(Q.get(), "KOUZA_KANA"));
            B.BANK_HIST_SEQ = ColInt(Q.get(), "BANK_HIST_SEQ");
            BankList->Add(B);
        }
    }
    // The row with BIL_SEQ 0 names the usual layout, while LoadStyles and LoadLayouts take only
    // rows above 0. GetBilStyle falls back on this number.
    USUAL_LAYOUT_SEQ =
        Conn()->ExecSQLScalar(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_BLSTYLE WHERE BIL_SEQ = 0")).toInt();
    LoadLayouts();
    LoadStyles();
    DlvStyleList->Clear();
    {
        auto Q = OpenQuery(QStringLiteral("SELECT LAYOUT_SEQ, CNT_LINES FROM QB_PRLAYOUT WHERE LAYOUT_SEQ > -1 AND "
                                          "KND_LAYOUT = 1 ORDER BY LAYOUT_SEQ"));
        for (Q->First(); !Q->Eof(); Q->Next()) {
            TDlvStyle_Rec D;
            D.LAYOUT_SEQ = ColInt(Q.get(), "LAYOUT_SEQ");
            D.CNT_LINES = ColInt(Q.get(), "CNT_LINES");
            DlvStyleList->Add(D);
        }
    }
    // Delivery slips follow the same scheme: row 0 names the usual layout, and FillFromCustomerRow
    // puts it in for a customer whose own layout number is 0.
    DLV_USUAL_SEQ =
        Conn()->ExecSQLScalar(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_DVSTYLE WHERE DENPYO_SEQ = 0")).toInt();
}

// Fills two lists from one query: LayoutDspList keeps the display order of the query, LayoutList
// is sorted by layout number afterwards. The inner join leaves out a layout that has no style row
// above 0.
void TDMQBDMSEIKYU::LoadLayouts()
{
    LayoutList->Clear();
    LayoutDspList->Clear();
    auto Q = OpenQuery(QStringLiteral(
        "SELECT L.LAYOUT_SEQ, L.LAYOUT_NM, L.IS_DOT, L.IS_VRM_FORM, L.DSP_ORDER, L.IS_PRT_HIKAE_WITH_SOFU, "
        "L.IS_COLOR_OVL, L.OVL_COLOR, S.KND_BIL_STYLE FROM QB_PRLAYOUT L INNER JOIN QB_BLSTYLE S ON "
        "S.LAYOUT_SEQ = L.LAYOUT_SEQ AND S.BIL_SEQ > 0 WHERE L.KND_LAYOUT = 2 AND L.LAYOUT_SEQ > 0 ORDER BY L.DSP_ORDER"));
    for (Q->First(); !Q->Eof(); Q->Next()) {
        TLayoutRec L;
        L.LAYOUT_SEQ = ColInt(Q.get(), "LAYOUT_SEQ");
        SetT(L.LAYOUT_NM, ColStr(Q.get(), "LAYOUT_NM"));
        L.IS_DOT = ColInt(Q.get(), "IS_DOT");
        L.IS_VRM_FORM = ColInt(Q.get(), "IS_VRM_FORM");
        L.DSP_ORDER = ColInt(Q.get(), "DSP_ORDER");
        L.IS_PRT_HIKAE_WITH_SOFU = ColInt(Q.get(), "IS_PRT_HIKAE_WITH_SOFU");
        L.IS_COLOR_OVL = ColInt(Q.get(), "IS_COLOR_OVL");
        L.OVL_COLOR = ColInt(Q.get(), "OVL_COLOR");
        L.KND_BIL_STYLE = ColInt(Q.get(), "KND_BIL_STYLE");
        LayoutDspList->Add(L);
        LayoutList->Add(L);
    }
    LayoutList->SetCompareItemsOf<TLayoutRec>(
        [](const TLayoutRec& A, const TLayoutRec& B) { return CompareInt(A.LAYOUT_SEQ, B.LAYOUT_SEQ); });
    LayoutList->Sort();
}

void TDMQBDMSEIKYU::LoadStyles()
{
    StyleList->Clear();
    // The accounts of a style are joined from their history rows; a style
    // whose accounts have no history row yet is still a style (its bank
    // fields stay empty) rather than a missing one.
    auto Q = OpenQuery(QStringLiteral(
        "SELECT S.*, B1.BANK_NAME AS BANK_NM1, B1.KND_YOKIN AS KND_YOKIN1, B1.KOUZA_KANA AS UKETORI_KANA1, "
        "B1.KOUZA_NO AS KOUZA_NO1, B2.BANK_NAME AS BANK_NM2, B2.KND_YOKIN AS KND_YOKIN2, "
        "B2.KOUZA_KANA AS UKETORI_KANA2, B2.KOUZA_NO AS KOUZA_NO2, B3.BANK_NAME AS BANK_NM3, "
        "B3.KND_YOKIN AS KND_YOKIN3, B3.KOUZA_KANA AS UKETORI_KANA3, B3.KOUZA_NO AS KOUZA_NO3 "
        "FROM QB_BLSTYLE S LEFT JOIN QB_BANKHIST B1 ON B1.BANK_HIST_SEQ = S.BANK_HIST_SEQ1 "
        "LEFT JOIN QB_BANKHIST B2 ON B2.BANK_HIST_SEQ = S.BANK_HIST_SEQ2 "
        "LEFT JOIN QB_BANKHIST B3 ON B3.BANK_HIST_SEQ = S.BANK_HIST_SEQ3 WHERE    BIL_SEQ > 0 "));
    for (Q->First(); !Q->Eof(); Q->Next()) {
        // A style is kept as a complete invoice record, read by the same routine as a history row.
        // GetBilStyle can then hand it out as the starting point of a new invoice, and the
        // customer's values are laid over it.
        TBilList_Rec R;
        ReadHistoryRow(Q.get(), R, true);
        StyleList->Add(R);
    }
    StyleList->SetCompareItemsOf<TBilList_Rec>(
        [](const TBilList_Rec& A, const TBilList_Rec& B) { return CompareInt(A.LAYOUT_SEQ, B.LAYOUT_SEQ); });
    StyleList->Sort();
}

void TDMQBDMSEIKYU::LoadDspNames()
{
    ListDspNm->Clear();
    auto Q = OpenQuery(QStringLiteral(
        "SELECT TRD_GR_SEQ, TRADE_SEQ, DSP_NM_MEI FROM QB_TRADNAME WHERE KND_DOC = 2 ORDER BY TRD_GR_SEQ, TRADE_SEQ"));
    for (Q->First(); !Q->Eof(); Q->Next()) {
        TDspNm_Rec D;
        D.TRD_GR_SEQ = ColInt(Q.get(), "TRD_GR_SEQ");
        D.TRADE_SEQ = ColInt(Q.get(), "TRADE_SEQ");
        SetT(D.DSP_NM_MEI, ColStr(Q.get(), "DSP_NM_MEI"));
        ListDspNm->Add(D);
    }
}

// Searches the names loaded by LoadDspNames for the pair of group and trade number. A pair without
// a row gives an empty string, so the caller has to supply its own wording in that case.
QString TDMQBDMSEIKYU::GetDspNM(int TrdGrSeq, int TradeSeq) const
{
    for (int i = 0; i < ListDspNm->Count(); ++i) {
        const auto* D = static_cast<const TDspNm_Rec*>(ListDspNm->ItemPtr(i));
        if (D->TRD_GR_SEQ == TrdGrSeq && D->TRADE_SEQ == TradeSeq)
            return FixedToStr(D->DSP_NM_MEI);
    }
    return QString();
}

// Returns a copy, so the caller may change the record without touching the cached style. Number 0
// stands for the usual layout. With usual layout 3 and a request for 8 that has no style, the
// first pass finds nothing and writes the trace line, and the second pass returns style 3.
TBilList_Rec TDMQBDMSEIKYU::GetBilStyle(int iSeq)
{
    const int seq = iSeq == 0 ? USUAL_LAYOUT_SEQ : iSeq;
    for (int pass = 0; pass < 2; ++pass) {
        const int want = pass == 0 ? seq : USUAL_LAYOUT_SEQ;
        for (int i = 0; i < StyleList->Count(); ++i) {
            const auto* R = static_cast<const TBilList_Rec*>(StyleList->ItemPtr(i));
            if (R->LAYOUT_SEQ == want)
                return *R;
        }
        // A layout without its style row (deleted or never made) prints in
        // the usual style; the run goes on.
        if (pass == 0)
            WriteTraceLog(QStringLiteral("請求書: レイアウト%1の書式がないため、通常の書式で作成します。").arg(seq), 0);
    }
    // Even the usual layout has no style row. The caller still gets a record that carries the
    // usual layout number, so the list can be built.
    TBilList_Rec Empty;
    Empty.LAYOUT_SEQ = USUAL_LAYOUT_SEQ;
    return Empty;
}

// ---- run modes ----------------------------------------------------------------

void TDMQBDMSEIKYU::DeriveModes()
{
    iPrtMode = IsOther;
    bNeedUpdate = false;
    bInspect = false;
    const QString m = sSeikyuMenu;
    if (m == QLatin1String("JIZEN")) {
        iProcMode = IsPreView;
    } else if (m == QLatin1String("KOUSIN")) {
        iProcMode = IsPreView;
        bNeedUpdate = true;
    } else if (m == QLatin1String("MORE")) {
        iProcMode = IsCheck;
        bNeedUpdate = true;
    } else if (m == QLatin1String("TOIAWASE") || m == QLatin1String("KAKUNIN")) {
        // The history menus share one process mode. bInspect separates RIREKI and INSATU, which
        // show what was recorded, from TOIAWASE and KAKUNIN, which take customer data from the
        // current master and allow updates.
        iProcMode = IsRePlay;
        bValidOnly = iIsMukoHyoji == 0;
        bLastOnly = iIsSaisinNomi == 1;
        bNeedUpdate = true;
    } else if (m == QLatin1String("RIREKI") || m == QLatin1String("INSATU")) {
        iProcMode = IsRePlay;
        bValidOnly = iIsMukoHyoji == 0;
        bInspect = true;
    }
    if (iProcMode == IsPreView) {
        // Kind 1 makes new invoices for the chosen date, by closing day or at any time. Another
        // kind makes replacements for issued invoices marked for a new print, which bring their
        // own dates, so no run date is set here.
        if (iPrtKbn == 1) {
            iPrtMode = IsYet;
            iCurrBilDate = iSeikyuDate;
            if (iSimebiKbn == 1) {
                iCloseMode = IsSimebi;
                iCurrCloseDay = iSimebi;
            } else {
                iCloseMode = IsZuiji;
            }
        } else {
            iPrtMode = IsNeed;
        }
    } else if (iProcMode == IsRePlay) {
        iMinBilDate = iSeikyuDateStrt;
        iMaxBilDate = iSeikyuDateEnd;
        iMinTrdDate = iTorihikiDateStrt;
        // An end date of 0 means open and becomes 99999999. Together with a start of 0 this
        // switches the trade date filter in MakeBilList off.
        iMaxTrdDate = iTorihikiDateEnd == 0 ? 99999999 : iTorihikiDateEnd;
        iTantChoise = iTantSelKbn == 1 ? IsALLTant : IsSelectTant;
    } else if (iProcMode == IsCheck) {
        bChkYetPrt = bSimebiChokaChk;
        iChkDate = iChkSimebi;
    }
    iCstmChoise = iCstmSelKbn == 1 ? IsALL : IsSelect;
    iPrtOrder = iKbnOdr == 2 ? IsInitial : (iKbnOdr == 3 ? IsTantCD : IsBilCD);
    iPrtOut = iTyohyoType == 1 ? TPrtOut::LIST : (iTyohyoType == 2 ? TPrtOut::BIL : TPrtOut::ALL);
}

// Builds the closing day condition for either of a customer's two closing days. 28 also takes in
// days 29 and 99, and 29 also takes in 99, so that customers closing at the end of a short month
// are not missed. Only the last form contains P_BIL_DAY, so callers bind that parameter only when
// the day is neither 28 nor 29.
static QString CloseDayClause(int SimeSt)
{
    if (SimeSt == 28)
        return QStringLiteral(" AND ((TOKU.BIL_DAY1 IN (28,29,99))  OR (TOKU.BIL_DAY2 IN (28,29,99)))");
    if (SimeSt == 29)
        return QStringLiteral(" AND ((TOKU.BIL_DAY1 IN (29,99))  OR (TOKU.BIL_DAY2 IN (29,99)))");
    return QStringLiteral(" AND ((TOKU.BIL_DAY1 =:P_BIL_DAY)  OR (TOKU.BIL_DAY2 =:P_BIL_DAY))");
}

// Builds the statement for preview and check runs, one row per customer with the latest valid
// invoice. A customer appears only if the history holds a valid row for the last print date of the
// master. The parameters go into P along with the text, so that the two always match.
QString TDMQBDMSEIKYU::CustomerSql(QVariantMap& P) const
{
    QString s = QStringLiteral(
        "SELECT TOKU.CSTM_CD AS BIL_CSTM_CD,TAN.TANTO_NM TAN_TANTO_NM,TOKU.KND_CMTX_SHIFT,TOKU.KND_CMTX_HASU,"
        "TOKU.IS_BIL_PRT,TOKU.IS_BIL_SOFU_PRT,TOKU.KIND,TOKU.IS_JAPAN,TOKU.BIL_BANK_NO1 TOKU_BIL_BANK_NO1,"
        "TOKU.BIL_BANK_NO2 TOKU_BIL_BANK_NO2,TOKU.BIL_BANK_NO3 TOKU_BIL_BANK_NO3,TOKU.IS_BANK_KOBETU "
        "TOKU_IS_BANK_KOBETU,TOKU.INP_YMD,TOKU.BIL_LAYOUT_SEQ,TOKU.DLV_LAYOUT_SEQ,BIL.IS_LAST_BIL,"
        "BIL.IS_CAN_CANCEL,BIL.KND_NEED_PRT,");
    // The aliases tell FinishNewRecord where a figure comes from: YET_ columns hold the last state
    // in the customer master, from which a new invoice continues, and NEED_ columns hold the
    // period and amount of the invoice to be replaced. A check run that also looks for overdue
    // customers may meet both cases and selects both sets.
    if (iProcMode == IsPreView && iPrtMode == IsYet) {
        s += QStringLiteral("TOKU.BIL_LAST_PRT_GAK  YET_OLD_PRT_GAK,TOKU.BIL_LAST_PRT_YMD  YET_OLD_PRT_YMD");
    } else {
        s += QStringLiteral("BIL.BIL_LAST_PRT_GAK  NEED_OLD_PRT_GAK,BIL.ST_BIL_PRT_YMD    NEED_START_YMD,"
                            "BIL.BIL_PRT_YMD       NEED_NEW_PRT_YMD");
        if (iProcMode == IsCheck && bChkYetPrt)
            s += QStringLiteral(",TOKU.BIL_LAST_PRT_GAK  YET_OLD_PRT_GAK,TOKU.BIL_LAST_PRT_YMD  YET_OLD_PRT_YMD");
    }
    s += QStringLiteral(
        " FROM QB_TOKUMSTR TOKU LEFT OUTER JOIN QB_TANTMSTR TAN ON (TAN.TANTO_CD = TOKU.TANTO_CD),"
        " QB_BLRIREKI BIL, QB_TOKULINK LK"
        " WHERE TOKU.IS_BIL_TARGET = 1 AND TOKU.BIL_CSTM_CD < 999999 AND TOKU.CSTM_CD = LK.CSTM_CD AND"
        " LK.LINK_CD = :LINK_CD AND TOKU.CSTM_CD = BIL.BIL_CSTM_CD AND"
        " TOKU.BIL_LAST_PRT_YMD = BIL.BIL_PRT_YMD AND BIL.IS_LAST_BIL = 1");
    P.insert(QStringLiteral("LINK_CD"), bInspect ? -1 : GetMenuLinkCode(MenuString()));
    if (iProcMode == IsPreView) {
        if (iPrtMode != IsYet) {
            s += QStringLiteral(" AND BIL.KND_NEED_PRT = 1");
        } else {
            // Strictly less than: a customer already invoiced on or after the run date is left
            // out. CountAlreadyIssued counts the opposite side, with >=, to explain an empty list.
            s += QStringLiteral(" AND TOKU.BIL_LAST_PRT_YMD <:P_BIL_LAST_PRT_YMD");
            P.insert(QStringLiteral("P_BIL_LAST_PRT_YMD"), iCurrBilDate);
            if (iCloseMode == IsSimebi) {
                s += CloseDayClause(iSimeSt);
                if (iSimeSt != 28 && iSimeSt != 29)
                    P.insert(QStringLiteral("P_BIL_DAY"), iCurrCloseDay);
            }
            // Only a new-invoice run keeps to the chosen customers: a
            // replacement print takes every invoice marked for a new print,
            // and the conditions dialog offers no customer choice for it.
            if (iCstmChoise == IsSelect)
                s += QStringLiteral(" AND TOKU.CSTM_CD IN ") + IntInList(slCstmCD, QStringLiteral("CSEL"), P);
        }
    } else if (iProcMode == IsCheck) {
        // With the overdue check on, a customer qualifies through a marked invoice or through a
        // last print date before the check date. The second test is only a coarse one, and
        // FinishNewRecord works out whether a closing date has really passed.
        if (bChkYetPrt) {
            s += QStringLiteral(" AND (BIL.KND_NEED_PRT = 1 OR TOKU.BIL_LAST_PRT_YMD < :P_BIL_MUST_PRT_YMD)");
            P.insert(QStringLiteral("P_BIL_MUST_PRT_YMD"), iChkDate);
        } else {
            s += QStringLiteral(" AND BIL.KND_NEED_PRT = 1");
        }
    }
    s += QStringLiteral(" ORDER BY TOKU.CSTM_CD");
    return s;
}

// Builds the statement for the history menus. The inspect form joins the accounts through the
// history numbers stored on the invoice and so shows them as recorded. The other form selects the
// bank numbers and print settings of the current customer master, which FillFromCustomerRow then
// applies.
QString TDMQBDMSEIKYU::HistorySql(QVariantMap& P) const
{
    QString s;
    if (bInspect) {
        s = QStringLiteral(
            "SELECT BIL.*,TOKU.BIL_LAYOUT_SEQ,TOKU.DLV_LAYOUT_SEQ,"
            "B1.BANK_NAME AS BANK_NM1,B1.KND_YOKIN AS KND_YOKIN1,B1.KOUZA_NO AS KOUZA_NO1,B1.KOUZA_KANA AS UKETORI_KANA1,"
            "B2.BANK_NAME AS BANK_NM2,B2.KND_YOKIN AS KND_YOKIN2,B2.KOUZA_NO AS KOUZA_NO2,B2.KOUZA_KANA AS UKETORI_KANA2,"
            "B3.BANK_NAME AS BANK_NM3,B3.KND_YOKIN AS KND_YOKIN3,B3.KOUZA_NO AS KOUZA_NO3,B3.KOUZA_KANA AS UKETORI_KANA3"
            " FROM QB_BLRIREKI BIL LEFT JOIN QB_BANKHIST B1 ON B1.BANK_HIST_SEQ = BIL.BANK_HIST_SEQ1"
            " LEFT JOIN QB_BANKHIST B2 ON B2.BANK_HIST_SEQ = BIL.BANK_HIST_SEQ2"
            " LEFT JOIN QB_BANKHIST B3 ON B3.BANK_HIST_SEQ = BIL.BANK_HIST_SEQ3,"
            " QB_TOKUMSTR TOKU, QB_TOKULINK LK"
            " WHERE TOKU.CSTM_CD = BIL.BIL_CSTM_CD AND TOKU.CSTM_CD= LK.CSTM_CD AND LK.LINK_CD = :LINK_CD");
    } else {
        s = QStringLiteral(
            "SELECT BIL.*,TOKU.BIL_LAYOUT_SEQ,TOKU.DLV_LAYOUT_SEQ,TOKU.KND_CMTX_SHIFT,TOKU.KND_CMTX_HASU,"
            "TAN.TANTO_NM TAN_TANTO_NM,TOKU.IS_BIL_PRT,TOKU.IS_BIL_SOFU_PRT,TOKU.KIND,TOKU.IS_JAPAN,"
            "TOKU.BIL_BANK_NO1 TOKU_BIL_BANK_NO1,TOKU.BIL_BANK_NO2 TOKU_BIL_BANK_NO2,TOKU.BIL_BANK_NO3 "
            "TOKU_BIL_BANK_NO3,TOKU.IS_BANK_KOBETU TOKU_IS_BANK_KOBETU FROM QB_BLRIREKI BIL,"
            "QB_TOKUMSTR TOKU LEFT OUTER JOIN QB_TANTMSTR TAN ON (TAN.TANTO_CD = TOKU.TANTO_CD), QB_TOKULINK LK"
            "  WHERE TOKU.CSTM_CD = BIL.BIL_CSTM_CD AND TOKU.CSTM_CD= LK.CSTM_CD AND LK.LINK_CD = :LINK_CD");
    }
    // Inspect menus use the fixed link code -1 in place of the code that belongs to the menu.
    P.insert(QStringLiteral("LINK_CD"), bInspect ? -1 : GetMenuLinkCode(MenuString()));
    s += QStringLiteral(" AND BIL.KND_NEED_PRT IN (0,1)");
    // The latest-only choice replaces the date range instead of narrowing it. The range parameters
    // are bound only in the branch whose text contains them.
    if (bLastOnly) {
        s += QStringLiteral(" AND BIL.BIL_PRT_YMD = TOKU.BIL_LAST_PRT_YMD");
    } else {
        s += QStringLiteral(" AND BIL.BIL_PRT_YMD >= :P_BIL_MIN_PRT_YMD AND BIL.BIL_PRT_YMD <= :P_BIL_MAX_PRT_YMD");
        P.insert(QStringLiteral("P_BIL_MIN_PRT_YMD"), iMinBilDate);
        P.insert(QStringLiteral("P_BIL_MAX_PRT_YMD"), iMaxBilDate);
    }
    if (bInspect)
        s += QStringLiteral(" AND BIL.IS_PRT_BIL_SOFU = 1");
    if (bValidOnly)
        s += QStringLiteral(" AND BIL.IS_LAST_BIL = 1");
    if (iCstmChoise == IsSelect)
        s += QStringLiteral(" AND BIL.BIL_CSTM_CD IN ") + IntInList(slCstmCD, QStringLiteral("CSEL"), P);
    if (iTantChoise == IsSelectTant)
        s += QStringLiteral(" AND BIL.TANTO_CD IN ") + IntInList(slTantCD, QStringLiteral("TSEL"), P);
    s += QStringLiteral(" ORDER BY BIL.BIL_PRT_YMD, BIL.BIL_CSTM_CD, BIL.BIL_SEQ");
    return s;
}

// Walks back from the work date, day by day, and returns the first date on which some billed
// customer closes. The work date itself counts. If it is no valid date, or no closing day turns
// up, it is returned unchanged.
int TDMQBDMSEIKYU::LastClosingDate(int WorkYmd)
{
    // The date is a number of the form yyyymmdd: dividing by 10000 leaves the year, and the
    // remainders by 100 give month and day.
    const QDate work(WorkYmd / 10000, WorkYmd / 100 % 100, WorkYmd % 100);
    if (!work.isValid())
        return WorkYmd;
    QSet<int> days;
    TFDQuery q;
    q.Connection = Conn();
    q.SQL->SetText(QStringLiteral("SELECT DISTINCT BIL_DAY1, BIL_DAY2 FROM QB_TOKUMSTR WHERE IS_BIL_TARGET = 1 AND "
                                  "BIL_CSTM_CD < 999999"));
    q.Open();
    for (; !q.Eof(); q.Next())
        for (const char* c : {"BIL_DAY1", "BIL_DAY2"})
            if (const int d = q.FieldByName(QString::fromLatin1(c))->GetAsInteger(); d > 0)
                days.insert(d);
    q.Close();
    // The first day of month 60 is the lower limit of the search. Without month data the limit is
    // 0, and only the 62 days bound it.
    const int first = DM_MOSINFO && DM_MOSINFO->GetActive() ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
    for (QDate d = work; d.isValid() && d.daysTo(work) <= 62; d = d.addDays(-1)) {
        const int ymd = d.year() * 10000 + d.month() * 100 + d.day();
        if (ymd < first)
            break;
        const bool monthEnd = d.day() == d.daysInMonth();
        // A closing day past the month's end closes on its last day.
        bool closes = days.contains(d.day()) || (monthEnd && days.contains(99));
        // With a closing day of 31, the 30th of April is a closing date, because it ends the month
        // and 31 lies beyond it. In May the same customer closes on the 31st through the direct
        // match above.
        for (int day : days)
            closes = closes || (monthEnd && day != 99 && day > d.day());
        if (closes)
            return ymd;
    }
    return WorkYmd;
}

// ---- filling records ------------------------------------------------------------

void TDMQBDMSEIKYU::FillFromCustomerRow(TFDQuery* Q, TBilList_Rec& R)
{
    const int code = ColInt(Q, "BIL_CSTM_CD");
    R.iBilCstmCD = code;
    if (DMQB_MASTER)
        R.Cstm_Rec = DMQB_MASTER->GetRec_TKRIREKI_Mst_byCD(TOKU_MSTR_List, code);
    // The company mail address and URL are today's settings for a live run, but the recorded ones
    // when an old invoice is inspected.
    if (!bInspect) {
        if (DM_CTRLINFO) {
            SetT(R.JISYA_EMAIL, DM_CTRLINFO->AsString(QStringLiteral("EMAIL")));
            SetT(R.JISYA_URL, DM_CTRLINFO->AsString(QStringLiteral("URL")));
        }
    } else {
        SetT(R.JISYA_EMAIL, ColStr(Q, "JISYA_EMAIL"));
        SetT(R.JISYA_URL, ColStr(Q, "JISYA_URL"));
        const int tr = ColInt(Q, "TR_SEQ");
        if (tr > 0 && DMQB_MASTER)
            R.Cstm_Rec = DMQB_MASTER->GetRec_TKRIREKI_bySeq(TK_RIREKI_List, tr);
    }
    TTKRIREKI_Rec& C = R.Cstm_Rec;
    R.iKnd_NeedPrt = ColInt(Q, "KND_NEED_PRT");
    R.iIsYuko = ColInt(Q, "IS_LAST_BIL");
    SetT(R.sInitial, FixedToStr(C.INITIAL_WORD).left(2));
    R.iBilDay1 = C.BIL_DAY1;
    R.iBilDay2 = C.BIL_DAY2;
    R.iSight1 = C.SIGHT1;
    R.iRcvDay1 = C.RCV_PAY_DAY1;
    R.DLV_LAYOUT_SEQ = ColInt(Q, "DLV_LAYOUT_SEQ");
    if (R.DLV_LAYOUT_SEQ == 0)
        R.DLV_LAYOUT_SEQ = DLV_USUAL_SEQ;
    if (!bInspect) {
        SetT(R.sBilCstmNM, FixedToStr(C.Cstm_Nm));
        SetT(R.sBranchNM, FixedToStr(C.BRANCH_NM));
        R.iTantoCD = C.Tanto_CD;
        SetT(R.sPostCD, FixedToStr(C.POSTNO));
        SetT(R.sAddress1, FixedToStr(C.ADDRESS1));
        SetT(R.sAddress2, FixedToStr(C.ADDRESS2));
        SetT(R.sAddress3, FixedToStr(C.ADDRESS3));
        SetT(R.sTelNo, FixedToStr(C.PHONENO));
        SetT(R.sTantoNM, ColStr(Q, "TAN_TANTO_NM"));
        R.iKnd_Keisho = C.KND_KEISHO;
        // A customer without invoice printing gets neither the invoice nor the copy. If the
        // company prints copies, the copy is always set and the invoice follows the customer's own
        // setting. Otherwise only the invoice is set. FinishNewRecord reads these two flags to
        // decide whether a customer counts as printed.
        if (ColInt(Q, "IS_BIL_PRT") != 1) {
            R.iIsPrt_Bil_Sofu = 0;
            R.iIsPrt_Bil_Hikae = 0;
        } else if (Jisha.iIsPrtHikae == 1) {
            R.iIsPrt_Bil_Hikae = 1;
            R.iIsPrt_Bil_Sofu = ColInt(Q, "IS_BIL_SOFU_PRT") == 1 ? 1 : 0;
        } else {
            R.iIsPrt_Bil_Sofu = 1;
            R.iIsPrt_Bil_Hikae = 0;
        }
        // Customers with accounts of their own replace the three accounts taken from the style;
        // the others keep those. A number that matches no account in BankList still overwrites its
        // place, with the values of a newly constructed record.
        if (ColInt(Q, "TOKU_IS_BANK_KOBETU") == 1) {
            const int nos[3] = {ColInt(Q, "TOKU_BIL_BANK_NO1"), ColInt(Q, "TOKU_BIL_BANK_NO2"),
                                ColInt(Q, "TOKU_BIL_BANK_NO3")};
            for (int k = 0; k < 3; ++k) {
                TBankList_Rec B;
                for (int i = 0; i < BankList->Count(); ++i) {
                    const auto* X = static_cast<const TBankList_Rec*>(BankList->ItemPtr(i));
                    if (X->iBankSeq == nos[k]) {
                        B = *X;
                        break;
                    }
                }
                int* bank[3] = {&R.iBank1, &R.iBank2, &R.iBank3};
                char16_t* nm[3] = {R.sBankNM1, R.sBankNM2, R.sBankNM3};
                char16_t* yk[3] = {R.sYokinNM1, R.sYokinNM2, R.sYokinNM3};
                char16_t* no[3] = {R.sKozaNo1, R.sKozaNo2, R.sKozaNo3};
                char16_t* kn[3] = {R.UKETORI_KANA1, R.UKETORI_KANA2, R.UKETORI_KANA3};
                int* hs[3] = {&R.BANK_HIST_SEQ1, &R.BANK_HIST_SEQ2, &R.BANK_HIST_SEQ3};
                *bank[k] = B.iBankSeq;
                // Through a plain pointer the length of the array is lost, so the lengths are
                // given by hand here. They have to follow the field sizes in TBilList_Rec if those
                // ever change.
                StrToFixedBuf(nm[k], 42, FixedToStr(B.sBankNM));
                StrToFixedBuf(yk[k], 8, FixedToStr(B.sYokinNM));
                StrToFixedBuf(no[k], 15, FixedToStr(B.sKozaNo));
                StrToFixedBuf(kn[k], 40, FixedToStr(B.UKETORI_KANA));
                *hs[k] = B.BANK_HIST_SEQ;
            }
        }
        R.iKndCmtxShift = ColInt(Q, "KND_CMTX_SHIFT");
        R.iKndCmtxHasu = ColInt(Q, "KND_CMTX_HASU");
        R.iKind = ColInt(Q, "KIND");
        R.iIsJapan = ColInt(Q, "IS_JAPAN");
    }
    // The snapshot matches what is printed.
    C.Cstm_CD = R.iBilCstmCD;
    // The values go back from the record into the snapshot. In inspect mode this replaces the
    // looked-up name and address with those of the invoice, and in a live run it carries over the
    // initial cut to two characters.
    StrToFixed(C.Cstm_Nm, 32, FixedToStr(R.sBilCstmNM));
    StrToFixed(C.BRANCH_NM, 32, FixedToStr(R.sBranchNM));
    StrToFixed(C.INITIAL_WORD, 2, FixedToStr(R.sInitial));
    StrToFixed(C.POSTNO, 10, FixedToStr(R.sPostCD));
    StrToFixed(C.ADDRESS1, 40, FixedToStr(R.sAddress1));
    StrToFixed(C.ADDRESS2, 40, FixedToStr(R.sAddress2));
    StrToFixed(C.ADDRESS3, 40, FixedToStr(R.sAddress3));
    StrToFixed(C.PHONENO, 20, FixedToStr(R.sTelNo));
    C.BIL_DAY1 = R.iBilDay1;
    C.BIL_DAY2 = R.iBilDay2;
    C.SIGHT1 = R.iSight1;
    C.RCV_PAY_DAY1 = R.iRcvDay1;
    C.Tanto_CD = R.iTantoCD;
    C.KND_KEISHO = R.iKnd_Keisho;
}

// Creates the slip module on first use and keeps it, so that working out payment dates for many
// customers does not build a new one each time. It is created with this module as its owner.
TDMQBPRMSLIP* TDMQBDMSEIKYU::SlipModel()
{
    if (!FSlipModel)
        FSlipModel = new TDMQBPRMSLIP(this);
    return FSlipModel;
}

// Works out the expected payment date by lending the customer's closing and payment terms to the
// slip module. No invoice date, or an exception in the calculation, gives 0, so one customer with
// unusable terms does not stop the whole list.
int TDMQBDMSEIKYU::RcvYoteiOf(const TTKRIREKI_Rec& C, int Ymd)
{
    if (Ymd <= 0)
        return 0;
    TDMQBPRMSLIP& M = *SlipModel();
    TSlip_Rec S{};
    S.WKT_BIL_DAY1 = C.BIL_DAY1;
    S.WKT_BIL_DAY2 = C.BIL_DAY2;
    S.WKT_SIGHT1 = C.SIGHT1;
    S.WKT_RCV_PAY_DAY1 = C.RCV_PAY_DAY1;
    S.WKT_SIGHT2 = C.SIGHT2;
    S.WKT_RCV_PAY_DAY2 = C.RCV_PAY_DAY2;
    try {
        return M.Get_RCV_PAY_YOTEI_YMD(Ymd, S);
    } catch (const std::exception&) {
        return 0;
    }
}

// Steps 5 to 7 of a customer row; false drops the record.
bool TDMQBDMSEIKYU::FinishNewRecord(TFDQuery* Q, TBilList_Rec& R, bool Check)
{
    R.iBilSeqNo = 0;
    int runDate = iCurrBilDate;
    // A new invoice starts on the day after the last one: a last issue on the 20th gives a start
    // on the 21st. Without an earlier issue the start stays 0, which means from the beginning.
    auto asNew = [&] {
        R.iBilDateOld = ColInt(Q, "YET_OLD_PRT_YMD");
        R.cBilGakOld = ColGak(Q, "YET_OLD_PRT_GAK");
        R.iBilStartYMD = R.iBilDateOld <= 0 ? 0 : AddDaysYmd(R.iBilDateOld, 1);
    };
    // A replacement goes the other way: the start is taken from the marked invoice, and the day
    // before it becomes the previous date. The run date is that of the invoice being replaced, not
    // the one chosen for this run.
    auto asReprint = [&] {
        R.iBilStartYMD = ColInt(Q, "NEED_START_YMD");
        R.iBilDateOld = R.iBilStartYMD <= 0 ? 0 : AddDaysYmd(R.iBilStartYMD, -1);
        R.cBilGakOld = ColGak(Q, "NEED_OLD_PRT_GAK");
        runDate = ColInt(Q, "NEED_NEW_PRT_YMD");
    };
    const bool printed = R.iIsPrt_Bil_Sofu == 1 || R.iIsPrt_Bil_Hikae == 1;
    if (!Check) {
        if (iPrtMode == IsYet) {
            if (!(bUpdNoBilPrt || printed))
                return false;
            asNew();
        } else {
            asReprint();
        }
    } else if (R.iKnd_NeedPrt == 1) {
        // In a check run the mark for a new print decides row by row, since both kinds can be in
        // one result. With bYMDcheck on, a marked invoice dated after the check date is dropped.
        asReprint();
        if (bYMDcheck && runDate > iChkDate)
            return false;
    } else {
        asNew();
        // The entry date has to be set before NextCloseDate, which needs it for a customer who has
        // never been invoiced.
        R.iInpYMD = ColInt(Q, "INP_YMD");
        if (!(bChkNoBilPrt || printed))
            return false;
        // The customer is overdue only if the next closing date after the last invoice is no later
        // than the check date. That closing date then becomes the invoice date, and iIsChoka marks
        // the row.
        const int next = NextCloseDate(R);
        if (next <= 0 || next > iChkDate)
            return false;
        runDate = next;
        R.iIsChoka = 1;
    }
    R.iBilDateNew = runDate;
    // The new amount starts at zero here and is not calculated in this routine.
    R.cBilGakNew = Currency();
    R.RCV_YOTEI_YMD = RcvYoteiOf(R.Cstm_Rec, R.iBilDateNew);
    // A reprint keeps whether its issue may be cancelled; a new invoice, a
    // check run's overdue one included, always may be.
    const bool reprint = Check ? R.iKnd_NeedPrt == 1 : iPrtMode != IsYet;
    R.iIsCanCancel = reprint ? ColInt(Q, "IS_CAN_CANCEL") : 1;
    return true;
}

// Finds the first closing date on or after the day that follows the last invoice. It returns 0
// when the start is no valid date, which FinishNewRecord takes as not overdue.
int TDMQBDMSEIKYU::NextCloseDate(const TBilList_Rec& R) const
{
    // Without an earlier invoice the day before the entry date serves as the last one, so the
    // count starts on the entry date itself. A base before month 60 is moved up to the first day
    // of that month.
    int base = R.iBilDateOld;
    if (base == 0 && R.iInpYMD > 0)
        base = AddDaysYmd(R.iInpYMD, -1);
    const int start = base < iMos60StYMD ? iMos60StYMD : AddDaysYmd(base, 1);
    const QDate s = ToDate(start);
    if (!s.isValid())
        return 0;
    const int d = s.day();
    int day = R.iBilDay1;
    // With two closing days the next one after the start is taken. For days 10 and 25, a start on
    // the 15th gives 25 and a start on the 28th gives 10, which then falls into the following
    // month. The order in which the two days were entered does not matter.
    if (R.iBilDay2 != 0) {
        const int lo = std::min(R.iBilDay1, R.iBilDay2);
        const int hi = std::max(R.iBilDay1, R.iBilDay2);
        day = d <= lo ? lo : (d <= hi ? hi : lo);
    }
    // Turns a closing day into a real day of the given month. Day 99 always becomes the last day.
    // Day 29 stays the 29th in April, but in February it means the last day, whether that is 28 or
    // 29.
    auto dayIn = [](int Y, int M, int Day) {
        const int maxNormal = M == 2 ? 28 : 29;
        const QDate first(Y, M, 1);
        if (Day < 1 || Day > maxNormal)
            return first.daysInMonth();
        return std::min(Day, first.daysInMonth());
    };
    const int inStart = dayIn(s.year(), s.month(), day);
    QDate result(s.year(), s.month(), inStart);
    if (inStart < d) {
        // One calendar month on: the day is settled again in that month, so
        // that a month-end day stays the month's end.
        const QDate n = QDate(s.year(), s.month(), 1).addMonths(1);
        result = QDate(n.year(), n.month(), dayIn(n.year(), n.month(), day));
    }
    return ToYmd(result);
}

// ---- the list build ------------------------------------------------------------------

int TDMQBDMSEIKYU::MakeBilList()
{
    // The list is rebuilt only when bRefreshBil was set beforehand. The flag is cleared first, so
    // another call keeps the existing list until someone asks for a new one.
    if (!bRefreshBil)
        return 0;
    bRefreshBil = false;
    FCancelled = false;
    LoadDspNames();
    bRefreshKagami = true;
    BilList->Clear();
    slKagamiCD.clear();
    UnDisp_BilList->Clear();

    DeriveModes();
    if (DMQB_MASTER) {
        TK_RIREKI_List.clear();
        DMQB_MASTER->Make_List_TKRIREKI(TK_RIREKI_List, !bInspect);
        if (PollCancel())
            return 0;
        TOKU_MSTR_List.clear();
        DMQB_MASTER->Make_List_TOKUMSTR(TOKU_MSTR_List);
        if (PollCancel())
            return 0;
    }
    // Switches and settings are read before the first row, because the styles, accounts and print
    // rules they hold go into each record.
    LoadSwitches();
    LoadConfig();
    iKbnBilListMsg = 4;
    if (iProcMode == IsNone)
        return 0;

    QVariantMap P;
    const QString sql = iProcMode == IsRePlay ? HistorySql(P) : CustomerSql(P);

    slBIL_SEQ.clear();
    // The trade dates stand on the detail rows, so the matching invoice numbers are collected
    // first and the history rows are checked against them. The numbers are sorted because the
    // binary search below depends on it.
    const bool trdFilter = iProcMode == IsRePlay && (iMinTrdDate != 0 || iMaxTrdDate != 99999999);
    if (trdFilter) {
        auto F = OpenQuery(QStringLiteral("SELECT DISTINCT BIL_SEQ FROM QB_BLMEISAI WHERE TRD_YMD >= :A AND TRD_YMD <= :B"),
                           {{QStringLiteral("A"), iMinTrdDate}, {QStringLiteral("B"), iMaxTrdDate}});
        for (F->First(); !F->Eof(); F->Next())
            slBIL_SEQ << ColInt(F.get(), "BIL_SEQ");
        std::sort(slBIL_SEQ.begin(), slBIL_SEQ.end());
    }

    auto Q = OpenQuery(sql, P);
    iCurrIdx = -1;
    for (Q->First(); !Q->Eof(); Q->Next()) {
        // Handling events lets the wait window react to its cancel button during the loop. It can
        // also start other code of the program, but a second call of this method meanwhile returns
        // at once, unless bRefreshBil has been set again.
        QCoreApplication::processEvents();
        if (PollCancel()) {
            // A cancelled run leaves no partial list behind. The check after the loop then returns
            // before totals and locks.
            BilList->Clear();
            UnDisp_BilList->Clear();
            break;
        }
        ++iCurrIdx;
        TBilList_Rec R;
        if (iProcMode == IsPreView) {
            // The style comes first and the customer's data is laid over it. The other order would
            // wipe out the customer's fields, since the style is assigned as a whole record.
            R = GetBilStyle(ColInt(Q.get(), "BIL_LAYOUT_SEQ"));
            FillFromCustomerRow(Q.get(), R);
            // Customer code 0 marks a record that is to be dropped, and the test at the end of the
            // loop adds only codes above 0.
            if (!FinishNewRecord(Q.get(), R, false))
                R.iBilCstmCD = 0;
            else if (iPrtMode != IsYet || R.iKnd_NeedPrt != 1)
                slKagamiCD << QString::number(R.iBilCstmCD);
            R.iDenMode = IsPreView;
        } else if (iProcMode == IsRePlay) {
            const int seq = ColInt(Q.get(), "BIL_SEQ");
            if (trdFilter && !std::binary_search(slBIL_SEQ.begin(), slBIL_SEQ.end(), seq))
                continue;
            if (!bInspect)
                R = GetBilStyle(ColInt(Q.get(), "BIL_LAYOUT_SEQ"));
            ReadHistoryRow(Q.get(), R, false);
            FillFromCustomerRow(Q.get(), R);
            // The recorded figures stay those of the row.
            R.iBilCstmCD = ColInt(Q.get(), "BIL_CSTM_CD");
            R.iIsYuko = ColInt(Q.get(), "IS_LAST_BIL");
            R.iKnd_NeedPrt = ColInt(Q.get(), "KND_NEED_PRT");
            // This has to follow FillFromCustomerRow, which provides the payment terms in
            // Cstm_Rec. An inspected invoice keeps the date it came with.
            if (!bInspect)
                R.RCV_YOTEI_YMD = RcvYoteiOf(R.Cstm_Rec, R.iBilDateNew);
            R.iDenMode = IsRePlay;
        } else { // IsCheck
            R = GetBilStyle(ColInt(Q.get(), "BIL_LAYOUT_SEQ"));
            FillFromCustomerRow(Q.get(), R);
            if (!FinishNewRecord(Q.get(), R, true))
                R.iBilCstmCD = 0;
            if (R.iBilCstmCD > 0) {
                slKagamiCD << QString::number(R.iBilCstmCD);
                R.iDenMode = IsPreView;
            }
        }
        if (R.iBilCstmCD > 0)
            BilList->Add(R);
    }
    if (FCancelled)
        return 0;

    // This works on the finished rows because it needs the invoice date that FinishNewRecord
    // settled for each customer.
    if (iProcMode == IsCheck && !bChkNoTradeZanZero)
        DropNoTradeZeroes();
    // Sorting by date puts equal invoice dates side by side, so SettleKinds goes through the tax
    // dates in one direction instead of jumping between them.
    SortBy(BilList, skBilCD);
    SettleKinds();
    if (iProcMode == IsPreView) {
        // The totals are calculated with the list in customer code order. The order chosen by the
        // user is restored by SortBilList further down.
        SortBy(BilList, skCode);
        if (!slKagamiCD.isEmpty())
            CalcKagamiAll();
    }
    bRefreshKagami = iProcMode == IsCheck;
    // An empty list sets message 1. For a new-invoice run the count can turn it into 2, which
    // tells that there are customers already invoiced for this date.
    if (BilList->Count() == 0) {
        iKbnBilListMsg = 1;
        if (iProcMode == IsPreView && iPrtMode == IsYet)
            CountAlreadyIssued();
    }
    SortBilList();
    Is_Complete_Lock = Lock_BilCstm_ALL();
    return 0;
}

// Moves customers with nothing to bill from the list to UnDisp_BilList. A row stays if it is
// marked for a new print, if its old amount is not zero, or if at least one valid slip due by the
// invoice date has not been billed yet.
void TDMQBDMSEIKYU::DropNoTradeZeroes()
{
    // The loop runs backwards, because Delete moves the later rows up and a forward loop would
    // skip the row after a deleted one.
    for (int i = BilList->Count() - 1; i >= 0; --i) {
        const TBilList_Rec R = BilList->Item<TBilList_Rec>(i);
        if (R.iKnd_NeedPrt == 1 || R.cBilGakOld != Currency())
            continue;
        const int n = Conn()->ExecSQLScalar(
                             QStringLiteral("SELECT COUNT(*) AS CNT FROM QB_URDENPYO DEN WHERE DEN.IS_MUKO = 0 AND "
                                            "DEN.BIL_PRT_YOTEI_YMD <> 0 AND DEN.BIL_PRT_YOTEI_YMD <= :P_BIL_PRT_YMD AND "
                                            "DEN.BIL_CSTM_CD =:P_BIL_CSTM_CD AND DEN.KND_DENPYO_INP IN (2,4) AND "
                                            "DEN.BIL_PRT_YMD = 0"),
                             {R.iBilDateNew, R.iBilCstmCD})
                          .toInt();
        if (n == 0) {
            UnDisp_BilList->Add(R);
            BilList->Delete(i);
        }
    }
}

void TDMQBDMSEIKYU::SettleKinds()
{
    for (int i = 0; i < BilList->Count(); ++i) {
        TBilList_Rec R = BilList->Item<TBilList_Rec>(i);
        if (R.iBilDateNew != iTaxDate)
            LoadTaxSettings(R.iBilDateNew);
        // A company kind of 0 overrules the customers and sets 0 throughout. Otherwise it only
        // fills in where the customer has none: with company kind 2, a customer with 0 gets 2 and
        // a customer with 1 keeps 1.
        const int k = Jisha.iKind;
        if (k != 0) {
            if (R.iKind == 0)
                R.iKind = k;
        } else {
            R.iKind = 0;
        }
        BilList->Update(i, R);
    }
}

// Called after a new-invoice run found nobody. It counts customers under the same menu link,
// closing day and customer choice whose last invoice is on or after the run date. With at least
// one, message 2 replaces the plain empty message.
void TDMQBDMSEIKYU::CountAlreadyIssued()
{
    QVariantMap P;
    QString s = QStringLiteral(
        "SELECT COUNT(*) AS CNT FROM QB_TOKUMSTR TOKU INNER JOIN QB_TOKULINK L ON TOKU.CSTM_CD = L.CSTM_CD AND "
        "L.LINK_CD = :LINK_CD  WHERE TOKU.BIL_LAST_PRT_YMD >= :P_BIL_LAST_PRT_YMD");
    P.insert(QStringLiteral("LINK_CD"), GetMenuLinkCode(MenuString()));
    P.insert(QStringLiteral("P_BIL_LAST_PRT_YMD"), iCurrBilDate);
    if (iCloseMode == IsSimebi) {
        s += CloseDayClause(iSimeSt);
        if (iSimeSt != 28 && iSimeSt != 29)
            P.insert(QStringLiteral("P_BIL_DAY"), iCurrCloseDay);
    }
    if (iCstmChoise == IsSelect)
        s += QStringLiteral(" AND TOKU.CSTM_CD IN ") + IntInList(slCstmCD, QStringLiteral("CSEL"), P);
    auto Q = OpenQuery(s, P);
    iCntBilAlready = ColInt(Q.get(), "CNT");
    if (iCntBilAlready > 0)
        iKbnBilListMsg = 2;
}

// Runs the build behind a wait window that offers a cancel button. The window is closed on the
// error path too, and the error is passed on. The result is 3 after a cancel and 13 otherwise.
int TDMQBDMSEIKYU::MakeBilList_WaitMsgCancel(const QString& AMsg)
{
    ShowCancelMessage(Owner(), QStringLiteral("請求書"), AMsg, true, false);
    try {
        MakeBilList();
    } catch (...) {
        CloseCancelMessage();
        throw;
    }
    CloseCancelMessage();
    return FCancelled ? 3 : 13;
}

// ---- orders, counts and steps ----------------------------------------------------------

void TDMQBDMSEIKYU::SortBy(TObj_List* L, int Kind) const
{
    // The comparison is stored in the list and captures Kind by value, so it stays valid after
    // this method has returned.
    L->SetCompareItemsOf<TBilList_Rec>(
        [Kind](const TBilList_Rec& A, const TBilList_Rec& B) { return CompareBil(A, B, Kind); });
    L->Sort();
}

void TDMQBDMSEIKYU::SortBilList()
{
    SortBy(BilList, iPrtOrder == IsInitial ? skInitial : (iPrtOrder == IsTantCD ? skTantCD : skBilCD));
}

// Puts the person in charge before the date. Only the initial order has a variant of its own here;
// the other two print orders both use person, date and customer code.
void TDMQBDMSEIKYU::SortTantoBetu()
{
    SortBy(BilList, iPrtOrder == IsInitial ? skTantoInitial : skTantoCode);
}

// After an update run, takes out the rows whose mode is now IsRePlay. The build gives preview rows
// the mode IsPreView, so these have changed since. If none are left, message 2 is set.
void TDMQBDMSEIKYU::CompBilListALL()
{
    if (sSeikyuMenu != QLatin1String("KOUSIN"))
        return;
    for (int i = BilList->Count() - 1; i >= 0; --i) {
        // A copy is taken, because the list entry is already deleted when UnLock_BilCstm needs its
        // data. The index -1 goes with that, as the row no longer has a place in the list.
        const TBilList_Rec R = BilList->Item<TBilList_Rec>(i);
        if (R.iDenMode != IsRePlay)
            continue;
        BilList->Delete(i);
        UnLock_BilCstm(-1, R);
    }
    if (BilList->Count() == 0)
        iKbnBilListMsg = 2;
}

int TDMQBDMSEIKYU::BilCount() const { return BilList->Count(); }
TBilList_Rec TDMQBDMSEIKYU::BilRec(int Idx) const { return BilList->Item<TBilList_Rec>(Idx); }

// Counts valid invoices marked for a new print. CountCancelPrt counts those that are no longer
// valid, so no row falls into both counts and DrillDownOK may add them.
int TDMQBDMSEIKYU::CountNeedPrt() const
{
    int n = 0;
    for (int i = 0; i < BilList->Count(); ++i) {
        const auto* R = static_cast<const TBilList_Rec*>(BilList->ItemPtr(i));
        if (R->iIsYuko == 1 && R->iKnd_NeedPrt == 1)
            ++n;
    }
    return n;
}

int TDMQBDMSEIKYU::CountCancelPrt() const
{
    int n = 0;
    for (int i = 0; i < BilList->Count(); ++i)
        if (static_cast<const TBilList_Rec*>(BilList->ItemPtr(i))->iIsYuko == 0)
            ++n;
    return n;
}

int TDMQBDMSEIKYU::CountNoCheck() const
{
    int n = 0;
    for (int i = 0; i < BilList->Count(); ++i)
        if (static_cast<const TBilList_Rec*>(BilList->ItemPtr(i))->IsNoCheck)
            ++n;
    return n;
}

bool TDMQBDMSEIKYU::DrillDownOK() const
{
    if (sSeikyuMenu == QLatin1String("RIREKI"))
        return true;
    if (sSeikyuMenu == QLatin1String("KOUSIN") && iPrtKbn == 2)
        return true;
    // At least one row must be neither marked nor cancelled. With five rows, two marked and three
    // cancelled, 5 < 5 is false. An empty list gives false as well.
    return CountNeedPrt() + CountCancelPrt() < BilList->Count();
}

// Moves the index one place and reports whether it could. At either end the index stays as it is,
// and in an empty list both directions return false for index 0.
bool TDMQBDMSEIKYU::StepBilIndex(bool bInc, int& iIdx) const
{
    if (bInc) {
        if (iIdx >= BilList->Count() - 1)
            return false;
        ++iIdx;
    } else {
        if (iIdx <= 0)
            return false;
        --iIdx;
    }
    return true;
}

// Looks for the next invoice in the given direction that may be shown. In the menus where all of
// them may, that is simply the neighbour; elsewhere cancelled rows and rows marked for a new print
// are skipped. The search moves a local index, so iBilIndex is unchanged when nothing is found.
bool TDMQBDMSEIKYU::GetBilIndex(bool bInc)
{
    const bool all = sSeikyuMenu == QLatin1String("RIREKI") || (sSeikyuMenu == QLatin1String("KOUSIN") && iPrtKbn == 2);
    int idx = iBilIndex;
    while (StepBilIndex(bInc, idx)) {
        if (all) {
            iBilIndex = idx;
            return true;
        }
        // The check comes before the record is read, so that the test below sees the row as it
        // stands after the check.
        CheckNeedPrt(idx);
        const TBilList_Rec R = BilList->Item<TBilList_Rec>(idx);
        if (R.iIsYuko != 0 && R.iKnd_NeedPrt != 1) {
            iBilIndex = idx;
            return true;
        }
    }
    return false;
}

// Sets the limits of the invoice date and the range first offered. The e-book edition uses the
// whole fiscal year of month 62 for both. Otherwise the limits run from the first visible month to
// month 62, and the offer is months 60 to 62 for TOIAWASE or the month of the work date for the
// other menus.
void TDMQBDMSEIKYU::SetInitValueBilPrtYMD()
{
    if (!DM_MOSINFO)
        return;
    if (TLK_EXEINFO.EBookEdition != 0) {
        iMinBilIpd = iInitBilIpd_St = DM_MOSINFO->GetKisyuYMD(62);
        iMaxBilIpd = iInitBilIpd_Ed = DM_MOSINFO->GetKessanYMD(62);
    } else {
        iMinBilIpd = DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("ST_YMD"));
        iMaxBilIpd = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
        if (sSeikyuMenu == QLatin1String("TOIAWASE")) {
            iInitBilIpd_St = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
            iInitBilIpd_Ed = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
        } else {
            const int idx = DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd);
            iInitBilIpd_St = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
            iInitBilIpd_Ed = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
        }
    }
    // The offered range also becomes the current choice, which DeriveModes passes on to the
    // history query.
    iSeikyuDateStrt = iInitBilIpd_St;
    iSeikyuDateEnd = iInitBilIpd_Ed;
}
