/*
 * Turns typed text into numbers and numbers into display text for the toolbox pages, and sets up
 * their sliders and lists. The parsers return a fallback or a limited value instead of reporting
 * an error, so callers check the result: a size of 0 from ParseSizeField is one that IsUsableSide
 * rejects.
 */
#include "editor/toolbox/ToolBoxPageValues.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/DecimalText.h"
#include "editor/app/LanguageText.h"
#include "editor/export/DialogTexts.h"
#include "framework/CComboBox.h"
#include "framework/CSliderCtrl.h"
#include "framework/CString.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>

int ParseSizeField(const char* text)
{
    if (!text)
        return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    if (!*text)
        return 0;
    char* end = nullptr;
    // strtoll sets errno only on failure, so an old value must be cleared first.
    errno = 0;
    const long long value = strtoll(text, &end, 10);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    // "12 " passes as 12, but "12a" and text without digits give 0. A negative number is returned
    // as it is.
    if (errno != 0 || end == text || (end && *end) || value < INT_MIN || value > INT_MAX)
        return 0;
    return (int)value;
}

bool IsUsableSide(int side)
{
    return side >= 1 && side <= ToolBoxMaxSide;
}

// A side of 801 at ratio 0.75 gives 600. The negated test also rejects a NaN, which fails every
// comparison, before the cast.
int KeptAspectSide(int side, double ratio)
{
    const double value = side * ratio;
    if (!(value > (double)INT_MIN && value < (double)INT_MAX))
        return 0;
    return (int)value;
}

// "45,5" gives 455, and 400 degrees is limited to 3600.
int RotationFromText(const char* text)
{
    double degrees = 0.0;
    ParseDecimal(text ? text : "", &degrees);
    const double tenths = degrees * 10.0;
    // Clamped as a double: the product of a long number would not fit an int.
    if (tenths <= -ToolBoxMaxRotation)
        return -ToolBoxMaxRotation;
    if (tenths >= ToolBoxMaxRotation)
        return ToolBoxMaxRotation;
    return (int)tenths;
}

void FormatRotation(CString* out, int tenths)
{
    FormatDecimal(out, tenths / 10.0, 1);
}

void FormatPercent(CString* out, int value)
{
    out->Format("%d %%", value);
}

void FormatSizeInfo(CString* out, const char* originalLabel, int docWidth, int docHeight, const char* newLabel,
                    int width, int height)
{
    CString dw, dh, w, h;
    FormatDecimal(&dw, docWidth, 0);
    FormatDecimal(&dh, docHeight, 0);
    FormatDecimal(&w, width, 0);
    FormatDecimal(&h, height, 0);
    // The casts are needed because a variable argument list does not convert a CString to a
    // character pointer.
    out->Format("%s %s x %s, %s %s x %s", originalLabel ? originalLabel : "", (const char*)dw, (const char*)dh,
                newLabel ? newLabel : "", (const char*)w, (const char*)h);
}

// An out-of-range value falls back to 0, not to the nearest limit: 7 with highest 5 gives 0.
int ClampToolBoxMemory(int value, int highest)
{
    return value >= 0 && value <= highest ? value : 0;
}

void ResetValueSlider(CSliderCtrl& slider, int lowest, int highest)
{
    if (!slider.m_hWnd)
        return;
    // The range is set before the position, because a trackbar limits positions to its current
    // range.
    slider.SetRange(lowest, highest);
    slider.ClearTics();
    // Some trackbars move the thumb on a range change only when they clamp the position,
    // and ignore a position they already hold: a position elsewhere first places the thumb.
    slider.SetPos(lowest != 0 ? lowest : highest);
    slider.SetPos(0);
}

void FillTextList(CComboBox& list, int section, int firstText, int count, int selection)
{
    // Emptying the list first lets it be filled repeatedly without duplicates.
    list.ResetContent();
    for (int i = 0; i < count; ++i)
        list.AddString(DialogTexts::Text(section, firstText + i));
    list.SetCurSel(selection);
}
