// Printer choices per form kind, copies of layout and slip-file rows, the
// own names of the document styles.
#include "core/QBMasterRecords.h"
#include "support/TDMQB_MASTER_LookupFixture.h"
#include "util/ssStrUtils.h"

#include <QByteArray>
#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

// Runs the printer, copy and trade-name methods of the master module on database rows and checks
// the results, both through the module's own readers and with plain SQL. SetUp reduces the layout
// and style tables to known rows, Rec builds a printer record from one base number, and
// ExpectPositions and ExpectEmpty check what comes back. The edition and computer name in
// TLK_EXEINFO are shared state that decides where a printer choice is kept, so a test sets them
// before it calls SetPrinter or GetPrinter. Tests that write through SetPrinter or the Copy
// methods open and commit the transaction themselves.
class OtherPrinterDb : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // statements below would run on a database that was not prepared.
        if (HasFatalFailure())
            return;
        // The schema's own layout and style rows give way to the test's.
        Exec(QStringLiteral("DELETE FROM QB_PRLAYOUT"));
        // Removes every style row but number 0, then row -1 is added below. The tests can count on
        // exactly the two rows 0 and -1.
        Exec(QStringLiteral("DELETE FROM QB_DVSTYLE"));
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ) VALUES (21)"));
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ) VALUES (-1)"));
        // Row 0 comes with every company database.
        Exec(QStringLiteral("INSERT INTO QB_PRTSTYLE (REC_NO) VALUES (-1)"));
    }
    // Derives the four position values from Base so that each differs from the others and a
    // swapped column shows up. Base 10 gives X 11, Y -12, horizontal stretch 13 and vertical
    // stretch 14; the negative Y also shows that the sign survives storage.
    static TPrinter_Rec Rec(int Kind, int Layout, int RecNo, const QString& Sofu, const QString& Hikae, int Base)
    {
        TPrinter_Rec r;
        r.KND_FORM = Kind;
        r.LAYOUT_SEQ = Layout;
        r.WK_REC_NO = RecNo;
        QBSetFixed(r.SOFU_PRINTER, Sofu);
        QBSetFixed(r.HIKAE_PRINTER, Hikae);
        r.IS_PRT_OVL_SOFU = 1;
        r.IS_PRT_OVL_HIKAE = 1;
        r.POSITION_X = Base + 1;
        r.POSITION_Y = -(Base + 2);
        r.STRETCH_H = Base + 3;
        r.STRETCH_V = Base + 4;
        return r;
    }
    // Repeats the arithmetic of Rec, so Base must be the number the record was written with. The
    // two have to be changed together.
    void ExpectPositions(const TPrinter_Rec& R, int Base, const char* What)
    {
        EXPECT_EQ(R.POSITION_X, Base + 1) << What;
        EXPECT_EQ(R.POSITION_Y, -(Base + 2)) << What;
        EXPECT_EQ(R.STRETCH_H, Base + 3) << What;
        EXPECT_EQ(R.STRETCH_V, Base + 4) << What;
    }
    // Checks for the state a lookup leaves when it finds nothing. It is also used on records that
    // held values from an earlier read, where it proves that those were cleared.
    void ExpectEmpty(const TPrinter_Rec& R, const char* What)
    {
        EXPECT_TRUE(QBFixedText(R.SOFU_PRINTER).isEmpty()) << What;
        EXPECT_TRUE(QBFixedText(R.HIKAE_PRINTER).isEmpty()) << What;
        EXPECT_EQ(R.IS_PRT_OVL_SOFU, 0) << What;
        EXPECT_EQ(R.POSITION_X, 0) << What;
        EXPECT_EQ(R.POSITION_Y, 0) << What;
        EXPECT_EQ(R.STRETCH_H, 0) << What;
        EXPECT_EQ(R.STRETCH_V, 0) << What;
    }
};

TEST_F(OtherPrinterDb, StandaloneKeepsTheChoiceInTheLayoutAndStyleRows)
{
    Conn()->StartTransaction();
    // The choice is written once, under kind 2, and read back below under kinds 1, 2 and 6.
    EXPECT_TRUE(M()->SetPrinter(Rec(2, 21, 0, QStringLiteral("請求書プリンタ"), QStringLiteral("控え"), 10)));
    EXPECT_TRUE(M()->SetPrinter(Rec(3, 0, 0, QStringLiteral("振込"), QString(), 20)));
    // Goes to style row -1, so that the later read of row 0 can show the two rows are kept apart.
    EXPECT_TRUE(M()->SetPrinter(Rec(4, 0, -1, QStringLiteral("払込"), QString(), 30)));
    // Kind 5 stores positions but no name, hence the text that must not come back.
    EXPECT_TRUE(M()->SetPrinter(Rec(5, 0, 0, QStringLiteral("ignored"), QString(), 40)));
    Conn()->Commit();

    // Kinds 1, 2 and 6 share the layout's columns.
    for (int kind : {1, 2, 6}) {
        TPrinter_Rec r;
        r.KND_FORM = kind;
        r.LAYOUT_SEQ = 21;
        // The old name must be replaced by the lookup. A reader that left the field alone would
        // fail here instead of passing on an empty record.
        QBSetFixed(r.SOFU_PRINTER, QStringLiteral("stale"));
        // With one argument the same record supplies the keys (kind, layout, style row) and
        // receives the result.
        M()->GetPrinter(r);
        EXPECT_EQ(QBFixedText(r.COMPUTER_NM), QStringLiteral("PC01"));
        EXPECT_EQ(QBFixedText(r.SOFU_PRINTER), QStringLiteral("請求書プリンタ")) << kind;
        EXPECT_EQ(QBFixedText(r.HIKAE_PRINTER), QStringLiteral("控え")) << kind;
        EXPECT_EQ(r.IS_PRT_OVL_SOFU, 1);
        EXPECT_EQ(r.IS_PRT_OVL_HIKAE, 1);
        EXPECT_EQ(r.KND_FORM, kind);
        ExpectPositions(r, 10, "layout");
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SOFU_PRINTER FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = 21")).toString(),
              QStringLiteral("請求書プリンタ"));

    TPrinter_Rec furi;
    furi.KND_FORM = 3;
    M()->GetPrinter(furi);
    EXPECT_EQ(QBFixedText(furi.SOFU_PRINTER), QStringLiteral("振込"));
    ExpectPositions(furi, 20, "transfer");
    // Reads the column directly, because a writer and a reader that both used the wrong column
    // would still agree with each other.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FURI_PRINTER FROM QB_PRTSTYLE WHERE REC_NO = 0")).toString(), QStringLiteral("振込"));

    TPrinter_Rec hara;
    hara.KND_FORM = 4;
    hara.WK_REC_NO = -1;
    M()->GetPrinter(hara);
    EXPECT_EQ(QBFixedText(hara.SOFU_PRINTER), QStringLiteral("払込"));
    ExpectPositions(hara, 30, "payment, test row");
    // The record still holds the name and positions of row -1. Reading row 0 must wipe them, since
    // kinds 3 and 5 were written to that row but kind 4 was not.
    hara.WK_REC_NO = 0;
    M()->GetPrinter(hara);
    ExpectEmpty(hara, "payment, row 0 untouched");

    TPrinter_Rec ate;
    ate.KND_FORM = 5;
    M()->GetPrinter(ate);
    EXPECT_TRUE(QBFixedText(ate.SOFU_PRINTER).isEmpty()) << "labels have no printer of their own";
    ExpectPositions(ate, 40, "labels");
    // Base 40 plus 4, read from the label column of style row 0.
    EXPECT_EQ(Int(QStringLiteral("SELECT ATE_STRETCH_V FROM QB_PRTSTYLE WHERE REC_NO = 0")), 44);

    // Missing rows and unknown kinds give zeros and empty names.
    const TPrinter_Rec missing[] = {Rec(2, 99, 0, QStringLiteral("x"), QStringLiteral("y"), 1),
                                    Rec(3, 0, 7, QStringLiteral("x"), QString(), 1),
                                    Rec(9, 21, 0, QStringLiteral("x"), QString(), 1)};
    for (const auto& req : missing) {
        TPrinter_Rec out;
        // With two arguments the request stays untouched and its three keys are copied to the
        // result even when no row is found. The requests name layout 99, style row 7 and kind 9,
        // none of which exists.
        M()->GetPrinter(req, out);
        ExpectEmpty(out, "missing");
        EXPECT_EQ(out.KND_FORM, req.KND_FORM);
        EXPECT_EQ(out.LAYOUT_SEQ, req.LAYOUT_SEQ);
        EXPECT_EQ(out.WK_REC_NO, req.WK_REC_NO);
    }
    // In this edition the choices live in the layout and style rows, so the table per computer
    // must stay empty.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRINTER")), 0);
}

TEST_F(OtherPrinterDb, ServerEditionKeepsOneRowPerComputer)
{
    // Edition 4 moves the choices to QB_PRINTER. It must be set before the first SetPrinter, which
    // would otherwise write to the layout row.
    TLK_EXEINFO.Edition = 4;
    const QString longName(70, QLatin1Char('P'));
    Conn()->StartTransaction();
    EXPECT_TRUE(M()->SetPrinter(Rec(1, 21, 0, longName, QStringLiteral("H"), 10)));
    EXPECT_TRUE(M()->SetPrinter(Rec(3, 0, 0, QStringLiteral("F"), QString(), 20)));
    EXPECT_TRUE(M()->SetPrinter(Rec(1, 21, 0, QStringLiteral("second"), QStringLiteral("H2"), 50))) << "update";
    Conn()->Commit();
    // Three calls leave two rows: the third has the computer, kind and layout of the first and so
    // replaces its values, while kind 3 has its own row.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRINTER WHERE COMPUTER_NM = 'PC01'")), 2);
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT SOFU_PRINTER FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = 21")).toString().isEmpty())
        << "the layout row is not the place in edition 4";

    TPrinter_Rec r;
    r.KND_FORM = 1;
    r.LAYOUT_SEQ = 21;
    M()->GetPrinter(r);
    EXPECT_EQ(QBFixedText(r.SOFU_PRINTER), QStringLiteral("second"));
    EXPECT_EQ(QBFixedText(r.HIKAE_PRINTER), QStringLiteral("H2"));
    ExpectPositions(r, 50, "updated");
    r.KND_FORM = 2; // another form kind of the same layout is its own row
    M()->GetPrinter(r);
    ExpectEmpty(r, "other kind");

    // The computer name is part of the key. The row of PC01 is still there, but the same kind and
    // layout must come back empty for PC02.
    TLK_EXEINFO.SetComputerName(QStringLiteral("PC02"));
    r.KND_FORM = 1;
    M()->GetPrinter(r);
    ExpectEmpty(r, "other computer");
    EXPECT_EQ(QBFixedText(r.COMPUTER_NM), QStringLiteral("PC02"));

    // A name longer than the record holds is cut to 64 characters.
    TLK_EXEINFO.SetComputerName(QStringLiteral("PC01"));
    Conn()->StartTransaction();
    EXPECT_TRUE(M()->SetPrinter(Rec(6, 21, 0, longName, QString(), 1)));
    Conn()->Commit();
    r.KND_FORM = 6;
    M()->GetPrinter(r);
    EXPECT_EQ(QBFixedText(r.SOFU_PRINTER), longName.left(64));

    // Round trip of all choices of this PC (a restore replaces the database).
    QList<TPrinter_Rec> saved;
    M()->Load_AllPrinter(saved);
    // These are kinds 1 and 6 of layout 21 and kind 3 without a layout. The size must be right
    // before the table is emptied, as the list is then the sole copy.
    ASSERT_EQ(saved.size(), 3);
    Exec(QStringLiteral("DELETE FROM QB_PRINTER"));
    M()->Save_AllPrinter(saved);
    // No transaction was opened for the save, so it must not leave one open behind it.
    EXPECT_FALSE(Conn()->InTransaction());
    // Kind 3 was stored with layout 0, and the record still carries 21 from the read before, so
    // both keys have to be set.
    r.KND_FORM = 3;
    r.LAYOUT_SEQ = 0;
    M()->GetPrinter(r);
    EXPECT_EQ(QBFixedText(r.SOFU_PRINTER), QStringLiteral("F"));
    ExpectPositions(r, 20, "restored");
}

TEST_F(OtherPrinterDb, StandaloneChoicesSurviveARestore)
{
    Conn()->StartTransaction();
    M()->SetPrinter(Rec(2, 21, 0, QStringLiteral("A"), QStringLiteral("B"), 10));
    M()->SetPrinter(Rec(4, 0, 0, QStringLiteral("C"), QString(), 20));
    Conn()->Commit();
    QList<TPrinter_Rec> saved;
    // The list has to be taken before the rows are blanked, as it is what Save_AllPrinter writes
    // back.
    M()->Load_AllPrinter(saved);
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET SOFU_PRINTER = '', POSITION_X = 0"));
    Exec(QStringLiteral("UPDATE QB_PRTSTYLE SET HARA_PRINTER = '', HARA_POSITION_X = 0"));
    M()->Save_AllPrinter(saved);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SOFU_PRINTER FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = 21")).toString(), QStringLiteral("A"));
    // Base 10 plus 1 from the first record; the payment position further down is 20 plus 1.
    EXPECT_EQ(Int(QStringLiteral("SELECT POSITION_X FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = 21")), 11);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT HARA_PRINTER FROM QB_PRTSTYLE WHERE REC_NO = 0")).toString(), QStringLiteral("C"));
    EXPECT_EQ(Int(QStringLiteral("SELECT HARA_POSITION_X FROM QB_PRTSTYLE WHERE REC_NO = 0")), 21);
}

TEST_F(OtherPrinterDb, LayoutCopyKeepsEveryColumnAndNulls)
{
    // Bound as bytes and compared as bytes, so the copy may not alter the content on its way.
    const QByteArray xml("<layout a='1'/>");
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET SOFU_PRINTER = 'S', POSITION_X = 5, LAYOUT_XML = :X, FORM_OVERLAY = NULL"
                        " WHERE LAYOUT_SEQ = 21"),
         {xml});
    // The target starts with an overlay of its own. A copy that skipped NULL columns would leave
    // this value standing, and the isNull check below would catch it.
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET FORM_OVERLAY = :O WHERE LAYOUT_SEQ = -1"), {QByteArray("old")});

    Conn()->StartTransaction();
    // The last argument is true here, where row -1 already exists, and false for number 30, which
    // has no row yet.
    M()->Copy_PRLAYOUT(21, -1, true);
    M()->Copy_PRLAYOUT(21, 30, false);
    M()->Copy_PRLAYOUT(21, 21, true); // nothing
    M()->Copy_PRLAYOUT(555, 31, false); // no source: nothing
    Conn()->Commit();
    for (int seq : {-1, 30}) {
        EXPECT_EQ(Scalar(QStringLiteral("SELECT SOFU_PRINTER FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {seq}).toString(),
                  QStringLiteral("S"));
        EXPECT_EQ(Int(QStringLiteral("SELECT POSITION_X FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {seq}), 5);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT LAYOUT_XML FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {seq}).toByteArray(), xml);
        EXPECT_TRUE(Scalar(QStringLiteral("SELECT FORM_OVERLAY FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {seq}).isNull())
            << "a NULL overlay stays NULL, " << seq;
    }
    // Rows 21, -1 and 30. The copy onto itself adds nothing, and the copy from the absent 555 must
    // not create an empty row 31.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT")), 3);
}

TEST_F(OtherPrinterDb, SlipFileCopyIsMarkedRemade)
{
    Exec(QStringLiteral("INSERT INTO QB_SLIPFILE (REC_NO, MAKE_YMD, MAKE_TIME, SLIP_CNT, FILE_NM, RENDO_FILE) VALUES"
                        " (1, 20200101, 101010, 12, 'a.txt', NULL)"));
    Exec(QStringLiteral("INSERT INTO QB_SLIPFILE (REC_NO, FILE_NM, RENDO_FILE) VALUES (2, 'b.txt', :B)"), {QByteArray("DATA")});
    const auto pcYmd = [] {
        const QDate d = QDate::currentDate();
        return d.year() * 10000 + d.month() * 100 + d.day();
    };
    const int before = pcYmd();
    Conn()->StartTransaction();
    // An empty file name keeps the name of the source, here a.txt; the next call passes a name and
    // replaces it.
    M()->Copy_SLIPFILE(1, 10, QString());
    M()->Copy_SLIPFILE(2, 11, QStringLiteral("new.txt"));
    // Source and target are the same row, so nothing may change, not even the file name; b.txt is
    // checked at the end.
    M()->Copy_SLIPFILE(2, 2, QStringLiteral("x"));
    Conn()->Commit();
    // The date is taken before and after the copies because midnight may fall between them. Either
    // day is then accepted.
    const int after = pcYmd();
    EXPECT_EQ(Int(QStringLiteral("SELECT SLIP_CNT FROM QB_SLIPFILE WHERE REC_NO = 10")), 12);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_REMAKE FROM QB_SLIPFILE WHERE REC_NO = 10")), 1);
    // The copy is stamped with the PC's date, not the source's.
    const int madeOn = Int(QStringLiteral("SELECT MAKE_YMD FROM QB_SLIPFILE WHERE REC_NO = 10"));
    EXPECT_TRUE(madeOn == before || madeOn == after) << madeOn;
    // The time is hhmmss00 (as every writer of the table stamps it), the
    // time the copy was made.
    const int made = Int(QStringLiteral("SELECT MAKE_TIME FROM QB_SLIPFILE WHERE REC_NO = 10"));
    EXPECT_EQ(made % 100, 0) << made;
    // Takes the number apart from the left: 13050700 gives hour 13, minute 5 and second 7.
    const QTime madeAt(made / 1000000, made / 10000 % 100, made / 100 % 100);
    // Has to stop the test, because secsTo returns 0 for an invalid time and the comparison below
    // would then pass.
    ASSERT_TRUE(madeAt.isValid()) << made;
    int apart = std::abs(madeAt.secsTo(QTime::currentTime()));
    // Measures the shorter way round the clock. A copy made at 23:59:50 and checked at 00:00:10 is
    // 86380 seconds apart at first, and 20 after this line.
    apart = std::min(apart, 86400 - apart);
    EXPECT_LE(apart, 60) << made;
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FILE_NM FROM QB_SLIPFILE WHERE REC_NO = 10")).toString(), QStringLiteral("a.txt"));
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT RENDO_FILE FROM QB_SLIPFILE WHERE REC_NO = 10")).isNull());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FILE_NM FROM QB_SLIPFILE WHERE REC_NO = 11")).toString(), QStringLiteral("new.txt"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT RENDO_FILE FROM QB_SLIPFILE WHERE REC_NO = 11")).toByteArray(), QByteArray("DATA"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FILE_NM FROM QB_SLIPFILE WHERE REC_NO = 2")).toString(), QStringLiteral("b.txt"));
}

TEST_F(OtherPrinterDb, TradeNameGoesIntoEveryStyleRow)
{
    // Fills the second name lines so that the test can see them emptied.
    Exec(QStringLiteral("UPDATE QB_PRTSTYLE SET RCT_JISYA_NM2 = 'old', FURI_JISYA_NM2 = 'old'"));
    // 19 half-width letters then full-width characters: the 40th column
    // falls inside a full-width character.
    const QString name = QStringLiteral("ABCDEFGHIJKLMNOPQRS") + QStringLiteral("株式会社日本橋商事本店営業部第一課") + QStringLiteral("XYZ");
    M()->UpdatePRTSTYLE_TradeName(name);
    for (int rec : {0, -1}) {
        const QString nm1 = Scalar(QStringLiteral("SELECT RCT_JISYA_NM1 FROM QB_PRTSTYLE WHERE REC_NO = :R"), {rec}).toString();
        // The name takes 19 + 34 + 3 = 56 columns, so it fits the limit of 60 whole.
        EXPECT_EQ(nm1, CopyByWidth(name, 1, 60));
        EXPECT_LE(ByteLength(nm1), 60);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT FURI_JISYA_NM1 FROM QB_PRTSTYLE WHERE REC_NO = :R"), {rec}).toString(), nm1);
        EXPECT_TRUE(Scalar(QStringLiteral("SELECT RCT_JISYA_NM2 FROM QB_PRTSTYLE WHERE REC_NO = :R"), {rec}).toString().isEmpty());
        EXPECT_TRUE(Scalar(QStringLiteral("SELECT FURI_JISYA_NM2 FROM QB_PRTSTYLE WHERE REC_NO = :R"), {rec}).toString().isEmpty());
        const QString h1 = Scalar(QStringLiteral("SELECT HARA_JISYA_NM1 FROM QB_PRTSTYLE WHERE REC_NO = :R"), {rec}).toString();
        const QString h2 = Scalar(QStringLiteral("SELECT HARA_JISYA_NM2 FROM QB_PRTSTYLE WHERE REC_NO = :R"), {rec}).toString();
        // The first line takes 19 letters and ten full-width characters, 39 columns. The eleventh
        // would need columns 40 and 41, so it moves as a whole to the second line, which holds the
        // remaining 17 columns.
        EXPECT_EQ(ByteLength(h1), 39);
        EXPECT_EQ(h1 + h2, nm1) << "no character lost between the two lines";
    }
}
