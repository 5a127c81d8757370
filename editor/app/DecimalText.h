#pragma once
// Decimal numbers as the user types and reads them in the dialogs: a comma counts as
// the decimal point, and no thousands separators are written.
class CString;

// Parses text (at most its first 31 characters). A value of exactly 0 becomes 0.0001,
// so callers may divide by what the user typed. Characters after the number give the
// value 1.0 and false; the callers show their own message.
bool ParseDecimal(const char* text, double* value);

// value with exactly `decimals` digits after the point, e.g. 12.5 and 2 -> "12.50".
void FormatDecimal(CString* out, double value, int decimals);
