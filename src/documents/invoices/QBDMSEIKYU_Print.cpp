// The print run of the invoice engine: which invoices print in which pass
// on which layout, the form-choice and print dialogs, the issue once per
// run (after the dialogs), the fixed reports or the data document of
// designed layouts, the invoice list and the transfer forms; and the test
// print of a layout with a sample invoice.
#include "shell/QBTraceLog.h"
#include "documents/invoices/QBSeikyuPrintLists.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "documents/QBDLGPRINT2.h"
#include "documents/QBWNCHGFORM.h"
#include "documents/TDMQBSTFURIKOMI.h"
#include "documents/invoices/QBDLGBILKOSIN.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "documents/invoices/QBDMSEIKYU_Util.h"
#include "documents/invoices/QBMkSeikyuDom.h"
#include "documents/invoices/QBPRSeikyuGoukei.h"
#include "documents/invoices/QBPRSeikyuIchiran.h"
#include "documents/invoices/QBPRSeikyuMeisai.h"
#include "documents/invoices/QBPRSeikyukagami.h"
#include "platform/print/Printers.h"
#include "report/QBPR_001.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBHeldMessages.h"
#include "shell/QBPrintState.h"
#include "shell/QBPdfNames.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"
#include "util/ssStrUtils.h"

#include <QFileInfo>
#include <QSet>

#include <memory>
#include <optional>

using namespace seikyu;

namespace {
using seikyuprint::F;
using seikyuprint::Txt;
QString Str(int Id, const char16_t* Fallback)
{
    const QString s = LoadStr(Id);
    return s.isEmpty() ? Txt(Fallback) : s;
}
constexpr int kPreviewLayout = 14;

// An invoice of a run: its billing customer and closing date.
using TBilKey = QPair<int, int>;
TBilKey KeyOf(const TBilList_Rec& R) { return qMakePair(R.iBilCstmCD, R.iBilDateNew); }

// The state of one ExecutePrint run.
struct TRun {
    bool Issued = false;
    bool Preview = false;
    // The invoices recorded by the run so far (committed with their output).
    QSet<TBilKey> Recorded;
    // The invoices that print nothing by their own settings were recorded.
    bool QuietRecorded = false;
};
thread_local TRun* GRun = nullptr;

// History printing: the office copies of issued invoices as they were
// recorded, from the history inquiry and from the reprint menu alike.
bool IsHistoryPrint(const TDMQBDMSEIKYU* E) { return E->bInspect; }
// A run of issued invoices (the inquiry, the confirmation, the history
// list and history printing): its reprints are reissues, which the
// accounting link's date does not hold back.
bool IsHistoryRun(const TDMQBDMSEIKYU* E) { return E->iProcMode == IsRePlay; }
bool IsJizenRun(const TDMQBDMSEIKYU* E) { return E->sSeikyuMenu == QLatin1String("JIZEN"); }

QString KindName(TKbnPrint K)
{
    switch (K) {
    case IsSofu: return QStringLiteral("SOFU");
    case IsHikae: return QStringLiteral("HIKAE");
    case IsHikaeOnly: return QStringLiteral("HIKAE_NOMI");
    case IsKari: return QStringLiteral("KARI");
    }
    return QString();
}

// Copies the print settings of a built-in style onto an invoice.
void ApplyStyle(TBilList_Rec& R, const TBilList_Rec& S)
{
    R.IS_PRT_JISYA_WITH_OVL = S.IS_PRT_JISYA_WITH_OVL;
    R.iIsPrt_Address = S.iIsPrt_Address;
    R.iIsPrt_Koza = S.iIsPrt_Koza;
    R.iIsPrt_Tanto = S.iIsPrt_Tanto;
    R.iIsPrt_TelNo = S.iIsPrt_TelNo;
    R.iIsPrt_TradeNM = S.iIsPrt_TradeNM;
    R.iIsPrt_GoodsCD = S.iIsPrt_GoodsCD;
    R.iIsPrt_RcvNeb = S.iIsPrt_RcvNeb;
    R.iIsPrt_RcvDetail = S.iIsPrt_RcvDetail;
    R.iIsPrt_Maisu = S.iIsPrt_Maisu;
    R.iIsPrt_MeisaiCmtx = S.iIsPrt_MeisaiCmtx;
    R.iIsPrt_DaihyoNM = S.iIsPrt_DaihyoNM;
    R.iIsPrt_Bil_Term = S.iIsPrt_Bil_Term;
    R.iIsPrt_MeisaiOtln = S.iIsPrt_MeisaiOtln;
    R.iIsPrt_Shohyo = S.iIsPrt_Shohyo;
    R.iIsPrt_UtiSoto = S.iIsPrt_UtiSoto;
    R.iIsPrt_TantoInkan = S.iIsPrt_TantoInkan;
    R.iIsPrt_PostMark = S.iIsPrt_PostMark;
    R.iIsPrt_SlipNo = S.iIsPrt_SlipNo;
    R.iKndPrt_DenpyoKei = S.iKndPrt_DenpyoKei;
    std::copy(std::begin(S.sKAGAMI_Title), std::end(S.sKAGAMI_Title), std::begin(R.sKAGAMI_Title));
    std::copy(std::begin(S.sDlvYMD_Title), std::end(S.sDlvYMD_Title), std::begin(R.sDlvYMD_Title));
    std::copy(std::begin(S.sGoodsNM_Title), std::end(S.sGoodsNM_Title), std::begin(R.sGoodsNM_Title));
    std::copy(std::begin(S.sOkaiage_Title), std::end(S.sOkaiage_Title), std::begin(R.sOkaiage_Title));
    std::copy(std::begin(S.sBil_Font), std::end(S.sBil_Font), std::begin(R.sBil_Font));
    R.iKagami_FontSize = S.iKagami_FontSize;
    R.iMeisaiOtln_FontSize = S.iMeisaiOtln_FontSize;
    R.iOth_FontSize = S.iOth_FontSize;
    R.iNum_FontSize = S.iNum_FontSize;
    R.KND_GOODS_NM_POS = S.KND_GOODS_NM_POS;
    R.LAYOUT_SEQ = S.LAYOUT_SEQ;
}
} // namespace

// ---- printed names ----

void TDMQBDMSEIKYU::MakeDspNMList()
{
    LoadDspNames();
}

void TDMQBDMSEIKYU::MakeDspNMListMei()
{
    LoadDspNames();
}

TLayoutRec TDMQBDMSEIKYU::GetPreLayout(int Seq)
{
    TLayoutRec L;
    auto Q = OpenQuery(QStringLiteral(
        "SELECT L.LAYOUT_SEQ, L.LAYOUT_NM, L.IS_DOT, L.IS_VRM_FORM, L.DSP_ORDER, L.IS_PRT_HIKAE_WITH_SOFU, "
        "L.IS_COLOR_OVL, L.OVL_COLOR, S.KND_BIL_STYLE FROM QB_PRLAYOUT L LEFT JOIN QB_BLSTYLE S ON "
        "S.LAYOUT_SEQ = L.LAYOUT_SEQ WHERE L.LAYOUT_SEQ = :SEQ"), {{QStringLiteral("SEQ"), Seq}});
    if (Q->Eof())
        return L;
    L.LAYOUT_SEQ = ColInt(Q.get(), "LAYOUT_SEQ");
    SetT(L.LAYOUT_NM, ColStr(Q.get(), "LAYOUT_NM").left(40));
    L.IS_DOT = ColInt(Q.get(), "IS_DOT");
    L.IS_VRM_FORM = ColInt(Q.get(), "IS_VRM_FORM");
    L.KND_BIL_STYLE = ColInt(Q.get(), "KND_BIL_STYLE");
    L.DSP_ORDER = ColInt(Q.get(), "DSP_ORDER");
    L.IS_PRT_HIKAE_WITH_SOFU = ColInt(Q.get(), "IS_PRT_HIKAE_WITH_SOFU");
    L.IS_COLOR_OVL = ColInt(Q.get(), "IS_COLOR_OVL");
    L.OVL_COLOR = ColInt(Q.get(), "OVL_COLOR");
    return L;
}

// ---- helpers of the run ----

namespace {

// The layout record of layout Seq out of the engine's list.
TLayoutRec FindLayout(const TObj_List* L, int Seq)
{
    for (int i = 0; i < L->Count(); ++i) {
        const auto* R = static_cast<const TLayoutRec*>(L->ItemPtr(i));
        if (R->LAYOUT_SEQ == Seq)
            return *R;
    }
    TLayoutRec none;
    none.LAYOUT_SEQ = Seq;
    return none;
}

// Whether the layout prints the office copy together with the sent copy.
bool CopiesTogether(const TLayoutRec& L)
{
    return L.IS_DOT == 1 || L.IS_PRT_HIKAE_WITH_SOFU == 1 || (L.IS_VRM_FORM == 1 && L.IS_DOT == 0 && L.KND_BIL_STYLE == 1);
}

} // namespace

// Pass Pass (1..3) of layout L: the print kind, none when the pass does not run.
static std::optional<TKbnPrint> PassKind(TDMQBDMSEIKYU* E, int Pass, const TLayoutRec& L, bool Preview)
{
    if (Preview) {
        if (Pass != 1)
            return std::nullopt;
        if (IsHistoryPrint(E))
            return IsHikae;
        if (E->bNeedUpdate) {
            const int i = E->bIsAllPrt ? 0 : E->iPrtIdx;
            const bool sent = i >= 0 && i < E->BilList->Count() && E->BilList->Item<TBilList_Rec>(i).iIsPrt_Bil_Sofu == 1;
            return sent ? IsSofu : IsHikaeOnly;
        }
        return IsKari;
    }
    if (IsJizenRun(E))
        return Pass == 1 ? std::optional<TKbnPrint>(IsKari) : std::nullopt;
    if (IsHistoryPrint(E))
        return Pass == 1 ? std::optional<TKbnPrint>(IsHikae) : std::nullopt;
    if (E->IsPrtNow_Sofu && !E->IsPrtNow_Hikae)
        return Pass == 1 ? std::optional<TKbnPrint>(IsSofu) : std::nullopt;
    if (!E->IsPrtNow_Sofu && E->IsPrtNow_Hikae) {
        if (Pass == 1)
            return IsHikae;
        if (Pass == 2)
            return IsHikaeOnly;
        return std::nullopt;
    }
    if (CopiesTogether(L)) {
        if (Pass == 1)
            return IsSofu;
        if (Pass == 2)
            return IsHikaeOnly;
        return std::nullopt;
    }
    if (Pass == 1)
        return IsSofu;
    if (Pass == 2)
        return IsHikae;
    if (Pass == 3)
        return IsHikaeOnly;
    return std::nullopt;
}

// Whether an invoice of the run's range is one to print at all, whatever
// the layout and the pass: a valid invoice of an open period, sent or kept
// as a copy, with an amount or printed at zero.
static bool PrintsInRun(TDMQBDMSEIKYU* E, const TBilList_Rec& R)
{
    if (R.iKnd_NeedPrt == 1 && E->iPrtMode == IsYet)
        return false;
    if (IsHistoryPrint(E))
        return R.cBilGakNew != Currency() || (!R.bIsNoTrade && R.iIsPrt_Zero == 1);
    if (!E->MoBookYet(R.iBilDateNew) || R.iIsYuko != 1)
        return false;
    if (!IsHistoryRun(E) && !E->CanKwConv(R.iBilDateNew))
        return false;
    if (R.iIsPrt_Bil_Sofu != 1 && R.iIsPrt_Bil_Hikae != 1)
        return false;
    return R.cBilGakNew != Currency() || (!R.bIsNoTrade && R.iIsPrt_Zero == 1);
}

// Whether the invoice is of the output chosen in the output dialog: sent
// invoices only take the sent ones, copies only those with a copy. Runs the
// dialog does not ask for (a preview, a check run, history printing) take
// every invoice their passes print.
static bool FitsChoice(TDMQBDMSEIKYU* E, const TBilList_Rec& R, bool Preview)
{
    if (Preview || IsJizenRun(E) || IsHistoryPrint(E) || E->IsPrtNow_Sofu == E->IsPrtNow_Hikae)
        return true;
    return E->IsPrtNow_Sofu ? R.iIsPrt_Bil_Sofu == 1 : R.iIsPrt_Bil_Hikae == 1;
}

// How many invoices of the run's range are to print (PrintsInRun) in the
// output the user chose.
static int CountToPrint(TDMQBDMSEIKYU* E, bool Preview)
{
    const int n = E->BilList->Count();
    const int first = E->bIsAllPrt ? 0 : E->iPrtIdx;
    const int last = E->bIsAllPrt ? n - 1 : E->iPrtIdx;
    int count = 0;
    for (int i = std::max(0, first); i <= last && i < n; ++i) {
        const TBilList_Rec& R = E->BilList->Item<TBilList_Rec>(i);
        if (PrintsInRun(E, R) && FitsChoice(E, R, Preview))
            ++count;
    }
    return count;
}

// The invoices of the range that print in the current pass and layout.
static int BuildPrtList(TDMQBDMSEIKYU* E, bool Count)
{
    E->BilPrtList->Clear();
    const int n = E->BilList->Count();
    const int first = E->bIsAllPrt ? 0 : E->iPrtIdx;
    const int last = E->bIsAllPrt ? n - 1 : E->iPrtIdx;
    const bool histPrint = IsHistoryPrint(E);
    int taken = 0;
    for (int i = std::max(0, first); i <= last && i < n; ++i) {
        TBilList_Rec R = E->BilList->Item<TBilList_Rec>(i);
        if (!PrintsInRun(E, R))
            continue;
        if (E->iKbnPrint == IsKari) {
            if (E->NOW_LAYOUT_SEQ != kPreviewLayout)
                continue;
        } else if (E->KndForm == TKndForm::KfIsVRMForm) {
            if (R.iKnd_Bil_Style != E->NOW_BIL_STYLE)
                continue;
        } else if (R.LAYOUT_SEQ != E->NOW_LAYOUT_SEQ) {
            continue;
        }
        if (!histPrint) {
            const bool sent = R.iIsPrt_Bil_Sofu == 1, copy = R.iIsPrt_Bil_Hikae == 1;
            bool fits = false;
            switch (E->iKbnPrint) {
            case IsSofu: fits = sent; break;
            case IsHikae: fits = sent && copy; break;
            case IsHikaeOnly: fits = !sent && copy; break;
            case IsKari: fits = sent || copy; break;
            }
            if (!fits)
                continue;
        }
        if (E->iKbnPrint == IsKari) {
            ApplyStyle(R, E->GetBilStyle(kPreviewLayout));
        } else if (E->KndForm == TKndForm::KfIsVRMForm) {
            const int style = R.iKnd_Bil_Style == 1 ? 12 : R.iKnd_Bil_Style == 3 ? 13 : 14;
            ApplyStyle(R, E->GetBilStyle(style));
        }
        E->BilPrtList->Add(R);
        ++taken;
    }
    if (Count)
        E->iCntBilPrt += taken;
    return taken;
}

// A run of office copies of issued invoices.
static bool IsCopiesOnlyRun(TDMQBDMSEIKYU* E)
{
    return (E->MenuString() == QLatin1String("A4_6") || E->MenuString() == QLatin1String("A4_7")) && !E->IsPrtNow_Sofu
           && E->iPrtKbn != 2;
}

// The invoices of the range that were to print but were not recorded (no
// sheet or pass of the run took them), as "code name" lines.
static QStringList NotRecorded(TDMQBDMSEIKYU* E, const QSet<TBilKey>& Recorded)
{
    QStringList out;
    const int n = E->BilList->Count();
    const int first = E->bIsAllPrt ? 0 : E->iPrtIdx;
    const int last = E->bIsAllPrt ? n - 1 : E->iPrtIdx;
    for (int i = std::max(0, first); i <= last && i < n; ++i) {
        const TBilList_Rec R = E->BilList->Item<TBilList_Rec>(i);
        if (PrintsInRun(E, R) && !Recorded.contains(KeyOf(R)))
            out << QStringLiteral("%1 %2").arg(R.iBilCstmCD, 6, 10, QLatin1Char('0')).arg(QBFixedText(R.sBilCstmNM));
    }
    return out;
}

// Records the invoices of the pass (BilPrtList) that the run has not
// recorded yet, and with the first of them the invoices of the range that
// print nothing by their own settings; with Quiet only the latter (a run
// that prints nothing). The issue is held: EndIssue commits it once the
// invoices were output. True when it ran through or was not needed.
static bool Issue(TDMQBDMSEIKYU* E, bool Quiet)
{
    if (!GRun || GRun->Preview || !E->bNeedUpdate)
        return true;
    if (IsCopiesOnlyRun(E)) {
        // Office copies of issued invoices: nothing is recorded again, but
        // which of them had trade is taken from their recorded slip links.
        if (GRun->Issued)
            return true;
        const int keep = E->iPrtIdx;
        E->iPrtIdx = E->bIsAllPrt ? -1 : keep;
        const bool ok = E->RefreshNoTrade();
        E->iPrtIdx = keep;
        GRun->Issued = ok;
        return ok;
    }
    QSet<TBilKey> pass;
    if (!Quiet)
        for (int i = 0; i < E->BilPrtList->Count(); ++i)
            pass.insert(KeyOf(E->BilPrtList->Item<TBilList_Rec>(i)));
    pass.subtract(GRun->Recorded);
    const bool quiet = !GRun->QuietRecorded;
    if (pass.isEmpty() && !quiet)
        return true;
    E->IssueFilter = [E, pass, quiet](const TBilList_Rec& R) {
        return pass.contains(KeyOf(R)) || (quiet && !PrintsInRun(E, R));
    };
    E->bHoldIssue = true;
    const int keep = E->iPrtIdx;
    E->iPrtIdx = E->bIsAllPrt ? -1 : keep;
    const bool ok = E->ExecuteIssue();
    // A single invoice's entry may have moved with the issue's sort.
    if (E->bIsAllPrt)
        E->iPrtIdx = keep;
    E->bHoldIssue = false;
    E->IssueFilter = nullptr;
    if (ok) {
        GRun->Recorded.unite(pass);
        GRun->QuietRecorded = true;
    }
    return ok;
}

// Ends the issue that Issue holds: committed when the pass was Output,
// rolled back (and the run's marks with it) when it was not. True when the
// pass was output and what it recorded is committed.
static bool EndIssue(TDMQBDMSEIKYU* E, bool Output, const QSet<TBilKey>& RecordedBefore, bool QuietBefore)
{
    if (!E->IsIssueHeld())
        return Output;
    if (E->EndHeldIssue(Output)) {
        GRun->Issued = true;
        return true;
    }
    GRun->Recorded = RecordedBefore;
    GRun->QuietRecorded = QuietBefore;
    return false;
}

// Prints the BilPrtList on layout Seq; false when it was cancelled or failed.
static bool PrintLayout(TDMQBDMSEIKYU* E, int Seq, bool Preview)
{
    try {
        // The kind of sheet is the style's layout, not the number printed on:
        // the print dialog's test prints a real layout through its own
        // session copy, which has no style row of its own.
        TLayoutRec L = E->NOW_LAYOUT_SEQ < 0 ? E->GetPreLayout(E->NOW_LAYOUT_SEQ)
                                             : FindLayout(E->LayoutList, E->NOW_LAYOUT_SEQ);
        if (DMQB_MASTER) {
            TPrinter_Rec req;
            req.KND_FORM = 2;
            req.LAYOUT_SEQ = Seq;
            req.WK_REC_NO = Seq < 0 ? -1 : 0;
            TPrinter_Rec P;
            DMQB_MASTER->GetPrinter(req, P);
            std::copy(std::begin(P.SOFU_PRINTER), std::end(P.SOFU_PRINTER), std::begin(L.SOFU_PRINTER));
            std::copy(std::begin(P.HIKAE_PRINTER), std::end(P.HIKAE_PRINTER), std::begin(L.HIKAE_PRINTER));
            L.POSITION_X = P.POSITION_X;
            L.POSITION_Y = P.POSITION_Y;
            L.STRETCH_H = P.STRETCH_H;
            L.STRETCH_V = P.STRETCH_V;
        }
        L.LAYOUT_SEQ = Seq;
        // Overlays print on plain paper only.
        L.IS_PRT_OVERLAY_SOFU = L.IS_PRT_OVERLAY_HIKAE = E->iKndPaper == 2 ? 1 : 0;
        Word r = 3;
        if (L.IS_VRM_FORM != 1 || L.IS_DOT == 1) {
            std::unique_ptr<TfmQBMkSeikyuDom> dom(new TfmQBMkSeikyuDom(E));
            const int overlay = Preview ? 1 : (E->iKbnPrint == IsSofu ? L.IS_PRT_OVERLAY_SOFU : L.IS_PRT_OVERLAY_HIKAE);
            TQrpInfoRec info;
            info.poPrintBtn = info.poPrintSetupBtn = info.poSaveBtn = info.poLoadBtn = Preview && E->bTestPrt;
            if (Seq < 0)
                dom->IsNeedLog = false;
            r = dom->Execute(Seq, overlay, E->IsPrtNow_Hikae, E, nullptr, info);
        } else if (L.KND_BIL_STYLE == 1) {
            std::unique_ptr<TFMQBPRSeikyukagami> f(TFMQBPR_001::Create<TFMQBPRSeikyukagami>(nullptr));
            f->SetMenuString(E->MenuString());
            if (Seq < 0)
                f->SetIsNeedLog(false);
            r = f->Execute(E, L, E->IsPrtNow_Hikae);
        } else if (L.KND_BIL_STYLE == 3) {
            std::unique_ptr<TFMQBPRSeikyuGoukei> f(TFMQBPR_001::Create<TFMQBPRSeikyuGoukei>(nullptr));
            f->SetMenuString(E->MenuString());
            if (Seq < 0)
                f->SetIsNeedLog(false);
            r = f->Execute(E, L);
        } else {
            std::unique_ptr<TFMQBPRSeikyuMeisai> f(TFMQBPR_001::Create<TFMQBPRSeikyuMeisai>(nullptr));
            f->SetMenuString(E->MenuString());
            if (Seq < 0)
                f->SetIsNeedLog(false);
            r = f->Execute(E, L);
        }
        return r != 3;
    } catch (const std::exception& Ex) {
        WriteTraceLog(QStringLiteral("請求書印刷: ") + QString::fromUtf8(Ex.what()), tlkText);
        ErrorMessage(QString::fromUtf8(Ex.what()));
        return false;
    }
}

// One pass: the invoices of the pass, the print dialog, the issue, the print.
static bool PrintPass(TDMQBDMSEIKYU* E, int Pass, bool Preview)
{
    TPrinter* P = Printer();
    struct Restore {
        int Index;
        ~Restore()
        {
            if (TPrinter* P = Printer(); P && Index >= 0 && Index < P->Printers().size())
                P->SetPrinterIndex(Index);
        }
    } restore{P ? P->PrinterIndex() : -1};
    const int taken = BuildPrtList(E, true);
    E->PrintPassLog << QStringLiteral("%1|%2|%3|%4").arg(E->NOW_LAYOUT_SEQ).arg(Pass).arg(KindName(E->iKbnPrint)).arg(taken);
    if (taken == 0)
        return true;
    Word key = 13;
    bool fileOnly = false;
    QString title;
    if (Preview) {
        E->iKndPaper = 2;
    } else {
        E->iKndPaper = IsHistoryPrint(E) ? 2 : 0;
        QString id;
        switch (E->iKbnPrint) {
        case IsSofu: title = Txt(u"請求書"), id = QStringLiteral("SEIKYU"); break;
        case IsKari: title = Txt(u"請求書（事前確認用）"), id = QStringLiteral("SEI_KARI"); break;
        case IsHikae: title = Txt(u"請求書（控え）"), id = QStringLiteral("SEI_HIKAE"); break;
        case IsHikaeOnly: title = Txt(u"請求書（控え）"), id = QStringLiteral("SEI_HIKAE_NOMI"); break;
        }
        key = TFMQBDLGPRINT2::Execute(title, id, 2, E->NOW_LAYOUT_SEQ, E->iKndPaper, &fileOnly);
        if (key != 13 && key != kPrint2PdfKey)
            return false;
    }
    // The invoices of the pass are recorded in a transaction that their
    // output ends: committed once they were printed or written, rolled back
    // when not. What can be cancelled (the print dialog, the PDF file) is
    // asked before.
    // A printer that only writes files takes the PDF road: its file is
    // asked for before the issue opens.
    const bool pdf = key == kPrint2PdfKey || fileOnly;
    auto output = [&] {
        // Inside a PDF output the report would ask for its file while the
        // issue is open: it is asked here, first.
        const TPdfReportPosition at = GetPdfReportPosition();
        if (IsPdfOutputMode() && (at == jsSingle || at == jsMultiStart) && !AskPdfFileBeforeOutput())
            return false;
        const QSet<TBilKey> recordedBefore = GRun ? GRun->Recorded : QSet<TBilKey>();
        const bool quietBefore = GRun && GRun->QuietRecorded;
        if (!Issue(E, false))
            return false;
        // What the print says while the issue is open (a failed print's
        // error) waits for the commit or rollback.
        std::optional<TQBHeldMessages> held;
        if (E->IsIssueHeld())
            held.emplace();
        bool ok = true;
        if (BuildPrtList(E, false) > 0) {
            E->bBilPrinting = true;
            ok = PrintLayout(E, E->NOW_LAYOUT_SEQ, Preview && !pdf);
            E->bBilPrinting = false;
            // A PDF counts as written only when its file is there.
            if (ok && pdf && !QFileInfo::exists(GetPdfFileName()))
                ok = false;
        }
        const bool ended = EndIssue(E, ok, recordedBefore, quietBefore);
        held.reset();
        return ended;
    };
    // "PDF" writes the pass into a file of its own instead of the printer.
    // On a printer that only writes files the question names the document.
    const TPdfQuestionDocument document(fileOnly ? title : QString());
    return pdf ? PrintToPdfFile(QStringLiteral("SEIKYU"), Txt(u"請求書"), output) : output();
}

bool TDMQBDMSEIKYU::ExecutePrint(bool bIsAll, int iIdx)
{
    TRun run;
    TRun* outer = GRun;
    GRun = &run;
    struct Back {
        TRun* Outer;
        ~Back() { GRun = Outer; }
    } back{outer};
    PrintPassLog.clear();
    try {
        bUpdateOK = false;
        IsPrtNow_Sofu = IsPrtNow_Hikae = true;
        const bool outBil = iTyohyoType != 1;
        bool outList = iTyohyoType == 1;
        bool outFuri = false;
        iPrtOut = iTyohyoType == 1 ? TPrtOut::LIST : iTyohyoType == 2 ? TPrtOut::BIL : TPrtOut::ALL;
        bIsAllPrt = bIsAll;
        iPrtIdx = bIsAll ? 0 : iIdx;
        run.Preview = IsPreviewMode();

        // A run whose customer locks failed prints nothing, a history run
        // as well as one that writes (the holder was shown and this
        // computer's locks were taken off).
        MakeBilList();
        if (!Is_Complete_Lock && !Is_Need_Not_Lock)
            return false;
        const int n = BilList->Count();
        if (n == 0 || (!bIsAll && (iIdx < 0 || iIdx >= n))) {
            InfoMessage(n == 0 && iCntBilAlready > 0 ? Str(1081, u"請求書は既に出力されています。")
                                                     : Str(4550, u"印刷対象の請求書はありませんでした。"));
            return false;
        }
        const int first = bIsAll ? 0 : iIdx;
        const int last = bIsAll ? n - 1 : iIdx;

        if (outBil && bNeedUpdate) {
            for (int i = first; i <= last; ++i) {
                const TBilList_Rec R = BilList->Item<TBilList_Rec>(i);
                if (MoBookYet(R.iBilDateNew))
                    continue;
                QString eraDate;
                try {
                    eraDate = FormatEraDate(YmdToDate(iLastMoYMD));
                } catch (const std::exception&) {
                }
                QString text = Str(4610, u"すでに電子帳簿データを作成しているため、\n%sまでの%sは印刷できません。");
                text.replace(text.indexOf(QStringLiteral("%s")), 2, eraDate);
                text.replace(text.indexOf(QStringLiteral("%s")), 2, Txt(u"請求書"));
                if (bIsAll) {
                    if (ConfirmMessage(text + QStringLiteral("\r\n") + Str(4611, u"処理を続けますか？"),
                                       {dbkOk, dbkCancel}, dbkOk) != dmrOk)
                        return false;
                } else {
                    ErrorMessage(text, {dbkOk}, dbkOk, 199);
                    return false;
                }
                break;
            }
            if (!IsHistoryRun(this) && !IsHistoryPrint(this)) {
                for (int i = first; i <= last; ++i) {
                    const TBilList_Rec R = BilList->Item<TBilList_Rec>(i);
                    if (CanKwConv(R.iBilDateNew))
                        continue;
                    const QString text = Str(4633, u"ＫＷ２で仕訳の読み込みが不可となっている日付を請求締日として、請求書を出力することはできません。");
                    if (bIsAll) {
                        if (ConfirmMessage(text + QStringLiteral("\r\n") + Str(4611, u"処理を続けますか？"),
                                           {dbkOk, dbkCancel}, dbkOk) != dmrOk)
                            return false;
                    } else {
                        ErrorMessage(text, {dbkOk}, dbkOk, 200);
                        return false;
                    }
                    break;
                }
            }
        }
        if (bRefreshKagami && !slKagamiCD.isEmpty())
            CalcKagamiAll();

        if (outBil && bNeedUpdate && !run.Preview) {
            std::unique_ptr<TFMQBDLGBILKOSIN> dlg(new TFMQBDLGBILKOSIN(nullptr));
            dlg->Enabled_Hikae = true;
            dlg->Enabled_SeikyuItiran = bIsAll;
            if (dlg->Execute() != 13)
                return false;
            IsPrtNow_Sofu = dlg->IsPrt_Sofu();
            IsPrtNow_Hikae = dlg->IsPrt_Hikae();
            outList = outList || dlg->IsPrt_BilList();
            outFuri = dlg->IsPrt_Furikomi();
        }
        bPrtBilList = outList;
        bPrtFurikomi = outFuri;

        if (outBil) {
            if (!bNeedUpdate && !IsHistoryPrint(this)) {
                const TBilList_Rec R = BilList->Item<TBilList_Rec>(first);
                const bool something = R.cBilGakNew != Currency() || (!R.bIsNoTrade && R.iIsPrt_Zero == 1);
                if (R.LAYOUT_SEQ != kPreviewLayout && something) {
                    const TLayoutRec L14 = FindLayout(LayoutList, kPreviewLayout);
                    QString name = QBFixedText(L14.LAYOUT_NM);
                    if (name.isEmpty())
                        name = Txt(u"請求書（事前確認用）");
                    QString text = Str(4515, u"%sで出力されます。よろしいですか？");
                    text.replace(text.indexOf(QStringLiteral("%s")), 2, name);
                    if (ConfirmMessage(text, {dbkOk, dbkCancel}, dbkOk) != dmrOk)
                        return false;
                }
            }
            iCntBilPrt = 0;
            KndForm = TKndForm::KfIsSameForm;
            if (IsHistoryPrint(this)) {
                // The layouts this run prints: each one an invoice of the run
                // stands on, in display order.
                QStringList names;
                for (int i = 0; i < LayoutDspList->Count(); ++i) {
                    const TLayoutRec L = LayoutDspList->Item<TLayoutRec>(i);
                    bool used = false;
                    for (int b = first; b <= last && !used; ++b)
                        used = BilList->Item<TBilList_Rec>(b).LAYOUT_SEQ == L.LAYOUT_SEQ;
                    if (used)
                        names << QBFixedText(L.LAYOUT_NM);
                }
                std::unique_ptr<TFMQBWNCHGFORM> f(new TFMQBWNCHGFORM(nullptr));
                if (f->Execute(TKndPrt::KplsBil, names, !run.Preview, KndForm) == 3)
                    return false;
            }
            const bool previewRun = !bNeedUpdate && !IsHistoryPrint(this);
            // An output choice none of the invoices fits prints nothing but
            // is no failure: the run goes on to its list and transfer forms.
            const int toPrint = CountToPrint(this, run.Preview);
            for (int li = 0; li < LayoutDspList->Count(); ++li) {
                const TLayoutRec L = LayoutDspList->Item<TLayoutRec>(li);
                NOW_LAYOUT_SEQ = L.LAYOUT_SEQ;
                NOW_BIL_STYLE = L.KND_BIL_STYLE;
                if (KndForm == TKndForm::KfIsVRMForm && !(L.IS_VRM_FORM == 1 && L.IS_DOT == 0))
                    continue;
                // A run that does not write prints on the preview form only.
                if ((IsJizenRun(this) || (previewRun && !run.Preview)) && NOW_LAYOUT_SEQ != kPreviewLayout)
                    continue;
                for (int pass = 1; pass <= 3; ++pass) {
                    const std::optional<TKbnPrint> kind = PassKind(this, pass, L, run.Preview);
                    if (!kind)
                        break;
                    iKbnPrint = *kind;
                    if (!PrintPass(this, pass, run.Preview))
                        return false;
                }
            }
            // An invoice is recorded as issued only when it was output:
            // invoices to print that no sheet took are not issued, and the
            // user learns which. (A run whose invoices print nothing by
            // their own settings still records them.)
            if (bNeedUpdate && !run.Preview && !run.Issued && toPrint > 0 && iCntBilPrt <= 0) {
                ErrorMessage(Txt(u"請求書の様式がないため、請求書を出力できませんでした。\n請求書は発行されていません。"),
                             {dbkOk}, dbkOk);
                return false;
            }
            if (toPrint == 0) {
                if (!Issue(this, true) || !EndIssue(this, true, run.Recorded, run.QuietRecorded))
                    return false;
            }
            if (bNeedUpdate && !run.Preview && run.Issued && !IsCopiesOnlyRun(this)) {
                const QStringList left = NotRecorded(this, run.Recorded);
                if (!left.isEmpty())
                    ErrorMessage(Txt(u"次の請求書は出力されなかったため、発行されていません。\n")
                                     + left.join(QLatin1Char('\n')),
                                 {dbkOk}, dbkOk);
            }
            if (iCntBilPrt <= 0) {
                if (bIsAll) {
                    InfoMessage(BilList->Count() == 0 && iCntBilAlready > 0
                                    ? Str(1081, u"請求書は既に出力されています。")
                                    : Str(4550, u"印刷対象の請求書はありませんでした。"));
                } else {
                    const TBilList_Rec R = BilList->Item<TBilList_Rec>(iPrtIdx);
                    if (R.cBilGakNew != Currency())
                        InfoMessage(Str(4550, u"印刷対象の請求書はありませんでした。"));
                    else if (R.bIsNoTrade)
                        InfoMessage(Str(4551, u"請求期間内に取引がなく、請求高が 0円の請求書は印刷されません。"));
                    else
                        InfoMessage(Str(4552, u"請求高 0円の請求書は印刷しない設定になっています。"));
                }
            }
        }

        if (outList) {
            // The list before the issue for a run of new invoices that
            // issued nothing (and for a preview); the list of issued
            // invoices otherwise, the history's included.
            iKbnPrtList = (iProcMode == IsPreView && !run.Issued) || run.Preview ? IsJizen : IsHozon;
            bool print = true;
            if (iPrtOut == TPrtOut::ALL)
                print = ConfirmMessage(Str(4516, u"請求一覧表の印刷を行います。"), {dbkYes, dbkNo}, dbkYes) == dmrYes;
            if (print) {
                std::unique_ptr<TFMQBPRSeikyuIchiran> f(TFMQBPR_001::Create<TFMQBPRSeikyuIchiran>(nullptr));
                f->SetMenuString(MenuString());
                const Word r = f->Execute(this);
                SortBilList();
                if (r == 3 && BilList->Count() > 0)
                    return false;
            }
        }
        if (outFuri) {
            iPrtFuriIdx = bIsAll ? -1 : iPrtIdx;
            TFurikomiBilRun fr;
            FillFurikomiRun(fr);
            TDMQBSTFURIKOMI F(this);
            return F.ExecutePrintFromSeikyu(fr);
        }
        return true;
    } catch (const std::exception& Ex) {
        bBilPrinting = false;
        WriteTraceLog(QStringLiteral("請求書印刷: ") + QString::fromUtf8(Ex.what()), tlkText);
        ErrorMessage(QString::fromUtf8(Ex.what()));
        return false;
    }
}

namespace {
// A reprint runs as an update run (menu "KOUSIN", print kind 2) with the
// modes of that run, so that its invoices are issued anew; the module gets
// its own menu, print kind and modes back however the run ends.
class TReprintRun {
public:
    explicit TReprintRun(TDMQBDMSEIKYU* E)
        : FE(E), FMenu(E->sSeikyuMenu), FKbn(E->iPrtKbn), FProc(E->iProcMode), FPrt(E->iPrtMode),
          FNeedUpdate(E->bNeedUpdate), FInspect(E->bInspect)
    {
    }
    ~TReprintRun()
    {
        FE->sSeikyuMenu = FMenu;
        FE->iPrtKbn = FKbn;
        FE->iProcMode = FProc;
        FE->iPrtMode = FPrt;
        FE->bNeedUpdate = FNeedUpdate;
        FE->bInspect = FInspect;
    }
    TReprintRun(const TReprintRun&) = delete;
    TReprintRun& operator=(const TReprintRun&) = delete;

    void Enter()
    {
        FE->sSeikyuMenu = QStringLiteral("KOUSIN");
        FE->iPrtKbn = 2;
    }

private:
    TDMQBDMSEIKYU* FE;
    QString FMenu;
    int FKbn;
    TProcMode FProc;
    TPrtMode FPrt;
    bool FNeedUpdate, FInspect;
};

} // namespace

bool TDMQBDMSEIKYU::ExecuteChokaPrint(bool bIsAll, int iIdx)
{
    TReprintRun reprint(this);
    if (bRefreshKagami && !slKagamiCD.isEmpty())
        CalcKagamiAll();
    reprint.Enter();
    DeriveModes();
    return ExecutePrint(bIsAll, iIdx);
}

bool TDMQBDMSEIKYU::ExecuteSasikaePrint(bool bIsAll, int iIdx)
{
    TReprintRun reprint(this);
    reprint.Enter();
    DeriveModes();
    if (bIsAll) {
        bRefreshBil = true;
        MakeBilList();
        if (!Is_Complete_Lock && !Is_Need_Not_Lock)
            return false;
    } else if (bRefreshKagami && !slKagamiCD.isEmpty()) {
        CalcKagamiAll();
    }
    return ExecutePrint(bIsAll, iIdx);
}

// ---- the test print ----

namespace {
TDenpyoList_Rec SampleSlip(const char* Id, int Kind, int Ymd, const char* No, const QString& Otln, double Gak,
                           double Cmtx)
{
    TDenpyoList_Rec D;
    SetT(D.sDenpyoID, QString::fromLatin1(Id));
    D.iCstmCD = 999999;
    D.iKndInput = 1;
    D.iKndDenpyo = Kind;
    D.iTradeYMD = Ymd;
    SetT(D.sSlipNo, QString::fromLatin1(No));
    SetT(D.sDenpyoOtln, Otln);
    D.cTrdGak = Currency(Gak);
    D.cCmtxGak = Currency(Cmtx);
    D.cCmtxGakSoto = Currency(Cmtx);
    D.iKndCmtxShift = 1;
    D.iIsNohinJiAri = Kind == 2 && Cmtx != 0 ? 1 : 0;
    return D;
}
} // namespace

bool TDMQBDMSEIKYU::ExecuteTestPrint(int LK_BIL_SEQ, int LK_LAYOUT_SEQ)
{
    bool result = false;
    try {
        bBilPrinting = true;
        bIsAllPrt = false;
        iPrtIdx = -1;
        IsPrtNow_Sofu = IsPrtNow_Hikae = true;
        LoadDspNames();
        bTestPrt = true;

        BilPrtList->Clear();
        DenpyoList->Clear();
        MeisaiList->Clear();
        KotokuList->Clear();
        TBilList_Rec R;
        {
            auto Q = OpenQuery(
                QStringLiteral(
                    "SELECT S.*, B1.BANK_NAME AS BANK_NM1, B1.KND_YOKIN AS KND_YOKIN1, B1.KOUZA_KANA AS UKETORI_KANA1, "
                    "B1.KOUZA_NO AS KOUZA_NO1, B2.BANK_NAME AS BANK_NM2, B2.KND_YOKIN AS KND_YOKIN2, "
                    "B2.KOUZA_KANA AS UKETORI_KANA2, B2.KOUZA_NO AS KOUZA_NO2, B3.BANK_NAME AS BANK_NM3, "
                    "B3.KND_YOKIN AS KND_YOKIN3, B3.KOUZA_KANA AS UKETORI_KANA3, B3.KOUZA_NO AS KOUZA_NO3 "
                    "FROM QB_BLSTYLE S LEFT JOIN QB_BANKHIST B1 ON B1.BANK_HIST_SEQ = S.BANK_HIST_SEQ1 "
                    "LEFT JOIN QB_BANKHIST B2 ON B2.BANK_HIST_SEQ = S.BANK_HIST_SEQ2 "
                    "LEFT JOIN QB_BANKHIST B3 ON B3.BANK_HIST_SEQ = S.BANK_HIST_SEQ3 WHERE S.BIL_SEQ = :SEQ"),
                {{QStringLiteral("SEQ"), LK_BIL_SEQ}});
            if (Q->Eof())
                throw Exception(QStringLiteral("請求書の書式(%1)がありません。").arg(LK_BIL_SEQ));
            ReadHistoryRow(Q.get(), R, true);
        }
        NOW_LAYOUT_SEQ = R.LAYOUT_SEQ;
        // The sample invoice.
        R.iBilCstmCD = 999999;
        SetT(R.sBilCstmNM, Txt(u"得意先名□□□□□□□□□□□□"));
        SetT(R.sPostCD, QStringLiteral("123-4567"));
        SetT(R.sAddress1, Txt(u"住所１□□□□□□□□□□□□□□□□□"));
        SetT(R.sAddress2, Txt(u"住所２□□□□□□□□□□□□□□□□□"));
        SetT(R.sAddress3, Txt(u"住所３□□□□□□□□□□□□□□□□□"));
        SetT(R.sTelNo, QStringLiteral("********************"));
        TTKRIREKI_Rec& C = R.Cstm_Rec;
        C.Cstm_CD = 999999;
        SetT(C.Cstm_Nm, Txt(u"得意先名□□□□□□□□□□□□"));
        SetT(C.CSTM_KANA, Txt(u"ﾄｸｲｻｷﾒｲ □□□□□□□□□□□□"));
        SetT(C.CSTM_NM2, Txt(u"得意先略称□□□□□"));
        SetT(C.POSTNO, QStringLiteral("123-4567"));
        SetT(C.ADDRESS1, Txt(u"住所１□□□□□□□□□□□□□□□□□"));
        SetT(C.ADDRESS2, Txt(u"住所２□□□□□□□□□□□□□□□□□"));
        SetT(C.ADDRESS3, Txt(u"住所３□□□□□□□□□□□□□□□□□"));
        SetT(C.PHONENO, QStringLiteral("********************"));
        SetT(C.PHONENO2, QStringLiteral("TOKUI***********TEL2"));
        SetT(C.FAXNO, QStringLiteral("TOKUI************FAX"));
        SetT(C.DAIHYO_POST_NM, Txt(u"得意先代表者肩書"));
        SetT(C.DAIHYO_NM, Txt(u"得意先代表者氏名"));
        SetT(C.AITE_NM, Txt(u"得意先先方担当者氏名□□"));
        SetT(C.AITE_POST_NM, Txt(u"得意先先方担当者肩書"));
        SetT(C.AITE_TEL1, QStringLiteral("TEL1*****TOKUI TANTO"));
        SetT(C.AITE_TEL2, QStringLiteral("TEL2*****TOKUI TANTO"));
        SetT(C.MEMO1, Txt(u"得意先メモ１□□□□□□"));
        SetT(C.MEMO2, Txt(u"得意先メモ２□□□□□□"));
        SetT(C.MEMO3, Txt(u"得意先メモ３□□□□□□"));
        SetT(C.EMAIL, QStringLiteral("customer@example.com"));
        SetT(C.URL, QStringLiteral("https://www.example.com/"));
        SetT(C.AITE_EMAIL, QStringLiteral("contact@example.com"));
        C.BIL_DAY1 = 99;
        C.BIL_DAY2 = 15;
        C.SIGHT1 = 1;
        C.RCV_PAY_DAY1 = 10;
        C.SIGHT2 = 0;
        C.RCV_PAY_DAY2 = 99;
        C.DRF_SIGHT = 60;
        R.iTantoCD = 999999;
        SetT(R.sTantoNM, Txt(u"自社担当者□□□□□□□"));
        R.iKnd_Keisho = 1;
        R.iKndCmtxShift = 1;
        R.iIsPrt_Bil_Sofu = 1;
        R.iIsPrt_Bil_Hikae = 0;
        if (DM_CTRLINFO) {
            SetT(R.JISYA_EMAIL, DM_CTRLINFO->AsString(QStringLiteral("EMAIL")));
            SetT(R.JISYA_URL, DM_CTRLINFO->AsString(QStringLiteral("URL")));
        }
        R.iBilDateOld = 20010331;
        R.iBilStartYMD = 20010401;
        R.iBilDateNew = 20010430;
        R.RCV_YOTEI_YMD = 20010510;
        R.iSight1 = 1;
        R.iRcvDay1 = 10;
        R.iIsYuko = 1;
        // Amounts consistent with the sample slips below.
        R.cBilGakOld = Currency(10000);
        R.cRcvGak = Currency(5100);
        R.cRcvNebGak = Currency(100);
        R.cUrGak = Currency(5400);
        R.cUrNmGak = Currency(500);
        R.cCmtxGakSoto = Currency(400);
        R.cCmtxGakUti = Currency();
        R.cBilGakNew = Currency(10200);
        R.iKndCmtx1 = -1;
        R.iKndCmtx2 = 1;
        R.iKndCmtx3 = -1;
        R.iCmtxRit2 = 1000;
        if (R.iIsPrt_CmtxBetu == 1) {
            // A style that prints by rate shows the same totals split over
            // the standard and the reduced rate, with their rate text.
            R.iKndCmtx3 = 1;
            R.iCmtxRit3 = 800;
            R.cUrGak2 = Currency(900);
            R.cUrNmGak2 = R.cUrNmGak;
            R.cCmtxGakSoto2 = Currency(40);
            R.cUrGak3 = R.cUrGak - R.cUrGak2;
            R.cUrNmGak3 = Currency();
            R.cCmtxGakSoto3 = R.cCmtxGakSoto - R.cCmtxGakSoto2;
            SetT(R.sCmtxRit_Msg, DMQB_MASTER ? DMQB_MASTER->GetZeiRituMsg(R.iKndCmtx1, R.iKndCmtx2, R.iKndCmtx3,
                                                                           R.iCmtxRit1, R.iCmtxRit2, R.iCmtxRit3)
                                             : QString());
        } else {
            R.cUrGak2 = R.cUrGak;
            R.cUrNmGak2 = R.cUrNmGak;
            R.cCmtxGakSoto2 = R.cCmtxGakSoto;
            SetT(R.sCmtxRit_Msg, QString());
        }
        R.iDlv_Page = 2;
        BilPrtList->Add(R);

        const bool cut = LK_LAYOUT_SEQ < 0 && GetPreLayout(LK_LAYOUT_SEQ).KND_BIL_STYLE == 3 && GetPreLayout(LK_LAYOUT_SEQ).IS_DOT != 1;
        auto note = [cut](const QString& S) { return cut ? CopyByWidth(S, 1, 44) : S; };
        DenpyoList->Add(SampleSlip("000000000000001", 2, 20010410, "000001",
                                   note(Txt(u"売上伝票摘要□□□□□□□□□□□□□□□□□□□□")), 3650, 250));
        DenpyoList->Add(SampleSlip("000000000000002", 2, 20010420, "000002", QString(), 1650, 150));
        DenpyoList->Add(SampleSlip("000000000000003", 4, 20010425, "000003",
                                   note(Txt(u"入金伝票摘要□□□□□□□□□□□□□□")), -5000, 0));
        DenpyoList->Add(SampleSlip("000000000000004", 4, 20010425, "000004",
                                   note(Txt(u"入金伝票摘要□□□□□□□□□□□□□□")), -100, 0));
        struct TLine {
            const char* Id;
            int No, Type, Wtax, Rec;
            const char* Code;
            double Gak, Cmtx;
            int Set;
        };
        const TLine lines[10] = {
            {"000000000000001", 1, 201, 1, 1, "000000001", 1000, 100, 0},
            {"000000000000001", 2, 202, 1, 1, "000000002", 2000, 200, 0},
            {"000000000000001", 3, 203, 3, 1, "000000003", 500, 0, 0},
            {"000000000000001", 4, 210, 1, 1, "000000004", -300, -30, 0},
            {"000000000000001", 5, 220, 1, 1, "000000005", -200, -20, 0},
            {"000000000000001", 6, 230, 5, 1, "000000006", 400, 0, 0},
            {"000000000000002", 1, 201, 1, 1, "000000100", 1500, 150, 1},
            {"000000000000002", 2, 201, 1, 1, "000000101", 0, 0, 2},
            {"000000000000003", 1, 401, 0, 3, "", -5000, 0, 0},
            {"000000000000004", 1, 422, 0, 3, "", -100, 0, 0},
        };
        int k = 0;
        for (const TLine& l : lines) {
            TMeisaiList_Rec M;
            SetT(M.sDenpyoID, QString::fromLatin1(l.Id));
            M.iMeisaiNO = l.No;
            M.iTradeType = l.Type;
            M.iQbWtax = l.Wtax;
            M.iKndRec = l.Rec;
            M.iKndKazei = l.Wtax == 1 ? 1 : 0;
            M.iKndCmtxShift = 1;
            M.cCmtxRit = Currency(10); // in percent, as the lines read from slips
            M.iKndSetGoods = l.Set;
            M.cTrdGak = Currency(l.Gak);
            M.cCmtxGak = Currency(l.Cmtx);
            if (k < 8) {
                SetT(M.sGoodsNM, Txt(u"商品名□□□□□□□□□□□□□"));
                SetT(M.sGoodsType, Txt(u"規格□□□□□□□□"));
                SetT(M.sMeisaiOtln, Txt(u"行摘要□□□□□□□□□□"));
                SetT(M.sInpGoodsCD, QString::fromLatin1(l.Code));
                SetT(M.sGoodsUnit, Txt(u"個"));
                M.cTrdSu = Currency(l.Gak == 0 ? 0 : 10);
                M.cIriSu = Currency(l.Gak == 0 ? 0 : 5);
                M.cCaSeSu = l.Gak == 0 ? 0 : 2;
                M.cTrdPrc1 = Currency(l.Gak / 10);
            }
            SetT(M.DSP_NM, GetDspNM(R.TRD_GR_SEQ, l.Type));
            MeisaiList->Add(M);
            ++k;
        }
        iKbnPrint = bTestPrtKari ? IsKari : bTestPrtHikae ? IsHikae : IsSofu;
        result = PrintLayout(this, LK_LAYOUT_SEQ, IsPreviewMode());
    } catch (const std::exception& Ex) {
        WriteTraceLog(QStringLiteral("請求書テスト印刷: ") + QString::fromUtf8(Ex.what()), tlkText);
        ErrorMessage(QString::fromUtf8(Ex.what()));
        result = false;
    }
    bBilPrinting = false;
    bTestPrt = bTestPrtHikae = bTestPrtKari = false;
    return result;
}
