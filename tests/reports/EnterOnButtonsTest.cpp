// The report dialogs whose Enter goes from field to field go on from their
// buttons too: only Space (or a click) presses OK, ｷｬﾝｾﾙ or a print button.
#include "reports/QBAPAllPrtBase.h"
#include "reports/QBAPGeppo1.h"
#include "reports/QBAPGeppoAllPrt.h"
#include "reports/QBAPJigyo.h"
#include "reports/QBAPMikeijyo.h"
#include "reports/QBAPNEXTPAGE.h"
#include "reports/QBAPNippo.h"
#include "reports/QBAPSuiiAllPrt.h"
#include "reports/QBAPTARGET.h"
#include "reports/QBAPTori.h"
#include "reports/QBAPTori2.h"
#include "reports/QBSLGepo.h"
#include "support/CoreDbFixture.h"
#include "support/EnterOnButtons.h"

class ReportEnterOnButtons : public CoreDbFixture {};

TEST_F(ReportEnterOnButtons, EnterGoesOnFromTheButtonsAndSpacePressesThem)
{
    ExpectEnterWalksOverButtons({
        {"TFMAPJigyo", ShowForEnterOnButtons<TFMAPJigyo>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMAPMikeijyo", ShowForEnterOnButtons<TFMAPMikeijyo>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMAPTori", ShowForEnterOnButtons<TFMAPTori>, {"btnOK", "btnCancel"}, "btnOK"},
        {"TFMAPTori2", ShowForEnterOnButtons<TFMAPTori2>, {"btnRead", "btnCancel"}, "btnCancel"},
        {"TFMQBAPNEXTPAGE", ShowForEnterOnButtons<TFMQBAPNEXTPAGE>, {"btnOK", "btnCancel"}, "btnOK"},
        {"TFMQBAPNippo", ShowForEnterOnButtons<TFMQBAPNippo>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBSLGepo", ShowForEnterOnButtons<TFMQBSLGepo>, {"btnOK", "btnCancel"}, "btnOK"},
        {"TFMAPTARGET", ShowForEnterOnButtons<TFMAPTARGET>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBAPGeppo1", ShowForEnterOnButtons<TFMQBAPGeppo1>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMAPGeppoAllPrt", ShowForEnterOnButtons<TFMAPGeppoAllPrt>, {"btnPrint", "btnCancel"}, "btnCancel"},
        {"TFMAPSuiiAllPrt", ShowForEnterOnButtons<TFMAPSuiiAllPrt>, {"btnPrint", "btnCancel"}, "btnCancel"},
    });
}
