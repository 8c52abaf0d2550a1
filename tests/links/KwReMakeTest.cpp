// Making a journal file of the history again: the selection list's rows,
// its check against the current link settings, and the re-making of a
// stored archive that was damaged (a clear error, tables and medium as they
// were).
#include "KwSlipFixture.h"

#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "links/QBSLJidoSiwake.h"
#include "platform/vcl/StdCtrls.h"
#include "support/ReaderMutation.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

QByteArray ReMakeReadAll(const QString& Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class KwReMake : public KwSlipFixture {
protected:
    void SetUp() override
    {
        KwSlipFixture::SetUp();
        if (!HasFatalFailure())
            UseMasterCache();
    }
    void Row(int Rec, int System, int Kyoyu, int StNo, int EndYmd = 20240630, int Remake = 0)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SLIPFILE (REC_NO, MAKE_YMD, START_YMD, END_YMD, KND_RENDO_SYSTEM,"
                                       " ST_JIDO_SIWAKE_NO, ED_JIDO_SIWAKE_NO, IS_KYOYU_RENDO, IS_REMAKE)"
                                       " VALUES (:R, 20240701, 20240601, :E, :S, :SN, :EN, :K, :M)"),
                        {Rec, EndYmd, System, StNo, StNo == 0 ? 0 : StNo + 4, Kyoyu, Remake});
    }
    // One slip's record file made onto medium C; its history row.
    int MakeFileOnMedium()
    {
        TKwTestSlip s;
        s.Id = QStringLiteral("U000000000000001");
        AddSlip(s);
        UseMedium(QStringLiteral("C"));
        TDMQBSTKWSLIP dm;
        EXPECT_TRUE(dm.MakeList(20240630));
        EXPECT_TRUE(dm.MakeJidosFile(20240630));
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(REC_NO) FROM QB_SLIPFILE")).toInt();
    }
    // The drive dialog gives drive C once and is cancelled at every later
    // ask (a refused medium asks again) until Asks is set back to 0.
    void GiveDriveOnce(int& Asks)
    {
        QBDialogHooks().SelectDrive = [&Asks](const QString&, const QString&, unsigned, const QString&, QString& Drive) {
            Drive = QStringLiteral("C");
            return ++Asks == 1;
        };
    }
};

TEST(KwReMakeCheck, TheRowAndTheSettingsMustAgreeOnTheNewestGenerationAndTheFixedFolder)
{
    TFMQBSLJidoSiwake::TRow r;
    const struct {
        int RowSystem, RowKyoyu, CurSystem, CurKyoyu, Error;
    } cases[] = {
        {2, 0, 2, 0, 0},   {2, 0, 3, 0, 0},   {3, 0, 2, 0, 0},   {2, 0, 4, 0, 578}, {4, 0, 2, 0, 578},
        {4, 0, 4, 0, 0},   {2, 1, 2, 0, 579}, {2, 0, 2, 1, 580}, {2, 1, 3, 1, 0},
    };
    for (const auto& c : cases) {
        r.KND_RENDO_SYSTEM = c.RowSystem;
        r.IS_KYOYU_RENDO = c.RowKyoyu;
        QString text;
        EXPECT_EQ(TFMQBSLJidoSiwake::CheckSettings(r, c.CurSystem, c.CurKyoyu, text), c.Error)
            << c.RowSystem << c.RowKyoyu << c.CurSystem << c.CurKyoyu;
        EXPECT_EQ(text.isEmpty(), c.Error == 0);
    }
    r.KND_RENDO_SYSTEM = 2;
    r.IS_KYOYU_RENDO = 0;
    QString text;
    TFMQBSLJidoSiwake::CheckSettings(r, 4, 0, text);
    EXPECT_TRUE(text.startsWith(QStringLiteral("現在の連動先システムはＫＷ４と設定されています。\n選択した仕訳データは連動先システムがＫＷ２と設定")))
        << text.toStdString();
    TFMQBSLJidoSiwake::CheckSettings(r, 2, 1, text);
    EXPECT_TRUE(text.contains(QStringLiteral("固定する設定とされています"))) << "names the current setting";
}

TEST_F(KwReMake, TheListShowsRecentRowsNotRemadeAndRemakesTheChosenOneByEnter)
{
    Row(1, 2, 0, 11);
    Row(2, 2, 0, 0);                   // no journals: no dates or numbers
    Row(3, 2, 0, 21, 20240630, 1);     // re-made already
    Row(4, 2, 0, 31, 20240331);        // ended before the month before last
    SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 3"));
    std::unique_ptr<TFMQBSLJidoSiwake> f(new TFMQBSLJidoSiwake(nullptr));
    QList<int> made;
    f->ReMakeFile = [&made](int Rec) {
        made << Rec;
        return true;
    };
    const int end = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
    ASSERT_LE(end, 20240601) << "the fixture's months";
    ASSERT_GT(end, 20240331);
    bool shown = false;
    QTimer::singleShot(0, f.get(), [&] {
        shown = true;
        EXPECT_TRUE(WaitForWindowActive(f.get()));
        ASSERT_EQ(f->Rows.size(), 2);
        EXPECT_EQ(f->dbgRec->Cells(2, 1), QStringLiteral("QB000011～QB000015"));
        EXPECT_FALSE(f->dbgRec->Cells(1, 1).isEmpty());
        EXPECT_TRUE(f->dbgRec->Cells(1, 2).isEmpty());
        EXPECT_TRUE(f->dbgRec->Cells(2, 2).isEmpty());
        EXPECT_EQ(f->dbgRec->Row(), 2) << "the cursor starts on the last row";
        EXPECT_TRUE(f->msgMessage->Caption().contains(QStringLiteral("以降のデータを表示しています")));
        // a message bar above the buttons, its text on its lines
        EXPECT_TRUE(f->msgMessage->MessageLabel()->Caption().startsWith(QStringLiteral("「再作成」ボタンをクリックすると")));
        EXPECT_LE(f->msgMessage->y() + f->msgMessage->height(), f->btnOK->y());
        // a generation-2 file is made again under generation 3
        QTest::keyClick(f->dbgRec, Qt::Key_Up);
        QTest::keyClick(f->dbgRec, Qt::Key_Return);
        EXPECT_EQ(made, QList<int>{1});
        // under generation 4 it is refused and nothing runs
        SetCtrl(QStringLiteral("KND_RENDO_SYSTEM = 4"));
        Messages.clear();
        f->dbgRec->SetRow(1);
        QTest::keyClick(f->dbgRec, Qt::Key_Return);
        EXPECT_EQ(made, QList<int>{1});
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].ErrorCode, 578);
        f->btnCancel->Click();
    });
    f->Execute();
    EXPECT_TRUE(shown);
}

TEST_F(KwReMake, WithoutRowsTheListSaysSoAndOffersOnlyCancel)
{
    Row(3, 2, 0, 21, 20240630, 1);
    std::unique_ptr<TFMQBSLJidoSiwake> f(new TFMQBSLJidoSiwake(nullptr));
    bool ran = false;
    f->ReMakeFile = [&ran](int) { return ran = true; };
    QTimer::singleShot(0, f.get(), [&] {
        EXPECT_TRUE(WaitForWindowActive(f.get()));
        EXPECT_FALSE(f->dbgRec->isEnabled());
        EXPECT_FALSE(f->btnOK->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), f->btnCancel);
        f->btnOK->Click();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    f->Execute();
    EXPECT_FALSE(ran);
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages[0].Text, QStringLiteral("再作成可能な仕訳データはありません。"));
}

// A record file made, then its stored archive damaged in many ways: every
// re-making either makes the file or says why, and a refused one leaves the
// history table and the medium as they were.
TEST_F(KwReMake, ADamagedStoredArchiveIsRefusedAndLeavesTablesAndMediumAlone)
{
    const int rec = MakeFileOnMedium();
    ASSERT_FALSE(HasFailure());
    const QString medium = ToLocalPath(QStringLiteral("C:\\Kw1jidos.mfl"));
    const QByteArray valid = Conn()->ExecSQLScalar(QStringLiteral("SELECT RENDO_FILE FROM QB_SLIPFILE WHERE REC_NO = :R"), {rec}).toByteArray();
    ASSERT_FALSE(valid.isEmpty());
    const QByteArray made = ReMakeReadAll(medium);
    Answer = dmrYes;
    // A refused medium asks for a drive again: the user gives the drive
    // once and cancels the second ask (the made file still unread on the
    // medium refuses every archive that unpacks, and a drive dialog that
    // always answered would ask for ever).
    int driveAsks = 0;
    GiveDriveOnce(driveAsks);
    int refused = 0;
    RunReaderMutations("stored journal archive", {valid}, 60, 7707, [&](const QByteArray& Damaged) {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_SLIPFILE SET RENDO_FILE = :B WHERE REC_NO = :R"), {Damaged, rec});
        Messages.clear();
        driveAsks = 0;
        TDMQBSTKWSLIP again;
        if (again.ReMakeRendoFile(rec)) {
            // taken: undo what it did for the next case
            Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_SLIPFILE WHERE IS_REMAKE = 1"));
            QFile f(medium);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(made);
            return;
        }
        ++refused;
        ASSERT_FALSE(Messages.empty());
        EXPECT_FALSE(Messages.back().Text.isEmpty());
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE")).toInt(), 1);
        EXPECT_EQ(ReMakeReadAll(medium), made);
    });
    EXPECT_GT(refused, 30);
    EXPECT_EQ(CtrlInt("LAST_JIDOSIWAKE_NO"), 1) << "re-making never numbers";
}

// The file just made still waits unread on the medium: re-making refuses
// that medium with the month it holds and asks for a drive again; the user
// cancelling the second ask ends the re-making with nothing written.
TEST_F(KwReMake, AnUnreadFileOnTheMediumIsRefusedAndTheDriveAskedAgain)
{
    const int rec = MakeFileOnMedium();
    ASSERT_FALSE(HasFailure());
    const QString medium = ToLocalPath(QStringLiteral("C:\\Kw1jidos.mfl"));
    const QByteArray made = ReMakeReadAll(medium);
    ASSERT_FALSE(made.isEmpty());
    int driveAsks = 0;
    GiveDriveOnce(driveAsks);
    Messages.clear();
    TDMQBSTKWSLIP again;
    EXPECT_FALSE(again.ReMakeRendoFile(rec));
    EXPECT_EQ(driveAsks, 2);
    ASSERT_FALSE(Messages.empty());
    EXPECT_TRUE(Messages.back().Text.contains(QStringLiteral("分の未読込みのデータが存在します。"))) << Messages.back().Text.toStdString();
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE")).toInt(), 1);
    EXPECT_EQ(ReMakeReadAll(medium), made);
}

} // namespace
