#include "masters/QBRCListMaster.h"

#include "controls/ssButtons.h"
#include "controls/ssChoicePutBack.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_LOCK.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/MaskEdit.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include <utility>

TFMQBRCListMaster::TFMQBRCListMaster(TComponent* AOwner, const QString& ClassName, const QString& GridName,
                                     const QList<QPair<QString, int>>& Columns, int EditHeight)
    : TFMWGPR_011(AOwner)
{
    SetName(ClassName.mid(1));
    setProperty("QBClassName", ClassName);
    pnlList = new TPanel(this, this);
    pnlList->SetName(QStringLiteral("pnlDBGrid"));
    Grid = new TssStringGrid(this, pnlList);
    Grid->SetName(GridName);
    Grid->SetColCount(int(Columns.size()));
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(1);
    Grid->SetRowCount(2);
    for (int c = 0; c < Columns.size(); ++c) {
        Grid->SetColWidths(c, Columns[c].second);
        Grid->SetCells(c, 0, Columns[c].first);
    }
    Grid->SetOptions(Grid->Options() << goRowSelect);
    Grid->OnSelectCell = [this](TObject*, int, int ARow, bool& CanSelect) {
        CanSelect = true;
        if (FEntry || ARow < 1)
            return;
        // While browsing, the code kept is the row the user moved to: an
        // entry begun or a deletion declined from here comes back to it.
        if (!FLoadingList && ARow - 1 < Codes.size())
            CurrCode = Codes.at(ARow - 1);
        ShowRow(ARow - 1 < Codes.size() ? ARow - 1 : -1);
    };
    Grid->OnDblClick = [this](TObject*) {
        if (!FEntry && IsUpdatable() && !Codes.isEmpty())
            EntryMode(1);
    };
    pnlEdit = new TPanel(this, this);
    pnlEdit->SetName(QStringLiteral("pnlEdit"));
    pnlEdit->setProperty("QBEditHeight", EditHeight);
    btnOK = new TssButton(this, pnlEdit);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnCancel = new TssButton(this, pnlEdit);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnOK->OnClick = [this](TObject*) { Store(); };
    btnCancel->OnClick = [this](TObject*) { Cancel(); };

    btnTb1->OnClick = [this](TObject*) { EntryMode(0); };
    btnTb2->OnClick = [this](TObject*) { EntryMode(1); };
    btnTb3->OnClick = [this](TObject*) { DeleteCurrent(); };
    btnTb5->OnClick = [this](TObject*) { Export(); };
    btnTb7->OnClick = [this](TObject*) { Print(); };
    btnF1->OnClick = [this](TObject*) { KeyF1(); };
    btnF2->OnClick = [this](TObject*) {
        if (!FEntry)
            SendKey(Grid, VK_PRIOR, {});
    };
    btnF3->OnClick = [this](TObject*) { SendKey(Grid, VK_NEXT, {}); };
    btnF4->OnClick = [this](TObject*) { Store(); };
    btnF10->OnClick = [this](TObject*) {
        // An entry is asked about off its first field, and wherever the
        // focus is once it differs from what it started with; a store that
        // fails (refused, locked or by the database) keeps the screen and
        // the entered values.
        if (FEntry && (!IsFirstField(QApplication::focusWidget()) || EntryState() != FEntryShown)) {
            if (!CanAskStoreOnClose())
                return;
            if (ConfirmMessage(QStringLiteral("更新しますか？"), {dbkYes, dbkNo}, dbkYes) == dmrYes && !Store())
                return;
        }
        RetKey = 121;
        Close();
    };
}

TFMQBRCListMaster::~TFMQBRCListMaster() = default;

void TFMQBRCListMaster::BeginRun(bool Browse, const QString& MenuId)
{
    KidouBrowse = Browse;
    FCode = -1;
    RetKey = 0;
    CurrCode = 0;
    SyuseiFlg = 0;
    FOwnMenuId = MenuId;
    if (MenuString().isEmpty())
        SetMenuString(MenuId);
    FIsCanUpdate = CanUpdateMenu(MenuId);
}

Word TFMQBRCListMaster::Run(bool Browse, const QString& MenuId)
{
    BeginRun(Browse, MenuId);
    ShowModal();
    return RetKey;
}

bool TFMQBRCListMaster::BeginNewEntry(const QString& MenuId)
{
    BeginRun(false, MenuId);
    EntryMode(0);
    return FEntry;
}

bool TFMQBRCListMaster::IsUpdatable() const
{
    return TLK_EXEINFO.PcRole != 1 && FIsCanUpdate;
}

namespace {

// The value of an edit as it is written back: a mask edit gives its own
// value (the places not typed as blanks), which its SetText takes again;
// the line's bare text would lose where those places are.
bool ListMasterEditValue(QWidget* Field, QString& Value)
{
    if (auto* m = dynamic_cast<TCustomMaskEdit*>(Field)) {
        Value = m->Text();
        return true;
    }
    if (auto* e = dynamic_cast<TEdit*>(Field)) {
        Value = e->Text();
        return true;
    }
    return false;
}

} // namespace

void TFMQBRCListMaster::WatchField(QWidget* Field)
{
    auto* c = dynamic_cast<TWinControl*>(Field);
    if (!c)
        return;
    c->OnEnter = [this, Field, previous = c->OnEnter](TObject* Sender) {
        QString value;
        if (ListMasterEditValue(Field, value))
            OldValue = value;
        if (!std::exchange(FWithinRadioGroup, false))
            FChoicePutBack = ChoicePutBack(Field);
        DspInputGuideMessage(Sender);
        SetKeys();
        if (previous)
            previous(Sender);
    };
    // The focus already stands where it goes.
    c->OnExit = [this, Field, previous = c->OnExit](TObject* Sender) {
        FWithinRadioGroup = InOneRadioGroup(Field, QApplication::focusWidget());
        if (previous)
            previous(Sender);
    };
}

void TFMQBRCListMaster::PutBackOldValue(QWidget* Field)
{
    if (auto* e = dynamic_cast<TEdit*>(Field))
        e->SetText(OldValue);
    else if (FChoicePutBack)
        FChoicePutBack();
}

int TFMQBRCListMaster::ListAreaHeight() const
{
    return std::max(100, height() - ListTop - 60);
}

void TFMQBRCListMaster::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    if (!pnlList)
        return;
    const int top = ListTop, h = ListAreaHeight();
    int listWidth = 4;
    for (int c = 0; c < Grid->ColCount(); ++c)
        listWidth += Grid->ColWidths(c) + 1;
    pnlList->SetBounds(8, top, listWidth, h);
    Grid->SetBounds(0, 0, listWidth, h);
    const int editHeight = pnlEdit->property("QBEditHeight").toInt();
    pnlEdit->SetBounds(listWidth + 16, top, std::max(200, width() - listWidth - 24), editHeight);
    btnOK->SetBounds(pnlEdit->width() - 216, editHeight - 40, 96, 30);
    btnCancel->SetBounds(pnlEdit->width() - 112, editHeight - 40, 96, 30);
}

void TFMQBRCListMaster::FormActivate(TObject* Sender)
{
    // Runs once, at the first activation after the screen is shown.
    TFMWGPR_011::FormActivate(Sender);
    LoadList();
    if (IsUpdatable() && !KidouBrowse)
        EntryMode(0);
    else
        BrowseMode();
}

void TFMQBRCListMaster::LoadList()
{
    // The grid moves its row while it is refilled; those moves are not the
    // user's and must not change the code the list is positioned on.
    const int want = CurrCode;
    FLoadingList = true;
    struct Loading {
        bool& On;
        ~Loading() { On = false; }
    } loading{FLoadingList};
    Codes.clear();
    for (int r = 1; r < Grid->RowCount(); ++r)
        for (int c = 0; c < Grid->ColCount(); ++c)
            Grid->SetCells(c, r, QString());
    ReadList();
    Grid->SetRowCount(std::max<int>(int(Codes.size()), 1) + 1);
    const int at = std::max<int>(0, int(Codes.indexOf(want)));
    Grid->SetRow(at + 1);
}

int TFMQBRCListMaster::CurrentIndex() const
{
    const int i = Grid->Row() - 1;
    return i >= 0 && i < Codes.size() ? i : -1;
}

void TFMQBRCListMaster::SetKeys()
{
    const bool any = !Codes.isEmpty();
    auto tool = [](TssButton* B, const QString& Caption, bool On) {
        B->SetCaption(On ? Caption : QString());
        B->SetVisible(On);
        B->SetEnabled(On);
    };
    BeginControlButtonUpdate();
    ClearControlButtons();
    if (!FEntry) {
        tool(btnTb1, QStringLiteral("登録"), IsUpdatable());
        tool(btnTb2, QStringLiteral("修正"), IsUpdatable() && any);
        tool(btnTb3, QStringLiteral("削除"), IsUpdatable() && any);
        tool(btnTb5, QStringLiteral("ﾌｧｲﾙ切出"), CanOutputMenu(OwnMenuId()));
        tool(btnTb7, QStringLiteral("印刷"), CanOutputMenu(OwnMenuId()));
    }
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    if (FEntry) {
        if (!IsFirstField(QApplication::focusWidget()))
            SetFunctionButton(1, 512);
        SetFunctionButton(4, 585);
    } else {
        SetFunctionButton(2, 536);
        SetFunctionButton(3, 560);
    }
    SetFunctionButton(10, 728);
    // The screen's own keys come after the common ones, which clear the
    // bar first: a key it offers on one field stays offered there.
    if (FEntry)
        SetEntryTools();
    EndFunctionButtonUpdate();
    EndControlButtonUpdate();
}

void TFMQBRCListMaster::BrowseMode()
{
    FEntry = false;
    pnlEdit->SetEnabled(false);
    btnOK->SetEnabled(false);
    btnCancel->SetEnabled(false);
    Grid->SetEnabled(true);
    LoadList();
    ShowRow(CurrentIndex());
    Grid->SetFocus();
    SetKeys();
    DspGuideMessage(1045);
}

void TFMQBRCListMaster::EntryMode(int Mode)
{
    if (!IsUpdatable() || (Mode == 1 && CurrentIndex() < 0))
        return;
    // The entry keeps the list on the row it was begun from (a new entry
    // after a store stays on the code just stored).
    if (Mode == 1 || (!FEntry && CurrentIndex() >= 0))
        CurrCode = Codes.at(CurrentIndex());
    SyuseiFlg = Mode;
    FEntry = true;
    pnlEdit->SetEnabled(true);
    btnOK->SetEnabled(true);
    btnCancel->SetEnabled(true);
    Grid->SetEnabled(false);
    LoadList();
    if (Mode == 1)
        ShowRow(CurrentIndex());
    BeginEntry(Mode == 0);
    FEntryShown = EntryState();
    SetKeys();
}

QStringList TFMQBRCListMaster::EntryState() const
{
    QStringList state;
    for (const QLineEdit* e : pnlEdit->findChildren<QLineEdit*>())
        state << e->text();
    for (const QAbstractButton* b : pnlEdit->findChildren<QAbstractButton*>())
        if (b->isCheckable())
            state << (b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return state;
}

bool TFMQBRCListMaster::Store()
{
    if (!FEntry || !CanChangeFocus() || !CheckEntryBeforeStore())
        return false;
    if (DMQB_LOCK && DMQB_LOCK->IsNowLocked(lcDenpyo | lcSeikyu | lcMotocho))
        return false;
    const bool isNew = SyuseiFlg == 0;
    const int code = StoreEntry();
    if (code < 0)
        return false;
    CurrCode = code;
    if (isNew) {
        FCode = code;
        EntryMode(0);
    } else {
        BrowseMode();
    }
    return true;
}

void TFMQBRCListMaster::Cancel()
{
    BrowseMode();
}

void TFMQBRCListMaster::DeleteCurrent()
{
    const int i = CurrentIndex();
    if (FEntry || !IsUpdatable() || i < 0)
        return;
    if (DMQB_LOCK && DMQB_LOCK->IsNowLocked(lcDenpyo | lcSeikyu | lcMotocho))
        return;
    if (ConfirmMessage(DeleteQuestion(i), {dbkYes, dbkNo}, dbkNo) != dmrYes) {
        BrowseMode();
        return;
    }
    if (DeleteRow(Codes.at(i)))
        CurrCode = 0;
    BrowseMode();
}

bool TFMQBRCListMaster::KeyF1()
{
    QWidget* f = QApplication::focusWidget();
    if (!FEntry || IsFirstField(f))
        return true; // nothing before the first field
    Word key = VK_F1;
    if (!FieldKey(key, f))
        return false;
    SetKeys();
    return true;
}

void TFMQBRCListMaster::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = QApplication::focusWidget();
    if (Shift.Empty() && !FEntry && f == Grid && Key == VK_RETURN) {
        Key = 0;
        if (IsUpdatable() && !Codes.isEmpty())
            EntryMode(1);
        return;
    }
    if (Shift.Empty() && !FEntry && f != Grid) {
        switch (Key) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
        case VK_UP:
        case VK_DOWN: {
            // While browsing these keys move the list from wherever the
            // focus is (a tab strip would take Up and Down for itself).
            const Word k = Key;
            Key = 0;
            SendKey(Grid, k, {});
            return;
        }
        default:
            break;
        }
    }
    if (Shift.Empty() && FEntry) {
        switch (Key) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
        case VK_UP:
        case VK_DOWN:
            Key = 0; // the list does not move while entering
            return;
        case VK_F1:
            Key = 0;
            KeyF1();
            return;
        case VK_RETURN:
            if (FieldKey(Key, f)) {
                Key = 0;
                SetKeys();
                return;
            }
            break;
        default:
            break;
        }
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}
