/*
 * Maintains the company's own bank accounts: a list on the left and the fields of one account
 * beside it, either browsed or open for entry. FormActivate loads the list and picks the first
 * mode; EnterBrowse, EnterAdd and EnterModify switch between them, and entry holds a menu lock
 * that browsing gives back. FBrowse steers keys, buttons and field handlers, while FCurrSeq names
 * the account a reloaded list returns to. FieldExit checks a field as it is left, and Save repeats
 * the checks through FieldOk before it writes the account and the tables that refer to it.
 * FormCloseQuery looks for duplicate codes and a missing main account.
 */
#include "masters/QBRCBANK.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssKanaConv.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBDMBank.h"
#include "masters/QBIPTRANSFEE.h"
#include "masters/QBPRBANK.h"
#include "masters/QBRCFBFormat.h"
#include "masters/QBSLBANK.h"
#include "masters/QBMasterStore.h"
#include "shell/QBWaitMsg.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBPR_001.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <initializer_list>
#include "util/ssStrUtils.h"

#include <QDate>
#include <QApplication>
#include <QTimer>
#include <memory>

namespace {

// Stored deposit kinds in the order of the drop-down: position 2 is kind 3 and position 5 is kind
// 9. CurrentKind and ShowRow translate by this table, and BankChanged names positions directly, so
// the order must not change alone.
const int kRcbKinds[] = {1, 2, 3, 4, 5, 9};
// Taking and releasing must name the same lock, hence one constant for both.
const QString kRcbLockId = QStringLiteral("JISKOZAMN");

// Pads with zeros on the left: 12 at four digits gives "0012". A longer number is not cut.
QString RcbFmt(int V, int Digits)
{
    return QStringLiteral("%1").arg(V, Digits, 10, QLatin1Char('0'));
}

// A blank code answers false, so an entry without a bank is treated like an ordinary bank and
// keeps its settings buttons.
bool RcbIs9900(const QString& Bank)
{
    return !Bank.trimmed().isEmpty() && IsCode9900(Bank.trimmed().toInt());
}

// The sub-code of an account item outside link generation 4, judged on its
// first two characters.
bool RcbSubCodeOk(const QString& S)
{
    const QString t = S.left(2);
    if (t.isEmpty())
        return true;
    const QChar a = t.at(0);
    const QChar b = t.size() > 1 ? t.at(1) : QChar();
    // The limit of 128 keeps out full-width digits, which isDigit accepts as well. A code that
    // starts with a digit needs two: "05" passes, "5" alone does not.
    if (a.isDigit() && a.unicode() < 128)
        return t.size() == 2 && b.isDigit() && b.unicode() < 128;
    // A letter from A to W stands alone or before one digit: "B" and "B7" pass, "BC" fails. Lower
    // case fails too, which is why the field turns its text into capitals.
    if (a >= QLatin1Char('A') && a <= QLatin1Char('W'))
        return t.size() == 1 || (b.isDigit() && b.unicode() < 128);
    return a == QLatin1Char('Z') && t.size() == 1;
}

} // namespace

TFMQBRCBANK::TFMQBRCBANK(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBRCBANK"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCBANK"));
    SetCaption(QStringLiteral("自社銀行口座情報"));
    SetClientSize(1100, 660);
    // Lets the form see keys before the focused control does; FormKeyDown depends on it for Enter,
    // Escape, F1 and the list keys.
    KeyPreview = true;
    dbgKouza = new TssStringGrid(this, this);
    dbgKouza->SetName(QStringLiteral("dbgKouza"));
    dbgKouza->SetColCount(6);
    dbgKouza->SetFixedCols(0);
    dbgKouza->SetFixedRows(1);
    // One title row and one data row; LoadList keeps this minimum for an empty table.
    dbgKouza->SetRowCount(2);
    dbgKouza->SetOptions(dbgKouza->Options() << goRowSelect);
    const QStringList titles{QStringLiteral("No."), QStringLiteral("科目ｺｰﾄﾞ"), QStringLiteral("銀行名"), QStringLiteral("支店名"),
                             QStringLiteral("預金種目"), QStringLiteral("主")};
    const int widths[] = {40, 76, 150, 130, 76, 28};
    for (int c = 0; c < 6; ++c) {
        dbgKouza->SetCells(c, 0, titles[c]);
        dbgKouza->SetColWidths(c, widths[c]);
    }
    dbgKouza->OnDblClick = [this](TObject*) {
        if (FBrowse)
            EnterModify();
    };
    // The row is shown once the move is done; by then the screen may have
    // gone to add mode (the start positions the list, then empties the
    // entry), whose fields the shown row must not fill.
    dbgKouza->OnSelectCell = [this](TObject*, int, int ARow, bool&) {
        if (FBrowse)
            QTimer::singleShot(0, this, [this] {
                if (FBrowse)
                    ShowRow(dbgKouza->Row() - 1);
            });
        (void)ARow;
    };

    // The label lambda holds y by reference and draws at its current value, so y must be advanced
    // before the next label is placed.
    int y = 0;
    auto label = [this, &y](const QString& Caption) {
        auto* l = new TLabel(this, this);
        l->SetCaption(Caption);
        l->SetBounds(540, y, 110, 24);
    };
    // Text fields are limited in Shift-JIS bytes (display columns); the
    // numeric ones take digits only and show their leading zeros.
    auto place = [this](TssEdit* E, const char* Name, int X, int Y, int W, const QString& Hint) {
        E->SetName(QString::fromLatin1(Name));
        E->SetBounds(X, Y, W, 24);
        E->setToolTip(Hint);
        E->setProperty("QBHint", Hint);
    };
    // The pointer is taken by reference so that the member itself is set; the form, passed as
    // parent, owns the widget.
    auto edit = [this, place](TssEdit*& E, const char* Name, int X, int Y, int W, int Max, const QString& Hint,
                              TInputMode Mode = imX_Hankaku) {
        E = new TssEdit(this, this);
        place(E, Name, X, Y, W, Hint);
        E->SetInputMode(Mode);
        E->SetMaxLenMoji(Max);
    };
    auto number = [this, place](TssEdit*& E, const char* Name, int X, int Y, int W, int Digits, const QString& Hint) {
        E = new TssEdit(this, this);
        place(E, Name, X, Y, W, Hint);
        E->SetInputMode(imNumeric);
        E->SetMaxLenSeisu(Digits);
        E->SetMaxLenSyosu(0);
        E->SetMaxLenMoji(Digits);
        E->SetNumSpaceOK(true);
        E->SetNumFormat(QString(Digits, u'0'));
    };
    y = 60;
    label(QStringLiteral("科目ｺｰﾄﾞ"));
    number(edtItemCD, "edtItemCD", 660, y, 50, 4, QStringLiteral("科目ｺｰﾄﾞ"));
    edit(edtHojoCD, "edtHojoCD", 716, y, 40, 3, QStringLiteral("補助ｺｰﾄﾞ"));
    y += 32;
    label(QStringLiteral("銀行"));
    number(edtSaBankCD, "edtSaBankCD", 660, y, 50, 4, QStringLiteral("金融機関ｺｰﾄﾞ(統一金融機関番号)"));
    pnlBankNM = new TLabel(this, this);
    pnlBankNM->SetName(QStringLiteral("pnlBankNM"));
    pnlBankNM->SetBounds(716, y, 250, 24);
    btnBankList = new TssButton(this, this);
    btnBankList->SetName(QStringLiteral("btnBankList"));
    btnBankList->SetCaption(QStringLiteral("一覧"));
    btnBankList->SetBounds(970, y, 50, 26);
    // Without a focus of its own the button leaves the bank code focused when clicked.
    // BankListClick tests for that to know whether an exit of the field is still to come.
    btnBankList->setFocusPolicy(Qt::NoFocus);
    y += 32;
    label(QStringLiteral("支店"));
    number(edtSitenNo, "edtSitenNo", 660, y, 40, 3, QStringLiteral("支店ｺｰﾄﾞ(統一店番号)"));
    pnlSitenNM = new TLabel(this, this);
    pnlSitenNM->SetName(QStringLiteral("pnlSitenNM"));
    pnlSitenNM->SetBounds(716, y, 250, 24);
    btnSitenList = new TssButton(this, this);
    btnSitenList->SetName(QStringLiteral("btnSitenList"));
    btnSitenList->SetCaption(QStringLiteral("一覧"));
    btnSitenList->SetBounds(970, y, 50, 26);
    btnSitenList->setFocusPolicy(Qt::NoFocus);
    y += 32;
    label(QStringLiteral("預金種目"));
    cmbKNDYokin = new TComboBox(this, this);
    cmbKNDYokin->SetName(QStringLiteral("cmbKNDYokin"));
    cmbKNDYokin->SetStyle(csDropDownList);
    cmbKNDYokin->SetBounds(660, y, 220, 24);
    // Items are added in the order of kRcbKinds, so item index and table index are the same
    // number.
    for (int k : kRcbKinds)
        cmbKNDYokin->AddItem(DMQB_MASTER ? DMQB_MASTER->KouzaNameLong(k) : QString::number(k));
    cmbKNDYokin->SetItemIndex(0);
    y += 32;
    label(QStringLiteral("口座番号"));
    // The three number layouts share this row and start at the same x; ShowKindLayout leaves one
    // of them visible.
    edit(edtKouzaNo, "edtKouzaNo", 660, y, 90, 7, QStringLiteral("口座番号"));
    edit(edtKoFuri1, "edtKoFuri1", 660, y, 60, 5, QStringLiteral("口座番号"));
    edit(edtKoFuri2, "edtKoFuri2", 740, y, 24, 1, QStringLiteral("口座番号"));
    edit(edtKoFuri3, "edtKoFuri3", 784, y, 90, 7, QStringLiteral("口座番号"));
    edit(edtKoSou1, "edtKoSou1", 660, y, 60, 5, QStringLiteral("口座番号"));
    edit(edtKoSou2, "edtKoSou2", 740, y, 100, 8, QStringLiteral("口座番号"));
    for (TssEdit* e : {edtKouzaNo, edtKoFuri1, edtKoFuri2, edtKoFuri3, edtKoSou1, edtKoSou2})
        e->setAlignment(Qt::AlignRight);
    // The parts of a number are read apart by the dashes between them.
    auto dash = [this, y](TLabel*& L, const char* Name, int X) {
        L = new TLabel(this, this);
        L->SetName(QString::fromLatin1(Name));
        L->SetCaption(QStringLiteral("－"));
        L->SetBounds(X, y + 2, 18, 24);
    };
    dash(lblKoFuriSep1, "lblKoFuriSep1", 721);
    dash(lblKoFuriSep2, "lblKoFuriSep2", 765);
    dash(lblKoSouSep, "lblKoSouSep", 721);
    y += 32;
    label(QStringLiteral("口座名義"));
    {
        // The member is a plain TssEdit pointer. The cast to TssKanaEdit further down is valid
        // because this is the object it points to.
        auto* name = new TssKanaEdit(this, this);
        edtKouzaMeigi = name;
        place(name, "edtKouzaMeigi", 660, y, 300, QStringLiteral("口座名義"));
        name->SetInputMode(imX_Konzai);
        // 32 bytes are room for 16 full-width characters.
        name->SetMaxLenMoji(32);
    }
    y += 32;
    label(QStringLiteral("口座名義ｶﾅ"));
    edit(edtKouzaMeigiKana, "edtKouzaMeigiKana", 660, y, 360, 40, QStringLiteral("口座名義カナ"), imX_Kana);
    // What the input method reads of the typed holder name goes to its
    // reading.
    static_cast<TssKanaEdit*>(edtKouzaMeigi)->SetKanaOut(edtKouzaMeigiKana);
    y += 32;
    label(QStringLiteral("振込依頼人ｺｰﾄﾞ"));
    number(edtIrai, "edtIrai", 660, y, 110, 10, QStringLiteral("依頼人ｺｰﾄﾞ"));
    y += 32;
    label(QStringLiteral("取引開始日"));
    ipdDate = new TaaInputDate(this, this);
    ipdDate->SetName(QStringLiteral("ipdDate"));
    ipdDate->SetDisplayFormat(dfNNYYMMDD);
    ipdDate->SetNengoOptions(TssNengoOptions{noNewNengo, noMeiji, noTaisho, noShowa, noHeisei});
    // The date is optional: Save clears an unfinished one and goes on.
    ipdDate->SetSpaceOK(true);
    ipdDate->SetBounds(660, y, 220, 26);
    ipdDate->Loaded();
    ipdDate->setToolTip(QStringLiteral("取引開始日"));
    y += 32;
    label(QStringLiteral("備考"));
    edit(edtNote, "edtNote", 660, y, 300, 26, QStringLiteral("備考"), imX_Konzai);
    y += 32;
    cbxMainKouza = new TCheckBox(this, this);
    cbxMainKouza->SetName(QStringLiteral("cbxMainKouza"));
    cbxMainKouza->SetCaption(QStringLiteral("総合振込を行う場合の主たる振込元口座とする"));
    cbxMainKouza->SetBounds(540, y, 420, 24);
    y += 40;
    auto button = [this](TssButton*& B, const char* Name, const QString& Caption, int X, int Y, int W) {
        B = new TssButton(this, this);
        B->SetName(QString::fromLatin1(Name));
        B->SetCaption(Caption);
        B->SetBounds(X, Y, W, 30);
    };
    button(btnFBFormat, "btnFBFormat", QStringLiteral("FBフォーマット情報"), 540, y, 170);
    button(btnTesu, "btnTesu", QStringLiteral("振込手数料情報"), 720, y, 170);
    y += 44;
    button(btnOK, "btnOK", QStringLiteral("ＯＫ"), 820, y, 96);
    button(btnCancel, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 924, y, 96);

    // These fields get the shared enter and exit handling. A new entry field also has to be added
    // to ClearFields, SetEntryEnabled and EntryState, or it keeps old text, stays enabled while
    // browsing or escapes the check for changes.
    const QList<TssEdit*> edits{edtItemCD, edtHojoCD, edtSaBankCD, edtSitenNo, edtKouzaNo, edtKoFuri1,
                              edtKoFuri2, edtKoFuri3, edtKoSou1, edtKoSou2, edtKouzaMeigi, edtKouzaMeigiKana,
                              edtIrai, edtNote};
    for (TssEdit* e : edits) {
        e->OnEnter = [this, e](TObject*) {
            // One slot serves the field that has the focus; FieldExit puts the text back on F1 or
            // after a failed check.
            FOld = e->Text();
            // Typing a name also changes its reading, so F1 has to restore both.
            if (e == edtKouzaMeigi)
                FOldKana = edtKouzaMeigiKana->Text();
            // -1 stands for no bank on entry, which keeps a blank field apart from code 0 when
            // BankChanged compares.
            if (e == edtSaBankCD)
                FOldBank = e->Text().trimmed().isEmpty() ? -1 : e->Text().toInt();
            DspGuideMessage(e->property("QBHint").toString() + QStringLiteral("を入力してください。"));
        };
        e->OnExit = [this, e](TObject*) { FieldExit(e); };
    }
    edtHojoCD->OnChange = [this](TObject*) {
        const QString u = edtHojoCD->Text().toUpper();
        // Setting the text can raise this event again; the comparison ends that after one round.
        if (u != edtHojoCD->Text())
            edtHojoCD->SetText(u);
    };
    edtKouzaMeigi->OnChange = [this](TObject*) {
        // A reading without a name is not kept. ShowRow therefore has to fill the name first.
        if (edtKouzaMeigi->Text().isEmpty())
            edtKouzaMeigiKana->Clear();
    };
    cmbKNDYokin->OnEnter = [this](TObject*) {
        // Remembered so that the exit can tell a new kind from a mere visit to the list.
        FOldKind = CurrentKind();
        DspGuideMessage(QStringLiteral("預金種目を選択してください。"));
    };
    cmbKNDYokin->OnChange = [this](TObject*) { ShowKindLayout(); };
    cmbKNDYokin->OnExit = [this](TObject*) {
        // The list is not restored by F1, so another kind leaves its
        // account-number parts empty whatever the key.
        if (CurrentKind() != FOldKind)
            for (TssEdit* p : KouzaParts())
                p->Clear();
    };
    ipdDate->OnEnter = [this](TObject*) {
        FOldDate = DateYmd();
        DspGuideMessage(QStringLiteral("取引開始日を入力してください。"));
    };
    // F1 gives the date back as it was on entry; a date without its era
    // (or not complete) is no date.
    ipdDate->OnExit = [this](TObject*) {
        // Save moves the focus while it checks the entry; without the FSaving test the date could
        // be altered by its own exit in the middle of that.
        if (FBrowse || FSaving)
            return;
        ClearGuideMessage();
        if (LastKey() == VK_F1)
            ShowDate(FOldDate);
        else if (!ipdDate->isEntered())
            ipdDate->Clear();
    };
    cbxMainKouza->OnEnter = [this](TObject*) {
        DspGuideMessage(QStringLiteral("総合振込みを行う場合の主たる振込元口座とする場合はチェックをつけてください。"));
    };
    btnBankList->OnClick = [this](TObject*) { BankListClick(); };
    btnSitenList->OnClick = [this](TObject*) { SitenListClick(); };
    btnFBFormat->OnClick = [this](TObject*) { FBFormatClick(); };
    btnTesu->OnClick = [this](TObject*) { TesuClick(); };
    btnOK->OnClick = [this](TObject*) { Save(); };
    btnCancel->OnClick = [this](TObject*) { EnterBrowse(); };
    // The signal covers the whole program, so focus changes outside this form are ignored. F2
    // depends on the focused field and is therefore set again on each move inside the form.
    FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
        if (Now && isAncestorOf(Now))
            ShowListKey();
    });
    btnF1->OnClick = [this](TObject*) { KeyF1(); };
    btnF2->OnClick = [this](TObject*) {
        if (FBrowse)
            SendKey(dbgKouza, VK_PRIOR, {});
        else if (focusWidget() == edtSaBankCD)
            BankListClick();
        else if (focusWidget() == edtSitenNo)
            SitenListClick();
    };
    btnF3->OnClick = [this](TObject*) {
        if (FBrowse)
            SendKey(dbgKouza, VK_NEXT, {});
    };
    btnF4->OnClick = [this](TObject*) {
        if (FBrowse)
            return;
        // A Save that fails leaves the screen open on the field at fault. A screen opened for
        // display is not closed by F4 even after storing.
        if (Save() && !FIsDspMode) {
            // Execute hands this value to its caller: 115 after F4, 121 after F10.
            RetKey = 115;
            Close();
        }
    };
    btnF10->OnClick = [this](TObject*) {
        // Asked off the first field, and wherever the focus is once the
        // entry differs from what it started with.
        if (!FBrowse && (focusWidget() != edtItemCD || EntryState() != FEntryShown)
            && ConfirmMessageW(QStringLiteral("更新しますか？"), kBtnYesNo, kDefNo) == dmrYes && !Save())
            return;
        RetKey = 121;
        Close();
    };
    btnTb1->OnClick = [this](TObject*) { EnterAdd(); };
    btnTb2->OnClick = [this](TObject*) { EnterModify(); };
    btnTb3->OnClick = [this](TObject*) { DeleteCurrent(); };
    btnTb6->OnClick = [this](TObject*) { Print(true); };
    btnTb7->OnClick = [this](TObject*) { Print(false); };
    // The grid has been given no bounds so far; this first call places it.
    FormResize(this);
    DoCreate();
}

TFMQBRCBANK::~TFMQBRCBANK()
{
    // The fields lose their focus while the widgets below are torn down.
    disconnect(FFocusWatch);
    DoDestroy();
}

// LK_Seq works both ways: on the way in it names the account to stand on, on the way out it holds
// the account saved last, or the given one when nothing was saved.
Word TFMQBRCBANK::Execute(bool LK_IsDispMode, int& LK_Seq)
{
    FIsDspMode = LK_IsDispMode;
    FSeq = LK_Seq;
    RetKey = 0;
    FMenuID = GetProgramVariant() == 0 ? QStringLiteral("H5_2") : QStringLiteral("B2");
    // Read once for the mode and the button captions; MayUpdate asks again at the moment of a
    // change.
    FIsCanUpdate = CanUpdateMenu(FMenuID);
    if (MenuString().isEmpty())
        SetMenuString(QStringLiteral("H5_2"));
    ShowModal();
    LK_Seq = FSeq;
    return RetKey;
}

bool TFMQBRCBANK::IsPeer() const
{
    return TLK_EXEINFO.PcRole == 1;
}

// Adding, modifying and deleting need the update right on a main PC, by
// whatever road they are asked for (buttons, Enter, a double click); a
// screen started by browsing may still change accounts.
bool TFMQBRCBANK::MayUpdate() const
{
    // Both the right found at opening and the right as answered now must hold, so one withdrawn in
    // between stops the next change.
    return !IsPeer() && FIsCanUpdate && CanUpdateMenu(FMenuID);
}

// Passed to the format and fee screens. Unlike MayUpdate it also counts browsing, so from a
// browsed account they open for reading.
bool TFMQBRCBANK::DisplayOnly() const
{
    return FBrowse || IsPeer() || !FIsCanUpdate;
}

// The number fields in use for the chosen kind, in typing order. Save and FieldExit go through
// this list, which keeps the hidden fields of the other layouts out of their checks.
QList<TssEdit*> TFMQBRCBANK::KouzaParts() const
{
    switch (CurrentKind()) {
    case 3: return {edtKoFuri1, edtKoFuri2, edtKoFuri3};
    case 4: return {edtKoSou1, edtKoSou2};
    default: return {edtKouzaNo};
    }
}

int TFMQBRCBANK::CurrentKind() const
{
    const int i = cmbKNDYokin->ItemIndex();
    // 0 means no kind is selected; Save then stops at the list.
    return i >= 0 && i < 6 ? kRcbKinds[i] : 0;
}

void TFMQBRCBANK::ShowKindLayout()
{
    const int k = CurrentKind();
    edtKouzaNo->setVisible(k != 3 && k != 4);
    for (QWidget* e : std::initializer_list<QWidget*>{edtKoFuri1, lblKoFuriSep1, edtKoFuri2, lblKoFuriSep2, edtKoFuri3})
        e->setVisible(k == 3);
    for (QWidget* e : std::initializer_list<QWidget*>{edtKoSou1, lblKoSouSep, edtKoSou2})
        e->setVisible(k == 4);
}

// Pads each part on the left with blanks to a fixed width. Kind 3 with "123", "1" and "4567" gives
// "  123-1-   4567"; ShowRow relies on these widths to cut the text up again.
QString TFMQBRCBANK::KouzaNoText() const
{
    auto part = [](const TssEdit* E, int W) { return TrimZen(E->Text()).rightJustified(W, QLatin1Char(' ')); };
    switch (CurrentKind()) {
    case 3: return part(edtKoFuri1, 5) + QLatin1Char('-') + part(edtKoFuri2, 1) + QLatin1Char('-') + part(edtKoFuri3, 7);
    case 4: return part(edtKoSou1, 5) + QLatin1Char('-') + part(edtKoSou2, 8);
    default: return part(edtKouzaNo, 7);
    }
}

void TFMQBRCBANK::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    // The modes and their keys come with the activation, which runs from
    // the posted events; F10 closes the screen from the moment it shows,
    // so that a key pressed in between is not lost.
    btnF10->SetCaption(QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    btnF10->SetEnabled(true);
    // Hidden rather than disabled, because SetSettingsButtons enables the button again with each
    // account shown.
    if (TLK_EXEINFO.Edition == 4 && !IsEditionQB3() && !IsCloudEdition())
        btnFBFormat->setVisible(false);
    // Read afresh so that the sub-code length below follows the current settings.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // Link generation 4 takes three characters, the others two. FieldOk also reads the 3 as the
    // sign to skip the rule on the first two characters.
    FSubLen = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("KND_RENDO_SYSTEM")) == 4 ? 3 : 2;
    edtHojoCD->SetMaxLenMoji(FSubLen);
}

void TFMQBRCBANK::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // A window is activated again whenever it comes back to the front. Without this guard that
    // would reload the list and throw away an entry in progress.
    if (FActivated)
        return;
    FActivated = true;
    LoadList();
    if (FSeq > 0) {
        const int i = RowOfSeq(FSeq);
        if (i >= 0) {
            // The account given is the current one: browsing reloads the
            // list on it, and Cancel from an addition comes back to it.
            FCurrSeq = FSeq;
            // Row 0 holds the titles, so index i of Rows is grid row i + 1. The same offset
            // applies wherever Row is turned into an index.
            dbgKouza->SetRow(i + 1);
        }
    }
    if (FIsDspMode || IsPeer() || !FIsCanUpdate)
        EnterBrowse();
    else
        EnterAdd();
}

// Finds the place of an account in the loaded list, or -1 when the list does not contain it.
int TFMQBRCBANK::RowOfSeq(int Seq) const
{
    for (int i = 0; i < Rows.size(); ++i)
        if (Rows[i].BANK_SEQ == Seq)
            return i;
    return -1;
}

void TFMQBRCBANK::LoadList()
{
    // The place is found again by account number, because row positions shift when accounts are
    // added or deleted.
    const int keep = FCurrSeq;
    Rows = LoadOwnBankRows();
    // An empty table still gets one data row, cleared below so that no old text stays; three
    // accounts give four rows.
    dbgKouza->SetRowCount(std::max<int>(1, int(Rows.size())) + 1);
    for (int c = 0; c < 6; ++c)
        dbgKouza->SetCells(c, 1, QString());
    for (int k = 0; k < Rows.size(); ++k) {
        const TRow& r = Rows[k];
        dbgKouza->SetCells(0, k + 1, QString::number(r.BANK_SEQ));
        // Negative widths pad on the right: item 12 takes four places, so the sub-codes of all
        // rows start in the same column.
        dbgKouza->SetCells(1, k + 1,
                           QStringLiteral("%1 %2").arg(QString::number(r.ITEM_CD), -4).arg(r.SITM_CD, -3));
        dbgKouza->SetCells(2, k + 1, r.BANK_CO_NM);
        dbgKouza->SetCells(3, k + 1, r.BANK_BO_NM);
        dbgKouza->SetCells(4, k + 1, DMQB_MASTER ? DMQB_MASTER->KouzaName(r.KND_YOKIN) : QString());
        dbgKouza->SetCells(5, k + 1, r.IS_MAIN_KOUZA == 1 ? QStringLiteral("○") : QString());
    }
    // When the account is gone, for instance after a deletion, the list falls back to its first
    // row.
    const int at = RowOfSeq(keep);
    dbgKouza->SetRow(at >= 0 ? at + 1 : 1);
}

void TFMQBRCBANK::ClearFields()
{
    for (TssEdit* e : {edtItemCD, edtHojoCD, edtSaBankCD, edtSitenNo, edtKouzaNo, edtKoFuri1, edtKoFuri2, edtKoFuri3,
                     edtKoSou1, edtKoSou2, edtKouzaMeigi, edtKouzaMeigiKana, edtIrai, edtNote})
        e->Clear();
    ipdDate->Clear();
    pnlBankNM->SetCaption(QString());
    pnlSitenNM->SetCaption(QString());
    cmbKNDYokin->SetItemIndex(0);
    cbxMainKouza->SetChecked(false);
    // Called directly, so the layout fits the first kind whether or not setting the index raises a
    // change event.
    ShowKindLayout();
}

// Fills the entry from the loaded list and makes that account the current one. An index outside
// the list leaves the fields empty and sets FCurrSeq to 0, which stands for no account.
void TFMQBRCBANK::ShowRow(int Index)
{
    ClearFields();
    if (Index < 0 || Index >= Rows.size()) {
        FCurrSeq = 0;
        return;
    }
    const TRow& r = Rows[Index];
    FCurrSeq = r.BANK_SEQ;
    edtItemCD->SetText(RcbFmt(r.ITEM_CD, 4));
    edtHojoCD->SetText(r.SITM_CD);
    edtSaBankCD->SetText(RcbFmt(r.BANK_CD, 4));
    pnlBankNM->SetCaption(r.BANK_CO_NM);
    // Code 9900 has no branch; its stored 0 would otherwise appear as "000".
    if (!IsCode9900(r.BANK_CD)) {
        edtSitenNo->SetText(RcbFmt(r.BANK_BO_CD, 3));
        pnlSitenNM->SetCaption(r.BANK_BO_NM);
    }
    // A kind that is not in the table leaves the first item selected, as ClearFields set it.
    for (int k = 0; k < 6; ++k)
        if (kRcbKinds[k] == r.KND_YOKIN)
            cmbKNDYokin->SetItemIndex(k);
    ShowKindLayout();
    QString no = r.KOUZA_NO;
    // Without the dashes the parts stand at fixed places. "  123-1-   4567" becomes "  1231
    // 4567", cut into five, one and seven characters and then trimmed.
    no.remove(QLatin1Char('-'));
    if (r.KND_YOKIN == 3) {
        edtKoFuri1->SetText(TrimZen(no.mid(0, 5)));
        edtKoFuri2->SetText(TrimZen(no.mid(5, 1)));
        edtKoFuri3->SetText(TrimZen(no.mid(6, 7)));
    } else if (r.KND_YOKIN == 4) {
        edtKoSou1->SetText(TrimZen(no.mid(0, 5)));
        edtKoSou2->SetText(TrimZen(no.mid(5, 8)));
    } else
        edtKouzaNo->SetText(TrimZen(no));
    // The name goes in before the reading: an empty name clears the reading through its change
    // handler, so the stored reading must come second.
    edtKouzaMeigi->SetText(r.KOUZA_NM);
    edtKouzaMeigiKana->SetText(r.KOUZA_KANA);
    // A negative code stands for none and shows as blank; 12 shows as "0000000012".
    edtIrai->SetText(r.IRAININ_CD < 0 ? QString() : QStringLiteral("%1").arg(r.IRAININ_CD, 10, 10, QLatin1Char('0')));
    ShowDate(r.TRD_START_YMD);
    edtNote->SetText(r.OTLN);
    cbxMainKouza->SetChecked(r.IS_MAIN_KOUZA == 1);
    SetSettingsButtons();
}

// Switches the whole entry, then takes back what the bank does not allow. BankChanged calls it
// again because a new code can change the answer.
void TFMQBRCBANK::SetEntryEnabled(bool On)
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtItemCD, edtHojoCD, edtSaBankCD, edtSitenNo, cmbKNDYokin, edtKouzaNo,
                                                      edtKoFuri1, edtKoFuri2, edtKoFuri3, edtKoSou1, edtKoSou2,
                                                      edtKouzaMeigi, edtKouzaMeigiKana, edtIrai, ipdDate, edtNote,
                                                      cbxMainKouza, btnBankList, btnSitenList, btnOK, btnCancel})
        w->setEnabled(On);
    if (On) {
        const bool p = RcbIs9900(edtSaBankCD->Text());
        QString nm, kana;
        // Only the answer counts here, the names are dropped. The branch opens for a registered
        // bank other than 9900.
        const bool reg = !edtSaBankCD->Text().trimmed().isEmpty() && DMQB_MASTER
                         && DMQB_MASTER->GetName_BANKCPNY(edtSaBankCD->Text().toInt(), nm, kana);
        edtSitenNo->setEnabled(reg && !p);
        btnSitenList->setEnabled(reg && !p);
        cbxMainKouza->setEnabled(!p);
    }
    SetSettingsButtons();
}

void TFMQBRCBANK::SetSettingsButtons()
{
    // The FB format and fee settings belong to a bank: none for 9900.
    const bool p = RcbIs9900(edtSaBankCD->Text());
    btnFBFormat->setEnabled(!p);
    btnTesu->setEnabled(!p);
}

void TFMQBRCBANK::SetButtons()
{
    // One text decides both things: an empty caption also disables the button.
    auto set = [](TssButton* B, const QString& Caption) {
        B->SetCaption(Caption);
        B->SetEnabled(!Caption.isEmpty());
    };
    const bool upd = FIsCanUpdate && !IsPeer();
    const bool out = CanOutputMenu(FMenuID);
    set(btnF1, FBrowse ? QString() : QStringLiteral("前項目"));
    ShowListKey();
    set(btnF3, FBrowse ? QStringLiteral("次頁") : QString());
    set(btnF4, !FBrowse && upd ? QStringLiteral("入力終了") : QString());
    set(btnF10, QStringLiteral("ﾌﾙﾒﾆｭｰ"));
    set(btnTb1, FBrowse && upd ? QStringLiteral("登録") : QString());
    set(btnTb2, FBrowse && upd && !Rows.isEmpty() ? QStringLiteral("修正") : QString());
    set(btnTb3, FBrowse && upd && !Rows.isEmpty() ? QStringLiteral("削除") : QString());
    set(btnTb6, FBrowse && out ? QStringLiteral("ﾌﾟﾚﾋﾞｭｰ") : QString());
    set(btnTb7, FBrowse && out ? QStringLiteral("印刷開始") : QString());
}

// In the entry the list key answers only on the bank and branch codes, so
// it is offered only there.
void TFMQBRCBANK::ShowListKey()
{
    const QWidget* w = focusWidget();
    // BankListClick and SitenListClick leave at once while browsing, where this key pages the list
    // instead.
    const QString caption = FBrowse ? QStringLiteral("前頁")
                            : w == edtSaBankCD || w == edtSitenNo ? QStringLiteral("一覧")
                                                                  : QString();
    btnF2->SetCaption(caption);
    btnF2->SetEnabled(!caption.isEmpty());
}

// On false the callers stop before changing anything, so the screen stays in the mode it was in.
bool TFMQBRCBANK::TakeLock()
{
    return TakeBankMenuLock(kRcbLockId, QStringLiteral("自社銀行口座情報の登録・修正"), false);
}

void TFMQBRCBANK::ReleaseLock()
{
    ReleaseBankMenuLock(kRcbLockId);
}

void TFMQBRCBANK::EnterBrowse()
{
    // Set first because disabling the entry below takes the focus from a field and runs its exit;
    // FieldExit has to find browsing already on and leave the text alone.
    FBrowse = true;
    ReleaseLock();
    LoadList();
    // Shown directly, as the grid's own event shows a row only after a delay.
    ShowRow(dbgKouza->Row() - 1);
    SetEntryEnabled(false);
    dbgKouza->setEnabled(true);
    SetButtons();
    mnuitmRefresh->setEnabled(FIsCanUpdate && !IsPeer());
    DspGuideMessage(QStringLiteral("処理を選択してください。"));
    dbgKouza->SetFocus();
}

void TFMQBRCBANK::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    // What other users stored meanwhile, read again while browsing.
    if (FBrowse)
        EnterBrowse();
}

void TFMQBRCBANK::EnterAdd()
{
    // The right is tested before the lock, so a user without it does not block others even for a
    // moment.
    if (!MayUpdate() || !TakeLock())
        return;
    FBrowse = false;
    FIsMod = false;
    // FCurrSeq is left as it is, which is how Cancel finds the way back to the account shown
    // before.
    ClearFields();
    SetEntryEnabled(true);
    dbgKouza->setEnabled(false);
    SetButtons();
    // Taken after the fields have their starting values; F10 compares with it to see whether
    // anything was entered.
    FEntryShown = EntryState();
    edtItemCD->SetFocus();
}

void TFMQBRCBANK::EnterModify()
{
    const int i = dbgKouza->Row() - 1;
    if (i < 0 || i >= Rows.size() || !MayUpdate() || !TakeLock())
        return;
    FBrowse = false;
    FIsMod = true;
    // The values come from the list as last read, not from a new query. An account deleted
    // meanwhile is noticed in Save, whose update then finds no row.
    ShowRow(i);
    SetEntryEnabled(true);
    dbgKouza->setEnabled(false);
    SetButtons();
    FEntryShown = EntryState();
    edtItemCD->SetFocus();
}

// Turns the entry into plain texts in a fixed order, so one comparison of two lists tells whether
// anything differs.
QStringList TFMQBRCBANK::EntryState() const
{
    QStringList state;
    for (const TssEdit* e : {edtItemCD, edtHojoCD, edtSaBankCD, edtSitenNo, edtKouzaNo, edtKoFuri1, edtKoFuri2, edtKoFuri3,
                             edtKoSou1, edtKoSou2, edtKouzaMeigi, edtKouzaMeigiKana, edtIrai, edtNote})
        state << e->Text();
    state << QString::number(CurrentKind()) << QString::number(DateYmd())
          << (cbxMainKouza->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
    return state;
}

// Judges a field without changing it, which lets FieldExit and Save react differently to the same
// answer. Blanks around the text do not count.
bool TFMQBRCBANK::FieldOk(TssEdit* E)
{
    const QString t = TrimZen(E->Text());
    if (E == edtItemCD) {
        if (t.isEmpty() || !IsDigitOnly(t))
            return false;
        const int gen = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("KND_RENDO_SYSTEM")) : 0;
        // Several rows can share an item code; the one with the lowest REAL_CD decides. Save picks
        // its REAL_CD by the same order, so the row checked is the row stored.
        const QVariant type = MasterStoreConn()->ExecSQLScalar(
            QStringLiteral("SELECT FIRST 1 ITEM_TYPE FROM QB_ITEMMSTR WHERE ITEM_CD = :I ORDER BY REAL_CD"), {t.toInt()});
        if (type.isNull())
            return false;
        // Link generation 4 accepts any existing item, the others just these two types.
        return gen == 4 || type.toInt() == 11102 || type.toInt() == 11103;
    }
    if (E == edtHojoCD)
        return FSubLen == 3 || RcbSubCodeOk(t);
    if (E == edtSaBankCD) {
        if (t.isEmpty() || !IsDigitOnly(t) || t.toInt() > 9999)
            return false;
        QString nm, kana;
        // 9900 passes without being looked up among the registered banks.
        return IsCode9900(t.toInt()) || (DMQB_MASTER && DMQB_MASTER->GetName_BANKCPNY(t.toInt(), nm, kana));
    }
    if (E == edtSitenNo) {
        // A disabled branch counts as right, otherwise an account of 9900 could not pass.
        if (!E->isEnabled())
            return true;
        if (t.isEmpty() || !IsDigitOnly(t) || t.toInt() > 999)
            return false;
        QString nm, kana;
        return DMQB_MASTER && DMQB_MASTER->GetName_BANKBROF(edtSaBankCD->Text().toInt(), t.toInt(), nm, kana);
    }
    // Each part needs at least one digit. Number fields of a layout not in use fall through to the
    // true at the end.
    if (KouzaParts().contains(E))
        return !t.isEmpty() && IsDigitOnly(t) && t.size() <= E->MaxLength();
    // Optional: blank passes and is stored as -1.
    if (E == edtIrai)
        return t.isEmpty() || (IsDigitOnly(t) && t.size() <= 10);
    return true;
}

void TFMQBRCBANK::FieldExit(TssEdit* E)
{
    if (FBrowse || FSaving)
        return;
    ClearGuideMessage();
    // The old text comes back unchecked, so going back works even from a field that held a wrong
    // value on entry.
    if (LastKey() == VK_F1 && E != edtItemCD) {
        E->SetText(FOld);
        if (E == edtKouzaMeigi)
            edtKouzaMeigiKana->SetText(FOldKana);
        return;
    }
    if (!FieldOk(E)) {
        // Wrong text gives way to the text found on entry, while an emptied field stays empty and
        // is caught by Save.
        if (!E->Text().trimmed().isEmpty())
            E->SetText(FOld);
        // Enter holds the user on the failed field; Tab or a click may leave it. The focus is set
        // through a timer because the move away is still going on inside this exit.
        if (LastKey() == VK_RETURN || (LastKey() == VK_F1 && E == edtItemCD))
            QTimer::singleShot(0, E, [E] { E->SetFocus(); });
        return;
    }
    if (E == edtItemCD || E == edtSaBankCD || E == edtSitenNo) {
        const QString t = E->Text().trimmed();
        // Brings codes to their full length: bank "12" becomes "0012", branch "5" becomes "005".
        if (!t.isEmpty())
            E->SetText(RcbFmt(t.toInt(), E == edtSitenNo ? 3 : 4));
    }
    // Ten digits can exceed an int, whose limit is 2147483647, hence the 64-bit conversion.
    if (E == edtIrai && !E->Text().trimmed().isEmpty())
        E->SetText(QStringLiteral("%1").arg(TrimZen(E->Text()).toLongLong(), 10, 10, QLatin1Char('0')));
    if (KouzaParts().contains(E))
        E->SetText(TrimZen(E->Text()));
    if (E == edtSaBankCD) {
        const int code = E->Text().toInt();
        BankChanged(code != FOldBank, code);
        // However it was left (Enter, Tab either way, a click), the entry
        // goes on at the branch, after the focus has moved: Tab has already
        // picked its next control before the branch was enabled. The bank
        // list moves the focus itself, before its branch list opens.
        if (!std::exchange(FListLeftBank, false))
            QTimer::singleShot(0, this, [this] { FocusAfterBank(); });
    }
    if (E == edtSitenNo && !E->Text().isEmpty()) {
        QString nm, kana;
        if (DMQB_MASTER)
            DMQB_MASTER->GetName_BANKBROF(edtSaBankCD->Text().toInt(), E->Text().toInt(), nm, kana);
        pnlSitenNM->SetCaption(nm);
    }
}

int TFMQBRCBANK::DateYmd() const
{
    return ipdDate->EnteredYmd();
}

void TFMQBRCBANK::ShowDate(int Ymd)
{
    ipdDate->ShowYmd(Ymd);
}

// Adjusts the fields that depend on the bank and may be called more than once for one entry.
// Moving from bank 1 to 5 empties the branch alone; moving from 9900 to 1 also resets the kind and
// empties the number parts.
void TFMQBRCBANK::BankChanged(bool CodeChanged, int NewCode)
{
    QString nm, kana;
    const bool reg = DMQB_MASTER && DMQB_MASTER->GetName_BANKCPNY(NewCode, nm, kana);
    pnlBankNM->SetCaption(nm);
    const bool post = IsCode9900(NewCode);
    // A branch code has meaning within its bank only. It is also dropped for 9900 and for a bank
    // that is not registered.
    if (CodeChanged || post || !reg) {
        edtSitenNo->Clear();
        pnlSitenNM->SetCaption(QString());
    }
    if (post)
        cbxMainKouza->SetChecked(false);
    if (CodeChanged) {
        // Position 2 is kind 3. Save accepts 9900 with kinds 3 and 4 only, so the kind is moved
        // along with the code.
        if (post && CurrentKind() != 3) {
            cmbKNDYokin->SetItemIndex(2);
        } else if (!post && FOldBank >= 0 && IsCode9900(FOldBank)) {
            cmbKNDYokin->SetItemIndex(0);
        }
        // The layouts differ in parts and lengths, so a number typed for one cannot be carried
        // over to the other.
        if (post || (FOldBank >= 0 && IsCode9900(FOldBank)))
            for (TssEdit* e : {edtKouzaNo, edtKoFuri1, edtKoFuri2, edtKoFuri3, edtKoSou1, edtKoSou2})
                e->Clear();
        ShowKindLayout();
    }
    // Makes a repeated call for the same code see no change; otherwise the field's later exit
    // would empty a branch chosen in the meantime.
    FOldBank = NewCode;
    SetEntryEnabled(true);
}

void TFMQBRCBANK::FocusAfterBank()
{
    // This can arrive late from a timer, after Escape or Cancel has already gone back to browsing.
    if (FBrowse)
        return;
    if (edtSitenNo->isEnabled())
        edtSitenNo->SetFocus();
    else
        cmbKNDYokin->SetFocus();
}

void TFMQBRCBANK::BankListClick()
{
    if (FBrowse)
        return;
    std::unique_ptr<TFMQBSLBANKCPNY> f(new TFMQBSLBANKCPNY(this));
    const QString t = edtSaBankCD->Text().trimmed();
    int code = t.isEmpty() ? -1 : t.toInt();
    const int prev = code;
    // The list answers 13 for a choice; on anything else the entry stays as it was.
    if (f->Execute(code, true) != 13)
        return;
    // The button works while another field has the focus, so the code noted at the last entry of
    // the bank field may be out of date.
    FOldBank = prev;
    edtSaBankCD->SetText(RcbFmt(code, 4));
    BankChanged(code != prev, code);
    // At once rather than after the list, so that the branch list that
    // follows finds the focus on the branch: closed without a choice it
    // stays there, a choice moves it on to the deposit kind. The exit of
    // the bank code this move makes (it may come after the branch list)
    // leaves the focus where the lists put it.
    FListLeftBank = focusWidget() == edtSaBankCD;
    FocusAfterBank();
    // The branch list opens by itself for a new bank; choosing the same bank again keeps the
    // branch.
    if (code != prev && !IsCode9900(code))
        SitenListClick();
}

void TFMQBRCBANK::SitenListClick()
{
    if (FBrowse)
        return;
    QString nm, kana;
    const QString b = edtSaBankCD->Text().trimmed();
    // Branches are listed per bank: without a registered one there is nothing to offer, so the
    // user is sent back to the bank code.
    if (b.isEmpty() || !DMQB_MASTER || !DMQB_MASTER->GetName_BANKCPNY(b.toInt(), nm, kana)) {
        edtSitenNo->Clear();
        edtSaBankCD->SetFocus();
        return;
    }
    if (!edtSitenNo->isEnabled())
        return;
    std::unique_ptr<TFMQBSLBANKBROF> f(new TFMQBSLBANKBROF(this));
    const QString t = edtSitenNo->Text().trimmed();
    int code = t.isEmpty() ? -1 : t.toInt();
    if (f->Execute(b.toInt(), code) != 13)
        return;
    edtSitenNo->SetText(RcbFmt(code, 3));
    // The list returns the code alone, so the name is fetched for display.
    DMQB_MASTER->GetName_BANKBROF(b.toInt(), code, nm, kana);
    pnlSitenNM->SetCaption(nm);
    cmbKNDYokin->SetFocus();
}

void TFMQBRCBANK::FBFormatClick()
{
    const QString b = edtSaBankCD->Text().trimmed();
    QString nm, kana;
    // The format is kept per bank, so no branch is needed; without a registered bank the click
    // does nothing.
    if (b.isEmpty() || IsCode9900(b.toInt()) || !DMQB_MASTER || !DMQB_MASTER->GetName_BANKCPNY(b.toInt(), nm, kana))
        return;
    std::unique_ptr<TFMQBRCFBFormat> f(new TFMQBRCFBFormat(this));
    f->Execute(b.toInt(), DisplayOnly());
    btnTesu->SetFocus();
}

void TFMQBRCBANK::TesuClick()
{
    const QString b = edtSaBankCD->Text().trimmed();
    const QString s = edtSitenNo->Text().trimmed();
    QString nm, kana;
    // Fees belong to a branch, so both codes must be present and the pair must be registered.
    if (b.isEmpty() || s.isEmpty() || IsCode9900(b.toInt()) || !DMQB_MASTER
        || !DMQB_MASTER->GetName_BANKBROF(b.toInt(), s.toInt(), nm, kana))
        return;
    std::unique_ptr<TFMQBIPTRANSFEE> f(new TFMQBIPTRANSFEE(this));
    f->Execute(b.toInt(), s.toInt(), DisplayOnly());
    btnOK->SetFocus();
}

// Stores the entry and answers whether it was stored. The checks run from cheap to costly: fields,
// bank against kind, duplicates in the table, then the write. A refusal puts the focus where the
// correction is needed.
bool TFMQBRCBANK::Save()
{
    if (FBrowse || !MayUpdate())
        return false;
    // Every rule as if each field were left by Enter: a failing field is
    // emptied and focused.
    {
        FSaving = true;
        // Clears FSaving on every way out of this block, early returns included. A flag left on
        // would switch off the exit checks of the fields.
        struct Done {
            bool& F;
            ~Done() { F = false; }
        } done{FSaving};
        // F4 and F10 store without leaving the field: a bank code still in
        // the focus takes its leaving step first, so a changed bank empties
        // the branch (and 9900 switches the kind) before the branch is read.
        if (focusWidget() == edtSaBankCD && FieldOk(edtSaBankCD)) {
            const int code = TrimZen(edtSaBankCD->Text()).toInt();
            edtSaBankCD->SetText(RcbFmt(code, 4));
            BankChanged(code != FOldBank, code);
        }
        // Checked in screen order, so the first fault from the top gets the focus.
        QList<TssEdit*> order{edtItemCD, edtHojoCD, edtSaBankCD};
        if (edtSitenNo->isEnabled())
            order << edtSitenNo;
        // KouzaParts is asked here, after a changed bank has had its chance to switch the kind, so
        // the parts belong to the final layout.
        order << KouzaParts() << edtIrai;
        for (TssEdit* e : order)
            if (!FieldOk(e)) {
                e->Clear();
                if (e == edtSaBankCD)
                    pnlBankNM->SetCaption(QString());
                e->SetFocus();
                return false;
            }
        if (!ipdDate->isEntered())
            ipdDate->Clear();
        else if (!ipdDate->Date()->IsGoodYMD()) {
            ipdDate->Clear();
            ipdDate->SetFocus();
            return false;
        }
        if (cmbKNDYokin->ItemIndex() < 0) {
            cmbKNDYokin->SetFocus();
            return false;
        }
    }
    const int bank = edtSaBankCD->Text().toInt();
    const bool post = IsCode9900(bank);
    const int kind = CurrentKind();
    // The comparison works as an exclusive or: 9900 needs kind 3 or 4, and any other bank must
    // have neither. 9900 with kind 1 and bank 5 with kind 3 both stop here.
    if (post != (kind == 3 || kind == 4)) {
        cmbKNDYokin->SetFocus();
        ErrorMessage(QStringLiteral("預金種目に誤りがあります。"), {dbkOk}, dbkOk, 717);
        return false;
    }
    const int bo = post ? 0 : edtSitenNo->Text().toInt();
    const int item = edtItemCD->Text().toInt();
    const QString sub = TrimZen(edtHojoCD->Text());
    TFDConnection* conn = MasterStoreConn();
    // Keeps a modified account from being found as its own duplicate. New numbers start at 1, so
    // -1 excludes nothing during an addition.
    const int self = FIsMod ? FCurrSeq : -1;
    // A repeated pair of item and sub-code is allowed once confirmed, unlike a repeated account
    // further down. FormCloseQuery brings it up again.
    if (!conn->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 1 FROM QB_BANKMSTR WHERE ITEM_CD = :I AND SITM_CD = :S AND "
                                            "BANK_SEQ <> :Q"),
                             {item, sub, self})
             .isNull()
        && ConfirmMessageW(QStringLiteral("既に登録されている%1です。").arg(QStringLiteral("科目コード"))
                               + QStringLiteral("よろしいですか？"),
                           kBtnYesNo, kDefNo)
               != dmrYes) {
        edtItemCD->SetFocus();
        return false;
    }
    // Built once, so the text searched for below is exactly the text stored.
    const QString kouzaNo = KouzaNoText();
    // An ordinary number matches whatever its leading zeros; the post-office
    // layouts match the exact text.
    const QString noCond = kind == 3 || kind == 4
                               ? QStringLiteral("KOUZA_NO = :N")
                               : QStringLiteral("KOUZA_NO IN (%1)").arg(MakeCodeListText(TrimZen(kouzaNo).toInt()));
    // The values follow the placeholders in order. :N exists in the condition for kinds 3 and 4
    // only; for the others the number is already part of the SQL text.
    QVariantList dupParams{bank, bo, kind};
    if (kind == 3 || kind == 4)
        dupParams << kouzaNo;
    dupParams << self;
    if (!conn->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 1 FROM QB_BANKMSTR WHERE BANK_CD = :B AND BANK_BO_CD = :O AND "
                                            "KND_YOKIN = :K AND %1 AND BANK_SEQ <> :Q")
                                 .arg(noCond),
                             dupParams)
             .isNull()) {
        InfoMessage(QStringLiteral("既に登録されている%1です。").arg(QStringLiteral("口座")));
        edtSaBankCD->SetFocus();
        return false;
    }
    QString bankNm, bankKana, boNm, boKana;
    if (DMQB_MASTER) {
        DMQB_MASTER->GetName_BANKCPNY(bank, bankNm, bankKana);
        DMQB_MASTER->GetName_BANKBROF(bank, bo, boNm, boKana);
    }
    // Refreshed so that the separator between bank and branch name is the current one.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    const QString kugiri = DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("BANK_NM_KUGIRI")) : QString();
    // The branch name is joined on with the separator. For 9900, or when the branch has no name,
    // the bank name stands alone, without a separator at its end.
    const QString bankName =
        post || TrimRightZen(boNm).isEmpty() ? TrimRightZen(bankNm) : TrimRightZen(bankNm) + kugiri + TrimRightZen(boNm);
    const bool main = cbxMainKouza->Checked() && !post;
    const QString irai = TrimZen(edtIrai->Text());
    // Carries the number of a new account out of the lambda; it is used only after the write has
    // succeeded.
    int saved = FCurrSeq;
    const bool ok = RunBankWrite(MenuString(), QStringLiteral("自社銀行口座"), [&](TFDConnection* c) {
        // The item code is not unique by itself, so the account also records the internal code of
        // the first matching row.
        const int realCd =
            c->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 REAL_CD FROM QB_ITEMMSTR WHERE ITEM_CD = :I ORDER BY REAL_CD"), {item})
                .toInt();
        int seq = FCurrSeq;
        // Both statements share this order. The update appends the account number for its WHERE,
        // the insert puts it in front, so a new column has to go into the list and both texts at
        // the same place.
        const QVariantList values{realCd, item, sub, kind, kouzaNo, edtNote->Text(), bank, bo, bankName,
                                  edtKouzaMeigi->Text(), edtKouzaMeigiKana->Text(),
                                  irai.isEmpty() ? qlonglong(-1) : irai.toLongLong(), DateYmd(), main ? 1 : 0};
        if (FIsMod) {
            QVariantList v = values;
            v << seq;
            // No row changed means the account was deleted while it was being edited; the
            // exception keeps the steps below from running.
            if (c->ExecSQL(QStringLiteral("UPDATE QB_BANKMSTR SET REAL_CD = :R, ITEM_CD = :I, SITM_CD = :S, KND_YOKIN = :K, "
                                          "KOUZA_NO = :N, OTLN = :T, BANK_CD = :B, BANK_BO_CD = :O, BANK_NAME = :BN, "
                                          "KOUZA_NM = :KN, KOUZA_KANA = :KK, IRAININ_CD = :IR, TRD_START_YMD = :D, "
                                          "IS_MAIN_KOUZA = :M WHERE BANK_SEQ = :Q"),
                           v)
                == 0)
                throw Exception(QStringLiteral("すでに他のクライアントで修正／削除されています。"));
        } else {
            // Taken after the serialising lock row, inside the transaction.
            seq = c->ExecSQLScalar(QStringLiteral("SELECT MAX(BANK_SEQ) FROM QB_BANKMSTR")).toInt() + 1;
            // MAX over an empty table is null and reads as 0, so the first account gets number 1.
            QVariantList v{seq};
            v << values;
            c->ExecSQL(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, REAL_CD, ITEM_CD, SITM_CD, KND_YOKIN, KOUZA_NO, OTLN, "
                                      "BANK_CD, BANK_BO_CD, BANK_NAME, KOUZA_NM, KOUZA_KANA, IRAININ_CD, TRD_START_YMD, "
                                      "IS_MAIN_KOUZA) VALUES (:Q, :R, :I, :S, :K, :N, :T, :B, :O, :BN, :KN, :KK, :IR, :D, :M)"),
                       v);
        }
        // Keeps at most one main account: the mark is taken from the others, and the rows that
        // follow the main account are pointed to this one.
        if (main) {
            c->ExecSQL(QStringLiteral("UPDATE QB_BANKMSTR SET IS_MAIN_KOUZA = 0 WHERE BANK_SEQ <> :Q"), {seq});
            c->ExecSQL(QStringLiteral("UPDATE QB_CSTMKOZA SET JISYA_BANK_SEQ = :Q WHERE IS_JISYA_MAIN_SEQ = 1"), {seq});
        }
        // The history comes before the loop below, which copies BANK_HIST_SEQ from the account
        // row.
        if (DMQB_MASTER && DMQB_MASTER->IsNeedInsBankHist(seq))
            DMQB_MASTER->MaintenanceBankHist(seq);
        // Three numbered column pairs: k = 2 updates BANK_HIST_SEQ2 where BANK_SEQ2 is this
        // account. The number is passed twice because the two placeholders have different names.
        for (int k = 1; k <= 3; ++k)
            c->ExecSQL(QStringLiteral("UPDATE QB_BLSTYLE SET BANK_HIST_SEQ%1 = (SELECT BANK_HIST_SEQ FROM QB_BANKMSTR WHERE "
                                      "BANK_SEQ = :Q) WHERE BANK_SEQ%1 = :Q2")
                           .arg(k),
                       {seq, seq});
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate();
        saved = seq;
    });
    // The entry stays as typed, so the user can try again.
    if (!ok)
        return false;
    // FSeq goes back to the caller of Execute, while FCurrSeq makes the reload below stand on the
    // account just saved.
    FSeq = saved;
    FCurrSeq = saved;
    LoadList();
    // After a modification EnterBrowse gives the lock back. After an addition the lock is kept, as
    // the screen stays in add mode.
    if (FIsMod) {
        EnterBrowse();
        return true;
    }
    // Ready for the next account.
    ClearFields();
    // Needed again because the bank just stored had opened the branch field. The emptied fields
    // match the state EnterAdd noted, so F10 does not take them for a change.
    SetEntryEnabled(true);
    SetButtons();
    edtItemCD->SetFocus();
    return true;
}

void TFMQBRCBANK::DeleteCurrent()
{
    const int i = dbgKouza->Row() - 1;
    if (!FBrowse || i < 0 || i >= Rows.size() || !MayUpdate())
        return;
    // Browsing holds no lock, so it is taken for the deletion alone; each way out from here
    // releases it, the last one through EnterBrowse.
    if (!TakeLock())
        return;
    // Deleting also changes customer and billing rows, so it does not start while one of these
    // locks is held.
    if (DMQB_LOCK && DMQB_LOCK->IsNowLocked(lcDenpyo | lcSeikyu | lcMotocho)) {
        ReleaseLock();
        return;
    }
    const int seq = Rows[i].BANK_SEQ;
    if (ConfirmMessageW(QStringLiteral("当口座を支払先の振込元とした、総合振込依頼書の\n作成はできなくなります。\n削除してよろしいですか？"),
                        kBtnYesNo, kDefNo)
        == dmrYes) {
        ShowWaitMessage(this, QString(), QStringLiteral("削除中です"));
        // The answer is not needed: EnterBrowse reads the table again and shows whether the
        // account is gone.
        RunBankWrite(MenuString(), QStringLiteral("自社銀行口座"), [&](TFDConnection* c) {
            c->ExecSQL(QStringLiteral("DELETE FROM QB_BANKMSTR WHERE BANK_SEQ = :Q"), {seq});
            // References are set to 0 rather than left pointing at a number that a later addition
            // could hand out again, since numbers are made from the current maximum.
            for (int k = 1; k <= 3; ++k)
                c->ExecSQL(QStringLiteral("UPDATE QB_BLSTYLE SET BANK_SEQ%1 = 0, BANK_HIST_SEQ%1 = 0 WHERE BANK_SEQ%1 = :Q").arg(k),
                           {seq});
            // One statement per column, because each column must be reset only in the rows where
            // it holds this account.
            for (const char* col : {"BIL_BANK_NO1", "BIL_BANK_NO2", "BIL_BANK_NO3", "FURIKOMI_IRAI_BANK_SEQ"})
                c->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET %1 = 0 WHERE %1 = :Q").arg(QLatin1String(col)), {seq});
            c->ExecSQL(QStringLiteral("UPDATE QB_CSTMKOZA SET JISYA_BANK_SEQ = 0 WHERE JISYA_BANK_SEQ = :Q"), {seq});
            if (DMQB_MASTER)
                DMQB_MASTER->SetMasterUpdate();
        });
        CloseWaitMessage();
    }
    EnterBrowse();
}

void TFMQBRCBANK::Print(bool Preview)
{
    if (!CanOutputMenu(FMenuID))
        return;
    if (Preview)
        BeginPreview();
    // Ends the preview on every way out, even by an exception. The report is declared after it and
    // so is destroyed before the preview ends.
    struct End {
        bool On;
        ~End()
        {
            if (On)
                EndPreview();
        }
    } end{Preview};
    std::unique_ptr<TFMQBPRBANK> r(TFMQBPR_001::Create<TFMQBPRBANK>(this));
    r->Execute();
}

// F1 and its button alike: back one field, the field left getting its
// entry value back; the first field is not left but checked in place.
void TFMQBRCBANK::KeyF1()
{
    if (FBrowse)
        return;
    // Noted before the focus moves, because FieldExit reads the last key to choose between
    // restoring and checking.
    SetLastKey(VK_F1);
    if (focusWidget() == edtItemCD) {
        FieldExit(edtItemCD);
        return;
    }
    // False moves backwards through the tab order and runs the exit of the field left.
    focusNextPrevChild(false);
}

void TFMQBRCBANK::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Shift.Empty() && Key == VK_RETURN && FBrowse) {
        // Setting Key to 0 marks it as used, so it does not also reach the focused control.
        Key = 0;
        EnterModify();
        return;
    }
    // Works like Cancel: back to the list without a question, and the typed values are lost.
    if (Shift.Empty() && Key == VK_ESCAPE && !FBrowse) {
        Key = 0;
        EnterBrowse();
        return;
    }
    if (Shift.Empty() && Key == VK_RETURN && !FBrowse) {
        // Tells FieldExit that the field is left by Enter, which makes it hold the focus on a
        // failed one.
        SetLastKey(VK_RETURN);
        Key = 0;
        QWidget* f = focusWidget();
        if (f == btnOK || f == btnCancel) {
            static_cast<TssButton*>(f)->Click();
            return;
        }
        // Enter passes over the format and fee buttons, so typing straight through ends on OK.
        if (f == cbxMainKouza) {
            btnOK->SetFocus();
            return;
        }
        focusNextPrevChild(true);
        return;
    }
    if (Shift.Empty() && Key == VK_F1 && !FBrowse) {
        Key = 0;
        KeyF1();
        return;
    }
    if (Shift.Empty() && FBrowse
        && (Key == VK_UP || Key == VK_DOWN || Key == VK_HOME || Key == VK_END || Key == VK_PRIOR || Key == VK_NEXT)) {
        // The key is passed on to the grid itself; an empty list has nothing to move through.
        if (!Rows.isEmpty())
            SendKey(dbgKouza, Key, Shift);
        // The account is shown at once instead of waiting for the delayed step after the grid's
        // event.
        ShowRow(dbgKouza->Row() - 1);
        Key = 0;
        return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBRCBANK::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_011::FormCloseQuery(Sender, CanClose);
    // Users who cannot correct the accounts are not asked about them.
    if (!CanClose || !FIsCanUpdate || IsPeer())
        return;
    TFDConnection* conn = MasterStoreConn();
    {
        TFDQuery q(nullptr);
        q.Connection = conn;
        // One row per repeated pair, with the lowest account number in it; only the first pair is
        // used, to lead the user there.
        q.SQL->SetText(QStringLiteral("SELECT ITEM_CD, SITM_CD, MIN(BANK_SEQ) AS LO FROM QB_BANKMSTR GROUP BY ITEM_CD, SITM_CD "
                                      "HAVING COUNT(*) > 1 ORDER BY ITEM_CD, SITM_CD"));
        q.Open();
        if (!q.Eof()) {
            const int lo = q.FieldByName(QStringLiteral("LO"))->AsInteger();
            q.Close();
            if (ConfirmMessageW(QStringLiteral("コードの重複があります。\n終了してもよろしいですか？"), kBtnYesNo, kDefNo) != dmrYes) {
                CanClose = false;
                // While browsing, the screen moves to the repeated account. In the entry it stays
                // put, so that typed values are not overwritten.
                if (FBrowse) {
                    const int i = RowOfSeq(lo);
                    if (i >= 0)
                        dbgKouza->SetRow(i + 1);
                    ShowRow(i);
                }
                return;
            }
        }
    }
    // Accounts of 9900 cannot be the main one, so a company that has no others is not warned.
    const bool others = !conn->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 1 FROM QB_BANKMSTR WHERE BANK_CD <> 9900")).isNull();
    const bool main = !conn->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 1 FROM QB_BANKMSTR WHERE BANK_CD <> 9900 AND "
                                                          "IS_MAIN_KOUZA = 1"))
                           .isNull();
    if (others && !main) {
        if (ConfirmMessageW(QStringLiteral("主たる振込元口座が設定されていません。\nこのまま終了してよろしいですか。"), kBtnYesNo, kDefNo)
            != dmrYes) {
            CanClose = false;
            return;
        }
        // Suppliers that follow the main account are left without a source:
        // one statement of its own, without a master-changed mark.
        try {
            conn->ExecSQL(QStringLiteral("UPDATE QB_CSTMKOZA SET JISYA_BANK_SEQ = 0 WHERE IS_JISYA_MAIN_SEQ = 1"));
        } catch (const std::exception& E) {
            // A failure is shown, but CanClose stays true and the screen still closes.
            ShowMasterDbError(conn, E, 0, 0);
        }
    }
}

void TFMQBRCBANK::FormClose(TObject* Sender, TCloseAction& Action)
{
    // The screen can be closed straight from the entry, where the lock is still held.
    ReleaseLock();
    TFMWGPR_011::FormClose(Sender, Action);
}

void TFMQBRCBANK::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // A resize may arrive before the constructor has created the grid.
    if (!dbgKouza)
        return;
    KeepFixedControlsBelowTitleLine();
    const int top = ContentTop() + 4;
    // Without the guide panel the bottom is taken from the form: 660 high gives 570. With top at
    // 60 the grid is then 510 high; on a very low form it keeps 120.
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() - 4 : height() - 90;
    dbgKouza->SetBounds(8, top, 520, std::max(120, bottom - top));
}
