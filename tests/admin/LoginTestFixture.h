#pragma once
// A company database with the internal-control store bound, users seeded
// straight into QB_PSWDMSTR, the message boxes answered and recorded, and
// helpers to drive the modal login and password-change dialogs.
#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "support/PWHashTestLimits.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/TestClock.h"
#include "util/ssAppDate.h"

#include <QApplication>
#include <QDate>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

struct LoginTestBox {
    QString Text;
    int ErrorCode = 0;
    TMsgDlgType Kind = mtCustom;
};

class LoginTestFixture : public CoreDbFixture {
protected:
    std::vector<LoginTestBox> Boxes;
    QStringList PlainBoxes;
    // Runs inside the box hook for every box (after it was recorded).
    std::function<void(const LoginTestBox&)> OnBox;
    TssMDialogModalResult Answer = dmrYes;
    TDMInternalControl* Dm = nullptr;

    void SetUp() override
    {
        // The login stamps and counts from the PC's date (login date, the
        // day of failed logins, a password's age) and the tests set and
        // compare those with the date they take from the clock (TodayYmd).
        WaitUnlessTheDayLasts();
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
        Dm = new TDMInternalControl(nullptr);
        DMInternalControl = Dm;
        TSingleton::FreeCICManager();
        FOldHook = SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Boxes.push_back({r.Text, r.ErrorCode, r.Kind});
            if (OnBox)
                OnBox(Boxes.back());
            return r.Buttons.Contains(dbkYes) ? Answer : dmrOk;
        });
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { PlainBoxes << Msg; });
        // The rights lists exist from program start.
        if (!TLK_EXEINFO.UseMenuIdList)
            FAIL() << "the session record has no rights lists";
    }

    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        QCoreApplication::processEvents();
        SetMessageDialogHook(FOldHook);
        SetQBErrorBoxFunc(FOldErrorBox);
        TSingleton::FreeCICManager();
        delete Dm;
        if (DMInternalControl == Dm)
            DMInternalControl = nullptr;
        delete DMQB_LOCK;
        DMQB_LOCK = nullptr;
        CoreDbFixture::TearDown();
    }

    static int TodayYmd()
    {
        const QDate d = QDate::currentDate();
        return d.year() * 10000 + d.month() * 100 + d.day();
    }

    // One user row. Hash: the stored hash (a salted one by default).
    void AddUser(int Seq, const QString& Id, const QString& Password, int AuthSeq, int LinkCd = 0,
                 const QString& Hash = QString())
    {
        const QString stored = Hash.isNull() ? TCICManager::MakePWHash(Password) : Hash;
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, PSWD_HASH, AUTH_SEQ, DSP_ORDER, LINK_CD, "
                                       "PSWD_UPD_DATE, PSWD_UPD_TIME) VALUES (:S, :I, :H, :A, :D, :L, :PD, 0)"),
                        {Seq, Id, stored, AuthSeq, Seq, LinkCd, TodayYmd()});
    }
    void AddRight(int AuthSeq, const QString& MenuId, int Upd, int Out)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_MENUAUTH (AUTH_SEQ, MENU_ID, IS_CAN_UPDATE, IS_CAN_OUTPUT) "
                                       "VALUES (:A, :M, :U, :O)"),
                        {AuthSeq, MenuId, Upd, Out});
    }
    void SetCtrl(const QString& Assignments)
    {
        // Assignments come from the tests' own fixed texts.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET ") + Assignments + QStringLiteral(" WHERE REC_NO = 1"));
    }
    QVariant UserValue(const QString& Id, const QString& Column)
    {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT ") + Column + QStringLiteral(" FROM QB_PSWDMSTR WHERE USER_ID = :I"),
                                     {Id});
    }
    // The process kinds logged for a user, in order.
    QList<int> LogKinds(const QString& Id)
    {
        QList<int> kinds;
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->SetText(QStringLiteral("SELECT KND_PROC FROM QB_LOGINFO WHERE USER_ID = :I ORDER BY LOG_SEQ"));
        q.ParamByName(QStringLiteral("I"))->AsString = Id;
        q.Open();
        for (; !q.Eof(); q.Next())
            kinds << q.FieldByName(QStringLiteral("KND_PROC"))->GetAsInteger();
        return kinds;
    }
    QList<int> ErrorCodes() const
    {
        QList<int> r;
        for (const LoginTestBox& b : Boxes)
            r << b.ErrorCode;
        return r;
    }
    // Runs Step once the next modal loop is running.
    static void WhenModal(std::function<void()> Step)
    {
        QTimer::singleShot(0, qApp, [Step]() { Step(); });
    }
    template <class T>
    static T* OpenWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = dynamic_cast<T*>(w); t && t->isVisible())
                return t;
        return nullptr;
    }

private:
    TQBMessageDialogHook FOldHook;
    TQBErrorBoxFunc FOldErrorBox;
};
