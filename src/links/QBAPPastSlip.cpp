/*
 * Edits the search conditions of the posted journals in a modal dialog, working on a copy. Execute
 * copies the caller's record into FRec, FormShow writes it to the fields, and OkClick reads the
 * fields back, checks them and stores them in FRec, which Execute hands back only after a 13.
 * Beside that, a focus hook remembers what a field held on entry; FormKeyDown uses this to undo
 * with F1, and checks the ranges on Enter.
 */
#include "links/QBAPPastSlip.h"

#include "controls/ssButtons.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "core/TDM_MOSINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TFMWGPR_011.h"

#include <QApplication>
#include <QGroupBox>

TFMQBAPPastSlip::TFMQBAPPastSlip(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPPastSlip"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPPastSlip"));
    SetCaption(QStringLiteral("検索条件指定"));
    SetClientSize(500, 230);
    const TssControlMaker make{this, 28};
    grpTrdYmd = new QGroupBox(QStringLiteral(" 取引日 "), this);
    grpTrdYmd->setObjectName(QStringLiteral("grpTrdYmd"));
    grpTrdYmd->setGeometry(8, 8, 484, 70);
    auto date = [this](const char* Name, const QString& Hint, int X) {
        auto* d = new TaaInputDate(this, grpTrdYmd);
        d->SetName(QString::fromLatin1(Name));
        d->SetDisplayFormat(dfNNYYMMDD);
        d->SetSpaceOK(true);
        // journals are only made in the current era: the older eras are not offered
        d->SetNengoOptions(TssNengoOptions{noNewNengo});
        d->SetHint(Hint);
        d->SetBounds(X, 26, 210, 28);
        d->Loaded();
        return d;
    };
    idtStart = date("idtStart", QStringLiteral("開始日"), 12);
    make.label(grpTrdYmd, QStringLiteral("～"), 230, 30, 20);
    idtEnd = date("idtEnd", QStringLiteral("終了日"), 258);

    grpSiwake = new QGroupBox(QStringLiteral(" 自動仕訳番号 "), this);
    grpSiwake->setObjectName(QStringLiteral("grpSiwake"));
    grpSiwake->setGeometry(8, 86, 484, 70);
    // Builds one number field of up to six digits together with its "QB" panel. The panel overlaps
    // the left edge of the field and is therefore raised above it; its name comes from the
    // field's, edtStSiwake giving pnlStSiwake.
    auto number = [&](const char* Name, const QString& Hint, int X, TPanel*& QB) {
        TssEdit* e = make.edit(grpSiwake, Name, X, 26, 120, 6);
        e->SetInputMode(imNumeric);
        e->SetMaxLenSeisu(6);
        e->SetMaxLenMoji(6);
        e->SetNumFormat(QStringLiteral("000000"));
        e->SetNumSpaceOK(true);
        e->SetHint(Hint);
        QB = new TPanel(this, grpSiwake);
        QB->SetName(QString::fromLatin1(Name).replace(QStringLiteral("edt"), QStringLiteral("pnl")));
        QB->SetCaption(QStringLiteral("QB"));
        QB->SetBevelOuter(TPanelBevel::bvNone);
        QB->SetBounds(X + 2, 28, 24, 22);
        QB->raise();
        TWGPR_FollowNumberFocus(e, QB);
        return e;
    };
    edtStSiwake = number("edtStSiwake", QStringLiteral("開始番号"), 40, lblStQB);
    make.label(grpSiwake, QStringLiteral("～"), 230, 30, 20);
    edtEdSiwake = number("edtEdSiwake", QStringLiteral("終了番号"), 286, lblEdQB);

    btnOK = make.button(this, "btnOK", LoadStr(920), 148, 180, 110);
    btnClear = make.button(this, "btnClear", LoadStr(922), 264, 180, 110);
    btnCancel = make.button(this, "btnCancel", LoadStr(921), 380, 180, 110);
    // A caption that the string resources leave empty falls back to a fixed text.
    if (btnOK->Caption().isEmpty())
        btnOK->SetCaption(QStringLiteral("ＯＫ"));
    if (btnClear->Caption().isEmpty())
        btnClear->SetCaption(QStringLiteral("条件取消"));
    if (btnCancel->Caption().isEmpty())
        btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    QWidget* order[] = {idtStart, idtEnd, edtStSiwake, edtEdSiwake, btnOK, btnClear, btnCancel};
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Records a field's value once per entry. Focus moving between inner widgets of one field
    // resolves to the same field and leaves the record alone; focus elsewhere clears it, so that
    // the next entry records afresh. With the form as context object the connection ends when the
    // form is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
        QWidget* f = FieldOf(Now);
        if (f && f != FEntered) {
            FEntered = f;
            FEnteredValue = FieldValue(f);
        } else if (!f) {
            FEntered = nullptr;
        }
    });
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    btnClear->OnClick = [this](TObject*) {
        // Only the fields change here. FRec keeps its conditions until OkClick, so a cancel after
        // this still leaves the caller's record as it was.
        TAPPastMeisaiRec r;
        if (FDM)
            FDM->InitAPRec(r);
        ShowConditions(r);
        idtStart->SetFocus();
    };
    btnCancel->OnClick = [this](TObject*) {
        wKey = 3;
        Close();
    };
    DoCreate();
}

TFMQBAPPastSlip::~TFMQBAPPastSlip()
{
    DoDestroy();
}

// The first failing test decides the field, so the dates are known to be present before they are
// compared. 20240401 to 20240331 gives cfStart; an end after OpenMonthEnd gives cfEnd, and an
// OpenMonthEnd of 0 switches that test off. A number of 0 stands for a blank field and is not
// compared: 120 to 0 passes, 120 to 100 gives cfStartNo.
int TFMQBAPPastSlip::CheckConditions(const TAPPastMeisaiRec& R, int OpenMonthEnd)
{
    if (R.START_YMD <= 0)
        return cfStart;
    if (R.END_YMD <= 0)
        return cfEnd;
    if (R.END_YMD < R.START_YMD)
        return cfStart;
    if (OpenMonthEnd > 0 && R.END_YMD > OpenMonthEnd)
        return cfEnd;
    if (R.START_NO < 0)
        return cfStartNo;
    if (R.END_NO < 0)
        return cfStartNo;
    if (R.START_NO > 0 && R.END_NO > 0 && R.END_NO < R.START_NO)
        return cfStartNo;
    return cfOk;
}

Word TFMQBAPPastSlip::Execute(TAPPastMeisaiRec& LK_APRec, TDMPastSlip* LK_DMPastSlip)
{
    FDM = LK_DMPastSlip;
    FRec = LK_APRec;
    wKey = 3;
    ShowModal();
    if (wKey == 13)
        LK_APRec = FRec;
    return wKey;
}

void TFMQBAPPastSlip::ShowConditions(const TAPPastMeisaiRec& R)
{
    idtStart->Date()->SetSeirekiINT(R.START_YMD);
    idtEnd->Date()->SetSeirekiINT(R.END_YMD);
    for (auto [e, v] : {std::pair{edtStSiwake, R.START_NO}, std::pair{edtEdSiwake, R.END_NO}}) {
        if (v > 0)
            e->SetAsInteger(v);
        else
            e->SetText(QString());
    }
}

// Starts from FRec so that members of the record without a field on this form keep their values.
// Blank fields become 0, the value CheckConditions takes as not entered.
TAPPastMeisaiRec TFMQBAPPastSlip::ReadConditions() const
{
    TAPPastMeisaiRec r = FRec;
    r.START_YMD = idtStart->Date()->IsEmpty() ? 0 : idtStart->Date()->SeirekiINT();
    r.END_YMD = idtEnd->Date()->IsEmpty() ? 0 : idtEnd->Date()->SeirekiINT();
    r.START_NO = edtStSiwake->Text().trimmed().isEmpty() ? 0 : edtStSiwake->AsInteger();
    r.END_NO = edtEdSiwake->Text().trimmed().isEmpty() ? 0 : edtEdSiwake->AsInteger();
    return r;
}

void TFMQBAPPastSlip::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    ShowConditions(FRec);
    idtStart->SetFocus();
}

int TFMQBAPPastSlip::OpenMonthEnd() const
{
    // slips are open to the end of the third open month, which is also the
    // default end: the check takes that day, so the defaults are accepted
    return DM_MOSINFO ? DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD")) : 0;
}

// The focus can sit on an inner widget of an input, hence the climb through the parents. A null W
// gives null.
QWidget* TFMQBAPPastSlip::FieldOf(QWidget* W) const
{
    for (; W; W = W->parentWidget())
        if (W == idtStart || W == idtEnd || W == edtStSiwake || W == edtEdSiwake)
            return W;
    return nullptr;
}

QString TFMQBAPPastSlip::FieldValue(QWidget* Field) const
{
    if (auto* d = dynamic_cast<TaaInputDate*>(Field))
        return d->Date()->IsEmpty() ? QString() : QString::number(d->Date()->SeirekiINT());
    if (auto* e = dynamic_cast<TssEdit*>(Field))
        return e->Text();
    return QString();
}

// Reverses FieldValue: a date comes as its digits, such as "20240401", and an empty text becomes
// 0.
void TFMQBAPPastSlip::SetFieldValue(QWidget* Field, const QString& Value)
{
    if (auto* d = dynamic_cast<TaaInputDate*>(Field))
        d->Date()->SetSeirekiINT(Value.toInt());
    else if (auto* e = dynamic_cast<TssEdit*>(Field))
        e->SetText(Value);
}

void TFMQBAPPastSlip::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The key, the field and its entry value are taken before the base class runs: it can change
    // Key and move the focus, and a focus move makes the hook in the constructor overwrite
    // FEnteredValue.
    const Word key = Key;
    QWidget* from = FieldOf(QApplication::focusWidget());
    const QString entered = from == FEntered ? FEnteredValue : FieldValue(from);
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
    // Goes on only when an unmodified key has moved the focus out of the field.
    if (!from || !Shift.Empty() || FieldOf(QApplication::focusWidget()) == from)
        return;
    // F1 leaves a field as it was entered
    if (key == VK_F1) {
        SetFieldValue(from, entered);
        return;
    }
    if (key != VK_RETURN)
        return;
    const TAPPastMeisaiRec r = ReadConditions();
    // Leaving an end field with Enter checks its range at once: numbers 120 to 100 send the focus
    // to the start number. Blank values pass here; a blank date is refused later by OkClick.
    if (from == idtEnd) {
        if (r.END_YMD > 0 && OpenMonthEnd() > 0 && r.END_YMD > OpenMonthEnd())
            idtEnd->SetFocus();
        else if (r.START_YMD > 0 && r.END_YMD > 0 && r.END_YMD < r.START_YMD)
            idtStart->SetFocus();
    } else if (from == edtEdSiwake && r.START_NO > 0 && r.END_NO > 0 && r.END_NO < r.START_NO) {
        edtStSiwake->SetFocus();
    }
}

void TFMQBAPPastSlip::OkClick()
{
    const TAPPastMeisaiRec r = ReadConditions();
    const int openEnd = OpenMonthEnd();
    switch (CheckConditions(r, openEnd)) {
    case cfStart: idtStart->SetFocus(); return;
    case cfEnd: idtEnd->SetFocus(); return;
    case cfStartNo: edtStSiwake->SetFocus(); return;
    default: break;
    }
    // Reached only when the checks have passed; the 13 makes Execute copy FRec to the caller.
    FRec = r;
    wKey = 13;
    Close();
}
