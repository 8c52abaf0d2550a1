/*
 * Shows the lines of a slip in a modal grid with quantity, pack size, number of cases and loose
 * rest, and opens a dialog with the current line's quantity by warehouse. Execute copies the slip
 * and its lines into the window before showing it; activation loads the trade kinds, draws the
 * rows through the grid control's callbacks and enters row 1. RowEnter keeps the current line and
 * the flag that it has a warehouse breakdown, on which F8, Enter and double-click rely. The slip's
 * kind steers the decimals, the trade kind lookup and the mode handed to the dialog.
 */
#include "slips/QBCFSURYO.h"

#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"

#include <algorithm>
#include <cmath>

// Kinds outside both groups take the larger of the two settings, so no digit of either is cut:
// kind 15 with 1 and 3 decimals shows 3.
int CFSuryo_QtyDecimals(int Kind, const TMeisai_Rec& Line)
{
    if (Kind < 3 || Kind == 11 || Kind == 12)
        return Line.WKG_UR_SURYO_KETA;
    if (Kind == 5 || Kind == 6 || Kind == 13 || Kind == 14)
        return Line.WKG_SI_SURYO_KETA;
    return std::max(Line.WKG_UR_SURYO_KETA, Line.WKG_SI_SURYO_KETA);
}

// Returns false only for kinds 1, 2, 5 and 6 without a trade kind, and then leaves Mode untouched.
// Kind 5 with KndTrade 3 gives srSireMod; with KndTrade 2 it falls back to srUri.
bool CFSuryo_SokoMode(int Kind, bool Found, int KndTrade, TkndSuryo& Mode)
{
    switch (Kind) {
    case 1:
    case 2:
        if (!Found)
            return false;
        Mode = KndTrade == 3 ? srUriMod : srUri;
        return true;
    case 5:
    case 6:
        if (!Found)
            return false;
        Mode = KndTrade == 1 ? srSire : KndTrade == 3 ? srSireMod : srUri;
        return true;
    case 11: Mode = srSyukoMod; return true;
    case 12: Mode = srSyuko; return true;
    case 13: Mode = srNyuko; return true;
    case 14: Mode = srNyukoMod; return true;
    case 15: Mode = srFuriUke; return true;
    case 16: Mode = srFuriFuri; return true;
    default: Mode = srUri; return true;
    }
}

namespace {
constexpr int cfSuryoColWidths[7] = {23, 44, 262, 114, 114, 97, 114};
} // namespace

TFMQBCFSURYO::TFMQBCFSURYO(TComponent* AOwner) : TFMWGPR_0C1(AOwner)
{
    SetName(QStringLiteral("FMQBCFSURYO"));
    SetCaption(QStringLiteral("数量内訳一覧"));
    Position = TPosition::poScreenCenter;

    sgrGyo = new TssStringGrid(this, this);
    sgrGyo->SetName(QStringLiteral("sgrGyo"));
    sgrGyo->SetColCount(7);
    sgrGyo->SetFixedCols(0);
    sgrGyo->SetRowCount(2);
    sgrGyo->SetFixedRows(1);
    sgrGyo->SetOptions(sgrGyo->Options() << goRowSelect);
    int w = 4;
    for (int c = 0; c < 7; ++c) {
        sgrGyo->SetColWidths(c, cfSuryoColWidths[c]);
        w += cfSuryoColWidths[c] + 1;
        sgrGyo->SetFixedColAlignment(c, TAlignment::taCenter);
    }
    sgrGyo->SetColAlignment(0, TAlignment::taRightJustify);
    sgrGyo->SetColAlignment(1, TAlignment::taCenter);
    sgrGyo->SetColAlignment(2, TAlignment::taLeftJustify);
    for (int c = 3; c < 7; ++c)
        sgrGyo->SetColAlignment(c, TAlignment::taRightJustify);
    const QStringList titles{QStringLiteral("行"),   QStringLiteral("区分"),   QStringLiteral("商　品　名"),
                             QStringLiteral("取引数量"), QStringLiteral("入数"), QStringLiteral("ケース数"),
                             QStringLiteral("バラ数")};
    for (int c = 0; c < 7; ++c)
        sgrGyo->SetCells(c, 0, titles.at(c));
    // The widths add up to 768, plus 7 for the lines and 4 at the start makes w 779. The grid thus
    // starts at (801 - 779) / 2 = 11 and is 799 wide, the extra 20 being added on the right.
    sgrGyo->SetBounds((801 - w) / 2, 8, w + 20, 322);
    sgrGyo->OnSelectCell = [this](TObject*, int, int ARow, bool& CanSelect) {
        CanSelect = true;
        // Row 0 holds the titles, so entering it must not replace the current line.
        if (ARow >= 1)
            RowEnter(ARow);
    };
    sgrGyo->OnDblClick = [this](TObject*) { ShowSoko(); };

    msgBar = new TaaMessageBar(this, this);
    msgBar->SetName(QStringLiteral("msgBar"));
    msgBar->SetImageType(TssMsgBarImageType::itHeart);
    msgBar->SetBounds(8, 338, 785, 36);

    qryTradKind = new TFDQuery(this);
    qryTradKind->SetName(QStringLiteral("qryTradKind"));
    qryTradKind->SQL->SetText(
        QStringLiteral("SELECT * FROM QB_TRADKIND WHERE KND_SEL_TRADE = :KND_SEL_TRADE ORDER BY DSP_ORDER"));

    FList = NewMeisaiList();
    // Created without an owner, so the destructor has to delete it.
    FGridCtrl = new TObj_GridControl(nullptr);
    FGridCtrl->SetGrid(sgrGyo);
    FGridCtrl->OnDispRow = [this](TObject*, int, int ARow, int Index, bool) { DispRow(ARow, Index); };
    FGridCtrl->OnClearRow = [this](TObject*, int, int ARow, int, bool) { ClearRow(ARow); };

    btnF2->OnClick = [this](TObject*) { MoveRow(VK_PRIOR); };
    btnF3->OnClick = [this](TObject*) { MoveRow(VK_NEXT); };
    btnF4->OnClick = [this](TObject*) { Close(); };
    btnF5->OnClick = [this](TObject*) { ChangeGoodsDsp(); };
    btnF8->OnClick = [this](TObject*) { ShowSoko(); };

    DoCreate();
}

TFMQBCFSURYO::~TFMQBCFSURYO()
{
    DoDestroy();
    // The grid control goes before FList, because Execute handed it that list.
    delete FGridCtrl;
    FGridCtrl = nullptr;
    MeisaiList_Free(FList);
    FList = nullptr;
}

void TFMQBCFSURYO::SetTitleColor(TColor Value)
{
    FTitleColor = Value;
    sgrGyo->SetFixedColor(Value);
}

Word TFMQBCFSURYO::Execute(const TSlip_Rec& LK_Slip_Rec, const TObj_List* LK_MeisaiList)
{
    RetKey = 0;
    FSlip_Rec = LK_Slip_Rec;
    // The copy's list references are not ours: the lines live in FList.
    FSlip_Rec.Meisai_List = nullptr;
    FSlip_Rec.Tegata_List = nullptr;
    MeisaiList_Copy(LK_MeisaiList, FList);
    const int n = FList->Count();
    // One row for the titles and at least one below: 5 lines give 6 rows, and an empty slip gives
    // 2, the second staying blank.
    sgrGyo->SetRowCount(std::max(n, 1) + 1);
    FGridCtrl->SetList(n > 0 ? FList : nullptr);
    ShowModal();
    return 0;
}

// Gates both the loading and the lookup of trade kinds; the two must agree, or lines would be
// looked up in a list that was never filled.
bool TFMQBCFSURYO::IsSalesOrPurchase() const
{
    const int k = FSlip_Rec.KND_DENPYO_INP;
    return k < 3 || k == 5 || k == 6;
}

// The pointer refers into FTradKindList and is valid only until LoadTradKinds refills it.
const TCFSuryoTradKind* TFMQBCFSURYO::FindTradKind(int TradeSeq) const
{
    for (const auto& t : FTradKindList)
        if (t.TRADE_SEQ == TradeSeq)
            return &t;
    return nullptr;
}

void TFMQBCFSURYO::FormShow(TObject* Sender)
{
    TFMWGPR_0C1::FormShow(Sender);
    sgrGyo->SetFixedColor(FTitleColor);
    TFont f = sgrGyo->Font();
    f.Color = clWhite;
    sgrGyo->SetRowFont(0, f);
    msgBar->SetCaption(LoadStr(1052));
    DispKeys();
}

void TFMQBCFSURYO::DispKeys()
{
    // Everything is cleared first, so a key not set below stays blank. Key 5 has one text for each
    // goods display and must be redrawn after a change.
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(4, 586);
    SetFunctionButton(5, FGoodsDspInfo == gdiName ? 3619 : FGoodsDspInfo == gdiType ? 3620 : 5420);
    SetFunctionButton(8, FIsSoko ? 5721 : 0);
    EndFunctionButtonUpdate();
}

void TFMQBCFSURYO::GoodsTitle()
{
    sgrGyo->SetCells(2, 0, FGoodsDspInfo == gdiName   ? QStringLiteral("商　品　名")
                           : FGoodsDspInfo == gdiType ? QStringLiteral(" 商品規格 ")
                                                      : QStringLiteral("商品コード"));
}

void TFMQBCFSURYO::LoadTradKinds()
{
    // Emptied before the early return, so kinds from an earlier slip cannot match lines of this
    // one.
    FTradKindList.clear();
    if (!IsSalesOrPurchase())
        return;
    qryTradKind->Close();
    qryTradKind->Connection = nullptr;
    qryTradKind->ConnectionName = DMConnectionName();
    qryTradKind->ParamByName(QStringLiteral("KND_SEL_TRADE"))->SetValue(FSlip_Rec.KND_DENPYO_INP);
    qryTradKind->Open();
    for (; !qryTradKind->Eof(); qryTradKind->Next()) {
        TCFSuryoTradKind t;
        t.TRADE_SEQ = qryTradKind->FieldByName(QStringLiteral("TRADE_SEQ"))->GetAsInteger();
        StrToFixed(t.TRADE_SNM, 12, qryTradKind->FieldByName(QStringLiteral("TRADE_SNM"))->GetAsString());
        t.KND_TRADE = qryTradKind->FieldByName(QStringLiteral("KND_TRADE"))->GetAsInteger();
        FTradKindList.push_back(t);
    }
    qryTradKind->Close();
}

void TFMQBCFSURYO::FormActivate(TObject* Sender)
{
    TFMWGPR_0C1::FormActivate(Sender);
    // Must come before RefreshAll, since DispRow looks up each line's trade kind.
    LoadTradKinds();
    FGridCtrl->SetEditMode(false);
    FGridCtrl->RefreshAll();
    sgrGyo->SetFocus();
    sgrGyo->SetRow(1);
    // Called directly so that the current line and F8 are set even if the grid already stood on
    // row 1.
    RowEnter(1);
}

void TFMQBCFSURYO::ClearRow(int ARow)
{
    for (int c = 0; c < 7; ++c)
        sgrGyo->SetCells(c, ARow, QString());
}

void TFMQBCFSURYO::DispRow(int ARow, int Index)
{
    const TMeisai_Rec m = MeisaiList_Get(FList, Index);
    const int kind = FSlip_Rec.KND_DENPYO_INP;
    const int d = CFSuryo_QtyDecimals(kind, m);
    const TCFSuryoTradKind* t = IsSalesOrPurchase() ? FindTradKind(m.TRADE_SEQ) : nullptr;
    // 0 stands for no trade kind; such a line still shows its quantity.
    const int kndTrade = t ? t->KND_TRADE : 0;

    sgrGyo->SetCells(0, ARow, QString::number(Index + 1));
    sgrGyo->SetCells(1, ARow, t ? FixedToStr(t->TRADE_SNM) : QString());
    sgrGyo->SetCells(2, ARow, FGoodsDspInfo == gdiName   ? FixedToStr(m.GOODS_NM)
                              : FGoodsDspInfo == gdiType ? FixedToStr(m.GOODS_TYPE)
                                                         : FixedToStr(m.GOODS_CD));
    // Blanked first, because the two exits below leave some of these cells unwritten and the row
    // may hold another line's figures.
    for (int c = 3; c < 7; ++c)
        sgrGyo->SetCells(c, ARow, QString());
    // Amount-only lines have no quantity.
    if (kndTrade == 2 || kndTrade == 4)
        return;
    sgrGyo->SetCells(3, ARow, FormatFloat(FormatCommaByDecimals(d), m.TRD_SU.ToDouble()));
    // Without a pack size there is nothing to divide by, and the last three cells stay empty.
    if (m.IRI_SU != Currency()) {
        const int di = std::min(m.WKG_UR_SURYO_KETA, m.WKG_SI_SURYO_KETA);
        // Cases and rest come from the same two amounts, so they add up again: 50 with 12 per case
        // gives 4 cases and 2 loose.
        const auto cases = Currency::WholeTimes(m.TRD_SU, m.IRI_SU);
        sgrGyo->SetCells(4, ARow, FormatFloat(FormatCommaByDecimals(di), m.IRI_SU.ToDouble()));
        sgrGyo->SetCells(5, ARow, FormatFloat(QStringLiteral("#,0"), static_cast<double>(cases)));
        const Currency bara = Currency::RestAfterWholeTimes(m.TRD_SU, m.IRI_SU);
        sgrGyo->SetCells(6, ARow, FormatFloat(FormatCommaByDecimals(d), bara.ToDouble()));
    }
}

void TFMQBCFSURYO::RowEnter(int ARow)
{
    const int i = ARow - 1;
    // An empty slip still has a blank row 1, which ends up here and gets an initialised record
    // without a breakdown.
    if (i < 0 || i >= FList->Count()) {
        MeisaiRec_Init(FCurrRec);
        FCurrRec.Soko_List = nullptr;
        FIsSoko = false;
    } else {
        FCurrRec = MeisaiList_Get(FList, i);
        const int k = FSlip_Rec.KND_DENPYO_INP;
        // Kinds 0 and 17 offer no breakdown even when the line carries a list.
        FIsSoko = k != 0 && k != 17 && FCurrRec.Soko_List && FCurrRec.Soko_List->Count() > 0;
    }
    SetFunctionButton(8, FIsSoko ? 5721 : 0);
}

void TFMQBCFSURYO::MoveRow(Word Key)
{
    const int last = std::max(1, FList->Count());
    // At least 1, so a page key still moves when the grid reports no visible rows.
    const int page = std::max(1, sgrGyo->VisibleRowCount());
    const int row = std::clamp(sgrGyo->Row(), 1, last);
    int target = row;
    switch (Key) {
    case VK_PRIOR: target = row - page; break;
    case VK_NEXT: target = row + page; break;
    case VK_UP: target = row - 1; break;
    case VK_DOWN: target = row + 1; break;
    default: break;
    }
    target = std::clamp(target, 1, last);
    // The view scrolls along with the row. With 20 lines, 10 visible, top row 6 and row 15,
    // VK_NEXT aims at row 25 and stops at 20, while the top row aims at 16 and stops at 11, which
    // keeps the last page full.
    if (Key == VK_PRIOR)
        sgrGyo->SetTopRow(std::max(1, sgrGyo->TopRow() - page));
    else if (Key == VK_NEXT)
        sgrGyo->SetTopRow(std::clamp(sgrGyo->TopRow() + page, 1, std::max(1, last - page + 1)));
    sgrGyo->SetRow(target);
    RowEnter(target);
}

void TFMQBCFSURYO::ChangeGoodsDsp()
{
    // Cycles from name to type to code and back to name; title, rows and key text are then redrawn
    // to match.
    FGoodsDspInfo = FGoodsDspInfo == gdiName ? gdiType : FGoodsDspInfo == gdiType ? gdiCode : gdiName;
    GoodsTitle();
    FGridCtrl->RefreshAll();
    DispKeys();
}

void TFMQBCFSURYO::ShowSoko()
{
    // Enter and double-click arrive here too, even while F8 is blank.
    if (!FIsSoko)
        return;
    const int kind = FSlip_Rec.KND_DENPYO_INP;
    const TCFSuryoTradKind* t = IsSalesOrPurchase() ? FindTradKind(FCurrRec.TRADE_SEQ) : nullptr;
    TkndSuryo mode = srUri;
    // A sales or purchase line whose trade kind was not loaded gives no mode, so nothing opens.
    if (!CFSuryo_SokoMode(kind, t != nullptr, t ? t->KND_TRADE : 0, mode))
        return;
    if (!QBSlipDialogHooks().SuryoBySokoCF) {
        QBSlipDialogMissing(QStringLiteral("倉庫別数量"));
        return;
    }
    QBSlipDialogHooks().SuryoBySokoCF(this, FTitleColor, mode, FCurrRec, FCurrRec.Soko_List);
}

void TFMQBCFSURYO::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_0C1::FormKeyDown(Sender, Key, Shift);
    // The base handler has already had the key; combinations with Shift, Ctrl or Alt are left to
    // it.
    if (!Shift.Empty())
        return;
    switch (Key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        MoveRow(Key);
        // Cleared so that the grid does not move the row a second time.
        Key = 0;
        break;
    case VK_RETURN:
        Key = 0;
        ShowSoko();
        break;
    default:
        break;
    }
}

void TFMQBCFSURYO::FormClose(TObject* Sender, TCloseAction& Action)
{
    qryTradKind->Close();
    TFMWGPR_0C1::FormClose(Sender, Action);
}
