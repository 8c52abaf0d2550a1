#pragma once
// A store in memory for the internal-control model: it binds the manager's
// callbacks the way the database store does and records every call, so that
// tests see what the model asked to be stored.
#include "admin/ssCmnInternalCtrl.h"
#include "support/PWHashTestLimits.h"

#include <QDate>
#include <QString>
#include <map>
#include <vector>

// A TDateTime from its parts.
inline TDateTime CicTestDt(int Y, int M, int D, int H = 0, int Mi = 0, int S = 0)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(Y, M, D))) + (H * 3600 + Mi * 60 + S) / 86400.0;
}

struct CicTestStoredUser {
    QString PWHash;
    int LoginFailCnt = 0;
    TDateTime LastLoginFail = 0;
    int DispOrder = 0;
    bool PWHistInst = false;
};

class CicTestStore {
public:
    TCICManager Mgr;
    bool StoreResult = true;                 // what the write callbacks answer
    std::vector<CicTestStoredUser> UserWrites;
    std::vector<int> UserWriteUcds;
    int NextUcd = 100;
    QString BuiltInSetting;                  // the administrator password setting
    int BuiltInWrites = 0;
    std::vector<TCICLog> LogWrites;

    CicTestStore()
    {
        Mgr.UserCtrl()->Func_UserDataWrite = [this](TCICUser* U, bool PWHistInst) {
            if (U->Ucd == -1)
                U->Ucd = NextUcd++;
            UserWriteUcds.push_back(U->Ucd);
            UserWrites.push_back({U->PWHash, U->LoginFailCnt, U->LastLoginFail, U->DispOrder, PWHistInst});
            return StoreResult;
        };
        Mgr.UserCtrl()->Func_UserDelete = [this](int) { return StoreResult; };
        Mgr.Func_BuiltInPWRead = [this](QString& Hash) {
            Hash = BuiltInSetting;
            return true;
        };
        Mgr.Func_BuiltInPWWrite = [this](const QString& Hash) {
            BuiltInSetting = Hash;
            ++BuiltInWrites;
            return StoreResult;
        };
        Mgr.LogCtrl()->Func_LogWrite = [this](TCICLog* L) {
            TCICLog copy;
            copy.Assign(L);
            LogWrites.push_back(copy);
            return StoreResult;
        };
        // The hours of this system: every day 0000-2400.
        for (int d = 0; d < 7; ++d) {
            Mgr.TimeCtrl()->_GetStdData(static_cast<CicWeek>(d))->SetStart1_HHMM(QStringLiteral("0000"));
            Mgr.TimeCtrl()->_GetStdData(static_cast<CicWeek>(d))->SetEnd1_HHMM(QStringLiteral("2400"));
        }
    }

    // A listed user with the legacy digest of Password (as existing rows
    // hold it) or the salted form.
    TCICUser* AddUser(const QString& UserID, const QString& Password, int Ucd, bool Salted = false)
    {
        auto* u = new TCICUser;
        u->Ucd = Ucd;
        u->UserID = UserID;
        u->PWHash = Salted ? TCICManager::MakePWHash(Password) : TCICManager::GetHash(Password);
        u->PWHashHist.Add(u->PWHash);
        u->DispOrder = Ucd;
        u->RoleUCD = 1;
        Mgr.UserCtrl()->AryUser()->Add(u);
        return u;
    }
};

// Records the manager's events in order, as short words.
struct CicTestEvents {
    std::vector<QString> Seen;
    std::vector<CicPWChgStat> ChgStats;
    std::vector<TDateTime> Times;
    std::vector<CicPWErr> PWErrs;
    bool ChangeAnswer = false;                         // what OnLoginPWTimeLimit answers
    std::function<bool()> OnChange;                    // or this, when set

    void Bind(TCICManager& M)
    {
        M.OnLoginLockOut = [this]() { Seen.push_back(QStringLiteral("LockOut")); };
        M.OnLoginPWWrong = [this]() { Seen.push_back(QStringLiteral("PWWrong")); };
        M.OnLoginPWTimeLimit = [this](CicPWChgStat S, bool& Changed) {
            Seen.push_back(QStringLiteral("TimeLimit"));
            ChgStats.push_back(S);
            Changed = OnChange ? OnChange() : ChangeAnswer;
        };
        M.OnLoginPWTimeLimitNotify = [this](TDateTime T) {
            Seen.push_back(QStringLiteral("Notify"));
            Times.push_back(T);
        };
        M.OnPWChgOldPWWrong = [this]() { Seen.push_back(QStringLiteral("OldPWWrong")); };
        M.OnPWChgNewPWNotPolicy = [this](CicPWErr E) {
            Seen.push_back(QStringLiteral("NotPolicy"));
            PWErrs.push_back(E);
        };
        M.OnOptimeTimeOut = [this]() { Seen.push_back(QStringLiteral("TimeOut")); };
        M.OnOptimeTimeOutNotify = [this](TDateTime T) {
            Seen.push_back(QStringLiteral("TimeOutNotify"));
            Times.push_back(T);
        };
    }
    QString Last() const { return Seen.empty() ? QString() : Seen.back(); }
};
