/*
 * Expands a list of delivery notes into a flat list of copy pages and prints one of them per band
 * of the report. Execute stores the list and the layout, chooses printer and overlay, has the copy
 * pages built and starts the report. The engine then calls back: the need-data handler compares
 * FNext with the number of copy pages, and the band handler takes the entry at FNext, advances it
 * and fills header, lines and footer. The labels are reused from band to band, so each part clears
 * its captions first. The tax-exclusive subtotal builds up over the bands of a note and restarts
 * with the next note.
 */
#include "documents/QBPRNOHIN.h"

#include <QPointer>

#include "report/ssqrpreview.h"

#include "core/TDMQB_MASTER.h"
#include "documents/QBDLGNowPrinting.h"
#include "documents/QBNohinOverlay.h"
#include "platform/print/Printers.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// These texts also serve as the identifiers of the copies: CopyKinds hands them out and NohinIs
// compares against them, so a changed spelling must stay in this one place.
const char16_t* const kNohin = u"納 品 書";
const char16_t* const kJuryo = u"受 領 書";
const char16_t* const kHikae = u"納 品 書（控）";
const char16_t* const kSeikyu = u"請 求 明 細 書";

bool NohinIs(const QString& Kind, const char16_t* Text) { return Kind == QString::fromUtf16(Text); }

// Trims full-width and half-width spaces from both ends.
QString NohinTrimAll(const QString& S)
{
    int b = 0, e = S.size();
    // Both loops stop when b meets e, so a text of nothing but spaces gives an empty result.
    while (b < e && (S[b] == u' ' || S[b] == u'\u3000'))
        ++b;
    while (e > b && (S[e - 1] == u' ' || S[e - 1] == u'\u3000'))
        --e;
    return S.mid(b, e - b);
}

// Gives the date as era, year, month and day, or an empty text for a date of zero or below.
QString NohinTradeDate(int Ymd)
{
    if (Ymd <= 0)
        return QString();
    // A number that is no valid date leaves the field empty instead of ending the whole print run.
    try {
        return FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), YmdToDate(Ymd));
    } catch (const Exception&) {
        return QString();
    }
}

} // namespace

TFMQBPRNOHIN::TFMQBPRNOHIN(TComponent* AOwner) : TFMQBPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBPRNOHIN"));
    // The report goes on while copy pages remain. Only qbndCopyBeforePrint advances FNext, once
    // per band, so the two handlers depend on each other to come to an end.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { MoreData = FNext < int(FCopyPages.size()); };
    qbndCopy->BeforePrint = [this](TssQRCustomBand* Sender, bool& PrintBand) { qbndCopyBeforePrint(Sender, PrintBand); };
}

TFMQBPRNOHIN::~TFMQBPRNOHIN()
{
    DoDestroy();
    // Both handlers capture this, so they are removed before the members they read are gone.
    qrpBase->OnNeedData = nullptr;
    qbndCopy->BeforePrint = nullptr;
}

// Call it before Execute, which reads FShowProgress to decide whether to open the window.
void TFMQBPRNOHIN::Dont_ShowProgress()
{
    FShowProgress = false;
    qrpBase->ShowProgress = false;
}

// ---- texts ------------------------------------------------------------------------

QStringList TFMQBPRNOHIN::CopyKinds(const TNohin_Denpyo& D)
{
    // A note with Is_DenTyo set has a single copy whatever its set says, and SetNohinMeisai lets
    // that copy do the counting.
    if (D.Is_DenTyo)
        return {QString::fromUtf16(kHikae)};
    switch (D.Knd_Dlv_Set) {
    case 1:
        return {QString::fromUtf16(kNohin), QString::fromUtf16(kJuryo), QString::fromUtf16(kHikae),
                QString::fromUtf16(kSeikyu)};
    case 2:
        return {QString::fromUtf16(kNohin), QString::fromUtf16(kHikae)};
    case 3:
        return {QString::fromUtf16(kNohin), QString::fromUtf16(kJuryo)};
    // An unknown set has no copies, so BuildCopyPages adds nothing for such a note and it does not
    // print.
    default:
        return {};
    }
}

// The title follows the position of the copy in the note's set, not its kind. In set 2 the "納 品
// 書（控）" is second and takes Denpyo_Title2, while in set 1 it is third and takes Denpyo_Title3. A
// kind outside the set gives an empty title.
QString TFMQBPRNOHIN::NohinTitle(const TNohin_Denpyo& D, const QString& Kind)
{
    if (D.Is_DenTyo)
        return D.Denpyo_Title1 + QStringLiteral("（控）");
    const int i = CopyKinds(D).indexOf(Kind);
    switch (i) {
    case 0:
        return D.Denpyo_Title1;
    case 1:
        return D.Denpyo_Title2;
    case 2:
        return D.Denpyo_Title3;
    case 3:
        return D.Denpyo_Title4;
    default:
        return QString();
    }
}

// Must agree with the slot counts in PrepareDenpyo: the pages are listed with this number but
// filled with SlotCount().
int TFMQBPRNOHIN::SlotsFor(int KndGyoSu)
{
    return KndGyoSu == 1 ? 5 : KndGyoSu == 2 ? 8 : 10;
}

// Rounds up, and a note without lines still gets one page. Ten lines in five slots take 2 pages;
// with a tax line they are eleven, and (11 + 4) / 5 gives 3.
int TFMQBPRNOHIN::PageCount(const TNohin_Denpyo& D, int Slots)
{
    int n = int(D.Lines().size());
    // The same condition lets SetNohinMeisai print the tax line, so the slot counted here is there
    // when it is needed. Copies that leave the tax line out keep the same number of pages.
    if (D.Knd_Cmtx_Shift != 3 && D.Is_Nohinji_Ari == 1)
        ++n;
    return std::max(1, (n + Slots - 1) / Slots);
}

QString TFMQBPRNOHIN::PageText(int Page, int Pages)
{
    return QStringLiteral("(%1/%2)").arg(Page, 2, 10, QLatin1Char(' ')).arg(Pages, 2, 10, QLatin1Char(' '));
}

// Rounds to a whole number and groups its digits in threes. The sign is put in front afterwards,
// so -123456 becomes "-123,456" and no comma can follow the minus directly.
QString TFMQBPRNOHIN::FormatGak(Currency Value)
{
    const qint64 v = qRound64(Value.ToDouble());
    const QString digits = QString::number(qAbs(v));
    QString s;
    for (int i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for 1234567 that
        // is before the 2 and before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            s += QLatin1Char(',');
        s += digits[i];
    }
    return v < 0 ? QStringLiteral("-") + s : s;
}

// The padding only lengthens: a code longer than 9 or 16 characters prints in full. An empty code
// gives nine spaces in the 9-digit layout.
QString TFMQBPRNOHIN::GoodsCodeText(const QString& Code, bool NineDigits)
{
    if (NineDigits)
        return Code.leftJustified(9, QLatin1Char(' '));
    if (Code.isEmpty())
        return QString();
    return QStringLiteral("(") + Code.leftJustified(16, QLatin1Char(' ')) + QStringLiteral(")");
}

// The rate comes in hundredths of a percent: 1000 gives "10.0" and 800 gives " 8.0", so the two
// line up.
QString TFMQBPRNOHIN::RateText(Currency Rit)
{
    const QString r = QString::number(Rit.ToDouble() / 100.0, 'f', 1);
    return QStringLiteral("消費税率:") + r.rightJustified(4, QLatin1Char(' ')) + QStringLiteral("％");
}

QString TFMQBPRNOHIN::SotoTotalText(Currency Total)
{
    return QStringLiteral("外税品計") + FormatGak(Total).rightJustified(13, QLatin1Char(' ')) + QStringLiteral("円");
}

// ---- the run ------------------------------------------------------------------------

Word TFMQBPRNOHIN::Execute(bool LK_IsTest, const TNohin_DenpyoList& LK_DenpyoList, TssQRPreview* LK_Preview,
                           const TPRT_INFO& LK_PRT_INFO)
{
    // Starts as not printed, so the early return and a run that reaches no handler both report 3.
    wReturn = 3;
    FIsTest = LK_IsTest;
    MyDenpyoList = LK_DenpyoList;
    PRT_INFO = LK_PRT_INFO;
    // With a preview control of the caller the pages are shown there.
    FOutPreview = LK_Preview != nullptr;
    // The handler outlives this call, so it holds the preview through a QPointer, which turns null
    // when the control is destroyed.
    if (LK_Preview)
        qrpBase->OnPreview = [this, preview = QPointer<TssQRPreview>(LK_Preview)](TObject*) {
            // The window of the preview frees itself when it is closed.
            if (preview)
                preview->SetQRPrinter(qrpBase->QRPrinter());
        };
    else
        qrpBase->OnPreview = nullptr;
    const int usualIndex = Printer() ? Printer()->PrinterIndex() : -1;
    // Puts the previously selected printer back on every way out, exceptions included. The index
    // is checked again because the printer list can have changed meanwhile, and -1 means there was
    // no printer to remember.
    struct RestorePrinter {
        int Index;
        ~RestorePrinter()
        {
            if (TPrinter* P = Printer(); P && Index >= 0 && Index < P->Printers().size())
                P->SetPrinterIndex(Index);
        }
    } restore{usualIndex};
    SelectPrinterByName(PRT_INFO.Printer);
    // Paper layout: on blank paper the form overlay prints behind the page
    // and the print stays where the drawing is; on pre-printed paper there
    // is no overlay and the print moves by the layout's offset and stretch.
    SetPageMargins();
    const bool overlay = PRT_INFO.Is_Prt_Overlay == 1;
    if (overlay) {
        SetOffset(0, 0, 0, 0);
        SetFormOverlay(NohinOverlayFile());
    } else {
        SetFormOverlay(QString());
        SetOffset(PRT_INFO.Position_X, PRT_INFO.Position_Y, PRT_INFO.Stretch_H, PRT_INFO.Stretch_V);
    }
    // A coloured overlay: the drawing, the rules between the slots and the
    // form's column rules in the layout's colour.
    const bool coloured = overlay && PRT_INFO.IS_COLOR_OVL == 1;
    // Slot rules and form lines are set in both cases, so a run without colour turns them black
    // again after a coloured one.
    const TColor colour = coloured ? TColor(PRT_INFO.OVL_COLOR) : clBlack;
    ShowSlotRules(overlay, colour);
    SetFormLineColour(colour);
    if (coloured)
        SetReportOverlayColor(this, true, colour);
    // The entries hold indexes into MyDenpyoList, so the list has to be in place before this call
    // and stay unchanged until printing ends.
    BuildCopyPages();
    if (FCopyPages.empty())
        return 3;
    // Printing, setup, saving and loading from the preview are offered in a test run only.
    if (IsPreviewMode()) {
        qrpBase->PreviewOptions.PrintBtn = LK_IsTest;
        qrpBase->PreviewOptions.PrintSetupBtn = LK_IsTest;
        qrpBase->PreviewOptions.SaveBtn = LK_IsTest;
        qrpBase->PreviewOptions.LoadBtn = LK_IsTest;
    }
    try {
        // Declared inside the try block so that the window stays up during PrintReport and closes
        // on success as well as on an exception.
        std::unique_ptr<TFMQBDLGNowPrinting> now;
        if (!FShowProgress) {
            now.reset(new TFMQBDLGNowPrinting(nullptr));
            now->Execute(this);
        }
        // A false result overrides whatever the print handlers have put into wReturn.
        if (!PrintReport())
            wReturn = 3;
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
        wReturn = 3;
    }
    return wReturn;
}

// Lists all copies of a page before the next page. A note of two pages in set 2 gives page 1 copy
// 0, page 1 copy 1, page 2 copy 0, page 2 copy 1. Copy 0 does the counting, so it comes before the
// other copies that show the subtotal.
void TFMQBPRNOHIN::BuildCopyPages()
{
    FCopyPages.clear();
    for (int r = 0; r < int(MyDenpyoList.size()); ++r) {
        const TNohin_Denpyo& D = MyDenpyoList[std::size_t(r)];
        const int copies = int(CopyKinds(D).size());
        const int pages = PageCount(D, SlotsFor(D.Knd_Gyo_Su));
        for (int p = 1; p <= pages; ++p)
            for (int c = 0; c < copies; ++c)
                FCopyPages.push_back({r, p, c});
    }
}

// Rewinds the run. Without this a second pass over the same report would find FNext at the end and
// print nothing. FPrepared = -1 makes even record 0 go through PrepareDenpyo again.
void TFMQBPRNOHIN::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_041::qrpBaseBeforePrint(Sender, PrintReport);
    FNext = 0;
    FPrepared = -1;
    Now_Groupheader_Cnt = 0;
    wk_Soto_Trd_Gak = Currency();
}

// Only a run that reaches this handler counts as printed; a cancel sets the result back to 3.
void TFMQBPRNOHIN::qrpBaseAfterPrint(TObject* Sender)
{
    TFMQBPR_041::qrpBaseAfterPrint(Sender);
    wReturn = 13;
}

void TFMQBPRNOHIN::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_041::qrpBaseCancelPrint(Sender);
    wReturn = 3;
}

void TFMQBPRNOHIN::qrpBaseAfterPreview(TObject* Sender)
{
    // Has to be set before the base handler runs, so that it already finds the log switched off.
    if (FOutPreview)
        SetIsNeedLog(false);
    TFMQBPR_041::qrpBaseAfterPreview(Sender);
}

// Sets up slots, font and sizes for a note. It runs once per note, at its first copy page, because
// it also clears the subtotal that later pages go on adding to.
void TFMQBPRNOHIN::PrepareDenpyo(const TNohin_Denpyo& D)
{
    switch (D.Knd_Gyo_Su) {
    case 1:
        SetSlotLayout(5, 10.6, 1.3, 6.3);
        break;
    case 2:
        SetSlotLayout(8, 6.6, 0, 3.2);
        break;
    default:
        SetSlotLayout(10, 5.3, 0, 2.6);
        break;
    }
    SetLabelsFontName(D.Dlv_Font.isEmpty() ? QStringLiteral("MS明朝") : D.Dlv_Font);
    SetMeisaiFontSizes(D.Suryo_Font_Size, D.Meisai_Font_Size, D.Oth_Font_Size);
    wk_Soto_Trd_Gak = Currency();
}

void TFMQBPRNOHIN::qbndCopyBeforePrint(TssQRCustomBand* /*Sender*/, bool& PrintBand)
{
    // Guards the index below: a band asked for after the last entry is suppressed.
    if (FNext >= int(FCopyPages.size())) {
        PrintBand = false;
        return;
    }
    // FNext already points to the following entry from here on, which the test for the last copy
    // page below relies on.
    const TCopyPage cp = FCopyPages[std::size_t(FNext++)];
    const TNohin_Denpyo& D = MyDenpyoList[std::size_t(cp.Record)];
    if (FPrepared != cp.Record) {
        PrepareDenpyo(D);
        FPrepared = cp.Record;
    }
    ++Now_Groupheader_Cnt;
    // Odd counts are upper halves and even counts lower halves. The count runs on across notes, so
    // a new note can start in a lower half.
    SetFormPositions(Now_Groupheader_Cnt % 2 == 1);
    const QString kind = CopyKinds(D).value(cp.Copy);
    const int pages = PageCount(D, SlotCount());
    SetNohinHeader(D, kind, cp.Page, pages);
    // The last copy page in an upper half leaves the lower half empty.
    ShowEmptyLowerHalf(Now_Groupheader_Cnt % 2 == 1 && FNext == int(FCopyPages.size()));
    // The subtotal grows in here, slot by slot, so each copy page must be filled exactly once and
    // in list order.
    SetNohinMeisai(D, kind, cp.Page, pages);
    SetNohinFooter(D, kind, cp.Page, pages);
}

void TFMQBPRNOHIN::SetNohinHeader(const TNohin_Denpyo& D, const QString& Kind, int Page, int Pages)
{
    // Many captions below are set only under a condition; without clearing, the text of the
    // previous note or copy would stay.
    ClearHeaderCaptions();
    // A nine-digit code has a column of its own with heading and rule, and the goods heading moves
    // right to make room.
    const bool nine = D.Goods_Cd_Keta == 9 && D.Is_Prt_Goods_Cd == 1;
    if (nine) {
        lbSyohinCD->SetCaption(QStringLiteral("商品ｺｰﾄﾞ"));
        MoveTo(lbSyouhin, 47.9, 64.0);
    } else {
        MoveTo(lbSyouhin, 40.0, 64.0);
    }
    ShowPrintable(qshpVert[1], nine);
    lbKubun->SetCaption(QStringLiteral("区 分"));
    lbSyouhin->SetCaption(D.Goods_CD_Title);
    lbSuryo->SetCaption(QStringLiteral("数   量"));
    lbTani->SetCaption(QStringLiteral("単 位"));
    lbTanka->SetCaption(QStringLiteral("単   価"));
    lbKingaku->SetCaption(QStringLiteral("金   額"));
    lbBikou->SetCaption(QStringLiteral("備   考"));
    // Switched on each time because a receipt copy before this one may have hidden them.
    ShowPrintable(qshpVert[5], true);
    ShowPrintable(qshpVert[6], true);
    lbTitle->SetCaption(NohinTitle(D, Kind));
    // The receipt copy shows no prices: the headings set above are taken back, and the rules of
    // their columns are hidden.
    if (NohinIs(Kind, kJuryo)) {
        lbJyuryouin->SetCaption(QStringLiteral("受 領 印"));
        lbTanka->SetCaption(QString());
        lbKingaku->SetCaption(QString());
        lbBikou->SetCaption(QString());
        ShowPrintable(qshpVert[5], false);
        ShowPrintable(qshpVert[6], false);
    }
    lbDenNo->SetCaption(QStringLiteral("伝票No.") + D.Slip_No);
    // Only the "請 求 明 細 書" copy can be addressed to the billing customer, and only if that is a
    // different customer. Every address field below follows this one switch, so the data of the
    // two customers never mix.
    const bool bil = NohinIs(Kind, kSeikyu) && D.Is_Prt_Bil_Cstm == 1 && D.Bil_Cstm_Cd != D.Cstm_CD;
    const QString post = bil ? D.Bil_Cstm_PostNo : D.Cstm_PostNo;
    lbCJyusyo1->SetCaption(bil ? D.Bil_Cstm_Address1 : D.Cstm_Address1);
    lbCJyusyo2->SetCaption(bil ? D.Bil_Cstm_Address2 : D.Cstm_Address2);
    lbCJyusyo3->SetCaption(bil ? D.Bil_Cstm_Address3 : D.Cstm_Address3);
    const QString name = bil ? D.Bil_Cstm_Nm : D.Cstm_Nm;
    const QString branch = bil ? D.Bil_Branch_Nm : D.Branch_Nm;
    lbCSyogo->SetCaption(name);
    lbCjigyosyo->SetCaption(branch);
    const QString keisho = DMQB_MASTER ? DMQB_MASTER->GetKeisyou(bil ? D.Bil_Knd_Keisho : D.Knd_Keisho) : QString();
    lbCKeisyo->SetCaption(keisho);
    // The honorific stands beside the last name line: lower when there is a branch name, else
    // level with the customer name.
    MoveTo(lbCKeisyo, 86.8, branch.isEmpty() ? 36.0 : 40.7);
    // Padded with zeros to six digits: 123 prints as 000123.
    lbCstmcd->SetCaption(QStringLiteral("%1").arg(bil ? D.Bil_Cstm_Cd : D.Cstm_CD, 6, 10, QLatin1Char('0')));
    const QString tel = bil ? D.Bil_Cstm_TelNo : D.Cstm_TelNo;
    // The caption and the mark print as the style asks, with or without a
    // number behind them.
    lbCTel->SetCaption(D.Is_Prt_PhonNo == 1 ? QStringLiteral("TEL:") + tel : QString());
    QString zpost = ToZenkaku(post);
    if (D.Is_Prt_Post == 1)
        zpost = QStringLiteral("〒") + zpost;
    lbCYubin->SetCaption(zpost);
    lbNouDay->SetCaption(D.Nohinbi_Title + NohinTradeDate(D.Trd_Ymd));
    // Our own company block is left out only when no overlay prints and IS_PRT_JISYA_WITH_OVL is
    // not 0.
    if (PRT_INFO.Is_Prt_Overlay == 1 || D.IS_PRT_JISYA_WITH_OVL == 0) {
        ArrangeJisyaBlock(false);
        lbJYubin->SetCaption(D.Jisya_PostNo);
        lbJJyusyo1->SetCaption(D.Jisya_Add1);
        lbJJyusyo2->SetCaption(D.Jisya_Add2);
        if (!D.Jisya_Nm1.isEmpty())
            lbJName1->SetCaption(D.Jisya_Nm1);
        // The two-line arrangement is used only when both names are filled; a second name alone
        // moves up into the first line.
        if (!D.Jisya_Nm2.isEmpty()) {
            if (!D.Jisya_Nm1.isEmpty()) {
                ArrangeJisyaBlock(true);
                lbJName2->SetCaption(D.Jisya_Nm2);
            } else {
                lbJName1->SetCaption(D.Jisya_Nm2);
            }
        }
        if (!D.Jisya_TelNo.isEmpty())
            lbJTel->SetCaption(QStringLiteral("TEL:") + D.Jisya_TelNo);
        if (!D.Jisya_FaxNo.isEmpty())
            lbJFax->SetCaption(QStringLiteral("FAX:") + D.Jisya_FaxNo);
        lbJKatagaki->SetCaption(D.Jisya_Daihyo_PostNm);
        lbJDaihyo->SetCaption(D.Jisya_Daihyo_Nm);
    }
    // A name of nothing but spaces, full-width ones included, counts as empty, so no bare "担当："
    // prints.
    if (D.Is_Prt_Tanto == 1 && !NohinTrimAll(D.Tanto_Nm).isEmpty())
        lbJTan->SetCaption(QStringLiteral("担当：") + D.Tanto_Nm);
    if (Pages > 1)
        lbPage->SetCaption(PageText(Page, Pages));
}

void TFMQBPRNOHIN::SetNohinMeisai(const TNohin_Denpyo& D, const QString& Kind, int Page, int Pages)
{
    (void)Pages;
    // Slots behind the last line are skipped below, so they are blank only because of this call.
    ClearMeisaiCaptions();
    const int nSlots = SlotCount();
    const auto& lines = D.Lines();
    const int n = int(lines.size());
    const bool nohin = NohinIs(Kind, kNohin);
    const bool juryo = NohinIs(Kind, kJuryo);
    // The copy that counts the tax-exclusive goods: "納 品 書", or the one
    // copy of a reprint.
    const bool counting = nohin || D.Is_DenTyo;
    const bool nine = D.Goods_Cd_Keta == 9;
    // With nine-digit codes the name column starts further right, behind the code column; nameTo
    // takes the difference off its width.
    const double nameX = (D.Is_Prt_Goods_Cd == 1 && nine) ? 36.5 : 21.7;
    // The name column ends at the quantity column's rule wherever it starts.
    auto nameTo = [this, nameX](TssQRLabel* Label, double Y) {
        Place(Label, nameX, Y, kNameRight - nameX, FPlace.DesignOf(Label).H);
    };
    for (int s = 0; s < nSlots; ++s) {
        const TSlot& L = Slots[std::size_t(s)];
        const double top = kSlotsTop + s * SlotHeight();
        const double nameY = top + NameRow();
        const double lowY = top + LowerRow();
        const int idx = (Page - 1) * nSlots + s;
        if (idx >= n) {
            // The tax line is an amount, so it is left out on the receipt and on a "納 品 書" without
            // prices.
            const bool taxLine = idx == n && D.Knd_Cmtx_Shift != 3 && D.Is_Nohinji_Ari == 1 && !juryo
                                 && !(nohin && D.Is_Prt_Prc == 0);
            if (!taxLine)
                continue;
            L.lbM_Kubun->SetCaption(QStringLiteral("  *"));
            // The tax-line text takes the lower row unless it would leave
            // the slot.
            const double h = 9 * 0.3528 * 1.3;
            const double y = LowerRow() + h > SlotHeight() ? nameY : lowY;
            nameTo(L.lbM_Kikaku, y);
            L.lbM_Kikaku->SetCaption(D.Cmtx_Title);
            MoveTo(L.lbM_Kingaku, 154.3 - 30.0, y);
            L.lbM_Kingaku->SetCaption(FormatGak(D.Soto_Cmtx_Gak));
            // The subtotal is complete here: the counting copy adds its lines before it reaches
            // this slot, and the other copies of the page come later.
            if (D.Is_Nohinji_Ari == 1 && D.Is_Prt_Shokei != 0) {
                MoveTo(L.lbM_Syouhizei, kRateX, D.Knd_Suryo_Pos == 1 ? y : nameY);
                L.lbM_Syouhizei->SetCaption(SotoTotalText(wk_Soto_Trd_Gak));
            }
            continue;
        }
        const TNohin_Meisai& M = lines[std::size_t(idx)];
        nameTo(L.lbM_Syohin, nameY);
        nameTo(L.lbM_Kikaku, lowY);
        L.lbM_Syohin->SetCaption(M.Goods_Nm);
        L.lbM_Kikaku->SetCaption(M.Goods_Type);
        if (D.Is_Prt_Goods_Cd == 1) {
            // Its own column when nine digits long, else the name column's
            // right end on the lower row.
            const double h = FPlace.DesignOf(L.lbM_Syohincd).H;
            if (nine)
                Place(L.lbM_Syohincd, 21.7, nameY, 14.4, h);
            else
                Place(L.lbM_Syohincd, 58.2, lowY, kNameRight - 58.2, h);
            L.lbM_Syohincd->SetCaption(GoodsCodeText(M.Inp_Goods_Cd, nine));
        }
        L.lbM_Tani->SetCaption(M.Goods_Unit);
        // The quantity is held in ten-thousandths, so 25000 is passed on as 2.5. A zero quantity
        // stays blank, though its unit still prints.
        if (M.Trd_Su != Currency() && DMQB_MASTER)
            L.lbM_Suryo->SetCaption(DMQB_MASTER->SuryoDisp(D.Ur_Su_Keta, M.Trd_Su.ToDouble() / 10000.0));
        // Rows of the amounts.
        const bool upper = D.Knd_Suryo_Pos == 1;
        const double amtY = upper ? nameY : lowY;
        const double taxY = upper ? lowY : nameY;
        // On the lower row a label taller than what is left of the slot
        // rises until its bottom meets the slot's bottom.
        auto amount = [&](TssQRLabel* Label, double X) {
            // In a slot 5.3 high with the lower row at 2.6, a label 3.0 high would end at 5.6, so
            // it starts at 2.3 instead.
            const double y = upper ? amtY : std::min(amtY, top + SlotHeight() - FPlace.DesignOf(Label).H);
            MoveTo(Label, X, y);
        };
        amount(L.lbM_Suryo, 106.1 - 30.0);
        amount(L.lbM_Tani, 112.3 - 4.5);
        amount(L.lbM_Tanka, 136.0 - 30.0);
        amount(L.lbM_Kingaku, 154.3 - 30.0);
        amount(L.lbM_Tekiyou, kRemarkX);
        MoveTo(L.lbM_Zei, 118.0, upper ? lowY : nameY);
        MoveTo(L.lbM_Syouhizei, kRateX, taxY);
        MoveTo(L.lbM_Kubun, 11.1, nameY);
        if (D.Is_Prt_Trade == 1)
            L.lbM_Kubun->SetCaption(M.DSP_NM);
        if (!juryo) {
            const bool prices = !(nohin && D.Is_Prt_Prc == 0);
            if (prices && M.Trd_Prc1 != Currency() && DMQB_MASTER)
                L.lbM_Tanka->SetCaption(DMQB_MASTER->TankaDisp(D.Ur_Prc_Keta, M.Trd_Prc1.ToDouble() / 10000.0));
            // The mark goes with a printed unit price.
            if (prices && M.Trd_Prc1 != Currency() && D.Is_Prt_Uti_Soto == 1 && D.Knd_Suryo_Pos == 2
                && M.Qb_Wtax == 1) {
                if (M.Knd_Cmtx_Shift == 1 || M.Knd_Cmtx_Shift == 3)
                    L.lbM_Zei->SetCaption(QStringLiteral("外税"));
                else if (M.Knd_Cmtx_Shift == 2 || M.Knd_Cmtx_Shift == 4)
                    L.lbM_Zei->SetCaption(QStringLiteral("内税"));
            }
            if (prices)
                L.lbM_Kingaku->SetCaption(FormatGak(M.Trd_Gak));
            // Tests the printed text, so an amount that rounds to zero is suppressed too. Where
            // prices are hidden the caption is empty, not "0", and the kind text stays.
            if (D.Is_Zero_Sup == 1 && L.lbM_Kingaku->Caption() == QLatin1String("0")) {
                L.lbM_Kubun->SetCaption(QString());
                L.lbM_Kingaku->SetCaption(QString());
            }
            // Tax kind 1 shows its rate and 3 the word for tax-free; any other kind leaves the
            // field blank.
            if (D.Is_Prt_Meisai_Cmtx == 1 && M.Qb_Wtax == 1)
                L.lbM_Syouhizei->SetCaption(RateText(M.Cmtx_Rit));
            else if (D.Is_Prt_Meisai_Cmtx == 1 && M.Qb_Wtax == 3)
                L.lbM_Syouhizei->SetCaption(QStringLiteral("非課税"));
            if (D.Is_Prt_Meisai_Otln == 1)
                L.lbM_Tekiyou->SetCaption(M.Meisai_Otln);
        } else if (D.Is_Zero_Sup == 1 && M.Trd_Gak == Currency()) {
            // The receipt has no amount caption to test, so the amount itself decides.
            L.lbM_Kubun->SetCaption(QString());
        }
        // Adds to the subtotal on one copy only, otherwise a line would count once per copy. It
        // does not depend on prices being shown, because the later copies print the subtotal even
        // when the "納 品 書" hides it.
        if (counting && M.Qb_Wtax == 1 && M.Knd_Cmtx_Shift == 1)
            wk_Soto_Trd_Gak = wk_Soto_Trd_Gak + M.Trd_Gak;
    }
}

void TFMQBPRNOHIN::SetNohinFooter(const TNohin_Denpyo& D, const QString& Kind, int Page, int Pages)
{
    ClearFooterCaptions();
    lbMessage->SetCaption(D.Dlv_Msg);
    // Remarks and totals belong to the last page; earlier pages carry only the note that more
    // follows.
    if (Page < Pages) {
        lbAnnai->SetCaption(QStringLiteral("（次頁に続きます）"));
    } else {
        lbTekiyou->SetCaption(QStringLiteral("摘要 ") + D.Denpyo_Otln);
        // Same rule as for the line amounts: no totals on the receipt or on a "納 品 書" without
        // prices.
        const bool withTotal = !NohinIs(Kind, kJuryo) && !(NohinIs(Kind, kNohin) && D.Is_Prt_Prc == 0);
        if (withTotal) {
            lbGoukei->SetCaption(QStringLiteral("合　計"));
            lbF_Total->SetCaption(FormatGak(D.Trd_Gak));
            // Packs the four flags into one decimal number, one digit each, which works only while
            // they are 0 or 1. Is_Nohinji_Ari and Is_Utizei_Ari alone give 110, which prints the
            // tax-inclusive goods total and the tax in it.
            const int k = 1000 * D.Is_Seikyuji_Ari + 100 * D.Is_Nohinji_Ari + 10 * D.Is_Utizei_Ari + D.Is_Hikazei_Ari;
            auto utiTotal = [this, &D]() {
                lbUtizeihin->SetCaption(QStringLiteral("内税品計"));
                lbUtizeihin_Total->SetCaption(FormatGak(D.Uti_Trd_Gak) + QStringLiteral("円"));
            };
            auto utiTax = [this, &D]() {
                lbUtizei->SetCaption(QStringLiteral("(内税"));
                lbUtizei_Total->SetCaption(FormatGak(D.Uti_Cmtx_Gak) + QStringLiteral("円)"));
            };
            // 10 alone prints just the included tax, since the goods total would add nothing to
            // the grand total. Combinations not listed, such as 0 or 100, print the grand total
            // only.
            switch (k) {
            case 10:
                utiTax();
                break;
            case 11:
            case 110:
            case 111:
                utiTotal();
                utiTax();
                break;
            case 1000:
            case 1001:
                lbAnnai->SetCaption(D.Seikyu_Ikkatu_Msg);
                break;
            case 1010:
            case 1011:
                lbAnnai->SetCaption(D.Seikyu_Ikkatu_Msg);
                utiTotal();
                utiTax();
                break;
            default:
                break;
            }
        }
    }
    lbOuin->SetCaption(D.Is_Prt_Tanto_Inkan == 1 ? QStringLiteral("担当") : QString());
    // The voucher number and its frame appear on the "納 品 書（控）" only, and are switched off
    // explicitly for the copies that follow it.
    const bool shohyo = D.Is_Prt_Shohyo == 1 && NohinIs(Kind, kHikae);
    lbSyohyoNo->SetCaption(shohyo ? QStringLiteral("証第     　　号") : QString());
    ShowPrintable(qshpShohyo, shohyo);
}
