#pragma once
// TFMQBMsgJigyoKind6: the explanation window of business kind 6 (real
// estate) of simplified consumption taxation - a caption "解説", the text
// and a close button. TDMQB_MASTER::ShowMessageJigyoKND6 creates it, shows
// it modally and frees it.
#include "platform/vcl/Forms.h"

class TButton;
class TLabel;

class TFMQBMsgJigyoKind6 : public TForm {
public:
    explicit TFMQBMsgJigyoKind6(TComponent* AOwner = nullptr);
    ~TFMQBMsgJigyoKind6() override;

    // The explanation shown.
    static QString MessageText();

    TLabel* lblMessage = nullptr;
    TButton* btnClose = nullptr;
};
