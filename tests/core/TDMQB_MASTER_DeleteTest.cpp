// TDMQB_MASTER: whether a partner may be deleted, and the deletes that hand
// a master's figures and references over to its placeholder code.
#include "support/TDMQB_MASTER_LookupFixture.h"

#include "core/TDM_CTRLINFO.h"
#include "shell/QBTextUtils.h"

#include <functional>

namespace {

// What the refusal box would have shown.
struct DeleteTestShown {
    // Holds the text the hook received, which the tests compare with the text handed back through
    // the Msg argument of the delete check.
    QString Msg;
    // Stays 0 until the hook runs, so 0 doubles as "nothing was refused" in the case tables below.
    int ErrorNo = 0;
    // Counts calls rather than keeping a flag, so a refusal reported twice is caught as well as
    // one not reported at all.
    int Count = 0;
};
// Lives at namespace scope because the hook is a plain function with no object to write to. It
// outlives each test and each table row, so it has to be cleared before a check whose result is
// read from it.
DeleteTestShown DeleteTestLastShown;

// Stands in for the message box: it matches the hook signature, keeps the last message and number,
// and adds one to the count. An earlier refusal is overwritten, and only Count shows that there
// was more than one.
void DeleteTestRecordMsg(const QString& Msg, int ErrorNo)
{
    DeleteTestLastShown.Msg = Msg;
    DeleteTestLastShown.ErrorNo = ErrorNo;
    ++DeleteTestLastShown.Count;
}

// Sixteen copies of U+FF9F, the goods code expected on slip lines whose goods were deleted. The
// count matters because the stored code is compared as a whole string.
const QString DeleteTestGoodsMark = QString(16, QChar(0xFF9F));

} // namespace

class PartnerDeletable : public LookupMasterDb {
protected:
    static constexpr int kCheckYmd = 20230401; // ST_YMD of processing month 48
    // Builds the database, installs the recording hook, then adds customer 10 and supplier 10. The
    // two share a code on purpose, since they live in separate masters and one must not influence
    // the check of the other.
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // tested here before statements run against a database that may not have been set up.
        if (HasFatalFailure())
            return;
        // Clears what an earlier test in the same process left behind. Tests that expect a Count
        // of 0 depend on it.
        DeleteTestLastShown = {};
        TDMQB_MASTER::SetCanDeleteMsgHook(DeleteTestRecordMsg);
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD) VALUES (10, 'A', 10)"));
        Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (10, 'S')"));
    }
    // The hook is set on the class and not on one object, so it would stay installed for later
    // tests if it were not removed. It goes first, before the base fixture is taken down.
    void TearDown() override
    {
        TDMQB_MASTER::SetCanDeleteMsgHook(nullptr);
        LookupMasterDb::TearDown();
    }
    // Sets the date from which slips count as linked to the bookkeeping side, where 0 means there
    // is no link. The UPDATE changes only the table row, and the Refresh makes DM_CTRLINFO pick up
    // the new value before the check is called.
    void SetRendoStart(int Ymd)
    {
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET RENDO_START_YMD = :Y WHERE REC_NO = 1"), {Ymd});
        DM_CTRLINFO->Refresh();
    }
};

// One small fixture per refusal, in the order the tests are made.
TEST_F(PartnerDeletable, CustomerRefusalsInOrder)
{
    struct Case {
        const char* What;
        int Edition;
        int RendoStart;
        QStringList Rows; // DENPYO_ID / EST_SEQ / BIL_SEQ bound as :ID
        int ErrorNo;      // 0 = may be deleted
    };
    // Common start of a sales slip INSERT. Each case appends nine values in column order and the
    // closing bracket: "10, 10, 1, 20230401, 0, 0, 0, 2, 0)" is customer 10, billed to 10, input
    // kind 1, traded on the check date, with KND_KW_CNV 2 and not void. A new column has to be
    // added to every appended tail too.
    const QString ur = QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, CSTM_CD, BIL_CSTM_CD, KND_DENPYO_INP, TRD_YMD, "
                                      "KND_CMTX_SHIFT, BIL_PRT_YOTEI_YMD, BIL_PRT_YMD, KND_KW_CNV, IS_MUKO) VALUES (:ID, ");
    // Most refusals are paired with a near miss that differs in the one value that decides, such
    // as 20230401 against 20230331 for the trade date. "balance before trade" sets up two reasons
    // at once and expects 778, which fixes the balance as the earlier test; its -5 also shows that
    // a negative balance refuses. The "0 <> :ID" there only gives the bound value a place and is
    // true for the bound 10.
    const Case cases[] = {
        {"nothing", 2, 0, {}, 0},
        {"balance", 2, 0, {"UPDATE QB_TOKUMSTR SET TODAY_ZAN = 1 WHERE CSTM_CD = :ID"}, 778},
        {"balance before trade", 2, 0,
         {"UPDATE QB_TOKUMSTR SET TODAY_ZAN = -5 WHERE CSTM_CD = 10 AND 0 <> :ID", ur + "10, 10, 2, 20230401, 0, 0, 0, 2, 0)"},
         778},
        {"slip on the check date", 2, 0, {ur + "10, 10, 1, 20230401, 0, 0, 0, 2, 0)"}, 779},
        {"slip before the check date", 2, 0, {ur + "10, 10, 1, 20230331, 0, 0, 0, 2, 0)"}, 0},
        {"billed to it", 2, 0, {ur + "20, 10, 2, 20230501, 0, 0, 0, 2, 0)"}, 780},
        {"billed to it, cash", 2, 0, {ur + "20, 10, 1, 20230501, 0, 0, 0, 2, 0)"}, 0},
        {"money slip, edition 4", 4, 0,
         {"INSERT INTO QB_NSDENPYO (DENPYO_ID, CSTM_CD, KND_DENPYO_INP, TRD_YMD) VALUES (:ID, 10, 12, 20230501)"}, 781},
        {"money slip, edition 2", 2, 0,
         {"INSERT INTO QB_NSDENPYO (DENPYO_ID, CSTM_CD, KND_DENPYO_INP, TRD_YMD) VALUES (:ID, 10, 12, 20230501)"}, 0},
        {"stock slip of kind 13", 4, 0,
         {"INSERT INTO QB_NSDENPYO (DENPYO_ID, CSTM_CD, KND_DENPYO_INP, TRD_YMD) VALUES (:ID, 10, 13, 20230501)"}, 0},
        {"estimate", 2, 0, {"INSERT INTO QB_ESDENPYO (EST_SEQ, CSTM_CD, EST_YMD) VALUES (:ID, 10, 20240101)"}, 782},
        {"old estimate", 2, 0, {"INSERT INTO QB_ESDENPYO (EST_SEQ, CSTM_CD, EST_YMD) VALUES (:ID, 10, 20230101)"}, 0},
        {"tax at invoice, not invoiced", 2, 0, {ur + "20, 10, 2, 20220101, 3, 20220131, 0, 2, 0)"}, 783},
        {"tax at invoice, invoiced", 2, 0, {ur + "20, 10, 2, 20220101, 3, 20220131, 20220205, 2, 0)"}, 0},
        {"child slip not invoiced", 2, 0, {ur + "10, 30, 2, 20220101, 0, 20220131, 0, 2, 0)"}, 784},
        {"slip of the sundry customer not invoiced", 2, 0, {ur + "10, 999999, 2, 20220101, 0, 20220131, 0, 2, 0)"}, 0},
        {"invoice kept for the books", 2, 0,
         {"INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, IS_PRT_BIL_SOFU) VALUES (:ID, 10, 20230430, 1)"}, 785},
        {"invoice not sent", 2, 0,
         {"INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, IS_PRT_BIL_SOFU) VALUES (:ID, 10, 20230430, 0)"}, 0},
        {"child slip invoiced since", 2, 0, {ur + "10, 30, 2, 20220101, 0, 0, 20230410, 2, 0)"}, 786},
        {"not journalised", 2, 20200101, {ur + "10, 10, 1, 20210101, 0, 0, 0, 0, 0)"}, 787},
        {"journal pending", 2, 20200101, {ur + "20, 10, 1, 20210101, 0, 0, 0, 1, 1)"}, 787},
        {"void, not journalised", 2, 20200101, {ur + "10, 10, 1, 20210101, 0, 0, 0, 0, 1)"}, 0},
        {"journalised", 2, 20200101, {ur + "10, 10, 1, 20210101, 0, 0, 0, 2, 0)"}, 0},
        {"before the link started", 2, 20220101, {ur + "10, 10, 1, 20210101, 0, 0, 0, 0, 0)"}, 0},
        {"no link", 2, 0, {ur + "10, 10, 1, 20210101, 0, 0, 0, 0, 0)"}, 0},
    };
    // Incremented before use, so the first inserted row gets 101. It runs on through all cases and
    // rows, so two slips in one case cannot share a key.
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // All cases run in one test against one database. A slip left from an earlier case could
        // refuse a later one with the wrong number, so the four tables are emptied each time.
        for (const char* t : {"QB_URDENPYO", "QB_NSDENPYO", "QB_ESDENPYO", "QB_BLRIREKI"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Undoes the balance cases. A balance that stayed at 1 would make every later case end in
        // 778.
        Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_ZAN = 0"));
        // Rows are bound by the kind of statement: an UPDATE gets customer code 10, anything else
        // gets the next free key. A case that starts with another verb, or with a lower-case
        // "update", would be given a key.
        for (const QString& sql : c.Rows)
            Exec(sql, {sql.startsWith(QStringLiteral("UPDATE")) ? 10 : ++id});
        // Edition is global state that the check reads. The same money slip of kind 12 refuses
        // with 781 in edition 4 and is ignored in edition 2.
        TLK_EXEINFO.Edition = c.Edition;
        SetRendoStart(c.RendoStart);
        // Cleared after the case is set up and right before the call, so number and count belong
        // to this call alone.
        DeleteTestLastShown = {};
        // Filled beforehand so that the emptiness test below proves the method clears the argument
        // when deletion is allowed, instead of leaving the caller's old text in it.
        QString msg = QStringLiteral("stale");
        // Runs with the display flag on, so one call gives all three results to compare: the
        // return value, the text argument and what the hook recorded.
        EXPECT_EQ(M()->CanDeleteToku(10, kCheckYmd, msg, true), c.ErrorNo == 0);
        EXPECT_EQ(DeleteTestLastShown.ErrorNo, c.ErrorNo);
        // Exactly one box per refusal. A customer with several reasons still gets only the first,
        // as the case with both a balance and a slip shows.
        EXPECT_EQ(DeleteTestLastShown.Count, c.ErrorNo == 0 ? 0 : 1);
        EXPECT_EQ(msg.isEmpty(), c.ErrorNo == 0);
        // The box and the argument must carry the same text, so a caller that shows the message
        // itself says the same as the built-in box.
        EXPECT_EQ(DeleteTestLastShown.Msg, c.ErrorNo == 0 ? QString() : msg);
    }
}

// Checks the wording, which the case tables leave open. The display flag is off throughout, so the
// texts have to arrive through the argument alone.
TEST_F(PartnerDeletable, RefusalTexts)
{
    QString msg;
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_ZAN = 100 WHERE CSTM_CD = 10"));
    EXPECT_FALSE(M()->CanDeleteToku(10, kCheckYmd, msg, false));
    EXPECT_EQ(msg, QStringLiteral("売掛金残高が 0円でないため削除できません。\n\nなお、売掛金残高を 0円とするために新たな伝票を入"
                                  "力する場合、\n削除するには当該伝票が月次更新処理後12か月を経過する必要が\nあります。"));
    EXPECT_EQ(DeleteTestLastShown.Count, 0); // no box without DspMsg

    // The balance is tested before the trade date, so it has to return to 0 or the first message
    // would come back again.
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_ZAN = 0"));
    // Two slips after the check date, of 20230601 and 20240105. The message has to name the later
    // one, which a query returning just any matching slip would not guarantee.
    Exec(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, CSTM_CD, BIL_CSTM_CD, TRD_YMD) VALUES (1, 10, 10, 20230601)"));
    Exec(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, CSTM_CD, BIL_CSTM_CD, TRD_YMD) VALUES (2, 10, 10, 20240105)"));
    EXPECT_FALSE(M()->CanDeleteToku(10, kCheckYmd, msg, false));
    // The first date is the check date passed in and the second is the last trade, both run
    // through the same formatter the program uses. The two-argument arg() fills both markers in
    // one pass, so text from the first date cannot be taken for a marker.
    EXPECT_EQ(msg, QStringLiteral("月次更新処理後12か月前（%1）以降に\n取引があるため削除できません。\n\n最終取引：%2")
                       .arg(FormatEraDate(YmdToDate(kCheckYmd)), FormatEraDate(YmdToDate(20240105))));

    // Customer 10 still has its two slips here, yet the supplier check reports the payable balance
    // of its own master. The text argument still holds the previous message and has to be
    // replaced.
    Exec(QStringLiteral("UPDATE QB_SIREMSTR SET TODAY_ZAN = 1 WHERE CSTM_CD = 10"));
    EXPECT_FALSE(M()->CanDeleteSiire(10, kCheckYmd, msg, false));
    EXPECT_TRUE(msg.startsWith(QStringLiteral("買掛金残高が 0円でない")));
}

// Supplier counterpart of the customer table, with the same method: one change per case, the
// expected number, and near misses that must pass. It has one row per case, so an empty string
// stands for "change nothing".
TEST_F(PartnerDeletable, SupplierRefusalsInOrder)
{
    struct Case {
        const char* What;
        int Edition;
        int RendoStart;
        QString Row;
        int ErrorNo;
    };
    // Common start of a purchase slip INSERT. The cases append customer code, billing code, trade
    // date, KND_KW_CNV and IS_MUKO.
    const QString si = QStringLiteral("INSERT INTO QB_SIDENPYO (DENPYO_ID, CSTM_CD, BIL_CSTM_CD, TRD_YMD, KND_KW_CNV, IS_MUKO) "
                                      "VALUES (:ID, ");
    // Here the key is not the first column, so the cases place :ID themselves: "0, 10, :ID,
    // 20230420, 7)" is a plan of supplier 10 with FB_SEQ 7. A leading 1 makes it a plan of
    // customer 10, which must not hold back the supplier.
    const QString ag = QStringLiteral("INSERT INTO QB_AGMEISAI (IS_TOKUISAKI, CSTM_CD, DENPYO_SEQ, YOTEI_YMD, FB_SEQ) VALUES (");
    // The plan cases differ only in FB_SEQ or in the side: 7 on the supplier side refuses with
    // 791, while 0, or 7 on the customer side, does not. For purchases 20230401 refuses and
    // 20230301 does not. The bookkeeping cases are dated 20210101, before the check date, so the
    // purchase test cannot answer first.
    const Case cases[] = {
        {"nothing", 4, 0, QString(), 0},
        {"balance", 2, 0, "UPDATE QB_SIREMSTR SET TODAY_ZAN = 3 WHERE CSTM_CD = :ID", 788},
        {"purchase", 2, 0, si + "10, 10, 20230401, 2, 0)", 789},
        {"old purchase", 2, 0, si + "10, 10, 20230301, 2, 0)", 0},
        {"payment slip, edition 4", 4, 0,
         "INSERT INTO QB_NSDENPYO (DENPYO_ID, CSTM_CD, KND_DENPYO_INP, TRD_YMD) VALUES (:ID, 10, 14, 20230501)", 790},
        {"payment slip, edition 2", 2, 0,
         "INSERT INTO QB_NSDENPYO (DENPYO_ID, CSTM_CD, KND_DENPYO_INP, TRD_YMD) VALUES (:ID, 10, 14, 20230501)", 0},
        {"plan sent to the bank", 2, 0, ag + "0, 10, :ID, 20230420, 7)", 791},
        {"plan not sent", 2, 0, ag + "0, 10, :ID, 20230420, 0)", 0},
        {"customer plan sent", 2, 0, ag + "1, 10, :ID, 20230420, 7)", 0},
        {"not journalised", 2, 20200101, si + "10, 10, 20210101, 0, 0)", 792},
        {"journalised", 2, 20200101, si + "10, 10, 20210101, 2, 0)", 0},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        for (const char* t : {"QB_SIDENPYO", "QB_NSDENPYO", "QB_AGMEISAI"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        Exec(QStringLiteral("UPDATE QB_SIREMSTR SET TODAY_ZAN = 0"));
        // The "nothing" case has no statement to run. The others follow the same rule as for
        // customers: 10 for an UPDATE, a fresh key for an INSERT.
        if (!c.Row.isEmpty())
            Exec(c.Row, {c.Row.startsWith(QStringLiteral("UPDATE")) ? 10 : ++id});
        TLK_EXEINFO.Edition = c.Edition;
        SetRendoStart(c.RendoStart);
        DeleteTestLastShown = {};
        QString msg;
        EXPECT_EQ(M()->CanDeleteSiire(10, kCheckYmd, msg, true), c.ErrorNo == 0);
        EXPECT_EQ(DeleteTestLastShown.ErrorNo, c.ErrorNo);
        EXPECT_EQ(msg.isEmpty(), c.ErrorNo == 0);
    }
}

// ---- customers and suppliers: hand over --------------------------------------------

class PartnerHandOver : public LookupMasterDb {
protected:
    // Adds one monthly figure row. Department, category, goods and group are fixed at 1, 2, 3 and
    // 4, so rows with equal side and month differ only in partner or staff code and fall together
    // once that code is replaced. That is what lets the tests see summing.
    void Moth(int Side, int Cstm, int Tanto, int Ym, int Gak, int Su = 0)
    {
        Exec(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, "
                            "GOODS_GR, PROC_YM, JUN_GAK, JUN_SU) VALUES (:S, :C, :T, 1, 2, 3, 4, :Y, :G, :Q)"),
             {Side, Cstm, Tanto, Ym, Gak, Su});
    }
    // Turns each row into one string, "side/partner/staff/month=amount/quantity", so a whole table
    // can be compared with a list. The amount is cast so that it prints without decimals, and the
    // sort order makes the result independent of storage order. Where is pasted in as SQL; "1 = 1"
    // selects all rows.
    QStringList MothRows(const QString& Where)
    {
        return Column(QStringLiteral("SELECT IS_TOKUISAKI || '/' || CSTM_CD || '/' || TANTO_CD || '/' || PROC_YM || '=' || "
                                     "CAST(JUN_GAK AS INTEGER) || '/' || JUN_SU FROM QB_MOTHAMNT WHERE %1 ORDER BY "
                                     "IS_TOKUISAKI, CSTM_CD, TANTO_CD, PROC_YM")
                          .arg(Where));
    }
};

// Each table gets a row that must move and, where codes of different kinds share it, one that must
// stay: supplier 10, staff 10, or slip and draft kinds belonging to the other side. A missing
// condition in one of the statements therefore shows up as a changed neighbour.
TEST_F(PartnerHandOver, CustomerFiguresAddUpUnderTheSundryCustomer)
{
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, TODAY_DRF_ZAN) VALUES (10, 500)"));
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, TODAY_DRF_ZAN) VALUES (999999, 20)"));
    Moth(1, 10, 5, 202404, 100, 30000);
    Moth(1, 10, 5, 202405, 7);
    Moth(1, 10, 5, 202406, 0);           // all zero: no new row
    Moth(1, 999999, 5, 202404, 1, 10000); // matched: summed
    Moth(0, 10, 5, 202404, 900);          // supplier 10: not this customer
    Exec(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN, RCV_CAS_GAK) VALUES (10, 202404, 300, 4)"));
    Exec(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN) VALUES (999999, 202404, 50)"));
    Exec(QStringLiteral("INSERT INTO QB_ESTMAMNT (PROC_YM, KND_REC, KEY_CD, EST_GAK, EST_CNT) VALUES (202404, 1, 10, 80, 2)"));
    Exec(QStringLiteral("INSERT INTO QB_ESTMAMNT (PROC_YM, KND_REC, KEY_CD, EST_GAK, EST_CNT) VALUES (202404, 2, 10, 60, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, CSTM_CD, BIL_CSTM_CD) VALUES (1, 10, 10)"));
    // A slip of customer 11 that is only billed to 10. Just its billing code may change, which
    // gives 11/999999 and shows that the two columns are replaced independently.
    Exec(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, CSTM_CD, BIL_CSTM_CD) VALUES (2, 11, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_ESDENPYO (EST_SEQ, CSTM_CD) VALUES (1, 10)"));
    // Kind 11 is expected to move with the customer and kind 13 to stay, although both carry code
    // 10.
    Exec(QStringLiteral("INSERT INTO QB_NSDENPYO (DENPYO_ID, CSTM_CD, KND_DENPYO_INP) VALUES (1, 10, 11)"));
    Exec(QStringLiteral("INSERT INTO QB_NSDENPYO (DENPYO_ID, CSTM_CD, KND_DENPYO_INP) VALUES (2, 10, 13)"));
    Exec(QStringLiteral("INSERT INTO QB_DRFTMSTR (DRFT_SEQ, KND_DRFT, CSTM_CD) VALUES (1, 1, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_DRFTMSTR (DRFT_SEQ, KND_DRFT, CSTM_CD) VALUES (2, 2, 10)"));
    // Needed for the money slips, which are handed over in edition 4 but left alone in edition 2.
    TLK_EXEINFO.Edition = 4;

    // The caller owns the transaction. The method must neither commit nor roll back, so that a
    // caller can combine it with other steps and undo them together; the check before Commit
    // proves it is still open.
    Conn()->StartTransaction();
    M()->DeleteTokuJisseki(10);
    EXPECT_TRUE(Conn()->InTransaction());
    Conn()->Commit();

    // April adds up to 100 + 1 = 101 and 30000 + 10000 = 40000, May had no counterpart and arrives
    // as a new row, and June, being all zero, leaves none. No row of customer 10 remains, and the
    // 900 of supplier 10 is untouched.
    EXPECT_EQ(MothRows(QStringLiteral("1 = 1")),
              (QStringList{"0/10/5/202404=900/0", "1/999999/5/202404=101/40000", "1/999999/5/202405=7/0"}));
    // 300 + 50 = 350 on the matched row. RCV_CAS_GAK was given only on the source row, so its 4
    // has to arrive even though the target had no amount there.
    EXPECT_EQ(Column(QStringLiteral("SELECT CSTM_CD || '=' || CAST(URK_TOU_ZAN AS INTEGER) || '/' || CAST(RCV_CAS_GAK AS "
                                    "INTEGER) FROM QB_TOKUAMNT")),
              (QStringList{"999999=350/4"}));
    EXPECT_EQ(Column(QStringLiteral("SELECT KND_REC || '/' || KEY_CD || '=' || CAST(EST_GAK AS INTEGER) || '/' || EST_CNT "
                                    "FROM QB_ESTMAMNT ORDER BY KND_REC")),
              (QStringList{"1/999999=80/2", "2/10=60/1"})); // staff 10 is not customer 10
    EXPECT_EQ(Column(QStringLiteral("SELECT CSTM_CD || '/' || BIL_CSTM_CD FROM QB_URDENPYO ORDER BY DENPYO_ID")),
              (QStringList{"999999/999999", "11/999999"}));
    EXPECT_EQ(Int(QStringLiteral("SELECT CSTM_CD FROM QB_ESDENPYO")), 999999);
    EXPECT_EQ(Column(QStringLiteral("SELECT CSTM_CD FROM QB_NSDENPYO ORDER BY DENPYO_ID")), (QStringList{"999999", "10"}));
    EXPECT_EQ(Column(QStringLiteral("SELECT CSTM_CD FROM QB_DRFTMSTR ORDER BY DRFT_SEQ")), (QStringList{"999999", "10"}));
    // The draft balance moves as well: 500 + 20 = 520 at the placeholder and 0 at customer 10. The
    // source has to be zeroed, or the amount would be counted twice.
    EXPECT_EQ(Column(QStringLiteral("SELECT CAST(TODAY_DRF_ZAN AS INTEGER) FROM QB_TOKUMSTR ORDER BY CSTM_CD")),
              (QStringList{"0", "520"}));
}

// One slip for each side, and both hand-over methods run. In edition 2 neither may touch the money
// slips, so both keep code 10.
TEST_F(PartnerHandOver, MoneySlipsStayInEdition2)
{
    Exec(QStringLiteral("INSERT INTO QB_NSDENPYO (DENPYO_ID, CSTM_CD, KND_DENPYO_INP) VALUES (1, 10, 11)"));
    Exec(QStringLiteral("INSERT INTO QB_NSDENPYO (DENPYO_ID, CSTM_CD, KND_DENPYO_INP) VALUES (2, 10, 14)"));
    TLK_EXEINFO.Edition = 2;
    M()->DeleteTokuJisseki(10);
    M()->DeleteSiireJisseki(10);
    EXPECT_EQ(Column(QStringLiteral("SELECT CSTM_CD FROM QB_NSDENPYO ORDER BY DENPYO_ID")), (QStringList{"10", "10"}));
}

// Mirror image of the customer test: side 0 moves and side 1 stays, slip kind 13 moves and 12
// stays, draft kind 2 moves and 1 stays. Neither totals table has a row under 999999 beforehand,
// so this covers the insert path, while the draft balance covers the sum, 500 + 1 = 501.
TEST_F(PartnerHandOver, SupplierFiguresAddUpUnderTheSundrySupplier)
{
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, TODAY_DRF_ZAN) VALUES (10, 500)"));
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, TODAY_DRF_ZAN) VALUES (999999, 1)"));
    Moth(0, 10, 5, 202404, 100);
    Moth(1, 10, 5, 202404, 900);
    Exec(QStringLiteral("INSERT INTO QB_SIREAMNT (CSTM_CD, PROC_YM, KAK_TOU_ZAN) VALUES (10, 202404, 30)"));
    Exec(QStringLiteral("INSERT INTO QB_SIDENPYO (DENPYO_ID, CSTM_CD) VALUES (1, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_NSDENPYO (DENPYO_ID, CSTM_CD, KND_DENPYO_INP) VALUES (1, 10, 13)"));
    Exec(QStringLiteral("INSERT INTO QB_NSDENPYO (DENPYO_ID, CSTM_CD, KND_DENPYO_INP) VALUES (2, 10, 12)"));
    Exec(QStringLiteral("INSERT INTO QB_DRFTMSTR (DRFT_SEQ, KND_DRFT, CSTM_CD) VALUES (1, 1, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_DRFTMSTR (DRFT_SEQ, KND_DRFT, CSTM_CD) VALUES (2, 2, 10)"));
    TLK_EXEINFO.Edition = 4;
    M()->DeleteSiireJisseki(10);
    EXPECT_EQ(MothRows(QStringLiteral("1 = 1")), (QStringList{"0/999999/5/202404=100/0", "1/10/5/202404=900/0"}));
    EXPECT_EQ(Column(QStringLiteral("SELECT CSTM_CD || '=' || CAST(KAK_TOU_ZAN AS INTEGER) FROM QB_SIREAMNT")),
              (QStringList{"999999=30"}));
    EXPECT_EQ(Int(QStringLiteral("SELECT CSTM_CD FROM QB_SIDENPYO")), 999999);
    EXPECT_EQ(Column(QStringLiteral("SELECT CSTM_CD FROM QB_NSDENPYO ORDER BY DENPYO_ID")), (QStringList{"999999", "10"}));
    EXPECT_EQ(Column(QStringLiteral("SELECT CSTM_CD FROM QB_DRFTMSTR ORDER BY DRFT_SEQ")), (QStringList{"10", "999999"}));
    EXPECT_EQ(Column(QStringLiteral("SELECT CAST(TODAY_DRF_ZAN AS INTEGER) FROM QB_SIREMSTR ORDER BY CSTM_CD")),
              (QStringList{"0", "501"}));
}

// Every figure column of the totals tables survives a hand-over: a column
// the schema gains and the delete does not know about would be lost.
TEST_F(PartnerHandOver, EveryFigureColumnIsCarried)
{
    struct Case {
        const char* Table;
        // Key columns in the order of KeyValues. Every other column of the table is treated as a
        // figure, so a new key column must be listed here or the test would expect it to be
        // summed.
        QStringList Keys;
        QString KeyValues; // source row's key values, the moved key first
        // Calls the delete that should carry this table. Holding it as a function lets one loop
        // drive methods with different names and arguments.
        std::function<void(TDMQB_MASTER*)> Run;
        QString Target; // condition of the target row
    };
    // The fixed key values choose the rows each method is responsible for, for example KND_REC 2
    // for staff estimates and kind 1 for a warehouse whose stock is carried.
    const Case cases[] = {
        {"QB_MOTHAMNT", {"CSTM_CD", "IS_TOKUISAKI", "TANTO_CD", "CLSS_CD", "CSTM_CAT", "GOODS_SEQ", "GOODS_GR", "PROC_YM"},
         "10, 1, 1, 1, 1, 1, 1, 202404", [](TDMQB_MASTER* m) { m->DeleteTokuJisseki(10); }, "CSTM_CD = 999999"},
        {"QB_TOKUAMNT", {"CSTM_CD", "PROC_YM"}, "10, 202404", [](TDMQB_MASTER* m) { m->DeleteTokuJisseki(10); },
         "CSTM_CD = 999999"},
        {"QB_SIREAMNT", {"CSTM_CD", "PROC_YM"}, "10, 202404", [](TDMQB_MASTER* m) { m->DeleteSiireJisseki(10); },
         "CSTM_CD = 999999"},
        {"QB_ESTMAMNT", {"KEY_CD", "KND_REC", "PROC_YM"}, "10, 2, 202404", [](TDMQB_MASTER* m) { m->DelTantRec(10); },
         "KEY_CD = 999999"},
        {"QB_SOKOAMNT", {"SOKO_CD", "GOODS_SEQ", "PROC_YM"}, "10, 1, 202404", [](TDMQB_MASTER* m) { m->DelSokoRec(10, 1); },
         "SOKO_CD = 999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Table);
        const QString table = QLatin1String(c.Table);
        // The columns come from the database and not from a list in the test, so a newly added
        // figure column is covered without editing anything here.
        QStringList figures = TableColumns(table);
        for (const QString& k : c.Keys)
            figures.removeAll(k);
        // With no figure columns the INSERT would be malformed and the final loop would check
        // nothing, so an unknown or misspelt table stops the test here.
        ASSERT_FALSE(figures.isEmpty());
        QStringList ones;
        for (int i = 0; i < figures.size(); ++i)
            ones << QStringLiteral("1");
        // Puts 1 into every figure column under the key that is about to be deleted. Because all
        // values are equal, any column that ends up different was dropped or not added.
        const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, %5)")
                                   .arg(table, c.Keys.join(QStringLiteral(", ")), figures.join(QStringLiteral(", ")), c.KeyValues,
                                        ones.join(QStringLiteral(", ")));
        // Once inserted as a new target row, once added into an existing one.
        for (int round = 0; round < 2; ++round) {
            // The first round finds no target row and creates one holding 1; the second finds it
            // and adds another 1. The expected 2 therefore fails if either the insert or the
            // update statement leaves a column out.
            Exec(insert);
            c.Run(M());
        }
        for (const QString& f : figures)
            EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(f, table, c.Target)).toDouble(), 2.0) << f.toStdString();
    }
}

// Covers the rows that are removed or released rather than summed. Tables shared by both sides
// hold a customer row and a supplier row with the same code 10, and only the customer row may go.
TEST_F(PartnerHandOver, CustomerLeavesNoRowsBehind)
{
    // Customer 10 bills itself, 11 is billed to 10, and 12 is billed to 13. Only 11 loses its
    // billing customer and should become its own, giving 11/11.
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD) VALUES (10, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD) VALUES (11, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD) VALUES (12, 13)"));
    for (const char* t : {"QB_GODSPRCE", "QB_GODSRSVT"}) {
        Exec(QStringLiteral("INSERT INTO %1 (CSTM_CD, GOODS_SEQ) VALUES (10, 1)").arg(QLatin1String(t)));
        Exec(QStringLiteral("INSERT INTO %1 (CSTM_CD, GOODS_SEQ) VALUES (11, 1)").arg(QLatin1String(t)));
    }
    Exec(QStringLiteral("INSERT INTO QB_CSTMTRAD (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ) VALUES (1, 10, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_CSTMTRAD (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ) VALUES (0, 10, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD) VALUES (1, 1, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD) VALUES (2, 0, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, PROC_YMD) VALUES (1, 10, 20240430)"));
    Exec(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, PROC_YMD) VALUES (0, 10, 20240430)"));
    Exec(QStringLiteral("INSERT INTO QB_DVRIREKI (DENPYO_SEQ, MEISAI_NO, CSTM_CD) VALUES (1, 1, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_TKRIREKI (TR_SEQ, CSTM_CD) VALUES (1, 10)"));
    // Invoice 1 of customer 10, invoice 2 of customer 13 covering 10 as a
    // delivery customer, invoice 3 of customer 13 alone.
    Exec(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD) VALUES (1, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD) VALUES (2, 13)"));
    Exec(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD) VALUES (3, 13)"));
    // One detail line per invoice, so the test can see whether the lines go with their invoice
    // heads.
    for (int bil : {1, 2, 3})
        Exec(QStringLiteral("INSERT INTO QB_BLMEISAI (BIL_SEQ, DENPYO_SEQ) VALUES (:B, 1)"), {bil});
    // Invoice 2 lists customers 10 and 12. Removing it must take the row of 12 as well, since that
    // row would otherwise point to an invoice that no longer exists.
    Exec(QStringLiteral("INSERT INTO QB_BLKOTOKU (BIL_SEQ, CSTM_CD) VALUES (2, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_BLKOTOKU (BIL_SEQ, CSTM_CD) VALUES (2, 12)"));
    Exec(QStringLiteral("INSERT INTO QB_BLKOTOKU (BIL_SEQ, CSTM_CD) VALUES (3, 12)"));
    // Both warehouses name code 10, but kind 2 refers to a customer and kind 3 to a supplier. Only
    // the first may lose its owner.
    Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, KND_SOKO, CSTM_CD) VALUES (1, 2, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, KND_SOKO, CSTM_CD) VALUES (2, 3, 10)"));
    TLK_EXEINFO.Edition = 4;

    M()->DelTokInfo(10);
    for (const char* t : {"QB_GODSPRCE", "QB_GODSRSVT"})
        EXPECT_EQ(Column(QStringLiteral("SELECT CSTM_CD FROM %1").arg(QLatin1String(t))), (QStringList{"11"})) << t;
    for (const char* t : {"QB_CSTMTRAD", "QB_MTRIREKI", "QB_AGEAMNT"})
        EXPECT_EQ(Column(QStringLiteral("SELECT IS_TOKUISAKI FROM %1").arg(QLatin1String(t))), (QStringList{"0"})) << t;
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_DVRIREKI")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TKRIREKI")), 0);
    // Invoice 1 goes because 10 is the billing customer and invoice 2 because 10 is among its
    // delivery customers. Invoice 3 has no connection with 10 and stays with its line and its
    // customer row.
    EXPECT_EQ(Column(QStringLiteral("SELECT BIL_SEQ FROM QB_BLRIREKI")), (QStringList{"3"}));
    EXPECT_EQ(Column(QStringLiteral("SELECT BIL_SEQ FROM QB_BLMEISAI")), (QStringList{"3"}));
    EXPECT_EQ(Column(QStringLiteral("SELECT BIL_SEQ || '/' || CSTM_CD FROM QB_BLKOTOKU")), (QStringList{"3/12"}));
    // Customer 10 is still listed: DelTokInfo clears what refers to the customer and leaves
    // removal of the master row to its caller.
    EXPECT_EQ(Column(QStringLiteral("SELECT CSTM_CD || '/' || BIL_CSTM_CD FROM QB_TOKUMSTR ORDER BY CSTM_CD")),
              (QStringList{"10/10", "11/11", "12/13"}));
    // The condition leaves out the placeholder code 999999, so the list holds only the two
    // warehouses inserted above.
    EXPECT_EQ(Column(QStringLiteral("SELECT CSTM_CD FROM QB_SOKOMSTR WHERE SOKO_CD < 999999 ORDER BY SOKO_CD")), (QStringList{"0", "10"}));
}

TEST_F(PartnerHandOver, SupplierLeavesNoRowsBehind)
{
    // The plan rows are what ties a partner to a bank transfer record: supplier 10 to 7 and
    // customer 10 to 8. That link has to be used before the plan rows are deleted, or record 7
    // could no longer be found and marked.
    Exec(QStringLiteral("INSERT INTO QB_AGMEISAI (IS_TOKUISAKI, CSTM_CD, DENPYO_SEQ, FB_SEQ) VALUES (0, 10, 1, 7)"));
    Exec(QStringLiteral("INSERT INTO QB_AGMEISAI (IS_TOKUISAKI, CSTM_CD, DENPYO_SEQ, FB_SEQ) VALUES (1, 10, 1, 8)"));
    for (int fb : {7, 8})
        Exec(QStringLiteral("INSERT INTO QB_FBRIREKI (FB_SEQ) VALUES (:F)"), {fb});
    Exec(QStringLiteral("INSERT INTO QB_CSTMKOZA (IS_TOKUISAKI, CSTM_CD, KOUZA_ID) VALUES (0, 10, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_CSTMTRAD (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ) VALUES (0, 10, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_CSTMTRAD (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ) VALUES (1, 10, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, CSTM_CD) VALUES (1, 'A', 10)"));
    Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, CSTM_CD) VALUES (2, 'B', 11)"));
    Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, KND_SOKO, CSTM_CD) VALUES (1, 3, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, KND_SOKO, CSTM_CD) VALUES (2, 2, 10)"));

    TLK_EXEINFO.Edition = 2; // the warehouses keep their owner in edition 2
    M()->DelSiireInfo(10);
    // Transfer record 7 is kept and only marked, while 8, which belongs to the customer side,
    // keeps its 0.
    EXPECT_EQ(Column(QStringLiteral("SELECT FB_SEQ || '/' || IS_DEL_SIRE FROM QB_FBRIREKI ORDER BY FB_SEQ")),
              (QStringList{"7/1", "8/0"}));
    EXPECT_EQ(Column(QStringLiteral("SELECT IS_TOKUISAKI FROM QB_AGMEISAI")), (QStringList{"1"}));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_CSTMKOZA")), 0);
    EXPECT_EQ(Column(QStringLiteral("SELECT IS_TOKUISAKI FROM QB_CSTMTRAD")), (QStringList{"1"}));
    // Goods outlive their supplier, so goods 1 is moved to the placeholder supplier 999999 instead
    // of being deleted.
    EXPECT_EQ(Column(QStringLiteral("SELECT CSTM_CD FROM QB_GODSMSTR ORDER BY GOODS_SEQ")), (QStringList{"999999", "11"}));
    EXPECT_EQ(Column(QStringLiteral("SELECT CSTM_CD FROM QB_SOKOMSTR WHERE SOKO_CD < 999999 ORDER BY SOKO_CD")), (QStringList{"10", "10"}));
    TLK_EXEINFO.Edition = 4;
    // The second call finds most rows already gone and must cope with that. With edition 4 it now
    // releases the kind 3 warehouse, while the kind 2 one, owned by customer 10, still keeps its
    // code.
    M()->DelSiireInfo(10);
    EXPECT_EQ(Column(QStringLiteral("SELECT CSTM_CD FROM QB_SOKOMSTR WHERE SOKO_CD < 999999 ORDER BY SOKO_CD")), (QStringList{"0", "10"}));
}

// ---- masters --------------------------------------------------------------------------

class MasterDeletes : public PartnerHandOver {};

// Here the staff code is the part of the key that moves, and both sides are carried by the same
// call, unlike the partner deletes that handle one side each. Staff 8 and the estimate of customer
// 7 must stay as they are.
TEST_F(MasterDeletes, StaffFiguresAddUpUnder999999)
{
    Moth(1, 1, 7, 202404, 100, 20000);
    Moth(0, 1, 7, 202404, 50);
    Moth(1, 1, 7, 202405, 0);              // all zero: not carried
    Moth(1, 1, 999999, 202404, 1, 10000);  // matched: summed
    Moth(1, 1, 8, 202404, 3);              // another staff member
    Exec(QStringLiteral("INSERT INTO QB_ESTMAMNT (PROC_YM, KND_REC, KEY_CD, EST_GAK) VALUES (202404, 2, 7, 40)"));
    Exec(QStringLiteral("INSERT INTO QB_ESTMAMNT (PROC_YM, KND_REC, KEY_CD, EST_GAK) VALUES (202404, 1, 7, 90)")); // customer 7
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, TANTO_CD) VALUES (1, 7)"));
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, TANTO_CD) VALUES (1, 7)"));
    // The slips name staff 7 as TANTO_CD and 8 as DSP_TANTO_CD, and the estimate has them the
    // other way round. This shows that each column is replaced by its own value and not because
    // the other one matched.
    for (const char* t : {"QB_URDENPYO", "QB_SIDENPYO", "QB_NSDENPYO"})
        Exec(QStringLiteral("INSERT INTO %1 (DENPYO_ID, TANTO_CD, DSP_TANTO_CD) VALUES (1, 7, 8)").arg(QLatin1String(t)));
    Exec(QStringLiteral("INSERT INTO QB_ESDENPYO (EST_SEQ, TANTO_CD, DSP_TANTO_CD) VALUES (1, 8, 7)"));

    M()->DelTantRec(7);
    // On side 1 the amounts give 100 + 1 = 101 and the quantities 20000 + 10000 = 30000. Side 0
    // has no row under 999999 and gets a new one with 50.
    EXPECT_EQ(MothRows(QStringLiteral("1 = 1")),
              (QStringList{"0/1/999999/202404=50/0", "1/1/8/202404=3/0", "1/1/999999/202404=101/30000"}));
    EXPECT_EQ(Column(QStringLiteral("SELECT KND_REC || '/' || KEY_CD || '=' || CAST(EST_GAK AS INTEGER) FROM QB_ESTMAMNT "
                                    "ORDER BY KND_REC")),
              (QStringList{"1/7=90", "2/999999=40"}));
    for (const char* t : {"QB_TOKUMSTR", "QB_SIREMSTR"})
        EXPECT_EQ(Int(QStringLiteral("SELECT TANTO_CD FROM %1").arg(QLatin1String(t))), 999999) << t;
    for (const char* t : {"QB_URDENPYO", "QB_SIDENPYO", "QB_NSDENPYO"})
        EXPECT_EQ(Column(QStringLiteral("SELECT TANTO_CD || '/' || DSP_TANTO_CD FROM %1").arg(QLatin1String(t))),
                  (QStringList{"999999/8"}))
            << t;
    EXPECT_EQ(Column(QStringLiteral("SELECT TANTO_CD || '/' || DSP_TANTO_CD FROM QB_ESDENPYO")), (QStringList{"8/999999"}));
}

// Department, category and goods group: monthly totals under 999, and the
// masters and slips that named the code.
TEST_F(MasterDeletes, ThreeDigitMastersGoTo999)
{
    struct Case {
        // Name of the code column. It is used in the monthly totals and in every table of Refs
        // alike, so one set of statements serves all three masters.
        const char* Column;
        std::function<void(TDMQB_MASTER*, int)> Run;
        QStringList Refs; // "TABLE" whose Column must become 999
    };
    // A table that begins to store one of these codes needs an entry in Refs here, otherwise
    // nothing checks that its references follow the deletion.
    const Case cases[] = {
        {"CLSS_CD", [](TDMQB_MASTER* m, int c) { m->DelClssRec(c); },
         {"QB_TANTMSTR", "QB_URDENPYO", "QB_SIDENPYO", "QB_NSDENPYO", "QB_ESDENPYO"}},
        {"CSTM_CAT", [](TDMQB_MASTER* m, int c) { m->DelCatGorRec(c); },
         {"QB_TOKUMSTR", "QB_SIREMSTR", "QB_URDENPYO", "QB_SIDENPYO", "QB_NSDENPYO", "QB_ESDENPYO"}},
        {"GOODS_GR", [](TDMQB_MASTER* m, int c) { m->DelGoodsGRRec(c); },
         {"QB_GODSMSTR", "QB_URMEISAI", "QB_SIMEISAI", "QB_NSMEISAI", "QB_ESMEISAI"}},
    };
    // Gives the key columns an INSERT must fill for a table. The masters are picked by full name;
    // the rest go by pattern, where QB_ES tables use EST_SEQ instead of DENPYO_ID and names ending
    // in MEISAI add a line number. QB_ESMEISAI, for example, gives "EST_SEQ, MEISAI_NO".
    auto keyOf = [](const QString& t) -> QString {
        if (t == QLatin1String("QB_TANTMSTR"))
            return QStringLiteral("TANTO_CD");
        if (t == QLatin1String("QB_TOKUMSTR") || t == QLatin1String("QB_SIREMSTR"))
            return QStringLiteral("CSTM_CD");
        if (t == QLatin1String("QB_GODSMSTR"))
            return QStringLiteral("GOODS_SEQ");
        if (t.startsWith(QLatin1String("QB_ES")))
            return t.endsWith(QLatin1String("MEISAI")) ? QStringLiteral("EST_SEQ, MEISAI_NO") : QStringLiteral("EST_SEQ");
        return t.endsWith(QLatin1String("MEISAI")) ? QStringLiteral("DENPYO_ID, MEISAI_NO") : QStringLiteral("DENPYO_ID");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Column);
        const QString col = QLatin1String(c.Column);
        Exec(QStringLiteral("DELETE FROM QB_MOTHAMNT"));
        // Code 5 with 10 and code 999 with 1 on the same side and month must merge to 11. Code 6
        // stands on the other side and must stay at 3.
        Exec(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, %1, PROC_YM, JUN_GAK) VALUES (1, 5, 202404, 10)").arg(col));
        Exec(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, %1, PROC_YM, JUN_GAK) VALUES (1, 999, 202404, 1)").arg(col));
        Exec(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, %1, PROC_YM, JUN_GAK) VALUES (0, 6, 202404, 3)").arg(col));
        for (const QString& t : c.Refs) {
            // Several tables occur in more than one case, and the keys 1 and 2 are used again each
            // time, so the rows of the previous case have to go first.
            Exec(QStringLiteral("DELETE FROM %1").arg(t));
            const QString key = keyOf(t);
            const QString keyValues = key.contains(QLatin1Char(',')) ? QStringLiteral("1, 1") : QStringLiteral("1");
            const QString keyValues2 = key.contains(QLatin1Char(',')) ? QStringLiteral("2, 1") : QStringLiteral("2");
            // The goods master is also given a goods code, different for its two rows. For goods
            // the statement becomes (GOODS_SEQ, GOODS_GR, GOODS_CD) VALUES (1, 5, 'A'); for the
            // other tables both extra parts are empty.
            const QString extra = t == QLatin1String("QB_GODSMSTR") ? QStringLiteral(", GOODS_CD") : QString();
            Exec(QStringLiteral("INSERT INTO %1 (%2, %3%4) VALUES (%5, 5%6)")
                     .arg(t, key, col, extra, keyValues, extra.isEmpty() ? QString() : QStringLiteral(", 'A'")));
            Exec(QStringLiteral("INSERT INTO %1 (%2, %3%4) VALUES (%5, 6%6)")
                     .arg(t, key, col, extra, keyValues2, extra.isEmpty() ? QString() : QStringLiteral(", 'B'")));
        }
        c.Run(M(), 5);
        EXPECT_EQ(Column(QStringLiteral("SELECT IS_TOKUISAKI || '/' || %1 || '=' || CAST(JUN_GAK AS INTEGER) FROM QB_MOTHAMNT "
                                        "ORDER BY 1")
                             .arg(col)),
                  (QStringList{"0/6=3", "1/999=11"}));
        // Two rows went in with codes 5 and 6, so exactly 6 and 999 must come out: the deleted
        // code replaced, the other one kept.
        for (const QString& t : c.Refs)
            EXPECT_EQ(Column(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(col, t)), (QStringList{"6", "999"})) << t.toStdString();
        if (col == QLatin1String("CLSS_CD")) {
            // The display department of the slips follows too.
            Exec(QStringLiteral("UPDATE QB_URDENPYO SET DSP_CLSS_CD = 7"));
            M()->DelClssRec(7);
            EXPECT_EQ(Column(QStringLiteral("SELECT DISTINCT DSP_CLSS_CD FROM QB_URDENPYO")), (QStringList{"999"}));
        }
    }
}

// Goods have no placeholder row to collect their figures. Monthly totals and stock are deleted
// outright, while slip and estimate lines stay, with key 0 and the mark as their goods code.
TEST_F(MasterDeletes, DeletedGoodsLeaveTheirLinesUnderTheMark)
{
    Exec(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, GOODS_SEQ, PROC_YM, JUN_GAK) VALUES (1, 5, 202404, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, GOODS_SEQ, PROC_YM, JUN_GAK) VALUES (0, 5, 202404, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, GOODS_SEQ, PROC_YM, JUN_GAK) VALUES (1, 6, 202404, 10)"));
    Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM) VALUES (5, 1, 202404)"));
    Exec(QStringLiteral("INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM) VALUES (5, 202404)"));
    for (const char* t : {"QB_URMEISAI", "QB_SIMEISAI", "QB_NSMEISAI"}) {
        Exec(QStringLiteral("INSERT INTO %1 (DENPYO_ID, MEISAI_NO, GOODS_SEQ, GOODS_CD) VALUES (1, 1, 5, '0005')").arg(QLatin1String(t)));
        // The second line of the same slip holds other goods, so an update that went by slip
        // instead of by goods would be noticed.
        Exec(QStringLiteral("INSERT INTO %1 (DENPYO_ID, MEISAI_NO, GOODS_SEQ, GOODS_CD) VALUES (1, 2, 6, '0006')").arg(QLatin1String(t)));
    }
    Exec(QStringLiteral("INSERT INTO QB_ESMEISAI (EST_SEQ, MEISAI_NO, GOODS_SEQ, GOODS_CD) VALUES (1, 1, 5, '0005')"));

    M()->DelGoodsRec(5);
    EXPECT_EQ(Column(QStringLiteral("SELECT GOODS_SEQ FROM QB_MOTHAMNT")), (QStringList{"6"}));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSAMNT")), 0);
    for (const char* t : {"QB_URMEISAI", "QB_SIMEISAI", "QB_NSMEISAI", "QB_ESMEISAI"}) {
        // Selecting by line number and by key 0 tests both changes at once: a line that kept its
        // old key would give an empty list.
        EXPECT_EQ(Column(QStringLiteral("SELECT GOODS_CD FROM %1 WHERE MEISAI_NO = 1 AND GOODS_SEQ = 0").arg(QLatin1String(t))),
                  (QStringList{DeleteTestGoodsMark}))
            << t;
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_URMEISAI WHERE GOODS_SEQ = 6 AND GOODS_CD = '0006'")), 1);

    // Key 0 names no goods: nothing happens.
    Exec(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, GOODS_SEQ, PROC_YM, JUN_GAK) VALUES (1, 0, 202404, 10)"));
    M()->DelGoodsRec(0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_MOTHAMNT WHERE GOODS_SEQ = 0")), 1);
}

// ---- warehouses ---------------------------------------------------------------------

TEST_F(MasterDeletes, OwnWarehouseStockGoesToTheCollectingWarehouse)
{
    // Adds one stock row for a goods item, warehouse and month. Two figures are enough to show
    // that summing is done per column.
    auto row = [this](int goods, int soko, int ym, int stock, int ur) {
        Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU, UR_SOU_SU) VALUES (:G, :S, :Y, "
                            ":Q, :U)"),
             {goods, soko, ym, stock, ur});
    };
    row(1, 5, 202404, 30000, 10000);
    row(1, 999999, 202404, 20000, 0); // matched: summed
    row(2, 5, 202404, 40000, 0);      // no target: inserted
    row(3, 5, 202404, 0, 0);          // all zero: not inserted
    // Goods key 0 has a quantity but names no goods. The row must vanish from warehouse 5 without
    // appearing under 999999.
    row(0, 5, 202404, 70000, 0);      // lines without goods: not carried
    row(1, 6, 202404, 1000, 0);       // another warehouse
    // Each table gets one line with warehouse 5 as source and one with it as destination, so both
    // columns are tested apart from each other.
    for (const char* t : {"QB_URSOKO", "QB_SISOKO", "QB_NSSOKO"}) {
        Exec(QStringLiteral("INSERT INTO %1 (DENPYO_ID, MEISAI_NO, SOKO_MEISAI_NO, FRI_SOKO_CD, UKE_SOKO_CD) VALUES (1, 1, 1, 5, 6)").arg(QLatin1String(t)));
        Exec(QStringLiteral("INSERT INTO %1 (DENPYO_ID, MEISAI_NO, SOKO_MEISAI_NO, FRI_SOKO_CD, UKE_SOKO_CD) VALUES (1, 1, 2, 6, 5)").arg(QLatin1String(t)));
    }
    // The slip head carries warehouses too. With 5 in both columns, a statement that changes only
    // one of them would leave the other behind.
    Exec(QStringLiteral("INSERT INTO QB_NSDENPYO (DENPYO_ID, FRI_SOKO_CD, UKE_SOKO_CD) VALUES (1, 5, 5)"));

    M()->DelSokoRec(5, 1);
    // Goods 1 adds up to 30000 + 20000 = 50000 and keeps 10000 in the second figure, goods 2
    // arrives as a new row, and warehouse 6 is unchanged. Goods 3 and key 0 leave no row.
    EXPECT_EQ(Column(QStringLiteral("SELECT GOODS_SEQ || '/' || SOKO_CD || '=' || STOCK_SU || '/' || UR_SOU_SU FROM "
                                    "QB_SOKOAMNT ORDER BY GOODS_SEQ, SOKO_CD")),
              (QStringList{"1/6=1000/0", "1/999999=50000/10000", "2/999999=40000/0"}));
    for (const char* t : {"QB_URSOKO", "QB_SISOKO", "QB_NSSOKO"})
        EXPECT_EQ(Column(QStringLiteral("SELECT FRI_SOKO_CD || '/' || UKE_SOKO_CD FROM %1 ORDER BY SOKO_MEISAI_NO").arg(QLatin1String(t))),
                  (QStringList{"999999/6", "6/999999"}))
            << t;
    EXPECT_EQ(Column(QStringLiteral("SELECT FRI_SOKO_CD || '/' || UKE_SOKO_CD FROM QB_NSDENPYO")), (QStringList{"999999/999999"}));
}

// For kinds 2 and 3 the stock is dropped and references become 0, in contrast to kind 1, where
// both go to 999999. The kind also decides which slips are touched: sales for 2, purchases for 3,
// and the QB_NS tables for both.
TEST_F(MasterDeletes, HeldStockWarehouseIsForgotten)
{
    for (int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        // Both kinds insert the same keys, so the rows of the first pass are removed before the
        // second.
        for (const char* t : {"QB_SOKOAMNT", "QB_URSOKO", "QB_SISOKO", "QB_NSSOKO", "QB_URDENPYO", "QB_SIDENPYO", "QB_NSDENPYO"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) VALUES (1, 5, 202404, 30000)"));
        for (const char* t : {"QB_URSOKO", "QB_SISOKO", "QB_NSSOKO"})
            Exec(QStringLiteral("INSERT INTO %1 (DENPYO_ID, MEISAI_NO, SOKO_MEISAI_NO, FRI_SOKO_CD, UKE_SOKO_CD) VALUES (1, 1, 1, 5, 6)").arg(QLatin1String(t)));
        for (const char* t : {"QB_URDENPYO", "QB_SIDENPYO"})
            Exec(QStringLiteral("INSERT INTO %1 (DENPYO_ID, AZU_SOKO_CD) VALUES (1, 5)").arg(QLatin1String(t)));
        Exec(QStringLiteral("INSERT INTO QB_NSDENPYO (DENPYO_ID, FRI_SOKO_CD, UKE_SOKO_CD) VALUES (1, 6, 5)"));

        M()->DelSokoRec(5, kind);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT")), 0); // nothing carried to 999999
        // The table on the other side still names warehouse 5 and must keep it, which shows that
        // the kind passed in limits the update and not just the warehouse code.
        const char* own = kind == 2 ? "QB_URSOKO" : "QB_SISOKO";
        const char* other = kind == 2 ? "QB_SISOKO" : "QB_URSOKO";
        EXPECT_EQ(Column(QStringLiteral("SELECT FRI_SOKO_CD FROM %1").arg(QLatin1String(own))), (QStringList{"0"}));
        EXPECT_EQ(Column(QStringLiteral("SELECT FRI_SOKO_CD FROM %1").arg(QLatin1String(other))), (QStringList{"5"}));
        EXPECT_EQ(Column(QStringLiteral("SELECT FRI_SOKO_CD FROM QB_NSSOKO")), (QStringList{"0"}));
        EXPECT_EQ(Column(QStringLiteral("SELECT UKE_SOKO_CD FROM QB_NSDENPYO")), (QStringList{"0"}));
        // The slip heads follow the same split as the lines: kind 2 clears the code on the sales
        // slip and leaves 5 on the purchase slip, and kind 3 does the reverse.
        EXPECT_EQ(Column(QStringLiteral("SELECT AZU_SOKO_CD FROM QB_URDENPYO")), (QStringList{kind == 2 ? "0" : "5"}));
        EXPECT_EQ(Column(QStringLiteral("SELECT AZU_SOKO_CD FROM QB_SIDENPYO")), (QStringList{kind == 3 ? "0" : "5"}));
    }
}
