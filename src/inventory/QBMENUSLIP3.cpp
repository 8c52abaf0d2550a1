#include "inventory/QBMENUSLIP3.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssEditBase.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"

TFMQBMENUIPSLIP3::TFMQBMENUIPSLIP3(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBMENUIPSLIP3"));
    setProperty("QBClassName", QStringLiteral("TFMQBMENUIPSLIP3"));
    SetCaption(QStringLiteral("入力方式の選択"));
    const int rowH = 34, w = 340;
    SetClientSize(w, 24 + 2 * (rowH + 6) + 84);
    pnlButtons = new TPanel(this, this);
    pnlButtons->SetName(QStringLiteral("pnlButtons"));
    pnlButtons->SetBevelOuter(TPanelBevel::bvNone);
    pnlButtons->SetBounds(0, 0, w, 24 + 2 * (rowH + 6));
    static const char16_t* const captions[] = {u" 1 一覧入力方式              ", u" 2 コード入力方式            "};
    TssButton** buttons[] = {&btn001, &btn002};
    for (int i = 0; i < 2; ++i) {
        auto* b = new TssButton(this, pnlButtons);
        b->SetName(QStringLiteral("btn00%1").arg(i + 1));
        b->SetCaption(QString::fromUtf16(captions[i]));
        b->SetBounds(24, 12 + i * (rowH + 6), w - 48, rowH);
        b->OnClick = [this, i](TObject*) { Choose(i + 1); };
        *buttons[i] = b;
    }
    pnlBottom = new TPanel(this, this);
    pnlBottom->SetName(QStringLiteral("pnlBottom"));
    pnlBottom->SetBevelOuter(TPanelBevel::bvNone);
    pnlBottom->SetBounds(0, pnlButtons->height(), w, height() - pnlButtons->height());
    lblMessage = new TLabel(this, pnlBottom);
    lblMessage->SetName(QStringLiteral("lblMessage"));
    lblMessage->SetBounds(12, 10, 220, 20);
    pnlMenu = new TPanel(this, pnlBottom);
    pnlMenu->SetName(QStringLiteral("pnlMenu"));
    pnlMenu->SetBevelOuter(TPanelBevel::bvLowered);
    pnlMenu->SetBounds(w - 64, 6, 48, 28);
    edtMenu = new TssEdit(this, pnlMenu);
    edtMenu->SetName(QStringLiteral("edtMenu"));
    edtMenu->SetInputMode(imNumeric);
    edtMenu->SetMaxLenSeisu(2);
    edtMenu->SetMaxLenSyosu(0);
    edtMenu->SetNumSpaceOK(true);
    edtMenu->SetNumFormat(QStringLiteral("0."));
    edtMenu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtMenu->SetBounds(3, 3, 42, 22);
    edtMenu->OnEnter = [this](TObject*) { pnlMenu->SetColor(TssUIConfig::GetInstance()->ActiveEditBackColor()); };
    edtMenu->OnExit = [this](TObject*) { pnlMenu->SetColor(pnlBottom->Color()); };
    edtMenu->OnKeyDown = [this](TObject* S, Word& K, TShiftState Sh) { edtMenuKeyDown(S, K, Sh); };
    btnF10 = new TssButton(this, pnlBottom);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->SetBounds(12, 40, 100, 30);
    btnF10->OnClick = [this](TObject* S) { btnF10Click(S); };
    DoCreate();
}

TFMQBMENUIPSLIP3::~TFMQBMENUIPSLIP3()
{
    DoDestroy();
}

Word TFMQBMENUIPSLIP3::Execute(const QString& LK_Kind, int& LK_MenuNo)
{
    FKind = LK_Kind;
    FMenuNo = 0;
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_MenuNo = FMenuNo;
    return RetKey;
}

void TFMQBMENUIPSLIP3::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    pnlBottom->SetColor(TColor(240 + 240 * 256 + 240 * 65536));
    pnlButtons->SetColor(TColor(224 + 234 * 256 + 213 * 65536));
    lblMessage->SetCaption(QStringLiteral("番号で選択してください。"));
    btnF10->SetCaption(QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    edtMenu->SetFocus();
}

void TFMQBMENUIPSLIP3::edtMenuKeyDown(TObject* Sender, Word& Key, TShiftState /*Shift*/)
{
    if (Key == VK_F10) {
        Key = 0;
        btnF10Click(Sender);
        return;
    }
    if (Key != VK_RETURN)
        return;
    Key = 0;
    const QString text = edtMenu->Text().trimmed();
    bool ok = true;
    const int value = text.isEmpty() ? -1 : text.toInt(&ok);
    if (!ok || text.isEmpty())
        return; // not a number: nothing
    if (value == 0) {
        btnF10Click(Sender);
        return;
    }
    if (value == 1 || value == 2) {
        Choose(value);
        return;
    }
    edtMenu->Clear();
    edtMenu->SetFocus();
}

void TFMQBMENUIPSLIP3::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if ((Key == VK_RETURN || Key == VK_F10) && edtMenu->hasFocus()) {
        edtMenuKeyDown(edtMenu, Key, Shift);
        return;
    }
    if (Key == VK_F10) {
        Key = 0;
        btnF10Click(this);
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBMENUIPSLIP3::Choose(int No)
{
    FMenuNo = No;
    RetKey = 13;
    Close();
}

void TFMQBMENUIPSLIP3::btnF10Click(TObject* /*Sender*/)
{
    RetKey = 121;
    Close();
}
