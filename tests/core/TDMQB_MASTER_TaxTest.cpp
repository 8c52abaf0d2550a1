// TDMQB_MASTER: rounding, tax tables, business kinds, number and date texts,
// fixed names, menu names and print-log texts.
#include "support/CoreDbFixture.h"
#include "core/QBKindRec.h"
#include "core/TDMQB_MASTER.h"
#include "shell/QBCommon.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TFMQBMsgJigyoKind6.h"
#include "platform/db/FDConnection.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>


// Installs a message hook that records what the user would have been told.
struct TaxTestMessages {
    // Messages are kept in the order they arrive, so a test can check their number and wording,
    // and an empty list shows that nothing was reported.
    QStringList Shown;
    TaxTestMessages()
    {
        // The hook is set through a static call and holds this object's address, so it may only
        // stay installed while the object lives.
        TDMQB_MASTER::SetTaxMessageHook([this](const QString& m) { Shown << m; });
    }
    // Removing the hook here keeps a later message from being written into a list that no longer
    // exists, also when a failed ASSERT leaves the test early.
    ~TaxTestMessages() { TDMQB_MASTER::SetTaxMessageHook({}); }
};


// Module without a database: pure functions only.
class TaxPure : public ::testing::Test {
protected:
    void SetUp() override { FMaster = std::make_unique<TDMQB_MASTER>(nullptr); }
    void TearDown() override
    {
        FMaster.reset();
        // TLK_EXEINFO is global and PrintLogTexts changes its EBookEdition. Clearing it here keeps
        // that setting out of the next test even if the test stopped before putting it back.
        TLK_EXEINFO.Clear();
    }
    TDMQB_MASTER* M() const { return FMaster.get(); }

private:
    std::unique_ptr<TDMQB_MASTER> FMaster;
};

// Module on a company database whose control row the tests change.
class TaxDb : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the module would be built on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        FMaster = std::make_unique<TDMQB_MASTER>(nullptr);
        // The global only borrows the module; FMaster remains the owner and decides how long the
        // pointer is good for.
        DMQB_MASTER = FMaster.get();
    }
    void TearDown() override
    {
        // The module goes first, while the database fixture it was built on is still up.
        FMaster.reset();
        CoreDbFixture::TearDown();
    }
    TDMQB_MASTER* M() const { return FMaster.get(); }

    // Columns: names from this test's own literals only.
    void SetCtrl(const QStringList& Columns, const QVariantList& Values)
    {
        // Each column becomes "NAME = :NAME", and Values must list its entries in the same order
        // as Columns. A partial list is fine: columns not named keep what an earlier call in the
        // same test stored.
        QStringList sets;
        for (const QString& c : Columns)
            sets << c + QStringLiteral(" = :") + c;
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET ") + sets.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE REC_NO = 1"),
                        Values);
        // The UPDATE goes straight to the table, so DM_CTRLINFO has to read the row again before
        // the module is asked anything that depends on it.
        DM_CTRLINFO->Refresh();
    }
    void SetTables(int OldYmd, QList<int> OldRit, int NewYmd, QList<int> NewRit)
    {
        // Rates are in hundredths of a percent, so 800 shows as " 8.0%" and 1000 as "10.0%". A
        // list shorter than five is filled up with 10000, the value that marks a slot without a
        // rate: {800} is stored as 800, 10000, 10000, 10000, 10000.
        QStringList cols{QStringLiteral("OLD_CMTX_YMD"), QStringLiteral("NEW_CMTX_YMD")};
        QVariantList vals{OldYmd, NewYmd};
        for (int i = 0; i < 5; ++i) {
            // Names and values are added in the same old-then-new order on each pass; changing one
            // line without the other would put rates into the wrong table.
            cols << QStringLiteral("OLD_CMTX_RIT%1").arg(i + 1) << QStringLiteral("NEW_CMTX_RIT%1").arg(i + 1);
            vals << (i < OldRit.size() ? OldRit[i] : 10000) << (i < NewRit.size() ? NewRit[i] : 10000);
        }
        SetCtrl(cols, vals);
    }

private:
    std::unique_ptr<TDMQB_MASTER> FMaster;
};

namespace {

QStringList TaxTestItems(const TStrings& s)
{
    // A plain QStringList lets a test compare the whole content, order included, in one
    // expectation that prints both sides on failure.
    QStringList r;
    for (int i = 0; i < s.Count(); ++i)
        r << s.Strings(i);
    return r;
}

} // namespace

// ---- HasuSyori ---------------------------------------------------------------

TEST_F(TaxPure, HasuSyoriOverKindsFlagsAndSigns)
{
    // One expected result per rounding kind. Kinds 1 to 3 work to whole yen and cut, round half
    // away from zero, and round up; kinds 4 to 6 do the same to tens of yen. Only kinds 3 and 6
    // have an "ex" column because only they react to the extended round-up.
    struct Row {
        double v;
        double k1, k2, k3, k3ex, k4, k5, k6, k6ex;
    };
    // For 12.34 the yen kinds give 12, 12, 13 and the ten-yen kinds 10, 10, 20. Negative amounts
    // mirror positive ones: -12.5 rounds up to -13, away from zero, and not to -12.
    const Row rows[] = {
        {12.34, 12, 12, 13, 13, 10, 10, 20, 20},
        {12.5, 12, 13, 13, 13, 10, 10, 20, 20},
        {-12.5, -12, -13, -13, -13, -10, -10, -20, -20},
        {12.05, 12, 12, 12, 13, 10, 10, 20, 20},
        {19.99, 19, 20, 20, 20, 10, 20, 20, 20},
        {0, 0, 0, 0, 0, 0, 0, 0, 0},
        // The guard digit: kind 3 drops what is below 0.1 yen, kind 6 the
        // fraction of a yen, unless the extended round-up is on.
        {100.05, 100, 100, 100, 101, 100, 100, 100, 110},
        {100.15, 100, 100, 101, 101, 100, 100, 100, 110},
        {100.5, 100, 101, 101, 101, 100, 100, 100, 110},
        {101, 101, 101, 101, 101, 100, 100, 110, 110},
    };
    TaxTestMessages msgs;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.v);
        for (bool ex : {false, true}) {
            // The unused entry at index 0 lets the kind number serve directly as the index. Whole
            // numbers are exact in a double, so EXPECT_EQ without a tolerance is right here.
            const double expected[7] = {0, r.k1, r.k2, ex ? r.k3ex : r.k3, r.k4, r.k5, ex ? r.k6ex : r.k6};
            for (int kind = 1; kind <= 6; ++kind) {
                SCOPED_TRACE(testing::Message() << "kind " << kind << " ex " << ex);
                EXPECT_EQ(M()->HasuSyori(kind, 0, ex, r.v), expected[kind]);
                // Kind 0 takes the company's kind, and the company's kind
                // does not matter when a kind is given.
                EXPECT_EQ(M()->HasuSyori(0, kind, ex, r.v), expected[kind]);
                // 7 is not a valid kind, yet it must cause neither a zero nor a message, since the
                // company's kind is not consulted when one is given.
                EXPECT_EQ(M()->HasuSyori(kind, 7, ex, r.v), expected[kind]);
            }
        }
    }
    EXPECT_TRUE(msgs.Shown.isEmpty());
    // Cutting -0.4 can leave a negative zero, which compares equal to 0 and so passes EXPECT_EQ.
    // Only the sign bit shows the difference, and a formatted text could otherwise read "-0".
    EXPECT_FALSE(std::signbit(M()->HasuSyori(1, 0, false, -0.4)));
}

TEST_F(TaxPure, HasuSyoriRefusesAnUnknownKind)
{
    TaxTestMessages msgs;
    // An invalid kind does not fall back to the company's kind, although 1 would be valid: the
    // result is 0 and one message is shown.
    EXPECT_EQ(M()->HasuSyori(7, 1, false, 12.5), 0);
    EXPECT_EQ(M()->HasuSyori(-1, 1, true, 12.5), 0);
    EXPECT_EQ(M()->HasuSyori(0, 0, false, 12.5), 0); // no company kind either
    EXPECT_EQ(M()->HasuSyori(0, 9, false, 12.5), 0);
    ASSERT_EQ(msgs.Shown.size(), 4);
    for (const QString& m : msgs.Shown)
        EXPECT_EQ(m, QStringLiteral("端数処理区分が正しくありません"));
}

TEST_F(TaxPure, KeisanHasuSyoriRoundsTheProductNotItsBinaryNoise)
{
    // 0.29 * 100 is 28.999999999999996 in binary; the amount is 29.
    EXPECT_EQ(M()->KeisanHasuSyori(1, 0, false, 0.29, 100), 29);
    // The product 100.05 lies below the guard digit, so kind 3 drops the 0.05 and gives 100, while
    // the extended round-up on the next line takes it to 101.
    EXPECT_EQ(M()->KeisanHasuSyori(3, 0, false, 33.35, 3), 100); // 100.05
    EXPECT_EQ(M()->KeisanHasuSyori(3, 0, true, 33.35, 3), 101);
    // Kind 0 hands over to company kind 2, and the half goes away from zero: -12.5 becomes -13.
    EXPECT_EQ(M()->KeisanHasuSyori(0, 2, false, -2.5, 5), -13);  // -12.5
}

// ---- number texts ------------------------------------------------------------------

TEST_F(TaxPure, SyousuDispCutsTowardZeroAndKeepsTwelveCharacters)
{
    struct Row {
        int keta;
        double v;
        const char* text;
    };
    // Valid decimals are 0 to 4; anything else gives an empty text. The separators are dropped as
    // soon as the text with them would exceed 12 characters: "1,234,567.80" has exactly 12 and
    // keeps them, one more decimal makes 13 and gives "1234567.800".
    const Row rows[] = {
        {0, 1234.56, "1,234"},
        {2, 1234.5678, "1,234.56"},  // cut, not rounded
        {4, 0.12345, "0.1234"},
        {1, -12.35, "-12.3"},
        {3, 0, "0.000"},
        {2, 1234567.8, "1,234,567.80"},     // exactly 12 characters: kept
        {3, 1234567.8, "1234567.800"},      // 13 with separators: dropped
        {0, 123456789012.0, "123456789012"},
        {5, 1, ""},
        {-1, 1, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.keta << " " << r.v);
        EXPECT_EQ(M()->SyousuDisp(r.keta, r.v), QString::fromUtf8(r.text));
        // The old content proves that the by-reference form writes its output in every row,
        // including those whose result is empty.
        QString t = QStringLiteral("old");
        M()->SyousuDisp(r.keta, t, r.v);
        EXPECT_EQ(t, QString::fromUtf8(r.text));
    }
}

TEST_F(TaxPure, JisyaSuryoTankaDispShowTheCompanyDecimalsAndUpToFour)
{
    struct Row {
        int keta;
        double v;
        const char* text;
    };
    // Here the first number is the least count of decimals, not the exact one: 1234.5 with 0 still
    // shows "1,234.5", and 1234 with 1 shows "1,234.0". Beyond four decimals the value is rounded,
    // so 1.23456 gives "1.2346" where SyousuDisp would cut. The 12-character limit on separators
    // is the same.
    const Row rows[] = {
        {0, 1234, "1,234"},
        {0, 1234.5, "1,234.5"},
        {1, 1234, "1,234.0"},
        {2, 1234.5, "1,234.50"},
        {3, 0.5, "0.500"},
        {4, 1, "1.0000"},
        {2, 1.23456, "1.2346"},
        {0, -0.25, "-0.25"},
        {4, 1234567.1234, "1234567.1234"}, // 14 with separators
        {2, 12345678.5, "12345678.50"},    // 13 with separators
        {1, 1234567.5, "1,234,567.5"},     // 11: kept
        {5, 1, ""},
    };
    using Result = QString (TDMQB_MASTER::*)(int, double);
    using VarForm = void (TDMQB_MASTER::*)(int, QString&, double);
    // Both forms of a function share one name, so the two pointer types are what select the
    // overload. All three functions must give identical texts and therefore run through the same
    // rows.
    const std::pair<Result, VarForm> forms[] = {
        {&TDMQB_MASTER::JisyaSyousuDisp, &TDMQB_MASTER::JisyaSyousuDisp},
        {&TDMQB_MASTER::SuryoDisp, &TDMQB_MASTER::SuryoDisp},
        {&TDMQB_MASTER::TankaDisp, &TDMQB_MASTER::TankaDisp},
    };
    for (const auto& [result, var] : forms) {
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << r.keta << " " << r.v);
            EXPECT_EQ((M()->*result)(r.keta, r.v), QString::fromUtf8(r.text));
            QString t = QStringLiteral("old");
            (M()->*var)(r.keta, t, r.v);
            EXPECT_EQ(t, QString::fromUtf8(r.text));
        }
    }
}

// ---- business kinds -------------------------------------------------------------------

TEST_F(TaxPure, BusinessKindsAndTheirNames)
{
    TKindRec rec;
    // The wrong content shows that the array is replaced and not appended to.
    rec.KIND_ARRAY = {9, 9};
    // The sixth kind exists from 20150401 on, so the day before still yields five. Get_MaxKind
    // takes no date and answers 6.
    M()->Get_KindArray(20150331, rec);
    EXPECT_EQ(rec.KIND_ARRAY, (std::vector<int>{1, 2, 3, 4, 5}));
    M()->Get_KindArray(20150401, rec);
    EXPECT_EQ(rec.KIND_ARRAY, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(M()->Get_MaxKind(), 6);

    QString nm = QStringLiteral("x"), s1 = QStringLiteral("y"), s2 = QStringLiteral("z");
    // The values just outside 1 to 6 and a negative one must answer False without writing to any
    // of the three outputs.
    for (int k : {0, 7, -1}) {
        EXPECT_FALSE(M()->GetName_KINDNAME(k, nm, s1, s2));
        EXPECT_EQ(nm + s1 + s2, QStringLiteral("xyz")); // untouched
    }
    ASSERT_TRUE(M()->GetName_KINDNAME(1, nm, s1, s2));
    EXPECT_EQ(nm, QStringLiteral("第１種事業"));
    EXPECT_EQ(s1, QStringLiteral("卸売り分"));
    EXPECT_EQ(s2, QStringLiteral("卸売り"));
    // For the fifth kind the two short names differ, which would reveal outputs filled in the
    // wrong order; for the sixth they are the same.
    ASSERT_TRUE(M()->GetName_KINDNAME(5, nm, s1, s2));
    EXPECT_EQ(s1, QStringLiteral("ｻｰﾋﾞｽ等"));
    EXPECT_EQ(s2, QStringLiteral("ｻｰﾋﾞｽ"));
    ASSERT_TRUE(M()->GetName_KINDNAME(6, nm, s1, s2));
    EXPECT_EQ(nm, QStringLiteral("第６種事業"));
    EXPECT_EQ(s1, QStringLiteral("不動産"));
    EXPECT_EQ(s2, QStringLiteral("不動産"));
    EXPECT_EQ(M()->DispJigyoKND(3), QStringLiteral("第３種事業"));
    EXPECT_EQ(M()->DispJigyoKND(0), QString());
}

TEST_F(TaxPure, KindSixExplanationIsModalAndClosesWithItsButton)
{
    QString caption, buttonCaption;
    // The timer has to be queued before the modal call, because that call does not return until
    // the form closes. With a delay of 0 it fires once the form's own event loop runs.
    QTimer::singleShot(0, [&] {
        // If another widget, or none, is active, both captions stay empty and the checks after the
        // call fail.
        auto* form = dynamic_cast<TFMQBMsgJigyoKind6*>(QApplication::activeModalWidget());
        if (!form)
            return;
        // The captions are copied while the form is known to be open, since the checks run only
        // after it has closed.
        caption = form->Caption();
        buttonCaption = form->btnClose->Caption();
        form->btnClose->Click();
    });
    // Closed by the button; a hang here would mean it never came up modally.
    M()->ShowMessageJigyoKND6();
    EXPECT_EQ(caption, QStringLiteral("解説"));
    EXPECT_EQ(buttonCaption, QStringLiteral("閉じる"));
    EXPECT_TRUE(TFMQBMsgJigyoKind6::MessageText().contains(QStringLiteral("第６種事業")));
}

// ---- fixed names -----------------------------------------------------------------------

TEST_F(TaxPure, HonorificsAndDepositKinds)
{
    const QString spaces = QStringLiteral("　　　　");
    struct Row {
        int code;
        const char* keisyou;
        const char* kouza;
        const char* kouzaLong;
        const char* seikyu;
    };
    // The code column feeds two unrelated lists, honorifics and deposit kinds, so a row may be
    // filled for one and empty for the other. In the last column, kinds 3, 4 and 9 give four
    // full-width spaces, whereas unknown codes such as 6 or 103 give an empty text; the two must
    // not be confused.
    const Row rows[] = {
        {0, "", "", "", ""},
        {1, "御中", "当座預金", "当座預金", "当座預金"},
        {2, "様", "普通預金", "普通預金", "普通預金"},
        {3, "先生", "貯金(振)", "振替貯金(振替口座)", "　　　　"},
        {4, "殿", "貯金(総)", "通常･振替貯金(総合口座)", "　　　　"},
        {5, "", "貯蓄預金", "貯蓄預金", "貯蓄預金"},
        {6, "", "", "", ""},
        {9, "", "その他", "その他", "　　　　"},
        {101, "", "郵貯振替", "郵便貯金(振替口座)", "郵便貯金"},
        {102, "", "郵貯総合", "郵便貯金(総合口座)", "郵便貯金"},
        {103, "", "", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(M()->GetKeisyou(r.code), QString::fromUtf8(r.keisyou));
        EXPECT_EQ(M()->KouzaName(r.code), QString::fromUtf8(r.kouza));
        EXPECT_EQ(M()->KouzaNameLong(r.code), QString::fromUtf8(r.kouzaLong));
        EXPECT_EQ(M()->KouzaNameSeikyu(r.code), QString::fromUtf8(r.seikyu));
    }
}

TEST_F(TaxPure, ReadErrorTexts)
{
    struct Row {
        int no;
        const char* text;
    };
    // Several numbers share a text, such as 7 and 8, and gaps such as 9, 102 and 204 give an empty
    // one. Number 101 is left to the database test further down because its text contains a name
    // from the control row.
    const Row rows[] = {
        {0, ""}, {1, "取引先コード入力"}, {2, "口座を入力"}, {3, "部門を入力"}, {4, "担当者を入力"},
        {5, "事業区分を入力"}, {6, "手形期日を入力"}, {7, "年月日を入力"}, {8, "年月日を入力"}, {9, ""},
        {50, "明細を入力"}, {51, "取引区分を入力"}, {52, "商品を入力"}, {53, "税率を入力"},
        {54, "事業区分を入力"}, {91, "請求書を差し替え"}, {102, ""}, {103, "部門999に集計"},
        {104, "担当者999999に集計"}, {105, "事業区分を消去"}, {106, "手形を消去"}, {153, "商品組999に集計"},
        {154, "事業区分を消去"}, {201, "年月日エラー"}, {202, "年月日エラー"}, {203, "入力不可"}, {204, ""},
        {-1, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(M()->GetReadErrorStr(r.no), QString::fromUtf8(r.text)) << r.no;
}

TEST_F(TaxPure, CheckWtaxAnswersFromTheStringTable)
{
    // Every classification the string table holds is found with its names;
    // a code it lacks answers False and leaves the outputs alone.
    for (int i = 0; i < 28; ++i) {
        // Code, name and short name of one classification sit at the same offset in three blocks
        // starting at 128, 160 and 192. An entry with an empty code is skipped, so the loop checks
        // nothing when the strings are not loaded.
        const QString code = LoadStr(128 + i);
        if (code.isEmpty())
            continue;
        QString name, shortName;
        ASSERT_TRUE(M()->CheckWtax(code, name, shortName)) << code.toStdString();
        EXPECT_EQ(name, LoadStr(160 + i));
        EXPECT_EQ(shortName, LoadStr(192 + i));
    }
    QString name = QStringLiteral("n"), shortName = QStringLiteral("s");
    for (const QString& code : {QStringLiteral("ZZ"), QString()}) {
        EXPECT_FALSE(M()->CheckWtax(code, name, shortName));
        EXPECT_EQ(name, QStringLiteral("n"));
        EXPECT_EQ(shortName, QStringLiteral("s"));
    }
    // Without a first entry in the string table even an ordinary-looking code must answer False.
    if (LoadStr(128).isEmpty()) {
        EXPECT_FALSE(M()->CheckWtax(QStringLiteral("1 "), name, shortName));
    }
}

// ---- menu names and print logs ---------------------------------------------------------

TEST_F(TaxPure, MenuNamesOfLockIds)
{
    EXPECT_EQ(M()->GetMenuName(QStringLiteral("DENMN")), QStringLiteral("伝票入力"));
    EXPECT_EQ(M()->GetMenuName(QStringLiteral("DENURMN")), QStringLiteral("売上伝票の入力"));
    EXPECT_EQ(M()->GetMenuName(QStringLiteral("DENSIMN")), QStringLiteral("仕入伝票の入力"));
    EXPECT_EQ(M()->GetMenuName(QStringLiteral("DENRCVMN")), QStringLiteral("入金伝票の入力"));
    EXPECT_EQ(M()->GetMenuName(QStringLiteral("DENPAYMN")), QStringLiteral("支払伝票の入力"));
    EXPECT_EQ(M()->GetMenuName(QStringLiteral("SEIMN")), QStringLiteral("ＱＢ"));
    // By default the main menu's own captions name the menus.
    EXPECT_EQ(M()->GetMenuName(QStringLiteral("A1_1")),
              QStringLiteral("「") + GetMenuCaptionText(QStringLiteral("A1_1")) + QStringLiteral("」"));
    EXPECT_FALSE(GetMenuCaptionText(QStringLiteral("A1_1")).isEmpty());

    QStringList asked;
    // The replacement records each id it is asked for, which shows how lock ids map to menu ids:
    // FBRENDOMN asks for D2_3 and TORIKOMIMN for I9_1. An empty caption leads to the general name
    // "ＱＢ" instead of empty brackets.
    TDMQB_MASTER::SetMenuCaptionFunc([&](const QString& id) {
        asked << id;
        return id == QLatin1String("D2_3") ? QStringLiteral("ＦＢ連動") : QString();
    });
    EXPECT_EQ(M()->GetMenuName(QStringLiteral("FBRENDOMN")), QStringLiteral("「ＦＢ連動」"));
    EXPECT_EQ(M()->GetMenuName(QStringLiteral("TORIKOMIMN")), QStringLiteral("ＱＢ"));
    EXPECT_EQ(M()->GetMenuName(QStringLiteral("DENMN")), QStringLiteral("伝票入力"));
    // The function refers to the local list asked, so it must be removed before the test ends.
    TDMQB_MASTER::SetMenuCaptionFunc({});
    // Two entries for three calls: DENMN has a fixed name and is answered without asking for a
    // caption.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("D2_3"), QStringLiteral("I9_1")}));
}

TEST_F(TaxPure, PrintLogTexts)
{
    TStringList titles;
    QString text = QStringLiteral("old");
    // An empty title list must clear the text, not leave the old one standing.
    M()->GetOPLogforPrint(&titles, QStringLiteral("E6_1"), text);
    EXPECT_EQ(text, QString());

    titles.Add(QStringLiteral("得意先元帳"));
    M()->GetOPLogforPrint(&titles, QStringLiteral("G1_1"), text);
    EXPECT_EQ(text, QStringLiteral("得意先元帳")); // one title is itself

    titles.Add(QStringLiteral("売上明細表"));
    M()->GetOPLogforPrint(&titles, QStringLiteral("A1_1"), text);
    EXPECT_EQ(text, QStringLiteral("得意先元帳、売上明細表"));
    // With more than one title, G1_1 and G2_1 log a single collective name instead of the joined
    // list. The one-title case above shows that the collective name is not used there.
    M()->GetOPLogforPrint(&titles, QStringLiteral("G1_1"), text);
    EXPECT_EQ(text, QStringLiteral("得意別取引明細表"));
    M()->GetOPLogforPrint(&titles, QStringLiteral("G2_1"), text);
    EXPECT_EQ(text, QStringLiteral("仕入別取引明細表"));
    // This edition setting switches the collective name off, so the same call now joins the
    // titles.
    TLK_EXEINFO.EBookEdition = 1;
    M()->GetOPLogforPrint(&titles, QStringLiteral("G1_1"), text);
    EXPECT_EQ(text, QStringLiteral("得意先元帳、売上明細表"));
    TLK_EXEINFO.EBookEdition = 0;

    // A batch menu logs the titles of its set, in the set's order.
    TStringList trend;
    // The titles are added out of order and with one that does not belong to the set, so the
    // result shows both the reordering and the dropping of "メモ".
    trend.Add(QStringLiteral("商品別売上推移表"));
    trend.Add(QStringLiteral("メモ"));
    trend.Add(QStringLiteral("得意先別粗利推移表"));
    trend.Add(QStringLiteral("得意先別売上推移表"));
    M()->GetOPLogforPrint(&trend, QStringLiteral("E6_5"), text);
    EXPECT_EQ(text, QStringLiteral("得意先別売上推移表、商品別売上推移表、得意先別粗利推移表"));

    // Only titles found in both the set and the list are logged: "X" was not printed and "得意先元帳"
    // is not in the set, which leaves "売上明細表". An empty set means that the menu is not a batch
    // menu.
    TDMQB_MASTER::SetPrintTitleSetFunc([](const QString& id) {
        return id == QLatin1String("E6_1") ? QStringList{QStringLiteral("売上明細表"), QStringLiteral("X")}
                                           : QStringList{};
    });
    M()->GetOPLogforPrint(&titles, QStringLiteral("E6_1"), text);
    EXPECT_EQ(text, QStringLiteral("売上明細表"));
    M()->GetOPLogforPrint(&titles, QStringLiteral("E6_2"), text); // not a batch menu: every title
    EXPECT_EQ(text, QStringLiteral("得意先元帳、売上明細表"));
    // Clearing the function brings the built-in sets back, which the daily and monthly checks
    // below depend on.
    TDMQB_MASTER::SetPrintTitleSetFunc({});

    TStringList daily;
    daily.Add(QStringLiteral("商品別仕入日報(商品組ごと)"));
    daily.Add(QStringLiteral("仕入先別仕入日報"));
    M()->GetOPLogforPrint(&daily, QStringLiteral("B1_5"), text);
    EXPECT_EQ(text, QStringLiteral("仕入先別仕入日報、商品別仕入日報(商品組ごと)"));
    // A batch menu whose set matches no title gives an empty text; it does not fall back to every
    // title as a menu without a set does.
    M()->GetOPLogforPrint(&daily, QStringLiteral("A2_5"), text); // none of the sales set
    EXPECT_EQ(text, QString());

    TStringList monthly;
    monthly.Add(QStringLiteral("買掛金残高一覧表"));
    monthly.Add(QStringLiteral("部門・担当者別仕入月報"));
    monthly.Add(QStringLiteral("仕入先別仕入月報"));
    M()->GetOPLogforPrint(&monthly, QStringLiteral("E7_1"), text);
    EXPECT_EQ(text, QStringLiteral("仕入先別仕入月報、部門・担当者別仕入月報、買掛金残高一覧表"));
}

// ---- on the control row ------------------------------------------------------------------

TEST_F(TaxDb, SelectZeirituTableByStartDates)
{
    struct Row {
        int oldYmd, newYmd, date;
        bool isNew;
    };
    // A start date of 0 means the table is not in use: without an old date the new table answers
    // for any day, and without a new date the old one does. With both set, the latest start
    // already reached wins, a date before both takes the table that starts first, and equal starts
    // give the old table.
    const Row rows[] = {
        {0, 0, 20240101, true},
        {0, 20191001, 20000101, true},
        {20140401, 0, 20300101, false},
        {20140401, 20191001, 20190930, false},
        {20140401, 20191001, 20191001, true},
        {20140401, 20191001, 20000101, false},
        // Tables in the other order: the new one before the old one starts.
        {20191001, 20140401, 20190930, true},
        {20191001, 20140401, 20191001, false},
        {20191001, 20191001, 20191001, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.oldYmd << " " << r.newYmd << " " << r.date);
        SetCtrl({QStringLiteral("OLD_CMTX_YMD"), QStringLiteral("NEW_CMTX_YMD")}, {r.oldYmd, r.newYmd});
        EXPECT_EQ(M()->SelectZeirituTable(r.date), r.isNew);
    }
}

TEST_F(TaxDb, GetZeiList2GivesTheValidTable)
{
    SetTables(20140401, {800, 10000, 10000, 10000, 10000}, 20191001, {1000, 800, 10000, 10000, 10000});
    TaxTestMessages msgs;
    TStringList list;
    list.Add(QString()); // callers put a blank entry first
    // The -1 entries make it visible whether a slot was written.
    QList<int> rates(5, -1);
    // The array of five goes with the number 4. The list receives only real rates, added after
    // what it already holds, while the array gets all five slots including the 10000 ones.
    M()->GetZeiList2(20191001, &list, 4, rates);
    EXPECT_EQ(TaxTestItems(list), (QStringList{QString(), QStringLiteral("10.0%"), QStringLiteral(" 8.0%")}));
    EXPECT_EQ(rates, (QList<int>{1000, 800, 10000, 10000, 10000}));

    list.Clear();
    // One day before the new table starts, the old table and its single rate apply.
    M()->GetZeiList(20190930, &list);
    EXPECT_EQ(TaxTestItems(list), QStringList{QStringLiteral(" 8.0%")});
    EXPECT_TRUE(msgs.Shown.isEmpty());

    // A wrong count or array changes nothing.
    list.Clear();
    // Each call breaks one half of the pair: 5 with five slots, then 4 with four. Both must be
    // refused before anything is written, with one message each.
    QList<int> five(5, -1), four(4, -1);
    M()->GetZeiList2(20191001, &list, 5, five);
    M()->GetZeiList2(20191001, &list, 4, four);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(five, QList<int>(5, -1));
    EXPECT_EQ(four, QList<int>(4, -1));
    EXPECT_EQ(msgs.Shown, QStringList(2, QStringLiteral("配列が正しく定義されていません")));
}

TEST_F(TaxDb, SortZeiListOrdersTheRatesOfBothTables)
{
    // 800 stands in both tables and must appear once. The 0 is a real rate, unlike 10000, and is
    // listed after the positive ones.
    SetTables(20140401, {800, 500, 10000, 10000, 10000}, 20191001, {1000, 800, 0, 10000, 10000});
    TaxTestMessages msgs;
    TStringList list;
    // Unlike GetZeiList2, this method empties the list first, so the stale entry must be gone.
    list.Add(QStringLiteral("stale"));
    QList<Currency> zei(13, Currency(99));
    int syoki = -9;
    // The last argument selects the wording of the fifth entry, "輸  出" for true and "輸  入" for
    // false.
    M()->SortZeiList(20200101, &list, zei, syoki, true);
    EXPECT_EQ(TaxTestItems(list),
              (QStringList{QStringLiteral(" 5.0%"), QStringLiteral(" 8.0%"), QStringLiteral("10.0%"), QStringLiteral(" 0.0%"),
                           QStringLiteral("輸  出"), QStringLiteral("非課税"), QStringLiteral("不課税")}));
    // The array runs parallel to the list in percent, with -1, -2 and -3 for the three entries
    // that have no rate. The remaining slots up to 13 are set to 0, overwriting the 99.
    const QList<Currency> expected{Currency(5), Currency(8), Currency(10), Currency(0), Currency(-1), Currency(-2),
                                   Currency(-3), Currency(0), Currency(0), Currency(0), Currency(0), Currency(0),
                                   Currency(0)};
    EXPECT_EQ(zei, expected);
    EXPECT_EQ(syoki, 2); // NEW_CMTX_RIT1 10.0

    // The date selects only the proposed index, not the rates listed: 20190101 falls in the old
    // table, whose first rate 8.0 is at index 1.
    M()->SortZeiList(20190101, &list, zei, syoki, false);
    EXPECT_EQ(list.Strings(4), QStringLiteral("輸  入"));
    EXPECT_EQ(syoki, 1); // OLD_CMTX_RIT1 8.0
    EXPECT_TRUE(msgs.Shown.isEmpty());

    // One slot too few is refused before the list is emptied, so the seven entries of the previous
    // call are still there.
    QList<Currency> twelve(12, Currency(99));
    M()->SortZeiList(20190101, &list, twelve, syoki, false);
    EXPECT_EQ(msgs.Shown, QStringList{QStringLiteral("配列が正しく定義されていません")});
    EXPECT_EQ(twelve, QList<Currency>(12, Currency(99)));
    EXPECT_EQ(list.Count(), 7);
}

TEST_F(TaxPure, ZeiRituMsgOfThreeSlots)
{
    // The first three arguments are the kinds of the slots, the last three their rates. Kind 1
    // prints the rate of its own slot, 2 to 5 print a fixed word, and 0 and -1 are left out
    // together with their separator.
    EXPECT_EQ(M()->GetZeiRituMsg(1, 2, 3, 800, 0, 0), QStringLiteral(" 8.0％、非課税、不課税"));
    EXPECT_EQ(M()->GetZeiRituMsg(-1, 1, -1, 0, 1000, 0), QStringLiteral("10.0％"));
    EXPECT_EQ(M()->GetZeiRituMsg(5, 4, 0, 0, 0, 0), QStringLiteral("免税、その他"));
}

TEST_F(TaxDb, GetKindFollowsTheTwoPeriods)
{
    // The two periods meet without a gap, and both their first and last days count. A date outside
    // both gives 0.
    SetCtrl({QStringLiteral("OLD_MAIN_KIND"), QStringLiteral("OLD_KIND_SYMD"), QStringLiteral("OLD_KIND_EYMD"),
             QStringLiteral("NEW_MAIN_KIND"), QStringLiteral("NEW_KIND_SYMD"), QStringLiteral("NEW_KIND_EYMD")},
            {2, 20140401, 20190930, 6, 20191001, 0});
    EXPECT_EQ(M()->GetKind(20140331), 0);
    EXPECT_EQ(M()->GetKind(20140401), 2);
    EXPECT_EQ(M()->GetKind(20190930), 2);
    EXPECT_EQ(M()->GetKind(20191001), 6);
    EXPECT_EQ(M()->GetKind(99991231), 6); // open end
    // 99999999 as the end date must act like 0, that is, as no end at all.
    SetCtrl({QStringLiteral("NEW_KIND_EYMD")}, {99999999});
    EXPECT_EQ(M()->GetKind(99991231), 6);
    SetCtrl({QStringLiteral("NEW_KIND_EYMD")}, {20201231});
    EXPECT_EQ(M()->GetKind(20210101), 0);
}

TEST_F(TaxDb, DateTexts)
{
    // The year is that of the Japanese era, 2024 being 6 and 2019 from May on being 1, and each
    // part is padded to two places.
    EXPECT_EQ(M()->TodayDispYMD(), QStringLiteral(" 6年 4月15日")); // 20240415
    EXPECT_EQ(M()->LinkDayDispYMD(20191231), QStringLiteral(" 1年12月31日"));
    QString t = QStringLiteral("old");
    M()->LinkDayDispYMD(0, t);
    EXPECT_EQ(t, QString());
    // February has no 31st, and an impossible date gives an empty text just as 0 does.
    M()->LinkDayDispYMD(20240231, t);
    EXPECT_EQ(t, QString());

    // Held within the processing month April 2024 (1st .. 30th).
    EXPECT_EQ(M()->GepoDispYMD(202404, 20240501), QStringLiteral(" 6年 4月30日"));
    // A date before the month is raised to its first day, and one after it is lowered to its last;
    // a date inside passes unchanged.
    EXPECT_EQ(M()->GepoDispYMD(202404, 20240301), QStringLiteral(" 6年 4月 1日"));
    EXPECT_EQ(M()->GepoDispYMD(202404, 20240410), QStringLiteral(" 6年 4月10日"));
    // The calendar month: its end when that is before the last processing
    // date, else that date but not before the 1st.
    EXPECT_EQ(M()->GepoDispYMD2(202402, 20240315), QStringLiteral(" 6年 2月29日"));
    // 20240410 lies before the end of April, so the date itself is shown.
    EXPECT_EQ(M()->GepoDispYMD2(202404, 20240410), QStringLiteral(" 6年 4月10日"));
    EXPECT_EQ(M()->GepoDispYMD2(202404, 20240301), QStringLiteral(" 6年 4月 1日"));
}

TEST_F(TaxDb, ReadErrorOfTheCategoryCarriesItsName)
{
    // The name comes from the control row, so a company's own category name appears in front of
    // the fixed part of the text.
    SetCtrl({QStringLiteral("CAT_NM")}, {QStringLiteral("地域")});
    EXPECT_EQ(M()->GetReadErrorStr(101), QStringLiteral("地域999に集計"));
}

TEST_F(TaxDb, ReCalcUrPrcCmtxSplitsTaxIncludedPrices)
{
    // The query names every column in one expression, so a single absent one raises an exception.
    // An empty table does not, and the test then goes on.
    bool hasColumns = true;
    try {
        Conn()->ExecSQLScalar(QStringLiteral(
            "SELECT FIRST 1 IS_UTIZEI + KND_UR_KAZEI + IS_USE_UR_CMTX_NO + UR_CMTX_NO + UR_FIX_CMTX_RIT + "
            "UR_PRICE_KETA FROM QB_GODSMSTR"));
    } catch (const Exception&) {
        hasColumns = false;
    }
    // The skip stands outside the handler and before any change to the data.
    if (!hasColumns)
        GTEST_SKIP() << "QB_GODSMSTR lacks the price-tax columns";
    SetTables(20140401, {800, 10000, 10000, 10000, 10000}, 20191001, {1000, 800, 10000, 10000, 10000});
    SetCtrl({QStringLiteral("IS_INT_PRC_CMTX")}, {1});
    // Tax-included 1,100.50 (stored times 10000) at tax number 1, 10 % from
    // 20191001: the tax to whole yen is 100 (100.045...), the body 1,000.50.
    Conn()->ExecSQL(QStringLiteral(
        "INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, IS_UTIZEI, KND_UR_KAZEI, IS_USE_UR_CMTX_NO, UR_CMTX_NO, "
        "UR_FIX_CMTX_RIT, UR_PRICE_KETA, UR_HONTAI_PRC, UR_PRC_CMTX) VALUES (1, '1', 1, 1, 1, 1, 0, 2, 10000000, 1005000)"));
    // The second article has IS_UTIZEI 0 and serves as the control: its body price of 500 yen must
    // come through unchanged.
    Conn()->ExecSQL(QStringLiteral(
        "INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, IS_UTIZEI, KND_UR_KAZEI, IS_USE_UR_CMTX_NO, UR_CMTX_NO, "
        "UR_FIX_CMTX_RIT, UR_PRICE_KETA, UR_HONTAI_PRC, UR_PRC_CMTX) VALUES (2, '2', 0, 1, 0, 0, 1000, 2, 5000000, 0)"));
    // On this date the new table applies, and tax number 1 is its first rate, 10 percent. Tax is
    // taken out of the total: 1,100.50 × 10 / 110 = 100.045.
    M()->ReCalc_UrPrcCmtx(20240415);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT UR_PRC_CMTX FROM QB_GODSMSTR WHERE GOODS_SEQ = 1")).toLongLong(),
              1000000);
    // The body is the total less the rounded tax, 1,100.50 - 100 = 1,000.50, so the price the
    // customer pays stays the same; only its split changes.
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT UR_HONTAI_PRC FROM QB_GODSMSTR WHERE GOODS_SEQ = 1")).toLongLong(),
              10005000);
    // Goods priced without tax are left alone.
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT UR_HONTAI_PRC FROM QB_GODSMSTR WHERE GOODS_SEQ = 2")).toLongLong(),
              5000000);
}
