// The customer selection list and its search-condition dialog: which
// customers a display kind lists, the row number before the code, the cell
// texts of terms and balances, and the conditions as the dialog hands them
// over (a staff code that does not exist is refused silently).
#include "masters/QBSLTOKU.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"
#include "masters/QBAPTOKUHD.h"
#include "SlipAidsFixture.h"
#include "support/CorporateStandIn.h"

#include <QDir>

class QBSLTOKUTest : public SlipAidsDb {
protected:
    void SetUp() override
    {
        SlipAidsDb::SetUp();
        if (HasFatalFailure())
            return;
        // Customers 1..30 (1..29 under ｱ, 30 under ｶ), 999999, a hidden one
        // and one that is billed through customer 1.
        for (int i = 1; i <= 30; ++i)
            AddCustomer(i, i == 30 ? QStringLiteral("ｶｶ") : QStringLiteral("ｱｱ"), QStringLiteral("得意先%1").arg(i));
        AddCustomer(999999, QStringLiteral("ｱｱ"), QStringLiteral("諸口"));
        AddCustomer(50, QStringLiteral("ｱｱ"), QStringLiteral("隠れ"), 0);
        AddCustomer(51, QStringLiteral("ｱｱ"), QStringLiteral("請求は親へ"));
        Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_CSTM_CD = 1, IS_BIL_TARGET = 0 WHERE CSTM_CD = 51"));
        Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET BRANCH_NM = '本店', BIL_DAY1 = 99, SIGHT1 = 1, RCV_PAY_DAY1 = 99,"
                            " TODAY_ZAN = 1234567 WHERE CSTM_CD = 2"));
        Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_ZAN = 999 WHERE CSTM_CD = 51"));
        Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM) VALUES (5, '佐藤')"));
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (-1, 5)"));
        Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET TANTO_CD = 5 WHERE CSTM_CD IN (3, 4)"));
    }
    QList<int> Codes(const TFMQBSLTOKU& L) const
    {
        QList<int> c;
        for (const auto& r : L.Rows)
            c << r.CSTM_CD;
        return c;
    }
};

TEST_F(QBSLTOKUTest, DisplayKindsAndWhatIsNeverListed)
{
    struct Case {
        const char* Kind;
        const char* Caption;
        int Count;
        bool Has51;
    } cases[] = {{"ALL", "得意先一覧", 31, true}, {"SEI", "請求先一覧", 30, false}, {"OYA", "得意先一覧", 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        TFMQBSLTOKU l;
        int code = 0;
        Run(l, [&] { return l.Execute(false, QString::fromLatin1(c.Kind), code); }, [&] {
            EXPECT_EQ(l.windowTitle(), QString::fromUtf8(c.Caption));
            const QList<int> codes = Codes(l);
            EXPECT_EQ(codes.size(), c.Count);
            EXPECT_FALSE(codes.contains(999999));
            EXPECT_FALSE(codes.contains(50)) << "hidden for the group";
            EXPECT_EQ(codes.contains(51), c.Has51);
        });
    }
    TFMQBSLTOKU l;
    int code = 0;
    Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        EXPECT_EQ(l.dbgToku->Cells(2, 2), QStringLiteral("得意先2／本店"));
        EXPECT_EQ(l.dbgToku->Cells(5, 2), QStringLiteral("末"));
        EXPECT_EQ(l.dbgToku->Cells(6, 2), QStringLiteral("翌月末"));
        EXPECT_EQ(l.dbgToku->Cells(7, 2), QStringLiteral("1,234,567"));
        EXPECT_TRUE(l.dbgToku->Cells(6, 1).isEmpty()) << "no collection day: no terms";
        const int row51 = int(Codes(l).indexOf(51)) + 1;
        EXPECT_TRUE(l.dbgToku->Cells(7, row51).isEmpty()) << "not a billing destination: no balances";
    });
}

TEST_F(QBSLTOKUTest, RowNumbersOfThePageComeBeforeCodes)
{
    TFMQBSLTOKU l;
    int code = 0;
    const int shown = [&] {
        int n = 0;
        Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] { n = l.PageRows(); });
        return n;
    }();
    ASSERT_GE(shown, 5);
    ASSERT_LT(shown, 30) << "the test needs a code beyond the page";
    // A number beyond the page is a customer code.
    const int beyond = shown + 1;
    for (const auto& [typed, expected] : std::vector<std::pair<QString, int>>{{QStringLiteral("5"), 5},
                                                                               {QString::number(beyond), beyond}}) {
        SCOPED_TRACE(typed.toStdString());
        TFMQBSLTOKU l2;
        int chosen = 0;
        const Word r = Run(l2, [&] { return l2.Execute(false, QStringLiteral("ALL"), chosen); }, [&] {
            l2.MoveCurrentForTest(1);
            l2.edtNo->SetText(typed);
            SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier, l2.edtNo);
        });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(chosen, expected);
    }
}

// The row-number box takes digits only, six at most, right-aligned.
TEST_F(QBSLTOKUTest, TheRowNumberBoxTakesSixDigitsAtMost)
{
    TFMQBSLTOKU l;
    int code = 0;
    Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        EXPECT_TRUE(l.edtNo->alignment() & Qt::AlignRight);
        const struct {
            const char* Typed;
            const char* Kept;
        } cases[] = {{"25", "25"}, {"2x5", "25"}, {"ｱ1.5", "15"}, {"9876543", "987654"}};
        for (const auto& c : cases) {
            l.edtNo->SetText(QString());
            SlipAidKeys::Type(QString::fromUtf8(c.Typed), l.edtNo);
            EXPECT_EQ(l.edtNo->Text(), QString::fromUtf8(c.Kept)) << c.Typed;
        }
        SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
    });
}

TEST_F(QBSLTOKUTest, ConditionsFromTheDialogNarrowTheList)
{
    TFMQBSLTOKU l;
    int code = 0;
    Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        // F8 opens the dialog; a staff code without staff comes back empty,
        // an existing one stays, and F4 searches.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TFMQBAPTOKUHD*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d && WaitForWindowActive(d));
            EXPECT_EQ(d->lblName->Caption(), QStringLiteral("得意先"));
            SlipAidKeys::Process();
            ASSERT_TRUE(d->Edt_Kasira->hasFocus());
            for (int i = 0; i < 4; ++i)
                SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier);
            ASSERT_TRUE(d->edt_TantoCd->hasFocus()) << "Enter: initial, name, code range, staff";
            SlipAidKeys::Type(QStringLiteral("77"), d->edt_TantoCd);
            SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier, d->edt_TantoCd);
            SlipAidKeys::Process();
            EXPECT_TRUE(d->edt_TantoCd->hasFocus()) << "refused, the field keeps the focus";
            EXPECT_TRUE(d->edt_TantoCd->Text().isEmpty());
            SlipAidKeys::Type(QStringLiteral("5"), d->edt_TantoCd);
            SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier, d->edt_TantoCd);
            EXPECT_EQ(d->lblTantoNm->Caption(), QStringLiteral("佐藤"));
            SlipAidKeys::Key(Qt::Key_F4, Qt::NoModifier);
        });
        SlipAidKeys::Key(Qt::Key_F8, Qt::NoModifier, l.edtNo);
        EXPECT_EQ(l.AP_Tab, 13);
        EXPECT_EQ(l.SortName, QStringLiteral("TANTO_NM"));
        EXPECT_EQ(Codes(l), (QList<int>{3, 4}));
    });
    const TQBSLTOKU_AP_Rec back = l.LK_APRecord();
    EXPECT_EQ(back.AP_TAB, 14);
    EXPECT_EQ(back.AP_TantoCD, 5);
}

TEST_F(QBSLTOKUTest, TheDialogHandsBackNothingWhenClosed)
{
    QString name = QStringLiteral("元"), kasira, kana, tel, fax, mail;
    int tanto = 5, from = 3, to = 0, cat = 1;
    TFMQBAPTOKUHD d;
    const Word r = Run(d, [&] {
        return d.execute(QStringLiteral("S"), name, kasira, tanto, from, to, kana, cat, tel, fax, mail);
    }, [&] {
        EXPECT_EQ(d.lblName->Caption(), QStringLiteral("仕入先"));
        // The code range and the category show their zeros; the staff code
        // is a plain number.
        EXPECT_EQ(d.Edt_TokuCode->Text(), QStringLiteral("000003"));
        EXPECT_TRUE(d.Edt_ETokuCode->Text().isEmpty()) << "a code 0 stays empty";
        EXPECT_EQ(d.edt_TantoCd->Text(), QStringLiteral("5"));
        EXPECT_EQ(d.edtTikiCd->Text(), QStringLiteral("001"));
        EXPECT_TRUE(d.Edt_Kasira->hasFocus());
        d.Edt_TokuName->SetText(QStringLiteral("変えた"));
        SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier);
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(name, QStringLiteral("元"));
}

// Enter and F1 pass the reading by: the staff code and the category code
// follow each other, the category code goes on to the telephone.
TEST_F(QBSLTOKUTest, TheDialogsEnterAndF1PassTheReadingBy)
{
    QString name, kasira, kana, tel, fax, mail;
    int tanto = 0, from = 0, to = 0, cat = 0;
    TFMQBAPTOKUHD d;
    Run(d, [&] {
        return d.execute(QStringLiteral("T"), name, kasira, tanto, from, to, kana, cat, tel, fax, mail);
    }, [&] {
        ASSERT_TRUE(d.Edt_Kasira->hasFocus());
        for (int i = 0; i < 4; ++i)
            SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier);
        ASSERT_TRUE(d.edt_TantoCd->hasFocus());
        const struct {
            Qt::Key Key;
            QWidget* Then;
            const char* Name;
        } steps[] = {{Qt::Key_Return, d.edtTikiCd, "Enter on the staff code"},
                     {Qt::Key_Return, d.edtTel, "Enter on the category code"},
                     {Qt::Key_F1, d.edtTikiCd, "F1 on the telephone"},
                     {Qt::Key_F1, d.edt_TantoCd, "F1 on the category code"}};
        for (const auto& st : steps) {
            SlipAidKeys::Key(st.Key, Qt::NoModifier);
            SlipAidKeys::Process();
            EXPECT_EQ(QApplication::focusWidget(), st.Then) << st.Name;
        }
        SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier);
    });
}

// The category column is titled with the company's own name for its
// categories, whatever that name is (an empty name leaves the title empty).
TEST_F(QBSLTOKUTest, TheCategoryColumnTakesTheCompanysCategoryName)
{
    const int catCol = int(TFMQBSLTOKU::ColumnFields().indexOf(QStringLiteral("CSTM_CAT_NM")));
    ASSERT_GE(catCol, 0);
    for (const char* name : {"地区", ""}) {
        SCOPED_TRACE(name);
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET CAT_NM = :N"), {QString::fromUtf8(name)});
        DM_CTRLINFO->Refresh();
        TFMQBSLTOKU l;
        int code = 0;
        Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
            EXPECT_EQ(l.dbgToku->Cells(catCol, 0), QString::fromUtf8(name));
            SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
        });
    }
}

// A column the user drags keeps its cells, its alignment and its place at
// the next opening; rows loaded later are written under the moved titles.
TEST_F(QBSLTOKUTest, AMovedColumnStaysWhereTheUserPutIt)
{
    const int nameCol = int(TFMQBSLTOKU::ColumnFields().indexOf(QStringLiteral("CSTM_NM")));
    const int zanCol = int(TFMQBSLTOKU::ColumnFields().indexOf(QStringLiteral("TODAY_ZAN")));
    const auto checkMoved = [&](TFMQBSLTOKU& l) {
        // The balance column dragged to the front: the others follow it.
        EXPECT_EQ(l.dbgToku->Cells(0, 0), QStringLiteral("売掛金残高"));
        EXPECT_EQ(l.dbgToku->Cells(1, 0), QStringLiteral("ｺｰﾄﾞ"));
        EXPECT_EQ(l.dbgToku->Cells(nameCol + 1, 0), QStringLiteral("得意先名"));
        EXPECT_EQ(l.dbgToku->ColAlignment(0), TAlignment::taRightJustify);
        EXPECT_EQ(l.dbgToku->ColAlignment(1), TAlignment::taCenter);
        const int row2 = int(Codes(l).indexOf(2)) + 1;
        EXPECT_EQ(l.dbgToku->Cells(0, row2), QStringLiteral("1,234,567"));
        EXPECT_EQ(l.dbgToku->Cells(1, row2), QStringLiteral("000002"));
        EXPECT_EQ(l.dbgToku->Cells(nameCol + 1, row2), QStringLiteral("得意先2／本店"));
    };
    {
        TFMQBSLTOKU l;
        int code = 0;
        Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
            l.dbgToku->MoveColumn(zanCol, 0);
            checkMoved(l);
            SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
        });
    }
    TFMQBSLTOKU again;
    int code = 0;
    Run(again, [&] { return again.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        checkMoved(again);
        SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier, again.edtNo);
    });
    // The settings file is shared by the tests of one run.
    WriteSystemIni(QStringLiteral("TFMQBSLTOKU/dbgToku"), QStringLiteral("COL"), QString());
}

// Esc closes the list as its window's close does, whether the billing list
// of the receipts or a multiple choice: nothing is chosen, and the answer is
// not the "選択中止" one (115).
TEST_F(QBSLTOKUTest, EscClosesTheListWithoutAChoice)
{
    TFMQBSLTOKU l;
    int code = 0;
    bool closed = false;
    const Word r = Run(l, [&] { return l.Execute(false, QStringLiteral("SEI"), code); }, [&] {
        l.MoveCurrentForTest(3);
        SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
        SlipAidKeys::Process();
        closed = l.ModalResult() != mrNone;
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(code, 0);

    TFMQBSLTOKU m;
    TStringList codes;
    closed = false;
    const Word r2 = Run(m, [&] { return m.Execute2(false, QStringLiteral("ALL"), false, &codes); }, [&] {
        SlipAidKeys::Type(QStringLiteral("2"), m.edtNo);
        SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier, m.edtNo);
        SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier, m.edtNo);
        SlipAidKeys::Process();
        closed = m.ModalResult() != mrNone;
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(r2, 0);
    EXPECT_EQ(codes.Count(), 0);
}

// The batch asks for the customers loaded without a corporate number, each
// value without its leading half- and full-width blanks (each address line
// before the lines are joined), trailing ones kept; the answer is stored in
// the customer master.
TEST_F(QBSLTOKUTest, CorporateNumbersOfTheLoadedCustomersWithoutOne)
{
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET CORPORATE_NO = '7000012050002' WHERE CSTM_CD <> 2"));
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET CSTM_NM = :N, ADDRESS1 = :A1, ADDRESS2 = :A2, ADDRESS3 = :A3,"
                        " POSTNO = :P WHERE CSTM_CD = 2"),
         {QStringLiteral(" 　甲乙商店　"), QStringLiteral("　東京都　"), QStringLiteral(" 港区"), QStringLiteral("　芝"),
          QStringLiteral(" 105-0001")});
    QStringList others;
    M()->OnOtherMessage = [&others](int ErrNo, const QString& Text) { others << QStringLiteral("%1:%2").arg(ErrNo).arg(Text); };
    const auto search = TCorpStandIn::Install("1180301018771,2,X,Y,1,1,0,0\r\n");
    TFMQBSLTOKU l;
    int code = 0;
    Run(l, [&] { return l.Execute(false, QStringLiteral("ALL"), code); }, [&] {
        l.RegisterCorporateNumbers();
        SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
    });
    ResetQBDialogHooks();
    EXPECT_EQ(search->Arguments.value(0), QStringLiteral("S3"));
    EXPECT_EQ(search->InputText(), QStringLiteral(",000002,甲乙商店　,東京都　港区芝,105-0001\r\n"));
    EXPECT_EQ(others.value(0), QStringLiteral("0:登録が完了しました。"));
    EXPECT_FALSE(QDir(search->Folder).exists()) << "the work folder is removed";
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT CORPORATE_NO FROM QB_TOKUMSTR WHERE CSTM_CD = 2")).toString(),
              QStringLiteral("1180301018771"));
}

// The keys that end the list with the number field empty, and what each
// answers: "選択中止" (115) only by F4, F7 and Enter of a single choice;
// Esc and the window's close answer 0 in either mode.
TEST_F(QBSLTOKUTest, EachWayOutOfTheListAnswersItsOwnResult)
{
    struct Case {
        const char* Name;
        bool Multi;
        Qt::Key Key; // 0: the window is closed
        Word Result;
    } cases[] = {
        {"single Esc", false, Qt::Key_Escape, 0},
        {"single close", false, Qt::Key(0), 0},
        {"single F4", false, Qt::Key_F4, 115},
        {"single F7", false, Qt::Key_F7, 115},
        {"single Enter", false, Qt::Key_Return, 115},
        {"multiple Esc", true, Qt::Key_Escape, 0},
        {"multiple close", true, Qt::Key(0), 0},
        {"multiple F4", true, Qt::Key_F4, 13},
        {"multiple Enter", true, Qt::Key_Return, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBSLTOKU l;
        int code = 0;
        TStringList codes;
        const Word r = Run(l, [&] {
            return c.Multi ? l.Execute2(false, QStringLiteral("ALL"), false, &codes)
                           : l.Execute(false, QStringLiteral("ALL"), code);
        }, [&] {
            l.edtNo->SetText(QString());
            if (c.Key != 0)
                SlipAidKeys::Key(c.Key, Qt::NoModifier, l.edtNo);
            SlipAidKeys::Process();
        });
        EXPECT_EQ(r, c.Result);
        EXPECT_EQ(code, 0);
    }
}
