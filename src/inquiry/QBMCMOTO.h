#pragma once
// TFMQBMCMOTO: the controller of the customer and supplier ledger inquiry.
// From the menu (Execute) it opens the partner and month selection, then
// the ledger of the chosen partner and month, and after F4 in the ledger
// the selection again on the same partner, month, tab and search. From a
// slip input (Execute_Slip) it opens the ledger of the slip's partner and
// month directly. It owns the ledger builder its screens share and
// releases itself when the flow ends.
#include "core/QBMasterRecords.h"
#include "inquiry/QBCFMOTOTUKIBETU.h"
#include "shell/TFMWGPR_041.h"

#include <QPointer>
#include <QString>

class TDMQBSTMOTO;
class TFMQBCFMOTOSLIP;

class TFMQBMCMOTO : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCMOTO(TComponent* AOwner = nullptr);
    ~TFMQBMCMOTO() override;

    void FormCreate(TObject* Sender) override;
    // From the main menu: LK_Menu "URIAGE", "SIIRE", "URIAGERIREKI" or
    // "SIIRERIREKI".
    void Execute(const QString& LK_Menu);
    // From a slip input: the ledger of partner LkCstmCD for processing
    // month LkProcYM (the billing code is accepted and not used).
    void Execute_Slip(const QString& LK_Menu, int LkCstmCD, int LkSeikyuCD, int LkProcYM);

    // The selection screen closed / the ledger screen closed.
    void SelectionEnded();
    void LedgerEnded();

    bool IsCustomerMenu() const;
    // Whether the ledger screen of this menu id is the e-book one.
    bool IsEBookLedger() const;

    QPointer<TFMQBCFMOTOTUKIBETU> FMQBCFMOTOTUKIBETU;
    QPointer<TFMQBCFMOTOSLIP> FMQBCFMOTOSLIP;
    // The e-book ledger screen (menus G1_1, G2_1) while it is open.
    QPointer<TFMQBCFMOTOSLIP> FMQBMBCFMOTOSLIP;
    TDMQBSTMOTO* DMQBSTMOTO = nullptr;
    int iStYMD = 0;
    int iEdYMD = 0;
    int iCstmCD = -1;
    QString stMenu;
    bool bTukibetu = false;
    TLK_APIPDT LK_APIPDT;
    TLK_APIPDT IN_APIPDT;
    int FViewStartIdx = 1;
    TSearch_Rec FSearch_Rec;
    // The flow has ended (the controller is being released).
    bool FEnded = false;

private:
    void CommonStart(const QString& LK_Menu, bool FromSlip);
    void OpenSelection();
    void OpenLedger();
    void EndFlow();
};
