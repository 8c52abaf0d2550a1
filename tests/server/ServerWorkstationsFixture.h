#pragma once
// Two workstations of the server edition on one company database: this one
// (computer PC01, user USER1, the program's company connection Own with
// DMQB_MASTER and DMQB_LOCK on it) and another one, whose lock module Other
// has a connection of its own. Lock and message boxes are recorded in
// Messages; a box is answered with Answer.
//
//   class ServerX : public ServerWorkstations {
//       void SetUp() override
//       {
//           if (!StartWorkstations({"D2_3"}, dmrOk))
//               return;
//           Own->ExecSQL(...);   // the test's rows
//       }
//   };
#include "ServerFixture.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QStringList>
#include <initializer_list>
#include <memory>

class ServerWorkstations : public ServerFixture {
protected:
    // False when the server is not there or the set-up failed (the test
    // then returns at once).
    bool StartWorkstations(std::initializer_list<const char*> Menus, TssMDialogModalResult Answer)
    {
        ServerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return false;
        CreateCompanyDb();
        TLK_EXEINFO.Edition = 4;
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString());
        FOldComputer = TLK_EXEINFO.ComputerName();
        FOldUser = TLK_EXEINFO.UserID;
        TLK_EXEINFO.SetComputerName(QStringLiteral("PC01"));
        TLK_EXEINFO.UserID = QStringLiteral("USER1");
        for (const char* id : Menus) {
            FMenus << QString::fromLatin1(id);
            TLK_EXEINFO.UseMenuIdList->Add(QString::fromLatin1(id));
            TLK_EXEINFO.UpdateMenuIdList->Add(QString::fromLatin1(id));
        }
        Own = std::make_unique<TFDConnection>();
        Own->SetConnectionName(QStringLiteral("DB_QB2"));
        Own->Params->SetServer(Srv().Server);
        Own->Params->SetDatabase(FDatabase);
        Own->Params->SetLockTimeout(2);
        Own->Open();
        Master = std::make_unique<TDMQB_MASTER>(nullptr);
        DMQB_MASTER = Master.get();
        Lock = std::make_unique<TDMQB_LOCK>(nullptr);
        DMQB_LOCK = Lock.get();
        Other = std::make_unique<TDMQB_LOCK>(nullptr);
        Other->SetConnection(Connect());
        SetLockMessageFunc([this](TLockMessageKind, const QString& Msg) {
            Messages << Msg;
            return false;
        });
        FOldHook = SetMessageDialogHook([this, Answer](const TQBMessageRequest& R) {
            Messages << R.Text;
            return Answer;
        });
        return !HasFatalFailure();
    }
    void TearDown() override
    {
        if (Own) {
            SetMessageDialogHook(FOldHook);
            SetLockMessageFunc(nullptr);
            DMQB_LOCK = nullptr;
            DMQB_MASTER = nullptr;
            Other.reset();
            Lock.reset();
            Master.reset();
            Own.reset();
            for (const QString& id : FMenus)
                for (TStrings* l : {TLK_EXEINFO.UseMenuIdList, TLK_EXEINFO.UpdateMenuIdList}) {
                    const int i = l->IndexOf(id);
                    if (i >= 0)
                        l->Delete(i);
                }
            TLK_EXEINFO.SetComputerName(FOldComputer);
            TLK_EXEINFO.UserID = FOldUser;
            TLK_EXEINFO.Edition = 2;
        }
        ServerFixture::TearDown();
    }

    std::unique_ptr<TFDConnection> Own;
    std::unique_ptr<TDMQB_MASTER> Master;
    std::unique_ptr<TDMQB_LOCK> Lock;
    std::unique_ptr<TDMQB_LOCK> Other;
    QStringList Messages;

private:
    QString FOldComputer, FOldUser;
    QStringList FMenus;
    TQBMessageDialogHook FOldHook;
};
