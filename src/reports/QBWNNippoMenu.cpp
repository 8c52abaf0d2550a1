/*
 * Builds and fills the window that picks one of six daily reports for the sales or the purchase
 * side. The constructor lays the entries out once; Execute starts the run, sets titles and enabled
 * states, and shows the window. Clicks and typed numbers are handled by the base class, whose
 * Return gives the result after closing.
 */
#include "reports/QBWNNippoMenu.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBTextUtils.h"

#include <iterator>

namespace {

constexpr int kNmEntryW = 300;
constexpr int kNmEntryH = 30;

} // namespace

TFMWNNippoMenu::TFMWNNippoMenu(TComponent* AOwner)
    : TFMWNReportMenu(AOwner, QStringLiteral("FMWNNippoMenu"), QStringLiteral("TFMWNNippoMenu"))
{
    for (int i = 0; i < 6; ++i) {
        auto* b = new TssButton(this, this);
        b->SetName(QStringLiteral("btn%1").arg(i + 1));
        b->Tag = i + 1;
        b->SetBounds(16, 12 + i * (kNmEntryH + 4), kNmEntryW, kNmEntryH);
        b->OnClick = [this, b](TObject*) { EntryClick(b); };
        btn[i] = b;
    }
    // The list order decides the typed number: btn[0] answers to 1 and btn[5] to 6, matching their
    // tags.
    SetEntries({std::begin(btn), std::end(btn)});
    const int y = 12 + 6 * (kNmEntryH + 4) + 8;
    pnlMenuNo = new TPanel(this, this);
    pnlMenuNo->SetName(QStringLiteral("pnlMenuNo"));
    pnlMenuNo->SetBounds(kNmEntryW - 34, y + 2, 50, 30);
    pnlBottom = new TPanel(this, this);
    pnlBottom->SetName(QStringLiteral("pnlBottom"));
    pnlBottom->SetBevelOuter(TPanelBevel::bvNone);
    pnlBottom->SetBounds(0, y + 40, kNmEntryW + 32, 44);
    // Also creates the heart, the prompt and F10, so it has to run before their bounds are set
    // below, and after pnlBottom exists to be F10's parent.
    edtMenu = MakeNumberField(pnlMenuNo, QStringLiteral("edtMenu"), pnlBottom);
    imgHeart->SetBounds(16, y + 6, 20, 20);
    lblPrompt->SetBounds(40, y + 8, 220, 18);
    btnF10->SetBounds(kNmEntryW + 32 - 110, 6, 100, 32);
    SetClientSize(kNmEntryW + 32, y + 84);
    DoCreate();
}

TFMWNNippoMenu::~TFMWNNippoMenu()
{
    DoDestroy();
}

void TFMWNNippoMenu::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWNReportMenu::FormClose(Sender, Action);
    // The controller builds a new menu each round; a closed one kept hidden
    // would stay until the daily reports end.
    Action = TCloseAction::caFree;
}

void TFMWNNippoMenu::Execute(int LK_Mode, int LK_SelNo)
{
    // Comes first because the caption and the titles below read the FMode it sets.
    StartRun(LK_Mode, LK_SelNo, 3);
    SetCaption((FMode == 100 ? QStringLiteral("売上") : QStringLiteral("仕入")) + QStringLiteral("日報の選択"));
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    const bool use[6] = {true, true, IsUseTanto(), IsUseClss(), IsUseCategory(), IsUseGoodsGr()};
    for (int i = 0; i < 6; ++i) {
        QString t;
        // Side plus entry number, such as 200 + 2 = 202, the same mode EntryClick later makes from
        // the tag.
        MakeNippoTitle(FMode + i + 1, t);
        btn[i]->SetCaption(QStringLiteral("  %1 ").arg(i + 1) + PadText(t, 25, true));
        btn[i]->SetEnabled(use[i]);
    }
    SetColor(RGB(224, 234, 213));
    pnlBottom->SetColor(RGB(240, 240, 240));
    btnF10->SetCaption(LoadStr(728));
    ShowWithNumber();
}
