#pragma once
// Walks one triangle edge a row at a time. The renderer steps a destination edge and
// the matching edges in both source pictures with the same step count, so the three
// stay in lockstep; the arithmetic is single precision on purpose, the pixels depend on it.

class LineStepper
{
public:
    // Stores the end points and the deltas; returns the step count n = |y1 - y0| + 1.
    float Set(float x0, float y0, float x1, float y1);
    // Back to the first end point, with the deltas turned into per-step increments
    // for a walk of the given number of steps.
    void Start(float steps);
    void Step()
    {
        x += dx;
        y += dy;
    }

    float x0;
    float y0;
    float x1;
    float y1;
    float dx;
    float dy;
    float x;
    float y;
    float n;
};
