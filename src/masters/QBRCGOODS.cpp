/*
 * Runs the goods ledger screen: a goods is registered, corrected, copied, deleted or just looked
 * at, and its sales prices can be reserved for a revision date. ResetScreen is the hub: it clears
 * the controls, fills them for a new goods or from the stored record, and takes the baseline that
 * later shows whether something was edited. Sales prices live in TankaList, with one editor laid
 * over the cell in use, so LeavePriceCell must run before the list is read. StoreInput gathers
 * controls and list for the checks and the store. Reservation mode works alike on
 * TankaListReserve.
 */
#include "masters/QBRCGOODS.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssColorButton.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssKanaConv.h"
#include "controls/ssMsgBar.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_CmtxInfo.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/APDaityoGods.h"
#include "masters/QBAPReserveKomiTan.h"
#include "masters/QBDMTOKUTAN.h"
#include "masters/QBWNPriceRevisionYMD.h"
#include "masters/QBDLGoods.h"
#include "masters/QBIPSURYOBYSOKO.h"
#include "masters/QBSLSIIRE.h"
#include "masters/QBWNGOODSGR.h"
#include "masters/QBWNUNIT.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBGridUtils.h"
#include "shell/QBDBErrors.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "masters/QBSlipRecords.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QMouseEvent>
#include <QSet>
#include <algorithm>

using namespace QBRCGOODS;

// One shared set of hooks, built on the first call and kept for the life of the program.
// SelectGoods may be empty; the code here tests it before a call and leaves the list buttons
// disabled without it.
TQBRCGOODSHooks& QBRCGOODSHooks()
{
    static TQBRCGOODSHooks hooks;
    return hooks;
}

// ---- fixed-point prices -------------------------------------------------------

namespace GoodsPrice {
namespace {
// Gives the rounding unit in raw units of 1/10000: 0 decimals gives 10000, 2 decimals gives 100, 4
// decimals gives 1. WholeYen wins over the decimals. Decimals outside 0 to 4 are clamped, which
// keeps the index inside the five steps.
std::int64_t Step(int Decimals, bool WholeYen)
{
    if (WholeYen)
        return Currency::Scale;
    static const std::int64_t steps[] = {10000, 1000, 100, 10, 1};
    return steps[std::clamp(Decimals, 0, 4)];
}
// Num / Den rounded half away from zero.
std::int64_t DivRound(__int128 Num, __int128 Den)
{
    // The sign is taken off first because integer division cuts toward zero. With absolute values
    // (2n + d) / 2d rounds a half up: 5 / 2 gives (10 + 2) / 4 = 3, and -5 / 2 gives -3. Den must
    // not be 0. The 128-bit type holds a raw amount times a rate, which could overflow 64 bits.
    const bool neg = (Num < 0) != (Den < 0);
    __int128 n = Num < 0 ? -Num : Num;
    const __int128 d = Den < 0 ? -Den : Den;
    __int128 q = (2 * n + d) / (2 * d);
    return static_cast<std::int64_t>(neg ? -q : q);
}
} // namespace

// Returns the tax to add to a tax-excluded amount, not the new price. RateH is in hundredths of a
// percent, so 1000 means 10%. For 105 yen in whole yen, 1050000 * 1000 / (10000 * 10000) = 10.5,
// rounded to 11; times the step this is 11 yen. Dividing by the step and multiplying back is what
// rounds to the wanted decimals in a single rounding.
Currency TaxExclusive(Currency Amount, int RateH, int Decimals, bool WholeYen)
{
    const std::int64_t step = Step(Decimals, WholeYen);
    return Currency::FromRaw(DivRound(__int128(Amount.Raw()) * RateH, __int128(10000) * step) * step);
}

// Returns the tax contained in a tax-included amount: amount * rate / (100% + rate). 110 yen at
// RateH 1000 gives 110 * 1000 / 11000 = 10. Because of rounding, the result can differ from
// TaxExclusive of the remaining body, so callers keep the tax they worked out and subtract it
// instead of computing it twice.
Currency TaxInclusive(Currency Amount, int RateH, int Decimals, bool WholeYen)
{
    const std::int64_t step = Step(Decimals, WholeYen);
    return Currency::FromRaw(DivRound(__int128(Amount.Raw()) * RateH, __int128(RateH + 10000) * step) * step);
}

// Cuts toward zero and does not round: with 2 decimals 1.2399 becomes 1.23 and -1.2399 becomes
// -1.23. With 4 decimals the step is 1 and the value comes back unchanged.
Currency CutDecimals(Currency Value, int Decimals)
{
    const std::int64_t step = Step(Decimals, false);
    return Currency::FromRaw(Value.Raw() / step * step);
}

Currency Margin(Currency Price, Currency Cost)
{
    // A price of 0 would be the divisor, so it has a margin of 0 by rule. Otherwise the profit is
    // measured against the price, not the cost: price 150 and cost 100 give 50 * 1000 / 150 = 333
    // tenths, shown as 33.3. A cost above the price gives a negative margin.
    if (Price.Raw() == 0)
        return Currency();
    // Tenths of a percent, then back to four decimals.
    const std::int64_t tenths = DivRound(__int128(Price.Raw() - Cost.Raw()) * 1000, Price.Raw());
    return Currency::FromRaw(tenths * 1000);
}

QString Format(Currency Value, int Decimals)
{
    const int d = std::clamp(Decimals, 0, 4);
    // The surplus decimals are cut before the sign is read, so -0.04 shown with one decimal is
    // "0.0" and not "-0.0". As an example, 1234567.89 with one decimal becomes "1,234,567.8".
    const std::int64_t raw = CutDecimals(Value, d).Raw();
    const bool neg = raw < 0;
    // Adding 1 before the negation and again after it gives the absolute value even for the lowest
    // 64-bit number, whose plain negation would overflow.
    const std::uint64_t a = neg ? std::uint64_t(-(raw + 1)) + 1 : std::uint64_t(raw);
    QString whole = QString::number(a / 10000);
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    // The fraction is padded to four places before it is shortened. Without the zeros 0.05 would
    // give "500" for its raw 500 and read as .5.
    QString text = (neg ? QStringLiteral("-") : QString()) + whole;
    if (d > 0)
        text += QLatin1Char('.') + QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0')).left(d);
    return text;
}
} // namespace GoodsPrice

namespace {

// Width of a price remark (SPECIAL_PRC_OTLN), in Shift-JIS columns.
constexpr int kRemarkWidth = 26;

const QStringList& GoodsDecimalItems()
{
    static const QStringList items{QStringLiteral("小数なし"), QStringLiteral("１桁"), QStringLiteral("２桁"),
                                   QStringLiteral("３桁"), QStringLiteral("４桁")};
    return items;
}

QString GoodsNumFormat(int Decimals)
{
    // Two decimals give "#,##0.00"; zero or less gives the form without a decimal point. The
    // editors use it beside SetMaxLenSyosu, and both must be given the same number of decimals.
    return Decimals <= 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(Decimals, QLatin1Char('0'));
}

// A row number of a price grid stands black on white, apart from the titles.
void ShowRowNumberCell(TssStringGrid* Grid, int Row)
{
    Grid->SetCellColor(0, Row, clWhite);
    TFont f = Grid->Font();
    f.Color = clBlack;
    Grid->SetCellFont(0, Row, f);
}

TLabel* GoodsLabel(TComponent* Owner, QWidget* Parent, const QString& Caption, int X, int Y, int W = 90)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Caption);
    // Dropped by 3 pixels so that the text lines up with a 24-pixel field placed at the same Y.
    // Callers therefore pass the field's own Y.
    l->SetBounds(X, Y + 3, W, 20);
    return l;
}

TssEdit* GoodsEdit(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Hint, TInputMode Mode,
                   int X, int Y, int W)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->setToolTip(Hint);
    e->SetHint(Hint);
    e->SetInputMode(Mode);
    e->SetBounds(X, Y, W, 24);
    return e;
}

TssEdit* GoodsNumber(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Hint, int X, int Y, int W,
                     int Seisu)
{
    // Creates the numeric editor with its integer digits only. How many decimals it takes is set
    // later, by SetPriceEditDecimals for prices and ApplyQuantityDecimals for quantities, because
    // that depends on the goods shown.
    TssEdit* e = GoodsEdit(Owner, Parent, Name, Hint, imDentaku, X, Y, W);
    e->SetMaxLenSeisu(Seisu);
    e->SetMaxLenMoji(Seisu);
    e->SetNumSpaceOK(true);
    e->SetAlignment(TAlignment::taRightJustify);
    return e;
}

TPanel* GoodsNamePanel(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y, int W)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetName(Name);
    p->SetBevelOuter(TPanelBevel::bvLowered);
    p->SetBounds(X, Y, W, 24);
    return p;
}

TssButton* GoodsButton(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y,
                       int W = 44)
{
    auto* b = new TssButton(Owner, Parent);
    b->SetName(Name);
    b->SetCaption(Caption);
    b->SetBounds(X, Y, W, 24);
    return b;
}

constexpr TColor GuideFace = RGB(0xf0, 0x80, 0x20);
constexpr TColor GuideHover = RGB(0xf8, 0xa8, 0x50);

// The explanation buttons paint their own face: orange with a white bold
// caption, lighter while the mouse is over them.
class TGuideHover : public QObject {
public:
    // Parented to the button it watches, so both go together and the pointer held here does not
    // outlive the button.
    explicit TGuideHover(TssColorBtn* Button) : QObject(Button), FButton(Button) {}
    bool eventFilter(QObject* Watched, QEvent* E) override
    {
        if (Watched == FButton && FButton->isEnabled()) {
            if (E->type() == QEvent::Enter)
                FButton->SetColor(GuideHover);
            else if (E->type() == QEvent::Leave)
                FButton->SetColor(GuideFace);
        }
        return false;
    }

private:
    TssColorBtn* FButton;
};

// A price grid chooses its cells through the screen: a press neither moves
// the grid's own cursor nor takes the focus from the cell being typed in,
// and the focus coming onto the bare grid goes on into one of its cells.
class TPriceGridEvents : public QObject {
public:
    // Press receives grid coordinates, with the title row as row 0, so the handlers subtract 1 to
    // reach a list index. Enter receives true unless the focus arrived by Shift+Tab. The filter is
    // owned by the grid.
    TPriceGridEvents(TssStringGrid* Grid, std::function<void(int Col, int Row)> Press,
                     std::function<void(bool Forward)> Enter)
        : QObject(Grid), FGrid(Grid), FPress(std::move(Press)), FEnter(std::move(Enter))
    {
    }
    bool eventFilter(QObject* Watched, QEvent* E) override
    {
        if (Watched != FGrid)
            return false;
        switch (E->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(E);
            if (m->button() == Qt::LeftButton && FGrid->isEnabled()) {
                // The event position is relative to the widget, while MouseCoord expects a
                // position in the grid's client area; the origin is taken off in between. A press
                // that hits no column is dropped, yet still consumed below.
                const QPoint p = m->position().toPoint() - FGrid->ClientOrigin();
                const TGridCoord cell = FGrid->MouseCoord(p.x(), p.y());
                if (cell.X >= 0)
                    FPress(cell.X, cell.Y);
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            return true;
        case QEvent::FocusIn: {
            // Hiding the cell's editor hands the focus to the grid on the
            // way to the next cell: only a grid still bare afterwards is
            // entered.
            const bool forward = static_cast<QFocusEvent*>(E)->reason() != Qt::BacktabFocusReason;
            // Queued, so that the test runs after the current change of focus has ended. The
            // filter itself is the context object, so a pending call is dropped if the grid is
            // destroyed first.
            QMetaObject::invokeMethod(
                this,
                [this, forward] {
                    if (QApplication::focusWidget() == FGrid)
                        FEnter(forward);
                },
                Qt::QueuedConnection);
            return false;
        }
        default:
            return false;
        }
    }

private:
    TssStringGrid* FGrid;
    std::function<void(int, int)> FPress;
    std::function<void(bool)> FEnter;
};

TssColorBtn* GoodsGuideButton(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y)
{
    auto* b = new TssColorBtn(Owner, Parent);
    b->SetName(Name);
    b->SetCaption(QStringLiteral("解説"));
    b->SetBounds(X, Y, 44, 24);
    b->SetColor(GuideFace);
    TFont f = b->Font();
    f.Color = clWhite;
    f.Style << fsBold;
    b->SetFont(f);
    b->installEventFilter(new TGuideHover(b));
    return b;
}

TssRadioButton* GoodsRadio(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption,
                           const QString& Hint, int X, int Y, int W = 70)
{
    auto* r = new TssRadioButton(Owner, Parent);
    r->SetName(Name);
    r->SetCaption(Caption);
    r->SetHint(Hint);
    r->SetBounds(X, Y, W, 22);
    return r;
}

TssComboBox* GoodsCombo(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Hint, int X, int Y,
                        int W)
{
    auto* c = new TssComboBox(Owner, Parent);
    c->SetName(Name);
    c->SetHint(Hint);
    c->SetStyle(csDropDownList);
    c->SetBounds(X, Y, W, 24);
    return c;
}

TssCheckBox* GoodsCheck(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y,
                        int W, int H = 22)
{
    auto* c = new TssCheckBox(Owner, Parent);
    c->SetName(Name);
    c->SetCaption(Caption);
    c->SetBounds(X, Y, W, H);
    return c;
}

QGroupBox* GoodsGroup(QWidget* Parent, const QString& Caption, int X, int Y, int W, int H)
{
    auto* g = new QGroupBox(Caption, Parent);
    g->setGeometry(X, Y, W, H);
    return g;
}

// A price table of six columns under its titles, the row number in the
// fixed first column; the figures right-justified, the last column as
// given.
TssStringGrid* GoodsPriceGrid(TComponent* Owner, QWidget* Parent, const QString& Name, int Rows, int W, int H,
                              const QStringList& Titles, const int (&Widths)[6], TAlignment LastAlign)
{
    // Titles must hold six texts, and the array reference makes the compiler insist on six widths.
    // Row 0 carries the titles, so Rows counts one more than the price rows: 11 for ten prices, 2
    // for the single purchase row.
    auto* g = new TssStringGrid(Owner, Parent);
    g->SetName(Name);
    g->SetColCount(6);
    g->SetRowCount(Rows);
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    g->SetBounds(10, 22, W, H);
    for (int c = 0; c < 6; ++c) {
        g->SetCells(c, 0, Titles.at(c));
        g->SetColWidths(c, Widths[c]);
        g->SetColAlignment(c, c == 5 ? LastAlign : TAlignment::taRightJustify);
    }
    return g;
}

// The sales price tables' titles stand centred.
void CentreGoodsPriceTitles(TssStringGrid* Grid)
{
    for (int c = 0; c < 6; ++c)
        Grid->SetFixedColAlignment(c, TAlignment::taCenter);
}

QString Fixed(const char16_t* Text, int Size)
{
    // Reads a fixed-length text field up to its first zero character, or over the full Size where
    // none is found. A field that is filled to the end has no terminator, so a plain
    // zero-terminated read would run on past it.
    return QString::fromUtf16(Text, std::find(Text, Text + Size, u'\0') - Text);
}

// A figure beyond the editor's digits shows "***", which reads back as no
// number. The editor holds the figure it was given beside the text it
// showed, so a field left as it was gives back its figure and a store keeps
// the stored value.
void PutValue(TssEdit* E, Currency V)
{
    // The text is kept after the editor has formatted the figure, since EditValue compares against
    // what is really shown. Decimals and format must therefore be set before the value; a later
    // change of format would make the held text stale.
    E->SetAsCurrency(V);
    E->setProperty("qbHeldValue", QVariant::fromValue<qint64>(V.Raw()));
    E->setProperty("qbHeldText", E->Text());
}

Currency EditValue(const TssEdit* E)
{
    // Three cases. A good number is read from the editor. A text that is no number but is still
    // the one PutValue left returns the held raw figure, so "***" does not turn a stored price
    // into 0. Empty or other unreadable text counts as 0.
    if (!E->isGoodNumeric() && !E->Text().trimmed().isEmpty()) {
        const QVariant held = E->property("qbHeldValue");
        if (held.isValid() && E->Text() == E->property("qbHeldText").toString())
            return Currency::FromRaw(held.toLongLong());
    }
    if (E->Text().trimmed().isEmpty() || !E->isGoodNumeric())
        return Currency();
    return E->AsCurrency();
}

} // namespace

// ---- construction -----------------------------------------------------------------

TFMQBRCGOODS::TFMQBRCGOODS(TComponent* AOwner) : TFMWGPR_011(AOwner), SokoStockList(new TObj_List(sizeof(TSokoMeisai_Rec)))
{
    // The build order matters. BuildHeader creates the page control and its sheets, which the page
    // builders use as parents. WireFields comes after them because it attaches to controls of
    // every page, and DoCreate runs on the finished form.
    SetName(QStringLiteral("FMQBRCGOODS"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCGOODS"));
    SetCaption(QStringLiteral("商品台帳"));
    SetClientSize(1016, 700);
    BuildHeader();
    BuildBasicPage();
    BuildSettingsPage();
    BuildPricePage();
    BuildStockPage();
    BuildReservePage();
    WireFields();
    FormResize(this);
    DoCreate();
}

TFMQBRCGOODS::~TFMQBRCGOODS()
{
    DoDestroy();
}

void TFMQBRCGOODS::BuildHeader()
{
    lblGoods = GoodsLabel(this, this, QStringLiteral("商　品"), 12, 84, 60);
    pnlGoodsCode = new TPanel(this, this);
    pnlGoodsCode->SetName(QStringLiteral("pnlGoodsCode"));
    pnlGoodsCode->SetBevelOuter(TPanelBevel::bvNone);
    pnlGoodsCode->SetBounds(70, 84, 190, 24);
    edtGoodsCode = GoodsEdit(this, pnlGoodsCode, QStringLiteral("edtGoodsCode"), QStringLiteral("商品コード"), imX_Hankaku,
                             0, 0, 140);
    edtGoodsCode->SetMaxLenMoji(16);
    // Beside the code's panel, not in it: an existing goods' code is display
    // only, while its list still picks another goods.
    btnGoods = GoodsButton(this, this, QStringLiteral("btnGoods"), QStringLiteral("一覧"), 214, 84);
    pnlGoodsNM = GoodsNamePanel(this, this, QStringLiteral("pnlGoodsNM"), 266, 84, 500);

    pcGoods = new TssPageControl(this, this);
    pcGoods->SetName(QStringLiteral("pcGoods"));
    // Creates a sheet and appends it to pcGoods. The order of the calls below fixes the page
    // numbers used throughout: 0 basic data, 1 tax settings, 2 prices, 3 stock, 4 reservations.
    // ShowPage, FirstFieldOfPage and the F6 cycle rely on them.
    auto sheet = [this](const QString& Name, const QString& Caption) {
        auto* s = new TssTabSheet(this, pcGoods);
        s->SetName(Name);
        s->SetPageControl(pcGoods);
        s->SetCaption(Caption);
        return s;
    };
    tbsKihon = sheet(QStringLiteral("tbsKihon"), QStringLiteral("　基本情報　"));
    tbsSettei = sheet(QStringLiteral("tbsSettei"), QStringLiteral("　入力設定　"));
    tbsTanka = sheet(QStringLiteral("tbsTanka"), QStringLiteral("　単価情報　"));
    tbsZaiko = sheet(QStringLiteral("tbsZaiko"), QStringLiteral("　在庫情報　"));
    tbsYoyaku = sheet(QStringLiteral("tbsYoyaku"), QStringLiteral("単価(予約)"));
    // The reservation page shows its tab only in reservation mode.
    tbsYoyaku->SetTabVisible(false);
}

void TFMQBRCGOODS::BuildBasicPage()
{
    QWidget* p = tbsKihon;
    QGroupBox* g = GoodsGroup(p, QString(), 12, 10, 640, 200);
    GoodsLabel(this, g, QStringLiteral("商品名"), 12, 14);
    edtGoodsNM = new TssKanaEdit(this, g);
    edtGoodsNM->SetName(QStringLiteral("edtGoodsNM"));
    edtGoodsNM->SetHint(QStringLiteral("商品名"));
    edtGoodsNM->SetInputMode(imX_Konzai);
    edtGoodsNM->SetMaxLenMoji(32);
    edtGoodsNM->SetBounds(110, 14, 300, 24);
    GoodsLabel(this, g, QStringLiteral("頭文字"), 12, 44);
    edtInitial = GoodsEdit(this, g, QStringLiteral("edtInitial"), QStringLiteral("頭文字"), imX_Kana, 110, 44, 40);
    edtInitial->SetMaxLenMoji(2);
    edtGoodsNM->SetKanaOut(edtInitial);
    GoodsLabel(this, g, QStringLiteral("規　格"), 12, 74);
    edtKikaku = GoodsEdit(this, g, QStringLiteral("edtKikaku"), QStringLiteral("商品規格"), imX_Konzai, 110, 74, 200);
    edtKikaku->SetMaxLenMoji(20);
    GoodsLabel(this, g, QStringLiteral("単　位"), 12, 104);
    edtTani = GoodsEdit(this, g, QStringLiteral("edtTani"), QStringLiteral("左詰めで単位"), imX_Konzai, 110, 104, 70);
    edtTani->SetMaxLenMoji(6);
    btnTani = GoodsButton(this, g, QStringLiteral("btnTani"), QStringLiteral("一覧"), 184, 104);
    GoodsLabel(this, g, QStringLiteral("ABCﾗﾝｸ"), 12, 134);
    edtRank = GoodsEdit(this, g, QStringLiteral("edtRank"), QStringLiteral("ABCランク"), imX_Hankaku, 110, 134, 30);
    edtRank->SetMaxLenMoji(1);
    GoodsLabel(this, g, QStringLiteral("登録日"), 12, 164);
    ipdTradeYMD = new TaaInputDate(this, g);
    ipdTradeYMD->SetName(QStringLiteral("ipdTradeYMD"));
    ipdTradeYMD->SetHint(QStringLiteral("登録日"));
    ipdTradeYMD->SetDisplayFormat(dfNNYYMMDD);
    ipdTradeYMD->SetNengoOptions(TssNengoOptions{noNewNengo, noMeiji, noTaisho, noShowa, noHeisei});
    ipdTradeYMD->SetSpaceOK(true);
    ipdTradeYMD->SetBounds(110, 164, 220, 26);
    ipdTradeYMD->Loaded();

    QGroupBox* gk = GoodsGroup(p, QStringLiteral("商品組"), 12, 220, 640, 60);
    // A three-digit code, shown with leading zeros. 999 is not accepted as input: it is the value
    // StoreInput writes for a goods without a group, and RecordToScreen shows it as an empty
    // field. The supplier code below works in the same way with 999999.
    edtKumiCD = GoodsEdit(this, gk, QStringLiteral("edtKumiCD"), QStringLiteral("商品組コード"), imNumeric, 110, 24, 50);
    edtKumiCD->SetMaxLenSeisu(3);
    edtKumiCD->SetMaxLenMoji(3);
    edtKumiCD->SetNumSpaceOK(true);
    edtKumiCD->SetNumFormat(QStringLiteral("000"));
    btnKumi = GoodsButton(this, gk, QStringLiteral("btnKumi"), QStringLiteral("一覧"), 164, 24);
    pnlKumiNM = GoodsNamePanel(this, gk, QStringLiteral("pnlKumiNM"), 212, 24, 300);

    QGroupBox* gs = GoodsGroup(p, QStringLiteral("仕入先"), 12, 290, 640, 60);
    edtSiireCD = GoodsEdit(this, gs, QStringLiteral("edtSiireCD"), QStringLiteral("仕入先コード"), imNumeric, 110, 24, 70);
    edtSiireCD->SetMaxLenSeisu(6);
    edtSiireCD->SetMaxLenMoji(6);
    edtSiireCD->SetNumSpaceOK(true);
    edtSiireCD->SetNumFormat(QStringLiteral("000000"));
    btnSiire = GoodsButton(this, gs, QStringLiteral("btnSiire"), QStringLiteral("一覧"), 184, 24);
    // The lists beside the code fields open by F2 and the mouse: Tab goes
    // from field to field.
    for (TssButton* b : {btnGoods, btnTani, btnKumi, btnSiire})
        b->setFocusPolicy(Qt::NoFocus);
    pnlSiireNM = GoodsNamePanel(this, gs, QStringLiteral("pnlSiireNM"), 232, 24, 250);
    pnlSiireBranch = GoodsNamePanel(this, gs, QStringLiteral("pnlSiireBranch"), 486, 24, 140);

    QGroupBox* gm = GoodsGroup(p, QStringLiteral("備考"), 12, 360, 640, 110);
    edtMemo1 = GoodsEdit(this, gm, QStringLiteral("edtMemo1"), QStringLiteral("メモ"), imX_Konzai, 110, 20, 220);
    edtMemo2 = GoodsEdit(this, gm, QStringLiteral("edtMemo2"), QStringLiteral("メモ"), imX_Konzai, 110, 48, 220);
    edtMemo3 = GoodsEdit(this, gm, QStringLiteral("edtMemo3"), QStringLiteral("メモ"), imX_Konzai, 110, 76, 220);
    // The memos are kept, not shown: the box stands empty under its caption.
    for (TssEdit* e : {edtMemo1, edtMemo2, edtMemo3}) {
        // Though hidden, these editors carry the memos from RecordToScreen to StoreInput. Taking
        // them away without another carrier would change what is stored in MEMO1 to MEMO3.
        e->SetMaxLenMoji(24);
        e->hide();
    }
}

void TFMQBRCGOODS::BuildSettingsPage()
{
    QWidget* p = tbsSettei;
    QGroupBox* gsi = GoodsGroup(p, QStringLiteral("仕入取引"), 12, 8, 900, 110);
    GoodsLabel(this, gsi, QStringLiteral("消費税等"), 12, 22);
    // The three purchase buttons get a container of their own, and so do the sales buttons below.
    // Radio buttons under one parent form one exclusive set, so without the containers choosing a
    // sales class would clear the purchase class.
    auto* siBox = new QWidget(gsi);
    siBox->setGeometry(100, 20, 240, 26);
    rbSiKazei = GoodsRadio(this, siBox, QStringLiteral("rbSiKazei"), QStringLiteral("課税"), QStringLiteral("課税区分"), 0, 2);
    rbSiHiKazei = GoodsRadio(this, siBox, QStringLiteral("rbSiHiKazei"), QStringLiteral("非課税"), QStringLiteral("課税区分"), 74, 2);
    rbSiFuKazei = GoodsRadio(this, siBox, QStringLiteral("rbSiFuKazei"), QStringLiteral("不課税"), QStringLiteral("課税区分"), 158, 2);
    GoodsLabel(this, gsi, QStringLiteral("(税率:　　　　　　　)"), 350, 22, 160);
    cmbSiTaxRit = GoodsCombo(this, gsi, QStringLiteral("cmbSiTaxRit"), QStringLiteral("消費税率"), 396, 20, 100);
    // The common-purchase box comes before both explanation buttons in the
    // Tab order, though the first of them stands left of it.
    cbxWtax7Series = GoodsCheck(this, gsi, QStringLiteral("cbxWtax7Series"),
                                QStringLiteral("課税・非課税売上げに共通の\n課税仕入れ"), 580, 14, 220, 40);
    btnSiComment = GoodsGuideButton(this, gsi, QStringLiteral("btnSiComment"), 520, 20);
    btnWtax7Series = GoodsGuideButton(this, gsi, QStringLiteral("btnWtax7Series"), 810, 20);
    GoodsLabel(this, gsi, QStringLiteral("勘定科目"), 12, 66);
    cmbSiKamoku = GoodsCombo(this, gsi, QStringLiteral("cmbSiKamoku"), QStringLiteral("勘定科目"), 100, 64, 260);

    QGroupBox* gur = GoodsGroup(p, QStringLiteral("売上取引"), 12, 126, 900, 150);
    GoodsLabel(this, gur, QStringLiteral("消費税等"), 12, 22);
    auto* urBox = new QWidget(gur);
    urBox->setGeometry(100, 20, 240, 26);
    rbUriKazei = GoodsRadio(this, urBox, QStringLiteral("rbUriKazei"), QStringLiteral("課税"), QStringLiteral("課税区分"), 0, 2);
    rbUriHiKazei = GoodsRadio(this, urBox, QStringLiteral("rbUriHiKazei"), QStringLiteral("非課税"), QStringLiteral("課税区分"), 74, 2);
    rbUriFuKazei = GoodsRadio(this, urBox, QStringLiteral("rbUriFuKazei"), QStringLiteral("不課税"), QStringLiteral("課税区分"), 158, 2);
    GoodsLabel(this, gur, QStringLiteral("(税率:　　　　　　　)"), 350, 22, 160);
    cmbUriTaxRit = GoodsCombo(this, gur, QStringLiteral("cmbUriTaxRit"), QStringLiteral("消費税率"), 396, 20, 100);
    btnUriComment = GoodsGuideButton(this, gur, QStringLiteral("btnUriComment"), 520, 20);
    cbxUtiZei = GoodsCheck(this, gur, QStringLiteral("cbxUtiZei"), QStringLiteral("常に内税で取引する"), 100, 54, 200);
    msgUtizei = GoodsLabel(this, gur, QStringLiteral("常に内税とした商品の単価は、伝票入力時\nには変更できません。"), 310, 50, 320);
    msgUtizei->setMinimumHeight(40);
    // GoodsLabel makes a label 20 pixels high; this two-line caption needs 40, so the bounds are
    // set a second time.
    msgUtizei->SetBounds(310, 50, 320, 40);
    GoodsLabel(this, gur, QStringLiteral("勘定科目"), 12, 96);
    cmbUriKamoku = GoodsCombo(this, gur, QStringLiteral("cmbUriKamoku"), QStringLiteral("勘定科目"), 100, 94, 260);
    GoodsLabel(this, p, QStringLiteral("事業区分"), 24, 290);
    cmbJigyoKubun = GoodsCombo(this, p, QStringLiteral("cmbJigyoKubun"), QStringLiteral("事業区分"), 112, 288, 160);
    // The item index is stored as it is in KIND, 0 to 6. A new entry belongs at the end, and the
    // clamp in RecordToScreen has to follow it; a change of order would give stored goods another
    // meaning.
    cmbJigyoKubun->SetItems({QStringLiteral("得意先に従う"), QStringLiteral("卸売り分"), QStringLiteral("小売り分"),
                             QStringLiteral("製造建設"), QStringLiteral("その他"), QStringLiteral("ｻｰﾋﾞｽ等"),
                             QStringLiteral("不動産")});
    cbxReverseKazeiFukazei = GoodsCheck(
        this, p, QStringLiteral("cbxReverseKazeiFukazei"),
        QStringLiteral("次のいずれかに該当する商品\n"
                       "①電気通信利用役務（事業者向け役務の｢輸入｣は特定課税仕入れ。｢輸出｣は不課税取引。）\n"
                       "②芸能・スポーツ等の特定役務（平成28年 4月以後、｢輸入｣は特定課税仕入れ）"),
        24, 324, 820, 64);
    btnReverseKazeiFukazei = GoodsGuideButton(this, p, QStringLiteral("btnReverseKazeiFukazei"), 850, 330);
    btnSiComment->OnClick = [](TObject*) { OpenHelpDocument(QStringLiteral("商品情報の税率解説.pdf")); };
    btnUriComment->OnClick = [](TObject*) { OpenHelpDocument(QStringLiteral("商品情報の税率解説.pdf")); };
    btnWtax7Series->OnClick = [](TObject*) { OpenHelpDocument(QStringLiteral("共通課税仕入れ解説.pdf")); };
    btnReverseKazeiFukazei->OnClick = [](TObject*) { OpenHelpDocument(QStringLiteral("特定課税仕入れ解説.pdf")); };
}

void TFMQBRCGOODS::BuildPricePage()
{
    QWidget* p = tbsTanka;
    QGroupBox* gd = GoodsGroup(p, QStringLiteral("小数入力"), 12, 6, 330, 96);
    GoodsLabel(this, gd, QStringLiteral("単価"), 80, 14, 60);
    GoodsLabel(this, gd, QStringLiteral("数量"), 200, 14, 60);
    GoodsLabel(this, gd, QStringLiteral("仕入"), 12, 36, 50);
    GoodsLabel(this, gd, QStringLiteral("売上"), 12, 64, 50);
    // In these four boxes the item index is itself the number of decimals, 0 to 4. PriceDecimals,
    // SiPriceDecimals and the quantity methods read it directly, so the list must go on starting
    // with "小数なし".
    cmbSiTanka = GoodsCombo(this, gd, QStringLiteral("cmbSiTanka"), QStringLiteral("仕入単価の小数桁数"), 70, 36, 110);
    cmbSiSuryo = GoodsCombo(this, gd, QStringLiteral("cmbSiSuryo"), QStringLiteral("仕入数量の小数桁数"), 190, 36, 110);
    cmbUriTanka = GoodsCombo(this, gd, QStringLiteral("cmbUriTanka"), QStringLiteral("売上単価の小数桁数"), 70, 64, 110);
    cmbUriSuryo = GoodsCombo(this, gd, QStringLiteral("cmbUriSuryo"), QStringLiteral("売上数量の小数桁数"), 190, 64, 110);
    for (TssComboBox* c : {cmbSiTanka, cmbSiSuryo, cmbUriTanka, cmbUriSuryo})
        c->SetItems(GoodsDecimalItems());

    QGroupBox* gs = GoodsGroup(p, QStringLiteral("仕入単価"), 350, 6, 640, 96);
    const QStringList siTitles{QStringLiteral("行"),       QStringLiteral("税抜き単価"), QStringLiteral("税込み単価"),
                               QStringLiteral("消費税等"), QStringLiteral("最終単価"),   QStringLiteral("最終仕入年月日")};
    const int siWidths[] = {30, 120, 120, 100, 110, 130};
    sgrSiTanka = GoodsPriceGrid(this, gs, QStringLiteral("sgrSiTanka"), 2, 620, 56, siTitles, siWidths,
                                TAlignment::taCenter);
    sgrSiTanka->SetCells(0, 1, QStringLiteral("1"));
    ShowRowNumberCell(sgrSiTanka, 1);
    // The editors are children of the grid and start without a position; ShowPurchase lays them
    // over their cells. The tax-included editor takes ten digits, one more than the tax-excluded
    // one, and its exit handler refuses amounts beyond 999,999,999.
    edtSiNukiTan = GoodsNumber(this, sgrSiTanka, QStringLiteral("edtSiNukiTan"), QStringLiteral("税抜き仕入単価"), 0, 0, 118, 9);
    edtSiKomiTan = GoodsNumber(this, sgrSiTanka, QStringLiteral("edtSiKomiTan"), QStringLiteral("税込み仕入単価"), 0, 0, 118, 10);
    edtSiTax = GoodsNumber(this, sgrSiTanka, QStringLiteral("edtSiTax"), QStringLiteral("消費税等"), 0, 0, 98, 10);
    edtSiTax->SetEnabled(false);

    QGroupBox* gu = GoodsGroup(p, QStringLiteral("売上単価"), 12, 110, 978, 330);
    const QStringList urTitles{QStringLiteral("行"),       QStringLiteral("税抜き単価"), QStringLiteral("税込み単価"),
                               QStringLiteral("消費税等"), QStringLiteral("粗利益率"),   QStringLiteral("備考")};
    const int urWidths[] = {30, 150, 150, 130, 90, 360};
    sgrUriTanka = GoodsPriceGrid(this, gu, QStringLiteral("sgrUriTanka"), 11, 956, 300, urTitles, urWidths,
                                 TAlignment::taLeftJustify);
    CentreGoodsPriceTitles(sgrUriTanka);
    edtUriNukiTan = GoodsNumber(this, sgrUriTanka, QStringLiteral("edtUriNukiTan"), QStringLiteral("税抜き売上単価"), 0, 0, 148, 9);
    edtUriKomiTan = GoodsNumber(this, sgrUriTanka, QStringLiteral("edtUriKomiTan"), QStringLiteral("税込み売上単価"), 0, 0, 148, 10);
    edtTanTax = GoodsNumber(this, sgrUriTanka, QStringLiteral("edtTanTax"), QStringLiteral("消費税等"), 0, 0, 128, 10);
    edtTanbikou = GoodsEdit(this, sgrUriTanka, QStringLiteral("edtTanbikou"), QStringLiteral("備考"), imX_Konzai, 0, 0, 358);
    // A remark takes 26 columns, a full-width character counting two, as
    // the goods import takes it too.
    edtTanbikou->SetMaxLenMoji(kRemarkWidth);
    for (TssEdit* e : {edtUriNukiTan, edtUriKomiTan, edtTanTax, edtTanbikou})
        e->hide();
    sgrUriTanka->installEventFilter(new TPriceGridEvents(
        sgrUriTanka,
        [this](int Col, int Row) {
            // Row 0 of the grid holds the titles, so list index 0 is grid row 1. The editor's
            // enabled state is asked as well, which keeps a disabled grid from opening a cell in
            // read-only mode.
            const int r = Row - 1;
            if (r >= 0 && r < TankaList.size() && CanChoosePriceCell(Col) && edtUriNukiTan->isEnabled())
                MovePriceCell(r, Col);
        },
        [this](bool Forward) {
            // Shift+Tab onto the bare grid is passed on backwards; opening a cell here would catch
            // the user in the grid. Going forward, the first row opens on the tax-included column
            // where "常に内税で取引する" applies and on the tax-excluded one otherwise.
            if (!Forward)
                focusNextPrevChild(false);
            else if (edtUriNukiTan->isEnabled() && !TankaList.isEmpty())
                EnterPriceCell(0, cbxUtiZei->Checked() && UrKazei() == 1 ? 2 : 1);
        }));
    // Only the purchase prices are typed in: the editors lie over their
    // cells, and the tax, the last price and its date are shown only.
    sgrSiTanka->installEventFilter(new TPriceGridEvents(
        sgrSiTanka,
        [this](int Col, int) {
            // The tax-included cell can be chosen only while purchases are taxable, since
            // ApplyTaxEnabling hides its editor for the other classes.
            if (Col == 1 && edtSiNukiTan->isEnabled())
                FocusField(edtSiNukiTan);
            else if (Col == 2 && SiKazei() == 1 && edtSiKomiTan->isVisible() && edtSiKomiTan->isEnabled())
                FocusField(edtSiKomiTan);
        },
        [this](bool Forward) {
            if (!Forward)
                focusNextPrevChild(false);
            else if (edtSiNukiTan->isEnabled())
                FocusField(edtSiNukiTan);
        }));
}

void TFMQBRCGOODS::BuildStockPage()
{
    QWidget* p = tbsZaiko;
    GoodsLabel(this, p, QStringLiteral("在庫の管理"), 24, 20);
    auto* box = new QWidget(p);
    box->setGeometry(130, 18, 180, 26);
    rbKanriYes = GoodsRadio(this, box, QStringLiteral("rbKanriYes"), QStringLiteral("する"), QStringLiteral("在庫の管理"), 0, 2);
    rbKanriNo = GoodsRadio(this, box, QStringLiteral("rbKanriNo"), QStringLiteral("しない"), QStringLiteral("在庫の管理"), 80, 2);
    cbxStockMsg = GoodsCheck(this, p, QStringLiteral("cbxStockMsg"), QStringLiteral("適正在庫数量でチェックする"), 130, 52, 260);
    GoodsLabel(this, p, QStringLiteral("適正在庫数"), 24, 86);
    edtMinStock = GoodsNumber(this, p, QStringLiteral("edtMinStock"), QStringLiteral("適正在庫数量"), 130, 86, 130, 9);
    GoodsLabel(this, p, QStringLiteral("～"), 266, 86, 20);
    edtMaxStock = GoodsNumber(this, p, QStringLiteral("edtMaxStock"), QStringLiteral("適正在庫数量"), 290, 86, 130, 9);
    // Labels that repeat the goods' unit are collected here, and ShowUnitLabels rewrites the whole
    // list when the unit changes. A further unit label only has to be added to the list.
    UnitLabels << GoodsLabel(this, p, QString(), 426, 86, 60);
    pnlZaiko = new TPanel(this, p);
    pnlZaiko->SetName(QStringLiteral("pnlZaiko"));
    pnlZaiko->SetBevelOuter(TPanelBevel::bvNone);
    pnlZaiko->SetBounds(12, 120, 318, 30);
    GoodsLabel(this, pnlZaiko, QStringLiteral("現在在庫数"), 12, 2);
    edtStockNow = GoodsNumber(this, pnlZaiko, QStringLiteral("edtStockNow"), QStringLiteral("現在在庫数量"), 118, 2, 130, 9);
    UnitLabels << GoodsLabel(this, pnlZaiko, QString(), 254, 2, 60);
    // Takes the same place as pnlZaiko above. ResetScreen shows one of the two: the typed opening
    // stock for a new goods, the plain figure for an existing one.
    pnlStockNow = new TPanel(this, p);
    pnlStockNow->SetName(QStringLiteral("pnlStockNow"));
    pnlStockNow->SetBevelOuter(TPanelBevel::bvNone);
    pnlStockNow->SetBounds(12, 120, 300, 30);
    GoodsLabel(this, pnlStockNow, QStringLiteral("現在在庫数"), 12, 2);
    LblStockSu = GoodsLabel(this, pnlStockNow, QString(), 118, 2, 130);
    LblStockSu->SetAlignment(TAlignment::taRightJustify);
    // The own-stock part stands beside the total of an existing goods and
    // beside the opening stock of a new one, covering neither.
    pnlJiStock = new TPanel(this, p);
    pnlJiStock->SetName(QStringLiteral("pnlJiStock"));
    pnlJiStock->SetBevelOuter(TPanelBevel::bvNone);
    pnlJiStock->SetBounds(330, 120, 340, 30);
    lblJiStockSuT1 = GoodsLabel(this, pnlJiStock, QStringLiteral("(自社在庫用倉庫分"), 0, 2, 140);
    lblJiStockSu = GoodsLabel(this, pnlJiStock, QString(), 140, 2, 120);
    lblJiStockSu->SetAlignment(TAlignment::taRightJustify);
    lblJiStockUnit = GoodsLabel(this, pnlJiStock, QString(), 264, 2, 50);
    lblJiStockSuT2 = GoodsLabel(this, pnlJiStock, QStringLiteral(")"), 316, 2, 20);
    QGroupBox* gi = GoodsGroup(p, QStringLiteral("入数"), 12, 170, 700, 110);
    GoodsLabel(this, gi, QStringLiteral("入数"), 12, 26);
    edtIrisu = GoodsNumber(this, gi, QStringLiteral("edtIrisu"), QStringLiteral("入数"), 118, 26, 130, 8);
    UnitLabels << GoodsLabel(this, gi, QString(), 254, 26, 60);
    msgbIrisu = new TaaMessageBar(this, gi);
    msgbIrisu->SetName(QStringLiteral("msgbIrisu"));
    msgbIrisu->SetBounds(320, 14, 370, 80);
    msgbIrisu->SetCaption(QStringLiteral("ケース数単位で取引する商品については、\n当欄で設定した入数をケース数と乗じて数量を\n自動計算します。"));
}

// ---- helpers ---------------------------------------------------------------------------

void TFMQBRCGOODS::SetFKey(int No, const QString& Caption)
{
    SetFunctionText(No, Caption);
}

void TFMQBRCGOODS::SetTool(int No, const QString& Caption)
{
    // An empty caption also disables the button, so callers take a function away by passing
    // QString(). A number without a button is ignored.
    if (TssButton* b = ControlButton(No)) {
        b->SetCaption(Caption);
        b->SetEnabled(!Caption.isEmpty());
    }
}

bool TFMQBRCGOODS::CanStore() const
{
    // The one test for whether this screen may write: the PC's role must not be 1 and the user
    // needs the update right on the menu. FMenuID must be set first, which the Execute methods do
    // before they show the form.
    return TLK_EXEINFO.PcRole != 1 && CanUpdateMenu(FMenuID);
}

int TFMQBRCGOODS::PriceDecimals() const
{
    // A box without a choice has index -1 and counts as no decimals, so the result can go straight
    // into a step or a format.
    return std::max(0, cmbUriTanka->ItemIndex());
}

int TFMQBRCGOODS::SiPriceDecimals() const
{
    return std::max(0, cmbSiTanka->ItemIndex());
}

int TFMQBRCGOODS::SiKazei() const
{
    // Tax class as stored: 1 for "課税", 2 for "不課税", 0 for "非課税". 0 also comes back while no button
    // is checked, as during construction. UrKazei is the sales counterpart.
    return rbSiKazei->Checked() ? 1 : rbSiFuKazei->Checked() ? 2 : 0;
}

int TFMQBRCGOODS::UrKazei() const
{
    return rbUriKazei->Checked() ? 1 : rbUriFuKazei->Checked() ? 2 : 0;
}

void TFMQBRCGOODS::ShowPage(int Index)
{
    if (Index >= 0 && Index < pcGoods->PageCount())
        pcGoods->SetActivePage(pcGoods->Pages(Index));
}

void TFMQBRCGOODS::FocusField(QWidget* W)
{
    if (!W)
        return;
    // The page holding the widget is brought to the front first, as a widget on a hidden page
    // cannot take the focus. The search goes by ancestry, so it also finds fields inside group
    // boxes and grids; a widget outside the pages, such as the code, changes no page.
    for (int i = 0; i < pcGoods->PageCount(); ++i)
        if (pcGoods->Pages(i)->isAncestorOf(W))
            ShowPage(i);
    W->setFocus();
}

QWidget* TFMQBRCGOODS::FirstFieldOfPage(int Page) const
{
    switch (Page) {
    // Where a set of radio buttons opens the page, the checked button is returned. FieldOrder also
    // lists just the checked one, so Enter and F1 find their place from there.
    case 1: return SiKazei() == 1 ? static_cast<QWidget*>(rbSiKazei) : SiKazei() == 2 ? rbSiFuKazei : rbSiHiKazei;
    case 2: return cmbSiTanka;
    case 3: return rbKanriYes->Checked() ? rbKanriYes : rbKanriNo;
    default: return edtGoodsNM;
    }
}

QList<QWidget*> TFMQBRCGOODS::FieldOrder() const
{
    // The order Enter and F1 walk, which is not the order on the page: the rank comes after the
    // supplier though it stands above it. The sales price cells are missing because PriceEnter and
    // PriceBack move inside the grid. The list is built anew on each call, since it depends on
    // which radio buttons are checked.
    QList<QWidget*> order{edtGoodsCode, edtGoodsNM, edtInitial, edtKikaku, edtTani, ipdTradeYMD, edtKumiCD, edtSiireCD,
                          edtRank};
    order << (rbSiKazei->Checked() ? static_cast<QWidget*>(rbSiKazei)
                                   : rbSiHiKazei->Checked() ? static_cast<QWidget*>(rbSiHiKazei) : rbSiFuKazei)
          << cmbSiTaxRit << cbxWtax7Series << cmbSiKamoku;
    order << (rbUriKazei->Checked() ? static_cast<QWidget*>(rbUriKazei)
                                    : rbUriHiKazei->Checked() ? static_cast<QWidget*>(rbUriHiKazei) : rbUriFuKazei)
          << cmbUriTaxRit << cbxUtiZei << cmbUriKamoku << cmbJigyoKubun << cbxReverseKazeiFukazei;
    order << cmbSiTanka << cmbSiSuryo << cmbUriTanka << cmbUriSuryo << edtSiNukiTan << edtSiKomiTan;
    order << (rbKanriYes->Checked() ? rbKanriYes : rbKanriNo) << cbxStockMsg << edtMinStock << edtMaxStock
          << edtStockNow << edtIrisu;
    return order;
}

// ---- opening ------------------------------------------------------------------------------

Word TFMQBRCGOODS::Execute(bool LK_DspF10, QString& LK_Code)
{
    // State the form needs before ShowModal, because the activation reads it. With the right to
    // store, the screen opens on a new registration and the passed code is not used; without it
    // the passed goods is displayed read-only.
    bDspF10 = LK_DspF10;
    FMenuID = GoodsMasterMenuId();
    FIsCanUpdate = CanUpdateMenu(FMenuID);
    btourokuMode = CanStore();
    sSelGoodsCD = btourokuMode ? QString() : LK_Code;
    bFromDenpyo = false;
    FFirstPage = 0;
    ShowModal();
    // sLastCode is set by StoreGoods after a new goods was stored, so the caller receives the code
    // registered last and not the code of a goods that was merely shown or corrected.
    LK_Code = sLastCode;
    return RetKey;
}

Word TFMQBRCGOODS::Execute2(bool LK_DspF10, QString& LK_Code)
{
    bDspF10 = LK_DspF10;
    FMenuID = GoodsMasterMenuId();
    FIsCanUpdate = CanUpdateMenu(FMenuID);
    // Called from a slip: the given goods is shown at once on the price page. bFromDenpyo also
    // makes F4 close the screen after the store instead of going on to a new registration.
    btourokuMode = false;
    sSelGoodsCD = LK_Code;
    bFromDenpyo = true;
    FFirstPage = 2;
    ShowModal();
    LK_Code = sLastCode;
    return RetKey;
}

void TFMQBRCGOODS::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    ShowPage(FFirstPage);
}

void TFMQBRCGOODS::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // The form is activated again when the user comes back to it, for example from another window.
    // Running ActivationStep then would load the record afresh and wipe out what was typed.
    if (FStarted)
        return;
    FStarted = true;
    ActivationStep();
    // Opened for the reservations of one goods: the mode starts on the
    // goods the activation has just put on the screen.
    if (FStartReserve) {
        FStartReserve = false;
        EnterReservation(false);
    }
}

void TFMQBRCGOODS::FillRateLists()
{
    // Made on first use and kept, as RateOfItem and RateAt ask it for the rate of a date later on.
    if (!FCmtx)
        FCmtx = std::make_unique<TDMQB_CmtxInfo>(nullptr);
    FCmtx->Refresh();
    TStringList disp, values;
    FCmtx->Make_CmtxRitList(&disp, &values, true);
    // Both lists are filled in step: item i of the boxes belongs to value i of ZeiList. Item 0
    // means the rate by date; the values after it are fixed rates in hundredths of a percent, so
    // "1000" is 10%.
    DispZeiList.clear();
    ZeiList.clear();
    for (int i = 0; i < disp.Count(); ++i) {
        DispZeiList << disp.Strings(i);
        ZeiList << values.Strings(i);
    }
    cmbSiTaxRit->SetItems(DispZeiList);
    cmbUriTaxRit->SetItems(DispZeiList);
}

int TFMQBRCGOODS::RateOfItem(TssComboBox* Combo) const
{
    // No choice gives 0. Item 0 looks the rate up for the current work date, a later item gives
    // its own fixed rate. A date without a rate, or a failed lookup, ends in 0, so prices are then
    // worked out without tax.
    const int i = Combo->ItemIndex();
    if (i < 0 || i >= ZeiList.size())
        return 0;
    if (i > 0)
        return ZeiList.at(i).toInt();
    int rate = 0;
    try {
        if (FCmtx && FCmtx->Check_GoodsCmtxNo_Ex(1, TLK_EXEINFO.WorkYmd, rate))
            return rate;
    } catch (const std::exception&) {
        // No tax dates set: no rate by date.
    }
    return 0;
}

void TFMQBRCGOODS::RateChanged()
{
    siTaxRit = RateOfItem(cmbSiTaxRit);
    uriTaxRit = RateOfItem(cmbUriTaxRit);
}

void TFMQBRCGOODS::FillAccountLists()
{
    auto fill = [](TssComboBox* Combo, QList<int>& Numbers, int SelKind, bool Sales) {
        // Numbers runs parallel to the box: entry i is the TRADE_NO of item i. RecordToScreen and
        // StoreInput translate between the two by position, so both must be filled from the same
        // rows in the same order.
        Numbers.clear();
        QStringList items;
        TFDQuery q(nullptr);
        q.ConnectionName = DMConnectionName();
        q.SQL->SetText(QStringLiteral(
            "SELECT T.TRADE_NO, T.TRADE_SNM2, T.KND_TRADE, D.ITEM_CD AS DC_CD, C.ITEM_CD AS CC_CD FROM QB_TRADKIND T"
            " LEFT JOIN QB_ITEMMSTR D ON D.REAL_CD = T.DC_REAL_CD LEFT JOIN QB_ITEMMSTR C ON C.REAL_CD = T.CC_REAL_CD"
            " WHERE T.KND_SEL_TRADE = :K AND T.KND_TRADE IN (1, 2, 4) AND T.IS_MUKO <> 1 ORDER BY T.DSP_ORDER"));
        q.ParamByName(QStringLiteral("K"))->AsInteger = SelKind;
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const int kind = q.FieldByName(QStringLiteral("KND_TRADE"))->AsInteger;
            // Picks which side's account code is shown. For sales, kind 2 shows the debit code and
            // the others the credit code; for purchases it is the reverse. With kind 2 a sales
            // entry shows DC_CD and a purchase entry CC_CD.
            const bool debit = Sales ? kind == 2 : kind != 2;
            const int code = q.FieldByName(debit ? QStringLiteral("DC_CD") : QStringLiteral("CC_CD"))->AsInteger;
            // Cut and padded to six characters, so that the codes in brackets start at the same
            // position on each line.
            const QString name = QString(q.FieldByName(QStringLiteral("TRADE_SNM2"))->AsString).left(6).leftJustified(6, QLatin1Char(' '));
            items << QStringLiteral("%1    (%2)").arg(name).arg(code, 4);
            Numbers << q.FieldByName(QStringLiteral("TRADE_NO"))->AsInteger;
        }
        q.Close();
        Combo->SetItems(items);
    };
    fill(cmbUriKamoku, slUrTradeNO, 1, true);
    fill(cmbSiKamoku, slSitradeNO, 5, false);
}

void TFMQBRCGOODS::ActivationStep()
{
    // The control record is read first, as the flags below and the decimals of a new goods come
    // from it. The rate and account lists must be filled before ResetScreen, because the record is
    // shown by searching those lists.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FIsIntPrcCmtx = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_INT_PRC_CMTX")) == 1;
    FIsSokoStock = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_SOKO_STOCK")) == 1;
    btnKumi->SetEnabled(DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_GR")) == 1);
    FillRateLists();
    FillAccountLists();
    SetFKey(1, CanStore() ? QStringLiteral("前項目") : QString());
    SetTool(7, CanOutputMenu(FMenuID) && !byoyakuMode ? QStringLiteral("一覧表印刷") : QString());
    ResetScreen();
    // From a slip with the right to store, the cursor goes straight into the first sales price. It
    // has to follow ResetScreen, which fills the price list and sets the tax choice that decides
    // the column.
    if (bFromDenpyo && CanStore()) {
        ShowPage(2);
        EnterPriceCell(0, cbxUtiZei->Checked() ? 2 : 1);
    }
}

// ---- modes ------------------------------------------------------------------------------

void TFMQBRCGOODS::ResetScreen()
{
    // Everything is emptied before either branch below fills the screen, so nothing of the
    // previous goods remains if the new one has no value or cannot be read.
    for (TssEdit* e : {edtGoodsCode, static_cast<TssEdit*>(edtGoodsNM), edtInitial, edtKikaku, edtTani, edtRank,
                       edtKumiCD, edtSiireCD, edtMemo1, edtMemo2, edtMemo3, edtSiNukiTan, edtSiKomiTan, edtSiTax,
                       edtMinStock, edtMaxStock, edtStockNow, edtIrisu})
        e->SetText(QString());
    for (TPanel* p : {pnlGoodsNM, pnlKumiNM, pnlSiireNM, pnlSiireBranch})
        p->SetCaption(QString());
    ipdTradeYMD->Clear();
    TankaList.clear();
    // The last purchase price and date belong to the goods shown: a new
    // goods starts without them.
    for (int c = 1; c < sgrSiTanka->ColCount(); ++c)
        sgrSiTanka->SetCells(c, 1, QString());
    bFukazei = false;
    // StoreInput starts from FLoaded. Resetting it keeps columns that have no control on this
    // screen from passing from the last goods into a new one.
    FLoaded = TGoodsMstr_Rec();
    // Read-only controls are enabled again before a display.
    for (QWidget* w : std::initializer_list<QWidget*>{pnlGoodsCode, tbsKihon, tbsSettei, tbsZaiko, sgrSiTanka, sgrUriTanka,
                                                      cmbSiTanka, cmbSiSuryo, cmbUriTanka, cmbUriSuryo, btnGoods})
        w->setEnabled(true);
    btnGoods->setVisible(true);
    btnGoods->SetEnabled(bool(QBRCGOODSHooks().SelectGoods));
    for (TssColorBtn* b : {btnSiComment, btnWtax7Series, btnUriComment, btnReverseKazeiFukazei})
        b->setVisible(true);
    // From here on the order is fixed: the record is shown, then read-only mode takes away what
    // the display enabled, then the stock panels are chosen. The baseline comes last, after the
    // automatic code and the defaults are in place.
    if (btourokuMode)
        InitNewGoods();
    else
        ShowExistingGoods();
    if (!CanStore())
        SetReadOnlyMode();
    pnlZaiko->setVisible(btourokuMode);
    pnlStockNow->setVisible(!btourokuMode);
    ShowStockFigures();
    SetTool(4, bFromDenpyo || bFromOther || byoyakuMode ? QString() : CanStore() ? QStringLiteral("売上単価予約") : QStringLiteral("予約確認"));
    TakeShownRecord();
}

void TFMQBRCGOODS::TakeShownRecord()
{
    // The baseline is taken from the controls and not from the loaded record. Both sides of a
    // later comparison have then gone through the same conversion, and decimals cut for display do
    // not look like an edit.
    const TGoodsStoreInput in = StoreInput();
    FShown = GoodsRecordToStore(in);
    FShownOpening = in.OpeningStock;
}

bool TFMQBRCGOODS::RecordDiffers() const
{
    const TGoodsStoreInput in = StoreInput();
    // The opening stock is compared on its own, as it is part of the store input and not of the
    // goods record.
    return !(GoodsRecordToStore(in) == FShown) || in.OpeningStock != FShownOpening;
}

void TFMQBRCGOODS::InitNewGoods()
{
    SetTool(1, sBefCode.isEmpty() ? QString() : QStringLiteral("前商品ｺﾋﾟｰ"));
    SetTool(2, QBRCGOODSHooks().SelectGoods ? QStringLiteral("修正") : QString());
    SetTool(3, CanUseMenu(QStringLiteral("Z2_5")) ? QStringLiteral("一括削除") : QString());
    SetTool(5, QString());
    SetTool(6, QString());
    SetFKey(4, QStringLiteral("登録終了"));
    SetFKey(6, QStringLiteral("タブ切替"));
    SetFKey(7, bDspF10 ? QString() : QStringLiteral("登録中止"));
    SetFKey(10, bDspF10 ? QStringLiteral("ﾌﾙﾒﾆｭｰ") : QString());

    // While bInSyuseiDisp is set the change handlers do nothing. Without it, setting the rate, the
    // classes and the decimals one after another would recalculate prices from a half-filled
    // screen.
    bInSyuseiDisp = true;
    cmbSiTaxRit->SetItemIndex(0);
    cmbUriTaxRit->SetItemIndex(0);
    // The default number of decimals from the control record, held between 0 and 4 so that it is a
    // valid item index; 0 where there is no control record.
    auto keta = [](const char* Column) {
        return DM_CTRLINFO ? std::clamp(DM_CTRLINFO->AsInteger(QString::fromLatin1(Column)), 0, 4) : 0;
    };
    cmbSiTanka->SetItemIndex(keta("SI_PRC_KETA"));
    cmbSiSuryo->SetItemIndex(keta("SI_SU_KETA"));
    cmbUriTanka->SetItemIndex(keta("UR_PRC_KETA"));
    cmbUriSuryo->SetItemIndex(keta("UR_SU_KETA"));
    cmbSiKamoku->SetItemIndex(cmbSiKamoku->Items().isEmpty() ? -1 : 0);
    cmbUriKamoku->SetItemIndex(cmbUriKamoku->Items().isEmpty() ? -1 : 0);
    cmbJigyoKubun->SetItemIndex(0);
    rbSiKazei->SetChecked(true);
    rbUriKazei->SetChecked(true);
    // The click handlers are silent at this point, so the remembered classes are set by hand. With
    // stale values the first real click on "非課税" could be taken for a repeat and ignored.
    FPrevSiKazei = FPrevUrKazei = 1;
    cbxUtiZei->SetChecked(false);
    rbKanriYes->SetChecked(true);
    cbxStockMsg->SetChecked(false);
    cbxWtax7Series->SetChecked(false);
    cbxReverseKazeiFukazei->SetChecked(false);
    ipdTradeYMD->Date()->SetSeirekiINT(DateToYmd(GetPcDate()));
    iIsUtizei = 0;
    iKndUrKazei = 1;
    iNowSEQ = 0;
    TankaList.clear();
    // A goods that is not always tax-inclusive has ten price rows, also when they are empty. A new
    // goods starts that way, and the first row gets the remark for the standard price.
    for (int i = 0; i < 10; ++i)
        TankaList << TDisp_Rec();
    StrToFixed(TankaList[0].sBikouofTanka, 26, QStringLiteral("標準単価"));
    bInSyuseiDisp = false;
    // The flag is off again and the choices are complete, so the rates and the enabled state can
    // now be derived from them in one go. The decimals follow before the first PutValue, whose
    // held text depends on the format.
    RateChanged();
    ApplyTaxEnabling();
    SetPriceEditDecimals();
    FPriceRow = 0;
    FPriceCol = 1;
    ShowPage(0);
    pnlGoodsCode->setEnabled(true);
    pnlZaiko->setEnabled(true);
    ShowUnitLabels();
    ApplyQuantityDecimals();
    // A new goods starts from purchase prices of 0, shown as a stored 0 is.
    PutValue(edtSiNukiTan, Currency());
    PutValue(edtSiKomiTan, Currency());
    ShowPurchase();
    ShowPriceRows();
    SokoStockList->Clear();
    FStockSu = Currency();
    FJiStockSu = Currency();
    StockManagedClick();
    // Comes last because it decides where the cursor starts: on the name when a code was assigned,
    // on the code when the user has to type one. It also locks the panel enabled above when the
    // code is automatic.
    AssignNextGoodsCode();
}

void TFMQBRCGOODS::AssignNextGoodsCode()
{
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // Codes are 9 or 16 characters wide; a setting other than 9 is taken as 16. Kind 2, which also
    // applies without a control record, leaves the code to the user.
    iGoodsKeta = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("GOODS_CD_KETA")) : 16;
    if (iGoodsKeta != 9)
        iGoodsKeta = 16;
    edtGoodsCode->SetMaxLenMoji(iGoodsKeta);
    const int kind = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("KND_GOODS_CD")) : 2;
    bAutoCD = false;
    if (kind == 2) {
        FocusField(edtGoodsCode);
        return;
    }
    // The codes of that width already taken; the first free candidate from
    // the default on, wrapping from the highest code to 1.
    const qulonglong highest = iGoodsKeta == 16 ? 9999999999999999ULL : 999999999ULL;
    // Only codes of the full width are read, since a shorter one cannot equal a padded candidate.
    // Codes that are not plain numbers are left out for the same reason.
    QSet<qulonglong> taken;
    {
        TFDQuery q(nullptr);
        q.ConnectionName = DMConnectionName();
        q.SQL->SetText(QStringLiteral("SELECT GOODS_CD FROM QB_GODSMSTR WHERE CHAR_LENGTH(TRIM(GOODS_CD)) = :W"));
        q.ParamByName(QStringLiteral("W"))->AsInteger = iGoodsKeta;
        q.Open();
        for (; !q.Eof(); q.Next()) {
            bool ok = false;
            const qulonglong v = q.Fields(0)->AsString().trimmed().toULongLong(&ok);
            if (ok)
                taken.insert(v);
        }
        q.Close();
    }
    bool ok = false;
    qulonglong c = DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("DEF_GOODS_CD")).trimmed().toULongLong(&ok) : 0;
    // A default that is missing, unreadable, 0 or too large for the width starts the search at 1.
    if (!ok || c == 0 || c > highest)
        c = 1;
    // Among n + 1 different candidates at least one is not in a set of n, so the loop need not run
    // longer; it is also capped at the number of codes there are. With width 9, default 5 and
    // codes 5 and 6 taken, the third try finds 7 and gives "000000007".
    const qulonglong tries = std::min<qulonglong>(highest, qulonglong(taken.size()) + 1);
    for (qulonglong i = 0; i < tries; ++i) {
        if (!taken.contains(c)) {
            edtGoodsCode->SetText(QStringLiteral("%1").arg(c, iGoodsKeta, 10, QLatin1Char('0')));
            // Tells CodeExit to leave the code alone and the store that it was assigned here. If
            // no free code was found, the user types one instead.
            bAutoCD = true;
            pnlGoodsCode->setEnabled(false);
            FocusField(edtGoodsNM);
            return;
        }
        c = c >= highest ? 1 : c + 1;
    }
    FocusField(edtGoodsCode);
}

void TFMQBRCGOODS::ShowExistingGoods()
{
    const bool upd = CanStore();
    SetTool(1, upd ? QStringLiteral("登録") : QString());
    SetTool(2, QString());
    SetTool(3, upd ? QStringLiteral("削除") : QString());
    SetFKey(4, QStringLiteral("修正終了"));
    SetFKey(6, QStringLiteral("タブ切替"));
    SetFKey(7, !bDspF10 && upd ? QStringLiteral("修正中止") : QString());
    SetFKey(10, bDspF10 ? QStringLiteral("ﾌﾙﾒﾆｭｰ") : QString());
    SetTool(5, QStringLiteral("前商品"));
    SetTool(6, QStringLiteral("次商品"));
    edtGoodsCode->SetMaxLenMoji(16);
    // The code of an existing goods identifies the record and is locked. Another goods is reached
    // through the list or the previous and next buttons.
    pnlGoodsCode->setEnabled(false);
    // Loaded before the focus is placed, as the first field of the tax and stock pages depends on
    // which radio button the record checks.
    LoadGoods();
    if (bFromDenpyo) {
        ShowPage(2);
    } else {
        FocusField(FirstFieldOfPage(pcGoods->ActivePage() ? pcGoods->ActivePage()->PageIndex() : 0));
    }
    // The opening stock can be typed only while a goods is being registered.
    pnlZaiko->setEnabled(false);
}

void TFMQBRCGOODS::SetReadOnlyMode()
{
    btnGoods->setVisible(false);
    btnTani->SetEnabled(false);
    btnKumi->SetEnabled(false);
    btnSiire->SetEnabled(false);
    // Whole pages are disabled instead of single fields. On the price page just the grids and the
    // decimals are, and the page control itself stays usable, so a read-only user can still look
    // at each page.
    for (QWidget* w : std::initializer_list<QWidget*>{pnlGoodsCode, tbsKihon, tbsSettei, tbsZaiko, sgrSiTanka,
                                                      sgrUriTanka, cmbSiTanka, cmbSiSuryo, cmbUriTanka, cmbUriSuryo})
        w->setEnabled(false);
    for (TssColorBtn* b : {btnSiComment, btnWtax7Series, btnUriComment, btnReverseKazeiFukazei})
        b->setVisible(false);
    SetFKey(1, QString());
    SetFKey(4, QStringLiteral("確認終了"));
    SetTool(1, QString());
    SetTool(2, QString());
    SetTool(3, QString());
    DspGuideMessage(1045);
}

void TFMQBRCGOODS::RecordToScreen(const TGoodsMstr_Rec& R, bool Copy)
{
    // Silences the change handlers until the record is complete; otherwise checking "常に内税で取引する",
    // for example, would rebuild the price list just taken from the record. With Copy the code and
    // the registration date of the new goods are left as they are.
    bInSyuseiDisp = true;
    if (!Copy)
        edtGoodsCode->SetText(R.GOODS_CD);
    // 999 stands for no group and 999999 further down for no supplier. Both appear as empty
    // fields, and StoreInput writes them again when the field is empty.
    edtKumiCD->SetText(R.GOODS_GR > 0 && R.GOODS_GR < 999 ? QStringLiteral("%1").arg(R.GOODS_GR, 3, 10, QLatin1Char('0')) : QString());
    edtInitial->SetText(R.GOODS_INI);
    edtGoodsNM->SetText(R.GOODS_NM);
    edtKikaku->SetText(R.GOODS_TYPE);
    edtTani->SetText(R.GOODS_UNIT);
    edtSiireCD->SetText(R.CSTM_CD > 0 && R.CSTM_CD < 999999 ? QStringLiteral("%1").arg(R.CSTM_CD, 6, 10, QLatin1Char('0')) : QString());
    cmbJigyoKubun->SetItemIndex(std::clamp(R.KIND, 0, 6));
    edtMemo1->SetText(R.MEMO1);
    edtMemo2->SetText(R.MEMO2);
    edtMemo3->SetText(R.MEMO3);
    cmbSiTanka->SetItemIndex(std::clamp(R.SI_PRICE_KETA, 0, 4));
    cmbSiSuryo->SetItemIndex(std::clamp(R.SI_SURYO_KETA, 0, 4));
    cmbUriTanka->SetItemIndex(std::clamp(R.UR_PRICE_KETA, 0, 4));
    cmbUriSuryo->SetItemIndex(std::clamp(R.UR_SURYO_KETA, 0, 4));
    // Tax classes and rates.
    (R.KND_SI_KAZEI == 1 ? rbSiKazei : R.KND_SI_KAZEI == 2 ? rbSiFuKazei : rbSiHiKazei)->SetChecked(true);
    (R.KND_UR_KAZEI == 1 ? rbUriKazei : R.KND_UR_KAZEI == 2 ? rbUriFuKazei : rbUriHiKazei)->SetChecked(true);
    // Kept in step by hand, because the click handlers return early during the display and compare
    // with these values at the next click.
    FPrevSiKazei = R.KND_SI_KAZEI;
    FPrevUrKazei = R.KND_UR_KAZEI;
    bFukazei = R.KND_SI_KAZEI == 2 || R.KND_UR_KAZEI == 2;
    // The fixed rates without item 0, which means the rate by date. GoodsTaxRateIndex gets the
    // record's rate and this list to find the item; a class other than taxable shows no choice.
    QList<int> offered;
    for (int i = 1; i < ZeiList.size(); ++i)
        offered << ZeiList.at(i).toInt();
    cmbSiTaxRit->SetItemIndex(R.KND_SI_KAZEI == 1 ? GoodsTaxRateIndex(R.IS_USE_SI_CMTX_NO, R.SI_FIX_CMTX_RIT, offered) : -1);
    cmbUriTaxRit->SetItemIndex(R.KND_UR_KAZEI == 1 ? GoodsTaxRateIndex(R.IS_USE_UR_CMTX_NO, R.UR_FIX_CMTX_RIT, offered) : -1);
    RateChanged();
    // Prices.
    TankaList.clear();
    // An always tax-inclusive goods has a single price, kept as body plus tax in two columns: 300
    // and 30 give a tax-included price of 330. Its tax is taken as stored. Other goods fill ten
    // rows, and there the tax is the difference of the two prices.
    if (R.IS_UTIZEI == 1 && R.KND_UR_KAZEI == 1) {
        TDisp_Rec r;
        r.cKomiTanka = R.UR_HONTAI_PRC + R.UR_PRC_CMTX;
        r.cTaxofTanka = R.UR_PRC_CMTX;
        StrToFixed(r.sBikouofTanka, 26, R.SPECIAL_PRC_OTLN[0]);
        TankaList << r;
    } else {
        for (int i = 0; i < 10; ++i) {
            TDisp_Rec r;
            r.cNukiTanka = R.UR_NUKI_PRC[std::size_t(i)];
            r.cKomiTanka = R.KND_UR_KAZEI == 1 ? R.UR_KOMI_PRC[std::size_t(i)] : Currency();
            if (R.KND_UR_KAZEI == 1)
                r.cTaxofTanka = r.cKomiTanka - r.cNukiTanka;
            StrToFixed(r.sBikouofTanka, 26, R.SPECIAL_PRC_OTLN[std::size_t(i)]);
            TankaList << r;
        }
    }
    // Decimals come before the figures. PutValue remembers the text the editor shows, so the
    // format must already be the one of this goods.
    SetPriceEditDecimals();
    PutValue(edtSiNukiTan, R.SI_NUKI_PRC);
    PutValue(edtSiKomiTan, R.KND_SI_KAZEI == 1 ? R.SI_KOMI_PRC : Currency());
    PutValue(edtMaxStock, R.MAX_STOCK_SU);
    PutValue(edtMinStock, R.HATTYU_STOCK_SU);
    (R.IS_STOCK_SU == 1 ? rbKanriYes : rbKanriNo)->SetChecked(true);
    // An account that is no longer offered is not found and gives -1, which leaves the box without
    // a choice. StoreInput would then write 0 for it.
    cmbUriKamoku->SetItemIndex(int(slUrTradeNO.indexOf(R.UR_TRADE_NO)));
    cmbSiKamoku->SetItemIndex(int(slSitradeNO.indexOf(R.SI_TRADE_NO)));
    edtRank->SetText(R.ABCRANK);
    if (!Copy) {
        if (R.INP_YMD > 0)
            ipdTradeYMD->Date()->SetSeirekiINT(R.INP_YMD);
        else
            ipdTradeYMD->Clear();
    }
    cbxStockMsg->SetChecked(R.IS_STOCK_MESSAGE == 1);
    cbxUtiZei->SetChecked(R.IS_UTIZEI == 1);
    cbxWtax7Series->SetChecked(R.IS_USE_WTAX_7SERIES == 1);
    cbxReverseKazeiFukazei->SetChecked(R.IS_REVERSE_KAZEI_FUKAZEI == 1);
    // Holds the stored setting, not the present state of the box; StoreGoods hands it to the
    // notice about reserved prices.
    iIsUtizei = R.IS_UTIZEI;
    if (R.IRI_SU > Currency())
        PutValue(edtIrisu, R.IRI_SU);
    else
        edtIrisu->SetText(QString());
    ApplyTaxEnabling();
    bInSyuseiDisp = false;
}

void TFMQBRCGOODS::LoadGoods()
{
    TGoodsMstr_Rec r;
    // If the goods cannot be read the screen stays as ResetScreen cleared it, and the sequence 0
    // marks that no stored record is shown.
    if (!LoadGoodsRecord(sSelGoodsCD, r)) {
        iNowSEQ = 0;
        return;
    }
    FLoaded = r;
    // Key and price settings as they were loaded. They stay unchanged while the user edits, so
    // that after a store the reserved-price notice still gets the earlier tax class and decimals.
    iNowSEQ = r.GOODS_SEQ;
    iKndUrKazei = r.KND_UR_KAZEI;
    iUrPriceKeta = r.UR_PRICE_KETA;
    RecordToScreen(r, false);
    const TGoodsStockView v = LoadGoodsStock(iNowSEQ);
    FStockSu = v.StockSu;
    FJiStockSu = v.JiStockSu;
    // Last purchase price and date come with the stock view and go straight into cells 4 and 5 of
    // the purchase grid. They have no editor and are not part of what StoreInput gathers.
    sgrSiTanka->SetCells(4, 1, GoodsPrice::Format(v.SiLastPrcNuki, SiPriceDecimals()));
    sgrSiTanka->SetCells(5, 1, v.SiLastYmd > 0 ? FormatEraDate(YmdToDate(v.SiLastYmd)) : QString());
    SokoStockList->Clear();
    // Names, enabling and figures of the record.
    QString nm, branch;
    const int gr = edtKumiCD->Text().trimmed().toInt();
    if (gr > 0 && DMQB_MASTER && DMQB_MASTER->GetName_GODSGRUP(gr, nm, false))
        pnlKumiNM->SetCaption(nm);
    const int si = edtSiireCD->Text().trimmed().toInt();
    if (si > 0 && DMQB_MASTER && DMQB_MASTER->GetName_SIREMSTR(si, nm, branch, false)) {
        pnlSiireNM->SetCaption(nm);
        pnlSiireBranch->SetCaption(branch);
    }
    ShowUnitLabels();
    ApplyQuantityDecimals();
    StockManagedClick();
    ShowHeaderName();
    // Every row's margin; an always tax-inclusive row takes its margin from
    // the tax-included price and keeps its stored tax.
    CalcMargins();
    ShowPurchase();
    ShowPriceRows();
}

// ---- storing ------------------------------------------------------------------------------------

QBRCGOODS::TGoodsStoreInput TFMQBRCGOODS::StoreInput() const
{
    TGoodsStoreInput in;
    TGoodsMstr_Rec& r = in.Rec;
    // Starting from the loaded record keeps the columns that have no control here; only what is on
    // the screen is replaced. For a new goods FLoaded is an empty record.
    r = FLoaded;
    r.GOODS_CD = TrimRightZen(edtGoodsCode->Text());
    const int gr = edtKumiCD->Text().trimmed().toInt();
    // An empty or zero group is stored as 999 and an empty supplier as 999999, the counterparts of
    // the tests in RecordToScreen.
    r.GOODS_GR = gr > 0 ? gr : 999;
    r.GOODS_INI = edtInitial->Text();
    r.GOODS_NM = edtGoodsNM->Text();
    r.GOODS_TYPE = edtKikaku->Text();
    r.GOODS_UNIT = edtTani->Text();
    const int si = edtSiireCD->Text().trimmed().toInt();
    r.CSTM_CD = si > 0 ? si : 999999;
    r.IS_UTIZEI = cbxUtiZei->Checked() ? 1 : 0;
    r.KIND = std::max(0, cmbJigyoKubun->ItemIndex());
    // EditValue is used and not the editor's own reading, so a figure too long to display goes
    // back as it was given.
    r.SI_NUKI_PRC = EditValue(edtSiNukiTan);
    r.SI_KOMI_PRC = EditValue(edtSiKomiTan);
    r.MAX_STOCK_SU = EditValue(edtMaxStock);
    r.HATTYU_STOCK_SU = EditValue(edtMinStock);
    r.IS_STOCK_SU = rbKanriYes->Checked() ? 1 : 0;
    r.INP_YMD = ipdTradeYMD->isEntered() ? ipdTradeYMD->Date()->SeirekiINT() : 0;
    const int ui = cmbUriKamoku->ItemIndex();
    const int sii = cmbSiKamoku->ItemIndex();
    r.UR_TRADE_NO = ui >= 0 && ui < slUrTradeNO.size() ? slUrTradeNO.at(ui) : 0;
    r.SI_TRADE_NO = sii >= 0 && sii < slSitradeNO.size() ? slSitradeNO.at(sii) : 0;
    r.ABCRANK = edtRank->Text();
    r.IS_STOCK_MESSAGE = cbxStockMsg->Checked() ? 1 : 0;
    // If a decimals box has no choice, the control record's default is stored instead of -1.
    auto keta = [](const TssComboBox* C, const char* Column) {
        if (C->ItemIndex() >= 0)
            return C->ItemIndex();
        return DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QString::fromLatin1(Column)) : 0;
    };
    r.UR_SURYO_KETA = keta(cmbUriSuryo, "UR_SU_KETA");
    r.SI_SURYO_KETA = keta(cmbSiSuryo, "SI_SU_KETA");
    r.UR_PRICE_KETA = keta(cmbUriTanka, "UR_PRC_KETA");
    r.SI_PRICE_KETA = keta(cmbSiTanka, "SI_PRC_KETA");
    r.KND_UR_KAZEI = UrKazei();
    r.KND_SI_KAZEI = SiKazei();
    r.MEMO1 = edtMemo1->Text();
    r.MEMO2 = edtMemo2->Text();
    r.MEMO3 = edtMemo3->Text();
    r.IRI_SU = EditValue(edtIrisu);
    r.IS_REVERSE_KAZEI_FUKAZEI = cbxReverseKazeiFukazei->Checked() ? 1 : 0;
    r.IS_USE_WTAX_7SERIES = cbxWtax7Series->Checked() ? 1 : 0;
    // Splits the rate box into the three states a store must tell apart: nothing chosen, the rate
    // by date (item 0), or a fixed rate. ZeiList holds hundredths of a percent, so "1000" becomes
    // a FixedRate of 10.0.
    auto choice = [this](const TssComboBox* C, int Kazei) {
        TGoodsTaxChoice t;
        t.Kazei = Kazei;
        t.Chosen = C->ItemIndex() >= 0;
        t.ByDate = C->ItemIndex() == 0;
        if (C->ItemIndex() > 0 && C->ItemIndex() < ZeiList.size())
            t.FixedRate = ZeiList.at(C->ItemIndex()).toDouble() / 100.0;
        return t;
    };
    in.UrTax = choice(cmbUriTaxRit, UrKazei());
    in.SiTax = choice(cmbSiTaxRit, SiKazei());
    // Taken from the list and not from the cell editor. An open price cell must have been left
    // before, or the figure typed last is missing here.
    in.Prices = TankaList;
    in.IsNew = btourokuMode;
    in.AutoCD = bAutoCD;
    in.GoodsKeta = iGoodsKeta;
    // A goods whose stock is not managed has no opening stock, whatever text may remain in the
    // disabled field.
    in.OpeningStock = rbKanriYes->Checked() ? EditValue(edtStockNow) : Currency();
    in.JiStockSu = FJiStockSu;
    // A bare pointer to the form's own list. The input must not be kept longer than the form, and
    // it sees later changes to the warehouse rows, unlike the values copied beside it.
    in.SokoStockList = SokoStockList.get();
    in.MenuId = FMenuID;
    in.LogMenuId = MenuString();
    return in;
}

bool TFMQBRCGOODS::CheckGoodsRecord()
{
    const TGoodsStoreInput in = StoreInput();
    TGoodsCheckFailure f;
    // Shows the message and takes the user to the field in question. Fields without an entry in
    // the switch just bring up their page.
    auto show = [this](const TGoodsCheckFailure& F) {
        ErrorMessage(F.Text, {dbkOk}, dbkOk, F.ErrNo);
        QWidget* w = nullptr;
        switch (F.Field) {
        case TGoodsField::Code: w = edtGoodsCode; break;
        case TGoodsField::SiTaxRate: w = cmbSiTaxRit; break;
        case TGoodsField::UrTaxRate: w = cmbUriTaxRit; break;
        case TGoodsField::MinStock: w = edtMinStock; break;
        case TGoodsField::OpeningStock: w = edtStockNow; break;
        case TGoodsField::SiNukiPrice: w = edtSiNukiTan; break;
        case TGoodsField::SiKomiPrice: w = edtSiKomiTan; break;
        case TGoodsField::ReverseKazei: w = cbxReverseKazeiFukazei; break;
        // A price row has no widget of its own, so EnterPriceCell opens the editor on it. It
        // returns before the common part, which would move the focus again.
        case TGoodsField::PriceRow:
            ShowPage(2);
            EnterPriceCell(std::max(0, F.Row), cbxUtiZei->Checked() ? 2 : 1);
            return;
        default: break;
        }
        ShowPage(int(F.Page));
        if (w)
            FocusField(w);
    };
    // Stock limits first, then the digits allowed with the chosen decimals, then the prices; the
    // first failure ends the check, so one message appears at a time. CheckQuantityDigits reports
    // its own failures and does not go through show.
    if (!CheckGoodsStock(in, f)) {
        show(f);
        return false;
    }
    if (!CheckQuantityDigits())
        return false;
    if (!CheckGoodsPrices(in, f)) {
        show(f);
        return false;
    }
    return true;
}

bool TFMQBRCGOODS::StoreGoods(bool Explicit)
{
    // True means that the caller may go on, not that something was written: it is also returned in
    // read-only mode, for an untouched record and after the answer No. False means the user has to
    // stay on this record. Explicit is true when F4 asked for the store.
    if (!CanStore())
        return true;
    // The focused widget is noted before the price cell is left, because leaving hides the editor
    // and the focus moves on.
    QWidget* f = QApplication::focusWidget();
    if (!LeavePriceCell())
        return false;
    if (!Explicit) {
        // The fields a record or page opens on leave an untouched record
        // unasked; an edited one is asked about wherever the focus stands,
        // so nothing typed is dropped unasked.
        const QList<QWidget*> untouched{edtGoodsCode, edtGoodsNM, rbSiKazei, rbSiHiKazei, rbSiFuKazei,
                                        cmbSiTanka,   rbKanriYes, rbKanriNo};
        if (!CtrlF4 && untouched.contains(f) && !RecordDiffers())
            return true;
        if (!CanChangeFocus())
            return false;
        if (ConfirmMessage(QStringLiteral("更新しますか？"), {dbkYes, dbkNo}, dbkYes) != dmrYes) {
            // The record shows again as at opening, the control values read
            // again; the focus goes to the first field of the page.
            ActivationStep();
            return true;
        }
    }
    // Checks in two stages: CheckBeforeStore for the code and the tax rates, then CheckGoodsRecord
    // for stock, digits and prices. The final confirmation comes after both, so the user is not
    // asked to confirm a record that would be refused.
    TGoodsStoreInput in = StoreInput();
    TGoodsCheckFailure fail;
    if (!CheckBeforeStore(in, fail)) {
        ErrorMessage(fail.Text, {dbkOk}, dbkOk, fail.ErrNo);
        ShowPage(int(fail.Page));
        FocusField(fail.Field == TGoodsField::Code ? static_cast<QWidget*>(edtGoodsCode)
                   : fail.Field == TGoodsField::SiTaxRate ? static_cast<QWidget*>(cmbSiTaxRit)
                                                          : cmbUriTaxRit);
        return false;
    }
    if (!CheckGoodsRecord())
        return false;
    if (Explicit
        && ConfirmMessage(QStringLiteral("更新します。ＯＫですか？"), {dbkOk, dbkCancel}, dbkOk) != dmrOk) {
        // The answer keeps the record as typed; the keyboard goes back to the
        // field the page shown opens on.
        FocusField(FirstFieldOfPage(pcGoods->ActivePage() ? pcGoods->ActivePage()->PageIndex() : 0));
        return false;
    }
    in = StoreInput();
    TGoodsMstr_Rec stored;
    const bool ok = StoreGoodsRecord(in, stored);
    if (ok) {
        // Remembered for a new goods only: sLastCode goes back to the caller of the screen,
        // sBefCode is what the copy of the previous goods reads.
        if (btourokuMode) {
            sLastCode = stored.GOODS_CD;
            sBefCode = stored.GOODS_CD;
        }
        iNowSEQ = stored.GOODS_SEQ;
    }
    // The class, the always-inclusive setting and the decimals passed here are those from the
    // load, while the record now holds the new ones. The difference is what can make reserved
    // prices need another look.
    if (iNowSEQ > 0)
        ShowReservedPriceNotice(iNowSEQ, iKndUrKazei, iIsUtizei, iUrPriceKeta);
    // A store that failed keeps the record on the screen (the message was
    // shown): the user's edits are not lost by leaving.
    return ok;
}

// ---- keys --------------------------------------------------------------------------------------------

void TFMQBRCGOODS::KeyF4()
{
    // A read-only screen has nothing to store; F4 just closes it and returns the key's own code,
    // 115.
    if (!CanStore()) {
        RetKey = 115;
        Close();
        return;
    }
    if (!CanChangeFocus())
        return;
    // With stock per warehouse, the opening stock must equal the sum of its breakdown. If not, the
    // breakdown is opened instead of storing and the user presses F4 again afterwards.
    if (!IsStockBreakdownConsistent()) {
        EnterStockByWarehouse();
        return;
    }
    if (!StoreGoods(true))
        return;
    // A registration goes on to the next new goods even on a screen another
    // screen opened: the user chose 登録 there on purpose.
    if (btourokuMode) {
        ResetScreen();
        return;
    }
    if (bFromDenpyo) {
        Close();
        return;
    }
    // After a correction the user returns to where the goods came from: a slip closes the screen,
    // the goods list opens again, and in other cases a new registration begins. The list is opened
    // with AfterStore set, because the record has been stored already.
    if (bFromItiran) {
        OpenGoodsList(true);
        return;
    }
    btourokuMode = true;
    ResetScreen();
}

void TFMQBRCGOODS::KeyF10()
{
    if (!CanStore()) {
        RetKey = 121;
        Close();
        return;
    }
    // StoreGoods also returns true for an untouched record and for the answer No, so F10 closes in
    // these cases too; a refused check or a failed store keeps the screen open.
    if (StoreGoods(false))
        Close();
}

void TFMQBRCGOODS::OpenGoodsList(bool AfterStore)
{
    if (!QBRCGOODSHooks().SelectGoods)
        return;
    if (!AfterStore) {
        // In the reservation mode the shown goods' reservations are stored
        // first, as before the previous or next goods.
        if (byoyakuMode ? CanStore() && !StoreReservedPrices(false) : !StoreGoods(false))
            return;
    }
    // The list gets the code shown, or an empty one during a registration, and returns the chosen
    // code in the same variable.
    QString code = btourokuMode ? QString() : edtGoodsCode->Text();
    // 13 means a goods was chosen, 121 that F10 was pressed in the list and this screen is to
    // close too. Other results leave an existing goods as it is, while a new registration starts
    // afresh.
    const Word r = QBRCGOODSHooks().SelectGoods(this, code);
    if (r == 13) {
        sSelGoodsCD = code;
        btourokuMode = false;
        bFromItiran = true;
        ResetScreen();
        if (byoyakuMode)
            ReservationOnShownGoods();
    } else if (r == 121) {
        RetKey = 121;
        Close();
    } else if (btourokuMode) {
        ResetScreen();
    }
}

void TFMQBRCGOODS::MoveGoods(bool Next)
{
    // During a registration there is no position in the file to move from. In the two other modes
    // the current edits are dealt with first, and a refusal stops the move.
    if (btourokuMode)
        return;
    if (byoyakuMode) {
        if (CanStore() && !StoreReservedPrices(false))
            return;
    } else if (CanStore() && !StoreGoods(false)) {
        return;
    }
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    // The neighbour is the smallest code above the current one or the largest below it, so no list
    // has to be held. The join keeps the search to goods linked to this menu.
    q.SQL->SetText(QStringLiteral("SELECT %1(G.GOODS_CD) FROM QB_GODSMSTR G JOIN QB_GODSLINK L ON L.GOODS_SEQ = G.GOODS_SEQ"
                                  " AND L.LINK_CD = :L WHERE G.GOODS_CD %2 :C")
                       .arg(Next ? QStringLiteral("MIN") : QStringLiteral("MAX"), Next ? QStringLiteral(">") : QStringLiteral("<")));
    q.ParamByName(QStringLiteral("L"))->AsInteger = GetMenuLinkCode(MenuString());
    q.ParamByName(QStringLiteral("C"))->AsString = TrimRightZen(edtGoodsCode->Text());
    q.Open();
    // An aggregate returns one row even when nothing matches, with a null in it. The null test is
    // therefore what recognises the first and the last goods.
    const QString code = q.Eof() || q.Fields(0)->IsNull() ? QString() : q.Fields(0)->AsString();
    q.Close();
    if (code.isEmpty() || code == DeletedGoodsCode())
        return;
    sSelGoodsCD = code;
    // The control record, the rate and the account lists are read again
    // for the goods shown next.
    ActivationStep();
    if (byoyakuMode)
        ReservationOnShownGoods();
}

// Another goods shown while the mode lasts (the goods list, the previous or
// next goods, a refresh): its own reservations, the mode's keys and page
// again, and the focus into the grid.
void TFMQBRCGOODS::ReservationOnShownGoods()
{
    // The calls depend on one another: LoadReservations sets the rate and reads the rows,
    // PrepareReservation lets prices without a reservation follow the current ones, and the copy
    // for F7 is taken after both. The goods itself must be loaded already.
    LoadReservations();
    PrepareReservation();
    BackListReserve = TankaListReserve;
    FRsvEntryRow = -1;
    // Loading a goods has put back the captions of the normal mode, so those of the reservation
    // mode are set once more.
    SetFKey(4, QStringLiteral("予約終了"));
    for (int t : {1, 2, 3, 4, 7})
        SetTool(t, t == 1 && CanStore() ? QStringLiteral("税込一括計算") : QString());
    // F7 keeps its caption: it still leaves the mode and drops the edits.
    SetFKey(6, QString());
    SetFKey(10, QString());
    for (TssTabSheet* t : {tbsKihon, tbsSettei, tbsTanka, tbsZaiko})
        t->SetTabVisible(false);
    tbsYoyaku->SetTabVisible(true);
    ShowPage(4);
    panelRevisionYmdOfPrice->show();
    SetCaption(QStringLiteral("売上単価改定の予約"));
    if (CanStore())
        FocusField(edtDummy);
}

void TFMQBRCGOODS::Registration()
{
    // Finishes the correction and goes on to a new goods. A goods opened this way no longer counts
    // as chosen from the list, so F4 will not return there.
    if (!StoreGoods(false))
        return;
    btourokuMode = true;
    bFromItiran = false;
    ResetScreen();
}

void TFMQBRCGOODS::CopyPreviousGoods()
{
    if (!CanChangeFocus() || sBefCode.isEmpty())
        return;
    TGoodsMstr_Rec r;
    if (!LoadGoodsRecord(sBefCode, r))
        return;
    // A copy has no record of its own yet. RecordToScreen with Copy leaves the code and the
    // registration date; FLoaded is not replaced, so columns without a control are not copied. The
    // baseline is not taken again either, and the copy counts as something typed.
    r.GOODS_SEQ = 0;
    RecordToScreen(r, true);
    QString nm, branch;
    pnlKumiNM->SetCaption(QString());
    pnlSiireNM->SetCaption(QString());
    pnlSiireBranch->SetCaption(QString());
    // The name panels are filled by lookup and not from the record. The numbers for no group and
    // no supplier are passed over, which leaves those panels empty.
    if (r.GOODS_GR > 0 && r.GOODS_GR < 999 && DMQB_MASTER && DMQB_MASTER->GetName_GODSGRUP(r.GOODS_GR, nm, false))
        pnlKumiNM->SetCaption(nm);
    if (r.CSTM_CD > 0 && r.CSTM_CD < 999999 && DMQB_MASTER && DMQB_MASTER->GetName_SIREMSTR(r.CSTM_CD, nm, branch, false)) {
        pnlSiireNM->SetCaption(nm);
        pnlSiireBranch->SetCaption(branch);
    }
    ShowUnitLabels();
    ApplyQuantityDecimals();
    StockManagedClick();
    ShowHeaderName();
    // Every row's margin; an always tax-inclusive row takes its margin from
    // the tax-included price and keeps its stored tax.
    CalcMargins();
    ShowPurchase();
    ShowPriceRows();
    pnlZaiko->setEnabled(true);
    // Stock belongs to the goods it was counted for, so the copy starts at 0 and the opening stock
    // can be typed.
    FStockSu = Currency();
    FJiStockSu = Currency();
    ShowStockFigures();
}

void TFMQBRCGOODS::PrintGoodsList()
{
    // What was typed is stored or given up first, so the list shows the data as stored.
    if (CanStore() && !StoreGoods(false))
        return;
    {
        TFMAPDaityoGods dlg(this);
        dlg.Execute();
    }
    if (btourokuMode)
        ResetScreen();
}

void TFMQBRCGOODS::DeleteGoods()
{
    // While registering, the same button opens the deletion of many goods at once, if that menu
    // may be used. In correction it deletes the goods shown.
    if (btourokuMode) {
        if (CanUseMenu(QStringLiteral("Z2_5"))) {
            TFMQBDLGoods dlg(this);
            dlg.Execute();
        }
        return;
    }
    if (!CanStore() || !CanChangeFocus())
        return;
    const TGoodsDeleteResult r = DeleteGoodsRecord(iNowSEQ, TrimRightZen(edtGoodsCode->Text()), edtGoodsNM->Text(), FMenuID,
                                                        MenuString());
    if (r == TGoodsDeleteResult::Refused || r == TGoodsDeleteResult::Declined)
        return;
    // Noted before the flag is cleared: after the deletion the screen is reset to a new
    // registration first, and then the list the goods came from opens again over it.
    const bool fromList = bFromItiran;
    btourokuMode = true;
    bFromItiran = false;
    ResetScreen();
    if (fromList)
        OpenGoodsList(true);
}

void TFMQBRCGOODS::KeyF1()
{
    if (byoyakuMode && InReserveEditor()) {
        ReserveBack();
        return;
    }
    QWidget* f = QApplication::focusWidget();
    // The focus sits on a part of the registration date: the date is the
    // field.
    if (f && ipdTradeYMD->isAncestorOf(f))
        f = ipdTradeYMD;
    const bool inPrice = f == edtUriNukiTan || f == edtUriKomiTan || f == edtTanTax || f == edtTanbikou;
    // Exit handlers read this key and skip their checks and recalculation, since F1 gives up the
    // entry in the field. It is set back to 0 at the end so that the next ordinary exit is checked
    // again.
    SetLastKey(VK_F1);
    if (inPrice) {
        PriceBack();
    } else {
        const QList<QWidget*> order = FieldOrder();
        int i = int(order.indexOf(f));
        if (f == edtGoodsNM && pnlGoodsCode->isEnabled() && !btourokuMode)
            i = -1;
        QWidget* previous = nullptr;
        // Walks back to the nearest field that can take the focus. Disabled or hidden fields are
        // passed over, and so is the code while its panel is locked.
        for (int j = i - 1; j >= 0 && !previous; --j) {
            QWidget* w = order.at(j);
            if (w->isEnabled() && w->isVisibleTo(this) && (w != edtGoodsCode || pnlGoodsCode->isEnabled())
                && (!dynamic_cast<TssRadioButton*>(w) || static_cast<TssRadioButton*>(w)->Checked()))
                previous = w;
        }
        // Fields whose way back is fixed further down, because they open a page or follow the
        // sales grid. They may leave even if the search found nothing.
        const bool special = f == rbSiKazei || f == rbSiHiKazei || f == rbSiFuKazei || f == cmbSiTanka || f == rbKanriYes
                             || f == rbKanriNo || f == edtSiNukiTan;
        // On the first field, the code field among them, there is nowhere
        // to go back to: what was typed there stays.
        if (!special && !previous) {
            SetLastKey(0);
            return;
        }
        // The field left takes back the value it had on entry; a list takes
        // back its choice, with what follows from it.
        if (auto* e = dynamic_cast<TssEdit*>(f))
            e->SetText(oldValue);
        if (auto* c = dynamic_cast<TssComboBox*>(f); c && c->ItemIndex() != FOldItemIndex)
            c->SetItemIndex(FOldItemIndex);
        if (f == ipdTradeYMD)
            ipdTradeYMD->ShowYmd(FOldTradeYmd);
        // Steps back over a page boundary: from the tax class to the rank, from the decimals to
        // the last field of the settings page, from the stock page into the last price row, and
        // from the purchase price to the quantity decimals.
        if (f == rbSiKazei || f == rbSiHiKazei || f == rbSiFuKazei)
            FocusField(edtRank);
        else if (f == cmbSiTanka)
            FocusField(cbxReverseKazeiFukazei->isEnabled() ? static_cast<QWidget*>(cbxReverseKazeiFukazei) : cmbJigyoKubun);
        else if (f == rbKanriYes || f == rbKanriNo)
            EnterPriceCell(TankaList.size() - 1, cbxUtiZei->Checked() && UrKazei() == 1 ? 2 : 1);
        else if (f == edtSiNukiTan)
            FocusField(cmbUriSuryo);
        else
            FocusField(previous);
    }
    SetLastKey(0);
}

bool TFMQBRCGOODS::ListOfFocusedField()
{
    // Returns false when the focused field has no list or its list is not available, so
    // FormKeyDown can hand F2 on to the base form.
    QWidget* f = QApplication::focusWidget();
    if (f == edtGoodsCode && btourokuMode)
        OpenGoodsList(false);
    else if (f == edtTani && btnTani->isEnabled())
        PickUnit();
    else if (f == edtKumiCD && btnKumi->isEnabled())
        PickGroup();
    else if (f == edtSiireCD && btnSiire->isEnabled())
        PickSupplier();
    else
        return false;
    return true;
}

void TFMQBRCGOODS::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = QApplication::focusWidget();
    // The reservation editors come first: their arrow keys and F1 work on other rows than the
    // normal grid. Setting Key to 0 marks a key as used up, so the base form does not act on it as
    // well.
    if (byoyakuMode && InReserveEditor() && Shift.Empty()) {
        if (Key == VK_F1) {
            Key = 0;
            KeyF1();
            return;
        }
        if (Key == VK_UP || Key == VK_DOWN) {
            const int row = Key == VK_UP ? std::max(0, FRsvRow - 1)
                                         : std::min(int(TankaListReserve.size()) - 1, FRsvRow + 1);
            Key = 0;
            // The cell is left before the move, and a refused figure stops it there. On the first
            // or last row the target is the same row, and the cell is simply stored and opened
            // again.
            if (LeaveReserveCell(false))
                MoveReserveCell(row, FRsvCol);
            return;
        }
    }
    if (Shift.Empty() && Key == VK_F1 && btnF1->isEnabled()) {
        Key = 0;
        KeyF1();
        return;
    }
    const bool inPrice = f == edtUriNukiTan || f == edtUriKomiTan || f == edtTanTax || f == edtTanbikou;
    if (Shift.Empty() && Key == VK_F2 && ListOfFocusedField()) {
        Key = 0;
        return;
    }
    if (Shift.Empty() && Key == VK_F3 && f == edtStockNow && FIsSokoStock && btourokuMode) {
        Key = 0;
        EnterStockByWarehouse();
        return;
    }
    // Up and Down move by one row, Page Up and Page Down go to the first and last. The column
    // stays, and the clamping keeps the row inside the list. MovePriceCell stores the typed figure
    // before it moves.
    if (Shift.Empty() && inPrice && (Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT)) {
        int row = FPriceRow;
        if (Key == VK_UP)
            row = std::max(0, row - 1);
        else if (Key == VK_DOWN)
            row = std::min(int(TankaList.size()) - 1, row + 1);
        else if (Key == VK_PRIOR)
            row = 0;
        else
            row = int(TankaList.size()) - 1;
        Key = 0;
        MovePriceCell(row, FPriceCol);
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBRCGOODS::FormKeyPress(TObject* Sender, char16_t& Key)
{
    // The base form sees the key first and may use it up; what is left here is Enter. From here on
    // each branch decides where Enter leads, and the general walk through FieldOrder at the end
    // serves the fields without a rule of their own.
    TFMWGPR_011::FormKeyPress(Sender, Key);
    if (Key != u'\r')
        return;
    Key = 0;
    QWidget* f = QApplication::focusWidget();
    // Replaces a leftover F1, so that the exit handlers of the field being left carry out their
    // checks.
    SetLastKey(13);
    if (byoyakuMode && InReserveEditor()) {
        ReserveEnter();
        return;
    }
    if (f == edtUriNukiTan || f == edtUriKomiTan || f == edtTanTax || f == edtTanbikou) {
        PriceEnter();
        return;
    }
    // The last field of the last page: Enter there asks for the store, as F4 does.
    if (f == edtIrisu) {
        KeyF4();
        return;
    }
    if (f == edtGoodsCode) {
        FocusField(edtGoodsNM);
        return;
    }
    if (f && ipdTradeYMD->isAncestorOf(f)) {
        // The date consists of several parts. Enter goes from part to part, and once the focus is
        // outside the date it is sent to the group code, whatever widget the normal Tab order
        // would have chosen.
        focusNextPrevChild(true);
        if (!ipdTradeYMD->isAncestorOf(QApplication::focusWidget()))
            FocusField(edtKumiCD);
        return;
    }
    if (f == edtRank) {
        // A rank that is not one letter is emptied and the user stays to
        // type it again; an empty or valid rank goes on to the tax settings.
        const bool typed = !edtRank->Text().isEmpty();
        RankExit();
        if (!typed || !edtRank->Text().isEmpty())
            FocusField(SiKazei() == 1 ? static_cast<QWidget*>(rbSiKazei) : SiKazei() == 2 ? rbSiFuKazei : rbSiHiKazei);
        return;
    }
    if ((f == cmbJigyoKubun && !cbxReverseKazeiFukazei->isEnabled()) || f == cbxReverseKazeiFukazei) {
        FocusField(cmbSiTanka);
        return;
    }
    if (f == edtSiNukiTan || f == edtSiKomiTan) {
        if (f == edtSiNukiTan && edtSiKomiTan->isVisible()) {
            FocusField(edtSiKomiTan);
            return;
        }
        // Taking the focus off runs the exit handler now, which works out tax and margins from the
        // new purchase price. EnterPriceCell then copies a row with the right margin; in the other
        // order the old margin would be copied and written back.
        f->clearFocus();
        EnterPriceCell(0, cbxUtiZei->Checked() ? 2 : 1);
        return;
    }
    if (f == cmbUriSuryo) {
        FocusField(edtSiNukiTan);
        return;
    }
    const QList<QWidget*> order = FieldOrder();
    int i = int(order.indexOf(f));
    // A widget that is not in the list is left where it is. The same happens at the end of the
    // list, as no field follows.
    if (i < 0)
        return;
    while (++i < order.size()) {
        QWidget* w = order.at(i);
        if (w->isEnabled() && w->isVisibleTo(this)) {
            FocusField(w);
            return;
        }
    }
}

void TFMQBRCGOODS::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    // A registration has no stored record to read again, so the refresh leaves it alone. For an
    // existing goods the code on the screen decides what is loaded, and the reservation page is
    // rebuilt on top of it.
    if (!btourokuMode) {
        sSelGoodsCD = TrimRightZen(edtGoodsCode->Text());
        ActivationStep();
        if (byoyakuMode)
            ReservationOnShownGoods();
    }
}

void TFMQBRCGOODS::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // A resize can arrive before BuildHeader has created the pages. PlacePriceEditor at the end
    // has the same kind of guard.
    if (!pcGoods)
        return;
    const int top = pnlGoodsNM->y() + pnlGoodsNM->height() + 8;
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() : height() - 80;
    // The pages fill the space between the header line and the guide bar, with at least 200 pixels
    // each way. The open price editor must follow, since its cell may have moved.
    pcGoods->SetBounds(6, top, std::max(200, width() - 12), std::max(200, bottom - top - 4));
    PlacePriceEditor();
}

// ---- fields of the basic page -------------------------------------------------------------------

void TFMQBRCGOODS::WireFields()
{
    btnF1->OnClick = [this](TObject*) { KeyF1(); };
    // The bar's buttons take no focus: the field the click was meant for
    // still holds it.
    btnF2->OnClick = [this](TObject*) { ListOfFocusedField(); };
    // In reservation mode F4 ends the mode and not the record: stored reservations stay, and a
    // refused store keeps the mode open. A read-only user has nothing to store and just leaves.
    btnF4->OnClick = [this](TObject*) {
        if (!byoyakuMode) {
            KeyF4();
            return;
        }
        if (!CanStore()) {
            RetKey = 115;
            LeaveReservationMode(true);
            return;
        }
        if (StoreReservedPrices(true))
            LeaveReservationMode(false);
    };
    // The next page, with the focus on the field a shown page starts with.
    btnF6->OnClick = [this](TObject*) {
        if (!LeavePriceCell())
            return;
        // Cycles through pages 0 to 3; the reservation page is not part of it. On the way back to
        // page 0 a registration with a free code starts at the code, otherwise at the page's first
        // field.
        const int page = pcGoods->ActivePage() ? pcGoods->ActivePage()->PageIndex() : 0;
        const int next = page >= 3 ? 0 : page + 1;
        QWidget* f = next == 0 && btourokuMode && pnlGoodsCode->isEnabled() ? static_cast<QWidget*>(edtGoodsCode)
                                                                             : FirstFieldOfPage(next);
        ShowPage(next);
        if (f->isEnabled())
            FocusField(f);
    };
    btnF7->OnClick = [this](TObject*) {
        if (byoyakuMode)
            LeaveReservationMode(true);
        else
            Close();
    };
    btnF10->OnClick = [this](TObject*) { KeyF10(); };
    // "倉庫内訳" is offered on the opening stock of a new goods item held
    // per warehouse; the button does what the key does (it takes no focus).
    btnF3->OnClick = [this](TObject*) {
        if (QApplication::focusWidget() == edtStockNow && FIsSokoStock && btourokuMode)
            EnterStockByWarehouse();
    };
    btnTb1->OnClick = [this](TObject*) {
        if (byoyakuMode)
            ReserveBatch();
        else if (btourokuMode)
            CopyPreviousGoods();
        else
            Registration();
    };
    btnTb2->OnClick = [this](TObject*) { OpenGoodsList(false); };
    btnGoods->OnClick = [this](TObject*) { OpenGoodsList(false); };
    btnTb3->OnClick = [this](TObject*) { DeleteGoods(); };
    btnTb4->OnClick = [this](TObject*) { btnCF4ReserveClick(); };
    btnTb5->OnClick = [this](TObject*) { MoveGoods(false); };
    btnTb6->OnClick = [this](TObject*) { MoveGoods(true); };
    btnTb7->OnClick = [this](TObject*) { PrintGoodsList(); };
    btnTani->OnClick = [this](TObject*) { PickUnit(); };
    btnKumi->OnClick = [this](TObject*) { PickGroup(); };
    btnSiire->OnClick = [this](TObject*) { PickSupplier(); };

    // Every field: the guide line and the value on entry.
    for (QWidget* w : FieldOrder() + QList<QWidget*>{rbSiHiKazei, rbSiFuKazei, rbUriHiKazei, rbUriFuKazei, rbKanriNo,
                                                      rbSiKazei, rbUriKazei, rbKanriYes}) {
        auto* c = dynamic_cast<TWinControl*>(w);
        if (!c)
            continue;
        // The handler already there is kept and called after the new steps. Handlers set further
        // down wrap this one in the same way, so the general part has to be attached first.
        auto previous = c->OnEnter;
        c->OnEnter = [this, w, previous](TObject* Sender) {
            if (w == cbxUtiZei || w == cbxWtax7Series || w == cbxReverseKazeiFukazei || w == cbxStockMsg)
                ClearGuideMessage();
            else if (CanStore())
                DspInputGuideMessage(Sender);
            // The value on entry is what F1 restores and what the exit handlers compare with: text
            // for an editor, item index for a list, and the date as a number. oldValue is shared
            // by the editors, so it describes just the field entered last.
            if (auto* e = dynamic_cast<TssEdit*>(w))
                oldValue = e->Text();
            if (auto* c = dynamic_cast<TssComboBox*>(w))
                FOldItemIndex = c->ItemIndex();
            if (w == ipdTradeYMD)
                FOldTradeYmd = ipdTradeYMD->EnteredYmd();
            SetLastKey(0);
            if (previous)
                previous(Sender);
        };
    }
    // Replaces the general handler instead of wrapping it, so it has to repeat its steps: guide
    // line, old value and last key.
    edtGoodsCode->OnEnter = [this](TObject* Sender) {
        DspInputGuideMessage(Sender);
        oldValue = edtGoodsCode->Text();
        SetLastKey(0);
        if (btourokuMode)
            SetFKey(2, QBRCGOODSHooks().SelectGoods ? QStringLiteral("一覧") : QString());
    };
    edtGoodsCode->OnExit = [this](TObject*) {
        SetFKey(2, QString());
        CodeExit();
    };
    edtGoodsNM->OnExit = [this](TObject*) { NameExit(); };
    edtGoodsNM->OnChange = [this](TObject*) {
        if (edtGoodsNM->Text().isEmpty())
            edtInitial->SetText(QString());
    };
    edtKikaku->OnExit = [this](TObject*) { ShowHeaderName(); };
    edtTani->OnExit = [this](TObject*) { ShowUnitLabels(); };
    auto f2Enter = [this](TssEdit* E, TssButton* B, QString& Old) {
        auto previous = E->OnEnter;
        E->OnEnter = [this, E, B, &Old, previous](TObject* Sender) {
            if (previous)
                previous(Sender);
            // Kept apart from oldValue, because PickGroup and PickSupplier update it after a
            // choice from the list. The exit handler then sees an unchanged code.
            Old = E->Text();
            SetFKey(2, B->isEnabled() ? QStringLiteral("一覧") : QString());
        };
    };
    f2Enter(edtKumiCD, btnKumi, FOldGroup);
    f2Enter(edtSiireCD, btnSiire, FOldSupplier);
    edtTani->OnEnter = [this, previous = edtTani->OnEnter](TObject* Sender) {
        if (previous)
            previous(Sender);
        SetFKey(2, btnTani->isEnabled() ? QStringLiteral("一覧") : QString());
    };
    edtTani->OnExit = [this](TObject*) {
        SetFKey(2, QString());
        ShowUnitLabels();
    };
    edtKumiCD->OnExit = [this](TObject*) {
        SetFKey(2, QString());
        GroupExit(edtKumiCD->Text() != FOldGroup);
    };
    edtSiireCD->OnExit = [this](TObject*) {
        SetFKey(2, QString());
        SupplierExit(edtSiireCD->Text() != FOldSupplier);
    };
    edtRank->OnExit = [this](TObject*) { RankExit(); };
    ipdTradeYMD->OnExit = [this](TObject*) {
        if (!ipdTradeYMD->isEntered())
            ipdTradeYMD->Clear();
    };

    // Page 1.
    rbSiKazei->OnClick = [this](TObject*) { SiKazeiClick(1); };
    rbSiHiKazei->OnClick = [this](TObject*) { SiKazeiClick(0); };
    rbSiFuKazei->OnClick = [this](TObject*) { SiKazeiClick(2); };
    rbUriKazei->OnClick = [this](TObject*) { UrKazeiClick(1); };
    rbUriHiKazei->OnClick = [this](TObject*) { UrKazeiClick(0); };
    rbUriFuKazei->OnClick = [this](TObject*) { UrKazeiClick(2); };
    cmbSiTaxRit->OnChange = [this](TObject*) {
        RateChanged();
        // A new purchase rate keeps the tax-excluded price and works the tax-included one out
        // again: 100 at 1000 (10%) gives 110. Margins follow because they can depend on the
        // purchase rate.
        if (!bInSyuseiDisp && SiKazei() == 1) {
            const Currency tax = GoodsPrice::TaxExclusive(EditValue(edtSiNukiTan), siTaxRit, SiPriceDecimals(), FIsIntPrcCmtx);
            PutValue(edtSiKomiTan, EditValue(edtSiNukiTan) + tax);
            ShowPurchase();
            CalcMargins();
        }
    };
    // A new sales rate changes no price in the list; it is used when a cell is edited afterwards
    // or when the decimals change.
    cmbUriTaxRit->OnChange = [this](TObject*) {
        RateChanged();
        if (!bInSyuseiDisp)
            ShowPriceRows();
    };
    cbxUtiZei->OnClick = [this](TObject*) {
        if (!bInSyuseiDisp)
            SetUtizei(cbxUtiZei->Checked());
    };

    // Page 2.
    cmbUriTanka->OnChange = [this](TObject*) {
        if (!bInSyuseiDisp)
            UriDecimalsChanged();
    };
    cmbSiTanka->OnChange = [this](TObject*) {
        if (!bInSyuseiDisp)
            SiDecimalsChanged();
    };
    for (TssComboBox* c : {cmbUriSuryo, cmbSiSuryo}) {
        // Also when left with F1: decimals left unapplied would store
        // quantities with more decimals than the goods takes.
        c->OnExit = [this, c](TObject*) {
            if (CheckQuantityDigits())
                ApplyQuantityDecimals();
            else
                c->SetFocus(); // refused: a store asked for from here stops at it
        };
    }
    edtSiNukiTan->OnExit = [this](TObject*) {
        // Left with F1 or unchanged, the price keeps the tax-included figure beside it, which may
        // have been typed on its own. A real change works it out anew: 105 yen at 10% in whole yen
        // has 11 tax and gives 116.
        if (LastKey() == VK_F1 || edtSiNukiTan->Text() == oldValue)
            return;
        const Currency n = EditValue(edtSiNukiTan);
        if (SiKazei() == 1)
            PutValue(edtSiKomiTan, n + GoodsPrice::TaxExclusive(n, siTaxRit, SiPriceDecimals(), FIsIntPrcCmtx));
        else
            PutValue(edtSiKomiTan, Currency());
        ShowPurchase();
        CalcMargins();
    };
    edtSiKomiTan->OnExit = [this](TObject*) {
        if (LastKey() == VK_F1)
            return;
        const Currency k = EditValue(edtSiKomiTan);
        // The editor accepts ten digits but the limit is 999,999,999 either way, so the size is
        // checked here and the text from the entry comes back.
        if (k > Currency(999999999) || k < Currency(-999999999)) {
            edtSiKomiTan->SetText(oldValue);
            // Refused: the cell keeps the focus, and with it the colour of
            // the cell being typed in, which leaving it has just taken off.
            edtSiKomiTan->SetFocus();
            sgrSiTanka->SetCellColor(2, 1, TssUIConfig::GetInstance()->ActiveEditBackColor());
            return;
        }
        if (SiKazei() == 1) {
            // The tax is the one the tax-included price holds, also when a
            // tax-excluded price typed before stays as it is.
            const Currency tax = GoodsPrice::TaxInclusive(k, siTaxRit, SiPriceDecimals(), FIsIntPrcCmtx);
            // The tax-excluded price is filled in only while it is 0: typing 110 at 10% then gives
            // 100. A price already there stays, even if the two no longer differ by exactly the
            // tax.
            if (EditValue(edtSiNukiTan) == Currency())
                PutValue(edtSiNukiTan, k - tax);
            ShowPurchase(&tax);
        } else {
            PutValue(edtSiKomiTan, Currency());
            ShowPurchase();
        }
        CalcMargins();
    };
    // The purchase cell being typed in shows the active-edit colour.
    for (auto [e, col] : {std::pair{edtSiNukiTan, 1}, std::pair{edtSiKomiTan, 2}}) {
        // Wraps the handlers attached above, so this loop has to come after them. On exit the cell
        // turns white first and the check runs afterwards, which lets a refusal colour it again.
        e->OnEnter = [this, col, previous = e->OnEnter](TObject* Sender) {
            sgrSiTanka->SetCellColor(col, 1, TssUIConfig::GetInstance()->ActiveEditBackColor());
            if (previous)
                previous(Sender);
        };
        e->OnExit = [this, col, previous = e->OnExit](TObject* Sender) {
            sgrSiTanka->SetCellColor(col, 1, clWhite);
            if (previous)
                previous(Sender);
        };
    }

    // Page 3.
    rbKanriYes->OnClick = [this](TObject*) { StockManagedClick(); };
    rbKanriNo->OnClick = [this](TObject*) { StockManagedClick(); };
    edtStockNow->OnEnter = [this, previous = edtStockNow->OnEnter](TObject* Sender) {
        if (previous)
            previous(Sender);
        FOldOpening = EditValue(edtStockNow);
        if (FIsSokoStock)
            SetFKey(3, QStringLiteral("倉庫内訳"));
    };
    edtStockNow->OnExit = [this](TObject*) {
        SetFKey(3, QString());
        OpeningStockExit();
    };
    edtIrisu->OnExit = [this](TObject*) {
        if (LastKey() == VK_F1)
            return;
        // A negative number per case is refused with the former text. A 0 is shown as an empty
        // field, the same form RecordToScreen uses.
        if (EditValue(edtIrisu) < Currency()) {
            edtIrisu->SetText(oldValue);
            edtIrisu->SetFocus();
        }
        if (EditValue(edtIrisu) == Currency())
            edtIrisu->SetText(QString());
    };
    for (TssEdit* e : {edtMaxStock, edtMinStock}) {
        e->OnExit = [this, e](TObject*) {
            if (LastKey() == VK_F1)
                e->SetText(oldValue);
        };
    }
    // The sales editors.
    for (TssEdit* e : {edtUriNukiTan, edtUriKomiTan, edtTanTax, edtTanbikou}) {
        e->OnEnter = [this, e](TObject* Sender) {
            DspInputGuideMessage(Sender);
            oldValue = e->Text();
        };
        // Left by the mouse for another field or a page tab, the cell is
        // left as by its keys: the row takes the typed price.
        e->OnExit = [this, e](TObject*) {
            // Hiding an editor takes its focus and brings up this handler again. FLeavingPrice
            // stops that loop, and the comparison with the current column keeps an editor already
            // left from writing into another cell.
            if (!FLeavingPrice && !e->isHidden() && e == PriceEditor(FPriceCol))
                LeavePriceCell();
        };
    }
}

void TFMQBRCGOODS::CodeExit()
{
    // The code is checked only while the user can type one: not for an existing goods, an assigned
    // code or a locked panel.
    if (!btourokuMode || bAutoCD || !pnlGoodsCode->isEnabled())
        return;
    if (LastKey() == VK_F1) {
        edtGoodsCode->SetText(oldValue);
        // Queued because the focus is just moving away from the field; set directly, it could be
        // overruled by the move still under way.
        QMetaObject::invokeMethod(this, [this] { edtGoodsCode->setFocus(); }, Qt::QueuedConnection);
        return;
    }
    const QString code = TrimRightZen(edtGoodsCode->Text());
    // Emptied, the code is no refusal: a store asked for from here meets the
    // missing code in its own checks, and a step that needs no code (the
    // copy of the previous goods, the goods list) goes on.
    auto keep = [this] {
        edtGoodsCode->SetText(QString());
        QMetaObject::invokeMethod(this, [this] { edtGoodsCode->setFocus(); }, Qt::QueuedConnection);
    };
    if (code.isEmpty()) {
        keep();
        return;
    }
    int seq = 0;
    QString nm, type;
    // An unknown code is free and the user goes on. A code in use raises the question below: Yes
    // switches to correcting that goods, No empties the field and brings the cursor back.
    if (!DMQB_MASTER || !DMQB_MASTER->GetName_GODSMSTR(code, seq, nm, type, true))
        return;
    if (ConfirmMessage(QStringLiteral("既に登録されているコードです。\n修正しますか？"), {dbkYes, dbkNo}, dbkNo) == dmrYes) {
        // The switch waits until this exit is over, since ResetScreen itself clears fields and
        // moves the focus. The code is captured by value, as the field may be empty by then.
        QMetaObject::invokeMethod(
            this,
            [this, code] {
                sSelGoodsCD = code;
                btourokuMode = false;
                ResetScreen();
            },
            Qt::QueuedConnection);
        // The move that left the code is refused: what asked for it (a
        // store, the next step) must not run on the new goods' code before
        // the switch to correction.
        edtGoodsCode->SetFocus();
        return;
    }
    keep();
}

void TFMQBRCGOODS::NameExit()
{
    ShowHeaderName();
    const QString name = edtGoodsNM->Text();
    // The query for a second goods of the same name runs only when the name was really changed and
    // could be stored. The code is part of the condition, so an existing goods does not find
    // itself.
    if (LastKey() == VK_F1 || name.isEmpty() || name == oldValue || !CanStore())
        return;
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT FIRST 1 GOODS_CD FROM QB_GODSMSTR WHERE GOODS_NM = :N AND GOODS_CD <> :C"));
    q.ParamByName(QStringLiteral("N"))->AsString = name;
    q.ParamByName(QStringLiteral("C"))->AsString = TrimRightZen(edtGoodsCode->Text());
    q.Open();
    const QString other = q.Eof() ? QString() : q.Fields(0)->AsString();
    q.Close();
    if (other.isEmpty())
        return;
    // Marks the name as asked about. The cursor returns to the field after either answer, and
    // leaving it unchanged then does not bring the question up again.
    oldValue = name;
    if (ConfirmMessage(QStringLiteral("同じ%1が既に登録されています。\nこのまま登録しますか？\n%2").arg(QStringLiteral("商品名"), other),
                       {dbkYes, dbkNo}, dbkYes)
        != dmrYes) {
        edtGoodsNM->SetText(QString());
        edtInitial->SetText(QString());
        ShowHeaderName();
    }
    edtGoodsNM->SetFocus();
}

void TFMQBRCGOODS::GroupExit(bool Changed)
{
    if (LastKey() == VK_F1)
        return;
    const QString text = edtKumiCD->Text().trimmed();
    // An empty code is allowed and means no group, so only the name is cleared.
    if (text.isEmpty()) {
        pnlKumiNM->SetCaption(QString());
        return;
    }
    const int code = edtKumiCD->AsInteger();
    QString nm;
    // 999 is what an empty group is stored as, so it cannot be typed as a real one; the cursor
    // stays on the field.
    if (code == 999) {
        edtKumiCD->SetFocus();
        return;
    }
    // A known code is written back with leading zeros, so 7 becomes "007". An unknown one gives
    // way to the code from the entry, or to an empty field if there was none, and the focus stays.
    if (DMQB_MASTER && DMQB_MASTER->GetName_GODSGRUP(code, nm, Changed)) {
        edtKumiCD->SetText(QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')));
        pnlKumiNM->SetCaption(nm);
        return;
    }
    edtKumiCD->SetText(FOldGroup.trimmed().toInt() > 0 ? FOldGroup : QString());
    edtKumiCD->SetFocus();
}

void TFMQBRCGOODS::SupplierExit(bool Changed)
{
    if (LastKey() == VK_F1)
        return;
    const QString text = edtSiireCD->Text().trimmed();
    if (text.isEmpty()) {
        pnlSiireNM->SetCaption(QString());
        pnlSiireBranch->SetCaption(QString());
        return;
    }
    // The same rules as for the group, with six digits and 999999 as the value for no supplier.
    // The supplier has a second panel for the branch, which is filled and cleared together with
    // the name.
    const int code = edtSiireCD->AsInteger();
    if (code == 999999) {
        edtSiireCD->SetFocus();
        return;
    }
    QString nm, branch;
    if (DMQB_MASTER && DMQB_MASTER->GetName_SIREMSTR(code, nm, branch, Changed)) {
        edtSiireCD->SetText(QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')));
        pnlSiireNM->SetCaption(nm);
        pnlSiireBranch->SetCaption(branch);
        return;
    }
    edtSiireCD->SetText(FOldSupplier.trimmed().toInt() > 0 ? FOldSupplier : QString());
    edtSiireCD->SetFocus();
}

void TFMQBRCGOODS::RankExit()
{
    const QString t = edtRank->Text().toUpper();
    // One letter from A to Z is kept as a capital, so "b" becomes "B". Everything else, such as
    // "1", empties the field.
    if (t.size() == 1 && t.at(0) >= QLatin1Char('A') && t.at(0) <= QLatin1Char('Z'))
        edtRank->SetText(t);
    else
        edtRank->SetText(QString());
}

void TFMQBRCGOODS::PickGroup()
{
    int code = edtKumiCD->Text().trimmed().toInt();
    Word r = 0;
    {
        TFMQBWNGOODSGR list(this);
        r = list.Execute(code);
    }
    // 13 means a choice was made in the list. The name is looked up again, and FOldGroup takes the
    // new code so that the following exit does not treat it as typed.
    if (r == 13) {
        QString nm;
        if (DMQB_MASTER && DMQB_MASTER->GetName_GODSGRUP(code, nm, true)) {
            edtKumiCD->SetText(QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')));
            pnlKumiNM->SetCaption(nm);
            FOldGroup = edtKumiCD->Text();
        }
    }
    FocusField(edtKumiCD);
}

void TFMQBRCGOODS::PickSupplier()
{
    int code = edtSiireCD->Text().trimmed().toInt();
    Word r = 0;
    {
        // The inner block ends the dialog before its result is used. code goes in as the present
        // choice and comes back as the new one.
        TFMQBSLSIIRE list(this);
        r = list.Execute(false, QStringLiteral("ALL"), code);
    }
    if (r == 13) {
        QString nm, branch;
        if (DMQB_MASTER && DMQB_MASTER->GetName_SIREMSTR(code, nm, branch, true)) {
            edtSiireCD->SetText(QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')));
            pnlSiireNM->SetCaption(nm);
            pnlSiireBranch->SetCaption(branch);
            FOldSupplier = edtSiireCD->Text();
        }
    }
    FocusField(edtSiireCD);
}

void TFMQBRCGOODS::PickUnit()
{
    QString unit = edtTani->Text();
    Word r = 0;
    {
        TFMQBWNUNIT list(this);
        r = list.Execute(unit);
    }
    // A unit is free text, so the choice is taken over without a lookup; on cancel the former text
    // stays. The labels are refreshed in both cases.
    if (r == 13)
        edtTani->SetText(unit);
    ShowUnitLabels();
    FocusField(edtTani);
}

void TFMQBRCGOODS::ShowHeaderName()
{
    const QString type = edtKikaku->Text().trimmed();
    // The header shows name and specification joined by "／", or the name alone when there is no
    // specification.
    pnlGoodsNM->SetCaption(type.isEmpty() ? edtGoodsNM->Text() : edtGoodsNM->Text() + QStringLiteral("／") + type);
}

void TFMQBRCGOODS::ShowUnitLabels()
{
    for (TLabel* l : UnitLabels)
        l->SetCaption(edtTani->Text());
    lblJiStockUnit->SetCaption(edtTani->Text());
}

// ---- tax settings --------------------------------------------------------------------------------

void TFMQBRCGOODS::ApplyTaxEnabling()
{
    // Brings the dependent controls in line with the two tax classes. What a class does not allow
    // is both disabled and reset, so StoreInput cannot pick up a leftover choice. A class other
    // than taxable ends with no rate item, which RateChanged turns into a rate of 0.
    const bool si = SiKazei() == 1;
    const bool ur = UrKazei() == 1;
    cmbSiTaxRit->SetEnabled(si);
    if (!si)
        cmbSiTaxRit->SetItemIndex(-1);
    cbxWtax7Series->SetEnabled(si);
    if (!si)
        cbxWtax7Series->SetChecked(false);
    edtSiKomiTan->setVisible(si);
    cmbUriTaxRit->SetEnabled(ur);
    if (!ur)
        cmbUriTaxRit->SetItemIndex(-1);
    cbxUtiZei->SetEnabled(ur);
    if (!ur)
        cbxUtiZei->SetChecked(false);
    // The reverse-charge box applies to either side, so it is taken away only when neither
    // purchases nor sales are taxable.
    cbxReverseKazeiFukazei->SetEnabled(si || ur);
    if (!si && !ur)
        cbxReverseKazeiFukazei->SetChecked(false);
    RateChanged();
}

void TFMQBRCGOODS::SiTaxableStep()
{
    // The rate item fires its change, which works a price out at the rate;
    // the price and its tax are set to 0 after it.
    cmbSiTaxRit->SetEnabled(true);
    cmbSiTaxRit->SetItemIndex(0);
    PutValue(edtSiKomiTan, Currency());
    PutValue(edtSiTax, Currency());
}

void TFMQBRCGOODS::SiKazeiClick(int Kazei)
{
    // Ignores clicks made by the program while a record is shown or a coupled button is set, and a
    // second click on the class already chosen, which would otherwise reset the purchase tax
    // again.
    if (bInSyuseiDisp || FAdvancing || Kazei == FPrevSiKazei)
        return;
    FPrevSiKazei = Kazei;
    if (Kazei == 1) {
        SiTaxableStep();
    } else {
        edtSiKomiTan->SetText(QString());
        edtSiTax->SetText(QString());
    }
    // "不課税" on one side couples the other; leaving it uncouples both.
    FAdvancing = true;
    // bFukazei remembers that both sides stand on "不課税" together. If purchases then go back to
    // "課税", sales go back to "課税" too, with the rate by date; if they go to "非課税", sales do the
    // same.
    if (Kazei == 2 && UrKazei() != 2) {
        bFukazei = true;
        rbUriFuKazei->SetChecked(true);
        FPrevUrKazei = 2;
    } else if (Kazei != 2 && bFukazei) {
        bFukazei = false;
        (Kazei == 1 ? rbUriKazei : rbUriHiKazei)->SetChecked(true);
        FPrevUrKazei = Kazei;
        if (Kazei == 1)
            cmbUriTaxRit->SetItemIndex(0);
    }
    FAdvancing = false;
    // Noted before ApplyTaxEnabling, which clears the box when sales are no longer taxable. The
    // comparison further down recognises that the single price row has to become ten again.
    const bool wasUtizei = cbxUtiZei->Checked();
    ApplyTaxEnabling();
    // ApplyTaxEnabling does not choose a rate for a side that has just become taxable. Both boxes
    // are therefore checked afterwards and fall back to the rate by date.
    if (Kazei == 1 && cmbSiTaxRit->ItemIndex() < 0)
        cmbSiTaxRit->SetItemIndex(0);
    if (UrKazei() == 1 && cmbUriTaxRit->ItemIndex() < 0)
        cmbUriTaxRit->SetItemIndex(0);
    RateChanged();
    // Sales coupled to "不課税" lose "常に内税で取引する" as a sales click
    // would: the price list goes back to its ten rows.
    if (wasUtizei && !cbxUtiZei->Checked())
        SetUtizei(false);
    // Purchases made taxable start with no tax-included price and so with no
    // tax: worked out from the two prices it would show minus the
    // tax-excluded price.
    const Currency none;
    ShowPurchase(Kazei == 1 ? &none : nullptr);
    ShowPriceRows();
    ShowReserveRows();
    CalcMargins();
}

void TFMQBRCGOODS::UrKazeiClick(int Kazei)
{
    // The sales counterpart of SiKazeiClick, with the same guards and the same coupling in the
    // other direction.
    if (bInSyuseiDisp || FAdvancing || Kazei == FPrevUrKazei)
        return;
    FPrevUrKazei = Kazei;
    bool siMadeTaxable = false;
    FAdvancing = true;
    if (Kazei == 2 && SiKazei() != 2) {
        bFukazei = true;
        rbSiFuKazei->SetChecked(true);
        FPrevSiKazei = 2;
        edtSiKomiTan->SetText(QString());
        edtSiTax->SetText(QString());
    } else if (Kazei != 2 && bFukazei) {
        bFukazei = false;
        (Kazei == 1 ? rbSiKazei : rbSiHiKazei)->SetChecked(true);
        FPrevSiKazei = Kazei;
        // Purchases taken along to taxable start as their own button
        // would make them.
        if (Kazei == 1) {
            // SiTaxableStep resets the purchase tax and tax-included price. The flag carries this
            // to ShowPurchase below, where the tax must be shown as 0 instead of a difference.
            SiTaxableStep();
            siMadeTaxable = true;
        }
    }
    FAdvancing = false;
    const bool wasUtizei = cbxUtiZei->Checked();
    ApplyTaxEnabling();
    if (Kazei == 1)
        cmbUriTaxRit->SetItemIndex(0);
    if (SiKazei() == 1 && cmbSiTaxRit->ItemIndex() < 0)
        cmbSiTaxRit->SetItemIndex(0);
    RateChanged();
    if (wasUtizei && !cbxUtiZei->Checked())
        SetUtizei(false);
    // Both price grids are only shown again: the tax-included prices and
    // taxes appear for taxable sales alone, and a tax-included price typed
    // on its own must survive a round trip through another class. Purchases
    // just made taxable hold no tax, not minus the tax-excluded price.
    const Currency none;
    ShowPurchase(siMadeTaxable ? &none : nullptr);
    ShowPriceRows();
    ShowReserveRows();
}

// ---- prices --------------------------------------------------------------------------------------

void TFMQBRCGOODS::SetPriceEditDecimals()
{
    // The reserved prices are typed with the decimals of the prices they
    // replace: both sets of sales editors change in one step.
    const int d = PriceDecimals();
    for (TssEdit* e : {edtUriNukiTan, edtUriKomiTan, edtUriNukiTanReserve, edtUriKomiTanReserve}) {
        e->SetMaxLenSyosu(d);
        e->SetNumFormat(GoodsNumFormat(d));
    }
    for (TssEdit* e : {edtTanTax, edtTanTaxReserve}) {
        // When the tax is kept in whole yen its editor takes no decimals, even if the price has
        // some. The format has to match the unit used by TaxExclusive and TaxInclusive, or a
        // correct tax would be shown cut.
        e->SetMaxLenSyosu(FIsIntPrcCmtx ? 0 : d);
        e->SetNumFormat(GoodsNumFormat(FIsIntPrcCmtx ? 0 : d));
    }
    const int sd = SiPriceDecimals();
    for (TssEdit* e : {edtSiNukiTan, edtSiKomiTan}) {
        e->SetMaxLenSyosu(sd);
        e->SetNumFormat(GoodsNumFormat(sd));
    }
    edtSiTax->SetMaxLenSyosu(FIsIntPrcCmtx ? 0 : sd);
    edtSiTax->SetNumFormat(GoodsNumFormat(FIsIntPrcCmtx ? 0 : sd));
}

void TFMQBRCGOODS::CalcFromNuki(TDisp_Rec& Row, int RateH) const
{
    // The rate is a parameter because two callers differ: the normal grid passes today's rate, the
    // reservations the rate of the revision date. At 1000 with whole yen, 105 gives a tax of 11
    // and a tax-included price of 116. Without taxable sales, both stay 0.
    if (UrKazei() == 1) {
        Row.cTaxofTanka = GoodsPrice::TaxExclusive(Row.cNukiTanka, RateH, PriceDecimals(), FIsIntPrcCmtx);
        Row.cKomiTanka = Row.cNukiTanka + Row.cTaxofTanka;
    } else {
        Row.cTaxofTanka = Currency();
        Row.cKomiTanka = Currency();
    }
    Row.cArariofTanka = GoodsPrice::Margin(Row.cNukiTanka, EditValue(edtSiNukiTan));
}

void TFMQBRCGOODS::CalcFromKomi(TDisp_Rec& Row) const
{
    const Currency siNuki = EditValue(edtSiNukiTan);
    if (UrKazei() != 1) {
        Row.cKomiTanka = Currency();
        Row.cTaxofTanka = Currency();
        Row.cArariofTanka = GoodsPrice::Margin(Row.cNukiTanka, siNuki);
        return;
    }
    // Always tax-inclusive: the typed price is the tax-included one and the tax-excluded price
    // stays 0. A price of 0 clears the figures of the row. While bInSyuseiDisp is set the tax is
    // not worked out again, which keeps a stored or typed tax.
    if (cbxUtiZei->Checked()) {
        if (Row.cKomiTanka == Currency()) {
            Row.cNukiTanka = Row.cTaxofTanka = Row.cArariofTanka = Currency();
            return;
        }
        Row.cNukiTanka = Currency();
        if (!bInSyuseiDisp)
            Row.cTaxofTanka = GoodsPrice::TaxInclusive(Row.cKomiTanka, uriTaxRit, PriceDecimals(), FIsIntPrcCmtx);
        const Currency body = Row.cKomiTanka - Row.cTaxofTanka;
        Currency cost = siNuki;
        // With taxable purchases the cost is the tax-included purchase price with its tax taken
        // out, the fraction cut. Example at 10% on both sides: price 330 has a tax of 30 and a
        // body of 300; purchase 220 gives a cost of 200; the margin is 100 / 300 = 33.3.
        if (SiKazei() == 1)
            cost = Currency::FromRaw(static_cast<std::int64_t>(__int128(EditValue(edtSiKomiTan).Raw()) * 10000 / (siTaxRit + 10000)));
        Row.cArariofTanka = body == Currency() ? Currency() : GoodsPrice::Margin(body, cost);
        return;
    }
    Row.cTaxofTanka = GoodsPrice::TaxInclusive(Row.cKomiTanka, uriTaxRit, PriceDecimals(), FIsIntPrcCmtx);
    // The tax-excluded price is derived only while it is 0, so one typed before is kept: 110 typed
    // alone gives tax 10 and price 100. During a display nothing is filled in, and a stored 0
    // stays 0.
    if (!bInSyuseiDisp && Row.cNukiTanka == Currency())
        Row.cNukiTanka = Row.cKomiTanka - Row.cTaxofTanka;
    Row.cArariofTanka = GoodsPrice::Margin(Row.cNukiTanka, siNuki);
}

void TFMQBRCGOODS::CalcMargins()
{
    for (TDisp_Rec& r : TankaList) {
        if (cbxUtiZei->Checked() && UrKazei() == 1) {
            // Borrows the display flag for one call, so that CalcFromKomi works out the margin and
            // leaves the tax alone. The former value is put back, because the method also runs
            // while a record is being shown.
            const bool keep = bInSyuseiDisp;
            bInSyuseiDisp = true;
            CalcFromKomi(r);
            bInSyuseiDisp = keep;
        } else {
            r.cArariofTanka = GoodsPrice::Margin(r.cNukiTanka, EditValue(edtSiNukiTan));
        }
    }
    ShowPriceRows();
}

void TFMQBRCGOODS::ShowPurchase(const Currency* Tax)
{
    // Tax overrides the figure shown. Callers pass it when the tax was taken out of the
    // tax-included price, or to show 0 for purchases that have just become taxable; with null the
    // difference between the two prices is used.
    const int sd = SiPriceDecimals();
    if (SiKazei() == 1) {
        // A purchase with no tax-included price holds no tax: the
        // difference would show the tax-excluded price as a minus tax.
        const Currency komi = EditValue(edtSiKomiTan);
        const Currency tax = Tax ? *Tax : komi == Currency() ? Currency() : komi - EditValue(edtSiNukiTan);
        PutValue(edtSiTax, tax);
        sgrSiTanka->SetCells(3, 1, GoodsPrice::Format(tax, FIsIntPrcCmtx ? 0 : sd));
    } else {
        edtSiTax->SetText(QString());
        sgrSiTanka->SetCells(3, 1, QString());
    }
    // The edits lie over their cells.
    const TRect r1 = sgrSiTanka->CellRect(1, 1);
    const TRect r2 = sgrSiTanka->CellRect(2, 1);
    const TRect r3 = sgrSiTanka->CellRect(3, 1);
    edtSiNukiTan->SetBounds(r1.Left, r1.Top, r1.Right - r1.Left, r1.Bottom - r1.Top);
    edtSiKomiTan->SetBounds(r2.Left, r2.Top, r2.Right - r2.Left, r2.Bottom - r2.Top);
    edtSiTax->SetBounds(r3.Left, r3.Top, r3.Right - r3.Left, r3.Bottom - r3.Top);
    edtSiTax->setVisible(SiKazei() == 1);
}

void TFMQBRCGOODS::ShowPriceRows()
{
    const int d = PriceDecimals();
    const int rows = int(TankaList.size());
    // Title row plus at least one row, even for an empty list, as the grid has a fixed title row
    // that needs a row below it.
    sgrUriTanka->SetRowCount(std::max(rows, 1) + 1);
    const bool taxable = UrKazei() == 1;
    // Decides which cells are blank: the tax-excluded price of an always tax-inclusive goods, and
    // the tax-included price and tax of sales that are not taxable. The figures stay in the list
    // and appear again when the class allows them.
    const bool utizei = cbxUtiZei->Checked() && taxable;
    for (int i = 0; i < rows; ++i) {
        const TDisp_Rec& r = TankaList.at(i);
        sgrUriTanka->SetCells(0, i + 1, QString::number(i + 1));
        ShowRowNumberCell(sgrUriTanka, i + 1);
        sgrUriTanka->SetCells(1, i + 1, utizei ? QString() : GoodsPrice::Format(r.cNukiTanka, d));
        sgrUriTanka->SetCells(2, i + 1, taxable ? GoodsPrice::Format(r.cKomiTanka, d) : QString());
        sgrUriTanka->SetCells(3, i + 1, taxable ? GoodsPrice::Format(r.cTaxofTanka, FIsIntPrcCmtx ? 0 : d) : QString());
        sgrUriTanka->SetCells(4, i + 1, GoodsPrice::Format(r.cArariofTanka, 1));
        sgrUriTanka->SetCells(5, i + 1, Fixed(r.sBikouofTanka, 28));
    }
    sgrUriTanka->update();
}

void TFMQBRCGOODS::SetUtizei(bool On)
{
    // The open cell is closed without the refusal of oversized prices, because the list is rebuilt
    // right after and there would be no cell to stay in. The box must already show its new state,
    // as the calculation below reads it.
    LeavePriceCell(false);
    const TDisp_Rec first = TankaList.isEmpty() ? TDisp_Rec() : TankaList.first();
    TankaList.clear();
    // Switched on, just the first row remains, with its tax-included price and tax. Further prices
    // are dropped here and do not come back when the box is cleared again.
    if (On) {
        TDisp_Rec r = first;
        r.cNukiTanka = Currency();
        TankaList << r;
        FPriceRow = 0;
        FPriceCol = 2;
    } else {
        TDisp_Rec r = first;
        // With the tax-excluded price at 0, CalcFromKomi derives it from the tax-included one: 110
        // at 10% becomes 100 plus 10. The nine empty rows after it restore the fixed number of
        // ten.
        r.cNukiTanka = Currency();
        CalcFromKomi(r);
        TankaList << r;
        for (int i = 1; i < 10; ++i)
            TankaList << TDisp_Rec();
        FPriceRow = 0;
        FPriceCol = 1;
    }
    // iIsUtizei keeps the value as loaded: the store compares against it to
    // tell the user that reserved prices need checking.
    ShowPriceRows();
}

void TFMQBRCGOODS::UriDecimalsChanged()
{
    // The figure being typed is taken over first, otherwise it would escape the cut below. The
    // rows then lose the surplus decimals and the tax is taken anew from the cut tax-included
    // price.
    LeavePriceCell(false);
    SetPriceEditDecimals();
    const int d = PriceDecimals();
    for (TDisp_Rec& r : TankaList) {
        // Four decimals are as many as a price can hold, so there is nothing to cut.
        if (d != 4) {
            r.cNukiTanka = GoodsPrice::CutDecimals(r.cNukiTanka, d);
            r.cKomiTanka = GoodsPrice::CutDecimals(r.cKomiTanka, d);
        }
        if (UrKazei() == 1)
            r.cTaxofTanka = GoodsPrice::TaxInclusive(r.cKomiTanka, uriTaxRit, d, FIsIntPrcCmtx);
    }
    ShowPriceRows();
}

void TFMQBRCGOODS::SiDecimalsChanged()
{
    const int d = SiPriceDecimals();
    // Both prices are read before the editors change their number of decimals, as the new setting
    // may alter what they show. The cut figures are written back after it.
    const Currency n = GoodsPrice::CutDecimals(EditValue(edtSiNukiTan), d);
    const Currency k = GoodsPrice::CutDecimals(EditValue(edtSiKomiTan), d);
    SetPriceEditDecimals();
    if (d != 4) {
        PutValue(edtSiNukiTan, n);
        PutValue(edtSiKomiTan, k);
    }
    if (SiKazei() == 1) {
        const Currency tax = GoodsPrice::TaxInclusive(EditValue(edtSiKomiTan), siTaxRit, d, FIsIntPrcCmtx);
        ShowPurchase(&tax);
    } else {
        ShowPurchase();
    }
}

bool TFMQBRCGOODS::CanChoosePriceCell(int Col) const
{
    if (UrKazei() == 1) {
        if (Col == 4)
            return false;
        return cbxUtiZei->Checked() ? Col != 1 : Col != 3;
    }
    return Col == 1 || Col == 5;
}

TssEdit* TFMQBRCGOODS::PriceEditor(int Col) const
{
    switch (Col) {
    case 1: return edtUriNukiTan;
    case 2: return edtUriKomiTan;
    case 3: return edtTanTax;
    default: return edtTanbikou;
    }
}

void TFMQBRCGOODS::PlacePriceEditor()
{
    // Does nothing before the editors exist, without rows, or while the cell's editor is hidden.
    // The grid row is one more than the list index because of the titles.
    if (!edtUriNukiTan || TankaList.isEmpty())
        return;
    TssEdit* e = PriceEditor(FPriceCol);
    if (!e->isVisible())
        return;
    const TRect r = sgrUriTanka->CellRect(FPriceCol, FPriceRow + 1);
    e->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

void TFMQBRCGOODS::EnterPriceCell(int Row, int Col)
{
    if (TankaList.isEmpty())
        return;
    // The row is clamped, so callers may pass a row that no longer exists after the list has
    // become shorter. CurrRec is a working copy; LeavePriceCell writes it back together with the
    // typed figure.
    FPriceRow = std::clamp(Row, 0, int(TankaList.size()) - 1);
    FPriceCol = Col;
    CurrRec = TankaList.at(FPriceRow);
    // The copy for F1 is taken when the row is entered from outside. Moving between cells of the
    // same row keeps it, so F1 can undo the whole row and not just the last cell.
    if (!FMovingInRow)
        FRowOnEntry = CurrRec;
    for (TssEdit* e : {edtUriNukiTan, edtUriKomiTan, edtTanTax, edtTanbikou})
        e->hide();
    TssEdit* e = PriceEditor(Col);
    // The page and the grid row come before the placing of the editor: PlacePriceEditor works only
    // on a visible editor, and choosing a row may scroll the grid and move the cell.
    ShowPage(2);
    sgrUriTanka->SetRow(FPriceRow + 1);
    if (Col == 5)
        e->SetText(Fixed(CurrRec.sBikouofTanka, 28));
    else if (Col == 1)
        PutValue(e, CurrRec.cNukiTanka);
    else if (Col == 2)
        PutValue(e, CurrRec.cKomiTanka);
    else
        PutValue(e, CurrRec.cTaxofTanka);
    e->show();
    PlacePriceEditor();
    e->setFocus();
    e->selectAll();
    DspInputGuideMessage(e);
}

bool TFMQBRCGOODS::LeavePriceCell(bool Refusable)
{
    // Writes the typed cell into its row and closes the editor. True also means there was no open
    // cell. Refusable is false where the list is about to change and the move cannot be stopped.
    TssEdit* e = PriceEditor(FPriceCol);
    // An editor not hidden is still the cell's, on the prices page or
    // behind another page the user went to.
    if (!e || e->isHidden() || TankaList.isEmpty() || FLeavingPrice)
        return true;
    // Hiding the editor below fires its exit handler, which would call this method again. The
    // small Done object clears the flag on each way out, including the early returns.
    FLeavingPrice = true;
    struct Done {
        bool& Flag;
        ~Done() { Flag = false; }
    } done{FLeavingPrice};
    // A tax-included price beyond nine digits is refused: the previous
    // price comes back and the user stays in the cell to type again.
    if (Refusable && FPriceRow < TankaList.size() && FPriceCol == 2 && LastKey() != VK_F1) {
        const Currency v = EditValue(e);
        if (v > Currency(999999999) || v < Currency(-999999999)) {
            PutValue(e, TankaList[FPriceRow].cKomiTanka);
            e->setFocus();
            e->selectAll();
            sgrUriTanka->SetRow(FPriceRow + 1);
            return false;
        }
    }
    e->hide();
    if (FPriceRow >= TankaList.size())
        return true;
    // F1 drops the typed text: the row in the list has not been touched yet, so it only has to be
    // shown again.
    if (LastKey() == VK_F1) {
        ShowPriceRows();
        return true;
    }
    TDisp_Rec& row = TankaList[FPriceRow];
    // CurrRec is the row as it was when the cell was opened. It is laid down first and then
    // changed in the one column that was edited.
    row = CurrRec;
    const QString text = e->Text();
    switch (FPriceCol) {
    case 1: {
        const Currency v = EditValue(e);
        // An unchanged price is not recalculated, otherwise just passing through would overwrite a
        // tax-included price typed on its own.
        if (v != row.cNukiTanka) {
            row.cNukiTanka = v;
            CalcFromNuki(row, uriTaxRit);
        }
        break;
    }
    case 2: {
        const Currency v = EditValue(e);
        if (v > Currency(999999999) || v < Currency(-999999999))
            break; // refused: the previous value stays
        // For an always tax-inclusive goods an unchanged price is passed over, because the tax in
        // column 3 may have been typed by hand. Other goods take their tax from this price each
        // time.
        if (!cbxUtiZei->Checked() || v != row.cKomiTanka) {
            row.cKomiTanka = v;
            CalcFromKomi(row);
        }
        break;
    }
    case 3:
        row.cTaxofTanka = EditValue(e);
        break;
    default:
        StrToFixed(row.sBikouofTanka, 26, text.left(26));
        break;
    }
    CurrRec = row;
    ShowPriceRows();
    return true;
}

void TFMQBRCGOODS::MovePriceCell(int Row, int Col)
{
    // The row is still the one entered while one of its cells is open; a
    // row come back to from another field is entered afresh.
    const bool inRow = Row == FPriceRow && !PriceEditor(FPriceCol)->isHidden();
    if (!LeavePriceCell())
        return;
    // Tells EnterPriceCell whether the copy for F1 is to be kept. It is set for this one call and
    // cleared after it.
    FMovingInRow = inRow;
    EnterPriceCell(Row, Col);
    FMovingInRow = false;
}

bool TFMQBRCGOODS::LeavePriceRowBack()
{
    // Expects the last key to be F1, so LeavePriceCell drops the open cell. The whole row then
    // goes back to FRowOnEntry, which also undoes cells of this row that were already left.
    const int row = FPriceRow;
    if (!LeavePriceCell())
        return false;
    if (row >= 0 && row < TankaList.size()) {
        TankaList[row] = FRowOnEntry;
        ShowPriceRows();
    }
    return true;
}

void TFMQBRCGOODS::PriceEnter()
{
    const bool taxable = UrKazei() == 1;
    const bool utizei = cbxUtiZei->Checked() && taxable;
    // Enter takes the columns that can be typed: 1, 2, 5 for taxable sales, 2, 3, 5 for always
    // tax-inclusive ones and 1, 5 without tax. After the remark comes the next row, and after the
    // last row the stock page.
    int next = 5;
    switch (FPriceCol) {
    case 1: next = taxable ? 2 : 5; break;
    case 2: next = utizei ? 3 : 5; break;
    case 3: next = 5; break;
    default: next = -1; break;
    }
    if (next > 0) {
        MovePriceCell(FPriceRow, next);
        return;
    }
    if (FPriceRow + 1 < TankaList.size()) {
        MovePriceCell(FPriceRow + 1, utizei ? 2 : 1);
        return;
    }
    if (LeavePriceCell())
        FocusField(rbKanriYes->Checked() ? rbKanriYes : rbKanriNo);
}

void TFMQBRCGOODS::PriceBack()
{
    const bool taxable = UrKazei() == 1;
    const bool utizei = cbxUtiZei->Checked() && taxable;
    TssEdit* e = PriceEditor(FPriceCol);
    // The text from the entry is restored first. Where the move stays in the row, the cell is then
    // left with that text; where it leaves the row, the row copy decides.
    e->SetText(oldValue);
    // Out of the row with F1: the row takes back what it held when the
    // grid entered it.
    switch (FPriceCol) {
    case 1:
        if (LeavePriceRowBack()) {
            if (FPriceRow > 0)
                EnterPriceCell(FPriceRow - 1, 1);
            else
                FocusField(edtSiNukiTan);
        }
        break;
    case 2:
        // An always tax-inclusive goods has one row and its first column is 2, so F1 there leads
        // out of the grid. For other goods the column before it is the tax-excluded price in the
        // same row.
        if (utizei) {
            if (LeavePriceRowBack())
                FocusField(edtSiNukiTan);
        } else {
            MovePriceCell(FPriceRow, 1);
        }
        break;
    case 3: MovePriceCell(FPriceRow, 2); break;
    default: MovePriceCell(FPriceRow, utizei ? 3 : taxable ? 2 : 1); break;
    }
}

// ---- stock ---------------------------------------------------------------------------------------

void TFMQBRCGOODS::StockManagedClick()
{
    const bool on = rbKanriYes->Checked();
    // Goods without managed stock take no limits and no opening stock. The fields are disabled and
    // keep their text, while the stock check is cleared because it cannot work without a stock.
    for (QWidget* w : std::initializer_list<QWidget*>{edtMinStock, edtMaxStock, edtStockNow, cbxStockMsg})
        w->setEnabled(on);
    if (!on)
        cbxStockMsg->SetChecked(false);
}

void TFMQBRCGOODS::WriteStockFigures()
{
    // Stock serves purchases and sales alike, so it is shown with the larger of their two numbers
    // of decimals; with sales 0 and purchases 2 it has 2.
    const int a = std::max(cmbUriSuryo->ItemIndex(), cmbSiSuryo->ItemIndex());
    const int d = std::max(0, a);
    LblStockSu->SetCaption(GoodsPrice::Format(FStockSu, d));
    lblJiStockSu->SetCaption(GoodsPrice::Format(FJiStockSu, d));
}

void TFMQBRCGOODS::ShowStockFigures()
{
    WriteStockFigures();
    const bool managed = rbKanriYes->Checked();
    // The part held in the own warehouses is shown only when it differs from the total; otherwise
    // it would repeat the same figure.
    const bool own = FJiStockSu != FStockSu;
    for (QWidget* w : std::initializer_list<QWidget*>{lblJiStockSuT1, lblJiStockSu, lblJiStockUnit, lblJiStockSuT2})
        w->setVisible(own);
    // Without managed stock an existing goods shows blanks instead of a 0 that could be read as a
    // count. In the other cases the texts have to be set again, since an earlier goods may have
    // blanked them.
    if (!btourokuMode && !managed) {
        LblStockSu->SetCaption(QString());
        for (TLabel* l : {lblJiStockSuT1, lblJiStockSu, lblJiStockUnit, lblJiStockSuT2})
            l->SetCaption(QString());
    } else {
        lblJiStockSuT1->SetCaption(QStringLiteral("(自社在庫用倉庫分"));
        lblJiStockSuT2->SetCaption(QStringLiteral(")"));
        lblJiStockUnit->SetCaption(edtTani->Text());
    }
}

bool TFMQBRCGOODS::CheckQuantityDigits()
{
    // The stock limits depend on the larger number of decimals (a), the number per case on the
    // smaller (b). With sales 2 and purchases 0, a is 2 and b is 0: the stock is held to six
    // integer digits while the number per case may have eight.
    const int su1 = std::max(0, cmbUriSuryo->ItemIndex());
    const int su2 = std::max(0, cmbSiSuryo->ItemIndex());
    const int a = std::max(su1, su2);
    const int b = std::min(su1, su2);
    auto backToNone = [this] {
        cmbUriSuryo->SetItemIndex(0);
        cmbSiSuryo->SetItemIndex(0);
    };
    const QString six = QStringLiteral("「%1」の桁数が６桁を超えているため\n小数ありへの変更はできません。");
    if (rbKanriYes->Checked()) {
        const Currency mn = EditValue(edtMinStock);
        const Currency mx = EditValue(edtMaxStock);
        // The opening stock exists only for a new goods. For an existing one it counts as 0 and
        // passes.
        const Currency op = btourokuMode ? EditValue(edtStockNow) : Currency();
        if (a >= 1) {
            // In raw units this is 999,999.9999, that is six integer digits and four decimals. The
            // stored figure is not cut when it is over; the choice of decimals is undone instead,
            // and both boxes go back to none.
            const Currency lim = Currency::FromRaw(9999999999LL);
            auto over = [&lim](Currency v) { return v > lim || v < -lim; };
            if (over(mn)) {
                ErrorMessage(six.arg(QStringLiteral("適正在庫数")), {dbkOk}, dbkOk, 402);
                backToNone();
                return false;
            }
            if (over(mx)) {
                ErrorMessage(six.arg(QStringLiteral("適正在庫数")), {dbkOk}, dbkOk, 403);
                backToNone();
                return false;
            }
            if (over(op)) {
                ErrorMessage(six.arg(QStringLiteral("現在在庫数")), {dbkOk}, dbkOk, 404);
                backToNone();
                return false;
            }
        } else {
            const Currency lim(999999999);
            auto over = [&lim](Currency v) { return v > lim || v < -lim; };
            if (over(mn)) {
                ErrorMessage(QStringLiteral("最小在庫数量を正しく入力してください。"), {dbkOk}, dbkOk, 399);
                return false;
            }
            if (over(mx)) {
                ErrorMessage(QStringLiteral("最大在庫数量を正しく入力してください。"), {dbkOk}, dbkOk, 400);
                return false;
            }
            if (over(op)) {
                ErrorMessage(QStringLiteral("現在在庫数量を正しく入力してください。"), {dbkOk}, dbkOk, 401);
                return false;
            }
        }
    }
    const Currency iri = EditValue(edtIrisu);
    const Currency lim = b >= 1 ? Currency::FromRaw(9999999999LL) : Currency(99999999);
    if (iri < Currency() || iri > lim) {
        // On the field itself the number is the mistake and the user stays to correct it. From
        // elsewhere it is the new decimals that do not fit, so they are taken back.
        if (QApplication::focusWidget() == edtIrisu) {
            ErrorMessage(QStringLiteral("%1を正しく入力してください").arg(QStringLiteral("入数")), {dbkOk}, dbkOk, 407);
            FocusField(edtIrisu);
        } else {
            ErrorMessage(six.arg(QStringLiteral("入数")), {dbkOk}, dbkOk, 406);
            backToNone();
        }
        return false;
    }
    return true;
}

void TFMQBRCGOODS::ApplyQuantityDecimals()
{
    const int su1 = std::max(0, cmbUriSuryo->ItemIndex());
    const int su2 = std::max(0, cmbSiSuryo->ItemIndex());
    const int a = std::max(su1, su2);
    const int b = std::min(su1, su2);
    for (TssEdit* e : {edtMinStock, edtMaxStock, edtStockNow}) {
        // Whether the field was empty is noted before anything is written, so an empty limit does
        // not turn into a typed 0. The value is read before the decimals change, for the same
        // reason as with the prices.
        const bool empty = e->Text().trimmed().isEmpty();
        const Currency v = GoodsPrice::CutDecimals(EditValue(e), a);
        SetEditDecimals(e, a, true);
        if (!empty)
            PutValue(e, v);
    }
    const Currency iri = GoodsPrice::CutDecimals(EditValue(edtIrisu), b);
    SetEditDecimals(edtIrisu, b, false);
    if (iri == Currency())
        edtIrisu->SetText(QString());
    else
        PutValue(edtIrisu, iri);
    FStockSu = GoodsPrice::CutDecimals(FStockSu, a);
    // The warehouse rows of an opening stock are cut like the total, and the own part is added up
    // again from the cut rows. For an existing goods FJiStockSu stays as it was loaded.
    if (btourokuMode) {
        FJiStockSu = Currency();
        for (int i = 0; i < SokoStockList->Count(); ++i) {
            TSokoMeisai_Rec r;
            SokoStockList->ItemByIndex(i, &r);
            r.TRD_SU = GoodsPrice::CutDecimals(r.TRD_SU, a);
            SokoStockList->Update(i, &r);
            if (r.KND_SOKO_UKE == 1)
                FJiStockSu += r.TRD_SU;
        }
    }
    // Only the figures take the new format: which of the stock texts show
    // is decided when the goods is shown, not by a change of decimals.
    WriteStockFigures();
}

bool TFMQBRCGOODS::IsStockBreakdownConsistent()
{
    // An existing goods has no opening stock to break down, and without stock per warehouse there
    // is no breakdown; both count as consistent.
    if (!btourokuMode || !FIsSokoStock)
        return true;
    return SokoMeisaiSumIs(EditValue(edtStockNow), SokoStockList.get());
}

Word TFMQBRCGOODS::EnterStockByWarehouse()
{
    // A text that is no number cannot be divided among warehouses, so the dialog is not opened. 3
    // comes back, which callers treat as not completed.
    if (!edtStockNow->isGoodNumeric())
        return 3;
    TMeisai_Rec line{};
    // The dialog expects a slip line, so one is filled with the goods and its opening stock. Texts
    // are cut to the length of the fixed fields, and both numbers of decimals go along for the
    // quantities.
    StrToFixed(line.GOODS_CD, 16, edtGoodsCode->Text().left(16));
    StrToFixed(line.GOODS_NM, 40, edtGoodsNM->Text().left(40));
    StrToFixed(line.GOODS_TYPE, 20, edtKikaku->Text().left(20));
    line.WKG_UR_SURYO_KETA = std::max(0, cmbUriSuryo->ItemIndex());
    line.WKG_SI_SURYO_KETA = std::max(0, cmbSiSuryo->ItemIndex());
    line.TRD_SU = EditValue(edtStockNow);
    Word r = 0;
    {
        TFMQBIPSURYOBYSOKO w(this);
        r = w.ExecuteIPZaiko(srZaikoTouroku, line, SokoStockList.get());
    }
    // 13 means the breakdown was accepted. SokoStockList now holds the new rows, and the own stock
    // is the sum of those with KND_SOKO_UKE 1.
    if (r == 13) {
        FStockSu = EditValue(edtStockNow);
        FJiStockSu = Currency();
        for (int i = 0; i < SokoStockList->Count(); ++i) {
            TSokoMeisai_Rec s;
            SokoStockList->ItemByIndex(i, &s);
            if (s.KND_SOKO_UKE == 1)
                FJiStockSu += s.TRD_SU;
        }
        ShowStockFigures();
    }
    return r;
}

void TFMQBRCGOODS::OpeningStockExit()
{
    if (LastKey() == VK_F1) {
        PutValue(edtStockNow, FOldOpening);
        return;
    }
    const Currency v = EditValue(edtStockNow);
    // Without an opening stock no breakdown may remain, or its sum would disagree with the empty
    // field. The figures are blanked after ShowStockFigures, which would show them as 0.
    if (v == Currency()) {
        SokoStockList->Clear();
        FStockSu = FJiStockSu = Currency();
        ShowStockFigures();
        for (TLabel* l : {LblStockSu, lblJiStockSuT1, lblJiStockSu, lblJiStockUnit, lblJiStockSuT2})
            l->SetCaption(QString());
        return;
    }
    if (FIsSokoStock) {
        if (IsStockBreakdownConsistent())
            return;
        // Without a breakdown that adds up the move is refused here and
        // now, so a store asked for with this move (F4) stops at the entry
        // instead of asking for the breakdown a second time. The entry is
        // never left: it keeps the value from before it was entered.
        if (EnterStockByWarehouse() != 13)
            edtStockNow->SetFocus();
        return;
    }
    // Without stock per warehouse the quantity still becomes one row, booked as own stock under
    // 999999. The store therefore finds the breakdown in the same form in both cases, and total
    // and own part are equal.
    SokoStockList->Clear();
    TSokoMeisai_Rec r{};
    r.UKE_SOKO_CD = 999999;
    r.KND_SOKO_UKE = 1;
    r.TRD_SU = v;
    SokoStockList->Add(&r);
    FStockSu = v;
    FJiStockSu = v;
    ShowStockFigures();
}

// ---- reservation mode ----------------------------------------------------------------------------

void TFMQBRCGOODS::BuildReservePage()
{
    QWidget* p = tbsYoyaku;
    gbUriTankaReserve = GoodsGroup(p, QStringLiteral("売上単価"), 12, 10, 978, 330);
    // The fifth title is empty: a reservation shows no margin, but the column stays so that the
    // grid has the same numbering as the normal one.
    const QStringList titles{QStringLiteral("行"),       QStringLiteral("税抜き単価"), QStringLiteral("税込み単価"),
                             QStringLiteral("消費税等"), QString(),                    QStringLiteral("備考")};
    const int widths[] = {30, 150, 150, 130, 90, 360};
    sgrUriTankaReserve = GoodsPriceGrid(this, gbUriTankaReserve, QStringLiteral("sgrUriTankaReserve"), 11, 956, 300,
                                        titles, widths, TAlignment::taLeftJustify);
    CentreGoodsPriceTitles(sgrUriTankaReserve);
    sgrUriTankaReserve->SetHint(QStringLiteral("売上単価(予約)"));
    sgrUriTankaReserve->SetFixedColor(static_cast<TColor>(0x800000));
    {
        TFont hf = sgrUriTankaReserve->Font();
        hf.Color = clWhite;
        sgrUriTankaReserve->SetRowFont(0, hf);
    }
    edtUriNukiTanReserve = GoodsNumber(this, sgrUriTankaReserve, QStringLiteral("edtUriNukiTanReserve"),
                                       QStringLiteral("税抜き売上単価"), 0, 0, 148, 9);
    edtUriKomiTanReserve = GoodsNumber(this, sgrUriTankaReserve, QStringLiteral("edtUriKomiTanReserve"),
                                       QStringLiteral("税込み売上単価"), 0, 0, 148, 10);
    edtTanTaxReserve = GoodsNumber(this, sgrUriTankaReserve, QStringLiteral("edtTanTaxReserve"), QStringLiteral("消費税等"),
                                   0, 0, 128, 10);
    edtTanbikouReserve = GoodsEdit(this, sgrUriTankaReserve, QStringLiteral("edtTanbikouReserve"), QStringLiteral("備考"),
                                   imX_Konzai, 0, 0, 358);
    // The reserved remark becomes the goods' remark: the same width.
    edtTanbikouReserve->SetMaxLenMoji(kRemarkWidth);
    for (TssEdit* e : {edtUriNukiTanReserve, edtUriKomiTanReserve, edtTanTaxReserve, edtTanbikouReserve})
        e->hide();
    // A one-pixel field that cannot be typed in. It gives the page something that can take the
    // focus, and its enter handler leads on into the cell used last. FPlacingReserve blocks this
    // while the code itself moves the focus or the cursor.
    edtDummy = GoodsEdit(this, p, QStringLiteral("edtDummy"), QString(), imX_Hankaku, 0, 0, 1);
    edtDummy->SetReadOnly(true);
    edtDummy->SetBounds(0, 0, 1, 1);
    edtDummy->OnEnter = [this](TObject*) {
        if (!FPlacingReserve && byoyakuMode)
            EnterReserveCell(FRsvRow, FRsvCol);
    };
    sgrUriTankaReserve->OnClick = [this](TObject*) {
        const int r = sgrUriTankaReserve->Row() - 1;
        const int c = sgrUriTankaReserve->Col();
        if (!FPlacingReserve && byoyakuMode && CanStore() && r >= 0 && r < TankaListReserve.size() && CanChooseReserveCell(c)) {
            // The open cell is stored before the click takes effect. If its price is refused, the
            // grid's cursor goes back to the row that is still being edited.
            if (LeaveReserveCell(false))
                MoveReserveCell(r, c);
            else
                sgrUriTankaReserve->SetRow(FRsvRow + 1);
        }
    };

    panelRevisionYmdOfPrice = new TPanel(this, this);
    panelRevisionYmdOfPrice->SetName(QStringLiteral("panelRevisionYmdOfPrice"));
    panelRevisionYmdOfPrice->SetBevelOuter(TPanelBevel::bvNone);
    panelRevisionYmdOfPrice->SetBounds(640, 50, 370, 30);
    GoodsLabel(this, panelRevisionYmdOfPrice, QStringLiteral("単価の改定日："), 0, 4, 110);
    lblRevisionYmdOfPrice = GoodsLabel(this, panelRevisionYmdOfPrice, QString(), 110, 4, 190);
    lblRevisionYmdOfPrice->SetName(QStringLiteral("lblRevisionYmdOfPrice"));
    btnChangeRevisionYmd = GoodsButton(this, panelRevisionYmdOfPrice, QStringLiteral("btnChangeRevisionYmd"),
                                       QStringLiteral("変更"), 300, 0, 60);
    btnChangeRevisionYmd->setFocusPolicy(Qt::NoFocus);
    btnChangeRevisionYmd->OnClick = [this](TObject*) { ChangeRevisionYmd(); };
    panelRevisionYmdOfPrice->hide();
}

Word TFMQBRCGOODS::Execute3(bool LK_DspF10, QString& LK_Code)
{
    // Opened from another screen just for the reservations of one goods. FStartReserve makes the
    // first activation enter the mode after the goods is loaded, and bFromOther makes leaving the
    // mode close the screen.
    bFromOther = true;
    bFromDenpyo = false;
    bDspF10 = LK_DspF10;
    FMenuID = GoodsMasterMenuId();
    FIsCanUpdate = CanUpdateMenu(FMenuID);
    btourokuMode = false;
    sSelGoodsCD = LK_Code;
    FFirstPage = 0;
    FStartReserve = true;
    ShowModal();
    LK_Code = sLastCode;
    return RetKey;
}

int TFMQBRCGOODS::RateAt(int Ymd) const
{
    // The sales rate on a given day. A fixed rate does not depend on the day; with item 0 the rate
    // of that date is looked up. No choice, no rate or a failed lookup gives 0, as in RateOfItem.
    const int i = cmbUriTaxRit->ItemIndex();
    if (i < 0 || i >= ZeiList.size())
        return 0;
    if (i > 0)
        return ZeiList.at(i).toInt();
    int rate = 0;
    try {
        if (FCmtx && FCmtx->Check_GoodsCmtxNo_Ex(1, Ymd, rate))
            return rate;
    } catch (const std::exception&) {
    }
    return 0;
}

void TFMQBRCGOODS::LoadReservations()
{
    // The rows are derived at the revision date's rate, also on the first
    // entry into the mode.
    rsvTaxRit = RateAt(FRevisionYmd);
    const bool utizei = cbxUtiZei->Checked() && UrKazei() == 1;
    try {
        // The current prices go in together with a function that works out the tax at the revision
        // date's rate, so rsvTaxRit must be set before this call. If reading fails, the error is
        // logged and the list starts as a copy of the current prices.
        TankaListReserve = LoadReservedRows(iNowSEQ, TankaList, utizei, [this](const Currency& Komi) {
            return GoodsPrice::TaxInclusive(Komi, rsvTaxRit, PriceDecimals(), FIsIntPrcCmtx);
        });
        FRsvEntryRow = -1;
    } catch (const std::exception& E) {
        WriteErrorLog(this, E);
        TankaListReserve = TankaList;
        FRsvEntryRow = -1;
    }
    if (!TankaListReserve.isEmpty()) {
        // Loading keeps the stored reserved tax: it is not computed again.
        // A goods sold without tax keeps no tax-included price, so the
        // reserved one its rows hold goes and a row emptied back to the
        // current price is deleted, not rewritten.
        const bool keep = bInSyuseiDisp;
        bInSyuseiDisp = true;
        if (utizei) {
            CalcReserveFromKomi(TankaListReserve[0]);
        } else {
            for (TDisp_Rec& r : TankaListReserve)
                CalcReserveFromKomi(r);
        }
        bInSyuseiDisp = keep;
    }
    // Each goods' reservations open on row 1 at its first price cell, not
    // where the cursor stood on the goods before.
    FRsvRow = 0;
    // The first price cell is the tax-included one for an always tax-inclusive goods and the
    // tax-excluded one otherwise.
    FRsvCol = utizei ? 2 : 1;
}

void TFMQBRCGOODS::CalcReserveFromKomi(TDisp_Rec& Row) const
{
    const int d = PriceDecimals();
    // The reservation counterpart of CalcFromKomi: it uses the revision date's rate and leaves the
    // margin alone, as the reservation grid shows none.
    if (UrKazei() != 1) {
        Row.cKomiTanka = Currency();
        Row.cTaxofTanka = Currency();
        return;
    }
    if (cbxUtiZei->Checked()) {
        Row.cNukiTanka = Currency();
        if (Row.cKomiTanka == Currency())
            Row.cTaxofTanka = Currency();
        else if (!bInSyuseiDisp)
            Row.cTaxofTanka = GoodsPrice::TaxInclusive(Row.cKomiTanka, rsvTaxRit, d, FIsIntPrcCmtx);
        return;
    }
    Row.cTaxofTanka = GoodsPrice::TaxInclusive(Row.cKomiTanka, rsvTaxRit, d, FIsIntPrcCmtx);
    // The tax-excluded price is filled only if it is 0, has no reservation of its own and is not
    // just being loaded. A reserved tax-excluded price of 0 therefore stays as it is.
    if (Row.cNukiTanka == Currency() && Row.isKeepNukiTanka == 1 && !bInSyuseiDisp)
        Row.cNukiTanka = Row.cKomiTanka - Row.cTaxofTanka;
}

void TFMQBRCGOODS::PrepareReservation()
{
    rsvTaxRit = RateAt(FRevisionYmd);
    const bool utizei = cbxUtiZei->Checked() && UrKazei() == 1;
    const int d = PriceDecimals();
    for (int i = 0; i < TankaListReserve.size() && i < TankaList.size(); ++i) {
        TDisp_Rec& r = TankaListReserve[i];
        const TDisp_Rec& c = TankaList.at(i);
        // A keep flag of 1 means that this price has no reservation. It then follows the current
        // price, so a change made to the goods since shows up here; a price with its own
        // reservation is left as stored.
        if (r.isKeepNukiTanka == 1)
            r.cNukiTanka = c.cNukiTanka;
        if (r.isKeepKomiTanka == 1)
            r.cKomiTanka = c.cKomiTanka;
        if (utizei && r.isKeepTaxofTanka == 1)
            r.cTaxofTanka = c.cTaxofTanka;
        // A row without a reserved price has no reserved remark either and takes the current one.
        // For an always tax-inclusive goods price and tax decide this, for others the two prices.
        const bool nothing = utizei ? (r.isKeepKomiTanka == 1 && r.isKeepTaxofTanka == 1)
                                    : (r.isKeepNukiTanka == 1 && r.isKeepKomiTanka == 1);
        if (nothing)
            std::copy(std::begin(c.sBikouofTanka), std::end(c.sBikouofTanka), std::begin(r.sBikouofTanka));
        if (d != 4) {
            r.cNukiTanka = GoodsPrice::CutDecimals(r.cNukiTanka, d);
            r.cKomiTanka = GoodsPrice::CutDecimals(r.cKomiTanka, d);
        }
        // Ordinary goods have their tax worked out at the revision date's rate even where the
        // price itself is kept. An always tax-inclusive goods keeps its tax, since it can be
        // reserved separately.
        if (!utizei)
            r.cTaxofTanka = UrKazei() == 1 ? GoodsPrice::TaxInclusive(r.cKomiTanka, rsvTaxRit, d, FIsIntPrcCmtx) : Currency();
    }
    ShowReserveRows();
}

void TFMQBRCGOODS::ShowReserveRow(const TDisp_Rec& Current, const TDisp_Rec& Reserved, int Row)
{
    const int d = PriceDecimals();
    const bool taxable = UrKazei() == 1;
    const bool utizei = cbxUtiZei->Checked() && taxable;
    const int gr = Row + 1;
    // Writes one cell and its colour together. The font is set for black as well, so a cell that
    // was red loses the colour once its reservation is taken back.
    auto put = [this, gr](int Col, const QString& Text, bool Red) {
        sgrUriTankaReserve->SetCells(Col, gr, Text);
        TFont f = sgrUriTankaReserve->Font();
        f.Color = Red ? static_cast<TColor>(2704588) : clBlack;
        sgrUriTankaReserve->SetCellFont(Col, gr, f);
    };
    // The row numbers stand black on white under the navy titles.
    sgrUriTankaReserve->SetCells(0, gr, QString::number(Row + 1));
    sgrUriTankaReserve->SetCellColor(0, gr, clWhite);
    {
        TFont f = sgrUriTankaReserve->Font();
        f.Color = clBlack;
        sgrUriTankaReserve->SetCellFont(0, gr, f);
    }
    // A price is red when it differs from the current one. The tax is compared only for always
    // tax-inclusive goods; elsewhere it follows from the price and is not a reservation of its
    // own.
    put(1, utizei ? QString() : GoodsPrice::Format(Reserved.cNukiTanka, d), Reserved.cNukiTanka != Current.cNukiTanka);
    put(2, taxable ? GoodsPrice::Format(Reserved.cKomiTanka, d) : QString(), Reserved.cKomiTanka != Current.cKomiTanka);
    put(3, taxable ? GoodsPrice::Format(Reserved.cTaxofTanka, FIsIntPrcCmtx ? 0 : d) : QString(),
        utizei && Reserved.cTaxofTanka != Current.cTaxofTanka);
    sgrUriTankaReserve->SetCells(5, gr, Fixed(Reserved.sBikouofTanka, 28));
}

void TFMQBRCGOODS::ShowReserveRows()
{
    const int rows = int(TankaListReserve.size());
    sgrUriTankaReserve->SetRowCount(std::max(rows, 1) + 1);
    // The two lists are matched by position. A reserved row without a current one is compared with
    // an empty row.
    for (int i = 0; i < rows; ++i)
        ShowReserveRow(i < TankaList.size() ? TankaList.at(i) : TDisp_Rec(), TankaListReserve.at(i), i);
    sgrUriTankaReserve->update();
}

bool TFMQBRCGOODS::CanChooseReserveCell(int Col) const
{
    if (UrKazei() == 1) {
        if (Col == 4)
            return false;
        return cbxUtiZei->Checked() ? Col != 1 : Col != 3;
    }
    return Col == 1 || Col == 5;
}

bool TFMQBRCGOODS::InReserveEditor() const
{
    QWidget* f = QApplication::focusWidget();
    return f == edtUriNukiTanReserve || f == edtUriKomiTanReserve || f == edtTanTaxReserve || f == edtTanbikouReserve;
}

void TFMQBRCGOODS::EnterReserveCell(int Row, int Col)
{
    if (TankaListReserve.isEmpty() || !CanStore())
        return;
    // Read-only users do not get this far, so no editor opens for them. Row and column are brought
    // to something that exists; a column the tax class does not allow becomes the first price
    // column.
    FRsvRow = std::clamp(Row, 0, int(TankaListReserve.size()) - 1);
    FRsvCol = CanChooseReserveCell(Col) ? Col : (cbxUtiZei->Checked() && UrKazei() == 1 ? 2 : 1);
    // The row as it stood when the cursor came into it: F1 out of the row
    // brings it back.
    if (FRsvEntryRow != FRsvRow) {
        FRsvEntryRow = FRsvRow;
        FRsvRowOnEntry = TankaListReserve.at(FRsvRow);
    }
    // Two copies are used: CurrRecReserve for the reserved row and CurrRec for the current prices
    // beside it. LeaveReserveCell needs the second to restore a price when the cell is emptied and
    // to set the keep flags.
    CurrRecReserve = TankaListReserve.at(FRsvRow);
    CurrRec = FRsvRow < TankaList.size() ? TankaList.at(FRsvRow) : TDisp_Rec();
    for (TssEdit* e : {edtUriNukiTanReserve, edtUriKomiTanReserve, edtTanTaxReserve, edtTanbikouReserve})
        e->hide();
    TssEdit* e = FRsvCol == 1 ? edtUriNukiTanReserve : FRsvCol == 2 ? edtUriKomiTanReserve
                                                     : FRsvCol == 3 ? edtTanTaxReserve : edtTanbikouReserve;
    ShowPage(4);
    // Moving the grid's cursor from here is no click of the user's.
    FPlacingReserve = true;
    sgrUriTankaReserve->SetRow(FRsvRow + 1);
    sgrUriTankaReserve->SetCol(FRsvCol);
    FPlacingReserve = false;
    if (FRsvCol == 5)
        e->SetText(Fixed(CurrRecReserve.sBikouofTanka, 28));
    else
        PutValue(e, FRsvCol == 1 ? CurrRecReserve.cNukiTanka
                                      : FRsvCol == 2 ? CurrRecReserve.cKomiTanka : CurrRecReserve.cTaxofTanka);
    // Kept here because these editors have no enter handler that would do it. It is the text as
    // formatted by PutValue, which F1 and a refused price put back.
    oldValue = e->Text();
    const TRect r = sgrUriTankaReserve->CellRect(FRsvCol, FRsvRow + 1);
    e->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    e->show();
    e->setFocus();
    e->selectAll();
    DspGuideMessage(QStringLiteral("改定を予約した単価は赤色で表示されます。取り消す場合は、金額を空欄にしてください。"));
}

bool TFMQBRCGOODS::LeaveReserveCell(bool ByF1)
{
    TssEdit* e = FRsvCol == 1 ? edtUriNukiTanReserve : FRsvCol == 2 ? edtUriKomiTanReserve
                                                     : FRsvCol == 3 ? edtTanTaxReserve : edtTanbikouReserve;
    // Without an open editor there is nothing to take over, and the caller may go on. ByF1 is true
    // when the row is being given up, in which case the text is dropped.
    if (!e->isVisible() || FRsvRow >= TankaListReserve.size())
        return true;
    // The value is read before the editor goes: hiding it moves the focus.
    const bool empty = e->Text().trimmed().isEmpty();
    const Currency v = EditValue(e);
    const QString text = e->Text();
    // A tax-included price beyond nine digits is refused: the previous
    // value comes back and the user stays in the cell to type again.
    if (!ByF1 && FRsvCol == 2 && !empty && (v > Currency(999999999) || v < Currency(-999999999))) {
        e->SetText(oldValue);
        e->setFocus();
        e->selectAll();
        return false;
    }
    // Hiding the editor sends the focus elsewhere, possibly to edtDummy, whose handler would open
    // the cell again at once.
    FPlacingReserve = true;
    e->hide();
    FPlacingReserve = false;
    if (ByF1) {
        ShowReserveRows();
        return true;
    }
    TDisp_Rec& row = TankaListReserve[FRsvRow];
    const TDisp_Rec& cur = CurrRec;
    const bool utizei = cbxUtiZei->Checked() && UrKazei() == 1;
    switch (FRsvCol) {
    case 1:
        // Emptying the cell takes back only the reservation of this price:
        // the tax-included price is not worked out anew at the revision
        // date's rate, which would reserve a price the user never typed.
        if (empty) {
            row.cNukiTanka = cur.cNukiTanka;
        } else if (v != row.cNukiTanka) {
            row.cNukiTanka = v;
            CalcFromNuki(row, rsvTaxRit);
        }
        break;
    case 2:
        // An emptied tax-included price goes back to the current one. For ordinary goods the tax
        // is taken from it at the revision date's rate, for an always tax-inclusive one the
        // reserved tax is left alone.
        if (empty) {
            row.cKomiTanka = cur.cKomiTanka;
            if (!utizei)
                CalcReserveFromKomi(row);
        } else if (!utizei || v != row.cKomiTanka) {
            row.cKomiTanka = v;
            CalcReserveFromKomi(row);
        }
        break;
    case 3:
        // Column 3 can be typed only for an always tax-inclusive goods, where the tax may be
        // reserved apart from the price.
        row.cTaxofTanka = empty ? cur.cTaxofTanka : v;
        break;
    default:
        StrToFixed(row.sBikouofTanka, 26, text.left(26));
        break;
    }
    if (FRsvCol == 1 || FRsvCol == 2) {
        // Flags are derived by comparison, so typing the current price again also removes a
        // reservation. Example: current 100 and 110, typed 120 at 10%: the tax-included price
        // becomes 132 and both flags 0. Emptying the first cell restores 100 with flag 1, while
        // 132 stays reserved.
        row.isKeepNukiTanka = row.cNukiTanka == cur.cNukiTanka ? 1 : 0;
        row.isKeepKomiTanka = row.cKomiTanka == cur.cKomiTanka ? 1 : 0;
    } else if (FRsvCol == 3) {
        row.isKeepTaxofTanka = row.cTaxofTanka == cur.cTaxofTanka ? 1 : 0;
    }
    CurrRecReserve = row;
    ShowReserveRows();
    return true;
}

void TFMQBRCGOODS::ReserveEnter()
{
    const bool taxable = UrKazei() == 1;
    const bool utizei = cbxUtiZei->Checked() && taxable;
    int next = -1;
    switch (FRsvCol) {
    case 1: next = taxable ? 2 : 5; break;
    case 2: next = utizei ? 3 : 5; break;
    case 3: next = 5; break;
    default: next = -1; break;
    }
    // The cell is stored before the next one is chosen; a refused price keeps the cursor where it
    // is.
    if (!LeaveReserveCell(false))
        return;
    if (next > 0) {
        EnterReserveCell(FRsvRow, next);
        return;
    }
    // The same path as PriceEnter, except for its end: after the last remark Enter asks for the
    // store and leaves the mode. If the store is refused or declined, the cursor returns to the
    // cell.
    if (FRsvRow + 1 < TankaListReserve.size()) {
        MoveReserveCell(FRsvRow + 1, utizei ? 2 : 1);
        return;
    }
    if (byoyakuMode && StoreReservedPrices(true))
        LeaveReservationMode(false);
    else if (byoyakuMode)
        EnterReserveCell(FRsvRow, FRsvCol);
}

void TFMQBRCGOODS::ReserveBack()
{
    const bool taxable = UrKazei() == 1;
    const bool utizei = cbxUtiZei->Checked() && taxable;
    TssEdit* e = FRsvCol == 1 ? edtUriNukiTanReserve : FRsvCol == 2 ? edtUriKomiTanReserve
                                                     : FRsvCol == 3 ? edtTanTaxReserve : edtTanbikouReserve;
    int row = FRsvRow, col = FRsvCol;
    switch (FRsvCol) {
    case 1:
        // In the first cell of the first row there is nothing to go back to, and what was typed
        // stays.
        if (FRsvRow == 0)
            return;
        row = FRsvRow - 1;
        break;
    case 2: col = 1; break;
    case 3: col = 2; break;
    default: col = utizei ? 3 : taxable ? 2 : 1; break;
    }
    if (!CanChooseReserveCell(col))
        return;
    // Only an editor that is left gets its previous value back.
    e->SetText(oldValue);
    const bool leavesRow = row != FRsvRow;
    // Inside the row the restored text is stored like typed input, so the flags are set again.
    // When F1 leads out of the row the text is dropped, and the copy from the entry replaces the
    // whole row below.
    LeaveReserveCell(leavesRow);
    // F1 out of a row drops every edit made in it.
    if (leavesRow && FRsvEntryRow == FRsvRow && FRsvRow < TankaListReserve.size()) {
        TankaListReserve[FRsvRow] = FRsvRowOnEntry;
        ShowReserveRows();
    }
    MoveReserveCell(row, col);
}

void TFMQBRCGOODS::MoveReserveCell(int Row, int Col)
{
    // The old row is noted first, because EnterReserveCell changes FRsvRow and may clamp it to the
    // same row.
    const int left = FRsvRow;
    EnterReserveCell(Row, Col);
    // The row left shows no tax until the grid is shown again.
    if (FRsvRow != left && left >= 0 && left + 1 < sgrUriTankaReserve->RowCount())
        sgrUriTankaReserve->SetCells(3, left + 1, QString());
}

void TFMQBRCGOODS::btnCF4ReserveClick()
{
    EnterReservation(true);
}

void TFMQBRCGOODS::EnterReservation(bool StoreFirst)
{
    if (byoyakuMode)
        return;
    if (StoreFirst && TLK_EXEINFO.PcRole != 1 && CanStore()) {
        // CtrlF4 makes StoreGoods ask even if nothing was changed. It is cleared right after the
        // call, before the result is looked at, so it cannot affect a later store.
        if (!TrimRightZen(edtGoodsCode->Text()).isEmpty())
            CtrlF4 = true;
        // Without a code the record is still asked about: what was typed
        // is not dropped unasked when the goods list replaces it.
        const bool ok = StoreGoods(false);
        CtrlF4 = false;
        if (!ok)
            return;
    }
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    int ymd = 0;
    try {
        ymd = PriceRevision::RevisionYmd();
    } catch (const std::exception& E) {
        QBErrorBox(TokuTan::ErrorText(E));
        return;
    }
    // A revision date of 0 means that none is set. A read-only user then has nothing to see.
    // Others must choose one now; without it there is no date whose rate could apply, so the mode
    // is not entered.
    if (ymd == 0) {
        if (!CanStore()) {
            InfoMessage(QStringLiteral("予約された単価はありません。\n予約確認を終了します。"));
            if (bFromOther)
                Close();
            return;
        }
        TFMQBWNPriceRevisionYMD dlg(this);
        if (dlg.Execute() != 13) {
            InfoMessage(QStringLiteral("「単価の改定日」は必須です。\n予約を中止します。 "));
            if (bFromOther) {
                Close();
                return;
            }
            ResetScreen();
            return;
        }
        ymd = PriceRevision::RevisionYmd();
    }
    FRevisionYmd = ymd;
    // A reservation needs a stored goods. From a registration the user picks one in the list
    // first; without a choice the screen goes back to a new registration, and F10 in the list
    // closes this one too.
    if (btourokuMode) {
        bFromItiran = false;
        if (!QBRCGOODSHooks().SelectGoods) {
            ResetScreen();
            return;
        }
        QString code;
        const Word r = QBRCGOODSHooks().SelectGoods(this, code);
        if (r == 13) {
            bFromItiran = true;
            sSelGoodsCD = code;
            btourokuMode = false;
            ResetScreen();
        } else if (r == 121) {
            RetKey = 121;
            Close();
            return;
        } else {
            ResetScreen();
            return;
        }
    }
    // Without a loaded goods there is no price to compare with, so the mode does not start.
    if (sSelGoodsCD.isEmpty() || TrimRightZen(edtGoodsCode->Text()).isEmpty())
        return;
    // From here on keys and buttons act on the reservations. The copy for F7 is taken after
    // PrepareReservation, so that going back returns to the rows as first shown.
    byoyakuMode = true;
    LoadReservations();
    PrepareReservation();
    BackListReserve = TankaListReserve;
    FRsvEntryRow = -1;
    // Captions and pages of the mode.
    SetFKey(4, QStringLiteral("予約終了"));
    SetFKey(6, QString());
    SetFKey(10, QString());
    for (int t : {1, 2, 3, 7})
        SetTool(t, QString());
    SetTool(4, QString());
    if (CanStore())
        SetTool(1, QStringLiteral("税込一括計算"));
    for (TssTabSheet* s : {tbsKihon, tbsSettei, tbsTanka, tbsZaiko})
        s->SetTabVisible(false);
    tbsYoyaku->SetTabVisible(true);
    // Read-only users see the page but cannot enter its cells.
    tbsYoyaku->setEnabled(CanStore());
    ShowPage(4);
    panelRevisionYmdOfPrice->show();
    // The date is common to the whole revision; a screen opened for one goods from elsewhere may
    // show it but not change it.
    btnChangeRevisionYmd->SetEnabled(CanStore() && !bFromOther);
    lblRevisionYmdOfPrice->SetCaption(FormatEraDateWithWeekday(YmdToDate(FRevisionYmd)));
    SetCaption(QStringLiteral("売上単価改定の予約"));
    if (CanStore())
        EnterReserveCell(0, cbxUtiZei->Checked() && UrKazei() == 1 ? 2 : 1);
}

void TFMQBRCGOODS::LeaveReservationMode(bool Restore)
{
    for (TssEdit* e : {edtUriNukiTanReserve, edtUriKomiTanReserve, edtTanTaxReserve, edtTanbikouReserve})
        e->hide();
    // Restore drops the unstored edits by going back to the last copy. That copy is the state at
    // the start of the mode or after the last successful store.
    if (Restore)
        TankaListReserve = BackListReserve;
    FRsvEntryRow = -1;
    // Cleared before the tabs and the focus change, so that handlers which ask for the mode no
    // longer treat the screen as one with reservations.
    byoyakuMode = false;
    if (bFromOther) {
        Close();
        return;
    }
    // The normal pages use today's rate again. Captions and tabs are then set to those of a
    // correction, because the mode can only be left with an existing goods on the screen.
    RateChanged();
    rsvTaxRit = RateAt(FRevisionYmd);
    SetFKey(6, QStringLiteral("タブ切替"));
    SetFKey(10, bDspF10 ? QStringLiteral("ﾌﾙﾒﾆｭｰ") : QString());
    // Only an existing goods has reservations: F7 abandons its correction.
    SetFKey(7, !bDspF10 && CanStore() ? QStringLiteral("修正中止") : QString());
    if (CanStore()) {
        SetTool(1, QStringLiteral("登録"));
        SetTool(3, QStringLiteral("削除"));
        SetFKey(4, QStringLiteral("修正終了"));
    } else {
        SetFKey(4, QStringLiteral("確認終了"));
    }
    SetTool(4, CanStore() ? QStringLiteral("売上単価予約") : QStringLiteral("予約確認"));
    SetTool(7, CanOutputMenu(FMenuID) ? QStringLiteral("一覧表印刷") : QString());
    for (TssTabSheet* s : {tbsKihon, tbsSettei, tbsTanka, tbsZaiko})
        s->SetTabVisible(true);
    tbsYoyaku->SetTabVisible(false);
    btnGoods->SetEnabled(bool(QBRCGOODSHooks().SelectGoods));
    panelRevisionYmdOfPrice->hide();
    SetCaption(QStringLiteral("商品台帳"));
    ShowPage(0);
    if (CanStore())
        FocusField(edtGoodsNM);
}

bool TFMQBRCGOODS::StoreReservedPrices(bool Explicit)
{
    // Uses the same meaning of the result as StoreGoods: true lets the caller go on, also in
    // read-only mode and after the answer No; false keeps the user on the page.
    if (!CanStore())
        return true;
    if (InReserveEditor() && !LeaveReserveCell(false))
        return false;
    if (!Explicit) {
        if (!CanChangeFocus())
            return false;
        if (ConfirmMessage(QStringLiteral("更新しますか？"), {dbkYes, dbkNo}, dbkYes) != dmrYes) {
            // The page's first field takes the focus back into the grid.
            FocusField(edtDummy);
            return true;
        }
    }
    // The selling-price limits apply to the reservations.
    TGoodsStoreInput in = StoreInput();
    // The price check works on a store input, so the reserved rows take the place of the normal
    // ones in it. The input serves this check alone and is not stored.
    in.Prices = TankaListReserve;
    TGoodsCheckFailure fail;
    if (!CheckGoodsPrices(in, fail)) {
        ErrorMessage(fail.Text, {dbkOk}, dbkOk, fail.ErrNo);
        EnterReserveCell(std::max(0, fail.Row), cbxUtiZei->Checked() && UrKazei() == 1 ? 2 : 1);
        return false;
    }
    if (Explicit && ConfirmMessage(QStringLiteral("更新します。ＯＫですか？"), {dbkOk, dbkCancel}, dbkOk) != dmrOk) {
        EnterReserveCell(FRsvRow, FRsvCol);
        return false;
    }
    TReserveStoreInput r;
    r.GoodsSeq = iNowSEQ;
    // Current and reserved rows are handed over together with the tax settings, as whether a price
    // counts as reserved depends on both lists. The lists are matched by row.
    r.Utizei = cbxUtiZei->Checked() && UrKazei() == 1;
    r.UrKazei = UrKazei();
    r.Current = TankaList;
    r.Reserved = TankaListReserve;
    r.MenuId = FMenuID;
    r.LogMenuId = MenuString();
    if (!StoreReservedRows(r)) {
        // The typed reservations stay on the screen for another try.
        EnterReserveCell(FRsvRow, FRsvCol);
        return false;
    }
    // The stored rows become the new copy for F7, so a later F7 returns to them and not to the
    // state before the store.
    BackListReserve = TankaListReserve;
    FRsvEntryRow = -1;
    return true;
}

void TFMQBRCGOODS::ChangeRevisionYmd()
{
    // A refused price stops the change of date, as it does any other move out of the cell.
    if (InReserveEditor() && !LeaveReserveCell(false))
        return;
    TFMQBWNPriceRevisionYMD dlg(this);
    const Word r = dlg.Execute();
    if (r == 13) {
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
        const int ymd = PriceRevision::RevisionYmd();
        // Both dates are looked up before FRevisionYmd is replaced. Taxes are worked out again
        // only if the goods goes by date and the rate really differs; a fixed rate is the same on
        // each day. The copy for F1 is dropped too, as it holds the tax of the former rate.
        if (RateAt(FRevisionYmd) != RateAt(ymd) && cmbUriTaxRit->ItemIndex() == 0) {
            rsvTaxRit = RateAt(ymd);
            for (TDisp_Rec& row : TankaListReserve)
                CalcReserveFromKomi(row);
            FRsvEntryRow = -1;
            ShowReserveRows();
        }
        FRevisionYmd = ymd;
        lblRevisionYmdOfPrice->SetCaption(FormatEraDateWithWeekday(YmdToDate(FRevisionYmd)));
        EnterReserveCell(FRsvRow, FRsvCol);
    } else if (r == 12) {
        // Result 12 ends the mode and keeps the rows as they are. The date is set to 0 only after
        // that, because leaving still looks up a rate with it.
        LeaveReservationMode(false);
        FRevisionYmd = 0;
    } else {
        EnterReserveCell(FRsvRow, FRsvCol);
    }
}

void TFMQBRCGOODS::ReserveBatch()
{
    if (!byoyakuMode || !CanStore())
        return;
    if (InReserveEditor() && !LeaveReserveCell(false))
        return;
    TFMQBAPReserveKomiTan dlg(this);
    // The dialog works on the stored data of this goods. If it is cancelled, the cell is opened
    // again with the rows as they were.
    if (!dlg.ExecuteGoodsMstr(iNowSEQ)) {
        EnterReserveCell(FRsvRow, FRsvCol);
        return;
    }
    // After a batch the screen is built again from the database: goods, stock, then reservations.
    // The order matters, since the reserved rows are laid over the current prices that LoadGoods
    // reads. The former copies for F1 and F7 are replaced as well.
    LoadGoods();
    ShowStockFigures();
    LoadReservations();
    PrepareReservation();
    BackListReserve = TankaListReserve;
    FRsvEntryRow = -1;
    EnterReserveCell(0, cbxUtiZei->Checked() && UrKazei() == 1 ? 2 : 1);
}

void TFMQBRCGOODS::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_011::FormCloseQuery(Sender, CanClose);
    // Two cases close directly: the screen was opened just for the reservations, or F10 in the
    // goods list asked for everything to close (121). Otherwise closing ends the mode first, and a
    // second close is needed to leave the screen.
    if (byoyakuMode && !bFromOther && RetKey != 121) {
        // Closing leaves the mode; unstored reservations are dropped.
        CanClose = false;
        LeaveReservationMode(true);
    }
}
