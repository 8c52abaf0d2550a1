#pragma once
// TFMQBSLCPNYBase: what the company selections of the main program
// (TFMQBSLCPNY) and of a peer PC (TFMQBSLCPNYPC) share on the
// company-selection base TFMWGPR_081: the company grid sgrCpny (a title row,
// one row a company, row select, the row number in the first column), the
// grid's focus at show, Esc closing the screen and Enter on the grid
// choosing its current row, the grid filling the client area between the
// tool bar (or what the screen puts under it) and the guide line, the guide
// line and company count after each fill, and the code chosen last, kept in
// QB2.INI [Control] "LastClientCD" ("000" form).
#include "shell/TFMWGPR_081.h"

#include <QList>
#include <QString>

class TssStringGrid;

class TFMQBSLCPNYBase : public TFMWGPR_081 {
    Q_OBJECT

public:
    explicit TFMQBSLCPNYBase(TComponent* AOwner = nullptr);
    ~TFMQBSLCPNYBase() override;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormResize(TObject* Sender) override;
    using TFMWGPR_081::FormResize;

    // The company of the grid's current row is chosen (Enter, double click).
    virtual void ChooseCurrent() = 0;

    TssStringGrid* sgrCpny = nullptr;

    // The code chosen last; false when none is kept.
    static bool ReadLastClientCd(int& Code);
    static void WriteLastClientCd(int Code);

protected:
    struct TCpnyColumn {
        QString Title;
        int Width;
        bool Left; // left-aligned cells, else centred
    };
    // Builds the grid's columns (titles centred).
    void SetCpnyColumns(const QList<TCpnyColumn>& Columns);
    // Before the rows of Count companies are written: the grid holds them
    // (at least one empty data row) and its first data row is blank.
    void BeginCpnyRows(int Count);
    // After they were: the rows are numbered, CurrentRow becomes the current
    // row, the company count and the guide line follow Count.
    void EndCpnyRows(int Count, int CurrentRow);
    // Where the grid starts below the tool bar.
    virtual int GridTop() const;
};
