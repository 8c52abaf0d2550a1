// TDMQB_MASTER: own bank accounts, their history, payment terms and the
// split of planned amounts into payment ways.
#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "util/ssStrUtils.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringList>
#include <memory>

namespace {

// The amount of a way: 1 cash, 2 deposit transfer, 3 automatic debit,
// every other code bills.
Currency& OtherBank_Way(TAgeUtiwake& U, int Kind)
{
    // Returns a reference into U, so callers change the amount in place. Codes such as 4 and 5
    // both lead to DRFT_GAK, which is why Calc_AgeUtiwake compares addresses and not codes.
    switch (Kind) {
    case 1:
        return U.CASH_GAK;
    case 2:
        return U.YOKIN_GAK;
    case 3:
        return U.WITHDROW_GAK;
    default:
        return U.DRFT_GAK;
    }
}

Currency OtherBank_Total(const TAgeUtiwake& U)
{
    return U.CASH_GAK + U.YOKIN_GAK + U.WITHDROW_GAK + U.DRFT_GAK;
}

// Amount x Rate percent, cut to whole yen toward zero, exactly.
Currency OtherBank_Share(Currency Amount, Currency RatePercent)
{
    // Both raw values carry the factor Scale, so the product carries it twice. 128 bits hold that
    // product where 64 could overflow.
    const __int128 prod = static_cast<__int128>(Amount.Raw()) * RatePercent.Raw();
    const __int128 unit = static_cast<__int128>(100) * Currency::Scale * Currency::Scale;
    // 1001 yen at 33.5 percent is 335.335 and gives 335; -1001 gives -335, so an increase and an
    // equal decrease cancel out.
    const __int128 yen = prod / unit; // truncates toward zero
    return Currency::FromRaw(static_cast<std::int64_t>(yen * Currency::Scale));
}

} // namespace

TFDQuery* TDMQB_MASTER::NewOtherQuery(const QString& Sql)
{
    // Created without an owner and not yet opened: the caller must free it, which the methods here
    // do through unique_ptr, and set the parameters before Open.
    auto* q = new TFDQuery(nullptr);
    q->Connection = Connection();
    q->SQL->Text = Sql;
    return q;
}

void TDMQB_MASTER::OtherMessage(int ErrNo, const QString& Text)
{
    // A handler receives number and text separately. Without one the text goes to the log,
    // prefixed with the number if that is above 0.
    if (OnOtherMessage)
        OnOtherMessage(ErrNo, Text);
    else
        qInfo().noquote() << (ErrNo > 0 ? QStringLiteral("[%1] ").arg(ErrNo) : QString()) + Text;
}

// Both lists grow in step, so the BANK_SEQ of a display line is found at the same offset from
// where the additions began. The lists are not cleared first, and an empty table still returns
// true.
bool TDMQB_MASTER::GetBankInfo(TStrings* BankList, TStrings* BankSEQList)
{
    std::unique_ptr<TFDQuery> q(NewOtherQuery(QStringLiteral(
        "SELECT BANK_SEQ, BANK_NAME, KND_YOKIN, KOUZA_NO FROM QB_BANKMSTR ORDER BY BANK_SEQ")));
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        QString name = q->FieldByName(QStringLiteral("BANK_NAME"))->AsString;
        // The width is measured by ByteLength, not in characters: a name of 30 gets 12 blanks. A
        // name of 42 or more is kept whole and pushes the account columns right.
        const int pad = 42 - ByteLength(name);
        if (pad > 0)
            name += QString(pad, QLatin1Char(' '));
        BankList->Add(name + QLatin1Char(' ')
                      + KouzaNameSeikyu(q->FieldByName(QStringLiteral("KND_YOKIN"))->AsInteger)
                      + QLatin1Char(' ') + q->FieldByName(QStringLiteral("KOUZA_NO"))->AsString);
        BankSEQList->Add(QString::number(q->FieldByName(QStringLiteral("BANK_SEQ"))->AsInteger));
    }
    return true;
}

// Compares the account with the history row it points to and writes nothing; MaintenanceBankHist
// makes the new row and does not repeat this check.
bool TDMQB_MASTER::IsNeedInsBankHist(int LK_BANK_SEQ)
{
    std::unique_ptr<TFDQuery> q(NewOtherQuery(QStringLiteral(
        "SELECT B.BANK_NAME, B.KND_YOKIN, B.KOUZA_NO, B.KOUZA_NM, B.KOUZA_KANA, H.BANK_HIST_SEQ AS H_SEQ,"
        " H.BANK_NAME AS H_BANK_NAME, H.KND_YOKIN AS H_KND_YOKIN, H.KOUZA_NO AS H_KOUZA_NO,"
        " H.KOUZA_NM AS H_KOUZA_NM, H.KOUZA_KANA AS H_KOUZA_KANA"
        " FROM QB_BANKMSTR B LEFT OUTER JOIN QB_BANKHIST H ON H.BANK_HIST_SEQ = B.BANK_HIST_SEQ"
        " WHERE B.BANK_SEQ = :BANK_SEQ")));
    q->ParamByName(QStringLiteral("BANK_SEQ"))->AsInteger = LK_BANK_SEQ;
    q->Open();
    // No such account, so there is nothing to record.
    if (q->IsEmpty())
        return false;
    // The outer join found no history row. One is needed once the account has a name; an unnamed
    // account does not need any.
    if (q->FieldByName(QStringLiteral("H_SEQ"))->IsNull)
        return !q->FieldByName(QStringLiteral("BANK_NAME"))->AsString().isEmpty();
    if (q->FieldByName(QStringLiteral("KND_YOKIN"))->AsInteger != q->FieldByName(QStringLiteral("H_KND_YOKIN"))->AsInteger)
        return true;
    for (const char* col : {"BANK_NAME", "KOUZA_NO", "KOUZA_NM", "KOUZA_KANA"}) {
        const QString c = QString::fromLatin1(col);
        if (q->FieldByName(c)->AsString() != q->FieldByName(QStringLiteral("H_") + c)->AsString())
            return true;
    }
    return false;
}

// Adds a history row even if nothing changed, then points the account and the invoice styles to
// it. Returns the new number, or 0 if the account does not exist.
int TDMQB_MASTER::MaintenanceBankHist(int LK_BANK_SEQ)
{
    TFDConnection* conn = Connection();
    std::unique_ptr<TFDQuery> q(NewOtherQuery(QStringLiteral("SELECT * FROM QB_BANKMSTR WHERE BANK_SEQ = :BANK_SEQ")));
    q->ParamByName(QStringLiteral("BANK_SEQ"))->AsInteger = LK_BANK_SEQ;
    q->Open();
    if (q->IsEmpty())
        return 0;
    // The history row keeps every column it shares with the account (the
    // printed data, and the codes where the history has them).
    std::unique_ptr<TFDQuery> h(NewOtherQuery(QStringLiteral("SELECT * FROM QB_BANKHIST WHERE 1 = 0")));
    // The condition yields no rows; the query is opened for its column list alone.
    h->Open();
    QStringList cols;
    QStringList params;
    QVariantList values;
    for (int i = 0; i < h->FieldCount(); ++i) {
        const QString n = h->Fields(i)->GetFieldName().toUpper();
        // The history key gets its own new number below and must not be taken from the account,
        // whose column of that name points to the previous row.
        if (n == QLatin1String("BANK_HIST_SEQ"))
            continue;
        TField* f = q->FindField(n);
        // Columns the account lacks are left out of the insert. The name becomes part of the SQL
        // text, so it must also be a plain identifier.
        if (!f || !QRegularExpression(QStringLiteral("^[A-Z_][A-Z0-9_$]*$")).match(n).hasMatch())
            continue;
        cols << n;
        params << QStringLiteral(":") + n;
        values << f->GetValue();
    }
    // Taken inside the caller's transaction, after its serialising lock row.
    const int seq = conn->ExecSQLScalar(QStringLiteral("SELECT MAX(BANK_HIST_SEQ) FROM QB_BANKHIST")).toInt() + 1;
    // :BANK_HIST_SEQ is the first marker of the insert, so its value must lead the list. On an
    // empty history table MAX is NULL, which gives number 1.
    values.prepend(seq);
    conn->ExecSQL(QStringLiteral("INSERT INTO QB_BANKHIST (BANK_HIST_SEQ, %1) VALUES (:BANK_HIST_SEQ, %2)")
                      .arg(cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
                  values);
    conn->ExecSQL(QStringLiteral("UPDATE QB_BANKMSTR SET BANK_HIST_SEQ = :BANK_HIST_SEQ WHERE BANK_SEQ = :BANK_SEQ"),
                  {seq, LK_BANK_SEQ});
    // A style has three account slots, each with its own history column; i = 2 sets BANK_HIST_SEQ2
    // where BANK_SEQ2 is this account. The slots are updated one by one because they may name
    // different accounts.
    for (int i = 1; i <= 3; ++i)
        conn->ExecSQL(QStringLiteral("UPDATE QB_BLSTYLE SET BANK_HIST_SEQ%1 = :BANK_HIST_SEQ WHERE BANK_SEQ%1 = :BANK_SEQ").arg(i),
                      {seq, LK_BANK_SEQ});
    return seq;
}

TRcvPayInfo TDMQB_MASTER::Get_PayInfo(int LK_CSTM_CD)
{
    TRcvPayInfo r;
    std::unique_ptr<TFDQuery> q(NewOtherQuery(QStringLiteral(
        "SELECT IS_DRF_RIT, PAY_MAX_GAK, KND_PAY1, KND_PAY2, PAY_OVERPAYSELKND, PAY_1111_RIT, PAY_1112_RIT,"
        " PAY_AUTO_RIT, PAY_DRFT_RIT FROM QB_SIREMSTR WHERE CSTM_CD = :CSTM_CD")));
    q->ParamByName(QStringLiteral("CSTM_CD"))->AsInteger = LK_CSTM_CD;
    q->Open();
    // An unknown supplier yields the default record, not an error.
    if (q->IsEmpty())
        return r;
    // The rate columns hold hundredths of a percent; the record holds percent.
    auto rate = [&](const char* col) {
        // A stored 2550 becomes raw 255000, which is 25.50 percent. Widening to 64 bits comes
        // before the multiplication.
        return Currency::FromRaw(static_cast<std::int64_t>(q->FieldByName(QString::fromLatin1(col))->AsInteger) * 100);
    };
    r.IS_RATE = q->FieldByName(QStringLiteral("IS_DRF_RIT"))->AsInteger;
    r.MAX_GAK = q->FieldByName(QStringLiteral("PAY_MAX_GAK"))->AsCurrency;
    r.KND_1 = q->FieldByName(QStringLiteral("KND_PAY1"))->AsInteger;
    r.KND_2 = q->FieldByName(QStringLiteral("KND_PAY2"))->AsInteger;
    r.OVERPAYSELKND = q->FieldByName(QStringLiteral("PAY_OVERPAYSELKND"))->AsInteger;
    r.CASH_RIT = rate("PAY_1111_RIT");
    r.YOKIN_RIT = rate("PAY_1112_RIT");
    r.AUTO_RIT = rate("PAY_AUTO_RIT");
    r.DRFT_RIT = rate("PAY_DRFT_RIT");
    return r;
}

TAgeUtiwake TDMQB_MASTER::Calc_AgeUtiwake(const TAgeUtiwake& AUtiwake, Currency AGak, const TRcvPayInfo& APayInfo,
                                          bool IsReCalc)
{
    TAgeUtiwake r;
    Currency amount = AGak;
    // A recalculation pools the old amounts with AGak and splits the sum afresh into an empty
    // record. Otherwise the old split stays and AGak alone is distributed on top of it.
    if (IsReCalc)
        amount = OtherBank_Total(AUtiwake) + AGak;
    else
        r = AUtiwake;

    if (APayInfo.IS_RATE == 1) {
        // Each way its rate's share; what the cuts leave goes to the way of
        // the largest rate (the first of them on a tie).
        const Currency rates[4] = {APayInfo.CASH_RIT, APayInfo.YOKIN_RIT, APayInfo.AUTO_RIT, APayInfo.DRFT_RIT};
        Currency* ways[4] = {&r.CASH_GAK, &r.YOKIN_GAK, &r.WITHDROW_GAK, &r.DRFT_GAK};
        Currency given;
        int largest = 0;
        // 1001 yen at 50, 30, 20 and 0 percent gives 500, 300 and 200; the remaining 1 goes to
        // cash, making 501. The parts thus add up to the amount even if the rates do not total
        // 100, and with all rates 0 everything goes to cash.
        for (int i = 0; i < 4; ++i) {
            const Currency s = OtherBank_Share(amount, rates[i]);
            *ways[i] += s;
            given += s;
            if (rates[i] > rates[largest])
                largest = i;
        }
        *ways[largest] += amount - given;
        return r;
    }

    if (APayInfo.OVERPAYSELKND != 0) {
        // The whole bucket goes one way: the first within the limit, else
        // the second.
        const Currency total = OtherBank_Total(r) + amount;
        // The limit is tested against old and new amounts together, but just the new amount moves:
        // with a limit of 100000, 80000 present and 30000 added, the 30000 goes to the second way
        // and the 80000 stays.
        OtherBank_Way(r, total <= APayInfo.MAX_GAK ? APayInfo.KND_1 : APayInfo.KND_2) += amount;
        return r;
    }

    Currency& way1 = OtherBank_Way(r, APayInfo.KND_1);
    Currency& way2 = OtherBank_Way(r, APayInfo.KND_2);
    // Both codes lead to the same field, so there is nothing to divide at the limit.
    if (&way1 == &way2) {
        way1 += amount;
    } else if (amount >= Currency()) {
        // What the first way already holds uses up the limit: with MAX_GAK 100000, 80000 present
        // and 50000 added, 20000 goes to the first way and 30000 to the second.
        Currency room = APayInfo.MAX_GAK - way1;
        // If the first way is already over the limit, a negative room would pull money out of it;
        // with 0 the whole amount goes to the second way.
        if (room < Currency())
            room = Currency();
        const Currency to1 = amount < room ? amount : room;
        way1 += to1;
        way2 += amount - to1;
    } else {
        // A decrease comes out of the second way first.
        const Currency want = -amount;
        // A second way at or below 0 has nothing to give, so the whole decrease falls on the
        // first.
        Currency from2 = way2 > Currency() ? way2 : Currency();
        if (from2 > want)
            from2 = want;
        way2 -= from2;
        // With 80000 and 30000 held, a decrease of 50000 empties the second way and leaves 60000
        // in the first. The first way has no lower bound and may become negative.
        way1 -= want - from2;
    }
    return r;
}

bool TDMQB_MASTER::Get_AgeAmnt(bool IsTokuisaki, int LK_CSTM_CD, int LK_YOTEI_YMD, TAgeAmnt& ARec)
{
    // Reset before the query, so a result of false leaves a blank record and not values from an
    // earlier call.
    ARec = TAgeAmnt();
    std::unique_ptr<TFDQuery> q(NewOtherQuery(QStringLiteral(
        "SELECT CASH_GAK, YOKIN_GAK, WITHDROW_GAK, DRFT_GAK, FB_PAY_GAK, IS_ADMIT, ADMIT_USER_ID, UPD_SEQNO"
        " FROM QB_AGEAMNT WHERE IS_TOKUISAKI = :IS_TOKUISAKI AND CSTM_CD = :CSTM_CD AND PROC_YMD = :PROC_YMD"
        " AND IS_KAISHU = 0")));
    q->ParamByName(QStringLiteral("IS_TOKUISAKI"))->AsInteger = IsTokuisaki ? 1 : 0;
    q->ParamByName(QStringLiteral("CSTM_CD"))->AsInteger = LK_CSTM_CD;
    q->ParamByName(QStringLiteral("PROC_YMD"))->AsInteger = LK_YOTEI_YMD;
    q->Open();
    if (q->IsEmpty())
        return false;
    ARec.CASH_GAK = q->FieldByName(QStringLiteral("CASH_GAK"))->AsCurrency;
    ARec.YOKIN_GAK = q->FieldByName(QStringLiteral("YOKIN_GAK"))->AsCurrency;
    ARec.WITHDROW_GAK = q->FieldByName(QStringLiteral("WITHDROW_GAK"))->AsCurrency;
    ARec.DRFT_GAK = q->FieldByName(QStringLiteral("DRFT_GAK"))->AsCurrency;
    ARec.FB_PAY_GAK = q->FieldByName(QStringLiteral("FB_PAY_GAK"))->AsCurrency;
    ARec.IS_ADMIT = q->FieldByName(QStringLiteral("IS_ADMIT"))->AsInteger;
    QBSetFixed(ARec.ADMIT_USER_ID, q->FieldByName(QStringLiteral("ADMIT_USER_ID"))->AsString);
    ARec.UPD_SEQNO = q->FieldByName(QStringLiteral("UPD_SEQNO"))->AsInteger;
    return true;
}
