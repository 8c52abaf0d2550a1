/*
 * Builds the common frame of the screens: menu bar, tool bar with Ctrl+F keys, title line, guide
 * line, function keys and the small number field. The free functions draw the key caps and
 * pictures, word the guide texts and press buttons; a button bar numbers its buttons from 1 and
 * fits each caption together with its cap. The constructor makes menu and bars, FormResize lays
 * them out, and FormKeyDown turns a function key into a click on the matching button. FormShow and
 * FormClose share the cascade position in TLK_EXEINFO through two properties of the form. The
 * program above plugs in the common menus and the manual through static hooks, which may stay
 * empty.
 */
#include "shell/TFMWGPR_011.h"
#include "shell/WGPRKeyCap.h"

#include "controls/ssButtons.h"
#include "controls/ssEditBase.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBFolders.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TFMWGPR_041.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QVariant>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>

namespace {

// The hook lives in a function-local static, so it is constructed on first use and can be set even
// during static initialisation. The reference lets the setter and the caller work on the same
// object; the two functions below do the same.
TIsMenuMergedIntoScreenFunc& wgpr011IsMergedFunc()
{
    static TIsMenuMergedIntoScreenFunc f;
    return f;
}

TShowCommonMenuItemsFunc& wgpr011ShowItemsFunc()
{
    static TShowCommonMenuItemsFunc f;
    return f;
}

TWGPR_ManualFunc& wgpr011ManualFunc()
{
    static TWGPR_ManualFunc f;
    return f;
}

// The colour the glyph strips use for "transparent" (the button glyphs take
// the bottom-left pixel as the transparent colour).
const QColor wgpr011GlyphBack(128, 128, 0);

// FormResize and the guide panel heights are added up from these pixel sizes. A 25-pixel button
// placed at top 1 in a 27-pixel panel leaves one free pixel above and one below.
constexpr int wgpr011BarHeight = 25;
constexpr int wgpr011ToolPanelHeight = 27;
constexpr int wgpr011HeadHeight = 22;
constexpr int wgpr011GuideHeight = 25;
constexpr int wgpr011MenunoWidth = 30;

} // namespace

// ---------------------------------------------------------------- helpers

TssButton* TWGPR_CreateBarButton(TComponent* Form, QWidget* Parent, const QString& Name, const QString& KeyName)
{
    // The button starts without a caption and therefore disabled; setting a text through the bar
    // enables it. It takes no focus, so a click on a bar button leaves the focus in the field
    // being edited.
    auto* b = new TWGPR_BarButton(Form, Parent, KeyName);
    b->SetName(Name);
    b->setObjectName(Name);
    b->SetCaption(QString());
    b->setFocusPolicy(Qt::NoFocus);
    b->SetEnabled(false);
    b->setGeometry(0, 0, 98, wgpr011BarHeight);
    return b;
}

void TWGPR_ShowKeyCap(TssButton* Button, const QString& KeyName)
{
    if (!Button)
        return;
    Button->SetGlyph(TWGPR_KeyGlyph(KeyName));
    // The normal and the disabled image, however wide the cap.
    Button->SetNumGlyphs(2);
}

QImage TWGPR_KeyGlyph(const QString& KeyName)
{
    // Two images side by side: the key cap with its name, then the same
    // greyed for the disabled state.
    QFont f;
    // Names of three or more characters get the smaller font: "F5" is drawn with 8 pixels, "F10"
    // with 7.
    f.setPixelSize(KeyName.size() >= 3 ? 7 : 8);
    f.setBold(true);
    // A function key's cap is square, as the glyph strips of the buttons
    // count their images by it.
    const int w = KeyName.size() <= 3 ? 16 : std::max(16, QFontMetrics(f).horizontalAdvance(KeyName) + 6);
    // Two images of width w lie side by side, so "F10" gives a strip of 32 by 16. The format has
    // no alpha channel, which is why the ground is filled with the colour taken as transparent.
    QImage strip(2 * w, 16, QImage::Format_RGB32);
    strip.fill(wgpr011GlyphBack);
    QPainter p(&strip);
    p.setFont(f);
    for (int i = 0; i < 2; ++i) {
        // The cap starts one pixel inside its image, so column 0 stays in the background colour.
        // The bottom-left pixel, which decides the transparent colour, must not be painted over.
        const QRect cap(i * w + 1, 2, w - 2, 12);
        p.setPen(i == 0 ? QColor(64, 64, 64) : QColor(160, 160, 160));
        p.setBrush(i == 0 ? QColor(240, 240, 240) : QColor(220, 220, 220));
        p.drawRoundedRect(cap, 2, 2);
        p.drawText(cap, Qt::AlignCenter, KeyName);
    }
    p.end();
    return strip;
}

// Draws a modified key in two lines, which takes less width than one: "Ctrl+F5" is split at the
// first plus into "Ctrl" above "F5". A name without a plus gets the ordinary cap.
QImage TWGPR_NarrowKeyGlyph(const QString& KeyName)
{
    const int plus = KeyName.indexOf(u'+');
    if (plus < 0)
        return TWGPR_KeyGlyph(KeyName);
    // One image per name, so a button keeps the cap it was given.
    static QHash<QString, QImage> made;
    // Copies of a stored image share its cacheKey, which TWGPR_BarButton::Fit compares to see
    // whether the glyph has to change. Drawing anew on each call would give a new key each time.
    if (const auto it = made.constFind(KeyName); it != made.constEnd())
        return *it;
    // The modifier above the key, each in its own line of the cap.
    const QString upper = KeyName.left(plus);
    const QString lower = KeyName.mid(plus + 1);
    QFont f;
    f.setPixelSize(6);
    f.setBold(true);
    const QFontMetrics fm(f);
    const int w = std::max(16, std::max(fm.horizontalAdvance(upper), fm.horizontalAdvance(lower)) + 4);
    QImage strip(2 * w, 16, QImage::Format_RGB32);
    strip.fill(wgpr011GlyphBack);
    QPainter p(&strip);
    p.setFont(f);
    for (int i = 0; i < 2; ++i) {
        const QRect cap(i * w + 1, 1, w - 2, 14);
        p.setPen(i == 0 ? QColor(64, 64, 64) : QColor(160, 160, 160));
        p.setBrush(i == 0 ? QColor(240, 240, 240) : QColor(220, 220, 220));
        p.drawRoundedRect(cap, 2, 2);
        // Two text lines of 7 pixels, at 1 and 8, fill the 14-pixel cap exactly.
        p.drawText(QRect(cap.x(), 1, cap.width(), 7), Qt::AlignCenter, upper);
        p.drawText(QRect(cap.x(), 8, cap.width(), 7), Qt::AlignCenter, lower);
    }
    p.end();
    made.insert(KeyName, strip);
    return strip;
}

QImage TWGPR_FunctionGlyph(int No)
{
    return TWGPR_KeyGlyph(TWGPR_KeyName(No, false));
}

// The number is the function key's own: 5 gives "F5", or "Ctrl+F5" with Ctrl set.
QString TWGPR_KeyName(int No, bool Ctrl)
{
    return (Ctrl ? QStringLiteral("Ctrl+F") : QStringLiteral("F")) + QString::number(No);
}

// ---------------------------------------------------------------- TWGPR_BarButton

TWGPR_BarButton::TWGPR_BarButton(TComponent* AOwner, QWidget* Parent, const QString& KeyName)
    : TssButton(AOwner, Parent), FKeyName(KeyName), FOwnFont(Font())
{
    // The cap is drawn once and kept, so that Fit can recognise it by its cacheKey. Without a key
    // name it stays null and the button behaves like a plain one.
    if (!FKeyName.isEmpty())
        FKeyGlyph = TWGPR_KeyGlyph(FKeyName);
}

void TWGPR_BarButton::ShowKey()
{
    Fit();
}

// The font given here is remembered as the wanted one; with a key the button may show a smaller
// size of it. Caption and width have not changed, so the fitted width is reset to -1 to get past
// Fit's early return.
void TWGPR_BarButton::SetFont(const TFont& f)
{
    FOwnFont = f;
    FFitWidth = -1;
    if (FKeyName.isEmpty())
        TssButton::SetFont(f);
    else
        Fit();
}

void TWGPR_BarButton::CaptionChanged()
{
    TssButton::CaptionChanged();
    Fit();
}

void TWGPR_BarButton::resizeEvent(QResizeEvent* e)
{
    TssButton::resizeEvent(e);
    Fit();
}

// Chooses cap and font size for the present caption and width. Each run starts from FOwnFont and
// not from the font shown, so a caption that was shrunk grows back when the button gets wider.
void TWGPR_BarButton::Fit()
{
    // Without a key the glyph and the font are the screen's own.
    if (FKeyName.isEmpty())
        return;
    const QString caption = Caption();
    if (caption == FFitCaption && width() == FFitWidth)
        return;
    // The fitted state is stored before font and glyph are set. Should one of those calls lead
    // back here, the nested run finds nothing changed and returns.
    FFitCaption = caption;
    FFitWidth = width();
    TFont font = FOwnFont;
    QImage cap;
    if (!caption.isEmpty()) {
        const auto fits = [&](const QImage& Cap, const TFont& F) {
            const QFontMetrics fm(F.ToQFont());
            // The huge rectangle keeps the text from wrapping, and the mnemonic flag leaves the
            // ampersand out of the measure. With a 16-pixel cap, a spacing of 4 and a text of 60
            // the sum is 80, which fits from a button width of 86.
            const int text = fm.boundingRect(QRect(0, 0, 100000, 0), Qt::TextShowMnemonic, caption).width();
            // The glyph strip holds two images; the 3-D frame and a pixel
            // of air on each side.
            return Cap.width() / 2 + Spacing() + text <= width() - 6;
        };
        cap = FKeyGlyph;
        // A button of width 0 has not been laid out yet; it keeps the full font until resizeEvent
        // brings a real width.
        if (width() > 0 && !fits(cap, font)) {
            // The key's cap keeps the size the function keys' caps have, so
            // that "Ctrl+F5" reads as easily as "F5": the caption gives way
            // first. Only a caption that does not fit even then leaves it
            // the narrow two-line cap.
            while (!fits(cap, font) && font.Size() > 7)
                font.SetSize(font.Size() - 1);
            if (!fits(cap, font)) {
                cap = TWGPR_NarrowKeyGlyph(FKeyName);
                // The narrower cap frees room, so shrinking starts over from the full font. If the
                // caption does not fit at size 7 either, it stays at that size with the narrow
                // cap.
                font = FOwnFont;
                while (!fits(cap, font) && font.Size() > 7)
                    font.SetSize(font.Size() - 1);
            }
        }
    }
    if (font != Font())
        TssButton::SetFont(font);
    // The cacheKey tells whether it is the same image without comparing pixels. An empty caption
    // has left cap null, so the glyph is removed along with the text.
    if (Glyph().cacheKey() != cap.cacheKey()) {
        SetGlyph(cap);
        // A wide cap is no square strip: it holds the normal and the
        // disabled image.
        if (!cap.isNull())
            SetNumGlyphs(2);
    }
}

void TWGPR_BarButton::paintEvent(QPaintEvent* e)
{
    // A caption set past SetCaption shows its key all the same; its fit
    // follows with the next change of caption or size.
    if (!FKeyName.isEmpty() && Caption().isEmpty() != Glyph().isNull()) {
        // Caption and glyph disagree in two cases: a text without a cap, or a cap left over after
        // the text was emptied. Once they agree again, later paints skip this branch, so setting
        // the glyph while painting does not repeat itself endlessly.
        const QImage cap = Caption().isEmpty() ? QImage() : FKeyGlyph;
        SetGlyph(cap);
        if (!cap.isNull())
            SetNumGlyphs(2);
    }
    TssButton::paintEvent(e);
}

QImage TWGPR_HeartImage()
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath heart;
    heart.moveTo(8, 14);
    heart.cubicTo(1, 9, 0, 5, 3, 3);
    heart.cubicTo(5, 1.5, 7, 2.5, 8, 5);
    heart.cubicTo(9, 2.5, 11, 1.5, 13, 3);
    heart.cubicTo(16, 5, 15, 9, 8, 14);
    p.setPen(QColor(160, 0, 0));
    p.setBrush(QColor(230, 30, 60));
    p.drawPath(heart);
    p.end();
    return img;
}

QPixmap TWGPR_HeartPicture(const QString& Folder)
{
    QPixmap pm;
    const QString file = QDir(Folder).filePath(QStringLiteral("BMP/HEART.BMP"));
    // The picture in the folder wins over the drawn heart. An empty folder name, a missing file
    // and a file that cannot be loaded all lead to the drawn one, so the result is usable in each
    // case.
    if (!Folder.isEmpty() && QFile::exists(file) && pm.load(file))
        return pm;
    return QPixmap::fromImage(TWGPR_HeartImage());
}

QPixmap TWGPR_HeartPicture()
{
    return TWGPR_HeartPicture(GetProgramFolder());
}

QImage TWGPR_DrillImage()
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 0, 128));
    p.setBrush(QColor(0, 64, 192));
    // A downward arrow: a drill-down is possible from this screen.
    const QPointF arrow[] = {{5, 2}, {11, 2}, {11, 8}, {14, 8}, {8, 14}, {2, 8}, {5, 8}};
    p.drawPolygon(arrow, 7);
    p.end();
    return img;
}

// Spreads the buttons over the width with a margin of 1 and gaps of 2, the leftover pixels going
// to the first buttons. For 10 buttons in 1016 pixels, 996 remain: 99 each and 6 over, so six
// buttons are 100 wide and four 99, and the last ends at 1015.
void TWGPR_LayoutButtonRow(const std::vector<TssButton*>& Buttons, int ClientWidth, int Top, int Height)
{
    const int n = static_cast<int>(Buttons.size());
    if (n == 0)
        return;
    // In a client too narrow for the gaps the buttons get width 0 instead of a negative one.
    const int w = std::max(0, ClientWidth - 2 * n);
    const int q = w / n;
    const int r = w % n;
    int x = 1;
    for (int i = 0; i < n; ++i) {
        const int bw = i < r ? q + 1 : q;
        // A null entry is skipped but keeps its place, so the buttons after it do not move up.
        if (Buttons[static_cast<std::size_t>(i)])
            Buttons[static_cast<std::size_t>(i)]->setGeometry(x, Top, bw, Height);
        x += bw + 2;
    }
}

// Clicks the button if the user could do so and tells whether it did; FormKeyDown swallows the key
// only then.
bool TWGPR_PressButton(QWidget* Form, TButton* Button)
{
    if (!Button || !Button->isEnabled())
        return false;
    // Visibility is asked relative to the form, so a button counts as visible while the form
    // itself is not shown yet. Without a form only the button's own hidden state counts.
    if (Form ? !Button->isVisibleTo(Form) : Button->isHidden())
        return false;
    // The click runs the button's handler, which may do anything, so the button is not touched
    // afterwards.
    Button->Click();
    return true;
}

// Only a button that currently carries the stop caption is pressed, since the same button can hold
// another function. The caption is trimmed because bar captions may be padded.
bool TWGPR_PressStopButton(QWidget* Form, TButton* Button)
{
    return Button && Button->Caption().trimmed() == QStringLiteral("選択中止") && TWGPR_PressButton(Form, Button);
}

// Makes the guide sentence from the control's tool tip and a verb for choosing or entering. A hint
// "得意先" gives "得意先を入力してください。" for an edit field and "得意先を選択してください。" for a combo box that cannot be
// typed into. Without a hint the result is empty.
QString TWGPR_InputGuideText(TObject* Control, TWGPR_GuideRule Rule)
{
    auto* w = dynamic_cast<QWidget*>(Control);
    if (!w)
        return QString();
    const QString hint = w->toolTip();
    if (hint.isEmpty())
        return QString();
    // Entering is the default. Group boxes and list views depend on the rule: under Screen both
    // ask for a choice, otherwise a group box does so only when it contains a radio button, and a
    // list view does not.
    bool choose = false;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        choose = !combo->isEditable();
    else if (qobject_cast<QAbstractButton*>(w))
        choose = true;
    else if (qobject_cast<QGroupBox*>(w))
        choose = Rule == TWGPR_GuideRule::Screen || w->findChild<QRadioButton*>() != nullptr;
    else if (qobject_cast<QListView*>(w))
        choose = Rule == TWGPR_GuideRule::Screen;
    return hint + (choose ? QStringLiteral("を選択してください。") : QStringLiteral("を入力してください。"));
}

QString TWGPR_FunctionCaption(int MsgID)
{
    if (MsgID < 1)
        return QString();
    return PadText(LoadStr(MsgID), 8, true);
}

namespace {

// The colour of the number panel while its field has not the focus.
TColor TWGPR_NumberRestColor(const TPanel* Panel, bool ParentColour)
{
    // The parent's palette is read anew at each call, so a later change of its colour is picked up
    // the next time the field is left.
    if (ParentColour && Panel->parentWidget())
        return QColorToColor(Panel->parentWidget()->palette().color(QPalette::Window));
    return clWhite;
}

// Colours the panel around a number field as the field gains and loses the focus. The filter is a
// child of the field and goes away with it; the panel may be deleted earlier, hence the QPointer.
class TWGPR_NumberFocusFilter : public QObject {
public:
    TWGPR_NumberFocusFilter(QWidget* Edit, TPanel* Panel, bool ParentColour)
        : QObject(Edit), FPanel(Panel), FParentColour(ParentColour)
    {
    }
    bool eventFilter(QObject* /*Watched*/, QEvent* Event) override
    {
        if (FPanel && Event->type() == QEvent::FocusIn)
            FPanel->SetColor(TssUIConfig::GetInstance()->ActiveEditBackColor());
        else if (FPanel && Event->type() == QEvent::FocusOut)
            FPanel->SetColor(TWGPR_NumberRestColor(FPanel, FParentColour));
        // The parent may have taken its colour after the field was made.
        else if (FPanel && FParentColour && Event->type() == QEvent::Show && !static_cast<QWidget*>(parent())->hasFocus())
            FPanel->SetColor(TWGPR_NumberRestColor(FPanel, true));
        // The events are only watched; returning true would keep them from the field.
        return false;
    }

private:
    QPointer<TPanel> FPanel;
    bool FParentColour;
};

} // namespace

// Sets the colour for the present state at once, then lets the filter follow the focus. Each call
// installs another filter, so it is meant to be called once per field.
void TWGPR_FollowNumberFocus(QWidget* Edit, TPanel* Panel, bool ParentColourAtRest)
{
    if (!Edit || !Panel)
        return;
    Panel->SetColor(Edit->hasFocus() ? TssUIConfig::GetInstance()->ActiveEditBackColor()
                                     : TWGPR_NumberRestColor(Panel, ParentColourAtRest));
    Edit->installEventFilter(new TWGPR_NumberFocusFilter(Edit, Panel, ParentColourAtRest));
}

// The date shown is the work date of TLK_EXEINFO, not the computer's clock. The text is empty when
// no work date is set, when the number is no valid date, or when the date has no era.
QString TWGPR_TodayText()
{
    const int ymd = TLK_EXEINFO.WorkYmd;
    if (ymd <= 0)
        return QString();
    TDateTime d = 0;
    try {
        d = YmdToDate(ymd);
    } catch (const std::exception&) {
        return QString();
    }
    int n = 0, y = 0, m = 0, dd = 0;
    // Only the success of the conversion matters here; the four numbers are not used, as
    // FormatWareki formats the date itself.
    if (!DateTimeToEraDate(d, n, y, m, dd))
        return QString();
    return QStringLiteral(" 本日：") + FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日(\"ddd\") \""), d);
}

// ---------------------------------------------------------------- TWGPR_ButtonBar

TWGPR_ButtonBar::TWGPR_ButtonBar(TComponent* Form, QWidget* Parent, const QString& Prefix, int Count, bool Pad,
                                 bool Ctrl)
    : FPad(Pad)
{
    // Button numbers start at 1 and follow the function keys, so number i sits at index i - 1 and
    // gets the name prefix plus i.
    for (int i = 1; i <= Count; ++i)
        FButtons.push_back(TWGPR_CreateBarButton(Form, Parent, Prefix + QString::number(i), TWGPR_KeyName(i, Ctrl)));
}

TssButton* TWGPR_ButtonBar::Button(int No) const
{
    // A number outside the bar gives nullptr, and Set and SetText then do nothing. Callers need
    // not check the range first.
    if (No < 1 || No > Count())
        return nullptr;
    return FButtons[static_cast<std::size_t>(No - 1)];
}

void TWGPR_ButtonBar::Set(int No, int MsgID)
{
    if (MsgID < 1) {
        SetText(No, QString());
        return;
    }
    if (TssButton* b = Button(No)) {
        b->SetCaption(FPad ? TWGPR_FunctionCaption(MsgID) : LoadStr(MsgID));
        // The cast holds because each button of the bar comes from TWGPR_CreateBarButton, which
        // makes a TWGPR_BarButton. Buttons from elsewhere must not be put into FButtons.
        static_cast<TWGPR_BarButton*>(b)->ShowKey();
        b->SetEnabled(true);
    }
}

// An empty caption clears and disables the button, any other text enables it. Padding needs both
// the bar's setting and the argument, so SetFunctionText can show a text as given on the padded
// function bar.
void TWGPR_ButtonBar::SetText(int No, const QString& Caption, bool Pad)
{
    TssButton* b = Button(No);
    if (!b)
        return;
    if (Caption.isEmpty()) {
        b->SetCaption(QString());
        static_cast<TWGPR_BarButton*>(b)->ShowKey();
        b->SetEnabled(false);
        return;
    }
    b->SetCaption(FPad && Pad ? PadText(Caption, 8, true) : Caption);
    static_cast<TWGPR_BarButton*>(b)->ShowKey();
    b->SetEnabled(true);
}

void TWGPR_ButtonBar::Clear(int FromNo, int ToNo)
{
    // Both ends are included, and an id of 0 clears the button. Numbers beyond the bar are ignored
    // by Button.
    for (int i = FromNo; i <= ToNo; ++i)
        Set(i, 0);
}

// ---------------------------------------------------------------- TFMWGPR_011

TFMWGPR_011::TFMWGPR_011(TComponent* AOwner) : TFMWGPR_001(AOwner)
{
    SetCaption(QStringLiteral("継承元フォーム０１１"));
    SetClientSize(1016, 693);
    // The menu comes first because CreateBars ends with a layout that takes the menu's height into
    // account.
    CreateMenu();
    CreateBars();
}

TFMWGPR_011::~TFMWGPR_011()
{
    // The bars are deleted only after DoDestroy, so FormDestroy handlers can still reach them.
    DoDestroy();
    delete FFuncBar;
    delete FToolBar;
}

namespace {

// Where the place of the next screen was taken from before this screen
// was placed.
constexpr const char* kWgpr011CascadedFrom = "qbCascadedFrom";
// The place this screen was given itself. FormClose compares it with the current record to see
// whether another screen has been placed since.
constexpr const char* kWgpr011CascadedTo = "qbCascadedTo";

} // namespace

void TFMWGPR_011::CreateMenu()
{
    mnuTop = new QMenuBar(this);
    mnuTop->setObjectName(QStringLiteral("mnuTop"));
    // A native menu bar would leave the window on some platforms; FormResize needs it inside to
    // place the bars below it.
    mnuTop->setNativeMenuBar(false);
    mnuitmFile = mnuTop->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    mnuitmFile->setObjectName(QStringLiteral("mnuitmFile"));
    mnuitmClose = mnuitmFile->addAction(QStringLiteral("閉じる(&C)"));
    connect(mnuitmClose, &QAction::triggered, this, [this] { Close(); });
    const QString business[5] = {QStringLiteral("売上(&S)"), QStringLiteral("仕入(&B)"), QStringLiteral("入金(&R)"),
                                 QStringLiteral("支払(&P)"), QStringLiteral("台帳(&M)")};
    QMenu** menus[5] = {&mni1, &mni2, &mni3, &mni4, &mni5};
    // These five menus must stay directly behind the file menu: ShowCommonMenuItems finds them by
    // the positions 1 to 5. They start hidden and FormShow decides whether they appear.
    for (int i = 0; i < 5; ++i) {
        *menus[i] = mnuTop->addMenu(business[i]);
        (*menus[i])->setObjectName(QStringLiteral("mni%1").arg(i + 1));
        (*menus[i])->menuAction()->setVisible(false);
    }
    mnuitmView = mnuTop->addMenu(QStringLiteral("表示(&V)"));
    mnuitmRefresh = mnuitmView->addAction(QStringLiteral("最新の情報に更新(&R)"));
    mnuitmRefresh->setObjectName(QStringLiteral("mnuitmRefresh"));
    connect(mnuitmRefresh, &QAction::triggered, this, [this] { mnuitmRefreshClick(this); });
    mnuitmHELP = mnuTop->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    mnuitmHELP->setObjectName(QStringLiteral("mnuitmHELP"));
    mnuitmManual = mnuitmHELP->addAction(QStringLiteral("虎の巻(&H)"));
    connect(mnuitmManual, &QAction::triggered, this, [this] { btnTb10Click(this); });
    mnuTop->setGeometry(0, 0, width(), mnuTop->sizeHint().height());
}

void TFMWGPR_011::CreateBars()
{
    // Top: tool bar and title line.
    pnlTop = new TPanel(this, this);
    pnlTop->SetName(QStringLiteral("pnlTop"));
    pnlTop->SetBevelOuter(TPanelBevel::bvNone);
    // The tool bar answers to Ctrl+F1 to Ctrl+F10 and shows its captions unpadded; the function
    // bar below uses the plain keys and pads.
    FToolBar = new TWGPR_ButtonBar(this, pnlTop, QStringLiteral("btnTb"), 10, false, true);
    TssButton** tb[10] = {&btnTb1, &btnTb2, &btnTb3, &btnTb4, &btnTb5, &btnTb6, &btnTb7, &btnTb8, &btnTb9, &btnTb10};
    for (int i = 0; i < 10; ++i)
        *tb[i] = FToolBar->Button(i + 1);
    // Button 10 opens the manual and is enabled from the start. ClearControlButtons empties it
    // like the others.
    FToolBar->SetText(10, QStringLiteral("虎の巻"));
    btnTb10->OnClick = [this](TObject* Sender) { btnTb10Click(Sender); };

    pnlHead = new TPanel(this, this);
    pnlHead->SetName(QStringLiteral("pnlHead"));
    pnlHead->SetBevelOuter(TPanelBevel::bvNone);
    lblAoinf = new TLabel(this, pnlHead);
    lblAoinf->SetName(QStringLiteral("lblAoinf"));
    lblTodayInfo = new TLabel(this, pnlHead);
    lblTodayInfo->SetName(QStringLiteral("lblTodayInfo"));
    lblTodayInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Bottom: guide line, number field, function keys.
    pnlBaseGuide = new TPanel(this, this);
    pnlBaseGuide->SetName(QStringLiteral("pnlBaseGuide"));
    pnlBaseGuide->SetBevelOuter(TPanelBevel::bvNone);
    pnlGuideMess = new TPanel(this, pnlBaseGuide);
    pnlGuideMess->SetName(QStringLiteral("pnlGuideMess"));
    pnlGuideMess->SetBevelOuter(TPanelBevel::bvLowered);
    pnlDrill = new TPanel(this, pnlGuideMess);
    pnlDrill->SetName(QStringLiteral("pnlDrill"));
    pnlDrill->SetBevelOuter(TPanelBevel::bvRaised);
    auto* drill = new QLabel(pnlDrill);
    drill->setPixmap(QPixmap::fromImage(TWGPR_DrillImage()));
    drill->setGeometry(2, 2, 16, 16);
    // Hidden explicitly, since FormResize tests isHidden to decide whether guide picture and text
    // move right.
    pnlDrill->hide();
    imgGuideHeart = new TLabel(this, pnlGuideMess);
    imgGuideHeart->SetName(QStringLiteral("imgGuideHeart"));
    imgGuideHeart->setPixmap(TWGPR_HeartPicture());
    lblGuidemes = new TLabel(this, pnlGuideMess);
    lblGuidemes->SetName(QStringLiteral("lblGuidemes"));
    lblGuidemes->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    pnlMenuno = new TPanel(this, pnlBaseGuide);
    pnlMenuno->SetName(QStringLiteral("pnlMenuno"));
    pnlMenuno->SetBevelOuter(TPanelBevel::bvLowered);
    pnlMenuno->SetColor(clWhite);
    // The focus sink: it takes the focus from code, never from Tab.
    pnlMenuno->setFocusPolicy(Qt::ClickFocus);
    edtNo = new TEdit(this, pnlMenuno);
    edtNo->SetName(QStringLiteral("edtNo"));
    edtNo->SetReadOnly(true);
    edtNo->SetMaxLength(2);
    edtNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtNo->setFrame(false);
    edtNo->SetTabStop(false);
    TWGPR_FollowNumberFocus(edtNo, pnlMenuno);

    pnlBottom = new TPanel(this, pnlBaseGuide);
    pnlBottom->SetName(QStringLiteral("pnlBottom"));
    pnlBottom->SetBevelOuter(TPanelBevel::bvNone);
    // The btnF members point to the bar's own buttons, so a change made through either is seen by
    // both.
    FFuncBar = new TWGPR_ButtonBar(this, pnlBottom, QStringLiteral("btnF"), 10, true, false);
    TssButton** fk[10] = {&btnF1, &btnF2, &btnF3, &btnF4, &btnF5, &btnF6, &btnF7, &btnF8, &btnF9, &btnF10};
    for (int i = 0; i < 10; ++i)
        *fk[i] = FFuncBar->Button(i + 1);
    btnF1->OnClick = [this](TObject* Sender) { btnF1Click(Sender); };

    // The month buttons: the screens that page by month place and show them.
    btnF11 = TWGPR_CreateBarButton(this, this, QStringLiteral("btnF11"));
    btnF12 = TWGPR_CreateBarButton(this, this, QStringLiteral("btnF12"));
    btnF11->SetCaption(QStringLiteral("＜"));
    btnF12->SetCaption(QStringLiteral("＞"));
    btnF11->SetHint(QStringLiteral("F11 前月"));
    btnF12->SetHint(QStringLiteral("F12 次月"));
    btnF11->SetEnabled(true);
    btnF12->SetEnabled(true);
    btnF11->setGeometry(0, 0, 23, 23);
    btnF12->setGeometry(0, 0, 23, 23);
    // Enabled but hidden: TWGPR_PressButton refuses a hidden button, so F11 and F12 do nothing
    // until a screen shows these two.
    btnF11->hide();
    btnF12->hide();

    // Earlier resizes were dropped because pnlBottom did not exist yet, so the first layout is
    // done here by hand.
    FormResize(this);
}

// Numbers 11 and 12 are the month buttons, which lie outside the bar; any other number is left to
// the bar and gives nullptr when it has no such button.
TssButton* TFMWGPR_011::FunctionButton(int No) const
{
    if (No == 11)
        return btnF11;
    if (No == 12)
        return btnF12;
    return FFuncBar ? FFuncBar->Button(No) : nullptr;
}

TssButton* TFMWGPR_011::ControlButton(int No) const
{
    return FToolBar ? FToolBar->Button(No) : nullptr;
}

// ---- the bars ----

void TFMWGPR_011::BeginFunctionButtonUpdate()
{
    TFMWGPR_001::BeginFunctionButtonUpdate();
    // Holds back painting while several captions change. The calls are not counted here: the first
    // End switches painting on again, even inside an outer pair.
    pnlBottom->setUpdatesEnabled(false);
}

void TFMWGPR_011::EndFunctionButtonUpdate()
{
    TFMWGPR_001::EndFunctionButtonUpdate();
    pnlBottom->setUpdatesEnabled(true);
    pnlBottom->update();
}

void TFMWGPR_011::BeginControlButtonUpdate()
{
    pnlTop->setUpdatesEnabled(false);
}

void TFMWGPR_011::EndControlButtonUpdate()
{
    pnlTop->setUpdatesEnabled(true);
    pnlTop->update();
}

void TFMWGPR_011::ClearFunctionButtons()
{
    TFMWGPR_001::ClearFunctionButtons();
    // Goes up to 12 so that the month buttons are cleared too.
    for (int i = 1; i <= 12; ++i)
        SetFunctionButton(i, 0);
}

void TFMWGPR_011::ClearControlButtons()
{
    TFMWGPR_001::ClearControlButtons();
    for (int i = 1; i <= 10; ++i)
        SetControlButton(i, 0);
}

void TFMWGPR_011::SetFunctionButton(int No, int MsgID)
{
    TFMWGPR_001::SetFunctionButton(No, MsgID);
    // Keys 1 to 10 go through the bar, which fits the cap to the caption; 11 and 12 are set
    // directly, and other numbers have no effect at this level.
    if (No >= 1 && No <= 10) {
        FFuncBar->Set(No, MsgID);
        return;
    }
    TssButton* b = FunctionButton(No);
    if (!b)
        return;
    // The month buttons keep their own size: no padding, no glyph.
    b->SetCaption(MsgID < 1 ? QString() : LoadStr(MsgID));
    b->SetEnabled(MsgID >= 1);
}

void TFMWGPR_011::SetFunctionText(int No, const QString& Caption)
{
    if (No >= 1 && No <= 10) {
        FFuncBar->SetText(No, Caption, false);
        return;
    }
    if (TssButton* b = FunctionButton(No)) {
        b->SetCaption(Caption);
        b->SetEnabled(!Caption.isEmpty());
    }
}

void TFMWGPR_011::SetControlButton(int No, int MsgID)
{
    TFMWGPR_001::SetControlButton(No, MsgID);
    FToolBar->Set(No, MsgID);
}

// Sets the button from the string table and uses the given text when that leaves the caption
// blank, as with an id below 1 or a blank entry. The button is then enabled, which the empty text
// had not done.
void TFMWGPR_011::SetControlButtonFallback(int No, int MsgID, const QString& Caption)
{
    SetControlButton(No, MsgID);
    if (TssButton* b = ControlButton(No); b && b->Caption().trimmed().isEmpty()) {
        b->SetCaption(Caption);
        b->SetEnabled(true);
    }
}

// ---- the guide line ----

void TFMWGPR_011::DspGuideMessage(int MsgID)
{
    DspGuideMessage(LoadStr(MsgID));
}

void TFMWGPR_011::DspGuideMessage(const QString& Text)
{
    lblGuidemes->SetCaption(Text);
}

void TFMWGPR_011::DspInputGuideMessage(TObject* Sender)
{
    // A control without a hint yields an empty text, so entering it also removes the message of
    // the field before.
    DspGuideMessage(TWGPR_InputGuideText(Sender));
}

void TFMWGPR_011::ClearGuideMessage()
{
    lblGuidemes->SetCaption(QString());
}

QString TFMWGPR_011::GuideMessage() const
{
    return lblGuidemes->Caption();
}

void TFMWGPR_011::SetDrillPanelVisible(bool Value)
{
    pnlDrill->setVisible(Value);
    // Showing the arrow moves the heart and the text from 4 to 26 pixels, so the line has to be
    // laid out again.
    FormResize(this);
}

// ---- handlers ----

void TFMWGPR_011::FormCreate(TObject* Sender)
{
    TFMWGPR_001::FormCreate(Sender);
    // The right is looked up once, here, so the menu id must be in FMenuString before DoCreate
    // runs this handler. A change of the id later does not reach FIsCanUpdate.
    FIsCanUpdate = CanUpdateMenu(FMenuString);
    // A controller decides the size of the screens it opens.
    if (auto* controller = dynamic_cast<TFMWGPR_041*>(Owner()))
        resize(controller->ScreenWidth(), controller->ScreenHeight());
    lblAoinf->SetCaption(QStringLiteral(" ") + TLK_EXEINFO.TradeName());
    lblTodayInfo->SetCaption(TWGPR_TodayText());
}

void TFMWGPR_011::FormShow(TObject* Sender)
{
    TFMWGPR_001::FormShow(Sender);
    // A new screen opens 20 pixels right of and below the main window (or
    // the screen placed last and still open), on its monitor: never where
    // the window manager finds room, over the menu's corner. A screen that
    // placed itself, or was placed before, keeps its place.
    if (isWindow() && !testAttribute(Qt::WA_Moved) && !isMaximized() && !isFullScreen()) {
        // PlaceCascaded overwrites the record, so the old place is saved before it and the new one
        // after it. From a menu at (100, 80) the two are (100, 80) and, if the work area leaves
        // room, (120, 100).
        setProperty(kWgpr011CascadedFrom, QPoint(TLK_EXEINFO.WinLeft, TLK_EXEINFO.WinTop));
        PlaceCascaded();
        setProperty(kWgpr011CascadedTo, QPoint(TLK_EXEINFO.WinLeft, TLK_EXEINFO.WinTop));
    }
    // The common menus appear only in a modeless screen that has not opted out and whose menu id
    // the hook accepts.
    const bool merged = !FIsShowModal && !FIsNotShowCommonMenu && IsMenuMergedIntoScreen(FMenuString);
    ShowCommonMenuItems(mnuTop, merged);
    // Set again on each showing, because the work date may have changed since the form was
    // created.
    lblTodayInfo->SetCaption(TWGPR_TodayText());
}

void TFMWGPR_011::FormActivate(TObject* Sender)
{
    TFMWGPR_001::FormActivate(Sender);
    // The setting maximizes only windows that offer a maximize button; the last test avoids a
    // needless call at later activations.
    if (ReadSystemIni(QStringLiteral("Control"), QStringLiteral("WindowState")) == QLatin1String("wsMaximized") &&
        (windowFlags() & Qt::WindowMaximizeButtonHint) && !isMaximized())
        showMaximized();
}

void TFMWGPR_011::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
    // The inherited handler sets the key to 0 when it has dealt with it; going on would press a
    // second button for the same key.
    if (Key == 0)
        return;
    const bool ctrl = Shift.Contains(ssCtrl);
    const bool other = Shift.Contains(ssShift) || Shift.Contains(ssAlt);
    if (other)
        return;
    if (Key >= VK_F1 && Key <= VK_F10) {
        // F5 is 116 and F1 is 112, so the number is 5: alone it presses btnF5, with Ctrl btnTb5.
        // The key is swallowed only when a button was really pressed, otherwise it stays available
        // to the caller.
        const int no = Key - VK_F1 + 1;
        if (TWGPR_PressButton(this, ctrl ? ControlButton(no) : FunctionButton(no)))
            Key = 0;
    } else if ((Key == VK_F11 || Key == VK_F12) && !ctrl) {
        if (TWGPR_PressButton(this, Key == VK_F11 ? btnF11 : btnF12))
            Key = 0;
    }
}

// For screens that close on F10 without a modifier. The answer tells that the key was used, even
// if the close query then keeps the screen open.
bool TFMWGPR_011::CloseOnPlainF10(Word& Key, TShiftState Shift)
{
    if (Key != VK_F10 || !Shift.Empty())
        return false;
    Key = 0;
    Close();
    return true;
}

// Closes a screen that may have something to store. Without the right to edit it closes at once
// and Store is not called; otherwise a False from Store keeps the screen open.
void TFMWGPR_011::StoreAndClose(bool ByF4, bool Editable, const std::function<bool(bool)>& Store)
{
    if (!Editable) {
        Close();
        return;
    }
    // Moving the focus away runs the exit checks of the current field, so its value is checked
    // before storing. F4 skips this, and Store is told so through its argument.
    if (!ByF4 && !CanChangeFocus())
        return;
    if (Store(ByF4))
        Close();
}

void TFMWGPR_011::FormClose(TObject* Sender, TCloseAction& Action)
{
    // The next screen is placed from the one this was placed from again,
    // unless another screen was placed from this one since. The place this
    // one was given counts, not where its frame stands now: the window
    // manager may still be framing it, or the user moved it.
    const QVariant from = property(kWgpr011CascadedFrom);
    const QVariant to = property(kWgpr011CascadedTo);
    // With the places (100, 80) and (120, 100) the record goes back to (100, 80) only while it
    // still reads (120, 100). If another screen has since been placed at (140, 120), the record
    // belongs to that one and stays.
    if (from.isValid() && QPoint(TLK_EXEINFO.WinLeft, TLK_EXEINFO.WinTop) == to.toPoint()) {
        TLK_EXEINFO.WinLeft = from.toPoint().x();
        TLK_EXEINFO.WinTop = from.toPoint().y();
    }
    // Clearing both marks keeps a second close from moving the record again.
    setProperty(kWgpr011CascadedFrom, QVariant());
    setProperty(kWgpr011CascadedTo, QVariant());
    TFMWGPR_001::FormClose(Sender, Action);
    // Runs after the inherited handler so that its decision counts: only a plain hide becomes a
    // free. A modal screen stays alive, since its caller may still read a result such as LastKey
    // after ShowModal.
    if (!FIsShowModal && Action == TCloseAction::caHide)
        Action = TCloseAction::caFree;
}

void TFMWGPR_011::FormResize(TObject* /*Sender*/)
{
    // Resizes arrive before the bars are made; there is nothing to lay out until then.
    if (!pnlBottom)
        return;
    const int w = width();
    const int menuH = mnuTop ? mnuTop->sizeHint().height() : 0;
    if (mnuTop)
        mnuTop->setGeometry(0, 0, w, menuH);
    pnlTop->setGeometry(0, menuH, w, wgpr011ToolPanelHeight);
    FToolBar->Layout(w, 1, wgpr011BarHeight);
    pnlHead->setGeometry(0, menuH + wgpr011ToolPanelHeight, w, wgpr011HeadHeight);
    lblAoinf->setGeometry(0, 0, w / 2, wgpr011HeadHeight);
    // Taking w / 2 from w keeps the odd pixel of an uneven width, and 4 pixels stay free at the
    // right edge.
    lblTodayInfo->setGeometry(w / 2, 0, w - w / 2 - 4, wgpr011HeadHeight);

    if (!FGuideMessageShown) {
        // Only the function keys, with the number field at their right end.
        const int baseH = GuidePanelHeightWithoutMessage();
        pnlBaseGuide->setGeometry(0, height() - baseH, w, baseH);
        pnlGuideMess->hide();
        pnlMenuno->setGeometry(w - wgpr011MenunoWidth, 1, wgpr011MenunoWidth, wgpr011BarHeight);
        edtNo->setGeometry(2, 2, wgpr011MenunoWidth - 4, wgpr011BarHeight - 4);
        pnlBottom->setGeometry(0, 0, w - wgpr011MenunoWidth - 2, wgpr011ToolPanelHeight);
        // Here the number field shares the row with the function keys, so they get 32 pixels less:
        // 984 of 1016. With the guide line shown, the field moves up beside it and the keys have
        // the full width.
        FFuncBar->Layout(w - wgpr011MenunoWidth - 2, 1, wgpr011BarHeight);
        return;
    }
    const int baseH = GuidePanelHeight();
    pnlGuideMess->show();
    pnlBaseGuide->setGeometry(0, height() - baseH, w, baseH);
    pnlGuideMess->setGeometry(0, 0, w - wgpr011MenunoWidth, wgpr011GuideHeight);
    int x = 4;
    // Asks isHidden and not isVisible, because before the form is shown no child is visible and
    // the arrow's room would be missing.
    if (!pnlDrill->isHidden()) {
        pnlDrill->setGeometry(2, 2, 21, wgpr011GuideHeight - 4);
        x = 26;
    }
    imgGuideHeart->setGeometry(x, (wgpr011GuideHeight - 16) / 2, 16, 16);
    lblGuidemes->setGeometry(x + 20, 0, std::max(0, pnlGuideMess->width() - x - 22), wgpr011GuideHeight);
    pnlMenuno->setGeometry(w - wgpr011MenunoWidth, 0, wgpr011MenunoWidth, wgpr011GuideHeight);
    edtNo->setGeometry(2, 2, wgpr011MenunoWidth - 4, wgpr011GuideHeight - 4);
    pnlBottom->setGeometry(0, wgpr011GuideHeight + 2, w, wgpr011ToolPanelHeight);
    FFuncBar->Layout(w, 1, wgpr011BarHeight);
}

void TFMWGPR_011::SetGuideMessageShown(bool Value)
{
    if (FGuideMessageShown == Value)
        return;
    FGuideMessageShown = Value;
    FormResize(this);
}

int TFMWGPR_011::GuidePanelHeight()
{
    // Guide line, a gap of 2 and the function keys: 25 + 2 + 27 = 54 pixels.
    return wgpr011GuideHeight + 2 + wgpr011ToolPanelHeight;
}

// The first free pixel below the fixed bars. A screen that hides the title line gains its height,
// as the tool bar's lower edge counts then.
int TFMWGPR_011::ContentTop() const
{
    if (pnlHead && !pnlHead->isHidden())
        return pnlHead->y() + pnlHead->height();
    return pnlTop ? pnlTop->y() + pnlTop->height() : 0;
}

// Shifts the form's direct children by the difference between the real top area and the 27 + 22 =
// 49 pixels they were placed for. With a menu 22 high the content starts at 71, so a control built
// at 60 moves to 82.
void TFMWGPR_011::KeepFixedControlsBelowTitleLine()
{
    static const char* const kBuiltTop = "QBBuiltTop";
    const int shift = ContentTop() - (wgpr011ToolPanelHeight + wgpr011HeadHeight);
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w == mnuTop || w == pnlTop || w == pnlHead || w == pnlBaseGuide)
            continue;
        QVariant built = w->property(kBuiltTop);
        // The built position is kept in a property at the first call and each move starts from it.
        // Starting from the present position would add the shift again with every call.
        if (!built.isValid()) {
            built = w->y();
            w->setProperty(kBuiltTop, built);
        }
        w->move(w->x(), built.toInt() + shift);
    }
}

int TFMWGPR_011::GuidePanelHeightWithoutMessage()
{
    return wgpr011ToolPanelHeight;
}

void TFMWGPR_011::btnF1Click(TObject* /*Sender*/)
{
    // A mouse click on the button thus leaves the same last key as pressing F1.
    FLastKey = VK_F1;
}

void TFMWGPR_011::mnuitmRefreshClick(TObject* /*Sender*/) {}

void TFMWGPR_011::btnTb10Click(TObject* /*Sender*/)
{
    OpenManual(FHelpString);
}

// ---- hooks ----

void TFMWGPR_011::SetCommonMenuHooks(TIsMenuMergedIntoScreenFunc IsMerged, TShowCommonMenuItemsFunc ShowItems)
{
    // Both hooks are replaced together. Empty functions bring back the defaults: no screen counts
    // as merged, and the menus are shown or hidden here.
    wgpr011IsMergedFunc() = std::move(IsMerged);
    wgpr011ShowItemsFunc() = std::move(ShowItems);
}

bool TFMWGPR_011::IsMenuMergedIntoScreen(const QString& MenuId)
{
    const auto& f = wgpr011IsMergedFunc();
    return f ? f(MenuId) : false;
}

void TFMWGPR_011::ShowCommonMenuItems(QMenuBar* Menu, bool Show)
{
    // A hook replaces the default handling entirely and receives Menu unchecked, even when it is
    // null.
    if (const auto& f = wgpr011ShowItemsFunc()) {
        f(Menu, Show);
        return;
    }
    // Without the main program's menu bar: the five menus after the file
    // menu only change their visibility.
    if (!Menu)
        return;
    const auto actions = Menu->actions();
    for (int i = 1; i <= 5 && i < actions.size(); ++i)
        actions[i]->setVisible(Show);
}

// Hands back the previous function, so that a caller can put it back afterwards.
TWGPR_ManualFunc TFMWGPR_011::SetManualFunc(TWGPR_ManualFunc Func)
{
    TWGPR_ManualFunc old = std::move(wgpr011ManualFunc());
    wgpr011ManualFunc() = std::move(Func);
    return old;
}

void TFMWGPR_011::OpenManual(const QString& HelpString)
{
    // Without a hook the manual button and the help menu do nothing.
    if (const auto& f = wgpr011ManualFunc())
        f(HelpString);
}
