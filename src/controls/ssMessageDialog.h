#pragma once
// The control library's own message box: TssMessageDialog builds, on
// Execute, a small modal form (TfmMDialog) with an optional system icon, the
// message, a sub-line naming the system and an error number, and a row of
// Japanese-captioned buttons chosen from twelve kinds, and answers which
// button closed it. Over a form of the library (TssFormFmBase) the dialog
// takes that form's font and follows the program-wide zoom.
#include "platform/vcl/Forms.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class TssFormResize;
class TssLabel;
class TPanel;
class TLabel;
class TssOrgButton3;

// The order is the stored value.
enum TssMDialogBtnKind { dbkYes, dbkOk, dbkNo, dbkCancel, dbkAbort, dbkRetry, dbkClose, dbkIgnore, dbkAll, dbkHelp, dbkReInput, dbkContinue };

// A 16-bit set of button kinds: bit n for kind n.
class TssMDialogBtnKinds {
public:
    TssMDialogBtnKinds() = default;
    TssMDialogBtnKinds(std::initializer_list<TssMDialogBtnKind> kinds)
    {
        for (auto k : kinds)
            *this << k;
    }
    bool Contains(TssMDialogBtnKind k) const { return (FBits >> k) & 1u; }
    TssMDialogBtnKinds& operator<<(TssMDialogBtnKind k) { FBits = static_cast<std::uint16_t>(FBits | (1u << k)); return *this; }
    TssMDialogBtnKinds& operator>>(TssMDialogBtnKind k) { FBits = static_cast<std::uint16_t>(FBits & ~(1u << k)); return *this; }
    bool Empty() const { return FBits == 0; }
    std::uint16_t Bits() const { return FBits; }
    bool operator==(const TssMDialogBtnKinds&) const = default;

private:
    std::uint16_t FBits = 0;
};

// Values 0 to 11; 1 to 7 are the platform's modal results.
enum TssMDialogModalResult { dmrNone, dmrOk, dmrCancel, dmrAbort, dmrRetry, dmrIgnore, dmrYes, dmrNo, dmrAll, dmrClose, dmrReInput, dmrContinue };

// What kind of form owns the dialog form.
enum TssFormBaseKind { fbkVRM, fbkTASK, fbkSTD, fbkNONE };

// The platform's message-box types.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

using TAdjustPosEvent = std::function<void(TObject* Sender, int& Top, int& Left, int Height, int Width)>;

class TssMDialogOption : public TObject {
public:
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value);
    bool ScreenCenter() const { return FScreenCenter; }
    void SetScreenCenter(bool Value);
    int Top = 0;
    int Left = 0;
    void Assign(const TssMDialogOption& Source);

private:
    TPosition FPosition = TPosition::poScreenCenter;
    bool FScreenCenter = true;
};

class TfmMDialog : public TForm {
public:
    explicit TfmMDialog(TComponent* AOwner = nullptr);
    ~TfmMDialog() override;

    TssMDialogBtnKinds Buttons() const { return FButtonKinds; }
    void SetButtons(TssMDialogBtnKinds Value);
    void SetDefaultButton(TssMDialogBtnKind Value);
    QString Msg() const;
    void SetMsg(const QString& Value);
    QString SubMsg() const;
    void SetSubMsg(const QString& Value);
    TMsgDlgType IconType() const { return FIconType; }
    void SetIconType(TMsgDlgType Value);
    void SetDialogColor(TColor Value);
    void SetHelpContext(int Value);
    // Sizes the form to its message and buttons, zooms it over a library
    // form and centres the button row.
    void AdjustPos();

    TssFormBaseKind FormKind() const { return FFormKind; }
    TssMDialogModalResult Result() const { return Fmr; }
    // The button of a kind, or nullptr when it is not shown.
    TssOrgButton3* Button(TssMDialogBtnKind Kind) const { return Fbtn[Kind]; }
    TPanel* ButtonPanel() const { return pnlBtn; }
    TssLabel* MsgLabel() const { return lblMsg; }
    TssLabel* SubMsgLabel() const { return lblSubMsg; }
    TLabel* IconImage() const { return imgIcon; }

    void KeyDown(Word& Key, TShiftState Shift) override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TPanel* pnlBtn;
    TssLabel* lblMsg;
    TssLabel* lblSubMsg;
    TLabel* imgIcon = nullptr;
    std::array<TssOrgButton3*, 12> Fbtn{};
    TssMDialogModalResult Fmr = dmrNone;
    TssMDialogBtnKinds FButtonKinds;
    TssFormBaseKind FFormKind = fbkNONE;
    TMsgDlgType FIconType = mtCustom;
    int fButtonCount = 0;
    std::unique_ptr<TssFormResize> FfmResize;
    bool FCreateFlg = false;

    void CreateButton(TssMDialogBtnKind Kind);
    void ButtonClick(TssOrgButton3* Button);
};

// True once after a box was shown over Window (a box takes the activation
// from the window active when it opens and gives it back when it closes),
// and the mark is taken. A screen that reads its data again on every
// activation leaves out the return from a box shown over it: the reading
// could raise the same box again, without end.
bool TakeMessageBoxShownOver(QWidget* Window);

class TssMessageDialog : public TComponent {
public:
    explicit TssMessageDialog(TComponent* AOwner = nullptr);
    ~TssMessageDialog() override;

    // Shows the dialog modally and answers the button that closed it.
    TssMDialogModalResult Execute();
    TssMDialogModalResult ModalResult() const { return FModalResult; }

    // The system's standard icon of a type; null for mtCustom.
    static QPixmap GetIconHandle(TMsgDlgType IconType);

    QString Title;
    QString Msg;
    QString SystemName;
    int ErrorCode = 0;
    TssMDialogBtnKind DefaultButton = dbkYes;
    TssMDialogBtnKinds Buttons() const { return FButtons; }
    void SetButtons(TssMDialogBtnKinds Value);
    TMsgDlgType IconType = mtCustom;
    TColor Color = clBtnFace;
    const TssMDialogOption& PosOption() const { return FPos; }
    TssMDialogOption& PosOption() { return FPos; }
    void SetPosOption(const TssMDialogOption& Value) { FPos.Assign(Value); }
    int HelpContext = 0;
    TAdjustPosEvent OnAdjustPos;

    // Form reading: while loading, Buttons keeps DefaultButton in the set.
    void BeginLoading() { FLoading = true; }
    void Loaded() { FLoading = false; }
    // The sub-line for a system name and error code ("" when both empty).
    static QString SubMessage(const QString& SystemName, int ErrorCode);
    // Called with the dialog form once it is built, before it is shown
    // (tests and callers that want to look at it).
    std::function<void(TfmMDialog*)> OnDialogShow;

private:
    TComponent* FOwner;
    TssMDialogBtnKinds FButtons{dbkYes};
    TssMDialogOption FPos;
    TssMDialogModalResult FModalResult = dmrNone;
    bool FLoading = false;
};
