#pragma once
// TFMQBSLTradeKind: "取引区分の選択", the trade kinds of one trade type to
// pick one from. With at most one trade kind of the type nothing is shown
// and that kind (or 0) is the answer at once, unless bMustDsp asks for the
// list anyway.
#include "shell/TFMWGPR_031.h"

#include <QList>

class TssButton;
class TssStringGrid;
class TaaMessageBar;
class TPanel;
class TFDQuery;

class TFMQBSLTradeKind : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBSLTradeKind(TComponent* AOwner = nullptr);
    ~TFMQBSLTradeKind() override;

    // The TRADE_SEQ chosen among the trade kinds of AType; 0 after cancel.
    int Execute(int AType);
    // The name of a trade type's category ("売上１", "値引" ...), empty for
    // other types.
    static QString CategoryName(int AType);

    TaaMessageBar* mesBar = nullptr;
    TPanel* pnlType = nullptr;
    TssStringGrid* sgrList = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    int F_TradeType = 0;
    int LK_TradeSeq = 0;
    QList<int> TradeSeqList;
    QStringList TradeNames;
    bool bMustDsp = false;

    void FormShow(TObject* Sender) override;
    // Takes the trade kind of the current row and closes.
    void Choose();

private:
    void ReadKinds();
};
