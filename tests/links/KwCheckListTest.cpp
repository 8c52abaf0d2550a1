// The check lists of the pending journals: the record feed of the journal
// list, both reports printed into PDF files and read back, and the print
// settings window's buttons.
#include "KwSlipFixture.h"
#include "links/QBPRKWSLIP.h"
#include "util/ssWareki.h"
#include "links/QBPRKWSLIPTRADE.h"
#include "links/QBPSKWSLIP.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "platform/vcl/Classes.h"
#include "support/TestPrinting.h"

#include <QTemporaryDir>
#include <memory>

namespace {

class KwCheckList : public KwSlipFixture {
protected:
    void SetUp() override
    {
        KwSlipFixture::SetUp();
        if (HasFatalFailure())
            return;
        FOldOutput = TLK_EXEINFO.OutputMenuIdList;
        FOutput.Add(QStringLiteral("I1_1"));
        FOutput.Add(QStringLiteral("I1_2"));
        TLK_EXEINFO.OutputMenuIdList = &FOutput;
        TLK_EXEINFO.Edition = 2;
        UseTestOfficePrinter();
    }
    void TearDown() override
    {
        TLK_EXEINFO.OutputMenuIdList = FOldOutput;
        TLK_EXEINFO.Edition = 2;
        SetPrinterNamesFunc(nullptr);
        ResetTestPrinter();
        KwSlipFixture::TearDown();
    }
    QString Pdf(const QString& Name) const { return FDir.filePath(Name + QStringLiteral(".pdf")); }
    // Slips of one day: Count sales slips of 1,000 yen on Ymd (one journal
    // under rule 1).
    void AddSales(int From, int Count, int Ymd, int Seq = 9002, int Type = 201)
    {
        for (int i = 0; i < Count; ++i) {
            TKwTestSlip s;
            s.Id = QStringLiteral("U%1").arg(From + i, 15, 10, QLatin1Char('0'));
            s.Ymd = Ymd;
            s.TradeSeq = Seq;
            s.TradeType = Type;
            AddSlip(s);
        }
    }
    template <class R>
    Word PrintInto(const QString& File, TDMQBSTKWSLIP& DM)
    {
        TTestPdfPrint pdf(File);
        std::unique_ptr<R> r(TFMQBPR_001::Create<R>(nullptr));
        r->SetMenuString(QStringLiteral("I1_2"));
        return r->Execute(&DM);
    }
    QTemporaryDir FDir;
    TStringList FOutput;
    TStringList* FOldOutput = nullptr;
};

QList<TKwListRow::Kind> Kinds(const QList<TKwListRow>& Plan)
{
    QList<TKwListRow::Kind> k;
    for (const auto& r : Plan)
        k << r.RowKind;
    return k;
}

void AddJournal(TDMQBSTKWSLIP& DM, int No, int Slips)
{
    TKW_SLIP s{};
    s.SIWAK_NO = No;
    s.KEIJO_YMD = 20240410;
    s.KEIZYO_KBN = 1;
    DM.lstSiwak->Add(s);
    for (int i = 0; i < Slips; ++i) {
        TKW_DENPYO d{};
        d.SIWAK_NO = No;
        d.MEISAI_NO = i + 1;
        DM.lstDenpyo->Add(d);
    }
}

// The header's print date: era year, month and day as plain numbers.
TEST(KwCheckListHeader, ThePrintDateHasNoPadding)
{
    struct Case {
        QDate day;
        const char* shown;
    } cases[] = {
        {QDate(2024, 4, 5), "6.4.5"},
        {QDate(2026, 12, 31), "8.12.31"},
        {QDate(2019, 5, 1), "1.5.1"},
        {QDate(2019, 4, 30), "31.4.30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KwCheckListPrintDate(ssQDateToDateTime(c.day)), QString::fromLatin1(c.shown))
            << c.day.toString(Qt::ISODate).toStdString();
}

TEST_F(KwCheckList, EveryJournalStartsOnAnEvenLineAndPagesHold56Lines)
{
    using K = TKwListRow;
    {
        TDMQBSTKWSLIP dm;
        AddJournal(dm, 1, 3);
        AddJournal(dm, 2, 2);
        AddJournal(dm, 3, 0);
        const auto plan = TFMQBPRKWSLIP::FeedPlan(dm);
        EXPECT_EQ(Kinds(plan), (QList<K::Kind>{K::Journal, K::Slip, K::Slip, K::Slip, K::EmptySlip, K::Journal, K::Slip,
                                                K::Slip, K::Journal, K::Closing}));
        EXPECT_EQ(plan.at(1).Index, 0);
        EXPECT_EQ(plan.at(6).Index, 3);
    }
    {
        // 4 lines a journal: 14 fill a page exactly, the 15th opens the next,
        // and a full last page gets no closing row
        TDMQBSTKWSLIP dm;
        for (int i = 1; i <= 28; ++i)
            AddJournal(dm, i, 1);
        const auto plan = TFMQBPRKWSLIP::FeedPlan(dm);
        int pages = 1;
        for (const auto& r : plan)
            pages += r.NewPage ? 1 : 0;
        EXPECT_EQ(pages, 2);
        EXPECT_TRUE(plan.at(14 * 3).NewPage) << "journal 15 opens page 2";
        EXPECT_EQ(plan.at(14 * 3).RowKind, K::Journal);
        EXPECT_NE(plan.last().RowKind, K::Closing);
    }
    {
        TDMQBSTKWSLIP dm;
        EXPECT_EQ(Kinds(TFMQBPRKWSLIP::FeedPlan(dm)), (QList<K::Kind>{K::Closing}));
    }
    EXPECT_EQ(TFMQBPRKWSLIP::PeriodText(20240410, 20240415), QStringLiteral("期間： 6. 4.10 ～  6. 4.15"));
    EXPECT_EQ(TFMQBPRKWSLIP::PeriodText(-1, 20240415), QString());
    EXPECT_EQ(TFMQBPRKWSLIP::PeriodText(20240410, 0), QString());
    EXPECT_EQ(KwCheckListTaxText(1234), QStringLiteral("（         1,234 ）"));
}

TEST_F(KwCheckList, TheJournalListPrintsJournalsWithTheirSlipsAndItsNotes)
{
    AddSales(1, 3, 20240410);
    TDMQBSTKWSLIP dm;
    {
        const QString f = Pdf(QStringLiteral("empty"));
        EXPECT_EQ(PrintInto<TFMQBPRKWSLIP>(f, dm), 121) << "nothing to print";
    }
    ASSERT_TRUE(dm.MakeList(20240630));
    const QString f = Pdf(QStringLiteral("siwak"));
    EXPECT_EQ(PrintInto<TFMQBPRKWSLIP>(f, dm), 13);
    const QString t = TestPdfText(f);
    EXPECT_EQ(TestPdfPages(f), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("3,000"))) << t.toStdString();
    for (const char* s : {"ＱＢ２データの仕訳リスト", "自動仕訳の確認リスト(QB2)", "000001",
                          "000002", "000003", "以下余白", "連動します"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s).normalized(QString::NormalizationForm_KC))) << s << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("計上しない").normalized(QString::NormalizationForm_KC))) << "every kind is posted";

    // a kind not posted: the journal is marked and the note printed; in
    // edition 4 the titles carry the edition's name
    SetCtrl(QStringLiteral("KND_UR_URK_SLIP = 0"));
    TLK_EXEINFO.Edition = 4;
    TDMQBSTKWSLIP dm4;
    ASSERT_TRUE(dm4.MakeList(20240630));
    const QString f4 = Pdf(QStringLiteral("siwak4"));
    EXPECT_EQ(PrintInto<TFMQBPRKWSLIP>(f4, dm4), 13);
    const QString t4 = TestPdfText(f4);
    EXPECT_TRUE(t4.contains(QStringLiteral("ＱＢ４データの仕訳リスト").normalized(QString::NormalizationForm_KC))) << t4.toStdString();
    EXPECT_TRUE(t4.contains(QStringLiteral("ＫＷ２に仕訳を計上しない").normalized(QString::NormalizationForm_KC)));
    EXPECT_FALSE(t4.contains(QStringLiteral("連動します").normalized(QString::NormalizationForm_KC))) << "edition 2 only";
}

TEST_F(KwCheckList, TheTradeTotalsPrintOnePagePerPostingDate)
{
    AddSales(1, 2, 20240410);
    TKwTestSlip p;
    p.Id = QStringLiteral("S000000000000001");
    p.Inp = 6;
    p.TradeSeq = 9005;
    p.TradeType = 601;
    p.Ymd = 20240412;
    p.Gak = 7000;
    p.Zei = 700;
    AddSlip(p);
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    dm.Init_PrtIdx_ImgList();
    // three sections of blank, title, kinds, total; the closing line
    // unless the lines fill pages exactly
    const int lines = dm.PrtImageList->Count();
    EXPECT_EQ(dm.PrtImageList->Item<TKW_PRTIMAGE>(lines - 1).LineKind, 4);
    const QString f = Pdf(QStringLiteral("trade"));
    EXPECT_EQ(PrintInto<TFMQBPRKWSLIPTRADE>(f, dm), 13);
    ASSERT_EQ(TestPdfPages(f), 2);
    const QString p1 = TestPdfText(f, 1), p2 = TestPdfText(f, 2);
    auto nk = [](const char* s) { return QString::fromUtf8(s).normalized(QString::NormalizationForm_KC); };
    EXPECT_TRUE(p1.contains(nk("令和 6年 4月10日"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(nk("2,000"))) << p1.toStdString();
    EXPECT_FALSE(p1.contains(nk("7,000")));
    EXPECT_TRUE(p2.contains(nk("令和 6年 4月12日"))) << p2.toStdString();
    // only the purchase side has sums on the second date: its kind and its
    // subtotal carry them, the sales side's kinds print 0
    EXPECT_EQ(p2.count(nk("7,000")), 2) << p2.toStdString();
    EXPECT_FALSE(p2.contains(nk("2,000")));
    EXPECT_TRUE(p2.contains(nk("－以下余白－")));
    EXPECT_FALSE(p1.contains(nk("計上しない取引区分"))) << "all six kinds posted";
}

// A posting date whose lines run past a page goes on on a page of its own,
// and the next date starts on a fresh page after it: every line prints
// once, under the heads and the date it belongs to. The lines are the
// image list's; cash-sales kinds of their own names lengthen it.
TEST_F(KwCheckList, TheTradeTotalsOfLongDatesPrintEveryLineOnceUnderTheirDate)
{
    struct Case {
        const char* What;
        int Lines; // of one date, the closing line not counted; 0: the company's kinds alone
        int Dates;
        int PagesPerDate;
        bool Closing;
    };
    const Case cases[] = {
        {"a short list", 0, 1, 1, true},
        {"dates whose closing line ends their page", 53, 2, 1, true},
        {"dates that fill their page exactly", 54, 2, 1, false},
        {"dates that run 5 lines over their page with the closing line", 58, 2, 2, true},
    };
    auto nk = [](const QString& s) { return s.normalized(QString::NormalizationForm_KC); };
    const QString dates[] = {nk(QStringLiteral("令和 6年 4月10日")), nk(QStringLiteral("令和 6年 4月12日"))};
    AddSales(1, 1, 20240410);
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Dates == 2 && added == 0)
            AddSales(2, 1, 20240412);
        TDMQBSTKWSLIP dm;
        ASSERT_TRUE(dm.MakeList(20240630));
        // the image list's lines without its closing line
        auto body = [&dm] {
            dm.Init_PrtIdx_ImgList();
            const int n = dm.PrtImageList->Count();
            return n - (dm.PrtImageList->Item<TKW_PRTIMAGE>(n - 1).LineKind == 4 ? 1 : 0);
        };
        for (;;) {
            if (body() >= c.Lines)
                break;
            ++added;
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, KND_SEL_TRADE,"
                                           " DSP_ORDER) VALUES (:S, :S2, 101, :N, 1, :D)"),
                            {9100 + added, 9100 + added, QStringLiteral("区分%1").arg(added, 2, 10, QLatin1Char('0')),
                             100 + added});
        }
        if (c.Lines > 0) {
            ASSERT_EQ(body(), c.Lines);
        }
        const int lines = dm.PrtImageList->Count();
        ASSERT_LT(lines, 54 * c.PagesPerDate + 1);
        // the date's page on which each added kind's line falls, and each
        // section's title
        QList<int> pageOf;
        QList<std::pair<QString, int>> titles;
        for (int i = 0; i < lines; ++i) {
            const TKW_PRTIMAGE& p = dm.PrtImageList->Item<TKW_PRTIMAGE>(i);
            if (p.LineKind == 2 && p.LeftSeq > 9100)
                pageOf << i / 54;
            if (p.LineKind == 1)
                titles.push_back({nk(FixedToStr(p.LeftText)), i / 54});
        }
        ASSERT_EQ(titles.size(), 3);
        ASSERT_EQ(pageOf.size(), added);
        const QString f = Pdf(QStringLiteral("long%1-%2").arg(c.Lines).arg(lines));
        ASSERT_EQ(PrintInto<TFMQBPRKWSLIPTRADE>(f, dm), 13);
        ASSERT_EQ(TestPdfPages(f), c.Dates * c.PagesPerDate) << TestPdfText(f).toStdString();
        for (int d = 0; d < c.Dates; ++d)
            for (int pg = 0; pg < c.PagesPerDate; ++pg) {
                const int page = d * c.PagesPerDate + pg + 1;
                SCOPED_TRACE(page);
                const QString t = TestPdfText(f, page);
                EXPECT_TRUE(t.contains(dates[d])) << t.toStdString();
                EXPECT_FALSE(t.contains(dates[1 - d]));
                EXPECT_TRUE(t.contains(nk(QStringLiteral("（内、消費税等）")))) << "the column heads";
                for (int k = 0; k < added; ++k) {
                    const QString name = QStringLiteral("区分%1").arg(k + 1, 2, 10, QLatin1Char('0'));
                    EXPECT_EQ(t.count(name), pageOf[k] == pg ? 1 : 0) << name.toStdString() << "\n" << t.toStdString();
                }
                const bool last = pg == c.PagesPerDate - 1;
                EXPECT_EQ(t.count(nk(QStringLiteral("－以下余白－"))), c.Closing && last ? 1 : 0) << t.toStdString();
                for (const auto& [title, on] : titles)
                    EXPECT_EQ(t.count(title), on == pg ? 1 : 0) << title.toStdString();
            }
    }
}

TEST_F(KwCheckList, ThePrintSettingsPrintTheTickedListsOrSayThereIsNothing)
{
    AddSales(1, 1, 20240410);
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    std::unique_ptr<TFMQBPSKWSLIP> w(new TFMQBPSKWSLIP(nullptr));
    w->SetMenuString(QStringLiteral("I1_2"));
    w->DMQBSTKWSLIP = &dm;
    w->FormShow(w.get());
    EXPECT_TRUE(w->chkTrade->Checked());
    EXPECT_TRUE(w->chkSiwak->Checked());
    EXPECT_EQ(w->chkSiwak->Caption(), QStringLiteral("ＱＢ２データの仕訳リスト"));

    // both cleared: nothing printed
    w->chkTrade->SetChecked(false);
    w->chkSiwak->SetChecked(false);
    Messages.clear();
    EXPECT_TRUE(w->PrintChecked());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("該当する伝票がありません。"));

    // both ticked, into one PDF file: the totals' page, then the list's
    w->chkTrade->SetChecked(true);
    w->chkSiwak->SetChecked(true);
    const QString f = Pdf(QStringLiteral("both"));
    {
        TTestPdfPrint pdf(f);
        SetPdfReportCount(2);
        Messages.clear();
        EXPECT_TRUE(w->PrintChecked());
        EXPECT_TRUE(Messages.empty());
    }
    UseTestOfficePrinter();
    SetPrinterNamesFunc([] { return QStringList{QStringLiteral("Office B4")}; });
    ASSERT_EQ(TestPdfPages(f), 2);
    EXPECT_TRUE(TestPdfText(f, 1).contains(QStringLiteral("取引区分別集計表").normalized(QString::NormalizationForm_KC)));
    EXPECT_TRUE(TestPdfText(f, 2).contains(QStringLiteral("データの仕訳リスト").normalized(QString::NormalizationForm_KC)));

    // an empty run: each preview says so
    TDMQBSTKWSLIP none;
    w->DMQBSTKWSLIP = &none;
    Messages.clear();
    w->PreviewReport(1);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("該当する伝票がありません。"));

    // no output right: refused with a message
    TLK_EXEINFO.OutputMenuIdList = nullptr;
    Messages.clear();
    w->PreviewReport(0);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("印刷する権限がありません。"));
}

} // namespace
