/*
 * Runs new-estimate entry as two chained steps: MENU shows the method dialog and, once a method is
 * picked, calls IP itself. The picked number becomes Pattern on the slip model that FormCreate set
 * up, and the input screen then works on that same model. A cancelled menu or an unexpected number
 * releases the controller through End.
 */
#include "documents/estimates/QBMCEstmMain.h"

#include "documents/estimates/QBIPEstm.h"
#include "documents/estimates/QBMENUESTM.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QCoreApplication>
#include <memory>

TFMQBMCESTMMAIN::TFMQBMCESTMMAIN(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCESTMMAIN"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCESTMMAIN"));
    DoCreate();
}

TFMQBMCESTMMAIN::~TFMQBMCESTMMAIN() { DoDestroy(); }

void TFMQBMCESTMMAIN::FormCreate(TObject* Sender)
{
    TFMWGPR_041::FormCreate(Sender);
    DMQBPRMSLIP = new TDMQBPRMSLIP(this);
    DMQBPRMSLIP->Initialize();
    DMQBPRMSLIP->Init_YMD = TLK_EXEINFO.WorkYmd;
}

void TFMQBMCESTMMAIN::FormDestroy(TObject* Sender)
{
    // The screen goes first: it hands its entry back to the model.
    delete FMQBIPESTM.data();
    delete DMQBPRMSLIP;
    DMQBPRMSLIP = nullptr;
    TFMWGPR_041::FormDestroy(Sender);
}

void TFMQBMCESTMMAIN::Execute()
{
    Step(QStringLiteral("MENU"));
}

void TFMQBMCESTMMAIN::End() { Release(); }

void TFMQBMCESTMMAIN::Step(const QString& Name)
{
    if (Name == QLatin1String("MENU")) {
        int no = 0;
        Word result = 0;
        {
            // The inner block destroys the dialog before processEvents runs, so pending events are
            // handled with the dialog already gone.
            std::unique_ptr<TFMQBMENUIPESTM> dialog(new TFMQBMENUIPESTM(this));
            result = dialog->Execute(no);
        }
        QCoreApplication::processEvents();
        if (result != 13) {
            End();
            return;
        }
        switch (no) {
        case 1: DMQBPRMSLIP->Pattern = SPattern_LIST; break;
        case 2: DMQBPRMSLIP->Pattern = SPattern_CODE; break;
        case 3: DMQBPRMSLIP->Pattern = SPattern_EST; break;
        default: End(); return;
        }
        Step(QStringLiteral("IP"));
    } else if (Name == QLatin1String("IP")) {
        DMQBPRMSLIP->Mode = SMode_New;
        // Set before ExecuteIP, so the handler is in place even if the screen finishes during that
        // call.
        FAfterExecute = [this](TObject*) { End(); };
        FMQBIPESTM = TFMWGPR_001::Create<TFMQBIPESTM>(this);
        FMQBIPESTM->ExecuteIP(DMQBPRMSLIP);
    }
}
