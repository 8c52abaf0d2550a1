// Damaged saved page files and damaged report expressions (see
// support/ReaderMutation.h): read or refused with the reader's own error,
// never a crash, a hang or memory without bound.
#include "platform/print/Metafile.h"
#include "report/ssqrexpr.h"
#include "report/ssqrprntr.h"
#include "support/ReaderMutation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A page file of three small pages, coded or plain.
QByteArray RmtPageFile(const QString& Folder, bool Compression)
{
    // Both calls write this same name; the bytes are read back before the function returns, so the
    // second file may overwrite the first.
    const QString file = Folder + QStringLiteral("/seed.QRP");
    {
        // The stream is declared before the list that uses it, so it is destroyed after it;
        // closing the block ends both before the file is read.
        TssQRStream s(100000);
        TssQRPageList list;
        list.Compression = Compression;
        list.SetStream(&s);
        for (int n = 1; n <= 3; ++n) {
            TMetafile mf(794, 1123);
            TMetafileCanvas c(&mf, QStringLiteral("Display"), QStringLiteral("9,Portrait"));
            for (int i = 0; i < 4; ++i) {
                c.Rectangle(TRect(10 + i, 10 + n, 200 + i * 3, 40 + n + i));
                c.TextOut(20, 20 + i * 15, QStringLiteral("頁%1 行%2").arg(n).arg(i));
            }
            // The canvas must be closed first so that the metafile holds the finished drawing when
            // the page is added.
            c.Close();
            list.AddPage(mf);
        }
        list.Finish();
        if (!list.SaveToFile(file))
            return QByteArray();
    }
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ReportReaderMutation, SavedPageFiles)
{
    QTemporaryDir dir;
    const std::vector<QByteArray> seeds = {RmtPageFile(dir.path(), true), RmtPageFile(dir.path(), false)};
    ASSERT_FALSE(seeds[0].isEmpty());
    ASSERT_FALSE(seeds[1].isEmpty());
    const QString file = dir.filePath(QStringLiteral("damaged.QRP"));
    RunReaderMutations("page file", seeds, 1500, 26001, [&](const QByteArray& bytes) {
        {
            // Leaving this block closes the file, so the buffered bytes are written out before the
            // list loads it.
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        TssQRPageList list;
        if (!list.LoadFromFile(file)) {
            EXPECT_FALSE(list.LastError().isEmpty());
            return;
        }
        // A file that loads may still hold a damaged page, so pages are fetched one by one; a
        // failed page is accepted as long as it leaves an error text.
        for (int n = 1; n <= list.PageCount(); ++n) {
            if (!list.GetPage(n)) {
                EXPECT_FALSE(list.LastError().isEmpty()) << n;
            }
        }
    });
}

TEST(ReportReaderMutation, ReportExpressions)
{
    // Expressions as layouts hold them.
    const std::vector<QByteArray> seeds = {
        QByteArray("IF([QRY.KINGAKU] > 0, FORMATNUMERIC('#,##0', [QRY.KINGAKU]), '')"),
        QByteArray("SUM([AMNT]) * (1 + [TAX] / 100) - COUNT"),
        QByteArray("COPY(UPPER([NAME]) + ' ' + STR(INT(1.5 * (2 + 3))), 1, 10) = 'ABC' and not FALSE or TRUE"),
        QByteArray("((((1 + 2) * (3 - 4)) / ((5)))) <> -7.25E2"),
    };
    RunReaderMutations("expression", seeds, 1000, 26002, [](const QByteArray& bytes) {
        TssQREvaluator ev;
        ev.Prepare(QString::fromLatin1(bytes));
        // Nothing is compared: whether or not Prepare accepts the text, both Value calls, plain
        // and in aggregate mode, just have to return.
        ev.Value();
        ev.SetAggregate(true);
        ev.Value();
    });
}
