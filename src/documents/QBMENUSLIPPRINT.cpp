#include "documents/QBMENUSLIPPRINT.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBFolders.h"
#include "shell/TLK_EXEINFO.h"

#include <QPixmap>

namespace {

TFMQBMENUSLIPPRINT::TShowModalFunc& MenuSlipPrintModalFunc()
{
    static TFMQBMENUSLIPPRINT::TShowModalFunc F;
    return F;
}

} // namespace

void TFMQBMENUSLIPPRINT::SetShowModalFunc(TShowModalFunc Func) { MenuSlipPrintModalFunc() = std::move(Func); }

TFMQBMENUSLIPPRINT::TFMQBMENUSLIPPRINT(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBMENUSLIPPRINT"));
    SetCaption(QStringLiteral("納品書／領収書の印刷"));
    SetClientSize(360, 250);
    btnDlv = new TssButton(this, this);
    btnDlv->SetName(QStringLiteral("btnDlv"));
    btnDlv->SetCaption(QStringLiteral(" 1 納品書印刷"));
    btnDlv->SetBounds(20, 16, 320, 44);
    btnRct = new TssButton(this, this);
    btnRct->SetName(QStringLiteral("btnRct"));
    btnRct->SetCaption(QStringLiteral(" 2 領収書印刷"));
    btnRct->SetBounds(20, 68, 320, 44);
    imgHeart = new TLabel(this, this);
    imgHeart->setObjectName(QStringLiteral("imgHeart"));
    imgHeart->setGeometry(20, 128, 24, 24);
    const QPixmap heart(GetProgramFolder() + QStringLiteral("/BMP/HEART.BMP"));
    if (!heart.isNull())
        imgHeart->setPixmap(heart.scaled(20, 20, Qt::KeepAspectRatio));
    lblGuide = new TLabel(this, this);
    lblGuide->setObjectName(QStringLiteral("lblGuide"));
    lblGuide->SetCaption(QStringLiteral("番号で選択してください。"));
    lblGuide->setGeometry(48, 128, 220, 24);
    pnlMenu = new TPanel(this, this);
    pnlMenu->SetName(QStringLiteral("pnlMenu"));
    pnlMenu->setGeometry(270, 124, 70, 34);
    edtMenu = new TssEdit(this, pnlMenu);
    edtMenu->SetName(QStringLiteral("edtMenu"));
    edtMenu->SetMaxLength(2);
    edtMenu->setGeometry(4, 3, 62, 28);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    btnCancel->SetBounds(240, 196, 100, 36);
    btnDlv->OnClick = [this](TObject*) { Choose(1); };
    btnRct->OnClick = [this](TObject*) { Choose(2); };
    btnCancel->OnClick = [this](TObject*) {
        ReturnKey = 3;
        SetModalResult(mrCancel);
        Close();
    };
    edtMenu->OnEnter = [this](TObject*) { pnlMenu->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 153);")); };
    edtMenu->OnExit = [this](TObject*) { pnlMenu->setStyleSheet(QString()); };
}

TFMQBMENUSLIPPRINT::~TFMQBMENUSLIPPRINT() = default;

Word TFMQBMENUSLIPPRINT::Execute(int LK_DispMenu, int& LK_MenuNo)
{
    ReturnKey = 3;
    FMenuNo = 0;
    btnDlv->setEnabled((LK_DispMenu == 1 || LK_DispMenu == 2) && CanOutputMenu(QStringLiteral("Y3_1")));
    btnRct->setEnabled((LK_DispMenu == 1 || LK_DispMenu == 3) && CanOutputMenu(QStringLiteral("Y3_2")));
    edtMenu->setFocus();
    if (MenuSlipPrintModalFunc())
        MenuSlipPrintModalFunc()(this);
    else
        ShowModal();
    if (ReturnKey == 13)
        LK_MenuNo = FMenuNo;
    return ReturnKey;
}

void TFMQBMENUSLIPPRINT::Choose(int No)
{
    FMenuNo = No;
    ReturnKey = 13;
    SetModalResult(mrOk);
    Close();
}

void TFMQBMENUSLIPPRINT::EnterNumber()
{
    bool ok = false;
    const QString t = edtMenu->Text().trimmed();
    const int n = t.toInt(&ok);
    if (ok && n == 0) {
        ReturnKey = 3;
        SetModalResult(mrCancel);
        Close();
        return;
    }
    if (ok && n == 1 && btnDlv->isEnabled()) {
        Choose(1);
        return;
    }
    if (ok && n == 2 && btnRct->isEnabled()) {
        Choose(2);
        return;
    }
    edtMenu->SetText(QString());
    edtMenu->setFocus();
}

void TFMQBMENUSLIPPRINT::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && edtMenu->hasFocus()) {
        Key = 0;
        EnterNumber();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
