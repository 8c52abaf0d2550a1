// The account breakdown statements: the partner rows of a month under the
// settings (pooling, zero and negative balances, the unposted tax), the
// printed statement read back from PDF files (rows per page, the diagonal
// over the empty rows, heading and totals), the statement file byte for
// byte, and the print settings screen and style dialog driven by keys.
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "links/QBDMUTIWAKE.h"
#include "links/QBPRUTIWAKE.h"
#include "links/QBPSUTIWAKE.h"
#include "links/QBPSUTIWAKESTYLE.h"
#include "platform/db/FDConnection.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBExport.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/TestPrinting.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Fixture shared by the tests below. It swaps each outside dependency (message dialogs, printer
// list, unposted tax, output rights) for a hook or a member that the test can set and read. Hooks
// and pointers are global to the process, so whatever a test installs has to be cleared in
// TearDown before the members and locals they refer to are gone.
class Utiwake : public CoreDbFixture {
protected:
    // The base fixture comes first because the SQL here needs its connection. A fatal failure in
    // it only returns from that function, so it is asked for explicitly before going on.
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The company code reappears, padded to three digits, in the proposed file names: 7 gives
        // "007売掛金.csv".
        TLK_EXEINFO.CompanyCd = 7;
        // The list of menus with output right is replaced by a member holding just "I2_1", the
        // menu string the tests give their forms. The old pointer is kept because the global must
        // not point into this fixture once the test is over.
        FOldOutput = TLK_EXEINFO.OutputMenuIdList;
        FOutput.Add(QStringLiteral("I2_1"));
        TLK_EXEINFO.OutputMenuIdList = &FOutput;
        // The receivables account 1122 set here is the value expected in the first column of the
        // statement file. The row is changed behind the data module's back, so the Refresh after
        // it is needed for the new codes to be seen.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET URK_ITEM_CD = '1122', KAK_ITEM_CD = '2111'"));
        DM_CTRLINFO->Refresh();
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM) VALUES (11220000, 1122, '売掛金')"));
        // Every message is recorded and answered with OK, so no modal dialog can halt a test and
        // the wording can be checked afterwards.
        FOldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Messages.push_back(R);
            return dmrOk;
        });
        SetPrinterNamesFunc([] { return QStringList{QStringLiteral("Office B4")}; });
        SetUtiwakeTaxFunc([this](TComponent*, int Ym) {
            TaxAsked = Ym;
            return Tax;
        });
    }
    // The hooks go first, as their lambdas hold this fixture or locals of a test that has already
    // returned. The master module is deleted before the base fixture is taken down; in tests that
    // never created one the delete of a null pointer does nothing.
    void TearDown() override
    {
        SetUtiwakeTaxFunc(nullptr);
        SetPrinterNamesFunc(nullptr);
        TDMUTIWAKE::SetLogFunc(nullptr);
        TFMQBPSUTIWAKE::SetStatementFunc(nullptr);
        SetExportFileDialogFunc(nullptr);
        SetExportQuestionFunc(nullptr);
        SetMessageDialogHook(FOldHook);
        TLK_EXEINFO.OutputMenuIdList = FOldOutput;
        delete DMQB_MASTER;
        DMQB_MASTER = nullptr;
        CoreDbFixture::TearDown();
    }
    // A partner of side Sales with a totals row of month Ym (none when Ym
    // is 0).
    void AddPartner(bool Sales, int Cd, const QString& Name, qint64 Balance, int Ym = 202404,
                    const QString& Addr1 = QString(), const QString& Addr2 = QString())
    {
        // The two sides live in separate tables, so the same code can be used once as a customer
        // and once as a supplier. Name and addresses are bound as parameters; just the table name
        // is put into the text.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO %1 (CSTM_CD, CSTM_NM, INITIAL_WORD, ADDRESS1, ADDRESS2)"
                                       " VALUES (:C, :N, 'ｱ', :A1, :A2)")
                            .arg(Sales ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR")),
                        {Cd, Name, Addr1, Addr2});
        // The balance column differs by side as well as the table: URK_TOU_ZAN for sales,
        // KAK_TOU_ZAN for suppliers. A partner without this row is in the master but has no
        // balance for any month.
        if (Ym)
            Conn()->ExecSQL(QStringLiteral("INSERT INTO %1 (CSTM_CD, PROC_YM, %2) VALUES (:C, :Y, :B)")
                                .arg(Sales ? QStringLiteral("QB_TOKUAMNT") : QStringLiteral("QB_SIREAMNT"),
                                     Sales ? QStringLiteral("URK_TOU_ZAN") : QStringLiteral("KAK_TOU_ZAN")),
                            {Cd, Ym, Balance});
    }
    // Overrides one key of the statement settings. Tests call it after WriteDefaultsIfMissing, so
    // the keys they don't name have their default values.
    void Set(const char* Key, const char* Value)
    {
        WriteCompanyIni(TUtiwakeIni::Section(), QLatin1String(Key), QLatin1String(Value));
    }
    QString Pdf(const QString& Name) const { return FDir.filePath(Name + QStringLiteral(".pdf")); }
    // Runs one statement for April 2024 into File and returns the result of Execute. The tests
    // expect 13 from a print that went through and 3 from one that failed. The form is declared
    // after the PDF object and so is destroyed before it; callers read the file only after both
    // are gone.
    Word PrintInto(const QString& File, const QString& Chohyo, const QString& Tern = QString(), bool Tyukan = false)
    {
        TTestPdfPrint pdf(File);
        std::unique_ptr<TFMQBPRUTIWAKE> r(TFMQBPR_001::Create<TFMQBPRUTIWAKE>(nullptr));
        r->SetMenuString(QStringLiteral("I2_1"));
        return r->Execute(Chohyo, Tern, 202404, Tyukan);
    }

    // Grows over the whole test, so a test clears it just before the step whose messages it
    // counts.
    std::vector<TQBMessageRequest> Messages;
    Currency Tax;
    // 0 means the tax was not asked for; a test that checks this resets it first.
    int TaxAsked = 0;
    // Holds the PDF, image and CSV files of one test and is removed with the fixture.
    QTemporaryDir FDir;

private:
    TStringList FOutput;
    TStringList* FOldOutput = nullptr;
    TQBMessageDialogHook FOldHook;
};

// The collected rows reduced to names and whole numbers, so that one EXPECT_EQ compares a full
// list and prints both sides when they differ.
struct TRowsSeen {
    QStringList Names;
    QList<qint64> Balances;
    qint64 Total;
};

// The total is taken from the result and not added up from the rows, so a total that disagrees
// with its rows shows up. The way through double is exact for the whole yen amounts used here.
TRowsSeen Seen(const TUtiwakeRows& R)
{
    TRowsSeen s{{}, {}, qint64(R.AllTotal.ToDouble())};
    for (const TUtiwakeRow& r : R.Rows) {
        s.Names << r.CSTM_NM;
        s.Balances << qint64(r.TOU_ZAN.ToDouble());
    }
    return s;
}

// One set of partners grows through the test, so every expected sum includes the partners added
// earlier. The blocks vary the three flags of UtiwakeCollectRows: every partner, zero balances,
// unposted tax.
TEST_F(Utiwake, RowsFollowTheFiveRowRuleZeroAndNegativeBalancesAndTheTax)
{
    // Six small balances: the first five get rows, the sixth is pooled.
    for (int i = 0; i < 6; ++i)
        AddPartner(true, i + 1, QStringLiteral("得意先%1").arg(i + 1), 10 - i);
    // No totals row of the month, or code 999999: absent.
    AddPartner(true, 90, QStringLiteral("前月のみ"), 777, 202403);
    // This one does have a totals row for the month; its code alone keeps it out, and its 999 is
    // missing from the total of 45 too.
    AddPartner(true, 999999, QStringLiteral("削除分"), 999);
    {
        // The balances are 10, 9, 8, 7, 6 and 5. The sixth goes into その他相手先 with 5, and the total
        // stays 10+9+8+7+6+5 = 45.
        const TRowsSeen s = Seen(UtiwakeCollectRows(nullptr, kUtiwakeUrikake, 202404, false, false, false));
        EXPECT_EQ(s.Names, (QStringList{"得意先1", "得意先2", "得意先3", "得意先4", "得意先5", "その他相手先"}));
        EXPECT_EQ(s.Balances, (QList<qint64>{10, 9, 8, 7, 6, 5}));
        EXPECT_EQ(s.Total, 45);
    }
    // Five large balances first: exactly 500,000 yen keeps its own row
    // after them, 499,999 does not; a negative balance is pooled like any
    // small one and a zero one adds nothing.
    for (int i = 0; i < 5; ++i)
        AddPartner(true, 11 + i, QStringLiteral("大口%1").arg(i + 1), 900000);
    AddPartner(true, 20, QStringLiteral("五十万"), 500000);
    AddPartner(true, 21, QStringLiteral("未満"), 499999);
    AddPartner(true, 22, QStringLiteral("マイナス"), -3);
    AddPartner(true, 23, QStringLiteral("ゼロ"), 0);
    {
        // The five large balances now take the five guaranteed rows, so partners that had rows of
        // their own in the first block are pooled. 五十万 is a sixth named row by its amount. The
        // pool is 499,999 + 45 - 3 = 500,041: it may exceed the limit itself, as the limit is
        // applied to each partner and not to the sum.
        const TRowsSeen s = Seen(UtiwakeCollectRows(nullptr, kUtiwakeUrikake, 202404, false, false, false));
        EXPECT_EQ(s.Names, (QStringList{"大口1", "大口2", "大口3", "大口4", "大口5", "五十万", "その他相手先"}));
        EXPECT_EQ(s.Balances.last(), 499999 + 45 - 3);
        EXPECT_EQ(s.Total, 5 * 900000 + 500000 + 499999 + 45 - 3);
    }
    {
        // Every partner: the negative one gets its row, zero only with the box.
        const TRowsSeen s = Seen(UtiwakeCollectRows(nullptr, kUtiwakeUrikake, 202404, true, false, false));
        // Six small, five large, then 五十万, 未満 and マイナス make 14. マイナス is last because the rows run
        // from the highest balance to the lowest.
        EXPECT_EQ(s.Names.size(), 14);
        EXPECT_EQ(s.Names.last(), QStringLiteral("マイナス"));
        EXPECT_FALSE(s.Names.contains(QStringLiteral("ゼロ")));
        EXPECT_FALSE(s.Names.contains(QStringLiteral("その他相手先"))) << "a pooled sum of 0 gets no row";
        const TRowsSeen z = Seen(UtiwakeCollectRows(nullptr, kUtiwakeUrikake, 202404, true, true, false));
        EXPECT_EQ(z.Names.size(), 15);
        // With the zero box the list has 15 rows, and the zero balance stands at index 13, between
        // the smallest positive one and the negative one at index 14.
        EXPECT_EQ(z.Names.at(13), QStringLiteral("ゼロ"));
    }
    {
        // The unposted tax: counted in the total, a row only when not zero,
        // receivables only.
        Tax = Currency(1200);
        // The tax row comes after all partners, even though 1,200 is more than several of their
        // balances: it is appended, not sorted in.
        const TRowsSeen s = Seen(UtiwakeCollectRows(nullptr, kUtiwakeUrikake, 202404, true, false, true));
        EXPECT_EQ(TaxAsked, 202404);
        EXPECT_EQ(s.Names.last(), QStringLiteral("未計上消費税額"));
        EXPECT_EQ(s.Balances.last(), 1200);
        EXPECT_EQ(s.Total, 5 * 900000 + 500000 + 499999 + 45 - 3 + 1200);
        Tax = Currency();
        EXPECT_EQ(Seen(UtiwakeCollectRows(nullptr, kUtiwakeUrikake, 202404, true, false, true)).Names.last(),
                  QStringLiteral("マイナス"));
        // Reset so that the check below proves the payables call never asked. Tax is set to 1,200
        // again, since a zero amount would give no row in any case and prove nothing.
        TaxAsked = 0;
        Tax = Currency(1200);
        AddPartner(false, 1, QStringLiteral("仕入先"), 4000);
        const TRowsSeen k = Seen(UtiwakeCollectRows(nullptr, kUtiwakeKaikake, 202404, true, false, true));
        EXPECT_EQ(k.Names, (QStringList{"仕入先"})) << "payables read the supplier side and no tax";
        EXPECT_EQ(TaxAsked, 0);
    }
    // The unposted-tax computation itself: nothing unposted in this company.
    SetUtiwakeTaxFunc(nullptr);
    // Tax still holds 1,200 here, so a fixture hook left in place would put the tax row last
    // instead of マイナス.
    const TRowsSeen real = Seen(UtiwakeCollectRows(nullptr, kUtiwakeUrikake, 202404, true, false, true));
    EXPECT_EQ(real.Names.last(), QStringLiteral("マイナス"));
}

// Checks the text helpers of the statement form directly, without printing. They are static and
// take the settings as an argument, so the company's stored settings play no part.
TEST_F(Utiwake, NamesSplitByWidthAndTheAccountColumnFollowsTheStyle)
{
    QString a, b;
    // A full-width character takes two columns. Eight fill 16 of the 17 columns and a ninth would
    // need 18, so the first line ends one column short. The second line takes ten more, and the
    // other 22 of the 40 characters are dropped.
    TFMQBPRUTIWAKE::SplitName(QString(40, QChar(0x3042)), a, b);
    EXPECT_EQ(a, QString(8, QChar(0x3042))) << "17 columns hold 8 full-width characters";
    EXPECT_EQ(b, QString(10, QChar(0x3042)));
    TFMQBPRUTIWAKE::SplitName(QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), a, b);
    // Half-width letters take one column each, so all 17 columns are filled and the remaining four
    // letters move to the second line.
    EXPECT_EQ(a, QStringLiteral("ABCDEFGHIJKLMNOPQ"));
    EXPECT_EQ(b, QStringLiteral("RSTU"));

    // One combination of the account column: the Itemnm2 choice, the ItemnmStyle value, the
    // statement, the line and the text expected there.
    struct Case {
        const char* Itemnm2;
        const char* Spread;
        const char* Chohyo;
        int Line;
        const char* Expected;
    };
    const Case cases[] = {
        {"2", "1", "URIKAKE", 1, "売　掛　金"}, {"2", "0", "KAIKAKE", 1, "買掛金　　"},
        {"1", "1", "URIKAKE", 2, ""},           {"2", "1", "URIKAKE", 2, "　　〃　　"},
        {"2", "0", "URIKAKE", 3, "　〃　　　"}, {"3", "1", "URIKAKE", 2, "　同　上　"},
        {"3", "0", "KAIKAKE", 2, " 同上 　　"}, {"4", "1", "KAIKAKE", 2, "買　掛　金"},
    };
    for (const Case& c : cases) {
        TUtiwakeIni ini;
        ini.sITEMNM2 = QString::fromUtf8(c.Itemnm2);
        ini.sITEMNM_STYLE = QString::fromUtf8(c.Spread);
        EXPECT_EQ(TFMQBPRUTIWAKE::ItemCaption(QString::fromLatin1(c.Chohyo), ini, c.Line), QString::fromUtf8(c.Expected))
            << c.Itemnm2 << " " << c.Spread << " " << c.Line;
    }

    // a value that is no number is no choice of its own
    for (const char* bad : {"x", ""}) {
        TUtiwakeIni ini;
        ini.sITEMNM2 = QString::fromLatin1(bad);
        EXPECT_THROW(TFMQBPRUTIWAKE::ItemCaption(QStringLiteral("URIKAKE"), ini, 2), EConvertError) << bad;
    }

    TUtiwakeIni ini;
    // The interim mark is the tail of the period text itself. PeriodText has to cut it off, keep
    // it or return it alone, depending on two settings and the interim flag.
    const QString tern = QStringLiteral("令和 6年 4月 1日～令和 7年 3月31日（中間申告）");
    ini.sCALC_TERM = QStringLiteral("1");
    ini.sTYUKAN_TITLE = QStringLiteral("0");
    EXPECT_EQ(TFMQBPRUTIWAKE::PeriodText(ini, tern, true), QStringLiteral("令和 6年 4月 1日～令和 7年 3月31日"));
    ini.sTYUKAN_TITLE = QStringLiteral("1");
    EXPECT_EQ(TFMQBPRUTIWAKE::PeriodText(ini, tern, true), tern);
    ini.sCALC_TERM = QStringLiteral("0");
    // With the period switched off the mark can still stand alone. Without the interim flag
    // nothing is left, even though the text passed in still ends with the mark.
    EXPECT_EQ(TFMQBPRUTIWAKE::PeriodText(ini, tern, true), QStringLiteral("（中間申告）"));
    EXPECT_EQ(TFMQBPRUTIWAKE::PeriodText(ini, tern, false), QString());
    // 2024 is year 6 of Reiwa. Year, month and day are padded with a blank to two places, while
    // the time is padded with zeros.
    EXPECT_EQ(TFMQBPRUTIWAKE::PrintTimeText(20240415, 9, 5), QStringLiteral("R 6. 4.15 (09:05)"));
    // A moment shows the clock's minute, never the next one: half a minute
    // before midnight is still the old day's 23:59.
    const struct {
        int H, N, S;
        const char* Text;
    } moments[] = {{9, 5, 0, "R 6. 4.15 (09:05)"}, {9, 5, 45, "R 6. 4.15 (09:05)"}, {23, 59, 30, "R 6. 4.15 (23:59)"}};
    for (const auto& m : moments) {
        SCOPED_TRACE(m.Text);
        // A TDateTime counts days, so the seconds are divided by 86,400. For 23:59:30 the fraction
        // is 86,370 / 86,400, close enough to 1 that rounding to the minute would print the next
        // day.
        const TDateTime at = YmdToDate(20240415) + (m.H * 3600 + m.N * 60 + m.S) / 86400.0;
        EXPECT_EQ(TFMQBPRUTIWAKE::PrintTimeText(at), QString::fromUtf8(m.Text));
    }
}

TEST_F(Utiwake, TwentySevenRowsTakeTwoPagesWithTheDiagonalOverTheLastPagesEmptyRows)
{
    // The balances fall from 999,000 to 973,000 in steps of 1,000. Sorted by balance the partners
    // therefore keep their number order, and number 27 is sure to be the one left for page 2.
    for (int i = 1; i <= 27; ++i)
        AddPartner(true, i, QStringLiteral("得意先%1").arg(i, 2, 10, QLatin1Char('0')), 1000000 - i * 1000,
                   202404, QStringLiteral("東京都千代田区%1").arg(i), QStringLiteral("ビル%1階").arg(i));
    TUtiwakeIni::WriteDefaultsIfMissing();
    // Every partner gets a row. All the balances are above 500,000, so the check concerns the page
    // break and not pooling.
    Set("AllCstm", "1");
    Set("YohakuLine", "1");
    const QString f = Pdf(QStringLiteral("27"));
    EXPECT_EQ(PrintInto(f, kUtiwakeUrikake, QStringLiteral("令和 6年 4月 1日～令和 7年 3月31日")), 13);
    ASSERT_EQ(TestPdfPages(f), 2);
    const QString p1 = TestPdfText(f, 1), p2 = TestPdfText(f, 2);
    // Expected texts are brought to compatibility form before the search, which turns （ into ( and
    // ③ into 3. Unnormalized, they would not match page text in that form.
    auto nk = [](const QString& s) { return s.normalized(QString::NormalizationForm_KC); };
    for (const QString& s : {QStringLiteral("売掛金（未収入金）の内訳書"), QStringLiteral("③"), QStringLiteral("（法0302-3）"),
                             QStringLiteral("得意先01"), QStringLiteral("得意先26"), QStringLiteral("999,000"),
                             QStringLiteral("東京都千代田区1"), QStringLiteral("ビル1階"), QStringLiteral("令和 6年 4月 1日")})
        EXPECT_TRUE(p1.contains(nk(s))) << s.toStdString() << "\n" << p1.toStdString();
    // Together with 得意先26 found above, this fixes the page size at 26 rows.
    EXPECT_FALSE(p1.contains(nk(QStringLiteral("得意先27"))));
    EXPECT_TRUE(p2.contains(nk(QStringLiteral("得意先27")))) << p2.toStdString();
    // The grand total only on the last page: 27 million less 378,000.
    EXPECT_TRUE(p2.contains(QStringLiteral("26,622,000"))) << p2.toStdString();
    EXPECT_FALSE(p1.contains(QStringLiteral("26,622,000")));
    EXPECT_TRUE(p1.contains(QStringLiteral("P-"))) << "page numbers by default";

    // The diagonal: the empty rows of page 2 hold far more ink with it.
    auto ink = [](const QString& Png) {
        QImage img(Png);
        int dark = 0;
        const int y0 = img.height() * (220 + 2 * 30) / 1123, y1 = img.height() * (220 + 25 * 30) / 1123;
        for (int y = y0; y < y1; ++y)
            for (int x = img.width() * 20 / 100; x < img.width() * 80 / 100; ++x)
                dark += qGray(img.pixel(x, y)) < 160 ? 1 : 0;
        return dark;
    };
    const QString with = FDir.filePath(QStringLiteral("with"));
    ASSERT_TRUE(RenderTestPdfPage(f, 2, with));
    Set("YohakuLine", "0");
    // The second print has the same partners but no diagonal and no period text. The period stands
    // in the heading, outside the counted band, so it can't cause the difference.
    const QString f2 = Pdf(QStringLiteral("27plain"));
    EXPECT_EQ(PrintInto(f2, kUtiwakeUrikake), 13);
    const QString without = FDir.filePath(QStringLiteral("without"));
    ASSERT_TRUE(RenderTestPdfPage(f2, 2, without));
    const int inkWith = ink(with + QStringLiteral(".png")), inkWithout = ink(without + QStringLiteral(".png"));
    // The rules of the form lie in the band on both prints, so the two counts are compared with
    // each other and not with a fixed number. The margin of 200 pixels keeps small rendering
    // differences from passing as a diagonal.
    EXPECT_GT(inkWith, inkWithout + 200) << inkWith << " " << inkWithout;
    // Both pages keep their 27 rules (the form), the diagonal is no rule.
    EXPECT_GE(TestRuledRows(with + QStringLiteral(".png")), 27);
}

// Turns many settings away from their defaults in a single print, then checks the page text for
// what must appear and what must be gone.
TEST_F(Utiwake, TheStyleSettingsShapeHeadingTotalsAndRows)
{
    for (int i = 1; i <= 3; ++i)
        AddPartner(false, i, QStringLiteral("仕入先%1").arg(i), i * 100000, 202404, QStringLiteral("大阪市%1").arg(i));
    TUtiwakeIni::WriteDefaultsIfMissing();
    Set("AllCstm", "1");
    Set("Inkan", "1");
    // With TotalStyle 0 the page carries its own total: 100,000 + 200,000 + 300,000 = 600,000.
    Set("TotalStyle", "0");
    Set("PageNo", "0");
    Set("Cstmnm", "0");
    Set("Itemnm2", "3");
    Set("ItemnmStyle", "0");
    const QString f = Pdf(QStringLiteral("style"));
    // The interim flag is on and the period text ends with the mark, so its absence below can only
    // come from the settings.
    EXPECT_EQ(PrintInto(f, kUtiwakeKaikake, QStringLiteral("令和 6年 4月 1日～令和 7年 3月31日（中間申告）"), true), 13);
    const QString t = TestPdfText(f);
    auto has = [&t](const char* s) { return t.contains(QString::fromUtf8(s).normalized(QString::NormalizationForm_KC)); };
    EXPECT_TRUE(has("買掛金（未払金・未払費用）の内訳書")) << t.toStdString();
    EXPECT_TRUE(has("（法0302-9）"));
    EXPECT_TRUE(has("承")) << "seal boxes";
    EXPECT_TRUE(has("600,000")) << "the page total";
    EXPECT_TRUE(has("同上")) << "rows after the first of the page";
    EXPECT_FALSE(has("P-"));
    EXPECT_FALSE(has("商号"));
    EXPECT_FALSE(has("中間申告")) << "no interim mark without its style";

    // A statement without rows still prints its empty form.
    const QString e = Pdf(QStringLiteral("empty"));
    // The three partners are suppliers, which leaves the receivables side empty. One page must
    // still come out and count as a successful print.
    EXPECT_EQ(PrintInto(e, kUtiwakeUrikake), 13);
    EXPECT_EQ(TestPdfPages(e), 1);
}

// The period and the page number each come with their frame, shown and
// hidden with their label.
TEST_F(Utiwake, ThePeriodAndThePageNumberShowTheirFramesWithTheirLabels)
{
    AddPartner(true, 1, QStringLiteral("得意先1"), 100000);
    TUtiwakeIni::WriteDefaultsIfMissing();
    // The two settings are tried in all four combinations. The mixed ones matter most: a frame
    // tied to the other setting would still pass when both are on or both are off.
    const struct {
        const char* CalcTerm;
        const char* PageNo;
        bool Period;
    } cases[] = {{"1", "1", true}, {"0", "0", false}, {"1", "0", true}, {"0", "1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("CalcTerm ") + c.CalcTerm + " PageNo " + c.PageNo);
        Set("CalcTerm", c.CalcTerm);
        Set("PageNo", c.PageNo);
        Set("TyukanTitle", "0");
        TTestPdfPrint pdf(Pdf(QStringLiteral("frames%1%2").arg(QLatin1String(c.CalcTerm), QLatin1String(c.PageNo))));
        // The form is run here and not through PrintInto because its labels and frames are
        // examined after Execute, when PrintInto would already have destroyed it.
        std::unique_ptr<TFMQBPRUTIWAKE> r(TFMQBPR_001::Create<TFMQBPRUTIWAKE>(nullptr));
        r->SetMenuString(QStringLiteral("I2_1"));
        ASSERT_EQ(r->Execute(kUtiwakeUrikake, QStringLiteral("令和 6年 4月 1日～令和 7年 3月31日"), 202404, false), 13);
        const bool pageNo = QLatin1String(c.PageNo) == QLatin1String("1");
        const struct {
            const char* Label;
            const char* Frame;
            bool Shown;
        } parts[] = {{"qlblFiscalYear", "qshpFiscalYearLine", c.Period}, {"qlblPageNo", "qshpPageNo", pageNo}};
        for (const auto& p : parts) {
            // The parts are looked up by component name. A missing name or a different type gives
            // a null pointer, and the ASSERT ends the test before it is used.
            auto* label = dynamic_cast<TssQRLabel*>(r->FindComponent(QLatin1String(p.Label)));
            auto* frame = dynamic_cast<TssQRShape*>(r->FindComponent(QLatin1String(p.Frame)));
            ASSERT_NE(label, nullptr) << p.Label;
            ASSERT_NE(frame, nullptr) << p.Frame;
            EXPECT_EQ(label->Enabled(), p.Shown) << p.Label;
            EXPECT_EQ(frame->Enabled(), p.Shown) << p.Frame;
        }
    }
}

TEST_F(Utiwake, TheFileHoldsTheRowsByteForByteAndIsLogged)
{
    // The name contains a comma and the balance is large enough for thousands separators, so both
    // fields must be quoted, while 小口 with 5 stays plain. The codes run against the balances,
    // which shows that the file is ordered by balance, not by code.
    AddPartner(true, 12, QStringLiteral("株式会社,テスト"), 1234567, 202404, QStringLiteral("東京都"), QStringLiteral("港区1-2"));
    AddPartner(true, 3, QStringLiteral("小口"), 5);
    TUtiwakeIni::WriteDefaultsIfMissing();
    QString logged;
    int logKind = 0;
    TDMUTIWAKE::SetLogFunc([&](const QString& MenuId, const QString& Note, int Kind) {
        logged = MenuId + QLatin1Char('|') + Note;
        logKind = Kind;
        return true;
    });
    QString proposed;
    const QString file = FDir.filePath(QStringLiteral("out.csv"));
    // Answers in place of the file dialog: keeps the proposed name for the check below and hands
    // back a path in the temporary directory.
    SetExportFileDialogFunc([&](const QString&, const QString& DefaultName, QString& FileName) {
        proposed = DefaultName;
        FileName = file;
        return true;
    });
    // The owner supplies the menu string: the "I2_1" set on it is what turns up in the log entry.
    TFMQBPSUTIWAKE owner(nullptr);
    owner.SetMenuString(QStringLiteral("I2_1"));
    TDMUTIWAKE dm(&owner);
    dm.MakeMeisaiList(kUtiwakeUrikake, 202404);
    ASSERT_EQ(dm.MeisaiList->Count(), 2);
    ASSERT_TRUE(dm.ExportCSV(kUtiwakeUrikake));
    // Only the end is compared, which leaves open any folder in front of the proposed name.
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("007売掛金.csv"))) << proposed.toStdString();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The bytes are compared after encoding, so the code page, the CRLF endings and the one-byte
    // half-width ｱ are all covered. Each row has the heading's eleven fields, and the empty ones
    // keep their commas. The two address parts are joined without a separator.
    const QByteArray expected = QStringEncoder("windows-31j").encode(QStringLiteral(
        "科目コード,補助コード,取引先コード,取引先頭文字,表示順,科目,相手先,所在地(住所),期末現在高,摘要,合計区分\r\n"
        "1122,,12,ｱ,,売掛金,\"株式会社,テスト\",東京都港区1-2,\"1,234,567\",,\r\n"
        "1122,,3,ｱ,,売掛金,小口,,5,,\r\n"));
    EXPECT_EQ(in.readAll(), expected);
    EXPECT_EQ(logged, QStringLiteral("I2_1|") + file);
    EXPECT_EQ(logKind, 17);

    // The pooled row carries no partner code; a cancelled dialog writes
    // nothing.
    Set("AllCstm", "0");
    AddPartner(true, 4, QStringLiteral("六番目"), 1);
    for (int i = 5; i <= 8; ++i)
        AddPartner(true, i, QStringLiteral("他%1").arg(i), 2);
    // A new data module collects the rows again under the changed setting. Seven partners now
    // exist with 1,234,567, 5, four times 2, and 1. Five keep their rows, so one 2 and the 1 are
    // pooled as 3.
    TDMUTIWAKE dm2(&owner);
    dm2.MakeMeisaiList(kUtiwakeUrikake, 202404);
    const QStringList lines = dm2.CsvLines();
    EXPECT_EQ(lines.last(), QStringLiteral("1122,,,,,売掛金,その他相手先,,3,,")) << lines.join('\n').toStdString();
    SetExportFileDialogFunc([](const QString&, const QString&, QString&) { return false; });
    // The file of the first export must go first, or its presence would hide whether the cancelled
    // export wrote anything.
    QFile::remove(file);
    EXPECT_FALSE(dm2.ExportCSV(kUtiwakeUrikake));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(Utiwake, AnItemnm2ThatIsNoNumberFailsThePrintWithTheConversionError)
{
    AddPartner(true, 1, QStringLiteral("甲"), 600000);
    TUtiwakeIni::WriteDefaultsIfMissing();
    Set("Itemnm2", "x");
    Messages.clear();
    // ItemCaption throws for this value. Execute turns the exception into the result 3 and a
    // single message, so the caller sees a failed print and not an exception.
    EXPECT_EQ(PrintInto(Pdf(QStringLiteral("bad")), kUtiwakeUrikake), 3);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages.front().Text.contains(QStringLiteral("'x' is not a valid integer value")))
        << Messages.front().Text.toStdString();
    // The same partner prints once the value is a number again, so the failure came from the
    // setting alone and left nothing behind that blocks the next print.
    Set("Itemnm2", "2");
    Messages.clear();
    EXPECT_EQ(PrintInto(Pdf(QStringLiteral("good")), kUtiwakeUrikake), 13);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(Utiwake, TheFileTakesTheFiveRowRuleOnlyForAllCstmZero)
{
    // seven small balances: the rule lists five and pools two
    for (int i = 1; i <= 7; ++i)
        AddPartner(true, i, QStringLiteral("相手%1").arg(i), 10 - i);
    TUtiwakeIni::WriteDefaultsIfMissing();
    // The two outputs read AllCstm from opposite ends. The file pools only for "0", the statement
    // lists everyone only for "1". An empty or unknown value therefore gives seven rows in the
    // file but six on the statement: five partners and the pool of 4 + 3.
    const struct {
        const char* AllCstm;
        int FileRows;
        int StatementRows;
    } cases[] = {{"0", 6, 6}, {"1", 7, 7}, {"", 7, 6}, {"2", 7, 6}};
    TFMQBPSUTIWAKE owner(nullptr);
    owner.SetMenuString(QStringLiteral("I2_1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.AllCstm);
        Set("AllCstm", c.AllCstm);
        TDMUTIWAKE dm(&owner);
        dm.MakeMeisaiList(kUtiwakeUrikake, 202404);
        EXPECT_EQ(dm.MeisaiList->Count(), c.FileRows);
        TUtiwakeIni ini;
        ini.Read();
        // The flag for zero balances is on, but no partner here has one, so the row count depends
        // on AllPartners alone.
        const TUtiwakeRows rows = UtiwakeCollectRows(&owner, kUtiwakeUrikake, 202404, ini.AllPartners(), true, false);
        EXPECT_EQ(rows.Rows.size(), c.StatementRows);
    }
}

// One long session on a single screen: each block starts from the state the previous one left,
// such as the month, the ticks and the stored settings, so the order of the blocks matters.
TEST_F(Utiwake, ThePrintSettingsScreenByKeys)
{
    DMQB_MASTER = new TDMQB_MASTER(nullptr);
    // The link's first month a year back: the list starts at index 48.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET QB_START_YM = 202304"));
    // The screen deletes itself on closing, so no smart pointer may own it. The QPointer turns
    // null at that moment and is what the end of the test waits for.
    auto* w = new TFMQBPSUTIWAKE(nullptr);
    QPointer<TFMQBPSUTIWAKE> alive(w);
    w->SetMenuString(QStringLiteral("I2_1"));
    w->Execute();
    QApplication::processEvents();
    // The defaults are written on the first opening.
    EXPECT_EQ(ReadCompanyIni(TUtiwakeIni::Section(), QStringLiteral("ItemnmStyle")), QStringLiteral("1"));
    EXPECT_EQ(ReadCompanyIni(TUtiwakeIni::Section(), QStringLiteral("AllCstm")), QStringLiteral("0"));
    EXPECT_TRUE(w->chkUrikake->Checked());
    EXPECT_TRUE(w->rbOver->Checked());
    // Listing zero balances makes sense only with every partner listed, so the box stays off while
    // the five-row rule is chosen.
    EXPECT_FALSE(w->chkZeroVisible->isEnabled());

    // April 2023 (index 48) to April 2024, the current month chosen.
    ASSERT_EQ(w->cmbYM->Items().size(), 13);
    EXPECT_EQ(w->cmbYM->ItemIndex(), 12);
    EXPECT_EQ(w->iSelectedYM, 202404);
    EXPECT_EQ(w->lblMosCnt->Caption(), QStringLiteral("（期首から 1か月）"));
    EXPECT_EQ(w->lblKaikei->Caption(), QStringLiteral("令和 6年 4月 1日～令和 7年 3月31日"));
    EXPECT_TRUE(w->rbKakutei->Checked());
    // The sixth month of the fiscal year chooses the interim return, the
    // seventh cannot have one.
    w->cmbYM->SetFocus();
    // Six steps up from April 2024 lead to October 2023, the seventh month of a year starting in
    // April. The period changes with it to the previous fiscal year.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(w->cmbYM, Qt::Key_Up);
    EXPECT_EQ(w->iSelectedYM, 202310);
    EXPECT_FALSE(w->rbTyukan->isEnabled());
    EXPECT_TRUE(w->rbKakutei->Checked());
    EXPECT_EQ(w->lblKaikei->Caption(), QStringLiteral("令和 5年 4月 1日～令和 6年 3月31日"));
    QTest::keyClick(w->cmbYM, Qt::Key_Up);
    EXPECT_EQ(w->iSelectedYM, 202309);
    EXPECT_TRUE(w->rbTyukan->Checked());
    EXPECT_TRUE(w->rbTyukan->isEnabled());
    EXPECT_EQ(w->lblMosCnt->Caption(), QStringLiteral("（期首から 6か月）"));

    // Enter walks on to the boxes; unticking receivables unticks the tax.
    w->chkCalcTax->SetChecked(true);
    w->chkUrikake->SetFocus();
    QTest::keyClick(w->chkUrikake, Qt::Key_Space);
    EXPECT_FALSE(w->chkUrikake->Checked());
    EXPECT_FALSE(w->chkCalcTax->Checked());
    EXPECT_FALSE(w->chkCalcTax->isEnabled());
    EXPECT_FALSE(w->btnPrvUrikake->isEnabled());
    QTest::keyClick(w->chkUrikake, Qt::Key_Space);
    EXPECT_TRUE(w->chkCalcTax->isEnabled());

    // Print start runs the ticked statements in order with the period;
    // the first one cancelled stops the second.
    QStringList runs;
    Word answer = 13;
    TFMQBPSUTIWAKE::SetStatementFunc([&](TFMQBPRUTIWAKE*, const QString& Chohyo, const QString& Tern, int Ym, bool Tyukan) {
        runs << QStringLiteral("%1 %2 %3 %4").arg(Chohyo, Tern).arg(Ym).arg(Tyukan ? QStringLiteral("true") : QStringLiteral("false"));
        return answer;
    });
    w->rbAllCstm->SetFocus();
    QTest::keyClick(w->rbAllCstm, Qt::Key_Space);
    EXPECT_TRUE(w->chkZeroVisible->isEnabled());
    w->btnPrint->SetFocus();
    QTest::keyClick(w->btnPrint, Qt::Key_Space);
    // Both statements receive the same period, month and interim flag, with the interim mark
    // already appended to the period text by the screen.
    EXPECT_EQ(runs, (QStringList{"URIKAKE 令和 5年 4月 1日～令和 6年 3月31日（中間申告） 202309 true",
                                 "KAIKAKE 令和 5年 4月 1日～令和 6年 3月31日（中間申告） 202309 true"}));
    EXPECT_EQ(ReadCompanyIni(TUtiwakeIni::Section(), QStringLiteral("AllCstm")), QStringLiteral("1"))
        << "the screen's settings are written at the output";
    runs.clear();
    answer = 3;
    EXPECT_FALSE(w->PrintStatements());
    EXPECT_EQ(runs.size(), 1);

    // Invoices to be printed again block the receivables statement, not
    // the payables one.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, 1)"));
    // The invoice date falls in September 2023, the month chosen on the screen at this point.
    Conn()->ExecSQL(QStringLiteral(
        "INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, IS_LAST_BIL, KND_NEED_PRT) VALUES (1, 1, 20230920, 1, 1)"));
    runs.clear();
    answer = 13;
    Messages.clear();
    EXPECT_FALSE(w->PrintStatements());
    // The check comes before any output: with both boxes ticked the payables statement isn't
    // printed either. Only after receivables are unticked does it run.
    EXPECT_TRUE(runs.isEmpty());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, LoadStr(4538));
    w->chkUrikake->SetChecked(false);
    w->UpdateEnabling();
    EXPECT_TRUE(w->PrintStatements());
    EXPECT_EQ(runs, (QStringList{"KAIKAKE 令和 5年 4月 1日～令和 6年 3月31日（中間申告） 202309 true"}));

    // Nothing ticked: the focus goes to the receivables box; no output
    // right: refused.
    w->chkKaikake->SetChecked(false);
    runs.clear();
    w->btnPrint->SetFocus();
    EXPECT_FALSE(w->PrintStatements());
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_TRUE(w->chkUrikake->hasFocus() || QApplication::focusWidget() == w->chkUrikake);
    // Payables are ticked again and receivables stay off, so neither an empty choice nor the
    // waiting invoice can be the cause of the refusal below.
    w->chkKaikake->SetChecked(true);
    TStringList none;
    TStringList* old = TLK_EXEINFO.OutputMenuIdList;
    TLK_EXEINFO.OutputMenuIdList = &none;
    Messages.clear();
    EXPECT_FALSE(w->PrintStatements());
    // The old list is put back before the ASSERT. A failing ASSERT returns at once and would leave
    // the global pointing to a local that no longer exists.
    TLK_EXEINFO.OutputMenuIdList = old;
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("印刷する権限がありません。"));

    // "ｷｬﾝｾﾙ" closes the screen, which frees itself.
    QTest::keyClick(w, Qt::Key_Escape);
    // A deferred delete is carried out only when its event is delivered, so the events are sent
    // explicitly. The loop gives up after five rounds of 20 ms, and the check below then fails
    // instead of hanging.
    for (int i = 0; i < 5 && alive; ++i) {
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(alive.isNull());
}

TEST_F(Utiwake, BothStatementsGoIntoOnePdfAndACancelledFirstPrintsNeither)
{
    AddPartner(true, 1, QStringLiteral("得意先"), 700000);
    AddPartner(false, 1, QStringLiteral("仕入先"), 800000);
    std::unique_ptr<TFMQBPSUTIWAKE> w(new TFMQBPSUTIWAKE(nullptr));
    w->SetMenuString(QStringLiteral("I2_1"));
    // The form's show handler is called directly, so the screen prepares itself without a window
    // being opened.
    w->FormShow(w.get());
    const QString f = Pdf(QStringLiteral("both"));
    {
        TTestPdfPrint pdf(f);
        EXPECT_TRUE(w->PrintStatements());
    }
    ASSERT_EQ(TestPdfPages(f), 2);
    EXPECT_TRUE(TestPdfText(f, 1).contains(QStringLiteral("700,000")));
    EXPECT_TRUE(TestPdfText(f, 2).contains(QStringLiteral("800,000")));

    const QString g = Pdf(QStringLiteral("cancelled"));
    {
        TTestPdfPrint pdf(g);
        // Installed after the PDF object so that this answer is the one in force. Returning 0
        // cancels the file choice of the first statement, and the run must end there without a
        // file.
        SetSelPDFFileFunc([](QString&, int&) { return 0; });
        EXPECT_FALSE(w->PrintStatements());
    }
    EXPECT_FALSE(QFile::exists(g));
}

TEST_F(Utiwake, TheStyleDialogByKeys)
{
    // The two captions differ only in the gap before 印: one more half-width blank for 17 than for
    // 18.
    EXPECT_EQ(TFMQBPSUTIWAKESTYLE::ItemsCaption(18), QStringLiteral("印刷項目(印刷する項目に　印)"));
    EXPECT_EQ(TFMQBPSUTIWAKESTYLE::ItemsCaption(17), QStringLiteral("印刷項目(印刷する項目に　 印)"));
    TUtiwakeIni::WriteDefaultsIfMissing();
    // The dialog reads the settings as it opens, so both values must be stored before it is
    // created. 9 is none of the choices.
    Set("Itemnm2", "9");
    Set("TotalPrint", "0");
    std::unique_ptr<TFMQBPSUTIWAKESTYLE> d(new TFMQBPSUTIWAKESTYLE(nullptr));
    d->show();
    QApplication::processEvents();
    EXPECT_TRUE(d->rbItemnm2[0]->Checked()) << "an unknown value chooses 空欄";
    EXPECT_TRUE(d->rbItemnm2[0]->hasFocus());
    EXPECT_FALSE(d->rbTotalAll->isEnabled()) << "the total's styles need the total row";
    EXPECT_TRUE(d->chkMark->Checked());
    QTest::mouseClick(d->chkMark, Qt::LeftButton);
    EXPECT_TRUE(d->chkMark->Checked()) << "the caption's mark stays ticked";

    // Keys: the ditto option, the total row on with page totals, the
    // seal boxes on.
    QTest::keyClick(d->rbItemnm2[0], Qt::Key_Right);
    EXPECT_TRUE(d->rbItemnm2[1]->Checked());
    d->chkTotalPrint->SetFocus();
    QTest::keyClick(d->chkTotalPrint, Qt::Key_Space);
    EXPECT_TRUE(d->rbTotalAll->isEnabled());
    d->rbTotalPage->SetFocus();
    QTest::keyClick(d->rbTotalPage, Qt::Key_Space);
    d->chkInkan->SetFocus();
    QTest::keyClick(d->chkInkan, Qt::Key_Space);
    // Cancel writes nothing, OK writes the twelve keys.
    d->StoreSettings();
    EXPECT_EQ(ReadCompanyIni(TUtiwakeIni::Section(), QStringLiteral("Itemnm2")), QStringLiteral("2"));
    EXPECT_EQ(ReadCompanyIni(TUtiwakeIni::Section(), QStringLiteral("TotalPrint")), QStringLiteral("1"));
    EXPECT_EQ(ReadCompanyIni(TUtiwakeIni::Section(), QStringLiteral("TotalStyle")), QStringLiteral("0"));
    EXPECT_EQ(ReadCompanyIni(TUtiwakeIni::Section(), QStringLiteral("Inkan")), QStringLiteral("1"));
    EXPECT_EQ(ReadCompanyIni(TUtiwakeIni::Section(), QStringLiteral("UrikakePrint")), QStringLiteral("1"))
        << "the screen's keys stay";
}

// Both files come from one button press, so the test checks their order, their contents and that
// the invoice check stops the whole run.
TEST_F(Utiwake, TheFileButtonWritesOneFileAStatementAfterTheInvoiceCheck)
{
    DMQB_MASTER = new TDMQB_MASTER(nullptr);
    AddPartner(true, 1, QStringLiteral("得意先"), 700000);
    AddPartner(false, 1, QStringLiteral("仕入先"), 800000);
    TDMUTIWAKE::SetLogFunc([](const QString&, const QString&, int) { return true; });
    QStringList asked;
    // Each question is counted and its number becomes the file name, so the receivables land in
    // 1.csv and the payables in 2.csv without overwriting each other.
    SetExportFileDialogFunc([&](const QString&, const QString& DefaultName, QString& FileName) {
        asked << QFileInfo(DefaultName).fileName();
        FileName = FDir.filePath(QString::number(asked.size()) + QStringLiteral(".csv"));
        return true;
    });
    std::unique_ptr<TFMQBPSUTIWAKE> w(new TFMQBPSUTIWAKE(nullptr));
    w->SetMenuString(QStringLiteral("I2_1"));
    w->FormShow(w.get());
    w->ExportFiles();
    EXPECT_EQ(asked, (QStringList{"007売掛金.csv", "007買掛金.csv"}));
    // A file that can't be opened gives an empty text, so a missing export shows up as a failed
    // check on its contents.
    auto read = [this](const char* Name) {
        QFile f(FDir.filePath(QLatin1String(Name)));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        QStringDecoder dec("windows-31j");
        return QString(dec.decode(f.readAll()));
    };
    // The partners have no address, hence the two commas in a row. The amount is quoted because of
    // its thousands separator.
    EXPECT_TRUE(read("1.csv").contains(QStringLiteral("得意先,,\"700,000\"")));
    EXPECT_TRUE(read("2.csv").contains(QStringLiteral("仕入先,,\"800,000\"")));

    // Invoices waiting to be printed again: error 360 and no file at all,
    // as the receivables file comes first.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, 1)"));
    // This time the invoice is dated April 2024, the month the screen starts with, as no other
    // month is chosen in this test.
    Conn()->ExecSQL(QStringLiteral(
        "INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, IS_LAST_BIL, KND_NEED_PRT) VALUES (1, 1, 20240420, 1, 1)"));
    asked.clear();
    Messages.clear();
    w->ExportFiles();
    // No file name was asked for, so the check runs before the dialog and the payables file isn't
    // attempted after the refusal.
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].ErrorCode, 360);
}

} // namespace
