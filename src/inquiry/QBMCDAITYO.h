#pragma once
// TFMQBMCDAITYO: the master registers of customers ("TOKU"), suppliers
// ("SIIRE") and goods ("GOODS") from the menu. With the shared-master link
// in use customers and suppliers are kept in the shared master's own
// maintenance; a user who may update gets the register screen directly;
// a user who may not, and every user of a peer PC, picks the partner or
// goods item in its list first, sees its register and comes back to the
// list with F4.
#include "shell/TFMWGPR_041.h"

#include <QString>
#include <functional>

class TFMQBMCDAITYO : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCDAITYO(TComponent* AOwner = nullptr);
    ~TFMQBMCDAITYO() override;

    // 121 when the flow ended with F10, else 0; another kind word: 0.
    Word Execute(const QString& Kind);
    // Not a peer PC and the role may update in the controller's menu.
    bool CanEditMasters() const;

    // The screens the controller opens (tests answer them). Kind: the kind
    // word; Code: the partner code or goods code as text ("" / "0": none).
    struct TScreens {
        // The selection list with F10 offered: 13 with Code chosen.
        std::function<Word(TFMQBMCDAITYO* C, const QString& Kind, QString& Code)> SelectList;
        // The register screen with F10 offered: 115 after F4, 121 after F10.
        std::function<Word(TFMQBMCDAITYO* C, const QString& Kind, QString& Code)> Register;
        // The shared master's customer maintenance (DataType 2 or 3).
        std::function<void(TFMQBMCDAITYO* C, int DataType)> SharedMaster;
        // Whether the shared-master link is in use.
        std::function<bool()> LinkInUse;
    };
    static TScreens& Screens();
    static void ResetScreens();

private:
    Word OpenList(const QString& Kind, QString& Code);
    Word OpenRegister(const QString& Kind, QString& Code);
};
