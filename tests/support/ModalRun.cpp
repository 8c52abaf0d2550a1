#include "support/ModalRun.h"

#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"

#include <QTimer>

void RunModal(TForm* Form, std::function<void()> User, const std::function<void()>& Exec)
{
    QTimer::singleShot(0, Form, [Form, User = std::move(User)] {
        EXPECT_TRUE(WaitForWindowActive(Form));
        FlushScreenEvents();
        User();
        if (Form->isVisible())
            Form->Close();
    });
    Exec();
}
