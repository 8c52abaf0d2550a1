// The import result list: thirty lines a column, two columns a page; the
// sixty-first line starts the second page.
#include "links/QBDMIMPEXPTEXT.h"
#include "links/QBPRIMPTEXT.h"
#include "support/PrintTestFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ImportResultList : public PrintDbFixture {};

TEST_F(ImportResultList, SixtyLinesFillAPageAndTheNextStartsTheSecond)
{
    for (const int n : {60, 61}) {
        SCOPED_TRACE(n);
        QList<TDAITYOREC> lines;
        for (int i = 1; i <= n; ++i)
            lines.append({QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("得意先"), QString(),
                          QStringLiteral("取り込み済")});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("result.pdf"));
        {
            TTestPdfPrint p(pdf);
            std::unique_ptr<TFMQBPRIMPTEXT> r(TFMQBPR_001::Create<TFMQBPRIMPTEXT>(nullptr));
            EXPECT_EQ(r->Execute(mckToku, lines), 13);
        }
        EXPECT_EQ(TestPdfPages(pdf), n == 60 ? 1 : 2);
        const QString first = TestPdfText(pdf, 1);
        for (const char* code : {"C001", "C030", "C031", "C060"})
            EXPECT_TRUE(first.contains(QLatin1String(code))) << code;
        EXPECT_FALSE(first.contains(QStringLiteral("C061"))) << "the page holds sixty lines";
        if (n == 61) {
            EXPECT_TRUE(TestPdfText(pdf, 2).contains(QStringLiteral("C061")));
        }
    }
}

// The list stands on the master-list ruling: the heavy line under the
// headings, fifteen ruled rows, and its thirty lines a column fall on them,
// every other line inside a ruled row.
TEST(ImportResultListLayout, LinesLieOnTheMasterListRuling)
{
    std::unique_ptr<TFMQBPRIMPTEXT> r(TFMQBPR_001::Create<TFMQBPRIMPTEXT>(nullptr));
    const auto px = [](double Native) { return qRound(Native * 96.0 / 254.0); };
    auto* heavy = dynamic_cast<TssQRShape*>(r->FindComponent(QStringLiteral("ssQRShape10")));
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(heavy->Parent(), r->qrpBase);
    EXPECT_EQ(heavy->Shape(), TssQRShapeType::qrsHorLine);
    EXPECT_EQ(heavy->Pen().Width(), 2);
    const int header = px(r->PageHeaderBand1->NativeHeight());
    const int line = px(r->qrbDetail->NativeHeight());
    EXPECT_EQ(header, px(heavy->Size()->NativeValue(2))) << "the lines start under the heavy line";
    QList<int> ruledLines;
    for (int n = 11;; ++n) {
        auto* row = dynamic_cast<TssQRShape*>(r->FindComponent(QStringLiteral("ssQRShape%1").arg(n)));
        if (!row)
            break;
        EXPECT_EQ(row->Shape(), TssQRShapeType::qrsTopAndBottom);
        EXPECT_EQ(px(row->Size()->NativeValue(0)), line) << n;
        const int top = px(row->Size()->NativeValue(2)) - header;
        EXPECT_EQ(top % line, 0) << n;
        ruledLines.append(top / line + 1);
    }
    EXPECT_EQ(ruledLines, QList<int>({2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30}));
    EXPECT_EQ(TFMQBPRIMPTEXT::kPerColumn, 30);
    // The headings of both columns stand on every page above the heavy line.
    for (int c = 0; c < 2; ++c)
        for (TssQRLabel* h : r->qlaHead[c]) {
            EXPECT_EQ(h->Parent(), r->PageHeaderBand1);
            EXPECT_LE(px(h->Size()->NativeValue(2) + h->Size()->NativeValue(0)), header);
        }
}

} // namespace
