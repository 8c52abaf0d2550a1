/*
 * Checks loading bitmaps by name from a library: known names in both sizes, names it does not
 * have, and the library being gone. The outcome of a load is kept between calls, so the last test,
 * which removes the library, also installs it again and drops the kept failure before it ends.
 */
#include "controls/ssResourceBitmap.h"
#include "platform/maker/Library.h"
#include "util/ssCommonFolder.h"

#include <gtest/gtest.h>

TEST(ssResourceBitmapTest, NamesOfTheMessageBarLoadInBothSizes)
{
    for (const QString& name : ResourceBitmapNames()) {
        const QImage img = LoadResourceBitmap(name);
        ASSERT_FALSE(img.isNull()) << name.toStdString();
        // A name ending in 2 is the 32 pixel bitmap, any other the 16 pixel one.
        const bool large = name.endsWith(u'2');
        EXPECT_EQ(img.height(), large ? 32 : 16) << name.toStdString();
        EXPECT_TRUE(img.hasAlphaChannel()) << "drawn on a transparent ground";
    }
    // Resource names compare without regard to case, as the loader's did.
    EXPECT_FALSE(LoadResourceBitmap(QStringLiteral("ssMsgBarHeart")).isNull());
}

TEST(ssResourceBitmapTest, UnknownOrEmptyNamesGiveNoBitmap)
{
    EXPECT_TRUE(LoadResourceBitmap(QString()).isNull());
    EXPECT_TRUE(LoadResourceBitmap(QStringLiteral("SSMSGBARCLUB")).isNull());
}

TEST(ssResourceBitmapTest, MissingLibraryGivesNoBitmapWithoutError)
{
    ASSERT_FALSE(LoadResourceBitmap(QStringLiteral("SSMSGBARHEART")).isNull());
    const QString bin = GetCommonFolderObject()->BinFolder();
    FreeResourceBitmapLibrary();
    ASSERT_TRUE(UninstallLibrary(bin, QStringLiteral("Quenbar.DLL")));
    EXPECT_TRUE(LoadResourceBitmap(QStringLiteral("SSMSGBARHEART")).isNull());
    // The failed load is kept: the library is not looked for on every call.
    InstallResourceBitmapLibrary(bin);
    EXPECT_TRUE(LoadResourceBitmap(QStringLiteral("SSMSGBARHEART")).isNull());
    // Forgets the failed load, so the next call looks for the library again.
    FreeResourceBitmapLibrary();
    EXPECT_FALSE(LoadResourceBitmap(QStringLiteral("SSMSGBARHEART")).isNull());
}
