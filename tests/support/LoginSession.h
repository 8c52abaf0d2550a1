#pragma once
// Another workstation's session on the test's company database: a
// connection of its own (made like the one given) whose lock module writes
// the session's login mark, as the login of that workstation does. Logout
// ends work the way the program does (its marks and rows go); Kill drops
// the connection without it, as a workstation that was killed leaves its
// mark behind.
//
//   TLoginSession other(*Conn(), "USER_A", "PC02");
//   ... other.Kill();
#include "core/TDMQB_LOCK.h"
#include "platform/db/FDConnection.h"

#include <QString>

class TLoginSession {
public:
    TLoginSession(const TFDConnection& Like, const QString& User, const QString& Computer,
                  const QString& Logon = QString())
        : FUser(User), FComputer(Computer)
    {
        FConn.Params->SetText(Like.Params->Text());
        FConn.Open();
        FLock.SetConnection(&FConn);
        // A fixed login time: the marks are told apart by their sessions.
        FLock.WriteLoginMark(User, Computer, Logon, 20240415, 9000000);
    }
    TLoginSession(const TLoginSession&) = delete;
    TLoginSession& operator=(const TLoginSession&) = delete;

    TFDConnection& Conn() { return FConn; }
    TDMQB_LOCK& Lock() { return FLock; }
    bool Alive() const { return FConn.Connected(); }
    void Logout()
    {
        FLock.AllLockDelete(FComputer, FUser);
        FConn.Close();
    }
    void Kill() { FConn.Close(); }

private:
    QString FUser, FComputer;
    TFDConnection FConn;
    TDMQB_LOCK FLock;
};
