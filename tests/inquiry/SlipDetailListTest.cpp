// The transaction detail list: its sections, rows and totals as planned,
// and the printed pages.
#include "SlipInquiryFixture.h"

#include "inquiry/QBPRSLIP.h"

#include <QFile>
#include <QImage>

#include <cmath>
#include <vector>

class SlipDetailList : public SlipInquiryFixture {
protected:
    std::unique_ptr<TFMQBPRSLIP> NewReport() { return std::unique_ptr<TFMQBPRSLIP>(TFMQBPR_001::Create<TFMQBPRSLIP>(nullptr)); }
    // The bank receipts' trade kind 9401 and bank history 81.
    void BankReceipts()
    {
        TradeKind(9401, 402, QStringLiteral("振込入金"));
        Exec(QStringLiteral("INSERT INTO QB_BANKHIST (BANK_HIST_SEQ, BANK_SEQ, BANK_NAME, KND_YOKIN) VALUES (81, 1, 'みずほ銀行', 2)"));
    }
    // The sales side with void slips shown, printed into a PDF: the report
    // when it printed, else null.
    std::unique_ptr<TFMQBPRSLIP> PrintWithVoids()
    {
        TLK_APIPDT c = Cond();
        c.Is_Dsp_Muko = true;
        BeginPdf();
        auto r = NewReport();
        if (r->Execute(QStringLiteral("売上取引明細表"), 1, c, Slip.get()) != 13)
            return nullptr;
        return r;
    }
};

TEST_F(SlipDetailList, SalesAndReceiptsPrintTwoSectionsWithTheirTotals)
{
    BankReceipts();
    Head(true, QStringLiteral("S1"), 2, 20240405, {{QStringLiteral("KW_TRD_GAK"), 8000}});
    Line(true, QStringLiteral("S1"), 1, kSeqKake, 101, 5000, {{QStringLiteral("GOODS_NM"), QStringLiteral("りんご")}});
    Line(true, QStringLiteral("S1"), 2, kSeqKake, 101, 3000, {{QStringLiteral("GOODS_NM"), QStringLiteral("みかん")}});
    Head(true, QStringLiteral("S2"), 2, 20240406,
         {{QStringLiteral("KW_TRD_GAK"), 700}, {QStringLiteral("IS_MUKO"), 1}, {QStringLiteral("KND_UPD_DEL"), 1}});
    Line(true, QStringLiteral("S2"), 1, kSeqKake, 101, 700);
    Head(true, QStringLiteral("N1"), 4, 20240410, {{QStringLiteral("KW_TRD_GAK"), 1200}, {QStringLiteral("BANK_HIST_SEQ"), 81}});
    Line(true, QStringLiteral("N1"), 1, 9401, 402, 1200);

    auto r = PrintWithVoids();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Pages.size(), 2);
    const TFMQBPRSLIP::TPage& sales = r->Pages.at(0);
    const TFMQBPRSLIP::TPage& money = r->Pages.at(1);
    EXPECT_EQ(sales.Title, QStringLiteral("売上取引明細表"));
    EXPECT_EQ(money.Title, QStringLiteral("入金取引明細表"));
    EXPECT_EQ(money.PageNo, 1) << "a new section counts its pages from 1";
    // Two lines and a total row for S1, a line and a total row for the
    // void S2, the section total.
    QList<int> kinds;
    for (const auto& row : sales.Rows)
        kinds << row.Kind;
    EXPECT_EQ(kinds, (QList<int>{TFMQBPRSLIP::qbndDtMei, TFMQBPRSLIP::qbndDtMei, TFMQBPRSLIP::qbndDtKei,
                                 TFMQBPRSLIP::qbndDtMei, TFMQBPRSLIP::qbndDtKei, TFMQBPRSLIP::qbndDtTotal}));
    const auto& total = sales.Rows.last().Cells;
    EXPECT_EQ(total.value(QStringLiteral("S_AMT")), QStringLiteral("8,000")) << "the void slip adds no amount";
    EXPECT_EQ(total.value(QStringLiteral("S_CNT")), QStringLiteral("2件"));
    EXPECT_EQ(total.value(QStringLiteral("S_DEL")), QStringLiteral("（1件）"));
    // A one-line bank receipt: its fee is 0.
    ASSERT_GE(money.Rows.size(), 1);
    EXPECT_EQ(money.Rows.at(0).Kind, TFMQBPRSLIP::qbndDtGin);
    EXPECT_EQ(money.Rows.at(0).Cells.value(QStringLiteral("G_FEE")), QStringLiteral("0"));
    EXPECT_EQ(money.Rows.at(0).Cells.value(QStringLiteral("G_AMT")), QStringLiteral("1,200"));
    EXPECT_EQ(money.Rows.at(0).Cells.value(QStringLiteral("G_BANK")), QStringLiteral("みずほ銀行"));
    EXPECT_EQ(money.Rows.last().Kind, TFMQBPRSLIP::qbndDtTotal);
    EXPECT_TRUE(QFile::exists(PdfPath));
}

TEST_F(SlipDetailList, NothingToPrintAnswers121AndInvoiceTaxSlipHasNoTotalRow)
{
    auto r = NewReport();
    EXPECT_EQ(r->Execute(QString(), 1, Cond(), Slip.get()), 121);

    Head(true, QStringLiteral("A1"), 2, 20240405, {{QStringLiteral("KW_TRD_GAK"), 500}});
    Line(true, QStringLiteral("A1"), 1, kSeqKake, 101, 500, {{QStringLiteral("KND_REC"), 5}});
    // 15 more slips: the list runs over two pages of 24 rows.
    for (int i = 0; i < 15; ++i) {
        const QString id = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        Head(true, id, 2, 20240410, {{QStringLiteral("KW_TRD_GAK"), 100}});
        Line(true, id, 1, kSeqKake, 101, 100);
    }
    BeginPdf();
    r = NewReport();
    TLK_APIPDT c = Cond();
    c.Is_Nyukin = false;
    ASSERT_EQ(r->Execute(QString(), 1, c, Slip.get()), 13);
    ASSERT_EQ(r->Pages.size(), 2);
    EXPECT_EQ(r->Pages.at(0).Rows.size(), TFMQBPRSLIP::kRowsPerPage);
    EXPECT_EQ(r->Pages.at(0).Rows.at(0).Kind, TFMQBPRSLIP::qbndDtMei);
    EXPECT_EQ(r->Pages.at(0).Rows.at(1).Kind, TFMQBPRSLIP::qbndDtMei) << "no total row after the invoice-tax slip";
    EXPECT_EQ(r->Pages.at(1).PageNo, 2);
    EXPECT_EQ(r->Pages.at(1).Rows.size(), 1 + 15 * 2 + 1 - TFMQBPRSLIP::kRowsPerPage);
    EndPdfOutputState();
    EXPECT_EQ(TestPdfPages(PdfPath), 2) << "each planned page is a sheet";
}

// The section totals and the slips the print marks on the input monitor
// come from the one pass that plans the rows: each slip counts once however
// many lines it has (a bank receipt's fee line too), a void slip counts
// among the deleted and adds no amount, and only slips not yet marked are
// handed to the marking, in reading order.
TEST_F(SlipDetailList, EachSlipCountsOnceInTotalsAndMarksInReadingOrder)
{
    BankReceipts();
    TradeKind(9402, 401, QStringLiteral("現金入金"));
    const QVariantMap marked{{QStringLiteral("IS_PRT_MONI"), 1}};
    const QVariantMap voided{{QStringLiteral("IS_MUKO"), 1}, {QStringLiteral("KND_UPD_DEL"), 1}};
    auto with = [](QVariantMap M, const QString& Key, const QVariant& V) {
        M.insert(Key, V);
        return M;
    };
    Head(true, QStringLiteral("S1"), 2, 20240405, {{QStringLiteral("KW_TRD_GAK"), 8000}});
    Line(true, QStringLiteral("S1"), 1, kSeqKake, 101, 5000);
    Line(true, QStringLiteral("S1"), 2, kSeqKake, 101, 3000);
    Head(true, QStringLiteral("S2"), 2, 20240406, with(marked, QStringLiteral("KW_TRD_GAK"), 700));
    Line(true, QStringLiteral("S2"), 1, kSeqKake, 101, 700);
    Head(true, QStringLiteral("S3"), 2, 20240407, with(voided, QStringLiteral("KW_TRD_GAK"), 50));
    Line(true, QStringLiteral("S3"), 1, kSeqKake, 101, 20);
    Line(true, QStringLiteral("S3"), 2, kSeqKake, 101, 30);
    Head(true, QStringLiteral("N1"), 4, 20240410,
         {{QStringLiteral("KW_TRD_GAK"), 1200}, {QStringLiteral("BANK_HIST_SEQ"), 81}});
    Line(true, QStringLiteral("N1"), 1, 9401, 402, 1200);
    Line(true, QStringLiteral("N1"), 2, 9401, 402, 330);
    Head(true, QStringLiteral("N2"), 4, 20240411, with(voided, QStringLiteral("KW_TRD_GAK"), 500));
    Line(true, QStringLiteral("N2"), 1, 9402, 401, 500);
    Head(true, QStringLiteral("N3"), 4, 20240412, with(marked, QStringLiteral("KW_TRD_GAK"), 300));
    Line(true, QStringLiteral("N3"), 1, 9402, 401, 300);

    auto r = PrintWithVoids();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Pages.size(), 2);
    EXPECT_EQ(Slip->MoniIds.Ur, (QStringList{"S1", "S3", "N1", "N2"}));
    EXPECT_TRUE(Slip->MoniIds.Si.isEmpty());
    struct TTotal {
        int Page;
        TFMQBPRSLIP::TRowKind Kind;
        const char16_t* Amount;
        const char16_t* Count;
        const char16_t* Deleted;
    };
    const TTotal totals[] = {
        {0, TFMQBPRSLIP::qbndDtTotal, u"8,700", u"3件", u"（1件）"},
        {1, TFMQBPRSLIP::qbndDtNyukinTotal, u"1,500", u"3件", u"（1件）"},
        {1, TFMQBPRSLIP::qbndDtTotal, u"1,500", u"3件", u"（1件）"},
    };
    const QList<TFMQBPRSLIP::TRow>& money = r->Pages.at(1).Rows;
    ASSERT_GE(money.size(), 2);
    const TFMQBPRSLIP::TRow* rows[] = {&r->Pages.at(0).Rows.last(), &money.at(money.size() - 2), &money.last()};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TTotal& t = totals[i];
        EXPECT_EQ(rows[i]->Kind, t.Kind);
        EXPECT_EQ(rows[i]->Cells.value(QStringLiteral("S_AMT")), QString::fromUtf16(t.Amount));
        EXPECT_EQ(rows[i]->Cells.value(QStringLiteral("S_CNT")), QString::fromUtf16(t.Count));
        EXPECT_EQ(rows[i]->Cells.value(QStringLiteral("S_DEL")), QString::fromUtf16(t.Deleted));
    }
    // The bank receipt is one row with its fee from its second line.
    ASSERT_EQ(money.at(0).Kind, TFMQBPRSLIP::qbndDtGin);
    EXPECT_EQ(money.at(0).Cells.value(QStringLiteral("G_FEE")), QStringLiteral("330"));
    EXPECT_EQ(money.size(), 3 + 2) << "three receipts, the two totals";
    EndPdfOutputState();
}

// A page of the list as printed: its 24 rows stand on the striped base's
// 8 mm row positions under the heading's heavy line, every second one between
// the two rules of a bar, and every row's text stays inside its own row.
TEST_F(SlipDetailList, RowsStandOnTheBaseStripesTwentyFourAPage)
{
    // Twelve one-line slips: twelve line rows and twelve total rows fill the
    // first page, the section total opens the second.
    for (int i = 0; i < 12; ++i) {
        const QString id = QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'));
        Head(true, id, 2, 20240410, {{QStringLiteral("KW_TRD_GAK"), 100 + i}});
        Line(true, id, 1, kSeqKake, 101, 100 + i, {{QStringLiteral("GOODS_NM"), QStringLiteral("りんご")}});
    }
    BeginPdf();
    auto r = NewReport();
    TLK_APIPDT c = Cond();
    c.Is_Nyukin = false;
    ASSERT_EQ(r->Execute(QString(), 1, c, Slip.get()), 13);
    ASSERT_EQ(r->Pages.size(), 2);
    ASSERT_EQ(r->Pages.at(0).Rows.size(), TFMQBPRSLIP::kRowsPerPage);
    EndPdfOutputState();
    ASSERT_EQ(TestPdfPages(PdfPath), 2) << "24 rows fit one sheet";

    // Positions in design pixels of the B4 landscape sheet, 971 high.
    constexpr double kSheet = 971;
    constexpr int kFirst = 185, kRow = 30;
    const QString png = QStringLiteral("/tmp/slip_detail_list_p1");
    ASSERT_TRUE(RenderTestPdfPage(PdfPath, 1, png));
    const QList<double> ruled = TestRuledRowPlaces(png + QStringLiteral(".png"));
    auto ruledAt = [&](int Y) {
        for (double p : ruled)
            if (std::abs(p * kSheet - Y) <= 2.5)
                return true;
        return false;
    };
    // The heavy line, the line closing the first row, both rules of each of
    // the eleven bars, the closing line of the last row.
    std::vector<int> rules = {kFirst, kFirst + kRow, 904};
    for (int j = 0; j < 11; ++j) {
        rules.push_back(244 + 60 * j);
        rules.push_back(244 + 60 * j + kRow);
    }
    for (int y : rules)
        EXPECT_TRUE(ruledAt(y)) << "no rule across the sheet at " << y;

    // Every word of the detail area lies inside one row and inside the
    // frame, and each row has text.
    // The words' boxes are at 100 dpi of the sheet as the PDF holds it (the
    // page rendered at 60 dpi gives its height).
    std::vector<int> words(TFMQBPRSLIP::kRowsPerPage, 0);
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    const double toDesign = kSheet / (page.height() * 100.0 / 60.0);
    for (const TTestPdfWord& w : TestPdfWords(PdfPath, 1)) {
        const double top = w.Box.top() * toDesign, bottom = w.Box.bottom() * toDesign;
        const double mid = (top + bottom) / 2;
        if (mid < kFirst || mid > kFirst + kRow * TFMQBPRSLIP::kRowsPerPage)
            continue;
        const int row = int((mid - kFirst) / kRow);
        ++words[std::size_t(row)];
        // The page frame's heavy right line stands at 1336; an amount set
        // flush right keeps clear of it.
        EXPECT_LE(w.Box.right() * toDesign, 1331.0) << w.Text.toStdString() << " runs into the frame";
        EXPECT_GE(top, kFirst + row * kRow - 1.0) << w.Text.toStdString() << " in row " << row;
        EXPECT_LE(bottom, kFirst + (row + 1) * kRow + 1.0) << w.Text.toStdString() << " in row " << row;
    }
    for (int k = 0; k < TFMQBPRSLIP::kRowsPerPage; ++k)
        EXPECT_GT(words[std::size_t(k)], 0) << "row " << k << " printed nothing";
}
