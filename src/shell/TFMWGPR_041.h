#pragma once
// TFMWGPR_041: the base of the controllers (MC units). A controller is a
// form that is never shown: it owns the flow's data module, opens one
// modeless screen at a time with itself as owner and chains the next step
// to that screen's end. When such a screen closes, the screen stays alive
// and tells its controller through a queued call (the after-execute
// notification); the controller's handler then calls its FAfterExecute
// with itself.
#include "shell/TFMWGPR_001.h"

class TFMWGPR_041 : public TFMWGPR_001 {
    Q_OBJECT

public:
    explicit TFMWGPR_041(TComponent* AOwner = nullptr);
    ~TFMWGPR_041() override;

    // Sets the size of the controller's screens from [Control] "Form.Scale"
    // and the screen width ("1536" on 1536 pixels and more: 1536 x 1090,
    // "1280" on 1280 and more: 1280 x 858, else 1024 x 727) and writes the
    // value used back.
    void FormCreate(TObject* Sender) override;
    // Runs DoExitForm.
    void FormDestroy(TObject* Sender) override;

    // The notification of a closed screen (queued by the screen's
    // FormClose): hides the screen, calls FAfterExecute with the controller
    // once, then frees a screen that wanted to free itself.
    void AfterExecuteNotify(TFMWGPR_001* Screen);
    // The queued form of the notification.
    void PostAfterExecute(TFMWGPR_001* Screen);

    // The size the controller's screens take, and the bounds of the screen
    // that closed last.
    int ScreenWidth() const { return FScreenWidth; }
    int ScreenHeight() const { return FScreenHeight; }
    QString ScaleUsed() const { return FScaleUsed; }
    TRect FScreenBounds;

    // Sizes for a Form.Scale value and a screen width. Scale: [Control]
    // "Form.Scale"; ScreenWidth: the primary screen's width in pixels.
    // Answers the scale used ("1536", "1280" or "1024").
    static QString ScreenSizeFor(const QString& Scale, int ScreenWidth, int& Width, int& Height);

protected:
    int FScreenWidth = 1024;
    int FScreenHeight = 727;
    QString FScaleUsed;
};
