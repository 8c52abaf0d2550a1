/*
 * Shows and edits the company's own data, which is held in one control row. The constructor builds
 * the fields and wires their enter and leave handlers around one shared oldValue, which lets F1
 * put back what a field held on entry. Each activation sets the buttons and fills the fields from
 * the session record, the control row and the closing data. F4, F10 and printing all lead to
 * SaveJisyaInfo, whose result says whether the caller may go on. IsEditable decides in each of
 * these places whether input and storing are allowed.
 */
#include "admin/QBIPJISYAINFO.h"

#include "admin/QBDMInternalControl.h"
#include "admin/QBPRJISYAINFO.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssPostEdit.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBDateExit.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <QApplication>
#include <initializer_list>
#include <memory>

namespace {

constexpr int ipjisyaLogKindSetting = 7;

// Looked up by name at each call and not kept. The result can be null, which SaveJisyaInfo tests
// before it starts a transaction.
TFDConnection* ipjisyaConnection() { return FDManager()->FindConnection(DMConnectionName()); }

// The three builders below take the owner and the visual parent separately: the screen is the
// owner, and pnlInput is the parent that places the control. Their common height of 26 keeps
// caption, panel and edit of a row in line.
TLabel* ipjisyaLabel(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int L, int T, int W)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetName(Name);
    l->SetCaption(Caption);
    l->SetBounds(L, T, W, 26);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

TssEdit* ipjisyaEdit(TComponent* Owner, QWidget* Parent, const QString& Name, TInputMode Mode, int MaxLen, int L, int T,
                     int W, const QString& Hint)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetInputMode(Mode);
    e->SetMaxLength(MaxLen);
    e->SetBounds(L, T, W, 26);
    e->SetHint(Hint);
    return e;
}

TPanel* ipjisyaPanel(TComponent* Owner, QWidget* Parent, const QString& Name, int L, int T, int W)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetName(Name);
    p->SetBevelOuter(TPanelBevel::bvLowered);
    p->Alignment = TAlignment::taLeftJustify;
    p->SetBounds(L, T, W, 26);
    return p;
}

// Trailing half- and full-width blanks removed.
QString ipjisyaTrimRight(const QString& S)
{
    int n = S.size();
    // Both kinds of blank are tested in one loop, so a mixed tail goes too: "ABC" followed by a
    // full-width and a half-width blank has size 5, n stops at 3 and "ABC" is left. Text of blanks
    // only gives an empty string; blanks inside the text stay.
    while (n > 0 && (S.at(n - 1) == QLatin1Char(' ') || S.at(n - 1) == QChar(0x3000)))
        --n;
    return S.left(n);
}

// The birth date as stored: Western yyyymmdd, 0 for none.
int ipjisyaBirthValue(TaaInputDate* D)
{
    return D->EnteredYmd();
}

// Counterpart of ipjisyaBirthValue. It takes the same number form, for example 19800401 for 1
// April 1980, so a remembered or stored date can be handed straight back to the field.
void ipjisyaSetBirth(TaaInputDate* D, int Ymd)
{
    D->ShowYmd(Ymd);
}

} // namespace

// ---- the screen -------------------------------------------------------------------

TFMQBIPJISYAINFO::TFMQBIPJISYAINFO(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBIPJISYAINFO"));
    SetCaption(QStringLiteral("自社情報"));

    pnlInput = new TPanel(this, this);
    pnlInput->SetName(QStringLiteral("pnlInput"));
    pnlInput->SetBevelOuter(TPanelBevel::bvNone);
    pnlInput->SetBounds(20, 84, 976, 540);
    QWidget* p = pnlInput;
    // Left edges of the three columns: numbered captions, sub-captions and input fields.
    const int lx = 10, sx = 160, fx = 250;

    lblCode = ipjisyaLabel(this, p, QStringLiteral("lblCode"), QStringLiteral("１．コード"), lx, 10, 140);
    pnlCode = ipjisyaPanel(this, p, QStringLiteral("pnlCode"), fx, 10, 140);
    lblSyogo = ipjisyaLabel(this, p, QStringLiteral("lblSyogo"), QStringLiteral("商号"), sx, 42, 80);
    pnlSyogo = ipjisyaPanel(this, p, QStringLiteral("pnlSyogo"), fx, 42, 500);
    // Has the same place and size as pnlSyogo. Only one of the two may be visible, or they would
    // cover each other; it starts hidden and FormShow makes the choice.
    edtSyogo = ipjisyaEdit(this, p, QStringLiteral("edtSyogo"), imX_Konzai, 60, fx, 42, 500, QStringLiteral("商号"));
    edtSyogo->SetVisible(false);
    lblCorporateNo = ipjisyaLabel(this, p, QStringLiteral("lblCorporateNo"), QStringLiteral("法人番号"), sx, 74, 80);
    edtCorporateNo = ipjisyaEdit(this, p, QStringLiteral("edtCorporateNo"), imX_Hankaku, 13, fx, 74, 160,
                                 QStringLiteral("法人番号"));

    lblYubin = ipjisyaLabel(this, p, QStringLiteral("lblYubin"), QStringLiteral("２．郵便番号"), lx, 116, 140);
    edtYubin = new TssEditZip7(this, p);
    edtYubin->SetName(QStringLiteral("edtYubin"));
    edtYubin->SetBounds(fx, 116, 100, 26);
    edtYubin->SetHint(QStringLiteral("郵便番号"));
    lblAdrs1 = ipjisyaLabel(this, p, QStringLiteral("lblAdrs1"), QStringLiteral("住所１"), sx, 148, 80);
    edtAdrs1 = ipjisyaEdit(this, p, QStringLiteral("edtAdrs1"), imX_Konzai, 40, fx, 148, 500, QStringLiteral("住所１"));
    lblAdrs2 = ipjisyaLabel(this, p, QStringLiteral("lblAdrs2"), QStringLiteral("住所２"), sx, 180, 80);
    edtAdrs2 = ipjisyaEdit(this, p, QStringLiteral("edtAdrs2"), imX_Konzai, 40, fx, 180, 500, QStringLiteral("住所２"));
    // Links the postal code to the first address line. It has to come after edtAdrs1 is created,
    // since the pointer is still null before that.
    edtYubin->SetAddressEdit(edtAdrs1);

    lblDaihyo = ipjisyaLabel(this, p, QStringLiteral("lblDaihyo"), QStringLiteral("３．代表者"), lx, 222, 140);
    lblYaku = ipjisyaLabel(this, p, QStringLiteral("lblYaku"), QStringLiteral("役職"), sx, 222, 80);
    cmbYaku = new TssComboBox(this, p);
    cmbYaku->SetName(QStringLiteral("cmbYaku"));
    // This style accepts free text beside the listed posts, so the post is loaded, remembered and
    // stored as text and not as an item index.
    cmbYaku->SetStyle(csDropDown);
    cmbYaku->SetItems({QStringLiteral("会長"), QStringLiteral("社長"), QStringLiteral("支店長"), QStringLiteral("所長"),
                       QStringLiteral("専務"), QStringLiteral("常務"), QStringLiteral("部長"), QStringLiteral("課長"),
                       QStringLiteral("代表取締役社長")});
    cmbYaku->SetBounds(fx, 222, 220, 26);
    cmbYaku->SetMaxLenMoji(20);
    cmbYaku->SetHint(QStringLiteral("役職"));
    lblName = ipjisyaLabel(this, p, QStringLiteral("lblName"), QStringLiteral("氏名"), sx, 254, 80);
    edtName = ipjisyaEdit(this, p, QStringLiteral("edtName"), imX_Konzai, 24, fx, 254, 300, QStringLiteral("氏名"));
    lblBirth = ipjisyaLabel(this, p, QStringLiteral("lblBirth"), QStringLiteral("生年月日"), sx, 286, 80);
    aaiptBirth = new TaaInputDate(this, p);
    aaiptBirth->SetName(QStringLiteral("aaiptBirth"));
    aaiptBirth->SetDisplayFormat(dfNNYYMMDD);
    aaiptBirth->SetSpaceOK(true);
    aaiptBirth->SetBounds(fx, 284, 220, 30);
    // The control is built in code and not read from a form resource, so Loaded is called here by
    // hand, after the display format and bounds are set.
    aaiptBirth->Loaded();
    aaiptBirth->SetHint(QStringLiteral("生年月日"));
    lblSex = ipjisyaLabel(this, p, QStringLiteral("lblSex"), QStringLiteral("性別"), sx, 320, 80);
    cmbSex = new TssComboBox(this, p);
    cmbSex->SetName(QStringLiteral("cmbSex"));
    cmbSex->SetStyle(csDropDownList);
    // The order of the items matters: loading and storing map index 0 to IS_MAN = 1 and index 1 to
    // IS_MAN = 0. A new order would swap the stored values.
    cmbSex->SetItems({QStringLiteral("男"), QStringLiteral("女")});
    cmbSex->SetBounds(fx, 320, 80, 26);
    cmbSex->SetHint(QStringLiteral("性別"));

    lblTel = ipjisyaLabel(this, p, QStringLiteral("lblTel"), QStringLiteral("４．電話番号"), lx, 362, 140);
    edtTel = ipjisyaEdit(this, p, QStringLiteral("edtTel"), imX_Hankaku, 20, fx, 362, 220, QStringLiteral("電話番号"));
    lblFax = ipjisyaLabel(this, p, QStringLiteral("lblFax"), QStringLiteral("ＦＡＸ番号"), 500, 362, 100);
    edtFax = ipjisyaEdit(this, p, QStringLiteral("edtFax"), imX_Hankaku, 20, 610, 362, 220, QStringLiteral("ＦＡＸ番号"));
    lblUrl = ipjisyaLabel(this, p, QStringLiteral("lblUrl"), QStringLiteral("５．ﾎｰﾑﾍﾟｰｼﾞ"), lx, 404, 140);
    edtUrl = ipjisyaEdit(this, p, QStringLiteral("edtUrl"), imX_Hankaku, 128, fx, 404, 580, QStringLiteral("ﾎｰﾑﾍﾟｰｼﾞ"));
    lblMail = ipjisyaLabel(this, p, QStringLiteral("lblMail"), QStringLiteral("Ｅメール"), sx, 436, 80);
    edtMail = ipjisyaEdit(this, p, QStringLiteral("edtMail"), imX_Hankaku, 128, fx, 436, 580, QStringLiteral("Ｅメール"));

    lblKessan = ipjisyaLabel(this, p, QStringLiteral("lblKessan"), QStringLiteral("６．決算月"), lx, 478, 140);
    pnlKessanMonth = ipjisyaPanel(this, p, QStringLiteral("pnlKessanMonth"), fx, 478, 50);
    lblKessanMonth = ipjisyaLabel(this, p, QStringLiteral("lblKessanMonth"), QStringLiteral("月"), fx + 56, 478, 30);
    lblKessanDay = ipjisyaLabel(this, p, QStringLiteral("lblKessanDay"), QStringLiteral("決算月締日"), 360, 478, 100);
    pnlKessanDay = ipjisyaPanel(this, p, QStringLiteral("pnlKessanDay"), 460, 478, 50);
    ipjisyaLabel(this, p, QStringLiteral("lblKessanDayUnit"), QStringLiteral("日"), 516, 478, 30);
    lblSimebi = ipjisyaLabel(this, p, QStringLiteral("lblSimebi"), QStringLiteral("通常月締日"), 570, 478, 100);
    pnlSimebi = ipjisyaPanel(this, p, QStringLiteral("pnlSimebi"), 670, 478, 50);
    ipjisyaLabel(this, p, QStringLiteral("lblSimebiUnit"), QStringLiteral("日"), 726, 478, 30);

    // Entering a field shows its guide and remembers its value; leaving it
    // with F1 puts the value back. The birth date is left backwards only
    // when F1 leaves its era part: F1 on a later part stays inside it.
    for (TWinControl* c : std::initializer_list<TWinControl*>{
             edtSyogo, edtCorporateNo, edtYubin, edtAdrs1, edtAdrs2, cmbYaku, edtName, aaiptBirth, cmbSex, edtTel,
             edtFax, edtUrl, edtMail}) {
        // The lambdas capture c by value, so each control's handlers keep their own control after
        // the loop has moved on. One oldValue serves all fields, because only the field being
        // entered needs its value remembered.
        c->OnEnter = [this, c](TObject* Sender) {
            RememberValue(c);
            if (c == edtYubin && !IsEditable())
                DspGuideMessage(1045);
            else
                DspInputGuideMessage(Sender);
            // InitGyakubiki on entering the first address line pairs with DoGyakubiki on leaving
            // it. Leaving with F1 restores the text and returns before DoGyakubiki is reached.
            if (c == edtAdrs1)
                edtYubin->InitGyakubiki();
        };
        c->OnExit = [this, c](TObject*) {
            bool back = LastKey() == VK_F1;
            if (c == aaiptBirth) {
                back = FBirthExitKey == VK_F1;
                // Cleared as soon as it is read. A key left standing here would make the next
                // normal exit from the date look like one with F1 and undo the input.
                FBirthExitKey = 0;
            }
            if (back) {
                RestoreValue(c);
                return;
            }
            // Needs oldValue to be still the corporate number's value on entry, so that an
            // unchanged number can be left without a check. A rejected number takes the focus back
            // to its field.
            if (c == edtCorporateNo && !CheckCorporateNo(oldValue))
                edtCorporateNo->SetFocus();
            else if (c == edtAdrs1)
                edtYubin->DoGyakubiki();
        };
    }
    // FBirthExitKey is the link between this watcher and the exit handler above, which tests it in
    // place of LastKey for the birth date.
    WatchDateF1Exit(this, aaiptBirth, FBirthExitKey);
    // The corporate number takes digits only.
    edtCorporateNo->OnKeyPress = [](TObject*, char16_t& Key) {
        // Codes below the blank pass, so control keys such as Backspace (8) still work. A letter,
        // a hyphen or a full-width digit such as "５" lies outside '0' to '9' and is dropped by
        // setting Key to 0.
        if (Key >= u' ' && (Key < u'0' || Key > u'9'))
            Key = 0;
    };

    btnF1->OnClick = [this](TObject* S) {
        btnF1Click(S);
        // The corporate number is the first field: F1 gives it back its
        // value on entry and stays, unless the trade name stands before it.
        if (QApplication::focusWidget() == edtCorporateNo && !(edtSyogo->isVisible() && edtSyogo->isEnabled())) {
            edtCorporateNo->SetText(oldValue);
            return;
        }
        // Moving the focus back triggers the exit handler of the field being left, and that
        // handler restores the old value when F1 was the last key.
        focusPreviousChild();
    };
    btnF4->OnClick = [this](TObject*) { btnF4Click(); };
    btnF10->OnClick = [this](TObject*) { btnF10Click(); };
    btnTb6->OnClick = [this](TObject*) { PrintList(true); };
    btnTb7->OnClick = [this](TObject*) { PrintList(false); };

    // Comes after all controls and handlers are in place, so the create handler can rely on them.
    DoCreate();
}

TFMQBIPJISYAINFO::~TFMQBIPJISYAINFO() { DoDestroy(); }

void TFMQBIPJISYAINFO::Execute()
{
    // The right is read before the modal loop starts. FormShow reads it again when FMenuString is
    // set, and otherwise this value stays in force.
    FIsCanUpdate = CanUpdateMenu(MenuString());
    ShowModal();
}

// Takes the value in a form that RestoreValue can read back; the two methods must keep the same
// branches and the same form for each control. Numbers are kept as text, so the second sex item is
// held as "1".
void TFMQBIPJISYAINFO::RememberValue(TWinControl* C)
{
    if (C == edtYubin)
        oldValue = edtYubin->Zip7();
    else if (C == cmbSex)
        oldValue = QString::number(cmbSex->ItemIndex());
    else if (C == cmbYaku)
        oldValue = cmbYaku->Text();
    else if (C == aaiptBirth)
        oldValue = QString::number(ipjisyaBirthValue(aaiptBirth));
    else if (auto* e = dynamic_cast<TssEdit*>(C))
        oldValue = e->Text();
}

// Reverses RememberValue for the same control. It must run before another field is entered,
// because that entry replaces oldValue.
void TFMQBIPJISYAINFO::RestoreValue(TWinControl* C)
{
    if (C == edtYubin)
        edtYubin->SetZip7(oldValue);
    else if (C == cmbSex)
        cmbSex->SetItemIndex(oldValue.toInt());
    else if (C == cmbYaku)
        cmbYaku->SetText(oldValue);
    else if (C == aaiptBirth)
        ipjisyaSetBirth(aaiptBirth, oldValue.toInt());
    else if (auto* e = dynamic_cast<TssEdit*>(C))
        e->SetText(oldValue);
}

// Both conditions must hold: with PcRole 1 the screen stays read-only even when the menu grants
// the update right.
bool TFMQBIPJISYAINFO::IsEditable() const { return TLK_EXEINFO.PcRole != 1 && FIsCanUpdate; }

void TFMQBIPJISYAINFO::LoadJisyaInfo()
{
    // The codes are padded with zeros: office 12 and company 3 give "00012/003". With office 0
    // only the company part is shown, "003".
    pnlCode->SetCaption(TLK_EXEINFO.OfficeCd != 0
                            ? QStringLiteral("%1/%2").arg(TLK_EXEINFO.OfficeCd, 5, 10, QLatin1Char('0'))
                                  .arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0'))
                            : QStringLiteral("%1").arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0')));
    // Panel and edit both get the name, so either is right whichever one FormShow has made
    // visible.
    pnlSyogo->SetCaption(TLK_EXEINFO.TradeName());
    edtSyogo->SetText(TLK_EXEINFO.TradeName());

    // Reads the control row anew before its columns are taken, so the fields show what is stored
    // now.
    DM_CTRLINFO->Refresh();
    auto S = [](const char* Col) { return DM_CTRLINFO->AsString(QString::fromLatin1(Col)); };
    edtCorporateNo->SetText(S("CORPORATE_NO"));
    edtYubin->SetZip7(S("POSTNO"));
    edtAdrs1->SetText(S("ADDRESS1"));
    edtAdrs2->SetText(S("ADDRESS2"));
    cmbYaku->SetText(S("DAIHYO_POST_NM"));
    edtName->SetText(S("DAIHYO_NM"));
    ipjisyaSetBirth(aaiptBirth, DM_CTRLINFO->AsInteger(QStringLiteral("DAIHYO_BIRTH_YMD")));
    // Any value other than 1 selects the second item.
    cmbSex->SetItemIndex(DM_CTRLINFO->AsInteger(QStringLiteral("IS_MAN")) == 1 ? 0 : 1);
    edtTel->SetText(S("PHONENO"));
    edtFax->SetText(S("FAXNO"));
    edtUrl->SetText(S("URL"));
    edtMail->SetText(S("EMAIL"));

    const TFMQBPRJISYA::TClosing c = TFMQBPRJISYA::ReadClosing();
    // Day 0 stands for the end of the month and is shown as "末"; 20 is shown as "20". Because 0 is
    // a real value here, the HasKessan and HasSimebi flags decide whether the panels stay empty.
    auto day = [](int d) { return d == 0 ? QStringLiteral("末") : QString::number(d); };
    pnlKessanMonth->SetCaption(c.KessanMonth > 0 ? QString::number(c.KessanMonth) : QString());
    pnlKessanDay->SetCaption(c.HasKessan ? day(c.KessanDay) : QString());
    pnlSimebi->SetCaption(c.HasSimebi ? day(c.Simebi) : QString());
}

void TFMQBIPJISYAINFO::FormShow(TObject* Sender)
{
    if (!FMenuString.isEmpty())
        FIsCanUpdate = CanUpdateMenu(FMenuString);
    TFMWGPR_011::FormShow(Sender);
    // The cloud edition outside the demo environment edits the trade name.
    const bool cloud = IsCloudEdition() && !IsDemoEnvironment();
    edtSyogo->SetVisible(cloud);
    pnlSyogo->SetVisible(!cloud);
}

void TFMQBIPJISYAINFO::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    const int variant = GetProgramVariant();
    // Variants 0 and 5 show the company caption and all others the client caption. PrintList makes
    // the same split for its list.
    SetCaption(variant != 0 && variant != 5 ? QStringLiteral("関与先情報") : QStringLiteral("自社情報"));
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    // The F1 button appears only when fields can be entered. F4 is there in both modes, with a
    // different button text number for each.
    if (IsEditable())
        SetFunctionButton(1, 512);
    SetFunctionButton(4, IsEditable() ? 585 : 586);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    if (CanOutputMenu(FMenuString)) {
        SetControlButtonFallback(6, 872, QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
        SetControlButtonFallback(7, 896, QStringLiteral("印刷開始"));
    }
    EndControlButtonUpdate();
    // Overwrites every field with stored values, so it must come before the focus is set and the
    // corporate number is remembered below.
    LoadJisyaInfo();
    if (IsEditable()) {
        pnlInput->SetEnabled(true);
        edtCorporateNo->SetFocus();
        // A refresh while the number has the focus does not enter it again:
        // the number just read is its value on entry.
        oldValue = edtCorporateNo->Text();
    } else {
        pnlInput->SetEnabled(false);
        DspGuideMessage(1045);
    }
}

void TFMQBIPJISYAINFO::mnuitmRefreshClick(TObject* Sender)
{
    // The refresh is the activation again: buttons, values and the focus
    // as when the screen opened. It comes from the menu, not from a key:
    // the field it takes the focus from is not left as by F1.
    SetLastKey(0);
    FormActivate(Sender);
}

void TFMQBIPJISYAINFO::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The base first: Enter is then the last key when the field is left, so
    // a field left after an F1 is not taken back as if left with F1.
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
    // Key is tested after the base has handled it, so Enter acts here only if the base left it at
    // 13. Focus outside pnlInput is left alone, and Enter on a button keeps its own meaning.
    if (Key == 13 && Shift.Empty()) {
        QWidget* f = QApplication::focusWidget();
        if (f && pnlInput->isAncestorOf(f)) {
            // Marks the key as used, so that Enter is not handled a second time after the focus
            // has moved.
            Key = 0;
            if (f == edtMail)
                btnF4Click();
            else
                focusNextChild();
            return;
        }
    }
}

// Blanks around both texts are ignored. An empty number or one equal to Entry passes without a
// message. A changed one must first have 13 characters, so 12 digits get the length message and
// never reach the check digit test.
bool TFMQBIPJISYAINFO::CheckCorporateNo(const QString& Entry)
{
    const QString no = edtCorporateNo->Text().trimmed();
    if (no.isEmpty() || no == Entry.trimmed())
        return true;
    if (no.size() != 13) {
        ErrorMessage(QStringLiteral("法人番号は１３桁で入力してください。"), {dbkOk}, dbkOk, 1026);
        return false;
    }
    if (!TINMCheckDigit::IsValidCorporateNumber(no)) {
        ErrorMessage(QStringLiteral("入力した法人番号に誤りがあります。\n再度入力してください。"), {dbkOk}, dbkOk, 1027);
        return false;
    }
    return true;
}

bool TFMQBIPJISYAINFO::SaveJisyaInfo(bool WithConfirm)
{
    // False here means that nothing was stored and the caller must not go on; callers test
    // IsEditable themselves beforehand.
    if (!IsEditable())
        return false;
    if (WithConfirm) {
        // The two routes treat a refusal differently: Cancel here returns false and the screen
        // stays, while "No" on the other route returns true, so closing or printing goes on
        // without a store.
        if (ConfirmMessage(QStringLiteral("更新します。ＯＫですか？"), {dbkOk, dbkCancel}, dbkOk) != dmrOk)
            return false;
    } else {
        if (edtCorporateNo->hasFocus())
            return true;
        if (ConfirmMessage(QStringLiteral("更新しますか？"), {dbkYes, dbkNo}, dbkYes) != dmrYes)
            return true;
    }
    // The number typed is checked again: a store never writes a number
    // that fails its check digit.
    const QString corp = edtCorporateNo->Text().trimmed();
    // The empty Entry keeps CheckCorporateNo from passing the number as unchanged. A number equal
    // to the stored one is not checked again, so it does not hold up a change to the other fields.
    if (!corp.isEmpty() && corp != DM_CTRLINFO->AsString(QStringLiteral("CORPORATE_NO")).trimmed()
        && !CheckCorporateNo(QString())) {
        edtCorporateNo->SetFocus();
        return false;
    }
    InfoMessage(QStringLiteral("入力された住所等の内容は、納品書等の宛名部分には反映しません。\n"
                               "納品書等の宛名に自社の住所等を印刷したい場合は、印刷様式の設定\n画面で入力してください。"));

    const int birth = ipjisyaBirthValue(aaiptBirth);
    const QString sql = QStringLiteral(
        "UPDATE QB_CTRLINFO SET POSTNO = :POSTNO, ADDRESS1 = :ADDRESS1, ADDRESS2 = :ADDRESS2, "
        "DAIHYO_POST_NM = :DAIHYO_POST_NM, DAIHYO_NM = :DAIHYO_NM, DAIHYO_BIRTH_YMD = :DAIHYO_BIRTH_YMD, "
        "IS_MAN = :IS_MAN, PHONENO = :PHONENO, FAXNO = :FAXNO, URL = :URL, EMAIL = :EMAIL, "
        "CORPORATE_NO = :CORPORATE_NO WHERE REC_NO = 1");
    // The values stand in the order in which the statement names its parameters. A new column has
    // to go to the same position in both.
    const QVariantList params{edtYubin->Zip7().trimmed(),
                              edtAdrs1->Text(),
                              edtAdrs2->Text(),
                              cmbYaku->Text(),
                              edtName->Text(),
                              birth,
                              cmbSex->ItemIndex() == 1 ? 0 : 1,
                              edtTel->Text(),
                              edtFax->Text(),
                              edtUrl->Text(),
                              edtMail->Text(),
                              corp};
    TFDConnection* conn = ipjisyaConnection();
    try {
        // Thrown inside the try block, so a missing connection is reported the same way as a
        // failed update.
        if (!conn)
            throw Exception(QStringLiteral("会社データベースに接続されていません。"));
        conn->StartTransaction();
        // Exactly one row, REC_NO 1, must be changed. Any other count is treated as an error, so a
        // missing control row does not pass for a successful store.
        if (conn->ExecSQL(sql, params) != 1)
            RaiseRowChangedError(sql);
        // The update flag and the log entry are each skipped when their data module does not
        // exist; the control row is stored all the same. Both come before the commit, so an
        // exception from either one keeps the commit from being reached.
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate();
        if (DMInternalControl)
            TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, DMInternalControl->MenuIDtoSeq(FMenuString),
                                                  ipjisyaLogKindSetting, QString(), GetNow(), 0);
        conn->Commit();
    } catch (const std::exception& E) {
        ShowStoreError(this, conn, E, 227, 228);
        // Only the data module is read again. The fields are not reloaded, so the user's input is
        // still there for another try.
        DM_CTRLINFO->Refresh();
        return false;
    }
    // Brings the data module up to the stored row; the next store compares the corporate number
    // against it.
    DM_CTRLINFO->Refresh();
    // The cloud edition's trade name lives in the management database,
    // which this installation does not have; the session keeps the name.
    if (edtSyogo->isVisible()) {
        const QString name = ipjisyaTrimRight(edtSyogo->Text());
        // An unchanged name is not set again. The control row is already committed at this point,
        // so an error here is shown but the method still returns true.
        if (name != TLK_EXEINFO.TradeName()) {
            try {
                TLK_EXEINFO.SetTradeName(name);
            } catch (const Exception& E) {
                QBErrorBox(E.Message());
            }
        }
    }
    return true;
}

void TFMQBIPJISYAINFO::btnF4Click()
{
    // The first argument marks the F4 route, and the lambda passes the flag it receives on as
    // WithConfirm. Enter in the e-mail field comes here too.
    StoreAndClose(true, IsEditable(), [this](bool ByF4) { return SaveJisyaInfo(ByF4); });
}

void TFMQBIPJISYAINFO::btnF10Click()
{
    // Same path as F4 but with false, which leads to the yes/no question of the closing route.
    StoreAndClose(false, IsEditable(), [this](bool ByF4) { return SaveJisyaInfo(ByF4); });
}

void TFMQBIPJISYAINFO::PrintList(bool Preview)
{
    if (!CanOutputMenu(FMenuString))
        return;
    if (IsEditable()) {
        // Input is offered for storing before the list is made. CanChangeFocus is asked first, and
        // a false from either call ends the method with nothing printed.
        if (!CanChangeFocus() || !SaveJisyaInfo(false))
            return;
    }
    // The unique_ptr destroys the list when the method ends, although the screen is passed as its
    // owner. Without it a list would stay with the screen for each print.
    std::unique_ptr<TFMQBPRJISYA> list(TFMQBPR_001::Create<TFMQBPRJISYA>(this));
    list->SetMenuString(FMenuString);
    if (Preview)
        BeginPreview();
    // Variant 3, for example, passes 100, while variants 0 and 5 pass 150. For a preview, the call
    // has to stand between BeginPreview and EndPreview.
    list->Execute(GetProgramVariant() != 0 && GetProgramVariant() != 5 ? 100 : 150);
    if (Preview)
        EndPreview();
}
