#pragma once
// QBDMTOKUTAN: the customer prices (QB_GODSPRCE) and their reserved revisions
// (QB_GODSRSVT) as the two customer-price screens, the batch computation and
// the exports read and write them, with the small services they share: the
// company connection, the operation log, the shown database failure, the
// sales tax rate of a goods item on a date and the derivation of one price
// from the other.
//
// Prices are fixed point with four decimals (Currency); the tables hold the
// raw value (price x 10,000). Rates are kept in hundredths of a percent
// (1000 = 10 %), the way the tax tables hold them.
#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <exception>

class TFDConnection;

namespace TokuTan {

// The company connection; raises when there is none.
TFDConnection* Conn();
// The rows of a query, values bound to its parameters in order.
QList<QVariantMap> Select(const QString& Sql, const QVariantList& Values);
// One operation-log record (process kind Kind) under MenuId, inside the
// caller's transaction; raises when it cannot be written.
void WriteLog(const QString& MenuId, const QString& Note, int Kind = 7);
// A store or deletion failed: roll back, trace, and tell by kind
// ("すでに登録されています。" DupNo, "すでに他のクライアントで修正／削除されています。"
// ChangedNo, else the database's own text).
void ShowDbError(const std::exception& E, int DupNo, int ChangedNo);
// The exception's text.
QString ErrorText(const std::exception& E);

// The sales tax columns of a goods item.
struct TGoodsTax {
    int KND_UR_KAZEI = 1;
    int IS_USE_UR_CMTX_NO = 1;
    int UR_CMTX_NO = 1;
    int UR_FIX_CMTX_RIT = 0;
};
// The sales rate (hundredths of a percent) of a goods item on Ymd: the fixed
// rate, or the rate of its tax number valid then (0 when none).
int RateOn(const TGoodsTax& Tax, int Ymd);
// QB_CTRLINFO.IS_INT_PRC_CMTX = 1.
bool WholeYenTax();

// The other price after one was typed (normal mode of the screens):
// taxable goods derive tax-included = tax-excluded + tax at RateH, and a
// tax-excluded price from a tax-included one only while it is 0; other
// goods keep both equal. The tax is rounded half away from zero to Keta
// decimals or to whole yen.
void DeriveFromNuki(Currency& Nuki, Currency& Komi, Currency Typed, int Kazei, int RateH, int Keta, bool WholeYen);
void DeriveFromKomi(Currency& Nuki, Currency& Komi, Currency Typed, int Kazei, int RateH, int Keta, bool WholeYen);

// One row of either screen. The per-customer screen fills the goods side,
// the per-goods screen the customer side; both fill prices and flags.
struct TPriceRow {
    // goods side
    int GOODS_SEQ = -1;
    QString GOODS_CD, GOODS_NM, GOODS_TYPE;
    int GOODS_GR = -1;
    QString GOODS_GR_NM;
    int KETA = 0;
    TGoodsTax Tax;
    int RateH = 0; // the row's rate (per-customer screen)
    // customer side
    int CSTM_CD = 0;
    QString INITIAL_WORD, CSTM_NM, BRANCH_NM;
    int TANTO_CD = -1;
    QString TANTO_NM;
    // prices
    Currency KOMITAN, NUKITAN;
    Currency NOW_KOMITAN, NOW_NUKITAN;
    int IS_KEEP_KOMI = 0, IS_KEEP_NUKI = 0;
    bool HasPrice = false; // a QB_GODSPRCE row exists (reservation mode)
};

// Loading. Reserve: the rows of reservation mode (prices or reservations,
// current prices and keep flags). The rates are taken at RateYmd.
QList<TPriceRow> LoadByCustomer(int CstmCd, int LinkCd, bool Reserve, int RateYmd);
QList<TPriceRow> LoadByGoods(int GoodsSeq, int LinkCd, bool Reserve);

// A goods item by code within the access group (link -1 = all).
bool FindGoods(const QString& Code, int LinkCd, TPriceRow& Row);
// A customer by code within the access group, with its staff.
bool FindCustomer(int CstmCd, int LinkCd, TPriceRow& Row);
// Fills the current prices of a new row from the goods master's price 1.
void TakeGoodsPrice1(TPriceRow& Row);

// Stores: one transaction each (the writes, SetMasterUpdate, the operation
// log, commit). False after a failure, which was rolled back and shown.
// Stores refuse (false, message shown) without the update right of MenuId
// or on a peer PC.
bool StorePrice(int CstmCd, int GoodsSeq, Currency Nuki, Currency Komi, bool Insert, const QString& MenuId, int DupNo,
                int ChangedNo);
bool DeletePrice(int CstmCd, int GoodsSeq, const QString& MenuId, int DupNo, int ChangedNo);
// The reservation of a row: updated or inserted while a flag is 0, deleted
// when both are 1 (Deleted tells whether a row went). A failed store is told
// as ShowDbError tells it; a failed deletion by the database's text alone.
bool StoreReserve(int CstmCd, int GoodsSeq, const TPriceRow& Row, const QString& MenuId, int DupNo, int ChangedNo,
                  bool* Deleted = nullptr);
// Whether the pair has a reserved price.
bool HasReserve(int CstmCd, int GoodsSeq);
// The user may change customer prices under MenuId (not a peer PC).
bool MayUpdate(const QString& MenuId);

} // namespace TokuTan
