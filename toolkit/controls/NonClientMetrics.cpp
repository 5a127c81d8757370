/*
 * Asks the system for its non-client metrics, with cbSize and the size argument both at the
 * classic 340 bytes; a failed call leaves the structure zeroed again.
 */
#include "toolkit/controls/NonClientMetrics.h"

static_assert(offsetof(NONCLIENTMETRICSA, lfMessageFont) + sizeof(LOGFONTA) == OX_NONCLIENTMETRICS_SIZE,
              "the classic non-client metrics layout");

BOOL OXGetNonClientMetrics(NONCLIENTMETRICSA* pMetrics)
{
    memset(pMetrics, 0, sizeof(NONCLIENTMETRICSA));
    pMetrics->cbSize = OX_NONCLIENTMETRICS_SIZE;
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, OX_NONCLIENTMETRICS_SIZE, pMetrics, 0))
        return TRUE;
    memset(pMetrics, 0, sizeof(NONCLIENTMETRICSA));
    return FALSE;
}
