#pragma once
// The dialogs of the printing adjustment: TaaMarginDialog "印字の調整" for
// the printing offset (top and left, 0.1 mm steps), TaaMarginSrchDialog for
// the offset and the stretch of the printing area. The paper picture moves
// (and, for the stretch, grows) with the values: one pixel, one up-down step
// and one key step are 0.1 mm. Values outside the limits (-5.0 .. 5.0 mm)
// are clamped when the dialog is shown.
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_031.h"

class TssEdit;
class TLabel;
class TPanel;
class TShape;
class TUpDown;
class TButton;

class TaaMarginDialog : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TaaMarginDialog(TComponent* AOwner = nullptr);
    ~TaaMarginDialog() override;

    void FormShow(TObject* Sender) override;
    // The paper picture is dragged with the mouse: on release it takes the
    // new place, within the limits, and the up-downs and edits follow.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    // The values handed in before showing and read back after OK (mm).
    void SetValues(Currency Top, Currency Left);
    Currency TopValue() const;
    Currency LeftValue() const;

    // Limits of the offset (mm), kept per dialog class.
    Currency TopMin = Currency(-5);
    Currency TopMax = Currency(5);
    Currency LeftMin = Currency(-5);
    Currency LeftMax = Currency(5);

    TssEdit* edtTopMargin;
    TssEdit* edtLeftMargin;
    TLabel* lblUDMinMax;
    TLabel* lblLRMinMax;
    TPanel* ssPanel5;
    TPanel* ssPanel1;
    TLabel* lblPaper;
    TShape* shpHorizontal1;
    TShape* shpHorizontal2;
    TShape* shpVertical1;
    TShape* shpVertical2;
    TUpDown* updUpDown;
    TUpDown* updLeftRight;
    TButton* btnOk;
    TButton* btnCancel;

protected:
    // For descendants: builds the controls without running the creation
    // steps, which the most derived class runs.
    struct TNoCreate {};
    TaaMarginDialog(TComponent* AOwner, TNoCreate);
    void BuildControls();
    // The picture follows the up-downs; the guide lines are repainted.
    void PlacePaper();
    // Range label text: "(" min " ～ " max ")", one decimal, separators.
    static QString RangeText(Currency Min, Currency Max);
    static Currency Clamp(Currency Value, Currency Min, Currency Max);
    // Value of an edit, 0 when the text is no number.
    static Currency EditValue(const TssEdit* Edit);
    // The picture's resting position.
    int iDefaultTop = 0;
    int iDefaultLeft = 0;
    // Mouse-down point of a drag of the picture.
    int DragX = 0;
    int DragY = 0;

private:
    void OffsetEditChanged(TssEdit* Edit, TUpDown* UpDown);
    void OffsetEditKey(TssEdit* Edit, TUpDown* UpDown, Word& Key);
    void UpDownClicked(TUpDown* UpDown, TssEdit* Edit, int Step);
    // The picture dropped Moved pixels from its place along one axis.
    void PaperDropped(int Moved, int Current, int Rest, Currency Min, Currency Max, TUpDown* UpDown, TssEdit* Edit);
    bool FHandlersOn = false;
};

class TaaMarginSrchDialog : public TaaMarginDialog {
    Q_OBJECT

public:
    explicit TaaMarginSrchDialog(TComponent* AOwner = nullptr);
    ~TaaMarginSrchDialog() override;

    void FormShow(TObject* Sender) override;

    void SetStretchValues(Currency Vertical, Currency Horizontal);
    Currency VStretchValue() const;
    Currency HStretchValue() const;

    Currency VStretchMin = Currency(-5);
    Currency VStretchMax = Currency(5);
    Currency HStretchMin = Currency(-5);
    Currency HStretchMax = Currency(5);

    TssEdit* edtVStretch;
    TssEdit* edtHStretch;
    TLabel* lblUpPitchMinMax;
    TLabel* lblLeftPitchMinMax;

protected:
    // Picture size from the stretch edits (5 pixels per millimetre).
    void SizePaper();
    int iDefaultHeight = 0;
    int iDefaultWidth = 0;
    bool FlblPaperSizeInitialized = false;

private:
    void StretchEditKey(TssEdit* Edit, Currency Min, Currency Max, Word& Key);
    bool FStretchHandlersOn = false;
};
