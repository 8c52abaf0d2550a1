/*
 * Moves between a menu, an inquiry table, a print screen and a slip inquiry supplied from outside.
 * Execute chooses by name and mode: a name other than "SUII" means the slips, mode 100 the menu or
 * print screen, and other modes the table. The After methods read each screen's answer into
 * members and go on, mostly through ExecuteLater, or end the flow.
 */
#include "reports/QBMCSuii.h"

#include "core/TDMQB_MASTER.h"
#include "reports/QBAPSuiiAllPrt.h"
#include "reports/QBCFSuii.h"
#include "reports/QBWNSuiiMenu.h"

#include <QTimer>
#include <utility>

namespace {

// A function-local static is built on first use, so the hook can be set during start-up whatever
// the initialisation order. It starts out empty.
TFMMCSuii::TSlipInquiryFunc& SuiiSlipInquiry()
{
    static TFMMCSuii::TSlipInquiryFunc f;
    return f;
}

} // namespace

// Returns the previous function so that the caller can put it back.
TFMMCSuii::TSlipInquiryFunc TFMMCSuii::SetSlipInquiryFunc(TSlipInquiryFunc Func)
{
    return std::exchange(SuiiSlipInquiry(), std::move(Func));
}

TFMMCSuii::TFMMCSuii(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMMCSuii"));
    setProperty("QBClassName", QStringLiteral("TFMMCSuii"));
    SetCaption(QStringLiteral("月報"));
    InitAPSuiiRec(FAPSuii);
    FSelNo = 0;
    FIsFromDenpyo = false;
    DoCreate();
}

TFMMCSuii::~TFMMCSuii()
{
    DoDestroy();
}

void TFMMCSuii::End()
{
    FAfterExecute = nullptr;
    Release();
}

// Opens the next screen from the event loop, after the current handler has returned. It passes
// false for printing, so mode 100 reaches the menu here, not the print screen.
void TFMMCSuii::ExecuteLater(const QString& Name, int Mode)
{
    FAfterExecute = nullptr;
    QPointer<TFMMCSuii> self(this);
    QTimer::singleShot(0, this, [self, Name, Mode] {
        if (self)
            self->Execute(Name, Mode, false);
    });
}

void TFMMCSuii::Execute(const QString& LK_Name, int LK_Mode, bool LK_Print)
{
    FMode = LK_Mode;
    if (LK_Name != QLatin1String("SUII")) {
        // The slips of the inquiry's cell.
        QPointer<TFMMCSuii> self(this);
        // The slip inquiry may call back late, so the callback checks that the controller still
        // exists.
        auto back = [self](Word Key) {
            if (self)
                self->AfterSuiiSlip(Key);
        };
        FAfterExecute = nullptr;
        if (SuiiSlipInquiry()) {
            SuiiSlipInquiry()(this, FAPIPDT, FDenStartYMD, FDenEndYMD, back);
            return;
        }
        // Without a slip inquiry the inquiry opens again as after its F4.
        QTimer::singleShot(0, this, [back] { back(115); });
        return;
    }
    if (FMode != 100) {
        FMQBCFSuii = TFMWGPR_001::Create<TFMQBCFSuii>(this);
        FMQBCFSuii->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) { AfterCFSuii(); };
        FMQBCFSuii->Execute(FMode, FAPSuii, FIsFromDenpyo, FPoint);
        // Applies to one showing only; AfterSuiiSlip sets it again when the slips return with 115.
        FIsFromDenpyo = false;
        return;
    }
    if (LK_Print) {
        FMAPSuiiAllPrt = TFMWGPR_001::Create<TFMAPSuiiAllPrt>(this);
        FMAPSuiiAllPrt->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) { AfterSuiiAllPrt(); };
        FMAPSuiiAllPrt->Execute(FMode);
        return;
    }
    FMWNSuiiMenu = TFMWGPR_001::Create<TFMWNSuiiMenu>(this);
    FMWNSuiiMenu->SetMenuString(MenuString());
    FAfterExecute = [this](TObject*) { AfterSuiiMenu(); };
    FMWNSuiiMenu->Execute(FMode, FSelNo);
}

void TFMMCSuii::AfterSuiiAllPrt()
{
    End();
}

void TFMMCSuii::AfterSuiiMenu()
{
    // Return works on copies, so a cancelled menu leaves FMode and FSelNo unchanged.
    int mode = FMode;
    int sel = FSelNo;
    FLastReturn = FMWNSuiiMenu ? FMWNSuiiMenu->Return(mode, sel) : 0;
    if (FLastReturn != 13) {
        End();
        return;
    }
    FSelNo = sel;
    // A table chosen from the menu starts on its first cell.
    FPoint = QPoint(2, 1);
    ExecuteLater(QStringLiteral("SUII"), mode);
}

// Key 115 leads to mode 100, the menu. Key 13 opens the slips under the current FMode, so that
// AfterSuiiSlip can reopen the same table with the conditions and cell stored here.
void TFMMCSuii::AfterCFSuii()
{
    if (DMQB_MASTER)
        DMQB_MASTER->InitializeLK_APIPDT(FAPIPDT);
    else
        FAPIPDT = TLK_APIPDT{};
    FLastReturn = FMQBCFSuii ? FMQBCFSuii->Return(FAPIPDT, FAPSuii, FPoint, FDenStartYMD, FDenEndYMD) : 0;
    if (FLastReturn == 115) {
        ExecuteLater(QStringLiteral("SUII"), 100);
        return;
    }
    if (FLastReturn == 13) {
        ExecuteLater(QStringLiteral("DENPYO"), FMode);
        return;
    }
    End();
}

void TFMMCSuii::AfterSuiiSlip(Word Key)
{
    FLastReturn = Key;
    if (Key == 115) {
        FIsFromDenpyo = true;
        Execute(QStringLiteral("SUII"), FMode, false);
        return;
    }
    End();
}
