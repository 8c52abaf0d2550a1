#pragma once
// The help and information entry points of the menus: the manual in the
// maker's help viewer (TQBHelpControl), the electronic-book data
// (TFMQBSLMoBookData) and the version window (TFMDPVERS).
#include "platform/vcl/Classes.h"
#include "platform/vcl/Forms.h"

#include <QString>
#include <QStringList>
#include <functional>

class TLabel;
class TButton;

// ---- TQBHelpControl ---------------------------------------------------------------

// How the help viewer is started: Program (absolute path), Args; answers
// whether it started, with the reason in Error when it did not. The default
// starts the program without waiting (ssExternalCmd); tests install their
// own. Answers the function set before; empty restores the default.
using TQBHelpStartFunc = std::function<bool(const QString& Program, const QStringList& Args, QString& Error)>;
TQBHelpStartFunc SetQBHelpStartFunc(TQBHelpStartFunc Func);

class TQBHelpControl {
public:
    // The help viewer "VrmHelp.exe" in the program folder.
    static QString VrmHelpFileName();
    // Opens the manual at the bookmark (a screen's help string) in the
    // maker's help viewer, without waiting for it. The viewer is started
    // only from the program folder; when it is not there (or does not
    // start) the error box says so ("VrmHelp.exe" + "の起動に失敗しました")
    // and the answer is false.
    static bool ExecVrmHelp(const QString& Bookmark);
};

// ---- TFMQBSLMoBookData ------------------------------------------------------------

// The creation of the electronic-book data (menu "G5_1"). The data are
// made for the maker's electronic-book viewer, which is not installed with
// this program: Execute says so, creates nothing and answers 3, as a screen
// closed without creating.
class TFMQBSLMoBookData : public TComponent {
public:
    explicit TFMQBSLMoBookData(TComponent* AOwner = nullptr);
    Word Execute();
};

// ---- TFMDPVERS ------------------------------------------------------------------------

// The version window: the program's name, its version and the versions of
// the components it is built on, with one OK button. The menu sets its
// caption ("ﾊﾞｰｼﾞｮﾝ情報") before Execute.
class TFMDPVERS : public TForm {
public:
    explicit TFMDPVERS(TComponent* AOwner = nullptr);
    ~TFMDPVERS() override;

    TLabel* lblName = nullptr;
    TLabel* lblVersion = nullptr;
    TLabel* lblComponents = nullptr;
    TButton* btnOK = nullptr;

    // The program's name: the application's title ("ＱＢ２", "ＱＢ４",
    // "ＱＢ２（ピアＰＣ）").
    static QString ProgramTitle();
    // "バージョン " + the session's version (four-digit year, two-digit
    // month, release: "%4.4d" + "%2.2d" + release); empty version: "バージョン".
    static QString VersionText(const QString& Version);
    // One line per component: the widget library and the database engine's
    // client.
    static QStringList ComponentLines();

    // Fills the texts (from the session record) and shows the window
    // modally.
    void Execute();
    // Fills the texts without showing (Execute does it first).
    void Prepare();
};
