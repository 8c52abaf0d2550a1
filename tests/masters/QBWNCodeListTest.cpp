// The small code lists of the masters: which entries each shows (access
// group, no-entry codes, warehouse kinds and search), the number field (a
// line on the screen, else a code), the sort by the department column,
// multiple selection with its 1000 limit, F5 and the remembered sort.
#include "masters/QBAPSokoHD.h"
#include "masters/QBAPTOKUHD.h"
#include "masters/QBSLTOKU.h"
#include "masters/QBSLTANT.h"
#include "masters/QBWNCATEGORY.h"
#include "masters/QBWNCLSS.h"
#include "masters/QBWNGOODSGR.h"
#include "masters/QBWNSoko.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/TDMQB_MRL.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBCommon.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "support/TDMQB_MASTER_LookupFixture.h"
#include "support/WidgetFixture.h"
#include "../reports/GridClick.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// Makes the key helpers of WidgetFixture public under a short name, so that the free template
// below and the tests, whose fixture has another base, can call them without an object.
struct ListKeys : WidgetFixture {
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};
} // namespace

// The next modal list of class L that comes up is answered with line Line
// (typed into its number field, then Enter); Seen counts the lists met.
template <class L>
void AnswerNextList(const QString& Line, int& Seen)
{
    // A timer is needed because a modal list runs its own event loop and the call that opens it
    // does not return until it closes. Start this before the click that opens the list. Seen is
    // held by reference and must outlive the timer.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, Line, &Seen] {
        auto* l = dynamic_cast<L*>(QApplication::activeModalWidget());
        // Not up or not active yet: the next tick, 10 ms later, looks again. Keys sent to an
        // inactive window could get lost.
        if (!l || !l->isActiveWindow())
            return;
        // Stopped before the keys are sent, because Enter runs more event handling in which
        // another tick could answer a second list.
        timer->stop();
        timer->deleteLater();
        ++Seen;
        l->edtNo->SetText(Line);
        ListKeys::Key(Qt::Key_Return, Qt::NoModifier, l->edtNo);
    });
    timer->start();
}

class QBWNCodeListTest : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here before going on without a database.
        if (HasFatalFailure())
            return;
        // Messages are recorded as "code:text" and answered with OK, so no message box waits for a
        // user and a test can compare what was shown.
        SetMessageDialogHook([this](const TQBMessageRequest& R) {
            FMessages << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            return dmrOk;
        });
    }
    // Consignment stock on, with customer 100 and supplier 200 seen by every
    // link group.
    void UseConsignmentWithOnePartnerEach()
    {
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_AZU_STOCK = 1"));
        // The flag was changed by SQL behind the control data's back, so it is read again before a
        // dialog asks for it.
        DM_CTRLINFO->Refresh();
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM) VALUES (100, '得意先百')"));
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, 100)"));
        Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (200, '仕入先二百')"));
        Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD) VALUES (-1, 200)"));
    }
    void TearDown() override
    {
        // The hook set in SetUp captures this fixture, so it must be gone before the fixture is.
        // The other hooks are global as well and would carry over into the next test.
        SetMessageDialogHook({});
        QBCodeListNewEntryHooks().clear();
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        QBAPSokoHDPickCustomer() = nullptr;
        ResetQBDialogHooks();
        // A dialog that a failed test left open would otherwise stay the active window for the
        // next one.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        LookupMasterDb::TearDown();
    }
    // An entry is listed through its link row as well as its master row. Link -1 shows it to every
    // group; another number ties it to that group.
    void AddStaff(int Code, const QString& Name, int Clss, int Link = -1)
    {
        // UPDATE OR INSERT: the "none" staff 999999 comes with the company.
        Exec(QStringLiteral("UPDATE OR INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (:C, :N, :K) "
                            "MATCHING (TANTO_CD)"),
             {Code, Name, Clss});
        // Matches on both columns, so one staff code can be linked to several groups and linking
        // it twice to the same one does no harm.
        Exec(QStringLiteral("UPDATE OR INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (:L, :C) MATCHING (LINK_CD, TANTO_CD)"),
             {Link, Code});
    }
    void AddClss(int Code, const QString& Name)
    {
        // UPDATE OR INSERT: the "none" department 999 comes with the company.
        Exec(QStringLiteral("UPDATE OR INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (:C, :N) MATCHING (CLSS_CD)"),
             {Code, Name});
        Exec(QStringLiteral("UPDATE OR INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (-1, :C) MATCHING (LINK_CD, CLSS_CD)"),
             {Code});
    }
    // Kind 1 is an own warehouse, 2 a customer's, 3 a supplier's and 0 one of no particular kind.
    // Cstm is the partner code that goes with kinds 2 and 3.
    void AddSoko(int Code, const QString& Name, int Kind, int Cstm = 0)
    {
        Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO, CSTM_CD) VALUES (:C, :N, :K, :P)"),
             {Code, Name, Kind, Cstm});
    }
    // Runs a list; User acts once it is active and its rows are loaded.
    template <class L, class F>
    Word Run(L& List, F&& Call, const std::function<void()>& User)
    {
        // Queued before Call and run inside the modal loop that Call starts. A list that User
        // leaves open is closed afterwards, since Call would never return otherwise.
        QTimer::singleShot(0, [&List, User] {
            // A non-fatal check on purpose: a fatal one would return here without closing the
            // list, and the test would hang.
            EXPECT_TRUE(WaitForWindowActive(&List));
            User();
            if (List.isVisible())
                List.Close();
        });
        return Call();
    }
    // The codes in the order the rows are held, so comparing them checks the sort as well as the
    // selection of entries.
    static QList<int> Codes(const TFMQBWNCodeList& L)
    {
        QList<int> c;
        for (const auto& r : L.Rows)
            c << r.Code;
        return c;
    }
    static void TypeNo(TFMQBWNCodeList& L, const QString& Text)
    {
        // The field shows the current line's number, so it is emptied first; otherwise the digits
        // typed could join those already there.
        L.edtNo->SetText(QString());
        ListKeys::Type(Text, L.edtNo);
        ListKeys::Key(Qt::Key_Return, Qt::NoModifier, L.edtNo);
    }
    QStringList FMessages;
};

TEST_F(QBWNCodeListTest, TypedNumberIsALineOnTheScreenElseACode)
{
    // Code 5 and 11..40: more entries than lines on the screen.
    AddClss(1, QStringLiteral("営業部"));
    AddStaff(5, QStringLiteral("五番"), 1);
    for (int c = 11; c <= 40; ++c)
        AddStaff(c, QStringLiteral("担当%1").arg(c), 1);
    AddStaff(999999, QStringLiteral("未登録"), 999);
    // Linked to group 7 alone, so the list must leave it out.
    AddStaff(50, QStringLiteral("他グループ"), 1, 7);

    int code = 0;
    {
        TFMQBSLTANT l;
        const Word r = Run(l, [&] { return l.Execute(code); }, [&] {
            EXPECT_FALSE(Codes(l).contains(999999));
            EXPECT_FALSE(Codes(l).contains(50)) << "not linked to the user's group";
            EXPECT_EQ(l.dbgList->Cells(0, 1), QStringLiteral("000005"));
            EXPECT_EQ(l.dbgList->Cells(2, 1), QStringLiteral("営業部"));
            // Code 0 is not listed, so the list opens on its first line and the field shows that
            // line's number.
            EXPECT_EQ(l.edtNo->Text(), QStringLiteral("1"));
            // There are 31 entries. Fewer than 30 lines on the screen make sure that the 40 typed
            // later cannot be a line number.
            ASSERT_LT(l.PageRows(), 30);
            // The lines hold the codes 5, 11, 12, 13 and 14, so 5 as a line gives 14 while 5 as a
            // code would give 5.
            TypeNo(l, QStringLiteral("5"));
        });
        // 13 is the result with a choice made. Leaving by F7 gives 115 and by F1 gives 112, as
        // checked further down.
        EXPECT_EQ(r, 13);
        EXPECT_EQ(code, 14) << "the fifth line, not code 5";
    }
    {
        TFMQBSLTANT l;
        const Word r = Run(l, [&] { return l.Execute(code); }, [&] {
            EXPECT_EQ(l.CurrentCode(), 14) << "opens on the code given";
            TypeNo(l, QStringLiteral("40"));
        });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(code, 40) << "beyond the lines: a code";
    }
    {
        // Neither a line nor a listed code: the field shows the line again.
        TFMQBSLTANT l;
        const Word r = Run(l, [&] { return l.Execute(code); }, [&] {
            TypeNo(l, QStringLiteral("999999"));
            EXPECT_TRUE(l.isVisible());
            // The number counts from the top visible row and not from the start of the list: with
            // row 10 current and row 6 on top the field would show 5.
            EXPECT_EQ(l.edtNo->Text(), QString::number(l.dbgList->Row() - l.dbgList->TopRow() + 1));
            // Leaves without a choice, so the caller's code must keep the 40 of the block before.
            ListKeys::Key(Qt::Key_F7, Qt::NoModifier, l.edtNo);
        });
        EXPECT_EQ(r, 115);
        EXPECT_EQ(code, 40) << "unchanged without a choice";
    }
    {
        TFMQBSLTANT l;
        const Word r = Run(l, [&] { return l.Execute(code); }, [&] { ListKeys::Key(Qt::Key_F1, Qt::NoModifier, l.edtNo); });
        EXPECT_EQ(r, 112);
    }
}

// The number field takes as many digits as the list's codes have.
TEST_F(QBWNCodeListTest, TheNumberFieldTakesTheCodesDigits)
{
    AddClss(7, QStringLiteral("七"));
    AddStaff(5, QStringLiteral("五番"), 7);
    int code = 0;
    const auto typed = [&](TFMQBWNCodeList& l) {
        l.edtNo->SetText(QString());
        ListKeys::Type(QStringLiteral("12345678"), l.edtNo);
        // The text is read while the list is still open; F7 then ends it without a choice.
        const QString t = l.edtNo->Text();
        ListKeys::Key(Qt::Key_F7, Qt::NoModifier, l.edtNo);
        return t;
    };
    {
        TFMQBWNCLSS l;
        QString t;
        Run(l, [&] { return l.Execute(code); }, [&] { t = typed(l); });
        // Department codes have three digits, so the field stops after 123 of the eight typed.
        // Staff codes have six, which gives 123456 below.
        EXPECT_EQ(t, QStringLiteral("123")) << "departments";
    }
    {
        TFMQBSLTANT l;
        QString t;
        Run(l, [&] { return l.Execute(code); }, [&] { t = typed(l); });
        EXPECT_EQ(t, QStringLiteral("123456")) << "staff";
    }
}

TEST_F(QBWNCodeListTest, ShortListTakesLinesThenCodes)
{
    // Codes 7 to 9 lie above the line numbers 1 to 3, so each number typed below has one possible
    // reading.
    AddClss(7, QStringLiteral("七"));
    AddClss(8, QStringLiteral("八"));
    AddClss(9, QStringLiteral("九"));
    AddClss(999, QStringLiteral("未登録"));
    int code = 0;
    TFMQBWNCLSS l;
    Word r = Run(l, [&] { return l.Execute(code); }, [&] {
        // Department 999, the "none" entry, is left out although it is linked like the others.
        EXPECT_EQ(Codes(l), (QList<int>{7, 8, 9}));
        TypeNo(l, QStringLiteral("4"));
        EXPECT_TRUE(l.isVisible()) << "no fourth line and no code 4";
        // The third line, which holds code 9.
        TypeNo(l, QStringLiteral("3"));
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(code, 9);

    TFMQBWNCLSS l2;
    r = Run(l2, [&] { return l2.Execute(code); }, [&] {
        // The number of entries decides here, not the space on the screen: there are three lines,
        // so 8 is taken as a code.
        TypeNo(l2, QStringLiteral("8"));
    });
    EXPECT_EQ(code, 8) << "a code beyond the three lines";
}

// Every line that fits beside the grid is numbered, also below the last
// entry; a double click on such a number chooses nothing and puts the
// current line's number back into the field.
TEST_F(QBWNCodeListTest, EveryLineThatFitsIsNumbered)
{
    AddClss(7, QStringLiteral("七"));
    AddClss(8, QStringLiteral("八"));
    AddClss(9, QStringLiteral("九"));
    int code = 0;
    TFMQBWNCLSS l;
    const Word r = Run(l, [&] { return l.Execute(code); }, [&] {
        ASSERT_EQ(Codes(l), (QList<int>{7, 8, 9}));
        TssStringGrid* g = l.sgrGyo;
        // Row 0 is the title row, so the numbered lines run from 1 to RowCount - 1.
        const int lines = g->RowCount() - 1;
        ASSERT_GT(lines, 3) << "more lines fit than there are entries";
        for (int i = 1; i <= lines; ++i)
            EXPECT_EQ(g->Cells(0, i), QStringLiteral("%1").arg(i, 2)) << i;
        // The two checks hold the count from both sides: the last row ends inside the client area,
        // and one more row of the default height would run past it.
        const TRect last = g->CellRect(0, lines);
        EXPECT_LE(last.Bottom, g->ClientHeight()) << "the last number shows whole";
        EXPECT_GT(last.Bottom + g->DefaultRowHeight(), g->ClientHeight()) << "no further line would fit";

        // Moves off the first line, so that the 2 expected in the field below cannot be the number
        // the list opened with.
        l.MoveCurrentForTest(2);
        DoubleClickCell(g, 0, 5);
        EXPECT_EQ(l.ModalResult(), mrNone) << "a line without an entry chooses nothing";
        EXPECT_EQ(l.CurrentCode(), 8);
        EXPECT_EQ(l.edtNo->Text().trimmed(), QStringLiteral("2"));
    });
    // Nothing was chosen, so Run closed the list and the caller's code stays 0.
    EXPECT_NE(r, 13);
    EXPECT_EQ(code, 0);
}

TEST_F(QBWNCodeListTest, EmptyListChoosesNothingButF5StillRegisters)
{
    int opened = 0;
    // With this menu id in the list the user may register product groups, and F5 is enabled.
    TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("H4_1"));
    // The hook is found by the class name of the list and takes the place of the entry dialog. It
    // creates master and link row and hands the new code back through its second parameter.
    QBCodeListNewEntryHooks().insert(QStringLiteral("TFMQBWNGOODSGR"), [&](TFMQBWNCodeList*, int& Code) {
        ++opened;
        Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (12, '新組')"));
        Exec(QStringLiteral("INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (-1, 12)"));
        Code = 12;
        return Word(0);
    });
    int code = 0;
    TFMQBWNGOODSGR l;
    const Word r = Run(l, [&] { return l.Execute(code); }, [&] {
        EXPECT_TRUE(l.Rows.empty());
        EXPECT_FALSE(l.dbgList->isEnabled());
        ListKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        ListKeys::Key(Qt::Key_F4, Qt::NoModifier, l.edtNo);
        EXPECT_TRUE(l.isVisible()) << "Enter and F4 do nothing on an empty list";
        EXPECT_TRUE(l.btnF5->isEnabled());
        // The hook runs before Key returns; the list has by then loaded its rows again and stands
        // on code 12.
        ListKeys::Key(Qt::Key_F5, Qt::NoModifier, l.edtNo);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(l.CurrentCode(), 12) << "positioned on the new entry";
        // The same F4 that did nothing on the empty list now chooses the new entry.
        ListKeys::Key(Qt::Key_F4, Qt::NoModifier, l.edtNo);
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(code, 12);
}

namespace {
// The shared-master library as the company would have it: in use, and its
// new-entry dialogs create the entry that Create makes, answering its id.
class SharedMasterStandIn : public TDMQB_MRL {
public:
    // Create makes the rows in the database and NewId is the id then answered. Asked records each
    // call, so a test can check what was handed over.
    std::function<void()> Create;
    int NewId = 0;
    QStringList Asked;
    // Reports the shared masters as in use for whatever company and system it is asked about.
    bool IsUseLink(int, TMRL_SystemType) override { return true; }
    void CallRCStaffNew(TComponent* Owner, int& SystemID, const QString& KanyoNM, int KanyoCD, int) override
    {
        Answer(QStringLiteral("staff"), Owner, SystemID, KanyoNM, KanyoCD);
    }
    void CallRCClssNew(TComponent* Owner, int& SystemID, const QString& KanyoNM, int KanyoCD, int) override
    {
        Answer(QStringLiteral("clss"), Owner, SystemID, KanyoNM, KanyoCD);
    }

private:
    // Both dialogs end up here. The rows are created before the id is answered, because the list
    // looks up the code that belongs to this id afterwards.
    void Answer(const QString& Kind, TComponent* Owner, int& SystemID, const QString& KanyoNM, int KanyoCD)
    {
        // The last number is 1 when an owner was passed and 0 when not, so a call from the staff
        // list reads like "staff NAME 7 1".
        Asked << QStringLiteral("%1 %2 %3 %4").arg(Kind, KanyoNM).arg(KanyoCD).arg(Owner != nullptr ? 1 : 0);
        Create();
        SystemID = NewId;
    }
};
} // namespace

// With the shared masters in use, F5 of the staff and department lists
// lets the shared master register the entry for this company (its name
// and code) and positions the list on the code of the id it answers.
TEST_F(QBWNCodeListTest, NewEntryThroughTheSharedMasterNamesTheCompany)
{
    WriteSystemIni(QStringLiteral("CONTROL"), QStringLiteral("LINK_VERSION"), QStringLiteral("1"));
    // Trade name, company code and the shared master pointer are program-wide, so the old values
    // are kept here and put back at the end.
    const QString tradeName = TLK_EXEINFO.TradeName();
    TLK_EXEINFO.SetTradeName(QStringLiteral("株式会社テスト商事"));
    const int company = CompanyCode();
    CompanyCode() = 7;
    TDMQB_MRL* const saved = DMQB_MRL;
    SharedMasterStandIn mrl;
    // Points to an object on this function's stack, so the pointer has to be restored before the
    // function ends.
    DMQB_MRL = &mrl;
    // Called after each change of DMQB_MRL, here and after the restore, so that whether the shared
    // masters are in use is settled anew.
    M()->ResetMRLUseLink();
    struct Case {
        const char* Menu;
        const char* Kind;
        int NewCode;
    };
    const Case cases[] = {{"H6_1", "staff", 21}, {"H6_2", "clss", 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(c.Menu));
        const bool staff = QLatin1String(c.Kind) == QLatin1String("staff");
        mrl.Asked.clear();
        // Id and code differ, 5021 against 21 for staff. A list that positioned itself on the id
        // instead of looking up its code would not find the entry.
        mrl.NewId = 5000 + c.NewCode;
        mrl.Create = [&] {
            if (staff) {
                AddStaff(c.NewCode, QStringLiteral("新人"), 999);
                // The helper fills in the code and not the id, so the id that will be answered is
                // set on the row separately.
                Exec(QStringLiteral("UPDATE QB_TANTMSTR SET TANTO_ID = :I WHERE TANTO_CD = :C"), {mrl.NewId, c.NewCode});
            } else {
                AddClss(c.NewCode, QStringLiteral("新部門"));
                Exec(QStringLiteral("UPDATE QB_CLSSMSTR SET CLSS_ID = :I WHERE CLSS_CD = :C"), {mrl.NewId, c.NewCode});
            }
        };
        auto act = [&](TFMQBWNCodeList& l) {
            // A fatal failure here leaves just this lambda, so the restoring lines at the end of
            // the test are still reached.
            ASSERT_TRUE(l.btnF5->isEnabled());
            ListKeys::Key(Qt::Key_F5, Qt::NoModifier, l.edtNo);
            EXPECT_EQ(mrl.Asked, QStringList{QStringLiteral("%1 株式会社テスト商事 7 1").arg(QLatin1String(c.Kind))});
            EXPECT_EQ(l.CurrentCode(), c.NewCode) << "positioned on the new entry";
            ListKeys::Key(Qt::Key_F4, Qt::NoModifier, l.edtNo);
        };
        int code = 0;
        Word r = 0;
        if (staff) {
            TFMQBSLTANT l;
            r = Run(l, [&] { return l.Execute(code); }, [&] { act(l); });
        } else {
            TFMQBWNCLSS l;
            r = Run(l, [&] { return l.Execute(code); }, [&] { act(l); });
        }
        EXPECT_EQ(r, 13);
        EXPECT_EQ(code, c.NewCode);
    }
    // Restored while mrl still exists; the settings changed above follow.
    DMQB_MRL = saved;
    M()->ResetMRLUseLink();
    CompanyCode() = company;
    TLK_EXEINFO.SetTradeName(tradeName);
    WriteSystemIni(QStringLiteral("CONTROL"), QStringLiteral("LINK_VERSION"), QString());
}

TEST_F(QBWNCodeListTest, DepartmentColumnSortsByDepartmentCodeAndIsRemembered)
{
    // The names run against the codes. By department name the order would be 1, 3, 2, 4, so the 2,
    // 4, 1, 3 expected below can only come from the department code.
    AddClss(1, QStringLiteral("ん部"));
    AddClss(2, QStringLiteral("あ部"));
    AddStaff(1, QStringLiteral("い"), 2);
    AddStaff(2, QStringLiteral("あ"), 1);
    AddStaff(3, QStringLiteral("う"), 2);
    AddStaff(4, QStringLiteral("え"), 1);
    int code = 0;
    {
        TFMQBSLTANT l;
        Run(l, [&] { return l.Execute(code); }, [&] {
            EXPECT_FALSE(l.btnF5->isEnabled()) << "no staff master here";
            l.SortByColumn(2);
            EXPECT_EQ(Codes(l), (QList<int>{2, 4, 1, 3})) << "department code, then staff code";
            // A second sort by the same column turns the direction round, for the staff code
            // within a department too.
            l.SortByColumn(2);
            EXPECT_EQ(Codes(l), (QList<int>{3, 1, 4, 2})) << "both reversed";
        });
    }
    // The sort is saved as column name and direction, where 1 is descending, when the list closes.
    EXPECT_EQ(ReadSystemIni(QStringLiteral("TFMQBSLTANT/dbgTant"), QStringLiteral("SortName")), QStringLiteral("CLSS_NM"));
    EXPECT_EQ(ReadSystemIni(QStringLiteral("TFMQBSLTANT/dbgTant"), QStringLiteral("SortFlg")), QStringLiteral("1"));
    TFMQBSLTANT l;
    Run(l, [&] { return l.Execute(code); }, [&] {
        EXPECT_EQ(Codes(l), (QList<int>{3, 1, 4, 2})) << "the sort comes back";
        // Another column starts ascending again, although the sort brought back was descending.
        l.SortByColumn(1);
        EXPECT_EQ(Codes(l), (QList<int>{2, 1, 3, 4})) << "by name";
    });
}

TEST_F(QBWNCodeListTest, MultipleSelectionTogglesAndStopsAtAThousand)
{
    AddClss(1, QStringLiteral("部"));
    for (int c = 1; c <= 3; ++c)
        AddStaff(c, QStringLiteral("担当%1").arg(c), 1);
    TStringList list;
    // Staff 2 is marked before the list opens, so the test can see a mark being taken away as well
    // as set.
    list.Add(QStringLiteral("2"));
    {
        TFMQBSLTANT l;
        const Word r = Run(l, [&] { return l.Execute2(&list); }, [&] {
            EXPECT_FALSE(l.btnF7->isEnabled());
            EXPECT_EQ(l.CurrentCode(), 1) << "opens on the first entry";
            // Marks staff 1; the 2 typed next takes away the mark that came in with the caller's
            // list. One entry is left.
            TypeNo(l, QStringLiteral("1"));
            TypeNo(l, QStringLiteral("2"));
            EXPECT_TRUE(l.isVisible()) << "Enter marks instead of choosing";
            EXPECT_EQ(l.SelList, (QStringList{QStringLiteral("1")}));
            // The keys only move the current row; they mark nothing.
            for (const int k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_F3,
                                Qt::Key_F2})
                ListKeys::Key(k, Qt::NoModifier, l.edtNo);
            EXPECT_EQ(l.SelList, (QStringList{QStringLiteral("1")}));
            // F4 accepts the marks and writes them to the caller's list, which held 2 before and
            // now holds 1.
            ListKeys::Key(Qt::Key_F4, Qt::NoModifier, l.edtNo);
        });
        EXPECT_EQ(r, 13);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Strings(0), QStringLiteral("1"));
    }
    // F1 is offered and leaves the caller's list as it was.
    {
        TFMQBSLTANT l;
        const Word r = Run(l, [&] { return l.Execute2(&list); }, [&] {
            EXPECT_TRUE(l.btnF1->isEnabled());
            TypeNo(l, QStringLiteral("3"));
            // Staff 1 from the caller's list and staff 3 just marked. F1 then drops this working
            // selection instead of writing it back.
            EXPECT_EQ(l.SelList.size(), 2);
            ListKeys::Key(Qt::Key_F1, Qt::NoModifier, l.edtNo);
        });
        EXPECT_EQ(r, 112);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Strings(0), QStringLiteral("1"));
    }
    // A thousand marked: every toggle is refused with the message.
    TStringList full;
    // Codes 1000 to 1999 belong to no staff here. They count towards the limit all the same,
    // although the list shows none of them.
    for (int i = 0; i < 1000; ++i)
        full.Add(QString::number(1000 + i));
    TFMQBSLTANT l;
    const Word r = Run(l, [&] { return l.Execute2(&full); }, [&] {
        TypeNo(l, QStringLiteral("3"));
        EXPECT_EQ(FMessages, (QStringList{QStringLiteral("596:１０００件までしか選択できません。")}));
        // The refused toggle must leave the selection exactly as it was, neither adding 3 nor
        // dropping another.
        EXPECT_EQ(l.SelList.size(), 1000);
        EXPECT_FALSE(l.SelList.contains(QStringLiteral("3")));
        l.Close();
    });
    EXPECT_NE(r, 13) << "closing keeps the caller's list";
    EXPECT_EQ(full.Count(), 1000);
}

TEST_F(QBWNCodeListTest, CategoryListTakesTheCompanysName)
{
    // The company's own word for the category is used in the caption, where "一覧" follows it, and
    // in the column title, where "名" does.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET CAT_NM = '地域'"));
    Exec(QStringLiteral("INSERT INTO QB_CATEMSTR (CSTM_CAT, CSTM_CAT_NM) VALUES (3, '関東')"));
    Exec(QStringLiteral("INSERT INTO QB_CATELINK (LINK_CD, CSTM_CAT) VALUES (-1, 3)"));
    int code = 0;
    TFMWNCATEGORY l;
    const Word r = Run(l, [&] { return l.Execute(code); }, [&] {
        EXPECT_EQ(l.Caption(), QStringLiteral("地域一覧"));
        EXPECT_EQ(l.dbgList->Cells(1, 0), QStringLiteral("地域名"));
        // Category codes are shown with three digits, so 3 reads 003.
        EXPECT_EQ(l.dbgList->Cells(0, 1), QStringLiteral("003"));
        TypeNo(l, QStringLiteral("1"));
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(code, 3);
}

TEST_F(QBWNCodeListTest, WarehouseTabsFollowConsignmentStock)
{
    AddSoko(1, QStringLiteral("本社倉庫"), 1);
    AddSoko(2, QStringLiteral("共用"), 0);
    AddSoko(3, QStringLiteral("得意先預り"), 2, 100);
    AddSoko(4, QStringLiteral("仕入先預け"), 3, 200);
    // The quote would end an SQL string and the percent sign is a LIKE wildcard, so this name
    // shows whether the search treats both as plain text.
    AddSoko(5, QStringLiteral("O'Brien's 100%"), 1);
    int code = 0;
    {
        // Without consignment stock: "全て" (own only) and "検索".
        TFMQBWNSoko l;
        // Customer warehouses are asked for as well, but without consignment stock the list still
        // shows the company's own alone.
        Run(l, [&] { return l.Execute({stJisha, stTokui}, code); }, [&] {
            ASSERT_EQ(l.tabMain->TabCount(), 2);
            EXPECT_EQ(l.tabMain->TabText(0), QStringLiteral("全て"));
            EXPECT_EQ(Codes(l), (QList<int>{1, 5}));
            EXPECT_EQ(l.dbgList->ColWidths(2), 0) << "no partner column";
            // F6 moves on to the next tab, which with two tabs is the search.
            ListKeys::Key(Qt::Key_F6, Qt::NoModifier, l.edtNo);
            EXPECT_EQ(Codes(l), (QList<int>{1, 2, 5})) << "the search tab also has kind 0";
            // A name with a quote and a percent sign is found as typed.
            StrToFixed(l.FSearch.SokoNm, 24, QStringLiteral("'s 100%"));
            l.LoadRows();
            EXPECT_EQ(Codes(l), (QList<int>{5}));
            // As a wildcard this would match any name containing a 1, such as the one with 100%.
            // Taken literally, no name has a percent sign right after a 1.
            StrToFixed(l.FSearch.SokoNm, 24, QStringLiteral("1%"));
            l.LoadRows();
            EXPECT_TRUE(Codes(l).isEmpty());
        });
    }
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_AZU_STOCK = 1"));
    {
        TFMQBWNSoko l;
        const Word r = Run(l, [&] { return l.Execute({stJisha, stTokui}, code); }, [&] {
            // All, own, customer and search. Suppliers were not asked for, so they get no tab, and
            // warehouse 4 stays out of every selection below.
            ASSERT_EQ(l.tabMain->TabCount(), 4);
            EXPECT_EQ(l.tabMain->TabText(1), QStringLiteral("自社"));
            EXPECT_EQ(l.tabMain->TabText(2), QStringLiteral("得意先"));
            // With consignment stock on, the first tab also takes in kind 0 and the customer's
            // warehouse.
            EXPECT_EQ(Codes(l), (QList<int>{1, 2, 3, 5}));
            EXPECT_EQ(l.dbgList->Cells(2, 0), QStringLiteral("取引先"));
            l.SelectTab(2);
            EXPECT_EQ(Codes(l), (QList<int>{3}));
            EXPECT_EQ(l.dbgList->Cells(2, 0), QStringLiteral("得意先"));
            // Shows the customer's code with six digits, on the tab where the column is titled for
            // customers.
            EXPECT_EQ(l.dbgList->Cells(2, 1), QStringLiteral("000100"));
            EXPECT_GT(l.dbgList->ColWidths(2), 0);
            l.SelectTab(1);
            EXPECT_EQ(l.dbgList->ColWidths(2), 0) << "no partner on the own tab";
            // Searching by customer keeps other kinds and that customer's.
            l.FSearch.TokuCD = 101;
            // Warehouse 3 belongs to customer 100, so a search for 101 drops it. Warehouses
            // without a customer are not affected by this condition.
            l.SelectTab(3);
            EXPECT_EQ(Codes(l), (QList<int>{1, 2, 5}));
            l.FSearch.TokuCD = 100;
            l.LoadRows();
            EXPECT_EQ(Codes(l), (QList<int>{1, 2, 3, 5}));
            TypeNo(l, QStringLiteral("3"));
        });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(code, 3);
    }
}

// A tab change shows the list again positioned on the warehouse passed in,
// on the first entry only where that warehouse is not listed.
TEST_F(QBWNCodeListTest, ATabChangePositionsOnTheWarehousePassedIn)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_AZU_STOCK = 1"));
    AddSoko(1, QStringLiteral("本社倉庫"), 1);
    AddSoko(3, QStringLiteral("得意先預り"), 2, 100);
    AddSoko(5, QStringLiteral("第二倉庫"), 1);
    AddSoko(7, QStringLiteral("第三倉庫"), 1);
    // Neither the first nor the last entry, so staying on 5 cannot be a default position.
    int code = 5;
    TFMQBWNSoko l;
    Run(l, [&] { return l.Execute({stJisha, stTokui}, code); }, [&] {
        ASSERT_EQ(l.tabMain->TabCount(), 4);
        EXPECT_EQ(l.CurrentCode(), 5);
        ListKeys::Key(Qt::Key_F6, Qt::NoModifier, l.edtNo); // "自社"
        EXPECT_EQ(Codes(l), (QList<int>{1, 5, 7}));
        EXPECT_EQ(l.CurrentCode(), 5) << "F6";
        l.SelectTab(2); // "得意先"
        // Warehouse 5 is not a customer's, so the tab falls back to its first entry.
        EXPECT_EQ(l.CurrentCode(), 3);
        // Sets the tab and calls the change handler by hand, as a click would. Warehouse 3 is on
        // this tab too, so landing on 5 shows that the code passed in counts and not the last
        // current one.
        l.tabMain->SetTabIndex(0);
        if (l.tabMain->OnChange)
            l.tabMain->OnChange(l.tabMain);
        EXPECT_EQ(l.CurrentCode(), 5) << "a click on a tab";
    });
}

TEST_F(QBWNCodeListTest, SearchDialogChecksPartnersAndWritesBack)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_AZU_STOCK = 1"));
    DM_CTRLINFO->Refresh();
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM) VALUES (100, '得意先百', '本店')"));
    Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, 100)"));
    TSokoSearch s;
    // The upper limit is preset and the lower one left at 0. A 0 shows as an empty field, while 50
    // shows with six digits.
    s.SokoCD_ED = 50;
    s.SokoTypes = TSokoTypes{stJisha, stTokui};
    TFMQBAPSokoHD d;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        EXPECT_EQ(d.edtCodeE->Text(), QStringLiteral("000050"));
        EXPECT_TRUE(d.edtCodeS->Text().isEmpty());
        EXPECT_FALSE(d.cbxSire->isEnabled()) << "not a kind asked for";
        EXPECT_FALSE(d.edtSire->isEnabled());
        d.edtToku->setFocus();
        // No customer 77 exists. The field returns to its earlier content, which is empty because
        // no customer was passed in, and keeps the focus.
        ListKeys::Type(QStringLiteral("77"), d.edtToku);
        ListKeys::Key(Qt::Key_Return, Qt::NoModifier, d.edtToku);
        // Lets queued events run, so that text and focus are final before they are checked.
        ListKeys::Process();
        EXPECT_TRUE(d.edtToku->Text().trimmed().isEmpty()) << "an unknown customer goes back";
        EXPECT_EQ(QApplication::focusWidget(), d.edtToku);
        d.edtToku->SetText(QString());
        ListKeys::Type(QStringLiteral("100"), d.edtToku);
        ListKeys::Key(Qt::Key_Return, Qt::NoModifier, d.edtToku);
        ListKeys::Process();
        EXPECT_EQ(d.pnlTokuNm->Caption(), QStringLiteral("得意先百")) << "the name alone, without its branch";
        EXPECT_EQ(d.edtName->MaxLenMoji(), 12) << "the name condition is twelve characters long";
        d.edtName->SetText(QStringLiteral("倉庫"));
        // Takes own warehouses out of the kinds, so that the set written back differs from the one
        // passed in.
        d.cbxJisha->SetChecked(false);
        // Sent to whatever has the focus, since Enter moved it on from the customer code.
        ListKeys::Key(Qt::Key_F4, Qt::NoModifier, QApplication::focusWidget());
    });
    EXPECT_EQ(d.Execute(s, TSokoTypes{stJisha, stTokui}), 13);
    EXPECT_EQ(s.SokoCD_ST, 0);
    EXPECT_EQ(s.SokoCD_ED, 50);
    // The buffer is read up to its terminating zero, so this also shows that the name was ended
    // properly.
    EXPECT_EQ(QString::fromUtf16(s.SokoNm), QStringLiteral("倉庫"));
    EXPECT_EQ(s.SokoTypes, (TSokoTypes{stTokui}));
    EXPECT_EQ(s.TokuCD, 100);
}

// A negative warehouse code is put back and keeps the focus, left by Enter
// or by "検索実行" (F4), which then does not search.
TEST_F(QBWNCodeListTest, SearchDialogKeepsANegativeCodeBackAndDoesNotSearch)
{
    TSokoSearch s;
    s.SokoCD_ST = 3;
    TFMQBAPSokoHD d;
    bool stayed = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        // Both keys are tried in the same open dialog, so the first one must leave it usable for
        // the second.
        for (const int key : {int(Qt::Key_Return), int(Qt::Key_F4)}) {
            SCOPED_TRACE(key == Qt::Key_F4 ? "F4" : "Enter");
            d.edtCodeS->setFocus();
            ListKeys::Process();
            // Set directly instead of typed, so the check on leaving the field has to deal with
            // the sign.
            d.edtCodeS->SetText(QStringLiteral("-5"));
            ListKeys::Key(key, Qt::NoModifier, d.edtCodeS);
            ListKeys::Process();
            EXPECT_EQ(d.edtCodeS->Text(), QStringLiteral("000003"));
            EXPECT_EQ(QApplication::focusWidget(), d.edtCodeS);
            EXPECT_TRUE(d.isVisible());
        }
        // Noted before Close, because afterwards the dialog is hidden whether or not it had stayed
        // open.
        stayed = d.isVisible();
        d.Close();
    });
    // Closing without a search gives 0 and leaves the caller's search record as it was.
    EXPECT_EQ(d.Execute(s, TSokoTypes{stJisha}), 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(s.SokoCD_ST, 3);
}

// A partner code field that its kind switches off is grey, one switched on
// white, as drawn in the state it stands in.
TEST_F(QBWNCodeListTest, SearchDialogGreysTheSwitchedOffPartnerFields)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_AZU_STOCK = 1"));
    DM_CTRLINFO->Refresh();
    const QColor white = ColorToQColor(clWindow), grey = ColorToQColor(clBtnFace);
    struct Case {
        TSokoTypes Kinds;
        QColor Toku, Sire;
    };
    // Each partner field follows its own kind alone: the customer field is white wherever stTokui
    // is in the set, the supplier field wherever stSire is.
    const Case cases[] = {
        {TSokoTypes{stJisha}, grey, grey},
        {TSokoTypes{stJisha, stTokui}, white, grey},
        {TSokoTypes{stSire}, grey, white},
        {TSokoTypes{stJisha, stTokui, stSire}, white, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("customer %1, supplier %2")
                         .arg(c.Kinds.Contains(stTokui))
                         .arg(c.Kinds.Contains(stSire))
                         .toStdString());
        TSokoSearch s;
        TFMQBAPSokoHD d;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            for (TssEdit* e : {d.edtToku, d.edtSire}) {
                const QColor want = e == d.edtToku ? c.Toku : c.Sire;
                EXPECT_EQ(e->isEnabled(), want == white) << e->objectName().toStdString();
                // A disabled control is drawn from another colour group of the palette, so the
                // colour has to be read from the group that fits the field's state.
                const QPalette::ColorGroup g = e->isEnabled() ? QPalette::Active : QPalette::Disabled;
                EXPECT_EQ(e->palette().color(g, QPalette::Base), want) << e->objectName().toStdString();
            }
            d.Close();
        });
        d.Execute(s, c.Kinds);
    }
}

// As the program leaves them (no list function set), the customer's "一覧"
// of the warehouse search opens the customer list over every customer, and
// the staff and category "一覧" of the partner search open their lists; the
// choice comes back with its name.
TEST_F(QBWNCodeListTest, TheSearchDialogsListsAreTheProgramsOwn)
{
    // These checks come first because a function left set by another test would open in place of
    // the program's own lists.
    ASSERT_FALSE(QBAPSokoHDPickCustomer());
    ASSERT_FALSE(QBAPTOKUHDHooks().StaffList);
    ASSERT_FALSE(QBAPTOKUHDHooks().CategoryList);
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_AZU_STOCK = 1"));
    DM_CTRLINFO->Refresh();
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM) VALUES (100, '得意先百')"));
    Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, 100)"));
    {
        TSokoSearch s;
        TFMQBAPSokoHD d;
        int lists = 0;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            AnswerNextList<TFMQBSLTOKU>(QStringLiteral("1"), lists);
            d.btnToku->Click();
            ListKeys::Process();
            EXPECT_EQ(lists, 1) << "the customer list opened";
            EXPECT_EQ(d.edtToku->Text(), QStringLiteral("000100"));
            EXPECT_EQ(d.pnlTokuNm->Caption(), QStringLiteral("得意先百"));
            d.Close();
        });
        d.Execute(s, TSokoTypes{stJisha, stTokui});
    }

    AddClss(1, QStringLiteral("営業部"));
    AddStaff(5, QStringLiteral("五番"), 1);
    Exec(QStringLiteral("INSERT INTO QB_CATEMSTR (CSTM_CAT, CSTM_CAT_NM, DSP_ORDER) VALUES (3, '分類三', 1)"));
    Exec(QStringLiteral("INSERT INTO QB_CATELINK (LINK_CD, CSTM_CAT) VALUES (-1, 3)"));
    QString name, kasira, kana, tel, fax, mail;
    int tanto = 0, from = 0, to = 0, cat = 0;
    TFMQBAPTOKUHD d;
    int staffLists = 0, catLists = 0;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        AnswerNextList<TFMQBSLTANT>(QStringLiteral("1"), staffLists);
        d.btnTantoList->Click();
        // Finishes what the staff list left in the queue before the next list is waited for.
        ListKeys::Process();
        AnswerNextList<TFMWNCATEGORY>(QStringLiteral("1"), catLists);
        d.btnTikiList->Click();
        ListKeys::Process();
        EXPECT_EQ(staffLists, 1);
        EXPECT_EQ(catLists, 1);
        EXPECT_EQ(d.edt_TantoCd->AsInteger(), 5);
        EXPECT_EQ(d.lblTantoNm->Caption(), QStringLiteral("五番"));
        EXPECT_EQ(d.edtTikiCd->AsInteger(), 3);
        EXPECT_EQ(d.lblTikiNm->Caption(), QStringLiteral("分類三"));
        EXPECT_EQ(d.focusWidget(), d.edtTikiCd) << "the focus stays on the code";
        d.Close();
    });
    // The arguments passed as variables are the dialog's search conditions. They all start empty
    // or 0, so the codes checked above come from the lists.
    d.execute(QStringLiteral("T"), name, kasira, tanto, from, to, kana, cat, tel, fax, mail);
}

TEST_F(QBWNCodeListTest, EscapeStopsTheSelectionAsTheStopKeyDoes)
{
    AddClss(1, QStringLiteral("営業部"));
    AddStaff(5, QStringLiteral("五番"), 1);
    int code = 5;
    // The key goes to the list's number field, where the focus is.
    auto escape = [](TFMQBWNCodeList& l) {
        // The returned function keeps a reference to the list, so it may be used only while that
        // list exists, as in the blocks below.
        return [&l] {
            ListKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
            EXPECT_NE(l.ModalResult(), mrNone) << "Esc closes the list";
        };
    };
    {
        TFMQBSLTANT l;
        // 115 is also what F7 gives, so callers cannot tell the two ways of stopping apart.
        EXPECT_EQ(Run(l, [&] { return l.Execute(code); }, escape(l)), 115);
        EXPECT_EQ(code, 5) << "unchanged without a choice";
    }
    {
        TFMQBWNCLSS l;
        EXPECT_EQ(Run(l, [&] { return l.Execute(code); }, escape(l)), 115);
    }
    {
        TFMQBWNGOODSGR l;
        EXPECT_EQ(Run(l, [&] { return l.Execute(code); }, escape(l)), 115);
    }
    {
        TFMQBWNSoko l;
        EXPECT_EQ(Run(l, [&] { return l.Execute({stJisha, stTokui}, code); }, escape(l)), 115);
    }
    // With several to mark there is no stop key: Esc leaves the list open.
    TStringList list;
    TFMQBSLTANT l;
    const Word r = Run(l, [&] { return l.Execute2(&list); }, [&] {
        ListKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
        EXPECT_EQ(l.ModalResult(), mrNone);
        // The list is still open after Esc, so it is closed here, which does not count as a
        // choice.
        l.Close();
    });
    EXPECT_NE(r, 13);
}

// "検索実行" waits for the partner code being typed: an unknown customer or
// supplier goes back to the one before and the dialog stays open with the
// focus on the code, by F4 as by a click on the button.
TEST_F(QBWNCodeListTest, SearchWaitsWhileAPartnerCodeIsUnknown)
{
    UseConsignmentWithOnePartnerEach();
    const struct {
        const char* Name;
        bool Customer;
        const char* Typed;
        bool Click;
    } cases[] = {
        {"customer not registered, F4", true, "77", false},
        {"customer not registered, click", true, "77", true},
        {"supplier not registered, F4", false, "77", false},
        {"supplier not registered, click", false, "77", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSokoSearch s;
        // Both partners start with registered codes, so a refused entry has something to go back
        // to.
        s.TokuCD = 100;
        s.SireCD = 200;
        TFMQBAPSokoHD d;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            TssEdit* e = c.Customer ? d.edtToku : d.edtSire;
            // Taken before typing, so the comparison below covers the way the code is written,
            // leading zeros included.
            const QString before = e->Text();
            e->setFocus();
            ListKeys::Process();
            e->SetText(QString());
            ListKeys::Type(QString::fromLatin1(c.Typed), e);
            if (c.Click)
                QTest::mouseClick(d.btnOK, Qt::LeftButton);
            else
                ListKeys::Key(Qt::Key_F4, Qt::NoModifier, e);
            ListKeys::Process();
            // The dialog must still have no result: a search started with 77 would have closed it.
            EXPECT_EQ(d.ModalResult(), mrNone) << "the search waits for a known code";
            EXPECT_EQ(QApplication::focusWidget(), e);
            EXPECT_EQ(e->Text(), before);
            // With the code put back, the search runs.
            ListKeys::Key(Qt::Key_F4, Qt::NoModifier, e);
            ListKeys::Process();
            // If the second F4 did not search, the dialog is closed here, so the check of the
            // result fails instead of the test hanging.
            if (d.isVisible())
                d.Close();
        });
        // The refused 77 must leave no trace in what the search returns.
        EXPECT_EQ(d.Execute(s, TSokoTypes{stJisha, stTokui, stSire}), 13);
        EXPECT_EQ(s.TokuCD, 100);
        EXPECT_EQ(s.SireCD, 200);
    }
}

// The search dialog's keys walk its fields: Enter from a customer or
// supplier code goes on past its "一覧" button, F1 from a "一覧" button
// (reached by Tab or a click) goes back to its code, F1 between the codes
// skips the buttons; a code switched off by its kind is passed over.
TEST_F(QBWNCodeListTest, SearchDialogKeysWalkPastTheListButtons)
{
    UseConsignmentWithOnePartnerEach();
    const TSokoTypes all{stJisha, stTokui, stSire};
    // The places are component names, so a row can name any field or button and the loop looks it
    // up in the dialog.
    const struct {
        const char* Name;
        TSokoTypes Kinds;
        const char* From; // where the focus is put
        const char* Typed; // typed there first, if anything
        Qt::Key Key;
        const char* To; // where the focus is then
    } cases[] = {
        {"Enter on an empty customer", all, "edtToku", "", Qt::Key_Return, "edtSire"},
        {"Enter on a known customer", all, "edtToku", "100", Qt::Key_Return, "edtSire"},
        {"Enter on a supplier", all, "edtSire", "200", Qt::Key_Return, "btnOK"},
        {"Enter on a customer, no supplier kind", TSokoTypes{stJisha, stTokui}, "edtToku", "", Qt::Key_Return, "btnOK"},
        {"Enter on the supplier kind", all, "cbxSire", "", Qt::Key_Return, "edtToku"},
        {"Enter on the customer list button", all, "btnToku", "", Qt::Key_Return, "edtSire"},
        {"F1 on the customer list button", all, "btnToku", "", Qt::Key_F1, "edtToku"},
        {"F1 on the supplier list button", all, "btnSire", "", Qt::Key_F1, "edtSire"},
        {"F1 on the supplier", all, "edtSire", "", Qt::Key_F1, "edtToku"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSokoSearch s;
        TFMQBAPSokoHD d;
        // Filled inside the dialog and compared after it, because closing the dialog moves the
        // focus away.
        std::string landed;
        QString name;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            auto* from = dynamic_cast<QWidget*>(d.FindComponent(QString::fromLatin1(c.From)));
            EXPECT_TRUE(from);
            // The dialog is closed before returning; a fatal check in its place would leave it
            // open and Execute waiting.
            if (!from) {
                d.Close();
                return;
            }
            from->setFocus();
            ListKeys::Process();
            if (*c.Typed)
                ListKeys::Type(QString::fromLatin1(c.Typed), from);
            ListKeys::Key(c.Key, Qt::NoModifier, from);
            ListKeys::Process();
            // The focus widget is a Qt object, and the cast reaches its component side for the
            // name. Without a focus, or on a plain Qt widget, landed stays empty and the
            // comparison fails.
            auto* now = dynamic_cast<TComponent*>(QApplication::focusWidget());
            landed = now ? now->Name().toStdString() : std::string();
            name = QString::fromLatin1(c.From) == QLatin1String("edtToku") ? d.pnlTokuNm->Caption() : d.pnlSireNm->Caption();
            d.Close();
        });
        // The walk can end on the OK button, but reaching it must not press it, so the result is
        // that of a plain close.
        EXPECT_EQ(d.Execute(s, c.Kinds), 0) << "no key of the walk searches";
        EXPECT_EQ(landed, c.To);
        if (*c.Typed) {
            // Customer 100 and supplier 200 are the two codes typed in the table, so the code
            // decides which name is expected.
            const QString want = QString::fromLatin1(c.Typed) == QLatin1String("100") ? QStringLiteral("得意先百")
                                                                                       : QStringLiteral("仕入先二百");
            EXPECT_EQ(name, want) << "the code left is checked";
        }
    }
}

// The width the user gives the partner column is the one the list opens
// with next time, whichever tab it was widened on and closed on: the own
// tab, where the column is hidden, keeps it too.
TEST_F(QBWNCodeListTest, WarehousePartnerWidthIsRememberedOnEveryTab)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_AZU_STOCK = 1"));
    AddSoko(1, QStringLiteral("本社倉庫"), 1);
    AddSoko(3, QStringLiteral("得意先預り"), 2, 100);
    const QString section = QStringLiteral("TFMQBWNSoko/dbgSoko");
    // Tabs of own and customer warehouses: 0 "全て", 1 "自社", 2 "得意先".
    const struct {
        const char* Name;
        int Widened;
        int Closed;
    } cases[] = {
        {"widened and closed on all", 0, 0},
        {"widened on all, closed on own", 0, 1},
        {"widened on customer, closed on own", 2, 1},
        {"widened on all, closed on customer", 0, 2},
    };
    // Raised by 10 in each round, giving 160, 170 and so on, so a width left over from an earlier
    // case cannot pass for the new one.
    int width = 150;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        width += 10;
        // Clears the saved columns, so each case starts from the default width.
        for (const char* key : {"COL", "WIDTH"})
            WriteSystemIni(section, QString::fromLatin1(key), QString());
        int code = 0;
        {
            TFMQBWNSoko l;
            Run(l, [&] { return l.Execute({stJisha, stTokui}, code); }, [&] {
                l.SelectTab(c.Widened);
                l.dbgList->SetColWidths(2, width);
                // Goes back to the first tab before the closing one. The reload on a tab change
                // must not reset the width, even coming from the customer tab.
                l.SelectTab(0);
                EXPECT_EQ(l.dbgList->ColWidths(2), width) << "kept on changing tabs";
                l.SelectTab(c.Closed);
            });
        }
        // The first opening reads what the case saved and itself closes on the own tab, where the
        // column has width 0. The second shows that this 0 was not saved as the user's width.
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(opening);
            TFMQBWNSoko l;
            Run(l, [&] { return l.Execute({stJisha, stTokui}, code); }, [&] {
                EXPECT_EQ(l.dbgList->ColWidths(2), width) << "all";
                l.SelectTab(1);
                EXPECT_EQ(l.dbgList->ColWidths(2), 0) << "own";
                l.SelectTab(2);
                EXPECT_EQ(l.dbgList->ColWidths(2), width) << "customer";
                // The second opening starts from a close on the own tab.
                l.SelectTab(1);
            });
        }
    }
}

// A double click on a row number chooses its line with one to choose; when
// several are marked it does nothing (a click on an entry marks it).
TEST_F(QBWNCodeListTest, DoubleClickOnARowNumberChoosesOnlyWithOneToChoose)
{
    AddClss(1, QStringLiteral("部"));
    for (int c = 1; c <= 3; ++c)
        AddStaff(c, QStringLiteral("担当%1").arg(c), 1);
    {
        int code = 0;
        TFMQBSLTANT l;
        // Row 2 of the number grid is the second line, which holds staff 2.
        const Word r = Run(l, [&] { return l.Execute(code); }, [&] { DoubleClickCell(l.sgrGyo, 0, 2); });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(code, 2);
    }
    // Empty, and a thousand marked (where a toggle would bring the message).
    for (const int preset : {0, 1000}) {
        SCOPED_TRACE(preset);
        // The hook adds to one list for the whole test, so messages of the round before are
        // dropped.
        FMessages.clear();
        TStringList list;
        for (int i = 0; i < preset; ++i)
            list.Add(QString::number(1000 + i));
        TFMQBSLTANT l;
        const Word r = Run(l, [&] { return l.Execute2(&list); }, [&] {
            // A toggle would show up in either round: as a mark on staff 2 with nothing preset,
            // and as the limit message with a thousand.
            DoubleClickCell(l.sgrGyo, 0, 2);
            EXPECT_EQ(l.ModalResult(), mrNone);
            EXPECT_EQ(l.SelList.size(), preset);
            EXPECT_FALSE(l.SelList.contains(QStringLiteral("2")));
            EXPECT_TRUE(FMessages.isEmpty());
            // F4 accepts an empty selection too, so both rounds end with 13 and the number of
            // entries they began with.
            ListKeys::Key(Qt::Key_F4, Qt::NoModifier, l.edtNo);
        });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(list.Count(), preset);
    }
}

// The list stays on the entry it keeps, code 0 and multiple selection
// included: opened on a code, after a click on a column title, after F5.
TEST_F(QBWNCodeListTest, TheListIsPositionedOnTheCodeItKeeps)
{
    // Names ordered against the codes: sorted by name, 0 comes last.
    AddClss(0, QStringLiteral("ん部"));
    AddClss(1, QStringLiteral("あ部"));
    AddClss(2, QStringLiteral("い部"));
    AddStaff(1, QStringLiteral("う"), 1);
    AddStaff(2, QStringLiteral("い"), 1);
    AddStaff(3, QStringLiteral("あ"), 1);
    TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("H6_1"));
    // Registers staff 4, whose name sorts last, so finding the list on it cannot be the same as
    // standing on the first line.
    QBCodeListNewEntryHooks().insert(QStringLiteral("TFMQBSLTANT"), [&](TFMQBWNCodeList*, int& Code) {
        AddStaff(4, QStringLiteral("え"), 1);
        Code = 4;
        return Word(0);
    });
    const QString clssSection = QStringLiteral("TFMQBWNCLSS/dbgClss");
    // Both lists start ascending by code.
    for (const QString& section : {clssSection, QStringLiteral("TFMQBSLTANT/dbgTant")}) {
        // No column name and direction 0 mean ascending by code, whatever an earlier list saved.
        WriteSystemIni(section, QStringLiteral("SortName"), QString());
        WriteSystemIni(section, QStringLiteral("SortFlg"), QStringLiteral("0"));
    }
    {
        SCOPED_TRACE("department 0 passed in, the list sorted by name");
        WriteSystemIni(clssSection, QStringLiteral("SortName"), QStringLiteral("CLSS_NM"));
        int code = 0;
        TFMQBWNCLSS l;
        Run(l, [&] { return l.Execute(code); }, [&] {
            // By name the order is あ, い, ん, which puts department 0 last. A list that took 0 for
            // "no code given" would open on department 1.
            EXPECT_EQ(Codes(l), (QList<int>{1, 2, 0}));
            EXPECT_EQ(l.CurrentCode(), 0);
        });
    }
    {
        SCOPED_TRACE("department 0 current, sorted by name");
        // Back to the order by code, as this case wants the sort to happen while the list is open.
        WriteSystemIni(clssSection, QStringLiteral("SortName"), QString());
        int code = 0;
        TFMQBWNCLSS l;
        Run(l, [&] { return l.Execute(code); }, [&] {
            l.SortByColumn(1);
            EXPECT_EQ(Codes(l), (QList<int>{1, 2, 0}));
            EXPECT_EQ(l.CurrentCode(), 0);
        });
    }
    {
        SCOPED_TRACE("multiple selection, sorted by name");
        TStringList list;
        TFMQBSLTANT l;
        Run(l, [&] { return l.Execute2(&list); }, [&] {
            // Staff 2 is the middle entry in both orders, so the order of the codes is compared as
            // well, to show that the sort took place.
            l.MoveCurrentForTest(2);
            ASSERT_EQ(l.CurrentCode(), 2);
            l.SortByColumn(1);
            EXPECT_EQ(Codes(l), (QList<int>{3, 2, 1}));
            EXPECT_EQ(l.CurrentCode(), 2);
        });
    }
    {
        SCOPED_TRACE("multiple selection, F5");
        TStringList list;
        TFMQBSLTANT l;
        Run(l, [&] { return l.Execute2(&list); }, [&] {
            // The sort by name from the block above was saved, so the first entry is staff 3, あ.
            EXPECT_EQ(l.CurrentCode(), 3) << "opens on the first entry";
            ListKeys::Key(Qt::Key_F5, Qt::NoModifier, l.edtNo);
            // The new name え comes after う, so staff 4 joins at the end and the list has to move
            // there from the first line.
            EXPECT_EQ(Codes(l), (QList<int>{3, 2, 1, 4}));
            EXPECT_EQ(l.CurrentCode(), 4) << "on the new entry";
        });
    }
}
