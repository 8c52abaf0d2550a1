#pragma once
// A screen uses it: OptionFrame = TFRM_001::Create<TFRMRcOption>(this, pnlTab), then Initialize();
// DspKoumoku(FRec) with SetInp/SetDspKoumokuEnabled when shown; MemoModified() tells whether the notes were edited.
//
// The notes page ("特記事項") of the customer screen: a free text of
// special notes about the partner, kept in the record as CSTMTEXT and
// stored as ten lines of 240 display columns. The supplier page
// (TFRMRcOptionS) is the same page on the supplier's record.
#include "masters/QBRcCstmTab.h"

class TssMemo;

template <class TRec>
class TFRMRcOptionT : public TFRMRcCstmTab<TRec> {
public:
    TFRMRcOptionT(TComponent* AOwner, QWidget* AParent);

    QGroupBox* gbOption = nullptr;
    TssMemo* MemoText = nullptr;

    void DspKoumoku(const TRec& ARec) override;
    // View only: the memo is read-only but can still be scrolled and
    // selected. Editing: writable again.
    void SetDspKoumokuEnabled(const TRec& ARec) override;
    void SetInpKoumokuEnabled(const TRec& ARec) override;
    // The notes were edited since the page was last shown.
    bool MemoModified() const;

    // True when the text fits the stored notes (ten lines of 240 display
    // columns, a full-width character never split between two lines).
    static bool FitsCstmText(const QString& Text);

    void MemoTextEnter(TObject* Sender);
    void MemoTextExit(TObject* Sender);
};

class TFRMRcOption : public TFRMRcOptionT<TLK_TokuRec> {
public:
    using TFRMRcOptionT<TLK_TokuRec>::TFRMRcOptionT;
};

extern template class TFRMRcOptionT<TLK_TokuRec>;
extern template class TFRMRcOptionT<TLK_SiireRec>;
