#pragma once
// QBDMQBPCLOG: the monthly exchange log. Every transfer of the peer
// exchange leaves one line in "PC<yyyymm>.LOG" of the master's exchange
// data folder: section the month, key the time 'yyyy/mm/dd-hh:nn:ss', value
// the writer's address followed by " PACK", " RECV", " SEND e/d/n" or
// " READ n". QB2.INI [CONTROL] "PCLOG" keeps that many months (empty: 3, not
// a number: 3, 0 or less: no log).
#include "util/TDM_001.h"

#include <QDateTime>
#include <QString>
#include <functional>

class TDMQBPCLOG : public TDM_001 {
public:
    explicit TDMQBPCLOG(TComponent* AOwner = nullptr);

    // "PCLOG" above 0.
    bool IsWriteLog();
    void WriteLog_PACK();
    void WriteLog_RECV();
    void WriteLog_SEND(int EstCnt, int DenCnt, int NohinCnt);
    void WriteLog_READ(int DataCnt);
    // Deletes the file of the month "PCLOG" months before this one; true
    // when logging is off, no such file exists or it was deleted.
    bool DeleteLOG();

    // The months kept ("PCLOG" read as the rules above).
    static int KeptMonths();
    // "PC" + yyyymm + ".LOG" of the month of At.
    static QString LogFileName(const QDate& At);
    // The PC clock the log uses; tests set their own (empty: the PC's).
    static void SetClock(std::function<QDateTime()> Clock);

private:
    void WriteLine(const QString& What);
};
