/*
 * Prints the tax calculation table as a small state machine. Before each line qrpBaseNeedData puts
 * the kind of line into PrFLG, and ssQRBand1BeforePrint fills the one detail band accordingly: 1 a
 * customer line, 0 a tax-group line, 2 the customer's total, 8 a blank line, 3 a tax-group total,
 * 4 the two lines of the grand total. Tax-group lines take their record off tmpList and add it to
 * FTotals, so the totals are complete once the list is empty. With TotalOnly all records are added
 * up front and printing goes straight to the totals.
 */
#include "reports/QBPRMikeijyo.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBTextUtils.h"

using namespace QBMikeijyo;

namespace {

constexpr int kMkWidth = 1376;
constexpr int kMkRowH = 22;
constexpr int kMkCodeX = 60;
constexpr int kMkCodeW = 56;
constexpr int kMkNameX = 122;
constexpr int kMkNameW = 240;
constexpr int kMkAmtX = 366;
constexpr int kMkAmtW = 107;

// Groups by thousands without decimals: 1234567 gives 1,234,567, and zero prints as 0, not as a
// blank.
QString MkAmount(Currency V)
{
    return FormatFloat(QStringLiteral("#,##0"), V.ToDouble());
}

QString MkTitle()
{
    return QStringLiteral("未計上消費税等計算表");
}

} // namespace

TFMPRMikeijyo::TFMPRMikeijyo(TComponent* AOwner) : TFMQBPR_011(AOwner)
{
    SetName(QStringLiteral("FMPRMikeijyo"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    TssQRBand* h = PageHeaderBand1;
    qrlSort = MakeLabel(h, QStringLiteral("qrlSort"), QString(), 70, 118, 278, 15, 10, L);
    // Two lines of headings at the top of the page frame: the customer
    // line's meaning over the tax-group line's.
    const char16_t* upper[11] = {u"コード",         u"得意先名／営業所名", u"請求締日",       u"消費税等端数処理",
                                 u"前月末売掛金残高", u"当月入金高",        u"",               u"",
                                 u"",               u"",                  u""};
    const char16_t* lower[11] = {u"税 率",         u"事  業  区  分", u"当月総掛売上高", u"当月値引戻り高",
                                 u"当月純掛売上高", u"当月消費税等",   u"請求時転嫁消費税等", u"純掛売上高",
                                 u"概算消費税等",   u"税込純掛売上高", u"概算当月末売掛金残高"};
    // Columns 0 and 1 have places of their own; from 2 on they are 107 apart and 103 wide. Column
    // 7 starts at 366 + 5 * 107 = 901.
    auto colX = [](int I) { return I == 0 ? kMkCodeX : I == 1 ? kMkNameX : kMkAmtX + (I - 2) * kMkAmtW; };
    auto colW = [](int I) { return I == 0 ? kMkCodeW : I == 1 ? kMkNameW : kMkAmtW - 4; };
    for (int i = 0; i < 11; ++i) {
        for (int line = 0; line < 2; ++line) {
            const QString text = QString::fromUtf16(line == 0 ? upper[i] : lower[i]);
            // The upper line has no text from column 6 on; the heading over columns 7 to 9 is a
            // single label made after the loop.
            if (text.isEmpty())
                continue;
            TssQRLabel* l = MakeLabel(h, QStringLiteral("qlaHead%1_%2").arg(line + 1).arg(i), text, colX(i),
                                      line == 0 ? 149 : 163, colW(i), 13, 9, C);
            FitLabelToBytes(l, colW(i) / 6);
        }
    }
    TssQRLabel* span = MakeLabel(h, QStringLiteral("qlaHeadMikeijyo"),
                                 QStringLiteral("(   請  求  締  日  後、  財  務  締  日  ま  で  )"), colX(7), 149,
                                 3 * kMkAmtW - 4, 13, 9, C);
    FitLabelToBytes(span, (3 * kMkAmtW - 4) / 6);
    MakeShape(h, QStringLiteral("qshpHead"), TssQRShapeType::qrsHorLine, 56, 178, 1280, 1);

    ssQRBand1 = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("ssQRBand1"), kMkWidth, kMkRowH);
    // The value labels use the same column functions as the headings, so both stay aligned; the
    // name column alone is left-aligned.
    auto value = [&](const QString& Name, int I) {
        return MakeLabel(ssQRBand1, Name, QString(), colX(I), 4, colW(I), 14, 9, I == 1 ? L : R);
    };
    qrlZeiritsu = value(QStringLiteral("qrlZeiritsu"), 0);
    qrlJigyo = value(QStringLiteral("qrlJigyo"), 1);
    qrlSouUri = value(QStringLiteral("qrlSouUri"), 2);
    qrlNebiki = value(QStringLiteral("qrlNebiki"), 3);
    qrlJunUri = value(QStringLiteral("qrlJunUri"), 4);
    qrlTax = value(QStringLiteral("qrlTax"), 5);
    qrlIkkatsu = value(QStringLiteral("qrlIkkatsu"), 6);
    qrlMikeijyoUri = value(QStringLiteral("qrlMikeijyoUri"), 7);
    qrlMikeijyoTax = value(QStringLiteral("qrlMikeijyoTax"), 8);
    qrlMikeijyoZeikomi = value(QStringLiteral("qrlMikeijyoZeikomi"), 9);
    qrlTouZan = value(QStringLiteral("qrlTouZan"), 10);
    ssQRBand1->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { ssQRBand1BeforePrint(PrintBand); };
    PageFooterBand1->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { PageFooterBand1BeforePrint(PrintBand); };
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { qrpBaseNeedData(MoreData); };
    DMMikeijyo = new TDMMikeijyo(this);
}

TFMPRMikeijyo::~TFMPRMikeijyo()
{
    DoDestroy();
    // The handler captures this, so it is detached before the members it uses are destroyed.
    qrpBase->OnNeedData = nullptr;
}

// The conditions must reach DMMikeijyo before the list is made, and the list and the answer for
// the footnote are fetched after that.
bool TFMPRMikeijyo::Execute(bool LK_FromMenu, const TAPMikeijyoRec& LK_APMikeijyoRec)
{
    FFromMenu = LK_FromMenu;
    SetCaption(MkTitle());
    qlaTitle->SetCaption(MkTitle());
    SetReportTitle(MkTitle());
    FAPMikeijyoRec = LK_APMikeijyoRec;
    DMMikeijyo->JyoukenRec = FAPMikeijyoRec;
    DMMikeijyo->MakeMikeijyoList();
    MikeijyoList = DMMikeijyo->FList;
    FNeedPrt = DMMikeijyo->NeedPrtAri();
    return PrintReport();
}

// ClearLine blanks exactly these labels, so a label added to the band must be added here too, or
// it keeps the text of the line before.
QList<TssQRLabel*> TFMPRMikeijyo::Values() const
{
    return {qrlZeiritsu,    qrlJigyo,       qrlSouUri,          qrlNebiki, qrlJunUri, qrlTax,
            qrlIkkatsu,     qrlMikeijyoUri, qrlMikeijyoTax, qrlMikeijyoZeikomi, qrlTouZan};
}

void TFMPRMikeijyo::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_011::qrpBaseBeforePrint(Sender, PrintReport);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    qlblFootNote1->SetCaption(QString());
    FTotals = TTotals();
    // Starting in the blank-line state makes the first request go on to a customer line, or to the
    // totals when there are no records.
    PrFLG = 8;
    OldCstmCd = 0;
    Count_Soukei = 0;
    OldZeiRit.clear();
    MoreTTLLine = false;
    bLast = false;
    FConsumed = false;
    ZentaiKei = EmptyRec();
    // Lines are taken off this copy, so MikeijyoList stays whole for another run.
    tmpList = MikeijyoList;
    qrlSort->SetCaption(FAPMikeijyoRec.TotalOnly
                            ? QString()
                            : MikeijyoSortCaptions[FAPMikeijyoRec.SortMode == mkjKashira ? 1 : 0]);
}

void TFMPRMikeijyo::qrpBaseStartPage(TssQuickRep* Sender)
{
    TFMQBPR_011::qrpBaseStartPage(Sender);
    if (DMQB_MASTER && DM_CTRLINFO)
        qlaDate->SetCaption(
            DMQB_MASTER->GepoDispYMD(FAPMikeijyoRec.YYYYMM, DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD"))));
}

// Relies on the records of one customer being adjacent, since a change of code closes the sum.
// Codes 10, 10, 20 close once at the third record and once after the loop.
void TFMPRMikeijyo::ConsumeTotalOnly()
{
    // Every record at once: the company sums come out as with customer
    // lines, and the tax-group totals from every record.
    int cd = 0;
    // Keeps the first record from closing an empty sum, whatever its code is.
    bool any = false;
    for (const TCFMikeijyoRec& r : tmpList) {
        if (any && r.CstmCd != cd) {
            CloseTokuiKei(FTotals);
            FTotals.TokuiKei = EmptyRec();
        }
        any = true;
        cd = r.CstmCd;
        AddTokuiKei(FTotals.TokuiKei, r);
    }
    if (any)
        CloseTokuiKei(FTotals);
    FTotals.TokuiKei = EmptyRec();
    for (const TCFMikeijyoRec& r : tmpList)
        AddSouKei(FTotals.SouKei, r);
    // The empty list sends qrpBaseNeedData to its second half, from state 8 directly to the
    // tax-group totals.
    tmpList.clear();
}

// Moves PrFLG on by one line. A customer with two records, followed by another customer, runs 1,
// 0, 0, 2, 8 and then 1 again; after the last customer's 2 and 8 come the 3s and two 4s.
void TFMPRMikeijyo::qrpBaseNeedData(bool& MoreData)
{
    const bool totalOnly = FAPMikeijyoRec.TotalOnly;
    // Done once per run, at the first request, because a second pass would add to the totals
    // again.
    if (totalOnly && !FConsumed) {
        FConsumed = true;
        ConsumeTotalOnly();
    }
    MoreData = true;
    if (!tmpList.isEmpty()) {
        switch (PrFLG) {
        case 1:
            PrFLG = 0;
            break;
        case 2:
            PrFLG = 8;
            FTotals.TokuiKei = EmptyRec();
            break;
        case 8:
            PrFLG = 1;
            FTotals.TokuiKei = EmptyRec();
            break;
        default:
            // State 0 was just printed: the next record stays with the customer if its code equals
            // the one SetMeisaiLine noted, otherwise the total line comes first.
            PrFLG = tmpList.first().CstmCd != OldCstmCd ? 2 : 0;
            break;
        }
        return;
    }
    switch (PrFLG) {
    case 0:
    case 1:
        if (totalOnly) {
            PrFLG = 3;
            Count_Soukei = 0;
        } else {
            PrFLG = 2;
        }
        break;
    case 2:
        PrFLG = 8;
        break;
    case 8:
        PrFLG = 3;
        Count_Soukei = 0;
        break;
    case 3:
        // Steps through the groups by index: with three groups state 3 runs for 0, 1 and 2, then
        // the grand total follows. A group of zeros still takes its step, though its line is
        // suppressed.
        if (Count_Soukei < FTotals.SouKei.size() - 1) {
            ++Count_Soukei;
        } else {
            // The qualification is needed, since the member of the same name hides the function
            // inside the class.
            ZentaiKei = QBMikeijyo::ZentaiKei(FTotals);
            PrFLG = 4;
        }
        break;
    default:
        // SetZentaiKeiLine sets the flag with its first line and clears it with its second, so
        // state 4 runs twice and then ends the report.
        if (MoreTTLLine) {
            ZentaiKei = QBMikeijyo::ZentaiKei(FTotals);
            PrFLG = 4;
        } else {
            MoreData = false;
        }
        break;
    }
}

void TFMPRMikeijyo::ClearLine()
{
    for (TssQRLabel* l : Values())
        l->SetCaption(QString());
}

// Leaves qrlIkkatsu and qrlTouZan alone; they stay blank except on the total lines that fill them
// afterwards.
void TFMPRMikeijyo::SetAmounts(const TCFMikeijyoRec& R)
{
    qrlSouUri->SetCaption(MkAmount(R.SouUri));
    // Printed with the sign turned: a stored 1500 shows as -1,500.
    qrlNebiki->SetCaption(MkAmount(-R.NebikiModori));
    qrlJunUri->SetCaption(MkAmount(R.JyunUri));
    qrlTax->SetCaption(MkAmount(R.Tax));
    qrlMikeijyoUri->SetCaption(MkAmount(R.MikeijyoJyunUri));
    qrlMikeijyoTax->SetCaption(MkAmount(R.MikeijyoTax));
    qrlMikeijyoZeikomi->SetCaption(MkAmount(R.MikeijyoUri));
}

// Uses the amount labels for other values, matching the upper heading line: closing date,
// rounding, previous balance and receipts. The record stays in the list, as the tax-group line
// that follows needs it.
void TFMPRMikeijyo::SetTokuiLine()
{
    const TCFMikeijyoRec& r = tmpList.first();
    qrlZeiritsu->SetCaption(QString::asprintf("%06d", r.CstmCd));
    QString name = FixedToStr(r.CstmNm);
    const QString branch = FixedToStr(r.BranchNm);
    if (!branch.isEmpty())
        name += QStringLiteral("／") + branch;
    qrlJigyo->SetCaption(name);
    FitLabelToBytes(qrlJigyo, kMkNameW / 6);
    qrlSouUri->SetCaption(r.Simebi == 0 ? QString() : EraDateText(QStringLiteral("ze.zm.zd"), r.Simebi));
    qrlNebiki->SetCaption(HasuText(r.Hasu, DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("KND_CMTX_HASU")) : 0));
    FitLabelToBytes(qrlNebiki, kMkAmtW / 6);
    qrlJunUri->SetCaption(MkAmount(r.ZenZan));
    qrlTax->SetCaption(MkAmount(r.Nyukin));
}

// Takes the record off the list and adds it to both sums even when its line is suppressed. The
// result tells whether to print the band.
bool TFMPRMikeijyo::SetMeisaiLine()
{
    const TCFMikeijyoRec r = tmpList.takeFirst();
    bool print = true;
    if (!FAPMikeijyoRec.TotalOnly) {
        const QString rate = ZeiRitsuText(r.ZeiRitsu);
        // A rate equal to that of the line before is left blank.
        qrlZeiritsu->SetCaption(rate == OldZeiRit ? QString() : rate);
        OldZeiRit = rate;
        qrlJigyo->SetCaption(QStringLiteral("  ") + JigyoText(r.Jigyo));
        SetAmounts(r);
        if (IsZeroRow(r)) {
            print = false;
            // The suppressed line showed no rate, so the memory is cleared and the next line
            // prints its rate even if it is the same.
            OldZeiRit.clear();
        }
    }
    AddTokuiKei(FTotals.TokuiKei, r);
    AddSouKei(FTotals.SouKei, r);
    OldCstmCd = r.CstmCd;
    return print;
}

void TFMPRMikeijyo::SetTokuiKeiLine()
{
    const TCFMikeijyoRec& k = FTotals.TokuiKei;
    qrlJigyo->SetCaption(QStringLiteral("    合    計"));
    SetAmounts(k);
    qrlIkkatsu->SetCaption(MkAmount(k.IkkatuTax + k.UtiCmtxGak));
    qrlTouZan->SetCaption(MkAmount(k.Touzan));
    // The customer's sum goes into the company totals here, once per total line; qrpBaseNeedData
    // empties it before the next customer.
    CloseTokuiKei(FTotals);
}

// False keeps the band from printing, for an index outside the groups as well as for a group of
// zeros.
bool TFMPRMikeijyo::SetSouKeiLine()
{
    if (Count_Soukei < 0 || Count_Soukei >= FTotals.SouKei.size())
        return false;
    const TCFMikeijyoRec& s = FTotals.SouKei.at(Count_Soukei);
    if (IsZeroRow(s))
        return false;
    qrlZeiritsu->SetCaption(SouKeiRitsuText(s.ZeiRitsu));
    qrlJigyo->SetCaption(QStringLiteral("  ") + JigyoText(s.Jigyo));
    SetAmounts(s);
    return true;
}

void TFMPRMikeijyo::SetZentaiKeiLine()
{
    // The grand total mirrors the customer block: the first line has the previous balance and
    // receipts under the upper headings, the second the amounts under the lower ones.
    if (!MoreTTLLine) {
        qrlJigyo->SetCaption(QStringLiteral("    総    合    計"));
        qrlJunUri->SetCaption(MkAmount(FTotals.TTL_ZENURI));
        qrlTax->SetCaption(MkAmount(FTotals.TTL_NYUKIN));
        MoreTTLLine = true;
        bLast = true;
        return;
    }
    SetAmounts(ZentaiKei);
    qrlIkkatsu->SetCaption(MkAmount(FTotals.TTL_IkkatsuTax));
    qrlTouZan->SetCaption(MkAmount(FTotals.TTL_TouZan));
    MoreTTLLine = false;
}

// Clears the band first because captions last from line to line. State 8 falls to the default
// branch and prints the cleared band as a spacer.
void TFMPRMikeijyo::ssQRBand1BeforePrint(bool& PrintBand)
{
    ClearLine();
    switch (PrFLG) {
    case 1:
        if (tmpList.isEmpty() || FAPMikeijyoRec.TotalOnly)
            PrintBand = false;
        else
            SetTokuiLine();
        break;
    case 0:
        if (tmpList.isEmpty())
            PrintBand = false;
        else
            PrintBand = SetMeisaiLine();
        break;
    case 2:
        if (FAPMikeijyoRec.TotalOnly)
            PrintBand = false;
        else
            SetTokuiKeiLine();
        break;
    case 3:
        PrintBand = SetSouKeiLine();
        break;
    case 4:
        SetZentaiKeiLine();
        break;
    default:
        break;
    }
}

// Decided per page: the note needs the grand total to have been reached, which sets bLast, so
// footers before that stay empty.
void TFMPRMikeijyo::PageFooterBand1BeforePrint(bool& /*PrintBand*/)
{
    qlblFootNote1->SetCaption(bLast && FNeedPrt ? QStringLiteral("※請求書要差し替え印刷の得意先が存在します。") : QString());
}
