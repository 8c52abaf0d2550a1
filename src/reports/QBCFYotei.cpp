/*
 * Loads, summarises and draws the collection or payment schedule of one month in a single grid.
 * Execute stores the mode before Show, because FormShow derives the column count, headings, layout
 * section and period list from it. The first FormActivate then takes the stored conditions or asks
 * for them, and BuildGrid turns mode, chosen month and conditions into rows. FCols ties the parts
 * together: it maps a logical column to the grid column where the user's saved layout puts it, so
 * cells are written through it. A month change, a refresh and a confirmed condition dialog all end
 * in BuildGrid.
 */
#include "reports/QBCFYotei.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "reports/QBAPYotei.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRYotei.h"
#include "reports/QBReportsCommon.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <memory>

using namespace QBYotei;

namespace {

// The function-local static is built on first use, so a hook may be set before any screen exists.
// Until SetConditionFunc is called the function object is empty.
TFMCFYotei::TCondFunc& YoteiCondFunc()
{
    static TFMCFYotei::TCondFunc f;
    return f;
}

constexpr TColor kCfyTotal = static_cast<TColor>(0xE5FFFF);

QString CfyComma(Currency V)
{
    QString t;
    FormatCurrencyComma(V, t);
    return t;
}

} // namespace

void TFMCFYotei::SetConditionFunc(TCondFunc Func)
{
    YoteiCondFunc() = std::move(Func);
}

TFMCFYotei::TFMCFYotei(TComponent* AOwner) : TFMCFMonthInquiry(AOwner, QStringLiteral("TFMCFYotei"), 640)
{
    pnlHeader = FHeader.Header;
    pnlTitle = FHeader.Title;
    pnlCode = FHeader.Code;
    pnlTanto = FHeader.Tanto;

    sgrYotei = MakeListGrid(QStringLiteral("sgrYotei"), 2, 1, &FCols);
    sgrYotei->SetDefaultRowHeight(20);
    sgrYotei->SetBounds(4, 104, 1008, 440);
    WireChooseRow(sgrYotei, [this](int Row) { ChooseRow(Row); });

    FDMYotei = new TDMYotei(this);
    InitAPYoteiRec(FAPYoteiRec);
    // The summary starts as three empty records, so FSumRec is readable before the first BuildGrid
    // replaces it.
    FSumRec.Subtotal = EmptyYoteiRec();
    FSumRec.Others = EmptyYoteiRec();
    FSumRec.Total = EmptyYoteiRec();
    DoCreate();
}

TFMCFYotei::~TFMCFYotei()
{
    DoDestroy();
}

void TFMCFYotei::Execute(int LK_Mode)
{
    FMode = LK_Mode;
    // Preset before Show, so a close that sets no other key reports 121.
    RetKey = 121;
    Show();
}

QString TFMCFYotei::ConditionSection() const
{
    return QStringLiteral("TFMCFYotei/") + QString::number(FMode);
}

QString TFMCFYotei::LayoutSection() const
{
    return QStringLiteral("TFMCFYotei/sgrYotei/") + QString::number(FMode);
}

void TFMCFYotei::SetKeys()
{
    // The key guide depends on the current name state, so SetKeys has to run again after each
    // change of FNameState. Sales and payment modes differ only in state 2.
    const bool sales = IsSalesMode(FMode);
    SetMonthInquiryKeys(this, FNameState == 0 ? 3618 : FNameState == 1 ? 3620 : sales ? 3617 : 3622);
    SetReportToolBar(this);
}

void TFMCFYotei::FormShow(TObject* Sender)
{
    TFMCFMonthInquiry::FormShow(Sender);
    // 14 columns in a sales mode and 12 otherwise, so FMode must be final before the form is
    // shown.
    const int n = ColCount();
    sgrYotei->SetColCount(n);
    sgrYotei->SetRowCount(2);
    sgrYotei->SetDefaultColWidth(ScaleByFormScale(120));
    for (int c = 0; c < n; ++c)
        sgrYotei->SetColWidths(c, ScaleByFormScale(120));
    sgrYotei->SetColWidths(0, ScaleByFormScale(30));
    sgrYotei->SetColWidths(1, ScaleByFormScale(300));
    pnlHeader->SetColor(GetInputPanelColor());
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FIsDspGepo = TDMYotei::IsDspGepo(FMode);
    FillScheduleMonths(cbxKikan, FViewStartIdx);
    // FCols starts as the identity order (0, 1, 2, ...) so that LoadGridLayout works from a
    // complete map of n columns.
    FCols.clear();
    for (int c = 0; c < n; ++c)
        FCols << c;
    LoadGridLayout(LayoutSection(), sgrYotei, FCols, n);
    SetCaption(YoteiTitle(FMode));
    pnlTitle->SetCaption(QStringLiteral(" ") + Caption());
    DspGuideMessage(1052);
    SetKeys();
}

void TFMCFYotei::FormActivate(TObject* Sender)
{
    TFMCFMonthInquiry::FormActivate(Sender);
    // Activation happens each time the window regains focus, but the conditions are settled once.
    // Without this guard, coming back from another window would reset the conditions and rebuild
    // the grid.
    if (!FFirst)
        return;
    FFirst = false;
    InitAPYoteiRec(FAPYoteiRec);
    if (HasYoteiConditions(ConditionSection())) {
        ReadYoteiConditions(ConditionSection(), FAPYoteiRec);
        BuildGrid();
        sgrYotei->SetFocus();
        return;
    }
    // Cancelling the first dialog closes the screen, since there are no conditions to build a grid
    // from.
    if (!AskConditions()) {
        RetKey = 121;
        Close();
        return;
    }
    sgrYotei->SetFocus();
}

bool TFMCFYotei::AskConditions()
{
    // A cancelled dialog returns before BuildGrid, so the rows on screen stay as they were.
    if (!AskReportConditions<TFMAPYotei>(this, FMode, FAPYoteiRec, YoteiCondFunc()))
        return false;
    BuildGrid();
    return true;
}

void TFMCFYotei::ShowTitle()
{
    ShowHeaderTitle(pnlTitle, pnlCode, pnlTanto, YoteiTitle(FMode), YoteiSortName(FMode, FAPYoteiRec.SortMode),
                    FAPYoteiRec.TantoEnabled, FAPYoteiRec.StartTantoCd, false);
}

int TFMCFYotei::SelectedYM() const
{
    return ChosenProcYM(cbxKikan, FViewStartIdx);
}

void TFMCFYotei::MonthChosen()
{
    BuildGrid();
    // The month can change while the form is hidden, and a hidden window cannot take the focus.
    if (isVisible())
        sgrYotei->SetFocus();
}

void TFMCFYotei::mnuitmRefreshClick(TObject* Sender)
{
    TFMCFMonthInquiry::mnuitmRefreshClick(Sender);
    BuildGrid();
}

QString TFMCFYotei::NameHeading() const
{
    const bool sales = IsSalesMode(FMode);
    switch (FNameState) {
    case 1:
        return QStringLiteral("営業所名");
    case 2:
        return QStringLiteral("  %1コード %2頭     ")
            .arg(YoteiPartnerWord(FMode), IsUseTanto() ? QStringLiteral("(担当者)  ") : QStringLiteral("          "));
    default:
        return sales ? QStringLiteral("得意先名") : QStringLiteral("仕入先名");
    }
}

QString TFMCFYotei::NameCell(const TCFYoteiRec& Row) const
{
    switch (FNameState) {
    case 1:
        return FixedToStr(Row.branch_nm);
    case 2:
        // Codes are zero-padded to six digits, so partner 42 reads "000042". Without staff
        // handling, or for a partner with the sundry staff code, blanks stand in for the bracketed
        // staff code ahead of the initial.
        if (IsUseTanto() && Row.tanto_cd != kSundryCd)
            return QString::asprintf("  %.6d       (%.6d)  ", Row.cstm_cd, Row.tanto_cd) + FixedToStr(Row.initial);
        return QString::asprintf("  %.6d                 ", Row.cstm_cd) + FixedToStr(Row.initial);
    default:
        return FixedToStr(Row.cstm_nm);
    }
}

void TFMCFYotei::WriteNameCells()
{
    // Grid column of logical column 1. If FCols holds 3 at index 1, the names go to grid column 3;
    // a missing entry falls back to column 1.
    const int c = FCols.value(1, 1);
    sgrYotei->SetCells(c, 0, NameHeading());
    // Covers the partner rows only, so the labels BuildGrid puts on the summary rows survive a
    // change of name state.
    for (int i = 0; i < FList.size(); ++i)
        sgrYotei->SetCells(c, i + 1, NameCell(FList.at(i)));
}

void TFMCFYotei::NextNameState()
{
    // Cycles 0, 1, 2 and back to 0. Only the name column is rewritten; no data is loaded.
    FNameState = (FNameState + 1) % 3;
    WriteNameCells();
    SetKeys();
}

void TFMCFYotei::BuildGrid()
{
    const bool sales = IsSalesMode(FMode);
    const int n = ColCount();
    TssStringGrid* g = sgrYotei;
    // 1. Clear; alignments by the screen's columns.
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetCells(c, r, QString());
    g->SetRowCount(2);
    for (int c = 0; c < n; ++c) {
        TAlignment a = TAlignment::taRightJustify;
        // Terms and phone are text and go left: columns 12 and 13 in a sales mode, 10 and 11
        // otherwise, because sales has the billed balance and last billing date in front of them.
        if (c == 1 || (sales && (c == 12 || c == 13)) || (!sales && (c == 10 || c == 11)))
            a = TAlignment::taLeftJustify;
        else if (sales && c == 11)
            a = TAlignment::taCenter;
        g->SetFixedColAlignment(FCols.value(c, c), TAlignment::taCenter);
        g->SetColAlignment(FCols.value(c, c), a);
    }
    // 2. Headings.
    QStringList heads = {QStringLiteral("行"),
                         QString(),
                         sales ? QStringLiteral("売掛金残高") : QStringLiteral("買掛金残高"),
                         QStringLiteral("（内、滞留額）"),
                         QStringLiteral("1日～5日"),
                         QStringLiteral("6日～10日"),
                         QStringLiteral("11日～15日"),
                         QStringLiteral("16日～20日"),
                         QStringLiteral("21日～25日"),
                         QStringLiteral("26日～末日")};
    if (sales)
        heads << QStringLiteral("請求残高") << QStringLiteral("前回請求日") << QStringLiteral("回収サイト")
              << QStringLiteral("ＴＥＬ");
    else
        heads << QStringLiteral("支払サイト") << QStringLiteral("ＴＥＬ");
    // Column 1 is skipped because WriteNameCells writes its heading according to the name state.
    for (int c = 0; c < n; ++c)
        if (c != 1)
            g->SetCells(FCols.value(c, c), 0, heads.at(c));
    // 3. Title and staff panels.
    ShowTitle();
    // 4. The rows.
    FIsDspGepo = TDMYotei::IsDspGepo(FMode);
    FList = FDMYotei->LoadYoteiRows(FMode, SelectedYM(), false);
    FSumRec = ComposeYoteiInquiry(FList, FMode, FAPYoteiRec, FIsDspGepo);
    iSonotaCnt = FSumRec.OtherCount;
    SortYoteiRows(FList, FAPYoteiRec, false);
    // Whether the partner list is empty decides which summary records are shown, so it is tested
    // after composing.
    const QList<TCFYoteiRec> sums = FSumRec.Shown(!FList.isEmpty());
    const int rows = static_cast<int>(FList.size() + sums.size());
    // One heading row plus the data, but at least two rows: an empty list still leaves a blank row
    // 1 for the cursor.
    g->SetRowCount(std::max(2, rows + 1));
    for (int r = 1; r < g->RowCount(); ++r)
        g->SetRowColor(r, clWhite);
    auto put = [&](int Row, int Col, const QString& T) { g->SetCells(FCols.value(Col, Col), Row, T); };
    // Fills everything but the name column. Partner is false for summary rows, which have no
    // terms, billing date or phone and get blanks there. Row numbers run on through them: after 10
    // partners the first summary row is number 11.
    auto amounts = [&](int Row, const TCFYoteiRec& R, bool Partner) {
        put(Row, 0, QString::number(Row));
        put(Row, 2, CfyComma(R.kake_zan));
        put(Row, 3, QString::asprintf("(%10s)", AmountText(R.tairyu_gak).toUtf8().constData()));
        for (int i = 0; i < 6; ++i)
            put(Row, 4 + i, AmountText(R.yotei_gak[i]));
        QString terms;
        if (Partner)
            FormatClosingDays(R.close_day, R.sight, R.rcv_pay_day, terms);
        if (sales) {
            put(Row, 10, CfyComma(R.seikyu_zan));
            put(Row, 11, Partner ? EraDateText(QStringLiteral("ze.zm.zd"), R.seikyu_ymd) : QString());
            put(Row, 12, terms);
            put(Row, 13, Partner ? FixedToStr(R.phone_no) : QString());
        } else {
            put(Row, 10, terms);
            put(Row, 11, Partner ? FixedToStr(R.phone_no) : QString());
        }
    };
    for (int i = 0; i < FList.size(); ++i)
        amounts(i + 1, FList.at(i), true);
    WriteNameCells();
    // 6. The summary rows keep their labels in every view.
    FOthersRow = 0;
    // Counts on from the last partner row, so after the loop it is the last summary row, which
    // gets the total colour. With 10 partners and subtotal, others and total shown, the rows are
    // 11, 12 and 13 and FOthersRow becomes 12. The others row is recognised by its label, so that
    // label must differ from the other two.
    int row = static_cast<int>(FList.size());
    for (const TCFYoteiRec& s : sums) {
        ++row;
        amounts(row, s, false);
        put(row, 1, FixedToStr(s.cstm_nm));
        if (FSumRec.OthersNonEmpty && FixedToStr(s.cstm_nm) == FixedToStr(FSumRec.Others.cstm_nm))
            FOthersRow = row;
    }
    if (!sums.isEmpty())
        g->SetRowColor(row, kCfyTotal);
    // A grey line under each partner row; every column line black.
    TPen pen;
    pen.Width = 1;
    pen.Color = clBlack;
    for (int c = 0; c < g->ColCount(); ++c)
        g->SetColLine(c, pen);
    for (int r = 0; r < g->RowCount(); ++r) {
        // Rows 1 to FList.size() are partners; the heading and summary rows keep black lines.
        pen.Color = r >= 1 && r <= FList.size() ? clGray : clBlack;
        g->SetRowLine(r, pen);
    }
    g->SetRow(1);
    g->SetCol(std::min(2, g->ColCount() - 1));
    g->update();
    SetKeys();
}

void TFMCFYotei::ChooseRow(int Row)
{
    // Partner rows open nothing here. FOthersRow is 0 when there is no others row, and the test
    // above 0 keeps the heading row from matching it.
    if (FOthersRow > 0 && Row == FOthersRow && OtherNote)
        OtherNote(FMode == 100, iSonotaCnt == 0, FIsDspGepo);
}

void TFMCFYotei::PrintOut(bool Preview)
{
    if (!CanOutputMenu(MenuString()))
        return;
    // The month goes into a copy, so the conditions kept and saved by the screen are not changed
    // by printing.
    TAPYoteiRec r = FAPYoteiRec;
    r.YYYYMM = SelectedYM();
    PrintWithPreview(Preview, [&] {
        std::unique_ptr<TFMPRYotei> p(TFMQBPR_001::Create<TFMPRYotei>(this));
        p->Execute(FMode, false, r);
    });
}

void TFMCFYotei::FormClose(TObject* Sender, TCloseAction& Action)
{
    // The close box keeps the conditions remembered before.
    if (FClosedByKey)
        WriteYoteiConditions(ConditionSection(), FAPYoteiRec);
    // The column layout is saved on every close, whether or not the conditions are.
    SaveGridLayout(LayoutSection(), sgrYotei, FCols);
    TFMCFMonthInquiry::FormClose(Sender, Action);
}
