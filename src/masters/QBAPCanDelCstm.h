#pragma once
// TFMQBAPCanDelCstm: the output order and direction of the list of the
// partners that the bulk deletion offers ("削除可能な得意先一覧表"), and its
// print, preview and PDF output. It prints exactly the candidates handed
// in, on its own copy, so the deletion screen's order stays as it is.
#include "masters/QBDLCSTM.h"
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TPanel;
class TssButton;
class TssComboBox;
class TssRadioButton;

class TFMQBAPCanDelCstm : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPCanDelCstm(TComponent* AOwner = nullptr);
    ~TFMQBAPCanDelCstm() override;

    // LK_KndSort has no effect: the dialog starts with the code order.
    void Execute(bool LK_IsTokui, const QList<TDelCstm_Rec>& LK_CstmList, const QString& LK_Joken, TKindSort LK_KndSort);

    TPanel* pnlTitle = nullptr;
    QGroupBox* grbSort = nullptr;
    TssComboBox* cbxSort = nullptr;
    TssRadioButton* rabAsc = nullptr;
    TssRadioButton* rabDsc = nullptr;
    TssButton* btnPrint = nullptr;
    TssButton* btnPrev = nullptr;
    TssButton* btnCancel = nullptr;
    TssButton* btnSkyPDF = nullptr;

    QList<TDelCstm_Rec> FList;
    // 0 print, 1 preview, 2 PDF.
    bool Output(int Kind);
    // The sort kind of a list item (0..5).
    static TKindSort KindOfItem(int Index);

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    bool FIsTokui = true;
    QString FJoken;
};
