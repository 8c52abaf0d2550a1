/*
 * Sets up the shared method dialog with the list and code captions and a number edit.
 */
#include "inventory/QBMENUSLIP3.h"

#include "controls/ssEdit.h"

TFMQBMENUIPSLIP3::TFMQBMENUIPSLIP3(TComponent* AOwner)
    : TFMQBMENUIPSLIPBase(AOwner, QStringLiteral("TFMQBMENUIPSLIP3"), ListAndCodeCaptions())
{
    edtMenu->SetNumFormat(QStringLiteral("0."));
    FF10Anywhere = true;
    DoCreate();
}
