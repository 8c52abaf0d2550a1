#pragma once
// TFMQBWNPtoP: "ピア・ツー・ピアの確認", the peer PC's exchange status: the
// slips and estimates entered here and not yet sent, and when the masters
// were last copied and the trade data last sent.
#include "shell/TFMWGPR_031.h"

class TLabel;
class TButton;
class TFDQuery;

class TFMQBWNPtoP : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNPtoP(TComponent* AOwner = nullptr);
    ~TFMQBWNPtoP() override;

    // Shows the window modally; 13 after the button.
    int Execute();

    TPanel* pnlInfo = nullptr;
    TLabel* lblCount = nullptr;
    TLabel* lblRecv = nullptr;
    TLabel* lblSend = nullptr;
    TButton* btnOK = nullptr;
    TFDQuery* qryWork = nullptr;
    int RetKey = 3;

    // "yyyymmddhhnnss" as the era date with weekday and " 9時 5分"; blank:
    // "未処理"; unreadable: empty.
    static QString FormatTime(const QString& Time);
    // Slips and estimates whose KND_TEMPDATA is not 0.
    int UnsentCount();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
};
