/*
 * Holds the two lists of layouts as plain vectors, FLeft and FRight, and treats the list boxes as
 * a view refilled from them. Execute loads the vectors from the database, fills the boxes and runs
 * the dialog. A list button goes through Operate, which copies the boxes' selection into the
 * entries, changes the vectors and rebuilds the boxes. Nothing is written before OkClick, which
 * checks the update right and the lists, stores both vectors and sets the result that Execute
 * returns.
 */
#include "designer/QBDspLayoutForm.h"

#include "controls/ssButtons.h"
#include "controls/ssControlMaker.h"
#include "core/TDMQB_MASTER.h"
#include "designer/QBDMDesignForm.h"
#include "designer/QBDesignDialogParts.h"
#include "designer/QBDesignPackageMessages.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QListWidget>
#include <algorithm>

namespace {

namespace Msg = DesignPackageMsg;

// Names are cut when they are read. Store writes back no name, so a longer stored name stays
// whole.
constexpr int kDspNameLength = 40;

// The hook is a function-local static, empty at first and shared by all instances of the form, so
// it stays set until it is replaced.
TFMQBDspLayoutForm::TShowModalFunc& DspModalFunc()
{
    static TFMQBDspLayoutForm::TShowModalFunc F;
    return F;
}

QListWidget* MakeDspList(QWidget* Parent, const QString& Name, int Left)
{
    auto* l = new QListWidget(Parent);
    l->setObjectName(Name);
    l->setGeometry(Left, 40, 250, 320);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return l;
}

TPanel* MakeDspHeader(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int Left)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetName(Name);
    p->SetCaption(Caption);
    p->SetBounds(Left, 14, 250, 24);
    p->SetColor(TColor(3168521));
    TFont f = p->Font();
    f.Color = clWhite;
    p->SetFont(f);
    return p;
}

} // namespace

void TFMQBDspLayoutForm::SetShowModalFunc(TShowModalFunc Func) { DspModalFunc() = std::move(Func); }

TFMQBDspLayoutForm::TFMQBDspLayoutForm(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBDspLayoutForm"));
    setProperty("QBClassName", QStringLiteral("TFMQBDspLayoutForm"));
    SetCaption(QStringLiteral("印刷フォームの表示設定"));
    SetClientSize(660, 430);
    pnlLeft = MakeDspHeader(this, this, QStringLiteral("pnlLeft"), QStringLiteral("システムで利用するフォーム"), 12);
    pnlRight = MakeDspHeader(this, this, QStringLiteral("pnlRight"), QStringLiteral("システムで利用しないフォーム"), 398);
    lstLeft = MakeDspList(this, QStringLiteral("lstLeft"), 12);
    lstRight = MakeDspList(this, QStringLiteral("lstRight"), 398);
    const TssControlMaker make{this, 30};
    btnTop = make.button(this, "btnTop", QStringLiteral("先頭へ"), 270, 40, 60);
    btnUp = make.button(this, "btnUp", QStringLiteral("上へ"), 270, 76, 60);
    btnDown = make.button(this, "btnDown", QStringLiteral("下へ"), 270, 112, 60);
    btnLast = make.button(this, "btnLast", QStringLiteral("最後へ"), 270, 148, 60);
    btnToRight = make.button(this, "btnToRight", QStringLiteral(">"), 340, 200, 48);
    btnAllToRight = make.button(this, "btnAllToRight", QStringLiteral(">>"), 340, 236, 48);
    btnToLeft = make.button(this, "btnToLeft", QStringLiteral("<"), 340, 290, 48);
    btnAllToLeft = make.button(this, "btnAllToLeft", QStringLiteral("<<"), 340, 326, 48);
    btnOK = make.button(this, "btnOK", QStringLiteral("ＯＫ"), 430, 380, 100);
    btnCancel = make.button(this, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 542, 380, 100);

    // The order buttons and ">" act only on a selection of the left list,
    // "<" only on one of the right list.
    auto leftSelected = [this] { return !lstLeft->selectedItems().isEmpty(); };
    // The guard asks the list box, because the entries' Selected flags lag behind it until Operate
    // copies the selection.
    btnTop->OnClick = [this, leftSelected](TObject*) {
        if (leftSelected())
            Operate([this] { MoveTop(FLeft); }, lstLeft);
    };
    btnUp->OnClick = [this, leftSelected](TObject*) {
        if (leftSelected())
            Operate([this] { MoveUp(FLeft); }, lstLeft);
    };
    btnDown->OnClick = [this, leftSelected](TObject*) {
        if (leftSelected())
            Operate([this] { MoveDown(FLeft); }, lstLeft);
    };
    btnLast->OnClick = [this, leftSelected](TObject*) {
        if (leftSelected())
            Operate([this] { MoveLast(FLeft); }, lstLeft);
    };
    // Focus stays on the left list, where MoveSelected marks a neighbour of the removed entries,
    // so repeated presses move one layout after another.
    btnToRight->OnClick = [this, leftSelected](TObject*) {
        if (leftSelected())
            Operate([this] { MoveSelected(FLeft, FRight); }, lstLeft);
    };
    btnAllToRight->OnClick = [this](TObject*) { Operate([this] { MoveAll(FLeft, FRight); }, lstRight); };
    btnToLeft->OnClick = [this](TObject*) {
        if (!lstRight->selectedItems().isEmpty())
            Operate([this] { MoveSelected(FRight, FLeft); }, lstRight);
    };
    btnAllToLeft->OnClick = [this](TObject*) { Operate([this] { MoveAll(FRight, FLeft); }, lstLeft); };
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    btnCancel->OnClick = [this](TObject*) {
        SetModalResult(mrCancel);
        Close();
    };
    DesignDialog::ChainTabOrder({lstLeft, btnTop, btnUp, btnDown, btnLast, btnToRight, btnAllToRight, btnToLeft,
                                 btnAllToLeft, lstRight, btnOK, btnCancel});
    DoCreate();
}

TFMQBDspLayoutForm::~TFMQBDspLayoutForm() { DoDestroy(); }

// wRet is cleared first, so a form used twice cannot return the 13 of its earlier run. If reading
// fails, the error is shown and 0 returned without opening the dialog.
Word TFMQBDspLayoutForm::Execute(int LK_KndLayout)
{
    wRet = 0;
    Now_KndLayout = LK_KndLayout;
    try {
        ReadRows();
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()));
        return wRet;
    }
    FromEntries();
    lstLeft->setFocus();
    if (DspModalFunc())
        DspModalFunc()(this);
    else
        ShowModal();
    return wRet;
}

// Splits the rows of one kind by IS_AVAILABLE: 1 goes to the left list, another value to the
// right. LAYOUT_SEQ settles ties in DSP_ORDER, so the order is fixed. Both vectors are emptied
// first, so a second Execute starts afresh.
void TFMQBDspLayoutForm::ReadRows()
{
    FLeft.clear();
    FRight.clear();
    TFDQuery Q;
    Q.Connection = MasterStoreConn();
    Q.SQL->SetText(QStringLiteral("SELECT LAYOUT_SEQ, LAYOUT_NM, IS_AVAILABLE FROM QB_PRLAYOUT WHERE KND_LAYOUT = :K"
                                  " AND LAYOUT_SEQ > 0 AND IS_MUKO = 0 ORDER BY IS_AVAILABLE DESC, DSP_ORDER, LAYOUT_SEQ"));
    Q.ParamByName(QStringLiteral("K"))->SetAsInteger(Now_KndLayout);
    Q.Open();
    for (; !Q.Eof(); Q.Next()) {
        TDspLayoutRec r;
        r.LAYOUT_SEQ = Q.FieldByName(QStringLiteral("LAYOUT_SEQ"))->GetAsInteger();
        r.LAYOUT_NM = Q.FieldByName(QStringLiteral("LAYOUT_NM"))->GetAsString().left(kDspNameLength);
        (Q.FieldByName(QStringLiteral("IS_AVAILABLE"))->GetAsInteger() == 1 ? FLeft : FRight).push_back(r);
    }
}

// ---- the operations ---------------------------------------------------------------------------

void TFMQBDspLayoutForm::MoveTop(TDspLayoutList& L)
{
    // The partition is stable, so both groups keep their inner order: with B and D selected, A B C
    // D becomes B D A C.
    std::stable_partition(L.begin(), L.end(), [](const TDspLayoutRec& R) { return R.Selected; });
}

void TFMQBDspLayoutForm::MoveLast(TDspLayoutList& L)
{
    std::stable_partition(L.begin(), L.end(), [](const TDspLayoutRec& R) { return !R.Selected; });
}

void TFMQBDspLayoutForm::MoveUp(TDspLayoutList& L)
{
    // Walking forward moves a selected entry one place at most, and a block already at the top
    // stays put. With B and C selected, A B C becomes B A C at i = 1 and B C A at i = 2.
    for (std::size_t i = 1; i < L.size(); ++i)
        if (L[i].Selected && !L[i - 1].Selected)
            std::swap(L[i], L[i - 1]);
}

void TFMQBDspLayoutForm::MoveDown(TDspLayoutList& L)
{
    // Walks backward for the same reason. The decrement in the condition makes the first index
    // size - 2, so i + 1 stays in range, and a list of none or one entry skips the loop. With A
    // and B selected, A B C becomes A C B, then C A B.
    for (std::size_t i = L.size() > 1 ? L.size() - 1 : 0; i-- > 0;)
        if (L[i].Selected && !L[i + 1].Selected)
            std::swap(L[i], L[i + 1]);
}

void TFMQBDspLayoutForm::MoveSelected(TDspLayoutList& From, TDspLayoutList& To)
{
    const std::size_t none = From.size();
    std::size_t first = none;
    TDspLayoutList keep;
    for (std::size_t i = 0; i < From.size(); ++i) {
        if (From[i].Selected) {
            first = std::min(first, i);
            TDspLayoutRec r = From[i];
            r.Selected = false;
            To.push_back(r);
        } else {
            keep.push_back(From[i]);
        }
    }
    From = std::move(keep);
    if (first == none || From.empty())
        return;
    // With B and D of A B C D moved, first is 1 and A C remain, so C is selected. If just the last
    // of two entries was moved, first is 1 with one entry left, and the minimum gives index 0.
    From[std::min(first, From.size() - 1)].Selected = true;
}

// From and To must be different lists: appending to the vector being walked would invalidate the
// loop's iterators.
void TFMQBDspLayoutForm::MoveAll(TDspLayoutList& From, TDspLayoutList& To)
{
    for (TDspLayoutRec r : From) {
        r.Selected = false;
        To.push_back(r);
    }
    From.clear();
}

// Relies on row i of a box showing entry i of its vector, as FromEntries builds them. The double
// bound protects against unequal lengths.
void TFMQBDspLayoutForm::ToEntries()
{
    for (auto [list, box] : {std::pair{&FLeft, lstLeft}, std::pair{&FRight, lstRight}})
        for (int i = 0; i < int(list->size()) && i < box->count(); ++i)
            (*list)[std::size_t(i)].Selected = box->item(i)->isSelected();
}

void TFMQBDspLayoutForm::FromEntries()
{
    for (auto [list, box] : {std::pair{&FLeft, lstLeft}, std::pair{&FRight, lstRight}}) {
        box->clear();
        for (const TDspLayoutRec& r : *list) {
            auto* item = new QListWidgetItem(r.LAYOUT_NM, box);
            item->setData(Qt::UserRole, r.LAYOUT_SEQ);
            item->setSelected(r.Selected);
            // The Current flag moves the keyboard position without touching the selection; the
            // plain call would select this item alone. With several selected entries the last
            // becomes current.
            if (r.Selected)
                box->setCurrentItem(item, QItemSelectionModel::Current);
        }
    }
}

// The order matters: Op works on the Selected flags, so they are fetched before it runs, and
// refilling the boxes first would lose the user's selection.
void TFMQBDspLayoutForm::Operate(const std::function<void()>& Op, QListWidget* FocusAfter)
{
    ToEntries();
    Op();
    FromEntries();
    FocusAfter->setFocus();
}

// ---- OK ---------------------------------------------------------------------------------------

bool TFMQBDspLayoutForm::CheckLists()
{
    if (FLeft.empty()) {
        InfoMessage(Msg::SelectUsed);
        return false;
    }
    TFDConnection* c = MasterStoreConn();
    auto inLeft = [this](int Seq) {
        return std::any_of(FLeft.begin(), FLeft.end(), [Seq](const TDspLayoutRec& R) { return R.LAYOUT_SEQ == Seq; });
    };
    // Asks the database for the name, so the message shows it uncut, unlike the names in the
    // lists.
    auto nameOf = [c](int Seq) {
        return c->ExecSQLScalar(QStringLiteral("SELECT LAYOUT_NM FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {Seq}).toString();
    };
    // The customers' own choices first, then the company's normal forms.
    if (Now_KndLayout == dlkDelivery || Now_KndLayout == dlkInvoice) {
        const QString sql = Now_KndLayout == dlkDelivery
                                ? QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE DLV_LAYOUT_SEQ = :S")
                                : QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE BIL_LAYOUT_SEQ = :S");
        for (const TDspLayoutRec& r : FRight)
            if (c->ExecSQLScalar(sql, {r.LAYOUT_SEQ}).toInt() > 0) {
                ErrorMessage(Msg::UsedByCustomer.arg(r.LAYOUT_NM), {dbkOk}, dbkOk, Msg::ErrUsedByCustomer);
                return false;
            }
    }
    // Tests one normal form by its number; true lets the store go on. With 3 and 5 in the left
    // list and 7 in the right, a setting of 5 or 9 passes, while 7 raises the error. A missing or
    // null setting passes too.
    auto checkNormal = [&](const QString& Sql, int ErrNo) {
        const QVariant v = c->ExecSQLScalar(Sql);
        if (!v.isValid() || v.isNull())
            return true;
        const int seq = v.toInt();
        // A normal form that is in neither list (void, or no stored
        // layout) is not this dialog's to check.
        const bool inRight = std::any_of(FRight.begin(), FRight.end(),
                                         [seq](const TDspLayoutRec& R) { return R.LAYOUT_SEQ == seq; });
        if (inLeft(seq) || !inRight)
            return true;
        ErrorMessage(Msg::NormalForm.arg(nameOf(seq)), {dbkOk}, dbkOk, ErrNo);
        return false;
    };
    if (Now_KndLayout == dlkDelivery)
        return checkNormal(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_DVSTYLE WHERE DENPYO_SEQ = 0 AND MEISAI_NO = 0"),
                           Msg::ErrNormalForm);
    if (Now_KndLayout == dlkInvoice)
        return checkNormal(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_BLSTYLE WHERE BIL_SEQ = 0"), Msg::ErrNormalForm);
    if (Now_KndLayout == dlkEstimate)
        return checkNormal(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_ESSTYLE WHERE EST_SEQ = 0"), Msg::ErrNormalForm)
               && checkNormal(QStringLiteral("SELECT HYOSI_LAYOUT_SEQ FROM QB_ESSTYLE WHERE EST_SEQ = 0"),
                              Msg::ErrNormalCover);
    return true;
}

bool TFMQBDspLayoutForm::Store()
{
    // The master lock is taken before the first UPDATE. DSP_ORDER starts at 1 again in each list:
    // left 7, 3 and right 5 store availability and order as (1, 1), (1, 2) and (0, 1), which
    // ReadRows later sorts back into the same lists.
    return RunMasterWrite(TFmQBDMDesignForm::DesignerMenuId(), QStringLiteral("印刷フォームの表示設定"),
                          [this](TFDConnection* Conn) {
                              LockMasterStore(TFmQBDMDesignForm::DesignerMenuId());
                              auto write = [Conn](const TDspLayoutList& L, int Available) {
                                  for (std::size_t i = 0; i < L.size(); ++i)
                                      Conn->ExecSQL(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_AVAILABLE = :A, DSP_ORDER = :O"
                                                                   " WHERE LAYOUT_SEQ = :S"),
                                                    {Available, int(i) + 1, L[i].LAYOUT_SEQ});
                              };
                              write(FLeft, 1);
                              write(FRight, 0);
                              if (DMQB_MASTER)
                                  DMQB_MASTER->SetMasterUpdate(false);
                          },
                          true);
}

// Each refusal returns with the dialog still open and the lists as the user left them. An
// exception from the checks is shown as a message and does not leave the handler.
void TFMQBDspLayoutForm::OkClick()
{
    ToEntries();
    // The settings are shared by every workstation.
    if (!CanUpdateMenu(TFmQBDMDesignForm::DesignerMenuId())) {
        ErrorMessage(Msg::NoUpdateRight);
        return;
    }
    try {
        if (!CheckLists())
            return;
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()));
        return;
    }
    if (!Store())
        return;
    // Set after a successful store and before Close, so Execute finds it when the modal loop ends.
    wRet = 13;
    SetModalResult(mrOk);
    Close();
}
