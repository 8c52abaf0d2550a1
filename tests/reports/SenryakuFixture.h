#pragma once
// A company for the analysis graphs: the shared service module, the
// working date in the third month of the fiscal year (April 2024 to March
// 2025, working date 15 June 2024), and helpers that write the monthly,
// daily and estimate totals the graphs read.
#include "ReportsFixture.h"

#include "core/TDM_MOSINFO.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>

class SenryakuFixture : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.WorkYmd = 20240615;
        TLK_EXEINFO.LinkCd = 7;
    }
    // A customer of the user's access group (link code 7).
    void Customer(int Cd, const QString& Name, const QString& Short = QString(), int IsDsp = 1)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, CSTM_NM2) VALUES (:C, :N, :S)"), {Cd, Name, Short});
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (7, :C, :D)"), {Cd, IsDsp});
    }
    // A supplier with its branch and staff member.
    void Supplier(int Cd, const QString& Name, const QString& Branch, int TantoCd)
    {
        Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, TANTO_CD) VALUES (:C, :N, :B, :T)"),
             {Cd, Name, Branch, TantoCd});
    }
    // Net purchases of a supplier in a month (yen).
    void Purchase(int Cd, int Ym, double Gak)
    {
        Exec(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, PROC_YM, JUN_GAK) VALUES (0, :C, :Y, :G)"),
             {Cd, Ym, Gak});
    }
    // Company totals of a month (yen).
    void Company(int Ym, double Uriage, double Arari = 0)
    {
        Exec(QStringLiteral("UPDATE OR INSERT INTO QB_CPNYAMNT (PROC_YM, UR_GAK, ARARI_GAK) VALUES (:Y, :U, :A) "
                            "MATCHING (PROC_YM)"),
             {Ym, Uriage, Arari});
    }
    // Daily net sales (yen).
    void Day(int Ymd, double Uriage)
    {
        Exec(QStringLiteral("UPDATE OR INSERT INTO QB_DAYLAMNT (PROC_YMD, UR_GAK) VALUES (:D, :U) MATCHING (PROC_YMD)"),
             {Ymd, Uriage});
    }
    // Estimate totals of a key and month (record kind 1 customers, 2 staff).
    void Estimate(int Kind, int Key, int Ym, double Gak, int Cnt, double UrGak)
    {
        Exec(QStringLiteral("UPDATE OR INSERT INTO QB_ESTMAMNT (PROC_YM, KND_REC, KEY_CD, EST_GAK, EST_CNT, EST_UR_GAK) "
                            "VALUES (:Y, :K, :C, :G, :N, :U) MATCHING (PROC_YM, KND_REC, KEY_CD)"),
             {Ym, Kind, Key, Gak, Cnt, UrGak});
    }
    static void Key(QWidget* W, Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier)
    {
        QTest::keyClick(W, K, M);
        QApplication::processEvents();
    }
    // Keeps a chart's picture in $QB_REPORTS_PNG_DIR when set (to look at
    // it after the run).
    static void KeepImage(const QImage& Image, const QString& Name)
    {
        const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
        if (!keep.isEmpty())
            Image.save(keep + QLatin1Char('/') + Name + QStringLiteral(".png"));
    }
    static void Pump(int Times = 20)
    {
        for (int i = 0; i < Times; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};
