#pragma once
// TFMQBDLGPrtPreSel: the print selection of the rights lists - everything
// or one chosen role (mode 100, business-scope list), access group (200,
// access-group list) or log search pattern (300, search-pattern list),
// then print, preview or PDF. The pattern registration screen opens it in
// mode 300.
#include "shell/TFMWGPR_031.h"

#include <QStringList>
#include <functional>
#include <vector>

class QGroupBox;
class TComboBox;
class TPanel;
class TRadioButton;
class TssButton;

class TFMQBDLGPrtPreSel : public TFMWGPR_031 {
    Q_OBJECT
public:
    explicit TFMQBDLGPrtPreSel(TComponent* AOwner = nullptr);
    ~TFMQBDLGPrtPreSel() override;

    // LK_Mode: 100, 200 or 300. 13 after a print or PDF output, 3 after
    // "ｷｬﾝｾﾙ", 0 when closed otherwise.
    Word Execute(int LK_Mode);

    // The subject word of the mode ("業務範囲", "担当部門", "ログの検索パターン").
    static QString SubjectWord(int Mode);

    // ---- components ----
    TPanel* pnlTyohyoNM = nullptr;
    QGroupBox* gbxMode = nullptr;
    TRadioButton* rbPrtAl = nullptr;
    TRadioButton* rbPrtSlct = nullptr;
    TComboBox* cbxPrtSlct = nullptr;
    TssButton* btnSkyPDF = nullptr;
    TssButton* btnPrint = nullptr;
    TssButton* btnPreview = nullptr;
    TssButton* btnCancel = nullptr;

    void btnSkyPDFClick(TObject* Sender);
    void btnPrintClick(TObject* Sender);
    void btnPreviewClick(TObject* Sender);
    void btnCancelClick(TObject* Sender);
    void rbPrtClick(TObject* Sender);

    // The codes of the list entries (role numbers, group codes or pattern
    // numbers), in the order of the entries.
    const std::vector<int>& EntryCodes() const { return FCodes; }

    // The modal show; empty: ShowModal. Answers the modal result.
    using TShowModalFunc = std::function<int(TFMQBDLGPrtPreSel* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);

private:
    void FillList();
    // Kind 0 print, 1 preview, 2 PDF. False when the user declined the
    // page-count question (nothing was printed).
    bool Output(int Kind);

    int FMode = 100;
    Word Retkey = 0;
    bool FIsPrtBtn = false;
    std::vector<int> FCodes;   // FslLinkCd and the role / pattern numbers
};
