/*
 * Loads, checks, stores and deletes the goods rows of QB_GODSMSTR, along with their stock rows,
 * group link, reserved sale prices and operation log. A store first turns the screen's input into
 * a complete record with GoodsRecordToStore, then writes everything in one transaction; a failure
 * is rolled back and told by ShowGoodsDbError, and the caller sees it in the return value. The
 * Check functions are not called by the store, so a caller runs them beforehand. Prices and
 * quantities travel to and from the columns as the raw integers of Currency.
 */
#include "masters/QBRCGOODS_Store.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBDMGOODS.h"
#include "masters/QBIPSURYOBYSOKO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "masters/QBSlipRecords.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"

#include <QVariant>
#include <algorithm>
#include <memory>

namespace QBRCGOODS {

namespace {

// Written in place of a group or supplier code of 0 or less, so a stored row carries 999 or 999999
// there and not 0.
constexpr int kNoGroup = 999;
constexpr int kNoSupplier = 999999;
constexpr int kLogProcKind = 7;

// Throws rather than returning null, so callers use the result untested. The store and delete
// functions call it inside their try block and turn the exception into a message; the loading
// functions let it pass to their caller.
TFDConnection* StoreConn()
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw EDatabaseError(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

qint64 RawOf(const QVariant& v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : qRound64(v.toDouble());
}

// The column already holds the scaled integer, so it is taken over with FromRaw; converting it as
// whole units would scale it a second time. StoreValues does the reverse with Raw().
Currency Cur(const QVariant& v)
{
    return Currency::FromRaw(RawOf(v));
}

// The shown failure of a store or a deletion: rolled back, traced, told.
void ShowGoodsDbError(TFDConnection* Conn, const std::exception& E, int DupNo, int ChangedNo)
{
    // Conn is null when StoreConn itself threw, and no transaction is open when StartTransaction
    // failed; either way only the message remains to be shown.
    if (Conn && Conn->InTransaction())
        Conn->RollbackAll();
    TellStoreError(nullptr, E, TKeyViolations::UniqueOrForeign, DupNo, ChangedNo);
}

// Throws when the entry cannot be written. The callers log before their Commit, so a change that
// cannot be logged is rolled back with it.
void WriteGoodsLog(const QString& MenuId, const QString& Note)
{
    TCICManager* mgr = TSingleton::GetCICManager();
    // Without DMInternalControl the entry is still written, under the menu number 0.
    const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuId) : 0;
    if (!mgr->WriteLog(TLK_EXEINFO.UserID, seq, kLogProcKind, Note, GetNow(), 0))
        throw Exception(QStringLiteral("操作ログを書き込めませんでした。"));
}

// The user may change goods under MenuId; tells why not otherwise.
bool MayUpdateGoods(const QString& MenuId)
{
    // A PcRole of 1 refuses the change whatever rights the user has on the menu.
    if (TLK_EXEINFO.PcRole == 1 || !CanUpdateMenu(MenuId)) {
        ErrorMessage(QStringLiteral("更新する権限がありません。"));
        return false;
    }
    return true;
}

// |v| < Bound, for a bound in whole units.
bool Inside(Currency v, qint64 Bound)
{
    // Compared as raw integers and with both ends left out: for a bound of 10000000 the values
    // 9999999 and -9999999 pass, 10000000 and -10000000 do not.
    const qint64 b = Bound * Currency::Scale;
    return qint64(v.Raw()) > -b && qint64(v.Raw()) < b;
}

// Row is the zero-based index into the price rows, or -1 when the failure does not belong to one
// of them.
void Fail(TGoodsCheckFailure& F, int No, const QString& Text, TGoodsPage Page, TGoodsField Field, int Row = -1)
{
    F.ErrNo = No;
    F.Text = Text;
    F.Page = Page;
    F.Field = Field;
    F.Row = Row;
}

// Built once, on the first call. The order is ten tax-excluded prices, ten tax-included prices,
// then ten remarks, and the three loops in StoreValues have to follow it.
const QString& PriceColumns()
{
    static const QString cols = [] {
        QStringList c;
        for (int i = 1; i <= 10; ++i)
            c << QStringLiteral("UR_NUKI_PRC%1").arg(i);
        for (int i = 1; i <= 10; ++i)
            c << QStringLiteral("UR_KOMI_PRC%1").arg(i);
        for (int i = 1; i <= 10; ++i)
            c << QStringLiteral("SPECIAL_PRC_OTLN%1").arg(i);
        return c.join(QStringLiteral(", "));
    }();
    return cols;
}

// Every column a correction writes, in the order of the values of
// StoreValues (the key columns and those never updated left out).
QStringList UpdColumns()
{
    // Position is the only tie between a column and its value. A column added here needs its value
    // at the same place in StoreValues, or the ones after it land in the wrong columns. The first
    // list holds 15 names, so the price columns take the indexes 15 to 44.
    QStringList c{QStringLiteral("GOODS_GR"),   QStringLiteral("GOODS_INI"),         QStringLiteral("GOODS_NM"),
                  QStringLiteral("GOODS_TYPE"), QStringLiteral("GOODS_UNIT"),        QStringLiteral("CSTM_CD"),
                  QStringLiteral("IS_UTIZEI"),  QStringLiteral("UR_CMTX_NO"),        QStringLiteral("IS_USE_UR_CMTX_NO"),
                  QStringLiteral("UR_FIX_CMTX_RIT"), QStringLiteral("SI_CMTX_NO"),   QStringLiteral("IS_USE_SI_CMTX_NO"),
                  QStringLiteral("SI_FIX_CMTX_RIT"), QStringLiteral("KIND"),         QStringLiteral("IS_USE_SPECIAL_PRC")};
    // The separator has to be the exact one PriceColumns joins with, or the names come out with
    // stray blanks or in one piece.
    c << PriceColumns().split(QStringLiteral(", "));
    c << QStringList{QStringLiteral("SI_NUKI_PRC"),      QStringLiteral("SI_KOMI_PRC"),   QStringLiteral("MAX_STOCK_SU"),
                     QStringLiteral("HATTYU_STOCK_SU"),  QStringLiteral("IS_STOCK_SU"),   QStringLiteral("INP_YMD"),
                     QStringLiteral("UR_HONTAI_PRC"),    QStringLiteral("UR_PRC_CMTX"),   QStringLiteral("UR_TRADE_NO"),
                     QStringLiteral("SI_TRADE_NO"),      QStringLiteral("ABCRANK"),       QStringLiteral("IS_STOCK_MESSAGE"),
                     QStringLiteral("UR_SURYO_KETA"),    QStringLiteral("SI_SURYO_KETA"), QStringLiteral("UR_PRICE_KETA"),
                     QStringLiteral("SI_PRICE_KETA"),    QStringLiteral("KND_UR_KAZEI"),  QStringLiteral("KND_SI_KAZEI"),
                     QStringLiteral("MEMO1"),            QStringLiteral("MEMO2"),         QStringLiteral("MEMO3"),
                     QStringLiteral("IRI_SU"),           QStringLiteral("IS_REVERSE_KAZEI_FUKAZEI"),
                     QStringLiteral("IS_USE_WTAX_7SERIES")};
    return c;
}

QVariantList StoreValues(const TGoodsMstr_Rec& R)
{
    // Follows UpdColumns entry by entry. Currency fields go in as qint64 raw values, which is the
    // form Cur expects when LoadGoodsRecord reads them back.
    QVariantList v{R.GOODS_GR,   R.GOODS_INI,      R.GOODS_NM,        R.GOODS_TYPE,   R.GOODS_UNIT,
                   R.CSTM_CD,    R.IS_UTIZEI,      R.UR_CMTX_NO,      R.IS_USE_UR_CMTX_NO,
                   R.UR_FIX_CMTX_RIT, R.SI_CMTX_NO, R.IS_USE_SI_CMTX_NO, R.SI_FIX_CMTX_RIT, R.KIND,
                   R.IS_USE_SPECIAL_PRC};
    for (int i = 0; i < 10; ++i)
        v << qint64(R.UR_NUKI_PRC[i].Raw());
    for (int i = 0; i < 10; ++i)
        v << qint64(R.UR_KOMI_PRC[i].Raw());
    for (int i = 0; i < 10; ++i)
        v << R.SPECIAL_PRC_OTLN[i];
    v << qint64(R.SI_NUKI_PRC.Raw()) << qint64(R.SI_KOMI_PRC.Raw()) << qint64(R.MAX_STOCK_SU.Raw()) << qint64(R.HATTYU_STOCK_SU.Raw()) << R.IS_STOCK_SU
      << R.INP_YMD << qint64(R.UR_HONTAI_PRC.Raw()) << qint64(R.UR_PRC_CMTX.Raw()) << R.UR_TRADE_NO << R.SI_TRADE_NO << R.ABCRANK
      << R.IS_STOCK_MESSAGE << R.UR_SURYO_KETA << R.SI_SURYO_KETA << R.UR_PRICE_KETA << R.SI_PRICE_KETA
      << R.KND_UR_KAZEI << R.KND_SI_KAZEI << R.MEMO1 << R.MEMO2 << R.MEMO3 << qint64(R.IRI_SU.Raw())
      << R.IS_REVERSE_KAZEI_FUKAZEI << R.IS_USE_WTAX_7SERIES;
    return v;
}

void InsertGoods(TFDConnection* C, const TGoodsMstr_Rec& R)
{
    // These seven columns are set at insertion only; UpdColumns lacks them, so a correction leaves
    // the code, the display order and the last trade date as they are.
    QStringList cols{QStringLiteral("GOODS_SEQ"), QStringLiteral("GOODS_CD"), QStringLiteral("DSP_ORDER"),
                     QStringLiteral("IS_SET_GOODS"), QStringLiteral("KND_SET_GOODS_PRC_DEF"),
                     QStringLiteral("LAST_TRADE_YMD"), QStringLiteral("JI_STOCK_SU")};
    // The four zeros belong to the last four columns above and are written whatever R holds in
    // those fields.
    QVariantList vals{R.GOODS_SEQ, R.GOODS_CD, R.DSP_ORDER, 0, 0, 0, 0};
    cols << UpdColumns();
    vals << StoreValues(R);
    QStringList marks;
    // Numbered over the joined list, so the marks match vals by position: GOODS_SEQ is :P0, and
    // GOODS_GR, the first of UpdColumns, is :P7.
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral(":P%1").arg(i);
    C->ExecSQL(QStringLiteral("INSERT INTO QB_GODSMSTR (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")),
                                                                          marks.join(QStringLiteral(", "))),
               vals);
}

void UpdateGoods(TFDConnection* C, const TGoodsMstr_Rec& R)
{
    const QStringList cols = UpdColumns();
    QStringList sets;
    for (int i = 0; i < cols.size(); ++i)
        sets << QStringLiteral("%1 = :P%2").arg(cols.at(i)).arg(i);
    QVariantList vals = StoreValues(R);
    // Goes last because :KEY stands last in the statement. The code is the key and not among the
    // columns set, so a correction cannot rename goods.
    vals << R.GOODS_CD;
    const int n = C->ExecSQL(
        QStringLiteral("UPDATE QB_GODSMSTR SET %1 WHERE GOODS_CD = :KEY").arg(sets.join(QStringLiteral(", "))), vals);
    // The row went while it was on the screen: nothing may pass as stored.
    if (n == 0)
        RaiseRowChangedError();
}

// The column name is put into the SQL text as it stands, since a name cannot be bound as a
// parameter; callers pass literals. An empty table gives 0.
qint64 MaxOf(TFDConnection* C, const char* Column)
{
    return RawOf(C->ExecSQLScalar(QStringLiteral("SELECT MAX(%1) FROM QB_GODSMSTR").arg(QLatin1String(Column))));
}

} // namespace

// ---- tax columns ---------------------------------------------------------------

void GoodsTaxColumns(const TGoodsTaxChoice& Choice, int& CmtxNo, int& IsUseCmtxNo, int& FixCmtxRit)
{
    // Only a taxable choice with a fixed rate ends here. The rate is kept as an integer in
    // hundredths, so a FixedRate of 10 is stored as 1000; rounding keeps a product just under a
    // whole number from losing one.
    if (Choice.Kazei == 1 && !Choice.ByDate) {
        CmtxNo = 0;
        IsUseCmtxNo = 0;
        FixCmtxRit = static_cast<int>(qRound64(Choice.FixedRate * 100.0));
        return;
    }
    // Taxable by date; non-taxable and out of scope look the same.
    CmtxNo = Choice.Kazei == 1 ? 1 : 0;
    // Non-taxable and out of scope get identical values in these three columns. What tells them
    // apart is Kazei itself, which GoodsRecordToStore keeps in KND_UR_KAZEI and KND_SI_KAZEI.
    IsUseCmtxNo = 1;
    FixCmtxRit = 10000;
}

// Gives a position in a choice list whose entry 0 is the rate by date, with the offered rates
// after it. With rates 800 and 1000 offered, a fixed 1000 gives 2, and a fixed 500, which is not
// offered, gives -1. Goods without tax also give 0, as GoodsTaxColumns sets IsUseCmtxNo to 1 for
// them.
int GoodsTaxRateIndex(int IsUseCmtxNo, int FixCmtxRit, const QList<int>& OfferedRates)
{
    if (IsUseCmtxNo == 1)
        return 0;
    const int i = OfferedRates.indexOf(FixCmtxRit);
    return i < 0 ? -1 : i + 1;
}

// ---- the record as stored ------------------------------------------------------------

TGoodsMstr_Rec GoodsRecordToStore(const TGoodsStoreInput& In)
{
    // Works on a copy and touches no database. The sale prices and remarks are taken from
    // In.Prices and the tax columns from the two tax choices; whatever In.Rec holds in those
    // fields is replaced.
    TGoodsMstr_Rec R = In.Rec;
    // LoadGoodsRecord trims its search code in the same way, so a code typed with trailing blanks
    // finds the row stored here.
    R.GOODS_CD = TrimRightZen(R.GOODS_CD);
    if (R.GOODS_GR <= 0)
        R.GOODS_GR = kNoGroup;
    if (R.CSTM_CD <= 0)
        R.CSTM_CD = kNoSupplier;
    R.KND_UR_KAZEI = In.UrTax.Kazei;
    R.KND_SI_KAZEI = In.SiTax.Kazei;
    GoodsTaxColumns(In.UrTax, R.UR_CMTX_NO, R.IS_USE_UR_CMTX_NO, R.UR_FIX_CMTX_RIT);
    GoodsTaxColumns(In.SiTax, R.SI_CMTX_NO, R.IS_USE_SI_CMTX_NO, R.SI_FIX_CMTX_RIT);

    const bool urTaxable = R.KND_UR_KAZEI == 1;
    // All ten rows are emptied first, so that rows In.Prices does not reach are stored as zero and
    // not with the prices the record was loaded with.
    for (int i = 0; i < 10; ++i) {
        R.UR_NUKI_PRC[i] = Currency();
        R.UR_KOMI_PRC[i] = Currency();
        R.SPECIAL_PRC_OTLN[i].clear();
    }
    R.UR_HONTAI_PRC = Currency();
    R.UR_PRC_CMTX = Currency();
    // Goods always sold tax-inclusive keep just the first price row; others keep up to the ten the
    // table has columns for. An empty In.Prices leaves every price zero.
    const int rows = R.IS_UTIZEI == 1 ? qMin<qsizetype>(1, In.Prices.size()) : qMin<qsizetype>(10, In.Prices.size());
    for (int i = 0; i < rows; ++i) {
        const TDisp_Rec& p = In.Prices.at(i);
        // Without sales tax the tax-included price is the tax-excluded one, whatever the row
        // carries as its own.
        const Currency komi = urTaxable ? p.cKomiTanka : p.cNukiTanka;
        R.UR_KOMI_PRC[i] = komi;
        // For tax-inclusive goods the excluded price is derived: 110 with a tax of 10 gives 100.
        // Otherwise it is the price entered in the row.
        R.UR_NUKI_PRC[i] = R.IS_UTIZEI == 1 ? komi - p.cTaxofTanka : p.cNukiTanka;
        R.SPECIAL_PRC_OTLN[i] = FixedToStr(p.sBikouofTanka);
        // The first row also supplies the body price and tax columns, so the same 110 and 10 are
        // stored there as 100 and 10.
        if (i == 0) {
            R.UR_HONTAI_PRC = komi - p.cTaxofTanka;
            R.UR_PRC_CMTX = p.cTaxofTanka;
        }
    }
    R.IS_USE_SPECIAL_PRC = 0;
    // Starts at the second row, because the first is the ordinary price. One nonzero price in rows
    // 2 to 10 switches special prices on; a remark alone does not.
    for (int i = 1; i < 10; ++i)
        if (R.UR_NUKI_PRC[i] != Currency() || R.UR_KOMI_PRC[i] != Currency())
            R.IS_USE_SPECIAL_PRC = 1;
    // The purchase side keeps the same rule as the sale side: without tax both prices are equal.
    if (R.KND_SI_KAZEI != 1)
        R.SI_KOMI_PRC = R.SI_NUKI_PRC;
    return R;
}

// ---- checks -----------------------------------------------------------------------

bool CheckBeforeStore(const TGoodsStoreInput& In, TGoodsCheckFailure& F)
{
    // The checks stop at the first failure and describe that one in F; when all pass, F is left as
    // it was. Trimming first makes a code of blanks count as empty.
    if (TrimRightZen(In.Rec.GOODS_CD).isEmpty()) {
        Fail(F, 396, QStringLiteral("商品コードを入力してください"), TGoodsPage::Basic, TGoodsField::Code);
        return false;
    }
    // A rate is demanded only from a taxable side, so non-taxable and out-of-scope goods pass
    // without a choice.
    if (In.SiTax.Kazei == 1 && !In.SiTax.Chosen) {
        Fail(F, 977, QStringLiteral("仕入取引の消費税率を選択してください。"), TGoodsPage::Settings,
             TGoodsField::SiTaxRate);
        return false;
    }
    if (In.UrTax.Kazei == 1 && !In.UrTax.Chosen) {
        Fail(F, 978, QStringLiteral("売上取引の消費税率を選択してください。"), TGoodsPage::Settings,
             TGoodsField::UrTaxRate);
        return false;
    }
    return true;
}

bool CheckGoodsStock(const TGoodsStoreInput& In, TGoodsCheckFailure& F)
{
    const TGoodsMstr_Rec& R = In.Rec;
    // Equal quantities pass, and so do two zeros.
    if (R.MAX_STOCK_SU < R.HATTYU_STOCK_SU) {
        Fail(F, 383, QStringLiteral("適正在庫数量を正しく入力してください。"), TGoodsPage::Stock, TGoodsField::MinStock);
        return false;
    }
    // Goods without stock keeping are valued with an opening stock of 0, which is also what
    // StoreGoodsRecord writes for them.
    const Currency opening = R.IS_STOCK_SU == 1 ? In.OpeningStock : Currency();
    bool ok = true;
    // An Exception thrown by StockValue is treated like a value out of range, so the user gets the
    // field message below and not an error from the calculation.
    const qint64 yen = [&] {
        try {
            return qint64(TDMQBDMGOODS::StockValue(opening, R.SI_NUKI_PRC));
        } catch (const Exception&) {
            ok = false;
            return qint64(0);
        }
    }();
    // The limit itself is still accepted, in both signs: 99999999999 passes and 100000000000
    // fails.
    constexpr qint64 kMaxStockGak = 99999999999LL;
    if (!ok || yen > kMaxStockGak || yen < -kMaxStockGak) {
        // The failure is pinned on an input the store will use: a correction writes no opening
        // stock, so there only the purchase price can be at fault.
        if (In.IsNew)
            Fail(F, 384, QStringLiteral("現在在庫数量を正しく入力してください。"), TGoodsPage::Stock,
                 TGoodsField::OpeningStock);
        else
            Fail(F, 385, QStringLiteral("税抜き仕入単価を正しく入力してください。"), TGoodsPage::Prices,
                 TGoodsField::SiNukiPrice);
        return false;
    }
    return true;
}

bool CheckGoodsPrices(const TGoodsStoreInput& In, TGoodsCheckFailure& F)
{
    const TGoodsMstr_Rec& R = In.Rec;
    // Decimals in the purchase price narrow its range from below 1000000000 to below 10000000 and
    // select a different error number. The sale prices follow the same pattern with their own
    // setting.
    const bool siDec = R.SI_PRICE_KETA > 0;
    const qint64 siBound = siDec ? 10000000LL : 1000000000LL;
    if (!Inside(R.SI_NUKI_PRC, siBound)) {
        Fail(F, siDec ? 388 : 386, QStringLiteral("税抜き仕入単価を正しく入力してください。"), TGoodsPage::Prices,
             TGoodsField::SiNukiPrice);
        return false;
    }
    if (!Inside(R.SI_KOMI_PRC, siBound)) {
        Fail(F, siDec ? 389 : 387, QStringLiteral("税込み仕入単価を正しく入力してください。"), TGoodsPage::Prices,
             TGoodsField::SiKomiPrice);
        return false;
    }
    const bool urDec = R.UR_PRICE_KETA > 0;
    const qint64 urBound = urDec ? 10000000LL : 1000000000LL;
    // Goes through every row of In.Prices, including those GoodsRecordToStore would not keep, and
    // hands the index on as F.Row.
    for (int i = 0; i < In.Prices.size(); ++i) {
        const TDisp_Rec& p = In.Prices.at(i);
        if (!Inside(p.cKomiTanka, urBound)) {
            Fail(F, urDec ? 393 : 390, QStringLiteral("税込み売上単価を正しく入力してください。"), TGoodsPage::Prices,
                 TGoodsField::PriceRow, i);
            return false;
        }
        if (!Inside(p.cNukiTanka, urBound)) {
            Fail(F, urDec ? 394 : 391, QStringLiteral("税抜き売上単価を正しく入力してください。"), TGoodsPage::Prices,
                 TGoodsField::PriceRow, i);
            return false;
        }
        // The tax amount matters only for tax-inclusive goods, where it decides the excluded
        // price; for others it is not checked.
        if (R.IS_UTIZEI == 1 && !Inside(p.cTaxofTanka, urBound)) {
            Fail(F, urDec ? 395 : 392, QStringLiteral("消費税を正しく入力してください。"), TGoodsPage::Prices,
                 TGoodsField::PriceRow, i);
            return false;
        }
    }
    // The conflict needs all four settings at once, so changing one of them is enough to pass. A
    // purchase side of any other Kazei than 0 does not conflict.
    if (In.SiTax.Kazei == 0 && In.UrTax.Kazei == 1 && R.IS_UTIZEI == 1 && R.IS_REVERSE_KAZEI_FUKAZEI == 1) {
        Fail(F, 1016,
             QStringLiteral("仕入取引を「非課税」、売上取引を「常に内税で取引する」と設定されて\r\nいるため、「次のいずれかに該"
                            "当する商品（特定課税仕入れ・不課税売上\r\nげ）」にチェックを付けることはできません。\r\n\r\n次"
                            "のいずれかの設定を変更してください。\r\n①仕入取引を「課税」に変更する。\r\n②売上取引の「常"
                            "に内税で取引する」のチェックを外す。\r\n③「次のいずれかに該当する商品（特定課税仕入れ・不課"
                            "税売上げ）」の\r\n　チェックを外す。"),
             TGoodsPage::Settings, TGoodsField::ReverseKazei);
        return false;
    }
    return true;
}

// ---- loading -------------------------------------------------------------------------

bool LoadGoodsRecord(const QString& Code, TGoodsMstr_Rec& R)
{
    TFDQuery q;
    q.Connection = StoreConn();
    q.SQL->SetText(QStringLiteral("SELECT * FROM QB_GODSMSTR WHERE GOODS_CD = :CD"));
    q.ParamByName(QStringLiteral("CD"))->SetAsString(TrimRightZen(Code));
    q.Open();
    // R is still untouched here, so a caller keeps its former record when the code is not found.
    if (q.Eof())
        return false;
    auto I = [&q](const char* n) { return q.FieldByName(QLatin1String(n))->GetAsInteger(); };
    auto S = [&q](const char* n) { return q.FieldByName(QLatin1String(n))->GetAsString(); };
    auto C = [&q](const QString& n) { return Cur(q.FieldByName(n)->GetValue()); };
    R = TGoodsMstr_Rec{};
    R.GOODS_SEQ = I("GOODS_SEQ");
    R.GOODS_CD = S("GOODS_CD");
    R.DSP_ORDER = I("DSP_ORDER");
    R.GOODS_GR = I("GOODS_GR");
    R.GOODS_INI = S("GOODS_INI");
    R.GOODS_NM = S("GOODS_NM");
    R.GOODS_TYPE = S("GOODS_TYPE");
    R.GOODS_UNIT = S("GOODS_UNIT");
    R.CSTM_CD = I("CSTM_CD");
    R.IS_SET_GOODS = I("IS_SET_GOODS");
    R.KND_SET_GOODS_PRC_DEF = I("KND_SET_GOODS_PRC_DEF");
    R.IS_UTIZEI = I("IS_UTIZEI");
    R.UR_CMTX_NO = I("UR_CMTX_NO");
    R.IS_USE_UR_CMTX_NO = I("IS_USE_UR_CMTX_NO");
    R.UR_FIX_CMTX_RIT = I("UR_FIX_CMTX_RIT");
    R.SI_CMTX_NO = I("SI_CMTX_NO");
    R.IS_USE_SI_CMTX_NO = I("IS_USE_SI_CMTX_NO");
    R.SI_FIX_CMTX_RIT = I("SI_FIX_CMTX_RIT");
    R.KIND = I("KIND");
    R.IS_USE_SPECIAL_PRC = I("IS_USE_SPECIAL_PRC");
    // The arrays count from 0 and the columns from 1: UR_NUKI_PRC[0] comes from UR_NUKI_PRC1, as
    // in StoreValues.
    for (int i = 0; i < 10; ++i) {
        R.UR_NUKI_PRC[i] = C(QStringLiteral("UR_NUKI_PRC%1").arg(i + 1));
        R.UR_KOMI_PRC[i] = C(QStringLiteral("UR_KOMI_PRC%1").arg(i + 1));
        R.SPECIAL_PRC_OTLN[i] = q.FieldByName(QStringLiteral("SPECIAL_PRC_OTLN%1").arg(i + 1))->GetAsString();
    }
    R.SI_NUKI_PRC = C(QStringLiteral("SI_NUKI_PRC"));
    R.SI_KOMI_PRC = C(QStringLiteral("SI_KOMI_PRC"));
    R.MAX_STOCK_SU = C(QStringLiteral("MAX_STOCK_SU"));
    R.HATTYU_STOCK_SU = C(QStringLiteral("HATTYU_STOCK_SU"));
    R.IS_STOCK_SU = I("IS_STOCK_SU");
    R.INP_YMD = I("INP_YMD");
    R.LAST_TRADE_YMD = I("LAST_TRADE_YMD");
    R.UR_HONTAI_PRC = C(QStringLiteral("UR_HONTAI_PRC"));
    R.UR_PRC_CMTX = C(QStringLiteral("UR_PRC_CMTX"));
    R.UR_TRADE_NO = I("UR_TRADE_NO");
    R.SI_TRADE_NO = I("SI_TRADE_NO");
    R.ABCRANK = S("ABCRANK");
    R.IS_STOCK_MESSAGE = I("IS_STOCK_MESSAGE");
    R.UR_SURYO_KETA = I("UR_SURYO_KETA");
    R.SI_SURYO_KETA = I("SI_SURYO_KETA");
    R.UR_PRICE_KETA = I("UR_PRICE_KETA");
    R.SI_PRICE_KETA = I("SI_PRICE_KETA");
    R.KND_UR_KAZEI = I("KND_UR_KAZEI");
    R.KND_SI_KAZEI = I("KND_SI_KAZEI");
    R.MEMO1 = S("MEMO1");
    R.MEMO2 = S("MEMO2");
    R.MEMO3 = S("MEMO3");
    R.IRI_SU = C(QStringLiteral("IRI_SU"));
    R.JI_STOCK_SU = C(QStringLiteral("JI_STOCK_SU"));
    R.IS_REVERSE_KAZEI_FUKAZEI = I("IS_REVERSE_KAZEI_FUKAZEI");
    R.IS_USE_WTAX_7SERIES = I("IS_USE_WTAX_7SERIES");
    return true;
}

TGoodsStockView LoadGoodsStock(int GoodsSeq)
{
    TGoodsStockView v;
    // Stored goods are numbered from 1, so a smaller number means goods not yet stored; the view
    // comes back with its defaults and nothing is queried.
    if (GoodsSeq < 1)
        return v;
    TDMQBDMGOODS dm;
    const TStocks s = dm.Get_AllStockSu(GoodsSeq);
    v.StockSu = s[0];
    v.JiStockSu = s[1];
    v.SiLastPrcNuki = dm.Get_SiLastPrcNuki(GoodsSeq);
    v.SiLastYmd = dm.Get_SiLastYMD(GoodsSeq);
    return v;
}

// ---- automatic numbering --------------------------------------------------------------

QString NextDefaultGoodsCD(const QString& Code, int GoodsKeta)
{
    // Any GoodsKeta other than 16 gives nine digits. With nine, 000000041 is followed by 000000042
    // and 999999999 by 000000001; an empty code or one with letters, such as AB12, also leads to
    // 000000001.
    const int width = GoodsKeta == 16 ? 16 : 9;
    const QString t = Code.trimmed();
    bool ok = false;
    qulonglong n = t.toULongLong(&ok);
    if (!ok)
        n = 0;
    const qulonglong highest = width == 16 ? 9999999999999999ULL : 999999999ULL;
    // All nines (or beyond the width) starts again at 1.
    if (n >= highest)
        n = 0;
    return QStringLiteral("%1").arg(n + 1, width, 10, QLatin1Char('0'));
}

QString GoodsMasterMenuId()
{
    return GetProgramVariant() != 0 ? QStringLiteral("C7") : QStringLiteral("H3_1");
}

// ---- storing ------------------------------------------------------------------------

bool StoreGoodsRecord(TGoodsStoreInput& In, TGoodsMstr_Rec& Stored)
{
    // The right is tested under In.MenuId before anything is read or written; In.LogMenuId plays a
    // part only in the log entry.
    if (!MayUpdateGoods(In.MenuId))
        return false;
    // All numbering below happens in this local record. Stored receives it only after the commit,
    // so a failed store leaves the caller's record alone.
    TGoodsMstr_Rec R = GoodsRecordToStore(In);
    TFDConnection* C = nullptr;
    try {
        // Fetched inside the try, so that a missing connection is told like any other failure,
        // with C still null.
        C = StoreConn();
        TDMQBDMGOODS dm;
        C->StartTransaction();
        if (In.IsNew) {
            // MaxOf gives 0 for an empty table, so the first goods get 1 for both. The number has
            // to be fixed before the insertion, as the stock rows and the group link below use it
            // too.
            R.GOODS_SEQ = static_cast<int>(MaxOf(C, "GOODS_SEQ") + 1);
            R.DSP_ORDER = static_cast<int>(MaxOf(C, "DSP_ORDER") + 1);
            // InsertGoods writes these four as zeros by itself; they are set here so that Stored
            // agrees with the row.
            R.IS_SET_GOODS = 0;
            R.KND_SET_GOODS_PRC_DEF = 0;
            R.LAST_TRADE_YMD = 0;
            R.JI_STOCK_SU = Currency();
            InsertGoods(C, R);
            // The opening stock: the warehouse rows the screen split it into,
            // or a zero row for every warehouse.
            std::unique_ptr<TObj_List> own;
            // The caller's list stays the caller's, but it is emptied and refilled below in some
            // cases, so its content may differ after the call. Only a list made here is freed
            // here, through own.
            TObj_List* list = In.SokoStockList;
            if (!list) {
                own = std::make_unique<TObj_List>(static_cast<int>(sizeof(TSokoMeisai_Rec)));
                list = own.get();
            }
            Currency opening = In.OpeningStock;
            Currency jiStock = In.JiStockSu;
            // Goods without stock keeping drop any quantities and warehouse split the screen
            // passed along, and then take the zero path that follows.
            if (R.IS_STOCK_SU != 1) {
                opening = Currency();
                jiStock = Currency();
                while (list->Count() > 0)
                    list->Delete(list->Count() - 1);
            }
            // A split that goes with an opening stock of 0 is discarded and replaced by the
            // warehouse candidates; the second quantity is zeroed with it.
            if (opening == Currency()) {
                while (list->Count() > 0)
                    list->Delete(list->Count() - 1);
                MakeSokoCandidates(srZaikoTouroku, 0, 0, 0, list);
                jiStock = Currency();
            }
            for (int i = 0; i < list->Count(); ++i) {
                // The list hands out untyped pointers, so it has to hold TSokoMeisai_Rec items,
                // the size the list made above is given.
                const auto* s = static_cast<const TSokoMeisai_Rec*>(list->ItemPtr(i));
                TStock_Rec r;
                r.GOODS_SEQ = R.GOODS_SEQ;
                r.SOKO_CD = s->UKE_SOKO_CD;
                r.STOCK_SU = s->TRD_SU;
                dm.SokoAmntRecIns(r);
            }
            TStock_Rec g;
            g.GOODS_SEQ = R.GOODS_SEQ;
            g.STOCK_SU = jiStock;
            g.SI_NUKI_PRC = R.SI_NUKI_PRC;
            g.SI_KOMI_PRC = R.SI_KOMI_PRC;
            dm.GodsAmntRecIns(g);
            DMQB_MASTER->UpdGODSMSTR_StockSu(R.GOODS_SEQ);
            if (In.AutoCD) {
                // The next default follows the code just stored, not the former default: after
                // 000000041 it becomes 000000042. If no control row has KND_GOODS_CD = 1, nothing
                // is returned and the cached value is left alone.
                const QVariant next = C->ExecSQLScalar(
                    QStringLiteral("UPDATE QB_CTRLINFO SET DEF_GOODS_CD = :CD WHERE KND_GOODS_CD = 1 RETURNING DEF_GOODS_CD"),
                    {NextDefaultGoodsCD(R.GOODS_CD, In.GoodsKeta)});
                if (!next.isNull())
                    CtrlInfo_NoteStored(QStringLiteral("DEF_GOODS_CD"), next);
            }
        } else {
            // The number is looked up by code and not taken from the input. If the goods were
            // deleted meanwhile, the exception ends the store before its first write.
            const QVariant seq =
                C->ExecSQLScalar(QStringLiteral("SELECT GOODS_SEQ FROM QB_GODSMSTR WHERE GOODS_CD = :CD"), {R.GOODS_CD});
            if (seq.isNull())
                RaiseRowChangedError();
            R.GOODS_SEQ = seq.toInt();
            UpdateGoods(C, R);
            TStock_Rec g;
            g.GOODS_SEQ = R.GOODS_SEQ;
            // The quantity handed over is the stock as it stands now; a correction brings new
            // purchase prices but no stock figure from the screen.
            g.STOCK_SU = DMQB_MASTER->Get_NowStockSu(R.GOODS_SEQ);
            g.SI_NUKI_PRC = R.SI_NUKI_PRC;
            g.SI_KOMI_PRC = R.SI_KOMI_PRC;
            dm.GodsAmntRecUpd(g);
        }
        DMQB_MASTER->InsGODSLINK(R.GOODS_SEQ, R.GOODS_GR < 1 ? kNoGroup : R.GOODS_GR);
        DMQB_MASTER->SetMasterUpdate(false);
        // The log entry comes before the commit on purpose: if it throws, the goods are rolled
        // back too.
        WriteGoodsLog(In.LogMenuId.isEmpty() ? In.MenuId : In.LogMenuId, QStringLiteral("商品"));
        C->Commit();
    } catch (const std::exception& E) {
        ShowGoodsDbError(C, E, 397, 398);
        return false;
    }
    // The control row's cache took the store's own writes at the commit.
    Stored = R;
    return true;
}

// ---- deleting ---------------------------------------------------------------------------

TGoodsDeleteResult DeleteGoodsRecord(int GoodsSeq, const QString& Code, const QString& Name, const QString& MenuId,
                                     const QString& LogMenuId)
{
    // The right and the locks are tested before the question, so the user is not asked about a
    // deletion that would be refused. Refused means stopped before the question, Declined that the
    // user did not say yes, Failed that the transaction was rolled back.
    if (!MayUpdateGoods(MenuId))
        return TGoodsDeleteResult::Refused;
    // One test covers four kinds of lock. When DMQB_LOCK does not exist, the test is skipped and
    // the deletion goes on.
    if (DMQB_LOCK && DMQB_LOCK->IsNowLocked(lcDenpyo | lcSeikyu | lcMotocho | lcGoods))
        return TGoodsDeleteResult::Refused;
    if (ConfirmMessage(QStringLiteral("%1：%2を削除しますか？").arg(Code, Name), {dbkYes, dbkNo}, dbkNo) != dmrYes)
        return TGoodsDeleteResult::Declined;
    TFDConnection* C = nullptr;
    try {
        C = StoreConn();
        TDMQBDMGOODS dm;
        C->StartTransaction();
        // The goods row goes first, and its count shows whether it still existed. A count of 0
        // throws before the stock rows, references and group link are touched.
        if (C->ExecSQL(QStringLiteral("DELETE FROM QB_GODSMSTR WHERE GOODS_SEQ = :G"), {GoodsSeq}) == 0)
            RaiseRowChangedError();
        dm.DelGoods(GoodsSeq);
        DMQB_MASTER->DelGoodsRec(GoodsSeq);
        DMQB_MASTER->DelGODSLINK(GoodsSeq);
        DMQB_MASTER->SetMasterUpdate(false);
        WriteGoodsLog(LogMenuId.isEmpty() ? MenuId : LogMenuId, QStringLiteral("商品"));
        C->Commit();
    } catch (const std::exception& E) {
        ShowGoodsDbError(C, E, 381, 382);
        return TGoodsDeleteResult::Failed;
    }
    return TGoodsDeleteResult::Deleted;
}

// ---- after a store ------------------------------------------------------------------------

bool ShowReservedPriceNotice(int GoodsSeq, int KndUrKazei, int IsUtizei, int UrPriceKeta)
{
    // Returns true only when the notice was shown. Exceptions of the database are not caught here
    // and reach the caller.
    if (GoodsSeq < 1)
        return false;
    TFDConnection* C = StoreConn();
    TFDQuery q;
    q.Connection = C;
    q.SQL->SetText(QStringLiteral("SELECT KND_UR_KAZEI, IS_UTIZEI, UR_PRICE_KETA FROM QB_GODSMSTR WHERE GOODS_SEQ = :G"));
    q.ParamByName(QStringLiteral("G"))->SetAsInteger(GoodsSeq);
    q.Open();
    if (q.Eof())
        return false;
    // The row is read as it stands now, so the arguments have to be the settings from before the
    // store; with the new ones all three would match and the notice would never appear.
    if (q.Fields(0)->GetAsInteger() == KndUrKazei && q.Fields(1)->GetAsInteger() == IsUtizei
        && q.Fields(2)->GetAsInteger() == UrPriceKeta)
        return false;
    q.Close();
    // Changed settings matter only to goods that have a reserved price.
    if (C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU WHERE GOODS_SEQ = :G"), {GoodsSeq}).toInt() == 0)
        return false;
    InfoMessage(QStringLiteral("売上単価を予約している商品です。\n以下のいずれかの項目を変更したため、予約した売上単価も\n"
                               "確認してください。\n・「売上取引」の「課税」「非課税」「不課税」の設定\n・「売上取引」の"
                               "「常に内税で取引する」設定\n・売上単価の「小数入力」の設定"));
    return true;
}

QList<TDisp_Rec> LoadReservedRows(int GoodsSeq, const QList<TDisp_Rec>& Current, bool Utizei,
                                  const std::function<Currency(const Currency&)>& ReservedTax)
{
    // Starts from the current prices with every keep flag set, so a row without a reservation
    // shows the current price. The result has as many rows as Current, whatever the table holds.
    QList<TDisp_Rec> out = Current;
    for (TDisp_Rec& r : out)
        r.isKeepNukiTanka = r.isKeepKomiTanka = r.isKeepTaxofTanka = 1;
    if (GoodsSeq <= 0)
        return out;
    TFDQuery q(nullptr);
    q.Connection = StoreConn();
    q.SQL->SetText(QStringLiteral("SELECT * FROM QB_GODSRSVU WHERE GOODS_SEQ = :G ORDER BY PRC_NO"));
    q.ParamByName(QStringLiteral("G"))->SetValue(GoodsSeq);
    q.Open();
    bool first = true;
    while (!q.Eof()) {
        const int no = q.FieldByName(QStringLiteral("PRC_NO"))->GetAsInteger();
        const QString otln = q.FieldByName(QStringLiteral("SPECIAL_PRC_OTLN"))->GetAsString().left(26);
        if (Utizei) {
            // Tax-inclusive goods have one price, so just the first record read counts, the one
            // with the lowest PRC_NO, and it fills row 0 whatever its number.
            if (first && !out.isEmpty()) {
                TDisp_Rec& r = out[0];
                const TDisp_Rec cur = Current.first();
                const Currency body = Cur(q.FieldByName(QStringLiteral("UR_HONTAI_PRC"))->GetValue());
                const Currency tax = Cur(q.FieldByName(QStringLiteral("UR_PRC_CMTX"))->GetValue());
                r.cNukiTanka = Currency();
                if (q.FieldByName(QStringLiteral("IS_UTIZEI_PRC"))->GetAsInteger() == 1) {
                    // A stored body of 100 and tax of 10 come back as a price of 110, the reverse
                    // of the split made in StoreReservedRows.
                    r.cKomiTanka = body + tax;
                    r.cTaxofTanka = tax;
                } else {
                    // Reserved before the goods became always tax-inclusive:
                    // its tax-included price carries over.
                    r.cKomiTanka = q.FieldByName(QStringLiteral("IS_KEEP_KOMI_PRC"))->GetAsInteger() == 1
                                       ? cur.cKomiTanka
                                       : Cur(q.FieldByName(QStringLiteral("UR_KOMI_PRC"))->GetValue());
                    r.cTaxofTanka = cur.cTaxofTanka;
                }
                StrToFixed(r.sBikouofTanka, 26, otln);
                r.isKeepNukiTanka = 1;
                // Here the flags come from comparing with the current row and not from the table,
                // so a reserved price equal to the current one counts as kept.
                r.isKeepKomiTanka = r.cKomiTanka == cur.cKomiTanka ? 1 : 0;
                r.isKeepTaxofTanka = r.cTaxofTanka == cur.cTaxofTanka ? 1 : 0;
                // At this point cTaxofTanka is still the current tax and would always read as
                // kept, so its flag follows the price instead. With 110 now and 220 reserved, both
                // flags become 0 and the tax is worked out from 220; without a ReservedTax
                // function the current tax stays.
                if (q.FieldByName(QStringLiteral("IS_UTIZEI_PRC"))->GetAsInteger() != 1) {
                    // Its reserved tax-included price carries the tax it was
                    // reserved with, not the current one.
                    r.isKeepTaxofTanka = r.isKeepKomiTanka;
                    if (r.isKeepKomiTanka != 1 && ReservedTax)
                        r.cTaxofTanka = ReservedTax(r.cKomiTanka);
                }
            }
        } else if (no == 1 && q.FieldByName(QStringLiteral("IS_UTIZEI_PRC"))->GetAsInteger() == 1 && !out.isEmpty()) {
            // Reserved while the goods was always tax-inclusive: body price
            // and tax become the two prices.
            TDisp_Rec& r = out[0];
            const Currency body = Cur(q.FieldByName(QStringLiteral("UR_HONTAI_PRC"))->GetValue());
            const Currency tax = Cur(q.FieldByName(QStringLiteral("UR_PRC_CMTX"))->GetValue());
            r.cNukiTanka = body;
            r.cKomiTanka = body + tax;
            // The stored keep flags cannot serve here: a tax-inclusive reservation is written with
            // IS_KEEP_NUKI_PRC at 1 although its body price may differ. Comparing with the current
            // row gives the true state.
            r.isKeepNukiTanka = r.cNukiTanka == Current.first().cNukiTanka ? 1 : 0;
            r.isKeepKomiTanka = r.cKomiTanka == Current.first().cKomiTanka ? 1 : 0;
            StrToFixed(r.sBikouofTanka, 26, otln);
        } else if (no >= 1 && no <= out.size()) {
            TDisp_Rec& r = out[no - 1];
            r.isKeepNukiTanka = q.FieldByName(QStringLiteral("IS_KEEP_NUKI_PRC"))->GetAsInteger();
            // A kept price is stored as 0, so the column is read only when the flag is not 1;
            // otherwise the current price copied at the start would be replaced by 0.
            if (r.isKeepNukiTanka != 1)
                r.cNukiTanka = Cur(q.FieldByName(QStringLiteral("UR_NUKI_PRC"))->GetValue());
            r.isKeepKomiTanka = q.FieldByName(QStringLiteral("IS_KEEP_KOMI_PRC"))->GetAsInteger();
            if (r.isKeepKomiTanka != 1)
                r.cKomiTanka = Cur(q.FieldByName(QStringLiteral("UR_KOMI_PRC"))->GetValue());
            StrToFixed(r.sBikouofTanka, 26, otln);
        }
        first = false;
        q.Next();
    }
    q.Close();
    return out;
}

bool StoreReservedRows(const TReserveStoreInput& In)
{
    if (!MayUpdateGoods(In.MenuId))
        return false;
    TFDConnection* C = nullptr;
    try {
        C = StoreConn();
        C->StartTransaction();
        // Rows are compared in pairs, so a row present in only one of the lists is not looked at.
        const int n = int(std::min(In.Current.size(), In.Reserved.size()));
        for (int i = 0; i < n; ++i) {
            const TDisp_Rec& cur = In.Current.at(i);
            const TDisp_Rec& r = In.Reserved.at(i);
            const int prcNo = In.Utizei ? 1 : i + 1;
            // Decides by the prices the goods actually use: price and tax when always
            // tax-inclusive, otherwise the two prices. The remark is not compared.
            const bool same = In.Utizei ? (r.cKomiTanka == cur.cKomiTanka && r.cTaxofTanka == cur.cTaxofTanka)
                                        : (r.cNukiTanka == cur.cNukiTanka && r.cKomiTanka == cur.cKomiTanka);
            if (same) {
                // A reservation equal to the current price is no reservation, so a row left from
                // an earlier store is removed.
                C->ExecSQL(QStringLiteral("DELETE FROM QB_GODSRSVU WHERE GOODS_SEQ = :G AND PRC_NO = :N"), {In.GoodsSeq, prcNo});
                continue;
            }
            // A row with all three flags set leaves its table record as it is, even when its
            // prices differ from the current ones.
            if (r.isKeepNukiTanka == 1 && r.isKeepKomiTanka == 1 && r.isKeepTaxofTanka == 1)
                continue;
            qint64 nuki = 0, komi = 0, body = 0, tax = 0;
            int keepNuki = 1, keepKomi = 1, utizeiPrc = 0;
            if (In.Utizei) {
                // Clears rows reserved under other price numbers as well, since tax-inclusive
                // goods keep a single reservation. The update further down then finds no row and
                // the insertion writes it.
                C->ExecSQL(QStringLiteral("DELETE FROM QB_GODSRSVU WHERE GOODS_SEQ = :G"), {In.GoodsSeq});
                keepKomi = (r.cKomiTanka != cur.cKomiTanka || r.cTaxofTanka != cur.cTaxofTanka) ? 0 : 1;
                utizeiPrc = 1;
                // Only the split is stored for tax-inclusive goods: 220 with a tax of 20 goes in
                // as 200 and 20, while UR_KOMI_PRC stays 0.
                body = (r.cKomiTanka - r.cTaxofTanka).Raw();
                tax = r.cTaxofTanka.Raw();
            } else {
                // For goods without sales tax the tax-included price is taken from the excluded
                // one, as in GoodsRecordToStore, so an old tax-included figure cannot pass as a
                // change.
                const Currency rKomi = In.UrKazei == 1 ? r.cKomiTanka : r.cNukiTanka;
                const Currency cKomi = In.UrKazei == 1 ? cur.cKomiTanka : cur.cNukiTanka;
                // Only a price that changes is stored. For taxable goods at 100 and 110 now,
                // reserved as 100 and 108, the first is written as 0 with its keep flag at 1 and
                // the second as 108 with its flag at 0.
                if (r.cNukiTanka != cur.cNukiTanka) {
                    nuki = r.cNukiTanka.Raw();
                    keepNuki = 0;
                }
                if (rKomi != cKomi) {
                    komi = rKomi.Raw();
                    keepKomi = 0;
                }
            }
            // The text ends at the first null character or after 28 units, so a buffer filled to
            // its end is not read past.
            const QString otln = QString::fromUtf16(r.sBikouofTanka,
                                                    std::find(r.sBikouofTanka, r.sBikouofTanka + 28, u'\0') - r.sBikouofTanka);
            // One list serves both statements, which is why the insertion names GOODS_SEQ and
            // PRC_NO last, where the update has them in its condition. A change to one order needs
            // the same change in the other.
            const QVariantList v{qlonglong(nuki), keepNuki, qlonglong(komi), keepKomi, utizeiPrc, otln, qlonglong(body),
                                 qlonglong(tax), In.GoodsSeq, prcNo};
            const int upd = C->ExecSQL(
                QStringLiteral("UPDATE QB_GODSRSVU SET UR_NUKI_PRC = :N, IS_KEEP_NUKI_PRC = :KN, UR_KOMI_PRC = :K,"
                               " IS_KEEP_KOMI_PRC = :KK, IS_UTIZEI_PRC = :U, SPECIAL_PRC_OTLN = :O, UR_HONTAI_PRC = :B,"
                               " UR_PRC_CMTX = :T WHERE GOODS_SEQ = :G AND PRC_NO = :P"),
                v);
            // No row updated means this price had no reservation yet.
            if (upd == 0)
                C->ExecSQL(QStringLiteral("INSERT INTO QB_GODSRSVU (UR_NUKI_PRC, IS_KEEP_NUKI_PRC, UR_KOMI_PRC,"
                                          " IS_KEEP_KOMI_PRC, IS_UTIZEI_PRC, SPECIAL_PRC_OTLN, UR_HONTAI_PRC, UR_PRC_CMTX,"
                                          " GOODS_SEQ, PRC_NO) VALUES (:N, :KN, :K, :KK, :U, :O, :B, :T, :G, :P)"),
                           v);
        }
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate(false);
        WriteGoodsLog(In.LogMenuId.isEmpty() ? In.MenuId : In.LogMenuId, QStringLiteral("売上単価（予約)"));
        C->Commit();
    } catch (const std::exception& E) {
        // A key collides here only when another workstation inserted the
        // same row first: no "already registered" the user could mend, so
        // the database's own message is shown.
        ShowGoodsDbError(C, E, -1, 398);
        return false;
    }
    return true;
}

QString DeletedGoodsCode()
{
    return QB_DELETED_GOODS_CD;
}

} // namespace QBRCGOODS
