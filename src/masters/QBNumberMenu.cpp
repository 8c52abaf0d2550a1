/*
 * Turns button clicks and typed numbers into one call of Choose, which the derived menu
 * implements. A derived constructor calls MakeChoice once per button, in number order, and
 * MakeNumberRow for the entry field. Enter in that field goes through FormKeyDown to EnterNumber,
 * which checks the number against the list of buttons made.
 */
#include "masters/QBNumberMenu.h"

#include "shell/TFMWGPR_011.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssEditBase.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBFolders.h"

#include <QPixmap>

TFMQBNumberMenu::TFMQBNumberMenu(TComponent* AOwner) : TFMWGPR_031(AOwner) {}

TFMQBNumberMenu::~TFMQBNumberMenu() = default;

TssButton* TFMQBNumberMenu::MakeChoice(const char* Name, const QString& Caption, int X, int Y, int W, int H)
{
    auto* b = new TssButton(this, this);
    b->SetName(QString::fromLatin1(Name));
    b->SetCaption(Caption);
    b->SetBounds(X, Y, W, H);
    FChoices << b;
    // Taken after the append, so the first button gets 1. The click handler keeps its own copy of
    // the number, which therefore must match the button's position in FChoices.
    const int no = int(FChoices.size());
    b->OnClick = [this, no](TObject*) { Choose(no); };
    return b;
}

void TFMQBNumberMenu::MakeNumberRow(int X, int Y, int GuideW, int PanelX, int PanelW)
{
    imgHeart = new TLabel(this, this);
    imgHeart->setObjectName(QStringLiteral("imgHeart"));
    imgHeart->setGeometry(X, Y, 24, 24);
    imgHeart->setPixmap(TWGPR_HeartPicture().scaled(20, 20, Qt::KeepAspectRatio));
    lblGuide = new TLabel(this, this);
    lblGuide->setObjectName(QStringLiteral("lblGuide"));
    lblGuide->SetCaption(QStringLiteral("番号で選択してください。"));
    lblGuide->setGeometry(X + 28, Y, GuideW, 24);
    pnlMenu = new TPanel(this, this);
    pnlMenu->SetName(QStringLiteral("pnlMenu"));
    // The panel starts 4 pixels above the row and the field sits inside it with a small border:
    // with Y 170 and PanelW 60 the panel's top is 166 and the field is 52 wide.
    pnlMenu->setGeometry(PanelX, Y - 4, PanelW, 34);
    edtMenu = new TssEdit(this, pnlMenu);
    edtMenu->SetName(QStringLiteral("edtMenu"));
    // A number of two digits, or nothing.
    edtMenu->SetInputMode(imNumeric);
    edtMenu->SetMaxLenSeisu(2);
    edtMenu->SetMaxLenSyosu(0);
    edtMenu->SetNumFormat(QStringLiteral("0"));
    edtMenu->SetNumSpaceOK(true);
    edtMenu->SetNumLimitMax(99);
    edtMenu->SetMaxLenMoji(2);
    edtMenu->setGeometry(4, 3, PanelW - 8, 28);
    edtMenu->OnEnter = [this](TObject*) {
        pnlMenu->setStyleSheet(QStringLiteral("background-color: %1;")
                                   .arg(ColorToQColor(TssUIConfig::GetInstance()->ActiveEditBackColor()).name()));
    };
    edtMenu->OnExit = [this](TObject*) { pnlMenu->setStyleSheet(QString()); };
}

void TFMQBNumberMenu::EnterNumber()
{
    bool ok = false;
    // An empty field fails the conversion and leaves ok false, so it is not mistaken for 0, which
    // would end the menu. "00" does count as 0.
    const int n = edtMenu->Text().trimmed().toInt(&ok);
    if (ok && n == 0) {
        Choose(0);
        return;
    }
    // The range is tested before the list is indexed. With three buttons, 3 looks at FChoices[2],
    // while 4 falls through and empties the field.
    if (ok && n >= 1 && n <= FChoices.size() && FChoices[n - 1]->isEnabled()) {
        Choose(n);
        return;
    }
    edtMenu->SetText(QString());
    edtMenu->setFocus();
}

void TFMQBNumberMenu::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Enter is taken over only while the number field has the focus; elsewhere the base form
    // handles it. The field must exist by then, so MakeNumberRow has to have been called.
    if (Key == VK_RETURN && edtMenu->hasFocus()) {
        Key = 0;
        EnterNumber();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
