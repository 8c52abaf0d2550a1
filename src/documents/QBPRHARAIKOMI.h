#pragma once
// TFMQBPRHARAIKOMI "払込取扱票": the postal payment forms (deposit kind 3)
// of a TDMQBSTFURIKOMI list, one form a sheet of 185.2 by 150.0 mm fed by
// hand (or, with the company setting "PRT_HARA_ORIENTATION" = "V", on a
// landscape page 185.2 mm long and 112.4 mm wide). The account number
// prints in its three digit groups; the separators between them do not.
#include "documents/QBPRFixedForm.h"

#include <QString>
#include <vector>

class TDMQBSTFURIKOMI;
struct TFurikomi_Rec;

class TFMQBPRHARAIKOMI : public TFMQBPRFixedForm {
public:
    explicit TFMQBPRHARAIKOMI(TComponent* AOwner = nullptr);
    ~TFMQBPRHARAIKOMI() override;

    Word Execute(TDMQBSTFURIKOMI* LK_DMQBSTFURIKOMI);

    TssQRLabel *lbKancho, *lbKz1L, *lbKz2L, *lbKz3L, *lbKz1R, *lbKz2R, *lbKz3R, *lbGakL, *lbGakR, *lbSub1L, *lbSub2L,
        *lbSub1R, *lbSub2R, *lbOtln[5], *lbCode, *lbClose, *lbPost, *lbAdd1L, *lbAdd2L, *lbAdd1R, *lbAdd2R, *lbNameL,
        *lbNameR, *lbBranchL, *lbBranchR, *lbTel;

    int IsPrtKingaku = 0, IsPrtKoza = 0;
    QString Sub1, Sub2, Otln[5];
    bool Landscape = false, PrtBranch = false;
    // Set by whoever fills Landscape and PrtBranch itself (a preview's
    // choices not yet stored): Execute keeps them instead of reading the
    // company settings.
    bool LayoutGiven = false;

    // Characters 1-5, 7 and 9-15 of a stored account number ("12345-6-1234567").
    static QString KouzaPiece(const QString& KouzaNo, int Piece);
    // The closing date as "ggg ze年 zm月 zd日分".
    static QString CloseText(int Ymd);
    void ClearForm();
    void FillForm(const TFurikomi_Rec& R);
    std::vector<int> Printed;

protected:
    int SheetCount() const override { return int(Printed.size()); }
    void FillSheet(int Sheet) override;
    void qrpBaseCancelPrint(TObject* Sender) override;

private:
    TDMQBSTFURIKOMI* DM = nullptr;
    bool FCancelled = false;
};
