/*
 * Shows a message of one or more lines with an optional icon before it and a raised marker panel
 * at the left edge. The setters store their value, reload a bitmap where one is concerned and end
 * in LayoutBar, which works out the children's places afresh from the stored state. The icon asked
 * for is kept apart from the icon in effect, because an empty caption suppresses it. Captions keep
 * their line breaks as given; the label gets a copy with plain line feeds.
 */
#include "controls/ssMsgBar.h"

#include "controls/ssPageControl.h"
#include "controls/ssResourceBitmap.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ScrollBox.h"
#include "platform/vcl/WalkProbe.h"

#include <QGroupBox>
#include <QPixmap>
#include <QResizeEvent>

// The large set has the same names with a 2 behind them: miitHeart gives SSMSGBARHEART, or
// SSMSGBARHEART2 when Large is set.
QString ssMsgIconBitmapName(TssMsgIconImageType Type, bool Large)
{
    QString n;
    switch (Type) {
    case TssMsgIconImageType::miitNone: return {};
    case TssMsgIconImageType::miitHeart: n = QStringLiteral("SSMSGBARHEART"); break;
    case TssMsgIconImageType::miitSpade: n = QStringLiteral("SSMSGBARSPADE"); break;
    case TssMsgIconImageType::miitDoril: n = QStringLiteral("SSMSGBARDORIL"); break;
    }
    return Large ? n + u'2' : n;
}

// ---- TaaMessageIcon ----

TaaMessageIcon::TaaMessageIcon(TComponent* AOwner, QWidget* parent) : QLabel(parent), TComponent(AOwner)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    // A virtual call in a constructor runs this class's own version, even for a derived type. The
    // default type is miitSpade, so a new icon already holds the spade; the bar hides it by
    // keeping the widget at size 0.
    LoadVrmBitmap();
}

void TaaMessageIcon::SetImageType(TssMsgIconImageType Value)
{
    if (Value == FImageType)
        return;
    FImageType = Value;
    LoadVrmBitmap();
}

void TaaMessageIcon::SetTransparent(bool Value)
{
    FTransparent = Value;
    setAttribute(Qt::WA_TranslucentBackground, Value);
    setAutoFillBackground(!Value);
}

// The old picture goes before the new one is looked up, so a failed load leaves no icon instead of
// the previous one. The widget's size is not touched; AutoSizeToPicture has to follow where it
// matters.
bool TaaMessageIcon::LoadVrmBitmap()
{
    FPicture = QImage();
    clear();
    if (FImageType == TssMsgIconImageType::miitNone)
        return false;
    const QImage img = LoadResourceBitmap(ssMsgIconBitmapName(FImageType, FUXGAScale));
    if (img.isNull())
        return false;
    FPicture = img;
    setPixmap(QPixmap::fromImage(img));
    return true;
}

void TaaMessageIcon::ChangeScale(int M, int D)
{
    // Multiplying before dividing keeps the precision of the integers: a left of 10 at 1600 / 1024
    // becomes 15. A D of 0 skips the geometry, but M still decides which bitmap set is used.
    if (D != 0) {
        const QRect g = geometry();
        setGeometry(g.left() * M / D, g.top() * M / D, g.width() * M / D, g.height() * M / D);
    }
    const bool large = M >= 1600;
    if (large != FUXGAScale) {
        FUXGAScale = large;
        LoadVrmBitmap();
    }
}

void TaaMessageIcon::AutoSizeToPicture()
{
    resize(FPicture.isNull() ? QSize(0, 0) : FPicture.size());
}

// ---- TaaDorilPanel ----

TaaDorilPanel::TaaDorilPanel(TComponent* AOwner, QWidget* parent) : TPanel(AOwner, parent)
{
    SetBevelWidth(2);
    SetBevelOuter(TPanelBevel::bvRaised);
}

// ---- TaaMessageBar ----

TaaMessageBar::TaaMessageBar(TComponent* AOwner, QWidget* parent) : TPanel(AOwner, parent)
{
    // Goes to the base panel by name, because this class's own SetCaption writes to the label,
    // which is not created yet. The text of the bar is shown by that label, not by the panel.
    TPanel::SetCaption(QStringLiteral(" "));
    SetBevelWidth(1);
    SetBevelOuter(TPanelBevel::bvLowered);
    SetBevelInner(TPanelBevel::bvLowered);
    SetColor(clWindow);
    setFocusPolicy(Qt::NoFocus);

    mbDorilPanel = new TaaDorilPanel(this, this);
    mbDorilPanel->setGeometry(0, 0, 0, 0);
    mbDorilPanel->hide();

    mbMessageLabel = new TLabel(this, this);
    mbMessageLabel->setAutoFillBackground(false);
    mbMessageLabel->setTextFormat(Qt::PlainText);
    mbMessageLabel->SetFont(Font());
    mbMessageLabel->move(2 * BevelWidth(), 0);

    mbBitmapImage = new TaaMessageIcon(this, this);
    mbBitmapImage->setGeometry(2 * BevelWidth(), 0, 0, 0);

    // The marker image is a child of the marker panel, so its position is relative to that panel
    // and not to the bar.
    mbDorilDownImage = new TaaMessageIcon(this, mbDorilPanel);
    mbDorilDownImage->setGeometry(0, 0, 0, 0);

    SetCaption(QString());
    LayoutBar();
}

TaaMessageBar::~TaaMessageBar() = default;

QString TaaMessageBar::Caption() const
{
    return FCaption;
}

void TaaMessageBar::SetCaption(const QString& Value)
{
    if (Value != FCaption) {
        FCaption = Value;
        QString shown = Value;
        // The pairs must be replaced first: taken singly, the carriage return of "\r\n" would
        // become a second line feed and show an empty line. FCaption keeps the text as it was
        // given.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown.replace(u'\r', u'\n');
        mbMessageLabel->SetCaption(shown);
    }
    // An icon asked for while the caption was empty shows now.
    SetImageType(FSvImageType);
    // SetImageType returns without a layout when the type in effect stays the same, so the new
    // text needs this call.
    LayoutBar();
}

void TaaMessageBar::SetImageType(TssMsgBarImageType Value)
{
    // The request is stored before the empty caption reduces it. A heart set on an empty bar
    // leaves FImageType at itNone, and the next SetCaption with text passes the stored heart in
    // again.
    FSvImageType = Value;
    if (FCaption.isEmpty())
        Value = TssMsgBarImageType::itNone;
    if (Value == FImageType)
        return;
    FImageType = Value;
    TssMsgIconImageType icon = TssMsgIconImageType::miitNone;
    if (Value == TssMsgBarImageType::itHeart)
        icon = TssMsgIconImageType::miitHeart;
    else if (Value == TssMsgBarImageType::itSpade)
        icon = TssMsgIconImageType::miitSpade;
    // The icon's own SetImageType ignores a type it already has, so the bitmap is reloaded
    // directly then. This happens with the first spade, as a new icon starts with that type.
    if (mbBitmapImage->ImageType() != icon)
        mbBitmapImage->SetImageType(icon);
    else
        mbBitmapImage->LoadVrmBitmap();
    // A bitmap that could not be loaded takes no room, just as if no icon had been asked for.
    if (Value != TssMsgBarImageType::itNone && !mbBitmapImage->Picture().isNull()) {
        mbBitmapImage->AutoSizeToPicture();
        LayoutBar();
    } else {
        // The label moves back to where the icon was.
        mbBitmapImage->resize(0, 0);
        LayoutBar();
    }
}

void TaaMessageBar::SetDorilDown(bool Value)
{
    if (Value == FDorilDown)
        return;
    FDorilDown = Value;
    if (mbDorilDownImage->ImageType() != TssMsgIconImageType::miitDoril)
        mbDorilDownImage->SetImageType(TssMsgIconImageType::miitDoril);
    else
        mbDorilDownImage->LoadVrmBitmap();
    LayoutBar();
}

void TaaMessageBar::SetCtl3D(bool Value)
{
    if (Value == FCtl3D)
        return;
    FCtl3D = Value;
    SetBevelInner(Value ? TPanelBevel::bvLowered : TPanelBevel::bvNone);
    SetBevelOuter(Value ? TPanelBevel::bvLowered : TPanelBevel::bvNone);
    mbDorilPanel->SetBevelOuter(Value ? TPanelBevel::bvRaised : TPanelBevel::bvNone);
    LayoutBar();
}

void TaaMessageBar::Clear()
{
    SetCaption(QString());
    // SetCaption applies the stored icon request again but does not forget it. Without this call
    // the old icon would return with the next caption.
    SetImageType(TssMsgBarImageType::itNone);
    SetDorilDown(false);
}

void TaaMessageBar::Invalidate()
{
    update();
    mbDorilPanel->SetColor(ParentBackColor());
    mbDorilPanel->update();
}

void TaaMessageBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
    LayoutBar();
}

void TaaMessageBar::SetFont(const TFont& f)
{
    TPanel::SetFont(f);
    mbMessageLabel->SetFont(f);
    LayoutBar();
}

void TaaMessageBar::ChangeScale(int M, int D)
{
    // The images scale their own geometry and pick their bitmap set; LayoutBar then replaces that
    // geometry with sizes taken from the pictures.
    mbBitmapImage->ChangeScale(M, D);
    mbDorilDownImage->ChangeScale(M, D);
    LayoutBar();
}

void TaaMessageBar::resizeEvent(QResizeEvent* e)
{
    TPanel::resizeEvent(e);
    // The children are in their new places before the handler runs, so it can read or adjust them.
    LayoutBar();
    if (OnResize)
        OnResize(this);
}

namespace {

// The colour a container is drawn with: its own Color, or while it has
// none set, the background its palette fills it with.
TColor MsgBarDrawnColor(const TWinControl& C, TColor Color)
{
    if (Color != clDefault)
        return Color;
    const QWidget* w = C.Widget();
    return QColorToColor(w->palette().color(w->backgroundRole()));
}

// The scroll box whose contents (or viewport) W is.
const TScrollBox* MsgBarScrollBoxOf(const QWidget* W)
{
    // Two steps up are enough: the viewport's parent is the box, and the contents' parent is the
    // viewport. Another child of the box, such as a scroll bar, gives null.
    const QWidget* up = W->parentWidget();
    for (int i = 0; i < 2 && up; ++i, up = up->parentWidget())
        if (const auto* box = dynamic_cast<const TScrollBox*>(up))
            return box->widget() == W || box->viewport() == W ? box : nullptr;
    return nullptr;
}

} // namespace

TColor TaaMessageBar::ParentBackColor() const
{
    // The marker's frame blends into what the bar sits on: the containers
    // that have a colour of their own give theirs, a page its page
    // control's (the sheets are painted in it); on anything else the frame
    // takes the bar's colour.
    const QWidget* parent = parentWidget();
    if (!parent)
        return Color();
    if (const auto* form = dynamic_cast<const TForm*>(parent))
        return MsgBarDrawnColor(*form, form->Color());
    if (const auto* sheet = dynamic_cast<const TssTabSheet*>(parent))
        return sheet->PageControl() ? sheet->PageControl()->Color() : Color();
    if (const auto* tabs = dynamic_cast<const TssTabControl*>(parent))
        return tabs->Color();
    if (const auto* panel = dynamic_cast<const TPanel*>(parent))
        return MsgBarDrawnColor(*panel, panel->Color());
    if (const auto* box = dynamic_cast<const TScrollBox*>(parent))
        return MsgBarDrawnColor(*box, box->Color());
    if (const auto* box = MsgBarScrollBoxOf(parent))
        return MsgBarDrawnColor(*box, box->Color());
    if (const auto* group = qobject_cast<const QGroupBox*>(parent)) {
        if (const auto* c = dynamic_cast<const TWinControl*>(group))
            return MsgBarDrawnColor(*c, c->Color());
        return QColorToColor(group->palette().color(group->backgroundRole()));
    }
    return Color();
}

// Places the children in two passes, first the heights and then the horizontal positions, which
// need the marker's width. A call made while a layout is running is ignored. The images must still
// have their original parents, as the coordinates are relative to them.
void TaaMessageBar::LayoutBar()
{
    if (FLayingOut || !mbBitmapImage || !mbDorilDownImage)
        return;
    if (mbBitmapImage->parentWidget() != this || mbDorilDownImage->parentWidget() != mbDorilPanel)
        return;
    FLayingOut = true;
    mbMessageLabel->adjustSize();
    if (FImageType != TssMsgBarImageType::itNone)
        mbBitmapImage->AutoSizeToPicture();
    else
        mbBitmapImage->resize(0, 0);
    if (FDorilDown)
        mbDorilDownImage->AutoSizeToPicture();
    else
        mbDorilDownImage->resize(0, 0);

    // Counts a "\r\n" pair as one break and a lone "\r" or "\n" as one each; the loop passes over
    // both halves of a pair. "a\r\nb\nc" has 2 breaks and so 3 lines.
    int breaks = static_cast<int>(FCaption.count(QStringLiteral("\r\n")));
    for (int i = 0; i < FCaption.size(); ++i) {
        const QChar c = FCaption.at(i);
        if ((c == u'\r' && !(i + 1 < FCaption.size() && FCaption.at(i + 1) == u'\n')) || (c == u'\n' && !(i > 0 && FCaption.at(i - 1) == u'\r')))
            ++breaks;
    }
    const int n = 1 + breaks;
    const int T = mbMessageLabel->height();
    const int h = T / n;
    const int H = height();

    // Against the icon.
    int labelTop = 0;
    {
        // The icon is centred on the first text line, not on the whole label. With H 40, a line
        // height h of 16, two lines (T 32) and an icon of 24, b is 4, the label goes to 6 and the
        // icon to 2, so icon and first line share the middle 14. An icon at least as tall as b + T
        // is centred in the bar instead.
        const int I = mbBitmapImage->height();
        const int b = I < h ? 0 : (I - h) / 2;
        int iconTop;
        if (I < b + T) {
            labelTop = b + (H - (b + T)) / 2;
            iconTop = b > 0 ? labelTop - b : labelTop + (h - I) / 2;
        } else {
            iconTop = (H - I) / 2;
            labelTop = (H - h) / 2;
        }
        // The halving rounds down; an odd remainder puts the label one pixel lower, so 5 spare
        // pixels leave 3 above it.
        if ((H - T) > 0 && (H - T) % 2 == 1)
            ++labelTop;
        mbBitmapImage->move(mbBitmapImage->x(), iconTop);
    }
    // Against the drill-down marker (which sits on its panel, p above).
    const int p = mbDorilPanel->BevelWidth();
    {
        const int Dh = mbDorilDownImage->height();
        // The marker decides the label's height only when no icon is shown; otherwise b stays 0
        // and the label keeps the place found above.
        const bool own = FImageType == TssMsgBarImageType::itNone && FDorilDown;
        const int b = (!own || Dh < h) ? 0 : (Dh - h) / 2;
        int top;
        int lt;
        if (Dh < b + T) {
            lt = b + (H - (b + T)) / 2;
            top = b > 0 ? lt - b : lt + (h - Dh) / 2;
        } else {
            top = (H - Dh) / 2;
            lt = (H - h) / 2;
        }
        if ((H - T) > 0 && (H - T) % 2 == 1)
            ++lt;
        // The panel starts p above the bar, so adding p brings the image back to top in the bar's
        // own coordinates.
        mbDorilDownImage->move(mbDorilDownImage->x(), top + p);
        // With an icon the label keeps its place beside the icon.
        if (FImageType == TssMsgBarImageType::itNone)
            labelTop = lt;
    }

    // Horizontally.
    mbDorilPanel->SetColor(ParentBackColor());
    int panelWidth = 0;
    if (FDorilDown)
        panelWidth = mbDorilDownImage->width() + 2 + (FCtl3D ? 2 * BevelWidth() : 0);
    // Starting at -p and reaching p below the bar pushes the left, top and bottom bevels outside,
    // where the bar clips them; the right edge stays visible. An image 16 wide with a bar bevel of
    // 1 gives a panel of 20, of which 18 show.
    mbDorilPanel->setGeometry(-p, -p, panelWidth, H + 2 * p);
    mbDorilPanel->setVisible(panelWidth > 0);
    mbDorilDownImage->move(FDorilDown ? p - 1 : 0, mbDorilDownImage->y());
    int iconLeft;
    if (FDorilDown)
        iconLeft = panelWidth - p + 2;
    else
        iconLeft = FCtl3D ? 2 * BevelWidth() + 2 : 2;
    mbBitmapImage->move(iconLeft, mbBitmapImage->y());
    // The text starts 4 pixels after an icon, or 2 after the place where the icon would begin.
    const int labelLeft = mbBitmapImage->width() > 0 ? iconLeft + mbBitmapImage->width() + 4 : iconLeft + 2;
    mbMessageLabel->move(labelLeft, labelTop);
    FLayingOut = false;
}

void InstallMessageBarWalkText()
{
    AddWalkProbeTextOf<TaaMessageBar>([](const TaaMessageBar& c) { return c.Caption(); });
}
