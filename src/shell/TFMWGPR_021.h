#pragma once
// TFMWGPR_021: the base of the small list windows: at the bottom a guide
// line lblGuidemes (with imgGuideHeart) and a function-key bar of two rows,
// btnF1..btnF4 above btnF5..btnF8 in pnlFkey. Every key starts disabled and
// can be pressed (by mouse or by F1..F8 without Shift, Alt or Ctrl) only
// once a caption was set.
#include "shell/TFMWGPR_001.h"

class TPanel;
class TLabel;
class TssButton;
class TWGPR_ButtonBar;

class TFMWGPR_021 : public TFMWGPR_001 {
    Q_OBJECT

public:
    explicit TFMWGPR_021(TComponent* AOwner = nullptr);
    ~TFMWGPR_021() override;

    TPanel* pnlGuideMess = nullptr;
    TLabel* imgGuideHeart = nullptr;
    TLabel* lblGuidemes = nullptr;
    TPanel* pnlFkey = nullptr;
    TssButton* btnF1 = nullptr;
    TssButton* btnF2 = nullptr;
    TssButton* btnF3 = nullptr;
    TssButton* btnF4 = nullptr;
    TssButton* btnF5 = nullptr;
    TssButton* btnF6 = nullptr;
    TssButton* btnF7 = nullptr;
    TssButton* btnF8 = nullptr;

    // Function key No (1..8), nullptr outside.
    TssButton* FunctionButton(int No) const;

    void BeginFunctionButtonUpdate() override;
    void EndFunctionButtonUpdate() override;
    void ClearFunctionButtons() override;
    // No: 1..8; MsgID: string-table id of the caption (padded to 8 bytes);
    // MsgID < 1 clears caption and glyph and disables.
    void SetFunctionButton(int No, int MsgID) override;

    void DspGuideMessage(int MsgID);
    void DspGuideMessage(const QString& Text);
    void ClearGuideMessage();
    QString GuideMessage() const;

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormResize(TObject* Sender) override;
    // The zoom object of the form base keeps its name beside the handler.
    using TssFormFmBase::FormResize;

protected:
    // The height the bottom bars take (guide line and the two key rows).
    static int BottomHeight();

private:
    TWGPR_ButtonBar* FFuncBar = nullptr;
};
