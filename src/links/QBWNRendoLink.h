#pragma once
// TFMQBWNRendoLink: "担当部門による仕訳データ参照（作成）制限の設定": whether
// users see and make journal data only for their own department group, by
// the journal's partner code or by its department code (QB_CTRLINFO
// KND_RENDO_LINK, which journal making reads). Without the update right of
// the opening menu the choice is shown only.
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TLabel;
class TRadioButton;
class TssButton;

class TFMQBWNRendoLink : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNRendoLink(TComponent* AOwner = nullptr);
    ~TFMQBWNRendoLink() override;

    // 13 after a stored "ＯＫ", 3 after "ｷｬﾝｾﾙ" or a failed store.
    Word Execute();

    QGroupBox* pnlLink = nullptr;
    TRadioButton* rbNone = nullptr;
    TRadioButton* rbTori = nullptr;
    TRadioButton* rbBumon = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    // The chosen value: 0 none, 1 department code, 2 partner code.
    int ChosenLink() const;
    // Shows the stored value (any other than 1 and 2 as 0).
    void ShowLink(int Value);
    // Stores the choice; false (message shown) when it failed.
    bool Store();

    void FormShow(TObject* Sender) override;

private:
    Word wKey = 3;
};
