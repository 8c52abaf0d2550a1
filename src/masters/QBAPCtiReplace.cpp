/*
 * Searches the address screen for an old municipality name and replaces it with a new one, hit by
 * hit or all at once. The screen in FForm does the finding and replacing, while this dialog keeps
 * the current hit in FFoundRow and FFoundCol and decides which buttons may be used. FForm must be
 * set through Execute or Attach, otherwise the search and change methods return at once. An edit
 * of either name starts the search afresh.
 */
#include "masters/QBAPCtiReplace.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "masters/QBIPCtiRepMain.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"

#include <QStyle>

TFMQBAPCtiReplace::TFMQBAPCtiReplace(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPCtiReplace"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPCtiReplace"));
    SetClientSize(480, 150);
    auto row = [this](const QString& Caption, const QString& Name, int Y) {
        auto* l = new TLabel(this, this);
        l->SetCaption(Caption);
        l->SetBounds(12, Y + 3, 120, 18);
        auto* e = new TssEdit(this, this);
        e->SetName(Name);
        e->SetInputMode(imX_Konzai);
        e->SetMaxLenMoji(80);
        e->SetBounds(136, Y, 330, 24);
        // Both fields share this handler, because the current hit and the usable buttons depend on
        // the two names together.
        e->OnChange = [this](TObject*) { NamesChanged(); };
        return e;
    };
    aseFind = row(QStringLiteral("[旧]市町村名："), QStringLiteral("aseFind"), 12);
    aseReplace = row(QStringLiteral("[新]市町村名："), QStringLiteral("aseReplace"), 44);
    auto button = [this](const QString& Name, const QString& Caption, int X) {
        auto* b = new TssButton(this, this);
        b->SetName(Name);
        b->SetCaption(PadText(Caption, 12, false));
        b->SetBounds(X, 100, 110, 32);
        return b;
    };
    btnF1 = button(QStringLiteral("btnF1"), QStringLiteral("検索開始"), 8);
    btnF2 = button(QStringLiteral("btnF2"), QStringLiteral("変更"), 126);
    btnF3 = button(QStringLiteral("btnF3"), QStringLiteral("残り全て変更"), 244);
    btnF4 = button(QStringLiteral("btnF4"), QStringLiteral("処理終了"), 362);
    btnF1->OnClick = [this](TObject*) { Search(); };
    btnF2->OnClick = [this](TObject*) { Change(); };
    btnF3->OnClick = [this](TObject*) { ChangeAll(); };
    btnF4->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}

TFMQBAPCtiReplace::~TFMQBAPCtiReplace()
{
    DoDestroy();
}

// The result is 13 however the dialog was closed, so it does not tell whether anything was
// changed.
Word TFMQBAPCtiReplace::Execute(TFMQBIPCHGCSTMADRS* Form, int /*LK_Row*/)
{
    FForm = Form;
    ShowModal();
    return 13;
}

void TFMQBAPCtiReplace::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    SetCaption(QStringLiteral("市町村名の変更"));
    if (FForm) {
        FForm->DspGuideMessage(
            QStringLiteral("｢市町村名の変更処理｣画面で新・旧の市町村名を入力し、｢F1検索開始｣を押してください。"));
        FForm->FFirst = true;
        // Centres the dialog over the address screen. Search and ChangeAll later move it up to
        // that screen's top left corner.
        move(FForm->geometry().center() - rect().center());
    }
    btnF1->SetEnabled(false);
    btnF2->SetEnabled(false);
    btnF3->SetEnabled(false);
    aseFind->SetFocus();
}

// Puts the search back to row 0, column 1 and marks it as a first search. Changing one hit is
// barred until Search has found one for the new text. Searching needs the old name, and changing
// all needs both names.
void TFMQBAPCtiReplace::NamesChanged()
{
    if (FForm)
        FForm->FFirst = true;
    btnF1->SetCaption(PadText(QStringLiteral("検索開始"), 12, false));
    btnF2->SetEnabled(false);
    FFoundRow = 0;
    FFoundCol = 1;
    btnF1->SetEnabled(!aseFind->Text().isEmpty());
    btnF3->SetEnabled(!aseFind->Text().isEmpty() && !aseReplace->Text().isEmpty());
}

void TFMQBAPCtiReplace::Search()
{
    if (!FForm)
        return;
    if (isVisible() && FForm->isVisible()) {
        // Both as windows stand, frames included: move() places the frame.
        const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        move(FForm->pos() + QPoint(0, title));
    }
    // The column goes in as the starting point and comes back as the place of the hit. Working on
    // a copy keeps FFoundCol unchanged when nothing is found.
    int col = FFoundCol;
    const int row = FForm->FindAddress(FFoundRow, col, aseFind->Text());
    if (row < 0) {
        btnF1->SetEnabled(false);
        btnF2->SetEnabled(false);
        btnF3->SetEnabled(false);
        InfoMessage(QStringLiteral("検索条件に該当する文字列は見つかりませんでした。"));
        return;
    }
    FFoundRow = row;
    FFoundCol = col;
    btnF1->SetCaption(PadText(QStringLiteral("次を検索"), 12, false));
    btnF2->SetEnabled(true);
    // From now on the screen is told that a hit exists, until NamesChanged or a new showing sets
    // the flag again.
    FForm->FFirst = false;
}

void TFMQBAPCtiReplace::Change()
{
    if (!FForm)
        return;
    FForm->ReplaceAddress(aseFind->Text(), aseReplace->Text());
    int col = FFoundCol;
    // The next search starts right after the replaced hit.
    col = FFoundCol + int(aseReplace->Text().size()) - int(aseFind->Text().size());
    const int row = FForm->FindAddress(FFoundRow, col, aseFind->Text());
    // No further hit after a change means the work is done, so the message reports completion and
    // not a failed search.
    if (row < 0) {
        InfoMessage(QStringLiteral("変更処理は完了しました。"));
        btnF1->SetEnabled(false);
        btnF2->SetEnabled(false);
        btnF3->SetEnabled(false);
        return;
    }
    FFoundRow = row;
    FFoundCol = col;
}

void TFMQBAPCtiReplace::ChangeAll()
{
    if (!FForm)
        return;
    if (isVisible() && FForm->isVisible()) {
        // Both as windows stand, frames included: move() places the frame.
        const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        move(FForm->pos() + QPoint(0, title));
    }
    const int n = FForm->ReplaceAllAddress(FFoundRow, FFoundCol, aseFind->Text(), aseReplace->Text());
    if (n == 0)
        InfoMessage(QStringLiteral("検索条件に該当する文字列は見つかりませんでした。"));
    else
        InfoMessage(QStringLiteral("検索条件に該当する文字列を%1件変更しました。").arg(n));
    // Nothing is left to search for these names, so the buttons stay off until one of the fields
    // is edited.
    btnF1->SetEnabled(false);
    btnF2->SetEnabled(false);
    btnF3->SetEnabled(false);
}

void TFMQBAPCtiReplace::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Shift.Empty() && Key >= VK_F1 && Key <= VK_F4) {
        TssButton* b = Key == VK_F1 ? btnF1 : Key == VK_F2 ? btnF2 : Key == VK_F3 ? btnF3 : btnF4;
        // The key is used up even if its button is disabled, so F1 to F4 do not reach the base
        // form from here.
        Key = 0;
        if (b->isEnabled())
            b->Click();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
