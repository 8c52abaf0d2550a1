#pragma once
// QB_UploadDataUtility: the hand-over of the automatic backup to the
// data-centre upload utility "DtUpload/QBUpUty.exe" of the program folder.
// The utility's per-company settings are core/QBUploadIni.h's.
#include "core/QBUploadIni.h"
#include "shell/TFMWGPR_031.h"

#include <QString>
#include <functional>

class TComponent;
class TssCheckBox;
class TssButton;
class TLabel;

// The utility (tests point it elsewhere; empty gives the program's back).
QString UploadUtilityFileName();
void SetUploadUtilityFileName(const QString& FileName);
// The folder the utility sends: "<automatic backup folder>Last".
QString UploadFolder(int CompanyCd);

// Asks and starts the upload (AtStart: the start of the program).
void ConfirmDataCentreUpload(TComponent* Owner, bool AtStart, bool Wait);
bool CanStartDataCentreUpload(TComponent* Owner, bool AtStart);
bool PrepareUploadFolder(TComponent* Owner, bool AtStart);
// "/DoUploadShutdownBlock <ccc>": the exit code (without Wait 0 once
// started), 999 when it cannot be started.
int StartDataCentreUpload(bool Wait);
// "/CheckTodayUpload <ccc>": the exit code, 999 when it cannot be started.
int RunCheckTodayUpload();

// The error dialog of code 5: its box "当メッセージは読了（次回からは表示しない）".
class TFMQBMsgUploadError : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMsgUploadError(TComponent* AOwner = nullptr);
    ~TFMQBMsgUploadError() override;

    TLabel* imgError = nullptr; // the system's error icon
    TLabel* lblMessage = nullptr;
    TssCheckBox* cbxDokuryo = nullptr;
    TssButton* btnOK = nullptr;
    TLabel* lblCode = nullptr;

    // 13 when closed with the button; Is_Dokuryo: the box's state.
    int Execute(bool& Is_Dokuryo);

private:
    int FResult = 0;
};

// What answers the error dialog (tests); empty shows the dialog.
using TUploadErrorDialogFunc = std::function<int(bool& Is_Dokuryo)>;
TUploadErrorDialogFunc SetUploadErrorDialogFunc(TUploadErrorDialogFunc Func);
