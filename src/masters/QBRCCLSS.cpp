/*
 * Lists the departments of the current link code and lets one be added, changed or deleted through
 * the hooks of the list master. ReadList fills Rows, Codes and the grid in the same order, ShowRow
 * copies a row to the fields, and BeginEntry opens them for input. SyuseiFlg 0 means a new
 * department; otherwise CurrCode names the one being changed. StoreEntry and DeleteRow write the
 * department together with its link, while FieldKey moves between the fields.
 */
#include "masters/QBRCCLSS.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_CTRLINFONumber.h"
#include "masters/APDaityo.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDMemTable.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QMetaObject>
#include <memory>

namespace {

TssEdit* ClssEdit(TComponent* Owner, QWidget* Parent, const QString& Caption, const QString& Name, const QString& Hint,
                  int Y, int W)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Caption);
    l->SetBounds(16, Y + 3, 90, 18);
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetHint(Hint);
    e->SetBounds(110, Y, W, 24);
    return e;
}

} // namespace

TFMQBRCCLSS::TFMQBRCCLSS(TComponent* AOwner)
    : TFMQBRCListMaster(AOwner, QStringLiteral("TFMQBRCCLSS"), QStringLiteral("dbgclss"),
                        {{QStringLiteral("ｺｰﾄﾞ"), 60}, {QStringLiteral("部門名"), 260}}, 190)
{
    SetCaption(QStringLiteral("部門名"));
    dbgclss = Grid;
    pnlClss = pnlEdit;
    pnlClss->SetName(QStringLiteral("pnlClss"));
    edtClssCD = ClssEdit(this, pnlClss, QStringLiteral("部　門"), QStringLiteral("edtClssCD"), QStringLiteral("部門コード"),
                         20, 50);
    edtClssCD->SetInputMode(imNumeric);
    edtClssCD->SetMaxLenSeisu(3);
    edtClssCD->SetMaxLenSyosu(0);
    edtClssCD->SetMaxLenMoji(3);
    edtClssCD->SetNumSpaceOK(true);
    edtClssCD->SetNumFormat(QStringLiteral("000"));
    edtClssNM = ClssEdit(this, pnlClss, QStringLiteral("部　門　名"), QStringLiteral("edtClssNM"), QStringLiteral("部門名"),
                         56, 260);
    edtClssNM->SetInputMode(imX_Konzai);
    edtClssNM->SetMaxLenMoji(24);
    edtClssInit = ClssEdit(this, pnlClss, QStringLiteral("部 門 略 称"), QStringLiteral("edtClssInit"),
                           QStringLiteral("部門略称"), 92, 140);
    edtClssInit->SetInputMode(imX_Konzai);
    edtClssInit->SetMaxLenMoji(12);
    for (TssEdit* e : {edtClssCD, edtClssNM, edtClssInit})
        WatchField(e);
    SetClientSize(760, 520);
    // A new code left by Tab or a click must pass its rule too; a refused
    // one is emptied without a message and the focus goes on.
    edtClssCD->OnExit = [this, previous = edtClssCD->OnExit](TObject* Sender) {
        // The handler that was on the field before is kept and runs first, so this rule adds to it
        // instead of replacing it.
        if (previous)
            previous(Sender);
        if (FEntry && SyuseiFlg == 0 && !IsFreeCode(edtClssCD->Text()))
            edtClssCD->SetText(QString());
    };
    DoCreate();
}

TFMQBRCCLSS::~TFMQBRCCLSS()
{
    DoDestroy();
}

// LK_Code receives FCode whatever the result, so the caller has to look at the return value as
// well.
Word TFMQBRCCLSS::execute(bool LK_Kidou, int& LK_Code)
{
    const Word r = Run(LK_Kidou, GetProgramVariant() != 0 ? QStringLiteral("C2") : QStringLiteral("H6_2"));
    LK_Code = FCode;
    return r;
}

// Takes only departments linked to LinkCd and leaves out code 999, which IsFreeCode does not let
// through for a new one either.
void TFMQBRCCLSS::ReadList()
{
    Rows.clear();
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT M.CLSS_CD, M.CLSS_NM, M.CLSS_SNM FROM QB_CLSSMSTR M JOIN QB_CLSSLINK K"
                                  " ON K.CLSS_CD = M.CLSS_CD AND K.LINK_CD = :L WHERE M.CLSS_CD <> 999 ORDER BY M.CLSS_CD"));
    q.ParamByName(QStringLiteral("L"))->AsInteger = TLK_EXEINFO.LinkCd;
    q.Open();
    while (!q.Eof()) {
        Rows.append({q.Fields(0)->GetAsInteger(), q.Fields(1)->GetAsString(), q.Fields(2)->GetAsString()});
        q.Next();
    }
    q.Close();
    // Row 0 holds the captions and at least one row stays below it: no departments give 2 rows,
    // five give 6. Rows[i] therefore sits in grid row i + 1.
    dbgclss->SetRowCount(std::max<int>(int(Rows.size()), 1) + 1);
    for (int i = 0; i < Rows.size(); ++i) {
        Codes << Rows[i].Code;
        dbgclss->SetCells(0, i + 1, QStringLiteral("%1").arg(Rows[i].Code, 3, 10, QLatin1Char('0')));
        dbgclss->SetCells(1, i + 1, Rows[i].Name);
    }
}

void TFMQBRCCLSS::ShowRow(int Index)
{
    const bool has = Index >= 0 && Index < Rows.size();
    edtClssCD->SetText(has ? QStringLiteral("%1").arg(Rows[Index].Code, 3, 10, QLatin1Char('0')) : QString());
    edtClssNM->SetText(has ? Rows[Index].Name : QString());
    edtClssInit->SetText(has ? Rows[Index].Short : QString());
}

// A new entry unlocks the code; a change keeps it locked, because the update finds its row by it.
// FCode has to be read before ShowRow empties the field, and becomes 0 when no code is shown.
void TFMQBRCCLSS::BeginEntry(bool IsNew)
{
    // The code shown when entry begins: after a store the one just stored.
    FCode = IsNew ? edtClssCD->Text().trimmed().toInt() : CurrCode;
    if (IsNew) {
        ShowRow(-1);
        edtClssCD->SetEnabled(true);
        edtClssCD->SetFocus();
    } else {
        edtClssCD->SetEnabled(false);
        edtClssNM->SetFocus();
        edtClssNM->selectAll();
    }
}

bool TFMQBRCCLSS::IsFirstField(QWidget* W) const
{
    return SyuseiFlg == 0 ? W == edtClssCD : W == edtClssNM;
}

// True for a number from 0 to 998 that is not yet in QB_CLSSMSTR. The links are not looked at, so
// a code missing from the list can still be taken. Blank text fails the conversion and counts as
// not free.
bool TFMQBRCCLSS::IsFreeCode(const QString& Text)
{
    bool ok = false;
    const int code = Text.trimmed().toInt(&ok);
    if (!ok || code < 0 || code > 998)
        return false;
    return MasterStoreConn()
               ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_CLSSMSTR WHERE CLSS_CD = :C"), {code})
               .toInt()
           == 0;
}

// Answers the code stored, or -1 when nothing was stored; 0 is a valid code, so it cannot mark a
// failure.
int TFMQBRCCLSS::StoreEntry()
{
    const bool isNew = SyuseiFlg == 0;
    // Checked once more, since another user may have taken the code after the field was left.
    if (isNew && !IsFreeCode(edtClssCD->Text())) {
        edtClssCD->SetText(QString());
        edtClssCD->SetFocus();
        return -1;
    }
    const int code = isNew ? edtClssCD->Text().trimmed().toInt() : CurrCode;
    const QString name = edtClssNM->Text(), shortName = edtClssInit->Text();
    TFDConnection* conn = nullptr;
    try {
        conn = MasterStoreConn();
        conn->StartTransaction();
        if (isNew) {
            const int id = CtrlInfo_TakeNumber(conn, QStringLiteral("LAST_CLSS_ID"));
            conn->ExecSQL(QStringLiteral("INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM, CLSS_SNM, CLSS_ID) VALUES (:C, :N, :S, :I)"),
                          {code, name, shortName, id});
        } else if (conn->ExecSQL(QStringLiteral("UPDATE QB_CLSSMSTR SET CLSS_NM = :N, CLSS_SNM = :S WHERE CLSS_CD = :C"),
                                 {name, shortName, code})
                   == 0) {
            // Deleted by another user meanwhile: told, not passed as stored.
            conn->Rollback();
            ErrorMessage(QStringLiteral("すでに他のクライアントで修正／削除されています。"));
            return -1;
        }
        // These steps come before the commit: an exception in the link or the log skips it, so the
        // department is not committed without them.
        DMQB_MASTER->SetMasterUpdate(false);
        if (isNew)
            DMQB_MASTER->InsCLSSLINK(code);
        WriteMasterLog(MenuString(), QStringLiteral("部門"));
        conn->Commit();
    } catch (const std::exception& E) {
        ShowMasterDbError(conn, E, 0, 0, false);
        return -1;
    }
    return code;
}

QString TFMQBRCCLSS::DeleteQuestion(int Index) const
{
    return QStringLiteral("%1：%2を削除しますか？").arg(Rows[Index].Code, 3, 10, QLatin1Char('0')).arg(Rows[Index].Name);
}

// RunMasterWrite supplies the connection and gets the whole deletion as one function, so the
// department, its references and its link are handled in a single run.
bool TFMQBRCCLSS::DeleteRow(int Code)
{
    return RunMasterWrite(MenuString(), QStringLiteral("部門"), [Code](TFDConnection* Conn) {
        Conn->ExecSQL(QStringLiteral("DELETE FROM QB_CLSSMSTR WHERE CLSS_CD = :C"), {Code});
        DMQB_MASTER->DelClssRec(Code);
        DMQB_MASTER->SetMasterUpdate(false);
        DMQB_MASTER->DelCLSSLINK(Code);
    }, false);
}

void TFMQBRCCLSS::Export()
{
    // The data-grid export of the departments as listed: a title line, then
    // each department's fields with their tabs; no departments, the title
    // line alone (the blank row the list keeps is not a department).
    TFDMemTable list(nullptr);
    // The code is held as text to keep its leading zeros, 007 rather than 7. The short name is not
    // exported.
    list.FieldDefs << QStringLiteral("CLSS_CD") << QStringLiteral("CLSS_NM");
    list.CreateDataSet();
    for (const TRow& r : Rows) {
        list.Append();
        list.FieldByName(QStringLiteral("CLSS_CD"))->AsString = QStringLiteral("%1").arg(r.Code, 3, 10, QLatin1Char('0'));
        list.FieldByName(QStringLiteral("CLSS_NM"))->AsString = r.Name;
        list.Post();
    }
    // Appending leaves the cursor on the last department, so it goes back to the first before the
    // export.
    list.First();
    ExportListDBText(this, &list,
                     {{QStringLiteral("CLSS_CD"), dbgclss->Cells(0, 0), true, {}},
                      {QStringLiteral("CLSS_NM"), dbgclss->Cells(1, 0), true, {}}},
                     MenuString(), true);
}

// The pointer frees the list form on return, also after an exception, instead of leaving it to its
// owner until this form is destroyed.
void TFMQBRCCLSS::Print()
{
    std::unique_ptr<TFMAPDaityo> f(new TFMAPDaityo(this));
    f->SetMenuString(MenuString());
    f->Execute(200);
}

// Answers true when the key was dealt with here. F1 goes back one field; any other key passed in
// goes forward, and a new code has to pass IsFreeCode before the focus moves on to the name.
bool TFMQBRCCLSS::FieldKey(Word& Key, QWidget* f)
{
    if (Key == VK_F1) {
        if (f == edtClssInit || (f == edtClssNM && SyuseiFlg == 0))
            PutBackOldValue(f);
        if (f == edtClssInit)
            edtClssNM->SetFocus();
        else if (f == edtClssNM)
            edtClssCD->SetFocus();
        else if (f == btnOK || f == btnCancel)
            edtClssInit->SetFocus();
        else
            return false;
        return true;
    }
    if (f == edtClssCD) {
        if (SyuseiFlg == 0 && !IsFreeCode(edtClssCD->Text())) {
            // Emptied without a message; the focus stays.
            edtClssCD->SetText(QString());
            QMetaObject::invokeMethod(this, [this] { edtClssCD->SetFocus(); }, Qt::QueuedConnection);
            return true;
        }
        edtClssNM->SetFocus();
        return true;
    }
    if (f == edtClssNM) {
        // Only an empty short name is filled in from the name; one already entered stays.
        if (edtClssInit->Text().isEmpty())
            edtClssInit->SetText(edtClssNM->Text().left(12));
        edtClssInit->SetFocus();
        return true;
    }
    if (f == edtClssInit) {
        btnOK->SetFocus();
        return true;
    }
    return false;
}
