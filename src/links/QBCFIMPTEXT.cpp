/*
 * Shows the rows of a master CSV already read into TDMIMPEXPTEXT and, once the user agrees, has
 * that module store them while their outcomes appear in the grid. Execute sets the kind and the
 * module, FormShow shapes and fills the grid, and F4 goes through btnF4Click to ImportMasters or
 * ImportAccounts. TorikomiGrid is the shared state: row 0 is the heading, data starts at row 1,
 * and both the grid and the result list are drawn from it. Completed runs pass through AfterRun,
 * which makes F4 the closing key and the return value 13.
 */
#include "links/QBCFIMPTEXT.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "util/TDM_001.h"
#include "links/QBDMIMPEXPTEXT.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "report/QBPR_001.h"
#include "controls/ssButtons.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <memory>

namespace {

// Empty until SetPrintResultFunc fills it; one function shared by all instances of the form, not a
// setting of one form.
TFMQBCFIMPTEXT::TPrintResultFunc PrintResultFunc;

QString KindCaption(int Kind)
{
    switch (Kind) {
    case mckToku: return QStringLiteral("得意先台帳の取り込み");
    case mckSire: return QStringLiteral("仕入先台帳の取り込み");
    case mckGods: return QStringLiteral("商品台帳の取り込み");
    case mckGrup: return QStringLiteral("商品組台帳の取り込み");
    default: return QStringLiteral("仕入先の振込元・振込先口座の取り込み");
    }
}

// Not the same split as KindCaption: here mckCskz has its own case and the default means banks and
// branches, whereas KindCaption lets mckCskz fall into its default. A new kind needs a look at
// both.
QString LogNote(int Kind)
{
    switch (Kind) {
    case mckToku: return QStringLiteral("得意先");
    case mckSire: return QStringLiteral("仕入先");
    case mckGods: return QStringLiteral("商品");
    case mckGrup: return QStringLiteral("商品組");
    case mckCskz: return QStringLiteral("振込元・振込先口座");
    default: return QStringLiteral("銀行・支店");
    }
}

// An empty caption leaves the key visible but disabled. SetRunning depends on this: it reads the
// caption to know which keys may come back after a run.
void SetKey(TssButton* B, const QString& Caption)
{
    B->SetCaption(Caption);
    B->SetEnabled(!Caption.isEmpty());
    B->setVisible(true);
}

}  // namespace

void TFMQBCFIMPTEXT::SetPrintResultFunc(TPrintResultFunc Func)
{
    PrintResultFunc = std::move(Func);
}

TFMQBCFIMPTEXT::TFMQBCFIMPTEXT(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFIMPTEXT"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFIMPTEXT"));
    SetClientSize(1040, 640);
    pnlImpHead = new TPanel(this, this);
    pnlImpHead->SetName(QStringLiteral("pnlImpHead"));
    pnlImpHead->SetBounds(0, 60, 1040, 44);
    pnlTitle = new TPanel(this, pnlImpHead);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlTitle->Alignment = TAlignment::taLeftJustify;
    pnlTitle->SetBounds(8, 8, 520, 28);
    cbxUpdate = new TCheckBox(this, pnlImpHead);
    cbxUpdate->SetName(QStringLiteral("cbxUpdate"));
    cbxUpdate->setGeometry(560, 4, 460, 36);
    sgrMain = new TssStringGrid(this, this);
    sgrMain->SetName(QStringLiteral("sgrMain"));
    sgrMain->SetFixedCols(0);
    sgrMain->SetFixedRows(1);
    sgrMain->SetDefaultColWidth(120);
    sgrMain->SetDefaultRowHeight(22);
    sgrMain->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goColMoving});
    sgrMain->setGeometry(0, 106, 1040, 440);
    // Keeps Cols in step with the drag. CopyRow places its cells through Cols, so a move that was
    // not recorded would put later outcomes under the wrong heading.
    sgrMain->OnColumnMoved = [this](TObject*, int From, int To) { MoveGridColumnOrder(From, To, Cols); };

    btnF2->OnClick = [this](TObject*) {
        // At least one row, so the key still moves when no full row is visible. With 18 visible
        // rows, row 10 gives max(1, 10 - 18) = 1, the first row below the heading.
        const int page = std::max(1, sgrMain->VisibleRowCount());
        sgrMain->SetRow(std::max(sgrMain->FixedRows(), sgrMain->Row() - page));
    };
    btnF3->OnClick = [this](TObject*) {
        const int page = std::max(1, sgrMain->VisibleRowCount());
        sgrMain->SetRow(std::min(sgrMain->RowCount() - 1, sgrMain->Row() + page));
    };
    btnF4->OnClick = [this](TObject*) { btnF4Click(); };
    btnF10->OnClick = [this](TObject*) { Close(); };
    btnTb5->OnClick = [this](TObject*) { ExportGridText(sgrMain, MenuString(), true, true); };
    btnTb6->OnClick = [this](TObject*) { PrintResult(true); };
    btnTb7->OnClick = [this](TObject*) { PrintResult(false); };
    DoCreate();
}

TFMQBCFIMPTEXT::~TFMQBCFIMPTEXT()
{
    DoDestroy();
}

// The module is kept as a plain pointer and used during the whole modal show, so the caller must
// keep it alive until this returns. RetKey stays 3 unless AfterRun changes it.
int TFMQBCFIMPTEXT::Execute(int LK_KNDDAITYO, TDMIMPEXPTEXT* LK_DMIMPEXPTEXT)
{
    RetKey = 3;
    KNDDAITYO = LK_KNDDAITYO;
    DMIMPEXPTEXT = LK_DMIMPEXPTEXT;
    ShowModal();
    return RetKey;
}

void TFMQBCFIMPTEXT::FormShow(TObject* Sender)
{
    cbxUpdate->SetCaption(KNDDAITYO == mckCskz ? QStringLiteral("振込先口座の銀行名や支店名で、\r\n銀行情報や支店情報を上書きする")
                                               : QStringLiteral("同一コードの台帳を上書きする"));
    // Overwriting has to be chosen anew each time the form is shown.
    cbxUpdate->SetChecked(false);
    const int n = MasterCsvColumnCount(KNDDAITYO);
    // Two columns stand before those of the CSV, the second being the status. For a kind with 10
    // CSV columns the grid gets 12, and the loop below treats 2 to 11.
    sgrMain->SetColCount(2 + n);
    sgrMain->SetColWidths(0, 50);
    sgrMain->SetColWidths(1, 260);
    for (int c = 2; c < 2 + n; ++c) {
        sgrMain->SetFixedColAlignment(c, TAlignment::taCenter);
        // The supplier columns of the accounts stand out.
        if (KNDDAITYO == mckCskz && c <= 5)
            sgrMain->SetColColor(c, clInfoBk);
    }
    TFMWGPR_011::FormShow(Sender);
    pnlImpHead->SetColor(GetHeadPanelColor());
    SetCaption(KindCaption(KNDDAITYO));
    pnlTitle->SetCaption(QStringLiteral(" ") + Caption());
    // Loaded on the first show only, so a later show does not put the saved layout over the
    // columns as they stand. It must come before FillGrid, which needs Cols to place the cells.
    if (!FLayoutLoaded) {
        FLayoutLoaded = true;
        LoadGridLayout(QStringLiteral("TFMQBCFIMPTEXT/sgrMain"), sgrMain, Cols, 2 + n);
    }
    SetButtons();
    DspGuideMessage(QStringLiteral("ファンクション・キーで選択してください。"));
    if (mnuitmRefresh)
        mnuitmRefresh->setEnabled(false);
    FillGrid();
}

void TFMQBCFIMPTEXT::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    sgrMain->setFocus();
}

void TFMQBCFIMPTEXT::SetButtons()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetKey(btnF2, QStringLiteral("前頁"));
    SetKey(btnF3, QStringLiteral("次頁"));
    // A size of 1 is a heading without data, so there is nothing to import and F4 offers to close.
    const bool empty = !DMIMPEXPTEXT || DMIMPEXPTEXT->TorikomiGrid.size() < 2;
    SetKey(btnF4, FDone || empty ? QStringLiteral("確認終了") : QStringLiteral("一括取込"));
    SetKey(btnF10, QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    const bool out = CanOutputMenu(MenuString());
    SetKey(btnTb6, out ? QStringLiteral("ﾌﾟﾚﾋﾞｭｰ") : QString());
    SetKey(btnTb7, out ? QStringLiteral("印刷開始") : QString());
    SetKey(btnTb5, out && FDone ? QStringLiteral("ﾌｧｲﾙ切出") : QString());
    EndControlButtonUpdate();
}

// Copies one row of TorikomiGrid to the same row of the grid. Without Whole only column 1, the
// status, is rewritten, which is enough when nothing else in the row has changed. A row past the
// end, or no module, is ignored.
void TFMQBCFIMPTEXT::CopyRow(int Row, bool Whole)
{
    if (!DMIMPEXPTEXT || Row >= DMIMPEXPTEXT->TorikomiGrid.size())
        return;
    const QStringList& src = DMIMPEXPTEXT->TorikomiGrid[Row];
    for (int c = 0; c < src.size(); ++c) {
        if (!Whole && c != 1)
            continue;
        sgrMain->SetCells(Cols.value(c, c), Row, src[c]);
    }
}

void TFMQBCFIMPTEXT::FillGrid()
{
    const int rows = DMIMPEXPTEXT ? int(DMIMPEXPTEXT->TorikomiGrid.size()) : 1;
    // The grid keeps one row below its fixed heading even when there is no data: sizes 0 and 1
    // both give 2 rows, the second one blank.
    sgrMain->SetRowCount(std::max(2, rows));
    for (int r = 0; r < rows; ++r)
        CopyRow(r, true);
}

void TFMQBCFIMPTEXT::SetRunning(bool Running)
{
    // Locks the keys during a run, as ProcessPaint is called between rows. Afterwards a key
    // returns only if it has a caption, so one that SetButtons left empty stays disabled.
    for (TssButton* b : {btnF2, btnF3, btnF4, btnF10, btnTb5, btnTb6, btnTb7})
        b->SetEnabled(!Running && !b->Caption().isEmpty());
    pnlImpHead->setEnabled(!Running);
    // While the rows are stored the grid shows the row in hand whole.
    sgrMain->SetOptions(Running ? sgrMain->Options() << goRowSelect : sgrMain->Options() >> goRowSelect);
}

void TFMQBCFIMPTEXT::btnF4Click()
{
    // The caption is the state here: SetButtons decides between closing and importing, and this
    // compares the same text. Changing the wording in one place only would send the closing key
    // into the import.
    if (btnF4->Caption().trimmed() == QStringLiteral("確認終了")) {
        Close();
        return;
    }
    const bool over = cbxUpdate->Checked();
    const QString q = over ? QStringLiteral("表示されている内容で台帳を取り込みます。\nすでに同じコードで登録されている台帳は、この内容で上書きされます。\nよろしいですか？")
                           : QStringLiteral("表示されている内容で台帳を取り込みます。\nよろしいですか？");
    // With overwriting on, the default answer is No, so a hasty Enter does not replace existing
    // records.
    if (ConfirmMessage(q, {dbkYes, dbkNo}, over ? dbkNo : dbkYes) != dmrYes)
        return;
    if (KNDDAITYO == mckCskz)
        ImportAccounts();
    else
        ImportMasters();
}

void TFMQBCFIMPTEXT::AfterRun()
{
    // Set before SetButtons, which reads it to turn F4 into the closing key and to offer the text
    // export.
    FDone = true;
    RetKey = 13;
    cbxUpdate->setVisible(false);
    SetRunning(false);
    SetButtons();
}

// Opens no transaction itself; the caller must have one running. A refused entry becomes an
// exception, so that the caller's catch handles it like any other failure.
void TFMQBCFIMPTEXT::WriteImportLog()
{
    const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuString()) : 0;
    if (!TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, seq, 7, LogNote(KNDDAITYO), GetNow(), 0))
        throw Exception(QStringLiteral("操作ログを書き込めませんでした。"));
}

void TFMQBCFIMPTEXT::ImportMasters()
{
    const bool over = cbxUpdate->Checked();
    const bool server = TLK_EXEINFO.Edition == 4;
    if (server && over && DMQB_LOCK) {
        // Overwriting while others work could change what they are looking at.
        QString computer, user = TLK_EXEINFO.UserID;
        // Leaves before CreateDM and SetRunning, so nothing has to be undone and F4 can be pressed
        // again later.
        if (DMQB_LOCK->IsAnyOneLogin(computer, user, true))
            return;
        DMQB_LOCK->UpdPSWDLockMenu(QStringLiteral("TORIKOMI"), TLK_EXEINFO.UserID);
    }
    DMIMPEXPTEXT->CreateDM(KNDDAITYO);
    SetRunning(true);
    // The row is current while it is stored, so that the messages of its
    // store appear on the row they are about.
    DMIMPEXPTEXT->ImportRows(
        KNDDAITYO, over, [this](int Row) { sgrMain->SetRow(Row); },
        [this](int Row, bool Whole) {
            CopyRow(Row, Whole);
            ProcessPaint(sgrMain);
        });
    DMIMPEXPTEXT->FreeDM(KNDDAITYO);
    // Comes before the link update and the log, so a failure in either still leaves the form
    // finished with 13.
    AfterRun();
    if ((KNDDAITYO == mckToku || KNDDAITYO == mckSire) && DMQB_MRL && DMQB_MRL->GetLinkVersion() > 0 &&
        DMQB_MRL->IsUseLink(TLK_EXEINFO.CompanyCd, QB)) {
        try {
            // A failure here is only written to the error log; the stored rows stay and the run
            // goes on.
            RunWithMainDbSuspended([] { DMQB_MRL->UpdateData(TLK_EXEINFO.CompanyCd, QB, DB_CSTM); });
        } catch (const std::exception& e) {
            WriteErrorLog(this, e);
        }
    }
    // The same condition as where the menu was locked, so the lock is lifted only by a run that
    // set it.
    if (server && over && DMQB_LOCK)
        DMQB_LOCK->UpdPSWDLockMenu(QString(), TLK_EXEINFO.UserID);
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    try {
        // Covers the log entry alone. The rows were stored earlier by ImportRows, so a failing log
        // is reported without taking them back.
        c->StartTransaction();
        WriteImportLog();
        c->Commit();
    } catch (const std::exception& e) {
        c->RollbackAll();
        WriteErrorLog(this, e);
        QBErrorBox(ExceptionText(e));
    }
}

void TFMQBCFIMPTEXT::ImportAccounts()
{
    const bool over = cbxUpdate->Checked();
    const QString computer = TLK_EXEINFO.ComputerName().left(20);
    const QString me = QStringLiteral("基本情報の取り込み");
    QString user, comp;
    if (DMQB_LOCK) {
        // Asked before this run writes its own TORIKOMIMN entry, which a later check could
        // otherwise meet.
        if (DMQB_LOCK->IsNowTorikomi(user, comp)) {
            DMQB_LOCK->LockErrorMessage_Menu(user, comp, QStringLiteral("TORIKOMIMN"), me);
            return;
        }
        DMQB_LOCK->WriteLockMenu(QStringLiteral("TORIKOMIMN"), computer, TLK_EXEINFO.UserID);
        const bool fb = DMQB_LOCK->IsNowFBRendo(user, comp);
        // When fb is true the second check is not called, so user and comp still name the holder
        // that the message reports.
        if (fb || DMQB_LOCK->IsNowCstmKoza(user, comp)) {
            DMQB_LOCK->LockErrorMessage_Menu(user, comp, fb ? QStringLiteral("FBRENDOMN") : QStringLiteral("CSTMKOZAMN"), me);
            DMQB_LOCK->DeleteLockMenu(QStringLiteral("TORIKOMIMN"), computer, TLK_EXEINFO.UserID);
            return;
        }
    }
    DMIMPEXPTEXT->CreateDM(KNDDAITYO);
    SetRunning(true);
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    // Declared outside the try so the catch can tell where the run stopped. With 5 data rows the
    // size is 6: a failure at row 3 marks row 3, while one in the log or the commit finds row at
    // 6, and one before the loop finds 0; neither marks a row.
    int row = 0;
    try {
        // All rows or none: the accounts of a file belong together.
        c->StartTransaction();
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate();
        DMIMPEXPTEXT->GetJisyaBankSeq();
        for (row = 1; row < DMIMPEXPTEXT->TorikomiGrid.size(); ++row) {
            sgrMain->SetRow(row);
            DMIMPEXPTEXT->GRIDTODB(KNDDAITYO, row, over);
            CopyRow(row, true);
            ProcessPaint(sgrMain);
        }
        WriteImportLog();
        c->Commit();
    } catch (const std::exception& e) {
        if (row >= 1 && row < DMIMPEXPTEXT->TorikomiGrid.size()) {
            DMIMPEXPTEXT->Status(row) = QStringLiteral("ｴﾗｰ");
            CopyRow(row, false);
        }
        DMIMPEXPTEXT->StoreFailed(e, 734, 735);
    }
    DMIMPEXPTEXT->FreeDM(KNDDAITYO);
    AfterRun();
    if (DMQB_LOCK)
        DMQB_LOCK->DeleteLockMenu(QStringLiteral("TORIKOMIMN"), computer, TLK_EXEINFO.UserID);
}

// Builds the print lines from TorikomiGrid rather than from the grid, so moved columns do not
// matter. The heading row is skipped.
QList<TDAITYOREC> TFMQBCFIMPTEXT::ResultLines() const
{
    QList<TDAITYOREC> lines;
    if (!DMIMPEXPTEXT)
        return lines;
    const int nameNo = KNDDAITYO == mckToku || KNDDAITYO == mckCskz ? 2 : 1;
    // -1 means the kind has no second text. A supplier, for instance, takes its name from cell 1
    // and this text from cell 3, a customer from 2 and 4.
    const int subNo = KNDDAITYO == mckToku ? 4 : KNDDAITYO == mckGrup ? -1 : 3;
    for (int r = 1; r < DMIMPEXPTEXT->TorikomiGrid.size(); ++r) {
        TDAITYOREC l;
        const QString code = DMIMPEXPTEXT->Cell(r, 0);
        bool ok = false;
        const int v = code.toInt(&ok);
        // Goods codes are kept as text. The others are numbers padded with zeros: 45 becomes 045
        // for a goods group and 000045 for the rest. A code that is no number leaves SCode empty.
        if (KNDDAITYO == mckGods)
            l.SCode = code;
        else if (ok)
            l.SCode = QString::asprintf(KNDDAITYO == mckGrup ? "%3.3d" : "%6.6d", v);
        l.Name = DMIMPEXPTEXT->Cell(r, nameNo);
        l.SubName = subNo < 0 ? QString() : DMIMPEXPTEXT->Cell(r, subNo);
        l.StrResult = DMIMPEXPTEXT->Status(r);
        if (KNDDAITYO == mckCskz) {
            l.StrResult.replace(QStringLiteral("取り込み対象外"), QStringLiteral("取込対象外"));
            if (l.StrResult.contains(QStringLiteral("取り込み済"))) {
                l.StrResult.replace(QStringLiteral("取り込み済"), QStringLiteral("取込済"));
                l.StrResult.replace(QStringLiteral("上書き"), QStringLiteral("上書"));
                l.StrResult.replace(QStringLiteral("銀行名・支店名"), QStringLiteral("銀行･支店"));
            }
        }
        // Cut after the status has been shortened, so that less of its text is lost at the limit.
        l.SCode = l.SCode.left(16);
        l.Name = l.Name.left(32);
        l.SubName = l.SubName.left(32);
        l.StrResult = l.StrResult.left(64);
        lines << l;
    }
    return lines;
}

void TFMQBCFIMPTEXT::PrintResult(bool Preview)
{
    if (!DMIMPEXPTEXT || DMIMPEXPTEXT->TorikomiGrid.size() < 2)
        return;
    const QList<TDAITYOREC> lines = ResultLines();
    if (PrintResultFunc) {
        PrintResultFunc(KNDDAITYO, lines, Preview);
        return;
    }
    if (Preview)
        BeginPreview();
    {
        // The inner block destroys the report form before EndPreview is called.
        std::unique_ptr<TFMQBPRIMPTEXT> p(TFMQBPR_001::Create<TFMQBPRIMPTEXT>(this));
        p->Execute(KNDDAITYO, lines);
    }
    if (Preview)
        EndPreview();
}
