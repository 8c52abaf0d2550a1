#pragma once
// TDMQBDMSTOCK: the stock list data behind the stock list inquiry and
// print, the stocktaking sheet and the count entry. One Execute builds the
// list of one processing month from the caller's conditions - one row per
// goods item for the company (own-company warehouses summed), or one row
// per goods item and warehouse - with the previous month-end stock, the
// month's incoming and outgoing quantities, transfers, the stock, a unit
// price, the stock value and the expected gross profit, and attaches the
// display texts of the columns. Nothing is written.
#include "util/TDM_001.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

#include <utility>

class TFDFetchedRow;
class TFDQuery;
class TField;

class TDMQBDMSTOCK : public TDM_001 {
public:
    explicit TDMQBDMSTOCK(TComponent* AOwner = nullptr);
    ~TDMQBDMSTOCK() override;

    TFDQuery* qryStock = nullptr; // company-wide list
    TFDQuery* qrySoko = nullptr;  // per-warehouse list
    bool IsDspKomi = false;
    bool IsDspLastPrc = false;
    // Returns are subtracted (net counting); false: gross counting.
    bool KndCalc = true;
    bool FIsKiriageEX = false;
    // The per-warehouse list selects only what the stocktaking entry and
    // its sheet read (goods, price, stock), none of the movements.
    bool CountColumnsOnly = false;

    // LK_ORDER "GOODS_GR", "GOODS_INI" or code order; code range (empty:
    // open); group range (-1: open); LK_HANI 1 all, 2 at or above the upper
    // proper stock, 3 at or below the order point; LK_AKASATA a kana row
    // ("ｱ" .. "ﾜ", "他", two blanks); LK_PROC_YM the month (0: any);
    // LK_NEED_ZERO 0..4 the stock and movement filter; LK_KANRI 2 per
    // warehouse, else company-wide; warehouse range (-1: open; LK_SK_MAX -2:
    // exactly LK_SK_MIN); LK_JISYA own-company warehouses only. AQuery: the
    // opened query.
    void Execute(const QString& LK_ORDER, const QString& LK_CODE_MIN, const QString& LK_CODE_MAX, int LK_GR_MIN,
                 int LK_GR_MAX, int LK_HANI, const QString& LK_AKASATA, int LK_PROC_YM, int LK_NEED_ZERO,
                 int LK_KANRI, int LK_SK_MIN, int LK_SK_MAX, bool LK_JISYA, TFDQuery*& AQuery);

    // The same list read row by row straight from the engine (OnRow), for a
    // reader that keeps records of its own: the query holds no rows and is
    // left closed. During OnRow, ColumnByName gives a column's position.
    void ForEachListRow(const QString& LK_ORDER, const QString& LK_CODE_MIN, const QString& LK_CODE_MAX,
                        int LK_GR_MIN, int LK_GR_MAX, int LK_HANI, const QString& LK_AKASATA, int LK_PROC_YM,
                        int LK_NEED_ZERO, int LK_KANRI, int LK_SK_MIN, int LK_SK_MAX, bool LK_JISYA,
                        TFDQuery*& AQuery, const std::function<void(const TFDFetchedRow&)>& OnRow);
    // The position of a column of the last list's statement; raises
    // EDatabaseError naming the column when there is none.
    int ColumnByName(const QString& Name) const;

    // Expected gross profit in yen: (sales price - stock price) x stock,
    // rounded by the company's gross-profit rounding (prices and stock in
    // real units).
    double YoteiArari(double UrPrc, double SiPrc, double StockSu) const;

    // Display texts (the handlers of both queries' columns).
    QString GoodsGrText(TField* Sender) const;
    QString GoodsIniText(TField* Sender) const;
    QString SuText(TField* Sender) const;
    QString SiPrcText(TField* Sender) const;
    QString StockGakText(TField* Sender) const;
    QString YoteiArariText(TField* Sender) const;
    QString SiLastYmdText(TField* Sender) const;
    QString LastTradeYmdText(TField* Sender) const;
    // The same texts from the values.
    QString GoodsGrText(bool IsNull, int Gr) const;
    QString GoodsIniText(bool IsNull, const QString& Ini) const;
    QString LastTradeYmdText(int Ymd) const;

private:
    int FKndArariHasu = 1;
    int FKndHasu = 1;
    int FKndStockPrc = 1;
    void InstallTexts(TFDQuery* Q, bool Soko);
    // Execute up to the opening: the statement built, prepared and bound.
    void PrepareList(const QString& LK_ORDER, const QString& LK_CODE_MIN, const QString& LK_CODE_MAX, int LK_GR_MIN,
                     int LK_GR_MAX, int LK_HANI, const QString& LK_AKASATA, int LK_PROC_YM, int LK_NEED_ZERO,
                     int LK_KANRI, int LK_SK_MIN, int LK_SK_MAX, bool LK_JISYA, TFDQuery*& AQuery);
    // The names of the last statement's columns in their order.
    QStringList FColumns;
    // The texts of one list: a stock list repeats its quantities, prices and
    // dates many times over, so each distinct one is formatted once per
    // Execute. Keyed by (decimals, stored value), by yyyymmdd and by group.
    mutable QHash<std::pair<int, qint64>, QString> FSuTexts;
    mutable QHash<std::pair<int, qint64>, QString> FPrcTexts;
    mutable QHash<int, QString> FDateTexts;
    mutable QHash<int, QString> FGrTexts;
    // Where the decimals columns were found last (the text handlers ask for
    // them on every cell).
    mutable int FSiKetaIdx = -1;
    mutable int FUrKetaIdx = -1;
    mutable int FPrcKetaIdx = -1;
};
