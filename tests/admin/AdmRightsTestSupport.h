#pragma once
// Shared set-up of the rights, access-group and search-pattern list tests
// and the goods price check: a company database, a B4 office printer, the
// PDF file question answered with the test's file, message boxes recorded,
// and pdfinfo / pdftotext / pdftoppm to look at what came out.
#include "admin/QBDMInternalControl.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/print/PaperCodes.h"
#include "platform/print/Printers.h"
#include "report/QBPR_001.h"
#include "report/ssqrpdfout.h"
#include "report/ssqrpreview.h"
#include "report/ssqrprntr.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"
#include "support/PrintTestFixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class AdmRightsFixture : public PrintDbFixture {
protected:
    void SetUp() override
    {
        PrintDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        PdfFlag = 0;
        TLK_EXEINFO.UserID = QStringLiteral("ADMIN");
        TLK_EXEINFO.OfficeCd = 0;
        TLK_EXEINFO.CompanyCd = 1;
        TLK_EXEINFO.SetTradeName(QStringLiteral("株式会社テスト商事"));
    }
    void Exec(const QString& Sql, const QVariantList& Params = {}) { Conn()->ExecSQL(Sql, Params); }

    static int PdfPages(const QString& Pdf) { return TestPdfPages(Pdf); }
    static QString PdfText(const QString& Pdf, int Page = 0) { return TestPdfText(Pdf, Page); }
    static bool RenderPage(const QString& Pdf, int Page, const QString& PngBase)
    {
        return RenderTestPdfPage(Pdf, Page, PngBase);
    }
    static QString Nfkc(const QString& S) { return S.normalized(QString::NormalizationForm_KC); }
};
