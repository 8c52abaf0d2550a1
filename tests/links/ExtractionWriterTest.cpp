// The export writer of the extractions: the bytes of the CSV and tab-text
// files, the names by kind, and the dialog driven as a user would (folder
// and name limits, the refused name, the missing spreadsheet program, the
// overwrite question, a write that fails half-way) and the workbook made
// by the spreadsheet program.
#include "links/aaExportFile.h"
#include "WorkbookReadBack.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "platform/office/Spreadsheet.h"
#include "platform/vcl/Keys.h"
#include "shell/QBDialogs.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "util/ssCSV.h"
#include "util/ssStrUtils.h"

#include <QTest>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

void ExwLine(TssCSVData& D, const QStringList& Fields)
{
    for (const QString& f : Fields)
        D.PutCsvStr(f);
    D.PutCsvEol();
}

QByteArray ExwSjis(const QString& S)
{
    return StringToAnsi(S);
}

QByteArray ExwReadAll(const QString& Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A stand-in for the spreadsheet program in Folder: a shell script that
// logs its arguments to ArgsFile (one a line), sets $out to the folder
// after --outdir and $csv to the last argument, then runs Body.
void ExwStandIn(const QString& Folder, const QString& ArgsFile, const QString& Body)
{
    QFile prog(QDir(Folder).filePath(QStringLiteral("soffice")));
    ASSERT_TRUE(prog.open(QIODevice::WriteOnly | QIODevice::Truncate));
    prog.write(QStringLiteral("#!/bin/sh\n"
                              "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n"
                              "while [ $# -gt 0 ]; do case \"$1\" in --outdir) out=\"$2\"; shift;; esac; csv=\"$1\"; shift; done\n"
                              "%2\n")
                   .arg(ArgsFile, Body)
                   .toUtf8());
    prog.close();
    prog.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The lines ArgsFile holds once a program started on its own has written
// Count of them (waits up to five seconds).
QStringList ExwStartedArgs(const QString& ArgsFile, int Count = 1)
{
    QStringList lines;
    for (int i = 0; i < 250; ++i) {
        QFile f(ArgsFile);
        if (f.open(QIODevice::ReadOnly)) {
            lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
            if (lines.size() >= Count)
                break;
        }
        QThread::msleep(20);
    }
    return lines;
}

// The lines ArgsFile holds once its last line is Last (a program started
// on its own writes its arguments a line at a time; waits up to five
// seconds).
QStringList ExwStartedArgsEndingWith(const QString& ArgsFile, const QString& Last)
{
    QStringList lines;
    for (int i = 0; i < 250; ++i) {
        lines = ExwStartedArgs(ArgsFile, 1);
        if (lines.value(lines.size() - 1) == Last)
            break;
        QThread::msleep(20);
    }
    return lines;
}

}  // namespace

TEST(ExtractionFiles, CsvQuotesWhatNeedsItAndTabTextWritesItRaw)
{
    TssCSVData d;
    ExwLine(d, {QStringLiteral("商品名"), QStringLiteral("a,b"), QStringLiteral("x\ty"), QStringLiteral("say \"hi\""),
             QStringLiteral("one\r\ntwo"), QStringLiteral("A B"), QStringLiteral("全角　空白"), QString()});
    ExwLine(d, {QString()});
    ExwLine(d, {QStringLiteral("’00123"), QStringLiteral("12.50")});
    EXPECT_EQ(ExportCsvBytes(d), ExwSjis(QStringLiteral("商品名,\"a,b\",\"x\ty\",\"say \"\"hi\"\"\",\"one\r\ntwo\",\"A B\",全角　空白,\r\n"
                                                     "\"\"\r\n"
                                                     "’00123,12.50\r\n")));
    EXPECT_EQ(ExportTabTextBytes(d, false),
              ExwSjis(QStringLiteral("商品名\ta,b\tx\ty\tsay \"hi\"\tone\r\ntwo\tA B\t全角　空白\t\r\n\r\n’00123\t12.50\r\n")));
    EXPECT_EQ(ExportTabTextBytes(d, true),
              ExwSjis(QStringLiteral("\"商品名\"\t\"a,b\"\t\"x\ty\"\t\"say \"hi\"\"\t\"one\r\ntwo\"\t\"A B\"\t\"全角　空白\"\t\"\"\r\n"
                                  "\"\"\r\n\"’00123\"\t\"12.50\"\r\n")));
}

TEST(ExtractionFiles, ACharacterWithoutAShiftJisFormBecomesAQuestionMark)
{
    TssCSVData d;
    ExwLine(d, {QStringLiteral("AéB")});
    EXPECT_EQ(ExportCsvBytes(d), QByteArray("A?B\r\n"));
}

TEST(ExtractionFiles, TheNameTakesTheKindsExtensionInUpperCase)
{
    const struct {
        const char* In;
        TaaExportFileType Kind;
        const char* Out;
    } cases[] = {{"items.csv", aaexptpTabText, "ITEMS.TXT"}, {"goods.txt", aaexptpExcel, "GOODS.XLS"},
                 {"QB250115", aaexptpCSV, "QB250115.CSV"},   {"a.b.Csv", aaexptpCSV, "A.B.CSV"},
                 {"", aaexptpCSV, ".CSV"},           {"", aaexptpExcel, ".XLS"}};
    for (const auto& c : cases)
        EXPECT_EQ(ExportFileNameForKind(QString::fromLatin1(c.In), c.Kind), QString::fromLatin1(c.Out)) << c.In;
}

class ExtractionDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // Never the real spreadsheet program: a stand-in that notes how it
        // was started (tests of the real one put the usual folders back).
        ASSERT_TRUE(Bin.isValid());
        ExwStandIn(Bin.path(), StartArgs(), QStringLiteral("exit 0"));
        SetSpreadsheetSearchFolders({Bin.path()});
        OldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Boxes << R.Text;
            Titles << R.Title;
            if (R.Buttons.Contains(dbkYes))
                return Overwrite ? dmrYes : dmrNo;
            return dmrOk;
        });
        QBDialogHooks().SaveFile = [](TQBSaveFileRequest&) { return false; };
        QBDialogHooks().OpenUrl = [this](const QUrl& U) {
            Opened << U.toLocalFile();
            return true;
        };
        QBDialogHooks().CanOpenKind = [this](const QString& Kind) { return Openers.contains(Kind); };
        ExwLine(*E.SrcData(), {QStringLiteral("商品ｺｰﾄﾞ"), QStringLiteral("商品名")});
        ExwLine(*E.SrcData(), {QStringLiteral("’A001"), QStringLiteral("りんご")});
    }
    void TearDown() override
    {
        TaaExportFile::SetShowHook({});
        SetSpreadsheetSearchFolders({});
        SetSpreadsheetTimeout(0);
        ResetQBDialogHooks();
        SetMessageDialogHook(OldHook);
    }
    // Runs the dialog; Drive acts on it once shown and then closes it when
    // it is still open. Answers the dialog's result.
    TModalResult Run(const std::function<void(TaaExpFileForm*)>& Drive)
    {
        TaaExportFile::SetShowHook([Drive](TaaExpFileForm* F) {
            Drive(F);
            if (F->isVisible() && F->ModalResult() == 0)
                F->btnCancel->Click();
        });
        return E.Execute();
    }
    static void Type(TaaExpFileForm* F, const QString& Dir, const QString& Name)
    {
        F->edtDir->SetText(Dir);
        F->edtName->SetText(Name);
    }

    QString StartArgs() const { return Bin.filePath(QStringLiteral("started")); }

    QTemporaryDir Dir;
    QTemporaryDir Bin;
    TaaxExportForNetwork E;
    TQBMessageDialogHook OldHook;
    QStringList Boxes;
    QStringList Titles;
    QStringList Opened;
    // The kinds this computer has a program for.
    QStringList Openers{QStringLiteral("csv"), QStringLiteral("txt")};
    bool Overwrite = true;
};

TEST_F(ExtractionDialog, ACsvFileIsWrittenAndTheRequestComesBackUpperCased)
{
    E.OutPutDir = Dir.path();
    E.FileName = QStringLiteral("items.csv");
    E.FileType = aaexptpTabText;
    E.RunExcel = false;
    const TModalResult r = Run([](TaaExpFileForm* F) {
        EXPECT_EQ(F->windowTitle(), QStringLiteral("切り出し先の指定"));
        EXPECT_EQ(F->edtName->Text(), QStringLiteral("items.csv")) << F->edtDir->Text().toStdString();
        // Clicking 保存 leaves the name field.
        F->edtNameExit();
        F->btnSaveClick();
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(E.FileName, QStringLiteral("ITEMS.TXT"));
    EXPECT_EQ(E.OutPutDir, Dir.path() + u'/');
    EXPECT_EQ(ExwReadAll(Dir.filePath(QStringLiteral("ITEMS.TXT"))), ExwSjis(QStringLiteral("商品ｺｰﾄﾞ\t商品名\r\n’A001\tりんご\r\n")));
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('|').toStdString();
}

TEST_F(ExtractionDialog, FolderAndNameOf218CharactersPassAnd219AreRefused)
{
    E.FileType = aaexptpCSV;
    E.RunExcel = false;
    const QString dir = Dir.path() + u'/';
    // A name that fills the path to exactly 218 characters (with ".CSV").
    const int nameLen = 218 - int(dir.size());
    ASSERT_GT(nameLen, 10);
    const QString name218 = QString(nameLen - 4, u'N') + QStringLiteral(".CSV");
    const QString name219 = QString(nameLen - 3, u'N') + QStringLiteral(".CSV");
    TModalResult r = Run([&](TaaExpFileForm* F) {
        Type(F, dir, name219);
        F->btnSaveClick();
        EXPECT_EQ(F->ModalResult(), 0);
        Type(F, dir, name218);
        F->btnSaveClick();
    });
    EXPECT_EQ(r, mrOk);
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].startsWith(QStringLiteral("「切り出し先」と「ファイル名」は半角218文字までです。")));
    EXPECT_TRUE(QFile::exists(dir + name218));
    EXPECT_FALSE(QFile::exists(dir + name219));
}

TEST_F(ExtractionDialog, BadNamesAndFoldersAreRefusedAndTheDialogStaysOpen)
{
    E.FileType = aaexptpCSV;
    const struct {
        const char* Dir;
        const char* Name;
        const char* Message;  // empty: refused without a message
    } cases[] = {
        {nullptr, ".CSV", ""},
        {nullptr, "", ""},
        {"C:", "A.CSV", "フォルダ名が正しくありません。"},
        {"relative/dir", "A.CSV", "フォルダ名が正しくありません。"},
        {"/no/such/folder/here", "A.CSV", "フォルダ名が正しくありません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Boxes.clear();
        const TModalResult r = Run([&](TaaExpFileForm* F) {
            Type(F, c.Dir ? QString::fromLatin1(c.Dir) : Dir.path(), QString::fromLatin1(c.Name));
            F->btnSaveClick();
            EXPECT_EQ(F->ModalResult(), 0);
        });
        EXPECT_EQ(r, mrCancel);
        if (*c.Message) {
            ASSERT_EQ(Boxes.size(), 1);
            EXPECT_TRUE(Boxes[0].startsWith(QString::fromUtf8(c.Message))) << Boxes[0].toStdString();
        } else {
            EXPECT_TRUE(Boxes.isEmpty());
        }
    }
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ExtractionDialog, WithoutTheSpreadsheetProgramTheWorkbookSaysSoAndWritesNothing)
{
    QTemporaryDir noPrograms;
    SetSpreadsheetSearchFolders({noPrograms.path()});
    E.OutPutDir = Dir.path();
    E.FileName = QStringLiteral("book");
    E.FileType = aaexptpExcel;
    E.RunExcel = true;
    TModalResult r = Run([&](TaaExpFileForm* F) {
        // The dialog shows the kind asked for.
        EXPECT_EQ(F->cbbFileType->ItemIndex(), 0) << "workbook";
        F->edtNameExit();
        EXPECT_EQ(F->edtName->Text(), QStringLiteral("BOOK.XLS"));
        F->btnSaveClick();
        EXPECT_EQ(F->ModalResult(), 0) << "the dialog stays open";
        // Then CSV, which is written and handed to the desktop's program.
        F->cbbFileType->SetItemIndex(2);
        F->cbbFileTypeChange();
        EXPECT_EQ(F->edtName->Text(), QStringLiteral("BOOK.CSV"));
        F->btnSaveClick();
    });
    EXPECT_EQ(r, mrOk);
    // The workbook's failure, then the CSV written but not opened.
    EXPECT_EQ(Boxes, QStringList(2, QStringLiteral("Excelが見つかりません。")));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("BOOK.CSV")});
    EXPECT_TRUE(Opened.isEmpty()) << "never the desktop's program";
    EXPECT_TRUE(QDir(GetTempFolder()).entryList({QStringLiteral("qbxls*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    QFile::remove(QDir(GetTempFolder()).filePath(QStringLiteral("BOOK.csv")));
}

// The spreadsheet program's failures, played by stand-ins: each leaves the
// old file as it was, no part of a new one and no temporary files, and the
// dialog open.
TEST_F(ExtractionDialog, AFailingConversionLeavesTheOldFileAndNoPartOfANewOne)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString argsFile = bin.filePath(QStringLiteral("args"));
    const struct {
        const char* Name;
        const char* Body;
        int Timeout;
        const char* Box;
    } cases[] = {
        {"ends in error", "exit 3", 0, "Excelが見つかりません。"},
        {"saves nothing", "exit 0", 0, "指定された切り出し先にファイルを保存できませんでした。\n切り出し先を指定しなおしてください。"},
        {"leaves a part and fails", "printf PART > \"$out/$(basename \"$csv\" .csv).xls\"; exit 1", 0,
         "Excelが見つかりません。"},
        {"overruns its time", "printf PART > \"$out/$(basename \"$csv\" .csv).xls\"; exec sleep 30", 300,
         "Excelが見つかりません。"},
    };
    const QString old = Dir.filePath(QStringLiteral("BOOK.XLS"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Boxes.clear();
        QFile::remove(argsFile);
        ExwStandIn(bin.path(), argsFile, QString::fromUtf8(c.Body));
        {
            QFile f(old);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("OLD");
        }
        SetSpreadsheetSearchFolders({bin.path()});
        SetSpreadsheetTimeout(c.Timeout);
        E.OutPutDir = Dir.path();
        E.FileName = QStringLiteral("BOOK.XLS");
        E.FileType = aaexptpExcel;
        E.RunExcel = false;
        const TModalResult r = Run([&](TaaExpFileForm* F) {
            F->btnSaveClick();
            EXPECT_EQ(F->ModalResult(), 0) << "the dialog stays open";
        });
        EXPECT_EQ(r, mrCancel);
        // The overwrite question, then the failure.
        ASSERT_EQ(Boxes.size(), 2) << Boxes.join('|').toStdString();
        EXPECT_EQ(Boxes[1], QString::fromUtf8(c.Box));
        EXPECT_EQ(ExwReadAll(old), QByteArray("OLD"));
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("BOOK.XLS")});
        EXPECT_TRUE(QDir(GetTempFolder()).entryList({QStringLiteral("qbxls*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
        // Started with an argument list: the CSV filter for code page 932
        // as one argument, a profile of its own in the temporary folder.
        QFile a(argsFile);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        const QStringList args = QString::fromUtf8(a.readAll()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_TRUE(args.contains(QStringLiteral("--infilter=Text - txt - csv (StarCalc):44,34,60,1"))) << args.join('|').toStdString();
        EXPECT_TRUE(args.contains(QStringLiteral("--headless")));
        ASSERT_FALSE(args.isEmpty());
        EXPECT_TRUE(args[0].startsWith(QStringLiteral("-env:UserInstallation=file://") + GetTempFolder() + u'/'))
            << args[0].toStdString();
        EXPECT_EQ(QFileInfo(args.last()).fileName(), QStringLiteral("BOOK.csv"));
    }
    QFile::remove(QDir(GetTempFolder()).filePath(QStringLiteral("BOOK.csv")));
}

// The run box of the workbook is a plain check box: with the spreadsheet
// program the workbook is made and opened once it stands in its place;
// without it the workbook says "Excelが見つかりません。" and the dialog
// stays open.
TEST_F(ExtractionDialog, TheWorkbookIsOpenedWhereTheSpreadsheetProgramMadeIt)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    // It converts when given --outdir; started with the file alone it opens it.
    const QString argsFile = bin.filePath(QStringLiteral("args"));
    ExwStandIn(bin.path(), argsFile,
               QStringLiteral("[ -z \"$out\" ] || printf WB > \"$out/$(basename \"$csv\" .csv).xls\""));
    QTemporaryDir empty;
    Openers.clear();
    const struct {
        const char* Name;
        QString Folder;
        bool Made;
    } cases[] = {{"with the spreadsheet program", bin.path(), true}, {"without it", empty.path(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Boxes.clear();
        Opened.clear();
        QFile::remove(argsFile);
        QFile::remove(Dir.filePath(QStringLiteral("BOOK.XLS")));
        SetSpreadsheetSearchFolders({c.Folder});
        E.OutPutDir = Dir.path();
        E.FileName = QStringLiteral("BOOK.XLS");
        E.FileType = aaexptpExcel;
        E.RunExcel = true;
        const TModalResult r = Run([&](TaaExpFileForm* F) {
            EXPECT_EQ(F->chkRunExcel->Caption(), QStringLiteral("切り出し後、Excelを起動する"));
            EXPECT_TRUE(F->chkRunExcel->isEnabled());
            EXPECT_TRUE(F->chkRunExcel->Checked());
            F->btnSaveClick();
        });
        EXPECT_EQ(r, c.Made ? mrOk : mrCancel);
        if (c.Made) {
            EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('|').toStdString();
            EXPECT_EQ(ExwReadAll(Dir.filePath(QStringLiteral("BOOK.XLS"))), QByteArray("WB"));
            // The conversion's own start, then the open of the workbook.
            const QStringList args = ExwStartedArgsEndingWith(argsFile, Dir.filePath(QStringLiteral("BOOK.XLS")));
            EXPECT_EQ(args.value(args.size() - 1), Dir.filePath(QStringLiteral("BOOK.XLS"))) << args.join('|').toStdString();
        } else {
            EXPECT_EQ(Boxes, QStringList{QStringLiteral("Excelが見つかりません。")});
            EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("BOOK.XLS"))));
        }
        EXPECT_TRUE(Opened.isEmpty());
    }
}

// AutoFit is read: the workbook's columns are fitted only when it is set.
TEST_F(ExtractionDialog, TheWorkbookColumnsAreFittedOnlyWithAutoFit)
{
    SetSpreadsheetSearchFolders({});
    SKIP_WITHOUT_SPREADSHEET_PROGRAM();
    ExwLine(*E.SrcData(), {QStringLiteral("A"), QStringLiteral("とても長い商品名がここに入ります、とても長い商品名")});
    QMap<bool, QStringList> widths;
    for (bool fit : {true, false}) {
        SCOPED_TRACE(fit ? "AutoFit" : "no AutoFit");
        Boxes.clear();
        E.OutPutDir = Dir.path();
        E.FileName = fit ? QStringLiteral("FIT.XLS") : QStringLiteral("PLAIN.XLS");
        E.FileType = aaexptpExcel;
        E.RunExcel = false;
        E.AutoFit = fit;
        EXPECT_EQ(Run([](TaaExpFileForm* F) { F->btnSaveClick(); }), mrOk);
        EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('|').toStdString();
        const QString book = Dir.filePath(E.FileName);
        EXPECT_EQ(WorkbookHead(book), kWorkbookSignature);
        // Two columns of data, the third empty.
        widths[fit] = WorkbookColumnWidths(book, 3);
        ASSERT_EQ(widths[fit].size(), 3) << widths[fit].join('|').toStdString();
        // The same cells either way.
        EXPECT_EQ(WorkbookCsvLines(book).value(2), QStringLiteral("\"A\",\"とても長い商品名がここに入ります、とても長い商品名\""));
    }
    const QStringList& fitted = widths[true];
    const QStringList& plain = widths[false];
    EXPECT_NE(fitted[0], fitted[1]) << "fitted to their contents: " << fitted.join('|').toStdString();
    EXPECT_NE(fitted[1], fitted[2]) << fitted.join('|').toStdString();
    // Unfitted, every column is as wide as the empty one.
    EXPECT_EQ(plain, QStringList(3, fitted[2])) << plain.join('|').toStdString();
}

TEST_F(ExtractionDialog, TheWorkbookIsTheSpreadsheetProgramsSaveOfTheCsvForm)
{
    SetSpreadsheetSearchFolders({});
    SKIP_WITHOUT_SPREADSHEET_PROGRAM();
    ExwLine(*E.SrcData(), {QStringLiteral("000123"), QStringLiteral("a, \"b\"")});
    ExwLine(*E.SrcData(), {QStringLiteral("①ﾃｽﾄ"), QStringLiteral("1500")});
    E.OutPutDir = Dir.path();
    E.FileName = QStringLiteral("book");
    E.FileType = aaexptpExcel;
    E.RunExcel = false;
    const TModalResult r = Run([&](TaaExpFileForm* F) {
        EXPECT_EQ(F->cbbFileType->ItemIndex(), 0) << "workbook";
        F->edtNameExit();
        F->btnSaveClick();
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('|').toStdString();
    const QString book = Dir.filePath(QStringLiteral("BOOK.XLS"));
    EXPECT_EQ(WorkbookHead(book), kWorkbookSignature);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("BOOK.XLS")});
    EXPECT_TRUE(QDir(GetTempFolder()).entryList({QStringLiteral("qbxls*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    // The program read the CSV form as written (code page 932, quoting) and
    // numbers as numbers.
    EXPECT_EQ(WorkbookCsvLines(book),
              (QStringList{QStringLiteral("\"商品ｺｰﾄﾞ\",\"商品名\""), QStringLiteral("\"’A001\",\"りんご\""),
                           QStringLiteral("123,\"a, \"\"b\"\"\""), QStringLiteral("\"①ﾃｽﾄ\",1500")}));
}

// The run box is a plain check box whatever this computer has: ticked, the
// written file goes to the spreadsheet program; where there is none the
// file still counts as written, "Excelが見つかりません。" says so and the
// dialog closes with mrOk. Unticked, nothing is opened.
TEST_F(ExtractionDialog, TheRunBoxIsAPlainCheckBoxAndAFileNoProgramTakesIsStillWritten)
{
    const struct {
        const char* Name;
        TaaExportFileType Kind;
        bool Run;        // the box as the user leaves it
        bool Program;    // the spreadsheet program is installed
        const char* Box; // the one message after saving; empty: none
    } cases[] = {
        {"csv taken", aaexptpCSV, true, true, ""},
        {"csv no program", aaexptpCSV, true, false, "Excelが見つかりません。"},
        {"tab text no program", aaexptpTabText, true, false, "Excelが見つかりません。"},
        {"csv unticked", aaexptpCSV, false, true, ""},
    };
    QTemporaryDir noPrograms;
    Openers.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Boxes.clear();
        Opened.clear();
        QFile::remove(StartArgs());
        SetSpreadsheetSearchFolders({c.Program ? Bin.path() : noPrograms.path()});
        QString bar;
        E.OutPutDir = Dir.path();
        E.FileName = QString::fromUtf8(c.Name).remove(u' ').toUpper();
        E.FileType = c.Kind;
        E.RunExcel = true;
        const TModalResult r = Run([&](TaaExpFileForm* F) {
            EXPECT_EQ(F->chkRunExcel->Caption(), QStringLiteral("切り出し後、Excelを起動する"));
            EXPECT_TRUE(F->chkRunExcel->isVisible());
            EXPECT_TRUE(F->chkRunExcel->isEnabled());
            EXPECT_TRUE(F->chkRunExcel->Checked());
            if (!c.Run)
                F->chkRunExcel->click(); // as the user clicks it
            // Enter on the list goes to the box.
            F->cbbFileType->setFocus();
            Word key = VK_RETURN;
            F->MoveFocusByKey(F->cbbFileType, key);
            EXPECT_EQ(F->focusWidget(), F->chkRunExcel);
            F->edtNameExit(); // the name field was left
            F->btnSaveClick();
            bar = F->rstMessageBar->Caption();
        });
        EXPECT_EQ(r, mrOk);
        const QString file = Dir.filePath(ExportFileNameForKind(E.FileName, c.Kind));
        EXPECT_TRUE(QFileInfo(file).size() > 0) << "written: " << file.toStdString();
        EXPECT_EQ(E.RunExcel, c.Run);
        if (c.Run && c.Program) {
            EXPECT_EQ(ExwStartedArgs(StartArgs()), QStringList{file});
        } else {
            QThread::msleep(200);
            EXPECT_FALSE(QFile::exists(StartArgs())) << "nothing started";
        }
        EXPECT_TRUE(Opened.isEmpty());
        if (c.Run) {
            EXPECT_EQ(bar, QStringLiteral("Ｅｘｃｅｌを起動しています..."));
        }
        EXPECT_EQ(Boxes, *c.Box ? QStringList{QString::fromUtf8(c.Box)} : QStringList{});
    }
    // Changing the kind keeps the box as the user left it.
    E.FileType = aaexptpCSV;
    E.RunExcel = true;
    Run([&](TaaExpFileForm* F) {
        F->cbbFileType->SetItemIndex(0);
        F->cbbFileTypeChange();
        EXPECT_TRUE(F->chkRunExcel->isEnabled());
        EXPECT_TRUE(F->chkRunExcel->Checked());
        F->cbbFileType->SetItemIndex(2);
        F->cbbFileTypeChange();
        EXPECT_TRUE(F->chkRunExcel->Checked());
    });
}

TEST_F(ExtractionDialog, ExcludingTheWorkbookOffersTwoKindsAndHidesTheRunBox)
{
    E.OutPutDir = Dir.path();
    E.FileType = aaexptpExcel;
    E.ExcludeExcel = true;
    E.RunExcel = true;
    E.SaveEnvKey = QStringLiteral("QBKR");
    Run([&](TaaExpFileForm* F) {
        EXPECT_EQ(F->cbbFileType->ItemCount(), 2);
        EXPECT_EQ(F->cbbFileType->ItemIndex(), 1) << "CSV";
        EXPECT_FALSE(F->chkRunExcel->isVisible());
        EXPECT_TRUE(F->fSaveEnvKey.isEmpty());
        EXPECT_EQ(F->edtDir->Text(), Dir.path() + u'/') << "no remembered folder is read";
    });
    EXPECT_EQ(E.FileType, aaexptpCSV);
    EXPECT_FALSE(E.RunExcel);
}

TEST_F(ExtractionDialog, NoToTheOverwriteQuestionKeepsTheOldFileAndTheDialogOpen)
{
    const QString target = Dir.filePath(QStringLiteral("OLD.CSV"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    E.OutPutDir = Dir.path();
    E.FileName = QStringLiteral("OLD.CSV");
    E.FileType = aaexptpCSV;
    E.RunExcel = false;
    Overwrite = false;
    TModalResult r = Run([&](TaaExpFileForm* F) {
        F->btnSaveClick();
        EXPECT_EQ(F->ModalResult(), 0);
        EXPECT_TRUE(F->btnSave->isEnabled()) << "the buttons come back";
    });
    EXPECT_EQ(r, mrCancel);
    EXPECT_EQ(ExwReadAll(target), QByteArray("old"));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].startsWith(QStringLiteral("ファイル ")));
    EXPECT_TRUE(Boxes[0].contains(QStringLiteral("は、既にディスク上に存在します。")));
    EXPECT_EQ(Titles.value(0), QStringLiteral("ファイルの上書きの確認"));
    Overwrite = true;
    r = Run([&](TaaExpFileForm* F) { F->btnSaveClick(); });
    EXPECT_EQ(r, mrOk);
    EXPECT_TRUE(ExwReadAll(target).startsWith(ExwSjis(QStringLiteral("商品ｺｰﾄﾞ,"))));
}

// The dialog opens where the position option puts it every time: moved and
// closed, it comes back there, and no place of its own is kept in QB2.INI.
TEST_F(ExtractionDialog, EveryOpeningIsPlacedByThePositionOptionNotWhereItWasLeft)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* Name;
        TPosition Position;
        int Left, Top;
    } cases[] = {{"screen centre (default)", TPosition::poScreenCenter, 0, 0},
                 {"designed place", TPosition::poDesigned, 40, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        E.PosOption.Position = c.Position;
        E.PosOption.Left = c.Left;
        E.PosOption.Top = c.Top;
        QString section;
        QList<QRect> shown;
        for (int opening = 0; opening < 2; ++opening) {
            Run([&](TaaExpFileForm* F) {
                section = F->PositionSection();
                if (opening == 0) {
                    WriteSystemIni(section, QStringLiteral("Left"), QString());
                    WriteSystemIni(section, QStringLiteral("Top"), QString());
                }
                shown << F->frameGeometry();
                F->move(7, 9);
                QCoreApplication::processEvents();
            });
        }
        ASSERT_EQ(shown.size(), 2);
        for (const QRect& at : shown) {
            if (c.Position == TPosition::poDesigned)
                EXPECT_EQ(at.topLeft(), QPoint(c.Left, c.Top));
            else
                EXPECT_LE((at.center() - screen.center()).manhattanLength(), 4);
        }
        EXPECT_TRUE(ReadSystemIni(section, QStringLiteral("Left")).isEmpty()) << section.toStdString();
        EXPECT_TRUE(ReadSystemIni(section, QStringLiteral("Top")).isEmpty()) << section.toStdString();
    }
}

TEST_F(ExtractionDialog, AWriteThatFailsHalfWayKeepsTheOldFileAndLeavesNoPart)
{
    const QString target = Dir.filePath(QStringLiteral("BIG.CSV"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Rows far larger than the file size this process may write: the disk
    // is "full" in the middle of the file.
    for (int i = 0; i < 2000; ++i)
        ExwLine(*E.SrcData(), {QString(40, u'x'), QString::number(i)});
    E.OutPutDir = Dir.path();
    E.FileName = QStringLiteral("BIG.CSV");
    E.FileType = aaexptpCSV;
    E.RunExcel = false;
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* oldSig = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 16384;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const TModalResult r = Run([&](TaaExpFileForm* F) {
        F->btnSaveClick();
        EXPECT_EQ(F->ModalResult(), 0);
    });
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSig);
    EXPECT_EQ(r, mrCancel);
    EXPECT_EQ(ExwReadAll(target), QByteArray("old"));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("BIG.CSV")});
    ASSERT_FALSE(Boxes.isEmpty());
    EXPECT_TRUE(Boxes.last().startsWith(QStringLiteral("指定された切り出し先にファイルを保存できませんでした。")));
}

TEST_F(ExtractionDialog, TheNetworkVariantWritesInItsWorkFolderAndMovesTheFileIntoPlace)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    E.TempDir = work.path() + u'/';
    E.OutPutDir = Dir.path();
    E.FileName = QStringLiteral("NET.CSV");
    E.FileType = aaexptpCSV;
    E.RunExcel = true;
    EXPECT_EQ(Run([](TaaExpFileForm* F) { F->btnSaveClick(); }), mrOk);
    EXPECT_TRUE(ExwReadAll(Dir.filePath(QStringLiteral("NET.CSV"))).startsWith(ExwSjis(QStringLiteral("商品ｺｰﾄﾞ,"))));
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files).isEmpty()) << "moved, not copied";
    EXPECT_EQ(ExwStartedArgs(StartArgs()), QStringList{Dir.filePath(QStringLiteral("NET.CSV"))}) << "opened where it stands";
}

TEST_F(ExtractionDialog, BrowseOpensOnTheKindsFilterAndAsksBeforeOverwriting)
{
    const struct {
        bool Exclude;
        TaaExportFileType Kind;
        int Index;
        const char* Ext;
    } cases[] = {{false, aaexptpExcel, 1, "xls"}, {false, aaexptpTabText, 2, "txt"}, {false, aaexptpCSV, 3, "csv"},
                 {true, aaexptpTabText, 1, "txt"},  {true, aaexptpCSV, 2, "csv"}};
    for (const auto& c : cases) {
        E.OutPutDir = Dir.path();
        E.FileName = QStringLiteral("R") + ExportFileExtension(c.Kind);
        E.FileType = c.Kind;
        E.ExcludeExcel = c.Exclude;
        TQBSaveFileRequest seen;
        QBDialogHooks().SaveFile = [&](TQBSaveFileRequest& Req) {
            seen = Req;
            return false;
        };
        Run([](TaaExpFileForm* F) { F->btnFolderDialogClick(); });
        EXPECT_EQ(seen.Title, QStringLiteral("ファイル名の変更"));
        EXPECT_EQ(seen.FilterIndex, c.Index) << c.Ext << " exclude " << c.Exclude;
        EXPECT_EQ(seen.Filter.split(u'|').value(2 * c.Index - 1), QStringLiteral("*.") + QString::fromLatin1(c.Ext));
        EXPECT_EQ(seen.DefaultExt, QString::fromLatin1(c.Ext));
        EXPECT_TRUE(seen.OverwritePrompt) << "an existing file is asked about in the dialog";
        EXPECT_TRUE(seen.CreatePrompt) << "and so is a name no file has yet";
    }
}

TEST_F(ExtractionDialog, LeavingAnEmptyNameShowsTheKindsExtension)
{
    E.OutPutDir = Dir.path();
    E.FileName = QStringLiteral("R.TXT");
    E.FileType = aaexptpTabText;
    Run([](TaaExpFileForm* F) {
        F->edtName->SetText(QString());
        F->edtNameExit();
        EXPECT_EQ(F->edtName->Text(), QStringLiteral(".TXT"));
    });
}

TEST_F(ExtractionDialog, TheRememberedFolderIsUsedOnlyAfterASave)
{
    E.SaveEnvKey = QStringLiteral("QBKRTEST%1").arg(QDateTime::currentMSecsSinceEpoch());
    E.OutPutDir = Dir.path();
    E.FileName = QStringLiteral("R.CSV");
    E.FileType = aaexptpCSV;
    E.RunExcel = false;
    // Nothing remembered yet: the documents folder and the save dialog.
    int asked = 0;
    QBDialogHooks().SaveFile = [&](TQBSaveFileRequest& Req) {
        ++asked;
        Req.FileName = Dir.filePath(QStringLiteral("R.CSV"));
        return true;
    };
    EXPECT_EQ(Run([](TaaExpFileForm* F) { F->btnSaveClick(); }), mrOk);
    EXPECT_EQ(asked, 1);
    asked = 0;
    E.OutPutDir.clear();
    Run([&](TaaExpFileForm* F) { EXPECT_EQ(F->edtDir->Text(), Dir.path() + u'/'); });
    EXPECT_EQ(asked, 0) << "the remembered folder is there";
}

// Ticked, the written file opens in the spreadsheet program, started on its
// own with the file's path as its one argument, whatever program the
// desktop has for the kind.
TEST_F(ExtractionDialog, TheRunFlagOpensTheFileInTheSpreadsheetProgramNotTheDesktops)
{
    const struct {
        TaaExportFileType Kind;
        const char* File;
    } cases[] = {{aaexptpCSV, "RUN.CSV"}, {aaexptpTabText, "RUN.TXT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        QFile::remove(StartArgs());
        Opened.clear();
        E.OutPutDir = Dir.path();
        E.FileName = QString::fromLatin1(c.File);
        E.FileType = c.Kind;
        E.RunExcel = true;
        EXPECT_EQ(Run([](TaaExpFileForm* F) { F->btnSaveClick(); }), mrOk);
        EXPECT_EQ(ExwStartedArgs(StartArgs()), QStringList{Dir.filePath(QString::fromLatin1(c.File))});
        EXPECT_TRUE(Opened.isEmpty()) << Opened.join('|').toStdString();
        EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('|').toStdString();
    }
}

// 保存 takes the name chosen in 参照 as it was chosen: its case and its
// extension stay, whatever the kind.
TEST_F(ExtractionDialog, ANameChosenInBrowseIsSavedAsChosen)
{
    const struct {
        TaaExportFileType Kind;
        const char* Chosen;
        const char* Starts; // the file's first bytes
    } cases[] = {{aaexptpCSV, "sales.csv", "商品ｺｰﾄﾞ,商品名"}, {aaexptpTabText, "list.csv", "商品ｺｰﾄﾞ\t商品名"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Chosen);
        const QString chosen = Dir.filePath(QString::fromLatin1(c.Chosen));
        QBDialogHooks().SaveFile = [&](TQBSaveFileRequest& Req) {
            Req.FileName = chosen;
            return true;
        };
        E.OutPutDir = Dir.path();
        E.FileName = QStringLiteral("QB250115");
        E.FileType = c.Kind;
        E.RunExcel = false;
        const TModalResult r = Run([](TaaExpFileForm* F) {
            F->btnFolderDialogClick();
            EXPECT_EQ(F->focusWidget(), F->btnSave);
            F->btnSaveClick();
        });
        EXPECT_EQ(r, mrOk);
        EXPECT_EQ(E.FileName, QString::fromLatin1(c.Chosen));
        EXPECT_TRUE(ExwReadAll(chosen).startsWith(ExwSjis(QString::fromUtf8(c.Starts)))) << ExwReadAll(chosen).constData();
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QString::fromLatin1(c.Chosen)});
        QFile::remove(chosen);
    }
}

// F1 moves back from every field of the table; on 参照 it does nothing.
TEST_F(ExtractionDialog, F1OnTheBrowseButtonLeavesTheFocusThere)
{
    E.OutPutDir = Dir.path();
    E.FileName = QStringLiteral("R.CSV");
    E.FileType = aaexptpCSV;
    Run([](TaaExpFileForm* F) {
        const struct {
            QWidget* From;
            QWidget* To;
        } cases[] = {{F->btnFolderDialog, F->btnFolderDialog}, {F->edtName, F->edtDir}, {F->btnCancel, F->btnSave}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.From->objectName().toStdString());
            c.From->setFocus();
            ASSERT_EQ(F->focusWidget(), c.From);
            Word key = VK_F1;
            F->FormKeyDown(F, key, TShiftState());
            EXPECT_EQ(key, 0);
            EXPECT_EQ(F->focusWidget(), c.To);
        }
    });
}

// Esc closes nothing, in any field: only ｷｬﾝｾﾙ or the window's close button
// end the dialog without a file.
TEST_F(ExtractionDialog, EscLeavesTheDialogOpen)
{
    E.OutPutDir = Dir.path();
    E.FileName = QStringLiteral("R.CSV");
    E.FileType = aaexptpCSV;
    bool open = true;
    const TModalResult r = Run([&](TaaExpFileForm* F) {
        for (QWidget* w : {static_cast<QWidget*>(F->edtDir), static_cast<QWidget*>(F->edtName),
                           static_cast<QWidget*>(F->btnSave), static_cast<QWidget*>(F->btnCancel)}) {
            SCOPED_TRACE(w->objectName().toStdString());
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
            QApplication::processEvents();
            open = open && F->isVisible() && F->ModalResult() == 0;
            EXPECT_TRUE(F->isVisible());
            EXPECT_EQ(F->ModalResult(), 0);
        }
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(r, mrCancel) << "closed by ｷｬﾝｾﾙ at the end";
    EXPECT_FALSE(QFileInfo::exists(Dir.filePath(QStringLiteral("R.CSV"))));
}

// The workbook's CSV form is written first, as <base>.csv in the temporary
// folder; it goes once the workbook stands in its place and stays after a
// failure. A CSV that cannot be written is the first failure said.
TEST_F(ExtractionDialog, TheWorkbooksTemporaryCsvIsWrittenFirstAndStaysAfterAFailure)
{
    const QString temp = QDir(GetTempFolder()).filePath(QStringLiteral("BOOK.csv"));
    QTemporaryDir noPrograms;
    QTemporaryDir failing;
    ExwStandIn(failing.path(), failing.filePath(QStringLiteral("args")), QStringLiteral("exit 3"));
    QTemporaryDir working;
    ExwStandIn(working.path(), working.filePath(QStringLiteral("args")),
               QStringLiteral("[ -z \"$out\" ] || printf WB > \"$out/$(basename \"$csv\" .csv).xls\""));
    const struct {
        const char* Name;
        QString Folder;
        bool Blocked; // the temporary CSV cannot be written
        const char* Box;
        bool Stays;
    } cases[] = {
        {"no program", noPrograms.path(), false, "Excelが見つかりません。", true},
        {"the program fails", failing.path(), false, "Excelが見つかりません。", true},
        {"no program, no temporary file", noPrograms.path(), true, "テンポラリファイルの作成に失敗しました。", false},
        {"the workbook is made", working.path(), false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Boxes.clear();
        QFile::remove(temp);
        QDir(temp).removeRecursively();
        if (c.Blocked) {
            ASSERT_TRUE(QDir().mkpath(temp)); // a folder where the file would go
        }
        SetSpreadsheetSearchFolders({c.Folder});
        E.OutPutDir = Dir.path();
        E.FileName = QStringLiteral("BOOK.XLS");
        E.FileType = aaexptpExcel;
        E.RunExcel = false;
        const TModalResult r = Run([](TaaExpFileForm* F) { F->btnSaveClick(); });
        EXPECT_EQ(r, *c.Box ? mrCancel : mrOk);
        EXPECT_EQ(Boxes, *c.Box ? QStringList{QString::fromUtf8(c.Box)} : QStringList{});
        if (c.Stays) {
            EXPECT_EQ(ExwReadAll(temp), ExportCsvBytes(*E.SrcData()));
        } else if (!c.Blocked) {
            EXPECT_FALSE(QFile::exists(temp));
        }
        QFile::remove(Dir.filePath(QStringLiteral("BOOK.XLS")));
    }
    QFile::remove(temp);
    QDir(temp).removeRecursively();
}
