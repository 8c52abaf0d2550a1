/*
 * Builds a modal dialog for the window size and bold text, and carries the choice between the
 * system ini and the caller. Each showing reads the stored values into the controls and keeps them
 * as the old state. OK compares the controls with that state and writes both settings if either
 * differs. Execute() then hands back the answer code that the button handlers left in FRetKey.
 */
#include "shell/TFMQBDLResizeForm.h"

#include "controls/ssButtons.h"
#include "controls/ssFormBase.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"

namespace {
const QString resizeFormControl = QStringLiteral("Control");
const QString resizeFormScaleKey = QStringLiteral("Form.Scale");
const QString resizeFormBoldKey = QStringLiteral("Font.FsBold");
} // namespace

TFMQBDLResizeForm::TFMQBDLResizeForm(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetCaption(QStringLiteral("文字サイズとウィンドウサイズの変更"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetClientSize(360, 200);

    pnlSize = new TPanel(this, this);
    pnlSize->SetName(QStringLiteral("pnlSize"));
    pnlSize->SetBevelOuter(TPanelBevel::bvLowered);
    pnlSize->setGeometry(12, 12, 336, 110);
    lblSize = new TLabel(this, pnlSize);
    lblSize->SetName(QStringLiteral("lblSize"));
    lblSize->SetCaption(QStringLiteral("ウィンドウサイズ"));
    lblSize->setGeometry(8, 4, 200, 20);
    rabSize1024 = new TRadioButton(this, pnlSize);
    rabSize1024->SetName(QStringLiteral("rabSize1024"));
    rabSize1024->SetCaption(QStringLiteral("標準（1024 × 727）"));
    rabSize1024->setGeometry(20, 26, 300, 22);
    rabSize1280 = new TRadioButton(this, pnlSize);
    rabSize1280->SetName(QStringLiteral("rabSize1280"));
    rabSize1280->SetCaption(QStringLiteral("大（1280 × 858）"));
    rabSize1280->setGeometry(20, 52, 300, 22);
    rabSize1536 = new TRadioButton(this, pnlSize);
    rabSize1536->SetName(QStringLiteral("rabSize1536"));
    rabSize1536->SetCaption(QStringLiteral("特大（1536 × 1090）"));
    rabSize1536->setGeometry(20, 78, 300, 22);

    chkBold = new TCheckBox(this, this);
    chkBold->SetName(QStringLiteral("chkBold"));
    chkBold->SetCaption(QStringLiteral("文字を太字で表示する"));
    chkBold->setGeometry(20, 130, 300, 22);

    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->setGeometry(144, 162, 98, 28);
    btnOK->OnClick = [this](TObject* Sender) { btnOKClick(Sender); };
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->setGeometry(250, 162, 98, 28);
    btnCancel->OnClick = [this](TObject* Sender) { btnCancelClick(Sender); };

    // Comes after the controls are built, so creation handlers that walk the form's components
    // find them.
    DoCreate();
}

TFMQBDLResizeForm::~TFMQBDLResizeForm()
{
    // Called here because virtual calls made later, from a base destructor, no longer reach this
    // class's overrides.
    DoDestroy();
}

void TFMQBDLResizeForm::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    FOldScale = ReadSystemIni(resizeFormControl, resizeFormScaleKey).trimmed();
    // Only "1" means bold; a missing key or other text reads as not bold.
    FOldBold = ReadSystemIni(resizeFormControl, resizeFormBoldKey).trimmed() == QLatin1String("1");
    // A size is offered only on a screen at least that wide.
    const int screenWidth = TssScreenInfo::Width();
    rabSize1280->SetEnabled(screenWidth >= 1280);
    rabSize1536->SetEnabled(screenWidth >= 1536);
    // The standard size stays selected when the stored value is missing, unknown or too wide. With
    // "1536" stored and a screen 1280 wide, the choice falls to 1024, not to 1280.
    TRadioButton* current = rabSize1024;
    if (FOldScale == QLatin1String("1536") && rabSize1536->Enabled())
        current = rabSize1536;
    else if (FOldScale == QLatin1String("1280") && rabSize1280->Enabled())
        current = rabSize1280;
    current->SetChecked(true);
    chkBold->SetChecked(FOldBold);
    FScale = ChosenScale();
}

// Asks the enabled state as well as the check mark, so a size the screen cannot hold is never
// returned; 1024 is the fallback.
int TFMQBDLResizeForm::ChosenScale() const
{
    if (rabSize1536->Checked() && rabSize1536->isEnabled())
        return 1536;
    if (rabSize1280->Checked() && rabSize1280->isEnabled())
        return 1280;
    return 1024;
}

Word TFMQBDLResizeForm::Execute()
{
    // Reset on each run, so a 13 from an earlier run does not survive when the dialog is closed
    // without either button.
    FRetKey = 3;
    ShowModal();
    return FRetKey;
}

void TFMQBDLResizeForm::btnOKClick(TObject* /*Sender*/)
{
    FScale = ChosenScale();
    const QString scale = QString::number(FScale);
    const bool bold = chkBold->Checked();
    // A missing scale reads as the standard size.
    const QString oldScale = FOldScale.isEmpty() ? QStringLiteral("1024") : FOldScale;
    // Compares with the stored text, not with the button first selected: "1536" shown as 1024 on a
    // narrow screen counts as a change even if the user touches nothing.
    const bool changed = scale != oldScale || bold != FOldBold;
    if (changed) {
        QString error;
        if (!TryWriteSystemIni(resizeFormControl, resizeFormScaleKey, scale, &error) ||
            !TryWriteSystemIni(resizeFormControl, resizeFormBoldKey, bold ? QStringLiteral("1") : QStringLiteral("0"),
                               &error)) {
            // Nothing new was stored: the menu must not apply it.
            ShowBaseMessage(error, 0);
            // No modal result is set, so the dialog stays open.
            return;
        }
    }
    // OK without a change answers 3, the same as cancelling, although the modal result is still
    // mrOk.
    FRetKey = changed ? 13 : 3;
    FLastKey = FRetKey;
    SetModalResult(mrOk);
}

void TFMQBDLResizeForm::btnCancelClick(TObject* /*Sender*/)
{
    FRetKey = 3;
    FLastKey = FRetKey;
    SetModalResult(mrCancel);
}
