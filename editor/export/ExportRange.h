#pragma once
// The sequences an export walks, with the counts the writers need, taken from the
// document once so the writers never index the sequence slots themselves.

struct MorphDocument;

struct ExportSequence
{
    int nIndex;        // slot of the sequence in the document
    int nFrames;       // frames 0..nFrames-1
    int nHoldStart;    // hold ticks at frame 0
    int nHoldMiddle;   // hold ticks at frame nFrames / 2
    int nHoldEnd;      // hold ticks at the last frame
};

class ExportRange
{
public:
    enum { MaxSequences = 51 };

    ExportRange();

    // All sequences of the document, or only its current one. False when the
    // document is missing or names no valid sequence.
    bool FromDocument(const MorphDocument* doc, bool all);

    // Appends one sequence; false when the range is full.
    bool Add(int index, int frames, int holdStart, int holdMiddle, int holdEnd);

    // How often frame f of range entry s is shown: hold + 1 at the first, the last
    // and the middle frame (in that order of precedence), else 1. May be 0 or less.
    int TicksOf(int s, int f) const;

    int TotalFrames() const;

    // The frames an export renders, in order: every frame of the range forward, then,
    // with auto return, the same frames backwards (the turnaround frame twice).
    int Steps() const;
    // Range entry and frame of step n (0 <= n < Steps()).
    void StepAt(int n, int* s, int* f) const;

    // Never below 1, so delays and rates never divide by zero.
    void SetFramesPerSec(int fps) { m_nFramesPerSec = fps < 1 ? 1 : fps; }

    ExportSequence m_Sequences[MaxSequences];
    int m_nSequences;
    int m_nFramesPerSec;
    bool m_bLoop;       // auto replay
    bool m_bReturn;     // auto return: a reverse pass follows the forward pass
};
