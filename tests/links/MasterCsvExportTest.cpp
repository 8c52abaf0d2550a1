// The master CSV export: the file's bytes (Shift-JIS, CR LF, captions),
// the quoting and number forms, the order and choice of records, the values
// worked out from other tables, and a failed write that leaves no file.
#include "links/QBDMIMPEXPTEXT.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "util/ssStrUtils.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// The records of a file, each split into its fields (a quoted field may
// span lines).
QList<QStringList> ParseCsv(const QString& Text)
{
    // A record is added only at a CR LF outside quotes, so text after the last line end is not
    // returned. Records checks the file's ending for that reason.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, any = false;
    for (int i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (quoted) {
            // Inside quotes a doubled quote is one quote of data, and the second is skipped. It
            // has to be tested before the closing quote: "say ""hi""" reads as say "hi".
            if (c == u'"' && i + 1 < Text.size() && Text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u',') {
            row << field;
            // The comma closes a field even when nothing was read, so two commas in a row give an
            // empty field and keep the column numbers right.
            field.clear();
        } else if (c == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') {
            // The last field has no comma after it and is added here. A lone CR or LF does not
            // come this way and is kept as data.
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
            any = true;
        }
    }
    Q_UNUSED(any);
    return rows;
}

}  // namespace

TEST(MasterCsvForms, FieldsAreQuotedOnlyForQuotesCommasAsciiSpacesAndControls)
{
    // The empty text stays empty and does not become a pair of quotes. Text that already has
    // quotes around it, like "007", gets each of them doubled and an outer pair added, which makes
    // three on either side.
    struct {
        const char16_t* In;
        const char16_t* Out;
    } cases[] = {
        {u"山田商店", u"山田商店"},
        {u"山田　商店", u"山田　商店"},  // a full-width space stays bare
        {u"A B", u"\"A B\""},
        {u"A,B", u"\"A,B\""},
        {u"say \"hi\"", u"\"say \"\"hi\"\"\""},
        {u"one\r\ntwo", u"\"one\r\ntwo\""},
        {u"tab\there", u"\"tab\there\""},
        {u"", u""},
        {u"\"007\"", u"\"\"\"007\"\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MasterCsvField(QString::fromUtf16(c.In)), QString::fromUtf16(c.Out)) << QString::fromUtf16(c.In).toStdString();
}

TEST(MasterCsvForms, ScaledValuesAreShortestDecimals)
{
    // Stored is the value times ten to the power Decimals. Trailing zeros and a bare point are
    // dropped: 12345000 with 4 decimals is 1234.5 and 5000000 is 500. The smallest qint64 is among
    // the cases because it has no positive counterpart, so a conversion that just changes the sign
    // would overflow.
    struct {
        qint64 Stored;
        int Decimals;
        const char* Out;
    } cases[] = {
        {12345000, 4, "1234.5"}, {5000000, 4, "500"}, {1, 4, "0.0001"}, {-1, 4, "-0.0001"}, {-120000, 4, "-12"},
        {8550, 2, "85.5"},       {1000, 2, "10"},     {0, 4, "0"},      {10000, 2, "100"},  {std::numeric_limits<qint64>::min(), 4, "-922337203685477.5808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MasterCsvScaled(c.Stored, c.Decimals), QString::fromLatin1(c.Out)) << c.Stored;
}

TEST(MasterCsvForms, EveryKindHasItsColumnsAndCaptions)
{
    // Indexed by kind. The entries at both ends, 0 and 7, lie outside the kinds and must give no
    // columns and no captions.
    const int counts[] = {0, 79, 61, 65, 2, 16, 6, 0};
    for (int k = 0; k <= 7; ++k) {
        EXPECT_EQ(MasterCsvColumnCount(k), counts[k]) << k;
        EXPECT_EQ(MasterCsvCaptions(k).size(), counts[k]) << k;
    }
    const QStringList toku = MasterCsvCaptions(mckToku);
    // The digit here is half-width, while the caption three columns on has a full-width one. Both
    // spellings belong to the file format and must not be made alike.
    EXPECT_EQ(toku[58], QStringLiteral("回収サイト1"));
    EXPECT_EQ(toku[61], QStringLiteral("回収サイト２"));
    EXPECT_EQ(toku[78], QStringLiteral("法人番号"));
    const QStringList sire = MasterCsvCaptions(mckSire);
    EXPECT_EQ(sire[1], QStringLiteral("取引先名"));
    EXPECT_EQ(sire[33], QStringLiteral("先方担当者Ｅメールアドレス"));
    EXPECT_EQ(sire[34], QStringLiteral("本日買掛残"));
    EXPECT_EQ(sire[60], QStringLiteral("法人番号"));
    const QStringList gods = MasterCsvCaptions(mckGods);
    // The sales prices take three columns for each of ten levels from here on. Level 10 starts at
    // 24 + 9 * 3 = 51, so its tax-included price is 52 and its remark 53, and the stock flag
    // follows at 54.
    EXPECT_EQ(gods[24], QStringLiteral("売上税抜き単価１"));
    EXPECT_EQ(gods[52], QStringLiteral("売上税込み単価１０"));
    EXPECT_EQ(gods[53], QStringLiteral("売上備考１０"));
    EXPECT_EQ(gods[54], QStringLiteral("在庫管理フラグ"));
    EXPECT_EQ(gods[64], QStringLiteral("電気通信利用役務・特定役務フラグ"));
}

// Gives each test a fresh folder and one export module. The insert helpers write a master row
// together with its link row, because a record without a link row for the user's group is not
// exported. Export returns the raw bytes of a file, and Records the parsed rows after checking the
// captions and the width of each row.
class MasterCsvExport : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        // A failed assertion ends SetUp here, so no test would go on to write into a folder that
        // could not be made.
        ASSERT_TRUE(Dir.isValid());
        // Rates are kept in hundredths of a percent: number 2 holds 800 and comes out as 8. The
        // 10000 in numbers 3 to 5 marks a number without a rate, and the goods test expects an
        // empty field for number 4.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20191001, OLD_CMTX_RIT1 = 1000, OLD_CMTX_RIT2 = 800, "
                                       "OLD_CMTX_RIT3 = 10000, OLD_CMTX_RIT4 = 10000, OLD_CMTX_RIT5 = 10000, NEW_CMTX_YMD = 0"));
    }
    void TearDown() override
    {
        // The module is let go while the core database it works on is still there; the base
        // TearDown comes after it.
        DM.reset();
        CoreDbFixture::TearDown();
    }
    void Exec(const QString& Sql, const QVariantList& P = {}) { Conn()->ExecSQL(Sql, P); }
    void Customer(int Cd, int Bil, const QString& Nm, const QString& Extra = QString(), const QString& Values = QString())
    {
        // Extra and Values are matching lists of columns and SQL literals, put into the statement
        // as text, so a string in Values brings its own quotes. The name is bound instead and may
        // hold any character. Extra is filled in first, so it must not contain markers such as %2.
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM%1) VALUES (%2, %3, :N%4)")
                 .arg(Extra.isEmpty() ? QString() : QStringLiteral(", ") + Extra)
                 .arg(Cd)
                 .arg(Bil)
                 .arg(Values.isEmpty() ? QString() : QStringLiteral(", ") + Values),
             {Nm});
        // The row that makes the customer visible to link group -1. Rows added to the master table
        // by hand lack it and are left out of the file.
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, %1)").arg(Cd));
    }
    void Supplier(int Cd, const QString& Nm, const QString& Branch = QString())
    {
        // The initial is the same for every supplier, so the account test can expect it in the
        // second column of each line.
        Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD) VALUES (:C, :N, :B, 'ｱ')"),
             {Cd, Nm, Branch});
        Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD) VALUES (-1, :C)"), {Cd});
    }
    void Goods(int Seq, const QString& Cd, const QString& Extra = QString(), const QString& Values = QString())
    {
        // As in Customer, Extra and Values are spliced in as SQL text and only the code is bound.
        // That lets a test use a code with an apostrophe without escaping it.
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM%1) VALUES (%2, :C, 'ねじ'%3)")
                 .arg(Extra.isEmpty() ? QString() : QStringLiteral(", ") + Extra)
                 .arg(Seq)
                 .arg(Values.isEmpty() ? QString() : QStringLiteral(", ") + Values),
             {Cd});
        // Sequence 0 gets its link row too, so when that record is missing from the file, the link
        // is not the cause.
        Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, %1)").arg(Seq));
    }
    TDMIMPEXPTEXT* Module()
    {
        // Made on first use and then kept, so a choice of records set on the module still holds
        // for the exports that follow in the same test.
        if (!DM)
            DM = std::make_unique<TDMIMPEXPTEXT>();
        return DM.get();
    }
    QByteArray Export(int Kind)
    {
        // The name depends on the kind alone, so a second export of a kind replaces the file of
        // the first.
        const QString path = Dir.filePath(QStringLiteral("kind%1.csv").arg(Kind));
        // The function returns a value, so the fatal ASSERT macros cannot be used in it; a failure
        // is noted and the test goes on. The file is opened without text mode, which would turn CR
        // LF into LF.
        EXPECT_TRUE(Module()->DBTOCSV(Kind, path));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QList<QStringList> Records(int Kind)
    {
        const QByteArray bytes = Export(Kind);
        // ParseCsv drops an unfinished last record without a word, so the line end is checked on
        // the raw bytes.
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QList<QStringList> r = ParseCsv(AnsiToString(bytes));
        EXPECT_FALSE(r.isEmpty());
        // The check above does not stop the function, and taking the first record of an empty list
        // would not be valid.
        if (!r.isEmpty()) {
            EXPECT_EQ(r[0], MasterCsvCaptions(Kind));
            r.removeFirst();
        }
        // A comma or quote written wrongly moves the fields of a record, which shows here as a
        // wrong width before a test compares single columns.
        for (const QStringList& rec : r)
            EXPECT_EQ(rec.size(), MasterCsvColumnCount(Kind));
        return r;
    }

    // Removes itself and its files when the fixture is destroyed, which comes after TearDown.
    QTemporaryDir Dir;
    std::unique_ptr<TDMIMPEXPTEXT> DM;
};

TEST_F(MasterCsvExport, AnEmptyKindGivesTheCaptionLineAlone)
{
    // The sundry group that comes with the company has a link row, yet it must not appear here.
    const QByteArray bytes = Export(mckGrup);
    EXPECT_EQ(bytes, StringToAnsi(QStringLiteral("商品組コード,商品組名\r\n")));
    // These are the bytes of a UTF-8 byte order mark.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
}

TEST_F(MasterCsvExport, GoodsGroupsAreWrittenByteForByteInCodeOrderWithoutTheSundryGroup)
{
    // Group 12 goes in before group 3, so the order in the file has to come from the code. Its
    // name holds a comma and an ASCII space and is quoted, while the full-width space in the name
    // of group 3 needs no quotes.
    Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (12, 'ボルト, ナット')"));
    Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (3, '工具　類')"));
    Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (40, 'ほかの組')"));
    // the sundry group 999 and its link row come with every company
    for (int g : {3, 12})
        Exec(QStringLiteral("INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (-1, %1)").arg(g));
    // group 40 has no link row for the user's group and is not written
    EXPECT_EQ(Export(mckGrup), StringToAnsi(QStringLiteral("商品組コード,商品組名\r\n3,工具　類\r\n12,\"ボルト, ナット\"\r\n")));

    // A choice of one group restricts the file; an empty choice means all.
    Module()->ALLSELECT_GRUP = false;
    // Choices are texts padded with zeros, and 012 has to find the group stored as the number 12.
    Module()->SLCDLIST_GRUP = {QStringLiteral("012")};
    EXPECT_EQ(Export(mckGrup), StringToAnsi(QStringLiteral("商品組コード,商品組名\r\n12,\"ボルト, ナット\"\r\n")));
    // ALLSELECT_GRUP is still false, so it is the empty list that lets both groups through.
    Module()->SLCDLIST_GRUP.clear();
    EXPECT_EQ(Records(mckGrup).size(), 2);
}

TEST_F(MasterCsvExport, CustomersComeBillingPartiesFirstWithTheirFormsAndDerivedValues)
{
    // IS_AVAILABLE is 0 for this layout. Customer 3 names it as the delivery-note layout and so
    // gets -1 in column 75 instead of a position.
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, DSP_ORDER, IS_AVAILABLE) "
                        "VALUES (50, 1, 'old', 0, 0, 9, 0)"));
    // Billed to customer 3 and so written after it, though its code is lower. The price rate 8550
    // is in hundredths and comes out as 85.5, while the balance is a decimal column and keeps its
    // value.
    Customer(2, 3, QStringLiteral("支店 \"北\""), QStringLiteral("MEMO1, TODAY_ZAN, PRC_RIT, IS_USE_KAKE, IS_USE_GENKIN"),
             QStringLiteral("'一行目\r\n二行目', -1234.5, 8550, 1, 0"));
    Customer(3, 3, QStringLiteral("本社"), QStringLiteral("DLV_LAYOUT_SEQ, BIL_LAYOUT_SEQ, IS_USE_KAKE, IS_USE_GENKIN"),
             QStringLiteral("50, 0, 0, 0"));
    Customer(1, 1, QStringLiteral("山田　商店"), QStringLiteral("DLV_LAYOUT_SEQ, INP_YMD, UTIWAKE, SAIKEN_KBN"),
             QStringLiteral("3, 20240401, '売掛金', 'A1'"));
    // This customer has a link row as well, but only three records are expected: the sundry
    // customer is not written.
    Customer(999999, 999999, QStringLiteral("諸口"));
    // Inserted without the helper, so there is no link row and the customer must be missing from
    // the file.
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM) VALUES (7, 7, 'no link')"));

    const QByteArray bytes = Export(mckToku);
    const QString text = AnsiToString(bytes);
    // the memo's line break stays inside its quoted field
    EXPECT_TRUE(text.contains(QStringLiteral(",\"一行目\r\n二行目\",")));
    // Drops the caption record; from here on r[0] is the first customer.
    const QList<QStringList> r = ParseCsv(text).mid(1);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0][0], QStringLiteral("1"));
    EXPECT_EQ(r[1][0], QStringLiteral("3"));
    EXPECT_EQ(r[2][0], QStringLiteral("2"));  // billed to 3: after its billing party

    EXPECT_EQ(r[0][2], QStringLiteral("山田　商店"));
    EXPECT_EQ(r[0][9], QStringLiteral("20240401"));
    EXPECT_EQ(r[0][10], QStringLiteral("0"));
    EXPECT_EQ(r[0][11], QStringLiteral("売掛金"));
    EXPECT_EQ(r[0][37], QStringLiteral("A1"));
    EXPECT_EQ(r[0][75], QStringLiteral("3"));   // third available delivery-note layout
    EXPECT_EQ(r[0][76], QStringLiteral("0"));   // the standard invoice
    // Customer 1 was inserted without either flag, so this also pins the column defaults as both
    // on. The field is a code for the pair of flags: 1 for both, 2 for credit only, 4 for neither.
    EXPECT_EQ(r[0][77], QStringLiteral("1"));   // credit and cash
    EXPECT_EQ(r[1][75], QStringLiteral("-1"));  // an unavailable layout
    EXPECT_EQ(r[1][77], QStringLiteral("4"));   // neither
    EXPECT_EQ(r[2][1], QStringLiteral("3"));
    EXPECT_EQ(r[2][2], QStringLiteral("支店 \"北\""));
    EXPECT_EQ(r[2][35], QStringLiteral("-1234.5"));
    EXPECT_EQ(r[2][43], QStringLiteral("85.5"));
    EXPECT_EQ(r[2][44], QStringLiteral("一行目\r\n二行目"));
    EXPECT_EQ(r[2][77], QStringLiteral("2"));  // credit only
    // Checks the start of a whole line in the raw text, since the parser would hide a mistake in
    // how the quotes are doubled.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n2,3,\"支店 \"\"北\"\"\",")));

    // A choice holding only a customer billed to another: the first pass
    // gives nothing, the caption line is written once.
    Module()->ALLSELECT_TOKU = false;
    Module()->SLCDLIST_TOKU = {QStringLiteral("000002")};
    // Records takes off one caption line, so a second one written by the later pass would count as
    // a record and break the size of 1.
    const QList<QStringList> chosen = Records(mckToku);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0], QStringLiteral("2"));
}

TEST_F(MasterCsvExport, GoodsCarryQuotedCodesScaledPricesTaxRatesAndTradePositions)
{
    // The seeded trade kinds and items are cleared, so that the positions expected below count
    // only the rows inserted here.
    Exec(QStringLiteral("DELETE FROM QB_TRADKIND"));
    Exec(QStringLiteral("DELETE FROM QB_ITEMMSTR"));
    Exec(QStringLiteral("INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM) VALUES (1, 411, '売上高')"));
    Exec(QStringLiteral("INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM) VALUES (2, 135, '売掛金')"));
    const QString trade = QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, KND_SEL_TRADE, KND_TRADE, DC_REAL_CD, "
                                         "CC_REAL_CD, IS_MUKO, DSP_ORDER) VALUES (%1, %2, %3, %4, %5, 1, %6, %7)");
    // The sales list holds just trades 12 and 11, in that display order, so number 11 has position
    // 2 and number 12 position 1. The three rows that must be left out have display order 0: any
    // of them let in would move both positions up by one.
    Exec(trade.arg(1).arg(11).arg(1).arg(1).arg(2).arg(0).arg(2));
    Exec(trade.arg(2).arg(12).arg(1).arg(2).arg(2).arg(0).arg(1));
    Exec(trade.arg(3).arg(13).arg(1).arg(1).arg(9).arg(0).arg(0));   // its debit item is missing
    Exec(trade.arg(4).arg(14).arg(1).arg(1).arg(2).arg(1).arg(0));   // not in force
    Exec(trade.arg(5).arg(15).arg(1).arg(3).arg(2).arg(0).arg(0));   // another kind of trade
    // The only entry of the purchase list, so trade 21 has position 1. The other goods name trade
    // 99, which does not exist, and get 0.
    Exec(trade.arg(6).arg(21).arg(5).arg(4).arg(2).arg(0).arg(1));

    // Prices and quantities are given in ten-thousandths: 12345000 is 1234.5, -120000 is -12 and
    // the purchase price 1 is 0.0001. The fixed purchase rate 800 is in hundredths and is expected
    // as 8.
    Goods(2, QStringLiteral("007"),
          QStringLiteral("UR_NUKI_PRC1, UR_KOMI_PRC10, SPECIAL_PRC_OTLN10, SI_NUKI_PRC, JI_STOCK_SU, IRI_SU, UR_TRADE_NO, "
                         "SI_TRADE_NO, IS_USE_UR_CMTX_NO, UR_CMTX_NO, IS_USE_SI_CMTX_NO, SI_FIX_CMTX_RIT, ABCRANK"),
          QStringLiteral("12345000, 5000000, '特価 品', 1, -120000, 240000, 11, 99, 1, 2, 0, 800, 'B'"));
    // Added second with the lower sequence. The order of the file follows the code as text, where
    // 0001 comes before 007.
    Goods(1, QStringLiteral("0001"), QStringLiteral("IS_USE_UR_CMTX_NO, UR_CMTX_NO, UR_TRADE_NO, SI_TRADE_NO"),
          QStringLiteral("1, 4, 12, 21"));
    Goods(0, QStringLiteral("ZZ"));  // the internal sundry goods

    const QByteArray bytes = Export(mckGods);
    // The code is first given quotes of its own as part of the value, and the CSV form then
    // doubles them and adds an outer pair: 007 becomes "007" and then """007""".
    EXPECT_TRUE(AnsiToString(bytes).contains(QStringLiteral("\r\n\"\"\"007\"\"\",")));
    const QList<QStringList> r = ParseCsv(AnsiToString(bytes)).mid(1);
    ASSERT_EQ(r.size(), 2);
    const QStringList& a = r[0];  // "0001" sorts first
    const QStringList& b = r[1];
    // The parser has removed only the CSV quoting, so the quotes that belong to the value are
    // still there.
    EXPECT_EQ(a[0], QStringLiteral("\"0001\""));
    EXPECT_EQ(b[0], QStringLiteral("\"007\""));
    EXPECT_EQ(b[7], QStringLiteral("B"));
    // sales rate of tax number 2 on the working date; purchase a fixed rate
    EXPECT_EQ(b[12], QStringLiteral("8"));
    // The flag in the file is the reverse of the stored one: IS_USE_UR_CMTX_NO is 1 and 0 is
    // written. On the purchase side the stored 0 gives 1 in column 61.
    EXPECT_EQ(b[62], QStringLiteral("0"));
    EXPECT_EQ(b[9], QStringLiteral("8"));
    EXPECT_EQ(b[61], QStringLiteral("1"));
    // tax number 4 holds no rate: an empty rate, still "by number"
    EXPECT_EQ(a[12], QString());
    EXPECT_EQ(a[62], QStringLiteral("0"));
    // trade positions from 1 in the lists in display order; 0 when absent
    EXPECT_EQ(b[14], QStringLiteral("2"));
    EXPECT_EQ(a[14], QStringLiteral("1"));
    EXPECT_EQ(b[10], QStringLiteral("0"));
    EXPECT_EQ(a[10], QStringLiteral("1"));
    EXPECT_EQ(b[24], QStringLiteral("1234.5"));
    EXPECT_EQ(b[52], QStringLiteral("500"));
    EXPECT_EQ(b[53], QStringLiteral("特価 品"));
    EXPECT_EQ(b[20], QStringLiteral("0.0001"));
    EXPECT_EQ(b[58], QStringLiteral("-12"));
    EXPECT_EQ(b[60], QStringLiteral("24"));
    EXPECT_EQ(b[63], QStringLiteral("0"));

    // a goods code with an apostrophe can be chosen on its own
    Goods(3, QStringLiteral("A'B"));
    Module()->ALLSELECT_GODS = false;
    // An apostrophe ends a string literal in SQL, so this choice fails if the code goes into a
    // statement as it stands.
    Module()->SLCDLIST_GODS = {QStringLiteral("A'B")};
    const QList<QStringList> chosen = Records(mckGods);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0], QStringLiteral("\"A'B\""));
}

TEST_F(MasterCsvExport, SupplierAccountsGiveOneLineEachAndOneLineForASupplierWithout)
{
    Supplier(5, QStringLiteral("三口商事"), QStringLiteral("大阪"));
    Supplier(6, QStringLiteral("口座なし"));
    Exec(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (1, 'みずの銀行', 'ﾐｽﾞﾉ')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (1, 10, '本店', 'ﾎﾝﾃﾝ')"));
    // The placeholder takes the whole list of values as SQL text, in the order of the columns
    // named here.
    const QString acc = QStringLiteral("INSERT INTO QB_CSTMKOZA (IS_TOKUISAKI, CSTM_CD, KOUZA_ID, BANK_CD, BANK_BO_CD, KND_YOKIN, "
                                       "KOUZA_NO, KOUZA_NM, KOUZA_KANA, IS_JISYA_MAIN_SEQ, JISYA_BANK_SEQ) VALUES (%1)");
    // The accounts go in as 3, 1, 2 and are expected in the order of KOUZA_ID, so this one becomes
    // the third line.
    Exec(acc.arg(QStringLiteral("0, 5, 3, 1, 10, 9, '0012345', '三口', 'ﾐｸﾁ', 0, 2")));
    Exec(acc.arg(QStringLiteral("0, 5, 1, 1, 10, 5, '  12345', '三口', 'ﾐｸﾁ', 1, 0")));
    Exec(acc.arg(QStringLiteral("0, 5, 2, 2, 20, 2, '1', '三口', 'ﾐｸﾁ', 1, 0")));  // a bank not in the masters
    // Same number as supplier 6 but on the customer side. If IS_TOKUISAKI were ignored, the
    // supplier without accounts would show this one.
    Exec(acc.arg(QStringLiteral("1, 6, 1, 1, 10, 1, '1', 'customer side', 'ｶ', 1, 0")));

    const QList<QStringList> r = Records(mckCskz);
    // Three accounts of supplier 5 and one line for supplier 6.
    ASSERT_EQ(r.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r[i].mid(0, 4), (QStringList{QStringLiteral("5"), QStringLiteral("ｱ"), QStringLiteral("三口商事"), QStringLiteral("大阪")}));
    }
    // The main-account flag is reversed in the file, so a stored 1 gives 0. The deposit kind is
    // recoded as well: 5 is written as 3 here, 2 stays 2 and 9 becomes 4 in the lines below. The
    // blanks at the front of the account number are kept within the added quotes.
    EXPECT_EQ(r[0].mid(4), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("ﾐｽﾞﾉ"),
                                        QStringLiteral("みずの銀行"), QStringLiteral("10"), QStringLiteral("ﾎﾝﾃﾝ"), QStringLiteral("本店"),
                                        QStringLiteral("3"), QStringLiteral("\"  12345\""), QStringLiteral("三口"), QStringLiteral("ﾐｸﾁ")}));
    // Bank 2 is not in the masters: the account still gets its line with the bank code, and the
    // name fields stay empty.
    EXPECT_EQ(r[1][6], QStringLiteral("2"));
    EXPECT_EQ(r[1][7], QString());
    EXPECT_EQ(r[1][12], QStringLiteral("2"));
    EXPECT_EQ(r[2][4], QStringLiteral("1"));
    EXPECT_EQ(r[2][5], QStringLiteral("2"));
    EXPECT_EQ(r[2][12], QStringLiteral("4"));
    EXPECT_EQ(r[2][13], QStringLiteral("\"0012345\""));
    EXPECT_EQ(r[3].mid(0, 4), (QStringList{QStringLiteral("6"), QStringLiteral("ｱ"), QStringLiteral("口座なし"), QString()}));
    // The account fields are empty rather than 0, and the line still has its full sixteen columns.
    for (int i = 4; i < 16; ++i)
        EXPECT_EQ(r[3][i], QString()) << i;
}

TEST_F(MasterCsvExport, BanksAndBranchesIgnoreTheUsersGroupAndTheChoice)
{
    // No link row is made for group 4, and the bank lines are expected all the same.
    TLK_EXEINFO.LinkCd = 4;
    Exec(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (9900, 'ゆうちょ銀行', 'ﾕｳﾁﾖ')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (1, 'みずの銀行', 'ﾐｽﾞﾉ')"));
    // A bank without a branch has no line in the expected file, as each line stands for one
    // branch.
    Exec(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (2, '支店なし', 'ｼﾃﾝﾅｼ')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (9900, 19, '〇一九', 'ｾﾞﾛｲﾁｷﾕｳ')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (1, 10, '本店', 'ﾎﾝﾃﾝ')"));
    // Added after branch 10 but written before it: the branches sort as numbers within their bank.
    Exec(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (1, 2, '駅前', 'ｴｷﾏｴ')"));
    EXPECT_EQ(Export(mckBank), StringToAnsi(QStringLiteral("金融機関コード,支店コード,銀行名カナ,銀行名,支店名カナ,支店名\r\n"
                                                           "1,2,ﾐｽﾞﾉ,みずの銀行,ｴｷﾏｴ,駅前\r\n"
                                                           "1,10,ﾐｽﾞﾉ,みずの銀行,ﾎﾝﾃﾝ,本店\r\n"
                                                           "9900,19,ﾕｳﾁﾖ,ゆうちょ銀行,ｾﾞﾛｲﾁｷﾕｳ,〇一九\r\n")));
    // TLK_EXEINFO outlives the test, so the group goes back to -1, the one the link rows of the
    // other tests use.
    TLK_EXEINFO.LinkCd = -1;
}

TEST_F(MasterCsvExport, AFailedWriteRaisesAndLeavesTheOldFileAsItWas)
{
    // a folder that does not exist
    const QString missing = Dir.filePath(QStringLiteral("none/kind4.csv"));
    // The file cannot be created in a folder that is not there, and the export must report that by
    // an exception, not by its return value.
    EXPECT_THROW(Module()->DBTOCSV(mckGrup, missing), EInOutError);
    EXPECT_FALSE(QFile::exists(missing));

    // a database error after the file was opened: the old file stays whole
    const QString path = Dir.filePath(QStringLiteral("old.csv"));
    {
        // The inner block closes the file, so its contents are on disk before the export starts.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents\r\n");
    }
    // Choosing the groups needs the link table, so without it the export fails in the database
    // while the path itself is fine to write.
    Exec(QStringLiteral("DROP TABLE QB_GDGRLINK"));
    EXPECT_ANY_THROW(Module()->DBTOCSV(mckGrup, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old contents\r\n"));
    // The folder holds just the old file, so a work file left behind by the failed export would
    // show up here as well.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("old.csv")}));
}

namespace {

// Texts that take every way of the writer: quoting, doubled quotes, line
// breaks and controls inside a field, full-width and half-width kana,
// characters that Windows maps its own way, characters without a Shift-JIS
// form (one "?" each) and the controls the converter would turn.
const char16_t* const kAwkwardTexts[] = {
    u"山田　商店",     u"A B",         u"a,b",        u"say \"hi\"",     u"一行目\r\n二行目", u"tab\there",
    u"",               u"〜‖−—¢£¬",   u"€Ωü",        u"𠀋野家",         u"ﾄｸｲｻｷ ｶﾌﾞｼｷｶﾞｲｼｬ", u"\x1A\x1C\x7F",
    u"\"0001\"",       u"¥¦‾",         u"①Ⅱ㈱",      u"trailing  ",     u"〒100-0001",       u"x",
};

// In ten-thousandths, the form of a column with four decimals: 12345000 stands for 1234.5 and
// 99999999999 for 9999999.9999.
const qint64 kAwkwardScaled[] = {0, 12345000, -1, 5000000, 99999999999, -120000, 1, 10000, 8550};
// The first seven values fit a SMALLINT and the eighth, 20240401, does not. FillEveryColumn relies
// on that split, so a large value must not be put among the first seven.
const int kAwkwardInts[] = {0, 1, 2, 3, 4, 5, 9, 20240401, -5, 12, 999999, 10000};

// Fills table Table with Rows rows in which every column holds a value of
// its type taken in turn from the awkward values above (texts cut to the
// column's length), except the columns Fixed(row) gives values of its own.
void FillEveryColumn(TFDConnection* C, const QString& Table, int Rows,
                     const std::function<QVariantMap(int)>& Fixed)
{
    struct TCol {
        QString Name;
        int Type = 0, Scale = 0, Chars = 0;
    };
    std::vector<TCol> cols;
    TFDQuery q;
    q.Connection = C;
    // Reads the columns from Firebird's system tables. Computed columns are left out because they
    // cannot be inserted into. The order by position decides which value a column gets, so a
    // column added to or moved within a table changes the values of those after it, and with them
    // the checked-in files.
    q.SQL->SetText(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0), "
                                  "COALESCE(F.RDB$CHARACTER_LENGTH, 0) FROM RDB$RELATION_FIELDS RF "
                                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                  "WHERE RF.RDB$RELATION_NAME = :T AND F.RDB$COMPUTED_SOURCE IS NULL ORDER BY RF.RDB$FIELD_POSITION"));
    // Firebird stores unquoted names in capitals, and this comparison is exact, so Table must be
    // given in capitals.
    q.ParamByName(QStringLiteral("T"))->SetAsString(Table);
    q.Open();
    for (; !q.Eof(); q.Next())
        cols.push_back({q.Fields(0)->GetAsString(), q.Fields(1)->GetAsInteger(), q.Fields(2)->GetAsInteger(),
                        q.Fields(3)->GetAsInteger()});
    q.Close();
    // An unknown table gives no rows instead of an error. The assertion leaves only this function;
    // the calling test goes on.
    ASSERT_FALSE(cols.empty()) << Table.toStdString();
    QStringList names, marks;
    for (const TCol& c : cols) {
        names << c.Name;
        // The size is taken before the name is added, so the parameters are P0, P1 and so on, in
        // the order of the columns.
        marks << QStringLiteral(":P") + QString::number(marks.size());
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (int r = 0; r < Rows; ++r) {
        const QVariantMap fixed = Fixed(r);
        QVariantList values;
        for (int i = 0; i < int(cols.size()); ++i) {
            const TCol& c = cols[std::size_t(i)];
            // Each row starts seven values further on. Seven shares no factor with the 18 texts,
            // so a text column changes from row to row: column 0 takes texts 0, 7, 14 and 3 in the
            // first four rows.
            const int k = r * 7 + i;
            // Asked before the type, so that keys and flags get usable values whatever their
            // column type.
            if (fixed.contains(c.Name)) {
                values << fixed.value(c.Name);
            } else if (c.Type == 14 || c.Type == 37) {  // CHAR, VARCHAR
                values << QString::fromUtf16(kAwkwardTexts[k % std::size(kAwkwardTexts)]).left(c.Chars);
            } else if (c.Scale < 0) {  // NUMERIC, DECIMAL
                // This branch has to come before the integer types, because Firebird keeps NUMERIC
                // columns in those types with a negative scale.
                qint64 v = kAwkwardScaled[k % std::size(kAwkwardScaled)];
                // A scale finer than four digits takes one division by ten for each further digit:
                // at scale -6, 12345000 becomes 123450 and is inserted as 12.3450.
                for (int s = c.Scale; s < -4; ++s)
                    v /= 10;
                values << QString::number(double(v) / 10000.0, 'f', 4);
            } else if (c.Type == 7) {  // SMALLINT
                values << kAwkwardInts[k % 7];
            } else if (c.Type == 8 || c.Type == 16) {  // INTEGER, BIGINT
                values << kAwkwardInts[k % std::size(kAwkwardInts)];
            } else if (c.Type == 10 || c.Type == 27) {  // FLOAT, DOUBLE
                values << 1.5 * k;
            } else if (c.Type == 12) {  // DATE
                // The day runs from 1 to 28 and so is valid in April for any k.
                values << QDate(2024, 4, 1 + k % 28);
            } else {
                // Any other type, such as a BLOB, is left null.
                values << QVariant();
            }
        }
        C->ExecSQL(sql, values);
    }
}

}  // namespace

// Every master kind of a small company whose rows hold awkward values in
// every column, exported whole and with a choice of records, compared byte
// for byte with the files checked in beside this test. Those files were
// written by the export as it stood before its rows were read and written
// by the faster way; any change of a byte is a change of the file format.
// With QB_MASTERCSV_WRITE_EXPECTED naming a folder, the files written are
// also copied there (to make the expected files again on purpose).
TEST_F(MasterCsvExport, EveryKindIsWrittenByteForByteAsTheCheckedInFiles)
{
    // Layouts and trade kinds the derived columns look up.
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, DSP_ORDER, IS_AVAILABLE) "
                        "VALUES (50, 1, 'dlv', 0, 0, 9, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, DSP_ORDER, IS_AVAILABLE) "
                        "VALUES (51, 2, 'bil', 0, 0, 9, 1)"));
    // The link rows below are made for the same range, and the list of goods codes has exactly
    // this many entries, so a larger number needs more codes there.
    const int rows = 9;
    FillEveryColumn(Conn(), QStringLiteral("QB_TOKUMSTR"), rows, [](int r) {
        // 1..9; 2, 5 and 8 are billed to 3, 9 to a customer that is not there
        const int cd = r + 1;
        const int bil = cd % 3 == 2 ? 3 : cd == 9 ? 77 : cd;
        // The two flags go through all four pairs in every four rows. The layouts mix 0, the two
        // rows inserted above (50 and 51) and other numbers, so that the lookup takes its
        // different ways.
        return QVariantMap{{QStringLiteral("CSTM_CD"), cd},
                           {QStringLiteral("BIL_CSTM_CD"), bil},
                           {QStringLiteral("TOKU_ID"), cd},
                           {QStringLiteral("DLV_LAYOUT_SEQ"), QVariantList{0, 50, 3, 7}[r % 4]},
                           {QStringLiteral("BIL_LAYOUT_SEQ"), QVariantList{51, 0, 9}[r % 3]},
                           {QStringLiteral("IS_USE_KAKE"), r % 2},
                           {QStringLiteral("IS_USE_GENKIN"), (r / 2) % 2}};
    });
    FillEveryColumn(Conn(), QStringLiteral("QB_SIREMSTR"), rows, [](int r) {
        return QVariantMap{{QStringLiteral("CSTM_CD"), r + 1}, {QStringLiteral("IS_USE_KAKE"), (r / 2) % 2},
                           {QStringLiteral("IS_USE_GENKIN"), r % 2}};
    });
    FillEveryColumn(Conn(), QStringLiteral("QB_GODSMSTR"), rows, [](int r) {
        // The codes cover leading zeros, a space, a comma, quotes, kana and an apostrophe. Tax
        // numbers run from 0 to 4 on both sides, and the flag that says to use the number is on
        // for purchases in odd rows and for sales in even ones.
        return QVariantMap{{QStringLiteral("GOODS_SEQ"), r + 1},
                           {QStringLiteral("GOODS_CD"), QStringList{QStringLiteral("0001"), QStringLiteral("A B"), QStringLiteral("x,y"), QStringLiteral("\"q\""), QStringLiteral("007"), QStringLiteral("ねじ"),
                                                                    QStringLiteral("Z"), QStringLiteral("A'B"), QStringLiteral("10")}[r]},
                           {QStringLiteral("IS_USE_SI_CMTX_NO"), r % 2},
                           {QStringLiteral("IS_USE_UR_CMTX_NO"), (r + 1) % 2},
                           {QStringLiteral("SI_CMTX_NO"), r % 5},
                           {QStringLiteral("UR_CMTX_NO"), (r + 2) % 5},
                           {QStringLiteral("IS_USE_WTAX_7SERIES"), r % 2},
                           {QStringLiteral("IS_REVERSE_KAZEI_FUKAZEI"), (r + 1) % 2}};
    });
    FillEveryColumn(Conn(), QStringLiteral("QB_GODSGRUP"), 5, [](int r) { return QVariantMap{{QStringLiteral("GOODS_GR"), r + 1}}; });
    FillEveryColumn(Conn(), QStringLiteral("QB_BANKCPNY"), 3, [](int r) { return QVariantMap{{QStringLiteral("BANK_CD"), r + 1}}; });
    // The six branches are shared among three banks: bank 1 has codes 0 and 30, bank 2 has 10 and
    // 40, bank 3 has 20 and 50.
    FillEveryColumn(Conn(), QStringLiteral("QB_BANKBROF"), 6, [](int r) {
        return QVariantMap{{QStringLiteral("BANK_CD"), r % 3 + 1}, {QStringLiteral("BANK_BO_CD"), r * 10}};
    });
    // Accounts of suppliers 1 to 4 (two of supplier 2, one of a bank not
    // in the masters) and of a customer; the other suppliers have none.
    FillEveryColumn(Conn(), QStringLiteral("QB_CSTMKOZA"), 7, [](int r) {
        // Bank and branch follow the pattern of the branch rows above, so r = 4 finds bank 2 with
        // branch 40. Only r = 3 breaks it with bank 9. The two accounts of supplier 4 exist, but
        // that supplier gets no link row below.
        return QVariantMap{{QStringLiteral("IS_TOKUISAKI"), r == 6 ? 1 : 0},
                           {QStringLiteral("CSTM_CD"), QVariantList{1, 2, 2, 3, 4, 4, 5}[r]},
                           {QStringLiteral("KOUZA_ID"), r + 1},
                           {QStringLiteral("BANK_CD"), r == 3 ? 9 : r % 3 + 1},
                           {QStringLiteral("BANK_BO_CD"), r % 6 * 10},
                           {QStringLiteral("KND_YOKIN"), QVariantList{1, 2, 5, 9, 4}[r % 5]},
                           {QStringLiteral("IS_JISYA_MAIN_SEQ"), r % 2},
                           {QStringLiteral("JISYA_BANK_SEQ"), r}};
    });
    for (int i = 1; i <= rows; ++i) {
        if (i != 4) {  // customer, supplier and goods 4 are in no group of the user's
            Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, :C)"), {i});
            Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD) VALUES (-1, :C)"), {i});
            Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, :C)"), {i});
        }
    }
    // Five groups were filled and four are linked, so group 5 must stay out of the file.
    for (int g = 1; g <= 4; ++g)
        Exec(QStringLiteral("INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (-1, :G)"), {g});

    // An unset variable gives an empty text, and then nothing is copied.
    const QString keep = qEnvironmentVariable("QB_MASTERCSV_WRITE_EXPECTED");
    // An ASSERT in here leaves only the lambda, so a missing expected file does not keep the other
    // kinds from being compared.
    auto compare = [&](const QString& Name, int Kind) {
        const QByteArray bytes = Export(Kind);
        // Copied before the comparison, so the new files are written even when the expected ones
        // differ or do not exist yet.
        if (!keep.isEmpty()) {
            QFile out(QDir(keep).filePath(Name));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        QFile expected(QStringLiteral(QB_TEST_LINKS_DIR "/mastercsv/") + Name);
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << Name.toStdString();
        const QByteArray want = expected.readAll();
        // The size is compared on its own because it says more in a report than the check of the
        // contents, which gives just true or false and keeps a whole file out of the output.
        EXPECT_EQ(bytes.size(), want.size()) << Name.toStdString();
        EXPECT_TRUE(bytes == want) << Name.toStdString();
    };
    // Counts through the kinds as numbers, so their values must follow on from mckToku to mckBank
    // without a gap.
    for (int kind = mckToku; kind <= mckBank; ++kind)
        compare(QStringLiteral("kind%1.csv").arg(kind), kind);
    // A choice of records in each kind that takes one.
    Module()->ALLSELECT_TOKU = Module()->ALLSELECT_SIRE = Module()->ALLSELECT_GODS = Module()->ALLSELECT_GRUP =
        Module()->ALLSELECT_CSKZ = false;
    // Customer 2 is billed to 3, while 3 and 7 are their own billing parties, so both passes of
    // the customer export have something to write.
    Module()->SLCDLIST_TOKU = {QStringLiteral("000002"), QStringLiteral("000003"), QStringLiteral("000007")};
    Module()->SLCDLIST_SIRE = {QStringLiteral("000001"), QStringLiteral("000009")};
    // Codes with a space, with kana and with an apostrophe, each of which has to reach the query
    // unchanged.
    Module()->SLCDLIST_GODS = {QStringLiteral("A B"), QStringLiteral("ねじ"), QStringLiteral("A'B")};
    Module()->SLCDLIST_GRUP = {QStringLiteral("002")};
    // Supplier 2 has two accounts and supplier 6 has none, so the file shows both forms of line.
    Module()->SLCDLIST_CSKZ = {QStringLiteral("000002"), QStringLiteral("000006")};
    // Stops before the banks, which take no choice. The expected files have names of their own,
    // while Export writes over the file of the whole run.
    for (int kind = mckToku; kind <= mckCskz; ++kind)
        compare(QStringLiteral("kind%1-chosen.csv").arg(kind), kind);
}
