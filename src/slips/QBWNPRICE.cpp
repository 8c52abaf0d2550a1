/*
 * Lets the user pick one of ten prices kept in the columns of a single QB_GODSMSTR row. Execute
 * stores the goods code and the tax side and runs the window modally. FormShow restores the column
 * layout and writes the titles, then FormActivate reads the prices, which needs the restored Cols
 * to know where to write them. Mouse, wheel and keys move the grid row, and edtNo mirrors it.
 * ChooseRow is the one place that sets FPrice together with RetKey 13, so a price leaves the
 * window only through it.
 */
#include "slips/QBWNPRICE.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBGridUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBSlipDialogHooks.h"

#include <algorithm>

namespace {
// Tied to the table: the price and note column names end in 1 to 10. PriceList, the grid rows and
// the largest accepted number follow this count.
constexpr int wnPriceRows = 10;
constexpr int wnPriceRowHeight = 24;
} // namespace

TFMQBWNPRICE::TFMQBWNPRICE(TComponent* AOwner) : TFMWGPR_121(AOwner)
{
    SetName(QStringLiteral("FMQBWNPRICE"));
    SetCaption(QStringLiteral("特別単価一覧"));
    SetClientSize(500, 430);
    Position = TPosition::poScreenCenter;
    SectionName = QStringLiteral("TFMQBWNPRICE/sgrPrice");

    lblGoodsCD = new TLabel(this, this);
    lblGoodsCD->SetName(QStringLiteral("lblGoodsCD"));
    lblGoodsCD->SetBounds(8, 8, 480, 20);
    lblGoodsNM = new TLabel(this, this);
    lblGoodsNM->SetName(QStringLiteral("lblGoodsNM"));
    lblGoodsNM->SetBounds(8, 28, 480, 20);

    // Ten rows plus the title row: 24 * 11 + 4 = 268 pixels, used for both grids so that their
    // rows stay level.
    const int gridH = wnPriceRowHeight * (wnPriceRows + 1) + 4;
    sgrGyo = new TssStringGrid(this, this);
    sgrGyo->SetName(QStringLiteral("sgrGyo"));
    sgrGyo->SetColCount(1);
    sgrGyo->SetFixedCols(0);
    sgrGyo->SetRowCount(wnPriceRows + 1);
    sgrGyo->SetFixedRows(1);
    sgrGyo->SetDefaultRowHeight(wnPriceRowHeight);
    sgrGyo->SetColWidths(0, 36);
    sgrGyo->SetColAlignment(0, TAlignment::taRightJustify);
    sgrGyo->SetFixedColAlignment(0, TAlignment::taCenter);
    sgrGyo->SetBounds(8, 54, 40, gridH);
    // Neither grid takes the keyboard focus, so typing stays in edtNo while the mouse works in a
    // grid.
    sgrGyo->setFocusPolicy(Qt::NoFocus);

    sgrPrice = new TssStringGrid(this, this);
    sgrPrice->SetName(QStringLiteral("sgrPrice"));
    sgrPrice->SetColCount(2);
    sgrPrice->SetFixedCols(0);
    sgrPrice->SetRowCount(wnPriceRows + 1);
    sgrPrice->SetFixedRows(1);
    sgrPrice->SetDefaultRowHeight(wnPriceRowHeight);
    sgrPrice->SetOptions(sgrPrice->Options() << goRowSelect << goColMoving << goColSizing);
    sgrPrice->SetColWidths(0, 140);
    sgrPrice->SetColWidths(1, 280);
    sgrPrice->SetBounds(50, 54, 442, gridH);
    sgrPrice->setFocusPolicy(Qt::NoFocus);

    qryGoods = new TFDQuery(this);
    qryGoods->SetName(QStringLiteral("qryGoods"));
    qryGoods->SQL->SetText(QStringLiteral("SELECT * FROM QB_GODSMSTR WHERE GOODS_CD = :PRM_CD"));

    edtNo->SetMaxLength(2);
    Cols = {0, 1};

    sgrPrice->OnClick = [this](TObject*) {
        ShowRowNumber();
        edtNo->SetFocus();
        edtNo->SelectAll();
    };
    sgrPrice->OnDblClick = [this](TObject*) {
        // Row 0 is the title row and holds no price.
        if (sgrPrice->Row() >= 1)
            ChooseRow(sgrPrice->Row());
    };
    sgrGyo->OnClick = [this](TObject*) {
        edtNo->SetFocus();
        edtNo->SelectAll();
    };
    sgrGyo->OnDblClick = [this](TObject*) {
        const int r = sgrGyo->Row();
        if (r >= 1 && r <= static_cast<int>(PriceList.size()))
            ChooseRow(r);
    };
    sgrPrice->OnColumnMoved = [this](TObject*, int From, int To) {
        // Cols must follow the move at once, since later writes go through it: with the two
        // columns swapped it is {1, 0}, and LoadPrices puts the price into grid column 1.
        MoveGridColumnOrder(From, To, Cols);
        NoteColumnMoved();
        edtNo->SetFocus();
        edtNo->SelectAll();
    };
    sgrPrice->OnMouseWheel = [this](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
        // One wheel event moves the current row by one, whatever the size of the delta; Handled
        // keeps the grid from scrolling by itself as well.
        MoveByKey(WheelDelta < 0 ? VK_DOWN : VK_UP);
        Handled = true;
    };

    btnF1->OnClick = [this](TObject*) {
        RetKey = 112;
        Close();
    };
    btnF4->OnClick = [this](TObject*) { ChooseByNumber(); };
    btnF5->OnClick = [this](TObject*) { OpenGoodsMaster(); };
    btnF7->OnClick = [this](TObject*) {
        RetKey = 115;
        Close();
    };

    DoCreate();
}

TFMQBWNPRICE::~TFMQBWNPRICE()
{
    DoDestroy();
}

// LK_Price is written only for 13, so the caller's value survives the other ways out. RetKey is
// cleared first because a 13 left from an earlier run would pass for a new choice.
Word TFMQBWNPRICE::Execute(const QString& LK_GoodsCD, bool LK_IsZeiKomi, Currency& LK_Price)
{
    FCode = LK_GoodsCD;
    FlgZeiKomi = LK_IsZeiKomi;
    FPrice = Currency();
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_Price = FPrice;
    return RetKey;
}

void TFMQBWNPRICE::FormShow(TObject* Sender)
{
    TFMWGPR_121::FormShow(Sender);
    lblGoodsCD->SetCaption(QString());
    lblGoodsNM->SetCaption(QString());
    LoadGridLayout(SectionName, sgrPrice, Cols, 2);
    sgrGyo->SetCells(0, 0, QStringLiteral("行"));
    for (int i = 1; i <= wnPriceRows; ++i)
        sgrGyo->SetCells(0, i, QStringLiteral("%1").arg(i, 2));
    // Comes after LoadGridLayout and goes through Cols, so a price column the user has moved still
    // gets its own alignment and title.
    sgrPrice->SetColAlignment(Cols.value(0), TAlignment::taRightJustify);
    sgrPrice->SetColAlignment(Cols.value(1), TAlignment::taLeftJustify);
    sgrPrice->SetCells(Cols.value(0), 0, FlgZeiKomi ? QStringLiteral("税込み単価") : QStringLiteral("税抜き単価"));
    sgrPrice->SetCells(Cols.value(1), 0, QStringLiteral("備考"));
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(1, 512);
    SetFunctionButton(4, 584);
    if (TLK_EXEINFO.PcRole != 1 && CanUpdateMenu(QStringLiteral("H3_1")))
        SetFunctionButton(5, 5408);
    SetFunctionButton(7, 5615);
    EndFunctionButtonUpdate();
    DspGuideMessage(QStringLiteral("行番号で選択してください。"));
}

void TFMQBWNPRICE::FormActivate(TObject* Sender)
{
    TFMWGPR_121::FormActivate(Sender);
    LoadPrices();
}

void TFMQBWNPRICE::LoadPrices()
{
    // Blank items first: the list has its full length even when the goods is not found or the read
    // fails, and the display loop can index it without a test.
    PriceList.assign(wnPriceRows, TWNPriceItem());
    FKeta = 0;
    try {
        qryGoods->Close();
        qryGoods->Connection = nullptr;
        qryGoods->ConnectionName = DMConnectionName();
        qryGoods->ParamByName(QStringLiteral("PRM_CD"))->SetValue(FCode);
        qryGoods->Open();
        if (!qryGoods->Eof()) {
            for (int i = 1; i <= wnPriceRows; ++i) {
                // The tax side picks the column family: for i = 3 it is UR_KOMI_PRC3 with
                // FlgZeiKomi set, otherwise UR_NUKI_PRC3.
                const QString col = (FlgZeiKomi ? QStringLiteral("UR_KOMI_PRC") : QStringLiteral("UR_NUKI_PRC"))
                                    + QString::number(i);
                TWNPriceItem& item = PriceList[static_cast<std::size_t>(i - 1)];
                // The column holds the price times 10,000, which is the raw form of Currency:
                // 1234500 becomes 123.45.
                item.Price = Currency::FromRaw(qryGoods->FieldByName(col)->GetAsLargeInt());
                item.Note = qryGoods->FieldByName(QStringLiteral("SPECIAL_PRC_OTLN%1").arg(i))->GetAsString().left(26);
            }
            FKeta = qryGoods->FieldByName(QStringLiteral("UR_PRICE_KETA"))->GetAsInteger();
            lblGoodsCD->SetCaption(qryGoods->FieldByName(QStringLiteral("GOODS_CD"))->GetAsString());
            lblGoodsNM->SetCaption(qryGoods->FieldByName(QStringLiteral("GOODS_NM"))->GetAsString());
        }
        qryGoods->Close();
    } catch (const std::exception& E) {
        WriteErrorLog(this, E);
        QBErrorBox(ExceptionText(E));
    }
    // A loop of its own because FKeta is read only after the ten prices, and because it must also
    // run after a failed read to overwrite older texts.
    for (int i = 0; i < wnPriceRows; ++i) {
        const TWNPriceItem& item = PriceList[static_cast<std::size_t>(i)];
        const QString text = DMQB_MASTER ? DMQB_MASTER->SyousuDisp(FKeta, item.Price.ToDouble())
                                         : item.Price.ToString();
        sgrPrice->SetCells(Cols.value(0), i + 1, text);
        sgrPrice->SetCells(Cols.value(1), i + 1, item.Note);
    }
    sgrPrice->SetTopRow(1);
    SetCurrentRow(1);
    edtNo->SetFocus();
    edtNo->SelectAll();
}

void TFMQBWNPRICE::SetCurrentRow(int ARow)
{
    // Steps past either end stop at the edge: page down by 10 from row 5 gives 15, cut to 10; up
    // from row 1 gives 0, raised to 1.
    const int row = std::clamp(ARow, 1, wnPriceRows);
    sgrPrice->SetRow(row);
    ShowRowNumber();
}

void TFMQBWNPRICE::ShowRowNumber()
{
    // The number counts from the first visible row: with TopRow 3 and Row 5 the field shows 3.
    // ChooseByNumber reverses this sum, so the two must change together.
    edtNo->SetText(QString::number(sgrPrice->Row() - sgrPrice->TopRow() + 1));
    edtNo->SelectAll();
}

void TFMQBWNPRICE::ChooseRow(int ARow)
{
    if (ARow < 1 || ARow > static_cast<int>(PriceList.size()))
        return;
    sgrPrice->SetRow(ARow);
    FPrice = PriceList[static_cast<std::size_t>(ARow - 1)].Price;
    RetKey = 13;
    Close();
}

void TFMQBWNPRICE::ChooseByNumber()
{
    bool ok = false;
    const int n = edtNo->Text().trimmed().toInt(&ok);
    // TopRow 3 and number 3 give row 5. Text that is no number, or a number outside 1 to 10,
    // chooses nothing and the field returns to the current row's number.
    const int row = sgrPrice->TopRow() + n - 1;
    if (ok && n >= 1 && n <= wnPriceRows && row >= 1 && row <= static_cast<int>(PriceList.size())) {
        ChooseRow(row);
        return;
    }
    ShowRowNumber();
}

void TFMQBWNPRICE::MoveByKey(Word Key)
{
    // At least 1, so the page keys still move when no full row is visible.
    const int page = std::max(1, sgrPrice->VisibleRowCount());
    int row = sgrPrice->Row();
    switch (Key) {
    case VK_UP: --row; break;
    case VK_DOWN: ++row; break;
    case VK_PRIOR: row -= page; break;
    case VK_NEXT: row += page; break;
    case VK_HOME: row = 1; break;
    case VK_END: row = wnPriceRows; break;
    default: return;
    }
    SetCurrentRow(row);
}

void TFMQBWNPRICE::OpenGoodsMaster()
{
    if (!QBSlipDialogHooks().GoodsMaster) {
        QBSlipDialogMissing(QStringLiteral("商品の確認･登録･削除"));
        return;
    }
    // The dialog works on a copy, so the reload afterwards still reads the goods this window was
    // opened for.
    QString code = FCode;
    QBSlipDialogHooks().GoodsMaster(this, false, code);
    LoadPrices();
}

void TFMQBWNPRICE::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_121::FormKeyDown(Sender, Key, Shift);
    // With Shift, Ctrl or Alt held the key keeps its usual work in the field, such as Shift+Home
    // marking text.
    if (!Shift.Empty())
        return;
    switch (Key) {
    case VK_RETURN:
        Key = 0;
        ChooseByNumber();
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
        // The key is passed on before it is cleared; clearing it first would send 0 and move
        // nothing.
        MoveByKey(Key);
        Key = 0;
        break;
    default:
        break;
    }
}

void TFMQBWNPRICE::FormClose(TObject* Sender, TCloseAction& Action)
{
    SaveGridLayout(SectionName, sgrPrice, Cols);
    TFMWGPR_121::FormClose(Sender, Action);
}
