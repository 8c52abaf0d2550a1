// The document dialogs whose Enter goes from control to control go on from
// their buttons too: only Space (or a click) presses OK, ｷｬﾝｾﾙ or 閉じる.
#include "documents/QBPSFURIKOMI.h"
#include "documents/QBPSNOHIN.h"
#include "documents/QBPSNOHINDENCHO.h"
#include "documents/QBPSRYOSHUNYUKIN.h"
#include "documents/QBWNCHGFORM.h"
#include "documents/QBWNCstmFormAdjust.h"
#include "documents/estimates/QBAPESTM.h"
#include "documents/invoices/QBAPSEIKYUCHECK.h"
#include "documents/invoices/QBAPSeikyuhakko.h"
#include "documents/invoices/QBDLGBILKOSIN.h"
#include "documents/invoices/QBAPSEIKYURIREKI.h"
#include "documents/invoices/QBAPSEIKYUSUMI.h"
#include "support/CoreDbFixture.h"
#include "support/EnterOnButtons.h"

class DocumentEnterOnButtons : public CoreDbFixture {};

// The offsets hold the focus until they are valid: both start at 0.0, as
// the preview passes them.
static std::unique_ptr<QWidget> ShowFormAdjust()
{
    auto d = std::make_unique<TFMQBWNCstmFormAdjust>(nullptr);
    d->edtTop->SetText(TFMQBWNCstmFormAdjust::OffsetText(0));
    d->edtleft->SetText(TFMQBWNCstmFormAdjust::OffsetText(0));
    d->show();
    return d;
}

TEST_F(DocumentEnterOnButtons, EnterGoesOnFromTheButtonsAndSpacePressesThem)
{
    ExpectEnterWalksOverButtons({
        {"TFMQBWNCstmFormAdjust", ShowFormAdjust, {"btnOk", "btnCancel"}, "btnCancel"},
        {"TFMQBWNCHGFORM", ShowForEnterOnButtons<TFMQBWNCHGFORM>, {"btnOk", "btnCancel"}, "btnCancel"},
        {"TFMQBPSNOHINDENCHO", ShowForEnterOnButtons<TFMQBPSNOHINDENCHO>, {"btnOk", "btnCancel"}, "btnCancel"},
        {"TFMQBAPSEIKYURIREKI", ShowForEnterOnButtons<TFMQBAPSEIKYURIREKI>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBAPSEIKYUSUMI", ShowForEnterOnButtons<TFMQBAPSEIKYUSUMI>, {"btnKensaku", "btnCancel"}, "btnCancel"},
        {"TFMQBAPSEIKYUCHECK", ShowForEnterOnButtons<TFMQBAPSEIKYUCHECK>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBAPESTM", ShowForEnterOnButtons<TFMQBAPESTM>, {"btnOK", "btnF10"}, "btnF10"},
        // ｷｬﾝｾﾙ first: a dialog it closes ends its row at once.
        {"TFMQBPSNOHIN", ShowForEnterOnButtons<TFMQBPSNOHIN>, {"btnCancel"}, "btnCancel"},
        // Its ｷｬﾝｾﾙ frees the screen: nothing is pressed.
        {"TFMQBPSFURIKOMI", ShowForEnterOnButtons<TFMQBPSFURIKOMI>, {"btnCancel", "btnPrint"}, nullptr},
        {"TFMQBPSRYOSHUNYUKIN", ShowForEnterOnButtons<TFMQBPSRYOSHUNYUKIN>, {"btnCancel", "btnPrint", "btnPrev", "btnStyle"}, "btnCancel"},
        {"TFMQBAPSeikyuhakko", ShowForEnterOnButtons<TFMQBAPSeikyuhakko>, {"btnCancel", "btnPrtStr", "btnKakunin", "btnYoushiki"}, "btnCancel"},
        {"TFMQBDLGBILKOSIN", ShowForEnterOnButtons<TFMQBDLGBILKOSIN>, {"btnCancel", "btnOK"}, "btnCancel"},
    });
}
