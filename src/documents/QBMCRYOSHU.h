#pragma once
// TFMQBMCRYOSHU: the receipt controller. It owns the receipt module; from
// the receipt menu it opens the settings screen of a choice ("NYUKIN",
// "GENURI", "SEIKYU") and releases itself when that screen closes; after a
// slip is stored it prints the receipts of the given slips at once
// (Execute_DENPYO), after the print dialog.
#include "shell/TFMWGPR_041.h"

#include <QStringList>

class TDMQBSTRYOSHU;

class TFMQBMCRYOSHU : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCRYOSHU(TComponent* AOwner = nullptr);
    ~TFMQBMCRYOSHU() override;

    void Execute(const QString& LK_MENU);
    void Execute_DENPYO(const QStringList& LK_DENPYO_ID);

    TDMQBSTRYOSHU* DMQBSTRYOSHU = nullptr;

private:
    void End();
};
