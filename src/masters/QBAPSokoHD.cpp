/*
 * Lets the user edit a warehouse search (name part, code range, stock kinds, a customer and a
 * supplier) in the structure the caller passed. Execute fills the fields, blocks in ShowModal and
 * returns FResult; meanwhile btnOKClick writes the fields back through FSearch and sets 13, while
 * every other way of closing leaves the structure alone. The four code fields share one saved
 * text, taken on entry and put back on F1 or a refused value. FormKeyDown records the key before
 * it moves the focus, because the exit handlers read it to tell F1 from an ordinary exit.
 */
#include "masters/QBAPSokoHD.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBSLSIIRE.h"
#include "masters/QBSLTOKU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"

#include <QGroupBox>
#include <algorithm>

// The static inside the function is built on first use and returned by reference, so a function
// assigned once serves every later dialog. While it is empty it tests false, and PickPartner opens
// its own list.
TQBAPSokoHDPickFunc& QBAPSokoHDPickCustomer()
{
    static TQBAPSokoHDPickFunc f;
    return f;
}

namespace {
// The caption sits 3 pixels below the given Y to line up with an edit placed at the same Y: row 54
// puts the label at 57.
TLabel* SokoLabel(TComponent* Owner, QWidget* Parent, const QString& Caption, int X, int Y, int W = 70)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Caption);
    l->SetBounds(X, Y + 3, W, 20);
    return l;
}

// Codes have at most six digits and are shown zero-filled, so 12 reads 000012. Blank has to stay
// possible, since a blank code means no condition.
TssEdit* SokoCodeEdit(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y)
{
    auto* e = new TssEdit(Owner, Parent);
    e->SetName(Name);
    e->SetInputMode(imNumeric);
    e->SetMaxLenSeisu(6);
    e->SetMaxLenMoji(6);
    e->SetNumSpaceOK(true);
    e->SetNumFormat(QStringLiteral("000000"));
    e->SetBounds(X, Y, 70, 24);
    return e;
}
} // namespace

TFMQBAPSokoHD::TFMQBAPSokoHD(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPSokoHD"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPSokoHD"));
    SetCaption(QStringLiteral("検索条件指定"));
    resize(470, 330);

    grpCond = new QGroupBox(QStringLiteral(" 検索条件 "), this);
    grpCond->setObjectName(QStringLiteral("grpCond"));
    grpCond->setGeometry(8, 8, 454, 270);
    SokoLabel(this, grpCond, QStringLiteral("倉庫名"), 12, 24);
    edtName = new TssEdit(this, grpCond);
    edtName->SetName(QStringLiteral("edtName"));
    edtName->SetInputMode(imX_Konzai);
    edtName->SetMaxLenMoji(12);
    edtName->SetBounds(90, 24, 200, 24);
    SokoLabel(this, grpCond, QStringLiteral("コード"), 12, 54);
    edtCodeS = SokoCodeEdit(this, grpCond, QStringLiteral("edtCodeS"), 90, 54);
    SokoLabel(this, grpCond, QStringLiteral("～"), 166, 54, 20);
    edtCodeE = SokoCodeEdit(this, grpCond, QStringLiteral("edtCodeE"), 190, 54);

    // The stock kinds and partner fields share one panel, so Execute can hide them together and
    // FieldOrder can test a single widget.
    pnlAzuStock = new TPanel(this, grpCond);
    pnlAzuStock->SetName(QStringLiteral("pnlAzuStock"));
    pnlAzuStock->SetBevelOuter(TPanelBevel::bvNone);
    pnlAzuStock->SetBounds(4, 84, 446, 180);
    SokoLabel(this, pnlAzuStock, QStringLiteral("在庫区分"), 8, 4);
    cbxJisha = new TssCheckBox(this, pnlAzuStock);
    cbxJisha->SetName(QStringLiteral("cbxJisha"));
    cbxJisha->SetCaption(QStringLiteral("自社在庫用"));
    cbxJisha->SetBounds(86, 4, 110, 22);
    cbxTokui = new TssCheckBox(this, pnlAzuStock);
    cbxTokui->SetName(QStringLiteral("cbxTokui"));
    cbxTokui->SetCaption(QStringLiteral("得意先在庫用"));
    cbxTokui->SetBounds(86, 30, 120, 22);
    cbxSire = new TssCheckBox(this, pnlAzuStock);
    cbxSire->SetName(QStringLiteral("cbxSire"));
    cbxSire->SetCaption(QStringLiteral("仕入先在庫用"));
    cbxSire->SetBounds(86, 56, 120, 22);

    SokoLabel(this, pnlAzuStock, QStringLiteral("得意先"), 8, 90);
    edtToku = SokoCodeEdit(this, pnlAzuStock, QStringLiteral("edtToku"), 86, 90);
    btnToku = new TssButton(this, pnlAzuStock);
    btnToku->SetName(QStringLiteral("btnToku"));
    btnToku->SetCaption(QStringLiteral("一覧"));
    btnToku->SetBounds(160, 90, 44, 24);
    pnlTokuNm = new TPanel(this, pnlAzuStock);
    pnlTokuNm->SetName(QStringLiteral("pnlTokuNm"));
    pnlTokuNm->SetBevelOuter(TPanelBevel::bvLowered);
    pnlTokuNm->SetBounds(208, 90, 230, 24);
    SokoLabel(this, pnlAzuStock, QStringLiteral("仕入先"), 8, 122);
    edtSire = SokoCodeEdit(this, pnlAzuStock, QStringLiteral("edtSire"), 86, 122);
    btnSire = new TssButton(this, pnlAzuStock);
    btnSire->SetName(QStringLiteral("btnSire"));
    btnSire->SetCaption(QStringLiteral("一覧"));
    btnSire->SetBounds(160, 122, 44, 24);
    pnlSireNm = new TPanel(this, pnlAzuStock);
    pnlSireNm->SetName(QStringLiteral("pnlSireNm"));
    pnlSireNm->SetBevelOuter(TPanelBevel::bvLowered);
    pnlSireNm->SetBounds(208, 122, 230, 24);

    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("検索実行"));
    btnOK->SetBounds(240, 288, 104, 30);
    btnF10 = new TssButton(this, this);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->SetCaption(QStringLiteral("閉じる"));
    btnF10->SetBounds(352, 288, 104, 30);
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    btnF10->OnClick = [this](TObject*) { btnCloseClick(); };

    // Each handler captures the pointer by value, because the loop variable is gone by the time
    // the handler runs.
    for (TssEdit* e : {edtCodeS, edtCodeE}) {
        e->OnEnter = [this, e](TObject*) { CodeEnter(e); };
        e->OnExit = [this, e](TObject*) { CodeExit(e); };
    }
    // Partner fields save the name along with the code, so that PartnerExit can restore both as a
    // matching pair. The last key is cleared so that an earlier F1 cannot affect the next exit.
    edtToku->OnEnter = [this](TObject*) {
        FOldText = edtToku->Text();
        FOldName = pnlTokuNm->Caption();
        SetLastKey(0);
    };
    edtToku->OnExit = [this](TObject*) { PartnerExit(true); };
    edtSire->OnEnter = [this](TObject*) {
        FOldText = edtSire->Text();
        FOldName = pnlSireNm->Caption();
        SetLastKey(0);
    };
    edtSire->OnExit = [this](TObject*) { PartnerExit(false); };
    btnToku->OnClick = [this](TObject*) { PickPartner(true); };
    btnSire->OnClick = [this](TObject*) { PickPartner(false); };
    // Runs last, when the controls and handlers exist. Virtual overrides of this class cannot be
    // reached from the base constructor.
    DoCreate();
}

TFMQBAPSokoHD::~TFMQBAPSokoHD()
{
    // Called here while this class's part of the object still exists; in the base destructor its
    // overrides would no longer be reached.
    DoDestroy();
}

// The caller's structure is borrowed only until ShowModal returns. LK_SokoTypes decides which
// kinds can be changed, while the kinds inside the structure decide which are ticked.
Word TFMQBAPSokoHD::Execute(TSokoSearch& LK_SokoSearch, TSokoTypes LK_SokoTypes)
{
    FSearch = &LK_SokoSearch;
    FResult = 0;
    const TSokoSearch& s = LK_SokoSearch;
    // Zero means an open end of the range and is shown blank, not as 000000.
    edtCodeS->SetText(s.SokoCD_ST > 0 ? QStringLiteral("%1").arg(s.SokoCD_ST, 6, 10, QLatin1Char('0')) : QString());
    edtCodeE->SetText(s.SokoCD_ED > 0 ? QStringLiteral("%1").arg(s.SokoCD_ED, 6, 10, QLatin1Char('0')) : QString());
    const char16_t* b = s.SokoNm;
    // The name is a fixed array, so the search for its terminator stops after 25 units even if
    // none is found.
    edtName->SetText(QString::fromUtf16(b, std::find(b, b + 25, u'\0') - b));
    // Without the control data the consignment part stays hidden. Its check boxes are still loaded
    // below, so btnOKClick hands the kinds back as they came.
    const bool azu = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_AZU_STOCK")) == 1;
    pnlAzuStock->setVisible(azu);
    cbxJisha->SetChecked(s.SokoTypes.Contains(stJisha));
    cbxTokui->SetChecked(s.SokoTypes.Contains(stTokui));
    cbxSire->SetChecked(s.SokoTypes.Contains(stSire));
    cbxJisha->SetEnabled(LK_SokoTypes.Contains(stJisha));
    cbxTokui->SetEnabled(LK_SokoTypes.Contains(stTokui));
    cbxSire->SetEnabled(LK_SokoTypes.Contains(stSire));
    // The partner fields go grey with their kind.
    const bool toku = LK_SokoTypes.Contains(stTokui);
    const bool sire = LK_SokoTypes.Contains(stSire);
    for (QWidget* w : std::initializer_list<QWidget*>{edtToku, btnToku, pnlTokuNm})
        w->setEnabled(toku);
    for (QWidget* w : std::initializer_list<QWidget*>{edtSire, btnSire, pnlSireNm})
        w->setEnabled(sire);
    // The edit's own colour stands in every state, so a switched-off code
    // field is painted grey itself.
    edtToku->SetColor(toku ? clWindow : clBtnFace);
    edtSire->SetColor(sire ? clWindow : clBtnFace);
    // Cleared first because SetPartner writes nothing when a code is not found; otherwise values
    // from an earlier Execute would remain.
    edtToku->SetText(QString());
    pnlTokuNm->SetCaption(QString());
    edtSire->SetText(QString());
    pnlSireNm->SetCaption(QString());
    if (s.TokuCD > 0)
        SetPartner(true, s.TokuCD);
    if (s.SireCD > 0)
        SetPartner(false, s.SireCD);
    ShowModal();
    // Dropped as soon as the dialog closes, since the structure belongs to the caller. btnOKClick
    // does nothing while it is null.
    FSearch = nullptr;
    return FResult;
}

// Writes code and name together or, when the code is not found, touches neither. The caller then
// decides: Execute leaves the fields blank, PartnerExit restores the old pair and PickPartner
// clears the code.
bool TFMQBAPSokoHD::SetPartner(bool IsToku, int Code)
{
    TssEdit* e = IsToku ? edtToku : edtSire;
    TPanel* p = IsToku ? pnlTokuNm : pnlSireNm;
    QString nm, branch;
    const bool found = DMQB_MASTER
                       && (IsToku ? DMQB_MASTER->GetName_TOKUMSTR(Code, nm, branch, true)
                                  : DMQB_MASTER->GetName_SIREMSTR(Code, nm, branch, true));
    if (!found)
        return false;
    e->SetText(QStringLiteral("%1").arg(Code, 6, 10, QLatin1Char('0')));
    p->SetCaption(nm);
    return true;
}

void TFMQBAPSokoHD::CodeEnter(TssEdit* Edit)
{
    FOldText = Edit->Text();
    SetLastKey(0);
}

// A range end needs no lookup: a negative value is refused, and zero becomes blank so that the
// field shows what the search will use.
void TFMQBAPSokoHD::CodeExit(TssEdit* Edit)
{
    if (LastKey() == VK_F1) {
        Edit->SetText(FOldText);
        return;
    }
    // Blank text is taken as zero without asking the edit for a number.
    const int v = Edit->Text().trimmed().isEmpty() ? 0 : Edit->AsInteger();
    if (v < 0) {
        Edit->SetText(FOldText);
        // Taken back within the exit, as the partner codes are: "検索実行"
        // sees the field refuse and does not search.
        Edit->SetFocus();
        return;
    }
    if (v == 0)
        Edit->SetText(QString());
}

void TFMQBAPSokoHD::PartnerExit(bool IsToku)
{
    // Opening the selection list can take the focus from the code field. Checking a half-typed
    // code at that moment would restore the old one underneath the list.
    if (FPicking)
        return;
    TssEdit* e = IsToku ? edtToku : edtSire;
    TPanel* p = IsToku ? pnlTokuNm : pnlSireNm;
    if (LastKey() == VK_F1) {
        e->SetText(FOldText);
        p->SetCaption(FOldName);
        return;
    }
    const int v = e->Text().trimmed().isEmpty() ? 0 : e->AsInteger();
    // An emptied or zero code removes the partner condition, so the name must go with it.
    if (v <= 0) {
        e->SetText(QString());
        p->SetCaption(QString());
        return;
    }
    if (!SetPartner(IsToku, v)) {
        e->SetText(FOldText);
        p->SetCaption(FOldName);
        // Taken back within the exit, so that "検索実行" sees the field
        // refuse and does not search with the code put back.
        e->SetFocus();
    }
}

// Serves both the list buttons and F2. The code goes in as the starting value and comes back as
// the choice, and counts only when the list answers 13.
void TFMQBAPSokoHD::PickPartner(bool IsToku)
{
    TssEdit* e = IsToku ? edtToku : edtSire;
    if (!e->isEnabled())
        return;
    int code = e->Text().trimmed().isEmpty() ? 0 : e->AsInteger();
    Word r = 0;
    // Must be set before a list opens and cleared before the focus goes back, so that PartnerExit
    // skips the exits in between but checks later ones.
    FPicking = true;
    if (IsToku) {
        if (QBAPSokoHDPickCustomer()) {
            r = QBAPSokoHDPickCustomer()(this, code);
        } else {
            TFMQBSLTOKU list(this);
            r = list.Execute(true, QStringLiteral("ALL"), code);
        }
    } else {
        TFMQBSLSIIRE list(this);
        r = list.Execute(true, QStringLiteral("ALL"), code);
    }
    FPicking = false;
    if (r == 13) {
        // Validated as if typed.
        if (!SetPartner(IsToku, code))
            e->SetText(QString());
    }
    e->setFocus();
}

// CanChangeFocus comes first, so a field that refuses its value stops the search before anything
// is written to the caller's structure.
void TFMQBAPSokoHD::btnOKClick()
{
    if (!CanChangeFocus() || !FSearch)
        return;
    TSokoSearch& s = *FSearch;
    s.SokoCD_ST = edtCodeS->Text().trimmed().isEmpty() ? 0 : edtCodeS->AsInteger();
    s.SokoCD_ED = edtCodeE->Text().trimmed().isEmpty() ? 0 : edtCodeE->AsInteger();
    // The name is cut to 24 characters, which leaves the last of the 25 units read by Execute for
    // the terminator.
    StrToFixed(s.SokoNm, 24, edtName->Text().left(24));
    // Built from an empty set, so an unticked kind is dropped even if the caller had passed it in.
    TSokoTypes t;
    if (cbxJisha->Checked())
        t.Include(stJisha);
    if (cbxTokui->Checked())
        t.Include(stTokui);
    if (cbxSire->Checked())
        t.Include(stSire);
    s.SokoTypes = t;
    s.TokuCD = edtToku->Text().trimmed().isEmpty() ? 0 : edtToku->AsInteger();
    s.SireCD = edtSire->Text().trimmed().isEmpty() ? 0 : edtSire->AsInteger();
    FResult = 13;
    Close();
}

void TFMQBAPSokoHD::btnCloseClick()
{
    FResult = 0;
    Close();
}

// The walk of Enter and F1. The list buttons are left out on purpose of this order, and the
// consignment fields count only while their panel is visible, which in Qt also requires the dialog
// itself to be shown.
QList<QWidget*> TFMQBAPSokoHD::FieldOrder() const
{
    QList<QWidget*> order{edtName, edtCodeS, edtCodeE};
    if (pnlAzuStock->isVisible())
        order << cbxJisha << cbxTokui << cbxSire << edtToku << edtSire;
    order << btnOK;
    return order;
}

// Steps from the focused field to the next one that is enabled and visible. With the customer
// switched off, Enter on cbxSire (index 5) passes edtToku (6) and lands on edtSire (7).
void TFMQBAPSokoHD::MoveFocus(bool Forward)
{
    const QList<QWidget*> order = FieldOrder();
    QWidget* f = focusWidget();
    int i = int(order.indexOf(f));
    if (i < 0) {
        // A "一覧" button, reached by Tab or a click, steps back to its code.
        if (!Forward && (f == btnToku || f == btnSire))
            (f == btnToku ? edtToku : edtSire)->setFocus();
        return;
    }
    // F1 on the first code field does nothing.
    if (!Forward && f == edtCodeS)
        return;
    for (;;) {
        i += Forward ? 1 : -1;
        // Running off either end leaves the focus where it is; the walk does not wrap round.
        if (i < 0 || i >= order.size())
            return;
        if (order.at(i)->isEnabled() && order.at(i)->isVisible())
            break;
    }
    order.at(i)->setFocus();
}

// Handled keys are set to 0 before acting, so they are not processed again afterwards. Keys held
// with Shift, Ctrl or Alt go straight to the base form.
void TFMQBAPSokoHD::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Shift.Empty()) {
        if (Key == VK_F4) {
            Key = 0;
            btnOKClick();
            return;
        }
        if (Key == VK_F10 || Key == VK_ESCAPE) {
            Key = 0;
            btnCloseClick();
            return;
        }
        if (Key == VK_F2 && (focusWidget() == edtToku || focusWidget() == edtSire)) {
            Key = 0;
            PickPartner(focusWidget() == edtToku);
            return;
        }
        if (Key == VK_F1) {
            // The key must be recorded before the move: the exit handler runs inside setFocus and
            // restores the old value only if it sees F1. It is cleared afterwards so that a later
            // exit by mouse is not taken for F1.
            SetLastKey(VK_F1);
            Key = 0;
            MoveFocus(false);
            SetLastKey(0);
            return;
        }
        // Enter from a field takes the dialog's own walk, which passes over
        // the "一覧" buttons; on a button it goes on as the base lets it,
        // without pressing it.
        if (Key == VK_RETURN && !dynamic_cast<TButton*>(focusWidget()) && FieldOrder().contains(focusWidget())) {
            Key = 0;
            SetLastKey(13);
            MoveFocus(true);
            return;
        }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
