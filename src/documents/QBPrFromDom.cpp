/*
 * Prints documents described by two XML trees: a layout, which becomes fonts, bands and controls
 * on the report, and data, which is walked as documents, their pages and their bands. DomToLayout
 * has to succeed before a run, because the print callbacks work on the controls it made. Execute
 * starts the engine, and from then on the engine leads: the start of the run opens the first
 * document, each page header opens a page, each detail row opens a band, and a page footer opens
 * the next document once the pages are used up. Three pairs of current and last index carry that
 * position between the callbacks and tell the engine when to stop. Layout and data share one
 * property setter, so a data item can change nearly anything the layout can set.
 */
#include "documents/QBPrFromDom.h"

#include "documents/QBDLGNowPrinting.h"
#include "documents/QBLayoutXml.h"
#include "documents/QBMkDataDom.h"
#include "platform/print/Printers.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <climits>
#include <cmath>
#include <memory>

namespace {

using LayoutFormat::FlagOn;

int FromDomIntOf(const QString& V, const QString& Name) { return LayoutIntegerOrRaise(V, Name); }
double FromDomMm(const QString& V, const QString& Name, double Min = 0) { return LayoutFormat::Mm(V, Name, Min); }
// A measure in screen pixels (96 to the inch), or any other small count
// (pen widths, pitches, font sizes) with its own bounds.
int FromDomPixels(const QString& V, const QString& Name, int Min = 0, int Max = LayoutFormat::kMaxPixels)
{
    return LayoutFormat::Int(V, Name, Min, Max);
}
// Native units are tenths of a millimetre: an inch is 254 of them and 96 pixels, so one pixel is
// about 2.65 units.
constexpr double kFromDomNativePerPixel = LayoutFormat::kNativePerPixel;
constexpr double kFromDomMaxMm = LayoutFormat::kMaxMm;
constexpr int kFromDomMaxPixels = LayoutFormat::kMaxPixels;

// Sets one of a printable's four native values (0 Height, 1 Left, 2 Top,
// 3 Width), tenths of a millimetre.
void FromDomSetNative(TssQRPrintable* C, int Index, double Value)
{
    // The size is written as one set of four, so the other three are read first and given back as
    // they were. Index has to lie in 0 to 3.
    double v[4] = {C->Size()->NativeValue(0), C->Size()->NativeValue(1), C->Size()->NativeValue(2),
                   C->Size()->NativeValue(3)};
    v[Index] = Value;
    C->Size()->ReadValues({v[0], v[1], v[2], v[3]});
}

} // namespace

TFMQBPrFromDom::TFMQBPrFromDom(TComponent* AOwner) : TFMQBPR_061(AOwner)
{
    SetName(QStringLiteral("FMQBPrFromDom"));
    TFont f = qrpBase->Font();
    f.Name = QStringLiteral("ＭＳ ゴシック");
    qrpBase->SetFont(f);
    // Ends the report when document, page and band all stand at their last index or beyond it.
    // After the last footer EnterDocument sets the page and band pairs to -1, and -1 >= -1 keeps
    // the answer at "no more". bEndPrint remembers that the data ran out, which Execute turns into
    // its return value 13.
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        MoreData = !(IdxNowDoc >= MaxIdxDoc && IdxNowPage >= MaxIdxPage && IdxNowBand >= MaxIdxBand);
        if (!MoreData)
            bEndPrint = true;
    };
    // Ends the rows of one page. With 5 lines to a page the answer turns false at band index 4,
    // since (4 + 1) % 5 is 0, and again at 9. A count of 0 or less is tested first, which also
    // keeps the modulo from dividing by zero. Between a footer and the next header bHeader is
    // false and the answer is "more".
    bndDetail->OnNeedData() = [this](TObject*, bool& MoreData) {
        const int n = F_PrtInfo.CNT_LINES;
        MoreData = !(bHeader && (n <= 0 || (IdxNowBand + 1) % n == 0));
    };
    bndPageHeader->BeforePrint = [this](TssQRCustomBand*, bool&) {
        bHeader = true;
        // Counts printed forms, not sheets: with iRepeatTimes at 2, heads 1 and 2 share a sheet
        // and head 3 begins the next one.
        ++iCntHead;
        double footer = eFooterHeight * 10;
        // A form that is not the last on its sheet gets a footer stretched so that the next form
        // starts eRepeatGap below this one. With a gap of 148.5 mm (1485 units), a header of 300
        // and 10 rows of 80, the footer becomes 1485 - 300 - 800 = 385. With iRepeatTimes at 1 the
        // remainder is 0 and the layout's own footer height stands.
        if (iCntHead % iRepeatTimes != 0) {
            footer = eRepeatGap * 10 - bndPageHeader->NativeHeight()
                     - bndDetail->NativeHeight() * std::max(F_PrtInfo.CNT_LINES, 1);
            // Header and rows taller than the gap would give a negative height; the footer then
            // shrinks to nothing.
            footer = std::max(0.0, footer);
        }
        bndPageFooter->Size()->ReadValues({footer, bndPageFooter->NativeWidth()});
        // The first form of a sheet needs a fresh page. iCntPage holds the page of the last
        // footer, so equal numbers mean the engine has not moved on by itself, and the break is
        // forced. The very first head is left out, or the run would open with a blank sheet.
        if ((iRepeatTimes < 2 || iCntHead % iRepeatTimes == 1) && iCntHead > 1 && qrpBase->PageNumber() == iCntPage)
            qrpBase->NewPage();
        // The page has to be entered before PageLevel, which reads the page index and the page's
        // data.
        EnterPage();
        RowTrace.emplace_back();
        // Controls lying straight on the sheet have no band callback of their own, so they are
        // filled together with those of the header.
        std::vector<TssQRPrintable*> cs = ControlsOn(qrpBase);
        for (TssQRPrintable* c : ControlsOn(bndPageHeader))
            cs.push_back(c);
        PageLevel(cs);
    };
    bndDetail->BeforePrint = [this](TssQRCustomBand*, bool&) {
        // Moves to the next band first; the ID and the data used below are those of the band just
        // entered.
        EnterBand();
        const int id = FBandIdNow;
        TRowTrace t;
        t.BandID = id;
        for (TssQRPrintable* c : ControlsOn(bndDetail)) {
            TPropertyClass* p = PropertyOf(c);
            // All kinds of row share the one detail band, and a control appears just in rows
            // carrying its BandID. Testing id >= 0 keeps a row without a readable ID from matching
            // a control whose own BandID is negative.
            const bool show = p && p->BandID == id && id >= 0;
            ShowControl(c, show);
            if (show && p->HasDataLink())
                FillControl(c, {ndDocData, ndPageData, ndBandData});
            // Asked after the fill, because a Visible item in the data goes through ShowControl
            // again and can overrule the line above.
            if (c->Enabled())
                t.Shown << p->ProName;
        }
        // The header callback opened the entry for this page; a row coming before any header has
        // nowhere to go and is not traced.
        if (!RowTrace.empty())
            RowTrace.back().push_back(t);
    };
    bndPageFooter->BeforePrint = [this](TssQRCustomBand*, bool&) {
        bHeader = false;
        // Kept for the next header, which compares it with the engine's page number to decide on a
        // page break.
        iCntPage = qrpBase->PageNumber();
        // The footer is filled before EnterDocument, which drops the current document's data; the
        // other way round the last page would carry the next document's footer.
        PageLevel(ControlsOn(bndPageFooter));
        // For a document of 3 pages MaxIdxPage is 2, so the change comes after the footer of page
        // index 2.
        if (IdxNowPage >= MaxIdxPage)
            EnterDocument();
    };
}

TFMQBPrFromDom::~TFMQBPrFromDom()
{
    DoDestroy();
    // These callbacks capture this object, so they are taken off before its members go. OnPreview
    // is the one set by Execute.
    qrpBase->OnNeedData = nullptr;
    qrpBase->OnPreview = nullptr;
    bndDetail->OnNeedData() = nullptr;
    bndPageHeader->BeforePrint = nullptr;
    bndDetail->BeforePrint = nullptr;
    bndPageFooter->BeforePrint = nullptr;
}

// To be called before Execute, which reads the flag and then puts up its own window in place of
// the engine's progress.
void TFMQBPrFromDom::Dont_ShowProgress()
{
    FShowProgress = false;
    qrpBase->ShowProgress = false;
}

// Direct child elements in document order; text and comments between them are skipped, and a null
// element gives an empty list.
QList<QDomElement> TFMQBPrFromDom::Children(const QDomElement& E)
{
    QList<QDomElement> l;
    for (QDomElement c = E.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        l << c;
    return l;
}

// Null for printables that did not come from the layout, such as the form overlay, so callers have
// to test the result.
TPropertyClass* TFMQBPrFromDom::PropertyOf(const TssQRPrintable* C) const
{
    return FPropOf.value(C, nullptr);
}

// Searches by the layout's name, kept in ProName. A control still being built is already in the
// list but has no ProName until its Name element is read, so CreateControl can test a name without
// finding the new control itself.
TssQRPrintable* TFMQBPrFromDom::ControlByName(const QString& Name) const
{
    for (TssQRPrintable* c : FControls)
        if (PropertyOf(c) && PropertyOf(c)->ProName == Name)
            return c;
    return nullptr;
}

// Goes by the present parent and keeps the order of creation. A control whose parent was set to
// null is thus found on no band or sheet and is never filled.
std::vector<TssQRPrintable*> TFMQBPrFromDom::ControlsOn(TssQRControl* Parent) const
{
    std::vector<TssQRPrintable*> l;
    for (TssQRPrintable* c : FControls)
        if (c->Parent() == Parent)
            l.push_back(c);
    return l;
}

// ---- building ----------------------------------------------------------------------

Word TFMQBPrFromDom::DomToLayout(const QDomDocument& DOM_Layout)
{
    // Returns 0, or 3 with the reason in FLayoutError. The lists of fonts and controls are added
    // to, not emptied, so one object takes one layout: a second would meet the names of the first
    // and be refused.
    FLayoutError.clear();
    try {
        QHash<QString, QDomElement> groups;
        // Groups are gathered by tag name so that they can be read in a fixed order below; of two
        // groups with the same name the later one counts.
        for (const QDomElement& e : Children(DOM_Layout.documentElement()))
            groups[e.tagName()] = e;
        // Read before the page, because ReadQrep subtracts ePrtTop from the top margin.
        if (groups.contains(QStringLiteral("FormDef")))
            ReadFontDef(groups.value(QStringLiteral("FormDef")));
        // The order matters whatever the layout's own order is: labels check their FontID against
        // the fonts already read, and each control is placed on bands whose width ReadQrep has
        // set.
        for (const char* g : {"FontGr", "QrepGr", "BandGr", "ShapeGr", "ImageGr", "LabelGr"}) {
            const QString name = QString::fromLatin1(g);
            if (!groups.contains(name))
                continue;
            for (const QDomElement& c : Children(groups.value(name))) {
                const QString n = c.tagName();
                if (n == QLatin1String("Font")) {
                    TFontRec r;
                    r.Font.Name = QStringLiteral("ＭＳ ゴシック");
                    for (const QDomElement& p : Children(c)) {
                        const QString v = TfmQBMkDataDom::GetNodeValueOfChildNode(p);
                        const QString pn = p.tagName();
                        if (pn == QLatin1String("FontID"))
                            r.ID = FromDomIntOf(v, pn);
                        else if (pn == QLatin1String("Name"))
                            r.Font.Name = v;
                        else if (pn == QLatin1String("FontColor"))
                            r.Font.Color = TColor(FromDomIntOf(v, pn));
                        else if (pn == QLatin1String("Size"))
                            r.Font.SetSize(FromDomPixels(v, pn, -1000, 1000));
                        else if (pn == QLatin1String("Bold") && FlagOn(v))
                            r.Font.Style << fsBold;
                        else if (pn == QLatin1String("Italic") && FlagOn(v))
                            r.Font.Style << fsItalic;
                        else if (pn == QLatin1String("Underline") && FlagOn(v))
                            r.Font.Style << fsUnderline;
                        else if (pn == QLatin1String("Strikeout") && FlagOn(v))
                            r.Font.Style << fsStrikeOut;
                    }
                    // Labels find a font by its position in this list, not by the ID read above,
                    // so every Font element has to add one entry, in order.
                    FontList.push_back(r);
                } else if (n == QLatin1String("Qrep")) {
                    ReadQrep(c);
                } else if (n == QLatin1String("Band")) {
                    ReadBand(c);
                } else {
                    // An element that matches no known kind creates nothing and is passed over
                    // without an error.
                    for (const LayoutFormat::TControlKindRec& k : LayoutFormat::ControlKinds())
                        if (n == QLatin1String(k.Element))
                            CreateControl(c, k);
                }
            }
        }
        // Kept in millimetres, and taken here because the header callback later overwrites the
        // live height for each form; reading it from the band during a run could give a stretched
        // value.
        eFooterHeight = bndPageFooter->NativeHeight() / 10.0;
        return 0;
    } catch (const std::exception& E) {
        // The readers called above report a bad value by raising, and it all ends here as text, so
        // the caller sees a code and not an exception.
        FLayoutError = QString::fromUtf8(E.what());
        return 3;
    }
}

void TFMQBPrFromDom::ReadFontDef(const QDomElement& E)
{
    for (const QDomElement& c : Children(E)) {
        const QString v = TfmQBMkDataDom::GetNodeValueOfChildNode(c);
        // The open lower bound lets 0 and negative numbers through the parser, and std::max lifts
        // them to 1, so a layout saying -3 prints one form per sheet. The header callback divides
        // by this count, so it must stay at 1 or above.
        if (c.tagName() == QLatin1String("RepeatTimes"))
            iRepeatTimes = std::max(1, FromDomPixels(v, c.tagName(), INT_MIN, 1000));
        else if (c.tagName() == QLatin1String("RepeatGap"))
            eRepeatGap = FromDomMm(v, c.tagName());
        else if (c.tagName() == QLatin1String("PrtStrtTop"))
            ePrtTop = FromDomMm(v, c.tagName(), -kFromDomMaxMm);
    }
}

void TFMQBPrFromDom::ReadQrep(const QDomElement& E)
{
    TssQRPage* pg = qrpBase->Page();
    // Slots as used here: 0 bottom margin, 1 length, 2 top margin, 3 width, 4 left margin, 5 right
    // margin. Slot 6 is written back as it was read.
    double vals[7];
    for (int i = 0; i < 7; ++i)
        vals[i] = pg->NativeValue(i);
    vals[0] = 0; // no bottom margin is read
    // A standard paper sets the page's length and width for its orientation;
    // the values written back at the end must be the paper's, not the
    // skeleton's A4 portrait, or the overlay and the bands keep that size.
    const auto followPaper = [&] {
        if (pg->PaperSize() != TssQRPaperSize::Custom) {
            vals[1] = pg->NativeValue(1);
            vals[3] = pg->NativeValue(3);
        }
    };
    for (const QDomElement& c : Children(E)) {
        const QString n = c.tagName();
        const QString v = TfmQBMkDataDom::GetNodeValueOfChildNode(c);
        if (n == QLatin1String("PaperSize")) {
            // "Default" would hand the page to the printer's own paper, which
            // the layout was not drawn on: it keeps the paper it has.
            TssQRPaperSize s = TssQRPaperSize::A4;
            // A name that is not known also leaves the paper unchanged; the A4 above is just a
            // start value for the call.
            if (LayoutFormat::PaperSizeFromName(v, s) && s != TssQRPaperSize::Default)
                pg->SetPaperSize(s);
            followPaper();
        } else if (n == QLatin1String("Orientation")) {
            pg->SetOrientation(LayoutFormat::OrientationFromName(v));
            followPaper();
        } else if (n == QLatin1String("TopMargin")) {
            // Millimetres to tenths: a margin of 10 with a print start of 4 gives (10 - 4) * 10 =
            // 60. The result can fall below zero when the print start is the larger.
            vals[2] = (FromDomMm(v, n) - ePrtTop) * 10;
        } else if (n == QLatin1String("LeftMargin")) {
            vals[4] = FromDomMm(v, n) * 10;
        } else if (n == QLatin1String("RightMargin")) {
            vals[5] = FromDomMm(v, n) * 10;
        } else if (n == QLatin1String("Length") || n == QLatin1String("Width")) {
            // Only a custom paper takes its measures from the layout.
            const double mm = FromDomMm(v, n);
            // Elements are taken in the order they stand, so a PaperSize making the page custom
            // has to come before Length and Width. On any other paper the measure is still parsed,
            // and so still checked, but not used.
            if (pg->PaperSize() == TssQRPaperSize::Custom)
                vals[n == QLatin1String("Length") ? 1 : 3] = mm * 10;
        }
    }
    pg->ReadValues({vals[0], vals[1], vals[2], vals[3], vals[4], vals[5], vals[6]});
    // The bands get what the side margins leave: 2100 - 100 - 100 = 1900 on upright A4 with 10 mm
    // at each side. Margins wider than the paper give 0, not a negative width.
    const double w = vals[3] - vals[4] - vals[5];
    for (TssQRCustomBand* b : {bndPageHeader, static_cast<TssQRCustomBand*>(bndDetail), bndPageFooter})
        b->Size()->ReadValues({b->NativeHeight(), std::max(0.0, w)});
    // The values go as height, left, top, width: the form drawing covers the whole sheet from its
    // corner, without regard to the margins.
    qimgFormOverlay->Size()->ReadValues({vals[1], 0, 0, vals[3]});
}

void TFMQBPrFromDom::ReadBand(const QDomElement& E)
{
    const QString name = TfmQBMkDataDom::GetNodeValueOfChildNode(E.firstChildElement(QStringLiteral("Name")));
    // An unknown band name raises and so refuses the whole layout, unlike an unknown control
    // element, which is skipped.
    const LayoutFormat::TBandKindRec* k = LayoutFormat::BandByName(name);
    if (!k)
        throw Exception(QStringLiteral("バンド %1 はありません。").arg(name));
    TssQRCustomBand* band = BandOf(k->Kind);
    for (const QDomElement& c : Children(E)) {
        const QString v = TfmQBMkDataDom::GetNodeValueOfChildNode(c);
        // Height is in pixels and SizeHeight in millimetres, so a SizeHeight of 12.5 gives 125
        // units. When both are present the later element wins, apart from the zero case below. The
        // band keeps its width, which comes from the page.
        if (c.tagName() == QLatin1String("Height"))
            band->Size()->ReadValues({FromDomPixels(v, c.tagName()) * kFromDomNativePerPixel, band->NativeWidth()});
        else if (c.tagName() == QLatin1String("SizeHeight")) {
            // A height of 0 leaves the band as it stands (the skeleton's
            // own, or what "Height" gave it).
            const double mm = FromDomMm(v, c.tagName());
            if (mm != 0)
                band->Size()->ReadValues({mm * 10, band->NativeWidth()});
        }
    }
}

TssQRCustomBand* TFMQBPrFromDom::BandOf(LayoutFormat::TBandKind Kind) const
{
    switch (Kind) {
    case LayoutFormat::TBandKind::bkHeader:
        return bndPageHeader;
    case LayoutFormat::TBandKind::bkFooter:
        return bndPageFooter;
    case LayoutFormat::TBandKind::bkDetail:
        // The detail band shares the return after the switch, so a value outside the three kinds
        // also ends there.
        break;
    }
    return bndDetail;
}

void TFMQBPrFromDom::CreateControl(const QDomElement& E, const LayoutFormat::TControlKindRec& Kind)
{
    TssQRPrintable* c = Kind.Create(this);
    // Labels start with a fixed size and a clear background; the layout's AutoSize is applied at
    // the very end, and a Color element makes the label opaque.
    if (auto* l = dynamic_cast<TssQRLabel*>(c)) {
        l->SetAutoSize(false);
        l->SetTransparent(true);
    } else if (auto* s = dynamic_cast<TssQRShape*>(c)) {
        // An absent figure prints as a rectangle, an absent fill as clear.
        s->SetShape(TssQRShapeType::qrsRectangle);
        s->SetPen(TPen{clBlack, 1, TPenStyle::psSolid});
        s->SetBrush(TBrush{clWhite, TBrushStyle::bsClear});
    }
    // Registered before any element is read, because ApplyProperty and ControlByName look the
    // control up through these lists. FProps holds pointers, so the addresses kept in FPropOf stay
    // valid while the vector grows.
    FControls.push_back(c);
    FProps.push_back(std::make_unique<TPropertyClass>());
    TPropertyClass* p = FProps.back().get();
    FPropOf.insert(c, p);
    p->KndControl = Kind.Kind;
    // Where the control lies decides how its positions convert; the
    // parent is taken first, whatever its place among the elements.
    TssQRControl* parent = qrpBase;
    const QDomElement pe = E.firstChildElement(QStringLiteral("Parent"));
    if (!pe.isNull()) {
        const LayoutFormat::TBandKindRec* k = LayoutFormat::BandByParent(TfmQBMkDataDom::GetNodeValueOfChildNode(pe));
        // Three cases: no Parent element puts the control on the sheet, a known band name puts it
        // on that band, and any other name leaves null here.
        parent = k ? BandOf(k->Kind) : nullptr;
        if (k)
            p->ParentType = QLatin1String(k->ParentName);
    }
    // A control with an unknown parent stands on the sheet while its positions are read, and is
    // taken off again below.
    c->SetParent(parent ? parent : qrpBase);
    bool named = false;
    for (const QDomElement& el : Children(E)) {
        const QString n = el.tagName();
        const QString v = TfmQBMkDataDom::GetNodeValueOfChildNode(el);
        if (n == QLatin1String("Name")) {
            static const QSet<QString> skeleton = {QStringLiteral("qrpBase"), QStringLiteral("qimgFormOverlay"),
                                                   QStringLiteral("bndPageHeader"), QStringLiteral("bndDetail"),
                                                   QStringLiteral("bndPageFooter")};
            // Names have to be unique and must not be those of the built-in parts, since data
            // items find their control by name alone.
            if (!IsLayoutIdentifier(v) || skeleton.contains(v) || ControlByName(v))
                throw Exception(QStringLiteral("コントロール名 %1 は使えません。").arg(v));
            p->ProName = v;
            c->SetName(v);
            // Naming a label can leave the name as its caption. That text is removed, so a label
            // without a caption of its own prints blank and not its name.
            if (auto* l = dynamic_cast<TssQRCustomLabel*>(c); l && l->Caption() == v)
                l->SetCaption(QString());
            named = true;
        } else if (n == QLatin1String("Parent")) {
            // taken above
        } else if (n == QLatin1String("KndPrt")) {
            p->KndPrt = KndPrtFromText(v);
        } else if (n == QLatin1String("BandID")) {
            p->BandID = FromDomIntOf(v, n);
        } else if (n == QLatin1String("DataName")) {
            p->DataName = v;
        } else if (n == QLatin1String("LinkData")) {
            p->LinkData = v;
        } else if (n == QLatin1String("LinkDoc")) {
            p->LinkDoc = v;
        } else if (n == QLatin1String("DataFormat")) {
            p->DataFormat = v;
        } else if (n == QLatin1String("EditStyle")) {
            p->EditStyle = v;
        } else if (n == QLatin1String("DataType")) {
            p->DataType = LayoutFormat::DataTypeFromName(v);
        } else if (n == QLatin1String("Zenkaku")) {
            // For Zenkaku, Hankaku and OnOverlay the presence of the element switches the option
            // on; its value is not read.
            p->Zenkaku = true;
        } else if (n == QLatin1String("Hankaku")) {
            p->Hankaku = true;
        } else if (n == QLatin1String("OnOverlay")) {
            p->OnOverlay = true;
        } else {
            // A label takes its font by position among the layout's fonts;
            // one naming a font the layout lacks would print in some other
            // font, so the layout is not taken.
            if (n == QLatin1String("FontID") && dynamic_cast<TssQRCustomLabel*>(c)) {
                // The ID is a position counted from 0: with 3 fonts, 0 to 2 are accepted and 3 is
                // refused.
                const int id = FromDomIntOf(v, n);
                if (id < 0 || id >= int(FontList.size()))
                    throw Exception(QStringLiteral("フォント %1 はありません。(%2)").arg(v.trimmed(), n));
            }
            ApplyProperty(c, n, v);
        }
    }
    // Without a name no data item could reach the control, and the check against duplicates would
    // not have been made.
    if (!named)
        throw Exception(QStringLiteral("名前のないコントロールがあります。"));
    // A label's own text colour lies over the colour of its font, wherever
    // the font is named among its elements.
    if (auto* l = dynamic_cast<TssQRCustomLabel*>(c)) {
        // FontID replaces the label's whole font, colour included, so the colour is applied once
        // more after all elements have been read. Of several FontColor elements the last one
        // counts, as it would in plain reading order.
        QDomElement fc;
        for (QDomElement e = E.firstChildElement(QStringLiteral("FontColor")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("FontColor")))
            fc = e;
        if (!fc.isNull())
            ApplyProperty(l, fc.tagName(), TfmQBMkDataDom::GetNodeValueOfChildNode(fc));
    }
    if (!parent) {
        // Any other parent: the control never prints.
        c->SetParent(nullptr);
    }
    // Done last, because every Width or Height element switches automatic sizing off on the way.
    // Without an AutoSize element ProAutoSize keeps its default.
    if (auto* l = dynamic_cast<TssQRCustomLabel*>(c))
        l->SetAutoSize(p->ProAutoSize);
}

// ---- properties ----------------------------------------------------------------------

void TFMQBPrFromDom::ApplyProperty(TssQRPrintable* C, const QString& Name, const QString& Value)
{
    // Called while the layout is built and again by FillControl for each data item. Position, size
    // and visibility apply to every control; the rest depends on the kind, and a name that does
    // not fit the kind is ignored.
    TPropertyClass* p = PropertyOf(C);
    auto* label = dynamic_cast<TssQRCustomLabel*>(C);
    auto* shape = dynamic_cast<TssQRShape*>(C);
    auto* image = dynamic_cast<TssQRImage*>(C);
    // An explicit width or height has to switch automatic sizing off, or the control could be
    // resized to its content and lose the measure just set.
    auto noAuto = [&] {
        if (label)
            label->SetAutoSize(false);
        if (image)
            image->SetAutoSize(false);
    };
    const QString& n = Name;
    // A control may stand partly left of or above its band; its size is
    // never negative.
    if (n == QLatin1String("Left")) {
        // The pixel elements and the Size elements set the same native values, so when both are
        // present the later one wins: Left 96 gives 254 units, and SizeLeft 25.4 gives the same
        // 254.
        FromDomSetNative(C, 1, FromDomPixels(Value, n, -kFromDomMaxPixels) * kFromDomNativePerPixel);
    } else if (n == QLatin1String("Top")) {
        FromDomSetNative(C, 2, FromDomPixels(Value, n, -kFromDomMaxPixels) * kFromDomNativePerPixel);
    } else if (n == QLatin1String("Width")) {
        noAuto();
        FromDomSetNative(C, 3, FromDomPixels(Value, n) * kFromDomNativePerPixel);
    } else if (n == QLatin1String("Height")) {
        noAuto();
        FromDomSetNative(C, 0, FromDomPixels(Value, n) * kFromDomNativePerPixel);
    } else if (n == QLatin1String("SizeLeft")) {
        FromDomSetNative(C, 1, FromDomMm(Value, n, -kFromDomMaxMm) * 10);
    } else if (n == QLatin1String("SizeTop")) {
        FromDomSetNative(C, 2, FromDomMm(Value, n, -kFromDomMaxMm) * 10);
    } else if (n == QLatin1String("SizeWidth")) {
        noAuto();
        FromDomSetNative(C, 3, FromDomMm(Value, n) * 10);
    } else if (n == QLatin1String("SizeHeight")) {
        noAuto();
        FromDomSetNative(C, 0, FromDomMm(Value, n) * 10);
    } else if (n == QLatin1String("AutoSize")) {
        // Just noted here; CreateControl hands it to the label after the sizes have been read.
        if (p)
            p->ProAutoSize = true;
    } else if (n == QLatin1String("Visible")) {
        ShowControl(C, FlagOn(Value));
    } else if (label) {
        if (n == QLatin1String("Alignment")) {
            label->SetAlignment(LayoutFormat::AlignmentFromName(Value));
        } else if (n == QLatin1String("Color")) {
            label->SetColor(TColor(FromDomIntOf(Value, n)));
            // A background colour shows only on an opaque label, so setting one also ends the
            // transparency given at creation.
            label->SetTransparent(false);
        } else if (n == QLatin1String("FontColor")) {
            TFont f = label->Font();
            f.Color = TColor(FromDomIntOf(Value, n));
            label->SetFont(f);
        } else if (n == QLatin1String("Caption")) {
            label->SetCaption(Value);
        } else if (n == QLatin1String("FontID")) {
            const int id = FromDomIntOf(Value, n);
            // Noted so that EnterDocument can renew the label's font when a document brings its
            // own name or size for it.
            if (p)
                p->FontID = id;
            // CreateControl has refused a bad ID in the layout already; one that comes with the
            // data leaves the font as it is.
            if (id >= 0 && id < int(FontList.size()))
                label->SetFont(FontList[std::size_t(id)].Font);
        } else if (n == QLatin1String("Bold") || n == QLatin1String("Italic") || n == QLatin1String("Underline")
                   || n == QLatin1String("Strikeout")) {
            // Changes one style on a copy and sets the font back, so the other styles, the name
            // and the colour stay. A value that is off removes a style the font brought along.
            TFont f = label->Font();
            const TFontStyle s = n == QLatin1String("Bold")     ? fsBold
                                 : n == QLatin1String("Italic") ? fsItalic
                                 : n == QLatin1String("Underline") ? fsUnderline
                                                                   : fsStrikeOut;
            if (FlagOn(Value))
                f.Style << s;
            else
                f.Style >> s;
            label->SetFont(f);
        } else if (n == QLatin1String("DataValue")) {
            // DataValue passes through the control's format and edit style, while Caption prints
            // its text as given.
            label->SetCaption(p ? FormatDataValue(*p, Value) : Value);
        } else if (n == QLatin1String("Pitch")) {
            label->SetPitch(FromDomPixels(Value, n, -kFromDomMaxPixels));
        } else if (n == QLatin1String("SelfPitch")) {
            label->AlignmentOptions()->SetSelfPitch(FlagOn(Value));
        } else if (n == QLatin1String("Layout")) {
            label->SetLayout(LayoutFormat::TextLayoutFromName(Value));
        }
    } else if (shape) {
        if (n == QLatin1String("BrushColor")) {
            shape->Brush().SetColor(TColor(FromDomIntOf(Value, n)));
        } else if (n == QLatin1String("PenColor")) {
            shape->Pen().SetColor(TColor(FromDomIntOf(Value, n)));
        } else if (n == QLatin1String("PenWidth")) {
            shape->Pen().SetWidth(FromDomPixels(Value, n, 0, 1000));
        } else if (n == QLatin1String("BrushStyle")) {
            // A fill named otherwise than the known patterns prints solid;
            // only an absent one keeps the printing's clear brush.
            shape->Brush().SetStyle(LayoutFormat::BrushStyleFromName(Value, TBrushStyle::bsSolid));
        } else if (n == QLatin1String("PenStyle")) {
            shape->Pen().SetStyle(LayoutFormat::PenStyleFromName(Value, TPenStyle::psSolid));
        } else if (n == QLatin1String("Shape")) {
            shape->SetShape(LayoutFormat::PrintShapeFromName(Value));
        } else if (n == QLatin1String("ShapeOptionsAngle")) {
            shape->ShapeOptions()->SetAngle(FromDomPixels(Value, n));
        }
    } else if (image) {
        if (n == QLatin1String("AutoOrg")) {
            image->SetAutoOrg(FlagOn(Value));
        } else if (n == QLatin1String("Center")) {
            image->SetCenter(FlagOn(Value));
        } else if (n == QLatin1String("Stretch")) {
            image->SetStretch(FlagOn(Value));
        } else if (n == QLatin1String("ColorPrintOverlay") || n == QLatin1String("MonochromePrintOverlay")) {
            // The named picture prints when it exists: a full path as it
            // stands, a bare name from this job's own overlay folder.
            QString path;
            const QString text = Value.trimmed();
            if (!text.isEmpty()) {
                // A bare name is joined straight to the folder, so the folder has to end with a
                // separator.
                path = QDir::isAbsolutePath(text) ? QDir::cleanPath(text)
                                                  : QDir::cleanPath(TfmQBMkDataDom::OverlayFolder() + text);
                const QFileInfo info(path);
                if (!info.exists() || !info.isFile())
                    path.clear();
            }
            // An empty text or a picture that is not there arrives as an empty path, which also
            // takes away one set earlier.
            if (n == QLatin1String("ColorPrintOverlay"))
                image->SetColorPrintOverlay(path);
            else
                image->SetMonochromePrintOverlay(path);
        } else if (n == QLatin1String("OffsetX")) {
            image->SetOffsetX(FromDomPixels(Value, n, -kFromDomMaxPixels));
        } else if (n == QLatin1String("OffsetY")) {
            image->SetOffsetY(FromDomPixels(Value, n, -kFromDomMaxPixels));
        }
    }
}

QString TFMQBPrFromDom::FormatDataValue(const TPropertyClass& P, const QString& Value)
{
    QString s = Value;
    // Without a DataFormat the text is taken as it is, whatever the data type; the width
    // conversions and the edit style below still apply.
    if (!P.DataFormat.isEmpty()) {
        if (P.DataType == TDataType::tdtDate) {
            bool ok = false;
            const int ymd = Value.trimmed().toInt(&ok);
            s.clear();
            // A date comes as a whole number such as 20240315. An empty text, a text that is no
            // number, 0, and a number that the conversion refuses all print as blank.
            if (ok && ymd != 0) {
                try {
                    s = FormatWareki(P.DataFormat, YmdToDate(ymd));
                } catch (const std::exception&) {
                    s.clear();
                }
            }
        } else if (P.DataType == TDataType::tdtNumeric) {
            bool ok = false;
            const double v = LayoutDecimal(Value, &ok);
            // Like a date, a number that does not convert prints nothing,
            // never its raw text.
            s.clear();
            // Rounded to four decimals before formatting, so 12.345678 becomes 123456.78, then
            // 123457, then 12.3457. This drops the small residue of binary fractions, which could
            // otherwise tip the last printed digit.
            if (ok)
                s = FormatFloat(P.DataFormat, std::round(v * 10000.0) / 10000.0);
        }
    }
    // Hankaku runs second and so has the last word if both are set. The edit style works on the
    // converted text.
    if (P.Zenkaku)
        s = ToZenkaku(s);
    if (P.Hankaku)
        s = ToHankaku(s);
    return ApplyLayoutEditStyle(P.EditStyle, s);
}

// ---- the run ----------------------------------------------------------------------------

bool TFMQBPrFromDom::OverlayPrinted() const
{
    return !qimgFormOverlay->MonochromePrintOverlay().isEmpty() || !qimgFormOverlay->ColorPrintOverlay().isEmpty();
}

bool TFMQBPrFromDom::IsControlPrinted(const TPropertyClass& P) const
{
    // A control marked OnOverlay is tied to the form drawing and stays away when no picture is set
    // for either colour or monochrome printing.
    if (P.OnOverlay && !OverlayPrinted())
        return false;
    // FPackDocCnt pages count as one here. With 2 to a pack and page indexes 0 to 5, last is 5 / 2
    // = 2, and page index 3 belongs to pack 1. The count is lifted to at least 1 because it
    // divides.
    const int pk = std::max(1, FPackDocCnt);
    const int page = IdxNowPage / pk;
    const int last = std::max(0, MaxIdxPage) / pk;
    // The OnPl kinds also ask for last > 0. On a document with a single page (or pack) kpFirst and
    // kpLast both print, while none of the OnPl kinds does.
    switch (P.KndPrt) {
    case TKndPrtPage::kpAll:
        return true;
    case TKndPrtPage::kpFirst:
        return page == 0;
    case TKndPrtPage::kpLast:
        return page == last;
    case TKndPrtPage::kpNotFirst:
        return page != 0;
    case TKndPrtPage::kpNotLast:
        return page != last;
    case TKndPrtPage::kpAllOnPl:
        return last > 0;
    case TKndPrtPage::kpFirstOnPl:
        return last > 0 && page == 0;
    case TKndPrtPage::kpLastOnPl:
        return last > 0 && page == last;
    case TKndPrtPage::kpNotFirstOnPl:
        return last > 0 && page != 0;
    case TKndPrtPage::kpNotLastOnPl:
        return last > 0 && page != last;
    }
    return true;
}

void TFMQBPrFromDom::ShowControl(TssQRPrintable* C, bool Value)
{
    ShowPrintable(C, Value);
}

// Used for the sheet and header at the start of a page and for the footer at its end. Band data is
// left out, since it changes from row to row within the page.
void TFMQBPrFromDom::PageLevel(const std::vector<TssQRPrintable*>& Controls)
{
    for (TssQRPrintable* c : Controls) {
        // The form drawing is not ruled by the page kinds and keeps its state.
        if (c == qimgFormOverlay)
            continue;
        TPropertyClass* p = PropertyOf(c);
        if (!p)
            continue;
        const bool show = IsControlPrinted(*p);
        ShowControl(c, show);
        if (show && p->HasDataLink())
            FillControl(c, {ndDocData, ndPageData});
    }
}

void TFMQBPrFromDom::FillControl(TssQRPrintable* C, const QList<QDomElement>& Groups)
{
    TPropertyClass* p = PropertyOf(C);
    if (!p)
        return;
    // The controls are used again for every page and row. Clearing the caption first keeps the
    // text of the previous record from printing where this one has no item.
    if (auto* l = dynamic_cast<TssQRCustomLabel*>(C); l && !p->DataName.isEmpty())
        l->SetCaption(QString());
    for (const QDomElement& g : Groups) {
        if (g.isNull())
            continue;
        // Groups come from the widest to the narrowest and are applied in turn, so a band's value
        // lies over the page's and that over the document's. Within a group several items of the
        // same name are applied in order, the last one winning.
        for (QDomElement item = g.firstChildElement(p->ProName); !item.isNull();
             item = item.nextSiblingElement(p->ProName))
            for (const QDomElement& prop : Children(item))
                ApplyProperty(C, prop.tagName(), TfmQBMkDataDom::GetNodeValueOfChildNode(prop));
    }
}

void TFMQBPrFromDom::EnterDocument()
{
    ++IdxNowDoc;
    // Stands before the first page, because EnterPage counts up before it reads.
    IdxNowPage = -1;
    FPages.clear();
    ndDocData = ndDocFont = QDomElement();
    // Past the last document the page and band pairs all become -1, which satisfies the end test
    // in the report's OnNeedData. The second test covers the list itself, so at() below gets a
    // valid index.
    if (IdxNowDoc > MaxIdxDoc || IdxNowDoc >= FDocs.size()) {
        MaxIdxPage = -1;
        IdxNowBand = MaxIdxBand = -1;
        return;
    }
    const QDomElement doc = FDocs.at(IdxNowDoc);
    for (const QDomElement& c : Children(doc)) {
        if (c.tagName() == QLatin1String("DataGr"))
            ndDocData = c;
        else if (c.tagName() == QLatin1String("PageGr"))
            FPages = Children(c);
        else if (c.tagName() == QLatin1String("FontGr"))
            ndDocFont = c;
    }
    // A document without pages still prints one page copy of its
    // document-level controls.
    MaxIdxPage = std::max(0, int(FPages.size()) - 1);
    if (!ndDocFont.isNull()) {
        for (const QDomElement& f : Children(ndDocFont)) {
            if (f.tagName() != QLatin1String("Font"))
                continue;
            bool ok = false;
            const int id =
                TfmQBMkDataDom::GetNodeValueOfChildNode(f.firstChildElement(QStringLiteral("FontID"))).toInt(&ok);
            // A font entry whose ID is not a position in FontList is passed over; in the layout
            // the same ID on a label would raise.
            if (!ok || id < 0 || id >= int(FontList.size()))
                continue;
            const QString name = TfmQBMkDataDom::GetNodeValueOfChildNode(f.firstChildElement(QStringLiteral("Name")));
            const int size =
                TfmQBMkDataDom::GetNodeValueOfChildNode(f.firstChildElement(QStringLiteral("Size"))).toInt();
            if (!name.isEmpty())
                FontList[std::size_t(id)].Font.Name = name;
            // A missing or unreadable size reads as 0 and leaves the font's size alone, as does
            // one above 1000.
            if (size > 0 && size <= 1000)
                FontList[std::size_t(id)].Font.SetSize(size);
        }
        // Each label holds its own copy of the font, so a change in FontList has to be carried
        // over. Name and size alone are copied, which keeps the colour and styles set on the label
        // itself.
        for (TssQRPrintable* c : FControls) {
            auto* l = dynamic_cast<TssQRCustomLabel*>(c);
            TPropertyClass* p = PropertyOf(c);
            if (!l || !p || p->FontID < 0 || p->FontID >= int(FontList.size()))
                continue;
            TFont f = l->Font();
            f.Name = FontList[std::size_t(p->FontID)].Font.Name;
            f.SetSize(FontList[std::size_t(p->FontID)].Font.Size());
            l->SetFont(f);
        }
    }
}

void TFMQBPrFromDom::EnterPage()
{
    ++IdxNowPage;
    IdxNowBand = -1;
    FBands.clear();
    ndPageData = QDomElement();
    // False for the one page of a document without pages, which then has neither page data nor
    // bands.
    if (IdxNowPage >= 0 && IdxNowPage < FPages.size()) {
        for (const QDomElement& c : Children(FPages.at(IdxNowPage))) {
            if (c.tagName() == QLatin1String("DataGr"))
                ndPageData = c;
            else if (c.tagName() == QLatin1String("BandGr"))
                FBands = Children(c);
        }
    }
    // Without bands this is -1, equal to the index set above, so the page counts as having no rows
    // left to read.
    MaxIdxBand = int(FBands.size()) - 1;
}

void TFMQBPrFromDom::EnterBand()
{
    ++IdxNowBand;
    ndBandData = QDomElement();
    // -1 matches no control, so a row past the last band prints empty: with 10 lines to a page and
    // 7 bands, indexes 7 to 9 are such rows. A band whose BandID does not read as a number is
    // treated the same way.
    FBandIdNow = -1;
    if (IdxNowBand < FBands.size()) {
        const QDomElement b = FBands.at(IdxNowBand);
        bool ok = false;
        const int id = TfmQBMkDataDom::GetNodeValueOfChildNode(b.firstChildElement(QStringLiteral("BandID"))).toInt(&ok);
        FBandIdNow = ok ? id : -1;
        ndBandData = b.firstChildElement(QStringLiteral("DataGr"));
    }
}

void TFMQBPrFromDom::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_061::qrpBaseBeforePrint(Sender, PrintReport);
    // All counters and positions start afresh here, so the same object can run again without
    // carrying over the state of the run before.
    bHeader = false;
    iCntHead = iCntPage = 0;
    bEndPrint = false;
    IdxNowDoc = IdxNowPage = IdxNowBand = -1;
    MaxIdxDoc = MaxIdxPage = MaxIdxBand = -1;
    RowTrace.clear();
    FDocs.clear();
    // The documents are the children of the first element below the root; further elements beside
    // that one are not read.
    const QDomElement group = F_Data.documentElement().firstChildElement();
    if (!group.isNull())
        FDocs = Children(group);
    // Set before EnterDocument, which compares against it. With no documents it is -1, and
    // EnterDocument goes straight to the end state.
    MaxIdxDoc = int(FDocs.size()) - 1;
    EnterDocument();
}

void TFMQBPrFromDom::qrpBaseAfterPrint(TObject* Sender)
{
    TFMQBPR_061::qrpBaseAfterPrint(Sender);
}

void TFMQBPrFromDom::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_061::qrpBaseCancelPrint(Sender);
    // The same code that Execute gives for a print that was cancelled or did not finish.
    RetKey = 3;
}

void TFMQBPrFromDom::qrpBaseAfterPreview(TObject* Sender)
{
    // With a preview supplied by the caller the flag is cleared first, so the base handler already
    // runs with the new value.
    if (Out_Preview)
        SetIsNeedLog(false);
    TFMQBPR_061::qrpBaseAfterPreview(Sender);
}

// Returns 3 when the print failed or was cancelled, 13 when the data was printed to its end, and 0
// when neither holds. The layout is only stored here; building the controls from it is the work of
// DomToLayout.
Word TFMQBPrFromDom::Execute(const QDomDocument& DOM_Layout, const QDomDocument& DOM_Data,
                             const TQrpInfoRec& LK_QrpInfo, TssQRPreview* LK_QRPreview, const TPrtInfoRec& LK_PrtInfo)
{
    RetKey = 0;
    // Copies of a QDomDocument share one tree, so the caller must not change either document while
    // the run is reading it.
    F_Layout = DOM_Layout;
    F_Data = DOM_Data;
    F_PrtInfo = LK_PrtInfo;
    Out_Preview = LK_QRPreview;
    // The engine calls this later, during the run, to hand its printer to the caller's preview;
    // the pointer is therefore tested again inside. Without a preview the callback of an earlier
    // run has to be removed.
    if (Out_Preview)
        qrpBase->OnPreview = [this](TObject*) {
            if (Out_Preview)
                Out_Preview->SetQRPrinter(qrpBase->QRPrinter());
        };
    else
        qrpBase->OnPreview = nullptr;
    // The print settings can switch the printer for the whole program. The guard below puts the
    // index from before back on every way out of the function, exceptions included.
    const int before = SetPrintInfo(F_PrtInfo, LK_QrpInfo);
    struct RestorePrinter {
        int Index;
        ~RestorePrinter()
        {
            // An index that is negative or no longer in the printer list is not restored, and the
            // present printer stays.
            if (TPrinter* P = Printer(); P && Index >= 0 && Index < P->Printers().size())
                P->SetPrinterIndex(Index);
        }
    } restore{before};
    if (F_PrtInfo.IS_COLOR_OVL == 1) {
        // The shared road of coloured overlays also switches the report's
        // colour change on, without which the drawing prints black. Only
        // the form's drawing imitates the colour: pictures the user placed
        // on the layout keep their own.
        SetReportOverlayColor(this, false, TColor(F_PrtInfo.OVL_COLOR));
        qimgFormOverlay->ImitateColor = true;
    }
    // Without the engine's own progress the window stands over the output,
    // a preview's as a print's; the engine's preview window puts it aside
    // while the pages are read.
    std::unique_ptr<TFMQBDLGNowPrinting> now;
    // The window lives until the function returns. Being declared after the printer guard, it is
    // destroyed before the printer is set back.
    if (!FShowProgress) {
        now.reset(new TFMQBDLGNowPrinting(nullptr));
        now->Execute(this);
    }
    const bool done = PrintReport();
    // Cancelling is tested first, so a run that was cancelled after reaching the end of its data
    // still returns 3 and not 13.
    if (!done || IsCancel())
        RetKey = 3;
    else if (bEndPrint)
        RetKey = 13;
    return RetKey;
}
