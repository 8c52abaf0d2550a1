#pragma once
// TFMQBPRRYOSHU "領収書": three receipts to an A4 portrait sheet over the
// receipt frames (drawn by the form itself), filled from the list of
// TDMQBSTRYOSHU. The list is padded to a multiple of three with filler
// records, and the places of the fillers print void: no customer, no
// own-company block, no wording, asterisks in date and amount.
//
// The wording is one for the whole sheet, that of its first receipt's slip:
// a cash sale asks for a handwritten proviso ("但し"), every other receipt
// points to the invoice for the goods.
#include "documents/QBPRFixedForm.h"

#include <QString>
#include <array>

class TDMQBSTRYOSHU;
struct TRyoshu_Rec;

class TFMQBPRRYOSHU : public TFMQBPRFixedForm {
public:
    explicit TFMQBPRRYOSHU(TComponent* AOwner = nullptr);
    ~TFMQBPRRYOSHU() override;

    // Prints or previews the module's list; PrtChk true only when the sheet
    // really printed. 3 when cancelled or failed, else 13.
    Word Execute(const QString& LK_MODE, TDMQBSTRYOSHU* LK_DMSTRYOSHU, bool& PrtChk);
    // The style preview: every preview button usable, no printing window.
    Word ExecuteYousiki(const QString& LK_MODE, TDMQBSTRYOSHU* LK_DMSTRYOSHU, bool& PrtChk);
    void Dont_ShowProgress();

    // Tops of receipts A, B, C on the sheet (mm).
    static constexpr std::array<double, 3> kReceiptTop = {0.0, 97.6, 199.0};

    struct TReceipt {
        TssQRLabel *lbCode, *lbTitle, *lbPost, *lbYmd, *lbAdd1, *lbAdd2, *lbAdd3, *lbName, *lbKeisho1, *lbBranch,
            *lbKeisho2, *lbTel, *lbStamp1, *lbStamp2, *lbJName1, *lbJName2, *lbJPostNm, *lbJDaihyo, *lbJPost,
            *lbJAdd1, *lbJAdd2, *lbJTel, *lbJFax, *lbTanto, *lbWord1, *lbWord2, *lbKingakuCap, *lbKingaku, *lbYen,
            *lbMsg;
    };
    std::array<TReceipt, 3> Receipts;

    // Pads the list to a multiple of three with fillers.
    static void PadList(TDMQBSTRYOSHU* M);
    // The two wording lines of a receipt of slip kind Kind.
    static QString Wording1(int Kind);
    static QString Wording2(int Kind);
    // The module whose own-company block the receipts print.
    void SetModule(TDMQBSTRYOSHU* M) { DM = M; }
    // Fills place Place (0..2) of the sheet with R (own-company block from
    // M); the wording lines are those of slip kind SheetKind, the kind of
    // the sheet's first receipt.
    void FillReceipt(int Place, const TRyoshu_Rec& R, int SheetKind);
    // Voids place Place with the filler's asterisks.
    void VoidReceipt(int Place, const TRyoshu_Rec& Filler);
    // Fills the three places of sheet Sheet (0-based) from the list.
    void FillSheet(int Sheet) override;

protected:
    int SheetCount() const override;
    void qrpBaseAfterPrint(TObject* Sender) override;
    void qrpBaseCancelPrint(TObject* Sender) override;

private:
    Word Run(const QString& LK_MODE, TDMQBSTRYOSHU* M, bool& PrtChk, bool Yousiki);
    void ApplyFont(const QString& Font);
    void FillJisya(int Place);
    TDMQBSTRYOSHU* DM = nullptr;
    bool FPrinted = false;
    bool FCancelled = false;
    bool FShowProgress = true;
    std::vector<TssQRShape*> FFrames;
};
