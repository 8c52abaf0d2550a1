// TDMQB_MASTER: the slip selection built from the inquiry condition record,
// and statements built from the columns of a query.
//
// The selection text never holds a value: every code, date and typed text
// becomes a :APIPDT_... placeholder whose value travels in TQBSqlText.Params.
#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDSQLParams.h"
#include "shell/TLK_EXEINFO.h"

#include <QRegularExpression>
#include <QStringList>
#include <memory>

// Sets each collected value on the query parameter of the same name. Q must already hold the
// finished SQL text, since its parameters come from the placeholders in that text.
void TQBSqlText::BindTo(TFDQuery* Q) const
{
    for (const auto& p : Params)
        Q->ParamByName(p.first)->Value = p.second;
}

namespace {

// Table and column names cannot travel as bound parameters, so the statement builders below put
// them into the text itself and pass each one through this check first.
void OtherSql_CheckIdentifier(const QString& Name)
{
    FDCheckIdentifier(Name);
}

// A LIKE pattern that finds Text anywhere: the typed %, _ and the escape
// character itself match only themselves.
QString OtherSql_ContainsPattern(const QString& Text)
{
    // The backslash must be doubled first. Done last, it would also double the backslashes put in
    // front of % and _, and those would act as wildcards again. Example: 50%_a becomes %50\%\_a%.
    QString s = Text;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + s + QLatin1Char('%');
}

// Collects the AND-joined conditions of one WHERE part and their values.
class OtherSql_Where {
public:
    // Keeps a reference to Out, so Out must outlive this object. Values go into Out at once
    // through Param, while the conditions wait here until the caller places Joined() in a text.
    explicit OtherSql_Where(TQBSqlText& Out) : FOut(Out) {}

    // Takes a finished condition. The text is joined with AND as it stands, so a condition that
    // contains OR must bring its own brackets.
    void Add(const QString& Cond) { FConds << Cond; }
    // Column op :name, the value bound.
    void Cmp(const QString& Column, const char* Op, const QString& Name, const QVariant& Value)
    {
        // Column and Op go into the text unescaped and must come from the code, not from typed
        // input. Only Value is bound.
        FConds << QStringLiteral("(%1 %2 %3)").arg(Column, QString::fromLatin1(Op), Param(Name, Value));
    }
    void Contains(const QString& Column, const QString& Name, const QString& Text)
    {
        // The ESCAPE character must stay the backslash that OtherSql_ContainsPattern writes, or
        // the escaped % and _ no longer match themselves.
        FConds << QStringLiteral("(%1 LIKE %2 ESCAPE '\\')").arg(Column, Param(Name, OtherSql_ContainsPattern(Text)));
    }
    // COALESCE makes NULL count as blank too; a plain comparison with '' would miss those rows.
    void Blank(const QString& Column) { FConds << QStringLiteral("(COALESCE(%1, '') = '')").arg(Column); }
    // Stores the value and returns the text that stands for it in the SQL. The value is stored
    // even if the caller never uses the returned text, so call it only for a condition that is
    // really added.
    QString Param(const QString& Name, const QVariant& Value)
    {
        return FOut.AddParam(QStringLiteral("APIPDT_") + Name, Value);
    }
    bool IsEmpty() const { return FConds.isEmpty(); }
    // Gives an empty text when nothing was added, so a caller that puts it after WHERE or AND must
    // be sure of at least one condition or ask IsEmpty first.
    QString Joined() const { return FConds.join(QStringLiteral(" AND ")); }

private:
    TQBSqlText& FOut;
    QStringList FConds;
};

// One of the three flags is enough to choose the QB_UR tables for the whole selection, even if
// flags of the other side are on as well. With none of them set the QB_SI tables are used.
bool OtherSql_IsUrSide(const TLK_APIPDT& C)
{
    return C.Is_Kakeuri || C.Is_Genuri || C.Is_Nyukin;
}

// The conditions on one line (alias A) of the condition record. Honours the
// blank items only when Blanks is set. A line whose journal number is below
// 0 never falls in a journal-number range, so an open first number still
// starts at 0; NeverBelowZero holds that bound without a range too.
void OtherSql_LineConds(OtherSql_Where& W, const TLK_APIPDT& C, const QString& A, bool Blanks, bool CheckLink,
                        const QString& Tag, bool NeverBelowZero)
{
    auto col = [&](const char* c) { return A + QLatin1Char('.') + QString::fromLatin1(c); };
    // Tag goes in front of the parameter names, so that two sets of line conditions in one
    // statement could keep their values apart. Both present callers pass an empty Tag.
    auto nm = [&](const char* n) { return Tag + QString::fromLatin1(n); };
    // -1 means no bound. Example: first number open and last number 50 gives >= 0 AND <= 50, so a
    // line numbered -1 stays out. With both ends open and NeverBelowZero off, no condition is
    // written and such lines count.
    if (C.St_Jido_Siwake_No != -1)
        W.Cmp(col("JIDO_SIWAKE_NO"), ">=", nm("ST_JIDO_SIWAKE_NO"), C.St_Jido_Siwake_No);
    else if (C.Ed_Jido_Siwake_No != -1 || NeverBelowZero)
        W.Add(QStringLiteral("(%1 >= 0)").arg(col("JIDO_SIWAKE_NO")));
    if (C.Ed_Jido_Siwake_No != -1)
        W.Cmp(col("JIDO_SIWAKE_NO"), "<=", nm("ED_JIDO_SIWAKE_NO"), C.Ed_Jido_Siwake_No);
    const QString sitm = QBFixedText(C.Sitm_CD).toUpper();
    // Item and sub-item must match on the same side of the line: both in the DC_ columns or both
    // in the CC_ columns. Two separate OR conditions would also accept the item on one side and
    // the sub-item on the other. Each value is bound once and its placeholder used twice.
    if (C.Real_CD != -1 && !sitm.isEmpty()) {
        const QString r = W.Param(nm("REAL_CD"), C.Real_CD);
        const QString s = W.Param(nm("SITM_CD"), sitm);
        W.Add(QStringLiteral("((%1 = %3 AND %2 = %4) OR (%5 = %3 AND %6 = %4))")
                  .arg(col("DC_ITEM_CD"), col("DC_SITM_CD"), r, s, col("CC_ITEM_CD"), col("CC_SITM_CD")));
    } else if (C.Real_CD != -1) {
        const QString r = W.Param(nm("REAL_CD"), C.Real_CD);
        W.Add(QStringLiteral("(%1 = %3 OR %2 = %3)").arg(col("DC_ITEM_CD"), col("CC_ITEM_CD"), r));
    } else if (!sitm.isEmpty()) {
        const QString s = W.Param(nm("SITM_CD"), sitm);
        W.Add(QStringLiteral("(%1 = %3 OR %2 = %3)").arg(col("DC_SITM_CD"), col("CC_SITM_CD"), s));
    }
    // Asking for a blank goods name replaces the goods code and goods name conditions; neither is
    // looked at in that case.
    if (Blanks && C.BlankItems.Contains(blkGoodsNm)) {
        W.Blank(col("GOODS_NM"));
    } else {
        const QString goodsCd = QBFixedText(C.Goods_CD);
        const QString goodsNm = QBFixedText(C.Goods_Nm);
        // The code wins over the name: once a code is given, the typed name is ignored, so a name
        // that differs from the stored one cannot empty the list.
        if (!goodsCd.isEmpty())
            W.Cmp(col("GOODS_CD"), "=", nm("GOODS_CD"), goodsCd);
        else if (!goodsNm.isEmpty())
            W.Contains(col("GOODS_NM"), nm("GOODS_NM"), goodsNm);
        if (!goodsCd.isEmpty() && CheckLink)
            W.Add(QStringLiteral("(%1 IN (SELECT GOODS_SEQ FROM QB_GODSLINK WHERE LINK_CD = %2))")
                      .arg(col("GOODS_SEQ"), W.Param(nm("LINK_GOODS"), TLK_EXEINFO.LinkCd)));
    }
    // 0 is a real group here; only -1 means that no group was chosen.
    if (C.Goods_Gr != -1) {
        W.Cmp(col("GOODS_GR"), "=", nm("GOODS_GR"), C.Goods_Gr);
        if (CheckLink)
            W.Add(QStringLiteral("(%1 IN (SELECT GOODS_GR FROM QB_GDGRLINK WHERE LINK_CD = %2))")
                      .arg(col("GOODS_GR"), W.Param(nm("LINK_GOODS_GR"), TLK_EXEINFO.LinkCd)));
    }
    if (C.Cmtx_Rit != -1)
        W.Cmp(col("CMTX_RIT"), "=", nm("CMTX_RIT"), C.Cmtx_Rit);
    // Each choice covers two neighbouring column values: 1 gives (1, 2), 2 gives (3, 4) and 3
    // gives (5, 6). A value outside 1 to 3 adds no condition. The numbers are computed here, so
    // they may stand in the text.
    if (C.QB_Wtax >= 1 && C.QB_Wtax <= 3)
        W.Add(QStringLiteral("(%1 IN (%2, %3))").arg(col("QB_WTAX")).arg(C.QB_Wtax * 2 - 1).arg(C.QB_Wtax * 2));
    if (C.Kind != -1)
        W.Cmp(col("KIND"), "=", nm("KIND"), C.Kind);
    // The blank test comes first, so a text typed for the same item has no effect while the blank
    // item is honoured.
    if (Blanks && C.BlankItems.Contains(blkGoodsType))
        W.Blank(col("GOODS_TYPE"));
    else if (!QBFixedText(C.Goods_Type).isEmpty())
        W.Contains(col("GOODS_TYPE"), nm("GOODS_TYPE"), QBFixedText(C.Goods_Type));
    if (Blanks && C.BlankItems.Contains(blkMeisaiOtln))
        W.Blank(col("MEISAI_OTLN"));
    else if (!QBFixedText(C.Meisai_OTLN).isEmpty())
        W.Contains(col("MEISAI_OTLN"), nm("MEISAI_OTLN"), QBFixedText(C.Meisai_OTLN));
}

// The whole selection. Meisai: line conditions on the joined line M itself
// (MakeMeisaiSql); otherwise a slip qualifies when one of its lines does.
TQBSqlText OtherSql_Build(int NeedMeisai, int SqlStart, const TLK_APIPDT& C, bool DoCheckLinkCD, bool Meisai)
{
    TQBSqlText out;
    const bool ur = OtherSql_IsUrSide(C);
    const QString head = ur ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO");
    const QString lines = ur ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI");
    const QString cstmLink = ur ? QStringLiteral("QB_TOKULINK") : QStringLiteral("QB_SIRELINK");
    // Joining the lines gives one row per line instead of one per slip and drops slips without
    // lines, so totals over slip columns would count a slip several times.
    const bool withLines = Meisai || NeedMeisai == 2;
    // The access group is applied only when the caller asks for it and the edition is 4; in other
    // editions DoCheckLinkCD has no effect.
    const bool checkLink = DoCheckLinkCD && TLK_EXEINFO.Edition == 4;

    // With SqlStart 2 the text is the WHERE part alone. The caller's own FROM must then call the
    // slip table D, and for MakeMeisaiSql the line table M, because the conditions use these
    // aliases.
    if (SqlStart != 2) {
        // An outer join: a slip without a bank account (BANK_HIST_SEQ 0)
        // stays in the list even where no history row 0 exists.
        out.Text = QStringLiteral(" FROM %1 D LEFT OUTER JOIN QB_BANKHIST H ON (D.BANK_HIST_SEQ = H.BANK_HIST_SEQ)").arg(head);
        // The trade kind is joined outer too: a line whose kind is missing
        // (or was removed) still counts in every list and total.
        if (withLines)
            out.Text += QStringLiteral(" INNER JOIN %1 M ON (D.DENPYO_ID = M.DENPYO_ID)"
                                       " LEFT OUTER JOIN QB_TRADKIND K ON (M.TRADE_SEQ = K.TRADE_SEQ)")
                            .arg(lines);
    }

    // Values reach out.Params while the conditions are built, but the text gets its WHERE part
    // only at the end.
    OtherSql_Where w(out);
    // Slip kinds, each with the trade kind its lines must carry.
    {
        // One row per slip kind: whether it is wanted, its number in KND_DENPYO_INP, and the trade
        // kind asked for.
        struct KindCond {
            bool On;
            int Kind;
            int TradeSeq;
        };
        const KindCond kinds[] = {{C.Is_Genuri, 1, C.Genuri_Trade_Seq},   {C.Is_Kakeuri, 2, C.Kakeuri_Trade_Seq},
                                  {C.Is_Nyukin, 4, C.Nyukin_Trade_Seq},   {C.Is_Gensi, 5, C.Gensi_Trade_Seq},
                                  {C.Is_Kakesi, 6, C.Kakesi_Trade_Seq},   {C.Is_Siharai, 8, C.Siharai_Trade_Seq}};
        // Kind 0 is let in whatever the flags say. It also keeps the OR list from being empty when
        // no flag is set.
        QStringList ors{QStringLiteral("D.KND_DENPYO_INP = 0")};
        for (const auto& k : kinds) {
            if (!k.On)
                continue;
            // 9999 or a negative number means any trade kind, so the slip kind alone decides.
            // Otherwise one line of the slip with that trade kind is enough.
            if (k.TradeSeq == 9999 || k.TradeSeq < 0)
                ors << QStringLiteral("D.KND_DENPYO_INP = %1").arg(k.Kind);
            else
                ors << QStringLiteral("(D.KND_DENPYO_INP = %1 AND EXISTS (SELECT 1 FROM %2 MT WHERE MT.DENPYO_ID ="
                                      " D.DENPYO_ID AND MT.TRADE_SEQ = %3))")
                           .arg(k.Kind)
                           .arg(lines, w.Param(QStringLiteral("TRADE_SEQ_%1").arg(k.Kind), k.TradeSeq));
        }
        w.Add(QStringLiteral("(") + ors.join(QStringLiteral(" OR ")) + QStringLiteral(")"));
    }
    // Even with the flag on, a slip with IS_MUKO 1 appears only if its KND_UPD_DEL is above 0.
    if (C.Is_Dsp_Muko)
        w.Add(QStringLiteral("(D.IS_MUKO <> 1 OR D.KND_UPD_DEL > 0)"));
    else
        w.Add(QStringLiteral("(D.IS_MUKO <> 1)"));

    // An equality on the slip head. Only -1 switches it off; 0 is compared like any other value,
    // so an unused field must hold -1.
    auto eq = [&](int Value, const char* Column, const char* Name) {
        if (Value != -1)
            w.Cmp(QStringLiteral("D.") + QString::fromLatin1(Column), "=", QString::fromLatin1(Name), Value);
    };
    // Both ends are inclusive and work alone: St 20240401 with Ed -1 gives just the lower bound.
    // The ST_ and ED_ prefixes keep the names apart from an eq on the same column, as with CSTM_CD
    // below.
    auto range = [&](int St, int Ed, const char* Column, const char* Name) {
        if (St != -1)
            w.Cmp(QStringLiteral("D.") + QString::fromLatin1(Column), ">=", QStringLiteral("ST_") + QString::fromLatin1(Name), St);
        if (Ed != -1)
            w.Cmp(QStringLiteral("D.") + QString::fromLatin1(Column), "<=", QStringLiteral("ED_") + QString::fromLatin1(Name), Ed);
    };
    eq(C.Proc_YM, "PROC_YM", "PROC_YM");
    range(C.St_Trd_YMD, C.Ed_Trd_YMD, "TRD_YMD", "TRD_YMD");
    range(C.St_Inp_YMD, C.Ed_Inp_YMD, "INP_DATE", "INP_DATE");
    range(C.St_R_SeqNo, C.Ed_R_SeqNo, "R_SEQNO", "R_SEQNO");
    const QString user = QBFixedText(C.User_ID);
    if (!user.isEmpty())
        w.Cmp(QStringLiteral("D.INP_ID"), "=", QStringLiteral("INP_ID"), user);
    // Blank items are honoured only in the slip selection. MakeMeisaiSql ignores them and uses the
    // typed values instead.
    const bool blanks = !Meisai;
    if (blanks && C.BlankItems.Contains(blkSlipNo)) {
        w.Blank(QStringLiteral("D.SLIP_NO"));
    } else {
        if (!QBFixedText(C.St_Slip_No).isEmpty())
            w.Cmp(QStringLiteral("D.SLIP_NO"), ">=", QStringLiteral("ST_SLIP_NO"), QBFixedText(C.St_Slip_No));
        if (!QBFixedText(C.Ed_Slip_No).isEmpty())
            w.Cmp(QStringLiteral("D.SLIP_NO"), "<=", QStringLiteral("ED_SLIP_NO"), QBFixedText(C.Ed_Slip_No));
    }
    if (C.St_Trd_Gak != kAPIPDT_NoAmount)
        w.Cmp(QStringLiteral("D.KW_TRD_GAK"), ">=", QStringLiteral("ST_TRD_GAK"), C.St_Trd_Gak.ToDouble());
    if (C.Ed_Trd_Gak != kAPIPDT_NoAmount)
        w.Cmp(QStringLiteral("D.KW_TRD_GAK"), "<=", QStringLiteral("ED_TRD_GAK"), C.Ed_Trd_Gak.ToDouble());
    eq(C.Cstm_CD, "CSTM_CD", "CSTM_CD");
    // A typed name counts only without an exact partner code. The blank test does not look at the
    // code, so both conditions can apply together.
    if (blanks && C.BlankItems.Contains(blkCstmNm))
        w.Blank(QStringLiteral("D.CSTM_NM"));
    else if (C.Cstm_CD == -1 && !QBFixedText(C.Cstm_Nm).isEmpty())
        w.Contains(QStringLiteral("D.CSTM_NM"), QStringLiteral("CSTM_NM"), QBFixedText(C.Cstm_Nm));
    range(C.St_Cstm_CD, C.Ed_Cstm_CD, "CSTM_CD", "CSTM_CD");
    eq(C.Bil_Cstm_CD, "BIL_CSTM_CD", "BIL_CSTM_CD");
    eq(C.Cstm_Cat, "CSTM_CAT", "CSTM_CAT");
    eq(C.Tanto_CD, "TANTO_CD", "TANTO_CD");
    eq(C.Clss_CD, "CLSS_CD", "CLSS_CD");
    if (blanks && C.BlankItems.Contains(blkDenpyoOtln))
        w.Blank(QStringLiteral("D.DENPYO_OTLN"));
    else if (!QBFixedText(C.Otln).isEmpty())
        w.Contains(QStringLiteral("D.DENPYO_OTLN"), QStringLiteral("DENPYO_OTLN"), QBFixedText(C.Otln));
    eq(C.Bank_Seq, "BANK_SEQ", "BANK_SEQ");
    // Bank texts through the slip's bank history row (a sub-select, so the
    // WHERE part alone also works).
    auto bank = [&](const QString& Text, const char* Column, const char* Name) {
        if (Text.isEmpty())
            return;
        // A slip without a matching history row fails this test, so a bank text also leaves out
        // slips that have no bank account.
        w.Add(QStringLiteral("(D.BANK_HIST_SEQ IN (SELECT BH.BANK_HIST_SEQ FROM QB_BANKHIST BH WHERE BH.%1 LIKE %2 ESCAPE '\\'))")
                  .arg(QString::fromLatin1(Column), w.Param(QString::fromLatin1(Name), OtherSql_ContainsPattern(Text))));
    };
    bank(QBFixedText(C.Kouza_NO), "KOUZA_NO", "KOUZA_NO");
    // Both names are searched in the same column, BANK_NAME. When both are given, the stored name
    // must contain both texts; the separate parameter names keep the two values apart.
    bank(QBFixedText(C.Bank_CO_NM), "BANK_NAME", "BANK_CO_NM");
    bank(QBFixedText(C.Bank_BO_NM), "BANK_NAME", "BANK_BO_NM");
    eq(C.Rcv_Pay_Close_YMD, "RCV_PAY_CLOSE_YMD", "RCV_PAY_CLOSE_YMD");
    eq(C.Bil_Prt_YMD, "BIL_PRT_YMD", "BIL_PRT_YMD");
    eq(C.Rcv_Pay_YMD, "RCV_PAY_YMD", "RCV_PAY_YMD");
    eq(C.Prt_Moni, "IS_PRT_MONI", "IS_PRT_MONI");
    eq(C.Moto_Seq, "MOTO_SEQ", "MOTO_SEQ");
    // The choices are not plain column values: 0 takes only 0, 1 takes 0 and 1, and 2 takes 1 with
    // at least one row in QB_DVRIREKI. That table is matched on DENPYO_SEQ, not on DENPYO_ID as
    // the lines are. Other values add no condition.
    if (C.Prt_Dlv == 0)
        w.Add(QStringLiteral("(D.KND_PRT_DLV = 0)"));
    else if (C.Prt_Dlv == 1)
        w.Add(QStringLiteral("(D.KND_PRT_DLV IN (0,1))"));
    else if (C.Prt_Dlv == 2)
        w.Add(QStringLiteral("(D.KND_PRT_DLV = 1 AND EXISTS (SELECT 1 FROM QB_DVRIREKI DV WHERE DV.DENPYO_SEQ = D.DENPYO_SEQ))"));
    // Reads like the choice above but has no case 2, so 2 leaves the list unrestricted here.
    if (C.Prt_Rct == 0)
        w.Add(QStringLiteral("(D.KND_PRT_RCT = 0)"));
    else if (C.Prt_Rct == 1)
        w.Add(QStringLiteral("(D.KND_PRT_RCT IN (0,1))"));
    eq(C.Prt_Nikkei, "IS_PRT_NIKKEI", "IS_PRT_NIKKEI");
    eq(C.Prt_Torihiki_Meisai, "IS_PRT_TORIHIKI_MEISAI", "IS_PRT_TORIHIKI_MEISAI");
    const QString pc = QBFixedText(C.PC_IP);
    if (!pc.isEmpty())
        w.Cmp(QStringLiteral("D.PC_ID"), "=", QStringLiteral("PC_ID"), pc);
    if (C.Is_QBPC)
        w.Add(QStringLiteral("(D.KND_TEMPDATA = 1)"));
    if (C.Is_From_CSV)
        w.Add(QStringLiteral("(D.IS_FROM_CSV = 1)"));

    // The user's access group (edition 4): the masters named by the
    // conditions, or the slips' partners when none is named.
    if (checkLink) {
        // Adds a test that the slip's own column value is among the keys linked to the user's
        // group. Each call needs its own Name, since all of them end up in one parameter list.
        auto link = [&](const char* Column, const QString& Table, const char* Key, const char* Name) {
            w.Add(QStringLiteral("(D.%1 IN (SELECT %2 FROM %3 WHERE LINK_CD = %4))")
                      .arg(QString::fromLatin1(Column), QString::fromLatin1(Key), Table,
                           w.Param(QString::fromLatin1(Name), TLK_EXEINFO.LinkCd)));
        };
        const bool named = C.Cstm_CD != -1 || C.St_Cstm_CD != -1 || C.Ed_Cstm_CD != -1 || C.Bil_Cstm_CD != -1
            || C.Cstm_Cat != -1 || C.Tanto_CD != -1 || C.Clss_CD != -1 || !QBFixedText(C.Goods_CD).isEmpty();
        if (C.Cstm_CD != -1 || C.St_Cstm_CD != -1 || C.Ed_Cstm_CD != -1 || !named)
            link("CSTM_CD", cstmLink, "CSTM_CD", "LINK_CSTM");
        // This partner is looked up in QB_TOKULINK on either side, while CSTM_CD uses the link
        // table chosen for the side.
        if (C.Bil_Cstm_CD != -1)
            link("BIL_CSTM_CD", QStringLiteral("QB_TOKULINK"), "CSTM_CD", "LINK_BIL_CSTM");
        if (C.Cstm_Cat != -1)
            link("CSTM_CAT", QStringLiteral("QB_CATELINK"), "CSTM_CAT", "LINK_CSTM_CAT");
        if (C.Tanto_CD != -1)
            link("TANTO_CD", QStringLiteral("QB_TANTLINK"), "TANTO_CD", "LINK_TANTO");
        if (C.Clss_CD != -1)
            link("CLSS_CD", QStringLiteral("QB_CLSSLINK"), "CLSS_CD", "LINK_CLSS");
    }

    // Line conditions.
    if (Meisai) {
        // Lines below journal number 0 are never written here.
        OtherSql_LineConds(w, C, QStringLiteral("M"), false, checkLink, QString(), true);
    } else {
        // The line conditions are collected apart because they belong inside one EXISTS. A single
        // line must therefore meet all of them; two lines that each meet half do not qualify the
        // slip.
        TQBSqlText lineOut;
        OtherSql_Where lw(lineOut);
        // The alias MS differs from the joined M on purpose: with NeedMeisai 2, a slip qualifies
        // through one line but all its lines are still returned.
        OtherSql_LineConds(lw, C, QStringLiteral("MS"), true, checkLink, QString(), false);
        if (!lw.IsEmpty()) {
            w.Add(QStringLiteral("(EXISTS (SELECT 1 FROM %1 MS WHERE MS.DENPYO_ID = D.DENPYO_ID AND %2))")
                      .arg(lines, lw.Joined()));
            // The placeholders now stand in the outer text, so their values must move along with
            // them; otherwise BindTo would leave them unset.
            out.Params += lineOut.Params;
        }
    }

    // The kind and IS_MUKO conditions are added in every case, so WHERE is never left without a
    // condition.
    out.Text += QStringLiteral(" WHERE ") + w.Joined();
    return out;
}

} // namespace

// Assigning a newly built record drops all earlier values, so a reused record carries no condition
// over from the last inquiry.
void TDMQB_MASTER::InitializeLK_APIPDT(TLK_APIPDT& ARec)
{
    ARec = TLK_APIPDT();
}

// Returns slips that have at least one line meeting the line conditions. Only LK_NEED_MEISAI 2
// joins the lines (M) and trade kinds (K); any other value gives head and bank history columns
// alone.
TQBSqlText TDMQB_MASTER::MakeSlipSql(int LK_NEED_MEISAI, int LK_SQL_START, const TLK_APIPDT& pLK_APIPDT,
                                     bool DoCheckLinkCD)
{
    return OtherSql_Build(LK_NEED_MEISAI, LK_SQL_START, pLK_APIPDT, DoCheckLinkCD, false);
}

// The line conditions apply to the joined line itself, so only matching lines come back, not all
// lines of a matching slip.
TQBSqlText TDMQB_MASTER::MakeMeisaiSql(int LK_SQL_START, const TLK_APIPDT& pLK_APIPDT, bool DoCheckLinkCD)
{
    return OtherSql_Build(2, LK_SQL_START, pLK_APIPDT, DoCheckLinkCD, true);
}

QString TDMQB_MASTER::GetPLAN_SeikyuMeisai()
{
    return QString();
}

// Adds the names behind whatever AList already holds. A closed query is opened for the purpose and
// closed again, while an open one stays open.
void TDMQB_MASTER::MakeList_Field(TFDQuery* AQuery, TStrings* AList)
{
    const bool wasOpen = AQuery->Active();
    if (!wasOpen)
        AQuery->Open();
    for (int i = 0; i < AQuery->FieldCount(); ++i)
        AList->Add(AQuery->Fields(i)->GetFieldName());
    if (!wasOpen)
        AQuery->Close();
}

// Each column gets a parameter of its own name, which is what lets SetParamByQuery fill the
// statement later. Example: columns A and B of table T give (A,B) and (:A,:B). AList needs at
// least one name for a usable statement.
void TDMQB_MASTER::MakeInsertSQLfromList(TFDQuery* AQuery, const QString& TableName, TStrings* AList)
{
    OtherSql_CheckIdentifier(TableName);
    QStringList cols;
    QStringList params;
    for (int i = 0; i < AList->Count(); ++i) {
        const QString n = AList->Strings(i);
        OtherSql_CheckIdentifier(n);
        cols << n;
        params << QStringLiteral(":") + n;
    }
    AQuery->SQL->Text = QStringLiteral("INSERT  INTO  %1  (%2)  VALUES  (%3)")
                            .arg(TableName, cols.join(QStringLiteral(",")), params.join(QStringLiteral(",")));
}

// Condition is appended as it stands and is not checked. It must bring its own WHERE and hold
// values as placeholders only; an empty Condition updates every row of the table.
void TDMQB_MASTER::MakeUpdateSQLfromList(TFDQuery* AQuery, const QString& TableName, TStrings* AList,
                                         const QString& Condition)
{
    OtherSql_CheckIdentifier(TableName);
    QStringList sets;
    for (int i = 0; i < AList->Count(); ++i) {
        const QString n = AList->Strings(i);
        OtherSql_CheckIdentifier(n);
        sets << QStringLiteral("%1 = :%1").arg(n);
    }
    AQuery->SQL->Text = QStringLiteral("UPDATE  %1  SET  ").arg(TableName) + sets.join(QStringLiteral(",")) + QLatin1Char(' ')
        + Condition;
}

// Takes the columns from SrcQuery, leaving out those named in slExField; a null list leaves out
// none. Unlike MakeList_Field it does not open SrcQuery, so the fields must already be available.
void TDMQB_MASTER::MakeInsertSQL_Ex(TFDQuery* SrcQuery, TFDQuery* DestQuery, const QString& TableName, TStrings* slExField)
{
    TStringList fields;
    for (int i = 0; i < SrcQuery->FieldCount(); ++i) {
        const QString n = SrcQuery->Fields(i)->GetFieldName();
        bool left = false;
        if (slExField)
            for (int j = 0; j < slExField->Count() && !left; ++j)
                left = slExField->Strings(j).compare(n, Qt::CaseInsensitive) == 0;
        if (!left)
            fields.Add(n);
    }
    MakeInsertSQLfromList(DestQuery, TableName, &fields);
}

void TDMQB_MASTER::MakeInsertSQL(TFDQuery* SrcQuery, TFDQuery* DestQuery, const QString& TableName)
{
    MakeInsertSQL_Ex(SrcQuery, DestQuery, TableName, nullptr);
}

// Condition comes before TableName here, unlike in MakeUpdateSQLfromList. Both are QString, so
// swapped arguments would still compile.
void TDMQB_MASTER::MakeUpdateSQL(TFDQuery* SrcQuery, TFDQuery* DestQuery, const QString& Condition,
                                 const QString& TableName)
{
    TStringList fields;
    for (int i = 0; i < SrcQuery->FieldCount(); ++i)
        fields.Add(SrcQuery->Fields(i)->GetFieldName());
    MakeUpdateSQLfromList(DestQuery, TableName, &fields, Condition);
}

// Call it after the SQL of DestQuery is set. Fields without a parameter of their name are skipped,
// which covers columns left out by MakeInsertSQL_Ex; parameters without a field keep their value.
// It copies the current row of SrcQuery, so call it again for each row.
void TDMQB_MASTER::SetParamByQuery(TFDQuery* SrcQuery, TFDQuery* DestQuery)
{
    for (int i = 0; i < SrcQuery->FieldCount(); ++i) {
        TField* f = SrcQuery->Fields(i);
        if (TParam* p = DestQuery->FindParam(f->GetFieldName()))
            p->SetValue(f->GetValue());
    }
}

// Clears AText, then builds FROM and WHERE together; there is no form with WHERE alone. The lines
// are always joined, so a slip yields a row per line, and a line without a QB_NSSOKO row stays in
// the list. The link group applies here in every edition.
void TDMQB_MASTER::MakeNsSlipSQL(const TLK_APNSIPDT& C, TQBSqlText& AText)
{
    AText = TQBSqlText();
    AText.Text = QStringLiteral(" FROM QB_NSDENPYO D INNER JOIN QB_NSMEISAI M ON (D.DENPYO_ID = M.DENPYO_ID)"
                                " LEFT OUTER JOIN QB_NSSOKO S ON (M.DENPYO_ID = S.DENPYO_ID AND M.MEISAI_NO = S.MEISAI_NO)");
    QStringList conds;
    auto param = [&](const QString& Name, const QVariant& Value) {
        return AText.AddParam(QStringLiteral("NSIPDT_") + Name, Value);
    };
    const int link = TLK_EXEINFO.LinkCd;

    // 1. Kinds.
    {
        // The 0 keeps the IN list valid when no flag is set. The result is then empty, because the
        // partner condition below admits only kinds 11 to 17. Example: Is_Syuko with Is_Frikae
        // gives IN (0,12,15,16,17).
        QStringList kinds{QStringLiteral("0")};
        if (C.Is_Syuko_Mo)
            kinds << QStringLiteral("11");
        if (C.Is_Syuko)
            kinds << QStringLiteral("12");
        if (C.Is_Nyuko)
            kinds << QStringLiteral("13");
        if (C.Is_Nyuko_Mo)
            kinds << QStringLiteral("14");
        if (C.Is_Frikae)
            kinds << QStringLiteral("15") << QStringLiteral("16") << QStringLiteral("17");
        conds << QStringLiteral("(D.KND_DENPYO_INP IN (%1))").arg(kinds.join(QStringLiteral(",")));
    }

    // 2. Partner visibility.
    const QString tokuNm = QBFixedText(C.Toku_Nm);
    const QString sireNm = QBFixedText(C.Sire_Nm);
    // A partner counts only if a slip kind of its side is wanted. A partner left over from a side
    // that is switched off must not push out the other side's slips.
    const bool issueCond = (C.Is_Syuko || C.Is_Syuko_Mo) && (C.Toku_CD != -1 || !tokuNm.isEmpty());
    const bool rcptCond = (C.Is_Nyuko || C.Is_Nyuko_Mo) && (C.Sire_CD != -1 || !sireNm.isEmpty());
    const QString goodsCd = QBFixedText(C.Goods_CD);
    const QString goodsNm = QBFixedText(C.Goods_Nm);
    // Partners outside the user's link group stay hidden whatever else the
    // conditions name: a goods or warehouse condition must not reveal them.
    {
        QStringList ors;
        auto side = [&](bool Cond, const QString& Kinds, int Code, const QString& Name, const QString& Table,
                        const QString& Tag) {
            // Builds one side as kinds AND partner AND link group. The code wins over the name,
            // and the link test is added even without a partner condition.
            QString s = QStringLiteral("D.KND_DENPYO_INP IN (%1)").arg(Kinds);
            if (Cond) {
                if (Code != -1)
                    s += QStringLiteral(" AND D.CSTM_CD = %1").arg(param(Tag + QStringLiteral("_CD"), Code));
                else
                    s += QStringLiteral(" AND D.CSTM_NM LIKE %1 ESCAPE '\\'")
                             .arg(param(Tag + QStringLiteral("_NM"), OtherSql_ContainsPattern(Name)));
            }
            s += QStringLiteral(" AND D.CSTM_CD IN (SELECT CSTM_CD FROM %1 WHERE LINK_CD = %2)")
                     .arg(Table, param(Tag + QStringLiteral("_LINK"), link));
            ors << QStringLiteral("(") + s + QStringLiteral(")");
        };
        // With the partner of one side only, the other side's slips are left out.
        const bool onlyOne = issueCond != rcptCond;
        // With no partner named, or one on each side, both sides are written, each with its own
        // link table. Example: Toku_CD 100 with Is_Syuko and Is_Nyuko on and no supplier condition
        // writes 11,12 alone, so kinds 13 and 14 drop out.
        if (!onlyOne || issueCond)
            side(issueCond, QStringLiteral("11,12"), C.Toku_CD, tokuNm, QStringLiteral("QB_TOKULINK"), QStringLiteral("TOKU"));
        if (!onlyOne || rcptCond)
            side(rcptCond, QStringLiteral("13,14"), C.Sire_CD, sireNm, QStringLiteral("QB_SIRELINK"), QStringLiteral("SIRE"));
        // These kinds are not tested for a partner, so naming one does not remove them while
        // Is_Frikae is on.
        ors << QStringLiteral("(D.KND_DENPYO_INP IN (15,16,17))");
        conds << QStringLiteral("(") + ors.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    }

    // 3 .. 9.
    if (C.St_Trd_YMD != -1)
        conds << QStringLiteral("(D.TRD_YMD >= %1)").arg(param(QStringLiteral("ST_TRD_YMD"), C.St_Trd_YMD));
    if (C.Ed_Trd_YMD != -1)
        conds << QStringLiteral("(D.TRD_YMD <= %1)").arg(param(QStringLiteral("ED_TRD_YMD"), C.Ed_Trd_YMD));
    if (!QBFixedText(C.Otln).isEmpty())
        conds << QStringLiteral("(D.DENPYO_OTLN LIKE %1 ESCAPE '\\')")
                     .arg(param(QStringLiteral("OTLN"), OtherSql_ContainsPattern(QBFixedText(C.Otln))));
    if (!QBFixedText(C.User_ID).isEmpty())
        conds << QStringLiteral("(D.INP_ID = %1)").arg(param(QStringLiteral("INP_ID"), QBFixedText(C.User_ID)));
    if (!QBFixedText(C.St_Slip_No).isEmpty())
        conds << QStringLiteral("(D.SLIP_NO >= %1)").arg(param(QStringLiteral("ST_SLIP_NO"), QBFixedText(C.St_Slip_No)));
    if (!QBFixedText(C.Ed_Slip_No).isEmpty())
        conds << QStringLiteral("(D.SLIP_NO <= %1)").arg(param(QStringLiteral("ED_SLIP_NO"), QBFixedText(C.Ed_Slip_No)));
    // The chosen code must also be linked to the user's group; a code outside the group gives an
    // empty list rather than an error.
    if (C.Tanto_CD != -1) {
        const QString p = param(QStringLiteral("TANTO_CD"), C.Tanto_CD);
        conds << QStringLiteral("(D.TANTO_CD = %1 AND EXISTS (SELECT 1 FROM QB_TANTLINK TL WHERE TL.TANTO_CD = D.TANTO_CD"
                                " AND TL.LINK_CD = %2))")
                     .arg(p, param(QStringLiteral("TANTO_LINK"), link));
    }
    if (C.Clss_CD != -1) {
        const QString p = param(QStringLiteral("CLSS_CD"), C.Clss_CD);
        conds << QStringLiteral("(D.CLSS_CD = %1 AND EXISTS (SELECT 1 FROM QB_CLSSLINK CL WHERE CL.CLSS_CD = D.CLSS_CD"
                                " AND CL.LINK_CD = %2))")
                     .arg(p, param(QStringLiteral("CLSS_LINK"), link));
    }
    // With the flag on there is no condition at all, so every slip with IS_MUKO 1 appears;
    // MakeSlipSql asks for KND_UPD_DEL above 0 as well.
    if (!C.Is_Dsp_Muko)
        conds << QStringLiteral("(D.IS_MUKO <> 1)");

    // 10. Lines (quantities are stored times 10000: the raw fixed-point value).
    const bool stSu = C.St_Trd_Su != kAPIPDT_NoAmount;
    const bool edSu = C.Ed_Trd_Su != kAPIPDT_NoAmount;
    // All line conditions share one EXISTS, so the same line must have the goods and the quantity.
    // ML is separate from the joined M, so a matching slip still returns all its lines.
    if (!goodsCd.isEmpty() || !goodsNm.isEmpty() || stSu || edSu) {
        QStringList lc{QStringLiteral("ML.DENPYO_ID = D.DENPYO_ID")};
        if (!goodsCd.isEmpty())
            lc << QStringLiteral("ML.GOODS_CD = %1").arg(param(QStringLiteral("GOODS_CD"), goodsCd));
        else if (!goodsNm.isEmpty())
            lc << QStringLiteral("ML.GOODS_NM LIKE %1 ESCAPE '\\'")
                      .arg(param(QStringLiteral("GOODS_NM"), OtherSql_ContainsPattern(goodsNm)));
        // The limit must be in the stored scale: a quantity of 2.5 is bound as 25000. Binding the
        // plain number would compare against a value 10000 times too small.
        if (stSu)
            lc << QStringLiteral("ML.TRD_SU >= %1").arg(param(QStringLiteral("ST_TRD_SU"), static_cast<qlonglong>(C.St_Trd_Su.Raw())));
        if (edSu)
            lc << QStringLiteral("ML.TRD_SU <= %1").arg(param(QStringLiteral("ED_TRD_SU"), static_cast<qlonglong>(C.Ed_Trd_Su.Raw())));
        if (!goodsCd.isEmpty() || !goodsNm.isEmpty())
            lc << QStringLiteral("ML.GOODS_SEQ IN (SELECT GOODS_SEQ FROM QB_GODSLINK WHERE LINK_CD = %1)")
                      .arg(param(QStringLiteral("GOODS_LINK"), link));
        conds << QStringLiteral("(EXISTS (SELECT 1 FROM QB_NSMEISAI ML WHERE %1))").arg(lc.join(QStringLiteral(" AND ")));
    }
    // 11. Warehouses.
    if (C.FSoko_CD != -1 || C.USoko_CD != -1) {
        // When both warehouses are given, one and the same QB_NSSOKO row must carry them; a slip
        // that has them only on different rows does not match.
        QStringList sc{QStringLiteral("SB.DENPYO_ID = D.DENPYO_ID")};
        if (C.FSoko_CD != -1)
            sc << QStringLiteral("SB.FRI_SOKO_CD = %1").arg(param(QStringLiteral("FSOKO_CD"), C.FSoko_CD));
        if (C.USoko_CD != -1)
            sc << QStringLiteral("SB.UKE_SOKO_CD = %1").arg(param(QStringLiteral("USOKO_CD"), C.USoko_CD));
        conds << QStringLiteral("(EXISTS (SELECT 1 FROM QB_NSSOKO SB WHERE %1))").arg(sc.join(QStringLiteral(" AND ")));
    }
    // The kind and partner conditions are always present, so the joined text is never empty.
    AText.Text += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
}
