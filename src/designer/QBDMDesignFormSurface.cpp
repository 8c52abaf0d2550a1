// The data module's side of the design surface: the property objects of the
// placed items, which the module owns and lists by kind.
#include "designer/QBDMDesignForm.h"

#include <algorithm>

TPropertyClass* TFmQBDMDesignForm::NewItemProperty(TKndControl Kind)
{
    FOwnedItems.push_back(std::make_unique<TPropertyClass>());
    TPropertyClass* p = FOwnedItems.back().get();
    p->KndControl = Kind;
    (Kind == TKndControl::kcShape ? ShapeList : LabelList).push_back(p);
    return p;
}

void TFmQBDMDesignForm::FreeItemProperty(TPropertyClass* P)
{
    if (!P)
        return;
    for (auto* list : {&LabelList, &ShapeList, &GrabLabels, &GrabShapes})
        list->erase(std::remove(list->begin(), list->end(), P), list->end());
    auto it = std::find_if(FOwnedItems.begin(), FOwnedItems.end(), [P](const auto& u) { return u.get() == P; });
    if (it != FOwnedItems.end())
        FOwnedItems.erase(it);
}
