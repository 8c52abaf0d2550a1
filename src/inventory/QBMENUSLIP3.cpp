#include "inventory/QBMENUSLIP3.h"

#include "controls/ssEdit.h"

TFMQBMENUIPSLIP3::TFMQBMENUIPSLIP3(TComponent* AOwner)
    : TFMQBMENUIPSLIPBase(AOwner, QStringList{QStringLiteral(" 1 一覧入力方式              "),
                                              QStringLiteral(" 2 コード入力方式            ")})
{
    SetName(QStringLiteral("FMQBMENUIPSLIP3"));
    setProperty("QBClassName", QStringLiteral("TFMQBMENUIPSLIP3"));
    edtMenu->SetNumFormat(QStringLiteral("0."));
    FF10Anywhere = true;
    DoCreate();
}
