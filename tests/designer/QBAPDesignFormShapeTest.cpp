// The shape property dialog typed as a user does: edges of one or several
// shapes, line and hatch, the sample, the checks of OK.
#include "DesignDialogFixture.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssLabel.h"
#include "designer/QBAPDesignFormShape.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RadioButton.h"
#include "report/ssquickrpt.h"

namespace DT = DesignDialogTest;

namespace {

// Left, Top, Width and Height are passed as text and go in unchanged as the shape's stored sizes.
// They are relative to the left margin and the band, so Left "5" shows in the dialog as 15.00 once
// the margin of 10 is added.
QString ShapeXml(const char* Name, const char* Left, const char* Top, const char* Width, const char* Height,
                 const char* Parent = "rbPageHeader", const char* Kind = "qrsRectangle",
                 std::vector<std::pair<const char*, const char*>> More = {})
{
    std::vector<std::pair<const char*, const char*>> v{{"Name", Name},     {"SizeLeft", Left},  {"SizeTop", Top},
                                                       {"SizeWidth", Width}, {"SizeHeight", Height}, {"Parent", Parent},
                                                       {"Shape", Kind}};
    // More goes in after the fixed attributes, so a test can add pen or brush settings without
    // repeating the geometry.
    v.insert(v.end(), More.begin(), More.end());
    return DT::Ctl("Shape", v);
}

} // namespace

// Adds to the fixture one way of running the dialog, so that a test supplies only the shapes and
// the user's actions.
class DesignFormShape : public DT::Fixture {
protected:
    // User acts on the dialog while Execute is running, and Execute's result comes back through
    // ret: 13 after an accepted OK, 3 after Cancel. User has to end by closing the dialog. The
    // dialog is destroyed on return, so its controls can be checked only inside User, while the
    // shapes can be checked afterwards.
    Word Run(const std::vector<TPropertyClass*>& Shapes, const std::function<void(TFMQBAPDesignFormShape&)>& User)
    {
        TFMQBAPDesignFormShape d(nullptr);
        Word ret = 0;
        RunModal(&d, [&] { User(d); }, [&] { ret = d.Execute(F.get(), Shapes); });
        return ret;
    }
};

TEST_F(DesignFormShape, EdgesOfSeveralShapes)
{
    // With the margin of 10, a spans 15 to 45 and b spans 25 to 45: the left edges differ, but the
    // right edges and tops agree. c sits in another band, for the last case.
    Open(DT::LayoutOf(QString(), ShapeXml("a", "5", "2", "30", "10") + ShapeXml("b", "15", "2", "20", "10")
                                     + ShapeXml("c", "0", "1", "50", "4", "rbPageFooter")));
    // A zoom other than 100 is needed here, or the check that it is restored would pass even if
    // the dialog never touched it.
    F->qckRep->SetZoom(150);
    TPropertyClass &a = Shape(0), &b = Shape(1), &c = Shape(2);
    // Different left edges: blank; left blank it keeps each shape's own.
    EXPECT_EQ(Run({&a, &b}, [&](TFMQBAPDesignFormShape& d) {
        EXPECT_TRUE(d.edtSizeLeft->Text().isEmpty());
        EXPECT_EQ(d.edtSizeTop->Text(), QStringLiteral("14.50")) << "band top 12.5 + 2";
        EXPECT_EQ(d.edtSizeRight->Text(), QStringLiteral("45.00")) << "margin 10 + 5 + 30";
        EXPECT_EQ(F->qckRep->Zoom(), 100) << "geometry at zoom 100 while open";
        EXPECT_FALSE(d.rabOval->isEnabled());
        EXPECT_TRUE(d.rabRect->isChecked());
        // Return in the blank field sends it through the same entry step as a typed value. Blank
        // must mean "leave alone" and not 0, or both shapes would lose their own left edge.
        d.edtSizeLeft->SetFocus();
        DT::Keys::Key(Qt::Key_Return);
        DT::Press(d.btnOK);
    }), 13);
    EXPECT_EQ(F->qckRep->Zoom(), 150) << "restored";
    EXPECT_DOUBLE_EQ(a.SizeLeft, 5);
    EXPECT_DOUBLE_EQ(b.SizeLeft, 15);
    EXPECT_DOUBLE_EQ(a.SizeWidth, 30) << "the right edge was not touched";

    // 20.00 from the paper's edge for both; the right edge at 60 gives each
    // the width that ends there.
    Run({&a, &b}, [&](TFMQBAPDesignFormShape& d) {
        DT::Retype(d.edtSizeLeft, QStringLiteral("20"));
        DT::Keys::Key(Qt::Key_Return);
        DT::Retype(d.edtSizeRight, QStringLiteral("60"));
        DT::Keys::Key(Qt::Key_Return);
        DT::Press(d.btnOK);
    });
    // Stored values are relative to the margin: 20 - 10 = 10 for the left edge, and 60 - 20 = 40
    // for the width.
    EXPECT_DOUBLE_EQ(a.SizeLeft, 10);
    EXPECT_DOUBLE_EQ(b.SizeLeft, 10);
    EXPECT_DOUBLE_EQ(a.SizeWidth, 40);
    EXPECT_DOUBLE_EQ(b.SizeWidth, 40);
    F->qckRep->SetZoom(100);
    EXPECT_EQ(a.ProLeft, F->GetShapeProLeft(10)) << "pixels at zoom 100";

    // Different bands: top and bottom grey and never written.
    const double top = c.SizeTop;
    Run({&a, &c}, [&](TFMQBAPDesignFormShape& d) {
        EXPECT_FALSE(d.edtSizeTop->isEnabled());
        EXPECT_EQ(d.edtSizeBottom->Color(), 0xEEEEEE);
        EXPECT_TRUE(d.edtSizeTop->Text().isEmpty());
        DT::Press(d.btnOK);
    });
    EXPECT_DOUBLE_EQ(c.SizeTop, top);
}

TEST_F(DesignFormShape, ARightEdgeMayMeetAShapesLeftEdgeButNotPassIt)
{
    Open(DT::LayoutOf(QString(), ShapeXml("a", "5", "2", "30", "10") + ShapeXml("b", "25", "2", "20", "10")));
    TPropertyClass &a = Shape(0), &b = Shape(1);
    // Set inside the callback and checked after Run, when the dialog no longer exists.
    bool open = false;
    QWidget* focus = nullptr;
    EXPECT_EQ(Run({&a, &b}, [&](TFMQBAPDesignFormShape& d) {
        // 30: right of a's left (15) but left of b's left edge (35).
        DT::Retype(d.edtSizeRight, QStringLiteral("30"));
        DT::Keys::Key(Qt::Key_Return);
        DT::Press(d.btnOK);
        // Has to be read before Cancel is pressed, as it shows that the refused OK left the dialog
        // open.
        open = d.isVisible();
        focus = DT::Keys::Focus();
        EXPECT_EQ(focus, d.edtSizeRight);
        DT::Press(d.btnCancel);
    }), 3);
    EXPECT_TRUE(open);
    EXPECT_DOUBLE_EQ(b.SizeWidth, 20);
    // 35, on b's left edge, leaves b as wide as nothing: taken
    EXPECT_EQ(Run({&a, &b}, [&](TFMQBAPDesignFormShape& d) {
        DT::Retype(d.edtSizeRight, QStringLiteral("35"));
        DT::Keys::Key(Qt::Key_Return);
        DT::Press(d.btnOK);
    }), 13);
    // Both widths are measured to the shared right edge: 35 - 15 = 20 for a, and 35 - 35 = 0 for
    // b.
    EXPECT_DOUBLE_EQ(a.SizeWidth, 20);
    EXPECT_DOUBLE_EQ(b.SizeWidth, 0);
    // One shape: a right edge left of the left edge goes to the left edge;
    // on the left edge it is taken.
    EXPECT_EQ(Run({&a}, [&](TFMQBAPDesignFormShape& d) {
        DT::Retype(d.edtSizeRight, QStringLiteral("12"));
        DT::Keys::Key(Qt::Key_Return);
        DT::Press(d.btnOK);
        EXPECT_EQ(DT::Keys::Focus(), d.edtSizeLeft);
        DT::Retype(d.edtSizeRight, QStringLiteral("15"));
        DT::Keys::Key(Qt::Key_Return);
        DT::Press(d.btnOK);
    }), 13);
    EXPECT_DOUBLE_EQ(a.SizeWidth, 0);
}

TEST_F(DesignFormShape, LineStyleAndWidthFollowEachOther)
{
    Open(DT::LayoutOf(QString(), ShapeXml("a", "5", "2", "30", "10", "rbPageHeader", "qrsRectangle",
                                          {{"PenWidth", "3"}, {"BrushStyle", "bsClear"}, {"BrushColor", "255"}})));
    TPropertyClass& a = Shape(0);
    // A stored colour that differs from the white swatch. If OK copied the swatch back, the check
    // for 255 at the end would fail.
    a.ProBrushColor = 255;
    Run({&a}, [&](TFMQBAPDesignFormShape& d) {
        EXPECT_EQ(d.cbxBrushStyle->Text(), QStringLiteral("網掛けなし"));
        EXPECT_EQ(d.pnlBrushColor->Color(), 0xFFFFFF) << "no hatch: a white swatch";
        EXPECT_FALSE(d.btnBrushColor->isEnabled());
        // A dash with width 3: the width becomes 1.
        d.cbxPenStyle->SetFocus();
        DT::Keys::Process();
        // Setting the index only selects the dash; the width is checked after Return has gone to
        // the focused combo box.
        d.cbxPenStyle->SetItemIndex(1);
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_EQ(d.edtPenWidth->Text(), QStringLiteral("1"));
        // A width of 0 is put back and keeps the focus.
        DT::Retype(d.edtPenWidth, QStringLiteral("0"));
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_EQ(DT::Keys::Focus(), d.edtPenWidth);
        EXPECT_EQ(d.edtPenWidth->Text(), QStringLiteral("1"));
        // Width 2 while dotted: the style becomes solid.
        d.cbxPenStyle->SetItemIndex(2);
        DT::Retype(d.edtPenWidth, QStringLiteral("2"));
        DT::Keys::Key(Qt::Key_Return);
        EXPECT_EQ(d.cbxPenStyle->Text(), QStringLiteral("実線"));
        EXPECT_EQ(d.shpSample->Pen().Width, 2);
        // A circle only changes the sample.
        d.rabOval->setEnabled(true);
        d.rabOval->click();
        EXPECT_EQ(d.shpSample->Shape(), TssShapeType::stEllipse);
        DT::Press(d.btnOK);
    });
    EXPECT_EQ(a.ProPenStyle, TPenStyle::psSolid);
    EXPECT_EQ(a.ProPenWidth, 2);
    // The ellipse reached the sample but not the shape, even though OK was accepted.
    EXPECT_EQ(a.ProShapeType, TssShapeType::stRectangle);
    EXPECT_EQ(a.ProBrushColor, 255) << "the untouched swatch writes nothing";
    EXPECT_EQ(a.ProBrushStyle, TBrushStyle::bsClear);
    // A colour chosen is written.
    TFMQBAPDesignFormShape::SetColorFunc([](TColor& C) {
        C = 0x00FF00;
        return true;
    });
    Run({&a}, [&](TFMQBAPDesignFormShape& d) {
        DT::Press(d.btnPenColor);
        EXPECT_EQ(d.shpSample->Pen().Color, 0x00FF00);
        DT::Press(d.btnOK);
    });
    TFMQBAPDesignFormShape::SetColorFunc(nullptr);
    EXPECT_EQ(a.ProPenColor, 0x00FF00);
}

TEST_F(DesignFormShape, EdgesOutsideTheirBandKeepTheDialogOpen)
{
    Open(DT::LayoutOf(QString(), ShapeXml("a", "5", "2", "30", "10")));
    TPropertyClass& a = Shape(0);
    // The footer ends at 12.5 + 80 + 5 × 8.5 + 40 = 175.
    Run({&a}, [&](TFMQBAPDesignFormShape& d) {
        // Past the limit by 0.01, the smallest step that two decimals can show. The same margin is
        // used for the top, 12.49 against 12.5.
        DT::Retype(d.edtSizeBottom, QStringLiteral("175.01"));
        DT::Keys::Key(Qt::Key_Return);
        DT::Press(d.btnOK);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(DT::Keys::Focus(), d.edtSizeBottom);
        DT::Retype(d.edtSizeTop, QStringLiteral("12.49"));
        DT::Keys::Key(Qt::Key_Return);
        DT::Press(d.btnOK);
        EXPECT_EQ(DT::Keys::Focus(), d.edtSizeTop) << "above the top margin";
        DT::Retype(d.edtSizeTop, QStringLiteral("20"));
        DT::Retype(d.edtSizeBottom, QStringLiteral("175"));
        DT::Keys::Key(Qt::Key_Return);
        DT::Press(d.btnOK);
    });
    // 20 - 12.5 = 7.5 from the band's top, and 175 - 20 = 155 high. A bottom edge exactly on the
    // limit is accepted, so a header shape may reach down to the end of the footer.
    EXPECT_DOUBLE_EQ(a.SizeTop, 7.5);
    EXPECT_DOUBLE_EQ(a.SizeHeight, 155);
}
