/*
 * Lets the user edit two print offsets in millimetres and writes them back only after OK. Execute
 * turns the caller's numbers into text with OffsetText, runs the dialog and reads the fields again
 * with ParseOffset. The OK handler uses the same ParseOffset to refuse bad text, so the dialog
 * stays open until both fields parse or the user cancels. ReturnKey carries the outcome from the
 * handlers to Execute.
 */
#include "documents/QBWNCstmFormAdjust.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "platform/vcl/StdCtrls.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

TFMQBWNCstmFormAdjust::TShowModalFunc& CstmAdjustModalFunc()
{
    static TFMQBWNCstmFormAdjust::TShowModalFunc F;
    return F;
}

} // namespace

void TFMQBWNCstmFormAdjust::SetShowModalFunc(TShowModalFunc Func) { CstmAdjustModalFunc() = std::move(Func); }

TFMQBWNCstmFormAdjust::TFMQBWNCstmFormAdjust(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBWNCstmFormAdjust"));
    SetCaption(QStringLiteral("印字位置の調整"));
    SetClientSize(320, 160);
    // E is a reference to the member pointer, so each call creates the edit and stores it in
    // edtTop or edtleft.
    auto row = [this](TssEdit*& E, const char* Name, const QString& Cap, int Y) {
        auto* l = new TLabel(this, this);
        l->SetCaption(Cap);
        l->SetBounds(16, Y + 4, 90, 24);
        E = new TssEdit(this, this);
        E->SetName(QString::fromLatin1(Name));
        // Millimetres, either way: three integer digits and one decimal.
        E->SetInputMode(imNumeric);
        E->SetAlignment(TAlignment::taRightJustify);
        E->SetMaxLenSeisu(3);
        E->SetMaxLenSyosu(1);
        // The limits match what ParseOffset accepts: at most three digits before the point and one
        // after it.
        E->SetNumLimitMax(999.9L);
        E->SetNumLimitMin(-999.9L);
        E->SetNumFormat(QStringLiteral("0.0"));
        E->setGeometry(110, Y, 90, 28);
        auto* mm = new TLabel(this, this);
        mm->SetCaption(QStringLiteral("mm"));
        mm->SetBounds(206, Y + 4, 40, 24);
    };
    row(edtTop, "edtTop", QStringLiteral("上下方向"), 16);
    row(edtleft, "edtleft", QStringLiteral("左右方向"), 56);
    btnOk = new TssButton(this, this);
    btnOk->SetName(QStringLiteral("btnOk"));
    btnOk->SetCaption(QStringLiteral("ＯＫ"));
    btnOk->SetBounds(96, 108, 100, 36);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(206, 108, 100, 36);
    btnOk->OnClick = [this](TObject*) {
        bool a = false, b = false;
        ParseOffset(edtTop->Text(), a);
        ParseOffset(edtleft->Text(), b);
        // Returning before ReturnKey is set keeps the dialog open, with the focus on the first
        // field that does not parse, top before left.
        if (!a) {
            edtTop->setFocus();
            return;
        }
        if (!b) {
            edtleft->setFocus();
            return;
        }
        ReturnKey = 13;
        SetModalResult(mrOk);
        Close();
    };
    btnCancel->OnClick = [this](TObject*) {
        ReturnKey = 3;
        SetModalResult(mrCancel);
        Close();
    };
}

TFMQBWNCstmFormAdjust::~TFMQBWNCstmFormAdjust() = default;

double TFMQBWNCstmFormAdjust::ParseOffset(const QString& Text, bool& Ok)
{
    // Accepts "-12.5" and " 3 "; refuses an empty text, "1000", "1.25", "12." and ".5". Since a
    // refused text also yields 0, callers tell it from a real zero only by Ok.
    static const QRegularExpression re(QStringLiteral("^\\s*-?\\d{1,3}(\\.\\d)?\\s*$"));
    Ok = re.match(Text).hasMatch();
    return Ok ? QLocale::c().toDouble(Text.trimmed()) : 0;
}

QString TFMQBWNCstmFormAdjust::OffsetText(double Value)
{
    // Rounds to tenths before formatting: 12.34 becomes 123.4, then 123, and is shown as "12.3".
    return QLocale::c().toString(std::round(Value * 10) / 10, 'f', 1);
}

Word TFMQBWNCstmFormAdjust::Execute(double& LK_Left, double& LK_Top)
{
    edtTop->SetText(OffsetText(LK_Top));
    edtleft->SetText(OffsetText(LK_Left));
    ReturnKey = 3;
    if (CstmAdjustModalFunc())
        CstmAdjustModalFunc()(this);
    else
        ShowModal();
    if (ReturnKey == 13) {
        // ok is not tested here because the OK handler sets 13 only after both texts have parsed.
        bool ok = false;
        LK_Top = ParseOffset(edtTop->Text(), ok);
        LK_Left = ParseOffset(edtleft->Text(), ok);
    }
    return ReturnKey;
}
