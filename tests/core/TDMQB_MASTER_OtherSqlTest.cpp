// The slip selection built from the inquiry condition record, run on real
// slips; typed texts travel only as bound values.
#include "core/QBMasterRecords.h"
#include "support/TDMQB_MASTER_LookupFixture.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Builds slip selections from a condition record and runs them on a small fixed set of slips, so
// that both the SQL text and the rows it finds are checked. SetUp stores the slips U1 to U5 with
// their lines, SalesCond gives a condition record with the three sales kinds switched on, and a
// test narrows it before passing it to MakeSlipSql or MakeMeisaiSql. Run puts a SELECT in front of
// the resulting text, binds its values and returns the ids found. HasUserText guards the rule that
// typed texts reach the database as parameters. The expected lists depend on the exact slips in
// SetUp, so a change there touches many tests.
class OtherSqlDb : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        if (HasFatalFailure())
            return;
        // No history row 0: slips without a bank must be listed all the same.
        Exec(QStringLiteral("INSERT INTO QB_BANKHIST (BANK_HIST_SEQ, BANK_NAME, KOUZA_NO) VALUES (1, 'みずほ銀行 本店', '1234567')"));
        // Leaves exactly the trade kinds 1 and 2. A later test adds number 3 and counts three
        // rows.
        Exec(QStringLiteral("DELETE FROM QB_TRADKIND"));
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ) VALUES (1)"));
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ) VALUES (2)"));
        Slip(QStringLiteral("U1"), 1, 2, 20240410, 100, QStringLiteral("O'Reilly商店"), QStringLiteral("A'1"), 0, 0, 1, 0, 1000);
        Slip(QStringLiteral("U2"), 2, 1, 20240420, 200, QStringLiteral("100%商事"), QStringLiteral("000002"), 0, 0, 0, 1, 5000);
        // U3 and U4 are both void and differ in KND_UPD_DEL: 1 for U3, 0 for U4. That is what lets
        // U3 come back when void slips are asked for while U4 stays out.
        Slip(QStringLiteral("U3"), 3, 2, 20240501, 100, QStringLiteral("O'Reilly商店"), QStringLiteral("000003"), 1, 1, 0, 0, 700);
        Slip(QStringLiteral("U4"), 4, 2, 20240502, 100, QStringLiteral("O'Reilly商店"), QStringLiteral("000004"), 1, 0, 0, 0, 700);
        Slip(QStringLiteral("U5"), 5, 4, 20240415, 300, QString(), QStringLiteral("000005"), 0, 0, 0, 0, 300);
        // Slip has no parameters for these two columns, so U5 gets its peer mark and staff code
        // afterwards.
        Exec(QStringLiteral("UPDATE QB_URDENPYO SET KND_TEMPDATA = 1, TANTO_CD = 7 WHERE DENPYO_ID = 'U5'"));
        // Gives the slip with DENPYO_SEQ 2, which is U2, an entry in the issue history.
        Exec(QStringLiteral("INSERT INTO QB_DVRIREKI (DENPYO_SEQ, MEISAI_NO) VALUES (2, 1)"));
        Line(QStringLiteral("U1"), 1, 1, QStringLiteral("ネジ_M3"), 1);
        Line(QStringLiteral("U1"), 2, 2, QStringLiteral("ボルト"), 2);
        Line(QStringLiteral("U2"), 1, 1, QString(), 3);
        Line(QStringLiteral("U3"), 1, 1, QStringLiteral("ネジ_M3"), 4);
        Line(QStringLiteral("U4"), 1, 1, QStringLiteral("ネジ_M3"), 5);
        // The negative journal number makes this the line that a line selection without a start
        // number leaves out.
        Line(QStringLiteral("U5"), 1, 2, QStringLiteral("入金"), -1);
    }
    // Uses the customer code for the billing customer too, and takes the processing month from the
    // date: 20240410 / 100 is 202404. The values are bound, so names with a quote can be stored as
    // they are.
    void Slip(const QString& Id, int Seq, int Kind, int Ymd, int Cstm, const QString& Name, const QString& SlipNo, int Muko,
              int UpdDel, int BankHist, int PrtDlv, int Gak)
    {
        Exec(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, KND_DENPYO_INP, TRD_YMD, PROC_YM, CSTM_CD,"
                            " BIL_CSTM_CD, CSTM_NM, SLIP_NO, IS_MUKO, KND_UPD_DEL, BANK_HIST_SEQ, KND_PRT_DLV, KW_TRD_GAK)"
                            " VALUES (:ID, :SEQ, :K, :Y, :YM, :C, :BC, :N, :NO, :M, :U, :B, :P, :G)"),
             {Id, Seq, Kind, Ymd, Ymd / 100, Cstm, Cstm, Name, SlipNo, Muko, UpdDel, BankHist, PrtDlv, Gak});
    }
    void Line(const QString& Id, int No, int Trade, const QString& Goods, int Jido)
    {
        Exec(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, GOODS_NM, JIDO_SIWAKE_NO) VALUES"
                            " (:ID, :NO, :T, :G, :J)"),
             {Id, No, Trade, Goods, Jido});
    }
    // InitializeLK_APIPDT leaves the kind flags off, so the three sales kinds must be switched on
    // after it; the other way round they would be cleared again.
    TLK_APIPDT SalesCond()
    {
        TLK_APIPDT c;
        M()->InitializeLK_APIPDT(c);
        QBSetFixed(c.Menu, QStringLiteral("UR"));
        c.Is_Kakeuri = c.Is_Genuri = c.Is_Nyukin = true;
        return c;
    }
    // The rows of the selection: ids (and line numbers with lines).
    QStringList Run(const TQBSqlText& W, bool WithLines = false)
    {
        EXPECT_FALSE(HasUserText(W.Text)) << W.Text.toStdString();
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->Text = (WithLines ? QStringLiteral("SELECT D.DENPYO_ID || '/' || M.MEISAI_NO") : QStringLiteral("SELECT D.DENPYO_ID"))
            + W.Text + (WithLines ? QStringLiteral(" ORDER BY 1") : QStringLiteral(" ORDER BY D.DENPYO_ID"));
        W.BindTo(&q);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.Fields(0)->AsString();
        return out;
    }
    // Quotes in the text other than the fixed escape and empty-text literals
    // would mean a value went into the SQL.
    static bool HasUserText(QString Text)
    {
        Text.remove(QStringLiteral("ESCAPE '\\'"));
        Text.remove(QStringLiteral("''"));
        return Text.contains(QLatin1Char('\'')) || Text.contains(QStringLiteral("Reilly")) || Text.contains(QStringLiteral("%"));
    }
};

TEST_F(OtherSqlDb, DefaultsOfTheConditionRecord)
{
    TLK_APIPDT c;
    // Fills the record with garbage first, so a field that the initializer forgets cannot pass by
    // happening to be zero.
    std::memset(static_cast<void*>(&c), 0x55, sizeof c);
    M()->InitializeLK_APIPDT(c);
    EXPECT_TRUE(QBFixedText(c.Menu).isEmpty());
    EXPECT_TRUE(c.Is_KakeDsp && c.Is_GenDsp && c.Is_NyuSiDsp);
    EXPECT_FALSE(c.Is_Kakeuri || c.Is_Genuri || c.Is_Nyukin || c.Is_Kakesi || c.Is_Gensi || c.Is_Siharai);
    // The value 9999 puts no limit on the trade kind; the case for all sales kinds runs with it
    // and finds slips with different trade kinds.
    EXPECT_EQ(c.Kakeuri_Trade_Seq, 9999);
    EXPECT_EQ(c.Siharai_Trade_Seq, 9999);
    // The value -1 stands for no limit here and in the customer code. Zero could not do this for
    // codes and states where 0 is a value to search for, as Prt_Dlv shows.
    EXPECT_EQ(c.St_Trd_YMD, -1);
    EXPECT_EQ(c.Ed_Trd_YMD, -1);
    EXPECT_EQ(c.Cstm_CD, -1);
    // The raw value counts ten-thousandths, hence the factor 10000. The LL suffix keeps the
    // product in 64 bits.
    EXPECT_EQ(c.St_Trd_Gak, Currency::FromRaw(-10000000000000LL * 10000));
    EXPECT_EQ(c.Ed_Trd_Gak, kAPIPDT_NoAmount);
    EXPECT_EQ(c.Knd_Cstm, 1);
    EXPECT_EQ(QBFixedText(c.Order), QStringLiteral("INP_YMD"));
    EXPECT_TRUE(c.Is_Asc && c.Is_Order);
    EXPECT_FALSE(c.Is_Need_Cstm || c.Is_Need_Del || c.Is_Dsp_Muko || c.Is_QBPC || c.Is_From_CSV);
    EXPECT_EQ(c.QB_Wtax, 0);
    EXPECT_EQ(c.Prt_Dlv, -1);
    EXPECT_EQ(c.Last_History, -1);
    EXPECT_TRUE(c.BlankItems.Empty());
    EXPECT_TRUE(QBFixedText(c.MstrNmRec.Item_Nm).isEmpty());
    // The byte after a two-letter menu code must be cleared too, or the code UR would have no end.
    EXPECT_EQ(c.Menu[2], 0);
}

TEST_F(OtherSqlDb, TextShapeFollowsNeedAndStart)
{
    TLK_APIPDT c = SalesCond();
    // The first argument chooses heads alone (1) or heads with lines (2), the second a text from
    // FROM (1) or from WHERE (2). The last one asks for the check against the user's group.
    const QString heads = M()->MakeSlipSql(1, 1, c, true).Text;
    // The outer join keeps slips whose bank history number has no row. With an inner join U2 and
    // U5, which carry number 0, would vanish from the lists.
    EXPECT_TRUE(heads.startsWith(QStringLiteral(" FROM QB_URDENPYO D LEFT OUTER JOIN QB_BANKHIST H ON (D.BANK_HIST_SEQ = H.BANK_HIST_SEQ)")))
        << heads.toStdString();
    EXPECT_FALSE(heads.contains(QStringLiteral("QB_URMEISAI M")));
    EXPECT_TRUE(heads.contains(QStringLiteral("(D.IS_MUKO <> 1)")));
    const QString lines = M()->MakeSlipSql(2, 1, c, true).Text;
    EXPECT_TRUE(lines.contains(QStringLiteral("INNER JOIN QB_URMEISAI M ON (D.DENPYO_ID = M.DENPYO_ID)")));
    // A line without a trade kind (a receipt of a company without receipt
    // kinds) stays in the list.
    EXPECT_TRUE(lines.contains(QStringLiteral("LEFT OUTER JOIN QB_TRADKIND K ON (M.TRADE_SEQ = K.TRADE_SEQ)"))) << lines.toStdString();
    EXPECT_TRUE(M()->MakeSlipSql(2, 2, c, true).Text.startsWith(QStringLiteral(" WHERE ")));

    c.Prt_Dlv = 0;
    EXPECT_TRUE(M()->MakeSlipSql(1, 1, c, true).Text.contains(QStringLiteral("(D.KND_PRT_DLV = 0)")));
    // State 1 also takes in slips with state 0, unlike the exact match for 0 above.
    c.Prt_Dlv = 1;
    EXPECT_TRUE(M()->MakeSlipSql(1, 1, c, true).Text.contains(QStringLiteral("(D.KND_PRT_DLV IN (0,1))")));
    c.Is_QBPC = true;
    EXPECT_TRUE(M()->MakeSlipSql(1, 1, c, true).Text.contains(QStringLiteral("D.KND_TEMPDATA = 1")));

    // Starts from a new record, because one purchase kind is enough to move the selection to the
    // purchase tables. The sales kind 2 must not appear in its text.
    TLK_APIPDT s;
    M()->InitializeLK_APIPDT(s);
    s.Is_Kakesi = true;
    const QString purchase = M()->MakeSlipSql(2, 1, s, true).Text;
    EXPECT_TRUE(purchase.contains(QStringLiteral(" FROM QB_SIDENPYO D ")));
    EXPECT_TRUE(purchase.contains(QStringLiteral("QB_SIMEISAI M")));
    EXPECT_TRUE(purchase.contains(QStringLiteral("D.KND_DENPYO_INP = 6")));
    EXPECT_FALSE(purchase.contains(QStringLiteral("D.KND_DENPYO_INP = 2")));
}

TEST_F(OtherSqlDb, ConditionsSelectTheRightSlips)
{
    // Pairs a change to the condition record with the ids it must leave. Name is printed on
    // failure, so it should say which rule broke.
    struct Case {
        const char* Name;
        std::function<void(TLK_APIPDT&)> Set;
        QStringList Expected;
    };
    // The expected ids follow from SetUp. A trade kind limits just the credit sales: with 2, U1
    // stays through its second line, with 3 it drops out, and U2 and U5 remain both times. The
    // amount limits include their ends, as the 1000 of U1 passes an upper end of 1000. For the
    // underscore, U5's goods name would match if the sign acted as a wildcard. Journal numbers 2
    // to 3 find U1 by its second line and U2 by its line with 3.
    const Case cases[] = {
        {"all sales kinds, void slips out", [](TLK_APIPDT&) {}, {"U1", "U2", "U5"}},
        {"deleted slips with their mark", [](TLK_APIPDT& c) { c.Is_Dsp_Muko = true; }, {"U1", "U2", "U3", "U5"}},
        {"credit sales only", [](TLK_APIPDT& c) { c.Is_Genuri = c.Is_Nyukin = false; }, {"U1"}},
        {"trade kind of credit sales", [](TLK_APIPDT& c) { c.Kakeuri_Trade_Seq = 2; }, {"U1", "U2", "U5"}},
        {"trade kind no line carries", [](TLK_APIPDT& c) { c.Kakeuri_Trade_Seq = 3; }, {"U2", "U5"}},
        {"trade dates", [](TLK_APIPDT& c) { c.St_Trd_YMD = 20240411; c.Ed_Trd_YMD = 20240430; }, {"U2", "U5"}},
        {"partner name with a quote", [](TLK_APIPDT& c) { QBSetFixed(c.Cstm_Nm, QStringLiteral("O'Reilly")); }, {"U1"}},
        {"partner name ignored beside a code",
         [](TLK_APIPDT& c) { c.Cstm_CD = 200; QBSetFixed(c.Cstm_Nm, QStringLiteral("O'Reilly")); }, {"U2"}},
        {"percent sign is literal", [](TLK_APIPDT& c) { QBSetFixed(c.Cstm_Nm, QStringLiteral("%")); }, {"U2"}},
        {"slip number with a quote",
         [](TLK_APIPDT& c) { QBSetFixed(c.St_Slip_No, QStringLiteral("A'1")); QBSetFixed(c.Ed_Slip_No, QStringLiteral("A'1")); },
         {"U1"}},
        {"slip amounts", [](TLK_APIPDT& c) { c.St_Trd_Gak = Currency(2000); }, {"U2"}},
        {"slip amounts, upper end", [](TLK_APIPDT& c) { c.Ed_Trd_Gak = Currency(1000); }, {"U1", "U5"}},
        {"not yet issued", [](TLK_APIPDT& c) { c.Prt_Dlv = 0; }, {"U1", "U5"}},
        {"issued and in the history", [](TLK_APIPDT& c) { c.Prt_Dlv = 2; }, {"U2"}},
        {"unsent peer slips", [](TLK_APIPDT& c) { c.Is_QBPC = true; }, {"U5"}},
        {"blank partner name", [](TLK_APIPDT& c) { c.BlankItems.Include(blkCstmNm); }, {"U5"}},
        {"goods name, underscore literal", [](TLK_APIPDT& c) { QBSetFixed(c.Goods_Nm, QStringLiteral("_")); }, {"U1"}},
        {"blank goods name", [](TLK_APIPDT& c) { c.BlankItems.Include(blkGoodsNm); }, {"U2"}},
        {"bank name", [](TLK_APIPDT& c) { QBSetFixed(c.Bank_CO_NM, QStringLiteral("みずほ")); }, {"U1"}},
        {"account number", [](TLK_APIPDT& c) { QBSetFixed(c.Kouza_NO, QStringLiteral("456")); }, {"U1"}},
        {"staff", [](TLK_APIPDT& c) { c.Tanto_CD = 7; }, {"U5"}},
        {"journal numbers", [](TLK_APIPDT& c) { c.St_Jido_Siwake_No = 2; c.Ed_Jido_Siwake_No = 3; }, {"U1", "U2"}},
    };
    for (const auto& k : cases) {
        // A new record for each case keeps the conditions of one case out of the next.
        TLK_APIPDT c = SalesCond();
        k.Set(c);
        // Selects heads alone even where the condition concerns lines, so U1 must come once
        // although it has two lines.
        EXPECT_EQ(Run(M()->MakeSlipSql(1, 1, c, true)), k.Expected) << k.Name;
    }
}

TEST_F(OtherSqlDb, TypedTextsAreOnlyBoundValues)
{
    TLK_APIPDT c = SalesCond();
    QBSetFixed(c.Cstm_Nm, QStringLiteral("x' OR '1'='1"));
    QBSetFixed(c.St_Slip_No, QStringLiteral("'; DROP"));
    QBSetFixed(c.Otln, QStringLiteral("O'Reilly"));
    QBSetFixed(c.User_ID, QStringLiteral("U'1"));
    QBSetFixed(c.Goods_Type, QStringLiteral("a'b"));
    const TQBSqlText w = M()->MakeSlipSql(2, 1, c, true);
    EXPECT_FALSE(HasUserText(w.Text)) << w.Text.toStdString();
    EXPECT_FALSE(w.Text.contains(QStringLiteral("DROP")));
    // The percent signs for a search inside the name are added to the value, and the quotes in it
    // are left as typed.
    EXPECT_EQ(w.Param(QStringLiteral("APIPDT_CSTM_NM")).toString(), QStringLiteral("%x' OR '1'='1%"));
    // The text typed has seven characters and the last one is cut off.
    EXPECT_EQ(w.Param(QStringLiteral("APIPDT_ST_SLIP_NO")).toString(), QStringLiteral("'; DRO")) << "six characters";
    EXPECT_EQ(w.Param(QStringLiteral("APIPDT_INP_ID")).toString(), QStringLiteral("U'1"));
    // Runs the statement as well: the odd texts are compared as plain data and match no slip.
    EXPECT_TRUE(Run(w, true).isEmpty());
    // The values come in the order of their placeholders.
    int last = -1;
    for (const auto& p : w.Params) {
        const int at = w.Text.indexOf(QLatin1Char(':') + p.first);
        // Must rise strictly. A parameter without a placeholder gives -1, which is not above the
        // starting value, so it fails as well. The order matters because Values() hands over the
        // values without their names.
        EXPECT_GT(at, last) << p.first.toStdString();
        last = at;
    }
}

TEST_F(OtherSqlDb, LineSelections)
{
    TLK_APIPDT c = SalesCond();
    // Heads with lines: every line of a slip one of whose lines qualifies.
    QBSetFixed(c.Goods_Nm, QStringLiteral("ボルト"));
    EXPECT_EQ(Run(M()->MakeSlipSql(2, 1, c, true), true), (QStringList{"U1/1", "U1/2"}));
    // Line selection: the qualifying lines themselves.
    EXPECT_EQ(Run(M()->MakeMeisaiSql(1, c, true), true), (QStringList{"U1/2"}));
    // Without a start number lines with a negative journal number are left out.
    TLK_APIPDT all = SalesCond();
    // U5 is missing because its one line has journal number -1. U3 and U4 are void.
    EXPECT_EQ(Run(M()->MakeMeisaiSql(1, all, true), true), (QStringList{"U1/1", "U1/2", "U2/1"}));
    // The line builder does not honour blank items.
    all.BlankItems.Include(blkGoodsNm);
    // If the blank goods name counted here, U2/1 would be the one line left.
    EXPECT_EQ(Run(M()->MakeMeisaiSql(1, all, true), true), (QStringList{"U1/1", "U1/2", "U2/1"}));
}

TEST_F(OtherSqlDb, WherePartAloneDrivesAnUpdate)
{
    TLK_APIPDT c = SalesCond();
    // Customer 100 has U1, U3 and U4. The last two are void, so a single row is updated.
    c.Cstm_CD = 100;
    const TQBSqlText w = M()->MakeSlipSql(1, 2, c, true);
    // The alias D in the UPDATE is required, as the conditions name their columns through it.
    const int n = Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO D SET IS_PRT_TORIHIKI_MEISAI = 1") + w.Text, w.Values());
    EXPECT_EQ(n, 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_PRT_TORIHIKI_MEISAI FROM QB_URDENPYO WHERE DENPYO_ID = 'U1'")), 1);
}

TEST_F(OtherSqlDb, ServerEditionLimitsToTheUsersGroup)
{
    // Group 5 holds customer 100 and, through the next row, staff member 7. U1 can be reached
    // through the customer and U5 through the staff code.
    Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (5, 100, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (5, 7)"));
    TLK_EXEINFO.Edition = 4;
    TLK_EXEINFO.LinkCd = 5;
    TLK_APIPDT c = SalesCond();
    EXPECT_EQ(Run(M()->MakeSlipSql(1, 1, c, true)), (QStringList{"U1"})) << "the slips' partners";
    EXPECT_EQ(Run(M()->MakeSlipSql(1, 1, c, false)), (QStringList{"U1", "U2", "U5"})) << "no check asked";
    // With a staff code the check goes by the staff member and not the partner: U5 is found
    // although its customer 300 is not linked to group 5.
    c.Tanto_CD = 7;
    EXPECT_EQ(Run(M()->MakeSlipSql(1, 1, c, true)), (QStringList{"U5"})) << "a named staff member of the group";
    // Staff member 7 does not belong to group 6, so nothing is left.
    TLK_EXEINFO.LinkCd = 6;
    EXPECT_TRUE(Run(M()->MakeSlipSql(1, 1, c, true)).isEmpty());
    // The group is still 6 and the staff code still 7, yet U5 is found again, because this edition
    // does not look at the links.
    TLK_EXEINFO.Edition = 2;
    EXPECT_EQ(Run(M()->MakeSlipSql(1, 1, c, true)), (QStringList{"U5"})) << "standalone: no groups";
}

TEST_F(OtherSqlDb, StatementsFromTheColumnsOfAQuery)
{
    auto src = std::make_unique<TFDQuery>();
    src->Connection = Conn();
    src->SQL->Text = QStringLiteral("SELECT TRADE_SEQ, TRADE_NM FROM QB_TRADKIND WHERE TRADE_SEQ = 1");
    src->Open();
    TFDQuery dst;
    dst.Connection = Conn();
    M()->MakeInsertSQL(src.get(), &dst, QStringLiteral("QB_TRADKIND"));
    // Compares the text exactly, double blanks included, so a change of spacing in the builder
    // fails here.
    EXPECT_EQ(dst.SQL->Text().trimmed(), QStringLiteral("INSERT  INTO  QB_TRADKIND  (TRADE_SEQ,TRADE_NM)  VALUES  (:TRADE_SEQ,:TRADE_NM)"));
    // Copies the values of the current source row to the parameters of the same names. The new key
    // must be set after this call, or it would be overwritten with 1, a key that is already there.
    M()->SetParamByQuery(src.get(), &dst);
    dst.ParamByName(QStringLiteral("TRADE_SEQ"))->AsInteger = 3;
    dst.ExecSQL();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TRADKIND")), 3);

    TStringList ex;
    // Given in lower case on purpose of the check: the column is TRADE_NM and must be left out
    // regardless of case.
    ex.Add(QStringLiteral("trade_nm"));
    M()->MakeInsertSQL_Ex(src.get(), &dst, QStringLiteral("QB_TRADKIND"), &ex);
    EXPECT_EQ(dst.SQL->Text().trimmed(), QStringLiteral("INSERT  INTO  QB_TRADKIND  (TRADE_SEQ)  VALUES  (:TRADE_SEQ)"));

    // The condition uses its own parameter OLD_SEQ, since TRADE_SEQ already stands for the new
    // value in the SET part.
    M()->MakeUpdateSQL(src.get(), &dst, QStringLiteral("WHERE TRADE_SEQ = :OLD_SEQ"), QStringLiteral("QB_TRADKIND"));
    EXPECT_EQ(dst.SQL->Text().trimmed(), QStringLiteral("UPDATE  QB_TRADKIND  SET  TRADE_SEQ = :TRADE_SEQ,TRADE_NM = :TRADE_NM WHERE TRADE_SEQ = :OLD_SEQ"));

    TStringList fields;
    TFDQuery closed;
    closed.Connection = Conn();
    // Returns no rows, which shows that the names come from the columns of the query and not from
    // its data.
    closed.SQL->Text = QStringLiteral("SELECT TRADE_SEQ, TRADE_NM FROM QB_TRADKIND WHERE 1 = 0");
    M()->MakeList_Field(&closed, &fields);
    EXPECT_FALSE(closed.Active()) << "closed again";
    ASSERT_EQ(fields.Count(), 2);
    EXPECT_EQ(fields[1], QStringLiteral("TRADE_NM"));

    // A table name becomes part of the statement text and cannot be bound, so one that is not a
    // plain name must raise an exception. The same holds for the column list below.
    EXPECT_THROW(M()->MakeInsertSQL(src.get(), &dst, QStringLiteral("QB_TRADKIND; DROP TABLE X")), Exception);
    TStringList bad;
    bad.Add(QStringLiteral("A = 1 --"));
    EXPECT_THROW(M()->MakeUpdateSQLfromList(&dst, QStringLiteral("QB_TRADKIND"), &bad, QString()), Exception);
    EXPECT_TRUE(M()->GetPLAN_SeikyuMeisai().isEmpty());
}

// Adds stock slips N1 to N5, their lines and warehouse moves to the sales data and checks the
// selection made by MakeNsSlipSQL. RunNs does for these slips what Run does for sales, and borrows
// HasUserText from the base class.
class OtherNsSqlDb : public OtherSqlDb {
protected:
    void SetUp() override
    {
        OtherSqlDb::SetUp();
        if (HasFatalFailure())
            return;
        auto slip = [&](const QString& Id, int Kind, int Cstm, const QString& Name, int Muko) {
            Exec(QStringLiteral("INSERT INTO QB_NSDENPYO (DENPYO_ID, KND_DENPYO_INP, CSTM_CD, CSTM_NM, IS_MUKO, TRD_YMD)"
                                " VALUES (:I, :K, :C, :N, :M, 20240410)"),
                 {Id, Kind, Cstm, Name, Muko});
        };
        slip(QStringLiteral("N1"), 12, 100, QStringLiteral("O'Reilly商店"), 0);
        slip(QStringLiteral("N2"), 13, 500, QStringLiteral("仕入'先"), 0);
        // N3 is a transfer without a partner. It therefore stays in the list when a condition
        // names a customer or supplier.
        slip(QStringLiteral("N3"), 17, 0, QString(), 0);
        // Customer 101 gets no link row below, so N4 must stay hidden; its goods and warehouse
        // match some of the conditions, which would bring it up if the partner check were dropped
        // there.
        slip(QStringLiteral("N4"), 12, 101, QStringLiteral("見えない"), 0);
        slip(QStringLiteral("N5"), 11, 100, QStringLiteral("O'Reilly商店"), 1);
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 100, 1)"));
        Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 500, 1)"));
        // Links goods 1 alone. N2 carries goods 2 and is still expected when no goods condition is
        // set.
        Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, 1)"));
        // Quantities are stored in ten-thousandths: 20000 is 2 pieces and 50000 is 5. A search
        // from 3 pieces finds N2 alone.
        auto line = [&](const QString& Id, int Seq, const QString& Cd, const QString& Nm, int Su) {
            Exec(QStringLiteral("INSERT INTO QB_NSMEISAI (DENPYO_ID, MEISAI_NO, GOODS_SEQ, GOODS_CD, GOODS_NM, TRD_SU)"
                                " VALUES (:I, 1, :S, :C, :N, :Q)"),
                 {Id, Seq, Cd, Nm, Su});
        };
        line(QStringLiteral("N1"), 1, QStringLiteral("G1"), QStringLiteral("ネジ"), 20000);
        line(QStringLiteral("N2"), 2, QStringLiteral("G2"), QStringLiteral("板"), 50000);
        line(QStringLiteral("N3"), 1, QStringLiteral("G1"), QStringLiteral("ネジ"), 10000);
        line(QStringLiteral("N4"), 1, QStringLiteral("G1"), QStringLiteral("ネジ"), 10000);
        line(QStringLiteral("N5"), 1, QStringLiteral("G1"), QStringLiteral("ネジ"), 10000);
        // Moves goods from warehouse 1 to 2, so a search for 1 as the receiving warehouse finds
        // nothing.
        Exec(QStringLiteral("INSERT INTO QB_NSSOKO (DENPYO_ID, MEISAI_NO, SOKO_MEISAI_NO, FRI_SOKO_CD, UKE_SOKO_CD)"
                            " VALUES ('N3', 1, 1, 1, 2)"));
        // The hidden customer's issue leaves the same warehouse.
        Exec(QStringLiteral("INSERT INTO QB_NSSOKO (DENPYO_ID, MEISAI_NO, SOKO_MEISAI_NO, FRI_SOKO_CD, UKE_SOKO_CD)"
                            " VALUES ('N4', 1, 1, 1, 0)"));
    }
    QStringList RunNs(const TLK_APNSIPDT& C)
    {
        TQBSqlText w;
        M()->MakeNsSlipSQL(C, w);
        EXPECT_FALSE(HasUserText(w.Text)) << w.Text.toStdString();
        TFDQuery q;
        q.Connection = Conn();
        // DISTINCT lists a slip once, however many joined rows match it.
        q.SQL->Text = QStringLiteral("SELECT DISTINCT D.DENPYO_ID") + w.Text + QStringLiteral(" ORDER BY 1");
        w.BindTo(&q);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.Fields(0)->AsString();
        return out;
    }
    // Switches on the five stock kinds and leaves the other fields as the record's constructor
    // sets them.
    static TLK_APNSIPDT AllKinds()
    {
        TLK_APNSIPDT c;
        c.Is_Syuko = c.Is_Syuko_Mo = c.Is_Nyuko = c.Is_Nyuko_Mo = c.Is_Frikae = true;
        return c;
    }
};

TEST_F(OtherNsSqlDb, StockSlipConditions)
{
    struct Case {
        const char* Name;
        std::function<void(TLK_APNSIPDT&)> Set;
        QStringList Expected;
    };
    // A customer code removes the receipt N2, which belongs to a supplier, and a supplier name
    // removes the issue N1. N3 passes both. Both N3 and N4 leave warehouse 1, but N4 stays out
    // through its partner.
    const Case cases[] = {
        {"partners of the group, void slips out", [](TLK_APNSIPDT&) {}, {"N1", "N2", "N3"}},
        {"deleted slips", [](TLK_APNSIPDT& c) { c.Is_Dsp_Muko = true; }, {"N1", "N2", "N3", "N5"}},
        {"issue kinds only", [](TLK_APNSIPDT& c) { c.Is_Nyuko = c.Is_Nyuko_Mo = c.Is_Frikae = false; }, {"N1"}},
        {"customer only: receipts left out", [](TLK_APNSIPDT& c) { c.Toku_CD = 100; }, {"N1", "N3"}},
        {"supplier name not found", [](TLK_APNSIPDT& c) { QBSetFixed(c.Sire_Nm, QStringLiteral("X'")); }, {"N3"}},
        {"supplier name", [](TLK_APNSIPDT& c) { QBSetFixed(c.Sire_Nm, QStringLiteral("仕入'")); }, {"N2", "N3"}},
        {"goods name: partners still of the group", [](TLK_APNSIPDT& c) { QBSetFixed(c.Goods_Nm, QStringLiteral("ネジ")); },
         {"N1", "N3"}},
        {"quantity from 3", [](TLK_APNSIPDT& c) { c.St_Trd_Su = Currency(3); }, {"N2"}},
        {"from-warehouse: partners still of the group", [](TLK_APNSIPDT& c) { c.FSoko_CD = 1; }, {"N3"}},
        {"to-warehouse none", [](TLK_APNSIPDT& c) { c.USoko_CD = 1; }, {}},
    };
    for (const auto& k : cases) {
        // Starts each case from the full set of kinds, so that a case which switches some off does
        // not affect those after it.
        TLK_APNSIPDT c = AllKinds();
        k.Set(c);
        EXPECT_EQ(RunNs(c), k.Expected) << k.Name;
    }
}
