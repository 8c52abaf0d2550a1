#pragma once
// TFMQBWNAOCD "仕訳情報": the accounting office code, required when the
// link goes to the generations 2 and 3 of the fourth edition. The window
// cannot be left until a code from 1 to 99999 is entered; "ＯＫ" keeps it in
// this company's entry of the company registry (TDMQBCOMDB.ChangeAOCD),
// where the start reads it again, and makes it the running program's
// office code.
#include "shell/TFMWGPR_031.h"

class TaaMessageBar;
class TssButton;
class TssEdit;

// The common data of the server edition as this client keeps it: the
// office code in this company's entry of the company registry, touching no
// other company.
class TDMQBCOMDB {
public:
    // Stores Code as the office code of the company CompanyCd; raises when
    // the company registry cannot be written.
    static void ChangeAOCD(int CompanyCd, int Code);
    // The stored office code of CompanyCd; 0 when none.
    static int ReadAOCD(int CompanyCd);
};

class TFMQBWNAOCD : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNAOCD(TComponent* AOwner = nullptr);
    ~TFMQBWNAOCD() override;

    // IsKw2: the product named in the message ("ＫＷ２", else "ＫＷ３").
    void Execute(bool IsKw2);
    // The message bar's text naming the product.
    void ShowProduct(bool IsKw2);

    TaaMessageBar* mbarMessage = nullptr;
    TssEdit* edtAOCD = nullptr;
    TssButton* btnOK = nullptr;

    // The entered code, 0 when empty or out of range.
    int EnteredCode() const;
    // "ＯＫ": stores a code > 0 and closes; false (focus on the field) else.
    bool Store();

    void FormShow(TObject* Sender) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    // Esc closes the window, as far as its close check lets it.
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    bool FStored = false;
};
