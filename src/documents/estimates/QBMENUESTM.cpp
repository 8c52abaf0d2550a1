/*
 * Builds the shared slip method dialog with a third caption, for copying a stored estimate, and
 * forwards Execute to it.
 */
#include "documents/estimates/QBMENUESTM.h"

TFMQBMENUIPESTM::TFMQBMENUIPESTM(TComponent* AOwner)
    : TFMQBMENUIPSLIPBase(AOwner, QStringLiteral("TFMQBMENUIPESTM"),
                          ListAndCodeCaptions() << QStringLiteral(" 3 既存の見積書からの複写　  "))
{
    FF10Anywhere = true;
    DoCreate();
}

Word TFMQBMENUIPESTM::Execute(int& LK_MenuNo)
{
    return TFMQBMENUIPSLIPBase::Execute(QString(), LK_MenuNo);
}
