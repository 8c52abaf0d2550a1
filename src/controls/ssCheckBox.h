#pragma once
// The check box and radio button of the control set: the platform's, except
// that a caption with a line break (carriage return, with or without line
// feed) is shown on several lines, its text at the top; several screens set
// such captions at run time. The two classes are twins.
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"

enum TVAlignment { vaTop, vaCenter, vaBottom };

// What both buttons add: the stored caption and the window style that
// follows it.
class TssButtonCaption {
public:
    virtual ~TssButtonCaption() = default;
    // The caption as set (with its carriage returns).
    QString Caption() const { return FCaption; }
    // True when the caption has a line break and is shown on several lines.
    bool MultiLine() const { return FMultiLine; }
    TVAlignment VAlignment() const { return FVAlignment; }

protected:
    QString FCaption;
    bool FMultiLine = false;
    TVAlignment FVAlignment = vaTop;
    // How often the window style was built anew (a caption change re-creates
    // the window; the same caption does not).
    int FRecreations = 0;
    // The lines shown: CR LF and a lone CR (or LF) break the caption.
    static QString DisplayText(const QString& Caption);
    // Paints indicator and lines (multi-line captions only): the mark at the
    // left edge, the text 3 pixels behind it, both by the vertical alignment.
    static void PaintMultiLine(QAbstractButton* Button, bool Radio, TVAlignment VAlignment);
};

class TssCheckBox : public TCheckBox, public TssButtonCaption {
public:
    explicit TssCheckBox(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);

protected:
    // The window's style: multi-line with the vertical alignment when the
    // caption has a line break.
    virtual void CreateParams();
    void paintEvent(QPaintEvent* e) override;
public:
    QSize sizeHint() const override;
};

class TssRadioButton : public TRadioButton, public TssButtonCaption {
public:
    explicit TssRadioButton(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);

protected:
    virtual void CreateParams();
    void paintEvent(QPaintEvent* e) override;
public:
    QSize sizeHint() const override;
};
