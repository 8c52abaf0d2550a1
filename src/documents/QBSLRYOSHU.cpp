#include "documents/QBSLRYOSHU.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "documents/QBMCRYOSHU.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBFolders.h"
#include "shell/TLK_EXEINFO.h"

#include <QPixmap>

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

TFMQBSLRYOSHU::TFMQBSLRYOSHU(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBSLRYOSHU"));
    SetCaption(QStringLiteral("領収書の印刷"));
    SetClientSize(420, 300);
    auto big = [this](const char* Name, const QString& Cap, int Y) {
        auto* b = new TssButton(this, this);
        b->SetName(QString::fromLatin1(Name));
        b->SetCaption(Cap);
        b->SetBounds(30, Y, 360, 46);
        return b;
    };
    btnNyukin = big("btnNyukin", QStringLiteral(" 1 入金額の領収書"), 16);
    btnGenuri = big("btnGenuri", QStringLiteral(" 2 現金売上額の領収書"), 70);
    btnSeikyu = big("btnSeikyu", QStringLiteral(" 3 請求額の領収書"), 124);
    imgHeart = new TLabel(this, this);
    imgHeart->setObjectName(QStringLiteral("imgHeart"));
    imgHeart->setGeometry(30, 190, 24, 24);
    const QPixmap heart(GetProgramFolder() + QStringLiteral("/BMP/HEART.BMP"));
    if (!heart.isNull())
        imgHeart->setPixmap(heart.scaled(20, 20, Qt::KeepAspectRatio));
    lblGuide = new TLabel(this, this);
    lblGuide->setObjectName(QStringLiteral("lblGuide"));
    lblGuide->SetCaption(QStringLiteral("番号で選択してください。"));
    lblGuide->setGeometry(58, 190, 240, 24);
    pnlMenu = new TPanel(this, this);
    pnlMenu->SetName(QStringLiteral("pnlMenu"));
    pnlMenu->setGeometry(310, 184, 80, 34);
    edtMenu = new TssEdit(this, pnlMenu);
    edtMenu->SetName(QStringLiteral("edtMenu"));
    edtMenu->SetMaxLength(2);
    edtMenu->setGeometry(4, 3, 72, 28);
    btnF10 = new TssButton(this, this);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->SetCaption(QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    btnF10->SetBounds(290, 250, 100, 36);
    btnNyukin->OnClick = [this](TObject*) { Choose(1); };
    btnGenuri->OnClick = [this](TObject*) { Choose(2); };
    btnSeikyu->OnClick = [this](TObject*) { Choose(3); };
    btnF10->OnClick = [this](TObject*) {
        FChoice = 0;
        SetModalResult(mrCancel);
        Close();
    };
    edtMenu->OnEnter = [this](TObject*) { pnlMenu->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 153);")); };
    edtMenu->OnExit = [this](TObject*) { pnlMenu->setStyleSheet(QString()); };
}

TFMQBSLRYOSHU::~TFMQBSLRYOSHU() = default;

int TFMQBSLRYOSHU::Execute(int /*LK_MenuNo*/)
{
    FChoice = 0;
    edtMenu->setFocus();
    ShowModal();
    const QString word = ChoiceWord(FChoice);
    if (!word.isEmpty()) {
        TComponent* owner = Owner();
        if (SlRyoshuOpenFunc()) {
            SlRyoshuOpenFunc()(owner, word);
        } else {
            auto* c = TFMWGPR_001::Create<TFMQBMCRYOSHU>(owner);
            c->Execute(word);
        }
    }
    return FChoice;
}

void TFMQBSLRYOSHU::Choose(int No)
{
    FChoice = No;
    SetModalResult(mrOk);
    Close();
}

void TFMQBSLRYOSHU::EnterNumber()
{
    bool ok = false;
    const int n = edtMenu->Text().trimmed().toInt(&ok);
    if (ok && n == 0) {
        FChoice = 0;
        SetModalResult(mrCancel);
        Close();
        return;
    }
    if (ok && n >= 1 && n <= 3) {
        Choose(n);
        return;
    }
    edtMenu->SetText(QString());
    edtMenu->setFocus();
}

void TFMQBSLRYOSHU::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && Shift.Empty() && edtMenu->hasFocus()) {
        Key = 0;
        EnterNumber();
        return;
    }
    if (Key == VK_F10 && Shift.Empty()) {
        Key = 0;
        btnF10->Click();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
