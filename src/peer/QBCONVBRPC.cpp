/*
 * Upgrades an already connected peer database by running the shared conversion steps behind a
 * small modal wait form. Execute reads the file's version and returns at once when there is
 * nothing to do; otherwise the modal form starts RunConversion through a queued activation, and
 * the outcome comes back in RetKey. The schema steps run first and commit by themselves, then the
 * data steps and the new version number share one transaction. The caller has to connect DB_QBSUB
 * beforehand, as nothing here opens it.
 */
#include "peer/QBCONVBRPC.h"

#include "shell/QBTraceLog.h"
#include "core/TDMCONVBRCommon.h"
#include "peer/QB_PtoP.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"

#include <QMetaObject>
#include <QProgressBar>

namespace {

const QString convPcSubConnection = QStringLiteral("DB_QBSUB");

// The peer conversion's failures are shown as the program shows any
// exception: logged, then the message.
void ConvPcShowException(TObject* Owner, const std::exception& E)
{
    WriteErrorLog(Owner, E);
    ErrorMessage(QString::fromUtf8(E.what()), {dbkOk});
}

} // namespace

TKWQBCONVBRPC::TKWQBCONVBRPC(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("KWQBCONVBRPC"));
    SetCaption(QStringLiteral("コンバート処理"));
    // No border icons: the form closes by itself when the steps are done.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetClientSize(420, 96);
    pnlWait = new TPanel(this, this);
    pnlWait->SetName(QStringLiteral("pnlWait"));
    pnlWait->SetBounds(0, 0, 420, 96);
    lblWait = new TLabel(this, pnlWait);
    lblWait->SetName(QStringLiteral("lblWait"));
    lblWait->SetCaption(QStringLiteral("コンバート処理中です。しばらくお待ちください"));
    lblWait->SetBounds(24, 16, 372, 20);
    pgaWait = new QProgressBar(pnlWait);
    pgaWait->setObjectName(QStringLiteral("pgaWait"));
    pgaWait->setGeometry(24, 52, 372, 20);
    pgaWait->setTextVisible(false);
    qryADD = new TFDQuery(this);
    qryADD->SetName(QStringLiteral("qryADD"));
    qryCnv = new TFDQuery(this);
    qryCnv->SetName(QStringLiteral("qryCnv"));
    qryWork = new TFDQuery(this);
    qryWork->SetName(QStringLiteral("qryWork"));
    qryWork2 = new TFDQuery(this);
    qryWork2->SetName(QStringLiteral("qryWork2"));
    DMCONVBRCommon = new TDMCONVBRCommon(this);
    DMCONVBRCommon->FpgaWait = pgaWait;
    DoCreate();
    // Every statement of the form works on the peer file (Execute binds
    // them to its connection).
    for (TFDQuery* q : {qryADD, qryCnv, qryWork, qryWork2})
        q->ConnectionName = convPcSubConnection;
}

TKWQBCONVBRPC::~TKWQBCONVBRPC() { DoDestroy(); }

const QStringList& TKWQBCONVBRPC::VersionTable()
{
    static const QStringList t = {QStringLiteral("20161000"), QStringLiteral("20151000"), QStringLiteral("20150600"),
                                  QStringLiteral("20141000")};
    return t;
}

// Gives 100 per step up from the old version: 20150600 stands at index 2 and yields 200, 20161000
// at index 0 yields 0. A version outside the table also yields 0, and a QProgressBar with minimum
// and maximum both 0 shows a busy indicator instead of a percentage.
int TKWQBCONVBRPC::ProgressMaxOf(const QString& Old)
{
    const int i = VersionTable().indexOf(Old);
    return i < 0 ? 0 : 100 * i;
}

Word TKWQBCONVBRPC::Execute(const QString& DBName)
{
    FDBName = DBName;
    NewVersion = QStringLiteral("20161000");
    // Failure is the starting value, so a form that closes before RunConversion has finished still
    // reports 3.
    RetKey = 3;
    try {
        // Only the peer file: a statement must never fall back on the
        // company's own connection.
        TFDConnection* sub = FDManager()->FindConnection(convPcSubConnection);
        if (!sub || !sub->Connected())
            throw Exception(QStringLiteral("ＤＢの接続に失敗しました。"));
        for (TFDQuery* q : {qryADD, qryCnv, qryWork, qryWork2})
            q->Connection = sub;
        qryWork->Close();
        qryWork->SQL->SetText(QStringLiteral("SELECT * FROM QB_CTRLINFO"));
        qryWork->Open();
        // An empty control table gives an empty string, which sorts below every version number and
        // is therefore raised to the oldest known one further down.
        OldVersion = qryWork->Eof() ? QString() : qryWork->FieldByName(QStringLiteral("QB2VERSION"))->GetAsString().trimmed();
        qryWork->Close();
    } catch (const std::exception& E) {
        ConvPcShowException(this, E);
        return 3;
    }
    // An older or missing version is converted from the oldest one the
    // steps know.
    if (OldVersion < QStringLiteral("20141000"))
        OldVersion = QStringLiteral("20141000");
    // Versions are compared as text, which equals numeric order as long as they have eight digits:
    // 20150600 is below 20161000 and goes on, 20161000 itself returns 0.
    if (!(OldVersion < NewVersion))
        return 0;
    // Reset for each run, since FormActivate does its work only while this is false.
    FConverted = false;
    ShowModal();
    return RetKey;
}

void TKWQBCONVBRPC::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    pgaWait->setMinimum(0);
    pgaWait->setValue(0);
    pgaWait->setMaximum(ProgressMaxOf(OldVersion));
    // The steps run once the form is on screen.
    QMetaObject::invokeMethod(
        this, [this] { FormActivate(this); }, Qt::QueuedConnection);
}

void TKWQBCONVBRPC::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // The form can be activated by the window system as well as by the call queued in FormShow;
    // the first activation does the work and later ones stop here.
    if (FConverted)
        return;
    // Set before the run, so that an activation arriving during it, for example after a message
    // box, does not start the steps a second time.
    FConverted = true;
    RunConversion();
    // Closing is queued so that this handler has returned before the modal loop is ended.
    QMetaObject::invokeMethod(
        this, [this] { Close(); }, Qt::QueuedConnection);
}

void TKWQBCONVBRPC::RunConversion()
{
    TDMCONVBRCommon* C = DMCONVBRCommon;
    C->SetIsFromCONVBRPC(true);
    C->FConvertYMD = 0;
    C->FConvertHMSs = 0;
    const int oldV = OldVersion.toInt();
    const int newV = NewVersion.toInt();
    auto applies = [&](int Step) { return TDMCONVBRCommon::StepApplies(oldV, Step, newV); };
    // Schema steps: each commits on its own.
    try {
        // Runs outside the transaction below. If a later step fails, the schema changes already
        // committed stay while QB2VERSION keeps its old value, so the next Execute begins from
        // that old version again.
        if (applies(20151000))
            C->Convert201510();
        if (applies(20161000))
            C->Convert201610Schema();
    } catch (const std::exception& E) {
        ConvPcShowException(this, E);
        RetKey = 3;
        return;
    }
    TFDConnection* conn = FDManager()->FindConnection(convPcSubConnection);
    try {
        if (!conn || !conn->Connected())
            throw Exception(QStringLiteral("ＤＢの接続に失敗しました。"));
        conn->StartTransaction();
        if (applies(20150600))
            C->Convert201506();
        if (applies(20161000))
            C->Convert201610Data();
        // The version goes into the same transaction as the data steps, so the file cannot claim
        // 20161000 without their changes.
        qryCnv->Close();
        qryCnv->SQL->SetText(QStringLiteral("UPDATE QB_CTRLINFO SET   QB2VERSION = :PRM_VERSION "));
        qryCnv->ParamByName(QStringLiteral("PRM_VERSION"))->SetAsString(NewVersion.left(8));
        qryCnv->ExecSQL();
        // The copied status file says which version the file now has.
        if (!WritePcIniString(true, true, FDBName + QStringLiteral(".INI"), QStringLiteral("CONTROL"),
                              QStringLiteral("VERSION"), NewVersion))
            throw Exception(QStringLiteral("%1.INI に書き込めませんでした。").arg(FDBName));
        // Commit waits until the status file has been written; a failed write throws and takes the
        // data steps and the version number back with it.
        conn->Commit();
        RetKey = 13;
    } catch (const std::exception& E) {
        // The exception may come from the missing connection itself, before a transaction was
        // started, hence both tests.
        if (conn && conn->InTransaction())
            conn->Rollback();
        ConvPcShowException(this, E);
        RetKey = 3;
    }
}
