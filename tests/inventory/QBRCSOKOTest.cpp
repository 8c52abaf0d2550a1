// The warehouse master by typed keys: codes refused on exit (0, 999999, a
// code of another tab), a held-stock warehouse with its owner, stores with
// their stock rows and log, and deletions - refused while slips of the
// fiscal year use the warehouse or held stock would vanish, else moving the
// references to the collecting warehouse (own) or to none (held stock).
#include "inventory/QBRCSOKO.h"

#include "NyuSyuFixture.h"
#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "controls/ssTabControl.h"
#include "shell/QBDBErrors.h"
#include "shell/QBExport.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/QBTraceLog.h"
#include "support/LoginSession.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class QBRCSOKOTest : public NyuSyuDb {
protected:
    void SetUp() override
    {
        NyuSyuDb::SetUp();
        if (HasFatalFailure())
            return;
        Dm = new TDMInternalControl(nullptr);
        DMInternalControl = Dm;
        TSingleton::FreeCICManager();
    }
    void TearDown() override
    {
        TSingleton::FreeCICManager();
        delete Dm;
        if (DMInternalControl == Dm)
            DMInternalControl = nullptr;
        NyuSyuDb::TearDown();
    }
    Word Run(TFMQBRCSOKO& S, const std::function<void()>& User)
    {
        QTimer::singleShot(0, [&S, User] {
            EXPECT_TRUE(WaitForWindowActive(&S));
            InvKeys::Process();
            User();
            if (S.isVisible())
                S.Close();
        });
        return S.Execute();
    }
    // A stock slip of the month with a warehouse line naming Soko.
    void Slip(const QString& Id, int ProcYm, int Fri, int Uke)
    {
        Row("QB_NSDENPYO", {{"DENPYO_ID", Id}, {"KND_DENPYO_INP", 17}, {"PROC_YM", ProcYm}, {"TRD_YMD", ProcYm * 100 + 1},
                            {"FRI_SOKO_CD", Fri}, {"UKE_SOKO_CD", Uke}});
        Row("QB_NSSOKO", {{"DENPYO_ID", Id}, {"MEISAI_NO", 1}, {"SOKO_MEISAI_NO", 1}, {"FRI_SOKO_CD", Fri},
                          {"UKE_SOKO_CD", Uke}});
    }
    int LogCount() { return Count(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE LOG_OTLN = '倉庫' AND KND_PROC = 7")); }
    TDMInternalControl* Dm = nullptr;
};

TEST_F(QBRCSOKOTest, CodesAreRefusedOnExitAndANewWarehouseGetsItsStockRows)
{
    TFMQBRCSOKO s;
    Run(s, [&] {
        ASSERT_FALSE(s.FEntry);
        EXPECT_EQ(s.dbgSoko->Cells(0, 1), QStringLiteral("000001"));
        EXPECT_EQ(s.Rows.size(), 2) << "own warehouses 1 and 2; 999999 is never listed";
        s.btnTb1->Click();
        InvKeys::Process();
        ASSERT_TRUE(s.FEntry);
        ASSERT_EQ(InvKeys::Focus(), s.edtSoko_CD);
        // 0, the collecting warehouse and a code of the customers' tab.
        for (const char* typed : {"0", "999999", "5"}) {
            InvKeys::Type(QString::fromLatin1(typed));
            InvKeys::Key(Qt::Key_Return);
            InvKeys::Process();
            EXPECT_TRUE(s.edtSoko_CD->Text().isEmpty()) << typed;
            EXPECT_EQ(InvKeys::Focus(), s.edtSoko_CD) << typed;
        }
        EXPECT_TRUE(Boxes.empty());
        InvKeys::Type(QStringLiteral("3"));
        InvKeys::Key(Qt::Key_Return);
        ASSERT_EQ(InvKeys::Focus(), s.edtSoko_NM);
        InvKeys::Type(QStringLiteral("第三倉庫　"));
        InvKeys::Key(Qt::Key_F4);
        InvKeys::Process();
        EXPECT_TRUE(s.FEntry) << "a fresh new entry follows";
        EXPECT_EQ(s.Rows.size(), 3);
        s.btnCancel->Click();
        InvKeys::Process();
        EXPECT_FALSE(s.FEntry);
        InvKeys::Key(Qt::Key_F10);
    });
    EXPECT_EQ(s.RetKey, 121);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT SOKO_NM FROM QB_SOKOMSTR WHERE SOKO_CD = 3")).toString(),
              QStringLiteral("第三倉庫")) << "trailing full-width blanks removed";
    EXPECT_EQ(Count(QStringLiteral("SELECT KND_SOKO FROM QB_SOKOMSTR WHERE SOKO_CD = 3")), 1);
    // Zero stock rows for every goods and months 59 to 62.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT WHERE SOKO_CD = 3")), 5 * 4);
    EXPECT_EQ(Count(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 1);
    EXPECT_EQ(LogCount(), 1);
}

TEST_F(QBRCSOKOTest, AHeldStockWarehouseNamesItsOwner)
{
    TFMQBRCSOKO s;
    Run(s, [&] {
        InvKeys::Key(Qt::Key_F6);
        InvKeys::Process();
        ASSERT_EQ(s.CurrentKind(), 2);
        EXPECT_EQ(s.dbgSoko->Cells(0, 1), QStringLiteral("000005"));
        s.btnTb1->Click();
        InvKeys::Process();
        InvKeys::Type(QStringLiteral("7"));
        InvKeys::Key(Qt::Key_Return);
        InvKeys::Type(QStringLiteral("預り倉庫"));
        InvKeys::Key(Qt::Key_Return);
        ASSERT_EQ(InvKeys::Focus(), s.edtCstmCD);
        EXPECT_TRUE(s.FunctionButton(2)->isEnabled()) << "F2 lists the customers";
        // An unknown customer gives the previous code back; the focus stays.
        InvKeys::Type(QStringLiteral("77"));
        InvKeys::Key(Qt::Key_Return);
        InvKeys::Process();
        EXPECT_TRUE(s.edtCstmCD->Text().isEmpty());
        EXPECT_EQ(InvKeys::Focus(), s.edtCstmCD);
        InvKeys::Type(QStringLiteral("1"));
        InvKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.pnlCstmNM->Caption(), QStringLiteral(" 得意先A"));
        s.btnOK->Click();
        InvKeys::Process();
        // The warehouse's and its owner's codes are centred, the name not.
        EXPECT_EQ(s.dbgSoko->ColAlignment(0), TAlignment::taCenter);
        EXPECT_EQ(s.dbgSoko->ColAlignment(1), TAlignment::taLeftJustify);
        EXPECT_EQ(s.dbgSoko->ColAlignment(2), TAlignment::taCenter);
        InvKeys::Key(Qt::Key_F10);
    });
    EXPECT_EQ(Count(QStringLiteral("SELECT KND_SOKO FROM QB_SOKOMSTR WHERE SOKO_CD = 7")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT CSTM_CD FROM QB_SOKOMSTR WHERE SOKO_CD = 7")), 1);
}

// A new owner code is checked and taken however its field is left: with
// F4, with OK, or with Tab before F4. An unknown one left with Tab comes
// back as it was and keeps the cursor.
TEST_F(QBRCSOKOTest, TheOwnerCodeIsTakenHoweverItsFieldIsLeft)
{
    enum How { F4, Ok, TabThenF4 };
    for (const How how : {F4, Ok, TabThenF4}) {
        SCOPED_TRACE(int(how));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_SOKOMSTR SET CSTM_CD = 0 WHERE SOKO_CD = 5"));
        TFMQBRCSOKO s;
        Run(s, [&] {
            InvKeys::Key(Qt::Key_F6);
            InvKeys::Process();
            ASSERT_EQ(s.CurrentKind(), 2);
            ASSERT_EQ(s.dbgSoko->Cells(0, 1), QStringLiteral("000005"));
            InvKeys::Key(Qt::Key_Return);
            InvKeys::Process();
            ASSERT_TRUE(s.FEntry);
            ASSERT_EQ(InvKeys::Focus(), s.edtSoko_NM);
            InvKeys::Key(Qt::Key_Return);
            ASSERT_EQ(InvKeys::Focus(), s.edtCstmCD);
            if (how == TabThenF4) {
                InvKeys::Type(QStringLiteral("77"));
                InvKeys::Key(Qt::Key_Tab);
                InvKeys::Process();
                EXPECT_TRUE(s.edtCstmCD->Text().isEmpty()) << "the code on entry is back";
                EXPECT_EQ(InvKeys::Focus(), s.edtCstmCD);
            }
            InvKeys::Type(QStringLiteral("1"));
            if (how == TabThenF4) {
                InvKeys::Key(Qt::Key_Tab);
                InvKeys::Process();
                EXPECT_NE(InvKeys::Focus(), s.edtCstmCD);
                EXPECT_EQ(s.pnlCstmNM->Caption(), QStringLiteral(" 得意先A"));
            }
            if (how == Ok)
                s.btnOK->Click();
            else
                InvKeys::Key(Qt::Key_F4);
            InvKeys::Process();
            EXPECT_FALSE(s.FEntry);
            InvKeys::Key(Qt::Key_F10);
        });
        EXPECT_EQ(Count(QStringLiteral("SELECT CSTM_CD FROM QB_SOKOMSTR WHERE SOKO_CD = 5")), 1);
    }
}

TEST_F(QBRCSOKOTest, DeletionsFollowTheSlipsOfTheFiscalYearAndTheHeldStock)
{
    // The fiscal year of month 60 (202404) begins at 202404: month 202403
    // lies before it.
    Slip(QStringLiteral("00000000000000001"), 202403, 2, 1);
    Slip(QStringLiteral("00000000000000002"), 202403, 6, 1);
    Slip(QStringLiteral("00000000000000003"), 202404, 1, 999999);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = 30000 WHERE SOKO_CD = 2 AND GOODS_SEQ = 7"));
    TFMQBRCSOKO s;
    Run(s, [&] {
        // Warehouse 1 is used by a slip of this fiscal year.
        s.btnTb3->Click();
        InvKeys::Process();
        ASSERT_FALSE(Boxes.empty());
        EXPECT_EQ(Boxes.back().ErrorCode, 476);
        EXPECT_EQ(s.Rows.size(), 2);
        // Warehouse 2 only before: asked with its code and name, deleted.
        InvKeys::Key(Qt::Key_Down, Qt::NoModifier, s.dbgSoko);
        Answers = {dmrYes};
        s.btnTb3->Click();
        InvKeys::Process();
        EXPECT_EQ(Boxes.back().Text, QStringLiteral("000002：倉庫2を削除しますか？"));
        EXPECT_EQ(s.Rows.size(), 1);
        // The suppliers' warehouse 6 holds stock: refused.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = 10000 WHERE SOKO_CD = 6 AND GOODS_SEQ = 7"));
        InvKeys::Key(Qt::Key_F6);
        InvKeys::Key(Qt::Key_F6);
        InvKeys::Process();
        ASSERT_EQ(s.CurrentKind(), 3);
        const size_t before = Boxes.size();
        s.btnTb3->Click();
        InvKeys::Process();
        ASSERT_GT(Boxes.size(), before);
        EXPECT_EQ(s.Rows.size(), 1) << "still there";
        // Without stock it goes, its slip lines then name no warehouse.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = 0 WHERE SOKO_CD = 6"));
        Answers = {dmrYes};
        s.btnTb3->Click();
        InvKeys::Process();
        EXPECT_EQ(s.Rows.size(), 0);
        InvKeys::Key(Qt::Key_F10);
    });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOMSTR WHERE SOKO_CD IN (2, 6)")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT FRI_SOKO_CD FROM QB_NSSOKO WHERE DENPYO_ID = '00000000000000001'")), 999999);
    EXPECT_EQ(Count(QStringLiteral("SELECT FRI_SOKO_CD FROM QB_NSSOKO WHERE DENPYO_ID = '00000000000000002'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT STOCK_SU FROM QB_SOKOAMNT WHERE SOKO_CD = 999999 AND GOODS_SEQ = 7 AND PROC_YM = 202404")),
              30000) << "the own stock moved to the collecting warehouse";
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT WHERE SOKO_CD IN (2, 6)")), 0);
    EXPECT_EQ(LogCount(), 2);
}

// After a deletion the list stands on the warehouse last changed or added,
// not on a row merely browsed to since; with none (or when that one was
// deleted) on the first row. So also when the deletion failed.
TEST_F(QBRCSOKOTest, ADeletionReturnsTheListToTheWarehouseLastChangedOrAdded)
{
    struct Case {
        const char* Name;
        int Changed; // the code changed first (0 none)
        int Added;   // the code added first (0 none)
        int Deleted; // the code browsed to and deleted
        int Lands;   // the code the list stands on afterwards
        bool Fails = false; // another workstation removed the row first
    };
    const Case cases[] = {
        {"changed 2, deleted 3", 2, 0, 3, 2},
        {"added 8, deleted 4", 0, 8, 4, 8},
        {"nothing stored, deleted 3", 0, 0, 3, 1},
        {"changed 2, deleted 2", 2, 0, 2, 1},
        {"changed 4, the deletion of 3 fails", 4, 0, 3, 4, true},
    };
    QStringList errors;
    const TQBErrorBoxFunc old = SetQBErrorBoxFunc([&errors](const QString& Msg) { errors << Msg; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        errors.clear();
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_SOKOMSTR WHERE SOKO_CD IN (3, 4, 8)"));
        for (int cd : {3, 4})
            Row("QB_SOKOMSTR", {{"SOKO_CD", cd}, {"SOKO_NM", QStringLiteral("倉庫%1").arg(cd)}, {"KND_SOKO", 1}});
        TFMQBRCSOKO s;
        Run(s, [&] {
            auto moveTo = [&](int Code) {
                for (int i = 0; i < s.Rows.size(); ++i)
                    InvKeys::Key(Qt::Key_Up, Qt::NoModifier, s.dbgSoko);
                for (int i = 0; i < s.Rows.size() && s.Rows[i].Code != Code; ++i)
                    InvKeys::Key(Qt::Key_Down, Qt::NoModifier, s.dbgSoko);
                InvKeys::Process();
                ASSERT_EQ(s.edtSoko_CD->Text().toInt(), Code);
            };
            if (c.Changed) {
                moveTo(c.Changed);
                InvKeys::Key(Qt::Key_Return);
                InvKeys::Process();
                ASSERT_TRUE(s.FEntry);
                InvKeys::Type(QStringLiteral("改"));
                InvKeys::Key(Qt::Key_F4);
                InvKeys::Process();
                ASSERT_FALSE(s.FEntry);
            }
            if (c.Added) {
                s.btnTb1->Click();
                InvKeys::Process();
                InvKeys::Type(QString::number(c.Added));
                InvKeys::Key(Qt::Key_Return);
                InvKeys::Type(QStringLiteral("新倉庫"));
                InvKeys::Key(Qt::Key_F4);
                InvKeys::Process();
                s.btnCancel->Click();
                InvKeys::Process();
                ASSERT_FALSE(s.FEntry);
            }
            moveTo(c.Deleted);
            if (c.Fails)
                Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_SOKOMSTR WHERE SOKO_CD = :C"), {c.Deleted});
            Answers = {dmrYes};
            s.btnTb3->Click();
            InvKeys::Process();
            EXPECT_EQ(errors.size(), c.Fails ? 1 : 0);
            EXPECT_EQ(s.Codes.indexOf(c.Deleted), -1) << "deleted";
            EXPECT_EQ(s.dbgSoko->Cells(0, s.dbgSoko->Row()), QStringLiteral("%1").arg(c.Lands, 6, 10, QLatin1Char('0')));
            EXPECT_EQ(s.edtSoko_CD->Text().toInt(), c.Lands);
            EXPECT_EQ(InvKeys::Focus(), s.dbgSoko);
            InvKeys::Key(Qt::Key_F10);
        });
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOMSTR WHERE SOKO_CD = %1").arg(c.Deleted)), 0);
        Boxes.clear();
    }
    SetQBErrorBoxFunc(old);
}

// F10 on the first field asks "更新しますか？" once the entry differs from
// what it began with, also when the name was entered again since: a changed
// owner code is stored on Yes, not dropped unasked.
TEST_F(QBRCSOKOTest, F10OnTheFirstFieldAsksWhenTheEntryChanged)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SOKOMSTR SET CSTM_CD = 0 WHERE SOKO_CD = 5"));
    TFMQBRCSOKO s;
    Run(s, [&] {
        InvKeys::Key(Qt::Key_F6);
        InvKeys::Process();
        ASSERT_EQ(s.CurrentKind(), 2);
        ASSERT_EQ(s.dbgSoko->Cells(0, 1), QStringLiteral("000005"));
        InvKeys::Key(Qt::Key_Return);
        InvKeys::Process();
        ASSERT_EQ(InvKeys::Focus(), s.edtSoko_NM);
        InvKeys::Key(Qt::Key_Return);
        ASSERT_EQ(InvKeys::Focus(), s.edtCstmCD);
        InvKeys::Type(QStringLiteral("1"));
        // Back onto the name with the mouse: the owner code is taken.
        s.edtSoko_NM->SetFocus();
        InvKeys::Process();
        ASSERT_EQ(InvKeys::Focus(), s.edtSoko_NM);
        ASSERT_EQ(s.pnlCstmNM->Caption(), QStringLiteral(" 得意先A"));
        Boxes.clear();
        Answers = {dmrYes};
        InvKeys::Key(Qt::Key_F10);
        InvKeys::Process();
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes.front().Text, QStringLiteral("更新しますか？"));
    });
    EXPECT_EQ(s.RetKey, 121);
    EXPECT_EQ(Count(QStringLiteral("SELECT CSTM_CD FROM QB_SOKOMSTR WHERE SOKO_CD = 5")), 1);
}

// F2 "一覧" and the owner code's guide stand only while the cursor is on
// the owner code: leaving it by Tab or by pressing a button of the panel
// takes them away as Enter does, and coming back brings them again.
TEST_F(QBRCSOKOTest, LeavingTheOwnerCodeTakesItsListKeyAndGuideAlong)
{
    enum How { Enter, Tab, PressList, PressOk, PressCancel };
    for (const How how : {Enter, Tab, PressList, PressOk, PressCancel}) {
        SCOPED_TRACE(int(how));
        TFMQBRCSOKO s;
        Run(s, [&] {
            InvKeys::Key(Qt::Key_F6);
            InvKeys::Process();
            ASSERT_EQ(s.CurrentKind(), 2);
            InvKeys::Key(Qt::Key_Return);
            InvKeys::Process();
            ASSERT_EQ(InvKeys::Focus(), s.edtSoko_NM);
            InvKeys::Key(Qt::Key_Return);
            ASSERT_EQ(InvKeys::Focus(), s.edtCstmCD);
            EXPECT_EQ(s.FunctionButton(2)->Caption().trimmed(), QStringLiteral("一覧"));
            EXPECT_TRUE(s.FunctionButton(2)->isEnabled());
            EXPECT_EQ(s.GuideMessage(), QStringLiteral("得意先コードを入力してください。"));
            TssButton* pressed = how == PressList ? s.btnCstmSel : how == PressOk ? s.btnOK : s.btnCancel;
            QWidget* to = how == Enter ? s.btnOK : how == Tab ? s.btnCstmSel : pressed;
            if (how == Enter || how == Tab) {
                InvKeys::Key(how == Enter ? Qt::Key_Return : Qt::Key_Tab);
            } else {
                // The press moves the focus; the release off the button
                // leaves it unclicked, so what the bar shows meanwhile stays.
                QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(8, 8));
                InvKeys::Process();
                QTest::mouseRelease(pressed, Qt::LeftButton, {}, QPoint(-20, -20));
            }
            InvKeys::Process();
            ASSERT_EQ(InvKeys::Focus(), to);
            ASSERT_TRUE(s.FEntry);
            EXPECT_EQ(s.FunctionButton(2)->Caption().trimmed(), QString());
            EXPECT_FALSE(s.FunctionButton(2)->isEnabled());
            EXPECT_EQ(s.GuideMessage(), QString());
            // Back on the owner code both come again.
            InvKeys::Key(Qt::Key_Backtab);
            InvKeys::Process();
            if (InvKeys::Focus() != s.edtCstmCD)
                s.edtCstmCD->SetFocus();
            InvKeys::Process();
            ASSERT_EQ(InvKeys::Focus(), s.edtCstmCD);
            EXPECT_EQ(s.FunctionButton(2)->Caption().trimmed(), QStringLiteral("一覧"));
            EXPECT_EQ(s.GuideMessage(), QStringLiteral("得意先コードを入力してください。"));
            s.btnCancel->Click();
            InvKeys::Process();
            EXPECT_FALSE(s.FEntry);
            InvKeys::Key(Qt::Key_F10);
        });
    }
}

// An entry left as it began closes on F10 from the first field unasked.
TEST_F(QBRCSOKOTest, F10OnAnUnchangedEntryClosesUnasked)
{
    TFMQBRCSOKO s;
    Run(s, [&] {
        InvKeys::Key(Qt::Key_Return);
        InvKeys::Process();
        ASSERT_TRUE(s.FEntry);
        ASSERT_EQ(InvKeys::Focus(), s.edtSoko_NM);
        InvKeys::Key(Qt::Key_F10);
        InvKeys::Process();
        EXPECT_TRUE(Boxes.empty());
    });
    EXPECT_EQ(s.RetKey, 121);
}

// F10 on the code of a new entry closes at once only while the name is the
// one it held when it was last entered: after a change was begun (the name
// entered with that row's name) the empty name differs, so the empty code is
// refused and the screen stays.
TEST_F(QBRCSOKOTest, F10OnTheCodeOfANewEntryClosesOnlyWhileTheNameIsAsLastEntered)
{
    struct Case {
        const char* Name;
        bool ChangeFirst; // a change begun and cancelled before the new entry
        bool Closes;
    };
    for (const Case c : {Case{"a new entry at the start", false, true},
                         Case{"a new entry after a cancelled change", true, false}}) {
        SCOPED_TRACE(c.Name);
        Boxes.clear();
        TFMQBRCSOKO s;
        Run(s, [&] {
            if (c.ChangeFirst) {
                InvKeys::Key(Qt::Key_Return);
                InvKeys::Process();
                ASSERT_EQ(InvKeys::Focus(), s.edtSoko_NM);
                s.btnCancel->Click();
                InvKeys::Process();
                ASSERT_FALSE(s.FEntry);
            }
            s.btnTb1->Click();
            InvKeys::Process();
            ASSERT_TRUE(s.FEntry);
            ASSERT_EQ(InvKeys::Focus(), s.edtSoko_CD);
            InvKeys::Key(Qt::Key_F10);
            InvKeys::Process();
            EXPECT_EQ(s.RetKey, c.Closes ? 121 : 0);
            if (!c.Closes) {
                EXPECT_TRUE(s.FEntry);
                EXPECT_EQ(InvKeys::Focus(), s.edtSoko_CD);
                EXPECT_TRUE(s.edtSoko_CD->Text().isEmpty());
                s.btnCancel->Click();
                InvKeys::Process();
            }
        });
        EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
        EXPECT_EQ(s.RetKey, c.Closes ? 121 : 0);
    }
    EXPECT_EQ(LogCount(), 0) << "nothing stored";
}

// On the own-warehouse tab Enter leads from the name to ＯＫ, which has no
// guide of its own: the name's guide goes, and F1 is offered, in a change
// and in a new entry alike.
TEST_F(QBRCSOKOTest, LeavingTheNameForOkClearsItsGuide)
{
    for (const bool isNew : {false, true}) {
        SCOPED_TRACE(isNew ? "new entry" : "change");
        TFMQBRCSOKO s;
        Run(s, [&] {
            ASSERT_EQ(s.CurrentKind(), 1);
            if (isNew) {
                s.btnTb1->Click();
                InvKeys::Process();
                InvKeys::Type(QStringLiteral("3"));
            }
            InvKeys::Key(Qt::Key_Return);
            InvKeys::Process();
            ASSERT_EQ(InvKeys::Focus(), s.edtSoko_NM);
            EXPECT_EQ(s.GuideMessage(), QStringLiteral("倉庫名を入力してください。"));
            InvKeys::Key(Qt::Key_Return);
            InvKeys::Process();
            ASSERT_EQ(InvKeys::Focus(), s.btnOK);
            EXPECT_EQ(s.GuideMessage(), QString());
            EXPECT_EQ(s.FunctionButton(1)->Caption().trimmed(), QStringLiteral("前項目"));
            s.btnCancel->Click();
            InvKeys::Process();
            InvKeys::Key(Qt::Key_F10);
        });
    }
}

// A new code that passes its exit clears the code's guide and shows F1
// again, however the field is left (here for ＯＫ, as a click would).
TEST_F(QBRCSOKOTest, AValidCodeLeftForOkClearsItsGuide)
{
    TFMQBRCSOKO s;
    Run(s, [&] {
        s.btnTb1->Click();
        InvKeys::Process();
        ASSERT_EQ(InvKeys::Focus(), s.edtSoko_CD);
        const QString codeGuide = s.GuideMessage();
        ASSERT_FALSE(codeGuide.isEmpty());
        InvKeys::Type(QStringLiteral("3"));
        s.btnOK->setFocus();
        InvKeys::Process();
        ASSERT_EQ(InvKeys::Focus(), s.btnOK);
        EXPECT_EQ(s.edtSoko_CD->Text().toInt(), 3) << "the code stays";
        EXPECT_EQ(s.GuideMessage(), QString());
        EXPECT_EQ(s.FunctionButton(1)->Caption().trimmed(), QStringLiteral("前項目"));
        s.btnCancel->Click();
        InvKeys::Process();
        InvKeys::Key(Qt::Key_F10);
    });
}

// While browsing, the page and arrow keys move the list also when the
// focus is on the tab strip, which keeps its tab.
TEST_F(QBRCSOKOTest, TheListKeysMoveTheListFromTheTabStrip)
{
    for (int cd : {3, 4})
        Row("QB_SOKOMSTR", {{"SOKO_CD", cd}, {"SOKO_NM", QStringLiteral("倉庫%1").arg(cd)}, {"KND_SOKO", 1}});
    struct Step {
        Qt::Key Key;
        int Lands;
    };
    const Step steps[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 3},     {Qt::Key_Up, 2},       {Qt::Key_End, 4},
                          {Qt::Key_Home, 1}, {Qt::Key_PageDown, 4}, {Qt::Key_PageUp, 1}};
    TFMQBRCSOKO s;
    Run(s, [&] {
        ASSERT_FALSE(s.FEntry);
        ASSERT_EQ(s.Rows.size(), 4);
        s.tabMain->SetFocus();
        InvKeys::Process();
        ASSERT_EQ(InvKeys::Focus(), s.tabMain);
        for (const Step& st : steps) {
            SCOPED_TRACE(st.Key);
            InvKeys::Key(st.Key);
            InvKeys::Process();
            EXPECT_EQ(s.tabMain->TabIndex(), 0);
            EXPECT_EQ(s.CurrentKind(), 1);
            EXPECT_EQ(s.edtSoko_CD->Text().toInt(), st.Lands);
        }
        InvKeys::Key(Qt::Key_F10);
    });
}

// In the server edition, while another workstation holds a slip entry, a
// new code that is refused takes the cursor without the lock message; only
// a code that passes meets the lock, and nothing is stored either way.
TEST_F(QBRCSOKOTest, ANewCodeIsCheckedBeforeTheLock)
{
    const int edition = TLK_EXEINFO.Edition;
    TLK_EXEINFO.Edition = 4;
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DEMOENV"), QString());
    TLoginSession other(*Conn(), QStringLiteral("U9"), QStringLiteral("PC9"));
    other.Conn().ExecSQL(
        QStringLiteral("INSERT INTO QB_LOCKMENU (MENU_ID, COMPUTER_NM, USER_ID) VALUES ('A2_1', 'PC9', 'U9')"));
    struct Case {
        const char* Name;
        const char* Typed;  // the code typed before F4 ("" none: F4 on the code)
        bool TakenMeanwhile; // another workstation adds the code before F4
        bool Locked;         // the lock message is shown
    };
    const Case cases[] = {
        {"an empty code", "", false, false},
        {"a code taken meanwhile", "3", true, false},
        {"a free code", "3", false, true},
    };
    QStringList locks;
    SetLockMessageFunc([&locks](TLockMessageKind, const QString& Msg) {
        locks << Msg;
        return false;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_SOKOMSTR WHERE SOKO_CD = 3"));
        Boxes.clear();
        TFMQBRCSOKO s;
        Run(s, [&] {
            s.btnTb1->Click();
            InvKeys::Process();
            ASSERT_EQ(InvKeys::Focus(), s.edtSoko_CD);
            if (*c.Typed) {
                InvKeys::Type(QString::fromLatin1(c.Typed));
                InvKeys::Key(Qt::Key_Return);
                InvKeys::Process();
                ASSERT_EQ(InvKeys::Focus(), s.edtSoko_NM);
            }
            if (c.TakenMeanwhile)
                Conn()->ExecSQL(
                    QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (3, '他所', 1)"));
            locks.clear();
            InvKeys::Key(Qt::Key_F4);
            InvKeys::Process();
            EXPECT_TRUE(s.FEntry);
            EXPECT_EQ(locks.size(), c.Locked ? 1 : 0) << locks.join('\n').toStdString();
            EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
            EXPECT_EQ(InvKeys::Focus(), c.Locked ? static_cast<QWidget*>(s.edtSoko_NM) : s.edtSoko_CD);
            EXPECT_EQ(s.edtSoko_CD->Text().isEmpty(), !c.Locked);
            s.btnCancel->Click();
            InvKeys::Process();
            InvKeys::Key(Qt::Key_F10);
        });
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOMSTR WHERE SOKO_CD = 3")), c.TakenMeanwhile ? 1 : 0);
    }
    SetLockMessageFunc(nullptr);
    EXPECT_EQ(LogCount(), 0) << "nothing stored";
    TLK_EXEINFO.Edition = edition;
}

// An owner code the partner look-up finds is taken, the sundry partner
// 999999 as well.
TEST_F(QBRCSOKOTest, AnOwnerTheLookUpFindsIsTakenAlsoTheSundryPartner)
{
    Row("QB_TOKUMSTR", {{"CSTM_CD", 999999}, {"CSTM_NM", "諸口"}});
    TFMQBRCSOKO s;
    Run(s, [&] {
        InvKeys::Key(Qt::Key_F6);
        InvKeys::Process();
        ASSERT_EQ(s.CurrentKind(), 2);
        ASSERT_EQ(s.dbgSoko->Cells(0, 1), QStringLiteral("000005"));
        InvKeys::Key(Qt::Key_Return);
        InvKeys::Process();
        ASSERT_EQ(InvKeys::Focus(), s.edtSoko_NM);
        InvKeys::Key(Qt::Key_Return);
        ASSERT_EQ(InvKeys::Focus(), s.edtCstmCD);
        s.edtCstmCD->selectAll();
        InvKeys::Type(QStringLiteral("999999"));
        InvKeys::Key(Qt::Key_Return);
        InvKeys::Process();
        EXPECT_NE(InvKeys::Focus(), s.edtCstmCD);
        EXPECT_EQ(s.pnlCstmNM->Caption(), QStringLiteral(" 諸口"));
        InvKeys::Key(Qt::Key_F4);
        InvKeys::Process();
        EXPECT_FALSE(s.FEntry);
        InvKeys::Key(Qt::Key_F10);
    });
    EXPECT_EQ(Count(QStringLiteral("SELECT CSTM_CD FROM QB_SOKOMSTR WHERE SOKO_CD = 5")), 999999);
}

// A store or a deletion that the database refuses (here: another
// workstation removed the warehouse meanwhile) shows the database's own
// message; the failed store is written to the trace log, the failed
// deletion is not.
TEST_F(QBRCSOKOTest, AFailedStoreOrDeletionShowsTheDatabasesMessage)
{
    QStringList errors;
    const TQBErrorBoxFunc old = SetQBErrorBoxFunc([&errors](const QString& Msg) { errors << Msg; });
    struct Case {
        const char* Name;
        bool Store;
    };
    for (const Case c : {Case{"store", true}, Case{"deletion", false}}) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir logs;
        ASSERT_TRUE(logs.isValid());
        SetTraceLogFolder(logs.path());
        errors.clear();
        Boxes.clear();
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_SOKOMSTR WHERE SOKO_CD = 3"));
        Row("QB_SOKOMSTR", {{"SOKO_CD", 3}, {"SOKO_NM", "倉庫3"}, {"KND_SOKO", 1}});
        TFMQBRCSOKO s;
        Run(s, [&] {
            InvKeys::Key(Qt::Key_Down, Qt::NoModifier, s.dbgSoko);
            InvKeys::Key(Qt::Key_Down, Qt::NoModifier, s.dbgSoko);
            InvKeys::Process();
            ASSERT_EQ(s.edtSoko_CD->Text().toInt(), 3);
            if (c.Store) {
                InvKeys::Key(Qt::Key_Return);
                InvKeys::Process();
                ASSERT_EQ(InvKeys::Focus(), s.edtSoko_NM);
                InvKeys::Type(QStringLiteral("改"));
                Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_SOKOMSTR WHERE SOKO_CD = 3"));
                InvKeys::Key(Qt::Key_F4);
                InvKeys::Process();
            } else {
                Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_SOKOMSTR WHERE SOKO_CD = 3"));
                Answers = {dmrYes};
                s.btnTb3->Click();
                InvKeys::Process();
            }
        });
        ASSERT_EQ(errors.size(), 1) << BoxTexts().join('\n').toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("updated [0]"))) << errors[0].toStdString();
        for (const auto& b : Boxes)
            EXPECT_FALSE(b.Text.contains(QStringLiteral("すでに"))) << b.Text.toStdString();
        QFile log(TraceLogFileName());
        const QByteArray text = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        EXPECT_EQ(text.contains("Error="), c.Store) << text.toStdString();
        SetTraceLogFolder(QString());
    }
    SetQBErrorBoxFunc(old);
}

// The export writes the columns the list shows, each cell followed by a
// tab: no owner column on the own-warehouse tab (also when held stock is not
// kept and there are no tabs), the owner on the held-stock tabs, and the
// title line alone for a tab without warehouses.
TEST_F(QBRCSOKOTest, TheExportWritesTheShownColumnsOfTheCurrentTab)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SOKOMSTR SET CSTM_CD = 1 WHERE SOKO_CD = 5"));
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_SOKOMSTR WHERE SOKO_CD = 6"));
    struct Case {
        int UseAzu;
        int Tabs;  // F6 presses before the export
        const char* Expected;
    };
    const Case cases[] = {
        {0, 0, "コード\t倉庫名\t\r\n000001\t倉庫1\t\r\n000002\t倉庫2\t\r\n"},
        {1, 0, "コード\t倉庫名\t\r\n000001\t倉庫1\t\r\n000002\t倉庫2\t\r\n"},
        {1, 1, "コード\t倉庫名\t得意先\t\r\n000005\t倉庫5\t000001\t\r\n"},
        {1, 2, "コード\t倉庫名\t仕入先\t\r\n"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "azu " << c.UseAzu << " tab " << c.Tabs);
        Ctrl("IS_USE_AZU_STOCK", c.UseAzu);
        const QString file = dir.filePath(QStringLiteral("soko%1%2.TXT").arg(c.UseAzu).arg(c.Tabs));
        QStringList logged;
        SetExportFileDialogFunc([&](const QString&, const QString&, QString& FileName) {
            FileName = file;
            return true;
        });
        SetExportLogFunc([&](int Kind, const QString&, const QString&, bool) { logged << QString::number(Kind); });
        TFMQBRCSOKO s;
        Run(s, [&] {
            for (int i = 0; i < c.Tabs; ++i) {
                InvKeys::Key(Qt::Key_F6);
                InvKeys::Process();
            }
            s.btnTb5->Click();
            InvKeys::Process();
            InvKeys::Key(Qt::Key_F10);
        });
        SetExportFileDialogFunc({});
        SetExportLogFunc({});
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringEncoder sjis("windows-31j");
        const QByteArray expected = sjis(QString::fromUtf8(c.Expected));
        EXPECT_EQ(f.readAll(), expected);
        EXPECT_EQ(logged, QStringList{QStringLiteral("17")});
    }
}

// "最新の情報に更新" reads the list of the tab the user is on again, with
// what another workstation stored meanwhile, and stands on the warehouse
// last changed or added (an entry under way counts as changed), not on a
// row merely browsed to: with none, on the first row. An entry under way
// goes back to the list unstored.
TEST_F(QBRCSOKOTest, RefreshReadsTheListAgainOnTheTabAndTheWarehouseLastChanged)
{
    struct Case {
        const char* Name;
        int Tabs;    // F6 presses
        int Changed; // a warehouse of the tab changed and stored first (0 none)
        int Downs;   // then rows moved down from the first
        bool Entry;  // a modification under way when refreshing
        int Before;  // a further warehouse of the tab's kind at the start (0 none)
        int Added;   // the code another workstation adds, of the tab's kind
        int Kind;
        int Stood;   // the code browsed to
        int Lands;   // the code the list stands on after the refresh
        int Rows;
    };
    const Case cases[] = {
        {"own tab, second row browsed", 0, 0, 1, false, 0, 3, 1, 2, 1, 3},
        {"customers' tab, a row added before", 1, 0, 1, false, 9, 4, 2, 9, 4, 3},
        {"suppliers' tab, during a modification", 2, 0, 0, true, 0, 8, 3, 6, 6, 2},
        {"own tab, a row changed, then browsed away", 0, 2, 0, false, 0, 7, 1, 1, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Before)
            Row("QB_SOKOMSTR", {{"SOKO_CD", c.Before}, {"SOKO_NM", "倉庫"}, {"KND_SOKO", c.Kind}});
        TFMQBRCSOKO s;
        Run(s, [&] {
            for (int i = 0; i < c.Tabs; ++i) {
                InvKeys::Key(Qt::Key_F6);
                InvKeys::Process();
            }
            if (c.Changed) {
                for (int i = 0; i < s.Rows.size() && s.Rows[i].Code != c.Changed; ++i)
                    InvKeys::Key(Qt::Key_Down, Qt::NoModifier, s.dbgSoko);
                InvKeys::Process();
                ASSERT_EQ(s.edtSoko_CD->Text().toInt(), c.Changed);
                InvKeys::Key(Qt::Key_Return);
                InvKeys::Process();
                ASSERT_TRUE(s.FEntry);
                InvKeys::Key(Qt::Key_F4);
                InvKeys::Process();
                ASSERT_FALSE(s.FEntry);
                for (int i = 0; i < s.Rows.size(); ++i)
                    InvKeys::Key(Qt::Key_Up, Qt::NoModifier, s.dbgSoko);
            }
            for (int i = 0; i < c.Downs; ++i)
                InvKeys::Key(Qt::Key_Down, Qt::NoModifier, s.dbgSoko);
            InvKeys::Process();
            ASSERT_EQ(s.edtSoko_CD->Text().toInt(), c.Stood);
            if (c.Entry) {
                InvKeys::Key(Qt::Key_Return);
                InvKeys::Process();
                ASSERT_TRUE(s.FEntry);
                InvKeys::Type(QStringLiteral("改"));
            }
            const int tab = s.tabMain->TabIndex();
            Row("QB_SOKOMSTR", {{"SOKO_CD", c.Added}, {"SOKO_NM", "他所で追加"}, {"KND_SOKO", c.Kind}});
            Conn()->ExecSQL(QStringLiteral("UPDATE QB_SOKOMSTR SET SOKO_NM = '他所で変更' WHERE SOKO_CD = :C"),
                            {c.Lands});
            s.mnuitmRefresh->trigger();
            InvKeys::Process();
            EXPECT_FALSE(s.FEntry);
            EXPECT_EQ(s.tabMain->TabIndex(), tab);
            EXPECT_EQ(s.CurrentKind(), c.Kind);
            EXPECT_EQ(s.Rows.size(), c.Rows);
            EXPECT_EQ(s.dbgSoko->Cells(0, s.dbgSoko->Row()), QStringLiteral("%1").arg(c.Lands, 6, 10, QLatin1Char('0')));
            EXPECT_EQ(s.edtSoko_CD->Text().toInt(), c.Lands);
            EXPECT_EQ(s.edtSoko_NM->Text(), QStringLiteral("他所で変更"));
            EXPECT_EQ(InvKeys::Focus(), s.dbgSoko);
            EXPECT_EQ(s.msbAzuZaiko->isVisible(), c.Kind != 1);
            InvKeys::Key(Qt::Key_F10);
        });
        EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
        EXPECT_EQ(LogCount(), c.Changed ? 1 : 0) << "nothing stored but the change";
    }
}

// The message bar of the held-stock tabs stands under the list, which ends
// above it; on the own tab the list reaches down to where the bar ends. So
// also after the window was made larger.
TEST_F(QBRCSOKOTest, TheMessageBarStandsUnderTheListOnTheHeldStockTabs)
{
    TFMQBRCSOKO s;
    Run(s, [&] {
        for (const QSize size : {QSize(), QSize(1000, 720)}) {
            SCOPED_TRACE(testing::Message() << "size " << size.width() << "x" << size.height());
            if (size.isValid()) {
                s.resize(size);
                InvKeys::Process();
                ASSERT_EQ(s.height(), size.height());
            }
            int fullBottom = -1;
            for (int tab = 0; tab < 3; ++tab) {
                SCOPED_TRACE(tab);
                if (tab > 0) {
                    InvKeys::Key(Qt::Key_F6);
                    InvKeys::Process();
                }
                ASSERT_EQ(s.tabMain->TabIndex(), tab);
                const QRect list = s.pnlList->geometry();
                const QRect bar = s.msbAzuZaiko->geometry();
                const int guideTop = s.pnlBaseGuide->y();
                EXPECT_EQ(s.dbgSoko->height(), list.height()) << "the grid fills its panel";
                EXPECT_LE(list.bottom(), guideTop);
                if (tab == 0) {
                    EXPECT_FALSE(s.msbAzuZaiko->isVisible());
                    fullBottom = list.bottom();
                    continue;
                }
                EXPECT_TRUE(s.msbAzuZaiko->isVisible());
                EXPECT_GT(bar.top(), list.bottom()) << "the bar lies under the list, not over its rows";
                EXPECT_EQ(bar.left(), list.left());
                EXPECT_EQ(bar.width(), list.width());
                EXPECT_GE(bar.height(), 40) << "room for its two lines";
                EXPECT_EQ(bar.bottom(), fullBottom) << "the bar takes the lower part of the list's room";
                EXPECT_LE(bar.bottom(), guideTop);
            }
            InvKeys::Key(Qt::Key_F6);
            InvKeys::Process();
            ASSERT_EQ(s.tabMain->TabIndex(), 0);
            EXPECT_EQ(s.pnlList->geometry().bottom(), fullBottom) << "back on the own tab the list is whole again";
        }
        InvKeys::Key(Qt::Key_F10);
    });
}
