#include "platform/vcl/QtTexts.h"

#include "support/WidgetFixture.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

class QtTexts : public WidgetFixture {};

// The file dialog a user saves a preview with, and the standard buttons,
// are in Japanese once the program has loaded Qt's texts (the set-up
// installs them).
TEST_F(QtTexts, QtsOwnDialogsSpeakJapanese)
{
    QTranslator* texts = InstallQtJapaneseTexts();
    ASSERT_NE(texts, nullptr) << "Qt's Japanese texts are not installed (scripts/setup installs them)";
    const QString saveAs = QCoreApplication::translate("QFileDialog", "Save As");
    const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    QString cancel = box.button(QDialogButtonBox::Cancel)->text();
    QCoreApplication::removeTranslator(texts);
    delete texts;
    EXPECT_NE(saveAs, QStringLiteral("Save As"));
    EXPECT_NE(lookIn, QStringLiteral("Look in:"));
    EXPECT_NE(cancel.remove(QLatin1Char('&')), QStringLiteral("Cancel"));
}

} // namespace
