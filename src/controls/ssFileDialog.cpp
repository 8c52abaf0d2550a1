/*
 * Runs the program's open, save and folder dialogs on Qt widgets with Japanese texts.
 * TOpenDialog::Execute builds a Qt file dialog, and pressing its accept button leads through
 * ConfirmFiles and the virtual DoCanClose, either of which can refuse and keep the dialog open;
 * after acceptance the names and the filter position go back into the component. TssOpenDialog
 * hooks into DoCanClose to test the chosen names against the filter masks. TssFolderDialog first
 * settles a root folder, then shows TfmssFolderBrowser, a tree limited to that root, and a short
 * timer places the window once it is up.
 */
#include "controls/ssFileDialog.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Drives.h"
#include "util/ssCommonFolder.h"
#include "util/ssDirectory.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QComboBox>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <algorithm>

namespace {

const QString ssFdExtensionError = QStringLiteral("選択したファイルは、読み込めません。");
const QString ssFdFolderTitle = QStringLiteral("フォルダを選択してください。");
const QString ssFdBrowseCaption = QStringLiteral("フォルダの参照");
// Starts with the colon because TssFolderDialog::Execute puts the drive letter in front: a root of
// "d:\data" gives a text beginning with "D:\".
const QString ssFdDriveNotReady = QStringLiteral(":\\ にアクセスできません。\r\n\r\nドライブの準備ができていません。");

// The platform dialog over a Qt file dialog: the confirmation goes through
// the owner's can-close check first.
class TssFdQtFileDialog : public QFileDialog {
public:
    TssFdQtFileDialog(QWidget* Parent, TOpenDialog* Owner) : QFileDialog(Parent), FOwner(Owner) {}

    // Returning without the base call keeps the dialog open with the user's entry still in it.
    // That is how a refusal by ConfirmFiles reaches the user.
    void accept() override
    {
        const QStringList chosen = selectedFiles();
        // A folder typed or chosen opens that folder; nothing is confirmed.
        for (const QString& f : chosen)
            if (QFileInfo(f).isDir()) {
                QFileDialog::accept();
                return;
            }
        if (!FOwner->ConfirmFiles(chosen))
            return;
        QFileDialog::accept();
    }

private:
    TOpenDialog* FOwner;
};

// "Text|*.a;*.b|..." as Qt's name filters "Text (*.a *.b)".
QStringList ssFdQtFilters(const QString& Filter)
{
    // The n-th pair must become the n-th entry, as FilterIndex is a position in this list.
    // "Text|*.a;*.b|All|*.*" gives "Text (*.a *.b)" and "All (*)".
    QStringList result;
    const QStringList items = Filter.split(u'|');
    // Steps over pairs of text and masks; a last text without masks is dropped.
    for (int i = 0; i + 1 < items.size(); i += 2) {
        QStringList masks;
        for (QString m : items[i + 1].split(u';', Qt::SkipEmptyParts)) {
            m = m.trimmed();
            // "*.*" is every file, also one without a dot.
            masks << (m == u"*.*" ? QStringLiteral("*") : m);
        }
        result << items[i] + QStringLiteral(" (") + masks.join(u' ') + u')';
    }
    return result;
}

// The file list of a Qt file dialog as a Japanese system shows it: the
// headings, the size in KB, the kind named by the extension and the date
// as "2026/12/31 09:05" (the toolkit's own list speaks the system locale,
// which is English where none is set).
class TssFdJapaneseFiles : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Replaces the displayed text of the first four headings; other roles, such as alignment,
    // still come from the source model.
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override
    {
        if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole && Section >= 0 && Section < 4) {
            static const char16_t* const headings[4] = {u"名前", u"サイズ", u"種類", u"更新日時"};
            return QString::fromUtf16(headings[Section]);
        }
        return QIdentityProxyModel::headerData(Section, Orientation, Role);
    }

    QVariant data(const QModelIndex& Index, int Role) const override
    {
        // The size, folder flag and date are read from the file system model itself, so the proxy
        // has to sit directly on one. With another source model the texts pass through unchanged.
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!files || Role != Qt::DisplayRole || Index.column() < 1 || Index.column() > 3)
            return QIdentityProxyModel::data(Index, Role);
        // Column 0 and the non-text roles were answered above, so names, icons and editing stay
        // the toolkit's. Sorting is passed to the source model and so goes by the real sizes and
        // dates, not by these texts.
        const QModelIndex source = mapToSource(Index);
        const bool dir = files->isDir(source);
        switch (Index.column()) {
        case 1:
            return dir ? QString() : ssFdSizeText(files->size(source));
        case 2:
            return ssFdKindText(files->fileName(source.siblingAtColumn(0)), dir);
        default:
            return ssFdDateText(files->lastModified(source));
        }
    }
};

// Matches a whole name against a mask with "*" and "?", ignoring case, without recursion. On a
// mismatch it goes back to the last "*" and lets it take one more character. For "a.txt.txt" and
// "*.txt" the star first takes "a", fails at the second dot, and grows until it has taken "a.txt",
// after which the rest fits.
bool ssFdGlob(const QString& Name, const QString& Mask)
{
    qsizetype n = 0, m = 0, star = -1, mark = 0;
    while (n < Name.size()) {
        if (m < Mask.size() && (Mask[m] == u'?' || Mask[m].toCaseFolded() == Name[n].toCaseFolded())) {
            ++n;
            ++m;
        } else if (m < Mask.size() && Mask[m] == u'*') {
            // Remembers where the star stands and which name position it has reached; at first the
            // star takes nothing.
            star = m++;
            mark = n;
        } else if (star >= 0) {
            // Going back to the latest star is enough: an earlier one could take nothing that the
            // later one cannot take as well.
            m = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the mask may consist of stars only, as these can
    // match nothing.
    while (m < Mask.size() && Mask[m] == u'*')
        ++m;
    return m == Mask.size();
}

} // namespace

QString ssFdSizeText(qint64 Bytes)
{
    // Whole kilobytes, rounded up as a Japanese system shows them.
    const qint64 kb = Bytes <= 0 ? 0 : (Bytes + 1023) / 1024;
    // The Japanese locale groups the digits. 1 byte gives "1 KB", 1024 bytes "1 KB", 1025 bytes "2
    // KB"; zero and negative sizes give "0 KB".
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(kb) + QStringLiteral(" KB");
}

// The kind comes from the last extension alone, in capitals: "a.tar.gz" is shown as "GZ ファイル". The
// file's content is not looked at.
QString ssFdKindText(const QString& FileName, bool Folder)
{
    if (Folder)
        return QStringLiteral("ファイル フォルダー");
    const QString suffix = QFileInfo(FileName).suffix();
    return suffix.isEmpty() ? QStringLiteral("ファイル") : suffix.toUpper() + QStringLiteral(" ファイル");
}

// An invalid time gives an empty cell instead of a made-up date.
QString ssFdDateText(const QDateTime& Time)
{
    return Time.isValid() ? Time.toString(QStringLiteral("yyyy/MM/dd HH:mm")) : QString();
}

// Needs a dialog that already has the DontUseNativeDialog option, because the tree and the side
// bar are looked up as Qt child widgets by their object names. Without the tree the locale and the
// proxy are still set and the layout is left alone.
void ssPrepareQtFileDialog(QFileDialog& Dialog)
{
    Dialog.setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    // The type test keeps a second call on the same dialog from stacking another proxy. The dialog
    // is the proxy's parent and deletes it.
    if (!dynamic_cast<TssFdJapaneseFiles*>(Dialog.proxyModel()))
        Dialog.setProxyModel(new TssFdJapaneseFiles(&Dialog));
    auto* list = Dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list)
        return;
    // The name takes what the other columns leave; each of them is as wide
    // as its heading and its widest entry, so nothing is cut.
    QHeaderView* head = list->header();
    // With the last section stretching, the date column would take the free space that is meant
    // for the name.
    head->setStretchLastSection(false);
    head->setMinimumSectionSize(list->fontMetrics().horizontalAdvance(QStringLiteral("ファイル名")));
    head->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c)
        head->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    for (int c = 1; c < head->count(); ++c)
        head->setSectionHidden(c, false);
    // Wide enough for a name of some length beside the other columns.
    const QFontMetrics fm(list->font());
    const int pad = 3 * fm.horizontalAdvance(QLatin1Char('M'));
    // The widths are measured on sample texts in the list's own font, so they follow the font in
    // use. The samples stand for long entries; a wider one is still shown whole, at the cost of
    // the name column.
    const int others = fm.horizontalAdvance(QStringLiteral("ファイル フォルダー")) +
                       fm.horizontalAdvance(QStringLiteral("9,999,999 KB")) +
                       fm.horizontalAdvance(QStringLiteral("2026/12/31 23:59")) + 3 * pad;
    const int name = fm.horizontalAdvance(QStringLiteral("取引区分別日計表20261231235959.pdf")) + pad;
    const QWidget* sidebar = Dialog.findChild<QWidget*>(QStringLiteral("sidebar"));
    // isHidden is asked rather than isVisible: before the dialog is shown no child is visible, but
    // the side bar counts as hidden only when it was hidden explicitly.
    const int side = sidebar && !sidebar->isHidden() ? std::max(sidebar->sizeHint().width(), 120) : 0;
    const int want = side + name + others + 4 * pad;
    // Only ever enlarges; a dialog that is already wider or higher keeps its size.
    Dialog.resize(std::max(Dialog.width(), want), std::max(Dialog.height(), 460));
}

// ---- TOpenDialog ----

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TComponent(AOwner), FFiles(std::make_unique<TStringList>())
{
}

TOpenDialog::~TOpenDialog() = default;

// Takes the window of the nearest visual control up the owner chain, starting above this
// component. A dialog owned by a non-visual component or by nobody falls back to the active
// window, which may be null.
QWidget* TOpenDialog::ParentWindow() const
{
    for (TComponent* c = Owner(); c; c = c->Owner())
        if (auto* w = dynamic_cast<TWinControl*>(c))
            return w->Widget()->window();
    return QApplication::activeWindow();
}

void TOpenDialog::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TOpenDialog::DoClose()
{
    if (OnClose)
        OnClose(this);
}

// Without a handler closing is allowed. TssOpenDialog overrides this, so ConfirmFiles has to call
// it virtually.
bool TOpenDialog::DoCanClose()
{
    bool can = true;
    if (OnCanClose)
        OnCanClose(this, can);
    return can;
}

// Answers whether the dialog may close with these names. It runs while the dialog is still open,
// possibly several times, once for each attempt to accept.
bool TOpenDialog::ConfirmFiles(const QStringList& Chosen)
{
    // Files and FileName are filled before the questions, since OnCanClose and the mask check read
    // the choice from there. They stay filled when the user cancels afterwards, so the choice
    // counts only once Execute has answered true.
    FFiles->Clear();
    for (const QString& f : Chosen)
        FFiles->Add(f);
    if (!Chosen.isEmpty())
        FileName = Chosen.first();
    // A file that must exist is refused by the dialog itself; there is
    // nothing to create.
    if (Options.Contains(TOpenOption::ofCreatePrompt) && !Options.Contains(TOpenOption::ofFileMustExist))
        for (const QString& f : Chosen)
            if (!QFileInfo::exists(ssFoNativePath(f)) && !AskCreate(f))
                return false;
    // The platform asked its can-close check only when the dialog ran with
    // its notification hook, which an event handler put in.
    if (!OnShow && !OnClose && !OnCanClose)
        return true;
    // Reached when at least one of the three handlers is set; TssOpenDialog::Execute installs an
    // empty OnClose for this very reason.
    return DoCanClose();
}

// Closing the box in any way other than Yes counts as No. While the file dialog runs it is the
// parent, so the question stays above it.
bool TOpenDialog::AskCreate(const QString& File)
{
    const QString text = QDir::toNativeSeparators(ssFoNativePath(File)) +
                         QStringLiteral("\nこのファイルは存在しません。\nファイルを作成しますか?");
    // A question, under the title every question of the program carries.
    QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), text, QMessageBox::Yes | QMessageBox::No,
                    FDialog ? static_cast<QWidget*>(FDialog) : QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

// Runs the dialog modally and answers true only when a choice was confirmed. On Cancel FilterIndex
// keeps its value.
bool TOpenDialog::Execute()
{
    TssFdQtFileDialog dlg(ParentWindow(), this);
    // Must come before the captions and ssPrepareQtFileDialog, which work on the widgets of Qt's
    // own dialog.
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    const bool save = IsSaveDialog();
    // Saving is tested first, as a new file's name has to be accepted whatever the other options
    // say. With multiple selection the mode is ExistingFiles, so the chosen files must exist even
    // without ofFileMustExist.
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        dlg.setFileMode(QFileDialog::AnyFile);
    else if (Options.Contains(TOpenOption::ofAllowMultiSelect))
        dlg.setFileMode(QFileDialog::ExistingFiles);
    else
        dlg.setFileMode(Options.Contains(TOpenOption::ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting unless told otherwise, so the missing option has to be turned
    // into an explicit "do not ask".
    if (save && !Options.Contains(TOpenOption::ofOverwritePrompt))
        dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (Options.Contains(TOpenOption::ofForceShowHidden))
        dlg.setFilter(dlg.filter() | QDir::Hidden);
    dlg.setWindowTitle(!Title.isEmpty() ? Title : (save ? QStringLiteral("名前を付けて保存") : QStringLiteral("開く")));
    // The captions of a Japanese system's dialog.
    dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("ファイルの場所:"));
    dlg.setLabelText(QFileDialog::FileName, QStringLiteral("ファイル名(&N):"));
    dlg.setLabelText(QFileDialog::FileType, QStringLiteral("ファイルの種類:"));
    dlg.setLabelText(QFileDialog::Accept, save ? QStringLiteral("保存(&S)") : QStringLiteral("開く(&O)"));
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));
    ssPrepareQtFileDialog(dlg);

    const QStringList filters = ssFdQtFilters(Filter);
    if (!filters.isEmpty()) {
        // The kinds list shows each kind's text as the caller wrote it; the
        // masks added for the toolkit stay out of sight (a text that names
        // its masks would show them twice).
        dlg.setOption(QFileDialog::HideNameFilterDetails, true);
        dlg.setNameFilters(filters);
        // FilterIndex counts from 1: a value of 2 selects filters[1]. A value outside the list
        // leaves the toolkit's own first choice.
        if (FilterIndex >= 1 && FilterIndex <= filters.size())
            dlg.selectNameFilter(filters[FilterIndex - 1]);
    }
    // Both ".txt" and "txt" are passed on as "txt".
    if (!DefaultExt.isEmpty())
        dlg.setDefaultSuffix(DefaultExt.startsWith(u'.') ? DefaultExt.mid(1) : DefaultExt);

    // An existing InitialDir wins over the folder of FileName; if neither exists the toolkit's
    // starting folder stays.
    const QString initial = ssFoNativePath(InitialDir);
    const QString file = ssFoNativePath(FileName);
    if (!initial.isEmpty() && QFileInfo(initial).isDir())
        dlg.setDirectory(initial);
    else if (!file.isEmpty() && QFileInfo(QFileInfo(file).absolutePath()).isDir())
        dlg.setDirectory(QFileInfo(file).absolutePath());
    // Only the name part is selected, so the folder has to be set beforehand.
    if (!file.isEmpty())
        dlg.selectFile(QFileInfo(file).fileName());

    // The pointer is valid only while the dialog runs: it is set before DoShow, as AskCreate needs
    // it as a parent, and cleared before the local dialog goes away.
    FDialog = &dlg;
    DoShow();
    const int answer = dlg.exec();
    FDialog = nullptr;
    // Called after Cancel too, and before the final names and the filter position are stored
    // below.
    DoClose();
    if (answer != QDialog::Accepted)
        return false;
    const QStringList chosen = dlg.selectedFiles();
    FFiles->Clear();
    for (const QString& f : chosen)
        FFiles->Add(f);
    // Takes the final names from the toolkit again, replacing those that ConfirmFiles stored.
    FileName = chosen.isEmpty() ? QString() : chosen.first();
    // The kind is told by its place in the list: with the masks out of
    // sight the toolkit answers the shown text, not the filter it was given.
    const auto* kinds = dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    // The combo box gives the position directly; the text search is the fallback. Without filters
    // of the caller the range test fails for any index and FilterIndex stays as it was.
    const qsizetype idx = kinds ? kinds->currentIndex() : filters.indexOf(dlg.selectedNameFilter());
    if (idx >= 0 && idx < filters.size())
        FilterIndex = static_cast<int>(idx) + 1;
    return true;
}

TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

// ---- TssSaveDialog / TssOpenDialog ----

TssSaveDialog::TssSaveDialog(TComponent* AOwner) : TSaveDialog(AOwner) {}

// Runs after Execute has set the standard captions, so an empty BtnOK or BtnCancel keeps those.
// The OnShow handler is called last and can still change them.
void TssSaveDialog::DoShow()
{
    if (QFileDialog* dlg = Handle()) {
        if (!BtnOK.isEmpty())
            dlg->setLabelText(QFileDialog::Accept, BtnOK);
        if (!BtnCancel.isEmpty())
            dlg->setLabelText(QFileDialog::Reject, BtnCancel);
    }
    TSaveDialog::DoShow();
}

TssOpenDialog::TssOpenDialog(TComponent* AOwner)
    : TOpenDialog(AOwner), ExtensionErrorMessage(ssFdExtensionError)
{
}

// Same order as in TssSaveDialog::DoShow: own captions first, then the OnShow handler.
void TssOpenDialog::DoShow()
{
    if (QFileDialog* dlg = Handle()) {
        if (!BtnOK.isEmpty())
            dlg->setLabelText(QFileDialog::Accept, BtnOK);
        if (!BtnCancel.isEmpty())
            dlg->setLabelText(QFileDialog::Reject, BtnCancel);
    }
    TOpenDialog::DoShow();
}

// Without any handler ConfirmFiles would return before DoCanClose, and the extension check would
// not run. An empty OnClose is therefore lent to the base class for the length of the call.
bool TssOpenDialog::Execute()
{
    // The check needs the dialog's notification hook, which the platform
    // puts in only for a dialog with an event handler.
    const bool install = EnableExtensionCheck && !OnClose;
    if (install)
        OnClose = [](TObject*) {};
    bool result = false;
    try {
        result = TOpenDialog::Execute();
    } catch (...) {
        // The lent handler is taken out on the error path as well; left in, it would look like the
        // caller's own on the next call.
        if (install)
            OnClose = nullptr;
        throw;
    }
    if (install)
        OnClose = nullptr;
    return result;
}

// Collects the masks of all kinds, which stand at the odd positions, trimmed and without empty
// ones. "Text|*.txt; *.csv|Data|*.dat" gives "*.txt", "*.csv" and "*.dat".
QStringList TssOpenDialog::FilterMasks(const QString& Filter)
{
    QStringList masks;
    const QStringList items = Filter.split(u'|');
    for (int i = 1; i < items.size(); i += 2)
        for (const QString& m : items[i].split(u';'))
            if (!m.trimmed().isEmpty())
                masks << m.trimmed();
    return masks;
}

bool TssOpenDialog::MatchesMask(const QString& FileName, const QString& Mask)
{
    return ssFdGlob(FileName, Mask);
}

// A file passes when it fits a mask of any kind in the filter, not just of the kind selected at
// the moment. An empty filter lets everything pass.
bool TssOpenDialog::DoCanClose()
{
    if (!EnableExtensionCheck)
        return TOpenDialog::DoCanClose();
    bool can = true;
    const QStringList masks = FilterMasks(Filter);
    if (!masks.isEmpty()) {
        // Stops at the first file that fits no mask, so a multiple selection is refused as a whole
        // and the message appears once.
        for (int i = 0; i < Files()->Count() && can; ++i) {
            // The masks are name patterns: matched against the file's name.
            const QString name = QFileInfo(Files()->Strings(i)).fileName();
            can = std::any_of(masks.begin(), masks.end(), [&](const QString& m) { return MatchesMask(name, m); });
        }
        if (!can)
            ShowExtensionError();
    }
    // The handler is called even after a failed check. It receives that verdict in "can" and has
    // the last word.
    if (OnCanClose)
        OnCanClose(this, can);
    return can;
}

void TssOpenDialog::ShowExtensionError()
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("エラー"), ExtensionErrorMessage, QMessageBox::Ok,
                    Handle() ? static_cast<QWidget*>(Handle()) : QApplication::activeWindow());
    box.exec();
}

// ---- TssDialogPosition ----

void TssDialogPosition::SetKind(TssDialogPositionKind Value)
{
    // Top and Left have a meaning only for dpManual, so choosing another kind resets them to 0.
    FKind = Value;
    if (Value != TssDialogPositionKind::dpManual) {
        FTop = 0;
        FLeft = 0;
    }
}

void TssDialogPosition::SetTop(int Value)
{
    // Setting a coordinate implies manual placement; SetLeft does the same.
    FTop = Value;
    FKind = TssDialogPositionKind::dpManual;
}

void TssDialogPosition::SetLeft(int Value)
{
    FLeft = Value;
    FKind = TssDialogPositionKind::dpManual;
}

void TssDialogPosition::Assign(const TssDialogPosition& Source)
{
    // The kind must be set last, because SetTop and SetLeft switch it to dpManual.
    SetTop(Source.Top());
    SetLeft(Source.Left());
    SetKind(Source.Kind());
}

// ---- TfmssFolderBrowser ----

namespace {

// Only the root and what lies below it (and the folders above it, which
// lead there).
class TssFdRootFilter : public QSortFilterProxyModel {
public:
    TssFdRootFilter(QObject* Parent, QFileSystemModel* Model, const QString& Root)
        : QSortFilterProxyModel(Parent), FModel(Model), FRoot(Root)
    {
    }

protected:
    // The folders above the root have to pass too, since a tree filter hides everything below a
    // rejected row. The added "/" keeps neighbours apart: with the root "/srv/data", "/srv" and
    // "/srv/data/a" pass, "/srv/data2" does not.
    bool filterAcceptsRow(int Row, const QModelIndex& Parent) const override
    {
        if (FRoot == u"/")
            return true;
        const QString path = FModel->filePath(FModel->index(Row, 0, Parent));
        return path == FRoot || path.startsWith(FRoot + u'/') || FRoot.startsWith(path == u"/" ? path : path + u'/');
    }

private:
    QFileSystemModel* FModel;
    QString FRoot;
};

} // namespace

// RootFolder is a local absolute path with "/". A closing separator is cut off because the filter
// and SelectFolder compare with FRoot plus "/"; the file system's root "/" itself is kept.
TfmssFolderBrowser::TfmssFolderBrowser(TComponent* AOwner, const QString& RootFolder, const QString& TitleText, int Flags)
    : TForm(AOwner), FRoot(RootFolder.size() > 1 && RootFolder.endsWith(u'/') ? RootFolder.chopped(1) : RootFolder)
{
    SetName(QStringLiteral("fmssFolderBrowser"));
    SetCaption(ssFdBrowseCaption);
    const bool newStyle = (Flags & BIF_NEWDIALOGSTYLE) != 0;
    SetBorderStyle(newStyle ? TFormBorderStyle::bsSizeable : TFormBorderStyle::bsDialog);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    SetClientSize(320, 390);
    if (newStyle)
        setMinimumSize(320, 300);

    lblTitle = new TLabel(this, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setWordWrap(true);
    lblTitle->SetCaption(TitleText);

    FModel = new QFileSystemModel(this);
    FModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // Has to be writable so that MakeNewFolder can let the user rename the new folder in the tree.
    FModel->setReadOnly(false);
    FModel->setRootPath(FRoot == u"/" ? QString() : QFileInfo(FRoot).absolutePath());
    FProxy = new TssFdRootFilter(this, FModel, FRoot);
    FProxy->setSourceModel(FModel);
    FProxy->setRecursiveFilteringEnabled(false);
    FProxy->sort(0);

    tvFolders = new QTreeView(this);
    tvFolders->setObjectName(QStringLiteral("tvFolders"));
    tvFolders->setModel(FProxy);
    tvFolders->setHeaderHidden(true);
    // Leaves just the name; the model's other columns are size, kind and date.
    for (int c = 1; c < FModel->columnCount(); ++c)
        tvFolders->hideColumn(c);
    tvFolders->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // The tree starts at the root's parent so that the root is the one top
    // item; the file system's root has the model's invisible top above it.
    const QModelIndex rootIdx = FProxy->mapFromSource(FModel->index(FRoot));
    tvFolders->setRootIndex(FRoot == u"/" ? QModelIndex() : rootIdx.parent());
    tvFolders->expand(rootIdx);
    tvFolders->setCurrentIndex(rootIdx);

    // The edit box and the new-folder button exist only with matching flags, so the other methods
    // test both pointers for null.
    if (Flags & BIF_EDITBOX) {
        edtFolder = new QLineEdit(this);
        edtFolder->setObjectName(QStringLiteral("edtFolder"));
    }
    if (newStyle && !(Flags & BIF_NONEWFOLDERBUTTON)) {
        btnNewFolder = new TButton(this, this);
        btnNewFolder->setObjectName(QStringLiteral("btnNewFolder"));
        btnNewFolder->SetCaption(QStringLiteral("新しいフォルダーの作成(&M)"));
        btnNewFolder->OnClick = [this](TObject*) { MakeNewFolder(); };
    }
    btnOK = new TButton(this, this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("OK"));
    btnOK->Default = true;
    btnOK->ModalResult = mrOk;
    btnCancel = new TButton(this, this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("キャンセル"));
    btnCancel->Cancel = true;
    btnCancel->ModalResult = mrCancel;

    // Connected after the first selection was made, so that one is not signalled; the direct
    // SelectionChanged call below covers it.
    connect(tvFolders->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { SelectionChanged(); });
    // Wide enough for the row of buttons.
    const int rowWidth = 12 + (btnNewFolder ? btnNewFolder->sizeHint().width() + 16 : 0) + 75 + 8 + 75 + 12;
    if (rowWidth > width()) {
        SetClientSize(rowWidth, height());
        if (newStyle)
            setMinimumWidth(rowWidth);
    }
    SelectionChanged();
    Arrange();
    tvFolders->setFocus();
}

TfmssFolderBrowser::~TfmssFolderBrowser() = default;

void TfmssFolderBrowser::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    Arrange();
}

// Lays out from the bottom upwards, and the tree gets what remains. At height 390 the buttons
// start at 353 and the tree ends at 343; with an edit box, which then starts at 319, the tree ends
// at 311.
void TfmssFolderBrowser::Arrange()
{
    const int w = width();
    const int h = height();
    constexpr int buttonW = 75;
    lblTitle->SetBounds(12, 10, w - 24, 36);
    const int bottom = h - 12 - 25;
    btnCancel->SetBounds(w - 12 - buttonW, bottom, buttonW, 25);
    btnOK->SetBounds(w - 12 - buttonW - 8 - buttonW, bottom, buttonW, 25);
    if (btnNewFolder)
        btnNewFolder->SetBounds(12, bottom, btnNewFolder->sizeHint().width(), 25);
    int treeBottom = bottom - 10;
    if (edtFolder) {
        edtFolder->setGeometry(12, treeBottom - 24, w - 24, 24);
        treeBottom -= 24 + 8;
    }
    tvFolders->setGeometry(12, 50, w - 24, treeBottom - 50);
}

// Replaces whatever was typed in the edit box with the selected folder's name. SelectedFolder
// relies on this: a text that differs from that name was typed by the user.
void TfmssFolderBrowser::SelectionChanged()
{
    const QModelIndex cur = tvFolders->currentIndex();
    btnOK->setEnabled(cur.isValid());
    if (edtFolder)
        edtFolder->setText(cur.isValid() ? FModel->fileName(FProxy->mapToSource(cur)) : QString());
}

// Answers false and leaves the selection alone when the path is not a folder, lies outside the
// root or has no row in the tree.
bool TfmssFolderBrowser::SelectFolder(const QString& Path)
{
    const QString p = QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
    if (!QFileInfo(p).isDir())
        return false;
    if (FRoot != u"/" && p != FRoot && !p.startsWith(FRoot + u'/'))
        return false;
    const QModelIndex idx = FProxy->mapFromSource(FModel->index(p));
    if (!idx.isValid())
        return false;
    // The item's ancestors are opened so that it can be seen; the item itself stays as it is.
    for (QModelIndex up = idx.parent(); up.isValid(); up = up.parent())
        tvFolders->expand(up);
    tvFolders->setCurrentIndex(idx);
    tvFolders->scrollTo(idx);
    return true;
}

// Answers the selected folder or, if the edit box holds another text, the folder typed there.
// Empty without a selection.
QString TfmssFolderBrowser::SelectedFolder() const
{
    const QModelIndex cur = tvFolders->currentIndex();
    if (!cur.isValid())
        return {};
    const QString path = FModel->filePath(FProxy->mapToSource(cur));
    if (edtFolder) {
        const QString typed = edtFolder->text().trimmed();
        if (!typed.isEmpty() && typed != FModel->fileName(FProxy->mapToSource(cur))) {
            const QString local = ssFoNativePath(typed);
            if (QDir::isAbsolutePath(local))
                return QDir::cleanPath(local);
            // The box shows the selected folder's own name, so a typed name replaces that last
            // part: with "/srv/data/a" selected, "b" gives "/srv/data/b", not a folder below "a".
            return QDir::cleanPath(QFileInfo(path).absolutePath() + u'/' + local);
        }
    }
    return path;
}

// Creates the folder below the selected one, selects it and opens its name for editing. False when
// nothing is selected, or when creating or selecting fails.
bool TfmssFolderBrowser::MakeNewFolder()
{
    const QModelIndex cur = tvFolders->currentIndex();
    if (!cur.isValid())
        return false;
    const QString parent = FModel->filePath(FProxy->mapToSource(cur));
    const QString base = QStringLiteral("新しいフォルダー");
    QString name = base;
    // Numbering starts at 2, as the first folder carries the bare name; the next is "新しいフォルダー
    // (2)". Files of the same name count as taken too.
    for (int n = 2; QFileInfo::exists(parent + u'/' + name); ++n)
        name = base + QStringLiteral(" (%1)").arg(n);
    if (!QDir(parent).mkdir(name))
        return false;
    const QString made = parent + u'/' + name;
    if (!SelectFolder(made))
        return false;
    tvFolders->edit(tvFolders->currentIndex());
    return true;
}

// ---- TssFolderDialog ----

TssFolderDialog::TssFolderDialog(TComponent* AOwner)
    : TComponent(AOwner), Title(ssFdFolderTitle), FPosition(std::make_unique<TssDialogPosition>())
{
    // Only a visual owner can serve as parent window and as the target for dpOwnerFormCenter.
    if (auto* w = dynamic_cast<TWinControl*>(AOwner))
        FOwner = w->Widget();
    FTimer = new TTimer(this);
    FTimer->SetEnabled(false);
    FTimer->SetInterval(20);
    FTimer->OnTimer = [this](TObject*) { PlaceBrowser(); };
}

TssFolderDialog::~TssFolderDialog() = default;

void TssFolderDialog::SetRoot(const QString& Value)
{
    // A special root has priority: while one is set, a path is ignored. SetSpecialRoot(0) must
    // come first to switch back to a path.
    if (FCSIDL == 0)
        FRootFolder = Value;
}

void TssFolderDialog::SetSpecialRoot(int Value)
{
    // Clears the path whatever the value, so the path and the special root are never both in
    // force.
    FCSIDL = Value;
    FRootFolder.clear();
}

void TssFolderDialog::SetInitialDir(const QString& Value)
{
    // The same rule as for the root: an initial special folder blocks the path until it is set to
    // 0.
    if (FInitialSpecialDir == 0)
        FInitialDir = Value;
}

void TssFolderDialog::SetInitialSpecialDir(int Value)
{
    FInitialSpecialDir = Value;
    FInitialDir.clear();
}

// Never answers empty: a folder that the system does not know becomes the file system's root.
QString TssFolderDialog::SpecialFolder(int CSIDL) const
{
    // 0 is the desktop, 0x11 the computer: the top of everything, which
    // here is the file system's root.
    if (CSIDL == 0 || CSIDL == 0x11)
        return QStringLiteral("/");
    const QString f = GetCommonFolderObject()->GetShellFolder(CSIDL);
    return f.isEmpty() ? QStringLiteral("/") : f;
}

// Answers mrRetry or mrCancel; closing the box counts as Cancel.
int TssFolderDialog::AskRootDrive(const QString& Text)
{
    QString shown = Text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::Critical, ssFdBrowseCaption, shown, QMessageBox::Retry | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.button(QMessageBox::Retry)->setText(QStringLiteral("再試行(&R)"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    box.setDefaultButton(QMessageBox::Retry);
    return box.exec() == QMessageBox::Retry ? mrRetry : mrCancel;
}

// Tests the drive of the root path before browsing. The loop ends when the drive is there, when
// RootExistCheck is off, or when the user cancels, which makes Execute answer false.
bool TssFolderDialog::Execute()
{
    QString shellRoot = FRootFolder;
    if (!FRootFolder.isEmpty()) {
        // A local path has no drive part: only a letter or a share is tested.
        const QString drive = ExtractFileDrive(FRootFolder);
        if (!drive.isEmpty()) {
            for (;;) {
                bool exists = false;
                try {
                    TssDirectory dir;
                    dir.SetDirName(drive + u'\\');
                    exists = dir.IsExist();
                } catch (const Exception&) {
                    // An exception from the directory test means the same as a missing drive and
                    // leads to the question, not out of Execute.
                    exists = false;
                }
                // A server alone ("\\tsClient"): the folder that lists its shares.
                if (!exists) {
                    const QString server = ServerFolder(drive);
                    exists = !server.isEmpty() && QFileInfo(server).isDir();
                }
                if (exists)
                    break;
                // Without the check nobody is asked: browsing goes on with the drive part alone as
                // root, and BrowseFolder falls back to "/" if that cannot be resolved.
                if (!RootExistCheck) {
                    shellRoot = drive;
                    break;
                }
                const QString text = FRootFolder.left(1).toUpper() + ssFdDriveNotReady;
                if (AskRootDrive(text) != mrRetry)
                    return false;
            }
        }
    }
    return BrowseFolder(shellRoot);
}

bool TssFolderDialog::BrowseFolder(const QString& ShellRoot)
{
    QString root = !ShellRoot.isEmpty() ? ssFoNativePath(ShellRoot) : SpecialFolder(FCSIDL);
    if (root.isEmpty() && !ShellRoot.isEmpty())
        root = ServerFolder(ShellRoot);
    if (root.isEmpty() || !QFileInfo(root).isDir())
        root = QStringLiteral("/"); // a root the shell cannot parse: the desktop
    // The browser compares paths as text, so the root must be absolute, with "/" and without "."
    // or ".." parts.
    root = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    FDispName = root;

    int flags = Option;
    if (NewDialogStyle)
        flags |= BIF_NEWDIALOGSTYLE;
    TfmssFolderBrowser browser(nullptr, root, Title, flags);
    // The flags are passed along because setParent alone would turn the form into a plain child
    // widget inside the parent.
    if (QWidget* parent = FOwner ? FOwner->window() : QApplication::activeWindow()) {
        browser.setParent(parent, browser.windowFlags() | Qt::Dialog);
    }
    // Browser initialised: the first selection, then the placement.
    const QString initial = !FInitialDir.isEmpty() ? ssFoNativePath(FInitialDir)
                                                   : (FInitialSpecialDir != 0 ? SpecialFolder(FInitialSpecialDir) : QString());
    // The result is not needed: if the folder lies outside the root or is missing, the root stays
    // selected as the constructor left it.
    if (!initial.isEmpty())
        browser.SelectFolder(initial);
    FDlgHandle = &browser;
    FNeedMove = true;
    // Started before ShowModal, which blocks; the tick arrives in the modal event loop, when the
    // window is already up.
    FTimer->SetEnabled(true);
    const TModalResult r = browser.ShowModal();
    // Stopped and cleared before the local browser goes away, so a late tick finds no window.
    FTimer->SetEnabled(false);
    FDlgHandle = nullptr;
    if (r != mrOk)
        return false;
    const QString chosen = browser.SelectedFolder();
    if (chosen.isEmpty())
        return false;
    // Stored only after OK with a folder chosen; otherwise the previous result stays.
    FFolder = chosen;
    return true;
}

// Moves the browser once per call of BrowseFolder: the timer stops itself and FNeedMove is used
// up. Done after showing, as the frame's size is not reliable earlier.
void TssFolderDialog::PlaceBrowser()
{
    FTimer->SetEnabled(false);
    if (!FDlgHandle || !FNeedMove)
        return;
    FNeedMove = false;
    QWidget* w = FDlgHandle;
    QRect area;
    switch (FPosition->Kind()) {
    case TssDialogPositionKind::dpDefault:
        return;
    case TssDialogPositionKind::dpScreenCenter:
        if (QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
            area = s->availableGeometry();
        break;
    // Without an owner the area stays invalid and the window is not moved.
    case TssDialogPositionKind::dpOwnerFormCenter:
        if (FOwner)
            area = FOwner->window()->frameGeometry();
        break;
    case TssDialogPositionKind::dpManual:
        w->move(FPosition->Left(), FPosition->Top());
        return;
    }
    // Centres by the frame, title bar included: in an area of 1920 x 1040 at the origin, a window
    // of 400 x 440 goes to 959 - 200 = 759 and 519 - 220 = 299.
    if (area.isValid())
        w->move(area.center() - QPoint(w->frameGeometry().width() / 2, w->frameGeometry().height() / 2));
}
