/*
 * Confirms the making of journal data and starts the maker from within the dialog. Execute takes
 * the caller's data module, chooses the text from the link settings and shows the form modally.
 * OkClick chooses the maker by the same settings, runs it while the dialog is still open and
 * closes the form afterwards. The answer travels in wKey, which is set before the form closes.
 */
#include "links/QBMKKWSLIPFD.h"

#include "controls/ssMsgBar.h"
#include "core/TDM_CTRLINFO.h"
#include "links/QBSTKWSLIP.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"

#include <QGroupBox>

TFMQBMKKWSLIPFD::TFMQBMKKWSLIPFD(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBMKKWSLIPFD"));
    SetCaption(QStringLiteral("仕訳データの作成"));
    SetClientSize(400, 190);
    mbarSpade = new TaaMessageBar(this, this);
    mbarSpade->SetName(QStringLiteral("mbarSpade"));
    mbarSpade->SetImageType(TssMsgBarImageType::itSpade);
    mbarSpade->SetBounds(8, 8, 384, 40);
    grpPeriod = new QGroupBox(QStringLiteral(" 作成する仕訳データ "), this);
    grpPeriod->setObjectName(QStringLiteral("grpPeriod"));
    grpPeriod->setGeometry(8, 56, 384, 64);
    lblStYMD = new TLabel(this, grpPeriod);
    lblStYMD->SetName(QStringLiteral("lblStYMD"));
    lblStYMD->SetBounds(16, 28, 160, 20);
    lblTilde = new TLabel(this, grpPeriod);
    lblTilde->SetCaption(QStringLiteral("～"));
    lblTilde->SetBounds(180, 28, 20, 20);
    lblEdYMD = new TLabel(this, grpPeriod);
    lblEdYMD->SetName(QStringLiteral("lblEdYMD"));
    lblEdYMD->SetBounds(204, 28, 160, 20);
    pnlFocus = new TPanel(this, this);
    pnlFocus->SetName(QStringLiteral("pnlFocus"));
    pnlFocus->SetBounds(0, 0, 1, 1);
    // Only OK puts the focus here, while the maker runs; it takes no Tab or
    // Enter, so the walk through the dialog passes it by.
    pnlFocus->setFocusPolicy(Qt::ClickFocus);
    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->setGeometry(196, 140, 92, 30);
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->setGeometry(298, 140, 92, 30);
    btnCancel->OnClick = [this](TObject*) {
        wKey = 3;
        Close();
    };
    // Runs after the controls exist, so that creation handlers can reach them.
    DoCreate();
}

TFMQBMKKWSLIPFD::~TFMQBMKKWSLIPFD() { DoDestroy(); }

Word TFMQBMKKWSLIPFD::Execute(TDMQBSTKWSLIP* LK_DMQBSTKWSLIP)
{
    // Closing the window without a button leaves this 3, the same answer as Cancel.
    wKey = 3;
    DMQBSTKWSLIP = LK_DMQBSTKWSLIP;
    const int sys = DMQBSTKWSLIP->recRendo.KND_RENDO_SYSTEM;
    // System 4 takes precedence over the shared link setting: with system 4 and IS_KYOYU_RENDO at
    // 1, shared is false and the first text below is used. OkClick tests in the same order, so the
    // text shown matches the maker that runs; change both together.
    const bool shared = sys != 4 && DM_CTRLINFO->AsInteger(QStringLiteral("IS_KYOYU_RENDO")) != 0;
    // The shared link's text goes with the heart, the others with the spade.
    mbarSpade->SetImageType(shared ? TssMsgBarImageType::itHeart : TssMsgBarImageType::itSpade);
    if (sys == 4)
        mbarSpade->SetCaption(LoadStr(1122));
    else if (shared)
        mbarSpade->SetCaption(LoadStr(1147));
    else
        mbarSpade->SetCaption(LoadStr(1120));
    lblStYMD->SetCaption(FormatEraDate(YmdToDate(DMQBSTKWSLIP->recRendo.QB_TAIRYU_YMD)));
    lblEdYMD->SetCaption(FormatEraDate(YmdToDate(DMQBSTKWSLIP->recRendo.QB_TRD_YMD)));
    ShowModal();
    return wKey;
}

void TFMQBMKKWSLIPFD::OkClick()
{
    // The focus leaves OK before OK is disabled; otherwise Qt would move it on to another control
    // by itself.
    pnlFocus->setFocus();
    // Both buttons stay disabled while the maker runs, so a further click can neither start it
    // twice nor close the dialog under it.
    btnOK->setEnabled(false);
    btnCancel->setEnabled(false);
    // The clean-up sits in a destructor declared before the maker is called, so it runs on a
    // normal end and during an exception alike. The exception itself is not swallowed; it goes on
    // to whoever called the click handler.
    struct TAfter {
        TFMQBMKKWSLIPFD* F;
        ~TAfter()
        {
            // also after a maker that raised: the list is rebuilt either way
            F->btnOK->setEnabled(true);
            F->btnCancel->setEnabled(true);
            F->wKey = 13;
            F->Close();
        }
    } after{this};
    // The end date of the period shown is the date handed to each of the makers.
    const int ymd = DMQBSTKWSLIP->recRendo.QB_TRD_YMD;
    if (DMQBSTKWSLIP->recRendo.KND_RENDO_SYSTEM == 4)
        DMQBSTKWSLIP->MakeShiwakeFileKW4(ymd);
    else if (DM_CTRLINFO->AsInteger(QStringLiteral("IS_KYOYU_RENDO")) != 0)
        DMQBSTKWSLIP->MakeKyoyuRendoSwk(ymd);
    else
        DMQBSTKWSLIP->MakeJidosFile(ymd);
}

void TFMQBMKKWSLIPFD::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_031::FormClose(Sender, Action);
    // Set after the base handler, so that caFree is the action that stands. A caller must not
    // delete the form again or call Execute on it a second time.
    Action = TCloseAction::caFree;
}
