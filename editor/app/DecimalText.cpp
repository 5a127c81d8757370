/*
 * Turns typed decimal text into a double and a double back into text. ParseDecimal works on a
 * short copy with commas changed to points, leaves the reading to strtod, then rejects leftovers,
 * letters and overflow. FormatDecimal takes bare digits from _fcvt and sets the sign, point and
 * zeros itself.
 */
#include "editor/app/DecimalText.h"

#include "framework/CString.h"

#include <ctype.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

namespace
{
const int kMaxParsed = 31;
// _fcvt gives at most this many digits; a longer request is shortened to it.
const int kMaxDecimals = 17;

// The runtime's conversion also reads hexadecimal numbers, "inf" and "nan"; a user's
// decimal text has no letters but the exponent's.
bool IsPlainDecimal(const char* start, const char* end)
{
    for (const char* p = start; end != nullptr && p < end; ++p)
        if (isalpha((unsigned char)*p) && *p != 'e' && *p != 'E')
            return false;
    return true;
}
}

bool ParseDecimal(const char* text, double* value)
{
    char buffer[kMaxParsed + 1];
    int length = 0;
    if (text != nullptr)
    {
        while (length < kMaxParsed && text[length] != 0)
        {
            buffer[length] = text[length] == ',' ? '.' : text[length];
            ++length;
        }
    }
    buffer[length] = 0;

    const bool negative = buffer[0] == '-';
    const char* start = negative ? buffer + 1 : buffer;
    char* end = nullptr;
    double result = strtod(start, &end);
    // Null or empty text also arrives here as 0 with nothing left over, so it gives 0.0001 and
    // true. The sign is put back later: "-0" gives -0.0001.
    if (result == 0.0)
        result = 0.0001;
    if ((end != nullptr && *end != 0) || !IsPlainDecimal(start, end) || !isfinite(result))
    {
        *value = 1.0;
        return false;
    }
    *value = negative ? -result : result;
    return true;
}

void FormatDecimal(CString* out, double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > kMaxDecimals)
        decimals = kMaxDecimals;
    int point = 0, sign = 0;
    // The digits come without a point: 12.5 with 2 decimals gives "1250" and point 2.
    const char* digits = _fcvt(value, decimals, &point, &sign);
    if (digits == nullptr)
        digits = "";
    const int count = (int)strlen(digits);

    // The largest double has 309 digits before the point; with sign, point and 17 decimals that
    // makes 328 characters.
    char text[400];
    int n = 0;
    const int limit = (int)sizeof(text) - 1;
    if (sign)
        text[n++] = '-';
    if (point >= 1)
    {
        for (int i = 0; i < point && i < count && n < limit; ++i)
            text[n++] = digits[i];
        if (decimals >= 1 && n < limit)
        {
            text[n++] = '.';
            for (int i = point; i < count && n < limit; ++i)
                text[n++] = digits[i];
        }
    }
    else
    {
        text[n++] = '0';
        if (decimals != 0)
        {
            text[n++] = '.';
            // A negative point counts the zeros after the decimal point: 0.05 with 2 decimals
            // gives "5" and point -1, hence "0.05".
            for (int i = point; i < 0 && n < limit; ++i)
                text[n++] = '0';
            for (int i = 0; i < count && n < limit; ++i)
                text[n++] = digits[i];
        }
    }
    text[n] = 0;
    *out = text;
}
