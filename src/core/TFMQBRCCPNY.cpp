/*
 * Runs the modal form that registers a new company. ExecuteS fills in the proposals and shows it,
 * and CodeChanged keeps the proposed data folder in step with the code. The register button calls
 * Regist, which checks every entry before it creates anything, then has the company made and
 * writes its settings file. If that last write fails, rccpnyUndo takes the earlier steps back.
 * Only a complete registration sets FEntry and result 13; otherwise the result stays 3.
 */
#include "core/TFMQBRCCPNY.h"

#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssDate.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// The trade name becomes the session's trade name at every start of the
// company, which takes at most 64 bytes of the system code page.
constexpr int rccpnyNameMaxBytes = 64;

TLabel* rccpnyLabel(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Text, int Top)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetName(Name);
    l->SetCaption(Text);
    l->SetBounds(20, Top + 3, 130, 24);
    return l;
}

// The registry is a code page 932 file: a character it cannot hold would
// come back as another one (the encoder substitutes without an error).
bool rccpnyIsCp932(const QString& Text)
{
    // Encodes and decodes the text and compares the result with the original. An emoji, for
    // example, comes back as a substitute and fails the comparison even if no error is reported.
    QStringEncoder enc("windows-31j");
    QStringDecoder dec("windows-31j");
    const QByteArray bytes = enc.encode(Text);
    const QString back = dec.decode(bytes);
    return !enc.hasError() && !dec.hasError() && back == Text;
}

// Removes what a registration made when a later step of it failed.
void rccpnyUndo(const TQBCompanyEntry& Entry, bool FolderExisted, const QString& IniFile, bool IniExisted)
{
    // The list entry goes first, so the list does not name a company whose database is already
    // deleted.
    EraseCompanyListSection(Entry.Section());
    QFile::remove(Entry.DbPath());
    if (!IniExisted)
        QFile::remove(IniFile);
    // This deletes everything below the folder, so FolderExisted must have been determined before
    // the registration could create it. A folder that was there before keeps its other files.
    if (!FolderExisted)
        QDir(Entry.DbFolder).removeRecursively();
}

} // namespace

TFMQBRCCPNY::TFMQBRCCPNY(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBRCCPNY"));
    SetCaption(QStringLiteral("会社の登録"));
    SetClientSize(560, 330);

    lblCode = rccpnyLabel(this, this, QStringLiteral("lblCode"), QStringLiteral("会社コード"), 20);
    edtCode = new TssEdit(this, this);
    edtCode->SetName(QStringLiteral("edtCode"));
    edtCode->SetInputMode(imNumeric);
    edtCode->SetMaxLenSeisu(3);
    edtCode->SetMaxLenMoji(3);
    edtCode->SetNumSpaceOK(true);
    edtCode->SetBounds(150, 20, 60, 26);
    // Also fires when the code is set by the program, not only when the user types.
    connect(edtCode, &QLineEdit::textChanged, this, [this] { CodeChanged(); });

    lblName = rccpnyLabel(this, this, QStringLiteral("lblName"), QStringLiteral("商号"), 56);
    edtName = new TssEdit(this, this);
    edtName->SetName(QStringLiteral("edtName"));
    edtName->SetInputMode(imX_Konzai);
    edtName->SetMaxLenMoji(rccpnyNameMaxBytes);
    edtName->SetBounds(150, 56, 380, 26);

    lblFolder = rccpnyLabel(this, this, QStringLiteral("lblFolder"), QStringLiteral("データの場所"), 92);
    edtFolder = new TssEdit(this, this);
    edtFolder->SetName(QStringLiteral("edtFolder"));
    edtFolder->SetInputMode(imX_Konzai);
    edtFolder->SetBounds(150, 92, 380, 26);

    lblKessan = rccpnyLabel(this, this, QStringLiteral("lblKessan"), QStringLiteral("決算月"), 128);
    cmbKessan = new TssComboBox(this, this);
    cmbKessan->SetName(QStringLiteral("cmbKessan"));
    cmbKessan->SetStyle(csDropDownList);
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QStringLiteral("%1月").arg(m);
    cmbKessan->SetItems(months);
    // The index is the month less one, so 2 preselects March. Regist adds the one back.
    cmbKessan->SetItemIndex(2);
    cmbKessan->SetBounds(150, 128, 90, 26);

    lblSimebi = rccpnyLabel(this, this, QStringLiteral("lblSimebi"), QStringLiteral("締日"), 164);
    cmbSimebi = new TssComboBox(this, this);
    cmbSimebi->SetName(QStringLiteral("cmbSimebi"));
    cmbSimebi->SetStyle(csDropDownList);
    QStringList days{QStringLiteral("末日")};
    for (int d = 1; d <= 28; ++d)
        days << QStringLiteral("%1日").arg(d);
    cmbSimebi->SetItems(days);
    // Here the index is the closing day itself, with 0 for the month end. The list stops at 28
    // because every month has that day.
    cmbSimebi->SetItemIndex(0);
    cmbSimebi->SetBounds(150, 164, 90, 26);

    lblStartYM = rccpnyLabel(this, this, QStringLiteral("lblStartYM"), QStringLiteral("開始年月"), 200);
    idtStartYM = new TaaInputDate(this, this);
    idtStartYM->SetName(QStringLiteral("idtStartYM"));
    idtStartYM->SetDisplayFormat(dfNNYYMM);
    idtStartYM->SetBounds(150, 198, 170, 30);
    idtStartYM->Loaded();

    lblNote = new TLabel(this, this);
    lblNote->SetName(QStringLiteral("lblNote"));
    lblNote->SetCaption(QStringLiteral("開始年月から伝票を入力できます。"));
    lblNote->SetBounds(150, 232, 380, 22);

    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("登録"));
    btnOK->SetBounds(330, 276, 96, 32);
    // The form closes only when Regist succeeds; after a refusal it stays open with the entries
    // intact.
    btnOK->OnClick = [this](TObject*) {
        if (Regist())
            SetModalResult(mrOk);
    };

    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(434, 276, 96, 32);
    btnCancel->ModalResult = mrCancel;

    DoCreate();
}

TFMQBRCCPNY::~TFMQBRCCPNY()
{
    DoDestroy();
}

// Mode REGIST takes the code and trade name from the session. Any other mode offers the next free
// code.
int TFMQBRCCPNY::ExecuteS(const QString& Mode)
{
    FMode = Mode;
    FResultKey = 3;
    FEntry = TQBCompanyEntry();
    int code = NextFreeCompanyCode();
    if (FMode == QStringLiteral("REGIST")) {
        code = TLK_EXEINFO.CompanyCd;
        edtName->SetText(TLK_EXEINFO.TradeName());
    }
    // Both are emptied before CodeChanged runs; a folder left from an earlier opening would count
    // as typed by the user and stay.
    FOfferedFolder.clear();
    edtFolder->SetText(QString());
    // Padded to three digits, so 7 shows as 007. Without a usable code the field stays empty.
    edtCode->SetText(code > 0 ? QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')) : QString());
    // Needed besides the signal: textChanged is not emitted when the new text equals the old one,
    // and the folder just cleared would stay empty.
    CodeChanged();
    const TssDate today = TssDate::CreateToday();
    // The field shows only year and month, so day 1 completes the date: any day in May 2024 gives
    // 20240501.
    idtStartYM->Date()->SetSeirekiINT(today.YYYY() * 10000 + today.MM() * 100 + 1);
    ShowModal();
    return FResultKey;
}

void TFMQBRCCPNY::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    (FMode == QStringLiteral("REGIST") ? edtFolder : edtCode)->SetFocus();
}

// A folder counts as the user's own when it is neither empty nor the last one offered. Typing 12
// first offers the folder for 1, then replaces it with the one for 12. Emptying the field brings
// the offer back at the next change of the code.
void TFMQBRCCPNY::CodeChanged()
{
    // The folder follows the code until the user typed a folder of his own.
    if (!edtFolder->Text().isEmpty() && edtFolder->Text() != FOfferedFolder)
        return;
    bool ok = false;
    const int code = edtCode->Text().trimmed().toInt(&ok);
    // Kept in exactly the form put into the field, since the test above compares the two texts. A
    // code outside 1 to 999 withdraws the offer.
    FOfferedFolder = ok && code >= 1 && code <= 999 ? QDir::toNativeSeparators(DefaultCompanyDataFolder(code)) : QString();
    edtFolder->SetText(FOfferedFolder);
}

// The result is always false, so Regist can show the message, move the focus and stop in one
// return statement.
bool TFMQBRCCPNY::Refuse(const QString& Text, QWidget* Field)
{
    ErrorMessage(Text);
    if (Field)
        Field->setFocus();
    return false;
}

// The checks come first and change nothing on disk, so a refusal among them needs no cleanup. From
// RegisterNewCompany on, there is something to take back.
bool TFMQBRCCPNY::Regist()
{
    bool ok = false;
    const int code = edtCode->Text().trimmed().toInt(&ok);
    if (!ok || code < 1 || code > 999)
        return Refuse(QStringLiteral("会社コードは001～999の範囲で入力してください。"), edtCode);
    TQBCompanyEntry existing;
    if (ReadRegisteredCompany(code, existing))
        return Refuse(QStringLiteral("会社コード%1は既に登録されています。").arg(existing.Section()), edtCode);
    const QString name = edtName->Text().trimmed();
    if (name.isEmpty())
        return Refuse(QStringLiteral("商号を入力してください。"), edtName);
    if (!rccpnyIsCp932(name))
        return Refuse(QStringLiteral("商号に使用できない文字が含まれています。"), edtName);
    // Counted in bytes, not characters: a name of 33 full-width characters takes 66 bytes in the
    // code page and is refused.
    if (ByteLength(name) > rccpnyNameMaxBytes)
        return Refuse(QStringLiteral("商号が長すぎます（最大%1バイト）。").arg(rccpnyNameMaxBytes), edtName);
    // Cleaning drops a trailing separator, so the file names appended below with a slash form
    // proper paths.
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(edtFolder->Text().trimmed()));
    if (edtFolder->Text().trimmed().isEmpty())
        return Refuse(QStringLiteral("データの場所を入力してください。"), edtFolder);
    // A relative path would depend on the program's current directory and could lead elsewhere at
    // the next start.
    if (!QDir::isAbsolutePath(folder))
        return Refuse(QStringLiteral("データの場所はフォルダの絶対パスで入力してください。"), edtFolder);
    // Besides protecting the other company's data, this makes sure that the database file
    // rccpnyUndo removes is not one that was here before.
    if (QFileInfo::exists(folder + QStringLiteral("/") + DefaultCompanyDbName()))
        return Refuse(QStringLiteral("データの場所には既に会社のデータがあります。\n別のフォルダを指定してください。"),
                      edtFolder);
    // The settings file is written after the database and the entry; what
    // can be seen to stop it is refused before anything is made.
    const QFileInfo iniInfo(folder + QStringLiteral("/QBKANYO.INI"));
    if (iniInfo.exists() && !iniInfo.isFile())
        return Refuse(QStringLiteral("データの場所に会社の設定ファイルを作成できません。\n別のフォルダを指定してください。"),
                      edtFolder);
    if (!idtStartYM->isEntered() || !idtStartYM->Date()->IsGoodYM())
        return Refuse(QStringLiteral("無効な開始年月が入力されています。"), idtStartYM);

    TQBCompanyEntry entry;
    entry.CompanyCd = code;
    entry.Name = name;
    entry.DbFolder = folder;
    entry.DbName = DefaultCompanyDbName();
    TQBNewCompanyParams params;
    params.KessanTuki = cmbKessan->ItemIndex() + 1;
    // No selection is index -1, which becomes 0, the month end.
    params.CloseDay = std::max(0, cmbSimebi->ItemIndex());
    // Combined as yyyymm: April 2024 gives 202404.
    params.FirstOpenYm = idtStartYM->Date()->YYYY() * 100 + idtStartYM->Date()->MM();

    // This and iniExisted record the state before anything is created. Read after
    // RegisterNewCompany, they could take new files for old ones, and the undo would leave them
    // behind.
    const bool folderExisted = QFileInfo(folder).isDir();
    const QString iniFile = folder + QStringLiteral("/QBKANYO.INI");
    const bool iniExisted = QFileInfo::exists(iniFile);
    // An empty reason means success; any other text is shown to the user as the cause.
    const QString reason = RegisterNewCompany(entry, params);
    if (!reason.isEmpty())
        return Refuse(QStringLiteral("会社の登録に失敗しました。\n") + reason, btnOK);

    // A new company backs itself up automatically until the user says
    // otherwise; without this entry the registration is not complete.
    QString error;
    if (!WriteProfileString(iniFile, QStringLiteral("Control"), QStringLiteral("USEAUTOBACKUP"), QStringLiteral("1"),
                            &error)) {
        rccpnyUndo(entry, folderExisted, iniFile, iniExisted);
        return Refuse(QStringLiteral("会社の登録に失敗しました。\n") + error, btnOK);
    }
    // Set only now, so FEntry stays the blank entry from ExecuteS until every step has succeeded.
    FEntry = entry;
    FResultKey = 13;
    return true;
}
