#pragma once
// A company for the reports by trade class and by business category: the
// shared service module, output rights for their menus, the rates 5 %,
// 8 % and 10 % in the tax tables, no seeded trade kinds, and helpers that
// write trade kinds, own bank accounts and slips straight into the tables
// the reports read.
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "shell/QBTextUtils.h"
#include "platform/db/FDConnection.h"
#include "shell/TLK_EXEINFO.h"
#include "support/PrintTestFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QVariantList>
#include <memory>

struct TTestLine {
    int Seq = 0;
    int Type = 0;
    double Gak = 0;
    double Tax = 0;
    int Wtax = 1;
    int Rit = 800;
    int Shift = 1;
    int Kind = 0;
};

class ReportsFixture : public PrintDbFixture {
protected:
    void SetUp() override
    {
        PrintDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        DMQB_MASTER = new TDMQB_MASTER(nullptr);
        for (const char* m : {"E5_2", "E5_3", "E8_2", "E8_3"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        Exec(QStringLiteral("DELETE FROM QB_TRADKIND"));
        Exec(QStringLiteral("DELETE FROM QB_BANKMSTR"));
        Rates({500, 800, 1000});
    }
    void TearDown() override
    {
        delete DMQB_MASTER;
        DMQB_MASTER = nullptr;
        PrintDbFixture::TearDown();
    }
    // RenderTestPdfPage into Base, kept in $QB_REPORTS_PNG_DIR when set (to
    // look at the pages after the run).
    bool Render(const QString& Pdf, int Page, const QString& Base)
    {
        const bool ok = RenderTestPdfPage(Pdf, Page, Base);
        const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
        if (ok && !keep.isEmpty())
            QFile::copy(Base + QStringLiteral(".png"), keep + QLatin1Char('/') + QFileInfo(Base).fileName() + QStringLiteral(".png"));
        return ok;
    }
    void Exec(const QString& Sql, const QVariantList& Params = {}) { Conn()->ExecSQL(Sql, Params); }
    // A staff member in the user's group (link code 7).
    void Tanto(int Cd, const QString& Nm)
    {
        Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM) VALUES (:C, :N)"), {Cd, Nm});
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (7, :C)"), {Cd});
    }
    // The switch that lists the partners hidden in the user's group.
    void ShowHidden(bool Sales, bool On)
    {
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET %1 = :V")
                 .arg(Sales ? QStringLiteral("IS_DSP_TOKU_GEPO") : QStringLiteral("IS_DSP_SIRE_GEPO")),
             {On ? 1 : 0});
        DM_CTRLINFO->Refresh();
    }
    // Runs report TReport with Cond into the PDF file Pdf; its page count.
    template <class TReport, class TRec>
    int PrintToPdf(const QString& Pdf, const TRec& Cond, int Mode, bool FromMenu)
    {
        std::unique_ptr<TReport> r(TFMQBPR_001::Create<TReport>(nullptr));
        TTestPdfPrint out(Pdf);
        EXPECT_TRUE(r->Execute(Mode, FromMenu, Cond));
        out.End();
        return TestPdfPages(Pdf);
    }
    // The text without white space: pdftotext lays out blanks by position.
    static QString Packed(QString T)
    {
        T.remove(QRegularExpression(QStringLiteral("\\s+")));
        return T;
    }
    // The rates of the new table (hundredths of a percent), the old one unused.
    void Rates(const QList<int>& Rits)
    {
        QString sql = QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 0, NEW_CMTX_YMD = 20191001");
        for (int i = 1; i <= 5; ++i) {
            sql += QStringLiteral(", OLD_CMTX_RIT%1 = 10000, NEW_CMTX_RIT%1 = %2")
                       .arg(i)
                       .arg(i <= Rits.size() ? Rits.at(i - 1) : 10000);
        }
        Exec(sql);
        DM_CTRLINFO->Refresh();
    }
    void Kind(int Seq, int Type, const QString& Name, int Muko = 0, const QString& WTax = QStringLiteral("1"),
              int Order = -1)
    {
        const int sel = Type / 100 == 1 ? 1 : Type / 100 == 2 ? 2 : 0;
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, KND_SEL_TRADE, TRADE_SNM, "
                            "TRADE_SNM2, WTAX, IS_MUKO, DSP_ORDER) VALUES (:S, :S2, :T, :N, :K, :N2, :N3, :W, :M, :O)"),
             {Seq, Seq, Type, Name, sel, Name, Name, WTax, Muko, Order < 0 ? Seq : Order});
    }
    void Bank(int Seq, int KndYokin, int ItemCd, const QString& Sitm)
    {
        Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, KND_YOKIN, ITEM_CD, SITM_CD) VALUES (:S, :K, :I, :T)"),
             {Seq, KndYokin, ItemCd, Sitm});
    }
    // A slip of the sales side (Sales) or the purchase side with its lines.
    void Slip(bool Sales, const QString& Id, int SlipKind, int Ymd, const QList<TTestLine>& Lines, int Bank = 0,
              int Muko = 0)
    {
        const QString head = Sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO");
        const QString line = Sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI");
        const int ym = DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(Ymd), QStringLiteral("PROC_YM"));
        Exec(QStringLiteral("INSERT INTO %1 (DENPYO_ID, KND_DENPYO_INP, PROC_YM, TRD_YMD, BANK_SEQ, IS_MUKO) VALUES (:I, "
                            ":K, :Y, :D, :B, :M)")
                 .arg(head),
             {Id, SlipKind, ym, Ymd, Bank, Muko});
        int no = 0;
        for (const TTestLine& l : Lines)
            Exec(QStringLiteral("INSERT INTO %1 (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, KW_TRD_GAK, KW_CMTX_GAK, "
                                "QB_WTAX, CMTX_RIT, KND_CMTX_SHIFT, KIND) VALUES (:I, :N, :S, :T, :G, :X, :W, :R, :H, :K)")
                     .arg(line),
                 {Id, ++no, l.Seq, l.Type, l.Gak, l.Tax, l.Wtax, l.Rit, l.Shift, l.Kind});
    }
};
