// TDMQB_MASTER: tax-rate tables, business kinds, tax classifications, the
// company's rounding, number and date texts, fixed names, menu names and
// print-log texts.
#include "core/QBKindRec.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "core/TFMQBMsgJigyoKind6.h"
#include "controls/ssMessageDialog.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBCommon.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssRound.h"
#include "util/ssWareki.h"

#include <QDate>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A rate slot that holds this value is not in use.
constexpr int TaxUnusedRate = 10000;
// Business kind 6 (real estate) exists from this date on.
constexpr int TaxKind6StartYmd = 20150401;

// The static is built on the first call, so a hook can be installed before any TDMQB_MASTER object
// exists. The reference gives SetTaxMessageHook and TaxMessage the same object: one hook serves
// the whole process, not one instance.
TDMQB_MASTER::TTaxMessageHook& TaxMessageHookStore()
{
    static TDMQB_MASTER::TTaxMessageHook hook;
    return hook;
}

// While this function is empty, GetMenuName takes captions from GetMenuCaptionText.
TDMQB_MASTER::TMenuCaptionFunc& TaxMenuCaptionStore()
{
    static TDMQB_MASTER::TMenuCaptionFunc func;
    return func;
}

// While this function is empty, or when it returns an empty list, GetOPLogforPrint falls back to
// DefaultPrintTitleSet.
TDMQB_MASTER::TPrintTitleSetFunc& TaxPrintTitleSetStore()
{
    static TDMQB_MASTER::TPrintTitleSetFunc func;
    return func;
}

// A rate in hundredths of a percent as "%4.1f" (" 8.0", "10.0").
QString TaxRateText(int Rate)
{
    // The padding to width 4 matters beyond looks: SortZeiList compares these texts, and the
    // leading blank puts " 8.0" before "10.0". Rates that differ below a tenth of a percent can
    // share one text, as 800 and 801 do.
    return Format(QStringLiteral("%4.1f"), Rate / 100.0);
}

// Value is written on success only; on false the caller's variable keeps what it had.
bool TaxYmdToDateTime(int Ymd, TDateTime& Value)
{
    // 20150401 splits into 2015, 201504 % 100 = 4 and 20150401 % 100 = 1.
    const QDate d(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
    if (Ymd <= 0 || !d.isValid())
        return false;
    Value = ssQDateToDateTime(d);
    return true;
}

// 'ze"年"zm"月"zd"日"' of a yyyymmdd date; empty when it is no date.
QString TaxEraDateText(int Ymd)
{
    TDateTime dt = 0;
    if (!TaxYmdToDateTime(Ymd, dt))
        return QString();
    return FormatWareki(QStringLiteral("ze\"年\"zm\"月\"zd\"日\""), dt);
}

int TaxMonthEnd(int Ym)
{
    const QDate d(Ym / 100, Ym % 100, 1);
    // A month such as 13 gives no date. The result is then a number like 20241301, which
    // TaxEraDateText turns into an empty text instead of failing.
    if (!d.isValid())
        return Ym * 100 + 1;
    // 202402 becomes 20240200 + 29 = 20240229, so leap years come from QDate.
    return Ym * 100 + d.daysInMonth();
}

// The thousands separators go when the text would be longer than 12
// characters: the report columns hold 12.
QString TaxFitTwelve(QString Text)
{
    // "1,234,567.0000" has 14 characters and becomes "1234567.0000" with 12. Digits are not cut,
    // so a larger number can still exceed 12 characters after its commas are gone.
    if (Text.length() > 12)
        Text.remove(QLatin1Char(','));
    return Text;
}

// "#,##0.####" (0), "#,##0.0###" (1) ... "#,##0.0000" (4); empty otherwise.
QString TaxMinMaxDisp(int Keta, double Value)
{
    if (Keta < 0 || Keta > 4)
        return QString();
    // Keta is the least number of decimals shown and 4 the most. Unlike SyousuDisp, no RoundDown
    // runs first.
    return TaxFitTwelve(FormatFixedFloat(Value, Keta, 4));
}

struct TaxKindNames {
    const char16_t* Name;
    const char16_t* Snm1;
    const char16_t* Snm2;
};

// The position is the business kind minus one, and GetName_KINDNAME indexes it directly. Entries
// must stay in kind order, and its range check must change along with the number of rows.
constexpr TaxKindNames TaxKindTable[6] = {
    {u"第１種事業", u"卸売り分", u"卸売り"},
    {u"第２種事業", u"小売り分", u"小売り"},
    {u"第３種事業", u"製造建設", u"製／建"},
    {u"第４種事業", u"その他", u"その他"},
    {u"第５種事業", u"ｻｰﾋﾞｽ等", u"ｻｰﾋﾞｽ"},
    {u"第６種事業", u"不動産", u"不動産"},
};

} // namespace

// ---- messages ------------------------------------------------------------

void TDMQB_MASTER::SetTaxMessageHook(TTaxMessageHook Hook)
{
    // Installing an empty hook brings the dialog back.
    TaxMessageHookStore() = std::move(Hook);
}

void TDMQB_MASTER::TaxMessage(const QString& Msg)
{
    // An installed hook replaces the dialog entirely, so nothing waits for the user in that case.
    if (TaxMessageHookStore()) {
        TaxMessageHookStore()(Msg);
        return;
    }
    TssMessageDialog dlg;
    dlg.Title = QStringLiteral("エラー");
    dlg.Msg = Msg;
    dlg.IconType = mtError;
    dlg.SetButtons({dbkOk});
    dlg.DefaultButton = dbkOk;
    dlg.Execute();
}

int TDMQB_MASTER::TaxCtrlInt(const QString& Column) const
{
    // Without the control module all columns read as 0. SelectZeirituTable then chooses the NEW
    // table, and a rate of 0 counts as a used 0.0% slot because it differs from TaxUnusedRate.
    if (!DM_CTRLINFO)
        return 0;
    return DM_CTRLINFO->AsInteger(Column);
}

// ---- tax-rate tables -------------------------------------------------------

bool TDMQB_MASTER::SelectZeirituTable(int iToday)
{
    // True means the NEW_ columns apply, false the OLD_ columns. The names don't fix which table
    // is the later one; the two start dates decide that.
    const int oldYmd = TaxCtrlInt(QStringLiteral("OLD_CMTX_YMD"));
    const int newYmd = TaxCtrlInt(QStringLiteral("NEW_CMTX_YMD"));
    // The order of these two checks matters: with neither date set, the NEW table wins.
    if (oldYmd <= 0)
        return true;
    if (newYmd <= 0)
        return false;
    // The table with the later start date applies from that date on.
    if (oldYmd < newYmd)
        return iToday >= newYmd;
    // Here the OLD table is the later one. With OLD starting 20191001 and NEW 20140401, 20190930
    // still gives true (NEW) and 20191001 gives false (OLD).
    return iToday < oldYmd;
}

void TDMQB_MASTER::GetZeiList2(int iToday, TStrings* List, int iHigh, QList<int>& aryZei)
{
    // iHigh is the last index, not the size, so 4 goes with five slots. On a mismatch neither List
    // nor aryZei is touched.
    if (iHigh != 4 || aryZei.size() != 5) {
        TaxMessage(QStringLiteral("配列が正しく定義されていません"));
        return;
    }
    const QString prefix = SelectZeirituTable(iToday) ? QStringLiteral("NEW_CMTX_RIT") : QStringLiteral("OLD_CMTX_RIT");
    for (int i = 0; i < 5; ++i) {
        const int rate = TaxCtrlInt(prefix + QString::number(i + 1));
        // The array keeps the unused marker so that index i stays rate number i + 1, while the
        // list skips it. With slot 3 unused, slot 4 is the third text added, so a list row can't
        // be used as an array index. List is not cleared first.
        aryZei[i] = rate;
        if (rate != TaxUnusedRate && List)
            List->Add(TaxRateText(rate) + QStringLiteral("%"));
    }
}

void TDMQB_MASTER::GetZeiList(int iToday, TStrings* List)
{
    // The rates are scratch space here; callers of this form get the texts alone.
    QList<int> rates(5, 0);
    GetZeiList2(iToday, List, 4, rates);
}

void TDMQB_MASTER::SortZeiList(int iToday, TStrings* ZeiList, QList<Currency>& aryZei, int& iSyokiIndex,
                               bool bIsTokui)
{
    // 13 places hold at most ten distinct rates, five from each table, plus the three entries
    // without a rate.
    if (aryZei.size() != 13) {
        TaxMessage(QStringLiteral("配列が正しく定義されていません"));
        return;
    }
    // Places behind the last entry stay 0, so leftovers from an earlier call can't be taken for
    // rates.
    std::fill(aryZei.begin(), aryZei.end(), Currency());

    std::vector<int> rates;
    for (const char* side : {"OLD_CMTX_RIT", "NEW_CMTX_RIT"}) {
        for (int i = 1; i <= 5; ++i) {
            const int rate = TaxCtrlInt(QLatin1String(side) + QString::number(i));
            // Duplicates are judged by the stored number, not the text. If both tables hold 800,
            // it enters once.
            if (rate != TaxUnusedRate && std::find(rates.begin(), rates.end(), rate) == rates.end())
                rates.push_back(rate);
        }
    }
    // Sorted as the texts sort (" 8.0" before "10.0"); a rate of 0.0 behind
    // the others.
    std::stable_sort(rates.begin(), rates.end(), [](int a, int b) {
        const bool aZero = TaxRateText(a) == QStringLiteral(" 0.0");
        const bool bZero = TaxRateText(b) == QStringLiteral(" 0.0");
        // When just one of the two is zero, a goes first exactly if b is the zero one.
        if (aZero != bZero)
            return bZero;
        const QString ta = TaxRateText(a);
        const QString tb = TaxRateText(b);
        if (ta != tb)
            return ta < tb;
        // Rates with equal texts fall back to their numbers, which keeps the order definite.
        return a < b;
    });

    if (ZeiList)
        ZeiList->Clear();
    int n = 0;
    for (int rate : rates) {
        if (ZeiList)
            ZeiList->Add(TaxRateText(rate) + QStringLiteral("%"));
        // Currency keeps four decimals, so its raw value is the percentage times 10000. Rate 800
        // becomes raw 80000, which is 8.0000. The list and the array grow in step, so row i of a
        // given ZeiList belongs to aryZei[i].
        aryZei[n++] = Currency::FromRaw(static_cast<std::int64_t>(rate) * 100);
    }
    if (ZeiList) {
        ZeiList->Add(bIsTokui ? QStringLiteral("輸  出") : QStringLiteral("輸  入"));
        ZeiList->Add(QStringLiteral("非課税"));
        ZeiList->Add(QStringLiteral("不課税"));
    }
    // The negative values belong to the three texts added above, in the same order. They let a
    // caller tell a non-taxable entry from a real rate of 0.0%.
    aryZei[n++] = Currency(-1);
    aryZei[n++] = Currency(-2);
    aryZei[n++] = Currency(-3);

    // The initial selection is the first rate of the table valid on iToday, looked up after
    // sorting. With sorted rates 500, 800, 1000 and a first rate of 1000, the index is 2. If that
    // slot is unused it isn't in the list, and the index falls back to 0.
    const int first = TaxCtrlInt(SelectZeirituTable(iToday) ? QStringLiteral("NEW_CMTX_RIT1") : QStringLiteral("OLD_CMTX_RIT1"));
    const auto it = std::find(rates.begin(), rates.end(), first);
    iSyokiIndex = it == rates.end() ? 0 : static_cast<int>(it - rates.begin());
}

QString TDMQB_MASTER::GetZeiRituMsg(int iKndCmtx1, int iKndCmtx2, int iKndCmtx3, int iCmtxRit1, int iCmtxRit2,
                                    int iCmtxRit3)
{
    const int kinds[3] = {iKndCmtx1, iKndCmtx2, iKndCmtx3};
    const int rates[3] = {iCmtxRit1, iCmtxRit2, iCmtxRit3};
    QStringList parts;
    // A kind outside 1 to 5 adds no part, so no stray separator appears. Kinds 1, 2, 0 with a
    // first rate of 1000 give "10.0％、非課税". The rate matters for kind 1 alone.
    for (int i = 0; i < 3; ++i) {
        switch (kinds[i]) {
        case 1:
            parts << TaxRateText(rates[i]) + QStringLiteral("％");
            break;
        case 2:
            parts << QStringLiteral("非課税");
            break;
        case 3:
            parts << QStringLiteral("不課税");
            break;
        case 4:
            parts << QStringLiteral("その他");
            break;
        case 5:
            parts << QStringLiteral("免税");
            break;
        default:
            break;
        }
    }
    return parts.join(QStringLiteral("、"));
}

// ---- business kinds --------------------------------------------------------

int TDMQB_MASTER::GetKind(int iYMD)
{
    // The OLD_ period is tested first and wins where the two periods overlap.
    for (const char* side : {"OLD_", "NEW_"}) {
        const QString p = QLatin1String(side);
        const int kind = TaxCtrlInt(p + QStringLiteral("MAIN_KIND"));
        const int st = TaxCtrlInt(p + QStringLiteral("KIND_SYMD"));
        int ed = TaxCtrlInt(p + QStringLiteral("KIND_EYMD"));
        // A missing end date means the period is open-ended. 99999999 is above any yyyymmdd value,
        // so the plain comparison below still works.
        if (ed <= 0)
            ed = 99999999;
        // Kind 0 means none is set, so such a period is passed over even if its dates match. A
        // missing start date reads as 0 and lets the period begin at any time.
        if (kind != 0 && st <= iYMD && iYMD <= ed)
            return kind;
    }
    return 0;
}

void TDMQB_MASTER::Get_KindArray(int iYMD, TKindRec& KindRec)
{
    const int last = iYMD >= TaxKind6StartYmd ? 6 : 5;
    KindRec.KIND_ARRAY.clear();
    for (int k = 1; k <= last; ++k)
        KindRec.KIND_ARRAY.push_back(k);
}

int TDMQB_MASTER::Get_MaxKind()
{
    TKindRec rec;
    // Asking for the day kind 6 begins gives the longest list, so the result doesn't depend on
    // today's date.
    Get_KindArray(TaxKind6StartYmd, rec);
    return rec.KIND_ARRAY.empty() ? 0 : rec.KIND_ARRAY.back();
}

bool TDMQB_MASTER::GetName_KINDNAME(int LK_KIND, QString& LK_KIND_NM, QString& LK_KIND_SNM1, QString& LK_KIND_SNM2)
{
    // On false the three names keep their earlier contents, so callers must test the result as
    // DispJigyoKND does.
    if (LK_KIND < 1 || LK_KIND > 6)
        return false;
    const TaxKindNames& n = TaxKindTable[LK_KIND - 1];
    LK_KIND_NM = QString::fromUtf16(n.Name);
    LK_KIND_SNM1 = QString::fromUtf16(n.Snm1);
    LK_KIND_SNM2 = QString::fromUtf16(n.Snm2);
    return true;
}

QString TDMQB_MASTER::DispJigyoKND(int iKind)
{
    QString nm, snm1, snm2;
    if (!GetName_KINDNAME(iKind, nm, snm1, snm2))
        return QString();
    return nm;
}

void TDMQB_MASTER::ShowMessageJigyoKND6()
{
    // The unique_ptr destroys the form once ShowModal has returned.
    std::unique_ptr<TFMQBMsgJigyoKind6> form(new TFMQBMsgJigyoKind6(this));
    form->ShowModal();
}

bool TDMQB_MASTER::CheckWtax(const QString& Code, QString& Name, QString& ShortName)
{
    if (Code.isEmpty())
        return false;
    // 28 classifications: codes in ids 128.., names in 160.., short names in
    // 192.. of the string table.
    for (int i = 0; i < 28; ++i) {
        // The three id blocks run in parallel: i = 5 reads code 133, name 165 and short name 197.
        // An empty entry is skipped, and the match is exact, including case.
        const QString c = LoadStr(128 + i);
        if (c.isEmpty() || c != Code)
            continue;
        Name = LoadStr(160 + i);
        ShortName = LoadStr(192 + i);
        return true;
    }
    return false;
}

void TDMQB_MASTER::ReCalc_UrPrcCmtx(int iToday)
{
    // Recomputes the split of tax-included selling prices into net price and tax for the table
    // valid on iToday. The total of the two stays as it was; just the share of tax moves.
    TFDConnection* conn = Connection();
    if (!conn)
        throw Exception(QStringLiteral("会社ＤＢに接続されていません。"));
    const QString prefix = SelectZeirituTable(iToday) ? QStringLiteral("NEW_CMTX_RIT") : QStringLiteral("OLD_CMTX_RIT");
    const bool intTax = TaxCtrlInt(QStringLiteral("IS_INT_PRC_CMTX")) == 1;

    std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
    q->Connection = conn;
    q->SQL->Text = QStringLiteral(
        "SELECT GOODS_SEQ, KND_UR_KAZEI, IS_USE_UR_CMTX_NO, UR_CMTX_NO, UR_FIX_CMTX_RIT, UR_PRICE_KETA, "
        "UR_HONTAI_PRC, UR_PRC_CMTX FROM QB_GODSMSTR WHERE IS_UTIZEI = 1 ORDER BY GOODS_SEQ");
    // This result set stays open while the loop updates the same table. The updates change two
    // price columns and leave alone the columns used to filter and sort here.
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        // Prices are stored times 10000, rates in hundredths of a percent.
        int rate = 0;
        // Goods with another value here keep rate 0, so their tax becomes 0 and the whole total
        // becomes the net price.
        if (q->FieldByName(QStringLiteral("KND_UR_KAZEI"))->AsInteger == 1) {
            if (q->FieldByName(QStringLiteral("IS_USE_UR_CMTX_NO"))->AsInteger == 1) {
                const int no = q->FieldByName(QStringLiteral("UR_CMTX_NO"))->AsInteger;
                // A slot number outside 1 to 5, like an unused slot, counts as no tax. Without the
                // check below, the marker 10000 would be applied as a 100% rate.
                rate = (no >= 1 && no <= 5) ? TaxCtrlInt(prefix + QString::number(no)) : 0;
                if (rate == TaxUnusedRate)
                    rate = 0;
            } else {
                rate = q->FieldByName(QStringLiteral("UR_FIX_CMTX_RIT"))->AsInteger;
            }
        }
        const double hontai = q->FieldByName(QStringLiteral("UR_HONTAI_PRC"))->AsFloat;
        const double cmtx = q->FieldByName(QStringLiteral("UR_PRC_CMTX"))->AsFloat;
        const double komi = (hontai + cmtx) / 10000.0;
        // Clamping keeps the rounding position below within -1 to -5, whatever the row holds.
        const int keta = std::clamp(static_cast<int>(q->FieldByName(QStringLiteral("UR_PRICE_KETA"))->AsInteger), 0, 4);
        const int seq = q->FieldByName(QStringLiteral("GOODS_SEQ"))->AsInteger;
        // The position names the first digit to be rounded away, so -(keta + 1) keeps keta
        // decimals and -1 gives whole numbers.
        const int pos = intTax ? -1 : -(keta + 1);
        // Takes the tax out of a price that already includes it. A net of 1000 and tax of 80 give
        // komi 1080; at rate 1000 that is 1080 * 1000 / 11000 = 98.18, rounded to 98 with pos -1.
        // The row then stores 980000 as tax and 9820000 as net.
        const double tax = rate == 0 ? 0.0 : RoundOff(pos, komi * rate / (rate + 10000.0));
        const qint64 taxRaw = qRound64(tax * 10000.0);
        const qint64 komiRaw = qRound64(komi * 10000.0);
        // The net price is the raw total minus the raw tax, not a separately rounded figure, so
        // the two columns add up exactly to the total. The values in the braces follow the order
        // of the markers in the SQL.
        conn->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET UR_PRC_CMTX = :UR_PRC_CMTX, "
                                     "UR_HONTAI_PRC = :UR_HONTAI_PRC WHERE GOODS_SEQ = :GOODS_SEQ"),
                      {taxRaw, komiRaw - taxRaw, seq});
    }
    q->Close();
}

// ---- rounding ----------------------------------------------------------------

double TDMQB_MASTER::HasuSyori(int iKND_Syori, int iJisya, bool IsKiriageEx, double eSyoriGak)
{
    // 0 means the record has no rule of its own and the company's rule iJisya applies. If that is
    // 0 too, the default branch reports the error and returns 0.
    const int kind = iKND_Syori == 0 ? iJisya : iKND_Syori;
    switch (kind) {
    case 1:
        return RoundDown(-1, eSyoriGak);
    case 2:
        return RoundOff(-1, eSyoriGak);
    case 3:
        // The extended form hands the full fraction to RoundUp. The plain form below first cuts
        // everything behind the first decimal, so the 0.05 of 10.05 is gone before RoundUp runs,
        // while the 0.1 of 10.1 still counts.
        if (IsKiriageEx)
            return RoundUp(0, eSyoriGak);
        return RoundUp(-1, RoundDown(-2, eSyoriGak));
    case 4:
        // Kinds 4 to 6 repeat down, half and up one step higher, working in tens instead of whole
        // units.
        return RoundDown(1, eSyoriGak);
    case 5:
        return RoundOff(1, eSyoriGak);
    case 6:
        // Dividing by 10 first lets the same whole-number round-up work on tens: 101 becomes 10.1,
        // then 11, then 110.
        if (IsKiriageEx)
            return RoundUp(0, eSyoriGak / 10) * 10;
        return RoundUp(1, RoundDown(0, eSyoriGak));
    default:
        TaxMessage(QStringLiteral("端数処理区分が正しくありません"));
        return 0;
    }
}

double TDMQB_MASTER::KeisanHasuSyori(int iKND_Syori, int iJisya, bool IsKiriageEx, double eValue1, double eValue2)
{
    // The product is rounded once, at the end; the factors go in unrounded.
    return HasuSyori(iKND_Syori, iJisya, IsKiriageEx, eValue1 * eValue2);
}

// ---- number texts --------------------------------------------------------------

QString TDMQB_MASTER::SyousuDisp(int iKeta, double eValue)
{
    if (iKeta < 0 || iKeta > 4)
        return QString();
    QString pattern = QStringLiteral("#,##0");
    if (iKeta > 0)
        pattern += QLatin1Char('.') + QString(iKeta, QLatin1Char('0'));
    // RoundDown must come before FormatFloat, which would otherwise round the last shown digit.
    // With iKeta 2, 1234.567 is cut to 1234.56 and shown as "1,234.56". Trailing zeros stay
    // because the pattern uses "0" for the decimals.
    return TaxFitTwelve(FormatFloat(pattern, RoundDown(-(iKeta + 1), eValue)));
}

void TDMQB_MASTER::SyousuDisp(int iKeta, QString& Text, double eValue)
{
    Text = SyousuDisp(iKeta, eValue);
}

QString TDMQB_MASTER::JisyaSyousuDisp(int iKeta, double eValue)
{
    // JisyaSyousuDisp, SuryoDisp and TankaDisp share one formatter, so a change in TaxMinMaxDisp
    // shows in all three.
    return TaxMinMaxDisp(iKeta, eValue);
}

void TDMQB_MASTER::JisyaSyousuDisp(int iKeta, QString& Text, double eValue)
{
    Text = TaxMinMaxDisp(iKeta, eValue);
}

QString TDMQB_MASTER::SuryoDisp(int iKeta, double eValue)
{
    return TaxMinMaxDisp(iKeta, eValue);
}

void TDMQB_MASTER::SuryoDisp(int iKeta, QString& Text, double eValue)
{
    Text = TaxMinMaxDisp(iKeta, eValue);
}

QString TDMQB_MASTER::TankaDisp(int iKeta, double eValue)
{
    return TaxMinMaxDisp(iKeta, eValue);
}

void TDMQB_MASTER::TankaDisp(int iKeta, QString& Text, double eValue)
{
    Text = TaxMinMaxDisp(iKeta, eValue);
}

// ---- date texts ----------------------------------------------------------------

QString TDMQB_MASTER::TodayDispYMD()
{
    // The date is the program's working date, not the system clock.
    return TaxEraDateText(TLK_EXEINFO.WorkYmd);
}

QString TDMQB_MASTER::LinkDayDispYMD(int iLKYMD)
{
    return TaxEraDateText(iLKYMD);
}

void TDMQB_MASTER::LinkDayDispYMD(int iLKYMD, QString& Text)
{
    Text = TaxEraDateText(iLKYMD);
}

QString TDMQB_MASTER::GepoDispYMD(int iYM, int iLast_Prc_YMD)
{
    // The calendar month is the fallback for when DM_MOSINFO is absent; otherwise the stored start
    // and end of that processing month replace it.
    int st = iYM * 100 + 1;
    int ed = TaxMonthEnd(iYM);
    if (DM_MOSINFO) {
        const int idx = DM_MOSINFO->YMToProcIdx(iYM);
        st = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
        ed = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
    }
    int ymd = iLast_Prc_YMD;
    // Limits the last processing date to the period. For the calendar month 202404, 20240510
    // becomes 20240430 and 20240315 becomes 20240401. The start is checked last, so it wins if the
    // two bounds ever cross.
    if (ymd > ed)
        ymd = ed;
    if (ymd < st)
        ymd = st;
    return TaxEraDateText(ymd);
}

QString TDMQB_MASTER::GepoDispYMD2(int iYM, int iLast_Prc_YMD)
{
    // Applies the same limits as GepoDispYMD but always to the calendar month, without asking
    // DM_MOSINFO for a period.
    const int first = iYM * 100 + 1;
    const int last = TaxMonthEnd(iYM);
    int ymd;
    if (last < iLast_Prc_YMD)
        ymd = last;
    else
        ymd = std::max(iLast_Prc_YMD, first);
    return TaxEraDateText(ymd);
}

// ---- fixed names -------------------------------------------------------------

QString TDMQB_MASTER::GetKeisyou(int iKeisyou)
{
    switch (iKeisyou) {
    case 1: return QStringLiteral("御中");
    case 2: return QStringLiteral("様");
    case 3: return QStringLiteral("先生");
    case 4: return QStringLiteral("殿");
    default: return QString();
    }
}

QString TDMQB_MASTER::KouzaName(int iKouza)
{
    // KouzaNameLong and KouzaNameSeikyu override some codes and pass the rest here, so a new code
    // added here appears in all three.
    switch (iKouza) {
    case 1: return QStringLiteral("当座預金");
    case 2: return QStringLiteral("普通預金");
    case 3: return QStringLiteral("貯金(振)");
    case 4: return QStringLiteral("貯金(総)");
    case 5: return QStringLiteral("貯蓄預金");
    case 9: return QStringLiteral("その他");
    case 101: return QStringLiteral("郵貯振替");
    case 102: return QStringLiteral("郵貯総合");
    default: return QString();
    }
}

QString TDMQB_MASTER::KouzaNameLong(int iKouza)
{
    switch (iKouza) {
    case 3: return QStringLiteral("振替貯金(振替口座)");
    case 4: return QStringLiteral("通常･振替貯金(総合口座)");
    case 101: return QStringLiteral("郵便貯金(振替口座)");
    case 102: return QStringLiteral("郵便貯金(総合口座)");
    default: return KouzaName(iKouza);
    }
}

QString TDMQB_MASTER::KouzaNameSeikyu(int iKouza)
{
    switch (iKouza) {
    case 3:
    case 4:
    // These kinds print as four full-width blanks, not as an empty text, which keeps the width of
    // a four-character name.
    case 9: return QStringLiteral("　　　　");
    case 101:
    case 102: return QStringLiteral("郵便貯金");
    default: return KouzaName(iKouza);
    }
}

QString TDMQB_MASTER::GetReadErrorStr(int ErrorNo)
{
    switch (ErrorNo) {
    case 1: return QStringLiteral("取引先コード入力");
    case 2: return QStringLiteral("口座を入力");
    case 3: return QStringLiteral("部門を入力");
    case 4: return QStringLiteral("担当者を入力");
    case 5: return QStringLiteral("事業区分を入力");
    case 6: return QStringLiteral("手形期日を入力");
    case 7:
    case 8: return QStringLiteral("年月日を入力");
    case 50: return QStringLiteral("明細を入力");
    case 51: return QStringLiteral("取引区分を入力");
    case 52: return QStringLiteral("商品を入力");
    case 53: return QStringLiteral("税率を入力");
    case 54: return QStringLiteral("事業区分を入力");
    case 91: return QStringLiteral("請求書を差し替え");
    case 101: {
        QString cat;
        if (DM_CTRLINFO) {
            // CatNm is read after a refresh if the control data isn't active. Without the module
            // the text is just "999に集計".
            if (!DM_CTRLINFO->GetActive())
                DM_CTRLINFO->Refresh();
            cat = DM_CTRLINFO->CatNm();
        }
        return cat + QStringLiteral("999に集計");
    }
    case 103: return QStringLiteral("部門999に集計");
    case 104: return QStringLiteral("担当者999999に集計");
    case 105: return QStringLiteral("事業区分を消去");
    case 106: return QStringLiteral("手形を消去");
    case 153: return QStringLiteral("商品組999に集計");
    case 154: return QStringLiteral("事業区分を消去");
    case 201:
    case 202: return QStringLiteral("年月日エラー");
    case 203: return QStringLiteral("入力不可");
    default: return QString();
    }
}

// ---- menus and print logs --------------------------------------------------

void TDMQB_MASTER::SetMenuCaptionFunc(TMenuCaptionFunc Func)
{
    // Setting an empty function restores the built-in captions.
    TaxMenuCaptionStore() = std::move(Func);
}

void TDMQB_MASTER::SetPrintTitleSetFunc(TPrintTitleSetFunc Func)
{
    TaxPrintTitleSetStore() = std::move(Func);
}

QString TDMQB_MASTER::GetMenuName(const QString& MenuId)
{
    // The slip stores' own lock ids have fixed names.
    static const QHash<QString, QString> fixedNames = {
        {QStringLiteral("DENMN"), QStringLiteral("伝票入力")},
        {QStringLiteral("DENURMN"), QStringLiteral("売上伝票の入力")},
        {QStringLiteral("DENSIMN"), QStringLiteral("仕入伝票の入力")},
        {QStringLiteral("DENRCVMN"), QStringLiteral("入金伝票の入力")},
        {QStringLiteral("DENPAYMN"), QStringLiteral("支払伝票の入力")},
    };
    // Lock ids that stand for a menu.
    static const QHash<QString, QString> lockToMenu = {
        {QStringLiteral("FBRENDOMN"), QStringLiteral("D2_3")},
        {QStringLiteral("CSTMKOZAMN"), QStringLiteral("D2_4")},
        {QStringLiteral("JISKOZAMN"), QStringLiteral("H5_2")},
        {QStringLiteral("TORIKOMIMN"), QStringLiteral("I9_1")},
    };
    const auto fixedIt = fixedNames.constFind(MenuId);
    // Fixed names return at once, without the 「」 brackets and without asking the installed caption
    // function.
    if (fixedIt != fixedNames.constEnd())
        return fixedIt.value();
    // An id missing from the table passes through unchanged, while "CSTMKOZAMN" is looked up as
    // "D2_4".
    const QString menuId = lockToMenu.value(MenuId, MenuId);
    // The main menu's caption tables, unless a caller installed its own.
    QString caption = TaxMenuCaptionStore() ? TaxMenuCaptionStore()(menuId) : GetMenuCaptionText(menuId);
    // "%S" marks the place of the company's category name. Without the control module the marker
    // is simply removed, so the emptiness test has to come after this step.
    if (caption.contains(QStringLiteral("%S")))
        caption.replace(QStringLiteral("%S"), DM_CTRLINFO ? DM_CTRLINFO->CatNm() : QString());
    if (caption.isEmpty())
        return QStringLiteral("ＱＢ");
    return QStringLiteral("「") + caption + QStringLiteral("」");
}

QStringList TDMQB_MASTER::DefaultPrintTitleSet(const QString& MenuId)
{
    // The titles the batch print menus can print, in the order of the
    // report title tables; the category reports carry the company's name for
    // customer categories.
    const QString cat = DM_CTRLINFO ? DM_CTRLINFO->CatNm() : QString();
    // The list stays empty for a menu not handled below; GetOPLogforPrint takes that as an unknown
    // title set. The texts are compared whole, so they must match the report titles character for
    // character.
    QStringList titles;
    if (MenuId == QLatin1String("E6_1") || MenuId == QLatin1String("E7_1")) {
        // Sales and purchase menus share one key list and differ in p and t. The first title is
        // "得意先別売上月報" for E6_1 and "仕入先別仕入月報" for E7_1.
        const bool sales = MenuId == QLatin1String("E6_1");
        const QString p = sales ? QStringLiteral("得意") : QStringLiteral("仕入");
        const QString t = sales ? QStringLiteral("売上") : QStringLiteral("仕入");
        const QStringList keys = {
            p + QStringLiteral("先別"), QStringLiteral("商品・") + p + QStringLiteral("先別"),
            QStringLiteral("商品組・") + p + QStringLiteral("先別"), QStringLiteral("商品別"),
            p + QStringLiteral("先・商品別"), QStringLiteral("担当者・商品別"), QStringLiteral("部門・商品別"),
            cat + QStringLiteral("・商品別"), QStringLiteral("担当者別"), QStringLiteral("商品・担当者別"),
            QStringLiteral("商品組・担当者別"), QStringLiteral("部門別"), QStringLiteral("商品・部門別"),
            QStringLiteral("商品組・部門別"), cat + QStringLiteral("別"), QStringLiteral("商品・") + cat + QStringLiteral("別"),
            QStringLiteral("商品組・") + cat + QStringLiteral("別"), QStringLiteral("商品組別"),
            p + QStringLiteral("先・商品組別"), QStringLiteral("担当者・商品組別"), QStringLiteral("部門・商品組別"),
            cat + QStringLiteral("・商品組別"), QStringLiteral("担当者・") + p + QStringLiteral("先別"),
            QStringLiteral("部門・") + p + QStringLiteral("先別"), cat + QStringLiteral("・") + p + QStringLiteral("先別"),
            QStringLiteral("商品組・商品別"), QStringLiteral("部門・担当者別"),
        };
        for (const QString& k : keys)
            titles << k + t + QStringLiteral("月報");
        titles << (sales ? QStringLiteral("売掛金残高一覧表") : QStringLiteral("買掛金残高一覧表"));
    } else if (MenuId == QLatin1String("A2_5") || MenuId == QLatin1String("B1_5")) {
        const bool sales = MenuId == QLatin1String("A2_5");
        const QString t = sales ? QStringLiteral("売上") : QStringLiteral("仕入");
        const QString nippo = t + QStringLiteral("日報");
        titles << (sales ? QStringLiteral("得意先別") : QStringLiteral("仕入先別")) + nippo
               << QStringLiteral("商品別") + nippo << QStringLiteral("担当者別") + nippo
               << QStringLiteral("部門別") + nippo << cat + QStringLiteral("別") + nippo
               << QStringLiteral("商品組別") + nippo << QStringLiteral("商品別") + nippo + QStringLiteral("(商品組ごと)");
    } else if (MenuId == QLatin1String("E6_5")) {
        // The trend reports in mode order (151..161), then the gross-profit
        // twins (162..172).
        const QStringList keys = {
            QStringLiteral("得意先別"), QStringLiteral("担当者・得意先別"), QStringLiteral("部門・得意先別"),
            cat + QStringLiteral("・得意先別"), QStringLiteral("商品別"), QStringLiteral("商品組・商品別"),
            QStringLiteral("商品組別"), QStringLiteral("担当者別"), QStringLiteral("部門・担当者別"),
            QStringLiteral("部門別"), cat + QStringLiteral("別"),
        };
        // The tail is the outer loop, so all sales titles come before the first gross-profit
        // title.
        for (const QString& tail : {QStringLiteral("売上推移表"), QStringLiteral("粗利推移表")})
            for (const QString& k : keys)
                titles << k + tail;
    }
    return titles;
}

void TDMQB_MASTER::GetOPLogforPrint(const TStrings* TitleList, const QString& MenuId, QString& Text)
{
    // Clearing first means a missing or empty list leaves an empty text, not the caller's old one.
    Text.clear();
    if (!TitleList || TitleList->Count() == 0)
        return;
    QStringList titles;
    for (int i = 0; i < TitleList->Count(); ++i)
        titles << TitleList->Strings(i);
    // A single title is logged as it stands, before any menu rule can replace or drop it.
    if (titles.size() == 1) {
        Text = titles.first();
        return;
    }
    static const QStringList batchMenus = {QStringLiteral("E6_1"), QStringLiteral("E7_1"), QStringLiteral("A2_5"),
                                           QStringLiteral("B1_5"), QStringLiteral("E6_5")};
    if (batchMenus.contains(MenuId)) {
        QStringList fixedSet;
        if (TaxPrintTitleSetStore())
            fixedSet = TaxPrintTitleSetStore()(MenuId);
        // An installed function that returns nothing for this menu also ends up at the built-in
        // titles.
        if (fixedSet.isEmpty())
            fixedSet = DefaultPrintTitleSet(MenuId);
        if (!fixedSet.isEmpty()) {
            // The log follows the order of the fixed set, not the order of selection, and names a
            // repeated title once. For A2_5, "商品別売上日報" followed by "得意先別売上日報" is logged as
            // "得意先別売上日報、商品別売上日報". Titles outside the set are left out.
            QStringList present;
            for (const QString& t : fixedSet)
                if (titles.contains(t) && !present.contains(t))
                    present << t;
            Text = present.join(QStringLiteral("、"));
            return;
        }
        // A menu whose title set is not known logs every title.
    }
    // Reached with two or more titles. For these menus one summary name stands for them all,
    // "得意別取引明細表" for G1_1, unless EBookEdition is 1, when the titles are listed one by one.
    if ((MenuId == QLatin1String("G1_1") || MenuId == QLatin1String("G2_1")) && TLK_EXEINFO.EBookEdition != 1) {
        Text = Format(QStringLiteral("%S別取引明細表"),
                      MenuId == QLatin1String("G1_1") ? QStringLiteral("得意") : QStringLiteral("仕入"));
        return;
    }
    Text = titles.join(QStringLiteral("、"));
}
