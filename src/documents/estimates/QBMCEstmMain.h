#pragma once
// TFMQBMCESTMMAIN: the entry controller of new estimates (menu A1_1). It asks
// for the input method, prepares a slip model for a new estimate in that
// method and opens the estimate input screen, which then enters one
// estimate after another; when the screen closes the controller releases
// itself with the model and the screen.
#include "shell/TFMWGPR_041.h"

#include <QPointer>
#include <QString>

class TDMQBPRMSLIP;
#include "documents/estimates/QBIPEstm.h"

class TFMQBMCESTMMAIN : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCESTMMAIN(TComponent* AOwner = nullptr);
    ~TFMQBMCESTMMAIN() override;

    void Execute();

    TDMQBPRMSLIP* DMQBPRMSLIP = nullptr;
    // The input screen; it may free itself when it closes.
    QPointer<TFMQBIPESTM> FMQBIPESTM;

    // The steps "MENU" and "IP"; another name does nothing.
    void Step(const QString& Name);

    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;

private:
    void End();
};
