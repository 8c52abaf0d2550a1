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

} // namespace
