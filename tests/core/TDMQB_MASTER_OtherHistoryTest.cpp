// The customer history: a new QB_TKRIREKI row only when the master changed.
#include "core/QBMasterRecords.h"
#include "support/TDMQB_MASTER_LookupFixture.h"

#include <gtest/gtest.h>
#include <memory>

// Checks how customer master rows become numbered rows of QB_TKRIREKI. SetUp fixes the counter
// MAX_TR_SEQ at 10 and adds three customers. The tests read the current masters and the history
// into two lists, and GetSeqNo_TKRIREKI_withInsert compares them: it returns the number of an
// equal latest row or inserts a row under the next number. Counter and row belong to the caller's
// transaction, so Take opens and commits one around the call. The master list has to be read again
// after a change to the table, while an inserted row joins the history list by itself.
class OtherHistoryDb : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so this one has to stop
        // by itself before it uses the database.
        if (HasFatalFailure())
            return;
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET MAX_TR_SEQ = 10 WHERE REC_NO = 1"));
        AddCustomer(100, QStringLiteral("山田商店"), QStringLiteral("東京都千代田区"));
        AddCustomer(200, QStringLiteral("鈴木工業"), QStringLiteral("大阪府"));
        AddCustomer(999999, QStringLiteral("諸口"), QString());
        Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET DLV_LAYOUT_SEQ = 21, BIL_LAYOUT_SEQ = 22 WHERE CSTM_CD = 100"));
    }
    void AddCustomer(int Code, const QString& Name, const QString& Address)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, ADDRESS1, BIL_DAY1, TANTO_CD, KND_KEISHO)"
                            " VALUES (:C, :N, :A, 20, 5, 1)"),
             {Code, Name, Address});
    }
    // Takes the number as a writer does: inside a transaction.
    int Take(QList<TTKRIREKI_Rec>& Hist, const QList<TTKRIREKI_Rec>& Mst, int Code)
    {
        Conn()->StartTransaction();
        const int seq = M()->GetSeqNo_TKRIREKI_withInsert(Hist, Mst, Code);
        Conn()->Commit();
        return seq;
    }
};

// Code 999999 stays out of the full list but can still be asked for by its code.
TEST_F(OtherHistoryDb, CurrentRecordsLeaveOutTheSundryCode)
{
    QList<TTKRIREKI_Rec> mst;
    M()->Make_List_TOKUMSTR(mst);
    ASSERT_EQ(mst.size(), 2);
    EXPECT_EQ(mst[0].Cstm_CD, 100);
    EXPECT_EQ(QBFixedText(mst[0].Cstm_Nm), QStringLiteral("山田商店"));
    EXPECT_EQ(mst[0].WK_DLV_LAYOUT_SEQ, 21);
    EXPECT_EQ(mst[0].WK_BIL_LAYOUT_SEQ, 22);
    EXPECT_EQ(mst[0].BIL_DAY1, 20);
    EXPECT_EQ(mst[1].Cstm_CD, 200);
    M()->Make_List_TOKUMSTR_byCD(mst, 999999);
    ASSERT_EQ(mst.size(), 1) << "the list is refilled";
    EXPECT_EQ(M()->GetRec_TKRIREKI_Mst_byCD(mst, 999999).Cstm_CD, 999999);
    // A miss shows as a zero code in the returned record, not as an error.
    EXPECT_EQ(M()->GetRec_TKRIREKI_Mst_byCD(mst, 5).Cstm_CD, 0);
    // Several customers' current records, layouts with them; a code
    // without a record adds nothing.
    M()->Make_List_TOKUMSTR_byCD(mst, QList<int>{200, 100, 5});
    ASSERT_EQ(mst.size(), 2);
    EXPECT_EQ(M()->GetRec_TKRIREKI_Mst_byCD(mst, 100).WK_DLV_LAYOUT_SEQ, 21);
    EXPECT_EQ(QBFixedText(M()->GetRec_TKRIREKI_Mst_byCD(mst, 200).ADDRESS1), QStringLiteral("大阪府"));
}

TEST_F(OtherHistoryDb, InsertsOnlyWhenTheMasterChanged)
{
    QList<TTKRIREKI_Rec> hist;
    QList<TTKRIREKI_Rec> mst;
    M()->Make_List_TKRIREKI(hist, true);
    M()->Make_List_TOKUMSTR(mst);
    EXPECT_TRUE(hist.isEmpty());

    EXPECT_EQ(Take(hist, mst, 100), 11) << "MAX_TR_SEQ + 1";
    EXPECT_EQ(Take(hist, mst, 100), 11) << "unchanged: no new row";
    EXPECT_EQ(Take(hist, mst, 200), 12);
    // A code that is not in the master list gives 0 and uses up no number: the counter below
    // stands at 12 for the two rows, not at 13.
    EXPECT_EQ(Take(hist, mst, 4711), 0) << "not a current customer";
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TKRIREKI")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT MAX_TR_SEQ FROM QB_CTRLINFO WHERE REC_NO = 1")), 12);
    EXPECT_EQ(Int(QStringLiteral("SELECT KND_TEMPDATA FROM QB_TKRIREKI WHERE TR_SEQ = 11")), 0);

    // A later build of the lists finds the same rows: still no new row.
    M()->Make_List_TKRIREKI(hist, true);
    EXPECT_EQ(Take(hist, mst, 100), 11);

    // The address changes: a new row, the old one no longer the latest.
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET ADDRESS1 = '横浜市' WHERE CSTM_CD = 100"));
    // The list is a copy read earlier; without this new read the old address would still match row
    // 11 and no row would be added.
    M()->Make_List_TOKUMSTR(mst);
    EXPECT_EQ(Take(hist, mst, 100), 13);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_LAST FROM QB_TKRIREKI WHERE TR_SEQ = 11")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_LAST FROM QB_TKRIREKI WHERE TR_SEQ = 13")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_LAST FROM QB_TKRIREKI WHERE TR_SEQ = 12")), 1) << "other customer untouched";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ADDRESS1 FROM QB_TKRIREKI WHERE TR_SEQ = 13")).toString(), QStringLiteral("横浜市"));
    // Customer 100 now has rows 11 and 13, and the comparison has to use 13.
    EXPECT_EQ(Take(hist, mst, 100), 13);

    // A change of a number field (the honorific) counts as well; the
    // working layouts do not.
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET DLV_LAYOUT_SEQ = 30 WHERE CSTM_CD = 100"));
    M()->Make_List_TOKUMSTR(mst);
    EXPECT_EQ(Take(hist, mst, 100), 13);
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET KND_KEISHO = 2 WHERE CSTM_CD = 100"));
    M()->Make_List_TOKUMSTR(mst);
    EXPECT_EQ(Take(hist, mst, 100), 14);

    // Lists: all rows by number, the latest by code, one customer's rows.
    QList<TTKRIREKI_Rec> all;
    M()->Make_List_TKRIREKI(all, false);
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[0].TR_SEQ, 11);
    EXPECT_EQ(all[3].TR_SEQ, 14);
    M()->Make_List_TKRIREKI(all, true);
    ASSERT_EQ(all.size(), 2);
    // The latest rows come by customer code, so 14 of customer 100 stands before 12 of customer
    // 200.
    EXPECT_EQ(all[0].TR_SEQ, 14);
    EXPECT_EQ(all[1].TR_SEQ, 12);
    M()->Make_List_TKRIREKI_byCD(all, 100);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(QBFixedText(M()->GetRec_TKRIREKI_bySeq(all, 11).ADDRESS1), QStringLiteral("東京都千代田区"));
    EXPECT_EQ(M()->GetRec_TKRIREKI_bySeq(all, 99).TR_SEQ, 0);

    // Several customers' rows in one list (a customer and its billing
    // customer): every row of each, by number; the list is refilled.
    M()->Make_List_TKRIREKI_byCD(all, QList<int>{100, 200});
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[0].TR_SEQ, 11);
    EXPECT_EQ(all[1].TR_SEQ, 12);
    EXPECT_EQ(all[1].Cstm_CD, 200);
    EXPECT_EQ(all[3].TR_SEQ, 14);
    M()->Make_List_TKRIREKI_byCD(all, QList<int>{200});
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].TR_SEQ, 12);
    // No codes means no rows, and the entry from the call before must be gone.
    M()->Make_List_TKRIREKI_byCD(all, QList<int>{});
    EXPECT_TRUE(all.isEmpty());
}

TEST_F(OtherHistoryDb, RowsOfAPeerPcAreMarkedAndNumbersFollowTheCallersTransaction)
{
    QList<TTKRIREKI_Rec> hist;
    QList<TTKRIREKI_Rec> mst;
    M()->Make_List_TOKUMSTR(mst);
    Conn()->StartTransaction();
    EXPECT_EQ(M()->GetSeqNo_TKRIREKI_withInsert(hist, mst, 100), 11);
    Conn()->Rollback();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TKRIREKI")), 0);
    // The counter goes back together with the row, so number 11 is free again and leaves no gap.
    EXPECT_EQ(Int(QStringLiteral("SELECT MAX_TR_SEQ FROM QB_CTRLINFO WHERE REC_NO = 1")), 10);

    TLK_EXEINFO.PcRole = 1;
    // The list still holds the row that was rolled back. Left there, it would count as found, and
    // 11 would come back without a row in the table.
    hist.clear();
    EXPECT_EQ(Take(hist, mst, 100), 11);
    EXPECT_EQ(Int(QStringLiteral("SELECT KND_TEMPDATA FROM QB_TKRIREKI WHERE TR_SEQ = 11")), 1);
}

TEST_F(OtherHistoryDb, WorkRowsFindOrAddTheirHistoryRow)
{
    QList<TTKRIREKI_Rec> hist;
    QList<TTKRIREKI_Rec> mst;
    M()->Make_List_TOKUMSTR(mst);
    EXPECT_EQ(Take(hist, mst, 100), 11);

    // A peer's work row: the history columns of a row.
    auto row = std::make_unique<TFDQuery>();
    row->Connection = Conn();
    row->SQL->Text = QStringLiteral("SELECT * FROM QB_TKRIREKI WHERE TR_SEQ = 11");
    row->Open();
    EXPECT_EQ(M()->GetSeqNo_TKRIREKI_byQry(row.get()), 11);

    auto changed = std::make_unique<TFDQuery>();
    changed->Connection = Conn();
    // The doubled quote is one apostrophe in SQL; a text that contains one has to survive both the
    // comparison and the insert. The query also shows that a work row may carry just some of the
    // history columns.
    changed->SQL->Text = QStringLiteral("SELECT TR_SEQ, CSTM_CD, 'O''Brien' AS CSTM_NM FROM QB_TKRIREKI WHERE TR_SEQ = 11");
    changed->Open();
    EXPECT_EQ(M()->GetSeqNo_TKRIREKI_byQry(changed.get()), 0);

    Conn()->StartTransaction();
    const int seq = M()->Insert_TKRIREKI_fromWK(changed.get());
    Conn()->Commit();
    EXPECT_EQ(seq, 12);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CSTM_NM FROM QB_TKRIREKI WHERE TR_SEQ = 12")).toString(), QStringLiteral("O'Brien"));
    // A row added from a work row does not become the latest: 12 gets IS_LAST 0 and 11 keeps its
    // 1, unlike a row inserted from the master.
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_LAST FROM QB_TKRIREKI WHERE TR_SEQ = 12")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_LAST FROM QB_TKRIREKI WHERE TR_SEQ = 11")), 1);
    // The query still carries TR_SEQ 11, so the match is made by content and not by number.
    EXPECT_EQ(M()->GetSeqNo_TKRIREKI_byQry(changed.get()), 12);
}

TEST_F(OtherHistoryDb, DeliveryHistoryInsertNamesEveryColumn)
{
    TFDQuery* q = M()->GetQuery_Insert_DVRIREKI();
    ASSERT_NE(q, nullptr);
    // Both calls return one object, so a caller must not delete it and has to set the parameters
    // anew for its own row.
    EXPECT_EQ(q, M()->GetQuery_Insert_DVRIREKI()) << "prepared once";
    const QStringList cols = TableColumns(QStringLiteral("QB_DVRIREKI"));
    q->Prepare();
    // One parameter per column of the table as the database knows it: a column added to
    // QB_DVRIREKI but not to the statement makes the counts differ here.
    EXPECT_EQ(q->ParamCount(), cols.size());
    for (int i = 0; i < q->ParamCount(); ++i)
        q->Params()->Items(i)->Value = 0;
    q->ParamByName(QStringLiteral("DENPYO_SEQ"))->AsInteger = 77;
    q->ParamByName(QStringLiteral("MEISAI_NO"))->AsInteger = 1;
    for (const QString& c : cols) {
        // Text columns take an empty text.
        const QString type = Scalar(QStringLiteral("SELECT F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON"
                                                   " F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME ="
                                                   " 'QB_DVRIREKI' AND TRIM(R.RDB$FIELD_NAME) = :C"),
                                    {c})
                                 .toString();
        // In Firebird's catalog 37 is VARCHAR, 14 is CHAR and 261 is BLOB. The other columns keep
        // the numbers set above.
        if (type == QLatin1String("37") || type == QLatin1String("14"))
            q->ParamByName(c)->AsString = QString();
        else if (type == QLatin1String("261"))
            q->ParamByName(c)->Clear();
    }
    q->ExecSQL();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_DVRIREKI WHERE DENPYO_SEQ = 77")), 1);
}
