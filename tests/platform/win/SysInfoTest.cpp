/*
 * Checks that the computer name is a short, upper-case, dotless start of the host name Qt reports,
 * that a user name exists, and that the process id matches Qt's.
 */
#include "platform/win/SysInfo.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <gtest/gtest.h>

TEST(SysInfo, NamesLookAsTheProgramExpectsThem)
{
    const QString computer = GetComputerName();
    EXPECT_FALSE(computer.isEmpty());
    EXPECT_LE(computer.size(), 15);
    EXPECT_EQ(computer, computer.toUpper());
    EXPECT_FALSE(computer.contains(u'.'));
    EXPECT_TRUE(QSysInfo::machineHostName().toUpper().startsWith(computer));

    EXPECT_FALSE(GetUserName().isEmpty());
    EXPECT_EQ(qint64(GetCurrentProcessId()), QCoreApplication::applicationPid());
}
