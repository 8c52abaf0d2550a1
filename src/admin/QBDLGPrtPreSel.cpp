/*
 * Prints, previews or writes as PDF a list of either all entries or one chosen entry. Execute
 * words the dialog for the mode, has FillList load the choices and shows the form. The button
 * handlers set up the output state and call Output, which reads the selection and runs the report
 * form of the mode. The combo box and FCodes run in parallel, and Output relies on that to turn
 * the selected position into a code.
 */
#include "admin/QBDLGPrtPreSel.h"

#include "admin/QBDMInternalControl.h"
#include "admin/QBPRLink.h"
#include "admin/QBPRLogFilter.h"
#include "admin/QBPRMenuAuth.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/RadioButton.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"

#include <QGroupBox>
#include <memory>

namespace {

// Static inside the function, so one hook applies to every instance of the dialog; Execute calls
// it in place of ShowModal when it is set.
TFMQBDLGPrtPreSel::TShowModalFunc& PrtPreSelModalFunc()
{
    static TFMQBDLGPrtPreSel::TShowModalFunc f;
    return f;
}

// The list form of the mode: Get_TotalPage and Execute alike.
template <class T>
int PrtPreSelTotal(bool All, int Code)
{
    // The form has no owner, so the smart pointer alone frees it, also when counting the pages
    // raises. PrtPreSelRun creates another form for the output itself.
    std::unique_ptr<T> f(TFMQBPR_001::Create<T>(nullptr));
    return f->Get_TotalPage(All, Code);
}

template <class T>
Word PrtPreSelRun(bool All, int Code)
{
    std::unique_ptr<T> f(TFMQBPR_001::Create<T>(nullptr));
    return f->Execute(All, Code);
}

} // namespace

void TFMQBDLGPrtPreSel::SetShowModalFunc(TShowModalFunc Func)
{
    PrtPreSelModalFunc() = std::move(Func);
}

// Every mode other than 100 and 200 counts as the log filter list; FillList and Output use the
// same default, so the wording matches what is printed.
QString TFMQBDLGPrtPreSel::SubjectWord(int Mode)
{
    switch (Mode) {
    case 100:
        return QStringLiteral("業務範囲");
    case 200:
        return QStringLiteral("担当部門");
    default:
        return QStringLiteral("ログの検索パターン");
    }
}

TFMQBDLGPrtPreSel::TFMQBDLGPrtPreSel(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBDLGPrtPreSel"));
    SetClientSize(470, 230);

    pnlTyohyoNM = new TPanel(this, this);
    pnlTyohyoNM->SetName(QStringLiteral("pnlTyohyoNM"));
    pnlTyohyoNM->setGeometry(12, 10, 446, 30);

    gbxMode = new QGroupBox(this);
    gbxMode->setObjectName(QStringLiteral("gbxMode"));
    gbxMode->setGeometry(12, 50, 446, 120);

    // Both radio buttons have the group box as parent, which makes Qt treat them as alternatives.
    // The initial check is set before the signals are connected and so does not reach rbPrtClick.
    rbPrtAl = new TRadioButton(this, gbxMode);
    rbPrtAl->SetName(QStringLiteral("rbPrtAl"));
    rbPrtAl->setGeometry(16, 24, 410, 24);
    rbPrtAl->SetChecked(true);
    rbPrtSlct = new TRadioButton(this, gbxMode);
    rbPrtSlct->SetName(QStringLiteral("rbPrtSlct"));
    rbPrtSlct->setGeometry(16, 52, 410, 24);
    cbxPrtSlct = new TComboBox(this, gbxMode);
    cbxPrtSlct->SetName(QStringLiteral("cbxPrtSlct"));
    cbxPrtSlct->SetStyle(TComboBoxStyle::csDropDownList);
    cbxPrtSlct->setGeometry(40, 82, 380, 26);
    // Switching the choice toggles both buttons, so the handler runs twice; it looks at the state
    // of rbPrtSlct and not at the sender, and the last call leaves the right result.
    QObject::connect(rbPrtAl, &QRadioButton::toggled, this, [this](bool) { rbPrtClick(rbPrtAl); });
    QObject::connect(rbPrtSlct, &QRadioButton::toggled, this, [this](bool) { rbPrtClick(rbPrtSlct); });

    struct TBtnDef {
        TssButton** Btn;
        const char* Name;
        const char16_t* Caption;
        int Left;
    };
    // The table holds the addresses of the member pointers, so the loop can store each new button
    // in its own member; the click handlers can be attached only after that.
    const TBtnDef btns[4] = {{&btnSkyPDF, "btnSkyPDF", u"PDF", 12},
                             {&btnPrint, "btnPrint", u"印刷開始", 126},
                             {&btnPreview, "btnPreview", u"ﾌﾟﾚﾋﾞｭｰ", 240},
                             {&btnCancel, "btnCancel", u"ｷｬﾝｾﾙ", 354}};
    for (const TBtnDef& b : btns) {
        auto* btn = new TssButton(this, this);
        btn->SetName(QString::fromLatin1(b.Name));
        btn->SetCaption(QString::fromUtf16(b.Caption));
        btn->SetBounds(b.Left, 184, 104, 34);
        *b.Btn = btn;
    }
    btnSkyPDF->OnClick = [this](TObject* Sender) { btnSkyPDFClick(Sender); };
    btnPrint->OnClick = [this](TObject* Sender) { btnPrintClick(Sender); };
    btnPreview->OnClick = [this](TObject* Sender) { btnPreviewClick(Sender); };
    btnCancel->OnClick = [this](TObject* Sender) { btnCancelClick(Sender); };
}

TFMQBDLGPrtPreSel::~TFMQBDLGPrtPreSel() = default;

// Each branch adds a name and its code together, so item i of the combo box belongs to FCodes[i].
// Sorting the box or skipping an entry on one side would print the wrong one. If the data source
// is not there or cannot be read, both stay empty.
void TFMQBDLGPrtPreSel::FillList()
{
    cbxPrtSlct->Clear();
    FCodes.clear();
    TCICManager* mgr = TSingleton::GetCICManager();
    switch (FMode) {
    case 100:
        if (mgr && mgr->RoleCtrl()) {
            mgr->RoleCtrl()->RefreshRoleData();
            for (int i = 0; i < mgr->RoleCtrl()->RoleCnt(); ++i) {
                TCICRole* r = mgr->RoleCtrl()->_GetRoleFromIdx(i);
                cbxPrtSlct->AddItem(r->RoleName());
                FCodes.push_back(r->UCD());
            }
        }
        break;
    case 200:
        if (DMInternalControl && DMInternalControl->Func_LinkListRead_QB()) {
            TObj_List* list = DMInternalControl->LinkList();
            for (int i = 0; i < list->Count(); ++i) {
                TLinkListRec rec;
                list->ItemByIndex(i, rec);
                cbxPrtSlct->AddItem(FixedToStr(rec.LINK_NM, 32));
                FCodes.push_back(rec.LINK_CD);
            }
        }
        break;
    default:
        if (mgr && mgr->LogFilterCtrl()) {
            mgr->LogFilterCtrl()->RefreshLogFilterData();
            for (int i = 0; i < mgr->LogFilterCtrl()->LogFilterCnt(); ++i) {
                TCICLogFilter* f = mgr->LogFilterCtrl()->_GetLogFilterData(i);
                cbxPrtSlct->AddItem(f->FilterName);
                FCodes.push_back(f->UCD);
            }
        }
        break;
    }
}

Word TFMQBDLGPrtPreSel::Execute(int LK_Mode)
{
    FMode = LK_Mode;
    Retkey = 0;
    const QString word = SubjectWord(FMode);
    SetCaption(word + QStringLiteral("一覧表"));
    pnlTyohyoNM->SetCaption(word + QStringLiteral("一覧表"));
    gbxMode->setTitle(word);
    rbPrtAl->SetCaption(QStringLiteral("すべての") + word + QStringLiteral("を印刷"));
    rbPrtSlct->SetCaption(word + QStringLiteral("を個別に指定して印刷"));
    btnSkyPDF->setVisible(IsPdfOpenAllowed());
    btnSkyPDF->setEnabled(IsPdfWriterAvailable());
    FillList();
    // With nothing to choose from, only the printing of all entries remains available; otherwise
    // the first entry is preselected, so switching to the single choice has a valid selection.
    if (cbxPrtSlct->Items().isEmpty()) {
        rbPrtSlct->setEnabled(false);
    } else {
        cbxPrtSlct->SetItemIndex(0);
    }
    rbPrtAl->SetChecked(true);
    // Set directly, because checking a radio button that is already checked sends no toggled
    // signal and rbPrtClick would then not run.
    cbxPrtSlct->setEnabled(false);
    rbPrtAl->setFocus();
    if (PrtPreSelModalFunc())
        PrtPreSelModalFunc()(this);
    else
        ShowModal();
    return Retkey;
}

void TFMQBDLGPrtPreSel::rbPrtClick(TObject* /*Sender*/)
{
    cbxPrtSlct->setEnabled(rbPrtSlct->Checked());
}

// Kind is 0 for print, 1 for preview and 2 for PDF. Answers false when no list was run, because no
// entry was selected or the user declined, and true after the run.
bool TFMQBDLGPrtPreSel::Output(int Kind)
{
    const bool all = !rbPrtSlct->Checked();
    int code = 0;
    if (!all) {
        const int i = cbxPrtSlct->ItemIndex();
        // The index is -1 without a selection; the upper bound protects the access to FCodes.
        if (i < 0 || i >= int(FCodes.size()))
            return false;
        code = FCodes[i];
    }
    // The page count is asked for only when everything goes to the printer; a single entry, a
    // preview and a PDF start at once. Code remains 0 when all entries are wanted.
    if (Kind == 0 && all) {
        int pages = 0;
        switch (FMode) {
        case 100:
            pages = PrtPreSelTotal<TFMQBPRMenuAuth>(all, code);
            break;
        case 200:
            pages = PrtPreSelTotal<TFMQBPRLink>(all, code);
            break;
        default:
            pages = PrtPreSelTotal<TFMQBPRLogFilter>(all, code);
            break;
        }
        // A list of 19 pages prints without a question, one of 20 asks first. An answer other than
        // OK gives up before the output form is created.
        if (pages >= 20) {
            const QString text = QStringLiteral("これから印刷する「%1一覧表」は%2頁です。\r\n印刷してよろしいですか？")
                                     .arg(SubjectWord(FMode), FormatFloat(QStringLiteral("#,0"), pages));
            if (ConfirmMessage(text, {dbkOk, dbkCancel}, dbkOk) != dmrOk)
                return false;
        }
    }
    switch (FMode) {
    case 100:
        PrtPreSelRun<TFMQBPRMenuAuth>(all, code);
        break;
    case 200:
        PrtPreSelRun<TFMQBPRLink>(all, code);
        break;
    default:
        PrtPreSelRun<TFMQBPRLogFilter>(all, code);
        break;
    }
    return true;
}

void TFMQBDLGPrtPreSel::btnPrintClick(TObject* /*Sender*/)
{
    FIsPrtBtn = true;
    const bool done = Output(0);
    FIsPrtBtn = false;
    // When nothing was printed the dialog stays open with Retkey still 0, so the user can change
    // the choice and try again.
    if (!done)
        return;
    Retkey = 13;
    SetModalResult(mrOk);
}

void TFMQBDLGPrtPreSel::btnPreviewClick(TObject* /*Sender*/)
{
    // The dialog stays open after a preview.
    BeginPreview();
    // The preview state is ended on both paths before an error goes on to the caller. The answer
    // of Output is not needed, since the dialog stays open in either case.
    try {
        Output(1);
    } catch (...) {
        EndPreview();
        throw;
    }
    EndPreview();
}

void TFMQBDLGPrtPreSel::btnSkyPDFClick(TObject* /*Sender*/)
{
    BeginPdfOutput();
    bool done = false;
    try {
        done = Output(2);
    } catch (...) {
        EndPdfOutput();
        throw;
    }
    // The PDF output is ended before the result is looked at, so this also happens when Output ran
    // no list; the dialog closes with 13 only after a run.
    EndPdfOutput();
    if (!done)
        return;
    Retkey = 13;
    SetModalResult(mrOk);
}

void TFMQBDLGPrtPreSel::btnCancelClick(TObject* /*Sender*/)
{
    // 3 tells the caller of a deliberate cancel, as distinct from the 0 that Execute sets at the
    // start.
    Retkey = 3;
    SetModalResult(mrCancel);
}
