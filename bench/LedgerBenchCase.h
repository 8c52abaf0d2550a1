#pragma once
// What the ledger and slip inquiry benchmarks share: one customer (101,
// its own billing customer, shown in every access group) with one credit
// sales trade kind, that customer's month of April 2024 slips, and the
// plain pass over a slip statement that the screens' lists are measured
// against.
#include "core/QBMasterRecords.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/print/PaperCodes.h"
#include "platform/print/Printers.h"
#include "report/QBPR_001.h"
#include "report/ssqrpdfout.h"
#include "shell/QBPrintState.h"

#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>

// The credit sales trade kind (sequence 9001, of TradeType) and customer 101.
inline void InsertLedgerCustomer(TFDConnection& C, int TradeType)
{
    C.ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9001, :T, '掛売上', 1)"),
              {TradeType});
    C.ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD, INITIAL_WORD) VALUES (101, '甲商事', 101, '甲')"));
    C.ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 101, 1)"));
}

// Customer 101 with Slips credit sales slips of Lines lines of 100 yen each,
// spread over the days of April 2024, in one transaction.
inline void FillCustomerLedger(TFDConnection& C, int Slips, int Lines)
{
    InsertLedgerCustomer(C, 101);
    C.StartTransaction();
    TFDQuery head;
    head.Connection = &C;
    head.SQL->Text = QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, TRD_YMD, PROC_YM, SLIP_NO, CSTM_CD, "
                                    "BIL_CSTM_CD, KND_DENPYO_INP, KW_TRD_GAK) VALUES (:I, :S, :Y, 202404, :N, 101, 101, 2, :G)");
    TFDQuery line;
    line.Connection = &C;
    line.SQL->Text = QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, GOODS_NM, TRD_SU, "
                                    "TRD_PRC1, KW_TRD_GAK, QB_WTAX) VALUES (:I, :M, 9001, 101, '商品', 10000, 1000000, 100, 1)");
    for (int s = 1; s <= Slips; ++s) {
        const QString id = QStringLiteral("L%1").arg(s, 8, 10, QLatin1Char('0'));
        head.ParamByName(QStringLiteral("I"))->SetAsString(id);
        head.ParamByName(QStringLiteral("S"))->SetAsInteger(s);
        head.ParamByName(QStringLiteral("Y"))->SetAsInteger(20240401 + (s % 28));
        head.ParamByName(QStringLiteral("N"))->SetAsString(QString::number(s));
        head.ParamByName(QStringLiteral("G"))->SetAsFloat(100.0 * Lines);
        head.ExecSQL();
        for (int m = 1; m <= Lines; ++m) {
            line.ParamByName(QStringLiteral("I"))->SetAsString(id);
            line.ParamByName(QStringLiteral("M"))->SetAsInteger(m);
            line.ExecSQL();
        }
    }
    C.Commit();
}

// Customer 101 with Slips credit sales slips of Lines lines (110 yen with
// 10 yen outside tax and 30 yen gross profit each) on the days DayOf(slip
// number from 1), in one transaction; the slip ids go to Ids when given.
inline void FillInquirySlips(TFDConnection& C, int Slips, int Lines, const std::function<int(int)>& DayOf,
                             QStringList* Ids = nullptr)
{
    InsertLedgerCustomer(C, 201);
    C.StartTransaction();
    TFDQuery head;
    head.Connection = &C;
    head.SQL->Text = QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, TRD_YMD, PROC_YM, SLIP_NO, CSTM_CD, "
                                    "BIL_CSTM_CD, CSTM_NM, KND_DENPYO_INP, KW_TRD_GAK, TANTO_NM, R_SEQNO, INP_DATE, "
                                    "IS_NOHINJI_ARI, SOTO_TRD_GAK) VALUES (:I, :S, :Y, 202404, :N, 101, 101, '甲商事', 2, "
                                    ":G, '佐藤', :S2, :Y2, 1, :G2)");
    TFDQuery line;
    line.Connection = &C;
    line.SQL->Text = QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, GOODS_NM, TRD_SU, "
                                    "TRD_PRC1, KW_TRD_GAK, CMTX_GAK, KND_CMTX_SHIFT, CMTX_RIT, QB_WTAX, KIND, ARARI_GAK) "
                                    "VALUES (:I, :M, 9001, 201, '商品', 10000, 1000000, 110, 10, 1, 1000, 1, 1, 30)");
    for (int s = 1; s <= Slips; ++s) {
        const QString id = QStringLiteral("L%1").arg(s, 8, 10, QLatin1Char('0'));
        if (Ids)
            *Ids << id;
        const int day = DayOf(s);
        head.ParamByName(QStringLiteral("I"))->SetAsString(id);
        head.ParamByName(QStringLiteral("S"))->SetAsInteger(s);
        head.ParamByName(QStringLiteral("S2"))->SetAsInteger(s);
        head.ParamByName(QStringLiteral("Y"))->SetAsInteger(day);
        head.ParamByName(QStringLiteral("Y2"))->SetAsInteger(day);
        head.ParamByName(QStringLiteral("N"))->SetAsString(QString::number(s));
        head.ParamByName(QStringLiteral("G"))->SetAsFloat(110.0 * Lines);
        head.ParamByName(QStringLiteral("G2"))->SetAsFloat(100.0 * Lines);
        head.ExecSQL();
        for (int m = 1; m <= Lines; ++m) {
            line.ParamByName(QStringLiteral("I"))->SetAsString(id);
            line.ParamByName(QStringLiteral("M"))->SetAsInteger(m);
            line.ExecSQL();
        }
    }
    C.Commit();
}

// The office printer (A4 and B4) as the only printer, and the PDF file
// question answered with Pdf, the file not opened afterwards.
inline void BenchUseOfficePrinter(const QString& Pdf)
{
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
    SetPrinterNamesFunc([] { return QStringList{QStringLiteral("Office B4")}; });
    SetPdfOpenFunc([](const QString&) {});
    SetSelPDFFileFunc([Pdf](QString& Path, int& Flag) {
        Path = Pdf;
        Flag = 0;
        return 1;
    });
}

// Runs Sql with W's parameters bound and reads every column of every row
// once: what a list costs beyond fetching its rows is measured against
// this. The count of values that are not null.
inline std::size_t ReadEveryColumn(TFDConnection* Conn, const QString& Sql, const TQBSqlText& W)
{
    TFDQuery q;
    q.Connection = Conn;
    q.SQL->Text = Sql;
    W.BindTo(&q);
    q.Open();
    std::size_t n = 0;
    const int cols = q.FieldCount();
    for (; !q.Eof(); q.Next())
        for (int col = 0; col < cols; ++col)
            n += q.Fields(col)->GetValue().isNull() ? 0 : 1;
    return n;
}
