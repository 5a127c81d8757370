/*
 * Set stores an edge; Start scales its deltas in place, so each new walk needs Set first.
 */
#include "engine/LineStepper.h"

float LineStepper::Set(float ax, float ay, float bx, float by)
{
    x0 = ax;
    y0 = ay;
    x1 = bx;
    y1 = by;
    dx = bx - ax;
    dy = by - ay;
    const float d = dy < 0.0f ? -dy : dy;
    n = d + 1.0f;
    return n;
}

void LineStepper::Start(float steps)
{
    x = x0;
    y = y0;
    // Rows 10 to 14 take 5 steps, so r is 0.25 and four Step calls reach the end.
    const float r = 1.0f / (steps - 1.0f);
    dx *= r;
    dy *= r;
}
