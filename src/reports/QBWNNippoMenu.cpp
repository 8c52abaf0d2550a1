#include "reports/QBWNNippoMenu.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBTextUtils.h"
#include "shell/TFMWGPR_011.h"

#include <QPixmap>

namespace {

constexpr int kNmEntryW = 300;
constexpr int kNmEntryH = 30;

} // namespace

TFMWNNippoMenu::TFMWNNippoMenu(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMWNNippoMenu"));
    setProperty("QBClassName", QStringLiteral("TFMWNNippoMenu"));
    for (int i = 0; i < 6; ++i) {
        auto* b = new TssButton(this, this);
        b->SetName(QStringLiteral("btn%1").arg(i + 1));
        b->Tag = i + 1;
        b->SetBounds(16, 12 + i * (kNmEntryH + 4), kNmEntryW, kNmEntryH);
        b->OnClick = [this, b](TObject*) { EntryClick(b); };
        btn[i] = b;
    }
    const int y = 12 + 6 * (kNmEntryH + 4) + 8;
    imgHeart = new TLabel(this, this);
    imgHeart->SetName(QStringLiteral("imgHeart"));
    imgHeart->setPixmap(QPixmap::fromImage(TWGPR_HeartImage()));
    imgHeart->SetBounds(16, y + 6, 20, 20);
    lblPrompt = new TLabel(this, this);
    lblPrompt->SetName(QStringLiteral("lblPrompt"));
    lblPrompt->SetCaption(QStringLiteral("番号で選択してください。"));
    lblPrompt->SetBounds(40, y + 8, 220, 18);
    pnlMenuNo = new TPanel(this, this);
    pnlMenuNo->SetName(QStringLiteral("pnlMenuNo"));
    pnlMenuNo->SetBevelOuter(TPanelBevel::bvNone);
    pnlMenuNo->SetBounds(kNmEntryW - 34, y + 2, 50, 30);
    edtMenu = new TssEdit(this, pnlMenuNo);
    edtMenu->SetName(QStringLiteral("edtMenu"));
    edtMenu->SetInputMode(imNumeric);
    edtMenu->SetMaxLenSeisu(2);
    edtMenu->SetMaxLenSyosu(0);
    edtMenu->SetNumSpaceOK(true);
    edtMenu->SetNumFormat(QString());
    edtMenu->SetBounds(4, 3, 40, 24);
    TWGPR_FollowNumberFocus(edtMenu, pnlMenuNo);
    pnlBottom = new TPanel(this, this);
    pnlBottom->SetName(QStringLiteral("pnlBottom"));
    pnlBottom->SetBevelOuter(TPanelBevel::bvNone);
    pnlBottom->SetBounds(0, y + 40, kNmEntryW + 32, 44);
    btnF10 = new TssButton(this, pnlBottom);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->SetBounds(kNmEntryW + 32 - 110, 6, 100, 32);
    btnF10->OnClick = [this](TObject*) {
        FResultKey = 121;
        SetLastKey(121);
        Close();
    };
    SetClientSize(kNmEntryW + 32, y + 84);
    DoCreate();
}

TFMWNNippoMenu::~TFMWNNippoMenu()
{
    DoDestroy();
}

void TFMWNNippoMenu::Execute(int LK_Mode, int LK_SelNo)
{
    FMode = LK_Mode == 200 ? 200 : 100;
    FSelNo = LK_SelNo;
    bZero = false;
    FResultKey = 3;
    SetCaption((FMode == 100 ? QStringLiteral("売上") : QStringLiteral("仕入")) + QStringLiteral("日報の選択"));
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    const bool use[6] = {true, true, IsUseTanto(), IsUseClss(), IsUseCategory(), IsUseGoodsGr()};
    for (int i = 0; i < 6; ++i) {
        QString t;
        MakeNippoTitle(FMode + i + 1, t);
        btn[i]->SetCaption(QStringLiteral("  %1 ").arg(i + 1) + PadText(t, 25, true));
        btn[i]->SetEnabled(use[i]);
    }
    SetColor(RGB(224, 234, 213));
    pnlBottom->SetColor(RGB(240, 240, 240));
    btnF10->SetCaption(LoadStr(728));
    if (FSelNo != 0)
        edtMenu->SetText(QString::number(FSelNo));
    else
        edtMenu->Clear();
    Show();
}

Word TFMWNNippoMenu::Return(int& AMode, int& ASelNo) const
{
    AMode = FMode;
    ASelNo = FSelNo;
    return bZero ? 121 : FResultKey;
}

void TFMWNNippoMenu::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    edtMenu->SetFocus();
}

void TFMWNNippoMenu::EntryClick(TssButton* Button)
{
    if (!Button->isEnabled())
        return;
    FResultKey = 13;
    SetLastKey(13);
    FSelNo = static_cast<int>(Button->Tag);
    FMode += FSelNo;
    Close();
}

void TFMWNNippoMenu::NumberEntered()
{
    const QString text = edtMenu->Text().trimmed();
    // "0" leaves the daily reports; "00" (a zero value) does nothing.
    if (text == QLatin1String("0")) {
        FSelNo = 0;
        bZero = true;
        Close();
        return;
    }
    bool ok = false;
    const int no = text.toInt(&ok);
    if (!ok || no < 1 || no > 6)
        return;
    EntryClick(btn[no - 1]);
}

void TFMWNNippoMenu::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && Shift.Empty() && focusWidget() == edtMenu) {
        Key = 0;
        NumberEntered();
        return;
    }
    if (Key == VK_F10 && Shift.Empty()) {
        Key = 0;
        btnF10->Click();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
