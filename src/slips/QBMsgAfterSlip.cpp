/*
 * Asks for confirmation after a slip is entered and, for a new slip, which documents to print with
 * it. Execute looks up the menu rights for the slip kind, FormShow restores the remembered ticks
 * and calls Layout, and OkClick turns the boxes into a pattern, stores them and closes. Kind 1
 * concerns the delivery note and the receipt, kind 2 the delivery note and kind 4 the receipt;
 * other kinds and slips that are not new get the bare question. The style buttons hand over to
 * dialogs reached through hooks and leave this one open.
 */
#include "slips/QBMsgAfterSlip.h"

#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBSlipDialogHooks.h"

#include <QApplication>
#include <QStyle>

namespace {

const QString kAfterSlipSection = QStringLiteral("TFMQBMsgAfterSlip");

// Only "1", with surrounding blanks ignored, counts as ticked; an empty or any other value reads
// as unticked.
bool afterSlipKey(const QString& Key) { return ReadSystemIni(kAfterSlipSection, Key).trimmed() == QLatin1String("1"); }

void afterSlipWrite(const QString& Key, bool Value)
{
    WriteSystemIni(kAfterSlipSection, Key, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

// The fallback keeps a button from appearing without a caption when the string resource gives
// nothing.
QString afterSlipRes(int Id, const QString& Fallback)
{
    const QString s = LoadStr(Id);
    return s.isEmpty() ? Fallback : s;
}

} // namespace

TFMQBMsgAfterSlip::TFMQBMsgAfterSlip(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBMsgAfterSlip"));
    SetCaption(QStringLiteral("確認"));
    SetClientSize(360, 155);

    imgQuestion = new TLabel(this, this);
    imgQuestion->SetName(QStringLiteral("imgQuestion"));
    imgQuestion->SetBounds(20, 16, 32, 32);
    imgQuestion->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    lblMessage = new TLabel(this, this);
    lblMessage->SetName(QStringLiteral("lblMessage"));
    lblMessage->SetCaption(QStringLiteral("入力ＯＫですか？"));
    lblMessage->SetBounds(64, 20, 260, 24);

    chkNouhin = new TCheckBox(this, this);
    chkNouhin->SetName(QStringLiteral("chkNouhin"));
    chkNouhin->SetCaption(QStringLiteral("納品書を印刷"));
    btnNouhinStyle = new TButton(this, this);
    btnNouhinStyle->SetName(QStringLiteral("btnNouhinStyle"));
    btnNouhinStyle->SetCaption(QStringLiteral("様式選択"));
    btnNouhinStyle->OnClick = [this](TObject*) { NouhinStyleClick(); };
    chkRyosyu = new TCheckBox(this, this);
    chkRyosyu->SetName(QStringLiteral("chkRyosyu"));
    chkRyosyu->SetCaption(QStringLiteral("領収書を印刷"));
    btnRyosyuStyle = new TButton(this, this);
    btnRyosyuStyle->SetName(QStringLiteral("btnRyosyuStyle"));
    btnRyosyuStyle->SetCaption(QStringLiteral("様式選択"));
    btnRyosyuStyle->OnClick = [this](TObject*) { RyosyuStyleClick(); };

    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->Default = true;
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    // The Cancel flag ties Esc to this button, so Esc means entering again (0), not giving up the
    // entry (27).
    btnCancel->Cancel = true;
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 0;
        Close();
    };
    btnAbort = new TButton(this, this);
    btnAbort->SetName(QStringLiteral("btnAbort"));
    btnAbort->SetCaption(QStringLiteral("入力中止"));
    btnAbort->OnClick = [this](TObject*) {
        RetKey = 27;
        Close();
    };
    lblEdition = new TLabel(this, this);
    lblEdition->SetName(QStringLiteral("lblEdition"));
    lblEdition->SetCaption(QStringLiteral("[QB2]"));
    lblEdition->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Called last, when all the controls that the form's event methods touch exist.
    DoCreate();
}

TFMQBMsgAfterSlip::~TFMQBMsgAfterSlip()
{
    DoDestroy();
}

// Answers 13 for OK, 27 for giving up the entry and 0 for entering again or closing otherwise.
// LK_Pattern is written only on 13, so the caller's value survives the other answers.
Word TFMQBMsgAfterSlip::Execute(int LK_Kind, bool LK_IsNew, int& LK_Pattern)
{
    FKind = LK_Kind;
    FIsNew = LK_IsNew;
    FPattern = 0;
    RetKey = 0;
    // Cleared first because the lookups below run only for some kinds; rights found for an earlier
    // slip would otherwise carry over.
    FIsNouhinCanOutput = FIsNouhinStyleCanUse = FIsRyosyuCanOutput = FIsRyosyuStyleCanUse = false;
    if (FIsNew) {
        // Kind 1 passes both this test and the next, so it gets both pairs of rights. Printing and
        // choosing a style are separate rights.
        if (FKind == 1 || FKind == 2) {
            FIsNouhinCanOutput = CanOutputMenu(QStringLiteral("Y3_1"));
            FIsNouhinStyleCanUse = CanUseMenu(QStringLiteral("A3_2"));
        }
        if (FKind == 1 || FKind == 4) {
            FIsRyosyuCanOutput = CanOutputMenu(QStringLiteral("Y3_2"));
            FIsRyosyuStyleCanUse = CanUseMenu(QStringLiteral("C2_2"));
        }
    }
    ShowModal();
    if (RetKey == 13)
        LK_Pattern = FPattern;
    return RetKey;
}

void TFMQBMsgAfterSlip::Layout()
{
    // Bit-like code for the rows: 1 delivery note, 2 receipt, 3 both, 0 none. A slip that is not
    // new gets 0 whatever its kind.
    FDispCheck = !FIsNew ? 0 : FKind == 1 ? 3 : FKind == 2 ? 1 : FKind == 4 ? 2 : 0;
    const bool dlvRow = FDispCheck == 1 || FDispCheck == 3;
    const bool rctRow = FDispCheck == 2 || FDispCheck == 3;
    // A new kind 1 slip gives 190 + 10 = 200, kind 2 or 4 gives 170 and the bare question 155. The
    // rows are counted by kind and not by rights, so a box hidden for lack of a right still leaves
    // its space.
    int h = FDispCheck == 0 ? 145 : FDispCheck == 3 ? 190 : 160;
    h += 10;
    const int row1 = 58;
    const int row2 = 88;
    chkNouhin->SetBounds(64, row1, 150, 24);
    btnNouhinStyle->SetBounds(220, row1 - 2, 90, 28);
    // The receipt moves up to the first row when no delivery row stands above it: top 58 for kind
    // 4, 88 for kind 1.
    const int rctTop = dlvRow ? row2 : row1;
    chkRyosyu->SetBounds(64, rctTop, 150, 24);
    btnRyosyuStyle->SetBounds(220, rctTop - 2, 90, 28);
    chkNouhin->SetVisible(dlvRow && FIsNouhinCanOutput);
    // The style button needs its own right as well as the output right, since a style is of no use
    // for a document that cannot be printed.
    btnNouhinStyle->SetVisible(dlvRow && FIsNouhinCanOutput && FIsNouhinStyleCanUse);
    chkRyosyu->SetVisible(rctRow && FIsRyosyuCanOutput);
    btnRyosyuStyle->SetVisible(rctRow && FIsRyosyuCanOutput && FIsRyosyuStyleCanUse);
    SetClientSize(360, h);
    // The buttons hang from the bottom edge and follow the height: at 200 they start at 138, at
    // 155 at 93.
    const int by = h - 62;
    btnOK->SetBounds(24, by, 96, 32);
    btnCancel->SetBounds(132, by, 96, 32);
    btnAbort->SetBounds(240, by, 96, 32);
    lblEdition->SetBounds(240, h - 24, 112, 20);
}

void TFMQBMsgAfterSlip::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    btnOK->SetCaption(afterSlipRes(920, QStringLiteral("ＯＫ")));
    btnCancel->SetCaption(afterSlipRes(986, QStringLiteral("再入力")));
    lblEdition->SetCaption(ApplyEditionName(QStringLiteral("[QB2]")));
    bool dlv = false;
    bool rct = false;
    // The delivery tick is kept apart for kinds 1 and 2 (DLV1, DLV2), so a choice made for one
    // does not change the other.
    if (FIsNew && FKind == 1) {
        dlv = afterSlipKey(QStringLiteral("DLV1"));
        rct = afterSlipKey(QStringLiteral("RCT1"));
    } else if (FIsNew && FKind == 2) {
        dlv = afterSlipKey(QStringLiteral("DLV2"));
    } else if (FIsNew && FKind == 4) {
        rct = afterSlipKey(QStringLiteral("RCT4"));
    }
    // A box is offered only with the output right, and unticked without it.
    chkNouhin->SetChecked(dlv && FIsNouhinCanOutput);
    chkRyosyu->SetChecked(rct && FIsRyosyuCanOutput);
    // Runs on every show, because Execute may have been called with another kind or other rights
    // since the last one.
    Layout();
}

void TFMQBMsgAfterSlip::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // Puts the focus on OK each time the form becomes active, so Enter confirms without a tab
    // through the boxes.
    btnOK->SetFocus();
}

void TFMQBMsgAfterSlip::OkClick()
{
    // isVisibleTo asks whether the box would show within this dialog, so the answer depends on
    // what Layout set and not on whether the dialog itself is on screen.
    const bool dlv = chkNouhin->isVisibleTo(this) && chkNouhin->Checked();
    const bool rct = chkRyosyu->isVisibleTo(this) && chkRyosyu->Checked();
    // Same coding as the rows: both ticked gives 3, the delivery note alone 1, the receipt alone
    // 2, neither 0.
    FPattern = dlv && rct ? 3 : dlv ? 1 : rct ? 2 : 0;
    RetKey = 13;
    // The boxes as they stand are remembered for the kind, a box not offered
    // (no output right) as unticked.
    if (FIsNew) {
        // Writes the same keys that FormShow reads for the kind. With only the delivery note
        // ticked on kind 1, DLV1 becomes "1", RCT1 becomes "0" and the pattern is 1.
        if (FKind == 1) {
            afterSlipWrite(QStringLiteral("DLV1"), dlv);
            afterSlipWrite(QStringLiteral("RCT1"), rct);
        } else if (FKind == 2) {
            afterSlipWrite(QStringLiteral("DLV2"), dlv);
        } else if (FKind == 4) {
            afterSlipWrite(QStringLiteral("RCT4"), rct);
        }
    }
    Close();
}

// Finds the delivery note layout stored for the customer in LK_CstmCD. 0 stands for no particular
// layout and is the answer for customer code 0, a missing connection, no matching row or a NULL
// column.
int TFMQBMsgAfterSlip::DeliveryLayout() const
{
    if (LK_CstmCD == 0)
        return 0;
    TFDConnection* conn = QBSlipDialogConnection();
    if (!conn)
        return 0;
    // The customer code goes in as the :CD parameter and is not built into the SQL text.
    const QVariant v = conn->ExecSQLScalar(QStringLiteral("SELECT DLV_LAYOUT_SEQ FROM QB_TOKUMSTR WHERE CSTM_CD = :CD"),
                                           {LK_CstmCD});
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

void TFMQBMsgAfterSlip::NouhinStyleClick()
{
    // The hook is tested before the call; when none is set, the missing dialog is reported by its
    // title and the question stays open with its ticks unchanged.
    if (!QBSlipDialogHooks().NohinStyle) {
        QBSlipDialogMissing(QStringLiteral("納品書様式選択"));
        return;
    }
    QBSlipDialogHooks().NohinStyle(this, DeliveryLayout());
}

void TFMQBMsgAfterSlip::RyosyuStyleClick()
{
    if (!QBSlipDialogHooks().RyoshuStyle) {
        QBSlipDialogMissing(QStringLiteral("領収書様式選択"));
        return;
    }
    // Unlike the delivery note's hook, this one gets no layout number, only the dialog itself.
    QBSlipDialogHooks().RyoshuStyle(this);
}
