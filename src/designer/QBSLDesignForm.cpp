/*
 * Lists the available print layouts of one kind per tab and hands back the sequence number of the
 * chosen one. Execute takes the last tab and rows from the data module, fills the grid through
 * Refresh and runs the dialog; OkClick is the one place that turns the result into 13. List holds
 * the rows of the current tab, with grid row n showing List[n - 1], while Now_Row remembers a row
 * for each tab. FFilling mutes the tab and grid handlers while code, not the user, changes them.
 * The handlers use the data module given to Execute, so that call comes first.
 */
#include "designer/QBSLDesignForm.h"

#include "controls/ssButtons.h"
#include "controls/ssControlMaker.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_LOCK.h"
#include "designer/QBDMDesignForm.h"
#include "designer/QBDesignDialogParts.h"
#include "designer/QBDesignLayoutRow.h"
#include "designer/QBDesignPackageMessages.h"
#include "designer/QBDesignStyleRows.h"
#include "designer/QBDspLayoutForm.h"
#include "designer/QBWNDesignFormNamed.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QTabBar>
#include <memory>

namespace {

// The lock menu of the user's login row while the display settings are open.
const QString kDspLockMenu = QStringLiteral("DSPLAYOUT");
constexpr int kVrmOffColor = 15658734;

TFMQBSLDesignForm::TShowModalFunc& SLModalFunc()
{
    static TFMQBSLDesignForm::TShowModalFunc F;
    return F;
}

TFMQBSLDesignForm::TDspSettingFunc& SLDspFunc()
{
    static TFMQBSLDesignForm::TDspSettingFunc F;
    return F;
}

} // namespace

void TFMQBSLDesignForm::SetShowModalFunc(TShowModalFunc Func) { SLModalFunc() = std::move(Func); }
void TFMQBSLDesignForm::SetDspSettingFunc(TDspSettingFunc Func) { SLDspFunc() = std::move(Func); }

// Any index other than 1 or 2, including the -1 of a tab bar without a current tab, counts as the
// estimate tab.
int TFMQBSLDesignForm::KindOfTab(int Index) { return Index == 1 ? dlkDelivery : Index == 2 ? dlkInvoice : dlkEstimate; }

TFMQBSLDesignForm::TFMQBSLDesignForm(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBSLDesignForm"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLDesignForm"));
    SetCaption(QStringLiteral("印刷フォーム一覧"));
    SetClientSize(560, 470);
    tabKind = new QTabBar(this);
    tabKind->setObjectName(QStringLiteral("tabKind"));
    tabKind->addTab(QStringLiteral("見積書"));
    tabKind->addTab(QStringLiteral("納品書"));
    tabKind->addTab(QStringLiteral("請求書"));
    tabKind->setGeometry(12, 10, 300, 28);
    // The strip never takes the focus; the keyboard reaches the tabs through F6 in FormKeyDown.
    tabKind->setFocusPolicy(Qt::NoFocus);
    // The list's own frame is the line under the tabs: a base line of the
    // strip would double it under the tabs alone.
    tabKind->setDrawBase(false);
    lblVrmMode = new TPanel(this, this);
    lblVrmMode->SetName(QStringLiteral("lblVrmMode"));
    lblVrmMode->SetBevelOuter(TPanelBevel::bvNone);
    lblVrmMode->SetBounds(400, 10, 148, 24);
    lblVrmMode->OnDblClick = [this](TObject*) { lblVrmModeDblClick(); };
    grdList = new TssStringGrid(this, this);
    grdList->SetName(QStringLiteral("grdList"));
    grdList->SetColCount(2);
    grdList->SetFixedCols(0);
    grdList->SetFixedRows(1);
    grdList->SetRowCount(2);
    grdList->SetOptions(grdList->Options() << goRowSelect);
    grdList->SetCells(0, 0, QStringLiteral("フォーム名"));
    grdList->SetCells(1, 0, QStringLiteral("区分"));
    grdList->SetColWidths(0, 380);
    grdList->SetColWidths(1, 130);
    grdList->SetBounds(12, 40, 536, 290);
    grdList->OnSelectCell = [this](TObject*, int, int ARow, bool& CanSelect) {
        CanSelect = true;
        // Row 0 is the header, and while Refresh rebuilds the grid its rows and List need not
        // match yet. With an empty List, row 1 is only a blank line: CurrRec is kept and the
        // rename button goes off.
        if (!FFilling && ARow >= 1) {
            const int i = ARow - 1;
            if (i < int(List.size()))
                CurrRec = List[std::size_t(i)];
            Now_Row[FTab] = ARow;
            btnChangeName->SetEnabled(i < int(List.size()) && List[std::size_t(i)].IS_CSTM_FORM == 1);
        }
    };
    grdList->OnDblClick = [this](TObject*) { OkClick(); };
    grdList->OnEnter = [this](TObject*) { mesBar->SetCaption(DesignPackageMsg::ChooseForm); };
    mesBar = new TaaMessageBar(this, this);
    mesBar->SetName(QStringLiteral("mesBar"));
    mesBar->SetImageType(TssMsgBarImageType::itHeart);
    mesBar->SetBounds(12, 336, 536, 44);
    const TssControlMaker make{this, 34};
    btnChangeName = make.button(this, "btnChangeName", QStringLiteral("フォーム名の変更"), 12, 390, 130);
    btnDspSetting = make.button(this, "btnDspSetting", QStringLiteral("表示設定"), 148, 390, 100);
    btnStyle = make.button(this, "btnStyle", QStringLiteral("様式選択"), 254, 390, 80);
    btnOK = make.button(this, "btnOK", QStringLiteral("ＯＫ"), 340, 390, 100);
    btnCancel = make.button(this, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 448, 390, 100);
    btnStyle->setVisible(false);
    btnChangeName->OnClick = [this](TObject*) { btnChangeNameClick(); };
    btnDspSetting->OnClick = [this](TObject*) { btnDspSettingClick(); };
    btnStyle->OnClick = [this](TObject*) { btnStyleClick(); };
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    btnCancel->OnClick = [this](TObject*) {
        wRet = 3;
        SetModalResult(mrCancel);
        Close();
    };
    connect(tabKind, &QTabBar::currentChanged, this, [this](int Index) {
        if (!FFilling)
            TabChanged(Index);
    });
    DesignDialog::ChainTabOrder({grdList, btnChangeName, btnDspSetting, btnStyle, btnOK, btnCancel});
    // Runs last, when all controls and their handlers exist.
    DoCreate();
}

TFMQBSLDesignForm::~TFMQBSLDesignForm() { DoDestroy(); }

Word TFMQBSLDesignForm::Execute(TFmQBDMDesignForm* LK_DMQBDesignForm, TLK_SLDesignForm& LK_SLDesignForm)
{
    // Anything that closes the dialog without passing OkClick, such as the window's close button,
    // therefore reports 3.
    wRet = 3;
    FDM = LK_DMQBDesignForm;
    // The clamp keeps the remembered tab inside the three entries of Now_Row.
    FTab = std::clamp(FDM->Now_SLTabIndex, 0, 2);
    for (int i = 0; i < 3; ++i)
        Now_Row[i] = FDM->Now_SLRowOfTab[i];
    CurrRec = TCstmFormRec();
    // If the tab has no layouts, no row replaces this record and the caller gets its own number
    // back.
    CurrRec.LAYOUT_SEQ = LK_SLDesignForm.LayoutSeq;
    // Without the flag, a change of tab here would run TabChanged and load the list once more
    // before the Refresh below.
    FFilling = true;
    tabKind->setCurrentIndex(FTab);
    FFilling = false;
    ShowVrmMode();
    Refresh();
    grdList->SetFocus();
    // The hook stands in for the modal loop only: it gets a filled dialog, and wRet still decides
    // the result.
    if (SLModalFunc())
        SLModalFunc()(this);
    else
        ShowModal();
    // Written on cancel as well, where it holds the last highlighted row, so a caller may use it
    // only when the result is 13.
    LK_SLDesignForm.LayoutSeq = CurrRec.LAYOUT_SEQ;
    if (wRet == 13) {
        // Only an accepted choice is remembered, and only for the tab it was made on; rows
        // highlighted on the other tabs are forgotten with the dialog.
        FDM->Now_SLTabIndex = FTab;
        FDM->Now_SLRowOfTab[FTab] = Now_Row[FTab];
        FDM->Now_SLRow = Now_Row[FTab];
    }
    return wRet;
}

void TFMQBSLDesignForm::Refresh()
{
    List.clear();
    try {
        TFDQuery Q;
        Q.Connection = MasterStoreConn();
        Q.SQL->SetText(QStringLiteral("SELECT %1 FROM QB_PRLAYOUT WHERE KND_LAYOUT = :K AND LAYOUT_SEQ > 0 AND IS_MUKO = 0"
                                      " AND IS_AVAILABLE = 1 ORDER BY DSP_ORDER, LAYOUT_SEQ")
                           .arg(QLatin1String(kDesignLayoutRowColumns)));
        Q.ParamByName(QStringLiteral("K"))->SetAsInteger(KindOfTab(FTab));
        Q.Open();
        for (; !Q.Eof(); Q.Next())
            List.push_back(DesignLayoutRowOf(Q));
    } catch (const std::exception& E) {
        // Rows read before the failure stay in List and are still shown.
        ErrorMessage(QString::fromUtf8(E.what()));
    }
    FFilling = true;
    // One header row plus at least one line: 5 layouts give 6 rows, none gives 2. Row 1 is blanked
    // first, or an empty tab would still show the text of the tab before it.
    grdList->SetRowCount(std::max<int>(int(List.size()), 1) + 1);
    grdList->SetCells(0, 1, QString());
    grdList->SetCells(1, 1, QString());
    for (std::size_t i = 0; i < List.size(); ++i) {
        grdList->SetCells(0, int(i) + 1, List[i].LAYOUT_NM);
        grdList->SetCells(1, int(i) + 1, List[i].IS_CSTM_FORM == 1 ? QStringLiteral("カスタマイズ") : QStringLiteral("標準フォーム"));
    }
    FFilling = false;
    // Stays off on an empty tab; otherwise SelectRow sets it from the selected layout.
    btnChangeName->SetEnabled(false);
    const int row = Now_Row[FTab];
    // The remembered row may lie beyond a list that has become shorter: with row 5 remembered and
    // 3 layouts left, row 1 is selected. The row is kept by position, not by layout.
    if (row >= 1 && row <= int(List.size()))
        SelectRow(row);
    else if (!List.empty())
        SelectRow(1);
}

void TFMQBSLDesignForm::SelectRow(int Row)
{
    if (Row < 1 || Row > int(List.size()))
        return;
    // The state below is set here directly, so it is right whether or not the grid reports the
    // move to OnSelectCell.
    grdList->SetRow(Row);
    CurrRec = List[std::size_t(Row - 1)];
    Now_Row[FTab] = Row;
    btnChangeName->SetEnabled(CurrRec.IS_CSTM_FORM == 1);
}

void TFMQBSLDesignForm::TabChanged(int Index)
{
    FTab = std::clamp(Index, 0, 2);
    Refresh();
    grdList->SetFocus();
}

void TFMQBSLDesignForm::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F6 && Shift.Empty()) {
        Key = 0;
        // Goes 0, 1, 2 and back to 0. FFilling is off here, so the tab bar's signal runs
        // TabChanged and loads the list.
        tabKind->setCurrentIndex((FTab + 1) % 3);
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBSLDesignForm::ShowVrmMode()
{
    const bool on = FDM && FDM->IsVrmMode;
    lblVrmMode->SetCaption(on ? QStringLiteral("ＶＲＭ　Ｍｏｄｅ") : QString());
    lblVrmMode->SetColor(on ? clNavy : TColor(kVrmOffColor));
    TFont f = lblVrmMode->Font();
    f.Color = on ? clWhite : clBlack;
    lblVrmMode->SetFont(f);
    btnStyle->setVisible(on);
}

void TFMQBSLDesignForm::lblVrmModeDblClick()
{
    if (!FDM)
        return;
    // The mode can be switched only when the system ini allows it with "1". It is kept in the data
    // module, so a switch outlives this dialog even when it is cancelled.
    if (ReadSystemIni(QStringLiteral("FMQBSLDesignForm"), QStringLiteral("VRM_Mode")) == QLatin1String("1"))
        FDM->IsVrmMode = !FDM->IsVrmMode;
    ShowVrmMode();
}

void TFMQBSLDesignForm::btnChangeNameClick()
{
    const int row = grdList->Row();
    if (row < 1 || row > int(List.size()) || List[std::size_t(row - 1)].IS_CSTM_FORM != 1)
        return;
    // A reference into List, so the new name lands in the list itself. List must not be refilled
    // while the dialog is open, as that would leave r dangling.
    TCstmFormRec& r = List[std::size_t(row - 1)];
    TFMQBWNDesignFormNamed dlg(this);
    if (dlg.Execute_ChangeName(r) != 13)
        return;
    grdList->SetCells(0, row, r.LAYOUT_NM);
    CurrRec = r;
}

void TFMQBSLDesignForm::btnDspSettingClick()
{
    // Without the update right the settings open all the same, to be
    // looked at: their own OK refuses to store them.
    const int row = grdList->Row();
    // A selected layout decides the kind; on an empty tab the tab itself does, so the settings can
    // be opened there too.
    const int kind = row >= 1 && row <= int(List.size()) ? List[std::size_t(row - 1)].KND_LAYOUT : KindOfTab(FTab);
    auto run = [this, kind]() -> Word {
        if (SLDspFunc())
            return SLDspFunc()(this, kind);
        TFMQBDspLayoutForm dlg(this);
        return dlg.Execute(kind);
    };
    Word ret = 0;
    if (TLK_EXEINFO.Edition == 4) {
        // Only while nobody else is logged in, and marked on the user's
        // login row while it is open.
        if (!DMQB_LOCK)
            return;
        QString computer, user = TLK_EXEINFO.UserID;
        if (DMQB_LOCK->IsAnyOneLogin(computer, user, true))
            return;
        if (!DMQB_LOCK->UpdPSWDLockMenu(kDspLockMenu, TLK_EXEINFO.UserID))
            return;
        try {
            ret = run();
        } catch (...) {
            // The mark has to go on failure as well, or the login row would keep it after the
            // settings are closed. The exception then travels on.
            DMQB_LOCK->UpdPSWDLockMenu(QString(), TLK_EXEINFO.UserID);
            throw;
        }
        DMQB_LOCK->UpdPSWDLockMenu(QString(), TLK_EXEINFO.UserID);
    } else {
        ret = run();
    }
    if (ret == 13) {
        // The list is read again because its query depends on the stored order and availability.
        Refresh();
        grdList->SetFocus();
    }
}

void TFMQBSLDesignForm::btnStyleClick()
{
    // The button is hidden outside this mode, but the handler checks for itself and does nothing
    // when there are no style rows to work on.
    if (!FDM || !FDM->IsVrmMode || !FDM->StyleRows)
        return;
    const int row = grdList->Row();
    if (row < 1 || row > int(List.size()))
        return;
    const TCstmFormRec& r = List[std::size_t(row - 1)];
    FDM->StyleRows->ExecuteStyle(this, r.KND_LAYOUT, r.LAYOUT_SEQ);
}

void TFMQBSLDesignForm::OkClick()
{
    // A tab without any layout offers nothing to open.
    const int row = grdList->Row();
    if (row < 1 || row > int(List.size()))
        return;
    // Taken afresh from the grid's current row, so what Execute returns matches the line the user
    // sees. A double click on the list arrives here too.
    CurrRec = List[std::size_t(row - 1)];
    Now_Row[FTab] = row;
    wRet = 13;
    SetModalResult(mrOk);
    Close();
}
