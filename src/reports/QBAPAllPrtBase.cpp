/*
 * Runs the ticked reports of a batch dialog one after another, to the printer or into one PDF, and
 * leaves the entries themselves to the derived class. RunPdf opens the PDF output and then goes
 * through RunPrint, so both ways share the same loop and the same closing step AfterRun. FRunning
 * and the disabled buttons keep a second run from starting inside the first. PlaceButtons must
 * have been called before a run or a key press, because both use the buttons it creates.
 */
#include "reports/QBAPAllPrtBase.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "shell/QBDBErrors.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

#include <QGroupBox>

TFMAPAllPrtBase::TFMAPAllPrtBase(TComponent* AOwner, const QString& PeriodNote, int Width) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    gbKikan = new QGroupBox(QStringLiteral("出力年月"), this);
    gbKikan->setGeometry(8, 8, Width, 54);
    cbxKikan = new TssComboBox(this, gbKikan);
    cbxKikan->SetName(QStringLiteral("cbxKikan"));
    cbxKikan->SetBounds(16, 20, 170, 26);
    lblMsg = new TLabel(this, gbKikan);
    lblMsg->SetBounds(196, 16, Width - 204, 34);
    lblMsg->setWordWrap(true);
    lblMsg->SetCaption(PeriodNote);
}

TFMAPAllPrtBase::~TFMAPAllPrtBase() = default;

void TFMAPAllPrtBase::PlaceButtons(int Top, int Width)
{
    // Made after the entries, so that the tab order runs from the month
    // through the entries to the buttons.
    if (!btnSkyPDF) {
        btnSkyPDF = new TssButton(this, this);
        btnSkyPDF->SetName(QStringLiteral("btnSkyPDF"));
        btnSkyPDF->OnClick = [this](TObject*) { RunPdf(); };
        btnPrint = new TssButton(this, this);
        btnPrint->SetName(QStringLiteral("btnPrint"));
        btnPrint->OnClick = [this](TObject*) { RunPrint(); };
        btnCancel = new TssButton(this, this);
        btnCancel->SetName(QStringLiteral("btnCancel"));
        btnCancel->OnClick = [this](TObject*) { Close(); };
    }
    btnSkyPDF->SetBounds(8, Top, 110, 32);
    btnPrint->SetBounds(Width - 200, Top, 100, 32);
    btnCancel->SetBounds(Width - 92, Top, 100, 32);
    SetClientSize(Width + 16, Top + 44);
}

bool TFMAPAllPrtBase::MayOutput() const
{
    return CanOutputMenu(MenuString());
}

bool TFMAPAllPrtBase::RunPrint()
{
    if (FRunning || !MayOutput() || SelectedYM() == 0)
        return false;
    // Set before anything is printed, because a report may process events and let a click come
    // back in here.
    FRunning = true;
    btnSkyPDF->SetEnabled(false);
    btnPrint->SetEnabled(false);
    btnCancel->SetEnabled(false);
    // The destructor restores the buttons on each way out, whether an entry fails, AfterRun
    // finishes or an exception passes through. The PDF button comes back only if a PDF writer is
    // available.
    struct TEnable {
        TFMAPAllPrtBase* D;
        ~TEnable()
        {
            D->btnSkyPDF->SetEnabled(IsPdfWriterAvailable());
            D->btnPrint->SetEnabled(true);
            D->btnCancel->SetEnabled(true);
            D->FRunning = false;
        }
    } enable{this};
    CopyPeriod();
    const int ym = SelectedYM();
    // Entries count from 1 and share these two variables, so each report carries on from what the
    // one before left. The first failure skips AfterRun, even for entries that have already
    // printed.
    std::int64_t seq = 0;
    QString titles;
    for (int n = 1; n <= EntryCount(); ++n)
        if (EntryTicked(n) && !RunEntry(n, seq, titles))
            return false;
    AfterRun(ym);
    return true;
}

void TFMAPAllPrtBase::RunPdf()
{
    // The same tests as in RunPrint, made here too because BeginPdfOutput must not be called when
    // the run would be refused or while another is going on.
    if (FRunning || !MayOutput() || SelectedYM() == 0)
        return;
    int count = 0;
    for (int n = 1; n <= EntryCount(); ++n)
        if (EntryTicked(n))
            ++count;
    // Nothing ticked makes no file: a PDF run without a report would leave
    // no file to open while the month is marked printed.
    if (count == 0)
        return;
    BeginPdfOutput();
    // Closes the PDF output even when RunPrint stops early or throws.
    struct TEnd {
        TFMAPAllPrtBase* D;
        ~TEnd() { D->EndPdfOutput(); }
    } end{this};
    SetPdfReportCount(count);
    RunPrint();
}

bool TFMAPAllPrtBase::StoreMarks(const std::function<void(TFDConnection* Conn)>& Work)
{
    // Stays null if getting the connection is what fails, so ShowStoreError has to be given a
    // pointer that may be null.
    TFDConnection* conn = nullptr;
    try {
        conn = MasterStoreConn();
        conn->StartTransaction();
        Work(conn);
        conn->Commit();
    } catch (const std::exception& E) {
        ShowStoreError(this, conn, E, 0, 0);
        return false;
    }
    // Runs after the commit and outside the try block, so the reloaded month records include the
    // new marks and a failure here is not reported as a failed store.
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    return true;
}

void TFMAPAllPrtBase::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE && Shift.Empty()) {
        // Cleared before the click, since that closes the dialog.
        Key = 0;
        btnCancel->Click();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
