/*
 * Lists ranked customers or goods items, one tall grid row each, from a TDMQBDMTARGET that the
 * caller passes to Execute and that this screen never deletes. SEL_MENU in that object steers
 * nearly everything: the headings, whether a selection is asked for and which field receives it.
 * Execute sets the layout and shows the screen; FormActivate then gets the selection, runs Excute
 * and fills headers, keys and rows. F5, the conditions and the refresh command go through Excute
 * and ShowList again, since ShowList only displays the items that the data object already holds.
 * Export and print also take their data from that object and not from the grid.
 */
#include "reports/QBCFTARGET.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "masters/QBSLTANT.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/F_Senryaku.h"
#include "reports/QBAPTARGET.h"
#include "reports/QBDMTARGET.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRTARGET.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBListToolBar.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLTOKU.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QFontMetrics>
#include <memory>

namespace {

// RowTexts returns exactly this many texts and ShowList places them by position, so a column added
// here needs a heading, a width and an entry in both branches of RowTexts.
constexpr int kCtCols = 11;
// From this column on the cells are right-aligned and share a fitted font; the columns before it
// are descriptive text.
constexpr int kCtColValue = 4;
// Columns 7, 8 and 9 hold the three parts of the period and column 10 their total.
constexpr int kCtColPart = 7;
constexpr TColor kCtEvenRow = RGB(247, 247, 247);
constexpr TColor kCtHeadBand = RGB(9, 89, 48);

// A static inside the function is built on first use and shared by all instances of the screen.
// While it is empty, ChooseSelection opens the real selection lists.
TFMCFTARGET::TChooseFunc& CtChooseFunc()
{
    static TFMCFTARGET::TChooseFunc f;
    return f;
}

// The grid's multi-line cells break at these CR LF pairs, and FitValueFonts splits the same texts
// again with SplitLines.
QString CtLines(std::initializer_list<QString> L)
{
    QStringList l(L);
    return l.join(QStringLiteral("\r\n"));
}

// The pattern has no 0 digit, so a zero amount becomes an empty line while 1234567 reads
// 1,234,567.
QString CtAmount(Currency V) { return FormatFloat(QStringLiteral("#,###"), V.ToDouble()); }

using QBTarget::YmText;

} // namespace

void TFMCFTARGET::SetChooseFunc(TChooseFunc Func) { CtChooseFunc() = std::move(Func); }

// Only what is the same for every menu is built here. The data object is not known yet, so
// headings and visibility wait for SetLayoutByMenu.
TFMCFTARGET::TFMCFTARGET(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMCFTARGET"));
    setProperty("QBClassName", QStringLiteral("TFMCFTARGET"));
    SetClientSize(1016, 660);
    pnlHeadLine = new TPanel(this, this);
    pnlHeadLine->SetName(QStringLiteral("pnlHeadLine"));
    pnlHeadLine->SetBevelOuter(TPanelBevel::bvNone);
    pnlHeadLine->SetBounds(4, 68, 1008, 26);
    lblSelKind = new TLabel(this, pnlHeadLine);
    lblSelKind->SetName(QStringLiteral("lblSelKind"));
    lblSelKind->SetBounds(4, 4, 60, 18);
    pnlSelName = new TPanel(this, pnlHeadLine);
    pnlSelName->SetName(QStringLiteral("pnlSelName"));
    pnlSelName->Alignment = TAlignment::taLeftJustify;
    pnlSelName->SetBounds(66, 1, 420, 24);
    lblJoken = new TLabel(this, pnlHeadLine);
    lblJoken->SetName(QStringLiteral("lblJoken"));
    lblJoken->SetAlignment(TAlignment::taRightJustify);
    lblJoken->SetBounds(490, 4, 514, 18);

    sgrTarget = new TssStringGrid(this, this);
    sgrTarget->SetName(QStringLiteral("sgrTarget"));
    sgrTarget->SetColCount(kCtCols);
    // One heading row and one data row are the minimum; ShowList keeps it even for an empty list.
    sgrTarget->SetRowCount(2);
    sgrTarget->SetFixedCols(0);
    sgrTarget->SetFixedRows(1);
    sgrTarget->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect});
    sgrTarget->SetMultiLineEnabled(true);
    sgrTarget->SetDefaultRowHeight(72);
    sgrTarget->SetRowHeights(0, 60);
    sgrTarget->SetBounds(4, 98, 1008, 500);
    // The headers in a dark green band with white text.
    sgrTarget->SetFixedColor(kCtHeadBand);
    {
        TFont f = sgrTarget->RowFont(0);
        f.Color = clWhite;
        sgrTarget->SetRowFont(0, f);
    }
    // One width per column, 1000 in total, which fits the grid's width of 1008.
    const int widths[kCtCols] = {36, 200, 100, 30, 86, 86, 86, 92, 92, 92, 100};
    for (int c = 0; c < kCtCols; ++c) {
        sgrTarget->SetColWidths(c, widths[c]);
        sgrTarget->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrTarget->SetColAlignment(c, c >= kCtColValue ? TAlignment::taRightJustify
                                      : c == 0 || c == 3 ? TAlignment::taCenter
                                                        : TAlignment::taLeftJustify);
    }
    // The value columns of a row share the font size its longest value
    // needs in 96 pixels.
    lblFit = new TLabel(this, this);
    // This label is never shown; FitValueFonts uses it to find the font size at which a text fits
    // its width.
    lblFit->SetName(QStringLiteral("lblFit"));
    lblFit->SetBounds(0, 0, 96, 18);
    lblFit->setVisible(false);

    btnF2->OnClick = [this](TObject*) { PageGridRows(sgrTarget, -1); };
    btnF3->OnClick = [this](TObject*) { PageGridRows(sgrTarget, 1); };
    // A cancelled choice leaves the old list standing. ChooseSelection changes only the selection,
    // so the period headers are not rewritten here.
    btnF5->OnClick = [this](TObject*) {
        if (!ChooseSelection())
            return;
        FDMQBDMTARGET->Excute();
        ShowSelection();
        ShowList();
    };
    btnF10->OnClick = [this](TObject*) {
        RetKey = 121;
        Close();
    };
    btnTb2->OnClick = [this](TObject*) { RunConditions(); };
    btnTb5->OnClick = [this](TObject*) { ExportList(); };
    btnTb6->OnClick = [this](TObject*) { PrintOut(true); };
    btnTb7->OnClick = [this](TObject*) { PrintOut(false); };
    DoCreate();
}

TFMCFTARGET::~TFMCFTARGET()
{
    DoDestroy();
}

// Answers false until Execute has set the data object, so it can be asked at any time.
bool TFMCFTARGET::IsCustomers() const { return FDMQBDMTARGET && QBTarget::IsCustomerMenu(FDMQBDMTARGET->SEL_MENU); }

// Keeps a plain pointer, so the data object must outlive the screen. The pointer has to be set
// first because IsCustomers and SetLayoutByMenu read it.
void TFMCFTARGET::Execute(TDMQBDMTARGET* INS_DMQBTARGET)
{
    FDMQBDMTARGET = INS_DMQBTARGET;
    RetKey = 121;
    // Group numbers appear only in goods lists, and only when UseGoodsGr allows them.
    FGrflg = !IsCustomers() && UseGoodsGr();
    FPanelList.clear();
    FPanelList << lblFit;
    SetLayoutByMenu();
    Show();
}

void TFMCFTARGET::SetLayoutByMenu()
{
    const int menu = FDMQBDMTARGET->SEL_MENU;
    const QBTarget::TMenuNames names = QBTarget::MenuNames(menu);
    // A menu without a name entry leaves the caption and the kind label as they were.
    if (!names.Caption.isEmpty()) {
        SetCaption(names.Caption);
        lblSelKind->SetCaption(names.Kind);
    }
    // Menus 11 and 21 work without a selection, so its label and name panel are hidden;
    // ChooseSelection and SetButtons make the same distinction.
    const bool named = menu != 11 && menu != 21;
    lblSelKind->setVisible(named);
    pnlSelName->setVisible(named);
    const bool cstm = IsCustomers();
    sgrTarget->SetCells(0, 0, QStringLiteral("順位"));
    sgrTarget->SetCells(1, 0, cstm ? CtLines({QStringLiteral("得　意　先　名"), QStringLiteral("営　業　所　名")})
                                   : CtLines({QStringLiteral("商　　品　　名"), QStringLiteral("規　　　格")}));
    sgrTarget->SetCells(2, 0, cstm ? QStringLiteral("電　話　番　号") : QStringLiteral("単　位"));
    sgrTarget->SetCells(3, 0, cstm ? QString() : QStringLiteral("組"));
    sgrTarget->SetCells(4, 0, cstm ? QStringLiteral("売掛金残高") : QStringLiteral("標準売単価"));
    sgrTarget->SetCells(5, 0, cstm ? QStringLiteral("最高売上高") : QStringLiteral("最終仕単価"));
    sgrTarget->SetCells(6, 0, cstm ? QStringLiteral("(最高年月)") : QStringLiteral("　粗利益率"));
}

// True means the list may be read. The data object is written only after a confirmed and valid
// choice, so a cancelled dialog keeps the former selection.
bool TFMCFTARGET::ChooseSelection()
{
    const int menu = FDMQBDMTARGET->SEL_MENU;
    if (menu == 11 || menu == 21)
        return true;
    // The dialog starts from the present customer code in menu 23 and the present staff code
    // otherwise; menu 13 uses the goods code instead and ignores this value.
    int code = menu == 23 ? FDMQBDMTARGET->SEL_CSTM_CD : FDMQBDMTARGET->SEL_TANTO_CD;
    QString goods = FGoodsCd;
    // Stays 0 for a menu that has no branch below, which then counts as cancelled.
    Word key = 0;
    if (CtChooseFunc()) {
        key = CtChooseFunc()(this, menu, code, goods);
    } else if (menu == 12 || menu == 22) {
        std::unique_ptr<TFMQBSLTANT> d(new TFMQBSLTANT(this));
        key = d->Execute(code);
    } else if (menu == 13) {
        std::unique_ptr<TFMQBSLGOODS> d(new TFMQBSLGOODS(this));
        key = d->Execute(false, QString(), 0, QStringLiteral("T"), QString(), goods);
    } else if (menu == 23) {
        std::unique_ptr<TFMQBSLTOKU> d(new TFMQBSLTOKU(this));
        key = d->Execute(false, QStringLiteral("ALL"), code);
    }
    // 13 is the code of the Enter key and the only result taken as a choice.
    if (key != 13)
        return false;
    if (menu == 13) {
        // The list returns a goods code but the data object needs the sequence number. If the code
        // is empty or can't be resolved, neither SEL_GOODS_SEQ nor FGoodsCd changes.
        int seq = 0;
        QString nm, type;
        if (goods.isEmpty() || !DMQB_MASTER || !DMQB_MASTER->GetName_GODSMSTR(goods, seq, nm, type, false))
            return false;
        FDMQBDMTARGET->SEL_GOODS_SEQ = seq;
        FGoodsCd = goods;
        return true;
    }
    // A confirmed dialog can still carry no code; -1 is treated like a cancel.
    if (code == -1)
        return false;
    if (menu == 23)
        FDMQBDMTARGET->SEL_CSTM_CD = code;
    else
        FDMQBDMTARGET->SEL_TANTO_CD = code;
    return true;
}

void TFMCFTARGET::ShowSelection()
{
    const int menu = FDMQBDMTARGET->SEL_MENU;
    QString text;
    if (menu == 12 || menu == 22) {
        QString name;
        if (DMQB_MASTER)
            DMQB_MASTER->GetName_TANTMSTR(FDMQBDMTARGET->SEL_TANTO_CD, name, false);
        // The code is padded to six digits, so 42 shows as 000042 followed by the name. Without
        // DMQB_MASTER the name stays empty.
        text = QStringLiteral("%1 %2").arg(FDMQBDMTARGET->SEL_TANTO_CD, 6, 10, QLatin1Char('0')).arg(name);
    } else if (menu == 13) {
        QString cd, nm, type;
        int gr = 0;
        FDMQBDMTARGET->GetName_GODSMSTR(FDMQBDMTARGET->SEL_GOODS_SEQ, cd, nm, type, gr);
        text = type.isEmpty() ? nm : nm + QStringLiteral("／") + type;
    } else if (menu == 23) {
        QString nm, branch;
        if (DMQB_MASTER)
            DMQB_MASTER->GetName_TOKUMSTR(FDMQBDMTARGET->SEL_CSTM_CD, nm, branch, false);
        text = branch.isEmpty() ? nm : nm + QStringLiteral("／") + branch;
    }
    pnlSelName->SetCaption(text);
}

void TFMCFTARGET::ShowPeriodHeaders()
{
    const TDMQBDMTARGET* dm = FDMQBDMTARGET;
    // The third heading line must match the third line of the cells, so RowTexts tests SEARCHMODE
    // for 2 in the same way.
    const QString third = dm->ARGET_AP_INFO.SEARCHMODE == 2 ? QStringLiteral("差　額") : QStringLiteral("対　比");
    QString cur[3], cmp[3];
    QBTarget::PartCaptions(dm->FTOU_PROC_YM, cur);
    QBTarget::PartCaptions(dm->FZEN_PROC_YM, cmp);
    for (int p = 0; p < 3; ++p)
        sgrTarget->SetCells(kCtColPart + p, 0, CtLines({QStringLiteral("売　上 ") + cur[p], cmp[p], third}));
    sgrTarget->SetCells(kCtColPart + 3, 0, CtLines({QStringLiteral("合　計 当期間"), QStringLiteral("前期間"), third}));
    lblJoken->SetCaption(dm->FJOKEN_STRING);
    FitConditionLabel();
}

// Shrinks the right-aligned condition text until it no longer reaches the selection name. With the
// constructor's bounds the right edge is 490 + 514 = 1004 and the limit 66 + 420 + 2 = 488, so a
// text up to 516 wide keeps its size and one of 600 is reduced.
void TFMCFTARGET::FitConditionLabel()
{
    // Starting again from the panel's font lets a short text return to full size after a long one
    // had shrunk it.
    lblJoken->SetFont(pnlHeadLine->Font());
    if (!pnlSelName->isVisible())
        return;
    const int limit = pnlSelName->x() + pnlSelName->width() + 2;
    TFont f = lblJoken->Font();
    // Ends at size 1 at the latest, even if the text is still too wide.
    while (f.Size() > 1) {
        const int w = QFontMetrics(f.ToQFont()).horizontalAdvance(lblJoken->Caption());
        if (lblJoken->x() + lblJoken->width() - w >= limit)
            break;
        f.SetSize(f.Size() - 1);
        lblJoken->SetFont(f);
    }
}

void TFMCFTARGET::SetButtons()
{
    const int menu = FDMQBDMTARGET->SEL_MENU;
    BeginFunctionButtonUpdate();
    // Clearing first makes the keys set below the whole set, whatever was there before.
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    if (menu != 11 && menu != 21)
        SetFunctionButton(5, 538);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    SetListSheetToolBar(this);
    DspGuideMessage(1052);
}

// Customer codes are numbers filled with zeros, 42 giving (000042). Goods codes are text filled
// with blanks on the right to 16 characters, so the closing bracket follows the padding.
QString TFMCFTARGET::CodeText(const TTargetItem& Item) const
{
    if (IsCustomers())
        return QStringLiteral("(%1)").arg(Item.KeyCd, 6, 10, QLatin1Char('0'));
    return QStringLiteral("(%1)").arg(FixedToStr(Item.GoodsCd), -16);
}

// Builds the texts in column order without touching the grid. Both branches must add the same
// number of entries, or the sales columns would shift.
QStringList TFMCFTARGET::RowTexts(const TTargetItem& it, int R) const
{
    const bool cstm = IsCustomers();
    const bool diff = FDMQBDMTARGET->ARGET_AP_INFO.SEARCHMODE == 2;
    // A price of zero is left blank rather than shown as 0.
    const auto price = [](QBTarget::TGoodsFigure Kind, Currency V) {
        const QString t = QBTarget::GoodsFigureText(Kind, V);
        return t == QLatin1String("0") ? QString() : t;
    };
    // One sales cell: current, comparison, then the difference or the ratio. The ratio is already
    // a percentage and is not multiplied, so 87.5 reads 87.5 %.
    const auto part = [diff](Currency Cur, Currency Cmp, Currency Rate, Currency Diff) {
        return CtLines({CtAmount(Cur), CtAmount(Cmp),
                      diff ? CtAmount(Diff) : FormatFloat(QStringLiteral("0.0"), Rate.ToDouble()) + QStringLiteral(" %")});
    };
    QStringList r;
    r << QString::number(R);
    if (cstm) {
        // The empty fourth entry fills the group column, which customers don't use.
        r << CtLines({FixedToStr(it.CstmNm), FixedToStr(it.BranchNm), CodeText(it)}) << FixedToStr(it.PhoneNo) << QString()
          << CtAmount(it.TodayZan) << CtAmount(it.MaxUri) << YmText(QStringLiteral("\"(\"ze\"年\"zm\"月)\""), it.MaxUriYm);
    } else {
        // Group 999 is left blank like a list without groups; any other number gets three digits,
        // 7 becoming 007.
        r << CtLines({FixedToStr(it.GoodsNm), FixedToStr(it.GoodsType), CodeText(it)}) << FixedToStr(it.GoodsUnit)
          << (FGrflg && it.GoodsGr != 999 ? QStringLiteral("%1").arg(it.GoodsGr, 3, 10, QLatin1Char('0')) : QString())
          << price(QBTarget::TGoodsFigure::SalesPrice, it.UrNukiPrc1)
          << price(QBTarget::TGoodsFigure::PurchasePrice, it.SiLastPrcNuki)
          << FormatFloat(QStringLiteral("#.#"), it.ArariRitu.ToDouble()) + QStringLiteral(" %");
    }
    r << part(it.CurPart1, it.CmpPart1, it.RatePart1, it.DiffPart1) << part(it.CurPart2, it.CmpPart2, it.RatePart2, it.DiffPart2)
      << part(it.CurPart3, it.CmpPart3, it.RatePart3, it.DiffPart3) << part(it.CurTotal, it.CmpTotal, it.RateTotal, it.DiffTotal);
    return r;
}

// Needs the row's cells to be written already, because the number of lines to format is read back
// from the grid.
void TFMCFTARGET::FitValueFonts(int Row, const QStringList& Values)
{
    // The longest value (the first on equal length) decides.
    QString longest;
    // Length is counted in characters, not pixels; the winner alone is measured.
    for (const QString& v : Values)
        for (const QString& line : TssMultiLineAttribute::SplitLines(v))
            if (line.size() > longest.size())
                longest = line;
    lblFit->SetFont(sgrTarget->Font());
    lblFit->SetCaption(longest);
    FitLabelFont(lblFit);
    const int size = lblFit->Font().Size();
    for (int c = kCtColValue; c < kCtCols; ++c) {
        // At least one line is formatted, so an empty cell gets the row's size too.
        const int lines = std::max<int>(1, TssMultiLineAttribute::SplitLines(sgrTarget->Cells(c, Row)).size());
        for (int l = 0; l < lines; ++l) {
            TssMultiLineAttribute& a = sgrTarget->MultiLine(c, Row, l);
            TFont f = a.Font();
            f.SetSize(size);
            a.SetFont(f);
        }
    }
}

void TFMCFTARGET::ShowList()
{
    sgrTarget->setUpdatesEnabled(false);
    // The destructor switches painting on again on every way out, an exception included; otherwise
    // the grid would stay frozen.
    struct TRepaint {
        QWidget* W;
        ~TRepaint() { W->setUpdatesEnabled(true); }
    } repaint{sgrTarget};
    const int n = FDMQBDMTARGET->Count();
    // Row 1 survives every resize, so it is emptied first; with no items it would otherwise keep
    // the last list's leader.
    for (int c = 0; c < kCtCols; ++c)
        sgrTarget->SetCells(c, 1, QString());
    // Five items need 6 rows with the heading; none still gives 2.
    sgrTarget->SetRowCount(std::max(2, n + 1));
    for (int i = 0; i < n; ++i) {
        const QStringList t = RowTexts(FDMQBDMTARGET->Item(i), i + 1);
        for (int c = 0; c < kCtCols && c < t.size(); ++c)
            sgrTarget->SetCells(c, i + 1, t[c]);
        // Only the seven value texts, from column 4 on, take part in the fit, so a long name never
        // shrinks the figures.
        FitValueFonts(i + 1, t.mid(kCtColValue));
        // Every second rank is light grey so the tall rows are easy to follow.
        sgrTarget->SetRowColor(i + 1, (i + 1) % 2 == 0 ? kCtEvenRow : clWhite);
    }
    if (n == 0)
        sgrTarget->SetRowColor(1, clWhite);
    sgrTarget->SetTopRow(1);
    sgrTarget->SetRow(1);
}

void TFMCFTARGET::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // Cancelling the choice closes the screen before any data is read.
    if (!ChooseSelection()) {
        RetKey = 121;
        Close();
        return;
    }
    FDMQBDMTARGET->Excute();
    ShowPeriodHeaders();
    ShowSelection();
    SetButtons();
    ShowList();
    sgrTarget->SetFocus();
}

void TFMCFTARGET::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The grid gets page keys first; a key it has used must not reach the base class as well.
    if (SendPageKeyToGrid(this, sgrTarget, Key, Shift))
        return;
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

// Reads the data again for the selection already made, without opening a dialog.
void TFMCFTARGET::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    ShowSelection();
    FDMQBDMTARGET->Excute();
    ShowList();
}

void TFMCFTARGET::RunConditions()
{
    // The inner block destroys the dialog before the data is read and the list redrawn.
    Word result;
    {
        std::unique_ptr<TFMAPTARGET> d(new TFMAPTARGET(this));
        d->SetMenuString(MenuString());
        result = d->Execute(FDMQBDMTARGET->SEL_MENU, FDMQBDMTARGET);
    }
    if (result != 13)
        return;
    // New conditions can change the period and the comparison mode, so the headers are rewritten
    // together with the rows.
    FDMQBDMTARGET->Excute();
    ShowPeriodHeaders();
    ShowList();
}

bool TFMCFTARGET::ExportList()
{
    if (!CanOutputMenu(MenuString()))
        return false;
    // A hidden scratch grid receives the export layout, leaving the screen's grid and its
    // multi-line cells out of it.
    std::unique_ptr<TssStringGrid> g(new TssStringGrid(nullptr, this));
    g->setVisible(false);
    FDMQBDMTARGET->MakeKiridasiData(g.get());
    return ExportGridText(g.get(), MenuString(), true, true);
}

void TFMCFTARGET::PrintOut(bool Preview)
{
    if (!CanOutputMenu(MenuString()))
        return;
    // The print work is handed over as a function, so PrintWithPreview can wrap it; the form is
    // destroyed when that function ends.
    PrintWithPreview(Preview, [this] {
        std::unique_ptr<TFMQBPRTARGET> p(TFMQBPR_001::Create<TFMQBPRTARGET>(this));
        p->SetMenuString(MenuString());
        p->Execute(FDMQBDMTARGET);
    });
}
