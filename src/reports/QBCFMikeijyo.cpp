/*
 * Lists the month's credit sales, tax and not yet posted amounts per customer, then sums by tax
 * rate and a grand total, in a detailed and a summary grid. FormShow loads conditions and layouts,
 * and FormActivate asks for conditions if none are remembered, then displays. DspMikeijyo has the
 * data module build the list, walks it with a break on the customer code and adds rows to both
 * grids through AddRow, gathering sums in FTotals. Both grids share row numbers up to the grand
 * total, which lets SwitchGrid carry the selected row across. Conditions and layouts are stored
 * only when the screen is left with key 115 or 121.
 */
#include "reports/QBCFMikeijyo.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBAPMikeijyo.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRMikeijyo.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <algorithm>
#include <memory>

using namespace QBMikeijyo;

namespace {

// One function object for all screens of this class, created at the first call. While it is empty
// AskConditions opens the real dialog.
TFMCFMikeijyo::TCondFunc& MikeijyoCondFunc()
{
    static TFMCFMikeijyo::TCondFunc f;
    return f;
}

constexpr TColor kCfmTotal = static_cast<TColor>(0xE5FFFF);
constexpr int kCfmCols = 12;
constexpr int kCfmKanniCols = 7;

QString CfmComma(Currency V)
{
    QString t;
    FormatCurrencyComma(V, t);
    return t;
}

// Joins two heading lines with a line break. In columns 1 to 6 of the detailed grid the upper line
// names the customer row's value and the lower one the detail row's; from column 7 on the two
// lines read as one caption.
QString CfmHead(const char16_t* First, const char16_t* Second)
{
    return QString::fromUtf16(First) + QStringLiteral("\r\n") + QString::fromUtf16(Second);
}

} // namespace

// Ini section of the conditions and also the prefix of the layout sections, as in
// "TFMCFMikeijyo/sgrKanniMike".
const QString TFMCFMikeijyo::SectionName = QStringLiteral("TFMCFMikeijyo");

void TFMCFMikeijyo::SetConditionFunc(TCondFunc Func)
{
    MikeijyoCondFunc() = std::move(Func);
}

// Creates both grids with their default widths; order, headings and alignment follow in InitGrids
// when the form is shown.
TFMCFMikeijyo::TFMCFMikeijyo(TComponent* AOwner) : TFMCFMonthInquiry(AOwner, QStringLiteral("TFMCFMikeijyo"), 640)
{
    RetKey = 0;
    pnlHeader = FHeader.Header;
    pnlTitle = FHeader.Title;
    FHeader.Code->hide();
    FHeader.Tanto->hide();
    auto grid = [this](const QString& Name, QList<int>* Cols) {
        TssStringGrid* g = MakeListGrid(Name, 3, 1, Cols);
        g->SetDefaultColWidth(ScaleByFormScale(120));
        g->SetDefaultRowHeight(21);
        // Enter in a grid does nothing.
        WireChooseKeys(g, [] {});
        return g;
    };
    sgrMikeijyo = grid(QStringLiteral("sgrMikeijyo"), &FCols);
    sgrKanniMike = grid(QStringLiteral("sgrKanniMike"), &KanniCols);
    sgrKanniMike->hide();
    msgNeedPrt = new TLabel(this, pnlGuideMess ? static_cast<QWidget*>(pnlGuideMess) : this);
    msgNeedPrt->SetName(QStringLiteral("msgNeedPrt"));
    msgNeedPrt->SetBounds(4, 2, 20, 18);
    msgNeedPrt->hide();

    DMMikeijyo = new TDMMikeijyo(this);
    InitAPMikeijyoRec(APMikeijyoRec);
    for (TssStringGrid* g : {sgrMikeijyo, sgrKanniMike}) {
        // The column count comes first, because the width loop below runs up to ColCount.
        g->SetColCount(g == sgrMikeijyo ? kCfmCols : kCfmKanniCols);
        for (int c = 3; c < g->ColCount(); ++c)
            g->SetColWidths(c, ScaleByFormScale(150));
        g->SetColWidths(0, ScaleByFormScale(35));
        g->SetColWidths(1, ScaleByFormScale(55));
        g->SetColWidths(2, ScaleByFormScale(230));
    }
    DoCreate();
}

TFMCFMikeijyo::~TFMCFMikeijyo()
{
    DoDestroy();
}

void TFMCFMikeijyo::Execute()
{
    RetKey = 0;
    Show();
}

QString TFMCFMikeijyo::LayoutSection(const TssStringGrid* Grid) const
{
    return SectionName + QLatin1Char('/') + Grid->Name();
}

// Only "KANNI" selects the summary grid; "SYOSAI" and an empty flag both give the detailed one.
TssStringGrid* TFMCFMikeijyo::VisibleGrid() const
{
    return sKanniFlg == QLatin1String("KANNI") ? sgrKanniMike : sgrMikeijyo;
}

void TFMCFMikeijyo::SetKeys()
{
    SetMonthInquiryKeys(this, 0);
    SetReportToolBar(this, sKanniFlg == QLatin1String("KANNI") ? 3782 : 3783);
}

// An empty KANNIKBN means nothing has been stored yet, which FormActivate takes as the sign to ask
// for conditions.
void TFMCFMikeijyo::LoadConditions()
{
    sKanniFlg = ReadCompanyIni(SectionName, QStringLiteral("KANNIKBN")).trimmed();
    ReadMikeijyoConditions(SectionName, APMikeijyoRec);
}

void TFMCFMikeijyo::SaveConditions()
{
    WriteCompanyIni(SectionName, QStringLiteral("KANNIKBN"), sKanniFlg);
    WriteMikeijyoConditions(SectionName, APMikeijyoRec);
}

void TFMCFMikeijyo::InitGrids()
{
    // The lists are reset to the identity before LoadGridLayout, so that a second showing does not
    // start from the order left by the first.
    FCols.clear();
    KanniCols.clear();
    for (int c = 0; c < kCfmCols; ++c)
        FCols << c;
    for (int c = 0; c < kCfmKanniCols; ++c)
        KanniCols << c;
    LoadGridLayout(LayoutSection(sgrMikeijyo), sgrMikeijyo, FCols, kCfmCols);
    LoadGridLayout(LayoutSection(sgrKanniMike), sgrKanniMike, KanniCols, kCfmKanniCols);
    for (TssStringGrid* g : {sgrMikeijyo, sgrKanniMike}) {
        // Room for the two heading lines: with the default row height of 21 this gives 37 pixels.
        g->SetRowHeights(0, 2 * g->DefaultRowHeight() - 5);
        for (int c = 0; c < g->ColCount(); ++c) {
            g->SetFixedColAlignment(c, TAlignment::taCenter);
            // Columns from 3 on share one alignment, so their order in the remembered layout makes
            // no difference here.
            g->SetColAlignment(c, c == 1 || c == 2 ? TAlignment::taLeftJustify : TAlignment::taRightJustify);
        }
    }
    DspGuideMessage(1052);
    FillMikeijyoMonths(cbxKikan, FViewStartIdx);
    SetKeys();
}

void TFMCFMikeijyo::FormResize(TObject* Sender)
{
    TFMCFMonthInquiry::FormResize(Sender);
    // Guards against a resize that arrives before the grids and panels have been created.
    if (!sgrMikeijyo || !sgrKanniMike || !pnlHeader || !pnlBaseGuide)
        return;
    // Both grids take the whole room between the month header and the
    // guide line, so that a larger or maximised window shows more rows.
    const int top = pnlHeader->y() + pnlHeader->height();
    const int h = std::max(0, pnlBaseGuide->y() - top);
    for (TssStringGrid* g : {sgrMikeijyo, sgrKanniMike})
        g->SetBounds(0, top, width(), h);
}

// The start index and the condition defaults are set before LoadConditions and InitGrids, since
// InitGrids passes the index on to FillMikeijyoMonths.
void TFMCFMikeijyo::FormShow(TObject* Sender)
{
    TFMCFMonthInquiry::FormShow(Sender);
    FViewStartIdx = 48;
    msgNeedPrt->hide();
    pnlHeader->SetColor(GetInputPanelColor());
    SetCaption(QStringLiteral("未計上消費税等計算表"));
    InitAPMikeijyoRec(APMikeijyoRec);
    LoadConditions();
    InitGrids();
}

// Makes the grid chosen by sKanniFlg visible and enabled and the other neither. Focus is moved
// only while the form itself is visible.
void TFMCFMikeijyo::ShowGrid()
{
    const bool kanni = sKanniFlg == QLatin1String("KANNI");
    sgrMikeijyo->setVisible(!kanni);
    sgrMikeijyo->SetEnabled(!kanni);
    sgrKanniMike->setVisible(kanni);
    sgrKanniMike->SetEnabled(kanni);
    SetKeys();
    if (isVisible())
        VisibleGrid()->SetFocus();
}

// Runs on each activation, so the list is built anew whenever the window becomes active again, not
// just the first time.
void TFMCFMikeijyo::FormActivate(TObject* Sender)
{
    TFMCFMonthInquiry::FormActivate(Sender);
    // An activation caused by the condition dialog must neither display nor ask again.
    if (FAsking)
        return;
    if (!sKanniFlg.isEmpty()) {
        DspMikeijyo();
        ShowGrid();
        return;
    }
    // The first table of the company: the conditions first.
    sKanniFlg = QStringLiteral("SYOSAI");
    FAsking = true;
    const bool ok = AskConditions();
    FAsking = false;
    if (!ok) {
        // With RetKey 0 FormClose stores nothing; the table choice stays unset in the ini file and
        // the next opening asks again.
        RetKey = 0;
        Close();
        return;
    }
    ShowGrid();
}

// Lets the user edit a copy of the conditions. Only key 13 copies it back and redisplays; any
// other key leaves APMikeijyoRec as it was.
bool TFMCFMikeijyo::AskConditions()
{
    TAPMikeijyoRec r = APMikeijyoRec;
    Word key = 0;
    // The former value is put back rather than false, because FormActivate has already set the
    // flag when it calls this and clears it itself.
    const bool asking = FAsking;
    FAsking = true;
    if (MikeijyoCondFunc()) {
        key = MikeijyoCondFunc()(this, r);
    } else {
        std::unique_ptr<TFMAPMikeijyo> d(new TFMAPMikeijyo(this));
        d->SetMenuString(MenuString());
        key = d->Execute(r, false);
    }
    FAsking = asking;
    if (key != 13)
        return false;
    APMikeijyoRec = r;
    DspMikeijyo();
    return true;
}

// With totals only there are no customer rows to sort, so the title leaves out the sort order.
void TFMCFMikeijyo::SetTitle()
{
    const QString caption = QStringLiteral("未計上消費税等計算表");
    if (APMikeijyoRec.TotalOnly)
        pnlTitle->SetCaption(QStringLiteral(" %1").arg(caption));
    else
        pnlTitle->SetCaption(
            QStringLiteral(" %1（%2）").arg(caption, MikeijyoSortCaptions[APMikeijyoRec.SortMode == mkjKashira ? 1 : 0]));
}

int TFMCFMikeijyo::GetSelectedYM() const
{
    return ChosenProcYM(cbxKikan, FViewStartIdx);
}

void TFMCFMikeijyo::MonthChosen()
{
    DspMikeijyo();
    if (isVisible())
        VisibleGrid()->SetFocus();
}

void TFMCFMikeijyo::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMCFMonthInquiry::FormKeyDown(Sender, Key, Shift);
    // F1 carries no function here: it steps back to the previous control.
    if (Key == VK_F1 && Shift.Empty()) {
        Key = 0;
        focusPreviousChild();
    }
}

void TFMCFMikeijyo::mnuitmRefreshClick(TObject* Sender)
{
    TFMCFMonthInquiry::mnuitmRefreshClick(Sender);
    DspMikeijyo();
}

void TFMCFMikeijyo::SetHeadings()
{
    const QStringList d = {CfmHead(u"", u"行"),
                           CfmHead(u"コード", u"税率"),
                           CfmHead(u"得意先名", u"事業区分"),
                           CfmHead(u"請求締日", u"当月総掛売上"),
                           CfmHead(u"消費税端数処理", u"当月値引戻り"),
                           CfmHead(u"前月末売掛残", u"当月純掛売上"),
                           CfmHead(u"当月入金高", u"当月消費税等"),
                           CfmHead(u"請求時転嫁", u"消費税等"),
                           CfmHead(u"請求締日後", u"純掛売上高"),
                           CfmHead(u"請求締日後", u"概算消費税等"),
                           CfmHead(u"請求締日後", u"税込掛売上高"),
                           CfmHead(u"概算当月末", u"売掛金残高")};
    const QStringList k = {CfmHead(u"", u"行"),
                           CfmHead(u"コード", u"税率"),
                           CfmHead(u"得意先名", u"事業区分"),
                           CfmHead(u"請求締日後", u"純掛売上高"),
                           CfmHead(u"請求締日後", u"概算消費税等"),
                           CfmHead(u"請求締日後", u"税込掛売上高"),
                           CfmHead(u"概算当月末", u"売掛金残高")};
    for (int c = 0; c < kCfmCols; ++c)
        PutD(0, c, d.at(c));
    for (int c = 0; c < kCfmKanniCols; ++c)
        PutK(0, c, k.at(c));
}

// Writes by logical column number; FCols gives its current place in the detailed grid, or the
// number itself if the list is too short. PutK does the same for the summary grid.
void TFMCFMikeijyo::PutD(int Row, int Col, const QString& Text)
{
    sgrMikeijyo->SetCells(FCols.value(Col, Col), Row, Text);
}

void TFMCFMikeijyo::PutK(int Row, int Col, const QString& Text)
{
    sgrKanniMike->SetCells(KanniCols.value(Col, Col), Row, Text);
}

// The next row of both grids, numbered in column 0.
int TFMCFMikeijyo::AddRow()
{
    // FLastRow is the last row in use, and 0 is the heading. After the reset in DspMikeijyo the
    // first call returns 1 and sets 2 rows; the seventh returns 7 and sets 8. Adding to both grids
    // at once keeps their row numbers equal.
    const int row = ++FLastRow;
    sgrMikeijyo->SetRowCount(std::max(2, row + 1));
    sgrKanniMike->SetRowCount(std::max(2, row + 1));
    PutD(row, 0, QString::number(row));
    PutK(row, 0, QString::number(row));
    return row;
}

// Opening row of a customer, filled from the first record of its group. The summary grid takes
// only code and name. A closing date of 0 is left blank.
void TFMCFMikeijyo::SetTokuiRow(int Row, const TCFMikeijyoRec& R)
{
    const QString code = QString::asprintf("%06d", R.CstmCd);
    const QString name = FixedToStr(R.CstmNm);
    PutD(Row, 1, code);
    PutD(Row, 2, name);
    PutK(Row, 1, code);
    PutK(Row, 2, name);
    PutD(Row, 3, R.Simebi == 0 ? QString() : EraDateText(QStringLiteral("ze.zm.zd"), R.Simebi));
    PutD(Row, 4, HasuText(R.Hasu, DMMikeijyo->JisyaHasu));
    PutD(Row, 5, CfmComma(R.ZenZan));
    PutD(Row, 6, CfmComma(R.Nyukin));
}

// Serves detail rows, the sums by tax rate and, through SetTokuiKeiRow, the customer total. SouKei
// only changes how the rate is worded.
void TFMCFMikeijyo::SetMeisaiRow(int Row, const TCFMikeijyoRec& R, bool SouKei)
{
    const QString rate = SouKei ? SouKeiRitsuText(R.ZeiRitsu) : ZeiRitsuText(R.ZeiRitsu);
    const QString kind = JigyoText(R.Jigyo);
    PutD(Row, 1, rate);
    PutD(Row, 2, kind);
    PutK(Row, 1, rate);
    PutK(Row, 2, kind);
    PutD(Row, 3, CfmComma(R.SouUri));
    // Shown with the sign turned, so a stored 500 appears as a deduction of 500.
    PutD(Row, 4, CfmComma(-R.NebikiModori));
    PutD(Row, 5, CfmComma(R.JyunUri));
    PutD(Row, 6, CfmComma(R.Tax));
    // The three unposted amounts are in both grids, at detailed columns 8 to 10 and summary
    // columns 3 to 5.
    const Currency unposted[3] = {R.MikeijyoJyunUri, R.MikeijyoTax, R.MikeijyoUri};
    for (int i = 0; i < 3; ++i) {
        PutD(Row, 8 + i, CfmComma(unposted[i]));
        PutK(Row, 3 + i, CfmComma(unposted[i]));
    }
}

// Borrows SetMeisaiRow for the amounts, then replaces the rate and kind texts, which mean nothing
// in a total, by 合計.
void TFMCFMikeijyo::SetTokuiKeiRow(int Row)
{
    const TCFMikeijyoRec& k = FTotals.TokuiKei;
    SetMeisaiRow(Row, k, false);
    for (int c : {1, 2}) {
        PutD(Row, c, QString());
        PutK(Row, c, QString());
    }
    PutD(Row, 2, QStringLiteral("合計"));
    PutK(Row, 2, QStringLiteral("合計"));
    PutD(Row, 7, CfmComma(k.IkkatuTax + k.UtiCmtxGak));
    PutD(Row, 11, CfmComma(k.Touzan));
    PutK(Row, 6, CfmComma(k.Touzan));
    // Comes last because k refers to the record inside FTotals. It is due once per customer; with
    // totals only, closeCustomer calls it directly instead.
    CloseTokuiKei(FTotals);
}

// The detailed grid gets two rows that match its two heading lines: balance and receipts first,
// then the month's sales, tax and unposted amounts. The summary grid fits everything into the
// first.
void TFMCFMikeijyo::SetZentaiKeiRows()
{
    const TCFMikeijyoRec z = ZentaiKei(FTotals);
    const int first = AddRow();
    PutD(first, 2, QStringLiteral(" 総 合 計"));
    PutK(first, 2, QStringLiteral(" 総 合 計"));
    PutD(first, 5, CfmComma(FTotals.TTL_ZENURI));
    PutD(first, 6, CfmComma(FTotals.TTL_NYUKIN));
    PutK(first, 3, CfmComma(z.MikeijyoJyunUri));
    PutK(first, 4, CfmComma(z.MikeijyoTax));
    PutK(first, 5, CfmComma(z.MikeijyoUri));
    PutK(first, 6, CfmComma(FTotals.TTL_TouZan));
    const int second = AddRow();
    PutD(second, 3, CfmComma(z.SouUri));
    PutD(second, 4, CfmComma(-z.NebikiModori));
    PutD(second, 5, CfmComma(z.JyunUri));
    PutD(second, 6, CfmComma(z.Tax));
    PutD(second, 7, CfmComma(FTotals.TTL_IkkatsuTax));
    PutD(second, 8, CfmComma(z.MikeijyoJyunUri));
    PutD(second, 9, CfmComma(z.MikeijyoTax));
    PutD(second, 10, CfmComma(z.MikeijyoUri));
    PutD(second, 11, CfmComma(FTotals.TTL_TouZan));
    // The summary grid has one grand-total row.
    PutK(second, 0, QString());
    // AddRow has lengthened both grids, so the summary grid is cut back by one. If the total rows
    // are 9 and 10, a count of 10 leaves rows 0 to 9.
    sgrKanniMike->SetRowCount(second);
}

// Builds the list for the chosen month and fills both grids from it. A group ends where CstmCd
// changes, so a customer's records must be adjacent; separated ones would produce two blocks with
// two totals.
void TFMCFMikeijyo::DspMikeijyo()
{
    SetTitle();
    // The month comes from the month list, not from the dialog, and must be in the record before
    // the data module receives it.
    APMikeijyoRec.YYYYMM = GetSelectedYM();
    DMMikeijyo->JyoukenRec = APMikeijyoRec;
    DMMikeijyo->MakeMikeijyoList();
    MikeijyoList = DMMikeijyo->FList;

    for (TssStringGrid* g : {sgrMikeijyo, sgrKanniMike}) {
        // The header row keeps the fixed colour; only the data rows turn white.
        for (int r = g->FixedRows(); r < g->RowCount(); ++r) {
            g->SetRowColor(r, clWhite);
            for (int c = 0; c < g->ColCount(); ++c)
                g->SetCells(c, r, QString());
        }
        g->SetRowCount(2);
    }
    SetHeadings();
    FLastRow = 0;
    FTotals = TTotals();
    const bool totalOnly = APMikeijyoRec.TotalOnly;
    // Marks that a group is open. Comparing with prev alone would miss a first customer whose code
    // is 0.
    bool any = false;
    int prev = 0;
    auto closeCustomer = [&] {
        if (!totalOnly) {
            SetTokuiKeiRow(AddRow());
        } else {
            CloseTokuiKei(FTotals);
        }
        // Emptied after closing, so the next customer's total starts from nothing.
        FTotals.TokuiKei = EmptyRec();
    };
    for (const TCFMikeijyoRec& r : MikeijyoList) {
        if (!any || r.CstmCd != prev) {
            if (any)
                closeCustomer();
            if (!totalOnly)
                SetTokuiRow(AddRow(), r);
            any = true;
            prev = r.CstmCd;
        }
        // A row of zeros is not displayed, but is still added to the totals below like the rest.
        if (!totalOnly && !IsZeroRow(r))
            SetMeisaiRow(AddRow(), r, false);
        AddTokuiKei(FTotals.TokuiKei, r);
        AddSouKei(FTotals.SouKei, r);
    }
    // The loop closes a customer only when the next one starts, so the last one is closed here. An
    // empty list has none to close.
    if (any)
        closeCustomer();
    // Last row before the sums by rate, where PaintGrids draws the dividing line. Customers with 2
    // and 1 detail rows take rows 1 to 4 and 5 to 7, giving 7; with totals only it is 0, the
    // heading.
    iMeisaiEnd = FLastRow;
    for (const TCFMikeijyoRec& s : FTotals.SouKei)
        if (!IsZeroRow(s))
            SetMeisaiRow(AddRow(), s, true);
    SetZentaiKeiRows();
    // Has to follow the grand total, because the coloured rows are found by counting back from the
    // final row count.
    PaintGrids();

    if (DMMikeijyo->NeedPrtAri()) {
        imgGuideHeart->hide();
        msgNeedPrt->show();
        DspGuideMessage(QStringLiteral("請求書要差し替え印刷の得意先が存在します。"));
    } else {
        imgGuideHeart->show();
        msgNeedPrt->hide();
        DspGuideMessage(1052);
    }
    for (TssStringGrid* g : {sgrMikeijyo, sgrKanniMike}) {
        g->SetRow(1);
        // Column 3 is the first one after number, code and name.
        g->SetCol(std::min(3, g->ColCount() - 1));
        g->update();
    }
}

void TFMCFMikeijyo::PaintGrids()
{
    TPen pen;
    pen.Width = 1;
    for (TssStringGrid* g : {sgrMikeijyo, sgrKanniMike}) {
        for (int r = 1; r < g->RowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                g->SetCellColor(c, r, clWhite);
        pen.Color = clBlack;
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetColLine(c, pen);
        for (int r = 0; r < g->RowCount(); ++r) {
            // The line is black at the end of the customer part and in the button face colour
            // elsewhere.
            pen.Color = r == iMeisaiEnd ? clBlack : clBtnFace;
            g->SetRowLine(r, pen);
        }
    }
    const int last = sgrMikeijyo->RowCount() - 1;
    // SetZentaiKeiRows adds its rows even for an empty list, so last - 1 is at least row 1.
    sgrMikeijyo->SetRowColor(last, kCfmTotal);
    sgrMikeijyo->SetRowColor(last - 1, kCfmTotal);
    sgrKanniMike->SetRowColor(sgrKanniMike->RowCount() - 1, kCfmTotal);
}

void TFMCFMikeijyo::SwitchGrid()
{
    TssStringGrid* from = VisibleGrid();
    sKanniFlg = sKanniFlg == QLatin1String("KANNI") ? QStringLiteral("SYOSAI") : QStringLiteral("KANNI");
    TssStringGrid* to = VisibleGrid();
    // Keeps the selected row across the switch. The second grand-total row exists only in the
    // detailed grid, so row 10 there becomes row 9, the last of a summary grid with 10 rows.
    to->SetRow(std::clamp(from->Row(), 1, std::max(1, to->RowCount() - 1)));
    ShowGrid();
}

// Prints the month now chosen in the list and notes it in the screen's conditions too, as
// DspMikeijyo does.
void TFMCFMikeijyo::PrintOut(bool Preview)
{
    if (!CanOutputMenu(MenuString()))
        return;
    TAPMikeijyoRec r = APMikeijyoRec;
    r.YYYYMM = GetSelectedYM();
    APMikeijyoRec.YYYYMM = r.YYYYMM;
    PrintWithPreview(Preview, [&] {
        std::unique_ptr<TFMPRMikeijyo> p(TFMQBPR_001::Create<TFMPRMikeijyo>(this));
        p->Execute(false, r);
    });
}

// RetKey stays 0 from Execute until another key value is set, so a close without 115 or 121 skips
// the saving and goes straight to the base class.
void TFMCFMikeijyo::FormClose(TObject* Sender, TCloseAction& Action)
{
    // The close box keeps what was remembered before.
    if (RetKey == 115 || RetKey == 121) {
        SaveConditions();
        SaveGridLayout(LayoutSection(sgrMikeijyo), sgrMikeijyo, FCols);
        SaveGridLayout(LayoutSection(sgrKanniMike), sgrKanniMike, KanniCols);
    }
    TFMCFMonthInquiry::FormClose(Sender, Action);
}
