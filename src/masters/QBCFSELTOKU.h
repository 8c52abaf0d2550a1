#pragma once
// TFMQBCFSELTOKU: "選択済み仕入先の取り消し" / "選択済み得意先の取り消し",
// the small window the partner selection lists open with F7 in multiple
// mode. It lists the partners chosen so far (code and name) and lets the
// user take them out again. The caller's list always comes back with the
// removals made, however the window was closed.
#include "shell/TFMWGPR_021.h"

#include <QList>
#include <QStringList>

class TssStringGrid;
class TStringList;

class TFMQBCFSELTOKU : public TFMWGPR_021 {
    Q_OBJECT

public:
    explicit TFMQBCFSELTOKU(TComponent* AOwner = nullptr);
    ~TFMQBCFSELTOKU() override;

    // LK_CodeList: the chosen codes (decimal texts; replaced by what is left
    // when the window closes); Lk_Kbn: "T" customers, anything else
    // suppliers. 115 "選択終了", 116 "取消終了", 0 otherwise.
    Word Execute(TStringList* LK_CodeList, const QString& Lk_Kbn);

    TssStringGrid* sgrTori = nullptr;

    QString FKbn;
    QStringList SelList;
    Word RetKey = 0;
    // The grid columns of the code and of the name after the user's moves.
    QList<int> Cols{0, 1};

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

    // Asks, then takes the entry of the grid's current row out.
    void RemoveCurrent();

private:
    bool IsToku() const { return FKbn == QLatin1String("T"); }
    QString PartnerName(int Code) const;
    void FillRows();
    void UpdateF4();
    QString LayoutSection() const;
};
