/*
 * Builds the two-page consumption tax screen, loads it from the control record and the monthly
 * rows, checks the input and stores it in one transaction. Entering a field saves its value in the
 * shared OldValue; the exit handlers look at LastKey, where 112 (F1) puts that value back and 13
 * (Enter) holds the focus on bad input. F4, F10 and printing from an editable screen go through
 * ConfirmAndStore, whose checks run in a fixed order and end in StoreCmtxInfo. The store reads the
 * fields again, so a correction made by a check has to be written into its field to be saved.
 */
#include "admin/QBRCCMTX.h"

#include "admin/QBDMInternalControl.h"
#include "admin/QBPRCMTXINFO.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssEditCode.h"
#include "controls/ssInputDate.h"
#include "controls/ssPageControl.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QGroupBox>
#include <cmath>
#include <memory>

namespace {

constexpr int rccmtxLogKindSetting = 7;
// Stored in a rate column when its edit holds no number. Rates are kept as percent times 100, so
// 8.0 is 800 and the highest rate in range, 99.9, is 9990, which stays below this mark.
constexpr int rccmtxEmptyRate = 10000;
// Stored as the end of a period that has a begin but no end. rccmtxSetDate shows it as a blank
// field, so the number itself does not appear on the screen.
constexpr int rccmtxOpenEnd = 99999999;
// Kind 6 (real estate) applies to periods from this day on.
constexpr int rccmtxKind6From = 20150401;

// Looked up by name on each call instead of being kept. The result can be null, and both callers
// test for that before they use it.
TFDConnection* rccmtxConnection() { return FDManager()->FindConnection(DMConnectionName()); }

// The height is fixed at 28, so callers give only left, top and width. Owner and Parent are
// separate because the form owns labels that sit inside panels and group boxes.
TLabel* rccmtxLabel(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int L, int T, int W,
                    bool Heading = false)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetName(Name);
    l->SetCaption(Caption);
    l->SetBounds(L, T, W, 28);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (Heading) {
        // The label column: dark green with white text.
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background-color: rgb(9, 89, 48); color: white; padding-left: 4px;"));
    }
    return l;
}

// Blank is allowed because it has a meaning in these fields: no reservation, an unused rate table
// or an open end. Loaded is called by hand once the format and bounds are set, since the control
// is created in code and not read from a form resource.
TaaInputDate* rccmtxDate(TComponent* Owner, QWidget* Parent, const QString& Name, TaaDisplayFormat Format, int L, int T,
                         const QString& Hint)
{
    auto* d = new TaaInputDate(Owner, Parent);
    d->SetName(Name);
    d->SetDisplayFormat(Format);
    d->SetSpaceOK(true);
    d->SetBounds(L, T, Format == dfNNYYMM ? 170 : 220, 30);
    d->Loaded();
    d->SetHint(Hint);
    return d;
}

// A date field: blank (nothing typed), or its value; Bad for anything typed
// that is no possible date.
bool rccmtxDateBad(TaaInputDate* D, bool YearMonth)
{
    if (D->IsBlank())
        return false;
    // The reserve month is typed without a day, so it is judged by year and month alone.
    return !D->isEntered() || !(YearMonth ? D->Date()->IsGoodYM() : D->Date()->IsGoodYMD());
}

// The date as yyyymmdd, with 0 both for a blank field and for an impossible date. Code that must
// tell these two apart has to call rccmtxDateBad first, as ConfirmAndStore does for the enabled
// dates.
int rccmtxDateValue(TaaInputDate* D)
{
    if (D->IsBlank() || rccmtxDateBad(D, false))
        return 0;
    return D->Date()->SeirekiINT();
}

// The month as yyyymm: April 2015 gives 2015 * 100 + 4 = 201504. Blank and impossible months both
// give 0.
int rccmtxYmValue(TaaInputDate* D)
{
    if (D->IsBlank() || rccmtxDateBad(D, true))
        return 0;
    return D->Date()->YYYY() * 100 + D->Date()->MM();
}

// The part of the date that Enter leaves it from: the day, or the month of
// a year-month date.
bool rccmtxIsLastPart(TaaInputDate* D, QWidget* Part)
{
    QWidget* day = D->DayEdit();
    // isVisibleTo asks only whether the day is shown inside its own date control, so the answer
    // does not depend on which page is in front. Without a shown day the month is the last part.
    QWidget* last = day && day->isVisibleTo(D) ? day : D->MonthEdit();
    return Part == last;
}

// Takes yyyymmdd. Zero, a negative number and the open end mark clear the field. A month needs a
// day added by the caller, for example 201504 * 100 + 1 = 20150401.
void rccmtxSetDate(TaaInputDate* D, int Ymd)
{
    if (Ymd <= 0 || Ymd == rccmtxOpenEnd)
        D->Clear();
    else
        D->Date()->SetSeirekiINT(Ymd);
}

// A rate edit: true with the rate (percent) when a number is typed.
bool rccmtxRate(TssEdit* E, double& Rate)
{
    QString t = E->Text().trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return false;
    bool ok = false;
    Rate = t.toDouble(&ok);
    return ok;
}

// An empty edit is in range because it stands for no rate, while text that is no number is out of
// range. Negative rates down to -99.9 are accepted.
bool rccmtxRateOutOfRange(TssEdit* E)
{
    double r = 0;
    if (E->Text().trimmed().isEmpty())
        return false;
    return !rccmtxRate(E, r) || r < -99.9 || r > 99.9;
}

// Gives an empty name when the master module is absent or does not find the kind, so callers can
// put the result on the screen without a test.
QString rccmtxKindName(int Kind)
{
    QString nm, s1, s2;
    if (DMQB_MASTER && DMQB_MASTER->GetName_KINDNAME(Kind, nm, s1, s2))
        return nm;
    return QString();
}

} // namespace

// The order of the steps matters. The handler code further down copies control pointers into its
// closures, so both pages must be complete before the handlers are attached, and DoCreate runs
// after everything else.
TFMQBRCCMTX::TFMQBRCCMTX(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBRCCMTX"));
    SetCaption(QStringLiteral("消費税情報"));
    SetMenuString(QStringLiteral("H5_4"));

    pgcCMTX = new TssPageControl(this, this);
    pgcCMTX->SetName(QStringLiteral("pgcCMTX"));
    pgcCMTX->SetBounds(6, 78, 1004, 556);
    tbsZei = new TssTabSheet(this, pgcCMTX);
    tbsZei->SetName(QStringLiteral("tbsZei"));
    tbsZei->SetPageControl(pgcCMTX);
    tbsZei->SetCaption(QStringLiteral("消費税情報１"));
    tbsJigyo = new TssTabSheet(this, pgcCMTX);
    tbsJigyo->SetName(QStringLiteral("tbsJigyo"));
    tbsJigyo->SetPageControl(pgcCMTX);
    tbsJigyo->SetCaption(QStringLiteral("消費税情報２"));

    // ---- page 1 ----
    QWidget* p = tbsZei;
    rccmtxLabel(this, p, QStringLiteral("lblZeiKeiri"), QStringLiteral("１．税額経理区分"), 10, 14, 250, true);
    rccmtxLabel(this, p, QStringLiteral("lblGenko"), QStringLiteral("現行"), 280, 14, 50);
    lblProcYM = rccmtxLabel(this, p, QStringLiteral("lblProcYM"), QString(), 330, 14, 230);
    pnlGenkoZeiKeiri = new QGroupBox(p);
    pnlGenkoZeiKeiri->setObjectName(QStringLiteral("pnlGenkoZeiKeiri"));
    pnlGenkoZeiKeiri->setGeometry(570, 10, 300, 34);
    // The current method is for display only, but StoreCmtxInfo still reads these radio buttons
    // when it writes the months before a reservation.
    pnlGenkoZeiKeiri->setEnabled(false);
    rbGenkoZeiNuki = new TssRadioButton(this, pnlGenkoZeiKeiri);
    rbGenkoZeiNuki->SetName(QStringLiteral("rbGenkoZeiNuki"));
    rbGenkoZeiNuki->SetCaption(QStringLiteral("税抜き経理"));
    rbGenkoZeiNuki->SetBounds(8, 6, 130, 22);
    rbGenkoZeiKomi = new TssRadioButton(this, pnlGenkoZeiKeiri);
    rbGenkoZeiKomi->SetName(QStringLiteral("rbGenkoZeiKomi"));
    rbGenkoZeiKomi->SetCaption(QStringLiteral("税込み経理"));
    rbGenkoZeiKomi->SetBounds(150, 6, 130, 22);
    rccmtxLabel(this, p, QStringLiteral("lblReserve"), QStringLiteral("予約"), 280, 52, 50);
    idtReserveYM = rccmtxDate(this, p, QStringLiteral("idtReserveYM"), dfNNYYMM, 330, 50, QStringLiteral("予約年月"));
    rccmtxLabel(this, p, QStringLiteral("lblKaraHenko"), QStringLiteral("から変更"), 505, 52, 70);
    pnlReserveZeiKeiri = new QGroupBox(p);
    pnlReserveZeiKeiri->setObjectName(QStringLiteral("pnlReserveZeiKeiri"));
    pnlReserveZeiKeiri->setGeometry(570, 48, 300, 34);
    rbReserveZeiNuki = new TssRadioButton(this, pnlReserveZeiKeiri);
    rbReserveZeiNuki->SetName(QStringLiteral("rbReserveZeiNuki"));
    rbReserveZeiNuki->SetCaption(QStringLiteral("税抜き経理"));
    rbReserveZeiNuki->SetBounds(8, 6, 130, 22);
    rbReserveZeiNuki->SetHint(QStringLiteral("税額経理区分"));
    rbReserveZeiKomi = new TssRadioButton(this, pnlReserveZeiKeiri);
    rbReserveZeiKomi->SetName(QStringLiteral("rbReserveZeiKomi"));
    rbReserveZeiKomi->SetCaption(QStringLiteral("税込み経理"));
    rbReserveZeiKomi->SetBounds(150, 6, 130, 22);
    rbReserveZeiKomi->SetHint(QStringLiteral("税額経理区分"));

    rccmtxLabel(this, p, QStringLiteral("lblTennka"), QStringLiteral("２．標準的な消費税転嫁方式"), 10, 100, 250, true);
    cmbDefTennka = new TssComboBox(this, p);
    cmbDefTennka->SetName(QStringLiteral("cmbDefTennka"));
    cmbDefTennka->SetStyle(csDropDownList);
    // The position in this list is the stored code minus one: the first item is saved as 1 and the
    // third as 3. Reordering the items would change the meaning of records already stored.
    cmbDefTennka->SetItems({QStringLiteral("外税納品時転嫁"), QStringLiteral("内税転嫁"), QStringLiteral("外税請求時一括転嫁")});
    cmbDefTennka->SetBounds(280, 100, 240, 28);
    cmbDefTennka->SetHint(QStringLiteral("標準的な消費税転嫁方式"));
    rccmtxLabel(this, p, QStringLiteral("lblHasuu"), QStringLiteral("３．標準的な消費税端数処理"), 10, 140, 250, true);
    cmbZeiHasuu = new TssComboBox(this, p);
    cmbZeiHasuu->SetName(QStringLiteral("cmbZeiHasuu"));
    cmbZeiHasuu->SetStyle(csDropDownList);
    // Saved as item index plus one, like the list above, so the second item is stored as 2 and the
    // order must stay as it is.
    cmbZeiHasuu->SetItems({QStringLiteral("円未満切り捨て"), QStringLiteral("円未満四捨五入"), QStringLiteral("円未満切り上げ"),
                           QStringLiteral("10円未満切り捨て"), QStringLiteral("10円未満四捨五入"),
                           QStringLiteral("10円未満切り上げ")});
    cmbZeiHasuu->SetBounds(280, 140, 240, 28);
    cmbZeiHasuu->SetHint(QStringLiteral("標準的な消費税端数処理"));

    // Builds one rate table and hands its controls back through the reference parameters and the
    // array of five edits. The first table has an empty suffix for its labels and start date, but
    // its panel and edits are named with 1, giving lblRitu_1 beside edtZeiRitu1_1.
    auto rateTable = [this, p](const QString& Suffix, int Top, TaaInputDate*& Start, TPanel*& Panel, TssEdit** Edits,
                               const QString& No, const QString& Mark) {
        rccmtxLabel(this, p, QStringLiteral("lblZeiStart") + Suffix, No + QStringLiteral("．税率の適用開始日［") + Mark + QStringLiteral("］"),
                    10, Top, 250, true);
        Start = rccmtxDate(this, p, QStringLiteral("idtZeiStart") + Suffix, dfNNYYMMDD, 280, Top - 1,
                           QStringLiteral("税率の適用開始年月日"));
        rccmtxLabel(this, p, QStringLiteral("lblZeiTable") + Suffix, QStringLiteral("　　税率テーブル［") + Mark + QStringLiteral("］"),
                    10, Top + 38, 250, true);
        Panel = new TPanel(this, p);
        Panel->SetName(QStringLiteral("pnlZeiTable") + (Suffix.isEmpty() ? QStringLiteral("1") : Suffix));
        Panel->SetBevelOuter(TPanelBevel::bvNone);
        Panel->SetBounds(280, Top + 36, 700, 32);
        // Each rate takes a column of 135 pixels. The fifth starts at 540 and its percent sign
        // ends at 540 + 96 + 20 = 656, inside the panel width of 700.
        for (int i = 0; i < 5; ++i) {
            rccmtxLabel(this, Panel, QStringLiteral("lblRitu%1_%2").arg(Suffix).arg(i + 1), QStringLiteral("(%1)").arg(i + 1),
                        i * 135, 2, 30);
            auto* e = new TssEdit(this, Panel);
            e->SetName(QStringLiteral("edtZeiRitu%1_%2").arg(Suffix.isEmpty() ? QStringLiteral("1") : Suffix).arg(i + 1));
            e->SetInputMode(imNumeric);
            e->SetMaxLenSeisu(2);
            e->SetMaxLenSyosu(1);
            e->SetMaxLenMoji(4);
            e->SetNumFormat(QStringLiteral("0.0"));
            e->SetNumSpaceOK(true);
            e->SetBounds(i * 135 + 32, 2, 60, 26);
            e->SetHint(QStringLiteral("税率"));
            rccmtxLabel(this, Panel, QStringLiteral("lblPct%1_%2").arg(Suffix).arg(i + 1), QStringLiteral("%"), i * 135 + 96, 2, 20);
            Edits[i] = e;
        }
    };
    rateTable(QString(), 180, idtZeiStart, pnlZeiTable1, edtZeiRitu1, QStringLiteral("４"), QStringLiteral("１"));
    rateTable(QStringLiteral("2"), 262, idtZeiStart2, pnlZeiTable2, edtZeiRitu2, QStringLiteral("５"), QStringLiteral("２"));

    // ---- page 2 ----
    QWidget* q = tbsJigyo;
    // Builds the fields of one period inside a group box and returns the box. The fields have to
    // stay descendants of it, because the focus check further down uses isAncestorOf to see
    // whether the user has left the period.
    auto period = [this, q](const QString& Suffix, const QString& Mark, int Top, TssEdit*& Kind, TPanel*& Name,
                            TaaInputDate*& Begin, TaaInputDate*& End) {
        auto* g = new QGroupBox(QStringLiteral("事業区分の適用条件［") + Mark + QStringLiteral("］"), q);
        g->setObjectName(QStringLiteral("gbxJigyo") + Suffix);
        g->setGeometry(10, Top, 980, 100);
        rccmtxLabel(this, g, QStringLiteral("lblJigyoKBN") + Suffix, QStringLiteral("主たる事業区分"), 10, 24, 150, true);
        Kind = new TssEdit(this, g);
        Kind->SetName(QStringLiteral("edtJigyoKBN") + Suffix);
        Kind->SetInputMode(imNumeric);
        Kind->SetMaxLenSeisu(1);
        Kind->SetMaxLenMoji(1);
        Kind->SetNumSpaceOK(true);
        Kind->SetBounds(170, 24, 40, 28);
        Kind->SetHint(QStringLiteral("主たる事業区分"));
        Name = new TPanel(this, g);
        Name->SetName(QStringLiteral("pnlJigyoName") + Suffix);
        Name->SetBevelOuter(TPanelBevel::bvLowered);
        Name->SetColor(clWhite);
        Name->SetBounds(216, 24, 160, 28);
        rccmtxLabel(this, g, QStringLiteral("lblTekiyo") + Suffix, QStringLiteral("適用期間"), 10, 60, 150, true);
        Begin = rccmtxDate(this, g, QStringLiteral("idtTekiyoBegin") + Suffix, dfNNYYMMDD, 170, 59, QStringLiteral("適用開始年月日"));
        rccmtxLabel(this, g, QStringLiteral("lblKara") + Suffix, QStringLiteral("～"), 396, 60, 24);
        End = rccmtxDate(this, g, QStringLiteral("idtTekiyoEnd") + Suffix, dfNNYYMMDD, 424, 59, QStringLiteral("適用終了年月日"));
        return g;
    };
    gbxJigyo1 = period(QStringLiteral("1"), QStringLiteral("１"), 8, edtJigyoKBN, pnlJigyoName, idtTekiyoBegin, idtTekiyoEnd);
    gbxJigyo2 = period(QStringLiteral("2"), QStringLiteral("２"), 116, edtJigyoKBN2, pnlJigyoName2, idtTekiyoBegin2, idtTekiyoEnd2);
    // The builder has just named these four controls with the suffix 1; they get names without a
    // suffix, while the second period keeps its 2.
    edtJigyoKBN->SetName(QStringLiteral("edtJigyoKBN"));
    idtTekiyoBegin->SetName(QStringLiteral("idtTekiyoBegin"));
    idtTekiyoEnd->SetName(QStringLiteral("idtTekiyoEnd"));
    pnlJigyoName->SetName(QStringLiteral("pnlJigyoName"));

    gbxKind = new QGroupBox(QStringLiteral("事業内容"), q);
    gbxKind->setObjectName(QStringLiteral("gbxKind"));
    gbxKind->setGeometry(10, 226, 620, 250);
    const QString heads[] = {QStringLiteral("区分"), QStringLiteral("事業の種類"), QStringLiteral("略称１"), QStringLiteral("略称２")};
    const int cx[] = {10, 90, 250, 400};
    const int cw[] = {76, 156, 146, 146};
    for (int c = 0; c < 4; ++c)
        rccmtxLabel(this, gbxKind, QStringLiteral("lblKindHead%1").arg(c), heads[c], cx[c], 22, cw[c], true);
    const char16_t* const rows[6][4] = {
        {u"１", u"第１種事業", u"卸売り分", u"卸売り"}, {u"２", u"第２種事業", u"小売り分", u"小売り"},
        {u"３", u"第３種事業", u"製造建設", u"製／建"}, {u"４", u"第４種事業", u"その他", u"その他"},
        {u"５", u"第５種事業", u"ｻｰﾋﾞｽ等", u"ｻｰﾋﾞｽ"},   {u"６", u"第６種事業", u"不動産", u"不動産"}};
    // Rows are 30 pixels apart. The sixth starts at 54 + 5 * 30 = 204 and ends at 232, inside the
    // box height of 250, so a seventh row would need a taller box.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
            rccmtxLabel(this, gbxKind, QStringLiteral("lblKind%1_%2").arg(r).arg(c), QString::fromUtf16(rows[r][c]), cx[c] + 8,
                        54 + r * 30, cw[c] - 8);
    btnGuide = new TButton(this, q);
    btnGuide->SetName(QStringLiteral("btnGuide"));
    btnGuide->SetCaption(QStringLiteral("解説（第６種事業）"));
    btnGuide->SetBounds(650, 440, 200, 34);
    btnGuide->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; border: none; "
                                           "background-color: rgb(230, 126, 23); }"
                                           "QPushButton:hover { background-color: rgb(251, 147, 43); }"));
    btnGuide->OnClick = [](TObject*) {
        if (DMQB_MASTER)
            DMQB_MASTER->ShowMessageJigyoKND6();
    };

    // ---- field handlers ----
    std::vector<TWinControl*> fields{idtReserveYM, rbReserveZeiNuki, rbReserveZeiKomi, cmbDefTennka, cmbZeiHasuu,
                                     idtZeiStart, idtZeiStart2, edtJigyoKBN, idtTekiyoBegin, idtTekiyoEnd,
                                     edtJigyoKBN2, idtTekiyoBegin2, idtTekiyoEnd2};
    for (int i = 0; i < 5; ++i) {
        fields.push_back(edtZeiRitu1[i]);
        fields.push_back(edtZeiRitu2[i]);
    }
    for (TWinControl* c : fields) {
        const TNotifyEvent old = c->OnEnter;
        // Saves the value on entry so that the exit handlers have something to put back. The
        // control is captured by copy, since the loop variable is gone when the handler runs.
        c->OnEnter = [this, c](TObject* Sender) {
            RememberValue(c);
            DspInputGuideMessage(Sender);
        };
    }
    // Works for the fields whose OldValue is a yyyymmdd number. The reserve month keeps yyyymm in
    // OldValue and therefore has its own restore code. One shared string is enough because the
    // focus is in one field at a time.
    auto restoreDate = [this](TaaInputDate* D) { rccmtxSetDate(D, OldValue.toInt()); };
    // Replaces the handler set in the loop above. It also opens the radio group while the month is
    // being entered; the exit handler closes it again if the month stays blank.
    idtReserveYM->OnEnter = [this](TObject* Sender) {
        RememberValue(idtReserveYM);
        pnlReserveZeiKeiri->setEnabled(true);
        DspInputGuideMessage(Sender);
    };
    idtReserveYM->OnExit = [this](TObject*) {
        // F1 and an invalid month both bring the old month back. OldValue 202404 becomes 20240401
        // for the date control, and 0 clears it. The focus is held only after Enter, so a click
        // elsewhere can still leave the field.
        if (LastKey() == 112 || !IsValidReserveYM()) {
            const int ym = OldValue.toInt();
            rccmtxSetDate(idtReserveYM, ym > 0 ? ym * 100 + 1 : 0);
            if (LastKey() == 13)
                idtReserveYM->SetFocus();
        }
        // Read after a possible restore, so the radio group follows the month that is really left
        // in the field. Without a month nothing is reserved, and the radio buttons show the
        // current method again.
        const bool empty = idtReserveYM->IsBlank();
        if (empty) {
            rbReserveZeiNuki->SetChecked(GenkoZeiKeiKBN == 1);
            rbReserveZeiKomi->SetChecked(GenkoZeiKeiKBN == 2);
        }
        pnlReserveZeiKeiri->setEnabled(!empty);
    };
    // Returns an exit handler bound to one start date and its table, so both tables follow the
    // same rules.
    auto startExit = [this, restoreDate](TaaInputDate* D, int Table) {
        return [this, restoreDate, D, Table](TObject*) {
            if (LastKey() == 112) {
                restoreDate(D);
                return;
            }
            if (rccmtxDateBad(D, false)) {
                restoreDate(D);
                if (LastKey() == 13)
                    D->SetFocus();
                return;
            }
            // Emptying the start date also empties the five rates, because SetRateTableEnabled
            // clears a table that it disables.
            SetRateTableEnabled(Table, !D->IsBlank());
        };
    };
    idtZeiStart->OnExit = startExit(idtZeiStart, 1);
    idtZeiStart2->OnExit = startExit(idtZeiStart2, 2);
    for (int i = 0; i < 5; ++i)
        for (TssEdit* e : {edtZeiRitu1[i], edtZeiRitu2[i]})
            e->OnExit = [this, e](TObject*) {
                if (LastKey() == 112) {
                    e->SetText(OldValue);
                    return;
                }
                if (LastKey() == 13 && rccmtxRateOutOfRange(e))
                    e->SetFocus();
            };
    auto kindExit = [this](TssEdit* E, int Period) {
        return [this, E, Period](TObject*) {
            if (LastKey() == 112) {
                E->SetText(OldValue);
                return;
            }
            // The highest kind comes from the master module, with 6 as the limit when that module
            // is absent.
            const int max = DMQB_MASTER ? DMQB_MASTER->Get_MaxKind() : 6;
            bool ok = false;
            const QString t = E->Text().trimmed();
            // For an empty text ok stays false, so the range test below has to look at isEmpty
            // first; otherwise a blank kind would be refused.
            const int k = t.isEmpty() ? 0 : t.toInt(&ok);
            if (!t.isEmpty() && (!ok || k < 0 || k > max)) {
                E->SetText(OldValue);
                if (LastKey() == 13)
                    E->SetFocus();
                return;
            }
            // The kind is kept in spite of the message, and the user is sent to the begin date to
            // correct that instead. SetKindFromText still has to run, so that the name beside the
            // kind matches its text.
            if (!CheckKind6(Period, true))
                (Period == 1 ? idtTekiyoBegin : idtTekiyoBegin2)->SetFocus();
            SetKindFromText(Period);
        };
    };
    edtJigyoKBN->OnExit = kindExit(edtJigyoKBN, 1);
    edtJigyoKBN2->OnExit = kindExit(edtJigyoKBN2, 2);
    // Switches the dates at every change of the text and not on leaving the field. Enter chooses
    // the next field while the kind still has the focus, so the dates must already be enabled or
    // disabled by then.
    connect(edtJigyoKBN, &QLineEdit::textChanged, this, [this] {
        const QString t = edtJigyoKBN->Text().trimmed();
        const bool on = !t.isEmpty() && t != QLatin1String("0");
        idtTekiyoBegin->SetEnabled(on);
        idtTekiyoEnd->SetEnabled(on);
    });
    // FormKeyDown depends on this for the second period: when Enter is pressed in the kind, it
    // asks whether the begin date is enabled to decide if the input is finished.
    connect(edtJigyoKBN2, &QLineEdit::textChanged, this, [this] {
        const QString t = edtJigyoKBN2->Text().trimmed();
        const bool on = !t.isEmpty() && t != QLatin1String("0");
        idtTekiyoBegin2->SetEnabled(on);
        idtTekiyoEnd2->SetEnabled(on);
    });
    auto beginExit = [this, restoreDate](TaaInputDate* D, int Period) {
        return [this, restoreDate, D, Period](TObject*) {
            if (LastKey() == 112) {
                restoreDate(D);
                return;
            }
            // False as the second argument selects the message worded for the date. Here the old
            // date is put back before the focus returns, whereas the exit of the kind leaves both
            // values standing.
            if (!CheckKind6(Period, false)) {
                restoreDate(D);
                D->SetFocus();
            }
        };
    };
    idtTekiyoBegin->OnExit = beginExit(idtTekiyoBegin, 1);
    idtTekiyoBegin2->OnExit = beginExit(idtTekiyoBegin2, 2);
    for (TaaInputDate* D : {idtTekiyoEnd, idtTekiyoEnd2})
        D->OnExit = [this, restoreDate, D](TObject*) {
            if (LastKey() == 112)
                restoreDate(D);
        };

    // Leaving a period's group box runs the kind-6 check of its kind, so
    // that going back over the begin date cannot leave kind 6 with a begin
    // before April 2015 (the store does not check the kinds again).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* Old, QWidget* Now) {
        // Focus that leaves the application or goes to another window, such as a message box, does
        // not count as leaving a period. Without this test the message shown by the check could
        // start the check again.
        if (!Old || !Now || Now->window() != this)
            return;
        for (int period : {1, 2}) {
            QGroupBox* g = period == 1 ? gbxJigyo1 : gbxJigyo2;
            // An exit handler may already have sent the focus back into the group during the same
            // change. Asking for the widget that has it now avoids a second message in that case.
            QWidget* at = QApplication::focusWidget();
            if (g->isAncestorOf(Old) && !g->isAncestorOf(Now) && at && !g->isAncestorOf(at) && !CheckKind6(period, true))
                (period == 1 ? edtJigyoKBN : edtJigyoKBN2)->SetFocus();
        }
    });
    btnF1->OnClick = [this](TObject* S) {
        btnF1Click(S);
        MoveBack();
    };
    btnF4->OnClick = [this](TObject*) { btnF4Click(); };
    btnF6->OnClick = [this](TObject*) { btnF6Click(); };
    btnF10->OnClick = [this](TObject*) { btnF10Click(); };
    btnTb6->OnClick = [this](TObject*) { PrintList(true); };
    btnTb7->OnClick = [this](TObject*) { PrintList(false); };

    // Comes last so that it finds all controls and handlers in place.
    DoCreate();
}

// Called here while the members of this class still exist; they are already gone when a base class
// destructor runs.
TFMQBRCCMTX::~TFMQBRCCMTX() { DoDestroy(); }

void TFMQBRCCMTX::Execute()
{
    FIsCanUpdate = CanUpdateMenu(MenuString());
    ShowModal();
}

// The single test for whether input is possible. The buttons, the loading of the screen, the
// refresh and the storing all ask it, so a new condition for read-only use belongs here.
bool TFMQBRCCMTX::IsEditable() const { return TLK_EXEINFO.PcRole != 1 && FIsCanUpdate; }

// Disabling a table also empties it, so a table without a start date is stored with five empty
// marks and no leftover rates. LoadCmtxInfo sets the panel directly because it fills or blanks the
// edits itself.
void TFMQBRCCMTX::SetRateTableEnabled(int Table, bool Enabled)
{
    TPanel* panel = Table == 1 ? pnlZeiTable1 : pnlZeiTable2;
    TssEdit** edits = Table == 1 ? edtZeiRitu1 : edtZeiRitu2;
    if (!Enabled)
        for (int i = 0; i < 5; ++i)
            edits[i]->SetText(QString());
    panel->SetEnabled(Enabled);
}

// A kind that is not found leaves the panel empty instead of keeping the previous name.
void TFMQBRCCMTX::ShowKindName(int Period)
{
    TssEdit* kind = Period == 1 ? edtJigyoKBN : edtJigyoKBN2;
    (Period == 1 ? pnlJigyoName : pnlJigyoName2)->SetCaption(rccmtxKindName(CodeOf(kind, 0)));
}

// Brings a period into a consistent state after its kind has changed: 0 is turned into blank, and
// a period without a kind loses its dates. ConfirmAndStore applies the opposite rule, where a
// period without dates loses its kind.
void TFMQBRCCMTX::SetKindFromText(int Period)
{
    TssEdit* kind = Period == 1 ? edtJigyoKBN : edtJigyoKBN2;
    TaaInputDate* b = Period == 1 ? idtTekiyoBegin : idtTekiyoBegin2;
    TaaInputDate* e = Period == 1 ? idtTekiyoEnd : idtTekiyoEnd2;
    const QString t = kind->Text().trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) {
        kind->SetText(QString());
        b->Clear();
        e->Clear();
        // Set explicitly because the text handler runs only when the text really changes, and here
        // it may have been blank already.
        b->SetEnabled(false);
        e->SetEnabled(false);
    } else {
        b->SetEnabled(true);
        e->SetEnabled(true);
    }
    ShowKindName(Period);
}

void TFMQBRCCMTX::LoadCmtxInfo()
{
    DM_MOSINFO->Refresh();
    const int idx = TFMQBPRCMTX::CurrentProcIdx();
    // Kept as a member because it is also the earliest month accepted for a reservation and the
    // first month that StoreCmtxInfo updates.
    GenkoYM = DM_MOSINFO->AsInteger(idx, QStringLiteral("PROC_YM"));
    GenkoZeiKeiKBN = DM_MOSINFO->AsInteger(idx, QStringLiteral("KND_CMTXACC"));
    const TDateTime d = YmToDate(GenkoYM);
    lblProcYM->SetCaption(QStringLiteral(" ") + FormatWareki(QStringLiteral("GGG"), d) + QLatin1Char(' ')
                          + FormatWareki(QStringLiteral("E"), d) + QStringLiteral("年 ") + QString::number(GenkoYM % 100)
                          + QStringLiteral("月 現在"));
    // Qt does not let the checked button of an exclusive group be switched off by itself.
    // Exclusivity is lifted for the change, so that a kind other than 1 or 2 can leave both
    // buttons off.
    auto check2 = [](int Kind, TssRadioButton* A, TssRadioButton* B) {
        A->setAutoExclusive(false);
        B->setAutoExclusive(false);
        A->SetChecked(Kind == 1);
        B->SetChecked(Kind == 2);
        A->setAutoExclusive(true);
        B->setAutoExclusive(true);
    };
    check2(GenkoZeiKeiKBN, rbGenkoZeiNuki, rbGenkoZeiKomi);

    auto I = [](const char* Col) { return DM_CTRLINFO->AsInteger(QString::fromLatin1(Col)); };
    const int reserve = I("RESERVE_YM");
    // The reserved method is not in the control record; it is read from the monthly row of the
    // reserve month. With no reserve month the row is not looked up.
    ReserveZeiKeiKBN = reserve > 0 ? DM_MOSINFO->AsInteger(DM_MOSINFO->YMToProcIdx(reserve), QStringLiteral("KND_CMTXACC")) : 0;
    // A reservation is shown only while its month lies ahead. With current month 202404, a
    // reservation for 202405 is shown, but one for 202404 leaves the field blank and the radio
    // buttons on the current method.
    if (GenkoYM < reserve) {
        rccmtxSetDate(idtReserveYM, reserve * 100 + 1);
        check2(ReserveZeiKeiKBN, rbReserveZeiNuki, rbReserveZeiKomi);
        pnlReserveZeiKeiri->setEnabled(true);
    } else {
        idtReserveYM->Clear();
        check2(GenkoZeiKeiKBN, rbReserveZeiNuki, rbReserveZeiKomi);
        pnlReserveZeiKeiri->setEnabled(false);
    }
    // Stored codes 1 to 3 become indexes 0 to 2, and other values select nothing (-1). The store
    // adds one again, so an empty selection is written as 0.
    cmbDefTennka->SetItemIndex(I("KND_CMTX_SHIFT") >= 1 && I("KND_CMTX_SHIFT") <= 3 ? I("KND_CMTX_SHIFT") - 1 : -1);
    cmbZeiHasuu->SetItemIndex(I("KND_CMTX_HASU") >= 1 && I("KND_CMTX_HASU") <= 6 ? I("KND_CMTX_HASU") - 1 : -1);

    // Each table shows its own stored rates. Looking them up by the table's
    // start date gives the same rates, except when both tables start on one
    // day: the look-up then answers the first table for both, and storing the
    // screen would copy the first table's rates over the second's.
    auto table = [&](int Table, const char* DateCol, const char* RatePrefix) {
        TaaInputDate* start = Table == 1 ? idtZeiStart : idtZeiStart2;
        TssEdit** edits = Table == 1 ? edtZeiRitu1 : edtZeiRitu2;
        const int ymd = I(DateCol);
        rccmtxSetDate(start, ymd);
        for (int i = 0; i < 5; ++i) {
            const int rate = qRound(DM_CTRLINFO->AsFloat(QString::fromLatin1(RatePrefix) + QString::number(i + 1)));
            // A stored 800 is shown as "8.0". Without a start date the rates stay hidden even if
            // the record has some. The text has a decimal point in every locale, which rccmtxRate
            // can read back.
            edits[i]->SetText(ymd == 0 || rate == rccmtxEmptyRate ? QString() : QString::asprintf("%.1f", rate / 100.0));
        }
        (Table == 1 ? pnlZeiTable1 : pnlZeiTable2)->SetEnabled(ymd != 0);
    };
    table(1, "OLD_CMTX_YMD", "OLD_CMTX_RIT");
    table(2, "NEW_CMTX_YMD", "NEW_CMTX_RIT");

    // The kind decides what is shown: dates stored beside a kind of 0 are not displayed, and both
    // date fields are then cleared and disabled.
    auto periodLoad = [&](int Period, const char* KindCol, const char* BeginCol, const char* EndCol) {
        TssEdit* kind = Period == 1 ? edtJigyoKBN : edtJigyoKBN2;
        TaaInputDate* b = Period == 1 ? idtTekiyoBegin : idtTekiyoBegin2;
        TaaInputDate* e = Period == 1 ? idtTekiyoEnd : idtTekiyoEnd2;
        const int k = I(KindCol);
        if (k != 0) {
            kind->SetText(QString::number(k));
            rccmtxSetDate(b, I(BeginCol));
            rccmtxSetDate(e, I(EndCol));
            b->SetEnabled(true);
            e->SetEnabled(true);
        } else {
            kind->SetText(QString());
            b->Clear();
            e->Clear();
            b->SetEnabled(false);
            e->SetEnabled(false);
        }
        ShowKindName(Period);
    };
    periodLoad(1, "OLD_MAIN_KIND", "OLD_KIND_SYMD", "OLD_KIND_EYMD");
    periodLoad(2, "NEW_MAIN_KIND", "NEW_KIND_SYMD", "NEW_KIND_EYMD");
}

void TFMQBRCCMTX::FormShow(TObject* Sender)
{
    // The right is read again here, before the base shows the form, so a form shown without
    // Execute also has it.
    if (!FMenuString.isEmpty())
        FIsCanUpdate = CanUpdateMenu(FMenuString);
    TFMWGPR_011::FormShow(Sender);
}

void TFMQBRCCMTX::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    if (IsEditable())
        SetFunctionButton(1, 512);
    SetFunctionButton(4, IsEditable() ? 585 : 586);
    SetFunctionButton(6, 5501);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    // Printing depends on the output right and not on the right to edit, so a user who cannot
    // change anything may still get these two buttons. PrintList tests the same right again.
    if (CanOutputMenu(FMenuString)) {
        SetControlButtonFallback(6, 872, QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
        SetControlButtonFallback(7, 896, QStringLiteral("印刷開始"));
    }
    EndControlButtonUpdate();
    LoadScreen();
}

// The reserve month is tested first because it is a date control too and would otherwise be saved
// as yyyymmdd. OldValue therefore holds yyyymm, yyyymmdd or plain text depending on the field, and
// an impossible date is remembered as 0, which restores to blank.
void TFMQBRCCMTX::RememberValue(TWinControl* C)
{
    if (C == idtReserveYM)
        OldValue = QString::number(rccmtxYmValue(idtReserveYM));
    else if (auto* e = dynamic_cast<TssEdit*>(C))
        OldValue = e->Text();
    else if (auto* d = dynamic_cast<TaaInputDate*>(C))
        OldValue = QString::number(rccmtxDateValue(d));
}

void TFMQBRCCMTX::LoadScreen()
{
    LoadCmtxInfo();
    // The field that has the focus now holds a reloaded value: leaving it
    // puts back or checks that value, not the one from before the reload.
    // (The parts of a date are edits of their own: the date is the field.)
    TWinControl* field = nullptr;
    // Climbs from the focused widget towards the form. A date found further up replaces an edit
    // found on the way, so that the inner edit of a date part is not taken for a field.
    for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
        if (auto* d = dynamic_cast<TaaInputDate*>(w))
            field = d;
        else if (auto* e = dynamic_cast<TssEdit*>(w); e && !field)
            field = e;
    }
    if (field)
        RememberValue(field);
    pgcCMTX->SetActivePage(tbsZei);
    if (IsEditable()) {
        idtReserveYM->SetFocus();
        // Already in the reserve month: it is not entered again.
        RememberValue(idtReserveYM);
    } else {
        // Whole pages are disabled here instead of single fields. F6 does not test for editing, so
        // a reader can still turn from one page to the other.
        tbsZei->SetEnabled(false);
        tbsJigyo->SetEnabled(false);
        DspGuideMessage(1045);
    }
}

void TFMQBRCCMTX::mnuitmRefreshClick(TObject*)
{
    if (IsEditable())
        LoadScreen();
}

void TFMQBRCCMTX::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The base first: the fields' exits tell Enter from F1 by the last key.
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
    // Tested after the base has run, so a key that the base has already used up by changing Key is
    // not handled twice.
    if (Key == 13 && Shift.Empty()) {
        QWidget* f = QApplication::focusWidget();
        if (f && pgcCMTX->isAncestorOf(f)) {
            // Marks Enter as used, so that it has no further effect after the focus has moved.
            Key = 0;
            // Inside a date Enter goes from part to part; what follows the
            // date is decided on its last part.
            TaaInputDate* date = nullptr;
            // Only these four dates have a special successor. In the other dates, as in ordinary
            // fields, the last branch simply goes to the next child, which also leads from part to
            // part.
            for (TaaInputDate* d : {idtReserveYM, idtZeiStart, idtZeiStart2, idtTekiyoEnd2})
                if (d->isAncestorOf(f))
                    date = d;
            if (date && !rccmtxIsLastPart(date, f)) {
                focusNextChild();
            } else if (f == edtZeiRitu2[4] || edtZeiRitu2[4]->isAncestorOf(f)) {
                // The fifth rate of the second table is the end of the first page. The page is
                // turned before the focus is set, so that the kind is visible when it receives it.
                pgcCMTX->SetActivePage(tbsJigyo);
                edtJigyoKBN->SetFocus();
            } else if (date == idtReserveYM) {
                // Past the reserve radio group, which follows the month.
                cmbDefTennka->SetFocus();
            } else if ((date == idtZeiStart || date == idtZeiStart2) && !rccmtxDateBad(date, false)) {
                // The rate table follows its start date: enabled by a date,
                // passed over when the date is emptied. (A date that is no
                // date is put back and keeps the focus when it is left.)
                const int table = date == idtZeiStart ? 1 : 2;
                const bool empty = date->IsBlank();
                // Done here as well as in the exit handler, because that handler runs only once
                // the focus leaves, and a disabled edit could not take the focus before then.
                SetRateTableEnabled(table, !empty);
                if (!empty) {
                    (table == 1 ? edtZeiRitu1 : edtZeiRitu2)[0]->SetFocus();
                } else if (table == 1) {
                    idtZeiStart2->SetFocus();
                } else {
                    pgcCMTX->SetActivePage(tbsJigyo);
                    edtJigyoKBN->SetFocus();
                }
            } else if (date == idtTekiyoEnd2 || (f == edtJigyoKBN2 && !idtTekiyoBegin2->Enabled())) {
                // Input is complete after the end of the second period, or at once when the second
                // kind is blank and its dates are disabled. Enter then acts like F4.
                btnF4Click();
            } else {
                focusNextChild();
            }
            return;
        }
    }
}

void TFMQBRCCMTX::MoveBack()
{
    QWidget* f = QApplication::focusWidget();
    // The reserve month is the first field: F1 stays in it.
    if (f && idtReserveYM->isAncestorOf(f))
        return;
    // Kind [1], the first field of the second page, goes back to the last
    // field of the first page that takes input.
    if (f == edtJigyoKBN) {
        pgcCMTX->SetActivePage(tbsZei);
        // Without a start date the second table is disabled, so that start date is the last field
        // on the page able to take the focus.
        if (pnlZeiTable2->Enabled())
            edtZeiRitu2[4]->SetFocus();
        else
            idtZeiStart2->SetFocus();
        return;
    }
    // Moving the focus also runs the exit handler of the field being left, and that is where F1
    // puts the old value back.
    focusPreviousChild();
}

void TFMQBRCCMTX::btnF6Click()
{
    pgcCMTX->SetActivePage(pgcCMTX->ActivePage() == tbsZei ? tbsJigyo : tbsZei);
}

// Blank is valid and means no reservation. Otherwise the month must lie between the current month
// and the month in row 84, both included. Months are compared as yyyymm numbers, which sort in
// calendar order.
bool TFMQBRCCMTX::IsValidReserveYM()
{
    if (idtReserveYM->IsBlank())
        return true;
    if (rccmtxDateBad(idtReserveYM, true))
        return false;
    const int ym = rccmtxYmValue(idtReserveYM);
    TFDConnection* conn = rccmtxConnection();
    // Read from the database when there is a connection, otherwise from the rows already loaded.
    const int last = conn ? conn->ExecSQLScalar(QStringLiteral("SELECT PROC_YM FROM QB_MOSINFO WHERE PROC_IDX = :I"), {84}).toInt()
                          : DM_MOSINFO->AsInteger(84, QStringLiteral("PROC_YM"));
    return ym >= GenkoYM && ym <= last;
}

// False after a message when kind 6 has a begin date before April 2015: 20150331 fails and
// 20150401 passes. A blank begin passes, so the check has to run again once a date is entered.
// KindField only selects the wording; moving the focus is left to the caller.
bool TFMQBRCCMTX::CheckKind6(int Period, bool KindField)
{
    TssEdit* kind = Period == 1 ? edtJigyoKBN : edtJigyoKBN2;
    TaaInputDate* b = Period == 1 ? idtTekiyoBegin : idtTekiyoBegin2;
    const int begin = rccmtxDateValue(b);
    if (CodeOf(kind, 0) != 6 || begin == 0 || begin >= rccmtxKind6From)
        return true;
    const QString tail = QStringLiteral("\n\r\n\r※「不動産」（簡易課税制度における第６種事業）は、平成２７年４月１日\n"
                                        "　以後に開始する課税期間から適用されます。ただし、経過措置もあるため、\n"
                                        "　詳細は、会計事務所にお問合せください。");
    if (KindField)
        ErrorMessage(QStringLiteral("「適用期間」の開始日が平成２７年３月３１日以前の日付（※）のため\n"
                                    "「主たる事業区分」に「６」は入力できません。")
                         + tail,
                     {dbkOk}, dbkOk, 986);
    else
        ErrorMessage(QStringLiteral("「主たる事業区分」が「６」の場合、「適用期間」の開始日に\n"
                                    "平成２７年３月３１日以前の日付（※）は入力できません。")
                         + tail,
                     {dbkOk}, dbkOk, 987);
    return false;
}

// True means that the caller may go on, not that something was stored: answering No to the second
// question also gives true. False keeps the user on the screen, after a cancelled F4, a failed
// check or a failed store.
bool TFMQBRCCMTX::ConfirmAndStore(bool ByF4)
{
    if (!IsEditable())
        return false;
    if (ByF4) {
        if (ConfirmMessage(QStringLiteral("更新します。ＯＫですか？"), {dbkOk, dbkCancel}, dbkOk) != dmrOk)
            return false;
    } else {
        QWidget* f = QApplication::focusWidget();
        // With the focus in the reserve month or in kind [1], the caller goes on without a
        // question and without a store. This applies to F10 and printing only, as F4 asks in any
        // position.
        if (f && (f == edtJigyoKBN || idtReserveYM->isAncestorOf(f) || f == idtReserveYM))
            return true;
        if (ConfirmMessage(QStringLiteral("更新しますか？"), {dbkYes, dbkNo}, dbkYes) != dmrYes)
            return true;
    }
    // 1. The journal link with the accounting product.
    const int variant = GetProgramVariant();
    // This message only informs; the checks go on after it whatever the user has changed.
    if (DM_CTRLINFO->AsInteger(QStringLiteral("RENDO_START_YMD")) != 0 && (variant == 2 || variant == 5))
        InfoMessage(QStringLiteral("ＫＷと仕訳連動を行っていますので、以下のいずれかの項目を変更した場合、\n"
                                   "ＫＷの消費税情報についても同様に変更してください。\n　・税額経理区分\n"
                                   "　・事業区分（主たる事業区分または適用期間）\n　・税率テーブル [１]　[２]"));
    // Turns to the page before setting the focus, since the field may be on the hidden one. It
    // returns false, so a check can report and give up in one statement.
    auto fail = [this](TssTabSheet* Page, TWinControl* Field) {
        pgcCMTX->SetActivePage(Page);
        Field->SetFocus();
        return false;
    };
    // 2. The reserve month.
    if (!IsValidReserveYM())
        return fail(tbsZei, idtReserveYM);
    // 3. The six dates.
    const struct {
        TaaInputDate* D;
        TssTabSheet* Page;
    } dates[] = {{idtZeiStart, tbsZei},      {idtZeiStart2, tbsZei},      {idtTekiyoBegin, tbsJigyo},
                 {idtTekiyoEnd, tbsJigyo},   {idtTekiyoBegin2, tbsJigyo}, {idtTekiyoEnd2, tbsJigyo}};
    // Disabled dates are passed over because they belong to a period without a kind. This test
    // must come before the values are read, as an impossible date would then look like a blank
    // one.
    for (const auto& d : dates)
        if (d.D->Enabled() && rccmtxDateBad(d.D, false))
            return fail(d.Page, d.D);
    // 4. Each period.
    int b1 = rccmtxDateValue(idtTekiyoBegin), e1 = rccmtxDateValue(idtTekiyoEnd);
    int b2 = rccmtxDateValue(idtTekiyoBegin2), e2 = rccmtxDateValue(idtTekiyoEnd2);
    // Both dates may be blank, and so may the end alone. An end without a begin is refused, and
    // the end must be later than the begin, so 20240401 to 20240401 fails.
    auto periodOk = [&](int B, int E, TaaInputDate* DB, TaaInputDate* DE) {
        if (B == 0 && E == 0)
            return true;
        if (B == 0)
            return fail(tbsJigyo, DB);
        if (E != 0 && B >= E)
            return fail(tbsJigyo, DE);
        return true;
    };
    if (!periodOk(b1, e1, idtTekiyoBegin, idtTekiyoEnd) || !periodOk(b2, e2, idtTekiyoBegin2, idtTekiyoEnd2))
        return false;
    // 5. The two periods against each other.
    if (b1 != 0 && b2 != 0) {
        // Either period may be the earlier one, but with equal begins neither could be closed on
        // the day before the other.
        if (b1 == b2)
            return fail(tbsJigyo, idtTekiyoBegin2);
        if (b1 < b2) {
            // End days are inclusive, so the earlier period must end before the later one begins:
            // an end of 20240331 goes with a begin of 20240401, but an end of 20240401 does not.
            if (e1 != 0 && e1 >= b2)
                return fail(tbsJigyo, idtTekiyoEnd);
            if (e1 == 0) {
                e1 = DM_CTRLINFO ? TssDate::CreateFromSeirekiINT(b2).SeirekiINT() : b2;
                TssDate dayBefore = TssDate::CreateFromSeirekiINT(b2);
                // One day is subtracted from the date value and not from the number, so month ends
                // and leap years come out right: 20240301 gives 20240229.
                dayBefore.SetDateTime(dayBefore.DateTime() - 1);
                e1 = dayBefore.SeirekiINT();
                // Written into the field because StoreCmtxInfo reads the screen and not these
                // local values. The later period may keep its open end.
                rccmtxSetDate(idtTekiyoEnd, e1);
            }
        } else {
            // The same rules with the roles exchanged, for a second period that lies before the
            // first.
            if (e2 != 0 && e2 >= b1)
                return fail(tbsJigyo, idtTekiyoEnd2);
            if (e2 == 0) {
                TssDate dayBefore = TssDate::CreateFromSeirekiINT(b1);
                dayBefore.SetDateTime(dayBefore.DateTime() - 1);
                e2 = dayBefore.SeirekiINT();
                rccmtxSetDate(idtTekiyoEnd2, e2);
            }
        }
    }
    // 6. A period without dates loses its kind.
    if (b1 == 0 && e1 == 0) {
        // Without this a kind with no period would be stored. Clearing the text also disables the
        // two dates through the text handler.
        edtJigyoKBN->SetText(QString());
        pnlJigyoName->SetCaption(QString());
    }
    if (b2 == 0 && e2 == 0) {
        edtJigyoKBN2->SetText(QString());
        pnlJigyoName2->SetCaption(QString());
    }
    // 7. The store; a failure keeps the screen with its input.
    return StoreCmtxInfo();
}

// Reads the fields as they stand and trusts the checks made in ConfirmAndStore. The monthly rows
// and the control record change in one transaction, so a reservation and its months cannot be
// saved apart.
bool TFMQBRCCMTX::StoreCmtxInfo()
{
    const int R = rccmtxYmValue(idtReserveYM);
    // The two methods are written to the monthly rows only when a reserve month is given.
    const int genko = rbGenkoZeiNuki->isChecked() ? 1 : 2;
    const int reserved = rbReserveZeiNuki->isChecked() ? 1 : 2;

    QString sql = QStringLiteral("UPDATE QB_CTRLINFO SET RESERVE_YM = :RESERVE_YM, KND_CMTX_SHIFT = :KND_CMTX_SHIFT, "
                                 "KND_CMTX_HASU = :KND_CMTX_HASU, OLD_CMTX_YMD = :OLD_CMTX_YMD, NEW_CMTX_YMD = :NEW_CMTX_YMD");
    // The values follow the order of the placeholders in the statement. A new column has to be
    // added to both at the same position.
    QVariantList params{R, cmbDefTennka->ItemIndex() + 1, cmbZeiHasuu->ItemIndex() + 1, rccmtxDateValue(idtZeiStart),
                        rccmtxDateValue(idtZeiStart2)};
    auto rates = [&](const QString& Column, const QString& Param, TssEdit** Edits) {
        // Counts from 1 because the number is also the ending of the column name, so the edit is
        // found at Counter - 1.
        for (Counter = 1; Counter <= 5; ++Counter) {
            const QString no = QString::number(Counter);
            sql += QStringLiteral(", ") + Column + no + QStringLiteral(" = :") + Param + no;
            double r = 0;
            // Rounded to a whole number because a product such as 8.3 * 100 may not be exact in
            // binary. An edit without a number gets the empty mark, which keeps it apart from a
            // typed 0.
            params << (rccmtxRate(Edits[Counter - 1], r) ? double(std::llround(r * 100.0)) : double(rccmtxEmptyRate));
        }
    };
    rates(QStringLiteral("OLD_CMTX_RIT"), QStringLiteral("PRM_OLD_RIT"), edtZeiRitu1);
    rates(QStringLiteral("NEW_CMTX_RIT"), QStringLiteral("PRM_NEW_RIT"), edtZeiRitu2);
    const int b1 = rccmtxDateValue(idtTekiyoBegin), e1 = rccmtxDateValue(idtTekiyoEnd);
    const int b2 = rccmtxDateValue(idtTekiyoBegin2), e2 = rccmtxDateValue(idtTekiyoEnd2);
    sql += QStringLiteral(", OLD_MAIN_KIND = :OLD_MAIN_KIND, NEW_MAIN_KIND = :NEW_MAIN_KIND, OLD_KIND_SYMD = :OLD_KIND_SYMD, "
                          "NEW_KIND_SYMD = :NEW_KIND_SYMD, OLD_KIND_EYMD = :OLD_KIND_EYMD, NEW_KIND_EYMD = :NEW_KIND_EYMD "
                          "WHERE REC_NO = 1");
    // Grouped by column and not by period: both kinds, then both begins, then both ends, as in the
    // statement above. A begin without an end gets the open end mark, while a period without a
    // begin keeps 0.
    params << CodeOf(edtJigyoKBN, 0) << CodeOf(edtJigyoKBN2, 0) << b1 << b2
           << (b1 != 0 && e1 == 0 ? rccmtxOpenEnd : e1) << (b2 != 0 && e2 == 0 ? rccmtxOpenEnd : e2);

    TFDConnection* conn = rccmtxConnection();
    try {
        // Thrown inside the try, so that a missing connection is reported in the same way as a
        // failed update.
        if (!conn)
            throw Exception(QStringLiteral("会社データベースに接続されていません。"));
        conn->StartTransaction();
        if (R != 0) {
            // With current month 202404 and reserve month 202407, the months 202404 to 202406 get
            // the current method and 202407 onwards the reserved one. If both months are equal,
            // this first update matches no row.
            conn->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_CMTXACC = :K WHERE PROC_YM >= :G AND PROC_YM < :R"),
                          {genko, GenkoYM, R});
            conn->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_CMTXACC = :K WHERE PROC_YM >= :R"), {reserved, R});
        }
        // Exactly one control row must change. Any other count raises an error before the commit,
        // so a missing row is not taken for a successful store.
        if (conn->ExecSQL(sql, params) != 1)
            RaiseRowChangedError(sql);
        // The update mark and the log entry come before the commit, so an exception from either
        // one leads to the error handling below and the commit is not reached.
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate();
        if (DMInternalControl)
            TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, DMInternalControl->MenuIDtoSeq(FMenuString),
                                                  rccmtxLogKindSetting, QString(), GetNow(), 0);
        conn->Commit();
    } catch (const std::exception& E) {
        ShowStoreError(this, conn, E, 376, 377);
        // Only the loaded record is read again; the fields keep what the user typed, so the store
        // can be tried once more.
        DM_CTRLINFO->Refresh();
        return false;
    }
    // Both data modules are shared, so they are reloaded after the commit and later readers such
    // as LoadCmtxInfo see the new values.
    DM_MOSINFO->Refresh();
    DM_CTRLINFO->Refresh();
    return true;
}

// True makes ConfirmAndStore ask with OK and Cancel, where Cancel counts as a refusal to go on.
void TFMQBRCCMTX::btnF4Click()
{
    StoreAndClose(true, IsEditable(), [this](bool ByF4) { return ConfirmAndStore(ByF4); });
}

// False makes ConfirmAndStore ask with Yes and No, where No lets the caller go on without storing.
void TFMQBRCCMTX::btnF10Click()
{
    StoreAndClose(false, IsEditable(), [this](bool ByF4) { return ConfirmAndStore(ByF4); });
}

// Tests the output right itself, so the rule holds even if it is called without the buttons.
void TFMQBRCCMTX::PrintList(bool Preview)
{
    if (!CanOutputMenu(FMenuString))
        return;
    // An editable screen offers to store first, so that accepted changes are saved before the list
    // is made. No still prints, but a failed check or store stops the printing. A read-only screen
    // goes straight to the list.
    if (IsEditable() && (!CanChangeFocus() || !ConfirmAndStore(false)))
        return;
    // The form is given as owner, but the unique_ptr deletes the list on return, so lists do not
    // pile up while the screen stays open.
    std::unique_ptr<TFMQBPRCMTX> list(TFMQBPR_001::Create<TFMQBPRCMTX>(this));
    list->SetMenuString(FMenuString);
    // Preview mode has to be on before Execute and off after it, so that a later direct print is
    // not taken for a preview.
    if (Preview)
        BeginPreview();
    list->Execute();
    if (Preview)
        EndPreview();
}
