// TDMQBSTESTM: the estimate search of the inquiry list and its cell texts.
#include "documents/estimates/TDMQBSTESTM.h"

#include "masters/QBSLListParts.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <QDate>

namespace {

// Builds the estimate list's SELECT from the AP_ conditions, runs it on qryDen and turns its
// fields into cell texts. SearchSql only composes text and collects values; Execute binds them by
// the same numbering and opens the query, and DenText then reads the current row. Search values
// reach the statement as bound parameters, while column names come from the fixed tables here.
// This column list must keep KND_INP_DLV_YMD and DLV_YMD_STR, because DenText needs them to show
// DLV_YMD.
const char* const EsResultCols[] = {"EST_NO",        "EST_YMD",  "DLV_YMD",   "CSTM_NM",    "TANTO_NM",
                                    "EST_SEQ",       "EST_GOKEI_GAK", "IS_TASSEI", "BRANCH_NM", "EST_KENMEI",
                                    "TANTO_CD",      "KND_INP_DLV_YMD", "DLV_YMD_STR", "KND_TEMPDATA"};

// The sort keys of each order; only these texts ever reach the statement.
struct EsOrder {
    // Compared with AP_ORDER exactly, including upper and lower case.
    const char* Name;
    // A shorter list ends at the first nullptr; a full one has no end mark, so the reader must
    // also stop after four.
    const char* Keys[4];
};
// Each order ends with EST_SEQ, which settles the order of rows that are equal in the keys before
// it. TANTO_NM sorts by the code TANTO_CD, not by the name shown.
const EsOrder EsOrders[] = {
    {"DLV_YMD", {"DLV_YMD", "EST_SEQ", nullptr, nullptr}},
    {"EST_NO", {"EST_NO", "DLV_YMD", "EST_SEQ", nullptr}},
    {"EST_YMD", {"EST_YMD", "EST_NO", "EST_SEQ", nullptr}},
    {"CSTM_NM", {"CSTM_NM", "DLV_YMD", "EST_NO", "EST_SEQ"}},
    {"BRANCH_NM", {"BRANCH_NM", "DLV_YMD", "EST_NO", "EST_SEQ"}},
    {"TANTO_NM", {"TANTO_CD", "DLV_YMD", "EST_NO", "EST_SEQ"}},
    {"EST_KENMEI", {"EST_KENMEI", "DLV_YMD", "EST_NO", "EST_SEQ"}},
    {"EST_GOKEI_GAK", {"EST_GOKEI_GAK", "DLV_YMD", "EST_NO", "EST_SEQ"}},
    {"IS_TASSEI", {"IS_TASSEI", "DLV_YMD", "EST_NO", "EST_SEQ"}},
};

// An era date without the era name, leading zeros as blanks.
QString EsDateText(int Ymd)
{
    // Covers 0 and the -1 of a date not given; both show as an empty cell.
    if (Ymd <= 0)
        return QString();
    // Splits the number by its decimal places: 20010425 gives 2001, 4 and 25.
    const int y = Ymd / 10000, m = Ymd / 100 % 100, d = Ymd % 100;
    if (m < 1 || m > 12 || d < 1 || d > 31)
        return QString();
    // Catches what the range test lets through, such as 20010230.
    const QDate date(y, m, d);
    if (!date.isValid())
        return QString();
    // FormatWareki gets a day count from 30 December 1899, the zero day of Delphi dates: 20010425
    // becomes 37006.
    return FormatWareki(QStringLiteral("ze\".\"zm\".\"zd"), QDate(1899, 12, 30).daysTo(date));
}

} // namespace

QString TDMQBSTESTM::SearchSql(QVariantList* Values) const
{
    QVariantList v;
    // Stores the value and returns its placeholder, numbered by the new list size, so the first is
    // :P1. Each call makes a new number, even for a repeated value such as the link code. The
    // value itself never enters the text, so a % in it cannot disturb the later arg calls.
    auto bind = [&v](const QVariant& Value) {
        v << Value;
        return QStringLiteral(":P%1").arg(v.size());
    };
    const int link = TLK_EXEINFO.LinkCd;
    QStringList cols;
    for (const char* c : EsResultCols)
        cols << QStringLiteral("E.") + QString::fromLatin1(c);
    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM QB_ESDENPYO E");

    // The user's access group: the estimates of customers, staff,
    // departments and categories the group sees.
    const bool goodsCd = !AP_Goods_CD.isEmpty();
    const bool goodsGr = AP_Goods_Gr != -1;
    // True when no coded condition is set. Name, date, amount, number, PC and trade conditions do
    // not count, so a search by dates alone still gets the customer join below. Each coded
    // condition brings the link table of its own kind. The joins are inner ones: an estimate
    // without a matching link row drops out.
    const bool none = AP_Cstm_CD == -1 && AP_Tanto_CD == -1 && AP_Clss_CD == -1 && AP_Cstm_Cat == -1 && !goodsCd
                      && !goodsGr;
    // A goods search keeps the customer scope: it lists no estimate of a
    // customer the group does not see.
    if (AP_Cstm_CD != -1 || none || goodsCd || goodsGr)
        sql += QStringLiteral(" INNER JOIN QB_TOKULINK TL ON TL.CSTM_CD = E.CSTM_CD AND TL.LINK_CD = %1").arg(bind(link));
    if (AP_Tanto_CD != -1)
        sql += QStringLiteral(" INNER JOIN QB_TANTLINK AL ON AL.TANTO_CD = E.TANTO_CD AND AL.LINK_CD = %1").arg(bind(link));
    if (AP_Clss_CD != -1)
        sql += QStringLiteral(" INNER JOIN QB_CLSSLINK CL ON CL.CLSS_CD = E.CLSS_CD AND CL.LINK_CD = %1").arg(bind(link));
    if (AP_Cstm_Cat != -1)
        sql += QStringLiteral(" INNER JOIN QB_CATELINK KL ON KL.CSTM_CAT = E.CSTM_CAT AND KL.LINK_CD = %1").arg(bind(link));

    QStringList w;
    // Always adds one entry, so the WHERE built from this list is never empty.
    w << (AP_IS_HYOJI_ZEN ? QStringLiteral("E.IS_TASSEI IN (0, 1)") : QStringLiteral("E.IS_TASSEI = 0"));
    if (!AP_St_Estm_No.isEmpty())
        w << QStringLiteral("E.EST_NO >= %1").arg(bind(AP_St_Estm_No));
    if (!AP_Ed_Estm_No.isEmpty())
        w << QStringLiteral("E.EST_NO <= %1").arg(bind(AP_Ed_Estm_No));
    if (AP_St_Inp_YMD != -1)
        w << QStringLiteral("E.EST_YMD >= %1").arg(bind(AP_St_Inp_YMD));
    if (AP_Ed_Inp_YMD != -1)
        w << QStringLiteral("E.EST_YMD <= %1").arg(bind(AP_Ed_Inp_YMD));
    if (AP_St_Yotei_YMD != -1)
        w << QStringLiteral("E.DLV_YMD >= %1").arg(bind(AP_St_Yotei_YMD));
    if (AP_Ed_Yotei_YMD != -1)
        w << QStringLiteral("E.DLV_YMD <= %1").arg(bind(AP_Ed_Yotei_YMD));
    // A customer code takes precedence: when it is set, the name condition is ignored.
    if (AP_Cstm_CD != -1)
        w << QStringLiteral("E.CSTM_CD = %1").arg(bind(AP_Cstm_CD));
    else if (!AP_Cstm_NM.isEmpty())
        w << QStringLiteral("E.CSTM_NM LIKE %1 ESCAPE '\\'").arg(bind(QBSLList::LikeValue(AP_Cstm_NM, true)));
    if (AP_Tanto_CD != -1)
        w << QStringLiteral("E.TANTO_CD = %1").arg(bind(AP_Tanto_CD));
    // The marker lies far below zero because 0 and negative amounts are valid limits: a lower
    // limit of 0 does add a condition, unlike -1 in the date fields.
    if (AP_St_Estm_Gak != EstmNoGak)
        w << QStringLiteral("E.EST_GOKEI_GAK >= %1").arg(bind(AP_St_Estm_Gak.ToDouble()));
    if (AP_Ed_Estm_Gak != EstmNoGak)
        w << QStringLiteral("E.EST_GOKEI_GAK <= %1").arg(bind(AP_Ed_Estm_Gak.ToDouble()));
    if (AP_Clss_CD != -1)
        w << QStringLiteral("E.CLSS_CD = %1").arg(bind(AP_Clss_CD));
    if (AP_Cstm_Cat != -1)
        w << QStringLiteral("E.CSTM_CAT = %1").arg(bind(AP_Cstm_Cat));
    if (!AP_PC_IP.isEmpty())
        w << QStringLiteral("E.PC_ID = %1").arg(bind(AP_PC_IP.left(15)));
    if (AP_IS_QBPC)
        w << QStringLiteral("E.KND_TEMPDATA = 1");
    // The conditions share one subquery, so a single line must meet them all; goods on one line
    // and the trade on another do not match. IN instead of a join lists an estimate once even when
    // three of its lines match.
    if (AP_Trade_Seq != 0 || goodsCd || goodsGr) {
        QStringList m;
        if (goodsCd)
            m << QStringLiteral("M.GOODS_CD = %1").arg(bind(AP_Goods_CD.left(16)));
        if (goodsGr)
            m << QStringLiteral("M.GOODS_GR = %1").arg(bind(AP_Goods_Gr));
        if (AP_Trade_Seq != 0)
            m << QStringLiteral("M.TRADE_SEQ = %1").arg(bind(AP_Trade_Seq));
        w << QStringLiteral("E.EST_SEQ IN (SELECT M.EST_SEQ FROM QB_ESMEISAI M WHERE %1)")
                 .arg(m.join(QStringLiteral(" AND ")));
    }
    // A goods search also needs a line of goods (or a goods group) the
    // group sees.
    if (goodsCd)
        w << QStringLiteral("EXISTS (SELECT 1 FROM QB_ESMEISAI GM INNER JOIN QB_GODSLINK GL ON GL.GOODS_SEQ = "
                            "GM.GOODS_SEQ AND GL.LINK_CD = %1 WHERE GM.EST_SEQ = E.EST_SEQ)")
                 .arg(bind(link));
    if (goodsGr)
        w << QStringLiteral("EXISTS (SELECT 1 FROM QB_ESMEISAI RM INNER JOIN QB_GDGRLINK RL ON RL.GOODS_GR = "
                            "RM.GOODS_GR AND RL.LINK_CD = %1 WHERE RM.EST_SEQ = E.EST_SEQ)")
                 .arg(bind(link));
    sql += QStringLiteral(" WHERE ") + w.join(QStringLiteral(" AND "));

    // An AP_ORDER that matches no entry leaves the statement without ORDER BY, and the rows come
    // in whatever order the database gives.
    for (const EsOrder& o : EsOrders) {
        if (AP_ORDER != QLatin1String(o.Name))
            continue;
        QStringList keys;
        for (int i = 0; i < 4 && o.Keys[i]; ++i) {
            const QString k = QStringLiteral("E.") + QString::fromLatin1(o.Keys[i]);
            // The contract order keeps the key ascending when it turns.
            const bool keepAsc = AP_ORDER == QLatin1String("IS_TASSEI") && i == 3;
            // IS_TASSEI descending gives IS_TASSEI DESC, DLV_YMD DESC, EST_NO DESC, EST_SEQ: only
            // the fourth key stays ascending.
            keys << (AP_Is_Asc || keepAsc ? k : k + QStringLiteral(" DESC"));
        }
        sql += QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
        break;
    }
    if (Values)
        *Values = v;
    return sql;
}

void TDMQBSTESTM::Execute()
{
    // Created once and reused, so a list attached to qryDen keeps a valid pointer across searches;
    // this object owns it.
    if (!qryDen) {
        qryDen = new TFDQuery(this);
        qryDen->SetName(QStringLiteral("qryDen"));
    }
    // The old result is closed before its statement is replaced.
    if (qryDen->Active())
        qryDen->Close();
    qryDen->Connection = Connection();
    QVariantList v;
    qryDen->SQL->SetText(SearchSql(&v));
    // The list counts from 0 and the names from 1, so v[0] goes to P1. This must stay in step with
    // bind in SearchSql.
    for (int i = 0; i < v.size(); ++i)
        qryDen->ParamByName(QStringLiteral("P%1").arg(i + 1))->SetValue(v[i]);
    qryDen->Open();
    qryDen->First();
}

QString TDMQBSTESTM::DenText(const QString& FieldName, TFDQuery* Q)
{
    // Eof and Bof together mean a result without rows. Eof alone is not enough to return empty, as
    // it can also be set after moving past the last row.
    if (!Q || !Q->Active() || (Q->Eof() && Q->Bof()))
        return QString();
    TField* f = Q->FindField(FieldName);
    return f ? DenText(f) : QString();
}

QString TDMQBSTESTM::DenText(TField* Field)
{
    if (!Field)
        return QString();
    // Upper case makes the comparisons below independent of how the database spells column names.
    // Fields without a rule of their own show their stored text.
    const QString name = Field->GetFieldName().toUpper();
    if (name == QLatin1String("EST_YMD"))
        return EsDateText(Field->GetAsInteger());
    if (name == QLatin1String("DLV_YMD")) {
        TFDQuery* q = Field->DataSet();
        TField* knd = q ? q->FindField(QStringLiteral("KND_INP_DLV_YMD")) : nullptr;
        // Kind 2 shows the text in DLV_YMD_STR instead of the date. Without the kind column the
        // date is shown; without the text column the cell stays empty.
        if (knd && knd->GetAsInteger() == 2) {
            TField* str = q->FindField(QStringLiteral("DLV_YMD_STR"));
            return str ? str->GetAsString() : QString();
        }
        return EsDateText(Field->GetAsInteger());
    }
    // Null gives an empty cell but zero shows as 0; 61320 shows as 61,320.
    if (name == QLatin1String("EST_GOKEI_GAK"))
        return Field->GetIsNull() ? QString() : FormatFloat(QStringLiteral("#,0"), Field->GetAsFloat());
    if (name == QLatin1String("IS_TASSEI")) {
        if (Field->GetIsNull())
            return QString();
        // Any stored value other than 1 shows as not done; only null leaves the cell empty.
        return Field->GetAsInteger() == 1 ? QStringLiteral("済") : QStringLiteral("未");
    }
    return Field->GetAsString();
}
