#pragma once

class CPicture;
class CImageFilter;

// What the toolbox's effects, filtering and tuning pages compute on every change of a control:
// the working picture W is made a copy of the backup picture B again and then changed. No
// window is involved; the pages only read their controls and call these.
//
// Each function does nothing when W or B has no pixels or when the two differ in width,
// height or row stride (the pages keep them equal on these pages). Each returns false when
// the imaging library could not have the memory its part needs; W is then a copy of B.

// Effect kinds of the effects page, in the order of its radio buttons.
enum ToolboxEffectKind
{
    EFFECT_GREYSCALE = 0,
    EFFECT_NEGATIVE = 1,
    EFFECT_ART_MEDIA = 2,
    EFFECT_ARTISTIC = 3,
    EFFECT_GEOMETRIC = 4
};

// Filter kinds of the filtering page, and its blur kinds.
enum ToolboxFilterKind
{
    FILTER_SHARPEN = 0,
    FILTER_SOFTEN = 1,
    FILTER_BLUR = 2,
    FILTER_GAMMA = 3,
    FILTER_ANTIALIAS = 4
};

enum ToolboxBlurKind
{
    BLUR_AVERAGE = 0,
    BLUR_GAUSSIAN = 1,
    BLUR_ZOOM = 2,
    BLUR_RADIAL = 3
};

// The eleven sliders of the tuning page.
struct TuningValues
{
    int contrast;    // -100..100
    int brightness;  // -100..100
    int saturation;  // -100..100
    int highlight;   // 0..100
    int shadow;      // 0..100
    int light;       // -100..100
    int glow;        // 0..100
    int sunlight;    // -100..100
    int red;         // -100..100
    int green;       // -100..100
    int blue;        // -100..100
};

// Effect of the given kind and list entry at strength 0..100, then B blended back in by the
// transparency percent. filter is the page's CImageFilter; its target becomes W.
bool ApplyEffectTable(CImageFilter& filter, CPicture& W, const CPicture& B, int kind, int entry, int strength,
                      int transparency);

// Filter of the given kind (blur kind for FILTER_BLUR) at strength 0..100; strength 0 leaves
// the copy of B.
bool ApplyFilterTable(CPicture& W, const CPicture& B, int filter, int blur, int strength);

// Contrast, brightness and saturation through the imaging library, then the tone controls.
bool ApplyTuning(CPicture& W, const CPicture& B, const TuningValues& values);
