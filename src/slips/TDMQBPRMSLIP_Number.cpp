// TDMQBPRMSLIP: slip numbering. Every numbering kind has a numbering mode
// and a last number in the control row (one series for the company) and in
// each user's row (a series per user). The model only reads the counters
// here; posting writes the number used back into them.
#include "slips/TDMQBPRMSLIP.h"

#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"

#include <cstdlib>

namespace {

// Kind 0..7: the mode column of the control row and the last-number column
// of the control row and of QB_PSWDMSTR. Fixed names only: they become part
// of no statement, they are read from open queries.
struct SlipNumberKindColumns {
    const char* ModeColumn;
    const char* LastColumn;
};

constexpr SlipNumberKindColumns SlipNumberKinds[8] = {
    {"KND_EST_SLIPNO", "EST_NO"},    // 0 estimates
    {"KND_UR_SLIPNO", "UR_SLIPNO"},  // 1 sales
    {"KND_SI_SLIPNO", "SI_SLIPNO"},  // 2 purchases
    {"KND_RCV_SLIPNO", "RCV_SLIPNO"}, // 3 receipts
    {"KND_PAY_SLIPNO", "PAY_SLIPNO"}, // 4 payments
    {"KND_SYU_SLIPNO", "SYU_SLIPNO"}, // 5 stock issues
    {"KND_NYU_SLIPNO", "NYU_SLIPNO"}, // 6 stock receipts
    {"KND_FRI_SLIPNO", "FRI_SLIPNO"}, // 7 warehouse transfers
};

// The numbering modes.
constexpr int SlipNumberModeCompany = 1;
constexpr int SlipNumberModeUser = 2;
// Numbers run from 000001 to 999999; the series starts again after it.
constexpr long long SlipNumberLimit = 1000000;

bool SlipNumberIsKind(int Kind)
{
    return Kind >= 0 && Kind <= 7;
}

// Receipts and payments are never numbered by these operations.
bool SlipNumberIsMoneyKind(int Kind)
{
    return Kind == 3 || Kind == 4;
}

bool SlipNumberIsPeerPC()
{
    return TLK_EXEINFO.PcRole == 1;
}

// Exactly six characters, each a digit 0-9; anything else is no last number.
bool SlipNumberIsValidLast(const QString& Last)
{
    if (Last.length() != 6)
        return false;
    for (QChar c : Last)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// At least six digits, zero-padded on the left.
QString SlipNumberFormat(long long Value)
{
    const QString digits = QString::number(std::llabs(Value)).rightJustified(6, QLatin1Char('0'));
    return Value < 0 ? QStringLiteral("-") + digits : digits;
}

} // namespace

QString TDMQBPRMSLIP::NextSlipNo(const QString& Last, int Step)
{
    if (SlipNumberIsValidLast(Last)) {
        const long long sum = Last.toLongLong() + Step;
        if (sum < SlipNumberLimit)
            return SlipNumberFormat(sum);
    }
    return SlipNumberFormat(Step);
}

int TDMQBPRMSLIP::GetInfoSlipNo(int Kind)
{
    if (!SlipNumberIsKind(Kind))
        return SlipNumberModeCompany;
    return CtrlInteger(QString::fromLatin1(SlipNumberKinds[Kind].ModeColumn));
}

QString TDMQBPRMSLIP::GetLastSlipNo(int Kind)
{
    if (!SlipNumberIsKind(Kind))
        return QString();
    return CtrlString(QString::fromLatin1(SlipNumberKinds[Kind].LastColumn));
}

QString TDMQBPRMSLIP::GetUserLastSlipNo(int Kind)
{
    if (!SlipNumberIsKind(Kind))
        return QString();
    TFDQuery* q = nullptr;
    if (!GetQuery_PSWD(TLK_EXEINFO.UserID, q))
        return QString();
    TField* f = q->FindField(QString::fromLatin1(SlipNumberKinds[Kind].LastColumn));
    return f ? static_cast<QString>(f->AsString) : QString();
}

QString TDMQBPRMSLIP::GetSlipNo(int Kind)
{
    if (SlipNumberIsMoneyKind(Kind))
        return QString();
    switch (GetInfoSlipNo(Kind)) {
    case SlipNumberModeCompany:
        // A peer PC and the server edition never propose a company-wide
        // number: two workstations would propose the same one. The number is
        // given inside the storing transaction instead.
        if (SlipNumberIsPeerPC() || TLK_EXEINFO.Edition == 4)
            return QString();
        return NextSlipNo(GetLastSlipNo(Kind), 1);
    case SlipNumberModeUser:
        return NextSlipNo(GetUserLastSlipNo(Kind), 1);
    default:
        return QString();
    }
}

bool TDMQBPRMSLIP::SlipNoColumns(int Kind, QString& ModeColumn, QString& LastColumn)
{
    if (!SlipNumberIsKind(Kind))
        return false;
    ModeColumn = QString::fromLatin1(SlipNumberKinds[Kind].ModeColumn);
    LastColumn = QString::fromLatin1(SlipNumberKinds[Kind].LastColumn);
    return true;
}

QString TDMQBPRMSLIP::GetSlipNoRN(const QString& SrcNo, int Kind, int Value)
{
    // Asked only for the columns of a numbering kind.
    return GetSlipNoRN(SrcNo, Kind, Value, [this, Kind](const QString& Column) -> QVariant {
        QString mode, last;
        SlipNoColumns(Kind, mode, last);
        return Column == mode ? QVariant(CtrlInteger(Column)) : QVariant(CtrlString(Column));
    });
}

QString TDMQBPRMSLIP::GetSlipNoRN(const QString& SrcNo, int Kind, int Value,
                                  const std::function<QVariant(const QString&)>& Ctrl)
{
    if (!SrcNo.isEmpty() || SlipNumberIsMoneyKind(Kind))
        return SrcNo;
    const bool peerEstimate = Kind == 0 && SlipNumberIsPeerPC();
    QString modeColumn, lastColumn;
    const bool known = SlipNoColumns(Kind, modeColumn, lastColumn);
    const int mode = known ? Ctrl(modeColumn).toInt() : SlipNumberModeCompany;
    switch (mode) {
    case SlipNumberModeCompany:
        // Peer PCs take no company-wide numbers; their estimates are
        // numbered when the main installation reads them in.
        if (peerEstimate)
            return QString();
        return NextSlipNo(known ? Ctrl(lastColumn).toString() : QString(), Value);
    case SlipNumberModeUser:
        // Other kinds got their per-user number at input (GetSlipNo).
        if (peerEstimate)
            return NextSlipNo(GetUserLastSlipNo(Kind), Value);
        return QString();
    default:
        return QString();
    }
}

QString TDMQBPRMSLIP::GetEstNo()
{
    if (SlipNumberIsPeerPC())
        return QString();
    return GetSlipNo(0);
}
