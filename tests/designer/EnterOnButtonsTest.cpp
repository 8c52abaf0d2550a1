// The designer's dialogs whose Enter goes from field to field go on from
// their buttons too: only Space (or a click) presses OK, ｷｬﾝｾﾙ or another
// button.
#include "DesignDialogFixture.h"

#include "designer/QBAPDesignForm.h"
#include "designer/QBAPDesignFormCommon.h"
#include "designer/QBAPDesignFormLabel.h"
#include "designer/QBAPDesignFormShape.h"
#include "designer/QBSLDesignForm.h"
#include "designer/QBWNDesignFormGuide.h"
#include "designer/QBWNDesignFormNamed.h"
#include "support/EnterOnButtons.h"

namespace DT = DesignDialogTest;

// Adds to the fixture a way to show dialogs that take their content from an open layout through
// Execute.
class DesignEnterOnButtons : public DT::Fixture {
protected:
    // A dialog opened by its Execute on the layout, left shown when
    // Execute returns.
    template <class T, class... A>
    std::function<std::unique_ptr<QWidget>()> Opened(A... Args)
    {
        // Args are copied into the closure, since it runs only after Opened has returned; F is
        // looked up at that later call, so the layout has to be open by then.
        return [this, Args...]() -> std::unique_ptr<QWidget> {
            auto d = std::make_unique<T>(nullptr);
            // Merely showing the form lets Execute return at once, with the dialog still on screen
            // for the keys to come.
            T::SetShowModalFunc([](T* Form) { Form->show(); });
            d->Execute(F.get(), Args...);
            // The replacement belongs to the class T, not to this one dialog, so it is taken off
            // again before the dialog is handed over.
            T::SetShowModalFunc(nullptr);
            return d;
        };
    }
};

TEST_F(DesignEnterOnButtons, EnterGoesOnFromTheButtonsAndSpacePressesThem)
{
    // One label and one shape, so that the dialogs for each have an item to work on.
    Open(DT::LayoutOf(DT::Ctl("Label", {{"Name", "a"}, {"SizeLeft", "0"}, {"SizeTop", "2"}, {"SizeWidth", "30"},
                                         {"SizeHeight", "5"}, {"Parent", "rbPageHeader"}}),
                      DT::Ctl("Shape", {{"Name", "s"}, {"SizeLeft", "5"}, {"SizeTop", "2"}, {"SizeWidth", "30"},
                                         {"SizeHeight", "10"}, {"Parent", "rbPageHeader"}, {"Shape", "qrsRectangle"}})));
    // Taken after Open, because Label and Shape index into the lists of the layout in F.
    const std::vector<TPropertyClass*> labels{&Label(0)}, shapes{&Shape(0)};
    ExpectEnterWalksOverButtons({
        {"TFMQBWNDesignFormNamed", ShowForEnterOnButtons<TFMQBWNDesignFormNamed>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBWNDesignFormGuide", ShowForEnterOnButtons<TFMQBWNDesignFormGuide>, {"btnClose"}, "btnClose"},
        {"TFMQBSLDesignForm", ShowForEnterOnButtons<TFMQBSLDesignForm>, {"btnDspSetting", "btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBAPDesignForm", Opened<TFMQBAPDesignForm>(), {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBAPDesignFormLabel", Opened<TFMQBAPDesignFormLabel>(labels), {"btnDetail", "btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBAPDesignFormCommon", ShowForEnterOnButtons<TFMQBAPDesignFormCommon>, {"btnOK", "btnCancel"}, "btnCancel"},
        {"TFMQBAPDesignFormShape", Opened<TFMQBAPDesignFormShape>(shapes), {"btnPenColor", "btnDetail", "btnOK", "btnCancel"}, "btnCancel"},
    });
}
