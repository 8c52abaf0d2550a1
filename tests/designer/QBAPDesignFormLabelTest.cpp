// The label property dialog typed as a user does: kinds and data items,
// edges, alignment, the prefix and suffix, the edit masks, several labels
// at once, and a data item the layout's list does not know.
#include "DesignDialogFixture.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssLabel.h"
#include "controls/ssMsgBar.h"
#include "designer/QBAPDesignFormCommon.h"
#include "designer/QBAPDesignFormLabel.h"
#include "platform/vcl/RadioButton.h"
#include "report/ssquickrpt.h"
#include "shell/QBTextUtils.h"
#include "support/ComboEnterWalk.h"
#include "support/RadioEntryWalk.h"

#include <array>

namespace DT = DesignDialogTest;

namespace {

QString LabelXml(const char* Name, std::vector<std::pair<const char*, const char*>> More)
{
    std::vector<std::pair<const char*, const char*>> v{{"Name", Name},       {"SizeLeft", "0"},  {"SizeTop", "2"},
                                                       {"SizeWidth", "30"},  {"SizeHeight", "5"}, {"Parent", "rbPageHeader"}};
    v.insert(v.end(), More.begin(), More.end());
    return DT::Ctl("Label", v);
}

} // namespace

class DesignFormLabel : public DT::Fixture {
protected:
    Word Run(const std::vector<TPropertyClass*>& Labels, const std::function<void(TFMQBAPDesignFormLabel&)>& User)
    {
        TFMQBAPDesignFormLabel d(nullptr);
        Word ret = 0;
        RunModal(&d, [&] { User(d); }, [&] { ret = d.Execute(F.get(), Labels); });
        return ret;
    }
};

TEST_F(DesignFormLabel, MasksAndAffixesAsStored)
{
    using L = TFMQBAPDesignFormLabel;
    EXPECT_EQ(L::MakeNumberFormat(true, 1, 2), QStringLiteral(",0.00##"));
    EXPECT_EQ(L::MakeNumberFormat(false, 3, 0), QStringLiteral("000.####"));
    EXPECT_EQ(L::MakeNumberFormat(false, 0, 9), QStringLiteral(".0000#"));
    bool comma = false;
    int z = 0, s = 0;
    L::ParseNumberFormat(QStringLiteral(",0.00##"), comma, z, s);
    EXPECT_TRUE(comma);
    EXPECT_EQ(z, 1);
    EXPECT_EQ(s, 2);
    // The two masks of the examples, and every combination read back.
    EXPECT_EQ(L::MakeDateFormat(0, 0, 1, 0), QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""));
    EXPECT_EQ(L::MakeDateFormat(0, 2, 0, 2), QStringLiteral("yyyy\"/\"mm\"/\"dd"));
    EXPECT_EQ(L::MakeDateFormat(2, 0, 2, 1), QStringLiteral("m\".\"d"));
    for (int items = 0; items < 6; ++items)
        for (int year = 0; year < 4; ++year)
            for (int zero = 0; zero < 3; ++zero)
                for (int sep = 0; sep < 4; ++sep) {
                    const QString f = L::MakeDateFormat(items, year, zero, sep);
                    int a, b, c, d;
                    L::ParseDateFormat(f, a, b, c, d);
                    SCOPED_TRACE(f.toStdString());
                    EXPECT_EQ(a, items);
                    // Without a year part there is no year style to read
                    // back; a single part has no separator.
                    if (items <= 1 || items == 3) {
                        EXPECT_EQ(b, year);
                    }
                    if (!(year >= 2 && items == 3) && !(items == 4 && zero != 2) && !(items == 5 && zero != 2)) {
                        if (!(year >= 2 && zero == 0 && (items == 3))) {
                            EXPECT_EQ(c, zero);
                        }
                    }
                    if (items <= 2 || sep == 0) {
                        EXPECT_EQ(d, sep);
                    }
                }
    EXPECT_EQ(L::MakeEditStyle(QStringLiteral("円"), QString()), QStringLiteral("円%S"));
    EXPECT_EQ(L::MakeEditStyle(QStringLiteral("10%"), QString()), QStringLiteral("10%%%S"));
    EXPECT_EQ(L::MakeEditStyle(QString(), QString()), QString());
    QString pre, suf;
    L::SplitEditStyle(QStringLiteral("10%%%S円%%"), pre, suf);
    EXPECT_EQ(pre, QStringLiteral("10%"));
    EXPECT_EQ(suf, QStringLiteral("円%"));
}

TEST_F(DesignFormLabel, ADataItemTheListDoesNotKnowIsKept)
{
    Open(DT::LayoutOf(LabelXml("a", {{"DataName", "XX_OTHER_VERSION"}, {"SampleData", "abc"}}), QString()));
    TPropertyClass& a = Label(0);
    ASSERT_EQ(a.DataName, QStringLiteral("XX_OTHER_VERSION"));
    QString shown;
    int count = 0;
    EXPECT_EQ(Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        shown = d.cbxDataName->Text();
        count = d.cbxDataName->ItemCount();
        EXPECT_TRUE(d.rabDspData->isChecked());
        EXPECT_EQ(d.lblSample->text(), QStringLiteral("abc"));
        DT::Press(d.btnOK);
    }), 13);
    EXPECT_EQ(shown, QStringLiteral("XX_OTHER_VERSION")) << "shown as an extra entry";
    EXPECT_EQ(count, int(F->Names.DataNameList().size()) + 1);
    EXPECT_EQ(a.DataName, QStringLiteral("XX_OTHER_VERSION")) << "kept, never the error name";
    // Choosing a known item replaces it.
    Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        DT::Choose(d.cbxDataName, d.cbxDataName->IndexOf(QStringLiteral("伝票番号")));
        DT::Press(d.btnOK);
    });
    EXPECT_EQ(a.DataName, QStringLiteral("UD_SLIP_NO"));
}

TEST_F(DesignFormLabel, EdgesAlignmentAndJustifying)
{
    Open(DT::LayoutOf(LabelXml("a", {{"DataName", "UD_SLIP_NO"}, {"AutoSize", "1"}, {"Pitch", "2"}}), QString()));
    TPropertyClass& a = Label(0);
    Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        EXPECT_EQ(d.edtSizeLeft->Text(), QStringLiteral("10.00"));
        EXPECT_EQ(d.edtSizeRight->Text(), QStringLiteral("40.00"));
        EXPECT_EQ(d.cbxAlignment->Text(), QStringLiteral("左寄せ"));
        // Left aligned: moving the left edge moves the right one with it.
        DT::Retype(d.edtSizeLeft, QStringLiteral("15"));
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_EQ(d.edtSizeRight->Text(), QStringLiteral("45.00"));
        // F1 in the top edge after typing: the old value, nothing recorded.
        DT::Retype(d.edtSizeTop, QStringLiteral("50"));
        DT::Keys::Key(Qt::Key_F1);
        EXPECT_EQ(d.edtSizeTop->Text(), QStringLiteral("14.50"));
        EXPECT_EQ(d.Mark(d.edtSizeTop), 0);
        DT::Choose(d.cbxAlignment, 3);
        EXPECT_FALSE(d.chxAutoSize->isEnabled());
        EXPECT_FALSE(d.edtFontPitch->isEnabled());
        DT::Press(d.btnOK);
    });
    EXPECT_DOUBLE_EQ(a.SizeLeft, 5);
    EXPECT_DOUBLE_EQ(a.SizeWidth, 30) << "the size stays";
    EXPECT_TRUE(a.ProSelfPitch);
    EXPECT_FALSE(a.ProAutoSize);
    EXPECT_EQ(a.ProPitch, 0);
}

// The print image is laid out as the label prints: its alignment, the
// typed character pitch, justifying over the whole width and the vertical
// layout, read back from the image itself.
TEST_F(DesignFormLabel, ThePrintImageTakesAlignmentPitchAndLayout)
{
    Open(DT::LayoutOf(LabelXml("a", {{"DataName", "UD_SLIP_NO"}, {"Pitch", "2"}, {"Alignment", "taRightJustify"}}),
                      QString()));
    TPropertyClass& a = Label(0);
    Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        TssLabel* image = d.lblSample;
        EXPECT_EQ(image->Alignment(), TAlignment::taRightJustify);
        EXPECT_EQ(image->Pitch(), 2);
        EXPECT_EQ(image->Layout(), TTextLayout::tlTop);
        DT::Retype(d.edtFontPitch, QStringLiteral("5"));
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_EQ(image->Pitch(), 5);
        DT::Choose(d.cbxAlignment, 1);
        EXPECT_EQ(image->Alignment(), TAlignment::taCenter);
        EXPECT_FALSE(image->AlignmentOptions()->SelfPitch());
        DT::Choose(d.cbxAlignment, 3);
        EXPECT_TRUE(image->AlignmentOptions()->SelfPitch());
        DT::Choose(d.cbxAlignment, 0);
        EXPECT_EQ(image->Alignment(), TAlignment::taLeftJustify);
        EXPECT_FALSE(image->AlignmentOptions()->SelfPitch());
        EXPECT_EQ(image->Pitch(), 5);
        DT::Choose(d.cbxLayout, 2);
        EXPECT_EQ(image->Layout(), TTextLayout::tlBottom);
        DT::Choose(d.cbxLayout, 1);
        EXPECT_EQ(image->Layout(), TTextLayout::tlCenter);
        DT::Press(d.btnCancel);
    });
}

// The inputs' colours as they are read back: a fixed text greys the data
// item's inputs, the date sample's own fields included, and whitens its
// text; a data item the other way round.
TEST_F(DesignFormLabel, InputsAreWhiteWhereTheyTakeInputAndGreyElsewhere)
{
    Open(DT::LayoutOf(LabelXml("a", {{"DataName", "UD_TRD_YMD"}, {"SampleData", "20240115"}}), QString()));
    TPropertyClass& a = Label(0);
    ASSERT_EQ(a.DataType, TDataType::tdtDate);
    constexpr TColor grey = RGB(238, 238, 238), white = RGB(255, 255, 255);
    Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        ASSERT_TRUE(d.ipdSample->isVisible());
        const struct {
            const char* Name;
            std::function<TColor()> Color;
        } inputs[] = {{"edtCaption", [&] { return d.edtCaption->Color(); }},
                      {"cbxDataName", [&] { return d.cbxDataName->Color(); }},
                      {"edtEditStyle1", [&] { return d.edtEditStyle1->Color(); }},
                      {"edtEditStyle2", [&] { return d.edtEditStyle2->Color(); }},
                      {"ipdSample", [&] { return d.ipdSample->InnerColor(); }}};
        const TColor dataItem[] = {grey, white, white, white, white};
        for (std::size_t i = 0; i < std::size(inputs); ++i)
            EXPECT_EQ(inputs[i].Color(), dataItem[i]) << inputs[i].Name;
        d.rabFixedLabel->click();
        const TColor fixedText[] = {white, grey, grey, grey, grey};
        for (std::size_t i = 0; i < std::size(inputs); ++i)
            EXPECT_EQ(inputs[i].Color(), fixedText[i]) << inputs[i].Name;
        d.rabDspData->click();
        for (std::size_t i = 0; i < std::size(inputs); ++i)
            EXPECT_EQ(inputs[i].Color(), dataItem[i]) << inputs[i].Name;
        DT::Press(d.btnCancel);
    });
}

TEST_F(DesignFormLabel, PrefixSuffixAndTheNumberMask)
{
    Open(DT::LayoutOf(LabelXml("a", {{"DataName", "UD_TRD_GAK"}, {"DataFormat", "#,##0"}}), QString()));
    TPropertyClass& a = Label(0);
    Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        EXPECT_TRUE(d.chxDataFormat->Checked());
        EXPECT_TRUE(d.pnlNumFormat->isVisible());
        EXPECT_FALSE(d.pnlDateFormat->isVisible());
        EXPECT_TRUE(d.chxDspComma->Checked());
        DT::Retype(d.edtEditStyle1, QStringLiteral("10%"));
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_EQ(d.lblSample->text(), QStringLiteral("10%12,345"));
        DT::Press(d.btnOK);
    });
    EXPECT_EQ(a.EditStyle, QStringLiteral("10%%%S"));
    EXPECT_EQ(a.DataFormat, QStringLiteral("#,##0")) << "the mask was not touched";
    EXPECT_EQ(a.SampleData, QStringLiteral("12345"));
    // Prefix cleared, mask off: both stored empty; reopened the box is off.
    Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        DT::Retype(d.edtEditStyle1, QString());
        DT::Keys::Key(Qt::Key_Return);
        d.chxDataFormat->SetFocus();
        DT::Keys::Key(Qt::Key_Space);
        DT::Press(d.btnOK);
    });
    EXPECT_TRUE(a.EditStyle.isEmpty());
    EXPECT_TRUE(a.DataFormat.isEmpty());
    Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        EXPECT_FALSE(d.chxDataFormat->Checked());
        EXPECT_FALSE(d.chxDspComma->isEnabled());
        DT::Press(d.btnCancel);
    });
}

TEST_F(DesignFormLabel, ADateMaskNeedsEveryChoice)
{
    Open(DT::LayoutOf(LabelXml("a", {{"DataName", "UD_TRD_YMD"}}), QString()));
    TPropertyClass& a = Label(0);
    Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        EXPECT_TRUE(d.ipdSample->isVisible());
        d.chxDataFormat->SetFocus();
        DT::Keys::Key(Qt::Key_Space);
        EXPECT_EQ(d.cbxYearStyle->Text(), QStringLiteral("和暦(元号あり)")) << "each list gets its first item";
        EXPECT_EQ(d.lblSample->text(), QStringLiteral("平成01年02月03日"));
        // A separator typed as text cannot be confirmed.
        d.cbxStyleSeparater->SetFocus();
        DT::Keys::Process();
        d.cbxStyleSeparater->SetText(QStringLiteral("-"));
        DT::Press(d.btnOK);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(DT::Keys::Focus(), d.cbxStyleSeparater);
        d.cbxStyleSeparater->SetItemIndex(2);
        DT::Press(d.btnOK);
    });
    EXPECT_EQ(a.DataFormat, QStringLiteral("gggee\"/\"mm\"/\"dd"));
    EXPECT_EQ(a.SampleData, QStringLiteral("19890203"));
}

// As a keyboard user goes, with the date's edit lists shown: Enter leaves
// every editable combo (the separator, typed into or picked from), and
// every radio group is entered on its checked button.
TEST_F(DesignFormLabel, EnterLeavesEveryComboAndRadioGroupsAreEnteredOnTheirCheckedButton)
{
    Open(DT::LayoutOf(LabelXml("a", {{"DataName", "UD_TRD_YMD"}}), QString()));
    TPropertyClass& a = Label(0);
    int combos = 0;
    Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        d.chxDataFormat->SetFocus();
        DT::Keys::Key(Qt::Key_Space);
        ASSERT_TRUE(d.cbxStyleSeparater->isVisible());
        const auto typed = [](TComboBox*) { return QStringLiteral("-"); };
        for (const ComboEnterStep& st : WalkEnterThroughCombos(&d, nullptr, typed)) {
            ++combos;
            EXPECT_TRUE(st.Stuck.isEmpty()) << st.Combo.toStdString() << ", " << st.Way.toStdString() << ": "
                                            << st.Stuck.toStdString();
        }
        for (const RadioEntryStep& st : WalkEntryIntoRadioGroups(&d))
            EXPECT_TRUE(st.Wrong.isEmpty()) << st.Group.toStdString() << ", " << st.Way.toStdString() << ": "
                                            << st.Wrong.toStdString();
        DT::Press(d.btnCancel);
    });
    EXPECT_GE(combos, 3) << "the separator, three ways";
}

TEST_F(DesignFormLabel, SeveralLabels)
{
    Open(DT::LayoutOf(LabelXml("a", {{"DataName", "UD_TRD_YMD"}, {"SizeLeft", "1"}, {"DataFormat", "yyyy\"/\"mm"}})
                          + LabelXml("b", {{"DataName", "UD_SLIP_NO"}, {"SizeLeft", "6"}})
                          + LabelXml("c", {{"Caption", "固定"}, {"SizeLeft", "7"}, {"Parent", "rbPageFooter"}}),
                      QString()));
    TPropertyClass &a = Label(0), &b = Label(1), &c = Label(2);
    Run({&a, &b, &c}, [&](TFMQBAPDesignFormLabel& d) {
        EXPECT_FALSE(d.pnlKind->isVisible()) << "no kind for several labels";
        // The panels close up to the kind group's place; the window ends
        // below the last one, the buttons inside it.
        EXPECT_EQ(d.cbxAlignment->parentWidget()->y(), 4);
        EXPECT_LT(d.height(), 612);
        EXPECT_GT(d.btnOK->y(), d.btnDetail->geometry().bottom());
        EXPECT_GT(d.btnOK->y(), d.cbxFont->parentWidget()->geometry().bottom());
        EXPECT_LE(d.btnOK->geometry().bottom(), d.height());
        EXPECT_TRUE(d.edtSizeLeft->Text().isEmpty());
        EXPECT_FALSE(d.edtSizeTop->isEnabled()) << "different bands";
        EXPECT_TRUE(d.edtStrSample->isVisible()) << "different data types: the text sample only";
        EXPECT_FALSE(d.pnlDateFormat->isVisible());
        EXPECT_FALSE(d.pnlNumFormat->isVisible());
        // Leaving the blank left edge keeps each own; the font is set.
        d.edtSizeLeft->SetFocus();
        DT::Keys::Key(Qt::Key_Return);
        DT::Choose(d.cbxFont, 1);
        DT::Press(d.btnOK);
    });
    EXPECT_DOUBLE_EQ(a.SizeLeft, 1);
    EXPECT_DOUBLE_EQ(b.SizeLeft, 6);
    EXPECT_EQ(a.FontID, 1);
    EXPECT_EQ(c.FontID, 1);
    EXPECT_EQ(c.ProCaption, QStringLiteral("固定")) << "the fixed text is never written for several";
    EXPECT_EQ(a.DataFormat, QStringLiteral("yyyy\"/\"mm")) << "different data types: no mask change";
    Run({&a, &b}, [&](TFMQBAPDesignFormLabel& d) {
        DT::Retype(d.edtSizeLeft, QStringLiteral("20"));
        DT::Keys::Key(Qt::Key_Return);
        DT::Press(d.btnOK);
    });
    EXPECT_DOUBLE_EQ(a.SizeLeft, 10);
    EXPECT_DOUBLE_EQ(b.SizeLeft, 10);
    EXPECT_EQ(a.DataName, QStringLiteral("UD_TRD_YMD"));
}

// With several labels an edge may be left blank; the fit message goes with
// it and comes back with the width once the edge is filled again.
TEST_F(DesignFormLabel, ABlankedEdgeOfSeveralLabelsHidesTheFitMessage)
{
    Open(DT::LayoutOf(LabelXml("a", {{"DataName", "UD_SLIP_NO"}, {"SizeLeft", "1"}})
                          + LabelXml("b", {{"DataName", "UD_SLIP_NO"}, {"SizeLeft", "1"}}),
                      QString()));
    TPropertyClass &a = Label(0), &b = Label(1);
    Run({&a, &b}, [&](TFMQBAPDesignFormLabel& d) {
        // Centred: neither edge moves the other.
        DT::Choose(d.cbxAlignment, 1);
        ASSERT_TRUE(d.mesBar->isVisible());
        const QString fit = d.mesBar->Caption();
        EXPECT_TRUE(fit.startsWith(QStringLiteral("半角")) && fit.endsWith(QStringLiteral("文字まで印刷できます")))
            << fit.toStdString();
        for (TssEdit* edge : {d.edtSizeLeft, d.edtSizeRight}) {
            const QString was = edge->Text();
            DT::Retype(edge, QString());
            DT::Keys::Key(Qt::Key_Return);
            EXPECT_EQ(d.Mark(edge), -1) << edge->objectName().toStdString();
            EXPECT_FALSE(d.mesBar->isVisible()) << edge->objectName().toStdString();
            DT::Retype(edge, was);
            DT::Keys::Key(Qt::Key_Return);
            EXPECT_TRUE(d.mesBar->isVisible()) << edge->objectName().toStdString();
            EXPECT_EQ(d.mesBar->Caption(), fit) << edge->objectName().toStdString();
        }
        // A narrower label takes fewer characters.
        DT::Retype(d.edtSizeRight, QStringLiteral("21"));
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_TRUE(d.mesBar->isVisible());
        EXPECT_NE(d.mesBar->Caption(), fit);
        DT::Press(d.btnCancel);
    });
}

TEST_F(DesignFormLabel, FixedTextsAndCancelledDetails)
{
    Open(DT::LayoutOf(LabelXml("a", {{"Caption", "御中"}}), QString()));
    TPropertyClass& a = Label(0);
    Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        EXPECT_TRUE(d.rabFixedLabel->isChecked());
        EXPECT_FALSE(d.cbxDataName->isEnabled());
        EXPECT_EQ(d.lblSample->text(), QStringLiteral("御中"));
        // An empty text (full-width blanks only) is refused.
        DT::Retype(d.edtCaption, QStringLiteral("　"));
        DT::Keys::Key(Qt::Key_Return);
        DT::Press(d.btnOK);
        EXPECT_EQ(DT::Keys::Focus(), d.edtCaption);
        DT::Retype(d.edtCaption, QStringLiteral("A&B"));
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_EQ(d.lblSample->text(), QStringLiteral("A&B")) << "printed literally";
        // The detail dialog: a change confirmed there, then this dialog
        // cancelled: nothing reaches the label.
        TFMQBAPDesignFormCommon::SetShowModalFunc([](TFMQBAPDesignFormCommon* C) {
            C->cbxKndPrt->SetItemIndex(2);
            C->Tag = 0;
            C->cbxKndPrt->Tag = 1;
            C->wRet = 13;
        });
        DT::Press(d.btnDetail);
        TFMQBAPDesignFormCommon::SetShowModalFunc(nullptr);
        DT::Press(d.btnCancel);
    });
    EXPECT_EQ(a.ProCaption, QStringLiteral("御中"));
    EXPECT_EQ(a.KndPrt, TKndPrtPage::kpAll);
    Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        DT::Retype(d.edtCaption, QStringLiteral("様"));
        DT::Keys::Key(Qt::Key_Return);
        DT::Press(d.btnOK);
    });
    EXPECT_EQ(a.ProCaption, QStringLiteral("様"));
    EXPECT_TRUE(a.DataName.isEmpty());
}

// An item chosen while the label is still a fixed text (through the link)
// gives the label its type: switched to a data item it offers that type's
// mask and sample, and OK stores that type.
TEST_F(DesignFormLabel, AnItemChosenForTheLinkGivesTheTypeWhenTheKindTurnsToData)
{
    Open(DT::LayoutOf(LabelXml("a", {{"Caption", "御中"}}), QString()));
    TPropertyClass& a = Label(0);
    ASSERT_EQ(a.DataType, TDataType::tdtString);
    EXPECT_EQ(Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        ASSERT_TRUE(d.rabFixedLabel->isChecked());
        d.chxLinkData->SetFocus();
        DT::Keys::Key(Qt::Key_Space);
        ASSERT_TRUE(d.cbxDataName->isEnabled());
        DT::Choose(d.cbxDataName, d.cbxDataName->IndexOf(QStringLiteral("取引年月日")));
        d.rabDspData->click();
        EXPECT_TRUE(d.chxDataFormat->isVisible()) << "the date's mask is offered";
        EXPECT_TRUE(d.pnlDateFormat->isVisible());
        EXPECT_FALSE(d.pnlNumFormat->isVisible());
        EXPECT_TRUE(d.ipdSample->isVisible()) << "the date sample, not the text one";
        EXPECT_FALSE(d.edtStrSample->isVisible());
        d.chxDataFormat->SetFocus();
        DT::Keys::Key(Qt::Key_Space);
        EXPECT_TRUE(d.cbxDspItemsDate->isEnabled());
        DT::Press(d.btnOK);
    }), 13);
    EXPECT_EQ(a.DataName, QStringLiteral("UD_TRD_YMD"));
    EXPECT_EQ(a.DataType, TDataType::tdtDate);
    EXPECT_EQ(a.SampleData, QStringLiteral("19890203")) << "the date sample as it started";
    EXPECT_FALSE(a.DataFormat.isEmpty()) << "a date mask";
    EXPECT_TRUE(a.ProCaption.isEmpty());
}

// A date item turned into a fixed text without a link keeps the type it
// worked with: the kind, the item and the text change, the type does not.
TEST_F(DesignFormLabel, AFixedTextWithoutLinkKeepsTheWorkingType)
{
    Open(DT::LayoutOf(LabelXml("a", {{"DataName", "UD_TRD_YMD"}, {"SampleData", "20240415"}}), QString()));
    TPropertyClass& a = Label(0);
    ASSERT_EQ(a.DataType, TDataType::tdtDate);
    EXPECT_EQ(Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        ASSERT_TRUE(d.rabDspData->isChecked());
        d.rabFixedLabel->click();
        ASSERT_FALSE(d.chxLinkData->Checked());
        ASSERT_FALSE(d.cbxDataName->isEnabled());
        DT::Retype(d.edtCaption, QStringLiteral("御中"));
        DT::Keys::Key(Qt::Key_Return);
        DT::Press(d.btnOK);
    }), 13);
    EXPECT_TRUE(a.DataName.isEmpty());
    EXPECT_TRUE(a.LinkData.isEmpty());
    EXPECT_EQ(a.ProCaption, QStringLiteral("御中"));
    EXPECT_EQ(a.DataType, TDataType::tdtDate);
}

TEST_F(DesignFormLabel, OneSettingForEveryLabelOfTheSameItem)
{
    Open(DT::LayoutOf(LabelXml("a", {{"DataName", "UD_SLIP_NO"}}) + LabelXml("b", {{"DataName", "UD_SLIP_NO"}, {"SizeTop", "9"}})
                          + LabelXml("c", {{"DataName", "UD_OTLN"}}),
                      QString()));
    TPropertyClass &a = Label(0), &b = Label(1), &c = Label(2);
    Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        EXPECT_TRUE(d.chxSameData->isEnabled());
        DT::Choose(d.cbxAlignment, 2);
        DT::Retype(d.edtEditStyle2, QStringLiteral("様"));
        DT::Keys::Key(Qt::Key_Return);
        d.chxSameData->SetFocus();
        DT::Keys::Key(Qt::Key_Space);
        DT::Press(d.btnOK);
    });
    EXPECT_EQ(a.ProAlignment, TAlignment::taRightJustify);
    EXPECT_EQ(b.ProAlignment, TAlignment::taRightJustify);
    EXPECT_EQ(b.EditStyle, QStringLiteral("%S様"));
    EXPECT_DOUBLE_EQ(b.SizeTop, 9) << "only what was changed";
    EXPECT_EQ(c.ProAlignment, TAlignment::taLeftJustify) << "another item";
}

// The date sample: an impossible or emptied date left by Enter comes back
// as it was on entry with the focus kept; F1 leaves it with its date on
// entry, even when the date typed is impossible; a good date is the new
// sample.
TEST_F(DesignFormLabel, TheDateSampleFallsBackToItsDateOnEntry)
{
    Open(DT::LayoutOf(LabelXml("a", {{"DataName", "UD_TRD_YMD"}, {"SampleData", "20240115"}}), QString()));
    TPropertyClass& a = Label(0);
    auto ymd = [](TaaInputDate* D) { return D->isEntered() ? DateToYmd(D->DateTime()) : 0; };
    auto part = [](TssEdit* Part, const QString& Text) {
        Part->setFocus();
        DT::Keys::Process();
        Part->selectAll();
        if (Text.isEmpty())
            DT::Keys::Key(Qt::Key_Delete);
        else
            DT::Keys::Type(Text);
    };
    auto inDate = [](TFMQBAPDesignFormLabel& D) { return D.ipdSample->isAncestorOf(DT::Keys::Focus()); };
    EXPECT_EQ(Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        TaaInputDate* date = d.ipdSample;
        ASSERT_EQ(ymd(date), 20240115);
        // Entered from outside the date takes its year part first.
        date->SetFocus();
        DT::Keys::Process();
        ASSERT_TRUE(inDate(d));
        struct Case {
            const char* What;
            const char* Month;
            const char* Day;
        };
        const Case bad[] = {{"30 February", "2", "30"}, {"31 April", "4", "31"}, {"no day", "3", ""}};
        for (const Case& c : bad) {
            SCOPED_TRACE(c.What);
            part(date->MonthEdit(), QString::fromLatin1(c.Month));
            part(date->DayEdit(), QString::fromLatin1(c.Day));
            DT::Keys::Key(Qt::Key_Return);
            EXPECT_EQ(ymd(date), 20240115);
            EXPECT_TRUE(inDate(d)) << "the focus stays in the sample";
            EXPECT_EQ(d.lblSample->text(), QStringLiteral("20240115"));
        }
        // Emptied by the keys (the era stays), and emptied altogether.
        for (TssEdit* e : {date->YearEdit(), date->MonthEdit(), date->DayEdit()})
            part(e, QString());
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_EQ(ymd(date), 20240115);
        EXPECT_TRUE(inDate(d));
        date->Clear();
        date->DayEdit()->setFocus();
        DT::Keys::Process();
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_EQ(ymd(date), 20240115);
        EXPECT_TRUE(inDate(d));
        // A good date goes through.
        part(date->DayEdit(), QStringLiteral("20"));
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_FALSE(inDate(d));
        EXPECT_EQ(ymd(date), 20240120);
        EXPECT_EQ(d.Mark(date), 1);
        // F1 from the first part leaves with the date on entry, a good one
        // typed or an impossible one; inside the date it goes part by part.
        for (const char* day : {"25", "31"}) {
            SCOPED_TRACE(day);
            date->SetFocus();
            DT::Keys::Process();
            part(date->MonthEdit(), QStringLiteral("2"));
            part(date->DayEdit(), QString::fromLatin1(day));
            for (int i = 0; i < 3; ++i) {
                DT::Keys::Key(Qt::Key_F1);
                EXPECT_TRUE(inDate(d)) << "part " << i;
            }
            DT::Keys::Key(Qt::Key_F1);
            EXPECT_FALSE(inDate(d));
            EXPECT_EQ(ymd(date), 20240120);
        }
        DT::Press(d.btnOK);
    }), 13);
    EXPECT_EQ(a.SampleData, QStringLiteral("20240120"));
}

// The number sample of one label: a blank or unreadable number left by
// Enter comes back as it was on entry and the focus stays; a number goes
// through.
TEST_F(DesignFormLabel, TheNumberSampleFallsBackToItsValueOnEntry)
{
    Open(DT::LayoutOf(LabelXml("a", {{"DataName", "UD_TRD_GAK"}, {"SampleData", "250"}}), QString()));
    TPropertyClass& a = Label(0);
    Run({&a}, [&](TFMQBAPDesignFormLabel& d) {
        ASSERT_TRUE(d.edtNumSample->isVisible());
        for (const char* typed : {"", "-", "."}) {
            SCOPED_TRACE(std::string("typed \"") + typed + "\"");
            DT::Retype(d.edtNumSample, QString::fromLatin1(typed));
            DT::Keys::Key(Qt::Key_Return);
            EXPECT_EQ(d.edtNumSample->Text(), QStringLiteral("250"));
            EXPECT_EQ(DT::Keys::Focus(), d.edtNumSample);
        }
        DT::Retype(d.edtNumSample, QStringLiteral("-1234.5"));
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_NE(DT::Keys::Focus(), d.edtNumSample);
        EXPECT_EQ(d.lblSample->text(), QStringLiteral("-1234.5"));
        DT::Press(d.btnOK);
    });
    EXPECT_EQ(a.SampleData, QStringLiteral("-1234.5"));
}

// Over several number labels the sample field shows the first one's; left
// blank, each label keeps its own (an empty one stays empty); typed, every
// label takes it. One label alone stores what was typed.
TEST_F(DesignFormLabel, ABlankedNumberSampleOfSeveralLabelsKeepsEachOwn)
{
    struct Case {
        const char* Typed;
        std::array<const char*, 3> Kept;
    };
    for (const Case& c : {Case{"", {"250", "", "7"}}, Case{"31", {"31", "31", "31"}}}) {
        SCOPED_TRACE(std::string("typed \"") + c.Typed + "\"");
        Open(DT::LayoutOf(LabelXml("a", {{"DataName", "UD_TRD_GAK"}, {"SampleData", "250"}})
                              + LabelXml("b", {{"DataName", "UD_TRD_GAK"}})
                              + LabelXml("c", {{"DataName", "UD_TRD_GAK"}, {"SampleData", "7"}}),
                          QString()));
        std::vector<TPropertyClass*> labels{&Label(0), &Label(1), &Label(2)};
        Run(labels, [&](TFMQBAPDesignFormLabel& d) {
            ASSERT_TRUE(d.edtNumSample->isVisible());
            EXPECT_EQ(d.edtNumSample->Text(), QStringLiteral("250"));
            DT::Retype(d.edtNumSample, QString::fromLatin1(c.Typed));
            DT::Keys::Key(Qt::Key_Return);
            DT::Press(d.btnOK);
        });
        for (std::size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(labels[i]->SampleData, QString::fromLatin1(c.Kept[i])) << "label " << i;
    }
    TPropertyClass& b = Label(1);
    Run({&b}, [&](TFMQBAPDesignFormLabel& d) {
        DT::Retype(d.edtNumSample, QStringLiteral("4096"));
        DT::Keys::Key(Qt::Key_Return);
        DT::Press(d.btnOK);
    });
    EXPECT_EQ(b.SampleData, QStringLiteral("4096"));
}
