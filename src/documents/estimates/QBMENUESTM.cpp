#include "documents/estimates/QBMENUESTM.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBFolders.h"

#include <QPixmap>

namespace {

QString MeBgrColor(int Bgr)
{
    return QStringLiteral("background-color: rgb(%1, %2, %3);").arg(Bgr & 0xFF).arg((Bgr >> 8) & 0xFF).arg((Bgr >> 16) & 0xFF);
}

} // namespace

TFMQBMENUIPESTM::TFMQBMENUIPESTM(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBMENUIPESTM"));
    SetCaption(QStringLiteral("入力方式の選択"));
    SetClientSize(400, 300);
    auto button = [this](const char* Name, const char* Caption, int Y, int No) {
        auto* b = new TssButton(this, this);
        b->SetName(QString::fromLatin1(Name));
        b->SetCaption(QString::fromUtf8(Caption));
        b->SetBounds(30, Y, 340, 44);
        b->OnClick = [this, No](TObject*) { Choose(No); };
        return b;
    };
    btn001 = button("btn001", " 1 一覧入力方式              ", 14, 1);
    btn002 = button("btn002", " 2 コード入力方式            ", 64, 2);
    btn003 = button("btn003", " 3 既存の見積書からの複写　  ", 114, 3);
    pnlMsg = new TPanel(this, this);
    pnlMsg->SetName(QStringLiteral("pnlMsg"));
    pnlMsg->setGeometry(0, 170, 400, 54);
    pnlMsg->setStyleSheet(MeBgrColor(15790320));
    imgHeart = new TLabel(this, pnlMsg);
    imgHeart->setObjectName(QStringLiteral("imgHeart"));
    imgHeart->setGeometry(30, 15, 24, 24);
    const QPixmap heart(GetProgramFolder() + QStringLiteral("/BMP/HEART.BMP"));
    if (!heart.isNull())
        imgHeart->setPixmap(heart.scaled(20, 20, Qt::KeepAspectRatio));
    lblMsg = new TLabel(this, pnlMsg);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->SetCaption(QStringLiteral("番号で選択してください。"));
    lblMsg->setGeometry(60, 15, 220, 24);
    pnlMenu = new TPanel(this, pnlMsg);
    pnlMenu->SetName(QStringLiteral("pnlMenu"));
    pnlMenu->setGeometry(290, 10, 80, 34);
    edtMenu = new TssEdit(this, pnlMenu);
    edtMenu->SetName(QStringLiteral("edtMenu"));
    edtMenu->SetMaxLength(2);
    edtMenu->setGeometry(4, 3, 72, 28);
    pnlButtons = new TPanel(this, this);
    pnlButtons->SetName(QStringLiteral("pnlButtons"));
    pnlButtons->setGeometry(0, 224, 400, 76);
    pnlButtons->setStyleSheet(MeBgrColor(14019296));
    btnF10 = new TssButton(this, pnlButtons);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->SetCaption(LoadStr(728).isEmpty() ? QStringLiteral("ﾌﾙﾒﾆｭｰ") : LoadStr(728));
    btnF10->SetBounds(270, 20, 110, 36);
    btnF10->OnClick = [this](TObject*) { FullMenu(); };
    edtMenu->OnEnter = [this](TObject*) { pnlMenu->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 153);")); };
    edtMenu->OnExit = [this](TObject*) { pnlMenu->setStyleSheet(QString()); };
    DoCreate();
}

TFMQBMENUIPESTM::~TFMQBMENUIPESTM() { DoDestroy(); }

Word TFMQBMENUIPESTM::Execute(int& LK_MenuNo)
{
    FMenuNo = 0;
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_MenuNo = FMenuNo;
    return RetKey;
}

void TFMQBMENUIPESTM::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    edtMenu->setFocus();
}

void TFMQBMENUIPESTM::Choose(int No)
{
    FMenuNo = No;
    RetKey = 13;
    SetModalResult(mrOk);
    Close();
}

void TFMQBMENUIPESTM::FullMenu()
{
    RetKey = 121;
    SetModalResult(mrCancel);
    Close();
}

void TFMQBMENUIPESTM::EnterNumber()
{
    bool ok = false;
    const QString t = edtMenu->Text().trimmed();
    const int n = t.toInt(&ok);
    if (ok && !t.isEmpty() && n == 0) {
        FullMenu();
        return;
    }
    if (ok && n >= 1 && n <= 3) {
        Choose(n);
        return;
    }
    edtMenu->SetText(QString());
    edtMenu->setFocus();
}

void TFMQBMENUIPESTM::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && edtMenu->hasFocus()) {
        Key = 0;
        EnterNumber();
        return;
    }
    if (Key == VK_F10) {
        Key = 0;
        FullMenu();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
