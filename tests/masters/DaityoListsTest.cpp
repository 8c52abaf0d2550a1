// The printed lists of staff, departments, categories, goods groups and
// warehouses: their queries (ranges, link group, the "none" codes left
// out, the orders), the conditions by typed keys, and the lists in PDF.
#include "masters/APDaityo.h"
#include "masters/APDaityoTANT.h"
#include "masters/PRDaityo.h"
#include "masters/PRDaityoTANT.h"

#include "admin/AdmListsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QGroupBox>
#include <QTest>
#include <QTimer>

namespace {

// Fills a company with a few staff, departments and warehouses, and checks the lists on three
// levels. Staff and Codes load a built statement through the report and return its rows as short
// texts. The print tests read the same data back from a PDF. The dialog test types into the modal
// dialogs and catches the statement in OnRunReport instead of printing. The rows, the link group
// and the control module from SetUp are shared by all of them.
class DaityoLists : public AdmListsFixture {
protected:
    void SetUp() override
    {
        AdmListsFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for before the connection is used.
        if (HasFatalFailure())
            return;
        auto exec = [this](const QString& Sql) { Conn()->ExecSQL(Sql); };
        // Inserted as 1, 2, 0, so a list that reads 0, 1, 2 owes its order to the query and not to
        // the inserts.
        for (auto [cd, nm] : {std::pair{1, "営業部"}, std::pair{2, "総務部"}, std::pair{0, "本社"}}) {
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (:C, :N)"),
                            {cd, QString::fromUtf8(nm)});
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (-1, :C)"), {cd});
        }
        // Staff 1..3 in departments 2, none (999), 1; 999999 and a staff of
        // another link group only.
        for (auto [cd, nm, clss] : {std::tuple{1, "佐藤", 2}, std::tuple{2, "鈴木", 999}, std::tuple{3, "高橋", 1},
                                    std::tuple{999999, "なし", 999}, std::tuple{7, "別組", 1}}) {
            // UPDATE OR INSERT: the "none" staff 999999 comes with the company.
            Conn()->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (:C, :N, :K) "
                                           "MATCHING (TANTO_CD)"),
                            {cd, QString::fromUtf8(nm), clss});
            // Staff 7 is linked to group 5 alone; the others belong to -1.
            Conn()->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (:L, :C) "
                                           "MATCHING (LINK_CD, TANTO_CD)"),
                            {cd == 7 ? 5 : -1, cd});
        }
        // Customer and supplier share the code 12 but not the name, so the printed name tells
        // which table the owner of a warehouse was looked up in.
        exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM) VALUES (12, '得意先十二')"));
        exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (12, '仕入先十二')"));
        // Rows that come with the company would otherwise appear in the expected lists.
        exec(QStringLiteral("DELETE FROM QB_SOKOMSTR"));
        // Kind 1 is the company's own stock without a partner, kind 2 belongs to a customer, kind
        // 3 to a supplier.
        for (auto [cd, nm, knd, cstm] : {std::tuple{1, "本社倉庫", 1, 0}, std::tuple{2, "預り倉庫", 2, 12},
                                         std::tuple{3, "仕入先倉庫", 3, 12}, std::tuple{999999, "集計", 1, 0}})
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO, CSTM_CD) VALUES (:C, :N, :K, :T)"),
                            {cd, QString::fromUtf8(nm), knd, cstm});
        TLK_EXEINFO.LinkCd = -1;
        exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_CLSS = 1"));
        // A control module that already exists is used as it is. FCtrl is filled only when this
        // fixture made one, and so tells TearDown what to free. The department flag is written
        // above, before the module is made.
        if (!DM_CTRLINFO) {
            FCtrl = std::make_unique<TDM_CTRLINFO>(nullptr);
            DM_CTRLINFO = FCtrl.get();
        }
    }
    void TearDown() override
    {
        if (FCtrl) {
            // The global pointer is cleared before the module is freed, so it never points at a
            // deleted object, and both happen before the base fixture is taken down.
            DM_CTRLINFO = nullptr;
            FCtrl.reset();
        }
        AdmListsFixture::TearDown();
    }
    std::unique_ptr<TDM_CTRLINFO> FCtrl;
    // Gives each row as staff/department, for example 2/999, so a wrong order and a wrong
    // department both show in the comparison.
    static QStringList Staff(const TQBSqlText& Sql)
    {
        TFMPRDaityoTANT r;
        r.LoadRows(Sql);
        QStringList out;
        for (const TDaityoTant_Rec& t : r.Rows)
            out << QStringLiteral("%1/%2").arg(t.TANTO_CD).arg(t.CLSS_CD);
        return out;
    }
    static QStringList Codes(const TQBSqlText& Sql)
    {
        TFMPRDaityo r;
        r.LoadRows(Sql);
        QStringList out;
        for (const TDaityo_Rec& t : r.Rows)
            out << QString::number(t.CD);
        return out;
    }
};

TEST_F(DaityoLists, QueriesFollowRangesOrdersAndLinkGroups)
{
    // The first argument chooses the order, false by staff and true by department; then come
    // start, end and link group. A bound of -1 is open.
    EXPECT_EQ(Staff(TFMAPDaityoTANT::BuildSql(false, -1, -1, -1)), (QStringList{"1/2", "2/999", "3/1"}))
        << "999999 and other link groups' staff never listed";
    EXPECT_EQ(Staff(TFMAPDaityoTANT::BuildSql(false, 2, 3, -1)), (QStringList{"2/999", "3/1"}));
    EXPECT_EQ(Staff(TFMAPDaityoTANT::BuildSql(true, -1, -1, -1)), (QStringList{"3/1", "1/2", "2/999"}))
        << "by department, those without one at the end";
    // With true the range is meant for departments, not staff codes: 0 to 998 takes in every real
    // department and stops short of 999, the code for none.
    EXPECT_EQ(Staff(TFMAPDaityoTANT::BuildSql(true, 0, 998, -1)), (QStringList{"3/1", "1/2"}))
        << "a department range leaves out staff without a department";
    EXPECT_EQ(Staff(TFMAPDaityoTANT::BuildSql(false, -1, -1, 5)), (QStringList{"7/1"}));

    // Mode 200 lists departments. Code 0 is a real department, which is why an open bound is -1
    // and not 0.
    EXPECT_EQ(Codes(TFMAPDaityo::BuildSql(200, -1, -1, -1)), (QStringList{"0", "1", "2"}));
    EXPECT_EQ(Codes(TFMAPDaityo::BuildSql(200, 1, -1, -1)), (QStringList{"1", "2"}));
    EXPECT_EQ(Codes(TFMAPDaityo::BuildSql(200, -1, -1, 5)), QStringList{}) << "not linked to group 5";
    // Mode 400 lists warehouses. SetUp gives them no link rows, yet they are listed.
    EXPECT_EQ(Codes(TFMAPDaityo::BuildSql(400, -1, -1, -1)), (QStringList{"1", "2", "3"}))
        << "warehouse 999999 is never listed";
    // The range reaches 999999 and it still stays out, so the exclusion does not depend on the
    // bounds.
    EXPECT_EQ(Codes(TFMAPDaityo::BuildSql(400, 2, 999999, -1)), (QStringList{"2", "3"}));

    EXPECT_EQ(TFMPRDaityo::NameHead(QStringLiteral("商品組")), QStringLiteral("商　品　組　名"));
    // An empty name gives one blank, not a lone 名.
    EXPECT_EQ(TFMPRDaityo::NameHead(QString()), QStringLiteral(" "));
    // The heading drops the blank inside the name, while the document title keeps it.
    EXPECT_EQ(TFMPRDaityo::Heading(300, QStringLiteral("地 区")), QStringLiteral("地区一覧表"));
    EXPECT_EQ(TFMPRDaityo::DocumentTitle(300, QStringLiteral("地 区")), QStringLiteral("地 区一覧表"));
}

TEST_F(DaityoLists, StaffListPrintsInTwoColumnsWithItsDepartments)
{
    // The department heads and names looked for below need departments in use, so there is no
    // point in going on without them.
    ASSERT_TRUE(IsUseClss());
    // Codes 10 to 79 are 70 staff, which with 1 to 3 from SetUp makes 73, more than one page
    // holds.
    for (int i = 10; i < 80; ++i) {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (:C, :N, 1)"),
                        {i, QStringLiteral("担当%1").arg(i)});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (-1, :C)"), {i});
    }
    std::unique_ptr<TFMPRDaityoTANT> r(TFMQBPR_001::Create<TFMPRDaityoTANT>(nullptr));
    const QString pdf = PrintToPdf(QStringLiteral("staff"), [&] {
        EXPECT_TRUE(r->Execute(TFMAPDaityoTANT::BuildSql(false, -1, -1, -1), QStringLiteral("(担当者コード順)")));
    });
    EXPECT_EQ(PdfPages(pdf), 2) << "73 staff, two columns of lines a page";
    const QString page1 = PdfText(pdf, 1);
    for (const char* s : {"担　当　者　一　覧　表", "(担当者コード順)", "000001", "佐藤", "002", "総務部", "000003",
                          "001", "営業部"})
        EXPECT_TRUE(page1.contains(Nk(QString::fromUtf8(s)))) << s << "\n" << page1.toStdString();
    // Two columns: a line of page 1 holds two staff codes side by side.
    bool sideBySide = false;
    // Staff codes print with six digits, so each one below 100 matches 0000 and two digits, while
    // three-digit department codes do not. Exactly two in a line means both halves are filled.
    for (const QString& line : page1.split(QLatin1Char('\n')))
        sideBySide = sideBySide || line.count(QRegularExpression(QStringLiteral("\\b0000\\d\\d\\b"))) == 2;
    EXPECT_TRUE(sideBySide) << page1.toStdString();
    EXPECT_FALSE(page1.contains(QStringLiteral("999999")));
    // The heads of each half: code, staff name, and the department above
    // its two columns (the order caption holds one コード more).
    EXPECT_EQ(page1.count(QStringLiteral("コード")), 3) << page1.toStdString();
    EXPECT_EQ(page1.count(QRegularExpression(QStringLiteral("担\\s*当\\s*者\\s*名"))), 2);
    // The lookahead leaves out a head that goes on with 名; the next check makes sure that longer
    // head is nowhere.
    EXPECT_EQ(page1.count(QRegularExpression(QStringLiteral("部\\s+門(?!\\s*名)"))), 2);
    EXPECT_FALSE(page1.contains(QRegularExpression(QStringLiteral("部\\s*門\\s*名"))));
    // Staff 2 has no department: its line holds no department code.
    const QRegularExpression suzuki(QStringLiteral("000002\\s+鈴木\\s+(\\S*)"));
    const QRegularExpressionMatch m = suzuki.match(page1);
    ASSERT_TRUE(m.hasMatch());
    // The text after the name may already be the six-digit staff code of the right half, which is
    // fine. Only exactly three digits, such as 999, would be a department code.
    EXPECT_FALSE(QRegularExpression(QStringLiteral("^\\d{3}$")).match(m.captured(1)).hasMatch())
        << m.captured(0).toStdString();
}

TEST_F(DaityoLists, WarehouseListPrintsKindsAndOwners)
{
    std::unique_ptr<TFMPRDaityo> r(TFMQBPR_001::Create<TFMPRDaityo>(nullptr));
    const QString pdf = PrintToPdf(QStringLiteral("soko"), [&] {
        EXPECT_TRUE(r->Execute(TFMAPDaityo::BuildSql(400, -1, -1, -1), 400, QString()));
    });
    EXPECT_EQ(PdfPages(pdf), 1);
    const QString text = PdfText(pdf);
    // 得意先十二 and 仕入先十二 both have to appear, as the partner name follows the kind of the warehouse.
    for (const char* s : {"倉庫一覧表", "在庫区分", "在庫を所有する取引先", "000001", "本社倉庫", "自社",
                          "000002", "預り倉庫", "得意先十二", "仕入先倉庫", "仕入先十二"})
        EXPECT_TRUE(text.contains(Nk(QString::fromUtf8(s)))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(Nk(QStringLiteral("倉　庫　一")))) << "the heading is the title as it stands";
    // Code 12 prints for warehouses 2 and 3; warehouse 1 has partner 0.
    EXPECT_EQ(text.count(QStringLiteral("000012")), 2) << "kind 1 without a partner prints none";
    EXPECT_FALSE(text.contains(QStringLiteral("集計")));
}

TEST_F(DaityoLists, ConditionsByKeys)
{
    TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("H6_1"));
    TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("H6_2"));
    QStringList runs;
    QString picked;
    // Takes the place of the list window: it notes which list was asked for and hands back code 2.
    // The result is not zero, so the choice is taken over.
    QBReportCondsPickList = [&picked](const QString& ListClass, TComponent*, QString& Code) {
        picked = ListClass;
        Code = QStringLiteral("2");
        return 13;
    };
    {
        TFMAPDaityoTANT d;
        d.SetMenuString(QStringLiteral("H6_1"));
        // Receives what would be printed. The statement is run at once, so the text holds the rows
        // the user would get.
        d.OnRunReport = [&runs](const TQBSqlText& Sql, const QString& Ttl) {
            runs << Ttl + QStringLiteral(":") + Staff(Sql).join(QLatin1Char(','));
            return true;
        };
        // Queued before Execute, because Execute blocks until the dialog closes; the steps run
        // inside its event loop.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitForWindowActive(&d));
            // An empty end field reads "to the last", the open bound of the query.
            EXPECT_EQ(d.TantEnd.Name->Caption(), QStringLiteral(" 最後まで"));
            EXPECT_FALSE(d.BumnStart.Edit->isEnabled()) << "staff order first: the departments are off";
            QTest::keyClicks(d.TantStart.Edit, QStringLiteral("3"));
            // Enter looks the code up, and the name of staff 3 appears with a leading blank.
            QTest::keyClick(d.TantStart.Edit, Qt::Key_Return);
            EXPECT_EQ(d.TantStart.Name->Caption(), QStringLiteral(" 高橋"));
            d.TantEnd.Edit->SetFocus();
            // F2 opens the staff list through the hook above, and the returned code 2 is looked up
            // like a typed one.
            QTest::keyClick(d.TantEnd.Edit, Qt::Key_F2);
            EXPECT_EQ(picked, QStringLiteral("TFMQBSLTANT"));
            EXPECT_EQ(d.TantEnd.Name->Caption(), QStringLiteral(" 鈴木"));
            // Start 3 is after end 2, so no report runs and the focus goes back to the start
            // field.
            d.Buttons.Print->Click();
            EXPECT_TRUE(runs.isEmpty()) << "3 to 2 is reversed";
            EXPECT_EQ(QApplication::focusWidget(), d.TantStart.Edit);
            // Changing the order empties the staff range and opens the department fields, so the
            // reversed range no longer stands in the way.
            d.rbBumn->click();
            EXPECT_TRUE(d.TantStart.Edit->Text().isEmpty());
            EXPECT_TRUE(d.BumnStart.Edit->isEnabled());
            d.BumnStart.Edit->SetText(QStringLiteral("1"));
            d.Buttons.Preview->Click();
            // Ends the modal loop; without it Execute would not return.
            d.Buttons.Cancel->Click();
        });
        d.Execute();
    }
    // One run only: the refused Print left nothing, the Preview one entry. The assertion also
    // guards the access to entry 0.
    ASSERT_EQ(runs.size(), 1);
    // From department 1 to the end: staff without a department (the "none"
    // department 999 of every company) come last.
    EXPECT_EQ(runs.at(0), QStringLiteral("(部門コード順):3/1,1/2,2/999"));

    TFMAPDaityo d;
    d.SetMenuString(QStringLiteral("H6_2"));
    // This dialog serves several lists, so its callback gets the mode too, and the recorded text
    // starts with it.
    d.OnRunReport = [&runs](const TQBSqlText& Sql, int Mode, const QString&) {
        runs << QString::number(Mode) + QStringLiteral(":") + Codes(Sql).join(QLatin1Char(','));
        return true;
    };
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitForWindowActive(&d));
        // Title and group caption come from the 200 given to Execute, as the same dialog class is
        // used for each mode.
        EXPECT_EQ(d.windowTitle(), QStringLiteral("部門一覧表"));
        EXPECT_EQ(d.grpCond->title(), QStringLiteral("部門"));
        QTest::keyClicks(d.Start.Edit, QStringLiteral("1"));
        QTest::keyClick(d.Start.Edit, Qt::Key_Return);
        EXPECT_EQ(d.Start.Name->Caption(), QStringLiteral(" 営業部"));
        d.Buttons.Print->Click();
        d.Buttons.Cancel->Click();
    });
    d.Execute(200);
    // The runs of both dialogs go into one list, so the second dialog's entry is at index 1.
    ASSERT_EQ(runs.size(), 2);
    // Start 1 with an open end leaves out department 0.
    EXPECT_EQ(runs.at(1), QStringLiteral("200:1,2"));
    // The hook refers to the local variable picked and must not outlive this test.
    QBReportCondsPickList = nullptr;
}

} // namespace
