#include "player/PlayerLayout.h"

#include "engine/MorphDocument.h"
#include "engine/Sequence.h"

#include <limits.h>

namespace
{
// The percent factor is a float constant, but the products are taken in double: an
// exact product such as 50 % of 100 frames then lands just below 50 and truncates to
// 49, the same rule that makes 100 % of T frames give T - 1.
const float kPercent = 0.01f;

double PercentOf(int amount, float value)
{
    return (double)amount * (double)value * (double)kPercent;
}

int FrameCount(const MorphDocument& doc, int sequence)
{
    const Sequence* seq = doc.GetSequence(sequence);
    return seq && seq->m_nFrames > 0 ? seq->m_nFrames : 1;
}

int ClampInt(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
} // namespace

PicturePlacement FitPicture(int cw, int ch, int refWidth, int refHeight)
{
    PicturePlacement p = FitInside(cw - 2 * PictureMargin, ch - ToolbarHeight - 2 * PictureMargin, refWidth, refHeight);
    p.x = (cw - p.width) / 2;
    p.y = (ch - p.height - ToolbarHeight) / 2;
    return p;
}

PicturePlacement FitInside(int availW, int availH, int refWidth, int refHeight)
{
    PicturePlacement p;
    if (refWidth < 1)
        refWidth = 1;
    if (refHeight < 1)
        refHeight = 1;
    // A width of zero or less makes the width the limit, which hides the picture,
    // instead of a division by zero or a picture wider than the window.
    if (availH > 0 && (availW <= 0 || (double)refHeight / availH < (double)refWidth / availW))
    {
        p.width = availW;
        p.height = (int)((long long)refHeight * availW / refWidth);
    }
    else
    {
        p.height = availH;
        p.width = (int)((long long)refWidth * availH / refHeight);
    }
    p.x = (availW - p.width) / 2;
    p.y = (availH - p.height) / 2;
    return p;
}

RECT ToolbarItemRect(int x, int y, int cx, int cy, bool slider, int clientWidth)
{
    if (x < 0)
        x += clientWidth;
    if (cx < 0)
        cx += clientWidth;
    if (slider)
    {
        x -= 10;
        cx += 20;
    }
    RECT r = {x, y, x + cx, y + cy};
    return r;
}

bool ToolbarItemHit(const RECT& rect, POINT point)
{
    return rect.left < point.x && point.x < rect.right && rect.top < point.y && point.y < rect.bottom;
}

float SliderValueFromMouse(int px, int x, int w)
{
    // A slider squeezed to nothing still gives a value, never a division by zero.
    if (w < 1)
        w = 1;
    int r = ClampInt(px - x, 0, w);
    float value = (float)r * 100.0f / (float)w;
    return value > 100.0f ? 100.0f : value;
}

int SliderBarLength(int w, float value)
{
    if (w <= 0)
        return 0;
    double length = PercentOf(w, value);
    if (!(length > 0.0))
        return 0;
    if (length >= (double)w)
        return w;
    return (int)length;
}

int SpeedFromSliderValue(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value > 200.0f)
        value = 200.0f;
    return (int)(value * 0.5f);
}

float SliderValueFromSpeed(int framesPerSec)
{
    return 2.0f * (float)framesPerSec;
}

UINT PlaybackTimerPeriod(int* framesPerSec)
{
    if (*framesPerSec <= 0)
        *framesPerSec = 1;
    return (UINT)(1000LL / (2LL * *framesPerSec));
}

int TotalFramesToPlay(const MorphDocument& doc)
{
    if (!doc.m_bPlayAll)
        return FrameCount(doc, doc.m_nCurrentSequence);
    long long total = 0;
    for (int i = 0; i < doc.m_nSequences; ++i)
        total += FrameCount(doc, i);
    if (total < 1)
        return 1;
    return total > INT_MAX ? INT_MAX : (int)total;
}

int AbsoluteFrame(const MorphDocument& doc, int sequence, int frame)
{
    long long a = frame;
    if (doc.m_bPlayAll)
    {
        for (int i = 0; i < sequence && i < doc.m_nSequences; ++i)
            a += FrameCount(doc, i);
    }
    if (a < 0)
        return 0;
    return a > INT_MAX ? INT_MAX : (int)a;
}

float PositionSliderValue(int absoluteFrame, int totalFrames)
{
    // One frame spans nothing: the slider stays at its start.
    if (totalFrames <= 1)
        return 0.0f;
    float value = (float)((double)absoluteFrame * 100.0 / (double)(totalFrames - 1));
    if (value < 0.0f)
        return 0.0f;
    return value > 100.0f ? 100.0f : value;
}

void SeekCursor(const MorphDocument& doc, int totalFrames, float value, int* sequence, int* frame)
{
    if (totalFrames < 1)
        totalFrames = 1;
    double position = PercentOf(totalFrames, value);
    int b = position > 0.0 ? (position >= (double)totalFrames ? totalFrames - 1 : (int)position) : 0;
    if (b >= totalFrames)
        b = totalFrames - 1;
    int seq = *sequence;
    if (doc.m_bPlayAll)
    {
        seq = 0;
        while (seq < doc.m_nSequences - 1 && b >= FrameCount(doc, seq))
        {
            b -= FrameCount(doc, seq);
            ++seq;
        }
    }
    if (seq < 0 || seq >= doc.m_nSequences)
        seq = ClampInt(doc.m_nCurrentSequence, 0, doc.m_nSequences > 0 ? doc.m_nSequences - 1 : 0);
    *sequence = seq;
    *frame = ClampInt(b, 0, FrameCount(doc, seq) - 1);
}

bool StepCursorForward(const MorphDocument& doc, int* sequence, int* frame)
{
    if (*frame < FrameCount(doc, *sequence) - 1)
    {
        *frame = *frame < 0 ? 0 : *frame + 1;
        return true;
    }
    if (*sequence >= doc.m_nSequences - 1)
        return false;
    ++*sequence;
    *frame = 0;
    return true;
}

bool StepCursorBackward(const MorphDocument& doc, int* sequence, int* frame)
{
    if (*frame <= 0)
    {
        if (*sequence <= 0)
            return false;
        --*sequence;
        *frame = FrameCount(doc, *sequence) - 1;
        return true;
    }
    // A frame beyond a shorter sequence's end comes back to its last frame.
    int last = FrameCount(doc, *sequence) - 1;
    *frame = *frame - 1 > last ? last : *frame - 1;
    return true;
}
