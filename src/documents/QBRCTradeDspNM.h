#pragma once
// TFMQBRCTradeDspNM "取引区分名の印刷内容": edits the names under which the
// trade kinds print on a document. One row per trade kind: its short name
// (read-only) and the printed name (at most Length characters). A name of
// spaces only is stored as empty; trailing spaces go. Enter moves to the
// next row, F1 to the previous one, dropping the change of the row left.
#include "shell/TFMWGPR_031.h"

#include <QStringList>
#include <functional>

class QTableWidget;
class TssButton;

class TFMQBRCTradeDspNM : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBRCTradeDspNM(TComponent* AOwner = nullptr);
    ~TFMQBRCTradeDspNM() override;

    // 13 after "ＯＫ" (LK_DspList replaced by the edited names in the same
    // order), 3 after "ｷｬﾝｾﾙ" or closing (LK_DspList unchanged).
    static Word Execute(TComponent* Owner, const QStringList& LK_TrdList, QStringList& LK_DspList, int LK_Length);
    Word Run(const QStringList& LK_TrdList, QStringList& LK_DspList, int LK_Length);

    // A printed name as stored: spaces only -> empty, no trailing spaces,
    // at most Length characters.
    static QString CleanName(const QString& Text, int Length);

    QTableWidget* grdName = nullptr;
    TssButton* btnOk = nullptr;
    TssButton* btnCancel = nullptr;
    int FLength = 6;
    Word ReturnKey = 3;

    // The modal show; empty: ShowModal.
    using TShowModalFunc = std::function<void(TFMQBRCTradeDspNM* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    // F1: the row (and an open edit of its name) shows the name it had
    // when the row was entered; the change is dropped.
    void DropRowChange(int Row);
    // Enter: the next row, from the last one "ＯＫ".
    void EnterNextRow();
    // One printed name per row as last taken on leaving the row.
    QStringList FRecords;
};
