// The report dialogs whose Enter goes from field to field go on from their
// buttons too: only Space (or a click) presses OK, ｷｬﾝｾﾙ or a print button.
#include "reports/QBAPAllPrtBase.h"
#include "reports/QBAPGeppo1.h"
#include "reports/QBAPGeppoAllPrt.h"
#include "reports/QBAPJigyo.h"
#include "reports/QBAPMemori.h"
#include "reports/QBAPMikeijyo.h"
#include "reports/QBAPNEXTPAGE.h"
#include "reports/QBAPNippo.h"
#include "reports/QBAPNippoAllPrt.h"
#include "reports/QBAPSenryakuGraph.h"
#include "reports/QBAPSuiiAllPrt.h"
#include "reports/QBAPTARGET.h"
#include "reports/QBAPTori.h"
#include "reports/QBAPTori2.h"
#include "reports/QBSLGepo.h"
#include "core/TDM_MOSINFO.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/EnterOnButtons.h"

#include <QTimer>

class ReportEnterOnButtons : public CoreDbFixture {};

namespace {

// The batch print of daily reports opens on the working date, which must lie
// within the processing month: its last day. A ticked report lets it print.
std::shared_ptr<QWidget> ShowDailyBatch()
{
    const int workYmd = TLK_EXEINFO.WorkYmd;
    DM_MOSINFO->Refresh();
    TLK_EXEINFO.WorkYmd = DM_MOSINFO->AsInteger(DM_MOSINFO->Tougetu(), QStringLiteral("ED_YMD"));
    auto d = std::make_shared<TFMAPNippoAllPrt>(nullptr);
    d->Execute(100);
    TLK_EXEINFO.WorkYmd = workYmd;
    d->chkNippo[1]->SetChecked(true);
    return d;
}

} // namespace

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
        {"TFMAPNippoAllPrt", ShowDailyBatch, {"btnPrint", "btnCancel"}, "btnCancel"},
        {"TFMAPSenryakuGraph", ShowForEnterOnButtons<TFMAPSenryakuGraph>, {"btnOK", "btnCancel"}, "btnCancel"},
    });
}

// The scale dialog is walked while its own Execute holds it.
TEST_F(ReportEnterOnButtons, TheScaleDialogOpenedByItsExecuteToo)
{
    TFMAPMemori d;
    d.SetMenuString(QStringLiteral("F5_1"));
    QTimer::singleShot(0, [&] {
        ExpectEnterWalksOverButtons({
            {"TFMAPMemori", [&] { return std::shared_ptr<QWidget>(&d, [](QWidget*) {}); },
             {"btnAuto", "btnOK", "btnCancel"}, "btnCancel"},
        });
        if (d.isVisible())
            d.btnCancel->Click();
    });
    EXPECT_EQ(d.Execute(QStringLiteral("得意先"), QStringLiteral("TFMCFCstmBunpu"), Currency(12345), Currency(250), false), 3)
        << "Space on ｷｬﾝｾﾙ";
}
