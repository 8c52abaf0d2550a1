/*
 * Adds month rows, the two global data modules and fixed session values to the database fixture,
 * and clears the globals again before the base TearDown.
 */
#include "support/CoreDbFixture.h"

#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/TLK_EXEINFO.h"

void CoreDbFixture::SetUp()
{
    DbFixture::SetUp();
    if (HasFatalFailure())
        return;
    try {
        MakeMosInfoRows(Conn(), 3, 0, kFirstOpenYm);
        DM_MOSINFO = new TDM_MOSINFO(nullptr);
        DM_MOSINFO->Refresh();
        DM_CTRLINFO = new TDM_CTRLINFO(nullptr);
        DM_CTRLINFO->Refresh();
    } catch (const Exception& e) {
        // An exception becomes a fatal failure, which derived fixtures detect through
        // HasFatalFailure.
        FAIL() << "Loading the control and month rows failed: " << e.Message().toStdString();
    }
    TLK_EXEINFO.Clear();
    TLK_EXEINFO.Edition = 2;
    TLK_EXEINFO.SetComputerName(QStringLiteral("PC01"));
    TLK_EXEINFO.UserID = QStringLiteral("USER1");
    TLK_EXEINFO.LinkCd = -1;
    TLK_EXEINFO.WorkYmd = kWorkYmd;
}

void CoreDbFixture::TearDown()
{
    delete DM_CTRLINFO;
    // Reset so that no later test finds a pointer to a deleted module.
    DM_CTRLINFO = nullptr;
    delete DM_MOSINFO;
    DM_MOSINFO = nullptr;
    TLK_EXEINFO.Clear();
    DbFixture::TearDown();
}
