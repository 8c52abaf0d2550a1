/*
 * Builds the two-row period entry and converts between its edits and TDateTime values, where 0
 * stands for a blank end. ShowPeriod writes both ends, and ReadSide parses one end without
 * touching the screen. InputCheck validates through ReadSide, then has CompleteTime fill in the
 * times. It hands no dates back, so a caller runs InputCheck first and ReadSide after it. Read the
 * other way round, an end date with no time would count as 00:00:00 instead of 23:59:59.
 */
#include "admin/QBLogPeriodPanel.h"

#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"

#include <QDate>

namespace {

void logperiodLabel(TComponent* Owner, QWidget* Parent, const QString& Caption, int L, int T, int W)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Caption);
    l->SetBounds(L, T, W, 22);
}

// A date of the period: western year, shown yyyy/mm/dd, blank allowed.
TaaInputDate* logperiodDate(TComponent* Owner, QWidget* Parent, const QString& Name, int L, int T)
{
    auto* d = new TaaInputDate(Owner, Parent);
    d->SetName(Name);
    d->SetDisplayFormat(dfYYYYMMDD);
    d->SetSpaceOK(true);
    d->SetBounds(L, T, 170, 28);
    // Loaded comes after the name, format, blank rule and bounds are set; the control is built in
    // code, so no form stream makes this call.
    d->Loaded();
    return d;
}

// Hours (Max 23), minutes or seconds (Max 59): two digits, blank allowed.
TssEdit* logperiodTime(TComponent* Owner, QWidget* Parent, const QString& Name, int L, int T, int Max)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetBounds(L, T, 34, 24);
    e->SetInputMode(imNumeric);
    e->SetAlignment(TAlignment::taRightJustify);
    e->SetMaxLenSeisu(2);
    e->SetMaxLenSyosu(0);
    e->SetNumFormat(QStringLiteral("00"));
    e->SetNumSpaceOK(true);
    e->SetNumLimitMin(0);
    e->SetNumLimitMax(Max);
    e->SetMaxLenMoji(2);
    return e;
}

// Looks at the typed parts, not at the date value, so a half-typed date is not empty: ReadSide
// then rejects it instead of taking the end as blank.
bool logperiodDateEmpty(const TaaInputDate* D)
{
    return D->InputYearStr().trimmed().isEmpty() && D->InputMonthStr().trimmed().isEmpty()
           && D->InputDayStr().trimmed().isEmpty();
}

QString logperiodTwo(int V) { return QStringLiteral("%1").arg(V, 2, 10, QLatin1Char('0')); }

} // namespace

TQBLogPeriodPanel::TQBLogPeriodPanel(TComponent* AOwner, QWidget* AParent) : TPanel(AOwner, AParent)
{
    SetName(QStringLiteral("pnlDateTime"));
    SetBevelOuter(TPanelBevel::bvNone);
    SetBounds(4, 4, 560, 64);
    logperiodLabel(AOwner, this, QStringLiteral("検索期間"), 4, 4, 80);
    logperiodLabel(AOwner, this, QStringLiteral("開始"), 90, 4, 40);
    logperiodLabel(AOwner, this, QStringLiteral("終了"), 90, 34, 40);
    idStart = logperiodDate(AOwner, this, QStringLiteral("idStart"), 134, 1);
    idEnd = logperiodDate(AOwner, this, QStringLiteral("idEnd"), 134, 31);
    // Each end's three time edits lie on a panel of their own, so that one OnExit can apply the
    // time rule to the three together.
    pnlStartTime = new TPanel(AOwner, this);
    pnlStartTime->SetName(QStringLiteral("pnlStartTime"));
    pnlStartTime->SetBevelOuter(TPanelBevel::bvNone);
    pnlStartTime->SetBounds(312, 0, 160, 30);
    pnlEndTime = new TPanel(AOwner, this);
    pnlEndTime->SetName(QStringLiteral("pnlEndTime"));
    pnlEndTime->SetBevelOuter(TPanelBevel::bvNone);
    pnlEndTime->SetBounds(312, 30, 160, 30);
    edtStartH = logperiodTime(AOwner, pnlStartTime, QStringLiteral("edtStartH"), 0, 2, 23);
    edtStartM = logperiodTime(AOwner, pnlStartTime, QStringLiteral("edtStartM"), 44, 2, 59);
    edtStartS = logperiodTime(AOwner, pnlStartTime, QStringLiteral("edtStartS"), 88, 2, 59);
    edtEndH = logperiodTime(AOwner, pnlEndTime, QStringLiteral("edtEndH"), 0, 2, 23);
    edtEndM = logperiodTime(AOwner, pnlEndTime, QStringLiteral("edtEndM"), 44, 2, 59);
    edtEndS = logperiodTime(AOwner, pnlEndTime, QStringLiteral("edtEndS"), 88, 2, 59);
    // The colons fall in the gaps between the edits: an edit at 0 is 34 wide and the next starts
    // at 44, so the label takes 36 to 44.
    for (TPanel* p : {pnlStartTime, pnlEndTime}) {
        logperiodLabel(AOwner, p, QStringLiteral(":"), 36, 4, 8);
        logperiodLabel(AOwner, p, QStringLiteral(":"), 80, 4, 8);
    }
    idStart->OnExit = [this](TObject* Sender) { InputDateExit(Sender); };
    idEnd->OnExit = [this](TObject* Sender) { InputDateExit(Sender); };
    pnlStartTime->OnExit = [this](TObject* Sender) { pnlTimeExit(Sender); };
    pnlEndTime->OnExit = [this](TObject* Sender) { pnlTimeExit(Sender); };
    // Leaving the period runs its whole check.
    OnExit = [this](TObject*) { InputCheck(); };
}

void TQBLogPeriodPanel::ShowPeriod(TDateTime Start, TDateTime End)
{
    // Fills one end. A zero value blanks the time edits along with the date, so no old time is
    // left beside an empty date.
    const auto side = [](TDateTime V, TaaInputDate* D, TssEdit* H, TssEdit* M, TssEdit* S) {
        if (V == 0) {
            D->Clear();
            for (TssEdit* e : {H, M, S})
                e->SetText(QString());
            return;
        }
        const int ymd = DateToYmd(V);
        // The time number has two digits below the seconds: 13:05:09 is 13050900, which the
        // divisions below split into 13, 05 and 09.
        const int hms = TimeToHms(V);
        D->Date()->SetSeirekiINT(ymd);
        H->SetText(logperiodTwo(hms / 1000000));
        M->SetText(logperiodTwo(hms / 10000 % 100));
        S->SetText(logperiodTwo(hms / 100 % 100));
    };
    side(Start, idStart, edtStartH, edtStartM, edtStartS);
    side(End, idEnd, edtEndH, edtEndM, edtEndS);
}

// Out is set only when the result is true; on false it keeps the caller's value. A blank date
// gives 0 even if a time is typed.
bool TQBLogPeriodPanel::ReadSide(bool IsEnd, TDateTime& Out) const
{
    TaaInputDate* const Date = IsEnd ? idEnd : idStart;
    TssEdit* const H = IsEnd ? edtEndH : edtStartH;
    TssEdit* const M = IsEnd ? edtEndM : edtStartM;
    TssEdit* const S = IsEnd ? edtEndS : edtStartS;
    if (logperiodDateEmpty(Date)) {
        Out = 0;
        return true;
    }
    if (!Date->isEntered())
        return false;
    const int ymd = Date->Date()->SeirekiINT();
    // 20240315 splits into 2024, 3 and 15; QDate then refuses days the calendar lacks, such as 30
    // February.
    const QDate d(ymd / 10000, ymd / 100 % 100, ymd % 100);
    if (!d.isValid() || d.year() < 1900)
        return false;
    // toInt gives 0 for blank text, which is why missing time parts pass as zero.
    const int h = H->Text().toInt();
    const int m = M->Text().toInt();
    const int s = S->Text().toInt();
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return false;
    Out = YmdHmsToDateTime(d.year() * 10000 + d.month() * 100 + d.day(), h * 1000000 + m * 10000 + s * 100);
    return true;
}

bool TQBLogPeriodPanel::InputCheck()
{
    TDateTime s = 0;
    TDateTime e = 0;
    if (!ReadSide(false, s)) {
        idStart->SetFocus();
        return false;
    }
    if (!ReadSide(true, e)) {
        idEnd->SetFocus();
        return false;
    }
    // Two blank ends both pass ReadSide as 0, so the rule that at least one date is needed has to
    // be tested separately.
    if (logperiodDateEmpty(idStart) && logperiodDateEmpty(idEnd)) {
        idStart->SetFocus();
        return false;
    }
    // A partly filled time does not hold the search back: its focus is sent
    // to the first empty edit, and the empty parts read as 0.
    CompleteTime(false);
    // The end runs last: when both times are partly filled, the focus finishes in the end time.
    CompleteTime(true);
    return true;
}

bool TQBLogPeriodPanel::CompleteTime(bool IsEnd)
{
    TaaInputDate* const Date = IsEnd ? idEnd : idStart;
    TssEdit* const parts[] = {IsEnd ? edtEndH : edtStartH, IsEnd ? edtEndM : edtStartM, IsEnd ? edtEndS : edtStartS};
    int filled = 0;
    for (TssEdit* e : parts)
        if (!e->Text().trimmed().isEmpty())
            ++filled;
    // Example: hour 9 with blank minutes and seconds gives filled = 1; the focus goes to the
    // minutes and no text is changed.
    if (filled > 0 && filled < 3) {
        for (TssEdit* e : parts)
            if (e->Text().trimmed().isEmpty()) {
                e->SetFocus();
                return false;
            }
    }
    // Defaults are written only beside a typed date; a blank end keeps its blank time. The end
    // gets the last second, so that its day is covered whole.
    if (filled == 0 && !logperiodDateEmpty(Date)) {
        parts[0]->SetText(IsEnd ? QStringLiteral("23") : QStringLiteral("00"));
        parts[1]->SetText(IsEnd ? QStringLiteral("59") : QStringLiteral("00"));
        parts[2]->SetText(IsEnd ? QStringLiteral("59") : QStringLiteral("00"));
    }
    return true;
}

void TQBLogPeriodPanel::InputDateExit(TObject* Sender)
{
    auto* d = dynamic_cast<TaaInputDate*>(Sender);
    // The year is the date number without its last four digits: 18991231 gives 1899, and the focus
    // goes back to the date.
    if (d && d->isEntered() && d->Date()->SeirekiINT() / 10000 < 1900)
        d->SetFocus();
}

void TQBLogPeriodPanel::pnlTimeExit(TObject* Sender)
{
    if (Sender == pnlStartTime)
        CompleteTime(false);
    else if (Sender == pnlEndTime)
        CompleteTime(true);
}
