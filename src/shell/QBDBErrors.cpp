/*
 * Sorts a caught exception into a kind of database error, and from that kind derives the old
 * driver's number, the yes/no tests and the message for a failed store. QBDBErrorKind makes the
 * decision and the other tests ask it, so a change there reaches the messages too. ShowStoreError
 * undoes the transaction and hands over to TellStoreError, which picks a message with a help
 * number or falls back to QBErrorBox. The replaceable box function is state shared by the whole
 * program.
 */
#include "shell/QBDBErrors.h"

#include "controls/ssMessageDialog.h"
#include "shell/QBTraceLog.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBHeldMessages.h"

#include <QGuiApplication>

namespace {

TQBErrorBoxFunc& qbdbErrorBoxFunc()
{
    // Built on the first call and empty until one is set; empty means the dialog.
    static TQBErrorBoxFunc func;
    return func;
}

// A number of the old driver given directly (a writer that raised one of
// them on purpose keeps its meaning).
TQBDBErrorKind qbdbKindOfOldCode(int code)
{
    switch (code) {
    case QBDB_ERR_KEYVIOL:
        return dbekUniqueKey;
    case QBDB_ERR_FOREIGNKEY:
        return dbekForeignKey;
    case QBDB_ERR_RECDELETED:
    case QBDB_ERR_UPDATECONFLICT:
    case QBDB_ERR_LOCKED:
    case QBDB_ERR_ROWCHANGED:
        return dbekLocked;
    default:
        return dbekOther;
    }
}

} // namespace

TQBDBErrorKind QBDBErrorKind(const std::exception& E)
{
    const auto* db = dynamic_cast<const EFDDBEngineException*>(&E);
    if (!db)
        return dbekNone;
    // The engine's kind comes first; the number is looked at only when the kind is none of these
    // three. An error of another kind carrying 8708 thus still becomes dbekLocked.
    switch (db->Kind()) {
    case ekUKViolated:
        return dbekUniqueKey;
    case ekFKViolated:
        return dbekForeignKey;
    case ekRecordLocked:
        return dbekLocked;
    default:
        return qbdbKindOfOldCode(db->ErrorCode());
    }
}

int QBDBErrorCode(const std::exception& E)
{
    const auto* db = dynamic_cast<const EFDDBEngineException*>(&E);
    if (!db)
        return 0;
    switch (QBDBErrorKind(E)) {
    case dbekUniqueKey:
        return QBDB_ERR_KEYVIOL;
    case dbekForeignKey:
        return QBDB_ERR_FOREIGNKEY;
    case dbekLocked: {
        // A number that already names the exact case is kept: RaiseRowChangedError's 400 comes
        // back as 400, not as 10260.
        const int own = db->ErrorCode();
        if (own == QBDB_ERR_RECDELETED || own == QBDB_ERR_UPDATECONFLICT || own == QBDB_ERR_LOCKED
            || own == QBDB_ERR_ROWCHANGED)
            return own;
        // Firebird tells an update that met a newer version of the row
        // ("update conflicts with concurrent update") apart from a row held
        // by a transaction still running (lock conflict, deadlock, time-out).
        if (db->Message().contains(QLatin1String("concurrent update"), Qt::CaseInsensitive))
            return QBDB_ERR_UPDATECONFLICT;
        return QBDB_ERR_LOCKED;
    }
    default:
        return db->ErrorCode();
    }
}

bool IsDuplicateError(const std::exception& E)
{
    return QBDBErrorKind(E) == dbekUniqueKey;
}

bool IsRegisteredError(const std::exception& E)
{
    const TQBDBErrorKind kind = QBDBErrorKind(E);
    return kind == dbekUniqueKey || kind == dbekForeignKey;
}

bool IsChangedByOtherError(const std::exception& E)
{
    return QBDBErrorKind(E) == dbekLocked;
}

void RaiseRowChangedError(const QString& SQL)
{
    throw EFDDBEngineException(ekRecordLocked, QBDB_ERR_ROWCHANGED,
                               QStringLiteral("Update command updated [0] instead of [1] record."), SQL);
}

void QBErrorBox(const QString& Msg)
{
    // The lambda copies Msg because the caller's string may be gone when it runs.
    if (HoldMessage([Msg] { QBErrorBox(Msg); }))
        return;
    if (const TQBErrorBoxFunc& func = qbdbErrorBoxFunc()) {
        func(Msg);
        return;
    }
    TssMessageDialog dlg;
    dlg.Title = QStringLiteral("エラー");
    dlg.Msg = Msg;
    dlg.IconType = mtError;
    dlg.SetButtons({dbkOk});
    dlg.DefaultButton = dbkOk;
    dlg.Execute();
}

TQBErrorBoxFunc SetQBErrorBoxFunc(TQBErrorBoxFunc Func)
{
    // The old function must be moved out before the new one overwrites it; the caller can pass it
    // back later to restore it.
    TQBErrorBoxFunc old = std::move(qbdbErrorBoxFunc());
    qbdbErrorBoxFunc() = std::move(Func);
    return old;
}

QString ExceptionText(const std::exception& E)
{
    const auto* ex = dynamic_cast<const Exception*>(&E);
    return ex ? ex->Message() : QString::fromLocal8Bit(E.what());
}

void TellStoreError(TObject* Owner, const std::exception& E, TKeyViolations Keys, int DupHelp, int ChangedHelp,
                    bool Trace)
{
    // A store the user gave up (the retry question answered No) ends
    // without a message.
    if (dynamic_cast<const EAbort*>(&E))
        return;
    if (Trace)
        WriteErrorLog(Owner, E);
    // With Unique, a foreign-key violation matches neither message below and shows its own text.
    const bool keyViolation = Keys == TKeyViolations::Unique ? IsDuplicateError(E) : IsRegisteredError(E);
    if (DupHelp >= 0 && keyViolation)
        ErrorMessage(QStringLiteral("すでに登録されています。"), {dbkOk}, dbkOk, DupHelp);
    else if (ChangedHelp >= 0 && IsChangedByOtherError(E))
        ErrorMessage(QStringLiteral("すでに他のクライアントで修正／削除されています。"), {dbkOk}, dbkOk, ChangedHelp);
    else
        QBErrorBox(ExceptionText(E));
}

void ShowStoreError(TObject* Owner, TFDConnection* Conn, const std::exception& E, int DupHelp, int ChangedHelp)
{
    // Rolled back before the message, so the transaction does not stay open while the box waits
    // for the user. This also happens for an EAbort, which then shows nothing. A null Conn skips
    // the step.
    if (Conn && Conn->InTransaction())
        Conn->Rollback();
    TellStoreError(Owner, E, TKeyViolations::Unique, DupHelp, ChangedHelp);
}
