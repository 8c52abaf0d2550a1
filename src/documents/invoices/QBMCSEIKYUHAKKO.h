#pragma once
// TFMQBMCSEIKYUHAKKO: the issuing flow of invoices. "JIZEN" (menu A4_2)
// checks the invoices of a closing date before they exist, "KOUSIN" (A4_3)
// issues and prints them. The controller owns one invoice engine for the
// whole flow and chains the conditions, the invoice list and the detail of
// one invoice over it; ending the flow frees the engine and with it the
// customer locks of the run.
#include "shell/TFMWGPR_041.h"

#include <QPointer>

class TDMQBDMSEIKYU;
class TFMQBAPSeikyuhakko;
class TFMQBSLSeikyu;
class TFMQBCFSeikyu;

class TFMQBMCSEIKYUHAKKO : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCSEIKYUHAKKO(TComponent* AOwner = nullptr);
    ~TFMQBMCSEIKYUHAKKO() override;

    // LK_MENU: "JIZEN" or "KOUSIN".
    void Execute(const QString& LK_MENU);

    TDMQBDMSEIKYU* DMSEIKYU = nullptr;
    // The screen of the current step (null between steps).
    QPointer<TFMQBAPSeikyuhakko> FMQBAPSeikyuhakko;
    QPointer<TFMQBSLSeikyu> FMQBSLSeikyu;
    QPointer<TFMQBCFSeikyu> FMQBCFSeikyu;
    // True once the flow has ended (the controller is being released).
    bool FEnded = false;

    void OpenJoken();
    void OpenList();
    void OpenDetail();

private:
    void End();
};
