#pragma once
// The always-ticked sample box in the caption of a style selection's item
// group, "印刷項目(印刷する項目に□印)": it shows the mark the boxes below
// take and cannot be cleared.
class QGroupBox;
class QString;
class TComponent;
class TssCheckBox;

// Sets Group's caption and places the sample box into its gap, between "に"
// and "印"; the gap is widened by a half-width blank when the font's
// full-width "Ｗ" is not wider than the box. Box: the group's sample box
// from an earlier call, or null to make one named Name owned by Owner.
// Returns the box.
TssCheckBox* PlaceCaptionSampleTick(QGroupBox* Group, TssCheckBox* Box, TComponent* Owner, const QString& Name);
