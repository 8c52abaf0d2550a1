/*
 * Narrows the base ledger print settings to a batch over a date range. Execute, FormShow and
 * FormActivate let a base class do its part first and then put this variant's values over it, so
 * their order matters. CheckAndSet tests the reports and dates, asks the base, and only then
 * writes the choice to DMQBSTMOTO. The section name depends on the customer or supplier side and
 * is what the style defaults and the style dialog work on.
 */
#include "inquiry/QBMBPSMOTO.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssInputDate.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/PSQBSLPartner.h"
#include "inquiry/QBPSMOTOSTYLE.h"
#include "inquiry/TDMQBSTMOTO.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QGroupBox>
#include <memory>

TFMQBMBPSMOTO::TFMQBMBPSMOTO(TComponent* AOwner) : TFMQBPSMOTO(AOwner)
{
    SetName(QStringLiteral("FMQBMBPSMOTO"));
    setProperty("QBClassName", QStringLiteral("TFMQBMBPSMOTO"));
    btnStyle->OnClick = [this](TObject*) { OpenStyle(); };
}

TFMQBMBPSMOTO::~TFMQBMBPSMOTO() = default;

QString TFMQBMBPSMOTO::SectionOf(bool Toku)
{
    return Toku ? QStringLiteral("MotoDenTokuisaki") : QStringLiteral("MotoDenShiiresaki");
}

void TFMQBMBPSMOTO::Execute(const QString& LK_MENU)
{
    // The base's batch-only mode, then this variant's own section and
    // builder defaults.
    TFMQBPSMOTO::Execute(LK_MENU, true);
    const bool toku = LK_MENU == QLatin1String("URIAGE");
    sSectionName = SectionOf(toku);
    DMQBSTMOTO->KND_CHOHYO = 1;
    DMQBSTMOTO->KND_PRT = 1;
    // The e-book books are kept by customer: a peer PC's customer side does
    // not switch to the billing customers here, whatever the transaction
    // statement's totalling says.
    FIsPeerToku = false;
    RenameCaptions();
}

void TFMQBMBPSMOTO::FormShow(TObject* Sender)
{
    // This variant's own style section gets the first-use defaults, the
    // ordinary ledger's is left alone.
    TFMWGPR_031::FormShow(Sender);
    // The side is taken from the builder here: IS_TOKUISAKI 1 gives the customer section, any
    // other value the supplier one. It must be set before WriteDefaults, which is given this name.
    sSectionName = SectionOf(DMQBSTMOTO->IS_TOKUISAKI == 1);
    TFMQBPSMOTOSTYLE::WriteDefaults(sSectionName);
    // No totals form and no print kinds here.
    cbxSelectMoto->hide();
    gbxPrtKind->hide();
    cbxEditedOnly->hide();
}

void TFMQBMBPSMOTO::FormActivate(TObject* Sender)
{
    TFMQBPSMOTO::FormActivate(Sender);
    // Batch over a range only, yet both reports may be chosen.
    rabAtOnce->SetChecked(true);
    ChangePrtKind();
    // Enabled after ChangePrtKind, so that both boxes can be used whatever state that call leaves
    // them in.
    ckxNoSokatu->setEnabled(true);
    ckxYesSokatu->setEnabled(true);
    ckxNoSokatu->SetChecked(true);
    ckxNoSokatu->setFocus();
}

bool TFMQBMBPSMOTO::CheckAndSet()
{
    // With neither report ticked the check fails without a message and only moves the focus.
    if (!ckxNoSokatu->Checked() && !ckxYesSokatu->Checked()) {
        ckxNoSokatu->setFocus();
        return false;
    }
    const int st = DateOf(idSymd), ed = DateOf(idEymd);
    // A date of 0 or less counts as not given; a range of a single day passes.
    bool ok = st > 0 && ed > 0 && ed >= st;
    if (ok && DM_MOSINFO) {
        const int last = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
        ok = st <= last && ed <= last;
        DM_MOSINFO->Refresh();
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
        if (DMQB_MASTER)
            FViewStartIdx = DMQB_MASTER->GetViewStartIdx();
        // The lower bound is read after the refreshes and with a newly fetched FViewStartIdx, so a
        // changed start of the viewable months counts here.
        ok = ok && st >= DM_MOSINFO->AsInteger(FViewStartIdx, QStringLiteral("ST_YMD"));
    }
    if (!ok) {
        ErrorMessage(QStringLiteral("日付の指定に誤りがあります。"), {dbkOk}, dbkOk, 299);
        idSymd->setFocus();
        return false;
    }
    if (!TFMQBPSMOTO::CheckAndSet())
        return false;
    // ckxNoSokatu alone decides: ticked gives 1, also when both boxes are, and -1 means that only
    // ckxYesSokatu is. The test at the top has ruled out neither.
    DMQBSTMOTO->KND_CHOHYO = ckxNoSokatu->Checked() ? 1 : -1;
    DMQBSTMOTO->KND_PRT = 1;
    DMQBSTMOTO->ST_TRD_YMD = st;
    DMQBSTMOTO->ED_TRD_YMD = ed;
    DMQBSTMOTO->IS_ONLY_TEISEI = false;
    return true;
}

Word TFMQBMBPSMOTO::RunPartnerList(bool Toku, TStringList* Codes)
{
    if (TLK_EXEINFO.EBookEdition != 1)
        return TFMQBPSMOTO::RunPartnerList(Toku, Codes);
    // The cast gives both branches of the conditional one pointer type, which it needs since the
    // two list classes differ.
    std::unique_ptr<TPSQBSLPartnerList> l(Toku ? static_cast<TPSQBSLPartnerList*>(new TPSQBSLTOKU(this))
                                               : new TPSQBSLSIIRE(this));
    l->SetMenuString(MenuString());
    return l->Execute2(Codes);
}

void TFMQBMBPSMOTO::OpenStyle()
{
    std::unique_ptr<TFMQBPSMOTOSTYLE> s(new TFMQBPSMOTOSTYLE(this));
    s->SetMenuString(MenuString());
    // The section and both flags go in before Execute, as the dialog lives only for this call.
    s->FSection = sSectionName;
    s->FNoSalesBook = true;
    s->FNoTotalling = true;
    s->Execute(DMQBSTMOTO->IS_TOKUISAKI == 1);
}
