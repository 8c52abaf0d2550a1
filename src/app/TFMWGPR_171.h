#pragma once
// TFMWGPR_171: the base of the two main windows (the main menu of qbmain and
// the peer-PC main window). It gives a main window its frame: the tool bar
// and the title area (company name, today, last processing date), the guide
// line with the heart and the two-digit menu-number field, the function
// keys F1..F10, the main menu bar (file, the five business menus filled by
// the common menu bar, tool, window, help), and the window-level rules the
// business functions rely on: closing every other screen before an
// exclusive function, finding an open screen, the nested disabling of the
// bars, and the window size and font scale.
#include "shell/TFMWGPR_071.h"

#include <QList>
#include <QPointer>
#include <array>

class TPanel;
class TLabel;
class TEdit;
class TssButton;
class TssTabSheet;
class TWinControl;
class TWGPR_ButtonBar;
class QMenuBar;
class QMenu;
class QAction;
class QWidget;
class TFDQuery;

class TFMWGPR_171 : public TFMWGPR_071 {
    Q_OBJECT

public:
    explicit TFMWGPR_171(TComponent* AOwner = nullptr);
    ~TFMWGPR_171() override;

    // ---- components (names as the form has them) ----
    TPanel* pnlMenuTop = nullptr;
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
    TPanel* pnlTitleArea = nullptr;
    TLabel* lblAoinf = nullptr;
    TLabel* lblTodayInfo = nullptr;
    TLabel* lblLastProcymd = nullptr;
    TPanel* pnlTitleLine1 = nullptr;
    TPanel* pnlTitleLine2 = nullptr;
    TPanel* pnlBaseGuide = nullptr;
    TPanel* pnlGuideMess = nullptr;
    TLabel* imgGuideHeart = nullptr;
    TLabel* lblGuidemes = nullptr;
    TPanel* pnlMenuno = nullptr;
    TEdit* edtMenuno = nullptr;
    TPanel* pnlBaseGuideLine1 = nullptr;
    TPanel* pnlBottomLine1 = nullptr;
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
    // The client area between the two bars (the descendants' contents).
    QWidget* pnlClient = nullptr;

    // The main menu bar. Menu items are QActions whose objectName is the
    // item's name ("PRSET", "SysExit" ...); their "Tag" property carries
    // the design tag.
    QMenuBar* mnuTop = nullptr;
    QMenu* mnuitmFile = nullptr;
    QAction* PRSET = nullptr;
    QAction* N_FileBar = nullptr;
    QAction* SysExit = nullptr;
    QMenu* mni1 = nullptr;
    QMenu* mni2 = nullptr;
    QMenu* mni3 = nullptr;
    QMenu* mni4 = nullptr;
    QMenu* mni5 = nullptr;
    QMenu* mnuTool = nullptr;
    QAction* WinSize = nullptr;
    QMenu* mniWindow = nullptr;
    QMenu* Help1 = nullptr;
    QAction* TOPIC = nullptr;
    QAction* SysAbout = nullptr;

    // The click handler the F10 key had at design (the descendant's end).
    TNotifyEvent SaveF10Click;
    // Hook of the base activation: refreshes the window menu.
    TNotifyEvent FOnOrgActivate;
    // The guide text kept while the buttons are disabled.
    QString SaveMsg;
    // Nesting count of ChangeButtons(false).
    int FCntChangeButton = 0;

    // Function key / tool button No (1..10), nullptr outside.
    TssButton* FunctionButton(int No) const;
    TssButton* ControlButton(int No) const;

    // ---- the bars ----
    void BeginFunctionButtonUpdate() override;
    void EndFunctionButtonUpdate() override;
    virtual void BeginControlButtonUpdate();
    virtual void EndControlButtonUpdate();
    // Keys 1..10 / tool buttons 1..9 (the manual button keeps its caption).
    void ClearControlButtons() override;
    void ClearFunctionButtons() override;
    // No: 1..10; MsgID: the string-table id of the caption; MsgID < 1
    // empties and disables the button.
    void SetControlButton(int No, int MsgID) override;
    void SetFunctionButton(int No, int MsgID) override;
    // Value false disables every key and tool button (guide line saved and
    // emptied, heart hidden); true restores them. Nested: only the
    // outermost disable and the matching last enable act.
    virtual void ChangeButtons(bool Value);
    bool IsChangeButton(bool Value) const;
    // Empty in the base; the main menu fits its group panels.
    virtual void AdjustMenuPanels();

    // ---- the guide line ----
    void DspGuideMessage(int Lk_Resrcno);
    void DspGuideMessage(const QString& Text);
    void ClearGuideMessage();
    QString GuideMessage() const;
    void DspInputGuideMessage(TObject* Sender);

    // The company name in the title area, shrunk to fit beside the dates.
    void SetTradeName();

    // The price-revision notice of a main window (both main windows carry
    // the same components): Query reads the next and the last revision
    // dates, Panel is shown unless neither is worth telling, NextLabel and
    // LastLabel get the two dates.
    void ShowPriceRevisionNoticeOf(TFDQuery* Query, QWidget* Panel, TLabel* NextLabel, TLabel* LastLabel);

    // ---- finding and closing screens ----
    // LK_FormName: a form's component name. False when such a visible form
    // exists (it was brought forward), true otherwise.
    bool MenuFirst(const QString& LK_FormName);
    // Sender: the control that asks (unused beyond the call). True when no
    // other business screen is open, or the user agreed to close them all
    // and all closed.
    bool MenuOnlyOne(TObject* Sender);
    // Caption: a window caption. True (after the refusal box) when a
    // visible form has exactly that caption.
    bool MenuAnyLiving(const QString& Caption);
    // Every visible form that is no main window, after pending events ran.
    void GetVisibleForm(QList<QWidget*>& VisibleFormList);

    // ---- size and panels ----
    // Scale_AfChg: the new form scale ("1024", "1280", "1536" as a number).
    void WinSizeChg(int Scale_AfChg);
    static void FitSheetPanels(QWidget* Sheet, bool VisibleOnly);
    static void FitPanelToChildren(QWidget* Control, bool VisibleOnly);

    // ---- handlers ----
    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    virtual void TOPICClick(TObject* Sender);
    virtual void edtMenunoEnter(TObject* Sender);
    virtual void edtMenunoExit(TObject* Sender);
    virtual void btnTb10Click(TObject* Sender);

    // The string-table text of Id.
    static QString MenuStr(int Id);

    // The "Tag" of a menu item (0 when none).
    static int MenuItemTag(const QAction* Item);
    static void SetMenuItemTag(QAction* Item, int Tag);

protected:
    void moveEvent(QMoveEvent* e) override;
    // Adds an item named Name under Menu (Tag 1, enabled).
    QAction* AddMenuItem(QMenu* Menu, const QString& Name, const QString& Caption);

private:
    // The company name's label as wide as its text in its font.
    void FitTradeNameWidth();
    TWGPR_ButtonBar* FFuncBar = nullptr;
    TWGPR_ButtonBar* FToolBar = nullptr;
    void CreateFrame();
    void CreateMenuBar();
};

// The last known position of the main window is MenuFormLeft()/MenuFormTop()
// (shell/QBCommon.h).
