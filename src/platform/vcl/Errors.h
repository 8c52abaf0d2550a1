#pragma once
// Runtime exceptions of property writers and range checks.
#include "platform/vcl/SysUtils.h"

// A property was given a value it does not take.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EPropertyError"); }
};

// A value does not fit the type or range asked for.
class ERangeError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ERangeError"); }
};
