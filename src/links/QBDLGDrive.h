#pragma once
// TFMQBDLGDrive: the choice of a network drive for the journal record file
// on a terminal server or in the cloud edition, where the ordinary drive
// dialog is not used. Only network drives are listed, each as
// "ドライブ (X:)". Execute shows it only when IsTerminalServer is true and
// answers 13 (OK; FSelectDrive the letter, empty when nothing was listed)
// or 3 (Cancel); otherwise 0 without showing it.
#include "shell/TFMWGPR_031.h"

class TButton;
class TLabel;
class TPanel;
class TssDriveComboBox;

class TFMQBDLGDrive : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBDLGDrive(TComponent* AOwner = nullptr);
    ~TFMQBDLGDrive() override;

    Word Execute(const QString& LK_Title, const QString& LK_MSG, bool IsTerminalServer);
    void FormShow(TObject* Sender) override;

    QString FSelectDrive;
    Word Retkey = 0;
    TPanel* pnlMessage = nullptr;
    TLabel* lblMessage = nullptr;
    TLabel* lblDummyMessage = nullptr;
    TPanel* pnlDrive = nullptr;
    TssDriveComboBox* drvCombo = nullptr;
    TLabel* lblWidthsCheck = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;
};
