/*
 * Builds and runs the modal dialog that edits the search conditions for estimates. Values travel
 * in a circle: Execute copies the module's AP_ values into WK_ fields, InitDsp shows them, OkClick
 * checks the input, ReadControls takes it back into WK_, and Execute returns it to the module only
 * when RetKey is 13. A code or date of -1 and an amount of EstmNoGak stand for no condition
 * throughout. FOrder fixes the sequence in which Enter and F1 walk the inputs, while FieldEnter
 * keeps the value that F1 restores.
 */
#include "documents/estimates/QBAPESTM.h"

#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssLabel.h"
#include "controls/ssSlipControls.h"
#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "documents/estimates/TDMQBSTESTM.h"
#include "masters/QBSLTANT.h"
#include "masters/QBWNCATEGORY.h"
#include "masters/QBWNCLSS.h"
#include "masters/QBWNGOODSGR.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLTOKU.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <memory>

namespace {

// One list function for the whole process. While it is empty, the peer combo offers its blank
// entry alone.
TEstmPeerListFunc& EaPeerList()
{
    static TEstmPeerListFunc f;
    return f;
}

// Answers -1 both for an empty date and for one that is not valid, so callers cannot tell the two
// apart.
int EaDate(TaaInputDate* D)
{
    if (!D->isEntered() || !D->Date()->IsGoodYMD())
        return -1;
    return D->Date()->SeirekiINT();
}

void EaSetDate(TaaInputDate* D, int Ymd)
{
    D->ShowYmd(Ymd);
}

// Blank text and non-numbers give -1. The leading zeros of the display format do no harm: "000012"
// reads as 12.
int EaCode(TssEdit* E)
{
    const QString t = E->AsString().trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    return t.isEmpty() || !ok ? -1 : v;
}

TaaInputDate* EaIpd(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y)
{
    auto* d = new TaaInputDate(Owner, Parent);
    d->SetName(Name);
    d->SetDisplayFormat(dfNNYYMMDD);
    d->SetSpaceOK(true);
    d->SetInFocus(ifYY);
    d->SetBounds(X, Y, 200, 26);
    d->Loaded();
    return d;
}

} // namespace

// Hands back the function it replaces, so a caller can restore it afterwards.
TEstmPeerListFunc SetEstmPeerListFunc(TEstmPeerListFunc Func)
{
    TEstmPeerListFunc old = EaPeerList();
    EaPeerList() = std::move(Func);
    return old;
}

TFMQBAPESTM::TFMQBAPESTM(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPESTM"));
    SetCaption(QStringLiteral("検索条件指定"));
    SetClientSize(640, 520);
    // Zero is a usable amount limit, so an unset one needs a marker of its own.
    WK_St_Estm_Gak = WK_Ed_Estm_Gak = EstmNoGak;
    int y = 12;
    // Each row's inputs stand on a panel of their own, framed by the base's
    // grey row line; the heading sits to its left on the form.
    constexpr int RowX = 134;
    // head() points this at a new panel, and the controls created afterwards go onto it. A row's
    // inputs must therefore follow their own head() call.
    TssPanel* row = nullptr;
    int rows = 0;
    // Makes the heading and the panel but does not move y; the caller adds the row height after
    // placing the inputs.
    auto head = [this, &y, &row, &rows](const QString& Caption, int Height = 30) {
        TLabel* l = SlipCtl::Lbl(this, this, QString(), Caption, 12, y + 2, 120, 22);
        l->SetColor(TColor(9059955));
        TFont font = l->Font();
        font.Color = clWindow;
        l->SetFont(font);
        row = new TssPanel(this, this);
        row->SetName(QStringLiteral("pnlRow%1").arg(++rows));
        row->SetCaption(QString());
        row->SetBevelOuter(TPanelBevel::bvNone);
        row->SetBounds(RowX, y - 2, 490, Height);
        // The paint handler runs long after the constructor, when the local "row" is gone, so it
        // captures a copy of the pointer to its own panel.
        TssPanel* painted = row;
        row->OnPaint = [painted](TObject*) {
            QPainter p(painted);
            TCanvas c(&p);
            TFMWGPR_001::DrawRowBorder(&c, TRect(0, 0, painted->width(), painted->height()));
        };
        return l;
    };
    // Form coordinates of the old single-panel layout, taken into the row.
    auto rx = [](int X) { return X - RowX; };
    // A panel starts at y - 2, so this offset puts an input at form height y. Across, rx(140)
    // gives 140 - 134 = 6 within the panel.
    constexpr int RY = 2;
    // "一覧" beside a field opens its list as F2 in the field does; the
    // button takes no focus, so the field under entry is not left by the
    // click.
    auto listButton = [this, &row, &rx](const QString& Name, TssEdit* Field) {
        auto* b = new TButton(this, row);
        b->SetName(Name);
        b->SetCaption(QStringLiteral("一覧"));
        b->SetBounds(rx(556), RY, 56, 24);
        b->setFocusPolicy(Qt::NoFocus);
        // The field is passed along rather than looked up from the focus, so the right list opens
        // even while another field is being entered.
        b->OnClick = [this, Field](TObject*) { OpenListOf(Field); };
        return b;
    };
    head(QStringLiteral(" 見積書番号"), 32);
    edtStDenNo = SlipCtl::Edt(this, row, QStringLiteral("edtStDenNo"), QString(), rx(140), RY, 70, false, 6);
    SlipCtl::Lbl(this, row, QString(), QStringLiteral("～"), rx(216), RY + 2, 20);
    edtEdDenNo = SlipCtl::Edt(this, row, QStringLiteral("edtEdDenNo"), QString(), rx(240), RY, 70, false, 6);
    y += 32;
    head(QStringLiteral(" 作 成 日 "), 52);
    InpStDen = EaIpd(this, row, QStringLiteral("InpStDen"), rx(140), RY);
    SlipCtl::Lbl(this, row, QString(), QStringLiteral("～"), rx(344), RY + 2, 20);
    InpEdDen = EaIpd(this, row, QStringLiteral("InpEdDen"), rx(368), RY);
    Lblkikan = SlipCtl::Lbl(this, row, QStringLiteral("Lblkikan"), QString(), rx(140), RY + 28, 420);
    y += 52;
    // This caption is provisional, as are those of lblTiiki and lblPC: FormShow replaces them from
    // the settings and the role of the PC.
    lblYotei = head(QStringLiteral(" 受渡期日"), 34);
    ipdStYotebi = EaIpd(this, row, QStringLiteral("ipdStYotebi"), rx(140), RY);
    SlipCtl::Lbl(this, row, QString(), QStringLiteral("～"), rx(344), RY + 2, 20);
    ipdEdYotebi = EaIpd(this, row, QStringLiteral("ipdEdYotebi"), rx(368), RY);
    y += 34;
    head(QStringLiteral(" 得 意 先"));
    edtTori = SlipCtl::Edt(this, row, QStringLiteral("edtTori"), QString(), rx(140), RY, 70, true, 6);
    // Unlike the other names, which are labels, this one is an input and a condition in its own
    // right. Leaving edtTori with a code overwrites it.
    edtToriNm = SlipCtl::Edt(this, row, QStringLiteral("edtToriNm"), QString(), rx(216), RY, 300, false, 32);
    btnTori = listButton(QStringLiteral("btnTori"), edtTori);
    y += 30;
    head(QStringLiteral(" 担 当 者"));
    edtTanto = SlipCtl::Edt(this, row, QStringLiteral("edtTanto"), QString(), rx(140), RY, 70, true, 6);
    pnlTanto = SlipCtl::Lbl(this, row, QStringLiteral("pnlTanto"), QString(), rx(216), RY, 300, 22);
    btnTanto = listButton(QStringLiteral("btnTanto"), edtTanto);
    y += 30;
    head(QStringLiteral(" 見積合計金額"));
    edtStGak = SlipCtl::Edt(this, row, QStringLiteral("edtStGak"), QString(), rx(140), RY, 130, true, 12);
    SlipCtl::Lbl(this, row, QString(), QStringLiteral("～"), rx(276), RY + 2, 20);
    edtEdGak = SlipCtl::Edt(this, row, QStringLiteral("edtEdGak"), QString(), rx(300), RY, 130, true, 12);
    for (TssEdit* e : {edtStGak, edtEdGak})
        e->SetNumFormat(QStringLiteral("#,##0"));
    y += 30;
    head(QStringLiteral(" 成約状況"));
    radMisei = new TRadioButton(this, row);
    radMisei->SetCaption(QStringLiteral("未成約のみ"));
    radMisei->setGeometry(rx(140), RY, 120, 22);
    radAll = new TRadioButton(this, row);
    radAll->SetCaption(QStringLiteral("成約済＋未成約"));
    radAll->setGeometry(rx(270), RY, 160, 22);
    y += 30;
    head(QStringLiteral(" 部    門"));
    edtBumon = SlipCtl::Edt(this, row, QStringLiteral("edtBumon"), QString(), rx(140), RY, 50, true, 3);
    pnlBumon = SlipCtl::Lbl(this, row, QStringLiteral("pnlBumon"), QString(), rx(196), RY, 300, 22);
    btnBumon = listButton(QStringLiteral("btnBumon"), edtBumon);
    y += 30;
    lblTiiki = head(QStringLiteral(" 地域"));
    edtTiiki = SlipCtl::Edt(this, row, QStringLiteral("edtTiiki"), QString(), rx(140), RY, 50, true, 3);
    pnlTiiki = SlipCtl::Lbl(this, row, QStringLiteral("pnlTiiki"), QString(), rx(196), RY, 300, 22);
    btnTiiki = listButton(QStringLiteral("btnTiiki"), edtTiiki);
    y += 30;
    head(QStringLiteral(" 商　　品"));
    edtGoods = SlipCtl::Edt(this, row, QStringLiteral("edtGoods"), QString(), rx(140), RY, 150, false, 16);
    pnlGoods = SlipCtl::Lbl(this, row, QStringLiteral("pnlGoods"), QString(), rx(296), RY, 250, 22);
    btnGoods = listButton(QStringLiteral("btnGoods"), edtGoods);
    y += 30;
    head(QStringLiteral(" 商 品 組"));
    edtGoodsGr = SlipCtl::Edt(this, row, QStringLiteral("edtGoodsGr"), QString(), rx(140), RY, 50, true, 3);
    pnlGoodsGr = SlipCtl::Lbl(this, row, QStringLiteral("pnlGoodsGr"), QString(), rx(196), RY, 300, 22);
    btnGoodsGr = listButton(QStringLiteral("btnGoodsGr"), edtGoodsGr);
    y += 30;
    // Codes show in their digits ("000012", "007"); the estimate number and
    // the goods code are half-width text.
    for (TssEdit* e : {edtTori, edtTanto})
        e->SetNumFormat(QStringLiteral("000000"));
    for (TssEdit* e : {edtBumon, edtTiiki, edtGoodsGr})
        e->SetNumFormat(QStringLiteral("000"));
    for (TssEdit* e : {edtStDenNo, edtEdDenNo, edtGoods})
        e->SetInputMode(imX_Hankaku);
    head(QStringLiteral(" 取引区分"));
    cmbDen = SlipCtl::Cbx(this, row, QStringLiteral("cmbDen"), QString(), rx(140), RY, 200);
    y += 30;
    lblPC = head(QStringLiteral(" ピアＰＣ"));
    cmbPC = SlipCtl::Cbx(this, row, QStringLiteral("cmbPC"), QString(), rx(140), RY, 300);
    // Sits in the same place as cmbPC; FormShow shows at most one of the two.
    chkPC = new TCheckBox(this, row);
    chkPC->SetCaption(QStringLiteral("マスタＰＣへ未送信の取引データのみ問い合わせる"));
    chkPC->setGeometry(rx(140), RY, 440, 22);
    y += 40;
    auto button = [this, y](const QString& Name, const QString& Caption, int X) {
        auto* b = new TButton(this, this);
        b->SetName(Name);
        b->SetCaption(Caption);
        b->SetBounds(X, y, 120, 32);
        return b;
    };
    btnOK = button(QStringLiteral("btnOK"), QStringLiteral("検索実行"), 240);
    btnClear = button(QStringLiteral("btnClear"), QStringLiteral("条件取消"), 370);
    btnClose = button(QStringLiteral("btnF10"), QStringLiteral("閉じる"), 500);
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    btnClear->OnClick = [this](TObject*) { ClearClick(); };
    btnClose->OnClick = [this](TObject*) {
        // Must be set before closing. Execute copies the conditions back for 13 alone, so 3 leaves
        // the module as it was.
        RetKey = 3;
        Close();
    };
    // InitDsp, FieldOf and the Enter and F1 keys work from this list, so a new input needs a place
    // in it. edtStDenNo has to stay first, because the backward walk of F1 ends there, and
    // radMisei has to stand directly before radAll.
    FOrder = {edtStDenNo, edtEdDenNo, InpStDen, InpEdDen, ipdStYotebi, ipdEdYotebi, edtTori, edtToriNm,
              edtTanto, edtStGak, edtEdGak, radMisei, radAll, edtBumon, edtTiiki, edtGoods, edtGoodsGr, cmbDen,
              cmbPC, chkPC};
    for (QWidget* w : FOrder) {
        if (auto* e = dynamic_cast<TssEdit*>(w)) {
            e->OnEnter = [this, e](TObject*) { FieldEnter(e); };
            e->OnExit = [this, e](TObject*) { FieldExit(e); };
        } else if (auto* d = dynamic_cast<TaaInputDate*>(w)) {
            d->OnEnter = [this, d](TObject*) { FieldEnter(d); };
        }
    }
    for (TssComboBox* c : {cmbDen, cmbPC})
        c->OnEnter = [this, c](TObject*) { FieldEnter(c); };
    chkPC->OnEnter = [this](TObject*) { FieldEnter(chkPC); };
    // The two choices of the contract state are one field: entering it from
    // elsewhere notes the choice that F1 puts back.
    for (TRadioButton* r : {radMisei, radAll})
        r->OnEnter = [this](TObject*) {
            if (FEntered != radMisei)
                FieldEnter(radMisei);
        };
    DoCreate();
}

TFMQBAPESTM::~TFMQBAPESTM() { DoDestroy(); }

Word TFMQBAPESTM::Execute(TDMQBSTESTM* LK_DMQBSTESTM)
{
    DMQBSTESTM = LK_DMQBSTESTM;
    if (!DMQBSTESTM)
        return 0;
    // Trade kinds that may be chosen, in display order.
    cmbDen->SetItems({});
    // Runs parallel to the combo's items: entry 0 is "all" with the value 0, and each trade kind
    // adds one item and one number. Without a connection just entry 0 is offered.
    TradeSeqList.clear();
    cmbDen->AddItem(QStringLiteral("全ての取引区分"));
    TradeSeqList << QStringLiteral("0");
    if (TFDConnection* C = FDManager()->FindConnection(DMConnectionName())) {
        std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
        q->Connection = C;
        q->SQL->SetText(QStringLiteral(
            "SELECT TRADE_SEQ, TRADE_NM FROM QB_TRADKIND WHERE KND_SEL_TRADE = 0 ORDER BY DSP_ORDER, TRADE_SEQ"));
        q->Open();
        for (; !q->Eof(); q->Next()) {
            cmbDen->AddItem(q->Fields(1)->GetAsString());
            TradeSeqList << QString::number(q->Fields(0)->GetAsInteger());
        }
    }
    const TDMQBSTESTM* D = DMQBSTESTM;
    // The dialog works on these copies, so closing it without a search loses nothing on the
    // module.
    WK_St_Estm_No = D->AP_St_Estm_No;
    WK_Ed_Estm_No = D->AP_Ed_Estm_No;
    WK_St_Inp_YMD = D->AP_St_Inp_YMD;
    WK_Ed_Inp_YMD = D->AP_Ed_Inp_YMD;
    WK_St_Yotei_YMD = D->AP_St_Yotei_YMD;
    WK_Ed_Yotei_YMD = D->AP_Ed_Yotei_YMD;
    WK_Cstm_CD = D->AP_Cstm_CD;
    WK_Cstm_NM = D->AP_Cstm_NM;
    WK_Tanto_CD = D->AP_Tanto_CD;
    WK_St_Estm_Gak = D->AP_St_Estm_Gak;
    WK_Ed_Estm_Gak = D->AP_Ed_Estm_Gak;
    WK_IS_HYOJI_ZEN = D->AP_IS_HYOJI_ZEN;
    WK_Clss_CD = D->AP_Clss_CD;
    WK_Cstm_Cat = D->AP_Cstm_Cat;
    WK_Goods_CD = D->AP_Goods_CD.left(16);
    WK_Goods_Gr = D->AP_Goods_Gr;
    WK_Trade_Seq = D->AP_Trade_Seq;
    WK_PC_IP = D->AP_PC_IP.left(15);
    WK_IS_QBPC = D->AP_IS_QBPC;
    cmbPC->SetItems({});
    lstPC.clear();
    if (TLK_EXEINFO.PcRole == 0) {
        cmbPC->AddItem(QString());
        // An empty record for the blank item keeps list index and combo index equal. In other
        // roles both stay empty and WK_PC_IP passes through unchanged.
        lstPC << QBAPESTM::TPC_Rec{};
        if (EaPeerList())
            for (const QBAPESTM::TPC_Rec& r : EaPeerList()()) {
                lstPC << r;
                cmbPC->AddItem(QStringLiteral("ＱＢ２ピアＰＣ（") + FixedToStr(r.Name) + QStringLiteral("）"));
            }
        cmbPC->SetItemIndex(0);
    }
    // Cleared so that an earlier run's 13 cannot be taken for this one's; a close that sets no key
    // returns 0.
    RetKey = 0;
    InitDsp();
    ShowModal();
    if (RetKey == 13) {
        TDMQBSTESTM* M = DMQBSTESTM;
        M->AP_St_Estm_No = WK_St_Estm_No;
        M->AP_Ed_Estm_No = WK_Ed_Estm_No;
        M->AP_St_Inp_YMD = WK_St_Inp_YMD;
        M->AP_Ed_Inp_YMD = WK_Ed_Inp_YMD;
        M->AP_St_Yotei_YMD = WK_St_Yotei_YMD;
        M->AP_Ed_Yotei_YMD = WK_Ed_Yotei_YMD;
        M->AP_Cstm_CD = WK_Cstm_CD;
        M->AP_Cstm_NM = WK_Cstm_NM;
        M->AP_Tanto_CD = WK_Tanto_CD;
        M->AP_St_Estm_Gak = WK_St_Estm_Gak;
        M->AP_Ed_Estm_Gak = WK_Ed_Estm_Gak;
        M->AP_IS_HYOJI_ZEN = WK_IS_HYOJI_ZEN;
        M->AP_Clss_CD = WK_Clss_CD;
        M->AP_Cstm_Cat = WK_Cstm_Cat;
        M->AP_Goods_CD = WK_Goods_CD.left(16);
        M->AP_Goods_Gr = WK_Goods_Gr;
        M->AP_Trade_Seq = WK_Trade_Seq;
        M->AP_PC_IP = WK_PC_IP.left(15);
        M->AP_IS_QBPC = WK_IS_QBPC;
    }
    return RetKey;
}

void TFMQBAPESTM::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    const int role = TLK_EXEINFO.PcRole;
    lblPC->SetCaption(role == 1 ? QStringLiteral(" 未送信の取引") : QStringLiteral(" ピアＰＣ"));
    // Roles other than 0 and 1 have no use for this row. Its panel is hidden too, otherwise the
    // empty frame would remain.
    lblPC->setVisible(role == 0 || role == 1);
    cmbPC->parentWidget()->setVisible(role == 0 || role == 1);
    cmbPC->setVisible(role == 0);
    chkPC->setVisible(role == 1);
    QString cat;
    if (DM_CTRLINFO)
        cat = DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")).trimmed();
    lblTiiki->SetCaption(QStringLiteral(" ") + (cat.isEmpty() ? QStringLiteral("地域") : cat));
    // The first title as the estimate style stores it, blank included: the
    // estimate list heads its column with the same text.
    lblYotei->SetCaption(QStringLiteral(" ") +
                         (DMQB_MASTER ? FixedToStr(DMQB_MASTER->Get_EstTitles().EST_TITLE1) : QString()));
    // Without either module the limit is 0. The date checks in OkClick then never refuse a date as
    // too early, and the period text shows no start.
    iMin_Trd_Ymd = DMQB_MASTER && DM_MOSINFO ? DM_MOSINFO->AsInteger(DMQB_MASTER->GetViewStartIdx(), QStringLiteral("ST_YMD")) : 0;
    Lblkikan->SetCaption(QStringLiteral("（問合せ可能期間：") + (iMin_Trd_Ymd > 0 ? FormatEraDate(YmdToDate(iMin_Trd_Ymd)) : QString())
                         + QStringLiteral(" ～  ）"));
    edtStDenNo->SetFocus();
}

void TFMQBAPESTM::InitDsp()
{
    // Emptied first, because codes and amounts are set below only when they carry a condition; an
    // unset one would otherwise keep its old text.
    for (QWidget* w : FOrder) {
        if (auto* e = dynamic_cast<TssEdit*>(w))
            e->SetAsString(QString());
        else if (auto* d = dynamic_cast<TaaInputDate*>(w))
            d->Clear();
    }
    edtStDenNo->SetAsString(WK_St_Estm_No);
    edtEdDenNo->SetAsString(WK_Ed_Estm_No);
    EaSetDate(InpStDen, WK_St_Inp_YMD);
    EaSetDate(InpEdDen, WK_Ed_Inp_YMD);
    EaSetDate(ipdStYotebi, WK_St_Yotei_YMD);
    EaSetDate(ipdEdYotebi, WK_Ed_Yotei_YMD);
    if (WK_Cstm_CD != -1)
        edtTori->SetAsInteger(WK_Cstm_CD);
    edtToriNm->SetAsString(WK_Cstm_NM);
    if (WK_Tanto_CD != -1)
        edtTanto->SetAsInteger(WK_Tanto_CD);
    if (WK_St_Estm_Gak != EstmNoGak)
        edtStGak->SetAsCurrency(WK_St_Estm_Gak);
    if (WK_Ed_Estm_Gak != EstmNoGak)
        edtEdGak->SetAsCurrency(WK_Ed_Estm_Gak);
    radAll->SetChecked(WK_IS_HYOJI_ZEN);
    radMisei->SetChecked(!WK_IS_HYOJI_ZEN);
    if (WK_Clss_CD != -1)
        edtBumon->SetAsInteger(WK_Clss_CD);
    if (WK_Cstm_Cat != -1)
        edtTiiki->SetAsInteger(WK_Cstm_Cat);
    edtGoods->SetAsString(WK_Goods_CD);
    if (WK_Goods_Gr != -1)
        edtGoodsGr->SetAsInteger(WK_Goods_Gr);
    // Finds the combo row by number: with "0", "401", "101" in the list, 101 gives row 2. A kind
    // that is no longer offered falls back to row 0, all kinds.
    const int t = TradeSeqList.indexOf(QString::number(WK_Trade_Seq));
    cmbDen->SetItemIndex(t < 0 ? 0 : t);
    if (TLK_EXEINFO.PcRole == 0) {
        // The search starts at 1 to pass over the blank entry, and an address that is not among
        // the peers also ends at 0.
        int pc = 0;
        for (int i = 1; i < lstPC.size(); ++i)
            if (!WK_PC_IP.isEmpty() && FixedToStr(lstPC[i].IP) == WK_PC_IP)
                pc = i;
        cmbPC->SetItemIndex(pc);
    }
    chkPC->SetChecked(WK_IS_QBPC);
    FillNames();
}

// The name panels of the codes (a code not found empties its panel).
void TFMQBAPESTM::FillNames()
{
    // edtTori is left out on purpose: FieldExit would replace the customer name just shown from
    // WK_Cstm_NM with the master's name, or keep no trace of a name that was typed by hand.
    for (TssEdit* e : {edtTanto, edtBumon, edtTiiki, edtGoodsGr, edtGoods})
        FieldExit(e);
}

void TFMQBAPESTM::FieldEnter(QWidget* W)
{
    // There is one saved value per kind of control, not per field, so just the field entered last
    // can be restored.
    FEntered = W;
    // A date is remembered as -1 when empty or invalid. FOldChecked serves chkPC with its own
    // state and the contract pair with the state of radAll.
    if (auto* e = dynamic_cast<TssEdit*>(W))
        FOldText = e->AsString();
    else if (auto* d = dynamic_cast<TaaInputDate*>(W))
        FOldDate = EaDate(d);
    else if (auto* c = dynamic_cast<TssComboBox*>(W))
        FOldIndex = c->ItemIndex();
    else if (W == chkPC)
        FOldChecked = chkPC->Checked();
    else if (W == radMisei)
        FOldChecked = radAll->Checked();
}

void TFMQBAPESTM::RestoreField(QWidget* W)
{
    // The pair is noted under radMisei, whichever of its buttons was entered.
    if (W == radAll)
        W = radMisei;
    // For a field other than the one noted, the saved value belongs elsewhere and must not be
    // written.
    if (W != FEntered)
        return;
    if (W == radMisei) {
        radAll->SetChecked(FOldChecked);
        radMisei->SetChecked(!FOldChecked);
        return;
    }
    if (auto* e = dynamic_cast<TssEdit*>(W)) {
        e->SetAsString(FOldText);
        // Setting the text back does not bring back its name, so the lookup is run again.
        FieldExit(e);
    } else if (auto* d = dynamic_cast<TaaInputDate*>(W)) {
        EaSetDate(d, FOldDate);
    } else if (auto* c = dynamic_cast<TssComboBox*>(W)) {
        c->SetItemIndex(FOldIndex);
    } else if (W == chkPC) {
        chkPC->SetChecked(FOldChecked);
    }
}

void TFMQBAPESTM::FieldExit(QWidget* W)
{
    // Name has to be a reference. The callers fill nm by the lookup in the same argument list, and
    // the body reads it after that whatever the order of evaluation; a copy might be taken while
    // nm is still empty.
    auto name = [](bool Found, const QString& Name) { return Found ? QStringLiteral(" ") + Name : QString(); };
    TDMQB_MASTER* M = DMQB_MASTER;
    QString nm, br, type;
    if (W == edtTori) {
        const int c = EaCode(edtTori);
        // Leaves edtToriNm alone, so a customer can be searched by a typed name without a code. A
        // code that is not found does clear it.
        if (c == -1)
            return;
        edtToriNm->SetAsString(M && M->GetName_TOKUMSTR(c, nm, br, true) ? nm : QString());
    } else if (W == edtTanto) {
        // Only the customer is looked up within the user's access group;
        // the other names come from their masters as they stand.
        const int c = EaCode(edtTanto);
        pnlTanto->SetCaption(c == -1 || !M ? QString() : name(M->GetName_TANTMSTR(c, nm, false), nm));
    } else if (W == edtBumon) {
        const int c = EaCode(edtBumon);
        pnlBumon->SetCaption(c == -1 || !M ? QString() : name(M->GetName_CLSSMSTR(c, nm, false), nm));
    } else if (W == edtTiiki) {
        const int c = EaCode(edtTiiki);
        pnlTiiki->SetCaption(c == -1 || !M ? QString() : name(M->GetName_CATEMSTR(c, nm, false), nm));
    } else if (W == edtGoodsGr) {
        const int c = EaCode(edtGoodsGr);
        pnlGoodsGr->SetCaption(c == -1 || !M ? QString() : name(M->GetName_GODSGRUP(c, nm, false), nm));
    } else if (W == edtGoods) {
        // Goods codes are text, so this one does not pass through EaCode, which would turn letters
        // into -1.
        const QString c = edtGoods->AsString().trimmed();
        int seq = 0;
        pnlGoods->SetCaption(c.isEmpty() || !M ? QString() : name(M->GetName_GODSMSTR(c, seq, nm, type, false), nm));
    }
}

// Returns false so that OkClick can report and leave in one statement. The focus moves after the
// message is closed.
bool TFMQBAPESTM::Fail(const QString& Text, int ErrNo, QWidget* Focus)
{
    ErrorMessage(Text, {dbkOk}, dbkOk, ErrNo);
    MoveTo(Focus);
    return false;
}

bool TFMQBAPESTM::OkClick()
{
    const QString order = QStringLiteral("大小関係に誤りがあります。");
    const QString date = QStringLiteral("日付の指定に誤りがあります。");
    const QString stNo = edtStDenNo->AsString().trimmed(), edNo = edtEdDenNo->AsString().trimmed();
    if (!stNo.isEmpty() && !edNo.isEmpty() && stNo > edNo)
        return Fail(order, 10, edtStDenNo);
    // Each later check tests for -1 first, so an open end of a range is not compared. With a limit
    // of 20010401, a start of 20010331 fails with 11 and an empty start passes.
    const int stInp = EaDate(InpStDen), edInp = EaDate(InpEdDen);
    const int stDlv = EaDate(ipdStYotebi), edDlv = EaDate(ipdEdYotebi);
    if (stInp != -1 && stInp < iMin_Trd_Ymd)
        return Fail(date, 11, InpStDen);
    if (stInp != -1 && edInp != -1 && edInp < stInp)
        return Fail(order, 12, InpStDen);
    if (edInp != -1 && edInp < iMin_Trd_Ymd)
        return Fail(date, 14, InpEdDen);
    if (stDlv != -1 && stDlv < iMin_Trd_Ymd)
        return Fail(date, 15, ipdStYotebi);
    if (stDlv != -1 && edDlv != -1 && edDlv < stDlv)
        return Fail(order, 16, ipdStYotebi);
    if (edDlv != -1 && edDlv < iMin_Trd_Ymd)
        return Fail(date, 18, ipdEdYotebi);
    // Emptiness is judged by the text, since an entered 0 is a real limit.
    const bool stGak = !edtStGak->AsString().trimmed().isEmpty(), edGak = !edtEdGak->AsString().trimmed().isEmpty();
    if (stGak && edGak && edtEdGak->AsCurrency() < edtStGak->AsCurrency())
        return Fail(order, 19, edtStGak);
    // Reached after the checks have passed, so a refused input leaves the WK_ values as they were.
    // RetKey follows before Close, for Execute to see.
    ReadControls();
    RetKey = 13;
    Close();
    return true;
}

// Takes codes as typed, without asking whether the master knows them; an unknown code remains a
// condition, though its name panel is empty.
void TFMQBAPESTM::ReadControls()
{
    WK_St_Estm_No = edtStDenNo->AsString().trimmed();
    WK_Ed_Estm_No = edtEdDenNo->AsString().trimmed();
    WK_St_Inp_YMD = EaDate(InpStDen);
    WK_Ed_Inp_YMD = EaDate(InpEdDen);
    WK_St_Yotei_YMD = EaDate(ipdStYotebi);
    WK_Ed_Yotei_YMD = EaDate(ipdEdYotebi);
    WK_Cstm_CD = EaCode(edtTori);
    WK_Cstm_NM = edtToriNm->AsString().trimmed();
    WK_Tanto_CD = EaCode(edtTanto);
    WK_St_Estm_Gak = edtStGak->AsString().trimmed().isEmpty() ? EstmNoGak : edtStGak->AsCurrency();
    WK_Ed_Estm_Gak = edtEdGak->AsString().trimmed().isEmpty() ? EstmNoGak : edtEdGak->AsCurrency();
    WK_IS_HYOJI_ZEN = radAll->Checked();
    WK_Clss_CD = EaCode(edtBumon);
    WK_Cstm_Cat = EaCode(edtTiiki);
    WK_Goods_CD = edtGoods->AsString().trimmed().left(16);
    WK_Goods_Gr = EaCode(edtGoodsGr);
    const int t = cmbDen->ItemIndex();
    // Translates the combo row back through TradeSeqList; no selection counts as 0, all kinds.
    WK_Trade_Seq = t >= 0 && t < TradeSeqList.size() ? TradeSeqList[t].toInt() : 0;
    // Updates just the value whose control this role shows. The other keeps what Execute loaded
    // and goes back to the module unchanged.
    if (TLK_EXEINFO.PcRole == 0) {
        const int p = cmbPC->ItemIndex();
        WK_PC_IP = p >= 0 && p < lstPC.size() ? FixedToStr(lstPC[p].IP).left(15) : QString();
    } else if (TLK_EXEINFO.PcRole == 1) {
        WK_IS_QBPC = chkPC->Checked();
    }
}

void TFMQBAPESTM::ClearClick()
{
    // Changes the working copies alone; the module keeps its conditions until a search is
    // confirmed. They must be reset before InitDsp, which fills the screen from them.
    WK_St_Estm_No.clear();
    WK_Ed_Estm_No.clear();
    WK_St_Inp_YMD = WK_Ed_Inp_YMD = WK_St_Yotei_YMD = WK_Ed_Yotei_YMD = -1;
    WK_Cstm_CD = -1;
    WK_Cstm_NM.clear();
    WK_Tanto_CD = -1;
    WK_St_Estm_Gak = WK_Ed_Estm_Gak = EstmNoGak;
    // A cleared dialog includes concluded estimates: InitDsp checks radAll for this value.
    WK_IS_HYOJI_ZEN = true;
    WK_Clss_CD = WK_Cstm_Cat = WK_Goods_Gr = -1;
    WK_Goods_CD.clear();
    WK_Trade_Seq = 0;
    WK_PC_IP.clear();
    WK_IS_QBPC = false;
    InitDsp();
    MoveTo(edtStDenNo);
}

QWidget* TFMQBAPESTM::FieldOf(QWidget* Focus) const
{
    // The focus may lie on a part inside a composite input, such as the day of a date, so
    // ancestors count as well. Buttons and a missing focus give null.
    for (QWidget* w : FOrder)
        if (w == Focus || (Focus && w->isAncestorOf(Focus)))
            return w;
    return nullptr;
}

void TFMQBAPESTM::MoveTo(QWidget* W)
{
    // The date input is tried before the general control type so that its own SetFocus is used. A
    // null W falls through every branch and does nothing.
    if (auto* d = dynamic_cast<TaaInputDate*>(W))
        d->SetFocus();
    else if (auto* c = dynamic_cast<TWinControl*>(W))
        c->SetFocus();
    else if (W)
        W->setFocus();
}

// F2 goes by the focused field; outside the inputs FieldOf gives null and OpenListOf returns at
// once.
void TFMQBAPESTM::OpenList() { OpenListOf(FieldOf(QApplication::focusWidget())); }

void TFMQBAPESTM::OpenListOf(QWidget* f)
{
    int code = 0;
    Word r = 0;
    if (f == edtTori) {
        // An empty code, -1, opens the list with 0. The same variable brings the chosen code back
        // when the result is 13.
        code = std::max(0, EaCode(edtTori));
        std::unique_ptr<TFMQBSLTOKU> l(new TFMQBSLTOKU(this));
        r = l->Execute(false, QStringLiteral("ALL"), code);
    } else if (f == edtTanto) {
        code = std::max(0, EaCode(edtTanto));
        std::unique_ptr<TFMQBSLTANT> l(new TFMQBSLTANT(this));
        r = l->Execute(code);
    } else if (f == edtBumon) {
        code = std::max(0, EaCode(edtBumon));
        std::unique_ptr<TFMQBWNCLSS> l(new TFMQBWNCLSS(this));
        r = l->Execute(code);
    } else if (f == edtTiiki) {
        code = std::max(0, EaCode(edtTiiki));
        std::unique_ptr<TFMWNCATEGORY> l(new TFMWNCATEGORY(this));
        r = l->Execute(code);
    } else if (f == edtGoodsGr) {
        code = std::max(0, EaCode(edtGoodsGr));
        std::unique_ptr<TFMQBWNGOODSGR> l(new TFMQBWNGOODSGR(this));
        r = l->Execute(code);
    } else if (f == edtGoods) {
        // The goods code is a string, so this branch finishes by itself; the common ending below
        // handles integer codes.
        QString g = edtGoods->AsString();
        std::unique_ptr<TFMQBSLGOODS> l(new TFMQBSLGOODS(this));
        r = l->Execute(false, QString(), 0, QStringLiteral("S"), QStringLiteral("NUKI"), g);
        if (r == 13) {
            edtGoods->SetAsString(g);
            FieldExit(edtGoods);
        }
        MoveTo(edtGoods);
        return;
    } else {
        return;
    }
    // The cast holds because the branches that get this far matched a code edit; goods and any
    // other widget have already returned.
    auto* e = static_cast<TssEdit*>(f);
    if (r == 13) {
        e->SetAsInteger(code);
        // Refreshes the name here, since the new code was set by the program and not typed and
        // left. The focus returns to the field after a cancelled list too.
        FieldExit(e);
    }
    MoveTo(e);
}

void TFMQBAPESTM::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Combinations with Shift, Alt or Ctrl go straight to the base form; the keys below act only
    // when pressed alone.
    if (Shift.Contains(ssShift) || Shift.Contains(ssAlt) || Shift.Contains(ssCtrl)) {
        TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
        return;
    }
    QWidget* f = FieldOf(QApplication::focusWidget());
    // A null f is not in the list and gives end(), so "at" may be used only after f has been
    // tested.
    const auto at = std::find(FOrder.begin(), FOrder.end(), f);
    switch (Key) {
    case VK_RETURN:
        if (f && at + 1 != FOrder.end()) {
            // Inside a date Enter walks its parts first.
            if (auto* d = dynamic_cast<TaaInputDate*>(f); d && QApplication::focusWidget() != d->DayEdit())
                break;
            Key = 0;
            // The peer row's controls that this PC does not use are hidden;
            // past the last shown field Enter goes on to "検索実行".
            QWidget* next = btnOK;
            for (auto it = at + 1; it != FOrder.end(); ++it)
                if ((*it)->isVisible()) {
                    next = *it;
                    break;
                }
            // The contract pair counts as one stop. With "未成約のみ" checked, Enter on radMisei goes
            // on to edtBumon; with radAll checked it moves to radAll first, and from there to
            // edtBumon.
            if (next == radAll && !radAll->Checked())
                next = edtBumon;
            if (f == radMisei && radMisei->Checked())
                next = edtBumon;
            MoveTo(next);
            return;
        }
        // chkPC is the last entry of FOrder and so skips the walk above; it moves to the search
        // button from here.
        if (f == cmbPC || f == chkPC || f == cmbDen) {
            Key = 0;
            MoveTo(btnOK);
            return;
        }
        break;
    case VK_F1:
        Key = 0;
        // The first field has nothing before it, so F1 neither moves nor restores there.
        if (!f || f == edtStDenNo)
            return;
        // Going back abandons what was typed, so the value noted on entry is put back before the
        // focus leaves.
        RestoreField(f);
        {
            // From either choice of the contract state F1 goes to the field
            // before the pair.
            const auto from = f == radAll ? std::find(FOrder.begin(), FOrder.end(), radMisei) : at;
            // Stepping back is valid because f is in the list and is not its first entry, and
            // starting from radMisei instead of radAll does not change that.
            QWidget* prev = *(from - 1);
            // Passes over hidden inputs; the test for edtStDenNo stops the walk before it could
            // run off the front of the list.
            while (prev != edtStDenNo && !prev->isVisible())
                prev = *(std::find(FOrder.begin(), FOrder.end(), prev) - 1);
            // Coming from edtBumon the previous entry is radAll; when that is not the checked
            // choice, the focus goes to its partner.
            if (prev == radAll && !radAll->Checked())
                prev = radMisei;
            MoveTo(prev);
        }
        return;
    case VK_F2:
        Key = 0;
        OpenList();
        return;
    case VK_F4:
        Key = 0;
        // A field that refuses to be left keeps the dialog as it is.
        if (CanChangeFocus())
            OkClick();
        return;
    case VK_F8:
        Key = 0;
        ClearClick();
        return;
    case VK_F10:
    case VK_ESCAPE:
        Key = 0;
        // Escape and F10 end like the close button, with the conditions on the module untouched.
        RetKey = 3;
        Close();
        return;
    default: break;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
