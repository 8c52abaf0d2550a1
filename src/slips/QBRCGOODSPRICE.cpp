/*
 * Lets the user edit one customer's price for one goods item in two forms, without and with tax,
 * and stores both. Execute resets the state and runs the window; FormActivate calls ReadData, and
 * DispMode shows the price of the current mode. F3 and Enter both pass the typed value through
 * TakePrice, which updates the price pair, before they switch the mode or call StorePrice.
 * FNukiPrice and FKomiPrice are the working pair, while the FFst pair holds the values last read
 * or stored.
 */
#include "slips/QBRCGOODSPRICE.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "shell/QBDBErrors.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_CmtxInfo.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBSlipDialogHooks.h"
#include "util/ssRound.h"

#include <QDate>
#include <memory>

namespace {

TPanel* goodsPriceValuePanel(TComponent* Owner, QWidget* Parent, const QString& Name, int L, int T, int W)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetName(Name);
    p->SetBevelOuter(TPanelBevel::bvLowered);
    p->Alignment = TAlignment::taLeftJustify;
    p->SetBounds(L, T, W, 26);
    p->SetColor(clWhite);
    return p;
}

TPanel* goodsPriceCaptionPanel(TComponent* Owner, QWidget* Parent, const QString& Caption, int L, int T, int W)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetCaption(Caption);
    p->SetBounds(L, T, W, 26);
    p->SetColor(static_cast<TColor>(3168521));
    TFont f = p->Font();
    f.Color = clWhite;
    p->SetFont(f);
    return p;
}

// The query gets no connection here; ReadData assigns one before each opening.
TFDQuery* goodsPriceQuery(TComponent* Owner, const QString& Name, const QString& SQL)
{
    auto* q = new TFDQuery(Owner);
    q->SetName(Name);
    q->SQL->SetText(SQL);
    return q;
}

} // namespace

TFMQBRCGOODSPRICE::TFMQBRCGOODSPRICE(TComponent* AOwner) : TFMWGPR_0C1(AOwner)
{
    SetName(QStringLiteral("FMQBRCGOODSPRICE"));
    SetCaption(QStringLiteral("得意先別商品単価"));
    SetClientSize(801, 262);
    Position = TPosition::poScreenCenter;

    goodsPriceCaptionPanel(this, this, QStringLiteral("得意先"), 8, 10, 90);
    pnlCstmCD = goodsPriceValuePanel(this, this, QStringLiteral("pnlCstmCD"), 100, 10, 80);
    pnlCstmNM = goodsPriceValuePanel(this, this, QStringLiteral("pnlCstmNM"), 182, 10, 300);
    pnlBranchNM = goodsPriceValuePanel(this, this, QStringLiteral("pnlBranchNM"), 484, 10, 308);
    goodsPriceCaptionPanel(this, this, QStringLiteral("商品"), 8, 42, 90);
    pnlGoodsCD = goodsPriceValuePanel(this, this, QStringLiteral("pnlGoodsCD"), 100, 42, 180);
    pnlGoodsNM = goodsPriceValuePanel(this, this, QStringLiteral("pnlGoodsNM"), 282, 42, 300);
    pnlGoodsType = goodsPriceValuePanel(this, this, QStringLiteral("pnlGoodsType"), 584, 42, 208);

    lblZeiKbn = new TLabel(this, this);
    lblZeiKbn->SetName(QStringLiteral("lblZeiKbn"));
    lblZeiKbn->SetBounds(100, 84, 120, 26);
    {
        TFont f = lblZeiKbn->Font();
        f.Color = static_cast<TColor>(2704588);
        lblZeiKbn->SetFont(f);
    }
    edtPrice = new TssEdit(this, this);
    edtPrice->SetName(QStringLiteral("edtPrice"));
    edtPrice->SetInputMode(imNumeric);
    edtPrice->SetAlignment(TAlignment::taRightJustify);
    edtPrice->SetNumSpaceOK(true);
    edtPrice->SetBounds(222, 82, 180, 28);
    lblKazeiKbn = new TLabel(this, this);
    lblKazeiKbn->SetName(QStringLiteral("lblKazeiKbn"));
    lblKazeiKbn->SetBounds(412, 84, 120, 26);
    {
        TFont f = lblKazeiKbn->Font();
        f.Color = static_cast<TColor>(10046720);
        lblKazeiKbn->SetFont(f);
    }

    msgGuide = new TaaMessageBar(this, this);
    msgGuide->SetName(QStringLiteral("msgGuide"));
    msgGuide->SetImageType(TssMsgBarImageType::itHeart);
    msgGuide->SetBounds(8, 190, 785, 36);

    qryToku = goodsPriceQuery(this, QStringLiteral("qryToku"), QStringLiteral("SELECT * FROM QB_TOKUMSTR WHERE CSTM_CD = :PRM_CD"));
    qryGoods = goodsPriceQuery(this, QStringLiteral("qryGoods"),
                               QStringLiteral("SELECT * FROM QB_GODSMSTR WHERE GOODS_SEQ = :PRM_SEQ"));
    qryPrice = goodsPriceQuery(
        this, QStringLiteral("qryPrice"),
        QStringLiteral("SELECT * FROM QB_GODSPRCE WHERE (GOODS_SEQ = :PRM_SEQ) AND (CSTM_CD = :PRM_CD)"));

    // Only F1 and F3 are wired to buttons; Enter arrives through FormKeyDown.
    btnF1->OnClick = [this](TObject*) { OnF1(); };
    btnF3->OnClick = [this](TObject*) { OnF3(); };

    DoCreate();
}

TFMQBRCGOODSPRICE::~TFMQBRCGOODSPRICE()
{
    DoDestroy();
}

// The two reference parameters are written only after a successful store, so on any other result
// the caller's prices stay as they were.
Word TFMQBRCGOODSPRICE::Execute(int LK_CstmCD, int LK_GoodsSeq, int LK_CmtxKbn, Currency& LK_NukiPrice,
                                Currency& LK_KomiPrice)
{
    // Stays 0 unless OnF1 or a successful OnEnter sets it, so closing the window in another way
    // returns 0.
    FRetKey = 0;
    FCstmCD = LK_CstmCD;
    FGoodsSeq = LK_GoodsSeq;
    FCmtxKbn = LK_CmtxKbn == 2 ? 2 : 1;
    FNukiPrice = Currency();
    FKomiPrice = Currency();
    FFstNukiPrice = Currency();
    FFstKomiPrice = Currency();
    ShowModal();
    if (FRetKey == 13) {
        LK_NukiPrice = FNukiPrice;
        LK_KomiPrice = FKomiPrice;
    }
    return FRetKey;
}

void TFMQBRCGOODSPRICE::FormShow(TObject* Sender)
{
    TFMWGPR_0C1::FormShow(Sender);
    // ReadData fills these panels only for records it finds, so texts from an earlier call must be
    // cleared.
    for (TPanel* p : {pnlCstmCD, pnlCstmNM, pnlBranchNM, pnlGoodsCD, pnlGoodsNM, pnlGoodsType})
        p->SetCaption(QString());
    lblZeiKbn->SetCaption(QString());
    lblKazeiKbn->SetCaption(QString());
    edtPrice->Clear();
    DispMode();
}

void TFMQBRCGOODSPRICE::FormActivate(TObject* Sender)
{
    TFMWGPR_0C1::FormActivate(Sender);
    // A failed read is logged and shown, and the window stays open.
    try {
        ReadData();
    } catch (const std::exception& E) {
        WriteErrorLog(this, E);
        QBErrorBox(ExceptionText(E));
    }
    // Has to follow ReadData, because it copies the price just read into the edit.
    DispMode();
    edtPrice->SetFocus();
    edtPrice->SelectAll();
}

void TFMQBRCGOODSPRICE::ReadData()
{
    // Each query is closed before its connection is replaced, and the name is fetched anew for
    // each read.
    for (TFDQuery* q : {qryToku, qryGoods, qryPrice}) {
        q->Close();
        q->Connection = nullptr;
        q->ConnectionName = DMConnectionName();
    }
    qryToku->ParamByName(QStringLiteral("PRM_CD"))->SetValue(FCstmCD);
    qryToku->Open();
    qryGoods->ParamByName(QStringLiteral("PRM_SEQ"))->SetValue(FGoodsSeq);
    qryGoods->Open();

    if (!qryToku->Eof()) {
        // The customer code is padded to six digits: 123 shows as "000123".
        pnlCstmCD->SetCaption(QStringLiteral(" ") + QStringLiteral("%1").arg(FCstmCD, 6, 10, QLatin1Char('0')));
        pnlCstmNM->SetCaption(QStringLiteral(" ") + qryToku->FieldByName(QStringLiteral("CSTM_NM"))->GetAsString());
        pnlBranchNM->SetCaption(QStringLiteral(" ") + qryToku->FieldByName(QStringLiteral("BRANCH_NM"))->GetAsString());
    }
    // Used when the goods record is missing: the edit then takes whole numbers and no tax text
    // appears.
    int kazei = 1;
    int keta = 0;
    if (!qryGoods->Eof()) {
        pnlGoodsCD->SetCaption(QStringLiteral(" ") + qryGoods->FieldByName(QStringLiteral("GOODS_CD"))->GetAsString());
        pnlGoodsNM->SetCaption(QStringLiteral(" ") + qryGoods->FieldByName(QStringLiteral("GOODS_NM"))->GetAsString());
        pnlGoodsType->SetCaption(QStringLiteral(" ") + qryGoods->FieldByName(QStringLiteral("GOODS_TYPE"))->GetAsString());
        kazei = qryGoods->FieldByName(QStringLiteral("KND_UR_KAZEI"))->GetAsInteger();
        keta = qryGoods->FieldByName(QStringLiteral("UR_PRICE_KETA"))->GetAsInteger();
    }
    lblKazeiKbn->SetCaption(kazei == 0 ? QStringLiteral("非課税") : kazei == 2 ? QStringLiteral("不課税") : QString());
    // One to four decimals leave room for 7 integer digits; any other setting gives 9 integer
    // digits and no decimals. With 2 the format is "#,0.00".
    if (keta >= 1 && keta <= 4) {
        edtPrice->SetMaxLenSyosu(keta);
        edtPrice->SetMaxLenSeisu(7);
        edtPrice->SetNumFormat(QStringLiteral("#,0.") + QString(keta, QLatin1Char('0')));
    } else {
        edtPrice->SetMaxLenSyosu(0);
        edtPrice->SetMaxLenSeisu(9);
        edtPrice->SetNumFormat(QStringLiteral("#,0"));
    }
    SetEditTextWidth(edtPrice);

    // The rate of the goods on the working date; stored rates are percent
    // times 100.
    FZeiRit = Currency();
    // Goods that are missing or not taxed (anything but 1) keep the rate 0, so TakePrice works out
    // a tax of 0.
    if (!qryGoods->Eof() && kazei == 1) {
        if (qryGoods->FieldByName(QStringLiteral("IS_USE_UR_CMTX_NO"))->GetAsInteger() == 1) {
            std::unique_ptr<TDMQB_CmtxInfo> info(new TDMQB_CmtxInfo(this));
            info->Refresh();
            int rit = 0;
            // The working date as a yyyymmdd number; today's date stands in when none is set.
            const int today = TLK_EXEINFO.WorkYmd > 0 ? TLK_EXEINFO.WorkYmd
                                                      : QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt();
            // Raw Currency counts ten-thousandths, hence the factor 100: a 10 percent rate arrives
            // as 1000, becomes raw 100000 and reads as 10. If the lookup fails, the rate stays 0.
            if (info->Check_GoodsCmtxNo(qryGoods->FieldByName(QStringLiteral("UR_CMTX_NO"))->GetAsInteger(), today, rit))
                FZeiRit = Currency::FromRaw(static_cast<qint64>(rit) * 100);
        } else {
            // The goods carry their own fixed rate here, scaled in the same way.
            FZeiRit = Currency::FromRaw(qryGoods->FieldByName(QStringLiteral("UR_FIX_CMTX_RIT"))->GetAsLargeInt() * 100);
        }
    }

    qryPrice->ParamByName(QStringLiteral("PRM_SEQ"))->SetValue(FGoodsSeq);
    qryPrice->ParamByName(QStringLiteral("PRM_CD"))->SetValue(FCstmCD);
    qryPrice->Open();
    if (!qryPrice->Eof()) {
        // Prices are stored as raw Currency, so 1234500 is 123.45 and no conversion is needed.
        // StorePrice writes them back in the same form.
        FNukiPrice = Currency::FromRaw(qryPrice->FieldByName(QStringLiteral("NUKI_PRC"))->GetAsLargeInt());
        FKomiPrice = Currency::FromRaw(qryPrice->FieldByName(QStringLiteral("KOMI_PRC"))->GetAsLargeInt());
    } else {
        FNukiPrice = Currency();
        FKomiPrice = Currency();
    }
    // Remembers the pair as read, so StorePrice can tell whether anything changed.
    FFstNukiPrice = FNukiPrice;
    FFstKomiPrice = FKomiPrice;
    CloseDataSets();
}

// Redraws texts, F3 button and edit from FCmtxKbn and the working prices. It overwrites the edit,
// so a typed value must go through TakePrice first or it is lost.
void TFMQBRCGOODSPRICE::DispMode()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(1, 5001);
    if (FCmtxKbn == 1) {
        lblZeiKbn->SetCaption(QStringLiteral("税抜き単価"));
        msgGuide->SetCaption(QStringLiteral("税抜き単価を入力してください。"));
        SetFunctionButton(3, 5207);
        edtPrice->SetAsCurrency(FNukiPrice);
    } else {
        lblZeiKbn->SetCaption(QStringLiteral("税込み単価"));
        msgGuide->SetCaption(QStringLiteral("税込み単価を入力してください。"));
        SetFunctionButton(3, 5206);
        edtPrice->SetAsCurrency(FKomiPrice);
    }
    EndFunctionButtonUpdate();
    edtPrice->SelectAll();
}

void TFMQBRCGOODSPRICE::TakePrice(Currency Typed)
{
    const double rit = FZeiRit.ToDouble();
    if (FCmtxKbn == 1) {
        // An unchanged price leaves the other one alone. Switching with F3 back and forth
        // therefore never recalculates a stored pair, and rounding cannot creep in.
        if (Typed == FNukiPrice)
            return;
        FNukiPrice = Typed;
        // Adds the tax on top: at 10 percent, 1000 gives 1000 * 10 / 100 = 100 and a price with
        // tax of 1100.
        FKomiPrice = FNukiPrice + Currency(RoundOff(-1, FNukiPrice.ToDouble() * rit / 100.0));
    } else {
        if (Typed == FKomiPrice)
            return;
        // Here the tax is contained in the typed price, so it is divided by rate + 100: at 10
        // percent, 1100 * 10 / 110 = 100, leaving 1000 without tax.
        FKomiPrice = Typed;
        // A tax-excluded price already there is kept.
        if (FNukiPrice == Currency())
            FNukiPrice = FKomiPrice - Currency(RoundOff(-1, FKomiPrice.ToDouble() * rit / (rit + 100.0)));
    }
}

bool TFMQBRCGOODSPRICE::LeaveEdit()
{
    // Without the focus there is nothing left to check. Otherwise CanChangeFocus decides, and on
    // false OnF3 and OnEnter stop before they read the edit.
    if (!edtPrice->hasFocus())
        return true;
    return CanChangeFocus();
}

void TFMQBRCGOODSPRICE::OnF1()
{
    // LeaveEdit is not asked, so an unfinished entry cannot keep the user from leaving.
    FRetKey = 112;
    Close();
}

void TFMQBRCGOODSPRICE::OnF3()
{
    if (!LeaveEdit())
        return;
    // The typed value belongs to the mode still shown, so it is taken before the mode flips. With
    // 1000 typed in mode 1 at 10 percent and no change since, mode 2 then shows 1100.
    TakePrice(edtPrice->AsCurrency());
    FCmtxKbn = FCmtxKbn == 1 ? 2 : 1;
    DispMode();
    edtPrice->SetFocus();
    edtPrice->SelectAll();
}

void TFMQBRCGOODSPRICE::OnEnter()
{
    if (!LeaveEdit())
        return;
    TakePrice(edtPrice->AsCurrency());
    // On failure FRetKey stays 0 and the window remains open; TakePrice has already kept the typed
    // value, so DispMode shows it again.
    if (!StorePrice()) {
        // The typed price stays for another try or for F1.
        DispMode();
        edtPrice->SetFocus();
        edtPrice->SelectAll();
        return;
    }
    FRetKey = 13;
    Close();
}

bool TFMQBRCGOODSPRICE::StorePrice()
{
    // Either of the two rights is enough; the store is refused only when both are missing.
    if (!CanUpdateMenu(QStringLiteral("H3_3")) && !CanUpdateMenu(QStringLiteral("H3_4"))) {
        ErrorMessage(QStringLiteral("得意先別商品単価を登録する権限がありません。"));
        return false;
    }
    TFDConnection* conn = QBSlipDialogConnection();
    try {
        // Thrown inside the try, so a missing connection is reported through the same
        // ShowStoreError call as a database error.
        if (!conn)
            throw Exception(QStringLiteral("会社データベースに接続されていません。"));
        CloseDataSets();
        conn->StartTransaction();
        // Update first, insert only if no row was touched, so the caller need not know whether a
        // price exists. The values are listed in the order the parameters appear in the SQL, which
        // differs between the two statements; keep list and text in step.
        const int n = conn->ExecSQL(QStringLiteral("UPDATE QB_GODSPRCE SET KOMI_PRC = :PRM_KOMI, NUKI_PRC = :PRM_NUKI"
                                                   " WHERE (QB_GODSPRCE.GOODS_SEQ = :PRM_SEQ) AND (QB_GODSPRCE.CSTM_CD = :PRM_CD)"),
                                    {qlonglong(FKomiPrice.Raw()), qlonglong(FNukiPrice.Raw()), FGoodsSeq, FCstmCD});
        if (n == 0)
            conn->ExecSQL(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD,GOODS_SEQ,KOMI_PRC,NUKI_PRC,UPD_YMD)"
                                         " VALUES (:PRM_CD, :PRM_SEQ, :PRM_KOMI, :PRM_NUKI, 0)"),
                          {FCstmCD, FGoodsSeq, qlonglong(FKomiPrice.Raw()), qlonglong(FNukiPrice.Raw())});
        // This call and the log entry come before Commit, so an exception from either one reaches
        // the catch with the prices still uncommitted.
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate(false);
        // Storing an unchanged pair still runs the update but writes no log entry.
        if (FNukiPrice != FFstNukiPrice || FKomiPrice != FFstKomiPrice)
            QBSlipDialogWriteLog(FMenuString, QStringLiteral("得意先別商品単価"));
        conn->Commit();
    } catch (const std::exception& E) {
        ShowStoreError(this, conn, E, 413, 414);
        return false;
    }
    // Moved only after the commit, so a failed attempt still counts as a change on the next try.
    FFstNukiPrice = FNukiPrice;
    FFstKomiPrice = FKomiPrice;
    return true;
}

void TFMQBRCGOODSPRICE::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_0C1::FormKeyDown(Sender, Key, Shift);
    // Tested after the base class has seen the key and may have changed it. Only a plain Enter
    // stores; clearing Key marks it as used.
    if (Key == VK_RETURN && Shift.Empty()) {
        Key = 0;
        OnEnter();
    }
}

// Runs after reading, before storing and on closing, so it often meets queries that are already
// closed; Close then does nothing.
void TFMQBRCGOODSPRICE::CloseDataSets()
{
    for (TFDQuery* q : {qryToku, qryGoods, qryPrice})
        if (q)
            q->Close();
}

void TFMQBRCGOODSPRICE::FormClose(TObject* Sender, TCloseAction& Action)
{
    // The queries are closed before the base class handles the closing of the form.
    CloseDataSets();
    TFMWGPR_0C1::FormClose(Sender, Action);
}
