#pragma once
// The administration lists printed the way a user gets them: a company
// database with the internal-control store (users, roles, access groups),
// an office printer that takes B4, PDF output into a temporary folder, and
// helpers that read the written file back (pdfinfo, pdftotext, pdftoppm).
#include "LoginTestFixture.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/print/PaperCodes.h"
#include "platform/print/Printers.h"
#include "report/QBPR_001.h"
#include "report/ssqrpdfout.h"
#include "report/ssqrpreview.h"
#include "report/ssqrprntr.h"
#include "shell/QBPrintState.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class AdmListsFixture : public LoginTestFixture {
protected:
    void SetUp() override
    {
        LoginTestFixture::SetUp();
        if (HasFatalFailure())
            return;
        FMaster = new TDMQB_MASTER(nullptr);
        DMQB_MASTER = FMaster;
        ResetPrintState();
        ssQRPrevInstall();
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
        SetPdfOpenFunc([](const QString&) {});
        SetSelPDFFileFunc([this](QString& Path, int& Flag) {
            if (!PdfPath.isEmpty())
                Path = PdfPath;
            Flag = 0;
            return 1;
        });
        TFMQBPR_001::SetPdfCheckTimeout(3000);
        TLK_EXEINFO.CompanyCd = 7;
        TLK_EXEINFO.SetTradeName(QStringLiteral("株式会社髙﨑商事"));
    }
    void TearDown() override
    {
        SetSelPDFFileFunc(nullptr);
        SetPdfOpenFunc(nullptr);
        TFMQBPR_001::SetPdfCheckTimeout(20000);
        TssQRPrinter::EndHeldPdfJob();
        SetPrinterListFunc(nullptr);
        SetPrinter(std::make_unique<TPrinter>());
        GetRefreshedPrinter();
        ResetPrintState();
        delete FMaster;
        FMaster = nullptr;
        DMQB_MASTER = nullptr;
        LoginTestFixture::TearDown();
    }

    // Runs Print (one report's output) into a PDF file of the temporary
    // folder; answers the file's path.
    QString PrintToPdf(const QString& Name, const std::function<void()>& Print)
    {
        PdfPath = FDir.filePath(Name + QStringLiteral(".pdf"));
        BeginPdfOutputState(PdfPath);
        Print();
        EndPdfOutputState();
        TssQRPrinter::EndHeldPdfJob();
        return PdfPath;
    }
    static QString Run(const QString& Program, const QStringList& Args)
    {
        QProcess p;
        p.start(Program, Args);
        if (!p.waitForFinished(30000))
            return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static int PdfPages(const QString& Pdf)
    {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run(QStringLiteral("/usr/bin/pdfinfo"), {Pdf}));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    // The text of one page (0: every page).
    static QString PdfText(const QString& Pdf, int Page = 0)
    {
        QStringList args{QStringLiteral("-layout")};
        if (Page > 0)
            args << QStringLiteral("-f") << QString::number(Page) << QStringLiteral("-l") << QString::number(Page);
        args << Pdf << QStringLiteral("-");
        return Run(QStringLiteral("/usr/bin/pdftotext"), args).normalized(QString::NormalizationForm_KC);
    }
    // The extracted text maps some ideographs of the embedded font to their
    // radical forms: both sides are compared in compatibility form.
    static QString Nk(const QString& Text) { return Text.normalized(QString::NormalizationForm_KC); }
    // The first page rendered to PngBase + ".png" (80 dpi).
    static bool RenderFirstPage(const QString& Pdf, const QString& PngBase)
    {
        Run(QStringLiteral("/usr/bin/pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                   QStringLiteral("1"), QStringLiteral("-singlefile"), Pdf, PngBase});
        return QFileInfo::exists(PngBase + QStringLiteral(".png"));
    }
    // A role and an access group row.
    void AddRole(int Seq, const QString& Name, int Order)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_AUTHMSTR (AUTH_SEQ, AUTH_NM, DSP_ORDER) VALUES (:S, :N, :O)"),
                        {Seq, Name, Order});
    }
    void AddGroup(int Cd, const QString& Name, int Order)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_LINKMSTR (LINK_CD, LINK_NM, DSP_ORDER) VALUES (:S, :N, :O)"),
                        {Cd, Name, Order});
    }

    QTemporaryDir FDir;
    QString PdfPath;
    TDMQB_MASTER* FMaster = nullptr;
};
