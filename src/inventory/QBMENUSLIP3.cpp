#include "inventory/QBMENUSLIP3.h"

#include "controls/ssEdit.h"
#include "platform/vcl/Keys.h"

TFMQBMENUIPSLIP3::TFMQBMENUIPSLIP3(TComponent* AOwner)
    : TFMQBMENUIPSLIPBase(AOwner, QStringList{QStringLiteral(" 1 一覧入力方式              "),
                                              QStringLiteral(" 2 コード入力方式            ")})
{
    SetName(QStringLiteral("FMQBMENUIPSLIP3"));
    setProperty("QBClassName", QStringLiteral("TFMQBMENUIPSLIP3"));
    edtMenu->SetNumFormat(QStringLiteral("0."));
    DoCreate();
}

void TFMQBMENUIPSLIP3::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F10 && !edtMenu->hasFocus()) {
        Key = 0;
        btnF10Click(this);
        return;
    }
    TFMQBMENUIPSLIPBase::FormKeyDown(Sender, Key, Shift);
}
