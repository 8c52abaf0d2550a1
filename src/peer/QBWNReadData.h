#pragma once
// TFMQBWNReadData "お知らせ": before the peer data waiting in the exchange
// data folder is copied, names the peer PCs that sent it (one row per
// waiting set, "ＱＢ２ピアＰＣ（" + the sender's PC name, or its
// administrator's name where it has none, + "）"). OK writes
// the exchange log entry "READ" with the number of sets and answers 13;
// Cancel answers 3.
#include "shell/TFMWGPR_031.h"

class TButton;
class TLabel;
class TPanel;
class TssStringGrid;

class TFMQBWNReadData : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNReadData(TComponent* AOwner = nullptr);
    ~TFMQBWNReadData() override;

    Word Execute();

    void FormShow(TObject* Sender) override;

    TPanel* pnlClient = nullptr;
    TLabel* lblMsg1 = nullptr;
    TLabel* lblMsg2 = nullptr;
    TssStringGrid* sgrData = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;
    Word RetKey = 3;
};
