/*
 * Builds a small modal question with two buttons and turns the way it is closed into a number.
 * Execute notes the kind and blocks in ShowModal; FormShow then words the question and the second
 * button for that kind. The button handlers set RetKey before they close the window, and Execute
 * returns it.
 */
#include "slips/QBMsgCheckSosai.h"

#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"

#include <QApplication>
#include <QStyle>

TFMQBMsgCheckSosai::TFMQBMsgCheckSosai(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBMsgCheckSosai"));
    SetCaption(QStringLiteral("確認"));
    SetClientSize(360, 130);
    imgQuestion = new TLabel(this, this);
    imgQuestion->SetName(QStringLiteral("imgQuestion"));
    imgQuestion->SetBounds(20, 16, 32, 32);
    imgQuestion->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    lblMsg = new TLabel(this, this);
    lblMsg->SetName(QStringLiteral("lblMsg"));
    lblMsg->SetBounds(64, 22, 280, 24);
    lblSysNm = new TLabel(this, this);
    lblSysNm->SetName(QStringLiteral("lblSysNm"));
    lblSysNm->SetBounds(8, 104, 80, 20);
    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->Default = true;
    btnOK->setGeometry(120, 64, 100, 28);
    btnOK->OnClick = [this](TObject*) {
        RetKey = 13;
        Close();
    };
    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->Cancel = true;
    btnCancel->setGeometry(230, 64, 120, 28);
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 3;
        Close();
    };
    DoCreate();
}

TFMQBMsgCheckSosai::~TFMQBMsgCheckSosai()
{
    DoDestroy();
}

Word TFMQBMsgCheckSosai::Execute(int LK_Kind)
{
    FKind = LK_Kind;
    // Cleared for each run, so closing without a button gives 0 and not the answer of an earlier
    // run.
    RetKey = 0;
    ShowModal();
    return RetKey;
}

void TFMQBMsgCheckSosai::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Kind 1 gives a button reading "仕入先確認"; any other value, not just one further kind, gives
    // "得意先確認".
    const QString who = FKind == 1 ? QStringLiteral("仕入先") : QStringLiteral("得意先");
    lblMsg->SetCaption(QStringLiteral("相殺する%1の指定はＯＫですか？").arg(who));
    btnCancel->SetCaption(who + QStringLiteral("確認"));
    lblSysNm->SetCaption(ApplyEditionName(QStringLiteral("[QB2]")));
    btnOK->setFocus();
}
