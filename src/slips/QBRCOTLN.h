#pragma once
// TFMQBRCOTLN: "伝票摘要の登録・修正", the maintenance of the standard slip
// outlines of one kind. Every phrase row exists already; the screen changes
// its text. Each row the user leaves (not with F1) is stored at once, in
// its own transaction, also when it is unchanged. The phrases are shared by
// every workstation: without the update right of the calling screen's menu
// they are shown read-only.
#include "shell/TFMWGPR_011.h"

class TssStringGrid;
class TssEdit;
class TObj_GridControl;
class TObj_List;

class TFMQBRCOTLN : public TFMWGPR_011 {
    Q_OBJECT

public:
    // A phrase row of the list: ROW_NO and the text (at most 52 characters).
    struct TDisp_Rec {
        int Code;
        char16_t Name[54];
    };

    explicit TFMQBRCOTLN(TComponent* AOwner = nullptr);
    ~TFMQBRCOTLN() override;

    // Shows the phrases of kind LK_MODE modally.
    void execute(int LK_MODE);

    TPanel* pnlTitle = nullptr;
    TssStringGrid* sgrOtln = nullptr;
    TPanel* pnlName = nullptr;
    TssEdit* edtName = nullptr;
    TObj_GridControl* GridControl = nullptr;
    TObj_List* List = nullptr;

    int iMode = 0;
    TDisp_Rec CrntRec{};
    QString OldValue;

    // The phrase length of a kind: 52 for 1 and 2, 40 for 3 and 4.
    static int PhraseLength(int Kind);
    void LoadList();
    // Stores one phrase; false (after the message) when it failed.
    bool StorePhrase(const TDisp_Rec& Rec);
    // F4 "入力終了": the row being edited is stored, then the screen closes.
    void FinishInput();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    bool FDropRow = false;
    void MoveRow(Word Key);
};
