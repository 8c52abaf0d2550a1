/*
 * Lets the user pick a drive and tests its medium: a drive combo and a directory list that follow
 * each other, a modal folder dialog reached through library exports, and a media check with retry
 * prompts. The combo keeps its entries in FDrives and maps the visible ones to items through
 * FItemEntries. A pick in the combo moves the list by SetDirectory, whose Change calls
 * FollowDirectory back; that neither fires OnChange nor moves the list, so the round ends there.
 * Device messages start a timer that polls the changed letter and rebuilds entries when needed.
 * The dialog returns a letter as a number from 1 to 26, which TssDriveDialog turns back into a
 * letter.
 */
#include "controls/ssDriveSelect.h"
#include "controls/ssMessageDialog.h"

#include "platform/maker/Library.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Streams.h"
#include "platform/win/Drives.h"
#include "util/ssCommonFolder.h"
#include "util/ssDll.h"
#include "util/ssDrive.h"
#include "util/ssOSVer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// The system's tick count in milliseconds.
qint64 ssDsTick()
{
    // The clock starts at the first call, so values are good for differences within this program
    // only. The added 1 keeps the result above zero even on that first call.
    static QElapsedTimer t;
    if (!t.isValid())
        t.start();
    return t.elapsed() + 1;
}

constexpr int ssDsSmallIcon = 16;

QString ssDsRoot(QChar l)
{
    return QString(l) + QStringLiteral(":\\");
}

bool ssDsExists(QChar l)
{
    // Bit 0 of the mask is A, so C is tested with a shift of 2. The range test comes first and
    // keeps the shift within 0 to 25; a null character fails it and yields false.
    const QChar u = l.toUpper();
    return u >= u'A' && u <= u'Z' && ((GetLogicalDrives() >> (u.unicode() - u'A')) & 1u);
}

// Draws an item the way the owner-drawn list did: the icon at left + 2,
// centred, then the text 6 pixels after it, on one line.
class TssDrvItemDelegate : public QStyledItemDelegate {
public:
    // The combo is the delegate's parent and therefore deletes it; FCombo stays valid for as long
    // as the delegate lives.
    explicit TssDrvItemDelegate(TssDriveComboBox* combo) : QStyledItemDelegate(combo), FCombo(combo) {}
    // Row height in pixels, kept current by TssDriveComboBox::UpdateItemHeight.
    int ItemHeight = ssDsSmallIcon;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
        // A row lower than 16 pixels shrinks the icon rather than letting it spill into the
        // neighbouring rows.
        const int size = std::min(ssDsSmallIcon, option.rect.height());
        const QRect ir(option.rect.left() + 2, option.rect.top() + (option.rect.height() - size) / 2, size, size);
        if (!icon.isNull())
            icon.paint(p, ir);
        p->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        p->setFont(FCombo->font());
        // QRect::right() is the last pixel inside the rectangle, hence the + 1. With a row from 0
        // to 199 and a 16 pixel icon, the icon covers 2 to 17, and the text starts at 24 and is
        // 199 - 17 - 6 = 176 wide, ending at 199.
        const QRect tr(ir.right() + 1 + 6, option.rect.top(), option.rect.right() - ir.right() - 6, option.rect.height());
        p->drawText(tr, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The width still comes from the base class, so long folder names keep their room; just
        // the height is replaced.
        s.setHeight(ItemHeight);
        return s;
    }

private:
    TssDriveComboBox* FCombo;
};

// The dialog of the Hadrimel.DLL stand-in. There are no drives here: the
// user names the folder of the medium (or of another PC's folder) in the
// field or through the folder dialog, starting from the folder of the drive
// offered first (the one used last) or the home folder; the folder then
// gets a letter of its own (platform/win/Drives.h) that goes back to the
// caller. The caller's caption for the drive list is not shown, as no drive
// list is.
class TssSelDiskForm : public TForm {
public:
    // Builds the controls in code, with the form as owner and parent of each. Only the first
    // character of initial counts, and an empty string or a letter that is not present falls back
    // to the home folder.
    TssSelDiskForm(const QString& title, const QString& msg, const QString& initial) : TForm(nullptr)
    {
        SetName(QStringLiteral("fmSelDisk"));
        SetCaption(title);
        SetBorderStyle(TFormBorderStyle::bsDialog);
        Position = TPosition::poScreenCenter;
        KeyPreview = true;
        SetClientSize(420, 168);

        lblMsg = new TLabel(this, this);
        lblMsg->SetName(QStringLiteral("lblMsg"));
        lblMsg->SetCaption(msg);
        lblMsg->setWordWrap(true);
        lblMsg->SetBounds(16, 12, 388, 36);

        lblFolder = new TLabel(this, this);
        lblFolder->SetName(QStringLiteral("lblFolder"));
        lblFolder->SetCaption(QStringLiteral("フォルダ："));
        lblFolder->SetBounds(16, 60, 388, 22);
        edtFolder = new TEdit(this, this);
        edtFolder->SetName(QStringLiteral("edtFolder"));
        edtFolder->SetBounds(16, 84, 300, 24);
        lblFolder->FocusControl = edtFolder;
        QString start;
        // The emptiness test has to stay in front, because at(0) may not be called on an empty
        // string.
        if (!initial.isEmpty() && ssDsExists(initial.at(0).toUpper()))
            start = ToLocalPath(ssDsRoot(initial.at(0).toUpper()));
        if (start.isEmpty())
            start = QDir::homePath();
        edtFolder->SetText(QDir::cleanPath(start));
        btnFolder = new TButton(this, this);
        btnFolder->SetName(QStringLiteral("btnFolder"));
        btnFolder->SetCaption(QStringLiteral("参照..."));
        btnFolder->SetBounds(324, 84, 80, 24);
        // btnOk is created further down; the handler reads the member through this when the button
        // is clicked, by which time it is set. A cancelled folder dialog gives an empty string and
        // leaves the field as it was.
        btnFolder->OnClick = [this](TObject*) {
            const QString from = edtFolder->Text().trimmed();
            const QString d =
                QFileDialog::getExistingDirectory(this, lblFolder->Caption(), from.isEmpty() ? QDir::homePath() : from);
            // A folder chosen is what the dialog was for: OK comes next.
            if (!d.isEmpty()) {
                edtFolder->SetText(QDir::cleanPath(d));
                btnOk->setFocus(Qt::OtherFocusReason);
            }
        };
        btnOk = new TButton(this, this);
        btnOk->SetName(QStringLiteral("btnOk"));
        btnOk->SetCaption(QStringLiteral("OK"));
        btnOk->ModalResult = mrOk;
        btnOk->Default = true;
        btnOk->SetBounds(216, 128, 90, 25);
        btnCancel = new TButton(this, this);
        btnCancel->SetName(QStringLiteral("btnCancel"));
        btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
        btnCancel->ModalResult = mrCancel;
        btnCancel->Cancel = true;
        btnCancel->SetBounds(314, 128, 90, 25);
        setFixedSize(420, 168);
        SetActiveControl(edtFolder);
    }
    // Shows the dialog until it is cancelled, which gives 0, or until a folder has a letter, which
    // gives 1 for A up to 26 for Z.
    int Run(QScreen* screen)
    {
        if (screen && screen != QGuiApplication::primaryScreen()) {
            // The centred position would place the form itself, so it is switched off before the
            // form is moved to the middle of the other screen's usable area.
            Position = TPosition::poDesigned;
            move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
        }
        for (;;) {
            if (ShowModal() != mrOk)
                return 0;
            const QString folder = edtFolder->Text().trimmed();
            // Drive and UNC paths are turned into local ones first; other text is taken as a local
            // path already.
            const QString local =
                folder.isEmpty() ? QString() : (IsDrivePath(folder) || IsUncPath(folder) ? ToLocalPath(folder) : folder);
            // An empty field, a path that is no folder and a folder that gets no letter all end in
            // a null character, and so in the same message and another round.
            const QChar l = local.isEmpty() || !QFileInfo(local).isDir() ? QChar() : AssignFolderDrive(local);
            if (!l.isNull())
                return l.unicode() - u'A' + 1;
            // The message replaces the caller's text in the label and stays there for the
            // following rounds.
            lblMsg->SetCaption(QStringLiteral("指定されたフォルダが見つかりません。"));
            edtFolder->setFocus();
        }
    }
    TLabel* lblMsg;
    TLabel* lblFolder;
    TEdit* edtFolder;
    TButton* btnFolder;
    TButton* btnOk;
    TButton* btnCancel;
};

// The three strings are read as UTF-8, which is how TssDriveDialog::Execute encodes them.
// DrvCmbTitle, DriveTypes and the number after them have no effect on the dialog; they hold their
// places because callers reach this through a function pointer of fixed signature.
int ssDsSelDiskComboEX4MD(QScreen* Monitor, const char* Title, const char* Msg, const char* /*DrvCmbTitle*/,
                          int /*DriveTypes*/, int, const char* InitialDrv)
{
    TssSelDiskForm f(QString::fromUtf8(Title), QString::fromUtf8(Msg), QString::fromUtf8(InitialDrv));
    return f.Run(Monitor);
}

// The form without a monitor: a null screen leaves the dialog centred by its own Position setting.
int ssDsSelDiskComboEX(const char* Title, const char* Msg, const char* DrvCmbTitle, int DriveTypes, int Rewrite,
                       const char* InitialDrv)
{
    return ssDsSelDiskComboEX4MD(nullptr, Title, Msg, DrvCmbTitle, DriveTypes, Rewrite, InitialDrv);
}

} // namespace

// The names must match those TssDriveDialog::Execute asks for. The casts drop the signatures, so a
// changed parameter list here has to be matched in the pointer types used there, as the compiler
// will not notice a difference.
std::vector<TLibraryExport> HadrimelExports()
{
    return {
        {QByteArrayLiteral("SelDiskComboEX4MD"), reinterpret_cast<FARPROC>(&ssDsSelDiskComboEX4MD)},
        {QByteArrayLiteral("SelDiskComboEX"), reinterpret_cast<FARPROC>(&ssDsSelDiskComboEX)},
    };
}

// ---- TssDrvComboInfo -----------------------------------------------------------

void TssDrvComboInfo::SetText(const QString& Value)
{
    // An unchanged text must not cost a refill, which clears and rebuilds every item of the combo.
    // An entry not yet tied to a combo just keeps the value.
    if (Value == FText)
        return;
    FText = Value;
    if (DrvComBox)
        DrvComBox->Refill();
}

void TssDrvComboInfo::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    if (DrvComBox)
        DrvComBox->Refill();
}

// ---- TssDriveComboBox ------------------------------------------------------------

TssDriveComboBox::TssDriveComboBox(TComponent* AOwner, QWidget* parent) : TWinControlT<QComboBox>(AOwner, parent)
{
    // The steps build on each other: the delegate must exist before UpdateItemHeight, and FDrive
    // and the entries must be there before SetVisibleDriveType fills the items and selects one.
    setEditable(false);
    auto* delegate = new TssDrvItemDelegate(this);
    setItemDelegate(delegate);
    setIconSize(QSize(ssDsSmallIcon, ssDsSmallIcon));
    FisAboveWinXP = TssOSVer().isAboveWinXP();
    ApplyFont();
    // The current folder's drive, unless it is a network path.
    const QString cur = GetCurrentDir();
    // On a network path FDrive is left alone, and SetVisibleDriveType then selects the first
    // visible entry.
    if (IsDrivePath(cur))
        FDrive = cur.at(0).toUpper();
    BuildDriveList();
    // SetVisibleDriveType works from the difference to the previous set. Going through all types
    // first makes every entry visible and gives the second call a known start from which to hide
    // the types that are not default.
    SetVisibleDriveType(dcvAllTypes);
    SetVisibleDriveType(dcvDefaultTypes);
    UpdateItemHeight();
    QObject::connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int item) { ItemChosen(item); });
    // The handler captures this, so the id is kept and the destructor takes the handler out again.
    FHookId = AddDeviceChangeHandler([this](unsigned ev, Cardinal mask) {
        TMessage m;
        m.Msg = WM_DEVICECHANGE;
        m.WParam = ev;
        m.UnitMask = mask;
        MainWindowHook(m);
    });
    tmChangeDrive = new TTimer(this);
    // One poll a second; MainWindowHook switches the timer on and DriveChangeTimer switches it
    // off.
    tmChangeDrive->SetInterval(1000);
    tmChangeDrive->SetEnabled(false);
    tmChangeDrive->OnTimer = [this](TObject*) { DriveChangeTimer(); };
}

TssDriveComboBox::~TssDriveComboBox()
{
    // Device messages are cut off first, so none can reach the entries while they are being freed.
    // The directory list outlives the combo in some orders of destruction and must not keep a
    // pointer to it.
    RemoveDeviceChangeHandler(FHookId);
    if (FDirList)
        FDirList->DrvComb = nullptr;
    FreeDrives();
}

// The combo owns the entries in FDrives. FItemEntries still holds the old indexes afterwards, so
// the caller has to refill before items are looked up again.
void TssDriveComboBox::FreeDrives()
{
    for (TssDrvComboInfo* d : FDrives)
        delete d;
    FDrives.clear();
    FDriveCount = 0;
}

// Gives null for an index out of range, which lets callers pass the -1 of EntryOf straight in.
TssDrvComboInfo* TssDriveComboBox::Drives(int Index) const
{
    if (Index < 0 || Index >= int(FDrives.size()))
        return nullptr;
    return FDrives[std::size_t(Index)];
}

// Takes ownership of Value and deletes the entry it replaces. Letter, types and icon come from the
// old entry because they describe the real drive; text and visibility stay those of Value. An
// invalid index, null or the entry already in place does nothing, and in the first two cases
// ownership stays with the caller.
void TssDriveComboBox::SetDrives(int Index, TssDrvComboInfo* Value)
{
    if (Index < 0 || Index >= int(FDrives.size()) || !Value || Value == FDrives[std::size_t(Index)])
        return;
    TssDrvComboInfo* old = FDrives[std::size_t(Index)];
    Value->SetDriveLetter(old->DriveLetter());
    Value->SetDriveType(old->DriveType());
    Value->SetInternalDriveTypes(old->InternalDriveTypes());
    Value->IconHandle = old->IconHandle;
    Value->DrvComBox = this;
    FDrives[std::size_t(Index)] = Value;
    delete old;
    Refill();
}

// Index into FDrives, not an item number: hidden entries count as well. Gives -1 when no entry has
// the letter.
int TssDriveComboBox::EntryOf(QChar Letter) const
{
    const QChar u = Letter.toUpper();
    for (std::size_t i = 0; i < FDrives.size(); ++i)
        if (FDrives[i]->DriveLetter() == u)
            return int(i);
    return -1;
}

// Returns false and leaves Text and Icon untouched when the letter does not exist.
bool TssDriveComboBox::GetDriveDisplay(QChar Letter, QString& Text, QIcon& Icon)
{
    const QChar l = Letter.toUpper();
    if (!ssDsExists(l))
        return false;
    const QString root = ssDsRoot(l);
    const unsigned type = GetDriveType(root);
    QStyle::StandardPixmap pix = QStyle::SP_DriveHDIcon;
    switch (type) {
    case DRIVE_REMOVABLE:
        pix = QStyle::SP_DriveFDIcon;
        break;
    case DRIVE_CDROM:
        pix = QStyle::SP_DriveCDIcon;
        break;
    case DRIVE_REMOTE:
        pix = QStyle::SP_DriveNetIcon;
        break;
    default:
        break;
    }
    // A letter is only the program's own handle for a folder: the user sees
    // the folder it stands for, as the file manager names it.
    const QString folder = ToLocalPath(root);
    // A letter without a folder behind it shows its volume name, or an empty text if the volume
    // cannot be read.
    if (folder.isEmpty()) {
        TVolumeInformation info;
        Text = GetVolumeInformation(root, info) ? info.VolumeName : QString();
    } else {
        Text = QDir::cleanPath(folder);
    }
    Icon = QApplication::style()->standardIcon(pix);
    return true;
}

// Returns a new entry the caller must own, or null if the drive is gone by the time it is looked
// at.
TssDrvComboInfo* TssDriveComboBox::MakeEntry(QChar Letter) const
{
    QString text;
    QIcon icon;
    if (!GetDriveDisplay(Letter, text, icon))
        return nullptr;
    TssDrive drv;
    drv.SetDriveLetter(Letter);
    auto* e = new TssDrvComboInfo;
    e->SetDriveLetter(Letter);
    e->SetText(text);
    e->IconHandle = icon;
    e->SetDriveType(drv.DriveType());
    TssVisibleDriveTypes t = 0;
    if (drv.IsCDROM())
        t |= dcvSet(dcvDRIVE_CDROM);
    if (drv.IsRemovable())
        t |= dcvSet(dcvDRIVE_REMOVABLE);
    if (drv.IsRemote())
        t |= dcvSet(dcvDRIVE_REMOTE);
    if (drv.IsFixed())
        t |= dcvSet(dcvDRIVE_FIXED);
    e->SetInternalDriveTypes(t);
    // Set after SetText on purpose: on an entry tied to a combo, SetText calls Refill, which would
    // rebuild the items while the entry is not yet in FDrives.
    e->DrvComBox = const_cast<TssDriveComboBox*>(this);
    return e;
}

// Replaces all entries with fresh ones, in the order the walk reports them. Visibility is not
// applied here: the constructor does it through SetVisibleDriveType, DriveChangeTimer through its
// own filter. The items are not refilled either.
void TssDriveComboBox::BuildDriveList()
{
    FreeDrives();
    TssDriveWalk walk;
    walk.DriveKind = dwAllDrives;
    walk.IncludeFloppy = true;
    walk.OnFoundDrive = [this](TssDrive* drv) {
        if (TssDrvComboInfo* e = MakeEntry(drv->DriveLetter()))
            FDrives.push_back(e);
    };
    walk.Execute();
    FDriveCount = int(FDrives.size());
}

// Rebuilds the items from the visible entries and selects the one for entry Index; -1 or a hidden
// entry leaves nothing selected. FItemEntries gets one entry index per item: with A hidden and C
// and D shown it is {1, 2}, so item 0 stands for entry 1.
void TssDriveComboBox::RefreshItems(int Index)
{
    const QChar keep = Drives(Index) ? Drives(Index)->DriveLetter() : QChar();
    // While this is set, ItemChosen ignores selections, as they come from code and not from the
    // user.
    FRefilling = true;
    clear();
    FItemEntries.clear();
    for (std::size_t i = 0; i < FDrives.size(); ++i) {
        if (!FDrives[i]->Visible())
            continue;
        addItem(FDrives[i]->IconHandle, FDrives[i]->Text());
        FItemEntries.push_back(int(i));
    }
    // QComboBox selects the first item by itself when one is added to an empty list; this undoes
    // it.
    setCurrentIndex(-1);
    if (TssDrvComboInfo* e = Drives(Index)) {
        if (e->Visible() && e->DriveLetter() == keep) {
            for (std::size_t k = 0; k < FItemEntries.size(); ++k)
                if (FItemEntries[k] == Index)
                    setCurrentIndex(int(k));
        }
    }
    FRefilling = false;
}

void TssDriveComboBox::Refill()
{
    RefreshItems(EntryOf(FDrive));
}

// Shows or hides entries by drive type. The two extremes override every entry, while other values
// touch just the types that differ from the last set, so an entry the program hid by hand stays
// hidden if its type was in both.
void TssDriveComboBox::SetVisibleDriveType(TssVisibleDriveTypes Value)
{
    const TssVisibleDriveTypes old = FVisibleDriveType;
    FVisibleDriveType = Value;
    if (Value == dcvAllTypes) {
        for (TssDrvComboInfo* e : FDrives)
            e->FVisible = true;
    } else if (Value == 0) {
        for (TssDrvComboInfo* e : FDrives)
            e->FVisible = false;
    } else {
        // Going from fixed and removable to fixed and CD-ROM, removed is removable and added is
        // CD-ROM; fixed entries are not touched. FVisible is written directly, since SetVisible
        // would refill once per entry.
        const TssVisibleDriveTypes removed = old & ~Value;
        const TssVisibleDriveTypes added = Value & ~old;
        for (TssDrvComboInfo* e : FDrives) {
            const TssVisibleDriveTypes t = e->InternalDriveTypes();
            if ((t & removed) && !(t & Value))
                e->FVisible = false;
            if (t & added)
                e->FVisible = true;
        }
    }
    Refill();
    // If the drive in FDrive is hidden now, the first visible one takes its place. This happens
    // here and not in Refill, so a refill for another reason can leave the combo without a
    // selection.
    if (currentIndex() < 0 && !FItemEntries.empty())
        SetDriveIndex(FItemEntries.front());
}

// The entry index of the selected item, or -1. It differs from currentIndex() as soon as an entry
// in front is hidden.
int TssDriveComboBox::DriveIndex() const
{
    const int item = currentIndex();
    if (item < 0 || item >= int(FItemEntries.size()))
        return -1;
    return FItemEntries[std::size_t(item)];
}

// Selects by entry index and moves the directory list, but does not fire OnChange; SetDrive does
// that. Hidden entries and bad indexes are ignored.
void TssDriveComboBox::SetDriveIndex(int Value)
{
    TssDrvComboInfo* e = Drives(Value);
    if (!e || !e->Visible())
        return;
    for (std::size_t k = 0; k < FItemEntries.size(); ++k)
        if (FItemEntries[k] == Value) {
            FRefilling = true;
            setCurrentIndex(int(k));
            FRefilling = false;
        }
    FDrive = e->DriveLetter();
    MoveDirList(FDrive);
}

// A letter with no visible item is still accepted: FDrive takes it, the combo shows no selection
// and the directory list moves there. A null letter clears the selection and leaves the directory
// list where it is.
void TssDriveComboBox::SetDrive(QChar Value)
{
    const QChar u = Value.toUpper();
    const int cur = DriveIndex();
    // Compared with the selected item and not with FDrive, so that setting the same letter again
    // still selects its item if it has become visible since.
    if (cur >= 0 && !u.isNull() && FDrives[std::size_t(cur)]->DriveLetter() == u)
        return;
    if (u.isNull()) {
        FDrive = QChar();
        FRefilling = true;
        setCurrentIndex(-1);
        FRefilling = false;
    } else {
        FDrive = u;
        const int idx = EntryOf(u);
        if (idx >= 0 && FDrives[std::size_t(idx)]->Visible()) {
            SetDriveIndex(idx);
        } else {
            FRefilling = true;
            setCurrentIndex(-1);
            FRefilling = false;
            MoveDirList(u);
        }
    }
    if (OnChange)
        OnChange(this);
}

void TssDriveComboBox::MoveDirList(QChar Letter)
{
    // The test for a different drive keeps the list in its present folder when it is on that drive
    // already; otherwise it would jump back to the root.
    if (FDirList && !Letter.isNull() && FDirList->Drive() != Letter.toUpper())
        FDirList->SetDirectory(ssDsRoot(Letter.toUpper()));
}

// Called by the directory list after it has changed folder. A null letter, or one without a
// visible entry, leaves the combo as it was.
void TssDriveComboBox::FollowDirectory(QChar Letter)
{
    const int idx = EntryOf(Letter);
    if (Letter.isNull() || idx < 0 || !FDrives[std::size_t(idx)]->Visible())
        return;
    for (std::size_t k = 0; k < FItemEntries.size(); ++k)
        if (FItemEntries[k] == idx) {
            FRefilling = true;
            setCurrentIndex(int(k));
            FRefilling = false;
        }
    FDrive = Letter.toUpper();
}

// Runs for the user's choice, by which time Qt has already moved the current item. Picking the
// drive that is set already does nothing.
void TssDriveComboBox::ItemChosen(int Item)
{
    if (FRefilling || Item < 0 || Item >= int(FItemEntries.size()))
        return;
    const QChar l = FDrives[std::size_t(FItemEntries[std::size_t(Item)])]->DriveLetter();
    // The item is current already; Drive takes the letter as a click did.
    if (l != FDrive) {
        FDrive = l;
        MoveDirList(l);
        if (OnChange)
            OnChange(this);
    }
}

// Keeps the link two-way and one-to-one: the old list forgets this combo, and a combo that held
// the new list forgets it. Both destructors rely on this to clear the other side's pointer.
void TssDriveComboBox::SetDirList(TssDirectoryListBox* Value)
{
    if (Value == FDirList)
        return;
    if (FDirList)
        FDirList->DrvComb = nullptr;
    FDirList = Value;
    if (FDirList) {
        if (FDirList->DrvComb && FDirList->DrvComb != this)
            FDirList->DrvComb->FDirList = nullptr;
        FDirList->DrvComb = this;
    }
}

void TssDriveComboBox::SetDropDownWidth(int Value)
{
    FDropDownWidth = Value;
    // Zero or less takes the minimum away, so the popup goes back to its usual width.
    view()->setMinimumWidth(Value > 0 ? Value : 0);
}

QStringList TssDriveComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TssDriveComboBox::paintEvent(QPaintEvent* e)
{
    TWinControlT<QComboBox>::paintEvent(e);
    PaintFocusMarkIfFocused(this);
}

void TssDriveComboBox::showPopup()
{
    // The handler runs before the list opens, so items it changes are shown at once.
    if (OnDropDown)
        OnDropDown(this);
    QComboBox::showPopup();
}

// A font 12 pixels high gives rows of 16, one of 20 gives rows of 20. If another delegate has been
// set, the cast fails and nothing is changed.
void TssDriveComboBox::UpdateItemHeight()
{
    // The larger of the font's text height and the icon size.
    const int h = std::max(QFontMetrics(font()).height(), ssDsSmallIcon);
    if (auto* d = dynamic_cast<TssDrvItemDelegate*>(itemDelegate()))
        d->ItemHeight = h;
}

void TssDriveComboBox::changeEvent(QEvent* e)
{
    QComboBox::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        UpdateItemHeight();
}

void TssDriveComboBox::MainWindowHook(TMessage& Message)
{
    if (Message.Msg != WM_DEVICECHANGE || (Message.WParam != DBT_DEVICEARRIVAL && Message.WParam != DBT_DEVICEREMOVECOMPLETE))
        return;
    // Without a set bit the search below would never end.
    if (Message.UnitMask == 0)
        return;
    // Finds the lowest letter in the mask: 0x08 gives bit 3, which is D, and 0x0C gives C.
    int bit = 0;
    while (!((Message.UnitMask >> bit) & 1u))
        ++bit;
    cChgDrive = QChar(u'A' + bit);
    iChgDriveType = int(GetDriveType(ssDsRoot(cChgDrive)));
    const int idx = EntryOf(cChgDrive);
    // The text before the change, which DriveChangeTimer compares with to see that the drive has a
    // new name. It is empty when the letter has no entry.
    PrevText = idx >= 0 ? FDrives[std::size_t(idx)]->Text() : QString();
    StartTime = ssDsTick();
    // Polling goes on for up to five seconds, counted anew from each message, which also replaces
    // the letter watched before.
    EndTime = StartTime + 5000;
    tmChangeDrive->SetEnabled(true);
}

// One poll of the letter noted by MainWindowHook. An existing drive with an entry of the right
// type just gets its text and icon renewed; a missing one without an entry waits for the time to
// run out; in other cases the list is rebuilt, and the next tick normally lands in one of the
// first two.
void TssDriveComboBox::DriveChangeTimer()
{
    const QChar l = cChgDrive;
    if (l.isNull()) {
        tmChangeDrive->SetEnabled(false);
        return;
    }
    const bool exists = ssDsExists(l);
    const int idx = EntryOf(l);
    const bool passed = ssDsTick() > EndTime;
    // The timer is stopped before the handler runs, so a handler that opens a dialog is not called
    // again by further ticks.
    auto fire = [this, l] {
        tmChangeDrive->SetEnabled(false);
        if (OnDriveChange)
            OnDriveChange(l);
    };
    if (exists && idx >= 0 && FDrives[std::size_t(idx)]->DriveType() == int(TssDriveType(l).DriveType())) {
        // The same drive: its name and icon again (a medium that takes a
        // while to be recognised changes them).
        QString text;
        QIcon icon;
        GetDriveDisplay(l, text, icon);
        TssDrvComboInfo* e = FDrives[std::size_t(idx)];
        // Written directly and put into the item in place: SetText would refill the whole combo.
        e->FText = text;
        e->IconHandle = icon;
        for (std::size_t k = 0; k < FItemEntries.size(); ++k)
            if (FItemEntries[k] == idx) {
                setItemText(int(k), text);
                setItemIcon(int(k), icon);
            }
        if (text != PrevText || passed)
            fire();
        return;
    }
    if (!exists && idx < 0) {
        if (passed)
            fire();
        return;
    }
    // A new drive, a removed one that still has an entry, or a changed
    // drive type: the list is built anew.
    const int oldCount = FDriveCount;
    std::vector<TssDrvComboInfo*> old;
    // Moves the old entries out of reach of BuildDriveList, which deletes whatever is in FDrives;
    // they are needed below.
    old.swap(FDrives);
    BuildDriveList();
    auto filtered = [this](TssDrvComboInfo* e) {
        const TssVisibleDriveTypes v = FVisibleDriveType;
        e->FVisible = v == dcvAllTypes || (e->InternalDriveTypes() & v) != 0;
    };
    // An equal count is taken as the same drives with one changed, as when D turns from removable
    // to CD-ROM. A different count means a drive came or went.
    if (FDriveCount == oldCount) {
        // Every other drive keeps its entry (with what the program set on
        // it); the changed drive gets its new one.
        for (TssDrvComboInfo*& e : FDrives) {
            if (e->DriveLetter() == l) {
                filtered(e);
                continue;
            }
            for (TssDrvComboInfo*& o : old)
                if (o && o->DriveLetter() == e->DriveLetter()) {
                    // The fresh entry gives way to the old one. Clearing o marks it as taken, so
                    // the deletion loop below does not free an entry that is in use again.
                    delete e;
                    e = o;
                    o = nullptr;
                    break;
                }
        }
        for (TssDrvComboInfo* o : old)
            delete o;
        Refill();
    } else {
        for (TssDrvComboInfo* o : old)
            delete o;
        // Every entry is new here, so text and visibility set on the old ones are not carried
        // over. The selection is cleared without firing OnChange.
        FDrive = QChar();
        for (TssDrvComboInfo* e : FDrives)
            filtered(e);
        RefreshItems(-1);
    }
    if (passed)
        fire();
}

// ---- TssDirectoryListBox --------------------------------------------------------------

TssDirectoryListBox::TssDirectoryListBox(TComponent* AOwner, QWidget* parent) : TWinControlT<QListWidget>(AOwner, parent)
{
    ApplyFont();
    // The row number is worked out before OpenItem runs, since refilling the list deletes the
    // item.
    QObject::connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { OpenItem(row(item)); });
    // Set directly rather than through SetDirectory, so no OnChange is fired during construction.
    FDirectory = GetCurrentDir();
    Fill();
}

TssDirectoryListBox::~TssDirectoryListBox()
{
    if (DrvComb)
        DrvComb->FDirList = nullptr;
}

QChar TssDirectoryListBox::Drive() const
{
    return DriveLetterOfPath(FDirectory);
}

void TssDirectoryListBox::SetDrive(QChar Value)
{
    if (!Value.isNull() && Value.toUpper() != Drive())
        SetDirectory(ssDsRoot(Value.toUpper()));
}

// Trailing separators are cut before the comparison, so "C:\Data\" and "C:\Data" count as the same
// folder and do not refill the list; the three characters of "C:\" stay whole. The list is filled
// before Change, so handlers see the new contents.
void TssDirectoryListBox::SetDirectory(const QString& Value)
{
    // Value may refer to an element of FPaths, which Fill clears, so it must not be read after
    // this line.
    QString full = ExpandFileName(Value);
    const bool root = full.size() == 3 || full == QStringLiteral("/");
    if (!root && (full.endsWith(u'\\') || full.endsWith(u'/')))
        full.chop(1);
    if (full == FDirectory)
        return;
    FDirectory = full;
    Fill();
    Change();
}

void TssDirectoryListBox::Change()
{
    if (OnChange)
        OnChange(this);
    if (DrvComb)
        DrvComb->FollowDirectory(Drive());
}

// Lists the levels down to the current folder, then its subfolders, with two more spaces per
// level. For "C:\A\B" the rows are "C:\", A indented by 2, B by 4 and the subfolders of B by 6.
// FPaths gets the full path for each row and must grow with every added item, as OpenItem looks
// paths up by row.
void TssDirectoryListBox::Fill()
{
    clear();
    FPaths.clear();
    if (FDirectory.isEmpty())
        return;
    const bool local = FDirectory.startsWith(u'/');
    const QChar sep = local ? u'/' : u'\\';
    // The levels from the root of the drive.
    QString rootText;
    QString rest;
    if (local) {
        rootText = QStringLiteral("/");
        rest = FDirectory.mid(1);
    } else if (IsUncPath(FDirectory)) {
        rootText = ExtractFileDrive(FDirectory);
        // The 1 skips the separator after the share, so rest starts with the first folder name.
        rest = FDirectory.mid(rootText.size() + 1);
    } else {
        rootText = FDirectory.left(3);
        rest = FDirectory.mid(3);
    }
    const QStringList levels = rest.split(sep, Qt::SkipEmptyParts);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    addItem(new QListWidgetItem(open, rootText));
    FPaths << rootText;
    QString path = rootText;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        // A drive root ends in a separator already and a share does not; the test avoids doubling
        // it.
        path = (path.endsWith(sep) ? path : path + sep) + levels.at(i);
        addItem(new QListWidgetItem(open, QString(int(i + 1) * 2, u' ') + levels.at(i)));
        FPaths << path;
    }
    // Taken before the subfolders are added: it is the row of the current folder itself, which is
    // selected at the end.
    const int current = count() - 1;
    TSearchRec rec;
    const QString base = FDirectory.endsWith(sep) ? FDirectory : FDirectory + sep;
    for (int r = FindFirst(base + QStringLiteral("*.*"), faDirectory, rec); r == 0; r = FindNext(rec)) {
        // The search may return plain files as well, so the attribute is tested again. The dot
        // test drops "." and ".." and also any folder whose name starts with a dot.
        if (!(rec.Attr & faDirectory) || rec.Name.startsWith(u'.'))
            continue;
        addItem(new QListWidgetItem(closed, QString(int(levels.size() + 1) * 2, u' ') + rec.Name));
        FPaths << base + rec.Name;
    }
    FindClose(rec);
    setCurrentRow(current);
}

void TssDirectoryListBox::OpenItem(int Row)
{
    if (Row >= 0 && Row < FPaths.size())
        SetDirectory(FPaths.at(Row));
}

void TssDirectoryListBox::keyPressEvent(QKeyEvent* e)
{
    // Enter opens the row as a double click does and is not passed on to the base class.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        OpenItem(currentRow());
        return;
    }
    TWinControlT<QListWidget>::keyPressEvent(e);
}

// ---- TssDriveDialog -----------------------------------------------------------------

TssDriveDialog::TssDriveDialog(TComponent* AOwner) : TComponent(AOwner) {}

// Returns 1 with the letter in FSelectDRV, or 2 with it empty when nothing was chosen. Throws if
// the library cannot be loaded or offers neither function.
int TssDriveDialog::Execute()
{
    FSelectDRV.clear();
    TssDll dll;
    dll.SetDllName(GetCommonFolderObject()->GetBinFolder() + u'\\' + QString::fromLatin1(HadrimelFileName));
    if (!dll.Load())
        throw ErrRaise(QStringLiteral("(HADRIMEL.DLL) ファイルが存在しないか、もしくは壊れています。"));
    auto fn4 = reinterpret_cast<TSelDiskComboEX4MD>(dll.GetFuncAddress("SelDiskComboEX4MD"));
    // The older call is looked up just when the one with a monitor is missing, so at most one
    // pointer is set.
    auto fn = fn4 ? nullptr : reinterpret_cast<TSelDiskComboEX>(dll.GetFuncAddress("SelDiskComboEX"));
    if (!fn4 && !fn) {
        dll.Unload();
        throw ErrRaise(QStringLiteral("(HADRIMEL.DLL) 関数の取得に失敗しました。"));
    }
    // The byte arrays are named variables because the pointers from constData() must stay valid
    // for the whole call, during which the dialog is open.
    const QByteArray title = Title.toUtf8();
    const QByteArray msg = Msg.toUtf8();
    const QByteArray cmb = DRVCmbTitle.toUtf8();
    const QByteArray initial = InitialDRV.toUtf8();
    const int types = int(VisibleDriveTypes & 0x0F);
    const int rewrite = FRewrite ? 1 : 0;
    int r = 0;
    if (fn4) {
        // The monitor of the active form; the first one without.
        QScreen* monitor = nullptr;
        if (QWidget* active = QApplication::activeWindow())
            monitor = active->screen();
        if (!monitor && !QGuiApplication::screens().isEmpty())
            monitor = QGuiApplication::screens().first();
        r = fn4(monitor, title.constData(), msg.constData(), cmb.constData(), types, rewrite, initial.constData());
    } else {
        r = fn(title.constData(), msg.constData(), cmb.constData(), types, rewrite, initial.constData());
    }
    dll.Unload();
    if (r < 1 || r > 26)
        return 2;
    // 1 becomes A and 26 becomes Z; the range test above has excluded the 0 of a cancelled dialog.
    FSelectDRV = QString(QChar(u'A' + r - 1));
    return 1;
}

// ---- TssDriveStatus -------------------------------------------------------------------

TssDriveStatus::TssDriveStatus(TComponent* AOwner) : TComponent(AOwner) {}

Cardinal TssDriveStatus::CheckMedia(QChar drive)
{
    return ssDriveMediaError(drive, false);
}

Cardinal TssDriveStatus::CheckMediaWrite(QChar drive)
{
    return ssDriveMediaError(drive, true);
}

// Repeats the check only while the drive reports not ready; success or another error ends it at
// once. With RetryCount 3 there are up to three checks and two pauses, none after the last. Zero
// or a negative count still gives one check. The calling thread sleeps during the pauses.
Cardinal TssDriveStatus::CheckWithRetry(QChar drive, int mode)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Cardinal e = 0;
    const int attempts = std::max(1, RetryCount);
    for (int i = 0; i < attempts; ++i) {
        e = mode != 0 ? CheckMediaWrite(drive) : CheckMedia(drive);
        if (e != ERROR_NOT_READY || i + 1 == attempts)
            break;
        SleepMs(Cardinal(std::max(0, RetryInterval)));
    }
    // Override cursors are stacked in Qt, so each call must take off the one it set.
    QApplication::restoreOverrideCursor();
    return e;
}

int TssDriveStatus::AskDrive(const QString& text)
{
    // The control library's message dialog without an owner: centred on the
    // screen, over the menu it takes the menu's fonts and the program's zoom.
    TssMessageDialog dlg;
    dlg.Title = QStringLiteral("確認");
    dlg.Msg = text;
    dlg.IconType = mtWarning;
    dlg.SetButtons({dbkCancel, dbkRetry});
    dlg.DefaultButton = dbkRetry;
    // These are the values of mrCancel and mrRetry; DrvCheck compares the answer with mrCancel.
    // Any result but cancel counts as retry.
    return dlg.Execute() == dmrCancel ? 2 : 4;
}

// Works on ErrorCode, so it must be set first. The line ends are cut because the text is placed at
// the end of a message.
QString TssDriveStatus::GetErrorMsgString()
{
    QString s = SysErrorMessage(ErrorCode);
    while (s.endsWith(u'\n') || s.endsWith(u'\r'))
        s.chop(1);
    return s;
}

QString TssDriveStatus::NotReadyText(QChar drive)
{
    return QStringLiteral("装置 ") + drive.toUpper() + QStringLiteral(": の準備が出来ていません。\r確認してください。");
}

QString TssDriveStatus::ProtectedText(QChar drive)
{
    return QStringLiteral("装置 ") + drive.toUpper() + QStringLiteral(": に書き込みが出来ません。\r書き込み可の状態にしてください。");
}

QString TssDriveStatus::NotFormatText(QChar drive)
{
    return QStringLiteral("装置 ") + drive.toUpper() + QStringLiteral(": はフォーマットされていません。\r確認してください。");
}

QString TssDriveStatus::ErrorText(QChar drive)
{
    return QStringLiteral("装置 ") + drive.toUpper() + QStringLiteral(": のエラーです。\r確認してください。");
}

int TssDriveStatus::DrvNotReadyDlg(QChar drive) { return AskDrive(NotReadyText(drive)); }
int TssDriveStatus::DrvProtectedDlg(QChar drive) { return AskDrive(ProtectedText(drive)); }
int TssDriveStatus::DrvNotFormatDlg(QChar drive) { return AskDrive(NotFormatText(drive)); }
int TssDriveStatus::DrvErrorDlg(QChar drive) { return AskDrive(ErrorText(drive)); }

// Checks the drive and, unless Quiet is set, asks and checks again until it succeeds or the user
// cancels. Mode 0 tests reading, other values writing. ErrorCode keeps the last result, so after a
// cancel it still tells what was wrong.
bool TssDriveStatus::DrvCheck(QChar drive, int mode)
{
    ErrorCode = CheckWithRetry(drive, mode);
    while (ErrorCode != 0 && !Quiet) {
        int answer;
        switch (ErrorCode) {
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_NETWORK_ACCESS_DENIED:
            // The write-protection text fits only a write check; when reading is refused, the
            // system's own message is shown instead.
            answer = mode != 0 ? DrvProtectedDlg(drive)
                               : AskDrive(QStringLiteral("装置 ") + drive.toUpper() + QStringLiteral(": \r") + GetErrorMsgString());
            break;
        case ERROR_NOT_READY:
            answer = DrvNotReadyDlg(drive);
            break;
        case ERROR_GEN_FAILURE:
        case ERROR_UNRECOGNIZED_VOLUME:
        case ERROR_UNRECOGNIZED_MEDIA:
            answer = DrvNotFormatDlg(drive);
            break;
        default:
            answer = AskDrive(QStringLiteral("装置 ") + drive.toUpper() + QStringLiteral(": \r") + GetErrorMsgString());
            break;
        }
        if (answer == mrCancel)
            break;
        ErrorCode = CheckWithRetry(drive, mode);
    }
    return ErrorCode == 0;
}

bool TssDriveStatus::DrvReadCheck(QChar drive)
{
    return DrvCheck(drive, 0);
}
