#pragma once
// The values behind the controls of the toolbox's resize, tuning, filtering and effects
// pages: what a typed text means, what a stored memory may select, and the texts the pages
// show; and the two small steps all four pages take with their controls.
class CComboBox;
class CSliderCtrl;
class CString;

enum
{
    // Widths and heights the resize page hands on; the project reader takes no larger picture.
    ToolBoxMaxSide = 4000,
    // Rotation in tenths of a degree, either way.
    ToolBoxMaxRotation = 3600
};

// A size field's text as a whole number; anything else (empty, partial, trailing
// characters, out of the int range) counts as 0.
int ParseSizeField(const char* text);
// A side the resize page may use: 1..ToolBoxMaxSide.
bool IsUsableSide(int side);
// The other side with the aspect ratio kept: trunc(side x ratio), 0 when that leaves the int
// range.
int KeptAspectSide(int side, double ratio);
// The rotation text in tenths of a degree: trunc(value x 10) of the decimal value (comma or
// point), clamped to -ToolBoxMaxRotation..ToolBoxMaxRotation. A text that is not a number
// reads as 1 degree, "0" as 0.
int RotationFromText(const char* text);
// Tenths of a degree as the rotation field shows them: 455 -> "45.5".
void FormatRotation(CString* out, int tenths);
// A slider value as its text: "%d" and " %".
void FormatPercent(CString* out, int value);
// "<original> W x H, <new> w x h".
void FormatSizeInfo(CString* out, const char* originalLabel, int docWidth, int docHeight, const char* newLabel,
                    int width, int height);
// A stored toolbox memory: value when it lies in 0..highest, else 0.
int ClampToolBoxMemory(int value, int highest);

// A value slider back to lowest..highest at 0, without ticks (nothing before it exists).
void ResetValueSlider(CSliderCtrl& slider, int lowest, int highest);
// A drop-down list of the texts firstText.. of a dialog section, selection chosen.
void FillTextList(CComboBox& list, int section, int firstText, int count, int selection);
