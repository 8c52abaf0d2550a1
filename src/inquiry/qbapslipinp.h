#pragma once
// TFRMAPSlipInp: the tab "入力情報" of the slip inquiry dialog - input
// dates, input numbers, input user, automatic journal numbers, deleted
// slips, the peer-PC row and the text-data origin.
#include "inquiry/QBAPSlipFrame.h"

#include <QList>
#include <functional>

class TssCheckBox;
class TssComboBox;
class TssRadioButton;
class TLabel;

struct TUser_Rec {
    QString Name; // user id, at most 20 characters
};

struct TPC_Rec {
    QString IP;   // the peer's identifier, at most 15 characters
    QString Name; // its user name, at most 24 characters
};

class TFRMAPSlipInp : public TFRMApSlipBase {
public:
    TFRMAPSlipInp(TComponent* AOwner, QWidget* AParent);
    ~TFRMAPSlipInp() override;

    void Initialize() override;
    void DspKoumoku(const TLK_APIPDT& ARec) override;

    TaaInputDate* ipdStInp = nullptr;
    TaaInputDate* ipdEdInp = nullptr;
    TssEdit* edtStRSeq = nullptr;
    TssEdit* edtEdRSeq = nullptr;
    TssComboBox* cmbUser = nullptr;
    TssEdit* edtStJido = nullptr;
    TssEdit* edtEdJido = nullptr;
    TLabel* lblStJido = nullptr;
    TLabel* lblEdJido = nullptr;
    TssCheckBox* ckbMuko = nullptr;
    TssPanel* pnlPcRow = nullptr;
    TssComboBox* cmbPC = nullptr;
    TssCheckBox* ckbQBPC = nullptr;
    TssPanel* pnlCsvRow = nullptr;
    TssRadioButton* rdoAll = nullptr;
    TssRadioButton* rdoCsv = nullptr;

    QList<TUser_Rec> lstUser;
    QList<TPC_Rec> lstPC;

    void StInpExit();
    void EdInpExit();
    void EdRSeqExit();
    void StRSeqExit();
    void UserExit();
    void StJidoExit();
    void EdJidoExit();
    void MukoClick();
    void PCExit();
    void QBPCClick();
    void CsvClick();

    // The peer PCs registered on this main installation (section [PC] of
    // the master-PC settings file, each with its user name). The peer-PC
    // exchange installs it; without it there are none.
    using TPeerListFunc = std::function<QList<TPC_Rec>()>;
    static TPeerListFunc SetPeerListFunc(TPeerListFunc Func);

private:
    int FTitleCsv = -1;
};
