#pragma once
// TFMQBWNPRICE: "特別単価一覧" - the ten special sales prices of one goods
// with their notes; the user picks one by its row number (Enter or F4) or a
// double click, and the window answers 13 with the price. F1 leaves
// backwards (112), F7 "選択中止" without a choice (115), F5 "単価登録" opens
// the goods master and reads the prices again.
#include "shell/TFMWGPR_121.h"

#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>
#include <vector>

class TssStringGrid;
class TLabel;
class TFDQuery;

struct TWNPriceItem {
    Currency Price;
    QString Note; // at most 26 characters
};

class TFMQBWNPRICE : public TFMWGPR_121 {
    Q_OBJECT

public:
    explicit TFMQBWNPRICE(TComponent* AOwner = nullptr);
    ~TFMQBWNPRICE() override;

    // 13: chosen, LK_Price holds it; 112: F1; 115: F7; 0: closed otherwise.
    Word Execute(const QString& LK_GoodsCD, bool LK_IsZeiKomi, Currency& LK_Price);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    TLabel* lblGoodsCD = nullptr;
    TLabel* lblGoodsNM = nullptr;
    TssStringGrid* sgrGyo = nullptr;
    TssStringGrid* sgrPrice = nullptr;
    TFDQuery* qryGoods = nullptr;

    QString FCode;
    bool FlgZeiKomi = false;
    Currency FPrice;
    int FKeta = 0;
    std::vector<TWNPriceItem> PriceList;
    // Cols[screen column] = the grid column it stands in (0 price, 1 note).
    QList<int> Cols;
    QString SectionName;
    Word RetKey = 0;

    // Reads the goods and fills the grid; the first row becomes current.
    void LoadPrices();
    // Chooses grid row ARow (1-based) and closes with 13.
    void ChooseRow(int ARow);
    // Enter / F4 on the number field.
    void ChooseByNumber();

private:
    void SetCurrentRow(int ARow);
    void ShowRowNumber();
    void MoveByKey(Word Key);
    void OpenGoodsMaster();
};
