#pragma once
// TFMQBDLGoods: "商品情報の一括削除". The user picks goods in the goods
// selection list, checks them in the grid and deletes them all in one
// transaction: each goods row, its dependent rows, its stock and total rows
// (stored lines keep the deleted-goods code) and its link rows, with one
// operation-log line "商品" for the whole run. A failure or a cancel rolls
// every deletion back.
#include "shell/TFMWGPR_031.h"

#include <QStringList>
#include <functional>

class TLabel;
class TPanel;
class TaaMessageBar;
class TssButton;
class TssStringGrid;
class TStringList;

class TFMQBDLGoods : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBDLGoods(TComponent* AOwner = nullptr);
    ~TFMQBDLGoods() override;

    // Shows the window modally.
    void Execute();

    // The goods selection list in multi-select mode (no partner, first tab
    // "S", tax-excluded prices, no doubles): SeqNoList brings and returns
    // the chosen GOODS_SEQ as texts; the answer is the list's result (13
    // chosen). Installed by the program where the list exists; without one
    // nothing is chosen.
    using TSelectGoodsFunc = std::function<int(TComponent* Owner, TStringList* SeqNoList)>;
    static TSelectGoodsFunc SetSelectGoodsFunc(TSelectGoodsFunc Func);

    TPanel* pnlTitle = nullptr;
    TLabel* lblCount = nullptr;
    TssStringGrid* sgrGoods = nullptr;
    TaaMessageBar* msgBar = nullptr;
    TssButton* btnList = nullptr;
    TssButton* btnDelete = nullptr;
    TssButton* btnCancel = nullptr;

    // The chosen goods (GOODS_SEQ texts) and the rows shown, in grid order.
    QStringList SeqNoList;
    QList<int> GridSeqs;

    void btnListClick();
    // Asks, checks the right, the peer state and the other workstations,
    // then deletes. True when the deletion was committed.
    bool btnDeleteClick();
    // The grid read again from SeqNoList.
    void ReadGoods();

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    QString UpdateMenuId() const;
    bool DeleteAll();
};
