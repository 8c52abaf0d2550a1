/*
 * Adds lines to a monthly log and deletes the file that has passed the keeping time. The WriteLog
 * methods only build the text; WriteLine checks that logging is on and the master reachable, then
 * writes. KeptMonths decides both whether to log and which file DeleteLOG removes.
 */
#include "peer/QBDMQBPCLOG.h"

#include "peer/QB_PtoP.h"

#include "shell/QBSystemIni.h"

#include <QFile>
#include <QFileInfo>

namespace {

std::function<QDateTime()>& LogClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

QDateTime LogNow() { return LogClock() ? LogClock()() : QDateTime::currentDateTime(); }

} // namespace

TDMQBPCLOG::TDMQBPCLOG(TComponent* AOwner) : TDM_001(AOwner) {}

void TDMQBPCLOG::SetClock(std::function<QDateTime()> Clock) { LogClock() = std::move(Clock); }

int TDMQBPCLOG::KeptMonths()
{
    const QString value = ReadSystemIni(QStringLiteral("CONTROL"), QStringLiteral("PCLOG")).trimmed();
    if (value.isEmpty())
        return 3;
    // Zero and negative numbers parse well and are returned as they are; IsWriteLog and DeleteLOG
    // take them as off.
    bool ok = false;
    const int months = value.toInt(&ok);
    return ok ? months : 3;
}

bool TDMQBPCLOG::IsWriteLog() { return KeptMonths() > 0; }

QString TDMQBPCLOG::LogFileName(const QDate& At)
{
    return QStringLiteral("PC") + At.toString(QStringLiteral("yyyyMM")) + QStringLiteral(".LOG");
}

void TDMQBPCLOG::WriteLine(const QString& What)
{
    if (!IsWriteLog() || !IsMasterPcDataReachable())
        return;
    // A log line never stops a transfer.
    try {
        // One clock reading serves file name, section and key, so a line written at midnight
        // cannot be split between two months.
        const QDateTime now = LogNow();
        WriteP2PProfileString(3, LogFileName(now.date()), now.toString(QStringLiteral("yyyyMM")),
                              now.toString(QStringLiteral("yyyy/MM/dd-HH:mm:ss")), GetLocalIPAddress() + What);
    } catch (...) {
    }
}

void TDMQBPCLOG::WriteLog_PACK() { WriteLine(QStringLiteral(" PACK")); }

void TDMQBPCLOG::WriteLog_RECV() { WriteLine(QStringLiteral(" RECV")); }

void TDMQBPCLOG::WriteLog_SEND(int EstCnt, int DenCnt, int NohinCnt)
{
    WriteLine(QStringLiteral(" SEND %1/%2/%3").arg(EstCnt).arg(DenCnt).arg(NohinCnt));
}

void TDMQBPCLOG::WriteLog_READ(int DataCnt) { WriteLine(QStringLiteral(" READ %1").arg(DataCnt)); }

bool TDMQBPCLOG::DeleteLOG()
{
    const int months = KeptMonths();
    if (months <= 0)
        return true;
    // With 3 months kept and a clock in 202405, this is PC202402.LOG; no other month's file is
    // looked at.
    const QString path = GetP2PIniPath(3, LogFileName(LogNow().date().addMonths(-months)));
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    return QFile::remove(path);
}
