#include "slips/QBIPAZUSOKO.h"

#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "core/TDMQB_MASTER.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "slips/QBSlipDialogHooks.h"

namespace {

QString azuSokoRes(int Id, const QString& Fallback)
{
    const QString s = LoadStr(Id);
    return s.isEmpty() ? Fallback : s;
}

} // namespace

TFMQBIPAZUSOKO::TFMQBIPAZUSOKO(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBIPAZUSOKO"));
    SetClientSize(470, 200);

    auto* cap = new TPanel(this, this);
    cap->SetCaption(QStringLiteral("倉庫"));
    cap->SetBounds(12, 14, 70, 28);
    edtSokoCD = new TssEdit(this, this);
    edtSokoCD->SetName(QStringLiteral("edtSokoCD"));
    edtSokoCD->SetInputMode(imNumeric);
    edtSokoCD->SetAlignment(TAlignment::taRightJustify);
    edtSokoCD->SetMaxLenSeisu(6);
    edtSokoCD->SetMaxLenSyosu(0);
    edtSokoCD->SetMaxLenMoji(6);
    edtSokoCD->SetNumFormat(QStringLiteral("000000"));
    edtSokoCD->SetNumLimitMin_str(QStringLiteral("0"));
    edtSokoCD->SetNumLimitMax_str(QStringLiteral("999999"));
    edtSokoCD->SetNumSpaceOK(true);
    edtSokoCD->SetHint(QStringLiteral("倉庫コード"));
    edtSokoCD->SetBounds(86, 14, 80, 28);
    btnSoko = new TButton(this, this);
    btnSoko->SetName(QStringLiteral("btnSoko"));
    btnSoko->SetBounds(170, 14, 50, 28);
    btnSoko->SetTabStop(false);
    pnlSokoNM = new TPanel(this, this);
    pnlSokoNM->SetName(QStringLiteral("pnlSokoNM"));
    pnlSokoNM->SetBevelOuter(TPanelBevel::bvLowered);
    pnlSokoNM->Alignment = TAlignment::taLeftJustify;
    pnlSokoNM->SetColor(clWhite);
    pnlSokoNM->SetBounds(224, 14, 234, 28);

    msgBar = new TaaMessageBar(this, this);
    msgBar->SetName(QStringLiteral("msgBar"));
    msgBar->SetBounds(12, 52, 446, 90);

    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetBounds(130, 154, 100, 32);
    btnOK->OnClick = [this](TObject*) {
        FRetKey = 13;
        Close();
    };
    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetBounds(240, 154, 100, 32);
    btnCancel->Cancel = true;
    btnCancel->OnClick = [this](TObject*) {
        FRetKey = 3;
        Close();
    };

    edtSokoCD->OnEnter = [this](TObject*) { FOldValue = edtSokoCD->Text(); };
    edtSokoCD->OnExit = [this](TObject*) { SokoExit(); };
    btnSoko->OnClick = [this](TObject*) { ShowSokoList(); };

    DoCreate();
}

TFMQBIPAZUSOKO::~TFMQBIPAZUSOKO()
{
    DoDestroy();
}

void TFMQBIPAZUSOKO::Start(bool Input, const QString& LK_Mode, int LK_SokoCD, const QString& LK_SokoNM)
{
    FRetKey = 0;
    FIsInputMode = Input;
    FMode = LK_Mode;
    edtSokoCD->Clear();
    pnlSokoNM->SetCaption(QString());
    if (!LK_SokoNM.isEmpty())
        ShowSoko(LK_SokoCD, LK_SokoNM);
}

Word TFMQBIPAZUSOKO::Execute_Input(const QString& LK_Mode, int& LK_SokoCD, QString& LK_SokoNM)
{
    Start(true, LK_Mode, LK_SokoCD, LK_SokoNM);
    ShowModal();
    if (FRetKey == 13) {
        LK_SokoCD = edtSokoCD->Text().trimmed().isEmpty() ? 0 : edtSokoCD->AsInteger();
        LK_SokoNM = pnlSokoNM->Caption();
    }
    return FRetKey;
}

Word TFMQBIPAZUSOKO::Execute_Comfirm(const QString& LK_Mode, int LK_SokoCD, const QString& LK_SokoNM)
{
    Start(false, LK_Mode, LK_SokoCD, LK_SokoNM);
    ShowModal();
    return FRetKey;
}

void TFMQBIPAZUSOKO::ShowSoko(int Code, const QString& Name)
{
    edtSokoCD->SetAsInteger(Code);
    pnlSokoNM->SetCaption(Name);
}

void TFMQBIPAZUSOKO::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    btnSoko->SetCaption(azuSokoRes(923, QStringLiteral("一覧")));
    const bool t = FMode == QLatin1String("T");
    if (FIsInputMode) {
        btnOK->SetCaption(azuSokoRes(920, QStringLiteral("ＯＫ")));
        btnCancel->SetCaption(azuSokoRes(921, QStringLiteral("ｷｬﾝｾﾙ")));
        btnOK->SetVisible(true);
        btnSoko->SetVisible(true);
        edtSokoCD->SetEnabled(true);
        msgBar->SetImageType(TssMsgBarImageType::itHeart);
        SetCaption(t ? QStringLiteral("預かり在庫売上の倉庫の入力") : QStringLiteral("預かり在庫仕入の倉庫の入力"));
        msgBar->SetCaption(t ? azuSokoRes(1116, QString()) : azuSokoRes(1124, QString()));
    } else {
        btnCancel->SetCaption(azuSokoRes(949, QStringLiteral("確認終了")));
        btnOK->SetVisible(false);
        btnSoko->SetVisible(false);
        edtSokoCD->SetEnabled(false);
        msgBar->SetImageType(TssMsgBarImageType::itSpade);
        SetCaption(t ? QStringLiteral("預かり在庫売上の倉庫の確認") : QStringLiteral("預かり在庫仕入の倉庫の確認"));
        msgBar->SetCaption(t ? azuSokoRes(1119, QString()) : azuSokoRes(1125, QString()));
    }
}

void TFMQBIPAZUSOKO::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    if (FIsInputMode)
        edtSokoCD->SetFocus();
    else
        btnCancel->SetFocus();
}

bool TFMQBIPAZUSOKO::IsValidSoko(int Code, QString& Name) const
{
    Name.clear();
    if (!DMQB_MASTER)
        return false;
    int kind = 0;
    QString n;
    if (!DMQB_MASTER->GetName_SOKOMSTR(Code, n, kind))
        return false;
    const int want = FMode == QLatin1String("T") ? 2 : FMode == QLatin1String("S") ? 3 : -1;
    if (kind != want)
        return false;
    Name = n;
    return true;
}

void TFMQBIPAZUSOKO::SokoExit()
{
    const QString text = edtSokoCD->Text().trimmed();
    // An emptied field (or 0) is taken however it is left; only a code
    // gets its value on entering back after F1.
    const int code = text.isEmpty() || !edtSokoCD->isGoodNumeric() ? 0 : edtSokoCD->AsInteger();
    if (code == 0) {
        edtSokoCD->Clear();
        pnlSokoNM->SetCaption(QString());
        return;
    }
    if (FLastKey == VK_F1) {
        edtSokoCD->SetText(FOldValue);
        edtSokoCD->SetFocus();
        return;
    }
    QString name;
    if (IsValidSoko(code, name)) {
        ShowSoko(code, name);
        return;
    }
    const int old = FOldValue.trimmed().isEmpty() ? 0 : FOldValue.trimmed().toInt();
    if (old != 0) {
        if (old != code) {
            edtSokoCD->SetText(FOldValue);
            edtSokoCD->SetFocus();
        }
        return;
    }
    edtSokoCD->Clear();
    pnlSokoNM->SetCaption(QString());
    edtSokoCD->SetFocus();
}

void TFMQBIPAZUSOKO::ShowSokoList()
{
    if (!FIsInputMode)
        return;
    if (!QBSlipDialogHooks().SokoList) {
        QBSlipDialogMissing(QStringLiteral("倉庫一覧"));
        edtSokoCD->SetFocus();
        return;
    }
    int code = edtSokoCD->Text().trimmed().isEmpty() ? 0 : edtSokoCD->AsInteger();
    const unsigned kinds = FMode == QLatin1String("T") ? sokoCustomer : sokoSupplier;
    if (QBSlipDialogHooks().SokoList(this, kinds, code) == 13) {
        // The chosen code is checked as a typed one.
        edtSokoCD->SetAsInteger(code);
        if (FLastKey == VK_F1)
            FLastKey = 0;
        SokoExit();
    }
    edtSokoCD->SetFocus();
}

void TFMQBIPAZUSOKO::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F1 && Shift.Empty() && focusWidget() == edtSokoCD) {
        // F1 in the code field goes nowhere, but is remembered: leaving
        // the field after it puts back the code it had on entering.
        FLastKey = VK_F1;
        Key = 0;
        return;
    }
    if (Key == VK_F2 && Shift.Empty() && focusWidget() == edtSokoCD) {
        FLastKey = VK_F2;
        Key = 0;
        ShowSokoList();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
