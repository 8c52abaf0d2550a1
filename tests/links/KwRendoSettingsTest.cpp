// The accounting-link settings: the earliest start date, the posting-rule
// and same-PC checks, the store with its slip rewrite and the reset of the
// account codes when the newest generation is left, and the journal access
// limit window.
#include "KwSlipFixture.h"
#include "admin/QBDMInternalControl.h"
#include "core/QBCompanyRegistry.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "shell/QBDBErrors.h"
#include "links/QBInitItem.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDQuery.h"
#include "util/TDM_001.h"
#include "admin/QBPRKinou.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "shell/QBCommon.h"
#include "shell/QBSystemIni.h"
#include "links/QBRCRENDO.h"
#include "links/QBRendoSettings.h"
#include "links/QBWNAOCD.h"
#include "links/QBWNRendoLink.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/RadioButton.h"
#include "support/TestPrinting.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <unistd.h>

namespace {

class KwRendo : public KwSlipFixture {
protected:
    void SetUp() override
    {
        KwSlipFixture::SetUp();
        if (HasFatalFailure())
            return;
        if (!DMQB_MASTER) {
            FMaster = new TDMQB_MASTER(nullptr);
            DMQB_MASTER = FMaster;
        }
        Dm = new TDMInternalControl(nullptr);
        DMInternalControl = Dm;
        TSingleton::FreeCICManager();
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("I1_3"));
        TLK_EXEINFO.KwStInpYmd = 0;
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { ErrorBoxes << Msg; });
    }
    void TearDown() override
    {
        if (Conn() && Conn()->InTransaction())
            Conn()->RollbackAll();
        TSingleton::FreeCICManager();
        delete Dm;
        if (DMInternalControl == Dm)
            DMInternalControl = nullptr;
        if (FMaster) {
            delete FMaster;
            DMQB_MASTER = nullptr;
        }
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        SetQBErrorBoxFunc(FOldErrorBox);
        KwSlipFixture::TearDown();
    }
    int Scalar(const QString& Sql) { return Conn()->ExecSQLScalar(Sql).toInt(); }
    TDMQB_MASTER* FMaster = nullptr;
    TDMInternalControl* Dm = nullptr;
    QStringList ErrorBoxes;
    TQBErrorBoxFunc FOldErrorBox;
};

// The settings screen shown as the menu shows it (without its modal loop).
std::unique_ptr<TFMQBRCRENDO> OpenRendoScreen(const QString& Mode)
{
    std::unique_ptr<TFMQBRCRENDO> w(new TFMQBRCRENDO(nullptr));
    w->SetMenuString(QStringLiteral("I1_3"));
    w->FMode = Mode;
    w->show();
    w->FormShow(w.get());
    w->FormActivate(w.get());
    QApplication::processEvents();
    return w;
}

TEST_F(KwRendo, TheStartDateFollowsTheLatestSlipOrTheMonthBeforeLast)
{
    const int monthBeforeLast = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
    EXPECT_EQ(RendoEarliestStartYmd(), monthBeforeLast) << "a company without slips";
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    s.Ymd = 20240620;
    AddSlip(s);
    ASSERT_LT(monthBeforeLast, 20240620);
    EXPECT_EQ(RendoEarliestStartYmd(), 20240621);
    // a void slip does not count
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET IS_MUKO = 1"));
    EXPECT_EQ(RendoEarliestStartYmd(), monthBeforeLast);
}

TEST_F(KwRendo, APostingRuleMayNotSwitchOnOrOffWhileSlipsArePending)
{
    SetRules(3);
    TRendoSettings old = TRendoSettings::Read();
    old.RENDO_START_YMD = 20240401;
    TRendoSettings off = old, other = old;
    off.Rules[1] = 0;   // 掛売上 伝票ごと -> 計上しない
    other.Rules[1] = 2; // -> 日々取引先ごと
    EXPECT_EQ(RendoRefusedRule(old, off, 0), -1) << "nothing pending";
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    AddSlip(s);
    EXPECT_EQ(RendoRefusedRule(old, off, 0), 1);
    EXPECT_EQ(RendoRefusedRule(old, other, 0), -1);
    EXPECT_EQ(RendoRefusedRule(off, old, 0), 1) << "switching on is refused as well";
    // the slip lies before the accounting product's own start
    EXPECT_EQ(RendoRefusedRule(old, off, 20240501), -1);
    // a passed slip is not pending
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET KND_KW_CNV = 2"));
    EXPECT_EQ(RendoRefusedRule(old, off, 0), -1);
}

TEST_F(KwRendo, SamePcOperationIsRefusedWithoutTheAccountingProduct)
{
    Messages.clear();
    EXPECT_EQ(RendoSamePcCheck(20240401, 20240401), 453);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].ErrorCode, 453);
}

TEST_F(KwRendo, StoringRewritesTheCodeKindOfUnsentSlipsOnly)
{
    TKwTestSlip a;
    a.Id = QStringLiteral("U000000000000001");
    a.ClssSlip = 1;
    AddSlip(a);
    TKwTestSlip b = a;
    b.Id = QStringLiteral("U000000000000002");
    b.KwCnv = 2;
    AddSlip(b);
    SetCtrl(QStringLiteral("KND_CLSS_CD_SLIP = 1, IS_KYOYU_RENDO = 1"));
    const TRendoSettings old = TRendoSettings::Read();
    TRendoSettings now = old;
    now.KND_CLSS_CD_SLIP = 3; // 部門 -> 担当者
    now.Rules[0] = 2;
    ASSERT_TRUE(StoreRendoSettings(old, now, QStringLiteral("I1_3")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_CLSS_CD_SLIP FROM QB_URDENPYO WHERE DENPYO_ID = 'U000000000000001'")), 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_CLSS_CD_SLIP FROM QB_URDENPYO WHERE DENPYO_ID = 'U000000000000002'")), 1);
    EXPECT_EQ(CtrlInt("KND_CLSS_CD_SLIP"), 3);
    EXPECT_EQ(CtrlInt("KND_UR_CAS_SLIP"), 2);
    EXPECT_EQ(CtrlInt("IS_KYOYU_RENDO"), 1) << "separate PCs with generation 2 keep the shared folder";
    EXPECT_EQ(CtrlInt("IS_MASTER_UPDATE"), 1);
    EXPECT_EQ(TRendoSettings::Read().KND_CLSS_CD_SLIP, 3);
    // the newest generation switches the shared folder off
    TRendoSettings kw4 = now;
    kw4.KND_RENDO_SYSTEM = 4;
    ASSERT_TRUE(StoreRendoSettings(now, kw4, QStringLiteral("I1_3")));
    EXPECT_EQ(CtrlInt("IS_KYOYU_RENDO"), 0);
    // without the update right nothing is stored
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    TRendoSettings back = kw4;
    back.Rules[0] = 1;
    EXPECT_FALSE(StoreRendoSettings(kw4, back, QStringLiteral("I1_3")));
    EXPECT_EQ(CtrlInt("KND_UR_CAS_SLIP"), 2);
}

TEST_F(KwRendo, LeavingTheNewestGenerationPutsBackTheStandardAccounts)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM, DSP_ORDER) VALUES (11221, 1122, '売掛金', 1)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM, DSP_ORDER) VALUES (11120, 1112, '普通預金', 2)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_NAME, ITEM_CD, REAL_CD, SITM_CD) VALUES (1, '銀行', 1234, 12340, '001')"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_TRADKIND SET DC_REAL_CD = 11221, DC_SITM_CD = '9', CC_REAL_CD = 11120, "
                                   "CC_SITM_CD = '' WHERE TRADE_TYPE = 201"));
    SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 2, URK_ITEM_CD = '1122', URK_REAL_CD = '11221', KAK_ITEM_CD = '2112', "
                           "KAK_REAL_CD = '21120'"));
    TRendoSettings kw2 = TRendoSettings::Read();
    TRendoSettings kw4 = kw2;
    kw4.KND_RENDO_SYSTEM = 4;
    // 2 -> 4 resets nothing
    EXPECT_FALSE(RendoLeavesNewestGeneration(kw2, kw4));
    ASSERT_TRUE(StoreRendoSettings(kw2, kw4, QStringLiteral("I1_3")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ITEM_CD FROM QB_BANKMSTR")), 1234);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_ITEMMSTR")), 2);
    // 4 -> 2: the program's standard account items, the standard accounts
    // of the trade kinds and of the control row, and every bank on the
    // standard ordinary deposit account 1112
    EXPECT_TRUE(RendoLeavesNewestGeneration(kw4, kw2));
    ASSERT_TRUE(StoreRendoSettings(kw4, kw2, QStringLiteral("I1_3"))) << ErrorBoxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT ITEM_CD || ',' || REAL_CD || ',' || SITM_CD FROM QB_BANKMSTR")).toString(),
              QStringLiteral("1112,1112,"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_ITEMMSTR")), 11);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_ITEMMSTR WHERE REAL_CD IN (11221, 11120)")), 0);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT DC_REAL_CD || ',' || DC_SITM_CD || ',' || CC_REAL_CD || ',' || "
                                                   "CC_SITM_CD FROM QB_TRADKIND WHERE TRADE_TYPE = 201"))
                  .toString(),
              QStringLiteral("1122,,50004111,"));
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT URK_ITEM_CD || ',' || URK_REAL_CD || ',' || KAK_ITEM_CD || ',' || "
                                                   "KAK_REAL_CD FROM QB_CTRLINFO"))
                  .toString(),
              QStringLiteral("1122,1122,2112,2112"));
    EXPECT_EQ(CtrlInt("KND_RENDO_SYSTEM"), 2);
}

// The template reset takes from the template what it holds and never
// leaves the company without the account items, the trade kinds' accounts
// or the receivable and payable codes it had.
TEST_F(KwRendo, TheTemplateResetKeepsWhatAnEmptyTemplateLacks)
{
    auto company = [this] {
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_ITEMMSTR"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM, DSP_ORDER) VALUES (11221, 1122, '売掛金', 1)"));
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM, DSP_ORDER) VALUES (41110, 4111, '売上高', 2)"));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_TRADKIND SET DC_REAL_CD = 11221, DC_SITM_CD = '9', CC_REAL_CD = 41110, "
                                       "CC_SITM_CD = '' WHERE TRADE_TYPE = 201"));
        SetCtrl(QStringLiteral("URK_ITEM_CD = '1122', URK_REAL_CD = '11221', KAK_ITEM_CD = '2112', KAK_REAL_CD = '21120'"));
    };
    // Template rows the case writes into the new company's database.
    struct Case {
        const char* Name;
        QStringList TemplateSql;
        QString Items;    // ITEM_CD:REAL_CD of the company afterwards
        QString Trade201; // its accounts afterwards
        QString Ctrl;     // URK_ITEM_CD, KAK_ITEM_CD afterwards
    };
    const Case cases[] = {
        {"an empty template", {}, QStringLiteral("1122:11221,4111:41110"), QStringLiteral("11221,9,41110,"),
         QStringLiteral("1122,2112")},
        {"a template with account items",
         {QStringLiteral("INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM, DSP_ORDER) VALUES (1122, 1122, '売掛金', 1)"),
          QStringLiteral("INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM, DSP_ORDER) VALUES (1112, 1112, '普通預金', 2)"),
          QStringLiteral("UPDATE QB_TRADKIND SET DC_REAL_CD = 1122, DC_SITM_CD = '' WHERE TRADE_TYPE = 201"),
          QStringLiteral("UPDATE QB_CTRLINFO SET URK_ITEM_CD = '1122', URK_REAL_CD = '1122', KAK_ITEM_CD = '2111', KAK_REAL_CD = '2111'")},
         // the debit side takes the template's account; the credit side
         // names none the template holds and keeps the company's
         QStringLiteral("1112:1112,1122:1122"), QStringLiteral("1122,,41110,"), QStringLiteral("1122,2111")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        company();
        TDMInitItem init;
        init.MakeTemplate = [&c](const QString& File) {
            CreateCompanyDatabase(File);
            TFDConnection db;
            db.Params->SetDatabase(File);
            db.Params->SetUserName(QStringLiteral("SYSDBA"));
            db.Open();
            db.StartTransaction();
            for (const QString& sql : c.TemplateSql)
                db.ExecSQL(sql);
            db.Commit();
        };
        Conn()->StartTransaction();
        init.Execute();
        Conn()->Commit();
        QStringList items;
        TFDQuery q;
        q.ConnectionName = DMConnectionName();
        q.SQL->SetText(QStringLiteral("SELECT ITEM_CD, REAL_CD FROM QB_ITEMMSTR ORDER BY ITEM_CD"));
        for (q.Open(); !q.Eof(); q.Next())
            items << QStringLiteral("%1:%2").arg(q.Fields(0)->GetAsInteger()).arg(q.Fields(1)->GetAsInteger());
        EXPECT_EQ(items.join(QLatin1Char(',')), c.Items);
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT DC_REAL_CD || ',' || DC_SITM_CD || ',' || CC_REAL_CD || ',' || "
                                                       "CC_SITM_CD FROM QB_TRADKIND WHERE TRADE_TYPE = 201"))
                      .toString(),
                  c.Trade201);
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT URK_ITEM_CD || ',' || KAK_ITEM_CD FROM QB_CTRLINFO")).toString(), c.Ctrl);
    }
}

TEST_F(KwRendo, TheAccessLimitWindowShowsAndStoresTheLimit)
{
    SetCtrl(QStringLiteral("KND_RENDO_LINK = 7"));
    std::unique_ptr<TFMQBWNRendoLink> w(new TFMQBWNRendoLink(nullptr));
    w->SetMenuString(QStringLiteral("I1_3"));
    w->FormShow(w.get());
    EXPECT_TRUE(w->rbNone->Checked()) << "an unknown value shows as no limit";
    EXPECT_TRUE(w->btnOK->isVisibleTo(w.get()));
    w->rbBumon->SetChecked(true);
    EXPECT_TRUE(w->Store());
    EXPECT_EQ(CtrlInt("KND_RENDO_LINK"), 1);
    w->ShowLink(2);
    EXPECT_TRUE(w->rbTori->Checked());
    EXPECT_EQ(w->ChosenLink(), 2);
    // without the update right: shown only
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    w->FormShow(w.get());
    EXPECT_FALSE(w->btnOK->isVisibleTo(w.get()));
    EXPECT_EQ(w->btnCancel->Caption(), QStringLiteral("確認終了"));
    EXPECT_FALSE(w->Store());
    EXPECT_EQ(CtrlInt("KND_RENDO_LINK"), 1);
}

TEST_F(KwRendo, TheScreenShowsTheSettingsAndStoresAnEditByKeys)
{
    SetRules(3);
    SetCtrl(QStringLiteral("KND_CLSS_CD_SLIP = 1, KND_DRFT_RENDO = 1"));
    // display mode: the stored values, nothing to change
    {
        auto w = OpenRendoScreen(QStringLiteral("SHOW"));
        EXPECT_EQ(w->Caption(), QStringLiteral("仕訳情報の確認"));
        EXPECT_TRUE(w->rbRendoOn->Checked());
        EXPECT_EQ(w->StartYmd(), 20240401);
        EXPECT_EQ(w->cbxRule[1]->ItemIndex(), 2) << "per slip";
        EXPECT_TRUE(w->rbClss[0]->Checked());
        EXPECT_TRUE(w->rbDrft1->Checked());
        EXPECT_FALSE(w->gbxRules->isEnabled());
        EXPECT_FALSE(w->CanEdit());
        Messages.clear();
        QTest::keyClick(w.get(), Qt::Key_F10);
        EXPECT_TRUE(Messages.empty()) << "F10 closes without a question";
        EXPECT_EQ(w->RetKey, 121);
    }
    // edit mode: 掛売上 per slip -> per day and partner, 部門 -> 担当者, F4
    auto w = OpenRendoScreen(QString());
    EXPECT_EQ(w->Caption(), QStringLiteral("ＫＷ連動機能の設定"));
    ASSERT_TRUE(w->gbxRules->isEnabled());
    w->cbxRule[1]->setFocus();
    QTest::keyClick(w->cbxRule[1], Qt::Key_Up);
    EXPECT_EQ(w->cbxRule[1]->ItemIndex(), 1);
    w->rbClss[2]->setFocus();
    QTest::keyClick(w->rbClss[2], Qt::Key_Space);
    Messages.clear();
    QTest::keyClick(w.get(), Qt::Key_F4);
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages[0].Text, QStringLiteral("更新します。ＯＫですか？"));
    EXPECT_EQ(w->RetKey, 115);
    EXPECT_EQ(CtrlInt("KND_UR_URK_SLIP"), 2);
    EXPECT_EQ(CtrlInt("KND_CLSS_CD_SLIP"), 3);
    EXPECT_EQ(CtrlInt("KND_UR_CAS_SLIP"), 3);
}

TEST_F(KwRendo, EnterWalksTheSettingsInTheirOrder)
{
    SetRules(3);
    SetCtrl(QStringLiteral("KND_CLSS_CD_SLIP = 1, KND_DRFT_RENDO = 1, KND_RENDO_SYSTEM = 4"));
    auto w = OpenRendoScreen(QString());
    ASSERT_TRUE(w->rbRendoOn->Checked());
    auto enterOn = [](QWidget* f) {
        f->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    // "連動する" goes on to the start date, its day part to the generation
    EXPECT_EQ(enterOn(w->rbRendoOn), static_cast<QWidget*>(w->ipdStartYmd->NengoCombo()));
    EXPECT_EQ(enterOn(w->ipdStartYmd->DayEdit()), static_cast<QWidget*>(w->rbKw4));
    EXPECT_EQ(w->StartYmd(), 20240401) << "the date is kept";
    // the generation jumps to the first posting rule, a rule to the next
    EXPECT_EQ(enterOn(w->rbKw4), static_cast<QWidget*>(w->cbxRule[0]));
    EXPECT_EQ(enterOn(w->cbxRule[0]), static_cast<QWidget*>(w->cbxRule[1]));
    EXPECT_TRUE(w->gbxCstm->isAncestorOf(enterOn(w->cbxRule[5]))) << "the next group";
    EXPECT_TRUE(Messages.empty());
    // the bill system stores
    enterOn(w->rbDrft1);
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages[0].Text, QStringLiteral("更新します。ＯＫですか？"));
}

// What the screen tells and takes back as the user walks it: the notes of
// the department and description groups, the hints of the date and the
// rules as the guide, F1 out of the date restoring what it held, and no
// field before the link's switch.
TEST_F(KwRendo, TheGroupsCarryTheirNotesTheFieldsTheirGuideAndF1TakesBackTheDate)
{
    auto w = OpenRendoScreen(QString());
    ASSERT_TRUE(w->rbRendoOn->Checked());
    ASSERT_EQ(w->StartYmd(), 20240401);
    auto notesOf = [](QWidget* Group) {
        QStringList t;
        for (QWidget* c : Group->findChildren<QWidget*>())
            if (auto* m = dynamic_cast<TaaMessageBar*>(c); m && m->isVisibleTo(Group))
                t << m->Caption();
        return t;
    };
    EXPECT_EQ(notesOf(w->gbxClss),
              QStringList{QStringLiteral("担当者コードで連動する場合は、担当者コードの\r下３桁を部門コードとみなします。")});
    EXPECT_EQ(notesOf(w->gbxOtln),
              QStringList{QStringLiteral("当設定は仕訳計上基準が「伝票ごとに計上」の場合\rのみ反映されます。")});

    // no field before the switch: F1 stays on it
    w->rbRendoOn->setFocus();
    QApplication::processEvents();
    QTest::keyClick(w->rbRendoOn, Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->rbRendoOn));

    // a month typed into the date, then F1 back out of the date
    TaaInputDate* d = w->ipdStartYmd;
    d->MonthEdit()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->GuideMessage(), QStringLiteral("連動開始日を入力してください。"));
    d->MonthEdit()->selectAll();
    QTest::keyClicks(d->MonthEdit(), QStringLiteral("7"));
    ASSERT_TRUE(d->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(w->StartYmd(), 20240701) << "the month as typed";
    for (int i = 0; i < 6 && d->isAncestorOf(QApplication::focusWidget()); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QApplication::processEvents();
    }
    ASSERT_FALSE(d->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(w->StartYmd(), 20240401) << "F1 out of the date takes back what was typed";
    EXPECT_EQ(w->GuideMessage(), QStringLiteral("ＱＢ－ＫＷの連動開始日を選択してください。")) << "the link's switch guides";

    // a rule's hint while it has the focus
    w->cbxRule[1]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->GuideMessage(), QStringLiteral("掛売上を選択してください。"));
    w->cbxRule[2]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->GuideMessage(), QStringLiteral("入金取引を選択してください。"));
}

// Only F1 takes back what the date held on entry: the date gone back to
// with F1, its day clicked and the date changed without the keyboard (its
// calendar), keeps the change when Enter leaves it.
TEST_F(KwRendo, TheStartDateChangedAfterF1KeepsTheChangeWhenLeftWithEnter)
{
    SetRules(3);
    SetCtrl(QStringLiteral("KND_CLSS_CD_SLIP = 1, KND_DRFT_RENDO = 1, KND_RENDO_SYSTEM = 4"));
    auto w = OpenRendoScreen(QString());
    ASSERT_TRUE(w->rbRendoOn->Checked());
    ASSERT_EQ(w->StartYmd(), 20240401);
    TaaInputDate* d = w->ipdStartYmd;
    auto key = [](Qt::Key K) {
        QTest::keyClick(QApplication::focusWidget(), K);
        QApplication::processEvents();
    };
    w->rbRendoOn->setFocus();
    QApplication::processEvents();
    key(Qt::Key_Return);
    for (int i = 0; i < 6 && d->isAncestorOf(QApplication::focusWidget()); ++i)
        key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->rbKw4));
    key(Qt::Key_F1);
    ASSERT_TRUE(d->isAncestorOf(QApplication::focusWidget())) << "back in the date";
    d->DayEdit()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(d->DayEdit()));
    w->SetStartYmd(20240515);
    ASSERT_EQ(w->StartYmd(), 20240515);
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->rbKw4));
    EXPECT_EQ(w->StartYmd(), 20240515) << "Enter keeps the date as changed";
    EXPECT_TRUE(Messages.empty());
}

TEST_F(KwRendo, TheStartDateShowsAllItsParts)
{
    auto w = OpenRendoScreen(QString());
    TaaInputDate* d = w->ipdStartYmd;
    const QRect inside = d->rect();
    int right = 0;
    for (QWidget* part : std::initializer_list<QWidget*>{d->NengoCombo(), d->YearEdit(), d->YearCaption(), d->MonthEdit(),
                                                         d->MonthCaption(), d->DayEdit(), d->DayCaption()}) {
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(inside.contains(part->geometry())) << part->metaObject()->className() << " at " << part->x();
        EXPECT_GE(part->x(), right) << "parts do not overlap";
        right = part->geometry().right() + 1;
    }
    const QString caption = d->DayCaption()->text();
    EXPECT_GE(d->DayCaption()->width(), d->DayCaption()->fontMetrics().horizontalAdvance(caption));
    EXPECT_TRUE(w->gbxStart->rect().contains(d->geometry())) << "inside its group";
    // and the captions before it keep their texts whole, clear of the date
    for (QWidget* c : w->gbxStart->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (c == d)
            continue;
        EXPECT_GE(c->width(), c->sizeHint().width()) << c->metaObject()->className();
        EXPECT_LE(c->geometry().right(), d->x()) << c->metaObject()->className();
    }
}

TEST_F(KwRendo, TheScreenKeepsARefusedStartDateAndNamesTheReason)
{
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    s.Ymd = 20240620;
    AddSlip(s);
    SetCtrl(QStringLiteral("RENDO_START_YMD = 0"));
    auto w = OpenRendoScreen(QString());
    EXPECT_TRUE(w->rbRendoOff->Checked());
    EXPECT_FALSE(w->ipdStartYmd->isEnabled());
    w->rbRendoOn->setFocus();
    QTest::keyClick(w->rbRendoOn, Qt::Key_Space);
    ASSERT_TRUE(w->rbRendoOn->Checked());
    EXPECT_EQ(w->StartYmd(), 20240621) << "the earliest start is proposed";
    w->SetStartYmd(20240620);
    Messages.clear();
    QTest::keyClick(w.get(), Qt::Key_F4);
    ASSERT_EQ(Messages.size(), 2u) << "the start information, then the refusal";
    EXPECT_EQ(Messages[1].ErrorCode, 452);
    EXPECT_TRUE(Messages[1].Text.contains(QStringLiteral("連動開始日")));
    EXPECT_TRUE(Messages[1].Text.contains(TFMPRKinou::FormatRendoYmd(20240621))) << Messages[1].Text.toStdString();
    EXPECT_EQ(w->RetKey, 0) << "the screen stays";
    EXPECT_EQ(w->StartYmd(), 20240620) << "the input is kept";
    EXPECT_EQ(CtrlInt("RENDO_START_YMD"), 0);
    // 21 June is accepted
    w->SetStartYmd(20240621);
    QTest::keyClick(w.get(), Qt::Key_F4);
    EXPECT_EQ(w->RetKey, 115);
    EXPECT_EQ(CtrlInt("RENDO_START_YMD"), 20240621);
}

// Switching the link off clears the start date; switching it on again
// proposes the earliest allowed date, not what was typed before.
TEST_F(KwRendo, OffClearsTheStartDateAndOnProposesItAgain)
{
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    s.Ymd = 20240620;
    AddSlip(s);
    SetCtrl(QStringLiteral("RENDO_START_YMD = 0"));
    auto w = OpenRendoScreen(QString());
    ASSERT_TRUE(w->rbRendoOff->Checked());
    w->rbRendoOn->setFocus();
    QTest::keyClick(w->rbRendoOn, Qt::Key_Space);
    ASSERT_TRUE(w->rbRendoOn->Checked());
    w->SetStartYmd(20240801);
    w->rbRendoOff->setFocus();
    QTest::keyClick(w->rbRendoOff, Qt::Key_Space);
    ASSERT_TRUE(w->rbRendoOff->Checked());
    EXPECT_EQ(w->StartYmd(), 0) << "cleared";
    EXPECT_FALSE(w->ipdStartYmd->isEnabled());
    w->rbRendoOn->setFocus();
    QTest::keyClick(w->rbRendoOn, Qt::Key_Space);
    ASSERT_TRUE(w->rbRendoOn->Checked());
    EXPECT_EQ(w->StartYmd(), 20240621) << "the earliest start is proposed again";
}

// Opened with the link off, the link's own groups are grey and the partner
// code, child customer and memo settings stay open; entering 連動しない
// greys every group.
TEST_F(KwRendo, OpenedWithTheLinkOffOnlyTheLinksOwnGroupsAreGrey)
{
    SetCtrl(QStringLiteral("RENDO_START_YMD = 0, KND_RENDO_SYSTEM = 4, IS_RENDO_CSTM_CD = 1"));
    auto w = OpenRendoScreen(QString());
    ASSERT_TRUE(w->rbRendoOff->Checked());
    auto enabled = [&] {
        QStringList on;
        for (QGroupBox* g : {w->gbxRendo, w->gbxRules, w->gbxClss, w->gbxDrft, w->gbxSystem, w->gbxCstm, w->gbxCstmSlip,
                             w->gbxOtln})
            if (g->isEnabled())
                on << g->objectName();
        return on.join(QLatin1Char(' '));
    };
    EXPECT_FALSE(w->ipdStartYmd->isEnabled());
    EXPECT_EQ(enabled(), QStringLiteral("gbxCstm gbxCstmSlip gbxOtln"));
    w->rbRendoOn->setFocus();
    QTest::keyClick(w->rbRendoOn, Qt::Key_Space);
    ASSERT_TRUE(w->rbRendoOn->Checked());
    EXPECT_EQ(enabled(), QStringLiteral("gbxRendo gbxRules gbxClss gbxDrft gbxSystem gbxCstm gbxCstmSlip gbxOtln"));
    w->rbRendoOff->setFocus();
    QTest::keyClick(w->rbRendoOff, Qt::Key_Space);
    ASSERT_TRUE(w->rbRendoOff->Checked());
    EXPECT_EQ(enabled(), QString()) << "switched off, every group is grey";
}

// The start date as the user meets it: a stored date shows in its era
// parts, and the date the user types into those parts is the one stored.
TEST_F(KwRendo, TheStartDateShowsItsEraPartsAndStoresWhatIsTyped)
{
    SetCtrl(QStringLiteral("RENDO_START_YMD = 20240621"));
    auto w = OpenRendoScreen(QString());
    ASSERT_TRUE(w->rbRendoOn->Checked());
    TaaInputDate* d = w->ipdStartYmd;
    ASSERT_TRUE(d->isEnabled());
    EXPECT_EQ(d->NengoCombo()->currentText(), QStringLiteral("令和"));
    EXPECT_EQ(d->YearEdit()->Text().trimmed(), QStringLiteral("6"));
    EXPECT_EQ(d->MonthEdit()->Text().trimmed(), QStringLiteral("6"));
    EXPECT_EQ(d->DayEdit()->Text().trimmed(), QStringLiteral("21"));
    // The user types 1 July into the month and day parts.
    auto typeInto = [](TssEdit* E, const QString& Digits) {
        E->setFocus();
        E->selectAll();
        QTest::keyClicks(E, Digits);
    };
    typeInto(d->MonthEdit(), QStringLiteral("7"));
    typeInto(d->DayEdit(), QStringLiteral("1"));
    EXPECT_EQ(d->MonthEdit()->Text().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(d->DayEdit()->Text().trimmed(), QStringLiteral("1"));
    Messages.clear();
    QTest::keyClick(w.get(), Qt::Key_F4);
    EXPECT_EQ(w->RetKey, 115);
    EXPECT_EQ(CtrlInt("RENDO_START_YMD"), 20240701);
}

TEST_F(KwRendo, TheScreenRefusesAPendingRuleChangeAndStoresNothingWithoutTheRight)
{
    SetRules(3);
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    AddSlip(s);
    auto w = OpenRendoScreen(QString());
    w->cbxRule[1]->SetItemIndex(3); // 計上しない
    Messages.clear();
    QTest::keyClick(w.get(), Qt::Key_F4);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith(QStringLiteral("滞留仕訳データがあります。")));
    EXPECT_EQ(QApplication::focusWidget(), w->cbxRule[1]);
    EXPECT_EQ(w->cbxRule[1]->ItemIndex(), 3);
    EXPECT_EQ(CtrlInt("KND_UR_URK_SLIP"), 3);
    // without the update right the screen only shows
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    auto r = OpenRendoScreen(QString());
    EXPECT_FALSE(r->CanEdit());
    EXPECT_FALSE(r->gbxRules->isEnabled());
    r->cbxRule[0]->SetItemIndex(1);
    EXPECT_FALSE(r->Save(true));
    QTest::keyClick(r.get(), Qt::Key_F4);
    EXPECT_EQ(CtrlInt("KND_UR_CAS_SLIP"), 3);
}

// F5 "事務所ｺｰﾄﾞ" is offered where the office code is kept with the link:
// the fourth edition, not its third-edition kind, not the cloud edition,
// with the link on to the second or third generation.
TEST_F(KwRendo, TheOfficeCodeKeyShowsOnlyWhereTheOfficeCodeIsKept)
{
    const int edition = TLK_EXEINFO.Edition;
    const struct {
        int Edition;
        const char* SysKnd;
        const char* Cloud;
        int System;
        bool Shown;
    } cases[] = {
        {4, "", "", 2, true},  {4, "", "", 3, true},   {4, "", "", 4, false},
        {4, "3", "", 2, false}, {4, "", "1", 2, false}, {2, "", "", 2, false},
    };
    for (const auto& c : cases) {
        TLK_EXEINFO.Edition = c.Edition;
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("SysKnd"), QString::fromLatin1(c.SysKnd));
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString::fromLatin1(c.Cloud));
        SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = %1").arg(c.System));
        auto w = OpenRendoScreen(QString());
        TssButton* f5 = w->FunctionButton(5);
        ASSERT_NE(f5, nullptr);
        EXPECT_EQ(f5->Caption().trimmed() == QStringLiteral("事務所ｺｰﾄﾞ") && f5->isEnabled(), c.Shown)
            << "edition " << c.Edition << " SysKnd '" << c.SysKnd << "' cloud '" << c.Cloud << "' generation " << c.System;
    }
    TLK_EXEINFO.Edition = edition;
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("SysKnd"), QString());
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
}

// Tool 1 "参照設定" belongs to the server edition's own program: the main
// program of the fourth edition (this test program) does not offer it; the
// same screen in a program installed as the server program does. The second
// half runs this test again as such a program (a hard link of this one).
TEST_F(KwRendo, TheAccessLimitToolBelongsToTheServerProgram)
{
    const bool asServer = qEnvironmentVariableIsSet("QB_RENDO_AS_SERVER");
    const int edition = TLK_EXEINFO.Edition;
    TLK_EXEINFO.Edition = 4;
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("SysKnd"), QString());
    SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 2"));
    auto toolShown = [] {
        auto w = OpenRendoScreen(QString());
        TssButton* t1 = w->ControlButton(1);
        return t1 && t1->Caption().trimmed() == QStringLiteral("参照設定") && t1->isEnabled();
    };
    const bool shown = toolShown();
    TLK_EXEINFO.Edition = edition;
    if (asServer) {
        EXPECT_EQ(GetProgramVariant(), 5);
        EXPECT_TRUE(shown) << "the server program";
        return;
    }
    EXPECT_FALSE(shown) << "the main program of the fourth edition";

    const QFileInfo self(QCoreApplication::applicationFilePath());
    const QString server = self.dir().filePath(QStringLiteral("WGN_QB4S.%1").arg(QCoreApplication::applicationPid()));
    QFile::remove(server);
    if (::link(QFile::encodeName(self.filePath()).constData(), QFile::encodeName(server).constData()) != 0) {
        ASSERT_TRUE(QFile::copy(self.filePath(), server));
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QB_RENDO_AS_SERVER"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(server, {QStringLiteral("--gtest_filter=KwRendo.TheAccessLimitToolBelongsToTheServerProgram")});
    const bool finished = child.waitForFinished(300000);
    const QString out = QString::fromLocal8Bit(child.readAll());
    QFile::remove(server);
    ASSERT_TRUE(finished) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

// The office-code key reads its longer caption in a font two points
// smaller than the other keys of the bar.
TEST_F(KwRendo, TheOfficeCodeKeyTakesASmallerFont)
{
    const int edition = TLK_EXEINFO.Edition;
    TLK_EXEINFO.Edition = 4;
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("SysKnd"), QString());
    SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 2"));
    auto w = OpenRendoScreen(QString());
    TssButton* f4 = w->FunctionButton(4);
    TssButton* f5 = w->FunctionButton(5);
    ASSERT_NE(f4, nullptr);
    ASSERT_NE(f5, nullptr);
    ASSERT_EQ(f5->Caption().trimmed(), QStringLiteral("事務所ｺｰﾄﾞ"));
    EXPECT_EQ(f5->Font().Size(), f4->Font().Size() - 2);
    TLK_EXEINFO.Edition = edition;
}

TEST_F(KwRendo, TheOfficeCodeStaysWithThisCompanyAndIsRequired)
{
    // The company as the registry holds it: the start reads the code from
    // its entry.
    QTemporaryDir data;
    TQBCompanyEntry entry;
    entry.CompanyCd = TLK_EXEINFO.CompanyCd;
    entry.Name = QStringLiteral("仕訳会社");
    entry.DbFolder = data.path();
    entry.DbName = QStringLiteral("QB2.FDB");
    EraseCompanyListSection(entry.Section());
    ASSERT_EQ(WriteCompanyRegistryEntry(entry), QString());
    TLK_EXEINFO.OfficeCd = 0;
    std::unique_ptr<TFMQBWNAOCD> w(new TFMQBWNAOCD(nullptr));
    w->SetMenuString(QStringLiteral("I1_3"));
    w->FormShow(w.get());
    EXPECT_TRUE(w->edtAOCD->Text().isEmpty());
    EXPECT_FALSE(w->Store()) << "an empty code";
    bool canClose = true;
    w->FormCloseQuery(w.get(), canClose);
    EXPECT_FALSE(canClose);
    const int other = TDMQBCOMDB::ReadAOCD(TLK_EXEINFO.CompanyCd + 1);
    w->edtAOCD->SetAsInteger(1234);
    ASSERT_TRUE(w->Store());
    EXPECT_EQ(TDMQBCOMDB::ReadAOCD(TLK_EXEINFO.CompanyCd), 1234);
    EXPECT_EQ(ReadCompanyOfficeCode(TLK_EXEINFO.CompanyCd), 1234) << "the start reads it from the company's entry";
    EXPECT_EQ(TDMQBCOMDB::ReadAOCD(TLK_EXEINFO.CompanyCd + 1), other) << "another client is not touched";
    EXPECT_EQ(TLK_EXEINFO.OfficeCd, 1234);
    canClose = true;
    w->FormCloseQuery(w.get(), canClose);
    EXPECT_TRUE(canClose);
    // Opened again on the company's code, it closes without a store, Esc
    // too; an emptied field holds it, Esc included.
    w.reset(new TFMQBWNAOCD(nullptr));
    w->SetMenuString(QStringLiteral("I1_3"));
    w->show();
    QApplication::processEvents();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->edtAOCD->AsInteger(), 1234);
    canClose = true;
    w->FormCloseQuery(w.get(), canClose);
    EXPECT_TRUE(canClose) << "the company's code stands in the field";
    w->edtAOCD->SetText(QString());
    QTest::keyClick(w->edtAOCD, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible()) << "Esc is refused as the close is";
    w->edtAOCD->SetAsInteger(1234);
    QTest::keyClick(w->edtAOCD, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible()) << "Esc closes the window with a code in it";
    // The window's message names the product in a message bar.
    w->ShowProduct(true);
    EXPECT_EQ(w->mbarMessage->Caption(), QStringLiteral("ＫＷ２と連動する場合、会計\r\n事務所コードは必須入力です。"));
    TLK_EXEINFO.OfficeCd = 0;
    EraseCompanyListSection(entry.Section());
}

// The edit mode keeps its caption when its settings may not be changed;
// the settings show their group as the guide, entering the
// department-code link starts it on the department, and printing without
// a printer stops before any question about storing.
TEST_F(KwRendo, TheEditModeGuidesEntersAndChecksThePrinterFirst)
{
    SetCtrl(QStringLiteral("KND_CLSS_CD_SLIP = 3, KND_RENDO_SYSTEM = 2"));
    auto w = OpenRendoScreen(QString());
    ASSERT_TRUE(w->CanEdit());
    // as the focus arrives on them
    w->rbKw2->OnEnter(w->rbKw2);
    EXPECT_EQ(w->GuideMessage(), QStringLiteral("連動先システムを選択してください。"));
    w->rbKw2->OnExit(w->rbKw2);
    EXPECT_TRUE(w->GuideMessage().isEmpty());
    w->rbDrft2->OnEnter(w->rbDrft2);
    EXPECT_EQ(w->GuideMessage(), QStringLiteral("ＫＷの手形システムを選択してください。"));
    ASSERT_TRUE(w->rbClss[2]->Checked());
    ASSERT_TRUE(w->rbClssOn->Checked());
    w->rbClssOn->OnEnter(w->rbClssOn);
    EXPECT_TRUE(w->rbClss[0]->Checked()) << "entering the link starts it on the department";

    TStringList output;
    output.Add(QStringLiteral("I1_3"));
    TStringList* oldOutput = TLK_EXEINFO.OutputMenuIdList;
    TLK_EXEINFO.OutputMenuIdList = &output;
    SetPrinterNamesFunc([] { return QStringList{}; });
    w->cbxRule[0]->setFocus();
    QApplication::processEvents();
    Messages.clear();
    w->PrintList(false);
    SetPrinterNamesFunc(nullptr);
    TLK_EXEINFO.OutputMenuIdList = oldOutput;
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("印刷可能なプリンタが登録されていません。"));
    EXPECT_EQ(CtrlInt("KND_CLSS_CD_SLIP"), 3) << "nothing stored";
    w.reset();

    TLK_EXEINFO.UpdateMenuIdList->Clear();
    w = OpenRendoScreen(QString());
    EXPECT_FALSE(w->CanEdit());
    EXPECT_EQ(w->Caption(), QStringLiteral("ＫＷ連動機能の設定"));
}

TEST_F(KwRendo, ThePrintButtonPrintsTheSettingsList)
{
    TStringList output;
    output.Add(QStringLiteral("I1_3"));
    TStringList* oldOutput = TLK_EXEINFO.OutputMenuIdList;
    TLK_EXEINFO.OutputMenuIdList = &output;
    UseTestOfficePrinter();
    SetPrinterNamesFunc([] { return QStringList{QStringLiteral("Office B4")}; });
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rendo.pdf"));
    {
        auto w = OpenRendoScreen(QStringLiteral("SHOW"));
        ASSERT_TRUE(w->ControlButton(7)->isEnabled());
        Messages.clear();
        TTestPdfPrint pdf(file);
        QTest::keyClick(w.get(), Qt::Key_F7, Qt::ControlModifier);
        for (const auto& m : Messages)
            ADD_FAILURE() << m.Text.toStdString();
    }
    TLK_EXEINFO.OutputMenuIdList = oldOutput;
    ResetTestPdfHooks();
    SetPrinterNamesFunc(nullptr);
    ResetTestPrinter();
    ASSERT_EQ(TestPdfPages(file), 1);
    const QString text = TestPdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("連動設定一覧表"))) << text.toStdString();
}

} // namespace
