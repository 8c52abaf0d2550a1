// The row checks and stores of the master CSV import.
#include "links/QBDMIMPEXPTEXT.h"

#include "core/INMCheckDigitU.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_CmtxInfo.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_CTRLINFONumber.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBDMBank.h"
#include "masters/QBDMGOODS.h"
#include "masters/QBDMSIIRE.h"
#include "masters/QBDMTOKU.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The one connection that the statements and the stores here share. ReadCodeSet and the other
// queries name the same DMConnectionName(), so a read made while a row's transaction is open sees
// what that row has already written.
TFDConnection* Db()
{
    return FDManager()->FindConnection(DMConnectionName());
}

// The values of P are bound by position, in the order the placeholders stand in Sql. A statement
// that finds no row gives a null value, which toInt() turns into 0; GetJisyaBankSeq and the
// largest-number reads in StoreGods work on that.
QVariant Scalar(const QString& Sql, const QVariantList& P = {})
{
    return Db()->ExecSQLScalar(Sql, P);
}

// Sql has to be a SELECT COUNT(*): the first value is read as a number, and anything above 0
// counts as there.
bool Exists(const QString& Sql, const QVariantList& P)
{
    return Scalar(Sql, P).toInt() > 0;
}

// The ASCII digits of S from From on as a number of at most Max digits:
// where they end in Next, their count in Count (Max + 1 when there are
// more).
qint64 LeadingDigits(const QString& S, qsizetype From, int Max, qsizetype& Next, int& Count)
{
    qint64 v = 0;
    Count = 0;
    Next = From;
    // The test Count <= Max lets one digit too many be counted but not added, so "1234" with Max 3
    // ends with Count 4 and v 123, and the caller refuses it by the count. With Max at 18 or less
    // v stays below 10^18 and cannot overflow.
    while (Next < S.size() && Count <= Max && S[Next] >= u'0' && S[Next] <= u'9') {
        if (Count < Max)
            v = v * 10 + (S[Next].unicode() - u'0');
        ++Next;
        ++Count;
    }
    return v;
}

// The end of a number's text: its last character, or before a last line
// feed (which a number may stand before, as the reading always allowed).
qsizetype NumberEnd(const QString& S)
{
    return !S.isEmpty() && S.back() == u'\n' ? S.size() - 1 : S.size();
}

// A whole number as the standard conversion reads it: a sign and one to
// eighteen digits, within the range of an int.
bool ParseInt(const QString& S, qint64& V)
{
    // The test end > 0 stands before S[0] because an empty cell gets here too. It has no digits,
    // so the count test below refuses it, as it does a lone "+" or "-".
    const qsizetype end = NumberEnd(S);
    const bool sign = end > 0 && (S[0] == u'+' || S[0] == u'-');
    qsizetype next = 0;
    int count = 0;
    const qint64 v = LeadingDigits(S, sign ? 1 : 0, 18, next, count);
    if (count < 1 || count > 18 || next != end)
        return false;
    // V is already written when the range test fails, so it means something only after an answer
    // of true. The range test is what makes the callers' int(v) lossless.
    V = sign && S[0] == u'-' ? -v : v;
    return V >= std::numeric_limits<int>::min() && V <= std::numeric_limits<int>::max();
}

// An amount: a sign, up to 15 digits and a point with one to ten decimals,
// kept to four decimals.
bool ParseAmount(const QString& S, Currency& V, int* Decimals = nullptr)
{
    // The digits are gathered in whole numbers, without floating point: "1234.56785" gives units
    // 1234, frac 5678 and up set by the fifth decimal, so 1234.5679 is kept. The sign is put on
    // last, which makes "-0.00005" round away from zero to -0.0001.
    const qsizetype end = NumberEnd(S);
    const bool sign = end > 0 && (S[0] == u'+' || S[0] == u'-');
    qsizetype next = 0;
    int whole = 0;
    const qint64 units = LeadingDigits(S, sign ? 1 : 0, 15, next, whole);
    if (whole > 15)
        return false;
    int decimals = 0;
    qint64 frac = 0;
    bool up = false;
    if (next < end && S[next] == u'.') {
        // The loop may run to an eleventh digit so that eleven decimals can be told from ten and
        // refused below. Decimals six to ten are read but do not influence the rounding.
        const qsizetype from = next + 1;
        // the first four decimals kept, the fifth rounding half away from zero
        for (next = from; next < end && next - from < 11 && S[next] >= u'0' && S[next] <= u'9'; ++next) {
            const int d = S[next].unicode() - u'0';
            if (next - from < 4)
                frac = frac * 10 + d;
            else if (next - from == 4)
                up = d >= 5;
        }
        // A point with nothing behind it, as in "5.", is refused here, while ".5" passes with
        // whole at 0.
        decimals = int(next - from);
        if (decimals < 1 || decimals > 10)
            return false;
        // Fewer than four decimals are filled up to the four-decimal scale: "1.5" has frac 5 and
        // one decimal, so three turns make it 5000.
        for (int i = std::min(decimals, 4); i < 4; ++i)
            frac *= 10;
    }
    if (next != end || (whole == 0 && decimals == 0))
        return false;
    // This is the number of decimals as written, trailing zeros included: "8.00" reports 2 and
    // "8.000" reports 3. The tax rates of the goods are limited by it.
    if (Decimals)
        *Decimals = decimals;
    // Adding the rounding unit to the whole raw value lets it carry into the units: "0.99995" is
    // 9999 + 1 = 10000, which is 1.0000.
    qint64 raw = units * Currency::Scale + frac + (up ? 1 : 0);
    if (sign && S[0] == u'-')
        raw = -raw;
    V = Currency::FromRaw(raw);
    return true;
}

// Truncated toward zero to D decimals.
Currency RoundDown(Currency V, int D)
{
    // The step is the raw size of one unit in the last kept decimal: D = 2 gives 100, so raw 12399
    // (1.2399) becomes 12300 (1.23). Integer division cuts toward zero, so -1.2399 becomes -1.23
    // and not -1.24. With D = 4 the value stays as it is.
    qint64 step = 1;
    for (int i = D; i < 4; ++i)
        step *= 10;
    return Currency::FromRaw(V.Raw() / step * step);
}

// An integer column holding hundredths (percent × 100) from a value as read.
qint64 Hundredths(Currency V)
{
    // The raw value has four decimals, so dividing by 100 leaves two: 8 percent is raw 80000 and
    // gives 800. Halves go away from zero on both sides, 33.335 to 3334 and -33.335 to -3334,
    // which is why the negative case is worked out on the positive number.
    const qint64 r = V.Raw();
    return r >= 0 ? (r + 50) / 100 : -((-r + 50) / 100);
}

// How CheckPartner reads a cell. Text is limited by its length alone. Kana is first converted to
// half width and kept in that form. Half must already be half width, since nothing is converted
// for it. Date takes 0 as no date. Special is decided by the target name, so a new Special rule
// also needs a branch there.
enum class RK { Int, Amt, Text, Kana, Half, Date, Special };

// One column of a partner file. CheckPartner applies Empty first and Zero second, both before the
// value is parsed, so a default must itself pass the checks of its kind.
struct TRule {
    // The column's place in the file, from 0. Cell() adds the two leading grid columns itself.
    int No;
    RK Kind;
    // Among the Special rules these bounds are read for TANTO_CD and CSTM_CAT alone. The other
    // Special branches have their limits in CheckPartner, so changing them in the table has no
    // effect there.
    qint64 Min, Max;   // Int and Amt (whole units)
    int Len;           // Text, Kana, Half
    // A null pointer means that the empty cell stays empty. The partner tables have that for the
    // two customer codes, which treat an empty cell in their own way.
    const char* Empty; // the value of an empty cell ("today" for dates)
    const char* Zero;  // the value of the text "0"
    // The key under which the value is kept in Rec, and for most columns also the name of the
    // database column, because StorePartner writes the entries of Rec under their keys. ZAN and
    // TRADE_USE are kept outside the maps, and BIL_CSTM_CD is written for a new customer only.
    const char* Target;
};

constexpr qint64 kBig = 99999999999LL;

// Customers, by the numbering of their file.
const TRule kTokuRules[] = {
    {0, RK::Special, 1, 999998, 0, nullptr, nullptr, "CSTM_CD"},
    {1, RK::Special, 1, 999998, 0, nullptr, nullptr, "BIL_CSTM_CD"},
    {2, RK::Text, 0, 0, 32, "", nullptr, "CSTM_NM"},
    {3, RK::Kana, 0, 0, 32, "", nullptr, "CSTM_KANA"},
    {4, RK::Text, 0, 0, 32, "", nullptr, "BRANCH_NM"},
    {5, RK::Kana, 0, 0, 32, "", nullptr, "BRANCH_KANA"},
    {6, RK::Kana, 0, 0, 2, "", nullptr, "INITIAL_WORD"},
    {7, RK::Text, 0, 0, 20, "", nullptr, "CSTM_NM2"},
    {8, RK::Int, 1, 5, 0, "1", "1", "KND_KEISHO"},
    {9, RK::Date, 0, 0, 0, "today", "0", "INP_YMD"},
    {10, RK::Date, 0, 0, 0, "0", "0", "START_YMD"},
    {11, RK::Text, 0, 0, 20, "", nullptr, "UTIWAKE"},
    {12, RK::Text, 0, 0, 20, "", nullptr, "DAIHYO_POST_NM"},
    {13, RK::Text, 0, 0, 24, "", nullptr, "DAIHYO_NM"},
    {14, RK::Date, 0, 0, 0, "0", "0", "DAIHYO_BIRTH_YMD"},
    {15, RK::Int, 0, 1, 0, "1", nullptr, "IS_MAN"},
    {16, RK::Special, 1, 999999, 0, "999999", nullptr, "TANTO_CD"},
    {17, RK::Special, 1, 999, 0, "999", nullptr, "CSTM_CAT"},
    {18, RK::Special, 0, 0, 0, "", nullptr, "POSTNO"},
    {19, RK::Text, 0, 0, 40, "", nullptr, "ADDRESS1"},
    {20, RK::Text, 0, 0, 40, "", nullptr, "ADDRESS2"},
    {21, RK::Text, 0, 0, 40, "", nullptr, "ADDRESS3"},
    {22, RK::Kana, 0, 0, 20, "", nullptr, "PHONENO"},
    {23, RK::Kana, 0, 0, 20, "", nullptr, "PHONENO2"},
    {24, RK::Kana, 0, 0, 20, "", nullptr, "FAXNO"},
    {25, RK::Kana, 0, 0, 128, "", nullptr, "URL"},
    {26, RK::Kana, 0, 0, 128, "", nullptr, "EMAIL"},
    {27, RK::Int, 0, 1, 0, "0", nullptr, "IS_TEL"},
    {28, RK::Int, 0, 1, 0, "0", nullptr, "IS_FAX"},
    {29, RK::Int, 0, 1, 0, "0", nullptr, "IS_EMAIL"},
    {30, RK::Text, 0, 0, 20, "", nullptr, "AITE_POST_NM"},
    {31, RK::Text, 0, 0, 24, "", nullptr, "AITE_NM"},
    {32, RK::Kana, 0, 0, 20, "", nullptr, "AITE_TEL1"},
    {33, RK::Kana, 0, 0, 20, "", nullptr, "AITE_TEL2"},
    {34, RK::Kana, 0, 0, 128, "", nullptr, "AITE_EMAIL"},
    {35, RK::Amt, -kBig, kBig, 0, "0", nullptr, "ZAN"},
    {36, RK::Amt, -kBig, kBig, 0, "0", nullptr, "MAX_SAIKEN_GAK"},
    {37, RK::Text, 0, 0, 30, "", nullptr, "SAIKEN_KBN"},
    {38, RK::Int, 0, 3, 0, "0", nullptr, "KND_CMTX_SHIFT"},
    {39, RK::Int, 0, 6, 0, "0", nullptr, "KND_CMTX_HASU"},
    {40, RK::Special, 0, 0, 0, "0", nullptr, "KIND"},
    {41, RK::Int, 0, 3, 0, "0", nullptr, "KND_TRDAMNT_HASU"},
    {42, RK::Int, 0, 1, 0, "0", nullptr, "IS_USE_PRC_RIT"},
    {43, RK::Amt, 0, 9999, 0, "0", nullptr, "PRC_RIT"},
    {44, RK::Text, 0, 0, 24, "", nullptr, "MEMO1"},
    {45, RK::Text, 0, 0, 24, "", nullptr, "MEMO2"},
    {46, RK::Text, 0, 0, 24, "", nullptr, "MEMO3"},
    {47, RK::Int, 0, 1, 0, "1", nullptr, "IS_JAPAN"},
    {48, RK::Int, 0, 1, 0, "1", nullptr, "IS_BIL_PRT"},
    {49, RK::Int, 0, 1, 0, "1", nullptr, "IS_BIL_SOFU_PRT"},
    {50, RK::Int, 0, 1, 0, "0", nullptr, "IS_BANK_KOBETU"},
    {51, RK::Special, 0, 0, 0, "0", nullptr, "BIL_BANK_NO1"},
    {52, RK::Special, 0, 0, 0, "0", nullptr, "BIL_BANK_NO2"},
    {53, RK::Special, 0, 0, 0, "0", nullptr, "BIL_BANK_NO3"},
    {54, RK::Int, 0, 1, 0, "0", nullptr, "IS_FURIKOMI_IRAI_PRT"},
    {55, RK::Special, 0, 0, 0, "0", nullptr, "FURIKOMI_IRAI_BANK_SEQ"},
    {56, RK::Half, 0, 0, 32, "", nullptr, "FURIKOMI_IRAI_KANA"},
    {57, RK::Int, 0, 99, 0, "99", "99", "BIL_DAY1"},
    {58, RK::Int, 0, 6, 0, "1", nullptr, "SIGHT1"},
    {59, RK::Int, 0, 99, 0, "99", "99", "RCV_PAY_DAY1"},
    {60, RK::Int, 0, 99, 0, "0", nullptr, "BIL_DAY2"},
    {61, RK::Int, 0, 6, 0, "0", nullptr, "SIGHT2"},
    {62, RK::Int, 0, 99, 0, "0", nullptr, "RCV_PAY_DAY2"},
    {63, RK::Int, 0, 999, 0, "0", nullptr, "DRF_SIGHT"},
    {64, RK::Int, 0, 1, 0, "1", nullptr, "IS_RCV_AITE_CHARGE"},
    {65, RK::Int, 0, 2, 0, "0", nullptr, "KND_RCV_HOLIDAY"},
    {66, RK::Int, 0, 1, 0, "0", nullptr, "IS_DRF_RIT"},
    {67, RK::Amt, -kBig, kBig, 0, "0", nullptr, "RCV_MAX_GAK"},
    {68, RK::Int, 1, 4, 0, "2", "2", "KND_RCV1"},
    {69, RK::Int, 1, 4, 0, "2", "2", "KND_RCV2"},
    {70, RK::Int, 0, 1, 0, "0", nullptr, "RCV_OVERPAYSELKND"},
    {71, RK::Amt, 0, 100, 0, "0", nullptr, "RCV_1111_RIT"},
    {72, RK::Amt, 0, 100, 0, "0", nullptr, "RCV_1112_RIT"},
    {73, RK::Amt, 0, 100, 0, "0", nullptr, "RCV_AUTO_RIT"},
    {74, RK::Amt, 0, 100, 0, "0", nullptr, "RCV_DRFT_RIT"},
    {75, RK::Special, 0, 99, 0, "0", nullptr, "DLV_LAYOUT_SEQ"},
    {76, RK::Special, 0, 99, 0, "0", nullptr, "BIL_LAYOUT_SEQ"},
    {77, RK::Int, 1, 4, 0, "1", nullptr, "TRADE_USE"},
    {78, RK::Special, 0, 0, 0, "", nullptr, "CORPORATE_NO"},
};

// Suppliers from their balance on (their columns 0..33 are the customers'
// 0 and 2..34).
const TRule kSireTailRules[] = {
    {34, RK::Amt, -kBig, kBig, 0, "0", nullptr, "ZAN"},
    {35, RK::Int, 0, 3, 0, "0", nullptr, "KND_CMTX_SHIFT"},
    {36, RK::Int, 0, 6, 0, "0", nullptr, "KND_CMTX_HASU"},
    {37, RK::Int, 0, 1, 0, "1", nullptr, "IS_JAPAN"},
    {38, RK::Int, 0, 3, 0, "0", nullptr, "KND_TRDAMNT_HASU"},
    {39, RK::Text, 0, 0, 24, "", nullptr, "MEMO1"},
    {40, RK::Text, 0, 0, 24, "", nullptr, "MEMO2"},
    {41, RK::Text, 0, 0, 24, "", nullptr, "MEMO3"},
    {42, RK::Int, 0, 99, 0, "99", "99", "CLOSE_DAY"},
    {43, RK::Int, 0, 6, 0, "1", nullptr, "SIGHT"},
    {44, RK::Int, 0, 99, 0, "99", "99", "RCV_PAY_DAY"},
    {45, RK::Int, 0, 999, 0, "0", nullptr, "DRF_SIGHT"},
    {46, RK::Int, 0, 1, 0, "0", nullptr, "IS_PAY_AITE_CHARGE"},
    {47, RK::Int, 0, 1, 0, "0", nullptr, "KND_FURIKOMI"},
    {48, RK::Int, 0, 2, 0, "0", nullptr, "KND_PAY_HOLIDAY"},
    {49, RK::Int, 0, 2, 0, "0", nullptr, "FEECALCKND"},
    {50, RK::Int, 0, 1, 0, "0", nullptr, "IS_DRF_RIT"},
    {51, RK::Amt, -kBig, kBig, 0, "0", nullptr, "PAY_MAX_GAK"},
    {52, RK::Int, 1, 4, 0, "2", "2", "KND_PAY1"},
    {53, RK::Int, 1, 4, 0, "2", "2", "KND_PAY2"},
    {54, RK::Int, 0, 1, 0, "0", nullptr, "PAY_OVERPAYSELKND"},
    {55, RK::Amt, 0, 100, 0, "0", nullptr, "PAY_1111_RIT"},
    {56, RK::Amt, 0, 100, 0, "0", nullptr, "PAY_1112_RIT"},
    {57, RK::Amt, 0, 100, 0, "0", nullptr, "PAY_AUTO_RIT"},
    {58, RK::Amt, 0, 100, 0, "0", nullptr, "PAY_DRFT_RIT"},
    {59, RK::Int, 1, 4, 0, "1", nullptr, "TRADE_USE"},
    {60, RK::Special, 0, 0, 0, "", nullptr, "CORPORATE_NO"},
};

// The supplier table is derived from the customer table so that shared columns keep one set of
// limits. Customer column 0 stays 0, column 1 (the billing party) is left out, 2 to 34 become 1 to
// 33, and the tail adds 34 to 60. In both tables a rule's index equals its column number.
const std::vector<TRule>& PartnerRules(bool Toku)
{
    static const std::vector<TRule> toku(std::begin(kTokuRules), std::end(kTokuRules));
    static const std::vector<TRule> sire = [] {
        std::vector<TRule> r;
        for (const TRule& t : kTokuRules) {
            // From customer column 35 on the two files differ, so those rules come from
            // kSireTailRules and not from here.
            if (t.No == 1 || t.No > 34)
                continue;
            TRule c = t;
            // The column left out moves all later ones down by one: customer column 18 (POSTNO) is
            // supplier column 17.
            c.No = t.No == 0 ? 0 : t.No - 1;
            r.push_back(c);
        }
        r.insert(r.end(), std::begin(kSireTailRules), std::end(kSireTailRules));
        return r;
    }();
    return Toku ? toku : sire;
}

// The target columns of PartnerRules(Toku) in their order, made once: the
// rows look their values up by them.
const std::vector<QString>& PartnerTargets(bool Toku)
{
    // PartnerTargets(Toku)[i] and PartnerRules(Toku)[i] are read side by side in CheckPartner and
    // PutRow, so both lists must keep the same order and length.
    auto targets = [](bool T) {
        std::vector<QString> r;
        for (const TRule& rule : PartnerRules(T))
            r.push_back(QString::fromLatin1(rule.Target));
        return r;
    };
    static const std::vector<QString> toku = targets(true);
    static const std::vector<QString> sire = targets(false);
    return Toku ? toku : sire;
}

// An amount as a parameter, as the data layer binds one.
QVariant CurVar(Currency V)
{
    // The partner tables take amounts in plain units: raw 12340000 is bound as the integer 1234
    // and raw 12345000 as the double 1234.5. The goods master is different and gets the raw value;
    // see scaled in StoreGods.
    if (V.Raw() % Currency::Scale == 0)
        return qlonglong(V.Raw() / Currency::Scale);
    return V.ToDouble();
}

// Ratios and rates kept in hundredths of a percent.
bool IsPctTarget(const QString& T)
{
    // The choice goes by name: an amount rule whose target ends in "_RIT" is stored as hundredths
    // by StorePartner, any other amount through CurVar. The name of a new amount column therefore
    // decides its unit.
    return T == QLatin1String("PRC_RIT") || T.endsWith(QLatin1String("_RIT"));
}

QString TrimRightBlanksOf(QString S)
{
    // Control characters go as well as the ASCII space, since everything up to U+0020 counts. A
    // full-width space is U+3000 and stays.
    int n = S.size();
    while (n > 0 && S[n - 1].unicode() <= 0x20)
        --n;
    S.truncate(n);
    return S;
}

QString TodayText()
{
    return QString::number(DateToYmd(GetPcDate()));
}

// The first column of every row of Sql, as whole numbers.
QSet<int> ReadCodeSet(const QString& Sql)
{
    // Loading the codes once turns the check of each row into a lookup in memory instead of a
    // statement per row. The query object is owned here and released on an exception too.
    QSet<int> set;
    std::unique_ptr<TFDQuery> q(new TFDQuery());
    q->ConnectionName = DMConnectionName();
    q->SQL->SetText(Sql);
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        set.insert(q->Fields(0)->GetAsInteger());
    return set;
}

}  // namespace

bool TDMIMPEXPTEXT::Fail(int Row, int No)
{
    // No is the file's column number. The grid has the row number and the status in front, hence
    // the + 2, and row 0 holds the captions. The answer is fixed at false so that a check can end
    // with "return Fail(Row, No)".
    Status(Row) = QStringLiteral("ｴﾗｰ(") + TorikomiGrid[0].value(No + 2) + QLatin1Char(')');
    return false;
}

void TDMIMPEXPTEXT::CreateDM(int LK_KNDDAITYO)
{
    // Starts a run: everything kept from an earlier run is dropped, so codes, accounts and groups
    // are read afresh. It has to come before the first row of a kind, because the partner and
    // goods stores use their master module without testing the pointer.
    FRun = TRunConstants();
    // The opening month of the balances booked is the same for every row.
    if (DMQB_MASTER && (LK_KNDDAITYO == mckToku || LK_KNDDAITYO == mckSire)) {
        DMQB_MASTER->HoldQBYetYMD(true);
        // Remembered so that FreeDM releases the hold only when this run took it; a run of goods
        // or accounts leaves it alone.
        FHoldsOpeningMonth = true;
    }
    switch (LK_KNDDAITYO) {
    case mckToku:
        // The module is made only when there is none, so a second CreateDM without a FreeDM goes
        // on with the existing one and does not lose it.
        if (!DMQBDMTOKU)
            DMQBDMTOKU = new TDMQBDMTOKU(this);
        break;
    case mckSire:
        if (!DMQBDMSIIRE)
            DMQBDMSIIRE = new TDMQBDMSIIRE(this);
        break;
    case mckGods:
        // CheckGods asks DMQB_CmtxInfo whether a fixed rate exists, and CheckGodsCross asks it for
        // the rate of a tax number. It is refreshed once here, ahead of all rows.
        DMQB_CmtxInfo->Refresh();
        if (!DMQBDMGOODS)
            DMQBDMGOODS = new TDMQBDMGOODS(this);
        break;
    case mckCskz:
        if (!DMQBDMBANK)
            DMQBDMBANK = new TDMQBDMBank(this);
        break;
    // Goods groups need no master module: ImportGrup writes its table directly.
    default:
        break;
    }
}

// Ends a run and must be given the same kind as CreateDM, since only that kind's module is
// deleted. The values read for the run go too, so the next run cannot work with codes that have
// changed in between.
void TDMIMPEXPTEXT::FreeDM(int LK_KNDDAITYO)
{
    FRun = TRunConstants();
    if (FHoldsOpeningMonth && DMQB_MASTER)
        DMQB_MASTER->HoldQBYetYMD(false);
    FHoldsOpeningMonth = false;
    // The pointer is cleared together with the delete because CreateDM decides by it whether a new
    // module is needed.
    auto drop = [](auto*& P) {
        delete P;
        P = nullptr;
    };
    switch (LK_KNDDAITYO) {
    case mckToku: drop(DMQBDMTOKU); break;
    case mckSire: drop(DMQBDMSIIRE); break;
    case mckGods: drop(DMQBDMGOODS); break;
    case mckCskz: drop(DMQBDMBANK); break;
    default: break;
    }
}

void TDMIMPEXPTEXT::ReadRunCodes()
{
    // The flag is set after both reads. If one of them throws, it stays false and the next row
    // that needs the codes reads them again.
    if (FRun.CodesRead)
        return;
    FRun.StaffCodes = ReadCodeSet(QStringLiteral("SELECT TANTO_CD FROM QB_TANTMSTR"));
    FRun.CategoryCodes = ReadCodeSet(QStringLiteral("SELECT CSTM_CAT FROM QB_CATEMSTR"));
    FRun.CodesRead = true;
}

// Hands out the set itself, not a copy, so StorePartner can add the code of a stored row to it. A
// customer stored from row 3 can thus be the billing party of row 5. Codes that another
// workstation adds after the first read are not seen in this run.
QSet<int>& TDMIMPEXPTEXT::PartnerCodes(bool Toku)
{
    // Read once, when first asked; the rows the run stores are added.
    bool& read = Toku ? FRun.CustomersRead : FRun.SuppliersRead;
    QSet<int>& codes = Toku ? FRun.CustomerCodes : FRun.SupplierCodes;
    if (!read) {
        codes = ReadCodeSet(Toku ? QStringLiteral("SELECT CSTM_CD FROM QB_TOKUMSTR") : QStringLiteral("SELECT CSTM_CD FROM QB_SIREMSTR"));
        read = true;
    }
    return codes;
}

void TDMIMPEXPTEXT::GetJisyaBankSeq()
{
    // CheckCskz reads the member and not the table, so this must have run before the rows of kind
    // 5 are checked. If several accounts are marked, the lowest number wins. If none is, the null
    // result becomes 0, and rows that pay from the main account then fail on column 5.
    JisyaMainBankSEQ = Scalar(QStringLiteral("SELECT FIRST 1 BANK_SEQ FROM QB_BANKMSTR WHERE IS_MAIN_KOUZA = 1 ORDER BY BANK_SEQ")).toInt();
}

// Walks the rules in file order and stops at the first bad cell, so Rec is complete only after an
// answer of true. The order matters: column 0 puts CSTM_CD into Rec, and the billing party in
// column 1 is compared with it. Suppliers run through the same code with their own table.
bool TDMIMPEXPTEXT::CheckPartner(int Row, bool Toku)
{
    Rec = TImportRec();
    const std::vector<TRule>& rules = PartnerRules(Toku);
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const TRule& r = rules[i];
        QString s = Cell(Row, r.No);
        const QString& target = PartnerTargets(Toku)[i];
        const bool empty = s.isEmpty();
        if (empty && r.Empty)
            s = QString::fromLatin1(r.Empty) == QLatin1String("today") ? TodayText() : QString::fromLatin1(r.Empty);
        // Compares the text, not the number: KND_RCV1 with "0" becomes "2", while "00" stays,
        // parses to 0 and fails the range 1 to 4.
        if (r.Zero && s == QLatin1String("0"))
            s = QString::fromLatin1(r.Zero);
        qint64 v = 0;
        Currency a;
        switch (r.Kind) {
        case RK::Int:
            if (!ParseInt(s, v) || v < r.Min || v > r.Max)
                return Fail(Row, r.No);
            // TRADE_USE has no column of its own. Kept out of Rec.Int, it is not written by the
            // loop in StorePartner, which derives two flags from it instead.
            if (target == QLatin1String("TRADE_USE"))
                Rec.TradeUse = int(v);
            else
                Rec.Int[target] = int(v);
            break;
        case RK::Amt:
            if (!ParseAmount(s, a) || a < Currency(r.Min) || a > Currency(r.Max))
                return Fail(Row, r.No);
            // The opening balance is kept out of Rec.Amt for the same reason: StorePartner writes
            // it under several names, and for a new partner only.
            if (target == QLatin1String("ZAN"))
                Rec.Zan = a;
            else
                Rec.Amt[target] = a;
            break;
        case RK::Text:
            if (ByteLength(s) > r.Len)
                return Fail(Row, r.No);
            Rec.Text[target] = s;
            break;
        case RK::Kana:
            // The length is measured after the conversion, so full-width input that fits once it
            // is half width passes. What cannot be converted still fails IsHankakuString.
            s = ToHankaku(s);
            if (ByteLength(s) > r.Len || !IsHankakuString(s))
                return Fail(Row, r.No);
            Rec.Text[target] = s;
            break;
        case RK::Half:
            if (ByteLength(s) > r.Len || !IsHankakuString(s))
                return Fail(Row, r.No);
            Rec.Text[target] = s;
            break;
        case RK::Date:
            if (!ParseInt(s, v) || v < 0 || v > 99999999)
                return Fail(Row, r.No);
            if (v != 0) {
                // Called for its exception alone: a number such as 20230230 has eight digits but
                // is no day, and the exception becomes an ordinary column error. 0 skips the test
                // and is stored as no date.
                try {
                    YmdToDate(int(v));
                } catch (const Exception&) {
                    return Fail(Row, r.No);
                }
            }
            Rec.Int[target] = int(v);
            break;
        case RK::Special:
            if (target == QLatin1String("CSTM_CD")) {
                if (empty || !ParseInt(s, v) || v < 1 || v > 999998)
                    return Fail(Row, r.No);
                Rec.Int[target] = int(v);
                // Decides between insert and update for the whole row. StorePartner goes by this
                // flag and does not ask the database again.
                Rec.Exists = PartnerCodes(Toku).contains(int(v));
            } else if (target == QLatin1String("BIL_CSTM_CD")) {
                // An empty billing party means that the customer is billed itself.
                if (empty)
                    s = QString::number(Rec.I(QStringLiteral("CSTM_CD")));
                if (!ParseInt(s, v) || v < 1 || v > 999998)
                    return Fail(Row, r.No);
                // The row's own code passes even when the customer is new and not in the set yet.
                // Any other billing party must already be a customer, so in the file it has to
                // stand above the customers billed to it.
                if (v != Rec.I(QStringLiteral("CSTM_CD")) && !PartnerCodes(true).contains(int(v)))
                    return Fail(Row, r.No);
                Rec.Int[target] = int(v);
            } else if (target == QLatin1String("TANTO_CD") || target == QLatin1String("CSTM_CAT")) {
                const bool staff = target == QLatin1String("TANTO_CD");
                if (!ParseInt(s, v) || v < r.Min || v > r.Max)
                    return Fail(Row, r.No);
                ReadRunCodes();
                // A code out of range is an error, but a well-formed one that is not registered is
                // replaced: staff by 999999, category by 999. The row is still imported, and
                // PutRow then shows the replacement in the cell.
                const bool known = (staff ? FRun.StaffCodes : FRun.CategoryCodes).contains(int(v));
                Rec.Int[target] = known ? int(v) : (staff ? 999999 : 999);
            } else if (target == QLatin1String("POSTNO")) {
                QString z = ToHankaku(s);
                // Eight leaves room for seven digits and a hyphen. Hyphens are then removed and
                // one is put back after the third digit, so "1234567" and "123-4567" are both
                // stored as "123-4567".
                if (ByteLength(z) > 8)
                    return Fail(Row, r.No);
                z.remove(QLatin1Char('-'));
                if (!z.isEmpty()) {
                    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,7}$"));
                    if (!digits.match(z).hasMatch())
                        return Fail(Row, r.No);
                    z = z.left(3) + QLatin1Char('-') + z.mid(3, 4);
                }
                Rec.Text[target] = z;
            } else if (target == QLatin1String("KIND")) {
                // Without the master module the limit is 5; CheckGods uses the same fallback.
                const int maxKind = DMQB_MASTER ? DMQB_MASTER->Get_MaxKind() : 5;
                if (!ParseInt(s, v) || v < 0 || v > maxKind)
                    return Fail(Row, r.No);
                Rec.Int[target] = int(v);
            } else if (target.startsWith(QLatin1String("BIL_BANK_NO")) || target == QLatin1String("FURIKOMI_IRAI_BANK_SEQ")) {
                // "0" or the number of an existing own account, as listed
                if (!BSeqList.contains(s))
                    return Fail(Row, r.No);
                Rec.Int[target] = s.toInt();
            } else if (target == QLatin1String("DLV_LAYOUT_SEQ") || target == QLatin1String("BIL_LAYOUT_SEQ")) {
                if (!ParseInt(s, v) || v < 0 || v > 99)
                    return Fail(Row, r.No);
                const QStringList& list = target == QLatin1String("DLV_LAYOUT_SEQ") ? NouhinLay_List : SeikyuLay_List;
                // The file holds a position in the list, the database the layout number found
                // there. With a list of "0", "3", "8" a cell of "2" gives 8, and "5", being past
                // the end, gives 0. PutRow turns the number back into the position.
                Rec.Int[target] = v < list.size() ? list[int(v)].toInt() : 0;
            } else if (target == QLatin1String("CORPORATE_NO")) {
                // Empty is allowed. Otherwise the text must have exactly 13 characters and pass
                // the check-digit test.
                if (!s.isEmpty() && (s.size() != 13 || !TINMCheckDigit::IsValidCorporateNumber(s)))
                    return Fail(Row, r.No);
                Rec.Text[target] = s;
            }
            break;
        }
    }
    return true;
}

bool TDMIMPEXPTEXT::CheckToku(int Row)
{
    return CheckPartner(Row, true);
}

bool TDMIMPEXPTEXT::CheckSire(int Row)
{
    return CheckPartner(Row, false);
}

namespace {

// The ratio rule of collections and payments: with the split in force the
// four ratios must add up to 100 (all empty: everything by deposit).
bool RatiosHold(TImportRec& R, bool SplitInForce, const QStringList& Names)
{
    // Names holds the four ratio columns in the order of the file, and the second one takes the
    // whole when nothing else is said. With the split in force 30, 70, 0, 0 passes, 30, 60, 0, 0
    // fails, and four zeros become 0, 100, 0, 0.
    if (SplitInForce) {
        Currency sum;
        bool any = false;
        for (const QString& n : Names) {
            sum += R.A(n);
            any = any || R.A(n) != Currency();
        }
        if (!any)
            R.Amt[Names[1]] = Currency(100);
        else if (sum != Currency(100))
            return false;
        return true;
    }
    // Without the split the ratios of the file are not checked but replaced, so leftover figures
    // in those cells do not refuse the row.
    const int values[] = {0, 100, 0, 0};
    for (int i = 0; i < 4; ++i)
        R.Amt[Names[i]] = Currency(values[i]);
    return true;
}

// The closing and payment days of a customer and of a supplier: 30 and
// more stand for the month end (99).
const char* const kTokuDays[] = {"BIL_DAY1", "BIL_DAY2", "RCV_PAY_DAY1", "RCV_PAY_DAY2"};
const char* const kSireDays[] = {"CLOSE_DAY", "RCV_PAY_DAY"};

// 29 stays 29, while 30 and 31 both become 99. 0 stays 0, which the second customer term uses for
// not set.
int MonthEnd(int Day)
{
    return Day >= 30 ? 99 : Day;
}

// N is deduced from the array, so a name added to kTokuDays or kSireDays is converted without a
// count to keep in step.
template <std::size_t N>
void ToMonthEnd(TImportRec& R, const char* const (&Days)[N])
{
    for (const char* n : Days)
        R.Int[QLatin1String(n)] = MonthEnd(R.I(QLatin1String(n)));
}

}  // namespace

bool TDMIMPEXPTEXT::CheckTokuCross(int Row)
{
    TImportRec& r = Rec;
    // Has to come before the comparisons below. Closing day 31 and payment day 30 both become 99
    // and count as the same day; compared as read, 30 < 31 would move the payment to the next
    // month.
    ToMonthEnd(r, kTokuDays);
    // A payment in the month of closing cannot fall before the closing day: closing on 20 and
    // paying on 10 with SIGHT1 at 0 is taken as the 10th of the following month, so SIGHT1 becomes
    // 1.
    if (r.I(QStringLiteral("SIGHT1")) == 0 && r.I(QStringLiteral("RCV_PAY_DAY1")) < r.I(QStringLiteral("BIL_DAY1")))
        r.Int[QStringLiteral("SIGHT1")] = 1;
    if (r.I(QStringLiteral("SIGHT2")) == 0 && r.I(QStringLiteral("RCV_PAY_DAY2")) < r.I(QStringLiteral("BIL_DAY2")))
        r.Int[QStringLiteral("SIGHT2")] = 1;
    if (r.I(QStringLiteral("IS_USE_PRC_RIT")) != 1)
        r.Amt[QStringLiteral("PRC_RIT")] = Currency(100);
    // The second term needs both of its days or neither. 0 and 0 is a customer without a second
    // term; 20 and 0 is refused.
    if ((r.I(QStringLiteral("BIL_DAY2")) == 0) != (r.I(QStringLiteral("RCV_PAY_DAY2")) == 0)) {
        Status(Row) = QStringLiteral("ｴﾗｰ(約定２)");
        return false;
    }
    // Unless the customer has accounts of its own, the three account numbers of the file are
    // replaced, so they always match the standard style at the time of the import.
    if (r.I(QStringLiteral("IS_BANK_KOBETU")) != 1) {
        // the accounts the standard invoice style prints
        if (!FRun.StyleRead) {
            // Read for the first customer that needs it and kept for the run. StyleRead is set
            // after the loop, so a failed read is tried again. Without a style row the three
            // accounts are 0.
            std::unique_ptr<TFDQuery> q(new TFDQuery());
            q->ConnectionName = DMConnectionName();
            q->SQL->SetText(QStringLiteral("SELECT BANK_SEQ1, BANK_SEQ2, BANK_SEQ3 FROM QB_BLSTYLE WHERE BIL_SEQ = 0"));
            q->Open();
            for (int i = 1; i <= 3; ++i)
                FRun.StyleBanks[i - 1] = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("BANK_SEQ%1").arg(i))->GetAsInteger();
            FRun.StyleRead = true;
        }
        for (int i = 1; i <= 3; ++i)
            r.Int[QStringLiteral("BIL_BANK_NO%1").arg(i)] = FRun.StyleBanks[i - 1];
    }
    // Runs last and may itself change the ratios in Rec, which StorePartner then writes and PutRow
    // shows.
    if (!RatiosHold(r, r.I(QStringLiteral("IS_DRF_RIT")) == 1,
                    {QStringLiteral("RCV_1111_RIT"), QStringLiteral("RCV_1112_RIT"), QStringLiteral("RCV_AUTO_RIT"), QStringLiteral("RCV_DRFT_RIT")})) {
        Status(Row) = QStringLiteral("ｴﾗｰ(回収割合)");
        return false;
    }
    return true;
}

bool TDMIMPEXPTEXT::CheckSireCross(int Row)
{
    TImportRec& r = Rec;
    // The same order as for customers: the month ends first, then the comparison that may move the
    // payment to the next month. Suppliers have a single term, so there is no pair of days to
    // check.
    ToMonthEnd(r, kSireDays);
    if (r.I(QStringLiteral("SIGHT")) == 0 && r.I(QStringLiteral("RCV_PAY_DAY")) < r.I(QStringLiteral("CLOSE_DAY")))
        r.Int[QStringLiteral("SIGHT")] = 1;
    if (!RatiosHold(r, r.I(QStringLiteral("IS_DRF_RIT")) == 1,
                    {QStringLiteral("PAY_1111_RIT"), QStringLiteral("PAY_1112_RIT"), QStringLiteral("PAY_AUTO_RIT"), QStringLiteral("PAY_DRFT_RIT")})) {
        Status(Row) = QStringLiteral("ｴﾗｰ(支払割合)");
        return false;
    }
    return true;
}

// Called from the catch blocks of the stores. Depth is what TransactionDepth gave before the row's
// StartTransaction, so a transaction the caller already had open survives the failed row. The
// rollback stands before the report, so the row's own transaction is closed by the time the error
// is told.
void TDMIMPEXPTEXT::StoreFailed(const std::exception& E, int DupNo, int ChangedNo, int Depth)
{
    TFDConnection* c = Db();
    if (c && c->InTransaction()) {
        if (Depth <= 0) {
            c->RollbackAll();
        } else {
            try {
                c->RollbackTo(Depth);
            } catch (...) {
                // A connection that cannot return to the row's savepoint has
                // lost the transaction; the error to report is E.
                c->RollbackAll();
            }
        }
    }
    TellStoreError(this, E, TKeyViolations::UniqueOrForeign, DupNo, ChangedNo);
}

// Expects CreateDM(Kind) before and FreeDM(Kind) after it, as it calls neither. A refused row does
// not end the loop; the reason is in its status cell. A database error in a check, which runs
// outside the try blocks of the stores, leaves the loop, and the rows below are not reached.
void TDMIMPEXPTEXT::ImportRows(int Kind, bool Overwrite, const std::function<void(int Row)>& Current,
                               const std::function<void(int Row, bool Whole)>& Shown)
{
    // Every row stores and commits in a transaction of its own: the rows
    // stored before an interruption stay, and the serialising row of the
    // server edition is held for one row, not for the run.
    for (int r = 1; r < TorikomiGrid.size(); ++r) {
        // Either callback may be empty.
        if (Current)
            Current(r);
        const bool whole = GRIDTODB(Kind, r, Overwrite);
        if (Shown)
            Shown(r, whole);
    }
}

namespace {

// Holds the serialising row inside the running transaction, so that the
// numbers a new record takes (largest + 1) cannot be taken twice by two
// workstations importing at once.
void HoldSerialRow(const QString& MenuId)
{
    // Needs a transaction already open, since the row is to be held until that transaction ends. A
    // lock that is not granted is thrown, not answered, so it takes the same way as a database
    // error: through the catch of the store into StoreFailed, where the row is rolled back.
    if (DMQB_LOCK && !DMQB_LOCK->LockDummy(1, MenuId.isEmpty() ? QStringLiteral("I9_2") : MenuId, TLK_EXEINFO.ComputerName().left(20),
                                           TLK_EXEINFO.UserID))
        throw Exception(QStringLiteral("他の端末で更新中のため、登録できませんでした。"));
}

}  // namespace

bool TDMIMPEXPTEXT::RunMrlInUse()
{
    // The question is put once per run: -1 stands for not asked, then 0 or 1 is kept until
    // CreateDM or FreeDM resets FRun.
    if (FRun.MrlInUse < 0)
        FRun.MrlInUse = DMQB_MRL && DMQB_MRL->GetLinkVersion() > 0 && DMQB_MRL->IsUseLink(TLK_EXEINFO.CompanyCd, QB) ? 1 : 0;
    return FRun.MrlInUse == 1;
}

// Writes the partner in Rec as one transaction: the row itself, its opening balance, the change
// marks and the links to the staff groups. Rec must have passed both the column check and the
// cross check. An update leaves the balance and the billing party as they are.
bool TDMIMPEXPTEXT::StorePartner(int Row, bool Toku)
{
    TImportRec& r = Rec;
    const QString table = Toku ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR");
    const int code = r.I(QStringLiteral("CSTM_CD"));
    const bool update = r.Exists;
    // Set before the work and given its prefix after the commit. A row whose store failed
    // therefore keeps the bare "(追加)" or "(上書き)".
    Status(Row) = update ? QStringLiteral("(上書き)") : QStringLiteral("(追加)");

    // The columns of the file (the billing party and the opening balance
    // only for a new partner).
    QStringList cols;
    // cols and vals grow together through put and must stay parallel, because the statements name
    // the columns from cols and bind vals by position. The hashes give their entries in no fixed
    // order, which does no harm as long as a name and its value are added in one step.
    QVariantList vals;
    auto put = [&](const QString& C, const QVariant& V) {
        cols << C;
        vals << V;
    };
    // The two codes are left out here: CSTM_CD is the key of the update, and both are added below
    // for a new row. Every other entry of Rec.Int becomes a column, so a helper value must not be
    // put into that map.
    for (auto it = r.Int.cbegin(); it != r.Int.cend(); ++it)
        if (it.key() != QLatin1String("BIL_CSTM_CD") && it.key() != QLatin1String("CSTM_CD"))
            put(it.key(), it.value());
    for (auto it = r.Amt.cbegin(); it != r.Amt.cend(); ++it) {
        if (IsPctTarget(it.key()))
            put(it.key(), Hundredths(it.value()));
        else
            put(it.key(), CurVar(it.value()));
    }
    for (auto it = r.Text.cbegin(); it != r.Text.cend(); ++it)
        put(it.key(), it.value());
    // Of the four values 1 sets both flags, 2 only IS_USE_KAKE, 3 only IS_USE_GENKIN, and 4
    // neither.
    put(QStringLiteral("IS_USE_KAKE"), r.TradeUse == 1 || r.TradeUse == 2 ? 1 : 0);
    put(QStringLiteral("IS_USE_GENKIN"), r.TradeUse == 1 || r.TradeUse == 3 ? 1 : 0);
    // The customer and supplier columns differ by this prefix alone, so one set of lines serves
    // both: RCV_DRFT_RIT for customers, PAY_DRFT_RIT for suppliers.
    const QString pre = Toku ? QStringLiteral("RCV") : QStringLiteral("PAY");
    put(QStringLiteral("DRF_RIT"), Hundredths(r.A(pre + QStringLiteral("_DRFT_RIT"))));
    // The limit counts only when the second kind is 4 and the choice for the excess is 1. In any
    // other case 0 is stored in MAX_DRF_GAK, whatever limit the file gave.
    const bool drfLimit = r.I(QStringLiteral("KND_") + pre + QStringLiteral("2")) == 4 && r.I(pre + QStringLiteral("_OVERPAYSELKND")) == 1;
    put(QStringLiteral("MAX_DRF_GAK"), drfLimit ? CurVar(r.A(pre + QStringLiteral("_MAX_GAK"))) : QVariant(0));

    TFDConnection* c = Db();
    const int bil = Toku ? r.I(QStringLiteral("BIL_CSTM_CD")) : code;
    // Taken before StartTransaction; StoreFailed undoes only what lies deeper than this.
    const int depth = c ? c->TransactionDepth() : 0;
    try {
        // The billing party's messages come before anything of the row is
        // written, with no transaction of the row open.
        if (!update && Toku && bil != code) {
            if (!DMQBDMTOKU->CheckOyako1(code, bil, r.Zan, false)) {
                Status(Row) = QStringLiteral("ｴﾗｰ(請求先)");
                return false;
            }
        }
        c->StartTransaction();
        if (!update) {
            // The numbers are taken after the control row is held, so two
            // workstations importing at once cannot take the same one.
            const QString idCol = Toku ? QStringLiteral("LAST_TOKU_ID") : QStringLiteral("LAST_SIIRE_ID");
            HoldSerialRow(MenuString());
            // The opening balance goes into several columns of a new row and into none of an
            // existing one, so importing a file again with overwrite does not reset balances.
            put(QStringLiteral("TODAY_ZAN"), CurVar(r.Zan));
            put(QStringLiteral("LAST_TRADE_YMD"), 0);
            put(QStringLiteral("DEL_YMD"), 0);
            put(QStringLiteral("START_YM"), DM_MOSINFO->AsInteger(60, QStringLiteral("PROC_YM")));
            put(QStringLiteral("TODAY_DRF_ZAN"), 0);
            put(QStringLiteral("KND_CSTM"), Toku ? 1 : 2);
            put(QStringLiteral("DAIHYO_KANA"), QString());
            put(QStringLiteral("IS_DSP"), 1);
            put(QStringLiteral("CSTM_CD"), code);
            if (Toku) {
                put(QStringLiteral("BIL_CSTM_CD"), bil);
                put(QStringLiteral("START_URK_ZAN"), CurVar(r.Zan));
                put(QStringLiteral("BIL_LAST_PRT_GAK"), CurVar(r.Zan));
                put(QStringLiteral("IS_MAX_SAIKEN_MSG"), 1);
                put(QStringLiteral("BIL_LAST_PRT_YMD"), 0);
                put(QStringLiteral("ABCRANK"), QString());
                put(QStringLiteral("SPECIAL_PRC_NO"), 0);
            } else {
                put(QStringLiteral("START_KAK_ZAN"), CurVar(r.Zan));
            }
            // Whether the customer is billed reads its slips and invoice
            // history only, so it goes with the new row.
            if (Toku)
                put(QStringLiteral("IS_BIL_TARGET"), DMQBDMTOKU->CheckBilTarget(code, bil, r.Zan) ? 1 : 0);
            // Counted on the control row after the billing party's message,
            // so no box is shown while the row is held.
            // The masters-changed mark goes in the same update of the
            // control row.
            put(Toku ? QStringLiteral("TOKU_ID") : QStringLiteral("SIIRE_ID"), CtrlInfo_TakeNumber(c, idCol, DMQB_MASTER != nullptr));
            // Each placeholder carries the name of its column, and they stand in the order of
            // cols, which is the order of vals. DSP_ORDER is not among them because its value is
            // worked out by the statement.
            QStringList marks;
            for (const QString& col : cols)
                marks << QLatin1Char(':') + col;
            // The display order follows the largest, taken by the insert
            // itself after the control row is held.
            c->ExecSQL(QStringLiteral("INSERT INTO %1 (%2, DSP_ORDER) VALUES (%3, (SELECT COALESCE(MAX(DSP_ORDER), 0) + 1 FROM %1))")
                           .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       vals);
            // The balance is carried on after the row has been inserted and inside the same
            // transaction, so an exception there takes the new row back as well.
            bool motRollBack = false, seiRePrt = false;
            if (Toku) {
                DMQBDMTOKU->TokuiZanChange(code, r.Zan, motRollBack, seiRePrt);
            } else {
                DMQBDMSIIRE->KaiKakeZanChange(code, r.Zan, motRollBack);
            }
        } else {
            QStringList sets;
            for (const QString& col : cols)
                sets << col + QStringLiteral(" = :") + col;
            // The key goes in last because :KEY_CD is the last placeholder, after those of the SET
            // list. Nothing may be added with put from here on.
            vals << code;
            c->ExecSQL(QStringLiteral("UPDATE %1 SET %2 WHERE CSTM_CD = :KEY_CD").arg(table, sets.join(QStringLiteral(", "))), vals);
        }
        // The mark tells the two cases apart: 1 for a new row, 2 for a changed one.
        if (RunMrlInUse())
            c->ExecSQL(QStringLiteral("UPDATE %1 SET MRL_UPDATE = :M WHERE CSTM_CD = :C").arg(table), {update ? 2 : 1, code});
        if (DMQB_MASTER) {
            // For a new partner the mark on the control row has already gone in with the number it
            // took, so the insert does not use the call of the update.
            if (update)
                DMQB_MASTER->SetMasterUpdate(false);
            else
                DMQB_MASTER->NoteMasterUpdate(false);
            // The groups that do not limit partners are the same for every
            // row of the run.
            if (!FRun.LinkGroupsRead) {
                // One list is kept for the run, without noting the kind it belongs to. That holds
                // because a run has one kind; customers and suppliers must not be stored between
                // the same CreateDM and FreeDM.
                FRun.LinkGroups = Toku ? DMQB_MASTER->TokuLinkGroups() : DMQB_MASTER->SireLinkGroups();
                FRun.LinkGroupsRead = true;
            }
            if (Toku)
                DMQB_MASTER->InsTOKULINK(code, r.I(QStringLiteral("TANTO_CD")), FRun.LinkGroups);
            else
                DMQB_MASTER->InsSIRELINK(code, r.I(QStringLiteral("TANTO_CD")), FRun.LinkGroups);
        }
        c->Commit();
    } catch (const std::exception& e) {
        // Customers and suppliers have message numbers of their own, first the one for a duplicate
        // key, then the one for a row changed elsewhere.
        StoreFailed(e, Toku ? 188 : 190, Toku ? 189 : 191, depth);
        return false;
    }
    // Added only after the commit, so the code of a refused or rolled-back row is not taken for an
    // existing partner by later rows.
    PartnerCodes(Toku).insert(code);
    Status(Row) = QStringLiteral("取り込み済") + Status(Row);
    return true;
}

bool TDMIMPEXPTEXT::ImportToku(int Row, bool Overwrite)
{
    // The account lists are filled before CheckToku because the account columns are checked
    // against BSeqList. The closing entries, an empty text and "0", stand for no account and keep
    // both lists the same length.
    if (!FRun.BanksRead) {
        BankList.clear();
        BSeqList.clear();
        if (DMQB_MASTER) {
            TStringList texts, seqs;
            DMQB_MASTER->GetBankInfo(&texts, &seqs);
            BankList = texts.ToStringList();
            BSeqList = seqs.ToStringList();
        }
        BankList << QString();
        BSeqList << QStringLiteral("0");
        FRun.BanksRead = true;
    }
    if (!CheckToku(Row))
        return false;
    // Comes after the column checks, so a row with a bad cell reports the cell and not the
    // duplicate.
    if (Rec.Exists && !Overwrite) {
        Status(Row) = QStringLiteral("ｴﾗｰ重複");
        return true;
    }
    if (!CheckTokuCross(Row))
        return true;
    // Rec still holds the row at this point, with the defaults and corrections of both checks.
    // PutRow reads it, so it must run before the next row is checked.
    const bool ok = StorePartner(Row, true);
    if (ok)
        PutRow(Row, mckToku);
    return ok;
}

// The same steps as for customers, but without the account lists: no supplier column refers to the
// company's own accounts.
bool TDMIMPEXPTEXT::ImportSire(int Row, bool Overwrite)
{
    if (!CheckSire(Row))
        return false;
    if (Rec.Exists && !Overwrite) {
        Status(Row) = QStringLiteral("ｴﾗｰ重複");
        return true;
    }
    if (!CheckSireCross(Row))
        return true;
    const bool ok = StorePartner(Row, false);
    if (ok)
        PutRow(Row, mckSire);
    return ok;
}

bool TDMIMPEXPTEXT::ImportGrup(int Row, bool Overwrite)
{
    qint64 code = 0;
    // 999 is refused because CheckGods uses it as the sundry group for goods whose group is not
    // found.
    if (!ParseInt(Cell(Row, 0), code) || code < 1 || code > 998)
        return Fail(Row, 0);
    const bool exists = Exists(QStringLiteral("SELECT COUNT(*) FROM QB_GODSGRUP WHERE GOODS_GR = :G"), {int(code)});
    if (exists && !Overwrite) {
        Status(Row) = QStringLiteral("ｴﾗｰ(重複)");
        return false;
    }
    // Written before the name is checked; a name that is too long replaces it through Fail.
    Status(Row) = exists ? QStringLiteral("(上書き)") : QStringLiteral("(追加)");
    const QString name = Cell(Row, 1);
    if (ByteLength(name) > 24)
        return Fail(Row, 1);
    TFDConnection* c = Db();
    const int depth = c ? c->TransactionDepth() : 0;
    try {
        c->StartTransaction();
        if (exists) {
            c->ExecSQL(QStringLiteral("UPDATE QB_GODSGRUP SET GOODS_GR_NM = :N WHERE GOODS_GR = :G"), {name, int(code)});
        } else {
            c->ExecSQL(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (:G, :N)"), {int(code), name});
        }
        // Goods groups do not mark the masters as changed.
        if (DMQB_MASTER)
            DMQB_MASTER->InsGDGRLINK(int(code));
        c->Commit();
    } catch (const std::exception& e) {
        StoreFailed(e, 186, 187, depth);
        return false;
    }
    // Shows the code as the number that was stored: a cell of "007" becomes "7". Grid column 2 is
    // file column 0.
    TorikomiGrid[Row][2] = QString::number(code);
    Status(Row) = QStringLiteral("取り込み済") + Status(Row);
    return true;
}

bool TDMIMPEXPTEXT::GRIDTODB(int LK_KNDDAITYO, int LK_ROWNO, bool LK_UPDFLG)
{
    // Row 0 holds the captions and is no record, so it is refused just like a row past the end.
    if (LK_ROWNO < 1 || LK_ROWNO >= TorikomiGrid.size())
        return false;
    switch (LK_KNDDAITYO) {
    case mckToku: return ImportToku(LK_ROWNO, LK_UPDFLG);
    case mckSire: return ImportSire(LK_ROWNO, LK_UPDFLG);
    case mckGods: return ImportGods(LK_ROWNO, LK_UPDFLG);
    case mckGrup: return ImportGrup(LK_ROWNO, LK_UPDFLG);
    case mckCskz: ImportCskz(LK_ROWNO, LK_UPDFLG); return false;
    default: return false;
    }
}

// ---- goods ----

namespace {

struct TGodsRule {
    int No;
    RK Kind;
    qint64 Min, Max;
    int Len;
    const char* Empty;
    const char* Target;
};

// The limit both ways for prices and stock quantities, in whole units. CheckGodsCross narrows it
// further when decimals are kept.
constexpr qint64 kPrice = 999999999LL;

}  // namespace

bool TDMIMPEXPTEXT::CheckGods(int Row)
{
    // ImportGods has already looked the code up and left the answer in Rec.Exists, so it is
    // carried over the reset.
    const bool exists = Rec.Exists;
    Rec = TImportRec();
    Rec.Exists = exists;
    TImportRec& r = Rec;
    auto cell = [&](int No) { return Cell(Row, No); };
    qint64 v = 0;
    Currency a;

    // 0: the code, half-width within the company's code width: 9 when the
    // company keeps nine-digit codes, else the sixteen of the goods master
    // screen (a new company's 0 sets no width of its own).
    DM_CTRLINFO->Refresh();
    const int keta = DM_CTRLINFO->AsInteger(QStringLiteral("GOODS_CD_KETA")) == 9 ? 9 : 16;
    QString code = TrimRightZen(ToHankaku(cell(0)));
    while (code.endsWith(QLatin1Char(' ')))
        code.chop(1);
    if (code.isEmpty() || ByteLength(code) > keta || !IsHankakuString(code))
        return Fail(Row, 0);
    r.Text[QStringLiteral("GOODS_CD")] = code;

    // This helper and the two below set the status themselves and answer false, so the calls can
    // be chained with || and the first bad column in the chain is the one reported. Columns that
    // are converted to half width are stored in that form.
    auto text = [&](int No, int Len, const char* Target, bool Kana) {
        QString s = cell(No);
        if (Kana)
            s = ToHankaku(s);
        if (ByteLength(s) > Len || (Kana && !IsHankakuString(s)))
            return Fail(Row, No);
        r.Text[QLatin1String(Target)] = s;
        return true;
    };
    // An empty cell takes its default without a range test. The number is also left in the shared
    // v, where tax picks it up.
    auto integer = [&](int No, qint64 Min, qint64 Max, int Empty, const char* Target, int* Out = nullptr) {
        const QString s = cell(No);
        if (s.isEmpty())
            v = Empty;
        else if (!ParseInt(s, v) || v < Min || v > Max)
            return Fail(Row, No);
        if (Out)
            *Out = int(v);
        else
            r.Int[QLatin1String(Target)] = int(v);
        return true;
    };
    auto amount = [&](int No, qint64 Min, qint64 Max, const char* Target, Currency* Out = nullptr) {
        const QString s = cell(No);
        if (s.isEmpty())
            a = Currency();
        else if (!ParseAmount(s, a) || a < Currency(Min) || a > Currency(Max))
            return Fail(Row, No);
        if (Out)
            *Out = a;
        else
            r.Amt[QLatin1String(Target)] = a;
        return true;
    };
    if (!text(1, 32, "GOODS_NM", false) || !text(2, 2, "GOODS_INI", true) || !text(3, 20, "GOODS_TYPE", false) ||
        !text(4, 6, "GOODS_UNIT", false))
        return false;
    // 5, 6: a group or supplier that is not there becomes the sundry one
    {
        const QString s = cell(5);
        int gr = 999;
        if (!s.isEmpty() && s != QLatin1String("999")) {
            // A malformed number is an error, while a valid one that names no group is stored as
            // 999. The supplier below is handled alike with 999999.
            if (!ParseInt(s, v) || v < 1 || v > 998)
                return Fail(Row, 5);
            gr = Exists(QStringLiteral("SELECT COUNT(*) FROM QB_GODSGRUP WHERE GOODS_GR = :G"), {int(v)}) ? int(v) : 999;
        }
        r.Int[QStringLiteral("GOODS_GR")] = gr;
    }
    {
        const QString s = cell(6);
        int cd = 999999;
        if (!s.isEmpty() && s != QLatin1String("999999")) {
            if (!ParseInt(s, v) || v < 1 || v > 999998)
                return Fail(Row, 6);
            cd = Exists(QStringLiteral("SELECT COUNT(*) FROM QB_SIREMSTR WHERE CSTM_CD = :C"), {int(v)}) ? int(v) : 999999;
        }
        r.Int[QStringLiteral("CSTM_CD")] = cd;
    }
    {
        const QString s = cell(7);
        static const QRegularExpression letter(QStringLiteral("^[A-Za-z]?$"));
        if (!letter.match(s).hasMatch())
            return Fail(Row, 7);
        r.Text[QStringLiteral("ABCRANK")] = s.toUpper();
    }

    // the purchase and sales tax: a fixed rate of the company's ten, or a
    // tax number
    auto tax = [&](const char* Side, int KazeiNo, int RateKindNo, int RateNo) {
        // Each side has three cells: the taxation kind, the kind of rate and the rate. They end up
        // as a choice between a tax number and a fixed rate. With kind "1" and rate "8",
        // Hundredths gives 800; if the company has that rate, the number is switched off and the
        // fixed rate 8 kept.
        const QString side = QLatin1String(Side);
        if (!integer(KazeiNo, 0, 2, 1, nullptr, nullptr))
            return false;
        const int kazei = int(v);
        r.Int[QStringLiteral("KND_") + side + QStringLiteral("_KAZEI")] = kazei;
        QString kind = cell(RateKindNo);
        if (kind.isEmpty())
            kind = QStringLiteral("0");
        if (kind != QLatin1String("0") && kind != QLatin1String("1"))
            return Fail(Row, RateKindNo);
        const QString rateCell = cell(RateNo);
        // The starting values are those of a tax number: number 1 when taxed, 0 otherwise, with
        // 100 in the unused fixed rate. They stay when the goods is not taxed or the rate cell is
        // empty, whatever the kind cell says.
        int useNo = 1, no = kazei == 1 ? 1 : 0;
        Currency fix(100);
        if (kazei == 1 && !rateCell.isEmpty()) {
            int dec = 0;
            Currency rate;
            // Written decimals count, so "8.00" is accepted and "8.000" is not. Whether the text
            // is a usable rate matters for kind "1" only.
            const bool number = ParseAmount(rateCell, rate, &dec) && rate >= Currency() && rate <= Currency(99.9) && dec <= 2;
            if (kind == QLatin1String("1")) {
                if (!number || !DMQB_CmtxInfo->IsExist(int(Hundredths(rate))))
                    return Fail(Row, RateNo);
                useNo = 0;
                no = 0;
                fix = rate;
            }
            // Any other rate (kind "0") is read back as tax number 1, whatever
            // number it was written for.
        }
        r.Int[QStringLiteral("IS_USE_") + side + QStringLiteral("_CMTX_NO")] = useNo;
        r.Int[side + QStringLiteral("_CMTX_NO")] = no;
        r.Amt[side + QStringLiteral("_FIX_CMTX_RIT")] = fix;
        return true;
    };
    // The file holds a position counted from 1, the database the trade number found there. With a
    // list of "5", "7" a cell of "2" stores 7, and "9", past the end, falls back to the first
    // entry and stores 5. A company without trade kinds gets 0.
    auto trade = [&](int No, const QStringList& List, bool ZeroIsOne, const char* Target) {
        QString s = cell(No);
        // A company without trade kinds writes position 0, and reads it back.
        if (s.isEmpty() || ((ZeroIsOne || List.isEmpty()) && s == QLatin1String("0")))
            s = QStringLiteral("1");
        if (!ParseInt(s, v) || v < 1 || v > 99)
            return Fail(Row, No);
        if (v > List.size())
            v = 1;
        r.Int[QLatin1String(Target)] = List.isEmpty() ? 0 : List[int(v) - 1].toInt();
        return true;
    };
    // The chain follows this order of calls, not the column numbers: columns 61 and 62 are checked
    // together with the tax cells they belong to, so an error there is reported before one in
    // column 10 or 13.
    if (!tax("SI", 8, 61, 9) || !trade(10, slSiTradeNO, false, "SI_TRADE_NO") || !tax("UR", 11, 62, 12) ||
        !integer(13, 0, 1, 0, "IS_UTIZEI") || !trade(14, slUrTradeNO, true, "UR_TRADE_NO"))
        return false;
    const int maxKind = DMQB_MASTER ? DMQB_MASTER->Get_MaxKind() : 5;
    if (!integer(15, 0, maxKind, 0, "KIND") || !integer(16, 0, 4, 0, "SI_PRICE_KETA") || !integer(17, 0, 4, 0, "SI_SURYO_KETA") ||
        !integer(18, 0, 4, 0, "UR_PRICE_KETA") || !integer(19, 0, 4, 0, "UR_SURYO_KETA") ||
        !amount(20, -kPrice, kPrice, "SI_NUKI_PRC") || !amount(21, -kPrice, kPrice, "SI_KOMI_PRC") ||
        !amount(22, -kPrice, kPrice, "UR_HONTAI_PRC") || !amount(23, -kPrice, kPrice, "UR_PRC_CMTX"))
        return false;
    for (int k = 1; k <= 10; ++k) {
        // Ten price levels of three columns each: level 1 takes columns 24 to 26, level 10 takes
        // 51 to 53. PutRow uses the same formula, and both must change together.
        const int base = 24 + 3 * (k - 1);
        const QByteArray nuki = "UR_NUKI_PRC" + QByteArray::number(k), komi = "UR_KOMI_PRC" + QByteArray::number(k),
                         otln = "SPECIAL_PRC_OTLN" + QByteArray::number(k);
        if (!amount(base, -kPrice, kPrice, nuki.constData()) || !amount(base + 1, -kPrice, kPrice, komi.constData()) ||
            !text(base + 2, 26, otln.constData(), false))
            return false;
    }
    if (!integer(54, 0, 1, 1, "IS_STOCK_SU") || !integer(55, 0, 1, 0, "IS_STOCK_MESSAGE") ||
        !amount(56, -kPrice, kPrice, "HATTYU_STOCK_SU") || !amount(57, -kPrice, kPrice, "MAX_STOCK_SU") ||
        !amount(58, -kPrice, kPrice, nullptr, &r.Zan))
        return false;
    {
        QString s = cell(59);
        if (s.isEmpty())
            s = TodayText();
        // 0 is kept as no date, an empty cell becomes today, and any other number must be a real
        // day.
        if (!ParseInt(s, v) || v < 0 || v > 99999999)
            return Fail(Row, 59);
        if (v != 0) {
            try {
                YmdToDate(int(v));
            } catch (const Exception&) {
                return Fail(Row, 59);
            }
        }
        r.Int[QStringLiteral("INP_YMD")] = int(v);
    }
    if (!amount(60, 0, 99999999, "IRI_SU") || !integer(63, 0, 1, 0, "IS_USE_WTAX_7SERIES") ||
        !integer(64, 0, 1, 0, "IS_REVERSE_KAZEI_FUKAZEI"))
        return false;
    return true;
}

namespace {

// The tax contained in an inclusive price, and the tax on an exclusive one,
// rounded half away from zero to D decimals (whole yen when asked).
Currency TaxInclusive(Currency Price, Currency Rate, int D, bool Whole)
{
    // The share of tax in a price that contains it: 1100 at 10 percent is 1100 × 10 / 110 = 100.
    // Rates are not negative, so the divisor is at least 100.
    return Currency::MulDiv(Price, Rate, Rate + Currency(100), Whole ? 0 : D);
}

Currency TaxExclusive(Currency Price, Currency Rate, int D, bool Whole)
{
    // The tax to be added to a price without it: 1000 at 10 percent is 1000 × 10 / 100 = 100.
    return Currency::MulDiv(Price, Rate, Currency(100), Whole ? 0 : D);
}

bool Within(Currency V, qint64 Whole)
{
    // The limit is meant for the whole part, so the largest four decimals are allowed on top: with
    // 9999999 a value of 9999999.9999 still passes and 10000000 does not.
    const Currency lim = Currency::FromRaw(Whole * Currency::Scale + 9999);
    return V >= -lim && V <= lim;
}

}  // namespace

// Runs after CheckGods and completes the row: it refuses combinations that exclude each other,
// works out whichever of the exclusive and inclusive prices is missing, cuts everything to the
// decimals of the goods, and then tests the sizes. The steps build on each other, so their order
// must stay.
bool TDMIMPEXPTEXT::CheckGodsCross(int Row)
{
    TImportRec& r = Rec;
    auto I = [&](const char* N) { return r.I(QLatin1String(N)); };
    auto fail = [&](const char16_t* T) {
        Status(Row) = QString::fromUtf16(T);
        return false;
    };
    const int si = I("KND_SI_KAZEI"), ur = I("KND_UR_KAZEI"), utizei = I("IS_UTIZEI");
    if (utizei == 1 && ur != 1)
        return fail(u"ｴﾗｰ(内税フラグ)");
    // Kind 2 must be set on both sides or on neither.
    if ((si == 2 || ur == 2) && si != ur)
        return fail(u"ｴﾗｰ(課税区分)");
    if (si != 1 && I("IS_USE_WTAX_7SERIES") == 1)
        return fail(u"ｴﾗｰ(課税・非課税売上げに共通する課税仕入れフラグ)");
    // Together with the next test this leaves the flag two ways to pass: purchases are taxed, or
    // sales are taxed and the price is not tax-inclusive.
    if (si != 1 && ur != 1 && I("IS_REVERSE_KAZEI_FUKAZEI") == 1)
        return fail(u"ｴﾗｰ(電気通信利用役務・特定役務フラグ)");
    if (si != 1 && ur == 1 && utizei == 1 && I("IS_REVERSE_KAZEI_FUKAZEI") == 1)
        return fail(u"ｴﾗｰ(電気通信利用役務・特定役務フラグ)");

    auto nuki = [&](int k) -> Currency& { return r.Amt[QStringLiteral("UR_NUKI_PRC%1").arg(k)]; };
    auto komi = [&](int k) -> Currency& { return r.Amt[QStringLiteral("UR_KOMI_PRC%1").arg(k)]; };
    // References into the hash hold only while no key is added. CheckGods has stored all the
    // amounts used here, so operator[] finds them and inserts nothing. A new amount addressed this
    // way must be stored there as well, or an insertion could move the entries under these
    // references.
    Currency& hontai = r.Amt[QStringLiteral("UR_HONTAI_PRC")];
    Currency& prcCmtx = r.Amt[QStringLiteral("UR_PRC_CMTX")];
    // A tax-inclusive goods has one price, made of the body price and its tax. The inclusive price
    // of level 1 is rebuilt from these two, whatever its own cell held, and levels 2 to 10 are
    // emptied.
    if (utizei == 1) {
        nuki(1) = Currency();
        komi(1) = hontai + prcCmtx;
        for (int k = 2; k <= 10; ++k) {
            nuki(k) = Currency();
            komi(k) = Currency();
            r.Text[QStringLiteral("SPECIAL_PRC_OTLN%1").arg(k)] = QString();
        }
    }

    // A tax number is turned into the rate valid on the working date. The rate arrives in
    // hundredths of a percent, so 1000 times 100 is raw 100000, or 10.0000 percent. A number
    // without a rate, or a lookup that throws, counts as 0 percent and does not refuse the row.
    auto rateOf = [&](const char* Side) {
        const QString s = QLatin1String(Side);
        if (r.I(QStringLiteral("IS_USE_") + s + QStringLiteral("_CMTX_NO")) == 1) {
            int rit = 0;
            try {
                if (!DMQB_CmtxInfo->Check_GoodsCmtxNo_Ex(r.I(s + QStringLiteral("_CMTX_NO")), TLK_EXEINFO.WorkYmd, rit))
                    rit = 0;
            } catch (const Exception&) {
                rit = 0;
            }
            return Currency::FromRaw(qint64(rit) * 100);
        }
        return r.A(s + QStringLiteral("_FIX_CMTX_RIT"));
    };
    const bool whole = FIsIntPrcCmtx;
    const int d = I("UR_PRICE_KETA");
    const Currency urRate = rateOf("UR");
    Currency tax1;  // the level-1 tax of a goods that is not tax-inclusive
    if (ur == 1 && utizei == 1) {
        if (komi(1) != Currency()) {
            nuki(1) = Currency();
            // A body price without a tax amount is read as including the tax: 1100 at 10 percent
            // is split into tax 100 and body price 1000. When the file gives the tax, both figures
            // are kept as they are.
            if (prcCmtx == Currency()) {
                const Currency t = TaxInclusive(komi(1), urRate, d, whole);
                prcCmtx = t;
                hontai = hontai - t;
            }
        } else {
            nuki(1) = Currency();
            prcCmtx = Currency();
        }
        komi(1) = RoundDown(komi(1), d);
        nuki(1) = RoundDown(nuki(1), d);
        hontai = RoundDown(hontai, d);
        prcCmtx = RoundDown(prcCmtx, d);
    } else {
        for (int k = 1; k <= 10; ++k) {
            Currency t;
            // For a taxed goods the inclusive price leads: 1100 at 10 percent fills an empty
            // exclusive price with 1000. If only the exclusive price is there, 1000 gives 1100.
            // Where the file has both, neither is changed apart from the cut below. Without sales
            // tax the inclusive price is cleared.
            if (ur != 1) {
                komi(k) = Currency();
            } else if (komi(k) != Currency()) {
                t = TaxInclusive(komi(k), urRate, d, whole);
                if (nuki(k) == Currency())
                    nuki(k) = komi(k) - t;
            } else {
                t = TaxExclusive(nuki(k), urRate, d, whole);
                komi(k) = nuki(k) + t;
            }
            // The cut comes after the tax has been worked out, so the tax is based on the price as
            // the file gave it.
            nuki(k) = RoundDown(nuki(k), d);
            komi(k) = RoundDown(komi(k), d);
            if (k == 1)
                tax1 = t;
        }
    }
    // The body price takes the tax worked out from the price as the file gave
    // it; a tax worked out again from the truncated price can differ by one
    // unit and leave the body price off the exclusive price.
    if (hontai == Currency())
        hontai = komi(1) - (utizei == 1 ? prcCmtx : tax1);

    const int sd = I("SI_PRICE_KETA");
    const Currency siRate = rateOf("SI");
    Currency& siNuki = r.Amt[QStringLiteral("SI_NUKI_PRC")];
    Currency& siKomi = r.Amt[QStringLiteral("SI_KOMI_PRC")];
    // The purchase side has a single price pair and follows the same rule: the inclusive price
    // leads, the exclusive one fills in, and without tax the inclusive price is cleared.
    if (si != 1) {
        siKomi = Currency();
    } else if (siKomi != Currency()) {
        const Currency t = TaxInclusive(siKomi, siRate, sd, whole);
        if (siNuki == Currency())
            siNuki = siKomi - t;
    } else {
        siKomi = siNuki + TaxExclusive(siNuki, siRate, sd, whole);
    }
    siNuki = RoundDown(siNuki, sd);
    siKomi = RoundDown(siKomi, sd);

    // Worked out after the cut, so a level whose prices vanish at the kept decimals does not
    // count. A heading alone does not switch the special prices on either.
    bool special = false;
    for (int k = 2; k <= 10; ++k)
        special = special || nuki(k) != Currency() || komi(k) != Currency();
    r.Int[QStringLiteral("IS_USE_SPECIAL_PRC")] = special ? 1 : 0;

    // Where decimals are kept, the whole part of a sales price may have seven digits. Without
    // decimals only the limit of CheckGods applies. The purchase prices below follow their own
    // number of decimals.
    if (d != 0) {
        bool ok = Within(hontai, 9999999) && Within(prcCmtx, 9999999);
        for (int k = 1; k <= 10; ++k)
            ok = ok && Within(nuki(k), 9999999) && Within(komi(k), 9999999);
        if (!ok)
            return fail(u"ｴﾗｰ(売上単価桁あふれ)");
    }
    if (sd != 0 && !(Within(siNuki, 9999999) && Within(siKomi, 9999999)))
        return fail(u"ｴﾗｰ(仕入単価桁あふれ)");

    Currency& low = r.Amt[QStringLiteral("HATTYU_STOCK_SU")];
    Currency& high = r.Amt[QStringLiteral("MAX_STOCK_SU")];
    const int ud = I("UR_SURYO_KETA"), sud = I("SI_SURYO_KETA");
    if (I("IS_STOCK_SU") != 0) {
        if (low > high)
            return fail(u"ｴﾗｰ(適正在庫数量)");
        // Quantities with decimals on either side may have six whole digits.
        if (ud != 0 || sud != 0) {
            if (!Within(low, 999999) || !Within(high, 999999))
                return fail(u"ｴﾗｰ(適正在庫桁あふれ)");
            if (!r.Exists && !Within(r.Zan, 999999))
                return fail(u"ｴﾗｰ(在庫数桁あふれ)");
        }
        // Stock is counted with the finer of the two quantity settings: sales with 2 decimals and
        // purchases with 0 keep two decimals in stock.
        const int qd = std::max(ud, sud);
        low = RoundDown(low, qd);
        high = RoundDown(high, qd);
        r.Zan = RoundDown(r.Zan, qd);
    } else {
        // For goods without stock keeping the three quantities of the file are dropped, not
        // refused.
        low = Currency();
        high = Currency();
        r.Zan = Currency();
    }
    // The quantity per case has to fit both sides, so it takes the coarser setting: with 2 and 0
    // decimals it is cut to a whole number.
    const int e = std::min(ud, sud);
    Currency& iri = r.Amt[QStringLiteral("IRI_SU")];
    if (e >= 1 && !(iri >= Currency() && Within(iri, 999999)))
        return fail(u"ｴﾗｰ(入数桁あふれ)");
    iri = RoundDown(iri, e);
    return true;
}

// Writes the goods in Rec, its stock record and its group link in one transaction. Rec must come
// out of CheckGodsCross, because the prices are taken over as completed and cut there.
bool TDMIMPEXPTEXT::StoreGods(int Row)
{
    TImportRec& r = Rec;
    const QString code = r.T(QStringLiteral("GOODS_CD"));
    const bool update = r.Exists;
    Status(Row) = update ? QStringLiteral("(上書き)") : QStringLiteral("(追加)");
    QStringList cols;
    QVariantList vals;
    auto put = [&](const QString& C, const QVariant& V) {
        cols << C;
        vals << V;
    };
    // The columns are listed by name here, unlike in StorePartner, which writes whatever Rec
    // holds. A new integer column of the file has to be added to this list or it is checked and
    // then not stored.
    static const QStringList ints = {
        QStringLiteral("GOODS_GR"), QStringLiteral("CSTM_CD"), QStringLiteral("IS_UTIZEI"), QStringLiteral("IS_USE_UR_CMTX_NO"),
        QStringLiteral("UR_CMTX_NO"), QStringLiteral("IS_USE_SI_CMTX_NO"), QStringLiteral("SI_CMTX_NO"), QStringLiteral("KIND"),
        QStringLiteral("IS_USE_SPECIAL_PRC"), QStringLiteral("IS_STOCK_SU"), QStringLiteral("UR_TRADE_NO"), QStringLiteral("SI_TRADE_NO"),
        QStringLiteral("IS_STOCK_MESSAGE"), QStringLiteral("UR_SURYO_KETA"), QStringLiteral("SI_SURYO_KETA"),
        QStringLiteral("UR_PRICE_KETA"), QStringLiteral("SI_PRICE_KETA"), QStringLiteral("KND_UR_KAZEI"), QStringLiteral("KND_SI_KAZEI"),
        QStringLiteral("INP_YMD"), QStringLiteral("IS_USE_WTAX_7SERIES"), QStringLiteral("IS_REVERSE_KAZEI_FUKAZEI")};
    for (const QString& c : ints)
        put(c, r.I(c));
    for (const char* t : {"GOODS_INI", "GOODS_NM", "GOODS_TYPE", "GOODS_UNIT", "ABCRANK"})
        put(QLatin1String(t), r.T(QLatin1String(t)));
    const bool urTaxed = r.I(QStringLiteral("KND_UR_KAZEI")) == 1;
    const bool siTaxed = r.I(QStringLiteral("KND_SI_KAZEI")) == 1;
    // The goods master takes prices and quantities as whole numbers of 1/10000: 1234.5 is stored
    // as 12345000.
    auto scaled = [](Currency V) { return qlonglong(V.Raw()); };
    for (int k = 1; k <= 10; ++k) {
        // The stored pair can differ from Rec. Untaxed goods have no inclusive price in Rec, and
        // the column gets the exclusive one. For a tax-inclusive goods level 1 is built from the
        // body price and its tax: 1000 and 100 are stored as 1000 and 1100, while Rec has 0 as the
        // exclusive price.
        Currency n = r.A(QStringLiteral("UR_NUKI_PRC%1").arg(k));
        Currency m = urTaxed ? r.A(QStringLiteral("UR_KOMI_PRC%1").arg(k)) : n;
        if (k == 1 && r.I(QStringLiteral("IS_UTIZEI")) == 1) {
            n = r.A(QStringLiteral("UR_HONTAI_PRC"));
            m = n + r.A(QStringLiteral("UR_PRC_CMTX"));
        }
        put(QStringLiteral("UR_NUKI_PRC%1").arg(k), scaled(n));
        put(QStringLiteral("UR_KOMI_PRC%1").arg(k), scaled(m));
        put(QStringLiteral("SPECIAL_PRC_OTLN%1").arg(k), r.T(QStringLiteral("SPECIAL_PRC_OTLN%1").arg(k)));
    }
    put(QStringLiteral("UR_HONTAI_PRC"), scaled(r.A(QStringLiteral("UR_HONTAI_PRC"))));
    put(QStringLiteral("UR_PRC_CMTX"), scaled(r.A(QStringLiteral("UR_PRC_CMTX"))));
    put(QStringLiteral("SI_NUKI_PRC"), scaled(r.A(QStringLiteral("SI_NUKI_PRC"))));
    put(QStringLiteral("SI_KOMI_PRC"), scaled(siTaxed ? r.A(QStringLiteral("SI_KOMI_PRC")) : r.A(QStringLiteral("SI_NUKI_PRC"))));
    put(QStringLiteral("MAX_STOCK_SU"), scaled(r.A(QStringLiteral("MAX_STOCK_SU"))));
    put(QStringLiteral("HATTYU_STOCK_SU"), scaled(r.A(QStringLiteral("HATTYU_STOCK_SU"))));
    put(QStringLiteral("IRI_SU"), scaled(r.A(QStringLiteral("IRI_SU"))));
    put(QStringLiteral("UR_FIX_CMTX_RIT"), Hundredths(r.A(QStringLiteral("UR_FIX_CMTX_RIT"))));
    put(QStringLiteral("SI_FIX_CMTX_RIT"), Hundredths(r.A(QStringLiteral("SI_FIX_CMTX_RIT"))));
    // The file has no memo columns: the memos are written empty, by an
    // overwrite too.
    for (int k = 1; k <= 3; ++k)
        put(QStringLiteral("MEMO%1").arg(k), QString());
    TFDConnection* c = Db();
    const int depth = c ? c->TransactionDepth() : 0;
    try {
        c->StartTransaction();
        int seq = 0;
        if (update) {
            QStringList sets;
            for (const QString& col : cols)
                sets << col + QStringLiteral(" = :") + col;
            // As in StorePartner the key follows the values of the SET list, matching the last
            // placeholder.
            vals << code;
            c->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET %1 WHERE GOODS_CD = :KEY_CD").arg(sets.join(QStringLiteral(", "))), vals);
            seq = Scalar(QStringLiteral("SELECT GOODS_SEQ FROM QB_GODSMSTR WHERE GOODS_CD = :C"), {code}).toInt();
        } else {
            // The control row is held before the largest values are read; read earlier, two
            // workstations could arrive at the same next number.
            HoldSerialRow(MenuString());
            // One largest value a statement: each is read from its index.
            seq = Scalar(QStringLiteral("SELECT COALESCE(MAX(GOODS_SEQ), 0) FROM QB_GODSMSTR")).toInt() + 1;
            const int order = Scalar(QStringLiteral("SELECT COALESCE(MAX(DSP_ORDER), 0) FROM QB_GODSMSTR")).toInt() + 1;
            put(QStringLiteral("GOODS_CD"), code);
            put(QStringLiteral("GOODS_SEQ"), seq);
            put(QStringLiteral("DSP_ORDER"), order);
            put(QStringLiteral("IS_SET_GOODS"), 0);
            put(QStringLiteral("KND_SET_GOODS_PRC_DEF"), 0);
            put(QStringLiteral("LAST_TRADE_YMD"), 0);
            put(QStringLiteral("JI_STOCK_SU"), scaled(r.Zan));
            QStringList marks;
            for (const QString& col : cols)
                marks << QLatin1Char(':') + col;
            c->ExecSQL(QStringLiteral("INSERT INTO QB_GODSMSTR (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       vals);
        }
        TStock_Rec stock;
        // The stock record and the group link know the goods by its number and not by its code, so
        // both branches above must have set seq before this point.
        stock.GOODS_SEQ = seq;
        stock.SOKO_CD = 999999;
        // Goods without stock keeping are booked with a quantity of 0.
        stock.STOCK_SU = r.I(QStringLiteral("IS_STOCK_SU")) ? r.Zan : Currency();
        stock.SI_NUKI_PRC = r.A(QStringLiteral("SI_NUKI_PRC"));
        stock.SI_KOMI_PRC = siTaxed ? r.A(QStringLiteral("SI_KOMI_PRC")) : r.A(QStringLiteral("SI_NUKI_PRC"));
        if (update) {
            DMQBDMGOODS->GodsAmntRecUpd(stock);
        } else {
            DMQBDMGOODS->SokoAmntRecInsForText(stock);
            DMQBDMGOODS->SokoAmntRecUpdForText(stock);
            DMQBDMGOODS->GodsAmntRecIns(stock);
        }
        // Goods do not mark the masters as changed.
        if (DMQB_MASTER)
            DMQB_MASTER->InsGODSLINK(seq, r.I(QStringLiteral("GOODS_GR")));
        c->Commit();
    } catch (const std::exception& e) {
        StoreFailed(e, 192, 193, depth);
        return false;
    }
    Status(Row) = QStringLiteral("取り込み済") + Status(Row);
    return true;
}

bool TDMIMPEXPTEXT::ImportGods(int Row, bool Overwrite)
{
    // looked up with the code exactly as the file holds it; one longer than
    // the stored codes (16 characters) names no goods and is refused below
    const QString code = Cell(Row, 0);
    const QVariant seq = code.size() > 16
        ? QVariant()
        : Scalar(QStringLiteral("SELECT FIRST 1 GOODS_SEQ FROM QB_GODSMSTR WHERE GOODS_CD = :C"), {code});
    const bool exists = !seq.isNull();
    // Goods whose number is 0 are refused even when overwriting is allowed, with the same status
    // as a duplicate.
    if (exists && (!Overwrite || seq.toInt() == 0)) {
        Status(Row) = QStringLiteral("ｴﾗｰ重複");
        return false;
    }
    // Has to be set before CheckGods, which clears the rest of Rec but carries this flag over.
    Rec.Exists = exists;
    if (!CheckGods(Row))
        return false;
    if (!CheckGodsCross(Row))
        return true;
    const bool ok = StoreGods(Row);
    if (ok)
        PutRow(Row, mckGods);
    return ok;
}

// ---- supplier transfer accounts ----

bool TDMIMPEXPTEXT::CheckCskz(int Row, bool Overwrite)
{
    Rec = TImportRec();
    TImportRec& r = Rec;
    qint64 v = 0;
    const QString s0 = Cell(Row, 0);
    if (s0.isEmpty() || !ParseInt(s0, v) || v < 1 || v > 999998 ||
        !Exists(QStringLiteral("SELECT COUNT(*) FROM QB_SIREMSTR WHERE CSTM_CD = :C"), {int(v)}))
        return Fail(Row, 0);
    r.Int[QStringLiteral("CSTM_CD")] = int(v);

    // A failure of the paying account is reported only once the bank code
    // shows that the row is to be imported at all.
    int heldBack = -1;
    QString s4 = Cell(Row, 4);
    if (s4.isEmpty())
        s4 = QStringLiteral("0");
    // An empty cell counts as 0, and 0 means the company's main account, so the stored flag is the
    // reverse of the cell: 0 gives IS_JISYA_MAIN_SEQ 1, and 1 gives 0 and takes the account from
    // column 5.
    if (!ParseInt(s4, v) || v < 0 || v > 1) {
        heldBack = 4;
    } else {
        const int main = v == 0 ? 1 : 0;
        r.Int[QStringLiteral("IS_JISYA_MAIN_SEQ")] = main;
        if (main == 1) {
            if (JisyaMainBankSEQ == 0)
                heldBack = 5;
            r.Int[QStringLiteral("JISYA_BANK_SEQ")] = JisyaMainBankSEQ;
        } else {
            const QString s5 = Cell(Row, 5);
            // The account must exist, and accounts of bank 9900 are not accepted as paying
            // accounts.
            if (s5.isEmpty() || !ParseInt(s5, v) || v < 0 || v > 999999999 ||
                !Exists(QStringLiteral("SELECT COUNT(*) FROM QB_BANKMSTR WHERE BANK_SEQ = :S AND BANK_CD <> 9900"), {int(v)}))
                heldBack = 5;
            else
                r.Int[QStringLiteral("JISYA_BANK_SEQ")] = int(v);
        }
    }
    const QString s6 = Cell(Row, 6);
    // A supplier without a bank code has no account to import. That is told as not concerned, not
    // as an error, even when the paying account above was wrong.
    if (s6.isEmpty()) {
        Status(Row) = QStringLiteral("取り込み対象外");
        return false;
    }
    if (!ParseInt(s6, v) || v < 0 || v > 9999)
        return Fail(Row, 6);
    if (heldBack >= 0)
        return Fail(Row, heldBack);
    const int bank = int(v);
    r.Int[QStringLiteral("BANK_CD")] = bank;

    // Uses the bank module when there is one and otherwise asks the table itself, so the check
    // also works without CreateDM. The store does need the module.
    const bool bankKnown = DMQBDMBANK ? DMQBDMBANK->IsExist_BANKCPNY(bank)
                                      : Exists(QStringLiteral("SELECT COUNT(*) FROM QB_BANKCPNY WHERE BANK_CD = :B"), {bank});
    // Unlike the names in the other files, these must not be empty.
    auto name = [&](int No, int Len, bool Half, const char* Target) {
        const QString s = Cell(Row, No);
        if (s.isEmpty() || ByteLength(s) > Len || (Half && !IsHankakuString(s)))
            return Fail(Row, No);
        r.Text[QLatin1String(Target)] = s;
        return true;
    };
    // The names are needed only where they may be written. For a known bank without overwrite they
    // are neither checked nor put into Rec, and StoreCskz then leaves the bank's record alone.
    if (Overwrite || !bankKnown) {
        if (!name(7, 15, true, "BANK_CO_KANA") || !name(8, 20, false, "BANK_CO_NM"))
            return false;
    }
    const QString s9 = Cell(Row, 9);
    if (s9.isEmpty() || !ParseInt(s9, v) || v < 0 || v > 999)
        return Fail(Row, 9);
    const int branch = int(v);
    r.Int[QStringLiteral("BANK_BO_CD")] = branch;
    const bool branchKnown = DMQBDMBANK ? DMQBDMBANK->IsExist_BANKBROF(bank, branch)
                                        : Exists(QStringLiteral("SELECT COUNT(*) FROM QB_BANKBROF WHERE BANK_CD = :B AND BANK_BO_CD = :O"),
                                                 {bank, branch});
    if (Overwrite || !branchKnown) {
        if (!name(10, 15, true, "BANK_BO_KANA") || !name(11, 20, false, "BANK_BO_NM"))
            return false;
    }
    QString s12 = Cell(Row, 12);
    if (s12.isEmpty())
        s12 = QStringLiteral("1");
    // Bank 9900 has three kinds of account, the others four.
    if (!ParseInt(s12, v) || v < 1 || v > (bank == 9900 ? 3 : 4))
        return Fail(Row, 12);
    // The file numbers the kinds 1 to 4, the database uses 1, 2, 5 and 9: a cell of "3" is stored
    // as 5 and "4" as 9. PutRow holds the reverse table, and the two must agree.
    r.Int[QStringLiteral("KND_YOKIN")] = v == 3 ? 5 : v == 4 ? 9 : int(v);
    const QString no = TrimZen(Cell(Row, 13));
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,7}$"));
    if (!digits.match(no).hasMatch())
        return Fail(Row, 13);
    // Stored right-aligned in seven places: "12345" gets two blanks in front. PutRow takes the
    // blanks away again for the grid.
    r.Text[QStringLiteral("KOUZA_NO")] = no.rightJustified(7, QLatin1Char(' '));
    if (!name(14, 32, false, "KOUZA_NM") || !name(15, 40, true, "KOUZA_KANA"))
        return false;
    r.Int[QStringLiteral("IS_TOKUISAKI")] = 0;
    r.Int[QStringLiteral("KOUZA_ID")] = 1;
    return true;
}

// Decides first what to do with the bank, the branch and the account, then writes them in that
// order. It opens no transaction and catches nothing, unlike the other stores, so its writes
// belong to whatever transaction the caller has open, and errors go up to the caller.
void TDMIMPEXPTEXT::StoreCskz(int Row, bool Overwrite)
{
    TImportRec& r = Rec;
    const int bank = r.I(QStringLiteral("BANK_CD")), branch = r.I(QStringLiteral("BANK_BO_CD")), cstm = r.I(QStringLiteral("CSTM_CD"));
    TFDConnection* c = Db();
    // Sql must select the name first and the kana second, as they are compared by position. A
    // record that is not there counts as not different.
    auto differs = [&](const QString& Sql, const QVariantList& P, const QString& Nm, const QString& Kana) {
        std::unique_ptr<TFDQuery> q(new TFDQuery());
        q->ConnectionName = DMConnectionName();
        q->SQL->SetText(Sql);
        for (int i = 0; i < P.size(); ++i)
            q->Params()->Items(i)->SetValue(P[i]);
        q->Open();
        const bool d = !q->IsEmpty() && (q->Fields(0)->GetAsString() != Nm || q->Fields(1)->GetAsString() != Kana);
        return d;
    };
    const QString coNm = r.T(QStringLiteral("BANK_CO_NM")), coKana = r.T(QStringLiteral("BANK_CO_KANA"));
    const QString boNm = r.T(QStringLiteral("BANK_BO_NM")), boKana = r.T(QStringLiteral("BANK_BO_KANA"));
    if (bank == 9900)
        IsUpdateBankCpny = 0;  // the postal bank's own row is never changed
    else if (!DMQBDMBANK->IsExist_BANKCPNY(bank))
        IsUpdateBankCpny = 1;
    else if (Overwrite && differs(QStringLiteral("SELECT BANK_CO_NM, BANK_CO_KANA FROM QB_BANKCPNY WHERE BANK_CD = :B"), {bank}, coNm, coKana))
        IsUpdateBankCpny = 2;
    else
        IsUpdateBankCpny = 0;
    // A bank that is about to be inserted gets its branch inserted too, without asking for it. A
    // branch of bank 9900 can be added or changed, although the bank's own record is not.
    if (IsUpdateBankCpny == 1 || !DMQBDMBANK->IsExist_BANKBROF(bank, branch))
        IsUpdateBankBrof = 1;
    else if (Overwrite && differs(QStringLiteral("SELECT BANK_BO_NM, BANK_BO_KANA FROM QB_BANKBROF WHERE BANK_CD = :B AND BANK_BO_CD = :O"),
                                  {bank, branch}, boNm, boKana))
        IsUpdateBankBrof = 2;
    else
        IsUpdateBankBrof = 0;
    // Overwrite is not asked here: an account the supplier already has is replaced in any case.
    // The switch governs the bank and branch names alone.
    IsUpdateCstmKoza = Exists(QStringLiteral("SELECT COUNT(*) FROM QB_CSTMKOZA WHERE IS_TOKUISAKI = 0 AND CSTM_CD = :C AND KOUZA_ID = 1"), {cstm})
        ? 2
        : 1;
    if (IsUpdateBankCpny != 0) {
        TBankCpnyRec b;
        b.BANK_CD = bank;
        // The fixed lengths are those CheckCskz allows for the names, 20 and 15, so a checked name
        // is not cut.
        StrToFixed(b.BANK_CO_NM, 20, coNm);
        StrToFixed(b.BANK_CO_KANA, 15, coKana);
        if (IsUpdateBankCpny == 1)
            DMQBDMBANK->Insert_BANKCPNY_ImpTxt(b);
        else
            DMQBDMBANK->Update_BANKCPNY_ImpTxt(b);
    }
    if (IsUpdateBankBrof != 0) {
        TBankBrofRec b;
        b.BANK_CD = bank;
        b.BANK_BO_CD = branch;
        StrToFixed(b.BANK_BO_NM, 20, boNm);
        StrToFixed(b.BANK_BO_KANA, 15, boKana);
        if (IsUpdateBankBrof == 1)
            DMQBDMBANK->Insert_BANKBROF_ImpTxt(b);
        else
            DMQBDMBANK->Update_BANKBROF_ImpTxt(b);
    }
    // One list serves both statements because their placeholders stand in the same order, with the
    // supplier code last. A column added to one statement has to be added to the other at the same
    // place.
    const QVariantList vals = {r.I(QStringLiteral("IS_JISYA_MAIN_SEQ")), r.I(QStringLiteral("JISYA_BANK_SEQ")), bank, branch,
                               r.I(QStringLiteral("KND_YOKIN")), r.T(QStringLiteral("KOUZA_NO")), r.T(QStringLiteral("KOUZA_NM")),
                               r.T(QStringLiteral("KOUZA_KANA")), cstm};
    if (IsUpdateCstmKoza == 1)
        c->ExecSQL(QStringLiteral("INSERT INTO QB_CSTMKOZA (IS_JISYA_MAIN_SEQ, JISYA_BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, "
                                  "KOUZA_NM, KOUZA_KANA, CSTM_CD, IS_TOKUISAKI, KOUZA_ID) VALUES (:M, :J, :B, :O, :Y, :N, :NM, :K, :C, 0, 1)"),
                   vals);
    else
        c->ExecSQL(QStringLiteral("UPDATE QB_CSTMKOZA SET IS_JISYA_MAIN_SEQ = :M, JISYA_BANK_SEQ = :J, BANK_CD = :B, BANK_BO_CD = :O, "
                                  "KND_YOKIN = :Y, KOUZA_NO = :N, KOUZA_NM = :NM, KOUZA_KANA = :K "
                                  "WHERE IS_TOKUISAKI = 0 AND CSTM_CD = :C AND KOUZA_ID = 1"),
                   vals);
    QString st = QStringLiteral("(口座:") + (IsUpdateCstmKoza == 1 ? QStringLiteral("追加") : QStringLiteral("上書き"));
    if (IsUpdateBankCpny == 1 || IsUpdateBankBrof == 1)
        st += QStringLiteral("、銀行名・支店名:追加");
    else if (Overwrite)
        st += QStringLiteral("、銀行名・支店名:上書き");
    Status(Row) = QStringLiteral("取り込み済") + st + QLatin1Char(')');
}

bool TDMIMPEXPTEXT::ImportCskz(int Row, bool Overwrite)
{
    if (!CheckCskz(Row, Overwrite))
        return false;
    StoreCskz(Row, Overwrite);
    PutRow(Row, mckCskz);
    return true;
}

// ---- the row as stored ----

void TDMIMPEXPTEXT::PutRow(int Row, int Kind)
{
    // The cells show what was stored, in the file's own forms.
    TImportRec& r = Rec;
    // Works from Rec, so it must follow the store of this very row. Cells whose value was
    // defaulted, replaced or rounded now show what went into the database.
    QStringList& row = TorikomiGrid[Row];
    auto set = [&](int No, const QString& V) {
        // A column beyond the end of the row is passed over and the row is not lengthened.
        if (No + 2 < row.size())
            row[No + 2] = TrimRightBlanksOf(V);
    };
    auto amt = [](Currency V) { return MasterCsvScaled(V.Raw(), 4); };
    if (Kind == mckToku || Kind == mckSire) {
        const bool toku = Kind == mckToku;
        const std::vector<TRule>& rules = PartnerRules(toku);
        // The value is looked for in the order integers, amounts, texts, after the targets that
        // are kept outside the maps or need turning back. This is the reverse of where
        // CheckPartner put them.
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const TRule& rule = rules[i];
            const QString& t = PartnerTargets(toku)[i];
            QString v;
            if (t == QLatin1String("ZAN"))
                v = amt(r.Zan);
            else if (t == QLatin1String("TRADE_USE"))
                v = QString::number(r.TradeUse);
            else if (t == QLatin1String("DLV_LAYOUT_SEQ") || t == QLatin1String("BIL_LAYOUT_SEQ")) {
                const QStringList& list = t == QLatin1String("DLV_LAYOUT_SEQ") ? NouhinLay_List : SeikyuLay_List;
                // Back from the layout number to its position in the list: with "0", "3", "8" the
                // number 8 shows as 2. A number that is not listed gives -1 from indexOf and is
                // shown as 0.
                v = QString::number(std::max(0, int(list.indexOf(QString::number(r.I(t))))));
            } else if (r.Int.contains(t))
                v = QString::number(r.I(t));
            else if (r.Amt.contains(t))
                v = amt(r.A(t));
            else
                v = r.T(t);
            set(rule.No, v);
        }
        return;
    }
    if (Kind == mckGods) {
        const QStringList caps = MasterCsvCaptions(mckGods);
        auto I = [&](const char* N) { return QString::number(r.I(QLatin1String(N))); };
        auto A = [&](const char* N) { return amt(r.A(QLatin1String(N))); };
        set(0, r.T(QStringLiteral("GOODS_CD")));
        set(1, r.T(QStringLiteral("GOODS_NM")));
        set(2, r.T(QStringLiteral("GOODS_INI")));
        set(3, r.T(QStringLiteral("GOODS_TYPE")));
        set(4, r.T(QStringLiteral("GOODS_UNIT")));
        set(5, I("GOODS_GR"));
        set(6, I("CSTM_CD"));
        set(7, r.T(QStringLiteral("ABCRANK")));
        set(8, I("KND_SI_KAZEI"));
        set(9, TaxRateText(r.I(QStringLiteral("IS_USE_SI_CMTX_NO")), r.I(QStringLiteral("SI_CMTX_NO")),
                           int(Hundredths(r.A(QStringLiteral("SI_FIX_CMTX_RIT"))))));
        set(10, QString::number(std::max(0, int(slSiTradeNO.indexOf(I("SI_TRADE_NO"))) + 1)));
        set(11, I("KND_UR_KAZEI"));
        set(12, TaxRateText(r.I(QStringLiteral("IS_USE_UR_CMTX_NO")), r.I(QStringLiteral("UR_CMTX_NO")),
                            int(Hundredths(r.A(QStringLiteral("UR_FIX_CMTX_RIT"))))));
        set(13, I("IS_UTIZEI"));
        set(14, QString::number(std::max(0, int(slUrTradeNO.indexOf(I("UR_TRADE_NO"))) + 1)));
        set(15, I("KIND"));
        set(16, I("SI_PRICE_KETA"));
        set(17, I("SI_SURYO_KETA"));
        set(18, I("UR_PRICE_KETA"));
        set(19, I("UR_SURYO_KETA"));
        set(20, A("SI_NUKI_PRC"));
        set(21, A("SI_KOMI_PRC"));
        set(22, A("UR_HONTAI_PRC"));
        set(23, A("UR_PRC_CMTX"));
        for (int k = 1; k <= 10; ++k) {
            // The same column formula as in CheckGods. The prices shown are those of Rec, so level
            // 1 of a tax-inclusive goods shows 0 as its exclusive price.
            const int base = 24 + 3 * (k - 1);
            set(base, amt(r.A(QStringLiteral("UR_NUKI_PRC%1").arg(k))));
            set(base + 1, amt(r.A(QStringLiteral("UR_KOMI_PRC%1").arg(k))));
            set(base + 2, r.T(QStringLiteral("SPECIAL_PRC_OTLN%1").arg(k)));
        }
        set(54, I("IS_STOCK_SU"));
        set(55, I("IS_STOCK_MESSAGE"));
        set(56, A("HATTYU_STOCK_SU"));
        set(57, A("MAX_STOCK_SU"));
        set(58, amt(r.Zan));
        set(59, I("INP_YMD"));
        set(60, A("IRI_SU"));
        set(61, r.I(QStringLiteral("IS_USE_SI_CMTX_NO")) == 1 ? QStringLiteral("0") : QStringLiteral("1"));
        set(62, r.I(QStringLiteral("IS_USE_UR_CMTX_NO")) == 1 ? QStringLiteral("0") : QStringLiteral("1"));
        set(63, I("IS_USE_WTAX_7SERIES"));
        set(64, I("IS_REVERSE_KAZEI_FUKAZEI"));
        return;
    }
    if (Kind == mckCskz) {
        // Turned back below into the numbering of the file, 5 to 3 and 9 to 4, the reverse of
        // CheckCskz.
        const int yokin = r.I(QStringLiteral("KND_YOKIN"));
        set(0, QString::number(r.I(QStringLiteral("CSTM_CD"))));
        set(4, r.I(QStringLiteral("IS_JISYA_MAIN_SEQ")) == 1 ? QStringLiteral("0") : QStringLiteral("1"));
        set(5, QString::number(r.I(QStringLiteral("JISYA_BANK_SEQ"))));
        set(6, QString::number(r.I(QStringLiteral("BANK_CD"))));
        set(9, QString::number(r.I(QStringLiteral("BANK_BO_CD"))));
        set(12, QString::number(yokin == 5 ? 3 : yokin == 9 ? 4 : yokin));
        set(13, r.T(QStringLiteral("KOUZA_NO")).trimmed());
    }
}
