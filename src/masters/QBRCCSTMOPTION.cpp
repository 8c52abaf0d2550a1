#include "masters/QBRCCSTMOPTION.h"

#include "controls/ssMemo.h"
#include "masters/QBDMCstm.h"
#include "masters/QBRCCSTMOPTIONS.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBMessage.h"

#include <QGroupBox>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
// The memo's own limit as a control text.
constexpr int optionMaxControlText = 32765;
}

template <class TRec>
bool TFRMRcOptionT<TRec>::FitsCstmText(const QString& Text)
{
    char16_t lines[kCstmTextLines][kCstmTextWidth + 1] = {};
    SplitCstmText(Text, lines);
    return JoinCstmText(lines) == Text;
}

template <class TRec>
TFRMRcOptionT<TRec>::TFRMRcOptionT(TComponent* AOwner, QWidget* AParent) : TFRMRcCstmTab<TRec>(AOwner, AParent)
{
    this->SetName(std::is_same_v<TRec, TLK_TokuRec> ? QStringLiteral("FRMRcOption") : QStringLiteral("FRMRcOptionS"));
    this->SetBounds(0, 0, 960, 450);
    this->PnlAll->SetBounds(0, 0, 960, 450);
    gbOption = this->MakeGroup(this->PnlAll, QStringLiteral("gbOption"), QStringLiteral("特記事項"), 8, 4, 944, 436);
    MemoText = new TssMemo(this, gbOption);
    MemoText->SetName(QStringLiteral("MemoText"));
    MemoText->SetScrollBars(TssScrollStyle::ssVertical);
    MemoText->SetHint(QStringLiteral("特記事項"));
    // Notes are written in Japanese: the input method opens on entry.
    MemoText->SetImeMode(TImeMode::imOpen);
    // The notes are kept as ten lines of 240 columns: the memo takes no
    // more than those 2400 columns (a full-width character counts two),
    // so nothing typed is cut when the notes are stored.
    MemoText->SetMaxLenMoji(kCstmTextLines * kCstmTextWidth);
    MemoText->SetBounds(10, 24, 924, 400);
    // The group fills the tab however large the screen makes it, and the
    // memo the group.
    auto* page = new QVBoxLayout(this->PnlAll);
    page->setContentsMargins(8, 4, 8, 10);
    page->addWidget(gbOption);
    auto* group = new QVBoxLayout(gbOption);
    group->setContentsMargins(10, 8, 10, 8);
    group->addWidget(MemoText);
    MemoText->OnEnter = [this](TObject* S) { MemoTextEnter(S); };
    MemoText->OnExit = [this](TObject* S) { MemoTextExit(S); };
}

template <class TRec>
void TFRMRcOptionT<TRec>::MemoTextEnter(TObject* Sender)
{
    if (this->Mode() == IsDsp)
        return;
    this->OldValue = this->TakeRec().CSTMTEXT;
    this->Guide(Sender);
}

template <class TRec>
void TFRMRcOptionT<TRec>::MemoTextExit(TObject* /*Sender*/)
{
    if (this->Mode() == IsDsp)
        return;
    // Leaving with F1 stores the text as well.
    const QString text = MemoText->Text();
    if (text.size() > optionMaxControlText) {
        MemoText->SetText(this->OldValue.toString());
        this->DspKoumoku(this->TakeRec());
        return;
    }
    if (!FitsCstmText(text)) {
        // Stored, the text would lose its end: it stays on screen to be
        // shortened.
        ErrorMessage(QStringLiteral("特記事項が長すぎます。全角1200文字（半角2400文字）以内で入力してください。"),
                     {dbkOk}, dbkOk, 0);
        MemoText->SetFocus();
        return;
    }
    TRec r = this->TakeRec();
    r.CSTMTEXT = text;
    this->GiveRec(r);
    this->DspKoumoku(this->TakeRec());
    this->ClearGuide();
}

template <class TRec>
void TFRMRcOptionT<TRec>::DspKoumoku(const TRec& ARec)
{
    this->GuardedDisplay([&] {
        if (MemoText->Text() != ARec.CSTMTEXT)
            MemoText->SetText(ARec.CSTMTEXT);
        MemoText->document()->setModified(false);
    });
}

template <class TRec>
void TFRMRcOptionT<TRec>::SetDspKoumokuEnabled(const TRec& /*ARec*/)
{
    this->SetPanelEnabled(true);
    MemoText->SetReadOnly(true);
}

template <class TRec>
void TFRMRcOptionT<TRec>::SetInpKoumokuEnabled(const TRec& /*ARec*/)
{
    this->SetPanelEnabled(true);
    MemoText->SetReadOnly(false);
}

template <class TRec>
bool TFRMRcOptionT<TRec>::MemoModified() const
{
    return MemoText->document()->isModified();
}

template class TFRMRcOptionT<TLK_TokuRec>;
template class TFRMRcOptionT<TLK_SiireRec>;
