/*
 * Runs the condition dialog of the business-category report in two roles, chosen by the menu flag
 * given to Execute. Execute loads the month and rate lists, lays out the group boxes for the role
 * and shows the dialog modally; FormShow then restores the remembered choices. Opened by a caller,
 * it takes a month or a free period plus a tax rate, and Accept hands the record back with key 13.
 * Opened from the menu, Accept runs the report itself and leaves the dialog open, so Execute
 * returns 3. Month rows and processing indexes differ by FViewStartIdx, and the date checks share
 * FOldValue, which must be set before CheckDate is called.
 */
#include "reports/QBAPJigyo.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssInputDate.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Keys.h"
#include "reports/QBPRJigyo.h"
#include "shell/QBDateExit.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QAbstractButton>
#include <QDate>
#include <QGroupBox>
#include <memory>

namespace {

// The function-local static is built on first use, so a replacement can be set at any point of
// start-up. It is shared by all instances of the dialog.
TFMAPJigyo::TRunFunc& JigyoRunFunc()
{
    static TFMAPJigyo::TRunFunc f;
    return f;
}

const QString kJigyoSection = QStringLiteral("TFMAPJigyo");
constexpr TColor kJigyoGrey = static_cast<TColor>(0xEEEEEE);

// A remembered "1"/"0"; Default when missing.
bool IniFlag(const QString& Key, bool Default)
{
    const QString v = ReadCompanyIni(kJigyoSection, Key).trimmed();
    if (v.isEmpty())
        return Default;
    return v == QStringLiteral("1");
}

// The date as a yyyymmdd number, 0 when the field is empty. The comparisons in CheckDate rely on
// that 0 being lower than any real date.
int DateOf(TaaInputDate* D)
{
    return D->Date()->IsEmpty() ? 0 : D->Date()->SeirekiINT();
}

// One decimal, padded to four characters: 8 becomes " 8.0%" and 10 becomes "10.0%". FormShow finds
// the caller's rate by this exact text and Accept parses it back, so a change of format must suit
// both.
QString RateItem(float Rate)
{
    return QString::asprintf("%4.1f", static_cast<double>(Rate)) + QStringLiteral("%");
}

} // namespace

// An empty Func brings back the built-in reports, because Accept tests the function before calling
// it.
void TFMAPJigyo::SetRunFunc(TRunFunc Func)
{
    JigyoRunFunc() = std::move(Func);
}

TFMAPJigyo::TFMAPJigyo(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPJigyo"));
    setProperty("QBClassName", QStringLiteral("TFMAPJigyo"));
    SetClientSize(560, 400);
    // The parent matters: Qt makes radio buttons exclusive among siblings, so each pair must sit
    // in its own group box.
    auto radio = [this](QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W) {
        auto* r = new TssRadioButton(this, Parent);
        r->SetName(Name);
        r->SetCaption(Caption);
        r->SetBounds(X, Y, W, 24);
        return r;
    };
    auto combo = [this](QWidget* Parent, const QString& Name, int X, int Y) {
        auto* c = new TssComboBox(this, Parent);
        c->SetName(Name);
        c->SetStyle(csDropDownList);
        c->SetBounds(X, Y, 170, 26);
        return c;
    };
    gbKikan = new QGroupBox(QStringLiteral("期間指定"), this);
    rdbNengetsu = radio(gbKikan, QStringLiteral("rdbNengetsu"), QStringLiteral("年月指定"), 16, 24, 120);
    cbxNengetsu = combo(gbKikan, QStringLiteral("cbxNengetsu"), 150, 22);
    rdbKikan = radio(gbKikan, QStringLiteral("rdbKikan"), QStringLiteral("任意の期間指定"), 16, 58, 140);
    auto date = [this](const QString& Name, int X) {
        auto* d = new TaaInputDate(this, gbKikan);
        d->SetName(Name);
        d->SetDisplayFormat(dfNNYYMMDD);
        d->SetBounds(X, 88, 190, 26);
        return d;
    };
    // Each date with its caption in front of it.
    auto caption = [this](const QString& Text, int X) {
        auto* l = new TLabel(this, gbKikan);
        l->SetCaption(Text);
        l->SetBounds(X, 92, 36, 18);
    };
    caption(QStringLiteral("開始"), 40);
    ipdBeginDate = date(QStringLiteral("ipdBeginDate"), 80);
    caption(QStringLiteral("終了"), 290);
    ipdEndDate = date(QStringLiteral("ipdEndDate"), 330);
    ipdBeginDate->SetHint(QStringLiteral("開始"));
    ipdEndDate->SetHint(QStringLiteral("終了"));
    gbNengetsu = new QGroupBox(QStringLiteral("年月指定"), this);
    cbxPrintNengetsu = combo(gbNengetsu, QStringLiteral("cbxPrintNengetsu"), 16, 24);
    gbTotal = new QGroupBox(QStringLiteral("集計区分"), this);
    rbdGepo = radio(gbTotal, QStringLiteral("rbdGepo"), QStringLiteral("月報集計用区分ごと"), 16, 24, 220);
    rbdTori = radio(gbTotal, QStringLiteral("rbdTori"), QStringLiteral("取引区分ごと"), 270, 24, 220);
    gbZeiritsu = new QGroupBox(QStringLiteral("税率指定"), this);
    auto* lbl = new TLabel(this, gbZeiritsu);
    lbl->SetCaption(QStringLiteral("税率"));
    lbl->SetBounds(16, 28, 40, 18);
    cbxZeiritsu = combo(gbZeiritsu, QStringLiteral("cbxZeiritsu"), 64, 24);
    gbPrint = new QGroupBox(QStringLiteral("印刷条件"), this);
    rdbShitei = radio(gbPrint, QStringLiteral("rdbShitei"), QStringLiteral("指定年月分"), 16, 24, 500);
    rdbKisyu = radio(gbPrint, QStringLiteral("rdbKisyu"),
                     QStringLiteral("期首年月から指定年月までの累計（明細保存月内のみの集計）"), 16, 52, 520);
    auto button = [this](const QString& Name, int Tag) {
        auto* b = new TssButton(this, this);
        b->SetName(Name);
        b->Tag = Tag;
        return b;
    };
    btnSkyPDF = button(QStringLiteral("btnSkyPDF"), 1);
    btnRead = button(QStringLiteral("btnRead"), 2);
    btnOK = button(QStringLiteral("btnOK"), 3);
    btnCancel = button(QStringLiteral("btnCancel"), 4);
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    // The three output buttons share Accept and differ by Tag alone: 1 wraps the run in PDF
    // output, 3 in the preview, 2 in neither.
    for (TssButton* b : {btnSkyPDF, btnRead, btnOK})
        b->OnClick = [this, b](TObject*) { Accept(static_cast<int>(b->Tag)); };
    btnCancel->OnClick = [this](TObject*) {
        FKey = 3;
        Close();
    };
    // toggled fires for the button being switched off as well, so just the one switched on may set
    // up the fields.
    QObject::connect(rdbNengetsu, &QAbstractButton::toggled, this, [this](bool On) {
        if (On)
            NengetsuClick();
    });
    QObject::connect(rdbKikan, &QAbstractButton::toggled, this, [this](bool On) {
        if (On)
            KikanClick();
    });
    for (TaaInputDate* d : {ipdBeginDate, ipdEndDate}) {
        const bool begin = d == ipdBeginDate;
        // Keeps the value from before editing, which CheckDate puts back when the new one is
        // refused.
        d->OnEnter = [this, d](TObject*) { FOldValue = DateOf(d); };
        d->OnExit = [this, d, begin](TObject*) {
            // Only F1 out of the era part leaves the date backwards: F1 among
            // its parts and then a click elsewhere keeps what was typed.
            const bool backwards = FwExit == VK_F1;
            // Cleared at once, so that a later exit by mouse or Tab is not taken for another F1.
            FwExit = 0;
            if (backwards && FOldValue > 0)
                d->Date()->SetSeirekiINT(FOldValue);
            // The date put back is checked as well: the free period stays
            // inside the months shown whichever way the date is left.
            if (rdbKikan->Checked())
                CheckDate(begin);
        };
        WatchDateF1Exit(this, d, FwExit);
    }
    DoCreate();
}

TFMAPJigyo::~TFMAPJigyo()
{
    DoDestroy();
}

// Shows the group boxes of the current role and stacks them from the top, then sizes the window to
// fit. With heights 126, 62 and 62 and gaps of 8, y ends at 282 and the client height is 326.
void TFMAPJigyo::Arrange()
{
    QList<QGroupBox*> shown;
    if (FFromMenu)
        shown = {gbNengetsu, gbTotal, gbPrint};
    else
        shown = {gbKikan, gbTotal, gbZeiritsu};
    for (QGroupBox* g : {gbKikan, gbNengetsu, gbTotal, gbZeiritsu, gbPrint})
        g->setVisible(shown.contains(g));
    int y = 8;
    for (QGroupBox* g : shown) {
        const int h = g == gbKikan ? 126 : g == gbPrint ? 86 : 62;
        g->setGeometry(8, y, 544, h);
        y += h + 8;
    }
    // Must come before the placing loop, which looks at which buttons are hidden.
    SetReportOutputButtons(FFromMenu, btnSkyPDF, btnRead, btnOK);
    int x = 552;
    for (TssButton* b : {btnCancel, btnOK, btnRead, btnSkyPDF}) {
        // Hidden buttons give up their place, so the row stays closed up from the right. isHidden
        // is used because isVisible is false for every child until the dialog itself is shown.
        if (b->isHidden() && b != btnCancel && b != btnOK)
            continue;
        // Each button takes 108 pixels: the first stands at 448, the next at 340.
        x -= 104;
        b->SetBounds(x, y + 4, 100, 32);
        x -= 4;
    }
    SetClientSize(560, y + 44);
}

Word TFMAPJigyo::Execute(bool LK_FromMenu, TAPJigyoRec& LK_APJigyo)
{
    FFromMenu = LK_FromMenu;
    FAPJigyo = LK_APJigyo;
    // 3 means cancelled and stays unless Accept sets 13, so closing the window in another way also
    // counts as a cancel.
    FKey = 3;
    Arrange();
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    LastProcDay = TLK_EXEINFO.WorkYmd;
    FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 60;
    QStringList items;
    if (DM_MOSINFO) {
        TodayProcIdx = DM_MOSINFO->DateToProcIdx(LastProcDay);
        FirstDay = DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("ST_YMD"));
        LastDay = DM_MOSINFO->AsInteger(DM_MOSINFO->Tougetu(), QStringLiteral("ED_YMD"));
        TStringList months;
        DM_MOSINFO->SetProcYMList(FViewStartIdx, DM_MOSINFO->Tougetu(), &months);
        for (int i = 0; i < months.Count(); ++i)
            items << months.Strings(i);
    }
    cbxNengetsu->SetItems(items);
    cbxPrintNengetsu->SetItems(items);
    // Turns a processing index into a list row: index 65 with a list starting at 60 is row 5.
    // Index 0 means the work date belongs to no month, and -1 leaves the list without a choice.
    LastProcIdx = TodayProcIdx == 0 ? -1 : TodayProcIdx - FViewStartIdx;
    if (LastProcIdx >= items.size())
        LastProcIdx = -1;
    QStringList rates;
    for (float r : JigyoPrintRates())
        rates << RateItem(r);
    cbxZeiritsu->SetItems(rates);
    cbxZeiritsu->SetItemIndex(rates.isEmpty() ? -1 : 0);
    // FormShow runs inside this call, so the lists and LastProcIdx have to be ready by now.
    ShowModal();
    // The caller's record is changed on acceptance alone; the dialog works on its own copy until
    // then.
    if (FKey == 13)
        LK_APJigyo = FAPJigyo;
    return FKey;
}

void TFMAPJigyo::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    SetCaption(QStringLiteral("事業区分別集計表条件指定"));
    if (FFromMenu) {
        cbxPrintNengetsu->SetItemIndex(LastProcIdx);
        (IniFlag(QStringLiteral("PrintJoken"), true) ? rdbShitei : rdbKisyu)->SetChecked(true);
        (IniFlag(QStringLiteral("TotalKBN"), false) ? rbdTori : rbdGepo)->SetChecked(true);
        cbxPrintNengetsu->SetFocus();
        return;
    }
    TssRadioButton* period = IniFlag(QStringLiteral("Kikan"), true) ? rdbNengetsu : rdbKikan;
    // setChecked sends no toggled signal when the button is already checked, as on a second
    // showing, so the handler is called directly to reset the fields.
    if (period->Checked())
        period == rdbNengetsu ? NengetsuClick() : KikanClick();
    else
        period->SetChecked(true);
    (IniFlag(QStringLiteral("TotalKBN2"), false) ? rbdTori : rbdGepo)->SetChecked(true);
    // Comes after the period button is set, because NengetsuClick has just selected the work
    // date's month and the caller's month must replace it. A date outside the listed months keeps
    // that first choice.
    if (rdbNengetsu->Checked() && FAPJigyo.BeginYMD > 0 && DM_MOSINFO) {
        const int i = DM_MOSINFO->DateToProcIdx(FAPJigyo.BeginYMD) - FViewStartIdx;
        if (i >= 0 && i < cbxNengetsu->ItemCount())
            cbxNengetsu->SetItemIndex(i);
    }
    // Without a match the first rate, selected in Execute, stays.
    const int item = cbxZeiritsu->IndexOf(RateItem(FAPJigyo.Zeiritsu));
    if (item >= 0)
        cbxZeiritsu->SetItemIndex(item);
    period->SetFocus();
}

// A value of 0 leaves that field as it is.
void TFMAPJigyo::SetDates(int Begin, int End)
{
    if (Begin > 0)
        ipdBeginDate->Date()->SetSeirekiINT(Begin);
    if (End > 0)
        ipdEndDate->Date()->SetSeirekiINT(End);
}

// Returning to month mode selects the work date's month again; a month picked earlier is not kept.
void TFMAPJigyo::NengetsuClick()
{
    cbxNengetsu->SetEnabled(true);
    cbxNengetsu->SetColor(clWhite);
    for (TaaInputDate* d : {ipdBeginDate, ipdEndDate}) {
        d->Clear();
        d->SetEnabled(false);
        d->SetInnerColor(kJigyoGrey);
    }
    cbxNengetsu->SetItemIndex(LastProcIdx);
}

void TFMAPJigyo::KikanClick()
{
    cbxNengetsu->SetEnabled(false);
    cbxNengetsu->SetColor(kJigyoGrey);
    cbxNengetsu->SetItemIndex(-1);
    for (TaaInputDate* d : {ipdBeginDate, ipdEndDate}) {
        d->SetEnabled(true);
        d->SetInnerColor(clWhite);
    }
    // Proposes the whole month of the work date: 20240215 gives 20240201 to 20240229. Without a
    // valid work date both values become 0 and SetDates fills in nothing.
    const int first = LastProcDay / 100 * 100 + 1;
    const QDate f(first / 10000, first / 100 % 100, 1);
    const int last = f.isValid() ? f.year() * 10000 + f.month() * 100 + f.daysInMonth() : 0;
    SetDates(f.isValid() ? first : 0, last);
}

// Checks one end of the free period against FirstDay, LastDay and the other end. With months from
// 20240401 to 20240630, a start of 20240315 becomes 20240401, while 20240705 goes back to
// FOldValue. The end date mirrors this: too late becomes LastDay, too early goes back. A corrected
// date still returns false, so the user sees the change before going on.
bool TFMAPJigyo::CheckDate(bool IsBegin)
{
    TaaInputDate* d = IsBegin ? ipdBeginDate : ipdEndDate;
    const int v = DateOf(d);
    const int b = DateOf(ipdBeginDate);
    const int e = DateOf(ipdEndDate);
    // With no earlier value (0) the typed date stays, but the check fails all the same. Focus is
    // set just while the dialog is visible.
    auto fail = [&](int Value) {
        if (Value > 0)
            d->Date()->SetSeirekiINT(Value);
        if (isVisible())
            d->SetFocus();
        return false;
    };
    if (IsBegin) {
        if (v < FirstDay)
            return fail(FirstDay);
        if (v > LastDay)
            return fail(FOldValue);
        if (e > 0 && v > e) {
            // After Enter, a start later than the end pulls the end along to the same day; after
            // any other key the start is put back.
            if (LastKey() == 13) {
                ipdEndDate->Date()->SetSeirekiINT(v);
                return true;
            }
            return fail(FOldValue);
        }
        return true;
    }
    if (v < FirstDay)
        return fail(FOldValue);
    if (v > LastDay)
        return fail(LastDay);
    if (v < b)
        return fail(FOldValue);
    return true;
}

void TFMAPJigyo::Accept(int Tag)
{
    // The free period is checked once more on acceptance. FOldValue is first set to the field's
    // present content, so a refusal leaves that date in place, focused, and the dialog open.
    if (!FFromMenu && rdbKikan->Checked()) {
        FOldValue = DateOf(ipdBeginDate);
        if (!CheckDate(true))
            return;
        FOldValue = DateOf(ipdEndDate);
        if (!CheckDate(false))
            return;
    }
    TssComboBox* months = FFromMenu ? cbxPrintNengetsu : cbxNengetsu;
    const int idx = FViewStartIdx + months->ItemIndex();
    const bool byMonth = FFromMenu || rdbNengetsu->Checked();
    // Must precede any use of idx: with no row selected it would be one below the first listed
    // month, 59 for a list starting at 60.
    if (byMonth && (months->ItemIndex() < 0 || !DM_MOSINFO))
        return;
    if (byMonth) {
        // The cumulative choice moves just the start, back to the first day of the fiscal year
        // holding the month; the end is the chosen month's last day either way.
        FAPJigyo.BeginYMD = FFromMenu && rdbKisyu->Checked() ? DM_MOSINFO->GetKisyuYMD(idx)
                                                             : DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
        FAPJigyo.EndYMD = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
    } else {
        FAPJigyo.BeginYMD = DateOf(ipdBeginDate);
        FAPJigyo.EndYMD = DateOf(ipdEndDate);
    }
    if (!FFromMenu) {
        // Drops the percent sign and the padding: " 8.0%" becomes 8. An empty list gives 0. From
        // the menu the record keeps the rate it came with.
        const QString t = cbxZeiritsu->Text();
        FAPJigyo.Zeiritsu = t.left(t.size() - 1).trimmed().toFloat();
    }
    FAPJigyo.KikanShitei = !FFromMenu ? rdbNengetsu->Checked() : true;
    FAPJigyo.TotalKBN = rbdTori->Checked() ? 1 : 0;
    if (!FFromMenu) {
        // The two roles remember their choices under separate keys, so the total type picked in
        // one does not alter the other.
        WriteCompanyIni(kJigyoSection, QStringLiteral("Kikan"), rdbNengetsu->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
        WriteCompanyIni(kJigyoSection, QStringLiteral("TotalKBN2"), rbdTori->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
        FKey = 13;
        Close();
        return;
    }
    WriteCompanyIni(kJigyoSection, QStringLiteral("PrintJoken"), rdbShitei->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
    WriteCompanyIni(kJigyoSection, QStringLiteral("TotalKBN"), rbdTori->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The choices are already stored here, so they are remembered even when output is refused.
    if (!CanOutputMenu(MenuString().isEmpty() ? QStringLiteral("E8_3") : MenuString()))
        return;
    if (JigyoRunFunc()) {
        JigyoRunFunc()(this, FAPJigyo, Tag);
        return;
    }
    if (Tag == 1)
        BeginPdfOutput(QString());
    if (Tag == 3)
        BeginPreview();
    // The report object is destroyed at the end of its block, before the preview or PDF output is
    // ended. The handler ends that mode too and passes the exception on, so a failed run does not
    // leave it switched on for the next.
    try {
        if (FAPJigyo.TotalKBN == 1) {
            std::unique_ptr<TFMPRJigyo2> r(TFMQBPR_001::Create<TFMPRJigyo2>(this));
            r->Execute(true, FAPJigyo);
        } else {
            std::unique_ptr<TFMPRJigyo> r(TFMQBPR_001::Create<TFMPRJigyo>(this));
            r->Execute(true, FAPJigyo);
        }
    } catch (...) {
        if (Tag == 3)
            EndPreview();
        if (Tag == 1)
            EndPdfOutput();
        throw;
    }
    if (Tag == 3)
        EndPreview();
    if (Tag == 1)
        EndPdfOutput();
}

void TFMAPJigyo::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
