#pragma once
// The program's forms in the order they were created. A form joins the list
// in its constructor and leaves it in its destructor.
#include <vector>

class TForm;

const std::vector<TForm*>& FormsInCreationOrder();
