/*
 * Shows the print dialogs and carries their answers to the printer. Execute takes one of two
 * paths: a Qt form with printer, range, copies and orientation, or an installed function that
 * exchanges a byte block of fixed layout. The form path reads the current device mode, fills the
 * form, runs it through RunModalDialog, and writes the choices back to the printer and the
 * dialog's own fields after it is accepted. The block path packs the options with
 * ccMakeTaskRequest and unpacks them with ccReadTaskAnswer.
 */
#include "report/ssqrprnsu.h"

#include "controls/ssButtons.h"
#include "util/ssRound.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include "shell/QBMessage.h"
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstring>

// Both hooks are shared by all print dialogs. ExecuteTask cannot run without TaskDialogFunc,
// whereas an empty MessageFunc just means that WarningMessage shows the text.
std::function<bool(int MotionKind, QByteArray& Request)> TssQRPrintDialog::TaskDialogFunc;
std::function<void(const QString& Text)> TssQRPrintDialog::MessageFunc;

namespace {

void prnsuMessage(const QString& Text)
{
    if (TssQRPrintDialog::MessageFunc) {
        TssQRPrintDialog::MessageFunc(Text);
        return;
    }
    WarningMessage(Text);
}

void prnsuPutInt(QByteArray& b, int Offset, int Value)
{
    // Copying bytes works at any offset, aligned or not. Nothing checks the range, so the caller
    // must supply a block that reaches past Offset by the size of the value.
    std::memcpy(b.data() + Offset, &Value, sizeof Value);
}

int prnsuGetInt(const QByteArray& b, int Offset)
{
    int v = 0;
    std::memcpy(&v, b.constData() + Offset, sizeof v);
    return v;
}

double prnsuGetDouble(const QByteArray& b, int Offset)
{
    double v = 0;
    std::memcpy(&v, b.constData() + Offset, sizeof v);
    return v;
}

// A text as wide characters in a field of Chars characters (the last one
// kept zero).
void prnsuPutText(QByteArray& b, int Offset, int Chars, const QString& Text)
{
    // A field of 10 characters takes 9 at most and longer text is cut. The end mark is not
    // written: it is the zero already in the block, so the block must start out zeroed.
    const int n = std::min<int>(static_cast<int>(Text.size()), Chars - 1);
    for (int i = 0; i < n; ++i) {
        const char16_t c = Text.at(i).unicode();
        std::memcpy(b.data() + Offset + 2 * i, &c, 2);
    }
}

QString prnsuGetText(const QByteArray& b, int Offset, int Chars)
{
    QString r;
    // Reading ends at the first zero, or after Chars characters when the field is full to its end.
    for (int i = 0; i < Chars; ++i) {
        char16_t c = 0;
        std::memcpy(&c, b.constData() + Offset + 2 * i, 2);
        if (c == 0)
            break;
        r.append(QChar(c));
    }
    return r;
}

} // namespace

// ---- task request ----

QByteArray ccMakeTaskRequest(const TccTaskPrintDlgOptions& Task)
{
    // The zero fill ends the texts and gives each number that is not written a value of 0. The
    // form code takes bytes 0 to 19 and the printer name 20 to 35, with the numbers following from
    // 36.
    QByteArray b(ccTaskRequestSize, '\0');
    prnsuPutText(b, 0, 10, Task.FormCode);
    // Kind 1 sends numbers and no printer name, because the name is part of its answer. Kind 2
    // sends the name and one number, and other kinds the name alone.
    switch (Task.MotionKind) {
    case 1:
        prnsuPutInt(b, 44, Task.nDefault);
        prnsuPutInt(b, 36, Task.Alter);
        prnsuPutInt(b, 40, Task.DlgNo);
        prnsuPutInt(b, 48, Task.Muryou ? -1 : 0);
        break;
    case 2:
        prnsuPutText(b, 20, 8, Task.PrinterName);
        prnsuPutInt(b, 44, Task.nDefault);
        break;
    default:
        prnsuPutText(b, 20, 8, Task.PrinterName);
        break;
    }
    return b;
}

void ccReadTaskAnswer(const QByteArray& Request, TccTaskPrintDlgOptions& Task)
{
    // A block that is too short leaves the options untouched, so none of the reads below can run
    // past its end.
    if (Request.size() < ccTaskRequestSize)
        return;
    if (Task.MotionKind == 1 || Task.MotionKind == 2) {
        // The fields lie end to end: 42 characters from 52 reach 136, 22 more reach 180, then come
        // three numbers up to 192 and two doubles up to 208.
        Task.Position = prnsuGetText(Request, 52, 42);
        Task.Tel = prnsuGetText(Request, 136, 22);
        Task.FormAlter = prnsuGetInt(Request, 180);
        Task.PrinterAlter = prnsuGetInt(Request, 184);
        Task.PrinterNo = prnsuGetInt(Request, 188);
        if (Task.MotionKind == 1)
            Task.PrinterName = prnsuGetText(Request, 20, 8);
    }
    // Both offsets are read for every kind and scaled by ten, so 1.5 in the block becomes 15.
    Task.LeftOffset = prnsuGetDouble(Request, 192) * 10;
    Task.TopOffset = prnsuGetDouble(Request, 200) * 10;
}

// ---- common dialog ----

TssQRCommonDialog::TssQRCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

TssQRCommonDialog::~TssQRCommonDialog() = default;

void TssQRCommonDialog::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TssQRCommonDialog::DoClose()
{
    if (OnClose)
        OnClose(this);
}

bool TssQRCommonDialog::RunModalDialog(QDialog* Dialog)
{
    // The guarded pointer turns null if that window is destroyed while the dialog is open, and the
    // reactivation at the end is then skipped.
    QPointer<QWidget> active = QApplication::activeWindow();
    Dialog->setWindowModality(Qt::ApplicationModal);
    // The size has to be settled before the position is worked out from it.
    Dialog->adjustSize();
    // Horizontally centred, one third down the free screen height.
    QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    const QRect scr = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QSize sz = Dialog->frameGeometry().size().expandedTo(Dialog->size());
    // On a screen of 1920 by 1080, a dialog of 480 by 300 is placed 720 from the left and 260 from
    // the top.
    Dialog->move(scr.x() + (scr.width() - sz.width()) / 2, scr.y() + (scr.height() - sz.height()) / 3);
    int result = -1;
    // This connection is made before the dialog is shown, so an answer given while the OnShow
    // handler runs is not missed. Until then -1 stands for no answer, as Qt's own codes are 0 and
    // 1.
    QObject::connect(Dialog, &QDialog::finished, Dialog, [&result](int r) { result = r; });
    FHandle = Dialog;
    Dialog->show();
    Dialog->activateWindow();
    DoShow();
    if (result < 0) {
        QEventLoop loop;
        QObject::connect(Dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        // If the dialog was already closed during DoShow, the loop must not start, since the
        // signal that ends it has already passed.
        if (result < 0 && Dialog->isVisible())
            loop.exec(QEventLoop::DialogExec);
        // A dialog that vanished without an answer counts as cancelled.
        if (result < 0)
            result = QDialog::Rejected;
    }
    Dialog->hide();
    // The handler runs while FHandle still points to the dialog; the handle is valid from just
    // before showing until after this call.
    DoClose();
    FHandle = nullptr;
    if (active)
        active->activateWindow();
    return result == QDialog::Accepted;
}

// ---- print dialog ----

TssQRBasePrintDialog::TssQRBasePrintDialog(TComponent* AOwner) : TssQRCommonDialog(AOwner), FPrinter(::Printer()) {}

TssQRPrintDialog::TssQRPrintDialog(TComponent* AOwner)
    : TssQRBasePrintDialog(AOwner), FCustData(std::make_unique<TssQRPrintDlgOptions>())
{
}

TssQRPrintDialog::~TssQRPrintDialog() = default;

void TssQRPrintDialog::SetCopies(int Value)
{
    // Zero or less is kept but not passed to the device mode. ExecuteNormal then takes the number
    // of copies from the printer.
    FCopies = Value;
    if (FPrinter && Value > 0)
        FPrinter->DevMode().dmCopies = Value;
}

bool TssQRPrintDialog::Execute(TssQRPrintDlgKind Value)
{
    if (Value == TssQRPrintDlgKind::qrTask)
        return ExecuteTask();
    return ExecuteNormal();
}

namespace {

// The dialog window: printer, page range, copies, collation.
class TssQRPrintDialogForm : public QDialog {
public:
    TssQRPrintDialogForm(TPrinter* P, const TDevMode& Mode, QWidget* Parent) : QDialog(Parent)
    {
        setWindowTitle(QStringLiteral("印刷"));
        setObjectName(QStringLiteral("TssQRPrintDialogForm"));
        auto* top = new QVBoxLayout(this);

        auto* prnBox = new QGroupBox(QStringLiteral("プリンタ"), this);
        auto* pg = new QGridLayout(prnBox);
        Printers = new QComboBox(prnBox);
        pg->addWidget(Buddy(QStringLiteral("プリンタ名(&N):"), Printers), 0, 0);
        Printers->setObjectName(QLatin1String(TssQRPrintDialog::PrinterComboName));
        Printers->addItems(P->Printers());
        Printers->setMinimumWidth(260);
        pg->addWidget(Printers, 0, 1, 1, 2);
        pg->addWidget(new QLabel(QStringLiteral("種類:"), prnBox), 1, 0);
        DriverLbl = new QLabel(prnBox);
        pg->addWidget(DriverLbl, 1, 1, 1, 2);
        pg->addWidget(new QLabel(QStringLiteral("場所:"), prnBox), 2, 0);
        PortLbl = new QLabel(prnBox);
        pg->addWidget(PortLbl, 2, 1, 1, 2);
        ToFile = new QCheckBox(QStringLiteral("ファイルへ出力(&L)"), prnBox);
        ToFile->setObjectName(QLatin1String(TssQRPrintDialog::PrintToFileName));
        pg->addWidget(ToFile, 3, 2, Qt::AlignRight);
        top->addWidget(prnBox);

        auto* mid = new QHBoxLayout();
        auto* rangeBox = new QGroupBox(QStringLiteral("印刷範囲"), this);
        auto* rg = new QGridLayout(rangeBox);
        All = new QRadioButton(QStringLiteral("すべて(&A)"), rangeBox);
        All->setObjectName(QLatin1String(TssQRPrintDialog::AllPagesName));
        Pages = new QRadioButton(QStringLiteral("ページ指定(&G)"), rangeBox);
        Pages->setObjectName(QLatin1String(TssQRPrintDialog::PageNumsName));
        Selection = new QRadioButton(QStringLiteral("選択した部分(&S)"), rangeBox);
        Selection->setObjectName(QLatin1String(TssQRPrintDialog::SelectionName));
        From = new QSpinBox(rangeBox);
        From->setObjectName(QLatin1String(TssQRPrintDialog::FromPageName));
        To = new QSpinBox(rangeBox);
        To->setObjectName(QLatin1String(TssQRPrintDialog::ToPageName));
        rg->addWidget(All, 0, 0, 1, 4);
        rg->addWidget(Pages, 1, 0);
        rg->addWidget(Buddy(QStringLiteral("開始(&F):"), From), 1, 1);
        rg->addWidget(From, 1, 2);
        rg->addWidget(Buddy(QStringLiteral("終了(&T):"), To), 1, 3);
        rg->addWidget(To, 1, 4);
        rg->addWidget(Selection, 2, 0, 1, 4);
        mid->addWidget(rangeBox);

        auto* copyBox = new QGroupBox(QStringLiteral("印刷部数"), this);
        auto* cg = new QGridLayout(copyBox);
        Copies = new QSpinBox(copyBox);
        cg->addWidget(Buddy(QStringLiteral("部数(&C):"), Copies), 0, 0);
        Copies->setObjectName(QLatin1String(TssQRPrintDialog::CopiesName));
        Copies->setRange(1, 9999);
        cg->addWidget(Copies, 0, 1);
        Collate = new QCheckBox(QStringLiteral("部単位で印刷(&O)"), copyBox);
        Collate->setObjectName(QLatin1String(TssQRPrintDialog::CollateName));
        cg->addWidget(Collate, 1, 0, 1, 2);
        mid->addWidget(copyBox);

        auto* orientBox = new QGroupBox(QStringLiteral("印刷の向き"), this);
        auto* og = new QVBoxLayout(orientBox);
        Portrait = new QRadioButton(QStringLiteral("縦(&V)"), orientBox);
        Portrait->setObjectName(QLatin1String(TssQRPrintDialog::PortraitName));
        Landscape = new QRadioButton(QStringLiteral("横(&H)"), orientBox);
        Landscape->setObjectName(QLatin1String(TssQRPrintDialog::LandscapeName));
        og->addWidget(Portrait);
        og->addWidget(Landscape);
        mid->addWidget(orientBox);
        top->addLayout(mid);

        auto* buttons = new QHBoxLayout();
        buttons->addStretch();
        Ok = new QPushButton(QStringLiteral("OK"), this);
        Ok->setObjectName(QLatin1String(TssQRPrintDialog::OkButtonName));
        Ok->setDefault(true);
        auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
        cancel->setObjectName(QLatin1String(TssQRPrintDialog::CancelButtonName));
        Help = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
        Help->setObjectName(QLatin1String(TssQRPrintDialog::HelpButtonName));
        Help->setVisible(false);
        buttons->addWidget(Ok);
        buttons->addWidget(cancel);
        buttons->addWidget(Help);
        top->addLayout(buttons);

        // The form works on a copy of the mode, so cancelling leaves the printer's settings alone.
        FMode = Mode;
        FModePrinter = Mode.dmDeviceName;
        const int idx = P->PrinterIndex();
        // The printer is selected before the signals are connected. Otherwise PrinterChanged would
        // run at once and replace the mode passed in with the one from the list of installed
        // printers.
        Printers->setCurrentIndex(idx);
        ShowPrinter(idx);
        ShowOrientation();
        QObject::connect(Printers, &QComboBox::currentIndexChanged, this, [this](int i) { PrinterChanged(i); });
        // Changing a page number also selects the page range, so the user need not click it first.
        QObject::connect(From, &QSpinBox::valueChanged, this, [this] { Pages->setChecked(true); });
        QObject::connect(To, &QSpinBox::valueChanged, this, [this] { Pages->setChecked(true); });
        QObject::connect(Ok, &QPushButton::clicked, this, [this] { OkClick(); });
        QObject::connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }

    QComboBox* Printers;
    QLabel* DriverLbl;
    QLabel* PortLbl;
    QCheckBox* ToFile;
    QRadioButton* All;
    QRadioButton* Pages;
    QRadioButton* Selection;
    QSpinBox* From;
    QSpinBox* To;
    QSpinBox* Copies;
    QCheckBox* Collate;
    QRadioButton* Portrait;
    QRadioButton* Landscape;
    QPushButton* Ok;
    QPushButton* Help;
    int MinPage = 0;
    int MaxPage = 0;
    // The device mode of the chosen printer (the printer's own when the
    // user switched printers, as the Windows dialog does).
    TDevMode FMode;
    QString FModePrinter;

private:
    // A caption whose access key focuses its control.
    static QLabel* Buddy(const QString& Text, QWidget* Control)
    {
        // The label shares its control's parent, so the control must have been created with one.
        auto* l = new QLabel(Text, Control->parentWidget());
        l->setBuddy(Control);
        return l;
    }

    void ShowPrinter(int i)
    {
        const QList<TPrinterDescription> list = GetInstalledPrinters();
        // An index of -1, as when nothing is selected, blanks both labels.
        if (i >= 0 && i < list.size()) {
            DriverLbl->setText(list.at(i).Driver);
            PortLbl->setText(list.at(i).Port);
        } else {
            DriverLbl->clear();
            PortLbl->clear();
        }
    }

    void PrinterChanged(int i)
    {
        ShowPrinter(i);
        const QList<TPrinterDescription> list = GetInstalledPrinters();
        if (i >= 0 && i < list.size()) {
            // Switching printers drops the earlier mode, including its orientation, and the
            // buttons are then set from the new one.
            FMode = list.at(i).DevMode;
            FMode.dmDeviceName = list.at(i).Name;
            FModePrinter = list.at(i).Name;
        }
        ShowOrientation();
    }

    void ShowOrientation()
    {
        (FMode.dmOrientation == DMORIENT_LANDSCAPE ? Landscape : Portrait)->setChecked(true);
    }

    void OkClick()
    {
        // The order is checked only when the page range is chosen and enabled; equal numbers pass
        // and mean a single page. Returning without accept keeps the dialog open for a correction.
        if (Pages->isChecked() && Pages->isEnabled() && From->value() > To->value()) {
            prnsuMessage(QStringLiteral("ページ範囲は %1 から %2 までの値を指定してください。").arg(MinPage).arg(MaxPage));
            From->setFocus();
            return;
        }
        accept();
    }
};

} // namespace

bool TssQRPrintDialog::ExecuteNormal()
{
    if (!FPrinter)
        return false;
    // Without poWarning the dialog opens even when there is no printer, and the check after it
    // then ends the call with false.
    if (Options.Contains(poWarning) && FPrinter->Printers().isEmpty()) {
        prnsuMessage(QStringLiteral("プリンタがインストールされていません。"));
        return false;
    }
    QString device, driver, port;
    TDevMode mode;
    FPrinter->GetPrinter(device, driver, port, mode);
    FDevice = device;
    FDriver = driver;
    FPort = port;

    TssQRPrintDialogForm form(FPrinter, mode, QApplication::activeWindow());
    form.MinPage = MinPage;
    form.MaxPage = MaxPage;
    // A MaxPage below MinPage must not give an upside-down range: 1 and 0 become 1 to 1.
    form.From->setRange(MinPage, std::max(MinPage, MaxPage));
    form.To->setRange(MinPage, std::max(MinPage, MaxPage));
    // The page numbers are set before the range is chosen below, because changing them selects the
    // page range through the form's signals.
    form.From->setValue(FromPage);
    form.To->setValue(ToPage);
    // The dialog's own count comes first, then the one in the device mode, and never less than one
    // copy.
    form.Copies->setValue(std::max(1, FCopies > 0 ? FCopies : mode.dmCopies));
    form.Collate->setChecked(Collate);
    // One option decides whether the box is shown and the other whether it can be used.
    form.ToFile->setVisible(Options.Contains(poPrintToFile));
    form.ToFile->setEnabled(!Options.Contains(poDisablePrintToFile));
    form.ToFile->setChecked(PrintToFile);
    form.Pages->setEnabled(Options.Contains(poPageNums));
    form.From->setEnabled(Options.Contains(poPageNums));
    form.To->setEnabled(Options.Contains(poPageNums));
    form.Selection->setEnabled(Options.Contains(poSelection));
    // The help button opens the dialog's help topic, when it names one.
    form.Help->setVisible(Options.Contains(poHelp));
    QObject::connect(form.Help, &QPushButton::clicked, &form, [this] {
        // A context of zero means there is no topic, and the click does nothing.
        if (HelpContext != 0)
            ShowApplicationHelp(HelpContext);
    });
    // A range whose option is switched off falls back to all pages, so a disabled button is never
    // the one selected.
    switch (PrintRange) {
    case prSelection:
        (form.Selection->isEnabled() ? form.Selection : form.All)->setChecked(true);
        break;
    case prPageNums:
        (form.Pages->isEnabled() ? form.Pages : form.All)->setChecked(true);
        break;
    default:
        form.All->setChecked(true);
        break;
    }

    bool result = RunModalDialog(&form);
    ResetFPUControlWord();

    const QString chosen = form.Printers->currentText();
    // This printer is turned down after the dialog has closed. The result becomes a cancel before
    // any setting is stored.
    if (result && OutSetupSkyRemote && chosen.contains(QStringLiteral("SkyPDF RemotePrint"))) {
        prnsuMessage(QStringLiteral("SkyPDF RemotePrintを選択することはできません。"));
        result = false;
    }
    // A cancel ends here, before the printer or the stored range, copies and collation are
    // changed.
    if (!result)
        return false;

    // The answer as the Windows dialog gave it: a printer that keeps
    // copies and collation in its device mode gets them there and the
    // dialog answers one copy.
    TDevMode answer = form.FMode;
    const int dialogCopiesChosen = form.Copies->value();
    int dialogCopies = dialogCopiesChosen;
    // Choosing 3 copies on such a printer writes 3 into the mode and leaves dialogCopies at 1.
    if (answer.dmFields & DM_COPIES) {
        answer.dmCopies = dialogCopiesChosen;
        dialogCopies = 1;
    }
    // The orientation is written whatever the mode's field flags say, unlike copies and collation.
    answer.dmOrientation = form.Landscape->isChecked() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    if (answer.dmFields & DM_COLLATE)
        answer.dmCollate = form.Collate->isChecked() ? 1 : 0;

    if (FPrinter->Printers().isEmpty())
        return false;
    QString newDriver, newPort;
    const QList<TPrinterDescription> list = GetInstalledPrinters();
    for (const auto& d : list)
        if (d.Name == chosen) {
            newDriver = d.Driver;
            newPort = d.Port;
        }
    // The printer is first selected without a mode, and the chosen mode follows through the
    // refreshed printer object.
    FPrinter->SetPrinter(chosen, newDriver, FPort, nullptr);
    ResetFPUControlWord();
    TPrinter* refreshed = GetRefreshedPrinter();
    refreshed->SetPrinter(chosen, newDriver, FPort, &answer);
    ResetFPUControlWord();
    // When the refreshed printer is another object, this dialog's own printer needs the mode as
    // well, because the copies are read back from it below.
    if (refreshed != FPrinter)
        FPrinter->SetPrinter(chosen, newDriver, FPort, &answer);

    Collate = form.Collate->isChecked();
    // The dialog is hidden by now, so its box's visibility says nothing;
    // the box counts when it was offered.
    PrintToFile = Options.Contains(poPrintToFile) && form.ToFile->isChecked();
    if (form.Selection->isChecked())
        PrintRange = prSelection;
    else if (form.Pages->isChecked())
        PrintRange = prPageNums;
    else
        PrintRange = prAllPages;
    FromPage = form.From->value();
    ToPage = form.To->value();
    // A count of 1 may mean that the real number went into the device mode, so it is read from
    // there. A printer without its own copies setting gives the dialog's number directly when that
    // is above 1.
    FCopies = dialogCopies == 1 ? FPrinter->DevMode().dmCopies : dialogCopies;
    return true;
}

bool TssQRPrintDialog::ExecuteTask()
{
    // The maker's print-dialog library: missing unless a caller installed
    // its stand-in. 126 is the system's "module not found".
    if (!TaskDialogFunc) {
        prnsuMessage(QStringLiteral("ＤＬＬファイルが見つかりません。") + QString::number(126));
        return false;
    }
    // This is a reference, so the answer read below lands in the dialog's stored options.
    TccTaskPrintDlgOptions& task = FCustData->Task;
    // One block serves as question and answer: the function receives it by reference and fills in
    // its reply.
    QByteArray request = ccMakeTaskRequest(task);
    const bool ok = TaskDialogFunc(task.MotionKind, request);
    ResetFPUControlWord();
    // The block is read back only on success, so a cancelled or failed dialog leaves the stored
    // options unchanged.
    if (ok)
        ccReadTaskAnswer(request, task);
    return ok;
}
