#include "report/ssqrpdfout.h"

#include "report/ssqrprogress.h"

#include "controls/ssFileDialog.h"
#include "platform/rtl/AtomicFile.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBPdfNames.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

TSelPDFFileFunc& pdfoutSelFunc()
{
    static TSelPDFFileFunc f;
    return f;
}

std::function<bool(const QString&, const QString&)>& pdfoutOverwriteFunc()
{
    static std::function<bool(const QString&, const QString&)> f;
    return f;
}

std::function<void(const QString&, const QString&)>& pdfoutWarningFunc()
{
    static std::function<void(const QString&, const QString&)> f;
    return f;
}

const QString kPdfoutCaption = QStringLiteral("PDFファイルに名前を付けて保存");

// What the maker's library asked: the file (typed or browsed) and whether
// to open the PDF afterwards.
int pdfoutDialog(QString& Path, int& PreviewFlag)
{
    QDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(PdfFileQuestionCaption());
    dlg.setObjectName(QStringLiteral("TssQRSelPDFFileDialog"));
    auto* top = new QVBoxLayout(&dlg);
    auto* caption = new QLabel(QStringLiteral("ファイル名(&N):"), &dlg);
    top->addWidget(caption);
    auto* row = new QHBoxLayout();
    auto* edit = new QLineEdit(QDir::toNativeSeparators(Path), &dlg);
    caption->setBuddy(edit);
    edit->setObjectName(QStringLiteral("edtFileName"));
    edit->setMinimumWidth(420);
    auto* browse = new QPushButton(QStringLiteral("参照(&B)..."), &dlg);
    row->addWidget(edit);
    row->addWidget(browse);
    top->addLayout(row);
    auto* open = new QCheckBox(QStringLiteral("保存後にPDFファイルを開く(&O)"), &dlg);
    open->setObjectName(QStringLiteral("chkOpenPdf"));
    // The box keeps the system's default where a program here opens PDF
    // files; where none does, it cannot be ticked and the user is told so
    // before saving.
    const bool canOpen = CanShellOpenKind(QStringLiteral("pdf"));
    open->setChecked(canOpen && PreviewFlag != 0);
    open->setEnabled(canOpen);
    // The box's key does nothing while the box cannot be ticked (without
    // this the file name would take the letter).
    if (!canOpen)
        new QShortcut(QKeySequence(Qt::ALT | Qt::Key_O), &dlg);
    top->addWidget(open);
    if (!canOpen) {
        auto* note = new QLabel(QStringLiteral("このコンピュータにはPDFファイルを開くプログラムがありません。\n"
                                               "保存したファイルは、PDFファイルを表示できるプログラムで開いてください。"),
                                &dlg);
        note->setObjectName(QStringLiteral("lblNoPdfViewer"));
        top->addWidget(note);
    }
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("保存(&S)"), &dlg);
    ok->setObjectName(QStringLiteral("btnSave"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), &dlg);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    QObject::connect(browse, &QPushButton::clicked, &dlg, [&] {
        // The control set's save dialog, as every file dialog of the
        // program; an existing file is asked about by the question loop.
        TSaveDialog save;
        save.Title = dlg.windowTitle();
        save.Filter = QStringLiteral("PDFファイル|*.pdf");
        save.DefaultExt = QStringLiteral("pdf");
        save.FileName = QDir::fromNativeSeparators(edit->text());
        if (save.Execute() && !save.FileName.isEmpty())
            edit->setText(QDir::toNativeSeparators(save.FileName));
    });
    QObject::connect(ok, &QPushButton::clicked, &dlg, [&] {
        if (!edit->text().trimmed().isEmpty())
            dlg.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
    if (dlg.exec() != QDialog::Accepted)
        return 0;
    Path = QDir::fromNativeSeparators(edit->text().trimmed());
    PreviewFlag = open->isChecked() ? -1 : 0;
    return 1;
}

bool pdfoutAskOverwrite(const QString& Text)
{
    if (pdfoutOverwriteFunc())
        return pdfoutOverwriteFunc()(kPdfoutCaption, Text);
    // The program's own box: whoever answers the program's messages (a
    // test, a benchmark, a walk's probe) answers this question too; a
    // dialog of its own would wait where nobody can answer it.
    return ShowTitledMessageDialog(kPdfoutCaption, Text, {dbkYes, dbkNo}, dbkNo, mtWarning) == dmrYes;
}

void pdfoutWarning(const QString& Text)
{
    if (pdfoutWarningFunc()) {
        pdfoutWarningFunc()(kPdfoutCaption, Text);
        return;
    }
    WarningMessage(Text);
}

bool pdfoutIsAbsolute(const QString& Path)
{
    // A Windows-style name with a drive or a network share counts as
    // absolute too (names come from settings files written there).
    return QDir::isAbsolutePath(Path) || Path.startsWith(QStringLiteral("\\\\")) ||
           (Path.size() > 1 && Path.at(1) == QLatin1Char(':'));
}

} // namespace

QString PdfFileQuestionCaption()
{
    const QString document = GetPdfQuestionDocument().trimmed();
    return document.isEmpty() ? kPdfoutCaption : kPdfoutCaption + QStringLiteral(" - ") + document;
}

int SelPDFFile(QString& Path, int& PreviewFlag)
{
    if (pdfoutSelFunc())
        return pdfoutSelFunc()(Path, PreviewFlag);
    return pdfoutDialog(Path, PreviewFlag);
}

void SetSelPDFFileFunc(TSelPDFFileFunc Func)
{
    pdfoutSelFunc() = std::move(Func);
}

void SetPdfOverwriteQuestionFunc(std::function<bool(const QString& Caption, const QString& Text)> Func)
{
    pdfoutOverwriteFunc() = std::move(Func);
}

void SetPdfWarningFunc(std::function<void(const QString& Caption, const QString& Text)> Func)
{
    pdfoutWarningFunc() = std::move(Func);
}

QString QrPdfProposedPath(const QString& SkyPDFFileName, const QString& DefaultFolder, const QDateTime& Now)
{
    // Names may come with Windows separators (settings written there).
    QString name = SkyPDFFileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo fi(name);
    QString folder = name.contains(QLatin1Char('/')) ? name.left(name.lastIndexOf(QLatin1Char('/'))) : QString();
    if (folder.isEmpty())
        folder = DefaultFolder;
    else if (!pdfoutIsAbsolute(name))
        folder = QDir(DefaultFolder).filePath(folder);
    const QString base = fi.completeBaseName().isEmpty() && !fi.fileName().isEmpty() ? fi.fileName()
                                                                                      : fi.completeBaseName();
    const QString ext = fi.suffix().isEmpty() ? QStringLiteral(".pdf") : QLatin1Char('.') + fi.suffix();
    return QDir(folder).filePath(base + Now.toString(QStringLiteral("yyyyMMddhhmmss")) + ext);
}

QString QrPdfWithExtension(const QString& Path)
{
    if (QFileInfo(Path).suffix().compare(QStringLiteral("PDF"), Qt::CaseInsensitive) == 0)
        return Path;
    return Path + QStringLiteral(".pdf");
}

bool QrAskPdfFile(QString& Path, int& PreviewFlag)
{
    // Whatever road asks for the file, a progress window that is up does
    // not stand over the question's buttons.
    const TPrintProgressAside aside;
    for (;;) {
        QString chosen = Path;
        int flag = PreviewFlag;
        if (SelPDFFile(chosen, flag) == 0)
            return false;
        // The library's answer ends at its first NUL.
        const qsizetype nul = chosen.indexOf(QChar(u'\0'));
        if (nul >= 0)
            chosen.truncate(nul);
        chosen = QrPdfWithExtension(chosen);
        Path = chosen;
        PreviewFlag = flag;
        if (!QFileInfo::exists(chosen))
            return true;
        const QString text = QDir::toNativeSeparators(chosen) + QStringLiteral(" は既に存在します。") +
                             QLatin1Char('\n') + QStringLiteral("上書きしますか？");
        if (pdfoutAskOverwrite(text)) {
            // The old file stays until the new one is written whole and
            // takes its place; here it is only checked that it may be
            // replaced.
            if (CanReplaceFile(chosen))
                return true;
            pdfoutWarning(QDir::toNativeSeparators(chosen) + QLatin1Char('\n') +
                          QStringLiteral("このファイルは他の人またはプログラムによって使用されています。") +
                          QLatin1Char('\n') +
                          QStringLiteral("他のプログラムで使用中の場合は、プログラムを終了してください。"));
        }
    }
}
