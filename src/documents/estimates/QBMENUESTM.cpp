#include "documents/estimates/QBMENUESTM.h"

TFMQBMENUIPESTM::TFMQBMENUIPESTM(TComponent* AOwner)
    : TFMQBMENUIPSLIPBase(AOwner, QStringList{QStringLiteral(" 1 一覧入力方式              "),
                                              QStringLiteral(" 2 コード入力方式            "),
                                              QStringLiteral(" 3 既存の見積書からの複写　  ")})
{
    SetName(QStringLiteral("FMQBMENUIPESTM"));
    setProperty("QBClassName", QStringLiteral("TFMQBMENUIPESTM"));
    FF10Anywhere = true;
    DoCreate();
}

Word TFMQBMENUIPESTM::Execute(int& LK_MenuNo)
{
    return TFMQBMENUIPSLIPBase::Execute(QString(), LK_MenuNo);
}
