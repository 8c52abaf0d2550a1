#pragma once
// The guidance bar of the entry and list screens: a sunken panel with one
// or more lines of text, optionally preceded by a small icon (a heart or a
// spade) and, at its left edge, a raised drill-down marker. The icons are
// bitmaps of the maker's resource library (LoadResourceBitmap); a larger
// set is used when the form is zoomed to 1600 pixels or more.
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QLabel>

enum class TssMsgBarImageType { itNone, itHeart, itSpade };
enum class TssMsgIconImageType { miitNone, miitHeart, miitSpade, miitDoril };

// The bitmap name of an icon type ("" for miitNone); Large for the set used
// at a zoom of 1600 or more.
QString ssMsgIconBitmapName(TssMsgIconImageType Type, bool Large);

class TaaMessageIcon : public QLabel, public TComponent {
public:
    explicit TaaMessageIcon(TComponent* AOwner = nullptr, QWidget* parent = nullptr);

    TssMsgIconImageType ImageType() const { return FImageType; }
    void SetImageType(TssMsgIconImageType Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // The bitmap shown; null when none.
    const QImage& Picture() const { return FPicture; }
    bool UXGAScale() const { return FUXGAScale; }

    // Clears the picture and loads the bitmap named for the type; false
    // for miitNone or when no bitmap came back.
    virtual bool LoadVrmBitmap();
    // The platform's scaling by M / D; the large set is used from M 1600 on.
    virtual void ChangeScale(int M, int D);
    // The size of the picture (0 × 0 without one).
    void AutoSizeToPicture();
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) { setGeometry(ALeft, ATop, AWidth, AHeight); }

private:
    TssMsgIconImageType FImageType = TssMsgIconImageType::miitSpade;
    bool FUXGAScale = false;
    bool FTransparent = true;
    QImage FPicture;
};

// The frame of the drill-down marker: a panel with a raised outer bevel of
// width 2 that takes the colour of the bar's parent.
class TaaDorilPanel : public TPanel {
public:
    explicit TaaDorilPanel(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
};

class TaaMessageBar : public TPanel {
public:
    explicit TaaMessageBar(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    ~TaaMessageBar() override;

    QString Caption() const;
    void SetCaption(const QString& Value);
    // The effective type: itNone while the caption is empty.
    TssMsgBarImageType ImageType() const { return FImageType; }
    void SetImageType(TssMsgBarImageType Value);
    bool DorilDown() const { return FDorilDown; }
    void SetDorilDown(bool Value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    // The bevels are the panel's own: outer and inner lowered in 3-D,
    // none when flat.
    TPanelBevel BevelOuterStyle() const { return BevelOuter(); }

    // Empty caption, no icon, no drill-down marker.
    void Clear();
    // Repaints; the drill-down panel takes its colour again.
    void Invalidate();
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetFont(const TFont& f) override;
    // The form zoom: the icons switch to the large set from M 1600 on.
    void ChangeScale(int M, int D);

    TNotifyEvent OnResize;

    // The children, for the screens' own adjustments.
    TLabel* MessageLabel() const { return mbMessageLabel; }
    TaaMessageIcon* BitmapImage() const { return mbBitmapImage; }
    TaaMessageIcon* DorilDownImage() const { return mbDorilDownImage; }
    TaaDorilPanel* DorilPanel() const { return mbDorilPanel; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TssMsgBarImageType FImageType = TssMsgBarImageType::itNone;
    bool FDorilDown = false;
    TssMsgBarImageType FSvImageType = TssMsgBarImageType::itNone;
    bool FCtl3D = true;
    QString FCaption;
    TLabel* mbMessageLabel;
    TaaMessageIcon* mbBitmapImage;
    TaaMessageIcon* mbDorilDownImage;
    TaaDorilPanel* mbDorilPanel;
    bool FLayingOut = false;

    void LayoutBar();
    TColor ParentBackColor() const;
};

// The walk probe reads a message bar as the user sees it: its caption
// (without it the bar is a panel of one blank). Installed with the probe.
void InstallMessageBarWalkText();

