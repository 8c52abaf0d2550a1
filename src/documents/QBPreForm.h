#pragma once
// TFMQBPreForm: the modeless preview window of designed delivery notes.
// The caller produces the output of one note into the window's preview
// control (qprv) and stays in charge of its list of notes: "前頁" / "次頁"
// page through the note and, past its first or last page, hand 33 / 34 to
// the caller (After_Motion) for the previous or next note; "戻る" hands 35
// and closes; "印刷開始" hands 42, the caller produces the output again and
// the window prints it when its pages are there. While the window is open
// every other window of the program is disabled, its owner's included.
#include "shell/TFMWGPR_0A1.h"

#include <QList>
#include <QPointer>
#include <functional>

class QSpinBox;
class TEdit;
class TPanel;
class TssButton;
class TssQRPreview;

class TFMQBPreForm : public TFMWGPR_0A1 {
    Q_OBJECT

public:
    explicit TFMQBPreForm(TComponent* AOwner = nullptr);
    ~TFMQBPreForm() override;

    void ExecuteDlgPrint(const QString& LK_PrtTitle, bool LK_IsNeedDlg, const QString& LK_Dlg_CHOHYO,
                         const QString& LK_Dlg_SHURUI, int Lk_iLayoutNo);
    Word Return() const { return wReturn; }

    TPanel* pnlDocTitle = nullptr;
    TEdit* edtZoom = nullptr;
    QSpinBox* udZoom = nullptr;
    TPanel* pnlPrinter = nullptr;
    TssButton* btnPrinter = nullptr;
    TssQRPreview* qprv = nullptr;

    QString sFormCaption;
    Word wReturn = 35;
    QString sPrtTitle;
    int iLayoutNo = 0;
    bool bIsNeedDlg = false;
    QString sDlg_CHOHYO, sDlg_SHURUI;
    bool bNeedPrint = false;
    QString PrinterNM;
    TNotifyEvent After_Motion;

    // The actions of the tool buttons (public for the tests).
    void PrevPage();
    void NextPage();
    void Back();
    void StartPrint();
    // "ﾌﾟﾘﾝﾀ選択": the printer set-up; on OK its printer is the window's.
    void ChoosePrinter();
    // PrinterNM with the printer panel.
    void SetPrinterName(const QString& Name);
    // The caller's print dialog before the output is printed (the code 42
    // of "印刷開始"): the layout print dialog with the document name, code
    // and layout handed to ExecuteDlgPrint. Paper in: the last paper
    // choice (0 none), out: the chosen one. 13 to print, kPrint2PdfKey to
    // write the PDF file, else 3; always 13 when the window was opened
    // without a dialog. FileOnly (when given): true after a print on a
    // printer that only writes files.
    Word AskPrintDialog(int& Paper, bool* FileOnly = nullptr);
    // Applies a zoom typed in the edit: false for anything but 1..200.
    bool ApplyZoomText(const QString& Text);
    // The pages of the output are complete.
    void PagesAvailable();
    // Print the prepared pages (a printer hook for the tests).
    using TPrintPagesFunc = std::function<void(TFMQBPreForm* Form)>;
    static void SetPrintPagesFunc(TPrintPagesFunc Func);

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

private:
    void SetButtons();
    void Motion(Word Code);
    // The cloud edition's remote-print check refused (it said why).
    bool RemotePrinterRefused() const;
    bool HasOutput() const;
    // While the window is open every other window of the program is
    // disabled; these are the ones it disabled.
    void DisableOtherForms();
    void EnableOtherForms();
    QList<QPointer<QWidget>> FDisabledForms;
    bool FClosing = false;
};
