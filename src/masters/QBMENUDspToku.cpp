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

TFMMENUDspToku::TFMMENUDspToku(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMMENUDspToku"));
    setProperty("QBClassName", QStringLiteral("TFMMENUDspToku"));
    SetClientSize(440, 260);
    auto button = [this](const QString& Name, int Y) {
        auto* b = new TssButton(this, this);
        b->SetName(Name);
        b->SetBounds(40, Y, 360, 40);
        return b;
    };
    btnMenu1 = button(QStringLiteral("btnMenu1"), 16);
    btnMenu2 = button(QStringLiteral("btnMenu2"), 64);
    btnMenu3 = button(QStringLiteral("btnMenu3"), 112);
    lblGuide = new TLabel(this, this);
    lblGuide->SetName(QStringLiteral("lblGuide"));
    lblGuide->SetCaption(QStringLiteral("番号で選択してください。"));
    lblGuide->SetBounds(40, 172, 250, 20);
    pnlNo = new TPanel(this, this);
    pnlNo->SetName(QStringLiteral("pnlNo"));
    pnlNo->SetBounds(300, 166, 60, 30);
    edtNo = new TssEdit(this, pnlNo);
    edtNo->SetName(QStringLiteral("edtNo"));
    edtNo->SetInputMode(imNumeric);
    edtNo->SetMaxLenSeisu(2);
    edtNo->SetMaxLenSyosu(0);
    edtNo->SetMaxLenMoji(2);
    edtNo->SetNumSpaceOK(true);
    edtNo->SetBounds(4, 3, 52, 24);
    btnF10 = new TssButton(this, this);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->SetCaption(QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    btnF10->SetBounds(320, 216, 104, 32);
    btnMenu1->OnClick = [this](TObject*) { RunItem(1); };
    btnMenu2->OnClick = [this](TObject*) { RunItem(2); };
    btnMenu3->OnClick = [this](TObject*) { RunItem(3); };
    btnF10->OnClick = [this](TObject*) {
        FRetKey = 121;
        Close();
    };
    edtNo->OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) {
        if (Key == VK_RETURN && Shift.Empty()) {
            Key = 0;
            NumberEnter();
        }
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
    TFMWGPR_031::FormShow(Sender);
    const QString w = KindWord(FKind);
    SetCaption(QStringLiteral("%1の非表示設定").arg(w));
    btnMenu1->SetCaption(QStringLiteral("1 非表示%1の指定        ").arg(w));
    btnMenu2->SetCaption(QStringLiteral("2 非表示%1の指定解除    ").arg(w));
    btnMenu3->SetCaption(QStringLiteral("3 非表示%1の取扱いの設定").arg(w));
    edtNo->SetFocus();
}

void TFMMENUDspToku::RunItem(int No)
{
    if (No == 1 || No == 2) {
        std::unique_ptr<TFMQBDSPTOKU> f(TFMWGPR_001::Create<TFMQBDSPTOKU>(this));
        f->execute(FKind == dmkToku, No == 1);
    } else if (No == 3) {
        std::unique_ptr<TFMAPDspToku> f(new TFMAPDspToku(this));
        f->Execute(FKind);
    }
}

void TFMMENUDspToku::NumberEnter()
{
    const QString t = edtNo->Text().trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!t.isEmpty() && ok) {
        if (n == 0) {
            FRetKey = 121;
            Close();
            return;
        }
        RunItem(n);
    }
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
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
