// TDMQB_MASTER: the printer choices per form kind and layout, copies of
// layout and slip-file rows, and the own names of the document styles.
//
// Where a choice lives: edition 4 keeps one QB_PRINTER row per computer,
// form kind and layout; the standalone edition keeps the choice in the
// layout row itself (QB_PRLAYOUT, form kinds 1, 2, 6) or in the settings row
// QB_PRTSTYLE of the record number (form kinds 3, 4, 5).
#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDSQLParams.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <memory>

namespace {

// Columns of QB_PRTSTYLE per form kind 3..5: printer (empty: none) and the
// four position columns.
struct OtherPrt_StyleCols {
    // An empty text, not a null pointer, marks a kind without a printer column. The callers look
    // at the first character, so a null pointer would crash them.
    const char* Printer;
    const char* X;
    const char* Y;
    const char* H;
    const char* V;
};

// The column sets are static, so the returned pointer stays valid. Kinds other than 3, 4 and 5
// give null, which the callers have to check.
const OtherPrt_StyleCols* OtherPrt_StyleColsOf(int KndForm)
{
    static const OtherPrt_StyleCols furi{"FURI_PRINTER", "FURI_POSITION_X", "FURI_POSITION_Y", "FURI_STRETCH_H",
                                         "FURI_STRETCH_V"};
    static const OtherPrt_StyleCols hara{"HARA_PRINTER", "HARA_POSITION_X", "HARA_POSITION_Y", "HARA_STRETCH_H",
                                         "HARA_STRETCH_V"};
    // Kind 5 has position columns but no printer column.
    static const OtherPrt_StyleCols ate{"", "ATE_POSITION_X", "ATE_POSITION_Y", "ATE_STRETCH_H", "ATE_STRETCH_V"};
    switch (KndForm) {
    case 3:
        return &furi;
    case 4:
        return &hara;
    case 5:
        return &ate;
    default:
        return nullptr;
    }
}

// For these kinds the choice is stored in the layout row and found by LAYOUT_SEQ; kinds 3 to 5 are
// found by WK_REC_NO instead.
bool OtherPrt_IsLayoutKind(int KndForm)
{
    return KndForm == 1 || KndForm == 2 || KndForm == 6;
}

// Column names come from the database's own column list; anything else is
// refused before it reaches the SQL text.
void OtherPrt_CheckIdentifier(const QString& Name)
{
    FDCheckIdentifier(Name);
}

} // namespace

void TDMQB_MASTER::GetPrinter(const TPrinter_Rec& ARequest, TPrinter_Rec& ARec)
{
    // Kind, layout and record number of the request are what counts. The other values copied here
    // are discarded by the second GetPrinter.
    ARec = ARequest;
    GetPrinter(ARec);
}

// ARec is both question and answer: it comes in with kind, layout and record number and goes out
// complete. When nothing is stored, it holds those three, the computer name and otherwise the
// values of a fresh record.
void TDMQB_MASTER::GetPrinter(TPrinter_Rec& ARec)
{
    // The three keys are saved before the record is reset, because the reset would wipe them and
    // the lookups below need them.
    const int kind = ARec.KND_FORM;
    const int layout = ARec.LAYOUT_SEQ;
    const int recNo = ARec.WK_REC_NO;
    ARec = TPrinter_Rec();
    ARec.KND_FORM = kind;
    ARec.LAYOUT_SEQ = layout;
    ARec.WK_REC_NO = recNo;
    QBSetFixed(ARec.COMPUTER_NM, TLK_EXEINFO.ComputerName());

    auto text = [](TFDQuery* q, const char* col) { return q->FieldByName(QString::fromLatin1(col))->GetAsString(); };
    auto num = [](TFDQuery* q, const char* col) { return q->FieldByName(QString::fromLatin1(col))->GetAsInteger(); };
    // The printer row of QB_PRINTER and QB_PRLAYOUT alike; the two tables
    // name their overlay switches apart.
    auto readPrinterRow = [&](TFDQuery* q, const char* ovlSofu, const char* ovlHikae) {
        // The query must select both printers and the four position columns under these names. The
        // overlay columns are passed in by name, so one reader serves both tables.
        QBSetFixed(ARec.SOFU_PRINTER, text(q, "SOFU_PRINTER"));
        QBSetFixed(ARec.HIKAE_PRINTER, text(q, "HIKAE_PRINTER"));
        ARec.IS_PRT_OVL_SOFU = num(q, ovlSofu);
        ARec.IS_PRT_OVL_HIKAE = num(q, ovlHikae);
        ARec.POSITION_X = num(q, "POSITION_X");
        ARec.POSITION_Y = num(q, "POSITION_Y");
        ARec.STRETCH_H = num(q, "STRETCH_H");
        ARec.STRETCH_V = num(q, "STRETCH_V");
    };

    // In edition 4 every form kind is looked up in the same way, under this computer's name, so
    // two computers can use different printers for the same layout.
    if (TLK_EXEINFO.Edition == 4) {
        std::unique_ptr<TFDQuery> q(NewOtherQuery(QStringLiteral(
            "SELECT SOFU_PRINTER, HIKAE_PRINTER, IS_PRT_OVL_SOFU, IS_PRT_OVL_HIKAE, POSITION_X, POSITION_Y,"
            " STRETCH_H, STRETCH_V FROM QB_PRINTER"
            " WHERE COMPUTER_NM = :COMPUTER_NM AND KND_FORM = :KND_FORM AND LAYOUT_SEQ = :LAYOUT_SEQ")));
        q->ParamByName(QStringLiteral("COMPUTER_NM"))->AsString = TLK_EXEINFO.ComputerName();
        q->ParamByName(QStringLiteral("KND_FORM"))->AsInteger = kind;
        q->ParamByName(QStringLiteral("LAYOUT_SEQ"))->AsInteger = layout;
        q->Open();
        if (q->IsEmpty())
            return;
        readPrinterRow(q.get(), "IS_PRT_OVL_SOFU", "IS_PRT_OVL_HIKAE");
        return;
    }

    // The form kind is not part of the search. Kinds 1, 2 and 6 therefore give the same choice for
    // the same layout number.
    if (OtherPrt_IsLayoutKind(kind)) {
        std::unique_ptr<TFDQuery> q(NewOtherQuery(QStringLiteral(
            "SELECT SOFU_PRINTER, HIKAE_PRINTER, IS_PRT_OVERLAY_SOFU, IS_PRT_OVERLAY_HIKAE, POSITION_X, POSITION_Y,"
            " STRETCH_H, STRETCH_V FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :LAYOUT_SEQ")));
        q->ParamByName(QStringLiteral("LAYOUT_SEQ"))->AsInteger = layout;
        q->Open();
        if (q->IsEmpty())
            return;
        readPrinterRow(q.get(), "IS_PRT_OVERLAY_SOFU", "IS_PRT_OVERLAY_HIKAE");
        return;
    }

    const OtherPrt_StyleCols* c = OtherPrt_StyleColsOf(kind);
    // An unknown form kind is not an error here: the caller gets the record without a stored
    // choice. SetPrinter returns false for the same kind.
    if (!c)
        return;
    const bool hasPrinter = *c->Printer != '\0';
    // The first placeholder brings its own comma or stays empty. Kind 3 gives "SELECT
    // FURI_PRINTER, FURI_POSITION_X, ..." and kind 5 gives "SELECT ATE_POSITION_X, ...".
    std::unique_ptr<TFDQuery> q(NewOtherQuery(
        QStringLiteral("SELECT %1%2, %3, %4, %5 FROM QB_PRTSTYLE WHERE REC_NO = :REC_NO")
            .arg(hasPrinter ? QString::fromLatin1(c->Printer) + QStringLiteral(", ") : QString(),
                 QString::fromLatin1(c->X), QString::fromLatin1(c->Y), QString::fromLatin1(c->H),
                 QString::fromLatin1(c->V))));
    q->ParamByName(QStringLiteral("REC_NO"))->AsInteger = recNo;
    q->Open();
    if (q->IsEmpty())
        return;
    // The settings row has at most one printer, which goes into SOFU_PRINTER. HIKAE_PRINTER and
    // the overlay switches stay as in a fresh record.
    if (hasPrinter)
        QBSetFixed(ARec.SOFU_PRINTER, text(q.get(), c->Printer));
    ARec.POSITION_X = num(q.get(), c->X);
    ARec.POSITION_Y = num(q.get(), c->Y);
    ARec.STRETCH_H = num(q.get(), c->H);
    ARec.STRETCH_V = num(q.get(), c->V);
}

// Stores the choice where GetPrinter reads it. The result is false for an unknown form kind or a
// database error; other exceptions go through to the caller. It opens no transaction of its own.
bool TDMQB_MASTER::SetPrinter(const TPrinter_Rec& ARec)
{
    TFDConnection* conn = Connection();
    const QString sofu = QBFixedText(ARec.SOFU_PRINTER);
    const QString hikae = QBFixedText(ARec.HIKAE_PRINTER);
    try {
        if (TLK_EXEINFO.Edition == 4) {
            // The name of this computer is used and not the one in ARec, so a record loaded on
            // another computer is stored for this one.
            const QString computer = TLK_EXEINFO.ComputerName();
            // One list serves both the update and the insert below, because both statements name
            // their parameters in the same order. Changing the order in one of them means changing
            // it in the other and here.
            const QVariantList values{sofu, hikae, ARec.IS_PRT_OVL_SOFU, ARec.IS_PRT_OVL_HIKAE, ARec.POSITION_X,
                                      ARec.POSITION_Y, ARec.STRETCH_H, ARec.STRETCH_V, computer, ARec.KND_FORM,
                                      ARec.LAYOUT_SEQ};
            const int n = conn->ExecSQL(
                QStringLiteral("UPDATE QB_PRINTER SET SOFU_PRINTER = :SOFU_PRINTER, HIKAE_PRINTER = :HIKAE_PRINTER,"
                               " IS_PRT_OVL_SOFU = :IS_PRT_OVL_SOFU, IS_PRT_OVL_HIKAE = :IS_PRT_OVL_HIKAE,"
                               " POSITION_X = :POSITION_X, POSITION_Y = :POSITION_Y, STRETCH_H = :STRETCH_H,"
                               " STRETCH_V = :STRETCH_V"
                               " WHERE COMPUTER_NM = :COMPUTER_NM AND KND_FORM = :KND_FORM AND LAYOUT_SEQ = :LAYOUT_SEQ"),
                values);
            // No row matched, so this computer has no choice yet for the form kind and layout, and
            // one is inserted.
            if (n == 0)
                conn->ExecSQL(QStringLiteral("INSERT INTO QB_PRINTER (SOFU_PRINTER, HIKAE_PRINTER, IS_PRT_OVL_SOFU,"
                                             " IS_PRT_OVL_HIKAE, POSITION_X, POSITION_Y, STRETCH_H, STRETCH_V,"
                                             " COMPUTER_NM, KND_FORM, LAYOUT_SEQ) VALUES (:SOFU_PRINTER,"
                                             " :HIKAE_PRINTER, :IS_PRT_OVL_SOFU, :IS_PRT_OVL_HIKAE, :POSITION_X,"
                                             " :POSITION_Y, :STRETCH_H, :STRETCH_V, :COMPUTER_NM, :KND_FORM,"
                                             " :LAYOUT_SEQ)"),
                              values);
            return true;
        }
        if (OtherPrt_IsLayoutKind(ARec.KND_FORM)) {
            // The choice is part of the layout row, so there is an update and no insert: the
            // layout must already exist. The result true says that the statement ran, not that a
            // row was found.
            conn->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET SOFU_PRINTER = :SOFU_PRINTER,"
                                         " HIKAE_PRINTER = :HIKAE_PRINTER, IS_PRT_OVERLAY_SOFU = :IS_PRT_OVERLAY_SOFU,"
                                         " IS_PRT_OVERLAY_HIKAE = :IS_PRT_OVERLAY_HIKAE, POSITION_X = :POSITION_X,"
                                         " POSITION_Y = :POSITION_Y, STRETCH_H = :STRETCH_H, STRETCH_V = :STRETCH_V"
                                         " WHERE LAYOUT_SEQ = :LAYOUT_SEQ"),
                          {sofu, hikae, ARec.IS_PRT_OVL_SOFU, ARec.IS_PRT_OVL_HIKAE, ARec.POSITION_X, ARec.POSITION_Y,
                           ARec.STRETCH_H, ARec.STRETCH_V, ARec.LAYOUT_SEQ});
            return true;
        }
        const OtherPrt_StyleCols* c = OtherPrt_StyleColsOf(ARec.KND_FORM);
        if (!c)
            return false;
        const bool hasPrinter = *c->Printer != '\0';
        QVariantList values;
        QString sets;
        // The SQL piece and its value are added together. If just one of them were added, the
        // values after it would move to the wrong parameters.
        if (hasPrinter) {
            sets = QStringLiteral("%1 = :P_PRINTER, ").arg(QString::fromLatin1(c->Printer));
            values << sofu;
        }
        sets += QStringLiteral("%1 = :P_X, %2 = :P_Y, %3 = :P_H, %4 = :P_V")
                    .arg(QString::fromLatin1(c->X), QString::fromLatin1(c->Y), QString::fromLatin1(c->H),
                         QString::fromLatin1(c->V));
        // The order follows the statement: X, Y, H and V as in the SET part, then the record
        // number for the WHERE.
        values << ARec.POSITION_X << ARec.POSITION_Y << ARec.STRETCH_H << ARec.STRETCH_V << ARec.WK_REC_NO;
        conn->ExecSQL(QStringLiteral("UPDATE QB_PRTSTYLE SET ") + sets + QStringLiteral(" WHERE REC_NO = :REC_NO"),
                      values);
        return true;
    } catch (const EDatabaseError&) {
        // The database error is reduced to false here. Save_AllPrinter turns it back into an
        // exception so that its transaction is undone.
        return false;
    }
}

// Collects the stored printer choices as records that Save_AllPrinter can write back. The list is
// emptied first.
void TDMQB_MASTER::Load_AllPrinter(QList<TPrinter_Rec>& AList)
{
    AList.clear();
    if (TLK_EXEINFO.Edition == 4) {
        std::unique_ptr<TFDQuery> q(NewOtherQuery(QStringLiteral(
            "SELECT KND_FORM, LAYOUT_SEQ FROM QB_PRINTER WHERE COMPUTER_NM = :COMPUTER_NM ORDER BY KND_FORM, LAYOUT_SEQ")));
        q->ParamByName(QStringLiteral("COMPUTER_NM"))->AsString = TLK_EXEINFO.ComputerName();
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            TPrinter_Rec r;
            r.KND_FORM = q->FieldByName(QStringLiteral("KND_FORM"))->AsInteger;
            r.LAYOUT_SEQ = q->FieldByName(QStringLiteral("LAYOUT_SEQ"))->AsInteger;
            // The outer query gives just the keys; GetPrinter then runs a query of its own for
            // each row and fills in the rest.
            GetPrinter(r);
            AList.append(r);
        }
        return;
    }
    // Every layout row (kinds 1, 2 and 6 share the layout's columns) and the
    // transfer, payment and label settings of every settings row.
    std::unique_ptr<TFDQuery> q(NewOtherQuery(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_PRLAYOUT ORDER BY LAYOUT_SEQ")));
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        TPrinter_Rec r;
        // One entry per layout is enough: kind 1 reads and writes the same row as kinds 2 and 6,
        // so further entries would repeat the same values.
        r.KND_FORM = 1;
        r.LAYOUT_SEQ = q->FieldByName(QStringLiteral("LAYOUT_SEQ"))->AsInteger;
        GetPrinter(r);
        AList.append(r);
    }
    std::unique_ptr<TFDQuery> s(NewOtherQuery(QStringLiteral("SELECT REC_NO FROM QB_PRTSTYLE ORDER BY REC_NO")));
    s->Open();
    for (s->First(); !s->Eof(); s->Next())
        for (int kind = 3; kind <= 5; ++kind) {
            TPrinter_Rec r;
            r.KND_FORM = kind;
            r.WK_REC_NO = s->FieldByName(QStringLiteral("REC_NO"))->AsInteger;
            GetPrinter(r);
            AList.append(r);
        }
}

void TDMQB_MASTER::Save_AllPrinter(const QList<TPrinter_Rec>& AList)
{
    // Runs after a restore, outside any writer: a transaction of its own
    // unless the caller holds one.
    TFDConnection* conn = Connection();
    // Remembers who started the transaction. If the caller did, the commit and the rollback are
    // left to the caller as well.
    const bool own = !conn->InTransaction();
    if (own)
        conn->StartTransaction();
    try {
        for (const auto& r : AList)
            if (!SetPrinter(r))
                throw Exception(QStringLiteral("Storing the printer choice failed"));
        if (own)
            conn->Commit();
    } catch (...) {
        if (own)
            conn->Rollback();
        // Passed on in both cases, so a caller with its own transaction learns that it has to roll
        // back.
        throw;
    }
}

// Copies a layout row under another number. With bUpdate the target row must exist and is
// overwritten; without it, a new row is inserted and the number must still be free.
void TDMQB_MASTER::Copy_PRLAYOUT(int SrcSeq, int DstSeq, bool bUpdate)
{
    if (SrcSeq == DstSeq)
        return;
    std::unique_ptr<TFDQuery> q(NewOtherQuery(QStringLiteral("SELECT * FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :LAYOUT_SEQ")));
    q->ParamByName(QStringLiteral("LAYOUT_SEQ"))->AsInteger = SrcSeq;
    q->Open();
    // No source row means no copy, and an existing target stays as it is.
    if (q->IsEmpty())
        return;
    QStringList cols;
    QVariantList values;
    // The columns come from the query itself, so a column added to the table later is copied
    // without a change here.
    for (int i = 0; i < q->FieldCount(); ++i) {
        const QString n = q->Fields(i)->GetFieldName();
        // The key is left out, since the copy gets DstSeq. Copying it would give the target the
        // number of the source.
        if (n.compare(QStringLiteral("LAYOUT_SEQ"), Qt::CaseInsensitive) == 0)
            continue;
        OtherPrt_CheckIdentifier(n);
        cols << n;
        values << q->Fields(i)->GetValue(); // a NULL overlay or text stays NULL
    }
    QStringList parts;
    if (bUpdate) {
        for (const QString& c : cols)
            parts << QStringLiteral("%1 = :%1").arg(c);
        // Added at the end, because the WHERE parameter comes after those of the SET part.
        values << DstSeq;
        Connection()->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET %1 WHERE LAYOUT_SEQ = :DST_LAYOUT_SEQ")
                                  .arg(parts.join(QStringLiteral(", "))),
                              values);
    } else {
        for (const QString& c : cols)
            parts << QStringLiteral(":") + c;
        // Put in front, because the number is the first parameter in the VALUES list. The copied
        // columns follow in the order in which they were read.
        values.prepend(DstSeq);
        Connection()->ExecSQL(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, %1) VALUES (:DST_LAYOUT_SEQ, %2)")
                                  .arg(cols.join(QStringLiteral(", ")), parts.join(QStringLiteral(", "))),
                              values);
    }
}

// Adds a copy of a slip-file row under NewRecNo, which must not be in use yet. When the two
// numbers are equal or the source row is missing, nothing happens.
void TDMQB_MASTER::Copy_SLIPFILE(int SrcRecNo, int NewRecNo, const QString& FileName)
{
    if (SrcRecNo == NewRecNo)
        return;
    std::unique_ptr<TFDQuery> q(NewOtherQuery(QStringLiteral("SELECT * FROM QB_SLIPFILE WHERE REC_NO = :REC_NO")));
    q->ParamByName(QStringLiteral("REC_NO"))->AsInteger = SrcRecNo;
    q->Open();
    if (q->IsEmpty())
        return;
    // Taken once, so the date and time of the copy belong to the same moment, even around
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList cols;
    QStringList params;
    QVariantList values;
    for (int i = 0; i < q->FieldCount(); ++i) {
        // In capitals, so the comparisons below work however the database spells its column names.
        const QString n = q->Fields(i)->GetFieldName().toUpper();
        OtherPrt_CheckIdentifier(n);
        QVariant v = q->Fields(i)->GetValue();
        // Most columns are copied as they are, and the ones named here get new values. A copy made
        // on 5 March 2024 at 14:05:09 gets MAKE_YMD 20240305 and MAKE_TIME 14050900. It is marked
        // with IS_REMAKE 1, and an empty FileName keeps the source's file name.
        if (n == QLatin1String("REC_NO"))
            v = NewRecNo;
        else if (n == QLatin1String("MAKE_YMD"))
            v = now.date().year() * 10000 + now.date().month() * 100 + now.date().day();
        else if (n == QLatin1String("MAKE_TIME"))
            // hhmmss00, as every other writer of the table stamps it.
            v = now.time().hour() * 1000000 + now.time().minute() * 10000 + now.time().second() * 100;
        else if (n == QLatin1String("IS_REMAKE"))
            v = 1;
        else if (n == QLatin1String("FILE_NM") && !FileName.isEmpty())
            v = FileName;
        // Name, parameter and value are added in the same pass, so the three lists stay aligned by
        // position.
        cols << n;
        params << QStringLiteral(":") + n;
        values << v;
    }
    Connection()->ExecSQL(QStringLiteral("INSERT INTO QB_SLIPFILE (%1) VALUES (%2)")
                              .arg(cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
                          values);
}

void TDMQB_MASTER::UpdatePRTSTYLE_TradeName(const QString& TradeName)
{
    // The receipt and transfer forms take the name in one line of up to 60 columns. The payment
    // form has two lines, the first of up to 40 columns, and together they cover the same 60.
    const QString nm1 = CopyByWidth(TradeName, 1, 60);
    const QString hara1 = CopyByWidth(TradeName, 1, 40);
    // Line 2 starts where line 1 ended, so a full-width character at the
    // 40th column is not lost.
    const int used = ByteLength(hara1);
    const QString hara2 = CopyByWidth(TradeName, used + 1, 60 - used);
    // There is no WHERE, so every settings row gets the name. The second lines of the receipt and
    // transfer forms are emptied, so that no part of an earlier name stays below the new one.
    Connection()->ExecSQL(QStringLiteral("UPDATE QB_PRTSTYLE SET RCT_JISYA_NM1 = :RCT_JISYA_NM1,"
                                         " FURI_JISYA_NM1 = :FURI_JISYA_NM1, RCT_JISYA_NM2 = '', FURI_JISYA_NM2 = '',"
                                         " HARA_JISYA_NM1 = :HARA_JISYA_NM1, HARA_JISYA_NM2 = :HARA_JISYA_NM2"),
                          {nm1, nm1, hara1, hara2});
}
