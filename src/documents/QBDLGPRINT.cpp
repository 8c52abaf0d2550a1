/*
 * Asks for confirmation before receipts, transfer requests or payment slips are printed, and keeps
 * the printer and print position for the latter two. Execute builds the dialog, lets Prepare load
 * the stored settings, runs it modally and returns 13 to print or 3 to stop. The positions are
 * held in millimetres in PosX, PosY, StretchH and StretchV and in tenths in the stored record. The
 * selected printer is shared by the whole program, so Execute puts it back after the dialog has
 * gone.
 */
#include "documents/QBDLGPRINT.h"

#include "controls/ssButtons.h"
#include "controls/ssSysWrappers.h"
#include "shell/QBDBErrors.h"
#include "core/QBMasterRecords.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "documents/TDMQBSTFURIKOMI.h"
#include "platform/db/FDConnection.h"
#include "platform/print/Printers.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "report/aaQrMgn.h"
#include "report/aaQrMgnDlg.h"
#include "report/ssqrprntr.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <cmath>
#include <memory>

#include <QApplication>

namespace {

TFMQBDLGPRINT::TDialogFunc& DlgPrintFunc()
{
    static TFMQBDLGPRINT::TDialogFunc F;
    return F;
}

// Empty when there is no printer object or the index points at no entry.
QString DlgPrinterName()
{
    TPrinter* P = Printer();
    return P ? P->Printers().value(P->PrinterIndex()) : QString();
}

} // namespace

// While a function is set, Execute returns its answer and builds no dialog.
void TFMQBDLGPRINT::SetDialogFunc(TDialogFunc Func) { DlgPrintFunc() = std::move(Func); }

TFMQBDLGPRINT::TFMQBDLGPRINT(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBDLGPRINT"));
    SetClientSize(560, 420);
    pnlKind = new TPanel(this, this);
    pnlKind->SetName(QStringLiteral("pnlKind"));
    pnlKind->SetCaption(QStringLiteral("帳表の種類"));
    pnlKind->setGeometry(12, 12, 130, 30);
    // RGB(0, 51, 102); the caption is drawn in the panel's own font colour.
    pnlKind->SetColor(TColor(0x663300));
    {
        TFont f = pnlKind->Font();
        f.Color = clWhite;
        pnlKind->SetFont(f);
    }
    lblChohyo = new TLabel(this, this);
    lblChohyo->setGeometry(150, 12, 380, 30);
    auto* frame = new TPanel(this, this);
    frame->setGeometry(12, 52, 536, 250);
    frame->setFrameShape(QFrame::Box);
    lblMsgTitle = new TLabel(this, frame);
    lblMsgTitle->setGeometry(12, 6, 500, 24);
    // Label i shows message line i + 1.
    for (int i = 0; i < 9; ++i) {
        lblMsg[i] = new TLabel(this, frame);
        lblMsg[i]->setGeometry(12, 32 + i * 23, 516, 22);
    }
    auto* cur = new TLabel(this, this);
    cur->SetCaption(QStringLiteral("現在選択されているプリンタ"));
    cur->setGeometry(12, 310, 220, 26);
    lblPrinter = new TLabel(this, this);
    lblPrinter->SetName(QStringLiteral("lblPrinter"));
    lblPrinter->setGeometry(236, 310, 312, 26);
    auto button = [this](const char* Name, const QString& Cap, int X, int Y, int W) {
        auto* b = new TssButton(this, this);
        b->SetName(QString::fromLatin1(Name));
        b->SetCaption(Cap);
        b->SetBounds(X, Y, W, 34);
        return b;
    };
    btnPrint = button("btnPrint", QStringLiteral("印刷開始"), 326, 372, 108);
    btnCancel = button("btnCancel", LoadStr(921), 440, 372, 108);
    btnPosition = button("btnPosition", QStringLiteral("印字位置"), 12, 372, 96);
    btnTest = button("btnTest", QStringLiteral("ﾃｽﾄﾌﾟﾘﾝﾄ"), 112, 372, 96);
    btnPrinter = button("btnPrinter", QStringLiteral("ﾌﾟﾘﾝﾀ選択"), 212, 372, 108);
    btnPrint->OnClick = [this](TObject* S) { btnPrintClick(S); };
    btnCancel->OnClick = [this](TObject* S) { btnCancelClick(S); };
    btnPosition->OnClick = [this](TObject* S) { btnPositionClick(S); };
    btnTest->OnClick = [this](TObject* S) { btnTestClick(S); };
    btnPrinter->OnClick = [this](TObject* S) { btnPrinterClick(S); };
    setTabOrder(btnPrint, btnCancel);
}

TFMQBDLGPRINT::~TFMQBDLGPRINT() = default;

// 0 covers the receipt and any unknown kind; it means that no printer record is read or written
// and that the position, test and printer buttons stay hidden.
int TFMQBDLGPRINT::FormKind(const QString& Shurui)
{
    if (Shurui == QLatin1String("FURIKOMI"))
        return 3;
    if (Shurui == QLatin1String("HARAIKOMI"))
        return 4;
    return 0;
}

// Line counts from 1. Each label holds one line, so sentences are broken by hand, even within a
// word, and run on in the next line. Numbers without a text give blank lines that separate the
// paragraphs.
QString TFMQBDLGPRINT::MessageLine(const QString& Shurui, int Line)
{
    if (Shurui == QLatin1String("RYOSHU")) {
        switch (Line) {
        case 3: return QStringLiteral("　印刷途中での用紙切れを防止するため、Ａ４サイズのペーパ");
        case 4: return QStringLiteral("ーカセットの▼マークまで用紙を入れてください。");
        case 6: return QStringLiteral("　印刷中に用紙がなくなった場合等は操作説明のウィンドウが");
        case 7: return QStringLiteral("表示されますので、操作メッセージに従って処理を進めてくだ");
        case 8: return QStringLiteral("さい。");
        default: return QString();
        }
    }
    const bool furi = Shurui == QLatin1String("FURIKOMI");
    if (!furi && Shurui != QLatin1String("HARAIKOMI"))
        return QString();
    switch (Line) {
    case 3:
        return furi ? QStringLiteral("　振込依頼書をペーパーカセットにセットしてください。")
                    : QStringLiteral("　払込取扱票を手差しにセットしてください。");
    case 4:
        return furi ? QStringLiteral("　取引銀行の登録で、印刷する口座に受取人のカナ口座名が入")
                    : QStringLiteral("　基本情報タブの自社銀行口座情報で、口座番号が正しく入力");
    case 5:
        return furi ? QStringLiteral("力されているか確認してください。") : QStringLiteral("されているか確認してください。");
    case 7: return QStringLiteral("　印刷中に用紙がなくなった場合等は操作説明のウィンドウが");
    case 8: return QStringLiteral("表示されますので、操作メッセージに従って処理を進めてくだ");
    case 9: return QStringLiteral("さい。");
    default: return QString();
    }
}

int TFMQBDLGPRINT::ToTenths(double Mm)
{
    // Rounded to the four decimals of the margin dialog first, so 1.2 stays
    // 12 and does not become 11.999... -> 11.
    const double v = std::round(Mm * 10.0 * 10000.0) / 10000.0;
    // Further decimals are cut towards zero: 1.25 gives 12 and -1.25 gives -12.
    return int(std::trunc(v));
}

void TFMQBDLGPRINT::ShowPrinter()
{
    lblPrinter->SetCaption(DlgPrinterName());
}

// Sets up the dialog for one kind of form and must run before it is shown.
void TFMQBDLGPRINT::Prepare(const QString& Chohyo, const QString& Shurui)
{
    LK_CHOHYO = Chohyo;
    LK_SHURUI = Shurui.left(14);
    Result = 3;
    const int kind = FormKind(LK_SHURUI);
    SetCaption(kind == 3   ? QStringLiteral("振込依頼書の印刷")
               : kind == 4 ? QStringLiteral("払込取扱票の印刷")
                           : QStringLiteral("領収書の印刷"));
    lblChohyo->SetCaption(QStringLiteral(" ") + LK_CHOHYO);
    // Built from the window caption, which therefore has to be set first.
    lblMsgTitle->SetCaption(QStringLiteral("%1にあたってのお願い").arg(Caption()));
    for (int i = 0; i < 9; ++i)
        lblMsg[i]->SetCaption(MessageLine(LK_SHURUI, i + 1));
    btnPosition->setVisible(kind != 0);
    btnTest->setVisible(kind != 0);
    btnPrinter->setVisible(kind != 0);
    // Zeroed first, so the values hold no offset when there is no record to read.
    PosX = PosY = StretchH = StretchV = 0;
    if (kind != 0 && DMQB_MASTER) {
        TPrinter_Rec R;
        R.KND_FORM = kind;
        // The record under 0 and 0 is the one that "印刷開始" writes.
        R.LAYOUT_SEQ = 0;
        R.WK_REC_NO = 0;
        DMQB_MASTER->GetPrinter(R);
        PosX = FromTenths(R.POSITION_X);
        PosY = FromTenths(R.POSITION_Y);
        StretchH = FromTenths(R.STRETCH_H);
        StretchV = FromTenths(R.STRETCH_V);
        const QString name = QBFixedText(R.SOFU_PRINTER);
        if (TPrinter* P = Printer(); P && !name.isEmpty()) {
            const int i = P->Printers().indexOf(name);
            // A stored printer that is no longer installed leaves the current selection in place.
            if (i >= 0) {
                P->SetPrinterIndex(i);
                SetPrinterReset(true);
            }
        }
    }
    ShowPrinter();
}

// Writes the current printer and positions to the record named by the two numbers, all in one
// transaction. True also when there is nothing to store; on failure everything is rolled back, the
// reason is logged and shown, and the result is false.
bool TFMQBDLGPRINT::StoreSettings(int LayoutSeq, int WkRecNo)
{
    const int kind = FormKind(LK_SHURUI);
    if (kind == 0 || !DMQB_MASTER)
        return true;
    // Declared outside the try block so that the handler can reach it; it is still null when the
    // connection was not found.
    TFDConnection* C = nullptr;
    try {
        C = FDManager()->FindConnection(DMConnectionName());
        if (!C)
            throw Exception(QStringLiteral("会社データベースに接続されていません。"));
        C->StartTransaction();
        // The standalone edition keeps the record in the print-style row;
        // a missing row would swallow the settings silently.
        if (TLK_EXEINFO.Edition != 4
            && C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRTSTYLE WHERE REC_NO = :R"), {WkRecNo}).toInt() == 0)
            C->ExecSQL(QStringLiteral("INSERT INTO QB_PRTSTYLE (REC_NO) VALUES (:R)"), {WkRecNo});
        TPrinter_Rec R;
        R.KND_FORM = kind;
        R.LAYOUT_SEQ = LayoutSeq;
        R.WK_REC_NO = WkRecNo;
        // Reads the record first, so that fields not set below keep their stored values.
        DMQB_MASTER->GetPrinter(R);
        // The keys are set once more, so the write goes to the intended record whatever the read
        // left in them.
        R.KND_FORM = kind;
        R.LAYOUT_SEQ = LayoutSeq;
        R.WK_REC_NO = WkRecNo;
        QBSetFixed(R.SOFU_PRINTER, DlgPrinterName().left(64));
        // The reverse of the reading in Prepare: 1.2 mm is stored as 12.
        R.POSITION_X = ToTenths(PosX);
        R.POSITION_Y = ToTenths(PosY);
        R.STRETCH_H = ToTenths(StretchH);
        R.STRETCH_V = ToTenths(StretchV);
        if (!DMQB_MASTER->SetPrinter(R))
            throw Exception(QStringLiteral("プリンタの設定を保存できませんでした。"));
        C->Commit();
        return true;
    } catch (const std::exception& E) {
        // A failure before the transaction began leaves nothing to roll back.
        if (C && C->InTransaction())
            C->Rollback();
        WriteErrorLog(this, E);
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
        return false;
    }
}

Word TFMQBDLGPRINT::Execute(const QString& LK_CHOHYO, const QString& LK_SHURUI)
{
    if (DlgPrintFunc())
        return DlgPrintFunc()(LK_CHOHYO, LK_SHURUI);
    // Remembered by name, not by index, because the printer list can be refreshed while the dialog
    // is open.
    const QString before = DlgPrinterName();
    // Without a loaded driver the dialog is never shown and the answer is the same as for a
    // cancel.
    if (IsCloudEdition() && !WaitForPrinterDriver())
        return 3;
    Word result = 3;
    {
        // Over the screen that asked: once closed, the keys go back to it,
        // not to a modal window behind it (the receipt menu).
        std::unique_ptr<TFMQBDLGPRINT> d(new TFMQBDLGPRINT(dynamic_cast<TComponent*>(QApplication::activeWindow())));
        d->Prepare(LK_CHOHYO, LK_SHURUI);
        d->ShowModal();
        // Read before the end of the block destroys the dialog.
        result = d->Result;
    }
    // Undoes the selection made by Prepare or the printer button. If the earlier printer has left
    // the list, the index stays as it is.
    if (TPrinter* P = Printer(); P && !before.isEmpty()) {
        const int i = P->Printers().indexOf(before);
        if (i >= 0)
            P->SetPrinterIndex(i);
    }
    return result;
}

void TFMQBDLGPRINT::btnPrintClick(TObject* /*Sender*/)
{
    // Stored before the dialog closes, from the values and the printer selected at this moment.
    StoreSettings(0, 0);
    Result = 13;
    SetModalResult(mrOk);
    Close();
}

void TFMQBDLGPRINT::btnCancelClick(TObject* /*Sender*/)
{
    // Nothing is stored: changed positions vanish with the dialog, and Execute restores the
    // printer.
    Result = 3;
    SetModalResult(mrCancel);
    Close();
}

// Lets the user edit the four values in the margin dialog; X is the left margin and Y the top one.
// Only the answer 1 copies them back, and they stay in memory until a test print or "印刷開始" stores
// them.
void TFMQBDLGPRINT::btnPositionClick(TObject* /*Sender*/)
{
    TaaQrMargin m;
    std::unique_ptr<TaaMarginDialog> f(new TaaMarginDialog(this));
    m.SetForm(f.get());
    m.SetTopMargin(Currency(PosY));
    m.SetLeftMargin(Currency(PosX));
    m.SetHorizontalStretch(Currency(StretchH));
    m.SetVerticalStretch(Currency(StretchV));
    if (m.Execute() == 1) {
        PosY = m.TopMargin().ToDouble();
        PosX = m.LeftMargin().ToDouble();
        StretchH = m.HorizontalStretch().ToDouble();
        StretchV = m.VerticalStretch().ToDouble();
    }
}

void TFMQBDLGPRINT::btnTestClick(TObject* /*Sender*/)
{
    const int kind = FormKind(LK_SHURUI);
    if (kind == 0)
        return;
    // The trial values go to the test record only: the one in use stays as
    // it was until "印刷開始", whatever "ｷｬﾝｾﾙ" follows.
    StoreSettings(-1, -1);
    TDMQBSTFURIKOMI M(this);
    // The same two numbers as in StoreSettings above, so the test print uses the values just
    // written.
    M.TestRecNo = -1;
    M.TestLayoutSeq = -1;
    // Kind 3, the transfer request, prints test form 1; kind 4, the payment slip, prints test form
    // 2.
    M.ExecuteTestPrint(kind == 3 ? 1 : 2);
}

// Refreshes the printer list before offering it. The selection changes only when the dialog is
// accepted and the chosen name is in the list.
void TFMQBDLGPRINT::btnPrinterClick(TObject* /*Sender*/)
{
    TPrinter* P = GetRefreshedPrinter();
    if (!P)
        return;
    TssPrinterSetupDialog d(this);
    d.PrinterName = DlgPrinterName();
    if (d.Execute()) {
        const int i = P->Printers().indexOf(d.PrinterName);
        if (i >= 0)
            P->SetPrinterIndex(i);
    }
    // Runs after a cancel as well, so the label always shows the printer now selected.
    ShowPrinter();
}
