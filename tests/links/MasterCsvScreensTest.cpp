// The screens of the master CSV export: the record choice (two lists, the
// chosen codes kept in the data module, at most 1000) and the export dialog
// (kinds in order, the save dialog's answers, overwriting, the extension,
// the operation log, the rights).
#include "links/QBDMIMPEXPTEXT.h"
#include "links/QBIMPEXPTEXT.h"
#include "links/QBSLEXPITEM.h"
#include "controls/ssPageControl.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/QBDBErrors.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/WidgetFixture.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

// Works the export dialog and the record choice with every question answered by a hook. SetUp
// creates customers 1 to 3, and the save-file hook takes its answers from a list while noting the
// names that were proposed, so a test can tell which dialogs opened and in what order. The chosen
// codes live in the data module, which is how the choice form and the export share them. Where a
// dialog runs modally, the test queues its steps on a timer first, then calls Execute and closes
// the dialog from inside those steps.
class MasterCsvScreens : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Dir.isValid());
        Dm = new TDMInternalControl(nullptr);
        DMInternalControl = Dm;
        // The shared manager is released both here and in TearDown, so none is carried from one
        // test's data module to the next.
        TSingleton::FreeCICManager();
        OldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            // The error code goes in front of the text, so a test can check both in one string.
            Boxes << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            // A box that offers Cancel is taken as the overwrite question and answered as the test
            // has set it; other boxes get OK.
            if (R.Buttons.Contains(dbkCancel))
                return Overwrite ? dmrOk : dmrCancel;
            return dmrOk;
        });
        OldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { Boxes << Msg; });
        // Only the output right for the export menu entry is given here, which a test can take
        // away again.
        TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("I9_1"));
        for (int c : {1, 2, 3})
            Customer(c);
        QBDialogHooks().SaveFile = [this](TQBSaveFileRequest& R) {
            Asked << R.FileName;
            // An empty list stands for a cancelled save dialog, and so does an empty name in the
            // list.
            if (Answers.isEmpty())
                return false;
            R.FileName = Answers.takeFirst();
            return !R.FileName.isEmpty();
        };
    }
    void TearDown() override
    {
        // The hooks hold this fixture, so they are taken out before anything they use is
        // destroyed.
        ResetQBDialogHooks();
        TFMQBIMPEXPTEXT::SetRecordChoiceFunc({});
        SetMessageDialogHook(OldHook);
        SetQBErrorBoxFunc(OldErrorBox);
        TLK_EXEINFO.OutputMenuIdList->Clear();
        TSingleton::FreeCICManager();
        // The global pointer is cleared before the object it points to is deleted.
        DMInternalControl = nullptr;
        delete Dm;
        CoreDbFixture::TearDown();
    }
    void Customer(int Cd, const QString& Branch = QString())
    {
        // The parameter :C stands in two places but is given once, so the customer is also its own
        // billing customer.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM, BRANCH_NM) VALUES (:C, :C, :N, :B)"),
                        {Cd, QStringLiteral("得意先%1").arg(Cd), Branch});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, :C)"), {Cd});
    }
    int LogCount(const QString& Note)
    {
        // The log keeps the path with the platform's own separators, so the note is converted
        // before it is compared.
        return Conn()
            ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE LOG_OTLN = :N AND KND_PROC = 17"),
                            {QDir::toNativeSeparators(Note)})
            .toInt();
    }
    QStringList Texts(QListWidget* L)
    {
        QStringList r;
        for (int i = 0; i < L->count(); ++i)
            r << L->item(i)->text();
        return r;
    }

    QTemporaryDir Dir;
    TDMInternalControl* Dm = nullptr;
    TQBMessageDialogHook OldHook;
    TQBErrorBoxFunc OldErrorBox;
    QStringList Boxes;
    QStringList Answers;
    QStringList Asked;
    bool Overwrite = true;
};

TEST_F(MasterCsvScreens, TheRecordChoiceMovesEntriesAndKeepsTheCodesInTheModule)
{
    // The branch makes this entry's label longer than the others: the name is followed by ／ and
    // the branch.
    Customer(12, QStringLiteral("本店"));
    TDMIMPEXPTEXT dm;
    // A code already in the module must appear in the right list and be missing from the left one
    // once the lists are filled.
    dm.SLCDLIST_TOKU = {QStringLiteral("000002")};
    TFMQBSLEXPITEM f;
    f.KNDDAITYO = mckToku;
    f.DMIMPEXPTEXT = &dm;
    f.FillLists();
    EXPECT_EQ(Texts(f.ltxEblList), (QStringList{QStringLiteral("000002 得意先2")}));
    EXPECT_EQ(Texts(f.ltxAblList), (QStringList{QStringLiteral("000001 得意先1"), QStringLiteral("000003 得意先3"),
                                                QStringLiteral("000012 得意先12／本店")}));

    f.ltxAblList->item(0)->setSelected(true);
    f.ltxAblList->item(2)->setSelected(true);
    // The first argument gives the direction, true being to the right; the second says whether all
    // entries move or only the selected ones.
    f.MoveEntries(true, false);
    EXPECT_EQ(Texts(f.ltxAblList), (QStringList{QStringLiteral("000003 得意先3")}));
    EXPECT_EQ(f.ltxEblList->count(), 3);
    // The module keeps its codes in the order they were added, here with the lower of the two
    // selected entries first, while the list on screen is sorted. The two orders must not be taken
    // for one another.
    EXPECT_EQ(dm.SLCDLIST_TOKU, (QStringList{QStringLiteral("000002"), QStringLiteral("000012"), QStringLiteral("000001")}));

    // Enter in the right list moves its selection back
    f.ltxEblList->clearSelection();
    f.ltxEblList->item(1)->setSelected(true);  // 000002 in the sorted list
    f.ltxEblList->setFocus();
    Word key = VK_RETURN;
    f.FormKeyDown(&f, key, TShiftState());
    // The handler sets the key to 0 to show that it has used it.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(dm.SLCDLIST_TOKU, (QStringList{QStringLiteral("000012"), QStringLiteral("000001")}));

    f.MoveEntries(false, true);
    EXPECT_TRUE(dm.SLCDLIST_TOKU.isEmpty());
    EXPECT_EQ(f.ltxEblList->count(), 0);
    f.MoveEntries(true, true);
    // Three customers from SetUp and number 12 make four.
    EXPECT_EQ(dm.SLCDLIST_TOKU.size(), 4);

    // opened again, the choice is shown on the right
    TFMQBSLEXPITEM again;
    again.KNDDAITYO = mckToku;
    again.DMIMPEXPTEXT = &dm;
    again.FillLists();
    EXPECT_EQ(again.ltxEblList->count(), 4);
    EXPECT_EQ(again.ltxAblList->count(), 0);
}

TEST_F(MasterCsvScreens, GoodsEntriesArePaddedToTheCodeWidthAndAChoiceOverAThousandIsRefused)
{
    // With a code width of 9, each label is the code filled to nine places, one blank and then the
    // name: AB is followed by 8 blanks and AB1 by 7.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET GOODS_CD_KETA = 9"));
    const QString goods = QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_TYPE) VALUES (:S, :C, :N, :T)");
    Conn()->ExecSQL(goods, {1, QStringLiteral("AB1"), QStringLiteral("長い"), QStringLiteral("L")});
    Conn()->ExecSQL(goods, {2, QStringLiteral("AB"), QStringLiteral("短い"), QString()});
    for (int s : {1, 2})
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, :S)"), {s});
    TDMIMPEXPTEXT dm;
    TFMQBSLEXPITEM f;
    f.KNDDAITYO = mckGods;
    f.DMIMPEXPTEXT = &dm;
    f.FillLists();
    // AB comes before AB1 although it was inserted second.
    EXPECT_EQ(Texts(f.ltxAblList), (QStringList{QStringLiteral("AB        短い"), QStringLiteral("AB1       長い／L")}));
    f.MoveEntries(true, true);
    // The padding belongs to the label only; the module gets the bare codes.
    EXPECT_EQ(dm.SLCDLIST_GODS, (QStringList{QStringLiteral("AB"), QStringLiteral("AB1")}));

    // The entries go straight into the list widget: 2 + 999 = 1001, one over the limit.
    for (int i = 0; i < 999; ++i)
        f.ltxEblList->addItem(QStringLiteral("X%1").arg(i, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(f.ltxEblList->count(), 1001);
    // The number of entries in the list is what is checked, since the module was never told of the
    // added ones.
    f.OkClick();
    EXPECT_EQ(Boxes, (QStringList{QStringLiteral("574:１０００件までしか選択できません。")}));
    // takeItem hands the item over to the caller, who must delete it.
    delete f.ltxEblList->takeItem(0);
    Boxes.clear();
    f.OkClick();  // exactly 1000 closes
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(MasterCsvScreens, TheExportWritesTheTickedKindsInOrderAndStopsWhereASaveIsCancelled)
{
    TFMQBIMPEXPTEXT f;
    f.SetMenuString(QStringLiteral("I9_1"));
    f.cbxToku->SetChecked(true);
    f.cbxGods->SetChecked(true);
    const QString toku = Dir.filePath(QStringLiteral("tokui.txt"));
    // One answer serves two ticked kinds, so the second save dialog finds the list empty and
    // counts as cancelled.
    Answers = {toku};  // the goods' dialog is then cancelled
    f.btnKiriOKClick();
    ASSERT_EQ(Asked.size(), 2);
    EXPECT_EQ(Asked[0], QStringLiteral("得意先"));
    EXPECT_EQ(Asked[1], QStringLiteral("商品"));
    const QString written = Dir.filePath(QStringLiteral("tokui.csv"));
    EXPECT_TRUE(QFile::exists(written)) << "a typed .txt becomes .csv";
    EXPECT_FALSE(QFile::exists(toku));
    // The log names the file that was really written, with its changed extension.
    EXPECT_EQ(LogCount(written), 1);
    // The run ended in a cancelled dialog, so not even the closing message is shown, although one
    // file was written.
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('|').toStdString();

    // Into the existing file: Cancel asks for the file again, OK overwrites.
    f.cbxGods->SetChecked(false);
    // The hook now answers the overwrite question with Cancel, which leads back to the save dialog
    // and on to the second name.
    Overwrite = false;
    Answers = {written, Dir.filePath(QStringLiteral("other.csv"))};
    Asked.clear();
    f.btnKiriOKClick();
    ASSERT_EQ(Asked.size(), 2);
    EXPECT_EQ(Asked[1], QStringLiteral("tokui")) << "the name comes back without its extension";
    EXPECT_TRUE(QFile::exists(Dir.filePath(QStringLiteral("other.csv"))));
    // The first box is the overwrite question and the second the closing message; the new name
    // raises no question.
    ASSERT_EQ(Boxes.size(), 2);
    EXPECT_TRUE(Boxes[0].contains(QStringLiteral("このファイルは既に存在します。")));
    EXPECT_TRUE(Boxes[1].endsWith(QStringLiteral("処理は正常終了しました。")));

    Overwrite = true;
    Boxes.clear();
    {
        // The inner block closes the file, so the old content is on disk before the export
        // replaces it.
        QFile old(written);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    Answers = {written};
    f.btnKiriOKClick();
    QFile now(written);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_TRUE(now.readAll().startsWith(StringToAnsi(QStringLiteral("取引先コード,"))));
    // The first export and this one wrote the file; the run that ended in other.csv is logged
    // under that name.
    EXPECT_EQ(LogCount(written), 2);
}

TEST_F(MasterCsvScreens, AnEmptyChoiceReturnsTheKindToAllRecordsAndAChoiceRestrictsTheFile)
{
    TFMQBIMPEXPTEXT f;
    f.SetMenuString(QStringLiteral("I9_1"));
    f.cbxToku->SetChecked(true);
    // Ticking a kind opens its options, but the list button stays off as long as all records are
    // wanted, and a kind that is not ticked keeps its whole group off.
    f.ApplyEnabling(mckToku);
    EXPECT_TRUE(f.rbAll[mckToku]->isEnabled());
    EXPECT_FALSE(f.btnItiran[mckToku]->isEnabled());
    EXPECT_FALSE(f.gbGrup[mckSire]->isEnabled());

    int opened = 0;
    // This choice only counts its calls and adds no code, as if the user had closed the form
    // without choosing.
    TFMQBIMPEXPTEXT::SetRecordChoiceFunc([&](int, TDMIMPEXPTEXT*) { ++opened; });
    f.rbKobetu[mckToku]->SetChecked(true);
    EXPECT_EQ(opened, 1) << "choosing 個別指定 opens the choice at once";
    EXPECT_TRUE(f.rbAll[mckToku]->Checked()) << "nothing chosen: back to all records";
    EXPECT_FALSE(f.btnItiran[mckToku]->isEnabled());

    TFMQBIMPEXPTEXT::SetRecordChoiceFunc([&](int Kind, TDMIMPEXPTEXT* Dm) {
        ++opened;
        // ChosenCodes gives the module's own list for the kind, so appending to it is the same as
        // choosing in the form.
        Dm->ChosenCodes(Kind)->append(QStringLiteral("000003"));
    });
    f.rbKobetu[mckToku]->SetChecked(true);
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(f.rbKobetu[mckToku]->Checked());
    EXPECT_TRUE(f.btnItiran[mckToku]->isEnabled());

    const QString path = Dir.filePath(QStringLiteral("one.csv"));
    Answers = {path};
    f.btnKiriOKClick();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file ends with a line break, so splitting it leaves an empty last piece: two lines give
    // three parts.
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3);  // captions, one customer, the end
    // The code was chosen as 000003 but is written without its zeros; the second 3 is the billing
    // customer.
    EXPECT_TRUE(lines[1].startsWith("3,3,"));
}

TEST_F(MasterCsvScreens, WithoutTheOutputRightNothingIsAskedOrWritten)
{
    TLK_EXEINFO.OutputMenuIdList->Clear();
    TFMQBIMPEXPTEXT f;
    f.SetMenuString(QStringLiteral("I9_1"));
    f.cbxBank->SetChecked(true);
    // An answer is ready, so an empty Asked below means that the dialog was never opened, not that
    // it was cancelled.
    Answers = {Dir.filePath(QStringLiteral("bank.csv"))};
    f.btnKiriOKClick();
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("bank.csv"))));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].contains(QStringLiteral("権限がありません")));
}

// Each kind's options sit in an untitled group frame; the import options share one.
TEST_F(MasterCsvScreens, TheOptionsOfEachKindAndTheImportOptionsSitInGroupBoxes)
{
    TFMQBIMPEXPTEXT f;
    struct Case {
        const char* Box;
        std::vector<const char*> Children;
    };
    const Case cases[] = {
        {"gbGrup1", {"rbAll1", "rbKobetu1", "btnItiran1"}},
        {"gbGrup2", {"rbAll2", "rbKobetu2", "btnItiran2"}},
        {"gbGrup3", {"rbAll3", "rbKobetu3", "btnItiran3"}},
        {"gbGrup4", {"rbAll4", "rbKobetu4", "btnItiran4"}},
        {"gbGrup5", {"rbAll5", "rbKobetu5", "btnItiran5"}},
        {"gbxTorikomi",
         {"rbTorikomi1", "rbTorikomi2", "rbTorikomi3", "rbTorikomi4", "rbTorikomi5", "rbTorikomi6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Box);
        // The cast gives null both for a missing widget and for one that is not a group box, so
        // the check below covers the two.
        auto* box = qobject_cast<QGroupBox*>(f.findChild<QWidget*>(QString::fromLatin1(c.Box)));
        ASSERT_NE(box, nullptr) << "a group box";
        EXPECT_TRUE(box->title().isEmpty());
        for (const char* name : c.Children) {
            auto* child = dynamic_cast<QWidget*>(f.FindComponent(QString::fromLatin1(name)));
            ASSERT_NE(child, nullptr) << name;
            // The box must be the direct parent, not just some widget further up.
            EXPECT_EQ(child->parentWidget(), box) << name;
        }
    }
}

// Enter walks the dialog over its buttons too; 実行 is pressed with Space.
TEST_F(MasterCsvScreens, EnterMovesOnFromTheButtonsAndSpacePressesThem)
{
    TFMQBIMPEXPTEXT f;
    f.SetMenuString(QStringLiteral("I9_1"));
    bool ran = false;
    // Execute does not return until the dialog closes, so the steps are queued first and run
    // inside its event loop. The flag set there shows afterwards that they were really reached.
    QTimer::singleShot(0, &f, [&] {
        ran = true;
        // The focused widget is looked up anew for each key, because the keys themselves move the
        // focus.
        auto focus = [] { return QApplication::focusWidget(); };
        ASSERT_TRUE(WaitForWindowActive(&f));
        f.cbxToku->SetChecked(true);
        f.ApplyEnabling(mckToku);
        f.btnKiriOK->setFocus();
        QTest::keyClick(focus(), Qt::Key_Return);
        EXPECT_TRUE(Asked.isEmpty()) << "Enter on 実行 runs nothing";
        EXPECT_EQ(focus(), f.btnKiriCancel);
        QTest::keyClick(focus(), Qt::Key_Return);
        EXPECT_TRUE(f.isVisible()) << "Enter on ｷｬﾝｾﾙ does not close the dialog";
        EXPECT_NE(focus(), f.btnKiriCancel);
        f.btnKiriOK->setFocus();
        Answers = {}; // the save dialog is cancelled
        QTest::keyClick(focus(), Qt::Key_Space);
        // The count is 1 after two Enters and one Space, so neither Enter started an export.
        EXPECT_EQ(Asked.size(), 1) << "Space on 実行 runs the export";
        f.Close();
    });
    f.Execute();
    EXPECT_TRUE(ran);
}

TEST_F(MasterCsvScreens, F6TurnsBetweenThePanelsAndF1FromTheFirstImportOptionsGoesBackToTheBanksBox)
{
    // Opened by neither menu entry, the dialog offers both panels.
    TFMQBIMPEXPTEXT f;
    f.SetMenuString(QStringLiteral("Z9_9"));
    // Choosing 個別指定 for the accounts below opens the record choice. It must return a code, or the
    // kind would fall back to all records and its list button would stay disabled.
    TFMQBIMPEXPTEXT::SetRecordChoiceFunc([](int Kind, TDMIMPEXPTEXT* Dm) { Dm->ChosenCodes(Kind)->append(QStringLiteral("000001")); });
    bool ran = false;
    QTimer::singleShot(0, &f, [&] {
        ran = true;
        auto focus = [] { return QApplication::focusWidget(); };
        auto key = [&](Qt::Key K) { QTest::keyClick(focus(), K); };
        ASSERT_TRUE(WaitForWindowActive(&f));
        EXPECT_EQ(focus(), f.cbxToku);
        // The two panels are the pages "切り出し" and "取り込み", the first
        // one active; Ctrl+Tab turns to the next page and back.
        ASSERT_TRUE(f.pgcMain->isVisible());
        EXPECT_FALSE(f.pnlTop->isVisible());
        ASSERT_EQ(f.pgcMain->PageCount(), 2);
        EXPECT_EQ(f.pgcMain->Pages(0), f.tabKiridashi);
        EXPECT_EQ(f.pgcMain->Pages(1), f.tabTorikomi);
        EXPECT_EQ(f.tabKiridashi->Caption(), QStringLiteral("切り出し"));
        EXPECT_EQ(f.tabTorikomi->Caption(), QStringLiteral("取り込み"));
        EXPECT_TRUE(f.tabKiridashi->isAncestorOf(f.pnlExport));
        EXPECT_TRUE(f.tabTorikomi->isAncestorOf(f.pnlImport));
        EXPECT_EQ(f.pgcMain->ActivePage(), f.tabKiridashi);
        QTest::keyClick(focus(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(f.pgcMain->ActivePage(), f.tabTorikomi);
        EXPECT_TRUE(f.pnlImport->isVisible());
        // Turning the page must take the focus along, or the next key would go to a control on the
        // hidden page.
        EXPECT_TRUE(f.pnlImport->isAncestorOf(focus()));
        QTest::keyClick(focus(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(f.pgcMain->ActivePage(), f.tabKiridashi);
        f.cbxToku->setFocus();
        key(Qt::Key_F1);
        EXPECT_EQ(focus(), f.cbxToku) << "F1 on the first box has nowhere to go";
        // The accounts row set to a choice of its own: its list button is
        // enabled, and still the banks box is the entry before "実行".
        f.cbxCSKZ->SetChecked(true);
        f.ApplyEnabling(mckCskz);
        f.rbKobetu[mckCskz]->SetChecked(true);
        ASSERT_TRUE(f.btnItiran[mckCskz]->isEnabled());
        f.cbxToku->setFocus();
        key(Qt::Key_F6);
        EXPECT_EQ(f.pgcMain->ActivePage(), f.tabTorikomi);
        EXPECT_TRUE(f.pnlImport->isVisible());
        EXPECT_FALSE(f.pnlExport->isVisible());
        // Back says whether F1 leaves the import panel. It does from the four kinds marked true,
        // which count as the first entries; from the banks and the accounts the focus stays within
        // the panel.
        const struct {
            int Kind;
            bool Back;
        } cases[] = {{mckToku, true}, {mckSire, true}, {mckGrup, true}, {mckGods, true}, {mckBank, false}, {mckCskz, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Kind);
            // The pass before may have ended on the export panel, so each one starts by showing
            // the import panel again.
            f.ShowPanel(true);
            f.rbTorikomi[c.Kind]->setFocus();
            key(Qt::Key_F1);
            EXPECT_EQ(f.pnlExport->isVisible(), c.Back);
            if (c.Back)
                EXPECT_EQ(focus(), f.cbxBank);
            else
                EXPECT_TRUE(f.pnlImport->isAncestorOf(focus()));
        }
        f.ShowPanel(true);
        f.rbTorikomi[mckToku]->setFocus();
        key(Qt::Key_F6);
        EXPECT_TRUE(f.pnlExport->isVisible()) << "F6 turns back to the export panel";
        EXPECT_EQ(f.pgcMain->ActivePage(), f.tabKiridashi);
        // Closing the dialog lets Execute return.
        f.Close();
    });
    f.Execute();
    EXPECT_TRUE(ran);
}
