/*
 * Builds the shared footer of the extraction screens, sends finished rows through the export
 * dialog, records the written file and turns stored values into file text. A screen such as
 * TFMQBKRCSTM calls BuildFooter while it is constructed and ShowFooter when it is shown, then runs
 * CheckOutputRight, BuildRowsWaiting and ExportRows in that order. The folder caption and the name
 * field carry the target between these steps, and ExportRows puts the final target back into them.
 * The free functions at the end keep no state of their own.
 */
#include "links/QBKRBase.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssLabel.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "links/aaExportFile.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "report/QBReportConds.h"
#include "shell/QBDialogs.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssCSV.h"
#include "util/ssWareki.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>

#include <memory>

TFMQBKRBase::TFMQBKRBase(TComponent* AOwner) : TFMWGPR_031(AOwner) {}

TFMQBKRBase::~TFMQBKRBase() = default;

TssButton* TFMQBKRBase::AddListButton(QWidget* Parent, const QString& Name, int X, int Y)
{
    auto* b = new TssButton(this, Parent);
    b->SetName(Name);
    b->SetCaption(QStringLiteral("一覧"));
    b->SetBounds(X, Y, 60, 26);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

TssPanel* TFMQBKRBase::AddNamePanel(QWidget* Parent, int X, int Y, int W)
{
    auto* p = new TssPanel(this, Parent);
    p->SetBevelOuter(TPanelBevel::bvNone);
    p->Alignment = TAlignment::taLeftJustify;
    p->SetBounds(X, Y + 1, W, 22);
    return p;
}

// The folder box is Width - 204 wide, which leaves 196 on its left and 8 on its right. The result
// is the 64 down to the button row plus 40 for the row, 104 in all. Only btnHenkou and btnCancel
// get handlers here; btnClear and btnExport are left to the derived screen, which knows its
// conditions.
int TFMQBKRBase::BuildFooter(int Top, int Width)
{
    auto* grpName = new QGroupBox(QStringLiteral("ファイル名"), this);
    grpName->setGeometry(8, Top, 180, 56);
    edtFilename = new TssEdit(this, grpName);
    edtFilename->SetName(QStringLiteral("edtFilename"));
    edtFilename->SetInputMode(imX_KonzaiHankakuStart);
    edtFilename->SetMaxLenMoji(16);
    edtFilename->SetBounds(10, 22, 160, 24);
    auto* grpPath = new QGroupBox(QStringLiteral("切り出し先ディレクトリ"), this);
    grpPath->setGeometry(196, Top, Width - 204, 56);
    pnlFilePath = new TPanel(this, grpPath);
    pnlFilePath->SetName(QStringLiteral("pnlFilePath"));
    pnlFilePath->SetBevelOuter(TPanelBevel::bvLowered);
    pnlFilePath->Alignment = TAlignment::taLeftJustify;
    pnlFilePath->SetBounds(10, 22, Width - 204 - 96, 24);
    btnHenkou = new TssButton(this, grpPath);
    btnHenkou->SetName(QStringLiteral("btnHenkou"));
    btnHenkou->SetCaption(QStringLiteral("変更"));
    btnHenkou->SetBounds(Width - 204 - 80, 21, 70, 26);
    const int by = Top + 64;
    auto button = [&](TssButton*& B, const QString& Name, const QString& Caption, int X) {
        B = new TssButton(this, this);
        B->SetName(Name);
        B->SetCaption(Caption);
        B->SetBounds(X, by, 104, 32);
    };
    button(btnClear, QStringLiteral("btnClear"), QStringLiteral("条件取消"), 8);
    button(btnExport, QStringLiteral("btnExport"), QStringLiteral("ﾌｧｲﾙ切出"), Width - 224);
    button(btnCancel, QStringLiteral("btnCancel"), QStringLiteral("ｷｬﾝｾﾙ"), Width - 112);
    btnHenkou->OnClick = [this](TObject*) { btnHenkouClick(); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    return 64 + 40;
}

void TFMQBKRBase::ShowFooter()
{
    pnlFilePath->SetCaption(GetExportFolder());
    const QString ymd = QString::number(DateToYmd(GetPcDate()));
    // The last six digits drop the century: 20240305 gives QB240305.
    edtFilename->SetText(QStringLiteral("QB") + ymd.right(6));
}

void TFMQBKRBase::btnHenkouClick()
{
    // In this branch the folder is saved as soon as it is chosen, and a false answer leaves both
    // fields as they were. In the branch below, this method itself only sets the caption, and
    // ExportRows saves the folder after a file was written.
    if (IsCloudEdition()) {
        QString folder = pnlFilePath->Caption();
        QString name = edtFilename->Text();
        if (ChooseTextExportFile(folder, name)) {
            SaveExportFolder(folder);
            pnlFilePath->SetCaption(folder);
            edtFilename->SetText(name);
        }
        return;
    }
    QString folder;
    SelectExportFolder(pnlFilePath->Caption(), folder);
    pnlFilePath->SetCaption(folder);
}

bool TFMQBKRBase::CheckOutputRight()
{
    if (CanOutputMenu(MenuString()))
        return true;
    ErrorMessage(QStringLiteral("ファイルを切り出す権限がありません。"));
    return false;
}

bool TFMQBKRBase::ExportRows(const TssCSVData& Rows)
{
    std::unique_ptr<TaaxExportForNetwork> e(new TaaxExportForNetwork(this));
    e->SrcData()->Assign(&Rows);
    e->AutoFit = true;
    e->FileType = aaexptpExcel;
    e->RunExcel = true;
    QString dir = pnlFilePath->Caption();
    // The folder must end in a separator, since folder and name are simply joined for the log
    // below. An empty folder stays empty, because a slash alone would mean the root.
    if (!dir.isEmpty() && !dir.endsWith(u'/') && !dir.endsWith(u'\\'))
        dir += u'/';
    e->OutPutDir = dir;
    e->FileName = edtFilename->Text();
    e->ExcludeExcel = IsCloudEdition();
    // The cloud edition writes in the user's own work folder first.
    if (IsCloudEdition()) {
        e->TempDir = GetWorkFolder(0);
        ForceFolder(e->TempDir);
    }
    if (e->Execute() != mrOk)
        return false;
    // Folder and name are read back from e and not from the fields, so screen and log show what
    // the export ended with. The separator is removed from this copy only; e->OutPutDir keeps its
    // own for the joined log path.
    QString folder = e->OutPutDir;
    RemoveTrailingDelimiter(folder);
    SaveExportFolder(folder);
    pnlFilePath->SetCaption(folder);
    // Only the last extension is cut: "a.b.csv" leaves "a.b" in the field.
    edtFilename->SetText(QFileInfo(e->FileName).completeBaseName());
    WriteExportLog(e->OutPutDir + e->FileName);
    return true;
}

bool TFMQBKRBase::BuildRowsWaiting(const std::function<void(TssCSVData&)>& Build, TssCSVData& Rows)
{
    ShowWaitMessage(this, QStringLiteral("ファイル切り出し"), QStringLiteral("データ作成中"));
    try {
        Build(Rows);
    } catch (const std::exception& ex) {
        // The wait window closes before the message box opens. Rows may be partly filled by now,
        // so a caller must not export them after false.
        CloseWaitMessage();
        WriteErrorLog(this, ex);
        const auto* e = dynamic_cast<const Exception*>(&ex);
        QBErrorBox(e ? e->Message() : QString::fromLocal8Bit(ex.what()));
        return false;
    }
    CloseWaitMessage();
    return true;
}

// Runs in a transaction of its own once the file exists. A failure is reported here and does not
// reach ExportRows, which still answers true. Without a company connection no record is written.
void TFMQBKRBase::WriteExportLog(const QString& Path)
{
    TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
    if (!conn)
        return;
    try {
        conn->StartTransaction();
        const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuString()) : 0;
        // A false answer is turned into an exception so that it takes the same rollback path as a
        // database error.
        if (!TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, seq, 17, QDir::toNativeSeparators(Path), GetNow(), 0))
            throw Exception(QStringLiteral("操作ログを書き込めませんでした。"));
        conn->Commit();
    } catch (const std::exception& ex) {
        // The file stays written; the failed record is undone first.
        conn->RollbackAll();
        WriteErrorLog(this, ex);
        const auto* e = dynamic_cast<const Exception*>(&ex);
        ErrorMessage(e ? e->Message() : QString::fromLocal8Bit(ex.what()));
    }
}

// ---- value forms --------------------------------------------------------------------

QString KRDateText(int Ymd)
{
    if (Ymd <= 0)
        return QString();
    // 20240229 splits into 2024, 2 and 29 and gives "2024.02.29"; 20230229 is no date and gives an
    // empty text.
    const QDate d(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
    if (!d.isValid())
        return QString();
    return QStringLiteral("%1.%2.%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

QString KRCode3(int Value)
{
    return QString::asprintf("%3.3d", Value);
}

QString KRCode6(int Value)
{
    return QString::asprintf("%6.6d", Value);
}

QString KRFormF(qint64 Stored, int Decimals)
{
    if (Decimals < 0 || Decimals > 4)
        return QString();
    // Exact integers: cut toward zero, never rounded.
    const bool neg = Stored < 0;
    // Unsigned subtraction also gives the right magnitude for the smallest qint64, whose plain
    // negation would overflow.
    const quint64 m = neg ? quint64(0) - quint64(Stored) : quint64(Stored);
    const quint64 whole = m / 10000;
    quint64 frac = m % 10000;
    // Each pass drops one decimal: -12345 with two decimals has whole 1 and frac 2345, two passes
    // leave 23, and the text is "-1.23".
    for (int i = Decimals; i < 4; ++i)
        frac /= 10;
    QString s = QString::number(whole);
    // The padding brings back leading zeros that the number lost: 10500 with two decimals leaves
    // frac 5, written "05", so the text is "1.05".
    if (Decimals > 0)
        s += u'.' + QString::number(frac).rightJustified(Decimals, u'0');
    // A value cut down to nothing loses its sign: -49 with two decimals gives "0.00" and not
    // "-0.00".
    const bool zero = whole == 0 && frac == 0;
    return neg && !zero ? u'-' + s : s;
}

QString KRFormQ(qint64 Stored, int Decimals)
{
    const int k = std::clamp(Decimals, 0, 4);
    const bool neg = Stored < 0;
    const quint64 m = neg ? quint64(0) - quint64(Stored) : quint64(Stored);
    QString f = QString::number(m % 10000).rightJustified(4, u'0');
    // Only zeros are dropped, so no digit of the value is lost: 12500 gives "1.25" for k = 0,
    // while 10000 gives "1" for k = 0 and "1.00" for k = 2.
    while (f.size() > k && f.endsWith(u'0'))
        f.chop(1);
    QString s = QString::number(m / 10000);
    if (!f.isEmpty())
        s += u'.' + f;
    return neg && m != 0 ? u'-' + s : s;
}

QString KRAmount(double Value)
{
    // Rounding to ten-thousandths first removes binary noise from the double: 1234.5 becomes
    // 12345000 and then "1234.5".
    const qint64 raw = qint64(std::llround(Value * 10000.0));
    return KRFormQ(raw, 0);
}

QString KRRate(int Rit)
{
    // Hundredths times 100 are the ten-thousandths KRFormF expects: 825 becomes 82500 and then
    // "8.2", cut and not rounded.
    return KRFormF(qint64(Rit) * 100, 1);
}

QString KRKindShortName(int Kind)
{
    QString nm, s1, s2;
    if (!DMQB_MASTER || !DMQB_MASTER->GetName_KINDNAME(Kind, nm, s1, s2))
        return QString();
    return s1;
}

QString KRKindLongName(int Kind)
{
    QString nm, s1, s2;
    if (!DMQB_MASTER || !DMQB_MASTER->GetName_KINDNAME(Kind, nm, s1, s2))
        return QString();
    return nm;
}
