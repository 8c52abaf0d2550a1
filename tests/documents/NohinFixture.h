#pragma once
// A company with delivery notes to print: trade kinds, customers and sales
// slips written straight into the tables, the print dialog answered by a
// function (PrintDialogAnswer, counted in DialogLayouts), PDF output into a
// file of the test's own folder.
#include "shell/QBDBErrors.h"
#include "core/TDMQB_MASTER.h"
#include "documents/TDMQBSTNOHIN.h"
#include "platform/db/FDConnection.h"
#include "shell/QBPrintState.h"
#include "platform/print/PaperCodes.h"
#include "platform/print/Printers.h"
#include "report/ssqrprntr.h"
#include "support/PrintTestFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class NohinFixture : public PrintDbFixture {
protected:
    void SetUp() override
    {
        PrintDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(FDir.isValid());
        // QB_KEEP_NOTE_PDF=1 keeps the printed notes for a look afterwards.
        if (qEnvironmentVariableIsSet("QB_KEEP_NOTE_PDF")) {
            FDir.setAutoRemove(false);
            qInfo("notes in %s", qPrintable(FDir.path()));
        }
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { Messages << Msg; });
        FMaster = std::make_unique<TDMQB_MASTER>(nullptr);
        DMQB_MASTER = FMaster.get();
        PdfPath = FDir.filePath(QStringLiteral("note.pdf"));
        DialogLayouts.clear();
        PrintDialogAnswer = 13;
        TDMQBSTNOHIN::SetPrintDialogFunc([this](int Layout, int& Paper) {
            DialogLayouts << Layout;
            Paper = DialogPaper;
            return PrintDialogAnswer;
        });
        // The documents' own trade kinds in place of the standard ones.
        Exec(QStringLiteral("DELETE FROM QB_TRADKIND"));
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, KND_SEL_TRADE, TRADE_SNM2, DSP_ORDER) "
                            "VALUES (7, 101, 2, '掛売上', 1)"));
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, KND_SEL_TRADE, TRADE_SNM2, DSP_ORDER) "
                            "VALUES (1, 1, 1, '現金売上', 1)"));
        AddCustomer(1, QStringLiteral("月末商事"), 0);
        TLK_EXEINFO_OutputAll();
    }
    void TearDown() override
    {
        FSetUpAnswer.reset();
        TDMQBSTNOHIN::SetPrintDialogFunc(nullptr);
        DMQB_MASTER = nullptr;
        FMaster.reset();
        SetQBErrorBoxFunc(FOldErrorBox);
        PrintDbFixture::TearDown();
    }

    void Exec(const QString& Sql, const QVariantList& Values = {}) { Conn()->ExecSQL(Sql, Values); }
    QVariant Scalar(const QString& Sql, const QVariantList& Values = {})
    {
        return Conn()->ExecSQLScalar(Sql, Values);
    }

    // A customer billed to itself, or to the customer BilCd.
    void AddCustomer(int Cd, const QString& Name, int Layout, int BilCd = 0)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, POSTNO, ADDRESS1, PHONENO, BIL_CSTM_CD, "
                            "DLV_LAYOUT_SEQ, INITIAL_WORD) VALUES (:C, :N, '100-0001', '東京都千代田区1-1', "
                            "'03-1234-5678', :B, :L, :W)"),
             {Cd, Name, BilCd != 0 ? BilCd : Cd, Layout, Name.left(1)});
    }

    // A credit-sales slip of Lines lines (each 3 units at 1,000 yen, 3,000
    // yen), tax charged at delivery when Nohinji; billed as the customer's
    // record says (to itself when the customer has no record).
    void AddSlip(const QString& Id, int Seq, int Cstm, int Lines, bool Nohinji = true, int Kind = 2)
    {
        const qint64 total = qint64(Lines) * 3000;
        Exec(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, TRD_YMD, PROC_YM, SLIP_NO, CSTM_CD, "
                            "CSTM_NM, BIL_CSTM_CD, KND_DENPYO_INP, TRD_GAK, KW_TRD_GAK, SOTO_TRD_GAK, SOTO_CMTX_GAK, "
                            "KND_CMTX_SHIFT, IS_NOHINJI_ARI, DENPYO_OTLN, TANTO_NM, INP_DATE) VALUES (:I, :S, 20240415, "
                            "202404, :NO, :C, (SELECT CSTM_NM FROM QB_TOKUMSTR WHERE CSTM_CD = :C2), "
                            "COALESCE((SELECT BIL_CSTM_CD FROM QB_TOKUMSTR WHERE CSTM_CD = :C3), :B), :K, :G, :G2, :G3, "
                            ":T, 1, :N, '自社便で配送', '担当一郎', 20240415)"),
             {Id, Seq, QStringLiteral("%1").arg(Seq, 6, 10, QLatin1Char('0')), Cstm, Cstm, Cstm, Cstm, Kind,
              double(total + total / 10), double(total + total / 10), double(total), double(total / 10),
              Nohinji ? 1 : 0});
        for (int i = 1; i <= Lines; ++i)
            Exec(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, INP_GOODS_CD, "
                                "GOODS_NM, GOODS_UNIT, TRD_SU, IRI_SU, TRD_PRC1, KND_CMTX_SHIFT, TRD_GAK, CMTX_RIT, "
                                "QB_WTAX, KND_REC) VALUES (:I, :M, :T, 101, :CD, :NM, '個', 30000, 120000, 10000000, 1, "
                                "3000, 1000, 1, 1)"),
                 {Id, i, Kind == 1 ? 1 : 7, QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')),
                  QStringLiteral("商品%1").arg(i)});
    }

    void TLK_EXEINFO_OutputAll();
    // PDF output into PdfPath, written afresh.
    void BeginPdf()
    {
        QFile::remove(PdfPath);
        BeginPdfOutputState(PdfPath);
    }

    // The office printer and a second one ("Plain A4", A4 only).
    void UseTwoTestPrinters()
    {
        SetPrinterListFunc([] {
            TPrinterDescription a;
            a.Name = QStringLiteral("Office B4");
            a.IsDefault = true;
            a.PaperCodes = {DMPAPER_A4, DMPAPER_B4};
            a.DevMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
            a.DevMode.dmPaperSize = DMPAPER_A4;
            TPrinterDescription b = a;
            b.Name = QStringLiteral("Plain A4");
            b.IsDefault = false;
            b.PaperCodes = {DMPAPER_A4};
            return QList<TPrinterDescription>{a, b};
        });
        SetPrinter(std::make_unique<TPrinter>());
        GetRefreshedPrinter();
    }
    // Answers the next printer set-up dialog: Start gets the printer it
    // started on; then Name is chosen and OK (or cancel) pressed.
    void AnswerPrinterSetUp(const QString& Name, bool Ok, QString* Start = nullptr)
    {
        FSetUpAnswer = std::make_unique<QTimer>();
        QTimer* t = FSetUpAnswer.get();
        QObject::connect(t, &QTimer::timeout, [t, Name, Ok, Start] {
            for (QWidget* w : QApplication::allWidgets()) {
                if (w->objectName() != QLatin1String("fmssPrinterSetup") || !w->isVisible())
                    continue;
                auto* list = w->findChild<QComboBox*>(QStringLiteral("cmbPrinter"));
                if (Start && list)
                    *Start = list->currentText();
                if (list)
                    list->setCurrentIndex(list->findText(Name));
                if (auto* b = w->findChild<QAbstractButton*>(Ok ? QStringLiteral("btnOK") : QStringLiteral("btnCancel")))
                    b->click();
                t->stop();
                return;
            }
        });
        t->start(20);
    }

    QTemporaryDir FDir;
    std::unique_ptr<QTimer> FSetUpAnswer;
    std::unique_ptr<TDMQB_MASTER> FMaster;
    TQBErrorBoxFunc FOldErrorBox;
    QList<int> DialogLayouts;
    int PrintDialogAnswer = 13;
    int DialogPaper = 2;
};

#include "platform/vcl/Classes.h"
#include "shell/TLK_EXEINFO.h"

inline void NohinFixture::TLK_EXEINFO_OutputAll()
{
    for (const char* id : {"Y3_1", "Y3_2", "A3_1", "A3_2"}) {
        const QString m = QString::fromLatin1(id);
        for (TStringList* l : {TLK_EXEINFO.OutputMenuIdList, TLK_EXEINFO.UpdateMenuIdList, TLK_EXEINFO.UseMenuIdList})
            if (l->IndexOf(m) < 0)
                l->Add(m);
    }
}
