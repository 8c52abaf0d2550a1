// The walk probe lists what each named control of the active window shows,
// the captions of its buttons included, so that a walk can read a function
// key back; a key without a caption is not offered and not listed.
#include "controls/ssButtons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/WalkProbe.h"
#include "support/WidgetFixture.h"

#include <QTemporaryDir>

class WalkProbeFieldsTest : public WidgetFixture {};

TEST_F(WalkProbeFieldsTest, TheProbeListsTheCaptionOfEachOfferedButton)
{
    TForm f(nullptr);
    f.SetClientSize(300, 100);
    auto* offered = new TssButton(&f, &f);
    offered->SetName(QStringLiteral("btnF8"));
    offered->SetBounds(0, 0, 100, 40);
    offered->SetCaption(QStringLiteral("買掛残高"));
    auto* blank = new TssButton(&f, &f);
    blank->SetName(QStringLiteral("btnF9"));
    blank->SetBounds(110, 0, 100, 40);
    blank->SetCaption(QString());
    ShowActive(&f);
    Process();

    QTemporaryDir dir;
    TWalkProbe probe(dir.filePath(QStringLiteral("probe")));
    const QStringList lines = probe.Status(true).split(QLatin1Char('\n'));
    const QStringList f8 = lines.filter(QStringLiteral("field.btnF8="));
    ASSERT_EQ(f8.size(), 1) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(f8.first().contains(QStringLiteral("買掛残高"))) << f8.first().toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("field.btnF9")).isEmpty());
}
