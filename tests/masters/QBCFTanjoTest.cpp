// The birthday list: the ranges of the condition kinds, the range over the
// year end, the sales condition, and a stored birth date that does not
// exist, which stops the list with the conversion error.
#include "masters/QBAPTanjo.h"
#include "masters/QBCFTanjo.h"

#include "PartnerListsTestFixture.h"
#include "controls/ssStringGrid.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"

#include <QTimer>

namespace {

TEST(TanjoRanges, KindsZeroAndOneAndTheYearEnd)
{
    const struct {
        int Kind, Today, Begin, End;
    } cases[] = {{1, 20240115, 201, 229}, {1, 20230115, 201, 228}, {0, 20241215, 1215, 115},
                 {0, 20240131, 131, 229}, {1, 20241210, 101, 131}};
    for (const auto& c : cases) {
        int b = 0, e = 0;
        TFMAPTanjo::KindRange(c.Kind, c.Today, b, e);
        EXPECT_EQ(b, c.Begin) << c.Kind << " " << c.Today;
        EXPECT_EQ(e, c.End) << c.Kind << " " << c.Today;
    }
    EXPECT_TRUE(TFMCFTanjo::InRange(1231, 1215, 115));
    EXPECT_TRUE(TFMCFTanjo::InRange(101, 1215, 115));
    EXPECT_FALSE(TFMCFTanjo::InRange(116, 1215, 115));
    EXPECT_TRUE(TFMCFTanjo::InRange(505, 505, 505));
    EXPECT_FALSE(TFMCFTanjo::InRange(0, 101, 1231)) << "no birth date is listed unless the range starts at 0";
    QString t;
    int age = -1;
    EXPECT_THROW(TFMCFTanjo::BirthText(19800230, 20240415, t, age), EConvertError);
    TFMCFTanjo::BirthText(19800416, 20240415, t, age);
    EXPECT_EQ(t, QStringLiteral("S55. 4.16"));
    EXPECT_EQ(age, 43);
}

class BirthdayList : public PartnerListsDb {
protected:
    void SetUp() override
    {
        PartnerListsDb::SetUp();
        if (HasFatalFailure())
            return;
        auto add = [this](int Code, const QString& Name, int Birth, int IsMan) {
            AddToku(Code, Name);
            Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET DAIHYO_BIRTH_YMD = :B, IS_MAN = :M, DAIHYO_NM = '代表' WHERE "
                                "CSTM_CD = :C"),
                 {Birth, IsMan, Code});
        };
        add(1, QStringLiteral("一月生"), 19700110, 1);
        add(2, QStringLiteral("壊れた日付"), 19700230, 0);
        add(3, QStringLiteral("三月生"), 19700310, 1);
        add(4, QStringLiteral("生年月日なし"), 0, 1);
        // Net sales of January to March 2024 (the three months before the
        // working date's month, April).
        for (auto [code, ym, gak] : {std::tuple{1, 202401, 100000}, {1, 202402, 100000}, {1, 202403, 100000},
                                     {3, 202403, 100000}, {3, 202312, 900000}})
            Exec(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, PROC_YM, JUN_GAK) VALUES (1, :C, :Y, :G)"),
                 {code, ym, gak});
    }
    // The conditions dialog answers with every birthday of the year and no
    // sales condition.
    static void AskTheWholeYear()
    {
        TFMCFTanjo::SetConditionFunc([](TFMCFTanjo*, TAPTanjoRec& R) {
            R.TanjobiSitei = 2;
            R.BeginMD = 101;
            R.EndMD = 1231;
            R.GessyoSitei = false;
            return Word(13);
        });
    }
};

TEST_F(BirthdayList, AnInvalidBirthDateStopsTheListAndTheSalesConditionFilters)
{
    AskTheWholeYear();
    auto* f = TFMWGPR_001::Create<TFMCFTanjo>(nullptr);
    QPointer<TFMCFTanjo> guard(f);
    f->Execute();
    EXPECT_TRUE(WaitForWindowActive(f));
    // The broken date stops the building with the conversion error; nothing
    // is listed and no labels are offered.
    EXPECT_TRUE(BoxTexts().contains(QStringLiteral("日付に変換できない値が渡されました")));
    EXPECT_TRUE(f->Rows.isEmpty());
    EXPECT_EQ(f->sgrTanjo->Cells(1, 1), QString());
    EXPECT_FALSE(f->btnF8->isEnabled());
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET DAIHYO_BIRTH_YMD = 19700228 WHERE CSTM_CD = 2"));
    f->BuildList(20240415);
    ASSERT_EQ(f->Rows.size(), 3) << "no birth date, not listed";
    EXPECT_EQ(FixedToStr(f->Rows.at(1).CSTM_NM, 32), QStringLiteral("壊れた日付"));
    EXPECT_EQ(f->sgrTanjo->Cells(6, 2), QStringLiteral("54"));
    EXPECT_EQ(f->sgrTanjo->Cells(4, 2), QStringLiteral("女"));
    EXPECT_EQ(f->sgrTanjo->Cells(5, 1), QStringLiteral("S45. 1.10"));
    // Three months of at least 100 thousand yen a month.
    f->Cond.GessyoSitei = true;
    f->Cond.Months = 3;
    f->Cond.Gessyo = Currency(100);
    f->BuildList(20240415);
    ASSERT_EQ(f->Rows.size(), 1);
    EXPECT_EQ(f->Rows.at(0).CSTM_CD, 1);
    f->Cond.Months = 0;
    f->BuildList(20240415);
    EXPECT_EQ(f->Rows.size(), 3) << "an empty month window lets every customer pass";
    f->Cond.TanjobiSitei = 2;
    f->Cond.BeginMD = 1201;
    f->Cond.EndMD = 131;
    f->BuildList(20240415);
    ASSERT_EQ(f->Rows.size(), 1);
    EXPECT_EQ(f->Rows.at(0).CSTM_CD, 1);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCFTanjo"), QStringLiteral("GessyoMonths")), QStringLiteral("3"));
    f->Close();
    QCoreApplication::processEvents();
    TFMCFTanjo::SetConditionFunc(nullptr);
}

// A column moved by the user keeps its title, cells and alignment through a
// new list and through closing and opening the screen again.
TEST_F(BirthdayList, AMovedColumnKeepsItsTitleCellsAndAlignment)
{
    AskTheWholeYear();
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET DAIHYO_BIRTH_YMD = 19700228 WHERE CSTM_CD = 2"));
    auto check = [](TFMCFTanjo* f, const char* When) {
        SCOPED_TRACE(When);
        TssStringGrid* g = f->sgrTanjo;
        // コード went two places to the right: 得意先名, 肩書, コード, 代表者 ...
        EXPECT_EQ(g->Cells(0, 0), QStringLiteral("得意先名／営業所名"));
        EXPECT_EQ(g->Cells(2, 0), QStringLiteral("コード"));
        EXPECT_EQ(g->Cells(3, 0), QStringLiteral("代表者"));
        EXPECT_EQ(g->Cells(0, 1), QStringLiteral("一月生"));
        EXPECT_EQ(g->Cells(2, 1), QStringLiteral("000001"));
        EXPECT_EQ(g->Cells(3, 1), QStringLiteral("代表"));
        EXPECT_EQ(g->ColAlignment(2), TAlignment::taCenter);
        EXPECT_EQ(g->ColAlignment(0), TAlignment::taLeftJustify);
    };
    auto* f = TFMWGPR_001::Create<TFMCFTanjo>(nullptr);
    f->Execute();
    ASSERT_TRUE(WaitForWindowActive(f));
    f->BuildList(20240415);
    ASSERT_FALSE(f->Rows.isEmpty());
    f->sgrTanjo->MoveColumn(0, 2);
    f->BuildList(20240415);
    check(f, "a new list");
    f->Close();
    QCoreApplication::processEvents();
    auto* again = TFMWGPR_001::Create<TFMCFTanjo>(nullptr);
    again->Execute();
    ASSERT_TRUE(WaitForWindowActive(again));
    again->BuildList(20240415);
    check(again, "opened again");
    again->Close();
    QCoreApplication::processEvents();
    TFMCFTanjo::SetConditionFunc(nullptr);
}

// The month count of the sales condition comes from the company settings
// file, which anybody can edit: it is held to what the conditions dialog
// takes (0-999), so that the month arithmetic cannot overflow.
TEST_F(BirthdayList, TheMonthCountOfTheSettingsIsHeldToTheDialogsRange)
{
    const struct {
        const char* Text;
        int Months;
    } cases[] = {{"-2147483648", 0}, {"2147483647", 999}, {"1000", 999}, {"-1", 0}, {"12", 12}, {"x", 3}, {"", 3}};
    for (const auto& c : cases) {
        WriteCompanyIni(QStringLiteral("TFMCFTanjo"), QStringLiteral("GessyoMonths"), QString::fromLatin1(c.Text));
        std::unique_ptr<TFMCFTanjo> f(TFMWGPR_001::Create<TFMCFTanjo>(nullptr));
        EXPECT_EQ(f->Cond.Months, c.Months) << c.Text;
        if (c.Months == 999) {
            f->Cond.GessyoSitei = true;
            f->Cond.Gessyo = Currency(100);
            f->BuildList(20240415);
            EXPECT_TRUE(f->Rows.empty()) << "nobody sold 100 thousand yen a month over 999 months";
        }
    }
}

} // namespace
