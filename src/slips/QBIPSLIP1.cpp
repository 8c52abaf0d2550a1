// The sales slip screen: creation, layout, start modes, the start sequence
// and the display of header, totals and info panels.
#include "slips/QBIPSLIP1.h"
#include "slips/QBIPSlipFrame_Register.h"
#include "slips/QBMCSLIPDISP.h"

#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssSlipControls.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "slips/QBMCSLIPMAIN.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssDate.h"

#include <QApplication>
#include <algorithm>

namespace {

using SlipCtl::Cbx;
using SlipCtl::Edt;
using SlipCtl::Lbl;
using SlipCtl::Pnl;

} // namespace

// One shared set of hooks, created on the first call. It is returned by reference, so a change
// made by one caller is seen by the others.
TQBIPSLIP1Hooks& QBIPSLIP1Hooks()
{
    static TQBIPSLIP1Hooks hooks;
    return hooks;
}

// Assigns a fresh default object over the shared one. References already taken from QBIPSLIP1Hooks
// stay valid and see the reset values.
void ResetQBIPSLIP1Hooks()
{
    QBIPSLIP1Hooks() = TQBIPSLIP1Hooks{};
}

// ---- creation -------------------------------------------------------------------

TFMQBIPSLIP1::TFMQBIPSLIP1(TComponent* AOwner) : TFMQBIPSlipFrame(AOwner)
{
    SetName(QStringLiteral("FMQBIPSLIP1"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPSLIP1"));
    KeyPreview = true;
    SetClientSize(1024, 720);
    // The lists are created before Calc is wired to them. Calc keeps plain pointers to these lists
    // and to the two slip records, so the rest of the class must refill them in place and not
    // exchange them while the screen lives.
    MList = NewMeisaiList();
    OldList = NewMeisaiList();
    CurrSokoList = NewSokoList();
    // Starts as null because FormDestroy frees the lists of CurrRec, even when no line was ever
    // entered.
    CurrRec.Soko_List = nullptr;
    Calc.Slip = &Slip_Rec;
    Calc.OldSlip = &Old_Rec;
    Calc.MList = MList;
    Calc.OldList = OldList;
    pnlForm = Pnl(this, this, QStringLiteral("pnlForm"), 0, 96, 1024, 520);
    // The three builders create the controls that FldAllItems and the Bind calls below refer to,
    // so they have to run first.
    BuildHeader();
    BuildLines();
    BuildFooter();
    // Looks up earlier sales prices of one item for one customer, from a start date on. The newest
    // slip comes first and its lines in their own order, so the first record holds the latest
    // price.
    qryCopyPrice = new TFDQuery(this);
    qryCopyPrice->SetName(QStringLiteral("qryCopyPrice"));
    qryCopyPrice->SQL->SetText(QStringLiteral(
        "SELECT M.TRD_PRC1 FROM QB_URMEISAI M INNER JOIN QB_URDENPYO D ON D.DENPYO_ID = M.DENPYO_ID "
        "WHERE M.TRADE_TYPE IN (101, 102, 103, 120, 201, 202, 203, 220) AND M.GOODS_CD = :GOODS_CD "
        "AND D.TRD_YMD >= :ST_YMD AND D.CSTM_CD = :CSTM_CD AND D.KND_DENPYO_INP = :KND_DENPYO_INP "
        "AND D.KND_MEISAI_INP = :KND_MEISAI_INP AND D.IS_MUKO = 0 ORDER BY D.DENPYO_ID DESC, M.MEISAI_NO"));
    // Lists slips of one kind from a date on, newest first. A negative LINK_CD switches the link
    // filter off: -1 gives the slips of all customers. LINK_CD and LINK_CD2 are two parameters for
    // one value, so both must be filled alike.
    qryDispSlip = new TFDQuery(this);
    qryDispSlip->SetName(QStringLiteral("qryDispSlip"));
    qryDispSlip->SQL->SetText(QStringLiteral(
        "SELECT D.DENPYO_ID, D.KND_DENPYO_INP FROM QB_URDENPYO D WHERE D.KND_DENPYO_INP = :KND_DENPYO_INP "
        "AND D.IS_MUKO = 0 AND D.TRD_YMD >= :TRD_YMD AND (CAST(:LINK_CD AS INTEGER) < 0 OR EXISTS (SELECT 1 FROM QB_TOKULINK L "
        "WHERE L.CSTM_CD = D.CSTM_CD AND L.LINK_CD = :LINK_CD2)) ORDER BY D.DENPYO_ID DESC"));

    // Holds the entry fields of header, line and footer together. A new entry field belongs in
    // this list as well as in its builder.
    FldAllItems = {edtCstmCD, edtCstmNM, edtBranchNM, edtTantoCD, edtClssCD, edtSlipNo, ipdYMD, cbxDomain,
                   cbxSlipTenka, cbxYoteiT, cbxTrade, cbxKazei, edtGoodsCD, edtGoodsNM, edtGoodsType, edtUnit,
                   edtSuu, edtPrice1, edtGak, edtPrice2, cbxJigyoKbn, edtTekiyo, edtOTLN};
    BindEvents();
    BindLineEvents();
    BindToolEvents();
    // Comes last, when controls, queries and event bindings all exist, so that whatever it
    // triggers finds a complete form.
    DoCreate();
}

TFMQBIPSLIP1::~TFMQBIPSLIP1()
{
    // Called from this destructor and not left to a base class: while this body runs, a virtual
    // call still reaches the overrides of this class.
    DoDestroy();
}

// Undoes the constructor in a careful order. The close event goes out while the slip data still
// exists, the base class follows, and the grid loses its list before the list is freed, so it
// cannot draw from released lines.
void TFMQBIPSLIP1::FormDestroy(TObject* Sender)
{
    ReleaseSlipPartners();
    if (FOnCloseSlip)
        FOnCloseSlip(this);
    TFMWGPR_011::FormDestroy(Sender);
    if (GridCtrl)
        GridCtrl->SetList(nullptr);
    MeisaiList_Free(MList);
    MeisaiList_Free(OldList);
    // Set to null so that later code cannot mistake the freed lists for live ones.
    MList = OldList = nullptr;
    MeisaiRec_FreeLists(CurrRec);
    delete CurrSokoList;
    CurrSokoList = nullptr;
}

// Builds two headers at the same place: the one-line pnlHead2, hidden at first, and the full
// pnlMeisaiHead with the entry fields.
void TFMQBIPSLIP1::BuildHeader()
{
    pnlHead2 = Pnl(this, pnlForm, QStringLiteral("pnlHead2"), 4, 0, 1016, 24);
    Lbl(this, pnlHead2, QString(), QStringLiteral("得意先"), 4, 2, 50);
    lblCstmNM = Lbl(this, pnlHead2, QStringLiteral("lblCstmNM"), QString(), 56, 2, 420);
    Lbl(this, pnlHead2, QString(), QStringLiteral("伝票番号"), 490, 2, 70);
    lblSlipNo = Lbl(this, pnlHead2, QStringLiteral("lblSlipNo"), QString(), 562, 2, 70);
    Lbl(this, pnlHead2, QString(), QStringLiteral("　納品日"), 640, 2, 70);
    lblTrdYMD = Lbl(this, pnlHead2, QStringLiteral("lblTrdYMD"), QString(), 712, 2, 200);
    pnlHead2->hide();

    // Starts at the same top edge as pnlHead2, so only one of the two should be visible at a time.
    pnlMeisaiHead = Pnl(this, pnlForm, QStringLiteral("pnlMeisaiHead"), 4, 0, 1016, 126);
    pnlMeisaiHead->SetBevelOuter(TPanelBevel::bvLowered);
    lblSlipStatus = Lbl(this, pnlMeisaiHead, QStringLiteral("lblSlipStatus"), QString(), 6, 4, 110);
    lblSlipCaption = Lbl(this, pnlMeisaiHead, QStringLiteral("lblSlipCaption"), QString(), 120, 4, 260);
    Lbl(this, pnlMeisaiHead, QString(), QStringLiteral("伝票番号"), 560, 4, 70);
    // The slip number's "No." mark shows where the focus is, as number panels do.
    pnlSlipNoT = new TPanel(this, pnlMeisaiHead);
    pnlSlipNoT->SetName(QStringLiteral("pnlSlipNoT"));
    pnlSlipNoT->SetCaption(QStringLiteral("No."));
    pnlSlipNoT->SetColor(clWhite);
    pnlSlipNoT->SetBounds(630, 2, 28, 22);
    edtSlipNo = Edt(this, pnlMeisaiHead, QStringLiteral("edtSlipNo"), QStringLiteral("伝票番号"), 660, 2, 80, false, 6);
    TWGPR_FollowNumberFocus(edtSlipNo, pnlSlipNoT);
    lblSlipJigyoKbn = Lbl(this, pnlMeisaiHead, QStringLiteral("lblSlipJigyoKbn"), QString(), 760, 4, 120);

    Lbl(this, pnlMeisaiHead, QString(), QStringLiteral("得意先"), 6, 32, 54);
    edtCstmCD = Edt(this, pnlMeisaiHead, QStringLiteral("edtCstmCD"), QStringLiteral("得意先コード"), 62, 30, 70, true, 6);
    // Codes are shown with leading zeros: 123 reads as 000123. DispSlip uses the same six places
    // in its labels.
    edtCstmCD->SetNumFormat(QStringLiteral("000000"));
    edtCstmNM = Edt(this, pnlMeisaiHead, QStringLiteral("edtCstmNM"), QStringLiteral("得意先名"), 136, 30, 300, false, 32);
    lblBillT = Lbl(this, pnlMeisaiHead, QString(), QStringLiteral("　請求先"), 440, 32, 64);
    lblBillCD = Lbl(this, pnlMeisaiHead, QStringLiteral("lblBillCD"), QString(), 506, 32, 60);
    Lbl(this, pnlMeisaiHead, QString(), QStringLiteral("納品日"), 580, 32, 54);
    ipdYMD = new TaaInputDate(this, pnlMeisaiHead);
    ipdYMD->SetName(QStringLiteral("ipdYMD"));
    ipdYMD->SetHint(QStringLiteral("納品日"));
    ipdYMD->SetDisplayFormat(dfNNYYMMDD);
    ipdYMD->SetSpaceOK(true);
    ipdYMD->SetInFocus(ifYY);
    ipdYMD->SetBounds(636, 26, 220, 30);
    ipdYMD->Loaded();

    lblAzuSokoT = Lbl(this, pnlMeisaiHead, QString(), QStringLiteral("預倉庫"), 6, 62, 54);
    lblAzuSoko = Lbl(this, pnlMeisaiHead, QStringLiteral("lblAzuSoko"), QString(), 62, 62, 70);
    // Title and value stay hidden until DispSlip finds a warehouse code above 0.
    lblAzuSokoT->hide();
    lblAzuSoko->hide();
    edtBranchNM = Edt(this, pnlMeisaiHead, QStringLiteral("edtBranchNM"), QStringLiteral("営業所名"), 136, 58, 300, false, 32);
    Lbl(this, pnlMeisaiHead, QString(), QStringLiteral("売上債権"), 440, 62, 64);
    lblSaikenGak = Lbl(this, pnlMeisaiHead, QStringLiteral("lblSaikenGak"), QString(), 506, 62, 110);
    cbxDomain = Cbx(this, pnlMeisaiHead, QStringLiteral("cbxDomain"), QStringLiteral("取引の種類"), 636, 58, 110);
    // The order matters, because DispSlip selects by index: 0 is domestic, 1 is tax-free export.
    cbxDomain->AddItem(QStringLiteral("国内取引"));
    cbxDomain->AddItem(QStringLiteral("輸出免税"));
    // Left without items here. DispSlip fills it anew for each slip, since the choices depend on
    // the tax method of the slip.
    cbxSlipTenka = Cbx(this, pnlMeisaiHead, QStringLiteral("cbxSlipTenka"), QStringLiteral("消費税の転嫁方式"), 750, 58, 130);

    Lbl(this, pnlMeisaiHead, QString(), QStringLiteral("担当者"), 6, 94, 54);
    edtTantoCD = Edt(this, pnlMeisaiHead, QStringLiteral("edtTantoCD"), QStringLiteral("担当者コード"), 62, 90, 70, true, 6);
    edtTantoCD->SetNumFormat(QStringLiteral("000000"));
    lblTantoNM = Lbl(this, pnlMeisaiHead, QStringLiteral("lblTantoNM"), QString(), 136, 94, 180);
    Lbl(this, pnlMeisaiHead, QString(), QStringLiteral("部門"), 330, 94, 40);
    edtClssCD = Edt(this, pnlMeisaiHead, QStringLiteral("edtClssCD"), QStringLiteral("部門コード"), 372, 90, 50, true, 3);
    edtClssCD->SetNumFormat(QStringLiteral("000"));
    lblClssNM = Lbl(this, pnlMeisaiHead, QStringLiteral("lblClssNM"), QString(), 426, 94, 150);
    cbxYoteiT = Cbx(this, pnlMeisaiHead, QStringLiteral("cbxYoteiT"), QStringLiteral("表示する約定"), 636, 90, 100);
    // Index 0 is the invoice date and 1 the expected receipt; DispDueDate sets the index from
    // IsDsp_RcvYotei.
    cbxYoteiT->AddItem(QStringLiteral("請求日"));
    cbxYoteiT->AddItem(QStringLiteral("入金予定"));
    lblBilYoteiYMD = Lbl(this, pnlMeisaiHead, QStringLiteral("lblBilYoteiYMD"), QString(), 740, 94, 200);
}

// Builds the line area: column titles, grid, and the panel of entry fields for the current line.
void TFMQBIPSLIP1::BuildLines()
{
    pnlMeisaiALL = Pnl(this, pnlForm, QStringLiteral("pnlMeisaiALL"), 4, 130, 1016, 256);
    pnlMidasi = Pnl(this, pnlMeisaiALL, QStringLiteral("pnlMidasi"), 0, 0, 1016, 40);
    pnlMidasi->setAutoFillBackground(true);
    // The titles stand in two rows like the fields below them. Each X is 24 more than that of its
    // field on pnlLine: the item code field is at 172 and its title at 196. Moving a field means
    // moving its title by the same amount.
    const struct {
        const char* Text;
        int X, Y, W;
    } titles[] = {{"取引区分", 26, 2, 96},   {"課税区分", 124, 2, 70},  {"商品コード", 196, 2, 140},
                  {"商品名", 338, 2, 290},   {"規格", 630, 2, 170},     {"単位", 802, 2, 60},
                  {"数量", 26, 21, 110},     {"売上単価", 138, 21, 120}, {"金額", 260, 21, 120},
                  {"仕入単価", 382, 21, 110}, {"粗利", 494, 21, 90},     {"税率", 586, 21, 56},
                  {"消費税", 644, 21, 70},   {"事業区分", 716, 21, 80}, {"行摘要", 798, 21, 200}};
    for (const auto& t : titles) {
        TLabel* l = Lbl(this, pnlMidasi, QString(), QString::fromUtf8(t.Text), t.X, t.Y, t.W, 18);
        l->setStyleSheet(QStringLiteral("color: white;"));
        // Only these two titles get a name, because SetScreenCaptions finds them by it and changes
        // their text for slips that are not goods slips.
        if (QString::fromUtf8(t.Text) == QStringLiteral("売上単価"))
            l->SetName(QStringLiteral("lblPriceTitle"));
        if (QString::fromUtf8(t.Text) == QStringLiteral("税率"))
            l->SetName(QStringLiteral("lblRateTitle"));
    }
    // The grid comes before the line panel and its fields, since the width of the memo field is
    // worked out from a grid column.
    MakeLineGrid(pnlMeisaiALL, 0, 42, 212, 45);
    MakeLinePanel(981, 45);
    cbxTrade = Cbx(this, pnlLine, QStringLiteral("cbxTrade"), QStringLiteral("取引区分"), 2, 1, 96);
    cbxKazei = Cbx(this, pnlLine, QStringLiteral("cbxKazei"), QStringLiteral("課税区分"), 100, 1, 70);
    // Taxable, non-taxable and outside the tax, at index 0, 1 and 2.
    cbxKazei->AddItem(QStringLiteral("課税"));
    cbxKazei->AddItem(QStringLiteral("非課税"));
    cbxKazei->AddItem(QStringLiteral("不課税"));
    edtGoodsCD = Edt(this, pnlLine, QStringLiteral("edtGoodsCD"), QStringLiteral("商品コード"), 172, 1, 140, false, 16);
    SetGoodsCodeInput(edtGoodsCD);
    edtGoodsNM = Edt(this, pnlLine, QStringLiteral("edtGoodsNM"), QStringLiteral("商品名"), 314, 1, 290, false, 32);
    edtGoodsType = Edt(this, pnlLine, QStringLiteral("edtGoodsType"), QStringLiteral("商品規格"), 606, 1, 170, false, 20);
    SetGoodsTypeInput(edtGoodsType);
    edtUnit = Edt(this, pnlLine, QStringLiteral("edtUnit"), QStringLiteral("単位"), 778, 1, 60, false, 6);
    edtSuu = Edt(this, pnlLine, QStringLiteral("edtSuu"), QStringLiteral("数量"), 2, 23, 110, true, 8);
    edtPrice1 = Edt(this, pnlLine, QStringLiteral("edtPrice1"), QStringLiteral("売上単価"), 114, 23, 120, true, 9);
    edtGak = Edt(this, pnlLine, QStringLiteral("edtGak"), QStringLiteral("金額"), 236, 23, 120, true, 9);
    edtPrice2 = Edt(this, pnlLine, QStringLiteral("edtPrice2"), QStringLiteral("仕入単価"), 358, 23, 110, true, 9);
    // Quantity, prices and amount share one format and one range. Negative values are allowed,
    // down to the same nine digits as positive ones.
    for (TssEdit* e : {edtSuu, edtPrice1, edtGak, edtPrice2}) {
        e->SetNumFormat(QStringLiteral("#,0"));
        e->SetNumLimitMin(-999999999.0L);
        e->SetNumLimitMax(999999999.0L);
    }
    lblArari = Lbl(this, pnlLine, QStringLiteral("lblArari"), QString(), 470, 25, 90);
    lblArari->SetAlignment(TAlignment::taRightJustify);
    lblPrcMark = Lbl(this, pnlLine, QStringLiteral("lblPrcMark"), QString(), 236, 25, 30);
    lblZeiRit = Lbl(this, pnlLine, QStringLiteral("lblZeiRit"), QString(), 562, 25, 56);
    lblZeiRit->SetAlignment(TAlignment::taRightJustify);
    // An amount line's rate, where a goods line has its sales price.
    lblPrice1 = Lbl(this, pnlLine, QStringLiteral("lblPrice1"), QString(), 114, 25, 120);
    lblPrice1->SetAlignment(TAlignment::taRightJustify);
    lblZeiGak = Lbl(this, pnlLine, QStringLiteral("lblZeiGak"), QString(), 620, 25, 70);
    lblZeiGak->SetAlignment(TAlignment::taRightJustify);
    cbxJigyoKbn = Cbx(this, pnlLine, QStringLiteral("cbxJigyoKbn"), QStringLiteral("事業区分"), 692, 23, 80);
    // Taken out of the tab order, so the Tab key passes over this field.
    cbxJigyoKbn->SetTabStop(false);
    // The memo ends inside the line column, which leaves the grid's
    // scroll bar room.
    edtTekiyo = Edt(this, pnlLine, QStringLiteral("edtTekiyo"), QStringLiteral("行摘要"), 774, 23,
                    sgrMeisai->ColWidths(1) - 774 - 1, false, 26);

    // Comes after the grid, the line panel and the fields on it, so that they all exist when the
    // grid control is made.
    MakeGridControl();
}

// Builds the footer: an information area at the left, the slip memo below it and the totals at the
// right.
void TFMQBIPSLIP1::BuildFooter()
{
    pnlFooter = Pnl(this, pnlForm, QStringLiteral("pnlFooter"), 4, 390, 1016, 128);
    pnlFooter->SetBevelOuter(TPanelBevel::bvLowered);
    pnlInfo = Pnl(this, pnlFooter, QStringLiteral("pnlInfo"), 4, 4, 330, 94);
    lblStockT = Lbl(this, pnlInfo, QStringLiteral("lblStockT"), QStringLiteral("在庫数量"), 4, 2, 70);
    lblStockRow = Lbl(this, pnlInfo, QStringLiteral("lblStockRow"), QString(), 80, 2, 60);
    lblStockSu = Lbl(this, pnlInfo, QStringLiteral("lblStockSu"), QString(), 144, 2, 170);
    Lbl(this, pnlInfo, QString(), QStringLiteral("　得意先\n　　メモ"), 4, 26, 70, 40);
    memMemo = new TMemo(this, pnlInfo);
    memMemo->SetName(QStringLiteral("memMemo"));
    memMemo->SetBounds(80, 24, 240, 66);
    // The customer memo is for reading only and takes no Tab stop; DispSlip fills it from the
    // three memo fields.
    memMemo->SetReadOnly(true);
    memMemo->SetTabStop(false);
    // Has exactly the bounds of pnlInfo. DispInfoPanel shows one or the other: stock and customer
    // memo during entry, print and posting states while viewing.
    pnlInfo2 = Pnl(this, pnlFooter, QStringLiteral("pnlInfo2"), 4, 4, 330, 94);
    lblInfo_BilT = Lbl(this, pnlInfo2, QStringLiteral("lblInfo_BilT"), QStringLiteral("請求書"), 4, 2, 70);
    lblInfo_Bil = Lbl(this, pnlInfo2, QStringLiteral("lblInfo_Bil"), QString(), 78, 2, 86);
    lblInfo_MotoT = Lbl(this, pnlInfo2, QStringLiteral("lblInfo_MotoT"), QStringLiteral("　　元帳"), 4, 22, 70);
    lblInfo_Moto = Lbl(this, pnlInfo2, QStringLiteral("lblInfo_Moto"), QString(), 78, 22, 86);
    lblInfo_DlvT = Lbl(this, pnlInfo2, QStringLiteral("lblInfo_DlvT"), QStringLiteral("　納品書"), 4, 42, 70);
    lblInfo_Dlv = Lbl(this, pnlInfo2, QStringLiteral("lblInfo_Dlv"), QString(), 78, 42, 86);
    lblInfo_KWT = Lbl(this, pnlInfo2, QStringLiteral("lblInfo_KWT"), QStringLiteral("仕訳ﾃﾞｰﾀ"), 4, 62, 70);
    lblInfo_KW = Lbl(this, pnlInfo2, QStringLiteral("lblInfo_KW"), QString(), 78, 62, 86);
    lblInfo_RNo = Lbl(this, pnlInfo2, QStringLiteral("lblInfo_RNo"), QString(), 170, 2, 160);
    lblInfo_Inp = Lbl(this, pnlInfo2, QStringLiteral("lblInfo_Inp"), QString(), 170, 22, 160);
    lblInfo_CSV = Lbl(this, pnlInfo2, QStringLiteral("lblInfo_CSV"), QStringLiteral("他社ｼｽﾃﾑから読み込み"), 170, 42, 160);
    lblInfo_CSV->hide();
    pnlInfo2->hide();
    Lbl(this, pnlFooter, QString(), QStringLiteral("伝票摘要"), 4, 102, 70);
    edtOTLN = Edt(this, pnlFooter, QStringLiteral("edtOTLN"), QStringLiteral("伝票摘要"), 80, 100, 420, false, 52);

    pnlTotal = Pnl(this, pnlFooter, QStringLiteral("pnlTotal"), 520, 4, 490, 120);
    // Makes a title and a value label and stores the value label in the member passed by address.
    // A title pointer is passed only for the two profit rows, whose titles SetScreenCaptions has
    // to hide.
    auto pair = [this](const QString& Caption, const QString& Name, int X, int Y, TLabel** Value, TLabel** Title) {
        *Value = AddTotalPair(pnlTotal, Caption, Name, X, Y, Title);
    };
    pair(QStringLiteral("①外税計"), QStringLiteral("lblNukiTotal"), 4, 4, &lblNukiTotal, nullptr);
    pair(QStringLiteral("②消費税(外税)"), QStringLiteral("lblSotoZeiTotal"), 4, 26, &lblSotoZeiTotal, nullptr);
    pair(QStringLiteral("③内税計"), QStringLiteral("lblKomiTotal"), 4, 48, &lblKomiTotal, nullptr);
    pair(QStringLiteral("　消費税(内税)"), QStringLiteral("lblUtiZeiTotal"), 4, 70, &lblUtiZeiTotal, nullptr);
    pair(QStringLiteral("①②③計"), QStringLiteral("lblTotal"), 246, 4, &lblTotal, nullptr);
    pair(QStringLiteral("　内､消費税計"), QStringLiteral("lblZeiTotal"), 246, 26, &lblZeiTotal, nullptr);
    pair(QStringLiteral("　粗利計"), QStringLiteral("lblArariTotal"), 246, 48, &lblArariTotal, &lblArariTotalT);
    pair(QStringLiteral("　　　粗利率"), QStringLiteral("lblAraRitTotal"), 246, 70, &lblAraRitTotal, &lblAraRitTotalT);
    lblIkkatuT = Lbl(this, pnlTotal, QStringLiteral("lblIkkatuT"), QString(), 4, 94, 110);
    lblIkkatuZeiRit = Lbl(this, pnlTotal, QStringLiteral("lblIkkatuZeiRit"), QString(), 116, 94, 80);
}

// ---- showing and the start sequence ----------------------------------------------------

void TFMQBIPSLIP1::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetCaption(QString());
    // The highest business kind is read once a model is there, with 0 when the master module is
    // missing, and is passed on to Calc.
    if (DMQBPRMSlip)
        FJigyoMaxValue = DMQB_MASTER ? DMQB_MASTER->Get_MaxKind() : 0;
    Calc.MaxKind = FJigyoMaxValue;
    SetShownFonts({lblSlipStatus, lblSlipCaption}, {cbxTrade, cbxKazei, cbxJigyoKbn},
                  {edtSuu, edtPrice1, edtGak, edtPrice2, lblArari, lblZeiRit, lblPrice1, lblZeiGak, lblStockSu, lblNukiTotal,
                   lblSotoZeiTotal, lblKomiTotal, lblUtiZeiTotal, lblTotal, lblZeiTotal, lblArariTotal, lblAraRitTotal,
                   lblIkkatuZeiRit, lblSaikenGak});
    // The goods dictionary starts with twelve lines and the one-line header.
    if (IsUseGoodsDict) {
        FMeisaiDispCnt = SLIP_DISP_12;
        IsDispHeaderPanel = false;
    }
    // The sizes are saved before ApplyDisplaySize changes them, because they describe the layout
    // as it was built.
    SaveLayoutSizes();
    ApplyDisplaySize(FMeisaiDispCnt, IsDispHeaderPanel);
    // Only empties the slip. Reading data and asking questions wait for the activation, when the
    // window is on the screen.
    InitSlip();
}

void TFMQBIPSLIP1::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // The start sequence runs only when FirstActivation answers true, so coming back to the window
    // does not throw away a slip being entered.
    if (FirstActivation())
        StartSequence();
}

// Brings the record, both line lists and the header fields back to the empty state. StartSequence
// then decides what is loaded into them.
void TFMQBIPSLIP1::InitSlip()
{
    Slip_Rec = TSlip_Rec{};
    MeisaiList_Clear(MList);
    MeisaiList_Clear(OldList);
    if (DMQBPRMSlip) {
        // Only a new slip takes its kind from the menu. In the other modes the kind comes with the
        // slip that is loaded.
        if (DMQBPRMSlip->Mode == SMode_New)
            Slip_Rec.KND_DENPYO_INP = SlipMenuToDenpyoKind(DMQBPRMSlip->Menu);
        // Only the setting 1 gives kind 1; any other value, 0 included, gives 2.
        Slip_Rec.KND_MEISAI_INP = DMQBPRMSlip->CtrlInteger(QStringLiteral("KND_UR_INP")) == 1 ? 1 : 2;
    }
    ClearSlipHead({edtSlipNo, edtCstmCD, edtCstmNM, edtBranchNM, edtTantoCD, edtClssCD, edtOTLN}, {ipdYMD}, memMemo,
                  IsCopyDenpyo || IsCopyEstm || IsFromCSV);
    // Forgets the field visited last, which belonged to the former slip.
    PreControl = nullptr;
    SetScreenCaptions();
}

// Begins a fresh slip in the same window. The focus moves away first, so that any exit handling of
// the field being left runs before the record is emptied.
void TFMQBIPSLIP1::RestartSlip()
{
    edtNo->SetFocus();
    InitSlip();
    StartSequence();
}

// Copies the slip at SlipIndex from the model into the working data of the screen. The lines go
// into MList, so that editing does not touch the model's own list.
void TFMQBIPSLIP1::LoadSlipFromModel()
{
    const TSlip_Rec s = DMQBPRMSlip->GetSlipRec(SlipIndex);
    Slip_Rec = s;
    // The plain copy above also took over the model's list pointers. They are cleared so that
    // Slip_Rec never refers to lists that belong to the model.
    Slip_Rec.Meisai_List = nullptr;
    Slip_Rec.Tegata_List = nullptr;
    MeisaiList_Copy(s.Meisai_List, MList);
}

void TFMQBIPSLIP1::SetNewSlipDefaults()
{
    Slip_Rec.TRD_YMD = DMQBPRMSlip->Init_YMD;
    // 999 and 999999 stand for "not chosen yet". DispSlip shows them as blank, and SetEntryMode
    // looks for them to find the field where entry begins.
    Slip_Rec.CLSS_CD = 999;
    Slip_Rec.TANTO_CD = 999999;
    Slip_Rec.KND_MEISAI_INP = DMQBPRMSlip->CtrlInteger(QStringLiteral("KND_UR_INP")) == 1 ? 1 : 2;
    // A kind that is already set is kept; only 0 is filled from the menu.
    if (Slip_Rec.KND_DENPYO_INP == 0)
        Slip_Rec.KND_DENPYO_INP = SlipMenuToDenpyoKind(DMQBPRMSlip->Menu);
    Slip_Rec.WKT_IS_JAPAN = 1;
}

// Loads or creates the slip, runs the start questions of its mode, and shows it. InitSlip must
// have run before. The order is data first, then the copy for comparison, then display, and the
// mode last, since it sets focus and keys.
void TFMQBIPSLIP1::StartSequence()
{
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    M->CloseDataSets();
    // Needed once per window; RestartSlip comes through here again and must not repeat it.
    if (!FInputItemsSet) {
        SetInputItems();
        FInputItemsSet = true;
    }
    try {
        // Data is read only while the model holds no slip. Otherwise the slips already there are
        // used.
        if (M->GetSlipCount() == 0) {
            TErrorTypes errs;
            // The import kind is tested before the mode, so an imported slip is read from the
            // import data even when the mode is new.
            if (FKnd_ReadData == 1)
                M->ReadSlipDataWK(M->DataSeq, M->Denpyo_ID, true);
            else if (FKnd_ReadData == 2)
                M->MakeReadDataSlip(M->DataSeq, M->Denpyo_ID, true, errs);
            else if (M->Mode == SMode_New)
                M->SetDefaultData();
            else if (M->Mode == SMode_Disp)
                M->ReadSlipData(M->Denpyo_ID, true);
            SlipIndex = 0;
        }
    } catch (const std::exception& e) {
        // A failed read leaves nothing to show, so the window closes after the message and the
        // rest of the sequence is skipped.
        ErrorMessage(QString::fromUtf8(e.what()));
        Close();
        return;
    }
    // An index beyond the slips present falls back to the first one.
    if (M->GetSlipCount() <= SlipIndex)
        SlipIndex = 0;
    LoadSlipFromModel();
    // Copies also run in new mode, but their contents must survive, so the new-slip defaults are
    // kept away from them.
    const bool isNewPlain = M->Mode == SMode_New && !IsCopyDenpyo && !IsCopyEstm;
    if (isNewPlain)
        SetNewSlipDefaults();
    // Taken after the defaults, so that Old_Rec and OldList hold the state before the user's first
    // entry; Calc is wired to both.
    Old_Rec = Slip_Rec;
    MeisaiList_Copy(MList, OldList);
    // The tax rates depend on the slip date, so they are set before the steps below that may work
    // with tax.
    M->SetZeiTable(Slip_Rec.TRD_YMD);
    IsCloseSlip = false;

    // Tested before the new mode: a copied slip already has its contents and must not go through
    // the customer list or the estimate list.
    if (IsCopyDenpyo || IsCopyEstm || M->Mode == SMode_Edit) {
        PrepareStoredSlip();
    } else if (M->Mode == SMode_New) {
        if (M->Pattern == SPattern_LIST) {
            StartByList();
        } else if (M->Pattern == SPattern_EST) {
            // The copy restarts the slip itself; an estimate list left
            // without a choice leaves the new slip as it is, without the
            // customer of the slip stored before.
            if (CopyEstimate())
                return;
        } else {
            StartByCode();
        }
    } else if (M->Mode == SMode_Disp) {
        // Neither 0 nor 999999 is a real customer, so no customer data is looked up for them.
        if (Slip_Rec.CSTM_CD > 0 && Slip_Rec.CSTM_CD != 999999)
            M->SetInfo_Toku(Slip_Rec.CSTM_CD, Slip_Rec, false, false);
        // Adds the working fields that each line needs for display. L is a copy, so
        // MeisaiList_Update has to write it back. A line with tax method 4 is marked as
        // tax-inclusive.
        for (int i = 0; i < MList->Count(); ++i) {
            TMeisai_Rec L = MeisaiList_Get(MList, i);
            if (L.GOODS_SEQ > 0)
                M->SetInfo_GoodsBySEQ(L.GOODS_SEQ, L, false);
            L.WKG_KND_UR_KAZEI = L.KND_KAZEI;
            L.WKG_IS_UTIZEI = L.KND_CMTX_SHIFT == 4 ? 1 : 0;
            MeisaiList_Update(MList, i, L);
        }
        // While viewing, domestic or export is derived from the stored lines, overriding what the
        // customer lookup may have set.
        if (Slip_Rec.CSTM_CD > 0)
            Slip_Rec.WKT_IS_JAPAN = M->IsMeisaiJapan(MList);
        ApplyTaxLine();
        // Taken again, so that the working fields filled in above do not count as differences from
        // the old slip.
        Old_Rec = Slip_Rec;
        MeisaiList_Copy(MList, OldList);
    }
    // The start questions may have asked for the window to close; then nothing more is displayed.
    if (CloseIfAsked())
        return;
    TStringList kinds;
    // The list of business kinds depends on the slip date, so the combo box is filled only when
    // the date is final.
    M->SetKindList(Slip_Rec.TRD_YMD, &kinds);
    cbxJigyoKbn->Clear();
    for (int i = 0; i < kinds.Count(); ++i)
        cbxJigyoKbn->AddItem(kinds.Strings(i));
    SetScreenCaptions();
    ShowFromFirstLine();
    DispSlip();
    GridCtrl->RefreshAll();
    ClearKeyMessage();
    // The mode comes last: it enables the fields, places the cursor and sets the function keys for
    // the slip now on the screen.
    if (M->Mode == SMode_Disp)
        SetViewMode();
    else
        SetEntryMode();
}

// ---- captions and display ------------------------------------------------------------

void TFMQBIPSLIP1::SetScreenCaptions()
{
    // Kind 1 is a cash sale and kind 2 a credit sale. The title band is blue for cash and green
    // for every other kind, including a slip whose kind is not set.
    const bool cash = Slip_Rec.KND_DENPYO_INP == 1;
    const bool credit = Slip_Rec.KND_DENPYO_INP == 2;
    const QColor title = cash ? QColor(75, 116, 188) : QColor(9, 89, 48);
    pnlMidasi->setStyleSheet(QStringLiteral("background-color: %1;").arg(title.name()));
    if (DMQBPRMSlip) {
        const TSlip_Mode mode = DMQBPRMSlip->Mode;
        // Starts from the present window title, so combinations without a text of their own, such
        // as editing a slip of neither kind, leave the title as it is.
        QString caption = windowTitle();
        // Imported data has its own titles and is therefore tested before the mode.
        if (FKnd_ReadData > 0) {
            if (cash)
                caption = QStringLiteral("取引データの読込・現金売上げ");
            else if (credit)
                caption = QStringLiteral("取引データの読込・掛売上げ");
        } else if (mode == SMode_New) {
            // A new slip is titled by the menu it was opened from, the other modes by the kind in
            // the slip.
            caption = DMQBPRMSlip->Menu == SMenu_GenUri ? QStringLiteral("本日の現金売上げ・取引の入力")
                                                        : QStringLiteral("本日の掛売上げ・取引の入力");
        } else if (mode == SMode_Disp) {
            caption = cash     ? QStringLiteral("売上伝票の問合せ・現金売上げ")
                      : credit ? QStringLiteral("売上伝票の問合せ・掛売上げ")
                               : QStringLiteral("売上伝票の問合せ");
        } else if (mode == SMode_Edit) {
            if (cash)
                caption = QStringLiteral("本日の現金売上げ・取引の訂正");
            else if (credit)
                caption = QStringLiteral("本日の掛売上げ・取引の訂正");
        }
        SetCaption(caption);
        // The state labels are their colour with the text in white.
        TColor color = 0;
        if (mode == SMode_Disp) {
            // The model returns the text and, through the second argument, the colour that goes
            // with it.
            const QString st = DMQBPRMSlip->GetStatusCaption(Slip_Rec, color);
            ShowStateLabel(lblSlipStatus, st, color, true);
        } else {
            ShowStateLabel(lblSlipStatus, QStringLiteral("売上伝票"), QColorToColor(title), false);
        }
        // A new slip has no heading from the model yet, so its label is hidden.
        if (mode != SMode_New) {
            const QString hc = DMQBPRMSlip->GetHeadderCaption(Slip_Rec, color);
            ShowStateLabel(lblSlipCaption, hc, color, true);
        } else {
            lblSlipCaption->hide();
        }
    }
    // The bill-to customer is shown only for credit sales.
    lblBillT->setVisible(credit);
    lblBillCD->setVisible(credit);
    // An amount line shows its rate where a goods line has its sales price, so the price column is
    // retitled and the title of the rate column is emptied.
    if (auto* t = findChild<TLabel*>(QStringLiteral("lblPriceTitle")))
        t->SetCaption(IsGoodsSlip() ? QStringLiteral("売上単価") : QStringLiteral("税　率"));
    if (auto* t = findChild<TLabel*>(QStringLiteral("lblRateTitle")))
        t->SetCaption(IsGoodsSlip() ? QStringLiteral("税率") : QString());
    // Profit is shown for goods slips only; titles and values are hidden together.
    for (TLabel* l : {lblArariTotalT, lblArariTotal, lblAraRitTotalT, lblAraRitTotal})
        l->setVisible(IsGoodsSlip());
    DispInfoPanel();
}

// Builds the message that DispSlip shows when a customer has no valid bill-to. It explains step by
// step how to correct the customer's registration.
QString TFMQBIPSLIP1::BillToMissingText(const TSlip_Rec& S)
{
    // The three values are put in with one call, in one pass, so a percent sign inside a customer
    // name is not taken for a placeholder. Code 123 appears as 000123.
    return QStringLiteral("入力した得意先には、請求先が正しく登録されていません。\r\n\r\n（%1）%2\r\n　      　%3\r\n\r\n"
                          "以下の操作により、請求先を正しく登録し直してください。\r\n"
                          "　①基本情報タブ「1 得意先の確認・登録・削除」をクリックし、\r\n"
                          "　　得意先一覧から上記の得意先を選択します。\r\n"
                          "　②請求書等タブをクリックして、「親子請求の場合」の請求先を\r\n"
                          "　　確認します。請求先に「***」が表示されている場合、「***」\r\n"
                          "　　を削除します。\r\n"
                          "　③「F4修正終了」をクリックして、得意先情報を更新します。\r\n\r\n\r\n"
                          "※上記の操作により請求先を正しく登録すれば、当得意先に対する\r\n"
                          "　売上伝票が入力できるようになります。")
        .arg(QString::asprintf("%06d", S.CSTM_CD), FixedToStr(S.CSTM_NM), FixedToStr(S.BRANCH_NM));
}

// Chooses between the two information panels and, while viewing, fills in the print and posting
// states. During entry it stops after switching the panels.
void TFMQBIPSLIP1::DispInfoPanel()
{
    const bool disp = DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp;
    pnlInfo->setVisible(!disp);
    pnlInfo2->setVisible(disp);
    if (!disp)
        return;
    const TSlip_Rec& S = Slip_Rec;
    // The colour follows from the text: red for the two "done" states, blue for all the rest, the
    // dash included. A new done state must be added to this test as well.
    auto state = [](TLabel* L, const QString& Value) {
        const bool red = Value == QStringLiteral("印刷済") || Value == QStringLiteral("計上済");
        L->SetCaption(Value);
        L->setStyleSheet(red ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
    };
    // A cash sale has a receipt where a credit sale has an invoice, so the same pair of labels is
    // retitled and reads other fields.
    if (S.KND_DENPYO_INP == 1) {
        lblInfo_BilT->SetCaption(QStringLiteral("領収書"));
        state(lblInfo_Bil, S.KND_PRT_RCT == 1   ? QStringLiteral("印刷済")
                           : S.KND_PRT_RCT == 9 ? QStringLiteral("　－　")
                                                : QStringLiteral("未印刷"));
    } else {
        lblInfo_BilT->SetCaption(QStringLiteral("請求書"));
        // The dash is tested first: with IS_MUKO at 1 or no planned print date, no invoice state
        // is shown, even if a print date exists.
        state(lblInfo_Bil, S.IS_MUKO == 1 || S.BIL_PRT_YOTEI_YMD == 0 ? QStringLiteral("　－　")
                           : S.BIL_PRT_YMD > 0                        ? QStringLiteral("印刷済")
                                                                      : QStringLiteral("未印刷"));
    }
    state(lblInfo_Moto, S.MOTO_SEQ > 0 ? QStringLiteral("印刷済") : QStringLiteral("未印刷"));
    state(lblInfo_Dlv, S.KND_PRT_DLV == 1   ? QStringLiteral("印刷済")
                       : S.KND_PRT_DLV == 9 ? QStringLiteral("　－　")
                                            : QStringLiteral("未印刷"));
    state(lblInfo_KW,
          S.KND_KW_CNV == 2   ? QStringLiteral("計上済")
          : S.KND_KW_CNV == 3 ? QStringLiteral("対象外")
                              : QStringLiteral("未計上"));
    QString rno;
    // Number and entry date are shown only together. The number is right-aligned in nine places,
    // followed by the date with the era year: 42 on 1 April 2023 ends in "42/050401".
    if (S.INP_DATE > 0 && S.R_SEQNO > 0)
        rno = QString::asprintf("%9d", S.R_SEQNO) + QStringLiteral("/") + FormatWareki(QStringLiteral("eemmdd"), YmdToDate(S.INP_DATE));
    lblInfo_RNo->SetCaption(QStringLiteral("R-No.") + rno);
    lblInfo_Inp->SetCaption(QStringLiteral("入力担当 ") + FixedToStr(S.INP_ID));
    // A slip that came in from another system's file says so.
    lblInfo_CSV->setVisible(S.IS_FROM_CSV == 1);
}

// Writes Slip_Rec to the header, the footer and the totals. It only displays and never reads the
// fields back, so changes have to be in Slip_Rec before it is called.
void TFMQBIPSLIP1::DispSlip()
{
    const bool disp = DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp;
    const TSlip_Rec& S = Slip_Rec;
    // The customer and the bill-to are held while the slip can be changed. Viewing changes
    // nothing, so there the hold is released.
    if (DMQBPRMSlip && !disp)
        HoldSlipPartners(true, {S.CSTM_CD, S.BIL_CSTM_CD});
    else
        ReleaseSlipPartners();
    // A viewed slip shows the codes from its DSP fields, while entry shows the working codes.
    const int cstm = disp ? S.DSP_CSTM_CD : S.CSTM_CD;
    const int tanto = disp ? S.DSP_TANTO_CD : S.TANTO_CD;
    const int clss = disp ? S.DSP_CLSS_CD : S.CLSS_CD;
    if (cstm > 0)
        edtCstmCD->SetAsInteger(cstm);
    else
        edtCstmCD->SetAsString(QString());
    edtCstmNM->SetAsString(FixedToStr(S.CSTM_NM));
    edtBranchNM->SetAsString(FixedToStr(S.BRANCH_NM));
    // Text of the one-line header, for example "(000123) name／branch". Without a customer code
    // only the branch part can appear.
    QString head = cstm > 0 ? QString::asprintf("(%06d) ", cstm) + FixedToStr(S.CSTM_NM) : QString();
    if (!FixedToStr(S.BRANCH_NM).isEmpty())
        head += QStringLiteral("／") + FixedToStr(S.BRANCH_NM);
    lblCstmNM->SetCaption(head);
    // 999999 means no person was chosen and 0 is no code, so both leave code and name blank.
    if (tanto >= 1 && tanto <= 999998)
        edtTantoCD->SetAsInteger(tanto);
    else
        edtTantoCD->SetAsString(QString());
    lblTantoNM->SetCaption(tanto >= 1 && tanto <= 999998 ? FixedToStr(S.TANTO_NM) : QString());
    // Unlike the person code, department 0 is valid; only 999 and values outside the range are
    // blank.
    if (clss >= 0 && clss <= 998)
        edtClssCD->SetAsInteger(clss);
    else
        edtClssCD->SetAsString(QString());
    lblClssNM->SetCaption(clss >= 0 && clss <= 998 ? FixedToStr(S.CLSS_NM) : QString());
    // A bill-to of 999999 marks a customer whose bill-to is not registered properly. The message
    // comes during entry only, since a viewed slip needs no correction there.
    if (!disp && S.BIL_CSTM_CD == 999999 && S.CSTM_CD > 0)
        ErrorMessage(BillToMissingText(S), {dbkOk}, dbkOk, 9999);
    // Without a customer the domestic choice is shown, whatever the flag holds.
    cbxDomain->SetItemIndex(cstm <= 0 || S.WKT_IS_JAPAN == 1 ? 0 : 1);
    cbxSlipTenka->Clear();
    // Methods 1 and 2 can be exchanged on the slip, so both are offered and the index is the
    // method less one: method 2 selects index 1, tax included. Method 3 stands alone, and other
    // methods leave the box empty.
    if (S.KND_CMTX_SHIFT == 1 || S.KND_CMTX_SHIFT == 2) {
        cbxSlipTenka->AddItem(QStringLiteral("外税／納品時"));
        cbxSlipTenka->AddItem(QStringLiteral("内税"));
        cbxSlipTenka->SetItemIndex(S.KND_CMTX_SHIFT - 1);
    } else if (S.KND_CMTX_SHIFT == 3) {
        cbxSlipTenka->AddItem(QStringLiteral("外税／請求時"));
        cbxSlipTenka->SetItemIndex(0);
    }
    lblSaikenGak->SetCaption(cstm > 0 ? FormatFloat(QStringLiteral("#,0円"), S.WK_UR_SAIKEN_ZAN.ToDouble()) : QString());
    // A customer without a separate bill-to is billed itself, so its own code is shown.
    int bil = disp ? (S.DSP_BIL_CSTM_CD > 0 ? S.DSP_BIL_CSTM_CD : S.DSP_CSTM_CD)
                   : (S.BIL_CSTM_CD > 0 ? S.BIL_CSTM_CD : S.CSTM_CD);
    lblBillCD->SetCaption(cstm > 0 ? QString::asprintf("%06d", bil) : QString());
    edtSlipNo->SetAsString(FixedToStr(S.SLIP_NO));
    lblSlipNo->SetCaption(FixedToStr(S.SLIP_NO));
    // Dates are whole numbers in the form yyyymmdd, and 0 means that no date is set. Both headers
    // are filled, so either can be shown at once.
    if (S.TRD_YMD > 0) {
        ipdYMD->Date()->SetSeirekiINT(S.TRD_YMD);
        lblTrdYMD->SetCaption(FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), YmdToDate(S.TRD_YMD)));
    } else {
        ipdYMD->Clear();
        lblTrdYMD->SetCaption(QString());
    }
    QString kindNm, kindSnm1, kindSnm2;
    // The label is shown only when the master knows a name for the kind.
    const bool kindShown = DMQB_MASTER && DMQB_MASTER->GetName_KINDNAME(S.KIND, kindNm, kindSnm1, kindSnm2);
    lblSlipJigyoKbn->setVisible(kindShown);
    lblSlipJigyoKbn->SetCaption(kindSnm2);
    DispDueDate();
    edtOTLN->SetAsString(FixedToStr(S.DENPYO_OTLN));
    sgrMeisai->update();
    DispTotals();
    memMemo->SetText(FixedToStr(S.WKT_MEMO1) + QStringLiteral("\n") + FixedToStr(S.WKT_MEMO2) + QStringLiteral("\n")
                     + FixedToStr(S.WKT_MEMO3));
    const int azu = disp ? S.DSP_AZU_SOKO_CD : S.AZU_SOKO_CD;
    // Title and value appear and vanish together, depending on a code above 0.
    lblAzuSokoT->setVisible(azu > 0);
    lblAzuSoko->setVisible(azu > 0);
    lblAzuSoko->SetCaption(azu > 0 ? QString::asprintf("%06d", azu) : QString());
}

// Shows one of two dates, the invoice date or the expected receipt, as chosen by IsDsp_RcvYotei.
// When no date is known the text stays empty.
void TFMQBIPSLIP1::DispDueDate()
{
    const bool disp = DMQBPRMSlip && DMQBPRMSlip->Mode == SMode_Disp;
    const TSlip_Rec& S = Slip_Rec;
    QString text;
    auto era = [](int Ymd) { return FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), YmdToDate(Ymd)); };
    if (S.CSTM_CD > 0 && DMQBPRMSlip) {
        if (!IsDsp_RcvYotei) {
            if (disp) {
                // The real print date wins over the planned one. A plan later than the sale is
                // shown as a date, any other plan as "as agreed": for a sale on 20240310, a plan
                // of 20240331 is written out and one of 20240310 is not.
                if (S.BIL_PRT_YMD > 0)
                    text = era(S.BIL_PRT_YMD);
                else if (S.BIL_PRT_YOTEI_YMD > S.TRD_YMD)
                    text = era(S.BIL_PRT_YOTEI_YMD);
                else if (S.BIL_PRT_YOTEI_YMD > 0)
                    text = QStringLiteral("約定通り");
            } else if (DMQBPRMSlip->IsSetBilYotei(S)) {
                text = S.BIL_PRT_YOTEI_YMD > S.TRD_YMD ? era(S.BIL_PRT_YOTEI_YMD) : QStringLiteral("約定通り");
            }
        } else {
            if (disp) {
                // Here a plan on the day of the sale is still shown as a date, unlike the invoice
                // date above, where it has to be later.
                if (S.RCV_PAY_YOTEI_YMD >= S.TRD_YMD && S.RCV_PAY_YOTEI_YMD > 0)
                    text = era(S.RCV_PAY_YOTEI_YMD);
                else if (S.RCV_PAY_YOTEI_YMD > 0)
                    text = QStringLiteral("約定通り");
            } else if (DMQBPRMSlip->IsSetRcvYotei(S)) {
                text = S.RCV_PAY_YOTEI_YMD >= S.TRD_YMD && S.RCV_PAY_YOTEI_YMD > 0 ? era(S.RCV_PAY_YOTEI_YMD)
                                                                                   : QStringLiteral("約定通り");
            }
        }
    }
    cbxYoteiT->SetItemIndex(IsDsp_RcvYotei ? 1 : 0);
    lblBilYoteiYMD->SetCaption(text);
    // With nothing to show, or with the one-line header, the choice is hidden too.
    cbxYoteiT->setVisible(!text.isEmpty() && IsDispHeaderPanel);
}

// Shows the sums already held in Slip_Rec; it calculates nothing, so Calc or the model must have
// set them before.
void TFMQBIPSLIP1::DispTotals()
{
    const TSlip_Rec& S = Slip_Rec;
    ShowTotals(S, S.TRD_GAK, S.CMTX_GAK);
    if (IsGoodsSlip()) {
        ShowTotal(lblArariTotal, S.ARARI_GAK);
        lblAraRitTotal->SetCaption(FormatFloat(QStringLiteral("#,0.0"), S.ARARI_RIT.ToDouble()) + QStringLiteral(" %"));
    } else {
        // The values are emptied for slips without goods, so that no profit of an earlier slip is
        // left in the labels.
        lblArariTotal->SetCaption(QString());
        lblAraRitTotal->SetCaption(QString());
    }
    // The colours are set after the texts, for the totals as they now stand.
    ColourTotals(IsMinusSlip(), {lblArariTotal});
    DispLineStock();
}

// Shows the row number and the stock of the current line. It reads CurrRec and not the list, so it
// follows the line while it is being edited.
void TFMQBIPSLIP1::DispLineStock()
{
    const int row = CurrentRow();
    // Rows count from 0 inside and from 1 on the screen.
    lblStockRow->SetCaption(QString::asprintf("%2d行目", row + 1));
    ShowStockLine(IsGoodsSlip(), lblStockRow, lblStockSu);
    if (!IsGoodsSlip())
        return;
    const TMeisai_Rec& L = CurrRec;
    // Stock appears only when its display is on, the line is marked as having a stock figure, and
    // an item code is entered. Otherwise the label is emptied, so that the figure of the line
    // before does not remain.
    if (LineStockShown() && L.WKG_IS_STOCK_SU == 1 && !FixedToStr(L.GOODS_CD).isEmpty())
        lblStockSu->SetCaption(FormatNumberTrim(L.WKG_UR_SURYO_KETA, L.WKG_UR_SURYO_KETA, L.WKST_STOCK_SU.ToDouble())
                               + QStringLiteral(" ") + FixedToStr(L.GOODS_UNIT));
    else
        lblStockSu->SetCaption(QString());
}

// ---- the modes ---------------------------------------------------------------------

void TFMQBIPSLIP1::SetEntryMode()
{
    // The panels are enabled first, because a field inside a disabled panel can neither be used
    // nor take the focus.
    pnlForm->SetEnabled(true);
    pnlMeisaiHead->SetEnabled(true);
    pnlFooter->SetEnabled(true);
    EnableFields();
    // A minus slip shows its lines but does not let them be edited.
    GridCtrl->SetEditMode(!IsMinusSlip());
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    QWidget* target = nullptr;
    // Finds the first field that still needs input. Editing starts at the first field, a slip
    // without a customer at the customer code, and otherwise the header parts already filled are
    // passed over.
    if (M->Mode == SMode_Edit) {
        target = FirstInputItem();
    } else if (Slip_Rec.CSTM_CD <= 0 || Slip_Rec.CSTM_CD == 999999 || M->Pattern == SPattern_CODE) {
        target = edtCstmCD;
    } else if (IsUseGoodsDict && M->GetInfoSlipNo(1) != 3) {
        target = nullptr;
        // The cursor goes straight to the lines. The target stays null, so that the call below
        // does not take the focus back to the header.
        GoToGrid();
    } else if (Slip_Rec.TANTO_CD == 999999) {
        // NextInputItem is given the field before the wanted one: the item after the branch name
        // when the person is still open, the item after the person when only the department is
        // open.
        target = NextInputItem(edtBranchNM);
    } else if (Slip_Rec.CLSS_CD == 999) {
        target = NextInputItem(edtTantoCD);
    } else {
        target = NextInputItem(edtClssCD);
    }
    // The window's own activation may still move the focus to its first
    // control: the entry field is taken again afterwards.
    if (target)
        FocusEntryField(target, false);
    // Set after the cursor has been placed, so that the keys fit the place where entry begins.
    SetEntryFunctionKeys();
}

void TFMQBIPSLIP1::SetViewMode()
{
    // The counterpart of SetEntryMode: the fields are set for viewing first, then the function
    // keys and the guide text follow.
    EnterViewMode(pnlForm, pnlMeisaiHead);
    SetViewFunctionKeys();
    GuideForViewing(Slip_Rec.CSTM_CD == 999999, QStringLiteral("伝票"), QStringLiteral("得意先"));
}

// ---- opening from the controllers ----------------------------------------------------

TFMQBIPSLIP1* OpenSalesSlipScreen(TComponent* Owner, TDMQBPRMSLIP* Model, int Modify, int Print,
                                  TSlip_ChangeEvent OnPrevSlip, TSlip_ChangeEvent OnNextSlip, TNotifyEvent OnCloseSlip)
{
    // The screen is created with Owner as its owner, so the caller gets a pointer to use, not one
    // to delete as its own.
    auto* f = new TFMQBIPSLIP1(Owner);
    // A new slip has no neighbours to page to, so the modify and print settings and the three
    // events are passed on only for the other modes.
    if (Model->Mode == SMode_New)
        f->ExecuteIP(Model);
    else
        f->ExecuteCR(Model, Modify, Print, std::move(OnPrevSlip), std::move(OnNextSlip), std::move(OnCloseSlip));
    return f;
}

void RegisterSalesSlipInputScreen()
{
    // Stored, imported and CSV slips of kinds 1 and 2 open here from the
    // stored-slip display controller too.
    RegisterGoodsSlipScreens<TFMQBIPSLIP1>(QStringLiteral("TFMQBIPSLIP1"));
}
