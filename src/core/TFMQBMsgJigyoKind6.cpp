/*
 * Builds a small fixed dialog that shows one explanatory text and offers a single button to close
 * it.
 */
#include "core/TFMQBMsgJigyoKind6.h"

#include "platform/vcl/StdCtrls.h"

TFMQBMsgJigyoKind6::TFMQBMsgJigyoKind6(TComponent* AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("FMQBMsgJigyoKind6"));
    SetCaption(QStringLiteral("解説"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    KeyPreview = true;
    SetClientSize(520, 150);

    lblMessage = new TLabel(this, this);
    lblMessage->SetName(QStringLiteral("lblMessage"));
    lblMessage->SetBounds(16, 16, 488, 80);
    lblMessage->setWordWrap(true);
    lblMessage->SetCaption(MessageText());

    btnClose = new TButton(this, this);
    btnClose->SetName(QStringLiteral("btnClose"));
    btnClose->SetCaption(QStringLiteral("閉じる"));
    btnClose->setGeometry(210, 108, 100, 28);
    btnClose->ModalResult = mrOk;
    btnClose->Default = true;
    // With Default and Cancel both set, Enter and Esc press the same button, so either key ends
    // the dialog with mrOk.
    btnClose->Cancel = true;
    SetActiveControl(btnClose);
}

TFMQBMsgJigyoKind6::~TFMQBMsgJigyoKind6() = default;

QString TFMQBMsgJigyoKind6::MessageText()
{
    // The line breaks are part of the text, and the full-width space opening each further line
    // sets it under the words after the ※ mark.
    return QStringLiteral("※「不動産」（簡易課税制度における第６種事業）は、平成２７年４月１日\n"
                          "　以後に開始する課税期間から適用されます。ただし、経過措置もあるため、\n"
                          "　詳細は、会計事務所にお問合せください。");
}
