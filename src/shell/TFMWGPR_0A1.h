#pragma once
// TFMWGPR_0A1: the window base of the layout preview and of the print-form
// designer: a menu bar (ﾌｧｲﾙ, 編集, 表示, ﾂｰﾙ, ﾍﾙﾌﾟ), a tool bar of ten buttons
// btnTb1..btnTb10 (Ctrl+F1..Ctrl+F10; all empty and disabled except
// btnTb10 "虎の巻", the manual), the title line (trade name, "本日："), and the
// client area scxClient. Buttons named btnF11 / btnF12 of a descendant get
// the hints "F11 前月" / "F12 次月" and are pressed by F11 / F12.
#include "shell/TFMWGPR_001.h"

#include <QPointer>

class TPanel;
class TLabel;
class TScrollBox;
class TssButton;
class TButton;
class TWGPR_ButtonBar;
class QMenuBar;
class QMenu;
class QAction;

class TFMWGPR_0A1 : public TFMWGPR_001 {
    Q_OBJECT

public:
    explicit TFMWGPR_0A1(TComponent* AOwner = nullptr);
    ~TFMWGPR_0A1() override;

    QMenuBar* mnuTop = nullptr;
    QMenu* mnuitmFile = nullptr;
    QAction* mnuitmClose = nullptr;
    // Hidden until a descendant offers them.
    QAction* mnuitmExport = nullptr;
    QAction* mnuitmPreview = nullptr;
    QAction* mnuitmPrint = nullptr;
    QMenu* mnuitmEdit = nullptr;
    QMenu* mnuitmView = nullptr;
    QAction* mnuitmRefresh = nullptr;
    QMenu* mnuitmTool = nullptr;
    QMenu* mnuitmHELP = nullptr;
    QAction* mnuitmManual = nullptr;
    QAction* mnuitmVersion = nullptr;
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
    TPanel* pnlTitle = nullptr;
    TLabel* lblAoinf = nullptr;
    TLabel* lblTodayInfo = nullptr;
    TScrollBox* scxClient = nullptr;

    // Tool button No (1..10), nullptr outside.
    TssButton* ControlButton(int No) const;
    // No: 1..10; MsgID: string-table id of the caption; < 1 empties and
    // disables the button.
    void SetControlButton(int No, int MsgID) override;
    // Empties tool buttons 1..9 (the manual keeps its button).
    void ClearControlButtons() override;
    void BeginControlButtonUpdate();
    void EndControlButtonUpdate();

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    // The zoom object of the form base keeps its name beside the handler.
    using TssFormFmBase::FormResize;
    // "最新の情報に更新(&R)": nothing in the base.
    virtual void mnuitmRefreshClick(TObject* Sender);
    // Tool button 10 and "虎の巻(&H)": the manual at FHelpString.
    virtual void btnTb10Click(TObject* Sender);

    // The version window ("ﾊﾞｰｼﾞｮﾝ情報"; the program installs it at its start,
    // unset the item opens nothing). Answers the function set before.
    static std::function<void(TForm* Owner)> SetVersionWindowFunc(std::function<void(TForm* Owner)> Func);
    // Opens that window over Owner (every "ﾊﾞｰｼﾞｮﾝ情報(&A)" item goes here).
    static void ShowVersionWindow(TForm* Owner);

protected:

private:
    TWGPR_ButtonBar* FToolBar = nullptr;
    QPointer<QObject> FBtnF11;
    QPointer<QObject> FBtnF12;
};
