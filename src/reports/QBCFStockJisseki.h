#pragma once
// TFMCFStockJisseki ("商品在庫数量"): the stock quantity of one goods item
// month by month over the twelve months up to the current month against
// the same months a year earlier, as a table and as bar charts on two
// tabs. Opened by the slow-moving stock flow; tool-bar button 1 leads to
// the goods item's sales results.
#include "reports/QBCFJisseki.h"

class TFMCFStockJisseki : public TFMCFJisseki {
    Q_OBJECT

public:
    explicit TFMCFStockJisseki(TComponent* AOwner = nullptr);

    TPanel* Panel2 = nullptr;
    TLabel* lblTan_i_new = nullptr;

    // Quantities rounded to whole numbers, "#,###" (0 and below one half
    // blank).
    static QString QuantityText(Currency V);
    // The unit label: the unit right-aligned in six columns.
    static QString UnitCaption(const QString& Unit);
    // The table of the first tab: 12 months and two empty total rows.
    static std::vector<QBJisseki::TRow> StockRows(const std::vector<TJissekiMonth>& L);

    void FormShow(TObject* Sender) override;

protected:
    void SetupItem() override;
    void LoadMonths() override;
    void ShowResults() override;
    void ShowItem() override;
    void SetCaptions() override;
    void ShowCaption() override;
};
