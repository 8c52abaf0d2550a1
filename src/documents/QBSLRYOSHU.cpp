#include "documents/QBSLRYOSHU.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "documents/QBMCRYOSHU.h"
#include "platform/vcl/Keys.h"

namespace {

TFMQBSLRYOSHU::TOpenFunc& SlRyoshuOpenFunc()
{
    static TFMQBSLRYOSHU::TOpenFunc F;
    return F;
}

} // namespace

void TFMQBSLRYOSHU::SetOpenFunc(TOpenFunc Func) { SlRyoshuOpenFunc() = std::move(Func); }

QString TFMQBSLRYOSHU::ChoiceWord(int No)
{
    switch (No) {
    case 1: return QStringLiteral("NYUKIN");
    case 2: return QStringLiteral("GENURI");
    case 3: return QStringLiteral("SEIKYU");
    default: return QString();
    }
}

TFMQBSLRYOSHU::TFMQBSLRYOSHU(TComponent* AOwner) : TFMQBNumberMenu(AOwner)
{
    SetName(QStringLiteral("FMQBSLRYOSHU"));
    SetCaption(QStringLiteral("領収書の印刷"));
    SetClientSize(420, 300);
    btnNyukin = MakeChoice("btnNyukin", QStringLiteral(" 1 入金額の領収書"), 30, 16, 360, 46);
    btnGenuri = MakeChoice("btnGenuri", QStringLiteral(" 2 現金売上額の領収書"), 30, 70, 360, 46);
    btnSeikyu = MakeChoice("btnSeikyu", QStringLiteral(" 3 請求額の領収書"), 30, 124, 360, 46);
    MakeNumberRow(30, 190, 240, 310, 80);
    btnF10 = new TssButton(this, this);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->SetCaption(QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    btnF10->SetBounds(290, 250, 100, 36);
    btnF10->OnClick = [this](TObject*) { Choose(0); };
}

TFMQBSLRYOSHU::~TFMQBSLRYOSHU() = default;

int TFMQBSLRYOSHU::Execute(int /*LK_MenuNo*/)
{
    FChoice = 0;
    edtMenu->setFocus();
    ShowModal();
    return FChoice;
}

void TFMQBSLRYOSHU::Choose(int No)
{
    if (No == 0) {
        SetModalResult(mrCancel);
        Close();
        return;
    }
    const QString word = ChoiceWord(No);
    if (word.isEmpty())
        return;
    FChoice = No;
    edtMenu->SetText(QString());
    edtMenu->setFocus();
    // The menu stays up while the settings screen runs, so the user comes
    // back to it. The controller is the menu's own: a window of another
    // owner would be blocked by the modal menu, and whatever is still open
    // ends with the menu.
    if (SlRyoshuOpenFunc()) {
        SlRyoshuOpenFunc()(this, word);
    } else {
        auto* c = TFMWGPR_001::Create<TFMQBMCRYOSHU>(this);
        c->Execute(word);
    }
}

void TFMQBSLRYOSHU::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F10 && Shift.Empty()) {
        Key = 0;
        btnF10->Click();
        return;
    }
    TFMQBNumberMenu::FormKeyDown(Sender, Key, Shift);
}
