#pragma once
// The PC's clock in tests whose programs stamp or count from it (today's
// date): a test that takes the same reading to compare with must take it
// on the same day as the program did.
#include <QDate>
#include <QDateTime>
#include <QThread>
#include <QTime>

// Returns at once when at least MarginSeconds are left of the PC's day;
// otherwise waits until the next day has begun (at most MarginSeconds).
// Called before a test's first reading of the day, it lets a test that
// runs shorter than the margin read one day throughout, whatever time of
// day it starts at: a test begun at 23:59:50 would otherwise take
// "today" from one day and find the program's stamp of the next.
inline void WaitUnlessTheDayLasts(int MarginSeconds = 60)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    if (now.secsTo(QDateTime(today.addDays(1), QTime(0, 0))) >= MarginSeconds)
        return;
    while (QDate::currentDate() == today)
        QThread::msleep(50);
}
