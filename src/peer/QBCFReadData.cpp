/*
 * Takes in sets of trade data from peers: a set is read into work tables, listed as estimates and
 * then as slips, posted row by row and closed before the next one is fetched. ReadNextSet fetches
 * a set, ChooseList picks the list, and ShowList displays it or, when it is empty, passes straight
 * on to BulkUpdate, which posts and leads to the next list or set. CFKind tells which list is
 * current and CFMode whether F4 posts or closes. A single row can also be opened in FMQBMCRDSlip;
 * FRowOpen blocks posting until AfterRow runs. EstmList and SlipList mirror the work tables, with
 * item i shown in grid row i + 1.
 */
#include "peer/QBCFReadData.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "shell/QBKwScreenParts.h"
#include "peer/QBReadData.h"
#include "peer/QBMCPtoP.h"
#include "peer/QBMCRDSlip.h"
#include "peer/QBPRREADDATA.h"
#include "peer/QB_PtoP.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDUnitBatch.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Keys.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QDate>
#include <QProgressBar>
#include <cmath>

namespace {

// Both lists have this many columns; the widths, alignments, headings, cell arrays and saved
// layouts all rely on it.
constexpr int kRdCols = 6;
constexpr int kRdGridTop = 96;
// The lock message other PCs see while this PC finishes a set.
constexpr int kRdLockMsg = 4559;

// Shared by all instances of the form. When set, RunPrint hands the whole job to it instead of
// building a list itself.
TFMQBCFReadData::TPrintFunc RdPrintFunc;

QString RdMonthDay(int Ymd)
{
    // Splits a yyyymmdd number: 20241005 gives 2024, 10 and 5. Zero, a negative number or an
    // impossible day such as 20240230 gives an empty text, so the cell stays blank.
    if (Ymd <= 0 || !QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid())
        return QString();
    return FormatWareki(QStringLiteral("zm.zd"), YmdToDate(Ymd));
}

QString RdPartner(const QString& Name, const QString& Branch)
{
    return Branch.isEmpty() ? Name : Name + QStringLiteral("／") + Branch;
}

qint64 RdYen(double V)
{
    // Halves round away from zero: 1234.5 becomes 1235 and -1234.5 becomes -1235.
    return qint64(std::llround(V));
}

TssStringGrid* RdMakeGrid(TFMQBCFReadData* F, const QString& Name)
{
    auto* g = new TssStringGrid(F, F);
    g->SetName(Name);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    g->SetColCount(kRdCols);
    g->SetRowCount(2);
    g->SetDefaultRowHeight(22);
    g->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goColMoving, goRowSelect});
    // Both grids get the same place, because FillGrid shows one and hides the other.
    g->setGeometry(0, kRdGridTop, 1040, 460);
    const int widths[kRdCols] = {220, 80, 80, 140, 300, 120};
    for (int c = 0; c < kRdCols; ++c)
        g->SetColWidths(c, widths[c]);
    return g;
}

} // namespace

void TFMQBCFReadData::SetPrintFunc(TPrintFunc Func)
{
    RdPrintFunc = std::move(Func);
}

TFMQBCFReadData::TFMQBCFReadData(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFReadData"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFReadData"));
    SetCaption(QStringLiteral("ピアＰＣからの取引ﾃﾞｰﾀ読込"));
    SetClientSize(1040, 660);
    // Each grid has its own section, so the column layouts of estimates and slips are saved and
    // restored independently.
    ESectionName = QStringLiteral("TFMQBCFReadData/sgrEstm");
    SSectionName = QStringLiteral("TFMQBCFReadData/sgrSlip");
    pnlHead = new TPanel(this, this);
    pnlHead->SetName(QStringLiteral("pnlHead"));
    pnlHead->setGeometry(0, 64, 1040, 30);
    pnlSystem = new TPanel(this, pnlHead);
    pnlSystem->SetName(QStringLiteral("pnlSystem"));
    pnlSystem->setGeometry(0, 0, 520, 30);
    pnlSystem->Alignment = TAlignment::taLeftJustify;
    pnlUserName = new TPanel(this, pnlHead);
    pnlUserName->SetName(QStringLiteral("pnlUserName"));
    pnlUserName->setGeometry(520, 0, 520, 30);
    pnlUserName->Alignment = TAlignment::taRightJustify;
    sgrEstm = RdMakeGrid(this, QStringLiteral("sgrEstm"));
    sgrSlip = RdMakeGrid(this, QStringLiteral("sgrSlip"));
    // Dragging a column also updates the order list, through which FillGrid and BulkUpdate find
    // the grid column of a value. Without this, the next fill would write into the wrong columns.
    sgrEstm->OnColumnMoved = [this](TObject*, int From, int To) { MoveGridColumnOrder(From, To, ECols); };
    sgrSlip->OnColumnMoved = [this](TObject*, int From, int To) { MoveGridColumnOrder(From, To, SCols); };
    sgrEstm->OnDblClick = [this](TObject*) { OpenRow(); };
    sgrSlip->OnDblClick = [this](TObject*) { OpenRow(); };
    pnlBar = new TPanel(this, this);
    pnlBar->SetName(QStringLiteral("pnlBar"));
    pnlBar->setGeometry(270, 300, 500, 40);
    prgBar = new QProgressBar(pnlBar);
    prgBar->setObjectName(QStringLiteral("prgBar"));
    prgBar->setGeometry(10, 10, 480, 20);
    pnlBar->setVisible(false);

    btnF2->OnClick = [this](TObject*) {
        TssStringGrid* g = Grid();
        // At least one row, so the key still moves the cursor when the grid reports no visible
        // rows. With 20 visible rows, F2 goes from row 25 to row 5 and then stops at the first
        // data row.
        const int page = std::max(1, g->VisibleRowCount());
        g->SetRow(std::max(g->FixedRows(), g->Row() - page));
    };
    btnF3->OnClick = [this](TObject*) {
        TssStringGrid* g = Grid();
        const int page = std::max(1, g->VisibleRowCount());
        g->SetRow(std::min(g->RowCount() - 1, g->Row() + page));
    };
    btnF4->OnClick = [this](TObject*) {
        // In MODE_DISP there is no set left to post, so F4 only closes the form.
        if (CFMode == MODE_DISP) {
            RetKey = 115;
            Close();
            return;
        }
        BulkUpdate();
    };
    btnF6->OnClick = [this](TObject*) { SwitchF6(); };
    btnF10->OnClick = [this](TObject*) {
        RetKey = 121;
        Close();
    };
    btnTb5->OnClick = [this](TObject*) { ExportGridText(Grid(), MenuString(), true, true); };
    btnTb6->OnClick = [this](TObject*) { PrintList(true); };
    btnTb7->OnClick = [this](TObject*) { PrintList(false); };
    if (mnuitmRefresh)
        QObject::connect(mnuitmRefresh, &QAction::triggered, this, [this] { Refresh(); });
    DoCreate();
}

TFMQBCFReadData::~TFMQBCFReadData()
{
    DoDestroy();
}

Word TFMQBCFReadData::Execute(TDMQBReadData* LK_DMQBReadData, bool IsModal, bool IsPack, bool IsShowDlg)
{
    DMQBReadData = LK_DMQBReadData;
    FIsPack = IsPack;
    FIsShowDlg = IsShowDlg;
    // Cleared for each run, since the F4 and F10 handlers set it only when they close the form.
    RetKey = 0;
    // Made once and reused by later calls. It has to exist before the form is shown, because the
    // first activation may start reading at once, and PostVoidSlips uses it without a check.
    if (!FMQBMCRDSlip) {
        FMQBMCRDSlip = std::make_unique<TFMQBMCRDSlip>(this);
        FMQBMCRDSlip->SetMenuString(MenuString());
    }
    if (IsModal) {
        ShowModal();
        return RetKey;
    }
    // Without IsModal the call returns at once with 0, while the reading goes on under the form's
    // own events.
    Show();
    return 0;
}

void TFMQBCFReadData::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    // The column orders must be loaded before a list is filled, because FillGrid places its
    // headings and cells through them.
    LoadGridLayout(ESectionName, sgrEstm, ECols, kRdCols);
    LoadGridLayout(SSectionName, sgrSlip, SCols, kRdCols);
    for (TPanel* p : {pnlHead, pnlSystem, pnlUserName})
        p->SetColor(GetHeadPanelColor());
    CFKind = KIND_ESTM;
    CFMode = MODE_READ;
    F6_FLG = QStringLiteral("CSTM");
    sgrEstm->setVisible(false);
    sgrSlip->setVisible(true);
    SetDrillPanelVisible(true);
    FitGrids();
}

void TFMQBCFReadData::FitGrids()
{
    // The two halves of the heading share the form's width.
    const int half = width() / 2;
    pnlHead->setGeometry(0, 64, width(), 30);
    pnlSystem->setGeometry(0, 0, half, 30);
    pnlUserName->setGeometry(half, 0, width() - half, 30);
    KwFitGrid(this, sgrEstm, kRdGridTop, pnlBaseGuide);
    KwFitGrid(this, sgrSlip, kRdGridTop, pnlBaseGuide);
}

void TFMQBCFReadData::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // The form is activated again whenever the focus comes back to it, for instance after a
    // message box. The flag is set before any work, so that the dialogs below cannot start a
    // second reading.
    if (FActivated)
        return;
    FActivated = true;
    int est = 0, den = 0;
    // Data that was read earlier and still waits is listed first; a new set is fetched only when
    // there is none.
    if (DMQBReadData && DMQBReadData->IsExistReadData(est, den)) {
        if (FIsShowDlg)
            ErrorMessage(LoadStr(4579), {dbkOk}, dbkOk, 146);
        ChooseList();
        return;
    }
    ReadNextSet();
}

void TFMQBCFReadData::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // While a row is open the list keys are not offered to the grid, so Enter cannot open a second
    // row or move the cursor away.
    if (!FRowOpen && KwListKey(Grid(), Key, Shift, [this] { OpenRow(); }))
        return;
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBCFReadData::FormClose(TObject* Sender, TCloseAction& Action)
{
    SaveGridLayout(ESectionName, sgrEstm, ECols);
    SaveGridLayout(SSectionName, sgrSlip, SCols);
    // The set is closed here only if nothing waits to be posted and the read database still
    // exists. With rows left over it is kept, and the next first activation lists them again.
    int est = 0, den = 0;
    if (DMQBReadData && !DMQBReadData->IsExistReadData(est, den) && DMQBReadData->IsExistReadDB())
        FinishSet();
    TFMWGPR_011::FormClose(Sender, Action);
}

// ---------------------------------------------------------------- reading

void TFMQBCFReadData::ReadNextSet()
{
    pnlSystem->SetCaption(QString());
    pnlUserName->SetCaption(QString());
    // Emptied before the fetch, so the previous set's rows are not on view while the new one is
    // being read. Two rows are the minimum, a heading and one data row, and that data row must be
    // blanked by hand.
    EstmList.clear();
    SlipList.clear();
    sgrEstm->SetRowCount(2);
    sgrSlip->SetRowCount(2);
    for (int c = 0; c < kRdCols; ++c) {
        sgrEstm->SetCells(c, 1, QString());
        sgrSlip->SetCells(c, 1, QString());
    }
    // Paints at once, because MakeWKDB runs in this same call and the event loop would not get to
    // it before the end.
    repaint();
    int est = 0, den = 0;
    bool ok = false;
    try {
        // An exception is logged and shown, then treated like having no further set: the form ends
        // up in the display state below.
        ok = DMQBReadData && DMQBReadData->MakeWKDB(est, den, prgBar);
    } catch (const std::exception& e) {
        WriteErrorLog(this, e);
        ErrorMessage(QString::fromUtf8(e.what()));
        ok = false;
    }
    if (ok) {
        // Void slips are posted before the lists appear. LoadSlipRows leaves them out, so the user
        // never sees them as rows and BulkUpdate does not reach them.
        PostVoidSlips();
        ChooseList();
        return;
    }
    CFKind = KIND_SLIP;
    // MODE_DISP makes ShowList show the list even when it is empty. In MODE_READ an empty slip
    // list would go to BulkUpdate, which calls ReadNextSet again, and the two would call each
    // other without end.
    CFMode = MODE_DISP;
    ShowList();
}

void TFMQBCFReadData::PostVoidSlips()
{
    TFDConnection* c = FDManager()->FindConnection(QStringLiteral("DB_QB2"));
    if (!c)
        return;
    struct TVoid {
        int DataSeq;
        QString Id;
        bool IsUR;
    };
    // Gathered completely before any is posted: each query is destroyed at the end of its loop
    // pass, so none is still open on the work tables while Call_ReadSlipMukoRN runs.
    QList<TVoid> voids;
    for (const char* table : {"QB_WKURDEN", "QB_WKSIDEN"}) {
        std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
        q->ConnectionName = QStringLiteral("DB_QB2");
        q->SQL->Text = QStringLiteral("SELECT DATA_SEQ, DENPYO_ID, KND_DENPYO_INP FROM %1 WHERE IS_MUKO <> 0 AND "
                                      "KND_TEMPDATA = 1 ORDER BY DATA_SEQ, DENPYO_ID")
                           .arg(QString::fromLatin1(table));
        q->Open();
        // IsUR comes from the input kind, not from the table: kinds below 5 count as the first
        // side, the same split LoadSlipRows makes for Side.
        for (; !q->Eof(); q->Next())
            voids << TVoid{q->FieldByName(QStringLiteral("DATA_SEQ"))->GetAsInteger(),
                           q->FieldByName(QStringLiteral("DENPYO_ID"))->GetAsString(),
                           q->FieldByName(QStringLiteral("KND_DENPYO_INP"))->GetAsInteger() < 5};
    }
    // Posted in the order gathered, QB_WKURDEN first; the first false result ends the loop.
    for (const TVoid& v : voids)
        if (!FMQBMCRDSlip->Call_ReadSlipMukoRN(v.DataSeq, v.Id, v.IsUR))
            break;
}

// ---------------------------------------------------------------- the lists

QString TFMQBCFReadData::ResultText(int ErrorNo, int IsDataUpdate)
{
    // An error number takes precedence over the posted mark. BulkUpdate sets numbers up to 200 to
    // 0 once a row is posted, so a posted row still shows an error text only for a higher number.
    if (ErrorNo > 0)
        return DMQB_MASTER ? DMQB_MASTER->GetReadErrorStr(ErrorNo) : QString();
    return IsDataUpdate != 0 ? QStringLiteral("読み込み済") : QStringLiteral("ＯＫ");
}

void TFMQBCFReadData::LoadEstmRows()
{
    EstmList.clear();
    std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
        q->ConnectionName = QStringLiteral("DB_QB2");
    // The flags are read afresh along with the rows, which is how AfterRow picks up what was
    // stored while a single row was open.
    q->SQL->Text = QStringLiteral("SELECT * FROM QB_WKESDEN WHERE KND_TEMPDATA = 1 ORDER BY DATA_SEQ, EST_SEQ");
    q->Open();
    auto f = [&q](const char* N) { return q->FieldByName(QString::fromLatin1(N)); };
    for (; !q->Eof(); q->Next()) {
        TEstmRow r;
        r.DATA_SEQ = f("DATA_SEQ")->GetAsInteger();
        r.EST_SEQ = f("EST_SEQ")->GetAsInteger();
        r.EST_NO = f("EST_NO")->GetAsString().left(6);
        r.EST_YMD = f("EST_YMD")->GetAsInteger();
        r.DLV_YMD = f("DLV_YMD")->GetAsInteger();
        r.DLV_YMD_STR = f("DLV_YMD_STR")->GetAsString().left(20);
        r.CSTM_NM = f("CSTM_NM")->GetAsString().left(32);
        r.BRANCH_NM = f("BRANCH_NM")->GetAsString().left(32);
        r.EST_GOKEI_GAK = RdYen(f("EST_GOKEI_GAK")->GetAsFloat());
        r.ERROR_NO = f("ERROR_NO")->GetAsInteger();
        r.IS_DATA_UPDATE = f("IS_DATA_UPDATE")->GetAsInteger();
        r.PC_ID = f("PC_ID")->GetAsString().left(15);
        EstmList << r;
    }
}

void TFMQBCFReadData::LoadSlipRows()
{
    SlipList.clear();
    // The working date follows the latest slip read within the open months.
    const int lastOpen = DM_MOSINFO ? DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD")) : 0;
    int latest = 0;
    for (int side = 1; side <= 2; ++side) {
        const QString head = side == 1 ? QStringLiteral("QB_WKURDEN") : QStringLiteral("QB_WKSIDEN");
        const QString lines = side == 1 ? QStringLiteral("QB_WKURMEI") : QStringLiteral("QB_WKSIMEI");
        std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
        q->ConnectionName = QStringLiteral("DB_QB2");
        q->SQL->Text = QStringLiteral("SELECT D.*, M.KND_REC AS M_KND_REC, K.TRADE_NM AS M_TRADE_NM FROM %1 D "
                                      "LEFT OUTER JOIN %2 M ON (M.DATA_SEQ = D.DATA_SEQ AND M.DENPYO_ID = D.DENPYO_ID "
                                      "AND M.MEISAI_NO = 1) LEFT OUTER JOIN QB_TRADKIND K ON (K.TRADE_SEQ = "
                                      "M.TRADE_SEQ) WHERE D.IS_MUKO = 0 AND D.KND_TEMPDATA = 1 "
                                      "ORDER BY D.DATA_SEQ, D.DENPYO_ID")
                           .arg(head, lines);
        q->Open();
        auto f = [&q](const char* N) { return q->FieldByName(QString::fromLatin1(N)); };
        for (; !q->Eof(); q->Next()) {
            TSlipRow r;
            r.KND_DENPYO_INP = f("KND_DENPYO_INP")->GetAsInteger();
            // The side follows the input kind and not the table the row came from, so the list has
            // to be sorted again after both tables are read.
            r.Side = r.KND_DENPYO_INP <= 4 ? 1 : 2;
            r.DATA_SEQ = f("DATA_SEQ")->GetAsInteger();
            r.DENPYO_ID = f("DENPYO_ID")->GetAsString().left(17);
            r.SLIP_NO = f("SLIP_NO")->GetAsString().left(6);
            r.TRD_YMD = f("TRD_YMD")->GetAsInteger();
            r.CSTM_NM = f("CSTM_NM")->GetAsString().left(32);
            r.BRANCH_NM = f("BRANCH_NM")->GetAsString().left(32);
            r.DENPYO_OTLN = f("DENPYO_OTLN")->GetAsString().left(52);
            r.TRD_GAK = RdYen(f("TRD_GAK")->GetAsFloat());
            r.ERROR_NO = f("ERROR_NO")->GetAsInteger();
            r.IS_DATA_UPDATE = f("IS_DATA_UPDATE")->GetAsInteger();
            r.PC_ID = f("PC_ID")->GetAsString().left(15);
            // Record kind 5 on the first detail line overrides the input kind. Otherwise kinds 1,
            // 2, 5 and 6 have fixed names, and the rest take the trade name of that line, cut to
            // 12 characters.
            if (f("M_KND_REC")->GetAsInteger() == 5) {
                r.KindText = QStringLiteral("消費税等");
            } else {
                switch (r.KND_DENPYO_INP) {
                case 1: r.KindText = QStringLiteral("現金売上"); break;
                case 2: r.KindText = QStringLiteral("掛売上"); break;
                case 5: r.KindText = QStringLiteral("現金仕入"); break;
                case 6: r.KindText = QStringLiteral("掛仕入"); break;
                default: r.KindText = f("M_TRADE_NM")->GetAsString().left(12); break;
                }
            }
            // With an open period ending on 20250331, a slip of 20250310 can move the working date
            // forward, while one of 20250402 is listed but does not count.
            if (r.TRD_YMD <= lastOpen)
                latest = std::max(latest, r.TRD_YMD);
            SlipList << r;
        }
    }
    // Groups the sides first, then sorts by set number and slip ID. Grid rows, row stepping and
    // posting all follow this order.
    std::stable_sort(SlipList.begin(), SlipList.end(), [](const TSlipRow& A, const TSlipRow& B) {
        if (A.Side != B.Side)
            return A.Side < B.Side;
        if (A.DATA_SEQ != B.DATA_SEQ)
            return A.DATA_SEQ < B.DATA_SEQ;
        return A.DENPYO_ID < B.DENPYO_ID;
    });
    // The working date is every screen's "本日"; the menu shows the new
    // date once the reading ends.
    if (latest > TLK_EXEINFO.WorkYmd)
        TLK_EXEINFO.WorkYmd = latest;
}

void TFMQBCFReadData::ChooseList()
{
    int est = 0, den = 0;
    if (DMQBReadData)
        DMQBReadData->IsExistReadData(est, den);
    // Estimates come first. BulkUpdate returns here after posting them, and once none is counted
    // the slips of the same set follow.
    CFKind = est >= 1 ? KIND_ESTM : KIND_SLIP;
    CFMode = MODE_READ;
    ShowList();
}

void TFMQBCFReadData::ShowList()
{
    // Reads the work tables again on every call, so it also serves as the refresh. With an empty
    // list in MODE_READ it does not simply return: BulkUpdate may load another list or set before
    // control comes back, so a caller should not rely on CFKind or the lists being unchanged.
    if (CFKind == KIND_ESTM)
        LoadEstmRows();
    else
        LoadSlipRows();
    if (CFMode == MODE_DISP || ListCount() > 0) {
        FillHeader();
        FillGrid();
        SetButtons();
        Grid()->setFocus();
        return;
    }
    // Nothing to look at in this list: it is posted (or finished) at once.
    BulkUpdate();
}

void TFMQBCFReadData::FillHeader()
{
    pnlSystem->SetCaption(QStringLiteral(" ＱＢ２ピアＰＣ") +
                          (CFKind == KIND_ESTM ? QStringLiteral("（見積書）") : QStringLiteral("（伝票）")));
    QString user, pc;
    QString name;
    // The sender is taken from the set's own INI file if there is one. Otherwise the PC_ID of the
    // first loaded row, estimates before slips, is looked up in the master's records; with
    // neither, the names stay empty.
    if (DMQBReadData && DMQBReadData->SearchQBPC(name)) {
        const QString ini = name + QStringLiteral(".INI");
        user = ReadPcIniString(true, true, ini, QStringLiteral("QBPC"), QStringLiteral("USERNAME"));
        pc = ReadPcIniString(true, true, ini, QStringLiteral("QBPC"), QStringLiteral("PCNAME"));
    } else {
        const QString id = !EstmList.isEmpty() ? EstmList.first().PC_ID
                                                : (!SlipList.isEmpty() ? SlipList.first().PC_ID : QString());
        if (!id.isEmpty()) {
            user = ReadMstPcIniString(id, QStringLiteral("USERNAME"));
            pc = ReadMstPcIniString(id, QStringLiteral("PCNAME"));
        }
    }
    pnlUserName->SetCaption(QStringLiteral(" ") + user + (pc.isEmpty() ? QString() : QStringLiteral("／") + pc));
}

void TFMQBCFReadData::FillGrid()
{
    const bool estm = CFKind == KIND_ESTM;
    sgrEstm->setVisible(estm);
    sgrSlip->setVisible(!estm);
    TssStringGrid* g = Grid();
    // Maps a list column to the grid column where the user has put it. Headings, alignments and
    // cells below are all written in list order and placed through it.
    const QList<int>& order = estm ? ECols : SCols;
    QStringList heads;
    if (estm) {
        QString title1;
        // The heading of the fourth estimate column is a title set in the master data; without
        // DMQB_MASTER it is blank.
        if (DMQB_MASTER) {
            const TEstTitles titles = DMQB_MASTER->Get_EstTitles();
            title1 = FixedToStr(titles.EST_TITLE1);
        }
        heads = {QStringLiteral("読み込み結果"), QStringLiteral("見積番号"), QStringLiteral("作成日"), title1,
                 QStringLiteral("得意先名"), QStringLiteral("見積金額合計")};
    } else {
        heads = {QStringLiteral("読み込み結果"), QStringLiteral("月日"), QStringLiteral("伝番"),
                 QStringLiteral("伝票種類"),
                 F6_FLG == QLatin1String("CSTM") ? QStringLiteral("取引先名") : QStringLiteral("伝票摘要"),
                 QStringLiteral("伝票合計")};
    }
    constexpr TAlignment L = TAlignment::taLeftJustify, R = TAlignment::taRightJustify, C = TAlignment::taCenter;
    static const TAlignment estmAlign[kRdCols] = {L, R, C, C, L, R};
    static const TAlignment slipAlign[kRdCols] = {L, C, L, L, L, R};
    const int n = ListCount();
    g->SetRowCount(std::max(2, n + 1));
    for (int c = 0; c < kRdCols; ++c) {
        // value(c, c) falls back to the column's own number if the order has no entry for it. With
        // the order 1, 0, 2, 3, 4, 5 the result text goes to grid column 1 and the second value to
        // column 0.
        g->SetCells(order.value(c, c), 0, heads[c]);
        // Blanks the first data row, which remains even when the list is empty.
        g->SetCells(c, 1, QString());
        g->SetColAlignment(order.value(c, c), estm ? estmAlign[c] : slipAlign[c]);
        g->SetFixedColAlignment(order.value(c, c), C);
    }
    for (int i = 0; i < n; ++i) {
        QString cells[kRdCols];
        if (estm) {
            const TEstmRow& r = EstmList.at(i);
            cells[0] = ResultText(r.ERROR_NO, r.IS_DATA_UPDATE);
            cells[1] = r.EST_NO;
            cells[2] = RdMonthDay(r.EST_YMD);
            // An estimate may carry its delivery date as free text; that is shown when there is no
            // date number.
            cells[3] = r.DLV_YMD > 0 ? RdMonthDay(r.DLV_YMD) : r.DLV_YMD_STR;
            cells[4] = RdPartner(r.CSTM_NM, r.BRANCH_NM);
            cells[5] = FormatFloat(QStringLiteral("#,0"), double(r.EST_GOKEI_GAK));
        } else {
            const TSlipRow& r = SlipList.at(i);
            cells[0] = ResultText(r.ERROR_NO, r.IS_DATA_UPDATE);
            cells[1] = RdMonthDay(r.TRD_YMD);
            cells[2] = r.SLIP_NO;
            cells[3] = r.KindText;
            cells[4] = F6_FLG == QLatin1String("CSTM") ? RdPartner(r.CSTM_NM, r.BRANCH_NM) : r.DENPYO_OTLN;
            cells[5] = FormatFloat(QStringLiteral("#,0"), double(r.TRD_GAK));
        }
        for (int c = 0; c < kRdCols; ++c)
            g->SetCells(order.value(c, c), i + 1, cells[c]);
    }
    // The cursor stays where it was if that row still exists, so switching F6 or refreshing does
    // not lose the place; otherwise it returns to the first row.
    if (g->Row() < 1 || g->Row() > std::max(1, n))
        g->SetRow(1);
    FitGrids();
}

void TFMQBCFReadData::SetButtons()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    // F4 is left out while a row is open, matching BulkUpdate, which does nothing then. Its
    // caption differs because F4 posts in MODE_READ and closes in MODE_DISP.
    if (!FRowOpen)
        SetFunctionButton(4, CFMode == MODE_READ ? 599 : 586);
    if (CFKind == KIND_SLIP)
        SetFunctionButton(6, F6_FLG == QLatin1String("CSTM") ? 5506 : 5516);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    // Text export, preview and printing are offered only to a role that may output this menu.
    if (CanOutputMenu(MenuString())) {
        SetControlButton(5, 848);
        SetControlButton(6, 872);
        SetControlButton(7, 896);
    }
    EndControlButtonUpdate();
    if (ListCount() == 0)
        DspGuideMessage(LoadStr(1106).replace(QStringLiteral("%S"), CFKind == KIND_ESTM ? QStringLiteral("見積書")
                                                                                        : QStringLiteral("伝票")));
    else
        DspGuideMessage(1053);
}

void TFMQBCFReadData::SwitchF6()
{
    if (CFKind != KIND_SLIP)
        return;
    // The rows already hold both the partner names and the slip summary, so switching needs no new
    // query, just a redraw. SetButtons follows because the F6 caption depends on the flag.
    F6_FLG = F6_FLG == QLatin1String("CSTM") ? QStringLiteral("OTLN") : QStringLiteral("CSTM");
    FillGrid();
    SetButtons();
}

void TFMQBCFReadData::Refresh()
{
    ShowList();
}

// ---------------------------------------------------------------- posting

void TFMQBCFReadData::BulkUpdate()
{
    // Posts the rows of the current list that are not posted yet, then moves on to the slips or
    // the next set. A row opened by OpenRow uses the same FMQBMCRDSlip, so both cannot run at
    // once.
    if (!FMQBMCRDSlip || FRowOpen)
        return;
    // Posting stores slips and estimates: the role must be allowed to update.
    if (!CanUpdateMenu(MenuString())) {
        ErrorMessage(QStringLiteral("このメニューの更新権限がありません。"));
        return;
    }
    const bool estm = CFKind == KIND_ESTM;
    // Buttons and grid are shut off while posting runs, because screens may come up in between and
    // let the user click. The ways out after this point have to enable the grid again.
    ClearFunctionButtons();
    ClearControlButtons();
    ClearGuideMessage();
    Grid()->setEnabled(false);
    const int n = ListCount();
    const QList<int>& order = estm ? ECols : SCols;
    // The headers are posted in batches of few commits, each under a
    // savepoint of its own; what marks a header posted is stored with it,
    // so the headers of a batch that did not commit are posted again later.
    QHash<int, int> errorsBefore; // row -> its error number before posting
    bool lost = false;
    // Called with the rows whose batch did not commit. The loop below marks a row as posted before
    // that is certain, so the mark and the error number are put back here; otherwise the next F4
    // would skip these rows as done.
    TFDUnitBatch batch(FDManager()->FindConnection(QStringLiteral("DB_QB2")), [&](const QList<int>& Rows, const QString& Why) {
        for (int i : Rows) {
            const int err = errorsBefore.value(i);
            (estm ? EstmList[i].ERROR_NO : SlipList[i].ERROR_NO) = err;
            (estm ? EstmList[i].IS_DATA_UPDATE : SlipList[i].IS_DATA_UPDATE) = 0;
            Grid()->SetCells(order.value(0, 0), i + 1, ResultText(err, 0));
        }
        WriteErrorLog(this, Exception(Why));
        ErrorMessage(Why);
        lost = true;
    });
    // The batch is suspended before FMQBMCRDSlip brings up a screen, so it does not stay in
    // progress while the user is being waited for.
    FMQBMCRDSlip->BeforeScreen = [&batch] { batch.Suspend(); };
    // The hook refers to the local batch, so it must be gone before the batch is. Being declared
    // later, unhook is destroyed first, on an early return or an exception as well.
    struct TUnhook {
        TFMQBMCRDSlip* F;
        ~TUnhook() { F->BeforeScreen = nullptr; }
    } unhook{FMQBMCRDSlip.get()};
    bool stopped = false;
    QString failure; // shown once the batch has committed
    for (int i = 0; i < n && !lost; ++i) {
        const int done = estm ? EstmList.at(i).IS_DATA_UPDATE : SlipList.at(i).IS_DATA_UPDATE;
        // Skips rows posted by an earlier run or singly through OpenRow, so F4 after a stop
        // carries on with what is left.
        if (done != 0)
            continue;
        Grid()->SetRow(i + 1);
        Grid()->repaint();
        bool ok = false;
        // The row index goes with the work, so a failed batch can name its rows to the callback
        // above. Exceptions are caught inside, and the batch learns of a failure through the false
        // result.
        batch.Run(i, [&] {
            try {
                ok = estm ? FMQBMCRDSlip->Call_ReadEstmRN(EstmList.at(i).DATA_SEQ, EstmList.at(i).EST_SEQ)
                          : FMQBMCRDSlip->Call_ReadSlipRN(SlipList.at(i).DATA_SEQ, SlipList.at(i).DENPYO_ID,
                                                          SlipList.at(i).KND_DENPYO_INP);
            } catch (const std::exception& e) {
                WriteErrorLog(this, e);
                failure = QString::fromUtf8(e.what());
                ok = false;
            }
            return ok;
        });
        // Run itself can report a lost batch through the callback. Row i must then not be marked
        // as posted below, which would undo what the callback has just put back.
        if (lost)
            break;
        if (!ok) {
            stopped = true;
            break;
        }
        int& err = estm ? EstmList[i].ERROR_NO : SlipList[i].ERROR_NO;
        // Saved before the number is cleared, so a lost batch can restore it. An error of 150
        // becomes 0 and the row shows as read, while 230 stays and keeps its text.
        errorsBefore.insert(i, err);
        if (err <= 200)
            err = 0;
        (estm ? EstmList[i].IS_DATA_UPDATE : SlipList[i].IS_DATA_UPDATE) = 1;
        Grid()->SetCells(order.value(0, 0), i + 1, ResultText(err, 1));
    }
    // This commit can fail too and call the callback, which is why lost is tested again below and
    // not only in the loop.
    batch.Commit();
    if (!failure.isEmpty())
        ErrorMessage(failure);
    if (stopped || lost) {
        // The remaining rows stay for the next F4.
        Grid()->setEnabled(true);
        SetButtons();
        return;
    }
    Grid()->setEnabled(true);
    // Reached only when no row failed and no batch was lost.
    MarkAllRead(estm);
    if (n > 0 && ConfirmMessage(LoadStr(4580), {dbkYes, dbkNo}, dbkYes) == dmrYes) {
        // A printing error is logged and goes no further: the rows are already posted, and the set
        // must still be carried on.
        try {
            RunPrint(CFKind, false);
        } catch (const std::exception& e) {
            WriteErrorLog(this, e);
        }
    }
    // After the estimates the set is not finished yet, since its slips are still to come;
    // FinishSet waits until those are posted.
    if (estm) {
        ChooseList();
        return;
    }
    // The posted set has to be closed before ReadNextSet asks for another one.
    FinishSet();
    SetButtons();
    ReadNextSet();
}

bool TFMQBCFReadData::MarkAllRead(bool Estimates)
{
    TFDConnection* c = FDManager()->FindConnection(QStringLiteral("DB_QB2"));
    if (!c)
        return false;
    try {
        // One transaction covers both slip tables, so they are marked together or not at all.
        c->StartTransaction();
        if (Estimates) {
            c->ExecSQL(QStringLiteral("UPDATE QB_WKESDEN SET IS_DATA_UPDATE = 1"));
        } else {
            // There is no condition, so headers missing from the list, such as void slips, are
            // marked as well.
            c->ExecSQL(QStringLiteral("UPDATE QB_WKURDEN SET IS_DATA_UPDATE = 1"));
            c->ExecSQL(QStringLiteral("UPDATE QB_WKSIDEN SET IS_DATA_UPDATE = 1"));
        }
        c->Commit();
        return true;
    } catch (const std::exception& e) {
        // The error may have come from StartTransaction itself, in which case there is nothing to
        // roll back.
        if (c->InTransaction())
            c->Rollback();
        WriteErrorLog(this, e);
        ErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
}

void TFMQBCFReadData::FinishSet()
{
    // The exchange folder stays locked over both steps below, so other PCs wait until the set is
    // closed and the masters are packed.
    LockP2PFolderWait(LoadStr(kRdLockMsg), QStringLiteral("他のＰＣで送受信処理中です。\r\n処理が完了するのを待って「OK」ボタンを押してください。"));
    // Each step catches its own errors: a failure in the first does not keep the second from being
    // tried, and the unlocking at the end is reached either way.
    try {
        DMQBReadData->TermReadData();
    } catch (const std::exception& e) {
        WriteErrorLog(this, e);
    }
    try {
        // The masters are packed only when no read database remains after the set was closed.
        if (!DMQBReadData->IsExistReadDB()) {
            TFMQBMCPtoP p2p(this);
            p2p.PackMSTData(false, true, true);
        }
    } catch (const std::exception& e) {
        WriteErrorLog(this, e);
    }
    ForceUnlockP2PFolder();
}

// ---------------------------------------------------------------- one row

void TFMQBCFReadData::StepRow(int Dir, bool& IsEOF)
{
    TssStringGrid* g = Grid();
    const int next = g->Row() + Dir;
    // Both ends count as the end: stepping up from row 1 gives 0, and stepping down from the last
    // row gives ListCount() + 1. The cursor then stays put, so the callers can still read the row
    // it is on.
    IsEOF = next < 1 || next > ListCount();
    if (!IsEOF)
        g->SetRow(next);
}

void TFMQBCFReadData::OpenRow()
{
    if (!FMQBMCRDSlip || FRowOpen)
        return;
    const int row = Grid()->Row();
    // An empty list still shows one blank data row, and the cursor can be on it; opening that
    // would index past the list.
    if (row < 1 || row > ListCount())
        return;
    // Set before SetButtons, so that F4 disappears while the row is open.
    FRowOpen = true;
    FOpenRow = row;
    SetButtons();
    // Handed over as the closing callback; AfterRow clears FRowOpen, and until it runs no other
    // row can be opened and nothing can be posted in bulk.
    auto term = [this](TObject*) { AfterRow(); };
    if (CFKind == KIND_ESTM) {
        // Builds the previous and next callbacks from one body, with -1 or 1 fixed in each. They
        // capture only this and the direction, since they may be called after OpenRow has returned
        // and its locals are gone.
        auto step = [this](int Dir) {
            return [this, Dir](int& DataSeq, int& SeqNo, bool& IsEOF) {
                StepRow(Dir, IsEOF);
                const TEstmRow& r = EstmList.at(Grid()->Row() - 1);
                DataSeq = r.DATA_SEQ;
                SeqNo = r.EST_SEQ;
            };
        };
        const TEstmRow& r = EstmList.at(row - 1);
        FMQBMCRDSlip->ExecuteReadDataEstm(r.DATA_SEQ, r.EST_SEQ, step(-1), step(1), term);
    } else {
        auto step = [this](int Dir) {
            return [this, Dir](int& DataSeq, QString& ID, int& Kind, bool& IsEOF) {
                // Moves the grid cursor first and then reports the row under it, so list and open
                // slip stay in step. At either end the same row is reported again with IsEOF set.
                StepRow(Dir, IsEOF);
                const TSlipRow& r = SlipList.at(Grid()->Row() - 1);
                DataSeq = r.DATA_SEQ;
                ID = r.DENPYO_ID;
                Kind = r.KND_DENPYO_INP;
            };
        };
        const TSlipRow& r = SlipList.at(row - 1);
        FMQBMCRDSlip->ExecuteReadDataSlip(r.DATA_SEQ, r.DENPYO_ID, r.KND_DENPYO_INP, 0, 2, step(-1), step(1), term);
    }
}

void TFMQBCFReadData::AfterRow()
{
    // Cleared first, so that SetButtons at the end brings F4 back.
    FRowOpen = false;
    bool posted = false;
    if (CFKind == KIND_ESTM)
        FMQBMCRDSlip->ReturnEstm(posted);
    else
        FMQBMCRDSlip->ReturnSlip(posted);
    // The work tables are read again only if something was posted; after merely looking at a row
    // the list is left as it is.
    if (posted) {
        // Taken before the reload and limited afterwards, as the list may have become shorter: row
        // 5 of a list now holding 3 rows becomes 3, and an empty list gives 1.
        const int row = Grid()->Row();
        if (CFKind == KIND_ESTM)
            LoadEstmRows();
        else
            LoadSlipRows();
        FillGrid();
        Grid()->SetRow(std::max(1, std::min(row, ListCount())));
    }
    SetButtons();
}

// ---------------------------------------------------------------- printing

Word TFMQBCFReadData::RunPrint(TCFReadData_Kind Kind, bool Preview)
{
    // The installed function receives the preview flag too, so BeginPreview and EndPreview are
    // left to it.
    if (RdPrintFunc)
        return RdPrintFunc(this, Kind, Preview);
    if (Preview)
        BeginPreview();
    Word key = 13;
    if (Kind == KIND_ESTM) {
        // The list form lives only inside this branch and is destroyed before EndPreview is
        // called.
        std::unique_ptr<TFMQBPRREADESDATA> list(TFMQBPR_001::Create<TFMQBPRREADESDATA>(this));
        list->SetMenuString(MenuString());
        key = list->Execute();
    } else {
        std::unique_ptr<TFMQBPRREADDATA> list(TFMQBPR_001::Create<TFMQBPRREADDATA>(this));
        list->SetMenuString(MenuString());
        key = list->Execute();
    }
    if (Preview)
        EndPreview();
    return key;
}

void TFMQBCFReadData::PrintList(bool Preview)
{
    if (!CanOutputMenu(MenuString()))
        return;
    // The check for starting a print applies to real printing only; a preview skips it, and any
    // result other than 0 cancels the job.
    if (!Preview && CheckPrintStart() != 0)
        return;
    RunPrint(CFKind, Preview);
}
