#pragma once
// TFMWGPR_001: the base of every screen, dialog and controller of the
// programs. It carries the menu id the screen was opened with (rights,
// locks, logs), the last key pressed, the activation guard, the common key
// handling (Esc presses "ｷｬﾝｾﾙ", F10 needs btnF10), the close rules (no
// closing while an owned report prints; a modeless screen of a controller
// stays alive and tells the controller), and for screens opened from the
// main menu the trace "Start"/"End" and the menu's lock row.
//
// Forms are built in code. A descendant's constructor creates its controls
// and then, in the most derived class only, calls DoCreate(), which records
// the design for the zoom and runs the creation handlers (FormCreate, then
// OnCreate) once. Symmetrically every level's destructor calls DoDestroy()
// first: the call of the most derived one runs FormDestroy of every level
// while the whole form is alive, the later calls do nothing. (OnDestroy
// fires from the platform form's destructor.)
//
// The handlers FormCreate, FormShow, FormActivate, FormKeyDown,
// FormKeyPress, FormCloseQuery, FormClose and FormDestroy are virtual:
// descendants override them and call the inherited one first. The events
// OnShow, OnActivate, OnCloseQuery, OnClose of the platform form still fire
// after the handlers (OnActivate under the activation guard as well).
#include "controls/ssFormBase.h"

#include <QPointer>
#include <functional>
#include <vector>

class TPanel;
class TssCustomGrid;
class QMenu;
class TCanvas;

// The messages of the base forms go through this hook, so that a test can
// answer every box (Text: the message; ErrorNo: the error number shown
// beside the system name, 0 for none).
using TFMWGPR_001MessageFunc = std::function<void(const QString& Text, int ErrorNo)>;

class TFMWGPR_001 : public TssFormFmBase {
    Q_OBJECT
    friend class TFMWGPR_041;

public:
    // Takes over the owner screen's menu id and help string (empty when the
    // owner is no such screen). The owner frees the form unless it is
    // released first.
    explicit TFMWGPR_001(TComponent* AOwner = nullptr);
    ~TFMWGPR_001() override;

    // Create(form class, owner): the screen of class T with its owner.
    template <class T>
    static T* Create(TComponent* AOwner)
    {
        return new T(AOwner);
    }

    // Records the design and runs FormCreate and OnCreate, once.
    void DoCreate() override;
    // Runs FormDestroy, once (from the most derived destructor).
    void DoDestroy();

    // ---- caption ----
    // The window text. The peer program sets a caption suffix
    // ("（ピアＰＣ）"): then every form except the company selections
    // (TFMWGPR_081) shows its caption followed by the suffix, the setter
    // adds it and the getter gives the text without any of it, so reading a
    // caption and writing it back never doubles it. Without a suffix both
    // are the plain window text.
    QString Caption() const;
    void SetCaption(const QString& Value);
    static void SetCaptionSuffix(const QString& Suffix);
    static QString CaptionSuffix();

    // ---- menu id, help string, last key ----
    const QString& MenuString() const { return FMenuString; }
    void SetMenuString(const QString& Value) { FMenuString = Value; }
    const QString& HelpString() const { return FHelpString; }
    void SetHelpString(const QString& Value) { FHelpString = Value; }
    Word LastKey() const { return FLastKey; }
    void SetLastKey(Word Value) { FLastKey = Value; }
    bool IsShowModal() const { return FIsShowModal; }

    // The menu id of the screen, set by the menu dispatch or copied from
    // the owner screen.
    QString FMenuString;
    // The manual's bookmark of the screen.
    QString FHelpString;
    // The last non-zero key that reached FormKeyDown (13 Enter, 112 F1 ...
    // 121 F10); screens also use it as their result (13 OK, 3 cancel). A
    // mouse press in the screen (any button) clears it before the focus
    // moves, so a field left by a click was not left with a key; only F1
    // stays remembered.
    Word FLastKey = 0;
    // A controller sets it before it shows a modeless screen it owns; the
    // controller's handler of the after-execute notification calls it.
    TNotifyEvent FAfterExecute;
    // Called by DoExitForm with the form.
    TNotifyEvent OnExitForm;

    // ---- function and tool buttons (the bars of the descendants) ----
    // No: 1..10 (function keys F1.., tool buttons); MsgID: the string-table
    // id of the caption, < 1 clears the button and disables it.
    virtual void BeginFunctionButtonUpdate();
    virtual void EndFunctionButtonUpdate();
    virtual void ClearFunctionButtons();
    virtual void ClearControlButtons();
    virtual void SetFunctionButton(int No, int MsgID);
    virtual void SetControlButton(int No, int MsgID);

    // ---- showing ----
    // Clears the modal flag and shows the form modeless.
    void Show();
    // Sets the modal flag and shows the form modally.
    TModalResult ShowModal();
    void Release();
    // Calls OnExitForm with the form unless the application is terminating.
    void DoExitForm();

    // ---- activation guard ----
    // True until the screen's own activation handler ran after the latest
    // showing.
    bool IsFirstActivation() const { return !FActivated; }
    // Lets the next activation run the screen's activation handler again.
    void ResetActivation() { FActivated = false; }
    // For a screen that shows its data again on every activation (called
    // from its Activate before the base's): the next activation runs the
    // activation handler again, unless it is the return from a message box
    // the screen showed itself.
    void ResetActivationUnlessBackFromOwnBox();

    // ---- helpers of the screens ----
    // True when the focus can leave the active control: the focus goes to
    // the sink panel and back; False when the control's exit checks refused.
    bool CanChangeFocus();
    // Removes pending keyboard and mouse input of the form.
    void ClearKeyMessage();
    // Sends key down and up to Control; the form's own key handlers are held
    // back meanwhile.
    void SendKey(TWinControl* Control, Word Key, TShiftState Shift);
    // True for a click on a data grid's column title that did not end a
    // column move (Column: the clicked column, unused beyond that).
    bool IsDBTitleClick(TObject* Column);
    // The title click of a string grid: button left, not the end of a
    // column move, and (X, Y) in a fixed row.
    bool IsTitleClick(TObject* Sender, int Button, TShiftState Shift, int X, int Y);
    // Marks the end of a column move (the next title click is not a click).
    void NoteColumnMoved() { FColumnMoved = true; }
    // True when the trimmed texts are equal (ButtonCaption: a button's
    // caption; Value: the text compared with it).
    static bool IsSameAsButtonCaption(const QString& ButtonCaption, const QString& Value);
    // Value False disables every enabled button and remembers them; True
    // re-enables them and puts the focus back. Nested calls: the outermost
    // pair acts.
    void ChangeButtons(bool Value);
    // Places the screen 20 pixels right of and below the last cascaded
    // position (TLK_EXEINFO.WinLeft/WinTop: the main menu or the screen
    // placed last), kept inside the work area, and records its place.
    void PlaceCascaded();
    // Fills the window menu Item with the open screens (one item each,
    // checked for this form; a click brings that screen forward).
    virtual void SetWindowMenu(QMenu* Item);
    // Watches a child screen's destruction; a child is alive until then.
    void WatchChildForm(TFMWGPR_001* Child);
    // Releases the child, waits as SleepUpTo(ms), processes pending events
    // and answers whether the child is still alive.
    bool ReleaseChildForm(TFMWGPR_001* Child, int ms);
    bool IsChildAlive(TFMWGPR_001* Child) const;
    // Waits ms milliseconds (at most 1000; 0 or less returns at once) while
    // events run.
    static void SleepUpTo(int ms);
    // Sets the grid's row height so that its Tag rows fill its height (call
    // once the grid is laid out, e.g. on show).
    static void FitGridRowHeight(TssCustomGrid* Grid);
    // The focus sink of the form (a hidden one-pixel panel).
    TPanel* DummyPanel();
    // Paints the lines right, bottom and left of a grid row's cell in
    // RGB(187, 187, 187).
    static void DrawRowBorder(TCanvas* Canvas, const TRect& Rect);
    // 0 when a report may start; otherwise the box was shown (703 no
    // printer, 704 another report prints) and the answer is non-zero.
    // Preview: the output is a preview or a PDF file, which needs no
    // printer (the marks of BeginPreview and BeginPdfOutput say so too).
    int CheckPrintStart(bool Preview = false);
    // Reports printed between the two go into one PDF file. FileName: the
    // file; empty makes one of the PDF folder, the company code and the
    // screen's caption (in the cloud edition also date and time). End opens
    // the written file unless that is not allowed or not wanted.
    void BeginPdfOutput(const QString& FileName = QString());
    // The file BeginPdfOutput makes of a screen caption: the PDF folder,
    // the company code and the caption (in the cloud edition also date and
    // time).
    static QString PdfOutputFileName(const QString& Caption);
    // After an output whose windows took the activation: the screen is
    // activated again and Field (when still usable) takes the focus.
    void TakeBackFocus(QWidget* Field);
    void EndPdfOutput();
    // Text as part of a file name: trimmed, the characters a file name
    // cannot hold (\ / : * ? " < > |) and ".." each replaced by "_".
    static QString FileNamePart(const QString& Text);

    // ---- the handlers descendants extend ----
    virtual void FormCreate(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    virtual void FormActivate(TObject* Sender);
    virtual void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    virtual void FormKeyPress(TObject* Sender, char16_t& Key);
    virtual void FormCloseQuery(TObject* Sender, bool& CanClose);
    virtual void FormClose(TObject* Sender, TCloseAction& Action);
    virtual void FormDestroy(TObject* Sender);
    // Lays the form's bars and panels out for its size; runs on every
    // resize except while the program-wide zoom scales the form (the bars
    // scale with it then).
    virtual void FormResize(TObject* Sender);
    using TssFormFmBase::FormResize;

    // Whether the form was closed while its controller keeps it alive.
    bool IsClosedForController() const { return FClosedForController; }

    // ---- hooks ----
    // The main menu form (a later issue): screens it owns log and lock.
    static void SetMainMenuForm(TForm* Form);
    static TForm* MainMenuForm();
    // The operation log of a main-menu-owned screen's start (Start true)
    // and end (the operation log fills it in; none by default).
    static std::function<void(TFMWGPR_001* Form, bool Start)> SetMenuLogFunc(std::function<void(TFMWGPR_001* Form, bool Start)> Func);
    // The menu lock row of a main-menu-owned screen: taken when it opens
    // (Open true), given back when it closes. The lock data module (a floor
    // above this one) installs it when the first one is made; none before.
    static void SetMenuLockFunc(std::function<void(const QString& Menu, bool Open)> Func);
    // Where the base forms' messages go (default: ErrorMessage).
    static void SetMessageFunc(TFMWGPR_001MessageFunc Func);
    static void ShowBaseMessage(const QString& Text, int ErrorNo);

    // The nearest owning TFMWGPR_001 of a component (the data modules' menu
    // id), nullptr when none.
    static TFMWGPR_001* OwnerScreenOf(TComponent* Component);

    // The platform form's protocol, routed through the handlers.
    void Activate() override;
    void Deactivate() override;
    bool CloseQuery() override;
    void DoClose(TCloseAction& Action) override;
    void DoShow() override;
    void DoHide() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool FIsShowModal = false;
    bool FActivated = false;
    bool FCreated = false;
    bool FDestroyed = false;
    // Main-menu-owned screen that wrote "Start" and its lock row.
    bool FMainMenuLogged = false;
    bool FClosedForController = false;
    bool FColumnMoved = false;
    // A self-freeing screen closed for its controller: freed after the
    // controller heard of it.
    bool FReleaseAfterNotify = false;
    int FSendKeyDepth = 0;
    int FChangeButtonsDepth = 0;
    std::vector<QPointer<QWidget>> FDisabledButtons;
    QPointer<QWidget> FChangeButtonsFocus;
    std::vector<QPointer<TFMWGPR_001>> FChildForms;
    TPanel* FDummyPanel = nullptr;

    // The visible, enabled button captioned Caption, or nullptr.
    QWidget* FindButtonByCaption(const QString& Caption) const;
    // Whether the form has a component named btnF10.
    bool HasF10Button() const;
};

// The PDF file proposed for a document that goes to a printer which only
// writes files: the name a TFilePrinterFileName in force gives; else the
// first screen among Owner and its owners, else the screen in front (a
// print dialog), gives its PdfOutputFileName; without a screen Title takes
// the caption's place.
QString ProposedPdfOutputFileName(TComponent* Owner, const QString& Title);
