// The bank and branch lists and the list-file import, driven by keys as a
// user would: a choice by row number or by code, the kana tabs, the sort
// kept between showings (and only by the list's own columns), registering
// through the tool keys with the refusals of a used code and of the postal
// bank; the import's bank and branch steps, and its refusals.
#include "masters/QBImpBankCpnyBrof.h"
#include "masters/QBRCBANKCPNY.h"
#include "controls/ssKanaConv.h"
#include "masters/QBSLBANK.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "support/CoreDbFixture.h"
#include "support/ModalRun.h"
#include "support/TitleGestures.h"
#include "support/WidgetFixture.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QScrollBar>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

namespace {

void listKey(int K, Qt::KeyboardModifiers M = Qt::NoModifier)
{
    FlushScreenEvents();
    QWidget* w = QApplication::focusWidget();
    if (!w)
        w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key(K), M);
    FlushScreenEvents();
}

// Typing as the fixture types, Japanese text included.
struct ListTyping : WidgetFixture {
    static void Text(const QString& T) { Type(T); }
};

void listType(const QString& Text)
{
    ListTyping::Text(Text);
    FlushScreenEvents();
}

// Tab Index chosen, as a click on it chooses it.
void clickTab(TssTabControl* Tab, int Index)
{
    Tab->SetTabIndex(Index);
    Tab->Change();
    FlushScreenEvents();
}

// Acts on the next modal window of class T once it is active.
template <class T>
void WhenShown(QObject* Scope, std::function<void(T*)> Act)
{
    PollUntil(Scope, [Act] {
        auto* w = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (!w || !WaitForWindowActive(w))
            return false;
        FlushScreenEvents();
        Act(w);
        return true;
    });
}

} // namespace

class BankLists : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Master = std::make_unique<TDMQB_MASTER>(nullptr);
        DMQB_MASTER = Master.get();
        OldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Boxes << R;
            return dmrYes;
        });
        for (auto [cd, nm, kana] : {std::tuple{1, "一銀行", "ｲﾁ"}, std::tuple{5, "川銀行", "ｶﾜ"}, std::tuple{9, "海銀行", "ｳﾐ"},
                                    std::tuple{9900, "ゆうちょ銀行", "ﾕｳﾁﾖ"}})
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (:B, :N, :K)"),
                            {cd, QString::fromUtf8(nm), QString::fromUtf8(kana)});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (1, 10, "
                                       "'本店', 'ﾎﾝﾃﾝ')"));
        // The lists keep their sort in the settings, which outlive a test.
        for (const char* l : {"TFMQBSLBANKCPNY/dbgMain", "TFMQBSLBANKBROF/dbgMain"}) {
            WriteSystemIni(QString::fromLatin1(l), QStringLiteral("SortName"), QString());
            WriteSystemIni(QString::fromLatin1(l), QStringLiteral("SortFlg"), QStringLiteral("0"));
        }
        ASSERT_TRUE(Dir.isValid());
    }
    void TearDown() override
    {
        TFMQBImpBankCpnyBrof::SetOpenFileFunc(nullptr);
        SetMessageDialogHook(OldHook);
        DMQB_MASTER = nullptr;
        Master.reset();
        CoreDbFixture::TearDown();
    }
    int Int(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toInt(); }
    template <class F>
    static void Run(F& Form, std::function<void()> User, const std::function<void()>& Exec)
    {
        RunModal(&Form, std::move(User), Exec);
    }
    // The codes the list shows, top down.
    static QList<int> Shown(const TFMQBSLBANKBase& L)
    {
        QList<int> codes;
        for (const auto& r : L.Rows)
            codes << r.Code;
        return codes;
    }
    QString ListFile(const QStringList& Lines)
    {
        const QString path = Dir.filePath(QStringLiteral("list%1.csv").arg(++FileNo));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(StringToAnsi(QStringLiteral("金融機関コード,支店コード,金融機関カナ,金融機関名,支店カナ,支店名,,,,,並び\r\n")
                             + Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        return path;
    }
    QStringList Texts() const
    {
        QStringList t;
        for (const auto& b : Boxes)
            t << b.Text;
        return t;
    }

    std::unique_ptr<TDMQB_MASTER> Master;
    TQBMessageDialogHook OldHook;
    QList<TQBMessageRequest> Boxes;
    QTemporaryDir Dir;
    int FileNo = 0;
};

// A long list shows its title and fifteen whole rows beside as many whole row
// numbers; 15 chooses the fifteenth bank shown.
TEST_F(BankLists, TheBankListShowsFifteenWholeRowsBesideTheirNumbers)
{
    for (int cd = 100; cd < 130; ++cd)
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (:B, :N, 'ｱ')"),
                        {cd, QStringLiteral("銀行%1").arg(cd)});
    TFMQBSLBANKCPNY f;
    int code = -1, expected = -2;
    Word r = 0;
    Run(
        f,
        [&] {
            EXPECT_EQ(f.dbgMain->VisibleRowCount(), TFMQBSLBANKBase::VisibleRows);
            EXPECT_EQ(f.sgrGyo->VisibleRowCount(), TFMQBSLBANKBase::VisibleRows);
            for (int row = 0; row <= TFMQBSLBANKBase::VisibleRows; ++row)
                EXPECT_EQ(f.sgrGyo->y() + f.sgrGyo->CellRect(0, row).Bottom, f.dbgMain->y() + f.dbgMain->CellRect(0, row).Bottom)
                    << row;
            const QList<int> shown = Shown(f);
            ASSERT_GE(shown.size(), TFMQBSLBANKBase::VisibleRows);
            expected = shown.at(f.dbgMain->TopRow() - 1 + TFMQBSLBANKBase::VisibleRows - 1);
            listType(QStringLiteral("15"));
            listKey(Qt::Key_Return);
        },
        [&] { r = f.Execute(code, true); });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(code, expected);
}

TEST_F(BankLists, TheBankListChoosesByRowNumberOrCodeAndTurnsItsKanaTabs)
{
    const struct Case {
        const char* Why;
        bool PostOffice;
        std::function<void()> Keys;
        Word Result;
        int Code;
    } cases[] = {
        {"row 2", true, [] { listType(QStringLiteral("2")), listKey(Qt::Key_Return); }, 13, 5},
        {"a code that is no row number", true, [] { listType(QStringLiteral("9900")), listKey(Qt::Key_Return); }, 13, 9900},
        {"two rows down, F4", true, [] { listKey(Qt::Key_Down), listKey(Qt::Key_Down), listKey(Qt::Key_F4); }, 13, 9},
        {"F6 twice: the カ tab", true,
         [] {
             listKey(Qt::Key_F6);
             listKey(Qt::Key_F6);
             listType(QStringLiteral("1"));
             listKey(Qt::Key_Return);
         },
         13, 5},
        {"the postal bank left out", false,
         [] {
             listType(QStringLiteral("9900"));
             listKey(Qt::Key_Return);
             listType(QStringLiteral("4"));
             listKey(Qt::Key_Return);
             listKey(Qt::Key_F7);
         },
         115, -1},
        {"F1", true, [] { listKey(Qt::Key_F1); }, 112, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        TFMQBSLBANKCPNY f;
        int code = -1;
        Word r = 0;
        Run(
            f,
            [&] {
                EXPECT_EQ(Shown(f), c.PostOffice ? QList<int>({1, 5, 9, 9900}) : QList<int>({1, 5, 9}));
                EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.edtNo));
                // The row numbers stand beside the rows they number, with
                // no scroll bar over them.
                for (int row = 0; row <= 3; ++row)
                    EXPECT_EQ(f.sgrGyo->y() + f.sgrGyo->CellRect(0, row).Top, f.dbgMain->y() + f.dbgMain->CellRect(0, row).Top)
                        << row;
                for (QScrollBar* bar : f.sgrGyo->findChildren<QScrollBar*>())
                    EXPECT_FALSE(bar->isVisible());
                c.Keys();
                if (c.Result == 13) {
                    EXPECT_FALSE(f.ModalResult() == mrNone) << "chosen";
                }
            },
            [&] { r = f.Execute(code, c.PostOffice); });
        EXPECT_EQ(r, c.Result);
        EXPECT_EQ(code, c.Code);
    }
}

// A title click sorts by that column and the next showing keeps it; a sort
// column in the settings that is none of the list's own is not used.
TEST_F(BankLists, TheSortIsKeptAndTakenOnlyFromTheListsOwnColumns)
{
    auto shown = [&](const std::function<void(TFMQBSLBANKCPNY&)>& Act) {
        TFMQBSLBANKCPNY f;
        int code = -1;
        QList<int> rows;
        Run(
            f,
            [&] {
                Act(f);
                rows = Shown(f);
                listKey(Qt::Key_F7);
            },
            [&] { f.Execute(code, false); });
        return rows;
    };
    EXPECT_EQ(shown([](TFMQBSLBANKCPNY& F) { F.TitleClick(2); }), QList<int>({1, 9, 5})) << "by reading: ｲﾁ ｳﾐ ｶﾜ";
    EXPECT_EQ(shown([](TFMQBSLBANKCPNY&) {}), QList<int>({1, 9, 5})) << "kept";
    EXPECT_EQ(shown([](TFMQBSLBANKCPNY& F) { F.TitleClick(2); }), QList<int>({5, 9, 1})) << "the same title again: descending";
    WriteSystemIni(QStringLiteral("TFMQBSLBANKCPNY/dbgMain"), QStringLiteral("SortName"),
                   QStringLiteral("BANK_CO_KANA; DELETE FROM QB_BANKCPNY"));
    EXPECT_EQ(shown([](TFMQBSLBANKCPNY&) {}), QList<int>({9, 5, 1})) << "by code, still descending";
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKCPNY")), 4);
}

// The columns a user moves and widens stay where they were put: the rows
// follow a moved column, a title press that moved a column does not sort,
// a click on a moved title sorts by what it shows, and the next opening
// shows the same order and widths.
TEST_F(BankLists, MovedAndWidenedColumnsAreKept)
{
    const QString section = QStringLiteral("TFMQBSLBANKCPNY/dbgMain");
    WriteSystemIni(section, QStringLiteral("COL"), QString());
    WriteSystemIni(section, QStringLiteral("WIDTH"), QString());
    {
        TFMQBSLBANKCPNY f;
        int code = -1;
        auto clickTitle = [&f](int Col) {
            const TRect r = f.dbgMain->CellRect(Col, 0);
            QTest::mouseClick(f.dbgMain, Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
            FlushScreenEvents();
        };
        Run(
            f,
            [&] {
                f.dbgMain->MoveColumn(2, 0); // the reading to the front
                EXPECT_EQ(f.dbgMain->Cells(0, 0), QStringLiteral("銀行名カナ"));
                clickTitle(0);
                EXPECT_EQ(Shown(f), QList<int>({1, 5, 9})) << "the move is no click on the title";
                f.dbgMain->SetColWidths(0, 150);
                clickTitle(0);
                ASSERT_EQ(Shown(f), QList<int>({1, 9, 5})) << "sorted by the reading the moved column shows";
                EXPECT_EQ(f.dbgMain->Cells(0, 2), QStringLiteral("ｳﾐ"));
                EXPECT_EQ(f.dbgMain->Cells(1, 2), QStringLiteral("0009"));
                listKey(Qt::Key_F7);
            },
            [&] { f.Execute(code, false); });
    }
    TFMQBSLBANKCPNY f;
    int code = -1;
    Run(
        f,
        [&] {
            EXPECT_EQ(f.dbgMain->Cells(0, 0), QStringLiteral("銀行名カナ"));
            EXPECT_EQ(f.dbgMain->Cells(1, 0), QStringLiteral("コード"));
            EXPECT_EQ(f.dbgMain->Cells(0, 1), QStringLiteral("ｲﾁ"));
            EXPECT_EQ(f.dbgMain->ColWidths(0), 150);
            listKey(Qt::Key_F7);
        },
        [&] { f.Execute(code, false); });
    // The settings file is shared by the tests of one run.
    WriteSystemIni(section, QStringLiteral("COL"), QString());
    WriteSystemIni(section, QStringLiteral("WIDTH"), QString());
}

// A title click sorts; widening that column by its title's edge leaves
// the order as it was.
TEST_F(BankLists, WideningAColumnByItsTitleEdgeKeepsTheOrder)
{
    const QString section = QStringLiteral("TFMQBSLBANKCPNY/dbgMain");
    TFMQBSLBANKCPNY f;
    int code = -1;
    Run(
        f,
        [&] {
            ClickTitle(f.dbgMain, 2);
            ASSERT_EQ(Shown(f), QList<int>({1, 9, 5})) << "by reading";
            ClickTitle(f.dbgMain, 2);
            ASSERT_EQ(Shown(f), QList<int>({5, 9, 1})) << "the same title again: descending";
            const int width = f.dbgMain->ColWidths(2);
            ASSERT_TRUE(WidenByTitleEdge(f.dbgMain, 2, 30));
            FlushScreenEvents();
            EXPECT_GT(f.dbgMain->ColWidths(2), width) << "the column was widened";
            EXPECT_EQ(Shown(f), QList<int>({5, 9, 1})) << "a resize is no title click";
            listKey(Qt::Key_F7);
        },
        [&] { f.Execute(code, false); });
    // The settings file is shared by the tests of one run.
    WriteSystemIni(section, QStringLiteral("COL"), QString());
    WriteSystemIni(section, QStringLiteral("WIDTH"), QString());
}

// Registering through Ctrl+F1: a code in use is refused with its message
// and the focus stays on the code; the stored bank is the list's current
// row. The postal bank is neither modified nor deleted; a deletion asks.
TEST_F(BankLists, RegisteringAndDeletingThroughTheToolKeys)
{
    TFMQBSLBANKCPNY f;
    int code = -1;
    QObject scope;
    Run(
        f,
        [&] {
            WhenShown<TFMQBRCBANKCPNY>(&scope, [&](TFMQBRCBANKCPNY* d) {
                EXPECT_EQ(d->windowTitle(), QStringLiteral("銀行の登録"));
                listType(QStringLiteral("5"));
                listKey(Qt::Key_Return);
                EXPECT_EQ(Texts(), QStringList{QStringLiteral("既に登録されているコードです。")}) << Texts().join('|').toStdString();
                EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(d->edtCode));
                EXPECT_TRUE(d->edtCode->Text().isEmpty());
                listType(QStringLiteral("7"));
                listKey(Qt::Key_Return);
                listType(QStringLiteral("七銀行"));
                listKey(Qt::Key_Return);
                // The reading takes half-width characters only.
                Boxes.clear();
                listType(QStringLiteral("ナナ"));
                EXPECT_EQ(d->edtKana->Text(), QString());
                EXPECT_TRUE(Boxes.empty());
                listType(QStringLiteral("ﾅﾅ"));
                listKey(Qt::Key_Return);
                EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(d->btnOK));
                listKey(Qt::Key_Space);
            });
            listKey(Qt::Key_F1, Qt::ControlModifier);
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKCPNY WHERE BANK_CD = 7 AND BANK_CO_NM = '七銀行' AND "
                                         "BANK_CO_KANA = 'ﾅﾅ'")),
                      1);
            EXPECT_EQ(f.CurrentCode(), 7);

            for (auto [key, no] : {std::pair{Qt::Key_F2, 719}, std::pair{Qt::Key_F3, 720}}) {
                Boxes.clear();
                while (f.CurrentCode() != 9900 && f.dbgMain->Row() < f.Rows.size()) {
                    listKey(Qt::Key_Down);
                }
                ASSERT_EQ(f.CurrentCode(), 9900);
                listKey(key, Qt::ControlModifier);
                ASSERT_EQ(Boxes.size(), 1);
                EXPECT_EQ(Boxes[0].ErrorCode, no);
                EXPECT_EQ(Boxes[0].Text, QStringLiteral("ゆうちょ銀行は、修正・削除できません。"));
            }
            listKey(Qt::Key_Up);
            listKey(Qt::Key_Up);
            ASSERT_EQ(f.CurrentCode(), 7);
            Boxes.clear();
            listKey(Qt::Key_F3, Qt::ControlModifier);
            EXPECT_EQ(Texts(), QStringList{QStringLiteral("削除します。よろしいですか？")}) << Texts().join('|').toStdString();
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKCPNY WHERE BANK_CD = 7")), 0);
            EXPECT_EQ(Shown(f), QList<int>({1, 5, 9, 9900}));
        },
        [&] { f.Execute(code, true); });
}

// The fields of the bank and branch dialogs: the code takes digits only, up
// to its width; the name is limited in Shift-JIS bytes and hands its
// input-method reading to the reading field; the reading takes half-width
// characters only, up to 15 bytes.
TEST_F(BankLists, TheDialogFieldsTakeWhatTheirEntryAllows)
{
    for (bool brof : {false, true}) {
        SCOPED_TRACE(brof ? "branch" : "bank");
        std::unique_ptr<TFMQBRCBANKBase> d;
        if (brof)
            d.reset(new TFMQBRCBANKBROF(nullptr));
        else
            d.reset(new TFMQBRCBANKCPNY(nullptr));
        d->show();
        QApplication::setActiveWindow(d.get());
        FlushScreenEvents();
        // The guide line stands beside its heart picture.
        EXPECT_FALSE(d->imgHeart->pixmap().isNull());
        EXPECT_TRUE(d->imgHeart->isVisible());
        EXPECT_GE(d->lblGuide->x(), d->imgHeart->x() + d->imgHeart->width());
        d->edtCode->setFocus();
        ListTyping::Text(QStringLiteral("1a2b3c4d5"));
        EXPECT_EQ(d->edtCode->Text(), brof ? QStringLiteral("123") : QStringLiteral("1234"));
        d->edtName->setFocus();
        ListTyping::Text(QString(11, u'銀'));
        EXPECT_EQ(d->edtName->Text(), QString(10, u'銀')) << "20 bytes";
        EXPECT_EQ(d->edtName->KanaOut(), static_cast<TssEdit*>(d->edtKana));
        d->edtKana->setFocus();
        ListTyping::Text(QStringLiteral("ナナ"));
        EXPECT_EQ(d->edtKana->Text(), QString());
        ListTyping::Text(QString(16, u'ｱ'));
        EXPECT_EQ(d->edtKana->Text(), QString(15, u'ｱ'));
        d->close();
    }
}

// F1 goes nowhere from the code field but is remembered: a click away
// after it puts back the code the field had on entering (none: the three
// fields are emptied).
TEST_F(BankLists, AClickAwayAfterF1PutsBackTheCodeOnEntering)
{
    TFMQBRCBANKBROF d(nullptr);
    d.show();
    QApplication::setActiveWindow(&d);
    FlushScreenEvents();
    d.edtCode->SetFocus();
    FlushScreenEvents();
    ListTyping::Text(QStringLiteral("30"));
    d.edtName->SetText(QStringLiteral("駅前"));
    QTest::keyClick(d.edtCode, Qt::Key_F1);
    FlushScreenEvents();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(d.edtCode)) << "F1 goes nowhere from the code field";
    QTest::mouseClick(d.edtKana, Qt::LeftButton);
    FlushScreenEvents();
    EXPECT_EQ(d.edtCode->Text(), QString());
    EXPECT_EQ(d.edtName->Text(), QString());
    d.close();
}

TEST_F(BankLists, TheBranchListOfABankRegistersAndChoosesItsBranches)
{
    TFMQBSLBANKBROF f;
    int code = -1;
    Word r = 0;
    QObject scope;
    Run(
        f,
        [&] {
            EXPECT_EQ(f.lblHeader->Caption(), QStringLiteral("金融機関：0001 一銀行"));
            EXPECT_EQ(Shown(f), QList<int>({10}));
            WhenShown<TFMQBRCBANKBROF>(&scope, [&](TFMQBRCBANKBROF* d) {
                EXPECT_EQ(d->windowTitle(), QStringLiteral("支店の登録"));
                listType(QStringLiteral("1000")); // the fourth digit is not taken
                EXPECT_EQ(d->edtCode->Text(), QStringLiteral("100"));
                d->edtCode->selectAll();
                listType(QStringLiteral("10"));
                listKey(Qt::Key_Return);
                EXPECT_EQ(Texts(), QStringList{QStringLiteral("既に登録されているコードです。")});
                listType(QStringLiteral("20"));
                listKey(Qt::Key_Return);
                listType(QStringLiteral("駅前"));
                listKey(Qt::Key_Return);
                listType(QStringLiteral("ｴｷﾏｴ"));
                listKey(Qt::Key_Return);
                listKey(Qt::Key_Space);
            });
            listKey(Qt::Key_F1, Qt::ControlModifier);
            EXPECT_EQ(Shown(f), QList<int>({10, 20}));
            // The window system gives the list the focus back.
            ActivateShownWindow(&f);
            ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.edtNo));
            listType(QStringLiteral("2"));
            listKey(Qt::Key_Return);
        },
        [&] { r = f.Execute(1, code); });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(code, 20);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKBROF WHERE BANK_CD = 1 AND BANK_BO_CD = 20")), 1);
}

// The wheel moves the current row one row a turn, also in a list longer
// than its page, and the row number then names that row, so Enter chooses
// the row the wheel reached.
TEST_F(BankLists, TheWheelMovesTheCurrentRowThatEnterChooses)
{
    for (int i = 0; i < 20; ++i) {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (:B, 'B', 'ｱ')"),
                        {100 + i});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (1, :C, "
                                       "'S', 'ｱ')"),
                        {11 + i});
    }
    const struct {
        const char* Why;
        bool Branches;
        int Down, Up;
        int Code;
    } cases[] = {
        {"banks, three down", false, 3, 0, 100},      // 1 5 9 100 ...
        {"banks, past the page and one back", false, 18, 1, 114},
        {"branches, past the page", true, 16, 0, 26}, // 10 11 ...
    };
    auto turn = [](TssStringGrid* G, int Delta) {
        const QPointF at(G->width() / 2, G->height() / 2);
        QWheelEvent e(at, G->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(G, &e);
        FlushScreenEvents();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        std::unique_ptr<TFMQBSLBANKBase> f;
        if (c.Branches)
            f = std::make_unique<TFMQBSLBANKBROF>();
        else
            f = std::make_unique<TFMQBSLBANKCPNY>();
        int code = -1;
        Word r = 0;
        Run(
            *f,
            [&] {
                ASSERT_GT(f->Rows.size(), 16);
                for (int i = 0; i < c.Down; ++i)
                    turn(f->dbgMain, -120);
                for (int i = 0; i < c.Up; ++i)
                    turn(f->dbgMain, 120);
                EXPECT_EQ(f->dbgMain->Row(), 1 + c.Down - c.Up);
                EXPECT_EQ(f->edtNo->Text().toInt(), f->dbgMain->Row() - f->dbgMain->TopRow() + 1);
                listKey(Qt::Key_Return);
            },
            [&] {
                if (c.Branches)
                    r = static_cast<TFMQBSLBANKBROF&>(*f).Execute(1, code);
                else
                    r = static_cast<TFMQBSLBANKCPNY&>(*f).Execute(code, true);
            });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(code, c.Code);
    }
}

class BankImport : public BankLists {
protected:
    void SetUp() override
    {
        BankLists::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_BANKBROF"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_BANKCPNY"));
        File = ListFile({QStringLiteral("21,10,ｱｵ,青銀行,ﾎﾝﾃﾝ,本店,,,,,1"), QStringLiteral("21,20,ｱｵ,青銀行,ｴｷﾏｴ,駅前,,,,,1"),
                         QStringLiteral("22,10,ｶｷ,柿銀行,ﾎﾝﾃﾝ,本店,,,,,1"), QStringLiteral("23,30,ｲﾄ,糸銀行,ﾐﾅﾄ,港,,,,,1")});
        TFMQBImpBankCpnyBrof::SetOpenFileFunc([this](QWidget*, const QString& Preset) {
            Presets << Preset;
            return Chosen;
        });
        Chosen = File;
    }
    static QStringList Lines(const QListWidget* L)
    {
        QStringList t;
        for (int i = 0; i < L->count(); ++i)
            t << L->item(i)->text();
        return t;
    }
    // Selects the line Text of the list by the arrow keys, as the only
    // selected one.
    static void Select(QListWidget* L, const QString& Text)
    {
        L->setCurrentRow(0);
        for (int i = 0; i < L->count() && L->currentItem()->text() != Text; ++i)
            QTest::keyClick(L, Qt::Key_Down);
        ASSERT_EQ(L->currentItem()->text(), Text);
        ASSERT_EQ(L->selectedItems().size(), 1);
        FlushScreenEvents();
    }
    QList<int> Stored(const QString& Sql) const
    {
        QList<int> v;
        TFDQuery q(nullptr);
        q.Connection = const_cast<BankImport*>(this)->Conn();
        q.SQL->SetText(Sql);
        q.Open();
        for (; !q.Eof(); q.Next())
            v << q.FieldByName(QStringLiteral("V"))->AsInteger();
        return v;
    }
    QString File;
    QString Chosen;
    QStringList Presets;
};

// Banks chosen under a kana tab, then branches of each chosen bank one bank
// at a time: only the chosen ones are stored.
TEST_F(BankImport, BanksThenTheirBranchesOneBankAtATime)
{
    TFMQBImpBankCpnyBrof f;
    Run(
        f,
        [&] {
            EXPECT_EQ(f.edtFile->Text(), File);
            EXPECT_EQ(Lines(f.lstLeft), QStringList({QStringLiteral("0021 青銀行"), QStringLiteral("0022 柿銀行"),
                                                     QStringLiteral("0023 糸銀行")}));
            EXPECT_FALSE(f.btnToBrof->isEnabled());
            clickTab(f.tabKana, 1); // ア
            EXPECT_EQ(Lines(f.lstLeft), QStringList({QStringLiteral("0021 青銀行"), QStringLiteral("0023 糸銀行")}));
            f.btnAddAll->Click(); // only the lines shown
            EXPECT_EQ(Lines(f.lstRight), QStringList({QStringLiteral("0021 青銀行"), QStringLiteral("0023 糸銀行")}));
            clickTab(f.tabKana, 0);
            EXPECT_EQ(Lines(f.lstLeft), QStringList{QStringLiteral("0022 柿銀行")});
            ASSERT_TRUE(f.rbSelBrof->Checked());
            auto* group = f.findChild<TLabel*>(QStringLiteral("lblBrofGroup"));
            ASSERT_NE(group, nullptr) << "the choices of how branches are taken have their caption";
            EXPECT_TRUE(group->isVisible());
            EXPECT_EQ(group->Caption(), QStringLiteral("支店情報の取り込み"));
            ASSERT_TRUE(f.btnToBrof->isVisible() && f.btnToBrof->isEnabled());
            f.btnToBrof->Click();
            EXPECT_FALSE(group->isVisible()) << "the choice of how branches are taken belongs to the bank step";
            auto* bankCaption = f.findChild<TLabel*>(QStringLiteral("lblBank"));
            ASSERT_NE(bankCaption, nullptr) << "the bank box has its caption";
            EXPECT_TRUE(bankCaption->isVisible());
            EXPECT_EQ(bankCaption->Caption(), QStringLiteral("銀行"));
            EXPECT_EQ(f.lblGuide->Caption(), QStringLiteral("ファイルから取り込む支店を選択して下さい。"));
            EXPECT_EQ(f.cmbBank->Text(), QStringLiteral("0021 青銀行"));
            EXPECT_FALSE(f.btnPrevBank->isEnabled());
            EXPECT_FALSE(f.btnImport->isEnabled()) << "no branch chosen yet";
            Select(f.lstLeft, QStringLiteral("020 駅前"));
            f.btnAdd->Click();
            EXPECT_EQ(Lines(f.lstRight), QStringList{QStringLiteral("020 駅前")});
            EXPECT_EQ(Lines(f.lstLeft), QStringList{QStringLiteral("010 本店")});
            f.btnNextBank->Click();
            EXPECT_EQ(f.cmbBank->Text(), QStringLiteral("0023 糸銀行"));
            EXPECT_FALSE(f.btnNextBank->isEnabled());
            f.btnAddAll->Click();
            ASSERT_TRUE(f.btnImport->isEnabled());
            f.btnImport->Click();
        },
        [&] { f.Execute_Cpny(TFromMenu::fmBankCpny); });
    EXPECT_TRUE(f.IsImported());
    EXPECT_EQ(Stored(QStringLiteral("SELECT BANK_CD AS V FROM QB_BANKCPNY ORDER BY 1")), QList<int>({21, 23}));
    EXPECT_EQ(Stored(QStringLiteral("SELECT BANK_CD * 1000 + BANK_BO_CD AS V FROM QB_BANKBROF ORDER BY 1")), QList<int>({21020, 23030}));
    EXPECT_EQ(ReadSystemIni(QStringLiteral("TFMQBImpBankCpnyBrof"), QStringLiteral("BANKFILENAME")), File);
}

// Branches chosen for a bank that is then taken back: storing every branch
// of the chosen banks from the bank step stores none of its branches.
TEST_F(BankImport, ABankTakenBackTakesItsChosenBranchesWithIt)
{
    TFMQBImpBankCpnyBrof f;
    Run(
        f,
        [&] {
            f.btnAddAll->Click();
            f.btnToBrof->Click();
            f.btnAddAll->Click(); // both branches of 21
            f.btnBackCpny->Click();
            Select(f.lstRight, QStringLiteral("0021 青銀行"));
            f.btnDel->Click();
            EXPECT_EQ(Lines(f.lstRight), QStringList({QStringLiteral("0022 柿銀行"), QStringLiteral("0023 糸銀行")}));
            QTest::mouseClick(f.rbAllBrof, Qt::LeftButton, Qt::NoModifier, QPoint(8, f.rbAllBrof->height() / 2));
            FlushScreenEvents();
            ASSERT_TRUE(f.rbAllBrof->Checked());
            ASSERT_TRUE(f.btnImport->isVisible());
            EXPECT_FALSE(f.btnToBrof->isVisible());
            f.btnImport->Click();
        },
        [&] { f.Execute_Cpny(TFromMenu::fmBankCpny); });
    EXPECT_TRUE(f.IsImported());
    EXPECT_EQ(Stored(QStringLiteral("SELECT BANK_CD AS V FROM QB_BANKCPNY ORDER BY 1")), QList<int>({22, 23}));
    EXPECT_EQ(Stored(QStringLiteral("SELECT BANK_CD * 1000 + BANK_BO_CD AS V FROM QB_BANKBROF ORDER BY 1")), QList<int>({22010, 23030}));
}

// The refusals: the stored file gone (745, then the file is chosen anew),
// no file chosen (the dialog closes), and from the branch list of a bank
// the file does not hold (737: nothing to choose, nothing stored).
TEST_F(BankImport, AFileGoneNoFileChosenAndABankTheFileLacks)
{
    WriteSystemIni(QStringLiteral("TFMQBImpBankCpnyBrof"), QStringLiteral("BANKFILENAME"), Dir.filePath(QStringLiteral("gone.csv")));
    Chosen.clear();
    {
        TFMQBImpBankCpnyBrof f;
        bool shown = false;
        Run(f, [&] { shown = f.isVisible(); }, [&] { f.Execute_Cpny(TFromMenu::fmBankCpny); });
        EXPECT_FALSE(f.IsImported());
        ASSERT_EQ(Boxes.size(), 1);
        EXPECT_EQ(Boxes[0].ErrorCode, 745);
        EXPECT_EQ(Boxes[0].Text, QStringLiteral("ファイルが見つかりません。"));
        EXPECT_EQ(Presets, QStringList{Dir.filePath(QStringLiteral("gone.csv"))}) << "chosen anew, the old name preset";
    }
    Boxes.clear();
    Chosen = File;
    WriteSystemIni(QStringLiteral("TFMQBImpBankCpnyBrof"), QStringLiteral("BANKFILENAME"), QString());
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (7, '七銀行', 'ﾅﾅ')"));
    TFMQBImpBankCpnyBrof f;
    Run(
        f,
        [&] {
            EXPECT_EQ(f.cmbBank->Text(), QStringLiteral("0007 七銀行"));
            EXPECT_FALSE(f.cmbBank->isEnabled());
            EXPECT_EQ(f.lstLeft->count() + f.lstRight->count(), 0);
            EXPECT_FALSE(f.btnImport->isEnabled());
            EXPECT_TRUE(f.btnChange->isVisible());
            EXPECT_FALSE(f.btnBackCpny->isVisible());
            f.ImportClick();
            EXPECT_TRUE(f.isVisible());
        },
        [&] { f.Execute_Brof(TFromMenu::fmBankBrof, 7); });
    EXPECT_FALSE(f.IsImported());
    ASSERT_EQ(Boxes.size(), 1) << Texts().join('|').toStdString();
    EXPECT_EQ(Boxes[0].ErrorCode, 737);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("指定したファイルに、該当する銀行の支店が存在しません。"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BANKBROF")), 0);
}
