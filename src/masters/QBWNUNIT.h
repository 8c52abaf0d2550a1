#pragma once
// TFMQBWNUNIT: "単位一覧", the list of the unit names of QB_UNITMSTR that the
// goods master and the slip entries open on their unit field. The user picks
// a unit by its row number within the visible page (1 to 16), by Enter or
// F4 on the current row, or with a double click.
#include "shell/TFMWGPR_121.h"

#include <QList>
#include <QString>

class TssStringGrid;

class TFMQBWNUNIT : public TFMWGPR_121 {
    Q_OBJECT

public:
    explicit TFMQBWNUNIT(TComponent* AOwner = nullptr);
    ~TFMQBWNUNIT() override;

    // LK_Name: the unit to put the cursor on; on 13 the chosen unit. 112 F1
    // "前項目", 115 F7 "選択中止", 0 otherwise.
    Word Execute(QString& LK_Name);

    TssStringGrid* sgrNo = nullptr;   // "行" 1..16
    TssStringGrid* sgrUnit = nullptr; // "単位"

    static constexpr int VisibleRows = 16;
    Word RetKey = 0;
    // The sort: "UNIT_SEQ" or "UNIT_NM", ascending or not.
    QString SortName = QStringLiteral("UNIT_SEQ");
    bool SortAsc = true;

    // A click on the unit column's title.
    void TitleClick();
    // Re-reads the units in the current order, the cursor on Name.
    void ReadUnits(const QString& Name);
    // Chooses the visible row n (1..16): false when there is no such row.
    bool ChooseVisible(int n);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

private:
    QString FName;
    QStringList FUnits;
    void ShowRowNo();
    // Gives the keyboard back to the row-number entry after a press on a list.
    void KeepNumberFocused();
    void Choose(int Index);
    int VisibleCount() const;
};
