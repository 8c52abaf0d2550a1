/*
 * Implements push buttons that carry a picture beside their caption, where a kind sets caption,
 * modal result, Default/Cancel and picture in one step. TssOrgButton3 owns a TButtonGlyph, which
 * cuts its strip into one picture per state on first use and keeps the results in image lists
 * shared through one program-wide cache, a list per picture size. Painting runs from paintEvent
 * through DrawItem to TButtonGlyph::Draw, which lays out, fetches the state's picture and paints
 * both parts. A glyph must give its slots back through Invalidate before its strip changes or it
 * dies, since the cache drops a list once it is empty. TssButton adds two exit kinds whose click
 * closes the program's open forms.
 */
#include "controls/ssButtons.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Themes.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

// ---- kinds --------------------------------------------------------------

namespace {

// The table of these rows is indexed directly by the numeric value of TBitBtnKind, without a range
// check, so rows and enum must keep the same order and count. The close row has no modal result
// because TssOrgButton3::Click closes the form itself.
struct TBitBtnKindInfo {
    const char16_t* Caption;
    TModalResult Result;
    const char* ResName;
};

// Captions are the control set's own texts; results as the platform's.
const TBitBtnKindInfo kBitBtnKinds[] = {
    {u"", mrNone, ""},
    {u"OK", mrOk, "SSBBOK"},
    {u"ｷｬﾝｾﾙ", mrCancel, "SSBBCANCEL"},
    {u"ﾍﾙﾌﾟ(&H)", mrNone, "SSBBHELP"},
    {u"はい(&Y)", mrYes, "SSBBYES"},
    {u"いいえ(&N)", mrNo, "SSBBNO"},
    {u"閉じる(&C)", mrNone, "SSBBCLOSE"},
    {u"中止(&A)", mrAbort, "SSBBABORT"},
    {u"再試行(&R)", mrRetry, "SSBBRETRY"},
    {u"無視(&I)", mrIgnore, "SSBBIGNORE"},
    {u"すべて", 12, "SSBBALL"},
};

// Background of the generated strips. No ink used below has this colour, and no picture reaches
// the bottom-left pixel, from which SetGlyph reads the transparent colour.
const QColor kGlyphOlive(128, 128, 0);

// Draws the picture of a kind into an 18 x 18 cell with the given ink.
void ssBtnDrawKindPicture(QPainter& p, TBitBtnKind kind, const QColor& ink, const QColor& ink2)
{
    // Smoothed lines would leave edge pixels blended with olive, which the exact colour match in
    // AddMasked would not clear.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ink, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case bkxOK:
    case bkxYes:
        p.drawPolyline(QPolygon({QPoint(3, 9), QPoint(7, 13), QPoint(14, 4)}));
        break;
    case bkxCancel:
    case bkxAbort:
        p.drawLine(4, 4, 13, 13);
        p.drawLine(13, 4, 4, 13);
        break;
    case bkxNo:
        p.drawEllipse(3, 3, 11, 11);
        p.drawLine(5, 12, 12, 5);
        break;
    case bkxHelp: {
        QFont f;
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(0, 0, 18, 18), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case bkxClose:
        p.drawRect(3, 2, 8, 13);
        // The arrow of the close picture is the one place where the second ink is used.
        p.setPen(QPen(ink2, 2));
        p.drawLine(9, 9, 15, 9);
        p.drawLine(13, 7, 15, 9);
        p.drawLine(13, 11, 15, 9);
        break;
    case bkxRetry:
        // Angles are in sixteenths of a degree: the arc starts at the top and runs 270 degrees
        // counter-clockwise to the right side, leaving the upper right quarter open. The next two
        // lines put the arrowhead at its start.
        p.drawArc(3, 3, 11, 11, 90 * 16, 270 * 16);
        p.drawLine(8, 3, 11, 1);
        p.drawLine(8, 3, 11, 6);
        break;
    case bkxIgnore:
        p.drawLine(3, 9, 14, 9);
        p.drawLine(10, 5, 14, 9);
        p.drawLine(10, 13, 14, 9);
        break;
    case bkxAll:
        p.drawPolyline(QPolygon({QPoint(2, 8), QPoint(5, 11), QPoint(10, 4)}));
        p.drawPolyline(QPolygon({QPoint(7, 12), QPoint(10, 15), QPoint(15, 8)}));
        break;
    case bkxCustom:
        break;
    }
}

QColor ssBtnKindInk(TBitBtnKind kind)
{
    switch (kind) {
    case bkxOK:
    case bkxYes:
    case bkxAll:
        return QColor(0, 128, 0);
    case bkxCancel:
    case bkxNo:
    case bkxAbort:
        return QColor(192, 0, 0);
    default:
        return QColor(0, 0, 128);
    }
}

// The glyph strip of a kind: normal glyph on the left, the disabled one
// (white highlight under grey) on the right, on the olive transparent colour.
QImage ssBtnMakeKindGlyph(TBitBtnKind kind)
{
    QImage img(36, 18, QImage::Format_RGB32);
    img.fill(kGlyphOlive);
    QPainter p(&img);
    ssBtnDrawKindPicture(p, kind, ssBtnKindInk(kind), QColor(128, 0, 0));
    // The right cell begins at x = 18, so (19, 1) places the white copy one pixel right and down.
    // The later step of (-1, -1) adds to this and gives (18, 0) for the grey copy, which covers
    // the white except at its lower right edges.
    p.translate(19, 1);
    ssBtnDrawKindPicture(p, kind, Qt::white, Qt::white);
    p.translate(-1, -1);
    ssBtnDrawKindPicture(p, kind, QColor(128, 128, 128), QColor(128, 128, 128));
    return img;
}

// The handler lives inside a function so that it exists at the first call, whatever the order in
// which static objects are built. It stays empty until SetApplicationHelpHandler is called.
std::function<void(int)>& ssBtnHelpHandler()
{
    static std::function<void(int)> handler;
    return handler;
}

// Made by the first TButtonGlyph and freed with the last one, if no list is left in it by then.
// The count below is the number of living TButtonGlyph objects.
TGlyphCache* gssGlyphCache = nullptr;
int gssGlyphCount = 0;

// The QPointer turns null by itself when the form is destroyed, so MainForm never returns a
// dangling pointer.
QPointer<TForm>& ssBtnMainForm()
{
    static QPointer<TForm> mainForm;
    return mainForm;
}

} // namespace

QString BitBtnKindCaption(TBitBtnKind Kind) { return QString::fromUtf16(kBitBtnKinds[Kind].Caption); }
TModalResult BitBtnKindModalResult(TBitBtnKind Kind) { return kBitBtnKinds[Kind].Result; }
QString BitBtnKindResName(TBitBtnKind Kind) { return QString::fromLatin1(kBitBtnKinds[Kind].ResName); }

// The reference points into a static table and stays valid while the program runs. For bkxCustom
// it is a null image.
const QImage& BitBtnKindGlyph(TBitBtnKind Kind)
{
    // One table for the program; a kind's picture is made the first time
    // a button takes that kind. Our own image resource of the same name is
    // preferred when the program carries one.
    static std::array<QImage, 11> table;
    static std::array<bool, 11> made{};
    const auto i = static_cast<std::size_t>(Kind);
    if (Kind != bkxCustom && !made[i]) {
        // A resource is taken only at exactly 36 x 18, two cells of 18 x 18, because SetKind sets
        // the glyph count to 2. With another size, or none, the drawn picture is used.
        QImage res(QStringLiteral(":/images/buttons/%1.png").arg(BitBtnKindResName(Kind)));
        table[i] = (!res.isNull() && res.size() == QSize(36, 18)) ? res.convertToFormat(QImage::Format_RGB32) : ssBtnMakeKindGlyph(Kind);
        made[i] = true;
    }
    return table[i];
}

void SetApplicationHelpHandler(std::function<void(int)> Handler) { ssBtnHelpHandler() = std::move(Handler); }

// Does nothing while no handler is set; calling an empty std::function would throw.
void ShowApplicationHelp(int HelpContext)
{
    if (ssBtnHelpHandler())
        ssBtnHelpHandler()(HelpContext);
}

// A widget without the property gives 0, the same as a null widget; Click reads 0 as "no context
// here" and goes on to the parent.
int WidgetHelpContext(const QWidget* W)
{
    return W ? W->property("HelpContext").toInt() : 0;
}

// ---- image lists ----------------------------------------------------------

int TGlyphList::Add(const QImage& Image)
{
    int index = -1;
    // A freed slot is reused before the list grows. Existing slots never move, so the indexes held
    // by other glyphs stay valid.
    for (std::size_t i = 0; i < FUsed.size(); ++i)
        if (!FUsed[i]) {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0) {
        FImages.emplace_back();
        FUsed.push_back(false);
        index = static_cast<int>(FImages.size()) - 1;
    }
    FImages[static_cast<std::size_t>(index)] = Image.convertToFormat(QImage::Format_ARGB32);
    FUsed[static_cast<std::size_t>(index)] = true;
    // Counts the slots in use, not the length of the vectors; ReturnList relies on it to tell
    // whether the list can go.
    ++FCount;
    return index;
}

int TGlyphList::AddMasked(const QImage& Image, QColor MaskColor)
{
    QImage img = Image.convertToFormat(QImage::Format_ARGB32);
    // Both sides of the comparison get full alpha, so only the colour decides. Olive (128, 128, 0)
    // becomes 0xFF808000, and each matching pixel is set to 0, fully transparent.
    const QRgb mask = MaskColor.rgb() | 0xFF000000u;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | 0xFF000000u) == mask)
                line[x] = 0;
    }
    return Add(img);
}

// Frees the slot but keeps its place, so no other index shifts. An index out of range or already
// freed is ignored, which keeps FCount from being lowered twice.
void TGlyphList::Delete(int Index)
{
    const auto i = static_cast<std::size_t>(Index);
    if (Index < 0 || i >= FUsed.size() || !FUsed[i])
        return;
    FUsed[i] = false;
    FImages[i] = QImage();
    --FCount;
}

TGlyphCache::~TGlyphCache()
{
    for (TGlyphList* l : FGlyphLists)
        delete l;
}

// Glyphs of equal size share one list. The cache keeps ownership: the caller hands the list back
// through ReturnList and does not delete it.
TGlyphList* TGlyphCache::GetList(int AWidth, int AHeight)
{
    for (TGlyphList* l : FGlyphLists)
        if (l->Width() == AWidth && l->Height() == AHeight)
            return l;
    auto* l = TGlyphList::CreateSize(AWidth, AHeight);
    FGlyphLists.push_back(l);
    return l;
}

// A list still holding pictures of other glyphs stays. Callers must delete their own indexes first
// and must not use the pointer afterwards, as the list may be gone.
void TGlyphCache::ReturnList(TGlyphList* List)
{
    if (!List || List->Count() != 0)
        return;
    auto it = std::find(FGlyphLists.begin(), FGlyphLists.end(), List);
    if (it != FGlyphLists.end()) {
        FGlyphLists.erase(it);
        delete List;
    }
}

TGlyphCache* TGlyphCache::Instance() { return gssGlyphCache; }

// ---- glyph object -----------------------------------------------------------

TButtonGlyph::TButtonGlyph()
{
    if (!gssGlyphCache)
        gssGlyphCache = new TGlyphCache;
    ++gssGlyphCount;
}

TButtonGlyph::~TButtonGlyph()
{
    // Must come before the count is lowered: it empties this glyph's slots and lets the cache drop
    // the list, without which the last glyph would find the cache not empty.
    Invalidate();
    if (--gssGlyphCount == 0 && gssGlyphCache && gssGlyphCache->Empty()) {
        delete gssGlyphCache;
        gssGlyphCache = nullptr;
    }
}

// Drops the pictures made for the states, not the strip itself; CreateButtonGlyph makes them again
// when next asked. Calling it twice does no harm, as the indexes are then -1 and the list null.
void TButtonGlyph::Invalidate()
{
    if (FGlyphList) {
        for (int& i : FIndexs) {
            if (i >= 0)
                FGlyphList->Delete(i);
            i = -1;
        }
        if (gssGlyphCache)
            gssGlyphCache->ReturnList(FGlyphList);
        FGlyphList = nullptr;
    }
    FIndexs.fill(-1);
}

void TButtonGlyph::SetGlyph(const QImage& Value)
{
    // The cached pictures were cut from the old strip, so they go before the strip is replaced.
    Invalidate();
    FOriginal = Value;
    if (!Value.isNull() && Value.height() > 0) {
        // A strip of square pictures tells its own count.
        if (Value.width() % Value.height() == 0) {
            // A 36 x 18 strip gives 2 glyphs. A 90 x 18 strip would give 5, above the limit of 4,
            // and is taken as a single glyph. A width that is no multiple of the height keeps the
            // previous count.
            const int n = Value.width() / Value.height();
            FNumGlyphs = n < 5 ? n : 1;
        }
        // The bottom-left pixel names the transparent colour for the whole strip.
        FTransparentColor = Value.pixelColor(0, Value.height() - 1);
    }
    if (OnChange)
        OnChange(this);
}

void TButtonGlyph::SetNumGlyphs(TNumGlyphs Value)
{
    // The cell width depends on the count, so pictures cut with the old count no longer fit.
    Invalidate();
    FNumGlyphs = std::clamp(Value, 1, 4);
    if (OnChange)
        OnChange(this);
}

QSize TButtonGlyph::GlyphSize() const
{
    if (FOriginal.isNull())
        return QSize(0, 0);
    // Integer division: columns left over at the right of the strip belong to no cell, so 37
    // pixels with 2 glyphs give cells of 18.
    return QSize(FOriginal.width() / FNumGlyphs, FOriginal.height());
}

// Returns the slot of the state's picture in FGlyphList, making it on first use, or -1 when there
// is nothing to draw.
int TButtonGlyph::CreateButtonGlyph(TButtonState State)
{
    if (FOriginal.isNull() || FOriginal.width() == 0 || FOriginal.height() == 0)
        return -1;
    // With fewer than three pictures there is none for the pressed state, so it shares the picture
    // and the slot of bsUp.
    if (State == bsDown && FNumGlyphs < 3)
        State = bsUp;
    if (FIndexs[State] >= 0)
        return FIndexs[State];
    const QSize gs = GlyphSize();
    // A strip narrower than its glyph count has cells of width 0.
    if (gs.width() == 0)
        return -1;
    if (!FGlyphList)
        FGlyphList = gssGlyphCache->GetList(gs.width(), gs.height());
    // The state's number is also its cell in the strip. A state beyond the strip takes cell 0, so
    // a single glyph serves them all.
    int source = static_cast<int>(State);
    if (source >= FNumGlyphs)
        source = 0;
    const QImage part = FOriginal.copy(source * gs.width(), 0, gs.width(), gs.height()).convertToFormat(QImage::Format_RGB32);
    const QColor face = ColorToQColor(clBtnFace);
    const QColor hi = ColorToQColor(clBtnHighlight);
    const QColor sh = ColorToQColor(clBtnShadow);
    const QRgb transp = FTransparentColor.rgb() | 0xFF000000u;
    int index;
    if (State == bsDisabled) {
        // Disabled pictures are made on the button face, so they carry no
        // transparent colour of their own any more.
        QImage dis(gs, QImage::Format_ARGB32);
        dis.fill(Qt::transparent);
        if (FNumGlyphs > 1) {
            for (int y = 0; y < gs.height(); ++y)
                for (int x = 0; x < gs.width(); ++x) {
                    const QRgb c = part.pixel(x, y) | 0xFF000000u;
                    if (c == transp)
                        continue; // button face: left transparent over the face
                    // Pure white and mid grey stand for highlight and shadow in a disabled cell
                    // and are replaced by the system's colours; other colours are kept.
                    if (c == 0xFFFFFFFFu)
                        dis.setPixelColor(x, y, hi);
                    else if (c == qRgb(128, 128, 128))
                        dis.setPixelColor(x, y, sh);
                    else
                        dis.setPixelColor(x, y, QColor::fromRgb(c));
                }
        } else {
            // Embossed monochrome copy: highlight offset by one pixel, the
            // shadow on top.
            for (int y = 0; y < gs.height(); ++y)
                for (int x = 0; x < gs.width(); ++x) {
                    // Transparent and light pixels leave no mark. The green (0, 128, 0) has a grey
                    // value of 64 and is embossed; white, at 255, is skipped.
                    const QRgb c = part.pixel(x, y) | 0xFF000000u;
                    if (c == transp || qGray(c) > 192)
                        continue;
                    if (x + 1 < gs.width() && y + 1 < gs.height())
                        dis.setPixelColor(x + 1, y + 1, hi);
                }
            // Needs its own pass after all highlights are set: in one pass, the highlight of a
            // pixel would overwrite the shadow just drawn at its lower right neighbour's place or
            // be hidden unevenly.
            for (int y = 0; y < gs.height(); ++y)
                for (int x = 0; x < gs.width(); ++x) {
                    const QRgb c = part.pixel(x, y) | 0xFF000000u;
                    if (c == transp || qGray(c) > 192)
                        continue;
                    dis.setPixelColor(x, y, sh);
                }
        }
        Q_UNUSED(face);
        // This picture already has its transparent pixels, so it goes in without a mask, unlike
        // the other states below.
        index = FGlyphList->Add(dis);
    } else {
        index = FGlyphList->AddMasked(part, FTransparentColor);
    }
    FIndexs[State] = index;
    return index;
}

// Gives a null image when there is no glyph; Draw then paints the caption alone.
QImage TButtonGlyph::StateImage(TButtonState State)
{
    const int i = CreateButtonGlyph(State);
    if (i < 0 || !FGlyphList)
        return QImage();
    return FGlyphList->Image(i);
}

// Places glyph and caption along one axis and centres them on the other. Margin -1 centres the
// pair, Spacing -1 spreads the free room. For a client 100 wide, glyph 18, text 40, Spacing 4,
// Margin -1 and glyph left, Margin becomes (100 - 62 + 1) / 2 = 19, so the glyph starts at 19 and
// the text at 41.
void TButtonGlyph::CalcButtonLayout(const TRect& Client, const TPoint& Offset, QSize GlyphSize, QSize TextSize,
    TButtonLayout Layout, int Margin, int Spacing, TPoint& GlyphPos, TRect& TextBounds)
{
    const int cw = Client.Width();
    const int ch = Client.Height();
    int gx = 0, gy = 0, tx = 0, ty = 0;
    const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
    if (horizontal) {
        gy = (ch - GlyphSize.height() + 1) / 2;
        ty = (ch - TextSize.height() + 1) / 2;
    } else {
        gx = (cw - GlyphSize.width() + 1) / 2;
        tx = (cw - TextSize.width() + 1) / 2;
    }
    // With one part missing there is no gap to keep, so the other part is centred alone when
    // Margin is -1.
    if (TextSize.width() == 0 || GlyphSize.width() == 0)
        Spacing = 0;
    const int clientAlong = horizontal ? cw : ch;
    const int glyphAlong = horizontal ? GlyphSize.width() : GlyphSize.height();
    const int textAlong = horizontal ? TextSize.width() : TextSize.height();
    if (Margin == -1) {
        if (Spacing == -1) {
            // Three equal gaps, before, between and after: (100 - 58) / 3 = 14 puts an 18 wide
            // glyph at 14 and a 40 wide text at 46.
            Margin = (clientAlong - (glyphAlong + textAlong)) / 3;
            Spacing = Margin;
        } else {
            Margin = (clientAlong - (glyphAlong + Spacing + textAlong) + 1) / 2;
        }
    } else if (Spacing == -1) {
        // The margin is fixed, and the text is centred in what remains. With Margin 10 in the same
        // case the gap is (100 - 28 - 40) / 2 = 16.
        Spacing = (clientAlong - (Margin + glyphAlong) - textAlong) / 2;
    }
    switch (Layout) {
    case blGlyphLeft:
        gx = Margin;
        tx = gx + GlyphSize.width() + Spacing;
        break;
    case blGlyphRight:
        // Right and bottom layouts measure the margin from the far edge, and the text goes before
        // the glyph.
        gx = cw - Margin - GlyphSize.width();
        tx = gx - Spacing - TextSize.width();
        break;
    case blGlyphTop:
        gy = Margin;
        ty = gy + GlyphSize.height() + Spacing;
        break;
    case blGlyphBottom:
        gy = ch - Margin - GlyphSize.height();
        ty = gy - Spacing - TextSize.height();
        break;
    }
    GlyphPos = TPoint{gx + Client.Left + Offset.X, gy + Client.Top + Offset.Y};
    const int l = tx + Client.Left + Offset.X;
    const int t = ty + Client.Top + Offset.Y;
    TextBounds = TRect(l, t, l + TextSize.width(), t + TextSize.height());
}

TRect TButtonGlyph::Draw(TCanvas& Canvas, const TRect& Client, const TPoint& Offset, const QString& Caption,
    TButtonLayout Layout, int Margin, int Spacing, TButtonState State, bool /*Transparent*/)
{
    const QFont font = Canvas.Font.ToQFont();
    const QFontMetrics fm(font);
    // Measured with the mnemonic flag, as it is drawn, so the "&" of a shortcut adds no width.
    const QSize textSize = Caption.isEmpty() ? QSize(0, 0)
                                             : fm.boundingRect(QRect(0, 0, Client.Width(), 0), Qt::TextShowMnemonic, Caption).size();
    TPoint gp;
    TRect tb;
    CalcButtonLayout(Client, Offset, GlyphSize(), textSize, Layout, Margin, Spacing, gp, tb);
    QPainter* p = Canvas.Painter();
    // Without a painter nothing is drawn, but the text rectangle is still worked out and returned.
    if (p) {
        const QImage img = StateImage(State);
        if (!img.isNull())
            p->drawImage(gp.X, gp.Y, img);
        if (!Caption.isEmpty()) {
            p->save();
            p->setFont(font);
            const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
            if (State == bsDisabled) {
                // Embossed caption: highlight below right, shadow on top.
                p->setPen(ColorToQColor(clBtnHighlight));
                p->drawText(tb.ToQRect().translated(1, 1), flags, Caption);
                p->setPen(ColorToQColor(clBtnShadow));
            } else {
                p->setPen(ColorToQColor(Canvas.Font.Color));
            }
            p->drawText(tb.ToQRect(), flags, Caption);
            p->restore();
        }
    }
    return tb;
}

// ---- TssOrgButton3 -----------------------------------------------------------

TssOrgButton3::TssOrgButton3(TComponent* AOwner, QWidget* parent) : TButton(AOwner, parent), FGlyph(new TButtonGlyph)
{
    FGlyph->OnChange = [this](TObject*) { update(); };
    setAttribute(Qt::WA_Hover);
}

TssOrgButton3::~TssOrgButton3() { delete FGlyph; }

void TssOrgButton3::SetKind(TBitBtnKind Value)
{
    if (Value == FKind)
        return;
    // Turning custom keeps caption, modal result and glyph as they are.
    if (Value == bkxCustom) {
        FKind = Value;
        update();
        return;
    }
    Default = Value == bkxOK || Value == bkxYes;
    Cancel = Value == bkxCancel || Value == bkxNo;
    // While loading, a caption already set wins over the kind's own text.
    if (!(FLoading && !Caption().isEmpty()))
        SetCaption(BitBtnKindCaption(Value));
    ModalResult = BitBtnKindModalResult(Value);
    // Goes to the glyph object directly, not through this class's SetGlyph, which would mark the
    // picture as modified. The count follows because setting a glyph works out a count of its own.
    FGlyph->SetGlyph(BitBtnKindGlyph(Value));
    FGlyph->SetNumGlyphs(2);
    FModifiedGlyph = false;
    FKind = Value;
    update();
}

// Not a plain getter: once Default, Cancel, ModalResult or the glyph differs from what the kind
// set, FKind becomes bkxCustom and stays so until SetKind. A changed caption does not count. Click
// asks here, so a help button given another picture clicks like an ordinary one.
TBitBtnKind TssOrgButton3::Kind()
{
    if (FKind == bkxCustom)
        return bkxCustom;
    const bool isDefault = FKind == bkxOK || FKind == bkxYes;
    const bool isCancel = FKind == bkxCancel || FKind == bkxNo;
    if (Default != isDefault || Cancel != isCancel || ModalResult != BitBtnKindModalResult(FKind) || FModifiedGlyph)
        FKind = bkxCustom;
    return FKind;
}

void TssOrgButton3::SetGlyph(const QImage& Value)
{
    FGlyph->SetGlyph(Value);
    FModifiedGlyph = true;
    update();
}

void TssOrgButton3::SetNumGlyphs(int Value)
{
    if (Value > 4)
        Value = 4;
    if (Value < 1)
        Value = 1;
    // An equal count is skipped, as setting it would throw away the cached pictures.
    if (Value != FGlyph->NumGlyphs()) {
        FGlyph->SetNumGlyphs(Value);
        update();
    }
}

void TssOrgButton3::SetLayout(TButtonLayout Value)
{
    if (Value != FLayout) {
        FLayout = Value;
        update();
    }
}

void TssOrgButton3::SetMargin(int Value)
{
    // -1 means centred; lower values are ignored and the old margin stays.
    if (Value != FMargin && Value >= -1) {
        FMargin = Value;
        update();
    }
}

void TssOrgButton3::SetSpacing(int Value)
{
    if (Value != FSpacing) {
        FSpacing = Value;
        update();
    }
}

void TssOrgButton3::SetStyle(TButtonStyle Value)
{
    if (Value != FStyle) {
        FStyle = Value;
        update();
    }
}

// Serves to repaint when the focus changes; DrawItem asks IsDefaultLook for the actual look.
void TssOrgButton3::SetButtonStyle(bool ADefault)
{
    if (ADefault != FIsFocused) {
        FIsFocused = ADefault;
        update();
    }
}

bool TssOrgButton3::IsDefaultLook() const
{
    // The focused button looks default; otherwise the default button does,
    // unless another button holds the focus.
    if (hasFocus())
        return true;
    if (!Default)
        return false;
    // The default button keeps its look while the focus is nowhere, on something other than a
    // TButton, or in another window.
    return !dynamic_cast<TButton*>(QApplication::focusWidget()) || QApplication::focusWidget()->window() != window();
}

void TssOrgButton3::Click()
{
    if (Kind() == bkxHelp) {
        // Looks for the nearest help context, from the button up through its parents. The window
        // itself is still asked before the walk ends; if it has none either, the click is an
        // ordinary one.
        for (const QWidget* w = this; w; w = w->parentWidget()) {
            const int ctx = WidgetHelpContext(w);
            if (ctx != 0) {
                ShowApplicationHelp(ctx);
                return;
            }
            if (w->isWindow())
                break;
        }
        TButton::Click();
        return;
    }
    if (Kind() == bkxClose) {
        // A close button on a form only closes it; its click event does
        // not fire (the form's close query decides whether it goes).
        if (TForm* f = ParentForm()) {
            f->Close();
            return;
        }
    }
    TButton::Click();
}

void TssOrgButton3::SetEnabled(bool b)
{
    TButton::SetEnabled(b);
    update();
}

void TssOrgButton3::SetFont(const TFont& f)
{
    TButton::SetFont(f);
    update();
}

void TssOrgButton3::focusInEvent(QFocusEvent* e)
{
    TButton::focusInEvent(e);
    SetButtonStyle(true);
}

void TssOrgButton3::focusOutEvent(QFocusEvent* e)
{
    TButton::focusOutEvent(e);
    SetButtonStyle(IsDefaultLook());
}

void TssOrgButton3::enterEvent(QEnterEvent* e)
{
    TButton::enterEvent(e);
    FMouseInControl = true;
    update();
}

void TssOrgButton3::leaveEvent(QEvent* e)
{
    TButton::leaveEvent(e);
    FMouseInControl = false;
    update();
}

void TssOrgButton3::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click counts as a second press, as the classic button had it.
    QPushButton::mousePressEvent(e);
    DblClick();
}

void TssOrgButton3::changeEvent(QEvent* e)
{
    TButton::changeEvent(e);
    // Also catches a button disabled through its parent, which does not pass through SetEnabled.
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange)
        update();
}

void TssOrgButton3::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    DrawItem(p);
}

void TssOrgButton3::DrawItem(QPainter& P)
{
    TCanvas canvas(&P);
    canvas.Font = Font();
    const bool down = isDown() || isChecked();
    const bool enabled = isEnabled();
    const bool defLook = IsDefaultLook();
    if (TStyleManager::IsCustomStyleActive()) {
        // Under a custom style: the style's push-button face, then glyph and
        // caption through our glyph object in the style's text colour.
        QStyleOptionButton opt;
        opt.initFrom(this);
        if (down)
            opt.state |= QStyle::State_Sunken;
        if (defLook)
            opt.features |= QStyleOptionButton::DefaultButton;
        style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &P, this);
        canvas.Font.Color = QColorToColor(palette().color(QPalette::ButtonText));
        const TButtonState state = !enabled ? bsDisabled : (down ? bsDown : bsUp);
        const QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
        // The one pixel offset shows the press even when the strip has no picture for the pressed
        // state.
        FGlyph->Draw(canvas, TRect(content), down ? TPoint{1, 1} : TPoint{0, 0}, Caption(), FLayout, FMargin, FSpacing,
            state, true);
        if (hasFocus())
            PaintFocusMark(P, rect().adjusted(2, 2, -2, -2));
        return;
    }
    TRect r(0, 0, width(), height());
    const QColor face = ColorToQColor(clBtnFace);
    P.fillRect(rect(), face);
    auto frame = [&P](const TRect& fr, const QColor& c) {
        P.setPen(c);
        // drawRect with a one pixel pen covers one pixel more than the given width and height,
        // hence the - 1.
        P.setBrush(Qt::NoBrush);
        P.drawRect(fr.Left, fr.Top, fr.Width() - 1, fr.Height() - 1);
    };
    if (defLook) {
        frame(r, ColorToQColor(clWindowFrame));
        r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
    if (down) {
        frame(r, ColorToQColor(clBtnShadow));
        r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    } else {
        // 3-D push-button frame: highlight and light top-left, shadows
        // bottom-right.
        const QColor hi = ColorToQColor(clBtnHighlight);
        const QColor dk = ColorToQColor(cl3DDkShadow);
        const QColor sh = ColorToQColor(clBtnShadow);
        P.setPen(hi);
        // Right and Bottom lie just outside the rectangle. At a width of 75 the highlight ends at
        // x = 73 and leaves column 74 to the dark shadow.
        P.drawLine(r.Left, r.Top, r.Right - 2, r.Top);
        P.drawLine(r.Left, r.Top, r.Left, r.Bottom - 2);
        P.setPen(dk);
        P.drawLine(r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
        P.drawLine(r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
        P.setPen(sh);
        P.drawLine(r.Left + 1, r.Bottom - 2, r.Right - 2, r.Bottom - 2);
        P.drawLine(r.Right - 2, r.Top + 1, r.Right - 2, r.Bottom - 2);
        r = TRect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
    }
    const TButtonState state = !enabled ? bsDisabled : (down ? bsDown : bsUp);
    const TPoint offset = down ? TPoint{1, 1} : TPoint{0, 0};
    // Laid out in the full button, not in the shrunken r, so the content does not jump when the
    // default frame comes or goes.
    FGlyph->Draw(canvas, TRect(0, 0, width(), height()), offset, Caption(), FLayout, FMargin, FSpacing, state, false);
    // The focus mark inside the 3-D frame, clear whichever way the focus
    // came (a dotted rectangle was hard to see).
    if (hasFocus())
        PaintFocusMark(P, rect().adjusted(3, 3, -3, -3));
}

// ---- TssButton ------------------------------------------------------------------

TssButton::TssButton(TComponent* AOwner, QWidget* parent) : TssOrgButton3(AOwner, parent) {}

// FKind here is this class's own field beside the inherited one, which cannot express the two exit
// kinds.
void TssButton::SetKind(TssBitBtnKind Value)
{
    if (Value == FKind)
        return;
    if (Value == bkAllExit || Value == bkExitToMain) {
        // The inherited kind comes first because it writes its own caption and glyph, which the
        // next two calls replace.
        TssOrgButton3::SetKind(bkxClose);
        // No glyph: the inherited kind reads as custom from now on.
        TssOrgButton3::SetGlyph(QImage());
        SetCaption(Value == bkAllExit ? QStringLiteral("プログラムの終了(&X)") : QStringLiteral("処理終了(&Q)"));
    } else {
        // The inherited kind may still be bkxClose from the exit kind, and setting it again would
        // return at once, leaving the exit caption and the empty glyph. Going through custom
        // forces the full set-up.
        if ((FKind == bkAllExit || FKind == bkExitToMain) && Value == bkClose)
            TssOrgButton3::SetKind(bkxCustom);
        // The cast needs the kinds shared by both enums to have equal numbers.
        TssOrgButton3::SetKind(static_cast<TBitBtnKind>(Value));
    }
    FKind = Value;
}

void TssButton::SetMainForm(TForm* Form) { ssBtnMainForm() = Form; }
TForm* TssButton::MainForm() { return ssBtnMainForm().data(); }

void TssButton::Click()
{
    if ((FKind == bkAllExit || FKind == bkExitToMain) && ParentForm()) {
        TForm* mainForm = MainForm();
        // Every open form of the program except the main form gets a close
        // request; a form may still refuse through its close query.
        std::vector<QPointer<TForm>> forms;
        // The forms are collected before any is closed, since closing can change the list of
        // windows. A form destroyed by an earlier close turns null in its QPointer and is passed
        // over.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TForm*>(w))
                if (f != mainForm && f->isVisible())
                    forms.emplace_back(f);
        for (auto& f : forms)
            if (f)
                f->Close();
        // The main form comes last, and only for bkAllExit; bkExitToMain leaves it open.
        if (FKind == bkAllExit && mainForm)
            mainForm->Close();
        // As with a plain close button, the inherited click does not run.
        return;
    }
    TssOrgButton3::Click();
}
