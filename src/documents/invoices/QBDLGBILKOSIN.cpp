/*
 * Runs a modal dialog for the choice of printouts and keeps the state of its two check boxes
 * between runs. Execute clears the result, lets Prepare match the controls to the caller's
 * Enabled_ flags and the stored settings, and then shows the window. OK stores the boxes and sets
 * the result to 13. The IsPrt_ methods read the controls directly, so the caller asks them while
 * the dialog object still exists and after checking the result, since a cancelled dialog keeps its
 * ticks too.
 */
#include "documents/invoices/QBDLGBILKOSIN.h"

#include "controls/ssButtons.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"

#include <QGroupBox>

namespace {
TFMQBDLGBILKOSIN::TShowModalFunc& ModalFunc()
{
    static TFMQBDLGBILKOSIN::TShowModalFunc F;
    return F;
}
const QString kSection = QStringLiteral("TFMQBDLGBILKOSIN");
} // namespace

void TFMQBDLGBILKOSIN::SetShowModalFunc(TShowModalFunc Func) { ModalFunc() = std::move(Func); }

TFMQBDLGBILKOSIN::TFMQBDLGBILKOSIN(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBDLGBILKOSIN"));
    SetCaption(QStringLiteral("帳表の選択"));
    SetClientSize(380, 250);
    gbxBil = new QGroupBox(QStringLiteral("請求書の印刷"), this);
    gbxBil->setObjectName(QStringLiteral("gbxBil"));
    gbxBil->setGeometry(12, 10, 356, 60);
    rbSofuHikae = new TRadioButton(this, gbxBil);
    rbSofuHikae->SetName(QStringLiteral("rbSofuHikae"));
    rbSofuHikae->SetCaption(QStringLiteral("送付用・控え"));
    rbSofuHikae->setGeometry(12, 24, 110, 26);
    rbSofu = new TRadioButton(this, gbxBil);
    rbSofu->SetName(QStringLiteral("rbSofu"));
    rbSofu->SetCaption(QStringLiteral("送付用のみ"));
    rbSofu->setGeometry(126, 24, 110, 26);
    rbHikae = new TRadioButton(this, gbxBil);
    rbHikae->SetName(QStringLiteral("rbHikae"));
    rbHikae->SetCaption(QStringLiteral("控えのみ"));
    rbHikae->setGeometry(240, 24, 110, 26);
    gbxTyohyo = new QGroupBox(QStringLiteral("印刷する帳表"), this);
    gbxTyohyo->setObjectName(QStringLiteral("gbxTyohyo"));
    gbxTyohyo->setGeometry(12, 80, 356, 90);
    chkBilList = new TCheckBox(this, gbxTyohyo);
    chkBilList->setObjectName(QStringLiteral("chkBilList"));
    chkBilList->SetCaption(QStringLiteral("請求一覧表（保存用）"));
    chkBilList->setGeometry(12, 24, 320, 26);
    chkFurikomi = new TCheckBox(this, gbxTyohyo);
    chkFurikomi->setObjectName(QStringLiteral("chkFurikomi"));
    chkFurikomi->SetCaption(QStringLiteral("振込依頼書・払込取扱票"));
    chkFurikomi->setGeometry(12, 54, 320, 26);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(100, 190, 90, 36);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(200, 190, 90, 36);
    btnOK->OnClick = [this](TObject* S) { btnOKClick(S); };
    btnCancel->OnClick = [this](TObject* S) { btnCancelClick(S); };
    // Reads the control data anew, so that Prepare decides on the current office copy setting.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
}

TFMQBDLGBILKOSIN::~TFMQBDLGBILKOSIN() = default;

// Runs at each Execute, not in the constructor, so that flags set by the caller after creation
// take effect.
void TFMQBDLGBILKOSIN::Prepare()
{
    // Without the control data the company counts as one that prints no office copies.
    const bool hikae = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_PRT_BIL_HIKAE")) == 1;
    gbxBil->setVisible(hikae);
    // The window fits the lower group when the upper one is hidden.
    const int shift = hikae ? 0 : 70;
    // With the upper group hidden the rest moves up by 70: the lower group from 80 to 10, the
    // buttons from 190 to 120, and the height shrinks from 250 to 180.
    gbxTyohyo->move(12, 80 - shift);
    btnOK->SetBounds(100, 190 - shift, 90, 36);
    btnCancel->SetBounds(200, 190 - shift, 90, 36);
    SetClientSize(380, 250 - shift);
    rbSofuHikae->setEnabled(Enabled_SofuHikae);
    rbSofu->setEnabled(Enabled_Sofu);
    rbHikae->setEnabled(Enabled_Hikae);
    (hikae ? rbSofuHikae : rbSofu)->SetChecked(true);
    chkBilList->setEnabled(Enabled_SeikyuItiran);
    // A disabled box is shown unticked, whatever was remembered. A stored value other than "1"
    // also counts as unticked.
    chkBilList->SetChecked(Enabled_SeikyuItiran && ReadCompanyIni(kSection, QStringLiteral("PrtBilList")) == QLatin1String("1"));
    chkFurikomi->SetChecked(ReadCompanyIni(kSection, QStringLiteral("PrtFurikomi")) == QLatin1String("1"));
}

void TFMQBDLGBILKOSIN::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
}

void TFMQBDLGBILKOSIN::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    const QString ok = LoadStr(920), cancel = LoadStr(921);
    // An empty resource text leaves the caption from the constructor in place.
    if (!ok.isEmpty())
        btnOK->SetCaption(ok);
    if (!cancel.isEmpty())
        btnCancel->SetCaption(cancel);
}

Word TFMQBDLGBILKOSIN::Execute()
{
    // Cleared first, so closing the window without a button returns 0, even after an earlier OK.
    RetKey = 0;
    Prepare();
    if (ModalFunc())
        ModalFunc()(this);
    else
        ShowModal();
    return RetKey;
}

bool TFMQBDLGBILKOSIN::IsPrt_Sofu() const { return rbSofuHikae->Checked() || rbSofu->Checked(); }

// When the group is hidden Prepare checks rbSofu, so this returns false.
bool TFMQBDLGBILKOSIN::IsPrt_Hikae() const { return rbSofuHikae->Checked() || rbHikae->Checked(); }
bool TFMQBDLGBILKOSIN::IsPrt_BilList() const { return chkBilList->Checked(); }
bool TFMQBDLGBILKOSIN::IsPrt_Furikomi() const { return chkFurikomi->Checked(); }

void TFMQBDLGBILKOSIN::btnOKClick(TObject* /*Sender*/)
{
    // A disabled list box is not stored; its forced blank state would otherwise overwrite the
    // remembered choice.
    if (chkBilList->isEnabled())
        WriteCompanyIni(kSection, QStringLiteral("PrtBilList"), chkBilList->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
    WriteCompanyIni(kSection, QStringLiteral("PrtFurikomi"), chkFurikomi->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Set before Close, because Execute returns it as soon as the modal show ends.
    RetKey = 13;
    Close();
}

// Leaves the stored settings untouched, so ticks changed before cancelling are not remembered.
void TFMQBDLGBILKOSIN::btnCancelClick(TObject* /*Sender*/)
{
    RetKey = 0;
    Close();
}
