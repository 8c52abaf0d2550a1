#pragma once
// What a string grid shows where it has the focus, for the walk probe
// (platform/vcl/WalkProbe.h): the cells of its current row that are in
// view (columns of no width left out), separated by tabs. The programs
// install it at their start beside the probe.
#include <QString>

class TssStringGrid;

QString GridWalkText(const TssStringGrid& Grid);
void InstallGridWalkText();
