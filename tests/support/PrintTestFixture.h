#pragma once
// A company database for report runs: the office printer of TestPrinting.h,
// message boxes recorded (and answered with Answer), the PDF viewer
// silenced, the PDF file question answered with PdfPath (PdfFlag: -1 asks
// to open the file afterwards, 0 not) and a short wait for the written
// file. TearDown puts all of it back and frees the internal-control
// manager, which read this test's company.
#include "admin/QBDMInternalControl.h"
#include "shell/QBMessage.h"
#include "support/CoreDbFixture.h"
#include "support/TestPrinting.h"

#include <QString>
#include <QStringList>

class PrintDbFixture : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        ResetPrintState();
        UseTestOfficePrinter();
        Messages.clear();
        FOldHook = SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Messages << r.Text;
            return TssMDialogModalResult(Answer);
        });
        SetPdfOpenFunc([](const QString&) {});
        SetSelPDFFileFunc([this](QString& Path, int& Flag) {
            // Asked again for the file it gave (the overwrite of an existing
            // one was not agreed to): the user cancels instead of giving
            // the same name forever.
            if (!PdfPath.isEmpty() && Path == QrPdfWithExtension(PdfPath))
                return 0;
            if (!PdfPath.isEmpty())
                Path = PdfPath;
            Flag = PdfFlag;
            return 1;
        });
        TFMQBPR_001::SetPdfCheckTimeout(3000);
    }
    void TearDown() override
    {
        SetMessageDialogHook(FOldHook);
        ResetTestPdfHooks();
        ResetTestPrinter();
        TSingleton::FreeCICManager();
        ResetPrintState();
        CoreDbFixture::TearDown();
    }

    QStringList Messages;
    int Answer = 1;
    QString PdfPath;
    int PdfFlag = -1;
    TQBMessageDialogHook FOldHook;
};
