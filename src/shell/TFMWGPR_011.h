#pragma once
// TFMWGPR_011: the base of the full screens (input, maintenance, inquiry).
// It gives a screen its frame:
//   top:    the menu bar mnuTop (file, the five business menus of the main
//           program, view with "最新の情報に更新(&R)", help), the tool bar
//           pnlTop with btnTb1..btnTb10 (Ctrl+F1..Ctrl+F10; btnTb10 is the
//           manual "虎の巻"), the title line pnlHead (trade name, today);
//   bottom: the guide line (drill-down mark pnlDrill, heart imgGuideHeart,
//           lblGuidemes), the focus sink pnlMenuno with the read-only number
//           field edtNo, the function keys btnF1..btnF10 (F1..F10) in
//           pnlBottom;
//   beside: btnF11 "＜" / btnF12 "＞" (F11 "前月", F12 "次月"), hidden until
//           a screen places and shows them.
// A key of the bars presses its button only when the button is shown and
// enabled; the key is then consumed. The buttons of the bars take no focus
// (the speed buttons of the system), so pressing one runs no exit check.
//
// The helpers of this unit (the TWGPR_* names) are shared by the other base
// forms with bars (021, 091, 0A1, 0B1, 121).
#include "shell/TFMWGPR_001.h"
#include "controls/ssButtons.h"

#include <QImage>
#include <QPixmap>
#include <functional>
#include <vector>

class TPanel;
class TLabel;
class TEdit;

class TButton;
class QMenuBar;
class QMenu;
class QAction;

// ---- helpers shared by the base forms with bars ----

// The two-image glyph (normal, disabled) of a key's cap with the key's name
// on it ("F4", "Ctrl+F7"): 16 pixels high, as wide as the name needs, at
// least 16.
QImage TWGPR_KeyGlyph(const QString& KeyName);
// The glyph of function key No (1..12): TWGPR_KeyGlyph("F<No>").
QImage TWGPR_FunctionGlyph(int No);
// The name of the key that presses bar button No: "F<No>", or with Ctrl
// "Ctrl+F<No>".
QString TWGPR_KeyName(int No, bool Ctrl);

// A button that a key presses: beside its caption it shows the cap of its
// key (KeyName), whenever it has a caption, however the caption was set (a
// screen may caption a bar button directly); without a caption, or without
// a key, no cap.
//
// The caption shows whole: one too long beside its key's cap takes the
// narrow cap, and one still too wide a smaller font, the button's own font
// coming back with a caption that fits. The fit is made whenever the
// caption, the font or the size changes, never while the button paints.
class TWGPR_BarButton : public TssButton {
public:
    TWGPR_BarButton(TComponent* AOwner, QWidget* Parent, const QString& KeyName);
    const QString& KeyName() const { return FKeyName; }
    // Puts the glyph and the caption's fit in step with the caption now.
    void ShowKey();
    // The button's own font; a smaller one may show while the caption
    // would not fit in it.
    void SetFont(const TFont& f) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void CaptionChanged() override;

private:
    QString FKeyName;
    QImage FKeyGlyph;
    TFont FOwnFont;
    // The caption and width the fit was made for.
    QString FFitCaption;
    int FFitWidth = -1;
    void Fit();
};

// A bar button: named, owned by Form, on Parent, no caption, disabled, never
// focused; it shows the cap of KeyName while captioned (none when empty).
TssButton* TWGPR_CreateBarButton(TComponent* Form, QWidget* Parent, const QString& Name,
                                 const QString& KeyName = QString());
// The small heart of the guide lines.
QImage TWGPR_HeartImage();
// The heart picture a dialog's message line loads: "BMP/HEART.BMP" of Folder
// (by default the program folder), or the heart drawn above when the file is
// missing or cannot be read.
QPixmap TWGPR_HeartPicture(const QString& Folder);
QPixmap TWGPR_HeartPicture();
// The drill-down mark of the guide lines.
QImage TWGPR_DrillImage();
// Lays Buttons out in one row the way the system did: W = ClientWidth - 2n
// (n buttons), the first W mod n buttons W div n + 1 wide, the others
// W div n; the first starts at x = 1, each further 2 pixels after the right
// edge of the one before.
void TWGPR_LayoutButtonRow(const std::vector<TssButton*>& Buttons, int ClientWidth, int Top, int Height);
// Clicks the button when it is shown (within Form) and enabled; answers
// whether it was clicked.
bool TWGPR_PressButton(QWidget* Form, TButton* Button);
// Esc on a screen with function keys does what its "選択中止" key does:
// presses Button when that is its caption (and it is shown and enabled).
bool TWGPR_PressStopButton(QWidget* Form, TButton* Button);
// Which controls the guide line asks to choose from: the screens' rule
// counts list boxes and every group box as choices; the main windows' rule
// only fixed drop-down lists, radio groups (group boxes holding radio
// buttons) and buttons, so a list box or a plain group box is entered.
enum class TWGPR_GuideRule { Screen, MainWindow };
// The guide text for the control that got the focus: its hint followed by
// "を入力してください。" (edits, combo boxes with an edit part, anything
// else) or "を選択してください。" (fixed drop-down lists, radio groups,
// radio buttons, check boxes, buttons, and under the screens' rule list
// boxes and group boxes); empty for an empty hint.
QString TWGPR_InputGuideText(TObject* Control, TWGPR_GuideRule Rule = TWGPR_GuideRule::Screen);
// The caption of a function key: string MsgID padded with blanks on the
// right to 8 Shift-JIS bytes; empty for MsgID < 1.
QString TWGPR_FunctionCaption(int MsgID);
// " 本日：" + the working date (TLK_EXEINFO.WorkYmd) in era form; empty
// when there is no working date or it lies before the first era.
QString TWGPR_TodayText();
// The number panel shows where the focus is: the active-edit colour while
// its field Edit has the focus, otherwise white, or with ParentColourAtRest
// the colour of the panel's parent (the panel then blends into it).
void TWGPR_FollowNumberFocus(QWidget* Edit, TPanel* Panel, bool ParentColourAtRest = false);

// A row of buttons named Prefix + 1..Count with the caption rules of the
// bars. Button n is pressed by F<n> (Ctrl false) or Ctrl+F<n> (Ctrl true)
// and shows that key's cap while it has a caption.
class TWGPR_ButtonBar {
public:
    // Pad: captions padded to 8 bytes (function keys).
    TWGPR_ButtonBar(TComponent* Form, QWidget* Parent, const QString& Prefix, int Count, bool Pad, bool Ctrl);

    int Count() const { return static_cast<int>(FButtons.size()); }
    // Button No (1..Count), nullptr outside.
    TssButton* Button(int No) const;
    const std::vector<TssButton*>& Buttons() const { return FButtons; }
    // MsgID >= 1: caption from the string table, enabled, key cap shown;
    // otherwise no caption, no cap, disabled.
    void Set(int No, int MsgID);
    // The same with a text (empty text clears); Pad false writes it as it
    // stands.
    void SetText(int No, const QString& Caption, bool Pad = true);
    void Clear(int FromNo, int ToNo);
    void Layout(int ClientWidth, int Top, int Height) const { TWGPR_LayoutButtonRow(FButtons, ClientWidth, Top, Height); }

private:
    std::vector<TssButton*> FButtons;
    bool FPad;
};

// The main program fills these in (common menu bar, a later issue). The
// defaults answer "not merged" and only show or hide the business menus.
using TIsMenuMergedIntoScreenFunc = std::function<bool(const QString& MenuId)>;
using TShowCommonMenuItemsFunc = std::function<void(QMenuBar* Menu, bool Show)>;
// The manual at a bookmark (the help viewer, a later issue); default none.
using TWGPR_ManualFunc = std::function<void(const QString& HelpString)>;

class TFMWGPR_011 : public TFMWGPR_001 {
    Q_OBJECT

public:
    explicit TFMWGPR_011(TComponent* AOwner = nullptr);
    ~TFMWGPR_011() override;

    // ---- components ----
    QMenuBar* mnuTop = nullptr;
    QMenu* mnuitmFile = nullptr;
    QAction* mnuitmClose = nullptr;
    // The five business menus ("売上(&S)" .. "台帳(&M)"), filled by the main
    // program when merged.
    QMenu* mni1 = nullptr;
    QMenu* mni2 = nullptr;
    QMenu* mni3 = nullptr;
    QMenu* mni4 = nullptr;
    QMenu* mni5 = nullptr;
    QMenu* mnuitmView = nullptr;
    QAction* mnuitmRefresh = nullptr;
    QMenu* mnuitmHELP = nullptr;
    QAction* mnuitmManual = nullptr;
    TPanel* pnlTop = nullptr;
    TssButton* btnTb1 = nullptr;
    TssButton* btnTb2 = nullptr;
    TssButton* btnTb3 = nullptr;
    TssButton* btnTb4 = nullptr;
    TssButton* btnTb5 = nullptr;
    TssButton* btnTb6 = nullptr;
    TssButton* btnTb7 = nullptr;
    TssButton* btnTb8 = nullptr;
    TssButton* btnTb9 = nullptr;
    TssButton* btnTb10 = nullptr;
    TPanel* pnlHead = nullptr;
    TLabel* lblAoinf = nullptr;
    TLabel* lblTodayInfo = nullptr;
    TPanel* pnlBaseGuide = nullptr;
    TPanel* pnlGuideMess = nullptr;
    TPanel* pnlDrill = nullptr;
    TLabel* imgGuideHeart = nullptr;
    TLabel* lblGuidemes = nullptr;
    TPanel* pnlMenuno = nullptr;
    TEdit* edtNo = nullptr;
    TPanel* pnlBottom = nullptr;
    TssButton* btnF1 = nullptr;
    TssButton* btnF2 = nullptr;
    TssButton* btnF3 = nullptr;
    TssButton* btnF4 = nullptr;
    TssButton* btnF5 = nullptr;
    TssButton* btnF6 = nullptr;
    TssButton* btnF7 = nullptr;
    TssButton* btnF8 = nullptr;
    TssButton* btnF9 = nullptr;
    TssButton* btnF10 = nullptr;
    TssButton* btnF11 = nullptr;
    TssButton* btnF12 = nullptr;

    // CanUpdateMenu(FMenuString), taken at creation.
    bool FIsCanUpdate = false;
    // The control a screen remembers as active (its own use).
    TWinControl* FActiveControl = nullptr;
    // The screen keeps the business menus hidden even when merged.
    bool FIsNotShowCommonMenu = false;

    // Function key No (1..12) / tool button No (1..10), nullptr outside.
    TssButton* FunctionButton(int No) const;
    TssButton* ControlButton(int No) const;

    // ---- the bars ----
    void BeginFunctionButtonUpdate() override;
    void EndFunctionButtonUpdate() override;
    void BeginControlButtonUpdate();
    void EndControlButtonUpdate();
    // Every function key (1..12) / tool button (1..10) blank and disabled.
    void ClearFunctionButtons() override;
    void ClearControlButtons() override;
    // No: 1..12 (F1..F12); MsgID: string-table id of the caption (F1..F10
    // padded to 8 bytes); MsgID < 1 clears caption and glyph and disables.
    void SetFunctionButton(int No, int MsgID) override;
    // No: 1..10; MsgID as above (captions not padded).
    void SetControlButton(int No, int MsgID) override;
    // Tool button No from the string table, or with Caption (and enabled)
    // where the table does not hold the text.
    void SetControlButtonFallback(int No, int MsgID, const QString& Caption);
    // A function key's caption written as it stands (not from the string
    // table), with the key's mark like the captions of SetFunctionButton;
    // an empty caption clears the key.
    void SetFunctionText(int No, const QString& Caption);

    // ---- the guide line ----
    void DspGuideMessage(int MsgID);
    void DspGuideMessage(const QString& Text);
    // Sender: the control that got the focus.
    void DspInputGuideMessage(TObject* Sender);
    void ClearGuideMessage();
    QString GuideMessage() const;
    // Shows or hides the drill-down mark at the left of the guide line.
    void SetDrillPanelVisible(bool Value);
    // Shows or hides the guide message row. Without it the guide panel
    // keeps only the function keys (the number field moves to their right
    // end, so that it still takes the focus) and gives the rest of its
    // height back to the screen above it.
    void SetGuideMessageShown(bool Value);
    bool GuideMessageShown() const { return FGuideMessageShown; }
    // The guide panel's height with and without the guide message row.
    static int GuidePanelHeight();
    static int GuidePanelHeightWithoutMessage();
    // Where a screen's own content may start: below the title line with the
    // trade name and today's date while it is shown, else below the tool
    // buttons. Content placed higher hides the trade name.
    int ContentTop() const;

    // ---- handlers the screens extend (call the inherited one first) ----
    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    // A modeless screen frees itself when closed (a controller's screen
    // stays for its controller; a modal one for its caller).
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    // The zoom object of the form base keeps its name beside the handler.
    using TssFormFmBase::FormResize;
    // Records F1 (112) as the last key: exit handlers put the entry value
    // back; the screens move the focus to the previous field.
    virtual void btnF1Click(TObject* Sender);
    // "最新の情報に更新(&R)": nothing in the base.
    virtual void mnuitmRefreshClick(TObject* Sender);
    // Tool button 10 and the help menu: the manual at FHelpString.
    virtual void btnTb10Click(TObject* Sender);

    // ---- hooks of the main program ----
    static void SetCommonMenuHooks(TIsMenuMergedIntoScreenFunc IsMerged, TShowCommonMenuItemsFunc ShowItems);
    static bool IsMenuMergedIntoScreen(const QString& MenuId);
    static void ShowCommonMenuItems(QMenuBar* Menu, bool Show);
    // Answers the function set before.
    static TWGPR_ManualFunc SetManualFunc(TWGPR_ManualFunc Func);
    static void OpenManual(const QString& HelpString);

protected:
    // A screen's controls placed at fixed places were drawn for a content
    // area starting right below the tool buttons and the title line, with
    // no menu bar above them. Moves each of the form's own controls (the
    // frame's panels aside) down by as much as the content top lies lower
    // on this display, from the place it was built at, so that none reaches
    // into the title line. Call it from FormResize before placing the
    // controls the screen sizes itself.
    void KeepFixedControlsBelowTitleLine();
    // A display mode offers no F10 button, yet plain F10 still closes the
    // screen there; true when it took the key (Key becomes 0).
    bool CloseOnPlainF10(Word& Key, TShiftState Shift);
    // F4 and F10 of a screen that stores as it closes: one that may not
    // write only closes; F10 first lets the field in hand go. Store(ByF4)
    // answers whether the screen may close.
    void StoreAndClose(bool ByF4, bool Editable, const std::function<bool(bool)>& Store);

private:
    TWGPR_ButtonBar* FFuncBar = nullptr;
    TWGPR_ButtonBar* FToolBar = nullptr;
    QImage FGlyphF11;
    QImage FGlyphF12;
    bool FGuideMessageShown = true;
    void CreateMenu();
    void CreateBars();
};
