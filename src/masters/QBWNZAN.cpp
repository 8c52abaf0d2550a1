/*
 * Lets the user correct the opening balance of one customer or supplier, and carries the
 * difference into the balances that build on it. IsToku() decides between the two masters
 * throughout. FormActivate shows the stored balance, and OK runs StoreZan, which makes its changes
 * in one transaction. ExeCute then reports whether something was stored and by how much the
 * balance moved.
 */
#include "masters/QBWNZAN.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "util/TDM_001.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBDMSIIRE.h"
#include "masters/QBDMTOKU.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

namespace {

// Passes whole amounts as integers and only those with decimals as floating point: 1500 goes as an
// integer, 1500.25 as a double.
QVariant wnzanAmount(Currency v)
{
    if (v.Raw() % Currency::Scale == 0)
        return QVariant::fromValue(static_cast<qlonglong>(v.Raw() / Currency::Scale));
    return v.ToDouble();
}

TFDConnection* wnzanConnection()
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    // Raising here spares the callers a null check. In StoreZan it happens before conn is set,
    // which is why the handlers there test conn.
    if (!c)
        throw Exception(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

// The opening balance column of the side, read with a query so that the
// amount keeps its decimals.
Currency wnzanReadStart(TFDConnection* Conn, bool IsToku, int Code)
{
    TFDQuery q;
    // The query uses the caller's connection, so within StoreZan it reads inside the open
    // transaction.
    q.Connection = Conn;
    q.SQL->SetText(IsToku ? QStringLiteral("SELECT START_URK_ZAN AS ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = :PCSTM_CD")
                          : QStringLiteral("SELECT START_KAK_ZAN AS ZAN FROM QB_SIREMSTR WHERE CSTM_CD = :PCSTM_CD"));
    q.ParamByName(QStringLiteral("PCSTM_CD"))->AsInteger = Code;
    q.Open();
    // A code without a row counts as balance zero.
    const Currency v = q.Eof() ? Currency() : q.FieldByName(QStringLiteral("ZAN"))->GetAsCurrency();
    q.Close();
    return v;
}

} // namespace

TFMQBWNZAN::TFMQBWNZAN(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBWNZAN"));
    setProperty("QBClassName", QStringLiteral("TFMQBWNZAN"));
    SetCaption(QStringLiteral("売掛金残高の修正"));
    SetClientSize(360, 150);

    pnlKikan = new TPanel(this, this);
    pnlKikan->SetName(QStringLiteral("pnlKikan"));
    pnlKikan->SetBevelOuter(TPanelBevel::bvNone);
    pnlKikan->SetBounds(16, 12, 328, 28);
    pnlKikan->Alignment = TAlignment::taLeftJustify;

    edtZan = new TssEdit(this, this);
    edtZan->SetName(QStringLiteral("edtZan"));
    edtZan->SetBounds(60, 50, 240, 28);
    SetEditDigits(edtZan, 0, 0);
    edtZan->OnExit = [this](TObject* S) { edtZanExit(S); };

    lblYen = new TLabel(this, this);
    lblYen->SetName(QStringLiteral("lblYen"));
    lblYen->SetCaption(QStringLiteral("円"));
    lblYen->SetBounds(306, 54, 24, 20);

    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(80, 100, 96, 32);
    btnOK->OnClick = [this](TObject* S) { btnOKClick(S); };

    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(188, 100, 96, 32);
    btnCancel->OnClick = [this](TObject* S) { btnCancelClick(S); };

    DoCreate();
}

TFMQBWNZAN::~TFMQBWNZAN()
{
    DoDestroy();
}

bool TFMQBWNZAN::ExeCute(int LK_Mode, int LK_CODE, Currency& Sagak)
{
    iMode = LK_Mode;
    iCode = LK_CODE;
    bRetKey = false;
    // Cleared for each call, so that Sagak comes back as zero when nothing was stored. It is the
    // difference and not the new balance.
    cSagak = Currency();
    ShowModal();
    Sagak = cSagak;
    return bRetKey;
}

void TFMQBWNZAN::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    const int opening = DM_MOSINFO ? DM_MOSINFO->AsInteger(59, QStringLiteral("ED_YMD")) : 0;
    QString date;
    // Without an opening date the caption is just "現在の残高".
    if (opening > 0)
        date = FormatWareki(QStringLiteral("ze\"年\"zm\"月\"zd\"日\""), YmdToDate(opening));
    pnlKikan->SetCaption(date + QStringLiteral("現在の残高"));
    SetCaption(IsToku() ? QStringLiteral("売掛金残高の修正") : QStringLiteral("買掛金残高の修正"));
    // Kept as the value that F1 brings back; StoreZan reads the balance again for its calculation.
    cbefSTZan = wnzanReadStart(wnzanConnection(), IsToku(), iCode);
    edtZan->SetAsCurrency(cbefSTZan);
    edtZan->SetFocus();
}

void TFMQBWNZAN::edtZanExit(TObject* /*Sender*/)
{
    // F1 undoes the typing.
    if (LastKey() == 112) {
        edtZan->SetAsCurrency(cbefSTZan);
        edtZan->SetFocus();
        // Cleared so that the next time the field is left, the new typing is not undone as well.
        SetLastKey(0);
    }
}

// Returns true once the change is committed, and false after a database error has been shown to
// the user. Other exceptions are passed on, in both cases after a rollback.
bool TFMQBWNZAN::StoreZan()
{
    const Currency typed = edtZan->AsCurrency();
    TFDConnection* conn = nullptr;
    bool motoRoleBack = false;
    Currency gap;
    try {
        conn = wnzanConnection();
        conn->StartTransaction();
        // The row is taken for this transaction first; the difference is
        // then counted from the opening balance as it stands now.
        const QString lockSql = IsToku() ? QStringLiteral("UPDATE QB_TOKUMSTR SET START_URK_ZAN = START_URK_ZAN WHERE CSTM_CD = :C")
                                         : QStringLiteral("UPDATE QB_SIREMSTR SET START_KAK_ZAN = START_KAK_ZAN WHERE CSTM_CD = :C");
        // Setting the column to itself changes no amount but holds the row until the transaction
        // ends. Any count other than one stops the work before a balance is touched.
        if (conn->ExecSQL(lockSql, {iCode}) != 1)
            RaiseRowChangedError(lockSql);
        // If the form showed 1,000, another user has since stored 1,200 and 1,500 is typed, the
        // difference is 300. Counting from the 1,000 shown would add 500 to the running balances.
        gap = typed - wnzanReadStart(conn, IsToku(), iCode);
        if (IsToku()) {
            // Three values serve four markers, since :GAP stands in the text twice. The opening
            // balance is replaced by the typed amount, while the other two columns move by the
            // difference and keep what was posted to them.
            conn->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_ZAN = TODAY_ZAN + :GAP, START_URK_ZAN = :ZAN,"
                                         " BIL_LAST_PRT_GAK = BIL_LAST_PRT_GAK + :GAP WHERE CSTM_CD = :C"),
                          {wnzanAmount(gap), wnzanAmount(typed), iCode});
            TDMQBDMTOKU toku;
            TFDQuery q;
            q.Connection = conn;
            q.SQL->SetText(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = :C"));
            q.ParamByName(QStringLiteral("C"))->AsInteger = iCode;
            // Read after the update above, so the test sees the new balance. The customer is
            // marked only if it is not zero; at zero the mark stays as it was.
            q.Open();
            const bool nonZero = !q.Eof() && q.FieldByName(QStringLiteral("TODAY_ZAN"))->GetAsCurrency() != Currency();
            q.Close();
            if (nonZero)
                toku.UpdateIsBilTarget(iCode, true);
            bool seiRePrt = false;
            // Passes the same difference on to the customer's other balances; motoRoleBack decides
            // on the message after the commit.
            toku.TokuiZanChange(iCode, gap, motoRoleBack, seiRePrt);
        } else {
            // The supplier side has no counterpart to BIL_LAST_PRT_GAK here and moves TODAY_ZAN
            // alone.
            conn->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET TODAY_ZAN = TODAY_ZAN + :GAP, START_KAK_ZAN = :ZAN"
                                         " WHERE CSTM_CD = :C"),
                          {wnzanAmount(gap), wnzanAmount(typed), iCode});
            TDMQBDMSIIRE siire;
            siire.KaiKakeZanChange(iCode, gap, motoRoleBack);
        }
        // Written before the commit, so that an exception from the log also takes back the
        // balances.
        WritePartnerLog(FMenuString, IsToku() ? QStringLiteral("売掛金残高") : QStringLiteral("買掛金残高"));
        conn->Commit();
    } catch (const std::exception& E) {
        // Errors that are not of the database are not explained to the user here: the transaction
        // is undone and the caller gets the exception.
        if (QBDBErrorKind(E) == dbekNone) {
            if (conn && conn->InTransaction())
                conn->Rollback();
            throw;
        }
        // Rolled back before the message appears, so that the row is not held while the user reads
        // it.
        if (conn && conn->InTransaction())
            conn->Rollback();
        TellStoreError(this, E, TKeyViolations::UniqueOrForeign, 674, 675);
        return false;
    }
    // Set only after the commit; a failed attempt leaves the difference at zero and F1 still
    // returns to the earlier balance.
    cSagak = gap;
    cbefSTZan = typed;
    // Told once nothing is held any more.
    if (motoRoleBack)
        InfoMessage(QStringLiteral("残高が変更されたため元帳を再度出力する必要があります。"), {dbkOk}, dbkOk);
    return true;
}

void TFMQBWNZAN::btnOKClick(TObject* /*Sender*/)
{
    if (!StoreZan()) {
        // The typed value stays; the user may try again or cancel.
        edtZan->SetFocus();
        return;
    }
    // Reached only when StoreZan succeeded, so true means the balance is in the database.
    bRetKey = true;
    Close();
}

void TFMQBWNZAN::btnCancelClick(TObject* /*Sender*/)
{
    bRetKey = false;
    Close();
}
