/*
 * Lets the user pick banks and branches from a CSV file by moving them between two lists, then
 * hands the picks to the database module. The picks live in the IS_SELECT flags of the records in
 * CpnyList and BrofList; the two list widgets are views that FillLists rebuilds from them. An
 * Execute call sets the mode and opens the form, the first activation finds and reads the file,
 * and the buttons then move records, switch steps or import. FMode decides which record list is
 * shown, FFrom which ways of switching are offered.
 */
#include "masters/QBImpBankCpnyBrof.h"

#include "controls/ssButtons.h"
#include "controls/ssFileDialog.h"
#include "controls/ssTabControl.h"
#include "core/TDMQB_MASTER.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/QBWaitMsg.h"

#include <QFileInfo>
#include <QListWidget>

namespace {

// A function-local static, created on first use and shared by all instances of the form. While it
// is empty, the real file dialog is shown.
TFMQBImpBankCpnyBrof::TOpenFileFunc& ImpOpenFileFunc()
{
    static TFMQBImpBankCpnyBrof::TOpenFileFunc f;
    return f;
}

const QString kImpKey = QStringLiteral("BANKFILENAME");

} // namespace

void TFMQBImpBankCpnyBrof::SetOpenFileFunc(TOpenFileFunc Func)
{
    ImpOpenFileFunc() = std::move(Func);
}

TFMQBImpBankCpnyBrof::TFMQBImpBankCpnyBrof(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBImpBankCpnyBrof"));
    // Names the section under which FormActivate reads the last file and FormClose writes it, so
    // changing it loses the remembered path.
    setProperty("QBClassName", QStringLiteral("TFMQBImpBankCpnyBrof"));
    SetCaption(QStringLiteral("銀行・支店の取り込み"));
    SetClientSize(720, 560);
    auto* lf = new TLabel(this, this);
    lf->SetCaption(QStringLiteral("参照ﾌｧｲﾙ"));
    lf->SetBounds(12, 12, 70, 24);
    edtFile = new TEdit(this, this);
    edtFile->SetName(QStringLiteral("edtFile"));
    edtFile->SetReadOnly(true);
    edtFile->SetBounds(86, 10, 500, 24);
    btnChange = new TssButton(this, this);
    btnChange->SetName(QStringLiteral("btnChange"));
    btnChange->SetCaption(QStringLiteral("参照先変更"));
    btnChange->SetBounds(594, 8, 114, 28);
    lblBank = new TLabel(this, this);
    lblBank->SetName(QStringLiteral("lblBank"));
    lblBank->setObjectName(QStringLiteral("lblBank"));
    lblBank->SetCaption(QStringLiteral("銀行"));
    lblBank->SetBounds(12, 44, 70, 22);
    cmbBank = new TComboBox(this, this);
    cmbBank->SetName(QStringLiteral("cmbBank"));
    cmbBank->SetBounds(86, 42, 300, 24);
    tabKana = new TssTabControl(this, this);
    tabKana->SetName(QStringLiteral("tabKana"));
    for (const QString& c : QBBankTabs::Captions())
        tabKana->AddTab(c);
    // The first tab is set before OnChange is assigned, because FillLists uses the lists and
    // buttons created further down.
    tabKana->SetTabIndex(0);
    tabKana->SetBounds(12, 72, 300, 26);
    tabKana->OnChange = [this](TObject*) { FillLists(); };
    lblLeft = new TLabel(this, this);
    lblLeft->SetBounds(12, 100, 300, 22);
    lblRight = new TLabel(this, this);
    lblRight->SetBounds(408, 100, 300, 22);
    lstLeft = new QListWidget(this);
    lstLeft->setObjectName(QStringLiteral("lstLeft"));
    lstLeft->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstLeft->setGeometry(12, 124, 300, 330);
    lstRight = new QListWidget(this);
    lstRight->setObjectName(QStringLiteral("lstRight"));
    lstRight->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstRight->setGeometry(408, 124, 300, 330);
    auto button = [this](TssButton*& B, const char* Name, const QString& Caption, int X, int Y, int W) {
        B = new TssButton(this, this);
        B->SetName(QString::fromLatin1(Name));
        B->SetCaption(Caption);
        B->SetBounds(X, Y, W, 30);
    };
    button(btnAdd, "btnAdd", QStringLiteral("＞"), 330, 170, 60);
    button(btnAddAll, "btnAddAll", QStringLiteral(">>"), 330, 210, 60);
    button(btnDel, "btnDel", QStringLiteral("＜"), 330, 290, 60);
    button(btnDelAll, "btnDelAll", QStringLiteral("<<"), 330, 330, 60);
    lblBrofGroup = new TLabel(this, this);
    lblBrofGroup->SetName(QStringLiteral("lblBrofGroup"));
    lblBrofGroup->setObjectName(QStringLiteral("lblBrofGroup"));
    lblBrofGroup->SetCaption(QStringLiteral("支店情報の取り込み"));
    lblBrofGroup->SetBounds(12, 458, 300, 20);
    rbAllBrof = new TRadioButton(this, this);
    rbAllBrof->SetName(QStringLiteral("rbAllBrof"));
    rbAllBrof->SetCaption(QStringLiteral("選択した銀行の全支店を取り込む"));
    rbAllBrof->SetBounds(24, 478, 300, 20);
    rbSelBrof = new TRadioButton(this, this);
    rbSelBrof->SetName(QStringLiteral("rbSelBrof"));
    rbSelBrof->SetCaption(QStringLiteral("支店も選択して取り込む"));
    rbSelBrof->SetBounds(24, 498, 300, 20);
    // This button and btnImport take the same place; UpdateButtons shows one and hides the other.
    button(btnToBrof, "btnToBrof", QStringLiteral("支店の選択へ"), 400, 470, 130);
    button(btnImport, "btnImport", QStringLiteral("取り込み"), 400, 470, 130);
    button(btnBackCpny, "btnBackCpny", QStringLiteral("銀行の選択に戻る"), 12, 470, 150);
    button(btnPrevBank, "btnPrevBank", QStringLiteral("前の銀行へ"), 400, 40, 100);
    button(btnNextBank, "btnNextBank", QStringLiteral("次の銀行へ"), 508, 40, 100);
    button(btnCancel, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 578, 470, 130);
    lblGuide = new TLabel(this, this);
    lblGuide->SetBounds(12, 524, 690, 24);
    btnAdd->OnClick = [this](TObject*) { Move(true, false); };
    btnAddAll->OnClick = [this](TObject*) { Move(true, true); };
    btnDel->OnClick = [this](TObject*) { Move(false, false); };
    btnDelAll->OnClick = [this](TObject*) { Move(false, true); };
    btnToBrof->OnClick = [this](TObject*) { ToBrofStep(); };
    btnBackCpny->OnClick = [this](TObject*) { ToCpnyStep(); };
    btnImport->OnClick = [this](TObject*) { ImportClick(); };
    btnChange->OnClick = [this](TObject*) { ChangeFileClick(); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    // FillLists is called directly, so the lists follow even if setting the index from code raises
    // no OnChange.
    btnPrevBank->OnClick = [this](TObject*) {
        if (cmbBank->ItemIndex() > 0)
            cmbBank->SetItemIndex(cmbBank->ItemIndex() - 1);
        FillLists();
    };
    btnNextBank->OnClick = [this](TObject*) {
        if (cmbBank->ItemIndex() + 1 < cmbBank->ItemCount())
            cmbBank->SetItemIndex(cmbBank->ItemIndex() + 1);
        FillLists();
    };
    cmbBank->OnChange = [this](TObject*) { FillLists(); };
    rbAllBrof->OnClick = [this](TObject*) { UpdateButtons(); };
    rbSelBrof->OnClick = [this](TObject*) { UpdateButtons(); };
    DMBank = new TDMQBDMBank(this);
    DoCreate();
}

TFMQBImpBankCpnyBrof::~TFMQBImpBankCpnyBrof()
{
    DoDestroy();
}

// FFrom and FMode must be set before Start, since ShowStep lays out the form from them. The call
// returns when the form has closed; IsImported then tells whether the import succeeded.
void TFMQBImpBankCpnyBrof::Execute_Cpny(TFromMenu LK_FromMenu)
{
    FFrom = LK_FromMenu;
    FMode = TImpMode::impBankCpny;
    Start();
}

void TFMQBImpBankCpnyBrof::Execute_Brof(TFromMenu LK_FromMenu, int LK_CpnyCD)
{
    FFrom = LK_FromMenu;
    FCpnyCD = LK_CpnyCD;
    FMode = TImpMode::impBankBrof;
    Start();
}

// Clears what an earlier run left, so one form object can be executed again. FOpened must be false
// before ShowModal, otherwise FormActivate would skip reading the file.
void TFMQBImpBankCpnyBrof::Start()
{
    cmbBank->Clear();
    lstLeft->clear();
    lstRight->clear();
    edtFile->Clear();
    CpnyList.Clear();
    BrofList.Clear();
    FIsImported = false;
    FOpened = false;
    ShowStep();
    ShowModal();
}

// Reads into local lists and replaces CpnyList and BrofList after success, so a failed read keeps
// the earlier records. Both are sorted because FillLists shows them in list order.
bool TFMQBImpBankCpnyBrof::ReadFile(const QString& Path)
{
    ShowWaitMessage(this, QStringLiteral("銀行情報"), QStringLiteral("ファイルから読み込み中です。"));
    // The destructor takes the wait message down on the early return as well.
    struct Close {
        ~Close() { CloseWaitMessage(); }
    } close;
    edtFile->SetText(Path);
    TImpBankCpnyList c;
    TImpBankBrofList b;
    if (!DMBank->ImportCSV_TO_List(Path, &c, &b))
        return false;
    CpnyList.Assign(c);
    CpnyList.Sort();
    BrofList.Assign(b);
    BrofList.Sort();
    return true;
}

void TFMQBImpBankCpnyBrof::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    if (FOpened)
        return;
    // Set before any dialog opens: a closing dialog can activate the form again, and that call
    // must not start a second load.
    FOpened = true;
    QString path = ReadSystemIni(property("QBClassName").toString(), kImpKey);
    // A remembered file that is gone is reported, and its path goes to edtFile to become the
    // preset of the dialog. Clearing path then leads into the dialog branch below.
    if (!path.isEmpty() && !QFileInfo::exists(path)) {
        ErrorMessage(QStringLiteral("ファイルが見つかりません。"), {dbkOk}, dbkOk, 745);
        edtFile->SetText(path);
        path.clear();
    }
    if (path.isEmpty()) {
        const QString preset = edtFile->Text();
        if (ImpOpenFileFunc())
            path = ImpOpenFileFunc()(this, preset);
        else {
            TOpenDialog dlg(this);
            dlg.Filter = QStringLiteral("CSVファイル(*.CSV)|*.CSV;*.csv");
            dlg.FileName = preset;
            // In a remote desktop session this share holds the drives of the user's own machine,
            // so the dialog starts there.
            if (IsCloudEdition())
                dlg.InitialDir = QStringLiteral("\\\\tsClient");
            if (dlg.Execute())
                path = dlg.FileName;
        }
        if (path.isEmpty()) {
            Close();
            return;
        }
    }
    // The combo must hold the bank before the lists are filled, because CurrentBank parses the
    // code from its text. Code 5 gives "0005" and the name; without DMQB_MASTER the name stays
    // empty but the code still works.
    if (FMode == TImpMode::impBankBrof) {
        QString nm, kana;
        if (DMQB_MASTER)
            DMQB_MASTER->GetName_BANKCPNY(FCpnyCD, nm, kana);
        cmbBank->SetItems({QStringLiteral("%1 %2").arg(FCpnyCD, 4, 10, QLatin1Char('0')).arg(nm)});
        cmbBank->SetItemIndex(0);
    }
    if (!ReadFile(path)) {
        ShowStep();
        return;
    }
    if (FMode == TImpMode::impBankBrof && FFrom == TFromMenu::fmBankBrof) {
        // If the file lacks the bank, both lists are emptied, so no branch is offered and
        // btnImport stays disabled. Otherwise the bank itself is flagged, as CpnyList goes to the
        // import along with the branches.
        const int i = CpnyList.IndexOfCode(FCpnyCD);
        if (i < 0) {
            CpnyList.Clear();
            BrofList.Clear();
            ErrorMessage(QStringLiteral("%1が存在しません。").arg(QStringLiteral("指定したファイルに、該当する銀行の支店")),
                         {dbkOk}, dbkOk, 737);
        } else {
            auto it = CpnyList.Item<TImpBankCpnyRec>(i);
            it.IS_SELECT = true;
            CpnyList.Update(i, it);
            CpnyList.Sort();
        }
    }
    ShowStep();
}

// Remembers the shown path after a cancel too; an empty field leaves the stored path alone.
void TFMQBImpBankCpnyBrof::FormClose(TObject* Sender, TCloseAction& Action)
{
    if (!edtFile->Text().isEmpty())
        WriteSystemIni(property("QBClassName").toString(), kImpKey, edtFile->Text());
    TFMWGPR_031::FormClose(Sender, Action);
}

void TFMQBImpBankCpnyBrof::ChangeFileClick()
{
    QString path;
    if (ImpOpenFileFunc())
        path = ImpOpenFileFunc()(this, edtFile->Text());
    else {
        TOpenDialog dlg(this);
        dlg.Filter = QStringLiteral("CSVファイル(*.CSV)|*.CSV;*.csv");
        dlg.FileName = edtFile->Text();
        if (dlg.Execute())
            path = dlg.FileName;
    }
    if (path.isEmpty())
        return;
    ReadFile(path);
    FillLists();
    UpdateButtons();
}

// Relies on the four-digit code at the start of the entries: "0123 name" gives 123. An empty combo
// gives 0.
int TFMQBImpBankCpnyBrof::CurrentBank() const
{
    return cmbBank->Text().left(4).toInt();
}

void TFMQBImpBankCpnyBrof::ShowStep()
{
    const bool cpny = FMode == TImpMode::impBankCpny;
    const QString what = cpny ? QStringLiteral("銀行") : QStringLiteral("支店");
    lblLeft->SetCaption(QStringLiteral("参照ﾌｧｲﾙにある%1情報").arg(what));
    lblRight->SetCaption(QStringLiteral("今回追加で取り込む%1情報").arg(what));
    lblGuide->SetCaption(QStringLiteral("ファイルから取り込む%1を選択して下さい。").arg(what));
    lblBrofGroup->setVisible(cpny);
    rbAllBrof->setVisible(cpny);
    rbSelBrof->setVisible(cpny);
    // Also reset when coming back from the branches, and before UpdateButtons, which reads the
    // choice.
    if (cpny)
        rbSelBrof->SetChecked(true);
    // Hidden once banks have been chosen in the bank step, because a new file would replace the
    // records from which the combo was filled.
    btnChange->setVisible(cpny || FFrom == TFromMenu::fmBankBrof);
    lblBank->setVisible(!cpny);
    cmbBank->setVisible(!cpny);
    const bool fromBrof = FFrom == TFromMenu::fmBankBrof;
    btnBackCpny->setVisible(!cpny && !fromBrof);
    btnPrevBank->setVisible(!cpny && !fromBrof);
    btnNextBank->setVisible(!cpny && !fromBrof);
    FillLists();
    UpdateButtons();
}

// The kana tab filters the left list alone; flagged records appear on the right under any tab, so
// changing it hides no pick. The codes are padded to a fixed width because Move reads them back
// from the row text.
void TFMQBImpBankCpnyBrof::FillLists()
{
    lstLeft->clear();
    lstRight->clear();
    const int tab = tabKana->TabIndex();
    if (FMode == TImpMode::impBankCpny) {
        for (int i = 0; i < CpnyList.Count(); ++i) {
            const auto& it = *static_cast<const TImpBankCpnyRec*>(CpnyList.ItemPtr(i));
            const QString line = QStringLiteral("%1 %2").arg(it.BANK_CD, 4, 10, QLatin1Char('0')).arg(FixedToStr(it.BANK_CO_NM));
            if (it.IS_SELECT)
                lstRight->addItem(line);
            else if (QBBankTabs::Match(tab, FixedToStr(it.BANK_CO_KANA)))
                lstLeft->addItem(line);
        }
    } else {
        const int bank = CurrentBank();
        for (int i = 0; i < BrofList.Count(); ++i) {
            const auto& it = *static_cast<const TImpBankBrofRec*>(BrofList.ItemPtr(i));
            if (it.BANK_CD != bank || cmbBank->ItemCount() == 0)
                continue;
            const QString line =
                QStringLiteral("%1 %2").arg(it.BANK_BO_CD, 3, 10, QLatin1Char('0')).arg(FixedToStr(it.BANK_BO_NM));
            if (it.IS_SELECT)
                lstRight->addItem(line);
            else if (QBBankTabs::Match(tab, FixedToStr(it.BANK_BO_KANA)))
                lstLeft->addItem(line);
        }
    }
    UpdateButtons();
}

int TFMQBImpBankCpnyBrof::SelectedCpnyCount() const
{
    int n = 0;
    for (int i = 0; i < CpnyList.Count(); ++i)
        n += static_cast<const TImpBankCpnyRec*>(CpnyList.ItemPtr(i))->IS_SELECT ? 1 : 0;
    return n;
}

// Counts over all banks, so btnImport stays enabled while the bank shown has no pick but another
// one does.
int TFMQBImpBankCpnyBrof::SelectedBrofCount() const
{
    int n = 0;
    for (int i = 0; i < BrofList.Count(); ++i)
        n += static_cast<const TImpBankBrofRec*>(BrofList.ItemPtr(i))->IS_SELECT ? 1 : 0;
    return n;
}

void TFMQBImpBankCpnyBrof::UpdateButtons()
{
    if (FMode == TImpMode::impBankCpny) {
        const bool all = rbAllBrof->Checked();
        btnImport->setVisible(all);
        btnToBrof->setVisible(!all);
        btnImport->SetEnabled(lstRight->count() > 0);
        btnToBrof->SetEnabled(lstRight->count() > 0);
        return;
    }
    btnToBrof->setVisible(false);
    btnImport->setVisible(true);
    btnImport->SetEnabled(SelectedBrofCount() > 0);
    // Switching needs two or more banks. With three banks and index 2, the test 2 + 1 < 3 fails
    // and btnNextBank is off.
    const bool several = cmbBank->ItemCount() > 1 && FFrom != TFromMenu::fmBankBrof;
    cmbBank->setEnabled(several);
    btnPrevBank->SetEnabled(several && cmbBank->ItemIndex() > 0);
    btnNextBank->SetEnabled(several && cmbBank->ItemIndex() + 1 < cmbBank->ItemCount());
}

// Works on the rows shown: moving all to the right takes the records under the current kana tab,
// not the whole file. The codes are cut from the row texts, so a branch row "045 name" gives 45.
void TFMQBImpBankCpnyBrof::Move(bool ToRight, bool All)
{
    QListWidget* from = ToRight ? lstLeft : lstRight;
    QList<int> codes;
    for (int i = 0; i < from->count(); ++i)
        if (All || from->item(i)->isSelected())
            codes << from->item(i)->text().left(FMode == TImpMode::impBankCpny ? 4 : 3).toInt();
    const int bank = CurrentBank();
    for (int code : codes) {
        if (FMode == TImpMode::impBankCpny) {
            const int i = CpnyList.IndexOfCode(code);
            if (i < 0)
                continue;
            auto it = CpnyList.Item<TImpBankCpnyRec>(i);
            it.IS_SELECT = ToRight;
            CpnyList.Update(i, it);
            // The flag changed but not the code, so the list is marked as sorted instead of being
            // sorted again for each record.
            CpnyList.SetSorted(true);
        } else {
            const int i = BrofList.IndexOfCode(bank, code);
            if (i < 0)
                continue;
            auto it = BrofList.Item<TImpBankBrofRec>(i);
            it.IS_SELECT = ToRight;
            BrofList.Update(i, it);
            BrofList.SetSorted(true);
        }
    }
    FillLists();
}

// Makes the flagged banks the entries of cmbBank; without one the bank step stays. FMode changes
// before the combo is filled, so a change event from the combo already lists branches.
void TFMQBImpBankCpnyBrof::ToBrofStep()
{
    QStringList banks;
    for (int i = 0; i < CpnyList.Count(); ++i) {
        const auto& it = *static_cast<const TImpBankCpnyRec*>(CpnyList.ItemPtr(i));
        if (it.IS_SELECT)
            banks << QStringLiteral("%1 %2").arg(it.BANK_CD, 4, 10, QLatin1Char('0')).arg(FixedToStr(it.BANK_CO_NM));
    }
    if (banks.isEmpty())
        return;
    FMode = TImpMode::impBankBrof;
    cmbBank->SetItems(banks);
    cmbBank->SetItemIndex(0);
    ShowStep();
}

// The flags of banks and branches stay as they are, so going back loses no pick.
void TFMQBImpBankCpnyBrof::ToCpnyStep()
{
    FMode = TImpMode::impBankCpny;
    ShowStep();
}

void TFMQBImpBankCpnyBrof::ImportClick()
{
    if (FMode == TImpMode::impBankBrof) {
        if (SelectedBrofCount() == 0)
            return;
    } else {
        if (!rbAllBrof->Checked() || SelectedCpnyCount() == 0)
            return;
        // Every branch takes the choice of its bank.
        for (int i = 0; i < BrofList.Count(); ++i) {
            auto it = BrofList.Item<TImpBankBrofRec>(i);
            // With bank 5 flagged and bank 9 not, the branches of 5 are taken and those of 9
            // dropped, even if picked singly before. A branch whose bank isn't in CpnyList gets a
            // negative index and is left out.
            const int c = CpnyList.IndexOfCode(it.BANK_CD);
            it.IS_SELECT = c >= 0 && static_cast<const TImpBankCpnyRec*>(CpnyList.ItemPtr(c))->IS_SELECT;
            BrofList.Update(i, it);
        }
        BrofList.SetSorted(true);
    }
    const bool brofOnly = FMode == TImpMode::impBankBrof && FFrom == TFromMenu::fmBankBrof;
    // On failure the form stays open and FIsImported stays false.
    if (!DMBank->ImportList_To_DB(&CpnyList, &BrofList, brofOnly))
        return;
    FIsImported = true;
    Close();
}
