#pragma once
// The multi-line edit on a plain-text editor, with the events of the
// control model.
#include "platform/vcl/Controls.h"

#include <QPlainTextEdit>

class TCustomMemo : public TWinControlT<QPlainTextEdit> {
public:
    explicit TCustomMemo(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    QString Text() const { return toPlainText(); }
    virtual void SetText(const QString& t) { setPlainText(t); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool b) { setReadOnly(b); }
    bool WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void SetWordWrap(bool b) { setLineWrapMode(b ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }
    void Clear() { clear(); }
    // The text margins on the left and right, in pixels. A new font gives
    // the memo margins of its own, as the platform's edit window does.
    int LeftMargin() const;
    int RightMargin() const;
    void SetMargins(int Left, int Right);
    // True (the default): a selection shows only while the memo has the
    // focus; it stays selected and shows again when the focus comes back.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool b);
    TNotifyEvent OnChange;
    virtual void Change();

protected:
    void changeEvent(QEvent* e) override;
    // Handler of a font change, after the platform's margins were set.
    virtual void FontChanged() {}

private:
    void ApplyHideSelection();
    bool FHideSelection = true;
};

using TMemo = TCustomMemo;
