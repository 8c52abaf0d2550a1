/*
 * Turns an error reported by Qt's SQL layer into an EFDDBEngineException whose kind callers can
 * test. FDRaiseEngineError takes the code and the text out of the QSqlError and has FDErrorKindOf
 * sort them; there the tests run from top to bottom and the first match decides.
 */
#include "platform/db/FDError.h"

#include <QSqlError>

TFDCommandExceptionKind FDErrorKindOf(int errorCode, const QString& message)
{
    // The engine's texts are English whatever the locale; the codes alone
    // are too coarse (-901 and -913 cover many causes, -204 also an
    // ambiguous column name).
    const QString t = message.toLower();
    // The text was lowered above, so a pattern with a capital letter would never match.
    auto has = [&t](const char* s) { return t.contains(QLatin1String(s)); };
    if (errorCode == -803 || has("violation of primary or unique key"))
        return ekUKViolated;
    if (errorCode == -530 || has("violation of foreign key"))
        return ekFKViolated;
    if (errorCode == -913 || has("lock conflict") || has("update conflicts with concurrent update") || has("deadlock")
        || has("lock time-out"))
        return ekRecordLocked;
    // A code of -204 whose text says ambiguous is not taken by its code; unless some other text
    // matches, it ends as ekOther.
    if ((errorCode == -204 && !has("ambiguous")) || errorCode == -206 || has("table unknown") || has("column unknown")
        || has("procedure unknown") || has("function unknown"))
        return ekObjNotExists;
    if (errorCode == -811 || has("multiple rows in singleton select"))
        return ekTooManyRows;
    if (errorCode == 100)
        return ekNoDataFound;
    if (has("user name and password"))
        return ekUserPwdInvalid;
    if (has("connection shutdown") || has("connection lost") || has("unable to complete network request")
        || has("error reading data from the connection") || has("error writing data to the connection")
        || has("connection rejected"))
        return ekServerGone;
    return ekOther;
}

void FDRaiseEngineError(const QSqlError& error, const QString& sql)
{
    bool ok = false;
    // A native code that is no number goes on as 0, which matches no code test, so the text alone
    // decides the kind.
    const int code = error.nativeErrorCode().toInt(&ok);
    QString message = error.databaseText().trimmed();
    if (message.isEmpty())
        message = error.driverText().trimmed();
    if (message.isEmpty())
        message = QStringLiteral("Unknown database error");
    throw EFDDBEngineException(FDErrorKindOf(ok ? code : 0, message), ok ? code : 0, message, sql);
}
