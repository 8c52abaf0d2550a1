/*
 * Runs the dialog that writes master data to CSV files and reads it back in. The constructor
 * builds an export and an import panel as two tab pages; FormShow then keeps both or moves one
 * onto the form, depending on the menu entry. An export run goes through the ticked kinds, and
 * ExportKind asks for a file, lets DMIMPEXPTEXT write it and records it in the operation log. An
 * import loads the chosen file through DMIMPEXPTEXT and hands over to a second form. The mck kind
 * numbers tie it together: they index the control arrays and select the data.
 */
#include "links/QBIMPEXPTEXT.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "util/TDM_001.h"
#include "links/QBCFIMPTEXT.h"
#include "links/QBDMIMPEXPTEXT.h"
#include "masters/QBImpBankCpnyBrof.h"
#include "links/QBSLEXPITEM.h"
#include "controls/ssPageControl.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBDialogs.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <QDir>
#include <QGroupBox>
#include <QFileInfo>
#include <memory>

namespace {

// Shared by all instances of the form. While it is empty, btnItiranClick opens the real selection
// form.
TFMQBIMPEXPTEXT::TRecordChoiceFunc RecordChoiceFunc;

// The kinds in the order of the export panel's rows.
constexpr int kRowKinds[] = {mckToku, mckSire, mckGrup, mckGods, mckCskz, mckBank};
// The order in which a run writes the ticked kinds.
constexpr int kRunKinds[] = {mckToku, mckSire, mckGrup, mckGods, mckBank, mckCskz};

// Besides the captions, this gives the file name first proposed in ExportKind and the text of its
// wait message. An unknown kind gives an empty string.
QString KindName(int Kind)
{
    switch (Kind) {
    case mckToku: return QStringLiteral("得意先");
    case mckSire: return QStringLiteral("仕入先");
    case mckGods: return QStringLiteral("商品");
    case mckGrup: return QStringLiteral("商品組");
    case mckCskz: return QStringLiteral("仕入先の振込元・振込先口座");
    case mckBank: return QStringLiteral("銀行・支店");
    default: return QString();
    }
}

// Suppliers and supplier accounts share the default caption, as both are chosen by supplier.
QString AllCaption(int Kind)
{
    switch (Kind) {
    case mckToku: return QStringLiteral("すべての得意先");
    case mckGods: return QStringLiteral("すべての商品");
    case mckGrup: return QStringLiteral("すべての商品組");
    default: return QStringLiteral("すべての仕入先");
    }
}

}  // namespace

void TFMQBIMPEXPTEXT::SetRecordChoiceFunc(TRecordChoiceFunc Func)
{
    RecordChoiceFunc = std::move(Func);
}

TFMQBIMPEXPTEXT::TFMQBIMPEXPTEXT(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBIMPEXPTEXT"));
    SetCaption(QStringLiteral("基本情報の切り出し"));
    // Enter walks the dialog, over its buttons too: 実行 and the lists are
    // pressed with Space or a click.
    EnterPressesButton = false;
    pnlTop = new TPanel(this, this);
    pnlTop->SetName(QStringLiteral("pnlTop"));
    pnlTop->SetBounds(0, 0, 560, 36);
    pnlTitle = new TPanel(this, pnlTop);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlTitle->SetBounds(8, 6, 544, 24);
    pnlTitle->Alignment = TAlignment::taLeftJustify;
    // The two panels are the pages of one page control; a menu entry of
    // its own puts its panel onto the form instead (FormShow).
    pgcMain = new TssPageControl(this, this);
    pgcMain->SetName(QStringLiteral("pgcMain"));
    tabKiridashi = new TssTabSheet(this, pgcMain);
    tabKiridashi->SetName(QStringLiteral("tabKiridashi"));
    tabKiridashi->SetPageControl(pgcMain);
    tabKiridashi->SetCaption(QStringLiteral("切り出し"));
    tabTorikomi = new TssTabSheet(this, pgcMain);
    tabTorikomi->SetName(QStringLiteral("tabTorikomi"));
    tabTorikomi->SetPageControl(pgcMain);
    tabTorikomi->SetCaption(QStringLiteral("取り込み"));
    pnlExport = new TPanel(this, tabKiridashi);
    pnlExport->SetName(QStringLiteral("pnlExport"));
    pnlExport->SetBevelOuter(TPanelBevel::bvNone);
    const int rowH = 44;
    // Six rows of 44 and 60 for the buttons make 324. The buttons start at 6 * 44 + 16 = 280 and
    // end at 310.
    pnlExport->SetBounds(0, 0, 560, 6 * rowH + 60);

    QWidget* last = nullptr;
    // Links each control to the one passed before it, so the order of the chain calls is the tab
    // order. The first call has no predecessor and is just remembered.
    auto chain = [&last, this](QWidget* w) {
        if (last)
            setTabOrder(last, w);
        last = w;
    };
    // Each pass makes one row and files its controls under the kind, not the row number, so the
    // row order can change without touching the handlers.
    for (int row = 0; row < 6; ++row) {
        const int kind = kRowKinds[row];
        const int top = 8 + row * rowH;
        auto* cbx = new TCheckBox(this, pnlExport);
        cbx->SetCaption(kind == mckCskz ? QStringLiteral("仕入先の振込元・振込先口座") : KindName(kind));
        cbx->setGeometry(12, top + 10, 190, 20);
        cbx->setProperty("tag", kind);
        chain(cbx);
        switch (kind) {
        case mckToku: cbxToku = cbx; cbx->SetName(QStringLiteral("cbxToku")); break;
        case mckSire: cbxSire = cbx; cbx->SetName(QStringLiteral("cbxSire")); break;
        case mckGrup: cbxGrup = cbx; cbx->SetName(QStringLiteral("cbxGrup")); break;
        case mckGods: cbxGods = cbx; cbx->SetName(QStringLiteral("cbxGods")); break;
        case mckCskz: cbxCSKZ = cbx; cbx->SetName(QStringLiteral("cbxCSKZ")); break;
        default: cbxBank = cbx; cbx->SetName(QStringLiteral("cbxBank")); break;
        }
        if (kind == mckBank)
            continue;  // banks and branches go out whole
        auto* gb = new QGroupBox(pnlExport);
        gb->setObjectName(QStringLiteral("gbGrup%1").arg(kind));
        gb->setGeometry(206, top, 342, rowH - 6);
        gbGrup[kind] = gb;
        auto* all = new TRadioButton(this, gb);
        all->SetName(QStringLiteral("rbAll%1").arg(kind));
        all->SetCaption(AllCaption(kind));
        all->setGeometry(8, 9, 140, 20);
        // Every row starts on "all"; the ALLSELECT flags set in btnKiriOKClick stay true until the
        // user picks single records.
        all->SetChecked(true);
        auto* one = new TRadioButton(this, gb);
        one->SetName(QStringLiteral("rbKobetu%1").arg(kind));
        one->SetCaption(QStringLiteral("個別指定"));
        one->setGeometry(152, 9, 90, 20);
        auto* list = new TButton(this, gb);
        list->SetName(QStringLiteral("btnItiran%1").arg(kind));
        list->SetCaption(QStringLiteral("一覧"));
        list->setGeometry(250, 6, 84, 26);
        rbAll[kind] = all;
        rbKobetu[kind] = one;
        btnItiran[kind] = list;
        chain(all);
        chain(one);
        chain(list);
        // The kind is captured by value because the handler runs long after the loop variable is
        // gone.
        cbx->OnClick = [this, kind](TObject*) { ApplyEnabling(kind); };
        // Choosing "個別指定" opens the record choice at once.
        QObject::connect(one, &QRadioButton::toggled, this, [this, kind](bool On) {
            // The signal comes for switching off as well, so this line also disables the list
            // button when the user returns to "all".
            btnItiran[kind]->setEnabled(On && KindCheck(kind)->Checked());
            if (On && !FChoosing)
                btnItiranClick(kind);
        });
        list->OnClick = [this, kind](TObject*) { btnItiranClick(kind); };
    }
    btnKiriOK = new TButton(this, pnlExport);
    btnKiriOK->SetName(QStringLiteral("btnKiriOK"));
    btnKiriOK->SetCaption(QStringLiteral("実行"));
    btnKiriOK->setGeometry(356, 6 * rowH + 16, 90, 30);
    btnKiriOK->OnClick = [this](TObject*) { btnKiriOKClick(); };
    btnKiriCancel = new TButton(this, pnlExport);
    btnKiriCancel->SetName(QStringLiteral("btnKiriCancel"));
    btnKiriCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnKiriCancel->Cancel = true;
    btnKiriCancel->setGeometry(456, 6 * rowH + 16, 90, 30);
    btnKiriCancel->OnClick = [this](TObject*) { Close(); };
    chain(btnKiriOK);
    chain(btnKiriCancel);

    pnlImport = new TPanel(this, tabTorikomi);
    pnlImport->SetName(QStringLiteral("pnlImport"));
    pnlImport->SetBevelOuter(TPanelBevel::bvNone);
    pnlImport->SetBounds(0, 0, 560, pnlExport->height());
    auto* gbx = new QGroupBox(pnlImport);
    gbx->setObjectName(QStringLiteral("gbxTorikomi"));
    // Six options 34 apart need 6 * 34 + 16 = 220. The last one starts at 8 + 5 * 34 = 178 and
    // ends at 202, inside the box.
    gbx->setGeometry(12, 8, 536, 6 * 34 + 16);
    // the order on screen; the numbers are the kinds
    const int importKinds[] = {mckToku, mckSire, mckGrup, mckGods, mckBank, mckCskz};
    QWidget* lastImp = nullptr;
    for (int i = 0; i < 6; ++i) {
        const int kind = importKinds[i];
        auto* rb = new TRadioButton(this, gbx);
        rb->SetName(QStringLiteral("rbTorikomi%1").arg(kind));
        rb->SetCaption(KindName(kind));
        rb->setGeometry(16, 8 + i * 34, 400, 24);
        rb->setProperty("tag", kind);
        // Indexed by kind, which lets btnToriOKClick take the loop index of the checked button as
        // the kind to import.
        rbTorikomi[kind] = rb;
        if (lastImp)
            setTabOrder(lastImp, rb);
        lastImp = rb;
    }
    // One option is checked from the start, so the run button has a kind to work on without a
    // further click.
    rbTorikomi[mckToku]->SetChecked(true);
    btnToriOK = new TButton(this, pnlImport);
    btnToriOK->SetName(QStringLiteral("btnToriOK"));
    btnToriOK->SetCaption(QStringLiteral("実行"));
    btnToriOK->setGeometry(356, 6 * rowH + 16, 90, 30);
    btnToriOK->OnClick = [this](TObject*) { btnToriOKClick(); };
    btntoriCancel = new TButton(this, pnlImport);
    btntoriCancel->SetName(QStringLiteral("btntoriCancel"));
    btntoriCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btntoriCancel->Cancel = true;
    btntoriCancel->setGeometry(456, 6 * rowH + 16, 90, 30);
    btntoriCancel->OnClick = [this](TObject*) { Close(); };
    setTabOrder(lastImp, btnToriOK);
    setTabOrder(btnToriOK, btntoriCancel);
    // The page control fits a panel on each page: the tabs and the border
    // come on top of the panel's size.
    pgcMain->setGeometry(0, pnlTop->height(), 600, 600);
    // The size of 600 by 600 is provisional and serves to measure the frame. If the page came out
    // as 590 by 565, the frame would be 10 by 35 and the control would become 570 by 359 around
    // the 560 by 324 panel.
    const TRect page = pgcMain->DisplayRect();
    pgcMain->setGeometry(0, pnlTop->height(), 600 - page.Width() + pnlExport->width(),
                         600 - page.Height() + pnlExport->height());
    pgcMain->SetActivePage(tabKiridashi);
    SetClientSize(pgcMain->width(), pnlTop->height() + pgcMain->height());

    // No kind is ticked yet, so this greys out the option groups. It has to follow the loop above,
    // which creates the controls it touches.
    for (int kind : kRowKinds)
        ApplyEnabling(kind);
    // The form is the owner of the data module, so the destructor does not delete it. DoCreate
    // comes last, when the controls and the module exist.
    DMIMPEXPTEXT = new TDMIMPEXPTEXT(this);
    DoCreate();
}

TFMQBIMPEXPTEXT::~TFMQBIMPEXPTEXT()
{
    DoDestroy();
}

void TFMQBIMPEXPTEXT::Execute()
{
    ShowModal();
}

// Returns the banks check box for any kind not listed, so the result is not null after
// construction, but a wrong kind is not noticed here.
TCheckBox* TFMQBIMPEXPTEXT::KindCheck(int Kind) const
{
    switch (Kind) {
    case mckToku: return cbxToku;
    case mckSire: return cbxSire;
    case mckGrup: return cbxGrup;
    case mckGods: return cbxGods;
    case mckCskz: return cbxCSKZ;
    default: return cbxBank;
    }
}

void TFMQBIMPEXPTEXT::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    const QString id = MenuString();
    // 1 is export alone, 2 is import alone, and any other menu id gives 0, both panels. ShowPanel
    // and FormKeyDown depend on this value, so it is set before anything else here uses it.
    FPanelMode = id == QStringLiteral("I9_1") ? 1 : id == QStringLiteral("I9_2") ? 2 : 0;
    SetCaption(FPanelMode == 1   ? QStringLiteral("基本情報の切り出し")
               : FPanelMode == 2 ? QStringLiteral("基本情報の取り込み")
                                 : QStringLiteral("基本情報の取り込み（切り出し）"));
    if (FPanelMode == 0) {
        // Both pages, switched by their tabs, F6 or Ctrl+Tab; no title.
        pnlTop->setVisible(false);
        pgcMain->move(0, 0);
        SetClientSize(pgcMain->width(), pgcMain->height());
    } else {
        // The one panel stands on the form itself, under the title.
        TPanel* panel = FPanelMode == 1 ? pnlExport : pnlImport;
        pnlTop->setVisible(true);
        // The empty page control would otherwise stay on the form in the place the panel now
        // takes.
        pgcMain->setVisible(false);
        panel->SetParent(this);
        panel->SetBounds(0, pnlTop->height(), panel->width(), panel->height());
        // Qt hides a widget when its parent changes, so the panel has to be shown again after the
        // move.
        panel->setVisible(true);
        SetClientSize(panel->width(), pnlTop->height() + panel->height());
    }
    pnlTop->SetColor(pnlImport->Color());
    // Takes the caption set above, so the title and the window text agree; the order of the two
    // steps matters.
    pnlTitle->SetCaption(QStringLiteral(" ") + Caption());
    for (int kind : kRowKinds)
        if (kind != mckBank)
            ApplyEnabling(kind);
    ShowPanel(FPanelMode == 2);
}

// With a single panel there is no page to switch, and the call just sets the focus. With both, the
// page is switched first so that the control is visible when it gets the focus.
void TFMQBIMPEXPTEXT::ShowPanel(bool Import)
{
    if (FPanelMode == 0)
        pgcMain->SetActivePage(Import ? tabTorikomi : tabKiridashi);
    if (Import)
        rbTorikomi[mckToku]->setFocus();
    else
        cbxToku->setFocus();
}

void TFMQBIMPEXPTEXT::ApplyEnabling(int Kind)
{
    // Banks have no option group, since the constructor skips those controls for them. The check
    // lets callers loop over all kinds.
    if (Kind < mckToku || Kind > mckCskz)
        return;
    const bool on = KindCheck(Kind)->Checked();
    gbGrup[Kind]->setEnabled(on);
    rbAll[Kind]->setEnabled(on);
    rbKobetu[Kind]->setEnabled(on);
    // The list button needs both conditions: the kind is ticked and single records are chosen.
    // Ticking a kind again therefore restores the button to match the option still selected.
    btnItiran[Kind]->setEnabled(on && rbKobetu[Kind]->Checked());
}

// Runs from the list button and from choosing single records. The choice is kept in DMIMPEXPTEXT
// under the kind and read back from there after the dialog.
void TFMQBIMPEXPTEXT::btnItiranClick(int Kind)
{
    if (RecordChoiceFunc) {
        RecordChoiceFunc(Kind, DMIMPEXPTEXT);
    } else {
        std::unique_ptr<TFMQBSLEXPITEM> f(new TFMQBSLEXPITEM(this));
        f->SetMenuString(MenuString());
        f->Execute(Kind, DMIMPEXPTEXT);
    }
    const QStringList* chosen = DMIMPEXPTEXT->ChosenCodes(Kind);
    // An empty choice would mean exporting nothing, so the row goes back to "all". A null pointer,
    // meaning no list for the kind, leaves the options as they are.
    if (chosen && chosen->isEmpty()) {
        // The flag keeps the toggled handler from opening the list again while the code itself
        // changes the options.
        FChoosing = true;
        rbAll[Kind]->SetChecked(true);
        FChoosing = false;
        // Leaving single records has just disabled the list button, so the focus is moved to a
        // control that can hold it.
        rbAll[Kind]->setFocus();
    }
}

// Collects the ticked kinds, checks the permission once and exports one kind after the other.
// Nothing is asked or written when no kind is ticked.
void TFMQBIMPEXPTEXT::btnKiriOKClick()
{
    QList<int> kinds;
    for (int kind : kRunKinds)
        if (KindCheck(kind)->Checked())
            kinds << kind;
    if (kinds.isEmpty())
        return;
    // Writing masters out is an output of the menu: the role must allow it.
    if (!CanOutputMenu(MenuString())) {
        ErrorMessage(QStringLiteral("基本情報を切り出す権限がありません。"));
        return;
    }
    // The flags are set for all five kinds, ticked or not, so no value of an earlier run is left.
    // They must be in place before ExportKind calls DBTOCSV.
    DMIMPEXPTEXT->ALLSELECT_TOKU = rbAll[mckToku]->Checked();
    DMIMPEXPTEXT->ALLSELECT_SIRE = rbAll[mckSire]->Checked();
    DMIMPEXPTEXT->ALLSELECT_GRUP = rbAll[mckGrup]->Checked();
    DMIMPEXPTEXT->ALLSELECT_GODS = rbAll[mckGods]->Checked();
    DMIMPEXPTEXT->ALLSELECT_CSKZ = rbAll[mckCskz]->Checked();
    // A cancelled dialog or a failed export ends the run without the closing message. Files
    // written for earlier kinds stay where they are.
    for (int kind : kinds)
        if (!ExportKind(kind))
            return;
    InfoMessage(QStringLiteral("処理は正常終了しました。"));
}

// Returns false when the user cancels or the file could not be produced, which makes
// btnKiriOKClick stop. A failure to write the log alone does not change the result.
bool TFMQBIMPEXPTEXT::ExportKind(int Kind)
{
    QString folder = GetExportFolder();
    QString name = KindName(Kind);
    QString target;
    // Repeats until the name is free or overwriting is confirmed. After a refusal the dialog opens
    // again with the folder and name last chosen.
    for (;;) {
        TQBSaveFileRequest req;
        req.Filter = QStringLiteral("切り出し先ファイル（*.csv）|*.csv");
        req.DefaultExt = QStringLiteral("csv");
        req.InitialDir = folder;
        req.FileName = name;
        if (!RunSaveFileDialog(req) || req.FileName.isEmpty())
            return false;
        const QFileInfo chosen(req.FileName);
        folder = QDir::cleanPath(chosen.absolutePath());
        // The last extension is cut off before .csv is added: "data.txt" becomes "data.csv" and
        // "a.b.csv" stays "a.b.csv".
        name = chosen.completeBaseName();
        // whatever extension was typed, the file is a .csv
        target = folder + QLatin1Char('/') + name + QStringLiteral(".csv");
        // The check is made on the final name, because the dialog may have returned one with
        // another extension.
        if (!QFileInfo::exists(target))
            break;
        const QString question = QStringLiteral("'%1'\nこのファイルは既に存在します。\n上書きしますか？").arg(QDir::toNativeSeparators(target));
        if (ConfirmMessage(question, {dbkOk, dbkCancel}, dbkOk) == dmrOk)
            break;
    }

    if (Kind == mckCskz)
        ShowWaitMessage(this, QStringLiteral("切り出し"), QStringLiteral("仕入先口座切り出し中です。"));
    else if (Kind == mckBank)
        ShowWaitMessage(this, QStringLiteral("切り出し"), QStringLiteral("金融機関情報切り出し中です。"));
    else
        ShowWaitMessage(this, QStringLiteral("台帳切り出し"), KindName(Kind) + QStringLiteral("台帳切り出し中です。"));

    bool ok = false;
    try {
        if (IsCloudEdition()) {
            // The cloud edition writes into the work folder under the same file name, and the
            // finished file is then moved to the chosen place.
            const QString work = GetWorkFolder(0) + QLatin1Char('/') + QFileInfo(target).fileName();
            DMIMPEXPTEXT->DBTOCSV(Kind, work);
            ok = MoveFileTo(work, target, true);
        } else {
            ok = DMIMPEXPTEXT->DBTOCSV(Kind, target);
        }
    } catch (const std::exception& e) {
        // The wait message is taken down before the error box opens. The folder is remembered even
        // here, so the next dialog starts where the user last was.
        CloseWaitMessage();
        SaveExportFolder(folder);
        WriteErrorLog(this, e);
        QBErrorBox(ExceptionText(e));
        return false;
    }

    // An operation log record is made only for a file that is really there.
    if (ok && QFileInfo::exists(target)) {
        TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
        try {
            conn->StartTransaction();
            // Without the internal-control module the record carries menu number 0 instead of
            // being left out.
            const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuString()) : 0;
            // WriteLog reports failure by returning false; throwing turns that into the same path
            // as a database error, so both are rolled back in one place.
            if (!TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, seq, 17, QDir::toNativeSeparators(target), GetNow(), 0))
                throw Exception(QStringLiteral("操作ログを書き込めませんでした。"));
            conn->Commit();
        } catch (const std::exception& e) {
            // The file stays; the failed record is undone before the box shows.
            conn->RollbackAll();
            CloseWaitMessage();
            WriteErrorLog(this, e);
            QBErrorBox(ExceptionText(e));
        }
    }
    CloseWaitMessage();
    SaveExportFolder(folder);
    // Still true when just the log write failed, so the run goes on with the next kind.
    return ok;
}

// Keys handled here are set to 0 and do not reach the base form; the rest go on to it unchanged.
void TFMQBIMPEXPTEXT::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // F1 on the first check box has nowhere to go back to.
    if (Key == VK_F1 && Shift.Empty() && focusWidget() == cbxToku) {
        Key = 0;
        return;
    }
    // With both panels, F6 turns to the other one, and F1 on the first
    // import options goes back to the export's last entry.
    if (FPanelMode == 0 && Shift.Empty() && (Key == VK_F6 || Key == VK_F1)) {
        QWidget* f = focusWidget();
        // The last two options, banks and supplier accounts, are left out on purpose of this test:
        // F1 on them goes to the base form.
        const bool onFirstOptions = f == rbTorikomi[mckToku] || f == rbTorikomi[mckSire] || f == rbTorikomi[mckGrup] ||
            f == rbTorikomi[mckGods];
        if (Key == VK_F6) {
            Key = 0;
            // On the export page this passes true and opens the import page; on the import page it
            // passes false and goes back.
            ShowPanel(pgcMain->ActivePage() != tabTorikomi);
            return;
        }
        if (onFirstOptions) {
            // Back to the export's last entry: the banks box stands right
            // before its run button, whatever the accounts row offers.
            Key = 0;
            // ShowPanel puts the focus on the first check box, so the banks box must be given it
            // afterwards.
            ShowPanel(false);
            cbxBank->setFocus();
            return;
        }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// Finds the kind, checks the update permission, loads the file into DMIMPEXPTEXT and opens the
// form that carries on from there.
void TFMQBIMPEXPTEXT::btnToriOKClick()
{
    int kind = 0;
    // Stops at the first checked option. A kind still 0 afterwards means that none is checked.
    for (int k = mckToku; k <= mckBank && !kind; ++k)
        if (rbTorikomi[k]->Checked())
            kind = k;
    if (!kind)
        return;
    // Reading masters in changes them: the role must allow updates.
    if (!CanUpdateMenu(MenuString())) {
        ErrorMessage(QStringLiteral("基本情報を取り込む権限がありません。"));
        return;
    }
    // Banks have a form of their own, so they leave here before a file is asked for.
    if (kind == mckBank) {
        std::unique_ptr<TFMQBImpBankCpnyBrof> f(new TFMQBImpBankCpnyBrof(this));
        f->SetMenuString(MenuString());
        f->Execute_Cpny(TFromMenu::fmImpText);
        return;
    }
    TQBOpenFileRequest req;
    req.Filter = QStringLiteral("取り込みファイル（*.csv）|*.csv");
    req.DefaultExt = QStringLiteral("CSV");
    req.InitialDir = GetExportFolder();
    req.ExtensionError = QStringLiteral("選択したファイルは、読み込めません。");
    if (!RunOpenFileDialog(req) || req.FileName.isEmpty())
        return;
    const QString file = req.FileName;
    if (kind == mckCskz)
        ShowWaitMessage(this, QStringLiteral("取り込み"), QStringLiteral("仕入先口座取り込み中です。"));
    else
        ShowWaitMessage(this, QStringLiteral("台帳取り込み"), rbTorikomi[kind]->Caption() + QStringLiteral("台帳取り込み中です。"));
    QString err;
    bool ok = false;
    // In the cloud edition the chosen file is copied to the work folder and read there. The copy
    // is deleted whether or not reading succeeded, and the user's own file is left alone.
    if (IsCloudEdition()) {
        const QString work = GetWorkFolder(0) + QLatin1Char('/') + QFileInfo(file).fileName();
        if (CopyFileTo(file, work)) {
            ok = DMIMPEXPTEXT->CSVTOGRID(kind, work, err);
            DeleteFileIfExists(work);
        } else {
            // CSVTOGRID is not called in this case, so the message has to be filled here for the
            // error box below.
            err = QStringLiteral("取り込みファイル(%1)の読み込みに失敗しました。").arg(QFileInfo(file).fileName());
        }
    } else {
        ok = DMIMPEXPTEXT->CSVTOGRID(kind, file, err);
    }
    // Comes before both outcomes, so the wait message covers neither the error box nor the next
    // form.
    CloseWaitMessage();
    if (!ok) {
        ErrorMessage(err, {dbkOk}, dbkOk, 214);
        return;
    }
    {
        // Receives the same DMIMPEXPTEXT that CSVTOGRID has just filled, which is why it must not
        // open after a failed read.
        std::unique_ptr<TFMQBCFIMPTEXT> f(new TFMQBCFIMPTEXT(this));
        f->SetMenuString(MenuString());
        f->Execute(kind, DMIMPEXPTEXT);
    }
    // Reached after a successful read; a file that could not be read does not change the
    // remembered folder.
    SaveExportFolder(QFileInfo(file).absolutePath());
}
