// The system's non-client metrics in the layout every Windows version
// answers (without the padded-border field, 340 bytes in ANSI).
#pragma once
#include "framework/AfxDefs.h"

const UINT OX_NONCLIENTMETRICS_SIZE = 340;

// FALSE when the system cannot tell; *pMetrics is then zeroed.
BOOL OXGetNonClientMetrics(NONCLIENTMETRICSA* pMetrics);
