/*
 * Asks for a layout name, either to save a layout or to rename a stored one, and refuses names
 * already in use. Execute only settles the name and whether a new row is needed, leaving the
 * saving to its caller, while Execute_ChangeName updates the table itself. Both set Now_Mode and
 * F_LayoutRec before showing the dialog, because CheckName decides by them when OK is pressed. The
 * outcome travels in wRet, which starts at 3 and becomes 13 once a name has passed the check.
 */
#include "designer/QBWNDesignFormNamed.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "shell/QBDBErrors.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

namespace {

// Layout names are at most 40 characters.
constexpr int kLayoutNameLength = 40;
// Used both for the permission test and for the lock taken while renaming.
const QString kDesignerMenu = QStringLiteral("I8_1");

TFMQBWNDesignFormNamed::TShowModalFunc& NamedModalFunc()
{
    static TFMQBWNDesignFormNamed::TShowModalFunc F;
    return F;
}

// Counts only rows with a LAYOUT_SEQ above 0. A failing query throws, so callers run this inside a
// try block.
int CountLayoutsNamed(TFDConnection* C, const QString& Name)
{
    return C->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ > 0 AND LAYOUT_NM = :NM"),
                            {Name})
        .toInt();
}

void TellNameTaken()
{
    ErrorMessage(QStringLiteral("すでに同じ名前のフォームが登録されています。\nフォーム名を変更してください。"), {dbkOk},
                 dbkOk, 666);
}

} // namespace

void TFMQBWNDesignFormNamed::SetShowModalFunc(TShowModalFunc Func) { NamedModalFunc() = std::move(Func); }

// Removes half-width and full-width spaces (U+3000) from the end only; leading ones stay. A name
// made up of blanks becomes empty, which CheckName then rejects.
QString TFMQBWNDesignFormNamed::TrimName(const QString& Name)
{
    int n = Name.size();
    while (n > 0 && (Name[n - 1] == QLatin1Char(' ') || Name[n - 1] == QChar(0x3000)))
        --n;
    return Name.left(n);
}

TFMQBWNDesignFormNamed::TFMQBWNDesignFormNamed(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBWNDesignFormNamed"));
    SetCaption(QStringLiteral("保存"));
    SetClientSize(440, 190);
    lblLayoutNM = new TLabel(this, this);
    lblLayoutNM->SetCaption(QStringLiteral("フォーム名"));
    lblLayoutNM->SetBounds(16, 20, 90, 24);
    edtLayoutNM = new TssEdit(this, this);
    edtLayoutNM->SetName(QStringLiteral("edtLayoutNM"));
    edtLayoutNM->SetInputMode(TInputMode::imX_Konzai);
    edtLayoutNM->SetMaxLength(kLayoutNameLength);
    edtLayoutNM->SetBounds(110, 16, 314, 28);
    edtLayoutNM->OnExit = [this](TObject*) { edtLayoutNM->SetText(TrimName(edtLayoutNM->Text())); };
    mesBar = new TaaMessageBar(this, this);
    mesBar->SetName(QStringLiteral("mesBar"));
    mesBar->SetImageType(TssMsgBarImageType::itHeart);
    mesBar->SetBounds(16, 56, 408, 62);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(212, 136, 100, 36);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(324, 136, 100, 36);
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    btnCancel->OnClick = [this](TObject*) {
        wRet = 3;
        SetModalResult(mrCancel);
        Close();
    };
}

TFMQBWNDesignFormNamed::~TFMQBWNDesignFormNamed() = default;

void TFMQBWNDesignFormNamed::Show_()
{
    edtLayoutNM->SetFocus();
    if (NamedModalFunc())
        NamedModalFunc()(this);
    else
        ShowModal();
}

// LK_Rec and LK_IsInsert are written only when the answer is 13; after a cancel the caller's
// values are unchanged.
Word TFMQBWNDesignFormNamed::Execute(TCstmFormRec& LK_Rec, bool& LK_IsInsert)
{
    wRet = 3;
    F_LayoutRec = LK_Rec;
    edtLayoutNM->SetText(LK_Rec.LAYOUT_NM);
    F_IsInsert = true;
    // Mode 2 is a custom layout that already has a key, mode 0 a custom one without a key, and
    // mode 1 a standard layout. The mode selects the message here and the name rules in CheckName.
    if (LK_Rec.IS_CSTM_FORM != 0 && LK_Rec.LAYOUT_SEQ != 0) {
        Now_Mode = 2;
        F_IsInsert = false;
        mesBar->SetCaption(QStringLiteral("名前を変更すれば、別フォームとして保存できます。\n"
                                          "変更しない場合、同じフォームに上書き保存します。"));
    } else if (LK_Rec.IS_CSTM_FORM != 0) {
        Now_Mode = 0;
        mesBar->SetCaption(QStringLiteral("当フォームはまだ保存されていません。"));
    } else {
        Now_Mode = 1;
        mesBar->SetCaption(QStringLiteral("標準フォームには上書き保存できません。\n名前を変更して保存してください。"));
    }
    Show_();
    if (wRet == 13) {
        const QString name = TrimName(edtLayoutNM->Text()).left(kLayoutNameLength);
        // A stored custom layout "A" confirmed as "A" gives false, so it is overwritten; renamed
        // to "B" it gives true and becomes a separate layout. The other two modes have no row of
        // their own to overwrite and give true.
        LK_IsInsert = Now_Mode == 2 ? name != F_LayoutRec.LAYOUT_NM : true;
        LK_Rec.LAYOUT_NM = name;
    }
    return wRet;
}

// Mode 3 renames the stored row under LK_Rec.LAYOUT_SEQ. The dialog closes before the database
// work starts, so any failure from there on is reported and turns the answer back into 3.
Word TFMQBWNDesignFormNamed::Execute_ChangeName(TCstmFormRec& LK_Rec)
{
    wRet = 3;
    F_LayoutRec = LK_Rec;
    edtLayoutNM->SetText(LK_Rec.LAYOUT_NM);
    Now_Mode = 3;
    SetCaption(QStringLiteral("フォーム名の変更"));
    mesBar->setVisible(false);
    Show_();
    if (wRet != 13)
        return wRet;
    const QString name = TrimName(edtLayoutNM->Text()).left(kLayoutNameLength);
    if (!CanUpdateMenu(kDesignerMenu)) {
        ErrorMessage(QStringLiteral("更新する権限がありません。"));
        return wRet = 3;
    }
    // Declared outside the try block so the handler can roll back. It is still null there if
    // getting the connection failed.
    TFDConnection* c = nullptr;
    try {
        c = MasterStoreConn();
        c->StartTransaction();
        // The lock has to come before the count and inside the transaction. Counting first would
        // let two workstations both find the name free.
        LockMasterStore(kDesignerMenu);
        // Checked again behind the serialising row: another workstation may
        // have taken the name since the dialog's check.
        const bool unchanged = name == F_LayoutRec.LAYOUT_NM;
        // An unchanged name skips the count, which would find the layout's own row and report the
        // name as taken.
        if (!unchanged && CountLayoutsNamed(c, name) > 0) {
            c->Rollback();
            TellNameTaken();
            return wRet = 3;
        }
        // Zero updated rows means the layout's row no longer exists, so this is treated as an
        // error and not committed as a success.
        if (c->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET LAYOUT_NM = :NM WHERE LAYOUT_SEQ = :SEQ"),
                       {name, LK_Rec.LAYOUT_SEQ})
            == 0)
            RaiseRowChangedError();
        c->Commit();
    } catch (const std::exception& E) {
        // The failure may have come before the transaction started, hence the test before rolling
        // back.
        if (c && c->InTransaction())
            c->Rollback();
        TellStoreError(this, E, TKeyViolations::UniqueOrForeign, 0, 0);
        return wRet = 3;
    }
    // The caller's record takes the new name only after the commit, so it does not run ahead of
    // the table.
    LK_Rec.LAYOUT_NM = name;
    return wRet;
}

// A failed query counts as not free, so OK cannot go through on an unchecked name. The user gets a
// message in both refusing cases.
bool TFMQBWNDesignFormNamed::NameIsFree(const QString& Name)
{
    try {
        if (CountLayoutsNamed(MasterStoreConn(), Name) == 0)
            return true;
        TellNameTaken();
    } catch (const std::exception& E) {
        TellStoreError(this, E, TKeyViolations::UniqueOrForeign, -1, -1);
    }
    return false;
}

bool TFMQBWNDesignFormNamed::CheckName()
{
    const QString name = TrimName(edtLayoutNM->Text());
    // The trimmed text is put back into the field so that the name checked here is the one read
    // after the dialog closes.
    edtLayoutNM->SetText(name);
    bool ok = true;
    if (name.isEmpty()) {
        InfoMessage(QStringLiteral("フォーム名を入力してください。"));
        ok = false;
    } else if (Now_Mode == 0) {
        ok = NameIsFree(name);
    } else if (Now_Mode == 1) {
        // A standard layout cannot keep its name, and this case gets its own message before the
        // table is asked.
        if (name == F_LayoutRec.LAYOUT_NM) {
            InfoMessage(QStringLiteral("フォーム名を変更してください。"));
            ok = false;
        } else {
            ok = NameIsFree(name);
        }
    } else if (name != F_LayoutRec.LAYOUT_NM) {
        // Modes 2 and 3 arrive here. Keeping the old name is allowed and needs no query, because
        // the row that holds it is the layout itself.
        ok = NameIsFree(name);
    }
    if (!ok)
        edtLayoutNM->SetFocus();
    return ok;
}

void TFMQBWNDesignFormNamed::OkClick()
{
    // After a refused name the dialog stays open with wRet still 3, so closing it afterwards
    // counts as a cancel.
    if (!CheckName())
        return;
    wRet = 13;
    SetModalResult(mrOk);
    Close();
}
