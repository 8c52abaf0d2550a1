/*
 * Lets the user pick one of three actions on hidden partners and opens the dialog for it, for
 * whichever partner kind the caller passes. Execute shows the menu and hands back the key that
 * ended it, while Execute_SubNo goes straight to the dialog. Both store the kind in FKind first,
 * since the captions and RunItem read it from there. Clicks and typed numbers reach Choose through
 * the base class, and Choose passes items on to RunItem.
 */
#include "masters/QBMENUDspToku.h"
#include "masters/QBCstmListCommon.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "masters/QBAPDspToku.h"
#include "masters/QBDSPTOKU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace {

QString KindWord(TDspToku_MstKind K)
{
    return CstmSide(K == dmkToku).Word;
}

} // namespace

TFMMENUDspToku::TFMMENUDspToku(TComponent* AOwner) : TFMQBNumberMenu(AOwner)
{
    SetName(QStringLiteral("FMMENUDspToku"));
    setProperty("QBClassName", QStringLiteral("TFMMENUDspToku"));
    SetClientSize(440, 260);
    // The captions stay empty here because the partner kind is not known until Execute; FormShow
    // fills them in. The order of the three calls gives the buttons their numbers 1 to 3.
    btnMenu1 = MakeChoice("btnMenu1", QString(), 40, 16, 360, 40);
    btnMenu2 = MakeChoice("btnMenu2", QString(), 40, 64, 360, 40);
    btnMenu3 = MakeChoice("btnMenu3", QString(), 40, 112, 360, 40);
    MakeNumberRow(40, 170, 222, 300, 60);
    // These are second names for the base class's widgets, not new ones, so they can be set only
    // after MakeNumberRow has created them.
    pnlNo = pnlMenu;
    edtNo = edtMenu;
    edtNo->SetInputMode(imNumeric);
    edtNo->SetMaxLenSeisu(2);
    edtNo->SetMaxLenSyosu(0);
    edtNo->SetMaxLenMoji(2);
    edtNo->SetNumSpaceOK(true);
    btnF10 = new TssButton(this, this);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->SetCaption(QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    btnF10->SetBounds(320, 216, 104, 32);
    btnF10->OnClick = [this](TObject*) {
        // 121 is the key code of F10. Execute returns it after the form has closed.
        FRetKey = 121;
        Close();
    };
    DoCreate();
}

TFMMENUDspToku::~TFMMENUDspToku()
{
    DoDestroy();
}

Word TFMMENUDspToku::Execute(TDspToku_MstKind LK_MstKnd)
{
    FKind = LK_MstKnd;
    // Cleared on each call, so that an F10 from an earlier showing is not returned again.
    FRetKey = 0;
    ShowModal();
    return FRetKey;
}

void TFMMENUDspToku::Execute_SubNo(TDspToku_MstKind LK_MstKnd, int SubNo)
{
    FKind = LK_MstKnd;
    RunItem(SubNo);
}

void TFMMENUDspToku::FormShow(TObject* Sender)
{
    TFMQBNumberMenu::FormShow(Sender);
    const QString w = KindWord(FKind);
    SetCaption(QStringLiteral("%1の非表示設定").arg(w));
    btnMenu1->SetCaption(QStringLiteral("1 非表示%1の指定        ").arg(w));
    btnMenu2->SetCaption(QStringLiteral("2 非表示%1の指定解除    ").arg(w));
    btnMenu3->SetCaption(QStringLiteral("3 非表示%1の取扱いの設定").arg(w));
    edtNo->SetFocus();
}

void TFMMENUDspToku::RunItem(int No)
{
    // Designation and release share one dialog; the second argument is true for designation (1)
    // and false for release (2). A number outside 1 to 3 does nothing.
    if (No == 1 || No == 2) {
        std::unique_ptr<TFMQBDSPTOKU> f(TFMWGPR_001::Create<TFMQBDSPTOKU>(this));
        f->execute(FKind == dmkToku, No == 1);
    } else if (No == 3) {
        std::unique_ptr<TFMAPDspToku> f(new TFMAPDspToku(this));
        f->Execute(FKind);
    }
}

void TFMMENUDspToku::Choose(int No)
{
    // Going through the button's click keeps one closing path, so FRetKey is set for a typed 0 as
    // well.
    if (No == 0) {
        btnF10->Click();
        return;
    }
    RunItem(No);
    edtNo->SetText(QString());
    edtNo->SetFocus();
}

void TFMMENUDspToku::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F10 && Shift.Empty()) {
        Key = 0;
        btnF10->Click();
        return;
    }
    TFMQBNumberMenu::FormKeyDown(Sender, Key, Shift);
}
