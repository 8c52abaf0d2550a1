/*
 * Lets the user choose order and direction for the list of deletable partners and sends it to the
 * printer, the preview or a PDF. Execute stores the partner kind, the candidates and the condition
 * text before the modal show, because FormShow builds its captions from the kind. Each output
 * button ends in Output, which sorts the stored list and runs a new report over it.
 */
#include "masters/QBAPCanDelCstm.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBCstmListCommon.h"
#include "masters/QBPRCanDelCstm.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBPR_001.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QGroupBox>
#include <memory>

TFMQBAPCanDelCstm::TFMQBAPCanDelCstm(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPCanDelCstm"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPCanDelCstm"));
    SetClientSize(480, 200);
    pnlTitle = new TPanel(this, this);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlTitle->SetBounds(8, 8, 464, 28);
    grbSort = new QGroupBox(QStringLiteral("出力順番"), this);
    grbSort->setGeometry(8, 44, 464, 90);
    cbxSort = new TssComboBox(this, grbSort);
    cbxSort->SetName(QStringLiteral("cbxSort"));
    cbxSort->SetStyle(csDropDownList);
    cbxSort->SetBounds(16, 24, 220, 24);
    rabAsc = new TssRadioButton(this, grbSort);
    rabAsc->SetName(QStringLiteral("rabAsc"));
    rabAsc->SetCaption(QStringLiteral("昇順"));
    rabAsc->SetBounds(260, 24, 80, 24);
    rabDsc = new TssRadioButton(this, grbSort);
    rabDsc->SetName(QStringLiteral("rabDsc"));
    rabDsc->SetCaption(QStringLiteral("降順"));
    rabDsc->SetBounds(350, 24, 80, 24);
    auto button = [this](const QString& Name, const QString& Caption, int X) {
        auto* b = new TssButton(this, this);
        b->SetName(Name);
        b->SetCaption(Caption);
        b->SetBounds(X, 154, 104, 32);
        return b;
    };
    btnPrint = button(QStringLiteral("btnPrint"), QStringLiteral("印刷開始"), 8);
    btnPrev = button(QStringLiteral("btnPrev"), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), 120);
    btnCancel = button(QStringLiteral("btnCancel"), QStringLiteral("ｷｬﾝｾﾙ"), 232);
    btnSkyPDF = button(QStringLiteral("btnSkyPDF"), QStringLiteral("PDF"), 368);
    btnPrint->OnClick = [this](TObject*) { Output(0); };
    btnPrev->OnClick = [this](TObject*) { Output(1); };
    btnSkyPDF->OnClick = [this](TObject*) { Output(2); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}

TFMQBAPCanDelCstm::~TFMQBAPCanDelCstm()
{
    DoDestroy();
}

void TFMQBAPCanDelCstm::Execute(bool LK_IsTokui, const QList<TDelCstm_Rec>& LK_CstmList, const QString& LK_Joken,
                                TKindSort /*LK_KndSort*/)
{
    // These must be set before ShowModal, since FormShow reads FIsTokui for the title and the sort
    // items.
    FIsTokui = LK_IsTokui;
    FList = LK_CstmList;
    FJoken = LK_Joken;
    ShowModal();
}

// The table follows the order of the items that FormShow puts into cbxSort, so both must change
// together. Item 2, for instance, is the previous term's sales or purchases and gives ksZenSouGak.
// An index outside 0 to 5 gives the code order.
TKindSort TFMQBAPCanDelCstm::KindOfItem(int Index)
{
    static const TKindSort k[6] = {ksCode, ksInitial, ksZenSouGak, ksTanto, KsCat, ksLastTrd};
    return Index >= 0 && Index < 6 ? k[Index] : ksCode;
}

void TFMQBAPCanDelCstm::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    const QString w = QBCstmList::KindWord(FIsTokui);
    const QString title = QStringLiteral("削除可能な%1一覧表").arg(w);
    SetCaption(title);
    pnlTitle->SetCaption(title);
    const QString cat = DM_CTRLINFO ? DM_CTRLINFO->CatNm() : QString();
    cbxSort->SetItems({QStringLiteral("%1コード順").arg(w), QStringLiteral("頭文字順"),
                       FIsTokui ? QStringLiteral("前期売上高順") : QStringLiteral("前期仕入高順"), QStringLiteral("担当者順"),
                       cat + QStringLiteral("順"), QStringLiteral("最終取引日順")});
    cbxSort->SetItemIndex(0);
    rabAsc->SetChecked(true);
    // Two separate conditions: the PDF button is hidden where opening PDFs is not allowed, and
    // greyed where no PDF writer is available.
    btnSkyPDF->setVisible(IsPdfOpenAllowed());
    btnSkyPDF->SetEnabled(IsPdfWriterAvailable());
    cbxSort->SetFocus();
}

bool TFMQBAPCanDelCstm::Output(int Kind)
{
    // The permission is checked before the list is sorted, so a refused output leaves FList as it
    // was.
    if (!CanOutputMenu(MenuString())) {
        ErrorMessage(QStringLiteral("出力する権限がありません。"));
        return false;
    }
    // A combo box without a selection reports a negative index, which is raised to 0 and so means
    // the code order.
    const int idx = std::max(0, cbxSort->ItemIndex());
    SortDelCstmList(FList, KindOfItem(idx), rabAsc->Checked());
    // The combo text is handed on as the name of the order, so the report shows the same wording
    // as the dialog, category name included.
    const QString sortStr = cbxSort->Text();
    // Each run owns its report and destroys it on return, so the report is gone before EndPreview
    // or EndPdfOutput is called.
    auto run = [&] {
        std::unique_ptr<TFMQBPRCanDelCstm> r(TFMQBPR_001::Create<TFMQBPRCanDelCstm>(this));
        r->SetMenuString(MenuString());
        return r->Execute(FIsTokui, FList, FJoken, sortStr);
    };
    bool ok = false;
    // The preview and PDF states are switched on only around the run. A missing End call would
    // leave the state on for later output.
    if (Kind == 1) {
        BeginPreview();
        ok = run();
        EndPreview();
    } else if (Kind == 2) {
        BeginPdfOutput();
        ok = run();
        EndPdfOutput();
    } else
        ok = run();
    return ok;
}

void TFMQBAPCanDelCstm::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // On the combo box F1 is swallowed, and keys that ComboNavigationKey takes stop here.
    // Everything else goes on to the base form.
    if (QApplication::focusWidget() == cbxSort) {
        if (Key == VK_F1 && Shift.Empty()) {
            Key = 0;
            return;
        }
        if (ComboNavigationKey(cbxSort, Key, Shift))
            return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
