#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "platform/vcl/SysUtils.h"
#include "platform/db/FDConnection.h"

QString TDMQB_MASTER::ExceptionTransactionMessage(const std::exception& E)
{
    if (IsRegisteredError(E))
        return QStringLiteral("すでに登録されています。");
    if (IsChangedByOtherError(E))
        return QStringLiteral("すでに他のクライアントで修正／削除されています。");
    if (const auto* ex = dynamic_cast<const Exception*>(&E))
        return ex->Message();
    return QString::fromLocal8Bit(E.what());
}

void TDMQB_MASTER::Exception_Transaction(const std::exception& E, TFDConnection* ADatabase)
{
    TFDConnection* conn = ADatabase ? ADatabase : Connection();
    try {
        if (conn && FDManager()->IsAlive(conn))
            conn->Rollback();
    } catch (...) {
        // A connection that cannot roll back has lost its transaction
        // already; the error to report is E.
    }
    // A store the user gave up ends without a message.
    if (dynamic_cast<const EAbort*>(&E))
        return;
    WriteErrorLog(this, E);
    try {
        QBErrorBox(ExceptionTransactionMessage(E));
    } catch (...) {
        // the report of an error must not raise another
    }
}
