/*
 * Checks the open, save and folder dialogs by running them for real and comparing what they show
 * and return. Execute blocks in a modal loop, so a test that opens a window first builds an
 * FdDriver, whose timer calls a step function inside that loop; the step finds the active dialog,
 * reads its captions and lists into locals of the test, and presses its buttons. The checks on
 * those locals come after Execute returns. Rules that need no window are tested by direct calls,
 * with small subclasses that record or expose protected methods. Files and folders live in a
 * temporary directory that the fixture makes for each test.
 */
#include "controls/ssFileDialog.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMap>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Makes an empty file, and the folders above it when they are missing; an existing file is
// emptied. The ASSERT leaves just this helper, so the calling test runs on after a failure here,
// though it is marked as failed.
void FdTouch(const QString& Path)
{
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Runs Step every 20 ms while a modal loop runs, until it answers true.
class FdDriver {
public:
    // Must be built before the blocking call, as its timer needs that call's event loop to fire.
    // Steps capture locals of the test by reference, so those locals are declared ahead of the
    // driver and outlive it.
    explicit FdDriver(std::function<bool()> Step)
    {
        timer.setInterval(20);
        clock.start();
        // The lambda holds this, which is sound because the timer is a member: the connection ends
        // with the driver.
        QObject::connect(&timer, &QTimer::timeout, [this, Step] {
            // A step can start a nested event loop, in which the timer goes on firing. Such ticks
            // are dropped, so a step is not entered a second time while it is still running.
            if (busy)
                return;
            busy = true;
            // The time limit is looked at after the step has answered false, so a step that
            // succeeds late still counts. At 20 ms a tick, 10000 ms gives a step up to about 500
            // tries.
            if (Step()) {
                timer.stop();
            } else if (clock.elapsed() > 10000) {
                // The dialog never turned up as expected: close what is
                // open so that the test fails instead of waiting for ever.
                ADD_FAILURE() << "the expected dialog did not appear; active modal widget: "
                              << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->metaObject()->className() : "none");
                timer.stop();
                // Modal windows can be stacked, for example a message box over a file dialog.
                // Closing the top one makes the next one active, so the loop works downwards; the
                // bound of ten ends it when a window refuses to close.
                for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i) {
                    QWidget* m = QApplication::activeModalWidget();
                    if (auto* d = qobject_cast<QDialog*>(m))
                        d->reject();
                    else
                        m->close();
                }
            }
            busy = false;
        });
        timer.start();
    }

private:
    QTimer timer;
    QElapsedTimer clock;
    bool busy = false;
};

// Counts refusals where the real dialog would report them to the user, so ConfirmFiles can be
// called directly, without a modal loop or a driver.
class FdCheckedOpen : public TssOpenDialog {
public:
    using TssOpenDialog::TssOpenDialog;
    int messages = 0;

protected:
    void ShowExtensionError() override { ++messages; }
};

} // namespace

class FileDialogTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        // QTemporaryDir replaces the XXXXXX with random characters, so runs do not share a folder,
        // and deletes the folder with its contents when the fixture is destroyed.
        tmp = std::make_unique<QTemporaryDir>(UserTempFolder() + QStringLiteral("/fd-XXXXXX"));
        ASSERT_TRUE(tmp->isValid());
        root = tmp->path();
    }
    // Takes a path without a leading slash: P("tree/c") is root + "/tree/c". It depends on root,
    // so it is of use after SetUp.
    QString P(const QString& rel) const { return root + u'/' + rel; }
    std::unique_ptr<QTemporaryDir> tmp;
    QString root;
};

// ---- open dialog: the extension check ----

TEST_F(FileDialogTest, ExtensionCheckTable)
{
    // One row is one call of ConfirmFiles. The paths are not created on disk, as the check goes by
    // name. One bad file refuses the whole selection: a.csv with b.xls gives false and one
    // message. In the last row a match against the whole path would fail, since "/d/data1.csv"
    // does not begin with "data".
    struct Case {
        QString filter;
        bool check;
        QStringList files;
        bool accepted;
        int messages;
    } cases[] = {
        {"CSV files|*.csv;*.txt", true, {"/d/a.xls"}, false, 1},
        {"CSV files|*.csv;*.txt", true, {"/d/A.CSV"}, true, 0}, // without regard to case
        {"CSV files|*.csv;*.txt", true, {"/d/b.txt"}, true, 0},
        {"CSV files|*.csv;*.txt", true, {"/d/a.csv", "/d/b.xls"}, false, 1},
        {"CSV|*.csv|All|*.*", true, {"/d/b.xls"}, true, 0},
        {"CSV files", true, {"/d/a.xls"}, true, 0}, // a filter without patterns takes any file
        {"", true, {"/d/a.xls"}, true, 0},
        {"CSV files|*.csv", false, {"/d/a.xls"}, true, 0},
        {"Data|data?.csv", true, {"/d/data1.csv"}, true, 0}, // the masks match the name, not the path
    };
    for (const Case& c : cases) {
        // A new dialog for each row, so that messages starts at 0 and no filter or file list is
        // carried over.
        FdCheckedOpen dlg;
        dlg.Filter = c.filter;
        dlg.EnableExtensionCheck = c.check;
        // Execute puts in a handler so that the check is asked.
        dlg.OnClose = [](TObject*) {};
        EXPECT_EQ(dlg.ConfirmFiles(c.files), c.accepted) << c.filter.toStdString() << " " << c.files.join(u' ').toStdString();
        EXPECT_EQ(dlg.messages, c.messages) << c.filter.toStdString();
        // The file list is filled in for refused selections too, so it has to match the input in
        // each row.
        EXPECT_EQ(dlg.Files()->Count(), c.files.size());
    }
    // OnCanClose still has the last word.
    FdCheckedOpen dlg;
    dlg.Filter = QStringLiteral("CSV|*.csv");
    dlg.EnableExtensionCheck = true;
    bool asked = false;
    // a.csv fits the mask, so can arrives as true, and the false set here is what makes
    // ConfirmFiles answer false. The asked flag shows that the refusal really came by way of this
    // handler.
    dlg.OnCanClose = [&](TObject*, bool& can) {
        asked = true;
        EXPECT_TRUE(can);
        can = false;
    };
    EXPECT_FALSE(dlg.ConfirmFiles({QStringLiteral("/d/a.csv")}));
    EXPECT_TRUE(asked);
}

TEST_F(FileDialogTest, OpenDialogRefusesThenAccepts)
{
    // Both files have to exist for the dialog to accept them. The capitals in b.CSV take the rule
    // about case through the real dialog as well.
    FdTouch(P("a.xls"));
    FdTouch(P("b.CSV"));
    TssOpenDialog dlg;
    dlg.Filter = QStringLiteral("CSV files|*.csv;*.txt");
    dlg.EnableExtensionCheck = true;
    dlg.InitialDir = root;
    dlg.BtnOK = QStringLiteral("読込");
    QString okCaption, cancelCaption, boxText, boxTitle;
    bool boxIsError = false;
    int state = 0;
    QElapsedTimer sinceAccept;
    // A small state machine: 0 waits for the file dialog and gives it the bad file, 1 waits for
    // the refusal box, 2 has dismissed the box, 3 has given the good file. No branch answers true;
    // the run ends when Execute returns, or when the driver reaches its time limit and rejects the
    // dialog, which makes Execute answer false.
    FdDriver driver([&]() -> bool {
        QWidget* modal = QApplication::activeModalWidget();
        // On a busy machine the dialog's listing may not hold the file yet
        // when it is accepted, and the accept then does nothing: a dialog
        // still open half a second later is given the file again.
        const auto chooseBadFile = [&](QFileDialog* fd) {
            fd->selectFile(P("a.xls"));
            sinceAccept.start();
            // Queued: the refusal box opens its own loop.
            QMetaObject::invokeMethod(fd, "accept", Qt::QueuedConnection);
        };
        if (state == 0) {
            auto* fd = qobject_cast<QFileDialog*>(modal);
            if (!fd)
                return false;
            okCaption = fd->labelText(QFileDialog::Accept);
            cancelCaption = fd->labelText(QFileDialog::Reject);
            state = 1;
            chooseBadFile(fd);
            return false;
        }
        if (state == 1) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // sinceAccept is already running here, since state 1 is reached together with the
            // first chooseBadFile. While the box is up, fd is null and nothing is given again.
            if (auto* fd = qobject_cast<QFileDialog*>(modal); fd && sinceAccept.elapsed() > 500)
                chooseBadFile(fd);
            if (!box)
                return false;
            // The box is gone by the time Execute returns, so its text, title and icon are copied
            // before it is accepted.
            boxText = box->text();
            boxTitle = box->windowTitle();
            boxIsError = box->icon() == QMessageBox::Critical;
            state = 2;
            box->accept();
            return false;
        }
        // The good file, given again while the dialog stays open.
        auto* fd = qobject_cast<QFileDialog*>(modal);
        // The half-second wait applies to state 3 alone. In state 2 the good file is given at the
        // first tick that finds the file dialog active again, however recent the bad accept was;
        // after that it is given again each time more than 500 ms have passed.
        if (!fd || (state == 3 && sinceAccept.elapsed() <= 500))
            return false;
        state = 3;
        fd->selectFile(P("b.CSV"));
        sinceAccept.start();
        QMetaObject::invokeMethod(fd, "accept", Qt::QueuedConnection);
        return false;
    });
    ASSERT_TRUE(dlg.Execute()) << "stopped at step " << state;
    EXPECT_EQ(okCaption, QStringLiteral("読込"));
    EXPECT_EQ(cancelCaption, QStringLiteral("キャンセル")); // an empty BtnCancel leaves the platform's
    EXPECT_EQ(boxText, QStringLiteral("選択したファイルは、読み込めません。"));
    EXPECT_EQ(boxTitle, QStringLiteral("エラー"));
    EXPECT_TRUE(boxIsError);
    // FileName is a full path; comparing the last part keeps the test independent of how the
    // folder is spelled.
    EXPECT_EQ(QFileInfo(dlg.FileName).fileName(), QStringLiteral("b.CSV"));
    // The handler put in for the call is gone again.
    EXPECT_FALSE(static_cast<bool>(dlg.OnClose));
}

TEST_F(FileDialogTest, SaveDialogCaptionsAndCancel)
{
    // BtnOK is left empty and BtnCancel is set, so one run covers both the default save caption
    // and a caption given by the caller.
    TssSaveDialog dlg;
    dlg.InitialDir = root;
    dlg.BtnCancel = QStringLiteral("やめる");
    QString ok, cancel;
    FdDriver driver([&]() -> bool {
        auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!fd)
            return false;
        ok = fd->labelText(QFileDialog::Accept);
        cancel = fd->labelText(QFileDialog::Reject);
        fd->reject();
        return true;
    });
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(ok, QStringLiteral("保存(&S)"));
    EXPECT_EQ(cancel, QStringLiteral("やめる"));
}

// The kinds list shows each kind's text as written, its masks once at most;
// the kind given is chosen at the start, the masks still filter the list,
// and the kind chosen in the dialog comes back.
TEST_F(FileDialogTest, TheKindsListShowsEachTextAsWritten)
{
    FdTouch(P("a.csv"));
    FdTouch(P("b.pdf"));
    TssSaveDialog dlg;
    dlg.InitialDir = root;
    dlg.Filter = QStringLiteral("テキスト文書 (*.txt)|*.txt|CSVファイル(*.CSV)|*.CSV;*.csv|PDFファイル|*.pdf");
    // FilterIndex counts from 1 and the combo box from 0. The 2 given here must show up as first
    // == 1, and choosing entry 2 in the dialog must come back as FilterIndex 3.
    dlg.FilterIndex = 2;
    QStringList shown;
    int first = -1;
    QStringList filtered;
    bool accepted = false;
    int waited = 0;
    FdDriver driver([&]() -> bool {
        QWidget* modal = QApplication::activeModalWidget();
        // Reached on the ticks after the accept was queued. 50 ticks of 20 ms make the second that
        // the dialog is given to close; a dialog still up then is reported here, and the driver
        // stops.
        if (accepted) {
            // The accept is queued: the dialog goes once it is handled; one
            // still up a second later has refused it.
            if (!modal)
                return true;
            if (++waited < 50)
                return false;
            ADD_FAILURE() << "still open: " << modal->metaObject()->className();
            return true;
        }
        auto* fd = qobject_cast<QFileDialog*>(modal);
        if (!fd)
            return false;
        // fileTypeCombo and fileNameEdit are object names inside Qt's own file dialog. A native
        // platform dialog has no such children, and the step would then wait until the driver
        // gives up.
        auto* kinds = fd->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        if (!kinds)
            return false;
        for (int i = 0; i < kinds->count(); ++i)
            shown << kinds->itemText(i);
        first = kinds->currentIndex();
        kinds->setCurrentIndex(2);
        // The combo box shows the bare text, but Qt reads the masks from the parentheses of the
        // name filter, so the filter itself must still end in "(*.pdf)". mid(2, 1) gives an empty
        // list when there are fewer than three filters, so a short list fails the comparison
        // without an index out of range.
        filtered = fd->nameFilters().mid(2, 1);
        auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return false;
        name->setText(QStringLiteral("c.pdf"));
        QMetaObject::invokeMethod(fd, "accept", Qt::QueuedConnection);
        accepted = true;
        return false;
    });
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("テキスト文書 (*.txt)"), QStringLiteral("CSVファイル(*.CSV)"),
                                  QStringLiteral("PDFファイル")}));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(filtered, QStringList{QStringLiteral("PDFファイル (*.pdf)")});
    EXPECT_EQ(dlg.FilterIndex, 3);
    EXPECT_EQ(QFileInfo(dlg.FileName).fileName(), QStringLiteral("c.pdf"));
}

// With the create prompt a name that no file has yet is asked about in a
// question box over the dialog: いいえ keeps the dialog open, はい takes the
// name. A file that exists, or a dialog without the option, takes the name
// at once.
TEST_F(FileDialogTest, TheCreatePromptAsksBeforeANewName)
{
    FdTouch(P("old.csv"));
    const struct {
        const char* Name;
        const char* Typed;
        bool Prompt;
        // An empty list means that no question may come up. Otherwise each No costs another accept
        // of the same name, and the Yes at the end closes the dialog.
        QList<QMessageBox::StandardButton> Answers; // the questions, in order
    } cases[] = {
        {"new name: no, then yes", "new.csv", true, {QMessageBox::No, QMessageBox::Yes}},
        {"existing file", "old.csv", true, {}},
        {"no create prompt", "new.csv", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TssSaveDialog dlg;
        dlg.Title = QStringLiteral("ファイル名の変更");
        dlg.InitialDir = root;
        if (c.Prompt)
            dlg.Options << TOpenOption::ofCreatePrompt;
        QStringList texts, titles, captions;
        int asked = 0;
        int accepts = 0;
        // For the first case the counters run like this: accept 1, question answered No (asked 1),
        // accept 2, question answered Yes (asked 2), dialog closed. The step answers true once no
        // modal window is left after an accept; before the first accept, no modal window means
        // that the dialog has not opened yet.
        FdDriver driver([&]() -> bool {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                texts << box->text();
                titles << box->windowTitle();
                EXPECT_EQ(box->icon(), QMessageBox::Question);
                captions << box->button(QMessageBox::Yes)->text() + u'/' + box->button(QMessageBox::No)->text();
                // A question beyond the expected ones is answered No. That leaves the file dialog
                // open, so the "still open" branch below reports it.
                const QMessageBox::StandardButton answer = c.Answers.value(asked++, QMessageBox::No);
                QMetaObject::invokeMethod(box->button(answer), "click", Qt::QueuedConnection);
                return false;
            }
            auto* fd = qobject_cast<QFileDialog*>(modal);
            if (!fd)
                return !modal && accepts > 0; // closed
            auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name)
                return false;
            if (accepts > asked)
                return false; // the question is on its way
            // With two answers, accepts reaches 2 and the dialog should be gone; with none, it
            // should be gone after the first accept.
            if (accepts > c.Answers.size()) {
                ADD_FAILURE() << "still open after every answer";
                fd->reject();
                return true;
            }
            name->setText(QString::fromLatin1(c.Typed));
            ++accepts;
            QMetaObject::invokeMethod(fd, "accept", Qt::QueuedConnection);
            // Without this, accepts would stay at 1 and asked at 0, and the wait for a question
            // above would hide a dialog that failed to close until the time limit.
            if (c.Answers.isEmpty())
                asked = accepts; // no question expected
            return false;
        });
        ASSERT_TRUE(dlg.Execute());
        EXPECT_EQ(QFileInfo(dlg.FileName).fileName(), QString::fromLatin1(c.Typed));
        EXPECT_EQ(texts.size(), c.Answers.size()) << texts.join('|').toStdString();
        // One accept when nothing is asked, otherwise one for each answer: 2 for No then Yes.
        EXPECT_EQ(accepts, std::max<qsizetype>(1, c.Answers.size()));
        for (int i = 0; i < texts.size(); ++i) {
            // The question names the full path. The same name is typed each time, so the final
            // FileName fits the earlier question too.
            EXPECT_EQ(texts[i], dlg.FileName + QStringLiteral("\nこのファイルは存在しません。\nファイルを作成しますか?"));
            EXPECT_EQ(titles[i], QStringLiteral("確認"));
            EXPECT_EQ(captions[i], QStringLiteral("はい(&Y)/いいえ(&N)"));
        }
        // Checked after each case because they share one folder: the last case types new.csv again
        // and needs it to be still missing.
        EXPECT_FALSE(QFile::exists(P(QStringLiteral("new.csv")))) << "asked, not made";
    }
}

// The file list reads as on a Japanese system: Japanese headings, sizes in
// KB, kinds by extension and dates as 2026/12/31 09:05 (never "31 Dec");
// every column but the name fits its heading and its entries, and the
// columns fit the list side by side, none cut off at its right edge.
TEST_F(FileDialogTest, TheFileListShowsJapaneseDatesAndColumnsThatFit)
{
    // The hour and minute have one digit each, so the expected 09:05 also proves the padding with
    // zeros.
    const QDateTime stamp(QDate(2026, 12, 31), QTime(9, 5));
    const QString longName = QStringLiteral("001_取引区分別日計表20261231235959.pdf");
    struct File {
        QString Name;
        // Sizes are rounded up to whole KB: 40 bytes show as 1 KB, and 1500 bytes (about 1.46 KB)
        // as 2 KB. Rounding to the nearest would give 0 and 1.
        int Bytes;
    };
    for (const File& f : {File{longName, 40}, File{QStringLiteral("a.csv"), 1500}}) {
        QFile file(P(f.Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(f.Bytes, 'x'));
        file.close();
        // Opened a second time because setFileTime needs an open file, and a write still pending
        // could change the time again after it was set. ReadWrite keeps the contents, where
        // WriteOnly alone would empty the file and lose its size.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("控え")));
    TSaveDialog dlg;
    dlg.InitialDir = root;
    QStringList headings;
    QMap<QString, QStringList> rows;
    QString cut;
    FdDriver driver([&]() -> bool {
        auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* list = fd ? fd->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        if (!list || !list->isVisible())
            return false;
        QAbstractItemModel* m = list->model();
        const QModelIndex at = list->rootIndex();
        // Two files and one folder are expected. Qt's file list is filled in the background, so
        // the first ticks can find fewer rows.
        if (m->rowCount(at) < 3)
            return false;
        // The step runs again until the layout has settled, so each pass starts empty and the
        // checks see the last pass alone.
        headings.clear();
        rows.clear();
        cut.clear();
        QHeaderView* head = list->header();
        for (int c = 0; c < 4; ++c)
            headings << m->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < m->rowCount(at); ++r) {
            QStringList texts;
            for (int c = 0; c < 4; ++c)
                texts << m->index(r, c, at).data().toString();
            // Keyed by name, so the checks do not depend on the sort order of the list.
            rows.insert(texts[0], texts);
        }
        // Starts at 1 because the name column may be cut short; longName is there to compete with
        // the others for width. The needed width is the widest of heading and entries, in pixels
        // of the font each is drawn with.
        for (int c = 1; c < 4; ++c) {
            int widest = head->fontMetrics().horizontalAdvance(headings[c]);
            for (int r = 0; r < m->rowCount(at); ++r)
                widest = std::max(widest, list->fontMetrics().horizontalAdvance(m->index(r, c, at).data().toString()));
            if (head->sectionSize(c) < widest)
                cut += QStringLiteral("%1: %2 < %3; ").arg(headings[c]).arg(head->sectionSize(c)).arg(widest);
        }
        if (head->length() > list->viewport()->width())
            cut += QStringLiteral("columns %1 wider than the list %2").arg(head->length()).arg(list->viewport()->width());
        // The list settles once its rows are in; until then it is asked
        // again (a list that never fits fails when the driver gives up).
        if (!cut.isEmpty() || rows.value(longName).value(3).isEmpty())
            return false;
        fd->reject();
        return true;
    });
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(headings, (QStringList{QStringLiteral("名前"), QStringLiteral("サイズ"), QStringLiteral("種類"),
                                     QStringLiteral("更新日時")}));
    EXPECT_EQ(rows.value(longName), (QStringList{longName, QStringLiteral("1 KB"), QStringLiteral("PDF ファイル"),
                                                 QStringLiteral("2026/12/31 09:05")}));
    EXPECT_EQ(rows.value(QStringLiteral("a.csv")).mid(1, 2), (QStringList{QStringLiteral("2 KB"), QStringLiteral("CSV ファイル")}));
    // A folder shows no size. Its date is left out of the comparison, as the test does not set it.
    EXPECT_EQ(rows.value(QStringLiteral("控え")).mid(1, 2), (QStringList{QString(), QStringLiteral("ファイル フォルダー")}));
    EXPECT_TRUE(cut.isEmpty()) << cut.toStdString();
}

// ---- folder dialog ----

TEST_F(FileDialogTest, FolderDialogPropertyRules)
{
    TssFolderDialog dlg;
    EXPECT_EQ(dlg.Title, QStringLiteral("フォルダを選択してください。"));
    EXPECT_EQ(dlg.Option, 1);
    dlg.SetRoot(QStringLiteral("C:\\Data"));
    // A special root other than 0 clears the plain root and blocks setting it. Going back to 0
    // lifts the block but does not restore the old value, so the root has to be set again.
    dlg.SetSpecialRoot(0x05);
    EXPECT_TRUE(dlg.Root().isEmpty());
    dlg.SetRoot(QStringLiteral("C:\\Other")); // no effect while a special root is set
    EXPECT_TRUE(dlg.Root().isEmpty());
    dlg.SetSpecialRoot(0);
    dlg.SetRoot(QStringLiteral("C:\\Other"));
    EXPECT_EQ(dlg.Root(), QStringLiteral("C:\\Other"));

    dlg.SetInitialDir(QStringLiteral("C:\\A"));
    // The initial folder follows the same rule as the root: the special one clears "C:\A" and
    // keeps "C:\B" out.
    dlg.SetInitialSpecialDir(0x1A);
    EXPECT_TRUE(dlg.InitialDir().isEmpty());
    dlg.SetInitialDir(QStringLiteral("C:\\B"));
    EXPECT_TRUE(dlg.InitialDir().isEmpty());

    TssDialogPosition* pos = dlg.Position();
    EXPECT_EQ(pos->Kind(), TssDialogPositionKind::dpDefault);
    // Setting one coordinate is enough to switch Kind to dpManual. Choosing another kind
    // afterwards drops both coordinates, so 40 and 30 become 0.
    pos->SetTop(40);
    EXPECT_EQ(pos->Kind(), TssDialogPositionKind::dpManual);
    pos->SetLeft(30);
    pos->SetKind(TssDialogPositionKind::dpScreenCenter);
    EXPECT_EQ(pos->Top(), 0);
    EXPECT_EQ(pos->Left(), 0);
    TssDialogPosition other;
    other.SetTop(5);
    other.SetLeft(6);
    // The values are copied into the dialog's own position object: pos, fetched before the call,
    // reads 5 and 6 afterwards.
    dlg.SetPosition(other);
    EXPECT_EQ(pos->Kind(), TssDialogPositionKind::dpManual);
    EXPECT_EQ(pos->Top(), 5);
    EXPECT_EQ(pos->Left(), 6);
}

namespace {

// Records the two calls Execute makes on its way: the question about a missing drive, and the
// start of the browser with the root handed to it. By default the question is answered with Cancel
// and the browser reports false without opening, so Execute runs through without a window.
class FdFolderProbe : public TssFolderDialog {
public:
    using TssFolderDialog::TssFolderDialog;
    QStringList asked;
    QStringList browsed;
    std::function<int()> answer = [] { return mrCancel; };
    bool browseForReal = false;

protected:
    int AskRootDrive(const QString& Text) override
    {
        asked << Text;
        return answer();
    }
    bool BrowseFolder(const QString& ShellRoot) override
    {
        browsed << ShellRoot;
        return browseForReal ? TssFolderDialog::BrowseFolder(ShellRoot) : false;
    }
};

} // namespace

TEST_F(FileDialogTest, FolderDialogRootOnMissingDrive)
{
    // Drive mappings are set through free functions and outlive any dialog, so R is cleared before
    // the test and again at its end. The root is given as "r:", yet the message has to name "R:\".
    RemoveDriveMapping(u'R');
    FdFolderProbe dlg;
    dlg.SetRoot(QStringLiteral("r:\\data"));
    dlg.RootExistCheck = true;
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(dlg.asked, QStringList{QStringLiteral("R:\\ にアクセスできません。\r\n\r\nドライブの準備ができていません。")});
    EXPECT_TRUE(dlg.browsed.isEmpty());

    // Without the check the browser starts at the drive alone.
    dlg.RootExistCheck = false;
    dlg.asked.clear();
    EXPECT_FALSE(dlg.Execute());
    EXPECT_TRUE(dlg.asked.isEmpty());
    EXPECT_EQ(dlg.browsed, QStringList{QStringLiteral("r:")});

    // Retry after the medium went in opens the browser on the root.
    QDir().mkpath(P("medium/data/sub"));
    dlg.RootExistCheck = true;
    dlg.browsed.clear();
    // The mapping is made before Retry is returned, so the check that follows finds r:\data as
    // medium/data. The drive is therefore asked about once, and the browser gets the full root,
    // not the bare "r:".
    dlg.answer = [this] {
        TDriveMapping m;
        m.Letter = u'R';
        m.Folder = P("medium");
        m.Type = DRIVE_FIXED;
        SetDriveMapping(m);
        return mrRetry;
    };
    dlg.browseForReal = true;
    FdDriver driver([&]() -> bool {
        // Browser() is tested for null because the step can run before the window exists. A
        // SelectFolder that answers false is tried again on the next tick.
        TfmssFolderBrowser* b = dlg.Browser();
        if (!b || !b->isVisible())
            return false;
        if (!b->SelectFolder(P("medium/data/sub")))
            return false;
        b->btnOK->Click();
        return true;
    });
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.asked.size(), 1);
    EXPECT_EQ(dlg.browsed, QStringList{QStringLiteral("r:\\data")});
    // The result is the real path under the mapped folder, not one that begins with r:.
    EXPECT_EQ(dlg.Folder(), P("medium/data/sub"));
    RemoveDriveMapping(u'R');
}

namespace {

// Makes the protected AskRootDrive callable from a test. The qualified call runs the base version,
// which shows the real message box.
class FdRealAsk : public TssFolderDialog {
public:
    using TssFolderDialog::TssFolderDialog;
    int Ask(const QString& Text) { return TssFolderDialog::AskRootDrive(Text); }
};

} // namespace

TEST_F(FileDialogTest, RootDriveQuestionBox)
{
    struct Case {
        QMessageBox::StandardButton press;
        int answer;
    };
    const Case cases[] = {{QMessageBox::Retry, mrRetry}, {QMessageBox::Cancel, mrCancel}};
    for (const Case& c : cases) {
        FdRealAsk dlg;
        QString title, text, retryCaption, cancelCaption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool retryIsDefault = false;
        FdDriver driver([&]() -> bool {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return false;
            // Everything is read before the click, because the click ends the box's loop and Ask
            // returns.
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            retryCaption = box->button(QMessageBox::Retry)->text();
            cancelCaption = box->button(QMessageBox::Cancel)->text();
            retryIsDefault = box->defaultButton() == box->button(QMessageBox::Retry);
            box->button(c.press)->click();
            return true;
        });
        EXPECT_EQ(dlg.Ask(QStringLiteral("R:\\ にアクセスできません。\r\n\r\nドライブの準備ができていません。")), c.answer);
        EXPECT_EQ(title, QStringLiteral("フォルダの参照")) << "the question is the folder browser's, not an error box";
        // The CR LF pairs passed in come out as plain line feeds in the box.
        EXPECT_EQ(text, QStringLiteral("R:\\ にアクセスできません。\n\nドライブの準備ができていません。"));
        EXPECT_EQ(icon, QMessageBox::Critical);
        EXPECT_EQ(retryCaption, QStringLiteral("再試行(&R)"));
        EXPECT_FALSE(cancelCaption.isEmpty());
        EXPECT_TRUE(retryIsDefault);
    }
}

TEST_F(FileDialogTest, FolderBrowserStartsAtInitialDirAndIsPlaced)
{
    QDir().mkpath(P("tree/a/b"));
    QDir().mkpath(P("tree/c"));
    QDir().mkpath(P("outside"));
    TForm owner;
    owner.SetCaption(QStringLiteral("電子帳簿"));
    TssFolderDialog dlg(&owner);
    dlg.SetRoot(P("tree"));
    dlg.SetInitialDir(P("tree/a/b"));
    dlg.NewDialogStyle = true;
    // Added with |= so that the default Option of 1 stays set. The step below types into the edit
    // box.
    dlg.Option |= BIF_EDITBOX;
    // Setting the coordinates also switches the position to dpManual, so no Kind has to be set for
    // the browser to open at (37, 41).
    dlg.Position()->SetLeft(37);
    dlg.Position()->SetTop(41);
    QString initial, title;
    bool outsideRefused = false, placed = false, madeFolder = false;
    QElapsedTimer clock;
    clock.start();
    FdDriver driver([&]() -> bool {
        TfmssFolderBrowser* b = dlg.Browser();
        if (!b || !b->isVisible())
            return false;
        // Done once, on the first tick with a visible browser; later ticks would no longer see the
        // untouched start. The refused SelectFolder has to leave tree/a/b selected, as the new
        // folder is made below it.
        if (initial.isEmpty()) {
            initial = b->SelectedFolder();
            title = b->lblTitle->Caption();
            outsideRefused = !b->SelectFolder(P("outside"));
        }
        placed = b->pos() == QPoint(37, 41);
        // The window may reach its place some ticks after it is shown. After 2 seconds the step
        // goes on with placed still false, so the test fails on that check and not on the driver's
        // time limit.
        if (!placed && clock.elapsed() < 2000)
            return false;
        // A new folder below the selected one, then a name typed in the box.
        madeFolder = b->btnNewFolder && b->MakeNewFolder();
        // Comes after MakeNewFolder, which works below the current selection. With tree/c selected
        // and "c" typed, the result must be tree/c and not tree/c/c.
        b->SelectFolder(P("tree/c"));
        b->edtFolder->setText(QStringLiteral("c"));
        b->btnOK->Click();
        return true;
    });
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(initial, P("tree/a/b"));
    EXPECT_EQ(title, QStringLiteral("フォルダを選択してください。"));
    EXPECT_TRUE(outsideRefused);
    EXPECT_TRUE(placed);
    EXPECT_TRUE(madeFolder);
    EXPECT_TRUE(QFileInfo(P("tree/a/b/新しいフォルダー")).isDir());
    EXPECT_EQ(dlg.Folder(), P("tree/c"));
    // The dialog's timer must not be left running once Execute has returned.
    EXPECT_FALSE(dlg.Timer()->Enabled());
}

TEST_F(FileDialogTest, FolderBrowserCancel)
{
    QDir().mkpath(P("tree"));
    TssFolderDialog dlg;
    dlg.SetRoot(P("tree"));
    FdDriver driver([&]() -> bool {
        TfmssFolderBrowser* b = dlg.Browser();
        if (!b || !b->isVisible())
            return false;
        // Cancel has to make Execute answer false and leave Folder empty, even though a root was
        // set.
        b->btnCancel->Click();
        return true;
    });
    EXPECT_FALSE(dlg.Execute());
    EXPECT_TRUE(dlg.Folder().isEmpty());
}
