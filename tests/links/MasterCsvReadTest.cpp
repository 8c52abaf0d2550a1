// Reading a master CSV file back: what was written comes back field by
// field, the earlier layouts are announced and read, malformed and unreadable
// files are refused with their messages, and damaged files never crash.
#include "links/QBDMIMPEXPTEXT.h"

#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "support/CoreDbFixture.h"
#include "support/ReaderMutation.h"
#include "util/ssStrUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

// Feeds CSV files to the data module's reader and checks the grid it fills or the message it
// returns. Text is encoded and written to a numbered temporary file, CSVTOGRID reads it, and the
// tests look at the module's grid, the error string and the boxes recorded by a message hook. A
// grid row is the record number, an empty outcome and then the fields, so field n of the file,
// counted from 0, stands at index n + 2, and row 0 holds the headings. The module is reused within
// a test, with each read replacing the grid of the one before.
class MasterCsvRead : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Dir.isValid());
        // The previous hook is kept so that TearDown can restore it. Each box is answered with OK
        // and its text recorded, so an announcement cannot stop a test.
        OldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Boxes << R.Text;
            return dmrOk;
        });
        DM = std::make_unique<TDMIMPEXPTEXT>();
    }
    void TearDown() override
    {
        DM.reset();
        SetMessageDialogHook(OldHook);
        CoreDbFixture::TearDown();
    }
    QString Write(const QByteArray& Bytes)
    {
        // The number is part of what is tested: a refusal message names the file, and one case
        // below expects in5.csv.
        const QString path = Dir.filePath(QStringLiteral("in%1.csv").arg(++No));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
        return path;
    }
    QString WriteText(const QString& Text) { return Write(StringToAnsi(Text)); }
    // A line of Kind with the given leading fields, the rest empty.
    static QString Line(int Kind, const QStringList& Lead)
    {
        QStringList f = Lead;
        // Only missing fields are added, and nothing is quoted here, so a field with a comma must
        // bring its own quotes. For a group, which has two columns, the lead "1" becomes "1,".
        while (f.size() < MasterCsvColumnCount(Kind))
            f << QString();
        return f.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    static QString Header(int Kind) { return MasterCsvCaptions(Kind).join(QLatin1Char(',')) + QStringLiteral("\r\n"); }

    QTemporaryDir Dir;
    int No = 0;
    TQBMessageDialogHook OldHook;
    QStringList Boxes;
    std::unique_ptr<TDMIMPEXPTEXT> DM;
};

TEST_F(MasterCsvRead, WhatTheExportWroteComesBackFieldByField)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_TYPE, UR_NUKI_PRC1) "
                                   "VALUES (1, '007', 'ねじ, 小', '規格 A', 15002500)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, 1)"));
    const QString path = Dir.filePath(QStringLiteral("goods.csv"));
    // The export writes the very file that is read next, so the two directions are checked against
    // each other and not against a fixed text.
    ASSERT_TRUE(DM->DBTOCSV(mckGods, path));
    QString err;
    ASSERT_TRUE(DM->CSVTOGRID(mckGods, path, err)) << err.toStdString();
    EXPECT_TRUE(err.isEmpty());
    ASSERT_EQ(DM->TorikomiGrid.size(), 2);
    EXPECT_EQ(DM->TorikomiGrid[0].mid(0, 3), (QStringList{QStringLiteral("行"), QStringLiteral("取り込み結果"), QStringLiteral("商品コード")}));
    const QStringList& r = DM->TorikomiGrid[1];
    // The 65 goods columns follow the record number and the outcome.
    ASSERT_EQ(r.size(), 2 + 65);
    EXPECT_EQ(r[0], QStringLiteral("1"));
    EXPECT_EQ(r[1], QString());
    EXPECT_EQ(r[2], QStringLiteral("007")) << "the quotes that kept the zeros are gone";
    // The comma belongs to the name; the quotes in the file must keep it from splitting the field.
    EXPECT_EQ(r[3], QStringLiteral("ねじ, 小"));
    EXPECT_EQ(r[5], QStringLiteral("規格 A"));
    // The price is stored as a whole number of ten-thousandths: 15002500 / 10000 = 1500.25.
    EXPECT_EQ(r[2 + 24], QStringLiteral("1500.25"));
}

TEST_F(MasterCsvRead, HeadingLinesAreSkippedAndTrailingBlanksRemoved)
{
    const QString text = Header(mckGrup) + QStringLiteral("1,工具  \r\n") + Header(mckGrup) + QStringLiteral("2,\"部品,他\"\r\n");
    QString err;
    ASSERT_TRUE(DM->CSVTOGRID(mckGrup, WriteText(text), err)) << err.toStdString();
    ASSERT_EQ(DM->TorikomiGrid.size(), 3);
    EXPECT_EQ(DM->TorikomiGrid[1], (QStringList{QStringLiteral("1"), QString(), QStringLiteral("1"), QStringLiteral("工具")}));
    EXPECT_EQ(DM->TorikomiGrid[2], (QStringList{QStringLiteral("2"), QString(), QStringLiteral("2"), QStringLiteral("部品,他")}));

    // an account file's own heading "コード" and the account number's quotes
    const QString acc = QStringLiteral("コード") + QString(QLatin1Char(',')).repeated(15) + QStringLiteral("\r\n") +
        Line(mckCskz, {QStringLiteral("5"), {}, {}, {}, QStringLiteral("0"), {}, QStringLiteral("1"), {}, {}, QStringLiteral("10"), {}, {},
                       QStringLiteral("2"), QStringLiteral("\"\"\"0012345\"\"\"")});
    ASSERT_TRUE(DM->CSVTOGRID(mckCskz, WriteText(acc), err)) << err.toStdString();
    // The earlier read left three rows, so a size of 2 also shows that the old grid was replaced.
    ASSERT_EQ(DM->TorikomiGrid.size(), 2);
    // In the file the field is \"\"\"0012345\"\"\": the outer quotes are the CSV quoting and each
    // doubled pair inside is one real quote. The reader removes that pair too and keeps the
    // leading zeros.
    EXPECT_EQ(DM->TorikomiGrid[1][2 + 13], QStringLiteral("0012345"));
}

TEST_F(MasterCsvRead, HandMadeLinesAreSplitAsEveryCsvFileOfTheSystem)
{
    const QString head = Header(mckGrup);
    struct {
        const char* Name;
        QString Text;
        QList<QStringList> Rows;  // the fields of each row read, when the file is read
        // A null pointer means that the file must be read and Rows applies; otherwise Rows is left
        // empty.
        const char16_t* Error;    // else a piece of the refusal
    } cases[] = {
        {"a quote inside an unquoted field", head + QStringLiteral("1,ﾃﾚﾋﾞ32\"\r\n"), {{QStringLiteral("1"), QStringLiteral("ﾃﾚﾋﾞ32\"")}}, nullptr},
        {"text after a closing quote", head + QStringLiteral("\"1\"工具\r\n"), {{QStringLiteral("1"), QStringLiteral("工具")}}, nullptr},
        {"text after a closing quote is one field too many", head + QStringLiteral("1,\"abc\"def\r\n"), {}, u"2行目"},
        {"a tab inside a field splits it", head + QStringLiteral("1\t工具\r\n2,部\t品\r\n"), {}, u"3行目"},
        {"a tab between the fields", head + QStringLiteral("1\t工具\r\n"), {{QStringLiteral("1"), QStringLiteral("工具")}}, nullptr},
        {"a quote open to the end of its line", head + QStringLiteral("1,\"open\r\n"), {{QStringLiteral("1"), QStringLiteral("open")}}, nullptr},
        {"a record over two lines", head + QStringLiteral("3\r\n部品\r\n4,工具\r\n"),
         {{QStringLiteral("3"), QStringLiteral("部品")}, {QStringLiteral("4"), QStringLiteral("工具")}}, nullptr},
        {"a blank line between records", head + QStringLiteral("1,工具\r\n\r\n2,部品\r\n"), {}, u"の読み込みに失敗しました。"},
        {"a blank line at the end", head + QStringLiteral("1,工具\r\n\r\n"), {}, u"の読み込みに失敗しました。"},
        {"a blank first line", QStringLiteral("\r\n") + head + QStringLiteral("1,工具\r\n"), {}, u"の読み込みに失敗しました。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = WriteText(c.Text);
        QString err;
        const bool ok = DM->CSVTOGRID(mckGrup, path, err);
        if (c.Error) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(err.contains(QString::fromUtf16(c.Error))) << err.toStdString();
            // The general failure message is compared whole, to show that it gives the file name
            // without its folder. The other refusals are checked only for the line number they
            // name.
            if (QString::fromUtf16(c.Error).contains(QStringLiteral("読み込み"))) {
                EXPECT_EQ(err, QStringLiteral("取り込みファイル(%1)の読み込みに失敗しました。").arg(QFileInfo(path).fileName()));
            }
            continue;
        }
        EXPECT_TRUE(ok) << err.toStdString();
        EXPECT_EQ(DM->TorikomiGrid.size(), 1 + c.Rows.size());
        // A wrong row count has already been reported above; going on would index past the end of
        // the grid or of the expected rows.
        if (!ok || DM->TorikomiGrid.size() != 1 + c.Rows.size())
            continue;
        for (int r = 0; r < c.Rows.size(); ++r)
            EXPECT_EQ(DM->TorikomiGrid[1 + r], (QStringList{QString::number(r + 1), QString()} + c.Rows[r]));
    }
}

TEST_F(MasterCsvRead, AnEarlierLayoutIsAnnouncedAndReadWithItsLastColumnEmpty)
{
    // Found is the number of columns in the earlier layout. The message writes its counts in
    // full-width digits, so they are given as text and not built from the numbers.
    struct {
        int Kind, Found;
        const char16_t* Counts;
    } cases[] = {{mckToku, 78, u"７９列必要なところ７８列"}, {mckSire, 60, u"６１列必要なところ６０列"}, {mckGods, 63, u"６５列必要なところ６３列"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        Boxes.clear();
        QStringList lead{QStringLiteral("12")};
        QStringList f = lead;
        while (f.size() < c.Found)
            f << QStringLiteral("x");
        // The heading is cut to the same number of columns as the record, as a file of the earlier
        // layout would have it.
        const QString text = MasterCsvCaptions(c.Kind).mid(0, c.Found).join(QLatin1Char(',')) + QStringLiteral("\r\n") +
            f.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        QString err;
        ASSERT_TRUE(DM->CSVTOGRID(c.Kind, WriteText(text), err)) << err.toStdString();
        // The user is told once about the shorter layout, and the file is accepted all the same.
        ASSERT_EQ(Boxes.size(), 1);
        EXPECT_TRUE(Boxes[0].contains(QString::fromUtf16(c.Counts))) << Boxes[0].toStdString();
        ASSERT_EQ(DM->TorikomiGrid.size(), 2);
        EXPECT_EQ(DM->TorikomiGrid[1].size(), 2 + MasterCsvColumnCount(c.Kind));
        // With 78 of 79 fields, the last one in the file lands at index 2 + 78 - 1 = 79, and index
        // 80, the column the file does not have, is empty. The goods lack two columns, 63 of 65.
        EXPECT_EQ(DM->TorikomiGrid[1][2 + c.Found - 1], QStringLiteral("x"));
        EXPECT_EQ(DM->TorikomiGrid[1].last(), QString());
    }
}

TEST_F(MasterCsvRead, MalformedAndUnreadableFilesAreRefusedWithTheirMessages)
{
    const QString malformed1 = QStringLiteral("①１行あたり 79列のデータが入力されていること。");
    // 77 columns is one fewer than the earlier layout of 78, so this heading is refused and not
    // announced.
    QStringList shortHead = MasterCsvCaptions(mckToku).mid(0, 77);
    struct {
        const char* Name;
        int Kind;
        QByteArray Bytes;
        const char16_t* Expect;  // a piece of the message
    } cases[] = {
        {"77 fields", mckToku, StringToAnsi(shortHead.join(QLatin1Char(',')) + QStringLiteral("\r\n") + Line(mckToku, {QStringLiteral("1")})),
         u"②改行コードなどの制御文字が 1行目"},
        {"a memo over two lines", mckToku,
         StringToAnsi(Header(mckToku) + Line(mckToku, {QStringLiteral("1")}) + QStringLiteral("2,2,\"one\r\ntwo\"") +
                      QString(QLatin1Char(',')).repeated(76) + QStringLiteral("\r\n")),
         u"3行目"},
        {"too many fields", mckGrup, StringToAnsi(Header(mckGrup) + QStringLiteral("1,a,b\r\n")), u"2行目"},
        {"a record cut off", mckToku, StringToAnsi(Header(mckToku) + QStringLiteral("1,1,name\r\n")), u"読み込みに失敗しました"},
        {"empty", mckGrup, QByteArray(), u"(in5.csv)の読み込みに失敗しました"},
        {"a NUL byte", mckGrup, StringToAnsi(Header(mckGrup)) + QByteArray("1,a\0b\r\n", 7), u"読み込みに失敗しました"},
        {"not Shift-JIS", mckGrup, StringToAnsi(Header(mckGrup)) + QByteArray("1,\x81\x20\r\n"), u"読み込みに失敗しました"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QString err;
        EXPECT_FALSE(DM->CSVTOGRID(c.Kind, Write(c.Bytes), err));
        EXPECT_TRUE(err.contains(QString::fromUtf16(c.Expect))) << err.toStdString();
        // Name is a char pointer, so it is compared through std::string; a plain == would compare
        // addresses.
        if (c.Name == std::string("77 fields")) {
            EXPECT_TRUE(err.contains(malformed1)) << err.toStdString();
        }
    }
    QString err;
    EXPECT_FALSE(DM->CSVTOGRID(mckGrup, Dir.filePath(QStringLiteral("missing.csv")), err));
    // A file that does not exist gives the same message as one that cannot be read.
    EXPECT_EQ(err, QStringLiteral("取り込みファイル(missing.csv)の読み込みに失敗しました。"));
}

TEST_F(MasterCsvRead, DamagedFilesAreReadOrRefusedNeverCrash)
{
    QString text = Header(mckToku);
    for (int i = 1; i <= 6; ++i)
        text += Line(mckToku, {QString::number(i), QString::number(i), QStringLiteral("\"得意先 %1\"").arg(i), QStringLiteral("ﾄｸｲｻｷ")});
    const QByteArray valid = StringToAnsi(text);
    // Two short fields, the long one and 76 commas make exactly 79 fields, so the size is the only
    // unusual thing about this record.
    const QByteArray huge = valid + QByteArray("7,7,") + QByteArray(10 * 1024 * 1024, 'A') + QByteArray(76, ',') + "\r\n";
    // A field of ten megabytes is read as it stands (the row checks refuse it).
    QString err;
    ASSERT_TRUE(DM->CSVTOGRID(mckToku, Write(huge), err)) << err.toStdString();
    ASSERT_EQ(DM->TorikomiGrid.size(), 8);
    // Record 7 is the long one, and its third field stands at index 2 + 2.
    EXPECT_EQ(DM->TorikomiGrid[7][4].size(), 10 * 1024 * 1024);
    // Damage is applied to a whole file and to one cut off in the middle. Whatever the bytes, one
    // of two results must hold: a refusal with a message, or an empty message and a grid whose
    // rows are all 81 wide.
    RunReaderMutations("master csv", {valid, valid.left(valid.size() / 2 + 3)}, 200, 81, [&](const QByteArray& B) {
        QString err;
        // The same fixture serves all the damaged files, so the boxes of one are dropped before
        // the next.
        Boxes.clear();
        const bool ok = DM->CSVTOGRID(mckToku, Write(B), err);
        if (!ok) {
            ASSERT_FALSE(err.isEmpty()) << "a refusal says why";
            return;
        }
        ASSERT_TRUE(err.isEmpty());
        for (int r = 1; r < DM->TorikomiGrid.size(); ++r)
            ASSERT_EQ(DM->TorikomiGrid[r].size(), 2 + 79);
    });
}
