// Every guard of the program that asks whether another workstation holds
// something, driven on its own road while the same user's second
// workstation on this very computer (a live session of its own) holds it:
// refused, the refusal naming that workstation by this user and computer
// where it names a holder, and nothing changed. Once that workstation was
// killed, the same road goes through and the killed one's rows that the
// guard met are gone.
#include "ServerWorkstationsFixture.h"
#include "admin/QBDMInternalControl.h"
#include "admin/QBRCFilterControl.h"
#include "admin/TFMQBIPPSWD.h"
#include "admin/ssCmnInternalCtrl.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "core/TFMQBTRGETUJI.h"
#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "documents/invoices/QBAPSEIKYUSUMI.h"
#include "documents/invoices/QBAPSeikyuhakko.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "inventory/QBRCSOKO.h"
#include "links/QBCFFurikomiData.h"
#include "links/QBCFKWSLIP.h"
#include "links/QBCFRvPayPlan.h"
#include "links/QBDMRvPayPlan.h"
#include "links/QBIPPayDetail.h"
#include "links/QBRCCSTMKOZA.h"
#include "links/QBRCPlanDetail.h"
#include "platform/vcl/Keys.h"
#include "masters/QBDLCSTM.h"
#include "masters/QBRCCLSS.h"
#include "masters/QBDSPTOKU.h"
#include "masters/QBRCBANK.h"
#include "masters/QBRCGOODSGRP.h"
#include "masters/QBRCTANT.h"
#include "masters/QBWNZAN.h"
#include "masters/QBDLGoods.h"
#include "masters/QBRCGOODS_Store.h"
#include "masters/QBRCTOKU.h"
#include "shell/QBDBErrors.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "../../bench/PostingCase.h"
#include "slips/QBIPSLIP1.h"
#include "slips/QBIPSLIP3A.h"
#include "slips/QBIPSLIP4A.h"
#include "slips/QBIPSLIP5.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBRNSLIP.h"
#include "support/LoginSession.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// USER1 on PC01 holds the due date Ymd of supplier Cstm under Menu, as its
// store or plan dialog would.
void HoldSupplierDate(TDMQB_LOCK& L, int Cstm, int Ymd, const char* Menu)
{
    TLOCK_AGE r, h;
    r.CSTM_CD = Cstm;
    r.RCV_PAY_YOTEI_YMD = Ymd;
    SetLockText(r.COMPUTER_NM, QStringLiteral("PC01"));
    SetLockText(r.USER_ID, QStringLiteral("USER1"));
    SetLockText(r.LOCK_MENU, QString::fromLatin1(Menu));
    ASSERT_TRUE(L.LockAge(r, h));
}

struct GuardKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

constexpr int kClose = 20240420; // the invoices' closing date
constexpr int kPrevClose = 20240320;

TLOCK_CSTM GuardCstm(int Side, int Code, const char* Menu)
{
    TLOCK_CSTM r;
    r.IS_TOKUISAKI = Side;
    r.CSTM_CD = Code;
    SetLockText(r.COMPUTER_NM, QStringLiteral("PC01"));
    SetLockText(r.USER_ID, QStringLiteral("USER1"));
    SetLockText(r.LOCK_MENU, QString::fromLatin1(Menu));
    return r;
}

// A credit purchase from supplier Code of one goods line (goods 1 of the
// posting case), 1,100 yen due on 20240510.
void GuardCreditPurchase(TDMQBPRMSLIP* M, int Code)
{
    M->ClearSlipList();
    TSlip_Rec S{};
    S.KND_DENPYO_INP = 6;
    S.CSTM_CD = S.BIL_CSTM_CD = Code;
    S.TRD_YMD = 20240415;
    S.PROC_YM = 202404;
    S.KND_MEISAI_INP = 1;
    S.TANTO_CD = 999999;
    S.CLSS_CD = 999;
    S.CSTM_CAT = 999;
    S.RCV_PAY_YOTEI_YMD = 20240510;
    S.KND_KW_CNV = 3;
    M->AddSlipRec(S);
    S = M->GetSlipRec(0);
    TMeisai_Rec L{};
    L.MEISAI_NO = 1;
    L.TRADE_TYPE = 601;
    L.GOODS_SEQ = 1;
    L.GOODS_GR = 999;
    StrToFixed(L.GOODS_CD, 16, QStringLiteral("G1"));
    L.KND_CMTX_SHIFT = 1;
    L.CMTX_RIT = Currency(10);
    L.TRD_SU = Currency(1);
    L.TRD_PRC1 = Currency(1000);
    L.TRD_GAK = Currency(1000);
    L.CMTX_GAK = Currency(100);
    L.KW_TRD_GAK = Currency(1100);
    L.KW_CMTX_GAK = Currency(100);
    MeisaiList_Add(S.Meisai_List, L);
    S.TRD_GAK = S.KW_TRD_GAK = Currency(1100);
    M->UpdateSlipRec(0, S);
}

} // namespace

class ServerWorkstationGuards : public ServerWorkstations {
protected:
    void SetUp() override
    {
        if (!StartWorkstations({"Z2_3", "Z2_4", "Z2_5", "H1_1", "H1_5", "H3_1", "H4_1", "H5_2", "H6_1", "H8_1", "A4_3", "A4_7",
                                "D2_1", "D2_2", "D2_3", "D2_4", "I1_1", "F1_1", "H6_2", "I10_2", "H2_3"},
                               dmrOk))
            return;
        try {
            MakeMosInfoRows(Own.get(), 3, 0, 202404);
            DM_MOSINFO = new TDM_MOSINFO(nullptr);
            DM_MOSINFO->Refresh();
            DM_CTRLINFO = new TDM_CTRLINFO(nullptr);
            DM_CTRLINFO->Refresh();
        } catch (const Exception& e) {
            FAIL() << e.Message().toStdString();
        }
        TLK_EXEINFO.LinkCd = -1;
        TLK_EXEINFO.WorkYmd = 20240415;
        Internal = std::make_unique<TDMInternalControl>(nullptr);
        DMInternalControl = Internal.get();
        TSingleton::FreeCICManager();
        // The boxes on the way: a retry is declined (the holder stays), a
        // question to go on is answered as a user who means it.
        SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Messages << R.Text;
            if (R.Text.contains(QStringLiteral("再試行")))
                return R.Buttons.Contains(dbkNo) ? dmrNo : dmrCancel;
            if (R.Buttons.Contains(dbkCancel) && R.Buttons.Contains(dbkYes))
                return dmrNo; // print a list first?
            if (R.Buttons.Contains(dbkAbort))
                return dmrContinue;
            if (R.Buttons.Contains(dbkYes))
                return dmrYes;
            return dmrOk;
        });
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { Messages << Msg; });
        // The window of logged-in users lists the other workstations.
        SetAnyoneLoginShowFunc([this](const QString&) {
            QStringList who;
            for (const TDMQB_LOCK::TLoginMark& m : Lock->LoginMarks(false))
                who << QStringLiteral("ユーザ%1（%2）").arg(m.User, m.Computer);
            Messages << QStringLiteral("ログイン中: ") + who.join(QLatin1Char(' '));
        });
        Own->ExecSQL(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, COMPUTER_NM) VALUES (1, 'USER1', 'PC01')"));
        Lock->WriteLoginMark(QStringLiteral("USER1"), QStringLiteral("PC01"), QString(), 20240415, 9000000);
    }
    void TearDown() override
    {
        SetAnyoneLoginShowFunc(nullptr);
        if (Own)
            SetQBErrorBoxFunc(FOldErrorBox);
        SetGetujiHooks({});
        TFMQBDLGoods::SetSelectGoodsFunc(nullptr);
        TSingleton::FreeCICManager();
        if (DMInternalControl == Internal.get())
            DMInternalControl = nullptr;
        Internal.reset();
        delete DM_CTRLINFO;
        DM_CTRLINFO = nullptr;
        delete DM_MOSINFO;
        DM_MOSINFO = nullptr;
        ServerWorkstations::TearDown();
    }

    int Exec(const QString& Sql, const QVariantList& V = {}) { return Own->ExecSQL(Sql, V); }
    QString Str(const QString& Sql, const QVariantList& V = {}) { return Own->ExecSQLScalar(Sql, V).toString(); }

    // A customer of the group of all, billed on day 20 and last billed on
    // kPrevClose, with its opening invoice row.
    void AddCustomer(int Code)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, INITIAL_WORD, BIL_CSTM_CD, BIL_DAY1, RCV_PAY_DAY1, "
                            "SIGHT1, IS_BIL_PRT, IS_BIL_SOFU_PRT, BIL_LAST_PRT_YMD, BIL_LAYOUT_SEQ, START_YM, TOKU_ID) VALUES "
                            "(:C, :N, 'ｱ', :C, 20, 10, 1, 1, 1, :L, 21, 202404, :C)"),
             {Code, QStringLiteral("得意先%1").arg(Code), kPrevClose});
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP, IS_TMP_DSP) VALUES (-1, :C, 1, 1)"), {Code});
        Exec(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_PRT_YMD, BIL_CSTM_CD, BIL_NOW_PRT_GAK, IS_LAST_BIL, "
                            "IS_CAN_CANCEL, KND_NEED_PRT, ST_BIL_PRT_YMD) VALUES (:S, :Y, :C, 0, 1, 1, 0, :ST)"),
             {Code, kPrevClose, Code, kPrevClose - 100});
    }
    // The invoices' trade kinds, their designed sheet and a credit sale of
    // 1,200 yen to customer Code on the 10th.
    void InvoiceCompany(int Code)
    {
        WriteCompanyIni(QStringLiteral("TDMQBDMSEIKYU"), QStringLiteral("UpdNoBilPrt"), QStringLiteral("1"));
        Exec(QStringLiteral("DELETE FROM QB_TRADKIND"));
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, KND_SEL_TRADE, TRADE_SNM2, WTAX, DSP_ORDER) "
                            "VALUES (10, 201, 2, '掛売上', '11', 1)"));
        Exec(QStringLiteral("DELETE FROM QB_BLSTYLE"));
        Exec(QStringLiteral("DELETE FROM QB_PRLAYOUT WHERE KND_LAYOUT = 2"));
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, DSP_ORDER, IS_AVAILABLE, CNT_LINES) "
                            "VALUES (21, 2, '請求書（明細）', 1, 1, 10)"));
        for (int seq : {0, 1})
            Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, JISYA_NM1) VALUES (:S, 21, '見本商事')"), {seq});
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_CMTX_HASU = 1, NEW_CMTX_RIT1 = 1000, OLD_CMTX_RIT1 = 800"));
        DM_CTRLINFO->Refresh();
        Exec(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, TRD_YMD, PROC_YM, SLIP_NO, CSTM_CD, CSTM_NM, "
                            "BIL_CSTM_CD, KND_DENPYO_INP, TRD_GAK, CMTX_GAK, SOTO_CMTX_GAK, KND_CMTX_SHIFT, BIL_PRT_YOTEI_YMD, "
                            "TANTO_CD, CLSS_CD, CSTM_CAT) VALUES ('U1', 1, 20240410, 202404, '000001', :C, :N, :C, 2, 1000, 100, "
                            "100, 1, :Y, 999999, 999, 999)"),
             {Code, QStringLiteral("得意先%1").arg(Code), kClose});
        Exec(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, GOODS_NM, TRD_SU, TRD_PRC1, "
                            "TRD_GAK, CMTX_GAK, CMTX_RIT, KND_CMTX_SHIFT, QB_WTAX, KND_REC, KND_KAZEI, WTAX) VALUES ('U1', 1, "
                            "10, 201, '品', 10000, 0, 1000, 100, 1000, 1, 1, 1, 1, '11')"));
    }
    // The invoice engine of a menu's run.
    TDMQBDMSEIKYU& Invoices(const QString& MenuId, const QString& Run)
    {
        Engine = std::make_unique<TDMQBDMSEIKYU>(nullptr);
        Engine->SetMenuString(MenuId);
        Engine->sSeikyuMenu = Run;
        Engine->iPrtKbn = 1;
        Engine->iSeikyuDate = kClose;
        Engine->iSimebiKbn = 1;
        Engine->iSimebi = 20;
        Engine->iSeikyuDateStrt = kClose;
        Engine->iSeikyuDateEnd = kClose;
        Engine->OnCancelPoll = [] { return false; };
        return *Engine;
    }
    // The lock rows and login marks of a session.
    int RowsOf(qint64 Session, const char* Table)
    {
        return Own
            ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ATTACH_ID = :A").arg(QLatin1String(Table)), {Session})
            .toInt();
    }
    // A modal screen run by Exec; User acts once it is up and active. A
    // screen that its guard keeps shut is never shown: nothing acts then.
    static void RunScreen(TForm* Form, const std::function<void()>& User, const std::function<void()>& Exec)
    {
        auto running = std::make_shared<bool>(true);
        QTimer::singleShot(0, [Form, User, running] {
            if (!*running || !WaitForWindowActive(Form))
                return;
            GuardKeys::Process();
            if (Form->isVisible())
                User();
            GuardKeys::Process();
            if (Form->isVisible())
                Form->Close();
        });
        Exec();
        *running = false;
    }
    // A key to the widget with the focus, and what follows it.
    static void Press(int Key, Qt::KeyboardModifiers Mods = Qt::NoModifier)
    {
        GuardKeys::Key(Qt::Key(Key), Mods);
        GuardKeys::Process();
    }

    // What a road saw on its screen, for its State.
    QString Seen;
    TQBErrorBoxFunc FOldErrorBox;
    std::unique_ptr<TDMInternalControl> Internal;
    std::unique_ptr<TDMQBDMSEIKYU> Engine;
};

TEST_F(ServerWorkstationGuards, EveryGuardIsRefusedByTheSameUsersOtherWorkstationAndFreedWhenItIsKilled)
{
    if (!Own)
        return;
    struct Guard {
        const char* Name;
        // The rows of the case.
        std::function<void()> Arrange;
        // The other workstation takes what the guard asks for.
        std::function<void(TDMQB_LOCK&)> Hold;
        // This workstation's road to the guard and on.
        std::function<void()> Road;
        // What the road changes once it goes through.
        std::function<QString()> State;
        // What the refusal says; with Named, it names the holder.
        const char* Told;
        bool Named;
        // The table of the rows the guard meets.
        const char* Table;
        // For a road whose State is what its screen showed: what it shows
        // when refused.
        const char* RefusedShows = nullptr;
    };
    const auto menu = [](const char* Id) {
        return [Id](TDMQB_LOCK& L) {
            ASSERT_TRUE(L.WriteLockMenu(QString::fromLatin1(Id), QStringLiteral("PC01"), QStringLiteral("USER1")));
        };
    };
    const auto partner = [](int Side, int Code, const char* Menu) {
        return [=](TDMQB_LOCK& L) {
            TLOCK_CSTM h;
            ASSERT_TRUE(L.LockCstm(GuardCstm(Side, Code, Menu), h));
        };
    };
    const auto loggedIn = [](TDMQB_LOCK&) {}; // its login mark is enough
    const auto count = [this](const char* Sql) { return [this, Sql] { return Str(QString::fromLatin1(Sql)); }; };

    const Guard guards[] = {
        // ﾂｰﾙ 商品の一括削除 while the other workstation has a credit sale
        // open: the goods stay.
        {"商品の一括削除",
         [this] {
             for (int i = 1; i <= 3; ++i) {
                 Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, DSP_ORDER, GOODS_NM, GOODS_GR) VALUES "
                                     "(:S, :C, :S, :N, 999)"),
                      {i, QStringLiteral("G%1").arg(i), QStringLiteral("商品%1").arg(i)});
                 Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, :S)"), {i});
             }
             TFMQBDLGoods::SetSelectGoodsFunc([](TComponent*, TStringList* List) {
                 List->Clear();
                 for (const char* s : {"1", "2", "3"})
                     List->Add(QString::fromLatin1(s));
                 return 13;
             });
         },
         menu("A2_1"),
         [] {
             TFMQBDLGoods f;
             f.SetMenuString(QStringLiteral("Z2_5"));
             RunScreen(
                 &f,
                 [&f] {
                     GuardKeys::Key(Qt::Key_F2);
                     f.btnDeleteClick();
                 },
                 [&f] { f.Execute(); });
         },
         count("SELECT COUNT(*) FROM QB_GODSMSTR"), "業務を行っているため", true, "QB_LOCKMENU"},
        // 商品台帳's deletion while another goods business is open.
        {"商品台帳の削除",
         [this] {
             Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, DSP_ORDER, GOODS_NM, GOODS_GR) VALUES "
                                 "(11, 'G11', 11, '商品11', 999)"));
             Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, 11)"));
         },
         menu("H3_2"),
         [] { QBRCGOODS::DeleteGoodsRecord(11, QStringLiteral("G11"), QStringLiteral("商品11"), QStringLiteral("H3_1")); },
         count("SELECT COUNT(*) FROM QB_GODSMSTR WHERE GOODS_SEQ = 11"), "業務を行っているため", true, "QB_LOCKMENU"},
        // 得意先台帳 Ctrl+F3 while the other workstation has a credit sale
        // open, and while it holds the customer itself.
        {"得意先台帳 Ctrl+F3 (伝票入力中)", [this] { AddCustomer(2); }, menu("A2_1"),
         [] {
             TFMQBRCTOKU s;
             int code = 0;
             RunScreen(
                 &s,
                 [&s] {
                     s.OpenExisting(2);
                     s.btnTb3Click();
                 },
                 [&] { s.Execute(true, code); });
         },
         count("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = 2"), "業務を行っているため", true, "QB_LOCKMENU"},
        {"得意先台帳 Ctrl+F3 (得意先の使用中)", [this] { AddCustomer(3); }, partner(1, 3, "SEIMN"),
         [] {
             TFMQBRCTOKU s;
             int code = 0;
             RunScreen(
                 &s,
                 [&s] {
                     s.OpenExisting(3);
                     s.btnTb3Click();
                 },
                 [&] { s.Execute(true, code); });
         },
         count("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = 3"), "業務で使用中です", true, "QB_LOCKCSTM"},
        // 得意先台帳's 売掛残高 (F8) while the other workstation holds the
        // customer: the balance window does not open.
        {"得意先台帳 売掛残高の修正", [this] { AddCustomer(6); }, partner(1, 6, "SEIMN"),
         [this] {
             TFMQBRCTOKU s;
             int code = 0;
             Seen = QStringLiteral("閉");
             QTimer closer;
             closer.setInterval(20);
             QObject::connect(&closer, &QTimer::timeout, [this] {
                 for (QWidget* w : QApplication::topLevelWidgets())
                     if (auto* z = dynamic_cast<TFMQBWNZAN*>(w); z && z->isVisible()) {
                         Seen = QStringLiteral("開");
                         z->Close();
                     }
             });
             RunScreen(
                 &s,
                 [&] {
                     s.OpenExisting(6);
                     closer.start();
                     s.CorrectBalance();
                     closer.stop();
                 },
                 [&] { s.Execute(true, code); });
         },
         [this] { return Seen; }, "業務で使用中です", true, "QB_LOCKCSTM", "閉"},
        // ﾂｰﾙ 得意先の一括削除: a customer the other workstation holds is
        // offered without its check box and stays.
        {"得意先の一括削除",
         [this] {
             AddCustomer(4);
             AddCustomer(5);
         },
         partner(1, 4, "DENMN"),
         [] {
             std::unique_ptr<TFMQBDLCSTM> f(TFMWGPR_001::Create<TFMQBDLCSTM>(nullptr));
             f->SetMenuString(QStringLiteral("Z2_3"));
             f->OnPrintDelList = [](int, const QStringList&) {};
             RunScreen(
                 f.get(),
                 [&f] {
                     f->SelectAll(true);
                     f->btnF4Click();
                 },
                 [&f] { f->Execute(true, true); });
         },
         count("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = 4"), "現在処理中のため削除できません", false,
         "QB_LOCKCSTM"},
        // 33 請求書の印刷 while the other workstation stores a sale of the
        // customer: no invoice is issued.
        {"請求書の印刷",
         [this] {
             AddCustomer(101);
             InvoiceCompany(101);
         },
         partner(1, 101, "DENMN"),
         [this] {
             TDMQBDMSEIKYU& e = Invoices(QStringLiteral("A4_3"), QStringLiteral("KOUSIN"));
             e.MakeBilList();
             if (e.Is_Complete_Lock) {
                 EXPECT_TRUE(e.ExecuteIssue());
             }
             Engine.reset();
         },
         count("SELECT CAST(COUNT(*) AS VARCHAR(9)) || '/' || (SELECT BIL_PRT_YMD FROM QB_URDENPYO WHERE DENPYO_ID = 'U1') "
               "FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 101"),
         "業務で使用中です", true, "QB_LOCKCSTM"},
        // 34 請求書の問合せ・再印刷's 印刷取消 while the other workstation's
        // invoice run holds the customer: the invoice stays issued.
        {"請求書の印刷取消",
         [this] {
             if (Str(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI WHERE BIL_PRT_YMD = :Y"), {kClose}).toInt() > 0)
                 return;
             TDMQBDMSEIKYU& e = Invoices(QStringLiteral("A4_3"), QStringLiteral("KOUSIN"));
             e.MakeBilList();
             ASSERT_TRUE(e.ExecuteIssue());
             Engine.reset();
         },
         partner(1, 101, "SEIMN"),
         [this] {
             TDMQBDMSEIKYU& e = Invoices(QStringLiteral("A4_7"), QStringLiteral("KAKUNIN"));
             e.MakeBilList();
             if (e.Is_Complete_Lock) {
                 int at = -1;
                 for (int i = 0; i < e.BilList->Count(); ++i)
                     if (e.BilRec(i).iBilCstmCD == 101)
                         at = i;
                 ASSERT_GE(at, 0);
                 EXPECT_TRUE(e.ExecuteCancel_NoMsg(at));
             }
             Engine.reset();
         },
         count("SELECT CAST(COUNT(*) AS VARCHAR(9)) || '/' || (SELECT BIL_LAST_PRT_YMD FROM QB_TOKUMSTR WHERE CSTM_CD = 101) "
               "FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 101 AND IS_LAST_BIL = 1 AND BIL_PRT_YMD = 20240420"),
         "業務で使用中です", true, "QB_LOCKCSTM"},
        // The masters a slip, an invoice or a ledger business keeps from
        // being deleted: the warehouse, the staff, the goods group and the
        // own bank account.
        {"倉庫の削除",
         [this] {
             Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_SOKO_STOCK = 1"));
             DM_CTRLINFO->Refresh();
             Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (3, '倉庫3', 1)"));
         },
         menu("B4_1"),
         [] {
             TFMQBRCSOKO s;
             s.SetMenuString(QStringLiteral("H8_1"));
             RunScreen(
                 &s, [&s] { s.btnTb3->Click(); }, [&s] { s.Execute(); });
         },
         count("SELECT COUNT(*) FROM QB_SOKOMSTR WHERE SOKO_CD = 3"), "業務を行っているため", true, "QB_LOCKMENU"},
        {"担当者の削除",
         [this] {
             Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (5, '佐藤', 999)"));
             Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (-1, 5)"));
         },
         menu("E1_1"),
         [] {
             TFMQBRCTANT s;
             s.SetMenuString(QStringLiteral("H6_1"));
             int code = 0;
             RunScreen(
                 &s, [&s] { s.btnTb3->Click(); }, [&] { s.Execute(true, code); });
         },
         count("SELECT COUNT(*) FROM QB_TANTMSTR WHERE TANTO_CD = 5"), "業務を行っているため", true, "QB_LOCKMENU"},
        {"商品組の削除",
         [this] {
             Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (3, '雑貨')"));
             Exec(QStringLiteral("INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (-1, 3)"));
         },
         menu("A4_3"),
         [] {
             TFMQBRCGOODSGRP s;
             s.SetMenuString(QStringLiteral("H4_1"));
             int code = 0;
             RunScreen(
                 &s,
                 [] {
                     Press(Qt::Key_Home);
                     Press(Qt::Key_F3, Qt::ControlModifier);
                 },
                 [&] { s.Execute(true, code); });
         },
         count("SELECT COUNT(*) FROM QB_GODSGRUP WHERE GOODS_GR = 3"), "業務を行っているため", true, "QB_LOCKMENU"},
        {"自社銀行口座の削除",
         [this] {
             Exec(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (1, '一銀行', 'ｲﾁ')"));
             Exec(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (1, 10, "
                                 "'本店', 'ﾎﾝﾃﾝ')"));
             Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, IS_MAIN_KOUZA) "
                                 "VALUES (1, 1, 10, 2, '1234567', 1)"));
         },
         menu("E2_1"),
         [] {
             TFMQBRCBANK f;
             f.SetMenuString(QStringLiteral("H5_2"));
             int seq = 0;
             RunScreen(
                 &f, [] { Press(Qt::Key_F3, Qt::ControlModifier); }, [&] { f.Execute(true, seq); });
         },
         count("SELECT COUNT(*) FROM QB_BANKMSTR"), "業務を行っているため", true, "QB_LOCKMENU"},
        // The account screens wait while the other workstation makes
        // general transfer data or imports accounts.
        {"自社銀行口座の登録", [] {}, menu("D2_3"),
         [this] {
             TFMQBRCBANK f;
             f.SetMenuString(QStringLiteral("H5_2"));
             int seq = 0;
             RunScreen(
                 &f,
                 [&] {
                     Press(Qt::Key_F1, Qt::ControlModifier);
                     Seen = f.Browsing() ? QStringLiteral("一覧") : QStringLiteral("登録");
                     Press(Qt::Key_Escape);
                 },
                 [&] { f.Execute(true, seq); });
         },
         [this] { return Seen; }, "業務を行っているため", true, "QB_LOCKMENU", "一覧"},
        {"振込先口座の修正",
         [this] {
             Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, IS_USE_GENKIN, IS_USE_KAKE, KND_CMTX_SHIFT) "
                                 "VALUES (51, '仕入先51', 1, 1, 1)"));
             for (int link : {-1, 0, 1})
                 Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (:L, 51, 1)"), {link});
         },
         menu("TORIKOMIMN"),
         [this] {
             TFMQBRCCSTMKOZA f;
             f.SetMenuString(QStringLiteral("D2_4"));
             RunScreen(
                 &f,
                 [&] {
                     Press(Qt::Key_Return);
                     Seen = QString::number(f.FisDspMode);
                     Press(Qt::Key_Escape);
                 },
                 [&] { f.Execute(); });
         },
         [this] { return Seen; }, "業務を行っているため", true, "QB_LOCKMENU", "1"},
        // The partners' display settings open read-only while the other
        // workstation has them open.
        {"得意先の表示設定", [] {}, menu("DSPTOKUMN"),
         [this] {
             std::unique_ptr<TFMQBDSPTOKU> f(TFMWGPR_001::Create<TFMQBDSPTOKU>(nullptr));
             f->SetMenuString(QStringLiteral("H1_5"));
             RunScreen(
                 f.get(),
                 [&] {
                     Seen = f->ReadOnly() ? QStringLiteral("参照のみ") : QStringLiteral("設定");
                     if (f->msgBar->isVisible())
                         Messages << f->msgBar->Caption();
                 },
                 [&] { f->execute(true, true); });
         },
         [this] { return Seen; }, "他のクライアントで当機能を利用しているため", false, "QB_LOCKMENU", "参照のみ"},
        // 総合振込依頼書の作成 does not open while the other workstation has
        // the own accounts open, and closes on a plan the other holds.
        {"総合振込依頼書の作成 (口座の登録中)", [] {}, menu("JISKOZAMN"),
         [this] {
             TFMQBCFFurikomiData f;
             Seen = QStringLiteral("閉");
             RunScreen(
                 &f, [this] { Seen = QStringLiteral("開"); }, [&f] { f.Execute(); });
         },
         [this] { return Seen; }, "業務を行っているため", true, "QB_LOCKMENU", "閉"},
        // 滞留仕訳データ一覧 while the other workstation makes journal data.
        {"滞留仕訳データ一覧", [] {}, menu("I1_1"),
         [this] {
             TFMQBCFKWSLIP f;
             f.SetMenuString(QStringLiteral("I1_1"));
             Seen = QStringLiteral("閉");
             RunScreen(
                 &f, [this] { Seen = QStringLiteral("開"); }, [&] { f.Execute(QStringLiteral("DP")); });
         },
         [this] { return Seen; }, "仕訳データを作成中です", false, "QB_LOCKMENU", "閉"},
        // A credit sale's store while the other workstation's invoice run
        // holds the customer, and while it makes journal data.
        {"売上伝票の登録 (得意先の使用中)", [this] { PostingCase_Fill(*Own); },
         partner(1, kPostingCaseCustomer, "SEIMN"),
         [] {
             TDMQBPRMSLIP model(nullptr);
             PostingCase_Slip(&model);
             TDMQBRNSLIP store;
             store.ExecuteRN(&model);
         },
         count("SELECT COUNT(*) FROM QB_URDENPYO WHERE CSTM_CD = 10"), "業務で使用中です", true, "QB_LOCKCSTM"},
        // The deletion of that sale while the other workstation makes
        // journal data.
        {"売上伝票の削除 (仕訳データの作成中)", [] {}, menu("I1_2"),
         [this] {
             TDMQBPRMSLIP model(nullptr);
             model.ReadSlipData(Str(QStringLiteral("SELECT MIN(DENPYO_ID) FROM QB_URDENPYO WHERE CSTM_CD = 10")),
                                true);
             ASSERT_EQ(model.Get_OldCount(), 1);
             TDMQBRNSLIP store;
             Seen = store.ExecuteDL(&model) ? QStringLiteral("削除") : QStringLiteral("断られた");
         },
         count("SELECT CAST(TODAY_ZAN AS VARCHAR(30)) FROM QB_TOKUMSTR WHERE CSTM_CD = 10"),
         "仕訳データを作成中です", false, "QB_LOCKMENU"},
        // 出納承認処理 and the split input of a payment while the other
        // workstation holds the day of a supplier.
        {"出納承認処理",
         [this] {
             for (int cd : {61, 62}) {
                 Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, KND_PAY1, KND_PAY2) VALUES (:C, :N, 2, 2)"),
                      {cd, QStringLiteral("仕入先%1").arg(cd)});
                 Exec(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK, "
                                     "YOKIN_GAK) VALUES (0, :C, 0, 202405, 20240510, 1000, 1000)"),
                      {cd});
             }
         },
         [](TDMQB_LOCK& L) {
             HoldSupplierDate(L, 62, 20240510, "D2_1");
         },
         [this] {
             TDMQBDMRvPayPlan dm(nullptr);
             dm.SetDspYMD(20240510);
             TFMQBCFRvPayPlan plan(nullptr);
             plan.SetMenuString(QStringLiteral("D2_2"));
             plan.DMQBDMRvPayPlan = &dm;
             plan.FDataGrid = dm.MakeMainGrid(0, 20240510);
             Seen = plan.LockDay(20240510) ? QStringLiteral("承認できる") : QStringLiteral("断られた");
             Lock->UnLockAge_YMD(QStringLiteral("D2_2"), 20240510, QStringLiteral("PC01"), QStringLiteral("USER1"));
         },
         [this] { return Seen; }, "支払予定日", true, "QB_LOCKAGE", "断られた"},
        {"支払予定の分割入力", [] {},
         [](TDMQB_LOCK& L) {
             HoldSupplierDate(L, 61, 20240510, "D2_2");
         },
         [] {
             TFMQBIPPayDetail f;
             f.SetMenuString(QStringLiteral("D2_1"));
             RunScreen(
                 &f,
                 [&f] {
                     f.edtCash->SetText(QStringLiteral("400"));
                     f.edtYokin->SetText(QStringLiteral("600"));
                     f.OKClick();
                 },
                 [&f] { f.Execute(false, 61, 20240510); });
         },
         count("SELECT CAST(CASH_GAK AS VARCHAR(20)) FROM QB_AGEAMNT WHERE CSTM_CD = 61"), "支払予定日", true, "QB_LOCKAGE"},
        // An allowance on a plan line (支払予定の明細) while the other
        // workstation approves the payments of that day: the line and the
        // day's total stay.
        {"支払予定の明細の修正",
         [this] {
             Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, KND_PAY1, KND_PAY2) VALUES (81, '仕入先81', 2, 2)"));
             Exec(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK, "
                                 "YOKIN_GAK) VALUES (0, 81, 0, 202405, 20240510, 1000, 1000)"));
             Exec(QStringLiteral("INSERT INTO QB_AGMEISAI (IS_TOKUISAKI, CSTM_CD, DENPYO_SEQ, IS_MINUS, YOTEI_YMD, YOTEI_GAK) "
                                 "VALUES (0, 81, 10, 0, 20240510, 1000)"));
         },
         [](TDMQB_LOCK& L) {
             HoldSupplierDate(L, 81, 20240510, "D2_2");
         },
         [] {
             TFMQBRCPlanDetail f;
             f.SetMenuString(QStringLiteral("D2_1"));
             RunScreen(
                 &f,
                 [&f] {
                     f.edtNebiki->SetFocus();
                     f.SetLastKey(VK_RETURN);
                     f.edtNebiki->SetText(QStringLiteral("150"));
                     f.AmountExit(1);
                     f.OKClick();
                 },
                 [&f] { f.Execute(0, 81, 10, 0, 20240510); });
         },
         count("SELECT CAST(L.NEBIKI_GAK AS VARCHAR(20)) || '/' || CAST(A.TRD_GAK AS VARCHAR(20)) FROM QB_AGMEISAI L JOIN "
               "QB_AGEAMNT A ON A.IS_TOKUISAKI = 0 AND A.CSTM_CD = 81 AND A.IS_KAISHU = 0 AND A.PROC_YMD = 20240510 WHERE "
               "L.CSTM_CD = 81"),
         "支払予定日", true, "QB_LOCKAGE"},
        // A list master's store (部門) while the other workstation has a
        // credit sale open: nothing is stored.
        {"部門の登録", [] {}, menu("A2_1"),
         [] {
             std::unique_ptr<TFMQBRCCLSS> s(TFMWGPR_001::Create<TFMQBRCCLSS>(nullptr));
             ASSERT_TRUE(s->BeginNewEntry(QStringLiteral("H6_2")));
             s->edtClssCD->SetText(QStringLiteral("7"));
             s->edtClssNM->SetText(QStringLiteral("営業部"));
             s->Store();
         },
         count("SELECT COUNT(*) FROM QB_CLSSMSTR WHERE CLSS_CD = 7"), "業務を行っているため", true, "QB_LOCKMENU"},
        // ﾛｸﾞの検索ﾊﾟﾀｰﾝの事前登録 closes while the other workstation
        // edits the patterns.
        {"ﾛｸﾞの検索ﾊﾟﾀｰﾝの事前登録", [] {}, menu("LOGFLTRPTN"),
         [this] {
             TFMQBRCFilterControl f;
             Seen = QStringLiteral("閉");
             // The refused screen ends itself once it is active.
             RunScreen(
                 &f,
                 [this, &f] {
                     GuardKeys::Process();
                     Seen = f.ModalResult() == mrNone ? QStringLiteral("開") : QStringLiteral("閉");
                 },
                 [&f] { f.Execute(); });
         },
         [this] { return Seen; }, "業務を行っているため", true, "QB_LOCKMENU", "閉"},
        // The suppliers' display settings open read-only while the other
        // workstation has them open.
        {"仕入先の表示設定", [] {}, menu("DSPSIREMN"),
         [this] {
             std::unique_ptr<TFMQBDSPTOKU> f(TFMWGPR_001::Create<TFMQBDSPTOKU>(nullptr));
             f->SetMenuString(QStringLiteral("H2_3"));
             RunScreen(
                 f.get(),
                 [&] {
                     Seen = f->ReadOnly() ? QStringLiteral("参照のみ") : QStringLiteral("設定");
                     if (f->msgBar->isVisible())
                         Messages << f->msgBar->Caption();
                 },
                 [&] { f->execute(false, true); });
         },
         [this] { return Seen; }, "他のクライアントで当機能を利用しているため", false, "QB_LOCKMENU", "参照のみ"},
        // A credit purchase's store while the other workstation approves
        // the payments of its due date: nothing is stored.
        {"仕入伝票の登録 (支払予定日の使用中)",
         [this] {
             Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, KND_PAY1, KND_PAY2) VALUES (71, '仕入先71', 2, 2)"));
             for (int ym : {202404, 202405, 202406})
                 Exec(QStringLiteral("INSERT INTO QB_SIREAMNT (CSTM_CD, PROC_YM) VALUES (71, :M)"), {ym});
         },
         [](TDMQB_LOCK& L) {
             HoldSupplierDate(L, 71, 20240510, "D2_2");
         },
         [] {
             TDMQBPRMSLIP model(nullptr);
             GuardCreditPurchase(&model, 71);
             TDMQBRNSLIP store;
             store.ExecuteRN(&model);
         },
         count("SELECT COUNT(*) FROM QB_SIDENPYO WHERE CSTM_CD = 71"), "支払予定日", true, "QB_LOCKAGE"},
        // Two credit purchases without a due date from suppliers 73 and 74,
        // both paid to 72: while the other workstation's store of 74's
        // holds the payee's date 0, this one's store of 73's is asked and
        // stores nothing.
        {"仕入伝票の登録 (支払予定日のない仕入の支払先の使用中)",
         [this] {
             for (int cd : {72, 73}) {
                 Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, KND_PAY1, KND_PAY2) VALUES (:C, :N, 2, 2)"),
                      {cd, QStringLiteral("仕入先%1").arg(cd)});
                 for (int ym : {202404, 202405, 202406})
                     Exec(QStringLiteral("INSERT INTO QB_SIREAMNT (CSTM_CD, PROC_YM) VALUES (:C, :M)"), {cd, ym});
             }
         },
         [](TDMQB_LOCK& L) {
             HoldSupplierDate(L, 72, 0, "DENSIMN");
         },
         [] {
             TDMQBPRMSLIP model(nullptr);
             GuardCreditPurchase(&model, 73);
             TSlip_Rec S = model.GetSlipRec(0);
             S.BIL_CSTM_CD = 72;
             S.RCV_PAY_YOTEI_YMD = 0;
             model.UpdateSlipRec(0, S);
             TDMQBRNSLIP store;
             store.ExecuteRN(&model);
         },
         count("SELECT COUNT(*) FROM QB_SIDENPYO WHERE CSTM_CD = 73"), "支払予定日", true, "QB_LOCKAGE"},
        // 81 月次更新 while the other workstation is logged in: it lists
        // that workstation, and the months stay.
        {"月次更新",
         [this] {
             TLK_EXEINFO.WorkYmd = 20240501;
             TGetujiHooks h;
             h.Message = [this](TGetujiMsgKind, const QString& Msg, int) {
                 Messages << Msg;
                 return true;
             };
             h.CheckInvoices = [](int) { return true; };
             h.Backup = [] { return true; };
             h.Progress = [](int, int, const QString&) {};
             h.AskEndProgram = [] { return false; };
             SetGetujiHooks(std::move(h));
         },
         loggedIn,
         [] {
             TFMQBTRGETUJI getuji(nullptr);
             getuji.Execute();
         },
         count("SELECT CAST(PROC_YM AS VARCHAR(9)) FROM QB_MOSINFO WHERE PROC_IDX = 60"), "ログイン中: ユーザUSER1（PC01）",
         false, "QB_LOGINMARK"},
        // The login while the other workstation runs the office variant's
        // support work: the login dialog does not open. Last: the login
        // gives up this workstation's own mark first.
        {"運用支援処理中のログイン", [] {},
         [](TDMQB_LOCK& L) { ASSERT_TRUE(L.UpdPSWDLockMenu(QStringLiteral("OA"), QStringLiteral("USER1"))); },
         [this] {
             TFMQBIPPSWD f;
             Seen = QStringLiteral("閉");
             RunScreen(
                 &f, [this] { Seen = QStringLiteral("開"); }, [&f] { f.Execute(); });
         },
         [this] { return Seen; }, "運用支援処理中です", true, "QB_LOGINMARK", "閉"},
    };
    for (const Guard& g : guards) {
        SCOPED_TRACE(g.Name);
        g.Arrange();
        TLoginSession twin(*Own, QStringLiteral("USER1"), QStringLiteral("PC01"));
        const qint64 session = twin.Conn().ExecSQLScalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
        g.Hold(twin.Lock());
        if (HasFatalFailure())
            return;
        Messages.clear();
        const QString before = g.State();
        g.Road();
        const QString told = Messages.join(QLatin1Char('|'));
        EXPECT_TRUE(told.contains(QString::fromUtf8(g.Told))) << told.toStdString();
        if (g.Named) {
            EXPECT_TRUE(told.contains(QStringLiteral("ユーザUSER1")) && told.contains(QStringLiteral("PC01")))
                << told.toStdString();
        }
        if (g.RefusedShows) {
            EXPECT_EQ(g.State(), QString::fromUtf8(g.RefusedShows));
        } else {
            EXPECT_EQ(g.State(), before) << "changed although refused";
        }
        EXPECT_GT(RowsOf(session, g.Table), 0) << "the holder's row went";

        twin.Kill();
        Messages.clear();
        g.Road();
        const QString again = Messages.join(QLatin1Char('|'));
        EXPECT_FALSE(again.contains(QString::fromUtf8(g.Told))) << again.toStdString();
        EXPECT_NE(g.State(), g.RefusedShows ? QString::fromUtf8(g.RefusedShows) : before)
            << "the road did not go through once the holder was killed: " << again.toStdString();
        EXPECT_EQ(RowsOf(session, g.Table), 0) << "the killed workstation's row stays";
        for (const char* t : {"QB_LOCKMENU", "QB_LOCKCSTM", "QB_LOCKAGE"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
}

// A slip being typed on a workstation, its lock rows going through that
// workstation's lock module.
class TypedSlip {
public:
    explicit TypedSlip(TDMQB_LOCK& Lock) : FLock(&Lock) {}
    virtual ~TypedSlip() = default;
    // The partner typed into the slip and accepted.
    virtual bool Type(int Code) = 0;
    // The screen closed without storing.
    virtual void Close() = 0;

protected:
    template <class F>
    void On(F Do)
    {
        TDMQB_LOCK* was = DMQB_LOCK;
        DMQB_LOCK = FLock;
        Do();
        DMQB_LOCK = was;
    }
    std::unique_ptr<TDMQBPRMSLIP> FModel;

private:
    TDMQB_LOCK* FLock;
};

// A credit sale being typed: the sales slip screen of 11 掛売上げ on a new
// slip.
class TypedSale : public TypedSlip {
public:
    explicit TypedSale(TDMQB_LOCK& Lock) : TypedSlip(Lock)
    {
        FModel = std::make_unique<TDMQBPRMSLIP>(nullptr);
        FModel->Menu = SMenu_KakeUri;
        FModel->Mode = SMode_New;
        FModel->Init_YMD = 20240415;
        FModel->SetZeiTable(20240415);
        On([this] {
            FScreen = std::make_unique<TFMQBIPSLIP1>(nullptr);
            FScreen->SetMenuString(QStringLiteral("A2_1"));
            FScreen->DMQBPRMSlip = FModel.get();
            FScreen->Calc.Model = FModel.get();
            FScreen->SetInputItems();
            TSlip_Rec& s = FScreen->Slip_Rec;
            s.KND_DENPYO_INP = 2;
            s.KND_MEISAI_INP = 1;
            s.TRD_YMD = 20240415;
            s.WKT_IS_JAPAN = 1;
            s.KND_CMTX_SHIFT = 1;
            s.TANTO_CD = 999999;
            s.CLSS_CD = 999;
            FScreen->Old_Rec = s;
        });
    }
    ~TypedSale() override { TypedSale::Close(); }
    // The customer typed into the slip's head and accepted.
    bool Type(int Code) override
    {
        bool ok = false;
        On([&] { ok = FScreen->ApplyCustomerCode(Code); });
        return ok;
    }
    void Close() override
    {
        On([this] { FScreen.reset(); });
    }

private:
    std::unique_ptr<TFMQBIPSLIP1> FScreen;
};

// A cash receipt (Pay: a cash payment) being typed: the list screen of the
// day's cash receipts (payments), the partner typed into a new row.
class TypedReceipt : public TypedSlip {
public:
    TypedReceipt(TDMQB_LOCK& Lock, bool Pay) : TypedSlip(Lock)
    {
        FModel = std::make_unique<TDMQBPRMSLIP>(nullptr);
        FModel->Menu = Pay ? SMenu_1111Pay : SMenu_1111Recv;
        FModel->Mode = SMode_New;
        FModel->Init_YMD = 20240415;
        FModel->SetZeiTable(20240415);
        On([&] {
            if (Pay)
                FScreen = new TFMQBIPSLIP4A(nullptr);
            else
                FScreen = new TFMQBIPSLIP3A(nullptr);
            FScreen->SetMenuString(Pay ? QStringLiteral("D1_1") : QStringLiteral("C1_1"));
            // Nobody is chosen in the start list: the rows are typed.
            FScreen->PartnerListMulti = [](TStringList* L) -> Word {
                L->Clear();
                return 13;
            };
            FScreen->Execute(FModel.get());
            if (WaitForWindowActive(FScreen))
                GuardKeys::Process();
        });
    }
    ~TypedReceipt() override { TypedReceipt::Close(); }
    bool Type(int Code) override
    {
        bool ok = false;
        On([&] {
            if (!FScreen || GuardKeys::Focus() != FScreen->edtCstmCd)
                return;
            FScreen->edtCstmCd->selectAll();
            GuardKeys::Type(QString::number(Code));
            GuardKeys::Key(Qt::Key_Return);
            GuardKeys::Process();
            ok = FScreen->CurrRec.CSTM_CD == Code;
        });
        return ok;
    }
    void Close() override
    {
        On([this] {
            if (!FScreen)
                return;
            FScreen->IsCloseDialog = false;
            FScreen->Close();
            GuardKeys::Process();
            delete FScreen.data();
        });
    }

private:
    QPointer<TFMQBIPRCVBase> FScreen;
};

// A stored cash receipt from the customer being corrected: the receipt
// slip screen in correction mode, its model holding the slip as the
// correction (F5) leaves it.
class TypedCorrection : public TypedSlip {
public:
    using TypedSlip::TypedSlip;
    ~TypedCorrection() override { TypedCorrection::Close(); }
    bool Type(int Code) override
    {
        if (FScreen)
            return false;
        FModel = std::make_unique<TDMQBPRMSLIP>(nullptr);
        FModel->Mode = SMode_Edit;
        FModel->Init_YMD = 20240415;
        FModel->SetZeiTable(20240415);
        TSlip_Rec S{};
        S.KND_DENPYO_INP = 4;
        S.CSTM_CD = S.BIL_CSTM_CD = Code;
        S.TRD_YMD = 20240415;
        S.PROC_YM = 202404;
        S.TANTO_CD = 999999;
        S.CLSS_CD = 999;
        S.CSTM_CAT = 999;
        FModel->AddSlipRec(S);
        S = FModel->GetSlipRec(0);
        TMeisai_Rec L{};
        L.MEISAI_NO = 1;
        L.TRADE_TYPE = 401;
        L.TRD_GAK = L.KW_TRD_GAK = Currency(1000);
        MeisaiList_Add(S.Meisai_List, L);
        S.TRD_GAK = S.KW_TRD_GAK = Currency(1000);
        FModel->UpdateSlipRec(0, S);
        bool ok = false;
        On([&] {
            FScreen = new TFMQBIPSLIP5(nullptr);
            FScreen->SetMenuString(QStringLiteral("C1_1"));
            FScreen->ExecuteCR(FModel.get(), 1, 1, nullptr, nullptr, nullptr);
            if (WaitForWindowActive(FScreen))
                GuardKeys::Process();
            ok = FScreen && FScreen->Slip_Rec.CSTM_CD == Code;
        });
        return ok;
    }
    void Close() override
    {
        On([this] {
            if (!FScreen)
                return;
            FScreen->Close();
            GuardKeys::Process();
            delete FScreen.data();
        });
    }

private:
    QPointer<TFMQBIPSLIP5> FScreen;
};

TEST_F(ServerWorkstationGuards, ACustomerBeingTypedOnASlipIsKeptFromTheOtherWorkstationsDeletionsAndInvoices)
{
    if (!Own)
        return;
    struct Guard {
        const char* Name;
        std::function<void()> Arrange;
        int Code; // the customer the other workstation types
        std::function<void()> Road;
        std::function<QString()> State;
        const char* Told;
        bool Named;
        // The slip lets go of the customer: it is closed unstored, or
        // (ChangeTo) the customer typed over with another one.
        int ChangeTo;
        // The slip typed: a sale, a receipt from the customer or a payment
        // to the supplier Code.
        // (Correction) a stored receipt from the customer being corrected.
        enum { Sale, Receipt, Payment, Correction } Slip = Sale;
    };
    const auto count = [this](const char* Sql) { return [this, Sql] { return Str(QString::fromLatin1(Sql)); }; };
    const auto usable = [this](int Code) {
        AddCustomer(Code);
        Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET IS_USE_KAKE = 1, IS_USE_GENKIN = 1 WHERE CSTM_CD = :C"), {Code});
    };
    // A customer receipts are typed for (a billing party), a supplier
    // payments are typed for.
    const auto payer = [&](int Code) {
        usable(Code);
        Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET IS_BIL_TARGET = 1 WHERE CSTM_CD = :C"), {Code});
    };
    const auto payee = [this](int Code) {
        Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, IS_USE_GENKIN, IS_USE_KAKE, KND_CMTX_SHIFT) VALUES "
                            "(:C, :N, 1, 1, 1)"),
             {Code, QStringLiteral("仕入先%1").arg(Code)});
        Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, :C, 1)"), {Code});
    };
    const auto bulkDeletion = [](bool Customers) {
        return [Customers] {
            std::unique_ptr<TFMQBDLCSTM> f(TFMWGPR_001::Create<TFMQBDLCSTM>(nullptr));
            f->SetMenuString(Customers ? QStringLiteral("Z2_3") : QStringLiteral("Z2_4"));
            f->OnPrintDelList = [](int, const QStringList&) {};
            RunScreen(
                f.get(),
                [&f] {
                    f->SelectAll(true);
                    f->btnF4Click();
                },
                [&f, Customers] { f->Execute(true, Customers); });
        };
    };
    const Guard guards[] = {
        {"得意先の一括削除", [&] { usable(4); }, 4, bulkDeletion(true),
         count("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = 4"), "現在処理中のため削除できません", false, 0},
        {"得意先台帳 Ctrl+F3", [&] { usable(2); }, 2,
         [] {
             TFMQBRCTOKU s;
             int code = 0;
             RunScreen(
                 &s,
                 [&s] {
                     s.OpenExisting(2);
                     s.btnTb3Click();
                 },
                 [&] { s.Execute(true, code); });
         },
         count("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = 2"), "業務で使用中です", true, 0},
        {"請求書の印刷",
         [&] {
             usable(101);
             // Another customer, billed on another day.
             usable(102);
             Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_DAY1 = 15 WHERE CSTM_CD = 102"));
             InvoiceCompany(101);
         },
         101,
         [this] {
             TDMQBDMSEIKYU& e = Invoices(QStringLiteral("A4_3"), QStringLiteral("KOUSIN"));
             e.MakeBilList();
             if (e.Is_Complete_Lock) {
                 EXPECT_TRUE(e.ExecuteIssue());
             }
             Engine.reset();
         },
         count("SELECT COUNT(*) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 101"), "業務で使用中です", true, 102},
        {"請求書の印刷取消", [] {}, 101,
         [this] {
             TDMQBDMSEIKYU& e = Invoices(QStringLiteral("A4_7"), QStringLiteral("KAKUNIN"));
             e.MakeBilList();
             if (e.Is_Complete_Lock) {
                 int at = -1;
                 for (int i = 0; i < e.BilList->Count(); ++i)
                     if (e.BilRec(i).iBilCstmCD == 101)
                         at = i;
                 ASSERT_GE(at, 0);
                 EXPECT_TRUE(e.ExecuteCancel_NoMsg(at));
             }
             Engine.reset();
         },
         count("SELECT COUNT(*) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 101 AND IS_LAST_BIL = 1 AND BIL_PRT_YMD = 20240420"),
         "業務で使用中です", true, 102},
        // The same while the other workstation types a receipt from the
        // customer, or a payment to the supplier.
        {"得意先の一括削除（入金伝票の入力中）", [&] { payer(7); }, 7, bulkDeletion(true),
         count("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = 7"), "現在処理中のため削除できません", false, 0,
         Guard::Receipt},
        {"請求書の印刷（入金伝票の入力中）",
         [this] { Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET IS_BIL_TARGET = 1 WHERE CSTM_CD = 101")); }, 101,
         [this] {
             TDMQBDMSEIKYU& e = Invoices(QStringLiteral("A4_3"), QStringLiteral("KOUSIN"));
             e.MakeBilList();
             if (e.Is_Complete_Lock) {
                 EXPECT_TRUE(e.ExecuteIssue());
             }
             Engine.reset();
         },
         count("SELECT COUNT(*) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 101"), "業務で使用中です", true, 0, Guard::Receipt},
        {"得意先台帳 Ctrl+F3（入金伝票の訂正中）", [&] { payer(9); }, 9,
         [] {
             TFMQBRCTOKU s;
             int code = 0;
             RunScreen(
                 &s,
                 [&s] {
                     s.OpenExisting(9);
                     s.btnTb3Click();
                 },
                 [&] { s.Execute(true, code); });
         },
         count("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = 9"), "業務で使用中です", true, 0, Guard::Correction},
        {"仕入先の一括削除（支払伝票の入力中）", [&] { payee(8); }, 8, bulkDeletion(false),
         count("SELECT COUNT(*) FROM QB_SIREMSTR WHERE CSTM_CD = 8"), "現在処理中のため削除できません", false, 0,
         Guard::Payment},
    };
    const auto held = [this](qint64 Session, int Side, int Code) {
        return Own
            ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE ATTACH_ID = :A AND IS_TOKUISAKI = :S AND "
                                           "CSTM_CD = :C AND MENU_ID <> ''"),
                            {Session, Side, Code})
            .toInt();
    };
    for (const Guard& g : guards) {
        SCOPED_TRACE(g.Name);
        g.Arrange();
        TLoginSession twin(*Own, QStringLiteral("USER1"), QStringLiteral("PC01"));
        const qint64 session = twin.Conn().ExecSQLScalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
        std::unique_ptr<TypedSlip> typed;
        if (g.Slip == Guard::Sale)
            typed = std::make_unique<TypedSale>(twin.Lock());
        else if (g.Slip == Guard::Correction)
            typed = std::make_unique<TypedCorrection>(twin.Lock());
        else
            typed = std::make_unique<TypedReceipt>(twin.Lock(), g.Slip == Guard::Payment);
        TypedSlip& sale = *typed;
        const int side = g.Slip == Guard::Payment ? 0 : 1;
        ASSERT_TRUE(sale.Type(g.Code));
        ASSERT_EQ(held(session, side, g.Code), 1) << "typing the partner holds it";
        Messages.clear();
        const QString before = g.State();
        g.Road();
        const QString told = Messages.join(QLatin1Char('|'));
        EXPECT_TRUE(told.contains(QString::fromUtf8(g.Told))) << told.toStdString();
        if (g.Named) {
            EXPECT_TRUE(told.contains(QStringLiteral("ユーザUSER1")) && told.contains(QStringLiteral("PC01")))
                << told.toStdString();
        }
        EXPECT_EQ(g.State(), before) << "changed although refused";
        EXPECT_EQ(held(session, side, g.Code), 1) << "the slip's hold went";

        if (g.ChangeTo) {
            ASSERT_TRUE(sale.Type(g.ChangeTo));
            EXPECT_EQ(held(session, side, g.ChangeTo), 1);
        } else {
            sale.Close();
        }
        EXPECT_EQ(held(session, side, g.Code), 0) << "the slip let go of the partner but its hold stays";
        Messages.clear();
        g.Road();
        const QString again = Messages.join(QLatin1Char('|'));
        EXPECT_FALSE(again.contains(QString::fromUtf8(g.Told))) << again.toStdString();
        EXPECT_NE(g.State(), before) << "the guard still refuses: " << again.toStdString();
        sale.Close();
        EXPECT_EQ(Str(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE ATTACH_ID = :A AND MENU_ID <> ''"), {session}),
                  "0")
            << "a closed slip holds nothing";
        for (const char* t : {"QB_LOCKMENU", "QB_LOCKCSTM", "QB_LOCKAGE"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
}

// On its own workstation the slip's hold is no other holder: the store of
// the slip goes through with it, as does this workstation's invoice run,
// and the screen gives the customer back when it closes.
TEST_F(ServerWorkstationGuards, ASlipsHoldOfItsCustomerDoesNotRefuseItsOwnWorkstation)
{
    if (!Own)
        return;
    PostingCase_Fill(*Own);
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET IS_USE_KAKE = 1, IS_USE_GENKIN = 1 WHERE CSTM_CD = :C"),
         {kPostingCaseCustomer});
    const qint64 own = Own->ExecSQLScalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
    const auto heldBy = [this, own](const char* Menu) {
        return Str(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE ATTACH_ID = :A AND CSTM_CD = :C AND MENU_ID = :M"),
                   {own, kPostingCaseCustomer, QString::fromLatin1(Menu)})
            .toInt();
    };
    AddCustomer(101);
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET IS_USE_KAKE = 1, IS_BIL_TARGET = 1 WHERE CSTM_CD = 101"));
    InvoiceCompany(101);
    {
        // A receipt from the customer typed here: this workstation's
        // invoice run counts its hold as its own too.
        TypedReceipt receipt(*Lock, false);
        ASSERT_TRUE(receipt.Type(101));
        ASSERT_EQ(Str(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE ATTACH_ID = :A AND CSTM_CD = 101 AND "
                                     "MENU_ID = 'C1_1'"),
                      {own}),
                  "1");
        Messages.clear();
        TDMQBDMSEIKYU& e = Invoices(QStringLiteral("A4_3"), QStringLiteral("KOUSIN"));
        e.MakeBilList();
        EXPECT_TRUE(e.Is_Complete_Lock) << Messages.join(QLatin1Char('|')).toStdString();
        Engine.reset();
        receipt.Close();
        EXPECT_EQ(Str(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE ATTACH_ID = :A AND MENU_ID = 'C1_1'"), {own}),
                  "0")
            << "the closed receipt still holds the customer";
    }
    {
        TypedSale sale(*Lock);
        // This workstation's invoice run counts the hold as its own.
        ASSERT_TRUE(sale.Type(101));
        Messages.clear();
        TDMQBDMSEIKYU& e = Invoices(QStringLiteral("A4_3"), QStringLiteral("KOUSIN"));
        e.MakeBilList();
        EXPECT_TRUE(e.Is_Complete_Lock) << Messages.join(QLatin1Char('|')).toStdString();
        if (e.Is_Complete_Lock) {
            EXPECT_TRUE(e.ExecuteIssue());
        }
        Engine.reset();
        EXPECT_EQ(Str(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 101")), "2");
        // Its store of a sale to the customer typed goes through.
        ASSERT_TRUE(sale.Type(kPostingCaseCustomer));
        ASSERT_EQ(heldBy("A2_1"), 1);
        Messages.clear();
        TDMQBPRMSLIP model(nullptr);
        PostingCase_Slip(&model);
        TDMQBRNSLIP store;
        EXPECT_TRUE(store.ExecuteRN(&model)) << Messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Str(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE CSTM_CD = :C"), {kPostingCaseCustomer}), "1");
        EXPECT_FALSE(Messages.join(QLatin1Char('|')).contains(QStringLiteral("業務で使用中です")));
        // The store gave back its own row, not the screen's.
        EXPECT_EQ(heldBy("A2_1"), 1);
        EXPECT_EQ(heldBy("DENMN"), 0);
    }
    EXPECT_EQ(heldBy("A2_1"), 0) << "the closed screen still holds the customer";
}

// The invoice screens give back the customer locks of their own runs only:
// a partner a slip on the same workstation holds while typed stays held
// when the run is refused by another workstation's lock, and when the
// conditions dialogs of 33 and 34 free what a previous run locked.
TEST_F(ServerWorkstationGuards, TheInvoiceScreensGiveBackOnlyTheirOwnCustomerLocks)
{
    if (!Own)
        return;
    for (int c : {101, 102}) {
        AddCustomer(c);
        Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET IS_USE_KAKE = 1 WHERE CSTM_CD = :C"), {c});
    }
    // 102 is billed on another day: not in the run.
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_DAY1 = 15 WHERE CSTM_CD = 102"));
    InvoiceCompany(101);
    const qint64 own = Own->ExecSQLScalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
    const auto heldBy = [this, own](int Code, const char* Menu) {
        return Str(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE ATTACH_ID = :A AND CSTM_CD = :C AND MENU_ID = :M"),
                   {own, Code, QString::fromLatin1(Menu)})
            .toInt();
    };
    TypedSale sale(*Lock);
    ASSERT_TRUE(sale.Type(102));
    ASSERT_EQ(heldBy(102, "A2_1"), 1);
    {
        // The run meets the other workstation's lock of 101 and gives up.
        TLoginSession twin(*Own, QStringLiteral("USER1"), QStringLiteral("PC01"));
        TLOCK_CSTM h;
        ASSERT_TRUE(twin.Lock().LockCstm(GuardCstm(1, 101, "DENMN"), h));
        Messages.clear();
        TDMQBDMSEIKYU& e = Invoices(QStringLiteral("A4_3"), QStringLiteral("KOUSIN"));
        e.MakeBilList();
        EXPECT_FALSE(e.Is_Complete_Lock);
        EXPECT_TRUE(Messages.join(QLatin1Char('|')).contains(QStringLiteral("業務で使用中です")))
            << Messages.join(QLatin1Char('|')).toStdString();
        Engine.reset();
        EXPECT_EQ(heldBy(102, "A2_1"), 1) << "the refused run freed the slip's hold";
    }
    // A run that locked 101, then the conditions dialogs opened again.
    for (int screen = 0; screen < 2; ++screen) {
        SCOPED_TRACE(screen == 0 ? "請求書の印刷" : "請求書の問合せ・再印刷");
        TDMQBDMSEIKYU& e = Invoices(QStringLiteral("A4_3"), QStringLiteral("KOUSIN"));
        e.MakeBilList();
        ASSERT_TRUE(e.Is_Complete_Lock) << Messages.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(heldBy(101, "SEIMN"), 1);
        if (screen == 0) {
            TFMQBAPSeikyuhakko d;
        } else {
            TFMQBAPSEIKYUSUMI d;
        }
        EXPECT_EQ(heldBy(101, "SEIMN"), 0) << "the previous run's lock stays";
        EXPECT_EQ(heldBy(102, "A2_1"), 1) << "the conditions dialog freed the slip's hold";
        Engine.reset();
    }
}

// A workstation's invoice run holds every customer it covers under its own
// lock, also one that a slip of the same workstation holds already: when
// the slip lets go of the customer in the middle of the run, the other
// workstation's deletion of the customer and its own invoice run are still
// refused, and when the run ends first, the slip still holds it. Each gives
// back only its own.
TEST_F(ServerWorkstationGuards, AnInvoiceRunKeepsACustomerItsOwnWorkstationsSlipLetGoOf)
{
    if (!Own)
        return;
    AddCustomer(101);
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET IS_USE_KAKE = 1, IS_USE_GENKIN = 1 WHERE CSTM_CD = 101"));
    InvoiceCompany(101);
    // This workstation's guards: the customer's deletion from its ledger
    // (told), and an invoice run of the same day (whether it got the
    // customers).
    const auto guards = [this] {
        Messages.clear();
        {
            TFMQBRCTOKU s;
            int code = 0;
            RunScreen(
                &s,
                [&s] {
                    s.OpenExisting(101);
                    s.btnTb3Click();
                },
                [&] { s.Execute(true, code); });
        }
        TDMQBDMSEIKYU& e = Invoices(QStringLiteral("A4_3"), QStringLiteral("KOUSIN"));
        e.MakeBilList();
        const bool locked = e.Is_Complete_Lock;
        Engine.reset();
        return locked;
    };
    for (const bool slipFirst : {false, true}) {
        SCOPED_TRACE(slipFirst ? "the slip lets go first" : "the run ends first");
        TLoginSession twin(*Own, QStringLiteral("USER1"), QStringLiteral("PC01"));
        const qint64 session =
            twin.Conn().ExecSQLScalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
        const auto heldBy = [&](const char* Menu) {
            return Str(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE ATTACH_ID = :A AND CSTM_CD = 101 AND MENU_ID = "
                                      ":M"),
                       {session, QString::fromLatin1(Menu)})
                .toInt();
        };
        // On the other workstation: a sale to the customer typed, and the
        // invoice run of its closing day.
        TypedSale sale(twin.Lock());
        ASSERT_TRUE(sale.Type(101));
        TDMQB_LOCK* was = DMQB_LOCK;
        DMQB_LOCK = &twin.Lock();
        Messages.clear();
        Invoices(QStringLiteral("A4_3"), QStringLiteral("KOUSIN")).MakeBilList();
        std::unique_ptr<TDMQBDMSEIKYU> run = std::move(Engine);
        DMQB_LOCK = was;
        ASSERT_TRUE(run->Is_Complete_Lock) << Messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(heldBy("A2_1"), 1);
        EXPECT_EQ(heldBy("SEIMN"), 1) << "the run holds the customer through the slip's lock only";
        const auto endRun = [&] {
            DMQB_LOCK = &twin.Lock();
            run.reset();
            DMQB_LOCK = was;
        };
        if (slipFirst)
            sale.Close();
        else
            endRun();
        EXPECT_EQ(heldBy("A2_1"), slipFirst ? 0 : 1);
        EXPECT_EQ(heldBy("SEIMN"), slipFirst ? 1 : 0);
        EXPECT_FALSE(guards()) << "this workstation's run got the customer the other one still holds";
        const QString told = Messages.join(QLatin1Char('|'));
        EXPECT_EQ(told.count(QStringLiteral("業務で使用中です")), 2) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("ユーザUSER1")) && told.contains(QStringLiteral("PC01"))) << told.toStdString();
        if (slipFirst)
            endRun();
        else
            sale.Close();
        EXPECT_EQ(Str(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE ATTACH_ID = :A AND MENU_ID <> ''"), {session}),
                  "0");
        EXPECT_TRUE(guards()) << "still refused once both let go: " << Messages.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(Messages.join(QLatin1Char('|')).contains(QStringLiteral("業務で使用中です")));
    }
}
