// Storing a designed layout: the row of QB_PRLAYOUT, its style row, the
// replacement of a layout that documents were printed with, the printer
// step and the operation log, all in one transaction.
#include "designer/QBDMDesignForm.h"

#include "shell/QBDBErrors.h"
#include "core/QBMasterRecords.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "designer/QBDesignStyleRows.h"
#include "designer/QBWNDesignFormNamed.h"
#include "documents/QBStyleSelect.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"

#include <QFile>
#include <memory>

namespace {

// Longest layout name stored, counted in QString characters. Both row writers cut to it, and so
// does the retiring of a replaced layout.
constexpr int kStoreNameLength = 40;
// Upper bound of the keys InsPRLAYOUT gives out. Rows at or above it do not count when the next
// key is sought.
constexpr int kStoreMaxOwnKey = 900000;

// A name taken by another workstation since the naming dialog checked it.
class ENameTaken : public Exception {
public:
    // A type of its own, so that UpdateRecord can roll back and show the message itself before its
    // general handler takes the error for a database failure.
    ENameTaken() : Exception(QStringLiteral("すでに同じ名前のフォームが登録されています。\nフォーム名を変更してください。")) {}
};

// Cuts a printer name to 64 characters, which bounds the copy into the fixed array in
// SetLayoutPrinter.
QString Printer64(const QString& Name) { return Name.left(64); }

} // namespace

// ---- the store commands -----------------------------------------------------------------------

bool TFmQBDMDesignForm::SaveForm()
{
    // Only a stored layout of the user's own is saved in place without asking; a new or standard
    // one goes through the naming dialog. Maker mode skips the question for both.
    if (IsVrmMode || (LayoutRec.LAYOUT_SEQ != 0 && LayoutRec.IS_CSTM_FORM != 0))
        return UpdateRecord(LayoutRec, Get_SaveMode(false));
    // The standard layout's own row is not written on this path unless the dialog clears the
    // insert flag.
    return SaveForm_Name();
}

// Asks for a name, then stores. Any dialog result but 13 ends it with nothing written.
bool TFmQBDMDesignForm::SaveForm_Name()
{
    // Starts as a new layout; the value left after the dialog decides between a new row and the
    // existing one.
    bool insert = true;
    if (ExecuteFormName(LayoutRec, insert) != 13)
        return false;
    return UpdateRecord(LayoutRec, Get_SaveMode(insert));
}

// Runs the naming dialog on the record. The dialog lives only for this call, although this module
// is passed as its owner.
Word TFmQBDMDesignForm::ExecuteFormName(TCstmFormRec& ARec, bool& IsInsert)
{
    std::unique_ptr<TFMQBWNDesignFormNamed> f(new TFMQBWNDesignFormNamed(this));
    return f->Execute(ARec, IsInsert);
}

// Chooses how UpdateRecord stores the open layout. It looks at LayoutRec, so the naming dialog
// must have finished with that record first.
int TFmQBDMDesignForm::Get_SaveMode(bool bInsert)
{
    if (bInsert)
        return dsmNew;
    // A layout that issued documents refer to gets a successor under a new key, so their history
    // still finds the form they were printed with. Otherwise the row is overwritten.
    return IsPrintedForm(LayoutRec) ? dsmReplace : dsmOverwrite;
}

// Tells whether the issue history of the layout's kind holds a document with this layout. Only
// positive document keys count.
bool TFmQBDMDesignForm::IsPrintedForm(const TCstmFormRec& ARec)
{
    // Key 0 means the layout has no row yet, so no history can refer to it.
    if (ARec.LAYOUT_SEQ == 0)
        return false;
    QString sql;
    if (ARec.KND_LAYOUT == dlkDelivery)
        sql = QStringLiteral("SELECT COUNT(*) FROM QB_DVRIREKI WHERE DENPYO_SEQ > 0 AND LAYOUT_SEQ = :S");
    else if (ARec.KND_LAYOUT == dlkInvoice)
        sql = QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI WHERE BIL_SEQ > 0 AND LAYOUT_SEQ = :S");
    else
        return false;
    return Conn()->ExecSQLScalar(sql, {ARec.LAYOUT_SEQ}).toInt() > 0;
}

// Tells whether the layout may be overwritten. sFormType is set only on refusal; on success the
// caller's text stays as it was.
bool TFmQBDMDesignForm::IsReWriteOK(const TCstmFormRec& ARec, QString& sFormType) const
{
    if (ARec.IS_CSTM_FORM != 0)
        return true;
    sFormType = QStringLiteral("標準");
    return false;
}

// The key of this session's work rows. The layout row, the style row and their removal all use it,
// so they must get the same value.
int TFmQBDMDesignForm::TestPrintSeq() { return TFMQBStyleSelect::SessionScratchSeq(); }

// Removes the work rows in a transaction of its own, because UpdateRecord has already committed
// them. Errors are reported here and not passed on, so ExecutePrint can still rethrow the failure
// of the print itself.
void TFmQBDMDesignForm::DropTestPrintRows()
{
    // Declared outside the try so the handler can tell a failed connection from a failed
    // statement.
    TFDConnection* c = nullptr;
    try {
        c = MasterStoreConn();
        c->StartTransaction();
        TDesignStyleRows(LayoutRec, c).DropTestPrintRow(LayoutRec.KND_LAYOUT, TestPrintSeq());
        c->ExecSQL(QStringLiteral("DELETE FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {TestPrintSeq()});
        c->Commit();
    } catch (const std::exception& E) {
        if (c)
            ShowMasterDbError(c, E, 0, 0, true);
    }
}

// True when at least one of the listed layouts is available and not marked IS_MUKO.
bool TFmQBDMDesignForm::IsUseOption()
{
    return Conn()
               ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ IN (4, 5, 6, 7, 15, 16, 17)"
                                              " AND IS_MUKO = 0 AND IS_AVAILABLE = 1"))
               .toInt()
           > 0;
}

// ---- the store --------------------------------------------------------------------------------

bool TFmQBDMDesignForm::UpdateRecord(TCstmFormRec& ARec, int Mode)
{
    // Stores ARec in the given mode. False means the user has already seen a message; a work file
    // that cannot be written throws instead, so callers need to handle both. The test print passes
    // without the update right, since ExecutePrint checks the output right.
    if (Mode != dsmTestPrint && !CanUpdateMenu(DesignerMenuId())) {
        ErrorMessage(QStringLiteral("更新する権限がありません。"));
        return false;
    }
    // The files of the row are assembled before the transaction; a file
    // that cannot be written stops the store before anything is written.
    DeleteFiles(GetMyTmpPath() + QStringLiteral("*.*"));
    // Both folders are emptied first because the row writers pick up OVERLAY.EMF and REFER.TOC by
    // name: a file left by an earlier save would otherwise be stored with this layout.
    DeleteFiles(GetCompressPath() + QStringLiteral("*.*"));
    const QByteArray ms = LayoutBytes();
    QString error;
    // The overlay goes into the row only when it is also to be printed. One that is merely shown
    // leaves no file here.
    if (IsExistOverlay && IsPrtOverlay && !WriteFileAtomically(GetMyTmpPath() + QStringLiteral("OVERLAY.EMF"), Now_MetaFile, &error))
        throw Exception(QStringLiteral("オーバーレイファイルを書き込めませんでした。(%1)").arg(error));
    if (IsExistBitMap && !Now_BitMap.save(GetCompressPath() + QStringLiteral("BackGrnd.JPG"), "JPG"))
        throw Exception(QStringLiteral("背景画像を書き込めませんでした。"));
    // Has to follow the saving of the picture into this folder and precede the row writers, which
    // read REFER.TOC from it.
    CompressRefFiles(GetCompressPath());

    // InsPRLAYOUT changes the key, order and kind flags in ARec. The copy restores them after a
    // failure and still names the replaced row in dsmReplace.
    const TCstmFormRec old = ARec;
    TFDConnection* c = nullptr;
    try {
        c = MasterStoreConn();
        c->StartTransaction();
        // Taken before the first query, so two workstations cannot both pass the name check or
        // compute the same MAX + 1 key.
        LockMasterStore(DesignerMenuId());
        // The style rows are copied from the row current for the opened
        // layout, whatever key the store gives the layout.
        TDesignStyleRows styles(old, c);
        // Adds the style row of the layout's kind; other kinds get none. It must run after
        // InsPRLAYOUT, which puts the new key into the record.
        auto insStyle = [&](const TCstmFormRec& R) {
            if (R.KND_LAYOUT == dlkDelivery)
                styles.InsDVSTYLE(R);
            else if (R.KND_LAYOUT == dlkInvoice)
                styles.InsBLSTYLE(R);
            else if (R.KND_LAYOUT == dlkEstimate)
                styles.InsESSTYLE(R);
        };
        switch (Mode) {
        case dsmNew:
            // Checked again behind the serialising row: another workstation
            // may have stored the name since the naming dialog's check.
            if (c->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ > 0 AND LAYOUT_NM = :NM"),
                                 {ARec.LAYOUT_NM})
                    .toInt()
                > 0)
                throw ENameTaken();
            InsPRLAYOUT(ARec, ms, false);
            insStyle(ARec);
            break;
        // The key stays the same, so the style rows and customers that point to it need no change.
        case dsmOverwrite:
            UpdPRLAYOUT(ARec, ms, ARec.LAYOUT_SEQ);
            break;
        case dsmTestPrint:
            // Writes under the session's key while ARec keeps its own, so the opened layout's
            // stored row is untouched.
            UpdPRLAYOUT(ARec, ms, TestPrintSeq());
            styles.WriteTestPrintRow(ARec.KND_LAYOUT, TestPrintSeq());
            break;
        // For example, printed layout 12 with highest own key 30: the edited form becomes row 31
        // in 12's place in the list, 12 is renamed and made unavailable, and the defaults and
        // customers that used 12 move to 31.
        case dsmReplace:
            InsPRLAYOUT(ARec, ms, true);
            insStyle(ARec);
            UpdPRLAYOUT_OldRec(old);
            ChangeNomalForm(old.LAYOUT_SEQ, ARec);
            ChangeUsedForm(old.LAYOUT_SEQ, ARec);
            break;
        default:
            throw Exception(QStringLiteral("保存の種類 %1 はありません。").arg(Mode));
        }
        // Done before the commit, so a printer setting that cannot be saved fails the whole store.
        SetLayoutPrinter(ARec, Mode == dsmTestPrint ? TestPrintSeq() : ARec.LAYOUT_SEQ);
        if (Mode != dsmTestPrint)
            WriteMasterLog(DesignerMenuId(), QString());
        c->Commit();
        // Set only after the commit. After a test print this is still the opened layout's key.
        Now_LayoutSeq = ARec.LAYOUT_SEQ;
        return true;
    } catch (const ENameTaken& E) {
        if (c && c->InTransaction())
            c->Rollback();
        ARec = old;
        ErrorMessage(E.Message(), {dbkOk}, dbkOk, 666);
    } catch (const std::exception& E) {
        // Without this a failed insert would leave a key and the own-form flag in the record, and
        // the next SaveForm would take it for a stored layout.
        ARec = old;
        if (c)
            ShowMasterDbError(c, E, 0, 0, true);
        else {
            WriteErrorLog(this, E);
            ErrorMessage(QString::fromUtf8(E.what()));
        }
    }
    return false;
}

// ---- the row writers --------------------------------------------------------------------------

void TFmQBDMDesignForm::InsPRLAYOUT(TCstmFormRec& ARec, const QByteArray& MS, bool KeepPlace)
{
    TFDConnection* c = Conn();
    // One above the highest own key: with 1 to 30 in use the result is 31, and with no rows
    // COALESCE gives 0 and the key is 1.
    ARec.LAYOUT_SEQ = c->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(LAYOUT_SEQ), 0) FROM QB_PRLAYOUT"
                                                      " WHERE LAYOUT_SEQ > 0 AND LAYOUT_SEQ < :M"),
                                       {kStoreMaxOwnKey})
                          .toInt()
                      + 1;
    // The last usable key is 899999; once it is taken, the sum reaches 900000 and the store stops.
    if (ARec.LAYOUT_SEQ >= kStoreMaxOwnKey)
        throw Exception(QStringLiteral("これ以上フォームを登録できません。"));
    // A replacement takes the old layout's place; a new layout goes to the
    // end of its list.
    if (!KeepPlace)
        ARec.DSP_ORDER = c->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(DSP_ORDER), 0) FROM QB_PRLAYOUT"
                                                         " WHERE KND_LAYOUT = :K AND IS_AVAILABLE = :A AND IS_MUKO = 0"),
                                          {ARec.KND_LAYOUT, ARec.IS_AVAILABLE})
                             .toInt()
                         + 1;
    // The flags in the record match the fixed 0 and 1 in the INSERT below, so the caller goes on
    // with what was stored.
    ARec.IS_VRM_FORM = 0;
    ARec.IS_CSTM_FORM = 1;
    const QByteArray ovl = WorkFile(GetMyTmpPath() + QStringLiteral("OVERLAY.EMF"));
    const QByteArray refer = WorkFile(GetCompressPath() + QStringLiteral("REFER.TOC"));
    const int prt = IsPrtOverlay ? 1 : 0;
    // The values are bound by position, so a column added here needs its parameter and its value
    // at the same place. A file without content becomes NULL.
    c->ExecSQL(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, LAYOUT_XML, FORM_OVERLAY,"
                              " REFERENCE_FILE, UPDATE_YMD, SOFU_PRINTER, HIKAE_PRINTER, IS_PRT_OVERLAY_SOFU,"
                              " IS_PRT_OVERLAY_HIKAE, POSITION_X, POSITION_Y, STRETCH_H, STRETCH_V, IS_DOT, IS_VRM_FORM,"
                              " IS_MUKO, DSP_ORDER, IS_AVAILABLE, CNT_LINES, IS_CSTM_FORM, IS_HYOSI, KND_PRT_ORDER,"
                              " IS_PRT_HIKAE_WITH_SOFU, IS_COLOR_OVL, OVL_COLOR) VALUES (:P1, :P2, :P3, :P4, :P5, :P6, :P7, '', '',"
                              " :P8, :P9, 0, 0, 0, 0, :P10, 0, :P11, :P12, :P13, :P14, 1, :P15, :P16, :P17, :P18, :P19)"),
               {ARec.LAYOUT_SEQ, ARec.KND_LAYOUT, ARec.LAYOUT_NM.left(kStoreNameLength), MS,
                ovl.isEmpty() ? QVariant() : QVariant(ovl), refer.isEmpty() ? QVariant() : QVariant(refer),
                DateToYmd(GetPcDate()), prt, prt, ARec.IS_DOT, ARec.IS_MUKO, ARec.DSP_ORDER, ARec.IS_AVAILABLE,
                ARec.CNT_LINES, ARec.IS_HYOSI, ARec.KND_PRT_ORDER, ARec.IS_PRT_HIKAE_WITH_SOFU, ARec.IS_COLOR_OVL,
                ARec.OVL_COLOR});
}

void TFmQBDMDesignForm::UpdPRLAYOUT(TCstmFormRec& ARec, const QByteArray& MS, int ALaySeq)
{
    // Writes the record to row ALaySeq, which for a test print differs from ARec.LAYOUT_SEQ. ARec
    // itself is not changed.
    TFDConnection* c = Conn();
    // Maker mode keeps the kind flags of a layout with a positive key. In other cases the row is
    // written as a user's own form, 0 and 1.
    const bool keepKinds = IsVrmMode && ALaySeq > 0;
    const int vrm = keepKinds ? ARec.IS_VRM_FORM : 0;
    const int cstm = keepKinds ? ARec.IS_CSTM_FORM : 1;
    const QByteArray ovl = WorkFile(GetMyTmpPath() + QStringLiteral("OVERLAY.EMF"));
    const QByteArray refer = WorkFile(GetCompressPath() + QStringLiteral("REFER.TOC"));
    const int prt = IsPrtOverlay ? 1 : 0;
    // One list serves both the UPDATE and the INSERT below, with the key last as :P21. A new
    // column has to go into both statements at the same position.
    const QVariantList values = {ARec.KND_LAYOUT, ARec.LAYOUT_NM.left(kStoreNameLength), MS,
                                 ovl.isEmpty() ? QVariant() : QVariant(ovl), refer.isEmpty() ? QVariant() : QVariant(refer),
                                 DateToYmd(GetPcDate()), prt, prt, ARec.IS_DOT, vrm, ARec.IS_MUKO, ARec.DSP_ORDER,
                                 ARec.IS_AVAILABLE, ARec.CNT_LINES, cstm, ARec.IS_HYOSI, ARec.KND_PRT_ORDER,
                                 ARec.IS_PRT_HIKAE_WITH_SOFU, ARec.IS_COLOR_OVL, ARec.OVL_COLOR, ALaySeq};
    const auto n = c->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET KND_LAYOUT = :P1, LAYOUT_NM = :P2, LAYOUT_XML = :P3,"
                                             " FORM_OVERLAY = :P4, REFERENCE_FILE = :P5, UPDATE_YMD = :P6, SOFU_PRINTER = '',"
                                             " HIKAE_PRINTER = '', IS_PRT_OVERLAY_SOFU = :P7, IS_PRT_OVERLAY_HIKAE = :P8,"
                                             " IS_DOT = :P9, IS_VRM_FORM = :P10, IS_MUKO = :P11, DSP_ORDER = :P12,"
                                             " IS_AVAILABLE = :P13, CNT_LINES = :P14, IS_CSTM_FORM = :P15, IS_HYOSI = :P16,"
                                             " KND_PRT_ORDER = :P17, IS_PRT_HIKAE_WITH_SOFU = :P18, IS_COLOR_OVL = :P19,"
                                             " OVL_COLOR = :P20 WHERE LAYOUT_SEQ = :P21"),
                              values);
    if (n > 0)
        return;
    // The work row of the test print is made at its first use.
    c->ExecSQL(QStringLiteral("INSERT INTO QB_PRLAYOUT (KND_LAYOUT, LAYOUT_NM, LAYOUT_XML, FORM_OVERLAY, REFERENCE_FILE,"
                              " UPDATE_YMD, SOFU_PRINTER, HIKAE_PRINTER, IS_PRT_OVERLAY_SOFU, IS_PRT_OVERLAY_HIKAE,"
                              " IS_DOT, IS_VRM_FORM, IS_MUKO, DSP_ORDER, IS_AVAILABLE, CNT_LINES, IS_CSTM_FORM, IS_HYOSI,"
                              " KND_PRT_ORDER, IS_PRT_HIKAE_WITH_SOFU, IS_COLOR_OVL, OVL_COLOR, LAYOUT_SEQ, POSITION_X,"
                              " POSITION_Y, STRETCH_H, STRETCH_V) VALUES (:P1, :P2, :P3, :P4, :P5, :P6, '', '', :P7, :P8, :P9, :P10,"
                              " :P11, :P12, :P13, :P14, :P15, :P16, :P17, :P18, :P19, :P20, :P21, 0, 0, 0, 0)"),
               values);
}

void TFmQBDMDesignForm::UpdPRLAYOUT_OldRec(const TCstmFormRec& ARec)
{
    TFDConnection* c = Conn();
    // The retired layout goes to the end of its kind's unavailable list: with orders 1 to 3 there,
    // it gets 4.
    const int order = c->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(DSP_ORDER), 0) FROM QB_PRLAYOUT"
                                                      " WHERE KND_LAYOUT = :K AND IS_AVAILABLE = 0 AND IS_MUKO = 0"),
                                       {ARec.KND_LAYOUT})
                          .toInt()
                      + 1;
    // "~" marks the retired layout; a name that fills its columns stays.
    const QString name = CopyByWidth(ARec.LAYOUT_NM + QStringLiteral("~"), 1, kStoreNameLength).left(kStoreNameLength);
    // No row hit means the old layout has gone since it was opened; the error stops the
    // replacement before the commit.
    if (c->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET LAYOUT_NM = :NM, IS_AVAILABLE = 0, DSP_ORDER = :O"
                                  " WHERE LAYOUT_SEQ = :S"),
                   {name, order, ARec.LAYOUT_SEQ})
        == 0)
        RaiseRowChangedError();
}

// Moves the style rows with document key 0 to the new layout. Rows that belong to documents keep
// the old key, so those documents keep their form.
void TFmQBDMDesignForm::ChangeNomalForm(int OldSeq, const TCstmFormRec& ARec)
{
    if (ARec.KND_LAYOUT == dlkDelivery)
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_DVSTYLE SET LAYOUT_SEQ = :N WHERE DENPYO_SEQ = 0 AND LAYOUT_SEQ = :O"),
                        {ARec.LAYOUT_SEQ, OldSeq});
    else if (ARec.KND_LAYOUT == dlkInvoice)
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_BLSTYLE SET LAYOUT_SEQ = :N WHERE BIL_SEQ = 0 AND LAYOUT_SEQ = :O"),
                        {ARec.LAYOUT_SEQ, OldSeq});
}

// Customers with the replaced layout set for this kind get the new one, since the old row is no
// longer available.
void TFmQBDMDesignForm::ChangeUsedForm(int OldSeq, const TCstmFormRec& ARec)
{
    if (ARec.KND_LAYOUT == dlkDelivery)
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET DLV_LAYOUT_SEQ = :N WHERE DLV_LAYOUT_SEQ = :O"),
                        {ARec.LAYOUT_SEQ, OldSeq});
    else if (ARec.KND_LAYOUT == dlkInvoice)
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_LAYOUT_SEQ = :N WHERE BIL_LAYOUT_SEQ = :O"),
                        {ARec.LAYOUT_SEQ, OldSeq});
}

void TFmQBDMDesignForm::SetLayoutPrinter(const TCstmFormRec& ARec, int ALaySeq)
{
    // Without the master module the step is skipped and the layout is stored all the same.
    if (!DMQB_MASTER)
        return;
    TPrinter_Rec r;
    // Reads the current settings first, so fields not set below go back as they were.
    GetLayoutPrinter(ARec, r);
    if (!Now_Printer.isEmpty()) {
        const QString p = Printer64(Now_Printer);
        // Cleared before the copy, which brings no terminator: "ABC" over "PRINTER1" would
        // otherwise read "ABCNTER1".
        std::fill(std::begin(r.SOFU_PRINTER), std::end(r.SOFU_PRINTER), u'\0');
        std::copy_n(reinterpret_cast<const char16_t*>(p.utf16()), p.size(), r.SOFU_PRINTER);
    }
    r.POSITION_X = ARec.POSITION_X;
    r.POSITION_Y = ARec.POSITION_Y;
    r.STRETCH_H = ARec.STRETCH_H;
    r.STRETCH_V = ARec.STRETCH_V;
    // Taken from the parameter, so a test print's settings go to the work row and not to the
    // opened layout.
    r.LAYOUT_SEQ = ALaySeq;
    if (!DMQB_MASTER->SetPrinter(r))
        throw Exception(QStringLiteral("プリンタの設定を保存できませんでした。"));
}
