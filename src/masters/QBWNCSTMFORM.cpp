#include "masters/QBWNCSTMFORM.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TLK_EXEINFO.h"

#include <QGroupBox>

TFMQBWNCSTMFORM::TFMQBWNCSTMFORM(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBWNCSTMFORM"));
    setProperty("QBClassName", QStringLiteral("TFMQBWNCSTMFORM"));
    SetCaption(QStringLiteral("印刷フォームの指定"));
    SetClientSize(420, 176);

    gbPrtForm = new QGroupBox(QStringLiteral("印刷フォーム"), this);
    gbPrtForm->setObjectName(QStringLiteral("gbPrtForm"));
    gbPrtForm->setGeometry(12, 8, 396, 110);

    lblNouhin = new TLabel(this, gbPrtForm);
    lblNouhin->SetName(QStringLiteral("lblNouhin"));
    lblNouhin->SetCaption(QStringLiteral("納品書"));
    lblNouhin->SetBounds(16, 30, 70, 24);
    cmbNouhin = new TssComboBox(this, gbPrtForm);
    cmbNouhin->SetName(QStringLiteral("cmbNouhin"));
    cmbNouhin->SetStyle(csDropDownList);
    cmbNouhin->SetBounds(90, 28, 290, 28);

    lblSeikyu = new TLabel(this, gbPrtForm);
    lblSeikyu->SetName(QStringLiteral("lblSeikyu"));
    lblSeikyu->SetCaption(QStringLiteral("請求書"));
    lblSeikyu->SetBounds(16, 68, 70, 24);
    cmbSeikyu = new TssComboBox(this, gbPrtForm);
    cmbSeikyu->SetName(QStringLiteral("cmbSeikyu"));
    cmbSeikyu->SetStyle(csDropDownList);
    cmbSeikyu->SetBounds(90, 66, 290, 28);

    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetBounds(100, 130, 100, 32);
    btnOK->OnClick = [this](TObject* S) { btnOKClick(S); };
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetBounds(220, 130, 100, 32);
    btnCancel->OnClick = [this](TObject* S) { btnOKClick(S); };

    NouhinSEQList = new TStringList();
    SeikyuSEQList = new TStringList();
    DoCreate();
}

TFMQBWNCSTMFORM::~TFMQBWNCSTMFORM()
{
    DoDestroy();
}

void TFMQBWNCSTMFORM::FormDestroy(TObject* Sender)
{
    delete NouhinSEQList;
    NouhinSEQList = nullptr;
    delete SeikyuSEQList;
    SeikyuSEQList = nullptr;
    TFMWGPR_031::FormDestroy(Sender);
}

Word TFMQBWNCSTMFORM::Execute()
{
    RetKey = 3;
    ShowModal();
    return RetKey;
}

void TFMQBWNCSTMFORM::FillList(TssComboBox* Combo, TStringList* SeqList, int Kind, int Current)
{
    Combo->Clear();
    SeqList->Clear();
    QStringList items{QStringLiteral("自社に従う")};
    SeqList->Add(QStringLiteral("0"));
    TFDQuery q;
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT LAYOUT_NM, LAYOUT_SEQ FROM QB_PRLAYOUT WHERE KND_LAYOUT = :PKND_LAYOUT"
                                  " AND LAYOUT_SEQ > 0 AND IS_AVAILABLE = 1 ORDER BY DSP_ORDER"));
    q.ParamByName(QStringLiteral("PKND_LAYOUT"))->AsInteger = Kind;
    q.Open();
    for (; !q.Eof(); q.Next()) {
        items << q.FieldByName(QStringLiteral("LAYOUT_NM"))->GetAsString();
        SeqList->Add(QString::number(q.FieldByName(QStringLiteral("LAYOUT_SEQ"))->GetAsInteger()));
    }
    q.Close();
    Combo->SetItems(items);
    // A layout that is no longer offered shows the own-company setting.
    const int at = SeqList->IndexOf(QString::number(Current));
    Combo->SetItemIndex(at < 0 ? 0 : at);
}

void TFMQBWNCSTMFORM::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    FillList(cmbNouhin, NouhinSEQList, 1, DV_LAYOUT_SEQ);
    FillList(cmbSeikyu, SeikyuSEQList, 2, BL_LAYOUT_SEQ);
    FReadOnly = TLK_EXEINFO.PcRole == 1 || !CanUpdateMenu(FMenuString);
    if (FReadOnly) {
        const int n = cmbNouhin->ItemIndex(), b = cmbSeikyu->ItemIndex();
        cmbNouhin->SetStyle(csSimple);
        cmbSeikyu->SetStyle(csSimple);
        cmbNouhin->SetItemIndex(n);
        cmbSeikyu->SetItemIndex(b);
        gbPrtForm->setEnabled(false);
        btnOK->setVisible(false);
        btnCancel->SetCaption(QStringLiteral("確認終了"));
        btnCancel->SetFocus();
    } else {
        cmbNouhin->SetFocus();
    }
}

void TFMQBWNCSTMFORM::btnOKClick(TObject* Sender)
{
    if (Sender == btnOK && !FReadOnly) {
        const auto seq = [](TStringList* L, int I) { return I >= 0 && I < L->Count() ? L->Strings(I).toInt() : 0; };
        DV_LAYOUT_SEQ = seq(NouhinSEQList, cmbNouhin->ItemIndex());
        BL_LAYOUT_SEQ = seq(SeikyuSEQList, cmbSeikyu->ItemIndex());
        RetKey = 13;
    } else {
        RetKey = 3;
    }
    Close();
}
