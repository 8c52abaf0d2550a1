#pragma once
// The goods record of the goods master screen TFMQBRCGOODS ("商品台帳") and
// what the screen does with it in the database: loading a record, the value
// checks before a store, the store of a new or changed goods item with the
// rows that go with it, the deletion of a goods item and the automatic
// numbering of codes. The screen owns the questions, the focus and the pages;
// these routines own the transaction and say what failed, so the screen can
// show the page and field in error.
//
// The screen's StoreGoods(Explicit) runs, outside reservation mode:
//   1. (leaving without F4) the screen's own question "更新しますか？";
//   2. CheckBeforeStore  - the code and the chosen tax rates (396, 977, 978);
//   3. CheckGoodsRecord  - the value checks (383 ... 395, 1016), with the
//      screen's CheckQuantityDigits between the stock and the price checks;
//   4. (F4) the screen's question "更新します。ＯＫですか？";
//   5. StoreGoodsRecord  - one transaction; answers whether it committed;
//   6. ShowReservedPriceNotice after every attempt.
// StoreGoodsRecord answers false after a database failure (the message has
// been shown): the screen then keeps the typed record and stays on it, so a
// user who leaves by the list, previous/next goods or F10 loses nothing.
//
// Stored scaling: prices and quantities x 10,000 (the raw value of a
// Currency), amounts in yen; the record holds the values themselves.
#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

class TObj_List;

// One row of QB_GODSMSTR; the defaults are those of a new goods item.
struct TGoodsMstr_Rec {
    int GOODS_SEQ = 0;
    QString GOODS_CD;
    int DSP_ORDER = 0;
    int GOODS_GR = 999;
    QString GOODS_INI;
    QString GOODS_NM;
    QString GOODS_TYPE;
    QString GOODS_UNIT;
    int CSTM_CD = 999999;
    int IS_SET_GOODS = 0;
    int KND_SET_GOODS_PRC_DEF = 0;
    int IS_UTIZEI = 0;
    int UR_CMTX_NO = 1;
    int IS_USE_UR_CMTX_NO = 1;
    int UR_FIX_CMTX_RIT = 10000;
    int SI_CMTX_NO = 1;
    int IS_USE_SI_CMTX_NO = 1;
    int SI_FIX_CMTX_RIT = 10000;
    int KIND = 0;
    int IS_USE_SPECIAL_PRC = 0;
    std::array<Currency, 10> UR_NUKI_PRC{}; // [0] = UR_NUKI_PRC1
    std::array<Currency, 10> UR_KOMI_PRC{};
    std::array<QString, 10> SPECIAL_PRC_OTLN{};
    Currency SI_NUKI_PRC;
    Currency SI_KOMI_PRC;
    Currency MAX_STOCK_SU;
    Currency HATTYU_STOCK_SU;
    int IS_STOCK_SU = 0;
    int INP_YMD = 0;
    int LAST_TRADE_YMD = 0;
    Currency UR_HONTAI_PRC;
    Currency UR_PRC_CMTX;
    int UR_TRADE_NO = 0;
    int SI_TRADE_NO = 0;
    QString ABCRANK;
    int IS_STOCK_MESSAGE = 0;
    int UR_SURYO_KETA = 0;
    int SI_SURYO_KETA = 0;
    int UR_PRICE_KETA = 0;
    int SI_PRICE_KETA = 0;
    int KND_UR_KAZEI = 1; // 1 taxable, 0 non-taxable, 2 out of scope
    int KND_SI_KAZEI = 1;
    QString MEMO1;
    QString MEMO2;
    QString MEMO3;
    Currency IRI_SU;
    Currency JI_STOCK_SU;
    int IS_REVERSE_KAZEI_FUKAZEI = 0;
    int IS_USE_WTAX_7SERIES = 0;
    bool operator==(const TGoodsMstr_Rec&) const = default;
};

namespace QBRCGOODS {

// One price row of the screen's price lists (current and reserved prices).
struct TDisp_Rec {
    Currency cNukiTanka;    // price excluding tax
    Currency cKomiTanka;    // price including tax
    Currency cTaxofTanka;   // tax contained in the tax-included price
    Currency cArariofTanka; // gross-margin rate, percent, one decimal
    char16_t sBikouofTanka[28] = {}; // remark, at most 26 characters used
    int isKeepNukiTanka = 0; // reservation list only: 1 = no change reserved
    int isKeepKomiTanka = 0;
    int isKeepTaxofTanka = 0;
};

// Pages of the goods master screen that a failed check shows.
enum class TGoodsPage { Basic, Settings, Prices, Stock };
// The field a failed check puts the focus on.
enum class TGoodsField {
    None,
    Code,
    SiTaxRate,      // purchase rate list
    UrTaxRate,      // sales rate list
    MinStock,
    OpeningStock,
    SiNukiPrice,
    SiKomiPrice,
    PriceRow,       // Row names the price row (0-based)
    ReverseKazei    // the check box "次のいずれかに該当する商品"
};

// What a failed check tells: the error box (number and text) and where to go.
struct TGoodsCheckFailure {
    int ErrNo = 0;
    QString Text;
    TGoodsPage Page = TGoodsPage::Basic;
    TGoodsField Field = TGoodsField::None;
    int Row = -1;
};

// The tax side as the settings page chooses it: class 1/0/2 and, when
// taxable, either the rate by date (first item) or a fixed rate.
struct TGoodsTaxChoice {
    int Kazei = 1;          // 1 taxable, 0 non-taxable, 2 out of scope
    bool Chosen = false;    // a rate item is chosen
    bool ByDate = true;     // the first item "日付判定"
    double FixedRate = 0;   // percent, when !ByDate
};
// The three columns of one side (tax number, use-number flag, fixed rate in
// hundredths of a percent) for a choice.
void GoodsTaxColumns(const TGoodsTaxChoice& Choice, int& CmtxNo, int& IsUseCmtxNo, int& FixCmtxRit);
// Back to the list position: 0 (the first item) for use-number flag 1, else
// the position of the offered rate (hundredths) equal to the stored fixed
// rate, counted from 1 after the first item; -1 when it is no longer offered.
int GoodsTaxRateIndex(int IsUseCmtxNo, int FixCmtxRit, const QList<int>& OfferedRates);

// The goods master's menu id in this program variant (its rights and log).
QString GoodsMasterMenuId();

// What the screen hands to the checks and the store.
struct TGoodsStoreInput {
    TGoodsMstr_Rec Rec;
    TGoodsTaxChoice UrTax; // written into the sales tax columns
    TGoodsTaxChoice SiTax; // written into the purchase tax columns
    // TankaList: 10 rows, or 1 row for an always-tax-inclusive goods; the
    // store writes the price columns from it.
    QList<TDisp_Rec> Prices;
    bool IsNew = false;         // btourokuMode
    bool AutoCD = false;        // bAutoCD
    int GoodsKeta = 16;         // iGoodsKeta: 9 or 16
    Currency OpeningStock;      // the opening-stock field (registration)
    Currency JiStockSu;         // FJiStockSu
    TObj_List* SokoStockList = nullptr; // TSokoMeisai_Rec rows; may be refilled
    QString MenuId;             // FMenuID, for the right (and the log without LogMenuId)
    // The menu string of the screen as it was opened (from the menu or from
    // another screen), under which the operation log names the store.
    QString LogMenuId;
};

// The value column of each price row as the store writes it: tax-included
// prices equal the tax-excluded ones when sales are not taxable; an
// always-tax-inclusive goods keeps price 1 only (UR_NUKI_PRC1 = tax-included
// - tax, UR_HONTAI_PRC and UR_PRC_CMTX from row 1, prices 2..10 zero with
// empty remarks); IS_USE_SPECIAL_PRC from prices 2..10; SI_KOMI_PRC = the
// tax-excluded price when purchases are not taxable; the tax columns from
// the choices; GOODS_GR 999 and CSTM_CD 999999 for an empty or 0 field.
TGoodsMstr_Rec GoodsRecordToStore(const TGoodsStoreInput& In);

// Steps 2 and 3 of StoreGoods: the code is typed (396) and each taxable side
// has a rate (977 purchases, 978 sales). False with the failure filled.
bool CheckBeforeStore(const TGoodsStoreInput& In, TGoodsCheckFailure& Fail);
// The value checks of CheckGoodsRecord other than the quantity digits:
// maximum >= minimum stock (383); opening stock x purchase price within
// +-99,999,999,999 yen (384 new / 385 correction); purchase prices (386..389)
// and each price row (390..395) within the bounds of their decimals; the
// tax settings that cannot go together (1016). CheckGoodsStock holds the
// first two, CheckGoodsPrices the rest: the screen runs its
// CheckQuantityDigits between them.
bool CheckGoodsStock(const TGoodsStoreInput& In, TGoodsCheckFailure& Fail);
bool CheckGoodsPrices(const TGoodsStoreInput& In, TGoodsCheckFailure& Fail);

// Loads the goods of code Code (not limited by access group). False when
// there is none.
bool LoadGoodsRecord(const QString& Code, TGoodsMstr_Rec& Rec);

// What the loading shows of the stock: FStockSu, FJiStockSu, the last
// purchase price and date; all 0 for a goods without a key (GoodsSeq < 1).
struct TGoodsStockView {
    Currency StockSu;
    Currency JiStockSu;
    Currency SiLastPrcNuki;
    int SiLastYmd = 0;
};
TGoodsStockView LoadGoodsStock(int GoodsSeq);

// Stores the goods in one transaction: a new item (GOODS_SEQ and DSP_ORDER =
// highest + 1 read in the transaction, its stock rows per warehouse and per
// month, the own stock into JI_STOCK_SU, the default code advanced when
// numbering automatically) or a change of the row of the code (the stock
// value follows the purchase prices); the link rows, the masters-changed
// flag and the operation log. Refused (false, with the message 0) on a peer
// PC or without the update right of MenuId. A database failure rolls back,
// is written to the trace log and shown ("すでに登録されています。" 397,
// "すでに他のクライアントで修正／削除されています。" 398, else its own
// text), and answers false. On success Stored holds the record as written
// (its GOODS_SEQ for a new item).
bool StoreGoodsRecord(TGoodsStoreInput& In, TGoodsMstr_Rec& Stored);

// The next default code after storing Code with automatic numbering: the
// code as a number plus 1, zero-padded to 16 digits (width 16) or 9; a
// code of all nines counts as 0.
QString NextDefaultGoodsCD(const QString& Code, int GoodsKeta);

// The result of a deletion request.
enum class TGoodsDeleteResult {
    Refused,  // another workstation runs a business that forbids it (told)
    Declined, // the user answered No
    Deleted,
    Failed    // the database refused; rolled back and told
};
// Deletes the goods after the lock check (slips, invoices, ledgers, goods)
// and the question "%S：%Sを削除しますか？" (default No): the goods row, its
// dependent rows, its stock and total rows (lines keep the reserved code),
// the link rows, the masters-changed flag and the operation log, in one
// transaction. Refused without the update right or on a peer PC.
// The log names LogMenuId (the screen's menu string) when given, else MenuId.
TGoodsDeleteResult DeleteGoodsRecord(int GoodsSeq, const QString& Code, const QString& Name, const QString& MenuId,
                                     const QString& LogMenuId = QString());

// Step 8 of StoreGoods: when the stored row of GoodsSeq no longer has the
// sales tax class, the always-tax-inclusive flag and the sales price
// decimals read at loading, and the goods has reserved selling prices, the
// information box that asks to check them. True when it was shown.
bool ShowReservedPriceNotice(int GoodsSeq, int KndUrKazei, int IsUtizei, int UrPriceKeta);

// ---- reserved selling prices (QB_GODSRSVU) ----
// The reservation list of a goods: a copy of Current (its price rows) with
// every keep flag 1, each stored row of the goods put into the row of its
// price number (a price whose keep flag is not 1 replaced by the reserved
// one, the remark taken); for an always-tax-inclusive goods (Current holds
// one row) the first stored row gives tax-included price = body + tax and
// the tax, its flags 1 where they equal the current ones. A first row
// reserved before the goods became always tax-inclusive keeps the tax it
// was reserved with: ReservedTax gives the tax contained in its reserved
// tax-included price (at the revision date's rate); its tax keep flag
// follows the tax-included price's.
QList<TDisp_Rec> LoadReservedRows(int GoodsSeq, const QList<TDisp_Rec>& Current, bool Utizei,
                                  const std::function<Currency(const Currency&)>& ReservedTax = {});
// What the reservation store writes.
struct TReserveStoreInput {
    int GoodsSeq = 0;
    bool Utizei = false;   // always tax-inclusive (one row)
    int UrKazei = 1;
    QList<TDisp_Rec> Current;
    QList<TDisp_Rec> Reserved;
    QString MenuId;    // FMenuID, for the right (and the log without LogMenuId)
    // The screen's menu string: a reservation made in the goods master opened
    // from another screen is logged under that screen's menu, as a store is.
    QString LogMenuId;
};
// One transaction: per row, delete the row's reservation when it equals the
// current prices, leave it when all keep flags are 1, else write it (an
// always-tax-inclusive goods first loses all its rows, then gets row 1 as
// body price and tax); SetMasterUpdate and the log "売上単価（予約)".
// False after a failure (rolled back, traced and told): the caller keeps
// the typed reservations.
bool StoreReservedRows(const TReserveStoreInput& In);

// The code of sixteen half-width semi-voiced marks that deleted goods leave
// in stored lines; goods lists leave it out.
QString DeletedGoodsCode();

} // namespace QBRCGOODS
