#pragma once
// Password hashes at the program's limits cost a tenth of a second and
// 64 MiB each. Tests that log in or store passwords without testing the hash
// itself use the library's smallest limits: including this header in a test
// program makes them the program's default before its first test. A test of
// the hash itself selects the standard limits with a PWHashLimitsScope.
#include "admin/ssCmnInternalCtrl.h"

#include <gtest/gtest.h>

class PWHashLimitsScope {
public:
    explicit PWHashLimitsScope(TCICManager::TPWHashLimits Limits) : FOld(TCICManager::PWHashLimits())
    {
        TCICManager::SetPWHashLimits(Limits);
    }
    ~PWHashLimitsScope() { TCICManager::SetPWHashLimits(FOld); }
    PWHashLimitsScope(const PWHashLimitsScope&) = delete;
    PWHashLimitsScope& operator=(const PWHashLimitsScope&) = delete;

private:
    TCICManager::TPWHashLimits FOld;
};

class SmallestPWHashLimitsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { TCICManager::SetPWHashLimits(TCICManager::TPWHashLimits::SmallestForTests); }
};

inline ::testing::Environment* const SmallestPWHashLimitsRegistered =
    ::testing::AddGlobalTestEnvironment(new SmallestPWHashLimitsEnvironment);
