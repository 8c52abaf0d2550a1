#pragma once
// Forms: top-level windows with the show, modal and close protocol of the
// screens.
#include "platform/vcl/Controls.h"

#include <QWidget>

class QEventLoop;
class TButton;

// The program's title, the system's name ("ＱＢ２"): the caption of a box
// that names none of its own. It is kept here and not as Qt's application
// display name, which the desktop's platform plug-in appends to the title
// of every window ("警告 — ＱＢ２"), where each window of the system shows
// its own title alone. Unset: the application's name.
void SetApplicationTitle(const QString& Title);
QString ApplicationTitle();

// Application.HelpContext: the program's help for a help context. No help
// file keyed by context numbers comes with the program, so the help is a
// plain window of its own that names the context asked for; one window for
// the program, brought forward with the new context while it is open. It
// belongs to the active window, so a modal box that asked for help stays
// open and the help window stays usable over it. Answers the window.
QWidget* ApplicationHelpContext(int HelpContext);
// The help window while it is open (nullptr otherwise) and its text.
QWidget* ApplicationHelpWindow();
QString ApplicationHelpText(int HelpContext);

// The platform's plain message box: the text with one OK button and no
// icon, over the active window, modal; Caption "" is the system's "エラー".
void PlainMessageBox(const QString& Text, const QString& Caption = QString());

// The process's identity on the desktop (the taskbar's grouping): the
// desktop-file name taken from the program's path.
void SetApplicationUserModelId(const QString& Id);

// Application.Terminate: the program ends once the step in hand returns.
// The program installs its own end; without one the application's loop is
// told to quit. The setter answers the function set before.
void ApplicationTerminate();
std::function<void()> SetApplicationTerminateFunc(std::function<void()> Func);

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

enum class TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

class TForm;

// A form's position kind. It reads as the kind; assigning it goes through
// the form's SetPosition, so a form that keeps the kind for its own
// placement sees every assignment, also one made straight to the member.
class TFormPosition {
public:
    explicit TFormPosition(TForm* Form) : FForm(Form) {}
    TFormPosition(const TFormPosition&) = delete;
    TFormPosition& operator=(const TFormPosition& Other) { return *this = TPosition(Other); }
    TFormPosition& operator=(TPosition Value);
    operator TPosition() const { return FValue; }

private:
    friend class TForm;
    TForm* FForm;
    TPosition FValue = TPosition::poDesigned;
};

class TForm : public TWinControlT<QWidget> {
public:
    // The owner's window, when there is one, becomes the window the form
    // stays above.
    explicit TForm(TComponent* AOwner = nullptr);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& c) { setWindowTitle(c); }

    // The form sees every key of its controls first.
    bool KeyPreview = false;
    TFormPosition Position{this};
    // Sets the position kind the platform places the form by on showing.
    virtual void SetPosition(TPosition Value) { Position.FValue = Value; }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle s);
    void SetClientSize(int w, int h) { resize(w, h); }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnDestroy;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    void Show();
    void Hide();
    // Shows the form modally and answers its ModalResult once a button or
    // the code set one and the form agreed to close; a close that answered
    // caFree releases the form (freed once the events in hand are done).
    TModalResult ShowModal();
    bool Modal() const { return FLoop != nullptr; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult r);
    // Modal: ModalResult becomes mrCancel. Otherwise asks CloseQuery, fires
    // OnClose and hides or frees the form by its action.
    void Close();
    // Frees the form once the events in hand are done.
    void Release();

    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* c);

    // A disabled form takes no key, click or wheel, nor a close from its
    // frame, on itself or any of its controls; the windows it owns stay
    // usable, so a screen can wait, disabled, for a window it opened. Its
    // controls keep their own Enabled state and look.
    bool Enabled() const override;
    void SetEnabled(bool b) override;

    virtual bool CloseQuery();
    virtual void DoClose(TCloseAction& Action);
    virtual void DoShow();
    virtual void DoHide();
    virtual void Activate();
    virtual void Deactivate();
    // Enter and Escape that no control wanted: the default and the cancel
    // button. Answers whether a button took the key.
    virtual bool DialogKey(Word Key, TShiftState Shift);
    // A character typed on a control that takes none (a button): the
    // visible, enabled button whose caption marks that character with "&"
    // is clicked, so a question's はい(&Y) answers Y as well as Alt+Y.
    // Answers whether a button took the character.
    virtual bool DialogChar(char16_t Ch);

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool event(QEvent* e) override;

private:
    QEventLoop* FLoop = nullptr;
    TModalResult FModalResult = mrNone;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    bool FClosingModal = false;
    bool FCheckQueued = false;
    // The modal close answered caFree: ShowModal releases the form.
    bool FFreeAfterModal = false;
    // Whether OnActivate ran last (so OnDeactivate pairs with it).
    bool FActivated = false;
    // Refuses the user's input to this form's window while it is disabled.
    QObject* FInputBar = nullptr;
    void CheckModalEnd();
    void PostActivation(bool Active);
    void RunActivation(bool Active);
    void PlaceOnShow();

protected:
    // Moves the form (its frame) onto the screen it stands on, as far as it
    // fits: the platform's last placement step of a showing by Position.
    virtual void KeepOnScreen();
};

// A frame: a panel-like container designed on its own and placed on forms;
// it owns the components made for it (its form records them as the
// frame's, not its own).
class TFrame : public TWinControlT<QWidget> {
public:
    explicit TFrame(TComponent* AOwner = nullptr, QWidget* parent = nullptr) : TWinControlT<QWidget>(AOwner, parent) {}
};
