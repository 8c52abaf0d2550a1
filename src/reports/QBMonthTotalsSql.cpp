/*
 * Composes the SQL text that sums QB_MOTHAMNT per key and month; nothing is run here. A caller
 * takes one of the key descriptions, adds sums, period test and optional sub key, and gets either
 * a read of the totals alone or one led by the master and its access-group link. The second form
 * holds the parameter :LINK_CD, which the first does not.
 */
#include "reports/QBMonthTotalsSql.h"

TMonthTotalsKey PartnerTotalsKey(bool Sales)
{
    return {Sales ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR"),
            Sales ? QStringLiteral("QB_TOKULINK") : QStringLiteral("QB_SIRELINK"), QStringLiteral("CSTM_CD"), TMonthTotalsKey::ixSideAndKey};
}

TMonthTotalsKey GoodsTotalsKey()
{
    return {QStringLiteral("QB_GODSMSTR"), QStringLiteral("QB_GODSLINK"), QStringLiteral("GOODS_SEQ"), TMonthTotalsKey::ixKey};
}

TMonthTotalsKey StaffTotalsKey()
{
    // Index is left out and so stays ixNone: month and side are then tested as bare columns.
    return {QStringLiteral("QB_TANTMSTR"), QStringLiteral("QB_TANTLINK"), QStringLiteral("TANTO_CD")};
}

TMonthTotalsKey ClssTotalsKey()
{
    return {QStringLiteral("QB_CLSSMSTR"), QStringLiteral("QB_CLSSLINK"), QStringLiteral("CLSS_CD")};
}

TMonthTotalsKey CategoryTotalsKey()
{
    return {QStringLiteral("QB_CATEMSTR"), QStringLiteral("QB_CATELINK"), QStringLiteral("CSTM_CAT")};
}

TMonthTotalsKey GoodsGrTotalsKey()
{
    return {QStringLiteral("QB_GODSGRUP"), QStringLiteral("QB_GDGRLINK"), QStringLiteral("GOODS_GR")};
}

QString MonthTotalsByKeySql(const TMonthTotalsSql& S)
{
    const TMonthTotalsKey& k = S.Key;
    const bool keyIndex = k.Index != TMonthTotalsKey::ixNone;
    const QString month = keyIndex ? QStringLiteral("(a.PROC_YM + 0)") : QStringLiteral("a.PROC_YM");
    // The side is wrapped only for ixKey. With ixSideAndKey it leads the index wanted, so it has
    // to stay a bare column while the month alone is wrapped.
    const QString side =
        k.Index == TMonthTotalsKey::ixKey ? QStringLiteral("(a.IS_TOKUISAKI + 0)") : QStringLiteral("a.IS_TOKUISAKI");
    // The comma belongs to the fragment, so that an empty sub key leaves no stray comma behind.
    const QString sub = S.SubKey.isEmpty() ? QString() : S.SubKey + QStringLiteral(" AS SUB_KEY, ");
    const QString subGroup = S.SubKey.isEmpty() ? QString() : S.SubKey + QStringLiteral(", ");
    // A month group is answered through an aggregate: the engine does not
    // match an expression holding parameters in the select list with the
    // same expression in GROUP BY.
    const QString group = S.MonthGroup.isEmpty() ? QStringLiteral("a.PROC_YM") : S.MonthGroup.arg(QStringLiteral("a.PROC_YM"));
    const QString ym = S.MonthGroup.isEmpty() ? group : QStringLiteral("MIN(%1) AS PROC_YM").arg(group);
    if (S.KeysByCaller) {
        const QString link = S.SubLink.isEmpty() ? QString() : QStringLiteral(", %1 AS SUB_LINK").arg(S.SubLink);
        const QString linkGroup = S.SubLink.isEmpty() ? QString() : S.SubLink + QStringLiteral(", ");
        return QStringLiteral("SELECT a.%1 AS KEY_CODE, %2%3, %4%5 FROM QB_MOTHAMNT a%6 WHERE %7%8 GROUP BY %9%10a.%1, %11")
            .arg(k.KeyCol, sub, ym, S.Sums, link, S.SubJoins,
                 S.Period.arg(QStringLiteral("a.PROC_YM"), QStringLiteral("a.IS_TOKUISAKI")),
                 S.Where.isEmpty() ? QString() : QStringLiteral(" AND ") + S.Where, subGroup, linkGroup, group);
    }
    // The period test stands in the ON clause, not in WHERE: there it would drop the keys without
    // totals that the LEFT OUTER join keeps. The texts go in by number, not by place (%11 is the
    // month column, %12 its group), and in a single arg call, so that a %1 inside an inserted text
    // is not replaced again.
    return QStringLiteral("SELECT b.%1 AS KEY_CODE, %2%11, %3 FROM %4 b INNER JOIN %5 kl ON (kl.%1 = b.%1 AND "
                          "kl.LINK_CD = :LINK_CD) %6 JOIN QB_MOTHAMNT a ON (a.%1 = b.%1 AND %7)%8%9 GROUP BY %10b.%1, "
                          "%12")
        .arg(k.KeyCol, sub, S.Sums, k.Master, k.Link,
             S.KeepKeysWithoutTotals ? QStringLiteral("LEFT OUTER") : QStringLiteral("INNER"), S.Period.arg(month, side),
             S.SubJoins, S.Where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + S.Where, subGroup, ym, group);
}
