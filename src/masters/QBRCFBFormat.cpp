/*
 * Shows and edits one bank's transfer-file settings in a modal dialog and stores them as one
 * QB_FBFORMAT row. Execute is the way in: it sets defaults, lays the stored row over them, locks
 * the fields in confirmation mode and returns RetKey once the dialog closes. OKClick checks the
 * record length again, asks, and calls Store; RetKey becomes 13 only after Store has succeeded.
 * The combo boxes hold zero-based indexes while the columns hold 1-based values, so Execute
 * subtracts 1 and Store adds 1.
 */
#include "masters/QBRCFBFormat.h"

#include "controls/ssEdit.h"

#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "masters/QBDMBank.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "util/ssStrUtils.h"

#include <QTimer>

TFMQBRCFBFormat::TFMQBRCFBFormat(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBRCFBFormat"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCFBFormat"));
    SetCaption(QStringLiteral("FBフォーマット情報"));
    SetClientSize(460, 260);
    KeyPreview = true;
    const QStringList caps{QStringLiteral("銀行名"), QStringLiteral("レコード長"), QStringLiteral("改行コード (CR-LFコード)"),
                           QStringLiteral("終了コード (EOFマーク)"), QStringLiteral("手形交換所番号")};
    for (int i = 0; i < caps.size(); ++i) {
        auto* l = new TLabel(this, this);
        l->SetCaption(caps[i]);
        l->SetBounds(16, 16 + i * 34, 190, 24);
    }
    lblBank = new TLabel(this, this);
    lblBank->SetName(QStringLiteral("lblBank"));
    lblBank->SetBounds(210, 16, 240, 24);
    edtRecLength = new TssEdit(this, this);
    edtRecLength->SetName(QStringLiteral("edtRecLength"));
    edtRecLength->SetInputMode(imNumeric);
    edtRecLength->SetMaxLenSeisu(3);
    edtRecLength->SetMaxLenSyosu(0);
    edtRecLength->SetNumSpaceOK(true);
    edtRecLength->SetBounds(210, 48, 60, 24);
    // Takes the member pointer by reference, so the new box lands in the field itself. The order
    // of Items is part of the stored data: "付ける" is index 0 and is stored as 1, "付けない" is index 1
    // and is stored as 2.
    auto combo = [this](TComboBox*& C, const char* Name, const QStringList& Items, int Y) {
        C = new TComboBox(this, this);
        C->SetName(QString::fromLatin1(Name));
        C->SetStyle(csDropDownList);
        C->SetItems(Items);
        C->SetBounds(210, Y, 140, 24);
    };
    combo(cmbCrLf, "cmbCrLf", {QStringLiteral("付ける"), QStringLiteral("付けない")}, 82);
    combo(cmbEof, "cmbEof", {QStringLiteral("付ける"), QStringLiteral("付けない")}, 116);
    combo(cmbExchg, "cmbExchg", {QStringLiteral("スペース"), QStringLiteral("0000")}, 150);
    msgBar = new TaaMessageBar(this, this);
    msgBar->SetName(QStringLiteral("msgBar"));
    msgBar->SetImageType(TssMsgBarImageType::itHeart);
    msgBar->SetCaption(QStringLiteral("設定内容を確認してください。"));
    msgBar->SetBounds(16, 180, 430, 34);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(250, 218, 96, 30);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(354, 218, 96, 30);
    btnOK->OnClick = [this](TObject*) { OKClick(); };
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 3;
        Close();
    };
    edtRecLength->OnEnter = [this](TObject*) { FEntry = edtRecLength->Text(); };
    // A length outside 120 to 256, an empty field or a non-digit brings back the text held in
    // FEntry since the field was entered. After Enter the focus is already on its way to the next
    // field, so the return to this one is queued with a zero timer and runs once that move is
    // over.
    edtRecLength->OnExit = [this](TObject*) {
        const QString t = edtRecLength->Text().trimmed();
        const int v = t.toInt();
        if (!t.isEmpty() && IsDigitOnly(t) && v >= 120 && v <= 256)
            return;
        edtRecLength->SetText(FEntry);
        if (LastKey() == VK_RETURN)
            QTimer::singleShot(0, edtRecLength, [this] {
                edtRecLength->SetFocus();
                edtRecLength->selectAll();
            });
    };
    DoCreate();
}

TFMQBRCFBFormat::~TFMQBRCFBFormat()
{
    DoDestroy();
}

Word TFMQBRCFBFormat::Execute(int LK_BankCD, bool IsConfirm)
{
    FBankCD = LK_BankCD;
    FIsConfirm = IsConfirm;
    RetKey = 0;
    QString nm, kana;
    if (DMQB_MASTER)
        DMQB_MASTER->GetName_BANKCPNY(FBankCD, nm, kana);
    lblBank->SetCaption(QStringLiteral("%1 %2").arg(FBankCD, 4, 10, QLatin1Char('0')).arg(nm));
    // Defaults for a bank without a row: length 120, no CR-LF, no end-of-file mark, spaces for the
    // exchange number. They must come before the query, which overwrites them only where a row
    // exists.
    edtRecLength->SetText(QStringLiteral("120"));
    cmbCrLf->SetItemIndex(1);
    cmbEof->SetItemIndex(1);
    cmbExchg->SetItemIndex(0);
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT REC_LENGTH, KND_CRLF, KND_EOF, KND_DRF_EXCHG_NO FROM QB_FBFORMAT WHERE BANK_CD = :B"));
    q.ParamByName(QStringLiteral("B"))->AsInteger = FBankCD;
    q.Open();
    if (!q.Eof()) {
        edtRecLength->SetText(QString::number(q.FieldByName(QStringLiteral("REC_LENGTH"))->AsInteger()));
        // Turns a 1-based column into an item index, for example 2 into item 1. A 0 or a number
        // past the list is skipped, and the default chosen above stays.
        auto pick = [&q](TComboBox* C, const char* Col) {
            const int v = q.FieldByName(QString::fromLatin1(Col))->AsInteger() - 1;
            if (v >= 0 && v < C->ItemCount())
                C->SetItemIndex(v);
        };
        pick(cmbCrLf, "KND_CRLF");
        pick(cmbEof, "KND_EOF");
        pick(cmbExchg, "KND_DRF_EXCHG_NO");
    }
    q.Close();
    for (QWidget* w : std::initializer_list<QWidget*>{edtRecLength, cmbCrLf, cmbEof, cmbExchg})
        w->setEnabled(!FIsConfirm);
    ShowModal();
    return RetKey;
}

void TFMQBRCFBFormat::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    if (FIsConfirm)
        btnOK->SetFocus();
    else {
        edtRecLength->SetFocus();
        edtRecLength->selectAll();
    }
}

void TFMQBRCFBFormat::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The record length is the first field, so F1 has nothing to go back to; the key is used up
    // here before the base form sees it.
    if (Key == VK_F1 && Shift.Empty() && focusWidget() == edtRecLength) {
        Key = 0;
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBRCFBFormat::OKClick()
{
    if (FIsConfirm) {
        RetKey = 3;
        Close();
        return;
    }
    const QString t = edtRecLength->Text().trimmed();
    // Repeats the range test of the exit handler, since the value must be right at the moment of
    // storing, whichever way the button was reached.
    if (!IsDigitOnly(t) || t.toInt() < 120 || t.toInt() > 256) {
        edtRecLength->SetFocus();
        return;
    }
    if (ConfirmMessageW(QStringLiteral("更新しますか？"), kBtnYesNo, kDefYes) != dmrYes)
        return;
    // A failed store keeps the dialog open with the settings typed.
    if (!Store())
        return;
    RetKey = 13;
    Close();
}

bool TFMQBRCFBFormat::Store()
{
    return RunBankWrite(MenuString(), QStringLiteral("FBフォーマット情報"), [&](TFDConnection* c) {
        // The values stand in the order of the parameters :L, :C, :E, :X, :B in the statement
        // below; both must be changed together. MATCHING (BANK_CD) makes a second store for the
        // same bank an update instead of a second row.
        const QVariantList v{edtRecLength->Text().trimmed().toInt(), cmbCrLf->ItemIndex() + 1, cmbEof->ItemIndex() + 1,
                             cmbExchg->ItemIndex() + 1, FBankCD};
        c->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_FBFORMAT (REC_LENGTH, KND_CRLF, KND_EOF, KND_DRF_EXCHG_NO, "
                                     "BANK_CD) VALUES (:L, :C, :E, :X, :B) MATCHING (BANK_CD)"),
                      v);
    });
}
