// The master dialogs whose Enter goes from field to field go on from their
// buttons too: only Space (or a click) presses OK, ｷｬﾝｾﾙ or a print button.
#include "masters/APDaityo.h"
#include "masters/APDaityoGods.h"
#include "masters/APDaityoTANT.h"
#include "masters/KENTO.h"
#include "masters/QBAPATENA.h"
#include "masters/QBAPCanDelCstm.h"
#include "masters/QBAPCtiReplace.h"
#include "masters/QBAPDaityoFirm.h"
#include "masters/QBAPDaityoGodsPrc.h"
#include "masters/QBAPDspToku.h"
#include "masters/QBAPGOODSHD.h"
#include "masters/QBAPReserveKomiTan.h"
#include "masters/QBAPSokoHD.h"
#include "masters/QBAPTOKUHD.h"
#include "masters/QBAPTanjo.h"
#include "masters/QBIPTRANSFEE.h"
#include "masters/QBPSATENA.h"
#include "masters/QBRCBANKCPNY.h"
#include "masters/QBRCFBFormat.h"
#include "masters/QBRCTANT.h"
#include "masters/QBWNCSTMFORM.h"
#include "masters/QBWNPriceRevisionYMD.h"
#include "masters/QBWNZAN.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/EnterOnButtons.h"

// Puts two ids into the process-wide list of menus that may be updated and gives the list back
// after the test. SetUp keeps the whole list as one text before changing it and TearDown writes
// that text back, so tests that follow in the same process find the rights they would have had
// without this one.
class MasterEnterOnButtons : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so it has to be asked for
        // here; otherwise the rights would be changed on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // The customer master and the hiding of customers may be updated, so
        // their dialogs show OK beside ｷｬﾝｾﾙ.
        FRights = TLK_EXEINFO.UpdateMenuIdList->Text();
        // Emptied first, so that the two ids below are the complete list and no right left by
        // other code decides which buttons are shown.
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("H1_1"));
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("H1_5"));
    }
    void TearDown() override
    {
        // Put back before the base fixture is taken down, the reverse of the order in SetUp.
        TLK_EXEINFO.UpdateMenuIdList->SetText(FRights);
        CoreDbFixture::TearDown();
    }
    QString FRights;
};

namespace {

// The customer dialog gets a factory of its own because its menu id is set between construction
// and show(); the id is one of the two granted by the fixture. The caller owns the returned dialog
// and destroys it through QWidget's virtual destructor.
std::unique_ptr<QWidget> ShowCustomerForms()
{
    auto d = std::make_unique<TFMQBWNCSTMFORM>(nullptr);
    d->SetMenuString(QStringLiteral("H1_1"));
    d->show();
    return d;
}

} // namespace

TEST_F(MasterEnterOnButtons, EnterGoesOnFromTheButtonsAndSpacePressesThem)
{
    // Each row holds the dialog's class name, the function that makes and shows it, the names of
    // its buttons and one button out of that list, here the last one in every row. The names are
    // strings the compiler does not check, and they differ between dialogs: btnOK or btnOk,
    // btnPreview or btnPrev, and btnF10 in TFMQBAPSokoHD. The functions are passed uncalled, so no
    // dialog exists before the helper asks for it.
    ExpectEnterWalksOverButtons({
        {"TFMAPTANTINFO", ShowForEnterOnButtons<TFMAPTANTINFO>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMAPDaityo", ShowForEnterOnButtons<TFMAPDaityo>, {"btnPrint", "btnPreview", "btnCancel"}, "btnCancel"},
        {"TFMAPDaityoTANT", ShowForEnterOnButtons<TFMAPDaityoTANT>, {"btnPrint", "btnPreview", "btnCancel"}, "btnCancel"},
        {"TFMAPDaityoGods", ShowForEnterOnButtons<TFMAPDaityoGods>, {"btnPrint", "btnPreview", "btnCancel"}, "btnCancel"},
        {"TFMKENTO", ShowForEnterOnButtons<TFMKENTO>, {"btnPrint", "btnPreview", "btnCancel"}, "btnCancel"},
        {"TFMAPDaityoFirm", ShowForEnterOnButtons<TFMAPDaityoFirm>, {"btnPrint", "btnPrev", "btnCancel"}, "btnCancel"},
        {"TFMAPDaityoGodsPrc", ShowForEnterOnButtons<TFMAPDaityoGodsPrc>, {"btnPrint", "btnPreview", "btnCancel"}, "btnCancel"},
        {"TFMQBAPCanDelCstm", ShowForEnterOnButtons<TFMQBAPCanDelCstm>, {"btnPrint", "btnPrev", "btnCancel"}, "btnCancel"},
        {"TFMQBWNPriceRevisionYMD", ShowForEnterOnButtons<TFMQBWNPriceRevisionYMD>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBAPReserveKomiTan", ShowForEnterOnButtons<TFMQBAPReserveKomiTan>, {"btnCalc", "btnCancel"}, "btnCancel"},
        {"TFMAPDspToku", ShowForEnterOnButtons<TFMAPDspToku>, {"btnOk", "btnCancel"}, "btnCancel"},
        {"TFMQBWNCSTMFORM", ShowCustomerForms, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBWNZAN", ShowForEnterOnButtons<TFMQBWNZAN>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMAPATENA", ShowForEnterOnButtons<TFMAPATENA>, {"btnPrint", "btnCancel"}, "btnCancel"},
        {"TFMPSATENA", ShowForEnterOnButtons<TFMPSATENA>, {"btnPosition", "btnTest", "btnPrint", "btnCancel"}, "btnCancel"},
        {"TFMAPTanjo", ShowForEnterOnButtons<TFMAPTanjo>, {"btnOk", "btnCancel"}, "btnCancel"},
        {"TFMQBAPCtiReplace", ShowForEnterOnButtons<TFMQBAPCtiReplace>, {"btnF4"}, "btnF4"},
        {"TFMQBAPGOODSHD", ShowForEnterOnButtons<TFMQBAPGOODSHD>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBAPSokoHD", ShowForEnterOnButtons<TFMQBAPSokoHD>, {"btnOK", "btnF10"}, "btnF10"},
        {"TFMQBAPTOKUHD", ShowForEnterOnButtons<TFMQBAPTOKUHD>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBRCFBFormat", ShowForEnterOnButtons<TFMQBRCFBFormat>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBIPTRANSFEE", ShowForEnterOnButtons<TFMQBIPTRANSFEE>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBRCBANKCPNY", ShowForEnterOnButtons<TFMQBRCBANKCPNY>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBRCBANKBROF", ShowForEnterOnButtons<TFMQBRCBANKBROF>, {"btnOK", "btnCancel"}, "btnCancel"},
    });
}
