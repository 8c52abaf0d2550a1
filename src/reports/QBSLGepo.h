#pragma once
// TFMQBSLGepo: "売上月報の問合せ" - from a trend row the user picks which
// monthly report of that key to open (for example the goods of one
// customer). The choice is remembered per trend mode.
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TaaMessageBar;
class TLabel;
class TssButton;
class TssRadioButton;

class TFMQBSLGepo : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBSLGepo(TComponent* AOwner = nullptr);
    ~TFMQBSLGepo() override;

    // 1 with LK_GepoMode the chosen monthly report mode, 0 (and mode 0)
    // when cancelled.
    int Execute(int LK_SelectYM, int LK_SuiiMode, int& LK_GepoMode, const QString& LK_SubMstrName);

    int FSuiiMode = 151;
    QString FSectionName;
    QString FCateName;
    int FKind = 1;
    int FResult = 0;
    int FGepoMode = 0;

    QGroupBox* gbYM = nullptr;
    TLabel* lblYM = nullptr;
    QGroupBox* gbKind = nullptr;
    TLabel* lblKind = nullptr;
    TaaMessageBar* mesBar = nullptr;
    QGroupBox* gbGepo = nullptr;
    TssRadioButton* rdbChoice[4] = {};
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

private:
    void Accept();
};
