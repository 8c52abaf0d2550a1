#pragma once
// Kana readings of names. TssKanaEdit appends the reading of every piece of
// text the input method commits into it to a second field (KanaOut), in
// katakana as the IME gives it (half-width) or in hiragana; TssMSIMEConv
// asks the IME's Japanese language object for the half-width katakana
// reading of a text that was not typed.
#include "controls/ssEdit.h"

#include <memory>

class TssKanaEdit : public TssEdit {
public:
    explicit TssKanaEdit(TComponent* AOwner = nullptr, QWidget* parent = nullptr);

    // The field that receives the readings; nothing is captured without one.
    TssEdit* KanaOut() const { return FKanaOut; }
    void SetKanaOut(TssEdit* Value) { FKanaOut = Value; }
    // imKata (default) or imHira; other modes are ignored.
    TImeMode OutMode() const { return FImeYomiMode; }
    void SetOutMode(TImeMode Value);

protected:
    void WMImeComposition(QInputMethodEvent* e, Cardinal Flags) override;

private:
    QPointer<TssEdit> FKanaOut;
    TImeMode FImeYomiMode = TImeMode::imKata;
};

class TssMSIMEConv : public TObject {
public:
    // Connects to the IME; never fails (without it every reading is empty).
    TssMSIMEConv();
    ~TssMSIMEConv() override;
    TssMSIMEConv(const TssMSIMEConv&) = delete;
    TssMSIMEConv& operator=(const TssMSIMEConv&) = delete;

    // The reading in half-width katakana; empty without the IME, for an
    // empty text, for a text the IME gives no reading for, or on any error.
    QString GetFuriganaSKana(const QString& ConvStr);

private:
    bool FExistsMSIME = false;
    std::unique_ptr<IFELanguage> FFELanguage;
};
