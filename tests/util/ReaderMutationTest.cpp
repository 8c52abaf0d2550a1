// Damaged settings, CSV, era, holiday and office-information files (see
// support/ReaderMutation.h): read or refused with the reader's own error,
// never a crash, a hang or memory without bound. A settings file that was
// read is written back with every value it held, and what was written
// reads and writes back byte for byte.
#include "support/ReaderMutation.h"
#include "util/ssCSV.h"
#include "util/ssHoliday.h"
#include "util/ssIniFile.h"
#include "util/ssOfficeInfo.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

QByteArray RmuCp932(const char16_t* Text)
{
    return StringToAnsi(QString::fromUtf16(Text));
}

// Replaces the whole file, so a shorter case keeps no tail of the one before. The file is closed
// on return, which puts the bytes in place before a reader opens it. A failed open ends this
// helper but not the calling case.
void RmuPut(const QString& Path, const QByteArray& Bytes)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Bytes);
}

// Every value of the file by section and key, as the settings reader gives
// them.
std::map<std::pair<QString, QString>, QString> RmuIniValues(TssIniFile& F)
{
    // Keyed by section and key, so names that a damaged file repeats collapse into one entry, and
    // two maps compare equal whatever the order in the file.
    std::map<std::pair<QString, QString>, QString> values;
    TStringList sections;
    F.ReadSections(&sections);
    for (int s = 0; s < sections.Count(); ++s) {
        TStringList keys;
        F.ReadSection(sections[s], &keys);
        for (int k = 0; k < keys.Count(); ++k)
            values.emplace(std::make_pair(sections[s], keys[k]), F.ReadString(sections[s], keys[k], QString()));
    }
    return values;
}

} // namespace

class ReaderMutation : public ::testing::Test {
protected:
    // Each test gets a fresh folder, removed with the fixture; the cases within one test overwrite
    // the same file there.
    QTemporaryDir Dir;
    QString Path(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
};

TEST_F(ReaderMutation, SettingsFilesReadAndWrittenBack)
{
    // The first seed holds Japanese names and half-width kana, the second raw high bytes, control
    // characters and spaces around a key and its value. The literal is split after \x1A and \x1C
    // because the letters b and c are hex digits and would otherwise be taken into the escape.
    const std::vector<QByteArray> seeds = {
        RmuCp932(u"; 会社の設定\r\n[Control]\r\nNotDspMessage=1\r\nDbServer=localhost\r\n\r\n[取引先]\r\n名称=髙﨑商店～①\r\n"
                 u"記号=ｱｲｳ\r\n"),
        QByteArray("[A]\r\nwin=\xFF\x7F\r\nctl=a\x1A" "b\x1C" "c\r\nhalf=\xB1\xB2\r\n[B]\r\nk = v \r\n"),
    };
    const QString file = Path("settings.ini");
    // Each case writes the file through to the disk: fewer cases.
    RunReaderMutations("settings", seeds, 200, 26101, [&](const QByteArray& bytes) {
        RmuPut(file, bytes);
        // Declared outside the block because it is compared after the first reader is gone.
        std::map<std::pair<QString, QString>, QString> read;
        {
            TssIniFile f(file);
            read = RmuIniValues(f);
            // Every value written back as it was read, and one more.
            for (const auto& [key, value] : read)
                f.WriteString(key.first, key.second, value);
            f.WriteString(QStringLiteral("MUTATION"), QStringLiteral("added"), QStringLiteral("1"));
            f.UpdateFile();
        }
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray first = written.readAll();
        written.close();
        // Read again: the same values; written again: the same bytes.
        {
            TssIniFile again(file);
            std::map<std::pair<QString, QString>, QString> back = RmuIniValues(again);
            // The values in read were taken before this key was added, so it is dropped before
            // comparing. It still stands in the file, since nothing here deletes it from there.
            back.erase(std::make_pair(QStringLiteral("MUTATION"), QStringLiteral("added")));
            EXPECT_EQ(back, read);
            for (const auto& [key, value] : back)
                again.WriteString(key.first, key.second, value);
            again.WriteString(QStringLiteral("MUTATION"), QStringLiteral("again"), QStringLiteral("1"));
            again.UpdateFile();
        }
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // Rewriting equal values must change no byte, and the new key must land at the very end.
        // That relies on MUTATION being the last section: after "added=1" comes "again=1" and
        // nothing else.
        EXPECT_EQ(written.readAll(), first + "again=1\r\n");
    });
}

TEST_F(ReaderMutation, CsvFiles)
{
    // Covers a comma inside quotes, doubled quotes, a blank line, an empty field, and negative,
    // decimal and True values.
    const std::vector<QByteArray> seeds = {
        RmuCp932(u"商品コード,名称,単価\r\n001,\"りんご, 青森\",120.5\r\n002,\"みかん \"\"特\"\"\",-3\r\n\r\n003,,True\r\n"),
    };
    const QString file = Path("data.csv");
    RunReaderMutations("CSV", seeds, 1000, 26102, [&](const QByteArray& bytes) {
        RmuPut(file, bytes);
        TssCSVData csv;
        csv.LoadFromFile(file);
        csv.Seek(1, 1);
        // Each round reads one line: never more rounds than lines.
        const int lines = csv.LineStrings()->Count();
        for (int round = 0; !csv.IsEof(); ++round) {
            // With 5 lines, rounds 0 to 5 pass and a round 6 fails, which leaves one round to
            // spare. The assertion returns from the lambda, so a reader that stops advancing ends
            // the case instead of hanging the program.
            ASSERT_LE(round, lines) << "the reading loop does not end";
            while (!csv.IsEol())
                csv.GetCsvItem();
            csv.GetCsvEol();
        }
    });
}

// Which eras survive the damage is not checked, as that depends on the bytes hit; the case passes
// when reading returns and the table can still be counted. A new table per case keeps entries of
// one from reaching the next.
TEST_F(ReaderMutation, EraFiles)
{
    const std::vector<QByteArray> seeds = {
        RmuCp932(u"1,明治,1868.09.08,M,明\r\n2,大正,1912.07.30,T,大\r\n3,昭和,1926.12.25,S,昭\r\n4,平成,1989.01.08,H,平\r\n"
                 u"5,令和,2019.05.01,R,令\r\n"),
    };
    const QString file = Path("ctrlDate2.VRM");
    RunReaderMutations("era", seeds, 1500, 26103, [&](const QByteArray& bytes) {
        RmuPut(file, bytes);
        TssEraTable t;
        t.ReadEraFile(file);
        EXPECT_GE(t.Count(), 0);
    });
}

// The same damaged file feeds two readers, the rules and the names. Looking up a name for every
// rule that was read also runs the name matching on damaged rules and damaged names together.
TEST_F(ReaderMutation, HolidayFiles)
{
    const std::vector<QByteArray> seeds = {
        RmuCp932(u"; 祝日の設定\r\n[HOLIDAYADD]\r\n1=6/3:2024-2024\r\n!2=7/1:2024-2024\r\n[HOLIDAYDELETE]\r\n1=2/23:2020-2021\r\n"
                 u"[WEEKHOLIDAYADD]\r\n1=6,3*2:2024-2999\r\n[SYUNBUNNOTCALC]\r\n1=3/21:2024-2024\r\n[HOLIDAYNAME]\r\n"
                 u"6/3=記念日\r\n6,3*2=六月の休日\r\n!11/23=働かない日\r\nSYUNBUN:2024-2024=春の日\r\n[HOLIDAYNAMEEX]\r\n"
                 u"11/3=文化の日（改）\r\n"),
    };
    const QString file = Path("Holiday.ini");
    RunReaderMutations("holiday", seeds, 800, 26104, [&](const QByteArray& bytes) {
        RmuPut(file, bytes);
        TssHoliday rules(false);
        rules.HolidayTableSet(file);
        TssHolidayName names(file);
        for (int i = 0; i < rules.Count(); ++i)
            names.GetHolidayName(*rules.items(i), 2024);
    });
}

TEST_F(ReaderMutation, OfficeInformationFiles)
{
    std::vector<QByteArray> seeds;
    // The seeds come from the class's own writer, once with force256 off and once with it on, so
    // the mutations start from files of both kinds. Separate folders keep the two apart. A failed
    // write ends the test before any mutation runs.
    for (bool force256 : {false, true}) {
        const QString folder = Dir.filePath(force256 ? QStringLiteral("seed256") : QStringLiteral("seed"));
        TaaVrmusrInf inf(folder);
        inf.SetJimsyoCode(123);
        inf.SetJimsyoName30(QStringLiteral("山田会計事務所　東京本部"));
        ASSERT_TRUE(inf.Write(force256));
        QFile f(inf.FileName());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        seeds.push_back(f.readAll());
    }
    const QString file = Path("VRMUSR2.INF");
    RunReaderMutations("office information", seeds, 1500, 26105, [&](const QByteArray& bytes) {
        RmuPut(file, bytes);
        std::unique_ptr<TaaVrmusrInf> inf = TaaVrmusrInf::CreateFileName(file);
        // Damaged content must still yield an object; a null result fails the case.
        ASSERT_NE(inf, nullptr);
    });
}
