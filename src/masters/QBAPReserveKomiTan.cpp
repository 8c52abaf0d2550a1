/*
 * Recomputes reserved tax-included prices in bulk from the stored tax-excluded ones. An Execute
 * method records the calling screen and the goods or customer shown, then opens the dialog; its
 * calculate button goes through the confirmation in Run to Calculate. Calculate decides which
 * parts apply, counts rows for the progress display and calls RunGoodsPart and RunCustomerPart.
 * Each part deletes the old reservations in its scope before it inserts new ones, and both round
 * with ComputePrice.
 */
#include "masters/QBAPReserveKomiTan.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "masters/QBDMTOKUTAN.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QThread>
#include <algorithm>

namespace {

// Lets the progress display paint before the thread sleeps. processEvents can also deliver clicks,
// so Calculate keeps the form disabled meanwhile.
void RsvPause(int Ms)
{
    QCoreApplication::processEvents();
    QThread::msleep(static_cast<unsigned long>(Ms));
}

} // namespace

namespace ReserveKomi {

// Multiplies by Rate10 / 1000 and rounds to Keta decimals: Method 1 rounds half up, 2 rounds up,
// other values cut. Example: 99.5 has raw 995000; with Rate10 1080 and Keta 0, n is 1074600000 and
// d is 10000000, so q is 107 and r is 4600000. Methods 0 and 1 give 107, as twice r stays below d,
// and method 2 gives 108.
Currency ComputePrice(Currency Nuki, int Rate10, int Keta, int Method)
{
    // Exact value in units of 1/1000 of a raw step: Nuki.Raw() x Rate10.
    static const qint64 steps[] = {10000, 1000, 100, 10, 1};
    // One step in raw units, from 10000 for no decimals to 1 for four; a Keta outside 0 to 4 takes
    // the nearest end instead of reading past the table.
    const qint64 step = steps[std::clamp(Keta, 0, 4)];
    const __int128 n = static_cast<__int128>(Nuki.Raw()) * Rate10; // raw x 1000
    const __int128 d = static_cast<__int128>(step) * 1000;
    // Rounding works on the absolute value, so a negative price mirrors the positive one: with
    // method 2, -107.46 becomes -108.
    const bool neg = n < 0;
    const __int128 a = neg ? -n : n;
    __int128 q = a / d;
    const __int128 r = a % d;
    if (Method == 1 && r * 2 >= d)
        ++q;
    else if (Method == 2 && r != 0)
        ++q;
    const qint64 raw = static_cast<qint64>(q * step);
    return Currency::FromRaw(neg ? -raw : raw);
}

// Replaces the reserved prices of one goods, or of the goods linked to LinkCd when GoodsSeq is 0
// or less. The delete, the inserts and the log call lie between one start and commit, and a
// failure is thrown on after the rollback for the caller to show. Returns the number of goods
// read, those without a new price included.
int RunGoodsPart(int LinkCd, int GoodsSeq, int Rate10, int Method, const QString& MenuId)
{
    TFDConnection* c = TokuTan::Conn();
    // %1 is the table alias, so that one condition serves both the DELETE and the SELECT. The
    // values have to follow the order of the placeholders, :LK and then :GS.
    const QString scope = QStringLiteral(" EXISTS (SELECT 1 FROM QB_GODSLINK L WHERE L.GOODS_SEQ = %1.GOODS_SEQ AND L.LINK_CD = :LK)") +
                          (GoodsSeq > 0 ? QStringLiteral(" AND %1.GOODS_SEQ = :GS") : QString());
    QVariantList values{LinkCd};
    if (GoodsSeq > 0)
        values << GoodsSeq;
    QStringList cols{QStringLiteral("G.GOODS_SEQ"), QStringLiteral("G.KND_UR_KAZEI"), QStringLiteral("G.IS_UTIZEI"),
                     QStringLiteral("G.UR_PRICE_KETA")};
    for (int i = 1; i <= 10; ++i)
        cols << QStringLiteral("G.UR_NUKI_PRC%1").arg(i) << QStringLiteral("G.SPECIAL_PRC_OTLN%1").arg(i);
    int count = 0;
    c->StartTransaction();
    try {
        // Deleting first also removes old reservations of goods that get no new row below.
        c->ExecSQL(QStringLiteral("DELETE FROM QB_GODSRSVU U WHERE") + scope.arg(QStringLiteral("U")), values);
        const QList<QVariantMap> goods =
            TokuTan::Select(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                                QStringLiteral(" FROM QB_GODSMSTR G WHERE G.GOODS_SEQ <> 0 AND") + scope.arg(QStringLiteral("G")) +
                                QStringLiteral(" ORDER BY G.GOODS_SEQ"),
                            values);
        for (const QVariantMap& g : goods) {
            // Counted and stepped before the skip, since the progress total includes these goods
            // too.
            ++count;
            StepProgressFirst();
            // Goods get a price only when KND_UR_KAZEI is 1 and IS_UTIZEI is not 1; a null reads
            // as 0 here.
            if (g.value(QStringLiteral("KND_UR_KAZEI")).toInt() != 1 || g.value(QStringLiteral("IS_UTIZEI")).toInt() == 1)
                continue;
            const int keta = g.value(QStringLiteral("UR_PRICE_KETA")).toInt();
            for (int n = 1; n <= 10; ++n) {
                // The column holds the raw integer of a Currency, so it is taken over without
                // scaling; a price of 0 gets no row.
                const Currency nuki = Currency::FromRaw(g.value(QStringLiteral("UR_NUKI_PRC%1").arg(n)).toLongLong());
                if (nuki == Currency())
                    continue;
                const Currency komi = ComputePrice(nuki, Rate10, keta, Method);
                c->ExecSQL(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO, IS_KEEP_NUKI_PRC, IS_KEEP_KOMI_PRC,"
                                          " IS_UTIZEI_PRC, UR_NUKI_PRC, UR_KOMI_PRC, SPECIAL_PRC_OTLN, UR_HONTAI_PRC,"
                                          " UR_PRC_CMTX) VALUES (:S, :N, 1, 0, 0, 0, :K, :O, 0, 0)"),
                           {g.value(QStringLiteral("GOODS_SEQ")), n, qlonglong(komi.Raw()),
                            g.value(QStringLiteral("SPECIAL_PRC_OTLN%1").arg(n)).toString()});
            }
        }
        // Called before the commit, so an exception from the log also undoes the prices.
        TokuTan::WriteLog(MenuId, QStringLiteral("一括自動計算(商品売上単価)"));
        c->Commit();
    } catch (...) {
        c->Rollback();
        throw;
    }
    return count;
}

// Does for the customer prices what RunGoodsPart does for the goods, with one row per customer and
// goods. A row is in scope only if both its goods and its customer are linked to LinkCd; GoodsSeq
// and CstmCd narrow it further when above 0.
int RunCustomerPart(int LinkCd, int GoodsSeq, int CstmCd, int Rate10, int Method, const QString& MenuId)
{
    TFDConnection* c = TokuTan::Conn();
    const QString scope =
        QStringLiteral(" EXISTS (SELECT 1 FROM QB_GODSLINK L WHERE L.GOODS_SEQ = %1.GOODS_SEQ AND L.LINK_CD = :LK1)"
                       " AND EXISTS (SELECT 1 FROM QB_TOKULINK T WHERE T.CSTM_CD = %1.CSTM_CD AND T.LINK_CD = :LK2)") +
        (GoodsSeq > 0 ? QStringLiteral(" AND %1.GOODS_SEQ = :GS") : QString()) +
        (CstmCd > 0 ? QStringLiteral(" AND %1.CSTM_CD = :CS") : QString());
    // Same order as the placeholders: :LK1, :LK2, then :GS and :CS if present. The link code goes
    // in twice, once for each name.
    QVariantList values{LinkCd, LinkCd};
    if (GoodsSeq > 0)
        values << GoodsSeq;
    if (CstmCd > 0)
        values << CstmCd;
    int count = 0;
    c->StartTransaction();
    try {
        c->ExecSQL(QStringLiteral("DELETE FROM QB_GODSRSVT R WHERE") + scope.arg(QStringLiteral("R")), values);
        const QList<QVariantMap> rows = TokuTan::Select(
            QStringLiteral("SELECT P.CSTM_CD, P.GOODS_SEQ, P.NUKI_PRC, G.KND_UR_KAZEI, G.IS_UTIZEI, G.UR_PRICE_KETA"
                           " FROM QB_GODSPRCE P JOIN QB_GODSMSTR G ON G.GOODS_SEQ = P.GOODS_SEQ WHERE") +
                scope.arg(QStringLiteral("P")) + QStringLiteral(" ORDER BY P.CSTM_CD, P.GOODS_SEQ"),
            values);
        for (const QVariantMap& p : rows) {
            ++count;
            StepProgressSecond();
            const Currency nuki = Currency::FromRaw(p.value(QStringLiteral("NUKI_PRC")).toLongLong());
            if (p.value(QStringLiteral("KND_UR_KAZEI")).toInt() != 1 || p.value(QStringLiteral("IS_UTIZEI")).toInt() == 1 ||
                nuki == Currency())
                continue;
            const Currency komi = ComputePrice(nuki, Rate10, p.value(QStringLiteral("UR_PRICE_KETA")).toInt(), Method);
            c->ExecSQL(QStringLiteral("INSERT INTO QB_GODSRSVT (CSTM_CD, GOODS_SEQ, IS_KEEP_NUKI_PRC, IS_KEEP_KOMI_PRC,"
                                      " NUKI_PRC, KOMI_PRC) VALUES (:C, :S, 1, 0, 0, :K)"),
                       {p.value(QStringLiteral("CSTM_CD")), p.value(QStringLiteral("GOODS_SEQ")), qlonglong(komi.Raw())});
        }
        TokuTan::WriteLog(MenuId, QStringLiteral("一括自動計算(得意先別商品単価)"));
        c->Commit();
    } catch (...) {
        c->Rollback();
        throw;
    }
    return count;
}

} // namespace ReserveKomi

TFMQBAPReserveKomiTan::TFMQBAPReserveKomiTan(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPReserveKomiTan"));
    SetCaption(QStringLiteral("「税込み単価」（予約）の一括自動計算"));
    SetClientSize(560, 360);

    grpTarget = new QGroupBox(QStringLiteral("計算対象"), this);
    grpTarget->setGeometry(10, 10, 540, 80);
    rbShown = new TssRadioButton(this, grpTarget);
    rbShown->SetName(QStringLiteral("rbShown"));
    rbShown->SetCaption(QStringLiteral("画面に表示中の売上単価のみ"));
    rbShown->SetBounds(12, 22, 500, 22);
    rbAll = new TssRadioButton(this, grpTarget);
    rbAll->SetName(QStringLiteral("rbAll"));
    rbAll->SetCaption(QStringLiteral("全商品の全売上単価（全商品の売上単価１～１０と得意先別商品単価）"));
    rbAll->SetBounds(12, 48, 520, 22);

    grpMethod = new QGroupBox(QStringLiteral("計算方法"), this);
    grpMethod->setGeometry(10, 100, 540, 90);
    auto* l1 = new TLabel(this, grpMethod);
    l1->SetCaption(QStringLiteral("乗じる率：現在の「税抜き単価」×"));
    l1->SetBounds(12, 24, 250, 24);
    edtRate = new TssEdit(this, grpMethod);
    edtRate->SetName(QStringLiteral("edtRate"));
    edtRate->SetHint(QStringLiteral("乗じる率"));
    edtRate->SetInputMode(imNumeric);
    edtRate->SetMaxLenSeisu(3);
    edtRate->SetMaxLenSyosu(1);
    edtRate->SetMaxLenMoji(5);
    edtRate->SetNumFormat(QStringLiteral("#,0.0"));
    edtRate->SetAlignment(TAlignment::taRightJustify);
    edtRate->SetBounds(264, 22, 80, 26);
    auto* l2 = new TLabel(this, grpMethod);
    l2->SetCaption(QStringLiteral("%"));
    l2->SetBounds(348, 24, 20, 24);
    auto* l3 = new TLabel(this, grpMethod);
    l3->SetCaption(QStringLiteral("端数処理：売上単価の小数桁未満を"));
    l3->SetBounds(12, 56, 250, 24);
    cmbHasu = new TssComboBox(this, grpMethod);
    cmbHasu->SetName(QStringLiteral("cmbHasu"));
    cmbHasu->SetHint(QStringLiteral("端数処理"));
    cmbHasu->SetStyle(csDropDownList);
    cmbHasu->SetBounds(264, 54, 120, 26);
    // The order matters: the index is passed on as Method to ComputePrice, 0 to cut, 1 for half
    // up, 2 for up.
    cmbHasu->SetItems({QStringLiteral("切り捨て"), QStringLiteral("四捨五入"), QStringLiteral("切り上げ")});

    msgBar = new TaaMessageBar(this, this);
    msgBar->SetName(QStringLiteral("msgBar"));
    msgBar->SetBounds(10, 200, 540, 60);
    msgBar->SetCaption(QStringLiteral("一括計算した場合、一旦予約済みの内容を消去し、「税込み単価」のみを\n"
                                      "計算（「常に内税で取引する」商品は除く)します。"));

    btnCalc = new TButton(this, this);
    btnCalc->SetName(QStringLiteral("btnCalc"));
    btnCalc->SetCaption(QStringLiteral("一括自動計算"));
    btnCalc->SetBounds(290, 310, 130, 34);
    // Only a run that Run reports as done sets FRetKey and closes the dialog; after a "no" or a
    // failed count it stays open for another try.
    btnCalc->OnClick = [this](TObject*) {
        if (Run()) {
            FRetKey = true;
            SetModalResult(mrOk);
        }
    };
    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(430, 310, 120, 34);
    btnCancel->ModalResult = mrCancel;

    DoCreate();
}

TFMQBAPReserveKomiTan::~TFMQBAPReserveKomiTan()
{
    DoDestroy();
}

// Needs FCallMenu from the Execute method that opened the dialog. Target, rate and rounding go
// back to their defaults at each showing, so no earlier choice carries over.
void TFMQBAPReserveKomiTan::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    rbShown->SetCaption(FCallMenu == cmGoodsIchiran ? QStringLiteral("全商品の売上単価１～１０")
                                                    : QStringLiteral("画面に表示中の売上単価のみ"));
    rbShown->SetChecked(true);
    edtRate->SetAsCurrency(Currency(108));
    cmbHasu->SetItemIndex(0);
    rbShown->SetFocus();
}

// -1 marks the side that is not limited. FRetKey is reset before ShowModal, so a cancel returns
// false even after an earlier successful run.
bool TFMQBAPReserveKomiTan::ExecuteGoodsMstr(int GoodsSeq)
{
    FCallMenu = cmGoodsMstr;
    FGoodsSeq = GoodsSeq;
    FCstmCd = -1;
    FRetKey = false;
    ShowModal();
    return FRetKey;
}

bool TFMQBAPReserveKomiTan::ExecuteTokuTanByGoods(int GoodsSeq)
{
    FCallMenu = cmTokuTanByGoods;
    FGoodsSeq = GoodsSeq;
    FCstmCd = -1;
    FRetKey = false;
    ShowModal();
    return FRetKey;
}

bool TFMQBAPReserveKomiTan::ExecuteTokuTanByCstm(int CstmCd)
{
    FCallMenu = cmTokuTanByCstm;
    FGoodsSeq = -1;
    FCstmCd = CstmCd;
    FRetKey = false;
    ShowModal();
    return FRetKey;
}

bool TFMQBAPReserveKomiTan::ExecuteGoodsIchiran()
{
    FCallMenu = cmGoodsIchiran;
    FGoodsSeq = -1;
    FCstmCd = -1;
    FRetKey = false;
    ShowModal();
    return FRetKey;
}

bool TFMQBAPReserveKomiTan::Run()
{
    if (ConfirmMessage(QStringLiteral("「税込み単価」（予約）を一括で計算します。\nよろしいですか？"), {dbkYes, dbkNo}, dbkYes) !=
        dmrYes)
        return false;
    return Calculate();
}

// True means the parts were run, not that each was committed: an error in a part is shown and the
// flow goes on. A failed count returns false before any price is changed.
bool TFMQBAPReserveKomiTan::Calculate()
{
    const bool all = rbAll->Checked();
    // Without rbAll the calling screen decides: goods master and goods list run the goods part,
    // the two customer-price screens the customer part. With rbAll both run and both limits become
    // -1.
    const bool goodsPart = all || FCallMenu == cmGoodsMstr || FCallMenu == cmGoodsIchiran;
    const bool cstmPart = all || FCallMenu == cmTokuTanByGoods || FCallMenu == cmTokuTanByCstm;
    const int goodsSeq = all ? -1 : FGoodsSeq;
    const int cstmCd = all ? -1 : FCstmCd;
    // Percent to tenths of a percent: 108.0 has raw 1080000, and divided by 1000 that gives 1080.
    const int rate10 = static_cast<int>(edtRate->AsCurrency().Raw() / 1000);
    const int method = std::max(0, cmbHasu->ItemIndex());
    const int link = GetMenuLinkCode(FMenuString);
    SetEnabled(false);
    int goodsCount = 0, priceCount = 0;
    try {
        // The totals only feed the progress display. They use the same limits as the parts; a
        // goodsSeq of -1 makes ":S1 <= 0" true and so switches the goods filter off.
        goodsCount = TokuTan::Conn()
                         ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_GODSMSTR G JOIN QB_GODSLINK L ON L.GOODS_SEQ ="
                                                        " G.GOODS_SEQ AND L.LINK_CD = :LK WHERE G.GOODS_SEQ <> 0 AND (:S1 <= 0 OR"
                                                        " G.GOODS_SEQ = :S2)"),
                                         {link, goodsSeq, goodsSeq})
                         .toInt();
        priceCount =
            TokuTan::Conn()
                ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_GODSPRCE P JOIN QB_GODSLINK L ON L.GOODS_SEQ = P.GOODS_SEQ"
                                               " AND L.LINK_CD = :LK1 JOIN QB_TOKULINK T ON T.CSTM_CD = P.CSTM_CD AND"
                                               " T.LINK_CD = :LK2 WHERE (:S1 <= 0 OR P.GOODS_SEQ = :S2) AND (:C1 <= 0 OR"
                                               " P.CSTM_CD = :C2)"),
                                {link, link, goodsSeq, goodsSeq, cstmCd, cstmCd})
                .toInt();
    } catch (const std::exception& E) {
        SetEnabled(true);
        TokuTan::ShowDbError(E, 0, 0);
        return false;
    }
    ShowProgressMessage2(this, QStringLiteral("情報"), QStringLiteral("一括計算中です。"), goodsPart, cstmPart, goodsCount,
                         priceCount, QStringLiteral("商品売上単価"), QStringLiteral("得意先別商品単価"));
    // Each part is its own transaction: a failure of one leaves the other.
    if (goodsPart) {
        RsvPause(100);
        try {
            ReserveKomi::RunGoodsPart(link, goodsSeq, rate10, method, FMenuString);
        } catch (const std::exception& E) {
            TokuTan::ShowDbError(E, 0, 0);
        }
        StepProgressToLastFirst();
        RsvPause(200);
    }
    if (cstmPart) {
        RsvPause(100);
        try {
            ReserveKomi::RunCustomerPart(link, all ? -1 : (FCallMenu == cmTokuTanByGoods ? FGoodsSeq : -1),
                                         all ? -1 : (FCallMenu == cmTokuTanByCstm ? FCstmCd : -1), rate10, method,
                                         FMenuString);
        } catch (const std::exception& E) {
            TokuTan::ShowDbError(E, 0, 0);
        }
        StepProgressToLastSecond();
        RsvPause(200);
    }
    CloseProgressMessage2();
    SetEnabled(true);
    return true;
}
