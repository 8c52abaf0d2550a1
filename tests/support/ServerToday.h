#pragma once
// A fixed "today" for programs that ask for it (GetToday): the program runs
// as the server edition, whose today is the company database server's
// clock, and the server answers the date the test chose. The working date
// a test sets stays apart from it, as after a login with another date.
#include "platform/db/FDQuery.h"
#include "util/ssAppDate.h"

#include <QDate>
#include <QTemporaryDir>

class TServerToday {
public:
    explicit TServerToday(const QDate& Today)
    {
        SetAppDateProgramFile(FDir.path() + QStringLiteral("/WGN_QB4/qbmain"));
        FOld = DMDate;
        DMDate = new TDMDate(nullptr);
        DMDate->qryGetSVDate->SQL->Text =
            QStringLiteral("SELECT CAST('%1 10:00:00' AS TIMESTAMP) AS NOWDATE FROM RDB$DATABASE")
                .arg(Today.toString(QStringLiteral("yyyy-MM-dd")));
    }
    ~TServerToday()
    {
        delete DMDate;
        DMDate = FOld;
        SetAppDateProgramFile(QString());
    }
    TServerToday(const TServerToday&) = delete;
    TServerToday& operator=(const TServerToday&) = delete;

private:
    QTemporaryDir FDir;
    TDMDate* FOld = nullptr;
};
