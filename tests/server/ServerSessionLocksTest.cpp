// The same user's two workstations on one computer of the server edition
// are two holders: every guard that asks for another workstation's lock is
// refused by the other one's row, although it names this very computer and
// user, and the message names that workstation; nothing is changed. A
// workstation that was killed holds nothing: the next guard that meets its
// rows frees them.
#include "ServerWorkstationsFixture.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "links/QBDMRvPayPlan.h"
#include "masters/QBDLGoods.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/LoginSession.h"
#include "support/WidgetFixture.h"

#include <QTimer>
#include <functional>

namespace {

struct SessionKeys : WidgetFixture {
    using WidgetFixture::Key;
};

TLOCK_CSTM SessionCstm(int Side, int Code, const char* Menu)
{
    TLOCK_CSTM r;
    r.IS_TOKUISAKI = Side;
    r.CSTM_CD = Code;
    SetLockText(r.COMPUTER_NM, QStringLiteral("PC01"));
    SetLockText(r.USER_ID, QStringLiteral("USER1"));
    SetLockText(r.LOCK_MENU, QString::fromLatin1(Menu));
    return r;
}

TLOCK_AGE SessionAge(int Side, int Code, int Ymd, const char* Menu)
{
    TLOCK_AGE r;
    r.IS_TOKUISAKI = Side;
    r.CSTM_CD = Code;
    r.RCV_PAY_YOTEI_YMD = Ymd;
    SetLockText(r.COMPUTER_NM, QStringLiteral("PC01"));
    SetLockText(r.USER_ID, QStringLiteral("USER1"));
    SetLockText(r.LOCK_MENU, QString::fromLatin1(Menu));
    return r;
}

} // namespace

class ServerSessionLocks : public ServerWorkstations {
protected:
    void SetUp() override
    {
        if (!StartWorkstations({"Z2_5"}, dmrContinue))
            return;
        Own->ExecSQL(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, COMPUTER_NM) VALUES (1, 'USER1', 'PC01')"));
        Lock->WriteLoginMark(QStringLiteral("USER1"), QStringLiteral("PC01"), QString(), 20240415, 9000000);
    }
    // The rows of the three lock tables, as "table:own/other".
    QString Rows()
    {
        QStringList out;
        for (const char* t : {"QB_LOCKMENU", "QB_LOCKCSTM", "QB_LOCKAGE"})
            out << QStringLiteral("%1:%2/%3")
                       .arg(QLatin1String(t))
                       .arg(Own->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ATTACH_ID = CURRENT_CONNECTION "
                                                              "AND (%1.MENU_ID <> '')")
                                                   .arg(QLatin1String(t)))
                                .toInt())
                       .arg(Own->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ATTACH_ID <> CURRENT_CONNECTION "
                                                              "AND (%1.MENU_ID <> '')")
                                                   .arg(QLatin1String(t)))
                                .toInt());
        return out.join(QLatin1Char(' '));
    }
};

// One case per guard: the other workstation of USER1 on PC01 takes its lock
// (Hold, on the module given), this workstation's guard asks (Ask: true
// when refused). Refused, with the holder named, and no row of this
// workstation's left; once the other workstation is killed, the same guard
// passes and the killed one's rows are gone.
TEST_F(ServerSessionLocks, EveryGuardIsRefusedByTheSameUsersOtherWorkstation)
{
    if (!Own)
        return;
    struct Case {
        const char* Guard;
        std::function<void(TDMQB_LOCK&)> Hold;
        std::function<bool()> Ask;
        bool Named; // the guard's refusal shows the lock message
    };
    const auto menu = [](const char* Id) {
        return [Id](TDMQB_LOCK& L) {
            ASSERT_TRUE(L.WriteLockMenu(QString::fromLatin1(Id), QStringLiteral("PC01"), QStringLiteral("USER1")));
        };
    };
    const auto cstm = [](int Side, int Code, const char* Menu) {
        return [=](TDMQB_LOCK& L) {
            TLOCK_CSTM h;
            ASSERT_TRUE(L.LockCstm(SessionCstm(Side, Code, Menu), h));
        };
    };
    const auto age = [](int Side, int Code, int Ymd, const char* Menu) {
        return [=](TDMQB_LOCK& L) {
            TLOCK_AGE h;
            ASSERT_TRUE(L.LockAge(SessionAge(Side, Code, Ymd, Menu), h));
        };
    };
    // A partner guard: refused, with the message naming the holder.
    const auto askCstm = [this](int Side, int Code, const char* Menu) {
        return [=, this] {
            TLOCK_CSTM h;
            if (Lock->LockCstm(SessionCstm(Side, Code, Menu), h))
                return false;
            EXPECT_FALSE(h.IS_OWN);
            Lock->LockErrorMessage(h);
            return true;
        };
    };
    const auto askAge = [this](int Side, int Code, int Ymd, const char* Menu) {
        return [=, this] {
            TLOCK_AGE h;
            if (Lock->LockAge(SessionAge(Side, Code, Ymd, Menu), h))
                return false;
            if (h.IS_OWN)
                return false; // a caller takes its own row as its own
            Lock->LockErrorMessage_Age(h, QStringLiteral("処理"));
            return true;
        };
    };
    using TTest = bool (TDMQB_LOCK::*)(QString&, QString&);
    const auto askHolder = [this](TTest Test) {
        return [=, this] {
            QString user, computer;
            if (!(Lock.get()->*Test)(user, computer))
                return false;
            Lock->LockErrorMessage_Menu(user, computer, QStringLiteral("A2_1"), QString());
            return true;
        };
    };
    const TLockCheckTypes masters = lcDenpyo | lcSeikyu | lcMotocho;
    const Case cases[] = {
        // IsNowLocked: the bulk goods deletion and the goods store (with the
        // goods group), the partner deletion (Ctrl+F3), the warehouse, bank,
        // code-grid and list masters.
        {"商品の一括削除・商品の登録 (slip open)", menu("A2_1"), [this] { return Lock->IsNowLocked(masters | lcGoods); }, true},
        {"商品の一括削除・商品の登録 (goods business)", menu("H3_2"), [this] { return Lock->IsNowLocked(masters | lcGoods); }, true},
        {"得意先台帳 Ctrl+F3・倉庫・銀行・マスタ (invoice run)", menu("A4_3"), [this] { return Lock->IsNowLocked(masters); }, true},
        {"得意先台帳 Ctrl+F3・倉庫・銀行・マスタ (ledger)", menu("E1_1"), [this] { return Lock->IsNowLocked(masters); }, true},
        {"得意先台帳 Ctrl+F3・倉庫・銀行・マスタ (slip)", menu("B1_1"), [this] { return Lock->IsNowLocked(masters); }, true},
        // Partner locks: the bulk customer deletion, the partner deletion,
        // the invoice run and its print cancel, the ledger print, the slip
        // store.
        {"得意先の一括削除", cstm(1, 1, "DENMN"), askCstm(1, 1, "DELTOKU"), true},
        {"得意先台帳 Ctrl+F3 の得意先ロック", cstm(1, 2, "SEIMN"), askCstm(1, 2, "E1_1"), true},
        {"請求書の印刷 33・印刷取消 34", cstm(1, 4, "DENMN"), askCstm(1, 4, "SEIMN"), true},
        {"元帳の印刷", cstm(0, 5, "SEIMN"), askCstm(0, 5, "MOTMN"), true},
        {"伝票の登録 (得意先)", cstm(1, 6, "SEIMN"), askCstm(1, 6, "DENMN"), true},
        // Due-date locks: the slip store, the payment plans, the general
        // transfer data.
        {"伝票の登録 (支払予定)", age(0, 7, 20240430, "D2_3"), askAge(0, 7, 20240430, "DENPAYMN"), true},
        {"支払予定の確認", age(0, 8, 20240430, "DENPAYMN"),
         [] {
             TLOCK_AGE h;
             return TryLockPlanDate(0, 8, 20240430, QStringLiteral("D2_2"), false, h) == 0 && !h.IS_OWN;
         },
         false},
        {"総合振込依頼書の作成", age(0, 9, 20240430, "D2_2"), askAge(0, 9, 20240430, "D2_3"), true},
        // Menu holders of the businesses that keep each other out.
        {"ﾛｸﾞの検索ﾊﾟﾀｰﾝ", menu("LOGFLTRPTN"), askHolder(&TDMQB_LOCK::IsNowLogPtnToroku), true},
        {"得意先の表示設定", menu("DSPTOKUMN"), askHolder(&TDMQB_LOCK::IsNowDspToku), true},
        {"仕入先の表示設定", menu("DSPSIREMN"), askHolder(&TDMQB_LOCK::IsNowDspSire), true},
        {"自社口座 (総合振込)", menu("D2_3"), askHolder(&TDMQB_LOCK::IsNowFurikomi), true},
        {"自社口座の一括登録", menu("JISKOZAMN"), askHolder(&TDMQB_LOCK::IsNowJishaKoza), true},
        {"取引先口座の一括登録", menu("CSTMKOZAMN"), askHolder(&TDMQB_LOCK::IsNowCstmKoza), true},
        {"振込連動", menu("FBRENDOMN"), askHolder(&TDMQB_LOCK::IsNowFBRendo), true},
        {"取込", menu("TORIKOMIMN"), askHolder(&TDMQB_LOCK::IsNowTorikomi), true},
        {"仕訳の作成 (伝票の登録)", menu("I1_1"),
         [this] { return Lock->IsNowKWSlip(QStringLiteral("PC01"), QStringLiteral("USER1")); }, false},
        // The businesses that need every other workstation out: the monthly
        // update, the layout design, the data import, the conversion.
        {"月次更新・レイアウトの設計・データの取込",
         [](TDMQB_LOCK& L) { L.WriteLoginMark(QStringLiteral("USER1"), QStringLiteral("PC01"), QString(), 20240415, 9000000); },
         [this] {
             QString computer, user = QStringLiteral("USER1");
             return Lock->IsAnyOneLogin(computer, user, false) && user == QLatin1String("USER1")
                    && computer == QLatin1String("PC01");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Guard);
        Own->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKMENU"));
        Own->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKCSTM"));
        Own->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKAGE"));
        Messages.clear();
        // This workstation's own row of the same lock never refuses it.
        c.Hold(*Lock);
        if (HasFatalFailure())
            return;
        EXPECT_FALSE(c.Ask()) << "refused by its own row";
        Own->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKMENU"));
        Own->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKCSTM"));
        Own->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKAGE"));
        Messages.clear();

        // The same user's other workstation on this computer.
        c.Hold(*Other);
        if (HasFatalFailure())
            return;
        const QString before = Rows();
        EXPECT_TRUE(c.Ask());
        EXPECT_EQ(Rows(), before) << "the refusal changed the lock rows";
        if (c.Named) {
            ASSERT_EQ(Messages.size(), 1);
            EXPECT_TRUE(Messages[0].contains(QStringLiteral("USER1")) && Messages[0].contains(QStringLiteral("PC01")))
                << Messages[0].toStdString();
        }
        Own->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKMENU"));
        Own->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKCSTM"));
        Own->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKAGE"));
        Own->ExecSQL(QStringLiteral("DELETE FROM QB_LOGINMARK WHERE ATTACH_ID <> CURRENT_CONNECTION"));

        // A third workstation of the user that was killed holding it: free.
        {
            TLoginSession killed(*Own, QStringLiteral("USER1"), QStringLiteral("PC01"));
            c.Hold(killed.Lock());
            if (HasFatalFailure())
                return;
            killed.Kill();
        }
        Messages.clear();
        EXPECT_FALSE(c.Ask()) << "refused by a killed workstation";
        EXPECT_TRUE(Messages.empty());
    }
}

// The bulk goods deletion (Z2_5) while the same user's other workstation on
// this computer has a sales slip open: refused with the message naming it,
// and every goods stays; once that workstation was killed, the deletion
// runs and the dead slip lock is gone.
TEST_F(ServerSessionLocks, BulkGoodsDeletionIsRefusedWhileTheOtherWorkstationHasASlipOpen)
{
    if (!Own)
        return;
    for (int i = 1; i <= 3; ++i) {
        Own->ExecSQL(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, DSP_ORDER, GOODS_NM, GOODS_GR) VALUES "
                                    "(:S, :C, :S, :N, 999)"),
                     {i, QStringLiteral("G%1").arg(i), QStringLiteral("商品%1").arg(i)});
        Own->ExecSQL(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, :S)"), {i});
    }
    TFMQBDLGoods::SetSelectGoodsFunc([](TComponent*, TStringList* List) {
        List->Clear();
        for (const char* s : {"1", "2", "3"})
            List->Add(QString::fromLatin1(s));
        return 13;
    });
    const auto goods = [this] { return Own->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_GODSMSTR")).toInt(); };
    const auto run = [&](bool Expected) {
        TFMQBDLGoods f;
        f.SetMenuString(QStringLiteral("Z2_5"));
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&f));
            SessionKeys::Key(Qt::Key_F2);
            EXPECT_EQ(f.btnDeleteClick(), Expected);
            if (f.isVisible())
                f.Close();
        });
        f.Execute();
    };
    TLoginSession second(*Own, QStringLiteral("USER1"), QStringLiteral("PC01"));
    ASSERT_TRUE(second.Lock().WriteLockMenu(QStringLiteral("A2_1"), QStringLiteral("PC01"), QStringLiteral("USER1")));
    run(false);
    EXPECT_EQ(goods(), 3);
    const QStringList locks = Messages.filter(QStringLiteral("業務を行っているため"));
    ASSERT_EQ(locks.size(), 1) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(locks[0].startsWith(QStringLiteral("ユーザUSER1（PC01）が、"))) << locks[0].toStdString();

    second.Kill();
    Messages.clear();
    run(true);
    EXPECT_EQ(goods(), 0);
    EXPECT_EQ(Own->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKMENU WHERE MENU_ID = 'A2_1'")).toInt(), 0);
    TFMQBDLGoods::SetSelectGoodsFunc(nullptr);
}
