#pragma once
// TFMQBCFSELGOODS: "選択済み商品の取り消し", the small window the goods
// selection list opens with F7 in multi-select mode. It lists the goods
// chosen so far (code, and name with the standard) and lets the user take
// single goods out again. The caller's list always comes back with the
// removals made, however the window was closed.
#include "shell/TFMWGPR_021.h"

#include <QList>
#include <QStringList>

class TssStringGrid;
class TStringList;

class TFMQBCFSELGOODS : public TFMWGPR_021 {
    Q_OBJECT

public:
    explicit TFMQBCFSELGOODS(TComponent* AOwner = nullptr);
    ~TFMQBCFSELGOODS() override;

    // LK_SeqNoList: the chosen GOODS_SEQ as decimal texts, in the order of
    // choice (replaced by what is left when the window closes). 115 "選択終了",
    // 116 "取消終了", 0 otherwise.
    Word Execute(TStringList* LK_SeqNoList);

    TssStringGrid* sgrGoods = nullptr;

    QStringList SelList;
    Word RetKey = 0;
    // The grid columns of the code and of the goods after the user's moves.
    QList<int> Cols{0, 1};

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

    // Asks, then takes the entry of the grid's current row out.
    void RemoveCurrent();

private:
    void FillRows();
    void UpdateF4();
};
