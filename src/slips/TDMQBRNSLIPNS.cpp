// TDMQBRNSLIPNS: storing of stock movement slips.
#include "slips/TDMQBRNSLIPNS.h"

#include "shell/QBTraceLog.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "platform/vcl/Classes.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Store.h"
#include "slips/TDMQBRNSLIP.h"
#include "slips/TDMQBRNSLIPFRI.h"
#include "slips/TDMQBRNSLIPPost.h"
#include "slips/TDMQBRNSLIPNYU.h"
#include "slips/TDMQBRNSLIPSYU.h"

#include <QStringList>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The silent end of a store whose slip was changed by someone else, and of
// one refused before anything was written (its message already shown).
struct ERnSlipNSAbort {};

// Both names are cut to 20 characters here, in one place, because TakeLockDummy and UnLockMenus
// have to identify the holder of a lock with the same pair of values.
QString RnSlipNS_User() { return TLK_EXEINFO.UserID.left(20); }
QString RnSlipNS_Computer() { return TLK_EXEINFO.ComputerName().left(20); }

// Text parameters carry no tab character (they would break the tab-separated
// exchange files and lists): a blank stands in its place.
QVariant RnSlipNS_T(const QString& S)
{
    QString r = S;
    r.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return r;
}
// The array is taken by reference so that its length N is kept. The fixed text field becomes a
// QString first and then passes through the tab replacement above.
template <std::size_t N>
QVariant RnSlipNS_T(const char16_t (&F)[N])
{
    return RnSlipNS_T(FixedToStr(F));
}

using TRnSlipNSCols = QList<std::pair<const char*, QVariant>>;

// This one list serves the insert, the rewrite on deletion and, through RefreshWorkCopy, the work
// head. A column added here must therefore exist in QB_NSDENPYO and in QB_WKNSDEN. COMPUTER_NM is
// written blank whatever the record holds.
TRnSlipNSCols RnSlipNS_HeadCols(const TSlip_Rec& S)
{
    return {
        {"DENPYO_ID", RnSlipNS_T(S.DENPYO_ID)},
        {"DENPYO_SEQ", S.DENPYO_SEQ},
        {"IS_MUKO", S.IS_MUKO},
        {"CSTM_CD", S.CSTM_CD},
        {"CSTM_NM", RnSlipNS_T(S.CSTM_NM)},
        {"BRANCH_NM", RnSlipNS_T(S.BRANCH_NM)},
        {"KND_DENPYO_INP", S.KND_DENPYO_INP},
        {"SLIP_NO", RnSlipNS_T(S.SLIP_NO)},
        {"PROC_YM", S.PROC_YM},
        {"TRD_YMD", S.TRD_YMD},
        {"DENPYO_OTLN", RnSlipNS_T(S.DENPYO_OTLN)},
        {"CSTM_CAT", S.CSTM_CAT},
        {"CLSS_CD", S.CLSS_CD},
        {"CLSS_NM", RnSlipNS_T(S.CLSS_NM)},
        {"TANTO_CD", S.TANTO_CD},
        {"TANTO_NM", RnSlipNS_T(S.TANTO_NM)},
        {"INP_DATE", S.INP_DATE},
        {"INP_TIME", S.INP_TIME},
        {"UPD_DATE", S.UPD_DATE},
        {"UPD_TIME", S.UPD_TIME},
        {"DEL_DATE", S.DEL_DATE},
        {"DEL_TIME", S.DEL_TIME},
        {"INP_ID", RnSlipNS_T(S.INP_ID)},
        {"UPD_ID", RnSlipNS_T(S.UPD_ID)},
        {"DEL_ID", RnSlipNS_T(S.DEL_ID)},
        {"COMPUTER_NM", QString()},
        {"KND_INP_SYSTEM", S.KND_INP_SYSTEM},
        {"PC_ID", RnSlipNS_T(S.PC_ID)},
        {"KND_TEMPDATA", S.KND_TEMPDATA},
        {"DSP_CSTM_CD", S.DSP_CSTM_CD},
        {"DSP_TANTO_CD", S.DSP_TANTO_CD},
        {"DSP_CLSS_CD", S.DSP_CLSS_CD},
        {"FRI_SOKO_CD", S.FRI_SOKO_CD},
        {"FRI_SOKO_NM", RnSlipNS_T(S.FRI_SOKO_NM)},
        {"UKE_SOKO_CD", S.UKE_SOKO_CD},
        {"UKE_SOKO_NM", RnSlipNS_T(S.UKE_SOKO_NM)},
        {"DSP_FRI_SOKO_CD", S.DSP_FRI_SOKO_CD},
        {"DSP_UKE_SOKO_CD", S.DSP_UKE_SOKO_CD},
    };
}

// DENPYO_ID must stay the first entry, because RefreshWorkCopy replaces element 0 by position. The
// list fills QB_NSMEISAI as well as QB_WKNSMEI.
TRnSlipNSCols RnSlipNS_LineCols(const TMeisai_Rec& M)
{
    return {
        {"DENPYO_ID", RnSlipNS_T(M.DENPYO_ID)},
        {"MEISAI_NO", M.MEISAI_NO},
        {"GOODS_GR", M.GOODS_GR},
        {"GOODS_NM", RnSlipNS_T(M.GOODS_NM)},
        {"GOODS_TYPE", RnSlipNS_T(M.GOODS_TYPE)},
        {"GOODS_UNIT", RnSlipNS_T(M.GOODS_UNIT)},
        {"TRD_SU", RnPost_Su(M.TRD_SU)},
        {"GOODS_CD", RnSlipNS_T(M.GOODS_CD)},
        {"INP_GOODS_CD", RnSlipNS_T(M.INP_GOODS_CD)},
        {"GOODS_SEQ", M.GOODS_SEQ},
        {"IRI_SU", RnPost_Su(M.IRI_SU)},
        {"MEISAI_OTLN", RnSlipNS_T(M.MEISAI_OTLN)},
    };
}

// Here too DENPYO_ID must stay first for RefreshWorkCopy, and the columns must exist in both
// QB_NSSOKO and QB_WKNSSOKO.
TRnSlipNSCols RnSlipNS_SokoCols(const TSokoMeisai_Rec& R)
{
    return {
        {"DENPYO_ID", RnSlipNS_T(R.DENPYO_ID)},
        {"MEISAI_NO", R.MEISAI_NO},
        {"SOKO_MEISAI_NO", R.SOKO_MEISAI_NO},
        {"FRI_SOKO_CD", R.FRI_SOKO_CD},
        {"FRI_SOKO_NM", RnSlipNS_T(R.FRI_SOKO_NM)},
        {"UKE_SOKO_CD", R.UKE_SOKO_CD},
        {"UKE_SOKO_NM", RnSlipNS_T(R.UKE_SOKO_NM)},
        {"TRD_SU", RnPost_Su(R.TRD_SU)},
        {"DSP_FRI_SOKO_CD", R.DSP_FRI_SOKO_CD},
        {"DSP_UKE_SOKO_CD", R.DSP_UKE_SOKO_CD},
        {"KND_SOKO_FRI", R.KND_SOKO_FRI},
        {"KND_SOKO_UKE", R.KND_SOKO_UKE},
    };
}

// INSERT INTO Table (columns) VALUES (:P0 ...); Table from the fixed names
// of this file.
std::pair<QString, QVariantList> RnSlipNS_Insert(const char* Table, const TRnSlipNSCols& Cols)
{
    QStringList names, params;
    QVariantList values;
    for (const auto& C : Cols) {
        names << QString::fromLatin1(C.first);
        // The number is the size of the list before the append, so three columns give :P0, :P1 and
        // :P2, each in step with its entry in values.
        params << QStringLiteral(":P%1").arg(params.size());
        values << C.second;
    }
    return {QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(QString::fromLatin1(Table), names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
            values};
}

// UPDATE Table SET every column WHERE the key columns equal the OLD_ values.
std::pair<QString, QVariantList> RnSlipNS_Update(const char* Table, const TRnSlipNSCols& Cols,
                                                 const TRnSlipNSCols& Keys)
{
    // The values are collected in the order in which the placeholders appear in the statement:
    // first the set columns, then the keys. With two columns and one key that is :P0, :P1,
    // :OLD_DENPYO_ID. The OLD_ prefix keeps a key column that is also set apart from its new
    // value.
    QStringList sets, where;
    QVariantList values;
    for (const auto& C : Cols) {
        sets << QStringLiteral("%1 = :P%2").arg(QString::fromLatin1(C.first)).arg(values.size());
        values << C.second;
    }
    for (const auto& K : Keys) {
        where << QStringLiteral("%1 = :OLD_%1").arg(QString::fromLatin1(K.first));
        values << K.second;
    }
    return {QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(QString::fromLatin1(Table), sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))),
            values};
}

// Gives a pointer into the list, not a copy, so a change made through it reaches the model's row.
// It does not test the list itself; callers bound r by RnSlipNS_SokoCount, which answers 0 for a
// line without a list.
TSokoMeisai_Rec* RnSlipNS_Soko(const TMeisai_Rec& M, int r)
{
    return static_cast<TSokoMeisai_Rec*>(M.Soko_List->ItemPtr(r));
}
int RnSlipNS_SokoCount(const TMeisai_Rec& M) { return M.Soko_List ? M.Soko_List->Count() : 0; }
// A slip without a line list counts as one with no lines, so the loops over its lines simply do
// not run.
int RnSlipNS_LineCount(const TSlip_Rec& S) { return S.Meisai_List ? S.Meisai_List->Count() : 0; }

} // namespace

TDMQBRNSLIPNS::TDMQBRNSLIPNS(TComponent* AOwner) : TDM_001(AOwner)
{
    // The lock object is created with this module as its owner and is freed with it by the
    // component ownership rule; that is why the destructor deletes nothing.
    FLock = new TDMQB_LOCK(this);
    DataModuleCreate(this);
    // Taken over after DataModuleCreate; if it is still empty when a store begins, Start puts
    // DENMN in its place.
    MenuID = FMenuString;
}

TDMQBRNSLIPNS::~TDMQBRNSLIPNS() = default;

// Looks the connection up by name at each call and throws when there is none, so callers get a
// usable pointer or an exception, not null.
TFDConnection* TDMQBRNSLIPNS::Connection() const
{
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    if (!C)
        throw Exception(QStringLiteral("Connection [%1] does not exist").arg(DMConnectionName()));
    return C;
}

void TDMQBRNSLIPNS::ExecRows(const QString& Sql, const QVariantList& Params) { Connection()->ExecSQL(Sql, Params); }

// ---- kinds --------------------------------------------------------------

namespace {
// Both bounds are included and one matching slip is enough; an empty list gives false. A list that
// mixes kinds 12 and 15 therefore answers true for issues and for transfers alike.
bool RnSlipNS_Has(const TDMQBPRMSLIP* M, int Lo, int Hi)
{
    for (int i = 0; i < M->GetSlipCount(); ++i) {
        const int k = M->GetSlipRec(i).KND_DENPYO_INP;
        if (k >= Lo && k <= Hi)
            return true;
    }
    return false;
}
} // namespace

bool TDMQBRNSLIPNS::IsSyukoSlip() const { return RnSlipNS_Has(DMQBPRMSLIP, 11, 12); }
bool TDMQBRNSLIPNS::IsNyukoSlip() const { return RnSlipNS_Has(DMQBPRMSLIP, 13, 14); }
bool TDMQBRNSLIPNS::IsFurikaeSlip() const { return RnSlipNS_Has(DMQBPRMSLIP, 15, 17); }

// ---- ids ----------------------------------------------------------------

void TDMQBRNSLIPNS::LoadCounters()
{
    // Must run before GetNextID and GetNextSeq, since Start leaves the counters empty and 0. It is
    // called inside the store's body, after the lock row has been taken, so two stores do not read
    // the same last values.
    TFDConnection* C = Connection();
    TFDQuery Q;
    Q.Connection = C;
    Q.SQL->SetText(QStringLiteral("SELECT LAST_NS_DENPYO_ID, LAST_NS_DENPYO_SEQ FROM QB_CTRLINFO"));
    Q.Open();
    if (!Q.Eof()) {
        NS_ID = Q.Fields(0)->GetAsString();
        NS_SEQ = Q.Fields(1)->GetAsInteger();
    }
    Q.Close();
    // Without a usable stored sequence the counters continue from the highest values already in
    // the slip table. The text maximum of DENPYO_ID is also the numeric one as long as the ids
    // have the zero-padded fixed width that GetNextID gives them.
    if (NS_SEQ <= 0 && DMQBPRMSLIP->GetSlipCount() > 0) {
        TFDQuery M;
        M.Connection = C;
        M.SQL->SetText(QStringLiteral("SELECT MAX(DENPYO_ID), MAX(DENPYO_SEQ) FROM QB_NSDENPYO"));
        M.Open();
        NS_ID = M.Fields(0)->GetAsString();
        NS_SEQ = M.Fields(1)->GetAsInteger();
    }
}

QString TDMQBRNSLIPNS::GetNextID()
{
    // An empty NS_ID, as Start leaves it, sorts below the constant, so the first id is 1.
    // Otherwise the text is read as a number and raised by one: 000000000000041 becomes
    // 000000000000042. The padding to 15 digits keeps text order and number order the same.
    qlonglong next = 1;
    if (NS_ID > QStringLiteral("00000000000000000"))
        next = NS_ID.trimmed().toLongLong() + 1;
    NS_ID = QStringLiteral("%1").arg(next, 15, 10, QLatin1Char('0'));
    return NS_ID;
}

// NS_SEQ holds the last sequence given, not the next free one: with 50 loaded the first call
// answers 51, and 51 is what UpdCtrlDenpyoID then saves.
int TDMQBRNSLIPNS::GetNextSeq() { return ++NS_SEQ; }

void TDMQBRNSLIPNS::UpdCtrlDenpyoID()
{
    // Saves the last id and sequence given, so it has to follow the last GetNextID and GetNextSeq
    // of a store. It runs in the transaction that inserts the slips: a rollback takes back the
    // counters and the rows together.
    Connection()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_NS_DENPYO_ID = :LAST_NS_DENPYO_ID, "
                                         "LAST_NS_DENPYO_SEQ = :LAST_NS_DENPYO_SEQ"),
                          {NS_ID, NS_SEQ});
    CtrlInfo_NoteStored(QStringLiteral("LAST_NS_DENPYO_ID"), NS_ID);
    CtrlInfo_NoteStored(QStringLiteral("LAST_NS_DENPYO_SEQ"), NS_SEQ);
}

// ---- rows ---------------------------------------------------------------

void TDMQBRNSLIPNS::InsertSlipRows(bool OldList)
{
    // Works on the members Slip_Rec and Slip_Idx, which the caller sets first; Slip_Rec must
    // already carry its final id and sequence, since the lines and warehouse rows take their id
    // from it.
    auto head = RnSlipNS_Insert("QB_NSDENPYO", RnSlipNS_HeadCols(Slip_Rec));
    ExecRows(head.first, head.second);
    const int n = RnSlipNS_LineCount(Slip_Rec);
    // The line and row lists are shared with the model's record, so the ids
    // given here are the model's too.
    for (int i = 0; i < n; ++i) {
        // MeisaiList_Get fills a separate record, so the new id has to be written back with
        // MeisaiList_Update. The second loop below reads the lines again and relies on finding
        // that id in them.
        TMeisai_Rec M = MeisaiList_Get(Slip_Rec.Meisai_List, i);
        std::copy(std::begin(Slip_Rec.DENPYO_ID), std::end(Slip_Rec.DENPYO_ID), std::begin(M.DENPYO_ID));
        MeisaiList_Update(Slip_Rec.Meisai_List, i, M);
        auto line = RnSlipNS_Insert("QB_NSMEISAI", RnSlipNS_LineCols(M));
        ExecRows(line.first, line.second);
    }
    for (int i = 0; i < n; ++i) {
        const TMeisai_Rec M = MeisaiList_Get(Slip_Rec.Meisai_List, i);
        for (int r = 0; r < RnSlipNS_SokoCount(M); ++r) {
            TSokoMeisai_Rec* R = RnSlipNS_Soko(M, r);
            std::copy(std::begin(M.DENPYO_ID), std::end(M.DENPYO_ID), std::begin(R->DENPYO_ID));
            // A row belongs to its line; numbered within it when unnumbered.
            R->MEISAI_NO = M.MEISAI_NO;
            // Unnumbered rows take their position in the line, while a number already present is
            // kept: rows numbered 0, 5, 0 end as 1, 5, 3. UpdateSlipRows later finds the rows by
            // these numbers.
            if (R->SOKO_MEISAI_NO <= 0)
                R->SOKO_MEISAI_NO = r + 1;
            auto row = RnSlipNS_Insert("QB_NSSOKO", RnSlipNS_SokoCols(*R));
            ExecRows(row.first, row.second);
        }
    }
    // The record must go back to the list it came from. Storing an old image without OldList would
    // overwrite the live slip at the same index.
    if (OldList)
        DMQBPRMSLIP->Update_OldRec(Slip_Idx, Slip_Rec);
    else
        DMQBPRMSLIP->UpdateSlipRec(Slip_Idx, Slip_Rec);
}

void TDMQBRNSLIPNS::DeleteSlipRows()
{
    // By the slip's id: the old lines go also when the corrected slip has
    // no lines left.
    const QString id = FixedToStr(Slip_Rec.DENPYO_ID);
    // In a correction this has to run before the corrected slip is inserted; both use the same id,
    // so the other order would delete the new rows.
    ExecRows(QStringLiteral("DELETE FROM QB_NSDENPYO WHERE DENPYO_ID = :ID"), {id});
    ExecRows(QStringLiteral("DELETE FROM QB_NSMEISAI WHERE DENPYO_ID = :ID"), {id});
    ExecRows(QStringLiteral("DELETE FROM QB_NSSOKO WHERE DENPYO_ID = :ID"), {id});
}

void TDMQBRNSLIPNS::UpdateSlipRows()
{
    // Rewrites the rows by key and neither adds nor removes lines, which suits a deletion, where
    // the lines are those already stored. A correction, whose lines may differ, goes through
    // DeleteSlipRows and InsertSlipRows instead.
    const QVariant id = RnSlipNS_T(Slip_Rec.DENPYO_ID);
    auto head = RnSlipNS_Update("QB_NSDENPYO", RnSlipNS_HeadCols(Slip_Rec), {{"DENPYO_ID", id}});
    ExecRows(head.first, head.second);
    const int n = RnSlipNS_LineCount(Slip_Rec);
    for (int i = 0; i < n; ++i) {
        const TMeisai_Rec M = MeisaiList_Get(Slip_Rec.Meisai_List, i);
        auto line = RnSlipNS_Update("QB_NSMEISAI", RnSlipNS_LineCols(M), {{"DENPYO_ID", id}, {"MEISAI_NO", M.MEISAI_NO}});
        ExecRows(line.first, line.second);
        for (int r = 0; r < RnSlipNS_SokoCount(M); ++r) {
            const TSokoMeisai_Rec* R = RnSlipNS_Soko(M, r);
            auto row = RnSlipNS_Update("QB_NSSOKO", RnSlipNS_SokoCols(*R),
                                       {{"DENPYO_ID", id}, {"MEISAI_NO", R->MEISAI_NO}, {"SOKO_MEISAI_NO", R->SOKO_MEISAI_NO}});
            ExecRows(row.first, row.second);
        }
    }
}

void TDMQBRNSLIPNS::RefreshWorkCopy(int Idx, bool HeadOnly)
{
    // The work rows are found under the id the slip had when it was read, while S.DENPYO_ID
    // already holds the id given by this store. The copy must therefore be made after the new ids
    // are in the model.
    const TSlip_Rec S = DMQBPRMSLIP->GetSlipRec(Idx);
    const QString wkId = FixedToStr(S.WK_READ_DENPYO_ID);
    const int n = RnSlipNS_LineCount(S);
    // The old work rows are deleted before the new ones go in, so refreshing a slip again does not
    // leave two copies. With HeadOnly the work lines and warehouse rows stay as they are.
    ExecRows(QStringLiteral("DELETE FROM QB_WKNSDEN WHERE DATA_SEQ = :D AND DENPYO_ID = :ID"), {S.DATA_SEQ, wkId});
    if (!HeadOnly && n > 0) {
        ExecRows(QStringLiteral("DELETE FROM QB_WKNSMEI WHERE DATA_SEQ = :D AND DENPYO_ID = :ID"), {S.DATA_SEQ, wkId});
        ExecRows(QStringLiteral("DELETE FROM QB_WKNSSOKO WHERE DATA_SEQ = :D AND DENPYO_ID = :ID"), {S.DATA_SEQ, wkId});
    }
    TRnSlipNSCols head = RnSlipNS_HeadCols(S);
    // The work head keeps the read id and sequence in its key columns; the id and sequence under
    // which the slip is now stored go into the REAL_ columns added below.
    for (auto& C : head) {
        if (qstrcmp(C.first, "DENPYO_ID") == 0)
            C.second = RnSlipNS_T(wkId);
        else if (qstrcmp(C.first, "DENPYO_SEQ") == 0)
            C.second = S.WK_READ_DENPYO_SEQ;
    }
    head.prepend({"DATA_SEQ", S.DATA_SEQ});
    head << std::pair<const char*, QVariant>{"ERROR_NO", 0} << std::pair<const char*, QVariant>{"IS_DATA_UPDATE", 1}
         << std::pair<const char*, QVariant>{"REAL_DENPYO_ID", RnSlipNS_T(S.DENPYO_ID)}
         << std::pair<const char*, QVariant>{"REAL_DENPYO_SEQ", S.DENPYO_SEQ};
    auto h = RnSlipNS_Insert("QB_WKNSDEN", head);
    ExecRows(h.first, h.second);
    if (HeadOnly)
        return;
    for (int i = 0; i < n; ++i) {
        const TMeisai_Rec M = MeisaiList_Get(S.Meisai_List, i);
        TRnSlipNSCols line = RnSlipNS_LineCols(M);
        // Element 0 is DENPYO_ID only until DATA_SEQ is put in front, so the replacement has to
        // come before the prepend; the warehouse rows below follow the same order.
        line[0].second = RnSlipNS_T(wkId);
        line.prepend({"DATA_SEQ", S.DATA_SEQ});
        auto l = RnSlipNS_Insert("QB_WKNSMEI", line);
        ExecRows(l.first, l.second);
        for (int r = 0; r < RnSlipNS_SokoCount(M); ++r) {
            TRnSlipNSCols row = RnSlipNS_SokoCols(*RnSlipNS_Soko(M, r));
            row[0].second = RnSlipNS_T(wkId);
            row.prepend({"DATA_SEQ", S.DATA_SEQ});
            auto w = RnSlipNS_Insert("QB_WKNSSOKO", row);
            ExecRows(w.first, w.second);
        }
    }
}

// ---- steps --------------------------------------------------------------

void TDMQBRNSLIPNS::PostStock(const QString& Mode)
{
    // The three posting modules share no common call here, so a generic lambda picks the entry
    // point by Mode. Anything other than CR or DL runs ExecuteRN.
    auto run = [&](auto* Module) {
        Module->MenuID = MenuID;
        if (Mode == QLatin1String("CR"))
            Module->ExecuteCR(DMQBPRMSLIP);
        else if (Mode == QLatin1String("DL"))
            Module->ExecuteDL(DMQBPRMSLIP);
        else
            Module->ExecuteRN(DMQBPRMSLIP);
    };
    // The three tests are independent, not alternatives: a list holding kinds 11 and 16 runs both
    // the issue and the transfer module. Each module gets the whole model, not a filtered list.
    if (IsSyukoSlip()) {
        std::unique_ptr<TDMQBRNSLIPSYU> M(new TDMQBRNSLIPSYU(this));
        DMQBRNSLIPSYU = M.get();
        run(DMQBRNSLIPSYU);
        DMQBRNSLIPSYU = nullptr;
    }
    if (IsNyukoSlip()) {
        std::unique_ptr<TDMQBRNSLIPNYU> M(new TDMQBRNSLIPNYU(this));
        DMQBRNSLIPNYU = M.get();
        run(DMQBRNSLIPNYU);
        DMQBRNSLIPNYU = nullptr;
    }
    if (IsFurikaeSlip()) {
        std::unique_ptr<TDMQBRNSLIPFRI> M(new TDMQBRNSLIPFRI(this));
        DMQBRNSLIPFRI = M.get();
        run(DMQBRNSLIPFRI);
        DMQBRNSLIPFRI = nullptr;
    }
}

bool TDMQBRNSLIPNS::CheckOldSlip()
{
    // Serves both corrections, where old record 0 is the slip as read, and deletions, where slip 0
    // itself is compared. It must run before the body of ExecuteCR, which gives old record 0 a new
    // id.
    if (DMQBPRMSLIP->Get_OldCount() == 0 && DMQBPRMSLIP->GetSlipCount() == 0)
        return false;
    const TSlip_Rec O = DMQBPRMSLIP->Get_OldCount() > 0 ? DMQBPRMSLIP->Get_OldRec(0) : DMQBPRMSLIP->GetSlipRec(0);
    TFDQuery Q;
    Q.Connection = Connection();
    Q.SQL->SetText(QStringLiteral("SELECT DENPYO_SEQ, IS_MUKO FROM QB_NSDENPYO WHERE DENPYO_ID = :ID"));
    Q.ParamByName(QStringLiteral("ID"))->SetAsString(FixedToStr(O.DENPYO_ID));
    Q.Open();
    // A correction keeps the id but gives a new sequence: if two users read sequence 10 and one
    // stores a correction as 11, the other's check fails. A deletion leaves the sequence alone and
    // sets IS_MUKO, hence the second test. A row that is gone fails as well.
    return !Q.Eof() && Q.Fields(0)->GetAsInteger() == O.DENPYO_SEQ && Q.Fields(1)->GetAsInteger() == 0;
}

void TDMQBRNSLIPNS::CheckOpenMonths()
{
    // Without the period data no date is refused.
    if (!DM_MOSINFO)
        return;
    const int st = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
    const int ed = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    // Both end dates still belong to the open period. The old records are tested too, so moving a
    // slip from a closed date to an open one is refused like the reverse.
    auto open = [&](const TSlip_Rec& S) { return S.TRD_YMD >= st && S.TRD_YMD <= ed; };
    bool ok = true;
    for (int i = 0; ok && i < DMQBPRMSLIP->GetSlipCount(); ++i)
        ok = open(DMQBPRMSLIP->GetSlipRec(i));
    for (int i = 0; ok && i < DMQBPRMSLIP->Get_OldCount(); ++i)
        ok = open(DMQBPRMSLIP->Get_OldRec(i));
    if (ok)
        return;
    // Stock of a closed month is final: its slips are neither stored,
    // corrected nor deleted.
    if (!DMQBPRMSLIP->NoDispMessage)
        ErrorMessage(QStringLiteral("処理期間外の日付の伝票は登録できません。"));
    throw ERnSlipNSAbort();
}

void TDMQBRNSLIPNS::Start()
{
    // Clears what an earlier store may have left: counters to be loaded afresh and the id lists
    // the caller reads. After a failed store these lists are therefore empty and do not name slips
    // of the store before.
    NS_ID.clear();
    NS_SEQ = 0;
    if (DMQBPRMSLIP->RN_URIDList)
        DMQBPRMSLIP->RN_URIDList->Clear();
    if (DMQBPRMSLIP->RN_SIIDList)
        DMQBPRMSLIP->RN_SIIDList->Clear();
    if (MenuID.isEmpty())
        MenuID = QStringLiteral("DENMN");
}

bool TDMQBRNSLIPNS::TakeLockDummy()
{
    return FLock->TakeDummyOrAsk(Connection(), 1, MenuID, RnSlipNS_Computer(), RnSlipNS_User(),
                                 QStringLiteral("他のユーザが伝票を登録中です。再試行しますか？"));
}

void TDMQBRNSLIPNS::UnLockMenus() { FLock->UnLockCstm_MENU(QStringLiteral("DENMN"), RnSlipNS_Computer(), RnSlipNS_User()); }

void TDMQBRNSLIPNS::WriteLog()
{
    // Writes one entry for the whole store, with the note taken from the kind of slip 0; nothing
    // is logged when the model does not ask for it or no writer is set.
    if (!DMQBPRMSLIP->FIsNeedLog || DMQBPRMSLIP->GetSlipCount() == 0 || !TDMQBRNSLIP::SlipLogWriter())
        return;
    const QString note = TDMQBRNSLIP::SlipLogNote(DMQBPRMSLIP->GetSlipRec(0).KND_DENPYO_INP);
    TDMQBRNSLIP::SlipLogWriter()(TLK_EXEINFO.UserID, MenuID, 0, note, 8);
}

void TDMQBRNSLIPNS::FillIDList()
{
    // Needs both lists, even though just one is filled: the ids of all slips go into RN_URIDList
    // and RN_SIIDList is left empty.
    if (!DMQBPRMSLIP->RN_URIDList || !DMQBPRMSLIP->RN_SIIDList)
        return;
    DMQBPRMSLIP->RN_URIDList->Clear();
    DMQBPRMSLIP->RN_SIIDList->Clear();
    for (int i = 0; i < DMQBPRMSLIP->GetSlipCount(); ++i)
        DMQBPRMSLIP->RN_URIDList->Add(FixedToStr(DMQBPRMSLIP->GetSlipRec(i).DENPYO_ID));
}

void TDMQBRNSLIPNS::HandleFailure(const std::exception& E)
{
    TFDConnection* C = nullptr;
    // The failure being handled may itself be a missing connection. The lookup is guarded so that
    // the original exception still reaches FailTransaction, with a null connection if need be.
    try {
        C = Connection();
    } catch (...) {
    }
    // An error while releasing the locks is dropped, so that it cannot take the place of the one
    // that ended the store.
    try {
        UnLockMenus();
    } catch (...) {
    }
    TDMQBRNSLIP::FailTransaction(this, E, C);
}

bool TDMQBRNSLIPNS::RunStore(const std::function<void()>& Body, bool CheckOld)
{
    Start();
    TFDConnection* C = nullptr;
    try {
        // Runs before the transaction begins, so a refusal has nothing to undo; C is still null
        // then, which the handler below tests.
        CheckOpenMonths();
        C = Connection();
        C->StartTransaction();
        if (!TakeLockDummy())
            return false;
        // The comparison comes after the lock, so that no other store of stock slips can change
        // the row between this check and the writes in Body.
        if (CheckOld && !CheckOldSlip()) {
            C->Rollback();
            if (!DMQBPRMSLIP->NoDispMessage)
                InfoMessage(QStringLiteral("この伝票はすでに訂正／削除されています。"));
            return false;
        }
        Body();
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate(false);
        // The release and the log entry come before the commit: if either throws, the store still
        // ends in HandleFailure and answers false instead of having committed already.
        UnLockMenus();
        WriteLog();
        C->Commit();
        return true;
    } catch (const ERnSlipNSAbort&) {
        // ERnSlipNSAbort is not a std::exception, so it needs this handler of its own. It passes
        // by HandleFailure, as the user has already been told or messages are switched off.
        if (C && C->InTransaction())
            C->Rollback();
    } catch (const std::exception& E) {
        HandleFailure(E);
    }
    return false;
}

bool TDMQBRNSLIPNS::RunReadStore(const std::function<void()>& Body)
{
    Start();
    TFDConnection* C = nullptr;
    try {
        C = Connection();
        C->StartTransaction();
        // Ids come from the counters, so read stores are serialised with
        // every other store of stock slips as well.
        if (!TakeLockDummy())
            return false;
        // A read store goes from its body to the commit without a comparison with an old version,
        // a release of menu locks or a log entry; the locks are released here just on failure, by
        // HandleFailure.
        Body();
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate(false);
        C->Commit();
        return true;
    } catch (const std::exception& E) {
        HandleFailure(E);
    }
    return false;
}

// ---- steps shared by the read stores ---------------------------------------

void TDMQBRNSLIPNS::GiveNewSlipIds()
{
    // The loop runs on the member Slip_Idx, which ends equal to the slip count. Callers must set
    // it again before they use InsertSlipRows.
    for (Slip_Idx = 0; Slip_Idx < DMQBPRMSLIP->GetSlipCount(); ++Slip_Idx) {
        Slip_Rec = DMQBPRMSLIP->GetSlipRec(Slip_Idx);
        StrToFixed(Slip_Rec.DENPYO_ID, 17, GetNextID());
        Slip_Rec.DENPYO_SEQ = GetNextSeq();
        // Edition 4 numbers each slip by its kind group: kinds up to 12 ask with 5, 13 and 14 with
        // 6, higher ones with 7. Slip_Idx + 1 passes the position counted from 1. In other
        // editions SLIP_NO stays as entered.
        if (TLK_EXEINFO.Edition == 4) {
            const int k = Slip_Rec.KND_DENPYO_INP;
            const int noKind = k <= 12 ? 5 : (k <= 14 ? 6 : 7);
            StrToFixed(Slip_Rec.SLIP_NO, 6, DMQBPRMSLIP->GetSlipNoRN(FixedToStr(Slip_Rec.SLIP_NO), noKind, Slip_Idx + 1));
        }
        DMQBPRMSLIP->UpdateSlipRec(Slip_Idx, Slip_Rec);
    }
}

void TDMQBRNSLIPNS::InsertReadSlipRows()
{
    GiveNewSlipIds();
    for (Slip_Idx = 0; Slip_Idx < DMQBPRMSLIP->GetSlipCount(); ++Slip_Idx) {
        Slip_Rec = DMQBPRMSLIP->GetSlipRec(Slip_Idx);
        // Cleared in the record before the insert, so the stored head and the work copy made later
        // from the model both carry 0.
        Slip_Rec.KND_TEMPDATA = 0;
        DMQBPRMSLIP->UpdateSlipRec(Slip_Idx, Slip_Rec);
        InsertSlipRows();
    }
}

void TDMQBRNSLIPNS::RefreshWorkCopies(bool HeadOnly)
{
    for (int i = 0; i < DMQBPRMSLIP->GetSlipCount(); ++i)
        RefreshWorkCopy(i, HeadOnly);
}

// ---- operations ---------------------------------------------------------

bool TDMQBRNSLIPNS::ExecuteRN(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    // Ids are given to the whole list before the first insert, and posting begins when the rows of
    // all slips are written. The id list is filled after the commit, so it names stored slips.
    const bool ok = RunStore(
        [this] {
            LoadCounters();
            GiveNewSlipIds();
            for (Slip_Idx = 0; Slip_Idx < DMQBPRMSLIP->GetSlipCount(); ++Slip_Idx) {
                Slip_Rec = DMQBPRMSLIP->GetSlipRec(Slip_Idx);
                InsertSlipRows();
            }
            PostStock(QStringLiteral("RN"));
            UpdCtrlDenpyoID();
        },
        false);
    if (ok)
        FillIDList();
    return ok;
}

bool TDMQBRNSLIPNS::ExecuteCR(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    return RunStore(
        [this] {
            if (DMQBPRMSLIP->Get_OldCount() == 0 || DMQBPRMSLIP->GetSlipCount() == 0)
                throw Exception(QStringLiteral("TDMQBRNSLIPNS.ExecuteCR: no slip to correct"));
            LoadCounters();
            TSlip_Rec O = DMQBPRMSLIP->Get_OldRec(0);
            // The old image gets a new id but keeps its sequence, while the corrected slip keeps
            // its id and gets a new sequence. With last id 100, last sequence 50 and a slip 80/30,
            // the old image becomes 101/30 and the corrected slip 80/51.
            StrToFixed(O.DENPYO_ID, 17, GetNextID());
            DMQBPRMSLIP->Update_OldRec(0, O);
            for (int i = 0; i < DMQBPRMSLIP->GetSlipCount(); ++i) {
                TSlip_Rec S = DMQBPRMSLIP->GetSlipRec(i);
                S.DENPYO_SEQ = GetNextSeq();
                DMQBPRMSLIP->UpdateSlipRec(i, S);
            }
            // The version as read stays as rows of its own under a new id.
            Slip_Idx = 0;
            Slip_Rec = DMQBPRMSLIP->Get_OldRec(0);
            // Stock slips have no update-kind column: the superseded version
            // is voided, so that it never counts nor passes for the live slip.
            Slip_Rec.IS_MUKO = 1;
            InsertSlipRows(true);
            // KND_UPD_DEL is not among the stored columns; it is set in the model after the
            // insert, before PostStock hands the model to the posting modules. The same holds for
            // the corrected slip below.
            Slip_Rec = DMQBPRMSLIP->Get_OldRec(0);
            Slip_Rec.KND_UPD_DEL = 4;
            DMQBPRMSLIP->Update_OldRec(0, Slip_Rec);
            // The corrected slip replaces the rows of its id.
            Slip_Rec = DMQBPRMSLIP->GetSlipRec(0);
            DeleteSlipRows();
            InsertSlipRows();
            // Read again because InsertSlipRows has put the record back into the model; the mark
            // is then added to that state.
            Slip_Rec = DMQBPRMSLIP->GetSlipRec(0);
            Slip_Rec.KND_UPD_DEL = 6;
            DMQBPRMSLIP->UpdateSlipRec(0, Slip_Rec);
            PostStock(QStringLiteral("CR"));
            UpdCtrlDenpyoID();
        },
        true);
}

bool TDMQBRNSLIPNS::ExecuteDL(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    return RunStore(
        [this] {
            if (DMQBPRMSLIP->GetSlipCount() == 0)
                throw Exception(QStringLiteral("TDMQBRNSLIPNS.ExecuteDL: no slip to delete"));
            // A deletion uses no new id or sequence, so the counters are neither loaded nor saved.
            // Calling UpdCtrlDenpyoID here would store the empty id and the 0 that Start left.
            Slip_Idx = 0;
            Slip_Rec = DMQBPRMSLIP->GetSlipRec(0);
            // The rows stay, voided: a deleted slip never counts again.
            Slip_Rec.IS_MUKO = 1;
            UpdateSlipRows();
            Slip_Rec.KND_UPD_DEL = 1;
            // Puts both the void mark and the deletion mark into the model before the stock
            // posting reads it.
            DMQBPRMSLIP->UpdateSlipRec(0, Slip_Rec);
            PostStock(QStringLiteral("DL"));
        },
        true);
}

bool TDMQBRNSLIPNS::ExecuteReadRN(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    // The work copies come last because they record the new ids as REAL_ values, and they lie in
    // the same transaction: a failed refresh also undoes the stored slips.
    return RunReadStore([this] {
        LoadCounters();
        InsertReadSlipRows();
        PostStock(QStringLiteral("RN"));
        UpdCtrlDenpyoID();
        RefreshWorkCopies(false);
    });
}

bool TDMQBRNSLIPNS::ExecuteReadCR(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    return RunReadStore([this] {
        LoadCounters();
        const int n = DMQBPRMSLIP->GetSlipCount();
        const int o = DMQBPRMSLIP->Get_OldCount();
        // Ids go to the slips first and then to the old images, sequences the other way round, so
        // a corrected slip has a higher sequence than its old image. With two of each, last id 100
        // and last sequence 50, the slips get 101 and 102 with 53 and 54, the old images 103 and
        // 104 with 51 and 52.
        for (int i = 0; i < n; ++i) {
            TSlip_Rec S = DMQBPRMSLIP->GetSlipRec(i);
            StrToFixed(S.DENPYO_ID, 17, GetNextID());
            DMQBPRMSLIP->UpdateSlipRec(i, S);
        }
        for (int i = 0; i < o; ++i) {
            TSlip_Rec S = DMQBPRMSLIP->Get_OldRec(i);
            StrToFixed(S.DENPYO_ID, 17, GetNextID());
            DMQBPRMSLIP->Update_OldRec(i, S);
        }
        for (int i = 0; i < o; ++i) {
            TSlip_Rec S = DMQBPRMSLIP->Get_OldRec(i);
            S.DENPYO_SEQ = GetNextSeq();
            DMQBPRMSLIP->Update_OldRec(i, S);
        }
        for (int i = 0; i < n; ++i) {
            TSlip_Rec S = DMQBPRMSLIP->GetSlipRec(i);
            S.DENPYO_SEQ = GetNextSeq();
            DMQBPRMSLIP->UpdateSlipRec(i, S);
        }
        for (Slip_Idx = 0; Slip_Idx < n; ++Slip_Idx) {
            Slip_Rec = DMQBPRMSLIP->GetSlipRec(Slip_Idx);
            Slip_Rec.KND_TEMPDATA = 0;
            InsertSlipRows();
            // Slips and old images are paired by index; a slip beyond the old records is stored
            // without an image. The flag sends the image back to the old-record list.
            if (Slip_Idx < o) {
                Slip_Rec = DMQBPRMSLIP->Get_OldRec(Slip_Idx);
                Slip_Rec.KND_TEMPDATA = 0;
                InsertSlipRows(true);
            }
        }
        PostStock(QStringLiteral("RN"));
        UpdCtrlDenpyoID();
        for (int i = 0; i < n; ++i)
            RefreshWorkCopy(i);
    });
}

bool TDMQBRNSLIPNS::ExecuteReadChangeRN(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    return true;
}

bool TDMQBRNSLIPNS::ExecuteReadMukoRN(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    // With no lines refreshed in the work tables, the full rows are still written to the stock
    // slip tables; the heads alone get their stored ids noted.
    return RunReadStore([this] {
        LoadCounters();
        InsertReadSlipRows();
        UpdCtrlDenpyoID();
        RefreshWorkCopies(true);
    });
}

// ---- the model's store calls ----------------------------------------------

bool TDMQBRNSLIPNS::RunOperation(TDMQBPRMSLIP* Model, const QString& Op)
{
    // A fresh module for each call keeps counters and the current slip from leaking from one store
    // into the next; it is destroyed on return. An unknown Op answers false, which the caller
    // cannot tell from a store that did not commit.
    TDMQBRNSLIPNS NS(Model);
    if (Op == QLatin1String("RN"))
        return NS.ExecuteRN(Model);
    if (Op == QLatin1String("CR"))
        return NS.ExecuteCR(Model);
    if (Op == QLatin1String("DL"))
        return NS.ExecuteDL(Model);
    if (Op == QLatin1String("ReadRN"))
        return NS.ExecuteReadRN(Model);
    if (Op == QLatin1String("ReadCR"))
        return NS.ExecuteReadCR(Model);
    if (Op == QLatin1String("ReadChangeRN"))
        return NS.ExecuteReadChangeRN(Model);
    if (Op == QLatin1String("ReadMukoRN"))
        return NS.ExecuteReadMukoRN(Model);
    return false;
}

// Registers a static function, so no module has to exist between stores; RunOperation creates one
// when the model calls it.
void TDMQBRNSLIPNS::InstallPoster() { TDMQBPRMSLIP_Store::SetNyuSyuPoster(&TDMQBRNSLIPNS::RunOperation); }
