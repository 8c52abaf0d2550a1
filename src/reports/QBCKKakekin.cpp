/*
 * Shows the month's receivable or payable balances per partner in two alternative grids, a
 * detailed one and a six-column summary, and hands a chosen partner back to the caller. Execute
 * stores its arguments, FormShow prepares columns and periods, and the first FormActivate restores
 * or asks for the conditions before LoadRows fills both grids from one list. In that list the
 * partner rows come first and MeisaiEnd is the last of them, which ChooseRow and Return rely on.
 * FKanni holds the visible grid as "0" or "1"; while it is empty, no conditions have been accepted
 * or stored. After a row is chosen the form closes with 13, and Return then translates the cursor
 * row into a request for that partner's entries.
 */
#include "reports/QBCKKakekin.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "reports/QBAPKakekin.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRKakekin.h"
#include "reports/QBReportsCommon.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <memory>

using namespace QBKakekin;

namespace {

// Keeps the replaceable dialog hook in a function-local static, empty until SetConditionFunc fills
// it.
TFMCKKakekin::TCondFunc& KakekinCondFunc()
{
    static TFMCKKakekin::TCondFunc f;
    return f;
}

constexpr TColor kCkTotal = static_cast<TColor>(0xE5FFFF);
using TCkField = Currency TKakekinRec::*;

// The detail grid's logical columns from 2 on; nullptr is the rate.
const QList<TCkField>& CkDetailFields(bool Sales)
{
    using R = TKakekinRec;
    // Entry f belongs to logical column f + 2, because columns 0 and 1 hold the number and the
    // name. The rate is entry 11 here and so column 13. Order and length must match
    // CkDetailHeadings, or amounts appear under the wrong heading.
    static const QList<TCkField> uri = {&R::ZenZan,     &R::KaishuGak,  &R::CasGak,      &R::YokinGak, &R::DrfGak,
                                      &R::DensaiGak,  &R::FurikomiGak, &R::NebikiGak,  &R::WaribikiGak,
                                      &R::ShokutiGak, &R::SosaiGak,   nullptr,         &R::SouGak,   &R::ModoriGak,
                                      &R::JunGak,     &R::SotoTaxGak, &R::UtiTaxGak,   &R::TouZan};
    // Payables have two more entries than sales, endorsed bills and transferred electronic claims
    // at 9 and 10, so everything after them moves by two and the rate falls in column 15.
    static const QList<TCkField> sire = {&R::ZenZan,      &R::KaishuGak,  &R::CasGak,     &R::YokinGak,   &R::DrfGak,
                                       &R::DensaiGak,   &R::FurikomiGak, &R::NebikiGak, &R::WaribikiGak,
                                       &R::UragakiGak,  &R::DensaiJotoGak, &R::ShokutiGak, &R::SosaiGak, nullptr,
                                       &R::SouGak,      &R::ModoriGak,  &R::JunGak,     &R::SotoTaxGak, &R::UtiTaxGak,
                                       &R::TouZan};
    return Sales ? uri : sire;
}

QStringList CkDetailHeadings(bool Sales)
{
    if (Sales)
        return {"前月末売掛残高", "当月回収額", "現金入金", "預金入金", "手形受入", "電債受入",
                "振込料",         "売上値引",   "売上割引", "諸口",     "相殺",     "回収率",
                "当月掛売上高",   "当月値引戻り高", "当月純掛売上高", "消費税等(外税)", "消費税等(内税)",
                "当月末売掛残高"};
    return {"前月末買掛残高", "当月支払額",     "現金支払",       "預金支払",       "手形振出",
            "電債振出",       "振込料",         "仕入値引",       "仕入割引",       "裏書",
            "電債譲渡",       "諸口",           "相殺",           "支払率",         "当月掛仕入高",
            "当月値引戻し高", "当月純掛仕入高", "消費税等(外税)", "消費税等(内税)", "当月末買掛残高"};
}

} // namespace

void TFMCKKakekin::SetConditionFunc(TCondFunc Func)
{
    KakekinCondFunc() = std::move(Func);
}

TFMCKKakekin::TFMCKKakekin(TComponent* AOwner) : TFMCFMonthInquiry(AOwner, QStringLiteral("TFMCKKakekin"), 640)
{
    pnlHeader = FHeader.Header;
    pnlTitle = FHeader.Title;
    pnlCode = FHeader.Code;
    pnlTanto = FHeader.Tanto;
    // Both visible grids are built alike and share the same bounds; only one of them is shown at a
    // time.
    auto grid = [this](const QString& Name, QList<int>* Cols) {
        TssStringGrid* g = MakeListGrid(Name, 2, 1, Cols);
        g->Ctl3D = false;
        g->SetDefaultRowHeight(21);
        g->SetBounds(4, 104, 1008, 440);
        WireChooseKeys(g, [this, g] { ChooseRow(g->Row()); });
        // A double click counts only on the amount columns of a data row, whereas the key handler
        // above takes the current row whatever the column.
        WireDblClickCell(g, [this](int Col, int Row) {
            if (Col > 1 && Row >= 1)
                ChooseRow(Row);
        });
        return g;
    };
    sgrKakekin = grid(QStringLiteral("sgrKakekin"), &FCols);
    sgrKanni = grid(QStringLiteral("sgrKanni"), &FKanniCols);
    sgrKanni->hide();
    // This grid stays hidden. It is the buffer in which BuildKiridasi arranges the export.
    sgrKiridasi = new TssStringGrid(this, this);
    sgrKiridasi->SetName(QStringLiteral("sgrKiridasi"));
    sgrKiridasi->hide();
    FDMKakekin = new TDMKakekin(this);
    InitAPKakekinRec(FAPKakekinRec);
    DoCreate();
}

TFMCKKakekin::~TFMCKKakekin()
{
    DoDestroy();
}

void TFMCKKakekin::Execute(int LK_Mode, const TAPKakekinRec& LK_APKakekin, bool LK_FromDenpyo, QPoint LK_Point)
{
    // Set before Show because FormShow reads them. Of the passed record, the month picks the
    // period when coming from the entry screen; FormActivate then replaces the conditions with the
    // stored or newly asked ones.
    FAPKakekinRec = LK_APKakekin;
    RetKey = 121;
    FMode = LK_Mode;
    FFromDenpyo = LK_FromDenpyo;
    FPoint = LK_Point;
    Show();
}

Word TFMCKKakekin::Return(TLK_APIPDT& LK_APIPDT, TAPKakekinRec& LK_APKakekin, QPoint& LK_Point)
{
    // Without a chosen partner the output arguments stay untouched. The test on MeisaiEnd also
    // keeps the clamp below valid, since its upper bound must not be less than 1.
    if (RetKey != 13 || MeisaiEnd == 0)
        return RetKey;
    const bool sales = IsSalesMode(FMode);
    const int ym = SelectedYM();
    StrToFixed(LK_APIPDT.Menu, 2, sales ? QStringLiteral("UR") : QStringLiteral("SI"));
    // Sales asks for credit sales and receipts, purchases for credit purchases and payments. Cash
    // trades are switched off on both sides.
    LK_APIPDT.Is_Need_Cstm = true;
    LK_APIPDT.Is_Kakeuri = sales;
    LK_APIPDT.Is_Nyukin = sales;
    LK_APIPDT.Is_Kakesi = !sales;
    LK_APIPDT.Is_Siharai = !sales;
    LK_APIPDT.Is_Genuri = false;
    LK_APIPDT.Is_Gensi = false;
    LK_APIPDT.Proc_YM = ym;
    if (DM_MOSINFO) {
        DM_MOSINFO->Refresh();
        // The combo box counts from the first listed month, the period table from its own start.
        // With a view start of 60, item 3 is period 63.
        const int idx = FViewStartIdx + cbxKikan->ItemIndex();
        LK_APIPDT.St_Trd_YMD = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
        LK_APIPDT.Ed_Trd_YMD = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
    }
    TssStringGrid* g = VisibleGrid();
    // Summary rows have no partner code, so the row is held between 1 and MeisaiEnd. Grid row 1 is
    // list entry 0.
    const int row = std::clamp(g->Row(), 1, MeisaiEnd);
    const int code = FList.Rows.at(row - 1).CstmCd;
    // Sales passes the code as the billing partner, purchases as the plain partner; the other
    // field is left as it was.
    if (sales)
        LK_APIPDT.Bil_Cstm_CD = code;
    else
        LK_APIPDT.Cstm_CD = code;
    StrToFixed(LK_APIPDT.Order, 12, QStringLiteral("TRD_YMD"));
    LK_APKakekin = FAPKakekinRec;
    LK_APKakekin.YYYYMM = ym;
    // The cell position goes out with the result, so the caller can pass it to Execute again and
    // LoadRows puts the cursor back.
    FPoint = QPoint(g->Col(), g->Row());
    LK_Point = FPoint;
    return 13;
}

TssStringGrid* TFMCKKakekin::VisibleGrid() const
{
    // An empty FKanni counts as the detail grid, which matters while the first condition dialog
    // fills the rows.
    return FKanni == QLatin1String("1") ? sgrKanni : sgrKakekin;
}

QString TFMCKKakekin::LayoutSection(const TssStringGrid* Grid) const
{
    // Each grid has its own layout per mode: in mode 100 the summary grid uses
    // "TFMCKKakekin/sgrKanni/100".
    return QStringLiteral("TFMCKKakekin/") + Grid->Name() + QStringLiteral("/") + QString::number(FMode);
}

void TFMCKKakekin::SetKeys()
{
    const bool sales = IsSalesMode(FMode);
    // Depends on both the name state and the visible grid, so it must run again after either
    // changes.
    SetMonthInquiryKeys(this, FNameState == 0 ? 3618 : FNameState == 1 ? 3620 : sales ? 3617 : 3622);
    SetReportToolBar(this, FKanni == QLatin1String("1") ? 3782 : 3783);
}

void TFMCKKakekin::FormShow(TObject* Sender)
{
    TFMCFMonthInquiry::FormShow(Sender);
    const bool sales = IsSalesMode(FMode);
    for (TssStringGrid* g : {sgrKakekin, sgrKanni}) {
        g->SetDefaultColWidth(ScaleByFormScale(125));
    }
    FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 60;
    pnlHeader->SetColor(GetInputPanelColor());
    SetCaption(sales ? QStringLiteral("売掛金残高一覧表") : QStringLiteral("買掛金残高一覧表"));
    const bool monthly = MenuString() == QLatin1String("E3_1") || MenuString() == QLatin1String("E4_1");
    // Menus E3_1 and E4_1 share one set of conditions per side, and other menus use a second set.
    // A sales list opened elsewhere reads "TFMCKKakekin/UrKakeKin/SENRYAKU". SectionName has to be
    // complete before the read below.
    SectionName = QStringLiteral("TFMCKKakekin/") + (sales ? QStringLiteral("UrKakeKin") : QStringLiteral("KaiKakeKin")) +
                  (monthly ? QString() : QStringLiteral("/SENRYAKU"));
    // Empty when nothing has been stored for this section yet; FormActivate then asks for the
    // conditions instead of reading them.
    FKanni = ReadCompanyIni(SectionName, QStringLiteral("Kanni")).trimmed();
    // Grids: a layout saved before the electronic-claim columns came gets
    // them inserted where they belong.
    const int n = DetailColCount();
    sgrKakekin->SetColCount(n);
    sgrKanni->SetColCount(6);
    FCols.clear();
    FKanniCols.clear();
    for (int c = 0; c < n; ++c)
        FCols << c;
    for (int c = 0; c < 6; ++c)
        FKanniCols << c;
    // Must come before LoadGridLayout. Positions are those of the finished layout: receipts or
    // payments by electronic claim are column 7, and the payables transfer column is 12 with
    // column 7 already in place, so the order of the two calls matters.
    InsertGridLayoutColumn(LayoutSection(sgrKakekin), 7, n);
    if (!sales)
        InsertGridLayoutColumn(LayoutSection(sgrKakekin), 12, n);
    for (TssStringGrid* g : {sgrKakekin, sgrKanni}) {
        for (int c = 2; c < g->ColCount(); ++c)
            g->SetColWidths(c, ScaleByFormScale(125));
        g->SetColWidths(0, ScaleByFormScale(35));
        g->SetColWidths(1, ScaleByFormScale(300));
    }
    LoadGridLayout(LayoutSection(sgrKakekin), sgrKakekin, FCols, n);
    LoadGridLayout(LayoutSection(sgrKanni), sgrKanni, FKanniCols, 6);
    for (TssStringGrid* g : {sgrKakekin, sgrKanni})
        for (int c = 0; c < g->ColCount(); ++c) {
            g->SetFixedColAlignment(c, TAlignment::taCenter);
            g->SetColAlignment(c, c == 1 ? TAlignment::taLeftJustify : TAlignment::taRightJustify);
        }
    DspGuideMessage(1060);
    if (DM_MOSINFO) {
        DM_MOSINFO->Refresh();
        TStringList months;
        DM_MOSINFO->SetProcYMList(FViewStartIdx, DM_MOSINFO->Tougetu(), &months);
        QStringList items;
        for (int i = 0; i < months.Count(); ++i)
            items << months.Strings(i);
        cbxKikan->SetItems(items);
        // From here idx is an absolute period index, with 0 meaning not found.
        int idx = 0;
        // Coming back from the entry screen reselects the month that was being viewed; otherwise
        // the management report month is used if one is set, and the work date if not.
        if (FFromDenpyo) {
            for (int i = 0; i < items.size(); ++i)
                if (DM_MOSINFO->AsInteger(FViewStartIdx + i, QStringLiteral("PROC_YM")) == FAPKakekinRec.YYYYMM)
                    idx = FViewStartIdx + i;
        } else if (TLK_EXEINFO.ManagementReportMode && TLK_EXEINFO.ManagementReportYM > 0) {
            idx = DM_MOSINFO->YMToProcIdx(TLK_EXEINFO.ManagementReportYM);
        } else {
            idx = DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd);
        }
        // Turns the absolute index into a list position: 63 with a view start of 60 selects item
        // 3. An index that was not found, lies before the list or runs past its end selects the
        // first item.
        cbxKikan->SetItemIndex(idx > 0 && idx - FViewStartIdx < items.size() ? std::max(0, idx - FViewStartIdx) : 0);
    }
    SetKeys();
    SetDrillPanelVisible(true);
}

void TFMCKKakekin::FormActivate(TObject* Sender)
{
    TFMCFMonthInquiry::FormActivate(Sender);
    // Only the first activation loads data; later ones keep the rows and the cursor.
    if (!FFirst)
        return;
    FFirst = false;
    // A stored grid choice means that conditions were stored with it, so the dialog is skipped.
    if (!FKanni.isEmpty()) {
        ReadConditions();
        ShowTitle();
        LoadRows();
        sgrKakekin->setVisible(FKanni != QLatin1String("1"));
        sgrKanni->setVisible(FKanni == QLatin1String("1"));
        SetKeys();
        VisibleGrid()->SetFocus();
        return;
    }
    InitAPKakekinRec(FAPKakekinRec);
    // On cancel FKanni stays empty, which keeps FormClose from storing conditions nobody
    // confirmed.
    if (!AskConditions()) {
        RetKey = 121;
        Close();
        return;
    }
    // From now on the conditions count as accepted and are written when the form closes.
    FKanni = QStringLiteral("0");
    sgrKakekin->show();
    sgrKanni->hide();
    SetKeys();
    sgrKakekin->SetFocus();
}

bool TFMCKKakekin::AskConditions()
{
    // Cancelling leaves both the title and the loaded rows alone.
    if (!AskReportConditions<TFMAPKakekin>(this, FMode, FAPKakekinRec, KakekinCondFunc()))
        return false;
    ShowTitle();
    LoadRows();
    return true;
}

void TFMCKKakekin::ShowTitle()
{
    const QString* sorts = IsSalesMode(FMode) ? KakekinSortCaptionsUri : KakekinSortCaptionsSire;
    // Held within 0 to 2 because it indexes the sort captions.
    const int s = std::clamp(static_cast<int>(FAPKakekinRec.SortMode), 0, 2);
    ShowHeaderTitle(pnlTitle, pnlCode, pnlTanto, Caption(), sorts[s], FAPKakekinRec.TantoEnabled,
                    FAPKakekinRec.StartTantoCd, true);
}

int TFMCKKakekin::SelectedYM() const
{
    return ChosenProcYM(cbxKikan, FViewStartIdx);
}

void TFMCKKakekin::StepMonth(int Delta)
{
    // The rows are reloaded only if StepMonthList returns true.
    if (StepMonthList(cbxKikan, Delta))
        MonthChosen();
}

void TFMCKKakekin::MonthChosen()
{
    LoadRows();
    if (isVisible())
        VisibleGrid()->SetFocus();
}

void TFMCKKakekin::mnuitmRefreshClick(TObject* Sender)
{
    TFMCFMonthInquiry::mnuitmRefreshClick(Sender);
    ShowTitle();
    LoadRows();
}

QString TFMCKKakekin::NameHeading(bool Summary, bool ByKey) const
{
    const bool sales = IsSalesMode(FMode);
    switch (FNameState) {
    case 1:
        return QStringLiteral("営業所名");
    case 2:
        if (sales)
            return QStringLiteral("得意先コード　  頭         ");
        // The payables detail keeps the full-width blank only when F5
        // turns the codes on; loaded anew, and in the summary, the heading
        // has half-width blanks.
        return !Summary && ByKey ? QStringLiteral("仕入先コード　  頭         ")
                                 : QStringLiteral("仕入先コード    頭         ");
    default:
        return sales ? QStringLiteral("得意先名") : QStringLiteral("仕入先名");
    }
}

QString TFMCKKakekin::NameCell(int ListRow) const
{
    const TKakekinRec& r = FList.Rows.at(ListRow);
    // Summary rows keep their own label in every name state, and ChooseRow depends on that to
    // recognise the others row.
    if (FList.Kinds.at(ListRow) != TKakekinRowKind::Partner)
        return FixedToStr(r.CstmNm);
    switch (FNameState) {
    case 1:
        return FixedToStr(r.BranchNm);
    case 2:
        // The initial is right-aligned in two places, so a single character gets a blank in front.
        return QString::asprintf("  %.6d          ", r.CstmCd) +
               QStringLiteral("%1").arg(FixedToStr(r.InitialWord), 2);
    default:
        return FixedToStr(r.CstmNm);
    }
}

void TFMCKKakekin::WriteNameCells(bool ByKey)
{
    // Both grids are written, the hidden one too, so that switching between them shows the same
    // name state.
    sgrKakekin->SetCells(FCols.value(1, 1), 0, NameHeading(false, ByKey));
    sgrKanni->SetCells(FKanniCols.value(1, 1), 0, NameHeading(true, ByKey));
    for (int i = 0; i < FList.Rows.size(); ++i) {
        const QString t = NameCell(i);
        sgrKakekin->SetCells(FCols.value(1, 1), i + 1, t);
        sgrKanni->SetCells(FKanniCols.value(1, 1), i + 1, t);
    }
}

void TFMCKKakekin::NextNameState()
{
    FNameState = (FNameState + 1) % 3;
    // Passing true marks the change as made by the key, which affects only the payables detail
    // heading.
    WriteNameCells(true);
    SetKeys();
}

void TFMCKKakekin::LoadRows()
{
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FIS_DSP_GEPO = TDMKakekin::IsDspGepo(FMode);
    const int ym = SelectedYM();
    FList = FDMKakekin->BuildKakekinList(FMode, FAPKakekinRec, ym, TKakekinVariant::Inquiry);
    // Number of partner rows and, as these come first, also the grid row of the last one. Rows
    // after it are summaries.
    MeisaiEnd = FList.PartnerCount;
    // Without an others row its count is forced to 0.
    FOtherCount = FList.OtherName.isEmpty() ? 0 : FList.OtherCount;
    FOtherName = FList.OtherName;
    const bool sales = IsSalesMode(FMode);
    const bool ranking = FAPKakekinRec.SortMode == ksmRanking;
    const QList<TCkField>& fields = CkDetailFields(sales);
    const QStringList heads = CkDetailHeadings(sales);
    const QString noHead = ranking ? QStringLiteral("順位") : QStringLiteral("行");
    const int rows = static_cast<int>(FList.Rows.size());
    for (TssStringGrid* g : {sgrKakekin, sgrKanni}) {
        // Old data is wiped before the row count changes, so no text from a longer list is left in
        // rows that are used again. Row 0 is rewritten below.
        for (int r = 1; r < g->RowCount(); ++r)
            for (int c = 0; c < g->ColCount(); ++c)
                g->SetCells(c, r, QString());
        // An empty list still gets one blank data row, as the cursor is set to row 1.
        g->SetRowCount(std::max(2, rows + 1));
        for (int r = 1; r < g->RowCount(); ++r)
            g->SetRowColor(r, clWhite);
    }
    sgrKakekin->SetCells(FCols.value(0, 0), 0, noHead);
    for (int i = 0; i < heads.size(); ++i)
        sgrKakekin->SetCells(FCols.value(i + 2, i + 2), 0, heads.at(i));
    const QStringList kanniHeads = {noHead,
                                    QString(),
                                    sales ? QStringLiteral("前月末売掛残高") : QStringLiteral("前月末買掛残高"),
                                    sales ? QStringLiteral("当月回収額") : QStringLiteral("当月支払額"),
                                    QStringLiteral("当月発生額"),
                                    sales ? QStringLiteral("当月末売掛残高") : QStringLiteral("当月末買掛残高")};
    for (int i = 0; i < 6; ++i)
        if (i != 1)
            sgrKanni->SetCells(FKanniCols.value(i, i), 0, kanniHeads.at(i));
    for (int i = 0; i < rows; ++i) {
        const TKakekinRec& r = FList.Rows.at(i);
        const bool partner = FList.Kinds.at(i) == TKakekinRowKind::Partner;
        const int g = i + 1;
        // In ranking order partners show their rank and summary rows a blank. In other orders the
        // number simply runs on through the summaries.
        const QString no = ranking ? (partner ? FList.Ranks.value(i) : QString()) : QString::number(g);
        sgrKakekin->SetCells(FCols.value(0, 0), g, no);
        sgrKanni->SetCells(FKanniCols.value(0, 0), g, no);
        // A null entry in the field table stands for the rate, which is calculated from the record
        // rather than read from it.
        for (int f = 0; f < fields.size(); ++f)
            sgrKakekin->SetCells(FCols.value(f + 2, f + 2), g, fields.at(f) ? AmountText(r.*fields.at(f)) : KakekinRate(r));
        // The third figure is the net amount plus the tax added on top: 1,000 net and 100 tax give
        // 1,100. The tax included in prices is not added. The detail grid shows the two parts in
        // separate columns.
        const Currency kanni[4] = {r.ZenZan, r.KaishuGak, r.JunGak + r.SotoTaxGak, r.TouZan};
        for (int k = 0; k < 4; ++k)
            sgrKanni->SetCells(FKanniCols.value(k + 2, k + 2), g, AmountText(kanni[k]));
    }
    WriteNameCells(false);
    // The number and name cells of the data rows read as the rows do: white
    // with black text, the total row in its colour.
    const bool total = rows > 0 && FList.Kinds.last() == TKakekinRowKind::Total;
    // The total row is coloured only when the list ends with a total, in which case it is grid row
    // number rows.
    for (TssStringGrid* g : {sgrKakekin, sgrKanni}) {
        TFont black = g->Font();
        black.Color = clBlack;
        for (int r = 1; r < g->RowCount(); ++r)
            for (int c = 0; c < g->FixedCols(); ++c) {
                g->SetCellColor(c, r, total && r == rows ? kCkTotal : clWhite);
                g->SetCellFont(c, r, black);
            }
        if (total)
            g->SetRowColor(rows, kCkTotal);
        TPen vert;
        vert.Color = clBlack;
        TPen horz;
        horz.Color = clBtnFace;
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetColLine(c, vert);
        for (int r = 1; r < g->RowCount(); ++r)
            g->SetRowLine(r, horz);
    }
    for (TssStringGrid* g : {sgrKakekin, sgrKanni}) {
        // The remembered cell is used only if it exists in this grid and lies right of the number
        // and name columns. Column 8 can be restored in the detail grid, but the summary grid has
        // six columns and starts at column 2, row 1 instead.
        if (FFromDenpyo && FPoint.y() >= 1 && FPoint.y() < g->RowCount() && FPoint.x() >= 2 &&
            FPoint.x() < g->ColCount()) {
            g->SetCol(FPoint.x());
            g->SetRow(FPoint.y());
        } else {
            g->SetCol(std::min(2, g->ColCount() - 1));
            g->SetRow(1);
        }
        g->update();
    }
    // The remembered position serves one load. Later loads, such as after a month change, start at
    // the top again.
    FPoint = QPoint(2, 1);
    SetKeys();
    DspGuideMessage(MeisaiEnd > 0 ? 1060 : 1052);
}

void TFMCKKakekin::ChooseRow(int Row)
{
    if (Row < 1 || Row > FList.Rows.size())
        return;
    // With 8 partners in 10 rows, rows 1 to 8 close the form with 13 and leave it to Return to
    // read the row. Rows 9 and 10 go on to the label test below.
    if (Row <= MeisaiEnd) {
        RetKey = 13;
        Close();
        return;
    }
    TssStringGrid* g = VisibleGrid();
    // The label is read where the layout has put the name column in the visible grid. A subtotal
    // or total row does not match and does nothing.
    const QString label = g->Cells(g == sgrKakekin ? FCols.value(1, 1) : FKanniCols.value(1, 1), Row);
    if (!FOtherName.isEmpty() && label == FOtherName && OtherNote)
        OtherNote(IsSalesMode(FMode), FOtherCount == 0, FIS_DSP_GEPO);
}

void TFMCKKakekin::SwitchGrid()
{
    // LoadRows has already filled both grids, so the switch only flips the flag: "1" becomes "0",
    // and anything else, including empty, becomes "1".
    SwitchTable([this] { FKanni = FKanni != QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"); });
}

void TFMCKKakekin::BuildKiridasi()
{
    // The export follows the visible grid but splits its one name column into code, initial, name
    // and branch, so the result does not depend on the name state. The six-column summary grid
    // thus gives 5 + 4 = 9 columns.
    TssStringGrid* g = VisibleGrid();
    const bool sales = IsSalesMode(FMode);
    const int extra = g->ColCount() - 2;
    sgrKiridasi->SetColCount(5 + extra);
    sgrKiridasi->SetRowCount(g->RowCount());
    const QStringList heads = {QStringLiteral("行"), QStringLiteral("コード"), QStringLiteral("頭文字"),
                               sales ? QStringLiteral("得意先名") : QStringLiteral("仕入先名"), QStringLiteral("営業所名")};
    for (int c = 0; c < 5; ++c)
        sgrKiridasi->SetCells(c, 0, heads.at(c));
    for (int c = 0; c < extra; ++c)
        sgrKiridasi->SetCells(5 + c, 0, g->Cells(2 + c, 0));
    for (int r = 1; r < g->RowCount(); ++r) {
        const int i = r - 1;
        sgrKiridasi->SetCells(0, r, g->Cells(0, r));
        // An empty list still has one blank grid row, for which there is no record to read.
        if (i < FList.Rows.size()) {
            const TKakekinRec& rec = FList.Rows.at(i);
            const bool partner = FList.Kinds.at(i) == TKakekinRowKind::Partner;
            // Summary rows export their label but no code, initial or branch.
            sgrKiridasi->SetCells(1, r, partner ? QString::number(rec.CstmCd) : QString());
            sgrKiridasi->SetCells(2, r, partner ? FixedToStr(rec.InitialWord) : QString());
            sgrKiridasi->SetCells(3, r, FixedToStr(rec.CstmNm));
            sgrKiridasi->SetCells(4, r, partner ? FixedToStr(rec.BranchNm) : QString());
        }
        for (int c = 0; c < extra; ++c)
            sgrKiridasi->SetCells(5 + c, r, g->Cells(2 + c, r));
    }
}

bool TFMCKKakekin::ExportList()
{
    if (!CanOutputMenu(MenuString()))
        return false;
    // Rebuilt for each export, so it reflects the current rows, grid and column order.
    BuildKiridasi();
    return ExportGridText(sgrKiridasi, MenuString(), true, true);
}

void TFMCKKakekin::PrintOut(bool Preview)
{
    if (!CanOutputMenu(MenuString()))
        return;
    // Printing works on a copy with the chosen month filled in; the screen's own conditions keep
    // theirs.
    TAPKakekinRec r = FAPKakekinRec;
    r.YYYYMM = SelectedYM();
    std::unique_ptr<TFMPRKakekin> p(TFMQBPR_001::Create<TFMPRKakekin>(this));
    PrintWithPreview(Preview, [&] { p->Execute(FMode, false, r); });
}

void TFMCKKakekin::ReadConditions()
{
    // A missing or non-numeric value yields the default, so a section that is only partly filled
    // still gives usable conditions.
    auto num = [this](const char* Key, int Default) {
        bool ok = false;
        const int v = ReadCompanyIni(SectionName, QLatin1String(Key)).trimmed().toInt(&ok);
        return ok ? v : Default;
    };
    FAPKakekinRec.TantoEnabled = num("TantoEnabled", 1) != 0;
    FAPKakekinRec.StartTantoCd = num("StartTantoCd", -1);
    FAPKakekinRec.EndTantoCd = num("EndTantoCd", -1);
    FAPKakekinRec.StartCstmCd = num("StartCstmCd", -1);
    FAPKakekinRec.EndCstmCd = num("EndCstmCd", -1);
    // Clamped before the cast so that a stray number cannot become an undefined sort mode: 7 is
    // read as 2.
    FAPKakekinRec.SortMode = static_cast<TKakekinSortMode>(std::clamp(num("SortMode", 0), 0, 2));
    FAPKakekinRec.AscendSort = num("AscendSort", 1) != 0;
    // Negative ranking limits are read as 0.
    FAPKakekinRec.RankingStart = std::max(0, num("RankingStart", 0));
    FAPKakekinRec.RankingEnd = std::max(0, num("RankingEnd", 0));
    FAPKakekinRec.KakekinZeroVisible = num("KakekinZeroVisible", 1) != 0;
    FAPKakekinRec.UchiwakeVisible = num("UchiwakeVisible", 1) != 0;
    FAPKakekinRec.PrtGyoCount = num("PrtGyoCount", 24);
}

void TFMCKKakekin::WriteConditions()
{
    if (SectionName.isEmpty())
        return;
    // The keys must stay the same as in ReadConditions, which would otherwise fall back to its
    // defaults. The month is not stored.
    auto put = [this](const char* Key, int V) { WriteCompanyIni(SectionName, QLatin1String(Key), QString::number(V)); };
    put("TantoEnabled", FAPKakekinRec.TantoEnabled ? 1 : 0);
    put("StartTantoCd", FAPKakekinRec.StartTantoCd);
    put("EndTantoCd", FAPKakekinRec.EndTantoCd);
    put("StartCstmCd", FAPKakekinRec.StartCstmCd);
    put("EndCstmCd", FAPKakekinRec.EndCstmCd);
    put("SortMode", static_cast<int>(FAPKakekinRec.SortMode));
    put("AscendSort", FAPKakekinRec.AscendSort ? 1 : 0);
    put("RankingStart", FAPKakekinRec.RankingStart);
    put("RankingEnd", FAPKakekinRec.RankingEnd);
    put("KakekinZeroVisible", FAPKakekinRec.KakekinZeroVisible ? 1 : 0);
    put("UchiwakeVisible", FAPKakekinRec.UchiwakeVisible ? 1 : 0);
    put("PrtGyoCount", FAPKakekinRec.PrtGyoCount);
    // Written with the conditions because its presence tells the next opening to skip the dialog.
    WriteCompanyIni(SectionName, QStringLiteral("Kanni"), FKanni);
}

void TFMCKKakekin::FormClose(TObject* Sender, TCloseAction& Action)
{
    // SectionName is empty until FormShow has run, and before that there is no column order worth
    // saving. Layouts are saved even after a cancelled dialog, conditions only once FKanni is set.
    if (!SectionName.isEmpty()) {
        SaveGridLayout(LayoutSection(sgrKakekin), sgrKakekin, FCols);
        SaveGridLayout(LayoutSection(sgrKanni), sgrKanni, FKanniCols);
        if (!FKanni.isEmpty())
            WriteConditions();
    }
    TFMCFMonthInquiry::FormClose(Sender, Action);
}
