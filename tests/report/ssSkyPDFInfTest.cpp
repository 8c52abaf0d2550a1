/*
 * Tests finding the PDF writer among the installed printers, switching to it and back, writing its
 * private options into a raw device mode, and printing through it from a remote session. The
 * fixture supplies the printer list and the registry values that identify the edition. The
 * writer's type is class-wide state: the search sets it, and the option setters use it to choose
 * their byte offsets, so it has to be right before an option is written. For remote printing a
 * factory replaces the writer's own objects with fakes that log the calls they get.
 */
#include "platform/print/PaperCodes.h"
#include "platform/print/Printers.h"
#include "platform/vcl/Errors.h"
#include "platform/win/Registry.h"
#include "report/ssPrnProp.h"
#include "report/ssSkyPDFInf.h"
#include "report/ssSkyRemote.h"
#include "util/ssCommonFolder.h"

#include <gtest/gtest.h>

// A printer list of our own, the writer's registry values below the local
// machine's root, and the class-wide writer state put back afterwards.
class ssSkyPDFFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Printers = {printer("Office", "Generic", "usb://office")};
        SetPrinterListFunc([this] { return Printers; });
        SetPrinter(std::make_unique<TPrinter>());
        // The type is shared by all objects of the class, so each test starts from a known one
        // instead of what the last test left.
        TssSkyPDFInf::SetSkyPDFType(spt252);
    }
    void TearDown() override
    {
        SetPrinterListFunc(nullptr);
        SetPrinter(nullptr);
        TssSkyRemote::SetComFactory(nullptr);
        TssSkyPDFInf::SetSkyPDFType(spt252);
        TssSkyPDFInf::SetPriorityToSkyPDF252(false);
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        // The version and target list written by one test would otherwise decide which edition the
        // next one finds.
        reg.DeleteKey(QStringLiteral("\\SOFTWARE\\SkyCom"));
        reg.DeleteKey(QStringLiteral("\\SOFTWARE\\VRM\\SkyPDF"));
    }
    static TPrinterDescription printer(const QString& name, const QString& driver, const QString& port)
    {
        TPrinterDescription d;
        d.Name = name;
        d.Driver = driver;
        d.Port = port;
        d.PaperCodes = {DMPAPER_A4};
        d.DevMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
        return d;
    }
    // Appends the standard edition and refreshes the shared printer so that it takes in the longer
    // list. The port is a parameter because the edition is recognised by driver and port together.
    void addStandard(const QString& port = QStringLiteral("SkyPDF_ProPort"))
    {
        Printers << printer(QStringLiteral("SkyPDF Pro"), QStringLiteral("SkyPDF Pro Driver"), port);
        Printer()->Refresh();
    }
    void addOem()
    {
        // Driver and port are spelled in mixed case on purpose: the edition must be found whatever
        // the case.
        Printers << printer(QStringLiteral("VRM PDF"), QStringLiteral("skypdf pro FOR vrm"), QStringLiteral("vrmpdf_proport"));
        Printer()->Refresh();
    }
    // Stores the version text by which the standard edition is judged. A failed ASSERT_TRUE leaves
    // only this helper, not the calling test, which would go on without a version.
    static void setVersion(const QString& v)
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\SkyCom\\SkyPDF"), true));
        reg.WriteString(QStringLiteral("ABOUTVERSION"), v);
    }
    QList<TPrinterDescription> Printers;
};

TEST_F(ssSkyPDFFixture, AbsentWriterIsNotInstalled)
{
    TssSkyPDFInf Inf;
    EXPECT_TRUE(Inf.GetSkyPDFPrinterName().isEmpty());
    EXPECT_FALSE(Inf.IsInstalled());
    EXPECT_EQ(spt252, Inf.GetSkyPDFType());
    // A marker: if the two switches below loaded a device mode although no writer exists, the 4
    // would be lost.
    Printer()->DevMode().dmCopies = 4;
    Inf.ChangeSkyPDFPrinter();
    Inf.ChangeOrgPrinter();
    EXPECT_EQ(QStringLiteral("Office"), Printer()->Current()->Name);
    EXPECT_EQ(4, Printer()->DevMode().dmCopies);
    EXPECT_TRUE(Inf.DefaultPDFFolder().endsWith(QStringLiteral("/SkyPDF")));
    EXPECT_EQ(GetCommonFolderObject()->GetMyDocumentsFolder() + QStringLiteral("/SkyPDF"), Inf.DefaultPDFFolder());

    // Nothing to print remotely: no printer, no device context, no request
    // answered as done.
    TssSkyRemote R;
    EXPECT_EQ(-1, R.PdfRemotePrtIdx());
    EXPECT_EQ(0, R.RdpHdc());
    TDevMode a, saved;
    EXPECT_FALSE(R.SkyRemoteSetDevMode(a, 0, &saved));
    EXPECT_FALSE(R.SkyRemoteSetRemoteSaveDoc(1, QStringLiteral("/tmp"), QStringLiteral("a.pdf"), 0, 0));
    EXPECT_FALSE(R.SkyRemoteSetRemoteSaveDocServer(QStringLiteral("/tmp"), QStringLiteral("a.pdf"), 0));
}

TEST_F(ssSkyPDFFixture, WhichEditionIsFound)
{
    // One row holds which editions are installed, whether the OEM edition has priority, the
    // version text, whether that text is also in the registry's target list, and then the name and
    // type expected.
    struct Case {
        bool Standard, Oem, Priority;
        const char* Version;
        bool Listed;
        const char* Expected;
        TssSkyPDFVersion Type;
    };
    // The type of the 2010 edition follows the bitness of the running program, taken from the
    // pointer size: 8 bytes gives the 64-bit type.
    const TssSkyPDFVersion std64 = sizeof(void*) == 8 ? spt2010_64 : spt2010_32;
    // The standard edition wins if its version is a known 2010 one or is listed, and priority is
    // off. Otherwise the OEM edition is taken, whatever the version. With version 2019 unlisted,
    // both installed gives the OEM edition, the standard one alone gives an empty name, and
    // listing that version brings the standard one back.
    const Case cases[] = {
        {true, true, false, "SkyPDF Professional 2010 4.0.0", false, "SkyPDF Pro", std64},
        {true, true, false, "skypdf standard 2010 4.0.0", false, "SkyPDF Pro", std64},
        {true, true, true, "SkyPDF Professional 2010 4.0.0", false, "VRM PDF", spt252},
        {true, true, false, "SkyPDF 2019 8.0", false, "VRM PDF", spt252},
        {true, false, false, "SkyPDF 2019 8.0", false, "", sptUnknown},
        {true, false, false, "SkyPDF 2019 8.0", true, "SkyPDF Pro", std64},
        {true, false, false, "", false, "", sptUnknown},
        {false, true, false, "SkyPDF Professional 2010 4.0.0", false, "VRM PDF", spt252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Expected) + " / " + c.Version);
        // The framework runs these once per test, so each row calls them itself to start without
        // the printers and registry values of the row before.
        TearDown();
        SetUp();
        if (c.Standard)
            addStandard();
        if (c.Oem)
            addOem();
        if (*c.Version)
            setVersion(QString::fromLatin1(c.Version));
        if (c.Listed) {
            TRegistry reg;
            reg.SetRootKey(HKEY_LOCAL_MACHINE);
            ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\VRM\\SkyPDF\\TargetVersions"), true));
            reg.WriteString(QStringLiteral("1"), QStringLiteral("SkyPDF 2018 7.0"));
            // The matching entry stands second and in capitals, so the search has to go past a
            // foreign first entry and ignore case.
            reg.WriteString(QStringLiteral("2"), QString::fromLatin1(c.Version).toUpper());
        }
        // A not-found writer leaves the type as it was: mark it first.
        TssSkyPDFInf::SetSkyPDFType(sptUnknown);
        TssSkyPDFInf Inf;
        // This must follow the construction of Inf, because the constructor clears the priority.
        // It still takes effect, so the deciding search runs later than the constructor.
        TssSkyPDFInf::SetPriorityToSkyPDF252(c.Priority);
        EXPECT_EQ(QString::fromLatin1(c.Expected), Inf.GetSkyPDFPrinterName());
        EXPECT_EQ(c.Type, Inf.GetSkyPDFType());
        EXPECT_EQ(*c.Expected != 0, Inf.IsInstalled());
    }
    // A new object clears the priority for all.
    TssSkyPDFInf::SetPriorityToSkyPDF252(true);
    TssSkyPDFInf again;
    EXPECT_FALSE(TssSkyPDFInf::PriorityToSkyPDF252());
}

TEST_F(ssSkyPDFFixture, DriverMustMatchOnItsOwnPort)
{
    addStandard(QStringLiteral("LPT1:"));
    setVersion(QStringLiteral("SkyPDF Professional 2010 4.0.0"));
    // The driver fits but the port does not, and one of the two is not enough.
    EXPECT_TRUE(TssSkyPDFInf::FindPrinterByDriverPort(SkyPDFProInf).isEmpty());
    // Only the source list is edited, without a Refresh, and the search sees it at once. The
    // lower-case spelling shows that ports are compared without regard to case.
    Printers.last().Port = QStringLiteral("skypdf_proport");
    EXPECT_EQ(QStringLiteral("SkyPDF Pro"), TssSkyPDFInf::FindPrinterByDriverPort(SkyPDFProInf));
}

TEST_F(ssSkyPDFFixture, SwitchingToTheWriterAndBack)
{
    addOem();
    TssSkyPDFInf Inf;
    ASSERT_TRUE(Inf.IsInstalled());
    Inf.ChangeSkyPDFPrinter();
    EXPECT_EQ(QStringLiteral("VRM PDF"), Printer()->Current()->Name);
    // Already current: its device mode is loaded afresh.
    Printer()->DevMode().dmCopies = 7;
    // A second object is used so that Inf keeps Office as the printer to go back to.
    TssSkyPDFInf Inf2;
    Inf2.ChangeSkyPDFPrinter();
    EXPECT_EQ(QStringLiteral("VRM PDF"), Printer()->Current()->Name);
    // The 7 is gone because choosing the writer reloads its device mode even when it is current;
    // unsaved settings do not survive the switch.
    EXPECT_EQ(1, Printer()->DevMode().dmCopies);
    Inf.ChangeOrgPrinter();
    EXPECT_EQ(QStringLiteral("Office"), Printer()->Current()->Name);
    // Without a previous change nothing happens.
    Inf.ChangeOrgPrinter();
    EXPECT_EQ(QStringLiteral("Office"), Printer()->Current()->Name);
}

TEST_F(ssSkyPDFFixture, OptionsAtTheOffsetsOfEachType)
{
    TssSkyPDFInf Inf;
    struct Offs {
        TssSkyPDFVersion Type;
        int Preview, Passwd, OverWrite, DayName, SaveDialog, FileName, SavePath;
    };
    // From spt252 to spt2010_32 each offset grows by 128, as 242 becomes 370. The 64-bit layout
    // keeps 370, adds 8 from the password flag on (2544 to 2552), and 16 for the two text fields
    // (10324 to 10340).
    const Offs table[] = {
        {spt252, 242, 2416, 10176, 10180, 10182, 10196, 12770},
        {spt2010_32, 370, 2544, 10304, 10308, 10310, 10324, 12898},
        {spt2010_64, 370, 2552, 10312, 10316, 10318, 10340, 12914},
    };
    // Reads a signed 16-bit value, low byte first. The casts to unsigned char stop a byte such as
    // 0xFF from being sign-extended and spoiling the other half.
    auto word = [](const QByteArray& b, int at) {
        return static_cast<short>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
    };
    for (const Offs& o : table) {
        SCOPED_TRACE(int(o.Type));
        TssSkyPDFInf::SetSkyPDFType(o.Type);
        // Large enough for the furthest field: 12914 plus 522 bytes ends at 13436.
        QByteArray dm(14000, '\0');
        Inf.SetPrintQuality(dm, 600);
        Inf.SetExPreview(dm, 1);
        Inf.SetExPasswdFlg(dm, 2);
        Inf.SetExOverWriteFlg(dm, 3);
        Inf.SetExDayNameFlg(dm, 4);
        // A negative value shows that the option is kept as a signed word; read back unsigned it
        // would be 65535.
        Inf.SetExSaveDialogFlg(dm, -1);
        // The print quality lies in the public part of the device mode, so its offset of 90 is the
        // same for the three types.
        EXPECT_EQ(600, word(dm, 90));
        EXPECT_EQ(1, word(dm, o.Preview));
        EXPECT_EQ(2, word(dm, o.Passwd));
        EXPECT_EQ(3, word(dm, o.OverWrite));
        EXPECT_EQ(4, word(dm, o.DayName));
        EXPECT_EQ(-1, word(dm, o.SaveDialog));
        EXPECT_EQ(-1, Inf.GetExSaveDialogFlg(dm));
        EXPECT_EQ(3, Inf.GetExOverWriteFlg(dm));
        EXPECT_EQ(600, Inf.GetPrintQuality(dm));
        EXPECT_EQ(1, Inf.GetExPreview(dm));
        EXPECT_EQ(4, Inf.GetExDayNameFlg(dm));
        EXPECT_EQ(2, Inf.GetExPasswdFlg(dm));

        // Filled with ones so that zeros written by the setter, and a byte it must not reach, can
        // be told from the background.
        dm.fill('\x01');
        Inf.SetExPdfFileName(dm, QStringLiteral("請求書.pdf"));
        EXPECT_EQ(QStringLiteral("請求書.pdf"),
                  QString::fromUtf16(reinterpret_cast<const char16_t*>(dm.constData() + o.FileName)));
        // The rest of the field is zero, the byte after it untouched.
        EXPECT_EQ(0, dm[o.FileName + 521]);
        EXPECT_EQ(1, dm[o.FileName + 522]);
        Inf.SetExPdfSaveFilePath(dm, QStringLiteral("/home/u/PDF"));
        EXPECT_EQ(QStringLiteral("/home/u/PDF"),
                  QString::fromUtf16(reinterpret_cast<const char16_t*>(dm.constData() + o.SavePath)));
        Inf.FillNullExPdfFileName(dm);
        Inf.FillNullExPdfSaveFilePath(dm);
        EXPECT_EQ(QByteArray(522, '\0'), dm.mid(o.FileName, 522));
        EXPECT_EQ(QByteArray(522, '\0'), dm.mid(o.SavePath, 522));
        // One of the 261 units is needed for the closing zero, so 260 characters fit and 261 are
        // refused rather than cut short.
        EXPECT_THROW(Inf.SetExPdfFileName(dm, QString(261, QLatin1Char('x'))), ERangeError);
        EXPECT_NO_THROW(Inf.SetExPdfFileName(dm, QString(260, QLatin1Char('x'))));
    }
    // The buffer ends long before the preview option at 370, so the setter must throw instead of
    // writing past the end.
    QByteArray small(100, '\0');
    EXPECT_THROW(Inf.SetExPreview(small, 1), ERangeError);
    TssSkyPDFInf::SetSkyPDFType(sptUnknown);
    QByteArray dm(14000, '\0');
    try {
        // Even the print quality, whose offset does not vary, is refused while the type is
        // unknown.
        Inf.GetPrintQuality(dm);
        FAIL();
    } catch (const EUnknownSkyPDFType& e) {
        EXPECT_EQ(QStringLiteral("Unknown SkyPDF Version"), e.Message());
    }
    EXPECT_THROW(Inf.SetExPdfFileName(dm, QStringLiteral("a")), EUnknownSkyPDFType);
}

namespace {

// Records what the remote print hands to the writer's property object.
class ssSkyRemoteFakeProperty : public TPDFProperty {
public:
    QStringList Calls;
    // Handed out by reference, so changes the remote print makes to the writer's own device mode
    // can be read here afterwards.
    TDevMode Own;
    QByteArray Public;
    void Init(const QString& n) override { Calls << QStringLiteral("Init ") + n; }
    // An arbitrary handle that can be recognised again in RdpHdc and in the logged Reset call.
    std::intptr_t getHDC() override { return 77; }
    void SetDeleteBlankPage(short v) override { Calls << QStringLiteral("DeleteBlank %1").arg(v); }
    void SetRemotePrinterInfo(const QString& n, short, short, short, short, short, int size, const QByteArray& dm) override
    {
        Calls << QStringLiteral("Info %1 %2").arg(n).arg(size);
        Public = dm;
    }
    TDevMode& DevMode() override { return Own; }
    void Reset(std::intptr_t h) override { Calls << QStringLiteral("Reset %1").arg(h); }
    void SetRemoteSaveDoc(short s, const QString& f, const QString& n, short o) override
    {
        Calls << QStringLiteral("SaveDoc %1 %2 %3 %4").arg(s).arg(f, n).arg(o);
    }
    void SetEmbedAll(short v) override { Calls << QStringLiteral("EmbedAll %1").arg(v); }
    void SetRemoteSaveDocServer(const QString& f, const QString& n) override { Calls << QStringLiteral("Server %1 %2").arg(f, n); }
};
class ssSkyRemoteFakeRegistry : public TPDFRegistry {
public:
    void Init(const QString&) override {}
};

} // namespace

TEST_F(ssSkyPDFFixture, RemotePrintWithTheWritersObjects)
{
    ssSkyRemoteFakeProperty* prop = nullptr;
    TssSkyRemote::SetComFactory([&](std::unique_ptr<TPDFRegistry>& r, std::unique_ptr<TPDFProperty>& p) {
        r = std::make_unique<ssSkyRemoteFakeRegistry>();
        auto fake = std::make_unique<ssSkyRemoteFakeProperty>();
        // Only borrowed: ownership passes to the caller through p, so prop can be used no longer
        // than the remote object that holds the fake.
        prop = fake.get();
        p = std::move(fake);
    });
    // A remote-print printer that is not redirected is not used.
    Printers << printer(QStringLiteral("SkyPDF RemotePrint"), QStringLiteral("SkyPDF RemotePrint"), QStringLiteral("TS001"));
    Printers << printer(QStringLiteral("Laser (リダイレクト 3)"), QStringLiteral("Laser"), QStringLiteral("TS002"));
    Printer()->Refresh();
    {
        TssSkyRemote R;
        EXPECT_EQ(-1, R.PdfRemotePrtIdx());
        EXPECT_EQ(0, R.RdpHdc());
    }
    Printers << printer(QStringLiteral("SkyPDF RemotePrint (リダイレクト 3)"), QStringLiteral("skypdf remoteprint"),
                        QStringLiteral("TS003"));
    Printer()->Refresh();
    TssSkyRemote R;
    // Counted in the whole list: Office 0, the printer that is not redirected 1, Laser 2, the
    // redirected writer 3.
    EXPECT_EQ(3, R.PdfRemotePrtIdx());
    EXPECT_EQ(77, R.RdpHdc());
    ASSERT_NE(nullptr, prop);

    TDevMode report;
    report.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    report.dmOrientation = DMORIENT_LANDSCAPE;
    report.dmPaperSize = DMPAPER_USER;
    report.dmPaperWidth = 1000;
    report.dmCopies = 2;
    TDevMode saved;
    // The saved settings bring what the report leaves open. Of these flags, the print quality
    // survives the merge and the default source does not.
    saved.dmFields = DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_FORMNAME;
    saved.dmPrintQuality = 600;
    saved.dmFormName = QStringLiteral("A4");
    // Empties the log so that the exact comparison below covers this one call.
    prop->Calls.clear();
    EXPECT_TRUE(R.SkyRemoteSetDevMode(report, 2, &saved));
    // The user's printer name without the redirection mark.
    EXPECT_EQ(QStringLiteral("Laser"), saved.dmDeviceName);
    EXPECT_EQ(DMORIENT_LANDSCAPE, saved.dmOrientation);
    // The form name is emptied while its flag stays set in dmFields, as the next check shows.
    EXPECT_TRUE(saved.dmFormName.isEmpty());
    EXPECT_EQ(DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_FORMNAME, saved.dmFields);
    EXPECT_EQ((QStringList{QStringLiteral("DeleteBlank 1"), QStringLiteral("Info Laser 220"), QStringLiteral("Reset 77")}),
              prop->Calls);
    // 220 bytes is the size of the public device mode. The copies lie at 86 and the print quality
    // at 90; 600 is 0x0258, so the byte at 90 is 0x58.
    ASSERT_EQ(220, prop->Public.size());
    EXPECT_EQ(char(600 & 0xFF), prop->Public[90]);
    EXPECT_EQ(char(2), prop->Public[86]);
    EXPECT_EQ(600, prop->Own.dmPrintQuality);
    // The quality of 600 is copied to the y resolution too, yet no flag for it appears in dmFields
    // below. The form name flag kept in saved is missing there as well.
    EXPECT_EQ(600, prop->Own.dmYResolution);
    EXPECT_EQ(2, prop->Own.dmCopies);
    EXPECT_EQ(DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY, prop->Own.dmFields);

    struct SaveCase {
        short Save;
        const char* Folder;
        const char* File;
        short Option, FontAll;
        bool Answer;
        const char* Calls;
    };
    // Mode 0 needs neither folder nor file. Mode 1 needs a folder and does not pass on the font
    // setting, so the 2 appears nowhere in the log. Mode 2 is refused with option 1 and accepted
    // with 3, and then the font setting follows. A refused request must leave no call at all. The
    // three spaces in the first row come from the empty folder and file name.
    const SaveCase cases[] = {
        {0, "", "", 0, 0, true, "SaveDoc 0   0|EmbedAll 0"},
        {1, "", "a.pdf", 0, 0, false, ""},
        {1, "/f", "a.pdf", 1, 2, true, "SaveDoc 1 /f a.pdf 1"},
        {2, "/f", "a.pdf", 1, 3, false, ""},
        {2, "/f", "a.pdf", 3, 3, true, "SaveDoc 2 /f a.pdf 3|EmbedAll 3"},
    };
    for (const SaveCase& c : cases) {
        prop->Calls.clear();
        EXPECT_EQ(c.Answer, R.SkyRemoteSetRemoteSaveDoc(c.Save, QString::fromLatin1(c.Folder), QString::fromLatin1(c.File),
                                                        c.Option, c.FontAll));
        EXPECT_EQ(QString::fromLatin1(c.Calls), prop->Calls.join(QLatin1Char('|')));
    }
    prop->Calls.clear();
    // Refused for want of a folder. The log compared below holds only the second request, so
    // nothing was sent for this one.
    EXPECT_FALSE(R.SkyRemoteSetRemoteSaveDocServer(QString(), QStringLiteral("a.pdf"), 0));
    EXPECT_TRUE(R.SkyRemoteSetRemoteSaveDocServer(QStringLiteral("/f"), QStringLiteral("a.pdf"), 1));
    EXPECT_EQ(QStringLiteral("Server /f a.pdf|EmbedAll 1"), prop->Calls.join(QLatin1Char('|')));
}
