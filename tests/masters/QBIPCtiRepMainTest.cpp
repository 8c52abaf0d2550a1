// The address change after municipal mergers: one occurrence at a time and
// all remaining ones, a line that grows beyond 40 bytes blocks the store,
// a new name holding the old one is replaced once, customers and suppliers
// of the same code are stored in their own tables, and the store checks
// the right and the working mode, leaves the peers' master mark alone and
// keeps the changes on screen when it fails; after a replace the search goes
// on behind the new name, and closing the dialog sorts the rows shown
// without filtering them again. Every move to another row leaves the cursor
// in the new row's first line; the lines are borderless and the grid
// scrolls only vertically.
#include "masters/QBAPCtiReplace.h"
#include "masters/QBIPCtiRepMain.h"
#include "support/WidgetFixture.h"

#include "PartnerListsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssFormStyle.h"
#include "controls/ssStringGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

class AddressChange : public PartnerListsDb {
protected:
    void SetUp() override
    {
        PartnerListsDb::SetUp();
        if (HasFatalFailure())
            return;
        auto addr = [this](const char* Table, int Code, const QString& A1, const QString& A2, const QString& A3) {
            Exec(QStringLiteral("UPDATE %1 SET ADDRESS1 = :A, ADDRESS2 = :B, ADDRESS3 = :C WHERE CSTM_CD = :D")
                     .arg(QLatin1String(Table)),
                 {A1, A2, A3, Code});
        };
        AddToku(100, QStringLiteral("百貨店"));
        addr("QB_TOKUMSTR", 100, QStringLiteral("東京都旧町1-2"), QString(), QString());
        AddToku(200, QStringLiteral("二百商店"), QStringLiteral("ﾆ"), 0);
        addr("QB_TOKUMSTR", 200, QStringLiteral("本町1丁目"), QString(), QStringLiteral("本町ビル本町側"));
        AddToku(999999, QStringLiteral("諸口"));
        addr("QB_TOKUMSTR", 999999, QStringLiteral("旧町"), QString(), QString());
        AddSire(100, QStringLiteral("仕入百"));
        addr("QB_SIREMSTR", 100, QStringLiteral("旧町旧町"), QString(), QString());
        // 39 bytes after the replacement of 旧町 (4 bytes) by 新市町 (6 bytes): 41.
        AddSire(300, QStringLiteral("長い住所"));
        addr("QB_SIREMSTR", 300, QStringLiteral("旧町") + QString(QLatin1Char('x')).repeated(35), QString(), QString());
        TFMQBIPCHGCSTMADRS::SetReplaceDialogFunc([](TFMQBIPCHGCSTMADRS*) { return Word(13); });
    }
    void TearDown() override
    {
        TFMQBIPCHGCSTMADRS::SetReplaceDialogFunc(nullptr);
        PartnerListsDb::TearDown();
    }
    // Twelve more suppliers: more rows than the grid shows at once.
    void AddTwelveSuppliers()
    {
        for (int code = 400; code < 412; ++code)
            AddSire(code, QStringLiteral("仕入先%1").arg(code));
    }
    void Run(TFMQBIPCHGCSTMADRS& F, const std::function<void()>& User)
    {
        QTimer::singleShot(0, [&F, User] {
            EXPECT_TRUE(WaitForWindowActive(&F));
            User();
            if (F.isVisible())
                F.Close();
        });
        F.Execute();
    }
    QString Stored(const char* Table, int Code, int Line = 1)
    {
        return Scalar(QStringLiteral("SELECT ADDRESS%1 FROM %2 WHERE CSTM_CD = :C").arg(Line).arg(QLatin1String(Table)), {Code})
            .toString();
    }
    int RowOf(const TFMQBIPCHGCSTMADRS& F, bool Toku, int Code)
    {
        for (int i = 0; i < F.DspList.size(); ++i)
            if (F.DspList.at(i).IS_TOKUISAKI == Toku && F.DspList.at(i).QB_CD == Code)
                return i;
        return -1;
    }
};

TEST_F(AddressChange, OneAtATimeThenAllAndTheStoreWritesBothTables)
{
    std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_2"));
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 0"));
    Run(*f, [&] {
        EXPECT_EQ(f->ListAllCstmAdrs.size(), 4) << "hidden partners are listed, the sundry code is not";
        EXPECT_EQ(f->lblCount->Caption(), QStringLiteral("取引先数:4件"));
        TFMQBAPCtiReplace d;
        d.Attach(f.get());
        d.aseFind->SetText(QStringLiteral("旧町"));
        d.aseReplace->SetText(QStringLiteral("新市"));
        d.NamesChanged();
        d.Search();
        EXPECT_EQ(f->CurrentRow(), RowOf(*f, true, 100));
        d.Change();
        EXPECT_EQ(QBCtiReplace::Line(f->DspList.at(RowOf(*f, true, 100)), 1), QStringLiteral("東京都新市1-2"));
        EXPECT_TRUE(f->DspList.at(RowOf(*f, true, 100)).IsFinishedChg);
        EXPECT_EQ(f->CurrentRow(), RowOf(*f, false, 100)) << "the next hit is the supplier's first one";
        d.Change();
        EXPECT_EQ(QBCtiReplace::Line(f->DspList.at(RowOf(*f, false, 100)), 1), QStringLiteral("新市旧町"))
            << "one occurrence at a time";
        EXPECT_TRUE(f->btnF4->isEnabled());
        EXPECT_EQ(Stored("QB_TOKUMSTR", 100), QStringLiteral("東京都旧町1-2")) << "nothing stored before F4";
        Answer = dmrOk;
        OnBox = [](const TQBMessageRequest& r) { return r.Buttons.Contains(dbkCancel) ? dmrOk : dmrOk; };
        EXPECT_TRUE(f->StoreChanges());
        EXPECT_EQ(f->CountChanged(), 0) << "read again after the store";
    });
    EXPECT_EQ(Stored("QB_TOKUMSTR", 100), QStringLiteral("東京都新市1-2"));
    EXPECT_EQ(Stored("QB_SIREMSTR", 100), QStringLiteral("新市旧町"));
    EXPECT_EQ(Stored("QB_TOKUMSTR", 999999), QStringLiteral("旧町"));
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 0)
        << "the addresses reach the peers with the next master pack";
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 7")), 1);
}

// F2 replaces the hit and searches on right behind the new name: a shorter
// new name does not step over the next occurrence, a longer one holding the
// old name is not offered again.
TEST_F(AddressChange, AfterAReplaceTheSearchGoesOnBehindTheNewName)
{
    const struct {
        const char* find;
        const char* replace;
        int presses;
        const char* customer;
        const char* supplier;
    } cases[] = {
        {"旧町", "新", 3, "東京都新1-2", "新新"},
        {"旧町", "新市旧町", 2, "東京都新市旧町1-2", "新市旧町旧町"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replace);
        std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
        f->SetMenuString(QStringLiteral("Z2_2"));
        Run(*f, [&] {
            TFMQBAPCtiReplace d;
            d.Attach(f.get());
            d.aseFind->SetText(QString::fromUtf8(c.find));
            d.aseReplace->SetText(QString::fromUtf8(c.replace));
            d.NamesChanged();
            d.Search();
            for (int i = 0; i < c.presses; ++i)
                d.Change();
            EXPECT_EQ(QBCtiReplace::Line(f->DspList.at(RowOf(*f, true, 100)), 1), QString::fromUtf8(c.customer));
            EXPECT_EQ(QBCtiReplace::Line(f->DspList.at(RowOf(*f, false, 100)), 1), QString::fromUtf8(c.supplier));
        });
    }
}

// When the dialog closes the rows shown are sorted again, not filtered
// again: a row the dialog turned red under the filter of changed rows, or
// blue under that of rows to correct, stays on show, sorted to the top, with
// the first row's address current.
TEST_F(AddressChange, ClosingTheDialogSortsTheRowsShownWithoutFilteringThemAgain)
{
    const QString xs = QString(QLatin1Char('x')).repeated(35);
    const struct {
        const char* first; // a replace-all on the screen before the dialog
        int filter;
        const char* find; // in the dialog, F3
        const char* replace;
        int shown;
        bool over; // the state of supplier 300, then the first row
    } cases[] = {
        {"新市", andFinish, "新市", "新市町", 3, true},
        {"新市町", andReserve, "新市町", "新市", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
        f->SetMenuString(QStringLiteral("Z2_2"));
        Answer = dmrOk;
        OnBox = [](const TQBMessageRequest&) { return dmrOk; };
        Run(*f, [&] {
            f->FFirst = true;
            f->ReplaceAllAddress(0, 1, QStringLiteral("旧町"), QString::fromUtf8(c.first));
            f->SetFilter(c.filter);
            ASSERT_EQ(f->DspList.size(), c.shown);
            // The dialog's run: F3 over the rows shown.
            bool ran = false;
            TFMQBIPCHGCSTMADRS::SetReplaceDialogFunc([&](TFMQBIPCHGCSTMADRS* Screen) {
                TFMQBAPCtiReplace d;
                d.Attach(Screen);
                d.aseFind->SetText(QString::fromUtf8(c.find));
                d.aseReplace->SetText(QString::fromUtf8(c.replace));
                d.NamesChanged();
                d.ChangeAll();
                ran = true;
                return Word(13);
            });
            const qsizetype longBefore = BoxTexts().filter(QStringLiteral("住所の文字数が超過した取引先があります。")).size();
            f->btnF8->Click();
            ASSERT_TRUE(ran);
            const int row = RowOf(*f, false, 300);
            EXPECT_EQ(f->DspList.size(), c.shown) << "no row leaves the list";
            EXPECT_EQ(row, c.over ? 0 : int(f->DspList.size()) - 1);
            ASSERT_GE(row, 0);
            EXPECT_EQ(f->DspList.at(row).IsOverAddress, c.over);
            EXPECT_EQ(f->DspList.at(row).IsFinishedChg, !c.over);
            EXPECT_EQ(QBCtiReplace::Line(f->DspList.at(row), 1), QString::fromUtf8(c.replace) + xs);
            EXPECT_EQ(int(f->FNarrowDiv), c.filter) << "the filter stays as chosen";
            EXPECT_EQ(f->CurrentRow(), 0);
            EXPECT_EQ(f->EdtAddress1->Text(), QBCtiReplace::Line(f->DspList.at(0), 1));
            EXPECT_EQ(f->sgrAddressLst->Cells(5, row), QBCtiReplace::CellText(f->DspList.at(row))) << "redrawn";
            EXPECT_EQ(f->sgrAddressLst->Cells(0, row), QString::number(row + 1));
            EXPECT_EQ(BoxTexts().filter(QStringLiteral("住所の文字数が超過した取引先があります。")).size() - longBefore,
                      c.over ? 1 : 0);
            // Choosing the filter again filters again.
            f->SetFilter(c.filter);
            EXPECT_EQ(f->DspList.size(), c.shown - 1);
        });
    }
}

// The screen is left through F10 only: its title bar has no close box and
// the window system's Close is refused.
TEST_F(AddressChange, TheTitleBarHasNoCloseCommand)
{
    std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_2"));
    Run(*f, [&] {
        EXPECT_FALSE(f->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(TssWin7Utils::CanCloseBySysMenu(f.get()));
    });
}

// "前項目" on an address line undoes the line's edit and goes to the line
// before, by the key and by the button.
TEST_F(AddressChange, ThePreviousFieldButtonGoesBackAsF1Does)
{
    for (const bool byButton : {false, true}) {
        std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
        f->SetMenuString(QStringLiteral("Z2_2"));
        Run(*f, [&] {
            f->EnterRow(0);
            QApplication::setActiveWindow(f.get());
            f->EdtAddress2->SetFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), f->EdtAddress2);
            const QString stored = QBCtiReplace::Line(f->DspList.at(0), 2);
            f->EdtAddress2->SetText(QStringLiteral("typed"));
            if (byButton)
                QTest::mouseClick(f->btnF1, Qt::LeftButton);
            else
                QTest::keyClick(f->EdtAddress2, Qt::Key_F1);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), f->EdtAddress1) << (byButton ? "button" : "key");
            EXPECT_EQ(f->EdtAddress2->Text(), stored) << (byButton ? "button" : "key");
        });
    }
}

// F1 in the first line of the first row goes to the filter box and undoes
// the line's edit; while the box is disabled (nothing changed yet) the cursor
// stays in the line and so does what was just typed. By the key and by the
// button.
TEST_F(AddressChange, PreviousFieldInTheFirstLineUndoesOnlyWhenTheCursorLeaves)
{
    const struct {
        const char* name;
        bool changeFirst; // another row changed: the filter box is enabled
        bool byButton;
    } cases[] = {
        {"box disabled, key", false, false},
        {"box disabled, button", false, true},
        {"box enabled, key", true, false},
        {"box enabled, button", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
        f->SetMenuString(QStringLiteral("Z2_2"));
        Run(*f, [&] {
            ASSERT_GE(f->DspList.size(), 2);
            QApplication::setActiveWindow(f.get());
            ASSERT_TRUE(WaitForWindowActive(f.get()));
            if (c.changeFirst) {
                f->EnterRow(1);
                f->EdtAddress1->SetFocus();
                QApplication::processEvents();
                ASSERT_EQ(QApplication::focusWidget(), f->EdtAddress1);
                QTest::keyClicks(f->EdtAddress1, QStringLiteral("z"));
                QTest::keyClick(f->EdtAddress1, Qt::Key_Return);
            }
            f->EnterRow(0);
            f->EdtAddress1->SetFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), f->EdtAddress1);
            ASSERT_EQ(f->CurrentRow(), 0);
            ASSERT_EQ(f->cbxNarrowDiv->isEnabled(), c.changeFirst);
            const QString stored = QBCtiReplace::Line(f->DspList.at(0), 1);
            QTest::keyClicks(f->EdtAddress1, QStringLiteral("typed"));
            const QString typed = f->EdtAddress1->Text();
            ASSERT_NE(typed, stored);
            if (c.byButton)
                QTest::mouseClick(f->btnF1, Qt::LeftButton);
            else
                QTest::keyClick(f->EdtAddress1, Qt::Key_F1);
            QApplication::processEvents();
            EXPECT_EQ(f->CurrentRow(), 0);
            if (c.changeFirst) {
                EXPECT_EQ(QApplication::focusWidget(), f->cbxNarrowDiv);
                EXPECT_EQ(f->EdtAddress1->Text(), stored) << "the line left is put back";
                EXPECT_EQ(QBCtiReplace::Line(f->DspList.at(0), 1), stored);
            } else {
                EXPECT_EQ(QApplication::focusWidget(), f->EdtAddress1);
                EXPECT_EQ(f->EdtAddress1->Text(), typed) << "the cursor stayed";
                // Typing goes on, and leaving the line keeps it all.
                QTest::keyClicks(f->EdtAddress1, QStringLiteral("!"));
                QTest::keyClick(f->EdtAddress1, Qt::Key_Return);
                EXPECT_EQ(QBCtiReplace::Line(f->DspList.at(0), 1), typed + QStringLiteral("!"));
            }
        });
    }
}

// Every move to another row leaves the cursor in the first address line of
// the row then current, where typing and Enter go on: the page keys and
// their buttons, Ctrl+Home and Ctrl+End, a click on a row and the closing of
// the dialog (also its first opening). Each move starts in the third line.
TEST_F(AddressChange, EveryRowMoveLeavesTheCursorInTheFirstLineOfTheNewRow)
{
    std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_2"));
    Run(*f, [&] {
        ASSERT_EQ(f->DspList.size(), 4);
        // The wait window of the read leaves no window active here, where no
        // window manager hands the focus back.
        QApplication::setActiveWindow(f.get());
        ASSERT_TRUE(WaitForWindowActive(f.get()));
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), f->EdtAddress1) << "the dialog of the first activation closed";
        ASSERT_EQ(f->CurrentRow(), 0);
        const struct {
            const char* move;
            int row;
            std::function<void()> act;
        } moves[] = {
            {"Page Down", 3, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown); }},
            {"Page Up", 0, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp); }},
            {"F3", 3, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3); }},
            {"F2", 0, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2); }},
            {"button F3", 3, [&] { QTest::mouseClick(f->btnF3, Qt::LeftButton); }},
            {"button F2", 0, [&] { QTest::mouseClick(f->btnF2, Qt::LeftButton); }},
            {"Ctrl+End", 3, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier); }},
            {"Ctrl+Home", 0, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier); }},
            {"Ctrl+Home in the first row", 0,
             [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier); }},
            {"click on a name", 2,
             [&] {
                 const TRect r = f->sgrAddressLst->CellRect(3, 2);
                 QTest::mouseClick(f->sgrAddressLst, Qt::LeftButton, {},
                                   QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
             }},
            {"dialog closed", 0, [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8); }},
        };
        char typed = 'a';
        for (const auto& m : moves) {
            SCOPED_TRACE(m.move);
            ++typed;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), f->EdtAddress3);
            const bool fromToku = f->DspList.at(f->CurrentRow()).IS_TOKUISAKI;
            const int fromCode = f->DspList.at(f->CurrentRow()).QB_CD;
            QTest::keyClicks(f->EdtAddress3, QString(QLatin1Char(typed)));
            m.act();
            QApplication::processEvents();
            EXPECT_EQ(f->CurrentRow(), m.row);
            EXPECT_EQ(QApplication::focusWidget(), f->EdtAddress1);
            EXPECT_TRUE(f->pnlAddress->isVisible());
            const int from = RowOf(*f, fromToku, fromCode);
            ASSERT_GE(from, 0);
            EXPECT_TRUE(QBCtiReplace::Line(f->DspList.at(from), 3).endsWith(QLatin1Char(typed)))
                << "what was typed in the row left is kept";
            // The keys go on in the line the cursor stands in.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), f->EdtAddress2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            ASSERT_EQ(QApplication::focusWidget(), f->EdtAddress1);
        }
    });
}

// The address cell is edited in three text lines without a frame: the
// field's edge looks as the inside of the field does.
TEST_F(AddressChange, TheAddressLinesAreBorderless)
{
    std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_2"));
    Run(*f, [&] {
        const int row = RowOf(*f, true, 200); // line 2 empty
        ASSERT_GE(row, 0);
        f->EnterRow(row);
        ASSERT_TRUE(f->pnlAddress->isVisible());
        for (TssEdit* e : {f->EdtAddress1, f->EdtAddress2, f->EdtAddress3}) {
            SCOPED_TRACE(e->Name().toStdString());
            EXPECT_FALSE(e->hasFrame());
            e->repaint();
            const QImage img = e->grab().toImage();
            const qreal dpr = img.devicePixelRatio();
            const int midY = int(e->height() / 2 * dpr);
            const QRgb inside = img.pixel(int((e->width() - 6) * dpr), midY); // right of any text
            EXPECT_EQ(img.pixel(0, midY), inside) << "left edge";
            EXPECT_EQ(img.pixel(int((e->width() - 6) * dpr), 0), inside) << "top edge";
            EXPECT_EQ(img.pixel(int((e->width() - 6) * dpr), img.height() - 1), inside) << "bottom edge";
        }
    });
}

// More rows than the grid shows bring the vertical scroll bar, and no
// horizontal one with it, although the vertical bar narrows the columns' room.
TEST_F(AddressChange, TheGridScrollsOnlyVertically)
{
    AddTwelveSuppliers();
    std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_2"));
    Run(*f, [&] {
        ASSERT_EQ(f->DspList.size(), 16);
        QApplication::processEvents();
        const QList<QScrollBar*> bars = f->sgrAddressLst->findChildren<QScrollBar*>();
        bool vertical = false, horizontal = false;
        for (const QScrollBar* b : bars)
            (b->orientation() == Qt::Vertical ? vertical : horizontal) |= b->isVisibleTo(f->sgrAddressLst);
        EXPECT_TRUE(vertical);
        EXPECT_FALSE(horizontal);
    });
}

// Scrolled by its bar or the wheel, the grid takes the address lines along:
// they stand over the current row's address cell, or are hidden while the
// row is scrolled out of sight.
TEST_F(AddressChange, TheAddressLinesFollowTheirRowWhenTheGridScrolls)
{
    AddTwelveSuppliers();
    std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_2"));
    Run(*f, [&] {
        ASSERT_EQ(f->DspList.size(), 16);
        QApplication::processEvents();
        f->GoToRow(3);
        QApplication::processEvents();
        const auto overItsCell = [&] {
            const TRect cell = f->sgrAddressLst->CellRect(5, 3);
            return f->pnlAddress->isVisible() && f->pnlAddress->geometry().top() == cell.Top + 1;
        };
        ASSERT_TRUE(overItsCell());
        f->sgrAddressLst->SetTopRow(2);
        QApplication::processEvents();
        EXPECT_TRUE(overItsCell()) << "one row up with its cell";
        f->sgrAddressLst->SetTopRow(8);
        QApplication::processEvents();
        EXPECT_FALSE(f->pnlAddress->isVisible()) << "its row is out of sight";
        f->sgrAddressLst->SetTopRow(0);
        QApplication::processEvents();
        EXPECT_TRUE(overItsCell()) << "back with its row";
    });
}

// A line being edited is written in black; left, it takes its row's state
// colour again (here red: beyond 40 bytes).
TEST_F(AddressChange, TheLineBeingEditedIsBlackAndTakesTheStateColourWhenLeft)
{
    std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_2"));
    Run(*f, [&] {
        f->FFirst = true;
        f->ReplaceAllAddress(0, 1, QStringLiteral("旧町"), QStringLiteral("新市町"));
        const int row = RowOf(*f, false, 300);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(f->DspList.at(row).IsOverAddress);
        f->EnterRow(row);
        const TColor red = f->EdtAddress1->Font().Color;
        EXPECT_NE(red, clBlack);
        QApplication::setActiveWindow(f.get());
        f->EdtAddress1->SetFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), f->EdtAddress1);
        EXPECT_EQ(f->EdtAddress1->Font().Color, clBlack);
        EXPECT_EQ(f->EdtAddress2->Font().Color, red) << "the other lines keep the state colour";
        f->EdtAddress2->SetFocus();
        QApplication::processEvents();
        EXPECT_EQ(f->EdtAddress1->Font().Color, red);
        EXPECT_EQ(f->EdtAddress2->Font().Color, clBlack);
    });
}

// F4 and F5 end the edit on the neutral panel; whatever the question's
// answer, the cursor comes back where the user sees it: after the store or
// the cancel in the first line of the first row, after No in the line it
// left.
TEST_F(AddressChange, AfterF4OrF5TheCursorIsBackInTheAddressLines)
{
    struct Case {
        int Key;
        TssMDialogModalResult Reply;
        int Line; // the line the cursor comes back to
        const char* What;
    };
    const Case cases[] = {
        {Qt::Key_F4, dmrOk, 1, "stored"},
        {Qt::Key_F4, dmrCancel, 3, "store not confirmed"},
        {Qt::Key_F5, dmrOk, 1, "changes cancelled"},
        {Qt::Key_F5, dmrCancel, 3, "cancel not confirmed"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case types a line of its own, so each has a change to ask about.
        const QString typed = QStringLiteral("二丁目%1").arg(++n);
        std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
        f->SetMenuString(QStringLiteral("Z2_2"));
        Run(*f, [&] {
            TssEdit* lines[] = {f->EdtAddress1, f->EdtAddress2, f->EdtAddress3};
            bool asked = false;
            const int row = RowOf(*f, true, 200);
            ASSERT_GE(row, 0);
            f->EnterRow(row);
            QApplication::setActiveWindow(f.get());
            f->EdtAddress2->SetFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), f->EdtAddress2);
            // Typed, and Enter on to the third line takes it into the row.
            f->EdtAddress2->SetText(typed);
            QTest::keyClick(f->EdtAddress2, Qt::Key_Return);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), f->EdtAddress3);
            ASSERT_TRUE(f->btnF4->isEnabled());
            const TssMDialogModalResult reply = c.Reply;
            OnBox = [reply, &asked](const TQBMessageRequest&) {
                asked = true;
                return reply;
            };
            QTest::keyClick(f->EdtAddress3, Qt::Key(c.Key));
            QApplication::processEvents();
            EXPECT_TRUE(asked) << c.What;
            // The window's own focus: the store's wait window may still hold
            // the activation here.
            EXPECT_EQ(f->focusWidget(), lines[c.Line - 1]) << c.What;
            if (c.Line == 1)
                EXPECT_EQ(f->CurrentRow(), 0) << c.What;
            else
                EXPECT_EQ(f->EdtAddress2->Text(), typed) << c.What << ": the typed line stays";
        });
    }
    EXPECT_EQ(Stored("QB_TOKUMSTR", 200, 2), QStringLiteral("二丁目1")) << "only the first case stored its line";
}

TEST_F(AddressChange, ALineOfFortyOneBytesTurnsRedAndBlocksTheStore)
{
    std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_2"));
    Run(*f, [&] {
        f->FFirst = true;
        const int n = f->ReplaceAllAddress(0, 1, QStringLiteral("旧町"), QStringLiteral("新市町"));
        EXPECT_EQ(n, 4);
        const int row = RowOf(*f, false, 300);
        ASSERT_GE(row, 0);
        EXPECT_TRUE(f->DspList.at(row).IsOverAddress);
        EXPECT_EQ(f->CountOver(), 1);
        EXPECT_FALSE(f->btnF4->isEnabled()) << "F4 is not offered while a row is to correct";
        EXPECT_FALSE(f->StoreChanges());
        // Edited back to the line as read the row is unchanged (black), not
        // changed: there is nothing of it to store.
        f->EnterRow(row);
        f->EditLine(1, QStringLiteral("旧町") + QString(QLatin1Char('x')).repeated(35));
        EXPECT_FALSE(f->DspList.at(row).IsOverAddress);
        EXPECT_FALSE(f->DspList.at(row).IsFinishedChg);
        EXPECT_EQ(f->CountOver(), 0);
        // Shortened to 40 bytes the row turns blue.
        f->EnterRow(row);
        f->EditLine(1, QStringLiteral("新市町") + QString(QLatin1Char('x')).repeated(34));
        EXPECT_TRUE(f->DspList.at(row).IsFinishedChg);
        EXPECT_FALSE(f->DspList.at(row).IsOverAddress);
        EXPECT_TRUE(f->btnF4->isEnabled());
        // F5 discards everything.
        Answer = dmrOk;
        OnBox = [](const TQBMessageRequest&) { return dmrOk; };
        EXPECT_TRUE(f->CancelChanges());
        EXPECT_EQ(f->CountChanged() + f->CountOver(), 0);
    });
    EXPECT_EQ(Stored("QB_SIREMSTR", 300), QStringLiteral("旧町") + QString(QLatin1Char('x')).repeated(35));
}

TEST_F(AddressChange, ANewNameHoldingTheOldOneIsReplacedOncePerOccurrence)
{
    std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_2"));
    Run(*f, [&] {
        EXPECT_EQ(f->ReplaceAllAddress(0, 1, QStringLiteral("本町"), QStringLiteral("本町北")), 3);
        const int row = RowOf(*f, true, 200);
        EXPECT_EQ(QBCtiReplace::Line(f->DspList.at(row), 1), QStringLiteral("本町北1丁目"));
        EXPECT_EQ(QBCtiReplace::Line(f->DspList.at(row), 3), QStringLiteral("本町北ビル本町北側"));
        // A hit in the third line selects it in the third field.
        f->FFirst = true;
        int col = 1;
        EXPECT_EQ(f->FindAddress(row, col, QStringLiteral("ビル")), row);
        EXPECT_EQ(f->HitLine(), 3);
        // Other widths are not the same text.
        col = 1;
        EXPECT_EQ(f->FindAddress(0, col, QStringLiteral("１丁目")), -1);
    });
}

TEST_F(AddressChange, TheStoreChecksTheRightAndKeepsTheChangesWhenItFails)
{
    std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_2"));
    Answer = dmrOk;
    OnBox = [](const TQBMessageRequest&) { return dmrOk; };
    Run(*f, [&] {
        f->ReplaceAllAddress(0, 1, QStringLiteral("旧町"), QStringLiteral("新市"));
        TLK_EXEINFO.PcRole = 1;
        EXPECT_FALSE(f->StoreChanges());
        TLK_EXEINFO.PcRole = 2;
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        EXPECT_FALSE(f->StoreChanges());
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("Z2_2"));
        Exec(QStringLiteral("CREATE EXCEPTION E_ADDR_KEPT 'kept'"));
        Exec(QStringLiteral("CREATE TRIGGER T_ADDR_KEPT FOR QB_SIREMSTR BEFORE UPDATE AS BEGIN IF (OLD.CSTM_CD = 100) THEN "
                            "EXCEPTION E_ADDR_KEPT; END"));
        EXPECT_FALSE(f->StoreChanges());
        EXPECT_GT(f->CountChanged(), 0) << "a failed store keeps the changes on screen";
        EXPECT_FALSE(PlainBoxes.isEmpty()) << "and says why";
        f->Leave();
        EXPECT_TRUE(f->isVisible()) << "F10 after a failed store stays";
        Exec(QStringLiteral("DROP TRIGGER T_ADDR_KEPT"));
        f->Leave();
    });
    EXPECT_EQ(Stored("QB_TOKUMSTR", 100), QStringLiteral("東京都新市1-2"));
    EXPECT_EQ(Stored("QB_SIREMSTR", 100), QStringLiteral("新市新市"));
}

// The address column is wider than twenty full-width characters: a dotted
// line stands where they end, at the edge of the "超過文字" heading.
TEST_F(AddressChange, ADottedLineMarksWhereTwentyCharactersEnd)
{
    std::unique_ptr<TFMQBIPCHGCSTMADRS> f(TFMWGPR_001::Create<TFMQBIPCHGCSTMADRS>(nullptr));
    f->SetMenuString(QStringLiteral("Z2_2"));
    Run(*f, [&] {
        const int row = RowOf(*f, true, 200); // short lines, not the current row
        ASSERT_GT(row, 0);
        f->sgrAddressLst->repaint();
        const QImage img = f->sgrAddressLst->grab().toImage();
        const TRect cell = f->sgrAddressLst->CellRect(5, row);
        ASSERT_GT(cell.Bottom - cell.Top, 20);
        const qreal dpr = img.devicePixelRatio();
        const int expected =
            cell.Left + 3 + QFontMetrics(f->sgrAddressLst->font()).horizontalAdvance(QString(20, QChar(0x3000)));
        // Right of the text only the line is drawn: one column with dots
        // (dark and light pixels along it).
        QList<int> dotted;
        for (int x = cell.Left + 150; x < cell.Right - 3; ++x) {
            int dark = 0, light = 0;
            for (int y = cell.Top + 2; y < cell.Bottom - 2; ++y) {
                const int g = qGray(img.pixel(int(x * dpr), int(y * dpr)));
                (g < 200 ? dark : light) += 1;
            }
            if (dark >= 5 && light >= 5)
                dotted << x;
        }
        ASSERT_EQ(dotted.size(), 1) << "columns with dots: " << dotted.size();
        EXPECT_LE(std::abs(dotted.first() - expected), 3);
        // The heading "超過文字" begins at the line.
        const QPoint head = f->sgrAddressLst->mapTo(f.get(), QPoint(expected, 0));
        QWidget* excess = nullptr;
        for (QLabel* l : f->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("超過文字"))
                excess = l;
        ASSERT_NE(excess, nullptr);
        EXPECT_LE(std::abs(excess->geometry().left() - head.x()), 6);
    });
}

} // namespace
