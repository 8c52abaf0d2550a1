// The unit-price review list and the set-goods list: the condition
// dialog's checks (the goods-code range compared as text, as the query
// does), the queries, the profit and provisional-price arithmetic, and
// both lists printed to PDF.
#include "masters/KENTO.h"
#include "masters/QBPRSETGOODS.h"
#include "masters/QBPRTANKAKENTO.h"

#include "admin/AdmListsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "core/TDM_CTRLINFO.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QTimer>

namespace {

// Empties the goods tables and grants the two list menus, so that the goods a test adds with
// Goods() are the complete stock of rows a query can find. Codes() then runs a statement through
// the report's own loading, without printing, and gives back the codes in row order.
class KentoLists : public AdmListsFixture {
protected:
    void SetUp() override
    {
        AdmListsFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* m : {"H3_6", "H3_2"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        TLK_EXEINFO.LinkCd = -1;
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_GODSLINK"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_GODSMSTR"));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_GR = 1"));
        // The control module is made here only if none exists yet. A filled FCtrl therefore means
        // that this fixture owns the global, and TearDown clears the global only in that case.
        if (!DM_CTRLINFO) {
            FCtrl = std::make_unique<TDM_CTRLINFO>(nullptr);
            DM_CTRLINFO = FCtrl.get();
        }
        // Has to follow the UPDATE above, so that the module reads the switched-on IS_USE_GR and
        // not the value from before.
        DM_CTRLINFO->Refresh();
    }
    void TearDown() override
    {
        if (FCtrl) {
            // The global is cleared before its object is destroyed, so it does not point at a
            // deleted module in between.
            DM_CTRLINFO = nullptr;
            FCtrl.reset();
        }
        AdmListsFixture::TearDown();
    }
    // Adds one goods row and its link under -1. Nuki and Si are whole yen and are stored in
    // ten-thousandths, the tax-included prices with 10 % on top: Nuki 101 becomes 1010000 without
    // tax and 1111000 with it. GOODS_INI is filled with the first two characters of the code.
    void Goods(int Seq, const QString& Code, const QString& Name, int Gr, qint64 Nuki, qint64 Si)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_GR, GOODS_INI,"
                                       " UR_NUKI_PRC1, UR_KOMI_PRC1, SI_NUKI_PRC, SI_KOMI_PRC, KND_UR_KAZEI, KND_SI_KAZEI,"
                                       " UR_FIX_CMTX_RIT, SI_FIX_CMTX_RIT, GOODS_UNIT, IS_USE_UR_CMTX_NO, IS_USE_SI_CMTX_NO) VALUES (:S, :C,"
                                       " :N, :G, :I, :P, :K, :Q, :R, 1, 1, 1000, 1000, '個', 0, 0)"),
                        {Seq, Code, Name, Gr, Code.left(2), Nuki * 10000, Nuki * 11000, Si * 10000, Si * 11000});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, :S)"), {Seq});
    }
    QStringList Codes(const TQBSqlText& Sql)
    {
        TFMQBPRTANKAKENTO r;
        r.LoadRows(Sql);
        QStringList out;
        for (const TTankaKento_Rec& t : r.Rows)
            out << t.GOODS_CD;
        return out;
    }
    std::unique_ptr<TDM_CTRLINFO> FCtrl;
};

TEST_F(KentoLists, QueriesFollowRangesOrdersAndTheLinkGroup)
{
    // The codes are chosen so that text order (10, 2, 9), group order (2, 10, 9) and number order
    // (2, 9, 10) all differ; a query sorting by the wrong one cannot pass by chance.
    Goods(1, QStringLiteral("10"), QStringLiteral("十"), 2, 100, 50);
    Goods(2, QStringLiteral("2"), QStringLiteral("二"), 1, 100, 50);
    Goods(3, QStringLiteral("9"), QStringLiteral("九"), 3, 100, 50);
    // Linked under -1 like the others, yet a code of sixteen U+FF9F characters is expected in none
    // of the results below.
    Goods(4, QString(16, QChar(0xFF9F)), QStringLiteral("削除済"), 1, 0, 0);
    Goods(5, QStringLiteral("05"), QStringLiteral("別組"), 1, 0, 0);
    // Moved to link group 4, this row has to vanish from the queries for -1 and be the single
    // result of the last one.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSLINK SET LINK_CD = 4 WHERE GOODS_SEQ = 5"));
    // After the report number come the group range, the code range, the sort order and the link
    // group; -1 and empty strings leave a range open. Order 0 sorts by code, 2 by group.
    EXPECT_EQ(Codes(TFMKENTO::BuildSql(500, -1, -1, {}, {}, 0, -1)), (QStringList{"10", "2", "9"}));
    EXPECT_EQ(Codes(TFMKENTO::BuildSql(500, -1, -1, {}, {}, 2, -1)), (QStringList{"2", "10", "9"}));
    EXPECT_EQ(Codes(TFMKENTO::BuildSql(500, 2, 3, {}, {}, 0, -1)), (QStringList{"10", "9"}));
    // Codes compare as text: "10" to "9" holds "10" and "2".
    EXPECT_EQ(Codes(TFMKENTO::BuildSql(500, -1, -1, QStringLiteral("10"), QStringLiteral("2"), 0, -1)),
              (QStringList{"10", "2"}));
    EXPECT_EQ(Codes(TFMKENTO::BuildSql(500, -1, -1, {}, {}, 0, 4)), QStringList{"05"});
}

TEST_F(KentoLists, TheDialogChecksTheCodeRangeAsNumbers)
{
    TFMKENTO d;
    d.SetMenuString(QStringLiteral("H3_6"));
    QList<TQBSqlText> runs;
    // Stands in for printing: an accepted Output hands its statement to this function. Five calls
    // of Output follow and two of them are refused, which leaves the three runs counted at the
    // end.
    d.OnRunReport = [&](const TQBSqlText& Sql, const TFMKENTO::TSettings&) {
        runs << Sql;
        return true;
    };
    // Queued before Execute, because Execute keeps control until the dialog closes; the steps run
    // inside its event loop. The Close at their end is what lets Execute return.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        d.CdStart.Edit->SetText(QStringLiteral("10"));
        d.CdEnd.Edit->SetText(QStringLiteral("9"));
        EXPECT_FALSE(d.Output(1)) << "10 comes after 9, although \"10\" sorts before \"9\" as text";
        EXPECT_EQ(QApplication::focusWidget(), d.CdStart.Edit);
        d.CdStart.Edit->SetText(QStringLiteral("9"));
        d.CdEnd.Edit->SetText(QStringLiteral("10"));
        EXPECT_TRUE(d.Output(1));
        // An empty start with the end still at 10 is an open range and passes, so the next result
        // depends on the groups alone. As text "12" would come before "5".
        d.CdStart.Edit->SetText(QString());
        d.GrStart.Edit->SetText(QStringLiteral("5"));
        d.GrEnd.Edit->SetText(QStringLiteral("12"));
        EXPECT_TRUE(d.Output(1)) << "groups compare as numbers";
        // A provisional price needs its rate.
        d.chkKari->SetChecked(true);
        EXPECT_TRUE(d.edtHiritsu->isEnabled());
        EXPECT_FALSE(d.Output(1));
        EXPECT_EQ(QApplication::focusWidget(), d.edtHiritsu);
        d.edtHiritsu->SetText(QStringLiteral("110.0"));
        // rdoUp is read back below as Hasuu 2, the rounding that raises a fraction, and rdoGr as
        // the sort title printed on the list.
        d.rdoUp->setChecked(true);
        d.rdoGr->setChecked(true);
        EXPECT_TRUE(d.Output(1));
        const TFMKENTO::TSettings s = d.Settings();
        EXPECT_TRUE(s.OnKariTanka);
        EXPECT_EQ(s.Hiritsu, Currency(110));
        EXPECT_EQ(s.Hasuu, 2);
        EXPECT_EQ(s.SortTitle, QStringLiteral("(商品組順)"));
        d.chkKari->SetChecked(false);
        EXPECT_TRUE(d.edtHiritsu->Text().isEmpty()) << "clearing the box clears the rate";
        EXPECT_FALSE(d.edtHiritsu->isEnabled());
        d.Close();
    });
    d.Execute(500, true);
    ASSERT_EQ(runs.size(), 3);
    // The first run is the range 9 to 10 and the second the groups 5 to 12; the refused range 10
    // to 9 has left no statement behind.
    EXPECT_EQ(runs[0].Param(QStringLiteral("CD_S")).toString(), QStringLiteral("9"));
    EXPECT_EQ(runs[1].Param(QStringLiteral("GR_E")).toInt(), 12);
}

namespace {
// Makes the static key and focus helpers of WidgetFixture callable from tests built on another
// fixture, since a test can have only one. It is used for its names and no object of it is
// created.
struct KentoKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};
// The colour the field shows in its middle (its text is empty).
QColor Painted(QWidget* W)
{
    const QImage img = W->grab().toImage();
    // Measured on the image, not on the widget: on a scaled display the grabbed picture has more
    // pixels than the widget has units, and the widget's half width would miss the middle.
    return img.pixelColor(img.width() / 2, img.height() / 2);
}
} // namespace

// The rate is grey and closed until "仮計算する" is ticked, white once it
// is; leaving it with F1 puts back what it held on entry, as for the code
// fields.
TEST_F(KentoLists, TheRateIsGreyUntilTickedAndF1PutsItBack)
{
    TFMKENTO d;
    d.SetMenuString(QStringLiteral("H3_6"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        EXPECT_FALSE(d.edtHiritsu->isEnabled());
        EXPECT_EQ(Painted(d.edtHiritsu), QColor(0xEE, 0xEE, 0xEE)) << Painted(d.edtHiritsu).name().toStdString();
        d.chkKari->SetChecked(true);
        EXPECT_TRUE(d.edtHiritsu->isEnabled());
        EXPECT_EQ(Painted(d.edtHiritsu), QColor(Qt::white)) << Painted(d.edtHiritsu).name().toStdString();
        d.edtHiritsu->SetFocus();
        // The focus change has to be handled before typing, so that the field has been entered and
        // holds the value that F1 is to put back.
        KentoKeys::Process();
        KentoKeys::Type(QStringLiteral("110"));
        KentoKeys::Key(Qt::Key_Return);
        KentoKeys::Process();
        EXPECT_NE(KentoKeys::Focus(), d.edtHiritsu);
        EXPECT_EQ(d.edtHiritsu->AsCurrency(), Currency(110));
        d.edtHiritsu->SetFocus();
        KentoKeys::Process();
        // With the old number selected, typing replaces it; otherwise 95 would be added to 110
        // instead of standing in its place.
        d.edtHiritsu->selectAll();
        KentoKeys::Type(QStringLiteral("95"));
        KentoKeys::Key(Qt::Key_F1);
        KentoKeys::Process();
        EXPECT_NE(KentoKeys::Focus(), d.edtHiritsu) << "F1 moves back";
        EXPECT_EQ(d.edtHiritsu->AsCurrency(), Currency(110)) << d.edtHiritsu->Text().toStdString();
        // Unticking also empties the rate, which keeps digits out of the middle pixel that is
        // compared next.
        d.chkKari->SetChecked(false);
        EXPECT_EQ(Painted(d.edtHiritsu), QColor(0xEE, 0xEE, 0xEE)) << "grey again";
        d.Close();
    });
    d.Execute(500, true);
}

TEST_F(KentoLists, ProfitAndProvisionalPrices)
{
    // The arguments are price, decimals, rate in percent and rounding. 101 at 110 % is 111.1:
    // rounding 2 raises it to 112 and rounding 0 gives 111. In the fourth case 1234.5 at 105 % is
    // 1296.225, which rounding 1 brings to 1,296.23 at two decimals.
    EXPECT_EQ(TFMQBPRTANKAKENTO::Provisional(Currency(101), 0, Currency(110), 2), QStringLiteral("112"));
    EXPECT_EQ(TFMQBPRTANKAKENTO::Provisional(Currency(101), 0, Currency(110), 0), QStringLiteral("111"));
    EXPECT_EQ(TFMQBPRTANKAKENTO::Provisional(Currency(100), 0, Currency(110), 2), QStringLiteral("110"))
        << "an exact result is not raised";
    EXPECT_EQ(TFMQBPRTANKAKENTO::Provisional(Currency(1234.5), 2, Currency(105), 1), QStringLiteral("1,296.23"));
    EXPECT_EQ(TFMQBPRTANKAKENTO::Provisional(Currency(999999999), 0, Currency(999.9), 0).contains(QLatin1Char(',')),
              false)
        << "a long result loses its separators";
    // The first argument decides before the rate is looked at: 0 and 2 have fixed texts. For 1 the
    // rate counts in hundredths of a percent, so 1000 prints as 10.0 %, and -1 means that no rate
    // was found.
    EXPECT_EQ(TFMQBPRTANKAKENTO::RateText(0, 0), QStringLiteral("非課税"));
    EXPECT_EQ(TFMQBPRTANKAKENTO::RateText(2, 0), QStringLiteral("不課税"));
    EXPECT_EQ(TFMQBPRTANKAKENTO::RateText(1, 1000), QStringLiteral("10.0 %"));
    EXPECT_EQ(TFMQBPRTANKAKENTO::RateText(1, -1), QStringLiteral("*"));

    TTankaKento_Rec r;
    r.KND_UR_KAZEI = 1;
    r.KND_SI_KAZEI = 1;
    r.UR_NUKI_PRC[0] = Currency(1000);
    r.SI_NUKI_PRC = Currency(600);
    QString profit, ratio;
    // 1000 less 600 is 400, and 400 of 1000 is 40.0 %. The Currency argument is the tax rate in
    // percent, which matters only in the next case.
    TFMQBPRTANKAKENTO::Profit(r, Currency(10), profit, ratio);
    EXPECT_EQ(profit, QStringLiteral("400"));
    EXPECT_EQ(ratio, QStringLiteral("40.0 %"));
    // Always tax-included: the net of the tax-included price against the
    // purchase price without its tax.
    r.IS_UTIZEI = 1;
    // 1100 less its tax of 100 is 1000, and 770 without 10 % tax is 700, so the profit is 300.
    // SI_NUKI_PRC still holds 600, which would give 400 and so show that the wrong purchase price
    // was used.
    r.UR_KOMI_PRC1 = Currency(1100);
    r.UR_PRC_CMTX = Currency(100);
    r.SI_KOMI_PRC = Currency(770);
    TFMQBPRTANKAKENTO::Profit(r, Currency(10), profit, ratio);
    EXPECT_EQ(profit, QStringLiteral("300"));
    EXPECT_EQ(ratio, QStringLiteral("30.0 %"));
    // With no tax-included price the expected -600 is 0 less the 600 of SI_NUKI_PRC, and the ratio
    // is a bare 0 without a percent sign because there is nothing to divide by.
    r.UR_KOMI_PRC1 = Currency();
    TFMQBPRTANKAKENTO::Profit(r, Currency(10), profit, ratio);
    EXPECT_EQ(profit, QStringLiteral("-600"));
    EXPECT_EQ(ratio, QStringLiteral("0"));
    r.IS_UTIZEI = 0;
    r.UR_NUKI_PRC[0] = Currency();
    TFMQBPRTANKAKENTO::Profit(r, Currency(10), profit, ratio);
    EXPECT_EQ(ratio, QStringLiteral("0")) << "a divisor of 0";
}

TEST_F(KentoLists, TheReviewListPrintsPricesSpecialPricesAndProvisionalPrices)
{
    Goods(1, QStringLiteral("A001"), QStringLiteral("ボールペン"), 2, 101, 60);
    Goods(2, QStringLiteral("A002"), QStringLiteral("万年筆"), 999, 5000, 3000);
    // The second price is 95 in ten-thousandths. At 110 % it comes to 104.5, which rounding 2
    // raises to the 105 looked for below; the main price of 101 gives 112 and a ratio of 41 / 101,
    // or 40.6 %.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_USE_SPECIAL_PRC = 1, UR_NUKI_PRC2 = 950000,"
                                   " SPECIAL_PRC_OTLN2 = '大口特価' WHERE GOODS_SEQ = 1"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET KND_SI_KAZEI = 0 WHERE GOODS_SEQ = 2"));
    // A tax number without a table prints "*".
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_USE_UR_CMTX_NO = 1, UR_CMTX_NO = 1 WHERE GOODS_SEQ = 2"));
    std::unique_ptr<TFMQBPRTANKAKENTO> r(TFMQBPR_001::Create<TFMQBPRTANKAKENTO>(nullptr));
    r->FSortTitle = QStringLiteral("(商品コード順)");
    r->FOnKariTanka = true;
    r->FHiritsu = Currency(110);
    r->FHasuu = 2;
    QStringList boxes;
    // A message box would stop the test waiting for a click, so each one is answered and its text
    // kept. The old hook is put back before the first ASSERT, which could otherwise leave the test
    // with a hook pointing at its local variables.
    const TQBMessageDialogHook old = SetMessageDialogHook([&](const TQBMessageRequest& m) {
        boxes << m.Text;
        return dmrOk;
    });
    const QString pdf = PrintToPdf(QStringLiteral("kento"), [&] {
        EXPECT_TRUE(r->Execute(TFMKENTO::BuildSql(500, -1, -1, {}, {}, 0, -1)));
    });
    SetMessageDialogHook(old);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(r->Rows.size(), 2);
    const QString text = PdfText(pdf);
    for (const char* s : {"商品単価検討表", "(商品コード順)", "A001", "ボールペン", "002", "10.0 %", "非課税", "112",
                          "大口特価", "95", "105", "40.6 %", "5,500", "*"})
        EXPECT_TRUE(text.contains(Nk(QString::fromUtf8(s)))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(Nk(QStringLiteral("（40.6 %）")))) << "the ratio prints without brackets";
    EXPECT_FALSE(text.contains(QStringLiteral("999"))) << "group 999 prints empty";
}

TEST_F(KentoLists, TheSetListPrintsTheSetOnceAboveItsComponents)
{
    // The set itself is a goods row like its parts; the rows added to QB_GODSSET below tie goods
    // 11 to 13 to it.
    Goods(10, QStringLiteral("SET-A"), QStringLiteral("贈答セット"), 1, 3000, 0);
    Goods(11, QStringLiteral("P-1"), QStringLiteral("石鹸"), 1, 100, 0);
    Goods(12, QStringLiteral("P-2"), QStringLiteral("タオル"), 1, 100, 0);
    Goods(13, QStringLiteral("P-3"), QStringLiteral("入浴剤"), 1, 100, 0);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET UR_SURYO_KETA = 2 WHERE GOODS_SEQ = 13"));
    // Quantities are in ten-thousandths: 2, 1 and 1.5. Goods 13 is given two decimals just above,
    // so its quantity prints as 1.50 while that of goods 11 stays a plain 2.
    for (auto [eda, seq, su] : {std::tuple{1, 11, 20000LL}, std::tuple{2, 12, 10000LL}, std::tuple{3, 13, 15000LL}})
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSSET (SET_GOODS_SEQ, SET_EDA_NO, GOODS_SEQ, GOODS_SU) VALUES (10, :E, :S, :U)"),
                        {eda, seq, su});
    std::unique_ptr<TFMQBPRSETGOODS> r(TFMQBPR_001::Create<TFMQBPRSETGOODS>(nullptr));
    r->FSortTitle = QStringLiteral("(頭文字順)");
    // Report 600 selects the set list where 500 is the review list. Its rows are the components,
    // so one set with three parts loads three rows.
    const TQBSqlText sql = TFMKENTO::BuildSql(600, -1, -1, {}, {}, 1, -1);
    r->LoadRows(sql);
    ASSERT_EQ(r->Rows.size(), 3);
    const QString pdf = PrintToPdf(QStringLiteral("setgoods"), [&] { EXPECT_TRUE(r->Execute(sql)); });
    const QString text = PdfText(pdf);
    for (const char* s : {"セット商品一覧表", "(頭文字順)", "構成数量", "石鹸", "タオル", "入浴剤", "1.50", "2"})
        EXPECT_TRUE(text.contains(Nk(QString::fromUtf8(s)))) << s << "\n" << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("SET-A")), 1) << "the set's code on its first component only";
    EXPECT_EQ(text.count(Nk(QStringLiteral("贈答セット"))), 1);
}

} // namespace
