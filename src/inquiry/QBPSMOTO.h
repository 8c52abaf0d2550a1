#pragma once
// TFMQBPSMOTO "得意先元帳の印刷" / "仕入先元帳の印刷" (menu E1_2, E2_2): the
// ledgers printed by conditions - which reports, which print kind (batch
// over a date range, the issues not yet printed, reprint), which partners
// and in which order. It fills the ledger builder and runs its
// ExecuteSiteiPrint; the style options live in QBKANYO.INI
// (TFMQBPSMOTOSTYLE). Non-modal; it frees itself when closed.
#include "shell/TFMWGPR_031.h"

#include <QStringList>
#include <functional>

class QGroupBox;
class TaaInputDate;
class TComboBox;
class TDMQBSTMOTO;
class TLabel;
class TRadioButton;
class TssButton;
class TssCheckBox;
class TStringList;

class TFMQBPSMOTO : public TFMWGPR_031 {
    Q_OBJECT
public:
    explicit TFMQBPSMOTO(TComponent* AOwner = nullptr);
    ~TFMQBPSMOTO() override;

    void Execute(const QString& LK_MENU, bool LK_DENCHO);

    QString sMojiretu;
    QString sSectionName;
    bool FIsPeerToku = false;
    bool isDencho = false;
    bool bAtOnce_Only = false;
    QStringList CodeList;
    TDMQBSTMOTO* DMQBSTMOTO = nullptr;
    int BefSymd = 0, BefEymd = 0;
    int FViewStartIdx = 1;

    QGroupBox *gbxChohyo, *gbxPrtKind, *gbxCstm, *gbxOrder, *gbxDate;
    TssCheckBox *ckxNoSokatu, *ckxYesSokatu, *cbxEditedOnly;
    TComboBox* cbxSelectMoto;
    TRadioButton *rabAtOnce, *rabNoPrinted, *rabReprint, *rabAll, *rabSelected, *rabCliantOrder, *rabInitialOrder;
    TLabel *lblKakko1, *lblKakko2, *lblKara;
    TssButton *btnItiran, *btnStyle, *btnSkyPDF, *btnPrint, *btnPreview, *btnCancel;
    TaaInputDate *idSymd, *idEymd;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    // Output 0 printer, 1 preview, 2 PDF.
    void btnPrintClick(int Output);
    void ChangePrtKind();
    void ChangeChohyo();
    void OpenList();
    // Opens the partner list of the side on Codes; 13 when chosen.
    virtual Word RunPartnerList(bool Toku, TStringList* Codes);
    // Whether printing first waits for the cloud edition's printer driver
    // and checks its remote printer.
    virtual bool ChecksCloudPrinter() const { return true; }
    void RenameCaptions();
    // The builder fields from the controls; false with the check's focus
    // move or message when a check fails.
    virtual bool CheckAndSet();
    static int DateOf(TaaInputDate* D);
    static void ShowDate(TaaInputDate* D, int Ymd);

    // The partner lists (tests): Toku, the codes in and out; 13 when chosen.
    using TListFunc = std::function<Word(QWidget* Owner, bool Toku, TStringList* Codes)>;
    static void SetListFunc(TListFunc Func);

private:
    bool FActivated = false;
    bool FSetting = false;
    // Both dates as they stood when an arrow went down on a print kind.
    bool FKeyDates = false;
    int FKeySymd = 0, FKeyEymd = 0;
};
