/*
 * Asks the user whether to start the goods price check and reports the answer as a key code.
 * Execute shows the form through the modal hook shared with the result screen, and btnStartClick
 * leaves 13 in RetKey before it closes the form. The constructor settles the layout, which depends
 * on the program variant: either the note or the manual button is shown.
 */
#include "admin/QBChk201401_ShohinStart.h"

#include "admin/QBChk201401_Shohin.h"
#include "controls/ssButtons.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBSystemIni.h"

TFMQBChk201401_ShohinStart::TFMQBChk201401_ShohinStart(TComponent* AOwner, const QString& StrVersion)
    : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBChk201401_ShohinStart"));
    SetClientSize(560, 200);

    lblMsg = new TLabel(this, this);
    lblMsg->SetName(QStringLiteral("lblMsg"));
    lblMsg->SetBounds(16, 12, 528, 64);
    lblMsg->setWordWrap(true);

    lblMsgForSVQB34 = new TLabel(this, this);
    lblMsgForSVQB34->SetName(QStringLiteral("lblMsgForSVQB34"));
    lblMsgForSVQB34->SetBounds(16, 84, 528, 56);
    lblMsgForSVQB34->setWordWrap(true);

    btnPDF = new TssButton(this, this);
    btnPDF->SetName(QStringLiteral("btnPDF"));
    btnPDF->SetCaption(QStringLiteral("障害の内容確認(PDF)"));
    btnPDF->SetBounds(16, 150, 200, 34);
    btnPDF->OnClick = [this](TObject* Sender) { btnPDFClick(Sender); };

    btnStart = new TssButton(this, this);
    btnStart->SetName(QStringLiteral("btnStart"));
    btnStart->SetCaption(QStringLiteral("チェック開始"));
    btnStart->SetBounds(384, 150, 160, 34);
    btnStart->OnClick = [this](TObject* Sender) { btnStartClick(Sender); };

    // The texts use "\r" as the line break of the form's labels.
    SetCaption(QStringLiteral("%1のシステム障害該当チェックプログラム").arg(StrVersion));
    lblMsg->SetCaption(QStringLiteral("%1のシステム障害（商品単価のＣＳＶファイル読込に関する障害）\nに該当するかどうかをチェックします。\n"
                                      "（チェック処理には、商品の登録件数により１分程度かかる場合があります。）")
                           .arg(StrVersion));
    QString sv = QStringLiteral("障害の内容については、クライアントシステムを起動後、業務の選択画面の\n"
                                "メニューバー「ヘルプ　-　%sの障害該当ﾁｪｯｸ」を選択して\nご確認ください。");
    if (!IsCloudEdition())
        sv.replace(QStringLiteral("%s"), StrVersion);
    lblMsgForSVQB34->SetCaption(sv);

    // Variant 6 keeps the full height with the note and hides the manual button.
    if (GetProgramVariant() == 6) {
        lblMsgForSVQB34->setVisible(true);
        btnPDF->setVisible(false);
    } else {
        // Without the note the form closes up by the note's height.
        const int h = lblMsgForSVQB34->height();
        lblMsgForSVQB34->setVisible(false);
        btnPDF->setVisible(true);
        SetClientSize(width(), height() - h);
        for (TssButton* b : {btnPDF, btnStart})
            b->SetBounds(b->x(), b->y() - h, b->width(), b->height());
    }
}

TFMQBChk201401_ShohinStart::~TFMQBChk201401_ShohinStart() = default;

Word TFMQBChk201401_ShohinStart::Execute()
{
    // Cleared before each show, so closing the dialog by other means than the start button answers
    // 0.
    RetKey = 0;
    TFMQBChk201401_Shohin::RunModal(this);
    return RetKey;
}

void TFMQBChk201401_ShohinStart::btnPDFClick(TObject* /*Sender*/)
{
    // Sets no modal result, so the dialog stays open and the check can still be started after
    // reading.
    OpenHelpDocument(ManualFileName());
}

void TFMQBChk201401_ShohinStart::btnStartClick(TObject* /*Sender*/)
{
    RetKey = 13;
    // A modal form closes on its result.
    SetModalResult(mrOk);
}
