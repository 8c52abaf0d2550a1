/*
 * Prints the billing list: one detail row per BilList entry, an optional subtotal with page break
 * for each run of one staff code, and a grand total. Execute reads the settings, returns 3 if
 * nothing would print, and otherwise starts the base report. From there NeedData decides whether
 * another band follows and whether it is a subtotal, BandBeforePrint fills the labels, and
 * BandAfterPrint advances idx_Seikyu. These three cooperate through idx_Seikyu, prtTanto,
 * chgTantoFlg and TotalPrt, so the order in which they test and set them matters. PrintRow adds to
 * the totals while printing, so a row it leaves early is missing from them.
 */
#include "documents/invoices/QBPRSeikyuIchiran.h"
#include "shell/TLK_EXEINFO.h"
#include "documents/invoices/QBSeikyuPrintLists.h"
#include "documents/invoices/QBSeikyuScreenText.h"

#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"
#include "util/ssWareki.h"

namespace {
using seikyuprint::F;
using seikyuprint::Txt;
using QBSeikyuText::Gak;
} // namespace

// Builds the page heading and the detail band from one column table, then connects the band and
// report callbacks. The captions set here are fixed headings or empty; row values arrive in
// BandBeforePrint.
TFMQBPRSeikyuIchiran::TFMQBPRSeikyuIchiran(TComponent* AOwner) : TFMQBPR_015(AOwner)
{
    SetName(QStringLiteral("FMQBPRSeikyuIchiran"));
    SetReportTitle(Txt(u"請求一覧表"));
    qrpBase->Page()->ReadValues({0, 2570, 0, 3640, 0, 0, 0});
    SizeBand96(PageHeaderBand1, 1376, 197);
    qryPrtStyle = new TFDQuery(this);
    qryPrtStyle->SetName(QStringLiteral("qryPrtStyle"));
    qryPrtStyle->SQL->SetText(QStringLiteral("SELECT * FROM QB_PRTSTYLE WHERE REC_NO = :pREC_NO"));

    const auto L = TAlignment::taLeftJustify;
    const auto R = TAlignment::taRightJustify;
    const auto C = TAlignment::taCenter;
    TssQRBand* h = PageHeaderBand1;
    qlbHani = MakeLabel(h, QStringLiteral("qlbHani"), QString(), 60, 140, 400, 13, 9, L);
    qlbOrder = MakeLabel(h, QStringLiteral("qlbOrder"), QString(), 60, 158, 300, 13, 9, L);
    struct TCol {
        TssQRLabel** Head;
        const char* HeadName;
        const char16_t* Caption;
        TssQRLabel** Cell;
        const char* CellName;
        int Left, Width;
        TAlignment Align;
    };
    // Head and Cell are addresses of the label members, which the loop below fills in. Align
    // applies to the cell alone; headings are centred.
    const TCol cols[] = {
        {&hdGyoNo, "hdGyoNo", u"", &qLblGyoNo, "qLblGyoNo", 6, 26, R},
        {&hdBilCode, "hdBilCode", u"コード", &LblBilCode, "LblBilCode", 40, 44, L},
        {&hdBilCstmNM, "hdBilCstmNM", u"請  求  先  名", &LblBilCstmNM, "LblBilCstmNM", 86, 190, L},
        {&hdBilDateOld, "hdBilDateOld", u"前回締日", &LblBilDateOld, "LblBilDateOld", 278, 56, C},
        {&hdBilGakOld, "hdBilGakOld", u"前回請求高", &LblBilGakOld, "LblBilGakOld", 336, 80, R},
        {&hdRcvGak, "hdRcvGak", u"入 金 高", &LblRcvGak, "LblRcvGak", 418, 76, R},
        {&hdRcvNebGak, "hdRcvNebGak", u"", &LblRcvNebGak, "LblRcvNebGak", 502, 66, R},
        {&hdKurikosi, "hdKurikosi", u"繰 越 高", &LblKurikosi, "LblKurikosi", 576, 80, R},
        {&hdUrGak, "hdUrGak", u"今回売上高", &LblUrGak, "LblUrGak", 658, 80, R},
        {&hdUrNmGak, "hdUrNmGak", u"値引返品高", &LblUrNmGak, "LblUrNmGak", 740, 76, R},
        {&hdCmtxSoto, "hdCmtxSoto", u"消費税(外税)", &LblCmtxGakSoto, "LblCmtxGakSoto", 818, 70, R},
        {&hdCmtxUti, "hdCmtxUti", u"消費税(内税)", &LblCmtxGakUti, "LblCmtxGakUti", 896, 64, R},
        {&hdUrGakKei, "hdUrGakKei", u"今回売上合計", &LblUrGakKei, "LblUrGakKei", 968, 80, R},
        {&hdBilGakNew, "hdBilGakNew", u"今回請求高", &LblBilGakNew, "LblBilGakNew", 1050, 82, R},
        {&hdRcvRan, "hdRcvRan", u"入金記入欄", &LblRcvRan, "LblRcvRan", 1134, 70, C},
        {&hdBilDateNew, "hdBilDateNew", u"請求締日", &LblBilDateNew, "LblBilDateNew", 1206, 56, C},
        {&hdKaisyu, "hdKaisyu", u"回収", &LblKaisyu, "LblKaisyu", 1264, 60, C},
        {&hdRcvDt, "hdRcvDt", u"入金", &LblRcvDt, "LblRcvDt", 1326, 40, C},
    };
    qrbBAND = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbBAND"), 1376, 24);
    for (const TCol& c : cols) {
        *c.Head = MakeLabel(h, QString::fromLatin1(c.HeadName), QString::fromUtf16(c.Caption), c.Left, 178, c.Width,
                            13, 8, TAlignment::taCenter);
        // Rows begin 12 pixels above the ruled stripes of the base.
        *c.Cell = MakeLabel(qrbBAND, QString::fromLatin1(c.CellName), QString(), c.Left, 12, c.Width, 12, 8, c.Align);
    }
    // The bracket labels are placed by hand against the table: 496 + 6 meets LblRcvNebGak at 502,
    // and 502 + 66 = 568 starts the closing one. Likewise 890 + 6 = 896 and 896 + 64 = 960 for
    // LblCmtxGakUti. Moving either column means moving its brackets.
    LblLKakko = MakeLabel(qrbBAND, QStringLiteral("LblLKakko"), QString(), 496, 12, 6, 12, 8, L);
    LblRKakko = MakeLabel(qrbBAND, QStringLiteral("LblRKakko"), QString(), 568, 12, 6, 12, 8, L);
    LblLUZKAKKO = MakeLabel(qrbBAND, QStringLiteral("LblLUZKAKKO"), QString(), 890, 12, 6, 12, 8, L);
    LblRUZKakko = MakeLabel(qrbBAND, QStringLiteral("LblRUZKakko"), QString(), 960, 12, 6, 12, 8, L);

    qrbBAND->BeforePrint = [this](TssQRCustomBand*, bool& P) { BandBeforePrint(P); };
    qrbBAND->AfterPrint = [this](TssQRCustomBand*, bool) { BandAfterPrint(); };
    qrpBase->OnNeedData = [this](TObject*, bool& More) { NeedData(More); };
}

TFMQBPRSeikyuIchiran::~TFMQBPRSeikyuIchiran()
{
    DoDestroy();
    // The callback captures this and qrpBase belongs to the base class, so it is detached before
    // the derived part of the object is gone.
    qrpBase->OnNeedData = nullptr;
}

// ---- texts ----

QString TFMQBPRSeikyuIchiran::SightText(int Sight)
{
    // Each text fills eight half-width columns, the shorter ones by padding with spaces. Values
    // outside 0 to 6 give an empty cell.
    switch (Sight) {
    case 0: return Txt(u"  当月  ");
    case 1: return Txt(u"  翌月  ");
    case 2: return Txt(u"２か月後");
    case 3: return Txt(u"３か月後");
    case 4: return Txt(u"４か月後");
    case 5: return Txt(u"５か月後");
    case 6: return Txt(u"６か月後");
    default: return QString();
    }
}

QString TFMQBPRSeikyuIchiran::RcvDayText(int Day)
{
    if (Day == 0)
        return QString();
    // 99 prints as month end and 0 as blank; other days are padded to two characters, so 5 becomes
    // " 5".
    if (Day == 99)
        return Txt(u"末");
    return QStringLiteral("%1").arg(Day, 2);
}

QString TFMQBPRSeikyuIchiran::ShortDateText(int Ymd)
{
    // Zero means no date and gets a fixed text, so it never reaches the conversion. A value the
    // conversion rejects with an exception leaves the cell blank instead of stopping the report.
    if (Ymd == 0)
        return QStringLiteral(" 0. 0. 0");
    try {
        return FormatWareki(QStringLiteral("ze\".\"zm\".\"zd"), YmdToDate(Ymd));
    } catch (const std::exception&) {
        return QString();
    }
}

// Decides which rows zero suppression drops. For IsJizen the new balance alone counts: 1000
// carried over and 1000 received gives 0 and the row goes. For other kinds the eight amounts must
// each be zero, so that same row stays.
bool TFMQBPRSeikyuIchiran::IsZeroRow(const TBilList_Rec& R, TKbnPrtList Kind)
{
    const Currency z;
    if (Kind == IsJizen)
        return R.cBilGakNew == z;
    return R.cBilGakOld == z && R.cRcvGak == z && R.cRcvNebGak == z && R.cUrGak == z && R.cUrNmGak == z
           && R.cCmtxGakSoto == z && R.cCmtxGakUti == z && R.cBilGakNew == z;
}

// ---- run ----

void TFMQBPRSeikyuIchiran::ReadSettings()
{
    const bool hozon = DMSeikyu->iKbnPrtList == IsHozon;
    // Defaults come first because a missing settings record returns early: no staff mode, no
    // discount column, no zero suppression.
    FMode.clear();
    DspRcvNebFlg = 0;
    DspZeroGyo = 0;
    qryPrtStyle->ConnectionName = DMConnectionName();
    qryPrtStyle->Close();
    qryPrtStyle->ParamByName(QStringLiteral("pREC_NO"))->SetValue(0);
    qryPrtStyle->Open();
    if (qryPrtStyle->Eof())
        return;
    // Settings exist in two sets, told apart by suffix: IS_BIL_PRT_ZERO_SUP_HOZON for the IsHozon
    // list, IS_BIL_PRT_ZERO_SUP_KARI otherwise. A column absent from the table reads as 0.
    auto col = [this, hozon](const char* Base) {
        TField* f = qryPrtStyle->FindField(QString::fromLatin1(Base) + (hozon ? QStringLiteral("_HOZON")
                                                                             : QStringLiteral("_KARI")));
        return f ? f->GetAsInteger() : 0;
    };
    if (col("IS_BIL_PRT_TANTO") == 1)
        FMode = QStringLiteral("TAN");
    DspRcvNebFlg = col("IS_BIL_PRT_NEBIKI");
    DspZeroGyo = col("IS_BIL_PRT_ZERO_SUP");
}

TBilList_Rec TFMQBPRSeikyuIchiran::Rec(int Index) const
{
    return DMSeikyu->BilList->Item<TBilList_Rec>(Index);
}

// Returns the first printable index at or after From. With suppression on and zero rows at 3 and
// 4, NextRow(3) gives 5. When none is left it returns Count, which is beyond LastRow and so
// signals the end of the rows.
int TFMQBPRSeikyuIchiran::NextRow(int From) const
{
    const int n = DMSeikyu->BilList->Count();
    int i = From;
    if (DspZeroGyo == 1)
        while (i < n && IsZeroRow(Rec(i), DMSeikyu->iKbnPrtList))
            ++i;
    return i;
}

int TFMQBPRSeikyuIchiran::FirstRow() const { return NextRow(0); }

// Index of the last printable row, or -1 if there is none. Trailing zero rows have to be excluded
// here, since the callbacks take an index above this value as the cue for the closing totals.
int TFMQBPRSeikyuIchiran::LastRow() const
{
    int i = DMSeikyu->BilList->Count() - 1;
    if (DspZeroGyo == 1)
        while (i >= 0 && IsZeroRow(Rec(i), DMSeikyu->iKbnPrtList))
            --i;
    return i;
}

int TFMQBPRSeikyuIchiran::CountRows() const
{
    int n = 0;
    for (int i = 0; i < DMSeikyu->BilList->Count(); ++i)
        if (DspZeroGyo != 1 || !IsZeroRow(Rec(i), DMSeikyu->iKbnPrtList))
            ++n;
    return n;
}

Word TFMQBPRSeikyuIchiran::Execute(TDMQBDMSEIKYU* E)
{
    DoCreate();
    RetKey = 0;
    DMSeikyu = E;
    if (!E || !E->BilList)
        return 3;
    // Must precede CountRows, which depends on the DspZeroGyo value read here. A list made up of
    // suppressed rows therefore counts as empty and ends with the message.
    ReadSettings();
    if (CountRows() == 0) {
        InfoMessage(LoadStr(4509).isEmpty() ? Txt(u"該当する得意先はありませんでした。") : LoadStr(4509));
        return 3;
    }
    SetReportTitle(E->sSeikyuMenu == QLatin1String("JIZEN") ? Txt(u"請求一覧表（事前確認用）") : Txt(u"請求一覧表"));
    ClearAdjustLabels();
    for (TssQRLabel* l : {LblBilGakNew, LblUrGakKei, LblUrNmGak, LblUrGak, LblKurikosi, LblRcvGak, LblBilGakOld})
        AddAdjustLabel(l, false);
    for (TssQRLabel* l : {LblCmtxGakUti, LblCmtxGakSoto, LblRcvNebGak})
        AddAdjustLabel(l, true);
    AdjustLabels();
    PrintReport();
    return RetKey;
}

void TFMQBPRSeikyuIchiran::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_015::qrpBaseBeforePrint(Sender, PrintReport);
    const bool hozon = DMSeikyu->iKbnPrtList == IsHozon;
    qlaTitle->SetCaption(hozon ? Txt(u"請 求 一 覧 表") : Txt(u"請 求 一 覧 表(事前確認用)"));
    hdRcvNebGak->SetCaption(DspRcvNebFlg == 1 ? Txt(u"(内,入金値引)") : QString());
    // Sorting has to come before FirstRow, because idx_Seikyu refers to the sorted order and a
    // different row may then be the first printable one. Staff subtotals also need rows of one
    // staff code to be adjacent.
    if (FStaffMode())
        DMSeikyu->SortTantoBetu();
    idx_Seikyu = FirstRow();
    Cnt = KaigyoCnt = 0;
    TotalPrt = prtTanto = IslastPrt = false;
    chgTantoFlg = false;
    iFirstFlg = 0;
    FstTantoCd = 0;
    // Both accumulators and the flags restart here, so printing the report again does not add to
    // the previous run's totals.
    Sum_Rec = TBilList_Rec();
    Tan_Rec = TBilList_Rec();
    Wk_TantoCd = 0;
    FBandWasSubtotal = false;
    PrintedRows.clear();
    PageHeads.clear();
}

void TFMQBPRSeikyuIchiran::LoadCurrent()
{
    if (idx_Seikyu >= 0 && idx_Seikyu < DMSeikyu->BilList->Count())
        BiL_Rec = Rec(idx_Seikyu);
}

void TFMQBPRSeikyuIchiran::SetDate()
{
    int ymd = 0;
    // The IsHozon list shows the work date; other lists show the closing date of the row in
    // BiL_Rec, so that record must be loaded beforehand.
    if (DMSeikyu->iKbnPrtList == IsHozon)
        ymd = TLK_EXEINFO.WorkYmd;
    else
        ymd = BiL_Rec.iBilDateNew;
    if (DMQB_MASTER)
        qlaDate->SetCaption(DMQB_MASTER->LinkDayDispYMD(ymd));
}

void TFMQBPRSeikyuIchiran::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_015::PageHeaderBand1BeforePrint(Sender, PrintBand);
    // While a subtotal is pending, BiL_Rec may already hold the next staff member's row. Leaving
    // the captions alone keeps a subtotal that spills onto a new page under the staff member it
    // belongs to.
    if (!prtTanto) {
        // The first heading needs the first row's staff and date, so it is loaded here. Later
        // pages use the row that NeedData or the band loaded last.
        if (qrpBase->PageNumber() <= 1) {
            LoadCurrent();
            SetDate();
        }
        if (!FStaffMode()) {
            qlbHani->SetCaption(QString());
            switch (DMSeikyu->iKbnOdr) {
            case 1: qlbOrder->SetCaption(Txt(u"（請求先コード順）")); break;
            case 2: qlbOrder->SetCaption(Txt(u"（頭文字順）")); break;
            case 3: qlbOrder->SetCaption(Txt(u"（担当者コード順）")); break;
            default: qlbOrder->SetCaption(QString()); break;
            }
        } else {
            // Code 999999 prints the heading without name or code. Other codes are zero-padded to
            // six digits, so 12 shows as 000012.
            if (BiL_Rec.iTantoCD == 999999)
                qlbHani->SetCaption(Txt(u"担当者："));
            else
                qlbHani->SetCaption(QStringLiteral("担当者:%1（%2）")
                                        .arg(F(BiL_Rec.sTantoNM))
                                        .arg(BiL_Rec.iTantoCD, 6, 10, QLatin1Char('0')));
            qlbOrder->SetCaption(Txt(u"（請求先コード順）"));
        }
        SetDate();
    }
    PageHeads << QStringList{QString::number(qrpBase->PageNumber()), qlbHani->Caption(), qlaDate->Caption()}.join(
        QLatin1Char('|'));
}

// Announces the next band. For staff codes 1, 1, 2 the bands are: row, row, subtotal, row,
// subtotal, grand total. The row of staff 2 is looked at twice, once to trigger the subtotal and
// once to be printed.
void TFMQBPRSeikyuIchiran::NeedData(bool& MoreData)
{
    if (!DMSeikyu) {
        MoreData = false;
        return;
    }
    if (idx_Seikyu > LastRow()) {
        if (TotalPrt) {
            MoreData = false;
            return;
        }
        // After the last row, staff mode owes one more subtotal. PrintTantoTotal sets chgTantoFlg,
        // so the next call skips this and the band prints the grand total; TotalPrt then ends the
        // report.
        if (FStaffMode() && !chgTantoFlg)
            prtTanto = true;
        MoreData = true;
        return;
    }
    if (FStaffMode()) {
        // The first row has no predecessor to compare with, so the staff check starts from the
        // second call.
        if (iFirstFlg != 0) {
            LoadCurrent();
            // Without the chgTantoFlg test the row after a subtotal would differ from Wk_TantoCd
            // again and request subtotals endlessly, since Wk_TantoCd changes only when a row is
            // printed.
            if (BiL_Rec.iTantoCD != Wk_TantoCd && !chgTantoFlg)
                prtTanto = true;
        }
        iFirstFlg = 1;
    }
    SetDate();
    MoreData = true;
}

void TFMQBPRSeikyuIchiran::ClearRow()
{
    // The labels keep their captions between bands, and the subtotal and total fill only some of
    // them, so leftovers from the previous row must go first.
    for (TssQRLabel* l : {qLblGyoNo, LblBilCode, LblBilCstmNM, LblBilDateOld, LblBilGakOld, LblRcvGak, LblLKakko,
                          LblRcvNebGak, LblRKakko, LblKurikosi, LblUrGak, LblUrNmGak, LblCmtxGakSoto, LblLUZKAKKO,
                          LblCmtxGakUti, LblRUZKakko, LblUrGakKei, LblBilGakNew, LblRcvRan, LblBilDateNew, LblKaisyu,
                          LblRcvDt})
        l->SetCaption(QString());
}

void TFMQBPRSeikyuIchiran::BandBeforePrint(bool& PrintBand)
{
    FBandWasSubtotal = false;
    ClearRow();
    // Past the last row the closing bands come in fixed order: pending staff subtotal, then grand
    // total. IslastPrt tells BandAfterPrint that no staff group follows.
    if (idx_Seikyu > LastRow()) {
        if (FStaffMode() && prtTanto) {
            PrintTantoTotal();
            IslastPrt = true;
        } else if (!TotalPrt) {
            PrintRow(Sum_Rec, true, 0);
            TotalPrt = true;
        } else {
            PrintBand = false;
            return;
        }
        Record();
        return;
    }
    LoadCurrent();
    ++Cnt;
    if (FStaffMode()) {
        // The subtotal takes the place of the loaded row, which stays current and is printed by
        // the next band.
        if (prtTanto) {
            PrintTantoTotal();
            Record();
            return;
        }
        // First row of a new staff group: numbering restarts at 1, which also discards the
        // increment made on the subtotal band.
        if (chgTantoFlg) {
            Cnt = 1;
            chgTantoFlg = false;
        }
    }
    PrintRow(BiL_Rec, false, Cnt);
    Wk_TantoCd = BiL_Rec.iTantoCD;
    Record();
}

void TFMQBPRSeikyuIchiran::BandAfterPrint()
{
    ++KaigyoCnt;
    if (FStaffMode() && FBandWasSubtotal) {
        // A new staff group starts on a new page, except when the subtotal falls on a multiple of
        // kRows, where no break is requested. After the last subtotal there is no break either, so
        // the grand total follows directly.
        if (KaigyoCnt % kRows != 0 && !TotalPrt && !IslastPrt)
            qrpBase->NewPage();
        KaigyoCnt = 0;
    }
    // A subtotal consumes no row, so the index stays put. NextRow also skips suppressed rows in
    // the middle of the list.
    if (!FBandWasSubtotal && idx_Seikyu <= LastRow())
        idx_Seikyu = NextRow(idx_Seikyu + 1);
}

// Reads the finished captions, so it must run after the labels are filled. For a cancelled row the
// received-amount field carries the status text.
void TFMQBPRSeikyuIchiran::Record()
{
    PrintedRows << QStringList{QString::number(qrpBase->PageNumber()), qLblGyoNo->Caption(), LblBilCstmNM->Caption(),
                               LblRcvGak->Caption(), LblBilGakNew->Caption(), LblBilDateNew->Caption()}
                       .join(QLatin1Char('|'));
}

void TFMQBPRSeikyuIchiran::AddAmounts(TBilList_Rec& To, const TBilList_Rec& R)
{
    To.cBilGakOld += R.cBilGakOld;
    To.cRcvGak += R.cRcvGak;
    To.cRcvNebGak += R.cRcvNebGak;
    To.cUrGak += R.cUrGak;
    To.cUrNmGak += R.cUrNmGak;
    To.cCmtxGakSoto += R.cCmtxGakSoto;
    To.cCmtxGakUti += R.cCmtxGakUti;
    To.cBilGakNew += R.cBilGakNew;
}

// Fills the band for a customer row or, with Total set, for the grand total, which has no number,
// code, dates or payment terms. Rows printed in full are added to both the grand and the staff
// totals; the Total call adds nothing, so Sum_Rec is not added to itself.
void TFMQBPRSeikyuIchiran::PrintRow(const TBilList_Rec& R, bool Total, int No)
{
    const bool hozon = DMSeikyu->iKbnPrtList == IsHozon;
    LblLKakko->SetCaption(QStringLiteral("("));
    LblRKakko->SetCaption(QStringLiteral(")"));
    LblLUZKAKKO->SetCaption(QStringLiteral("("));
    LblRUZKakko->SetCaption(QStringLiteral(")"));
    if (!Total)
        qLblGyoNo->SetCaption(QString::number(No));
    if (Total) {
        LblBilCstmNM->SetCaption(Txt(u"合  計"));
    } else {
        LblBilCode->SetCaption(QStringLiteral("%1").arg(R.iBilCstmCD, 6, 10, QLatin1Char('0')));
        const QString branch = F(R.sBranchNM);
        LblBilCstmNM->SetCaption(branch.isEmpty() ? F(R.sBilCstmNM) : F(R.sBilCstmNM) + Txt(u"／") + branch);
    }
    LblBilGakOld->SetCaption(Gak(R.cBilGakOld));
    if (!Total)
        LblBilDateOld->SetCaption(ShortDateText(R.iBilDateOld));
    // Menu KOUSIN with iPrtKbn 2 turns the status text off, so such rows print their amounts and
    // count towards the totals.
    const bool replace = DMSeikyu->sSeikyuMenu == QLatin1String("KOUSIN") && DMSeikyu->iPrtKbn == 2;
    // Invalid rows and rows needing replacement show a status in place of the amounts and return
    // before AddAmounts, which keeps them out of subtotal and total. If both conditions hold, the
    // cancelled text wins.
    if (!Total && !replace && (R.iIsYuko == 0 || R.iKnd_NeedPrt == 1)) {
        LblRcvGak->SetCaption(R.iIsYuko == 0 ? Txt(u"取り消し済") : Txt(u"要差し替え"));
        for (TssQRLabel* l : {LblLKakko, LblRcvNebGak, LblRKakko, LblKurikosi, LblUrGak, LblUrNmGak, LblCmtxGakSoto,
                              LblLUZKAKKO, LblCmtxGakUti, LblRUZKakko, LblUrGakKei, LblBilGakNew, LblRcvRan,
                              LblBilDateNew, LblKaisyu, LblRcvDt})
            l->SetCaption(QString());
        // The IsHozon list swaps the previous balance and date for the row's own closing date;
        // other lists leave the previous figures visible.
        if (hozon) {
            LblBilGakOld->SetCaption(QString());
            LblBilDateOld->SetCaption(QString());
            LblBilDateNew->SetCaption(ShortDateText(R.iBilDateNew));
        }
        return;
    }
    LblRcvGak->SetCaption(Gak(R.cRcvGak));
    if (DspRcvNebFlg == 1) {
        LblRcvNebGak->SetCaption(Gak(R.cRcvNebGak));
    } else {
        LblRcvNebGak->SetCaption(QString());
        LblLKakko->SetCaption(QString());
        LblRKakko->SetCaption(QString());
    }
    // Carried over is previous balance less receipts. The discount shown in brackets is not
    // subtracted separately, as its heading marks it as included in the receipts.
    LblKurikosi->SetCaption(Gak(R.cBilGakOld - R.cRcvGak));
    LblUrGak->SetCaption(Gak(R.cUrGak));
    LblUrNmGak->SetCaption(Gak(R.cUrNmGak));
    LblCmtxGakSoto->SetCaption(Gak(R.cCmtxGakSoto));
    LblCmtxGakUti->SetCaption(Gak(R.cCmtxGakUti));
    // Sales less returns plus the tax charged on top: 10000 - 500 + 950 = 10450. The bracketed
    // inclusive tax is left out, because the sales amount already contains it.
    LblUrGakKei->SetCaption(Gak(R.cUrGak - R.cUrNmGak + R.cCmtxGakSoto));
    LblBilGakNew->SetCaption(Gak(R.cBilGakNew));
    LblRcvRan->SetCaption(QStringLiteral("(      )"));
    if (!Total) {
        LblBilDateNew->SetCaption(ShortDateText(R.iBilDateNew));
        LblKaisyu->SetCaption(SightText(R.iSight1));
        LblRcvDt->SetCaption(RcvDayText(R.iRcvDay1));
        AddAmounts(Sum_Rec, R);
        AddAmounts(Tan_Rec, R);
    }
}

// Prints the staff subtotal from Tan_Rec and moves the state on to the next group. Clearing
// prtTanto lets the page heading change again, and setting chgTantoFlg stops NeedData from asking
// for the same subtotal twice.
void TFMQBPRSeikyuIchiran::PrintTantoTotal()
{
    const bool hozon = DMSeikyu->iKbnPrtList == IsHozon;
    const TBilList_Rec& R = Tan_Rec;
    LblLKakko->SetCaption(QStringLiteral("("));
    LblRKakko->SetCaption(QStringLiteral(")"));
    LblLUZKAKKO->SetCaption(QStringLiteral("("));
    LblRUZKakko->SetCaption(QStringLiteral(")"));
    LblBilCstmNM->SetCaption(Txt(u"小  計"));
    LblBilGakOld->SetCaption(Gak(R.cBilGakOld));
    LblRcvGak->SetCaption(Gak(R.cRcvGak));
    if (DspRcvNebFlg == 1) {
        LblRcvNebGak->SetCaption(Gak(R.cRcvNebGak));
    } else {
        LblLKakko->SetCaption(QString());
        LblRKakko->SetCaption(QString());
    }
    LblKurikosi->SetCaption(Gak(R.cBilGakOld - R.cRcvGak));
    LblUrGak->SetCaption(Gak(R.cUrGak));
    LblUrNmGak->SetCaption(Gak(R.cUrNmGak));
    LblCmtxGakSoto->SetCaption(Gak(R.cCmtxGakSoto));
    LblCmtxGakUti->SetCaption(Gak(R.cCmtxGakUti));
    LblUrGakKei->SetCaption(Gak(R.cUrGak - R.cUrNmGak + R.cCmtxGakSoto));
    LblBilGakNew->SetCaption(Gak(R.cBilGakNew));
    if (hozon)
        LblRcvRan->SetCaption(QStringLiteral("(      )"));
    // R refers to Tan_Rec itself, so the reset has to stay below the last caption that reads it.
    Tan_Rec = TBilList_Rec();
    prtTanto = false;
    chgTantoFlg = true;
    FBandWasSubtotal = true;
}
