#pragma once
// TFMQBSLJidoSiwake: "仕訳データ作成履歴一覧", the journal files of the history
// that may still be made again: rows not re-made yet whose trade dates end
// in the month before last or later. "再作成" (or Enter, or a double click)
// makes the chosen file again through the journal making, after checking
// that the link generation and the fixed-folder setting are those the file
// was made under.
#include "shell/TFMWGPR_031.h"

#include <QList>
#include <functional>

class TDMQBSTKWSLIP;
class TaaMessageBar;
class TssButton;
class TssStringGrid;

class TFMQBSLJidoSiwake : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBSLJidoSiwake(TComponent* AOwner = nullptr);
    ~TFMQBSLJidoSiwake() override;

    void Execute();

    // One listed history row.
    struct TRow {
        int REC_NO = 0;
        int MAKE_YMD = 0;
        int START_YMD = 0;
        int END_YMD = 0;
        int KND_RENDO_SYSTEM = 0;
        int ST_JIDO_SIWAKE_NO = 0;
        int ED_JIDO_SIWAKE_NO = 0;
        int IS_KYOYU_RENDO = 0;
    };
    // Reads the rows of trade dates ending on EndYmd or later.
    void ReadRows(int EndYmd);
    // The check against the current settings: 0 when the row may be
    // re-made, else the error number (578 generation, 580 the fixed folder is
    // on now, 579 it is off now) with its Text.
    static int CheckSettings(const TRow& Row, int CurSystem, int CurKyoyu, QString& Text);
    // The three cells of a row.
    static QStringList RowTexts(const TRow& Row);
    // Re-makes the selected row after the check; false when refused.
    bool ReMakeSelected();

    QList<TRow> Rows;
    int iEndYMD = 0;
    TaaMessageBar* msgMessage = nullptr;
    TssStringGrid* dbgRec = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;
    TDMQBSTKWSLIP* DMQBSTKWSLIP = nullptr;
    // The re-making (tests replace it); true when it ran.
    std::function<bool(int RecNo)> ReMakeFile;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    void FillGrid();
};
