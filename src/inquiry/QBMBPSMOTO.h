#pragma once
// TFMQBMBPSMOTO "得意先元帳の印刷" / "仕入先元帳の印刷" of the e-book tab
// (G1_2, G2_2): the ledger print settings reduced to a batch over a date
// range inside the open months, with the style of its own sections
// ("MotoDenTokuisaki", "MotoDenShiiresaki"). It owns its ledger builder,
// stays open after printing and frees itself when closed.
#include "inquiry/QBPSMOTO.h"

class TFMQBMBPSMOTO : public TFMQBPSMOTO {
    Q_OBJECT
public:
    explicit TFMQBMBPSMOTO(TComponent* AOwner = nullptr);
    ~TFMQBMBPSMOTO() override;

    // LK_MENU "URIAGE" customers, anything else suppliers.
    void Execute(const QString& LK_MENU);
    static QString SectionOf(bool Toku);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    bool CheckAndSet() override;
    // In the e-book viewer edition the viewer's own lists.
    Word RunPartnerList(bool Toku, TStringList* Codes) override;
    // The e-book ledgers print without the cloud printer checks.
    bool ChecksCloudPrinter() const override { return false; }
    void OpenStyle();
};
