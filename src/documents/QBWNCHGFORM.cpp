/*
 * Asks whether a reprint goes on the plain-paper form for every document or on the form each one
 * was issued with. The constructor builds the controls and leaves the texts that depend on the
 * call to Execute, which fills them, preselects the caller's choice and runs the dialog. The
 * button handlers report back through ReturnKey, which Execute reads once the dialog has closed. A
 * replaceable function shared by all instances can stand in for ShowModal.
 */
#include "documents/QBWNCHGFORM.h"

#include "shell/TFMWGPR_011.h"
#include "controls/ssButtons.h"
#include "controls/ssMemo.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBFolders.h"

#include <QGroupBox>
#include <QPixmap>

namespace {

TFMQBWNCHGFORM::TShowModalFunc& ChgFormModalFunc()
{
    // Created on first use, so a function can be set before any form exists. While it is empty,
    // Execute calls ShowModal.
    static TFMQBWNCHGFORM::TShowModalFunc F;
    return F;
}

} // namespace

void TFMQBWNCHGFORM::SetShowModalFunc(TShowModalFunc Func) { ChgFormModalFunc() = std::move(Func); }

QString TFMQBWNCHGFORM::AllPlainCaption(TKndPrt Kind)
{
    // The same word fills both placeholders: KplsDlv gives 全ての納品書を白紙用紙（QB納品書）に印刷.
    const QString doc = Kind == TKndPrt::KplsDlv ? QStringLiteral("納品書") : QStringLiteral("請求書");
    return QStringLiteral("全ての%1を白紙用紙（QB%2）に印刷").arg(doc, doc);
}

TFMQBWNCHGFORM::TFMQBWNCHGFORM(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBWNCHGFORM"));
    SetCaption(QStringLiteral("印刷フォームの指定"));
    SetClientSize(460, 340);
    gbxForm = new QGroupBox(QStringLiteral(" 印刷フォーム "), this);
    gbxForm->setGeometry(12, 10, 436, 260);
    rbVRM = new TRadioButton(this, gbxForm);
    rbVRM->SetName(QStringLiteral("rbVRM"));
    rbVRM->setGeometry(12, 24, 410, 26);
    rbSame = new TRadioButton(this, gbxForm);
    rbSame->SetName(QStringLiteral("rbSame"));
    rbSame->SetCaption(QStringLiteral("過去実際に出力したフォームで印刷"));
    rbSame->setGeometry(12, 54, 410, 26);
    pnlForms = new TPanel(this, gbxForm);
    pnlForms->SetName(QStringLiteral("pnlForms"));
    pnlForms->SetBevelOuter(TPanelBevel::bvLowered);
    pnlForms->SetCaption(QString());
    pnlForms->setGeometry(36, 86, 386, 110);
    memForms = new TssMemo(this, pnlForms);
    memForms->SetName(QStringLiteral("memForms"));
    memForms->setReadOnly(true);
    // One pixel of the 386 by 110 panel stays free on each side, so the memo does not cover the
    // lowered bevel.
    memForms->setGeometry(1, 1, 384, 108);
    lblHeart = new TLabel(this, gbxForm);
    lblHeart->setGeometry(36, 204, 22, 22);
    lblHint = new TLabel(this, gbxForm);
    lblHint->setGeometry(62, 204, 360, 44);
    lblHint->setWordWrap(true);
    btnOk = new TssButton(this, this);
    btnOk->SetName(QStringLiteral("btnOk"));
    btnOk->SetBounds(236, 290, 100, 36);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetBounds(348, 290, 100, 36);
    btnOk->OnClick = [this](TObject*) {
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

TFMQBWNCHGFORM::~TFMQBWNCHGFORM() = default;

Word TFMQBWNCHGFORM::Execute(TKndPrt LK_KndPrt, const QStringList& LK_FormList, bool LK_IsPrint, TKndForm& LK_KndForm)
{
    // Preset to cancel: if the dialog ends without a button handler running, the caller's
    // LK_KndForm stays as it was.
    ReturnKey = 3;
    rbVRM->SetCaption(AllPlainCaption(LK_KndPrt));
    memForms->setPlainText(LK_FormList.join(QLatin1Char('\n')));
    lblHeart->setVisible(LK_IsPrint);
    lblHint->setVisible(LK_IsPrint);
    if (LK_IsPrint) {
        lblHeart->setPixmap(TWGPR_HeartPicture().scaled(20, 20, Qt::KeepAspectRatio));
        lblHint->SetCaption(QStringLiteral("上記フォームに対応する印刷用紙を準備してください。"));
    }
    btnOk->SetCaption(LoadStr(920));
    btnCancel->SetCaption(LoadStr(921));
    // Any value other than KfIsSameForm preselects rbVRM.
    TRadioButton* pre = LK_KndForm == TKndForm::KfIsSameForm ? rbSame : rbVRM;
    pre->SetChecked(true);
    pre->setFocus();
    if (ChgFormModalFunc())
        ChgFormModalFunc()(this);
    else
        ShowModal();
    // The two radio buttons share one group and exclude each other, so testing rbVRM alone decides
    // the result.
    if (ReturnKey == 13)
        LK_KndForm = rbVRM->Checked() ? TKndForm::KfIsVRMForm : TKndForm::KfIsSameForm;
    return ReturnKey;
}
