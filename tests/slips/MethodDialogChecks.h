#pragma once
// Checks of the input-method dialogs shared by the slips' and the stock
// slips' tests.
#include "platform/vcl/StdCtrls.h"
#include "shell/TFMWGPR_011.h"
#include "slips/QBMENUSLIP1.h"

#include <QLabel>
#include <gtest/gtest.h>

// The message line of a shown method dialog starts with the heart picture
// of the program folder (the heart the guide lines draw when it has none):
// shown, inside the line, before its text and beside it.
inline void ExpectMessageLinePicture(TFMQBMENUIPSLIPBase* D)
{
    auto* picture = dynamic_cast<QLabel*>(D->FindComponent(QStringLiteral("imgHeart")));
    ASSERT_NE(picture, nullptr) << "no picture on the message line";
    ASSERT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              TWGPR_HeartPicture().toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->parentWidget(), D->lblMessage->parentWidget());
    const QRect p = picture->geometry(), m = D->lblMessage->geometry();
    EXPECT_TRUE(picture->parentWidget()->rect().contains(p));
    EXPECT_LE(p.right(), m.left()) << "before the text";
    EXPECT_TRUE(p.top() < m.bottom() && m.top() < p.bottom()) << "on the text's line";
}
