/*
 * Sums sales, gross profit or stock quantities per month in the database and places each row in a
 * month table by its distance from the first month. A caller takes a zeroed table from EmptyMonths
 * and hands it, with the same BeginYM, to LoadMonths or LoadStockMonths, which add into it. Both
 * loaders share the query qryJisseki, so one result has to be closed before the next statement is
 * set.
 */
#include "reports/QBDMJisseki.h"

#include "platform/db/FDQuery.h"

namespace {

// Closes the query when the scope ends, also on an early return or an exception.
struct TJissekiCloser {
    TFDQuery* Q;
    ~TJissekiCloser() { Q->Close(); }
};

} // namespace

TDMJisseki::TDMJisseki(TComponent* AOwner) : TDM_001(AOwner)
{
    qryJisseki = new TFDQuery(this);
    qryJisseki->SetName(QStringLiteral("qryJisseki"));
    DataModuleCreate(this);
}

TDMJisseki::~TDMJisseki() = default;

std::vector<TJissekiMonth> TDMJisseki::EmptyMonths(int BeginYM)
{
    std::vector<TJissekiMonth> r(36);
    int y = BeginYM / 100, m = BeginYM % 100;
    // Ym is a decimal YYYYMM, so the year is carried by hand: from 202311 the entries run 202311,
    // 202312, 202401 and so on.
    for (TJissekiMonth& e : r) {
        e.Ym = y * 100 + m;
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return r;
}

int TDMJisseki::MonthIndex(int BeginYM, int Ym)
{
    // The month difference may be negative and is made up by the years: 202402 seen from 202311
    // gives 1 * 12 + (2 - 11) = 3.
    return (Ym / 100 - BeginYM / 100) * 12 + (Ym % 100 - BeginYM % 100);
}

void TDMJisseki::LoadMonths(TJissekiSubject Subject, const QString& Code, int BeginYM, int EndYM,
                            std::vector<TJissekiMonth>& List)
{
    QString from, where;
    QVariant code;
    bool ok = true;
    // The three numeric subjects can clear ok; a goods code is bound as text, so it may hold
    // letters and keeps leading zeros.
    switch (Subject) {
    case TJissekiSubject::jsCstm:
        from = QStringLiteral("QB_MOTHAMNT M");
        where = QStringLiteral("M.CSTM_CD = :CODE");
        code = Code.toInt(&ok);
        break;
    case TJissekiSubject::jsTanto:
        from = QStringLiteral("QB_MOTHAMNT M INNER JOIN QB_TOKUMSTR T ON M.CSTM_CD = T.CSTM_CD");
        where = QStringLiteral("M.TANTO_CD = :CODE");
        code = Code.toInt(&ok);
        break;
    case TJissekiSubject::jsGoods:
        from = QStringLiteral("QB_MOTHAMNT M INNER JOIN QB_GODSMSTR G ON M.GOODS_SEQ = G.GOODS_SEQ");
        where = QStringLiteral("G.GOODS_CD = :CODE");
        code = Code;
        break;
    case TJissekiSubject::jsGroup:
        from = QStringLiteral("QB_MOTHAMNT M INNER JOIN QB_GODSMSTR G ON M.GOODS_SEQ = G.GOODS_SEQ");
        where = QStringLiteral("M.GOODS_GR = :CODE");
        code = Code.toInt(&ok);
        break;
    }
    // A code that is no number finds nothing.
    if (!ok)
        return;
    TFDQuery* q = qryJisseki;
    q->Close();
    // Only the fixed texts chosen above become part of the statement; the code itself goes in as a
    // parameter.
    q->SQL->SetText(QStringLiteral("SELECT M.PROC_YM, SUM(M.JUN_GAK) AS URI, SUM(M.ARARI_GAK) AS ARARI FROM %1 "
                                   "WHERE M.IS_TOKUISAKI = 1 AND %2 AND M.PROC_YM BETWEEN :BEGIN_YM AND :END_YM "
                                   "GROUP BY M.PROC_YM ORDER BY M.PROC_YM")
                        .arg(from, where));
    q->ParamByName(QStringLiteral("CODE"))->SetValue(code);
    q->ParamByName(QStringLiteral("BEGIN_YM"))->SetAsInteger(BeginYM);
    q->ParamByName(QStringLiteral("END_YM"))->SetAsInteger(EndYM);
    TJissekiCloser closer{q};
    q->Open();
    for (; !q->Eof(); q->Next()) {
        const int i = MonthIndex(BeginYM, q->FieldByName(QStringLiteral("PROC_YM"))->GetAsInteger());
        if (i < 0 || i >= static_cast<int>(List.size()))
            continue;
        // Adds to what the table holds, so a second load into the same table sums both.
        List[i].Uri += q->FieldByName(QStringLiteral("URI"))->GetAsCurrency();
        List[i].Arari += q->FieldByName(QStringLiteral("ARARI"))->GetAsCurrency();
    }
}

bool TDMJisseki::LoadStockMonths(const QString& Code, int BeginYM, int EndYM, std::vector<TJissekiMonth>& List,
                                 QString& Unit)
{
    // Cleared first, so that unknown goods do not leave the unit of an earlier call.
    Unit.clear();
    TFDQuery* q = qryJisseki;
    q->Close();
    q->SQL->SetText(QStringLiteral("SELECT GOODS_SEQ, GOODS_UNIT FROM QB_GODSMSTR WHERE GOODS_CD = :GOODS_CD"));
    q->ParamByName(QStringLiteral("GOODS_CD"))->SetAsString(Code);
    int seq = 0;
    {
        // Ends with this block, because the same query object takes the stock statement next.
        TJissekiCloser closer{q};
        q->Open();
        if (q->Eof())
            return false;
        seq = q->FieldByName(QStringLiteral("GOODS_SEQ"))->GetAsInteger();
        Unit = q->FieldByName(QStringLiteral("GOODS_UNIT"))->GetAsString();
    }
    // Every month of the goods' totals, with the stock of its own
    // warehouses (kind 1) of that month; a month without warehouse rows
    // counts 0.
    q->SQL->SetText(QStringLiteral(
        "SELECT G.PROC_YM, SUM(S.STOCK_SU) AS STOCK_SU FROM QB_GODSAMNT G "
        "LEFT JOIN QB_SOKOAMNT S ON S.GOODS_SEQ = G.GOODS_SEQ AND S.PROC_YM = G.PROC_YM "
        "AND S.SOKO_CD IN (SELECT K.SOKO_CD FROM QB_SOKOMSTR K WHERE K.KND_SOKO = 1) "
        "WHERE G.GOODS_SEQ = :GOODS_SEQ AND G.PROC_YM BETWEEN :BEGIN_YM AND :END_YM "
        "GROUP BY G.PROC_YM, G.STOCK_GAK_NUKI ORDER BY G.PROC_YM"));
    q->ParamByName(QStringLiteral("GOODS_SEQ"))->SetAsInteger(seq);
    q->ParamByName(QStringLiteral("BEGIN_YM"))->SetAsInteger(BeginYM);
    q->ParamByName(QStringLiteral("END_YM"))->SetAsInteger(EndYM);
    TJissekiCloser closer{q};
    q->Open();
    for (; !q->Eof(); q->Next()) {
        const int i = MonthIndex(BeginYM, q->FieldByName(QStringLiteral("PROC_YM"))->GetAsInteger());
        if (i < 0 || i >= static_cast<int>(List.size()))
            continue;
        // The sum is an integer in ten-thousandths: 125000 becomes 12.5. Since STOCK_GAK_NUKI is
        // grouped too, a month may come in several rows, which the addition brings together.
        List[i].Uri += Currency::FromRaw(q->FieldByName(QStringLiteral("STOCK_SU"))->GetAsLargeInt());
    }
    return true;
}
