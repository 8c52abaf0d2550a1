#pragma once
// TFMQBDLGNowPrinting: the small "印刷中" window shown while a document
// prints without the engine's own progress display. It stays on top,
// centred on the screen; its cancel button (and Ctrl+Enter) cancels the
// print of the report it watches; other keys are swallowed.
#include "shell/TFMWGPR_031.h"

class TFMQBPR_001;
class TssButton;
class TssShape;

class TFMQBDLGNowPrinting : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBDLGNowPrinting(TComponent* AOwner = nullptr);
    ~TFMQBDLGNowPrinting() override;

    // Shows the window without waiting, watching LK_Qrp.
    void Execute(TFMQBPR_001* LK_Qrp);

    TssShape* ssShape1 = nullptr;
    TssButton* btnCancel = nullptr;
    TFMQBPR_001* MyQrp = nullptr;

    void btnCancelClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
};
