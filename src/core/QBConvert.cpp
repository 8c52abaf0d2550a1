#include "core/QBConvert.h"

#include "controls/ssButtons.h"
#include "shell/QBTraceLog.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QFileInfo>
#include <QStringList>
#include <memory>

namespace {

TQBConvMsgBackupFunc& qbConvMsgBackupFunc()
{
    static TQBConvMsgBackupFunc func;
    return func;
}

TQBConvD5RunFunc& qbConvD5RunFunc()
{
    static TQBConvD5RunFunc func;
    return func;
}

const QString qbConvMsgVersionMark = QStringLiteral("２０００年１０月版");

} // namespace

// ---- TFMQBCONVMSG ---------------------------------------------------------------

TQBConvMsgBackupFunc SetQBConvMsgBackupFunc(TQBConvMsgBackupFunc Func)
{
    TQBConvMsgBackupFunc old = std::move(qbConvMsgBackupFunc());
    qbConvMsgBackupFunc() = std::move(Func);
    return old;
}

TFMQBCONVMSG::TFMQBCONVMSG(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBCONVMSG"));
    SetCaption(QStringLiteral("マスタの移行処理"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetClientSize(460, 292);

    pnlMsg = new TPanel(this, this);
    pnlMsg->SetName(QStringLiteral("pnlMsg"));
    pnlMsg->SetBevelOuter(TPanelBevel::bvLowered);
    pnlMsg->setGeometry(8, 8, 444, 232);
    pnlMsg->setAutoFillBackground(true);
    QPalette pal = pnlMsg->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    pnlMsg->setPalette(pal);

    static const char16_t* const lines[] = {
        u"データ移行処理の前に、必ずデータのバックアップを行っ",
        u"てください。",
        u"今回の移行処理は、長い時間を要する可能性があります。",
        u"（パソコンの処理速度、データ量により３～５０分かかり",
        u"ます。）",
        u"データ移行中に電源断を行わないでください。",
        u"データ移行中に電源断等による異常終了があると、データ",
        u"の復旧ができません。",
    };
    // The notice's icon: a warning, as the text warns before a long run.
    imgIcon = new TLabel(this, pnlMsg);
    imgIcon->SetName(QStringLiteral("imgIcon"));
    imgIcon->SetBounds(8, 12, 32, 32);
    imgIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lblMS1 = new TLabel(this, pnlMsg);
    lblMS1->SetName(QStringLiteral("lblMS1"));
    lblMS1->SetCaption(QStringLiteral("２０００年１０月版へのデータ移行処理を開始します。"));
    lblMS1->SetBounds(48, 12, 388, 20);
    for (int i = 0; i < 8; ++i) {
        lblMS[i] = new TLabel(this, pnlMsg);
        lblMS[i]->SetName(QStringLiteral("lblMS%1").arg(i + 2));
        lblMS[i]->SetCaption(QString::fromUtf16(lines[i]));
        // A blank line after the first line of each paragraph group.
        const int gap = (i >= 2 ? 8 : 0) + (i >= 5 ? 8 : 0);
        lblMS[i]->SetBounds(48, 40 + i * 22 + gap, 388, 20);
    }

    btnBK = new TssButton(this, this);
    btnBK->SetName(QStringLiteral("btnBK"));
    btnBK->SetCaption(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟする"));
    btnBK->setGeometry(8, 252, 140, 30);
    btnBK->OnClick = [this](TObject* Sender) { btnGoClick(Sender); };
    btnGo = new TssButton(this, this);
    btnGo->SetName(QStringLiteral("btnGo"));
    btnGo->SetCaption(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟしない"));
    btnGo->setGeometry(160, 252, 140, 30);
    btnGo->OnClick = [this](TObject* Sender) { btnGoClick(Sender); };
    btnCL = new TssButton(this, this);
    btnCL->SetName(QStringLiteral("btnCL"));
    btnCL->SetCaption(QStringLiteral("キャンセル"));
    btnCL->setGeometry(312, 252, 140, 30);
    btnCL->OnClick = [this](TObject* Sender) { btnCLClick(Sender); };

    DoCreate();
}

TFMQBCONVMSG::~TFMQBCONVMSG()
{
    DoDestroy();
}

Word TFMQBCONVMSG::Execute(const QString& sVersion)
{
    RetKey = 3;
    sVer = sVersion;
    ShowModal();
    return RetKey;
}

void TFMQBCONVMSG::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    QString text = lblMS1->Caption();
    text.replace(qbConvMsgVersionMark, QStringLiteral("[") + sVer + QStringLiteral("]"));
    lblMS1->SetCaption(text);
}

void TFMQBCONVMSG::btnGoClick(TObject* Sender)
{
    if (Sender == btnBK) {
        const TQBConvMsgBackupFunc& func = qbConvMsgBackupFunc();
        // Only a finished backup lets the conversion go on: a failed one
        // (closed with the window's own close) keeps the notice open.
        const int result = func ? func(this, QStringLiteral("BACKUP")) : 3;
        if (result != 13)
            return;
    }
    RetKey = 13;
    SetModalResult(mrOk);
}

void TFMQBCONVMSG::btnCLClick(TObject* /*Sender*/)
{
    RetKey = 3;
    SetModalResult(mrCancel);
}

// ---- before a conversion ---------------------------------------------------------

bool& IsConvertStart()
{
    static bool flag = false;
    return flag;
}

Word ConfirmDataConversion(TComponent* Owner, const QString& sVersion)
{
    if (!IsConvertStart() || IsNormalRun() == 0)
        return 13;
    TFMQBCONVMSG notice(Owner);
    return notice.Execute(sVersion);
}

TQBRestoreRunning::TQBRestoreRunning()
{
    IsNormalRun() = 0;
    TLK_EXEINFO.ConvertAllowed = 0;
}

TQBRestoreRunning::~TQBRestoreRunning()
{
    Finish();
}

void TQBRestoreRunning::Finish()
{
    if (FRunning) {
        IsNormalRun() = 1;
        TLK_EXEINFO.ConvertAllowed = 1;
    }
    FRunning = false;
}

// ---- TKWQBCONVBR ---------------------------------------------------------------

TKWQBCONVBR::TKWQBCONVBR(TComponent* AOwner) : TComponent(AOwner) {}

void TKWQBCONVBR::Notice201312() {}

// ---- TDMQBOPTABLE ---------------------------------------------------------------

TDMQBOPTABLE::TDMQBOPTABLE(TComponent* AOwner) : TDM_001(AOwner)
{
    DataModuleCreate(this);
}

TDMQBOPTABLE::~TDMQBOPTABLE()
{
    DataModuleDestroy(this);
}

bool TDMQBOPTABLE::AllIndexRecompute()
{
    QStringList names;
    TFDConnection* conn = nullptr;
    try {
        conn = FDManager()->FindConnection(DMConnectionName());
        if (!conn || !conn->Connected())
            return false;
        TFDQuery q;
        q.Connection = conn;
        q.SQL->Text = QStringLiteral(
            "SELECT RDB$INDEX_NAME FROM RDB$INDICES "
            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0 "
            "ORDER BY RDB$INDEX_NAME");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            names << q.FieldByName(QStringLiteral("RDB$INDEX_NAME"))->GetAsString().trimmed();
        q.Close();
    } catch (const std::exception& e) {
        WriteErrorLog(this, e);
        return false;
    }
    bool allDone = true;
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        // The name comes from the engine's own catalogue; quoted as an
        // identifier so that any name it holds stays one identifier.
        QString quoted = name;
        quoted.replace(u'"', QStringLiteral("\"\""));
        try {
            conn->ExecSQL(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(quoted));
        } catch (const std::exception& e) {
            WriteErrorLog(this, e);
            allDone = false;
        }
    }
    return allDone;
}

// ---- TFMQBMCCONVD5ForFB ---------------------------------------------------------

TQBConvD5RunFunc SetQBConvD5RunFunc(TQBConvD5RunFunc Func)
{
    TQBConvD5RunFunc old = std::move(qbConvD5RunFunc());
    qbConvD5RunFunc() = std::move(Func);
    return old;
}

int TFMQBMCCONVD5ForFB::Execute(TComponent* /*AOwner*/, const QString& pcDataName)
{
    // Only the set's own name counts: the files lie in the company data
    // folder, never elsewhere.
    const QString name = QFileInfo(pcDataName).fileName();
    const QDir folder(CompanyDataFolder());
    const QString wfb = folder.filePath(name + QStringLiteral(".WFB"));
    const QString wib = folder.filePath(name + QStringLiteral(".WIB"));
    if (!name.isEmpty() && QFileInfo(wfb).isFile())
        return 0;
    if (name.isEmpty() || !QFileInfo(wib).isFile()) {
        ErrorMessage(QStringLiteral("データファイルが見つかりません。"));
        return QBCONVD5_NO_DATA_FILE;
    }
    const TQBConvD5RunFunc& run = qbConvD5RunFunc();
    bool ok = false;
    try {
        ok = run && run(wib, wfb);
    } catch (const std::exception& e) {
        WriteErrorLog(nullptr, e);
        ok = false;
    }
    // A converter that reports success without leaving the new file has
    // not migrated anything.
    if (!ok || !QFileInfo(wfb).isFile()) {
        ErrorMessage(QStringLiteral("移行処理に失敗しました。"));
        return QBCONVD5_FAILED;
    }
    return 0;
}
