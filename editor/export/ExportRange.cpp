/*
 * Copies the chosen sequences' frame counts and holds out of the document, then answers from that
 * copy which frame each export step shows and for how many ticks. The range must be filled before
 * steps are asked for; Steps gives the bound for StepAt, whose entry and frame then go to TicksOf.
 */
#include "editor/export/ExportRange.h"

#include <limits.h>

#include "engine/MorphDocument.h"
#include "engine/Sequence.h"

ExportRange::ExportRange()
    : m_nSequences(0), m_nFramesPerSec(1), m_bLoop(false), m_bReturn(false)
{
}

bool ExportRange::FromDocument(const MorphDocument* doc, bool all)
{
    m_nSequences = 0;
    if (!doc)
        return false;
    SetFramesPerSec(doc->m_nFramesPerSec);
    m_bLoop = doc->m_bLoop != 0;
    m_bReturn = doc->m_bReturn != 0;

    const int first = all ? 0 : doc->m_nCurrentSequence;
    const int last = all ? doc->m_nSequences - 1 : doc->m_nCurrentSequence;
    for (int i = first; i <= last; ++i)
    {
        const Sequence* seq = doc->GetSequence(i);
        // Empty slots are skipped, so a range entry can differ from its document slot; nIndex
        // keeps the slot.
        if (!seq)
            continue;
        Add(i, seq->m_nFrames, seq->m_nHoldStart, seq->m_nHoldMiddle, seq->m_nHoldEnd);
    }
    return m_nSequences > 0;
}

bool ExportRange::Add(int index, int frames, int holdStart, int holdMiddle, int holdEnd)
{
    if (m_nSequences >= MaxSequences)
        return false;
    ExportSequence& seq = m_Sequences[m_nSequences++];
    seq.nIndex = index;
    seq.nFrames = frames < 0 ? 0 : frames;
    seq.nHoldStart = holdStart;
    seq.nHoldMiddle = holdMiddle;
    seq.nHoldEnd = holdEnd;
    return true;
}

namespace
{
// Holds come from project files unchecked: the largest one must not wrap to a negative count.
int TicksOfHold(int hold)
{
    // Adding 1 to INT_MAX would overflow, so that hold stays as it is.
    return hold < INT_MAX ? hold + 1 : INT_MAX;
}
}

int ExportRange::TicksOf(int s, int f) const
{
    if (s < 0 || s >= m_nSequences)
        return 0;
    const ExportSequence& seq = m_Sequences[s];
    // The order of the tests matters in short sequences: a single frame takes the start hold, and
    // in a sequence of two, frame 1 is both last and middle and takes the end hold.
    if (f == 0)
        return TicksOfHold(seq.nHoldStart);
    if (f == seq.nFrames - 1)
        return TicksOfHold(seq.nHoldEnd);
    if (f == seq.nFrames / 2)
        return TicksOfHold(seq.nHoldMiddle);
    return 1;
}

int ExportRange::TotalFrames() const
{
    int total = 0;
    for (int s = 0; s < m_nSequences; ++s)
        total += m_Sequences[s].nFrames;
    return total;
}

int ExportRange::Steps() const
{
    return TotalFrames() * (m_bReturn ? 2 : 1);
}

void ExportRange::StepAt(int n, int* s, int* f) const
{
    const int total = TotalFrames();
    const bool reverse = n >= total;
    // The reverse pass mirrors the step. With sequences of 3 and 2 frames the total is 5: step 5
    // gives 4, entry 1 frame 1, the same as step 4; step 9 gives 0, the very first frame.
    int left = reverse ? 2 * total - 1 - n : n;
    for (int k = 0; k < m_nSequences; ++k)
    {
        if (left < m_Sequences[k].nFrames)
        {
            *s = k;
            *f = left;
            return;
        }
        left -= m_Sequences[k].nFrames;
    }
    *s = m_nSequences;
    *f = 0;
}
