/*
 * Turns one set of inquiry conditions into SQL text with bound values and runs it on one of two
 * read-only queries. Execute takes its whole statement from DenSql, while Execute2 goes through
 * Den2Sql, which leaves the conditions to DMQB_MASTER and adds only the columns and the order. The
 * constructor creates both queries and then hooks the display callbacks to qryDen by column name.
 * Some callbacks read a second column of the same row, which ties them to the column list of
 * DenSql. A filter set on qryDen outlives Execute and is dropped in DataModuleDestroy.
 */
#include "inventory/QBSTNyuSyu.h"

#include "core/TDMQB_MASTER.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <QHash>
#include <QStringList>

namespace {

// A LIKE pattern that finds Text anywhere; the typed %, _ and the escape
// character match only themselves.
QString NsContainsPattern(const QString& Text)
{
    QString s = Text;
    // The backslash has to be doubled first: done later, it would also double the backslashes put
    // before % and _. Typed 5%_a becomes %5\%\_a%, which works only in a LIKE that names the
    // backslash in its ESCAPE clause.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + s + QLatin1Char('%');
}

// BRANCH_NM and KND_DENPYO_INP must stay in this list even if no grid column shows them, because
// the partner and warehouse display texts look them up in the current row.
const char kDenColumns[] = "SELECT D.DENPYO_ID, D.CSTM_NM, D.SLIP_NO, D.DENPYO_OTLN, D.TRD_YMD, D.KND_DENPYO_INP,"
                           " D.IS_MUKO, D.BRANCH_NM, D.FRI_SOKO_NM, D.UKE_SOKO_NM FROM QB_NSDENPYO D";

// Stops before FROM: the text MakeNsSlipSQL delivers follows directly and has to supply the
// aliases D, M and S. The warehouse columns exist on both the head and the breakdown row, so those
// of the head carry the prefix D_ to keep the names distinct.
const char kDen2Columns[] =
    "SELECT D.DENPYO_ID AS D_DENPYO_ID, D.IS_MUKO, D.TRD_YMD, D.SLIP_NO, D.KND_DENPYO_INP, D.CSTM_CD, D.CSTM_NM,"
    " D.BRANCH_NM, D.TANTO_NM, D.CLSS_NM, D.DENPYO_OTLN, D.FRI_SOKO_CD AS D_FRI_SOKO_CD,"
    " D.UKE_SOKO_CD AS D_UKE_SOKO_CD, D.FRI_SOKO_NM AS D_FRI_SOKO_NM, D.UKE_SOKO_NM AS D_UKE_SOKO_NM,"
    " M.MEISAI_NO AS M_MEISAI_NO, M.INP_GOODS_CD, M.GOODS_NM, M.GOODS_TYPE, M.GOODS_UNIT, M.TRD_SU AS M_TRD_SU,"
    " M.MEISAI_OTLN, S.SOKO_MEISAI_NO, S.UKE_SOKO_CD, S.FRI_SOKO_CD, S.UKE_SOKO_NM, S.FRI_SOKO_NM,"
    " S.TRD_SU AS S_TRD_SU";

// The values are bound after Prepare and before Open, the same order Execute keeps for qryDen.
void OpenAtFirst(TFDQuery* Q, const TQBSqlText& Sql)
{
    Q->SQL->Text = Sql.Text;
    Q->Prepare();
    Sql.BindTo(Q);
    Q->Open();
    Q->First();
}

} // namespace

// Fields not set here keep the initial values of TLK_APNSIPDT. DenSql reads -1, an empty text and
// kAPIPDT_NoAmount as "no condition".
TLK_APNSIPDT NsDefaultConditions(int St_Trd_YMD, int Ed_Trd_YMD)
{
    TLK_APNSIPDT c;
    c.Is_Syuko = c.Is_Syuko_Mo = c.Is_Nyuko = c.Is_Nyuko_Mo = c.Is_Frikae = true;
    c.St_Trd_YMD = St_Trd_YMD;
    c.Ed_Trd_YMD = Ed_Trd_YMD;
    c.Order = true;
    c.Is_Dsp_Muko = false;
    return c;
}

TFMQBSTNyuSyu::TFMQBSTNyuSyu(TComponent* AOwner) : TDM_001(AOwner)
{
    SetName(QStringLiteral("FMQBSTNyuSyu"));
    qryDen = new TFDQuery(this);
    qryDen->SetName(QStringLiteral("qryDen"));
    qryDen->UpdateOptions.ReadOnly = true;
    qryDen2 = new TFDQuery(this);
    qryDen2->SetName(QStringLiteral("qryDen2"));
    qryDen2->UpdateOptions.ReadOnly = true;
    // Both queries exist by now; InstallDisplayTexts needs qryDen for its links.
    DataModuleCreate(this);
    InstallDisplayTexts();
}

TFMQBSTNyuSyu::~TFMQBSTNyuSyu()
{
    DataModuleDestroy(this);
}

void TFMQBSTNyuSyu::DataModuleDestroy(TObject* Sender)
{
    TDM_001::DataModuleDestroy(Sender);
    // Only qryDen can carry a filter from the screen, so the filter is switched off and emptied
    // here before the query closes.
    if (!qryDen)
        return;
    qryDen->SetFiltered(false);
    qryDen->SetFilter(QString());
    qryDen->Close();
}

void TFMQBSTNyuSyu::InstallDisplayTexts()
{
    TDataSetLinks* links = TDataSetLinks::Of(qryDen);
    links->Displays()[QStringLiteral("CSTM_NM")].OnGetText = &qryDenCSTM_NMGetText;
    links->Displays()[QStringLiteral("TRD_YMD")].OnGetText = &qryDenTRD_YMDGetText;
    links->Displays()[QStringLiteral("KND_DENPYO_INP")].OnGetText = &qryDenKND_DENPYO_INPGetText;
    links->Displays()[QStringLiteral("FRI_SOKO_NM")].OnGetText = &qryDenFRI_SOKO_NMGetText;
    links->Displays()[QStringLiteral("UKE_SOKO_NM")].OnGetText = &qryDenUKE_SOKO_NMGetText;
}

// Collects one parenthesised condition per entry in conds and joins them with AND at the end.
// Values never enter the text themselves: AddParam records the value and returns the text that is
// put in its place. Parameter names must therefore stay distinct within the statement.
TQBSqlText TFMQBSTNyuSyu::DenSql(const TLK_APNSIPDT& C)
{
    TQBSqlText out;
    out.Text = QString::fromLatin1(kDenColumns);
    QStringList conds;
    auto param = [&](const char* Name, const QVariant& Value) {
        return out.AddParam(QStringLiteral("NS_") + QLatin1String(Name), Value);
    };
    const int link = TLK_EXEINFO.LinkCd;

    // The leading 0 keeps the IN list valid when no kind is chosen. Issues and transfers alone
    // give 0,12,15,16,17. Kind 0 itself brings in no slip, since none of the three partner
    // branches below accepts it.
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
    conds << QStringLiteral("(D.KND_DENPYO_INP IN (%1))").arg(kinds.join(QLatin1Char(',')));

    // Partners: each side keeps to the partners of the user's link group,
    // whatever other condition is given, so that a goods, staff or
    // warehouse condition never shows the slips of a hidden partner.
    const QString tokuNm = QBFixedText(C.Toku_Nm);
    const QString sireNm = QBFixedText(C.Sire_Nm);
    // A partner condition counts only while a kind of its side is chosen. Code -1 with an empty
    // name means no condition; when both code and name are given, the code decides and the name is
    // ignored.
    const bool issueCond = (C.Is_Syuko || C.Is_Syuko_Mo) && (C.Toku_CD != -1 || !tokuNm.isEmpty());
    const bool rcptCond = (C.Is_Nyuko || C.Is_Nyuko_Mo) && (C.Sire_CD != -1 || !sireNm.isEmpty());
    {
        // Builds the branch of one side. With Toku_CD 120 the issue side becomes kinds 11,12 AND
        // CSTM_CD = :NS_TOKU_CD AND CSTM_CD in the QB_TOKULINK partners of the link group. The tag
        // keeps the parameter names of the two sides apart.
        auto side = [&](bool Cond, const char* Kinds, int Code, const QString& Name, const char* Table,
                        const char* Tag) {
            QString s = QStringLiteral("D.KND_DENPYO_INP IN (%1)").arg(QLatin1String(Kinds));
            const QString tag = QLatin1String(Tag);
            if (Cond) {
                if (Code != -1)
                    s += QStringLiteral(" AND D.CSTM_CD = :NS_%1_CD").arg(tag);
                else
                    s += QStringLiteral(" AND D.CSTM_NM LIKE :NS_%1_NM ESCAPE '\\'").arg(tag);
                if (Code != -1)
                    out.AddParam(QStringLiteral("NS_%1_CD").arg(tag), Code);
                else
                    out.AddParam(QStringLiteral("NS_%1_NM").arg(tag), NsContainsPattern(Name));
            }
            s += QStringLiteral(" AND D.CSTM_CD IN (SELECT CSTM_CD FROM %1 WHERE LINK_CD = :NS_%2_LINK)")
                     .arg(QLatin1String(Table), tag);
            out.AddParam(QStringLiteral("NS_%1_LINK").arg(tag), link);
            return QLatin1Char('(') + s + QLatin1Char(')');
        };
        // The branches are joined with OR, so a customer condition narrows the issues and leaves
        // chosen receipts and transfers in the list. Transfers are not tested for a partner at
        // all.
        QStringList ors;
        ors << side(issueCond, "11,12", C.Toku_CD, tokuNm, "QB_TOKULINK", "TOKU");
        ors << side(rcptCond, "13,14", C.Sire_CD, sireNm, "QB_SIRELINK", "SIRE");
        ors << QStringLiteral("(D.KND_DENPYO_INP IN (15,16,17))");
        conds << QLatin1Char('(') + ors.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }

    if (C.St_Trd_YMD != -1)
        conds << QStringLiteral("(D.TRD_YMD >= %1)").arg(param("ST_TRD_YMD", C.St_Trd_YMD));
    if (C.Ed_Trd_YMD != -1)
        conds << QStringLiteral("(D.TRD_YMD <= %1)").arg(param("ED_TRD_YMD", C.Ed_Trd_YMD));
    const QString otln = QBFixedText(C.Otln);
    if (!otln.isEmpty())
        conds << QStringLiteral("(D.DENPYO_OTLN LIKE %1 ESCAPE '\\')").arg(param("OTLN", NsContainsPattern(otln)));
    const QString user = QBFixedText(C.User_ID);
    if (!user.isEmpty())
        conds << QStringLiteral("(D.INP_ID = %1)").arg(param("INP_ID", user));
    const QString stNo = QBFixedText(C.St_Slip_No);
    const QString edNo = QBFixedText(C.Ed_Slip_No);
    if (!stNo.isEmpty())
        conds << QStringLiteral("(D.SLIP_NO >= %1)").arg(param("ST_SLIP_NO", stNo));
    if (!edNo.isEmpty())
        conds << QStringLiteral("(D.SLIP_NO <= %1)").arg(param("ED_SLIP_NO", edNo));
    if (C.Tanto_CD != -1) {
        // Registered in a statement of its own because C++ does not fix the order in which the
        // arguments of one call are evaluated; the code thus always comes before the link
        // parameter. A staff code outside the user's link group finds no slip.
        const QString p = param("TANTO_CD", C.Tanto_CD);
        conds << QStringLiteral("(D.TANTO_CD = %1 AND EXISTS (SELECT 1 FROM QB_TANTLINK TL WHERE TL.TANTO_CD ="
                                " D.TANTO_CD AND TL.LINK_CD = %2))")
                     .arg(p, param("TANTO_LINK", link));
    }
    if (C.Clss_CD != -1) {
        const QString p = param("CLSS_CD", C.Clss_CD);
        conds << QStringLiteral("(D.CLSS_CD = %1 AND EXISTS (SELECT 1 FROM QB_CLSSLINK CL WHERE CL.CLSS_CD ="
                                " D.CLSS_CD AND CL.LINK_CD = %2))")
                     .arg(p, param("CLSS_LINK", link));
    }
    // In SQL a NULL is not <> 1 either, so a slip without a value in IS_MUKO is left out as well.
    if (!C.Is_Dsp_Muko)
        conds << QStringLiteral("(D.IS_MUKO <> 1)");

    // Lines; quantities are stored times 10000, the raw fixed-point value.
    const QString goodsCd = QBFixedText(C.Goods_CD);
    const QString goodsNm = QBFixedText(C.Goods_Nm);
    const bool stSu = C.St_Trd_Su != kAPIPDT_NoAmount;
    const bool edSu = C.Ed_Trd_Su != kAPIPDT_NoAmount;
    if (!goodsCd.isEmpty() || !goodsNm.isEmpty() || stSu || edSu) {
        // All line conditions go into one EXISTS, so a single line has to meet them together:
        // goods A with 5 and goods B with 20 do not satisfy "goods A, at least 10". EXISTS also
        // keeps a slip to one row however many lines match.
        QStringList lc{QStringLiteral("ML.DENPYO_ID = D.DENPYO_ID")};
        if (!goodsCd.isEmpty())
            lc << QStringLiteral("ML.GOODS_CD = %1").arg(param("GOODS_CD", goodsCd));
        else if (!goodsNm.isEmpty())
            lc << QStringLiteral("ML.GOODS_NM LIKE %1 ESCAPE '\\'").arg(param("GOODS_NM", NsContainsPattern(goodsNm)));
        // Raw() gives the stored scale directly: a lower limit of 2.5 is bound as 25000.
        if (stSu)
            lc << QStringLiteral("ML.TRD_SU >= %1").arg(param("ST_TRD_SU", static_cast<qlonglong>(C.St_Trd_Su.Raw())));
        if (edSu)
            lc << QStringLiteral("ML.TRD_SU <= %1").arg(param("ED_TRD_SU", static_cast<qlonglong>(C.Ed_Trd_Su.Raw())));
        if (!goodsCd.isEmpty() || !goodsNm.isEmpty())
            lc << QStringLiteral("ML.GOODS_SEQ IN (SELECT GOODS_SEQ FROM QB_GODSLINK WHERE LINK_CD = %1)")
                      .arg(param("GOODS_LINK", link));
        conds << QStringLiteral("(EXISTS (SELECT 1 FROM QB_NSMEISAI ML WHERE %1))").arg(lc.join(QStringLiteral(" AND ")));
    }
    // As with the lines, one breakdown row must carry both warehouses when both are given.
    if (C.FSoko_CD != -1 || C.USoko_CD != -1) {
        QStringList sc{QStringLiteral("SB.DENPYO_ID = D.DENPYO_ID")};
        if (C.FSoko_CD != -1)
            sc << QStringLiteral("SB.FRI_SOKO_CD = %1").arg(param("FSOKO_CD", C.FSoko_CD));
        if (C.USoko_CD != -1)
            sc << QStringLiteral("SB.UKE_SOKO_CD = %1").arg(param("USOKO_CD", C.USoko_CD));
        conds << QStringLiteral("(EXISTS (SELECT 1 FROM QB_NSSOKO SB WHERE %1))").arg(sc.join(QStringLiteral(" AND ")));
    }
    // DENPYO_ID follows the date in the same direction, so slips of one day have a fixed order
    // that reverses with the list. WHERE always has something after it, because the kind and
    // partner conditions are added unconditionally.
    const QString dir = C.Order ? QStringLiteral("ASC") : QStringLiteral("DESC");
    out.Text += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "))
        + QStringLiteral(" ORDER BY D.TRD_YMD %1, D.DENPYO_ID %1").arg(dir);
    return out;
}

TQBSqlText TFMQBSTNyuSyu::Den2Sql(const TLK_APNSIPDT& C)
{
    TQBSqlText where;
    DMQB_MASTER->MakeNsSlipSQL(C, where);
    // The copy carries over the parameters MakeNsSlipSQL registered; only the text is replaced
    // below.
    TQBSqlText out = where;
    // The direction applies to the slips. Lines and breakdown rows stay ascending, so a slip reads
    // from its first line down even in a descending list.
    const QString dir = C.Order ? QStringLiteral("ASC") : QStringLiteral("DESC");
    out.Text = QString::fromLatin1(kDen2Columns) + where.Text
        + QStringLiteral(" ORDER BY D.TRD_YMD %1, D.DENPYO_ID %1, M.MEISAI_NO ASC, S.SOKO_MEISAI_NO ASC").arg(dir);
    return out;
}

void TFMQBSTNyuSyu::Execute(const TLK_APNSIPDT& pLK_APNSIPDT)
{
    if (qryDen->Active())
        qryDen->Close();
    // Only the switch is turned off; the filter text stays and applies to the new rows once it is
    // switched on again.
    qryDen->SetFiltered(false);
    const TQBSqlText sql = DenSql(pLK_APNSIPDT);
    qryDen->SQL->Text = sql.Text;
    qryDen->Prepare();
    sql.BindTo(qryDen);
    qryDen->Open();
    // Has to come before First, so that the cursor lands on the first row that passes the filter.
    qryDen->SetFiltered(true);
    qryDen->First();
}

void TFMQBSTNyuSyu::Execute2(const TLK_APNSIPDT& pLK_APNSIPDT)
{
    if (qryDen2->Active())
        qryDen2->Close();
    OpenAtFirst(qryDen2, Den2Sql(pLK_APNSIPDT));
}

// ---- display texts ------------------------------------------------------------

QString TFMQBSTNyuSyu::PartnerText(const QString& Name, const QString& Branch)
{
    if (Branch.isEmpty())
        return Name;
    return Name + QStringLiteral("／") + Branch;
}

QString TFMQBSTNyuSyu::DateText(int Ymd)
{
    if (Ymd <= 0)
        return QString();
    // A list shows the few dates of its period over and over: each is
    // formatted once.
    static QHash<int, QString> cache;
    // The cache is static and has no lock: all instances share it, and calls have to come from one
    // thread.
    const auto it = cache.constFind(Ymd);
    if (it != cache.constEnd())
        return *it;
    QString text;
    // A number that is no valid date shows as an empty text instead of breaking the list. The
    // empty result is cached too, so the failing conversion is not repeated for each row.
    try {
        text = FormatWareki(QStringLiteral("zm.zd"), YmdToDate(Ymd));
    } catch (...) {
        text.clear();
    }
    // Bounds the memory: once more than 4096 dates are held, the next new one empties the cache
    // and starts it again with one entry.
    if (cache.size() > 4096)
        cache.clear();
    cache.insert(Ymd, text);
    return text;
}

QString TFMQBSTNyuSyu::KindText(int Kind)
{
    // The transfer kinds 15 to 17 have no word here and show as empty.
    switch (Kind) {
    case 11:
        return QStringLiteral("出庫返品");
    case 12:
        return QStringLiteral("出庫");
    case 13:
        return QStringLiteral("入庫");
    case 14:
        return QStringLiteral("入庫返品");
    default:
        return QString();
    }
}

QString TFMQBSTNyuSyu::qryDenCSTM_NMGetText(TField* Sender)
{
    TField* branch = Sender->DataSet()->FindField(QStringLiteral("BRANCH_NM"));
    // Without a BRANCH_NM column the name is shown alone, as for an empty branch.
    return PartnerText(Sender->GetAsString(), branch ? branch->GetAsString() : QString());
}

QString TFMQBSTNyuSyu::qryDenTRD_YMDGetText(TField* Sender)
{
    return Sender->GetIsNull() ? QString() : DateText(Sender->GetAsInteger());
}

QString TFMQBSTNyuSyu::qryDenKND_DENPYO_INPGetText(TField* Sender)
{
    return KindText(Sender->GetAsInteger());
}

QString TFMQBSTNyuSyu::qryDenFRI_SOKO_NMGetText(TField* Sender)
{
    TField* kind = Sender->DataSet()->FindField(QStringLiteral("KND_DENPYO_INP"));
    // Kind 15 hides the issuing warehouse and kind 16 the receiving one in the next callback, so
    // kind 17 shows both. If the kind column is missing, the stored name is shown.
    return kind && kind->GetAsInteger() == 15 ? QString() : Sender->GetAsString();
}

QString TFMQBSTNyuSyu::qryDenUKE_SOKO_NMGetText(TField* Sender)
{
    TField* kind = Sender->DataSet()->FindField(QStringLiteral("KND_DENPYO_INP"));
    return kind && kind->GetAsInteger() == 16 ? QString() : Sender->GetAsString();
}
