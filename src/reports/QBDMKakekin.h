#pragma once
// The receivables and payables balance lists ("売掛金残高一覧表",
// "買掛金残高一覧表"): one month of the monthly partner totals as one row
// per listed partner, with the zero filter, the competition ranking, the
// others row that gathers every partner not listed, and the staff
// subtotal, subtotal and total rows. TDMKakekin runs the two queries; the
// inquiry and the printed report each own one and compose their own list.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"
#include "report/QBReportConds.h"

#include <QList>
#include <QString>
#include <QStringList>

class TFDQuery;

// One line of the list; also the accumulator of a closing row.
struct TKakekinRec {
    // The partner; -1 on a closing row of the report's list.
    int CstmCd;
    char16_t CstmNm[33];
    char16_t InitialWord[3];
    char16_t BranchNm[33];
    int TantoCd;
    char16_t TantoNm[33];
    Currency ZenZan;
    Currency KaishuGak;
    Currency CasGak;
    Currency YokinGak;
    Currency DrfGak;
    Currency FurikomiGak;
    Currency NebikiGak;
    Currency WaribikiGak;
    Currency ShokutiGak;
    Currency SosaiGak;
    Currency DensaiGak;
    Currency DensaiJotoGak;
    Currency UragakiGak;
    Currency SouGak;
    Currency ModoriGak;
    Currency JunGak;
    Currency SotoTaxGak;
    Currency UtiTaxGak;
    Currency TouZan;
    // The month of the totals row (0 when none); in the others
    // accumulator the number of partners gathered.
    int ProcYm;
};

// A zero-filled record.
TKakekinRec EmptyKakekinRec();

// The inquiry lists one staff; the report may print a range of staff in
// pages of their own (the batch print from the monthly reports).
enum class TKakekinVariant { Inquiry, Report };

// What a row of the composed list is.
enum class TKakekinRowKind { Partner, StaffSubtotal, Subtotal, Others, Total };

// The composed list: listed partner rows (with staff subtotals in the
// batch staff mode), then the closing rows.
struct TKakekinList {
    QList<TKakekinRec> Rows;
    QList<TKakekinRowKind> Kinds;
    // The rank of a partner row in the ranking order, else empty.
    QStringList Ranks;
    // Partner rows listed (the staff subtotals not counted).
    int PartnerCount = 0;
    // Partners gathered in the others row, and its label (empty when the
    // list has no others row).
    int OtherCount = 0;
    QString OtherName;
    TKakekinRec Others{};
};

namespace QBKakekin {

// The 19 amounts of a record in the order of the record.
constexpr int AmountCount = 19;
Currency& Amount(TKakekinRec& Rec, int Index);
Currency Amount(const TKakekinRec& Rec, int Index);

// The zero filter: every row when zero rows are shown, else rows with
// something collected, sold, returned or outstanding.
bool IsKakekinRowShown(const TAPKakekinRec& Cond, const TKakekinRec& Row);
// Whether an accumulator carries anything worth a line.
bool HasKakekinAmounts(const TKakekinRec& Row);
// Adds the 19 amounts of Row into Acc (exact); HasRows, when given, is set.
void AddKakekinAmounts(const TKakekinRec& Row, TKakekinRec& Acc, bool* HasRows = nullptr);
// The collection (payment) rate: collected x 100 / previous balance to one
// decimal, "*" when the previous balance is 0.
QString KakekinRate(const TKakekinRec& Row);
// The partner word of the side: "得意先" or "仕入先".
QString PartnerWord(int Mode);
// The labels of the closing rows.
QString SubtotalLabel(TKakekinVariant Variant, int Mode, bool BatchStaff);
QString OthersLabel(TKakekinVariant Variant, int Mode, int Count);
QString TotalLabel(TKakekinVariant Variant);
QString StaffSubtotalLabel();

// Builds the list from the rows of the partner query (in query order) and
// the others accumulator: zero filter, ranking, staff subtotals (only when
// BatchStaff) and the closing rows of the variant.
TKakekinList ComposeKakekinList(int Mode, const TAPKakekinRec& Cond, TKakekinVariant Variant, bool BatchStaff,
                                const QList<TKakekinRec>& Rows, const TKakekinRec& Others);

} // namespace QBKakekin

class TDMKakekin : public TDM_001 {
public:
    explicit TDMKakekin(TComponent* AOwner = nullptr);
    ~TDMKakekin() override;

    TFDQuery* qryUrikakeDetail = nullptr;
    TFDQuery* qryKaikakeOther = nullptr;

    // BatchStaff: the report of the batch print (a range of staff); only
    // the report reads staff codes and names.
    QList<TKakekinRec> LoadKakekinRows(int Mode, const TAPKakekinRec& Cond, int YYYYMM, TKakekinVariant Variant,
                                       bool BatchStaff = false);
    TKakekinRec LoadKakekinOthers(int Mode, const TAPKakekinRec& Cond, int YYYYMM, TKakekinVariant Variant,
                                  bool BatchStaff = false);
    // Both queries and the composition.
    TKakekinList BuildKakekinList(int Mode, const TAPKakekinRec& Cond, int YYYYMM, TKakekinVariant Variant,
                                  bool BatchStaff = false);
    // The switch that lists partners hidden in the user's group.
    static bool IsDspGepo(int Mode);
};
