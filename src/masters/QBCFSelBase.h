#pragma once
// TFMQBCFSelBase: the small window a selection list opens with F7 in
// multiple mode to take chosen entries out again. It lists the entries
// chosen so far (a code and a name), removes the current one after asking
// (Enter, double click), and always hands the caller's list back with the
// removals made, however it was closed. What an entry is (goods, customer,
// supplier) and how its code and name are read is the derived window's.
#include "shell/TFMWGPR_021.h"

#include <QList>
#include <QPair>
#include <QStringList>

class TssStringGrid;
class TStringList;

class TFMQBCFSelBase : public TFMWGPR_021 {
    Q_OBJECT

public:
    ~TFMQBCFSelBase() override;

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

protected:
    // The grid is named GridName (its layout is kept under the class name
    // and that name); CodeWidth is the width of the code column.
    TFMQBCFSelBase(TComponent* AOwner, const QString& ClassName, const QString& GridName, int ClientWidth,
                   int CodeWidth);
    // How the code column's cells are aligned (the titles are centred).
    TAlignment CodeAlignment = TAlignment::taLeftJustify;
    // The alignments on the columns where they stand now.
    void ApplyAlignments();

    // Shows the window modally on the entries of List and puts what is
    // left back into it; 115 "選択終了", 116 "取消終了", 0 otherwise.
    Word Run(TStringList* List);

    // "商品", "得意先" ...: the caption, the guide line.
    virtual QString KindText() const = 0;
    // The title of the name column.
    virtual QString NameTitle() const = 0;
    // The code and name shown for each entry, in order.
    virtual QList<QPair<QString, QString>> RowTexts(const QStringList& Entries) const = 0;

    TssStringGrid* FGrid = nullptr;

private:
    QString FLayoutSection;
    void FillRows();
    void UpdateF4();
};
