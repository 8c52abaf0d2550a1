/*
 * Lets the user choose a folder, name and format for rows held as CSV lines, and writes them as a
 * workbook, tab text or CSV. The exporter component owns the rows and the settings: RunForm copies
 * the settings into a dialog, shows it modally and copies them back. In the dialog, FormShow fills
 * the fields, btnSaveClick checks them in a fixed order, and ExportToFile asks about overwriting
 * before WriteKind makes the file. The network variant replaces the ExportToFile step, writing to
 * a temporary folder first and then moving the finished file. Steps that return false have told
 * the user already or were declined by the user, so the dialog just stays open.
 */
#include "links/aaExportFile.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssFormBase.h"
#include "controls/ssMsgBar.h"
#include "platform/office/Spreadsheet.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/Imm.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Drives.h"
#include "shell/QBDialogs.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "util/ssRegistry.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPointer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

const QString AakMsgGuide = QStringLiteral("切り出し先を指定してください。");
const QString AakMsgFolder = QStringLiteral("フォルダ名が正しくありません。\n確認して、再入力してください。");
const QString AakMsgTooLong = QStringLiteral("「切り出し先」と「ファイル名」は半角218文字までです。\n「切り出し先」と「ファイル名」を再度設定してください。");
const QString AakMsgDrive = QStringLiteral("ドライブ状態が不正です。");
const QString AakMsgRights = QStringLiteral("現在ログオン中のユーザ権限では、指定されたフォルダ(%1)に\nファイルを作成することができません。\n出力先フォルダを他のフォルダに変更してください。");
const QString AakMsgInUse = QStringLiteral("指定されたファイルは既に開かれています。\n別のファイル名を指定してください。");
const QString AakMsgSave = QStringLiteral("指定された切り出し先にファイルを保存できませんでした。\n切り出し先を指定しなおしてください。");
const QString AakMsgTemp = QStringLiteral("テンポラリファイルの作成に失敗しました。");
const QString AakMsgNoExcel = QStringLiteral("Excelが見つかりません。");
const QString AakRunExcel = QStringLiteral("切り出し後、Excelを起動する");

// One hook shared by every exporter. As a static inside the function it is built on first use, so
// it does not depend on the order in which globals are initialized.
TaaExportFile::TShowHook& AaShowHookStore()
{
    static TaaExportFile::TShowHook hook;
    return hook;
}

void AaExportError(const QString& Text)
{
    ErrorMessage(Text, {dbkOk}, dbkOk, 0);
}

// Network paths are accepted with either kind of slash. Callers use this to skip the folder probe
// for them.
bool AaIsNetworkPath(const QString& Dir)
{
    return Dir.startsWith(QStringLiteral("\\\\")) || Dir.startsWith(QStringLiteral("//"));
}

// A folder the dialog accepts as a place: a local absolute folder, a drive
// path ("C:\...", through the drive table) or a network path.
bool AaIsFolderForm(const QString& Dir)
{
    // Three characters are the least a folder can have: "C:\" passes, "C:" does not. The test also
    // keeps the index reads below within the string.
    if (Dir.size() < 3)
        return false;
    return Dir.at(0) == u'/' || Dir.at(1) == u':' || AaIsNetworkPath(Dir);
}

// Follows the slash style already in use: "C:\data" gets a backslash, "C:/data" and "/home/x" a
// slash. An empty path stays empty, since a lone "/" would turn "no folder" into the root.
QString AaWithTrailingDelimiter(const QString& Dir)
{
    if (Dir.isEmpty() || Dir.endsWith(u'/') || Dir.endsWith(u'\\'))
        return Dir;
    return Dir + (Dir.contains(u'\\') && !Dir.contains(u'/') ? u'\\' : u'/');
}

QString AaLocalFolder(const QString& Dir)
{
    return ToLocalPath(Dir);
}

// A file can be made in the folder (tried, not guessed).
bool AaCanCreateIn(const QString& LocalDir)
{
    // The probe file gets a unique name from the X's and is deleted again when the object goes out
    // of scope, so nothing stays behind in the folder.
    QTemporaryFile probe(QDir(LocalDir).filePath(QStringLiteral(".qbexpXXXXXX")));
    return probe.open();
}

// 0: usable; 1: drive not ready; 2: folder missing; 3: no write right.
int AaFolderState(const QString& Dir)
{
    // The order matters: an empty local path means the drive did not resolve, and QFileInfo could
    // not tell that from a missing folder. The write probe comes last because it needs an existing
    // folder.
    const QString local = AaLocalFolder(Dir);
    if (local.isEmpty())
        return 1;
    const QFileInfo fi(local);
    if (!fi.exists() || !fi.isDir())
        return 2;
    return AaCanCreateIn(local) ? 0 : 3;
}

QString AaRegistryKey(const QString& SaveEnvKey)
{
    return SaveEnvKey;
}

}  // namespace

// ---- file forms -----------------------------------------------------------------

QString ExportFileExtension(TaaExportFileType Kind)
{
    switch (Kind) {
    case aaexptpExcel:
        return QStringLiteral(".XLS");
    case aaexptpTabText:
        return QStringLiteral(".TXT");
    case aaexptpCSV:
        return QStringLiteral(".CSV");
    }
    return QString();
}

// The result is in upper case and carries the extension of the kind: "data" and "data.txt" both
// become "DATA.XLS" for a workbook. Only the part from the last dot is replaced. An empty name
// becomes the bare ".XLS", which btnSaveClick turns away.
QString ExportFileNameForKind(const QString& Name, TaaExportFileType Kind)
{
    const QString up = Name.toUpper();
    const QString ext = ExportFileExtension(Kind);
    const int dot = int(up.lastIndexOf(u'.'));
    const QString cur = dot >= 0 ? up.mid(dot) : QString();
    if (cur == ext)
        return up;
    return (dot >= 0 ? up.left(dot) : up) + ext;
}

// The rows are already CSV text, so they go out as they are, converted to the ANSI code page. Each
// line ends in CR LF, the last one included; no rows give an empty file.
QByteArray ExportCsvBytes(const TssCSVData& Data)
{
    QByteArray out;
    const TssStringList* lines = Data.LineStrings();
    for (int i = 0; i < lines->Count(); ++i) {
        out += StringToAnsi(lines->Strings(i));
        out += "\r\n";
    }
    return out;
}

QByteArray ExportTabTextBytes(const TssCSVData& Data, bool AllQuote)
{
    QByteArray out;
    const TssStringList* lines = Data.LineStrings();
    TssStringList fields;
    for (int i = 0; i < lines->Count(); ++i) {
        // Each row is taken apart into fields first, so that a comma inside a quoted field does
        // not become a column break.
        fields.SetSpaceDivCommaText(lines->Strings(i));
        QString line;
        for (int f = 0; f < fields.Count(); ++f) {
            if (f)
                line += u'\t';
            if (AllQuote)
                line += u'"' + fields.Strings(f) + u'"';
            else
                line += fields.Strings(f);
        }
        out += StringToAnsi(line);
        out += "\r\n";
    }
    return out;
}

// ---- the component --------------------------------------------------------------

TaaExportFile::TaaExportFile(TComponent* AOwner) : TComponent(AOwner), FSrcData(std::make_unique<TssCSVData>())
{
    DialogBaseFont.Name = QStringLiteral("ＭＳ Ｐゴシック");
    DialogBaseFont.Charset = 128;
    DialogBaseFont.Color = clWindowText;
    // A height of -16 is 12 points at 96 dpi, the size against which TakeBaseFont scales the
    // dialog.
    DialogBaseFont.SetHeight(-16);
    DialogBaseFont.Style = TFontStyles();
}

TaaExportFile::~TaaExportFile() = default;

void TaaExportFile::SetShowHook(TShowHook Hook)
{
    AaShowHookStore() = std::move(Hook);
}

// The base font is applied only when asked for. The network exporter has its own version, which
// also hands over the temporary folder and takes its font from the owner form.
TaaExpFileForm* TaaExportFile::CreateForm(TComponent* Owner)
{
    auto* f = new TaaExpFileForm(Owner);
    if (UseDialogBaseFont)
        f->TakeBaseFont(DialogBaseFont);
    return f;
}

TModalResult TaaExportFile::Execute()
{
    // The dialog's owner: the first form up the owner chain.
    TComponent* owner = Owner();
    while (owner && !dynamic_cast<TForm*>(owner))
        owner = owner->Owner();
    // The dialog is destroyed when this returns, so everything the caller needs must have been
    // copied back by RunForm.
    std::unique_ptr<TaaExpFileForm> f(CreateForm(owner));
    return RunForm(f.get());
}

// The fields have to be set before ShowModal, because FormShow builds the list and the texts from
// them.
TModalResult TaaExportFile::RunForm(TaaExpFileForm* Form)
{
    Form->DoCreate();
    if (PosOption.Position != TPosition::poDesigned) {
        Form->SetPosition(PosOption.Position);
    } else {
        Form->SetPosition(TPosition::poDesigned);
        Form->move(PosOption.Left, PosOption.Top);
    }
    // The dialog only borrows the rows; the exporter keeps ownership and outlives the modal run.
    Form->fSrcData = FSrcData.get();
    Form->fFileName = FileName;
    Form->fOutPutDir = OutPutDir;
    Form->fRunExcel = RunExcel;
    Form->fFileType = FileType;
    Form->fAutoFit = AutoFit;
    Form->fSaveEnvKey = SaveEnvKey;
    Form->fAllQuote = AllQuote;
    Form->fExcludeExcel = ExcludeExcel;
    if (AaShowHookStore()) {
        // Tests drive the dialog once it is up.
        QPointer<TaaExpFileForm> guard(Form);
        // A zero timer fires once the modal loop handles events, which is after ShowModal has
        // begun. By then the form may be gone or the hook cleared, so both are tested again.
        QTimer::singleShot(0, Form, [guard] {
            if (guard && AaShowHookStore())
                AaShowHookStore()(guard.data());
        });
    }
    const TModalResult r = Form->ShowModal();
    // Copied back whatever the result, also after a cancel. Changes FormShow makes come along:
    // with the workbook form excluded, RunExcel returns false and SaveEnvKey empty.
    FileName = Form->fFileName;
    OutPutDir = Form->fOutPutDir;
    RunExcel = Form->fRunExcel;
    FileType = Form->fFileType;
    AutoFit = Form->fAutoFit;
    SaveEnvKey = Form->fSaveEnvKey;
    return r;
}

TaaxExportForNetwork::TaaxExportForNetwork(TComponent* AOwner) : TaaExportFile(AOwner) {}

TaaExpFileForm* TaaxExportForNetwork::CreateForm(TComponent* Owner)
{
    auto* f = new TaaxExpNetworkForm(Owner);
    f->fTempDir = TempDir;
    if (auto* owner = dynamic_cast<TForm*>(Owner))
        f->TakeOwnerFont(owner->Font());
    return f;
}

// ---- the dialog --------------------------------------------------------------------

namespace {

// The font size one step below Size in the sizes a font list offers.
int AaSmallerFontSize(int Size)
{
    // The sizes must stay in ascending order, since the last one below Size wins: 12 gives 11, 16
    // gives 14. Below the list the starting value stands, so 8 gives 7, and the result is at least
    // 1.
    static const int sizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    int smaller = std::max(1, Size - 1);
    for (int s : sizes)
        if (s < Size)
            smaller = s;
    return smaller;
}

} // namespace

void TaaExpFileForm::TakeBaseFont(const TFont& Base)
{
    const int own = Font().Size();
    // The base size is read relative to 12: with a dialog font of 9, a base of 12 keeps 9 and
    // scales nothing, while a base of 16 gives 12 and enlarges the form by 12/9.
    const int size = std::max(1, ssMulDiv(Base.Size(), own, 12));
    if (size != own && own > 0)
        ssScaleFormBy(this, size, own);
    ssSetFontFace(this, Base);
    TFont f = Font();
    f.SetSize(size);
    SetFont(f);
    TFont bar = rstMessageBar->Font();
    bar.SetSize(AaSmallerFontSize(size));
    rstMessageBar->SetFont(bar);
    // Measured after the fonts are set, as the caption's width depends on them. The box and the
    // message bar below are only ever enlarged, so a small font keeps the scaled layout.
    const QFontMetrics box(chkRunExcel->Font().ToQFont());
    const int boxWidth = box.horizontalAdvance(chkRunExcel->Caption()) + box.height() + 12;
    if (chkRunExcel->width() < boxWidth)
        chkRunExcel->SetWidth(boxWidth);
    const int barHeight = QFontMetrics(bar.ToQFont()).height() + 8;
    if (rstMessageBar->height() < barHeight)
        rstMessageBar->SetHeight(barHeight);
}

void TaaExpFileForm::TakeOwnerFont(const TFont& Owner)
{
    // A size of zero or less gives no usable ratio, so scaling is left out then; the font's name
    // and style are taken over all the same.
    const int own = Font().Size();
    if (own > 0 && Owner.Size() > 0 && Owner.Size() != own)
        ssScaleFormBy(this, Owner.Size(), own);
    ssSetFontNameAndStyle(this, Owner);
    // The labels keep their place; what stands right of them starts past
    // the widest one, and the dialog grows by what that moved.
    int widest = 0;
    for (TLabel* l : {lblDir, lblName, lblFileType})
        widest = std::max(widest, QFontMetrics(l->Font().ToQFont()).horizontalAdvance(l->Caption()));
    const int gap = std::max(4, QFontMetrics(Font().ToQFont()).averageCharWidth());
    const int left = lblDir->x() + widest + gap;
    // The shift can also be negative: with labels at 12, a widest caption of 80 and a gap of 8,
    // the fields move from 104 to 100 and the dialog becomes 4 narrower. All controls in the list
    // move by the same amount and so keep their distances.
    const int shift = left - edtDir->x();
    if (shift == 0)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{edtDir, edtName, cbbFileType, chkRunExcel, btnFolderDialog,
                                                      btnSave, btnCancel})
        w->move(w->x() + shift, w->y());
    for (TLabel* l : {lblDir, lblName, lblFileType})
        l->resize(widest, l->height());
    SetClientSize(width() + shift, height());
    // Comes after the resize because it reads the dialog's new width.
    rstMessageBar->SetWidth(width());
}

TaaExpFileForm::TaaExpFileForm(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("aaExpFileForm"));
    setProperty("QBClassName", QStringLiteral("TaaExpFileForm"));
    // The caller's position option places the dialog each time it opens
    // (centred by default), not where the user last left it.
    RemembersPosition = false;
    SetCaption(QStringLiteral("切り出し先の指定"));
    SetClientSize(520, 236);
    auto label = [this](const QString& Caption, int Y) {
        auto* l = new TLabel(this, this);
        l->SetCaption(Caption);
        l->SetBounds(12, Y + 3, 90, 18);
        return l;
    };
    lblDir = label(QStringLiteral("切り出し先"), 12);
    edtDir = new TssEdit(this, this);
    edtDir->SetName(QStringLiteral("edtDir"));
    edtDir->SetInputMode(imX_KonzaiHankakuStart);
    // This limits the folder alone, and the name field has the same limit. Their sum is checked in
    // btnSaveClick.
    edtDir->SetMaxLenMoji(kExportPathMax);
    edtDir->SetBounds(104, 12, 320, 24);
    btnFolderDialog = new TssButton(this, this);
    btnFolderDialog->SetName(QStringLiteral("btnFolderDialog"));
    btnFolderDialog->SetCaption(QStringLiteral("参照"));
    btnFolderDialog->SetBounds(432, 11, 76, 26);
    lblName = label(QStringLiteral("ファイル名"), 46);
    edtName = new TssEdit(this, this);
    edtName->SetName(QStringLiteral("edtName"));
    edtName->SetInputMode(imX_KonzaiHankakuStart);
    edtName->SetMaxLenMoji(kExportPathMax);
    edtName->SetBounds(104, 46, 320, 24);
    lblFileType = label(QStringLiteral("切り出し形式"), 80);
    cbbFileType = new TssComboBox(this, this);
    cbbFileType->SetName(QStringLiteral("cbbFileType"));
    cbbFileType->SetStyle(csDropDownList);
    cbbFileType->SetBounds(104, 80, 260, 24);
    chkRunExcel = new TssCheckBox(this, this);
    chkRunExcel->SetName(QStringLiteral("chkRunExcel"));
    chkRunExcel->SetCaption(AakRunExcel);
    chkRunExcel->SetBounds(104, 114, 300, 24);
    btnSave = new TssButton(this, this);
    btnSave->SetName(QStringLiteral("btnSave"));
    btnSave->SetCaption(QStringLiteral("保存"));
    btnSave->SetBounds(300, 150, 100, 30);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->SetBounds(408, 150, 100, 30);
    rstMessageBar = new TaaMessageBar(this, this);
    rstMessageBar->SetBounds(0, 196, 520, 40);

    btnFolderDialog->OnClick = [this](TObject*) { btnFolderDialogClick(); };
    edtName->OnExit = [this](TObject*) { edtNameExit(); };
    cbbFileType->OnChange = [this](TObject*) { cbbFileTypeChange(); };
    // FormShow also sets this box from the stored value; the flag keeps that from being taken for
    // the user's choice.
    chkRunExcel->OnClick = [this](TObject*) {
        if (fFilling)
            return;
        fRunExcel = chkRunExcel->Checked();
    };
    btnSave->OnClick = [this](TObject*) { btnSaveClick(); };
    btnCancel->OnClick = [this](TObject*) {
        SetModalResult(mrCancel);
    };
    // The state of the input method is noted at each key typed into the name. A successful save
    // stores it beside the folder, and the next FormShow picks the field's input mode by it.
    edtName->OnKeyPress = [this](TObject*, char16_t&) {
        HIMC c = ImmGetContext(edtName);
        fImeUse = ImmGetOpenStatus(c);
        ImmReleaseContext(edtName, c);
    };
}

TaaExpFileForm::~TaaExpFileForm()
{
    DoDestroy();
}

// The inverse of ItemOfKind, and both must match the order of the items filled in FormShow.
// Without the workbook the list starts at tab text, so item 1 is CSV instead of tab text.
TaaExportFileType TaaExpFileForm::KindOfItem(int Index) const
{
    if (fExcludeExcel)
        return Index == 0 ? aaexptpTabText : aaexptpCSV;
    return Index == 0 ? aaexptpExcel : (Index == 1 ? aaexptpTabText : aaexptpCSV);
}

int TaaExpFileForm::ItemOfKind(TaaExportFileType Kind) const
{
    if (fExcludeExcel)
        return Kind == aaexptpTabText ? 0 : 1;
    // The full list relies on the enum's values running in list order: workbook 0, tab text 1, CSV
    // 2.
    return int(Kind);
}

void TaaExpFileForm::ResetMessageBar()
{
    rstMessageBar->SetImageType(TssMsgBarImageType::itHeart);
    rstMessageBar->SetCaption(AakMsgGuide);
}

void TaaExpFileForm::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Filling the list must not count as the user's change of kind.
    fFilling = true;
    cbbFileType->Clear();
    if (fExcludeExcel) {
        // A kind that is no longer on the list would have no item to select, so it falls back to
        // CSV.
        if (fFileType == aaexptpExcel)
            fFileType = aaexptpCSV;
        cbbFileType->SetItems({QStringLiteral("タブ区切りテキスト形式(*.txt)"), QStringLiteral("CSV形式(*.csv)")});
        fRunExcel = false;
        chkRunExcel->setVisible(false);
        // With no key the folder comes from the caller's setting, and btnSaveClick remembers
        // nothing.
        fSaveEnvKey.clear();
    } else {
        cbbFileType->SetItems({QStringLiteral("エクセル形式(*.xls)"), QStringLiteral("タブ区切りテキスト形式(*.txt)"),
                               QStringLiteral("CSV形式(*.csv)")});
    }
    QString dir = fOutPutDir;
    if (!fSaveEnvKey.isEmpty()) {
        // With a key the caller's folder is dropped, even when the registry holds none; the
        // documents folder then steps in below.
        dir.clear();
        try {
            TssVRMRegistry reg(QStringLiteral("COMMON"));
            reg.SetRootKey(HKEY_CURRENT_USER);
            // Opened without creating, so merely showing the dialog leaves no key behind.
            if (reg.KeyExists(AaRegistryKey(fSaveEnvKey)) && reg.OpenKey(AaRegistryKey(fSaveEnvKey), false)) {
                if (reg.ValueExists(QStringLiteral("CUTOUT")))
                    dir = reg.ReadString(QStringLiteral("CUTOUT"));
                if (reg.ValueExists(QStringLiteral("IMEMODE")))
                    fImeUse = reg.ReadBool(QStringLiteral("IMEMODE"));
                reg.CloseKey();
            }
        } catch (const std::exception&) {
            // Nothing remembered: the dialog starts empty.
        }
    }
    cbbFileType->SetItemIndex(ItemOfKind(fFileType));
    chkRunExcel->SetChecked(fRunExcel);
    // Lowered only after the item and the tick are set, as their change handlers test it.
    fFilling = false;
    dir = AaWithTrailingDelimiter(dir);
    edtDir->SetText(dir);
    // (the input mode first: setting it empties the field)
    edtName->SetInputMode(fImeUse ? imX_Konzai : imX_KonzaiHankakuStart);
    edtName->SetText(fFileName);
    ResetMessageBar();
    // Network folders are taken unprobed. For others, a text that has no folder form counts as
    // missing. Only a lack of rights is reported; every unusable folder empties the field, which
    // leads into the fallback below.
    if (!dir.isEmpty() && !AaIsNetworkPath(dir)) {
        const int state = AaIsFolderForm(dir) ? AaFolderState(dir) : 2;
        if (state == 3)
            AaExportError(AakMsgRights.arg(QDir::toNativeSeparators(dir)));
        if (state != 0)
            edtDir->SetText(QString());
    }
    // With no usable folder the documents folder is put in and the browser opens at once.
    // Cancelling it keeps that folder, and the focus goes to the name field either way.
    if (edtDir->Text().isEmpty()) {
        edtDir->SetText(AaWithTrailingDelimiter(GetMyDocumentsFolder()));
        btnFolderDialogClick();
    }
    edtName->SetFocus();
}

// Hands the field texts over on closing, as the controls may hold edits that no handler has taken
// up; RunForm reads these members after ShowModal.
void TaaExpFileForm::FormClose(TObject* Sender, TCloseAction& Action)
{
    fOutPutDir = edtDir->Text();
    fFileName = edtName->Text();
    TFMWGPR_031::FormClose(Sender, Action);
}

void TaaExpFileForm::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = focusWidget();
    // The dialog closes by ｷｬﾝｾﾙ or its window's close button only: Esc,
    // which the screen base takes for ｷｬﾝｾﾙ, does nothing here.
    if (Key == VK_ESCAPE && Shift.Empty()) {
        Key = 0;
        return;
    }
    // The folder button has no F1 move of its own, and takes none from the
    // screen base either.
    if (Key == VK_F1 && Shift.Empty() && f == btnFolderDialog) {
        Key = 0;
        return;
    }
    if ((Key == VK_RETURN || Key == VK_F1) && Shift.Empty() && f != btnFolderDialog) {
        // Enter on a button presses it, as everywhere.
        if (Key == VK_RETURN && (f == btnSave || f == btnCancel)) {
            TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
            return;
        }
        // The move clears Key when it found a target. If it did not, the key is still set and goes
        // on to the screen base.
        MoveFocusByKey(f, Key);
        if (Key == 0)
            return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// Enter goes forward through folder, name, kind, run box and save; F1 goes the same way back, and
// from the folder round to the cancel button. Enter on the two closing buttons never gets here,
// because FormKeyDown hands it to the base.
void TaaExpFileForm::MoveFocusByKey(QWidget* Sender, Word& Key)
{
    QWidget* to = nullptr;
    const bool enter = Key == VK_RETURN;
    // The run box is passed over where it is hidden.
    const bool runBox = !fExcludeExcel;
    if (Sender == edtDir)
        to = enter ? static_cast<QWidget*>(edtName) : btnCancel;
    else if (Sender == edtName)
        to = enter ? static_cast<QWidget*>(cbbFileType) : edtDir;
    else if (Sender == cbbFileType)
        to = enter ? (runBox ? static_cast<QWidget*>(chkRunExcel) : btnSave) : edtName;
    else if (Sender == chkRunExcel)
        to = enter ? static_cast<QWidget*>(btnSave) : cbbFileType;
    else if (Sender == btnSave && !enter)
        to = runBox ? static_cast<QWidget*>(chkRunExcel) : cbbFileType;
    else if (Sender == btnCancel && !enter)
        to = btnSave;
    // Key stays untouched for a control without a target, which tells the caller that nothing
    // moved.
    if (!to)
        return;
    Key = 0;
    to->setFocus();
}

void TaaExpFileForm::edtNameExit()
{
    const QString name = ExportFileNameForKind(edtName->Text(), fFileType);
    edtName->SetText(name);
    fFileName = name;
}

void TaaExpFileForm::cbbFileTypeChange()
{
    if (fFilling)
        return;
    const TaaExportFileType kind = KindOfItem(cbbFileType->ItemIndex());
    if (kind == fFileType)
        return;
    fFileType = kind;
    // Runs the name through the same rule as leaving the field, so "DATA.XLS" becomes "DATA.CSV"
    // on a change to CSV. fFileType must be set before this.
    edtNameExit();
}

void TaaExpFileForm::btnFolderDialogClick()
{
    TQBSaveFileRequest req;
    req.Title = QStringLiteral("ファイル名の変更");
    if (fExcludeExcel)
        req.Filter = QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|CSVﾌｧｲﾙ(*.csv)|*.csv|すべてのﾌｧｲﾙ(*.*)|*.*");
    else
        req.Filter = QStringLiteral("Microsoft Excel ﾌﾞｯｸ(*.xls)|*.xls|ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|CSVﾌｧｲﾙ(*.csv)|*.csv|"
                                    "すべてのﾌｧｲﾙ(*.*)|*.*");
    // The dialog wants the extension without its dot: ".XLS" becomes "xls".
    req.DefaultExt = ExportFileExtension(fFileType).mid(1).toLower();
    // The list opens on the chosen kind; without the workbook it starts at tab text.
    req.FilterIndex = int(fFileType) + (fExcludeExcel ? 0 : 1);
    req.OverwritePrompt = true;
    req.CreatePrompt = true;
    // Repeats only after a folder without write right. The fields are unchanged then, so the
    // dialog opens again on the former folder and name.
    for (;;) {
        const QString local = AaLocalFolder(edtDir->Text());
        req.InitialDir = QFileInfo(local).isDir() ? local : QDir::currentPath();
        req.FileName = QFileInfo(edtName->Text()).fileName();
        if (!RunSaveFileDialog(req) || req.FileName.isEmpty())
            break;
        const QFileInfo chosen(req.FileName);
        const QString folder = AaWithTrailingDelimiter(QDir::cleanPath(chosen.absolutePath()));
        // Only the missing right is refused here; a folder unusable for other reasons is caught by
        // btnSaveClick.
        if (AaFolderState(folder) == 3) {
            AaExportError(AakMsgRights.arg(QDir::toNativeSeparators(folder)));
            continue;
        }
        edtName->SetText(chosen.fileName());
        fOutPutDir = folder;
        edtDir->SetText(folder);
        break;
    }
    ResetMessageBar();
    btnSave->SetEnabled(true);
    if (isVisible())
        btnSave->SetFocus();
}

void TaaExpFileForm::btnSaveClick()
{
    // The name stands as the user left it: the kind's extension came with
    // leaving the name field, and a name chosen in 参照 is taken as chosen.
    const QString name = edtName->Text();
    const QString upper = name.toUpper();
    // A bare extension is what edtNameExit makes of an empty field, so it counts as no name.
    if (name.isEmpty() || upper == u".XLS" || upper == u".TXT" || upper == u".CSV") {
        edtName->SetFocus();
        return;
    }
    QString dir = edtDir->Text();
    if (!AaIsFolderForm(dir)) {
        AaExportError(AakMsgFolder);
        return;
    }
    // The delimiter is added before the length is measured, because folder and name are later
    // joined without one and it counts towards the limit.
    dir = AaWithTrailingDelimiter(dir);
    edtDir->SetText(dir);
    if (dir.size() + name.size() > kExportPathMax) {
        AaExportError(AakMsgTooLong);
        return;
    }
    // A network folder is not probed beforehand; trouble with it shows up when the file is
    // written.
    if (!AaIsNetworkPath(dir)) {
        const int state = AaFolderState(dir);
        if (state == 1) {
            AaExportError(AakMsgDrive);
            return;
        }
        if (state == 2) {
            AaExportError(AakMsgFolder);
            return;
        }
        if (state == 3) {
            AaExportError(AakMsgRights.arg(QDir::toNativeSeparators(dir)));
            return;
        }
    }
    // Stored only after all checks have passed.
    fOutPutDir = dir;
    // Both buttons are off while the export runs, so it can be neither started twice nor cancelled
    // halfway. They come back on success and on failure.
    btnSave->SetEnabled(false);
    btnCancel->SetEnabled(false);
    const bool ok = ExportToFile();
    btnSave->SetEnabled(true);
    btnCancel->SetEnabled(true);
    if (!ok) {
        ResetMessageBar();
        return;
    }
    // The folder is remembered only after a file was really written, and here the key is created
    // if it does not exist yet.
    if (!fSaveEnvKey.isEmpty()) {
        try {
            TssVRMRegistry reg(QStringLiteral("COMMON"));
            reg.SetRootKey(HKEY_CURRENT_USER);
            if (reg.OpenKey(AaRegistryKey(fSaveEnvKey), true)) {
                reg.WriteString(QStringLiteral("CUTOUT"), edtDir->Text());
                reg.WriteBool(QStringLiteral("IMEMODE"), fImeUse);
                reg.CloseKey();
            }
        } catch (const std::exception&) {
            // The file is written; only the remembered folder is lost.
        }
    }
    SetModalResult(mrOk);
}

bool TaaExpFileForm::ConfirmOverwrite(const QString& Target)
{
    const QString local = ToLocalPath(Target);
    const QFileInfo fi(local);
    if (!fi.exists())
        return true;
    const QString q = QStringLiteral("ファイル %1 は、既にディスク上に存在します。\n上書きしますか?").arg(QDir::toNativeSeparators(Target));
    // Any answer but Yes keeps the old file and makes the export return false without a further
    // message.
    if (ShowTitledMessageDialog(QStringLiteral("ファイルの上書きの確認"), q, {dbkYes, dbkNo}, dbkYes, mtConfirmation) != dmrYes)
        return false;
    // The old file is replaced only once the new one is complete.
    if (!CanReplaceFile(local)) {
        // The refusal can have two causes: if a new file can still be made in the folder, the old
        // file itself is held open; otherwise the rights are missing.
        if (AaFolderState(fi.absolutePath()) == 0)
            AaExportError(AakMsgInUse);
        else
            AaExportError(AakMsgRights.arg(QDir::toNativeSeparators(fi.absolutePath())));
        return false;
    }
    return true;
}

void TaaExpFileForm::OpenInSpreadsheet(const QString& FileName)
{
    rstMessageBar->SetImageType(TssMsgBarImageType::itNone);
    rstMessageBar->SetCaption(fRunExcel ? QStringLiteral("Ｅｘｃｅｌを起動しています...") : QStringLiteral("処理中です..."));
    rstMessageBar->repaint();
    // The written file, whatever its kind, goes to the spreadsheet program;
    // when none can take it the file counts as written all the same.
    if (!OpenInSpreadsheetProgram(ToLocalPath(FileName))) {
        AaExportError(AakMsgNoExcel);
        rstMessageBar->SetImageType(TssMsgBarImageType::itHeart);
    }
}

bool TaaExpFileForm::WriteKind(const QString& Target)
{
    if (fFileType == aaexptpExcel)
        return ExportToSpreadsheet(Target);
    // The whole content is built in memory and written in one atomic step, so a failed write
    // leaves no half-written target.
    const QByteArray bytes = fFileType == aaexptpCSV ? ExportCsvBytes(*fSrcData) : ExportTabTextBytes(*fSrcData, fAllQuote);
    QString error;
    if (!WriteFileAtomically(ToLocalPath(Target), bytes, &error)) {
        AaExportError(AakMsgSave);
        return false;
    }
    if (fRunExcel)
        OpenInSpreadsheet(Target);
    return true;
}

bool TaaExpFileForm::ExportToFile()
{
    // btnSaveClick has already ended the folder with a delimiter, so plain joining gives a full
    // path.
    const QString target = edtDir->Text() + edtName->Text();
    if (!ConfirmOverwrite(target))
        return false;
    return WriteKind(target);
}

bool TaaExpFileForm::ExportToSpreadsheet(const QString& Target)
{
    // The workbook is the one the spreadsheet program saves from the CSV
    // form of the rows. That CSV is written first, as <base>.csv in the
    // temporary folder, and goes only once the workbook stands in its
    // place: after a failure it stays there for the user. The program's
    // profile and its output live in a folder of their own that goes in
    // every case; the target is replaced only by a complete workbook.
    // The sheet is named after the CSV file: the target's name, cut to
    // the 31 characters a sheet name may have.
    const QString base = QFileInfo(ToLocalPath(Target)).completeBaseName().left(31);
    const QString temp = QDir(GetTempFolder()).filePath(base + QStringLiteral(".csv"));
    if (!WriteFileAtomically(temp, ExportCsvBytes(*fSrcData))) {
        AaExportError(AakMsgTemp);
        return false;
    }
    rstMessageBar->SetImageType(TssMsgBarImageType::itNone);
    rstMessageBar->SetCaption(fRunExcel ? QStringLiteral("Ｅｘｃｅｌを起動しています...") : QStringLiteral("処理中です..."));
    rstMessageBar->repaint();
    // Tested only after the CSV is written, so a user without the program still finds the rows in
    // the temporary folder.
    if (SpreadsheetProgram().isEmpty()) {
        AaExportError(AakMsgNoExcel);
        return false;
    }
    // The folder and all its contents are deleted when this object goes out of scope, on the early
    // returns too. The output gets a subfolder so that it does not mix with the profile files.
    QTemporaryDir work(QDir(GetTempFolder()).filePath(QStringLiteral("qbxlsXXXXXX")));
    const QString outDir = work.isValid() ? QDir(work.path()).filePath(QStringLiteral("out")) : QString();
    if (!work.isValid() || !QDir().mkpath(outDir)) {
        AaExportError(AakMsgTemp);
        return false;
    }
    QString workbook;
    switch (ConvertCsvToWorkbook(temp, outDir, work.path(), &workbook, fAutoFit)) {
    case TSheetConversion::Done:
        break;
    case TSheetConversion::NoFile:
        // The program ran but saved nothing.
        AaExportError(AakMsgSave);
        return false;
    case TSheetConversion::NoProgram:
    case TSheetConversion::Failed:
        AaExportError(AakMsgNoExcel);
        return false;
    }
    // The workbook must be copied out before the function returns, as its folder goes with it.
    if (!CopyFileAtomically(workbook, ToLocalPath(Target))) {
        AaExportError(AakMsgSave);
        return false;
    }
    QFile::remove(temp);
    if (fRunExcel)
        OpenInSpreadsheet(Target);
    return true;
}

// ---- the network variant ------------------------------------------------------------

TaaxExpNetworkForm::TaaxExpNetworkForm(TComponent* AOwner) : TaaExpFileForm(AOwner)
{
    setProperty("QBClassName", QStringLiteral("TaaxExpNetworkForm"));
}

namespace {

// Moves From over To: a rename where both lie on one file system (the old
// file is replaced in one step); otherwise the bytes are written beside To
// and renamed into place, then From is removed. False (To untouched, From
// kept) on any failure.
bool AaMoveReplacing(const QString& From, const QString& To)
{
    std::error_code ec;
    // The error_code form reports failure without throwing. A rename across file systems fails,
    // and the copy below then takes over.
    std::filesystem::rename(std::filesystem::path(From.toStdString()), std::filesystem::path(To.toStdString()), ec);
    if (!ec)
        return true;
    QFile src(From);
    if (!src.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = src.readAll();
    src.close();
    if (!WriteFileAtomically(To, bytes))
        return false;
    // To is complete by now, so a From that cannot be removed does not count as a failure.
    QFile::remove(From);
    return true;
}

}  // namespace

bool TaaxExpNetworkForm::ExportToFile()
{
    // Without a temporary folder this works exactly like the plain dialog.
    if (fTempDir.isEmpty())
        return TaaExpFileForm::ExportToFile();
    const QString tempTarget = AaWithTrailingDelimiter(fTempDir) + edtName->Text();
    // A file left by an earlier try is removed first, so that the overwrite question does not come
    // up for the temporary file. If it cannot be removed, ConfirmOverwrite deals with it.
    QFile::remove(ToLocalPath(tempTarget));
    // The written file is opened only once it stands in its place.
    const bool run = fRunExcel;
    fRunExcel = false;
    const bool written = ConfirmOverwrite(tempTarget) && WriteKind(tempTarget);
    // Put back on success and on failure, since both the opening below and the value RunForm hands
    // back depend on it.
    fRunExcel = run;
    if (!written)
        return false;
    const QString target = edtDir->Text() + edtName->Text();
    // The question about the real target comes only once the new file is complete. After a No the
    // temporary file stays, and the next try under the same name removes it.
    if (!ConfirmOverwrite(target))
        return false;
    if (!AaMoveReplacing(ToLocalPath(tempTarget), ToLocalPath(target))) {
        AaExportError(AakMsgSave);
        return false;
    }
    if (fRunExcel)
        OpenInSpreadsheet(target);
    return true;
}
