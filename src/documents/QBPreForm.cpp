/*
 * Shows print output page by page and turns buttons and keys into paging, zoom and printing, with
 * numeric codes sent to the caller through Motion. ExecuteDlgPrint sets the window up empty; the
 * caller then attaches its output to qprv, and PagesAvailable takes over once that output is
 * finished. Preview, zoom edit and up-down hold the same zoom, so a change made in one place is
 * copied to the others. A print that needs the dialog runs through StartPrint, Motion(42), the
 * caller's new output and PagesAvailable, linked by bNeedPrint. FormClose ends the cycle, gives
 * the disabled windows back and lets the window free itself.
 */
#include "documents/QBPreForm.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "documents/QBDLGPRINT2.h"
#include "documents/QBPrinterSetup.h"
#include "platform/print/Printers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/ssqrpreview.h"
#include "report/ssqrprntr.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <QApplication>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSpinBox>
#include <utility>

namespace {

TFMQBPreForm::TPrintPagesFunc& PreFormPrintFunc()
{
    // One hook shared by all windows of this class. When set, it replaces the call to Print() both
    // in StartPrint and in PagesAvailable.
    static TFMQBPreForm::TPrintPagesFunc F;
    return F;
}

} // namespace

void TFMQBPreForm::SetPrintPagesFunc(TPrintPagesFunc Func) { PreFormPrintFunc() = std::move(Func); }

TFMQBPreForm::TFMQBPreForm(TComponent* AOwner) : TFMWGPR_0A1(AOwner)
{
    SetName(QStringLiteral("FMQBPreForm"));
    SetClientSize(1000, 700);
    QWidget* area = scxClient;
    pnlDocTitle = new TPanel(this, area);
    pnlDocTitle->SetName(QStringLiteral("pnlDocTitle"));
    pnlDocTitle->setGeometry(4, 4, 360, 28);
    auto* l1 = new TLabel(this, area);
    l1->SetCaption(QStringLiteral("倍率："));
    l1->SetBounds(376, 8, 50, 22);
    edtZoom = new TEdit(this, area);
    edtZoom->SetName(QStringLiteral("edtZoom"));
    edtZoom->setMaxLength(3);
    // Whole numbers only; the range (10 to 200) is checked when the zoom is
    // applied, so a zoom outside it is refused like any other bad entry.
    edtZoom->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), edtZoom));
    edtZoom->setGeometry(428, 4, 52, 28);
    udZoom = new QSpinBox(area);
    udZoom->setObjectName(QStringLiteral("udZoom"));
    // The up-down covers 25 to 200 in steps of 25, narrower than the edit, so code that copies a
    // zoom into it clamps the value first.
    udZoom->setRange(25, 200);
    udZoom->setSingleStep(25);
    udZoom->setValue(100);
    udZoom->setGeometry(482, 4, 22, 28);
    udZoom->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    auto* l2 = new TLabel(this, area);
    l2->SetCaption(QStringLiteral("％"));
    l2->SetBounds(508, 8, 20, 22);
    auto* l3 = new TLabel(this, area);
    l3->SetCaption(QStringLiteral("プリンタ："));
    l3->SetBounds(540, 8, 76, 22);
    pnlPrinter = new TPanel(this, area);
    pnlPrinter->SetName(QStringLiteral("pnlPrinter"));
    pnlPrinter->setGeometry(616, 4, 260, 28);
    btnPrinter = new TssButton(this, area);
    btnPrinter->SetName(QStringLiteral("btnPrinter"));
    btnPrinter->SetCaption(QStringLiteral("ﾌﾟﾘﾝﾀ選択"));
    btnPrinter->SetBounds(880, 4, 110, 28);
    qprv = new TssQRPreview(this, area);
    qprv->setObjectName(QStringLiteral("qprv"));
    qprv->setGeometry(4, 36, 986, 560);
    // Three lines a notch: three of the bar's steps, where an arrow key moves two.
    qprv->OnMouseWheel = [this](TObject*, int Notches) {
        // A positive notch count lowers the bar's value and so scrolls towards the top: one notch
        // with a single step of 20 takes 60 off.
        QScrollBar* v = qprv->verticalScrollBar();
        v->setValue(v->value() - Notches * 3 * v->singleStep());
        return true;
    };
    qprv->OnPageAvailable = [this](TObject*, int) {
        // The event can come while the output is still being made; only the finished state may
        // lead on, because PagesAvailable can start printing.
        if (qprv->QRPrinter() && qprv->QRPrinter()->Status() == mpFinished)
            PagesAvailable();
    };
    QObject::connect(udZoom, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        // Runs for the user's clicks on the up-down. ApplyZoomText and PagesAvailable block this
        // signal when they set the value themselves.
        qprv->SetZoom(v);
        edtZoom->SetText(QString::number(v));
    });
    // Leaving the edit without Enter takes a valid zoom too, so the edit
    // never shows another zoom than the preview's.
    edtZoom->OnExit = [this](TObject*) {
        if (!ApplyZoomText(edtZoom->Text()))
            edtZoom->SetText(QString::number(qprv->Zoom()));
    };
    btnTb1->OnClick = [this](TObject*) { PrevPage(); };
    btnTb2->OnClick = [this](TObject*) { NextPage(); };
    btnTb3->OnClick = [this](TObject*) { edtZoom->setFocus(); };
    btnTb5->OnClick = [this](TObject*) { Back(); };
    btnTb7->OnClick = [this](TObject*) { StartPrint(); };
    btnPrinter->OnClick = [this](TObject*) { ChoosePrinter(); };
}

TFMQBPreForm::~TFMQBPreForm()
{
    // Does nothing after a normal close, since FormClose has already emptied the list; it matters
    // when the window is destroyed without closing.
    EnableOtherForms();
}

void TFMQBPreForm::DisableOtherForms()
{
    // The owner's window (and with it its function buttons) even when it is
    // hidden; every other visible window of the program besides. Windows
    // opened from the preview later (print dialog, printer set-up, messages)
    // stay usable.
    auto* owner = dynamic_cast<QWidget*>(Owner());
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    QList<QWidget*> windows = QApplication::topLevelWidgets();
    if (ownerWindow)
        windows.prepend(ownerWindow);
    // The owner's window can be in the list twice. The second time it is already disabled and is
    // skipped, so it is remembered once. Windows that were disabled beforehand are not recorded
    // and therefore stay disabled after closing.
    for (QWidget* w : windows) {
        if (w == this || isAncestorOf(w) || !w->isEnabled() || (!w->isVisible() && w != ownerWindow))
            continue;
        w->setEnabled(false);
        FDisabledForms << QPointer<QWidget>(w);
    }
    // The owner's window is the Qt parent of this one.
    setEnabled(true);
}

void TFMQBPreForm::EnableOtherForms()
{
    // The list is emptied before the windows are enabled, which makes a second call harmless. A
    // window destroyed in the meantime has left a null QPointer and is passed over.
    const QList<QPointer<QWidget>> forms = std::exchange(FDisabledForms, {});
    for (const QPointer<QWidget>& w : forms)
        if (w)
            w->setEnabled(true);
}

void TFMQBPreForm::ExecuteDlgPrint(const QString& LK_PrtTitle, bool LK_IsNeedDlg, const QString& LK_Dlg_CHOHYO,
                                   const QString& LK_Dlg_SHURUI, int Lk_iLayoutNo)
{
    SetCaption(sFormCaption);
    // The system menu and the maximise box only.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // Qt hides a window when its flags change, so the flags are set before Show() at the end.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowSystemMenuHint, true);
    sPrtTitle = LK_PrtTitle;
    bIsNeedDlg = LK_IsNeedDlg;
    sDlg_CHOHYO = LK_Dlg_CHOHYO;
    sDlg_SHURUI = LK_Dlg_SHURUI;
    iLayoutNo = Lk_iLayoutNo;
    bNeedPrint = false;
    if (mnuitmRefresh)
        mnuitmRefresh->setEnabled(false);
    qprv->SetQRPrinter(nullptr);
    wReturn = 35;
    pnlDocTitle->SetCaption(QStringLiteral(" ") + sPrtTitle);
    if (TPrinter* P = Printer()) {
        // A known PrinterNM is made the program's current printer; an empty or unknown one is
        // replaced by the name of the current printer.
        const int i = P->Printers().indexOf(PrinterNM);
        if (!PrinterNM.isEmpty() && i >= 0)
            P->SetPrinterIndex(i);
        else
            PrinterNM = P->Printers().value(P->PrinterIndex());
    }
    pnlPrinter->SetCaption(QStringLiteral(" ") + PrinterNM);
    edtZoom->SetText(QStringLiteral("100"));
    SetButtons();
    // The rest of the program waits while the window is open.
    DisableOtherForms();
    Show();
}

void TFMQBPreForm::SetButtons()
{
    BeginControlButtonUpdate();
    ClearControlButtons();
    btnTb1->SetCaption(QStringLiteral("前頁"));
    btnTb1->SetEnabled(true);
    btnTb2->SetCaption(QStringLiteral("次頁"));
    btnTb2->SetEnabled(true);
    btnTb5->SetCaption(QStringLiteral("戻る"));
    btnTb5->SetEnabled(true);
    const bool out = CanOutputMenu(MenuString());
    btnTb7->SetCaption(out ? QStringLiteral("印刷開始") : QString());
    btnTb7->SetEnabled(out);
    EndControlButtonUpdate();
}

void TFMQBPreForm::ChoosePrinter()
{
    const QString name = QBChoosePrinter(this, PrinterNM);
    if (!name.isEmpty())
        SetPrinterName(name);
}

void TFMQBPreForm::SetPrinterName(const QString& Name)
{
    PrinterNM = Name;
    pnlPrinter->SetCaption(QStringLiteral(" ") + PrinterNM);
}

Word TFMQBPreForm::AskPrintDialog(int& Paper, bool* FileOnly)
{
    // Cleared before the early return, so the caller gets a defined value on the path without a
    // dialog too.
    if (FileOnly)
        *FileOnly = false;
    if (!bIsNeedDlg)
        return 13;
    // The dialog's document name and code as the caller handed them over.
    const int kind = sDlg_SHURUI == QLatin1String("NOHIN") ? 1 : 2;
    return TFMQBDLGPRINT2::Execute(sDlg_CHOHYO, sDlg_SHURUI, kind, iLayoutNo, Paper, FileOnly);
}

bool TFMQBPreForm::HasOutput() const
{
    return qprv->QRPrinter() != nullptr && qprv->QRPrinter()->PageCount() > 0;
}

void TFMQBPreForm::Motion(Word Code)
{
    wReturn = Code;
    if (After_Motion)
        After_Motion(this);
}

void TFMQBPreForm::PagesAvailable()
{
    qprv->SetPageNumber(qprv->PageNumber());
    qprv->ZoomToWidth();
    // Without the block, the clamped value would come back through valueChanged as the zoom: a
    // width zoom of 18 would turn into 25.
    udZoom->blockSignals(true);
    udZoom->setValue(std::clamp(qprv->Zoom(), 25, 200));
    udZoom->blockSignals(false);
    edtZoom->SetText(QString::number(qprv->Zoom()));
    // The second half of StartPrint's dialog path. The flag is cleared before printing, so pages
    // finishing later do not print again.
    if (bNeedPrint) {
        bNeedPrint = false;
        if (PreFormPrintFunc())
            PreFormPrintFunc()(this);
        else if (qprv->QRPrinter())
            qprv->QRPrinter()->Print();
    }
    edtZoom->setFocus();
    SetButtons();
}

bool TFMQBPreForm::RemotePrinterRefused() const
{
    // The check runs in the cloud edition only; elsewhere the first operand already answers false.
    return IsCloudEdition() && !CheckRemotePrinter();
}

void TFMQBPreForm::PrevPage()
{
    if (RemotePrinterRefused() || !HasOutput())
        return;
    // Inside the note only the page changes. On page 1 the captions are blanked and the caller
    // gets 33 to bring the previous note.
    if (qprv->PageNumber() > 1) {
        qprv->SetPageNumber(qprv->PageNumber() - 1);
        return;
    }
    for (TssButton* b : {btnTb1, btnTb2, btnTb5, btnTb7})
        b->SetCaption(QString());
    Motion(33);
    // The After_Motion handler may have closed the window; its buttons are then left alone.
    if (!FClosing)
        SetButtons();
}

void TFMQBPreForm::NextPage()
{
    if (RemotePrinterRefused() || !HasOutput())
        return;
    // With 3 pages, page 2 moves on to 3, while a further call on page 3 sends 34 to the caller.
    if (qprv->PageNumber() < qprv->QRPrinter()->PageCount()) {
        qprv->SetPageNumber(qprv->PageNumber() + 1);
        return;
    }
    for (TssButton* b : {btnTb1, btnTb2, btnTb5, btnTb7})
        b->SetCaption(QString());
    Motion(34);
    if (!FClosing)
        SetButtons();
}

void TFMQBPreForm::Back()
{
    Close();
}

void TFMQBPreForm::StartPrint()
{
    if (RemotePrinterRefused() || !HasOutput() || !CanOutputMenu(MenuString()))
        return;
    ClearControlButtons();
    if (bIsNeedDlg) {
        // The caller asks its print dialog and makes the output again; the
        // pages then print when they are there, unless the caller cleared
        // bNeedPrint (dialog cancelled).
        BeginPreview();
        // Set before Motion, because the handler may clear it on a cancelled dialog or may finish
        // the pages before it returns. Setting it afterwards would undo the cancellation or miss
        // those pages.
        bNeedPrint = true;
        Motion(42);
    } else if (PreFormPrintFunc()) {
        PreFormPrintFunc()(this);
    } else {
        qprv->QRPrinter()->Print();
    }
    SetButtons();
}

bool TFMQBPreForm::ApplyZoomText(const QString& Text)
{
    bool ok = false;
    const int v = Text.trimmed().toInt(&ok);
    // The edit takes 10 to 200; the up-down, narrower, only follows it.
    if (!ok || v < 10 || v > 200)
        return false;
    qprv->SetZoom(v);
    udZoom->blockSignals(true);
    // A typed 10 zooms the preview to 10 while the up-down shows 25; the blocked signal keeps that
    // 25 from reaching the preview.
    udZoom->setValue(std::clamp(v, 25, 200));
    udZoom->blockSignals(false);
    return true;
}

void TFMQBPreForm::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && edtZoom->hasFocus()) {
        Key = 0;
        // A valid zoom is taken and the focus moves on; anything else is
        // refused and the edit shows the zoom in use again.
        if (ApplyZoomText(edtZoom->Text()))
            focusNextPrevChild(true);
        else
            edtZoom->SetText(QString::number(qprv->Zoom()));
        return;
    }
    // Page up acts like Home and page down like End: they jump to the ends of the scroll range and
    // do not change the page. With Shift held the keys go to the base class.
    if (!Shift.Contains(ssShift)) {
        QScrollBar* v = qprv->verticalScrollBar();
        switch (Key) {
        case VK_PRIOR:
        case VK_HOME:
            v->setValue(v->minimum());
            Key = 0;
            return;
        case VK_NEXT:
        case VK_END:
            v->setValue(v->maximum());
            Key = 0;
            return;
        case VK_UP:
            v->setValue(v->value() - 2 * v->singleStep());
            Key = 0;
            return;
        case VK_DOWN:
            v->setValue(v->value() + 2 * v->singleStep());
            Key = 0;
            return;
        default:
            break;
        }
    }
    TFMWGPR_0A1::FormKeyDown(Sender, Key, Shift);
}

void TFMQBPreForm::FormClose(TObject* Sender, TCloseAction& Action)
{
    // Set before Motion(35), so code running in the caller's handler already finds the window
    // marked as closing. The output is detached only after the caller has been told.
    FClosing = true;
    Motion(35);
    qprv->SetQRPrinter(nullptr);
    if (TLK_EXEINFO.EBookEdition == 0 && DMInternalControl) {
        if (TCICManager* mgr = TSingleton::GetCICManager())
            mgr->WriteLog(TLK_EXEINFO.UserID, DMInternalControl->MenuIDtoSeq(MenuString()), 18,
                          MenuString() == QLatin1String("G3_1") ? QStringLiteral("納品書") : QString(), GetNow(), 0);
    }
    EnableOtherForms();
    TFMWGPR_0A1::FormClose(Sender, Action);
    // The window lives from its showing to its closing: it frees itself.
    Action = TCloseAction::caFree;
}
