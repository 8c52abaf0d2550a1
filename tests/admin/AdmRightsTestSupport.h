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
#include "support/CoreDbFixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class AdmRightsFixture : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        ResetPrintState();
        SetPrinterListFunc([] {
            TPrinterDescription d;
            d.Name = QStringLiteral("Office B4");
            d.Driver = QStringLiteral("office");
            d.Port = QStringLiteral("office:");
            d.IsDefault = true;
            d.Resolution = 300;
            d.PaperCodes = {DMPAPER_A4, DMPAPER_B4};
            d.DevMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
            d.DevMode.dmPaperSize = DMPAPER_A4;
            return QList<TPrinterDescription>{d};
        });
        SetPrinter(std::make_unique<TPrinter>());
        GetRefreshedPrinter();
        Messages.clear();
        FOldHook = SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Messages << r.Text;
            return TssMDialogModalResult(Answer);
        });
        SetPdfOpenFunc([](const QString&) {});
        SetSelPDFFileFunc([this](QString& Path, int& Flag) {
            if (!PdfPath.isEmpty())
                Path = PdfPath;
            Flag = 0;
            return 1;
        });
        TFMQBPR_001::SetPdfCheckTimeout(3000);
        TLK_EXEINFO.UserID = QStringLiteral("ADMIN");
        TLK_EXEINFO.OfficeCd = 0;
        TLK_EXEINFO.CompanyCd = 1;
        TLK_EXEINFO.SetTradeName(QStringLiteral("株式会社テスト商事"));
    }
    void TearDown() override
    {
        SetMessageDialogHook(FOldHook);
        SetSelPDFFileFunc(nullptr);
        SetPdfOpenFunc(nullptr);
        TFMQBPR_001::SetPdfCheckTimeout(20000);
        TssQRPrinter::EndHeldPdfJob();
        SetPrinterListFunc(nullptr);
        SetPrinter(std::make_unique<TPrinter>());
        GetRefreshedPrinter();
        TSingleton::FreeCICManager();
        ResetPrintState();
        CoreDbFixture::TearDown();
    }
    void Exec(const QString& Sql, const QVariantList& Params = {}) { Conn()->ExecSQL(Sql, Params); }

    static int PdfPages(const QString& Pdf)
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/pdfinfo"), {Pdf});
        if (!p.waitForFinished(20000))
            return -1;
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    // The text of page Page (0: all pages), NFKC-normalised (the embedded
    // fonts map some kanji to radicals).
    static QString PdfText(const QString& Pdf, int Page = 0)
    {
        QStringList args{QStringLiteral("-layout")};
        if (Page > 0)
            args << QStringLiteral("-f") << QString::number(Page) << QStringLiteral("-l") << QString::number(Page);
        args << Pdf << QStringLiteral("-");
        QProcess p;
        p.start(QStringLiteral("/usr/bin/pdftotext"), args);
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    }
    static bool RenderPage(const QString& Pdf, int Page, const QString& PngBase)
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                 QString::number(Page), QStringLiteral("-l"), QString::number(Page), QStringLiteral("-singlefile"), Pdf,
                 PngBase});
        return p.waitForFinished(30000) && p.exitCode() == 0 && QFileInfo::exists(PngBase + QStringLiteral(".png"));
    }
    static QString Nfkc(const QString& S) { return S.normalized(QString::NormalizationForm_KC); }

    QStringList Messages;
    int Answer = 1;
    QString PdfPath;
    TQBMessageDialogHook FOldHook;
};
