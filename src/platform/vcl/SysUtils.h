#pragma once
// Exceptions of the runtime: every exception the code raises carries a
// message text that can be shown to the user as it stands.
#include <QString>
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(const QString& message) : FMessage(message), FUtf8(message.toStdString()) {}
    ~Exception() override = default;
    const QString& Message() const { return FMessage; }
    void SetMessage(const QString& message)
    {
        FMessage = message;
        FUtf8 = message.toStdString();
    }
    const char* what() const noexcept override { return FUtf8.c_str(); }
    // Class name as the trace log writes it ("ClassName=").
    virtual QString ClassName() const { return QStringLiteral("Exception"); }

private:
    QString FMessage;
    std::string FUtf8;
};

// The silent exception: stops an operation without a message (a refused
// exit, a cancelled step).
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
    QString ClassName() const override { return QStringLiteral("EAbort"); }
};

[[noreturn]] inline void Abort() { throw EAbort(); }

class EConvertError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EConvertError"); }
};

// A file operation failed; ErrorCode is the system's error number of the
// failure as the runtime reported it (100 for an end of file met on write).
class EInOutError : public Exception {
public:
    explicit EInOutError(const QString& message, int errorCode = 0) : Exception(message), ErrorCode(errorCode) {}
    QString ClassName() const override { return QStringLiteral("EInOutError"); }
    int ErrorCode = 0;
};
