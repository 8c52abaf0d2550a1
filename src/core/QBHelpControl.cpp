/*
 * Serves three menu entries: the manual, the electronic-book data and the version window.
 * ExecVrmHelp builds the viewer's path and arguments and passes them to the installed start
 * function, or to qbHelpDefaultStart when none is set; either answers a flag and a reason, and
 * ExecVrmHelp shows the error box. TFMDPVERS creates its labels without text, and Prepare fills
 * them before the window is shown.
 */
#include "core/QBHelpControl.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Folders.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssExternalCmd.h"

#include <QApplication>
#include <QDir>
#include <QtGlobal>

namespace {

bool qbHelpDefaultStart(const QString& Program, const QStringList& Args, QString& Error)
{
    TssExternalCmd cmd;
    cmd.SetExeName(Program);
    QStringList quoted;
    // Quoted one by one before joining, so that a bookmark holding a blank stays one argument.
    for (const QString& a : Args)
        quoted << QuoteArgument(a);
    cmd.SetParam(quoted.join(u' '));
    cmd.SetWait(false);
    cmd.isDspErrDlg = false;
    // The box is shown by the caller, through the program's message boxes.
    cmd.OnError = [&Error, &cmd](TObject*) { Error = cmd.ErrorMessage(); };
    if (cmd.Execute())
        return true;
    // Covers a failure that left no text through OnError.
    if (Error.isEmpty())
        Error = cmd.ErrorMessage();
    return false;
}

TQBHelpStartFunc& qbHelpStartFunc()
{
    static TQBHelpStartFunc func;
    return func;
}

} // namespace

// ---- TQBHelpControl ---------------------------------------------------------------

TQBHelpStartFunc SetQBHelpStartFunc(TQBHelpStartFunc Func)
{
    // The slot is moved out and refilled at once; passing the answer back in later puts the former
    // function in force again.
    TQBHelpStartFunc old = std::move(qbHelpStartFunc());
    qbHelpStartFunc() = std::move(Func);
    return old;
}

QString TQBHelpControl::VrmHelpFileName()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("VrmHelp.exe"));
}

bool TQBHelpControl::ExecVrmHelp(const QString& Bookmark)
{
    const QString program = VrmHelpFileName();
    QStringList args;
    if (!Bookmark.isEmpty())
        args << Bookmark;
    QString error;
    const TQBHelpStartFunc& func = qbHelpStartFunc();
    const bool started = func ? func(program, args, error) : qbHelpDefaultStart(program, args, error);
    if (started)
        return true;
    // A start function may fail without giving a reason; the box then names the program by its
    // full path.
    if (error.isEmpty())
        error = program + QStringLiteral("の起動に失敗しました");
    ErrorMessage(error.replace(u'\r', u'\n'));
    return false;
}

// ---- TFMQBSLMoBookData ------------------------------------------------------------

TFMQBSLMoBookData::TFMQBSLMoBookData(TComponent* AOwner) : TComponent(AOwner) {}

Word TFMQBSLMoBookData::Execute()
{
    // An enabled menu entry that opens nothing says why.
    InfoMessage(QStringLiteral("電子帳簿の閲覧システムがインストールされていないため、\r\n電子帳簿の作成はご利用いただけません。"));
    return 3;
}

// ---- TFMDPVERS ------------------------------------------------------------------------

TFMDPVERS::TFMDPVERS(TComponent* AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("FMDPVERS"));
    SetCaption(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    SetClientSize(360, 170);

    lblName = new TLabel(this, this);
    lblName->SetName(QStringLiteral("lblName"));
    lblName->SetBounds(20, 16, 320, 24);
    lblVersion = new TLabel(this, this);
    lblVersion->SetName(QStringLiteral("lblVersion"));
    lblVersion->SetBounds(20, 44, 320, 22);
    lblComponents = new TLabel(this, this);
    lblComponents->SetName(QStringLiteral("lblComponents"));
    lblComponents->SetBounds(20, 72, 320, 44);
    // Top-aligned because Prepare joins the component lines with line feeds, and the text grows
    // downwards.
    lblComponents->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("OK"));
    btnOK->setGeometry(140, 128, 80, 28);
    // The modal result makes a click end ShowModal; Default and Cancel let Enter and Esc press the
    // same button.
    btnOK->ModalResult = mrOk;
    btnOK->Default = true;
    btnOK->Cancel = true;
}

TFMDPVERS::~TFMDPVERS() = default;

QString TFMDPVERS::ProgramTitle()
{
    const QString title = ApplicationTitle();
    return title.isEmpty() ? QStringLiteral("ＱＢ２") : title;
}

QString TFMDPVERS::VersionText(const QString& Version)
{
    // Trimmed first, so a version of blanks only counts as empty and the caption ends without a
    // trailing blank.
    const QString v = Version.trimmed();
    return v.isEmpty() ? QStringLiteral("バージョン") : QStringLiteral("バージョン ") + v;
}

QStringList TFMDPVERS::ComponentLines()
{
    // qVersion answers the Qt library loaded at run time, which can differ from the one compiled
    // against.
    return {QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion()))};
}

void TFMDPVERS::Prepare()
{
    lblName->SetCaption(ProgramTitle());
    // Read at each call, so a version set after the window was built is still shown.
    lblVersion->SetCaption(VersionText(TLK_EXEINFO.Version));
    lblComponents->SetCaption(ComponentLines().join(u'\n'));
}

void TFMDPVERS::Execute()
{
    Prepare();
    ShowModal();
}
