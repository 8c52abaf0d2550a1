#pragma once
// TDMJisseki: the data module of the results inquiries. It reads the
// monthly net sales and gross profit of one customer, staff member, goods
// item or goods group, or the monthly stock quantity of one goods item,
// into a table of 36 months. The strategy controller owns it.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <vector>

class TFDQuery;

// One month of an inquiry: the month, its net sales (or stock quantity)
// and its gross profit.
struct TJissekiMonth {
    int Ym = 0;
    Currency Uri;
    Currency Arari;
};

enum class TJissekiSubject { jsCstm, jsTanto, jsGoods, jsGroup };

class TDMJisseki : public TDM_001 {
public:
    explicit TDMJisseki(TComponent* AOwner = nullptr);
    ~TDMJisseki() override;

    TFDQuery* qryJisseki = nullptr;

    // The 36 months from BeginYM, zeroed.
    static std::vector<TJissekiMonth> EmptyMonths(int BeginYM);
    // The index of month Ym in a table starting at BeginYM (may lie
    // outside 0..35).
    static int MonthIndex(int BeginYM, int Ym);

    // Adds the sales and gross profit of the subject's Code for the months
    // BeginYM..EndYM into List (which starts at BeginYM).
    void LoadMonths(TJissekiSubject Subject, const QString& Code, int BeginYM, int EndYM, std::vector<TJissekiMonth>& List);
    // The stock quantity of the goods Code per month (warehouses of kind 1;
    // stored quantities carry four decimals) into the sales field; Unit
    // takes the goods' unit. False when the goods are unknown.
    bool LoadStockMonths(const QString& Code, int BeginYM, int EndYM, std::vector<TJissekiMonth>& List, QString& Unit);
};
