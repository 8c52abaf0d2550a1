/*
 * Edits the search conditions of a customer or supplier list on copies, so that cancelling costs
 * the caller nothing. execute stores the parameters in FIn and shows the dialog, FormShow sets the
 * captions and FormActivate fills the fields; only when RetKey is 13 are the fields read back into
 * the parameters. FEntryValue holds the text the current field had on entry and is shared by all
 * fields, since one has the focus at a time. The exit handlers depend on the last key, so
 * FormKeyDown sets it before moving the focus itself.
 */
#include "masters/QBAPTOKUHD.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBSLTANT.h"
#include "masters/QBWNCATEGORY.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/TLK_EXEINFO.h"

// One shared set of hooks, built on first use. An empty hook tests false, and PickFromList then
// opens its built-in list.
TQBAPTOKUHDHooks& QBAPTOKUHDHooks()
{
    static TQBAPTOKUHDHooks hooks;
    return hooks;
}

namespace {

TLabel* HdLabel(TComponent* Owner, QWidget* Parent, const QString& Text, int X, int Y, int W)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Text);
    l->SetBounds(X, Y, W, 24);
    return l;
}

// The hint goes into a dynamic property named Hint while the tooltip is left empty, so Qt pops up
// nothing over the field.
TssEdit* HdEdit(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Hint, int X, int Y, int W)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->setToolTip(QString());
    e->setGeometry(X, Y, W, 24);
    e->setProperty("Hint", Hint);
    return e;
}

// Digits sets both the length limit and the zero mask: 3 gives the mask 000, so category 7 reads
// 007. Blank stays allowed because it means no condition.
void HdCode(TssEdit* E, int Digits)
{
    E->SetInputMode(imNumeric);
    E->SetMaxLenSeisu(Digits);
    E->SetMaxLenMoji(Digits);
    E->SetNumFormat(QString(Digits, QLatin1Char('0')));
    E->SetNumSpaceOK(true);
}

} // namespace

TFMQBAPTOKUHD::TFMQBAPTOKUHD(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPTOKUHD"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPTOKUHD"));
    SetCaption(QStringLiteral("検索条件指定"));
    SetClientSize(560, 420);

    // Rows are 32 pixels apart: staff stands at 112, the reading at 144, the category at 176.
    // DropStaffRow moves rows by the same 32, so the two must change together.
    int y = 16;
    const int lx = 16, ex = 120;
    HdLabel(this, this, QStringLiteral("頭文字"), lx, y, 100);
    Edt_Kasira = HdEdit(this, this, QStringLiteral("Edt_Kasira"), QStringLiteral("頭文字"), ex, y, 40);
    Edt_Kasira->SetInputMode(imX_Kana);
    Edt_Kasira->SetMaxLenMoji(2);
    y += 32;
    lblName = HdLabel(this, this, QStringLiteral("得意先"), lx, y, 100);
    Edt_TokuName = HdEdit(this, this, QStringLiteral("Edt_TokuName"), QStringLiteral("名称"), ex, y, 400);
    Edt_TokuName->SetInputMode(imX_Konzai);
    Edt_TokuName->SetMaxLenMoji(32);
    y += 32;
    HdLabel(this, this, QStringLiteral("コード"), lx, y, 100);
    Edt_TokuCode = HdEdit(this, this, QStringLiteral("Edt_TokuCode"), QStringLiteral("コード"), ex, y, 80);
    HdCode(Edt_TokuCode, 6);
    HdLabel(this, this, QStringLiteral("～"), ex + 88, y, 24);
    Edt_ETokuCode = HdEdit(this, this, QStringLiteral("Edt_ETokuCode"), QStringLiteral("コード"), ex + 112, y, 80);
    HdCode(Edt_ETokuCode, 6);
    y += 32;
    FStaffLabel = HdLabel(this, this, QStringLiteral("担当者"), lx, y, 100);
    edt_TantoCd = HdEdit(this, this, QStringLiteral("edt_TantoCd"), QStringLiteral("担当者コード"), ex, y, 80);
    HdCode(edt_TantoCd, 6);
    // A staff code is a plain number; only the code range and the category
    // show their leading zeros.
    edt_TantoCd->SetNumFormat(QString());
    lblTantoNm = HdLabel(this, this, QString(), ex + 88, y, 240);
    lblTantoNm->setObjectName(QStringLiteral("lblTantoNm"));
    btnTantoList = new TssButton(this, this);
    btnTantoList->SetName(QStringLiteral("btnTantoList"));
    btnTantoList->SetCaption(QStringLiteral("一覧"));
    btnTantoList->SetBounds(ex + 336, y, 64, 24);
    // Without a focus policy the click itself leaves the focus in the field, so the exit check
    // does not run on a half-typed code before the list opens.
    btnTantoList->setFocusPolicy(Qt::NoFocus);
    y += 32;
    HdLabel(this, this, QStringLiteral("ﾌﾘｶﾞﾅ"), lx, y, 100);
    edtKana = HdEdit(this, this, QStringLiteral("edtKana"), QStringLiteral("ﾌﾘｶﾞﾅ"), ex, y, 400);
    edtKana->SetInputMode(imX_Kana);
    edtKana->SetMaxLenMoji(32);
    y += 32;
    lblCat = HdLabel(this, this, QString(), lx, y, 100);
    edtTikiCd = HdEdit(this, this, QStringLiteral("edtTikiCd"), QStringLiteral("分類コード"), ex, y, 50);
    HdCode(edtTikiCd, 3);
    lblTikiNm = HdLabel(this, this, QString(), ex + 88, y, 240);
    lblTikiNm->setObjectName(QStringLiteral("lblTikiNm"));
    btnTikiList = new TssButton(this, this);
    btnTikiList->SetName(QStringLiteral("btnTikiList"));
    btnTikiList->SetCaption(QStringLiteral("一覧"));
    btnTikiList->SetBounds(ex + 336, y, 64, 24);
    btnTikiList->setFocusPolicy(Qt::NoFocus);
    y += 32;
    HdLabel(this, this, QStringLiteral("ＴＥＬ"), lx, y, 100);
    edtTel = HdEdit(this, this, QStringLiteral("edtTel"), QStringLiteral("ＴＥＬ"), ex, y, 200);
    edtTel->SetInputMode(imX_Hankaku);
    edtTel->SetMaxLenMoji(20);
    y += 32;
    HdLabel(this, this, QStringLiteral("ＦＡＸ"), lx, y, 100);
    edtFax = HdEdit(this, this, QStringLiteral("edtFax"), QStringLiteral("ＦＡＸ"), ex, y, 200);
    edtFax->SetInputMode(imX_Hankaku);
    edtFax->SetMaxLenMoji(20);
    y += 32;
    HdLabel(this, this, QStringLiteral("Ｅメール"), lx, y, 100);
    edtMail = HdEdit(this, this, QStringLiteral("edtMail"), QStringLiteral("Ｅメール"), ex, y, 400);
    edtMail->SetInputMode(imX_Hankaku);
    edtMail->SetMaxLenMoji(128);
    y += 48;
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("検索実行"));
    btnOK->SetBounds(280, y, 120, 34);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("閉じる"));
    btnCancel->SetBounds(420, y, 120, 34);
    // Clicking this button does not take the focus either, so cancelling does not first send the
    // current code through CheckCode.
    btnCancel->setFocusPolicy(Qt::NoFocus);

    for (TssEdit* e : {Edt_Kasira, Edt_TokuName, Edt_TokuCode, Edt_ETokuCode, edt_TantoCd, edtKana, edtTikiCd, edtTel,
                       edtFax, edtMail})
        WatchEntry(e);
    // These replace the exit handlers WatchEntry has just installed and so must come after the
    // loop. The entry handlers stay, and CheckCode does the F1 restore itself.
    edt_TantoCd->OnExit = [this](TObject*) { CheckCode(edt_TantoCd, true); };
    edtTikiCd->OnExit = [this](TObject*) { CheckCode(edtTikiCd, false); };
    btnTantoList->OnClick = [this](TObject*) { PickFromList(true); };
    btnTikiList->OnClick = [this](TObject*) { PickFromList(false); };
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 0;
        Close();
    };
    // Comes after all controls and handlers are in place, as the base constructor cannot reach
    // overrides of this class.
    DoCreate();
}

TFMQBAPTOKUHD::~TFMQBAPTOKUHD()
{
    DoDestroy();
}

// To be called once, after the constructor has laid out the rows: a second call would shift rows
// again. The staff controls are hidden, not deleted, so code that uses their pointers keeps
// working.
void TFMQBAPTOKUHD::DropStaffRow()
{
    FNoStaff = true;
    // Only controls strictly below this position move: the reading goes from 144 to 112 and the
    // buttons from 320 to 288, while the rows above stay.
    const int staffY = edt_TantoCd->y();
    for (QWidget* w : {static_cast<QWidget*>(FStaffLabel), static_cast<QWidget*>(edt_TantoCd),
                       static_cast<QWidget*>(lblTantoNm), static_cast<QWidget*>(btnTantoList)})
        w->hide();
    // The dialog's own fields, labels and buttons, not the base form's parts.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->y() > staffY && (dynamic_cast<TLabel*>(w) || dynamic_cast<TssEdit*>(w) || dynamic_cast<TssButton*>(w)))
            w->move(w->x(), w->y() - 32);
    SetClientSize(560, 420 - 32);
}

// The parameters are copied first because the fields are filled later, in FormActivate, while
// ShowModal is running. RetKey is reset before each showing, so a 13 from an earlier use cannot
// pass for a new confirmation.
Word TFMQBAPTOKUHD::execute(const QString& LK_Kbn, QString& LK_Name, QString& LK_Kasira, int& LK_TantoCD,
                            int& LK_Code, int& LK_ECode, QString& LK_Kana, int& LK_CatCd, QString& LK_Tel,
                            QString& LK_Fax, QString& LK_Mail)
{
    FKbn = LK_Kbn;
    FIn.Name = LK_Name;
    FIn.Kasira = LK_Kasira;
    FIn.TantoCD = LK_TantoCD;
    FIn.Code = LK_Code;
    FIn.ECode = LK_ECode;
    FIn.Kana = LK_Kana;
    FIn.CatCd = LK_CatCd;
    FIn.Tel = LK_Tel;
    FIn.Fax = LK_Fax;
    FIn.Mail = LK_Mail;
    RetKey = 0;
    ShowModal();
    if (RetKey == 13) {
        LK_Name = Edt_TokuName->Text();
        LK_Kasira = Edt_Kasira->Text();
        LK_TantoCD = edt_TantoCd->AsInteger();
        LK_Code = Edt_TokuCode->AsInteger();
        LK_ECode = Edt_ETokuCode->AsInteger();
        LK_Kana = edtKana->Text();
        LK_CatCd = edtTikiCd->AsInteger();
        LK_Tel = edtTel->Text();
        LK_Fax = edtFax->Text();
        LK_Mail = edtMail->Text();
    }
    return RetKey;
}

// For fields that need no lookup: any text is accepted on leaving, and only F1 brings back the
// text held on entry.
void TFMQBAPTOKUHD::WatchEntry(TssEdit* Edit)
{
    Edit->OnEnter = [this, Edit](TObject*) { FEntryValue = Edit->Text(); };
    Edit->OnExit = [this, Edit](TObject*) {
        if (LastKey() == VK_F1)
            Edit->SetText(FEntryValue);
    };
}

// Name is emptied first, so a failed lookup never leaves the caller with an older name. Without
// the master data module every code counts as not found.
bool TFMQBAPTOKUHD::LookupName(bool Staff, int Code, QString& Name) const
{
    Name.clear();
    if (!DMQB_MASTER)
        return false;
    // The link check is turned off when the form's menu string is one that IsEBookMenu accepts;
    // otherwise it applies to staff and category alike.
    const bool checkLink = !IsEBookMenu(MenuString());
    return Staff ? DMQB_MASTER->GetName_TANTMSTR(Code, Name, checkLink)
                 : DMQB_MASTER->GetName_CATEMSTR(Code, Name, checkLink);
}

// The name label is changed only after a successful lookup or when the code is cleared. So when
// the old code comes back, by F1 or refusal, the label still matches it: on entry 5, typing an
// unknown 999 shows 5 again with the name of 5.
void TFMQBAPTOKUHD::CheckCode(TssEdit* Edit, bool Staff)
{
    TLabel* name = Staff ? lblTantoNm : lblTikiNm;
    if (LastKey() == VK_F1) {
        Edit->SetText(FEntryValue);
        return;
    }
    const int code = Edit->AsInteger();
    if (code == 0) {
        Edit->SetText(QString());
        name->SetCaption(QString());
        return;
    }
    QString text;
    if (LookupName(Staff, code, text)) {
        name->SetCaption(text);
        return;
    }
    // Not found: the value held on entry comes back, without a message.
    Edit->SetText(FEntryValue);
    // Only Enter holds the user in the field. Leaving by mouse or another key goes on, with the
    // old code back in place.
    if (LastKey() == VK_RETURN)
        Edit->SetFocus();
}

void TFMQBAPTOKUHD::PickFromList(bool Staff)
{
    const auto& hook = Staff ? QBAPTOKUHDHooks().StaffList : QBAPTOKUHDHooks().CategoryList;
    TssEdit* edit = Staff ? edt_TantoCd : edtTikiCd;
    // Passed by reference: the present code goes in as the starting value and the chosen one comes
    // back.
    int code = edit->AsInteger();
    Word r = 0;
    if (hook) {
        r = hook(this, code);
    } else if (Staff) {
        TFMQBSLTANT list(this);
        r = list.Execute(code);
    } else {
        TFMWNCATEGORY list(this);
        r = list.Execute(code);
    }
    if (r != 13)
        return;
    QString text;
    // The choice is looked up like a typed code; zero or an unknown code leaves field and label as
    // they were.
    if (code != 0 && LookupName(Staff, code, text)) {
        edit->SetAsInteger(code);
        (Staff ? lblTantoNm : lblTikiNm)->SetCaption(text);
    }
    // Set by hand because setFocus on a field that already has the focus raises no entry event.
    // Without this, F1 would bring back the code from before the choice.
    FEntryValue = edit->Text();
    edit->setFocus();
}

void TFMQBAPTOKUHD::OkClick()
{
    // A field that refuses to be left stops the confirmation here, while RetKey is still 0.
    if (!CanChangeFocus())
        return;
    // Must be set before closing, since execute reads it as soon as ShowModal returns.
    RetKey = 13;
    Close();
}

void TFMQBAPTOKUHD::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    lblName->SetCaption(FKbn == QLatin1String("T") ? QStringLiteral("得意先") : QStringLiteral("仕入先"));
    if (DM_CTRLINFO) {
        // The control data is read again first, so the category heading shows its current name.
        // Without the module the heading stays blank.
        DM_CTRLINFO->Refresh();
        lblCat->SetCaption(DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")));
    }
}

// Loads the fields from FIn. A code of 0 means no condition and is shown blank, not as zeros,
// which is why each code field is cleared before the test.
void TFMQBAPTOKUHD::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    Edt_Kasira->SetText(FIn.Kasira);
    Edt_TokuName->SetText(FIn.Name);
    Edt_TokuCode->SetText(QString());
    if (FIn.Code != 0)
        Edt_TokuCode->SetAsInteger(FIn.Code);
    Edt_ETokuCode->SetText(QString());
    if (FIn.ECode != 0)
        Edt_ETokuCode->SetAsInteger(FIn.ECode);
    edtKana->SetText(FIn.Kana);
    edtTel->SetText(FIn.Tel);
    edtFax->SetText(FIn.Fax);
    edtMail->SetText(FIn.Mail);
    QString text;
    edt_TantoCd->SetText(QString());
    lblTantoNm->SetCaption(QString());
    if (FIn.TantoCD != 0) {
        edt_TantoCd->SetAsInteger(FIn.TantoCD);
        // A code whose name is not found stays in the field with an empty label, so a condition
        // handed in is not lost by merely opening the dialog.
        if (LookupName(true, FIn.TantoCD, text))
            lblTantoNm->SetCaption(text);
    }
    edtTikiCd->SetText(QString());
    lblTikiNm->SetCaption(QString());
    if (FIn.CatCd != 0) {
        edtTikiCd->SetAsInteger(FIn.CatCd);
        if (LookupName(false, FIn.CatCd, text))
            lblTikiNm->SetCaption(text);
    }
    Edt_Kasira->SetFocus();
    Edt_Kasira->SelectAll();
    // The first field may already have the focus, in which case no entry event records its text;
    // F1 would then restore something stale.
    FEntryValue = Edt_Kasira->Text();
}

// Handles the dialog's own keys and the jumps that differ from the base form's order; everything
// else, and any key with a modifier, goes to the base. A handled key is set to 0 so that it is not
// acted on twice.
void TFMQBAPTOKUHD::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Shift.Empty()) {
        switch (Key) {
        case VK_ESCAPE:
        case VK_F10:
            // Closes without asking CanChangeFocus, so a wrong code in the current field cannot
            // block cancelling.
            Key = 0;
            RetKey = 0;
            Close();
            return;
        case VK_F4:
            Key = 0;
            OkClick();
            return;
        case VK_F2:
            // F2 means the list only on the two code fields; elsewhere it falls through to the
            // base form.
            if (focusWidget() == edt_TantoCd || focusWidget() == edtTikiCd) {
                const bool staff = focusWidget() == edt_TantoCd;
                Key = 0;
                PickFromList(staff);
                return;
            }
            break;
        case VK_F1:
            // Nothing before the first field.
            if (focusWidget() == Edt_Kasira) {
                Key = 0;
                return;
            }
            // The reading stands outside the chain of Enter and F1: the
            // category code goes back straight to the staff code.
            if (focusWidget() == edtTikiCd && !FNoStaff) {
                // Recorded before the focus moves, because CheckCode runs during the move and must
                // see F1 to restore the category code. With the staff row dropped this jump is
                // skipped, as its target is hidden.
                SetLastKey(VK_F1);
                Key = 0;
                edt_TantoCd->SetFocus();
                return;
            }
            break;
        case VK_RETURN:
            // The staff code goes on straight to the category code.
            if (focusWidget() == edt_TantoCd) {
                // CheckCode reads this key during the move below: if the staff code is unknown, it
                // puts the old one back and takes the focus again, so the user does not reach the
                // category code.
                SetLastKey(VK_RETURN);
                Key = 0;
                edtTikiCd->SetFocus();
                return;
            }
            break;
        default:
            break;
        }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
