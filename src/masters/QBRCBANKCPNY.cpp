/*
 * Runs one modal dialog that takes a code, a name and a reading and stores them as a bank or,
 * under a given bank, as a branch; FIsBrof decides which. Execute puts the mode and the opened
 * code into the members, FormShow fills the code, and FormActivate fetches the names for a
 * modification. CodeExit checks the code as the field is left, and OKClick stores the entry. The
 * result goes back through RetKey and FOpenCode, which Execute reads once the dialog has closed.
 */
#include "masters/QBRCBANKCPNY.h"

#include "shell/TFMWGPR_011.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssKanaConv.h"
#include "core/TDMQB_MASTER.h"
#include "masters/QBDMBank.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "util/ssStrUtils.h"

#include <QTimer>

// Leaves DoCreate to the derived constructors, which call it once their own name is set. The
// captions, code length and guide texts below follow IsBrof.
TFMQBRCBANKBase::TFMQBRCBANKBase(TComponent* AOwner, bool IsBrof) : TFMWGPR_031(AOwner), FIsBrof(IsBrof)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetClientSize(440, 200);
    KeyPreview = true;
    const QString what = IsBrof ? QStringLiteral("支店") : QStringLiteral("銀行");
    const QString caps[] = {IsBrof ? QStringLiteral("支店コード　　　：") : QStringLiteral("金融機関コード　："),
                            what + QStringLiteral("名　　　　　："), what + QStringLiteral("名カナ　　　：")};
    edtCode = new TssEdit(this, this);
    edtName = new TssKanaEdit(this, this);
    edtKana = new TssEdit(this, this);
    TssEdit* edits[] = {edtCode, edtName, edtKana};
    const char* names[] = {"edtCode", "edtName", "edtKana"};
    for (int i = 0; i < 3; ++i) {
        auto* l = new TLabel(this, this);
        l->SetCaption(caps[i]);
        l->SetBounds(16, 20 + i * 32, 150, 24);
        edits[i]->SetName(QString::fromLatin1(names[i]));
        edits[i]->SetBounds(170, 18 + i * 32, i == 0 ? 60 : 240, 24);
    }
    // The length has to agree with MaxCode: three digits reach 999 for a branch, four reach 9999
    // for a bank.
    const int digits = IsBrof ? 3 : 4;
    edtCode->SetInputMode(imNumeric);
    edtCode->SetMaxLenSeisu(digits);
    edtCode->SetMaxLenSyosu(0);
    edtCode->SetMaxLenMoji(digits);
    edtCode->SetNumSpaceOK(true);
    edtCode->SetNumFormat(QString(digits, u'0'));
    // The name's input-method reading fills the reading; both are limited
    // in Shift-JIS bytes, the reading takes half-width characters.
    edtName->SetInputMode(imX_Konzai);
    edtName->SetMaxLenMoji(20);
    edtName->SetKanaOut(edtKana);
    edtKana->SetInputMode(imX_Kana);
    edtKana->SetMaxLenMoji(15);
    // The guide line with its heart picture before it.
    imgHeart = new TLabel(this, this);
    imgHeart->SetName(QStringLiteral("imgHeart"));
    imgHeart->SetBounds(16, 125, 20, 20);
    imgHeart->setPixmap(TWGPR_HeartPicture().scaled(20, 20, Qt::KeepAspectRatio));
    lblGuide = new TLabel(this, this);
    lblGuide->SetName(QStringLiteral("lblGuide"));
    lblGuide->SetBounds(40, 124, 386, 22);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(230, 156, 96, 30);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(334, 156, 96, 30);
    btnOK->OnClick = [this](TObject*) { OKClick(); };
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 3;
        Close();
    };
    const QString guides[] = {IsBrof ? QStringLiteral("支店ｺｰﾄﾞ(統一店番号)を入力してください。")
                                     : QStringLiteral("金融機関ｺｰﾄﾞ(統一金融機関番号)を入力してください。"),
                              what + QStringLiteral("名を入力してください。"),
                              what + QStringLiteral("名ｶﾅを入力してください。")};
    for (int i = 0; i < 3; ++i) {
        TssEdit* e = edits[i];
        const QString g = guides[i];
        // Captures the field and its guide by value, since the handler runs after the loop has
        // ended. FEntry is shared by the three fields and holds the text of the one entered last,
        // which is what F1 puts back.
        e->OnEnter = [this, e, g](TObject*) {
            FEntry = e->Text();
            Guide(g);
        };
    }
    edtCode->OnExit = [this](TObject*) {
        Guide(QString());
        CodeExit();
    };
    for (TssEdit* e : std::initializer_list<TssEdit*>{edtName, edtKana})
        e->OnExit = [this, e](TObject*) {
            Guide(QString());
            if (LastKey() == VK_F1)
                e->SetText(FEntry);
        };
    // Emptying the name empties the reading.
    edtName->OnChange = [this](TObject*) {
        if (edtName->Text().isEmpty())
            edtKana->Clear();
    };
    DMBank = new TDMQBDMBank(this);
}

TFMQBRCBANKBase::~TFMQBRCBANKBase()
{
    DoDestroy();
}

void TFMQBRCBANKBase::Guide(const QString& Text)
{
    lblGuide->SetCaption(Text);
}

// A branch code is looked up within FBankCD, so the same number under another bank does not count.
bool TFMQBRCBANKBase::Exists(int Code)
{
    return FIsBrof ? DMBank->IsExist_BANKBROF(FBankCD, Code) : DMBank->IsExist_BANKCPNY(Code);
}

void TFMQBRCBANKBase::LoadNames(int Code)
{
    QString nm, kana;
    if (DMQB_MASTER) {
        if (FIsBrof)
            DMQB_MASTER->GetName_BANKBROF(FBankCD, Code, nm, kana);
        else
            DMQB_MASTER->GetName_BANKCPNY(Code, nm, kana);
    }
    edtName->SetText(nm);
    edtKana->SetText(kana);
}

void TFMQBRCBANKBase::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    const QString what = FIsBrof ? QStringLiteral("支店") : QStringLiteral("銀行");
    SetCaption(what + (FIsTouroku ? QStringLiteral("の登録") : QStringLiteral("の修正")));
    // A new entry starts blank; an opened code is padded, so bank 5 shows as 0005 and branch 5 as
    // 005.
    edtCode->SetText(FIsTouroku || FOpenCode < 0 ? QString()
                                                  : QStringLiteral("%1").arg(FOpenCode, FIsBrof ? 3 : 4, 10, QLatin1Char('0')));
    edtName->Clear();
    edtKana->Clear();
}

void TFMQBRCBANKBase::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // Loads only while the name is blank, so a later activation does not overwrite a name being
    // edited.
    if (!FIsTouroku && edtName->Text().isEmpty())
        LoadNames(FOpenCode);
    edtCode->SetFocus();
}

void TFMQBRCBANKBase::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F1 && Shift.Empty() && focusWidget() == edtCode) {
        // F1 goes nowhere from the code field, but is remembered: leaving
        // the field after it puts back the code it had on entering.
        SetLastKey(VK_F1);
        Key = 0;
        return;
    }
    if (Key == VK_RETURN && Shift.Empty() && focusWidget() == edtKana) {
        SetLastKey(VK_RETURN);
        Key = 0;
        btnOK->SetFocus();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// Restores the entry after F1, lets a blank code pass, empties one that is no number in range, and
// pads the rest and checks it against the stored codes. A refused code brings the focus back to
// the field.
void TFMQBRCBANKBase::CodeExit()
{
    auto clearAll = [this] {
        edtCode->Clear();
        edtName->Clear();
        edtKana->Clear();
    };
    if (LastKey() == VK_F1) {
        edtCode->SetText(FEntry);
        if (FEntry.isEmpty())
            clearAll();
        return;
    }
    const QString t = edtCode->Text().trimmed();
    if (t.isEmpty())
        return;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || !IsDigitOnly(t) || v < 0 || v > MaxCode()) {
        edtCode->Clear();
        // Done from the event loop because the field is still being left here; a focus set at once
        // could be lost to the control that is receiving it.
        QTimer::singleShot(0, edtCode, [this] { edtCode->SetFocus(); });
        return;
    }
    edtCode->SetText(QStringLiteral("%1").arg(v, FIsBrof ? 3 : 4, 10, QLatin1Char('0')));
    // In a modification the opened code is exempt: with bank 0005 open, 5 passes without a lookup,
    // while 7 is refused if bank 0007 exists.
    if ((FIsTouroku || v != FOpenCode) && Exists(v)) {
        InfoMessage(QStringLiteral("既に登録されている%1です。").arg(QStringLiteral("コード")));
        // With no earlier code the names go too; otherwise only the code returns to its former
        // value and the names stay.
        if (FEntry.isEmpty())
            clearAll();
        else
            edtCode->SetText(FEntry);
        QTimer::singleShot(0, edtCode, [this] { edtCode->SetFocus(); });
    }
}

// Answers whether the insert or update worked. An update passes the new code in the record and
// FOpenCode as the one it was opened under, so the code itself can be changed.
bool TFMQBRCBANKBase::Store(int Code)
{
    if (FIsBrof) {
        TBankBrofRec r;
        r.BANK_CD = FBankCD;
        r.BANK_BO_CD = Code;
        StrToFixed(r.BANK_BO_NM, 20, edtName->Text());
        StrToFixed(r.BANK_BO_KANA, 15, edtKana->Text());
        return FIsTouroku ? DMBank->Insert_BANKBROF(r) : DMBank->Update_BANKBROF(r, FOpenCode);
    }
    TBankCpnyRec r;
    r.BANK_CD = Code;
    StrToFixed(r.BANK_CO_NM, 20, edtName->Text());
    StrToFixed(r.BANK_CO_KANA, 15, edtKana->Text());
    return FIsTouroku ? DMBank->Insert_BANKCPNY(r) : DMBank->Update_BANKCPNY(r, FOpenCode);
}

// Tests the code again, since CodeExit lets a blank one pass. A failed Store leaves the dialog
// open with the entry in place, and RetKey becomes 13 only after success.
void TFMQBRCBANKBase::OKClick()
{
    const QString t = edtCode->Text().trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    if (t.isEmpty() || !ok || v < 0 || v > MaxCode()) {
        edtCode->SetFocus();
        return;
    }
    if (!Store(v)) {
        if (FIsBrof)
            edtCode->SetFocus();
        return;
    }
    FOpenCode = v;
    RetKey = 13;
    Close();
}

TFMQBRCBANKCPNY::TFMQBRCBANKCPNY(TComponent* AOwner) : TFMQBRCBANKBase(AOwner, false)
{
    SetName(QStringLiteral("FMQBRCBANKCPNY"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCBANKCPNY"));
    DoCreate();
}

// LK_BANKCD is read only for a modification and written only after a store, so a cancel leaves the
// caller's code as it was. RetKey is reset so that no result of an earlier run remains.
Word TFMQBRCBANKCPNY::Execute(bool LK_ISTouroku, int& LK_BANKCD)
{
    FIsTouroku = LK_ISTouroku;
    FOpenCode = LK_ISTouroku ? -1 : LK_BANKCD;
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_BANKCD = FOpenCode;
    return RetKey;
}

bool TFMQBRCBANKCPNY::Delete_BANKCPNY(int LK_BANKCD)
{
    TBankCpnyRec r;
    r.BANK_CD = LK_BANKCD;
    return DMBank->Delete_BANKCPNY(r);
}

TFMQBRCBANKBROF::TFMQBRCBANKBROF(TComponent* AOwner) : TFMQBRCBANKBase(AOwner, true)
{
    SetName(QStringLiteral("FMQBRCBANKBROF"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCBANKBROF"));
    DoCreate();
}

Word TFMQBRCBANKBROF::Execute(bool LK_IsTouroku, int LK_BankCD, int& LK_BankBoCO)
{
    FIsTouroku = LK_IsTouroku;
    // Needed before the dialog opens: Exists, LoadNames and Store work on the branches of this
    // bank.
    FBankCD = LK_BankCD;
    FOpenCode = LK_IsTouroku ? -1 : LK_BankBoCO;
    RetKey = 0;
    ShowModal();
    if (RetKey == 13)
        LK_BankBoCO = FOpenCode;
    return RetKey;
}

// Deletes a branch, not a bank, whatever its name suggests; both codes are needed to identify it.
bool TFMQBRCBANKBROF::Delete_BANKCPNY(int LK_BANKCD, int LK_BANKBoCD)
{
    TBankBrofRec r;
    r.BANK_CD = LK_BANKCD;
    r.BANK_BO_CD = LK_BANKBoCD;
    return DMBank->Delete_BANKBROF(r);
}
