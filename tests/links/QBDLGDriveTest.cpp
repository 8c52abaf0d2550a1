// The network-drive choice of the record file on a terminal server, driven
// by keys: only network drives are listed, each as "ドライブ (X:)"; OK
// answers 13 with the chosen letter, Esc 3; without the flag nothing is
// shown; no network drive leaves the letter empty; a wide message widens
// the dialog.
#include "links/QBDLGDrive.h"

#include "controls/ssDriveSelect.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Drives.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

class QBDLGDriveTest : public WidgetFixture {
protected:
    QTemporaryDir Tmp;
    QString Root;

    void SetUp() override
    {
        ASSERT_TRUE(Tmp.isValid());
        Root = QFileInfo(Tmp.path()).canonicalFilePath();
        for (const char* d : {"C", "D", "n", "p"})
            QDir().mkpath(Root + u'/' + QLatin1String(d));
        // The machine's own mounts play no part.
        QFile m(Root + QStringLiteral("/mountinfo"));
        ASSERT_TRUE(m.open(QIODevice::WriteOnly));
        m.write("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n");
        m.close();
        SetMountTableFile(m.fileName());
    }
    void TearDown() override
    {
        SetMountTableFile(QString());
        QFile::remove(DriveTableFileName());
        WidgetFixture::TearDown();
    }
    // C: fixed, D: removable and, when Network, N: and P: network drives.
    void Drives(bool Network)
    {
        QDir().mkpath(QFileInfo(DriveTableFileName()).path());
        QFile t(DriveTableFileName());
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString table = QStringLiteral("[Drive C]\nFolder=%1/C\nType=fixed\n[Drive D]\nFolder=%1/D\nType=removable\n");
        if (Network)
            table += QStringLiteral("[Drive N]\nFolder=%1/n\nType=remote\n[Drive P]\nFolder=%1/p\nType=remote\n");
        t.write(table.arg(Root).toUtf8());
    }
    // Runs Execute while User drives the shown dialog by keys.
    Word Run(TFMQBDLGDrive& D, const QString& Message, const std::function<void(TFMQBDLGDrive&)>& User)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            EXPECT_TRUE(D.isVisible() && D.isModal());
            EXPECT_TRUE(WaitForWindowActive(&D));
            Process();
            User(D);
            // the keys end the modal loop; one that did not is closed late
            QTimer::singleShot(3000, &D, [&D] {
                if (D.isVisible()) {
                    ADD_FAILURE() << "the dialog stayed open";
                    D.Close();
                }
            });
        });
        const Word key = D.Execute(QStringLiteral("仕訳データの作成"), Message, true);
        EXPECT_TRUE(ran);
        return key;
    }
};

TEST_F(QBDLGDriveTest, ListsNetworkDrivesAndAnswersTheLetterChosenByKeys)
{
    Drives(true);
    TFMQBDLGDrive d(nullptr);
    EXPECT_EQ(d.drvCombo->Items(), (QStringList{QStringLiteral("ドライブ (N:)"), QStringLiteral("ドライブ (P:)")}));
    EXPECT_GT(d.drvCombo->DropDownWidth(), 0);
    // Down chooses P:, Tab goes to OK, Space presses it.
    const Word key = Run(d, QStringLiteral("令和６年４月分の仕訳データを作成します。"), [](TFMQBDLGDrive& D) {
        EXPECT_EQ(Focus(), D.drvCombo);
        EXPECT_EQ(D.windowTitle(), QStringLiteral("仕訳データの作成"));
        EXPECT_EQ(D.lblMessage->Caption(), QStringLiteral("令和６年４月分の仕訳データを作成します。"));
        Key(Qt::Key_Down);
        EXPECT_EQ(D.drvCombo->Drive(), QChar(u'P'));
        Key(Qt::Key_Tab);
        EXPECT_EQ(Focus(), D.btnOK);
        Key(Qt::Key_Space);
    });
    EXPECT_EQ(key, 13);
    EXPECT_EQ(d.FSelectDrive, QStringLiteral("P"));

    // Esc cancels.
    TFMQBDLGDrive c(nullptr);
    EXPECT_EQ(Run(c, QStringLiteral("作成します。"), [](TFMQBDLGDrive&) { Key(Qt::Key_Escape); }), 3);
    EXPECT_EQ(c.FSelectDrive, QString());
}

TEST_F(QBDLGDriveTest, WithoutTheFlagNothingIsShownAndWithoutANetworkDriveOkLeavesTheLetterEmpty)
{
    Drives(false);
    TFMQBDLGDrive d(nullptr);
    EXPECT_EQ(d.Execute(QStringLiteral("仕訳データの作成"), QStringLiteral("作成します。"), false), 0);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.drvCombo->Items().isEmpty()) << "no fixed or removable drive is offered";
    const Word key = Run(d, QStringLiteral("作成します。"), [](TFMQBDLGDrive& D) {
        Key(Qt::Key_Tab);
        ASSERT_EQ(Focus(), D.btnOK);
        Key(Qt::Key_Return);
    });
    EXPECT_EQ(key, 13);
    EXPECT_EQ(d.FSelectDrive, QString()) << "the caller takes an empty letter as a cancel";
}

TEST_F(QBDLGDriveTest, AShortMessageKeeps200AndAWideOneWidensTheDialog)
{
    Drives(true);
    int shortWidth = 0, wideWidth = 0, shortHeight = 0;
    TFMQBDLGDrive a(nullptr);
    Run(a, QStringLiteral("作成します。"), [&](TFMQBDLGDrive& D) {
        shortWidth = D.width();
        shortHeight = D.height();
        EXPECT_EQ(D.pnlMessage->height() + D.pnlDrive->height(), shortHeight);
        Key(Qt::Key_Escape);
    });
    EXPECT_EQ(shortWidth, 200);
    TFMQBDLGDrive b(nullptr);
    const QString wide = QStringLiteral("指定された装置に令和６年４月分の未読込みのデータが存在するため、別の装置を選択してください。");
    Run(b, wide, [&](TFMQBDLGDrive& D) {
        wideWidth = D.width();
        EXPECT_EQ(D.pnlDrive->width(), wideWidth);
        EXPECT_EQ(D.lblMessage->width(), wideWidth - 2 * D.lblMessage->x());
        Key(Qt::Key_Escape);
    });
    EXPECT_GT(wideWidth, 200);
}
