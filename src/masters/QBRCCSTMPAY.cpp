#include "masters/QBRCCSTMPAY.h"

#include "controls/ssColorButton.h"
#include "masters/QBCFCSTMBTBKFE.h"

#include <memory>

TFRMRcCstmPay::TFRMRcCstmPay(TComponent* AOwner, QWidget* AParent) : TFRMRcSettleT<TLK_SiireRec>(AOwner, AParent)
{
    btnGuide->OnClick = [this](TObject*) { btnGuideClick(); };
}

void TFRMRcCstmPay::SetGuideStyle()
{
    SetGuideButtonStyle(btnGuide);
}

void TFRMRcCstmPay::btnGuideClick()
{
    std::unique_ptr<TFMQBCSTMBTBKFE> guide(new TFMQBCSTMBTBKFE(this));
    guide->ShowModal();
}
