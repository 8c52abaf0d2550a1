/*
 * Raises a company database from its stored data version to a newer one. Execute picks the steps
 * by comparing versions, and each step that does its work fetches its connection again through
 * StepConnection. The peer conversion flag decides which connection that is, so set it before
 * Execute and leave it alone during the run.
 */
#include "core/TDMCONVBRCommon.h"

#include "platform/db/FDConnection.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QDateTime>
#include <QProgressBar>
#include <algorithm>

TDMCONVBRCommon* DMCONVBRCommon = nullptr;

namespace {
const QString convbrSubConnectionName = QStringLiteral("DB_QBSUB");
} // namespace

TDMCONVBRCommon::TDMCONVBRCommon(TComponent* AOwner) : TDM_001(AOwner)
{
    const QDateTime now = QDateTime::currentDateTime();
    FConvertYMD = now.date().toString(QStringLiteral("yyyyMMdd")).toInt();
    const QTime t = now.time();
    // Packs the time as decimal digits: 14:05:09.870 becomes 14050987. The largest value,
    // 23595999, fits an int.
    FConvertHMSs = ((t.hour() * 100 + t.minute()) * 100 + t.second()) * 100 + t.msec() / 10;
    DataModuleCreate(this);
}

TDMCONVBRCommon::~TDMCONVBRCommon()
{
    DataModuleDestroy(this);
    // The global is cleared only by the instance it points at; destroying another one leaves it in
    // place.
    if (DMCONVBRCommon == this)
        DMCONVBRCommon = nullptr;
}

QString TDMCONVBRCommon::ConnectionName() const
{
    return FIsFromCONVBRPC ? convbrSubConnectionName : DMConnectionName();
}

TFDConnection* TDMCONVBRCommon::StepConnection()
{
    TFDConnection* conn = FDManager()->FindConnection(ConnectionName());
    // A step without its database must not pass for a done step.
    if (!conn || !conn->Connected())
        throw Exception(QStringLiteral("ＤＢの接続に失敗しました。"));
    return conn;
}

void TDMCONVBRCommon::StepProgress(int Amount)
{
    // QProgressBar ignores a value outside its range, so without the cap an overshoot would leave
    // the bar short of full.
    if (FpgaWait)
        FpgaWait->setValue(std::min(FpgaWait->maximum(), FpgaWait->value() + Amount));
}

// The older versions' changes are not part of this program: the steps
// confirm their database and count their share of the progress.
void TDMCONVBRCommon::Convert201506()
{
    // Not while a restore runs, nor in the electronic-books edition.
    if (TLK_EXEINFO.ConvertAllowed != 1 || TLK_EXEINFO.EBookEdition == 1)
        return;
    StepConnection();
    StepProgress(100);
}

void TDMCONVBRCommon::Convert201510()
{
    StepConnection();
    StepProgress(100);
}

void TDMCONVBRCommon::Convert201610Schema()
{
    StepConnection();
    StepProgress(50);
}

void TDMCONVBRCommon::Convert201610Data()
{
    StepConnection();
    StepProgress(50);
}

void TDMCONVBRCommon::Convert201610Final() {}

bool TDMCONVBRCommon::StepApplies(int OldVersion, int StepVersion, int NewVersion)
{
    // From 20151000 to 20161000 the 20151000 step is skipped and the 20161000 step runs.
    return OldVersion < StepVersion && !(NewVersion < StepVersion);
}

int TDMCONVBRCommon::CurrentDataVersion()
{
    const QVariant v = StepConnection()->ExecSQLScalar(QStringLiteral("SELECT QB2VERSION FROM QB_CTRLINFO WHERE REC_NO = 1"));
    return v.isNull() ? 0 : v.toInt();
}

bool TDMCONVBRCommon::Execute(int OldVersion, int NewVersion)
{
    // A version of 0 becomes 20141000 here, so every later step can apply.
    const int oldVersion = std::max(OldVersion, QB2_OLDEST_DATA_VERSION);
    if (oldVersion >= NewVersion)
        return false;
    TFDConnection* conn = StepConnection();
    // Schema steps: each on its own (schema changes commit by themselves).
    if (StepApplies(oldVersion, 20151000, NewVersion))
        Convert201510();
    if (StepApplies(oldVersion, 20161000, NewVersion))
        Convert201610Schema();
    // Data steps and the new version: all or nothing.
    conn->StartTransaction();
    // A failure rolls back the data steps and the version together. Schema steps that already ran
    // are not undone, and because the old version remains they run again on the next attempt, so
    // they must tolerate repetition.
    try {
        if (StepApplies(oldVersion, 20150600, NewVersion))
            Convert201506();
        if (StepApplies(oldVersion, 20161000, NewVersion))
            Convert201610Data();
        conn->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET QB2VERSION = :PRM_VERSION"), {NewVersion});
        conn->Commit();
    } catch (...) {
        conn->Rollback();
        throw;
    }
    return true;
}

QString ProgramVersionText()
{
    const QString v = ReadSystemIni(QStringLiteral("Control"), QStringLiteral("Version")).trimmed();
    return v.isEmpty() ? QString::number(QB2_DATA_VERSION) : v;
}
