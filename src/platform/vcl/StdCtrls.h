#pragma once
// Standard controls on Qt widgets, carrying the events of the control model.
#include "platform/vcl/Controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

enum class TCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TEdit : public TWinControlT<QLineEdit> {
public:
    explicit TEdit(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    QString Text() const { return text(); }
    virtual void SetText(const QString& t) { setText(t); }
    int MaxLength() const { return maxLength() == 32767 ? 0 : maxLength(); }
    void SetMaxLength(int n) { setMaxLength(n <= 0 ? 32767 : n); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool b) { setReadOnly(b); }
    bool AutoSelect = true;
    int SelStart() const;
    void SetSelStart(int p) { setCursorPosition(p); }
    int SelLength() const { return selectedText().size(); }
    void SetSelLength(int n) { setSelection(SelStart(), n); }
    QString SelText() const { return selectedText(); }
    void SelectAll() { selectAll(); }
    void Clear() { clear(); }
    TNotifyEvent OnChange;
    virtual void Change();

protected:
    void focusInEvent(QFocusEvent* e) override;
};

class TButton : public TWinControlT<QPushButton> {
public:
    explicit TButton(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c)
    {
        if (c == text())
            return;
        setText(c);
        CaptionChanged();
    }
    // Clicking sets this result on the form (a modal form then closes).
    TModalResult ModalResult = mrNone;
    // Enter on the form clicks the default button, Escape the cancel one.
    bool Default = false;
    bool Cancel = false;
    void Click() override;
    bool WantsKey(Word Key, TShiftState Shift) const override;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    // After SetCaption gave the button another caption: a button that lays
    // its face out by its caption does it here, never while it paints.
    virtual void CaptionChanged() {}

private:
    bool FPressRefused = false;
};

class TCheckBox : public TWinControlT<QCheckBox> {
public:
    explicit TCheckBox(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool b) { setChecked(b); }

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A label takes no focus; a click on it can hand the focus to FocusControl.
class TLabel : public QLabel, public TComponent {
public:
    explicit TLabel(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    void SetBounds(int l, int t, int w, int h) { setGeometry(l, t, w, h); }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& f);
    void SetColor(TColor c);
    void SetAlignment(TAlignment a);
    TWinControl* FocusControl = nullptr;
    TNotifyEvent OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TFont FFont;
};
