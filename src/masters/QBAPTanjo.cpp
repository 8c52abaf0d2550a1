/*
 * Modal dialog that edits one TAPTanjoRec: a birthday choice of three kinds and an optional
 * monthly sales condition. Execute keeps a copy of the caller's record in FRec, and FormShow with
 * the two change handlers fills the controls from that copy. What the user enters stays in the
 * controls until Return reads them, so the window object must still exist when the caller fetches
 * the result after a 13. Kinds 0 and 1 take no typed dates; KindRange computes theirs from today's
 * date. Month-days are plain ints, month * 100 + day, with 0 for an empty date.
 */
#include "masters/QBAPTanjo.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "util/ssAppDate.h"

#include <QAbstractButton>
#include <QDate>
#include <QGroupBox>

namespace {

constexpr TColor kTanjoGrey = RGB(238, 238, 238);

// Month and day of D as one number: 5 March 2024 is 20240305, and the remainder leaves 305.
int TanjoMdOf(TDateTime D)
{
    const int ymd = DateToYmd(D);
    return ymd % 10000;
}

} // namespace

TFMAPTanjo::TFMAPTanjo(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMAPTanjo"));
    setProperty("QBClassName", QStringLiteral("TFMAPTanjo"));
    SetClientSize(520, 330);
    grbTanjo = new QGroupBox(QStringLiteral("誕生日"), this);
    grbTanjo->setGeometry(8, 8, 504, 160);
    const char16_t* kinds[3] = {u"本日以降１か月以内に誕生日を迎えるお客様", u"来月誕生日を迎えるお客様",
                                u"誕生日を期間で指定"};
    for (int i = 0; i < 3; ++i) {
        rabKind[i] = new TssRadioButton(this, grbTanjo);
        rabKind[i]->SetName(QStringLiteral("rabKind%1").arg(i));
        rabKind[i]->SetCaption(QString::fromUtf16(kinds[i]));
        rabKind[i]->SetBounds(16, 22 + i * 30, 420, 24);
        // A change of choice toggles two buttons, one off and one on; reacting to the one switched
        // on runs KindChanged once.
        QObject::connect(rabKind[i], &QAbstractButton::toggled, this, [this](bool On) {
            if (On)
                KindChanged();
        });
    }
    dteBegin = new TaaInputDate(this, grbTanjo);
    dteBegin->SetName(QStringLiteral("dteBegin"));
    dteBegin->SetDisplayFormat(dfMMDD);
    dteBegin->SetBounds(40, 116, 130, 26);
    auto* tilde = new TLabel(this, grbTanjo);
    tilde->SetCaption(QStringLiteral("～"));
    tilde->SetBounds(178, 120, 20, 18);
    dteEnd = new TaaInputDate(this, grbTanjo);
    dteEnd->SetName(QStringLiteral("dteEnd"));
    dteEnd->SetDisplayFormat(dfMMDD);
    dteEnd->SetBounds(204, 116, 130, 26);
    grbGessyo = new QGroupBox(this);
    grbGessyo->setGeometry(8, 174, 504, 96);
    chkGessyo = new TssCheckBox(this, grbGessyo);
    chkGessyo->SetName(QStringLiteral("chkGessyo"));
    chkGessyo->SetCaption(QStringLiteral("月商を指定する"));
    chkGessyo->SetBounds(16, 12, 200, 24);
    QObject::connect(chkGessyo, &QAbstractButton::toggled, this, [this](bool) { GessyoChanged(); });
    auto label = [this](const QString& T, int X) {
        auto* l = new TLabel(this, grbGessyo);
        l->SetCaption(T);
        l->SetBounds(X, 52, 150, 18);
    };
    label(QStringLiteral("過去"), 16);
    edtMonths = new TssEdit(this, grbGessyo);
    edtMonths->SetName(QStringLiteral("edtMonths"));
    edtMonths->SetInputMode(imNumeric);
    edtMonths->SetMaxLenSeisu(3);
    edtMonths->SetMaxLenSyosu(0);
    edtMonths->SetMaxLenMoji(3);
    // The list window clamps the months it reads from the settings to the same 0 to 999, so these
    // limits have to change together.
    edtMonths->SetNumLimitMin(0);
    edtMonths->SetNumLimitMax(999);
    edtMonths->SetBounds(52, 48, 44, 24);
    label(QStringLiteral("か月間の平均月商が"), 100);
    edtGessyo = new TssEdit(this, grbGessyo);
    edtGessyo->SetName(QStringLiteral("edtGessyo"));
    edtGessyo->SetInputMode(imDentaku);
    SetEditDigits(edtGessyo, 3, 0);
    edtGessyo->SetBounds(250, 48, 110, 24);
    label(QStringLiteral("千円以上のお客様"), 366);
    btnOk = new TssButton(this, this);
    btnOk->SetName(QStringLiteral("btnOk"));
    btnOk->SetCaption(QStringLiteral("ＯＫ"));
    btnOk->SetBounds(296, 284, 104, 32);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(408, 284, 104, 32);
    btnOk->OnClick = [this](TObject*) {
        FRetKey = 13;
        Close();
    };
    btnCancel->OnClick = [this](TObject*) {
        FRetKey = 3;
        Close();
    };
    DoCreate();
}

TFMAPTanjo::~TFMAPTanjo()
{
    DoDestroy();
}

Word TFMAPTanjo::Execute(const TAPTanjoRec& LK_APTanjo)
{
    FRec = LK_APTanjo;
    // Reset before showing, so that closing without a button counts as cancel, even if an earlier
    // call ended with 13.
    FRetKey = 3;
    ShowModal();
    return FRetKey;
}

void TFMAPTanjo::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    SetCaption(QStringLiteral("表示条件指定"));
    chkGessyo->SetChecked(true);
    chkGessyo->SetChecked(FRec.GessyoSitei);
    // Called outright because the toggled signal stays silent when the box already has the wanted
    // state, and the fields would then keep the values of an earlier record.
    GessyoChanged();
    // The number indexes rabKind, so a value outside the three kinds is pulled to the nearest one:
    // 5 selects 2, -1 selects 0.
    const int k = std::clamp(FRec.TanjobiSitei, 0, 2);
    rabKind[k]->SetChecked(true);
    KindChanged();
    // Comes last, since both handlers can move the focus to their own fields once the window is
    // visible.
    rabKind[k]->SetFocus();
}

// Dates typed by the user do not survive a change of kind: the fields are cleared each time and,
// for kind 2, filled again from FRec.
void TFMAPTanjo::KindChanged()
{
    const bool range = rabKind[2]->Checked();
    for (TaaInputDate* d : {dteBegin, dteEnd}) {
        d->SetEnabled(range);
        d->SetInnerColor(range ? clWhite : kTanjoGrey);
        d->Clear();
    }
    if (range) {
        // A stored 305 gives month 3 and day 5; 0 leaves the field empty.
        if (FRec.BeginMD > 0) {
            dteBegin->Date()->SetMM(FRec.BeginMD / 100);
            dteBegin->Date()->SetDD(FRec.BeginMD % 100);
        }
        if (FRec.EndMD > 0) {
            dteEnd->Date()->SetMM(FRec.EndMD / 100);
            dteEnd->Date()->SetDD(FRec.EndMD % 100);
        }
        if (isVisible())
            dteBegin->SetFocus();
    }
}

// Switching the box off blanks both fields, and switching it on again brings back the values of
// FRec, not those typed in between.
void TFMAPTanjo::GessyoChanged()
{
    const bool on = chkGessyo->Checked();
    for (TssEdit* e : {edtMonths, edtGessyo}) {
        e->SetEnabled(on);
        e->SetColor(on ? clWhite : kTanjoGrey);
    }
    if (on) {
        edtMonths->SetText(QString::number(FRec.Months));
        // The conversion to a whole number drops a fraction of a thousand yen.
        edtGessyo->SetText(QString::number(qint64(FRec.Gessyo.ToDouble())));
        if (isVisible())
            edtMonths->SetFocus();
    } else {
        edtMonths->SetText(QString());
        edtGessyo->SetText(QString());
    }
}

// Both ends belong to the range. Kind 0 on 20241215 gives 1215 to 115: an end smaller than its
// beginning means the span crosses New Year, which TFMCFTanjo::InRange understands. A Kind other
// than 0 is taken as next month.
void TFMAPTanjo::KindRange(int Kind, int Today, int& BeginMD, int& EndMD)
{
    const QDate t(Today / 10000, Today / 100 % 100, Today % 100);
    const TDateTime today = EncodeDateChecked(t.year(), t.month(), t.day());
    if (Kind == 0) {
        BeginMD = Today % 10000;
        EndMD = TanjoMdOf(AddMonths(1, false, today));
    } else {
        // Counted from the first of the month, because a day such as 31 January has no counterpart
        // one month on.
        const TDateTime first = AddMonths(1, false, EncodeDateChecked(t.year(), t.month(), 1));
        BeginMD = TanjoMdOf(first);
        EndMD = TanjoMdOf(AddMonths(1, true, first));
    }
}

TAPTanjoRec TFMAPTanjo::Return() const
{
    // Today is read at this call, not when the window opened.
    return ReturnAt(DateToYmd(GetPcDate()));
}

TAPTanjoRec TFMAPTanjo::ReturnAt(int Today) const
{
    // Starting from FRec keeps its months and amount when the sales condition is off; the fields
    // are blank then.
    TAPTanjoRec r = FRec;
    r.TanjobiSitei = rabKind[1]->Checked() ? 1 : rabKind[2]->Checked() ? 2 : 0;
    if (r.TanjobiSitei == 2) {
        auto md = [](TaaInputDate* D) { return D->Date()->IsEmpty() ? 0 : D->Date()->MM() * 100 + D->Date()->DD(); };
        r.BeginMD = md(dteBegin);
        r.EndMD = md(dteEnd);
    } else
        KindRange(r.TanjobiSitei, Today, r.BeginMD, r.EndMD);
    r.GessyoSitei = chkGessyo->Checked();
    if (r.GessyoSitei) {
        r.Months = edtMonths->AsInteger();
        r.Gessyo = Currency(static_cast<qint64>(edtGessyo->AsInteger()));
    }
    return r;
}
