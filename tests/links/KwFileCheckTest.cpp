// Counting a made journal file back: the delimited reader, the pair and the
// record file, and damaged files, which give a clear error and nothing else.
#include "links/QBCheckSiwake.h"
#include "links/QB_DivFile.h"
#include "platform/maker/Nuvelox.h"
#include "platform/win/Folders.h"
#include "support/ReaderMutation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Write(const QString& Path, const QByteArray& Data)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Data);
}

// A record file of three blank headers and the given records.
QByteArray RecordFile(const std::vector<QByteArray>& Records)
{
    QByteArray b;
    for (int i = 0; i < 3; ++i)
        b += QByteArray(168, ' ') + "\r\n";
    for (const QByteArray& r : Records)
        b += r;
    return b;
}

QByteArray Journal(qint64 Gak, int No, int Bumon, const char* Dept)
{
    QByteArray r(168, ' ');
    r[0] = '2';
    auto* b = reinterpret_cast<unsigned char*>(r.data());
    ArrangeL(Gak, 16, 6, b + 30);
    ArrangeL(No, 13, 3, b + 158);
    ArrangeL(Bumon, 13, 1, b + 138);
    r.replace(139, 3, Dept);
    return r + "\r\n";
}

QByteArray Depts(const std::vector<const char*>& Codes)
{
    QByteArray r(168, ' ');
    r[0] = '3';
    for (std::size_t k = 0; k < Codes.size(); ++k)
        r.replace(int(5 + 9 * k), 3, Codes[k]);
    return r + "\r\n";
}

} // namespace

TEST(KwFileCheck, DivFileSplitsTrimsAndJoinsQuotedCommas)
{
    QTemporaryDir dir(UserTempFolder() + QStringLiteral("/div-XXXXXX"));
    const QString p = dir.filePath(QStringLiteral("a.csv"));
    Write(p, "1, \"a,b\" ,x\r\n\"q\"\r\n");
    TDivFile f(p, QStringLiteral(","));
    f.SetOutOfRange(QStringLiteral("#"));
    EXPECT_EQ(f.RecCount(), 2);
    EXPECT_EQ(f.Value(0, 0), QStringLiteral("1"));
    EXPECT_EQ(f.Value(1, 0), QStringLiteral("a,b"));
    EXPECT_EQ(f.Value(2, 0), QStringLiteral("x"));
    EXPECT_EQ(f.Value(3, 0), QStringLiteral("#"));
    EXPECT_EQ(f.Value(0, 1), QStringLiteral("q"));
    EXPECT_EQ(f.Value(0, 2), QStringLiteral("#"));
    EXPECT_EQ(TDivFile(dir.filePath(QStringLiteral("missing")), QStringLiteral(",")).RecCount(), 0);
}

TEST(KwFileCheck, PairCountsLinesDepartmentsOnceAndTheTotal)
{
    QTemporaryDir dir(UserTempFolder() + QStringLiteral("/pair-XXXXXX"));
    auto line = [](const char* Gak, const char* Dept) {
        QStringList f;
        for (int i = 0; i < 34; ++i)
            f << QStringLiteral("0");
        f[14] = QString::fromLatin1(Gak);
        f[27] = QString::fromLatin1(Dept);
        return (f.join(QLatin1Char('\t')) + QStringLiteral("\t\r\n")).toLatin1();
    };
    Write(dir.filePath(QStringLiteral("a.slp")), line("1000", "1") + line("234.5", "") + line("-34.5", "001"));
    Write(dir.filePath(QStringLiteral("a.cls")), "7\t51\t2\t1\t01\t0\t10\t\r\n7\t51\t2\t2\t3\t0\t10\t\r\n");
    TFMQBCheckSiwake c;
    const TSiwakeInfo i = c.Check_SlpFile(dir.filePath(QStringLiteral("a.slp")), dir.filePath(QStringLiteral("a.cls")));
    EXPECT_EQ(i.SLIP_CNT, 3);
    EXPECT_EQ(i.CLSS_CNT, 2); // 1, 001 and 01 count once; 3
    EXPECT_EQ(i.TOTAL_GAK, Currency(1200));
    EXPECT_GT(i.MAKE_YMD, 20200000);
}

TEST(KwFileCheck, RecordFileCountsJournalsAndDepartments)
{
    QTemporaryDir dir(UserTempFolder() + QStringLiteral("/rec-XXXXXX"));
    const QString p = dir.filePath(QStringLiteral("KW1JIDOS.007"));
    Write(p, RecordFile({}));
    TFMQBCheckSiwake c;
    TSiwakeInfo i = c.Check_JidosFile(p);
    EXPECT_EQ(i.SLIP_CNT, 0);
    EXPECT_EQ(i.CLSS_CNT, 0);
    EXPECT_EQ(i.TOTAL_GAK, Currency());
    Write(p, RecordFile({Journal(1234, 1, 2, "-00"), Depts({"001", "002"}), Journal(-34, 2, 1, "002")}));
    i = c.Check_JidosFile(p);
    EXPECT_EQ(i.SLIP_CNT, 2);
    EXPECT_EQ(i.CLSS_CNT, 2);
    EXPECT_EQ(i.TOTAL_GAK, Currency(1200));
    EXPECT_EQ(c.Check_JidosFile(dir.filePath(QStringLiteral("none"))).SLIP_CNT, 0);
}

TEST(KwFileCheck, DamagedFilesGiveAClearError)
{
    QTemporaryDir dir(UserTempFolder() + QStringLiteral("/mut-XXXXXX"));
    const QString rec = dir.filePath(QStringLiteral("KW1JIDOS.007"));
    const QString slp = dir.filePath(QStringLiteral("a.slp"));
    const QString cls = dir.filePath(QStringLiteral("a.cls"));
    const QByteArray validRec = RecordFile({Journal(1234, 1, 2, "-00"), Depts({"001", "002"}), Journal(5, 2, 1, "002")});
    RunReaderMutations("Check_JidosFile", {validRec}, 300, 7401, [](ReaderMutator& M, const QByteArray& V) { return M.Mutate(V); },
                       [&](const QByteArray& Bytes) {
                           Write(rec, Bytes);
                           TFMQBCheckSiwake().Check_JidosFile(rec);
                       });
    const QByteArray validSlp = "7\t51\t1\t20240410\t0\t\t11\t1\t1122\t   \t4111\t   \t\t\t1234\t123\t0\t10\t1\tA\t0\t0\t0\tX\t\t0\t0\t1\t1\t0\t0\t1\t0\t0\t\r\n";
    Write(cls, "7\t51\t1\t1\t1\t0\t1111\t\r\n");
    RunReaderMutations("Check_SlpFile", {validSlp}, 300, 7402, [](ReaderMutator& M, const QByteArray& V) { return M.Mutate(V); },
                       [&](const QByteArray& Bytes) {
                           Write(slp, Bytes);
                           TFMQBCheckSiwake().Check_SlpFile(slp, cls);
                       });
}
