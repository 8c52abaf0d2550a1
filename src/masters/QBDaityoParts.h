#pragma once
// The pieces the master list conditions share: a code line (start or end
// code, its name after a blank or " 最初から" / " 最後まで", and its "一覧"
// button), the four output buttons, and the output run of print, preview
// and PDF around a report.
#include <QString>
#include <functional>

class QWidget;
class TComponent;
class TLabel;
class TssButton;
class TssEdit;
class TFMWGPR_001;

struct TDaityoCodeLine {
    TssEdit* Edit = nullptr;
    TLabel* Name = nullptr;
    TssButton* List = nullptr;
    bool IsEnd = false;
    // The name of a code (looked up with the link-group check); empty when
    // not found.
    std::function<QString(int Code)> NameOf;
    // Opens the selection list; true when a code was chosen into Edit.
    std::function<bool()> Pick;

    // A numeric code field of Digits digits on Parent at (X, Y): label,
    // edit, name and button.
    static TDaityoCodeLine Make(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X,
                                int Y, int Digits, bool IsEnd);
    // " 最初から" / " 最後まで" when empty, else the name after a blank, or
    // nothing for an unknown code.
    void ShowName() const;
    // The code entered, -1 when empty.
    int Code() const;
    QString Text() const;
    void SetDigits(int Digits);
    void Clear();
    // The line's events: entering remembers the text in OldText, leaving
    // shows the name, "一覧" picks and shows it.
    void Wire(QString& OldText);
};

struct TDaityoButtons {
    TssButton* Print = nullptr;
    TssButton* Preview = nullptr;
    TssButton* Cancel = nullptr;
    TssButton* Pdf = nullptr;
    // The row of buttons at Y across a dialog of width Width.
    static TDaityoButtons Make(TComponent* Owner, QWidget* Parent, int Y, int Width);
    // The PDF button is shown where PDF output may be opened and usable
    // when the writer is there.
    void ShowPdf() const;
    // Print, preview and PDF run Output(0, 1, 2); "ｷｬﾝｾﾙ" closes Form.
    void Wire(TFMWGPR_001* Form, const std::function<bool(int Kind)>& Output) const;
};

// Kind 0 prints, 1 previews, 2 writes a PDF: Run wrapped for the output.
// The preview or the PDF output ends also when Run throws; the exception
// goes on to the caller.
bool RunDaityoOutput(TFMWGPR_001* Form, int Kind, const std::function<bool()>& Run);
