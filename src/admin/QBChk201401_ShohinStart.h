#pragma once
// TFMQBChk201401_ShohinStart: the start dialog of the goods unit-price
// fault check. It explains what is checked (a fault of an earlier version
// when unit prices were read from a CSV file), offers the manual of the
// fault as a PDF and starts the check with "チェック開始". The server-tool
// variant shows a note in place of the manual button, since the manual is
// opened from the client program there.
#include "shell/TFMWGPR_031.h"

class TssButton;
class TLabel;

class TFMQBChk201401_ShohinStart : public TFMWGPR_031 {
    Q_OBJECT
public:
    // StrVersion: the version label ("[2014年01月版]", "[2013年12月版]" in
    // the cloud edition).
    TFMQBChk201401_ShohinStart(TComponent* AOwner, const QString& StrVersion);
    ~TFMQBChk201401_ShohinStart() override;

    // Shows the dialog; 13 after "チェック開始", otherwise 0.
    Word Execute();

    TLabel* lblMsg = nullptr;
    TLabel* lblMsgForSVQB34 = nullptr;
    TssButton* btnPDF = nullptr;
    TssButton* btnStart = nullptr;

    void btnPDFClick(TObject* Sender);
    void btnStartClick(TObject* Sender);

    // The manual of the fault.
    static QString ManualFileName() { return QStringLiteral("[2013年12月版]のシステム障害の内容.pdf"); }

private:
    Word RetKey = 0;
};
