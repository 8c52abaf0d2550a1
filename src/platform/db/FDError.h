#pragma once
// Exceptions of the data access layer. Every failure of the engine reaches
// the caller as an EFDDBEngineException whose Kind() tells the cases the
// application handles (a duplicate key, a locked row ...), whose
// ErrorCode() is the engine's own code and whose Message() is the engine's
// text.
#include "platform/vcl/SysUtils.h"

class QSqlError;

class EDatabaseError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EDatabaseError"); }
};

class EFDException : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
    QString ClassName() const override { return QStringLiteral("EFDException"); }
};

enum TFDCommandExceptionKind {
    ekOther,
    ekNoDataFound,
    ekTooManyRows,
    ekRecordLocked,
    ekUKViolated,
    ekFKViolated,
    ekObjNotExists,
    ekUserPwdInvalid,
    ekUserPwdExpired,
    ekUserPwdWillExpire,
    ekCmdAborted,
    ekServerGone,
    ekServerOutput,
    ekArrExecMalfunc,
    ekInvalidParams
};

class EFDDBEngineException : public EFDException {
public:
    EFDDBEngineException(TFDCommandExceptionKind kind, int errorCode, const QString& message, const QString& sql = {})
        : EFDException(message), FKind(kind), FErrorCode(errorCode), FSQL(sql) {}
    QString ClassName() const override { return QStringLiteral("EFDDBEngineException"); }
    TFDCommandExceptionKind Kind() const { return FKind; }
    // The engine's code (the SQL code of the first error, e.g. -803).
    int ErrorCode() const { return FErrorCode; }
    // The statement that failed, as sent (values are bound, never in it).
    const QString& SQL() const { return FSQL; }

private:
    TFDCommandExceptionKind FKind;
    int FErrorCode;
    QString FSQL;
};

// The kind of an engine error from its code and text.
TFDCommandExceptionKind FDErrorKindOf(int errorCode, const QString& message);
// Raises the engine error that Qt reported for the statement sql.
[[noreturn]] void FDRaiseEngineError(const QSqlError& error, const QString& sql = {});
