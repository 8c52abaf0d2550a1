/*
 * Shows a small modeless window during printing and passes a cancel request on to the report's
 * printer. Execute must be given the report first, and that report has to outlive the window's use
 * of it, as only a pointer is kept.
 */
#include "documents/QBDLGNowPrinting.h"

#include "controls/ssButtons.h"
#include "controls/ssLabel.h"
#include "report/QBPR_001.h"
#include "report/ssqrprntr.h"
#include "platform/rtl/ResStrings.h"

#include <QApplication>

TFMQBDLGNowPrinting::TFMQBDLGNowPrinting(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBDLGNowPrinting"));
    SetCaption(QStringLiteral("印刷中"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    MarkPrintProgressWindow(this);
    ssShape1 = new TssShape(this, this);
    ssShape1->SetName(QStringLiteral("ssShape1"));
    ssShape1->setGeometry(16, 16, 131, 16);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    // Centres the button under the strip: 16 + (131 - 90) / 2 gives 36.
    btnCancel->SetBounds(16 + (131 - 90) / 2, 44, 90, 30);
    btnCancel->OnClick = [this](TObject* Sender) { btnCancelClick(Sender); };
    // The client width follows the strip.
    SetClientSize(131 + 32, 86);
}

TFMQBDLGNowPrinting::~TFMQBDLGNowPrinting() = default;

void TFMQBDLGNowPrinting::Execute(TFMQBPR_001* LK_Qrp)
{
    MyQrp = LK_Qrp;
    Show();
    // Lets the window be painted before the caller goes on to print.
    QApplication::processEvents();
}

void TFMQBDLGNowPrinting::btnCancelClick(TObject* /*Sender*/)
{
    // Does nothing while any link down to the printer is null.
    if (MyQrp && MyQrp->qrpBase && MyQrp->qrpBase->QRPrinter())
        MyQrp->qrpBase->QRPrinter()->Cancel();
}

void TFMQBDLGNowPrinting::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == 13 && Shift.Contains(ssCtrl))
        btnCancelClick(Sender);
    // Cleared for every key, Ctrl+Enter included, so none has a second effect.
    Key = 0;
}

void TFMQBDLGNowPrinting::FormKeyPress(TObject* /*Sender*/, char16_t& Key)
{
    Key = 0;
}
