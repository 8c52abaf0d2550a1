#pragma once
// The program-wide zoom of the control library's own forms and the form
// bases built on it.
//
// Every form of the library is laid out for a screen 800 pixels wide. The
// program keeps one zoom width (640, 800, 1024, 1280 or more) and the
// position of the last form base closed in "<program>_ss.ini", section
// "FORMBASE", in the per-user data folder (never beside the program).
// - TssFormSizeMem: that remembered width and position, one per program.
// - TssFormResize: what each form owns to scale itself, its controls and
//   their fonts from the 800 basis to another width and back, putting right
//   what plain proportional scaling gets wrong (grid column widths, combo
//   drop-down widths, one-pixel lines, bottom-aligned bars, size limits).
// - TssFormFmBase / TssDlgFmBase: the form bases: positions on the 800
//   basis relative to a reference form, the remembered last position,
//   keeping a new form on a monitor, the form-wide clear key.
//
// Forms are built in code: a form base's derived constructor creates its
// controls and then calls DoCreate(), which records the design for the zoom
// (a form that forgot is recorded when it is first shown).
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include <QPointer>
#include <memory>
#include <vector>

class TssIniFile;

// ---- alignment of controls ----

// The platform layer has no control alignment; the forms that need a bar at
// an edge mark the control and let the form base arrange it (VCL order:
// top, bottom, left, right, then client).
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
void ssSetAlign(QWidget* Control, TAlign Value);
TAlign ssGetAlign(const QWidget* Control);
// Places the aligned children of Parent. Bottom bars stack in the order of
// their Top, the lowest one at the edge.
void ssAlignControls(QWidget* Parent);

// Anchors: which edges of its parent a control keeps its distance to when
// the parent changes size. Left and top (the default) keep the control in
// place; right (or bottom) alone moves it with the edge; left and right (top
// and bottom) stretch it. The distances are taken when the anchors are set.
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;
void ssSetAnchors(QWidget* Control, TAnchors Value);
TAnchors ssGetAnchors(const QWidget* Control);
// Places the anchored children of Parent for its current size.
void ssAnchorControls(QWidget* Parent);

// ---- screen facts the zoom decides by ----

class TssScreenInfo {
public:
    // The primary screen's size in pixels and its logical pixels per inch.
    static int Width();
    static int Height();
    static int PixelsPerInch();
    // Replaces the answers (tests, and a program that wants to pretend).
    static void SetOverride(int AWidth, int AHeight, int APixelsPerInch = 96);
    static void ClearOverride();
};

// MulDiv of the platform: a × b / c rounded to the nearest integer.
int ssMulDiv(int a, int b, int c);
// ScaleBy of the platform: the form's size, font and every control's
// position, size and font by M / D.
void ssScaleFormBy(TForm* Form, int M, int D);
// Every font of the form and its controls takes Face's name, character
// set, colour and style; each keeps its size.
void ssSetFontFace(TForm* Form, const TFont& Face);
// Every font of the form and its controls takes Face's name and style only.
void ssSetFontNameAndStyle(TForm* Form, const TFont& Face);

// ---- the remembered zoom width ----

class TssFormSizeMem : public TObject {
public:
    // Works out the file name (once per run), sets the defaults and reads.
    TssFormSizeMem();
    // Writes the file. A failed write is swallowed here: the destructor
    // must not throw and the previous file stays as it was.
    ~TssFormSizeMem() override;
    TssFormSizeMem(const TssFormSizeMem&) = delete;
    TssFormSizeMem& operator=(const TssFormSizeMem&) = delete;

    // Reads "Width", "Top", "Left" (current values as defaults); a stored
    // 640 is read as 800 from Windows XP on and written back at once.
    void Get();
    // Normalises the width and writes the three keys (EssIniError on a
    // failure of the settings file).
    void Put();

    int Width() const { return fwidth; }
    void SetWidth(int Value) { fwidth = Value; }
    int Top() const { return ftop; }
    void SetTop(int Value) { ftop = Value; }
    int Left() const { return fleft; }
    void SetLeft(int Value) { fleft = Value; }

    // "<program name without extension>_ss.ini" in the per-user data folder.
    static QString FileName();
    // The width as Put writes it: a width of 1280 or less that is not one of
    // 640, 800, 1024, 1280 becomes 800 on a screen of at most 1280 × 1024
    // pixels.
    static int NormalizeWidth(int AWidth, int ScreenWidth, int ScreenHeight);

    // The program-wide instance: nullptr while none exists.
    static TssFormSizeMem* Instance();
    // Creates the instance when absent; answers whether this call created it.
    static bool CreateInstance();
    // Destroys the instance (writing its file).
    static void FreeInstance();

private:
    int fwidth = -1;
    int ftop = 0;
    int fleft = 0;
};

// ---- the zoom object ----

struct TssDsnConstraints {
    int MaxWidth = 0;
    int MaxHeight = 0;
    int MinWidth = 0;
    int MinHeight = 0;
};

class TssCustomResize : public TObject {
public:
    explicit TssCustomResize(TWinControl* AOwned);
    ~TssCustomResize() override;
    TssCustomResize(const TssCustomResize&) = delete;
    TssCustomResize& operator=(const TssCustomResize&) = delete;

    virtual TWinControl* GetOwnedComponent() const = 0;
    TWinControl* OwnedComponent() const { return GetOwnedComponent(); }

protected:
    struct GridInfo {
        QPointer<QObject> Grid;
        std::vector<int> widths;
        std::vector<int> height;
        // Noted just before a zoom: the columns, rows and cells whose own
        // font has the grid font's size; they take the grid font's new
        // size after it. The cells go column by column.
        std::vector<bool> bNotColFontChg;
        std::vector<bool> bNotRowFontChg;
        std::vector<bool> bNotCellFontChg;
    };
    // Tab and page controls: their fixed tab size (0: the tab's own size).
    struct TabInfo {
        QPointer<QObject> Tab;
        int TabWidth = 0;
        int TabHeight = 0;
    };
    // Combo boxes and drive combo boxes: their drop-down width.
    struct ComboInfo {
        QPointer<QObject> Combo;
        int DropDownWidth = 0;
    };
    // Message labels: clip rectangle, line spacing and pitch as designed.
    struct MsgLabelInfo {
        QPointer<QObject> Label;
        TRect Clip;
        int LineSpacing = 0;
        int Pitch = 0;
    };
    // Data grids: the widths of their columns (the indicator keeps its own).
    struct DBGridInfo {
        QPointer<QObject> Grid;
        std::vector<int> widths;
    };
    // Records the components owned by the form or frame (call once its
    // controls exist).
    void Record(TWinControl* Owned);
    // Adjusts grids, tab sizes and combo drop-down widths from width A to
    // width B.
    void AdjustSpecial(int A, int B, bool GridScaled);
    // Before a zoom: notes the string-grid fonts of the grid font's size.
    void NoteGridFonts();
    // After it: the noted fonts take the grid font's new size.
    void ApplyGridFonts();
    // Fonts back to their recorded heights (at 800).
    void RestoreFonts(TWinControl* Owned);
    // Every font one point smaller (1024 and more above 96 pixels per inch).
    void ShrinkFonts(TWinControl* Owned, int PixelsPerInch);
    void KeepThinControls();

    int fOrgFontHeight = 0;
    std::vector<int> fOrgFontHeights;      // per component index; 0: no font
    std::vector<GridInfo> fOrgGridInfo;
    std::vector<DBGridInfo> fOrgDBGridInfo;
    std::vector<TabInfo> fOrgTabInfo;
    std::vector<ComboInfo> fOrgComboInfo;
    std::vector<ComboInfo> fOrgDrvComboInfo;
    std::vector<MsgLabelInfo> fOrgMsgLabelInfo;
    // One per frame among the components: a frame records and adjusts its
    // own components.
    std::vector<std::unique_ptr<TssCustomResize>> fFrameInfo;
    // Message labels, bars and free-standing message icons: they scale
    // their own geometry and pictures.
    std::vector<QPointer<QWidget>> fScaledObj;
    std::vector<QPointer<QWidget>> fThinWidthObj;
    std::vector<QPointer<QWidget>> fThinHeightObj;
};

class TssFrameResize : public TssCustomResize {
public:
    explicit TssFrameResize(TWinControl* Frame);
    TWinControl* GetOwnedComponent() const override { return fFrame; }

private:
    TWinControl* fFrame;
};

class TssFormResize : public TssCustomResize {
public:
    explicit TssFormResize(TForm* Form);
    ~TssFormResize() override;

    TWinControl* GetOwnedComponent() const override;

    // Position on the 800 basis to the current zoom: ceiling of v × now / 800.
    void AbsolutePosition(int& ATop, int& ALeft) const;
    // The inverse: v × 800 / now rounded to the nearest (ties to even).
    void RelativePosition(int& ATop, int& ALeft) const;
    // Scales the form to NewWidth; GridScaled scales grid columns and rows.
    virtual void ChangeSize(int NewWidth, bool GridScaled);

    int DsnWidth() const { return fDsnWidth; }
    void SetDsnWidth(int v) { fDsnWidth = v; }
    int DsnHeight() const { return fDsnHeight; }
    void SetDsnHeight(int v) { fDsnHeight = v; }
    int NowWidth() const { return fNowWidth; }
    // True while a zoom runs (the form's own resize handling waits).
    bool Zooming() const { return fZooming; }

protected:
    virtual void ZoomUp(int W);
    virtual void ZoomDown(int W);
    virtual void ZoomTo(int W);

private:
    struct BottomInfo {
        int fBottom;
        QPointer<QWidget> fControl;
    };
    TForm* fForm;
    int fOrgWidth = 0;
    int fOrgHeight = 0;
    int fDsnWidth = 0;
    int fDsnHeight = 0;
    TssDsnConstraints fDsnConstraints;
    std::vector<BottomInfo> fOrgBottomControls;
    int fNowWidth = 800;
    bool fGridScaled = false;
    bool fZooming = false;

    void ScaleForm(int M, int D);
    void RestackBottom();
    void FitDialogOn640(bool Wider, bool Taller);
};

// ---- the form bases ----

using TChangeSizeEvent = std::function<void(TObject* Sender, int FormWidth)>;
using TQueryEndSessionEvent = std::function<bool()>;
using THelpEvent = std::function<bool(Word Command, std::intptr_t Data, bool& CallHelp)>;

class TssFormFmBase : public TForm {
    Q_OBJECT
    Q_PROPERTY(int ClearKey READ ClearKeyValue WRITE SetClearKeyValue)

public:
    explicit TssFormFmBase(TComponent* AOwner = nullptr);
    ~TssFormFmBase() override;

    // Records the design (the zoom object, design position and size); the
    // derived constructor calls it once its controls exist.
    virtual void DoCreate();
    bool Created() const { return fFormResize != nullptr; }

    // Position kind as last set, also straight to the platform's Position
    // (which is kept in step).
    TPosition GetPosition() const { return FBeforePosition; }
    void SetPosition(TPosition Value) override;
    bool AllMinimize = true;
    bool AutoGridScaled = false;
    bool AutoAdjustFormPos = true;
    bool LargeCaption() const { return fLargeCaption; }
    void SetLargeCaption(bool Value);
    TShortCut ClearKey() const { return GetClearKey(); }
    int ClearKeyValue() const { return GetClearKey(); }
    void SetClearKeyValue(int v) { SetClearKey(static_cast<TShortCut>(v)); }
    TChangeSizeEvent OnChangeSize;
    TQueryEndSessionEvent OnEndSessionQuery;
    // The help handler chained by HelpHook.
    THelpEvent OnHelp;

    // The program-wide zoom width (-1 when nothing is remembered).
    int NowFormWidth() const;
    TssFormResize* FormResize() const { return fFormResize.get(); }

    // Moves without letting the move resize the form (screen pixels).
    void MoveForm(int ATop, int ALeft);
    virtual void PlaceAtDesignOffset(int ATop, int ALeft);
    virtual void PlaceAtOffset(int ATop, int ALeft);
    virtual bool HasPublishedProperty(TComponent* Component, const char* Name) const;
    virtual TShortCut GetClearKey() const { return FClearKey; }
    virtual void SetClearKey(TShortCut Value);
    virtual bool HelpHook(Word Command, std::intptr_t Data, bool& CallHelp);
    virtual void ChangeSize(int NewWidth);
    using TForm::Show;
    using TForm::ShowModal;
    void Show(int ATop, int ALeft);
    TModalResult ShowModal(int ATop, int ALeft);
    virtual void ShowEx(int ATop, int ALeft);
    virtual TModalResult ShowModalEx(int ATop, int ALeft);
    virtual void SetNewPosEx(int ATop, int ALeft);
    virtual void GetNowPosEx(int& ATop, int& ALeft) const;
    // Asks the form to close once the events in hand are done.
    virtual void CloseEx();
    virtual void SetNewPos(int ATop, int ALeft);
    virtual void GetNowPos(int& ATop, int& ALeft) const;
    // Re-reads the size-memory file and zooms to its width.
    void GetKakusyukuInfo();
    // Stores this form's position in the size memory and writes the file.
    void PutKakusyukuInfo();
    // Moves to the remembered position.
    void ChangeTopLeft();
    // The answer to the system's end-of-session query.
    bool QueryEndSession();
    // The program's answer to the desktop's log-off or shutdown query: false
    // as soon as one shown form base answers false.
    static bool AnswerEndSession();
    // Brings back what went down with this form when it was minimised
    // (AllMinimize): the main form hidden for it, or the forms minimised
    // with the main form.
    virtual void RestoreFromMinimize();
    // True while the form is hidden only because a screen minimised took
    // it down: hiding it and showing it back are the window system's
    // minimising, not a new showing (no show or hide handlers run, and the
    // form keeps its activation).
    bool HiddenForMinimize() const { return fHiddenForMinimize; }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // Refuses size changes caused by the form base's own moves.
    virtual bool CanResize(int& NewWidth, int& NewHeight);

    // The reference form: the first visible form base-independent top-level
    // form, in creation order; nullptr when none.
    static TForm* ReferenceForm();
    // Number of live (created) form bases.
    static int LiveCount();
    // Whether a form shows enough of itself on some monitor.
    static bool IsOnScreen(const QRect& FormRect, const std::vector<QRect>& Monitors);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    // Leaves a form this showing put off the screen's edges where it is.
    void KeepOnScreen() override;

    bool FFirstDisp = true;
    bool FInhibitDisp = false;
    bool FMovingFlag = false;
    int fDsnTop = 0;
    int fDsnLeft = 0;
    bool fOrgAutoScroll = false;
    // Ends HiddenForMinimize for a showing: true when the form comes back
    // from being hidden for a minimised screen.
    bool ShownBackFromMinimize();

private:
    TPosition FBeforePosition = TPosition::poDesigned;
    // Centred off the screen's edges by the showing in hand (too large for
    // the area): the platform's clamping after the showing is ignored.
    bool fOffEdges = false;
    bool fLargeCaption = true;
    TShortCut FClearKey = 0;
    std::unique_ptr<TssFormResize> fFormResize;
    bool fCounted = false;
    // What minimising this form took down with it.
    QPointer<QWidget> fHiddenMain;
    bool ftmpVisible = false;
    std::vector<QPointer<QWidget>> fMinimizedWith;
    QPointer<QWidget> fActiveWith;
    bool fHiddenForMinimize = false;

    void MinimizeAll();
    void GiveMainBack();
    void ReferenceTopLeft(int& ATop, int& ALeft) const;
    void CenterOnMonitor();
};

class TssDlgFmBase : public TssFormFmBase {
    Q_OBJECT
    Q_PROPERTY(bool IdfDlgBase READ IdfDlgBase)

public:
    explicit TssDlgFmBase(TComponent* AOwner = nullptr);
    bool IdfDlgBase() const { return fIdfDlgBase; }
    // Marks the dialog base, records it, places it and zooms at once.
    void DoCreate() override;

private:
    bool fIdfDlgBase = false;
};
