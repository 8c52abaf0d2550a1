/*
 * Runs the property dialog for one or several selected labels: it loads their settings into the
 * controls, previews the edited text, checks the input and writes back what changed. Execute
 * stores the data module and the selection, FormShow fills the lists, and the first FormActivate
 * loads the values; OK then goes through CheckInput and SaveProperties. Enter handlers keep a
 * field's value in OldValue, and exit handlers compare with it to set the field's change mark.
 * These marks decide what a mixed selection shows and which settings are saved. The Make functions
 * and their Parse and Split counterparts translate between stored format strings and the controls.
 */
#include "designer/QBAPDesignFormLabel.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssFocusChain.h"
#include "controls/ssInputDate.h"
#include "controls/ssLabel.h"
#include "controls/ssMsgBar.h"
#include "designer/QBAPDesignFormCommon.h"
#include "designer/QBDMDesignForm.h"
#include "designer/QBDesignDialogParts.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "report/ssquickrpt.h"
#include "shell/QBTextUtils.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QEvent>
#include <QGroupBox>
#include <QLocale>

namespace DD = DesignDialog;

namespace {

// The hook is shared by all instances and is empty at first, in which case Execute opens the
// dialog with ShowModal.
TFMQBAPDesignFormLabel::TShowModalFunc& LabelModalFunc()
{
    static TFMQBAPDesignFormLabel::TShowModalFunc F;
    return F;
}

// Takes the place of the sample text when the mask can't be applied to the sample value.
const QString kErrorSample = QStringLiteral("編集エラー");
// Position of the justified entry in the cbxAlignment list; it has to follow that list's order.
constexpr int kAlignJustify = 3;

// Underline isn't named here, because it is a setting of the label with its own check box and not
// part of the listed font's style.
QString FontStyleText(const TFont& F)
{
    QStringList s;
    if (F.Style.Contains(fsBold))
        s << QStringLiteral("太字");
    if (F.Style.Contains(fsItalic))
        s << QStringLiteral("斜体");
    return s.isEmpty() ? QStringLiteral("標準") : s.join(QLatin1Char(' '));
}

QString Ymd(int Value) { return QString::number(Value); }

// The number sample: an invalid number (or a blank one where blank is not
// allowed) is not left standing: the value on entry comes back and the
// focus stays.
class TNumSampleEdit : public TssEdit {
public:
    using TssEdit::TssEdit;
    std::function<QString()> ValueOnEntry;
    void DoExit() override
    {
        // Without a ValueOnEntry function there is nothing to put back, so the field is left in
        // the normal way even with an invalid number.
        if (isGoodNumeric() || !ValueOnEntry) {
            TssEdit::DoExit();
            return;
        }
        // The old text goes back before the base class handles the exit, so whatever runs there
        // meets the restored value and not the invalid one. The focus is taken back last.
        SetText(ValueOnEntry());
        TssEdit::DoExit();
        SetFocus();
    }
};

} // namespace

// ---- the edit mask ------------------------------------------------------------------------

QString TFMQBAPDesignFormLabel::MakeNumberFormat(bool Comma, int ZeroSeisu, int ZeroShosu)
{
    // Comma true, one integer zero and two decimal zeros give ",0.00##": the zeros are digits that
    // are always printed, each '#' a digit printed only when needed. A negative ZeroSeisu counts
    // as none.
    QString f = Comma ? QStringLiteral(",") : QString();
    f += QString(std::max(0, ZeroSeisu), QLatin1Char('0'));
    static const char* const kDecimals[] = {".####", ".0###", ".00##", ".000#", ".0000#"};
    // ZeroShosu is the index into the table, so the clamp keeps any number inside its five
    // entries.
    f += QLatin1String(kDecimals[std::clamp(ZeroShosu, 0, 4)]);
    return f;
}

// Reverses MakeNumberFormat by counting zeros: ",0.00##" has a comma, leaves "0" before the point
// and "00" after it, and so gives true, 1 and 2. A format without a point has no decimal zeros.
void TFMQBAPDesignFormLabel::ParseNumberFormat(const QString& Format, bool& Comma, int& ZeroSeisu, int& ZeroShosu)
{
    Comma = Format.contains(QLatin1Char(','));
    const int dot = int(Format.indexOf(QLatin1Char('.')));
    QString whole = dot < 0 ? Format : Format.left(dot);
    // Optional digits and the comma don't count as fixed digits, so they go before the length is
    // taken.
    whole.remove(QLatin1Char(',')).remove(QLatin1Char('#'));
    ZeroSeisu = int(whole.size());
    QString dec = dot < 0 ? QString() : Format.mid(dot + 1);
    dec.remove(QLatin1Char('#'));
    ZeroShosu = int(dec.size());
}

// The arguments are list positions. Items chooses the parts: 0 year, month and day, 1 year and
// month, 2 month and day, 3 to 5 a single part. All four at 0 give gggee"年"mm"月"dd"日"; Items 1,
// Year 2, Zero 2 and Separator 2 give yyyy"/"m.
QString TFMQBAPDesignFormLabel::MakeDateFormat(int Items, int Year, int Zero, int Separator)
{
    static const char* const kYears[] = {"gggee", "ee", "yyyy", "yy"};
    QString year = QLatin1String(kYears[std::clamp(Year, 0, 3)]);
    QString month = QStringLiteral("mm"), day = QStringLiteral("dd");
    if (Zero == 1) {
        // Only the era year "ee" has a variant with a blank or without the zero; "yyyy" and "yy"
        // contain no "ee" and pass unchanged.
        year.replace(QLatin1String("ee"), QLatin1String("ze"));
        month = QStringLiteral("zm");
        day = QStringLiteral("zd");
    } else if (Zero == 2) {
        year.replace(QLatin1String("ee"), QLatin1String("e"));
        month = QStringLiteral("m");
        day = QStringLiteral("d");
    }
    const bool kanji = Separator == 0;
    // The separators are put in quotes so that they count as literal text and not as part of the
    // mask. Any other number, such as 3 for no separator, gives an empty string.
    const QString sep = Separator == 1 ? QStringLiteral("\".\"") : Separator == 2 ? QStringLiteral("\"/\"") : QString();
    QString f;
    if (Items == 0 || Items == 1 || Items == 3) {
        f += year;
        // The year, month and day signs follow every part, the last one too, whereas a point or
        // slash is set only between two parts.
        if (kanji)
            f += QStringLiteral("\"年\"");
        else if (Items == 0 || Items == 1)
            f += sep;
    }
    if (Items == 0 || Items == 1 || Items == 2 || Items == 4) {
        f += month;
        if (kanji)
            f += QStringLiteral("\"月\"");
        else if (Items == 0 || Items == 2)
            f += sep;
    }
    if (Items == 0 || Items == 2 || Items == 5) {
        f += day;
        if (kanji)
            f += QStringLiteral("\"日\"");
    }
    return f;
}

// Finds the list positions that fit a stored format. For gggze"年"zm"月"zd"日" the unquoted tokens
// are gggzezmzd: year, month and day are present (Items 0), 'g' gives Year 0, 'z' gives Zero 1,
// and the first quoted text gives Separator 0.
void TFMQBAPDesignFormLabel::ParseDateFormat(const QString& Format, int& Items, int& Year, int& Zero, int& Separator)
{
    // All four results start at 0, so a quoted text that isn't recognised leaves Separator at 0.
    Items = Year = Zero = Separator = 0;
    // The tokens outside the quoted separators.
    QString t;
    // Letters within quotes must not be taken for date tokens, so quoted text is dropped before
    // the tests.
    bool quoted = false;
    for (QChar c : Format) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted)
            t += c;
    }
    const bool hasM = t.contains(QLatin1Char('m')), hasD = t.contains(QLatin1Char('d'));
    if (t.contains(QLatin1String("yy")) || t.contains(QLatin1Char('e')))
        Items = !hasM ? 3 : !hasD ? 1 : 0;
    else
        Items = !hasM ? 5 : !hasD ? 4 : 2;
    // The order of the tests matters: "gggee" also contains 'e', and "yyyy" also contains "yy", so
    // the longer form is asked for first.
    if (t.contains(QLatin1Char('g')))
        Year = 0;
    else if (t.contains(QLatin1Char('e')))
        Year = 1;
    else if (t.contains(QLatin1String("yyyy")))
        Year = 2;
    else if (t.contains(QLatin1String("yy")))
        Year = 3;
    // 'z' comes first because it alone tells the blank style. A western year on its own, "yyyy",
    // has none of the doubled tokens and reads as 2 whatever it was made with; MakeDateFormat
    // builds the same string from it in each case.
    if (t.contains(QLatin1Char('z')))
        Zero = 1;
    else if (t.contains(QLatin1String("ee")) || t.contains(QLatin1String("mm")) || t.contains(QLatin1String("dd")))
        Zero = 0;
    else
        Zero = 2;
    const int q1 = int(Format.indexOf(QLatin1Char('"')));
    // A format without quotes has no separator. This also holds for a single part such as gggee
    // made with the point or slash, as these are only put between parts.
    if (q1 < 0) {
        Separator = 3;
        return;
    }
    const int q2 = int(Format.indexOf(QLatin1Char('"'), q1 + 1));
    // If the closing quote is absent, the rest of the string counts as the separator.
    const QString s = q2 < 0 ? Format.mid(q1 + 1) : Format.mid(q1 + 1, q2 - q1 - 1);
    if (s == QStringLiteral("年") || s == QStringLiteral("月") || s == QStringLiteral("日"))
        Separator = 0;
    else if (s == QLatin1String("."))
        Separator = 1;
    else if (s == QLatin1String("/"))
        Separator = 2;
}

// "%S" stands for the value, so each percent sign of the user's own text is doubled. Prefix 約 and
// suffix % become 約%S%%. With both empty the result is an empty string and not "%S", so an unused
// style stays empty.
QString TFMQBAPDesignFormLabel::MakeEditStyle(const QString& Prefix, const QString& Suffix)
{
    // QString::replace changes the string in place, so it works on copies of the arguments.
    QString p = Prefix, s = Suffix;
    const QString style = p.replace(QLatin1Char('%'), QLatin1String("%%")) + QStringLiteral("%S")
                          + s.replace(QLatin1Char('%'), QLatin1String("%%"));
    return style == QLatin1String("%S") ? QString() : style;
}

// Reverses MakeEditStyle: 約%S%% gives the prefix 約 and the suffix %. A style without "%S" goes
// wholly into the prefix.
void TFMQBAPDesignFormLabel::SplitEditStyle(const QString& Style, QString& Prefix, QString& Suffix)
{
    Prefix.clear();
    Suffix.clear();
    bool split = false;
    for (int i = 0; i < Style.size(); ++i) {
        QString* out = split ? &Suffix : &Prefix;
        if (Style[i] == QLatin1Char('%') && i + 1 < Style.size()) {
            const QChar n = Style[i + 1];
            if (n == QLatin1Char('%')) {
                *out += QLatin1Char('%');
                // Steps over the second sign of the pair. Otherwise, in "%%S", that sign would be
                // read again together with the S and taken for the place of the value.
                ++i;
                continue;
            }
            // Only the first "%S" splits the style; a later one is kept as text of the suffix.
            if (!split && (n == QLatin1Char('S') || n == QLatin1Char('s'))) {
                split = true;
                ++i;
                continue;
            }
        }
        *out += Style[i];
    }
}

// ---- the dialog ---------------------------------------------------------------------------

struct TFMQBAPDesignFormLabel::TImpl {
    TFMQBAPDesignFormLabel* F;
    explicit TImpl(TFMQBAPDesignFormLabel* Form) : F(Form) {}

    // The data type the edit panels follow (the chosen item's).
    TDataType NowType = TDataType::tdtString;
    // A data name of the label that the list does not hold: offered as an
    // extra entry at the list's end, and kept when that entry stays chosen.
    QString ExtraName;
    // -1 means that no extra entry was added; otherwise it is the entry's position in cbxDataName,
    // by which DataNameExit and SaveProperties recognise it.
    int ExtraIndex = -1;
    // The display name the text sample was filled with.
    QString PrevDspName;
    // Set at the end of loading, so that a later activation of the form doesn't load the stored
    // values over what the user has typed.
    bool Loaded = false;

    static int Mark(const TWinControl* C) { return DD::Mark(C); }
    static void SetMark(TWinControl* C, int V) { DD::SetMark(C, V); }

    // One label offers the choice of kind and the full set of fields; with several, the code works
    // on what they have in common.
    bool Single() const { return F->GrabList.size() == 1; }
    // Also true while several labels are edited, because LoadProperties checks this button for
    // them.
    bool IsDataItem() const { return F->rabDspData->isChecked(); }

    // Needs F_DM, which Execute has checked before the dialog opens.
    TssQRPage* Page() const { return F->F_DM->qckRep->Page(); }

    // ---- panels and enabling ----
    void ShowEditPanels(TDataType T)
    {
        // The three sample inputs share one place, as do the two format panels, so at most one of
        // each may be visible. Text has no format, so its check box is hidden as well.
        NowType = T;
        F->chxDataFormat->SetVisible(T != TDataType::tdtString);
        F->pnlNumFormat->SetVisible(T == TDataType::tdtNumeric);
        F->pnlDateFormat->SetVisible(T == TDataType::tdtDate);
        F->edtStrSample->SetVisible(T == TDataType::tdtString);
        F->edtNumSample->SetVisible(T == TDataType::tdtNumeric);
        F->ipdSample->SetVisible(T == TDataType::tdtDate);
        EnableEditPanels();
    }

    void EnableEditPanels()
    {
        // The format fields are open only when the check box is both enabled and ticked, so
        // callers have to settle its state before they call this.
        const bool on = F->chxDataFormat->Enabled() && F->chxDataFormat->Checked();
        for (TWinControl* c : std::initializer_list<TWinControl*>{F->chxDspComma, F->edtDspZeroSeisu,
                                                                 F->edtDspZeroShosu, F->cbxDspItemsDate,
                                                                 F->cbxYearStyle, F->cbxZeroStyle_Date,
                                                                 F->cbxStyleSeparater})
            DD::SetInputEnabled(c, on);
    }

    void ApplyKind()
    {
        // Opens and closes fields according to the kind chosen. It writes no property and sets no
        // mark: the kind is read from the buttons when saving.
        const bool data = IsDataItem();
        const bool one = Single();
        if (one) {
            F->chxLinkData->SetEnabled(!data);
            // A fixed text can be tied to a data item too, so the list is also open when its link
            // box is ticked.
            DD::SetInputEnabled(F->cbxDataName, data || F->chxLinkData->Checked());
            DD::SetInputEnabled(F->edtCaption, !data);
        }
        // Several labels may include data items, so the format, prefix, suffix and sample fields
        // stay open for them.
        const bool dataParts = !one || data;
        F->chxDataFormat->SetEnabled(dataParts);
        F->chxSameData->SetEnabled(one && data);
        for (TWinControl* c : std::initializer_list<TWinControl*>{F->edtEditStyle1, F->edtEditStyle2, F->edtStrSample,
                                                                 F->edtNumSample})
            DD::SetInputEnabled(c, dataParts);
        F->ipdSample->SetEnabled(dataParts);
        // The date's own fields take the colour of an input.
        F->ipdSample->SetInnerColor(dataParts ? DD::kEnabledColor : DD::kDisabledColor);
        // Has to follow the change to chxDataFormat above, whose enabled state it reads.
        EnableEditPanels();
        ShowSample();
    }

    // ---- the print image and the fit message ----
    QString MakeDataFormat() const
    {
        // An empty result means that the value prints unedited.
        if (!F->chxDataFormat->Checked())
            return QString();
        if (NowType == TDataType::tdtNumeric)
            return MakeNumberFormat(F->chxDspComma->Checked(), int(DD::EditNumber(F->edtDspZeroSeisu)),
                                    int(DD::EditNumber(F->edtDspZeroShosu)));
        if (NowType == TDataType::tdtDate)
            return MakeDateFormat(F->cbxDspItemsDate->ItemIndex(), F->cbxYearStyle->ItemIndex(),
                                  F->cbxZeroStyle_Date->ItemIndex(), SeparatorIndex());
        return QString();
    }

    int SeparatorIndex() const
    {
        // The separator list takes typed text, so the selected index may no longer fit what the
        // field shows. It counts only while the texts agree; otherwise the text is looked up, so a
        // typed / is found as 2 and unknown text gives -1.
        const int i = F->cbxStyleSeparater->ItemIndex();
        if (i >= 0 && F->cbxStyleSeparater->Text() == F->cbxStyleSeparater->Item(i))
            return i;
        return F->cbxStyleSeparater->IndexOf(F->cbxStyleSeparater->Text());
    }

    QString SampleValue() const
    {
        // Returns the sample as it is stored: a date as a number in year, month, day order such as
        // 19890203, a number without its commas, a text as typed. A blank number counts as 0,
        // while an empty date stays an empty string.
        switch (NowType) {
        case TDataType::tdtDate:
            return F->ipdSample->isEntered() ? Ymd(DateToYmd(F->ipdSample->DateTime())) : QString();
        case TDataType::tdtNumeric:
            return DD::EditBlank(F->edtNumSample) ? QStringLiteral("0") : F->edtNumSample->Text().remove(QLatin1Char(','));
        default:
            return F->edtStrSample->Text();
        }
    }

    void ShowSample()
    {
        // A single fixed text shows its caption as it is; mask, prefix and suffix apply to data
        // only.
        if (!IsDataItem() && Single()) {
            F->lblSample->SetCaption(F->edtCaption->Text());
            return;
        }
        QString s = SampleValue();
        const QString mask = MakeDataFormat();
        if (!mask.isEmpty()) {
            // A date that can't be converted or a mask that can't be applied may raise an
            // exception. It is turned into the error text here, so it doesn't escape from the
            // event handler that asked for the preview.
            try {
                if (NowType == TDataType::tdtDate) {
                    s = FormatWareki(mask, YmdToDate(s.toInt()));
                } else {
                    bool ok = false;
                    // Text that isn't a number is reported through ok and shows the error text
                    // too, instead of a formatted 0.
                    const double v = LayoutDecimal(s, &ok);
                    s = ok ? FormatFloat(mask, v) : kErrorSample;
                }
            } catch (const std::exception&) {
                s = kErrorSample;
            }
        }
        // Prefix and suffix are joined directly as typed; the doubled percent signs exist only in
        // the stored style.
        F->lblSample->SetCaption(F->edtEditStyle1->Text() + s + F->edtEditStyle2->Text());
    }

    void ShowFitMessage()
    {
        // The count makes sense only for a fixed width and known values: justified text is spread
        // over the width, an auto-sized label grows, and a blank font or edge means that the width
        // can't be worked out.
        const bool show = F->cbxAlignment->ItemIndex() != kAlignJustify && !F->chxAutoSize->Checked()
                          && F->cbxFont->ItemIndex() >= 0 && !DD::EditBlank(F->edtSizeLeft)
                          && !DD::EditBlank(F->edtSizeRight);
        F->mesBar->SetVisible(show);
        if (!show)
            return;
        TFont font = F->F_DM->GetFont(F->cbxFont->ItemIndex());
        // Underline belongs to the label, so it is set on a local copy of the font before
        // measuring.
        TFmQBDMDesignForm::SetFontStyle(font, fsUnderline, F->chxUnderline->Checked());
        // The available width is the right edge minus the left one, so edges at 10 and 50 mm ask
        // for the characters that fit into 40 mm.
        const int n = F->F_DM->GetMaxMojiLength(font, DD::EditNumber(F->edtSizeRight) - DD::EditNumber(F->edtSizeLeft));
        F->mesBar->SetCaption(QStringLiteral("半角%1文字まで印刷できます").arg(n));
    }

    void ShowFontStyle()
    {
        // No font is selected when the labels' fonts differ or the label's font isn't in the list;
        // the style is then left blank.
        const int i = F->cbxFont->ItemIndex();
        F->lblFontStyle->setText(i >= 0 ? FontStyleText(F->F_DM->GetFont(i)) : QString());
    }

    // ---- loading ----
    void FillDataNameList()
    {
        QStringList names;
        for (const TDataNameRec& r : F->F_DM->Names.DataNameList())
            names << r.Dsp_NM;
        F->cbxDataName->SetItems(names);
        F->cbxDataName->SetItemIndex(-1);
    }

    // The entries stand in the order of FontList, and their positions are used as indexes into it
    // by GetFont and by ApplyToProperty. Sorting or filtering this list alone would assign wrong
    // fonts.
    void FillFontList()
    {
        QStringList items;
        for (const TFontRec& r : F->F_DM->FontList)
            items << QStringLiteral("No.%1: %2 %3ﾎﾟｲﾝﾄ").arg(r.ID).arg(r.Font.Name).arg(r.Font.Size());
        F->cbxFont->SetItems(items);
        F->cbxFont->SetItemIndex(-1);
    }

    // Turns a stored font ID into a list position; an ID that isn't in the list gives -1, which
    // leaves the list blank and the label's FontID as it was unless the user chooses a font.
    int FontIndexOf(int ID) const
    {
        const auto& l = F->F_DM->FontList;
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i].ID == ID)
                return int(i);
        return -1;
    }

    // Selects the display name of a data name, adding a name the list does
    // not hold at its end.
    void SelectDataName(const QString& Name)
    {
        if (Name.isEmpty())
            return;
        const TDataNameRec r = F->F_DM->GetDataNameRec(Name, false);
        // A record with an empty DataName means that the name wasn't found. A found name is looked
        // up by its display name, because that is what the list holds.
        int i = r.DataName.isEmpty() ? -1 : F->cbxDataName->IndexOf(r.Dsp_NM);
        if (i < 0) {
            ExtraName = Name;
            F->cbxDataName->AddItem(Name);
            i = ExtraIndex = F->cbxDataName->ItemCount() - 1;
        }
        F->cbxDataName->SetItemIndex(i);
        // Remembered so that DataNameExit can tell whether the text sample is still the name of
        // the item chosen before.
        PrevDspName = F->cbxDataName->Item(i);
    }

    void SetEdge(TssEdit* E, double V) { E->SetAsExtended(DD::RoundMm(V)); }

    // Works in a fixed order: copy the first label, mark as -1 every field in which another label
    // differs, then fill only the fields that aren't marked. Filling first would show the first
    // label's value as if it held for all.
    void LoadProperties()
    {
        TFMQBAPDesignFormLabel& f = *F;
        const TPropertyClass& first = *f.GrabList.front();
        // Pre_Info keeps the values as loaded and serves as the reference for band and data type.
        // Now_Info is the working copy that the detail dialog and DataNameExit change.
        TFmQBDMDesignForm::CopyPropertyValue(first, *f.Pre_Info);
        TFmQBDMDesignForm::CopyPropertyValue(first, *f.Now_Info);
        const TPropertyClass& p = *f.Pre_Info;
        ShowEditPanels(p.DataType);
        // Without a stored sample the inputs keep the samples that the constructor gave them.
        if (!p.DataName.isEmpty() && !p.SampleData.isEmpty()) {
            if (p.DataType == TDataType::tdtDate) {
                bool ok = false;
                const int ymd = p.SampleData.toInt(&ok);
                // A stored sample that isn't a possible date must not stop the loading; the date
                // set by the constructor then stays.
                try {
                    if (ok)
                        f.ipdSample->SetDateTime(YmdToDate(ymd));
                } catch (const std::exception&) {
                }
            } else if (p.DataType == TDataType::tdtNumeric) {
                f.edtNumSample->SetText(p.SampleData);
            } else {
                f.edtStrSample->SetText(p.SampleData);
            }
        }
        for (std::size_t i = 1; i < f.GrabList.size(); ++i) {
            const TPropertyClass& o = *f.GrabList[i];
            if (o.ProAlignment != p.ProAlignment || o.ProSelfPitch != p.ProSelfPitch)
                SetMark(f.cbxAlignment, -1);
            if (o.ProLayout != p.ProLayout)
                SetMark(f.cbxLayout, -1);
            if (o.SizeTop != p.SizeTop)
                SetMark(f.edtSizeTop, -1);
            if (o.SizeLeft != p.SizeLeft)
                SetMark(f.edtSizeLeft, -1);
            // The edges are compared, not the widths: a label at 10 with width 30 and one at 20
            // with width 20 share the right edge 40, so only their left edges count as different.
            if (o.SizeLeft + o.SizeWidth != p.SizeLeft + p.SizeWidth)
                SetMark(f.edtSizeRight, -1);
            if (o.SizeTop + o.SizeHeight != p.SizeTop + p.SizeHeight)
                SetMark(f.edtSizeBottom, -1);
            if (o.ProAutoSize != p.ProAutoSize)
                SetMark(f.chxAutoSize, -1);
            if (o.FontID != p.FontID)
                SetMark(f.cbxFont, -1);
            if (o.ProUnderLine != p.ProUnderLine)
                SetMark(f.chxUnderline, -1);
            if (o.ProPitch != p.ProPitch)
                SetMark(f.edtFontPitch, -1);
            if (o.DataFormat != p.DataFormat)
                SetMark(f.chxDataFormat, -1);
            // Prefix and suffix are stored together in one string, so a difference can't be
            // assigned to either and both are marked.
            if (o.EditStyle != p.EditStyle) {
                SetMark(f.edtEditStyle1, -1);
                SetMark(f.edtEditStyle2, -1);
            }
            if (o.DataType != p.DataType)
                f.IsSameDataType = false;
            if (o.ParentType != p.ParentType || o.BandID != p.BandID)
                f.IsSameParent = false;
            f.FMAPCommon->CompareProperty(p, o);
        }
        // Labels of different types have no common format, so the panels for text are shown, which
        // offer none.
        if (!f.IsSameDataType)
            ShowEditPanels(TDataType::tdtString);
        // Top and bottom are stored relative to the band, so labels in different bands have no
        // common reference for them. Both fields are closed, and the mark of -1 keeps them blank
        // and unsaved.
        if (!f.IsSameParent)
            for (TssEdit* e : {f.edtSizeTop, f.edtSizeBottom}) {
                DD::SetInputEnabled(e, false);
                SetMark(e, -1);
            }
        if (Single()) {
            // A label with a data name is a data item; anything else is a fixed text, whose link,
            // if it has one, goes into the same list.
            const bool data = !p.DataName.isEmpty();
            f.rabDspData->setChecked(data);
            f.rabFixedLabel->setChecked(!data);
            f.chxLinkData->SetChecked(!p.LinkData.isEmpty());
            SelectDataName(data ? p.DataName : p.LinkData);
            if (!data)
                f.edtCaption->SetText(p.ProCaption);
        } else {
            // Several labels: what applies to data items stays open.
            f.rabDspData->setChecked(true);
        }
        // Justified is stored as a flag of its own beside the alignment, so it is tested first;
        // the alignment counts only without it.
        if (Mark(f.cbxAlignment) != -1)
            f.cbxAlignment->SetItemIndex(p.ProSelfPitch ? kAlignJustify
                                         : p.ProAlignment == TAlignment::taCenter    ? 1
                                         : p.ProAlignment == TAlignment::taRightJustify ? 2
                                                                                        : 0);
        if (Mark(f.cbxLayout) != -1)
            f.cbxLayout->SetItemIndex(p.ProLayout == TTextLayout::tlCenter ? 1 : p.ProLayout == TTextLayout::tlBottom ? 2 : 0);
        // Stored positions count from the band and the left margin, the fields show distances from
        // the page's edge. With a left margin of 10, SizeLeft 25.5 and SizeWidth 40 appear as left
        // 35.5 and right 75.5.
        const double bandTop = f.F_DM->GetBandTopMargin(p.ParentType, p.BandID);
        if (Mark(f.edtSizeLeft) != -1)
            SetEdge(f.edtSizeLeft, Page()->LeftMargin() + p.SizeLeft);
        if (Mark(f.edtSizeRight) != -1)
            SetEdge(f.edtSizeRight, Page()->LeftMargin() + p.SizeLeft + p.SizeWidth);
        if (Mark(f.edtSizeTop) != -1)
            SetEdge(f.edtSizeTop, bandTop + p.SizeTop);
        if (Mark(f.edtSizeBottom) != -1)
            SetEdge(f.edtSizeBottom, bandTop + p.SizeTop + p.SizeHeight);
        if (Mark(f.chxAutoSize) != -1)
            f.chxAutoSize->SetChecked(p.ProAutoSize);
        if (Mark(f.cbxFont) != -1)
            f.cbxFont->SetItemIndex(FontIndexOf(p.FontID));
        ShowFontStyle();
        if (Mark(f.chxUnderline) != -1)
            f.chxUnderline->SetChecked(p.ProUnderLine);
        if (Mark(f.edtFontPitch) != -1)
            f.edtFontPitch->SetAsInteger(p.ProPitch);
        // An empty format means no editing, so the box is left unticked and the fields of the
        // panel aren't filled.
        if (Mark(f.chxDataFormat) != -1 && !p.DataFormat.isEmpty()) {
            f.chxDataFormat->SetChecked(true);
            if (NowType == TDataType::tdtDate) {
                int a, b, c, d;
                ParseDateFormat(p.DataFormat, a, b, c, d);
                f.cbxDspItemsDate->SetItemIndex(a);
                f.cbxYearStyle->SetItemIndex(b);
                f.cbxZeroStyle_Date->SetItemIndex(c);
                f.cbxStyleSeparater->SetItemIndex(d);
            } else if (NowType == TDataType::tdtNumeric) {
                bool comma;
                int z, s;
                ParseNumberFormat(p.DataFormat, comma, z, s);
                f.chxDspComma->SetChecked(comma);
                f.edtDspZeroSeisu->SetAsInteger(z);
                f.edtDspZeroShosu->SetAsInteger(s);
            }
        }
        // SplitEditStyle gives both halves, and CompareProperty's loop above marks both alike, so
        // the mark of the prefix is enough to decide for the two.
        if (Mark(f.edtEditStyle1) != -1 && !p.EditStyle.isEmpty()) {
            QString pre, suf;
            SplitEditStyle(p.EditStyle, pre, suf);
            f.edtEditStyle1->SetText(pre);
            f.edtEditStyle2->SetText(suf);
        }
        f.FMAPCommon->DspProperty(p);
        // Runs after the kind, the link box and the format box are set, because it opens and
        // closes the fields by their state.
        ApplyKind();
        ApplyAlignment();
        Loaded = true;
    }

    void ApplyAlignment()
    {
        // A justified label takes its spacing from its width, so auto-size and pitch are closed;
        // ApplyToProperty clears both when it saves such a label.
        const bool justify = F->cbxAlignment->ItemIndex() == kAlignJustify;
        F->chxAutoSize->SetEnabled(!justify);
        DD::SetInputEnabled(F->edtFontPitch, !justify);
        // With differing labels the list has no selection, and the sample then shows left
        // alignment; the vertical position falls back to the top in the same way.
        const int h = F->cbxAlignment->ItemIndex();
        F->lblSample->SetAlignment(h == 1   ? TAlignment::taCenter
                                   : h == 2 ? TAlignment::taRightJustify
                                            : TAlignment::taLeftJustify);
        F->lblSample->AlignmentOptions()->SetSelfPitch(justify);
        ShowPitch();
        const int v = F->cbxLayout->ItemIndex();
        F->lblSample->SetLayout(v == 1 ? TTextLayout::tlCenter : v == 2 ? TTextLayout::tlBottom : TTextLayout::tlTop);
        ShowFitMessage();
    }

    // The print image spreads its characters by the typed pitch, as the
    // printed label does; a justified one spreads them over its width.
    void ShowPitch()
    {
        const bool justify = F->cbxAlignment->ItemIndex() == kAlignJustify;
        // A pitch of 0 leaves the sample without added spacing; it also stands for a blank field.
        F->lblSample->SetPitch(justify || DD::EditBlank(F->edtFontPitch) ? 0 : int(DD::EditNumber(F->edtFontPitch)));
    }

    // ---- field protocol ----
    void Enter(QWidget* W)
    {
        // A list is remembered by position and text together, because the separator list can
        // change its text without a new selection. ListExit builds the same form to compare, so
        // the two must stay alike.
        if (auto* c = dynamic_cast<TssComboBox*>(W))
            F->OldValue = QString::number(c->ItemIndex()) + QLatin1Char('|') + c->Text();
        else if (auto* e = dynamic_cast<TssEdit*>(W))
            F->OldValue = e->Text();
        else if (W == F->ipdSample)
            F->OldValue = SampleValue();
    }

    // Leaves an edit: F1 puts the value on entry back (and records
    // nothing); else true when the value changed (its mark set).
    bool EditExit(TssEdit* E, bool Numeric)
    {
        if (F->LastKey() == VK_F1) {
            E->SetText(F->OldValue);
            if (Numeric && E == F->edtNumSample && F->OldValue.isEmpty())
                E->SetText(QStringLiteral("0"));
            // The key is used up here; if it stayed, the next field left would also be taken for
            // one left with F1.
            F->SetLastKey(0);
            return false;
        }
        // A blank number is marked -1 and so isn't written: each label keeps its own value.
        if (Numeric && DD::EditBlank(E)) {
            SetMark(E, -1);
            return false;
        }
        // An untouched field keeps the mark it had. A mixed left edge that is only walked through
        // stays at -1, while typing 20 into it sets 1 and gives that edge to every label.
        if (E->Text() == F->OldValue)
            return false;
        SetMark(E, 1);
        return true;
    }

    // The date sample as it was on entry.
    void PutDateBack()
    {
        // OldValue holds the date as digits, as SampleValue gave it on entry. If it was empty or
        // can't be turned into a date, the control is cleared.
        bool ok = false;
        const int ymd = F->OldValue.toInt(&ok);
        try {
            if (ok && ymd > 0) {
                F->ipdSample->SetDateTime(YmdToDate(ymd));
                return;
            }
        } catch (const std::exception&) {
        }
        F->ipdSample->Clear();
    }

    // Leaving the date sample (the control has let only a whole date or an
    // empty one go): F1 puts the date on entry back; an empty date too, and
    // the focus stays.
    void DateSampleExit()
    {
        if (F->LastKey() == VK_F1) {
            PutDateBack();
            F->SetLastKey(0);
        } else if (!F->ipdSample->isEntered()) {
            // The date is put back before the focus returns, so that entering the field again
            // records a whole date as the value to compare with.
            PutDateBack();
            F->ipdSample->SetFocus();
        } else if (SampleValue() != F->OldValue) {
            SetMark(F->ipdSample, 1);
        }
        ShowSample();
    }

    bool ListExit(TssComboBox* C)
    {
        const QString now = QString::number(C->ItemIndex()) + QLatin1Char('|') + C->Text();
        // A list left with neither selection nor text isn't a change. Typed text without a
        // selected entry is one, which matters for the separator.
        if (now == F->OldValue || (C->ItemIndex() < 0 && C->Text().isEmpty()))
            return false;
        SetMark(C, 1);
        return true;
    }

    // Moves the opposite edge by the change of this one (the size stays).
    void ShiftEdge(TssEdit* Moved, TssEdit* Other)
    {
        if (DD::EditBlank(Moved) || DD::EditBlank(Other))
            return;
        // OldValue is the displayed text, so its commas have to go before it can be read as a
        // number.
        QString old = F->OldValue.trimmed();
        old.remove(QLatin1Char(','));
        const double before = old.isEmpty() ? 0 : QLocale::c().toDouble(old);
        const double delta = DD::EditNumber(Moved) - before;
        if (delta == 0)
            return;
        // When the left edge goes from 10.00 to 12.50, delta is 2.50 and a right edge at 50.00
        // moves to 52.50, so the width stays 40.00.
        SetEdge(Other, DD::EditNumber(Other) + delta);
        // The moved edge has to be saved as well. Without this mark, a new right edge of a
        // right-aligned label would be stored as a different width instead of a shifted label.
        SetMark(Other, 1);
    }

    // Only a changed edge moves its opposite one; the fit message follows
    // the edges however they were left, a blanked one hiding it.
    void EdgeExit(TssEdit* E)
    {
        if (EditExit(E, true)) {
            // The edge that the text is aligned to carries the opposite one along. Moving the
            // other edge changes the size, and so does either edge of a centred or justified
            // label.
            const int h = F->cbxAlignment->ItemIndex(), v = F->cbxLayout->ItemIndex();
            if (E == F->edtSizeLeft && h == 0)
                ShiftEdge(E, F->edtSizeRight);
            else if (E == F->edtSizeRight && h == 2)
                ShiftEdge(E, F->edtSizeLeft);
            else if (E == F->edtSizeTop && v == 0 && F->edtSizeBottom->Enabled())
                ShiftEdge(E, F->edtSizeBottom);
            else if (E == F->edtSizeBottom && v == 2 && F->edtSizeTop->Enabled())
                ShiftEdge(E, F->edtSizeTop);
        }
        ShowFitMessage();
    }

    void DataNameExit()
    {
        if (!ListExit(F->cbxDataName))
            return;
        const int i = F->cbxDataName->ItemIndex();
        if (i < 0)
            return;
        const QString dsp = F->cbxDataName->Item(i);
        TDataNameRec r;
        // The extra entry has no record to look up, so one is built from the kept name and the
        // data type that the label was loaded with.
        if (i == ExtraIndex) {
            r.DataName = ExtraName;
            r.Dsp_NM = dsp;
            r.DataType = F->Pre_Info->DataType;
        } else {
            r = F->F_DM->GetDataNameRec(dsp, true);
        }
        // The type follows the item whatever the kind: an item chosen for
        // the link of a fixed text is the label's item once it turns into
        // a data item.
        F->Now_Info->DataName = r.DataName;
        // Compared before ShowEditPanels runs, because that overwrites NowType.
        const bool typeChanged = r.DataType != NowType;
        F->Now_Info->DataType = r.DataType;
        // The display name serves as the sample only while the field is empty or still shows the
        // previous item's name; a sample typed by the user stays.
        if (F->edtStrSample->Text().isEmpty() || F->edtStrSample->Text() == PrevDspName)
            F->edtStrSample->SetText(dsp);
        if (typeChanged)
            ShowEditPanels(r.DataType);
        PrevDspName = dsp;
        ShowSample();
    }

    void DataFormatClick()
    {
        // The mark of the box alone makes ApplyToProperty write the whole format, so the default
        // values filled in below need no marks of their own.
        SetMark(F->chxDataFormat, 1);
        EnableEditPanels();
        if (F->chxDataFormat->Checked()) {
            if (NowType == TDataType::tdtDate) {
                for (TssComboBox* c :
                     {F->cbxDspItemsDate, F->cbxYearStyle, F->cbxZeroStyle_Date, F->cbxStyleSeparater})
                    if (c->ItemIndex() < 0 && c->Text().isEmpty())
                        c->SetItemIndex(0);
            } else if (NowType == TDataType::tdtNumeric) {
                // Blank fields get a usable start: one integer zero and no decimal zeros give the
                // format 0.#### when no comma is chosen.
                if (DD::EditBlank(F->edtDspZeroSeisu))
                    F->edtDspZeroSeisu->SetAsInteger(1);
                if (DD::EditBlank(F->edtDspZeroShosu))
                    F->edtDspZeroShosu->SetAsInteger(0);
            }
        }
        ShowSample();
    }

    // ---- OK ----
    bool CheckInput()
    {
        // Stops at the first field that fails, puts the focus there and returns false, so the
        // dialog stays open and no label has been touched yet.
        TFMQBAPDesignFormLabel& f = *F;
        auto refuse = [](TWinControl* C) {
            C->SetFocus();
            return false;
        };
        if (Single() && !IsDataItem() && TrimZen(f.edtCaption->Text()).isEmpty())
            return refuse(f.edtCaption);
        // A blank or closed edge isn't checked, as it isn't written either; with several labels it
        // means that each keeps its own.
        const bool hasL = !DD::EditBlank(f.edtSizeLeft), hasR = !DD::EditBlank(f.edtSizeRight);
        const bool hasT = f.edtSizeTop->Enabled() && !DD::EditBlank(f.edtSizeTop);
        const bool hasB = f.edtSizeBottom->Enabled() && !DD::EditBlank(f.edtSizeBottom);
        const double l = DD::EditNumber(f.edtSizeLeft), r = DD::EditNumber(f.edtSizeRight);
        const double t = DD::EditNumber(f.edtSizeTop), b = DD::EditNumber(f.edtSizeBottom);
        // Both sides are rounded in the same way, so tiny floating-point differences can't refuse
        // an edge that lies on the margin. Left and right may be equal; only a left edge beyond
        // the right one is refused.
        if (hasL && (DD::RoundMm(l) < DD::RoundMm(Page()->LeftMargin()) || (hasR && l > r)))
            return refuse(f.edtSizeLeft);
        // The limit is the page width less the right margin: on a page 210 mm wide with a margin
        // of 10, the right edge may reach 200.
        if (hasR && DD::RoundMm(r) > DD::RoundMm(Page()->Width() - Page()->RightMargin()))
            return refuse(f.edtSizeRight);
        const TPropertyClass& p = *f.Pre_Info;
        // Labels of the detail band have to lie within that band. For the other bands the limits
        // are the page's top margin and the lower end of the page footer.
        const bool detail = p.ParentType == QLatin1String("rbDetail");
        const double bandTop = f.F_DM->GetBandTopMargin(p.ParentType, p.BandID);
        const double bandBottom = bandTop + f.F_DM->GetBandHeight(p.ParentType);
        if (hasT) {
            // The small tolerance lets an edge lie exactly on the border of the band although the
            // sums of band positions aren't exact in binary.
            const bool inside = detail ? bandTop <= t + 1e-9 && t <= bandBottom + 1e-9
                                       : DD::RoundMm(t) >= DD::RoundMm(Page()->TopMargin());
            if (!inside || (hasB && t > b))
                return refuse(f.edtSizeTop);
        }
        if (hasB) {
            // The lower end of the footer is its top plus its height, both taken from the data
            // module.
            const double foot = f.F_DM->GetBandTopMargin(QStringLiteral("rbPageFooter"), p.BandID)
                                + f.F_DM->GetBandHeight(QStringLiteral("rbPageFooter"));
            const bool inside = detail ? bandTop <= b + 1e-9 && b <= bandBottom + 1e-9 : DD::RoundMm(b) <= DD::RoundMm(foot);
            if (!inside)
                return refuse(f.edtSizeBottom);
        }
        // The date lists matter only while a date format is in use; an unselected entry would have
        // no position that MakeDateFormat could use properly.
        if (f.chxDataFormat->Checked() && f.chxDataFormat->Enabled() && NowType == TDataType::tdtDate) {
            for (TssComboBox* c : {f.cbxDspItemsDate, f.cbxYearStyle, f.cbxZeroStyle_Date})
                if (c->ItemIndex() < 0)
                    return refuse(c);
            // Asked through SeparatorIndex, because here a typed text that equals an entry is as
            // good as a selected one.
            if (SeparatorIndex() < 0)
                return refuse(f.cbxStyleSeparater);
        }
        // A data item, and a fixed text with its link box ticked, both need an entry from the
        // list.
        if (Single() && (IsDataItem() || f.chxLinkData->Checked()) && f.cbxDataName->ItemIndex() < 0)
            return refuse(f.cbxDataName);
        return true;
    }

    // Writes the settings marked 1 into one label and leaves the rest of it alone.
    // IsSameDataNameCopy is true when the settings of the edited label are carried over to another
    // label with the same data name.
    void ApplyToProperty(TPropertyClass& P, bool IsSameDataNameCopy)
    {
        TFMQBAPDesignFormLabel& f = *F;
        if (Mark(f.cbxAlignment) == 1) {
            const int i = f.cbxAlignment->ItemIndex();
            P.ProAlignment = i == 1 ? TAlignment::taCenter : i == 2 ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
            P.ProSelfPitch = i == kAlignJustify;
        }
        if (Mark(f.cbxLayout) == 1) {
            const int i = f.cbxLayout->ItemIndex();
            P.ProLayout = i == 1 ? TTextLayout::tlCenter : i == 2 ? TTextLayout::tlBottom : TTextLayout::tlTop;
        }
        // The band of the first label serves for all, since the vertical fields are closed when
        // the labels' bands differ.
        const double bandTop = f.F_DM->GetBandTopMargin(f.Pre_Info->ParentType, f.Pre_Info->BandID);
        if (Mark(f.edtSizeLeft) == 1) {
            // Turns the distance from the page's edge back into one from the margin. The ProLeft
            // value is derived from it at once so that the two stay in step, and the other three
            // edges do the same.
            P.SizeLeft = DD::RoundMm(DD::EditNumber(f.edtSizeLeft) - Page()->LeftMargin());
            P.ProLeft = f.F_DM->GetLabelProLeft(P.SizeLeft);
        }
        if (Mark(f.edtSizeTop) == 1 && f.edtSizeTop->Enabled()) {
            P.SizeTop = DD::RoundMm(DD::EditNumber(f.edtSizeTop) - bandTop);
            P.ProTop = f.F_DM->GetLabelProTop(P.SizeTop);
        }
        if (Mark(f.edtSizeRight) == 1) {
            // The width is measured from P.SizeLeft, so the left edge has to be written first.
            // With a margin of 10 and a new SizeLeft of 25.5, a right edge at 75.5 gives 40.
            // Height depends on the top edge in the same way.
            P.SizeWidth = DD::RoundMm(DD::EditNumber(f.edtSizeRight) - Page()->LeftMargin() - P.SizeLeft);
            P.ProWidth = f.F_DM->GetLabelProWidth(P.SizeWidth);
        }
        if (Mark(f.edtSizeBottom) == 1 && f.edtSizeBottom->Enabled()) {
            P.SizeHeight = DD::RoundMm(DD::EditNumber(f.edtSizeBottom) - bandTop - P.SizeTop);
            P.ProHeight = f.F_DM->GetLabelProHeight(P.SizeHeight);
        }
        if (Mark(f.chxAutoSize) == 1)
            P.ProAutoSize = f.chxAutoSize->Checked();
        // The list position has to be a valid index into FontList, so an empty selection is
        // skipped.
        if (Mark(f.cbxFont) == 1 && f.cbxFont->ItemIndex() >= 0)
            P.FontID = f.F_DM->FontList[std::size_t(f.cbxFont->ItemIndex())].ID;
        if (Mark(f.chxUnderline) == 1)
            P.ProUnderLine = f.chxUnderline->Checked();
        if (Mark(f.edtFontPitch) == 1)
            P.ProPitch = int(DD::EditNumber(f.edtFontPitch));
        // Among several labels each one's own data name decides, so fixed texts in the selection
        // get no format, style or sample.
        const bool dataItem = Single() ? IsDataItem() : !P.DataName.isEmpty();
        if (dataItem || IsSameDataNameCopy) {
            // Both halves go into one string, so a change to either one rewrites the whole style.
            if (Mark(f.edtEditStyle1) == 1 || Mark(f.edtEditStyle2) == 1)
                P.EditStyle = MakeEditStyle(f.edtEditStyle1->Text(), f.edtEditStyle2->Text());
            // The format is one string as well: a single changed field of the visible panel is
            // enough to build it anew from all of them.
            const bool panelChanged =
                NowType == TDataType::tdtNumeric
                    ? Mark(f.chxDspComma) == 1 || Mark(f.edtDspZeroSeisu) == 1 || Mark(f.edtDspZeroShosu) == 1
                : NowType == TDataType::tdtDate
                    ? Mark(f.cbxDspItemsDate) == 1 || Mark(f.cbxYearStyle) == 1 || Mark(f.cbxZeroStyle_Date) == 1
                          || Mark(f.cbxStyleSeparater) == 1
                    : false;
            // The data type changes only for one label (a new data item).
            if (Mark(f.chxDataFormat) == 1 || (Single() && NowType != f.Pre_Info->DataType) || panelChanged)
                P.DataFormat = MakeDataFormat();
            // In a selection, a label of another type than the one shown must not receive a sample
            // that doesn't fit it.
            const bool sameType = Single() || P.DataType == NowType;
            // A number sample left blank over several labels (marked -1)
            // keeps each label's own sample, as a blanked edge does.
            const bool sampleBlanked = NowType == TDataType::tdtNumeric && Mark(f.edtNumSample) == -1;
            // A sample is written only where the label has none or the input differs from what was
            // loaded, so pressing OK without touching it leaves the other labels' samples alone.
            if (sameType && !sampleBlanked && (P.SampleData.isEmpty() || SampleValue() != FLoadedSample))
                P.SampleData = SampleValue();
        }
        // Holds whether the flag was set just now or earlier: a justified label never keeps
        // auto-size or a pitch.
        if (P.ProSelfPitch) {
            P.ProAutoSize = false;
            P.ProPitch = 0;
        }
        // Adds the settings of the detail dialog, which keeps its own marks.
        f.FMAPCommon->ChangeProperty(P);
    }

    // The marked settings go into every selected label. What depends on the kind, such as data
    // name, link and caption, can only be edited for a single label and is then stored whether
    // marked or not.
    void SaveProperties()
    {
        TFMQBAPDesignFormLabel& f = *F;
        for (TPropertyClass* p : f.GrabList)
            ApplyToProperty(*p, false);
        if (!Single())
            return;
        TPropertyClass& p = *f.GrabList.front();
        p.DataType = NowType;
        // All three are emptied first, so a label that changes its kind keeps nothing of the old
        // one, and at most one of DataName and LinkData is filled afterwards.
        p.DataName.clear();
        p.LinkData.clear();
        p.ProCaption.clear();
        // The list keeps its selection while it is closed, so it is asked whether it is enabled;
        // otherwise an unlinked fixed text would take up a leftover choice as its link.
        if (f.cbxDataName->Enabled() && f.cbxDataName->ItemIndex() >= 0) {
            const int i = f.cbxDataName->ItemIndex();
            // The extra entry keeps the label's own name.
            const QString name = i == ExtraIndex ? ExtraName : f.F_DM->GetDataName(f.cbxDataName->Item(i));
            if (IsDataItem())
                p.DataName = name;
            else
                p.LinkData = name;
        }
        if (!IsDataItem()) {
            p.ProCaption = f.edtCaption->Text();
            // A fixed text prints its caption as it is, so a format or style left from a data item
            // is dropped.
            p.DataFormat.clear();
            p.EditStyle.clear();
        } else {
            p.SampleData = SampleValue();
        }
        // Comes after the new data name is stored, because the other labels are found by comparing
        // theirs with it. The edited label itself is skipped, having been written already.
        if (IsDataItem() && f.chxSameData->Enabled() && f.chxSameData->Checked()) {
            TFmQBDMDesignForm::CopyPropertyValue(p, *f.Now_Info);
            for (TPropertyClass* o : f.F_DM->LabelList)
                if (o != &p && o->DataName == p.DataName)
                    ApplyToProperty(*o, true);
        }
    }

    // SampleValue as it was right after loading; ApplyToProperty compares with it to find out
    // whether the sample was changed.
    QString FLoadedSample;
};

// ---- construction -------------------------------------------------------------------------

void TFMQBAPDesignFormLabel::SetShowModalFunc(TShowModalFunc Func) { LabelModalFunc() = std::move(Func); }

TFMQBAPDesignFormLabel::TFMQBAPDesignFormLabel(TComponent* AOwner)
    : TFMWGPR_031(AOwner), D(std::make_unique<TImpl>(this))
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPDesignFormLabel"));
    SetCaption(QStringLiteral("書式設定"));
    SetClientSize(764, 612);
    // Both records exist before the controls and handlers, as the detail button passes Now_Info on
    // and loading copies into both.
    Pre_Info = std::make_unique<TPropertyClass>();
    Now_Info = std::make_unique<TPropertyClass>();
    // Created once with this form as its owner, so its controls and marks last from one opening of
    // the detail dialog to the next.
    FMAPCommon = new TFMQBAPDesignFormCommon(this);

    pnlKind = new TPanel(this, this);
    pnlKind->SetName(QStringLiteral("pnlKind"));
    pnlKind->SetBevelOuter(TPanelBevel::bvNone);
    pnlKind->SetBounds(0, 0, 380, 176);
    QGroupBox* kind = DD::Group(pnlKind, QStringLiteral("種類"), 8, 4, 364, 168);
    rabDspData = new TRadioButton(this, kind);
    rabDspData->SetName(QStringLiteral("rabDspData"));
    rabDspData->setText(QStringLiteral("データ表示項目"));
    rabDspData->SetBounds(10, 22, 200, 24);
    DD::Caption(this, kind, QStringLiteral("データ項目"), 28, 52, 80);
    cbxDataName = DD::PickList(this, kind, QStringLiteral("cbxDataName"), {}, 112, 50, 240);
    rabFixedLabel = new TRadioButton(this, kind);
    rabFixedLabel->SetName(QStringLiteral("rabFixedLabel"));
    rabFixedLabel->setText(QStringLiteral("固定文字項目"));
    rabFixedLabel->SetBounds(10, 82, 200, 24);
    DD::Caption(this, kind, QStringLiteral("表示文字列"), 28, 112, 80);
    edtCaption = new TssEdit(this, kind);
    edtCaption->SetName(QStringLiteral("edtCaption"));
    edtCaption->SetInputMode(imX_Konzai);
    edtCaption->SetMaxLength(256);
    edtCaption->SetBounds(112, 110, 240, 26);
    chxLinkData = new TssCheckBox(this, kind);
    chxLinkData->SetName(QStringLiteral("chxLinkData"));
    chxLinkData->SetCaption(QStringLiteral("指定するデータ項目を表示する場合のみ表示 )"));
    chxLinkData->SetBounds(28, 140, 330, 24);

    QGroupBox* align = DD::Group(this, QStringLiteral("配置"), 8, 180, 364, 94);
    DD::Caption(this, align, QStringLiteral("横方向"), 12, 26, 70);
    // The positions 0 to 3 are used as numbers when loading, previewing and saving, and
    // kAlignJustify names the last one.
    cbxAlignment = DD::PickList(this, align, QStringLiteral("cbxAlignment"),
                                {QStringLiteral("左寄せ"), QStringLiteral("中央"), QStringLiteral("右寄せ"),
                                 QStringLiteral("均等割付")},
                                86, 24, 130);
    DD::Caption(this, align, QStringLiteral("縦方向"), 12, 60, 70);
    cbxLayout = DD::PickList(this, align, QStringLiteral("cbxLayout"),
                             {QStringLiteral("上寄せ"), QStringLiteral("中央"), QStringLiteral("下寄せ")}, 86, 58, 130);

    QGroupBox* pos = DD::Group(this, QStringLiteral("位置"), 8, 280, 364, 104);
    // Takes the member pointer by reference, because it creates the edit and stores it there.
    auto edge = [this, pos](TssEdit*& E, const char* Name, const QString& Title, int Left, int Top) {
        DD::Caption(this, pos, Title, Left, Top + 2, 40);
        E = DD::NumberEdit(this, pos, QString::fromLatin1(Name), 4, 2, QStringLiteral("0.00"), Left + 42, Top, 92);
        DD::Caption(this, pos, QStringLiteral("mm"), Left + 138, Top + 2, 30);
    };
    edge(edtSizeLeft, "edtSizeLeft", QStringLiteral("左端"), 10, 28);
    edge(edtSizeTop, "edtSizeTop", QStringLiteral("上端"), 184, 28);
    edge(edtSizeRight, "edtSizeRight", QStringLiteral("右端"), 10, 64);
    edge(edtSizeBottom, "edtSizeBottom", QStringLiteral("下端"), 184, 64);
    chxAutoSize = new TssCheckBox(this, this);
    chxAutoSize->SetName(QStringLiteral("chxAutoSize"));
    chxAutoSize->SetCaption(QStringLiteral("フォントに合わせて、自動拡張する"));
    chxAutoSize->SetBounds(16, 390, 356, 24);

    QGroupBox* font = DD::Group(this, QStringLiteral("フォント"), 8, 418, 364, 134);
    cbxFont = DD::PickList(this, font, QStringLiteral("cbxFont"), {}, 12, 24, 340);
    DD::Caption(this, font, QStringLiteral("スタイル"), 12, 60, 70);
    lblFontStyle = DD::Caption(this, font, QString(), 86, 60, 110);
    DD::Caption(this, font, QStringLiteral("文字飾り"), 200, 60, 70);
    chxUnderline = new TssCheckBox(this, font);
    chxUnderline->SetName(QStringLiteral("chxUnderline"));
    chxUnderline->SetCaption(QStringLiteral("下線"));
    chxUnderline->SetBounds(274, 58, 80, 24);
    DD::Caption(this, font, QStringLiteral("文字ピッチ"), 12, 96, 80);
    edtFontPitch = DD::NumberEdit(this, font, QStringLiteral("edtFontPitch"), 4, 0, QStringLiteral("0"), 96, 94, 70);

    mesBar = new TaaMessageBar(this, this);
    mesBar->SetName(QStringLiteral("mesBar"));
    mesBar->SetBounds(384, 8, 372, 38);
    mesBar->SetVisible(false);

    QGroupBox* edit = DD::Group(this, QStringLiteral("編集方法"), 384, 50, 372, 176);
    chxDataFormat = new TssCheckBox(this, edit);
    chxDataFormat->SetName(QStringLiteral("chxDataFormat"));
    chxDataFormat->SetCaption(QStringLiteral("データを編集して表示"));
    chxDataFormat->SetBounds(12, 22, 300, 24);
    pnlNumFormat = new TPanel(this, edit);
    pnlNumFormat->SetName(QStringLiteral("pnlNumFormat"));
    pnlNumFormat->SetBevelOuter(TPanelBevel::bvNone);
    pnlNumFormat->SetBounds(8, 50, 356, 120);
    chxDspComma = new TssCheckBox(this, pnlNumFormat);
    chxDspComma->SetName(QStringLiteral("chxDspComma"));
    chxDspComma->SetCaption(QStringLiteral("カンマ編集する"));
    chxDspComma->SetBounds(4, 2, 200, 24);
    DD::Caption(this, pnlNumFormat, QStringLiteral("整数部ゼロの表示桁数"), 4, 36, 180);
    edtDspZeroSeisu = DD::NumberEdit(this, pnlNumFormat, QStringLiteral("edtDspZeroSeisu"), 3, 0, QStringLiteral("0"), 190, 34, 60);
    edtDspZeroSeisu->SetNumLimitMax(100);
    edtDspZeroSeisu->SetNumLimitMin(0);
    DD::Caption(this, pnlNumFormat, QStringLiteral("小数点以下の表示桁数"), 4, 72, 180);
    edtDspZeroShosu = DD::NumberEdit(this, pnlNumFormat, QStringLiteral("edtDspZeroShosu"), 1, 0, QStringLiteral("0"), 190, 70, 60);
    // The range 0 to 4 fits the five decimal patterns of MakeNumberFormat, where this number is
    // the index.
    edtDspZeroShosu->SetNumLimitMax(4);
    edtDspZeroShosu->SetNumLimitMin(0);
    pnlDateFormat = new TPanel(this, edit);
    pnlDateFormat->SetName(QStringLiteral("pnlDateFormat"));
    pnlDateFormat->SetBevelOuter(TPanelBevel::bvNone);
    // Lies exactly over pnlNumFormat; ShowEditPanels shows one of the two according to the data
    // type.
    pnlDateFormat->SetBounds(8, 50, 356, 120);
    auto dateList = [this](TssComboBox*& C, const char* Name, const QString& Title, const QStringList& Items, int Top) {
        DD::Caption(this, pnlDateFormat, Title, 4, Top + 2, 90);
        C = DD::PickList(this, pnlDateFormat, QString::fromLatin1(Name), Items, 100, Top, 200);
    };
    // In this list and the three that follow, the position of an entry is the code that
    // MakeDateFormat and ParseDateFormat use. Entries can't be moved or inserted without changing
    // both functions.
    dateList(cbxDspItemsDate, "cbxDspItemsDate", QStringLiteral("表示内容"),
             {QStringLiteral("年月日"), QStringLiteral("年月"), QStringLiteral("月日"), QStringLiteral("年"),
              QStringLiteral("月"), QStringLiteral("日")},
             0);
    dateList(cbxYearStyle, "cbxYearStyle", QStringLiteral("年の表示"),
             {QStringLiteral("和暦(元号あり)"), QStringLiteral("和暦(元号なし)"), QStringLiteral("西暦(４桁)"),
              QStringLiteral("西暦(２桁)")},
             30);
    dateList(cbxZeroStyle_Date, "cbxZeroStyle_Date", QStringLiteral("ゼロの表示"),
             {QStringLiteral("｢0｣を表示"), QStringLiteral("空白を表示"), QStringLiteral("詰めて表示")}, 60);
    dateList(cbxStyleSeparater, "cbxStyleSeparater", QStringLiteral("区切り文字"),
             {QStringLiteral("年（月、日）"), QStringLiteral("．（ピリオド）"), QStringLiteral("/"), QStringLiteral("なし")}, 90);
    // Unlike the other lists this one accepts typing, which is why its value is read through
    // SeparatorIndex.
    cbxStyleSeparater->SetStyle(csDropDown);
    cbxStyleSeparater->SetItemIndex(-1);
    pnlDateFormat->SetVisible(false);

    QGroupBox* affix = DD::Group(this, QStringLiteral("前後の文字"), 384, 232, 372, 96);
    DD::Caption(this, affix, QStringLiteral("接頭語"), 12, 26, 70);
    edtEditStyle1 = new TssEdit(this, affix);
    edtEditStyle1->SetName(QStringLiteral("edtEditStyle1"));
    edtEditStyle1->SetMaxLength(64);
    edtEditStyle1->SetBounds(86, 24, 270, 26);
    DD::Caption(this, affix, QStringLiteral("接尾語"), 12, 60, 70);
    edtEditStyle2 = new TssEdit(this, affix);
    edtEditStyle2->SetName(QStringLiteral("edtEditStyle2"));
    edtEditStyle2->SetMaxLength(64);
    edtEditStyle2->SetBounds(86, 58, 270, 26);

    QGroupBox* sample = DD::Group(this, QStringLiteral("サンプル"), 384, 334, 372, 112);
    lblSampleData = DD::Caption(this, sample, QStringLiteral("サンプルデータ"), 12, 28, 110);
    edtStrSample = new TssEdit(this, sample);
    edtStrSample->SetName(QStringLiteral("edtStrSample"));
    edtStrSample->SetMaxLength(64);
    edtStrSample->SetBounds(126, 26, 230, 26);
    auto* numSample = new TNumSampleEdit(this, sample);
    // Reads OldValue when the field is left, not now, so it returns what Enter recorded for the
    // current visit.
    numSample->ValueOnEntry = [this] { return OldValue; };
    edtNumSample = numSample;
    edtNumSample->SetName(QStringLiteral("edtNumSample"));
    edtNumSample->SetAlignment(TAlignment::taRightJustify);
    edtNumSample->SetBounds(126, 26, 230, 26);
    edtNumSample->SetInputMode(imDentaku);
    edtNumSample->SetMaxLenSeisu(11);
    edtNumSample->SetMaxLenSyosu(4);
    edtNumSample->SetMaxLenMoji(16);
    edtNumSample->SetNumFormat(QStringLiteral("0.####"));
    // The limits match the eleven integer and four decimal digits allowed above.
    edtNumSample->SetNumLimitMax(99999999999.9999L);
    edtNumSample->SetNumLimitMin(-99999999999.9999L);
    // The number and the date set here are the samples shown for labels that have none stored.
    edtNumSample->SetText(QStringLiteral("12345"));
    ipdSample = new TaaInputDate(this, sample);
    ipdSample->SetName(QStringLiteral("ipdSample"));
    ipdSample->SetDisplayFormat(dfNNYYMMDD);
    ipdSample->SetInFocus(ifYY);
    ipdSample->SetBounds(126, 24, 230, 30);
    ipdSample->Loaded();
    ipdSample->SetDateTime(YmdToDate(19890203));
    DD::Caption(this, sample, QStringLiteral("編集結果"), 12, 70, 110);
    auto* sampleFrame = new QFrame(sample);
    sampleFrame->setFrameShape(QFrame::Box);
    sampleFrame->setGeometry(126, 64, 230, 36);
    lblSample = new TssLabel(this, sampleFrame);
    lblSample->SetName(QStringLiteral("lblSample"));
    // The sample has to show the typed characters as they are: plain text keeps markup from being
    // interpreted, and without accelerators an & is not swallowed.
    lblSample->setTextFormat(Qt::PlainText);
    lblSample->SetShowAccelChar(false);
    lblSample->SetAutoSize(false);
    lblSample->Transparent = true;
    lblSample->setGeometry(2, 2, 226, 32);

    btnDetail = new TssButton(this, this);
    btnDetail->SetName(QStringLiteral("btnDetail"));
    btnDetail->SetCaption(QStringLiteral("詳細設定"));
    btnDetail->SetBounds(384, 456, 120, 34);
    btnDetail->SetTabStop(false);
    chxSameData = new TssCheckBox(this, this);
    chxSameData->SetName(QStringLiteral("chxSameData"));
    chxSameData->SetCaption(QStringLiteral("同じデータ項目を表示する全ての項目に設定を反映する"));
    chxSameData->SetBounds(16, 562, 420, 24);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(LoadStr(920));
    btnOK->SetBounds(544, 560, 100, 36);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    btnCancel->SetBounds(656, 560, 100, 36);

    // ---- events ----
    auto enter = [this](QWidget* W) { return [this, W](TObject*) { D->Enter(W); }; };
    // Every field that is compared on exit needs this handler; without it the exit would compare
    // with the value of some other field.
    for (TssComboBox* c : {cbxDataName, cbxAlignment, cbxLayout, cbxFont, cbxDspItemsDate, cbxYearStyle,
                           cbxZeroStyle_Date, cbxStyleSeparater})
        c->OnEnter = enter(c);
    for (TssEdit* e : {edtCaption, edtSizeLeft, edtSizeTop, edtSizeRight, edtSizeBottom, edtFontPitch, edtEditStyle1,
                       edtEditStyle2, edtStrSample, edtNumSample, edtDspZeroSeisu, edtDspZeroShosu})
        e->OnEnter = enter(e);
    for (TssEdit* e : {edtSizeLeft, edtSizeTop, edtSizeRight, edtSizeBottom})
        e->OnExit = [this, e](TObject*) { D->EdgeExit(e); };
    // The spacing of the sample is refreshed even when EditExit reports no change, because F1 may
    // just have put the old pitch back.
    edtFontPitch->OnExit = [this](TObject*) {
        if (D->EditExit(edtFontPitch, true))
            D->ShowFitMessage();
        D->ShowPitch();
    };
    edtCaption->OnExit = [this](TObject*) {
        D->EditExit(edtCaption, false);
        D->ShowSample();
    };
    for (TssEdit* e : {edtEditStyle1, edtEditStyle2, edtStrSample})
        e->OnExit = [this, e](TObject*) {
            D->EditExit(e, false);
            D->ShowSample();
        };
    edtNumSample->OnExit = [this](TObject*) {
        D->EditExit(edtNumSample, true);
        D->ShowSample();
    };
    // A change to either digit count is marked on its own field; ApplyToProperty then rebuilds the
    // whole number format.
    for (TssEdit* e : {edtDspZeroSeisu, edtDspZeroShosu})
        e->OnExit = [this, e](TObject*) {
            D->EditExit(e, true);
            D->ShowSample();
        };
    ipdSample->OnEnter = [this](TObject*) { D->Enter(ipdSample); };
    ipdSample->OnExitEdit = [this](TObject*, TInFocus) { D->ShowSample(); };
    ipdSample->OnExit = [this](TObject*) { D->DateSampleExit(); };
    // An impossible or partly empty date, refused by the control where it
    // fails: the date on entry comes back, the focus stays.
    ipdSample->OnRefused = [this](TObject*, TInFocus) {
        D->PutDateBack();
        D->ShowSample();
    };
    cbxDataName->OnExit = [this](TObject*) { D->DataNameExit(); };
    // The preview follows a change at once, whereas the mark is set on leaving the list: choosing
    // another entry and going back to the first one counts as no change.
    cbxAlignment->OnChange = [this](TObject*) { D->ApplyAlignment(); };
    cbxLayout->OnChange = [this](TObject*) { D->ApplyAlignment(); };
    cbxAlignment->OnExit = [this](TObject*) { D->ListExit(cbxAlignment); };
    cbxLayout->OnExit = [this](TObject*) { D->ListExit(cbxLayout); };
    cbxFont->OnChange = [this](TObject*) {
        D->ShowFontStyle();
        D->ShowFitMessage();
    };
    cbxFont->OnExit = [this](TObject*) { D->ListExit(cbxFont); };
    for (TssComboBox* c : {cbxDspItemsDate, cbxYearStyle, cbxZeroStyle_Date, cbxStyleSeparater}) {
        // Refreshes the preview while the user is still in the list; the separator can also be
        // typed, so the exit handler refreshes it once more.
        c->OnChange = [this](TObject*) { D->ShowSample(); };
        c->OnExit = [this, c](TObject*) {
            D->ListExit(c);
            D->ShowSample();
        };
    }
    // Marks are set on the click itself. The fit message follows, because it is hidden for a label
    // that sizes itself.
    chxAutoSize->OnClick = [this](TObject*) {
        DD::SetMark(chxAutoSize, 1);
        D->ShowFitMessage();
    };
    chxUnderline->OnClick = [this](TObject*) {
        DD::SetMark(chxUnderline, 1);
        D->ShowFitMessage();
    };
    chxDspComma->OnClick = [this](TObject*) {
        DD::SetMark(chxDspComma, 1);
        D->ShowSample();
    };
    chxDataFormat->OnClick = [this](TObject*) { D->DataFormatClick(); };
    chxSameData->OnClick = [this](TObject*) { DD::SetMark(chxSameData, 1); };
    // The two kind buttons and the link box only open and close fields. They need no mark, as
    // SaveProperties reads their state directly.
    rabDspData->OnClick = [this](TObject*) { D->ApplyKind(); };
    rabFixedLabel->OnClick = [this](TObject*) { D->ApplyKind(); };
    chxLinkData->OnClick = [this](TObject*) { D->ApplyKind(); };
    // The result isn't needed here: accepted values stay in Now_Info, with their marks in
    // FMAPCommon, and reach the labels only through ApplyToProperty. Cancelling this dialog
    // therefore drops them too.
    btnDetail->OnClick = [this](TObject*) { FMAPCommon->Execute(*Now_Info); };
    // Maker mode: a double click on the sample's title takes the chosen
    // item's display name as the text sample.
    lblSampleData->installEventFilter(this);
    btnOK->OnClick = [this](TObject*) {
        // A refused input leaves the dialog open with the focus on the field concerned; wRet
        // becomes 13 only after the labels have been written.
        if (!D->CheckInput())
            return;
        D->SaveProperties();
        wRet = 13;
        SetModalResult(mrOk);
        Close();
    };
    btnCancel->OnClick = [this](TObject*) {
        // No label has to be restored, since the labels are written only by SaveProperties.
        wRet = 3;
        SetModalResult(mrCancel);
        Close();
    };
    DoCreate();
}

TFMQBAPDesignFormLabel::~TFMQBAPDesignFormLabel() { DoDestroy(); }

bool TFMQBAPDesignFormLabel::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == lblSampleData && Event->type() == QEvent::MouseButtonDblClick && F_DM && F_DM->IsVrmMode
        && rabDspData->isChecked() && cbxDataName->ItemIndex() >= 0) {
        // No mark is set for this text: ApplyToProperty notices it by comparing the sample with
        // the loaded one.
        edtStrSample->SetText(cbxDataName->Text());
        D->ShowSample();
        // The double click is used up here; every other event goes on to the base class.
        return true;
    }
    return TFMWGPR_031::eventFilter(Watched, Event);
}

// Gives 0, the mark of an untouched input, for a null pointer or a widget that isn't a
// TWinControl.
int TFMQBAPDesignFormLabel::Mark(QWidget* Control) const
{
    auto* c = dynamic_cast<TWinControl*>(Control);
    return c ? DD::Mark(c) : 0;
}

Word TFMQBAPDesignFormLabel::Execute(TFmQBDMDesignForm* LK_DMQBDesignForm, const std::vector<TPropertyClass*>& LK_Labels)
{
    wRet = 3;
    F_DM = LK_DMQBDesignForm;
    GrabList = LK_Labels;
    // Without a data module or a label nothing is opened, and the caller gets 3 as after a cancel.
    // The rest of the form relies on both being there.
    if (!F_DM || GrabList.empty())
        return wRet;
    // Has to come before the dialog is shown, because loading the labels already calls
    // CompareProperty and DspProperty of the detail dialog.
    FMAPCommon->Initialize(F_DM, GrabList);
    const int zoom = F_DM->qckRep->Zoom();
    // The report stands at 100 percent while the dialog is open; the destructor of the local
    // struct puts the former zoom back on every way out, an exception included.
    F_DM->qckRep->SetZoom(100);
    struct RestoreZoom {
        TFmQBDMDesignForm* DM;
        int Zoom;
        ~RestoreZoom() { DM->qckRep->SetZoom(Zoom); }
    } restore{F_DM, zoom};
    if (LabelModalFunc())
        LabelModalFunc()(this);
    else
        ShowModal();
    return wRet;
}

void TFMQBAPDesignFormLabel::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    if (GrabList.size() > 1) {
        pnlKind->SetVisible(false);
        chxSameData->SetVisible(false);
        // With several labels a blank number is a valid state, meaning that they differ or should
        // keep their own values, so these fields have to accept it.
        for (TssEdit* e : {edtSizeLeft, edtSizeTop, edtSizeRight, edtSizeBottom, edtFontPitch, edtNumSample,
                           edtDspZeroSeisu, edtDspZeroShosu})
            e->SetNumSpaceOK(true);
        // The panels below the kind group close up to its place, and the
        // window ends below the last visible panel.
        const int gap = pnlKind->y() + pnlKind->height();
        // The kind panel is 176 high, so the groups placed at 180, 280 and 418 move up to 4, 104
        // and 242. Moving the parent widgets takes the fields inside them along.
        for (QWidget* w : {cbxAlignment->parentWidget(), edtSizeLeft->parentWidget(),
                           static_cast<QWidget*>(chxAutoSize), cbxFont->parentWidget()})
            w->move(w->x(), w->y() - gap);
        // Qt's bottom() is the last row inside the rectangle: the moved font group ends at 375 and
        // the detail button at 489, so the lower buttons go to 499.
        const int bottom = std::max(cbxFont->parentWidget()->geometry().bottom(), btnDetail->geometry().bottom());
        btnOK->move(btnOK->x(), bottom + 10);
        btnCancel->move(btnCancel->x(), bottom + 10);
        SetClientSize(width(), bottom + 10 + btnOK->height() + 16);
    }
    // The lists are filled here, before the first activation selects entries in them.
    D->FillDataNameList();
    D->FillFontList();
}

void TFMQBAPDesignFormLabel::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    // Activation can happen more than once while the dialog is open; only the first one loads.
    if (GrabList.empty() || D->Loaded)
        return;
    D->LoadProperties();
    // Taken after loading, when the input shows the label's own sample or the default, and before
    // the user can change it.
    D->FLoadedSample = D->SampleValue();
    D->ShowSample();
    D->ShowFitMessage();
    // The focus starts on the kind button that is checked; for several labels that group is
    // hidden, so it starts on the alignment.
    if (GrabList.size() == 1 && rabDspData->isChecked())
        rabDspData->SetFocus();
    else if (GrabList.size() == 1 && rabFixedLabel->isChecked())
        rabFixedLabel->SetFocus();
    else
        cbxAlignment->SetFocus();
}

void TFMQBAPDesignFormLabel::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Lists get the key first; one that they have handled must not move the focus as well.
    if (DD::ComboKey(focusWidget(), Key, Shift))
        return;
    // F1 gives an edit back its value on entry before the focus moves; the
    // date sample gets its date on entry back when F1 leaves it (so that an
    // impossible date does not hold the focus). Within the date F1 moves
    // between its parts.
    if (Key == VK_F1 && Shift.Empty()) {
        // PrevFocusLeaves tells whether the focus is about to go out of the date as a whole. An
        // edit that lies inside the date control is excluded below, since OldValue then holds the
        // whole date and not the text of that part.
        QWidget* f = focusWidget();
        if (PrevFocusLeaves(ipdSample, f))
            D->PutDateBack();
        else if (auto* e = dynamic_cast<TssEdit*>(f); e && e->isAlt() && !ipdSample->isAncestorOf(e))
            e->SetText(OldValue);
    }
    // Called last, so that a field which F1 leaves already holds its old value when the base class
    // handles the key.
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
