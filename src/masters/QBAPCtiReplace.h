#pragma once
// TFMQBAPCtiReplace: "市町村名の変更", the old and the new municipality
// name and the search and replacement over the address screen's rows
// shown. It changes only the screen's rows in memory.
#include "shell/TFMWGPR_031.h"

class TFMQBIPCHGCSTMADRS;
class TssButton;
class TssEdit;

class TFMQBAPCtiReplace : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPCtiReplace(TComponent* AOwner = nullptr);
    ~TFMQBAPCtiReplace() override;

    Word Execute(TFMQBIPCHGCSTMADRS* Form, int LK_Row);

    TssEdit* aseFind = nullptr;
    TssEdit* aseReplace = nullptr;
    TssButton* btnF1 = nullptr;
    TssButton* btnF2 = nullptr;
    TssButton* btnF3 = nullptr;
    TssButton* btnF4 = nullptr;

    // Entered names (also for the tests, which call them without showing).
    void Attach(TFMQBIPCHGCSTMADRS* Form) { FForm = Form; }
    void NamesChanged();
    void Search();
    void Change();
    void ChangeAll();

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    TFMQBIPCHGCSTMADRS* FForm = nullptr;
    int FFoundRow = 0;
    int FFoundCol = 1;
};
