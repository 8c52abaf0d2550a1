// Damaged archives (see support/ReaderMutation.h): listed, checked and
// unpacked or refused, never a crash, a hang or memory without bound, and
// nothing written outside the folder they are unpacked into.
#include "platform/lha/LhaArchive.h"
#include "support/ReaderMutation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(LhaMutation, DamagedArchives)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src"));
    ASSERT_TRUE(QDir().mkpath(src + QStringLiteral("/sub")));
    // True only when the whole content was written. WriteOnly truncates, so each damaged archive
    // fully replaces the previous one, and the file is closed on return, before a reader opens it.
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(put(src + QStringLiteral("/a.txt"), QByteArray("振込\t1000\r\n").repeated(60)));
    ASSERT_TRUE(put(src + QStringLiteral("/sub/b.csv"), QByteArray("001,abc,12.5\r\n002,def,-3\r\n").repeated(20)));
    ASSERT_TRUE(put(src + QStringLiteral("/c.bin"), QByteArray("\x01\x02\x03", 3)));
    const QString seedArc = dir.filePath(QStringLiteral("seed.lzh"));
    std::vector<TLhaSource> sources;
    ASSERT_EQ(LhaCollectSources(src + QStringLiteral("/*.*"), true, seedArc, sources), 0);
    ASSERT_EQ(LhaAddSources(seedArc, sources, false), 0);
    QFile seedFile(seedArc);
    ASSERT_TRUE(seedFile.open(QIODevice::ReadOnly));
    // One seed holding three entries: repetitive text, a file inside a subfolder and three raw
    // bytes.
    const std::vector<QByteArray> seeds = {seedFile.readAll()};

    const QString arc = dir.filePath(QStringLiteral("damaged.lzh"));
    const QString out = dir.filePath(QStringLiteral("out"));
    RunReaderMutations("LHA", seeds, 600, 26201, [&](const QByteArray& bytes) {
        ASSERT_TRUE(put(arc, bytes));
        std::vector<TLhaEntry> entries;
        // The results of these calls are ignored on purpose: a damaged archive may be accepted or
        // refused, and the round only needs them to return.
        LhaListEntries(arc, entries);
        LhaCheckArchive(arc, true);
        // Cleared before each round so that files from the previous one cannot affect this
        // extraction.
        QDir(out).removeRecursively();
        LhaExtract(arc, out, {}, TLhaOverwrite::Always, true);
        // Only the folder it was unpacked into and the two archives.
        const QStringList top = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // An entry that climbs one level with ".." would land beside the output folder and show up
        // here; hidden names are listed too.
        for (const QString& name : top)
            EXPECT_TRUE(name == QLatin1String("src") || name == QLatin1String("out") || name.endsWith(QLatin1String(".lzh")))
                << name.toStdString();
    });
}
