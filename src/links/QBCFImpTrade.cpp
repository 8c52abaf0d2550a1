/*
 * Reads slips from another system's CSV files through TDMQBImpTrade, lists the result of each, and
 * stores them together when the user presses F4. The first activation runs FirstActivate, which
 * settles the folder, locks it, reads the files and may move the working date. READ_FLG says
 * whether all slips read are without error, and CFMODE whether F4 stores or merely closes. Result
 * i stands in grid row i + 1, and Cols translates a logical column to its present place. The
 * folder lock is held until the form is destroyed or the lock is released for another folder.
 */
#include "links/QBCFImpTrade.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "shell/QBTraceLog.h"
#include "core/TDM_MOSINFO.h"
#include "links/QBDMImpTrade.h"
#include "shell/QBKwScreenParts.h"
#include "links/QBMCImpTrade.h"
#include "links/QBWNImpoertTrdCSV.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "util/ssAppDate.h"
#include "util/ssIniFile.h"

#include <QDate>
#include <QDir>
#include <QLocale>

namespace {

// The widths, the headings and the cells of FillList are all indexed up to this count, so they
// must change together with it.
const int kImpTradeCols = 9;

void ImpTradeKey(TssButton* B, const QString& Caption)
{
    B->SetCaption(Caption);
    B->SetEnabled(!Caption.isEmpty());
    B->setVisible(true);
}

// Currency holds its value times 10000. The integer division drops the decimals without rounding:
// a raw 12345678, which is 1234.5678, is shown as 1,234.
QString ImpTradeMoney(Currency V)
{
    return QLocale(QLocale::English).toString(qlonglong(V.Raw() / 10000));
}

} // namespace

TFMQBCFImpTrade::TFMQBCFImpTrade(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFImpTrade"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFImpTrade"));
    SetClientSize(1040, 640);
    sgrSlip = new TssStringGrid(this, this);
    sgrSlip->SetName(QStringLiteral("sgrSlip"));
    sgrSlip->SetFixedCols(0);
    sgrSlip->SetFixedRows(1);
    sgrSlip->SetColCount(kImpTradeCols);
    sgrSlip->SetDefaultRowHeight(22);
    sgrSlip->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goColMoving, goRowSelect});
    sgrSlip->setGeometry(0, 64, 1040, 500);
    const int widths[kImpTradeCols] = {220, 60, 70, 90, 220, 100, 200, 140, 60};
    for (int c = 0; c < kImpTradeCols; ++c)
        sgrSlip->SetColWidths(c, widths[c]);
    // Cols is still empty here, so each logical column falls back to its own number. FormShow
    // aligns again once the saved order is known.
    AlignColumns();
    // The grid carries each column's alignment along when it is moved.
    sgrSlip->OnColumnMoved = [this](TObject*, int From, int To) { MoveGridColumnOrder(From, To, Cols); };
    sgrSlip->OnDblClick = [this](TObject*) { ShowSlip(); };
    btnF2->OnClick = [this](TObject*) {
        const int page = std::max(1, sgrSlip->VisibleRowCount());
        sgrSlip->SetRow(std::max(sgrSlip->FixedRows(), sgrSlip->Row() - page));
    };
    btnF3->OnClick = [this](TObject*) {
        const int page = std::max(1, sgrSlip->VisibleRowCount());
        sgrSlip->SetRow(std::min(sgrSlip->RowCount() - 1, sgrSlip->Row() + page));
    };
    btnF4->OnClick = [this](TObject*) { btnF4Click(); };
    btnF10->OnClick = [this](TObject*) {
        // Tells the caller which way the form was left: 121 from this key, 115 from F4 after the
        // end, 3 when FirstActivate gives up.
        RetKey = 121;
        Close();
    };
    btnTb1->OnClick = [this](TObject*) { Settings(); };
    btnTb5->OnClick = [this](TObject*) {
        ShowWaitMessage(this, QStringLiteral("ファイル切り出し"), QStringLiteral("データ作成中です。"));
        CloseWaitMessage();
        ExportGridText(sgrSlip, MenuString(), true, true);
    };
    DoCreate();
}

TFMQBCFImpTrade::~TFMQBCFImpTrade()
{
    // Closing does not release the folder, so this is what frees it when the form goes away.
    ReleaseLock();
    DoDestroy();
}

// Modal, the result is RetKey. Otherwise this returns 0 at once while the form is still open, and
// the outcome can be read only from RetKey later.
int TFMQBCFImpTrade::Execute(TDMQBImpTrade* lk_dmimptrade, bool IsModal)
{
    DMIMPTRADE = lk_dmimptrade;
    RetKey = 0;
    if (IsModal) {
        ShowModal();
        return RetKey;
    }
    Show();
    return 0;
}

void TFMQBCFImpTrade::AlignColumns()
{
    // Headings centred; the date centred, the total and the error line
    // right-aligned, every other text left.
    for (int logical = 0; logical < kImpTradeCols; ++logical) {
        const int c = Cols.value(logical, logical);
        sgrSlip->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrSlip->SetColAlignment(c, logical == 1                     ? TAlignment::taCenter
                                    : logical == 5 || logical == 8 ? TAlignment::taRightJustify
                                                                   : TAlignment::taLeftJustify);
    }
}

void TFMQBCFImpTrade::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetCaption(QStringLiteral("他社システムからの取引データ読み込み"));
    LoadGridLayout(QStringLiteral("TFMQBCFImpTrade/sgrSlip"), sgrSlip, Cols, kImpTradeCols);
    // Has to follow LoadGridLayout, which may have changed where each logical column stands.
    AlignColumns();
    KwFitGrid(this, sgrSlip, 64, pnlBaseGuide);
    DspGuideMessage(QStringLiteral("ダブルクリックまたはエンター・キーで選択してください。"));
}

void TFMQBCFImpTrade::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // The reading must run once, yet windows opened by FirstActivate can make this form active
    // again. FActivated stops later activations and IsNowActivate those that arrive while the
    // reading is under way.
    if (FActivated || IsNowActivate)
        return;
    FActivated = true;
    FirstActivate();
}

void TFMQBCFImpTrade::FormClose(TObject* Sender, TCloseAction& Action)
{
    SaveGridLayout(QStringLiteral("TFMQBCFImpTrade/sgrSlip"), sgrSlip, Cols);
    TFMWGPR_011::FormClose(Sender, Action);
}

void TFMQBCFImpTrade::FirstActivate()
{
    IsNowActivate = true;
    // Clears IsNowActivate on each way out, including the early returns and an exception.
    struct Guard {
        bool& B;
        ~Guard() { B = false; }
    } guard{IsNowActivate};
    if (!DMIMPTRADE)
        return;
    QString folder = DMIMPTRADE->ImportFolder();
    // Without a folder the user is asked for one first; any answer but 13 closes the form with 3.
    // After 13 the folder is read again and the file list rebuilt, since both depend on the new
    // setting.
    if (folder.isEmpty()) {
        std::unique_ptr<TFMQBWNImpoertTrdCSV> w(new TFMQBWNImpoertTrdCSV(this));
        w->SetMenuString(MenuString());
        w->DMIMPTRADE = DMIMPTRADE;
        if (w->Execute_CF() != 13) {
            RetKey = 3;
            Close();
            return;
        }
        folder = DMIMPTRADE->ImportFolder();
        DMIMPTRADE->MakeFileList();
    }
    // With no files there is nothing to protect, so no lock is taken and the form opens with an
    // empty list.
    if (DMIMPTRADE->GetFileCount() > 0 && !TakeLock(folder)) {
        RetKey = 3;
        Close();
        return;
    }
    CFMODE = MODE_READ;
    if (DMIMPTRADE->GetFileCount() > 0) {
        ShowWaitMessage(this, QStringLiteral("取引データ読み込み"), QStringLiteral("データ読み込み中です。"));
        QString err;
        // Failures arrive in two ways, as text in err or as an exception. The catch turns the
        // second into the first, so one message and one switch to MODE_DISP serve both.
        try {
            DMIMPTRADE->Execute_ReadCSV(err);
        } catch (const std::exception& e) {
            WriteErrorLog(this, e);
            err = QString::fromUtf8(e.what());
            DMIMPTRADE->FErrCode = 132;
        }
        CloseWaitMessage();
        if (!err.isEmpty()) {
            ErrorMessage(err, {dbkOk}, dbkOk, DMIMPTRADE->FErrCode);
            CFMODE = MODE_DISP;
        }
    }
    SlipCnt = DMIMPTRADE->GetResultCount();
    READ_FLG = true;
    // The working date follows the latest slip read within the open months;
    // a slip dated beyond them, or on no day of the calendar (a typo the
    // slip is refused for), moves nothing.
    const int lastOpen = DM_MOSINFO ? DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD")) : 0;
    int latest = 0;
    for (int i = 0; i < SlipCnt; ++i) {
        const TTrade_Rec r = DMIMPTRADE->GetTradeRec(i);
        if (r.ERR_NO != 0)
            READ_FLG = false;
        if (r.ERR_NO != 3) {
            const int ymd = DMIMPTRADE->GetSlipHead(r.INDEX).TRD_YMD;
            // 20240230 splits into 2024, 2 and 30, which is no valid date and is passed over;
            // 20240229 is accepted.
            if (ymd <= lastOpen && QDate(ymd / 10000, ymd / 100 % 100, ymd % 100).isValid())
                latest = std::max(latest, ymd);
        }
    }
    if (SlipCnt == 0)
        CFMODE = MODE_DISP;
    // The date moves only forward: with a working date of 20240410, a latest slip of 20240405
    // changes nothing.
    const bool dateMoved = latest > TLK_EXEINFO.WorkYmd && latest <= lastOpen;
    if (dateMoved)
        TLK_EXEINFO.WorkYmd = latest;
    FillList();
    SetKeys();
    sgrSlip->setFocus();
    // The working date is every screen's "本日": the user is told it moved
    // (the menu shows the new date once the import ends).
    if (dateMoved)
        InfoMessage(WorkingDateMovedText(latest), {dbkOk});
}

// True means the reading may go on, not that a lock is held: a drive that is not ready or a
// missing folder also gives true, with FIniFile empty. False comes only after the user has been
// told.
bool TFMQBCFImpTrade::TakeLock(const QString& Folder)
{
    // One form holds at most one folder, so an earlier lock goes first.
    ReleaseLock();
    // A folder whose drive is not ready is not locked.
    if (TDMQBImpTrade::ImportDriveStatus(Folder) != 0)
        return true;
    const QString local = TDMQBImpTrade::LocalImportFolder(Folder);
    if (!IsCloudEdition() && (local.isEmpty() || !QDir(local).exists()))
        return true;
    const QString path = QDir(local).filePath(QStringLiteral("LOCKINFO.INI"));
    try {
        FIniFile = std::make_unique<TssIniFile>(path);
        FIniFile->SetRetryCount(5);
        FIniFile->SetWaitingTime(200);
        if (FIniFile->Lock()) {
            FldPath = Folder;
            // The user and the computer are written so that another station refused by this lock
            // can name its holder.
            FIniFile->WriteString(QStringLiteral("INFO"), QStringLiteral("USER"), TLK_EXEINFO.UserID);
            FIniFile->WriteString(QStringLiteral("INFO"), QStringLiteral("PC"), TLK_EXEINFO.ComputerName());
            FIniFile->UpdateFile();
            return true;
        }
    } catch (const std::exception& e) {
        WriteErrorLog(this, e);
    }
    // Reached both when the lock is refused and when an exception is thrown. The own object is
    // dropped before the file is opened again to read the holder; if that fails, the message
    // appears with empty names.
    FIniFile.reset();
    QString user, pc;
    try {
        TssIniFile other(path);
        user = other.ReadString(QStringLiteral("INFO"), QStringLiteral("USER"), QString());
        pc = other.ReadString(QStringLiteral("INFO"), QStringLiteral("PC"), QString());
    } catch (const std::exception&) {
    }
    ErrorMessage(QStringLiteral("以下のユーザが読み込み処理を行っているため、\r\n読み込み処理を行うことができません。\r\n  ユーザ  ：  %1\r\n"
                                "  パソコン：  %2\r\nしばらくしてから、再度読み込み処理を行ってください。")
                     .arg(user, pc),
                 {dbkOk}, dbkOk, 131);
    return false;
}

// Does nothing without a lock, so it can be called at any time. Errors are logged rather than
// passed on, because the destructor calls this too, and the object is dropped even if unlocking
// failed.
void TFMQBCFImpTrade::ReleaseLock()
{
    if (!FIniFile)
        return;
    try {
        FIniFile->EraseSection(QStringLiteral("INFO"));
        FIniFile->Unlock();
    } catch (const std::exception& e) {
        WriteErrorLog(this, e);
    }
    FIniFile.reset();
    FldPath.clear();
}

void TFMQBCFImpTrade::FillList()
{
    const QStringList heads = {QStringLiteral("読み込み結果"), QStringLiteral("月日"),     QStringLiteral("伝番"),
                               QStringLiteral("伝票種類"),     QStringLiteral("取引先名"), QStringLiteral("伝票合計"),
                               QStringLiteral("伝票摘要"),     QStringLiteral("ﾌｧｲﾙ名"),   QStringLiteral("ｴﾗ-行")};
    const int n = DMIMPTRADE ? DMIMPTRADE->GetResultCount() : 0;
    // Keeps a row below the heading when there are no results. That row is blanked below, as it
    // would otherwise keep the text of an earlier fill.
    sgrSlip->SetRowCount(std::max(2, n + 1));
    for (int c = 0; c < kImpTradeCols; ++c)
        sgrSlip->SetCells(Cols.value(c, c), 0, heads[c]);
    for (int c = 0; c < kImpTradeCols; ++c)
        sgrSlip->SetCells(c, 1, QString());
    for (int i = 0; i < n; ++i) {
        const TTrade_Rec r = DMIMPTRADE->GetTradeRec(i);
        if (r.INDEX < 0 || r.INDEX >= DMIMPTRADE->GetCount())
            continue; // the slips were let go
        const TSlip_Rec s = DMIMPTRADE->GetSlipHead(r.INDEX);
        QString cells[kImpTradeCols];
        cells[0] = TradeResultText(r);
        cells[6] = FixedToStr(s.DENPYO_OTLN);
        cells[7] = FixedToStr(r.FILE_NM);
        cells[8] = r.ERR_NO != 0 ? QString::number(r.GYO_NO) : QString();
        // For error 3 the date, number, kind, name and total stay empty; only the result, the
        // note, the file and the line are shown.
        if (r.ERR_NO != 3) {
            if (s.TRD_YMD > 0)
                cells[1] = QStringLiteral("%1.%2").arg(s.TRD_YMD / 100 % 100, 2).arg(s.TRD_YMD % 100, 2);
            cells[2] = FixedToStr(s.SLIP_NO);
            cells[3] = FixedToStr(r.DispKind);
            cells[4] = FixedToStr(s.CSTM_NM);
            if (s.BRANCH_NM[0])
                cells[4] += QStringLiteral("／") + FixedToStr(s.BRANCH_NM);
            cells[5] = ImpTradeMoney(s.TRD_GAK);
        }
        for (int c = 0; c < kImpTradeCols; ++c)
            sgrSlip->SetCells(Cols.value(c, c), i + 1, cells[c]);
    }
}

void TFMQBCFImpTrade::SetKeys()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    ImpTradeKey(btnF2, QStringLiteral("前頁"));
    ImpTradeKey(btnF3, QStringLiteral("次頁"));
    // While a slip is on display, F4 and the settings key get no caption here, so neither a store
    // nor a new reading can be started from them.
    if (!FShowingSlip)
        ImpTradeKey(btnF4, CFMODE == MODE_DISP ? QStringLiteral("確認終了") : QStringLiteral("一括更新"));
    ImpTradeKey(btnF10, QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    if (!FShowingSlip)
        ImpTradeKey(btnTb1, QStringLiteral("詳細設定"));
    ImpTradeKey(btnTb5, CanOutputMenu(MenuString()) ? QStringLiteral("ﾌｧｲﾙ切出") : QString());
    EndControlButtonUpdate();
}

void TFMQBCFImpTrade::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The list gets the key first; only what it does not use goes on to the base form.
    if (KwListKey(sgrSlip, Key, Shift, [this] { ShowSlip(); }))
        return;
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBCFImpTrade::btnF4Click()
{
    if (CFMODE == MODE_DISP) {
        RetKey = 115;
        Close();
        return;
    }
    // One slip with an error blocks the whole store, not just its own row.
    if (!READ_FLG) {
        ErrorMessage(QStringLiteral("読み込み対象外のデータまたは更新できない不完全なデータがあります。\n再度データを作成してください。"),
                     {dbkOk}, dbkOk, 133);
        return;
    }
    StoreAll();
}

// Checks everything before anything is written: first the balances, then the invoiced periods,
// then the final question. Only after a Yes are the slips prepared, backed up and stored.
void TFMQBCFImpTrade::StoreAll()
{
    // Storing changes shared data: the role must be allowed to update here.
    if (!CanUpdateMenu(MenuString())) {
        ErrorMessage(QStringLiteral("このメニューの更新権限がありません。"));
        return;
    }
    const int n = DMIMPTRADE->GetResultCount();
    sgrSlip->SetRow(1);
    // While storing the keys and the guide are hidden and the list is
    // disabled; all come back however the store ends.
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    EndControlButtonUpdate();
    ClearGuideMessage();
    sgrSlip->setEnabled(false);
    // Its destructor runs at each return below. SetKeys reads CFMODE at that moment, so a path
    // that should end with the closing key must set CFMODE before it returns.
    struct Enable {
        TFMQBCFImpTrade* F;
        ~Enable()
        {
            F->sgrSlip->setEnabled(true);
            F->SetKeys();
            F->DspGuideMessage(QStringLiteral("ダブルクリックまたはエンター・キーで選択してください。"));
        }
    } enable{this};
    // The balance check and the invoiced-period checks run under one wait
    // window, closed only while a question is asked.
    ShowWaitMessage(this, QStringLiteral("取引データ読み込み"), QStringLiteral("データをチェック中"));
    // Receives the index of the result that breaks the limit, used to select its row and to choose
    // between the receivable and the payable message.
    int bad = -1;
    const bool zanOk = DMIMPTRADE->CheckSaikenZandaka(bad);
    if (!zanOk) {
        CloseWaitMessage();
        sgrSlip->SetRow(RowOfResult(bad));
        const int k = DMIMPTRADE->GetTradeRec(bad).KND_DENPYO;
        const bool ur = k == 2 || k == 4;
        ErrorMessage(QStringLiteral("%1が有効桁数を超えています。").arg(ur ? QStringLiteral("売掛金残高") : QStringLiteral("買掛金残高")),
                     {dbkOk}, dbkOk, ur ? 708 : 709);
        CFMODE = MODE_DISP;
        SetKeys();
        return;
    }
    for (int i = 0; i < n; ++i) {
        const TTrade_Rec r = DMIMPTRADE->GetTradeRec(i);
        // Already stored by an earlier run of this method, so it is not asked about again.
        if (r.IS_DATA_UPDATE == 1)
            continue;
        TSlip_Rec s = DMIMPTRADE->GetSlipRec(r.INDEX);
        if (!DMIMPTRADE->CheckErrorBil(s))
            continue;
        sgrSlip->SetRow(RowOfResult(i));
        CloseWaitMessage();
        // Declining leaves CFMODE alone, so F4 still offers the store and the user can start over.
        if (!DMIMPTRADE->MsgCheckBil(i, s))
            return;
        ShowWaitMessage(this, QStringLiteral("取引データ読み込み"), QStringLiteral("データをチェック中"));
    }
    CloseWaitMessage();
    sgrSlip->SetRow(1);
    if (ConfirmMessage(QStringLiteral("更新しますか？"), {dbkYes, dbkNo}, dbkYes) != dmrYes)
        return;
    ShowWaitMessage(this, QStringLiteral("取引データ読み込み"), QStringLiteral("更新準備中"));
    // All rows are prepared before BackupSlipList, so the backup holds the slips as they are after
    // Set_BeforeUpdate.
    for (int i = 0; i < n; ++i)
        if (DMIMPTRADE->GetTradeRec(i).IS_DATA_UPDATE != 1)
            DMIMPTRADE->Set_BeforeUpdate(DMIMPTRADE->GetTradeRec(i));
    DMIMPTRADE->BackupSlipList();
    CloseWaitMessage();
    ShowWaitMessage(this, QStringLiteral("取引データ読み込み"), QStringLiteral("データベースを更新中"));
    QString log;
    // The callback selects the row being stored and rewrites its result cell, found through Cols
    // because the user may have moved that column.
    const int code = DMIMPTRADE->Execute_ReadSlips(log, [this](int Index, bool) {
        sgrSlip->SetRow(RowOfResult(Index));
        sgrSlip->SetCells(Cols.value(0, 0), RowOfResult(Index), TradeResultText(DMIMPTRADE->GetTradeRec(Index)));
    });
    CloseWaitMessage();
    // With an error code no row is marked as stored, the files stay where they are and CFMODE is
    // unchanged, so F4 remains the store key.
    if (code != 0) {
        ErrorMessage(QStringLiteral("取引データにエラーが見つかりました。エラーコード：%1").arg(code), {dbkOk}, dbkOk, 135);
    } else {
        const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuString()) : 0;
        // The slips are stored by now, so a failing log entry is only noted and the remaining
        // steps still run.
        try {
            TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, seq, 8, log, GetNow(), 0);
        } catch (const std::exception& e) {
            WriteErrorLog(this, e);
        }
        for (int i = 0; i < n; ++i) {
            // This is a copy; the mark reaches the list only through UpdateTradeList. It is what
            // makes the loops above skip the row.
            TTrade_Rec r = DMIMPTRADE->GetTradeRec(i);
            r.IS_DATA_UPDATE = 1;
            DMIMPTRADE->UpdateTradeList(i, r);
        }
        // Stays false if MoveCsvFile throws, so an exception and a plain refusal lead to the same
        // message.
        bool moved = false;
        try {
            moved = DMIMPTRADE->MoveCsvFile();
        } catch (const std::exception& e) {
            WriteErrorLog(this, e);
        }
        if (!moved)
            ErrorMessage(QStringLiteral("読み込み済ファイルの移動に失敗しました。"), {dbkOk}, dbkOk, 136);
        CFMODE = MODE_DISP;
    }
    // Counterpart of BackupSlipList, run after an error code as well as after success.
    DMIMPTRADE->RestoreSlipList();
    InfoMessage(QStringLiteral("取引データの読み込みが完了しました。"));
    FillList();
    SetKeys();
}

// Searches from Row in steps of Dir, 1 or -1, for a result without error. If row 3 of 5 has an
// error, going down from 2 gives 4. Returns -1 when none is left; a Dir of 0 would not advance.
int TFMQBCFImpTrade::NeighbourRow(int Row, int Dir) const
{
    const int n = DMIMPTRADE ? DMIMPTRADE->GetResultCount() : 0;
    for (int r = Row + Dir; r >= 1 && r <= n; r += Dir)
        if (DMIMPTRADE->GetTradeRec(r - 1).ERR_NO == 0)
            return r;
    return -1;
}

void TFMQBCFImpTrade::ShowSlip()
{
    if (!DMIMPTRADE || FShowingSlip)
        return;
    const int row = sgrSlip->Row();
    if (row < 1 || row > DMIMPTRADE->GetResultCount())
        return;
    const TTrade_Rec r = DMIMPTRADE->GetTradeRec(row - 1);
    // Rows with an error cannot be opened, and NeighbourRow skips them for the same reason when
    // paging from slip to slip.
    if (r.ERR_NO != 0)
        return;
    // Set before the form opens, so that a second Enter or double click is ignored and SetKeys
    // withholds the keys that would change the list.
    FShowingSlip = true;
    SetKeys();
    // Makes the two paging functions, back and forward. Each holds its own copy of Dir and so
    // stays usable after step is gone. At the end of the list Idx and Kind are left untouched;
    // otherwise the selected row moves along with the slip.
    auto step = [this](int Dir) {
        return [this, Dir](int& Idx, int& Kind, bool& IsEOF, bool& IsChange) {
            IsChange = false;
            const int next = NeighbourRow(sgrSlip->Row(), Dir);
            if (next < 0) {
                IsEOF = true;
                return;
            }
            IsEOF = false;
            sgrSlip->SetRow(next);
            const TTrade_Rec t = DMIMPTRADE->GetTradeRec(next - 1);
            Idx = t.INDEX;
            Kind = t.KND_DENPYO;
        };
    };
    const bool shown = DMIMPTRADE->ExecuteDispSlip(r.INDEX, r.KND_DENPYO, step(-1), step(1), [this](TObject*) {
        FShowingSlip = false;
        SetKeys();
    });
    // A slip whose form could not be shown leaves the list as it was, its
    // keys back, instead of waiting for a form that never closes.
    if (!shown && FShowingSlip) {
        FShowingSlip = false;
        SetKeys();
    }
}

void TFMQBCFImpTrade::Settings()
{
    const QString before = DMIMPTRADE ? DMIMPTRADE->ImportFolder() : QString();
    std::unique_ptr<TFMQBWNImpoertTrdCSV> w(new TFMQBWNImpoertTrdCSV(this));
    w->SetMenuString(MenuString());
    w->DMIMPTRADE = DMIMPTRADE;
    const Word key = w->Execute_CF();
    w.reset();
    const QString after = DMIMPTRADE ? DMIMPTRADE->ImportFolder() : QString();
    // Reading again is needed only if the settings were accepted and the folder really changed. In
    // the other cases the list is just redrawn.
    if (key != 13 || after == before) {
        FillList();
        SetKeys();
        return;
    }
    // The lock belongs to the former folder; FirstActivate takes one for the new folder if there
    // are files in it.
    ReleaseLock();
    TFMQBMCImpTrade mc(this);
    mc.SetMenuString(MenuString());
    mc.DMIMPTRADE = DMIMPTRADE;
    if (mc.DispInfo() != 13) {
        // The new folder was not confirmed, so the slips read from the former one are dropped and
        // F4 only closes.
        CFMODE = MODE_DISP;
        DMIMPTRADE->ClearSlipList();
        FillList();
        SetKeys();
        return;
    }
    DMIMPTRADE->MakeFileList();
    FActivated = true;
    // Called directly because FormActivate runs it only for the first activation.
    FirstActivate();
}
