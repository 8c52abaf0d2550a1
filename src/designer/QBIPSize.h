#pragma once
// TFMQBIPSize "位置とサイズ": four millimetre values (left edge, top edge,
// width, height) in one small dialog. The caller describes each edit in a
// TEdt_Pro_Rec (shown or not, enabled or not, digits, format, limits, hint,
// titles, the value of the reset button) and gets the entered values back
// in the same records.
#include "shell/TFMWGPR_031.h"

#include <functional>

class TLabel;
class TPanel;
class TssButton;
class TssEdit;
class TaaMessageBar;

struct TEdt_Pro_Rec {
    bool Visible = true;
    bool Enabled = true;
    int MaxLenSeisu = 3;
    int MaxLenSyosu = 2;
    // Display format; used when not empty (at most 17 characters).
    QString NumFormat;
    long double AsExtended = 0;
    long double NumLimitMax = 0, NumLimitMin = 0;
    int TabOrder = 0;
    // Hint of the edit; also the name in the guidance text (at most 16).
    QString hint;
    // Caption of the title label when not empty (at most 4 characters).
    QString DspTitle;
    // Caption of the unit label when not empty (at most 5 characters).
    QString DspUnit;
    long double InitValue = 0;
};

struct TEdt_Pro_Recs {
    TEdt_Pro_Rec TopRec, LeftRec, WidthRec, HeightRec;
};

class TFMQBIPSize : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBIPSize(TComponent* AOwner = nullptr);
    ~TFMQBIPSize() override;

    // 13 after OK, 3 otherwise. LK_InitCaption empty: no reset button;
    // LK_DspGuide: the guidance bar is shown. The four values entered are
    // written into LK_Rec whatever the result (callers act only on 13).
    Word Execute(const QString& LK_Title, const QString& LK_InitCaption, bool LK_DspGuide, TEdt_Pro_Recs& LK_Rec);

    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    TPanel* pnlMain = nullptr;
    TPanel *pnlLeft = nullptr, *pnlTop = nullptr, *pnlWidth = nullptr, *pnlHeight = nullptr;
    TLabel *lblLeft = nullptr, *lblTop = nullptr, *lblWidth = nullptr, *lblHeight = nullptr;
    TLabel *lblLeftUnit = nullptr, *lblTopUnit = nullptr, *lblWidthUnit = nullptr, *lblHeightUnit = nullptr;
    TssEdit *edtLeft = nullptr, *edtTop = nullptr, *edtWidth = nullptr, *edtHeight = nullptr;
    TaaMessageBar* mesGuide = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;
    TssButton* btnInit = nullptr;
    Word wRet = 3;

    // Replaces the modal loop (tests and callers' tests drive the dialog in
    // it); empty: the real loop.
    using TShowModalFunc = std::function<void(TFMQBIPSize* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);

private:
    void ApplyRec(TPanel* Panel, TLabel* Title, TLabel* Unit, TssEdit* Edit, const TEdt_Pro_Rec& R);
    void EditEnter(TssEdit* Edit, TLabel* Title);
    void EditExit(TssEdit* Edit);
    void FocusFirst();
    QString FOldText;
    // The edits in their tab order.
    TssEdit* FChain[4] = {nullptr, nullptr, nullptr, nullptr};
    long double FInit[4] = {0, 0, 0, 0};
};
