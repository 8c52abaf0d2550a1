#pragma once
// TFMQBDLResizeForm: the dialog "文字サイズとウィンドウサイズの変更" of the main
// menu's tool menu. The user picks the size of the screens (QB2.INI [Control]
// "Form.Scale": "1024", "1280", "1536"; a size wider than the screen is not
// offered) and bold characters ([Control] "Font.FsBold" "1"). OK stores both;
// Execute answers 13 when a new size or font was stored (FScale then holds
// the scale for the main menu's WinSizeChg), 3 otherwise.
#include "shell/TFMWGPR_031.h"

class TPanel;
class TLabel;
class TRadioButton;
class TCheckBox;
class TssButton;

class TFMQBDLResizeForm : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBDLResizeForm(TComponent* AOwner = nullptr);
    ~TFMQBDLResizeForm() override;

    TPanel* pnlSize = nullptr;
    TLabel* lblSize = nullptr;
    TRadioButton* rabSize1024 = nullptr;
    TRadioButton* rabSize1280 = nullptr;
    TRadioButton* rabSize1536 = nullptr;
    TCheckBox* chkBold = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    // The scale chosen (1024, 1280 or 1536); after a 13 the one stored.
    int FScale = 1024;

    // Shows the dialog modally: 13 when a new size or font was stored,
    // 3 when nothing changed or the user cancelled.
    Word Execute();

    void FormShow(TObject* Sender) override;
    void btnOKClick(TObject* Sender);
    void btnCancelClick(TObject* Sender);

private:
    Word FRetKey = 3;
    QString FOldScale;
    bool FOldBold = false;
    int ChosenScale() const;
};
