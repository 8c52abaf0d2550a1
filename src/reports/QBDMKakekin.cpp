/*
 * Builds the month-end balance list of the sales or purchase side for one month, for the inquiry
 * and for the report. BuildKakekinList runs two queries with complementary conditions:
 * LoadKakekinRows fetches the partners in scope, and LoadKakekinOthers adds up those outside it.
 * ComposeKakekinList then drops empty or out-of-rank rows into the same others sum and appends the
 * closing rows, so a partner left off the list still counts in the total. While amounts are
 * gathered for the others, ProcYm of that record holds a partner count, not a month. The two loads
 * and the composing step must get the same mode, conditions, month, variant and staff flag, or
 * partners are lost or counted twice.
 */
#include "reports/QBDMKakekin.h"

#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QVariantList>
#include <cstring>

namespace QBKakekin {

namespace {

using TKkMember = Currency TKakekinRec::*;
// The position here is the Index taken by Amount. EmptyKakekinRec and AddKakekinAmounts walk this
// table, so an amount field left out of it is dropped from every total without an error.
constexpr TKkMember kKkAmounts[AmountCount] = {
    &TKakekinRec::ZenZan,      &TKakekinRec::KaishuGak,     &TKakekinRec::CasGak,     &TKakekinRec::YokinGak,
    &TKakekinRec::DrfGak,      &TKakekinRec::FurikomiGak,   &TKakekinRec::NebikiGak,  &TKakekinRec::WaribikiGak,
    &TKakekinRec::ShokutiGak,  &TKakekinRec::SosaiGak,      &TKakekinRec::DensaiGak,  &TKakekinRec::DensaiJotoGak,
    &TKakekinRec::UragakiGak,  &TKakekinRec::SouGak,        &TKakekinRec::ModoriGak,  &TKakekinRec::JunGak,
    &TKakekinRec::SotoTaxGak,  &TKakekinRec::UtiTaxGak,     &TKakekinRec::TouZan};

} // namespace

// Index is not checked: it must lie in 0 to AmountCount - 1.
Currency& Amount(TKakekinRec& Rec, int Index)
{
    return Rec.*kKkAmounts[Index];
}

Currency Amount(const TKakekinRec& Rec, int Index)
{
    return Rec.*kKkAmounts[Index];
}

// A row that fails this test is not lost: ComposeKakekinList adds it to the others and counts it
// there.
bool IsKakekinRowShown(const TAPKakekinRec& Cond, const TKakekinRec& Row)
{
    return Cond.KakekinZeroVisible || HasKakekinAmounts(Row);
}

// ZenZan is not tested. KaishuGak is a sum, so a receipt of 500 and a reversal of -500 in the same
// month count as no movement.
bool HasKakekinAmounts(const TKakekinRec& Row)
{
    return Row.KaishuGak != Currency() || Row.TouZan != Currency() || Row.SouGak != Currency() ||
           Row.ModoriGak != Currency();
}

// Touches the amounts only; codes, names and ProcYm of Acc stay, which is why the callers count
// partners themselves. HasRows is only ever set to true, so the caller has to clear it first.
void AddKakekinAmounts(const TKakekinRec& Row, TKakekinRec& Acc, bool* HasRows)
{
    for (int i = 0; i < AmountCount; ++i)
        Amount(Acc, i) += Amount(Row, i);
    if (HasRows)
        *HasRows = true;
}

// Collected amount as a percentage of the previous balance: 500 collected on 2000 gives "25.0". A
// zero previous balance returns "*" before the division is reached.
QString KakekinRate(const TKakekinRec& Row)
{
    // One decimal without thousands separators and without a cap: a rate
    // of several thousand percent is shown as it is.
    if (Row.ZenZan == Currency())
        return QStringLiteral("*");
    return FormatFloat(QStringLiteral("0.0"), Row.KaishuGak.ToDouble() * 100.0 / Row.ZenZan.ToDouble());
}

QString PartnerWord(int Mode)
{
    return IsSalesMode(Mode) ? QStringLiteral("得意先") : QStringLiteral("仕入先");
}

// BatchStaff matters to the report only. There the closing subtotal names the partner word, which
// tells it apart from the staff subtotals further up the list.
QString SubtotalLabel(TKakekinVariant Variant, int Mode, bool BatchStaff)
{
    if (Variant == TKakekinVariant::Inquiry)
        return QStringLiteral("　小　　計");
    return BatchStaff ? PartnerWord(Mode) + QStringLiteral("　小計") : QStringLiteral("小　　計");
}

// The count is padded to four columns, so 12 partners give "（  12件）". With a count of 0 the
// bracket is left out, as when only the 999999 row brought amounts.
QString OthersLabel(TKakekinVariant Variant, int Mode, int Count)
{
    QString t = (Variant == TKakekinVariant::Inquiry ? QStringLiteral("　その他の") : QStringLiteral("その他の")) +
                PartnerWord(Mode);
    if (Count >= 1)
        t += QString::asprintf("（%4d件）", Count);
    return t;
}

QString TotalLabel(TKakekinVariant Variant)
{
    return Variant == TKakekinVariant::Inquiry ? QStringLiteral("　合　　計") : QStringLiteral("合　　計");
}

QString StaffSubtotalLabel()
{
    return QStringLiteral("担当者　小計");
}

// Rows must arrive in the order LoadKakekinRows gives them: by staff in staff mode, and by balance
// within that for a ranking. Groups and ranks are found only by comparing neighbouring rows.
// Others comes in with its partner count in ProcYm.
TKakekinList ComposeKakekinList(int Mode, const TAPKakekinRec& Cond, TKakekinVariant Variant, bool BatchStaff,
                                const QList<TKakekinRec>& Rows, const TKakekinRec& Others)
{
    TKakekinList L;
    // Room for the partners and a few closing rows; staff subtotals may exceed it, and the lists
    // then simply grow.
    L.Rows.reserve(Rows.size() + 4);
    L.Kinds.reserve(Rows.size() + 4);
    L.Ranks.reserve(Rows.size() + 4);
    // A working copy, since hidden rows are added to it below. Its ProcYm goes on counting from
    // the partners already found by the query.
    TKakekinRec others = Others;
    TKakekinRec subtotal = EmptyKakekinRec();
    TKakekinRec staffSum = EmptyKakekinRec();
    const bool ranking = Cond.SortMode == ksmRanking;
    // A start of 0 or less means from the first rank, so the range test below needs no special
    // case.
    const int rankStart = Cond.RankingStart <= 0 ? 1 : Cond.RankingStart;
    const int rankEnd = Cond.RankingEnd; // 0: no upper bound
    // The inquiry never shows staff subtotals, even when BatchStaff is passed as true.
    const bool staffMode = BatchStaff && Variant == TKakekinVariant::Report;

    // Amounts and count must move together: the count decides whether the others row appears and
    // what its label says.
    auto toOthers = [&](const TKakekinRec& R) {
        AddKakekinAmounts(R, others);
        ++others.ProcYm;
    };
    // Turns a sum into a closing row: code -1 and blank texts apart from the label. ProcYm and
    // TantoCd are carried over from Sums, so the callers set them where they matter.
    auto closeRow = [](const QString& Label, const TKakekinRec& Sums) {
        TKakekinRec r = Sums;
        r.CstmCd = -1;
        StrToFixed(r.CstmNm, 32, Label);
        StrToFixed(r.InitialWord, 2, QString());
        StrToFixed(r.BranchNm, 32, QString());
        return r;
    };
    // The three lists run in parallel, one entry each per row. Adding to one of them alone would
    // shift the kinds and ranks against the rows.
    auto append = [&](const TKakekinRec& R, TKakekinRowKind K, const QString& Rank) {
        L.Rows << R;
        L.Kinds << K;
        L.Ranks << Rank;
    };

    int position = 0;     // shown rows of the current staff
    int rank = 0;         // rank of the current run of equal balances
    Currency runBalance;  // month-end balance of that run
    int staff = Rows.isEmpty() ? 0 : Rows.first().TantoCd;
    // Listed rows of the current staff. A staff member whose rows all went to the others gets no
    // subtotal.
    int staffListed = 0;
    for (const TKakekinRec& row : Rows) {
        // A new staff code closes the group before it. With two listed rows of staff 3 followed by
        // one of staff 5, the subtotal carrying code 3 goes in ahead of the row of staff 5.
        if (staffMode && row.TantoCd != staff) {
            if (staffListed > 0) {
                TKakekinRec s = closeRow(StaffSubtotalLabel(), staffSum);
                s.TantoCd = staff;
                append(s, TKakekinRowKind::StaffSubtotal, QString());
            }
            staff = row.TantoCd;
            staffListed = 0;
            staffSum = EmptyKakekinRec();
            // Ranking starts again at 1 for each staff member. runBalance can keep its old value,
            // because rank 0 forces a new run at the next ranked row.
            position = 0;
            rank = 0;
        }
        // Tested before the ranking, so a hidden row takes no place: the next shown partner gets
        // the rank it would have had without it.
        if (!IsKakekinRowShown(Cond, row)) {
            toOthers(row);
            continue;
        }
        QString rankText;
        if (ranking) {
            ++position;
            // Equal balances share a rank and the next one skips: 900, 700, 700, 500 become 1, 2,
            // 2, 4.
            if (rank == 0 || row.TouZan != runBalance) {
                rank = position;
                runBalance = row.TouZan;
            }
            // The limit applies to the rank, not to the number of rows. With an upper bound of 2
            // the balances 900, 700, 700, 500 list three partners, and the fourth goes to the
            // others. Rows outside the range have already advanced position, so later ranks stay
            // right.
            if (rank < rankStart || (rankEnd > 0 && rank > rankEnd)) {
                toOthers(row);
                continue;
            }
            rankText = QString::number(rank);
        }
        append(row, TKakekinRowKind::Partner, rankText);
        // Only listed partners reach the two subtotals; the staff sum starts over at each staff
        // change, this one runs through the whole list.
        AddKakekinAmounts(row, subtotal);
        AddKakekinAmounts(row, staffSum);
        ++staffListed;
        ++L.PartnerCount;
    }
    // The loop closes a group only when the next one begins, so the last group is closed here.
    if (staffMode && staffListed > 0) {
        TKakekinRec s = closeRow(StaffSubtotalLabel(), staffSum);
        s.TantoCd = staff;
        append(s, TKakekinRowKind::StaffSubtotal, QString());
    }

    // Partners outside the scope plus those moved out of the list above.
    const int count = others.ProcYm;
    // The 999999 row is not counted, so the count can be 0 while others holds amounts. They must
    // still be shown, or the listed rows would not add up to the total.
    const bool othersNeeded = count >= 1 || HasKakekinAmounts(others);
    // Listed partners plus others. Neither the sort order nor the hiding of empty rows changes
    // this sum.
    TKakekinRec total = subtotal;
    AddKakekinAmounts(others, total);
    L.OtherCount = count;
    L.Others = others;
    const bool listed = L.PartnerCount > 0;
    // A report without listed partners still prints an others row and a total, even if both are
    // zero.
    const bool withOthers = othersNeeded || (Variant == TKakekinVariant::Report && !listed);
    // Shown only between partners and others: without others it would repeat the total, and
    // without partners it would be empty.
    if (listed && othersNeeded)
        append(closeRow(SubtotalLabel(Variant, Mode, staffMode), subtotal), TKakekinRowKind::Subtotal, QString());
    if (withOthers) {
        L.OtherName = OthersLabel(Variant, Mode, count);
        TKakekinRec o = closeRow(L.OtherName, others);
        // Up to here ProcYm held the partner count, which must not pass for a month in the list.
        // L.Others keeps it.
        o.ProcYm = 0;
        append(o, TKakekinRowKind::Others, QString());
    }
    // An inquiry with neither partners nor others stays completely empty.
    if (Variant == TKakekinVariant::Report || listed || withOthers)
        append(closeRow(TotalLabel(Variant), total), TKakekinRowKind::Total, QString());
    return L;
}

} // namespace QBKakekin

using namespace QBKakekin;

// Zero bytes end the texts and clear the codes, and the amounts are then assigned as Currency
// values. The memset rules out members that manage memory of their own, such as a QString.
TKakekinRec EmptyKakekinRec()
{
    TKakekinRec r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    for (int i = 0; i < AmountCount; ++i)
        Amount(r, i) = Currency();
    return r;
}

TDMKakekin::TDMKakekin(TComponent* AOwner) : TDM_001(AOwner)
{
    // Two queries, so that loading the others leaves the statement of the partner query alone.
    // Both belong to the module and exist before DataModuleCreate is called.
    qryUrikakeDetail = new TFDQuery(this);
    qryUrikakeDetail->SetName(QStringLiteral("qryUrikakeDetail"));
    qryKaikakeOther = new TFDQuery(this);
    qryKaikakeOther->SetName(QStringLiteral("qryKaikakeOther"));
    DataModuleCreate(this);
}

TDMKakekin::~TDMKakekin() = default;

// Tells whether partners whose link row has IS_DSP other than 1 may be listed. Without the control
// module the answer is false, and those partners go to the others. The control row is refreshed on
// each call, so a changed setting takes effect at the next load.
bool TDMKakekin::IsDspGepo(int Mode)
{
    if (!DM_CTRLINFO)
        return false;
    DM_CTRLINFO->Refresh();
    return DM_CTRLINFO->AsInteger(IsSalesMode(Mode) ? QStringLiteral("IS_DSP_TOKU_GEPO")
                                                    : QStringLiteral("IS_DSP_SIRE_GEPO")) == 1;
}

namespace {

// The tables and columns of a side; every identifier comes from here.
struct TKkSide {
    // Pfx stands before each Settle column in the table but is left out of the result name, so the
    // reading code finds the same field names on both sides.
    QString Mstr, Link, Amnt, TouZan, Sou, SouUti, SouSoto, Nm, NmUti, NmSoto, Pfx;
    QStringList Settle; // the collection or payment columns (without prefix)
};

// Both descriptions are built once and live until the program ends, so callers may keep the
// reference.
const TKkSide& KkSide(int Mode)
{
    static const TKkSide uri{QStringLiteral("QB_TOKUMSTR"),
                           QStringLiteral("QB_TOKULINK"),
                           QStringLiteral("QB_TOKUAMNT"),
                           QStringLiteral("URK_TOU_ZAN"),
                           QStringLiteral("UR_URK_SOU_GAK"),
                           QStringLiteral("UR_URK_SOU_UTI_GAK"),
                           QStringLiteral("UR_URK_SOU_SOTO_GAK"),
                           QStringLiteral("URNM_URK_GAK"),
                           QStringLiteral("URNM_URK_UTI_GAK"),
                           QStringLiteral("URNM_URK_SOTO_GAK"),
                           QStringLiteral("RCV_"),
                           {QStringLiteral("CAS_GAK"), QStringLiteral("YOKIN_GAK"), QStringLiteral("DRF_GAK"),
                            QStringLiteral("FURIKOMI_GAK"), QStringLiteral("NEBIKI_GAK"), QStringLiteral("WARIBIKI_GAK"),
                            QStringLiteral("SHOKUTI_GAK"), QStringLiteral("SOSAI_GAK"), QStringLiteral("DENSAI_GAK")}};
    // This side has two columns more, DENSAI_JOTO_GAK and URAGAKI_GAK. The order within Settle is
    // free because fields are read by name, but a new column must also be entered in TKkFields, or
    // it is selected and never added to KaishuGak.
    static const TKkSide sire{QStringLiteral("QB_SIREMSTR"),
                            QStringLiteral("QB_SIRELINK"),
                            QStringLiteral("QB_SIREAMNT"),
                            QStringLiteral("KAK_TOU_ZAN"),
                            QStringLiteral("SI_KAK_SOU_GAK"),
                            QStringLiteral("SI_KAK_SOU_UTI_GAK"),
                            QStringLiteral("SI_KAK_SOU_SOTO_GAK"),
                            QStringLiteral("SINM_KAK_GAK"),
                            QStringLiteral("SINM_KAK_UTI_GAK"),
                            QStringLiteral("SINM_KAK_SOTO_GAK"),
                            QStringLiteral("PAY_"),
                            {QStringLiteral("CAS_GAK"), QStringLiteral("YOKIN_GAK"), QStringLiteral("DRF_GAK"),
                             QStringLiteral("FURIKOMI_GAK"), QStringLiteral("NEBIKI_GAK"), QStringLiteral("WARIBIKI_GAK"),
                             QStringLiteral("DENSAI_GAK"), QStringLiteral("DENSAI_JOTO_GAK"),
                             QStringLiteral("URAGAKI_GAK"), QStringLiteral("SHOKUTI_GAK"), QStringLiteral("SOSAI_GAK")}};
    return IsSalesMode(Mode) ? uri : sire;
}

// The amount columns both queries select, the month-end balance first
// (the ranking orders by column 1). The sums and differences of the list
// (collected, net, taxes, previous balance) are taken in memory from these.
QString KkAmountColumns(const TKkSide& S)
{
    QString t = QStringLiteral("SELECT A.%1 AS TOU_KAKE_ZAN, A.PROC_YM").arg(S.TouZan);
    // Sales gives A.RCV_CAS_GAK AS CAS_GAK, purchases A.PAY_CAS_GAK AS CAS_GAK.
    for (const QString& c : S.Settle)
        t += QStringLiteral(", A.%1%2 AS %2").arg(S.Pfx, c);
    // NEBIKI_GAK2 feeds ModoriGak; the plain name NEBIKI_GAK is already taken by a settlement
    // column.
    t += QStringLiteral(", A.%1 AS SOU_GAK, A.%2 AS NEBIKI_GAK2, A.%3 AS SOU_SOTO_GAK, A.%4 AS NM_SOTO_GAK, "
                        "A.%5 AS SOU_UTI_GAK, A.%6 AS NM_UTI_GAK")
             .arg(S.Sou, S.Nm, S.SouSoto, S.NmSoto, S.SouUti, S.NmUti);
    t += QStringLiteral(", B.CSTM_CD, B.CSTM_NM, B.BRANCH_NM, B.INITIAL_WORD");
    return t;
}

QString KkFromClause(const TKkSide& S, bool Report)
{
    // The month is tested in the join condition, not in the WHERE clause, so a partner without an
    // amount row for the month still comes back. A partner without a link row for LINK_CD appears
    // in neither query.
    QString t = QStringLiteral(" FROM %1 B INNER JOIN %2 L ON (L.CSTM_CD = B.CSTM_CD AND L.LINK_CD = :LINK_CD)"
                               " LEFT OUTER JOIN %3 A ON (A.CSTM_CD = B.CSTM_CD AND A.PROC_YM = :PROC_YM)")
                    .arg(S.Mstr, S.Link, S.Amnt);
    // Needed for T.TANTO_NM, which only the report selects. The outer join keeps partners whose
    // staff code has no master row.
    if (Report)
        t += QStringLiteral(" LEFT OUTER JOIN QB_TANTMSTR T ON (T.TANTO_CD = B.TANTO_CD)");
    return t;
}

// The scope of the listed partners and its complement; the bounds are
// bound as :SCOPE_ST / :SCOPE_ED.
struct TKkScope {
    // Out is the negation of In and uses the same parameters. Both stay empty when there is no
    // restriction, and then the scope sends nobody to the others.
    QString In, Out;
    QVariantList Start, End;
    bool HasStart = false, HasEnd = false;
    int StartValue = 0, EndValue = 0;
};

// Chooses one of three scopes: a single staff member, a staff range for the batch report, or a
// range of partner codes when staff selection is off.
TKkScope KkMakeScope(const TAPKakekinRec& Cond, bool BatchStaff)
{
    TKkScope s;
    if (Cond.TantoEnabled && !BatchStaff) {
        s.In = QStringLiteral("B.TANTO_CD = :SCOPE_ST");
        s.Out = QStringLiteral("B.TANTO_CD <> :SCOPE_ST");
        s.HasStart = true;
        s.StartValue = Cond.StartTantoCd;
        return s;
    }
    const QString col = Cond.TantoEnabled ? QStringLiteral("B.TANTO_CD") : QStringLiteral("B.CSTM_CD");
    const int st = Cond.TantoEnabled ? Cond.StartTantoCd : Cond.StartCstmCd;
    const int ed = Cond.TantoEnabled ? Cond.EndTantoCd : Cond.EndCstmCd;
    // -1 leaves that end open. Start 100 with end -1 gives >= 100 for the list and < 100 for the
    // others.
    s.HasStart = st != -1;
    s.HasEnd = ed != -1;
    s.StartValue = st;
    s.EndValue = ed;
    if (s.HasStart && s.HasEnd) {
        // Both bounds belong to the list: with 100 to 200, code 200 is listed and 201 goes to the
        // others.
        s.In = col + QStringLiteral(" BETWEEN :SCOPE_ST AND :SCOPE_ED");
        s.Out = col + QStringLiteral(" NOT BETWEEN :SCOPE_ST AND :SCOPE_ED");
    } else if (s.HasStart) {
        s.In = col + QStringLiteral(" >= :SCOPE_ST");
        s.Out = col + QStringLiteral(" < :SCOPE_ST");
    } else if (s.HasEnd) {
        s.In = col + QStringLiteral(" <= :SCOPE_ED");
        s.Out = col + QStringLiteral(" > :SCOPE_ED");
    }
    return s;
}

// Must run after the statement is set, since it fills that statement's parameters. It looks only
// at In, which serves the others query as well because Out names the same parameters.
void KkBindCommon(TFDQuery* Q, int YYYYMM, const TKkScope& S)
{
    Q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    Q->ParamByName(QStringLiteral("PROC_YM"))->SetAsInteger(YYYYMM);
    if (S.HasStart && !S.In.isEmpty() && S.In.contains(QLatin1String(":SCOPE_ST")))
        Q->ParamByName(QStringLiteral("SCOPE_ST"))->SetAsInteger(S.StartValue);
    if (S.HasEnd && !S.In.isEmpty() && S.In.contains(QLatin1String(":SCOPE_ED")))
        Q->ParamByName(QStringLiteral("SCOPE_ED"))->SetAsInteger(S.EndValue);
}

// The amount fields of an open query, looked up once per query.
struct TKkFields {
    // The settlement columns in record order (nullptr: not on this side).
    TField* Settle[11] = {};
    // The pointers belong to the query's current result: Resolve comes after Open, and Read only
    // after Resolve.
    TField* TouZan = nullptr;
    TField* Sou = nullptr;
    TField* Nm = nullptr;
    TField* SouSoto = nullptr;
    TField* NmSoto = nullptr;
    TField* SouUti = nullptr;
    TField* NmUti = nullptr;
    void Resolve(TFDQuery* Q, bool Sales)
    {
        static const char* const names[11] = {"CAS_GAK",     "YOKIN_GAK", "DRF_GAK",    "FURIKOMI_GAK",
                                               "NEBIKI_GAK",  "WARIBIKI_GAK", "SHOKUTI_GAK", "SOSAI_GAK",
                                               "DENSAI_GAK",  "DENSAI_JOTO_GAK", "URAGAKI_GAK"};
        // Entries 9 and 10 exist on the purchase side only. The sales statement does not select
        // them, so they are not looked up there.
        for (int i = 0; i < 11; ++i)
            Settle[i] = i >= 9 && Sales ? nullptr : Q->FieldByName(QLatin1String(names[i]));
        TouZan = Q->FieldByName(QStringLiteral("TOU_KAKE_ZAN"));
        Sou = Q->FieldByName(QStringLiteral("SOU_GAK"));
        Nm = Q->FieldByName(QStringLiteral("NEBIKI_GAK2"));
        SouSoto = Q->FieldByName(QStringLiteral("SOU_SOTO_GAK"));
        NmSoto = Q->FieldByName(QStringLiteral("NM_SOTO_GAK"));
        SouUti = Q->FieldByName(QStringLiteral("SOU_UTI_GAK"));
        NmUti = Q->FieldByName(QStringLiteral("NM_UTI_GAK"));
    }
    void Read(TKakekinRec& R) const
    {
        // Must match the order of names in Resolve entry by entry. A swap would compile and
        // silently put amounts into the wrong fields.
        Currency TKakekinRec::* const settle[11] = {
            &TKakekinRec::CasGak,     &TKakekinRec::YokinGak,  &TKakekinRec::DrfGak,       &TKakekinRec::FurikomiGak,
            &TKakekinRec::NebikiGak,  &TKakekinRec::WaribikiGak, &TKakekinRec::ShokutiGak, &TKakekinRec::SosaiGak,
            &TKakekinRec::DensaiGak,  &TKakekinRec::DensaiJotoGak, &TKakekinRec::UragakiGak};
        Currency kaishu;
        // Fields missing on this side are left untouched, so R has to come in zeroed from
        // EmptyKakekinRec.
        for (int i = 0; i < 11; ++i)
            if (Settle[i]) {
                R.*settle[i] = Settle[i]->GetAsCurrency();
                kaishu += R.*settle[i];
            }
        R.KaishuGak = kaishu;
        R.TouZan = TouZan->GetAsCurrency();
        R.SouGak = Sou->GetAsCurrency();
        R.ModoriGak = Nm->GetAsCurrency();
        // Example: SouGak 1000, ModoriGak 100, outer taxes 100 and 10, collected 500, month-end
        // balance 1490. JunGak is 900 and SotoTaxGak 90, so ZenZan is 1490 - 990 + 500 = 1000.
        // UtiTaxGak takes no part in that sum.
        R.JunGak = R.SouGak - R.ModoriGak;
        R.SotoTaxGak = SouSoto->GetAsCurrency() - NmSoto->GetAsCurrency();
        R.UtiTaxGak = SouUti->GetAsCurrency() - NmUti->GetAsCurrency();
        // The balance before the month: what the month added and took off,
        // taken back from its end.
        R.ZenZan = R.TouZan - (R.JunGak + R.SotoTaxGak) + R.KaishuGak;
    }
};

// Closes the query also when reading failed.
struct TKkCloser {
    TFDQuery* Q;
    ~TKkCloser() { Q->Close(); }
};

} // namespace

// Assembles the statement from the side's names and the scope, with the values bound as
// parameters. The sort order is part of the contract with ComposeKakekinList, not just a matter of
// display.
QList<TKakekinRec> TDMKakekin::LoadKakekinRows(int Mode, const TAPKakekinRec& Cond, int YYYYMM, TKakekinVariant Variant,
                                               bool BatchStaff)
{
    const TKkSide& S = KkSide(Mode);
    const bool report = Variant == TKakekinVariant::Report;
    const bool batch = report && BatchStaff && Cond.TantoEnabled;
    const TKkScope scope = KkMakeScope(Cond, batch);
    QString sql = KkAmountColumns(S);
    if (report)
        sql += QStringLiteral(", B.TANTO_CD, T.TANTO_NM");
    sql += KkFromClause(S, report);
    // The 999999 row belongs to LoadKakekinOthers; read here too, it would enter the total twice.
    sql += QStringLiteral(" WHERE B.CSTM_CD <> 999999");
    if (!scope.In.isEmpty())
        sql += QStringLiteral(" AND ") + scope.In;
    // The counterpart of the IS_DSP condition in LoadKakekinOthers; the two have to be changed
    // together.
    if (!IsDspGepo(Mode))
        sql += QStringLiteral(" AND L.IS_DSP = 1");
    const QString dir = Cond.AscendSort ? QString() : QStringLiteral(" DESC");
    QString order;
    switch (Cond.SortMode) {
    case ksmKashira:
        // Only the main key follows the chosen direction. Equal initials or balances are listed by
        // ascending code, which keeps the order stable between runs.
        order = QStringLiteral("B.INITIAL_WORD") + dir + QStringLiteral(", B.CSTM_CD");
        break;
    case ksmRanking:
        // Column 1 is the month-end balance. Descending order gives rank 1 to the largest balance,
        // ascending order to the smallest.
        order = QStringLiteral("1") + dir + QStringLiteral(", B.CSTM_CD");
        break;
    default:
        order = QStringLiteral("B.CSTM_CD") + dir;
        break;
    }
    // Keeps the rows of a staff member together for the subtotals, for example ORDER BY
    // B.TANTO_CD, 1 DESC, B.CSTM_CD. With a single staff member it changes nothing.
    if (report && Cond.TantoEnabled)
        order = QStringLiteral("B.TANTO_CD, ") + order;
    sql += QStringLiteral(" ORDER BY ") + order;

    TFDQuery* q = qryUrikakeDetail;
    q->Close();
    q->SQL->Clear();
    q->SQL->SetText(sql);
    KkBindCommon(q, YYYYMM, scope);
    QList<TKakekinRec> rows;
    // Set up before Open, so the query is also closed when opening or reading throws.
    TKkCloser closer{q};
    q->Open();
    TKkFields f;
    f.Resolve(q, IsSalesMode(Mode));
    TField* fCd = q->FieldByName(QStringLiteral("CSTM_CD"));
    TField* fNm = q->FieldByName(QStringLiteral("CSTM_NM"));
    TField* fInitial = q->FieldByName(QStringLiteral("INITIAL_WORD"));
    TField* fBranch = q->FieldByName(QStringLiteral("BRANCH_NM"));
    TField* fYm = q->FieldByName(QStringLiteral("PROC_YM"));
    TField* fTanto = report ? q->FieldByName(QStringLiteral("TANTO_CD")) : nullptr;
    TField* fTantoNm = report ? q->FieldByName(QStringLiteral("TANTO_NM")) : nullptr;
    for (; !q->Eof(); q->Next()) {
        TKakekinRec r = EmptyKakekinRec();
        r.CstmCd = fCd->GetAsInteger();
        StrToFixed(r.CstmNm, 32, fNm->GetAsString());
        StrToFixed(r.InitialWord, 2, fInitial->GetAsString());
        StrToFixed(r.BranchNm, 32, fBranch->GetAsString());
        // A real month here, unlike in the record of the others.
        r.ProcYm = fYm->GetAsInteger();
        f.Read(r);
        // In the inquiry TantoCd stays 0 and the staff name empty, as its statement selects
        // neither.
        if (report) {
            r.TantoCd = fTanto->GetAsInteger();
            StrToFixed(r.TantoNm, 32, fTantoNm->GetAsString());
        }
        rows << r;
    }
    return rows;
}

// Adds up everyone LoadKakekinRows leaves out through its conditions, plus the 999999 row. The
// result is one record whose ProcYm holds the number of partners.
TKakekinRec TDMKakekin::LoadKakekinOthers(int Mode, const TAPKakekinRec& Cond, int YYYYMM, TKakekinVariant Variant,
                                          bool BatchStaff)
{
    const TKkSide& S = KkSide(Mode);
    const bool report = Variant == TKakekinVariant::Report;
    const bool batch = report && BatchStaff && Cond.TantoEnabled;
    const TKkScope scope = KkMakeScope(Cond, batch);
    QString sql = KkAmountColumns(S) + KkFromClause(S, false);
    // The reasons for being left out are joined with OR, each in its own brackets. A partner who
    // is both out of scope and not displayed matches twice but is still one result row, so it is
    // added and counted once.
    QStringList any{QStringLiteral("B.CSTM_CD = 999999")};
    if (!scope.Out.isEmpty())
        any << scope.Out;
    if (!IsDspGepo(Mode))
        any << QStringLiteral("L.IS_DSP <> 1");
    sql += QStringLiteral(" WHERE (") + any.join(QStringLiteral(") OR (")) + QStringLiteral(")");

    TFDQuery* q = qryKaikakeOther;
    q->Close();
    q->SQL->Clear();
    q->SQL->SetText(sql);
    KkBindCommon(q, YYYYMM, scope);
    TKakekinRec acc = EmptyKakekinRec();
    TKkCloser closer{q};
    q->Open();
    TKkFields f;
    f.Resolve(q, IsSalesMode(Mode));
    TField* fCd = q->FieldByName(QStringLiteral("CSTM_CD"));
    for (; !q->Eof(); q->Next()) {
        TKakekinRec r = EmptyKakekinRec();
        f.Read(r);
        AddKakekinAmounts(r, acc);
        // The 999999 row gives its amounts but is no partner: with that row and three others the
        // count is 3. Partners without any amounts are counted too.
        if (fCd->GetAsInteger() != 999999)
            ++acc.ProcYm;
    }
    return acc;
}

TKakekinList TDMKakekin::BuildKakekinList(int Mode, const TAPKakekinRec& Cond, int YYYYMM, TKakekinVariant Variant,
                                          bool BatchStaff)
{
    // Staff mode needs all three conditions. ComposeKakekinList does not look at TantoEnabled
    // itself, so it must be handed this combined flag, not BatchStaff.
    const bool batch = Variant == TKakekinVariant::Report && BatchStaff && Cond.TantoEnabled;
    const QList<TKakekinRec> rows = LoadKakekinRows(Mode, Cond, YYYYMM, Variant, batch);
    const TKakekinRec others = LoadKakekinOthers(Mode, Cond, YYYYMM, Variant, batch);
    return ComposeKakekinList(Mode, Cond, Variant, batch, rows, others);
}
