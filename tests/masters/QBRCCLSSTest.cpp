// The department master by typed keys: a new department (code rules, the
// short name taken from the name, the system id, link rows, log), the
// next entry after a store, modification, and a deletion that re-points
// staff to "no department".
#include "masters/QBRCCLSS.h"

#include "GoodsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "shell/QBExport.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Makes the fixture's key helpers callable from QBRCCLSSTest, which does not derive from
// WidgetFixture. Process is needed as well, because the screen finishes some of its work in queued
// events.
struct ClssKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

// Fixture with department 1 as the only one, a user at link 2 and full rights on the menu. Tests
// open the screen through Run, work it with keys and buttons, and then check the tables by SQL and
// the messages in Boxes.
class QBRCCLSSTest : public GoodsDb {
protected:
    void SetUp() override
    {
        GoodsDb::SetUp();
        if (HasFatalFailure())
            return;
        // The menu id goes into three separate lists, for using, updating and exporting.
        // WithoutTheRightOnlyBrowsing empties just the update list to take away that one right.
        for (const char* m : {"H6_2"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        TLK_EXEINFO.LinkCd = 2;
        Exec(QStringLiteral("DELETE FROM QB_CLSSLINK"));
        Exec(QStringLiteral("DELETE FROM QB_CLSSMSTR"));
        // Gives the id counter a known start, so the first department stored gets 41 and the
        // second 42.
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_CLSS_ID = 40"));
        AddClss(1, QStringLiteral("営業部"));
        Exec(QStringLiteral("INSERT INTO QB_LINKMSTR (LINK_CD, LINK_NM, IS_LIMIT_CLSS) VALUES (2, '本社', 1)"));
    }
    void TearDown() override
    {
        // LinkCd lives in a global that outlasts the test, so it is put back before the base
        // cleans up.
        TLK_EXEINFO.LinkCd = -1;
        GoodsDb::TearDown();
    }
    // Writes a department directly by SQL, without the screen and so without a log entry. The
    // short name equals the name, and the link rows are for -1 and 2, the same pair a store
    // through the screen is expected to write.
    void AddClss(int Code, const QString& Name)
    {
        Exec(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM, CLSS_SNM) VALUES (:C, :N, :N)"), {Code, Name});
        for (int link : {-1, 2})
            Exec(QStringLiteral("INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (:L, :C)"), {link, Code});
    }
    // Queues the user's steps and then blocks in execute, which runs them from its event loop.
    // Code is passed by reference and carries the result back. The final close keeps a failed
    // ASSERT in User from leaving the screen open for ever.
    Word Run(TFMQBRCCLSS& S, bool Browse, int& Code, const std::function<void()>& User)
    {
        QTimer::singleShot(0, [&S, User] {
            EXPECT_TRUE(WaitForWindowActive(&S));
            // Lets the events queued while the screen opened run first, so that the focus is
            // settled before the first key.
            ClssKeys::Process();
            User();
            if (S.isVisible())
                S.Close();
        });
        return S.execute(Browse, Code);
    }
};

TEST_F(QBRCCLSSTest, NewDepartmentsByKeys)
{
    TFMQBRCCLSS s;
    // No department has this code, so the 5 expected at the end can only have been set by execute.
    int code = -5;
    Run(s, false, code, [&] {
        ASSERT_TRUE(s.FEntry) << "mode 0 starts a new entry";
        ASSERT_EQ(ClssKeys::Focus(), s.edtClssCD);
        // A taken code and 999 are emptied without a message; the focus stays.
        for (const char* typed : {"1", "999"}) {
            // Code 1 exists from SetUp, and 999 is the code that staff without a department carry.
            // Each refusal leaves the field empty, so the next code can be typed without clearing
            // it.
            ClssKeys::Type(QString::fromLatin1(typed));
            ClssKeys::Key(Qt::Key_Return);
            ClssKeys::Process();
            EXPECT_TRUE(s.edtClssCD->Text().isEmpty()) << typed;
            EXPECT_EQ(ClssKeys::Focus(), s.edtClssCD) << typed;
        }
        EXPECT_TRUE(Boxes.empty());
        ClssKeys::Type(QStringLiteral("0"));
        ClssKeys::Key(Qt::Key_Return);
        ASSERT_EQ(ClssKeys::Focus(), s.edtClssNM) << "0 is a department";
        // This name has 13 characters. The short name takes the first 12 and so loses only the
        // last one.
        ClssKeys::Type(QStringLiteral("ソリューション営業第一部門"));
        ClssKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.edtClssInit->Text(), QStringLiteral("ソリューション営業第一部")) << "the name cut to 12";
        ClssKeys::Key(Qt::Key_F4);
        ClssKeys::Process();
        EXPECT_TRUE(s.FEntry) << "ready for the next department";
        EXPECT_TRUE(s.edtClssCD->Text().isEmpty());
        // Department 1 from SetUp and the new department 0.
        EXPECT_EQ(s.Rows.size(), 2) << "visible to its creator at once";
        ClssKeys::Type(QStringLiteral("5"));
        ClssKeys::Key(Qt::Key_Return);
        ClssKeys::Type(QStringLiteral("総務"));
        // The second store goes through the button, the first went through F4; both must end in
        // the same state.
        s.btnOK->Click();
        ClssKeys::Process();
        ClssKeys::Key(Qt::Key_F10);
    });
    EXPECT_EQ(code, 5) << "the last department stored";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CLSS_SNM FROM QB_CLSSMSTR WHERE CLSS_CD = 0")).toString(),
              QStringLiteral("ソリューション営業第一部"));
    EXPECT_EQ(Int(QStringLiteral("SELECT CLSS_ID FROM QB_CLSSMSTR WHERE CLSS_CD = 0")), 41);
    EXPECT_EQ(Int(QStringLiteral("SELECT CLSS_ID FROM QB_CLSSMSTR WHERE CLSS_CD = 5")), 42);
    // The counter keeps the last id given out: 40 plus two stores.
    EXPECT_EQ(Int(QStringLiteral("SELECT LAST_CLSS_ID FROM QB_CTRLINFO")), 42);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_CLSSLINK WHERE CLSS_CD = 5 AND LINK_CD IN (-1, 2)")), 2);
    EXPECT_EQ(LogCount(QStringLiteral("部門")), 2);
}

// A new code left by Tab or a click passes the same rule: a taken code or
// one out of range is emptied without a message and the focus goes on.
TEST_F(QBRCCLSSTest, ANewCodeLeftByTabOrAClickIsChecked)
{
    TFMQBRCCLSS s;
    int code = -5;
    Run(s, false, code, [&] {
        // Left is what must remain in the field after leaving it: empty for the taken 1 and the
        // reserved 999, the typed code for the free 5 and 6. Refusal and acceptance are each met
        // once by Tab and once, for 999 and 6, by a click.
        const struct {
            const char* Typed;
            bool ByClick;
            const char* Left;
        } cases[] = {{"1", false, ""}, {"999", true, ""}, {"5", false, "5"}, {"6", true, "6"}};
        for (const auto& c : cases) {
            // The previous case ended in another field and may have left its code behind, so focus
            // and text are reset before typing.
            s.edtClssCD->SetFocus();
            ClssKeys::Process();
            ASSERT_EQ(ClssKeys::Focus(), s.edtClssCD) << c.Typed;
            s.edtClssCD->SetText(QString());
            ClssKeys::Type(QString::fromLatin1(c.Typed));
            if (c.ByClick)
                QTest::mouseClick(s.edtClssNM, Qt::LeftButton, {}, QPoint(4, s.edtClssNM->height() / 2));
            else
                ClssKeys::Key(Qt::Key_Tab);
            ClssKeys::Process();
            EXPECT_NE(ClssKeys::Focus(), s.edtClssCD) << c.Typed;
            EXPECT_EQ(s.edtClssCD->Text().trimmed().toInt(), QString::fromLatin1(c.Left).toInt()) << c.Typed;
            // toInt() gives 0 for an empty text as well as for department 0, so the comparison
            // above cannot tell an emptied field from a 0; emptiness is compared separately. The
            // number itself is compared so that leading zeros do not matter.
            EXPECT_EQ(s.edtClssCD->Text().trimmed().isEmpty(), QString::fromLatin1(c.Left).isEmpty()) << c.Typed;
        }
        EXPECT_TRUE(Boxes.empty());
    });
}

// The button "前項目" goes back as F1 does.
TEST_F(QBRCCLSSTest, ThePreviousFieldButtonGoesBackAsF1Does)
{
    // Each pass uses a fresh screen and differs only in how the user goes back, so both ways are
    // held to the same result.
    for (const bool byButton : {false, true}) {
        TFMQBRCCLSS s;
        int code = -5;
        Run(s, false, code, [&] {
            ClssKeys::Type(QStringLiteral("7"));
            ClssKeys::Key(Qt::Key_Return);
            ASSERT_EQ(ClssKeys::Focus(), s.edtClssNM);
            ClssKeys::Type(QStringLiteral("総務"));
            ASSERT_EQ(s.btnF1->Caption().trimmed(), QStringLiteral("前項目"));
            if (byButton)
                QTest::mouseClick(s.btnF1, Qt::LeftButton);
            else
                ClssKeys::Key(Qt::Key_F1);
            ClssKeys::Process();
            EXPECT_EQ(ClssKeys::Focus(), s.edtClssCD) << (byButton ? "button" : "key");
            // The code typed is asked about; nothing is stored.
            Answer = dmrNo;
            ClssKeys::Key(Qt::Key_F10);
        });
    }
}

TEST_F(QBRCCLSSTest, ModifyAndDeleteFromTheList)
{
    AddClss(3, QStringLiteral("製造部"));
    // Staff member 10 belongs to department 3, which is deleted below; the row must then point to
    // 999 instead of a missing department.
    Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (10, '佐藤', 3)"));
    TFMQBRCCLSS s;
    int code = 0;
    const Word r = Run(s, true, code, [&] {
        ASSERT_FALSE(s.FEntry);
        // Row 0 is the title line, so department 1 is in row 1 and department 3 in row 2. The list
        // shows codes padded to three digits.
        EXPECT_EQ(s.dbgclss->Cells(0, 2), QStringLiteral("003"));
        EXPECT_EQ(s.edtClssNM->Text(), QStringLiteral("営業部")) << "the panel shows the current row";
        ClssKeys::Key(Qt::Key_Down, Qt::NoModifier, s.dbgclss);
        EXPECT_EQ(s.edtClssNM->Text(), QStringLiteral("製造部"));
        ClssKeys::Key(Qt::Key_Return, Qt::NoModifier, s.dbgclss);
        ASSERT_TRUE(s.FEntry);
        // The code identifies the row being modified, so only the names can be changed and the
        // focus starts on the name.
        EXPECT_FALSE(s.edtClssCD->isEnabled());
        ASSERT_EQ(ClssKeys::Focus(), s.edtClssNM);
        // The name is selected on entry, so typing replaces it as a whole.
        ClssKeys::Type(QStringLiteral("製造本部"));
        ClssKeys::Key(Qt::Key_F4);
        ClssKeys::Process();
        EXPECT_FALSE(s.FEntry) << "a modification goes back to browsing";
        EXPECT_EQ(s.dbgclss->Cells(1, 2), QStringLiteral("製造本部"));
        // "No" keeps it; "Yes" deletes and re-points the staff.
        Answer = dmrNo;
        s.btnTb3->Click();
        EXPECT_EQ(Boxes.back().Text, QStringLiteral("003：製造本部を削除しますか？"));
        EXPECT_EQ(s.Rows.size(), 2);
        Answer = dmrYes;
        s.btnTb3->Click();
        EXPECT_EQ(s.Rows.size(), 1);
        ClssKeys::Key(Qt::Key_F10);
    });
    EXPECT_EQ(r, 121);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_CLSSMSTR WHERE CLSS_CD = 3")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_CLSSLINK WHERE CLSS_CD = 3")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT CLSS_CD FROM QB_TANTMSTR WHERE TANTO_CD = 10")), 999);
    // One entry for the modification and one for the deletion; the deletion answered with No
    // leaves none.
    EXPECT_EQ(LogCount(QStringLiteral("部門")), 2);
}

// "登録" then "ｷｬﾝｾﾙ", and No to "削除", come back on the row the user had
// moved the list to.
TEST_F(QBRCCLSSTest, TheListStaysOnTheRowTheUserMovedTo)
{
    AddClss(3, QStringLiteral("製造部"));
    AddClss(5, QStringLiteral("総務部"));
    TFMQBRCCLSS s;
    int code = 0;
    Run(s, true, code, [&] {
        ASSERT_FALSE(s.FEntry);
        ASSERT_EQ(s.Rows.size(), 3);
        // The rows are departments 1, 3 and 5, so End reaches row 3, department 5.
        ClssKeys::Key(Qt::Key_End, Qt::NoModifier, s.dbgclss);
        ASSERT_EQ(s.dbgclss->Row(), 3);
        s.btnTb1->Click();
        ClssKeys::Process();
        ASSERT_TRUE(s.FEntry);
        // A new entry empties the fields but must not move the list, because cancelling reads the
        // panel back from the current row.
        EXPECT_EQ(s.dbgclss->Row(), 3);
        s.btnCancel->Click();
        ClssKeys::Process();
        EXPECT_EQ(s.dbgclss->Row(), 3);
        EXPECT_EQ(s.edtClssNM->Text(), QStringLiteral("総務部"));
        // One row up from department 5 is department 3, a middle row; a list that jumped to its
        // first or last row after the question would be noticed.
        ClssKeys::Key(Qt::Key_Up, Qt::NoModifier, s.dbgclss);
        Answer = dmrNo;
        s.btnTb3->Click();
        ClssKeys::Process();
        EXPECT_EQ(Boxes.back().Text, QStringLiteral("003：製造部を削除しますか？"));
        EXPECT_EQ(s.dbgclss->Row(), 2);
        EXPECT_EQ(s.edtClssNM->Text(), QStringLiteral("製造部"));
        ClssKeys::Key(Qt::Key_F10);
    });
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_CLSSMSTR")), 3);
}

// F10 on the first field of an entry (the name of a modification) closes
// unasked only while the entry is unchanged; a changed one is asked about,
// and a store that fails keeps the screen and what was typed.
TEST_F(QBRCCLSSTest, F10OnTheFirstFieldAsksForAChangedEntryAndKeepsAFailedOne)
{
    // Asked and Closes are checked apart because a failing store asks and yet stays open. Stored
    // is null where the row was deleted and there is no name to compare.
    struct Case {
        const char* Name;
        bool Edit;
        bool DeletedMeanwhile;
        bool Asked;
        bool Closes;
        const char* Stored;
    };
    const Case cases[] = {
        {"untouched", false, false, false, true, "営業部"},
        {"changed", true, false, true, true, "営業部改"},
        {"changed, the store fails", true, true, true, false, nullptr},
    };
    for (const Case& c : cases) {
        // Every case starts from the same single department, since the one before may have renamed
        // or deleted it.
        Exec(QStringLiteral("DELETE FROM QB_CLSSLINK"));
        Exec(QStringLiteral("DELETE FROM QB_CLSSMSTR"));
        AddClss(1, QStringLiteral("営業部"));
        TFMQBRCCLSS s;
        int code = 0;
        bool closed = false;
        Boxes.clear();
        const Word r = Run(s, true, code, [&] {
            ClssKeys::Key(Qt::Key_Return, Qt::NoModifier, s.dbgclss);
            ASSERT_TRUE(s.FEntry) << c.Name;
            ASSERT_EQ(ClssKeys::Focus(), s.edtClssNM) << c.Name;
            if (c.Edit) {
                // Moves the cursor to the end and drops the selection. Without it the typed
                // character would replace the name instead of giving 営業部改.
                s.edtClssNM->end(false); // after the selected name
                ClssKeys::Type(QStringLiteral("改"));
            }
            // The row vanishes while it is being edited, as if another user had deleted it, so the
            // update finds nothing to change and the store fails.
            if (c.DeletedMeanwhile)
                Exec(QStringLiteral("DELETE FROM QB_CLSSMSTR WHERE CLSS_CD = 1"));
            ClssKeys::Key(Qt::Key_F10);
            ClssKeys::Process();
            // Read here, inside the user's steps, because Run closes a screen that is still open
            // and would hide the difference between F10 having closed it and not.
            closed = s.RetKey == 121;
            if (!closed) {
                EXPECT_TRUE(s.FEntry) << c.Name;
                EXPECT_EQ(s.edtClssNM->Text(), QStringLiteral("営業部改")) << c.Name << ": the input stays";
            }
        });
        bool asked = false;
        // Looks through all boxes and not just the last, since a failed store can put a further
        // message after the question.
        for (const GoodsBox& b : Boxes)
            asked = asked || b.Text == QStringLiteral("更新しますか？");
        EXPECT_EQ(asked, c.Asked) << c.Name;
        EXPECT_EQ(closed, c.Closes) << c.Name;
        // The return value says something about F10 only if F10 closed the screen; otherwise it
        // comes from the close in Run.
        if (c.Closes) {
            EXPECT_EQ(r, 121) << c.Name;
        }
        if (c.Stored) {
            EXPECT_EQ(Scalar(QStringLiteral("SELECT CLSS_NM FROM QB_CLSSMSTR WHERE CLSS_CD = 1")).toString(),
                      QString::fromUtf8(c.Stored))
                << c.Name;
        }
    }
}

TEST_F(QBRCCLSSTest, WithoutTheRightOnlyBrowsing)
{
    // SetUp has already granted the right, so it is taken away here, before the screen is created.
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    TFMQBRCCLSS s;
    int code = 0;
    Run(s, false, code, [&] {
        EXPECT_FALSE(s.FEntry) << "mode 0 without the right browses";
        EXPECT_FALSE(s.btnTb1->isEnabled());
        EXPECT_TRUE(s.btnTb1->Caption().isEmpty());
        ClssKeys::Key(Qt::Key_Return, Qt::NoModifier, s.dbgclss);
        EXPECT_FALSE(s.FEntry);
    });
    // The call asked for a new entry but none was possible, so execute itself replaces the
    // starting 0 by -1.
    EXPECT_EQ(code, -1) << "nothing created";
}

// "ﾌｧｲﾙ切出" writes the departments as a data grid's export: the title line,
// then one line per department, every field followed by a tab and written
// as listed; no departments give the title line alone.
TEST_F(QBRCCLSSTest, TheExportWritesEveryDepartmentFieldWithItsTab)
{
    struct Case {
        const char* Name;
        QList<std::pair<int, QString>> Added; // besides 001 営業部
        bool NoneLeft;
        QStringList Lines;
    };
    const QString title = QStringLiteral("ｺｰﾄﾞ\t部門名\t");
    // Code 12 must appear as 012, as in the list, and the name with inner spaces must come out
    // unchanged. The second case leaves no department at all.
    const Case cases[] = {
        {"three departments",
         {{12, QStringLiteral("製造部")}, {305, QStringLiteral("令和 6年 4月")}},
         false,
         {title, QStringLiteral("001\t営業部\t"), QStringLiteral("012\t製造部\t"), QStringLiteral("305\t令和 6年 4月\t")}},
        {"no departments", {}, true, {title}},
    };
    QTemporaryDir dir;
    QStringList refused;
    // Collects the export's messages instead of showing them; an empty list at the end means that
    // the export had nothing to report.
    SetExportMessageFunc([&](const QString& Text, int) { refused << Text; });
    // The hooks are global and refer to locals of this test. The guard is declared after dir and
    // refused, so it is destroyed before them, and it also runs when an ASSERT leaves the test
    // early.
    const auto reset = qScopeGuard([] {
        SetExportFileDialogFunc({});
        SetExportMessageFunc({});
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("DELETE FROM QB_CLSSLINK"));
        Exec(QStringLiteral("DELETE FROM QB_CLSSMSTR"));
        if (!c.NoneLeft)
            AddClss(1, QStringLiteral("営業部"));
        for (const auto& [code, name] : c.Added)
            AddClss(code, name);
        const QString file = dir.filePath(QString::fromLatin1(c.Name) + QStringLiteral(".TXT"));
        // Stands in for the file dialog: true means the user confirmed, with the name put into
        // FileName. It refers to this pass's file, so it has to be set anew in each pass.
        SetExportFileDialogFunc([&](const QString&, const QString&, QString& FileName) {
            FileName = file;
            return true;
        });
        TFMQBRCCLSS s;
        int code = 0;
        Run(s, true, code, [&] {
            ASSERT_TRUE(s.btnTb5->isEnabled());
            s.btnTb5->Click();
            ClssKeys::Process();
        });
        EXPECT_EQ(refused, QStringList());
        QFile f(file);
        // Opened without the Text flag, so line ends reach the comparison exactly as they were
        // written.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringDecoder sjis("windows-31j");
        // Lines are parted by CR LF and the last one has it too. With no departments the whole
        // file is the title line, its closing tab and one CR LF.
        EXPECT_EQ(QString(sjis(f.readAll())), c.Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
}

} // namespace
